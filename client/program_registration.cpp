#include "client/program_registration.h"

#include "account/login_dialog.h"
#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "gui/poker_dialog.h"
#include "scl/form.h"
#include "web/new_account_html_dialog.h"
#include "web/oauth_dialog.h"

namespace Poker::main
{

using zad::base::CStringUtf8;

namespace
{

std::unique_ptr<Poker::scl::IForm> makeDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                              const CStringUtf8& loginName, const CStringUtf8& password,
                                              bool passCredentials, Poker::forms::INewAccountHTMLDialog*& dialog)
{
    std::unique_ptr<Poker::forms::INewAccountHTMLDialog> made(
        Poker::forms::createNewAccountHTMLDialog(model, pump, loginName, password, passCredentials));
    auto* form = dynamic_cast<Poker::scl::IForm*>(made.get());
    if (form == nullptr)
        return nullptr;
    dialog = made.release();
    form->setAutoDelete(false);
    return std::unique_ptr<Poker::scl::IForm>(form);
}

}  // namespace

std::unique_ptr<Poker::scl::IForm> makeNewAccountDialog(Poker::cdm::CClientDataModel* model,
                                                        Poker::cc::INotificationFeed* pump)
{
    Poker::forms::INewAccountHTMLDialog* dialog = nullptr;
    return makeDialog(model, pump, CStringUtf8(), CStringUtf8(), false, dialog);
}

void runNewAccountDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                         Poker::gui::IPokerDialog* parent, const CStringUtf8& loginName, const CStringUtf8& password,
                         const CStringUtf8& identityProvider, const CStringUtf8& accessToken,
                         const CStringUtf8& defaultValues, bool passCredentials)
{
    Poker::forms::INewAccountHTMLDialog* dialog = nullptr;
    std::unique_ptr<Poker::scl::IForm> form = makeDialog(model, pump, loginName, password, passCredentials, dialog);
    if (!form)
        return;
    dialog->setSignInData(identityProvider, accessToken, defaultValues);
    form->runModal(dynamic_cast<Poker::scl::IForm*>(parent), true);
}

void openSocialSignIn(Poker::gui::IPokerDialog* lobby, const CStringUtf8& node, const CStringUtf8& providerName,
                      bool createAccount)
{
    zad::base::callGuarded("openSocialSignIn", [&] {
        if (createAccount || node == CStringUtf8("/create-new-oauth-account"))
            Poker::forms::openOAuthAccountCreation(lobby, providerName);
        else
            Poker::forms::openOAuthLogin(lobby, providerName);
    });
}

void installRegistrationWindows(Poker::cc::CAppManager* app)
{
    Poker::forms::setLoginNameSetter(&Poker::forms::setLoginDialogUserName);
    if (app == nullptr)
        return;
    // The sign-out page runs modally: it waits until the logout's notification has been handled.
    app->setSocialSignOut([](Poker::gui::IPokerDialog* main, const CStringUtf8& provider, const CStringUtf8& token) {
        if (main == nullptr)
            return;
        main->postDeferredCall(
            [main, provider, token] {
                zad::base::callGuarded("signOutOAuth", [&] { Poker::forms::signOutOAuth(main, provider, token); });
            },
            true);
    });
}

void removeRegistrationWindows(Poker::cc::CAppManager* app)
{
    Poker::forms::setLoginNameSetter(nullptr);
    if (app != nullptr)
        app->setSocialSignOut(nullptr);
}

}  // namespace Poker::main
