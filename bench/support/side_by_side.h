#pragma once

// Measures the project's code against an anchor library on the same data within one benchmark:
// every round times a batch of ours and a batch of the anchor back to back, the order swapping
// each round, so that the noise of a shared machine falls on both alike. The counters give the
// median time per operation of each, their ratio (ours / anchor, lower is better) and the bar
// that ratio must not exceed; "meets_bar" is 1 when it holds. "ratio_of_minimums" is the ratio
// of each side's fastest round. Each benchmark fixes its number of rounds through Iterations().

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace zad::bench
{

struct SideBySideOptions
{
    // Highest allowed ratio of our time to the anchor's.
    double bar = 1.0;
    // Bytes or items one operation handles, for the throughput counters; 0 leaves them out.
    double bytesPerOp = 0;
    // Time one batch should take, in nanoseconds.
    double batchNs = 2e6;
};

namespace detail
{
template <typename F>
double timeBatch(F& f, long count)
{
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) f();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 != 0 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
}  // namespace detail

template <typename Ours, typename Anchor>
void sideBySide(benchmark::State& state, const SideBySideOptions& options, Ours ours, Anchor anchor)
{
    // Batch size from the slower of the two, so neither batch is too short to time.
    long batch = 1;
    while (batch < (1L << 30) && std::max(detail::timeBatch(ours, batch), detail::timeBatch(anchor, batch)) <
                                     options.batchNs / 4)
        batch *= 2;
    batch *= 4;
    std::vector<double> oursNs;
    std::vector<double> anchorNs;
    bool oursFirst = true;
    for (auto _ : state)
    {
        double o;
        double a;
        if (oursFirst)
        {
            o = detail::timeBatch(ours, batch);
            a = detail::timeBatch(anchor, batch);
        }
        else
        {
            a = detail::timeBatch(anchor, batch);
            o = detail::timeBatch(ours, batch);
        }
        oursFirst = !oursFirst;
        oursNs.push_back(o / static_cast<double>(batch));
        anchorNs.push_back(a / static_cast<double>(batch));
    }
    const double o = detail::median(oursNs);
    const double a = detail::median(anchorNs);
    const double ratio = a > 0 ? o / a : 0;
    state.counters["ours_ns"] = o;
    state.counters["anchor_ns"] = a;
    state.counters["ratio"] = ratio;
    // The same from each side's fastest round, the figure least touched by the machine's noise.
    if (!oursNs.empty() && !anchorNs.empty())
    {
        const double fastestAnchor = *std::min_element(anchorNs.begin(), anchorNs.end());
        state.counters["ratio_of_minimums"] =
            fastestAnchor > 0 ? *std::min_element(oursNs.begin(), oursNs.end()) / fastestAnchor : 0;
    }
    state.counters["bar"] = options.bar;
    state.counters["meets_bar"] = ratio <= options.bar ? 1 : 0;
    if (options.bytesPerOp > 0)
    {
        state.counters["ours_MB/s"] = o > 0 ? options.bytesPerOp / o * 1e3 : 0;
        state.counters["anchor_MB/s"] = a > 0 ? options.bytesPerOp / a * 1e3 : 0;
    }
}

}  // namespace zad::bench
