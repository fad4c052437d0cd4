/*
 * Chooses the currency a balance caption is named after and builds the caption's text from it. The
 * choice yields a currency id, with 0 meaning that no single currency fits; the text is then
 * looked up in the currency cache by that id, and the fallback replaces it when there is no id or
 * no name.
 */
#include "datamodel/balance_caption.h"

#include <utility>
#include <vector>

#include "config/currency_cache.h"
#include "datamodel/client_data_model.h"
#include "datamodel/player_state.h"
#include "protocol/records/currency_info.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;

std::uint32_t captionCurrencyId(const ::CCurrencyCache& currencies, const CPlayerState& player, bool usePlayerCurrency,
                                std::uint32_t playerCurrency)
{
    if (usePlayerCurrency)
        return playerCurrency;
    // The balances are read after the currency cache's lock is let go.
    std::vector<std::pair<std::uint32_t, int>> realCurrencies;
    currencies.forEachCurrency(
        [&realCurrencies](const Poker::CCurrencyInfo& currency)
        {
            if (currency.hasFlag(Poker::CCurrencyInfo::kRealMoney))
                realCurrencies.emplace_back(currency.id(), currency.mt());
        });
    std::uint32_t currencyId = 0;
    std::size_t funded = 0;
    // The id kept is the last funded one, so it counts only when exactly one was found. Balances
    // of 0 and 500 give the second currency's id; 200 and 500 give 0, as neither can speak for
    // both.
    for (const auto& [id, moneyType] : realCurrencies)
    {
        if (player.getBalance(moneyType) > 0)
        {
            ++funded;
            currencyId = id;
        }
    }
    return funded == 1 ? currencyId : 0;
}

CStringUtf8 realMoneyCaption(CClientDataModel& model, bool useFullName, bool preferredOnly, const CStringUtf8& suffix,
                             const CStringUtf8& fallback)
{
    const std::uint32_t currencyId = captionCurrencyId(model.currencies(), model.playerState(), preferredOnly,
                                                       preferredOnly ? model.getPlayerCurrencyId() : 0);
    if (currencyId == 0)
        return fallback;
    const Poker::CCurrencyInfo currency = model.currencies().currencyById(currencyId);
    const CStringUtf8& name = useFullName ? currency.fullName() : currency.name();
    if (name.empty())
        return fallback;
    return name + suffix;
}

}  // namespace Poker::cdm
