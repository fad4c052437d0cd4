/*
 * Works out how much a player may bring to or take from a poker table, and checks the amounts and
 * settings entered. CSeatCashRules computes from its own copy of the facts, but the reserved range
 * is tested against the current time on each use, so results can change once it expires. The
 * lowest amount comes first: it decides whether the direct or the converted balance pays, and that
 * balance then caps the highest amount. The preset buttons, the opening amount and the edit state
 * build on these two. The free functions handle slider positions, typed values, accept checks and
 * settings, and hold no state.
 */
#include "table/dialogs/seat_cash_rules.h"

#include <cmath>
#include <exception>
#include <limits>

#include "app/game_options_holder.h"
#include "base/date_time.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/money_format.h"

namespace Poker::forms
{

namespace
{
using Wide = __int128;

constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

// Seat flags read by the rules.
constexpr std::uint32_t kSeatInHand = 0x2;
constexpr std::uint32_t kSeatAmountsBlocked = 0x80;

// For results where the nearest 64-bit value is still usable, such as a limit; fits() serves the
// cases where an overflow must be refused instead.
std::int64_t saturate(Wide value)
{
    if (value > Wide{kMax64})
        return kMax64;
    if (value < Wide{kMin64})
        return kMin64;
    return static_cast<std::int64_t>(value);
}

bool fits(Wide value)
{
    return value <= Wide{kMax64} && value >= Wide{kMin64};
}

// 10 to the n in 128 bits, for n from 0 to 38.
Wide pow10Wide(std::int64_t n)
{
    // 2^127 is about 1.7e38, so 10^38 is the largest power that fits; callers test their exponents
    // before calling.
    Wide result = 1;
    for (std::int64_t i = 0; i < n; ++i) result *= 10;
    return result;
}

}  // namespace

std::optional<std::int64_t> secondsSince(const zad::base::CStringUtf8& utcText)
{
    // The text is the server's or the table window's: one that does not read is an expired time,
    // never an exception through a timer.
    try
    {
        return zad::base::timeDiff64(zad::base::utcNowAsString64(), utcText);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

bool CSeatCashRange::isValid() const
{
    if (secondsRangeValid == 0)
        return false;
    const std::optional<std::int64_t> elapsed = secondsSince(receivedAt);
    // The last second is included: with 60 seconds granted, the range still holds at 60 elapsed
    // and ends at 61. An unreadable time fails here too.
    return elapsed.has_value() && *elapsed <= std::int64_t{secondsRangeValid};
}

std::uint32_t CSeatCashRange::secondsLeft() const
{
    if (!isValid())
        return 0;
    // The clock is read a second time after isValid(), so the difference may have just dropped
    // below 0. An arrival time ahead of the clock makes it larger than the granted seconds, hence
    // both clamps.
    const std::int64_t left = std::int64_t{secondsRangeValid} - secondsSince(receivedAt).value_or(0);
    if (left > std::int64_t{std::numeric_limits<std::uint32_t>::max()})
        return std::numeric_limits<std::uint32_t>::max();
    return left < 0 ? 0 : static_cast<std::uint32_t>(left);
}

std::int64_t CSeatCashRules::currentMin() const
{
    // Validity is tested on each call, so the answer moves from the reserved range to the table's
    // stakes without anyone resetting the range.
    return m_facts.range.isValid() ? m_facts.range.minAmount : m_facts.tableMin;
}

std::int64_t CSeatCashRules::currentMax() const
{
    return m_facts.range.isValid() ? m_facts.range.maxAmount : m_facts.tableMax;
}

std::int64_t CSeatCashRules::entryLimit(std::int64_t value) const
{
    // Added cash is measured against a single stake, whatever the entry count. On sitting down the
    // stake is multiplied: 2 entries at 1000 with 300 already owned leave 1700. The result is
    // negative when own cash exceeds the stake; callers clamp it.
    if (m_facts.mode == SeatCashMode::AddCash)
        return saturate(Wide{value} - Wide{m_facts.ownCash});
    return saturate(Wide{entries()} * Wide{value} - Wide{m_facts.ownCash});
}

std::optional<std::int64_t> CSeatCashRules::convertedBalance() const
{
    if (!m_facts.rateKnown)
        return std::nullopt;
    const std::int64_t p = m_facts.ratePrecision;
    if (p < 0 || p > 18)
        return std::int64_t{0};
    // The rate and the balance are the server's: their product may pass 64 bits.
    Wide converted = Wide{m_facts.rate} * Wide{m_facts.accountBalance} / pow10Wide(p);
    // The product is still in account minor units, so it is rescaled by the difference in
    // precision. Balance 10000 at rate 92000 with 5 digits gives 9200; from precision 2 to
    // precision 0 that becomes 92. Divisions drop the remainder.
    const std::int64_t from = m_facts.accountPrecision;
    const std::int64_t to = m_facts.tablePrecision;
    if (from < to)
    {
        if (to - from > 18)
            return std::nullopt;
        converted *= pow10Wide(to - from);
    }
    else if (from - to > 38)
        converted = 0;
    else
        converted /= pow10Wide(from - to);
    if (!fits(converted))
        return std::nullopt;
    return static_cast<std::int64_t>(converted);
}

bool CSeatCashRules::usesConversion() const
{
    // The direct balance pays only if it is not 0 and covers the lowest amount. With 500 direct
    // and a minimum of 1000, a known rate switches to conversion; without a rate the 500 stays in
    // use. minAmount() must not depend on the balance, or these methods would call each other
    // endlessly.
    if (m_facts.directBalance != 0 && m_facts.directBalance >= minAmount())
        return false;
    return m_facts.rateKnown;
}

std::int64_t CSeatCashRules::availableBalance() const
{
    if (!usesConversion())
        return m_facts.directBalance;
    // Out of range: no usable balance.
    return convertedBalance().value_or(0);
}

std::int64_t CSeatCashRules::minAmount(bool& reservedAbove) const
{
    reservedAbove = false;
    // In a running hand the minimum drops to 0 and reservedAbove stays false, even if a reserved
    // range is valid.
    if (m_facts.inRunningHand)
        return 0;
    reservedAbove = m_facts.range.isValid() && m_facts.range.minAmount > m_facts.tableMin;
    const std::int64_t m = entryLimit(currentMin());
    // Own cash that already covers the minimum leaves nothing compulsory, so 0 rather than a
    // negative amount.
    return m < 0 ? 0 : m;
}

std::int64_t CSeatCashRules::maxAmount(bool fallBackToRange) const
{
    std::int64_t b = availableBalance();
    const std::int64_t lo = currentMin();
    const std::int64_t hi = currentMax();
    // With the fallback, a balance too small for the minimum stake is replaced by the maximum, so
    // the preset buttons still get a spread to divide. Without it, the real balance remains the
    // cap.
    if (fallBackToRange && ((lo <= 0 && b == 0) || (lo > 0 && b < lo)))
        b = hi;
    // A negative maximum means no upper stake limit: only the balance caps the amount.
    if (hi >= 0)
    {
        const std::int64_t limit = entryLimit(hi);
        if (limit < b)
            b = limit;
    }
    return b < 0 ? 0 : b;
}

std::int64_t CSeatCashRules::intermediateAmount(std::int32_t index, bool noDedupe) const
{
    const std::int64_t lo = minAmount();
    std::int64_t hi = maxAmount(true);
    // The highest amount can fall below the lowest, for example when own cash nearly fills the
    // maximum; the spread must not turn negative.
    if (hi < lo)
        hi = lo;
    // n buttons split the span into n + 1 equal steps, leaving out both ends. From 1000 to 5000
    // with 3 buttons, they start at 2000, 3000 and 4000.
    const std::int32_t n = m_facts.intermediateCount < 0 ? 0 : m_facts.intermediateCount;
    const double spread =
        static_cast<double>(hi - lo) * static_cast<double>(index + 1) / static_cast<double>(n + 1);
    // lo + spread stays within [lo, hi] for the buttons that exist; roundToInt64 clamps any other.
    std::int64_t v = roundToInt64(std::trunc(static_cast<double>(lo) + spread));
    std::int64_t rounded = 0;
    if (countedInBigBlinds())
    {
        // The first three no-limit buttons are fixed at 50, 100 and 150 big blinds, regardless of
        // the span computed above.
        if (m_facts.potType == kNoLimitPotType && index >= 0 && index <= 2)
            v = 50 * std::int64_t{index + 1};
        else
            v /= m_facts.bigBlind;
        rounded = saturate(Wide{roundToInt64(static_cast<double>(v) / 10.0)} * 10);
    }
    else
    {
        // Rounds to tens of main currency units: with precision 2 the step is 1000 minor units, so
        // 2300 becomes 2000.
        const std::int64_t unit = pow10Int64(m_facts.tablePrecision);
        rounded = saturate(Wide{roundToInt64(static_cast<double>(v) / 10.0 / static_cast<double>(unit))} *
                           unit * 10);
    }
    // The loop below asks for the other buttons with noDedupe set; this return is what stops the
    // recursion.
    if (noDedupe)
        return rounded;
    for (std::int32_t i = 0; i < n; ++i)
    {
        if (i == index)
            continue;
        const std::int64_t other = intermediateAmount(i, true);
        // Two buttons alike, or one that would read 0: the exact counts tell them apart.
        if (other == rounded || other == 0 || rounded == 0)
            return v;
    }
    return rounded;
}

std::int64_t CSeatCashRules::intermediateButtonAmount(std::int32_t index) const
{
    const std::int64_t v = intermediateAmount(index, false);
    // Turns a big-blind count back into money: 50 with a big blind of 100 sets 5000.
    return countedInBigBlinds() ? saturate(Wide{v} * Wide{m_facts.bigBlind}) : v;
}

std::int64_t CSeatCashRules::initialAmount() const
{
    const std::int64_t lo = minAmount();
    // A minimum of 0 means a running hand or own cash that already covers the stake. The dialog
    // then opens on the plain range minimum if the player can reach it, else on the highest
    // amount.
    if (lo != 0)
        return lo;
    const std::int64_t hi = maxAmount(false);
    const std::int64_t rangeMin = currentMin();
    return rangeMin > 0 && rangeMin <= hi ? rangeMin : hi;
}

bool CSeatCashRules::hasEnoughMoney() const
{
    const std::int64_t lo = minAmount();
    const std::int64_t balance = availableBalance();
    return lo > 0 ? balance >= lo : balance != 0;
}

bool CSeatCashRules::isAtLimit() const
{
    const std::int64_t hi = currentMax();
    if (hi < 0)
        return false;
    if (m_facts.mode == SeatCashMode::AddCash)
        return m_facts.ownCash >= hi;
    // Compared in 128 bits because entries times maximum may pass 64 bits.
    return Wide{m_facts.ownCash} >= Wide{entries()} * Wide{hi};
}

bool CSeatCashRules::isMoneyEditEnabled() const
{
    if (!hasEnoughMoney() || isAtLimit())
        return false;
    const std::int64_t lo = minAmount();
    const std::int64_t hi = maxAmount(false);
    // Normally there must be room to choose. An all-in-or-fold table also keeps the edit enabled
    // when both ends meet at one positive amount.
    return hi > lo || (isAllInOrFold() && lo > 0 && hi >= lo);
}

bool inHandException(const Poker::CClientGameStateBase& state, bool sitDownPending)
{
    // The seat index must be checked before the seat list is read: the player may have no seat, or
    // the index may lie past the list.
    if (state.clientIdx == Poker::CClientGameStateBase::kNoSeat || state.clientIdx >= state.seats.size())
        return false;
    const std::uint32_t flags = state.seats[state.clientIdx].flags;
    return (flags & kSeatAmountsBlocked) == 0 && !sitDownPending && state.tournId == 0 &&
           state.tableState != 0 && state.tableState != 3 && (flags & kSeatInHand) != 0;
}

std::int64_t sliderAmount(std::int64_t value, std::int64_t minimum, std::int64_t maximum,
                          bool keepBelowHundred)
{
    // Without this the ends could not be reached: a maximum of 1234 would become 1200.
    if (value == minimum || value == maximum || (keepBelowHundred && value >= 0 && value < 100))
        return value;
    return value - value % 100;
}

std::int32_t toSliderValue(std::int64_t amount)
{
    if (amount > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (amount < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(amount);
}

std::optional<std::int64_t> typedAmount(double value, const std::function<std::int64_t(double)>& toAmount)
{
    // Every currency has at least one minor unit to its main unit: beyond 1e19 nothing fits.
    if (!std::isfinite(value) || std::fabs(value) >= 1e19 || !toAmount)
        return std::nullopt;
    const std::int64_t amount = toAmount(value);
    // The conversion saturates: its ends stand for values that did not fit.
    if (amount == kMax64 || amount == kMin64)
        return std::nullopt;
    return amount;
}

RangeCheck checkAmountRange(std::int64_t& amount, std::int64_t lo, std::int64_t hi,
                            const std::function<bool(std::int64_t)>& isShown)
{
    if (amount < lo)
    {
        const Wide gap = Wide{lo} - Wide{amount};
        // The amount is changed only when it snaps. If 1 minor unit does not show, 999 against a
        // minimum of 1000 becomes 1000. isShown is called only for amounts outside the bounds and
        // must then hold a function.
        if (!fits(gap) || isShown(static_cast<std::int64_t>(gap)))
            return RangeCheck::Outside;
        amount = lo;
        return RangeCheck::Snapped;
    }
    if (amount > hi)
    {
        const Wide gap = Wide{amount} - Wide{hi};
        if (!fits(gap) || isShown(static_cast<std::int64_t>(gap)))
            return RangeCheck::Outside;
        amount = hi;
        return RangeCheck::Snapped;
    }
    return RangeCheck::Inside;
}

std::optional<CSettingsFailure> checkSeatCashSettings(const CSeatCashSettings& settings)
{
    // The first failure wins, so the order decides which message appears and which edit gets the
    // focus. Numbers of a setting that is switched off are not checked.
    if (settings.quickSeating && settings.quickSeatingAmountInBb == 0)
        return CSettingsFailure{"dlg.seat-cash.msg-empty-quick-seating-amount", kQuickSeatingEditId};
    if (settings.quickSeating && settings.quickSeatingAmountInBb < 0)
        return CSettingsFailure{"dlg.seat-cash.msg-negative-quick-seating-amount", kQuickSeatingEditId};
    if (!settings.autoRebuy)
        return std::nullopt;
    if (settings.autoRebuyMinLimitInBb == 0)
        return CSettingsFailure{"dlg.seat-cash.msg-empty-auto-rebuy-min-limit", kAutoRebuyMinLimitEditId};
    if (settings.autoRebuyMinLimitInBb < 0)
        return CSettingsFailure{"dlg.seat-cash.msg-negative-auto-rebuy-min-limit", kAutoRebuyMinLimitEditId};
    if (settings.autoRebuyAmountInBb == 0)
        return CSettingsFailure{"dlg.seat-cash.msg-empty-auto-rebuy-amount", kAutoRebuyAmountEditId};
    if (settings.autoRebuyAmountInBb < 0)
        return CSettingsFailure{"dlg.seat-cash.msg-negative-auto-rebuy-amount", kAutoRebuyAmountEditId};
    return std::nullopt;
}

CAutoRebuyValues autoRebuyForAllTables(const CSeatCashSettings& settings, bool minLimitEditEnabled,
                                       bool amountEditEnabled,
                                       const Poker::gui::CGameOptionsHolder& application)
{
    CAutoRebuyValues values;
    values.enabled = settings.autoRebuy;
    values.minLimitInBb =
        minLimitEditEnabled ? settings.autoRebuyMinLimitInBb : application.getAutoRebuyMinLimitInBb();
    values.amountInBb =
        amountEditEnabled ? settings.autoRebuyAmountInBb : application.getAutoRebuyAmountInBb();
    return values;
}

std::int64_t allInOrFoldAmountInBb(std::int64_t minAmount, std::int64_t bigBlind)
{
    // The server's big blind: 0 gives 0, and -1 would overflow the smallest amount.
    if (bigBlind == 0 || (bigBlind == -1 && minAmount == kMin64))
        return 0;
    // Whole big blinds only: 1050 with a big blind of 100 gives 10.
    return minAmount / bigBlind;
}

bool gameLineShowsPotType(std::int32_t gameType)
{
    // These letters are game types; 'U' here has nothing to do with the pot type constant of the
    // same letter.
    switch (gameType)
    {
        case 'N':
        case 'F':
        case 'U':
        case 'I':
        case 'L':
        case 'M':
        case '#':
        case 'A':
        case 'V':
        case 'W':
            return false;
        default:
            return true;
    }
}

std::int64_t returnableAmount(std::int64_t ownCash, std::int64_t tableMin)
{
    // The subtraction is saturated because a negative table minimum could push it past 64 bits.
    return ownCash > tableMin ? saturate(Wide{ownCash} - Wide{tableMin}) : 0;
}

bool checkReturnAmount(std::int64_t& amount, std::int64_t available,
                       const std::function<bool(std::int64_t)>& isShown)
{
    // Only the upper bound is tested here; amounts up to the available one pass unchanged.
    if (amount <= available)
        return true;
    const Wide gap = Wide{amount} - Wide{available};
    if (!fits(gap) || isShown(static_cast<std::int64_t>(gap)))
        return false;
    amount = available;
    return true;
}

}  // namespace Poker::forms
