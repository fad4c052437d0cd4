// The played games of one table that the selector lists.

#include "history/table_game_selector_data.h"

#include <algorithm>

#include "datamodel/client_data_model.h"
#include "datamodel/games_cache.h"
#include "datamodel/login_state.h"
#include "datamodel/tables_cache.h"
#include "gui/skin_ls.h"
#include "protocol/records/table_info.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
using Poker::cdm::CGameRecordInfo;

namespace
{

// Collects the replayable games of one table and entry, orders them by a column and turns them
// into cell texts. The constructor and retarget both store the target first, then read the table's
// game and money types, then load the list. The records are copies, so a change in the games store
// shows only after another load. Sorting reorders these copies in place, so a row number holds
// only until the next load or sort.
bool isChineseType(std::int32_t gameType)
{
    return gameType == 'F' || gameType == 'I' || gameType == 'L' || gameType == 'M' || gameType == 'N' ||
           gameType == 'U';
}

// The order of one column, ascending.
bool lessBy(const CStringUtf8& column, const CGameRecordInfo& a, const CGameRecordInfo& b)
{
    if (column == "begin_stamp")
        return a.startTime < b.startTime;
    if (column == "end_stamp")
        return a.endTime < b.endTime;
    if (column == "pot")
        return a.pot < b.pot;
    if (column == "units")
        return a.chinesePoints < b.chinesePoints;
    if (column == "winner")
        return std::lexicographical_compare(a.winners.begin(), a.winners.end(), b.winners.begin(), b.winners.end());
    return a.gameId < b.gameId;
}

}  // namespace

CTableGameSelectorData::CTableGameSelectorData(Poker::cdm::CClientDataModel* model, std::uint32_t table,
                                               std::uint32_t entryKey, std::int32_t seatShift)
    : m_model(model), m_table(table), m_entryKey(entryKey), m_seatShift(seatShift)
{
    readTable();
    load();
}

void CTableGameSelectorData::retarget(std::uint32_t table, std::uint32_t entryKey, std::int32_t seatShift)
{
    m_table = table;
    m_entryKey = entryKey;
    m_seatShift = seatShift;
    readTable();
    load();
}

void CTableGameSelectorData::readTable()
{
    // Without a model a default record is used. The game type counts only when the record's id is
    // not 0. A value given through setChineseGame is overwritten here, so each retarget decides
    // the kind anew.
    const Poker::CTableInfo info = m_model != nullptr ? m_model->tables().getTableInfo(m_table) : Poker::CTableInfo();
    m_chineseGame = info.m_id != 0 && isChineseType(info.m_gameType);
    m_moneyType = info.m_moneyType;
}

void CTableGameSelectorData::load()
{
    // Cleared before the model is checked, so a missing model gives an empty list and not the old
    // one.
    m_games.clear();
    if (m_model == nullptr)
        return;
    for (const auto& game : m_model->tables().getTableGames(m_table))
    {
        // In each pair, first is the game id and second the entry key.
        if (game.second != m_entryKey)
            continue;
        CGameRecordInfo info = m_model->games().getInfo(game.first);
        // A record whose id differs from the one asked for is dropped, and so is a game whose two
        // stamps are equal.
        if (info.gameId != game.first || !info.replayReady || !info.known || !(info.startTime < info.endTime))
            continue;
        // A game the cache names twice is listed once.
        const bool listed = std::any_of(m_games.begin(), m_games.end(),
                                        [&](const CGameRecordInfo& kept) { return kept.gameId == info.gameId; });
        if (!listed)
            m_games.push_back(std::move(info));
    }
}

void sortPlayedGames(std::vector<CGameRecordInfo>& games, const CStringUtf8& columnId, bool ascending)
{
    // The sort is stable: ordering by game id and then by pot leaves games with equal pots in id
    // order.
    std::stable_sort(games.begin(), games.end(), [&](const CGameRecordInfo& a, const CGameRecordInfo& b) {
        // Descending swaps the arguments and does not negate the result. Negation would put two
        // equal games each before the other, which breaks the strict order std::stable_sort
        // requires.
        return ascending ? lessBy(columnId, a, b) : lessBy(columnId, b, a);
    });
}

void CTableGameSelectorData::sort(const CStringUtf8& columnId, bool ascending)
{
    sortPlayedGames(m_games, columnId, ascending);
}

CStringUtf8 CTableGameSelectorData::unitsText(const CGameRecordInfo& game, const Poker::gui::CSkinLS& skin) const
{
    // A player id of 0 never counts as own, even if the current id is 0 too.
    const bool own = m_model != nullptr && m_model->loginState().isLoggedIn() && game.replayReady &&
                     game.playerId != 0 && game.playerId == m_model->currentPlayerId();
    if (!own)
        return skin.getString("common-string.none-value");
    const CStringUtf8 number = CStringUtf8::fromInt32(game.chinesePoints);
    // A negative number brings its own sign, so only the plus is added; 0 gives "+0".
    return game.chinesePoints < 0 ? number : CStringUtf8("+") + number;
}

CStringUtf8 CTableGameSelectorData::potText(const CGameRecordInfo& game) const
{
    return Poker::utils::formatAmountInCurrentCurrency(game.pot, m_moneyType, true, true, false);
}

CStringUtf8 CTableGameSelectorData::cellText(std::size_t row, const CStringUtf8& columnId,
                                             const Poker::gui::CSkinLS& skin) const
{
    if (row >= m_games.size())
        return {};
    const CGameRecordInfo& game = m_games[row];
    if (columnId == "game_id")
        return CStringUtf8::fromUInt32(game.gameId);
    if (columnId == "begin_stamp")
        return skin.formatSpecialTime(game.startTime);
    if (columnId == "end_stamp")
        return skin.formatSpecialTime(game.endTime);
    if (columnId == "pot")
        return potText(game);
    if (columnId == "units")
        return unitsText(game, skin);
    if (columnId == "winner")
    {
        CStringUtf8 text;
        // Winners "Ann" and "Bob" give "Ann, Bob"; no winners give an empty text.
        for (std::size_t i = 0; i < game.winners.size(); ++i)
            text += (i == 0 ? CStringUtf8() : CStringUtf8(", ")) + game.winners[i];
        return text;
    }
    if (columnId == "hand_cards")
        return Poker::utils::cardsSetText(game.handCards);
    return {};
}

}  // namespace Poker::forms
