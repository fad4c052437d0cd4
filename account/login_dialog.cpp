/*
 * Holds the pointer to the one open login dialog and the free functions that act on it, along with
 * helpers that choose skin nodes, read login state and gather credentials. A dialog registers
 * itself in its constructor and withdraws in its destructor, so outside callers reach it through
 * the shared pointer and do nothing when it is null. Sign-in through the web API comes back by a
 * callback that passes the credentials to the application manager. The pointer and the language
 * panel factory are plain shared state without locking, so everything here belongs on the GUI
 * thread.
 */
#include "account/login_dialog.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>

#include "account/login_dialog_impl.h"
#include "account/login_support.h"
#include "app/manager/app_manager.h"
#include "app/app_manager_helper.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "gui/skin_ls.h"
#include "services/access_token_provider.h"
#include "services/stored_credentials.h"
#include "services/web_api_login_helper.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The one login dialog; null when none is open.
ILoginDialog* g_loginDialog = nullptr;

// A function-local static is built on first use, so a factory can be installed whatever the
// initialisation order of other globals.
LanguagePanelFactory& languageFactoryStore()
{
    static LanguagePanelFactory factory;
    return factory;
}

constexpr std::int32_t kLobbyRequests = 1;
// Equal to kLobbyConnected by value only: this one is a request kind, the other a connection
// state.
constexpr std::uint32_t kLoginRequest = 4;
constexpr std::int32_t kLobbyConnected = 4;

}  // namespace

namespace loginsupport
{

// Null when there are no application services or they are of another type, so callers check the
// result.
Poker::cc::CAppManager* appManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// For a base of "login" on a phone at a table, the order is "login_table_xphone", then
// "login_table". When the skin has no "login_table" node, the choice falls to "login_xphone", or
// to "login" off the phone. That last name is returned without asking the loader whether it
// exists.
CStringUtf8 chooseNode(const Poker::gui::CResLoader& loader, const char* base, bool isTable)
{
    const bool phone = Poker::cc::isPhoneIdiom();
    const CStringUtf8 plain(base);
    if (isTable)
    {
        const CStringUtf8 table = plain + "_table";
        if (loader.hasNode(table))
        {
            if (phone && loader.hasNode(table + "_xphone"))
                return table + "_xphone";
            return table;
        }
    }
    return phone ? plain + "_xphone" : plain;
}

std::uint32_t nativeWindowId(QObject* object)
{
    // winId() makes Qt create the native window if there is none yet, so asking for the id can
    // have that side effect. A null object or one of another class gives 0.
    if (auto* widget = qobject_cast<QWidget*>(object))
        return static_cast<std::uint32_t>(widget->winId());
    if (auto* window = qobject_cast<QWindow*>(object))
        return static_cast<std::uint32_t>(window->winId());
    return 0;
}

void releasePump(Poker::cc::CAppManager& app)
{
    if (Poker::cc::CNotificationPumpBase* pump = app.notificationPump())
        pump->release();
}

void holdPump(Poker::cc::CAppManager& app)
{
    if (Poker::cc::CNotificationPumpBase* pump = app.notificationPump())
        pump->hold();
}

bool isLoggedIn(const Poker::cdm::CClientDataModel* model)
{
    return model != nullptr && model->loginState().isLoggedIn();
}

bool isLoginPending(const Poker::cdm::CClientDataModel* model)
{
    return model != nullptr && model->isRequestPending(kLoginRequest, kLobbyRequests);
}

// Without a model the state is 0, which lobbyStatusLook() shows as inactive and loginPossible()
// treats as not connected.
std::int32_t lobbyState(const Poker::cdm::CClientDataModel* model)
{
    if (model == nullptr)
        return 0;
    return const_cast<Poker::cdm::CClientDataModel*>(model)->serverInfoList().findByKind("lobby").state;
}

bool loginPossible(const Poker::cdm::CClientDataModel* model, bool serverReady,
                   const Poker::qz::WebApiLoginHelper* helper)
{
    // Each condition can block the login by itself: a lobby still connecting (state 3), a server
    // not ready, a login request already on its way, or a busy web helper. A null helper does not
    // block.
    return lobbyState(model) == kLobbyConnected && serverReady && !isLoginPending(model) &&
           (helper == nullptr || !helper->isBusy());
}

void currentCredentials(const Poker::cdm::CClientDataModel* model, CStringUtf8& name, CStringUtf8& password)
{
    // The outputs are cleared, so a caller never keeps values from an earlier call.
    if (model == nullptr)
    {
        name = CStringUtf8();
        password = CStringUtf8();
        return;
    }
    name = model->loginState().loginName();
    password = model->loginState().password();
}

void storedCredentials(CStringUtf8& name, CStringUtf8& password)
{
    Poker::cc::CStoredCredentials credentials;
    credentials.load();
    name = credentials.m_nick;
    password = credentials.m_password;
}

void allowedLoginKinds(const Poker::cdm::CClientDataModel* model, bool& nick, bool& email, bool& phone)
{
    CMiniConfigValues values;
    if (model != nullptr)
        values = model->miniConfig().values();
    nick = values.UseNickAsLoginAtAuthentication;
    email = values.UseEmailAsLoginAtAuthentication;
    phone = values.UsePhoneAsLoginAtAuthentication;
}

void openForgotPasswordPage(Poker::cdm::CClientDataModel* model, Poker::gui::IPokerDialog* dialog)
{
    Poker::cc::CAppManager* app = appManager();
    if (app == nullptr || app->helper() == nullptr)
        return;
    app->helper()->showRestorePasswordPage(model, app->notificationPump(), dialog, CStringUtf8(), false);
}

void rememberLoginDialog(ILoginDialog* dialog)
{
    g_loginDialog = dialog;
}

void forgetLoginDialog(ILoginDialog* dialog)
{
    // Only the registered dialog may clear the pointer; the destruction of another one must not
    // hide the dialog that is open now.
    if (g_loginDialog == dialog)
        g_loginDialog = nullptr;
}

}  // namespace loginsupport

ILoginDialog::ILoginDialog(Poker::cdm::CClientDataModel* model, bool, bool twoFactor) : tfaMode(twoFactor)
{
    loginsupport::currentCredentials(model, userName, password);
    loginsupport::rememberLoginDialog(this);
    Poker::cc::CAppManager* app = loginsupport::appManager();
    m_accessTokenProvider =
        std::make_unique<Poker::qz::CAccessTokenProvider>(model != nullptr ? &model->miniConfig() : nullptr);
    // The web API passes the sign-in's state back with the redirect: one without it, or with
    // another, did not come from this sign-in.
    m_accessTokenProvider->setStateRequired(true);
    // The callback captures this and calls pokerDialog(), which is pure virtual here, so it must
    // not run before the derived dialog is complete. It looks the manager up again when it fires
    // instead of keeping the pointer from construction.
    m_webApiLoginHelper = std::make_unique<Poker::qz::WebApiLoginHelper>(
        app != nullptr ? app->getWebServicesRequestor() : nullptr, model,
        [this](const CStringUtf8& name, const CStringUtf8& secret, const CStringUtf8& code, std::int32_t kind) {
            if (Poker::cc::CAppManager* manager = loginsupport::appManager())
                manager->login(name, secret, code, kind, pokerDialog());
        });
}

// Defined here, where the token provider and the web login helper are complete types, as their
// unique_ptr members need for deletion.
ILoginDialog::~ILoginDialog()
{
    loginsupport::forgetLoginDialog(this);
}

ILoginDialog* loginDialog()
{
    return g_loginDialog;
}

ILoginDialog* createLoginDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* source,
                                bool isTable, bool tfaMode)
{
    // The widgets dialog is built first because the window type is read through its own resource
    // loader and node name. Any kind but 1 keeps it.
    auto widgets =
        std::make_unique<CLoginDialogImpl<Poker::gui::CWidgetPokerDialog>>(model, source, isTable, tfaMode);
    const std::int32_t kind = Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(),
                                                        Poker::cc::kDefaultWindowKind);
    if (kind != 1)
        return widgets.release();
    // Destroyed before the Quick dialog is made, so two dialogs never exist together and the
    // shared pointer passes cleanly from one to the other.
    widgets.reset();
    return new CLoginDialogImpl<Poker::gui::CQuickPokerDialog>(model, source, isTable, tfaMode);
}

bool isLoginDialogOpen()
{
    if (g_loginDialog == nullptr)
        return false;
    if (Poker::scl::IForm* form = g_loginDialog->form())
        form->bringToFront(true);
    return true;
}

void switchLoginDialogToTfa()
{
    if (g_loginDialog != nullptr)
        g_loginDialog->switchToTfa();
}

void setLoginDialogUserName(const CStringUtf8& name)
{
    if (g_loginDialog == nullptr)
        return;
    // The field is set before the exchange, which copies fields into controls when its argument is
    // false.
    g_loginDialog->userName = name;
    g_loginDialog->exchangeFields(false);
}

void setLanguagePanelFactory(LanguagePanelFactory factory)
{
    languageFactoryStore() = std::move(factory);
}

const LanguagePanelFactory& languagePanelFactory()
{
    return languageFactoryStore();
}

CStringUtf8 loginNamePlaceholder(const Poker::gui::CSkinLS& strings, bool nick, bool email, bool phone)
{
    CStringUtf8 unionText;
    // The text found here only proves that the union string exists; the lookup at the end fetches
    // it again with the argument filled in.
    if (!strings.findString("dlg.login.name-edit-placeholder-union", unionText))
        return strings.getString("dlg.login.name-edit-placeholder");
    const CStringUtf8 delimiter = strings.stringOr("dlg.login.delimiter", "/");
    CStringUtf8 list;
    const auto add = [&](bool allowed, const char* key) {
        CStringUtf8 text;
        if (!allowed || !strings.findString(key, text))
            return;
        // The delimiter goes in front of each text but the first, so skipped kinds leave no stray
        // one. With nick and phone allowed, texts "Nick" and "Phone" and the default delimiter,
        // the list is "Nick/Phone".
        if (!list.empty())
            list += delimiter;
        list += text;
    };
    add(nick, "dlg.login.nick");
    add(email, "dlg.login.email");
    add(phone, "dlg.login.phone");
    return strings.getStringWithArg("dlg.login.name-edit-placeholder-union", list);
}

LobbyStatusLook lobbyStatusLook(std::int32_t state)
{
    switch (state)
    {
    case 0:
        return {true, "common-string.connection-state.inactive", "unknown", true};
    // States 1, 5 and 6 share one look. Only state 4 ends the wait for the configuration, and
    // state 2 falls to the default, whose false `change` keeps the row as it was.
    case 1:
    case 5:
    case 6:
        return {true, "common-string.connection-state.disconnected", "bad", true};
    case 3:
        return {true, "common-string.connection-state.connecting", "unknown", true};
    case 4:
        return {true, "common-string.connection-state.connected", "good", false};
    default:
        return {};
    }
}

}  // namespace Poker::forms
