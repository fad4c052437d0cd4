// Reading a received game state and cloning it are the data model's hot paths: every
// game-state message is read once and then cloned once per animation event.
// Bars: a 10-seat state read at protocol version 248 under 20 us, its clone under 10 us.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/gamestate/client_game_state_base.h"

namespace
{

// A hand in progress at a full ten-seat table: every seat sent in full.
Poker::CClientGameStateBase tenSeatState()
{
    Poker::CClientGameStateBase state(10);
    for (std::uint32_t i = 0; i < 10; ++i)
    {
        Poker::CClientSeat& seat = state.seats[i];
        seat.id = 100000 + i;
        seat.flags = Poker::CBaseSeat::kChanged | Poker::CBaseSeat::kInHand;
        seat.cash = 1234567 + i;
        seat.bet = 2000;
        seat.lvl = 12;
        seat.cards.assign({static_cast<std::int32_t>(i), static_cast<std::int32_t>(i + 20)});
        seat.nk = "player_nick_long";
        seat.dn = "Display Name";
        seat.avt = 77;
        seat.wc = 12.5f;
    }
    state.desk.addBoardCard(51);
    state.desk.addBoardCard(45);
    state.desk.addBoardCard(22);
    state.desk.addFundsToPot(50000);
    state.available = {1, 3, 9};
    state.activeIdx = 4;
    state.clientIdx = 2;
    state.seatRakes = {10, 20};
    return state;
}

std::vector<char> bytesOf(const Poker::CClientGameStateBase& state, std::uint32_t version)
{
    std::vector<char> bytes(state.size(version));
    Poker::COutStream out(bytes.data(), bytes.size(), version);
    state.write(out);
    return bytes;
}

void BM_ReadTenSeatState(benchmark::State& st)
{
    const std::vector<char> bytes = bytesOf(tenSeatState(), 248);
    for (auto _ : st)
    {
        // Always into a new object, as the data model reads it.
        Poker::CClientGameStateBase state;
        Poker::CInStream in(bytes.data(), bytes.size(), 248);
        state.read(in);
        benchmark::DoNotOptimize(state);
        if (in.failed())
            st.SkipWithError("the state did not read back");
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadTenSeatState)->Unit(benchmark::kMicrosecond);

void BM_CloneTenSeatState(benchmark::State& st)
{
    const Poker::CClientGameStateBase state = tenSeatState();
    for (auto _ : st)
    {
        auto copy = state.clone();
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CloneTenSeatState)->Unit(benchmark::kMicrosecond);

}  // namespace
