// Converter look-ups answer copies under the converter's lock; the bar is well under a
// microsecond each.

#include <benchmark/benchmark.h>

#include "config/core/value_text_converters.h"

namespace
{

void BM_ConverterItemByValue(benchmark::State& state)
{
    initValueTextConverters();
    for (auto _ : state)
        benchmark::DoNotOptimize(MoneyTransactionType.item(591));  // a long key and text
}
BENCHMARK(BM_ConverterItemByValue);

void BM_ConverterItemShort(benchmark::State& state)
{
    initValueTextConverters();
    for (auto _ : state)
        benchmark::DoNotOptimize(GameType.item('H'));
}
BENCHMARK(BM_ConverterItemShort);

void BM_ConverterItemByKey(benchmark::State& state)
{
    initValueTextConverters();
    const zad::base::CStringUtf8 key("gt.chinese-of-progr-pineapple");
    for (auto _ : state)
        benchmark::DoNotOptimize(GameType.itemByKey(key));
}
BENCHMARK(BM_ConverterItemByKey);

void BM_ConverterItemUnknown(benchmark::State& state)
{
    initValueTextConverters();
    for (auto _ : state)
        benchmark::DoNotOptimize(GameType.item('h'));
}
BENCHMARK(BM_ConverterItemUnknown);

}  // namespace
