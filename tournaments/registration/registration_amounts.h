#pragma once

#include <cstdint>
#include <optional>

namespace Poker
{
class CTournamentInfo;
}

namespace Poker::forms
{

// What the player holds for a registration: the balances in the tournament's and in the
// preferred currency, their decimals, and the rate from the preferred to the tournament's
// currency when one is known.
struct CRegistrationFunds
{
    std::int64_t tournamentBalance = 0;
    std::int64_t preferredBalance = 0;
    std::int32_t tournamentPrec = 0;
    std::int32_t preferredPrec = 0;
    bool conversionAvailable = false;
    std::int64_t rate = 100000;
    std::uint32_t ratePrec = 5;
};

// The price of the entries in the tournament's money: buy-in, entry fee and a used knockout
// value, added as they stand, times the Spin&Go count (1 for 0); 0 while tickets pay. Empty when
// the server's amounts overflow 64 bits: no balance is enough then.
std::optional<std::int64_t> registrationNeed(const Poker::CTournamentInfo& tournament, bool ticketsHeld,
                                             std::uint32_t spinCount);

// What the player can spend in the tournament's currency: the tournament balance when it covers
// the need or no rate is known, else the preferred balance converted (rounded half up, then
// rescaled to the tournament's decimals, truncated). Never both added. A rate precision above
// 18 gives 0. A difference of decimals beyond 18, a negative number of decimals or an unknown
// need give no conversion (the tournament balance); a conversion that overflows gives empty.
std::optional<std::int64_t> registrationAvailable(const CRegistrationFunds& funds,
                                                  const std::optional<std::int64_t>& need);

// Whether the conversion applies to these funds (a rate known, the decimals usable).
bool registrationConversionUsable(const CRegistrationFunds& funds);

// Both known and available at least the need.
bool registrationAffordable(const std::optional<std::int64_t>& available, const std::optional<std::int64_t>& need);

}  // namespace Poker::forms
