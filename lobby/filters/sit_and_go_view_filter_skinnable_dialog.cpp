/*
 * Wraps the Sit&Go filter controls in a dialog of their own: it builds the panel, hands it to the
 * base class and names the skin node and the title.
 */
#include "lobby/filters/sit_and_go_view_filter_skinnable_dialog.h"

#include <memory>

#include "app/ui_idiom.h"
#include "lobby/filters/sit_and_go_view_filter_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CSitAndGoViewFilterSkinnableDialog::CSitAndGoViewFilterSkinnableDialog(Poker::cdm::CClientDataModel* model,
                                                                       Poker::cc::INotificationFeed* pump,
                                                                       bool myTournaments,
                                                                       Poker::utils::TTFilterTournaments* filter)
    : CViewFilterSkinnableDialogBase(model, pump)
{
    // In a constructor the virtual getSkinNodeName() resolves to this class, so a further derived
    // dialog's node would not be used. On phones the panel's node becomes
    // "/sit-and-go_view_filters_xphone/filters_panel". The unique_ptr owns the panel, which is why
    // deleteOnClose is false.
    setFiltersPanel(std::make_unique<CSitAndGoViewFilterPanel>(model, pump, myTournaments, filter,
                                                               getSkinNodeName() + "/filters_panel", false));
}

CStringUtf8 CSitAndGoViewFilterSkinnableDialog::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/sit-and-go_view_filters_xphone" : "/sit-and-go_view_filters";
}

CStringUtf8 CSitAndGoViewFilterSkinnableDialog::captionKey() const
{
    return "dlg.sit-and-go-view-filter.caption";
}

}  // namespace Poker::forms
