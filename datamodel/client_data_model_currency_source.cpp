/*
 * Answers questions about currencies and exchange rates out of the data model's caches and
 * mini-config. Tournament chips are built on the spot, other money types come from the currencies
 * cache, and a rate needs two lookups there before the rate cache is asked. The only state is the
 * pointer to the model, which must outlive this object.
 */
#include "datamodel/client_data_model_currency_source.h"

#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"

namespace Poker::cdm
{

bool CCClientDataModelCurrencySource::getCurrencyInfo(Poker::CCurrencyInfo& info, int moneyType,
                                                      const zad::base::CStringUtf8&,
                                                      const zad::base::CStringUtf8&)
{
    if (moneyType == kTournamentChips)
    {
        info = Poker::CCurrencyInfo();
        info.setMt(kTournamentChips);
        if (m_model->miniConfig().get(&CMiniConfigValues::UseTournamentDigitGroupSeparator))
        {
            // A bundle without the key would hand back the key itself as the separator: chips
            // then stay ungrouped rather than carry a key name between their digits.
            if (hasString(kThousandSeparatorKey))
            {
                info.setDigitGroupSep(CStringBundle::getGlobalText(kThousandSeparatorKey));
                info.setDigitGroupType('A');
            }
        }
        return true;
    }
    info = m_model->currencies().currencyByMoneyType(moneyType);
    // info has already been overwritten here, even when the answer is false.
    return info.id() != 0;
}

bool CCClientDataModelCurrencySource::getExchangeRate(Poker::CCurrencyExchangeRateInfo& rate,
                                                      int fromMoneyType, int toMoneyType)
{
    const std::uint32_t from = m_model->currencies().currencyIdOfMoneyType(fromMoneyType);
    const std::uint32_t to = m_model->currencies().currencyIdOfMoneyType(toMoneyType);
    CCurrencyExchangeRateInfoEx found;
    // The id tests run first, so the rate cache is not asked about currency 0. Filling a local is
    // what keeps rate unchanged on failure.
    if (from == 0 || to == 0 || !m_model->exchangeRates().getRate(from, to, found))
        return false;
    rate = found;
    return true;
}

}  // namespace Poker::cdm
