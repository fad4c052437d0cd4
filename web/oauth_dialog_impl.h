#pragma once

#include <QPointer>

#include <memory>

#include "app/manager/app_manager.h"
#include "app/web_address.h"
#include "base/logging/call_guarded.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/user_account_info.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "scl/banner.h"
#include "scl/form.h"
#include "scl/static.h"
#include "scl/window.h"
#include "services/access_token_provider.h"
#include "services/oauth_authentication_dialog.h"
#include "services/stored_credentials.h"
#include "services/web_api_login_helper.h"
#include "web/bannered_form_impl.h"
#include "web/oauth_sign_in.h"

namespace Poker::forms
{

// The social sign-in dialog on one back end: T is CWidgetBanneredDialog or
// CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>. While it exists it is the open instance of
// IOAuthAuthenticationDialog. The page comes from the skin's banner until a page address is
// given.
template <typename T>
class COAuthAuthenticationDialogImpl : public T,
                                       public IOAuthAuthenticationDialog,
                                       public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kRegisterType = 36;
    static constexpr std::int32_t kGuestLoginKind = Poker::qz::WebApiLoginHelper::kSocialLoginKind;

    COAuthAuthenticationDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                   Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node)
        : T(model, pump, node, zad::base::CStringUtf8(), nullptr, zad::base::CStringUtf8(), holder),
          m_tokenProvider(std::make_unique<Poker::qz::CAccessTokenProvider>(model != nullptr ? &model->miniConfig()
                                                                                             : nullptr)),
          m_background(Poker::scl::IStatic::createInstance(static_cast<std::int32_t>(this->kind()), nullptr)),
          m_closeButton(Poker::scl::IButton::createInstance(static_cast<std::int32_t>(this->kind()), this, false,
                                                            false))
    {
        IOAuthAuthenticationDialog::setOpenInstance(this);
        // The web API passes the sign-in's state back: a redirect without it is not this sign-in's.
        m_tokenProvider->setStateRequired(true);
        m_tokenProvider->setErrorCallback([this](const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& title) {
            if (this->isValid())
                this->showWarningAsync(text, title, nullptr);
        });
        m_tokenProvider->setOpenPageCallback([this](const zad::base::CStringUtf8& address) {
            m_pageAddress = address;
            applyPageAddress(false);
            showDialog();
        });
        m_tokenProvider->setTokenCallback([this](const zad::base::CStringUtf8& token) {
            m_signIn->loginWithAccessToken(m_tokenProvider->identityProvider(), token);
            this->updateCaption();
        });
        Poker::cc::CAppManager* app = appManager();
        m_signIn = std::make_unique<Poker::qz::WebApiLoginHelper>(
            app != nullptr ? app->getWebServicesRequestor() : nullptr, model,
            [this](const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& secret,
                   const zad::base::CStringUtf8& code, std::int32_t kind) {
                if (Poker::cc::CAppManager* manager = appManager())
                    manager->login(name, secret, code, kind, static_cast<Poker::gui::IPokerDialog*>(this));
            });
        m_signIn->setProfileCallback([this](const zad::base::CStringUtf8& values) { handOverToRegistration(values); });
        m_signIn->setErrorCallback([this](const zad::base::CStringUtf8& title, const zad::base::CStringUtf8& text) {
            if (this->isValid())
                this->showErrorAsync(text, title, nullptr);
        });
        m_signIn->setProfileErrorCallback(
            [this](const zad::base::CStringUtf8& title, const zad::base::CStringUtf8& text) {
                if (this->isValid())
                    this->showErrorAsync(text, title, nullptr);
                this->updateCaption();
            });
        Poker::cc::CStoredCredentials credentials;
        credentials.load();
        m_guestNick = credentials.m_guestNick;
        m_guestPassword = credentials.m_guestPassword;
    }
    ~COAuthAuthenticationDialogImpl() override
    {
        IOAuthAuthenticationDialog::clearOpenInstance(this);
        // Their callbacks name the dialog: they go first.
        m_signIn.reset();
        m_tokenProvider.reset();
        m_closeButton.reset();
        m_background.reset();
    }

    // The form's own showing stays reachable beside the interface's.
    using T::showDialog;

    // IOAuthAuthenticationDialog: the web API's sign-out answers with the provider's page.
    void setPageUrl(const zad::base::CStringUtf8& url) override
    {
        m_pageAddress = url;
        applyPageAddress(true);
    }
    void showDialog() override
    {
        if (this->isValid())
            this->bringToFront(true);
    }

    void setupControls() override
    {
        T::setupControls();
        const zad::base::CStringUtf8 node = this->getSkinNodeName();
        Poker::gui::CResLoader& loader = this->getResLoader();
        auto* background = dynamic_cast<Poker::scl::IWindow*>(m_background.get());
        if (m_background && this->hasSkinNode("/st-background", background))
        {
            loader.applyStaticProperties(this, -1, node + "/st-background", 0, zad::base::CStringUtf8(), *m_background);
            // Behind the page.
            if (background != nullptr && background->isValid())
                background->lower();
        }
        auto* button = dynamic_cast<Poker::scl::IWindow*>(m_closeButton.get());
        if (m_closeButton && this->hasSkinNode("/btn-close", button))
        {
            loader.applyButtonProperties(this, IBanneredFormBase::kCloseButtonId, node + "/btn-close",
                                         IBanneredFormBase::kCloseButtonFlags,
                                         this->getString("dlg.oauth-login.btn-close"), *m_closeButton,
                                         zad::base::CStringUtf8(), true);
            // Made hidden like the base's; it goes above the page.
            if (button != nullptr && button->isValid())
            {
                button->showWindow(true);
                button->raise();
            }
        }
        // The provider's pages lead on from the first address; page commands still count only
        // from the room's own pages (the banner's bridge).
        if (Poker::scl::IBanner* view = this->banner())
            view->navigationEnabled = true;
        applyPageAddress(false);
    }

    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("COAuthAuthenticationDialogImpl::onClick", [&] {
            const auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
            if (this->isChildPanel() && this->isValid())
                return;
            this->postClose(window != nullptr ? window->controlId() : IBanneredFormBase::kCloseButtonId);
        });
    }

    bool onCustomCommand(Poker::scl::IBanner* banner, const zad::base::CStringUtf8& command) override
    {
        const std::string text(command.c_str(), command.size());
        if (banner != nullptr && banner == this->banner() && text.rfind("on-close", 0) == 0)
        {
            // The player goes on as a guest.
            this->postDeferredCall(
                [this] {
                    zad::base::callGuarded("COAuthAuthenticationDialogImpl::guest", [&] {
                        if (m_guestNick.empty())
                            registerGuest();
                        else
                            loginAsGuest();
                    });
                },
                true);
            return true;
        }
        return T::onCustomCommand(banner, command);
    }

    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        zad::base::callGuarded("COAuthAuthenticationDialogImpl::handleNotification", [&] {
            if (notification.type() == Poker::cdm::NTRequestReply)
                onGuestRegistered(notification);
            else if (notification.type() == Poker::cdm::NTPlayerChanged && !this->isChildPanel())
            {
                Poker::cdm::CClientDataModel* model = this->sink().dataModel();
                if (model != nullptr && model->loginState().isLoggedIn() && this->isValid())
                    this->postClose(1);
            }
        });
        T::handleNotification(notification);
    }

    Poker::qz::CAccessTokenProvider& tokenProvider() noexcept { return *m_tokenProvider; }
    Poker::qz::WebApiLoginHelper& signInHelper() noexcept { return *m_signIn; }
    const zad::base::CStringUtf8& guestNick() const noexcept { return m_guestNick; }
    const zad::base::CStringUtf8& guestPassword() const noexcept { return m_guestPassword; }
    bool awaitingGuestRegistration() const noexcept { return m_awaitingGuestRegistration; }
    const zad::base::CStringUtf8& pageAddress() const noexcept { return m_pageAddress; }

private:
    static Poker::cc::CAppManager* appManager()
    {
        return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    }
    void* requester() { return static_cast<Poker::cc::IQueuedNotificationSink*>(static_cast<Poker::gui::IPokerDialog*>(this)); }

    // The page of the address given, else the skin's. Only the web API's sign-out answer may name
    // another site's page (`foreignAllowed`), which is shown as it is.
    void applyPageAddress(bool foreignAllowed)
    {
        if (m_pageAddress.empty())
            return;
        Poker::cc::CAppManager* app = appManager();
        const bool roomPage =
            app != nullptr && Poker::cc::isRoomAddress(m_pageAddress, app->webStartParameters(m_pageAddress).roomHosts);
        if (foreignAllowed && !roomPage)
            this->showForeignPage(m_pageAddress);
        else
            this->setPageAddress(m_pageAddress);
    }

    void handOverToRegistration(const zad::base::CStringUtf8& values)
    {
        const zad::base::CStringUtf8 provider = m_tokenProvider->identityProvider();
        const zad::base::CStringUtf8 token = m_tokenProvider->accessToken();
        auto* owner = dynamic_cast<Poker::gui::IPokerDialog*>(this->parentWindow(true));
        this->postClose(1);
        if (owner == nullptr)
            return;
        owner->postDeferredCall(
            [owner, provider, token, values] {
                if (Poker::cc::CAppManager* app = appManager())
                    app->openNewAccountDialog(owner, zad::base::CStringUtf8(), zad::base::CStringUtf8(), provider,
                                              token, values, false);
            },
            true);
    }

    void registerGuest()
    {
        Poker::cdm::CClientDataModel* model = this->sink().dataModel();
        if (model == nullptr)
            return;
        Poker::cdm::CUserAccountInfo account;
        account.nickName = "guest";
        m_guestPassword = makeGuestPassword(model->miniConfig().values().MaxPasswordLength);
        m_awaitingGuestRegistration = true;
        model->requestRegister(account, m_guestPassword, 0, requester());
        this->updateCaption();
    }

    void onGuestRegistered(const Poker::cdm::CNotification& notification)
    {
        const Poker::CMessage* request = notification.request();
        const Poker::CMessage* reply = notification.message();
        if (request == nullptr || reply == nullptr || request->type() != kRegisterType ||
            notification.requester() != requester() || !m_awaitingGuestRegistration || !m_guestNick.empty())
            return;
        m_awaitingGuestRegistration = false;
        if (reply->valueHolder<int>("resultCode").value() != 0 ||
            request->valueHolder<zad::base::CStringUtf8>("nickName").value() != zad::base::CStringUtf8("guest"))
            return;
        const std::optional<zad::base::CStringUtf8> nick = guestNickOfReply(reply->valueHolder<zad::base::CStringUtf8>("text").value());
        if (!nick.has_value())
            return;
        m_guestNick = *nick;
        Poker::cc::CStoredCredentials credentials;
        credentials.load();
        credentials.m_nick.clear();
        credentials.m_password.clear();
        credentials.m_saveUser = false;
        credentials.m_savePassword = false;
        credentials.m_guestNick = m_guestNick;
        credentials.m_guestPassword = m_guestPassword;
        credentials.m_saveAlphaCode = true;
        credentials.m_saveNumericCode = true;
        credentials.m_alphaCode.clear();
        credentials.m_numericCode.clear();
        credentials.save();
        loginAsGuest();
    }

    void loginAsGuest()
    {
        if (Poker::cc::CAppManager* app = appManager())
            app->login(m_guestNick, m_guestPassword, zad::base::CStringUtf8(), kGuestLoginKind, app->mainDialog());
        this->updateCaption();
    }

    zad::base::CStringUtf8 m_pageAddress;
    std::unique_ptr<Poker::qz::CAccessTokenProvider> m_tokenProvider;
    std::unique_ptr<Poker::qz::WebApiLoginHelper> m_signIn;
    zad::base::CStringUtf8 m_guestNick;
    zad::base::CStringUtf8 m_guestPassword;
    bool m_awaitingGuestRegistration = false;
    std::unique_ptr<Poker::scl::IStatic> m_background;
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
};

}  // namespace Poker::forms
