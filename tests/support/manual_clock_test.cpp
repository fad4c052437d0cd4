/*
 * Checks the hand-moved clock through the functions of base/clock.h, as program code reads it,
 * along with its refusals, its listeners and its use by several threads. The clock is
 * process-wide, so each test lets its instance go by the end of its scope; one left standing would
 * make the next construction throw.
 */
#include "tests/support/manual_clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "base/clock.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_manual_clock_test
{

namespace
{

namespace clk = zad::base::clock;
using zad::test::ManualClock;

// Asks the system directly, past base/clock.h, so that the comparison does not rest on the hook
// under test.
std::int64_t realUtcSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(ManualClock, ReplacesBothClocksAndPutsTheRealOnesBack)
{
    {
        ManualClock clock;
        EXPECT_EQ(clk::monotonicMs(), ManualClock::kDefaultMonotonicMs);
        EXPECT_EQ(clk::utcNowSeconds(), ManualClock::kDefaultUtcSeconds);
        clock.advance(70000);
        EXPECT_EQ(clk::monotonicMs(), ManualClock::kDefaultMonotonicMs + 70000);
        EXPECT_EQ(clk::utcNowSeconds(), ManualClock::kDefaultUtcSeconds + 70);
    }
    EXPECT_LE(std::abs(clk::utcNowSeconds() - realUtcSeconds()), 2) << "the real clock is back";
    const std::int64_t before = clk::monotonicMs();
    EXPECT_GE(clk::monotonicMs(), before);

    // A second clock in the same test shows that the first one's destructor freed the place.
    ManualClock chosen(5, 86400);
    EXPECT_EQ(clk::monotonicMs(), 5);
    EXPECT_EQ(clk::utcNowSeconds(), 86400);
}

TEST(ManualClock, AdvancesAndSets)
{
    ManualClock clock(1000, 100);
    // The UTC clock keeps the milliseconds of small steps.
    clock.advance(600);
    // 100 s is 100000 ms: 100600 still reads 100, and the second step makes 101200, which reads
    // 101.
    EXPECT_EQ(clk::utcNowSeconds(), 100);
    clock.advance(600);
    EXPECT_EQ(clk::utcNowSeconds(), 101);
    EXPECT_EQ(clock.monotonicMs(), 2200);

    EXPECT_THROW(clock.advance(-1), std::invalid_argument);
    // One below the 2200 reached, the nearest value that must be refused.
    EXPECT_THROW(clock.setMonotonicMs(2199), std::invalid_argument) << "monotonic never goes back";
    clock.setMonotonicMs(600000);
    EXPECT_EQ(clk::monotonicMs(), 600000);
    EXPECT_EQ(clk::utcNowSeconds(), 101) << "setting one clock leaves the other";

    // The wall clock may jump either way.
    clock.setUtcSeconds(50);
    EXPECT_EQ(clk::utcNowSeconds(), 50);
    EXPECT_EQ(clock.utcSeconds(), 50);
    // -1 s is -1000 ms and the step makes it -500, which rounds down to -1.
    clock.setUtcSeconds(-1);
    clock.advance(500);
    EXPECT_EQ(clk::utcNowSeconds(), -1) << "half a second before 1970 is still second -1";
    EXPECT_EQ(clk::monotonicMs(), 600500);
}

TEST(ManualClock, OneAtATime)
{
    ManualClock first;
    EXPECT_THROW(ManualClock second, std::logic_error);
    first.advance(1);
    EXPECT_EQ(clk::monotonicMs(), ManualClock::kDefaultMonotonicMs + 1) << "the first stays installed";
}

TEST(ManualClock, ListenersHearEveryMove)
{
    std::atomic<int> calls{0};
    const std::size_t id = ManualClock::addListener([&] { ++calls; });
    {
        ManualClock clock;
        EXPECT_EQ(calls.load(), 1) << "installed";
        clock.advance(10);
        clock.setMonotonicMs(ManualClock::kDefaultMonotonicMs + 20);
        clock.setUtcSeconds(5);
        // One call for the installation and one for each of the three moves.
        EXPECT_EQ(calls.load(), 4);
    }
    EXPECT_EQ(calls.load(), 5) << "removed";
    // The listener holds a reference to calls, so it must go before the test's locals do.
    ManualClock::removeListener(id);
    // Installing and advancing would bring the count to 7 if the listener were still there.
    ManualClock clock;
    clock.advance(1);
    EXPECT_EQ(calls.load(), 5);
}

// Readers on other threads see a clock that only moves forward while the test advances it and
// finally puts the real clock back.
TEST(ManualClock, SafeToReadFromOtherThreads)
{
    // Far above any real uptime, so that the readers tell the hand-moved values apart.
    constexpr std::int64_t kStart = 1000000000000000;
    std::atomic<bool> stop{false};
    std::atomic<bool> wentBack{false};
    std::vector<std::thread> readers;
    auto clock = std::make_unique<ManualClock>(kStart);
    for (int t = 0; t < 3; ++t)
    {
        readers.emplace_back(
            [&]
            {
                std::int64_t last = kStart;
                while (!stop.load())
                {
                    const std::int64_t now = clk::monotonicMs();
                    // Lower readings come from the real clock once the manual one is gone; they do
                    // not count as a step back.
                    if (now >= kStart)
                    {
                        if (now < last)
                            wentBack = true;
                        last = now;
                    }
                    clk::utcNowSeconds();
                }
            });
    }
    for (int i = 0; i < 20000; ++i) clock->advance(1);
    // The readers are still running here, so the hooks change while they read; stop is set only
    // afterwards.
    clock.reset();
    stop = true;
    for (auto& reader : readers) reader.join();
    EXPECT_FALSE(wentBack.load());
    EXPECT_LT(clk::monotonicMs(), kStart) << "the real clock is back";
}

}  // namespace

}  // namespace zad_manual_clock_test
