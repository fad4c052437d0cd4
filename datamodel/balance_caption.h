// The captions of the player's balances, named after their currency.
#pragma once

#include <cstdint>

#include "base/string_utf8.h"

class CCurrencyCache;

namespace Poker::cdm
{

class CClientDataModel;
class CPlayerState;

// The currency a balance caption names: `playerCurrency` when `usePlayerCurrency`, else the only
// real-money currency with a positive balance; 0 for none.
std::uint32_t captionCurrencyId(const ::CCurrencyCache& currencies, const CPlayerState& player, bool usePlayerCurrency,
                                std::uint32_t playerCurrency);

// The real-money balance's caption: the name (the full name with `useFullName`) of the player's
// currency with `preferredOnly`, else of the only funded real-money currency, then `suffix`; the
// fallback without such a currency or when that name is empty.
zad::base::CStringUtf8 realMoneyCaption(CClientDataModel& model, bool useFullName, bool preferredOnly,
                                        const zad::base::CStringUtf8& suffix,
                                        const zad::base::CStringUtf8& fallback);

}  // namespace Poker::cdm
