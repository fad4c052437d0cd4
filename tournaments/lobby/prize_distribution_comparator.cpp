/*
 * Orders prize rows for a list: the constructor turns the column name into an enum once, so that
 * the many comparisons of one sort need no string tests.
 */
#include "tournaments/lobby/prize_distribution_comparator.h"

#include <algorithm>

#include "protocol/records/tournament_prize_distribution.h"

namespace Poker::forms
{

CPrizeDistributionComparator::CPrizeDistributionComparator(const zad::base::CStringUtf8& column, bool ascending)
    : m_column(column == "prize" ? Column::Prize : column == "place" ? Column::Place : Column::Other),
      m_ascending(ascending)
{
}

bool CPrizeDistributionComparator::less(const Poker::CTournamentPrizeDistribution& a,
                                        const Poker::CTournamentPrizeDistribution& b) const
{
    bool placeAscending = m_ascending;
    switch (m_column)
    {
    case Column::Prize:
        // With descending order and two prizes of 100 at first places 3 and 4, the direction flips
        // to ascending and place 3 comes first.
        if (a.m_mainPrizeAmount != b.m_mainPrizeAmount)
            return m_ascending ? a.m_mainPrizeAmount < b.m_mainPrizeAmount : a.m_mainPrizeAmount > b.m_mainPrizeAmount;
        // Equal prizes: the best place first in a descending list.
        placeAscending = !m_ascending;
        break;
    case Column::Place:
        break;
    case Column::Other:
        // False for both (a, b) and (b, a) makes all rows equivalent, which std::sort accepts as a
        // valid order.
        return false;
    }
    return placeAscending ? a.m_placeFrom < b.m_placeFrom : a.m_placeFrom > b.m_placeFrom;
}

void sortPrizeRows(std::vector<Poker::CTournamentPrizeDistribution>& rows, const zad::base::CStringUtf8& column,
                   bool ascending)
{
    const CPrizeDistributionComparator order(column, ascending);
    std::sort(rows.begin(), rows.end(), order);
}

}  // namespace Poker::forms
