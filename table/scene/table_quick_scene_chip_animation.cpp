// The scene's animations of the dealer chip, the turn mark, the chips (bets and antes to the pot,
// pots and bets to the winners) and the winner popups, added to the step's group.
#include "table/scene/table_quick_scene_base.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "config/poker_configuration.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/animation_event.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/image_with_point.h"
#include "scl/int_clamp.h"
#include "scl/position.h"
#include "scl/static.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/chip_stack.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/scene/scene_items_holder.h"

namespace Poker::gui
{

using Poker::scl::CImage;
using Poker::scl::CPoint;
using Poker::scl::clampToInt;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;

namespace
{

// Turns a step's animation events into moves of named scene items. The animate methods read the
// helper's states before and after the step or the event's own fields, work out start, target and
// amount, and pass them to the moving calls of the base class. Bets and antes on their way to a
// pot meet in animateStackToPot, while the two winner methods unpack a list of elements from one
// event. Items already in a holder are looked up by name, so the chip and the turn mark are moved
// rather than drawn twice. The winner seat and the best pot shown per seat are kept in members
// between calls.
constexpr std::int32_t kNoPlace = INT32_MIN;
constexpr std::int32_t kChipAnimationDealerChipZ = INT_MAX - 1500;
constexpr int kDealerChipMs = 600;
constexpr int kTurnMarkMs = 400;
constexpr int kChipAnimationChipsMs = 550;
// The winning cards are shown this long before the pot moves.
constexpr int kWinnerPauseMs = 550;
// Entries a server list may hold: a group per seat and pot, never more than this.
constexpr std::size_t kMaxElements = 256;

// One missing coordinate is enough to make the place unset: x = INT32_MIN with y = 40 gives false.
// Callers use this to tell a seat with an ante place of its own from one without.
bool chipAnimationIsPlaceSet(const CPosition& place)
{
    return place.x != kNoPlace && place.y != kNoPlace;
}

// A position that has no size takes the picture's.
CPosition sizedFor(CPosition place, const CImage& image)
{
    // Both dimensions have to be missing before the picture's are taken: a 0x0 place with a 40x30
    // picture becomes 40x30, but a 50x0 place stays 50x0. The place is a copy, so the skin's data
    // is not changed.
    if (place.width <= 0 && place.height <= 0)
    {
        place.width = image.width();
        place.height = image.height();
    }
    return place;
}

// Where a moving copy starts: the top-left corner of the drawn element.
CPosition startOf(const CPosition& place, const CImage& image)
{
    // The corner is read after the size is settled, so a place without a size is resolved with the
    // picture's dimensions. The result carries the picture's size even where the place has another
    // one: a 60x60 place and a 40x30 picture give 40x30 at the corner of the place.
    const CPosition sized = sizedFor(place, image);
    return CPosition(sized.left(), sized.top(), image.width(), image.height());
}

// The place moved inside a scene of that size where it fits: a popup at the bet place of a seat
// by the table's edge would reach past the window.
CPosition keptInside(const CPosition& place, std::int32_t width, std::int32_t height)
{
    // With room 800 and size 120, a start of 750 becomes 680 and a start of -15 becomes 0. Where
    // the element is larger than the room the start stays as it is, because std::clamp must not be
    // given an upper bound below its lower one.
    const auto within = [](std::int64_t at, std::int64_t size, std::int64_t room)
    { return room <= 0 || size > room ? at : std::clamp<std::int64_t>(at, 0, room - size); };
    return CPosition(clampToInt(within(place.left(), place.width, width)),
                     clampToInt(within(place.top(), place.height, height)), place.width, place.height);
}

// Game types whose cash tables put the ante into the bet where the seat has no ante place.
bool joinsAnteToBet(std::int32_t gameType)
{
    // The range test comes before the narrowing to char, which would otherwise let foreign numbers
    // match: 66 is 'B' and is found, while 322 would also narrow to 'B' but is refused because it
    // is not below 128.
    static const char kTypes[] = "6BCDEGHJKOPQXYZ[]^";
    return gameType > 0 && gameType < 128 && std::string(kTypes).find(static_cast<char>(gameType)) != std::string::npos;
}

}  // namespace

// ---- Dealer chip and turn mark ----

void CTableQuickSceneBase::animateDealerChip(const Poker::CAnimationEvent& event)
{
    const CGameDataHelperBase* helper = m_graphicsData != nullptr ? m_graphicsData->helper() : nullptr;
    if (helper == nullptr || helper->stepStateAfter() == nullptr || !m_tableItems)
        return;
    const CClientGameStateBase& after = *helper->stepStateAfter();
    // Without a state before the step, the state after it stands in, so a newly created chip gets
    // its fallback seat from the same state as its target.
    const CClientGameStateBase& before = helper->stepStateBefore() != nullptr ? *helper->stepStateBefore() : after;
    const CPosition target = dealerChipPlace(after, static_cast<int>(after.dealerIdx));
    Poker::scl::IStatic* chip = m_tableItems->item("dealerChipImage");
    // A chip already on the table moves from where it is. Only a missing one is first put at the
    // old dealer's place, and the seat named by the event takes precedence over the dealer of the
    // earlier state.
    if (chip == nullptr)
    {
        const std::uint32_t seat =
            event.m_seatIdx != Poker::CAnimationEvent::kNoSeat ? event.m_seatIdx : before.dealerIdx;
        // The unsigned index is capped at INT_MAX so that the cast cannot turn a large value into
        // a negative seat number.
        const CPosition start = dealerChipPlace(before, static_cast<int>(std::min<std::uint32_t>(seat, INT_MAX)));
        chip = m_tableItems->setImageItem("dealerChipImage", CPoint(start.left(), start.top()),
                                          m_graphicsData->dealerButton, kChipAnimationDealerChipZ, 255);
    }
    moveItem(chip, target, kDealerChipMs, kEasingOutSine);
}

// Moves the mark of the seat that was to act to the place of the seat that is to act now. The item
// stays in the holder of the old seat while it travels; just its geometry heads for the new seat.
void CTableQuickSceneBase::animateTurnMark(const Poker::CAnimationEvent& event)
{
    const CGameDataHelperBase* helper = m_graphicsData != nullptr ? m_graphicsData->helper() : nullptr;
    if (helper == nullptr || helper->stepStateAfter() == nullptr)
        return;
    const CClientGameStateBase& after = *helper->stepStateAfter();
    const CClientGameStateBase* before = helper->stepStateBefore();
    const std::uint32_t previous = event.m_seatIdx != Poker::CAnimationEvent::kNoSeat
                                       ? event.m_seatIdx
                                       : (before != nullptr ? before->activeIdx : CClientGameStateBase::kNoSeat);
    const std::uint32_t next = after.activeIdx;
    // A move needs both ends. When nobody was to act before the step, or nobody is after it, there
    // is nothing to travel from or to and no animation is added.
    if (previous == CClientGameStateBase::kNoSeat || next == CClientGameStateBase::kNoSeat)
        return;
    const int from = static_cast<int>(std::min<std::uint32_t>(previous, INT_MAX));
    const int to = static_cast<int>(std::min<std::uint32_t>(next, INT_MAX));
    CSceneItemsHolder* holder = seatItems(from);
    const CSeatPlaceVariant* fromPlaces = placesOf(from);
    const CSeatPlaceVariant* toPlaces = placesOf(to);
    if (holder == nullptr || fromPlaces == nullptr || toPlaces == nullptr)
        return;
    Poker::scl::IStatic* mark = holder->item("seatTurnMarkImage");
    // If the old seat has no mark drawn, one is created at its turn mark place with the look of
    // that seat's template. A template without a mark picture ends the method here.
    if (mark == nullptr)
    {
        const CSeatTemplateVariant* look = templateVariantOf(from);
        const CSeatTemplateGraphicsData* seatTemplate = templateOf(from);
        if (look == nullptr || seatTemplate == nullptr || look->turnMarkImage.isNull())
            return;
        const CPosition start = sizedFor(fromPlaces->turnMark, look->turnMarkImage);
        mark = holder->setImageItem("seatTurnMarkImage", CPoint(start.left(), start.top()), look->turnMarkImage,
                                    turnMarkZ(look->avatarTopOnSeat), 255);
    }
    // The geometry comes from the item itself and not from the seat's place, so the move starts
    // where the mark stands and with the size it really has.
    const CPosition at = itemGeometry(mark);
    CPosition target = toPlaces->turnMark;
    // A target without a size takes the mark's own, which makes the centring shifts below zero.
    if (target.width <= 0 && target.height <= 0)
    {
        target.width = at.width;
        target.height = at.height;
    }
    // A mark of another size than the place stays centred on it.
    target.x += static_cast<std::int32_t>(std::lround((target.width - at.width) / 2.0));
    // Dividing by 2.0 keeps the half for lround, which rounds it away from zero: a place 30 high
    // and a mark 21 high give 4.5 and a shift of 5. A mark larger than the place gives a negative
    // shift, for example -20 for 100 against 140.
    target.y += static_cast<std::int32_t>(std::lround((target.height - at.height) / 2.0));
    // The mark's size replaces the place's only now, since both shifts above need the place's own
    // width and height.
    target.width = at.width;
    target.height = at.height;
    createMoveAnimation(mark, at, target, kTurnMarkMs, kEasingOutSine, false);
}

// ---- Chips to the pot ----

void CTableQuickSceneBase::animateSingleBetToPot(int seat, std::int64_t amount, int potIndex, int durationMs,
                                                 int easing)
{
    animateStackToPot(seat, amount, potIndex, durationMs, easing, false);
}

// Differs from the bet variant in the last argument alone, which selects the ante's item, chip
// style, text placement and starting place.
void CTableQuickSceneBase::animateSingleAnteToPot(int seat, std::int64_t amount, int potIndex, int durationMs,
                                                  int easing)
{
    animateStackToPot(seat, amount, potIndex, durationMs, easing, true);
}

// Has two ways to show the move. It either sends the seat's drawn chip item itself to the pot or
// composes a picture of the amount and moves that as a separate image. An amount of zero or less,
// a seat without places and a pot index outside the skin's pot places add nothing.
void CTableQuickSceneBase::animateStackToPot(int seat, std::int64_t amount, int potIndex, int durationMs, int easing,
                                             bool ante)
{
    if (amount <= 0 || m_graphicsData == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CSeatPlaceVariant* places = placesOf(seat);
    // The server's pot index names a pot place of the skin or nothing.
    if (places == nullptr || potIndex < 0 || static_cast<std::size_t>(potIndex) >= d.potPositions.size())
        return;
    const CPosition target = d.potPositions[static_cast<std::size_t>(potIndex)];
    // When amounts are off, for animations or altogether, the chips already drawn at the seat can
    // travel as they are. If the seat has no such item, control falls through and a stack is
    // composed after all.
    if (!d.animateWithAmounts || !d.showChipAmounts)
    {
        CSceneItemsHolder* holder = seatItems(seat);
        if (Poker::scl::IStatic* chips =
                holder != nullptr ? holder->item(ante ? "playersAnteChipImage" : "playersChipImage") : nullptr)
        {
            moveItem(chips, target, durationMs, easing);
            return;
        }
    }
    const std::unique_ptr<chips::CChipStack> stack =
        ante ? d.composeStack(amount, d.anteChipsStyle, places->anteTextPlacement)
             : d.composeStack(amount, d.betChipsStyle, places->betTextPlacement);
    if (!stack || stack->isEmpty())
        return;
    // The reference points into the stack, so the stack has to live until the call below has
    // returned.
    const CImage& image = *stack->image;
    // The z value grows with the seat, so overlapping stacks have a fixed order: seat 3 gets
    // kTopAnimationZ + 3. The sum is made in 64 bits and capped at INT_MAX before it is narrowed.
    addMovingImage(ante ? "singleAnteToPotAni" : "singleBetToPot", seat, image,
                   startOf(ante ? places->anteChips : places->chips, image), sizedFor(target, image), durationMs,
                   easing, static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{kTopAnimationZ} + seat, INT_MAX)),
                   false);
}

// Sends the bets of the state before the step to the pot named by the event's m_action, one stack
// a seat. The pot index is passed on unchecked because animateStackToPot tests it.
void CTableQuickSceneBase::animateBetsToPot(const Poker::CAnimationEvent& event)
{
    const CGameDataHelperBase* helper = m_graphicsData != nullptr ? m_graphicsData->helper() : nullptr;
    if (helper == nullptr || helper->stepStateBefore() == nullptr)
        return;
    const CClientGameStateBase& before = *helper->stepStateBefore();
    const bool cash = helper->tableInfo().m_tour == 0;
    const bool joinAnte = cash && joinsAnteToBet(helper->tableInfo().m_gameType);
    // The smaller count wins, so neither the state's seat list nor the table's layout is exceeded:
    // 10 seats in the state and 9 at the table give 9 rounds.
    const int seats = static_cast<int>(std::min<std::size_t>(before.seats.size(), m_graphicsData->seatCount()));
    for (int seat = 0; seat < seats; ++seat)
    {
        const CClientSeat& s = before.seats[static_cast<std::size_t>(seat)];
        // The bet decides whether a seat takes part; a seat with an ante but no bet is passed over
        // here.
        if (!s.hasPlayer() || s.bet <= 0)
            continue;
        std::int64_t amount = s.bet;
        const CSeatPlaceVariant* places = placesOf(seat);
        // The ante joins the bet on cash tables of the listed types, and only where the seat has
        // no ante place: a bet of 50 and an ante of 5 travel as one stack of 55. Comparing with
        // INT64_MAX - amount finds an overflow before the addition, and the sum is then capped.
        if (joinAnte && s.ante > 0 && places != nullptr && !chipAnimationIsPlaceSet(places->anteChips))
            amount = s.ante > INT64_MAX - amount ? INT64_MAX : amount + s.ante;
        animateSingleBetToPot(seat, amount, event.m_action, kChipAnimationChipsMs, kEasingOutSine);
    }
}

void CTableQuickSceneBase::animateAntesToPot(const Poker::CAnimationEvent& event)
{
    const CGameDataHelperBase* helper = m_graphicsData != nullptr ? m_graphicsData->helper() : nullptr;
    if (helper == nullptr || helper->stepStateBefore() == nullptr)
        return;
    const CClientGameStateBase& before = *helper->stepStateBefore();
    const int seats = static_cast<int>(std::min<std::size_t>(before.seats.size(), m_graphicsData->seatCount()));
    for (int seat = 0; seat < seats; ++seat)
    {
        const CClientSeat& s = before.seats[static_cast<std::size_t>(seat)];
        if (!s.hasPlayer() || s.ante <= 0)
            continue;
        const CSeatPlaceVariant* places = placesOf(seat);
        // A seat with an ante place sends its ante from there. Otherwise the ante starts from the
        // bet place in the style of a bet. Missing places also take the second branch, where
        // animateStackToPot returns without a move.
        if (places != nullptr && chipAnimationIsPlaceSet(places->anteChips))
            animateSingleAnteToPot(seat, s.ante, event.m_action, kChipAnimationChipsMs, kEasingOutSine);
        else
            animateSingleBetToPot(seat, s.ante, event.m_action, kChipAnimationChipsMs, kEasingOutSine);
    }
}

// ---- Chips to the winners ----

void CTableQuickSceneBase::animateBetsToWinners(const Poker::CAnimationEvent& event)
{
    if (m_graphicsData == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    // The fields stay 64 bits wide so that the values from the event can be checked before they
    // are narrowed to seat numbers.
    struct Element
    {
        std::int64_t from;
        std::int64_t amount;
        std::int64_t to;
    };
    // Three entries an element: from seat, amount, to seat; an incomplete last one is dropped.
    std::vector<Element> elements{{event.m_seatIdx, event.m_funds, event.m_action}};
    const std::vector<std::int64_t>& p = event.m_params;
    // Seven parameters give two elements, from indexes 0 and 3, and the seventh value is dropped.
    // The event's own fields already fill the first entry, so the list adds at most 255.
    for (std::size_t i = 0; i + 3 <= p.size() && elements.size() < kMaxElements; i += 3)
        elements.push_back({p[i], p[i + 1], p[i + 2]});
    for (const Element& e : elements)
    {
        // Clamping comes before the narrowing: 4294967298 would otherwise shrink to seat 2 and
        // pass as a real seat. Clamped, it reaches the check as INT_MAX, and a negative value as
        // -1.
        if (e.amount <= 0 || !d.isValidSeat(static_cast<std::int32_t>(std::clamp<std::int64_t>(e.from, -1, INT_MAX))) ||
            !d.isValidSeat(static_cast<std::int32_t>(std::clamp<std::int64_t>(e.to, -1, INT_MAX))))
            continue;
        const int from = static_cast<int>(e.from);
        const int to = static_cast<int>(e.to);
        const CSeatPlaceVariant* fromPlaces = placesOf(from);
        const CSeatPlaceVariant* toPlaces = placesOf(to);
        if (fromPlaces == nullptr || toPlaces == nullptr)
            continue;
        const std::unique_ptr<chips::CChipStack> stack =
            d.composeStack(e.amount, d.betChipsStyle, fromPlaces->betTextPlacement);
        if (!stack || stack->isEmpty())
            continue;
        const CImage& image = *stack->image;
        // The winner's seat is part of the name, so a seat paying two winners gets two names: seat
        // 2 paying seats 4 and 5 uses betToWinner_4 and betToWinner_5.
        addMovingImage(CStringUtf8(("betToWinner_" + std::to_string(to)).c_str()), from, image,
                       startOf(fromPlaces->chips, image), sizedFor(toPlaces->chips, image), kChipAnimationChipsMs, kEasingOutSine,
                       kTopAnimationZ, false);
    }
}

// Writes the caption on a copy of the skin's popup picture. It returns a null image when there is
// no picture or the copy fails, so callers have to test the result.
CImage CTableQuickSceneBase::winnerPopupPicture(int potIndex) const
{
    if (m_graphicsData == nullptr || m_graphicsData->winnerPopupImage.isNull())
        return CImage();
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const char* key = potIndex == 0 ? "dlg.table.tablegraphics.main-pot-winner" : "dlg.table.tablegraphics.side-pot-winner";
    // The text bundle takes precedence, and the built-in words serve when it has no entry for the
    // key. Pot 0 is the main pot; other indexes get the side pot caption.
    const CStringUtf8 caption = hasText(key) ? text(key) : CStringUtf8(potIndex == 0 ? "Winner" : "Side Pot");
    const CImage& popup = d.winnerPopupImage;
    // The copy keeps the caption out of the skin's picture; painted on the original, captions of
    // later calls would pile up.
    QPixmap pixmap = popup.pixmap().copy();
    if (pixmap.isNull())
        return CImage();
    {
        // The inner block ends the painter before the pixmap is handed to the result, as a pixmap
        // should not be shared while it is being painted.
        QPainter painter(&pixmap);
        painter.setFont(d.winnerPopupFont.font());
        painter.setPen(d.winnerPopupFont.color());
        // The picture may be drawn at another pixel ratio than its logical size.
        const qreal ratio = pixmap.devicePixelRatio();
        // A picture of 240x60 pixels at ratio 2 gives a rectangle of 120x30. With the pixel sizes
        // the caption would be centred at (120, 30), the bottom right corner of the visible area.
        painter.drawText(QRectF(0, 0, pixmap.width() / ratio, pixmap.height() / ratio), Qt::AlignCenter,
                         QString::fromUtf8(caption.c_str(), static_cast<int>(caption.size())));
    }
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

// Pays each element of the event from its pot to its seat, and lets a winner popup travel to the
// same bet place unless the element is an uncalled bet. Elements are handled in list order, which
// matters for the pauses and for the best pot kept per seat.
void CTableQuickSceneBase::animatePotsToPlayers(const Poker::CAnimationEvent& event)
{
    if (m_graphicsData == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    struct Element
    {
        std::int64_t seat;
        std::int64_t amount;
        std::int64_t pot;
        bool uncalled;
    };
    // Four entries an element: seat, amount, pot, uncalled bet; an incomplete last one is dropped.
    std::vector<Element> elements{{event.m_seatIdx, event.m_funds, event.m_action, event.isUncalledBet()}};
    const std::vector<std::int64_t>& p = event.m_params;
    // Nine parameters give two elements and the ninth value is dropped. As the first entry comes
    // from the event itself, the list adds at most 255.
    for (std::size_t i = 0; i + 4 <= p.size() && elements.size() < kMaxElements; i += 4)
        elements.push_back({p[i], p[i + 1], p[i + 2], p[i + 3] != 0});
    const Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
    const bool sequential = configuration != nullptr && configuration->useSequentialAnimationsPotToPlayer();
    for (const Element& e : elements)
    {
        // Seat and pot are compared at full width, so the casts that follow cannot lose bits.
        if (e.amount <= 0 || e.seat < 0 || e.seat >= d.seatCount() || e.pot < 0 ||
            static_cast<std::size_t>(e.pot) >= d.potPositions.size())
            continue;
        const int seat = static_cast<int>(e.seat);
        const int pot = static_cast<int>(e.pot);
        const CSeatPlaceVariant* places = placesOf(seat);
        CSceneItemsHolder* holder = seatItems(seat);
        if (places == nullptr || holder == nullptr)
            continue;
        // An uncalled bet merely returns to its owner, so it gets its chips moved but no popup and
        // no marking of cards.
        const bool showWinner = !e.uncalled && !d.winnerPopupImage.isNull();
        if (sequential && showWinner)
        {
            // The winning cards are marked and shown before the pot moves.
            m_winnerSeat = static_cast<std::uint8_t>(seat);
            // The winner seat has to be set before these two calls, because the cards are marked
            // for that seat. The pause is requested before this element's chips and popup, and two
            // such elements ask for two pauses.
            drawTableCards();
            drawAllSeatCards(true);
            animatePause(kWinnerPauseMs);
        }
        // A pot place without a text placement uses 1: with five places and three placements, pots
        // 3 and 4 fall back to it.
        const std::int32_t placement = static_cast<std::size_t>(pot) < d.potTextPlacements.size()
                                           ? d.potTextPlacements[static_cast<std::size_t>(pot)]
                                           : 1;
        const std::unique_ptr<chips::CChipStack> stack = d.composeStack(e.amount, d.betChipsStyle, placement);
        // An empty stack leaves out the chips alone; the popup below is still handled.
        if (stack && !stack->isEmpty())
        {
            const CImage& image = *stack->image;
            addMovingImage(CStringUtf8(("potToPlayer_" + std::to_string(pot)).c_str()), seat, image,
                           startOf(d.potPositions[static_cast<std::size_t>(pot)], image),
                           sizedFor(places->chips, image), kChipAnimationChipsMs, kEasingOutSine, kTopAnimationZ, false);
        }
        if (showWinner)
        {
            // One popup a seat: its caption names the best pot the seat won in this hand. A popup
            // gone since (a new hand's first state removed it) starts the seat afresh.
            if (m_popupPots.size() <= static_cast<std::size_t>(seat))
                m_popupPots.resize(static_cast<std::size_t>(seat) + 1, INT_MAX);
            // INT_MAX stands for a seat that shows no pot yet. A seat that wins pots 2, 0 and 1 in
            // this order keeps 2, 0 and 0, so its caption changes from side pot to main pot and
            // stays there. The vector is resized before the reference is taken, since resizing
            // could invalidate it.
            int& shownPot = m_popupPots[static_cast<std::size_t>(seat)];
            if (holder->item(CStringUtf8("winnerPopupImage")) == nullptr)
                shownPot = INT_MAX;
            shownPot = std::min(shownPot, pot);
            const CImage popup = winnerPopupPicture(shownPot);
            if (popup.isNull())
                continue;
            Poker::scl::IStatic* item =
                holder->setImageItem("winnerPopupImage", d.winnerPopupImage.point(), popup, kWinnerPopupZ, 255);
            // The popup heads for the seat's bet place, moved inside the table's width and height
            // where it would stick out.
            moveItem(item, keptInside(sizedFor(places->chips, popup), d.width(), d.height()), kChipAnimationChipsMs,
                     kEasingOutSine);
        }
    }
}

}  // namespace Poker::gui
