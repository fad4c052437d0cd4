#pragma once

#include <cstdint>
#include <functional>

#include "base/string_utf8.h"
#include "gui/skin_ls.h"
#include "services/queued_notification_sink.h"

namespace Poker::scl
{
class IWindow;
}

namespace Poker::gui
{

class CPokerDialogsHolder;
class CResLoader;

// The common base of every dialog and panel of the client: the live-dialog set that late
// callbacks and holders test pointers against, the holder the dialog registers with, the refresh
// clock, the pending action, the client skin's texts and loader, and the framework's own
// notifications. It is mixed into a form of the control library; the window and form are
// reached through run-time casts of the dialog. GUI thread only.
class IPokerDialog : public Poker::cc::IQueuedNotificationSink, public CSkinLS
{
public:
    // Notification types the framework handles itself.
    enum FrameworkNotification : std::int32_t
    {
        kConnectionRestored = 2,
        kConnectionLost = 3,
        kSkinChanged = 4,
        kScreenChanged = 5,
        kDialogWillShow = 69,
        kDialogWillHide = 70,
        kDeviceOrientationChanged = 71,
    };
    // One day: what an expired refresh clock reads at least.
    static constexpr std::int64_t kRefreshExpiryMs = 86400000;

    explicit IPokerDialog(CPokerDialogsHolder* holder);
    ~IPokerDialog() override;
    IPokerDialog(const IPokerDialog&) = delete;
    IPokerDialog& operator=(const IPokerDialog&) = delete;

    // Whether `dialog` is constructed and not yet destroyed; any pointer may be asked.
    static bool isAlive(const IPokerDialog* dialog);

    CPokerDialogsHolder* holder() const noexcept { return m_holder; }
    // The holder's destructor clears it.
    void setHolder(CPokerDialogsHolder* holder) noexcept { m_holder = holder; }

    // Whether the skin has getSkinNodeName() + "/" + name (no slash added when the node ends
    // with one or the name begins with one); a missing node destroys a valid control's window.
    bool hasSkinNode(const zad::base::CStringUtf8& name, Poker::scl::IWindow* control);
    bool controlHasSkinNode(const zad::base::CStringUtf8& name, Poker::scl::IWindow* control)
    {
        return hasSkinNode(name, control);
    }

    void setPendingAction(std::function<void()> action) { m_pendingAction = std::move(action); }

    void restartRefreshClock();
    void expireRefreshClock();
    std::int64_t millisecondsSinceRefresh() const;

    // IQueuedNotificationSink
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    // Only the pre-dispatch hook is the dialog's own; its sink does the reply handling.
    std::uint32_t getHandledMask() const override { return kSetRequestsPending; }
    bool hasPendingAction() override { return static_cast<bool>(m_pendingAction); }
    void runPendingAction() override;
    void dropPendingAction() override { clearPendingAction(); }
    virtual void clearPendingAction() { m_pendingAction = nullptr; }

    // CSkinLS: the client skin's strings.
    CStringBundleHolder& getSkinStrings() const override;

    virtual CResLoader& getResLoader();
    virtual zad::base::CStringUtf8 getSkinNodeName() const = 0;
    virtual zad::base::CStringUtf8 getDialogId() const = 0;
    virtual std::uint32_t requestContextId() const { return 0; }
    virtual void updateCaption() {}
    // Orientation 1 portrait, 2 landscape; windows that turn override it.
    virtual bool ApplyDeviceOrientation(std::int32_t orientation);
    virtual void DeviceOrientationDidChange(std::int32_t orientation);
    // Screen changes: intParam 0 always, 1 only for dialogs whose skin has "/bg-theme".
    virtual bool acceptsScreenNotification(const Poker::cdm::CNotification& notification);

protected:
    // The framework's dispatch by type; handleNotification wraps it with the window guard and the
    // caption refresh. Types whose handling the dialog does not know yet do nothing.
    virtual void dispatchNotification(const Poker::cdm::CNotification& notification);

private:
    CPokerDialogsHolder* m_holder;
    std::function<void()> m_pendingAction;
    std::int64_t m_refreshStampMs;
};

}  // namespace Poker::gui
