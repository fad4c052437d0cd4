#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker
{
class CTournamentFuturePrizeDistribution;
class CTournamentInfoEx;
class CTournamentPrizeDistribution;
}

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

// What the prize and level rows of the tournament windows say (the prizes and levels tabs, the
// widget lobby and the tournament information dialog), which prize rows are listed, how level
// rows are ordered and which one is highlighted. Free functions over the records and the skin
// texts; the tournament is read afresh from the data model's cache for every cell. GUI thread.

// One blind level of a tournament's level table.
struct CTournamentLevelRow
{
    std::int64_t lowStake = 0;  // small blind or small bet, in tournament chips
    std::int64_t ante = 0;
    std::int32_t level = 0;     // 0 for the first level
};

// True when the row pays something: a main, second or fifty-fifty prize, a ticket, a token or
// the special prize. Rows without any prize are not listed.
bool rowCarriesPrize(const Poker::CTournamentPrizeDistribution& row);
// The tournament's prize rows from the cache that carry a prize, in the received order; none
// when the cache does not hold the tournament.
std::vector<Poker::CTournamentPrizeDistribution> loadPrizeRows(Poker::cdm::CClientDataModel& model,
                                                               std::uint32_t tournamentId);

// The "place" cell: "1", "4 - 6", or "11 - " + "dlg.tournament-info.lst-prize.max" for a row
// that runs to the last place.
zad::base::CStringUtf8 prizePlaceText(const Poker::CTournamentPrizeDistribution& row, const Poker::gui::CSkinLS& texts);
// The "place" and "prize" cells of a prize row; other columns are empty.
zad::base::CStringUtf8 prizeCellText(const Poker::CTournamentPrizeDistribution& row, const zad::base::CStringUtf8& column,
                                     Poker::cdm::CClientDataModel& model, std::uint32_t tournamentId,
                                     const Poker::gui::CSkinLS& texts);

// The same on a record the caller holds (the information dialog's copy); `specialText`, when
// given, stands for "pokerformatter.special-prize" after a row's other prizes.
zad::base::CStringUtf8 prizeCellText(const Poker::CTournamentPrizeDistribution& row, const zad::base::CStringUtf8& column,
                                     const Poker::CTournamentInfoEx& tournament, const Poker::gui::CSkinLS& texts,
                                     const zad::base::CStringUtf8* specialText = nullptr);

// The "level", "bets", "ante" and "min" cells of a level row; other columns are empty.
zad::base::CStringUtf8 levelCellText(const CTournamentLevelRow& row, const zad::base::CStringUtf8& column,
                                     Poker::cdm::CClientDataModel& model, std::uint32_t tournamentId);
// The same on a record the caller holds; with `lowStakeAloneForK` a game type 'K' shows the
// lower stake alone in "bets", as the Chinese games do.
zad::base::CStringUtf8 levelCellText(const CTournamentLevelRow& row, const zad::base::CStringUtf8& column,
                                     const Poker::CTournamentInfoEx& tournament, bool lowStakeAloneForK);

// The "less than" of future prize rows: "entrants" by playersFrom; "prize-places" by
// numPrizePlaces, equal ones by playersFrom in the other direction; any other column none.
bool compareFuturePrizeRows(const Poker::CTournamentFuturePrizeDistribution& a,
                            const Poker::CTournamentFuturePrizeDistribution& b, const zad::base::CStringUtf8& column,
                            bool ascending);

// The order of level rows by one column: "level" and "bets" by their values, "ante" only in
// blinds games, any other column never less.
class CLevelRowsSortContext
{
public:
    CLevelRowsSortContext(const zad::base::CStringUtf8& column, bool ascending, std::int32_t gameType);
    bool operator()(const CTournamentLevelRow& a, const CTournamentLevelRow& b) const;

private:
    enum class Column
    {
        Level,
        Bets,
        Ante,
        Other,
    };
    Column m_column;
    bool m_ascending;
};
// Sorts level rows in place (unstable).
void sortLevelRows(std::vector<CTournamentLevelRow>& rows, const zad::base::CStringUtf8& column, bool ascending,
                   std::int32_t gameType);

// The activated colour for the highlighted level (level 0 while seating, the current level
// while running, none otherwise), the default colour for the others and when no activated
// colour is configured (0).
std::uint32_t levelTextColour(const CTournamentLevelRow& row, Poker::cdm::CClientDataModel& model,
                              std::uint32_t tournamentId, std::uint32_t activatedColour, std::uint32_t defaultColour);

// The comment label's text (the comment and one line feed) and its tool tip: the comment as
// plain text in a paragraph, escaped, since the server's text must not become markup; empty for
// an empty comment.
zad::base::CStringUtf8 tournamentCommentText(const zad::base::CStringUtf8& comment);
zad::base::CStringUtf8 tournamentCommentToolTip(const zad::base::CStringUtf8& comment);

// The number of distinct places the paying rows cover, counted no further than the entry count
// (a row that runs to the last place ends there) and never past the cache's kMaxPaidPlaces.
std::size_t prizePlacesCount(const std::vector<Poker::CTournamentPrizeDistribution>& rows, std::uint32_t entries);

}  // namespace Poker::forms
