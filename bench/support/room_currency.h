#pragma once

// The room's default money in the benchmarks of the lobby's lists: dollars, real money, active,
// so that the lists' money filter shows the records in 'R'.

#include "datamodel/client_data_model.h"
#include "protocol/records/currency_info.h"

namespace zad::bench
{

inline void addDefaultDollar(Poker::cdm::CClientDataModel& model)
{
    Poker::CCurrencyInfo dollar;
    dollar.setId(1);
    dollar.setMt('R');
    dollar.setAlias("mt.money-01");
    dollar.setFormat("$%1");
    dollar.setFlags(Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kDefault | Poker::CCurrencyInfo::kRealMoney);
    model.currencies().updateCurrency(dollar);
}

}  // namespace zad::bench
