/*
 * Converts between pot shares, big blinds, slider positions and chip amounts with functions that
 * keep no state. Two units run through it: potFractionTotal returns a bet-to total, while the
 * slider functions and presetAmount work on additions beyond the seat's bet, so callers must add
 * the bet to the latter. Sums saturate, and differences that could leave 64 bits are taken in 128.
 */
#include "table/panels/stake/stake_math.h"

#include <cmath>
#include <limits>

#include "protocol/records/amount_math.h"
#include "protocol/records/money_format.h"

namespace Poker::forms
{

namespace
{

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Picks the game types for which sliderStep uses the small bet in place of the blinds.
bool isStudOrTelesina(char gameType)
{
    switch (gameType)
    {
    case 'S':
    case 'T':
    case 'R':
    case '\\':
    case '_':
    case '`':
    case 'a':
        return true;
    default:
        return false;
    }
}

}  // namespace

std::int64_t CStakeLimits::pot() const noexcept
{
    // With maxRaiseFunds 700 and callFunds 100, a 'P' table works on 600, whatever potAfterCall
    // holds.
    return potType == 'P' ? saturatingSub(maxRaiseFunds, callFunds) : potAfterCall;
}

std::int64_t truncToInt64(double value) noexcept
{
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it is out of range.
    if (value >= 9223372036854775808.0)
        return kInt64Max;
    if (value <= -9223372036854775808.0)
        return kInt64Min;
    return static_cast<std::int64_t>(value);
}

std::int64_t sliderStep(const CSliderStepSource& source, bool forPrepare)
{
    std::int64_t smallStep = source.smallBlind;
    std::int64_t bigStep = source.bigBlind;
    if (isStudOrTelesina(source.gameType))
    {
        smallStep = source.smallBet;
        bigStep = source.smallBet;
    }
    // Tested after the game type, so it wins: a stud tournament steps by the level's blinds and
    // not by the small bet.
    if (source.tournament)
    {
        smallStep = source.levelSmallBlind;
        bigStep = source.levelBigBlind;
        if (forPrepare)
        {
            // The small blind is settled first because the big one may be derived from it: blinds
            // of 0 and 0 become 1 and 2.
            if (smallStep <= 0)
                smallStep = 1;
            if (bigStep <= 0)
                bigStep = 2 * smallStep;
        }
    }
    const bool useBig = source.stepEqualsBigBlind && source.anteType != 'D' && source.gameType != 'K';
    return useBig ? bigStep : smallStep;
}

std::int32_t sliderPositionCount(std::int64_t maxRaiseFunds, std::int64_t minimum, std::int64_t step)
{
    // A negative step (negative blinds from the server) is no step at all.
    if (step <= 0)
        return 10;
    // The difference of two received amounts may not fit 64 bits.
    const __int128 d = static_cast<__int128>(maxRaiseFunds) - minimum;
    // A maximum below the minimum leaves one legal amount.
    if (d <= 0)
        return 1;
    // A span of 200 with step 100 gives 3 positions. A span of 250 gives 4, the last a shorter
    // step that the cap in sliderPositionToAmount ends at the maximum.
    __int128 n = d / step + 1;
    if (d % step != 0)
        ++n;
    return n > kInt32Max ? kInt32Max : static_cast<std::int32_t>(n);
}

std::int64_t sliderPositionToAmount(const CStakeLimits& limits, std::int64_t step, std::int32_t position)
{
    // Widened before subtracting, so the lowest 32-bit position does not overflow. With base 100
    // and step 50, position 3 gives 200, or 180 if the seat has just 180.
    const std::int64_t steps = static_cast<std::int64_t>(position) - 1;
    std::int64_t result = saturatingAdd(limits.sliderBase(), saturatingMul(steps, step));
    if (result > limits.money)
        result = limits.money;
    if (result > limits.maxRaiseFunds)
        result = limits.maxRaiseFunds;
    return result;
}

std::int32_t sliderPositionForAddition(std::int64_t add, std::int64_t lo, std::int64_t hi, std::int32_t sliderMin,
                                       std::int32_t sliderMax)
{
    // Raising add to lo first keeps the offset below from going negative.
    if (add < lo)
        add = lo;
    if (hi <= lo || sliderMax <= sliderMin)
        return sliderMin;
    // (maximum - minimum) x (add - lo) reaches 2^94: it is taken in 128 bits before the division.
    const __int128 product = static_cast<__int128>(static_cast<std::int64_t>(sliderMax) - sliderMin) *
                             (static_cast<__int128>(add) - lo);
    const double span = static_cast<double>(static_cast<__int128>(hi) - lo);
    // For additions 100 to 300 on positions 1 to 5, an add of 175 gives 4 x 75 / 200 = 1.5, cut to
    // 1, so position 2.
    const double offset = std::trunc(static_cast<double>(product) / span);
    const double position = static_cast<double>(sliderMin) + offset;
    // An add above hi ends here, before the cast to 32 bits.
    if (position >= sliderMax)
        return sliderMax;
    return static_cast<std::int32_t>(position);
}

std::int64_t potFractionTotal(const CStakeLimits& limits, double fraction)
{
    // With a largest bet of 300, a pot of 600 and a fraction of 1/2 the total is 600. For a seat
    // bet of 100 that adds 500; a minimum of 700 lifts the total to 800, and a stack of 400 then
    // lowers it to 500.
    std::int64_t total = saturatingAdd(limits.maxSeatBet, truncToInt64(static_cast<double>(limits.pot()) * fraction));
    const std::int64_t minimum = limits.minimum();
    std::int64_t add = saturatingSub(total, limits.bet);
    if (add < minimum)
    {
        total = saturatingAdd(limits.bet, minimum);
        // Must follow the new total, since the money test below reads it.
        add = minimum;
    }
    if (add > limits.money)
        total = saturatingAdd(limits.bet, limits.money);
    return total;
}

std::int64_t bigBlindsToAmount(double value, std::int64_t bigBlind)
{
    return roundToInt64(value * static_cast<double>(bigBlind));
}

}  // namespace Poker::forms

namespace Poker::forms
{

CPresetAmount presetAmount(std::int32_t kind, bool postFlop, const CStakeLimits& limits, std::int64_t bigBlind,
                           double multiple, std::uint32_t percent)
{
    CPresetAmount result;
    const std::int64_t pot = limits.pot();
    const auto potShare = [&](double share) {
        return saturatingAdd(truncToInt64(static_cast<double>(pot) * share), limits.callFunds);
    };
    std::int64_t u = 0;
    bool enabled = false;
    switch (kind)
    {
    case 1:
        u = limits.minimum();
        // Like the pot kinds, enabled is judged on the amount before the limits at the end are
        // applied. A pot preset of 700 with a stack of 500 therefore reports 500 but stays
        // disabled.
        enabled = limits.money >= u;
        break;
    case 2:
        u = saturatingAdd(pot, limits.callFunds);
        enabled = limits.money >= u;
        break;
    case 3:
        u = limits.maxRaiseFunds;
        // At no-limit tables the whole stack must fit under the maximum; other fixed-limit types
        // never enable this kind.
        enabled = limits.potType == 'P' || (limits.potType == 'U' && limits.money <= limits.maxRaiseFunds);
        break;
    case 4:
        if (postFlop)
            return result;
        // The multiple names a bet-to total, so chips already in come off: 2.5 x 200 with a bet of
        // 200 adds 300.
        u = truncToInt64(static_cast<double>(bigBlind) * multiple - static_cast<double>(limits.bet));
        enabled = limits.money >= u && limits.minRaiseFunds <= u && u <= limits.maxRaiseFunds;
        break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    {
        if (!postFlop)
            return result;
        static constexpr double kShares[] = {1.0 / 3, 1.0 / 2, 2.0 / 3, 3.0 / 4};
        // Kinds 5 to 8 index the table at kind - 5. Kind 6 with a pot of 600 and 100 to call gives
        // 300 + 100 = 400.
        u = kind == 9 ? potShare(percent / 100.0) : potShare(kShares[kind - 5]);
        enabled = limits.money >= u;
        break;
    }
    default:
        return result;
    }
    const std::int64_t minimum = limits.minimum();
    // The stack is applied last and wins: a minimum of 200 with 150 in money gives 150.
    if (u < minimum)
        u = minimum;
    if (u > limits.money)
        u = limits.money;
    result.known = true;
    result.amount = u;
    result.enabled = enabled;
    return result;
}

}  // namespace Poker::forms
