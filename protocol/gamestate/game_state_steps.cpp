/*
 * Moves a client game state towards a target state, one animation event at a time and in two
 * halves. In general beginEvent removes what leaves its place (cash, a bet, pot money) and
 * finishEvent adds what arrives, so in between the amount is in flight; gathered bets wait in
 * collectedBets. Both halves therefore need the same event, target and parallel flag, in that
 * order. The poker and rummy versions run the shared base handling first and then add their own,
 * apart from a rummy deal that is done entirely at the beginning. Entries of merged events are
 * read in groups whose length depends on the event type.
 */
#include "protocol/gamestate/game_state_steps.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/amount_math.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/cards_set.h"

namespace Poker
{

namespace
{

using Event = CAnimationEvent;

// Player actions the steps look at.
constexpr std::int32_t kActionShowCards = 10;
constexpr std::int32_t kActionChineseRows = 21;

// A pot index names one of the pots that a state can carry (a count byte on the wire).
constexpr std::int64_t kMaxPots = 255;

constexpr std::uint32_t kNoSeat = CClientGameStateBase::kNoSeat;

[[noreturn]] void throwStepOutOfRange()
{
    throw std::out_of_range("invalid vector<T> subscript");
}

// The members of a group as the steps use them.
std::size_t seatOf(std::int64_t entry)
{
    return static_cast<std::uint32_t>(entry);
}

// Group entries are 64-bit but only the low 32 bits count, so -1 becomes 4294967295 rather than a
// small position.
std::size_t positionOf(std::int64_t entry)
{
    return static_cast<std::uint32_t>(entry);
}

// Goes through the unsigned type and back to signed, so an entry of 4294967295 becomes -1, which
// payFromPot rejects.
std::int32_t potIndexOf(std::int64_t entry)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(entry));
}

// What a step reads of an event.
struct CStep
{
    explicit CStep(const CAnimationEvent& event)
        : type(event.m_type),
          action(event.m_action),
          funds(event.m_funds),
          extraFunds(event.m_extraFunds),
          rawSeat(event.m_seatIdx),
          tableMessage(event.m_tableMessage),
          entries(event.m_params)
    {
    }

    // Calls fn(group) for every group of `length` entries that holds the first `needed`
    // members; a trailing partial group is skipped.
    template <class Fn>
    void forEachGroup(std::size_t needed, Fn fn) const
    {
        // Length 0 marks a type without groups; going on would also leave the loop below with a
        // step of 0.
        const std::size_t length = animationGroupLength(type);
        if (length == 0)
            return;
        // The first test keeps the subtraction from wrapping when start has passed the end. With
        // length 3, needed 2 and 8 entries, groups start at 0, 3 and 6, the last having just two
        // entries; with 7 entries it is skipped. The callback may read only the first `needed`
        // entries.
        for (std::size_t start = 0; start < entries.size() && entries.size() - start >= needed; start += length)
            fn(&entries[start]);
    }

    std::int32_t type;
    std::int32_t action;
    std::int64_t funds;
    std::int64_t extraFunds;
    std::uint32_t rawSeat;
    // This and the entries below are references into the event, so a step must not outlive the
    // event it was built from.
    const zad::base::CStringUtf8& tableMessage;
    const std::vector<std::int64_t>& entries;
};

// The seat an event addresses: an index beyond the seats means seat 0. A state without seats
// has no seat to address.
std::size_t stepSeatIndex(const CClientGameStateBase& state, const CStep& step)
{
    // Both halves ask for the seat before they look at the type, so a state without seats throws
    // even for events that concern no seat, such as a table message.
    if (state.seats.empty())
        throwStepOutOfRange();
    return step.rawSeat < state.seats.size() ? step.rawSeat : 0;
}

// The next card of a seat: the target seat's card at the seat's own count, or an unknown card.
void dealNextCard(CClientSeat& seat, const CClientSeat& targetSeat)
{
    // The seat's count is the index of the card to come: with 2 cards held, the target's third
    // card (index 2) is dealt. Repeated deals to one seat thus walk through the target's hand in
    // order.
    const std::size_t position = seat.cards.cardCount();
    const std::vector<std::int32_t>& cards = targetSeat.cards.cards();
    seat.addCard(position < cards.size() ? cards[position] : -1);
}

void dealBoardCard(CClientGameStateBase& state, const CClientGameStateBase& target, bool first)
{
    const std::vector<std::int32_t>& own = first ? state.desk.board() : state.desk.secondBoard();
    const std::vector<std::int32_t>& from = first ? target.desk.board() : target.desk.secondBoard();
    // Works like a deal to a seat: a board of 3 cards gets the target's card at index 3, or -1
    // when the target has no more.
    const std::int32_t card = own.size() < from.size() ? from[own.size()] : -1;
    if (first)
        state.addBoardCard(card);
    else
        state.addSecondBoardCard(card);
}

// Replaces the whole hand, not single cards, so the seat also takes over the number of cards the
// target has.
void showCards(CClientGameStateBase& state, const CClientGameStateBase& target, std::size_t seatIndex)
{
    state.seat(seatIndex).setCards(target.seat(seatIndex).cards);
}

// Chinese poker: once the target seat has laid more cards into its three rows than the seat
// has and the seat holds them all, the seat takes the target's rows.
void layChineseRows(CClientGameStateBase& state, const CClientGameStateBase& target, std::size_t seatIndex)
{
    CClientSeat& seat = state.seat(seatIndex);
    const CCardsSet& rows = target.seat(seatIndex).cards;
    const std::int64_t laidOut = rows.arrangedCount();
    // With 5 cards laid out in the target, a seat holding 4 waits for a later event, and a seat
    // that already has 5 arranged is left alone.
    if (seat.cards.arrangedCount() >= laidOut || static_cast<std::int64_t>(seat.cards.cardCount()) < laidOut)
        return;
    // Rebuilt from the three rows alone, so cards of the target outside them are not revealed
    // early; they are still to be dealt.
    CCardsSet laid;
    for (std::size_t part = 0; part < 3; ++part)
    {
        const std::vector<std::int32_t> cards = rows.partCards(part);
        laid.appendCards(cards);
        laid.addPart(static_cast<std::int32_t>(cards.size()));
    }
    seat.setCards(laid);
}

void collectIntoPot(CClientGameState& state)
{
    // The desk refuses a negative sum before anything else changes.
    state.desk.addFundsToPot(state.collectedBets);
    // The first entry takes all gathered bets, so it has to exist before the addition.
    if (state.sidePots.empty())
        state.sidePots.push_back(0);
    state.sidePots[0] = saturatingAdd(state.sidePots[0], state.collectedBets);
    // Zeroed so that the same bets cannot be added again by a second finish.
    state.collectedBets = 0;
}

// Pot p shows what the target has in it, and the pot pays out what it holds of the funds.
void payFromPot(CClientGameState& state, const CClientGameState& target, std::int32_t potIndex, std::int64_t funds)
{
    // Checked before the resize below, so an index from the event can neither be negative nor grow
    // the list beyond 255 entries.
    if (potIndex < 0 || potIndex >= kMaxPots)
        throwStepOutOfRange();
    const std::size_t p = static_cast<std::size_t>(potIndex);
    // Index 2 with a single pot present grows the list to 3, with 0 in the pot skipped over.
    if (state.sidePots.size() <= p)
        state.sidePots.resize(p + 1, 0);
    // Copied from the target instead of reduced by the funds, so the displayed side pot agrees
    // with the target whatever it held before.
    state.sidePots[p] = p < target.sidePots.size() ? target.sidePots[p] : 0;
    if (funds > 0)
    {
        // Capped because the desk raises on an overdraw: funds of 100 against a pot of 80 take out
        // 80.
        const std::int64_t paid = std::min(funds, state.desk.pot());
        if (paid > 0)
            state.desk.moveFundsFromPot(paid);
    }
}

void raiseMaxBet(CClientGameState& state, std::size_t seatIndex)
{
    state.maxBet = std::max(state.maxBet, state.seat(seatIndex).bet);
}

}  // namespace

// The order inside a group differs by type, as the handlers read it: bet and ante changes hold
// amount then seat, a bet to the rake holds seat then amount, a bet to a winner holds source seat,
// amount, receiving seat. Pot payments have the amount second and the pot index third. A new
// length must fit the members those handlers ask for.
std::size_t animationGroupLength(std::int32_t type)
{
    switch (type)
    {
    case Event::kCardToPlayer:
    case Event::kCardToTable:
        return 1;
    case Event::kChangeBet:
    case Event::kCardToWidow:
    case Event::kBetToRake:
    case Event::kChangeAnte:
        return 2;
    case Event::kPotToRake:
    case Event::kPotToCash:
    case Event::kBetToWinner:
        return 3;
    case Event::kPotToPlayer:
        return 4;
    default:
        return 0;
    }
}

// ---- Every game

void CClientGameStateBase::beginEvent(const CAnimationEvent& event, const CClientGameStateBase& target, bool parallel)
{
    const CStep step(event);
    const std::size_t s = stepSeatIndex(*this, step);
    switch (step.type)
    {
    case Event::kChangeDealer:
        dealerIdx = kNoSeat;
        break;
    case Event::kChangeActive:
        activeIdx = kNoSeat;
        break;
    case Event::kPlayerAction:
        // Compares the raw index, not s: an index beyond the seats is mapped to seat 0 and would
        // otherwise end the turn of a player there.
        if (step.rawSeat == activeIdx)
        {
            activeIdx = kNoSeat;
            secPerMove = 0;
            secTimeBank = 0;
        }
        break;
    case Event::kTableMessage:
        tableMessage = step.tableMessage;
        break;
    case Event::kCardToWidow:
        seat(s).removeCardAt(positionOf(step.action));
        if (parallel)
            step.forEachGroup(2, [this](const std::int64_t* g) { seat(seatOf(g[0])).removeCardAt(positionOf(g[1])); });
        break;
    default:
        break;
    }

    // A running clock follows the target's.
    if (secPerMove > 0 && secRemains > 0)
    {
        // Comes after the switch on purpose: when the active player has just acted, secPerMove is
        // already 0 and the clock stays stopped instead of being restarted from the target.
        secPerMove = target.secPerMove;
        secRemains = target.secRemains;
        secTimeBank = target.secTimeBank;
    }
}

void CClientGameStateBase::finishEvent(const CAnimationEvent& event, const CClientGameStateBase& target, bool parallel)
{
    const CStep step(event);
    const std::size_t s = stepSeatIndex(*this, step);
    switch (step.type)
    {
    case Event::kCardToPlayer:
        // The event's own seat is dealt first and the merged seats after it; a seat named twice
        // gets two successive cards.
        dealNextCard(seat(s), target.seat(s));
        if (parallel)
        {
            step.forEachGroup(1, [this, &target](const std::int64_t* g) {
                const std::size_t groupSeat = seatOf(g[0]);
                dealNextCard(seat(groupSeat), target.seat(groupSeat));
            });
        }
        break;
    case Event::kCardToTable:
        // Action 0 means the first board and any other value the second; the merged entries follow
        // the same rule.
        dealBoardCard(*this, target, step.action == 0);
        if (parallel)
            step.forEachGroup(1, [this, &target](const std::int64_t* g) { dealBoardCard(*this, target, g[0] == 0); });
        break;
    case Event::kChangeDealer:
        // Only the no-seat mark clears the dealer; another index beyond the seats falls back to
        // seat 0.
        dealerIdx = step.rawSeat == kNoSeat ? kNoSeat : static_cast<std::uint32_t>(s);
        break;
    case Event::kChangeActive:
        activeIdx = static_cast<std::uint32_t>(s);
        break;
    case Event::kPlayerAction:
        if (step.action == kActionShowCards)
            showCards(*this, target, s);
        break;
    case Event::kTableMessage:
        tableMessage.clear();
        break;
    case Event::kBetToWinner:
        // For this type the action field carries the receiving seat, while the event's seat is the
        // one that pays. In poker the payer's bet was already lowered in beginEvent.
        seat(seatOf(step.action)).addBet(step.funds);
        if (parallel)
            step.forEachGroup(3, [this](const std::int64_t* g) { seat(seatOf(g[2])).addBet(g[1]); });
        break;
    case Event::kBetToRake:
        desk.addRake(step.funds);
        if (parallel)
            step.forEachGroup(2, [this](const std::int64_t* g) { desk.addRake(g[1]); });
        break;
    case Event::kPlayerShowCards:
        showCards(*this, target, s);
        break;
    default:
        break;
    }
}

// ---- Poker

void CClientGameState::beginEvent(const CAnimationEvent& event, const CClientGameStateBase& target, bool parallel)
{
    // The reference cast throws std::bad_cast for a target of another game, before the state has
    // changed.
    const CClientGameState& to = dynamic_cast<const CClientGameState&>(target);
    CClientGameStateBase::beginEvent(event, target, parallel);

    const CStep step(event);
    const std::size_t s = stepSeatIndex(*this, step);
    switch (step.type)
    {
    case Event::kCardToPlayer:
        // Rows are laid before the new card arrives in finishEvent, so the test sees only the
        // cards held so far.
        layChineseRows(*this, to, s);
        if (parallel)
            step.forEachGroup(1, [this, &to](const std::int64_t* g) { layChineseRows(*this, to, seatOf(g[0])); });
        break;
    case Event::kPlayerAction:
        if (step.action == kActionChineseRows)
            layChineseRows(*this, to, s);
        break;
    case Event::kCardToTable:
        // Takes over the run-twice bit alone and leaves the other flags as they are.
        flags = (flags & ~kRunTwice) | (to.flags & kRunTwice);
        if ((flags & kRunTwice) != 0 && desk.secondBoard().empty())
        {
            // A hand run twice shares the cards dealt before the run-out.
            const std::vector<std::int32_t>& first = desk.board();
            // With a first board of 10, 20, 30 and a target second board of 10, 20, 30, 44, 45,
            // the loop copies three cards, and the next deal to the second board brings 44. It
            // stops at the first difference, so no card is copied that the target's second board
            // lacks.
            const std::vector<std::int32_t>& second = to.desk.secondBoard();
            const std::size_t shared = std::min(first.size(), second.size());
            for (std::size_t i = 0; i < shared && first[i] == second[i]; ++i)
                addSecondBoardCard(first[i]);
        }
        break;
    case Event::kBetsToPot:
        // Bets of 50, 100 and 0 leave 150 here and nothing before the seats; the pot grows by 150
        // only in finishEvent. Starting from 0 drops any amount whose finish never ran.
        collectedBets = 0;
        for (CClientSeat& each : seats)
        {
            collectedBets = saturatingAdd(collectedBets, each.bet);
            each.clearBet();
        }
        maxBet = 0;
        break;
    case Event::kSingleBetToPot:
        // Assigned, not added: one bet is in flight, and the other seats keep theirs, which is why
        // maxBet comes from the target and not 0.
        collectedBets = seat(s).bet;
        seat(s).clearBet();
        maxBet = to.maxBet;
        break;
    case Event::kAnteToPot:
        collectedBets = 0;
        for (CClientSeat& each : seats)
        {
            collectedBets = saturatingAdd(collectedBets, each.ante);
            each.clearAnte();
        }
        break;
    case Event::kChangeBet:
    case Event::kChangeAnte:
        // Bets and antes of merged events always move together.
        seat(s).subtractCash(step.funds);
        step.forEachGroup(2, [this](const std::int64_t* g) { seat(seatOf(g[1])).subtractCash(g[0]); });
        break;
    case Event::kPotToPlayer:
    case Event::kPotToRake:
        // The pot gives up the money now; the seat's bet or the rake receives it in finishEvent.
        // The action field serves as the pot index.
        payFromPot(*this, to, step.action, step.funds);
        if (parallel)
            step.forEachGroup(3, [this, &to](const std::int64_t* g) { payFromPot(*this, to, potIndexOf(g[2]), g[1]); });
        break;
    case Event::kBetToWinner:
    case Event::kBetToRake:
        if (step.type == Event::kBetToRake)
            tableState = to.tableState;
        // Other half of the base finishEvent, which credits the winner's bet or the rake with the
        // same funds.
        seat(s).takeBet(step.funds);
        if (parallel)
            step.forEachGroup(2, [this](const std::int64_t* g) { seat(seatOf(g[0])).takeBet(g[1]); });
        break;
    default:
        break;
    }
    // Runs after the switch for every event type, so the flag ends with the first step begun.
    flags &= ~kFlagA;
}

void CClientGameState::finishEvent(const CAnimationEvent& event, const CClientGameStateBase& target, bool parallel)
{
    const CClientGameState& to = dynamic_cast<const CClientGameState&>(target);
    CClientGameStateBase::finishEvent(event, target, parallel);

    const CStep step(event);
    const std::size_t s = stepSeatIndex(*this, step);
    switch (step.type)
    {
    case Event::kBetsToPot:
    case Event::kSingleBetToPot:
    case Event::kAnteToPot:
        // One call serves all three types because beginEvent has already reduced them to a single
        // sum in collectedBets.
        collectIntoPot(*this);
        break;
    case Event::kChangeBet:
        seat(s).addBet(step.funds);
        // The target's value may lag behind the bets shown: if it is 100 and this seat now has
        // 120, the next line lifts maxBet to 120. Merged seats are checked likewise.
        maxBet = to.maxBet;
        raiseMaxBet(*this, s);
        step.forEachGroup(2, [this](const std::int64_t* g) {
            const std::size_t groupSeat = seatOf(g[1]);
            seat(groupSeat).addBet(g[0]);
            raiseMaxBet(*this, groupSeat);
        });
        break;
    case Event::kChangeAnte:
        seat(s).addAnte(step.funds);
        step.forEachGroup(2, [this](const std::int64_t* g) { seat(seatOf(g[1])).addAnte(g[0]); });
        break;
    case Event::kPotToPlayer:
        // Winnings land in front of the player as a bet first; a separate pot-to-cash event moves
        // them to the cash.
        seat(s).addBet(step.funds);
        if (parallel)
            step.forEachGroup(4, [this](const std::int64_t* g) { seat(seatOf(g[0])).addBet(g[1]); });
        break;
    case Event::kPotToRake:
        // The pot was already lowered in beginEvent, so only the rake changes here.
        desk.addRake(step.funds);
        if (parallel)
            step.forEachGroup(2, [this](const std::int64_t* g) { desk.addRake(g[1]); });
        // The boards are complete once the pot is raked: take the target's as they are.
        if (desk.board().size() == to.desk.board().size())
            desk.setBoards(to.desk.board(), to.desk.secondBoard());
        break;
    case Event::kPotToCash:
        // The two amounts may differ: extraFunds of 100 with funds of 95 ask for 100 off the bet
        // and put 95 into the cash. Groups carry one amount and use it for both.
        seat(s).takeBet(step.extraFunds);
        seat(s).addCash(step.funds);
        if (parallel)
        {
            step.forEachGroup(2, [this](const std::int64_t* g) {
                CClientSeat& groupSeat = seat(seatOf(g[0]));
                groupSeat.takeBet(g[1]);
                groupSeat.addCash(g[1]);
            });
        }
        break;
    default:
        break;
    }
}

// ---- Rummy

void CRummyClientGameState::beginEvent(const CAnimationEvent& event, const CClientGameStateBase& target,
                                       bool parallel)
{
    const CRummyClientGameState& to = dynamic_cast<const CRummyClientGameState&>(target);
    const CStep step(event);
    // finishEvent tests the same condition to skip this event, so rummyState must not change
    // between the halves, or the card would be dealt twice or not at all.
    if (step.type == Event::kCardToPlayer && rummyState == kDealAtBeginState)
    {
        // In this state the card is in the hand as soon as its animation starts.
        CClientGameStateBase::finishEvent(event, target, parallel);
        return;
    }
    // The open deck changes as soon as its card starts to move, whereas the hand is updated in
    // finishEvent.
    CClientGameStateBase::beginEvent(event, target, parallel);
    if (step.type == Event::kCardFromOpenDeck)
        openDeck = to.openDeck;
}

void CRummyClientGameState::finishEvent(const CAnimationEvent& event, const CClientGameStateBase& target,
                                        bool parallel)
{
    const CRummyClientGameState& to = dynamic_cast<const CRummyClientGameState&>(target);
    const CStep step(event);
    const std::size_t s = stepSeatIndex(*this, step);
    if (step.type == Event::kCardToPlayer && rummyState == kDealAtBeginState)
        return;  // dealt when the step began
    CClientGameStateBase::finishEvent(event, target, parallel);
    switch (step.type)
    {
    case Event::kCardToOpenDeck:
        // Hand and open deck change together on arrival, so the discarded card stays in the hand
        // while it moves.
        showCards(*this, to, s);
        openDeck = to.openDeck;
        break;
    case Event::kCardFromOpenDeck:
    case Event::kCardToFinishSlot:
        // The target's hand is copied whole, so the order of its cards comes along too.
        showCards(*this, to, s);
        break;
    default:
        break;
    }
}

}  // namespace Poker
