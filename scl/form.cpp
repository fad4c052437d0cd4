/*
 * Gives a window class the behaviour of a form: a top-level window, a dialog or a panel inside
 * another window, over Qt widgets or Qt Quick. The form reaches its Qt object through the window
 * side of the same object, while an event watcher passes Qt's events and dialog finishes back to
 * it. Dialogs and message boxes can run without blocking: a callback is stored before the show and
 * called from the finish handler. Handlers and callbacks may destroy the form, so code that runs
 * after them first checks that the window still has its object.
 */
#include "scl/form.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/logging/call_guarded.h"
#include "config/core/string_bundle.h"
#include "config/qt_text.h"
#include "scl/check_box.h"
#include "scl/control.h"
#include "scl/edit.h"
#include "scl/int_clamp.h"
#include "scl/window_alert.h"
#include "scl/message_box.h"
#include "scl/qt_custom_message_box.h"
#include "scl/qt_form_event_watcher.h"
#include "scl/widget_window.h"
#include "scl/translucency.h"
#include "scl/window.h"

namespace Poker::scl
{

namespace
{

// These values live as dynamic properties on the Qt object, so they vanish with it, and a form
// bound to a new object starts without them.
const char kFormModalResultProperty[] = "sclDlgModalResult";
const char kFormBorderlessProperty[] = "sclBorderlessFlag";
const char kFormOwnerWindowProperty[] = "ownerWindow";
const char kFormOwnerScreenProperty[] = "ownerScreen";
const char kInvalidValueKey[] = "error-message.dialog-data.incorrect-value-entered";
const char kNamedInvalidValueKey[] = "error-message.dialog-data.incorrect-value-named";
const char kMissingValueKey[] = "error-message.dialog-data.value-missing";
// The longest typed text the invalid-value box repeats.
constexpr int kShownValueLength = 40;
// Set on the Qt object of a form that showDialog showed, until it finishes.
const char kShownAsDialogProperty[] = "sclShownAsDialog";

// Owner chains are short; the bound guards against a chain that loops.
constexpr int kMaxOwnerSteps = 4096;

// Null also when the window has no object or a Qt Quick one, so callers test the result to choose
// between the widget and the Qt Quick branch.
QWidget* widgetOf(const IWindow* window)
{
    return window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
}

QWindow* quickWindowOf(const IWindow* window)
{
    return window != nullptr ? qobject_cast<QQuickWindow*>(window->object()) : nullptr;
}

// The native window a control lives in: a widget's top-level window, a Qt Quick window, or the
// window of a Qt Quick item.
QWindow* nativeWindowOf(const IWindow* window)
{
    if (window == nullptr || !window->isValid())
        return nullptr;
    // A widget has no window handle until its native window is created, so null is possible here
    // even for a valid widget.
    if (QWidget* widget = widgetOf(window))
        return widget->window()->windowHandle();
    if (auto* quick = qobject_cast<QWindow*>(window->object()))
        return quick;
    if (auto* item = qobject_cast<QQuickItem*>(window->object()))
        return item->window();
    return nullptr;
}

// The shown modal window that keeps input from `owner`: an application-modal window, or a
// window-modal one `owner` owns at any depth; Qt's topmost modal window when it is one of them,
// else the one owned deepest. Null when nothing blocks `owner`.
QWindow* modalWindowOver(const QWindow* owner)
{
    if (owner == nullptr)
        return nullptr;
    // Steps up the window's owners to `owner` (0: not owned by it).
    const auto depthBelow = [owner](const QWindow* window)
    {
        // With a box owned by a dialog that `owner` owns, the box is at depth 2 and the dialog at
        // depth 1. A chain that ends without meeting `owner` gives 0, whatever its length.
        int depth = 0;
        for (const QWindow* up = window->transientParent(); up != nullptr && depth < kMaxOwnerSteps;
             up = up->transientParent())
        {
            ++depth;
            if (up == owner)
                return depth;
        }
        return 0;
    };
    QWindow* found = nullptr;
    // Starts below 0 so that an application-modal window, which may have depth 0, is still taken
    // when no owned one is found.
    int foundDepth = -1;
    for (QWindow* window : QGuiApplication::topLevelWindows())
    {
        if (window == owner || !window->isVisible() || window->modality() == Qt::NonModal)
            continue;
        const int depth = depthBelow(window);
        // A window-modal window of another owner chain does not block `owner`; an
        // application-modal one does, so it stays a candidate at depth 0.
        if (window->modality() == Qt::WindowModal && depth == 0)
            continue;
        if (window == QGuiApplication::modalWindow())
            return window;
        if (depth > foundDepth)
        {
            found = window;
            foundDepth = depth;
        }
    }
    return found;
}

QString formToQ(const zad::base::CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

// Rounds half away from zero into the int range.
std::int32_t roundToInt(double value)
{
    return clampToInt(std::round(value));
}

}  // namespace

IForm::IForm() : CFormBackground(this) {}

IForm::~IForm()
{
    // The back end has released the watcher already; a form part destroyed on its own lets
    // go of it here.
    releaseEventWatcher();
}

// The form and its window are two sides of one object, so this casts across the class hierarchy
// and gives null when the object has no window side. The const_cast lets const methods use the
// same path.
IWindow* IForm::formWindow() const
{
    return dynamic_cast<IWindow*>(const_cast<IForm*>(this));
}

// The way back from formWindow(): null for a null window and for a window that is not a form, such
// as a plain control.
IForm* IForm::fromWindow(const IWindow* window)
{
    return dynamic_cast<IForm*>(const_cast<IWindow*>(window));
}

void IForm::setSwipeEnabled(bool enabled)
{
    if (enabled == m_swipeEnabled)
        return;
    // The flag is kept even when there is no watcher; a running one is told at once to bring its
    // swipe grab in line.
    m_swipeEnabled = enabled;
    if (m_eventWatcher != nullptr)
        m_eventWatcher->updateSwipeGrab();
}

// 0 stands for "no result" too: no window, no object or a property that was not set. The value is
// gone once the object is, so read it before the window is destroyed.
std::int32_t IForm::modalResult() const
{
    const IWindow* window = formWindow();
    if (window == nullptr || !window->isValid())
        return 0;
    const QVariant value = window->object()->property(kFormModalResultProperty);
    if (!value.isValid() || value.isNull())
        return 0;
    return value.toInt();
}

void IForm::setModalResult(std::int32_t result)
{
    IWindow* window = formWindow();
    if (window != nullptr && window->isValid())
        window->object()->setProperty(kFormModalResultProperty, result);
}

std::int32_t IForm::windowFlags() const
{
    // A panel answers 0 and setWindowFlags() ignores panels, so the usual pattern of reading the
    // flags, changing a bit and writing them back does nothing on a panel.
    if (m_isChildPanel)
        return 0;
    const IWindow* window = formWindow();
    if (QWidget* widget = widgetOf(window))
        return static_cast<std::int32_t>(widget->windowFlags());
    if (QWindow* quick = quickWindowOf(window))
        return static_cast<std::int32_t>(quick->flags());
    return 0;
}

void IForm::setWindowFlags(std::int32_t flags)
{
    if (m_isChildPanel)
        return;
    const IWindow* window = formWindow();
    if (QWidget* widget = widgetOf(window))
    {
        // Changing the flags hides a shown window; it comes back as it was.
        const bool visible = widget->isVisible();
        widget->setWindowFlags(Qt::WindowFlags(flags));
        if (visible)
            widget->show();
    }
    else if (QWindow* quick = quickWindowOf(window))
    {
        quick->setFlags(Qt::WindowFlags(flags));
    }
}

// Asked by close() for a child panel before onClose(); an override that returns false keeps the
// panel open, though the result has been stored by then.
bool IForm::canClose(std::int32_t result)
{
    (void)result;
    return true;
}

bool IForm::isMinimized() const
{
    if (m_isChildPanel)
        return false;
    const IWindow* window = formWindow();
    if (QWidget* widget = widgetOf(window))
        return widget->isMinimized();
    if (QWindow* quick = quickWindowOf(window))
        return (quick->windowStates() & Qt::WindowMinimized) != 0;
    return false;
}

void IForm::minimize()
{
    if (m_isChildPanel || isMinimized())
        return;
    const IWindow* window = formWindow();
    // Adding the bit keeps the other states, so a maximized widget is remembered as maximized
    // while it is minimized. The Qt Quick call takes one state and replaces the current one.
    if (QWidget* widget = widgetOf(window))
        widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
    else if (QWindow* quick = quickWindowOf(window))
        quick->setWindowState(Qt::WindowMinimized);
}

bool IForm::isMaximized() const
{
    if (m_isChildPanel)
        return false;
    const IWindow* window = formWindow();
    if (QWidget* widget = widgetOf(window))
        return widget->isMaximized();
    if (QWindow* quick = quickWindowOf(window))
        return (quick->windowStates() & Qt::WindowMaximized) != 0;
    return false;
}

void IForm::maximize()
{
    IWindow* window = formWindow();
    if (m_isChildPanel || window == nullptr || isMaximized() || window->isFullScreen())
        return;
    // Bringing the form to the front shows and activates windows, which can run handlers that
    // destroy it. The guarded pointer is taken before that, and the form is not touched again
    // until the check below has passed.
    QPointer<QObject> object = window->object();
    bringToFront(true);
    // A window destroyed meanwhile lets go of its object at once.
    if (IWindow::fromObject(object.data()) != window)
        return;
    if (QWidget* widget = widgetOf(window))
        widget->setWindowState(widget->windowState() | Qt::WindowMaximized);
    else if (QWindow* quick = quickWindowOf(window))
        quick->setWindowState(Qt::WindowMaximized);
}

void IForm::activate()
{
    IWindow* window = formWindow();
    if (m_isChildPanel || window == nullptr || window->isActiveWindow())
        return;
    // A window a modal box of its own blocks takes no keys: the box keeps the activation, or gets
    // it, as a window manager gives it. Taken from the box, the activation would also cost a click
    // on it in progress: its button, losing the keys with its window, no longer counts as pressed.
    if (QWindow* modal = modalWindowOver(nativeWindowOf(window)))
    {
        // Asking again for a window that already has the focus is skipped; either way the blocked
        // form itself is not activated.
        if (modal != QGuiApplication::focusWindow())
            modal->requestActivate();
        return;
    }
    if (QWidget* widget = widgetOf(window))
        widget->activateWindow();
    else if (QWindow* quick = quickWindowOf(window))
        quick->requestActivate();
}

void IForm::showNormal()
{
    if (m_isChildPanel)
        return;
    const IWindow* window = formWindow();
    if (QWidget* widget = widgetOf(window))
    {
        // Clears the three states and leaves visibility alone: a hidden widget stays hidden. The
        // Qt Quick call below also shows its window.
        const Qt::WindowStates bits = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        if ((widget->windowState() & bits) != 0)
            widget->setWindowState(widget->windowState() & ~bits);
    }
    else if (QWindow* quick = quickWindowOf(window))
    {
        quick->showNormal();
    }
}

void IForm::flash(bool on)
{
    if (m_isChildPanel)
        return;
    const IWindow* window = formWindow();
    // The form's own native window, never the application's others.
    QWindow* native = nullptr;
    if (QWidget* widget = widgetOf(window))
        native = widget->windowHandle();
    else
        native = quickWindowOf(window);
    alertWindow(native, on);
}

// Finds the form that can own a new window: a panel has no window of its own to own others with,
// so the walk goes up to the first form that is not a panel. A panel nested in a panel of a table
// gives the table. If a parent on the way is not a form, the walk stops and the panel reached so
// far is returned, unlike topLevelForm(), which passes over such parents.
IForm* IForm::liftOwner(IForm* owner)
{
    IForm* form = owner;
    for (int step = 0; form != nullptr && step < kMaxOwnerSteps; ++step)
    {
        const IWindow* window = form->formWindow();
        if (window == nullptr || !window->isValid() || !form->isChildPanel())
            break;
        IForm* parent = fromWindow(window->parentWindow(true));
        if (parent == nullptr)
            break;
        form = parent;
    }
    return form;
}

// createWindow() may give no object; the window then stays invalid, which callers detect with
// isValid() rather than by a return value.
void IForm::createFormWindow(IWindow* parent)
{
    IWindow* window = formWindow();
    if (window == nullptr)
        return;
    if (QObject* object = createWindow(parent))
        window->setObject(object, -1);
}

void IForm::createTopLevel(IForm* parent)
{
    // The three flags are set before the window is created, because formObjectBound() reads them
    // to decide which setup the object gets.
    m_isDialog = false;
    m_isChildPanel = false;
    m_trackResize = true;
    IForm* owner = liftOwner(parent);
    createFormWindow(owner != nullptr ? owner->formWindow() : nullptr);
}

void IForm::createChild(IWindow* parent)
{
    m_isDialog = false;
    m_isChildPanel = true;
    m_trackResize = false;
    createFormWindow(parent);
}

void IForm::createDialog(IForm* owner)
{
    m_isDialog = true;
    m_isChildPanel = false;
    m_trackResize = true;
    IForm* lifted = liftOwner(owner);
    createFormWindow(lifted != nullptr ? lifted->formWindow() : nullptr);
    IWindow* window = formWindow();
    if (window != nullptr && window->isValid())
    {
        // Modality and the data exchange need the object, so both are skipped when creation
        // failed. The exchange runs with `save` false here, before the dialog is shown.
        window->setWindowModality(true, false);
        exchangeDialogData(false);
    }
}

void IForm::formObjectBound()
{
    IWindow* window = formWindow();
    if (window == nullptr || !window->isValid())
        return;
    window->applyTextColor();
    fitToBackground();
    // Added to the flags already there, and just for a true top-level form; a dialog or a panel
    // does not get it.
    if (!m_isDialog && !m_isChildPanel)
        setWindowFlags(windowFlags() | Qt::MaximizeUsingFullscreenGeometryHint);
    else if (m_isChildPanel)
        window->showWindow(false);
    // Binding a second object replaces the watcher: the old one goes first, so the form does not
    // hold two.
    releaseEventWatcher();
    m_eventWatcher = createEventWatcher();
}

void IForm::releaseEventWatcher()
{
    QtFormEventWatcherBase* watcher = m_eventWatcher;
    // The member is cleared before the watcher is detached, so a call that comes back here
    // meanwhile finds nothing to release. That also makes repeated calls harmless: onClose(), a
    // new binding and the destructor may each make one.
    m_eventWatcher = nullptr;
    if (watcher == nullptr)
        return;
    // A watcher that is delivering the event that led here goes once it has returned.
    const bool busy = watcher->isBusy();
    watcher->detachForm();
    // Deleting a busy watcher would destroy an object whose own method is still on the call stack.
    if (busy)
        watcher->releaseWhenIdle();
    else
        delete watcher;
}

void IForm::close(std::int32_t result)
{
    // Stored first, so that the handlers run by the steps below can already read it through
    // modalResult().
    setModalResult(result);
    IWindow* window = formWindow();
    if (window == nullptr || !window->isValid())
        return;
    // A visible dialog is just finished here; its window is destroyed later, by runModal() once
    // exec() returns, or through dialogFinished(). A dialog that is not on screen has no finish to
    // wait for and is destroyed at once.
    if (m_isDialog)
    {
        if (window->isVisible())
            endModal(result);
        else
            window->destroyWindow();
        return;
    }
    if (m_isChildPanel)
    {
        if (!canClose(result))
            return;
        // onClose() is overridable and may destroy the window itself; the guard keeps it from
        // being destroyed a second time.
        QPointer<QObject> object = window->object();
        onClose(result);
        // Only while the window still has its object (a destroyed one lets go of it at once).
        if (IWindow::fromObject(object.data()) == window)
            window->destroyWindow();
        return;
    }
    QPointer<QObject> object = window->object();
    // A refused close leaves the window standing. After an accepted one the window is destroyed
    // here unless the close has already done so.
    if (window->close() && IWindow::fromObject(object.data()) == window)
        window->destroyWindow();
}

void IForm::centerOnOwner()
{
    IWindow* window = formWindow();
    if (window == nullptr)
        return;
    IWindow* owner = window->rootWindow(true);
    // A top-level form is centred over the window that owns it, not over the end of the owners'
    // chain: a table's question opens over the table, though the table is owned by the lobby.
    if (window->parentWindow(false) == nullptr)
    {
        if (IWindow* direct = window->parentWindow(true))
        {
            IWindow* top = direct->rootWindow(false);
            owner = top != nullptr ? top : direct;
        }
    }
    const CPosition screen = availableScreenRect(owner != nullptr ? owner : window);
    const CPosition ownerRect = owner != nullptr ? owner->windowRect() : screen;
    CPosition rect = window->windowRect();
    // Without a rectangle there is nothing to centre, and moving the window would give it a
    // made-up place.
    if (rect.isNull())
        return;
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    // A panel and a borderless form have no frame, so both sizes stay 0. For the others the frame
    // is the window rectangle less the client area.
    if (!(m_isChildPanel && window->isValid()) && !isBorderless())
    {
        const CPosition client = window->clientRect();
        frameWidth = rect.width - client.width;
        frameHeight = rect.height - client.height;
        // Without a frame yet the usual desktop frame is assumed.
        if (frameWidth <= 0)
            frameWidth = 8;
        if (frameHeight <= 0)
            frameHeight = 22;
    }
    // An owner 1000 wide at x 100 and a form 400 wide with a frame of 8 give (1000 - 400 - 8) / 2
    // + 100 = 396. The sum is done in 64 bits and then clamped, so extreme coordinates cannot
    // overflow.
    rect.x = clampToInt((std::int64_t{ownerRect.width} - rect.width - frameWidth) / 2 + ownerRect.x);
    rect.y = clampToInt((std::int64_t{ownerRect.height} - rect.height - frameHeight) / 2 + ownerRect.y);
    // Without an owner the form was centred on the screen area itself, so there is nothing to
    // correct.
    if (owner != nullptr)
        fitRect(rect, screen, frameWidth, frameHeight);
    window->setWindowRect(rect);
}

// Moves `rect` into `bounds` without changing its size, with each axis handled on its own. A side
// larger than the bounds is centred and sticks out at both ends; otherwise the rectangle is moved
// to the edge it crosses. With bounds.right() at 1920, a form 400 wide that crosses it and a frame
// of 8, x becomes 1920 - 8 - 400 = 1512.
void IForm::fitRect(CPosition& rect, const CPosition& bounds, std::int32_t frameWidth, std::int32_t frameHeight)
{
    if (bounds.width < rect.width)
        rect.x = clampToInt((std::int64_t{bounds.width} - rect.width - frameWidth) / 2 + bounds.x);
    else if (rect.left() < bounds.left())
        rect.x = bounds.left();
    else if (bounds.right() < rect.right())
        rect.x = clampToInt(std::int64_t{bounds.right()} - frameWidth - rect.width);
    if (bounds.height < rect.height)
        rect.y = clampToInt((std::int64_t{bounds.height} - rect.height - frameHeight) / 2 + bounds.y);
    else if (rect.top() < bounds.top())
        rect.y = bounds.top();
    else if (bounds.bottom() < rect.bottom())
        rect.y = clampToInt(std::int64_t{bounds.bottom()} - frameHeight - rect.height);
}

void IForm::bringToFront(bool force)
{
    // Called on a panel, this lifts the top-level form that holds it. Without `force` a form that
    // is already active is left alone, and one that is not is raised but does not ask for the
    // activation.
    IForm* top = topLevelForm();
    if (top == nullptr)
        return;
    IWindow* window = top->formWindow();
    if (window == nullptr || !window->isValid())
        return;
    if (!force && top->isActiveForm(false))
        return;
    // There is no foreground lock to get around: show, restore, raise and ask for the
    // activation; a window manager may refuse it.
    if (window->isHidden())
        window->showWindow(true);
    if (top->isMinimized())
        top->showNormal();
    window->raise();
    // Its own questions and dialogs stay above it.
    raiseOwnedWindows(nativeWindowOf(window));
    if (force)
        top->activate();
}

void IForm::setBorderless()
{
    IWindow* window = formWindow();
    if (m_isChildPanel || window == nullptr || !window->isValid() || isBorderless())
        return;
    // From here on isBorderless() answers true, which makes a second call do nothing and tells
    // centerOnOwner() to count no frame.
    window->object()->setProperty(kFormBorderlessProperty, true);
    // Replaces the whole set of flags instead of adding to it, so hints set earlier are dropped.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Without a compositing manager the see-through pixels would show black: the form stays
    // opaque and paints its own background.
    if (QWidget* widget = widgetOf(window); widget != nullptr && translucentWindowsShown())
        widget->setAttribute(Qt::WA_TranslucentBackground);
    window->applyTextColor();
}

bool IForm::isBorderless() const
{
    const IWindow* window = formWindow();
    if (window == nullptr || !window->isValid())
        return false;
    const QVariant value = window->object()->property(kFormBorderlessProperty);
    return value.isValid() && value.toBool();
}

void IForm::updateWindowButtons()
{
    IWindow* window = formWindow();
    if (m_isChildPanel || window == nullptr || !window->isValid())
        return;
    std::uint32_t flags = static_cast<std::uint32_t>(windowFlags());
    // The two masks differ in a single bit, 0x4000, which is cleared for a dialog or a modal
    // window and kept for the others. Bits outside the masks' gaps pass through unchanged.
    if (m_isDialog || window->isModal())
        flags &= 0x7FFE3FFFu;
    else
        flags &= 0x7FFE7FFFu;
    if (!isBorderless())
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(static_cast<std::int32_t>(flags));
}

void IForm::setFormRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    setFormRect(CPosition(x, y, width, height, 0, 0));
}

void IForm::setFormRect(const CPosition& rect)
{
    IWindow* window = formWindow();
    if (window == nullptr)
        return;
    // An unchanged rectangle returns before any of the geometry hooks run.
    const CPosition current = window->windowRect();
    if (rect == current)
        return;
    // The order counts: begin marks the change as running, formResizing() may alter `proposed`,
    // the window takes whatever it left there, and end clears the mark. While the mark is set,
    // onMenuBarResized() moves the children but does not resize the window inside this resize.
    beginGeometryChange(current);
    CPosition proposed = rect;
    formResizing(current, proposed, 10);
    window->setWindowRect(proposed);
    endGeometryChange(proposed, proposed.width != current.width || proposed.height != current.height);
}

// The lock lives in the watcher: a form without one reports unlocked, and lock() and unlock() do
// nothing on it. A lock is lost when the watcher is replaced.
bool IForm::isLocked() const
{
    return m_eventWatcher != nullptr && m_eventWatcher->isLocked();
}

void IForm::lock()
{
    if (m_eventWatcher != nullptr)
        m_eventWatcher->lock();
}

void IForm::unlock()
{
    if (m_eventWatcher != nullptr)
        m_eventWatcher->unlock();
}

// Shows the dialog and returns without waiting; the outcome comes through dialogFinished().
// `owner` becomes the parent only when the window is created here: for a window that already
// exists it matters just for the raise.
void IForm::showDialog(IForm* owner, FormFinishedCallback onFinished, bool raiseAboveOwner)
{
    IForm* lifted = liftOwner(owner);
    IWindow* window = formWindow();
    if (window == nullptr)
        return;
    if (!window->isValid())
        createDialog(lifted);
    if (!window->isValid())
    {
        // A dialog that could not be created still answers, with 0 and unchecked, so the caller is
        // not left waiting. An auto-delete form is gone after this, hence the return straight
        // away.
        if (onFinished)
            onFinished(0, false);
        if (m_autoDelete)
            delete this;
        return;
    }
    // A modeless box keeps the modality it was made with: the attribute would make it modal.
    if (QWidget* widget = widgetOf(window); widget != nullptr && !m_showModeless)
        widget->setAttribute(Qt::WA_ShowModal);
    if (raiseAboveOwner)
        placeAboveOwner(lifted != nullptr ? lifted->formWindow() : nullptr, window->object(), window->kind());
    // The callback and the mark are in place before the show, so that even a finish that comes
    // during the show finds them.
    m_onFinished = std::move(onFinished);
    window->object()->setProperty(kShownAsDialogProperty, true);
    window->showWindow(true);
}

// Blocks in a nested event loop until the dialog finishes and returns the value it finished with,
// or 0 when there is no QDialog to run. The window is destroyed afterwards but the form object is
// not deleted here, even with auto-delete set.
std::int32_t IForm::runModal(IForm* owner, bool raiseAboveOwner)
{
    IForm* lifted = liftOwner(owner);
    IWindow* window = formWindow();
    if (window == nullptr)
        return 0;
    if (!window->isValid())
        createDialog(lifted);
    auto* dialog = qobject_cast<QDialog*>(window->object());
    if (dialog == nullptr)
        return 0;
    if (raiseAboveOwner)
        placeAboveOwner(lifted != nullptr ? lifted->formWindow() : nullptr, dialog, window->kind());
    QPointer<QDialog> guard = dialog;
    // Handlers run inside exec() may delete the form, so from here on the code uses local
    // variables and no member.
    const std::int32_t result = dialog->exec();
    // The form may have gone during the run (its dialog then names no window any more, and is
    // deleted from the event loop); nothing of it is touched then.
    if (!guard.isNull() && IWindow::fromObject(guard.data()) == window)
        window->destroyWindow();
    return result;
}

// Ends the dialog with `result`, which exec() returns and the finished signal carries. The window
// itself is not destroyed here.
void IForm::endModal(std::int32_t result)
{
    IWindow* window = formWindow();
    if (window == nullptr)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window->object()))
        dialog->done(result);
}

void IForm::showWindowModal()
{
    IWindow* window = formWindow();
    if (window == nullptr || !window->isValid())
    {
        // Nothing can be shown without an object, and an auto-delete form has no finish that would
        // release it later. Callers must not use such a form after this call.
        if (m_autoDelete)
            delete this;
        return;
    }
    // Modality and flags are settled before the show, as Qt applies a change of modality to a
    // visible window only at its next show.
    window->setWindowModality(true, false);
    setWindowFlags(windowFlags() & ~static_cast<std::int32_t>(Qt::WindowMinimizeButtonHint));
    window->showWindow(true);
}

// Hook for moving values between the controls and the form's data. The base has none to move and
// reports success; createDialog() calls it with `save` false and ignores the answer.
bool IForm::exchangeDialogData(bool save)
{
    (void)save;
    return true;
}

void IForm::reportInvalidValue(std::int32_t controlId)
{
    IWindow* window = formWindow();
    if (window == nullptr || !window->isValid())
        return;
    // The box names what was typed, so that the player sees which value is meant (a password's
    // text never shows); an empty field is told as missing.
    zad::base::CStringUtf8 text = CStringBundle::getGlobalText(kInvalidValueKey);
    if (IWindow* control = window->findChildById(controlId))
    {
        // The field takes the focus before the box opens, so the player is back in it when the box
        // closes.
        control->setFocus();
        if (const auto* edit = dynamic_cast<const IEdit*>(control); edit != nullptr && !edit->passwordMode())
        {
            // simplified() trims the text and joins runs of white space, so a field holding just
            // spaces counts as missing.
            QString value = formToQ(control->text()).simplified();
            if (value.isEmpty())
            {
                text = CStringBundle::getGlobalText(kMissingValueKey);
            }
            else
            {
                // A text of 45 characters is shown as its first 40 and an ellipsis; one of exactly
                // 40 is shown whole.
                if (value.size() > kShownValueLength)
                    value = value.left(kShownValueLength) + QChar(0x2026);
                text = CStringBundle::globalTextWithArg(kNamedInvalidValueKey, value.toUtf8().constData());
            }
        }
    }
    zad::base::CStringUtf8 caption;
    if (QWidget* widget = widgetOf(window))
        caption = Poker::common::fromQString(widget->windowTitle());
    else if (QWindow* quick = quickWindowOf(window))
        caption = Poker::common::fromQString(quick->title());
    messageBoxAsync(2, text, caption, false, false,
                    zad::base::CStringUtf8(), false, [](std::int32_t, bool) {}, zad::base::CStringUtf8(),
                    zad::base::CStringUtf8());
}

bool IForm::onKeyDown(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text,
                      std::int32_t nativeVirtualKey)
{
    (void)key;
    (void)modifiers;
    (void)text;
    (void)nativeVirtualKey;
    return false;
}

bool IForm::onKeyPressed(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text)
{
    (void)key;
    (void)modifiers;
    (void)text;
    return false;
}

bool IForm::beginGeometryChange(const CPosition& current)
{
    (void)current;
    // An override that does not call this version must keep the flag itself. Begin and end go in
    // pairs: a flag left set would keep onMenuBarResized() from giving the window its client size.
    m_geometryChanging = true;
    return false;
}

bool IForm::endGeometryChange(const CPosition& rect, bool sizeChanged)
{
    (void)rect;
    (void)sizeChanged;
    m_geometryChanging = false;
    return false;
}

void IForm::onClose(std::int32_t result)
{
    (void)result;
    // An override should end up here too, or the watcher lives on until a new binding or the
    // destructor releases it. Being called from an event of the watcher is allowed for: a busy one
    // is released later.
    releaseEventWatcher();
}

// Shrinks `size` to the proportions of `aspect`, counting just the part inside the extra width and
// height, which do not scale. With no extras, 1000 x 700 at 800 x 600 first asks for a height of
// 750; that is more than 700, so the height stays and the width becomes 933. With 1000 x 800 the
// width stays and the height becomes 750.
void IForm::keepAspectRatio(CSize& size, const CSize& aspect)
{
    // A design side of 0 divides nothing: the size stays.
    if (aspect.width <= 0 || aspect.height <= 0)
        return;
    const double ratio = static_cast<double>(aspect.width) / aspect.height;
    const std::int32_t left = extraWidth();
    const std::int32_t top = extraHeight();
    std::int32_t height = clampToInt(std::int64_t{top} + roundToInt((static_cast<double>(size.width) - left) / ratio));
    std::int32_t width = size.width;
    if (size.height < height)
    {
        height = size.height;
        width = clampToInt(std::int64_t{left} + roundToInt((static_cast<double>(size.height) - top) * ratio));
    }
    size = CSize(width, height);
}

void IForm::keepDesignAspectRatio(CSize& size)
{
    keepAspectRatio(size, designSize());
}

void IForm::shiftChildren(std::int32_t dy)
{
    IWindow* window = formWindow();
    if (window == nullptr)
        return;
    // The children are collected as guarded pointers first, because moving one can run code that
    // destroys another or changes the list. One that is gone by its turn is skipped.
    std::vector<QPointer<QObject>> children;
    for (IWindow* child : window->childWindows())
        children.emplace_back(child->object());
    for (const QPointer<QObject>& object : children)
    {
        if (IWindow* child = IWindow::fromObject(object.data()))
            shiftChild(*child, dy);
    }
}

void IForm::shiftChild(IWindow& child, std::int32_t dy)
{
    auto* control = dynamic_cast<IControl*>(&child);
    if (control == nullptr)
        return;
    // The design position moves along with the window, so a later layout starts from the shifted
    // place instead of undoing the shift. updatePosition() comes last, when both stored positions
    // already hold the new rectangle. A negative `dy` moves the control up; children that are not
    // controls are left where they are.
    CPosition moved = control->designPosition;
    moved.y = clampToInt(std::int64_t{moved.y} + dy);
    control->setDesignPosition(moved);
    child.setWindowRect(moved);
    control->currentPosition = moved;
    control->updatePosition();
}

IForm* IForm::createMessageBoxForm(std::int32_t icon, const zad::base::CStringUtf8& text,
                                   const zad::base::CStringUtf8& caption, bool isQuestion,
                                   const zad::base::CStringUtf8& checkText, bool checked,
                                   const zad::base::CStringUtf8& okText, const zad::base::CStringUtf8& noText)
{
    (void)icon;
    (void)text;
    (void)caption;
    (void)isQuestion;
    (void)checkText;
    (void)checked;
    (void)okText;
    (void)noText;
    // The base form has no box form of its own to offer; a derived class can return one.
    return nullptr;
}

// The event handlers from here to onFocusChanged() have no effect in the base class, and those
// with a result answer false. A derived form overrides the ones it needs.
void IForm::onMove(const CPoint& newPos, const CPoint& oldPos)
{
    (void)newPos;
    (void)oldPos;
}

void IForm::formActivated(bool active, bool isActiveForm)
{
    (void)active;
    (void)isActiveForm;
}

// `proposed` is also an output: setFormRect() applies what an override leaves in it and does not
// look at the returned value.
bool IForm::formResizing(const CPosition& current, CPosition& proposed, std::int32_t edge)
{
    (void)current;
    (void)proposed;
    (void)edge;
    return false;
}

void IForm::onMinimized() {}
void IForm::onMaximized() {}
void IForm::onRestored() {}

void IForm::onMouseMove(const CPoint& pos, bool leftDown, bool rightDown)
{
    (void)pos;
    (void)leftDown;
    (void)rightDown;
}

void IForm::onMouseDown(const CPoint& pos, bool left, bool right)
{
    (void)pos;
    (void)left;
    (void)right;
}

void IForm::onMouseUp(const CPoint& pos, bool left, bool right)
{
    (void)pos;
    (void)left;
    (void)right;
}

void IForm::onMouseDoubleClick(const CPoint& pos, bool left, bool right)
{
    (void)pos;
    (void)left;
    (void)right;
}

void IForm::onMouseEnter(const CPoint& pos)
{
    (void)pos;
}

void IForm::onMouseLeave() {}

bool IForm::onContextMenu(const CPoint& globalPos, const CPoint& pos, bool byMouse)
{
    (void)globalPos;
    (void)pos;
    (void)byMouse;
    return false;
}

bool IForm::onBackRequested()
{
    return false;
}

bool IForm::onMouseWheel(const CPoint& pos, std::int32_t delta)
{
    (void)pos;
    (void)delta;
    return false;
}

void IForm::onSwipe(const CPoint& start, std::int32_t direction, const CPoint& end, std::int32_t reverseDirection,
                    double dxMillimetres, double dyMillimetres)
{
    (void)start;
    (void)direction;
    (void)end;
    (void)reverseDirection;
    (void)dxMillimetres;
    (void)dyMillimetres;
}

void IForm::onTapAndHold(const CPoint& pos)
{
    (void)pos;
}

void IForm::onFocusChanged(IWindow* oldFocus, IWindow* newFocus)
{
    (void)oldFocus;
    (void)newFocus;
}

// A form that is not a panel, or has no window yet, is its own answer. From a panel the walk
// passes over nested panels and over parents that are not forms. Null means that the chain holds
// no such form, and callers must expect it.
IForm* IForm::topLevelForm()
{
    const IWindow* window = formWindow();
    if (window == nullptr || !window->isValid() || !m_isChildPanel)
        return this;
    IWindow* parent = window->parentWindow(true);
    for (int step = 0; parent != nullptr && step < kMaxOwnerSteps; ++step)
    {
        IForm* form = fromWindow(parent);
        if (form != nullptr && !(parent->isValid() && form->isChildPanel()))
            return form;
        parent = parent->parentWindow(true);
    }
    return nullptr;
}

// Opens a box and returns at once; `onAnswer` gets the outcome later. A skinned box is used if one
// can be made, otherwise a Qt message box. In both cases the entry in m_messageBoxes is added
// before the show, since dialogFinished() looks the callback up by the box object.
void IForm::messageBoxAsync(std::int32_t icon, const zad::base::CStringUtf8& text,
                            const zad::base::CStringUtf8& caption, bool isQuestion, bool raiseAboveOwner,
                            const zad::base::CStringUtf8& checkText, bool checked, FormFinishedCallback onAnswer,
                            const zad::base::CStringUtf8& okText, const zad::base::CStringUtf8& noText)
{
    if (IForm* skinned = makeSkinnedBox(icon, text, caption, isQuestion, checkText, checked, okText, noText))
    {
        // The skinned dialog's finish reaches dialogFinished through the watcher, which then
        // releases the dialog (message_box.cpp).
        IWindow* ownWindow = formWindow();
        // A form that is not on screen cannot serve as owner; the box is then shown without one.
        IForm* ownerForm = ownWindow != nullptr && ownWindow->isValid() && ownWindow->isVisible() ? this : nullptr;
        QObject* box = skinned->formWindow()->object();
        m_messageBoxes.push_back(CMessageBoxEntry{box, isQuestion, std::move(onAnswer)});
        if (auto* dialog = qobject_cast<QDialog*>(box); dialog != nullptr && m_eventWatcher != nullptr)
            QObject::connect(dialog, &QDialog::finished, m_eventWatcher, &QtFormEventWatcherBase::onModalDialogFinished);
        // Puts an arrow over whatever cursor the application has set, such as a busy one, while
        // the box is open. Qt keeps override cursors on a stack, so this needs the matching
        // restore in dialogFinished().
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        // The box gets no callback of its own: the answer is in this form's entry, and the box's
        // own dialogFinished() then leaves its release to this form.
        skinned->showDialog(ownerForm, nullptr, raiseAboveOwner);
        return;
    }
    // The owner: the form's own window when it is top-level, else its root window.
    QWidget* parentWidget = nullptr;
    QWindow* parentWindow = nullptr;
    IWindow* window = formWindow();
    if (window != nullptr && window->isValid())
    {
        IWindow* ownerWindow = window->isTopLevel() ? window : window->rootWindow(false);
        // A hidden owner is not used: a box that is window-modal to it would have no visible
        // window to belong to.
        if (ownerWindow != nullptr && ownerWindow->isValid() && ownerWindow->isVisible())
        {
            parentWidget = widgetOf(ownerWindow);
            if (parentWidget != nullptr)
                parentWindow = parentWidget->window()->windowHandle();
            else
                parentWindow = quickWindowOf(ownerWindow);
        }
    }
    auto* box = new QtCustomMessageBox(parentWidget, parentWindow);
    // The box deletes itself when it closes, so nothing here releases it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (!m_modelessBox)
        box->setAttribute(Qt::WA_ShowModal);
    box->setText(formToQ(text));
    box->setWindowTitle(formToQ(caption));
    box->setIcon(static_cast<QMessageBox::Icon>(icon));
    if (m_modelessBox)
        box->setWindowModality(Qt::NonModal);
    else
        box->setWindowModality(parentWidget != nullptr || parentWindow != nullptr ? Qt::WindowModal
                                                                                  : Qt::ApplicationModal);
    box->setWindowFlags(box->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QPushButton* accept = box->addButton(isQuestion ? QMessageBox::Yes : QMessageBox::Ok);
    if (!okText.empty())
        accept->setText(formToQ(okText));
    // The accepting button is the default, so the Enter key answers OK or Yes.
    box->setDefaultButton(accept);
    if (isQuestion)
    {
        QPushButton* no = box->addButton(QMessageBox::No);
        if (!noText.empty())
            no->setText(formToQ(noText));
    }
    if (!checkText.empty())
    {
        auto* checkBox = new QCheckBox(formToQ(checkText), box);
        checkBox->setChecked(checked);
        box->setCheckBox(checkBox);
    }
    if (!m_extraButtonText.empty())
    {
        // The box finishes as for any button but OK; the answer says which one it was.
        QPointer<QMessageBox> guard = box;
        QPointer<QPushButton> extra = box->addButton(formToQ(m_extraButtonText), QMessageBox::ActionRole);
        onAnswer = [guard, extra, onAnswer = std::move(onAnswer)](std::int32_t result, bool checkedNow) {
            // The answer can also come from closeMessageBoxes() or closeMessageBox(), when the box
            // may already be gone. The guards then make `pressed` false and the plain result goes
            // on to the caller.
            const bool pressed = !guard.isNull() && !extra.isNull() && guard->clickedButton() == extra.data();
            if (onAnswer)
                onAnswer(pressed ? kBoxResultExtra : result, checkedNow);
        };
    }
    m_messageBoxes.push_back(CMessageBoxEntry{box, isQuestion, std::move(onAnswer)});
    if (m_eventWatcher != nullptr)
        QObject::connect(box, &QDialog::finished, m_eventWatcher, &QtFormEventWatcherBase::onModalDialogFinished);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Done before the show, so that the box first appears with its transient parent already set.
    if (raiseAboveOwner && window != nullptr)
        placeAboveOwner(window->rootWindow(true), box, WindowKindWidgets);
    box->show();
}

void IForm::onMenuBarResized(IMenu* menu, const CSize& oldSize, const CSize& newSize)
{
    (void)menu;
    // A change of width alone moves nothing.
    if (oldSize.height == newSize.height)
        return;
    const std::int32_t dy = clampToInt(std::int64_t{newSize.height} - oldSize.height);
    // A resize already running sets the window's size itself, so here the children just follow the
    // menu bar: from 20 to 40 high they move down by 20, and back to 20 they move up by 20.
    if (m_geometryChanging)
    {
        shiftChildren(dy);
        return;
    }
    const std::int32_t width = backgroundWidth();
    const std::int32_t height = backgroundHeight();
    // Without a background size there is no client size to restore; the children stay put as well.
    if (width <= 0 || height <= 0)
        return;
    // The watcher is locked just around the size the form gives itself, and the children are
    // shifted after the unlock.
    lock();
    if (IWindow* window = formWindow())
        window->setClientSize(width, height);
    unlock();
    shiftChildren(dy);
}

void IForm::onMenuCommand(IMenu* menu, IMenuItem* item, std::int32_t id)
{
    (void)menu;
    (void)item;
    (void)id;
}

// Tells whether the user is working in the top-level form that holds this one. With
// `acceptOwnMessageBox` an open modal widget can stand in for the form, so a form stays active
// while its own box is up.
bool IForm::isActiveForm(bool acceptOwnMessageBox)
{
    IForm* top = topLevelForm();
    if (top == nullptr)
        return false;
    // The desktop's foreground window is the application's active window while the
    // application is active.
    auto test = [](QWidget* widget) {
        if (widget == nullptr)
            return false;
        if (widget != QApplication::activeWindow() && widget != QApplication::activeModalWidget())
            return false;
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    };
    if (acceptOwnMessageBox)
    {
        if (QWidget* modal = QApplication::activeModalWidget())
        {
            // A message box missing from this form's list belongs to someone else, so the form's
            // own window is tested instead. Any other active modal widget is accepted without
            // asking whose it is.
            bool foreignBox = false;
            if (qobject_cast<QMessageBox*>(modal) != nullptr)
            {
                foreignBox = true;
                for (const CMessageBoxEntry& entry : top->m_messageBoxes)
                {
                    if (entry.box == modal)
                        foreignBox = false;
                }
            }
            if (!foreignBox)
                return test(modal);
        }
    }
    // A Qt Quick window is not a widget, so it is compared with the focus window, under the same
    // condition that the application is active.
    IWindow* window = top->formWindow();
    if (QWindow* quick = quickWindowOf(window))
        return quick == QGuiApplication::focusWindow() &&
               QGuiApplication::applicationState() == Qt::ApplicationActive;
    return test(widgetOf(window));
}

// Serves two cases: the form's own dialog finishing, when `sender` is the form's object, and a box
// the form opened, when it is not. A callback may delete the form, so nothing of it is used after
// one unless the window still has its object.
void IForm::dialogFinished(QObject* sender, std::int32_t result)
{
    IWindow* window = formWindow();
    if (window != nullptr && sender != nullptr && sender == window->object())
    {
        const bool shownAsDialog = sender->property(kShownAsDialogProperty).toBool();
        // The mark is good for one finish; a later run of the same object by other means is not
        // taken for a showDialog() one.
        sender->setProperty(kShownAsDialogProperty, QVariant());
        if (!m_onFinished)
        {
            // A dialog shown without a callback ends like one with it (an about box): nothing
            // else would release it. A skinned box is released by the form that asked it.
            if (shownAsDialog && dynamic_cast<CMessageBoxFormData*>(this) == nullptr)
                destroyFinishedLater();
            return;
        }
        bool checked = false;
        // `checked` comes from the first child check box that is not hidden, and is false when
        // there is none.
        for (IWindow* child : window->childWindows())
        {
            auto* checkBox = dynamic_cast<ICheckBox*>(child);
            if (checkBox != nullptr && !child->isHidden())
            {
                checked = checkBox->isChecked();
                break;
            }
        }
        // The callback is moved out before it is called, so a second finish cannot call it again.
        // A moved-from function has no defined content, hence the explicit null.
        FormFinishedCallback callback = std::move(m_onFinished);
        m_onFinished = nullptr;
        QPointer<QObject> object = sender;
        callback(result, checked);
        // The callback may have destroyed the form, whose window then let go of its object.
        if (IWindow::fromObject(object.data()) != nullptr)
            destroyFinishedLater();
        return;
    }

    // Takes back the arrow cursor of messageBoxAsync(). It stands before the search because boxes
    // closed by closeMessageBoxes() have no entry left when their finish arrives, yet their cursor
    // must still go.
    QApplication::restoreOverrideCursor();
    for (auto it = m_messageBoxes.begin(); it != m_messageBoxes.end(); ++it)
    {
        if (it->box != sender)
            continue;
        // Everything needed is copied out and the entry erased before the callback runs: the
        // callback may open or close boxes, which would invalidate the iterator, or delete this
        // form.
        FormFinishedCallback callback = std::move(it->onAnswer);
        const bool question = it->isQuestion;
        m_messageBoxes.erase(it);
        if (IForm* skinned = fromWindow(IWindow::fromObject(sender)))
        {
            finishSkinnedBox(skinned, sender, result, std::move(callback));
            return;
        }
        if (!callback)
            return;
        // A finish with 1 answers 5 for a question and 1 for a notice; any other result answers 6
        // or 0.
        const std::int32_t answer = result == 1 ? (question ? 5 : 1) : (question ? 6 : 0);
        bool checked = false;
        if (auto* box = qobject_cast<QMessageBox*>(sender))
            checked = box->checkBox() != nullptr && box->checkBox()->isChecked();
        callback(answer, checked);
        return;
    }
}

// The finish is still being delivered from the dialog's own signal, so destroying it now would
// pull the object from under its caller. A timer of 0 puts it off to the event loop. Callers have
// checked that the window and its object exist.
void IForm::destroyFinishedLater()
{
    IWindow* window = formWindow();
    QObject* object = window->object();
    // The step dies with the object: a window destroyed meanwhile leaves nothing to do.
    QTimer::singleShot(0, object, [object] {
        zad::base::callGuarded("IForm::destroyFinishedLater", [object] {
            // The form is looked up again from the object instead of captured, since it may have
            // let go of the object by now.
            IForm* form = fromWindow(IWindow::fromObject(object));
            if (form == nullptr)
                return;
            form->formWindow()->destroyWindow();
            // The window goes first, then the form, if it was told to delete itself; any other
            // form stays with whoever holds it.
            if (form->m_autoDelete)
                delete form;
        });
    });
}

void IForm::registerMessageBox(QObject* box)
{
    // Removing an earlier entry first keeps a box from being listed twice. The new entry has no
    // callback: the box is closed along with the others and counts as the form's own in
    // isActiveForm(), but answers nobody.
    unregisterMessageBox(box);
    m_messageBoxes.push_back(CMessageBoxEntry{box, false, nullptr});
}

void IForm::unregisterMessageBox(QObject* box)
{
    for (auto it = m_messageBoxes.begin(); it != m_messageBoxes.end(); ++it)
    {
        if (it->box == box)
        {
            // Erasing invalidates the iterator, so the loop ends here. A callback in the entry is
            // dropped without being called.
            m_messageBoxes.erase(it);
            return;
        }
    }
}

void IForm::closeBox(QObject* box)
{
    releaseSkinnedBoxLater(box);
    auto* dialog = qobject_cast<QDialog*>(box);
    // A modal dialog is ended with result 0, which dialogFinished() does not take for an
    // acceptance; any other widget is simply closed.
    if (dialog != nullptr && dialog->isModal())
        dialog->done(0);
    else if (auto* widget = qobject_cast<QWidget*>(box))
        widget->close();
}

void IForm::closeMessageBoxes()
{
    // Cleared first: the finish of each closed box finds no entry and calls nothing.
    std::vector<CMessageBoxEntry> boxes = std::move(m_messageBoxes);
    m_messageBoxes.clear();
    for (CMessageBoxEntry& entry : boxes)
    {
        closeBox(entry.box);
        if (entry.onAnswer)
            entry.onAnswer(0, false);
    }
}

void IForm::closeLastMessageBox()
{
    // The last entry is the box opened or registered most recently.
    if (!m_messageBoxes.empty())
        closeMessageBox(m_messageBoxes.back().box);
}

void IForm::closeMessageBox(QObject* box)
{
    const auto standing = [this, box]
    {
        return std::find_if(m_messageBoxes.begin(), m_messageBoxes.end(),
                            [box](const CMessageBoxEntry& entry) { return entry.box == box; });
    };
    if (box == nullptr || standing() == m_messageBoxes.end())
        return;
    // The box's finish usually answers it (dialogFinished); one that finishes later is answered
    // here, once.
    closeBox(box);
    // Searched again, because closing the box can change the list and invalidate iterators found
    // earlier. No entry means that the finish has already given the answer.
    const auto it = standing();
    if (it == m_messageBoxes.end())
        return;
    FormFinishedCallback callback = std::move(it->onAnswer);
    m_messageBoxes.erase(it);
    if (callback)
        callback(0, false);
}

CPosition availableScreenRect(const IWindow* window)
{
    // No window means the primary screen. With no screen at all the result is a default rectangle,
    // which callers have to expect.
    QScreen* screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return CPosition();
    return CPosition(screen->availableGeometry());
}

void applyOwnerScreen(QObject* object)
{
    if (object == nullptr)
        return;
    const QVariant value = object->property(kFormOwnerScreenProperty);
    if (!value.isValid())
        return;
    auto* screen = value.value<QScreen*>();
    if (screen == nullptr)
    {
        object->setProperty(kFormOwnerScreenProperty, QVariant());
        return;
    }
    // Applied once the window exists; until then the property waits.
    QWindow* window = nullptr;
    if (auto* widget = qobject_cast<QWidget*>(object))
        window = widget->windowHandle();
    else
        window = qobject_cast<QWindow*>(object);
    if (window == nullptr)
        return;
    // Cleared before the move, so that events set off by the move cannot apply the same screen
    // again.
    object->setProperty(kFormOwnerScreenProperty, QVariant());
    if (window->screen() == screen)
        return;
    window->setScreen(screen);
    // On its new screen the window goes over its owner.
    if (auto* form = dynamic_cast<IForm*>(IWindow::fromObject(object)))
        form->centerOnOwner();
}

void applyOwnerWindow(QWidget* widget)
{
    if (widget == nullptr)
        return;
    const QVariant value = widget->property(kFormOwnerWindowProperty);
    if (!value.isValid())
        return;
    // The property is used up by this call even if nothing comes of it, so call this once the
    // widget has its native window. applyOwnerScreen() differs: there the property waits.
    widget->setProperty(kFormOwnerWindowProperty, QVariant());
    auto* owner = value.value<QWindow*>();
    QWindow* handle = widget->windowHandle();
    if (owner == nullptr || handle == nullptr)
        return;
    handle->setTransientParent(owner);
    // The new owner counts from the next show.
    if (widget->isVisible())
    {
        widget->hide();
        widget->show();
    }
}

void placeAboveOwner(IWindow* owner, QObject* object, std::int32_t kind)
{
    (void)kind;
    if (owner != nullptr && owner->isValid())
    {
        QObject* ownerObject = owner->object();
        // An owner that is already the active or focus window needs no help: neither the owner nor
        // the stacking is changed.
        if (ownerObject == QApplication::activeWindow() || ownerObject == QGuiApplication::focusWindow())
            return;
    }
    // Above the owner's chain of owned windows: a transient of the last one, raised without
    // being activated.
    QWindow* ownerHandle =
        owner != nullptr && owner->isValid() ? nativeWindowOf(owner) : QGuiApplication::focusWindow();
    if (ownerHandle == nullptr)
        return;
    // Hanging the window on the last owned one, not on the owner itself, keeps it above boxes the
    // owner already has open.
    QWindow* last = findLastOwnedWindow(ownerHandle);
    QWindow* own = nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget != nullptr && widget->isWindow())
    {
        // winId() makes Qt create the native window now; before that there is no handle to give a
        // transient parent.
        if (widget->windowHandle() == nullptr)
            widget->winId();
        own = widget->windowHandle();
    }
    else if (widget == nullptr)
    {
        own = qobject_cast<QWindow*>(object);
    }
    // The window may itself be the last in the chain, and must not become its own owner.
    if (own != nullptr && last != nullptr && last != own)
        own->setTransientParent(last);
    if (widget != nullptr)
        widget->raise();
    else if (own != nullptr)
        own->raise();
}

void setOwnerScreen(QObject* object, QWindow* ownerWindow)
{
    // With a single screen there is no choice to make. Otherwise the screen is just noted on the
    // object, and applyOwnerScreen() moves the window once it exists.
    if (object == nullptr || QGuiApplication::screens().size() < 2)
        return;
    QScreen* screen = nullptr;
    if (ownerWindow != nullptr)
        screen = ownerWindow->screen();
    else if (QWindow* focus = QGuiApplication::focusWindow())
        screen = focus->screen();
    if (screen != nullptr)
        object->setProperty(kFormOwnerScreenProperty, screenVariant(screen));
}

}  // namespace Poker::scl
