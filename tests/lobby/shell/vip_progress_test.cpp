/*
 * Checks the VIP progress-bar arithmetic: threshold conversion, the bar's bounds and value, and
 * the lookup of the next threshold. Tables hold thresholds in units worth 100 points, while bars
 * and lookups are in points, so an entry of 10 is expected back as 1000. The tests share no state
 * and build their tables through one helper, so they can run in any order.
 */
#include "lobby/shell/vip_progress.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_vip_progress_test
{

namespace
{

using Poker::forms::CVipBarRange;

// Each pair is a status number and its threshold in units, not points; the third member of the
// item is left value-initialised.
std::vector<CRateTableItem> table(const std::vector<std::pair<std::uint32_t, std::int64_t>>& entries)
{
    std::vector<CRateTableItem> items;
    for (const auto& entry : entries)
        items.push_back({entry.first, entry.second, {}});
    return items;
}

TEST(VipProgressTest, TheBarRunsFromTheLastThresholdReachedToTheNext)
{
    const std::vector<CRateTableItem> statuses = table({{1, 10}, {2, 50}, {3, 200}});
    struct Case
    {
        std::int64_t points;
        CVipBarRange want;
    };
    // With thresholds at 1000, 5000 and 20000 points, 6000 lies between the last two. A threshold
    // counts as reached on equality, so 1000 starts the next bar while 999 stays in the first. At
    // exactly 20000 the bar has zero width, and negative points keep their value below the
    // minimum.
    const Case cases[] = {
        {6000, {5000, 20000, 6000}},
        {999, {0, 1000, 999}},
        {1000, {1000, 5000, 1000}},
        // Past every threshold the bar is full up to the points.
        {30000, {20000, 30000, 30000}},
        {20000, {20000, 20000, 20000}},
        {-5, {0, 1000, -5}},
    };
    for (const Case& c : cases)
    {
        const CVipBarRange got = Poker::forms::vipProgressBar(c.points, statuses);
        EXPECT_EQ(got.minimum, c.want.minimum) << c.points;
        EXPECT_EQ(got.maximum, c.want.maximum) << c.points;
        EXPECT_EQ(got.value, c.want.value) << c.points;
    }
    // Without statuses both bounds are zero, yet the points still come through as the value.
    const CVipBarRange empty = Poker::forms::vipProgressBar(6000, {});
    EXPECT_EQ(empty.minimum, 0);
    EXPECT_EQ(empty.maximum, 0);
    EXPECT_EQ(empty.value, 6000);
}

TEST(VipProgressTest, PointsBeyondThirtyTwoBitsScaleTheWholeBarByOneFactor)
{
    // Thresholds of 30 and 60 million units: 3e9 and 6e9 hundredths, above 2^31.
    const std::vector<CRateTableItem> statuses = table({{1, 30000000}, {2, 60000000}});
    const std::int64_t points = 4500000000;
    const CVipBarRange got = Poker::forms::vipProgressBar(points, statuses);
    EXPECT_GT(got.maximum, 0);
    EXPECT_LE(got.minimum, got.value);
    EXPECT_LE(got.value, got.maximum);
    // Half way between the bounds stays half way.
    EXPECT_NEAR(static_cast<double>(got.value - got.minimum) / (got.maximum - got.minimum), 0.5, 1e-6);
    // 6e9 / 2 would still exceed the 32-bit maximum of 2147483647, so 3 is the smallest whole
    // divisor that fits, giving 2e9.
    EXPECT_EQ(got.maximum, static_cast<std::int32_t>(6000000000 / 3));

    // Saturated thresholds and extreme points still give an ordered bar.
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    const std::vector<CRateTableItem> extreme = table({{1, huge}});
    // The threshold saturates at the 64-bit maximum, so one point less has not reached it and the
    // minimum stays 0.
    const CVipBarRange top = Poker::forms::vipProgressBar(huge - 1, extreme);
    EXPECT_EQ(top.minimum, 0);
    EXPECT_GT(top.maximum, 0);
    EXPECT_LE(top.value, top.maximum);
    const CVipBarRange low = Poker::forms::vipProgressBar(std::numeric_limits<std::int64_t>::min(), {});
    EXPECT_LT(low.value, 0);
    EXPECT_EQ(low.maximum, 0);
}

TEST(VipProgressTest, ThresholdsSaturateWhenMultiplied)
{
    EXPECT_EQ(Poker::forms::vipThresholdPoints({1, 10, {}}), 1000);
    // A tenth of the limit times 100 overflows about tenfold, so the result must clamp instead of
    // wrapping.
    EXPECT_EQ(Poker::forms::vipThresholdPoints({1, std::numeric_limits<std::int64_t>::max() / 10, {}}),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Poker::forms::vipThresholdPoints({1, std::numeric_limits<std::int64_t>::min() / 10, {}}),
              std::numeric_limits<std::int64_t>::min());
}

TEST(VipProgressTest, TheNextThresholdGoesByStatusNumber)
{
    const std::vector<CRateTableItem> statuses = table({{1, 10}, {2, 50}, {3, 200}});
    EXPECT_EQ(Poker::forms::nextVipThreshold(2, statuses), 20000);
    EXPECT_EQ(Poker::forms::nextVipThreshold(0, statuses), 1000);
    EXPECT_EQ(Poker::forms::nextVipThreshold(-7, statuses), 1000);
    // Status 3 is the highest in the table, so 0 stands for no next threshold, as it does for an
    // empty table.
    EXPECT_EQ(Poker::forms::nextVipThreshold(3, statuses), 0);
    EXPECT_EQ(Poker::forms::nextVipThreshold(2, {}), 0);
}

}  // namespace

}  // namespace zad_vip_progress_test
