#include "table/panels/stake/stake_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "protocol/gamestate/client_game_state.h"
#include "table/panels/stake/stake_math.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::forms::zad_stake_state_test
{
namespace
{

// Six seats, the client on seat 2 with 900 behind and 50 bet, seat 4 bet 150; 300 in the pot.
Poker::CClientGameState raiseState()
{
    Poker::CClientGameState state(6);
    state.clientIdx = 2;
    state.seats[2].id = 11;
    state.seats[2].cash = 900;
    state.seats[2].bet = 50;
    state.seats[4].id = 12;
    state.seats[4].bet = 150;
    state.desk.addFundsToPot(300);
    state.callFunds = 100;
    state.minRaiseFunds = 200;
    state.maxRaiseFunds = 600;
    state.stepFunds = 100;
    state.available = {9};
    return state;
}

TEST(StakeState, LimitsOfAState)
{
    Poker::CClientGameState state = raiseState();
    const CStakeLimits limits = stakeLimitsOf(state, 'U');
    EXPECT_EQ(limits.money, 900);
    EXPECT_EQ(limits.bet, 50);
    EXPECT_EQ(limits.maxSeatBet, 150);
    EXPECT_EQ(limits.potAfterCall, 300 + 50 + 150 + 100);
    EXPECT_EQ(limits.callFunds, 100);
    EXPECT_EQ(limits.potType, 'U');
    EXPECT_TRUE(limits.raiseAvailable);
    EXPECT_FALSE(limits.betAvailable);
    EXPECT_EQ(limits.minimum(), 200);
    // A half pot raise from this state: 150 + 300 = 450 to, within the stack.
    EXPECT_EQ(potFractionTotal(limits, 0.5), 450);

    // The client away from the table, or a seat index past the seats: nothing of its own.
    for (std::uint32_t seat : {Poker::CClientGameState(6).clientIdx, 6u, 200u})
    {
        state.clientIdx = seat;
        const CStakeLimits away = stakeLimitsOf(state, 'P');
        EXPECT_EQ(away.money, 0) << seat;
        EXPECT_EQ(away.bet, 0) << seat;
    }

    // Bets at the 64-bit end saturate the pot.
    state.seats[0].bet = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(stakeLimitsOf(state, 'U').potAfterCall, std::numeric_limits<std::int64_t>::max());
}

TEST(StakeState, Phase)
{
    Poker::CClientGameState state = raiseState();
    EXPECT_FALSE(isPostFlop(state, 0));
    state.desk.addBoardCard(12);
    EXPECT_TRUE(isPostFlop(state, 0));
    EXPECT_FALSE(isPostFlop(state, 1));  // a game that deals one board card before the flop
    EXPECT_TRUE(isPostFlop(state, -3));
}

}  // namespace
}  // namespace Poker::forms::zad_stake_state_test
