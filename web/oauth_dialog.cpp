#include "web/oauth_dialog.h"

#include <memory>

#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/window_kind.h"
#include "web/oauth_dialog_impl.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

Poker::cc::CAppManager* oauthDialogAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

Poker::scl::IForm* formOf(IOAuthAuthenticationDialog* dialog)
{
    return dynamic_cast<Poker::scl::IForm*>(dialog);
}

template <typename T>
COAuthAuthenticationDialogImpl<T>* implOf(IOAuthAuthenticationDialog* dialog)
{
    return dynamic_cast<COAuthAuthenticationDialogImpl<T>*>(dialog);
}

Poker::qz::CAccessTokenProvider* tokenProviderOf(IOAuthAuthenticationDialog* dialog)
{
    if (auto* widgets = implOf<CWidgetBanneredDialog>(dialog))
        return &widgets->tokenProvider();
    if (auto* quick = implOf<CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>(dialog))
        return &quick->tokenProvider();
    return nullptr;
}

Poker::qz::WebApiLoginHelper* signInOf(IOAuthAuthenticationDialog* dialog)
{
    if (auto* widgets = implOf<CWidgetBanneredDialog>(dialog))
        return &widgets->signInHelper();
    if (auto* quick = implOf<CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>(dialog))
        return &quick->signInHelper();
    return nullptr;
}

Poker::gui::CPokerDialogsHolder* holderOf(Poker::gui::IPokerDialog* owner)
{
    if (owner == nullptr)
        return nullptr;
    if (auto* holder = dynamic_cast<Poker::gui::CPokerDialogsHolder*>(owner))
        return holder;
    return owner->holder();
}

IOAuthAuthenticationDialog* makeForOwner(Poker::gui::IPokerDialog* owner, const CStringUtf8& nodeName)
{
    Poker::cc::CAppManager* app = oauthDialogAppManager();
    return createOAuthAuthenticationDialog(app != nullptr ? app->dataModel() : nullptr,
                                           app != nullptr ? app->notificationPump() : nullptr, holderOf(owner),
                                           nodeName);
}

}  // namespace

IOAuthAuthenticationDialog* createOAuthAuthenticationDialog(Poker::cdm::CClientDataModel* model,
                                                            Poker::cc::INotificationFeed* pump,
                                                            Poker::gui::CPokerDialogsHolder* holder,
                                                            const CStringUtf8& nodeName)
{
    const CStringUtf8 node = Poker::cc::isPhoneIdiom() ? nodeName + "_xphone" : nodeName;
    auto widgets = std::make_unique<COAuthAuthenticationDialogImpl<CWidgetBanneredDialog>>(model, pump, holder, node);
    if (Poker::gui::getWindowType(widgets->getResLoader(), node, Poker::scl::WindowKindWidgets) !=
        Poker::scl::WindowKindQuick)
        return widgets.release();
    widgets.reset();
    return new COAuthAuthenticationDialogImpl<CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>(model, pump,
                                                                                                  holder, node);
}

bool isOAuthDialogOpen()
{
    return IOAuthAuthenticationDialog::openInstance() != nullptr;
}

IOAuthAuthenticationDialog* getOAuthDialog(Poker::gui::IPokerDialog* owner, const CStringUtf8& nodeName)
{
    IOAuthAuthenticationDialog* dialog = IOAuthAuthenticationDialog::openInstance();
    if (dialog == nullptr)
        dialog = makeForOwner(owner, nodeName);
    Poker::scl::IForm* form = formOf(dialog);
    if (form == nullptr)
        return dialog;
    const auto* window = dynamic_cast<Poker::scl::IWindow*>(form);
    if (window != nullptr && !window->isValid())
    {
        // Shown without blocking; it goes with its window.
        form->setAutoDelete(true);
        form->showDialog(dynamic_cast<Poker::scl::IForm*>(owner), [](std::int32_t, bool) {}, false);
    }
    return dialog;
}

void openOAuthLogin(Poker::gui::IPokerDialog* owner, const CStringUtf8& providerName)
{
    IOAuthAuthenticationDialog* dialog = getOAuthDialog(owner, "/oauth-login");
    if (Poker::qz::CAccessTokenProvider* provider = tokenProviderOf(dialog))
    {
        // The web API's sign-in page passes the sign-in's state back with the token.
        provider->setStateRequired(true);
        provider->requestAccessToken(providerName);
    }
    if (dialog != nullptr)
        dialog->showDialog();
}

void openOAuthAccountCreation(Poker::gui::IPokerDialog* owner, const CStringUtf8& providerName)
{
    IOAuthAuthenticationDialog* dialog = getOAuthDialog(owner, "/create-new-oauth-account");
    if (Poker::qz::CAccessTokenProvider* provider = tokenProviderOf(dialog))
    {
        // The room's account page is the skin's address and knows no state of the listener's, so
        // its redirect carries none; one carrying another state is still refused.
        provider->setStateRequired(false);
        provider->setIdentityProvider(providerName);
        provider->startListening();
    }
    if (dialog != nullptr)
        dialog->showDialog();
}

void signOutOAuth(Poker::gui::IPokerDialog* owner, const CStringUtf8& identityProvider,
                  const CStringUtf8& accessToken)
{
    if (identityProvider.empty() || accessToken.empty())
        return;
    // An open dialog takes the sign-out's page; otherwise one is made for it alone.
    std::unique_ptr<Poker::scl::IForm> made;
    IOAuthAuthenticationDialog* dialog = IOAuthAuthenticationDialog::openInstance();
    if (dialog == nullptr)
    {
        dialog = makeForOwner(owner, "/oauth-login");
        made.reset(formOf(dialog));
        if (!made)
            return;
    }
    if (Poker::qz::WebApiLoginHelper* signIn = signInOf(dialog))
        signIn->logout(identityProvider, accessToken);
    if (Poker::qz::CAccessTokenProvider* provider = tokenProviderOf(dialog))
    {
        provider->setIdentityProvider(identityProvider);
        provider->startListening();
    }
    if (!made)
        return;
    made->setAutoDelete(false);
    made->runModal(dynamic_cast<Poker::scl::IForm*>(owner), true);
}

}  // namespace Poker::forms
