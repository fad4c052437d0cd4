/*
 * Times formatAmount for a grouped two-decimal currency and for a default-constructed one, then
 * groupDigits alone on a fixed text. The amount grows after every formatAmount call, so successive
 * calls get different digits, and the currency is built before the loop to keep its setters out of
 * the timing.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "protocol/records/currency_info.h"

// Every amount shown in the lobby and at the tables goes through formatAmount: the bar is well
// under a microsecond per call.
namespace
{

Poker::CCurrencyInfo euro()
{
    Poker::CCurrencyInfo info;
    info.setPrec(2);
    info.setPrecShow(2);
    info.setDigitGroupSep(",");
    info.setDigitGroupType('A');
    info.setFormat("%1 EUR");
    return info;
}

void BM_FormatAmountGrouped(benchmark::State& state)
{
    const Poker::CCurrencyInfo info = euro();
    std::int64_t amount = 123456789;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(info.formatAmount(amount, true, true, false));
        amount += 7;
    }
}
BENCHMARK(BM_FormatAmountGrouped);

void BM_FormatAmountPlain(benchmark::State& state)
{
    const Poker::CCurrencyInfo info;
    std::int64_t amount = 1250;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(info.formatAmount(amount, true, true, false));
        ++amount;
    }
}
BENCHMARK(BM_FormatAmountPlain);

void BM_GroupDigits(benchmark::State& state)
{
    // The sign and the decimal part are there on purpose: the call has more than bare digits to
    // deal with.
    const zad::base::CStringUtf8 text("-1234567890.12");
    const zad::base::CStringUtf8 separator(",");
    for (auto _ : state)
        benchmark::DoNotOptimize(groupDigits(text, separator, 'A'));
}
BENCHMARK(BM_GroupDigits);

}  // namespace
