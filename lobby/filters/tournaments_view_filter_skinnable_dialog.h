#pragma once

#include "lobby/filters/view_filter_skinnable_dialog_base.h"

namespace Poker::utils
{
class TTFilterTournaments;
}

namespace Poker::forms
{

// The view-filter dialog of the scheduled tournament lists ("/tournaments_view_filters",
// "_xphone" on phones), its controls in a CTournamentsViewFilterPanel on "/filters_panel" below.
class CTournamentsViewFilterSkinnableDialog : public CViewFilterSkinnableDialogBase
{
public:
    CTournamentsViewFilterSkinnableDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                          Poker::utils::TTFilterTournaments* filter);

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 captionKey() const override;
};

}  // namespace Poker::forms
