/*
 * Converts amounts between money types and turns them into text, with doubles for the arithmetic
 * and 64-bit integers for the results. Currency records and rates are looked up in
 * CCurrencySourceHolder on each call, so nothing is kept here between calls. formatMoney and
 * formatMoneyPlain first pass through toDisplayMoney, which tries convertMoney and settles which
 * currency the number belongs to; then that currency's record writes the text. convertMoney and
 * roundToInt64 share one checked rounding step and differ in what they do when it fails.
 */
#include "protocol/records/money_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "protocol/records/currency_source.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"

using zad::base::CStringUtf8;

namespace
{

constexpr int kTournamentChips = 'T';
constexpr int kNoMoneyType = '_';
// 2^63: the first double beyond the signed 64-bit range.
constexpr double kInt64Limit = 9223372036854775808.0;

// The currency of the money type, or the default record when the source does not know it.
Poker::CCurrencyInfo currencyOf(int moneyType)
{
    Poker::CCurrencyInfo info;
    // A failed lookup may already have written to the record, so it is reset before use. Callers
    // therefore get a usable record in either case and cannot tell from it that the money type was
    // unknown.
    if (!CCurrencySourceHolder::getCurrencyInfo(info, moneyType))
        info = Poker::CCurrencyInfo();
    return info;
}

// Rounds half away from zero; false for NaN, infinities and values outside 64 bits.
bool roundChecked(double value, std::int64_t& out)
{
    if (!std::isfinite(value))
        return false;
    // Whole part and exact fraction of the magnitude; adding 0.5 first could round 0.49999... up.
    const double magnitude = std::fabs(value);
    const double whole = std::floor(magnitude);
    // The fraction decides: 2.5 splits into 2 and 0.5 and gives 3, while 2.49 stays at 2. The sign
    // is put back afterwards, so -2.5 gives -3.
    const double halfUp = magnitude - whole < 0.5 ? whole : whole + 1.0;
    const double rounded = value < 0 ? -halfUp : halfUp;
    // The bounds are uneven because -2^63 is a valid 64-bit value and 2^63 is not. The test must
    // come before the cast, which is undefined for a double outside the range.
    if (rounded >= kInt64Limit || rounded < -kInt64Limit)
        return false;
    out = static_cast<std::int64_t>(rounded);
    return true;
}

}  // namespace

bool convertMoney(std::int64_t amount, int fromType, int toType, bool inverse, std::int64_t& out)
{
    // Chips are turned away before any lookup, even when both types are the same.
    if (fromType == kTournamentChips || toType == kTournamentChips)
        return false;
    Poker::CCurrencyInfo from;
    Poker::CCurrencyInfo to;
    if (!CCurrencySourceHolder::getCurrencyInfo(from, fromType) || !CCurrencySourceHolder::getCurrencyInfo(to, toType))
        return false;
    Poker::CCurrencyExchangeRateInfo rate;
    // The inverse case asks for the opposite pair and divides by its rate below: a stored rate of
    // 4 with precision 0 gives a factor of 0.25.
    const bool found = inverse ? CCurrencySourceHolder::getExchangeRate(rate, to.mt(), from.mt())
                               : CCurrencySourceHolder::getExchangeRate(rate, from.mt(), to.mt());
    if (!found)
        return false;
    // A rate of 0 or below from the server converts nothing (the inverse divides by it).
    if (rate.er() <= 0)
        return false;
    // The rate is an integer with its own number of decimals: er 12500 with prec 4 means 1.25.
    const double scale = static_cast<double>(pow10Int64(static_cast<int>(rate.prec())));
    const double rateValue = static_cast<double>(rate.er());
    const double factor = inverse ? scale / rateValue : rateValue / scale;
    double x = static_cast<double>(amount) * factor;

    const std::int64_t fromPrecision = from.prec();
    const std::int64_t toPrecision = to.prec();
    // Moves the result from the source's minor units to the target's. 1000 at precision 2 with a
    // rate of 1.25 is 1250, and for a target of precision 0 it is divided by 100 to 12.5, which
    // rounds to 13.
    if (fromPrecision >= toPrecision)
        x /= static_cast<double>(pow10Int64(static_cast<int>(std::min<std::int64_t>(fromPrecision - toPrecision, 19))));
    else
        x *= static_cast<double>(pow10Int64(static_cast<int>(std::min<std::int64_t>(toPrecision - fromPrecision, 19))));

    return roundChecked(x, out);
}

std::int64_t toDisplayMoney(std::int64_t amount, int moneyType, int& displayType)
{
    // Equal types skip the conversion, so such an amount never passes through a double and keeps
    // all its digits.
    if (displayType != kNoMoneyType && moneyType != kTournamentChips && displayType != moneyType)
    {
        std::int64_t converted = 0;
        if (convertMoney(amount, moneyType, displayType, false, converted))
            return converted;
    }
    // Reached also after a failed conversion: number and currency must change together, or an
    // unconverted amount would be shown under the wrong currency.
    displayType = moneyType;
    return amount;
}

CStringUtf8 formatMoney(std::int64_t amount, int moneyType, bool withPattern, bool leadingZero, bool zeroFraction,
                        int displayType)
{
    // This call has to come before currencyOf, because it may set displayType back to moneyType.
    // The parameter is a copy, so the caller does not see that change.
    const std::int64_t shown = toDisplayMoney(amount, moneyType, displayType);
    return currencyOf(displayType).formatAmount(shown, withPattern, leadingZero, zeroFraction);
}

CStringUtf8 formatMoneyPadded(std::int64_t amount, int moneyType, int width)
{
    CStringUtf8 text = currencyOf(moneyType).formatAmount(amount, true, true, false);
    const std::size_t length = text.length();
    // The test for a non-positive width comes first, since a negative one cast to size_t would
    // become huge. Width 8 with a text of length 5 puts 3 blanks in front.
    if (width <= 0 || length >= static_cast<std::size_t>(width))
        return text;
    const std::size_t padding = static_cast<std::size_t>(width) - length;
    CStringUtf8 padded(text.size() + padding + 1);
    for (std::size_t i = 0; i < padding; ++i)
        padded.append(" ");
    padded += text;
    return padded;
}

CStringUtf8 formatMoneyPlain(std::int64_t amount, int moneyType, int displayType)
{
    const std::int64_t shown = toDisplayMoney(amount, moneyType, displayType);
    Poker::CCurrencyInfo info = currencyOf(displayType);
    // The grouping is switched off on the local record, so other texts in the same currency keep
    // theirs.
    info.setDigitGroupType(kNoMoneyType);
    return info.formatAmount(shown, false, true, true);
}

double moneyToMajorUnits(std::int64_t value, int moneyType)
{
    if (moneyType == kTournamentChips)
        return static_cast<double>(value);
    // With a precision factor of 100, 12345 gives 123.45.
    return static_cast<double>(value) / static_cast<double>(currencyOf(moneyType).precisionFactor());
}

double majorUnitsToMoney(double value, int moneyType)
{
    if (moneyType == kTournamentChips)
        return value;
    // The product may miss a whole number slightly: 0.29 * 100 is just below 29 in binary, so
    // cutting it off would give 28 where rounding gives 29.
    return value * static_cast<double>(currencyOf(moneyType).precisionFactor());
}

std::int64_t roundToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    std::int64_t result = 0;
    if (roundChecked(value, result))
        return result;
    // NaN is already handled, so what remains is too large or infinite, and the sign alone picks
    // the end of the range.
    return value < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}
