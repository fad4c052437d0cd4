// Compaction of the animation events of a new step, one table of cases with the switches on
// and off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/event_compaction.h"
#include "protocol/gamestate/client_game_state.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_event_compaction_test
{

namespace
{

using Poker::CAnimationEvent;
using Poker::CClientGameState;
using Poker::cdm::CCompactionSwitches;

// Sets the fields that the cases vary; the others stay as the constructor leaves them. highU
// carries a short text mark: in the rows below, "TO" and "UB" on a folded event show up as a
// trailing 1 in the expected params.
CAnimationEvent ev(std::int32_t type, std::uint32_t seat, std::int32_t action = 0, std::int64_t funds = 0,
                   const char* highU = "")
{
    CAnimationEvent e(type);
    e.m_seatIdx = seat;
    e.m_action = action;
    e.m_funds = funds;
    e.m_highCMnemoU = highU;
    return e;
}

// What must be left of one event after compaction. The surviving event's own action and funds are
// not compared, so a fold shows only through params and the number of events.
struct Out
{
    std::int32_t type;
    std::uint32_t seat;
    // Values taken from the events folded into this one, in the order they are appended, such as
    // funds and then seat for a change-bet. Empty means that nothing was folded in and no previous
    // index was recorded.
    std::vector<std::int64_t> params;
};

struct Case
{
    const char* name;
    CCompactionSwitches switches;
    std::vector<CAnimationEvent> events;
    std::vector<Out> expected;
};

// The switches are set by position, so reordering the members of CCompactionSwitches would change
// these presets without a compile error. Even with all of them off, bets, antes and equal actions
// still fold.
constexpr CCompactionSwitches kSequential{false, false, false, false};
constexpr CCompactionSwitches kParallel{true, true, true, false};
// With the second and third switch off, cards to players and widow cards stay separate events.
constexpr CCompactionSwitches kParallelNoCards{true, false, false, false};
// Differs from kParallel in the last switch alone, which keeps pots to players and pots to cash
// apart while rakes still fold.
constexpr CCompactionSwitches kParallelSequentialPots{true, true, true, true};

// Plain numbers, not taken from the library's own names, so they must be kept equal to the type
// codes that the compaction looks for.
constexpr std::int32_t kBetsToPot = 3, kChangeBet = 4, kChangeDealer = 5, kChangeActive = 6, kPotToPlayer = 7,
                       kPotToRake = 8, kAction = 9, kSingleBetToPot = 11, kPotToCash = 12, kCardToPlayer = 1,
                       kCardToTable = 2, kCardToWidow = 16, kPause = 18, kBetToWinner = 19, kHighlight = 20,
                       kBetToRake = 22, kAnteToPot = 23, kChangeAnte = 24;

// Each row holds a name, the switches, the events of one step and what must remain of them. In the
// first row seat 1 bets 5 and seat 2 bets 10: the second event vanishes, and its funds and seat
// become the params {10, 2} of the first. The sweep to the pot ends the folding, so a later
// change-bet opens a group of its own.
std::vector<Case> cases()
{
    // A card group ends when dealing comes back to its first seat: 0, 1, 2, 0, 1, 2 leaves two
    // events for seat 0 with {1, 2} each, whereas 4, 4, 4 leaves one with {4, 4}. A pot to a
    // player appends seat, funds, action and mark, so 20 to seat 2 with action 1 and "UB" gives
    // {2, 20, 1, 1}. The change-active and change-dealer rows depend on the indexes set in the
    // test body.
    return {
        {"blinds fold into the first change-bet", kSequential,
         {ev(kChangeBet, 1, 0, 5), ev(kChangeBet, 2, 0, 10), ev(kBetsToPot, 255)},
         {{kChangeBet, 1, {10, 2}}, {kBetsToPot, 255, {}}}},
        {"a change-bet after the sweep starts anew", kSequential,
         {ev(kChangeBet, 1, 0, 5), ev(kBetsToPot, 255), ev(kChangeBet, 2, 0, 10), ev(kChangeBet, 3, 0, 20)},
         {{kChangeBet, 1, {}}, {kBetsToPot, 255, {}}, {kChangeBet, 2, {20, 3}}}},
        {"a single bet of the same seat stops the scan", kSequential,
         {ev(kChangeBet, 1, 0, 5), ev(kSingleBetToPot, 1), ev(kChangeBet, 2, 0, 10)},
         {{kChangeBet, 1, {}}, {kSingleBetToPot, 1, {}}, {kChangeBet, 2, {}}}},
        {"a single bet of another seat does not", kSequential,
         {ev(kChangeBet, 1, 0, 5), ev(kSingleBetToPot, 4), ev(kChangeBet, 2, 0, 10)},
         {{kChangeBet, 1, {10, 2}}, {kSingleBetToPot, 4, {}}}},
        {"antes fold until ante-to-pot", kSequential,
         {ev(kChangeAnte, 0, 0, 1), ev(kChangeAnte, 1, 0, 1), ev(kAnteToPot, 255), ev(kChangeAnte, 2, 0, 1)},
         {{kChangeAnte, 0, {1, 1}}, {kAnteToPot, 255, {}}, {kChangeAnte, 2, {}}}},
        {"same actions fold, sign-extended, timed out marked", kSequential,
         {ev(kAction, 0, -3, 0), ev(kAction, 1, 5, 7), ev(kAction, 2, -3, 9, "TO")},
         {{kAction, 0, {-3, 2, 9, 1}}, {kAction, 1, {}}}},
        {"change-active of another seat goes", kSequential,
         {ev(kChangeActive, 4), ev(kAction, 1, 2)},
         {{kAction, 1, {}}}},
        {"change-active of the active seat records the previous twice", kSequential,
         {ev(kChangeActive, 3), ev(kAction, 1, 2)},
         {{kChangeActive, 3, {6, 6}}, {kAction, 1, {}}}},
        {"a lone change-dealer gets the previous dealer", kParallel,
         {ev(kChangeDealer, 2)},
         {{kChangeDealer, 2, {1}}}},
        {"a lone change-dealer, sequential, gets it twice", kSequential,
         {ev(kChangeDealer, 2)},
         {{kChangeDealer, 2, {1, 1}}}},
        {"two rounds to three seats are two groups", kParallel,
         {ev(kCardToPlayer, 0), ev(kCardToPlayer, 1), ev(kCardToPlayer, 2), ev(kCardToPlayer, 0),
          ev(kCardToPlayer, 1), ev(kCardToPlayer, 2)},
         {{kCardToPlayer, 0, {1, 2}}, {kCardToPlayer, 0, {1, 2}}}},
        {"cards in a row to one seat are one group", kParallel,
         {ev(kCardToPlayer, 4), ev(kCardToPlayer, 4), ev(kCardToPlayer, 4)},
         {{kCardToPlayer, 4, {4, 4}}}},
        {"cards to players stay apart without their switch", kParallelNoCards,
         {ev(kCardToPlayer, 0), ev(kCardToPlayer, 1), ev(kCardToWidow, 255, 1), ev(kCardToWidow, 255, 2)},
         {{kCardToPlayer, 0, {}}, {kCardToPlayer, 1, {}}, {kCardToWidow, 255, {}}, {kCardToWidow, 255, {}}}},
        {"widow cards group with their switch", kParallel,
         {ev(kCardToWidow, 255, 1), ev(kCardToWidow, 255, 2)},
         {{kCardToWidow, 255, {255, 2}}}},
        {"board cards group, second board flagged", kParallel,
         {ev(kCardToTable, 255, 0), ev(kCardToTable, 255, 0), ev(kCardToTable, 255, 1)},
         {{kCardToTable, 255, {0, 1}}}},
        {"board cards stay apart sequentially", kSequential,
         {ev(kCardToTable, 255), ev(kCardToTable, 255)},
         {{kCardToTable, 255, {}}, {kCardToTable, 255, {}}}},
        {"pots to players group with the uncalled flag", kParallel,
         {ev(kPotToPlayer, 1, 0, 50), ev(kPotToRake, 255, 0, 3), ev(kPotToPlayer, 2, 1, 20, "UB"),
          ev(kPotToRake, 255, 1, 2)},
         {{kPotToPlayer, 1, {2, 20, 1, 1}}, {kPotToRake, 255, {255, 2, 1}}}},
        {"sequential pots stay apart, rakes still fold", kParallelSequentialPots,
         {ev(kPotToPlayer, 1, 0, 50), ev(kPotToPlayer, 2, 1, 20), ev(kPotToRake, 255, 0, 3),
          ev(kPotToRake, 255, 1, 2), ev(kPotToCash, 1, 0, 5), ev(kPotToCash, 2, 0, 6)},
         {{kPotToPlayer, 1, {}}, {kPotToPlayer, 2, {}}, {kPotToRake, 255, {255, 2, 1}}, {kPotToCash, 1, {}},
          {kPotToCash, 2, {}}}},
        {"pot-to-cash, bet-to-winner and bet-to-rake group", kParallel,
         {ev(kPotToCash, 1, 0, 5), ev(kBetToWinner, 1, 2, 7), ev(kPotToCash, 2, 0, 6, "UB"), ev(kBetToWinner, 3, 2, 8),
          ev(kBetToRake, 1, 0, 1), ev(kBetToRake, 3, 0, 2)},
         {{kPotToCash, 1, {2, 6, 1}}, {kBetToWinner, 1, {3, 8, 2}}, {kBetToRake, 1, {3, 2}}}},
        {"a pause after the same kind of event goes", kParallel,
         {ev(kAction, 1, 2), ev(kPause, 255, 0, 500), ev(kAction, 2, 3), ev(kPause, 255, 0, 700),
          ev(kCardToTable, 255), ev(kPause, 255, 0, 900)},
         {{kAction, 1, {}}, {kPause, 255, {}}, {kAction, 2, {}}, {kCardToTable, 255, {}}, {kPause, 255, {}}}},
        {"highlights group while their flag holds", kParallel,
         {ev(kHighlight, 1, 1), ev(kHighlight, 2, 1), ev(kHighlight, 3, 0), ev(kHighlight, 4, 1)},
         {{kHighlight, 1, {2, 1}}, {kHighlight, 3, {}}, {kHighlight, 4, {}}}},
    };
}

class EventCompactionTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(EventCompactionTest, CompactsAsTheTableWindowAnimates)
{
    const Case& c = GetParam();
    CClientGameState previous(6);
    // Comes back in the change-dealer rows: {1} with the parallel switches, {1, 1} with the
    // sequential ones.
    previous.dealerIdx = 1;
    previous.activeIdx = 6;  // a seat index the events never use, to see it copied
    CClientGameState state(6);
    // Decides which change-active survives: the one for seat 3 stays, the one for seat 4 is
    // dropped.
    state.activeIdx = 3;
    // Must not be zero, or the change-active of the active seat would be dropped too and its row
    // would fail.
    state.secPerMove = 15;
    // The compaction rewrites the vector in place and the parameter is const, so it gets a copy.
    std::vector<CAnimationEvent> events = c.events;
    Poker::cdm::compactAnimationEvents(events, previous, state, c.switches);
    // A mismatch has to end the test here, because the loop uses one index for both vectors.
    ASSERT_EQ(events.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ(events[i].m_type, c.expected[i].type) << c.name << " #" << i;
        EXPECT_EQ(events[i].m_seatIdx, c.expected[i].seat) << c.name << " #" << i;
        // The values are 64 bits wide, so an action of -3 must arrive as -3; widened without its
        // sign it would read 4294967293.
        EXPECT_EQ(events[i].m_params, c.expected[i].params) << c.name << " #" << i;
    }
}

// The generated tests are told apart by number, which is why the checks print the row's name.
INSTANTIATE_TEST_SUITE_P(Cases, EventCompactionTest, ::testing::ValuesIn(cases()));

TEST(EventCompactionMoveTimerTest, ChangeActiveGoesInAGameWithoutMoveTimer)
{
    CClientGameState previous(6);
    CClientGameState state(6);
    state.activeIdx = 3;
    state.secPerMove = 0;
    // Seat 3 is the active seat, so with a move timer its change-active would stay, as in the
    // table of cases; here only the action is left.
    std::vector<CAnimationEvent> events{ev(kChangeActive, 3), ev(kAction, 3, 2)};
    Poker::cdm::compactAnimationEvents(events, previous, state, kParallel);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].m_type, kAction);
}

}  // namespace

}  // namespace zad_event_compaction_test
