// The hand-history window's filter bar.

#include "history/hand_history_filter_combined_panel.h"

#include <utility>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "utils/game_type_lists.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

// Ties the combined filter bar to a filter model that the bar owns. Model and game types are
// handed over in the constructor body, because m_filter is constructed only after the base, and
// once more in a deferred call after initDialog.
CHandHistoryFilterCombinedPanel::CHandHistoryFilterCombinedPanel(Poker::cdm::CClientDataModel* model,
                                                                 Poker::cc::INotificationFeed* pump,
                                                                 FilterChanged onFilterChanged,
                                                                 SizeChanged onSizeChanged, const CStringUtf8& nodeName)
    : CFilterCombinedPanelBase(model, pump, std::move(onFilterChanged), std::move(onSizeChanged)),
      m_nodeName(nodeName)
{
    // The lists are built with their rows; the deferred hand-over of initDialog repeats it.
    setFilter(&m_filter);
    setGameTypes(&Poker::utils::gameTypesDisplayOrder());
}

CHandHistoryFilterCombinedPanel::~CHandHistoryFilterCombinedPanel() = default;

CStringUtf8 CHandHistoryFilterCombinedPanel::getSkinNodeName() const
{
    // A node name given by the owner wins; the phone test decides only when it is empty.
    if (!m_nodeName.empty())
        return m_nodeName;
    return Poker::cc::isPhoneIdiom() ? "/handhistory_filter_panel_xphone" : "/handhistory_filter_panel";
}

void CHandHistoryFilterCombinedPanel::initDialog()
{
    CFilterCombinedPanelBase::initDialog();
    postDeferredCall(
        [this] {
            // The deferred call runs after initDialog's own frame may have gone, so it carries its
            // own guard.
            zad::base::callGuarded("CHandHistoryFilterCombinedPanel::initDialog", [this] {
                setFilter(&m_filter);
                setGameTypes(&Poker::utils::gameTypesDisplayOrder());
            });
        },
        true);
}

}  // namespace Poker::forms
