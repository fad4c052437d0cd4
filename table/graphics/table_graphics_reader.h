#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "base/string_utf8.h"
#include "scl/position.h"

namespace zad::base::xml
{
class CXmlElem;
}

namespace Poker::scl
{
class CFontDescription;
class CGraphicsText;
class CImage;
class CImageList;
class CImageWithPoint;
}  // namespace Poker::scl

namespace Poker::gui
{

class CResLoader;
class CSkinsManagerBase;
class CTableGraphicsDataBase;
struct CSeatPlaceVariant;
struct CSeatTemplateVariant;

// The kind of a turn-time bar in the skin: a straight bar or a round one.
enum class TimeBarType : std::int32_t
{
    bar = 0,
    round = 1,
};

// Balloon places by player action; key 0 serves every action without a place of its own.
using CBalloonPositions = std::map<std::int32_t, scl::CPosition>;

// The common readers of a table skin's "tablegraphics" description, shared by every step of the
// table graphics loading: game-specific element names, positions shifted by the loader's screen
// margins, text placement, time-bar kinds and bars, balloon places, and the loader's own error.
// Works on the table skins manager's loader; holds no state of its own but the game type of the
// table. Nothing is caught here: a missing element or a bad number leaves the reader as the skin
// loader or the conversion raised it. GUI thread only.
class CTableGraphicsReader
{
public:
    // The game type is the character code of the table's game letter ('H' is 72).
    CTableGraphicsReader(CSkinsManagerBase& tableSkins, std::int32_t gameType);

    CResLoader& loader() const { return m_loader; }
    std::int32_t gameType() const { return m_gameType; }

    // X[game="L"] with the game letter, else X[game=N] with its decimal code, else X: the first
    // that exists under the base. Only asks whether the element exists; never throws.
    zad::base::CStringUtf8 gameElementName(const zad::base::CStringUtf8& base,
                                           const zad::base::CStringUtf8& name) const;
    // Whether the element exists; a malformed path answers false.
    bool hasNode(const zad::base::CStringUtf8& path) const;

    // The child `childName` ("pos" when empty) of the element at the path as a position, shifted
    // by the screen margins; false (the default box 0, 0, 100 x 20 in the target) without it.
    // A missing element raises EElementNotFound.
    bool loadScaledPosition(const zad::base::CStringUtf8& path, scl::CPosition& target,
                            const zad::base::CStringUtf8& childName = zad::base::CStringUtf8()) const;
    // The element itself as the position, shifted; true for an existing element.
    bool readScaledPosition(const zad::base::xml::CXmlElem& element, scl::CPosition& target,
                            const zad::base::CStringUtf8& childName = zad::base::CStringUtf8()) const;
    // The child X of the base as the position; its "text-placement" "right" (any case) gives 2,
    // "left" 0, anything else leaves the placement. Nothing is looked at without a position.
    bool loadPositionWithPlacement(const zad::base::CStringUtf8& base, const zad::base::CStringUtf8& name,
                                   scl::CPosition& target, std::int32_t& placement) const;

    // The "type" of the time-bar element ("bar" or "round", exactly); `bar` when the element is
    // missing. Its "top-on-seat" sets the view's flag. A missing "type" raises
    // EAttributeNotFound, another one the loader's error "Unknown time bar type: '%1'".
    TimeBarType readTimeBarType(const zad::base::CStringUtf8& path, CSeatTemplateVariant& view) const;
    // New bars for every seat of the template (the own or the other variant): straight ones, or
    // round ones with the element's "range", "angleStart" and "angleProgress" and the warning
    // picture in the last sixth. The numbers are read before any seat changes; a missing,
    // malformed or non-finite one raises EConversionException.
    void makeTimeBars(CTableGraphicsDataBase& data, std::int32_t templateId,
                      const zad::base::CStringUtf8& path, TimeBarType type, bool own) const;
    // The attribute of the element as a finite number: a missing, malformed, infinite or "nan"
    // value raises EConversionException. A missing element raises EElementNotFound.
    double readFiniteNumber(const zad::base::CStringUtf8& path, const zad::base::CStringUtf8& name) const;
    // The picture of the child cut into the bar's cells: one for a straight bar, two rows (the
    // normal and the warning picture) for a round one. A missing picture leaves the list.
    void loadImageStrip(TimeBarType type, scl::CImageList& list, const zad::base::CStringUtf8& path,
                        const zad::base::CStringUtf8& childName) const;
    // The balloon places of a template from its list element (each "balloon" by its action
    // "type"), else its single element (key 0); a template with a parent takes the parent's
    // when it has neither of its own. Not shifted by the screen margins.
    void loadBalloonPositions(const zad::base::CStringUtf8& templatePath, bool hasParent,
                              const zad::base::CStringUtf8& parentPath,
                              const zad::base::CStringUtf8& listName,
                              const zad::base::CStringUtf8& singleName, scl::CPosition& scratch,
                              CBalloonPositions& map) const;
    // The avatar place of the view: the child's position, sized by default where it gives no
    // width or height.
    void loadAvatarPosition(const zad::base::CStringUtf8& base, const zad::base::CStringUtf8& name,
                            std::int32_t defaultWidth, std::int32_t defaultHeight, scl::CPosition& scratch,
                            CSeatPlaceVariant& view) const;
    // The image child of the base, and the font element (when it exists) into both fonts.
    void loadBarImageAndFont(const zad::base::CStringUtf8& base, scl::CImage& image,
                             const zad::base::CStringUtf8& imageName, const zad::base::CStringUtf8& fontName,
                             scl::CFontDescription& font1, scl::CFontDescription& font2) const;
    // A block of points text: "img", "font" and "pos" of base/name, each on its own (no shift).
    void loadHandPointsInfo(const zad::base::CStringUtf8& base, const zad::base::CStringUtf8& name,
                            scl::CImage& image, scl::CFontDescription& font, scl::CPosition& position) const;

    // The face picture file of the card matrix X under the cards path: its "img" "src" (below the
    // element's resource folder unless rooted) in cardsFolder/face/<face skin>; empty without one.
    // A missing element raises EElementNotFound.
    zad::base::CStringUtf8 cardFaceImagePath(const zad::base::CStringUtf8& cardsPath,
                                             const zad::base::CStringUtf8& cardsFolder,
                                             const zad::base::CStringUtf8& faceSkinName,
                                             const zad::base::CStringUtf8& name) const;
    // The card matrix X from the face skin, its back cell (last column of row 0) from the back
    // skin's "card_back_img" when the element has one; false when X is missing or unusable.
    bool loadCardImageMatrix(const zad::base::CStringUtf8& cardsPath,
                             const zad::base::CStringUtf8& cardsFolder,
                             const zad::base::CStringUtf8& faceSkinName,
                             const zad::base::CStringUtf8& backSkinName, scl::CImageList& list,
                             const zad::base::CStringUtf8& name) const;
    // The table's card back from "minicard", else `card[type=S]`, in the back skin (a missing
    // "src" raises EAttributeNotFound); without either the back cell of the card set, if any.
    void loadCardBackImage(CTableGraphicsDataBase& data, const zad::base::CStringUtf8& cardsPath,
                           const zad::base::CStringUtf8& cardsFolder,
                           const zad::base::CStringUtf8& backSkinName) const;

    // A drawn text from its element ("pos", "font", "capitalize") with the given text, its
    // position shifted; true when both position and font were read. A missing element raises.
    bool loadScaledText(const zad::base::CStringUtf8& path, const zad::base::CStringUtf8& text,
                        scl::CGraphicsText& graphicsText) const;
    // The text at (-1, -1, -1, -1), then read from base/X (game-specific) when it exists.
    void loadGraphicsTextElement(const zad::base::CStringUtf8& base, const zad::base::CStringUtf8& name,
                                 scl::CGraphicsText& graphicsText) const;
    // The picture and point of the element ("img", "pos"), the point shifted; true when both
    // were read. A missing element raises.
    bool loadScaledImageWithPoint(const zad::base::CStringUtf8& path, scl::CImageWithPoint& image) const;
    // Shifts the point by the screen margins; true when it moved.
    bool shiftByMargins(scl::CImageWithPoint& image) const;

    // Throws ELogicError with the skin's "table-graphics-loader.error" text: %1 the skin's
    // description file, %2 the message (the format with its arguments).
    [[noreturn]] void raiseTableGraphicsError(
        const zad::base::CStringUtf8& format, const zad::base::CStringUtf8& a1 = zad::base::CStringUtf8(),
        const zad::base::CStringUtf8& a2 = zad::base::CStringUtf8()) const;
    // When the loader has screen margins: clears them and lays the form out again.
    void restoreLoaderScaling(const std::function<void()>& relayout) const;

private:
    CSkinsManagerBase& m_skins;
    CResLoader& m_loader;
    std::int32_t m_gameType;
};

// The loader's error text for a skins manager (what raiseTableGraphicsError throws).
[[noreturn]] void raiseTableGraphicsError(CSkinsManagerBase& tableSkins, const zad::base::CStringUtf8& format,
                                          const zad::base::CStringUtf8& a1 = zad::base::CStringUtf8(),
                                          const zad::base::CStringUtf8& a2 = zad::base::CStringUtf8());

}  // namespace Poker::gui
