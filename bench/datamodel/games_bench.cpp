// Game records on their hot paths. Bars: processGameState of a 9-seat state with 30 events
// (compaction included) at most 100 us; nextStep deep in a 200-step record at most 50 us.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"

namespace
{

using Poker::CAnimationEvent;
using Poker::CClientGameState;

// Makes the same hand for any game id. Each call returns a separate state, so a caller may change
// or store it freely.
CClientGameState nineSeats(std::uint32_t gameId)
{
    CClientGameState state(9);
    state.gameId = gameId;
    state.tableId = 500;
    state.tableState = 1;
    state.roundN = 1;
    state.activeIdx = 3;
    state.secPerMove = 15;
    state.dealerIdx = 0;
    for (std::uint32_t i = 0; i < 9; ++i)
    {
        Poker::CClientSeat& seat = state.seats[i];
        seat.id = 100 + i;
        seat.nk = "player";
        // Cash and bet add up to 10,000 at every seat: seat 3 has 9,970 left and 30 bet.
        seat.cash = 10000 - i * 10;
        seat.bet = i * 10;
        seat.flags = Poker::CBaseSeat::kInHand | Poker::CBaseSeat::kChanged;
        // Seat 0 gets cards 0 and 13, seat 8 gets 8 and 21, so no card is dealt twice.
        seat.cards.assign({static_cast<std::int32_t>(i), static_cast<std::int32_t>(i + 13)});
    }
    state.desk.addFundsToPot(500);
    return state;
}

CAnimationEvent event(std::int32_t type, std::uint32_t seat, std::int32_t action = 0, std::int64_t funds = 0)
{
    CAnimationEvent e(type);
    e.m_seatIdx = seat;
    e.m_action = action;
    e.m_funds = funds;
    return e;
}

// Thirty events of a betting round: bets, actions, active-seat moves, cards and pots.
std::vector<CAnimationEvent> thirtyEvents()
{
    // Nine seats with three events each make 27, and the three table events after the loop bring
    // them to 30.
    std::vector<CAnimationEvent> events;
    for (std::uint32_t i = 0; i < 9; ++i)
    {
        events.push_back(event(CAnimationEvent::kChangeActive, i));
        // Even seats get action 3 and odd seats action 4, each with funds of 10.
        events.push_back(event(CAnimationEvent::kPlayerAction, i, i % 2 == 0 ? 3 : 4, 10));
        events.push_back(event(CAnimationEvent::kChangeBet, i, 0, 10));
    }
    // These events belong to no seat: 255 lies outside the seats 0 to 8.
    events.push_back(event(CAnimationEvent::kBetsToPot, 255));
    events.push_back(event(CAnimationEvent::kCardToTable, 255));
    events.push_back(event(CAnimationEvent::kCardToTable, 255));
    return events;
}

void BM_ProcessGameState(benchmark::State& state)
{
    // The benchmark's argument, 0 or 1, switches parallel animations. The configuration is one
    // shared instance, which is why the setting is put back to false at the end.
    Poker::common::CPokerConfiguration::instance()->setUseParallelAnimations(state.range(0) != 0);
    auto model = std::make_unique<Poker::cdm::CClientDataModel>(zad::base::CStringUtf8(), zad::base::CStringUtf8());
    model->games().setRecordLimit(64);
    const std::vector<CAnimationEvent> events = thirtyEvents();
    std::uint32_t gameId = 1;
    CClientGameState received = nineSeats(gameId);
    // The game's first state goes in before the timing, so the measured calls add to a game
    // already begun.
    model->processGameState(received, {});
    std::uint32_t steps = 0;
    for (auto _ : state)
    {
        // A new game now and then keeps the records small; its first state is not measured.
        if (++steps == 100)
        {
            state.PauseTiming();
            // The first game takes 99 measured states. The hundredth turn moves on to game 2, and
            // from there each game takes 100.
            steps = 0;
            received = nineSeats(++gameId);
            model->processGameState(received, {});
            // Drained while the clock stands still, or the loop below would be charged for the
            // first state's notifications.
            while (model->notifications().take())
            {
            }
            state.ResumeTiming();
        }
        // The notifications are taken out within the measured time, so the figure covers both
        // making and draining them, and the queue can't grow from turn to turn.
        model->processGameState(received, events);
        while (auto notification = model->notifications().take())
            benchmark::DoNotOptimize(notification);
    }
    Poker::common::CPokerConfiguration::instance()->setUseParallelAnimations(false);
}
BENCHMARK(BM_ProcessGameState)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_NextStepDeep(benchmark::State& state)
{
    Poker::cdm::CGamesCache games(nullptr);
    std::vector<CAnimationEvent> events;
    for (std::uint32_t i = 0; i < 6; ++i)
        events.push_back(event(CAnimationEvent::kChangeDealer, i));
    // All 200 states go to game 1 with the same six events, which gives the cursor below a long
    // record to stand in.
    for (std::uint32_t step = 0; step < 200; ++step)
        games.addGameState(events, nineSeats(1));
    Poker::cdm::CGameStateStep out;
    for (auto _ : state)
    {
        // Made anew each turn, so every call starts from the same place whatever nextStep does to
        // the cursor.
        Poker::cdm::CGameCursor cursor = games.cursorAtStart(1, true);
        cursor.sendFull = false;
        cursor.notify = false;
        // Counting from 0, step 199 is the last of the 200 states added, and event 4 is the fifth
        // of the six given with it.
        cursor.stepIdx = 199;
        cursor.eventIdx = 4;
        benchmark::DoNotOptimize(games.nextStep(cursor, out, false));
    }
}
BENCHMARK(BM_NextStepDeep)->Unit(benchmark::kMicrosecond);

}  // namespace
