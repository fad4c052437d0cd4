/*
 * Plays animation events on game states and checks what has changed once an event has begun and
 * once it has finished. Tests build a starting state and a target, then let play() run beginEvent
 * on one clone and finishEvent on a clone of that, so both moments can be examined and the
 * starting state stays as it was. Amounts and seats come from the event, while facts it lacks,
 * such as card values, are read from the target. For several event types the parallel argument
 * decides whether the extra groups in the event's parameters take effect.
 */
#include "protocol/gamestate/game_state_steps.h"

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/animation_event.h"
#include "tests/protocol/gamestate/gamestate_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_state_steps_test
{

using namespace gamestatetest;
using Poker::CAnimationEvent;
using Event = Poker::CAnimationEvent;
using Poker::CBaseSeat;
using Poker::CCardsSet;
using Poker::CClientGameState;
using Poker::CClientGameStateBase;
using Poker::CRummyClientGameState;

namespace
{

using Cards = std::vector<std::int32_t>;
using Amounts = std::vector<std::int64_t>;

// The groups are one flat list that the state cuts up by the group length of the event type: {4,
// 7} is two groups where the length is 1, but one group where it is 2. The action field changes
// meaning with the type: a winner's seat, a card position, a pot index or a board number.
CAnimationEvent event(std::int32_t type, std::uint32_t seat, std::int32_t action = 0, std::int64_t funds = 0,
                      std::int64_t extraFunds = 0, Amounts groups = {})
{
    CAnimationEvent e(type);
    e.m_seatIdx = seat;
    e.m_action = action;
    e.m_funds = funds;
    e.m_extraFunds = extraFunds;
    e.m_params = std::move(groups);
    return e;
}

// Nine seats with a player each, no cards, cash 1000.
CClientGameState table()
{
    CClientGameState state(9);
    state.gameType = 'H';
    for (std::size_t i = 0; i < state.seats.size(); ++i)
    {
        state.seats[i].id = static_cast<std::uint32_t>(100 + i);
        // Later cash expectations count from this 1000: a bet of 50 leaves 950, a payout of 700
        // gives 1700.
        state.seats[i].cash = 1000;
    }
    return state;
}

// The state after begin and after finish, each step on its own clone, as the owner plays them.
struct CPlayed
{
    std::unique_ptr<CClientGameStateBase> during;
    std::unique_ptr<CClientGameStateBase> after;
};

CPlayed play(const CClientGameStateBase& from, const CAnimationEvent& e, const CClientGameStateBase& target,
             bool parallel)
{
    CPlayed played;
    played.during = from.clone();
    played.during->beginEvent(e, target, parallel);
    // Finish continues from a copy of the begun state, so `during` still shows the moment between
    // the two steps. Running finish on `during` itself would hide what begin alone did.
    played.after = played.during->clone();
    played.after->finishEvent(e, target, parallel);
    return played;
}

// The cast is by reference, so a state of another type raises std::bad_cast instead of giving a
// null. The result refers into the pointed-to state; when that belongs to a temporary CPlayed, it
// is valid only until the end of the full expression.
const CClientGameState& poker(const std::unique_ptr<CClientGameStateBase>& state)
{
    return dynamic_cast<const CClientGameState&>(*state);
}

const CRummyClientGameState& rummy(const std::unique_ptr<CClientGameStateBase>& state)
{
    return dynamic_cast<const CRummyClientGameState&>(*state);
}

TEST(GameStateSteps, GroupLengths)
{
    // Pairs of event type and numbers per group. Types 3 and 25 and the value -1 have length 0, so
    // a type without groups yields a plain answer rather than an error.
    const std::pair<std::int32_t, std::size_t> lengths[] = {
        {1, 1}, {2, 1}, {3, 0}, {4, 2}, {7, 4}, {8, 3}, {12, 3}, {16, 2}, {19, 3}, {22, 2}, {24, 2}, {25, 0}, {-1, 0},
    };
    for (const auto& [type, length] : lengths)
        EXPECT_EQ(Poker::animationGroupLength(type), length) << type;
}

TEST(GameStateSteps, CardToPlayerDealsTheTargetsNextCardOrAnUnknownOne)
{
    struct Case
    {
        Cards target;
        Cards expected;
    };
    const Case cases[] = {
        {{51, 34}, {51, 34}},  // the target's second card
        {{51}, {51, -1}},      // the target holds no card there: unknown
    };
    for (bool parallel : {false, true})
    {
        for (const Case& c : cases)
        {
            CClientGameState from = table();
            // The seat already holds one card, so the next card dealt is the one at position 1 of
            // the target's hand: 34 in the first case, nothing in the second, where -1 stands for
            // an unknown card.
            from.seats[2].cards.assign({51});
            CClientGameState target = from;
            target.seats[2].cards.assign(c.target);

            const CPlayed p = play(from, event(Event::kCardToPlayer, 2), target, parallel);
            EXPECT_EQ(poker(p.during).seats[2].cards.cards(), (Cards{51})) << "dealt at finish";
            EXPECT_EQ(poker(p.after).seats[2].cards.cards(), c.expected);
            EXPECT_TRUE(poker(p.after).seats[2].isChanged());
        }
    }
}

TEST(GameStateSteps, CardToPlayerGroupsDealOnlyInParallel)
{
    CClientGameState from = table();
    CClientGameState target = from;
    for (std::size_t i = 0; i < 9; ++i)
        target.seats[i].cards.assign({static_cast<std::int32_t>(i)});
    // Groups of one number, the seat: the event itself deals to seat 1, its groups to seats 4 and
    // 7. Seat i of the target holds card i, so a card that reached the wrong seat would show.
    const CAnimationEvent e = event(Event::kCardToPlayer, 1, 0, 0, 0, {4, 7});

    const CPlayed serial = play(from, e, target, false);
    const CPlayed merged = play(from, e, target, true);
    for (std::size_t seat : {1u, 4u, 7u})
    {
        EXPECT_EQ(poker(merged.after).seats[seat].cards.cards(), (Cards{static_cast<std::int32_t>(seat)})) << seat;
        EXPECT_EQ(poker(serial.after).seats[seat].cards.cardCount(), seat == 1 ? 1u : 0u) << seat;
    }
}

TEST(GameStateSteps, DealerAndActiveSeats)
{
    CClientGameState from = table();
    from.dealerIdx = 4;
    from.activeIdx = 5;
    // The target keeps dealer 4 and active seat 5, so an expected 3 or 6 can only come from the
    // event's seat, not from the target.
    const CClientGameState target = from;
    struct Case
    {
        std::int32_t type;
        std::uint32_t seat;
        std::uint32_t dealer;
        std::uint32_t active;
    };
    const Case cases[] = {
        {Event::kChangeDealer, 3, 3, 5},
        {Event::kChangeDealer, 255, 255, 5},  // no dealer
        {Event::kChangeDealer, 200, 0, 5},    // beyond the seats: seat 0
        {Event::kChangeActive, 6, 4, 6},
        {Event::kChangeActive, 255, 4, 0},  // replaced by seat 0
    };
    for (const Case& c : cases)
    {
        const CPlayed p = play(from, event(c.type, c.seat), target, false);
        // Begin sets the index to 255, meaning nobody, and finish sets the new one. Between the
        // two steps no seat is marked, whichever seat the event names.
        if (c.type == Event::kChangeDealer)
            EXPECT_EQ(p.during->dealerIdx, 255u);
        else
            EXPECT_EQ(p.during->activeIdx, 255u);
        EXPECT_EQ(p.after->dealerIdx, c.dealer) << c.type << "/" << c.seat;
        EXPECT_EQ(p.after->activeIdx, c.active) << c.type << "/" << c.seat;
    }
}

TEST(GameStateSteps, BetsToPotCollectsEveryBetThenFillsThePot)
{
    CClientGameState from = table();
    from.seats[0].bet = 100;
    from.seats[1].bet = 200;
    from.maxBet = 200;
    from.desk.addFundsToPot(50);
    from.sidePots = {50};
    const CClientGameState target = from;

    const CPlayed p = play(from, event(Event::kBetsToPot, 255), target, false);
    const CClientGameState& during = poker(p.during);
    // The bets wait in collectedBets between the steps: 100 + 200 = 300. Finish then adds them to
    // the pot and to the first side pot, both 50 + 300 = 350, and empties collectedBets.
    EXPECT_EQ(during.collectedBets, 300);
    // The target still says 200, so the highest bet is reset here and not copied from the target.
    EXPECT_EQ(during.maxBet, 0);
    for (const auto& seat : during.seats)
        EXPECT_EQ(seat.bet, 0);
    // Seat 5 had no bet, yet it counts as changed too.
    EXPECT_TRUE(during.seats[5].isChanged());
    EXPECT_EQ(during.desk.pot(), 50);

    const CClientGameState& after = poker(p.after);
    EXPECT_EQ(after.desk.pot(), 350);
    EXPECT_EQ(after.sidePots, (Amounts{350}));
    EXPECT_EQ(after.collectedBets, 0);

    // Without side pots the main pot is made first.
    from.sidePots.clear();
    EXPECT_EQ(poker(play(from, event(Event::kBetsToPot, 0), target, true).after).sidePots, (Amounts{300}));
}

TEST(GameStateSteps, SingleBetAndAntesToPot)
{
    CClientGameState from = table();
    from.seats[3].bet = 80;
    from.seats[4].bet = 40;
    from.seats[3].ante = 5;
    from.seats[6].ante = 5;
    CClientGameState target = from;
    target.maxBet = 40;

    // Only seat 3's bet is collected; seat 4 keeps its 40. No side pot existed, so finish makes
    // the first one and puts the 80 there.
    const CPlayed single = play(from, event(Event::kSingleBetToPot, 3), target, false);
    EXPECT_EQ(poker(single.during).collectedBets, 80);
    EXPECT_EQ(poker(single.during).seats[3].bet, 0);
    EXPECT_EQ(poker(single.during).seats[4].bet, 40);
    // 40 is both the target's maxBet and the largest bet left on the table, so the check holds by
    // either reading.
    EXPECT_EQ(poker(single.during).maxBet, 40);
    EXPECT_EQ(poker(single.after).desk.pot(), 80);
    EXPECT_EQ(poker(single.after).sidePots, (Amounts{80}));

    // The event names seat 0, which has no ante, and still the antes of seats 3 and 6 are
    // collected: 5 + 5 = 10. Bets are separate money, so seat 3 keeps its 80.
    const CPlayed antes = play(from, event(Event::kAnteToPot, 0), target, false);
    EXPECT_EQ(poker(antes.during).collectedBets, 10);
    EXPECT_EQ(poker(antes.during).seats[3].ante, 0);
    EXPECT_EQ(poker(antes.during).seats[6].ante, 0);
    EXPECT_EQ(poker(antes.during).seats[3].bet, 80);
    EXPECT_EQ(poker(antes.after).desk.pot(), 10);
}

TEST(GameStateSteps, NegativeCollectedBetsAreRefusedByTheDesk)
{
    CClientGameState from = table();
    from.seats[0].bet = -300;
    const CClientGameState target = from;
    auto during = from.clone();
    // Begin accepts the negative sum of -300; the refusal comes only when finish hands it to the
    // desk.
    during->beginEvent(event(Event::kBetsToPot, 0), target, false);
    // A try block is used because the message is checked as well as the type. FAIL() leaves the
    // test at once, without throwing, so it cannot land in the catch below.
    try
    {
        during->finishEvent(event(Event::kBetsToPot, 0), target, false);
        FAIL() << "no error";
    }
    catch (const zad::base::ELogicError& e)
    {
        EXPECT_STREQ(e.what(), "CDesk::addFundsToPot funds < 0");
    }
    EXPECT_EQ(during->desk.pot(), 0);
    // By the time the desk refuses, the first side pot exists but holds nothing. A failed finish
    // can thus leave the clone partly changed, which is why steps are played on clones and not on
    // the shared state.
    EXPECT_TRUE(poker(during).sidePots == (Amounts{0}));
    EXPECT_EQ(from.seats[0].bet, -300) << "the shared state is never changed";
}

TEST(GameStateSteps, ChangeBetAndAnteMoveEveryGroupWhateverParallelSays)
{
    for (bool parallel : {false, true})
    {
        CClientGameState from = table();
        from.seats[2].bet = 10;
        CClientGameState target = from;
        target.maxBet = 45;
        // Seat 1 bets 50; the groups (amount, seat): 30 at seat 2, 20 at seat 3; a partial group.
        const Amounts groups = {30, 2, 20, 3, 99};

        // With group length 2 the list gives (30, 2) and (20, 3), amount first and seat second;
        // the left-over 99 has no partner and is ignored.
        const CPlayed bet = play(from, event(Event::kChangeBet, 1, 0, 50, 0, groups), target, parallel);
        const CClientGameState& during = poker(bet.during);
        EXPECT_EQ(during.seats[1].cash, 950);
        EXPECT_EQ(during.seats[2].cash, 970);
        EXPECT_EQ(during.seats[3].cash, 980);
        // Begin takes the money from the cash and finish adds it to the bet. In between the 50
        // belongs to neither field, so a total taken at that moment would come out short.
        EXPECT_EQ(during.seats[1].bet, 0);
        const CClientGameState& after = poker(bet.after);
        EXPECT_EQ(after.seats[1].bet, 50);
        // Bets add up: the 10 already in front of seat 2 plus 30 from the group.
        EXPECT_EQ(after.seats[2].bet, 40);
        EXPECT_EQ(after.seats[3].bet, 20);
        EXPECT_EQ(after.maxBet, 50) << "the target's 45, then the larger bets";
        EXPECT_EQ(after.seats[4].cash, 1000);

        // The group (7, 2) is again amount then seat, so seat 2 pays 1000 - 7 = 993. Its bet of 10
        // stays, because antes are kept in a field of their own.
        const CPlayed ante = play(from, event(Event::kChangeAnte, 1, 0, 5, 0, {7, 2}), target, parallel);
        EXPECT_EQ(poker(ante.during).seats[1].cash, 995);
        EXPECT_EQ(poker(ante.during).seats[2].cash, 993);
        EXPECT_EQ(poker(ante.after).seats[1].ante, 5);
        EXPECT_EQ(poker(ante.after).seats[2].ante, 7);
        EXPECT_EQ(poker(ante.after).seats[2].bet, 10);
    }
}

TEST(GameStateSteps, PotToPlayerTakesAtMostThePot)
{
    for (bool parallel : {false, true})
    {
        CClientGameState from = table();
        from.desk.addFundsToPot(300);
        from.sidePots = {300};
        CClientGameState target = from;
        // Only the third entry differs from zero, which shows below that the pot named by the
        // event takes its remaining amount from the target.
        target.sidePots = {0, 0, 120};

        // Pot index 2 in the action field: the side pots grow to three entries.
        const CPlayed p = play(from, event(Event::kPotToPlayer, 4, 2, 500), target, parallel);
        // 500 is asked of a pot of 300, so the pot stops at 0 instead of going negative, while
        // seat 4 is still credited with the full 500 at finish. The side pots grow from one entry
        // to three: entry 0 stays 300 and entry 2 becomes the target's 120.
        EXPECT_EQ(poker(p.during).desk.pot(), 0);
        EXPECT_EQ(poker(p.during).sidePots, (Amounts{300, 0, 120}));
        EXPECT_EQ(poker(p.during).seats[4].bet, 0);
        EXPECT_EQ(poker(p.after).seats[4].bet, 500);
        EXPECT_EQ(poker(p.after).desk.pot(), 0);

        // Pot 5 that the target does not have becomes 0; zero and negative funds move nothing.
        for (std::int64_t funds : {0, -40})
        {
            // Naming pot 5 grows the list to six entries. Entry 2 is 0 here although the target
            // has 120 there: growing fills with zeros, and only the named pot is read from the
            // target.
            const CPlayed none = play(from, event(Event::kPotToPlayer, 4, 5, funds), target, parallel);
            EXPECT_EQ(poker(none.during).desk.pot(), 300);
            EXPECT_EQ(poker(none.during).sidePots, (Amounts{300, 0, 0, 0, 0, 0}));
        }
    }
}

TEST(GameStateSteps, PotToPlayerGroupsInParallel)
{
    CClientGameState from = table();
    from.desk.addFundsToPot(1000);
    CClientGameState target = from;
    target.sidePots = {0, 70};
    // (seat, amount, pot, spare): seat 5 wins 200 from pot 1; the last group holds three members:
    // enough to pay at begin, not enough to bet at finish.
    const Amounts groups = {5, 200, 1, 0, 6, 100, 0};
    const CAnimationEvent e = event(Event::kPotToPlayer, 4, 0, 300, 0, groups);

    // The event and both groups are paid from the pot: 1000 - 300 - 200 - 100 = 400. The side pots
    // start empty and grow to two entries, with pot 0 and pot 1 set to the target's 0 and 70.
    const CPlayed merged = play(from, e, target, true);
    EXPECT_EQ(poker(merged.during).desk.pot(), 400);
    EXPECT_EQ(poker(merged.during).sidePots, (Amounts{0, 70}));
    EXPECT_EQ(poker(merged.after).seats[4].bet, 300);
    EXPECT_EQ(poker(merged.after).seats[5].bet, 200);
    EXPECT_EQ(poker(merged.after).seats[6].bet, 0);

    // Without parallel only the event's own 300 leaves the pot, 1000 - 300 = 700, and seat 5 wins
    // nothing.
    const CPlayed serial = play(from, e, target, false);
    EXPECT_EQ(poker(serial.during).desk.pot(), 700);
    EXPECT_EQ(poker(serial.after).seats[5].bet, 0);
}

TEST(GameStateSteps, PotToRakeAndBetToRake)
{
    CClientGameState from = table();
    from.desk.addFundsToPot(100);
    from.desk.addBoardCard(51);
    from.desk.addBoardCard(47);
    from.seats[3].bet = 30;
    CClientGameState target = from;
    target.tableState = 3;
    target.desk.addSecondBoardCard(43);  // the target shows a second board of the same length

    // The pot pays at begin, 100 - 8 = 92, and the rake receives the 8 at finish. The first boards
    // have two cards in both states, so finish also takes over the target's second board.
    const CPlayed rake = play(from, event(Event::kPotToRake, 0, 0, 8), target, false);
    EXPECT_EQ(poker(rake.during).desk.pot(), 92);
    EXPECT_EQ(poker(rake.after).desk.rake(), 8);
    EXPECT_EQ(poker(rake.after).desk.secondBoard(), (Cards{43}));

    // The target's first board now has three cards against two. The second boards differed in
    // length before as well, so it is the first boards whose lengths must match.
    target.desk.addBoardCard(3);  // boards differ in length: kept as they are
    const CPlayed kept = play(from, event(Event::kPotToRake, 0, 0, 8), target, false);
    EXPECT_TRUE(poker(kept.after).desk.secondBoard().empty());

    // The group is seat 3 and amount 5, the same seat as the event, so both amounts come off one
    // bet: 30 - 12 - 5 = 13. The rake gets 12 + 5 = 17. The table state is already the target's
    // after begin.
    const CPlayed bet = play(from, event(Event::kBetToRake, 3, 0, 12, 0, {3, 5}), target, true);
    EXPECT_EQ(poker(bet.during).tableState, 3);
    EXPECT_EQ(poker(bet.during).seats[3].bet, 13);
    EXPECT_EQ(poker(bet.after).desk.rake(), 17);
}

TEST(GameStateSteps, PotToCashTakesTheBetAndPaysTheFunds)
{
    for (bool parallel : {false, true})
    {
        CClientGameState from = table();
        from.seats[2].bet = 200;
        from.seats[5].bet = 50;
        const CClientGameState target = from;
        // The seat's bet falls by the extra funds (500, at most to 0) and its cash grows by the funds.
        const CPlayed p = play(from, event(Event::kPotToCash, 2, 0, 700, 500, {5, 30, 0}), target, parallel);
        // Nothing has moved at begin; bet and cash change together at finish. For seat 2 the bet
        // goes from 200 to 0 and the cash to 1000 + 700. In the group (5, 30, 0) one amount serves
        // both sides: seat 5's bet falls to 20 and its cash rises to 1030, only in parallel.
        EXPECT_EQ(poker(p.during).seats[2].bet, 200);
        EXPECT_EQ(poker(p.after).seats[2].bet, 0);
        EXPECT_EQ(poker(p.after).seats[2].cash, 1700);
        EXPECT_EQ(poker(p.after).seats[5].bet, parallel ? 20 : 50);
        EXPECT_EQ(poker(p.after).seats[5].cash, parallel ? 1030 : 1000);
    }
}

TEST(GameStateSteps, BetToWinner)
{
    CClientGameState from = table();
    from.seats[1].bet = 100;
    from.seats[2].bet = 10;
    const CClientGameState target = from;
    // Seat 1 loses 150 (at most its bet) to seat 6; the group: seat 2 loses 40 to seat 7.
    const CPlayed p = play(from, event(Event::kBetToWinner, 1, 6, 150, 0, {2, 40, 7}), target, true);
    // The loser's bet is cut at begin and stops at 0: 100 - 150 for seat 1 and 10 - 40 for seat 2.
    // The winners are credited at finish with the full 150 and 40, not with what the bets could
    // cover.
    EXPECT_EQ(poker(p.during).seats[1].bet, 0);
    EXPECT_EQ(poker(p.during).seats[2].bet, 0);
    EXPECT_EQ(poker(p.after).seats[6].bet, 150);
    EXPECT_EQ(poker(p.after).seats[7].bet, 40);
}

TEST(GameStateSteps, RunTwiceCopiesTheSharedStartOfTheBoard)
{
    CClientGameState from = table();
    for (std::int32_t card : {48, 44, 40})  // Ac Kc Qc
        from.desk.addBoardCard(card);
    CClientGameState target = from;
    target.flags |= CClientGameStateBase::kRunTwice;
    target.desk.setBoards({48, 44, 40, 3}, {48, 44, 28, 9});  // second board Ac Kc 9c ...

    // Action 1 names the second board. The target's two boards agree on 48 and 44 and part at
    // position 2, 40 against 28, so begin copies two cards and finish deals the 28.
    const CPlayed first = play(from, event(Event::kCardToTable, 0, 1), target, false);
    // Only the target was given the run-twice flag, so begin must have carried it over.
    EXPECT_TRUE((first.during->flags & CClientGameStateBase::kRunTwice) != 0);
    EXPECT_EQ(first.during->desk.secondBoard(), (Cards{48, 44}));
    // Finish deals the target's next card of the second board.
    EXPECT_EQ(first.after->desk.secondBoard(), (Cards{48, 44, 28}));
    EXPECT_EQ(first.after->desk.board(), (Cards{48, 44, 40}));

    // Not run twice: nothing copied, the first board gets its card.
    target.flags = 0;
    // Action 0 names the first board. It holds three cards, so it receives the target's card at
    // position 3, which is card 3.
    const CPlayed plain = play(from, event(Event::kCardToTable, 0, 0), target, false);
    EXPECT_TRUE(plain.during->desk.secondBoard().empty());
    EXPECT_EQ(plain.after->desk.board(), (Cards{48, 44, 40, 3}));

    // Merged: one card per group on the named board.
    const CPlayed merged = play(from, event(Event::kCardToTable, 0, 0, 0, 0, {0, 1}), target, true);
    // Three deals in order. The event puts card 3 on the first board; group 0 asks for a fifth
    // card the target lacks and gets -1; group 1 names the second board, which is empty, and gets
    // its first card, 48.
    EXPECT_EQ(merged.after->desk.board(), (Cards{48, 44, 40, 3, -1}));
    EXPECT_EQ(merged.after->desk.secondBoard(), (Cards{48}));
}

TEST(GameStateSteps, EveryPokerBeginClearsFlagA)
{
    CClientGameState from = table();
    // Seat 0 needs cards because the loop also plays card-to-widow, which removes the card at
    // position 0 and raises an error on an empty hand.
    from.seats[0].cards.assign({1, 2});
    from.flags = CClientGameStateBase::kFlagA | CClientGameStateBase::kShowWinChance;
    // The target keeps flag A set, so its clearing cannot be the result of copying the target's
    // flags.
    const CClientGameState target = from;
    for (std::int32_t type = 0; type < 40; ++type)
    {
        auto state = from.clone();
        state->beginEvent(event(type, 0), target, false);
        EXPECT_EQ(state->flags, CClientGameStateBase::kShowWinChance) << "type " << type;
    }
}

TEST(GameStateSteps, TableMessagePlayerActionWidowAndShowCards)
{
    CClientGameState from = table();
    from.activeIdx = 3;
    from.secPerMove = 20;
    from.secTimeBank = 30;
    from.seats[3].cards.assign({-1, -1});
    from.seats[4].cards.assign({10, 11, 12});
    from.seats[5].cards.assign({20, 21});
    CClientGameState target = from;
    target.seats[3].cards.assign({51, 50});

    CAnimationEvent message = event(Event::kTableMessage, 255);
    message.m_tableMessage = "All in";
    // The message lives only between the two steps: begin sets it and finish empties it.
    const CPlayed m = play(from, message, target, false);
    EXPECT_EQ(str(m.during->tableMessage), "All in");
    EXPECT_TRUE(m.after->tableMessage.empty());

    // The active player acts: the turn ends when the step begins.
    const CPlayed act = play(from, event(Event::kPlayerAction, 3, 1), target, false);
    // Seat 3 is the active seat, so begin sets the active index to 255 and zeroes the move time
    // and the time bank. An action by seat 4 leaves seat 3's turn running.
    EXPECT_EQ(act.during->activeIdx, 255u);
    EXPECT_EQ(act.during->secPerMove, 0u);
    EXPECT_EQ(act.during->secTimeBank, 0u);
    const CPlayed other = play(from, event(Event::kPlayerAction, 4, 1), target, false);
    EXPECT_EQ(other.during->activeIdx, 3u);

    // Action 10 shows the cards, as player-show-cards does.
    for (const CAnimationEvent& e : {event(Event::kPlayerAction, 3, 10), event(Event::kPlayerShowCards, 3)})
        EXPECT_EQ(play(from, e, target, false).after->seats[3].cards.cards(), (Cards{51, 50}));

    // Card to widow: the card at the action position leaves at begin; groups (seat, position).
    const CPlayed widow = play(from, event(Event::kCardToWidow, 4, 1, 0, 0, {5, 0}), target, true);
    // Seat 4 loses position 1, card 11, and the group (5, 0) takes card 20 from seat 5. Without
    // parallel the group is skipped and seat 5 keeps both cards.
    EXPECT_EQ(widow.during->seats[4].cards.cards(), (Cards{10, 12}));
    EXPECT_EQ(widow.during->seats[5].cards.cards(), (Cards{21}));
    const CPlayed single = play(from, event(Event::kCardToWidow, 4, 1, 0, 0, {5, 0}), target, false);
    EXPECT_EQ(single.during->seats[5].cards.cards(), (Cards{20, 21}));
}

TEST(GameStateSteps, RunningClockFollowsTheTarget)
{
    CClientGameState from = table();
    CClientGameState target = from;
    target.secPerMove = 15;
    target.secRemains = 9;
    target.secTimeBank = 4;

    from.secPerMove = 20;
    from.secRemains = 1;
    // One second remains, so the clock counts as running and begin takes all three times from the
    // target. With no seconds left, below, they keep the values of the starting state.
    const CPlayed running = play(from, event(0, 0), target, false);
    EXPECT_EQ(running.during->secPerMove, 15u);
    EXPECT_EQ(running.during->secRemains, 9u);
    EXPECT_EQ(running.during->secTimeBank, 4u);

    from.secRemains = 0;  // a clock that does not run stays
    const CPlayed stopped = play(from, event(0, 0), target, false);
    EXPECT_EQ(stopped.during->secPerMove, 20u);
    EXPECT_EQ(stopped.during->secTimeBank, 0u);
}

TEST(GameStateSteps, ChineseRowsAreTakenOnceTheTargetHasLaidThemOut)
{
    // The target seat has laid out 3 + 5 + 5 cards; the seat holds the 13 cards unarranged.
    CCardsSet rows(Cards{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // The parts are lengths in order: cards 0 to 2, then 3 to 7, then 8 to 12. They travel with
    // the card set, so taking the rows copies the division too.
    rows.addPart(3);
    rows.addPart(5);
    rows.addPart(5);
    struct Case
    {
        Cards own;
        std::int32_t type;
        std::int32_t action;
        bool taken;
    };
    // The full hands list the same 13 cards in reverse, so a copied order is easy to tell from the
    // seat's own. Player action 21 takes the rows and action 1 does not; with three cards against
    // 13 the seat keeps its own.
    const Case cases[] = {
        {{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, Event::kCardToPlayer, 0, true},
        {{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, Event::kPlayerAction, 21, true},
        {{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, Event::kPlayerAction, 1, false},
        {{12, 11, 10}, Event::kCardToPlayer, 0, false},  // fewer cards than the target laid out
    };
    for (const Case& c : cases)
    {
        CClientGameState from = table();
        from.seats[2].cards.assign(c.own);
        CClientGameState target = from;
        target.seats[2].cards = rows;
        const CPlayed p = play(from, event(c.type, 2, c.action), target, false);
        // Read after begin, so the rows must be in place before finish runs.
        const CCardsSet& got = poker(p.during).seats[2].cards;
        if (c.taken)
        {
            EXPECT_EQ(got.cards(), rows.cards()) << c.type;
            EXPECT_EQ(got.parts(), (std::vector<std::int32_t>{3, 5, 5}));
        }
        else
        {
            EXPECT_EQ(got.cards(), c.own) << c.type << "/" << c.action;
        }
    }
}

TEST(GameStateSteps, BadInputRaisesAndOnlyTheCloneChanges)
{
    const CClientGameState from = table();
    const CClientGameState target = from;

    // An event seat beyond the seats addresses seat 0.
    const CPlayed far = play(from, event(Event::kChangeBet, 42, 0, 25), target, false);
    // 42 is beyond the nine seats, so seat 0 receives the bet of 25 and no error is raised. The
    // seats named in groups and in the action field are treated more strictly below.
    EXPECT_EQ(poker(far.after).seats[0].bet, 25);

    struct Case
    {
        const char* what;
        CAnimationEvent e;
        bool atBegin;
    };
    // Seats run from 0 to 8, so 9 is one too far, both in the (amount, seat) group and as the
    // winner in the action field. Position 3 does not exist in an empty hand. A pot index of -1,
    // or the huge one in the group, must raise an error before the side pots are grown to fit it.
    const Case cases[] = {
        {"group seat", event(Event::kChangeBet, 1, 0, 5, 0, {5, 9}), true},
        {"action seat", event(Event::kBetToWinner, 1, 9, 5), false},
        {"card position", event(Event::kCardToWidow, 1, 3), true},
        {"negative pot", event(Event::kPotToPlayer, 1, -1, 5), true},
        {"pot in a group", event(Event::kPotToPlayer, 1, 0, 5, 0, {1, 5, 0x7FFFFFFF, 0}), true},
    };
    for (const Case& c : cases)
    {
        auto state = from.clone();
        // The winner's seat is checked on a fresh clone without a begin, so the error has to come
        // from finish itself.
        if (c.atBegin)
            EXPECT_THROW(state->beginEvent(c.e, target, true), std::out_of_range) << c.what;
        else
            EXPECT_THROW(state->finishEvent(c.e, target, true), std::out_of_range) << c.what;
    }

    // A state without seats has no seat to address.
    CClientGameState empty;
    // A seat out of range falls back to seat 0, which does not exist here either. Even a table
    // message, which moves nothing on a seat, is refused.
    EXPECT_THROW(empty.beginEvent(event(Event::kChangeDealer, 0), empty, false), std::out_of_range);
    EXPECT_THROW(empty.finishEvent(event(Event::kTableMessage, 255), empty, false), std::out_of_range);

    // A target of another state type is refused before anything changes.
    const CRummyClientGameState rummyTarget(9);
    const CClientGameStateBase baseTarget(9);
    // A plain base state is refused just like a rummy state: the target must really be a poker
    // state.
    for (const CClientGameStateBase* other : {static_cast<const CClientGameStateBase*>(&rummyTarget), &baseTarget})
    {
        auto state = from.clone();
        EXPECT_THROW(state->beginEvent(event(Event::kChangeDealer, 3), *other, false), std::bad_cast);
        EXPECT_THROW(state->finishEvent(event(Event::kChangeDealer, 3), *other, false), std::bad_cast);
        // Comparing the byte forms covers more than the dealer index, so a change made before the
        // type check would show.
        EXPECT_EQ(bytesOf(*state, 248), bytesOf(from, 248));
    }
    CRummyClientGameState rummyState(9);
    EXPECT_THROW(rummyState.beginEvent(event(Event::kChangeDealer, 3), target, false), std::bad_cast);
    // The check works the other way too: a rummy state refuses a poker target and its dealer index
    // stays 255.
    EXPECT_EQ(rummyState.dealerIdx, 255u);
}

// ---- Rummy

CRummyClientGameState rummyTable(std::int32_t state)
{
    CRummyClientGameState table(4);
    table.gameType = 'A';
    table.rummyState = state;
    for (std::size_t i = 0; i < table.seats.size(); ++i)
        table.seats[i].id = static_cast<std::uint32_t>(200 + i);
    return table;
}

TEST(GameStateSteps, RummyCardToPlayerInStateSixIsDealtWhenTheStepBegins)
{
    struct Case
    {
        std::int32_t state;
        std::size_t duringCards;
    };
    // In state 6 the card is there after begin, in state 1 only after finish. The final hand is
    // the same {7} in both, so finish must not deal a second card in state 6.
    const Case cases[] = {{6, 1}, {1, 0}};
    for (const Case& c : cases)
    {
        const CRummyClientGameState from = rummyTable(c.state);
        CRummyClientGameState target = from;
        target.seats[1].cards.assign({7});
        const CPlayed p = play(from, event(Event::kCardToPlayer, 1), target, false);
        EXPECT_EQ(rummy(p.during).seats[1].cards.cardCount(), c.duringCards) << c.state;
        EXPECT_EQ(rummy(p.after).seats[1].cards.cards(), (Cards{7})) << c.state;
    }
}

TEST(GameStateSteps, RummyOpenDeckAndFinishSlotCopyTheTarget)
{
    const CRummyClientGameState from = rummyTable(1);
    CRummyClientGameState target = from;
    target.seats[2].cards.assign({1, 2, 3});
    target.openDeck = {{40, 1}, {41, 2}};

    // Deck and hand are both taken from the target at finish, the two opened cards and seat 2's
    // three. Nothing about them changes at begin.
    const CPlayed toDeck = play(from, event(Event::kCardToOpenDeck, 2), target, false);
    EXPECT_TRUE(rummy(toDeck.during).openDeck.empty());
    EXPECT_EQ(rummy(toDeck.after).openDeck, target.openDeck);
    EXPECT_EQ(rummy(toDeck.after).seats[2].cards.cards(), (Cards{1, 2, 3}));

    // Taking from the deck splits the copy: the deck matches the target at begin, as the card
    // leaves it, and the hand follows at finish.
    const CPlayed fromDeck = play(from, event(Event::kCardFromOpenDeck, 2), target, false);
    EXPECT_EQ(rummy(fromDeck.during).openDeck, target.openDeck);
    EXPECT_TRUE(rummy(fromDeck.during).seats[2].cards.cards().empty());
    EXPECT_EQ(rummy(fromDeck.after).seats[2].cards.cards(), (Cards{1, 2, 3}));

    // Only the hand is copied here; the open deck stays empty although the target's has two cards.
    const CPlayed slot = play(from, event(Event::kCardToFinishSlot, 2), target, false);
    EXPECT_TRUE(rummy(slot.after).openDeck.empty());
    EXPECT_EQ(rummy(slot.after).seats[2].cards.cards(), (Cards{1, 2, 3}));

    // Rummy steps do not touch flag A; its pots are cleared by the base.
    CRummyClientGameState flagged = from;
    flagged.flags = CClientGameStateBase::kFlagA;
    flagged.desk.addFundsToPot(70);
    flagged.beginEvent(event(Event::kChangeDealer, 1), target, false);
    EXPECT_EQ(flagged.flags, CClientGameStateBase::kFlagA);
    flagged.clearPots();
    EXPECT_EQ(flagged.desk.pot(), 0);
}

// A whole hand from an empty table to the target, event by event, as the owner plays it.
TEST(GameStateSteps, AHandPlayedOutArrivesAtTheTarget)
{
    CClientGameState from = table();
    from.dealerIdx = 8;
    CClientGameState target = from;
    // The target gives the cards and boards. Its cash, bets and pot stay at their starting values,
    // so the amounts checked at the end have to come from the events.
    target.dealerIdx = 0;
    target.seats[1].cards.assign({51, 50});
    target.seats[2].cards.assign({-1, -1});
    target.desk.setBoards({0, 4, 8}, {});

    const std::vector<CAnimationEvent> events = {
        event(Event::kChangeDealer, 0),
        event(Event::kCardToPlayer, 1), event(Event::kCardToPlayer, 2), event(Event::kCardToPlayer, 1), event(Event::kCardToPlayer, 2),
        event(Event::kChangeBet, 1, 0, 10), event(Event::kChangeBet, 2, 0, 20),
        event(Event::kBetsToPot, 255),
        event(Event::kCardToTable, 255), event(Event::kCardToTable, 255), event(Event::kCardToTable, 255),
        event(Event::kPotToPlayer, 2, 0, 30),
        event(Event::kPotToCash, 2, 0, 30, 30),
    };
    // Each event starts from a clone of the previous result, so errors carry over into later
    // steps. Begin and finish share one clone here, since only the finished state matters.
    std::unique_ptr<CClientGameStateBase> state = from.clone();
    for (const CAnimationEvent& e : events)
    {
        auto next = state->clone();
        next->beginEvent(e, target, false);
        next->finishEvent(e, target, false);
        state = std::move(next);
    }
    const CClientGameState& end = poker(state);
    EXPECT_EQ(end.dealerIdx, 0u);
    EXPECT_EQ(end.seats[1].cards.cards(), (Cards{51, 50}));
    EXPECT_EQ(end.seats[2].cards.cards(), (Cards{-1, -1}));
    EXPECT_EQ(end.desk.board(), (Cards{0, 4, 8}));
    EXPECT_EQ(end.desk.pot(), 0);
    // Seat 1 pays 10 and wins nothing. Seat 2 pays 20, wins the pot of 10 + 20 = 30 as a bet, and
    // the last event turns that bet into cash: 1000 - 20 + 30 = 1010.
    EXPECT_EQ(end.seats[1].cash, 990);
    EXPECT_EQ(end.seats[2].cash, 1010);
    EXPECT_EQ(end.seats[2].bet, 0);
    EXPECT_EQ(from.seats[1].cards.cardCount(), 0u);
}

}  // namespace

}  // namespace zad_game_state_steps_test
