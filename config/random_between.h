#pragma once

#include <cstdint>

namespace Poker::cdm
{

// A uniform random double in [a, b] from the process-wide generator (integers 0 to 32767,
// seeded with the current time in seconds on first use); b when a >= b. Used for jittered
// intervals: list refreshes, request dispatchers, reconnections. Safe from any thread.
double randomBetween(double a, double b);

// Restarts the same generator from a seed (the data model seeds it with the current time in
// seconds when it builds its dispatchers and when its worker starts).
void seedRandomGenerator(std::uint32_t seed);

}  // namespace Poker::cdm
