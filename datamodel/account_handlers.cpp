// The lobby's lists about the player and the money: countries, security permissions and
// exchange rates. Each replaces or merges what the model holds and says so.

#include <cstdint>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/message_handlers.h"
#include "datamodel/notification_types.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/country_info.h"
#include "protocol/records/currency_exchange_rate_info.h"

namespace Poker::cdm
{

namespace handlers
{

void onCountries(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    model.countries().setCountries(
        message.holderAs<CVectorFieldDescriptor<CCountryInfo>::Holder>("countries").values());
    model.notifications().post(NTCountries);
}

void onPlayerSecurityPermissions(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    using IdList = CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>;
    std::vector<std::int32_t> permissions;
    // The codes are 32-bit values; the player state keeps them as signed numbers.
    for (unsigned int code : message.holderAs<IdList>("permissions").values())
        permissions.push_back(static_cast<std::int32_t>(code));
    model.playerState().setPermissions(permissions);
}

void onCurrencyExchangeRateList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    for (const CCurrencyExchangeRateInfo& rate :
         message.holderAs<CVectorFieldDescriptor<CCurrencyExchangeRateInfo>::Holder>("currencyExchangeRates").values())
        model.exchangeRates().setRate(rate);
    model.notifications().post(NTExchangeRates);
}

}  // namespace handlers

}  // namespace Poker::cdm
