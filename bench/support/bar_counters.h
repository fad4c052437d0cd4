#pragma once

// The counters of a benchmark held to a bar in microseconds per operation: "us_per_op" (the
// wall-clock time from `start`, shared out over the iterations), the bar "bar_us" and
// "meets_bar" (1 when the time is below the bar, else 0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace zad::bench
{

inline void reportBarUs(benchmark::State& state, std::chrono::steady_clock::time_point start, double barUs)
{
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["us_per_op"] = us;
    state.counters["bar_us"] = barUs;
    state.counters["meets_bar"] = us < barUs ? 1 : 0;
}

}  // namespace zad::bench
