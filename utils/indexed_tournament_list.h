#pragma once

#include <cstdint>

#include "utils/indexed_list.h"
#include "protocol/records/tournament_info.h"

namespace Poker
{

// The lobby's list of tournaments (see CIndexedList), filtered with the filter's tournament
// test.
class CIndexedTournamentList : public CIndexedList<CTournamentInfo>
{
public:
    // Rebuilds the view from the tournaments that the filter's tournament test accepts; no
    // filter keeps the view as it is.
    void applyFilter(utils::TTFilter* filter);

    // The row that shows the tournament with this id; -1 when the view shows none (an empty
    // view, or a tournament filtered out).
    std::int32_t rowOfTournament(std::uint32_t tournamentId) const { return rowOfId(tournamentId); }
};

}  // namespace Poker
