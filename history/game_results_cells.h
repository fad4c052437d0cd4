#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker
{
class CClubOwnerHistoryInfoForTable;
class CClubOwnerHistoryInfoForTournament;
class CClubOwnerHistoryPlayerInfoForTable;
class CClubOwnerHistoryPlayerInfoForTournament;
}  // namespace Poker

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::forms
{

// The texts of the club game results window and of its details panels. Every text is plain
// (names are the players' and the room's own). Sums and differences of amounts are taken in 128
// bits: a result beyond the 64-bit range shows "common-string.none-value".

// A stamp of the room counts as set when it is not empty, not "0000-00-00 00:00:00" and reads
// as a date-time (one that does not read is taken as not set).
bool resultStampSet(const zad::base::CStringUtf8& stamp);

// A row of the tables list: "table_name", "stakes", "buyin", "game_type", "end_time", "fee".
zad::base::CStringUtf8 tableResultCellText(const Poker::CClubOwnerHistoryInfoForTable& table,
                                           const zad::base::CStringUtf8& column, const Poker::gui::CSkinLS& skin);
// A row of the tournaments list: "tournament_name", "buyin", "rank", "game_type", "end_time", "fee".
zad::base::CStringUtf8 tournamentResultCellText(const Poker::CClubOwnerHistoryInfoForTournament& tournament,
                                                const zad::base::CStringUtf8& column,
                                                const Poker::gui::CSkinLS& skin);

// The value statics of the details panels by node ("/start-date-value", ...); empty for a node
// the panel does not fill.
zad::base::CStringUtf8 tableDetailsValue(const Poker::CClubOwnerHistoryInfoForTable& table, const char* node,
                                         const Poker::gui::CSkinLS& skin);
zad::base::CStringUtf8 tournamentDetailsValue(const Poker::CClubOwnerHistoryInfoForTournament& tournament,
                                              const char* node, const Poker::gui::CSkinLS& skin);

// A player row of a table's details: "name", "buyin", "results", "rake", "insurance". On an
// anonymous table the name shows the id 0.
zad::base::CStringUtf8 tableDetailsPlayerCellText(const Poker::CClubOwnerHistoryPlayerInfoForTable& player,
                                                  std::int32_t moneyType, bool anonymous,
                                                  const zad::base::CStringUtf8& column,
                                                  const Poker::gui::CSkinLS& skin);
// An entrant row of a tournament's details: "name", "rank", "prize", "result", "hands", "stack".
zad::base::CStringUtf8 tournamentDetailsPlayerCellText(const Poker::CClubOwnerHistoryPlayerInfoForTournament& player,
                                                       std::int32_t moneyType, const zad::base::CStringUtf8& column,
                                                       const Poker::gui::CSkinLS& skin);

// On an anonymous table every row but the player's own is named
// "dlg.table.anonymous-player-name-format" with 1, 2, ... in received order.
void anonymizeTablePlayers(std::vector<Poker::CClubOwnerHistoryPlayerInfoForTable>& players, std::uint32_t self,
                           const Poker::gui::CSkinLS& skin);
// Table rows by net result (from table less to table), tournament rows by prize total, largest
// first; equal ones by displayed name, byte order.
void sortTablePlayers(std::vector<Poker::CClubOwnerHistoryPlayerInfoForTable>& players);
void sortTournamentPlayers(std::vector<Poker::CClubOwnerHistoryPlayerInfoForTournament>& players);

// The list rows a details panel of that height takes under rows of that height: rounded up, at
// least one (a row height of 0 or less spans one row).
std::int32_t detailsSpannedRows(std::int32_t panelHeight, std::int32_t rowHeight);

}  // namespace Poker::forms
