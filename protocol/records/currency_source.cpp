/*
 * Keeps one process-wide pointer to a currency source in an atomic and forwards currency and rate
 * lookups to it, answering false while none is registered.
 */
#include "protocol/records/currency_source.h"

#include <atomic>

#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"

namespace
{
std::atomic<Poker::ICurrencyInfoSource*> g_source{nullptr};
}  // namespace

void CCurrencySourceHolder::setSource(Poker::ICurrencyInfoSource* source)
{
    if (source == nullptr)
    {
        g_source.store(nullptr, std::memory_order_release);
        return;
    }
    // The exchange succeeds only from null, so a second source is dropped silently while the first
    // stays; a replacement needs setSource(nullptr) first.
    Poker::ICurrencyInfoSource* expected = nullptr;
    g_source.compare_exchange_strong(expected, source, std::memory_order_acq_rel);
}

Poker::ICurrencyInfoSource* CCurrencySourceHolder::source()
{
    return g_source.load(std::memory_order_acquire);
}

bool CCurrencySourceHolder::getCurrencyInfo(Poker::CCurrencyInfo& info, int moneyType)
{
    // Loaded once into a local, so the null test and the call use the same pointer even if another
    // thread unregisters in between.
    Poker::ICurrencyInfoSource* registered = source();
    if (registered == nullptr)
        return false;
    static const zad::base::CStringUtf8 kEmpty;
    return registered->getCurrencyInfo(info, moneyType, kEmpty, kEmpty);
}

bool CCurrencySourceHolder::getExchangeRate(Poker::CCurrencyExchangeRateInfo& rate, int fromMoneyType,
                                            int toMoneyType)
{
    Poker::ICurrencyInfoSource* registered = source();
    return registered != nullptr && registered->getExchangeRate(rate, fromMoneyType, toMoneyType);
}
