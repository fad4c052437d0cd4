#pragma once

#include <cstdint>

namespace Poker::scl
{

// Skin numbers reach the geometry unchecked: these helpers keep every result an int without
// overflow or an undefined float conversion.

// The value clamped to the int range.
std::int32_t clampToInt(std::int64_t value) noexcept;
// Truncated toward zero, or rounded half away from zero when `rounded`, then clamped to the int
// range; NaN gives 0.
std::int32_t toInt(double value, bool rounded) noexcept;
// n × 0.5 rounded half away from zero: half(5) = 3, half(4) = 2, half(-5) = -3.
std::int32_t half(std::int32_t n) noexcept;

}  // namespace Poker::scl
