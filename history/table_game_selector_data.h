#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "datamodel/game_record.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::forms
{

// Orders played games by a selector column ("game_id", "begin_stamp", "end_stamp", "pot",
// "units", "winner"; any other by game id), ascending or descending; the winner lists compare
// name by name, a list before any longer one it begins.
void sortPlayedGames(std::vector<Poker::cdm::CGameRecordInfo>& games, const zad::base::CStringUtf8& columnId,
                     bool ascending);

// The finished hands of one table and player entry that can be replayed, as the played-games
// selector lists them: copies of the games store's records, rebuilt by `load` and ordered by
// `sort`. Shared by the selector dialog and panel; GUI thread.
class CTableGameSelectorData
{
public:
    CTableGameSelectorData(Poker::cdm::CClientDataModel* model, std::uint32_t table, std::uint32_t entryKey,
                           std::int32_t seatShift);

    // Another table, entry and seat shift (the single dialog re-targeted); the list is loaded
    // again.
    void retarget(std::uint32_t table, std::uint32_t entryKey, std::int32_t seatShift);
    // The table's played games of the entry whose records are replay-ready, carry hand-history
    // data and end after they begin (the stamps compared as texts), in the cache's order.
    void load();
    // Orders the list by a column ("game_id", "begin_stamp", "end_stamp", "pot", "units",
    // "winner"; any other by game id), ascending or descending.
    void sort(const zad::base::CStringUtf8& columnId, bool ascending);

    // The text of a cell of the dialog's grid; empty for an unknown column or row.
    zad::base::CStringUtf8 cellText(std::size_t row, const zad::base::CStringUtf8& columnId,
                                    const Poker::gui::CSkinLS& skin) const;
    // The units text: "+5" or "-5" for the logged-in player's own replay-ready records, else the
    // skin's "common-string.none-value".
    zad::base::CStringUtf8 unitsText(const Poker::cdm::CGameRecordInfo& game, const Poker::gui::CSkinLS& skin) const;
    zad::base::CStringUtf8 potText(const Poker::cdm::CGameRecordInfo& game) const;

    Poker::cdm::CClientDataModel* model() const noexcept { return m_model; }
    std::uint32_t table() const noexcept { return m_table; }
    std::uint32_t entryKey() const noexcept { return m_entryKey; }
    std::int32_t seatShift() const noexcept { return m_seatShift; }
    bool chineseGame() const noexcept { return m_chineseGame; }
    void setChineseGame(bool on) noexcept { m_chineseGame = on; }
    const std::vector<Poker::cdm::CGameRecordInfo>& games() const noexcept { return m_games; }

private:
    void readTable();

    Poker::cdm::CClientDataModel* m_model;
    std::uint32_t m_table;
    std::uint32_t m_entryKey;
    std::int32_t m_seatShift;
    bool m_chineseGame = false;
    std::int32_t m_moneyType = 'P';
    std::vector<Poker::cdm::CGameRecordInfo> m_games;
};

}  // namespace Poker::forms
