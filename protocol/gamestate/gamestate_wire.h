#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "protocol/records/amount_math.h"  // saturatingAdd, saturatingSub of amounts
#include "protocol/records/record_wire.h"

// Wire pieces and small arithmetic shared by the seats, the desk and the game states.
namespace Poker::gamestate
{

// i16: a signed 16-bit value held in a 32-bit integer; the low 16 bits travel and the reader
// sign-extends (40000 comes back as -25536).
template <class Walker, class T>
void i16(Walker& w, T& value)
{
    if constexpr (Walker::kReading)
    {
        std::uint16_t raw = 0;
        w.u16(raw);
        if (!w.failed())
            value = static_cast<T>(static_cast<std::int16_t>(raw));
    }
    else
    {
        w.u16(value);
    }
}

// The float of a received double: values beyond the float range become infinities instead of
// an undefined conversion.
inline float narrowToFloat(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (value > static_cast<double>(std::numeric_limits<float>::max()))
        return std::numeric_limits<float>::infinity();
    if (value < -static_cast<double>(std::numeric_limits<float>::max()))
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// A 32-bit sum that stops at the ends of its range.
inline std::int32_t saturatingAdd32(std::int32_t a, std::int32_t b)
{
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace Poker::gamestate
