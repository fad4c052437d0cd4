/*
 * Supplies the small decisions that list cells need when they paint and sort: classes of game
 * types, style labels, time texts and cached conversions. Date errors end as false or an empty
 * text instead of an exception. The two caches only grow and do not notice a later change of
 * converter texts or display money type, so an instance belongs to a single pass.
 */
#include "utils/skinned/list_cell_rules.h"

#include <algorithm>
#include <exception>
#include <limits>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "base/date_time.h"
#include "config/core/value_text_converter.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/currency_info.h"
#include "utils/skinned/display_amounts.h"
#include "utils/skinned/formatter_model.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

// Codes not listed, unknown ones included, count as having a pot kind.
bool gameTypeHasPotKind(std::int32_t gameType)
{
    switch (gameType)
    {
    case '#':
    case 'A':
    case 'F':
    case 'I':
    case 'L':
    case 'M':
    case 'U':
    case 'V':
    case 'W':
        return false;
    default:
        return true;
    }
}

bool isRummyGameType(std::int32_t gameType)
{
    return gameType == 'A' || gameType == 'V' || gameType == 'W';
}

CStringUtf8 styleLabel(const CStringUtf8& styleText)
{
    if (styleText.empty())
        return CStringUtf8();
    // The length is capped before the cast to int, which could turn a larger size into a different
    // or negative number.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(styleText.c_str(), static_cast<int>(std::min<std::size_t>(
                                                                   styleText.size(), std::numeric_limits<int>::max()))));
    if (!document.isObject() || document.object().isEmpty())
        return CStringUtf8();
    const QJsonValue label = document.object().value(QStringLiteral("label"));
    if (!label.isString())
        return CStringUtf8();
    return CStringUtf8(label.toString().toUtf8().constData());
}

bool isDateTimeSet(const CStringUtf8& text)
{
    return !text.empty() && text.compare(zad::base::zeroDateTime()) != 0;
}

bool secondsBetween(const CStringUtf8& a, const CStringUtf8& b, std::int64_t& seconds)
{
    if (!isDateTimeSet(a) || !isDateTimeSet(b))
        return false;
    try
    {
        // When this raises, the assignment does not happen and the caller's seconds keep their old
        // value.
        seconds = zad::base::timeDiff64(a, b);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

CStringUtf8 utcNowText()
{
    try
    {
        return zad::base::utcNowAsString64();
    }
    catch (const std::exception&)
    {
        return CStringUtf8();
    }
}

CStringUtf8 serverNowText()
{
    const Poker::cdm::CClientDataModel* model = formatterModel();
    const std::int64_t offset = model != nullptr ? model->miniConfig().serverClockOffset() : 0;
    // An offset beyond any date moves the time out of range, which reads as no time at all.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    // The bounds are symmetric because the smallest 32-bit integer has no positive counterpart. An
    // offset of 90 gives -90, so the text lies 90 seconds before this machine's UTC time.
    const auto seconds = static_cast<std::int32_t>(-std::clamp<std::int64_t>(offset, -kLimit, kLimit));
    try
    {
        return zad::base::addSeconds(zad::base::utcNowAsString(), seconds);
    }
    catch (const std::exception&)
    {
        return CStringUtf8();
    }
}

// Entries are found by the converter's address, so a converter must live as long as this cache.
// The returned reference stays valid while more entries are added, because std::map does not move
// its nodes.
const CConverterTexts::Entry& CConverterTexts::entry(CValueTextConverter& converter, std::int32_t value)
{
    const auto at = m_entries.find({&converter, value});
    if (at != m_entries.end())
        return at->second;
    const CValueTextConverterItem item = converter.item(value);
    return m_entries.emplace(std::make_pair(&converter, value), Entry{item.key, item.text}).first->second;
}

const CStringUtf8& CConverterTexts::text(CValueTextConverter& converter, std::int32_t value)
{
    return entry(converter, value).text;
}

const CStringUtf8& CConverterTexts::key(CValueTextConverter& converter, std::int32_t value)
{
    return entry(converter, value).key;
}

// Only the number is kept; the currency record that tells which money type it is in is dropped.
std::int64_t CDisplayAmounts::convert(std::int64_t amount, std::int32_t moneyType)
{
    const auto at = m_amounts.find({moneyType, amount});
    if (at != m_amounts.end())
        return at->second;
    Poker::CCurrencyInfo currency;
    const std::int64_t converted = amountInDisplayCurrency(amount, moneyType, currency);
    m_amounts.emplace(std::make_pair(moneyType, amount), converted);
    return converted;
}

}  // namespace Poker::utils
