/*
 * Pairs a subscription at the pump with a target object and turns each notification taken from the
 * pump into calls on that target or on the sink itself. A queued call enters
 * handleCdmNotification, which passes the notification to dispatch; busy notifications end there,
 * others go through runChain and then to handleNotification. Handlers may destroy the target or
 * the sink, so the code rechecks a shared registry of live objects and a QPointer to itself
 * between calls. Failure texts are kept in the sink and shown later from the event loop. setSink
 * must come before any notification can be dispatched.
 */
#include "services/notification_sink_base.h"

#include <unordered_set>

#include <QTimer>

#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/v_holder.h"
#include "services/notification_sink_host.h"

namespace Poker::cc
{

using Poker::cdm::CNotification;
using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

// A function-local static is built on first use, so a caller running during static initialisation
// still gets a constructed logger.
logging::CLogger& sinkLogger()
{
    static logging::CLogger logger("CC.NotificationSinkBase");
    return logger;
}

// Made before main, like every log category, so that the logging configuration binds it.
[[maybe_unused]] const logging::CLogger& g_sinkLogger = sinkLogger();

// Every sink from construction to destruction and every target from attach to detach. The GUI
// thread alone uses it, so it has no lock.
std::unordered_set<const IQueuedNotificationSink*>& liveSinks()
{
    // One set holds sinks and targets alike, by interface address. Lookups compare the pointer
    // without dereferencing it, so asking about a destroyed object is allowed.
    static std::unordered_set<const IQueuedNotificationSink*> registry;
    return registry;
}

const char* const kServerCaptionKey = "common-string.server";
const char* const kRequestTimeoutKey = "error-message.request-timeout-expired";
const char* const kLobbyTag = "lobby";

// Finds a field's holder by name, or null when the descriptor lacks the field or the message
// carries fewer holders than the descriptor lists. With the field at index 4 and 4 holders, the
// index test fails and the result is null.
const Poker::CHolder* findHolder(const Poker::CMessage& message, const char* name)
{
    const Poker::CMessageDescriptor& descriptor = message.descriptor();
    if (!descriptor.hasField(name))
        return nullptr;
    const std::size_t index = descriptor.fieldIndex(name);
    return index < message.holderCount() ? &message.holder(index) : nullptr;
}

// A number field of a server's message, whichever integer holder it has; false when absent.
bool readNumber(const Poker::CMessage& message, const char* name, std::int32_t& out)
{
    const Poker::CHolder* holder = findHolder(message, name);
    // An absent field gives a null holder, which fails both casts, so out is left as the caller
    // set it.
    if (const auto* asInt = dynamic_cast<const Poker::CVHolder<int>*>(holder))
    {
        out = asInt->value();
        return true;
    }
    if (const auto* asUInt = dynamic_cast<const Poker::CVHolder<unsigned int>*>(holder))
    {
        out = static_cast<std::int32_t>(asUInt->value());
        return true;
    }
    return false;
}

// Null unless the notification carries a message of the Result type, so callers need a single null
// test for both cases. The pointer belongs to the notification.
const Poker::CMessage* resultOf(const CNotification& notification)
{
    const Poker::CMessage* message = notification.message();
    return message != nullptr && message->type() == CNotificationSinkBase::kResultType ? message : nullptr;
}

// The Result's "text"; empty when the reply has none.
CStringUtf8 resultText(const CNotification& notification)
{
    const Poker::CMessage* result = resultOf(notification);
    if (result == nullptr)
        return CStringUtf8();
    // A "text" field of another holder type counts as absent and gives the empty text.
    if (const auto* text = dynamic_cast<const Poker::CVHolder<CStringUtf8>*>(findHolder(*result, "text")))
        return text->value();
    return CStringUtf8();
}

// Decides by the type of the request, not of the reply. True suppresses only the box;
// showServerError has logged and reported the failure by then.
bool isFailureShownElsewhere(const CNotification& notification)
{
    // A failure without the request it answers is shown.
    const Poker::CMessage* request = notification.request();
    if (request == nullptr)
        return false;
    switch (request->type())
    {
        case CNotificationSinkBase::kSitDownType:
        case CNotificationSinkBase::kGetTableStateType:
        case CNotificationSinkBase::kPlayerCommandType:
        case CNotificationSinkBase::kGetClubTablesListType:
        case CNotificationSinkBase::kGetClubTournamentsListType:
            return true;
        default:
            return false;
    }
}

bool phoneLogonPrefixEmpty()
{
    return Poker::common::CPokerConfiguration::instance()->phoneNumberLogonPrefix().isEmpty();
}

}  // namespace

CNotificationSinkBase::CNotificationSinkBase(Poker::cdm::CClientDataModel* model, INotificationFeed* pump, bool trackBusy)
    : m_model(model), m_pump(pump), m_trackBusy(trackBusy)
{
    // A sink is registered for its whole life, attached or not, because isOwnRequest,
    // handleCdmNotification and dispatch all test it.
    liveSinks().insert(this);
}

CNotificationSinkBase::~CNotificationSinkBase()
{
    // Detaching comes first: it unsubscribes from the pump and takes the target out of the
    // registry, so neither outlasts this sink. It does nothing when already detached.
    detachSink();
    liveSinks().erase(this);
}

// Tells whether the pointer is still usable, without touching the object behind it. Null is never
// registered.
bool CNotificationSinkBase::isRegistered(const IQueuedNotificationSink* sink)
{
    return sink != nullptr && liveSinks().count(sink) != 0;
}

void CNotificationSinkBase::setSink(IQueuedNotificationSink* target)
{
    // Tested before the detach, so a null call leaves an existing attachment as it is.
    if (target == nullptr)
        return;
    // The old target has to leave the registry while m_target still names it; after the assignment
    // below it could no longer be found.
    detachSink();
    m_target = target;
    m_attached = true;
    liveSinks().insert(target);
    if (m_pump != nullptr)
        m_pump->subscribe(this);
}

void CNotificationSinkBase::detachSink()
{
    if (!m_attached)
        return;
    // Cleared before the other steps, so a nested call to detachSink returns at once and a queued
    // call that still arrives is ignored by handleCdmNotification.
    m_attached = false;
    // A sink may be its own target. Its entry belongs to the constructor and destructor, and
    // erasing it here would make a living sink look destroyed.
    if (m_target != this)
        liveSinks().erase(m_target);
    if (m_pump != nullptr)
        m_pump->unsubscribe(this);
    m_target = nullptr;
}

// Must be asked again after each call that can run foreign code, since a handler may detach or
// replace the target.
bool CNotificationSinkBase::targetAlive() const
{
    return m_target != nullptr && isRegistered(m_target);
}

// Recognises replies to requests made by this sink or its live target. A notification without a
// requester belongs to nobody here, so the reply predicates answer false for it.
bool CNotificationSinkBase::isOwnRequest(const CNotification& notification) const
{
    // The requester is an untyped address. The two bases of this class lie at different addresses
    // in the object, which is why both are compared; the target is known by its sink interface
    // address alone.
    const void* requester = notification.requester();
    if (requester == nullptr)
        return false;
    // Requesters name themselves as the sink object or as their sink interface.
    if (requester == static_cast<const QObject*>(this) || requester == static_cast<const IQueuedNotificationSink*>(this))
        return isRegistered(this);
    return requester == m_target && targetAlive();
}

// The common gate of all reply predicates: the notification must be a request reply, answer an own
// request, carry a Result and have a readable resultCode. If one of these fails it returns false
// and code must not be used.
bool CNotificationSinkBase::replyResultCode(const CNotification& notification, std::int32_t& code) const
{
    if (notification.type() != Poker::cdm::NTRequestReply || !isOwnRequest(notification))
        return false;
    const Poker::CMessage* result = resultOf(notification);
    return result != nullptr && readNumber(*result, "resultCode", code);
}

// For codes with a meaning of their own at the lobby. With wanted 10, a reply with code 10 tagged
// "lobby" matches, while the same code under another tag does not.
bool CNotificationSinkBase::lobbyReplyWithCode(const CNotification& notification, std::int32_t wanted) const
{
    std::int32_t code = 0;
    return replyResultCode(notification, code) && code == wanted && notification.tag() == kLobbyTag;
}

bool CNotificationSinkBase::isRequestFailed(const CNotification& notification)
{
    std::int32_t code = 0;
    // Code 1 counts under any tag, unlike the login codes, which need the lobby tag.
    if (!replyResultCode(notification, code) || code != 1)
        return false;
    // Giving back a seat, or asking a buy-in range, may be refused without anything failing.
    const Poker::CMessage* request = notification.request();
    // A reply without its request still counts as a failure. Code 1 answering request type 163
    // gives false; the chain then goes on and the notification still reaches the general handler.
    return request == nullptr ||
           (request->type() != kUnreserveSeatType && request->type() != kTableSitDownBuyInRangeRequestType);
}

// Covers the lobby codes 3 and 11. The codes with a predicate of their own (7, 10, 14, 15, 16) are
// not matched here.
bool CNotificationSinkBase::isLoginFailed(const CNotification& notification)
{
    std::int32_t code = 0;
    if (!replyResultCode(notification, code) || (code != 3 && code != 11) || notification.tag() != kLobbyTag)
        return false;
    // With phone-number logons the application manager reports these itself.
    return phoneLogonPrefixEmpty();
}

bool CNotificationSinkBase::isLoginFailedActivationRequired(const CNotification& notification)
{
    return lobbyReplyWithCode(notification, 7);
}

bool CNotificationSinkBase::isLoginFailedTfaRequired(const CNotification& notification)
{
    return lobbyReplyWithCode(notification, 10);
}

bool CNotificationSinkBase::isLoginFailedPasswordResetRequired(const CNotification& notification)
{
    return lobbyReplyWithCode(notification, 14);
}

bool CNotificationSinkBase::isLoginFailedPasswordValidityExpired(const CNotification& notification)
{
    return lobbyReplyWithCode(notification, 15);
}

bool CNotificationSinkBase::isLoginFailedRegistrationRequired(const CNotification& notification)
{
    return lobbyReplyWithCode(notification, 16);
}

bool CNotificationSinkBase::isAuthorizationRequired(const CNotification& notification)
{
    // Code 4 is the lobby's demand to log in, except when it answers a Logout, as below.
    if (!lobbyReplyWithCode(notification, 4))
        return false;
    // The lobby answers the player's own Logout as logged out: that is the logout done, no demand
    // to log in again.
    const Poker::CMessage* request = notification.request();
    return request == nullptr || request->type() != kLogoutType;
}

// Code 8 means the request is accepted but not finished; it counts under any tag.
bool CNotificationSinkBase::isRequestPending(const CNotification& notification)
{
    std::int32_t code = 0;
    return replyResultCode(notification, code) && code == 8;
}

// Picks the target when it is alive and its mask claims the operation, otherwise this sink's
// default. The choice is made anew for each call, so a target that claims only a predicate still
// gets the default handler, and one detached in between is not called.
IQueuedNotificationSink* CNotificationSinkBase::handlerFor(std::uint32_t bit)
{
    if (targetAlive() && (m_target->getHandledMask() & bit) != 0)
        return m_target;
    return this;
}

void CNotificationSinkBase::showServerErrorOnTargetOrSelf(const CNotification& notification)
{
    handlerFor(kShowServerError)->showServerError(notification);
}

void CNotificationSinkBase::reportToAnalytics(const CNotification& notification)
{
    if (!Poker::common::CPokerConfiguration::instance()->useGoogleAnalytics())
        return;
    // Without an installed host the report is dropped.
    if (INotificationSinkHost* host = INotificationSinkHost::installed())
        host->reportAnalyticsException(resultText(notification), false);
}

void CNotificationSinkBase::onRequestFailed(const CNotification& notification)
{
    // Showing the error can run the target's own showServerError, which may destroy this sink. The
    // QPointer turns null then, and reportToAnalytics, a member call, has to be skipped.
    QPointer<QObject> self(this);
    showServerErrorOnTargetOrSelf(notification);
    if (self)
        reportToAnalytics(notification);
}

void CNotificationSinkBase::onLoginFailed(const CNotification& notification)
{
    showServerErrorOnTargetOrSelf(notification);
}

void CNotificationSinkBase::onAuthorizationRequired(const CNotification& notification)
{
    showServerErrorOnTargetOrSelf(notification);
}

void CNotificationSinkBase::onRequestPending(const CNotification& notification)
{
    QPointer<QObject> self(this);
    // handlerFor is not used here because the fallback differs: a pending request is information,
    // so without a claiming target the host's information box is shown instead of this sink's
    // error display.
    if (targetAlive() && (m_target->getHandledMask() & kShowServerError) != 0)
        m_target->showServerError(notification);
    else if (INotificationSinkHost* host = INotificationSinkHost::installed())
        host->showInformationBox(resultText(notification), CStringBundle::getGlobalText(kServerCaptionKey), true);
    if (self)
        reportToAnalytics(notification);
}

// Default display of a failure, in two stages: log and report now, box later. Two failures in one
// pass, A then B, are both logged and reported, but only one box opens, with B's text.
void CNotificationSinkBase::showServerError(const CNotification& notification)
{
    const CStringUtf8 text = resultText(notification);
    m_lastErrorText = text;
    if (sinkLogger().level() <= logging::kLevelError)
    {
        CStringUtf8 line = CStringBundle::getGlobalText(kServerCaptionKey);
        line.append(": ").append(text.c_str());
        sinkLogger().log(logging::kLevelError, line.c_str());
    }
    {
        // The inner block ends the report's lifetime before the decision about the box.
        logging::CEventReport report(logging::reporter::kLevelError);
        report.message() += "Server error";
        logging::addCrashReportField(report, "Error message", text);
    }
    if (isFailureShownElsewhere(notification))
        return;
    // Shown after the dispatch; a newer failure before then replaces the text of the one box.
    if (!m_errorBoxScheduled)
    {
        m_errorBoxScheduled = true;
        // The zero timer fires from the event loop, outside the current call stack. With this sink
        // as context object, Qt drops the call if the sink is destroyed first.
        QTimer::singleShot(0, this, &CNotificationSinkBase::showErrorMessage);
    }
}

void CNotificationSinkBase::showErrorMessage()
{
    zad::base::callGuarded(sinkLogger(), "CNotificationSinkBase::showErrorMessage", [this] {
        // Cleared before the early returns and before a box opens; otherwise a later failure would
        // find the flag set and never schedule its own box.
        m_errorBoxScheduled = false;
        if (m_lastErrorText.empty())
            return;
        // A time-out is shown by the connection state; its text in a box only alarms.
        if (m_lastErrorText == CStringBundle::getGlobalText(kRequestTimeoutKey))
            return;
        // The target's own box goes first and the host's is the fallback. After a detach the
        // target is null, so a subclass that looks for a form there answers false and the host
        // shows the text.
        if (showErrorBox())
            return;
        if (INotificationSinkHost* host = INotificationSinkHost::installed())
            host->showErrorMessageBox(m_lastErrorText, CStringBundle::getGlobalText(kServerCaptionKey), true);
    });
}

bool CNotificationSinkBase::getTargetWindow(QPointer<QObject>&)
{
    return false;
}

bool CNotificationSinkBase::showErrorBox()
{
    return false;
}

void CNotificationSinkBase::handleNotification(const CNotification& notification)
{
    // When the sink is its own target, forwarding would call this same method without end.
    if (m_target != this && targetAlive())
        m_target->handleNotification(notification);
}

// The pointer overloads exist for calls by name. Dereferencing selects the virtual reference
// overload, so a subclass override runs. They act on this object directly and do not consult the
// target's mask.
void CNotificationSinkBase::onRequestFailed(const CNotification* ntf)
{
    if (ntf != nullptr)
        onRequestFailed(*ntf);
}

void CNotificationSinkBase::onLoginFailed(const CNotification* ntf)
{
    if (ntf != nullptr)
        onLoginFailed(*ntf);
}

// This class does not override the five specific login handlers; the call reaches the interface's
// version, which the using-declarations in the class keep visible beside these slots.
void CNotificationSinkBase::onLoginFailedActivationRequired(const CNotification* ntf)
{
    if (ntf != nullptr)
        onLoginFailedActivationRequired(*ntf);
}

void CNotificationSinkBase::onLoginFailedTfaRequired(const CNotification* ntf)
{
    if (ntf != nullptr)
        onLoginFailedTfaRequired(*ntf);
}

void CNotificationSinkBase::onLoginFailedPasswordResetRequired(const CNotification* ntf)
{
    if (ntf != nullptr)
        onLoginFailedPasswordResetRequired(*ntf);
}

void CNotificationSinkBase::onLoginFailedPasswordValidityExpired(const CNotification* ntf)
{
    if (ntf != nullptr)
        onLoginFailedPasswordValidityExpired(*ntf);
}

void CNotificationSinkBase::onLoginFailedRegistrationRequired(const CNotification* ntf)
{
    if (ntf != nullptr)
        onLoginFailedRegistrationRequired(*ntf);
}

void CNotificationSinkBase::onAuthorizationRequired(const CNotification* ntf)
{
    if (ntf != nullptr)
        onAuthorizationRequired(*ntf);
}

void CNotificationSinkBase::onRequestPending(const CNotification* ntf)
{
    if (ntf != nullptr)
        onRequestPending(*ntf);
}

// The null test short-circuits, so null answers false without reaching the reference overload.
bool CNotificationSinkBase::isRequestFailed(const CNotification* ntf)
{
    return ntf != nullptr && isRequestFailed(*ntf);
}

bool CNotificationSinkBase::isLoginFailed(const CNotification* ntf)
{
    return ntf != nullptr && isLoginFailed(*ntf);
}

bool CNotificationSinkBase::isLoginFailedActivationRequired(const CNotification* ntf)
{
    return ntf != nullptr && isLoginFailedActivationRequired(*ntf);
}

bool CNotificationSinkBase::isLoginFailedPasswordResetRequired(const CNotification* ntf)
{
    return ntf != nullptr && isLoginFailedPasswordResetRequired(*ntf);
}

bool CNotificationSinkBase::isLoginFailedPasswordValidityExpired(const CNotification* ntf)
{
    return ntf != nullptr && isLoginFailedPasswordValidityExpired(*ntf);
}

bool CNotificationSinkBase::isLoginFailedTfaRequired(const CNotification* ntf)
{
    return ntf != nullptr && isLoginFailedTfaRequired(*ntf);
}

bool CNotificationSinkBase::isLoginFailedRegistrationRequired(const CNotification* ntf)
{
    return ntf != nullptr && isLoginFailedRegistrationRequired(*ntf);
}

bool CNotificationSinkBase::isAuthorizationRequired(const CNotification* ntf)
{
    return ntf != nullptr && isAuthorizationRequired(*ntf);
}

bool CNotificationSinkBase::isRequestPending(const CNotification* ntf)
{
    return ntf != nullptr && isRequestPending(*ntf);
}

void CNotificationSinkBase::handleCdmNotification()
{
    zad::base::callGuarded(sinkLogger(), "CNotificationSinkBase::handleCdmNotification", [this] {
        // Tested before any member is read. The returns in this lambda leave only the lambda, not
        // the guarded call around it.
        if (!isRegistered(this))
            return;
        // A call queued before detachSink can still be delivered after it; there is no target then
        // and nothing is taken from the pump.
        if (!m_attached)
        {
            if (sinkLogger().level() <= logging::kLevelWarn)
                sinkLogger().log(logging::kLevelWarn,
                                 "CNotificationSinkBase::handleCdmNotification() called with detached sink, ignored.");
            return;
        }
        if (m_pump == nullptr)
            return;
        // Holds the notification until the dispatch is over, whatever the handlers destroy.
        const INotificationFeed::NotificationRef notification = m_pump->takeNotification(this);
        // The pump may have nothing for this sink, in which case the call ends here.
        if (notification)
            dispatch(*notification);
    });
}

// Counts overlapping own requests so that the cursor changes only at the edges: begin, begin, end,
// end gives 1, 2, 1, 0, switching on at the first and off at the last. The count is kept even when
// no host is installed.
void CNotificationSinkBase::trackBusy(const CNotification& notification, bool begins)
{
    if (!m_trackBusy || !isOwnRequest(notification))
        return;
    INotificationSinkHost* host = INotificationSinkHost::installed();
    if (begins)
    {
        if (++m_busyCount == 1 && host != nullptr)
            host->setBusyCursor(m_target, true);
        return;
    }
    // An end without a matching begin would give -1; it is set back to 0 so that the next begin
    // reaches 1 and switches the cursor on.
    if (--m_busyCount <= 0)
    {
        m_busyCount = 0;
        if (host != nullptr)
            host->setBusyCursor(m_target, false);
    }
}

// The action is asked for on each fitting player notification, so hasPendingAction decides whether
// there is something left to run.
void CNotificationSinkBase::runPendingActionOfTarget()
{
    if (targetAlive() && m_target->hasPendingAction())
        m_target->runPendingAction();
}

// Offers the notification to the reply predicates in order and runs the handler of the first
// match; without a match it acts on player and lobby changes. False means that this sink was
// destroyed and the caller must touch no member. A match does not consume the notification:
// dispatch still passes it on.
bool CNotificationSinkBase::runChain(const CNotification& notification, const QPointer<QObject>& self)
{
    using Predicate = bool (IQueuedNotificationSink::*)(const CNotification&);
    using Handler = void (IQueuedNotificationSink::*)(const CNotification&);
    // One step of the chain. Question and handler have separate mask bits, so they may be answered
    // by different objects. The member pointers go through virtual dispatch and reach the override
    // of whichever object was picked.
    struct Link
    {
        std::uint32_t askBit;
        Predicate ask;
        bool dropsPendingAction;
        std::uint32_t handleBit;
        Handler handle;
    };
    // First match wins; the login failures before the plain login failure.
    static const Link kChain[] = {
        {kIsRequestFailed, &IQueuedNotificationSink::isRequestFailed, false, kOnRequestFailed,
         &IQueuedNotificationSink::onRequestFailed},
        {kIsLoginFailedActivationRequired, &IQueuedNotificationSink::isLoginFailedActivationRequired, true,
         kOnLoginFailedActivationRequired, &IQueuedNotificationSink::onLoginFailedActivationRequired},
        {kIsLoginFailedTfaRequired, &IQueuedNotificationSink::isLoginFailedTfaRequired, true, kOnLoginFailedTfaRequired,
         &IQueuedNotificationSink::onLoginFailedTfaRequired},
        {kIsLoginFailedPasswordResetRequired, &IQueuedNotificationSink::isLoginFailedPasswordResetRequired, true,
         kOnLoginFailedPasswordResetRequired, &IQueuedNotificationSink::onLoginFailedPasswordResetRequired},
        {kIsLoginFailedPasswordValidityExpired, &IQueuedNotificationSink::isLoginFailedPasswordValidityExpired, true,
         kOnLoginFailedPasswordValidityExpired, &IQueuedNotificationSink::onLoginFailedPasswordValidityExpired},
        {kIsLoginFailedRegistrationRequired, &IQueuedNotificationSink::isLoginFailedRegistrationRequired, true,
         kOnLoginFailedRegistrationRequired, &IQueuedNotificationSink::onLoginFailedRegistrationRequired},
        {kIsLoginFailed, &IQueuedNotificationSink::isLoginFailed, true, kOnLoginFailed,
         &IQueuedNotificationSink::onLoginFailed},
    };
    for (const Link& link : kChain)
    {
        // Predicates are virtual and may belong to the target, so even a question can destroy this
        // sink. With the defaults, a lobby reply with code 14 fails the first three links, matches
        // the password-reset link, and the later links are not asked.
        const bool matched = (handlerFor(link.askBit)->*link.ask)(notification);
        if (!self)
            return false;
        if (!matched)
            continue;
        // A failed login makes the action waiting for it pointless, so it is dropped before the
        // handler runs. Dropping calls into the target, hence the new check of self and the fresh
        // handlerFor after it.
        if (link.dropsPendingAction && targetAlive() && m_target->hasPendingAction())
        {
            m_target->dropPendingAction();
            if (!self)
                return false;
        }
        (handlerFor(link.handleBit)->*link.handle)(notification);
        return !self.isNull();
    }

    // Kept out of the table because a match here must also claim the session flag before its
    // handler runs.
    const bool authorization = handlerFor(kIsAuthorizationRequired)->isAuthorizationRequired(notification);
    if (!self)
        return false;
    // The flag is claimed only after a match, since claiming uses it up. If it is already taken,
    // or there is no model, the handler is skipped, yet the chain still ends here.
    if (authorization)
    {
        // Asked once per login: the data model clears the flag when the player logs in.
        if (m_model != nullptr && m_model->sessionFlags().claimAuthorizationHandling())
            handlerFor(kOnAuthorizationRequired)->onAuthorizationRequired(notification);
        return !self.isNull();
    }
    const bool pending = handlerFor(kIsRequestPending)->isRequestPending(notification);
    if (!self)
        return false;
    if (pending)
    {
        handlerFor(kOnRequestPending)->onRequestPending(notification);
        return !self.isNull();
    }

    switch (notification.type())
    {
        case Poker::cdm::NTPlayerChanged:
            if (m_model == nullptr)
                break;
            // The same notification type reports login and logout, and the model's current state
            // tells which. Logged in with an empty nickName does nothing yet; the pending action
            // waits for a later notification.
            if (m_model->loginState().isLoggedIn())
            {
                // The account record's first text tells whether the account has arrived.
                if (!m_model->playerState().getAccountInfo().nickName.empty())
                    runPendingActionOfTarget();
            }
            else if (notifyOnLogout && targetAlive())
            {
                m_target->onSessionLost();
            }
            break;
        case Poker::cdm::NTPlayerDetails:
            // The second chance for a pending action: player details with a non-zero parameter
            // while logged in.
            if (m_model != nullptr && m_model->loginState().isLoggedIn() && notification.intParam() != 0)
                runPendingActionOfTarget();
            break;
        case Poker::cdm::NTDisconnected:
            // Losing another connection than the lobby's does not end the session for the target.
            if (notification.tag() == kLobbyTag && notifyOnLobbyDisconnect && targetAlive())
                m_target->onSessionLost();
            break;
        default:
            break;
    }
    return !self.isNull();
}

// The order matters: window guard, pending state, reply chain, general handler. The caller holds
// the notification throughout, so the reference stays valid whatever the handlers destroy.
void CNotificationSinkBase::dispatch(const CNotification& notification)
{
    const QPointer<QObject> self(this);
    const std::int32_t type = notification.type();
    if (type == Poker::cdm::NTBusyBegin || type == Poker::cdm::NTBusyEnd)
    {
        // Busy notifications touch only the counter and cursor; neither the chain nor the target's
        // general handler sees them.
        trackBusy(notification, type == Poker::cdm::NTBusyBegin);
        return;
    }

    // Separates a target that has no window, which needs no guard, from one whose window was
    // destroyed. Without the flag, both would look like a null pointer at the end.
    bool windowGuarded = false;
    QPointer<QObject> window;
    // The window has to be captured before the handlers run, so that the QPointer can turn null if
    // one of them destroys it.
    if (targetAlive())
        windowGuarded = getTargetWindow(window);

    // One outstanding request at either the lobby or the game dispatcher is enough. The state is
    // passed on with each non-busy notification, not just when it changes.
    const bool requestsPending = m_model != nullptr && (m_model->lobbyDispatcher().hasPendingRequests() ||
                                                        m_model->gameDispatcher().hasPendingRequests());
    handlerFor(kSetRequestsPending)->setRequestsPending(requestsPending);
    if (!self)
        return;

    if (!runChain(notification, self))
        return;

    // The sink survived the chain, but a handler may have detached the target, leaving m_target
    // null, or the target may have left the registry.
    if (m_target == nullptr || !isRegistered(m_target) || !isRegistered(this))
        return;
    // A window destroyed by a handler gets nothing more.
    if (windowGuarded && window.isNull())
        return;
    handleNotification(notification);
}

}  // namespace Poker::cc
