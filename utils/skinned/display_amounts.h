#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker
{
class CCurrencyInfo;
}

namespace Poker::utils
{

// Amounts in the display currency: the money type the player chose while logged in (the
// formatter's data model, formatter_model.h; '_' none, and always none without a model). Each
// call reads the display money type afresh; tournament chips 'T' are never converted, and an
// amount without an exchange rate stays in its own money type. The conversions are those of
// config/client_utils.h. GUI thread.

// A value typed in the display currency's main unit as an amount of the money type.
std::int64_t displayValueToAmount(double value, std::int32_t moneyType);
// The amount converted into the display money type where that applies; `currency` receives the
// currency of the money type the result is in (a default record when the source knows none).
std::int64_t amountInDisplayCurrency(std::int64_t amount, std::int32_t moneyType, Poker::CCurrencyInfo& currency);
// Whether the amount in the display currency is something other than 0 at its display precision.
bool isAmountShown(std::int64_t amount, std::int32_t moneyType);
// The bare number of the amount in the display currency: no currency sign, no digit grouping, a
// leading zero before a fraction, no zero fraction ("12", "0.50"). A currency that follows the
// user's language writes the language's decimal point (never for tournament chips).
zad::base::CStringUtf8 formatAmountInDisplayCurrency(std::int64_t amount, std::int32_t moneyType);

}  // namespace Poker::utils
