#pragma once

#include <memory>

#include "utils/skinned/login_drivers.h"

namespace Poker::forms
{

// The account folder's login dialog and two-factor code dialog behind the login drivers'
// interface: the program installs one (through its user-interface helper), and the drivers
// create, run and delete the dialogs through it. Stateless. GUI thread.
class CAccountLoginWindows : public Poker::utils::ILoginWindows
{
public:
    bool isLoginDialogOpen() override;
    std::unique_ptr<Poker::utils::ILoginDialog> createLoginDialog(Poker::cdm::CClientDataModel* model,
                                                                  Poker::cc::CNotificationPumpBase* source,
                                                                  bool tableLayout, bool twoFactorMode) override;
    bool isLoginTfaCodePanelOpen() override;
    void activateLoginTfaCodePanel() override;
    std::unique_ptr<Poker::utils::ILoginTfaCodeDialog> createLoginTfaCodeDialog(
        Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* source, bool tableLayout) override;
    void switchLoginDialogToTfa() override;
};

}  // namespace Poker::forms
