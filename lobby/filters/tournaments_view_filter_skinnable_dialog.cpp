/*
 * Supplies the skin node, the caption and the filters panel for the tournaments view-filter
 * dialog; placing, buttons and closing are left to the base class.
 */
#include "lobby/filters/tournaments_view_filter_skinnable_dialog.h"

#include <memory>

#include "app/ui_idiom.h"
#include "lobby/filters/tournaments_view_filter_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CTournamentsViewFilterSkinnableDialog::CTournamentsViewFilterSkinnableDialog(Poker::cdm::CClientDataModel* model,
                                                                             Poker::cc::INotificationFeed* pump,
                                                                             Poker::utils::TTFilterTournaments* filter)
    : CViewFilterSkinnableDialogBase(model, pump)
{
    // The virtual getSkinNodeName() resolves to this class's version during construction, so a
    // subclass's override would not affect the panel's node. The false leaves deletion to the
    // dialog, which owns the panel through the unique_ptr.
    setFiltersPanel(std::make_unique<CTournamentsViewFilterPanel>(model, pump, filter,
                                                                  getSkinNodeName() + "/filters_panel", false));
}

CStringUtf8 CTournamentsViewFilterSkinnableDialog::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/tournaments_view_filters_xphone" : "/tournaments_view_filters";
}

CStringUtf8 CTournamentsViewFilterSkinnableDialog::captionKey() const
{
    return "dlg.tournaments-view-filter.caption";
}

}  // namespace Poker::forms
