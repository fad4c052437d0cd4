// Every table window receives every notification. One game-state notification of another table
// (codes 24 to 31 in turn, another subscriber as requester) through the poker window's four
// layers: the window's own rows, the common logic, the view base and the dialog framework, each
// behind the window's liveness guard. Bar: 2 us per window in a release build, with no allocation
// on the way. The window is the Widgets poker window over the shipped default skin (built into
// the tree's "content"), offscreen.
// Counters: "us" per notification, "allocs" per notification, the "bar" and "meets_bar" (1 or 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "datamodel/notification.h"
#include "table/poker/table_dialog_impl.h"
#include "bench/table/poker/bench_poker_window.h"

namespace
{

std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocations{0};

}  // namespace

// Counts the allocations made while the benchmark's loop runs.
void* operator new(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{

constexpr std::uint32_t kTable = 150;
constexpr std::uint32_t kOtherTable = 151;
constexpr std::uint32_t kSeats = 9;
constexpr double kBarMicros = 2.0;

void BM_AnotherTablesGameStateNotificationThroughTheFourLayers(benchmark::State& state)
{
    benchpoker::CBenchPokerTable<Poker::forms::CWidgetTableDialog> table("bench_table_poker_notify", kTable, kSeats);
    Poker::forms::CWidgetTableDialog* window = table.window.get();
    if (!window->isValid())
    {
        state.SkipWithError("the window was not made");
        return;
    }
    // The other table's subscriber.
    int otherSubscriber = 0;
    std::vector<std::unique_ptr<Poker::cdm::CNotification>> notifications;
    for (std::int32_t code = 24; code <= 31; ++code)
    {
        auto n = std::make_unique<Poker::cdm::CNotification>(code);
        n->setObjectId(kOtherTable);
        n->setIntParam(2);
        n->setRequester(&otherSubscriber);
        notifications.push_back(std::move(n));
    }
    // The caption refresh of the framework's layer runs at most every 500 ms: once here, so that
    // the loop starts inside its quiet time like a window that has been open a while.
    window->handleNotification(*notifications.front());

    std::size_t next = 0;
    long long count = 0;
    g_allocations = 0;
    g_counting = true;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        window->handleNotification(*notifications[next]);
        next = (next + 1) % notifications.size();
        ++count;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    g_counting = false;
    const double micros =
        count == 0 ? 0.0
                   : std::chrono::duration<double, std::micro>(elapsed).count() / static_cast<double>(count);
    const double allocations = count == 0 ? 0.0 : static_cast<double>(g_allocations.load()) / static_cast<double>(count);
    state.counters["us"] = micros;
    state.counters["allocs"] = allocations;
    state.counters["bar"] = kBarMicros;
    state.counters["meets_bar"] = micros <= kBarMicros ? 1 : 0;
}
BENCHMARK(BM_AnotherTablesGameStateNotificationThroughTheFourLayers)->Unit(benchmark::kNanosecond);

}  // namespace
