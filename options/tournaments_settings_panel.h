#pragma once

#include <memory>

#include "options/options_dialog_page.h"
#include "scl/check_box.h"

namespace Poker::scl
{
class CWidgetCheckBox;
}

namespace Poker::forms
{

// The options dialog's tournaments page (tab 10006, node "/options/tournaments-settings-panel"):
// not opening the tournament lobbies at start ("DontOpenTournLobbyOnStart", written on every OK)
// and fast tournament registration, a per-player setting offered while logged in. Qt Widgets
// only; GUI thread.
class CTournamentsSettingsPanel : public COptionsDialogPage, public Poker::scl::ICheckBoxEvents
{
public:
    CTournamentsSettingsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                              const zad::base::CStringUtf8& nodePath);
    ~CTournamentsSettingsPanel() override;

    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    bool applyOptions() override;

    void onCheck(Poker::scl::ICheckBox*) override {}

    Poker::scl::CWidgetCheckBox& dontOpenLobby() const { return *m_dontOpenLobby; }
    Poker::scl::CWidgetCheckBox& fastRegistration() const { return *m_fastRegistration; }

private:
    bool loggedIn();

    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_dontOpenLobby;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_fastRegistration;
};

}  // namespace Poker::forms
