#include "utils/tt_filter.h"

namespace Poker::utils
{

TTFilter::~TTFilter() = default;

bool TTFilter::match(const Poker::CTournamentInfo&, const CSkinTextStyle&) const
{
    return true;
}

bool TTFilter::matchText(const Poker::CTableInfo&, const CSkinTextStyle&) const
{
    return true;
}

void TTFilter::rebuildMinBuyInRanges()
{
}

}  // namespace Poker::utils
