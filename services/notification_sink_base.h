#pragma once

#include <cstdint>

#include <QObject>
#include <QPointer>

#include "base/string_utf8.h"
#include "services/notification_feed.h"
#include "services/queued_notification_sink.h"

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}

namespace Poker::cc
{

// Connects one user-interface object (its target) to the data model: subscribed at the pump
// while attached, it fetches each notification queued for it and dispatches it on the GUI
// thread. Busy notifications of its own requests drive the busy cursor; replies run the
// predicate chain (failure, login failures, authorization, pending) into their handlers; player
// and lobby notifications run the target's pending action or tell it the session is lost; the
// rest reaches the target's handleNotification. The application manager, the web API
// requestor and the avatar downloader own one; dialogs own the CNotificationSink subclass.
//
// Calls on the target are made only while it is registered in the process-wide live-sink
// registry (from setSink to detachSink), so a dialog that closed is never called, and a
// dispatch stops as soon as a handler destroys the target or the sink itself. GUI thread only.
class CNotificationSinkBase : public QObject, public IQueuedNotificationSink
{
    Q_OBJECT
public:
    // Neither pointer is owned; both outlive the sink. The web API requestor and the avatar
    // downloader pass trackBusy false.
    CNotificationSinkBase(Poker::cdm::CClientDataModel* model, INotificationFeed* pump, bool trackBusy);
    ~CNotificationSinkBase() override;

    // Attaches the target (null is ignored; an attached sink detaches first) and subscribes.
    void setSink(IQueuedNotificationSink* target);
    // Unsubscribes (notifications still queued for this sink are dropped) and forgets the target.
    void detachSink();

    // The owner's link to the data model and the pump.
    Poker::cdm::CClientDataModel* dataModel() const noexcept { return m_model; }
    INotificationFeed* pump() const noexcept { return m_pump; }
    IQueuedNotificationSink* target() const noexcept { return m_target; }
    bool isAttached() const noexcept { return m_attached; }
    std::int32_t busyCount() const noexcept { return m_busyCount; }
    const zad::base::CStringUtf8& lastErrorText() const noexcept { return m_lastErrorText; }

    // Set by the player account panels and the tournament lobby: onSessionLost on logout, or
    // when the lobby connection is lost.
    bool notifyOnLogout = false;
    bool notifyOnLobbyDisconnect = false;

    // Whether the object is in the live-sink registry.
    static bool isRegistered(const IQueuedNotificationSink* sink);

    // The sink's own operations: predicates on Results answering this sink's or its target's
    // requests, the handlers' default display, and forwarding to the target.
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    std::uint32_t getHandledMask() const override { return kHandlesAll; }
    bool isRequestFailed(const Poker::cdm::CNotification& notification) override;
    bool isLoginFailed(const Poker::cdm::CNotification& notification) override;
    bool isLoginFailedActivationRequired(const Poker::cdm::CNotification& notification) override;
    bool isLoginFailedTfaRequired(const Poker::cdm::CNotification& notification) override;
    bool isLoginFailedPasswordResetRequired(const Poker::cdm::CNotification& notification) override;
    bool isLoginFailedPasswordValidityExpired(const Poker::cdm::CNotification& notification) override;
    bool isLoginFailedRegistrationRequired(const Poker::cdm::CNotification& notification) override;
    bool isAuthorizationRequired(const Poker::cdm::CNotification& notification) override;
    bool isRequestPending(const Poker::cdm::CNotification& notification) override;
    using IQueuedNotificationSink::onLoginFailedActivationRequired;
    using IQueuedNotificationSink::onLoginFailedTfaRequired;
    using IQueuedNotificationSink::onLoginFailedPasswordResetRequired;
    using IQueuedNotificationSink::onLoginFailedPasswordValidityExpired;
    using IQueuedNotificationSink::onLoginFailedRegistrationRequired;
    void onRequestFailed(const Poker::cdm::CNotification& notification) override;
    void onLoginFailed(const Poker::cdm::CNotification& notification) override;
    void onAuthorizationRequired(const Poker::cdm::CNotification& notification) override;
    void onRequestPending(const Poker::cdm::CNotification& notification) override;
    // Logs and reports the Result's text, then shows it after the current dispatch unless the
    // request was one whose failure the table or the club lists show themselves.
    void showServerError(const Poker::cdm::CNotification& notification) override;

    // Message types whose failures open no box.
    static constexpr std::uint32_t kSitDownType = 11;
    static constexpr std::uint32_t kGetTableStateType = 14;
    static constexpr std::uint32_t kPlayerCommandType = 161;
    static constexpr std::uint32_t kGetClubTablesListType = 508;
    static constexpr std::uint32_t kGetClubTournamentsListType = 560;
    // Requests whose resultCode 1 is no failure.
    static constexpr std::uint32_t kUnreserveSeatType = 163;
    static constexpr std::uint32_t kTableSitDownBuyInRangeRequestType = 191;
    static constexpr std::uint32_t kResultType = 1;
    // Whose code-4 answer is the logout done.
    static constexpr std::uint32_t kLogoutType = 5;

public slots:
    // One queued call per notification queued for this sink.
    void handleCdmNotification();
    // Shows the last failure text (scheduled by showServerError).
    void showErrorMessage();

    // The handlers and predicates by name (QMetaObject::invokeMethod), forwarded to the
    // operations of the same name; a null notification does nothing and answers false.
    void onRequestFailed(const Poker::cdm::CNotification* ntf);
    void onLoginFailed(const Poker::cdm::CNotification* ntf);
    void onLoginFailedActivationRequired(const Poker::cdm::CNotification* ntf);
    void onLoginFailedTfaRequired(const Poker::cdm::CNotification* ntf);
    void onLoginFailedPasswordResetRequired(const Poker::cdm::CNotification* ntf);
    void onLoginFailedPasswordValidityExpired(const Poker::cdm::CNotification* ntf);
    void onLoginFailedRegistrationRequired(const Poker::cdm::CNotification* ntf);
    void onAuthorizationRequired(const Poker::cdm::CNotification* ntf);
    void onRequestPending(const Poker::cdm::CNotification* ntf);
    bool isRequestFailed(const Poker::cdm::CNotification* ntf);
    bool isLoginFailed(const Poker::cdm::CNotification* ntf);
    bool isLoginFailedActivationRequired(const Poker::cdm::CNotification* ntf);
    bool isLoginFailedPasswordResetRequired(const Poker::cdm::CNotification* ntf);
    bool isLoginFailedPasswordValidityExpired(const Poker::cdm::CNotification* ntf);
    bool isLoginFailedTfaRequired(const Poker::cdm::CNotification* ntf);
    bool isLoginFailedRegistrationRequired(const Poker::cdm::CNotification* ntf);
    bool isAuthorizationRequired(const Poker::cdm::CNotification* ntf);
    bool isRequestPending(const Poker::cdm::CNotification* ntf);

protected:
    // The Qt object of the target's window, when the target is a window (guarded, so that the
    // general handler is skipped once the window is destroyed). The base has none.
    virtual bool getTargetWindow(QPointer<QObject>& window);
    // Shows lastErrorText in a box of the target's own; false leaves it to the application
    // manager. The base has none.
    virtual bool showErrorBox();

private:
    bool targetAlive() const;
    bool isOwnRequest(const Poker::cdm::CNotification& notification) const;
    // The Result's "resultCode" of a reply to this sink's or its target's request.
    bool replyResultCode(const Poker::cdm::CNotification& notification, std::int32_t& code) const;
    bool lobbyReplyWithCode(const Poker::cdm::CNotification& notification, std::int32_t wanted) const;
    // The object a predicate or handler with that mask bit is asked on.
    IQueuedNotificationSink* handlerFor(std::uint32_t bit);
    void showServerErrorOnTargetOrSelf(const Poker::cdm::CNotification& notification);
    void reportToAnalytics(const Poker::cdm::CNotification& notification);
    void dispatch(const Poker::cdm::CNotification& notification);
    void trackBusy(const Poker::cdm::CNotification& notification, bool begins);
    // Runs the reply chain; false when the sink or target went away inside a handler.
    bool runChain(const Poker::cdm::CNotification& notification, const QPointer<QObject>& self);
    void runPendingActionOfTarget();

    Poker::cdm::CClientDataModel* m_model;
    INotificationFeed* m_pump;
    IQueuedNotificationSink* m_target = nullptr;
    bool m_attached = false;
    bool m_trackBusy;
    std::int32_t m_busyCount = 0;
    zad::base::CStringUtf8 m_lastErrorText;
    bool m_errorBoxScheduled = false;
};

}  // namespace Poker::cc
