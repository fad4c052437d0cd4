/*
 * Writes table amounts as text, either as a number of big blinds or as money. Both table
 * formatters first ask isFundsInBigBlindsApplicable, then pick a divisor (the caller's big blind,
 * else the table's second blind, else 1) and hand over to formatFundsInBigBlinds. The installed
 * options pointer is the one piece of shared state. It is read at each call, so a changed option
 * shows in the next text made.
 */
#include "table/graphics/table_funds.h"

#include <cstring>
#include <limits>

#include "app/game_options_holder.h"
#include "config/core/string_bundle.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/money_format.h"
#include "protocol/records/table_info.h"
#include "utils/skinned/display_amounts.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::gui
{

namespace
{

using zad::base::CStringUtf8;

const CGameOptionsHolder* g_options = nullptr;

constexpr char kBlindGames[] = "6BCDEGHJKOPQXYZ[]^";

bool isBlindGame(std::int32_t gameType)
{
    // The lower bound keeps out 0, which strchr would find as the string's end; the upper bound
    // keeps out values such as 256 + 'H', which strchr would cut down to 'H'.
    return gameType > 0 && gameType < 128 && std::strchr(kBlindGames, gameType) != nullptr;
}

}  // namespace

void setTableFundsOptions(const CGameOptionsHolder* options)
{
    g_options = options;
}

bool isFundsInBigBlindsApplicable(const CTableInfoPermanent& table)
{
    if (g_options == nullptr)
        return false;
    const bool tournamentChips = table.m_moneyType == 'T';
    // Money type 'T' without a tour follows the cash option alone, with a tour either option is
    // enough; other money with a tour stays in money.
    const bool cashOption = (tournamentChips || table.m_tour == 0) && g_options->getConvertTableFundsToBB();
    const bool tournamentOption =
        tournamentChips && table.m_tour != 0 && g_options->getConvertTournamentTableFundsToBB();
    if (!cashOption && !tournamentOption)
        return false;
    if (!isBlindGame(table.m_gameType))
        return false;
    // Game type 'K' is in the list above, yet stays in money, as does any game with ante type 'D'.
    return table.m_gameAnteType != 'D' && table.m_gameType != 'K';
}

CStringUtf8 formatTableFunds(std::int64_t amount, const CTableInfoPermanent& table, std::int64_t bigBlind,
                             bool moneyFlag)
{
    if (isFundsInBigBlindsApplicable(table))
    {
        const std::int64_t bb = bigBlind > 0 ? bigBlind : (table.m_blinds[1] > 0 ? table.m_blinds[1] : 1);
        return formatFundsInBigBlinds(amount, bb, true);
    }
    return Poker::utils::formatAmountInCurrentCurrency(amount, table.m_moneyType, moneyFlag, true, false);
}

CStringUtf8 formatTableInfoFunds(std::int64_t amount, const CTableInfoPermanent& table, std::int64_t bigBlind)
{
    if (isFundsInBigBlindsApplicable(table))
    {
        const std::int64_t bb = bigBlind > 0 ? bigBlind : (table.m_blinds[1] > 0 ? table.m_blinds[1] : 1);
        return formatFundsInBigBlinds(amount, bb, false);
    }
    return Poker::utils::formatAmountInDisplayCurrency(amount, table.m_moneyType);
}

CStringUtf8 formatFundsInBigBlinds(std::int64_t amount, std::int64_t bigBlind, bool useFormat)
{
    CCurrencyInfo tenths;
    tenths.setPrec(1);
    tenths.setPrecShow(1);
    bool withFormat = false;
    const CStringUtf8 formatKey("dlg.table.funds-in-bb-format");
    if (useFormat && hasString(formatKey))
    {
        tenths.setFormat(CStringBundle::getGlobalText(formatKey));
        withFormat = true;
    }
    // A big blind of 0 would divide by zero: it counts as 1. In 128 bits, so that no amount
    // overflows, then held to the 64-bit range.
    const __int128 divisor = bigBlind != 0 ? bigBlind : 1;
    // The value counts tenths: 1999 at a big blind of 100 gives 199, written as 19.9.
    __int128 quotient = static_cast<__int128>(amount) * 10 / divisor;
    if (quotient > std::numeric_limits<std::int64_t>::max())
        quotient = std::numeric_limits<std::int64_t>::max();
    if (quotient < std::numeric_limits<std::int64_t>::min())
        quotient = std::numeric_limits<std::int64_t>::min();
    const std::int64_t value = roundToInt64(static_cast<double>(static_cast<std::int64_t>(quotient)));
    return tenths.formatAmount(value, withFormat, true, false);
}

}  // namespace Poker::gui
