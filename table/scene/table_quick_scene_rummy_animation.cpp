// The rummy scene's animations: the deal, draws from either deck, discards to the opened deck,
// finishing, and the wild joker's quarter turn, each inside the step's group.
#include "table/scene/table_quick_scene_rummy.h"

#include <QEasingCurve>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <vector>

#include "config/core/game_parameters.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/animation_event.h"
#include "scl/image.h"
#include "scl/position.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/scene/scene_items_holder.h"

namespace Poker::gui
{

using Poker::CAnimationEvent;
using Poker::scl::CImage;
using Poker::scl::CPoint;
using Poker::scl::CPosition;
using Poker::scl::IStatic;
using zad::base::CStringUtf8;

namespace
{

// Turns one step's animation event into pictures that fly across the table or, for the wild joker,
// into a rotation. playAnimationEvent filters the event and hands it to one flight method, which
// takes start, end and picture from the drawn state and the drawing data and passes them to
// addMovingImage. handTarget, dealTiming and flightZ give the flights their landing place, time
// and stacking. handTarget and flightZ read the drawing data without testing it, so a caller tests
// m_rummyData first.
constexpr int kFlightMs = 300;
constexpr int kDealMs = 1000;
// A deal lists at most a card per seat and card of a hand; server lists longer than that are cut.
constexpr std::size_t kMaxCardsPerSeat = 64;
// Spaces the item indices of a deal by seat: card 5 of seat 2 gets 2 * 100 + 5 = 205. The step
// must stay above kMaxCardsPerSeat, or two seats would share an index under the same item name.
constexpr int kSeatIndexStep = 100;

QQuickItem* rummyAnimationQuickOf(IStatic* item)
{
    // A cast of a null pointer gives null, so a null item and an item that is no window both end
    // as a null result here.
    auto* window = dynamic_cast<Poker::scl::IWindow*>(item);
    return window != nullptr ? qobject_cast<QQuickItem*>(window->object()) : nullptr;
}

// Used right after addMovingImage by the two flights that leave the closed deck, where one event
// can put many cards on the same spot. It only switches visibility off; a null item is passed
// over.
void hideUntilStart(IStatic* item)
{
    if (QQuickItem* quick = rummyAnimationQuickOf(item))
        quick->setVisible(false);
}

CPosition sized(QPoint point, const CImage& image)
{
    return CPosition(point.x(), point.y(), image.width(), image.height());
}

}  // namespace

void CTableQuickSceneRummy::playAnimationEvent(const CAnimationEvent& event)
{
    // This first switch is a filter. An event type that is not listed returns before
    // showWinnerPopups, so it leaves the winner popups alone. A new type has to be added both here
    // and in the second switch.
    switch (event.m_type)
    {
    case CAnimationEvent::kCardToPlayer:
    case CAnimationEvent::kChangeDealer:
    case CAnimationEvent::kChangeActive:
    case CAnimationEvent::kPlayerWin:
    case CAnimationEvent::kBetToWinner:
    case CAnimationEvent::kCardToWildJoker:
    case CAnimationEvent::kCardToOpenDeck:
    case CAnimationEvent::kCardFromOpenDeck:
    case CAnimationEvent::kCardToFinishSlot:
        break;
    default:
        return;
    }
    const CGameDataHelperBase* helper = m_rummyData != nullptr ? m_rummyData->helper() : nullptr;
    showWinnerPopups(helper != nullptr && helper->isReplay());
    switch (event.m_type)
    {
    case CAnimationEvent::kCardToPlayer:
        // In the deal state one event stands for the whole deal: animateDeal reads the hands from
        // the state and ignores the event's seat and parameters. In other states the event itself
        // names the seats that draw.
        if (rummyTableState() == kDealState)
            animateDeal();
        else
            animateCardsFromClosedDeck(event);
        break;
    case CAnimationEvent::kPlayerWin:
        onPlayerWin(event);
        break;
    case CAnimationEvent::kCardToWildJoker:
        animateWildJoker(event);
        break;
    case CAnimationEvent::kCardToOpenDeck:
        animateCardToOpenDeck(event);
        break;
    case CAnimationEvent::kCardFromOpenDeck:
        animateCardFromOpenDeck(event);
        break;
    case CAnimationEvent::kCardToFinishSlot:
        animateCardToFinishSlot(event);
        break;
    case CAnimationEvent::kChangeDealer:
        animateDealerChip(event);
        break;
    case CAnimationEvent::kChangeActive:
        animateTurnMark(event);
        break;
    case CAnimationEvent::kBetToWinner:
        animateBetsToWinners(event);
        break;
    default:
        break;
    }
}

// ---- Targets and timing ----

CPosition CTableQuickSceneRummy::handTarget(int seat) const
{
    // The client's target is half a card to the right of his last card: a last card at x 400 and
    // 80 wide gives 440. The rectangle is a copy, so the laid-out hand does not move. With no
    // cards laid out, the whole hand area is the target. Another seat's target is its first hidden
    // card.
    const CTableGraphicsDataRummy& d = *m_rummyData;
    if (seat == clientSeatIndex())
    {
        if (d.clientCards.empty())
            return d.handArea;
        CPosition last = d.clientCards.back().rect;
        last.x += last.width / 2;
        return last;
    }
    return sized(d.hiddenCardPoint(seat, 0), d.hiddenCardImage());
}

void CTableQuickSceneRummy::dealTiming(int baseMs, int& durationMs, int& easing) const
{
    // In the deal state the base time is split by the deal divisor: 1000 ms with a divisor of 13
    // gives 76 ms a card, at even speed. The loop lowers the divisor until the quotient is at
    // least 1 ms, so 300 ms split by 400 ends as 300 / 300 = 1. Otherwise the full base time is
    // used.
    durationMs = baseMs;
    easing = kEasingOutSine;
    int n = cardDealDivisor();
    if (rummyTableState() == kDealState && n > 1)
    {
        while (n > 1 && baseMs / n == 0)
            --n;
        durationMs = baseMs / n;
        easing = kEasingLinear;
    }
}

std::int32_t CTableQuickSceneRummy::flightZ() const
{
    // Flights are lifted by the number of hole cards, so a game of 13 gives kTopAnimationZ + 13.
    // The clamp keeps an odd parameter from moving them more than 1000 up, or down at all.
    const CGameDataHelperBase* helper = m_rummyData->helper();
    const int perPlayer = helper != nullptr ? std::clamp(helper->gameParameters().holeCards(), 0, 1000) : 0;
    return kTopAnimationZ + perPlayer;
}

// ---- Flights ----

void CTableQuickSceneRummy::animateCardsFromClosedDeck(const CAnimationEvent& event)
{
    if (m_rummyData == nullptr)
        return;
    const CTableGraphicsDataRummy& d = *m_rummyData;
    int duration = 0;
    int easing = 0;
    dealTiming(kFlightMs, duration, easing);
    // The event's own seat comes first and the parameters add further seats, one card for each
    // entry. The values stay 64 bits wide until the range test below, so a large one cannot shrink
    // into a valid seat number.
    std::vector<std::int64_t> seats{static_cast<std::int64_t>(event.m_seatIdx)};
    const std::size_t limit = static_cast<std::size_t>(std::max(0, d.seatCount())) * kMaxCardsPerSeat;
    for (std::size_t i = 0; i < event.m_params.size() && seats.size() < limit; ++i)
        seats.push_back(event.m_params[i]);
    const CImage& back = d.cardBackImage();
    const CPosition from = sized(QPoint(d.closedDeckPosition.left(), d.closedDeckPosition.top()), back);
    for (std::size_t k = 0; k < seats.size(); ++k)
    {
        // A seat out of range is passed over but its place in the list still counts: the item
        // index is k, not the seat. A seat listed twice therefore gets two cards of its own.
        if (seats[k] < 0 || seats[k] >= d.seatCount())
            continue;
        IStatic* item = addMovingImage("cardFromClosedDeck", static_cast<int>(k), back, from,
                                       handTarget(static_cast<int>(seats[k])), duration, easing, flightZ(), false);
        hideUntilStart(item);
    }
}

void CTableQuickSceneRummy::animateDeal()
{
    const Poker::CRummyClientGameState* state = rummyState();
    if (m_rummyData == nullptr || state == nullptr)
        return;
    CTableGraphicsDataRummy& d = *m_rummyData;
    int duration = 0;
    int easing = 0;
    dealTiming(kDealMs, duration, easing);
    // The layout has to run before the loop, which takes the landing places of the client's cards
    // from d.clientCards.
    d.layoutClientCards();
    const QPoint deck(d.closedDeckPosition.left(), d.closedDeckPosition.top());
    const int client = clientSeatIndex();
    const int seats = std::min<int>(static_cast<int>(state->seats.size()), d.seatCount());
    for (int s = 0; s < seats; ++s)
    {
        const std::vector<std::int32_t>& cards = state->seats[static_cast<std::size_t>(s)].cards.cards();
        const std::size_t count = std::min(cards.size(), kMaxCardsPerSeat);
        for (std::size_t j = 0; j < count; ++j)
        {
            const int index = static_cast<int>(j) + kSeatIndexStep * s;
            CImage image;
            CPosition to;
            if (s == client)
            {
                image = rummyCardImage(cards[j]);
                // A card of the client that has no laid-out rectangle flies to the hand area as a
                // whole.
                to = j < d.clientCards.size() ? d.clientCards[j].rect : d.handArea;
            }
            else
            {
                image = d.hiddenCardImage();
                const QPoint p = d.hiddenCardPoint(s, static_cast<std::int32_t>(j));
                // The point is first read with a centre anchor and then rewritten as a plain left
                // and top corner, the form in which the start of the flight is given.
                to = CPosition(p.x(), p.y(), image.width(), image.height(), 0, CPosition::kAnchorCentre);
                to = CPosition(to.left(), to.top(), to.width, to.height);
            }
            if (image.isNull())
                continue;
            IStatic* item = addMovingImage("cardFromClosedDeck", index, image, sized(deck, image), to, duration,
                                           easing, flightZ(), false);
            hideUntilStart(item);
        }
    }
}

void CTableQuickSceneRummy::animateCardFromOpenDeck(const CAnimationEvent& event)
{
    if (m_rummyData == nullptr || event.m_seatIdx == CAnimationEvent::kNoSeat ||
        event.m_seatIdx >= static_cast<std::uint32_t>(m_rummyData->seatCount()))
        return;
    const CTableGraphicsDataRummy& d = *m_rummyData;
    // The card code travels in m_extraFunds. It is clamped before it is narrowed to 32 bits:
    // 4294967300 would otherwise wrap to 4 and show a real card, while the clamp makes it 56.
    const CImage image = rummyCardImage(static_cast<std::int32_t>(std::clamp<std::int64_t>(event.m_extraFunds, -1, 56)));
    if (image.isNull())
        return;
    const int seat = static_cast<int>(event.m_seatIdx);
    addMovingImage("cardFromOpenDeck", seat, image, sized(QPoint(d.openedDeck.x, d.openedDeck.y), image),
                   handTarget(seat), kFlightMs, kEasingOutSine, flightZ(), false);
}

void CTableQuickSceneRummy::animateCardToPlace(const CAnimationEvent& event, const char* name, const CImage& place,
                                               bool fromClosedDeck)
{
    if (m_rummyData == nullptr)
        return;
    // Shared by the opened deck and the finish slot. An event without a seat is accepted only with
    // fromClosedDeck set, and its card then starts at the closed deck. The client's own card
    // starts where it lay in his hand, another player's at that seat's first hidden card.
    const CTableGraphicsDataRummy& d = *m_rummyData;
    const bool noSeat = event.m_seatIdx == CAnimationEvent::kNoSeat;
    if (noSeat && !fromClosedDeck)
        return;
    if (!noSeat && event.m_seatIdx >= static_cast<std::uint32_t>(d.seatCount()))
        return;
    const int seat = noSeat ? static_cast<int>(CAnimationEvent::kNoSeat) : static_cast<int>(event.m_seatIdx);
    CImage image;
    CPosition from;
    if (!noSeat && seat == clientSeatIndex())
    {
        // The player dropped the card there himself: it is already in place.
        if (d.removedWhileDragging)
            return;
        image = rummyCardImage(d.removedCard.code);
        from = CPosition(d.removedCard.rect.left(), d.removedCard.rect.top(), image.width(), image.height());
    }
    else
    {
        image = rummyCardImage(static_cast<std::int32_t>(std::clamp<std::int64_t>(event.m_extraFunds, -1, 56)));
        const QPoint start = noSeat ? QPoint(d.closedDeckPosition.left(), d.closedDeckPosition.top())
                                    : d.hiddenCardPoint(seat, 0);
        from = sized(start, image);
    }
    if (image.isNull())
        return;
    // The landing point comes from the place picture when it carries one; a plain picture would
    // send the card to 0, 0. The flight ends at the size of the place picture, so the card is
    // resized on its way if the two differ.
    const auto* placed = dynamic_cast<const Poker::scl::CImageWithPoint*>(&place);
    const QPoint end = placed != nullptr ? QPoint(placed->x, placed->y) : QPoint();
    addMovingImage(name, seat, image, from, CPosition(end.x(), end.y(), place.width(), place.height()), kFlightMs,
                   kEasingOutSine, flightZ(), false);
}

void CTableQuickSceneRummy::animateCardToFinishSlot(const CAnimationEvent& event)
{
    if (m_rummyData != nullptr)
        animateCardToPlace(event, "cardToFinishSlot", m_rummyData->finishSlot, false);
}

void CTableQuickSceneRummy::animateCardToOpenDeck(const CAnimationEvent& event)
{
    // The flag lets an event without a seat turn a card from the closed deck onto the opened one.
    // The finish slot passes false and ignores such an event.
    if (m_rummyData != nullptr)
        animateCardToPlace(event, "cardToOpenDeck", m_rummyData->openedDeck, true);
}

void CTableQuickSceneRummy::animateWildJoker(const CAnimationEvent&)
{
    const Poker::CRummyClientGameState* state = rummyState();
    // The group is tested before anything is placed, because the turn is added to it at the end:
    // without a group the joker's item is not touched.
    CSceneItemsHolder* items = tableItems();
    if (m_rummyData == nullptr || state == nullptr || items == nullptr || currentGroup() == nullptr)
        return;
    const CTableGraphicsDataRummy& d = *m_rummyData;
    const CImage* card = d.cardImage(state->wildJoker);
    if (card == nullptr || card->isNull())
        return;
    IStatic* item = items->setImageItem("wildJokerCardImage", CPoint(d.wildJokerPosition.left(), d.wildJokerPosition.top()),
                                        *card, kWildJokerZ, 255);
    QQuickItem* quick = rummyAnimationQuickOf(item);
    if (quick == nullptr)
        return;
    // The turn has to go round the middle of the card, or the joker would swing away from its
    // place.
    quick->setTransformOrigin(QQuickItem::Center);
    QObject* animator = registerAnimation(invokeFactory("createRotationAnimator"));
    if (animator == nullptr)
        return;
    // The QML engine may collect an object it owns once no script refers to it. C++ ownership
    // keeps the animator alive while it is set up and played.
    QQmlEngine::setObjectOwnership(animator, QQmlEngine::CppOwnership);
    animator->setProperty("target", QVariant::fromValue(static_cast<QObject*>(quick)));
    animator->setProperty("duration", kWildJokerTurnMs);
    animator->setProperty("from", 0.0);
    animator->setProperty("to", -90.0);
    animator->setProperty("easing", QVariant::fromValue(QEasingCurve(QEasingCurve::Linear)));
    // The turn plays with the step: the group starts it.
    addAnimation(animator, currentGroup());
}

}  // namespace Poker::gui
