#pragma once

#include <memory>

#include "lobby/filters/view_filter_panel_base.h"
#include "scl/combo_box.h"

namespace Poker::utils
{
class TTFilterTables;
}

namespace Poker::forms
{

// The controls of the cash-table view-filter dialog: the table size from the server's
// "TableAllowedSeats", the speed from its "TableAllowedSpeeds", and the hide-full, hide-empty
// and hide-play-money boxes over a tables filter. On OK it writes "MaxPlayersSet",
// "BaseTimeouts", "HideFull", "HideEmpty" and "HidePlayMoney" and posts notification 64; it never
// saves. Qt Widgets only; GUI thread.
class CTablesViewFilterPanel : public CViewFilterPanelBase, public Poker::scl::IComboBoxEvents
{
public:
    CTablesViewFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           Poker::utils::TTFilterTables* filter, const zad::base::CStringUtf8& node);
    ~CTablesViewFilterPanel() override;

    void initDialog() override;
    void setupControls() override;
    zad::base::CStringUtf8 captionKey() const override;
    void apply() override;

    Poker::scl::CWidgetComboBox& maxPlayersCombo() const noexcept { return *m_maxPlayers; }
    Poker::scl::CWidgetComboBox& speedCombo() const noexcept { return *m_speed; }
    Poker::scl::CWidgetCheckBox& hideFullBox() const noexcept { return *m_hideFull; }
    Poker::scl::CWidgetCheckBox& hideEmptyBox() const noexcept { return *m_hideEmpty; }
    Poker::scl::CWidgetCheckBox& hidePlayMoneyBox() const noexcept { return *m_hidePlayMoney; }

private:
    Poker::utils::TTFilterTables* tablesFilter() const;

    std::unique_ptr<Poker::scl::CWidgetComboBox> m_speed;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_maxPlayers;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_hideFull;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_hidePlayMoney;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_hideEmpty;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_speedLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_maxPlayersLabel;
};

}  // namespace Poker::forms
