/*
 * Works out, in whole minor units, what a registration costs, what the player could spend on it
 * and whether the one covers the other. The cost goes into the available-funds step, because a
 * conversion is tried only when the tournament balance falls short. Both results are optionals,
 * and an empty one makes the final comparison false. Nothing here keeps state.
 */
#include "tournaments/registration/registration_amounts.h"

#include <cmath>
#include <limits>

#include "protocol/records/currency_info.h"
#include "protocol/records/money_format.h"
#include "protocol/records/tournament_info.h"

namespace Poker::forms
{

namespace
{

constexpr std::int32_t kMaxDecimalShift = 18;

// Brings a 128-bit result back to 64 bits, giving empty instead of a wrapped number when it does
// not fit.
std::optional<std::int64_t> narrow(__int128 value)
{
    if (value > std::numeric_limits<std::int64_t>::max() || value < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

}  // namespace

std::optional<std::int64_t> registrationNeed(const Poker::CTournamentInfo& tournament, bool ticketsHeld,
                                             std::uint32_t spinCount)
{
    if (ticketsHeld)
        return 0;
    // The cast comes before the first addition, so that the sum is formed in 128 bits and cannot
    // overflow on the way.
    __int128 price = static_cast<__int128>(tournament.m_buyIn) + tournament.m_entryFee;
    if (tournament.m_bntyUseKnockout != 0)
        price += tournament.m_bntyKnockoutValue;
    const std::uint32_t count = spinCount == 0 ? 1 : spinCount;
    // Three 64-bit terms times a 32-bit count stay far inside 128 bits.
    return narrow(price * count);
}

bool registrationConversionUsable(const CRegistrationFunds& funds)
{
    if (!funds.conversionAvailable || funds.tournamentPrec < 0 || funds.preferredPrec < 0)
        return false;
    const std::int64_t shift = static_cast<std::int64_t>(funds.preferredPrec) - funds.tournamentPrec;
    // pow10Int64 answers 1 beyond 18 digits: such a pair cannot be converted.
    return shift >= -kMaxDecimalShift && shift <= kMaxDecimalShift;
}

std::optional<std::int64_t> registrationAvailable(const CRegistrationFunds& funds,
                                                  const std::optional<std::int64_t>& need)
{
    if (!need || funds.tournamentBalance >= *need || !registrationConversionUsable(funds))
        return funds.tournamentBalance;
    if (funds.ratePrec > static_cast<std::uint32_t>(kMaxDecimalShift))
        return 0;
    // With rate 125000, precision 5 and a preferred balance of 1000 this gives 1250. With 2
    // preferred and 0 tournament decimals the division below then leaves 12.
    const double converted = static_cast<double>(funds.rate) * static_cast<double>(funds.preferredBalance) /
                             static_cast<double>(pow10Int64(static_cast<int>(funds.ratePrec)));
    // roundToInt64 saturates: a value beyond 64 bits would read as a fortune.
    if (!(std::fabs(converted) < 9223372036854775807.0))
        return std::nullopt;
    const std::int64_t c = roundToInt64(converted);
    if (funds.preferredPrec >= funds.tournamentPrec)
        return c / pow10Int64(funds.preferredPrec - funds.tournamentPrec);
    // Scaling up can exceed 64 bits, so the product is formed in 128 bits and checked.
    return narrow(static_cast<__int128>(c) * pow10Int64(funds.tournamentPrec - funds.preferredPrec));
}

bool registrationAffordable(const std::optional<std::int64_t>& available, const std::optional<std::int64_t>& need)
{
    return available && need && *available >= *need;
}

}  // namespace Poker::forms
