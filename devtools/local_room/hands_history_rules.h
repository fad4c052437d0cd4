#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Poker
{
class CHandHistoryRec;
}

namespace zad::test
{
class GameRoom;
class HandArchive;
}  // namespace zad::test

namespace zad::localroom
{

// The lobby's answers about the asking player's own hands, from the hands the room's tables
// keep: GetHandsHistory without a table (a period's cash hands, or every hand of one
// tournament) and HistoryPlayerInTournamentReqest (the tournaments the player played in the
// period; `sitAndGoId` is the Sit&Go, every other one is scheduled). `playerOf` names the player
// of a lobby connection (0: nobody logged in, who gets empty lists). A table's own hand list
// (GetHandsHistory with a table id) is left to the rules added after these.
// GetGameReport is answered too: a GameReport page of the kept hand (gameReportPage).
void installPlayerHandsHistory(zad::test::GameRoom& room, const zad::test::HandArchive& archive,
                               std::function<std::uint32_t(std::size_t connection)> playerOf,
                               std::uint32_t sitAndGoId);

// The text report of a kept hand as an HTML page: its table, times, the player's cards, board,
// pot, result and winners, then the players' actions in order, every text of the players' and
// the tables' escaped; a page that says the hand is not known when `hand` is null.
std::string gameReportPage(std::uint32_t gameId, const Poker::CHandHistoryRec* hand,
                           const std::vector<std::string>& actions);

// The text as HTML shows it literally: & < > " and ' as character references.
std::string escapeHtml(const std::string& text);

}  // namespace zad::localroom
