#pragma once

#include <cstdint>
#include <memory>

#include "lobby/filters/view_filter_panel_base.h"
#include "scl/button.h"
#include "scl/combo_box.h"

namespace Poker::scl
{
class CWidgetButton;
}

namespace Poker::utils
{
class TTFilterTournaments;
}

namespace Poker::forms
{

// The controls of the tournaments view-filter dialog: game type, speed (level time), pot type,
// registering only and hide play money over the lobby's tournaments filter. On OK it writes
// "GameTypes", "BaseTimeouts", "PotTypes", "ShowReg" and "HidePlayMoney" and posts notification
// 65; it never saves. Qt Widgets only; GUI thread.
class CTournamentsViewFilterPanel : public CViewFilterPanelBase,
                                    public Poker::scl::IComboBoxEvents,
                                    public Poker::scl::IButtonEvents
{
public:
    // The speed entries' values after the not-set entry: level times in seconds, the last one
    // taking every longer time.
    static constexpr std::uint32_t kSpeeds[] = {180, 300, 480, 720, 900, 4294967295U};

    CTournamentsViewFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                Poker::utils::TTFilterTournaments* filter, const zad::base::CStringUtf8& node,
                                bool deleteOnClose);
    ~CTournamentsViewFilterPanel() override;

    void initDialog() override;
    void setupControls() override;
    zad::base::CStringUtf8 captionKey() const override;
    void apply() override;

    // The box's state while it has a window, else the filter's value; the lobby mirrors them.
    bool isShowRegisteringChecked() const;
    bool isHidePlayMoneyChecked() const;

    // Buttons of a panel shown on its own: OK and Cancel close it when it deletes itself on
    // close; any other button is not handled.
    void onClick(Poker::scl::IButton* button) override;

    Poker::scl::CWidgetComboBox& gameTypeCombo() const noexcept { return *m_gameType; }
    Poker::scl::CWidgetComboBox& speedCombo() const noexcept { return *m_speed; }
    // Any, fixed, no limit, pot limit.
    Poker::scl::CWidgetCheckBox& potRadio(std::size_t index) const { return *m_pot[index]; }
    Poker::scl::CWidgetCheckBox& showRegisteringBox() const noexcept { return *m_showReg; }
    Poker::scl::CWidgetCheckBox& hidePlayMoneyBox() const noexcept { return *m_hidePlayMoney; }

protected:
    Poker::utils::TTFilterTournaments* tournamentsFilter() const;

private:
    std::unique_ptr<Poker::scl::CWidgetStatic> m_gameTypeLabel;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_gameType;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_speedLabel;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_speed;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_potLabel;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_pot[4];
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_showReg;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_hidePlayMoney;
    std::unique_ptr<Poker::scl::CWidgetButton> m_ok;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancel;
};

}  // namespace Poker::forms
