/*
 * Builds avatar paths, turns amounts between a money type and the type they are displayed in, and
 * does small rounding and text work. toDisplayAmount is the common step for display:
 * formatMoneyAmount and isNonZeroAtDisplayPrecision both take from it the converted amount and the
 * currency that describes it. fromDisplayAmount goes the other way, from a value in major units to
 * an amount.
 */
#include "config/client_utils.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cmath>
#include <limits>

#include "protocol/records/currency_source.h"
#include "protocol/records/money_format.h"
#include "config/core/string_bundle.h"
#include "protocol/records/currency_info.h"

using zad::base::CStringUtf8;

// Player 1234567 gives "567/1234567.png" and player 42 gives "42/42.png": the folder number is not
// padded.
CStringUtf8 avatarFileName(std::uint32_t playerId)
{
    CStringUtf8 name;
    name << static_cast<std::uint32_t>(playerId % 1000);
    name.append("/");
    name << playerId;
    name.append(".png");
    return name;
}

CStringUtf8 avatarFilePath(const CStringUtf8& baseFolder, std::uint32_t playerId)
{
    CStringUtf8 path(baseFolder);
    // The slash comes first because the next test looks for "avatars/" with its slash: "/data"
    // becomes "/data/avatars/", and "/data/avatars" does not get the folder twice.
    if (!path.endsWith("/"))
        path.append("/");
    if (!path.endsWith("avatars/"))
        path.append("avatars/");
    path += avatarFileName(playerId);
    return path;
}

std::int64_t fromDisplayAmount(double value, int moneyType, int displayType)
{
    // For '_' as display type, or 'T' as money type, the value is taken in the money type itself
    // and no conversion follows.
    if (displayType == '_' || moneyType == 'T')
        displayType = moneyType;
    const std::int64_t amount = roundToInt64(majorUnitsToMoney(value, displayType));
    if (displayType == moneyType)
        return amount;
    std::int64_t converted = 0;
    if (convertMoney(amount, displayType, moneyType, true, converted))
        return converted;
    return amount;
}

std::int64_t toDisplayAmount(std::int64_t amount, int moneyType, Poker::CCurrencyInfo& currency, int displayType)
{
    const std::int64_t shown = toDisplayMoney(amount, moneyType, displayType);
    if (!CCurrencySourceHolder::getCurrencyInfo(currency, displayType))
        currency = Poker::CCurrencyInfo();
    return shown;
}

CStringUtf8 formatMoneyAmount(std::int64_t amount, int moneyType, int displayType, bool withPattern,
                              bool leadingZero, bool zeroFraction)
{
    Poker::CCurrencyInfo currency;
    const std::int64_t shown = toDisplayAmount(amount, moneyType, currency, displayType);
    if (currency.hasFlag(Poker::CCurrencyInfo::kUseSystemLocale) && currency.mt() != 'T')
    {
        CStringUtf8 language = getLanguageCode();
        if (language.empty())
            language = "en";
        const QLocale locale(QString::fromUtf8(language.c_str(), static_cast<int>(language.size())));
        const QByteArray group = QString(locale.groupSeparator()).toUtf8();
        currency.setDigitGroupSep(CStringUtf8(group.constData(), static_cast<std::size_t>(group.size())));
        // A currency without a decimal separator stays without one; the locale only replaces one
        // that is there.
        if (!currency.decimalSep().empty() && !locale.decimalPoint().isNull())
        {
            const QByteArray point = QString(locale.decimalPoint()).toUtf8();
            currency.setDecimalSep(CStringUtf8(point.constData(), static_cast<std::size_t>(point.size())));
        }
    }
    return currency.formatAmount(shown, withPattern, leadingZero, zeroFraction);
}

bool isNonZeroAtDisplayPrecision(std::int64_t amount, int moneyType, int displayType)
{
    Poker::CCurrencyInfo currency;
    std::int64_t shown = toDisplayAmount(amount, moneyType, currency, displayType);
    if (currency.precShow() < currency.prec())
    {
        // With prec 2 and precShow 0, 99 / 100 gives 0 and 150 / 100 gives 1. The division drops
        // the rest, so -99 counts as zero too. 10^18 is the highest power of ten a signed 64-bit
        // integer holds, hence the limit of 18.
        const std::int64_t digits = static_cast<std::int64_t>(currency.prec()) - currency.precShow();
        shown /= digits <= 18 ? pow10Int64(static_cast<int>(digits)) : 1;
    }
    return shown != 0;
}

std::int32_t roundToInt(double value)
{
    // Tested first because NaN fails both comparisons below and would reach the cast.
    if (std::isnan(value))
        return 0;
    const double rounded = std::round(value);  // halves away from zero
    // Checked before the cast, which is undefined for a double outside the target range.
    // 2147483647.5 rounds up to 2147483648 and gives the maximum, while -2147483648 itself still
    // fits, hence >= here and < below.
    if (rounded >= 2147483648.0)
        return std::numeric_limits<std::int32_t>::max();
    if (rounded < -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

CStringUtf8 ensureTrailingNewline(const CStringUtf8& text)
{
    if (text.empty() || text.endsWith("\n"))
        return text;
    CStringUtf8 result(text);
    result.append("\n");
    return result;
}

void replaceAll(CStringUtf8& text, const CStringUtf8& search, const CStringUtf8& replacement)
{
    if (search.empty())
        return;
    const char* at = text.find(search);
    if (at == text.end())
        return;
    // from and at point into text, so the result grows in a string of its own and text stays
    // untouched until the loop is over. The search goes on in the old text, so replacing "a" with
    // "aa" in "aba" gives "aabaa" and ends.
    CStringUtf8 result(text.size() + 1);
    const char* from = text.begin();
    while (at != text.end())
    {
        result.append(from, at);
        result += replacement;
        from = at + search.size();
        at = text.find(search, from);
    }
    result.append(from, text.end());
    text = std::move(result);
}

CStringUtf8 urlScheme(const CStringUtf8& address)
{
    if (address.empty())
        return CStringUtf8();
    const char* at = address.find("://");
    if (at == address.end() || at == address.begin())
        return CStringUtf8();
    // Only ASCII letters pass: "HTTPS" before the separator gives "https", while "h2" and "see
    // http" give an empty text.
    for (const char* p = address.begin(); p != at; ++p)
    {
        const char c = *p;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return CStringUtf8();
    }
    return CStringUtf8(address.begin(), at).toLower();
}
