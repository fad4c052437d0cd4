#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::cdm
{
struct CPlayerTournamentSummary;
struct CTableSessionStats;
}  // namespace Poker::cdm

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::utils
{

// The rows of a table window's statistics panel: how often the player saw the flop by blind
// position, the pots won with and without showing cards, and at tournament tables the place,
// players, places paid, stakes and stacks. The panel's controller takes the figures from the
// data model, asks these builders for the rows and draws a bold row in its bold style. Each
// builder empties the rows it is given first. GUI thread.

struct StatRow
{
    zad::base::CStringUtf8 text;
    bool bold = false;
};

// Flops seen by position (blinds family: the hold'em, Omaha, draw and badugi games) or the
// streets reached (stud family). An ante-only table (ante type 'D') has no blind positions and
// keeps only the caption and the total.
void tableFlopStatRows(const Poker::gui::CSkinLS& skin, std::vector<StatRow>& rows, bool blindsFamily,
                       bool anteOnly, const Poker::cdm::CTableSessionStats& figures);
// Pots won with the cards shown, without, and in all of the hands dealt.
void tableWonPotsStatRows(const Poker::gui::CSkinLS& skin, std::vector<StatRow>& rows,
                          const Poker::cdm::CTableSessionStats& figures);
// The tournament rows; amounts in the table's money type. A skin with
// "dlg.tournament.stat.places-paid" gets the long layout (place or players, places paid, the
// level's stakes while levels are shown, stacks largest first), one without it the short layout
// (place, stacks average first, players). Of the summary: the place is `playerPlace` (a
// negative one, a player out of the tournament, shows the none-value text), the players still in
// `playersLeft`, the players total and the registered players `totalEntries`, levels are shown
// while `isInPlay`, the player takes part while `isRegistered`.
void tournamentStatRows(const Poker::gui::CSkinLS& skin, std::vector<StatRow>& rows,
                        const Poker::cdm::CPlayerTournamentSummary& figures, std::int32_t moneyType);

}  // namespace Poker::utils
