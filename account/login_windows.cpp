/*
 * Lets the login drivers work with the account dialogs through small wrapper objects. Each create
 * call makes a dialog, puts it into a wrapper that owns it and returns the wrapper; the driver
 * then fills it, runs it modally and reads the results from it. The remaining calls forward to
 * functions of the namespace that act on whichever dialog or panel is open.
 */
#include "account/login_windows.h"

#include "account/login_dialog.h"
#include "account/login_tfa_code.h"
#include "app/notification_pump_base.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "scl/form.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

Poker::scl::IForm* formOf(Poker::gui::IPokerDialog* dialog)
{
    // Null goes in and comes out as null, so a driver without a parent window can pass null and
    // the form runs with a null owner.
    return dynamic_cast<Poker::scl::IForm*>(dialog);
}

// The login dialog as the drivers fill, run and read it; it owns the dialog.
class DriverLoginDialog : public Poker::utils::ILoginDialog
{
public:
    explicit DriverLoginDialog(Poker::forms::ILoginDialog* dialog) : m_dialog(dialog) {}
    ~DriverLoginDialog() override { delete m_dialog; }
    DriverLoginDialog(const DriverLoginDialog&) = delete;
    DriverLoginDialog& operator=(const DriverLoginDialog&) = delete;

    // These accessors work directly on the dialog's fields and keep no copy. Values must be set
    // before runModal, and the results read before the wrapper is deleted, because the dialog goes
    // with it.
    CStringUtf8 userName() const override { return m_dialog->userName; }
    void setUserName(const CStringUtf8& name) override { m_dialog->userName = name; }
    CStringUtf8 password() const override { return m_dialog->password; }
    void setPassword(const CStringUtf8& password) override { m_dialog->password = password; }
    CStringUtf8 tfaCode() const override { return m_dialog->tfaCode; }
    bool rememberPassword() const override { return m_dialog->rememberPassword; }
    void setRememberPassword(bool remember) override { m_dialog->rememberPassword = remember; }
    std::int32_t runModal(Poker::gui::IPokerDialog* window) override
    {
        Poker::scl::IForm* form = m_dialog->form();
        // Without a form nothing is shown and the result is 0.
        return form != nullptr ? form->runModal(formOf(window), true) : 0;
    }

private:
    Poker::forms::ILoginDialog* m_dialog;
};

class DriverTfaCodeDialog : public Poker::utils::ILoginTfaCodeDialog
{
public:
    explicit DriverTfaCodeDialog(Poker::forms::ILoginTfaCodeDialog* dialog) : m_dialog(dialog) {}
    // Deleting the dialog also destroys its window and any code panel it still holds, so the
    // wrapper must not go while runModal is running.
    ~DriverTfaCodeDialog() override { delete m_dialog; }
    DriverTfaCodeDialog(const DriverTfaCodeDialog&) = delete;
    DriverTfaCodeDialog& operator=(const DriverTfaCodeDialog&) = delete;

    bool hasOwnSkinNode() const override
    {
        Poker::gui::IPokerDialog* dialog = m_dialog->pokerDialog();
        // Asks whether the skin describes the dialog's node without showing anything, so a driver
        // can decide before it calls runModal.
        return dialog->getResLoader().hasNode(dialog->getSkinNodeName());
    }
    std::int32_t runModal(Poker::gui::IPokerDialog* window) override
    {
        Poker::scl::IForm* form = m_dialog->form();
        return form != nullptr ? form->runModal(formOf(window), true) : 0;
    }

private:
    Poker::forms::ILoginTfaCodeDialog* m_dialog;
};

}  // namespace

bool CAccountLoginWindows::isLoginDialogOpen()
{
    // The qualified name is needed here and in the forwarding calls below: the bare name would
    // find this member and call itself without end.
    return Poker::forms::isLoginDialogOpen();
}

std::unique_ptr<Poker::utils::ILoginDialog> CAccountLoginWindows::createLoginDialog(
    Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* source, bool tableLayout,
    bool twoFactorMode)
{
    Poker::forms::ILoginDialog* dialog = Poker::forms::createLoginDialog(model, source, tableLayout, twoFactorMode);
    if (dialog == nullptr)
        return nullptr;
    return std::make_unique<DriverLoginDialog>(dialog);
}

bool CAccountLoginWindows::isLoginTfaCodePanelOpen()
{
    // The test is on the registered panel, not on the code dialog, so a panel hosted by another
    // window counts as well.
    return Poker::forms::loginTfaCodePanel() != nullptr;
}

void CAccountLoginWindows::activateLoginTfaCodePanel()
{
    Poker::forms::activateLoginTfaCodePanel();
}

std::unique_ptr<Poker::utils::ILoginTfaCodeDialog> CAccountLoginWindows::createLoginTfaCodeDialog(
    Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* source, bool tableLayout)
{
    Poker::forms::ILoginTfaCodeDialog* dialog = Poker::forms::createLoginTfaCodeDialog(model, source, tableLayout);
    if (dialog == nullptr)
        return nullptr;
    // From here the wrapper owns the raw pointer that the factory released, and the dialog must
    // not be deleted anywhere else.
    return std::make_unique<DriverTfaCodeDialog>(dialog);
}

void CAccountLoginWindows::switchLoginDialogToTfa()
{
    Poker::forms::switchLoginDialogToTfa();
}

}  // namespace Poker::forms
