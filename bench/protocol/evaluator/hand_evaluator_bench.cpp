// The table window evaluates every seat's high and low hand on each game-state change; the
// Chinese-poker panel lists every hand of a kind in thirteen cards.
// Bars (release build): a 10-seat Omaha hi-lo table (best high and low of every seat, full
// board) well under 1 ms; the 13-card listing under 5 ms.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "protocol/evaluator/hand_evaluator.h"

namespace
{

using Poker::CHandEvaluator;
using Poker::CPokerCombination;

// Ranks 0-12 and suits 0-3 as codes.
constexpr std::int32_t code(int rank, int suit)
{
    return rank * 4 + suit;
}

void evaluate(benchmark::State& state, std::int32_t gameType, const std::vector<std::int32_t>& own,
              const std::vector<std::int32_t>& board, std::uint32_t ownLimit, std::uint32_t boardLimit)
{
    for (auto _ : state)
    {
        CHandEvaluator evaluator(gameType, own, board, ownLimit, boardLimit, 0);
        CPokerCombination high = evaluator.bestHigh();
        CPokerCombination low = evaluator.bestLow();
        benchmark::DoNotOptimize(high);
        benchmark::DoNotOptimize(low);
    }
}

void holdemSevenCards(benchmark::State& state)
{
    evaluate(state, 'H', {code(12, 3), code(11, 2)}, {code(10, 3), code(9, 1), code(3, 0), code(3, 2), code(8, 3)}, 2,
             5);
}
BENCHMARK(holdemSevenCards);

void omahaHiLoFullBoard(benchmark::State& state)
{
    evaluate(state, 'P', {code(12, 0), code(0, 1), code(11, 2), code(11, 3)},
             {code(1, 0), code(2, 1), code(6, 2), code(10, 0), code(9, 1)}, 2, 3);
}
BENCHMARK(omahaHiLoFullBoard);

void sixCardOmahaHiLo(benchmark::State& state)
{
    evaluate(state, ']', {code(12, 0), code(0, 1), code(11, 2), code(11, 3), code(4, 0), code(5, 2)},
             {code(1, 0), code(2, 1), code(6, 2), code(10, 0), code(9, 1)}, 2, 3);
}
BENCHMARK(sixCardOmahaHiLo);

void omahaHiLoTenSeats(benchmark::State& state)
{
    const std::vector<std::int32_t> board = {code(1, 0), code(2, 1), code(6, 2), code(10, 0), code(9, 1)};
    std::vector<std::vector<std::int32_t>> seats;
    for (int seat = 0; seat < 10; ++seat)
    {
        // Four cards per seat that the board does not hold.
        std::vector<std::int32_t> own;
        for (int i = 0; i < 4; ++i)
            own.push_back(code((seat + 3 * i) % 13 == 1 ? 3 : (seat + 3 * i) % 13, (seat + i) % 4 == 0 ? 3 : (seat + i) % 4));
        seats.push_back(own);
    }
    for (auto _ : state)
    {
        for (const std::vector<std::int32_t>& own : seats)
        {
            CHandEvaluator evaluator('P', own, board, 2, 3, 0);
            CPokerCombination high = evaluator.bestHigh();
            CPokerCombination low = evaluator.bestLow();
            benchmark::DoNotOptimize(high);
            benchmark::DoNotOptimize(low);
        }
    }
}
BENCHMARK(omahaHiLoTenSeats)->Unit(benchmark::kMicrosecond);

void chineseThirteenCardsOfKind(benchmark::State& state)
{
    const std::vector<std::int32_t> cards = {code(12, 3), code(12, 2), code(12, 1), code(11, 3), code(11, 2),
                                             code(7, 3),  code(6, 3),  code(5, 3),  code(4, 3),  code(3, 0),
                                             code(2, 0),  code(1, 0),  code(0, 0)};
    for (auto _ : state)
    {
        CHandEvaluator evaluator('F', cards, {}, 5, 0, 0);
        std::vector<CPokerCombination> flushes = evaluator.allCombinationsOfKind(static_cast<std::int32_t>(state.range(0)));
        benchmark::DoNotOptimize(flushes);
    }
}
BENCHMARK(chineseThirteenCardsOfKind)->Arg(5)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
