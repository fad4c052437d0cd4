#pragma once

#include <cstdint>
#include <functional>

// The clocks that the base library and its users read; tests replace them.
namespace zad::base::clock
{

// Monotonic milliseconds (steady clock); for time-outs and intervals.
std::int64_t monotonicMs();
// UTC wall clock, seconds since 1970-01-01 00:00:00.
std::int64_t utcNowSeconds();

// Replace a clock in tests; an empty function restores the real one.
void setMonotonicClockForTests(std::function<std::int64_t()> clock);
void setUtcClockForTests(std::function<std::int64_t()> clock);

}  // namespace zad::base::clock
