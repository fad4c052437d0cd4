#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/skin_ls.h"
#include "scl/size.h"
#include "services/notification_sink.h"
#include "services/queued_notification_sink.h"
#include "scl/timer_events.h"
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
class CTimer;
class CViewStackController;
}

namespace Poker::gui
{

class CPokerDialogsHolder;
class CResLoader;
class IPokerPanel;
class IPokerDialog;

// The back end of a window made from a skin node: its "windowType" holding "quick" (1) or
// "widget" (0), ASCII case ignored; else, or for a missing node, `defaultKind`.
std::int32_t getWindowType(const CResLoader& loader, const zad::base::CStringUtf8& path, std::int32_t defaultKind);

// Whether the shown `dialog` lies over `webView` on screen; a dialog never covers a web view
// inside its own window, and a dialog no longer alive covers nothing.
bool dialogOverlapsWebView(const IPokerDialog* dialog, const Poker::scl::IWindow* webView);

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
    // Control+F5: the application empties its picture caches and loads its strings and skins
    // again.
    virtual void reloadResources() {}
    // The player's "Sound" option.
    virtual bool isSoundOn() const { return false; }
    // The orientation (1 portrait, 2 landscape) of the form the player last activated.
    virtual void setLayoutOrientation(std::int32_t orientation) { (void)orientation; }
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
    // The sound of a button press, played before every message box while "Sound" is on.
    static constexpr std::int32_t kClickSound = 12;
    // Key codes and modifiers of the dialog's own shortcuts (Qt's values).
    static constexpr std::int32_t kKeyEscape = 0x01000000;
    static constexpr std::int32_t kKeyF5 = 0x01000034;
    static constexpr std::int32_t kKeyF12 = 0x0100003B;
    static constexpr std::int32_t kControlModifier = 0x04000000;

    // Makes the connection-lost panel of a top-level window: the window kind, the sink's data
    // model and pump, and the panel's node. Installed by the program; none makes no panel.
    using DisconnectPanelFactory = std::function<IPokerPanel*(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                              Poker::cc::INotificationFeed* pump,
                                                              const zad::base::CStringUtf8& node)>;
    using PanelFactory = std::function<IPokerPanel*()>;

    // The sink is built here but attached only when the dialog is built from its skin.
    IPokerDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, CPokerDialogsHolder* holder,
                 bool busyCursor);
    ~IPokerDialog() override;
    IPokerDialog(const IPokerDialog&) = delete;
    IPokerDialog& operator=(const IPokerDialog&) = delete;

    static void setAppServices(IDialogAppServices* services) noexcept;
    static IDialogAppServices* appServices() noexcept;
    static void setDisconnectPanelFactory(DisconnectPanelFactory factory);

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
    // The start-up of a form that reports its own failure: runs `steps` (the form's initDialog
    // chain); a std::exception shows an error box captioned "Vantor Poker" whose text is the
    // exception's message taken as a text key, then closes the form with 0.
    void initDialogReportingErrors(const std::function<void()>& steps);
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
    // ---- The collapsible section (poker_dialog_section.cpp) ----
    // A group of controls the player folds away: hidden, everything from the anchor down moves
    // up by the offset and the dialog shrinks with it; unfolded, all of it goes back.
    // The list stays sorted by top edge; each call recomputes the offset.
    void addSectionControl(Poker::scl::IWindow* control);
    void setSectionAnchor(Poker::scl::IWindow* control);
    // After the derived dialog moved controls: anchor top less the first control's top, else 0.
    void updateSectionOffset();
    std::int32_t sectionOffset() const noexcept { return m_collapseOffset; }
    const std::vector<Poker::scl::IWindow*>& sectionControls() const noexcept { return m_collapsibleControls; }
    // Expanded when the section is empty or any of its controls is not hidden.
    virtual bool isSectionExpanded() const;
    // Does nothing without a positive offset, or when animated while an animation runs.
    virtual void toggleSection(bool animate);
    // The end of a toggle: minimum size, the background with the section's band cut out, unlock.
    virtual void onSectionToggled(bool collapsed);
    // The section's animation ended.
    void viewDidResize(Poker::scl::CViewStackController* controller, Poker::scl::IWindow* view, bool animated) override;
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
    // Another dialog of this top-level window will show or hide: the web views of this dialog
    // that a shown sender overlaps are covered, and uncovered once no counted dialog overlaps
    // them. Announcements of top-level senders, of this dialog itself and of other windows do
    // nothing.
    virtual void WillShowHide(bool show, bool senderTopLevel, IPokerDialog* requester, IPokerDialog* sender);
    // How often `sender` is counted as shown over this dialog (0 without an entry).
    std::int32_t overlapCount(const IPokerDialog* sender) const;

    // ---- Deferred calls, closing, keys and panels ----
    // Runs `call` once control returns to the event loop, after the calls posted before it.
    // A call bound to the window is dropped once the window is gone.
    void postDeferredCall(std::function<void()> call, bool onlyWhileWindow);
    std::size_t deferredCallCount() const noexcept { return m_deferredCalls.size(); }
    // Closes later, after the message boxes and modal dialogs the dialog opened itself.
    void postClose(std::int32_t result);
    void setCloseOnEscape(bool on) noexcept { m_closeOnEscape = on; }
    bool closeOnEscape() const noexcept { return m_closeOnEscape; }
    // Makes a panel with `factory`, places and builds it inside `parent` from its own node.
    // Null when the panel's window did not survive (its errors shown when `reportErrors`).
    IPokerPanel* createPanel(Poker::scl::IWindow* parent, const PanelFactory& factory, bool updateSizes,
                             bool reportErrors);
    // Closes and deletes the panel; the reference is cleared first.
    void destroyPanel(IPokerPanel*& panel);
    // Shows a panel beside the dialog, or takes the shown one away.
    void togglePanel(bool animated, IPokerPanel*& panel, const PanelFactory& factory);
    virtual bool canShowDisconnectPanel(const Poker::cdm::CNotification& notification);
    IPokerPanel* disconnectPanel() const noexcept { return m_disconnectPanel; }
    void updateScreenSizes(Poker::scl::IWindow* window) { updateScreenSizesWith(getResLoader(), window); }

protected:
    // The framework's dispatch by type; handleNotification wraps it with the window guard and the
    // caption refresh. Types whose handling the dialog does not know yet do nothing.
    virtual void dispatchNotification(const Poker::cdm::CNotification& notification);
    // The part of closing the window that the destructor needs: unregister, detach the sink,
    // drop the deferred calls bound to the window.
    void releaseWindowLinks();
    // Notifications 69 and 70: the sender named by the tag, then WillShowHide.
    virtual void onDialogShowHide(const Poker::cdm::CNotification& notification);

    // What CPokerDialogImpl<B> runs around the form's own operations.
    // The timer of the deferred calls; false for any other timer.
    bool runDeferredTimer(Poker::scl::CTimer* timer);
    // Control+F5, Control+F12 and Escape; true when handled.
    bool handleDialogKey(std::int32_t key, std::int32_t modifiers);
    // The form closes with `result`: `formClose` is the form's own close.
    void closeDialogForm(std::int32_t result, const std::function<void()>& formClose);
    void dialogActivated(bool active);
    void menuBarHeightChanged(std::int32_t oldHeight, std::int32_t newHeight);
    void playClickSound() const;
    void storeMinimumSize(const Poker::scl::CSize& size) noexcept { m_minimumSize = size; }
    // The background static below its siblings.
    void lowerFormBackground();
    // A top-level dialog without a background picture takes the size its skin chose (the
    // loader's target, else the design size) as its client size: no picture does it for it.
    void fitWindowToLayout();
    // The disconnect panel's show and removal (notifications 2 and 3).
    void onConnectionRestored(const Poker::cdm::CNotification& notification);
    void onConnectionLost(const Poker::cdm::CNotification& notification);

    Poker::scl::IStatic* m_logoStatic = nullptr;
    Poker::scl::IStatic* m_captionStatic = nullptr;
    // The animation of a panel's show and hide (and of the collapsible section).
    std::unique_ptr<Poker::scl::CViewStackController> m_collapseAnimator;
    // The window is gone: no section any more.
    void clearSection();

private:
    Poker::scl::IWindow* ownWindow() const;
    Poker::scl::IForm* ownForm() const;

    struct DeferredCall
    {
        std::function<void()> call;
        bool onlyWhileWindow = false;
    };
    // The target of the deferred-call timer: the dialog, also once its window is gone.
    class DeferredTimerTarget final : public Poker::scl::ITimerEvents
    {
    public:
        explicit DeferredTimerTarget(IPokerDialog* dialog) : m_dialog(dialog) {}
        void onTimer(Poker::scl::CTimer* timer) override { m_dialog->runDeferredTimer(timer); }
        void onTimerStopped(Poker::scl::CTimer*) override {}

    private:
        IPokerDialog* m_dialog;
    };

    Poker::cc::CNotificationSink m_sink;
    std::vector<DeferredCall> m_deferredCalls;
    std::unique_ptr<DeferredTimerTarget> m_deferredTarget;
    std::unique_ptr<Poker::scl::CTimer> m_deferredTimer;
    IPokerPanel* m_disconnectPanel = nullptr;
    bool m_closeOnEscape = false;
    bool m_postsShowHide = true;
    bool m_lastPostedShow = false;
    // Shown dialogs over this one's web views: an entry only while its count is above 0.
    std::map<const IPokerDialog*, std::int32_t> m_overlapCounts;
    // The collapsible section.
    std::vector<Poker::scl::IWindow*> m_collapsibleControls;
    Poker::scl::IWindow* m_collapseAnchor = nullptr;
    std::int32_t m_collapseOffset = 0;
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
