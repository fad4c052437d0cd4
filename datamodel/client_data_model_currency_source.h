#pragma once

#include "protocol/records/currency_source.h"

namespace Poker::cdm
{

class CClientDataModel;

// The data model's answer to the money functions: currencies from its currency cache (and the
// tournament chips 'T', always known), exchange rates from its exchange-rate cache through the
// currency ids of the two money types. A member of the data model, registered by its
// constructor and unregistered by its destructor; any thread may ask.
class CCClientDataModelCurrencySource : public Poker::ICurrencyInfoSource
{
public:
    explicit CCClientDataModelCurrencySource(CClientDataModel& model) : m_model(&model) {}

    // 'T': a default currency with money type 'T', grouped in thousands with the bundle's
    // separator when the mini-config's UseTournamentDigitGroupSeparator is set; always true.
    // Otherwise the cached currency of the money type; true when it has an id.
    bool getCurrencyInfo(Poker::CCurrencyInfo& info, int moneyType, const zad::base::CStringUtf8& text1,
                         const zad::base::CStringUtf8& text2) override;
    // The cached rate between the currencies of the two money types; false (rate untouched)
    // when either currency or the rate that way round is unknown.
    bool getExchangeRate(Poker::CCurrencyExchangeRateInfo& rate, int fromMoneyType, int toMoneyType) override;

    static constexpr int kTournamentChips = 'T';
    static constexpr const char* kThousandSeparatorKey = "common-format.num-thousand-separator";

private:
    CClientDataModel* m_model;
};

}  // namespace Poker::cdm
