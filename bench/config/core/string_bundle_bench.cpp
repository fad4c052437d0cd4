// Global string look-ups with a language code; the bar is well under a microsecond each.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "config/core/string_bundle.h"

using zad::base::CStringUtf8;

namespace
{

// Loads 5,000 plain texts into the bundle that getGlobalText reads, and a .de line for each even
// number. Column 1234 therefore has both lines, while 1235 has only the plain one.
void fillGlobalBundle()
{
    std::vector<CStringUtf8> lines;
    for (int i = 0; i < 5000; ++i)
    {
        const std::string key = "dlg.lobby.column-" + std::to_string(i);
        lines.emplace_back((key + ":=Column " + std::to_string(i)).c_str());
        if (i % 2 == 0)
            lines.emplace_back((key + ".de:=Spalte " + std::to_string(i)).c_str());
    }
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    // Held over the parse and the suffix together, so that a reader taking the same lock sees the
    // texts and the language change as one.
    zad::base::CCriticalSectionLock lock(holder.lock);
    holder.bundle.parse(lines);
    holder.suffix = "de";
}

void BM_GlobalTextVariantPresent(benchmark::State& state)
{
    // The benchmark library may call this function several times while it settles the iteration
    // count, so the fill is repeated with the same lines, outside the timed loop.
    fillGlobalBundle();
    const CStringUtf8 key("dlg.lobby.column-1234");
    for (auto _ : state)
        benchmark::DoNotOptimize(CStringBundle::getGlobalText(key));
}
BENCHMARK(BM_GlobalTextVariantPresent);

void BM_GlobalTextVariantMissing(benchmark::State& state)
{
    fillGlobalBundle();
    const CStringUtf8 key("dlg.lobby.column-1235");
    for (auto _ : state)
        benchmark::DoNotOptimize(CStringBundle::getGlobalText(key));
}
BENCHMARK(BM_GlobalTextVariantMissing);

void BM_GlobalTextKeyMissing(benchmark::State& state)
{
    fillGlobalBundle();
    const CStringUtf8 key("dlg.lobby.no-such-column");
    for (auto _ : state)
        benchmark::DoNotOptimize(CStringBundle::getGlobalText(key));
}
BENCHMARK(BM_GlobalTextKeyMissing);

}  // namespace
