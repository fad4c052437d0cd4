#pragma once

#include <cstdint>

namespace Poker::cdm
{
class CNotification;
}

namespace Poker::cc
{

// Every object that reacts to the data model on the GUI thread (dialogs and panels, the
// application manager, the web API requestor, the avatar downloader) implements this interface
// and receives the notifications through the CNotificationSinkBase it owns. The sink classifies
// replies to requests with the predicates below, first match wins, and calls the paired handler
// on the object when the object announces it in getHandledMask, else its own default.
// Everything not absorbed (busy notifications are) ends in handleNotification.
class IQueuedNotificationSink
{
public:
    // Bits of getHandledMask: which operations the object implements itself.
    enum HandledBit : std::uint32_t
    {
        kIsRequestFailed = 0x1,
        kIsLoginFailed = 0x2,
        kIsLoginFailedActivationRequired = 0x4,
        kIsAuthorizationRequired = 0x8,
        kIsRequestPending = 0x10,
        kOnRequestFailed = 0x20,
        kOnLoginFailed = 0x40,
        kOnLoginFailedActivationRequired = 0x80,
        kOnAuthorizationRequired = 0x100,
        kOnRequestPending = 0x200,
        kSetRequestsPending = 0x400,
        kShowServerError = 0x800,
        kIsLoginFailedTfaRequired = 0x2000,
        kOnLoginFailedTfaRequired = 0x4000,
        kIsLoginFailedPasswordResetRequired = 0x8000,
        kOnLoginFailedPasswordResetRequired = 0x10000,
        kIsLoginFailedPasswordValidityExpired = 0x20000,
        kOnLoginFailedPasswordValidityExpired = 0x40000,
        kIsLoginFailedRegistrationRequired = 0x80000,
        kOnLoginFailedRegistrationRequired = 0x100000,
    };
    // The mask of an object that implements everything (the sink base itself).
    static constexpr std::uint32_t kHandlesAll = 0xFFFFFFFFu;

    virtual ~IQueuedNotificationSink() = default;

    // Every notification the sink dispatches.
    virtual void handleNotification(const Poker::cdm::CNotification& notification) = 0;
    virtual std::uint32_t getHandledMask() const = 0;

    virtual bool isRequestFailed(const Poker::cdm::CNotification&) { return false; }
    virtual bool isLoginFailed(const Poker::cdm::CNotification&) { return false; }
    virtual bool isLoginFailedActivationRequired(const Poker::cdm::CNotification&) { return false; }
    virtual bool isLoginFailedTfaRequired(const Poker::cdm::CNotification&) { return false; }
    virtual bool isLoginFailedPasswordResetRequired(const Poker::cdm::CNotification&) { return false; }
    // False like its siblings: an object that announces the bit without answering must not take
    // every reply for an expired password.
    virtual bool isLoginFailedPasswordValidityExpired(const Poker::cdm::CNotification&) { return false; }
    virtual bool isLoginFailedRegistrationRequired(const Poker::cdm::CNotification&) { return false; }
    virtual bool isAuthorizationRequired(const Poker::cdm::CNotification&) { return false; }
    virtual bool isRequestPending(const Poker::cdm::CNotification&) { return false; }

    virtual void onRequestFailed(const Poker::cdm::CNotification&) {}
    virtual void onLoginFailed(const Poker::cdm::CNotification&) {}
    virtual void onLoginFailedActivationRequired(const Poker::cdm::CNotification&) {}
    virtual void onLoginFailedTfaRequired(const Poker::cdm::CNotification&) {}
    virtual void onLoginFailedPasswordResetRequired(const Poker::cdm::CNotification&) {}
    virtual void onLoginFailedPasswordValidityExpired(const Poker::cdm::CNotification&) {}
    virtual void onLoginFailedRegistrationRequired(const Poker::cdm::CNotification&) {}
    virtual void onAuthorizationRequired(const Poker::cdm::CNotification&) {}
    virtual void onRequestPending(const Poker::cdm::CNotification&) {}

    // Told before every dispatch whether any request is pending at the data model.
    virtual void setRequestsPending(bool) {}
    // Shows the text of a failure reply.
    virtual void showServerError(const Poker::cdm::CNotification&) {}
    // The player was logged out, or the lobby connection was lost.
    virtual void onSessionLost() {}

    // An action kept to run after the next player update.
    virtual bool hasPendingAction() { return false; }
    virtual void runPendingAction() {}
    virtual void dropPendingAction() {}
};

}  // namespace Poker::cc
