#pragma once

#include <vector>

#include "base/string_utf8.h"

namespace Poker
{
class CTournamentPrizeDistribution;
}

namespace Poker::forms
{

// The order of prize distribution rows by one column of a prize list: "prize" by the main prize
// amount, equal amounts by the first place the other way round; "place" by the first place; any
// other column never less. Used by every prize list of the tournament windows.
class CPrizeDistributionComparator
{
public:
    CPrizeDistributionComparator(const zad::base::CStringUtf8& column, bool ascending);

    bool less(const Poker::CTournamentPrizeDistribution& a, const Poker::CTournamentPrizeDistribution& b) const;
    bool operator()(const Poker::CTournamentPrizeDistribution& a, const Poker::CTournamentPrizeDistribution& b) const
    {
        return less(a, b);
    }

private:
    enum class Column
    {
        Prize,
        Place,
        Other,
    };
    Column m_column;
    bool m_ascending;
};

// Sorts prize rows in place (unstable: rows the order finds equal end in no defined order).
void sortPrizeRows(std::vector<Poker::CTournamentPrizeDistribution>& rows, const zad::base::CStringUtf8& column,
                   bool ascending);

}  // namespace Poker::forms
