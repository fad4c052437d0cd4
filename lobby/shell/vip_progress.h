#pragma once

#include <cstdint>
#include <vector>

#include "config/mini_config_values.h"

namespace Poker::forms
{

// The VIP progress of the player information panel, from the server's rate table (status
// number and points threshold in whole units of money type 'A') and the player's 'A' balance in
// hundredths. Thresholds are compared after multiplying by 100, saturating at the 64-bit range.

// What the progress bar is given.
struct CVipBarRange
{
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t value = 0;
};

// The threshold of a rate table entry in hundredths (its amount x 100, saturated).
std::int64_t vipThresholdPoints(const CRateTableItem& item) noexcept;

// The bar by points: the lower bound is the last threshold reached, the upper the first not
// reached; a player past every threshold sees a full bar up to the points, an empty table
// 0 to 0. The bar takes 32-bit numbers: when a bound or the points do not fit, all three are
// divided by one factor so that they do.
CVipBarRange vipProgressBar(std::int64_t points, const std::vector<CRateTableItem>& table) noexcept;

// The text's next threshold, by status number: the threshold of the first entry whose status is
// above `status`; 0 when there is none.
std::int64_t nextVipThreshold(std::int32_t status, const std::vector<CRateTableItem>& table) noexcept;

}  // namespace Poker::forms
