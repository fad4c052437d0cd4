#include <string>

#include <QObject>
#include <QTimer>

#include "app/app_manager_helper.h"
#include "app/core_app_manager.h"
#include "app/reply_fields.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "services/notification_sink_base.h"

namespace Poker::cc
{

using Poker::cdm::CNotification;
using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kLoginRepliesResult = 1;
constexpr std::uint32_t kLogin = 4;
constexpr std::uint32_t kLogout = 5;
constexpr std::int32_t kCloseForLogout = 7;
constexpr const char* kLoginRepliesLobbyTag = "lobby";

CStringUtf8 phonePrefix()
{
    return CStringUtf8(Poker::common::CPokerConfiguration::instance()->phoneNumberLogonPrefix().toUtf8().constData());
}

// The "resultCode" of a lobby Result answering a request; false for anything else.
bool lobbyResultCode(const CNotification& notification, std::int64_t& code)
{
    const Poker::CMessage* reply = notification.message();
    return notification.type() == Poker::cdm::NTRequestReply && reply != nullptr && reply->type() == kLoginRepliesResult &&
           notification.tag() == CStringUtf8(kLoginRepliesLobbyTag) && readIntField(*reply, "resultCode", code);
}

bool isLobbyResult(const CNotification& notification, std::int64_t wanted)
{
    std::int64_t code = 0;
    return lobbyResultCode(notification, code) && code == wanted;
}

bool isDigitsOnly(const CStringUtf8& text)
{
    if (text.empty())
        return false;
    for (const char c : std::string(text.c_str()))
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The login name of a refusal: the Login request's own when it has one, else the one the data
// model keeps for the attempt.
CStringUtf8 refusedLoginName(const CNotification& notification, Poker::cdm::CClientDataModel* model)
{
    const Poker::CMessage* request = notification.request();
    if (request != nullptr && request->type() == kLogin)
    {
        const CStringUtf8 name = textField(*request, "login");
        if (!name.empty())
            return name;
    }
    return model != nullptr ? model->loginState().loginName() : CStringUtf8();
}

bool isLiveSink(void* requester)
{
    return requester != nullptr && CNotificationSinkBase::isRegistered(static_cast<IQueuedNotificationSink*>(requester));
}

}  // namespace

std::uint32_t CCoreAppManager::getHandledMask() const
{
    std::uint32_t mask = kIsLoginFailedActivationRequired | kIsLoginFailedTfaRequired |
                         kIsLoginFailedPasswordResetRequired | kIsLoginFailedPasswordValidityExpired |
                         kIsLoginFailedRegistrationRequired;
    if (!phonePrefix().empty())
        mask |= kIsLoginFailed | kOnLoginFailed;
    return mask;
}

bool CCoreAppManager::isLoginFailed(const CNotification& notification)
{
    std::int64_t code = 0;
    return lobbyResultCode(notification, code) && (code == 3 || code == 11) && !phonePrefix().empty();
}

bool CCoreAppManager::isLoginFailedActivationRequired(const CNotification& notification)
{
    return isLobbyResult(notification, 7);
}

bool CCoreAppManager::isLoginFailedTfaRequired(const CNotification& notification)
{
    return isLobbyResult(notification, 10);
}

bool CCoreAppManager::isLoginFailedPasswordResetRequired(const CNotification& notification)
{
    return isLobbyResult(notification, 14);
}

bool CCoreAppManager::isLoginFailedPasswordValidityExpired(const CNotification& notification)
{
    return isLobbyResult(notification, 15);
}

bool CCoreAppManager::isLoginFailedRegistrationRequired(const CNotification& notification)
{
    return isLobbyResult(notification, 16);
}

void CCoreAppManager::onLoginFailed(const CNotification& notification)
{
    Poker::cdm::CClientDataModel* model = dataModel();
    void* requester = notification.requester();
    const CStringUtf8 prefix = phonePrefix();
    if (model != nullptr && !prefix.empty())
    {
        const CStringUtf8 name = model->loginState().loginName();
        // A name the retry itself made is not retried again: one retry per refused attempt.
        if (isDigitsOnly(name) && name != m_lastPhoneRetryName)
        {
            CStringUtf8 prefixed = prefix;
            prefixed += name;
            m_phoneRetryName = prefixed;
            m_lastPhoneRetryName = prefixed;
            // Only the sink's identity is kept: it is called only while still registered.
            m_phoneRetryRequester = requester;
            if (!m_reactionContext)
                m_reactionContext = std::make_unique<QObject>();
            QTimer::singleShot(0, m_reactionContext.get(), [this] {
                zad::base::callGuarded("CCoreAppManager::runPhoneLoginRetry", [this] { runPhoneLoginRetry(); });
            });
        }
    }
    showGenericLoginFailure(notification);
}

void CCoreAppManager::showGenericLoginFailure(const CNotification& notification)
{
    if (CNotificationSinkBase* sink = notificationSink())
        sink->showServerError(notification);
}

void CCoreAppManager::runPhoneLoginRetry()
{
    const CStringUtf8 name = m_phoneRetryName;
    void* requester = m_phoneRetryRequester;
    m_phoneRetryName = CStringUtf8();
    m_phoneRetryRequester = nullptr;
    Poker::cdm::CClientDataModel* model = dataModel();
    if (name.empty() || model == nullptr || model->loginState().isLoggedIn())
        return;
    model->login(name, model->loginState().password(), CStringUtf8(), '_', isLiveSink(requester) ? requester : nullptr);
}

void CCoreAppManager::onLoginFailedActivationRequired(const CNotification& notification)
{
    onActivateAccountRequested(notification);
}

void CCoreAppManager::onLoginFailedPasswordValidityExpired(const CNotification& notification)
{
    onChangePasswordRequested(notification);
}

void CCoreAppManager::onLoginFailedTfaRequired(const CNotification& notification)
{
    onTwoFactorStep(notification);
}

void CCoreAppManager::onLoginFailedPasswordResetRequired(const CNotification& notification)
{
    onRestorePasswordRequested(notification);
}

void CCoreAppManager::onLoginFailedRegistrationRequired(const CNotification& notification)
{
    onRegistrationCompletionRequested(notification);
}

void CCoreAppManager::onActivateAccountRequested(const CNotification&)
{
    if (m_appHelper != nullptr)
        m_appHelper->showActivateAccountDialog(dataModel(), notificationPump(), mainDialog());
}

void CCoreAppManager::onTwoFactorStep(const CNotification& notification)
{
    auto completion = [this](bool) {
        Poker::cdm::CClientDataModel* model = dataModel();
        if (m_appHelper != nullptr && model != nullptr && !model->loginState().isLoggedIn())
            m_appHelper->showLoginTfaStep(model, notificationPump(), mainDialog());
    };
    const CStringUtf8 caption = CStringBundle::getGlobalText(CStringUtf8("dlg.login.caption"));
    if (m_tfaInfoText.empty())
    {
        const Poker::CMessage* reply = notification.message();
        const CStringUtf8 refusal = reply != nullptr ? textField(*reply, "text") : CStringUtf8();
        if (!refusal.empty())
        {
            showErrorMessage(refusal, caption, completion, false);
            return;
        }
    }
    else if (m_appHelper != nullptr && m_appHelper->isTfaDialogMissing(dataModel(), notificationPump()))
    {
        const CStringUtf8 info = m_tfaInfoText;
        m_tfaInfoText = CStringUtf8();
        showInformationMessage(info, caption, completion, false);
        return;
    }
    completion(false);
}

void CCoreAppManager::onRestorePasswordRequested(const CNotification& notification)
{
    if (m_appHelper != nullptr)
        m_appHelper->showRestorePasswordPage(dataModel(), notificationPump(), mainDialog(),
                                             refusedLoginName(notification, dataModel()), true);
}

void CCoreAppManager::onChangePasswordRequested(const CNotification& notification)
{
    if (m_appHelper != nullptr)
        m_appHelper->showChangePasswordDialog(dataModel(), notificationPump(), mainDialog(),
                                              refusedLoginName(notification, dataModel()));
}

void CCoreAppManager::onRegistrationCompletionRequested(const CNotification& notification)
{
    const Poker::CMessage* request = notification.request();
    if (m_appHelper == nullptr || request == nullptr)
        return;
    const CStringUtf8 login = textField(*request, "login");
    const CStringUtf8 password = textField(*request, "password");
    if (login.empty() || password.empty())
        return;
    m_appHelper->showNewAccountDialog(dataModel(), notificationPump(), mainDialog(), login, password, CStringUtf8(),
                                      CStringUtf8(), CStringUtf8(), true);
}

bool CCoreAppManager::requestLogin(Poker::gui::IPokerDialog* parent)
{
    m_registrationPending = false;
    if (m_appHelper == nullptr)
    {
        releaseHeldForLogin();
        return false;
    }
    // What waits for the dialog stays held while the dialog is up, whatever the hold's limit: the
    // lobby's pages would start the web engine behind it, where the player types and sees no page.
    // They come once it closed, the lobby in front again.
    bool shown = false;
    {
        // A request made while the dialog is up (the lobby's login button behind it) opens none
        // and lets nothing go: the dialog's own close does.
        struct CRunning
        {
            int& running;
            explicit CRunning(int& count) : running(count) { ++running; }
            ~CRunning() { --running; }
        } running(m_loginDialogsRunning);
        shown = m_appHelper->showLoginDialog(dataModel(), notificationPump(), parent);
    }
    releaseHeldForLogin();
    return shown;
}

void CCoreAppManager::holdUntilLoginShown(int limitMs)
{
    if (m_holdingForLogin)
        return;
    m_holdingForLogin = true;
    if (!m_reactionContext)
        m_reactionContext = std::make_unique<QObject>();
    // A dialog that never comes (no login button, a window closed first) holds nothing for long;
    // one that is up lets the work go when it closes.
    QTimer::singleShot(limitMs, m_reactionContext.get(), [this] {
        zad::base::callGuarded("CCoreAppManager::releaseHeldForLogin", [this] { releaseHeldForLogin(); });
    });
}

bool CCoreAppManager::deferUntilLoginShown(std::function<void()> call)
{
    if (!m_holdingForLogin || !call)
        return false;
    m_heldForLogin.push_back(std::move(call));
    return true;
}

void CCoreAppManager::releaseHeldForLogin()
{
    if (!m_holdingForLogin || m_loginDialogsRunning > 0)
        return;
    m_holdingForLogin = false;
    // A call may hold again or defer more: it works on a list of its own.
    std::vector<std::function<void()>> calls;
    calls.swap(m_heldForLogin);
    for (std::function<void()>& call : calls)
        zad::base::callGuarded("CCoreAppManager::releaseHeldForLogin", call);
}

bool CCoreAppManager::logout(Poker::gui::IPokerDialog* dialog, bool askFirst)
{
    Poker::cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !model->loginState().isLoggedIn() || model->isRequestPending(kLogout, 1))
        return false;
    if (dialog == nullptr)
        dialog = mainDialog();
    if (askFirst && isPlayingAtAnyTable() && !confirmLogout(dialog))
        return false;
    closeAllTableWindows(kCloseForLogout);
    forgetTableLayout();
    if (Poker::common::CPokerConfiguration::instance()->useResponsibleGaming())
        stopSessionTiming();
    model->logout(dialog != nullptr ? static_cast<void*>(dialog) : static_cast<IQueuedNotificationSink*>(this));
    return true;
}

bool CCoreAppManager::confirmLogout(Poker::gui::IPokerDialog*)
{
    // The core has no window to ask on: the program's manager asks modally.
    return true;
}

}  // namespace Poker::cc
