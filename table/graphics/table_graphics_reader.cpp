/*
 * Reads positions, texts, time bars, balloons and card pictures of a table description through the
 * skins manager's resource loader and writes them into objects the caller passes in. Lookups start
 * with hasNode, which turns an XML error into "absent", and gameElementName, which prefers an
 * element made for the current game. Positions read by the scaled methods are then moved by the
 * margins the loader holds, so those margins must stay set until reading ends;
 * restoreLoaderScaling clears them afterwards. Card pictures are redirected into the folder of the
 * chosen face or back skin. Faults in the description end in raiseTableGraphicsError, which
 * throws.
 */
#include "table/graphics/table_graphics_reader.h"

#include <cmath>
#include <memory>
#include <vector>

#include "base/exception.h"
#include "base/str_format.h"
#include "base/xml/xml_elem.h"
#include "config/core/value_text_converters.h"
#include "gui/res_loader.h"
#include "gui/skin_ls.h"
#include "gui/skins_manager.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/image_with_point.h"
#include "table/graphics/rounded_time_bar.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/time_bar.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

const CStringUtf8 kPos("pos");

// Picks the child element to read a position from: an empty name means "pos". The result refers to
// the argument or to kPos, so a caller passing a temporary may use it only within the same full
// expression.
const CStringUtf8& orPos(const CStringUtf8& childName)
{
    return childName.empty() ? kPos : childName;
}

// A skin number for an angle or a range: "nan" and "inf" convert, but no bar can use them.
double finiteNumber(const CStringUtf8& text)
{
    const double value = text.toDouble();
    if (!std::isfinite(value))
    {
        // The same exception type as for a failed conversion lets callers handle "nan" like text
        // that is not a number at all.
        CStringUtf8 message("CStringUtf8 conversion to float: '");
        message.append(text.begin(), text.end());
        message.append("' has bad format");
        throw zad::base::EConversionException(message);
    }
    return value;
}

// Lowers only A to Z, independent of the locale, so "Right" becomes "right" while the bytes of
// multi-byte UTF-8 characters stay as they are.
CStringUtf8 lowerAscii(const CStringUtf8& text)
{
    std::string s(text.begin(), text.end());
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return CStringUtf8(s.c_str());
}

// A read position moved by the screen margins the loader holds while it reads.
void shiftBySafeArea(CResLoader& loader, scl::CPosition& target)
{
    scl::CPoint point(target.x, target.y);
    // The target is written only when the loader reports a shift; width, height and their "given"
    // flags are never touched here.
    if (loader.offsetBySafeArea(nullptr, point))
    {
        target.x = point.x;
        target.y = point.y;
    }
}

}  // namespace

// Both the manager and its loader are held by reference: they must outlive the reader, and the
// const methods can still change the loader's state, as restoreLoaderScaling does.
CTableGraphicsReader::CTableGraphicsReader(CSkinsManagerBase& tableSkins, std::int32_t gameType)
    : m_skins(tableSkins), m_loader(tableSkins.getResLoader()), m_gameType(gameType)
{
}

// Answers false both for a path that leads nowhere and for one whose lookup raises an XML error,
// so callers can probe optional elements without a try block. Exceptions of other types still pass
// through.
bool CTableGraphicsReader::hasNode(const CStringUtf8& path) const
{
    try
    {
        return m_loader.hasNode(path);
    }
    catch (const zad::base::xml::EXmlException&)
    {
        return false;
    }
}

// Finds the variant of an element for the current game, trying the letter filter, then the number
// filter, then the plain name. For game type 72 and name "pos" it tries pos[game="H"], then
// pos[game=72], then returns pos. The plain name comes back unchecked, so callers test for the
// node themselves.
CStringUtf8 CTableGraphicsReader::gameElementName(const CStringUtf8& base, const CStringUtf8& name) const
{
    // Only the low byte forms the letter: 328 (0x148) also gives 'H', while the number filter
    // further down uses the full 328.
    const char letter = static_cast<char>(static_cast<std::uint32_t>(m_gameType) & 0xffu);
    CStringUtf8 byLetter(name);
    byLetter.append("[game=\"");
    // No game letter: the filter asks for the two characters of an escaped zero.
    if (letter == '\0')
        byLetter.append("\\0");
    else
        byLetter.append(&letter, &letter + 1);
    byLetter.append("\"]");
    if (hasNode(base + "/" + byLetter))
        return byLetter;

    CStringUtf8 byCode(name);
    byCode.append("[game=");
    byCode += CStringUtf8::fromInt32(m_gameType);
    byCode.append("]");
    if (hasNode(base + "/" + byCode))
        return byCode;
    return name;
}

// Reads by path and applies the margins only after a successful read, so a failed one is never
// shifted. An empty childName reads "pos".
bool CTableGraphicsReader::loadScaledPosition(const CStringUtf8& path, scl::CPosition& target,
                                              const CStringUtf8& childName) const
{
    if (!m_loader.loadPosition(path, target, orPos(childName)))
        return false;
    shiftBySafeArea(m_loader, target);
    return true;
}

// Counterpart of loadScaledPosition for callers that already hold the element, for instance while
// looping over children.
bool CTableGraphicsReader::readScaledPosition(const CXmlElem& element, scl::CPosition& target,
                                              const CStringUtf8& childName) const
{
    if (!m_loader.readPosition(element, target, orPos(childName)))
        return false;
    shiftBySafeArea(m_loader, target);
    return true;
}

// Writes placement only for "left" (0) or "right" (2), in any letter case. With the attribute
// missing or holding another word, the caller's value stays, so it must be initialised beforehand.
// The result tells only whether the position was read.
bool CTableGraphicsReader::loadPositionWithPlacement(const CStringUtf8& base, const CStringUtf8& name,
                                                     scl::CPosition& target, std::int32_t& placement) const
{
    if (!loadScaledPosition(base, target, name))
        return false;
    CStringUtf8 value;
    if (m_loader.tryGetAttribute(base + "/" + name, "text-placement", value))
    {
        const CStringUtf8 lowered = lowerAscii(value);
        if (lowered == CStringUtf8("right"))
            placement = 2;
        else if (lowered == CStringUtf8("left"))
            placement = 0;
    }
    return true;
}

// A missing element means a plain bar and leaves the view unchanged. An element with an unknown
// type raises the loader's error before the view is touched.
TimeBarType CTableGraphicsReader::readTimeBarType(const CStringUtf8& path, CSeatTemplateVariant& view) const
{
    if (!hasNode(path))
        return TimeBarType::bar;
    const CXmlElem element = m_loader.findNode(path);
    const CStringUtf8 type = element.attribute("type").value();
    TimeBarType result = TimeBarType::bar;
    if (type == CStringUtf8("bar"))
        result = TimeBarType::bar;
    else if (type == CStringUtf8("round"))
        result = TimeBarType::round;
    else
        raiseTableGraphicsError("Unknown time bar type: '%1'", type);
    // Without the attribute the view keeps its earlier setting. The comparison is exact: "true"
    // sets the flag, "True" or "1" clears it.
    if (element.hasAttribute("top-on-seat"))
        view.timeBarTopOnSeat = element.attribute("top-on-seat").value() == CStringUtf8("true");
    return result;
}

// Replaces the normal and the disconnected bar of each seat using the template, in either its own
// or its others view. Seats of other templates are skipped, so templateId has to be assigned to
// the seats before this runs.
void CTableGraphicsReader::makeTimeBars(CTableGraphicsDataBase& data, std::int32_t templateId,
                                        const CStringUtf8& path, TimeBarType type, bool own) const
{
    if (type != TimeBarType::bar && type != TimeBarType::round)
        return;
    double range = 0.0;
    double angleStart = 0.0;
    double angleProgress = 0.0;
    if (type == TimeBarType::round)
    {
        // Every number is read before a seat changes: a bad one leaves the seats as they were.
        range = finiteNumber(m_loader.getAttribute(path, "range"));
        angleStart = finiteNumber(m_loader.getAttribute(path, "angleStart"));
        angleProgress = finiteNumber(m_loader.getAttribute(path, "angleProgress"));
    }
    for (CSeatGraphicsData& seat : data.seats)
    {
        if (seat.templateId != templateId)
            continue;
        CSeatPlaceVariant& view = own ? seat.own : seat.others;
        if (type == TimeBarType::bar)
        {
            // New objects for every seat and for each of the two states: no bar is shared, so
            // changing one seat's bar cannot affect another's.
            view.timeBar = std::make_shared<CTimeBar>();
            view.disconnectedTimeBar = std::make_shared<CTimeBar>();
        }
        else
        {
            auto bar = std::make_shared<CRoundedTimeBar>(range, angleStart, angleProgress);
            bar->warningDivisor = 6;
            auto disconnected = std::make_shared<CRoundedTimeBar>(range, angleStart, angleProgress);
            disconnected->warningDivisor = 6;
            view.timeBar = std::move(bar);
            view.disconnectedTimeBar = std::move(disconnected);
        }
    }
}

double CTableGraphicsReader::readFiniteNumber(const CStringUtf8& path, const CStringUtf8& name) const
{
    return finiteNumber(m_loader.getAttribute(path, name));
}

void CTableGraphicsReader::loadImageStrip(TimeBarType type, scl::CImageList& list, const CStringUtf8& path,
                                          const CStringUtf8& childName) const
{
    scl::CImage image;
    m_loader.loadImage(path, image, childName);
    // A picture that did not load leaves the list with its previous content.
    if (image.isNull())
        return;
    if (type == TimeBarType::bar)
        list.load(image, 1, 1);
    else if (type == TimeBarType::round)
        list.load(image, 1, 2);
}

// Fills the map from the list element if there is one, otherwise from the single element under key
// 0. Each of the two is looked for in the template first and then, with a parent, in the parent
// template. A list replaces the parent's list as a whole; entries are not merged.
void CTableGraphicsReader::loadBalloonPositions(const CStringUtf8& templatePath, bool hasParent,
                                                const CStringUtf8& parentPath, const CStringUtf8& listName,
                                                const CStringUtf8& singleName, scl::CPosition& scratch,
                                                CBalloonPositions& map) const
{
    map.clear();
    CStringUtf8 base = templatePath;
    if (hasParent && !hasNode(base + "/" + gameElementName(base, listName)))
        base = parentPath;
    // The name is worked out again because base may now be the parent, where a different game
    // filter can match.
    const CStringUtf8 listPath = base + "/" + gameElementName(base, listName);
    if (hasNode(listPath))
    {
        std::vector<CXmlElem> balloons;
        m_loader.findNode(listPath).children("balloon", balloons);
        for (const CXmlElem& balloon : balloons)
        {
            std::int32_t key = 0;
            if (balloon.hasAttribute("type"))
            {
                const CStringUtf8 actionKey = balloon.attribute("type").value();
                // Comparing the returned key with the requested one tells a real match from the
                // default item; unknown or missing types share key 0. When two balloons end up
                // with the same key, the later one wins.
                const auto item = ::PlayerAction.itemByKey(actionKey);
                // The converter answers an unknown key with its default item.
                key = item.key == actionKey ? item.value : 0;
            }
            scl::CPosition position;
            if (m_loader.readPosition(balloon, position, "balloon"))
                map[key] = position;
        }
        // A list that exists ends the search even when it gave no position, so the single element
        // is not consulted as a fallback.
        return;
    }
    // The search starts over at the template, since the list lookup may have moved base to the
    // parent.
    base = templatePath;
    if (hasParent && !hasNode(base + "/" + gameElementName(base, singleName)))
        base = parentPath;
    const CStringUtf8 single = gameElementName(base, singleName);
    if (hasNode(base + "/" + single) && m_loader.loadPosition(base, scratch, single))
        map[0] = scratch;
}

// Fills in the size the description leaves out, each dimension on its own: with defaults 60 by 60
// and only a width of 80 given, the avatar becomes 80 by 60. Without a position the view keeps its
// avatar.
void CTableGraphicsReader::loadAvatarPosition(const CStringUtf8& base, const CStringUtf8& name,
                                              std::int32_t defaultWidth, std::int32_t defaultHeight,
                                              scl::CPosition& scratch, CSeatPlaceVariant& view) const
{
    if (!loadScaledPosition(base, scratch, name))
        return;
    if (!scratch.widthGiven)
        scratch.width = defaultWidth;
    if (!scratch.heightGiven)
        scratch.height = defaultHeight;
    view.avatar = scratch;
}

void CTableGraphicsReader::loadBarImageAndFont(const CStringUtf8& base, scl::CImage& image,
                                               const CStringUtf8& imageName, const CStringUtf8& fontName,
                                               scl::CFontDescription& font1,
                                               scl::CFontDescription& font2) const
{
    m_loader.loadImage(base, image, imageName);
    const CStringUtf8 fontPath = base + "/" + fontName;
    if (!hasNode(fontPath))
        return;
    // Read into a local first, so a failed read leaves both target fonts unchanged, and a
    // successful one gives them the same font.
    scl::CFontDescription font;
    if (m_loader.loadFont(fontPath, font))
    {
        font1 = font;
        font2 = font;
    }
}

void CTableGraphicsReader::loadHandPointsInfo(const CStringUtf8& base, const CStringUtf8& name,
                                              scl::CImage& image, scl::CFontDescription& font,
                                              scl::CPosition& position) const
{
    const CStringUtf8 path = base + "/" + name;
    m_loader.findNode(path);
    m_loader.loadImage(path, image, "img");
    m_loader.loadFont(path, font);
    m_loader.loadPosition(path, position, kPos);
}

namespace
{

// The skin file of a picture source inside a card skin folder: cardsFolder/kind/skin/source.
CStringUtf8 readerCardSkinFile(const CStringUtf8& cardsFolder, const char* kind, const CStringUtf8& skinName,
                         const CStringUtf8& source)
{
    // For folder "cards", kind "/face/", skin "classic" and source "a.png" the result is
    // cards/face/classic/a.png. A rooted source is joined without an extra slash.
    CStringUtf8 result(cardsFolder);
    result.append(kind);
    result += skinName;
    if (!isRootedPath(source))
        result.append("/");
    result += source;
    return result;
}

}  // namespace

// Gives the face picture's path inside the skin folder, or an empty text when "img" or its "src"
// is missing. A relative source first gets the element's resource folder as prefix.
CStringUtf8 CTableGraphicsReader::cardFaceImagePath(const CStringUtf8& cardsPath,
                                                    const CStringUtf8& cardsFolder,
                                                    const CStringUtf8& faceSkinName,
                                                    const CStringUtf8& name) const
{
    const CXmlElem element = m_loader.findNode(cardsPath + "/" + name);
    CStringUtf8 source;
    const CXmlElem image = element.findChild("img");
    if (image && image.hasAttribute("src"))
    {
        source = image.attribute("src").value();
        if (!isRootedPath(source))
            source = m_loader.resolveResourcePath(element, true) + source;
    }
    // Returned before the skin folder is added; otherwise an absent picture would look like a path
    // to the folder itself.
    if (source.empty())
        return source;
    return readerCardSkinFile(cardsFolder, "/face/", faceSkinName, source);
}

// Loads the face pictures as a grid, then lets an optional "card_back_img" replace one cell. The
// result is false when the element is missing or the grid is unusable; a missing back element
// still counts as success.
bool CTableGraphicsReader::loadCardImageMatrix(const CStringUtf8& cardsPath, const CStringUtf8& cardsFolder,
                                               const CStringUtf8& faceSkinName,
                                               const CStringUtf8& backSkinName, scl::CImageList& list,
                                               const CStringUtf8& name) const
{
    const CStringUtf8 path = cardsPath + "/" + name;
    if (!hasNode(path))
        return false;
    const CStringUtf8 facePath = cardFaceImagePath(cardsPath, cardsFolder, faceSkinName, name);
    if (!m_loader.loadImageMatrix(cardsPath, list, name, facePath) || !list.isValid())
        return false;
    const CXmlElem element = m_loader.findNode(path);
    const CXmlElem back = element.findChild("card_back_img");
    if (!back)
        return true;
    CStringUtf8 source;
    if (back.hasAttribute("src"))
    {
        source = back.attribute("src").value();
        if (!isRootedPath(source))
            source = m_loader.resolveResourcePath(element, true) + source;
    }
    if (!source.empty())
        source = readerCardSkinFile(cardsFolder, "/back/", backSkinName, source);
    // The back lives in the last column of the first row, so with 14 columns it is cell 13, 0.
    // Being a reference, it changes the list in place. loadCardBackImage reads the same cell.
    scl::CImage& backCell = list.at(list.columns() - 1, 0);
    m_loader.loadImageFromNode(back, backCell, source);
    return true;
}

// Takes the back from "minicard", else from the card of type S, else from the card set's last
// cell. That last choice needs data.cardSet to be loaded already.
void CTableGraphicsReader::loadCardBackImage(CTableGraphicsDataBase& data, const CStringUtf8& cardsPath,
                                             const CStringUtf8& cardsFolder,
                                             const CStringUtf8& backSkinName) const
{
    CXmlElem element;
    if (hasNode(cardsPath + "/minicard"))
        element = m_loader.findNode(cardsPath + "/minicard");
    else if (hasNode(cardsPath + "/card[type=S]"))
        element = m_loader.findNode(cardsPath + "/card[type=S]");
    if (element)
    {
        CStringUtf8 source = element.attribute("src").value();
        if (!isRootedPath(source))
        {
            // The element is a child of the cards element: its folder is the prefix.
            source = m_loader.resolveResourcePath(m_loader.findNode(cardsPath), true) + source;
        }
        if (!source.empty())
            source = readerCardSkinFile(cardsFolder, "/back/", backSkinName, source);
        m_loader.loadImageFromNode(element, data.cardBack, source);
        // Once one of the two elements is found, the card set is no longer considered, whatever
        // the loading gave.
        return;
    }
    if (data.cardSet.isValid())
        data.cardBack = data.cardSet.at(data.cardSet.columns() - 1, 0);
}

// Applies text and layout, then moves the position by the margins. The font is read into a local
// only to decide the result: on a missing font the text has been applied but not moved.
bool CTableGraphicsReader::loadScaledText(const CStringUtf8& path, const CStringUtf8& text,
                                          scl::CGraphicsText& graphicsText) const
{
    if (!m_loader.applyGraphicsText(path, text, graphicsText))
        return false;
    scl::CFontDescription font;
    if (!m_loader.loadFont(path, font))
        return false;
    scl::CPosition position = graphicsText.currentPosition;
    scl::CPoint point(position.x, position.y);
    if (m_loader.offsetBySafeArea(nullptr, point))
    {
        position.x = point.x;
        position.y = point.y;
        graphicsText.setPosition(position);
    }
    return true;
}

void CTableGraphicsReader::loadGraphicsTextElement(const CStringUtf8& base, const CStringUtf8& name,
                                                   scl::CGraphicsText& graphicsText) const
{
    // Resets the text to -1 in all four fields, marked as given, so a text object that is reused
    // does not keep an old place when the element is missing.
    scl::CPosition unset(-1, -1, -1, -1);
    unset.widthGiven = true;
    unset.heightGiven = true;
    graphicsText.setPosition(unset);
    const CStringUtf8 element = gameElementName(base, name);
    if (!hasNode(base + "/" + element))
        return;
    loadScaledText(base + "/" + element, CStringUtf8(), graphicsText);
}

bool CTableGraphicsReader::loadScaledImageWithPoint(const CStringUtf8& path,
                                                    scl::CImageWithPoint& image) const
{
    if (!m_loader.loadImageWithPoint(path, image))
        return false;
    shiftByMargins(image);
    return true;
}

// Moves the picture's point by the margins and reports whether a shift took place. Every call that
// succeeds shifts again, so it belongs after a fresh load, as in loadScaledImageWithPoint.
bool CTableGraphicsReader::shiftByMargins(scl::CImageWithPoint& image) const
{
    scl::CPoint point = image.point();
    if (!m_loader.offsetBySafeArea(nullptr, point))
        return false;
    image.setPoint(point);
    return true;
}

void CTableGraphicsReader::raiseTableGraphicsError(const CStringUtf8& format, const CStringUtf8& a1,
                                                   const CStringUtf8& a2) const
{
    // The qualified name is needed: inside the class the plain name finds this member and hides
    // the free function.
    Poker::gui::raiseTableGraphicsError(m_skins, format, a1, a2);
}

// Does nothing when no margins are set, so a second call does not run the relayout again.
void CTableGraphicsReader::restoreLoaderScaling(const std::function<void()>& relayout) const
{
    if (!m_loader.insets().any())
        return;
    // Cleared before the callback runs, so that a relayout reading through this loader gets
    // positions without the shift.
    m_loader.clearInsets();
    if (relayout)
        relayout();
}

// Never returns normally. The arguments fill the format first, so "Unknown time bar type: '%1'"
// with "oval" names 'oval'; that message and the description's file path then go into the
// localised error text.
void raiseTableGraphicsError(CSkinsManagerBase& tableSkins, const CStringUtf8& format, const CStringUtf8& a1,
                             const CStringUtf8& a2)
{
    const CStringUtf8 message = zad::base::strFormat(format, a1, a2);
    const CSkinLSImpl texts(&tableSkins);
    throw zad::base::ELogicError(
        texts.getStringWithArgs("table-graphics-loader.error", tableSkins.descriptionFilePath(), message));
}

}  // namespace Poker::gui
