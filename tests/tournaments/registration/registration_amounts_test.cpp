// The price of a registration and what the player can spend, with and without the conversion
// from the preferred currency.
#include "tournaments/registration/registration_amounts.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "protocol/records/tournament_info.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_registration_amounts_test
{

namespace
{

using Poker::forms::CRegistrationFunds;
using Poker::forms::registrationAffordable;
using Poker::forms::registrationAvailable;
using Poker::forms::registrationNeed;

// Runs the registration amount helpers over two tables of cases. registrationNeed turns a
// tournament record, the ticket choice and a spin count into the amount due; registrationAvailable
// takes the funds and that amount, and its result goes with the amount to registrationAffordable.
// An empty optional stands for an amount that does not fit 64 bits, and kMax builds the cases at
// that edge.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The knockout value is stored even when the knockout is off, so a case can show that the flag
// alone decides whether it counts.
Poker::CTournamentInfo tournament(std::int64_t buyIn, std::int64_t fee, bool knockout, std::int64_t knockoutValue)
{
    Poker::CTournamentInfo t;
    t.m_buyIn = buyIn;
    t.m_entryFee = fee;
    t.m_bntyUseKnockout = knockout ? 1 : 0;
    t.m_bntyKnockoutValue = knockoutValue;
    return t;
}

struct NeedCase
{
    const char* name;
    std::int64_t buyIn, fee;
    bool knockout;
    std::int64_t knockoutValue;
    bool tickets;
    // A count of 0 prices one registration, the same as 1: both give 1000 + 100 = 1100.
    std::uint32_t spins;
    std::optional<std::int64_t> need;
};

// The sum of the parts is multiplied, (1000 + 0 + 200) * 3 = 3600, and either step can overflow.
// At the edge, kMax - 10 + 5 + 5 is exactly kMax and still counts, while a knockout value of 6
// goes one past it.
TEST(RegistrationAmounts, TheNeedAddsThePartsTimesTheSpinCount)
{
    const NeedCase cases[] = {
        {"plain", 1000, 100, false, 500, false, 0, 1100},
        {"knockout off ignores its value", 1000, 100, false, 500, false, 1, 1100},
        {"knockout on adds it", 1000, 100, true, 500, false, 0, 1600},
        {"count 3", 1000, 100, false, 0, false, 3, 3300},
        {"knockout and count", 1000, 0, true, 200, false, 3, 3600},
        {"tickets pay", 1000, 100, true, 500, true, 3, 0},
        {"sum overflows", kMax, 1, false, 0, false, 0, std::nullopt},
        {"product overflows", kMax / 2, 0, false, 0, false, 3, std::nullopt},
        {"knockout tips it over", kMax - 10, 5, true, 6, false, 1, std::nullopt},
        {"just fits", kMax - 10, 5, true, 5, false, 1, kMax},
    };
    for (const NeedCase& c : cases)
        EXPECT_EQ(registrationNeed(tournament(c.buyIn, c.fee, c.knockout, c.knockoutValue), c.tickets, c.spins), c.need)
            << c.name;
}

struct AvailableCase
{
    const char* name;
    std::int64_t tournamentBalance, preferredBalance;
    // The converted amount is rounded before it is shifted between the precisions: 13579.5 becomes
    // 13580, so going from 2 to 3 decimals gives 135800 and not 135795.
    std::int32_t tournamentPrec, preferredPrec;
    bool conversion;
    std::int64_t rate;
    // Decimals of the rate: 110000 with 5 of them is 1.1.
    std::uint32_t ratePrec;
    std::optional<std::int64_t> need;
    // Either the tournament balance or the converted one, not their sum: a balance of 100 beside
    // 13580 yields 13580.
    std::optional<std::int64_t> available;
    bool affordable;
};

TEST(RegistrationAmounts, TheAvailableAmountConvertsOnlyWhenTheBalanceFallsShort)
{
    const AvailableCase cases[] = {
        {"balance covers", 3300, 99999, 2, 2, true, 110000, 5, 3300, 3300, true},
        {"one short, no rate", 3299, 99999, 2, 2, false, 110000, 5, 3300, 3299, false},
        {"2 to 2: 13579.5 rounds up", 0, 12345, 2, 2, true, 110000, 5, 13580, 13580, true},
        {"2 to 2, one short", 0, 12345, 2, 2, true, 110000, 5, 13581, 13580, false},
        {"3 to 2 truncates", 0, 12345, 2, 3, true, 110000, 5, 1358, 1358, true},
        {"2 to 3 scales up", 0, 12345, 3, 2, true, 110000, 5, 135800, 135800, true},
        {"balances never add", 100, 12345, 2, 2, true, 110000, 5, 20000, 13580, false},
        {"rate precision 19", 0, 12345, 2, 2, true, 110000, 19, 1, 0, false},
        {"rate precision 19, nothing due", 0, 12345, 2, 2, true, 110000, 19, 0, 0, true},
        {"decimals 19 apart: no conversion", 5, 12345, 0, 19, true, 110000, 5, 100, 5, false},
        {"negative decimals: no conversion", 5, 12345, -1, 2, true, 110000, 5, 100, 5, false},
        {"the double product beyond 64 bits", 0, kMax, 2, 2, true, 1000000, 5, 100, std::nullopt, false},
        {"the rescaled product beyond 64 bits", 0, kMax / 100, 20, 2, true, 100000, 5, 100, std::nullopt, false},
        {"an overflowing need", 0, 12345, 2, 2, true, 110000, 5, std::nullopt, 0, false},
    };
    for (const AvailableCase& c : cases)
    {
        CRegistrationFunds funds;
        funds.tournamentBalance = c.tournamentBalance;
        funds.preferredBalance = c.preferredBalance;
        funds.tournamentPrec = c.tournamentPrec;
        funds.preferredPrec = c.preferredPrec;
        funds.conversionAvailable = c.conversion;
        funds.rate = c.rate;
        funds.ratePrec = c.ratePrec;
        // The result is passed on unchanged, so the overflow rows also check that an empty amount
        // is not affordable.
        const std::optional<std::int64_t> available = registrationAvailable(funds, c.need);
        EXPECT_EQ(available, c.available) << c.name;
        EXPECT_EQ(registrationAffordable(available, c.need), c.affordable) << c.name;
    }
}

}  // namespace

}  // namespace zad_registration_amounts_test
