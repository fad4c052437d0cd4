#pragma once

#include "lobby/filters/view_filter_skinnable_dialog_base.h"

namespace Poker::utils
{
class TTFilterTournaments;
}

namespace Poker::forms
{

// The view-filter dialog of the Sit&Go lists ("/sit-and-go_view_filters", "_xphone" on phones),
// its controls in a CSitAndGoViewFilterPanel on "/filters_panel" below. The title is the Sit&Go
// caption also when it filters the player's own tournaments (the panel's caption then differs).
class CSitAndGoViewFilterSkinnableDialog : public CViewFilterSkinnableDialogBase
{
public:
    CSitAndGoViewFilterSkinnableDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       bool myTournaments, Poker::utils::TTFilterTournaments* filter);

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 captionKey() const override;
};

}  // namespace Poker::forms
