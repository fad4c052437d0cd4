// The hand-history export on its hot path. Bar: the lines of a 60-step hand, walked from its
// first step as every received state may ask, at most 1 ms without file I/O.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/hand_history_writer.h"

namespace
{

using Poker::CAnimationEvent;
using Poker::CClientGameState;

constexpr std::uint32_t kGameId = 9100;
// The states and the table description passed to the writer both use this id, so the two must stay
// the same.
constexpr std::uint32_t kTableId = 600;

// The opening state, with no cards dealt yet. playHand changes this one object step by step, so
// each later state carries everything that came before.
CClientGameState sixSeats()
{
    CClientGameState state(6);
    state.gameId = kGameId;
    state.tableId = kTableId;
    state.tableState = 1;
    state.dealerIdx = 0;
    state.clientIdx = 2;
    state.stepFunds = 10;
    for (std::uint32_t i = 0; i < 6; ++i)
    {
        Poker::CClientSeat& seat = state.seats[i];
        seat.id = 100 + i;
        seat.nk = "player";
        seat.cash = 10000;
        seat.flags = Poker::CBaseSeat::kInHand;
    }
    return state;
}

CAnimationEvent action(std::uint32_t seat, std::int32_t code, std::int64_t funds)
{
    CAnimationEvent e(CAnimationEvent::kPlayerAction);
    e.m_seatIdx = seat;
    e.m_action = code;
    e.m_funds = funds;
    return e;
}

// A hand of 60 steps: the start, the deal, 56 calls and checks over four streets, the pot and
// the end.
void playHand(Poker::cdm::CClientDataModel& model)
{
    CClientGameState state = sixSeats();
    model.processGameState(state, {});
    // Seat i gets cards 2i and 2i + 1, so the six seats hold 0 to 11, clear of the board's 40 to
    // 44.
    for (std::uint32_t i = 0; i < 6; ++i)
        state.seats[i].cards.assign({static_cast<std::int32_t>(i * 2), static_cast<std::int32_t>(i * 2 + 1)});
    model.processGameState(state, {});
    const std::int32_t boardCards[] = {40, 41, 42, 43, 44};
    for (std::uint32_t step = 0; step < 56; ++step)
    {
        const std::uint32_t seat = step % 6;
        // Fourteen steps a street: steps 0 to 13 are street 0, 14 to 27 street 1, 28 to 41 street
        // 2 and 42 to 55 street 3.
        const std::uint32_t street = step / 14;
        // Brings the board to 0, 3, 4 and 5 cards for streets 0 to 3. The loop adds three cards at
        // step 14 and one each at steps 28 and 42; on other steps the board is already full enough
        // and nothing is added.
        while (state.desk.board().size() < (street == 0 ? 0u : street + 2u) && state.desk.board().size() < 5)
            state.desk.addBoardCard(boardCards[state.desk.board().size()]);
        state.seats[seat].cash -= 10;
        state.seats[seat].bet += 10;
        // As 3 divides 6, seats 0 and 3 always send action 2 with no funds, and the other four
        // always send action 3 with 10.
        model.processGameState(state, {action(seat, step % 3 == 0 ? 2 : 3, step % 3 == 0 ? 0 : 10)});
    }
    state.tableState = 2;
    model.processGameState(state, {});
    state.tableState = 3;
    CAnimationEvent pot(CAnimationEvent::kPotToPlayer);
    pot.m_seatIdx = 2;
    pot.m_funds = 500;
    model.processGameState(state, {pot});
}

void BM_HandHistoryLines(benchmark::State& state)
{
    Poker::cdm::CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    // The hand is played once, ahead of the loop, so only the export is timed.
    playHand(model);
    Poker::CTableInfoPermanent table;
    table.m_id = kTableId;
    table.m_gameType = 'H';
    table.m_potType = 'U';
    table.m_moneyType = 'R';
    table.m_blinds = {5, 10};
    const int phase = static_cast<int>(state.range(0));
    std::size_t lines = 0;
    for (auto _ : state)
    {
        // A new writer each turn carries nothing over from the turn before, so each one has the
        // whole hand to walk.
        Poker::cdm::CHandHistoryWriter writer(model, table, nullptr, kGameId);
        std::vector<zad::base::CStringUtf8> out;
        bool separate = false;
        benchmark::DoNotOptimize(writer.buildText(phase, out, separate));
        lines = out.size();
    }
    // Reported beside the time, so that a hand stored short or an export with no lines shows up
    // instead of passing for a fast one.
    state.counters["steps"] = static_cast<double>(model.games().stepCount(kGameId));
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_HandHistoryLines)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
