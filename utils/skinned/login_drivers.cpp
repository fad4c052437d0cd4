/*
 * Runs the login step and the two-factor step modally over the window that asked, and carries what
 * the player entered to the credential store and on to the application object. Each driver first
 * deals with a login window that is already open, and only then creates its own. A new login
 * dialog is filled from the store, run, and on acceptance read twice: once for the store, once for
 * the login call. CLoginAppManagerHelper forwards its calls here, packing its application pointer
 * and login windows into a fresh LoginDriverContext.
 */
#include "utils/skinned/login_drivers.h"

#include "app/core_app_manager.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "services/stored_credentials.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

// Reads context.app unchecked when the window is null, so both drivers test the application
// pointer before they call it.
Poker::gui::IPokerDialog* windowOrMain(const LoginDriverContext& context, Poker::gui::IPokerDialog* window)
{
    return window != nullptr ? window : context.app->mainDialog();
}

// A null model counts as logged out, so an accepted dialog then starts the login.
bool isLoggedIn(Poker::cdm::CClientDataModel* model)
{
    return model != nullptr && model->loginState().isLoggedIn();
}

// What an accepted dialog leaves in the store: the nick always, the password only when the
// player asked to remember it (a stored password the player no longer wants is cleared).
void storeAccepted(Poker::cc::CStoredCredentials& credentials, const ILoginDialog& dialog)
{
    credentials.m_nick = dialog.userName();
    credentials.m_savePassword = dialog.rememberPassword();
    credentials.m_password = credentials.m_savePassword ? dialog.password() : CStringUtf8();
    credentials.m_saveUser = true;
    credentials.save();
}

}  // namespace

bool isTableLayoutWindow(const Poker::gui::IPokerDialog* window)
{
    if (window == nullptr)
        return false;
    const CStringUtf8 node = window->getSkinNodeName();
    // The whole name is compared, so a longer path such as "/table/chat" does not count.
    return node == "/table" || node == "/table_xphone";
}

bool showLoginDialog(const LoginDriverContext& context, Poker::cdm::CClientDataModel* dataModel,
                     Poker::cc::CNotificationPumpBase* source, Poker::gui::IPokerDialog* window)
{
    if (context.app == nullptr || context.windows == nullptr)
        return false;
    window = windowOrMain(context, window);
    Poker::cc::CStoredCredentials credentials;
    credentials.load();
    // The test itself brings the open dialog forward, so nothing more is needed before returning.
    if (context.windows->isLoginDialogOpen())
        return false;
    const std::unique_ptr<ILoginDialog> dialog =
        context.windows->createLoginDialog(dataModel, source, isTableLayoutWindow(window), false);
    if (!dialog)
        return false;
    dialog->setUserName(credentials.m_nick);
    dialog->setPassword(credentials.m_password);
    dialog->setRememberPassword(credentials.m_savePassword);
    // Set once a dialog exists and before the modal run, so code running during it already sees
    // the flag. Cancelling does not reset it.
    context.app->setLoginOffered(true);
    if (dialog->runModal(window) != 1)
        return false;
    storeAccepted(credentials, *dialog);
    // Asked after the modal run, since the login state can change while the dialog is up. The
    // empty text and '_' stand where the two-factor step passes its code and type.
    if (!isLoggedIn(dataModel))
        context.app->login(dialog->userName(), dialog->password(), CStringUtf8(), '_', window);
    return true;
}

bool showLoginTfaStep(const LoginDriverContext& context, Poker::cdm::CClientDataModel* dataModel,
                      Poker::cc::CNotificationPumpBase* source, Poker::gui::IPokerDialog* window)
{
    if (context.app == nullptr || context.windows == nullptr)
        return false;
    window = windowOrMain(context, window);
    // Taken after the fallback, so a call without a window gets the main window's layout.
    const bool tableLayout = isTableLayoutWindow(window);
    if (context.windows->isLoginTfaCodePanelOpen())
    {
        context.windows->activateLoginTfaCodePanel();
        return false;
    }
    // An accepted code dialog ends the step here: this branch neither writes the store nor calls
    // login.
    if (std::unique_ptr<ILoginTfaCodeDialog> codeDialog =
            context.windows->createLoginTfaCodeDialog(dataModel, source, tableLayout))
    {
        // The skin that describes the code dialog gets it; otherwise the login dialog takes the
        // step and the code dialog goes unseen.
        if (codeDialog->hasOwnSkinNode())
            return codeDialog->runModal(window) == 1;
    }
    Poker::cc::CStoredCredentials credentials;
    credentials.load();
    if (context.windows->isLoginDialogOpen())
    {
        context.windows->switchLoginDialogToTfa();
        return false;
    }
    const std::unique_ptr<ILoginDialog> dialog = context.windows->createLoginDialog(dataModel, source, tableLayout, true);
    if (!dialog)
        return false;
    // Only the remember choice is filled in here; the name and password are not set as they are in
    // the plain login step.
    dialog->setRememberPassword(credentials.m_savePassword);
    context.app->setLoginOffered(true);
    if (dialog->runModal(window) != 1)
        return false;
    storeAccepted(credentials, *dialog);
    if (!isLoggedIn(dataModel))
        context.app->login(dialog->userName(), dialog->password(), dialog->tfaCode(), context.app->tfaType(), window);
    return true;
}

// The Poker::utils qualifier is needed, because the bare name would find this member instead of
// the free function. Until setApplication has run, m_app is null and the driver returns false.
bool CLoginAppManagerHelper::showLoginDialog(Poker::cdm::CClientDataModel* model,
                                             Poker::cc::CNotificationPumpBase* pump, Poker::gui::IPokerDialog* parent)
{
    return Poker::utils::showLoginDialog(LoginDriverContext{m_app, &m_windows}, model, pump, parent);
}

bool CLoginAppManagerHelper::showLoginTfaStep(Poker::cdm::CClientDataModel* model,
                                              Poker::cc::CNotificationPumpBase* pump, Poker::gui::IPokerDialog* parent)
{
    return Poker::utils::showLoginTfaStep(LoginDriverContext{m_app, &m_windows}, model, pump, parent);
}

}  // namespace Poker::utils
