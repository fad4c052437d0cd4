#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/string_utf8.h"
#include "scl/dialog_form.h"
#include "scl/form_background.h"
#include "scl/menu_events.h"
#include "scl/point.h"
#include "scl/position.h"
#include "scl/resize_policy.h"
#include "scl/size.h"

class QObject;
class QWidget;
class QWindow;

namespace Poker::scl
{

class IMenu;
class IWindow;
class QtFormEventWatcherBase;

// The end of a dialog shown without blocking: its result and the state of its first visible
// check box.
using FormFinishedCallback = std::function<void(std::int32_t result, bool checked)>;

// The form of the control library: every dialog, panel and main window. A form is at the same
// time a window (its back end, CFormImpl<T>) and an IForm; it owns one Qt object made by the back
// end (a main window, a dialog or a panel inside another window), receives that object's events
// through its event watcher as calls of the hooks below, and offers the window-level operations
// dialogs need: creation, showing with a completion callback, modal runs, closing with a
// result, window states and message boxes. Derived forms override the hooks; every hook has a
// base behaviour.
//
// Forms are closed and deleted inside nested event loops (modal runs, boxes, deferred steps):
// every step after such a loop checks its guarded pointers again. GUI thread only.
class IForm : public CFormBackground, public IMenuEvents, public IDialogForm
{
public:
    IForm();
    ~IForm() override;

    // The window side of this form (a checked cast), or null.
    IWindow* formWindow() const;
    // The form side of a window, or null when the window is no form.
    static IForm* fromWindow(const IWindow* window);

    // 0 none, 1 portrait, 2 landscape: resizes of the other shape are skipped.
    virtual std::int32_t orientation() const { return m_orientation; }
    virtual void setOrientation(std::int32_t orientation) { m_orientation = orientation; }
    virtual bool isSwipeEnabled() const { return m_swipeEnabled; }
    // The watcher grabs the swipe gesture while the form is visible.
    virtual void setSwipeEnabled(bool enabled);
    // "sclDlgModalResult"; 0 when absent.
    virtual std::int32_t modalResult() const;
    virtual void setModalResult(std::int32_t result);
    // The Qt window flags of the top-level window; 0 for a child panel.
    virtual std::int32_t windowFlags() const;
    virtual void setWindowFlags(std::int32_t flags);
    // Hook: while true the controls follow their "resize-alt" rule.
    bool useAltResizePolicy() const override { return false; }
    // Hook: false keeps the form open.
    virtual bool canClose(std::int32_t result);
    virtual bool isMinimized() const;
    virtual void minimize();
    virtual bool isMaximized() const;
    virtual void maximize();
    virtual void activate();
    virtual void showNormal();
    // Asks the desktop to draw attention to the window.
    virtual void flash(bool on);
    virtual void createTopLevel(IForm* parent);
    virtual void createChild(IWindow* parent);
    virtual void close(std::int32_t result);
    virtual void centerOnOwner();
    virtual void fitRect(CPosition& rect, const CPosition& bounds, std::int32_t frameWidth, std::int32_t frameHeight);
    // Shows, restores, raises and activates the top-level window (a window manager may refuse
    // the activation); without `force` an active form is left alone.
    virtual void bringToFront(bool force);
    virtual void setBorderless();
    virtual void updateWindowButtons();
    void setFormRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // Places the window with the geometry hooks around the change.
    virtual void setFormRect(const CPosition& rect);
    // While locked the watcher delivers no events to the form.
    virtual bool isLocked() const;
    virtual void lock();
    virtual void unlock();
    virtual void setMenuBar(IMenu* menu) = 0;
    virtual void removeMenuBar() = 0;
    // The form's rectangle as placed in its parent (the scroll host's while there is one).
    virtual CPosition formRect() const = 0;
    virtual QObject* scrollHost() const = 0;
    // A child panel that overflows its parent gets a scroll host, and loses it once it fits.
    virtual void checkForScrollable(bool showScrollBars) = 0;
    virtual void centerScrollPosition() = 0;
    // Shows the form as a dialog without blocking; `onFinished` runs once when it ends.
    virtual void showDialog(IForm* owner, FormFinishedCallback onFinished, bool raiseAboveOwner);
    // Runs the form as a dialog and answers its result (0 when it could not be made).
    virtual std::int32_t runModal(IForm* owner, bool raiseAboveOwner);
    void endModal(std::int32_t result) override;
    virtual void showWindowModal();
    // Hook: false copies the form's values into its controls, true reads them back and
    // answers whether they are valid.
    virtual bool exchangeDialogData(bool save);
    // Focuses the control and tells the user its value is not valid.
    virtual void reportInvalidValue(std::int32_t controlId);
    // Hooks of the keyboard: onKeyPressed first, onKeyDown when it declined; true consumes.
    virtual bool onKeyDown(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text,
                           std::int32_t nativeVirtualKey);
    virtual bool onKeyPressed(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text);
    // Whether Escape closes the form wherever its keyboard focus is: a web page inside the form
    // then hands Escape on to the form's key handling instead of keeping it.
    virtual bool closesOnEscape() const { return false; }
    // Hooks around a user or programmatic move or resize.
    virtual bool beginGeometryChange(const CPosition& current);
    virtual bool endGeometryChange(const CPosition& rect, bool sizeChanged);
    // Hook: the form closes; releases the event watcher.
    virtual void onClose(std::int32_t result);
    // The largest size of the aspect's proportions that fits, the extra margins not counted.
    virtual void keepAspectRatio(CSize& size, const CSize& aspect);
    virtual void keepDesignAspectRatio(CSize& size);
    virtual CSize aspectSize() const { return designSize(); }
    // Moves every child control by dy, design position included.
    virtual void shiftChildren(std::int32_t dy);
    // One child control moved as shiftChildren moves them: a control made after the menu bar came
    // goes as far down as the bar moved the others.
    static void shiftChild(IWindow& child, std::int32_t dy);
    // Hook: the skinned box of the dialog framework; null shows a Qt box.
    virtual IForm* createMessageBoxForm(std::int32_t icon, const zad::base::CStringUtf8& text,
                                        const zad::base::CStringUtf8& caption, bool isQuestion,
                                        const zad::base::CStringUtf8& checkText, bool checked,
                                        const zad::base::CStringUtf8& okText, const zad::base::CStringUtf8& noText);
    // Every resize of the form's object, old size first: relays the child controls out from
    // their design positions (form_relayout.cpp). Nothing on the first resize of a window (old
    // size not positive), without a positive design size, or when the size is unchanged.
    virtual void formSizeChanged(const CSize& oldSize, const CSize& newSize);
    // One control of a relayout into the client size (the form's size less the extras): the
    // design position scaled by the policy, letter-boxed to the design aspect unless the form
    // uses the alternative policies; a control already there keeps its fonts, margins and
    // pictures, any other one gets them rescaled from their design values.
    void resizeControl(IWindow* control, const CSize& clientSize, const CResizePolicy& policy,
                       const CPosition& designPosition, const CPosition& currentPosition);
    // The same with the control's own policy (the alternative one while the form uses it) and
    // positions; a window that is no control is left alone.
    void resizeControl(IWindow* control, const CSize& clientSize);
    virtual void onMove(const CPoint& newPos, const CPoint& oldPos);
    virtual void formActivated(bool active, bool isActiveForm);
    // Hook: may change `proposed`.
    virtual bool formResizing(const CPosition& current, CPosition& proposed, std::int32_t edge);
    virtual void onMinimized();
    virtual void onMaximized();
    virtual void onRestored();
    virtual void onMouseMove(const CPoint& pos, bool leftDown, bool rightDown);
    virtual void onMouseDown(const CPoint& pos, bool left, bool right);
    virtual void onMouseUp(const CPoint& pos, bool left, bool right);
    virtual void onMouseDoubleClick(const CPoint& pos, bool left, bool right);
    virtual void onMouseEnter(const CPoint& pos);
    virtual void onMouseLeave();
    virtual bool onContextMenu(const CPoint& globalPos, const CPoint& pos, bool byMouse);
    virtual bool onBackRequested();
    virtual bool onMouseWheel(const CPoint& pos, std::int32_t delta);
    // Directions: left 2, right 1, up 8, down 4, diagonals the sums; distances in millimetres
    // when the screen reports its density.
    virtual void onSwipe(const CPoint& start, std::int32_t direction, const CPoint& end, std::int32_t reverseDirection,
                         double dxMillimetres, double dyMillimetres);
    virtual void onTapAndHold(const CPoint& pos);
    virtual void onFocusChanged(IWindow* oldFocus, IWindow* newFocus);
    // The back end makes the Qt object and the watcher.
    virtual QObject* createWindow(IWindow* parent) = 0;
    virtual QtFormEventWatcherBase* createEventWatcher() = 0;
    // The form owning the real window of a child panel; the form itself otherwise.
    virtual IForm* topLevelForm();
    virtual void createDialog(IForm* owner);
    // Shows a Qt box without blocking; `onAnswer` gets 1 Ok, 5 Yes, 6 No, 0 otherwise.
    virtual void messageBoxAsync(std::int32_t icon, const zad::base::CStringUtf8& text,
                                 const zad::base::CStringUtf8& caption, bool isQuestion, bool raiseAboveOwner,
                                 const zad::base::CStringUtf8& checkText, bool checked,
                                 FormFinishedCallback onAnswer, const zad::base::CStringUtf8& okText,
                                 const zad::base::CStringUtf8& noText);
    // Shows a box and waits for it; answers QMessageBox::Ok, Yes, No or Cancel. An accepted
    // answer (Yes of a question, Ok otherwise) copies the check box's state to `checked`; a box
    // that goes away during its run answers No (question) or Cancel.
    virtual std::int32_t messageBox(std::int32_t icon, const zad::base::CStringUtf8& text,
                                    const zad::base::CStringUtf8& caption, bool isQuestion, bool raiseAboveOwner,
                                    const zad::base::CStringUtf8& checkText, bool* checked,
                                    const zad::base::CStringUtf8& okText, const zad::base::CStringUtf8& noText);
    // The four kinds of box (message_box.cpp); an empty button text keeps the default text.
    std::int32_t showInformation(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                 const zad::base::CStringUtf8& okText = {}, bool raiseAboveOwner = false);
    std::int32_t showWarning(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                             const zad::base::CStringUtf8& okText = {}, bool raiseAboveOwner = false);
    std::int32_t showError(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                           const zad::base::CStringUtf8& okText = {}, bool raiseAboveOwner = false);
    // True only when the answer is Yes.
    bool askQuestion(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                     const zad::base::CStringUtf8& yesText = {}, const zad::base::CStringUtf8& noText = {},
                     bool raiseAboveOwner = false);
    void showInformationAsync(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                              FormFinishedCallback onAnswer, const zad::base::CStringUtf8& okText = {},
                              bool raiseAboveOwner = false);
    void showWarningAsync(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                          FormFinishedCallback onAnswer, const zad::base::CStringUtf8& okText = {},
                          bool raiseAboveOwner = false);
    void showErrorAsync(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                        FormFinishedCallback onAnswer, const zad::base::CStringUtf8& okText = {},
                        bool raiseAboveOwner = false);
    void askQuestionAsync(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                          FormFinishedCallback onAnswer, const zad::base::CStringUtf8& yesText = {},
                          const zad::base::CStringUtf8& noText = {}, bool raiseAboveOwner = false);
    void askQuestionAsyncEx(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                            const zad::base::CStringUtf8& checkText, bool checked, FormFinishedCallback onAnswer,
                            const zad::base::CStringUtf8& yesText = {}, const zad::base::CStringUtf8& noText = {},
                            bool raiseAboveOwner = false);
    // As askQuestionAsync and showInformationAsync, but modeless: the owner's window keeps taking
    // input while the box stands (a question that must not hold up a table that plays on).
    void askQuestionModelessAsync(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                  FormFinishedCallback onAnswer, const zad::base::CStringUtf8& yesText = {},
                                  const zad::base::CStringUtf8& noText = {});
    void showInformationModelessAsync(const zad::base::CStringUtf8& text,
                                      const zad::base::CStringUtf8& caption, FormFinishedCallback onAnswer);
    // An error box with a further button of that text beside OK; pressing it answers
    // kBoxResultExtra (scl/message_box.h), whichever kind of box shows.
    void showErrorAsyncWithButton(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                  const zad::base::CStringUtf8& buttonText, FormFinishedCallback onAnswer);

    // IMenuEvents: a menu bar that changed its height moves the controls and keeps the
    // client area for the background.
    void onMenuBarResized(IMenu* menu, const CSize& oldSize, const CSize& newSize) override;
    void onMenuCommand(IMenu* menu, IMenuItem* item, std::int32_t id) override;

    // The form's window is the foreground window (one of its own boxes counts with
    // `acceptOwnMessageBox`).
    bool isActiveForm(bool acceptOwnMessageBox);
    bool isBorderless() const;
    // A dialog of this form (the form's own object) or one of its boxes has finished.
    void dialogFinished(QObject* sender, std::int32_t result);
    bool hasMessageBoxes() const { return !m_messageBoxes.empty(); }
    void registerMessageBox(QObject* box);
    void unregisterMessageBox(QObject* box);
    // Closes every box; pending callbacks get (0, false) once.
    void closeMessageBoxes();
    void closeLastMessageBox();
    // The box shown last that still stands (null: none), for a caller that closes it alone later.
    QObject* newestMessageBox() const { return m_messageBoxes.empty() ? nullptr : m_messageBoxes.back().box; }
    // Closes that one box as closeLastMessageBox does; a box no longer standing is left alone.
    void closeMessageBox(QObject* box);

    bool isDialog() const noexcept override { return m_isDialog; }
    bool isChildPanel() const noexcept { return m_isChildPanel; }
    bool autoDelete() const noexcept { return m_autoDelete; }
    void setAutoDelete(bool on) noexcept { m_autoDelete = on; }
    bool geometryChanging() const noexcept { return m_geometryChanging; }
    bool trackResize() const noexcept { return m_trackResize; }
    bool tapAndHoldEnabled() const noexcept { return m_tapAndHoldEnabled; }
    void setTapAndHoldEnabled(bool on) noexcept { m_tapAndHoldEnabled = on; }
    QtFormEventWatcherBase* eventWatcher() const noexcept { return m_eventWatcher; }

protected:
    // The lifting of an owner to the form that owns a real window.
    static IForm* liftOwner(IForm* owner);
    // Makes the window through the back end and binds it.
    void createFormWindow(IWindow* parent);
    // Deletes the watcher; one busy delivering an event goes after it.
    void releaseEventWatcher();
    // The window-specific part of binding a new object (after the back end bound it).
    void formObjectBound();

private:
    struct CMessageBoxEntry
    {
        QObject* box = nullptr;
        bool isQuestion = false;
        FormFinishedCallback onAnswer;
    };

    // Destroys the window of a finished dialog on the next loop pass.
    void destroyFinishedLater();
    void closeBox(QObject* box);
    // The skinned box of createMessageBoxForm, set up as a dialog of this form; null when
    // skinning is off, the hook declines or the set-up throws (message_box.cpp).
    IForm* makeSkinnedBox(std::int32_t icon, const zad::base::CStringUtf8& text,
                          const zad::base::CStringUtf8& caption, bool isQuestion,
                          const zad::base::CStringUtf8& checkText, bool checked,
                          const zad::base::CStringUtf8& okText, const zad::base::CStringUtf8& noText);
    // Answers a finished skinned box (its result as it is) and releases it on the next pass.
    static void finishSkinnedBox(IForm* skinned, QObject* box, std::int32_t result, FormFinishedCallback callback);
    // Destroys a skinned non-blocking box and its form on the next pass.
    static void releaseSkinnedBoxLater(QObject* box);
    // The owner of a box: the form's window when top-level, else its root window, when visible.
    IWindow* boxOwnerWindow() const;

    bool m_isDialog = false;
    bool m_isChildPanel = false;
    bool m_autoDelete = false;
    std::int32_t m_orientation = 0;
    bool m_geometryChanging = false;
    bool m_trackResize = true;
    std::vector<CMessageBoxEntry> m_messageBoxes;
    // The further button of the box being made (showErrorAsyncWithButton); empty otherwise.
    zad::base::CStringUtf8 m_extraButtonText;
    // The box being made leaves its owner usable (the modeless boxes); false otherwise.
    bool m_modelessBox = false;
    // This form is such a box: shown without taking its owner's input.
    bool m_showModeless = false;
    QtFormEventWatcherBase* m_eventWatcher = nullptr;
    FormFinishedCallback m_onFinished;
    bool m_swipeEnabled = false;
    bool m_tapAndHoldEnabled = false;
};

// The available area of the window's screen (the primary screen without a window).
CPosition availableScreenRect(const IWindow* window);
CSize availableScreenSize(const IWindow* window);
// The size of the window's screen ("ownerScreen", its own, else the primary); a form that
// requires landscape sees a portrait screen turned.
CSize screenSize(const IWindow* window);
// The margins a form keeps free at the screen edges: none are configured, so all zero.
struct CScreenMargins
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
CScreenMargins screenMargins(const IForm* form);
// Moves a new window once to the screen in its "ownerScreen" and clears the property.
void applyOwnerScreen(QObject* object);
// Takes the window out of the widget's "ownerWindow", makes it the transient parent of the
// widget's native window and, for a visible widget, shows it again so that the owner counts.
void applyOwnerWindow(QWidget* widget);
// Raises the window above its owner's chain of windows.
void placeAboveOwner(IWindow* owner, QObject* object, std::int32_t kind);
// The "ownerScreen" of a new window: on a system with several screens the screen of the owner
// (its native window), else of the focus window.
void setOwnerScreen(QObject* object, QWindow* ownerWindow);

}  // namespace Poker::scl
