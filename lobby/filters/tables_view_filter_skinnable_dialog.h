#pragma once

#include <cstdint>
#include <memory>

#include "lobby/filters/view_filter_skinnable_dialog_base.h"

namespace Poker::utils
{
class TTFilterTables;
}

namespace Poker::forms
{

class CTablesViewPotFilterPanel;

// The view-filter dialog of the cash-table lists ("/tables_view_filters", "_xphone" on phones):
// a CTablesViewFilterPanel on "/filters_panel" and a CTablesViewPotFilterPanel on
// "/pot_filters_panel" for the list's game-type letter. Closing it closes the pot panel first,
// then the filters panel; deleting it deletes both.
class CTablesViewFilterSkinnableDialog : public CViewFilterSkinnableDialogBase
{
public:
    CTablesViewFilterSkinnableDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                     Poker::utils::TTFilterTables* filter, std::int32_t gameType);
    ~CTablesViewFilterSkinnableDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 captionKey() const override;
    void setupControls() override;
    void onClose(std::int32_t result) override;

    CTablesViewPotFilterPanel* potPanel() const noexcept { return m_potPanel.get(); }

private:
    std::unique_ptr<CTablesViewPotFilterPanel> m_potPanel;
};

}  // namespace Poker::forms
