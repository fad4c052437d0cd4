#pragma once

namespace Poker::cdm
{

// A uniform random double in [a, b] from the process-wide generator (integers 0 to 32767,
// seeded with the current time in seconds on first use); b when a >= b. Used for jittered
// intervals: list refreshes, request dispatchers, reconnections. Safe from any thread.
double randomBetween(double a, double b);

}  // namespace Poker::cdm
