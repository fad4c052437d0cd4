/*
 * Copies a game state into the plain limits and phase flag that the stake arithmetic works on, so
 * the results do not follow later changes of the state.
 */
#include "table/panels/stake/stake_state.h"

#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/amount_math.h"

namespace Poker::forms
{

namespace
{

constexpr std::int32_t kActionBet = 8;
constexpr std::int32_t kActionRaise = 9;

}  // namespace

CStakeLimits stakeLimitsOf(const Poker::CClientGameState& state, std::int32_t potType)
{
    CStakeLimits limits;
    limits.callFunds = state.callFunds;
    limits.minRaiseFunds = state.minRaiseFunds;
    limits.maxRaiseFunds = state.maxRaiseFunds;
    limits.stepFunds = state.stepFunds;
    limits.betAvailable = state.isActionAvailable(kActionBet);
    limits.raiseAvailable = state.isActionAvailable(kActionRaise);
    limits.potType = static_cast<char>(potType);
    limits.maxSeatBet = state.maxSeatBet();
    // A seat index the state does not have is no seat.
    if (state.clientIdx < state.seats.size())
    {
        const CClientSeat& seat = state.seats[state.clientIdx];
        limits.money = seat.cash;
        limits.bet = seat.bet;
    }
    std::int64_t pot = state.desk.pot();
    // The client's own seat is in this sum, so just the call is added after it: a desk pot of 300,
    // bets of 100 and 200 and a call of 100 give 700.
    for (const CClientSeat& seat : state.seats)
        pot = saturatingAdd(pot, seat.bet);
    limits.potAfterCall = saturatingAdd(pot, state.callFunds);
    return limits;
}

bool isPostFlop(const Poker::CClientGameState& state, int boardCardsBeforeFlop)
{
    // A negative count becomes 0, because cast to size_t it would turn huge and no board would
    // exceed it.
    const std::size_t before = boardCardsBeforeFlop < 0 ? 0 : static_cast<std::size_t>(boardCardsBeforeFlop);
    return state.desk.board().size() > before;
}

}  // namespace Poker::forms
