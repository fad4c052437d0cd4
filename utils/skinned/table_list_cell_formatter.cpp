/*
 * Turns one cash table and a column key into the text of a list cell.
 * CTableListCellFormatter::text settles the cells that need no table fields, then cellText
 * compares the key with the names it knows and calls a helper or formats the field in place.
 * Wording comes from the skin, with a converter text or a built-in template behind some of its
 * keys, and buy-in ranges come from the formatter model's tables cache. tableRemainingSeconds and
 * tableUnitLimit keep the arithmetic of two columns apart from their wording, so that sorting can
 * use the same figures.
 */
#include "utils/skinned/table_list_cell_formatter.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "base/str_format.h"
#include "config/core/game_parameters.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/skin_ls.h"
#include "protocol/records/table_info.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/list_cell_rules.h"
#include "utils/skinned/player_search_nick.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;
using Poker::CTableInfo;

namespace
{

constexpr const char* kTableListCellFormatterNoneValue = "common-string.none-value";

std::pair<std::int64_t, std::int64_t> tableListCellFormatterBuyInRange(const CTableInfo& table)
{
    // Without a model the range is 0 to 0: the buy-in and fee cells are then formatted from zero
    // amounts, and tableUnitLimit gives 0 for a non-zero small blind.
    Poker::cdm::CClientDataModel* model = formatterModel();
    if (model == nullptr)
        return {0, 0};
    return model->tables().getBuyInRange(table.m_id);
}

CStringUtf8 tableListCellFormatterDecimal(std::uint32_t value)
{
    CStringUtf8 text;
    text << value;
    return text;
}

CStringUtf8 tableListCellFormatterJoined(const CStringUtf8& prefix, const CStringUtf8& key)
{
    CStringUtf8 text(prefix);
    text += key;
    return text;
}

bool tableListCellFormatterIsResumed(const CTableInfo& table)
{
    return table.m_doneAutoResumeByNumPlayers || table.m_doneManualResume;
}

CStringUtf8 gameText(const CTableInfo& table, const Poker::gui::CSkinLS& skin)
{
    // A mixed game that carries its own name shows it as it is. With an empty name it takes the
    // skin lookup below like other types.
    if (table.m_gameType == '#' && !table.m_mixedGameTypeName.empty())
        return table.m_mixedGameTypeName;
    const CValueTextConverterItem item = ::GameType.item(table.m_gameType);
    const CStringUtf8 key = tableListCellFormatterJoined("common-string.table-game.", item.key);
    return skin.stringOr(key, item.text);
}

CStringUtf8 potText(const CTableInfo& table, const Poker::gui::CSkinLS& skin)
{
    CStringUtf8 text;
    // Chinese and mixed games may have a pot text of their own in the skin. When findString does
    // not find it, the general rule below decides.
    if (Poker::CGameParameters::isChineseGame(table.m_gameType) && skin.findString("gt-chinese.potType", text))
        return text;
    if (table.m_gameType == '#' && skin.findString("gt-mixed.potType", text))
        return text;
    if (gameTypeHasPotKind(table.m_gameType))
        return ::PotType.item(table.m_potType).text;
    return skin.getString(kTableListCellFormatterNoneValue);
}

CStringUtf8 gamePotText(const CTableInfo& table, const Poker::gui::CSkinLS& skin)
{
    if (table.m_gameType == '#' && !table.m_mixedGameTypeName.empty())
        return table.m_mixedGameTypeName;
    if (!gameTypeHasPotKind(table.m_gameType))
        return gameText(table, skin);
    const CValueTextConverterItem game = ::GameType.item(table.m_gameType);
    const CValueTextConverterItem pot = ::PotType.item(table.m_potType);
    // The lookup goes from the specific to the general. For a game key g and a pot key p it tries
    // common-string.table-game-pot.g.p, a whole phrase the skin can word freely. Failing that, the
    // two converter texts go into the skin's template, or are joined by a space when the skin has
    // none.
    CStringUtf8 key = tableListCellFormatterJoined("common-string.table-game-pot.", game.key);
    key.append(".");
    key += pot.key;
    CStringUtf8 text;
    if (skin.findString(key, text))
        return text;
    const CStringUtf8 templ = skin.stringOr("common-string.table-game-pot-fmt", "%1 %2");
    return zad::base::strFormat(templ, game.text, pot.text);
}

CStringUtf8 subTypeText(const CTableInfo& table, const Poker::gui::CSkinLS& skin)
{
    // The order of this array is the order of the words in the cell.
    const std::pair<bool, const char*> parts[] = {
        {(table.m_flags & CTableInfo::kFlagAnonymous) != 0, "common-string.table-sub-type-anonymous"},
        {table.m_runItTwiceMode != '_', "common-string.table-sub-type-rit"},
        {(table.m_flags & CTableInfo::kFlagStraddle) != 0, "common-string.table-sub-type-straddle"},
        {(table.m_flags & CTableInfo::kFlagAllInOrFold) != 0, "common-string.table-sub-type-all-in-or-fold"},
        {(table.m_flags & CTableInfo::kFlagPrivate) != 0, "common-string.table-sub-type-private"},
    };
    CStringUtf8 text;
    CStringUtf8 part;
    for (const auto& [holds, key] : parts)
    {
        // A property whose word the skin lacks is left out together with its separator, so the
        // cell never starts with a comma or holds two in a row for it.
        if (!holds || !skin.findString(key, part))
            continue;
        if (!text.empty())
            text.append(", ");
        text += part;
    }
    return text;
}

CStringUtf8 cellText(const CTableInfo& table, const CStringUtf8& key, const Poker::gui::CSkinLS& skin)
{
    const std::int32_t moneyType = table.m_moneyType;
    const auto money = [moneyType](std::int64_t amount) { return moneyText(amount, moneyType); };
    // Every cell of every paint asks: the length settles most keys without a byte compared.
    const auto is = [&key](const auto& name) {
        // Names must be passed as literals: name is then a reference to an array, and sizeof
        // counts its bytes with the terminator, 5 for "name", so length is 4. A pointer would give
        // the pointer's size instead. "game" also has length 4, and there memcmp decides.
        constexpr std::size_t length = sizeof(name) - 1;
        return key.size() == length && std::memcmp(key.c_str(), name, length) == 0;
    };

    if (is("name"))
        return tableName(table);
    if (is("stakes"))
    {
        // Chinese games and type 'K' show a single amount, taken from the first blind slot; the
        // second slot is read for the other games only.
        if (Poker::CGameParameters::isChineseGame(table.m_gameType))
            return skin.getStringWithArg("common-string.table-stakes-chinese-fmt-ext", money(table.m_blinds[0]));
        if (table.m_gameType == 'K')
            return skin.getStringWithArg("common-string.table-stakes-ante-only-fmt", money(table.m_blinds[0]));
        return skin.getStringWithArgs("common-string.table-stakes-fmt", money(table.m_blinds[0]),
                                      money(table.m_blinds[1]));
    }
    if (is("money"))
        return ::MoneyType.item(table.m_moneyType).text;
    if (is("players"))
    {
        if ((table.m_flags & CTableInfo::kFlagF) != 0 || table.m_tour != 0)
            return tableListCellFormatterDecimal(table.m_plrs);
        return skin.format2("common-string.table-players-fmt", table.m_plrs, table.m_seats);
    }
    if (is("pot") || is("scoringMethod"))
        return potText(table, skin);
    if (is("speed"))
        return ::GameSpeed.item(static_cast<std::int32_t>(table.m_speed)).text;
    if (is("hhr"))
        return tableListCellFormatterDecimal(table.m_handsPerHour);
    if (is("avg-pot"))
        return money(table.m_avgPot);
    if (is("min_cash"))
        return money(table.m_cash[0]);
    if (is("max_cash"))
        return money(table.m_cash[1]);
    if (is("avg_cash"))
        return money(table.m_cash[2]);
    if (is("game"))
        return gameText(table, skin);
    if (is("waiting"))
    {
        // Nobody waiting gives an empty cell, not a 0. The check also keeps negative counts away
        // from the cast below, where -1 would become 4294967295.
        if (table.m_numAwaitingPlrs <= 0)
            return CStringUtf8();
        const auto count = static_cast<std::uint32_t>(table.m_numAwaitingPlrs);
        CStringUtf8 templ;
        if (skin.findString("common-string.waiting-players", templ))
            return zad::base::strFormat(templ, count);
        return tableListCellFormatterDecimal(count);
    }
    if (is("unit-cost"))
        return skin.getStringWithArg("common-string.table-stakes-chinese-fmt", money(table.m_blinds[0]));
    if (is("unit-limit"))
    {
        std::int32_t limit = 0;
        if (!tableUnitLimit(table, limit))
            return skin.getString(kTableListCellFormatterNoneValue);
        CStringUtf8 text;
        text << limit;
        return text;
    }
    if (is("buy-in"))
    {
        const auto range = tableListCellFormatterBuyInRange(table);
        const CStringUtf8 templ = skin.stringOr("common-string.table-buy-in-fmt", "%1/%2");
        return zad::base::strFormat(templ, money(range.first), money(range.second));
    }
    if (is("game-pot"))
        return gamePotText(table, skin);
    if (is("start"))
    {
        // The resumed marks and the stamp are separate fields, so a table marked as resumed whose
        // stamp holds no date shows the none-value text.
        if (tableListCellFormatterIsResumed(table) && isDateTimeSet(table.m_resumeStamp))
            return skin.formatSpecialDateTime(table.m_resumeStamp);
        return skin.getString(kTableListCellFormatterNoneValue);
    }
    if (is("time-to-end"))
    {
        if (table.m_playTimeLimit > 0)
        {
            // The clock is read only for a resumed table: reading it costs more than the rest.
            const bool stamped = tableListCellFormatterIsResumed(table) && isDateTimeSet(table.m_resumeStamp);
            const std::int64_t left = tableRemainingSeconds(table, stamped ? serverNowText() : CStringUtf8());
            // A table past its limit has a negative remainder and shows the none-value text;
            // exactly 0 is still formatted as a period.
            if (left >= 0)
            {
                // The remainder is 64 bits wide. Capping it at 2147483647 before the narrowing
                // cast keeps a huge limit from turning into a negative period.
                const auto seconds =
                    static_cast<std::int32_t>(std::min<std::int64_t>(left, std::numeric_limits<std::int32_t>::max()));
                return formatDateTimePeriod(skin, coarsenSeconds(seconds), false);
            }
        }
        return skin.getString(kTableListCellFormatterNoneValue);
    }
    if (is("sub-type"))
        return subTypeText(table, skin);
    // The card and deal counts are read for rummy games only; other games show a literal 0
    // whatever those fields hold.
    if (is("cards"))
        return isRummyGameType(table.m_gameType) ? tableListCellFormatterDecimal(table.m_rummyCardsOnHand) : CStringUtf8("0");
    if (is("deals"))
        return isRummyGameType(table.m_gameType) ? tableListCellFormatterDecimal(table.m_rummyNumDeals) : CStringUtf8("0");
    if (is("fee"))
        return money(tableListCellFormatterBuyInRange(table).first);
    if (is("prizepool"))
        return money(table.m_rummyPrizePool);
    // "style" and the keys of other lists.
    return CStringUtf8();
}

}  // namespace

CStringUtf8 CTableListCellFormatter::text() const
{
    // The null test has to come first, as later branches read the row. It also leaves the nick
    // column empty for a null row.
    if (m_row == nullptr || m_key.compare("control") == 0 || m_key.compare("icons") == 0)
        return CStringUtf8();
    if (m_key.compare("nick") == 0)
    {
        const CStringUtf8& nick = playerSearchNick();
        return nick.compare(kPlayerSearchNickNotFound) == 0 ? m_skin.getString("dlg.player-search.not-found") : nick;
    }
    // This test follows the nick column on purpose of order: a row with id 0 can still show the
    // nick, while its other columns get the none-value text.
    if (m_row->m_id == 0)
        return m_skin.getString(kTableListCellFormatterNoneValue);
    return cellText(*m_row, m_key, m_skin);
}

std::int64_t tableRemainingSeconds(const CTableInfo& table, const CStringUtf8& serverNow)
{
    std::int64_t left = table.m_playTimeLimit;
    std::int64_t elapsed = 0;
    // Time is taken off only when secondsBetween succeeds; otherwise the whole limit stays. A
    // limit of 3600 with 600 seconds elapsed leaves 3000, and with 4000 elapsed it leaves -400, so
    // callers must expect negative results.
    if (left > 0 && tableListCellFormatterIsResumed(table) && secondsBetween(serverNow, table.m_resumeStamp, elapsed))
        left -= elapsed;  // both within a few centuries: no overflow
    return left;
}

bool tableUnitLimit(const CTableInfo& table, std::int32_t& limit)
{
    const std::int64_t smallBlind = table.m_blinds[0];
    // A small blind of 0 from the server has no ratio (integer division by 0 would end the
    // process); the lowest amount divided by -1 has none in 64 bits either.
    if (smallBlind == 0)
        return false;
    const std::int64_t first = tableListCellFormatterBuyInRange(table).first;
    // The division drops the fraction: a first buy-in of 2000 over a small blind of 50 gives 40,
    // and 2050 over 100 gives 20.
    const std::int64_t ratio = first == std::numeric_limits<std::int64_t>::min() && smallBlind == -1
                                   ? std::numeric_limits<std::int64_t>::max()
                                   : first / smallBlind;
    // The unsigned steps keep the low 32 bits: 4294967301 becomes 5, and the highest 64-bit value
    // becomes -1.
    limit = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ratio)));
    return true;
}

}  // namespace Poker::utils
