#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/skin_ls.h"
#include "scl/size.h"
#include "services/notification_sink.h"
#include "services/queued_notification_sink.h"
#include "scl/view_stack_controller_events.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::scl
{
class IForm;
class IMenu;
class IStatic;
class IWindow;
}

namespace Poker::gui
{

class CPokerDialogsHolder;
class CResLoader;

// The back end of a window made from a skin node: its "windowType" holding "quick" (1) or
// "widget" (0), ASCII case ignored; else, or for a missing node, `defaultKind`.
std::int32_t getWindowType(const CResLoader& loader, const zad::base::CStringUtf8& path, std::int32_t defaultKind);

// The screen-view name of a dialog node: "dlg_" and the node without its slashes.
zad::base::CStringUtf8 screenViewName(const zad::base::CStringUtf8& node);

// What the dialogs ask of the application manager; the program's manager installs itself with
// IPokerDialog::setAppServices, tests install a recording double.
class IDialogAppServices
{
public:
    virtual ~IDialogAppServices() = default;
    virtual bool useGoogleAnalytics() const = 0;
    virtual void reportScreenView(const zad::base::CStringUtf8& name) = 0;
};

// The common base of every dialog and panel of the client: the live-dialog set that late
// callbacks and holders test pointers against, the holder the dialog registers with, the refresh
// clock, the pending action, the client skin's texts and loader, and the framework's own
// notifications. It is mixed into a form of the control library; the window and form are
// reached through run-time casts of the dialog. GUI thread only.
class IPokerDialog : public Poker::cc::IQueuedNotificationSink, public CSkinLS, public Poker::scl::IViewStackControllerEvents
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

    // The sink is built here but attached only when the dialog is built from its skin.
    IPokerDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, CPokerDialogsHolder* holder,
                 bool busyCursor);
    ~IPokerDialog() override;
    IPokerDialog(const IPokerDialog&) = delete;
    IPokerDialog& operator=(const IPokerDialog&) = delete;

    static void setAppServices(IDialogAppServices* services) noexcept;
    static IDialogAppServices* appServices() noexcept;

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
    // Told before each dispatch: the sink's own hook, then the caption.
    void setRequestsPending(bool pending) override;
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
    // Shows formatCaption(getCaptionText()) in the caption static when it changed.
    virtual void updateCaption();
    // Orientation 1 portrait, 2 landscape; windows that turn override it.
    virtual bool ApplyDeviceOrientation(std::int32_t orientation);
    virtual void DeviceOrientationDidChange(std::int32_t orientation);
    // Screen changes: intParam 0 always, 1 only for dialogs whose skin has "/bg-theme".
    virtual bool acceptsScreenNotification(const Poker::cdm::CNotification& notification);

    // ---- Building from the skin ----
    // Runs once the form's window object is attached. On an exception the in-setup flag is
    // cleared and the scaling state reset (unless embedded) before it goes on to the creator.
    virtual void initDialog();
    virtual bool applyBorderless();
    virtual void applyOriginalSize();
    virtual void applyDefaultSize();
    virtual void applyMinimumSize();
    virtual void setupControls();
    // The form background from the node's picture element ("img").
    virtual void loadBackground();
    virtual void setupCaption();
    virtual void relayoutWith(CResLoader& loader, Poker::scl::IWindow* window);
    virtual zad::base::CStringUtf8 getCaptionNodeName() const { return "/st-caption"; }
    virtual zad::base::CStringUtf8 getCaptionText() const;
    virtual zad::base::CStringUtf8 getBackgroundImageNodeName() const { return "img"; }
    zad::base::CStringUtf8 getBackgroundImagePath() const { return getSkinNodeName() + "/" + getBackgroundImageNodeName(); }
    // Single "&" doubled so that the toolkit shows it.
    virtual zad::base::CStringUtf8 formatCaption(const zad::base::CStringUtf8& text) const;
    void relayout(Poker::scl::IWindow* window) { relayoutWith(getResLoader(), window); }
    // The layout sizes of the window as it stands: its client size onto the design size.
    virtual void updateScreenSizesWith(CResLoader& loader, Poker::scl::IWindow* window);
    // Re-applies the skin to the existing controls, keeping the window's visibility.
    virtual void reloadSkin(bool relayout);
    // A reload asked for by the player or a skin change: errors go to a non-modal box and the
    // dialog stays open.
    void onSkinReload();
    // A screen change the dialog accepts: sizes again from the skin, then a reload.
    void onScreenChanged(const Poker::cdm::CNotification& notification);
    // Styles from "/menubar" (shadow colour and offset) and "/menu" (check-mark colour; the
    // sub-menus get the same style, menu bars in the tree are only descended).
    virtual void setupMenuBar(Poker::scl::IMenu* menuBar);
    virtual void setupMenu(Poker::scl::IMenu* menu);

    void setMinimumSize(const Poker::scl::CSize& size);
    Poker::scl::CSize getMinimumSize() const noexcept { return m_minimumSize; }
    Poker::scl::CSize getDesignSize() const noexcept { return m_designSize; }
    void setDialogDesignSize(const Poker::scl::CSize& size) noexcept { m_designSize = size; }
    Poker::scl::CSize getWindowMinimumSize() const noexcept { return m_windowMinimumSize; }
    bool isInSetup() const noexcept { return m_inSetup; }
    Poker::cc::CNotificationSink& sink() noexcept { return m_sink; }
    // Valid while the window is: a child form inside another window.
    bool isEmbedded() const;
    // A panel whose node sets "ignore-safe-area": laid out on the whole screen.
    bool ignoresSafeAreaInsets() const;

    // ---- Rebuilding and the show and hide announcements ----
    // The whole build again on the existing window: frame, sizes, controls, centring.
    virtual void rebuildFromSkin();
    // A form the player may not resize gets the fixed-size window flags.
    virtual void applyFixedSizeMode(bool manualResize);
    // The collapsible section; the base dialog has none and is always expanded.
    virtual void toggleSection(bool animate) { (void)animate; }
    virtual bool isSectionExpanded() const { return true; }
    // While false the dialog and its child dialogs announce no showing and hiding.
    virtual void setSkinReady(bool ready);
    bool postsShowHide() const noexcept { return m_postsShowHide; }
    // Announces through the data model's queue that this dialog will show (69) or hide (70);
    // repeated announcements of the same state are dropped.
    void PostWillShowHide(bool show);
    // The text that names a dialog in an announcement (its address in hexadecimal), and the
    // live dialog it names (null for a bad text or a dialog no longer alive).
    static zad::base::CStringUtf8 dialogTag(const IPokerDialog* dialog);
    static IPokerDialog* dialogFromTag(const zad::base::CStringUtf8& tag);

    void updateScreenSizes(Poker::scl::IWindow* window) { updateScreenSizesWith(getResLoader(), window); }

protected:
    // The framework's dispatch by type; handleNotification wraps it with the window guard and the
    // caption refresh. Types whose handling the dialog does not know yet do nothing.
    virtual void dispatchNotification(const Poker::cdm::CNotification& notification);
    // The part of closing the window that the destructor needs: unregister, detach the sink.
    void releaseWindowLinks();
    // Notifications 69 and 70 of other dialogs; the overlap counting lands with the web views.
    virtual void onDialogShowHide(const Poker::cdm::CNotification& notification) { (void)notification; }

    // What CPokerDialogImpl<B> runs around the form's own operations.
    void menuBarHeightChanged(std::int32_t oldHeight, std::int32_t newHeight);
    // The background static below its siblings.
    void lowerFormBackground();

    Poker::scl::IStatic* m_logoStatic = nullptr;
    Poker::scl::IStatic* m_captionStatic = nullptr;

private:
    Poker::scl::IWindow* ownWindow() const;
    Poker::scl::IForm* ownForm() const;

    Poker::cc::CNotificationSink m_sink;
    bool m_postsShowHide = true;
    bool m_lastPostedShow = false;
    Poker::scl::CSize m_minimumSize;
    Poker::scl::CSize m_designSize;
    Poker::scl::CSize m_windowMinimumSize;
    bool m_inSetup = false;
    bool m_registered = false;
    // The ID registered with, so that a destructor (derived parts gone) can unregister.
    zad::base::CStringUtf8 m_registeredId;
    CPokerDialogsHolder* m_holder;
    std::function<void()> m_pendingAction;
    std::int64_t m_refreshStampMs;
};

}  // namespace Poker::gui
