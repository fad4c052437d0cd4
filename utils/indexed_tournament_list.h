#pragma once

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
};

}  // namespace Poker
