/*
 * Builds display texts by choosing a skin string key from the value and filling that string with
 * pieces formatted beforehand. Money goes through moneyText into formatAmountInCurrentCurrency,
 * which reads the display type from the formatter model at each call, so a text already built
 * doesn't follow a later change of type. Periods are cut into units once and then matched against
 * the keys the skin has. Stakes texts nest these results: amounts go into a stakes string, which
 * the tiled cell puts into further ones.
 */
#include "utils/skinned/text_formatter.h"

#include <cstdlib>
#include <limits>

#include "base/str_format.h"
#include "config/client_utils.h"
#include "datamodel/client_data_model.h"
#include "gui/skin_ls.h"
#include "protocol/records/cards_set.h"
#include "protocol/records/levels_config.h"
#include "protocol/records/table_info.h"
#include "utils/card_texts.h"
#include "utils/integer_format.h"
#include "utils/skinned/formatter_model.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kPeriodPrefix = "common-format.date-time-period";
constexpr const char* kPeriodWrapKey = "dlg.tournament-lobby.lbl-tournament-time-period";
constexpr const char* kPeriodPastWrapKey = "dlg.tournament-lobby.lbl-tournament-time-period-past";
constexpr const char* kTextFormatterChineseStakesKey = "common-string.table-stakes-chinese-fmt-ext";

constexpr std::int64_t kDay = 86400;

// Decides the unit-cost form for tiledTableStakesText only. The tournament functions take the same
// answer from their caller as a flag, so a letter added here must reach those callers too.
bool isChineseLetter(std::int32_t gameType)
{
    switch (gameType)
    {
    case 'N':
    case 'F':
    case 'U':
    case 'I':
    case 'L':
    case 'M':
        return true;
    default:
        return false;
    }
}

CStringUtf8 periodKey(const char* suffix)
{
    CStringUtf8 key(kPeriodPrefix);
    key.append(suffix);
    return key;
}

// The period text without wrap: the first row of the table that the value and the skin's keys
// select.
CStringUtf8 periodText(const Poker::gui::CSkinLS& skin, std::int64_t magnitude)
{
    std::int32_t days = static_cast<std::int32_t>(magnitude / kDay);
    std::int32_t hours = static_cast<std::int32_t>((magnitude / 3600) % 24);
    const std::int32_t minutes = static_cast<std::int32_t>((magnitude / 60) % 60);
    const std::int32_t seconds = static_cast<std::int32_t>(magnitude % 60);
    // Exactly one day reads better as 24 hours.
    if (days == 1 && hours == 0 && minutes == 0)
    {
        // Seconds don't take part in the test, so 86430 becomes 24 hours, 0 minutes and 30 seconds
        // and goes through the hours branch below.
        days = 0;
        hours = 24;
    }
    // Shorter forms are optional and probed with this before use. Each branch ends in a form
    // filled without a probe, so a skin needs the bare prefix, "-no-days", "-no-hours" and
    // "-no-mins".
    const auto has = [&skin](const char* suffix) { return skin.hasString(periodKey(suffix)); };
    const auto fill = [&skin](const char* suffix, std::initializer_list<std::int32_t> args) {
        return formatIntegers(skin.getString(periodKey(suffix)), args.begin(), args.size());
    };
    if (days >= 1)
    {
        // From two days on the smaller units are dropped if the skin has this form. A single day
        // gets it only with zero hours and some minutes, as 86700 (1 day, 5 minutes) does; 90000
        // keeps its hour and goes on to the next form.
        if ((days >= 2 || (hours == 0 && minutes != 0)) && has("-only-days"))
            return fill("-only-days", {days});
        if (has("-days-no-mins"))
            return fill("-days-no-mins", {days, hours});
        if (has("-days-no-secs"))
            return fill("-days-no-secs", {days, hours, minutes});
        return fill("", {days, hours, minutes, seconds});
    }
    if (hours != 0)
    {
        // Here a form without seconds is taken only when they are zero, so nothing is lost: 7200
        // may use the hours-only form, while 7230 needs all three values.
        if (minutes == 0 && seconds == 0 && has("-no-days-only-hours"))
            return fill("-no-days-only-hours", {hours});
        if (seconds == 0 && has("-no-days-no-secs"))
            return fill("-no-days-no-secs", {hours, minutes});
        return fill("-no-days", {hours, minutes, seconds});
    }
    if (minutes != 0)
    {
        if (seconds == 0 && has("-no-hours-only-mins"))
            return fill("-no-hours-only-mins", {minutes});
        return fill("-no-hours", {minutes, seconds});
    }
    // Days, hours and minutes are zero by now, so this is the period 0. A skin without the form
    // shows it as zero seconds.
    if (seconds == 0 && has("-now"))
        return skin.getString(periodKey("-now"));
    return fill("-no-mins", {seconds});
}

std::int64_t textFormatterDoubled(std::int64_t value)
{
    // Doubling beyond half the range would be signed overflow, which is undefined, so the result
    // clamps to the limit.
    if (value > std::numeric_limits<std::int64_t>::max() / 2)
        return std::numeric_limits<std::int64_t>::max();
    if (value < std::numeric_limits<std::int64_t>::min() / 2)
        return std::numeric_limits<std::int64_t>::min();
    return value * 2;
}

}  // namespace

CStringUtf8 pluralEnding(const CStringUtf8& key, const CStringUtf8& language, std::int32_t count)
{
    // Widened before the absolute value, since the smallest 32-bit integer has no positive 32-bit
    // counterpart.
    const std::int64_t n = std::llabs(static_cast<std::int64_t>(count));
    const char* form;
    if (language.empty() || language.compare("en") == 0)
    {
        form = n == 1 ? "1" : "0";
    }
    else if (language.compare("ru") == 0)
    {
        // The last two digits are tested before the last one: 112 ends in 2 but gives "0" because
        // of its 12, while 22 gives "2" and 21 gives "1".
        const std::int64_t lastTwo = n % 100;
        const std::int64_t last = n % 10;
        if (lastTwo >= 11 && lastTwo <= 19)
            form = "0";
        else if (last == 1)
            form = "1";
        else if (last >= 2 && last <= 4)
            form = "2";
        else
            form = "0";
    }
    else
    {
        return key;
    }
    CStringUtf8 result(key);
    result.append("-ending");
    result.append(form);
    return result;
}

CStringUtf8 formatAmountInCurrentCurrency(std::int64_t amount, std::int32_t moneyType, bool withPattern,
                                          bool leadingZero, bool zeroFraction)
{
    const Poker::cdm::CClientDataModel* model = formatterModel();
    const std::int32_t displayType = model != nullptr ? model->getDisplayMoneyType() : '_';
    return formatMoneyAmount(amount, moneyType, displayType, withPattern, leadingZero, zeroFraction);
}

CStringUtf8 moneyText(std::int64_t amount, std::int32_t moneyType)
{
    return formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

CStringUtf8 formatDateTimePeriod(const Poker::gui::CSkinLS& skin, std::int32_t seconds, bool wrap)
{
    const bool negative = seconds < 0;
    // The sign is taken off here and survives only in the choice of wrap key, so without wrap -90
    // and 90 give the same text.
    const CStringUtf8 text = periodText(skin, std::llabs(static_cast<std::int64_t>(seconds)));
    if (!wrap)
        return text;
    return skin.getStringWithArg(negative ? kPeriodPastWrapKey : kPeriodWrapKey, text);
}

CStringUtf8 formatDuration(std::int32_t seconds, const Poker::gui::CSkinLS& skin)
{
    if (seconds != 0)
        return formatDateTimePeriod(skin, seconds, false);
    return skin.getStringWithArg("common-string.seconds.short", CStringUtf8("0"));
}

std::int32_t coarsenSeconds(std::int32_t seconds)
{
    // The thresholds are tested from the largest down, and the remainder is cut off the magnitude,
    // so 3700 gives 3660, -3700 gives -3660 and 90061 gives 90000. Even the smallest input fits
    // the cast back, as its magnitude has been cut to whole days.
    std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(seconds));
    if (magnitude >= 7 * kDay)
        magnitude -= magnitude % kDay;
    else if (magnitude >= kDay)
        magnitude -= magnitude % 3600;
    else if (magnitude >= 3600)
        magnitude -= magnitude % 60;
    return static_cast<std::int32_t>(seconds < 0 ? -magnitude : magnitude);
}

const CStringUtf8& tableName(const Poker::CTableInfo& table)
{
    return table.m_name;
}

CStringUtf8 tiledTableStakesText(const Poker::CTableInfo& table, const std::pair<std::int64_t, std::int64_t>& range,
                                 const Poker::gui::CSkinLS& skin)
{
    const std::int32_t moneyType = table.m_moneyType;
    CStringUtf8 stakes;
    if (isChineseLetter(table.m_gameType))
    {
        stakes = skin.getStringWithArg("dlg.mainlobby.tiled-game-tables-list.cell.unit-cost",
                                       skin.getStringWithArg(kTextFormatterChineseStakesKey, moneyText(table.m_blinds[0], moneyType)));
    }
    else
    {
        // The Chinese test comes first, so ante type 'D' matters only for the other game types.
        // Both formats get both blinds; the choice changes the string, not the arguments.
        const char* formatKey = table.m_gameAnteType == 'D' || table.m_gameType == 'K'
                                    ? "common-string.table-stakes-ante-only-fmt"
                                    : "common-string.table-stakes-fmt";
        stakes = skin.getStringWithArg("dlg.mainlobby.tiled-game-tables-list.cell.stakes",
                                       skin.getStringWithArgs(formatKey, moneyText(table.m_blinds[0], moneyType),
                                                              moneyText(table.m_blinds[1], moneyType)));
    }
    const CStringUtf8 buyIn = skin.getStringWithArgs("dlg.mainlobby.tiled-game-tables-list.cell.buy-in",
                                                     moneyText(range.first, moneyType),
                                                     moneyText(range.second, moneyType));
    return skin.getStringWithArgs("dlg.mainlobby.tiled-game-tables-list.cell.buy-in-stakes-fmt", stakes, buyIn);
}

// Chinese is tested before ante only, with and without an ante, so it wins when both flags are
// set; bigBlind is unused in either case. An ante of zero or less selects the formats that take no
// ante argument.
CStringUtf8 tournamentLevelStakesText(std::int64_t first, std::int64_t bigBlind, std::int64_t ante, bool chinese,
                                      bool anteOnly, const Poker::gui::CSkinLS& skin)
{
    constexpr std::int32_t kChips = 'T';
    const CStringUtf8 firstText = moneyText(first, kChips);
    if (ante > 0)
    {
        const CStringUtf8 anteText = moneyText(ante, kChips);
        if (chinese)
            return skin.getStringWithArgs("common-string.tournament.unit-cost-ante-fmt",
                                          skin.getStringWithArg(kTextFormatterChineseStakesKey, firstText), anteText);
        if (anteOnly)
            return skin.getStringWithArgs("common-string.tournament.stakes-ante-only-fmt", firstText, anteText);
        return skin.getStringWithArgs("common-string.tournament.blinds-fmt", firstText, moneyText(bigBlind, kChips),
                                      anteText);
    }
    if (chinese)
        return skin.getStringWithArg(kTextFormatterChineseStakesKey, firstText);
    if (anteOnly)
        return skin.getStringWithArg("common-string.tournament.stakes-ante-only-no-ante-fmt", firstText);
    return skin.getStringWithArgs("common-string.tournament.blinds-no-ante-fmt", firstText,
                                  moneyText(bigBlind, kChips));
}

CStringUtf8 tournamentLevelStakesText(const Poker::LevelStakes& level, bool chinese, bool anteOnly,
                                      const Poker::gui::CSkinLS& skin)
{
    return tournamentLevelStakesText(level.smallBlind, textFormatterDoubled(level.smallBlind), level.ante, chinese, anteOnly, skin);
}

CStringUtf8 cardsText(const std::vector<std::int32_t>& codes)
{
    CStringUtf8 text;
    for (const std::int32_t code : codes)
    {
        // Negative codes have to be caught before the conversion below, which would turn them into
        // huge unsigned values.
        if (code < 0)
        {
            text.append("##");
            continue;
        }
        const auto card = static_cast<std::uint32_t>(code);
        // The low two bits choose the suit and the bits above them the value: code 14 gives value
        // index 3 and suit index 2.
        text += cardValueName(card >> 2);
        text += suitName(card & 3u);
    }
    return text;
}

CStringUtf8 cardsSetText(const Poker::CCardsSet& cards)
{
    const std::size_t parts = cards.partCount();
    if (parts == 0)
        return cardsText(cards.cards());
    CStringUtf8 text;
    for (std::size_t i = 0; i < parts; ++i)
    {
        if (i > 0)
            text.append(" | ");
        text += cardsText(cards.partCards(i));
    }
    return text;
}

}  // namespace Poker::utils
