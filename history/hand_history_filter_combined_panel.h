#pragma once

#include "base/string_utf8.h"
#include "history/hand_history_filter.h"
#include "lobby/filters/filter_combined_panel_base.h"

namespace Poker::forms
{

// The expandable filter bar above the hand-history window's cash hands: the combined bar's game
// types and stakes over a filter model of its own ("HandHistory"), loaded when the bar is made
// and saved at each change. Its expanded state is kept under "Lobby/FiltersVisibility/handhistory".
// The window supplies both callbacks: the filter changed (its list is filtered again) and the
// size changed (its list follows the bar). Qt Widgets only; GUI thread.
class CHandHistoryFilterCombinedPanel : public CFilterCombinedPanelBase
{
public:
    CHandHistoryFilterCombinedPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    FilterChanged onFilterChanged, SizeChanged onSizeChanged,
                                    const zad::base::CStringUtf8& nodeName);
    ~CHandHistoryFilterCombinedPanel() override;

    // `nodeName`; without one "/handhistory_filter_panel" ("_xphone" on phones).
    zad::base::CStringUtf8 getSkinNodeName() const override;
    // The base's start, then (deferred) the bar gets its model and the game types to offer.
    void initDialog() override;

    CHandHistoryFilter& handHistoryFilter() noexcept { return m_filter; }

private:
    CHandHistoryFilter m_filter;
    zad::base::CStringUtf8 m_nodeName;
};

}  // namespace Poker::forms
