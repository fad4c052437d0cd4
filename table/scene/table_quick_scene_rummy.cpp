// The rummy table scene's drawing: decks, finish slot, wild joker, frames, hints, the client's
// hand and dragged card, group marks and the seats' points. The card flights are in
// table_quick_scene_rummy_animation.cpp.
#include "table/scene/table_quick_scene_rummy.h"

#include <QEasingCurve>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <string>

#include "gui/poker_dialog.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/table_info.h"
#include "scl/font_description.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/position.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/scene/scene_items_holder.h"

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

// pulseItem gives this object name to its animator and looks for it among a frame's children, so
// the name is what tells whether a frame already pulses.
constexpr const char* kPulseName = "rummyPulse";
// Equal to QQuickItem::Center; drawDeckAndSlots hands it to rotateItem as the point to turn about.
constexpr int kRummyOriginCentre = 4;
// Practice hints and the new-group slot keep the z they were given; new ones start here.
constexpr std::int32_t kHintZ = 4003;

// Yields null for a null item, for one that is no window, and for a window whose object is not a
// QQuickItem, so callers need a single null test.
QQuickItem* rummyQuickOf(IStatic* item)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(item);
    return window != nullptr ? qobject_cast<QQuickItem*>(window->object()) : nullptr;
}

// Reads back the z an item has now, so that setting the item again does not undo a z it was given
// in the meantime. The fallback counts only while the item does not exist yet; a fractional z is
// cut towards zero.
std::int32_t currentZ(CSceneItemsHolder& holder, const char* name, std::int32_t fallback)
{
    QQuickItem* quick = rummyQuickOf(holder.item(CStringUtf8(name)));
    return quick != nullptr ? static_cast<std::int32_t>(quick->z()) : fallback;
}

// Keeps the resolved left and top edges and drops size and anchors, for items that take their size
// from their picture.
CPoint pointOf(const CPosition& position)
{
    return CPoint(position.left(), position.top());
}

}  // namespace

CTableQuickSceneRummy::CTableQuickSceneRummy(IPokerDialog* dialog, CTableGraphicsDataRummy* data)
    : CTableQuickSceneBase(dialog, data), m_rummyData(data)
{
}

// Virtual calls made while this body runs still reach this class's overrides; from the base
// destructor they would not.
CTableQuickSceneRummy::~CTableQuickSceneRummy()
{
    stopAnimation();
    clearScene();
}

// ---- State ----

const Poker::CRummyClientGameState* CTableQuickSceneRummy::rummyState() const
{
    // Null when there is no drawn state and also when the drawn state belongs to another game, so
    // each caller has to test it.
    return dynamic_cast<const Poker::CRummyClientGameState*>(drawnState());
}

std::int32_t CTableQuickSceneRummy::rummyTableState() const
{
    // Without a rummy state the result is 0, which lets callers compare states without a null test
    // of their own.
    const Poker::CRummyClientGameState* state = rummyState();
    return state != nullptr ? state->rummyState : 0;
}

std::uint32_t CTableQuickSceneRummy::tableFlags() const
{
    // With no data or no helper every flag reads as off, which leaves out the wild joker marks,
    // the practice hints and the group marks.
    const CGameDataHelperBase* helper = m_rummyData != nullptr ? m_rummyData->helper() : nullptr;
    return helper != nullptr ? helper->tableInfo().m_flags : 0u;
}

int CTableQuickSceneRummy::clientSeatIndex() const
{
    // The index has to fit both the state's seats and the seats the graphics have places for,
    // since callers use it for either. With six drawn seats, index 5 is returned and index 6 gives
    // -1, the value for no client seat.
    const Poker::CClientGameStateBase* state = drawnState();
    if (state == nullptr || m_rummyData == nullptr)
        return -1;
    const std::uint32_t idx = state->clientIdx;
    if (idx >= state->seats.size() || idx >= static_cast<std::uint32_t>(m_rummyData->seatCount()))
        return -1;
    return static_cast<int>(idx);
}

// ---- Pictures ----

CImage CTableQuickSceneRummy::rummyCardImage(std::int32_t code)
{
    // A card without a picture gives a null image. Otherwise the plain picture is returned, unless
    // the table flag is on and the card has the wild joker's rank: then the mark is painted over
    // it. Negative codes are never marked.
    if (m_rummyData == nullptr)
        return CImage();
    const CImage* found = m_rummyData->cardImage(code);
    if (found == nullptr)
        return CImage();
    const CImage& image = *found;
    const Poker::CRummyClientGameState* state = rummyState();
    const CImage& mark = m_rummyData->wildJokerMarkImage;
    if ((tableFlags() & kWildJokerMarkFlag) == 0 || state == nullptr || code < 0 || image.isNull() ||
        mark.isNull() || !Poker::CRummyClientGameState::cardsMatchRank(code, state->wildJoker))
        return image;
    // The key is made of both source pictures and not of the card code, so another card picture or
    // another mark gives another key.
    return derivedImage("wild:" + pictureKey(image) + ":" + pictureKey(mark), [&] {
        CImage out(image.width(), image.height());
        if (!out.isNull())
        {
            // The painter lives in this inner block so that it has finished with the canvas before
            // the picture is returned.
            QPainter painter(&out.canvas());
            painter.drawPixmap(0, 0, image.pixmap());
            painter.drawPixmap(0, 0, mark.pixmap());
        }
        return out;
    });
}

// ---- Drawing ----

void CTableQuickSceneRummy::redrawAll()
{
    CTableQuickSceneBase::redrawAll();
    if (m_rummyData == nullptr || tableItems() == nullptr)
        return;
    // The dragged card comes before the hand because it may move the card to another place in
    // clientCards and change dragIndex. In the other order the hand would be drawn with the
    // arrangement from before the move. The decks do not depend on either.
    drawDraggedCard();
    drawClientHand();
    drawDeckAndSlots();
}

// Attaches an endless fade from transparent to opaque to the item. It may be called at every
// redraw: an item that already has the animator is left alone, so its fade is not restarted.
void CTableQuickSceneRummy::pulseItem(IStatic* item)
{
    QQuickItem* target = rummyQuickOf(item);
    if (target == nullptr)
        return;
    // One pulse per frame item: a redraw must not stack another animator on it.
    for (QObject* child : target->children())
        if (child->objectName() == QLatin1String(kPulseName))
            return;
    QObject* animator = invokeFactory("createOpacityAnimator");
    if (animator == nullptr)
        return;
    // The animator comes from a QML factory; without this the QML engine could collect it as
    // garbage while it runs. Its lifetime is tied to the frame by setParent below.
    QQmlEngine::setObjectOwnership(animator, QQmlEngine::CppOwnership);
    animator->setObjectName(QLatin1String(kPulseName));
    animator->setProperty("target", QVariant::fromValue(static_cast<QObject*>(target)));
    animator->setProperty("duration", kPulseMs);
    animator->setProperty("from", 0.0);
    animator->setProperty("to", 1.0);
    animator->setProperty("easing", QVariant::fromValue(QEasingCurve(QEasingCurve::OutQuad)));
    animator->setProperty("loops", -1);
    // As a child of the frame the animator is deleted together with it, and the search at the top
    // finds it at the next redraw.
    animator->setParent(target);
    QMetaObject::invokeMethod(animator, "start", Qt::DirectConnection);
}

// Sets or removes each item by name according to the current state, so it can be repeated at will.
// The practice hints have to come last, because they look up the items that the steps before them
// have set or removed.
void CTableQuickSceneRummy::drawDeckAndSlots()
{
    const Poker::CRummyClientGameState* state = rummyState();
    CSceneItemsHolder* items = tableItems();
    if (state == nullptr || items == nullptr || m_rummyData == nullptr)
        return;
    CTableGraphicsDataRummy& d = *m_rummyData;
    const std::int32_t t = state->rummyState;

    // 1. The opened deck: its newest card, or its picture and label while empty.
    if (!state->openDeck.empty() && t != kHandEndState)
    {
        // The label belongs to the empty deck's picture and would otherwise stay on top of the
        // card, being one z higher.
        items->removeItem("openedDeckText");
        // The newest card is at the back of openDeck, and the first half of its pair is the card
        // code.
        items->setImageItem("openedCardImage", d.openedDeck.point(), rummyCardImage(state->openDeck.back().first),
                            kDeckZ, 255);
    }
    else
    {
        items->setImageItem("openedCardImage", d.openedDeck, kDeckZ, 255);
        setSceneText(*items, "openedDeckText", d.openedDeckLabel, kDeckZ + 1);
    }

    // 2. The finish slot.
    if (state->finishSeat == Poker::CClientGameStateBase::kNoSeat || t == kHandEndState)
    {
        // Once the hand has ended the empty slot is shown even if finishSeat still names a seat.
        items->setImageItem("finishSlotImage", d.finishSlot, kDeckZ, 255);
        setSceneText(*items, "finishSlotText", d.finishSlotLabel, kDeckZ + 1);
    }
    else
    {
        items->removeItem("finishSlotText");
        items->setImageItem("finishSlotImage", d.finishSlot.point(), rummyCardImage(state->finishSlot), kDeckZ, 255);
    }

    // 3. The wild joker, turned by a quarter.
    if (state->wildJoker == -1)
    {
        items->removeItem("wildJokerCardImage");
    }
    else if (t == 2 || t == 3)
    {
        // The picture is taken straight from the data and not through rummyCardImage: the wild
        // joker matches its own rank and would get the mark too.
        const CImage* card = d.cardImage(state->wildJoker);
        IStatic* item = items->setImageItem("wildJokerCardImage", pointOf(d.wildJokerPosition),
                                            card != nullptr ? *card : CImage(), kWildJokerZ, 255);
        if (item != nullptr)
            rotateItem(item, -90, 0, kRummyOriginCentre);
    }
    else if (t == kHandEndState)
    {
        // In a state that meets none of these conditions the item is left as it was: neither drawn
        // anew nor removed.
        items->removeItem("wildJokerCardImage");
    }

    // 4. The closed deck.
    items->setImageItem("closedDeckCardImage", pointOf(d.closedDeckPosition), d.cardBackImage(), kDeckZ, 255);

    // 5. Frames where the client may act.
    const struct
    {
        const char* name;
        const CImageWithPoint* image;
        bool on;
    } frames[] = {
        {"closedDeckFrameImage", &d.closedDeckFrame, state->isActionAvailable(kActionDrawFromClosed)},
        {"openedDeckFrameImage", &d.openedDeckFrame,
         state->isActionAvailable(kActionDrawFromOpened) || state->isActionAvailable(kActionDiscard)},
        {"finishSlotFrameImage", &d.finishSlotFrame, state->isActionAvailable(kActionFinish)},
    };
    for (const auto& frame : frames)
    {
        // A frame without a picture is passed over altogether, before its action is looked at.
        if (frame.image->isNull())
            continue;
        if (!frame.on)
        {
            items->removeItem(frame.name);
            continue;
        }
        if (IStatic* item = items->setImageItem(frame.name, *frame.image, kFrameZ, 255))
            pulseItem(item);
    }

    // 6. Practice hints.
    if ((tableFlags() & kPracticeFlag) == 0)
        return;
    const struct
    {
        // Name of the item the hint explains; the hint is shown only while that item exists.
        const char* place;
        const char* background;
        const char* text;
        const CImageWithPoint* image;
        const CGraphicsText* hint;
    } hints[] = {
        {"wildJokerCardImage", "wildJokerHelpBgImage", "wildJokerHelpText", &d.jokerHelpBg, &d.jokerHelpText},
        {"openedCardImage", "openedDeckHelpBgImage", "openedDeckHelpText", &d.openedDeckHelpBg, &d.openedDeckHelpText},
        {"closedDeckCardImage", "closedDeckHelpBgImage", "closedDeckHelpText", &d.closedDeckHelpBg,
         &d.closedDeckHelpText},
        {"finishSlotImage", "finishSlotHelpBgImage", "finishSlotHelpText", &d.finishSlotHelpBg, &d.finishSlotHelpText},
    };
    for (const auto& hint : hints)
    {
        if (items->item(CStringUtf8(hint.place)) == nullptr)
        {
            // This happens to the wild joker's hint, for example: when the hand ends, step 3
            // removes the card, and its hint's background and text go in the same pass.
            items->removeItem(hint.background);
            items->removeItem(hint.text);
            continue;
        }
        // A first drawing puts the background at 4003 and the text at 4004; later ones keep
        // whatever z each has by then.
        items->setImageItem(hint.background, *hint.image, currentZ(*items, hint.background, kHintZ), 255);
        setSceneText(*items, hint.text, *hint.hint, currentZ(*items, hint.text, kHintZ + 1));
    }
}

// Places the card under the cursor and, while the cursor is over a drop place, moves its record
// there at once, so the hand rearranges during the drag and not only on release.
void CTableQuickSceneRummy::drawDraggedCard()
{
    const int client = clientSeatIndex();
    CSceneItemsHolder* holder = client >= 0 ? seatItems(client) : nullptr;
    if (holder == nullptr || m_rummyData == nullptr)
        return;
    CTableGraphicsDataRummy& d = *m_rummyData;
    const auto count = static_cast<std::int32_t>(d.clientCards.size());
    // The index is checked against the hand as well as the card, because the hand may have become
    // shorter since the drag began and the index is used for access below.
    if (d.draggedCard == CTableGraphicsDataBase::kNoCard || d.dragIndex < 0 || d.dragIndex >= count)
    {
        holder->removeItem("draggedCard");
        return;
    }
    const CPoint global = Poker::scl::IWindow::cursorPos();
    const QPoint mouse = mapFromGlobalPos(QPoint(global.x, global.y));
    std::int32_t position = -1;
    std::int32_t group = -1;
    // Away from any drop place the record stays where the last move put it, while the picture goes
    // on following the cursor.
    if (d.findDropPlace(mouse, position, group))
    {
        const std::int32_t moved = d.moveDraggedCardTo(position, group);
        // A result of -1 brings no new index, so the old one is kept; otherwise dragIndex must
        // follow the record, or the wrong card would be drawn below.
        if (moved != -1)
            d.dragIndex = moved;
    }
    const CRummyCardRecord& card = d.clientCards[static_cast<std::size_t>(d.dragIndex)];
    // Subtracting dragPoint keeps the grabbed spot of the card under the cursor: with the mouse at
    // (500, 300) and a dragPoint of (20, 30), the picture's corner goes to (480, 270).
    holder->setImageItem("draggedCard", CPoint(mouse.x() - d.dragPoint.x(), mouse.y() - d.dragPoint.y()),
                         rummyCardImage(card.code), kTopZ, kDraggedOpacity);
}

void CTableQuickSceneRummy::drawClientHand()
{
    CSceneItemsHolder* items = tableItems();
    if (items == nullptr || m_rummyData == nullptr)
        return;
    // The marks are cleared before any return and built again at the end. A hand that is hidden,
    // or has fewer groups than before, thus leaves no old mark behind.
    items->removeItems("cardGroupsValidityText");
    items->removeItems("cardGroupsValidityBgImage");
    const int client = clientSeatIndex();
    CSceneItemsHolder* holder = client >= 0 ? seatItems(client) : nullptr;
    if (holder == nullptr)
        return;
    CTableGraphicsDataRummy& d = *m_rummyData;
    const std::int32_t t = rummyTableState();
    // The hand is hidden at the hand's end, and during the deal until finishAnimationGroup has set
    // m_dealShown.
    const bool drawn = (t != kHandEndState && t != kDealState) || (t == kDealState && m_dealShown);
    // Past the deal the flag has done its work; clearing it makes the next deal start with a
    // hidden hand again.
    if (drawn && t != kDealState)
        m_dealShown = false;
    if (!drawn)
    {
        holder->removeItems("playersMixedCards");
        return;
    }

    // 4. The hand, group by group.
    d.layoutClientCards();
    const CStringUtf8 name("playersMixedCards");
    // Only the surplus items go, and the loop updates the rest in place. When the hand shrinks
    // from 14 to 13 cards, item 13 is dropped and items 0 to 12 are set again.
    removeItemsFrom(*holder, name, static_cast<int>(d.clientCards.size()));
    for (std::size_t i = 0; i < d.clientCards.size(); ++i)
    {
        const CRummyCardRecord& r = d.clientCards[i];
        // The dragged card keeps its record in the hand, drawn fainter to show where it would
        // land, while drawDraggedCard draws the moving copy. The test looks at dragIndex alone, so
        // the index must match no card when nothing is dragged.
        const std::uint8_t opacity =
            static_cast<std::int32_t>(i) == d.dragIndex ? kDraggedPlaceOpacity : static_cast<std::uint8_t>(255);
        holder->setImageItem(name, static_cast<std::uint32_t>(i), pointOf(r.rect), rummyCardImage(r.code), cardsZ(),
                             opacity);
    }

    // 5. The new-group slot while a card is dragged.
    if (d.draggedCard != CTableGraphicsDataBase::kNoCard && d.canAddGroup())
    {
        holder->setImageItem("newGroupImage", pointOf(d.newGroupSlot), d.newGroupSlotImage,
                             currentZ(*holder, "newGroupImage", cardsZ()), 255);
        setSceneText(*holder, "newGroupText", pointOf(d.newGroupSlot), d.newGroupLabel,
                     currentZ(*holder, "newGroupText", cardsZ() + 1));
    }
    else
    {
        holder->removeItem("newGroupImage");
        holder->removeItem("newGroupText");
    }

    // 6. Validity marks of the groups.
    if ((tableFlags() & kPracticeFlag) == 0)
        return;
    // One entry for each group, in the order groupRect counts them; kind 0 is an invalid group,
    // any other a valid one.
    const std::vector<std::int32_t> kinds = d.groupKinds();
    const CSkinLS* skin = dialog();
    for (std::size_t g = 0; g < kinds.size(); ++g)
    {
        const CPosition group = d.groupRect(static_cast<std::int32_t>(g));
        if (group.isNull())
            continue;
        const bool valid = kinds[g] != 0;
        const CImage& mark = valid ? d.validGroupImage : d.invalidGroupImage;
        const CPosition& markPlace = valid ? d.validGroupMarkPosition : d.invalidGroupMarkPosition;
        // The mark is aligned to its group by the anchor of its own position. For a group from 100
        // to 300 and a mark 80 wide, x is 100 by default, 160 when centred and 220 at the end. The
        // height comes from the mark's position alone, so it does not vary with the group.
        std::int32_t x = group.left();
        if (markPlace.hAnchor == CPosition::kAnchorCentre)
            x = (group.left() + group.right() - mark.width()) / 2;
        else if (markPlace.hAnchor == CPosition::kAnchorEnd)
            x = group.right() - mark.width();
        const std::int32_t y = markPlace.top();
        items->setImageItem("cardGroupsValidityBgImage", static_cast<std::uint32_t>(g), CPoint(x, y), mark, 7000, 255);

        CGraphicsText label(valid ? d.validGroupText : d.invalidGroupText);
        label.setText(skin != nullptr ? CTableGraphicsDataRummy::groupKindText(*skin, kinds[g]) : CStringUtf8());
        Poker::scl::CSize size(0, 0);
        // Measured after setText, since the width depends on the words for this kind of group.
        label.contentSize(size);
        CPosition place = label.currentPosition;
        // The text's place is its box's left edge from the mark's: a centred or right-aligned
        // box keeps its centre or right edge in x, which would move the text along by half or
        // all of its box.
        const std::int32_t offset = place.left();
        // The text never gets more width than its mark: 120 on a mark of 80 is held to 80.
        const std::int32_t textWidth = std::min<std::int32_t>(size.width, mark.width());
        // The box is resized only now that offset has been read, because the left edge of an
        // anchored box depends on its width.
        place.width = textWidth;
        place.height = size.height;
        std::int32_t tx = offset + x;
        // Continuing with a mark 80 wide at x 160, a text 50 wide and offset 0: centred it starts
        // at 160 + 40 - 25 = 175, at the end at 160 + 80 - 50 = 190.
        if (place.hAnchor == CPosition::kAnchorCentre)
            tx = offset + x + mark.width() / 2 - textWidth / 2;
        else if (place.hAnchor == CPosition::kAnchorEnd)
            tx = offset + x + mark.width() - textWidth;
        place.x = tx;
        place.y = place.y + y;
        // By now x is the left edge itself. With the old anchors kept, the box would be shifted a
        // second time by half or all of its width.
        place.hAnchor = 0;
        place.vAnchor = 0;
        place.widthGiven = true;
        place.heightGiven = true;
        label.setPosition(place);
        items->setTextItem("cardGroupsValidityText", static_cast<std::uint32_t>(g), label, 7001);
    }
}

// Cards are fully opaque here, whatever the arguments.
std::uint8_t CTableQuickSceneRummy::cardAlpha(int, int) const
{
    return 255;
}

void CTableQuickSceneRummy::drawSeatCards(int seat, bool withTooltip)
{
    // The negative test is needed because clientSeatIndex also gives -1 when there is no client
    // seat; a seat of -1 would otherwise compare equal and be handled as the client's own.
    if (seat < 0 || seat != clientSeatIndex())
    {
        // At the deal's end the hands shown are the results': a seat's thirteen cards would stand
        // as a small row in its shown-cards place, over its card backs. The dealer selection's one
        // card a seat is drawn.
        const Poker::CClientSeat* s = seatOf(seat);
        if (rummyTableState() == kHandEndState && s != nullptr && s->cards.cardCount() > 1)
        {
            if (CSceneItemsHolder* holder = seatItems(seat))
            {
                holder->removeItems("playersShownCards");
                holder->removeItems("playersHiddenCards");
                holder->removeItems("playersMixedCards");
            }
            if (withTooltip)
                updateSeatTooltip(seat);
            return;
        }
        CTableQuickSceneBase::drawSeatCards(seat, withTooltip);
        return;
    }
    // A row of the client's cards at his seat would show behind the hand, in its gaps and past it.
    if (CSceneItemsHolder* holder = seatItems(seat))
    {
        // "playersMixedCards" is left out on purpose here, as for this seat those items are the
        // hand itself, drawn by drawClientHand.
        holder->removeItems("playersShownCards");
        holder->removeItems("playersHiddenCards");
    }
    if (withTooltip)
        updateSeatTooltip(seat);
}

void CTableQuickSceneRummy::drawMixedCards(int seat, const std::vector<std::int32_t>& cards)
{
    // The client's "playersMixedCards" are the hand's records, placed by the hand layout.
    if (seat >= 0 && seat == clientSeatIndex())
        return;
    // Other seats get no mixed cards at the hand's end, nor during the deal while an animation
    // group is under way; once no group is current, the base draws them.
    const std::int32_t t = rummyTableState();
    if (t == kHandEndState || (t == kDealState && currentGroup() != nullptr))
        return;
    CTableQuickSceneBase::drawMixedCards(seat, cards);
}

void CTableQuickSceneRummy::finishAnimationGroup()
{
    try
    {
        CSceneItemsHolder* moving = movingItems();
        // Flights from the closed deck during the deal state mark this group as a deal; the end of
        // any other group leaves the hand alone.
        if (moving != nullptr && moving->size() > 0 && rummyTableState() == kDealState &&
            !moving->items(CStringUtf8("cardFromClosedDeck")).empty())
        {
            // Set before the call, since drawClientHand tests the flag and would hide the hand
            // during the deal without it.
            m_dealShown = true;
            drawClientHand();
        }
    }
    catch (const std::exception&)
    {
        // The base below logs and reports; the hand is drawn at the next redraw.
    }
    // Reached also when drawing the hand threw a standard exception, so the group is still ended.
    CTableQuickSceneBase::finishAnimationGroup();
}

void CTableQuickSceneRummy::drawSeatOn(int seat)
{
    CTableQuickSceneBase::drawSeatOn(seat);
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatTemplateGraphicsData* tpl = templateOf(seat);
    const CSeatGraphicsData* record = m_rummyData != nullptr ? m_rummyData->seatRecordOf(seat) : nullptr;
    if (holder == nullptr || tpl == nullptr || record == nullptr)
        return;
    // The template may have no such picture; an item left from an earlier template is then
    // removed.
    if (tpl->rummyUnitsImage.isNull())
        holder->removeItem("seatRummyUnitsBgImage");
    else
        holder->setImageItem("seatRummyUnitsBgImage", pointOf(record->places[3]), tpl->rummyUnitsImage, kSeatImageZ,
                             255);
}

void CTableQuickSceneRummy::drawSeatTexts(int seat, bool animate)
{
    CTableQuickSceneBase::drawSeatTexts(seat, animate);
    CSceneItemsHolder* holder = seatItems(seat);
    const Poker::CClientSeat* s = seatOf(seat);
    if (holder == nullptr)
        return;
    const CSeatGraphicsData* record = m_rummyData != nullptr ? m_rummyData->seatRecordOf(seat) : nullptr;
    const CSeatTemplateVariant* variant = templateVariantOf(seat);
    // An empty seat, or one without a place or text style, must not keep the points of whoever was
    // drawn there before.
    if (s == nullptr || !s->hasPlayer() || record == nullptr || variant == nullptr)
    {
        holder->removeItem("seatRummyUnitsText");
        return;
    }
    // The points use the same place, places[3], as the background set in drawSeatOn, so the two
    // move together.
    CGraphicsText points(record->places[3]);
    points.setFont(variant->rummyUnitsSeatTextFont);
    points.setText(CStringUtf8(std::to_string(s->points).c_str()));
    setSceneText(*holder, "seatRummyUnitsText", points, 7003);
}

}  // namespace Poker::gui
