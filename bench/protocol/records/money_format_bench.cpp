/*
 * Times formatMoney for an 'R' amount shown in 'A', which needs a rate, and for an 'A' amount
 * given no target type. The currency and rate answers come from a CBenchSource in memory, which
 * each benchmark puts in CCurrencySourceHolder before its loop and takes out after it.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "protocol/records/currency_source.h"
#include "protocol/records/money_format.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"

// formatMoney runs for every amount that a view shows in the display money type: a currency
// look-up per money type, a rate look-up, the conversion and the grouped text. The bar is a few
// microseconds per call.
namespace
{

class CBenchSource : public Poker::ICurrencyInfoSource
{
public:
    CBenchSource()
    {
        m_real.setId(1);
        m_real.setMt('R');
        m_real.setPrec(2);
        m_real.setPrecShow(2);
        m_custom.setId(2);
        m_custom.setMt('A');
        m_custom.setPrec(4);
        m_custom.setPrecShow(2);
        m_custom.setDigitGroupSep(",");
        m_custom.setDigitGroupType('A');
        m_custom.setFormat("%1 coins");
    }

    bool getCurrencyInfo(Poker::CCurrencyInfo& info, int moneyType, const zad::base::CStringUtf8&,
                         const zad::base::CStringUtf8&) override
    {
        if (moneyType == 'R')
            info = m_real;
        else if (moneyType == 'A')
            info = m_custom;
        else
            return false;
        return true;
    }
    bool getExchangeRate(Poker::CCurrencyExchangeRateInfo& rate, int from, int to) override
    {
        // The one pair with a rate is 'R' to 'A'. Any other pair, the reverse included, gets false
        // and leaves the rate untouched.
        if (from != 'R' || to != 'A')
            return false;
        rate.setEr(123456);
        rate.setPrec(5);
        return true;
    }

private:
    Poker::CCurrencyInfo m_real;
    Poker::CCurrencyInfo m_custom;
};

void BM_FormatMoneyConverted(benchmark::State& state)
{
    static CBenchSource source;
    // The holder is shared state and gets a plain pointer, so the source is static and outlives
    // the loop. Resetting it to nullptr afterwards keeps later benchmarks in the same program from
    // formatting through this source.
    CCurrencySourceHolder::setSource(&source);
    std::int64_t amount = 123456789;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(formatMoney(amount, 'R', true, true, false, 'A'));
        amount += 13;
    }
    CCurrencySourceHolder::setSource(nullptr);
}
BENCHMARK(BM_FormatMoneyConverted);

void BM_FormatMoneyOwnCurrency(benchmark::State& state)
{
    static CBenchSource source;
    CCurrencySourceHolder::setSource(&source);
    std::int64_t amount = 123456789;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(formatMoney(amount, 'A', true, true, false));
        amount += 13;
    }
    CCurrencySourceHolder::setSource(nullptr);
}
BENCHMARK(BM_FormatMoneyOwnCurrency);

}  // namespace
