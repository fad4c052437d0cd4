/*
 * Turns a points balance and a rate table into the three numbers a progress bar takes, and finds
 * the next threshold above a status. Both lookups read the table from the front and stop at the
 * first entry that qualifies, so they need it in ascending order; no state is kept between calls.
 */
#include "lobby/shell/vip_progress.h"

#include <cstdlib>
#include <limits>

namespace Poker::forms
{

namespace
{

constexpr std::int64_t kPointsFactor = 100;

std::uint64_t magnitude(std::int64_t value) noexcept
{
    // The negation of the lowest value does not fit a signed number.
    return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

}  // namespace

std::int64_t vipThresholdPoints(const CRateTableItem& item) noexcept
{
    constexpr std::int64_t kHigh = std::numeric_limits<std::int64_t>::max() / kPointsFactor;
    constexpr std::int64_t kLow = std::numeric_limits<std::int64_t>::min() / kPointsFactor;
    if (item.amountFrom > kHigh)
        return std::numeric_limits<std::int64_t>::max();
    if (item.amountFrom < kLow)
        return std::numeric_limits<std::int64_t>::min();
    return item.amountFrom * kPointsFactor;
}

CVipBarRange vipProgressBar(std::int64_t points, const std::vector<CRateTableItem>& table) noexcept
{
    // With thresholds 1000 and 5000, 3000 points give the bounds 1000 and 5000; 6000 points leave
    // upper at 0, and the step after the loop raises it to 6000.
    std::int64_t lower = 0;
    std::int64_t upper = 0;
    for (const CRateTableItem& item : table)
    {
        const std::int64_t threshold = vipThresholdPoints(item);
        if (points < threshold)
        {
            upper = threshold;
            break;
        }
        lower = threshold;
    }
    if (lower != 0 && upper == 0)
        upper = points;

    std::uint64_t largest = magnitude(lower);
    if (magnitude(upper) > largest)
        largest = magnitude(upper);
    if (magnitude(points) > largest)
        largest = magnitude(points);
    constexpr std::uint64_t kFits = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    std::int64_t divisor = 1;
    // The quotient plus one brings the largest magnitude under the limit: 5000000000 / 2147483647
    // is 2, so all three numbers are divided by 3 and the largest becomes 1666666666.
    if (largest > kFits)
        divisor = static_cast<std::int64_t>(largest / kFits + 1);

    CVipBarRange range;
    range.minimum = static_cast<std::int32_t>(lower / divisor);
    range.maximum = static_cast<std::int32_t>(upper / divisor);
    range.value = static_cast<std::int32_t>(points / divisor);
    return range;
}

std::int64_t nextVipThreshold(std::int32_t status, const std::vector<CRateTableItem>& table) noexcept
{
    for (const CRateTableItem& item : table)
    {
        if (static_cast<std::int64_t>(item.level) > static_cast<std::int64_t>(status))
            return vipThresholdPoints(item);
    }
    return 0;
}

}  // namespace Poker::forms
