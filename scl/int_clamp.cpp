/*
 * Narrows wide and floating values to int, testing the bounds before each cast so that the cast
 * fits.
 */
#include "scl/int_clamp.h"

#include <cmath>
#include <limits>

namespace Poker::scl
{

std::int32_t clampToInt(std::int64_t value) noexcept
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int32_t toInt(double value, bool rounded) noexcept
{
    if (std::isnan(value))
        return 0;
    // The fraction goes first, so that 2147483646.7 rounded up to 2147483647.0 still meets the
    // clamp.
    const double whole = rounded ? std::round(value) : std::trunc(value);
    if (whole >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (whole <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}

std::int32_t half(std::int32_t n) noexcept
{
    const std::int64_t wide = n;
    // In 64 bits neither sum overflows at the ends of the int range; -4 gives -(5 / 2) = -2.
    return static_cast<std::int32_t>(wide >= 0 ? (wide + 1) / 2 : -((1 - wide) / 2));
}

}  // namespace Poker::scl
