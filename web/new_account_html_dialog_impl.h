#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "app/manager/app_manager.h"
#include "app/web_address.h"
#include "base/logging/call_guarded.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "scl/banner.h"
#include "scl/form.h"
#include "scl/window.h"
#include "services/web_api_login_helper.h"
#include "web/bannered_form_impl.h"
#include "web/new_account_html_dialog.h"
#include "web/registration_page.h"

namespace Poker::forms
{

// The registration dialog on one back end: T is CWidgetBanneredDialog or
// CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>. The page comes from the skin's banner unless
// `url` names one.
template <typename T>
class CNewAccountHTMLDialogImpl : public T, public INewAccountHTMLDialog
{
public:
    static constexpr std::int32_t kSocialLoginKind = Poker::qz::WebApiLoginHelper::kSocialLoginKind;

    CNewAccountHTMLDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                              const zad::base::CStringUtf8& node, const zad::base::CStringUtf8& loginName,
                              const zad::base::CStringUtf8& password, bool passCredentials,
                              const zad::base::CStringUtf8& url = zad::base::CStringUtf8())
        : T(model, pump, node, url, nullptr, kRegistrationWidgetType, nullptr),
          m_loginName(loginName),
          m_password(password),
          m_passCredentials(passCredentials),
          m_closeButton(Poker::scl::IButton::createInstance(static_cast<std::int32_t>(this->kind()), this, false,
                                                            false))
    {
        Poker::cc::CAppManager* app = appManager();
        m_signIn = std::make_unique<Poker::qz::WebApiLoginHelper>(
            app != nullptr ? app->getWebServicesRequestor() : nullptr, model,
            [this](const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& secret,
                   const zad::base::CStringUtf8& code, std::int32_t kind) {
                if (Poker::cc::CAppManager* manager = appManager())
                    manager->login(name, secret, code, kind, static_cast<Poker::gui::IPokerDialog*>(this));
            });
        m_signIn->setErrorCallback([this](const zad::base::CStringUtf8& title, const zad::base::CStringUtf8& text) {
            m_tokenSignInPending = false;
            if (this->isValid())
                this->showErrorAsync(text, title, nullptr);
        });
        m_signIn->setLoggedInCallback([this](const zad::base::CStringUtf8&) {
            m_tokenSignInPending = false;
            if (!m_successShown)
                this->postClose(kClosedByButton);
        });
    }
    ~CNewAccountHTMLDialogImpl() override
    {
        // The helper's callbacks name the dialog: it goes first.
        m_signIn.reset();
        m_closeButton.reset();
    }

    void setSignInData(const zad::base::CStringUtf8& identityProvider, const zad::base::CStringUtf8& accessToken,
                       const zad::base::CStringUtf8& defaultValues) override
    {
        m_identityProvider = identityProvider;
        m_accessToken = accessToken;
        m_defaultValues = defaultValues;
    }

    void setupControls() override
    {
        T::setupControls();
        auto* button = dynamic_cast<Poker::scl::IWindow*>(m_closeButton.get());
        if (m_closeButton && this->hasSkinNode("/btn-close", button))
        {
            this->getResLoader().applyButtonProperties(this, kClosedByButton, this->getSkinNodeName() + "/btn-close",
                                                       IBanneredFormBase::kCloseButtonFlags,
                                                       this->getString("common-string.button.close"), *m_closeButton,
                                                       zad::base::CStringUtf8(), true);
            // Made hidden like the base's; it goes above the page.
            if (button != nullptr && button->isValid())
            {
                button->showWindow(true);
                button->raise();
            }
        }
        handOverToPage();
    }

    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CNewAccountHTMLDialogImpl::onClick", [&] {
            const auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
            if (window != nullptr && window->controlId() == kClosedByButton)
                this->postClose(kClosedByButton);
        });
    }

    bool onCustomCommand(Poker::scl::IBanner* banner, const zad::base::CStringUtf8& command) override
    {
        // Only the dialog's own page speaks for it.
        if (banner == nullptr || banner != this->banner())
            return T::onCustomCommand(banner, command);
        if (startsWith(command, "on-register"))
        {
            onRegistered(command);
            return true;
        }
        if (startsWith(command, "on-close") || startsWith(command, "on-error"))
        {
            // The account exists or signs in: the page cannot close the dialog meanwhile.
            if (m_successShown || m_tokenSignInPending)
                return true;
            return T::onCustomCommand(banner, command);
        }
        if (startsWith(command, "show-confirm"))
        {
            askForPage(command);
            return true;
        }
        if (startsWith(command, "open-login-window") && hasQuery(command))
            switchToLogin(command);
        return T::onCustomCommand(banner, command);
    }

    bool successShown() const noexcept { return m_successShown; }
    bool tokenSignInPending() const noexcept { return m_tokenSignInPending; }
    const zad::base::CStringUtf8& loginName() const noexcept { return m_loginName; }
    Poker::qz::WebApiLoginHelper& signInHelper() noexcept { return *m_signIn; }
    Poker::scl::IButton* ownCloseButton() const noexcept { return m_closeButton.get(); }

private:
    static Poker::cc::CAppManager* appManager()
    {
        return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    }
    static bool startsWith(const zad::base::CStringUtf8& text, const char* prefix)
    {
        return std::string(text.c_str(), text.size()).rfind(prefix, 0) == 0;
    }
    static bool hasQuery(const zad::base::CStringUtf8& command)
    {
        return std::string(command.c_str(), command.size()).find('?') != std::string::npos;
    }
    static zad::base::CStringUtf8 item(const std::map<std::string, zad::base::CStringUtf8>& items, const char* name)
    {
        const auto found = items.find(name);
        return found != items.end() ? found->second : zad::base::CStringUtf8();
    }

    // The page's items: the secrets only when the page is one of the room's https pages.
    void handOverToPage()
    {
        Poker::scl::IBanner* view = this->banner();
        if (view == nullptr || !this->bannerWindowExists())
            return;
        Poker::cc::CAppManager* app = appManager();
        const zad::base::CStringUtf8 address = view->configuredAddress;
        const bool roomPage =
            app != nullptr && Poker::cc::isRoomAddress(address, app->webStartParameters(address).roomHosts);
        CRegistrationHandOver handOver;
        handOver.loginName = m_loginName;
        handOver.password = m_password;
        handOver.passCredentials = m_passCredentials;
        handOver.identityProvider = m_identityProvider;
        handOver.accessToken = m_accessToken;
        handOver.defaultValues = m_defaultValues;
        IBanneredFormBase::Parameters parameters = view->parameters;
        for (auto& added : registrationPageItems(this->widgetType(), handOver, roomPage))
            parameters.push_back(std::move(added));
        if (this->widgetType() != zad::base::CStringUtf8(kRegistrationWidgetType))
        {
            Poker::scl::IForm* mainForm = nullptr;
            if (app != nullptr)
                mainForm = dynamic_cast<Poker::scl::IForm*>(app->mainDialog());
            (mainForm != nullptr ? *mainForm : static_cast<Poker::scl::IForm&>(*this))
                .showErrorAsync("Client use wrong behavior for the registration widget", "Vantor Poker", nullptr);
            this->postClose(kAbandoned);
        }
        this->setUrlParameters(parameters);
    }

    Poker::gui::IPokerDialog* ownerDialog() const
    {
        return dynamic_cast<Poker::gui::IPokerDialog*>(this->parentWindow(true));
    }

    void onRegistered(const zad::base::CStringUtf8& command)
    {
        if (!hasQuery(command))
        {
            this->postClose(kRegistered);
            return;
        }
        const auto items = pageCommandItems(command);
        if (items.count("login") != 0)
            m_loginName = item(items, "login");
        else if (items.count("nick") != 0)
            m_loginName = item(items, "nick");
        if (items.count("password") != 0)
            m_password = item(items, "password");
        const zad::base::CStringUtf8 pageProvider = item(items, "identityProvider");
        CLoginNameSwitches switches;
        Poker::cdm::CClientDataModel* model = this->sink().dataModel();
        if (model != nullptr)
        {
            const CMiniConfigValues room = model->miniConfig().values();
            switches.nick = room.UseNickAsLoginAtAuthentication;
            switches.email = room.UseEmailAsLoginAtAuthentication;
            switches.phone = room.UsePhoneAsLoginAtAuthentication;
        }
        const zad::base::CStringUtf8 chosen =
            chooseLoginName(m_loginName, item(items, "email"), item(items, "phone"), switches);
        Poker::gui::IPokerDialog* owner = ownerDialog();
        if (!pageProvider.empty() && !m_accessToken.empty())
        {
            m_tokenSignInPending = true;
            m_signIn->loginWithAccessToken(pageProvider, m_accessToken);
        }
        else if (!chosen.empty())
        {
            storeNewAccountCredentials(chosen, m_password);
            if (Poker::cc::CAppManager* app = appManager())
                app->login(chosen, m_password, zad::base::CStringUtf8(), kSocialLoginKind,
                           owner != nullptr ? owner : static_cast<Poker::gui::IPokerDialog*>(this));
        }
        m_successShown = true;
        auto* ownerForm = dynamic_cast<Poker::scl::IForm*>(owner);
        Poker::scl::IForm& boxOwner = ownerForm != nullptr ? *ownerForm : static_cast<Poker::scl::IForm&>(*this);
        // The box may outlive the dialog: the window's handle tells.
        QPointer<QObject> window(this->object());
        boxOwner.showInformationAsync(this->getString("dlg.new-account.sucess-added"),
                                      this->getString("dlg.new-account.caption"), [this, window](std::int32_t, bool) {
                                          if (window.isNull())
                                              return;
                                          m_successShown = false;
                                          if (!m_tokenSignInPending)
                                              this->postClose(kRegistered);
                                      });
    }

    void askForPage(const zad::base::CStringUtf8& command)
    {
        if (!hasQuery(command))
            return;
        const auto items = pageCommandItems(command);
        const zad::base::CStringUtf8 id = item(items, "id");
        if (id.empty())
            return;
        const zad::base::CStringUtf8 title = item(items, "title");
        const zad::base::CStringUtf8 content = item(items, "content");
        this->postDeferredCall(
            [this, id, title, content] {
                zad::base::callGuarded("CNewAccountHTMLDialogImpl::askForPage", [&] {
                    const bool yes = this->askQuestion(content, title, this->getString("common-string.button.login"),
                                                       this->getString("common-string.button.cancel"));
                    // The question ran the event loop: the dialog may have lost its window.
                    if (this->isValid())
                        this->runScript("confirmationDone", {id, yes ? "1" : "2"});
                });
            },
            true);
    }

    void switchToLogin(const zad::base::CStringUtf8& command)
    {
        const zad::base::CStringUtf8 nick = item(pageCommandItems(command), "nick");
        this->postClose(kAbandoned);
        // After this dialog: the login dialog opens over the main window (modally, when it was
        // not open yet) and takes the nick as it opens; an open one takes it at once.
        // The dialog is deleted once its run returns: the call belongs to the application.
        QTimer::singleShot(0, QCoreApplication::instance(), [nick] {
            zad::base::callGuarded("CNewAccountHTMLDialogImpl::switchToLogin", [&] {
                putNameIntoLoginDialog(nick);
                QTimer::singleShot(0, QCoreApplication::instance(), [nick] { putNameIntoLoginDialog(nick); });
                if (Poker::cc::CAppManager* app = appManager())
                    app->requestLogin(app->mainDialog());
            });
        });
    }

    zad::base::CStringUtf8 m_loginName;
    zad::base::CStringUtf8 m_password;
    bool m_passCredentials;
    bool m_successShown = false;
    bool m_tokenSignInPending = false;
    zad::base::CStringUtf8 m_identityProvider;
    zad::base::CStringUtf8 m_accessToken;
    zad::base::CStringUtf8 m_defaultValues;
    std::unique_ptr<Poker::qz::WebApiLoginHelper> m_signIn;
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
};

}  // namespace Poker::forms
