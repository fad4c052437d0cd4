// The table window evaluates every seat's high and low hand on each game-state change; the
// Chinese-poker panel lists every hand of a kind in thirteen cards.
// Bars (release build): a 10-seat Omaha hi-lo table (best high and low of every seat, full
// board) under 10 us; the 13-card listing under 5 ms; seven-card Hold'em's best high strength
// side by side with a lookup-table evaluator (bench/protocol/evaluator/lookup_evaluator.h),
// which gives a strength as well: ratio of our time to its time at most 1, for an evaluator made
// per hand and one made once, each reading the deal's cards in place. The strength of an
// evaluator that copies the deal's cards, and the best high with its five cards (bestHigh()), are
// timed beside it without a bar.
// The million-hand run (RankedSearchAgreesWithPlainSearch/1000000, several minutes; select it
// with --benchmark_filter=Agrees) compares the evaluator's ranked search with the plain search
// over every candidate on random deals of every game type: "mismatches" must be 0. Leave it out
// of the timing runs with --benchmark_filter=-Agrees.
#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/protocol/evaluator/lookup_evaluator.h"
#include "bench/support/side_by_side.h"
#include "protocol/evaluator/hand_evaluator.h"
#include "tests/protocol/evaluator/random_deals.h"

namespace Poker
{
// The plain search, for the comparisons.
struct HandEvaluatorTestAccess
{
    static void usePlainSearch(CHandEvaluator& e) { e.usePlainSearch(); }
};
}  // namespace Poker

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
BENCHMARK(omahaHiLoTenSeats)->Name("omahaHiLoTenSeats/bar_under_10us")->Unit(benchmark::kMicrosecond);

// The same table dealt as a table is dealt: one shuffled deck, no card twice. (Four seats of the
// table above share a card with the board, which a deal never does; the evaluator ranks such
// input by table places, without the tables of rank counts.)
void omahaHiLoTenSeatsDealt(benchmark::State& state)
{
    std::mt19937 random(94);
    std::vector<std::int32_t> deck(52);
    for (std::int32_t i = 0; i < 52; ++i) deck[static_cast<std::size_t>(i)] = i;
    std::shuffle(deck.begin(), deck.end(), random);
    const std::vector<std::int32_t> board(deck.begin(), deck.begin() + 5);
    std::vector<std::vector<std::int32_t>> seats;
    for (std::size_t seat = 0; seat < 10; ++seat)
        seats.emplace_back(deck.begin() + 5 + 4 * static_cast<std::ptrdiff_t>(seat),
                           deck.begin() + 9 + 4 * static_cast<std::ptrdiff_t>(seat));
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
BENCHMARK(omahaHiLoTenSeatsDealt)->Name("omahaHiLoTenSeatsDealt/bar_under_10us")->Unit(benchmark::kMicrosecond);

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

// ---------------------------------------------------------------------------------------------
// Side by side with the lookup-table evaluator

// A deal as an equity count holds it: the seven cards in one array, the own two first. Both
// evaluators read the same array: ours as own and board cards in place.
struct HoldemDeal
{
    std::int32_t seven[7];

    Poker::CCardRange own() const { return Poker::CCardRange(seven, 2); }
    Poker::CCardRange board() const { return Poker::CCardRange(seven + 2, 5); }
};

const std::vector<HoldemDeal>& holdemDeals()
{
    static const std::vector<HoldemDeal> deals = [] {
        std::vector<HoldemDeal> out;
        std::mt19937 random(1234);
        std::vector<std::int32_t> deck(52);
        for (std::int32_t i = 0; i < 52; ++i) deck[static_cast<std::size_t>(i)] = i;
        for (int d = 0; d < 4096; ++d)
        {
            std::shuffle(deck.begin(), deck.end(), random);
            HoldemDeal deal;
            std::copy(deck.begin(), deck.begin() + 7, deal.seven);
            out.push_back(deal);
        }
        return out;
    }();
    return deals;
}

const zad::bench::CLookupEvaluator& lookup()
{
    static const zad::bench::CLookupEvaluator evaluator;
    return evaluator;
}

// What each side-by-side run times of ours: the strength alone or the best high with its five
// cards, of an evaluator made per hand or of one made once and given deal after deal (an equity
// count's loop, as the lookup evaluator is made once), or the plain search over every candidate
// (the figure before the ranked search). The strength of an evaluator made of the game's rules
// reads the cards in place (bestHighStrength(own, board)); one made of the deal's cards, or given
// them by setCards(), keeps a copy of them for its searches.
enum class EHoldemRun
{
    strength,
    plainSearch,
    reusedStrength,
    bestHigh,
    reusedBestHigh,
    dealtStrength,
    reusedDealtStrength,
};

int verdict(std::uint32_t a, std::uint32_t b)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}

// Ours for one run, chosen at compile time so that it is timed as plainly as the anchor is.
template <EHoldemRun kRun>
__attribute__((always_inline)) inline void evaluateHoldem(const HoldemDeal& d, CHandEvaluator& once)
{
    if constexpr (kRun == EHoldemRun::strength)
    {
        CHandEvaluator evaluator('H', 2, 5, 0);
        benchmark::DoNotOptimize(evaluator.bestHighStrength(d.own(), d.board()));
    }
    else if constexpr (kRun == EHoldemRun::reusedStrength)
    {
        benchmark::DoNotOptimize(once.bestHighStrength(d.own(), d.board()));
    }
    else if constexpr (kRun == EHoldemRun::dealtStrength)
    {
        CHandEvaluator evaluator('H', d.own(), d.board(), 2, 5, 0);
        benchmark::DoNotOptimize(evaluator.bestHighStrength());
    }
    else if constexpr (kRun == EHoldemRun::reusedDealtStrength)
    {
        once.setCards(d.own(), d.board());
        benchmark::DoNotOptimize(once.bestHighStrength());
    }
    else if constexpr (kRun == EHoldemRun::reusedBestHigh)
    {
        once.setCards(d.own(), d.board());
        CPokerCombination high = once.bestHigh();
        benchmark::DoNotOptimize(high);
    }
    else
    {
        CHandEvaluator evaluator('H', d.own(), d.board(), 2, 5, 0);
        if constexpr (kRun == EHoldemRun::plainSearch)
            Poker::HandEvaluatorTestAccess::usePlainSearch(evaluator);
        CPokerCombination high = evaluator.bestHigh();
        benchmark::DoNotOptimize(high);
    }
}

template <EHoldemRun kRun>
void Holdem7_vs_lookup_table(benchmark::State& state)
{
    const std::vector<HoldemDeal>& deals = holdemDeals();
    const zad::bench::CLookupEvaluator& table = lookup();
    CHandEvaluator once('H', 2, 5, 0);
    // The two agree on every verdict between neighbouring deals, by the best highs and by each
    // form of the strengths.
    long mismatches = 0;
    for (std::size_t i = 1; i < deals.size(); ++i)
    {
        const HoldemDeal& x = deals[i - 1];
        const HoldemDeal& y = deals[i];
        CHandEvaluator a('H', x.own(), x.board(), 2, 5, 0);
        CHandEvaluator b('H', y.own(), y.board(), 2, 5, 0);
        const int theirs = verdict(table.evaluate(x.seven), table.evaluate(y.seven));
        mismatches += a.bestHigh().compare(b.bestHigh()) != theirs;
        const std::optional<std::uint32_t> strengths[][2] = {
            {a.bestHighStrength(), b.bestHighStrength()},
            {once.bestHighStrength(x.own(), x.board()), once.bestHighStrength(y.own(), y.board())},
            {CHandEvaluator('H', 2, 5, 0).bestHighStrength(x.own(), x.board()),
             CHandEvaluator('H', 2, 5, 0).bestHighStrength(y.own(), y.board())},
        };
        for (const auto& s : strengths) mismatches += !s[0] || !s[1] || verdict(*s[0], *s[1]) != theirs;
    }
    constexpr bool kStrength = kRun == EHoldemRun::strength || kRun == EHoldemRun::reusedStrength;
    std::size_t nextOurs = 0;
    std::size_t nextTheirs = 0;
    zad::bench::sideBySide(
        state, zad::bench::SideBySideOptions{kStrength ? 1.0 : 1e9},
        [&] { evaluateHoldem<kRun>(deals[nextOurs++ & 4095], once); },
        [&] { benchmark::DoNotOptimize(table.evaluate(deals[nextTheirs++ & 4095].seven)); });
    state.counters["verdict_mismatches"] = static_cast<double>(mismatches);
    if (mismatches != 0)
        state.SkipWithError("the evaluator's verdicts differ from the lookup evaluator's");
}
// Registered from a table: the name, with the bar it states, what it times of ours and its rounds.
const bool kHoldemRunsRegistered = [] {
    const struct
    {
        const char* name;
        void (*run)(benchmark::State&);
        int rounds;
    } runs[] = {
        {"Holdem7_vs_lookup_table/bar_ratio_1.0", Holdem7_vs_lookup_table<EHoldemRun::strength>, 40},
        {"Holdem7_reused_evaluator_vs_lookup_table/bar_ratio_1.0", Holdem7_vs_lookup_table<EHoldemRun::reusedStrength>,
         40},
        {"Holdem7_dealt_evaluator_vs_lookup_table/no_bar", Holdem7_vs_lookup_table<EHoldemRun::dealtStrength>, 40},
        {"Holdem7_reused_dealt_evaluator_vs_lookup_table/no_bar",
         Holdem7_vs_lookup_table<EHoldemRun::reusedDealtStrength>, 40},
        {"Holdem7_best_high_vs_lookup_table/no_bar", Holdem7_vs_lookup_table<EHoldemRun::bestHigh>, 40},
        {"Holdem7_reused_best_high_vs_lookup_table/no_bar", Holdem7_vs_lookup_table<EHoldemRun::reusedBestHigh>, 40},
        {"Holdem7_plain_search_vs_lookup_table/no_bar", Holdem7_vs_lookup_table<EHoldemRun::plainSearch>, 20},
    };
    for (const auto& r : runs) benchmark::RegisterBenchmark(r.name, r.run)->Iterations(r.rounds);
    return true;
}();

// ---------------------------------------------------------------------------------------------
// The ranked search against the plain one, a million deals of every game type

bool sameResult(const CPokerCombination& a, const CPokerCombination& b)
{
    return a.kind() == b.kind() && a.cards() == b.cards() && a.isLowHalf() == b.isLowHalf() && a.compare(b) == 0;
}

// range(0) deals per game type; the thirteen-card games (over a thousand candidates per deal for
// the plain search) take one in fifty of that.
void RankedSearchAgreesWithPlainSearch(benchmark::State& state)
{
    const long perType = state.range(0);
    std::atomic<long> mismatches{0};
    std::atomic<long> hands{0};
    std::atomic<long> thirteenCardHands{0};
    // The slow game types first, so that the threads finish together.
    std::string order;
    for (char gameType : evaltest::kGameTypes)
        if (evaltest::limitsOf(gameType).ownDealt > 7)
            order += gameType;
    for (char gameType : evaltest::kGameTypes)
        if (evaltest::limitsOf(gameType).ownDealt <= 7)
            order += gameType;
    std::atomic<std::size_t> nextType{0};
    for (auto _ : state)
    {
        const auto work = [&] {
            for (std::size_t t = nextType++; t < order.size(); t = nextType++)
            {
                const char gameType = order[t];
                const bool thirteen = evaltest::limitsOf(gameType).ownDealt > 7;
                std::mt19937 random(static_cast<unsigned>(7919 * (t + 1)));
                const long count = thirteen ? perType / 50 : perType;
                for (long i = 0; i < count; ++i)
                {
                    const evaltest::Deal d = evaltest::randomDeal(random, gameType);
                    CHandEvaluator ranked(d.gameType, d.own, d.board, d.limits.own, d.limits.board, d.lowestCard);
                    CHandEvaluator plain(d.gameType, d.own, d.board, d.limits.own, d.limits.board, d.lowestCard);
                    Poker::HandEvaluatorTestAccess::usePlainSearch(plain);
                    if (!sameResult(ranked.bestHigh(), plain.bestHigh()) || !sameResult(ranked.bestLow(), plain.bestLow()))
                        ++mismatches;
                }
                (thirteen ? thirteenCardHands : hands) += count;
            }
        };
        // Three threads: the machine is shared.
        std::thread a(work);
        std::thread b(work);
        work();
        a.join();
        b.join();
    }
    state.counters["hands"] = static_cast<double>(hands.load());
    state.counters["hands_13_cards"] = static_cast<double>(thirteenCardHands.load());
    state.counters["mismatches"] = static_cast<double>(mismatches.load());
    if (mismatches.load() != 0)
        state.SkipWithError("the ranked search differs from the plain search");
}
BENCHMARK(RankedSearchAgreesWithPlainSearch)->Arg(10000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
