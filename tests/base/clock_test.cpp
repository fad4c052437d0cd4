#include "base/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_clock_test
{

namespace clk = zad::base::clock;

TEST(Clock, HooksReplaceAndRestore)
{
    std::int64_t fake = 1000;
    clk::setMonotonicClockForTests([&] { return fake; });
    EXPECT_EQ(clk::monotonicMs(), 1000);
    fake += 15000;
    EXPECT_EQ(clk::monotonicMs(), 16000);
    clk::setMonotonicClockForTests({});
    const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
    EXPECT_LE(std::abs(clk::monotonicMs() - real), 1000);

    clk::setUtcClockForTests([] { return std::int64_t(1700000000); });
    EXPECT_EQ(clk::utcNowSeconds(), 1700000000);
    clk::setUtcClockForTests({});
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    EXPECT_LE(std::abs(clk::utcNowSeconds() - now), 2);
}

TEST(Clock, MonotonicNeverGoesBack)
{
    std::int64_t last = clk::monotonicMs();
    for (int i = 0; i < 10000; ++i)
    {
        const std::int64_t now = clk::monotonicMs();
        EXPECT_GE(now, last);
        last = now;
    }
}

// Readers on other threads while a test swaps the clock in and out.
TEST(Clock, SafeWhileReplaced)
{
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
    {
        readers.emplace_back(
            [&]
            {
                while (!stop.load())
                {
                    clk::monotonicMs();
                    clk::utcNowSeconds();
                }
            });
    }
    for (int i = 0; i < 2000; ++i)
    {
        clk::setMonotonicClockForTests([i] { return std::int64_t(i); });
        clk::setUtcClockForTests([i] { return std::int64_t(i); });
        clk::setMonotonicClockForTests({});
        clk::setUtcClockForTests({});
    }
    stop = true;
    for (auto& t : readers) t.join();
}

}  // namespace zad_clock_test
