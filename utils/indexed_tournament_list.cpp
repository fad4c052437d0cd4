/*
 * Filters the tournament list by giving rebuildView a test that asks the filter's match about each
 * record and its style.
 */
#include "utils/indexed_tournament_list.h"

namespace Poker
{

void CIndexedTournamentList::applyFilter(utils::TTFilter* filter)
{
    rebuildView(filter,
                [](const utils::TTFilter& f, const CTournamentInfo& tournament, const utils::CSkinTextStyle& style) {
                    return f.match(tournament, style);
                });
}

}  // namespace Poker
