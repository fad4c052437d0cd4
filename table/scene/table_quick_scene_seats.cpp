// Seat drawing of the table scene: background, avatar, frame and turn mark by the player's state,
// the player's cards (hidden, shown, mixed), the seat texts and decorations, the tool tip and
// the opacity of a seat.
#include "table/scene/table_quick_scene_base.h"

#include <QPainter>
#include <QQuickItem>
#include <QString>
#include <QTextLayout>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "datamodel/client_data_model.h"
#include "datamodel/countries_cache.h"
#include "gui/poker_dialog.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_player_info.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/image_with_point.h"
#include "scl/qt_quick_control.h"
#include "scl/qt_quick_label.h"
#include "scl/quick_static.h"
#include "scl/static.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_funds.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/time_bar.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_scene_services.h"
#include "utils/skinned/text_rules.h"

namespace Poker::gui
{

using Poker::scl::CGraphicsText;
using Poker::scl::CImage;
using Poker::scl::CImageWithPoint;
using Poker::scl::CPoint;
using Poker::scl::CPosition;
using Poker::scl::IStatic;
using zad::base::CStringUtf8;

namespace
{

// Draws a seat by reading the state and the drawing data anew and then setting or removing named
// items in that seat's holder, so a call can be repeated at any time. drawSeat goes from the
// images to the texts and decorations and sets the opacity last, since opacity and tool tip reach
// only the items that exist at that moment. Cards have their own entry, drawSeatCards, which picks
// one of two layouts. Derived pictures and text signatures are cached for all seats, and
// m_seatModes remembers whether a seat was last drawn taken, free or unknown.
constexpr std::uint32_t kStateShowWinChance = 0x8;
constexpr std::uint32_t kDisconnectedBits = 0x20000100u;

// The first card's lean in a fan of n cards: aligned on the first card (0), centred (1) or on
// the last card (2).
double fanStartAngle(int n, std::int32_t angleBetween, std::int32_t alignment)
{
    // Gives the lean of the first card; the callers add angleBetween for each next one. Five cards
    // 10 degrees apart start at -20 when centred, and at -40 when the last card is to stand at the
    // base angle. Dividing by 2.0 keeps halves: four cards 5 degrees apart start at -7.5.
    if (alignment == 1)
        return -(n - 1) * angleBetween / 2.0;
    if (alignment == 2)
        return -(n - 1) * static_cast<double>(angleBetween);
    return 0;
}
constexpr std::uint32_t kSittingOut = 0x1;
constexpr std::uint32_t kSeatsPlaying = 0x2;
constexpr std::uint32_t kSeatsFolded = 0x8;
constexpr std::uint32_t kNoLevelImage = 0x80;
constexpr std::uint32_t kSharePrize = 0x8000000;
constexpr std::uint32_t kProPlayer = 0x10000000;
// A seat's action text, above the seat's other texts.
constexpr std::int32_t kSeatActionTextZ = 7102;
constexpr std::uint32_t kAnonymousTable = 0x40;
constexpr std::int32_t kDrawCardsAction = 18;
// rotateItem casts its origin argument to QQuickItem::TransformOrigin, so these two must stay
// equal to Qt's values for Center and Bottom.
constexpr int kSeatsOriginCentre = 4;
constexpr int kOriginBottom = 7;
// Marks a coordinate that no layout has set. namedPlace returns it for a missing name, and
// seatsIsPlaceSet tests for it.
constexpr std::int32_t kSeatsUnset = INT32_MIN;

// The opacity slots of the drawing data.
enum Opacity : std::size_t
{
    // The enumerators index the opacities of the drawing data, so their order is a contract with
    // whatever fills that array; a new one in the middle would shift all that follow.
    kFolded_ = 0,
    kFoldedAvatar,
    kSittingOut_,
    kSittingOutAvatar,
    kSittingOutShadow,
    kActionShadow,
    kDisconnected,
    kDisconnectedAvatar,
    kEmptyTournament,
};

bool isDisconnected(std::uint32_t flags)
{
    // Both bits have to be set. A seat with just one of them is still treated as connected.
    return (flags & kDisconnectedBits) == kDisconnectedBits;
}

bool isOutOfHand(std::uint32_t flags)
{
    // True for a player who has folded and also for one who was never in the hand, so both get the
    // folded look.
    return (flags & kSeatsPlaying) == 0 || (flags & kSeatsFolded) != 0;
}

bool seatsIsPlaceSet(const CPosition& place)
{
    // One unset coordinate is enough to reject a place, and so is a null rectangle. Callers then
    // fall back to another place or remove the item.
    return place.x != kSeatsUnset && place.y != kSeatsUnset && !place.isNull();
}

// Where a picture goes in a place: the place's size, or the picture's where the place has none,
// anchored as the place says.
CImageWithPoint placed(const CPosition& place, const CImage& image)
{
    // The size has to be filled in before left() and top() are read, because the corner of an
    // anchored place depends on it. The picture's size is taken only when the place has neither
    // width nor height; a place with one of them keeps what it has.
    CPosition box = place;
    if (box.width <= 0 && box.height <= 0)
    {
        box.width = image.width();
        box.height = image.height();
    }
    return CImageWithPoint(CPoint(box.left(), box.top()), image);
}

CGraphicsText makeText(const CStringUtf8& string, const CPosition& place, const Poker::scl::CFontDescription& font,
                       bool upperCase)
{
    CGraphicsText text(place);
    text.setFont(font);
    text.setUpperCase(upperCase);
    text.setText(string);
    return text;
}

// Turns the characters that HTML gives a meaning into entities. Player names, notes and countries
// pass through here before they enter a tool tip, so their text cannot act as markup.
CStringUtf8 escaped(const CStringUtf8& text)
{
    return CStringUtf8(QString::fromUtf8(text.c_str(), static_cast<int>(text.size())).toHtmlEscaped().toUtf8().constData());
}

CStringUtf8 replaceAll(const CStringUtf8& text, const char* from, const char* to)
{
    std::string s(text.c_str(), text.size());
    const std::string f(from);
    const std::string t(to);
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // pattern is not replaced again: a player called %1 does not make the loop endless. The
    // pattern must not be empty, since an empty one is found at every position.
    for (std::size_t at = s.find(f); at != std::string::npos; at = s.find(f, at + t.size()))
        s.replace(at, f.size(), t);
    return CStringUtf8(s.c_str());
}

CStringUtf8 seatsWithArg(const CStringUtf8& pattern, const CStringUtf8& arg)
{
    // Every %1 is replaced, and a percent sign after it stays: the pattern %1% with 45 gives 45%.
    return replaceAll(pattern, "%1", arg.c_str());
}

const CSeatTemplateVariant& variantOf(const CSeatTemplateGraphicsData& t, bool own)
{
    return own ? t.own : t.others;
}

CPosition namedPlace(const CSeatPlaceVariant& places, const char* name)
{
    // A missing name is no error. It gives an unset place, by which callers choose a fallback or,
    // for the stickers, see where the numbering ends.
    const auto it = places.namedPlaces.find(name);
    return it == places.namedPlaces.end() ? CPosition(kSeatsUnset, kSeatsUnset, 0, 0) : it->second;
}

// The scene's tool tips are HTML built with every inserted text escaped: they go to the
// label's QML property as they are (the control's own setter would show the markup).
void setHtmlToolTip(QObject* object, const QString& value)
{
    // Redraws ask for the same tip again and again; the comparison saves writing a property that
    // already holds the value.
    if (object != nullptr && object->property("toolTip").toString() != value)
        object->setProperty("toolTip", value);
}

// What the font is built from: the same fields give the same font (building the font to print
// it cost more than the rest of the text's signature).
std::string fontSignature(const Poker::scl::CFontDescription& f)
{
    // The size enters the signature as the bits of the double. Printed with std::to_string it
    // would keep six decimals, and two sizes that differ by less would look alike.
    std::uint64_t points = 0;
    const double size = f.pointSize();
    static_assert(sizeof(points) == sizeof(size));
    std::memcpy(&points, &size, sizeof(points));
    std::string out(f.family().c_str(), f.family().size());
    out += f.bold() ? ",b" : ",";
    out += f.italic() ? "i" : "";
    out += f.underline() ? "u," : ",";
    out += std::to_string(f.quality()) + "," + std::to_string(points);
    return out;
}

// The items whose picture rotateItem centred in a larger square, each until it is undone or the
// item goes. Never deleted: an item may go after the program's statics.
std::unordered_set<const QObject*>& centredItems()
{
    static auto* items = new std::unordered_set<const QObject*>();
    return *items;
}

void markCentred(QQuickItem* quick)
{
    // The handler is connected only when the item is newly entered. Erasing the pointer when the
    // item is destroyed matters because a later item may get the same address and would then be
    // taken for a centred one.
    if (centredItems().insert(quick).second)
        QObject::connect(quick, &QObject::destroyed, [quick] { centredItems().erase(quick); });
}

QQuickItem* quickSeatsQuickItemOf(IStatic* item)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(item);
    return window != nullptr ? qobject_cast<QQuickItem*>(window->object()) : nullptr;
}

// The black shadow of an avatar, cut by the mask when there is one, over the avatar.
CImage shadowedAvatar(const CImage& avatar, const CImage& mask, double opacity)
{
    // When no canvas of the avatar's size can be made, as for an empty picture, the avatar is
    // returned without a shadow.
    CImage out(avatar.width(), avatar.height());
    if (out.isNull())
        return avatar;
    QPainter painter(&out.canvas());
    painter.drawPixmap(0, 0, avatar.pixmap());
    QPixmap shadow(avatar.width(), avatar.height());
    shadow.fill(Qt::transparent);
    {
        // The shadow is cut on a pixmap of its own: DestinationIn keeps the black only where the
        // mask is opaque, and used on the result it would cut the avatar as well. The inner block
        // ends this painter before the shadow is drawn as a source.
        QPainter sp(&shadow);
        sp.fillRect(shadow.rect(), Qt::black);
        if (!mask.isNull())
        {
            sp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            sp.drawPixmap(shadow.rect(), mask.pixmap());
        }
    }
    painter.setOpacity(std::clamp(opacity, 0.0, 1.0));
    painter.drawPixmap(0, 0, shadow);
    return out;
}

}  // namespace

// ---- Helpers ----

const CClientGameStateBase* CTableQuickSceneBase::drawnState() const
{
    // The pointer is borrowed. The methods here fetch it anew on each call instead of storing it,
    // so they follow the helper to its current state.
    const CGameDataHelperBase* helper = m_graphicsData != nullptr ? m_graphicsData->helper() : nullptr;
    return helper != nullptr ? helper->gameState().get() : nullptr;
}

const CClientSeat* CTableQuickSceneBase::seatOf(int seat) const
{
    // Null is the usual answer for a seat that cannot be drawn: no state, no drawing data, a
    // number outside the table, or a state that lists fewer seats than the table shows. Most
    // drawing methods just return on it.
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr || m_graphicsData == nullptr || !m_graphicsData->isValidSeat(seat) ||
        static_cast<std::size_t>(seat) >= state->seats.size())
        return nullptr;
    return &state->seats[static_cast<std::size_t>(seat)];
}

bool CTableQuickSceneBase::isClientSeat(int seat) const
{
    // A negative seat is refused before the cast, because -1 would turn into 4294967295 and be
    // compared as if it were a real index.
    const CClientGameStateBase* state = drawnState();
    return state != nullptr && seat >= 0 && state->clientIdx == static_cast<std::uint32_t>(seat);
}

const CSeatPlaceVariant* CTableQuickSceneBase::placesOf(int seat) const
{
    const CSeatGraphicsData* record = m_graphicsData != nullptr ? m_graphicsData->seatRecordOf(seat) : nullptr;
    if (record == nullptr)
        return nullptr;
    // The choice between own and others is made on each call, so when the client sits down the
    // same seat moves to its own set of places with the next drawing. The result points into the
    // drawing data.
    return isClientSeat(seat) ? &record->own : &record->others;
}

const CSeatTemplateGraphicsData* CTableQuickSceneBase::templateOf(int seat) const
{
    const CSeatGraphicsData* record = m_graphicsData != nullptr ? m_graphicsData->seatRecordOf(seat) : nullptr;
    return record != nullptr ? &m_graphicsData->seatTemplate(record->templateId) : nullptr;
}

const CSeatTemplateVariant* CTableQuickSceneBase::templateVariantOf(int seat) const
{
    const CSeatTemplateGraphicsData* t = templateOf(seat);
    return t != nullptr ? &variantOf(*t, isClientSeat(seat)) : nullptr;
}

CStringUtf8 CTableQuickSceneBase::text(const char* key) const
{
    // Without a dialog the key itself is shown. hasText answers false in that case, so optional
    // wordings are not used.
    return m_dialog != nullptr ? m_dialog->getString(CStringUtf8(key)) : CStringUtf8(key);
}

bool CTableQuickSceneBase::hasText(const char* key) const
{
    return m_dialog != nullptr && m_dialog->hasString(CStringUtf8(key));
}

CStringUtf8 CTableQuickSceneBase::fundsText(std::int64_t amount) const
{
    const CGameDataHelperBase* helper = m_graphicsData != nullptr ? m_graphicsData->helper() : nullptr;
    // Without a helper there is neither table information nor a big blind to format by, so the
    // bare number is returned.
    if (helper == nullptr)
        return CStringUtf8(std::to_string(amount).c_str());
    return formatTableFunds(amount, helper->tableInfo(), helper->bigBlind(), true);
}

std::string CTableQuickSceneBase::pictureKey(const CImage& image)
{
    // The key stands for the content of a picture in the names of the derived ones. QPixmap's
    // cache key changes when the pixmap is altered, so a new avatar leads to a new derived picture
    // and not to an old shadow.
    if (image.isNull())
        return "null";
    // Pictures drawn on demand (SVG, not yet loaded) have no stable pixmap: their path names them.
    if (image.isSvg() || image.isUnloaded())
        return std::string("file:") + image.filePath().c_str() + ":" + std::to_string(image.width()) + "x" +
               std::to_string(image.height());
    return std::to_string(image.pixmap().cacheKey());
}

const CImage& CTableQuickSceneBase::derivedImage(const std::string& key, const std::function<CImage()>& make)
{
    // Bounded: a long session of changing tables never grows it past this.
    constexpr std::size_t kMaxDerivedImages = 512;
    // make runs only when the key is missing, so the key has to name everything the picture
    // depends on. The returned reference lies in the cache and may die with a later call that
    // empties it; use or copy it at once.
    const auto it = m_derivedImages.find(key);
    if (it != m_derivedImages.end())
        return *it->second;
    // The whole cache is dropped at 512 entries, and before make runs. The source picture must
    // therefore not be a reference into this cache; the callers here pass copies.
    if (m_derivedImages.size() >= kMaxDerivedImages)
        m_derivedImages.clear();
    auto made = std::make_shared<CImage>(make());
    return *(m_derivedImages[key] = std::move(made));
}

const CImage& CTableQuickSceneBase::topPart(const CImage& image, std::int32_t height)
{
    // Height is part of the key, so one card cut to 60 and to 70 pixels makes two entries. The
    // width is that of the source.
    return derivedImage("top:" + pictureKey(image) + ":" + std::to_string(height), [&] {
        CImage cut;
        image.copyRegion(CPosition(0, 0, image.width(), height), cut, 0, 0);
        return cut;
    });
}

const CImage& CTableQuickSceneBase::scaledTo(const CImage& image, std::int32_t width, std::int32_t height)
{
    return derivedImage("scaled:" + pictureKey(image) + ":" + std::to_string(width) + "x" + std::to_string(height), [&] {
        CImage out;
        image.scaled(width, height, out);
        return out;
    });
}

IStatic* CTableQuickSceneBase::setSceneText(CSceneItemsHolder& holder, const CStringUtf8& name,
                                            const CGraphicsText& text, std::int32_t z)
{
    // Sets a text only when something about it changed. The signature joins the string, both
    // anchors, the rectangle, the font, its colour and shadow and the upper-case flag; a new
    // property that alters the look must be added to it, or a change of that property alone would
    // not show.
    constexpr std::size_t kMaxSignatures = 4096;
    CStringUtf8 string;
    text.getText(string);
    const CPosition& p = text.currentPosition;
    const Poker::scl::CFontDescription& f = text.font();
    std::string signature(string.c_str(), string.size());
    signature += "|" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.width) + "," +
                 std::to_string(p.height) + "," + std::to_string(p.hAnchor) + "," + std::to_string(p.vAnchor) + "|" +
                 fontSignature(f) + "|" + std::to_string(f.color().rgba()) + "|" +
                 std::to_string(f.shadowColor().rgba()) + "," + std::to_string(f.shadowBlurRadius()) + "," +
                 std::to_string(f.shadowOffset().x) + "," + std::to_string(f.shadowOffset().y) + "|" +
                 (text.isUpperCase() ? "U" : "u");
    // The holder's address is part of the key because all seats use the same item names.
    const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&holder)) + "|" + name.c_str();
    // The item itself is looked up first: a signature can outlive its item, for example after the
    // holder was cleared, and alone it would prove nothing.
    IStatic* existing = holder.item(name);
    if (existing != nullptr)
    {
        const auto it = m_textSignatures.find(key);
        if (it != m_textSignatures.end() && it->second == signature)
        {
            // The stacking value is not in the signature, so an unchanged text still gets a new z
            // here, unless the caller asked to keep the old one.
            if (QQuickItem* quick = quickSeatsQuickItemOf(existing); quick != nullptr && z != CSceneItemsHolder::kKeepZ)
                quick->setZ(z);
            return existing;
        }
    }
    IStatic* item = holder.setTextItem(name, text, z);
    if (item == nullptr)
    {
        // A failed set must not leave a signature behind, as it would describe a text that was not
        // shown.
        m_textSignatures.erase(key);
        return nullptr;
    }
    // Forgetting all signatures costs one new set of each text at its next drawing and nothing
    // else.
    if (m_textSignatures.size() >= kMaxSignatures)
        m_textSignatures.clear();
    m_textSignatures[key] = std::move(signature);
    return item;
}

IStatic* CTableQuickSceneBase::setSceneText(CSceneItemsHolder& holder, const CStringUtf8& name, const CPoint& offset,
                                            const CGraphicsText& text, std::int32_t z)
{
    // Moves a template text from seat coordinates to the scene: a style at 10, 40 in a seat at
    // 300, 200 lands at 310, 240. Both the design and the current position are shifted so that
    // they stay in step. It works on a copy, so the shared template stays as it was.
    CGraphicsText moved(text);
    moved.designPosition.x += offset.x;
    moved.designPosition.y += offset.y;
    moved.currentPosition.x += offset.x;
    moved.currentPosition.y += offset.y;
    moved.updatePosition();
    return setSceneText(holder, name, moved, z);
}

// ---- Stacking ----

std::int32_t CTableQuickSceneBase::cardsZ() const
{
    // With 7110 the cards lie over the seat's background at 6999 and its texts at 7003; with 6510
    // or 5510 they lie under both. The drawing data must be there, as neither this nor the other
    // stacking methods test it.
    const CTableGraphicsDataBase& d = *m_graphicsData;
    if (d.topOnSeat || (d.shownTopOnSeat && d.divideHidden))
        return 7110;
    return d.divideHidden ? 5510 : 6510;
}

std::int32_t CTableQuickSceneBase::hiddenCardsZ() const
{
    // Hidden cards lie at most level with the shown ones, else 10 lower: 5500 against 5510. With
    // shownTopOnSeat and a divided row the shown cards alone rise to 7110 and the hidden ones stay
    // at 5500.
    const CTableGraphicsDataBase& d = *m_graphicsData;
    if (d.topOnSeat)
        return 7110;
    return d.divideHidden ? 5500 : 6500;
}

std::int32_t CTableQuickSceneBase::seatFrameZ() const
{
    // The distance of 108 puts the frame two above the turn mark that turnMarkZ gives for the same
    // settings: 7002 over 7000, 6402 over 6400, 5402 over 5400. The numbers in both methods have
    // to change together.
    return cardsZ() - 108;
}

std::int32_t CTableQuickSceneBase::turnMarkZ(bool onTop) const
{
    const CTableGraphicsDataBase& d = *m_graphicsData;
    if (onTop)
        return 7099;
    if (d.topOnSeat || (d.shownTopOnSeat && d.divideHidden))
        return 7000;
    return d.divideHidden ? 5400 : 6400;
}

// ---- Whole seats ----

CStringUtf8 CTableQuickSceneBase::seatMode(int seat) const
{
    // Empty for a seat number out of range and for a seat that was not drawn yet.
    if (seat < 0 || static_cast<std::size_t>(seat) >= m_seatModes.size())
        return CStringUtf8();
    return m_seatModes[static_cast<std::size_t>(seat)];
}

void CTableQuickSceneBase::drawSeat(int seat, bool animate)
{
    // The images come first because a change between taken and free clears the holder, texts
    // included. The time bar follows the texts as it may take the nick away again. The opacity is
    // last so that it reaches the items just made.
    drawSeatImages(seat, animate);
    const CClientSeat* s = seatOf(seat);
    if (s != nullptr && s->hasPlayer())
    {
        drawSeatRating(seat);
        drawSeatTexts(seat, false);
        drawSeatActions(seat, false);
        drawSeatTimeBar(seat);
        drawSeatLevel(seat);
        drawSeatEmoji(seat);
    }
    updateSeatOpacity(seat);
}

void CTableQuickSceneBase::drawSeatImages(int seat, bool withTooltip)
{
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = seatItems(seat);
    if (s == nullptr || holder == nullptr)
        return;
    // Until the room's first state (the window's own empty one names no table) nobody's seat is
    // known: a seat drawn free there would invite a click at a seat someone holds.
    const CClientGameStateBase* state = drawnState();
    // A table id of 0 marks a state that does not come from the room. The seat then gets the mode
    // Unknown and nothing is drawn in it.
    const bool known = state != nullptr && state->tableId != 0;
    const CStringUtf8 mode(!known ? "Unknown" : s->hasPlayer() ? "On" : "Off");
    if (m_seatModes.size() <= static_cast<std::size_t>(seat))
        m_seatModes.resize(static_cast<std::size_t>(seat) + 1);
    // This reference is taken after the resize, which may move the elements and would leave an
    // earlier one dangling.
    CStringUtf8& current = m_seatModes[static_cast<std::size_t>(seat)];
    if (current != mode)
    {
        // Nothing of the other mode may survive the change.
        if (!current.empty())
        {
            // The first drawing skips this, because an empty mode means the seat has drawn nothing
            // so far. Later changes empty the holder, so taken and free seats need not remove each
            // other's items.
            holder->clear();
            ++m_seatModeClears;
        }
        current = mode;
    }
    if (!known)
        return;
    if (s->hasPlayer())
        drawSeatOn(seat);
    else
        drawSeatOff(seat);
    drawSeatSticker(seat);
    if (withTooltip)
        updateSeatTooltip(seat);
}

void CTableQuickSceneBase::drawAllSeatImages(bool withTooltip)
{
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr)
        return;
    for (std::size_t i = 0; i < state->seats.size(); ++i)
        drawSeatImages(static_cast<int>(i), withTooltip);
}

void CTableQuickSceneBase::drawSeatOn(int seat)
{
    const CClientGameStateBase* state = drawnState();
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatGraphicsData* record = m_graphicsData->seatRecordOf(seat);
    if (state == nullptr || s == nullptr || holder == nullptr || record == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CGameDataHelperBase* helper = d.helper();
    const bool own = isClientSeat(seat);
    const CSeatTemplateGraphicsData& tpl = d.seatTemplate(record->templateId);
    const CSeatTemplateVariant& tv = variantOf(tpl, own);
    const CSeatPlaceVariant& pv = own ? record->own : record->others;
    const bool onTop = tv.avatarTopOnSeat;
    const bool inHand = (s->flags & kSeatsPlaying) != 0;

    // 1. The win-chance bar.
    if (!tv.winChanceBarImage.isNull() && (state->flags & kStateShowWinChance) != 0 && inHand && s->wc >= 0)
        holder->setImageItem("seatWinChanceBarImage", placed(pv.chinesePlaces[10], tv.winChanceBarImage), kSeatImageZ, 255);
    else
        holder->removeItem("seatWinChanceBarImage");

    // 2. The combination mark.
    const CStringUtf8& combination = d.seatText(ESeatText::Second, seat);
    // Maps 1, 2 or 4 marks to the rows 0, 1 and 2 of the tables below. With another count the kind
    // stays -1 and the mark is removed.
    std::int32_t kind = -1;
    switch (d.seatMarkCount)
    {
    case 1: kind = 0; break;
    case 2: kind = 1; break;
    case 4: kind = 2; break;
    default: break;
    }
    if (d.seatMarksEnabled && kind >= 0 && !combination.empty())
    {
        const bool marked = static_cast<std::size_t>(seat) < d.winnerMarks.size() && d.winnerMarks[static_cast<std::size_t>(seat)];
        const CImage* bars[3][2] = {{&tpl.playerCombinationOneBarImage, &tpl.winPlayerCombinationOneBarImage},
                                    {&tpl.playerCombinationTwoBarImage, &tpl.winPlayerCombinationTwoBarImage},
                                    {&tpl.playerCombinationFourBarImage, &tpl.winPlayerCombinationFourBarImage}};
        // The winner's picture sits in the second column. combinationBars holds pairs, the even
        // entry for the bar and the odd one for its text: four marks give kind 2, so the bar uses
        // entry 4 and drawSeatTexts entry 5.
        const CImage& bar = *bars[kind][marked ? 1 : 0];
        holder->setImageItem("seatCombinationImage", placed(record->combinationBars[static_cast<std::size_t>(kind) * 2], bar),
                             7110, 255);
    }
    else
    {
        holder->removeItem("seatCombinationImage");
    }

    // 3. The player note.
    const bool anonymous = helper != nullptr && (helper->tableInfo().m_flags & kAnonymousTable) != 0;
    // No note is looked up for the client's own seat or on an anonymous table. The text stays
    // empty there and an old mark is removed.
    CStringUtf8 note;
    if (!own && !anonymous && m_services != nullptr)
        note = m_services->playerNote(s->id, s->nk);
    if (!note.empty())
        holder->setImageItem("seatPlayerNoteImage", placed(record->places[8], tpl.playerNoteImage), kSeatDecorationZ, 255);
    else
        holder->removeItem("seatPlayerNoteImage");

    // 4. Share prize and pro player.
    if ((s->flags & kSharePrize) != 0)
    {
        // The mark has to lie over the player's cards, so it rises with the number of hole cards
        // but not below 7003: 6510 + 13 = 6523 becomes 7003, while 7110 + 2 gives 7112.
        const std::int32_t pocket = helper != nullptr ? helper->gameParameters().holeCards() : 0;
        holder->setImageItem("seatSharePrizeImage", placed(pv.playerPlaces[4], tv.sharePrizeImage),
                             std::max(cardsZ() + pocket, 7003), 255);
    }
    else
    {
        holder->removeItem("seatSharePrizeImage");
    }
    if ((s->flags & kProPlayer) != 0)
        holder->setImageItem("seatProPlayerImage", placed(pv.playerPlaces[6], tv.proPlayerImage), kSeatDecorationZ, 255);
    else
        holder->removeItem("seatProPlayerImage");

    // 5. Bounty.
    if (helper != nullptr && helper->hasBounty(s->id))
    {
        const CStringUtf8 tip = helper->bountyText(s->id);
        // Sets the picture when it has both a place and an image, and otherwise removes it. After
        // a removal item stays null, the cast gives null too, and no tip is set. The tip is the
        // bounty's own, which is why tooltipExcludedItemNames keeps the seat's tip away from these
        // two.
        auto bountyImage = [&](const char* name, const CPosition& place, const CImage& image, std::int32_t z) {
            IStatic* item = nullptr;
            if (seatsIsPlaceSet(place) && !image.isNull())
                item = holder->setImageItem(name, placed(place, image), z, 255);
            else
                holder->removeItem(name);
            if (auto* control = dynamic_cast<Poker::scl::IControl*>(item))
                control->setToolTip(tip);
        };
        bountyImage("seatBountyBgImage", pv.playerPlaces[8], tv.bountyBgImage, 7108);
        bountyImage("seatBountyImage", pv.playerPlaces[7], tv.bountyImage, 7109);
        if (seatsIsPlaceSet(pv.playerPlaces[9]))
            setSceneText(*holder, "seatBountyRewardText",
                                makeText(d.seatText(ESeatText::Bounty, seat), pv.playerPlaces[9], tv.bountyRewardFont, false),
                                7112);
        else
            holder->removeItem("seatBountyRewardText");
    }
    else
    {
        holder->removeItem("seatBountyBgImage");
        holder->removeItem("seatBountyImage");
        holder->removeItem("seatBountyRewardText");
    }

    // 6. Background, avatar background, frame and turn mark by the player's state.
    const CPosition seatRect = *record;
    const CPosition avatarPlace = pv.avatar;
    const CImage frame = static_cast<std::size_t>(seat) < d.seatFramePictures.size()
                             ? d.seatFramePictures[static_cast<std::size_t>(seat)]
                             : CImage();
    // With the avatar on top the mark is at 7099, so the frame goes to 7101 to stay above it.
    // Otherwise the frame keeps its fixed distance from the cards.
    const std::int32_t frameZ = onTop ? 7101 : seatFrameZ();
    const std::int32_t markZ = turnMarkZ(onTop);
    // The avatar's background lies one below the turn mark, whichever level the mark has. A
    // template without such a picture gets the old one removed.
    auto setAvatarBg = [&](const CImage& image) {
        if (image.isNull())
            holder->removeItem("seatAvatarBgImage");
        else
            holder->setImageItem("seatAvatarBgImage", placed(avatarPlace, image), markZ - 1, 255);
    };
    auto setTurnMark = [&] {
        if (d.isSeatTurnOn(*state, seat))
            holder->setImageItem("seatTurnMarkImage", placed(pv.turnMark, tv.turnMarkImage), markZ, 255);
        else
            holder->removeItem("seatTurnMarkImage");
    };
    // The order of these cases is the rule of precedence: a lost connection hides that the player
    // folded, and being out of the hand hides the highlight. Only the last two cases can show a
    // turn mark. Each case sets the same items, so nothing of the former state stays in the
    // background.
    if (isDisconnected(s->flags))
    {
        holder->setImageItem("seatBgImage", placed(seatRect, tv.disconnectedImage), 6999, 255);
        setAvatarBg(tv.disconnectedAvatarBg);
        holder->setImageItem("seatFrameImage", placed(seatRect, frame), frameZ, 255);
        holder->removeItem("seatTurnMarkImage");
        if (d.seatCodedText(ESeatCodedText::Action, seat).text.empty())
        {
            // A tournament seat waits for its player; a cash seat has lost him.
            const bool tournament = helper != nullptr && helper->isTournamentTable();
            // The style carries its own text and a place relative to the seat, so setSceneText
            // gets the seat's corner as the offset.
            const CGraphicsText& style = tournament ? tv.absentSeatText : tv.disconnectedSeatText;
            setSceneText(*holder, "seatDisconnectedText", CPoint(seatRect.left(), seatRect.top()), style, markZ);
        }
    }
    else if (isOutOfHand(s->flags))
    {
        holder->setImageItem("seatBgImage", placed(seatRect, tv.foldedImage), 6999, 255);
        setAvatarBg(tv.foldedAvatarBg);
        holder->setImageItem("seatFrameImage", placed(seatRect, frame), frameZ, 255);
        holder->removeItem("seatTurnMarkImage");
        holder->removeItem("seatDisconnectedText");
    }
    else if (d.isSeatFrameOn(*state, seat))
    {
        holder->setImageItem("seatBgImage", placed(seatRect, tv.activeHighlightedImage), 6999, 255);
        setAvatarBg(tv.activeHighlightedAvatarBg);
        holder->setImageItem("seatFrameImage", placed(seatRect, tv.activeFrame), frameZ, 255);
        setTurnMark();
        holder->removeItem("seatDisconnectedText");
    }
    else
    {
        holder->setImageItem("seatBgImage", placed(seatRect, tv.activeImage), 6999, 255);
        setAvatarBg(tv.activeAvatarBg);
        holder->setImageItem("seatFrameImage", placed(seatRect, frame), frameZ, 255);
        setTurnMark();
        holder->removeItem("seatDisconnectedText");
    }
}

void CTableQuickSceneBase::drawSeatOff(int seat)
{
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatGraphicsData* record = m_graphicsData->seatRecordOf(seat);
    const CClientGameStateBase* state = drawnState();
    if (holder == nullptr || record == nullptr || state == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CSeatTemplateGraphicsData& tpl = d.seatTemplate(record->templateId);
    // Once the client sits somewhere at this table, free seats take the alternative picture, text
    // style and avatar background.
    const bool clientSeated = state->clientIdx != CClientGameStateBase::kNoSeat;
    const CPosition seatRect = *record;
    const CImage& bg = clientSeated ? tpl.emptySeatAlt : tpl.emptySeat;
    holder->setImageItem("seatBgImage", placed(seatRect, bg), 6999, 255);
    CGraphicsText style = clientSeated ? tpl.emptySeatTextAlt : tpl.emptySeatText;
    // The room gives a tournament's seats, and a replay seats nobody: an empty seat there invites
    // nobody to sit.
    const bool tournament = d.helper() != nullptr && d.helper()->isTournamentTable();
    const bool replay = d.helper() != nullptr && d.helper()->isReplay();
    // Each of these conditions alone switches to the informing text; the inviting one needs all
    // four to be false.
    const bool infoText = clientSeated || d.constructionFlag || tournament || replay;
    style.setUpperCase(clientSeated ? tpl.others.emptySeatTextAltCapitalize : tpl.others.emptySeatTextCapitalize);
    style.setText(text(infoText ? "dlg.table.tablegraphics.empty-seat-info-text" : "dlg.table.tablegraphics.empty-seat-text"));
    setSceneText(*holder, "seatEmptyText", CPoint(seatRect.left(), seatRect.top()), style, 7099);
    const CImage& avatarBg = clientSeated ? tpl.emptySeatAvatarBgAlt : tpl.emptySeatAvatarBg;
    const std::int32_t markZ = turnMarkZ(false);
    if (!avatarBg.isNull())
    {
        // An unset place falls back to the avatar place of the others, since no free seat is the
        // client's own. With a mark level of 6400 the background goes to 6399 and the frame to
        // 6401.
        const CPosition& place = record->places[clientSeated ? 5 : 4];
        holder->setImageItem("seatAvatarBgImage", placed(seatsIsPlaceSet(place) ? place : record->others.avatar, avatarBg),
                             markZ - 1, 255);
        const CImage frame = static_cast<std::size_t>(seat) < d.seatFramePictures.size()
                                 ? d.seatFramePictures[static_cast<std::size_t>(seat)]
                                 : CImage();
        holder->setImageItem("seatFrameImage", placed(seatRect, frame), markZ + 1, 255);
    }
    else
    {
        holder->removeItem("seatAvatarBgImage");
    }
}

// ---- Avatars ----

void CTableQuickSceneBase::drawSeatAvatar(int seat, bool withTooltip)
{
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatGraphicsData* record = m_graphicsData != nullptr ? m_graphicsData->seatRecordOf(seat) : nullptr;
    if (s == nullptr || holder == nullptr || record == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CGameDataHelperBase* helper = d.helper();
    // Without a helper the table counts as a cash table. There a disconnected player loses avatar
    // and flag, while a tournament seat keeps both.
    const bool cash = helper == nullptr || !helper->isTournamentTable();
    const CImage& avatar = record->pictureA;
    if (!s->hasPlayer() || avatar.isNull() || (isDisconnected(s->flags) && cash))
    {
        holder->removeItem("playersAvatarImage");
        holder->removeItem("playersFlagImage");
        return;
    }
    const bool own = isClientSeat(seat);
    const CSeatTemplateVariant& tv = variantOf(d.seatTemplate(record->templateId), own);
    const CSeatPlaceVariant& pv = own ? record->own : record->others;
    const double sittingOutShadow = d.opacities[kSittingOutShadow];
    const double actionShadow = d.opacities[kActionShadow];
    const bool sittingOut = (s->flags & kSittingOut) != 0;
    const bool hasAction = !d.seatCodedText(ESeatCodedText::Action, seat).text.empty();
    CImage shown = avatar;
    // At most one shadow is laid on, and sitting out comes before an action. An opacity of 1 or
    // more switches that shadow off. The value is rounded to a step of 255, so 0.4 becomes 102;
    // the key and the drawing both use this step, so equal keys give equal pictures. -1 means no
    // shadow.
    long shadow = -1;
    if (sittingOut && sittingOutShadow < 1.0)
        shadow = std::lround(sittingOutShadow * 255);
    else if (hasAction && actionShadow < 1.0)
        shadow = std::lround(actionShadow * 255);
    if (shadow >= 0)
        shown = derivedImage("shadow:" + pictureKey(avatar) + ":" + pictureKey(tv.avatarMask) + ":" + std::to_string(shadow),
                             [&] { return shadowedAvatar(avatar, tv.avatarMask, shadow / 255.0); });
    holder->setImageItem("playersAvatarImage", placed(pv.avatar, shown), turnMarkZ(tv.avatarTopOnSeat), 255);
    const CImage& flag = record->pictureB;
    // A layout without a place for the flag gets it at the avatar's place. Its stacking keeps it
    // above the avatar in both arrangements.
    const CPosition flagPlace = namedPlace(pv, "flag");
    if (flag.isNull())
        holder->removeItem("playersFlagImage");
    else
        holder->setImageItem("playersFlagImage", placed(seatsIsPlaceSet(flagPlace) ? flagPlace : pv.avatar, flag),
                             tv.avatarTopOnSeat ? 7102 : cardsZ() + 3, 255);
    if (withTooltip)
        updateSeatTooltip(seat);
}

void CTableQuickSceneBase::drawAllSeatAvatars(bool withTooltip)
{
    if (m_graphicsData == nullptr)
        return;
    for (int seat = 0; seat < m_graphicsData->seatCount(); ++seat)
        drawSeatAvatar(seat, withTooltip);
}

// ---- Texts ----

void CTableQuickSceneBase::drawSeatTexts(int seat, bool animate)
{
    (void)animate;
    const CClientGameStateBase* state = drawnState();
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatPlaceVariant* pv = placesOf(seat);
    const CSeatTemplateVariant* tv = templateVariantOf(seat);
    if (state == nullptr || s == nullptr || !s->hasPlayer() || holder == nullptr || pv == nullptr || tv == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CSeatGraphicsData& record = *d.seatRecordOf(seat);
    const CSeatTemplateGraphicsData& tpl = d.seatTemplate(record.templateId);

    // While the time bar's text is up it stands where the nick would be, so the nick is left out.
    // drawSeatTimeBar puts it back when the bar goes.
    if (holder->item("seatTimeBarText") == nullptr)
        setSceneText(*holder, "seatNickText",
                            makeText(d.seatText(ESeatText::Nick, seat), namedPlace(*pv, "nick"), tv->nickTextFont,
                                     tv->nickTextCapitalize),
                            7003);

    const bool chance = (state->flags & kStateShowWinChance) != 0 && (s->flags & kSeatsPlaying) != 0 && s->wc >= 0;
    if (chance)
    {
        // The chance is kept as a fraction.
        const long percent = std::lround(static_cast<double>(s->wc) * 100.0);
        const CStringUtf8 value = seatsWithArg(CStringUtf8("%1%"), CStringUtf8(std::to_string(percent).c_str()));
        setSceneText(*holder, "seatWinChanceBarText",
                            makeText(value, pv->chinesePlaces[11], tv->winChanceBarSeatTextFont, false), 7003);
    }
    else
    {
        holder->removeItem("seatWinChanceBarText");
    }

    const CStringUtf8& combination = d.seatText(ESeatText::Second, seat);
    std::int32_t kind = -1;
    switch (d.seatMarkCount)
    {
    case 1: kind = 0; break;
    case 2: kind = 1; break;
    case 4: kind = 2; break;
    default: break;
    }
    if (d.seatMarksEnabled && kind >= 0 && !combination.empty())
    {
        // Chooses the font by the same two indices as drawSeatOn chooses the bar, so picture and
        // text agree on the number of marks and on the winner. At 7113 the text lies over the
        // bar's 7110.
        const bool marked = static_cast<std::size_t>(seat) < d.winnerMarks.size() && d.winnerMarks[static_cast<std::size_t>(seat)];
        const Poker::scl::CFontDescription* fonts[3][2] = {
            {&tv->playerCombinationOneSeatTextFont, &tv->winPlayerCombinationOneSeatTextFont},
            {&tv->playerCombinationTwoSeatTextFont, &tv->winPlayerCombinationTwoSeatTextFont},
            {&tv->playerCombinationFourSeatTextFont, &tv->winPlayerCombinationFourSeatTextFont}};
        setSceneText(*holder, "seatCombinationBarText",
                            makeText(combination, record.combinationBars[static_cast<std::size_t>(kind) * 2 + 1],
                                     *fonts[kind][marked ? 1 : 0], false),
                            7113);
    }
    else
    {
        holder->removeItem("seatCombinationBarText");
    }
    (void)tpl;

    setSceneText(*holder, "seatMoneyText",
                        makeText(d.seatColouredText(ESeatColouredText::Money, seat).text, namedPlace(*pv, "money"),
                                 tv->moneyTextFont, false),
                        7003);

    const CStringUtf8& blinds = d.seatColouredText(ESeatColouredText::StackInBlinds, seat).text;
    // The stack in blinds needs a place and a text. Its background has a place of its own and can
    // be missing while the text is shown, but it does not stay without the text.
    if (seatsIsPlaceSet(pv->blindsPlaces[0]) && !blinds.empty())
    {
        if (seatsIsPlaceSet(pv->blindsPlaces[1]))
            holder->setImageItem("stackInBlindsBg", placed(pv->blindsPlaces[1], tv->playerStackInBlindsBgImage), 7003, 255);
        else
            holder->removeItem("stackInBlindsBg");
        setSceneText(*holder, "stackInBlinds", makeText(blinds, pv->blindsPlaces[0], tv->playerStackInBlindsFont, false),
                            7003);
    }
    else
    {
        holder->removeItem("stackInBlinds");
        holder->removeItem("stackInBlindsBg");
    }
}

void CTableQuickSceneBase::drawSeatActions(int seat, bool animate)
{
    (void)animate;
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatPlaceVariant* pv = placesOf(seat);
    const CSeatTemplateVariant* tv = templateVariantOf(seat);
    if (s == nullptr || !s->hasPlayer() || holder == nullptr || pv == nullptr || tv == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CSeatCodedText action = d.seatCodedText(ESeatCodedText::Action, seat);
    const bool hasAction = !action.text.empty();

    const CStringUtf8& sittingOut = d.seatText(ESeatText::Status, seat);
    // An action's text takes precedence: the sitting-out text is removed as long as there is one.
    if (!hasAction && !sittingOut.empty())
        setSceneText(*holder, "seatSittingOutText",
                            makeText(sittingOut, namedPlace(*pv, "sitting-out"), tv->sittingOutTextFont,
                                     tv->sittingOutTextCapitalize),
                            7102);
    else
        holder->removeItem("seatSittingOutText");

    // The avatar's shadow depends on whether there is an action, so an action that comes or goes
    // has to redraw the avatar as well.
    if (d.opacities[kActionShadow] < 1.0)
        drawSeatAvatar(seat, false);

    if (hasAction)
    {
        // Action pictures by code; the entry 0 (no action) is the default one, as the skin's
        // balloon without a type is read.
        auto image = d.balloons.find(action.code);
        if (image == d.balloons.end() || image->second.isNull())
            image = d.balloons.find(0);
        // A layout may give one action its own place: code 18 looks for action-18 first and falls
        // back to the common place named action.
        CPosition place = namedPlace(*pv, ("action-" + std::to_string(action.code)).c_str());
        if (!seatsIsPlaceSet(place))
            place = namedPlace(*pv, "action");
        if (image != d.balloons.end() && !image->second.isNull())
            // The label stands in place of the name: over it, under the action's text.
            holder->setImageItem("seatActionImage", placed(place, image->second), kSeatActionTextZ - 1, 255);
        else
            holder->removeItem("seatActionImage");
        CStringUtf8 shown = action.text;
        bool keep = false;
        if (action.code == kDrawCardsAction && hasText("dlg.table.tablegraphics.action.draw-cards"))
        {
            // The number inserted is the hole cards minus the cards held: with 5 and 3 the text
            // gets 2. At 0 the keep flag leaves the text item as it is, so the former wording
            // stays on screen.
            const CGameDataHelperBase* helper = d.helper();
            const std::int32_t pocket = helper != nullptr ? helper->gameParameters().holeCards() : 0;
            const std::int32_t toDraw = pocket - static_cast<std::int32_t>(s->cards.cardCount());
            if (toDraw == 0)
                keep = true;
            else
                shown = seatsWithArg(text("dlg.table.tablegraphics.action.draw-cards"),
                                CStringUtf8(std::to_string(toDraw).c_str()));
        }
        if (!keep)
            setSceneText(*holder, "seatActionText", makeText(shown, place, tv->actionTextFont, tv->actionTextCapitalize),
                                kSeatActionTextZ);
    }
    else
    {
        holder->removeItem("seatActionImage");
        holder->removeItem("seatActionText");
    }

    const CPosition persistent = namedPlace(*pv, "persistent-action");
    if (seatsIsPlaceSet(persistent))
    {
        const CStringUtf8& label = d.seatCodedText(ESeatCodedText::ActionLabel, seat).text;
        setSceneText(*holder, "seatPersistentActionText",
                            makeText(label, persistent, tv->persistentActionTextFont, tv->actionTextCapitalize), 7102);
    }
}

void CTableQuickSceneBase::drawAllSeatActions(bool refreshPlayers)
{
    // Stickers and the countries in tool tips are read from m_playerInfos, which this call renews
    // on request.
    if (refreshPlayers)
        refreshPlayerInfos();
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr)
        return;
    for (std::size_t i = 0; i < state->seats.size(); ++i)
        drawSeatActions(static_cast<int>(i), false);
}

void CTableQuickSceneBase::drawSeatTimeBar(int seat)
{
    const CClientGameStateBase* state = drawnState();
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatPlaceVariant* pv = placesOf(seat);
    const CSeatTemplateVariant* tv = templateVariantOf(seat);
    if (state == nullptr || s == nullptr || holder == nullptr || pv == nullptr || tv == nullptr)
        return;
    const CGameDataHelperBase* helper = m_graphicsData->helper();
    const bool acting = state->activeIdx == static_cast<std::uint32_t>(seat);
    // A disconnected player's clock uses a bar of its own where the layout has one, and otherwise
    // the usual bar.
    const std::shared_ptr<CTimeBar>& bar = isDisconnected(s->flags) && pv->disconnectedTimeBar ? pv->disconnectedTimeBar
                                                                                                : pv->timeBar;
    // Only the acting seat's clock is read (the others' reading costs a date-time text each).
    const bool barShown = s->hasPlayer() && acting && bar && m_dialog != nullptr && helper != nullptr;
    const std::int32_t remaining = barShown ? helper->remainingTurnMs(static_cast<std::uint32_t>(seat)) : 0;
    if (barShown && remaining > 0)
    {
        // The bar object belongs to the layout and draws from its fields, so both times must be
        // stored before render is called.
        bar->remainingMs = remaining;
        bar->totalMs = helper->turnDurationMs();
        CImageWithPoint barImage;
        CImageWithPoint textImage;
        CGraphicsText barText;
        bar->render(*m_dialog, barImage, barText, textImage);
        const std::int32_t z = tv->timeBarTopOnSeat ? kSeatImageZ : turnMarkZ(tv->avatarTopOnSeat);
        holder->setImageItem("seatTimeBarImage", barImage, z, 255);
        holder->setImageItem("seatTimeBarTextImage", textImage, z, 255);
        setSceneText(*holder, "seatTimeBarText", barText, z);
        // The bar takes the nick's place.
        holder->removeItem("seatNickText");
        return;
    }
    // The bar is over or was never due. Its three items go and the nick comes back here at once,
    // without waiting for drawSeatTexts. An empty nick sets no text.
    holder->removeItem("seatTimeBarImage");
    holder->removeItem("seatTimeBarTextImage");
    holder->removeItem("seatTimeBarText");
    const CStringUtf8& nick = m_graphicsData->seatText(ESeatText::Nick, seat);
    if (s->hasPlayer() && !nick.empty())
        setSceneText(*holder, "seatNickText", makeText(nick, namedPlace(*pv, "nick"), tv->nickTextFont, tv->nickTextCapitalize),
                            7003);
}

void CTableQuickSceneBase::drawSeatTimeBars()
{
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr)
        return;
    for (std::size_t i = 0; i < state->seats.size(); ++i)
        drawSeatTimeBar(static_cast<int>(i));
}

// ---- Cards ----

void CTableQuickSceneBase::drawSeatCards(int seat, bool withTooltip)
{
    const CClientSeat* s = seatOf(seat);
    if (s == nullptr || seatItems(seat) == nullptr)
        return;
    // For a seat without a player the list stays empty. The drawing methods are still called,
    // because with no cards they remove the items of the previous ones.
    std::vector<std::int32_t> cards;
    if (s->hasPlayer())
        cards = s->cards.cards();
    // With divideHidden the cards are split into two rows, each keeping its order: a known card, a
    // hidden one and another known one give one hidden and two shown. Without it they stay in one
    // row in the order dealt.
    if (m_graphicsData->divideHidden)
    {
        std::vector<std::int32_t> hidden;
        std::vector<std::int32_t> known;
        for (std::int32_t code : cards)
            (code == CTableGraphicsDataBase::kNoCard ? hidden : known).push_back(code);
        drawHiddenCards(seat, hidden);
        drawShownCards(seat, known);
    }
    else
    {
        drawMixedCards(seat, cards);
    }
    if (withTooltip)
        updateSeatTooltip(seat);
}

void CTableQuickSceneBase::drawAllSeatCards(bool withTooltip)
{
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr)
        return;
    for (std::size_t i = 0; i < state->seats.size(); ++i)
        drawSeatCards(static_cast<int>(i), withTooltip);
}

void CTableQuickSceneBase::rotateItem(IStatic* item, double angle, int originOffset, int origin)
{
    QQuickItem* quick = quickSeatsQuickItemOf(item);
    if (quick == nullptr)
        return;
    // Full turns count as upright: 720 degrees leaves a remainder of 0. A remainder of up to 0.01
    // degrees is ignored too, so rounding does not start the costly path below.
    const bool rotated = angle != 0 && std::fabs(std::fmod(angle, 360.0)) > 0.01;
    // An item this never turned keeps its picture as the holder placed it: every card of every
    // step comes here, most of them upright.
    if (!rotated && centredItems().count(quick) == 0)
    {
        quick->setRotation(0);
        return;
    }
    auto* control = dynamic_cast<Poker::scl::IControl*>(item);
    if (control == nullptr)
        return;
    QQuickItem* image = nullptr;
    if (!item->images().isEmpty())
    {
        const bool animated = item->images().cells().front().isAnimated();
        // A label makes its animated picture's item when it first needs it.
        auto* quickStatic = animated ? dynamic_cast<Poker::scl::CQuickStatic*>(item) : nullptr;
        if (Poker::scl::QtQuickLabel* label = quickStatic != nullptr ? quickStatic->quickLabel() : nullptr)
            label->animatedImage();
        // The inner picture is found by its object name, which differs for animated and still
        // pictures. The first child with that name that is a visual item is taken; image stays
        // null if there is none.
        const char* inner = animated ? "animatedImage" : "staticImage";
        for (QObject* o : quick->findChildren<QObject*>(QString::fromLatin1(inner)))
            if ((image = qobject_cast<QQuickItem*>(o)) != nullptr)
                break;
    }
    // The picture's own rectangle, as the holder placed it.
    const CPosition& placedAt = control->currentPosition;
    const double width = placedAt.width;
    const double height = placedAt.height;
    const QPointF centre(placedAt.left() + width / 2, placedAt.top() + height / 2);
    // Every card of every step comes here: the pointers are read without a type look-up.
    QObject* anchors = image != nullptr ? Poker::scl::QtQuickControl::objectProperty(image, "anchors") : nullptr;
    // Tells by the anchors whether an earlier call already centred the picture. If so, only the
    // sizes and the position are renewed, not the anchors and the fill mode.
    const bool centred =
        anchors != nullptr &&
        qobject_cast<QQuickItem*>(Poker::scl::QtQuickControl::objectProperty(anchors, "centerIn")) != nullptr;
    if (image != nullptr && rotated)
    {
        if (!centred)
        {
            image->setSmooth(true);
            image->setAntialiasing(true);
            image->setProperty("fillMode", 6);  // Image.Pad
            if (anchors != nullptr)
            {
                // The fill anchor is released before the picture is centred. With both set it
                // would still be stretched over the whole square.
                anchors->setProperty("fill", QVariant::fromValue<QQuickItem*>(nullptr));
                anchors->setProperty("centerIn", QVariant::fromValue<QQuickItem*>(quick));
                markCentred(quick);
            }
        }
        image->setSize(QSizeF(width, height));
        // A square of four times the larger side around the picture's centre: no corner is cut.
        const double side = 4 * std::max(width, height);
        // A card of 80 by 120 at 100, 200 has its centre at 140, 260. The square is 480 wide and
        // starts at -100, 20, so the card stays where it was on the table while the item around it
        // grows.
        quick->setSize(QSizeF(side, side));
        quick->setPosition(QPointF(centre.x() - side / 2, centre.y() - side / 2));
    }
    else if (image != nullptr && centred)
    {
        // Undoes the centring when a card stands upright again: the picture fills its item and the
        // item gets back the rectangle the holder gave it. Erasing the mark lets the next upright
        // call take the short way.
        image->setProperty("fillMode", 0);  // Image.Stretch
        if (anchors != nullptr)
        {
            anchors->setProperty("centerIn", QVariant::fromValue<QQuickItem*>(nullptr));
            anchors->setProperty("fill", QVariant::fromValue<QQuickItem*>(quick));
            centredItems().erase(quick);
        }
        quick->setPosition(QPointF(placedAt.left(), placedAt.top()));
        quick->setSize(QSizeF(width, height));
    }
    if (!rotated)
    {
        quick->setRotation(0);
        return;
    }
    if (originOffset == 0)
    {
        // With no offset the turn goes round one of the item's own named points.
        quick->setTransformOrigin(static_cast<QQuickItem::TransformOrigin>(origin));
    }
    else
    {
        // Measured from the picture's top inside the square.
        double y = (quick->height() - height) / 2 + originOffset;
        // With a square of 480 and a card of 120 the picture's top is at 180 and an offset of 10
        // makes it 190. The centre origin adds 60 and gives 250, the bottom origin adds 120 and
        // gives 310. Sideways the pivot is always the middle.
        if (origin == kSeatsOriginCentre)
            y += height / 2;
        else if (origin == kOriginBottom)
            y += height;
        quick->setTransformOriginPoint(QPointF(quick->width() / 2, y));
    }
    quick->setRotation(angle);
}

IStatic* CTableQuickSceneBase::setCardItem(CSceneItemsHolder& holder, const CStringUtf8& name, int index,
                                            const CPoint& point, const CImage& image, std::uint8_t alpha, std::int32_t z)
{
    // A faded card gets its transparency in the picture and not in the item. setSeatOpacity writes
    // the opacity of the whole item and would overwrite it there; this way the two add up.
    if (alpha == 255 || image.isNull())
        return holder.setImageItem(name, static_cast<std::int32_t>(index), point, image, z, 255);
    const CImage& faded = derivedImage("fade:" + pictureKey(image) + ":" + std::to_string(alpha), [&] {
        CImage out(image.width(), image.height());
        if (!out.isNull())
        {
            QPainter painter(&out.canvas());
            painter.setOpacity(alpha / 255.0);
            painter.drawPixmap(0, 0, image.pixmap());
        }
        return out;
    });
    return holder.setImageItem(name, static_cast<std::int32_t>(index), point, faded, z, 255);
}

void CTableQuickSceneBase::drawHiddenCards(int seat, const std::vector<std::int32_t>& cards)
{
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatPlaceVariant* pv = placesOf(seat);
    if (holder == nullptr || pv == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CStringUtf8 name("playersHiddenCards");
    const int n = static_cast<int>(cards.size());
    // Removes the items numbered n and up that an earlier, longer row left behind. It stands
    // before the early return so that an empty hand clears the row.
    removeItemsFrom(*holder, name, n);
    if (n == 0)
        return;
    const CImage& image = d.hiddenCardImage();
    const std::int32_t angleBetween = d.downCardAngleBetween;
    CPosition block = pv->hiddenCards;
    // The block gets its full size before its corner is read, because an anchored place is
    // resolved from it. Three cards of 60 with a space of 20 are 100 wide. The height grows by the
    // vertical space only when the cards do not fan out.
    block.width = image.width() + (n - 1) * d.downCardSpace;
    block.height = image.height() + (angleBetween == 0 ? (n - 1) * d.downCardSpaceV : 0);
    const std::int32_t alignment = isClientSeat(seat) ? d.ownCardsAngleAlignment : d.cardsAngleAlignment;
    double fan = fanStartAngle(n, angleBetween, alignment);
    // Every seat's hidden cards lean by the seat record's one down-card angle.
    const double base = d.seatRecordOf(seat)->downCardAngle;
    std::int32_t x = block.left();
    std::int32_t y = block.top();
    for (int i = 0; i < n; ++i)
    {
        IStatic* item = setCardItem(*holder, name, i, CPoint(x, y), image, 255, hiddenCardsZ());
        // A stored angle of -90 means upright, since 90 is added. The cards turn round a point
        // near their bottom edge, and the vertical space shifts that pivot; in a fan it does not
        // also move the cards down.
        rotateItem(item, base + 90 + fan, d.downCardSpaceV, kOriginBottom);
        x += d.downCardSpace;
        if (angleBetween == 0)
            y += d.downCardSpaceV;
        fan += angleBetween;
    }
}

void CTableQuickSceneBase::drawShownCards(int seat, const std::vector<std::int32_t>& cards)
{
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatPlaceVariant* pv = placesOf(seat);
    if (holder == nullptr || pv == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CStringUtf8 name("playersShownCards");
    const int n = static_cast<int>(cards.size());
    removeItemsFrom(*holder, name, n);
    if (n == 0)
        return;
    const bool own = isClientSeat(seat);
    const Poker::scl::CImageList& faces = d.faces(own);
    // The size of the whole group is put into the place before left() and top() are read, so that
    // an anchored row is aligned by its real extent.
    const QSize group = d.cardGroupSize(cards, seat);
    CPosition row = pv->shownCards;
    row.width = group.width();
    row.height = group.height();
    const std::int32_t space = own ? d.ownUpCardSpace : d.upCardSpace;
    const std::int32_t spaceV = own ? d.ownUpCardSpaceV : d.upCardSpaceV;
    const std::int32_t angleBetween = own ? d.ownUpCardAngleBetween : d.upCardAngleBetween;
    const std::int32_t alignment = own ? d.ownCardsAngleAlignment : d.cardsAngleAlignment;
    const std::int32_t maxForRotation = own ? d.ownUpCardsMaxForRotation : d.upCardsMaxForRotation;
    const CGameDataHelperBase* helper = d.helper();
    const std::int32_t pocket = helper != nullptr ? helper->gameParameters().holeCards() : 0;
    // Compared with the hole cards of the game and not with the cards now shown, so a row does not
    // switch between turned and upright as cards appear. A limit of 4 turns the cards of a game
    // with 2 and leaves one with 13 upright.
    const bool rotate = maxForRotation >= pocket;
    double fan = fanStartAngle(n, angleBetween, alignment);
    const double base = d.seatRecordOf(seat)->upCardAngle;
    const std::int32_t faceHeight = faces.cellHeight();
    const std::int32_t shownHeight = d.drawFullHeight ? faceHeight : faceHeight / 2;
    std::int32_t x = row.left();
    std::int32_t y = row.top();
    for (int i = 0; i < n; ++i)
    {
        const std::int32_t code = cards[static_cast<std::size_t>(i)];
        // How far the card is pushed up. A card the client selected takes that ledge even if it is
        // also part of the winning combination.
        std::int32_t ledge = 0;
        if (own && d.isCardSelected(code))
            ledge = d.selectedCardsLedge;
        else if (isCardLifted(seat, code))
            ledge = d.winningCombinationCardsLedge;
        CImage face;
        // Faces are kept four to a column: code 38 is column 9, row 2. With 13 columns the valid
        // codes run from 0 to 51. The grid is tested as well, as a set with other than four rows
        // could not be read this way.
        if (code >= 0 && code < faces.columns() * 4 && faces.rows() == 4 && faces.columns() > 0)
        {
            face = faces.at(code / 4, code % 4);
            if (own && d.isInSecondSet(code))
                face = scaledTo(d.hiddenCardImage(), face.width(), face.height());
            // A raised card shows as much more of itself as it is raised: with 60 visible pixels
            // and a ledge of 10, 70 are drawn from 10 higher, so its lower edge stays in line. The
            // face's height is the limit.
            const std::int32_t visible = std::min(faceHeight, shownHeight + ledge);
            if (visible < face.height())
                face = topPart(face, visible);
        }
        else
        {
            // A code outside the deck shows the card back.
            face = d.hiddenCardImage();
        }
        IStatic* item = setCardItem(*holder, name, i, CPoint(x, y - ledge), face, cardAlpha(seat, code), cardsZ());
        rotateItem(item, rotate ? base + 90 + fan : 0, spaceV, kOriginBottom);
        x += space;
        if (angleBetween == 0)
            y += spaceV;
        fan += angleBetween;
    }
}

void CTableQuickSceneBase::drawMixedCards(int seat, const std::vector<std::int32_t>& cards)
{
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatPlaceVariant* pv = placesOf(seat);
    if (holder == nullptr || pv == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CStringUtf8 name("playersMixedCards");
    const int n = static_cast<int>(cards.size());
    removeItemsFrom(*holder, name, n);
    if (n == 0)
        return;
    const bool own = isClientSeat(seat);
    const CGameDataHelperBase* helper = d.helper();
    const std::int32_t gameType = helper != nullptr ? helper->tableInfo().m_gameType : 0;
    const bool stud = std::string("RST\\_`a").find(static_cast<char>(gameType)) != std::string::npos && gameType != 0;
    CPosition place;
    // Only the client's cards in a game that is not stud go to the shown place without further
    // question. For the others studCardsAtShownPos decides.
    if (stud && own)
        place = d.studCardsAtShownPos ? pv->shownCards : pv->hiddenCards;
    else if (own)
        place = pv->shownCards;
    else
        place = d.studCardsAtShownPos ? pv->shownCards : pv->hiddenCards;
    const Poker::scl::CImageList& faces = d.faces(own);
    const std::int32_t faceHeight = faces.cellHeight();
    const std::int32_t shownHeight = d.drawFullHeight ? faceHeight : faceHeight / 2;
    const std::int32_t upSpace = own ? d.ownUpCardSpace : d.upCardSpace;
    // The row's width is one whole card plus the step after each card but the last. With faces 80
    // wide, 60 visible pixels, a hidden step of 20 and no step set for open cards, a hidden, an
    // open and a last card give 80 + 20 + 10 = 110. The drawing loop must step the same way, or an
    // anchored row would be off its place.
    std::int32_t width = faces.cellWidth();
    for (int i = 0; i + 1 < n; ++i)
    {
        if (cards[static_cast<std::size_t>(i)] == CTableGraphicsDataBase::kNoCard)
            width += d.downCardSpace > 0 ? d.downCardSpace : shownHeight / 8 * 2;
        else
            width += upSpace > 0 ? upSpace : shownHeight / 6;
    }
    place.width = width;
    place.height = shownHeight;
    // The row is raised when a stud seat has a single card or none hidden before the last one. The
    // last card itself is not looked at for this.
    std::int32_t rowLift = 0;
    if (stud && !d.studCardsAtShownPos)
    {
        bool hiddenBeforeLast = false;
        for (int i = 0; i + 1 < n; ++i)
            hiddenBeforeLast = hiddenBeforeLast || cards[static_cast<std::size_t>(i)] == CTableGraphicsDataBase::kNoCard;
        if (n == 1 || !hiddenBeforeLast)
            rowLift = d.selectedCardsLedge;
    }
    const bool validGrid = faces.columns() > 0 && faces.rows() == 4;
    std::int32_t x = place.left();
    const std::int32_t y = place.top() - rowLift;
    for (int i = 0; i < n; ++i)
    {
        const std::int32_t code = cards[static_cast<std::size_t>(i)];
        // Negative codes, codes beyond the grid and all cards of an unusable grid are drawn as
        // backs.
        const bool hidden = code < 0 || !validGrid || code >= faces.columns() * 4;
        if (hidden)
        {
            // The back comes from the same grid as the faces, so both have one size; without a
            // usable grid the hidden-card picture stands in. Backs get neither a ledge nor the
            // fading of cardAlpha.
            CImage back = validGrid ? faces.at(faces.columns() - 1, 0) : d.hiddenCardImage();
            if (!d.drawFullHeight && !back.isNull())
                back = topPart(back, back.height() / 2);
            holder->setImageItem(name, static_cast<std::int32_t>(i), CPoint(x, y), back, cardsZ(), 255);
            x += d.downCardSpace > 0 ? d.downCardSpace : shownHeight / 8 * 2;
            continue;
        }
        std::int32_t ledge = 0;
        // Asks by position whether the card was dealt face down. Such a card, when its code is
        // known, takes cardsLedge ahead of selection and winning combination.
        const bool downCard = stud && helper != nullptr && !helper->gameParameters().isFaceUp(i);
        if (downCard)
            ledge = d.cardsLedge;
        else if (own && d.isCardSelected(code))
            ledge = d.selectedCardsLedge;
        else if (isCardLifted(seat, code))
            ledge = d.winningCombinationCardsLedge;
        CImage face = faces.at(code / 4, code % 4);
        if (own && d.isInSecondSet(code))
            face = scaledTo(d.hiddenCardImage(), face.width(), face.height());
        const std::int32_t visible = std::min(faceHeight, shownHeight + ledge);
        if (visible < face.height())
            face = topPart(face, visible);
        setCardItem(*holder, name, i, CPoint(x, y - ledge), face, cardAlpha(seat, code), cardsZ());
        x += upSpace > 0 ? upSpace : shownHeight / 6;
    }
}

std::uint8_t CTableQuickSceneBase::cardAlpha(int seat, int card) const
{
    (void)seat;
    (void)card;
    // One value for the whole table in this class. Scenes that fade single cards override it, as
    // the rummy scene does.
    return m_graphicsData != nullptr ? m_graphicsData->combinationAlpha : 255;
}

bool CTableQuickSceneBase::isCardLifted(int seat, int card) const
{
    (void)seat;
    (void)card;
    // Lifts no card here. An override decides which cards drawShownCards and drawMixedCards raise
    // by the winning-combination ledge.
    return false;
}

// ---- Decorations ----

void CTableQuickSceneBase::drawSeatLevel(int seat)
{
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatPlaceVariant* pv = placesOf(seat);
    const CSeatTemplateVariant* tv = templateVariantOf(seat);
    if (s == nullptr || holder == nullptr || pv == nullptr || tv == nullptr)
        return;
    const CGameDataHelperBase* helper = m_graphicsData->helper();
    cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
    std::shared_ptr<CImage> image;
    // The icon is found by the name of the player's level, which the data model gives for its id.
    // The model is not asked when the player hides his level or the template has no icons.
    if (s->hasPlayer() && (s->flags & kNoLevelImage) == 0 && model != nullptr && !tv->levelIcons.empty())
        image = tv->levelIcons.find(model->getPlayerLevelInfoById(s->lvl).m_name);
    if (image && !image->isNull())
        holder->setImageItem("seatLevelImage", placed(pv->playerPlaces[11], *image), kSeatImageZ, 255);
    else
        holder->removeItem("seatLevelImage");
}

void CTableQuickSceneBase::drawSeatRating(int seat)
{
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatPlaceVariant* pv = placesOf(seat);
    const CSeatTemplateVariant* tv = templateVariantOf(seat);
    if (s == nullptr || holder == nullptr || pv == nullptr || tv == nullptr)
        return;
    // A rating below 1 means no picture, and then an earlier one is removed.
    const CImage* image = s->hasPlayer() && s->pr >= 1 ? tv->ratingImages.imageFor(s->pr, -1) : nullptr;
    if (image != nullptr && !image->isNull())
        holder->setImageItem("seatRatingImage", placed(pv->playerPlaces[2], *image), kSeatImageZ, 255);
    else
        holder->removeItem("seatRatingImage");
}

void CTableQuickSceneBase::drawSeatSticker(int seat)
{
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatPlaceVariant* pv = placesOf(seat);
    if (s == nullptr || holder == nullptr || pv == nullptr)
        return;
    // The sticker places are "sticker-1", "sticker-2" and on.
    std::vector<CPosition> places;
    for (int k = 1;; ++k)
    {
        // The search ends at the first number that is missing, so the names must run without a
        // gap: places 1, 2 and 4 count as two.
        const CPosition place = namedPlace(*pv, ("sticker-" + std::to_string(k)).c_str());
        if (place.x == kSeatsUnset)
            break;
        places.push_back(place);
    }
    // Points into m_playerInfos, so the list must not be refreshed before the loop below has
    // finished. It stays null for a free seat and for a player who is not listed.
    const std::vector<std::uint32_t>* stickers = nullptr;
    if (s->hasPlayer())
    {
        for (const CTablePlayerInfo& info : m_playerInfos)
            if (info.m_playerId == s->id)
            {
                stickers = &info.m_stickers;
                break;
            }
    }
    const std::size_t shown = stickers != nullptr ? std::min(stickers->size(), places.size()) : 0;
    // The loop goes over all places, not only over the stickers: with three places and one sticker
    // the items 2 and 3 are removed. Stickers beyond the last place are not drawn.
    for (std::size_t k = 0; k < places.size(); ++k)
    {
        const CStringUtf8 name(("seatPlayerStickerImage" + std::to_string(k + 1)).c_str());
        if (k >= shown)
        {
            holder->removeItem(name);
            continue;
        }
        CImage image;
        // Without services, or when the picture cannot be had or is empty, the default sticker is
        // drawn, so the place does not look free.
        if (m_services == nullptr || !m_services->stickerImage((*stickers)[k], image) || image.isNull())
            image = m_graphicsData->defaultPlayerStickerImage();
        holder->setImageItem(name, placed(places[k], image), kSeatDecorationZ, 255);
    }
}

void CTableQuickSceneBase::drawSeatEmoji(int seat)
{
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatPlaceVariant* pv = placesOf(seat);
    if (holder == nullptr || pv == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CImage empty;
    const CImage& emoji = static_cast<std::size_t>(seat) < d.seatEmojiImages.size()
                              ? d.seatEmojiImages[static_cast<std::size_t>(seat)]
                              : empty;
    if (emoji.isNull())
    {
        holder->removeItem("seatEmojiAnimation");
        return;
    }
    const CPosition& place = pv->chinesePlaces[12];
    CImage sized = emoji;
    // Still pictures are scaled to the place when it has a size and theirs differs. An animated
    // one keeps its own size.
    if (place.width > 0 && place.height > 0 && (emoji.width() != place.width || emoji.height() != place.height) &&
        !emoji.isAnimated())
        sized = scaledTo(emoji, place.width, place.height);
    holder->setImageItem("seatEmojiAnimation", placed(place, sized), kTopZ, 255);
}

void CTableQuickSceneBase::setPlayerChatText(int seat, const CStringUtf8& chat)
{
    if (m_graphicsData == nullptr || !m_graphicsData->isValidSeat(seat))
        return;
    // The text is only stored here. It appears with the next drawPlayerChatPopup, and storing an
    // empty text makes that call remove the balloon.
    if (m_playerChatTexts.size() <= static_cast<std::size_t>(seat))
        m_playerChatTexts.resize(static_cast<std::size_t>(seat) + 1);
    m_playerChatTexts[static_cast<std::size_t>(seat)] = chat;
}

void CTableQuickSceneBase::drawPlayerChatPopup(int seat)
{
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatGraphicsData* record = m_graphicsData != nullptr ? m_graphicsData->seatRecordOf(seat) : nullptr;
    if (s == nullptr || holder == nullptr || record == nullptr)
        return;
    const CSeatTemplateGraphicsData& tpl = m_graphicsData->seatTemplate(record->templateId);
    const CStringUtf8 chat =
        static_cast<std::size_t>(seat) < m_playerChatTexts.size() ? m_playerChatTexts[static_cast<std::size_t>(seat)] : CStringUtf8();
    // The shortest of the three lists sets the number of balloons, so an index below it is valid
    // in all of them.
    const std::size_t balloons = std::min({tpl.chatPopupImages.size(), record->chatImagePositions.size(),
                                           record->chatTextPositions.size()});
    // Without services there is nobody to ask about hidden chat or muted players, and the balloon
    // is allowed.
    const bool allowed = m_services == nullptr ||
                         (!m_services->isTableChatHidden() && !m_services->isPlayerMuted(s->id));
    if (isClientSeat(seat) || !s->hasPlayer() || chat.empty() || !allowed || balloons == 0)
    {
        holder->removeItem("playerChatMsgPopupImage");
        holder->removeItem("playerChatMsgPopupText");
        return;
    }
    QString shown = QString::fromUtf8(chat.c_str(), static_cast<int>(chat.size()));
    // One closing line break is dropped, or it would count as an extra line and choose a larger
    // balloon.
    if (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    // QTextLayout breaks a line at the Unicode line separator but not at a plain newline.
    shown.replace(QLatin1Char('\n'), QChar(0x2028));
    // Laid out in the largest balloon's text area, the font shrinking until the text fits.
    const CPosition area = record->chatTextPositions[balloons - 1];
    Poker::scl::CFontDescription font = tpl.chatPopupFont;
    int lines = 1;
    qreal textWidth = 0;
    // Each round lays the text out again and takes a quarter point off while it is too high. From
    // 12 points down to 1 this needs 44 rounds, so the limit of 400 covers fonts up to about 100
    // points. lines and textWidth keep the values of the last layout.
    for (int round = 0; round < 400; ++round)
    {
        QTextLayout layout(shown, font.font());
        layout.beginLayout();
        qreal height = 0;
        lines = 0;
        textWidth = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        {
            // A width of at least 1 is used even when the layout gives the area none.
            line.setLineWidth(std::max(1, area.width));
            height += line.height();
            textWidth = std::max(textWidth, line.naturalTextWidth());
            ++lines;
        }
        layout.endLayout();
        if (height <= area.height || font.pointSize() <= 1.0)
            break;
        font.setPointSize(font.pointSize() - 0.25);
    }
    // The number of lines picks the balloon: one line takes the first, and with two balloons a
    // text of three lines takes the second, as there is no larger one.
    const std::size_t used = std::min<std::size_t>(static_cast<std::size_t>(std::max(lines, 1) - 1), balloons - 1);
    CPosition textPlace = record->chatTextPositions[used];
    if (lines == 1 && textWidth < textPlace.width)
    {
        // Centres a short line by hand. A width of 50.3 becomes 51; in an area 120 wide at 100 the
        // text starts at 100 + 34 - 1 = 133 and is 53 wide, one spare pixel on each side. The old
        // left edge and width have to be read before the anchor and width are replaced.
        const std::int32_t narrowed = static_cast<std::int32_t>(std::ceil(textWidth));
        textPlace.x = textPlace.left() + (textPlace.width - narrowed) / 2 - 1;
        textPlace.hAnchor = CPosition::kAnchorStart;
        textPlace.width = narrowed + 2;
    }
    CGraphicsText balloonText(textPlace);
    balloonText.setFont(font);
    balloonText.setText(CStringUtf8(shown.toUtf8().constData()));
    setSceneText(*holder, "playerChatMsgPopupText", balloonText, kTopZ);
    holder->setImageItem("playerChatMsgPopupImage", placed(record->chatImagePositions[used], tpl.chatPopupImages[used]),
                         kTopZ - 1, 255);
}

// ---- Tool tip and opacity ----

std::vector<CStringUtf8> CTableQuickSceneBase::tooltipExcludedItemNames() const
{
    // These two carry the bounty's own tip from drawSeatOn, which the seat's tip would overwrite.
    return {CStringUtf8("seatBountyBgImage"), CStringUtf8("seatBountyImage")};
}

CStringUtf8 CTableQuickSceneBase::seatTooltip(int seat) const
{
    const CClientSeat* s = seatOf(seat);
    if (s == nullptr || !s->hasPlayer())
        return CStringUtf8();
    const CGameDataHelperBase* helper = m_graphicsData->helper();
    const bool anonymous = helper != nullptr && (helper->tableInfo().m_flags & kAnonymousTable) != 0;
    std::vector<CStringUtf8> parts;
    if (!anonymous)
    {
        // The alias is used only if the services ask for it and the player has one; otherwise the
        // tip shows the nick.
        const bool alias = m_services != nullptr && m_services->tooltipsUseAlias();
        CStringUtf8 name = alias && !s->dn.empty() ? s->dn : s->nk;
        name = escaped(replaceAll(name, "\n", " "));
        for (const CTablePlayerInfo& info : m_playerInfos)
        {
            // An entry without a country is passed over, and the search goes on. The first entry
            // with one ends it, whether or not the country has a name.
            if (info.m_playerId != s->id || info.m_playerCountryId == 0)
                continue;
            cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
            if (model == nullptr)
                break;
            const CStringUtf8 country = model->countries().getCountryInfo(info.m_playerCountryId).m_name;
            if (!country.empty())
                name = name + CStringUtf8(" (") + escaped(country) + CStringUtf8(")");
            break;
        }
        parts.push_back(seatsWithArg(text("dlg.table.tablegraphics.nick-tooltip"), name));
    }
    const bool inHand = (s->flags & kSeatsPlaying) != 0;
    // A stack of 0 is still told while the player is in the hand, as after going all in. Out of
    // the hand it is left out.
    if (s->cash > 0 || inHand)
        parts.push_back(seatsWithArg(text("dlg.table.tablegraphics.stack-tooltip"), escaped(fundsText(s->cash))));
    const std::int32_t gameType = helper != nullptr ? helper->tableInfo().m_gameType : 0;
    if (inHand && gameType != 0 && std::string("FILMNU").find(static_cast<char>(gameType)) != std::string::npos)
    {
        // The sign is always written: 25 gives +25, 0 gives +0 and -10 stays as it is.
        const CStringUtf8 points(std::to_string(s->points).c_str());
        parts.push_back(seatsWithArg(text("dlg.table.tablegraphics.points-tooltip"),
                                s->points < 0 ? points : CStringUtf8("+") + points));
    }
    CStringUtf8 tip;
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        if (i > 0)
            tip += CStringUtf8("<br>");
        tip += parts[i];
    }
    if (!isClientSeat(seat) && !anonymous && m_services != nullptr)
    {
        const CStringUtf8 note = m_services->playerNote(s->id, s->nk);
        // The order matters. The note is escaped first, since the break tags added afterwards
        // would be escaped too, and the pair of return and newline is replaced before the single
        // newline, so that no return is left over.
        if (!note.empty())
            tip += CStringUtf8("<br><br>") + replaceAll(replaceAll(escaped(note), "\r\n", "<br>"), "\n", "<br>");
    }
    return tip;
}

void CTableQuickSceneBase::updateSeatTooltip(int seat)
{
    const CClientSeat* s = seatOf(seat);
    if (s == nullptr || !s->hasPlayer() || seat >= static_cast<int>(m_seatItemSets.size()))
        return;
    const CStringUtf8 tip = seatTooltip(seat);
    const QString value = QString::fromUtf8(tip.c_str(), static_cast<int>(tip.size()));
    const std::vector<CStringUtf8> excluded = tooltipExcludedItemNames();
    // The tip goes to the items that exist now. An item made later has none until the next call,
    // so this follows the drawing.
    m_seatItemSets[static_cast<std::size_t>(seat)]->forEachItem(
        [&](std::string_view name, IStatic*, QQuickItem* quick) {
            for (const CStringUtf8& left : excluded)
                if (name == std::string_view(left.c_str(), left.size()))
                    return;
            setHtmlToolTip(quick, value);
        });
}

void CTableQuickSceneBase::coverSeatTooltips()
{
    for (const auto& holder : m_seatItemSets)
        for (const CSceneItemEntry& entry : holder->entries())
        {
            auto* window = dynamic_cast<Poker::scl::IWindow*>(entry.item);
            QObject* object = window != nullptr ? window->object() : nullptr;
            // Only the labels carry the property.
            if (object != nullptr && object->property("toolTipCovered").isValid())
                object->setProperty("toolTipCovered", true);
        }
}

void CTableQuickSceneBase::updateSeatOpacity(int seat)
{
    const CClientSeat* s = seatOf(seat);
    if (s == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    // Both start fully opaque, and the client's own seat stays so in every state. For others the
    // first matching state decides, so a player who sits out gets that opacity and not the one for
    // folded. An empty tournament seat dims everything except the avatar items.
    double seatOpacity = 1.0;
    double avatarOpacity = 1.0;
    if (s->hasPlayer() && !isClientSeat(seat))
    {
        if (isDisconnected(s->flags))
        {
            seatOpacity = d.opacities[kDisconnected];
            avatarOpacity = d.opacities[kDisconnectedAvatar];
        }
        else if ((s->flags & kSittingOut) != 0)
        {
            seatOpacity = d.opacities[kSittingOut_];
            avatarOpacity = d.opacities[kSittingOutAvatar];
        }
        else if (isOutOfHand(s->flags))
        {
            seatOpacity = d.opacities[kFolded_];
            avatarOpacity = d.opacities[kFoldedAvatar];
        }
    }
    else if (!s->hasPlayer() && d.helper() != nullptr && d.helper()->isTournamentTable())
    {
        seatOpacity = d.opacities[kEmptyTournament];
    }
    setSeatOpacity(seat, seatOpacity, avatarOpacity);
}

void CTableQuickSceneBase::setSeatOpacity(int seat, double seatOpacity, double avatarOpacity)
{
    if (seat < 0 || seat >= static_cast<int>(m_seatItemSets.size()))
        return;
    // Works on the items present at the time of the call, so it has to follow the drawing that
    // creates them.
    m_seatItemSets[static_cast<std::size_t>(seat)]->forEachItem(
        [&](std::string_view name, IStatic*, QQuickItem* quick) {
            // Items with an opacity of their own keep it.
            if (quick == nullptr || name == "seatEmojiAnimation" || name == "playerChatMsgPopupImage" ||
                name == "playerChatMsgPopupText" || name == "winnerPopupImage")
                return;
            // The avatar, its background and the flag share one opacity, so that they can stay
            // clearer or fainter than the rest of the seat.
            const bool avatar = name == "seatAvatarBgImage" || name == "playersAvatarImage" || name == "playersFlagImage";
            const double value = avatar ? avatarOpacity : seatOpacity;
            if (quick->opacity() != value)
                quick->setOpacity(value);
        });
}

}  // namespace Poker::gui
