// One hand of the local room's ten-seat Hold'em table from the deal to the payout: nine scripted
// players and a seated client who checks or folds when its time runs out, every state made for
// the watchers and the client, the showdown decided by the hand evaluator, a few log lines. Bar:
// under 1 ms a hand (a release build, its log sent to /dev/null): twenty tables each dealing a hand
// every few seconds then take well under a hundredth of one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "devtools/local_room/cash_table.h"
#include "protocol/core/message.h"

namespace
{

using zad::localroom::CashTableConfig;
using zad::localroom::CCashTable;
using zad::localroom::Clock;

std::unique_ptr<CCashTable> tenSeats(std::uint32_t seed)
{
    CashTableConfig config;
    config.id = 106;
    config.name = "Ten Max Hold'em";
    config.seats = 10;
    config.scriptedPlayers = 9;
    config.smallBlind = 1;
    config.bigBlind = 2;
    config.scriptedStack = 200;
    config.stepMs = 1;
    config.handPauseMs = 1;
    config.turnTimeoutMs = 1;
    config.allInPercent = 3;
    auto table = std::make_unique<CCashTable>(config, seed);
    // The client takes the tenth seat; no connection reads what it is sent.
    table->watch(7);
    if (table->sitDown(7, 100001, "bench", 9, 200).code != 0)
        return nullptr;
    return table;
}

void BM_TenSeatHandFromDealToPayout(benchmark::State& bench)
{
    std::uint32_t seed = 1;
    std::unique_ptr<CCashTable> table = tenSeats(seed);
    Clock::time_point now = Clock::now();
    std::size_t messages = 0;
    for (auto _ : bench)
    {
        if (!table)
        {
            bench.SkipWithError("the client could not sit down");
            return;
        }
        const std::size_t before = table->handsCompleted();
        // A hand is a few dozen steps; the bound catches a table that stopped dealing.
        for (int step = 0; step < 10000 && table->handsCompleted() == before; ++step)
        {
            now += std::chrono::milliseconds(2);
            messages += table->advance(now).size();
        }
        if (table->handsCompleted() == before)
        {
            bench.SkipWithError("no hand completed");
            return;
        }
        if (table->playerCount() < 10)
        {
            // Somebody went broke: a fresh table, outside the measure.
            bench.PauseTiming();
            table = tenSeats(++seed);
            bench.ResumeTiming();
        }
    }
    bench.counters["messages/hand"] =
        benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TenSeatHandFromDealToPayout)->Unit(benchmark::kMicrosecond);

}  // namespace
