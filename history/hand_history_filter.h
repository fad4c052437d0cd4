#pragma once

#include "utils/skinned/tt_list_filter.h"

namespace Poker::forms
{

// The filter of the hand-history window's cash hands: the game types, pot types, stake classes
// and money type the player chose in the window's filter bar, kept under "Filters/HandHistory/"
// in the per-user settings. A hand is offered as the description of its table; an empty choice
// lets every value through, so that hands of games the lobby no longer lists still show. Loads
// its choices when made. GUI thread.
class CHandHistoryFilter : public Poker::utils::TTListFilter
{
public:
    static constexpr const char* kListName = "HandHistory";

    CHandHistoryFilter();

    bool matchText(const Poker::CTableInfo& table, const Poker::utils::CSkinTextStyle& style) const override;
    void load() override;
    void save() override;
};

}  // namespace Poker::forms
