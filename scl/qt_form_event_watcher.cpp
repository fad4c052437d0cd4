/*
 * Translates the Qt events of a form's window into calls on the IForm, and runs follow-up work
 * such as aspect-ratio correction from zero or short timers. eventFilter admits just events of the
 * form's own object and passes them to filterFormEvent, which picks the handler. A call into the
 * form may end in detachForm, which nulls m_form, so handlers test m_form again before going on.
 * Handlers run through guarded, whose busy count keeps the watcher alive until the outermost one
 * returns. Resize, min/max and orientation follow-ups share m_pendingTimer, so a new request
 * replaces the waiting one. The derived QtFormEventWatcher supplies the gesture grabs for widgets.
 */
#include "scl/qt_form_event_watcher.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsView>
#include <QHelpEvent>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTapAndHoldGesture>
#include <QTimer>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <cstdlib>
#include <limits>

#include "base/logging/call_guarded.h"
#include "config/qt_text.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/form_native_geometry.h"
#include "scl/int_clamp.h"
#include "scl/qt_gesture_recognizer.h"
#include "scl/window.h"

namespace Poker::scl
{

namespace
{

// Names of dynamic properties. The first two are set on the window's object; the other three sit
// on timers made here and carry data to the slot that fires. kFormProperty holds the window's
// QObject, from which onDeleteForm finds the form.
const char kQtFormEventWatcherModalResultProperty[] = "sclDlgModalResult";
const char kQtFormEventWatcherBorderlessProperty[] = "sclBorderlessFlag";
const char kOldStateProperty[] = "OldState";
const char kCurrStateProperty[] = "CurrState";
const char kFormProperty[] = "sclForm";

// Wait after the latest resize before the aspect ratio is corrected; a further resize event starts
// it anew, so a drag of the window edge is corrected once it pauses.
constexpr int kResizeDelayMs = 50;
// Marks the drag anchor as empty. Zero or -1 would not do, as both are possible mouse coordinates.
constexpr int kUnset = std::numeric_limits<int>::min();

// The first visible, enabled button among the form's children with one of the ids.
IButton* findDefaultButton(const IWindow* window, std::int32_t id)
{
    for (IWindow* child : window->childWindows())
    {
        // A cross-cast from the window interface to the button interface; it gives null for
        // children that are no buttons.
        auto* button = dynamic_cast<IButton*>(child);
        if (button != nullptr && child->isVisible() && child->isEnabled() && child->controlId() == id)
            return button;
    }
    return nullptr;
}

CPoint toPoint(const QPoint& point)
{
    return CPoint(point.x(), point.y());
}

}  // namespace

// Marks the watcher busy for the length of one handler and deletes it afterwards when the form
// let go of it meanwhile.
class QtFormEventWatcherBase::CBusyScope
{
public:
    explicit CBusyScope(QtFormEventWatcherBase& watcher) : m_watcher(watcher) { ++m_watcher.m_busy; }
    ~CBusyScope()
    {
        // The count falls before the release test, which acts at zero alone. With one handler
        // nested in another the count goes 2, 1, 0, and the watcher is released at the last step.
        --m_watcher.m_busy;
        m_watcher.releaseIfAsked();
    }
    // A copy would lower the count twice for a single raise and release the watcher under a
    // running handler.
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    QtFormEventWatcherBase& m_watcher;
};

template <typename Body>
void QtFormEventWatcherBase::guarded(const char* where, Body&& body)
{
    // Declared ahead of the call so that it ends after it: the body may use the watcher to its
    // last statement even if the form let go of it on the way.
    CBusyScope busy(*this);
    zad::base::callGuarded(where, std::forward<Body>(body));
}

void QtFormEventWatcherBase::releaseIfAsked()
{
    if (m_busy == 0 && m_releaseWhenIdle)
    {
        // Cleared first so that the deletion is asked for once. deleteLater is needed because Qt
        // may still be inside this object's event filter or slot.
        m_releaseWhenIdle = false;
        deleteLater();
    }
}

QtFormEventWatcherBase::QtFormEventWatcherBase(IForm* form) : QObject(nullptr), m_form(form), m_dragAnchor(kUnset, kUnset)
{
    IWindow* window = form != nullptr ? form->formWindow() : nullptr;
    QObject* object = window != nullptr ? window->object() : nullptr;
    m_formObject = object;
    // The plain address is kept as well because a QPointer is already cleared when destroyed is
    // emitted. onDestroyed compares it and does not dereference it.
    m_formObjectRaw = object;
    if (object != nullptr)
    {
        object->installEventFilter(this);
        connect(object, &QObject::destroyed, this, &QtFormEventWatcherBase::onDestroyed);
        // Main forms follow the user's moves and resizes of their window (a child of this).
        if (!form->isDialog() && !form->isChildPanel())
            new QtUserGeometryWatcher(this, object);
    }
    if (isMainForm())
    {
        if (QScreen* primary = QGuiApplication::primaryScreen())
        {
            // A Qt 5 screen reports no orientation change until this mask names the orientations
            // of interest, so without it the connection below would stay silent.
            primary->setOrientationUpdateMask(Qt::PortraitOrientation | Qt::LandscapeOrientation |
                                              Qt::InvertedPortraitOrientation | Qt::InvertedLandscapeOrientation);
            connect(primary, &QScreen::orientationChanged, this, &QtFormEventWatcherBase::onOrientationChanged);
        }
    }
    // Taken now so that the first focus change can already say which object lost the focus.
    m_focusObject = QGuiApplication::focusObject();
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::focusObjectChanged, this, &QtFormEventWatcherBase::onFocusObjectChanged);
}

QtFormEventWatcherBase::~QtFormEventWatcherBase()
{
    detachForm();
}

// Cuts the routes from Qt to the form: pending timer, event filter, and the signals of object,
// application and screen. Each step copes with its target being gone, so the destructor may repeat
// it after an earlier detach. Timers from deleteFormLater are left alone, so a deletion already
// asked for still goes ahead while the watcher lives.
void QtFormEventWatcherBase::detachForm()
{
    dropPendingTimer();
    if (QObject* object = m_formObject.data())
    {
        object->removeEventFilter(this);
        disconnect(object, nullptr, this, nullptr);
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        disconnect(app, nullptr, this, nullptr);
    if (QScreen* primary = QGuiApplication::primaryScreen())
        disconnect(primary, nullptr, this, nullptr);
    m_formObject.clear();
    m_form = nullptr;
}

bool QtFormEventWatcherBase::isMainForm() const
{
    return m_form != nullptr && !m_form->isDialog() && !m_form->isChildPanel();
}

bool QtFormEventWatcherBase::isWidgetsDialog() const
{
    const IWindow* window = m_form != nullptr ? m_form->formWindow() : nullptr;
    return window != nullptr && m_form->isDialog() && window->kind() == WindowKindWidgets;
}

std::int32_t QtFormEventWatcherBase::currentWindowState() const
{
    const IWindow* window = m_form != nullptr ? m_form->formWindow() : nullptr;
    QObject* object = window != nullptr ? window->object() : nullptr;
    if (auto* widget = qobject_cast<QWidget*>(object))
        return static_cast<std::int32_t>(widget->windowState());
    if (auto* quickWindow = qobject_cast<QWindow*>(object))
    {
        // QWidget::windowState includes the active bit and QWindow::windowStates does not, so it
        // is added here to make both kinds of window report alike.
        std::int32_t state = static_cast<std::int32_t>(quickWindow->windowStates());
        if (window->isActiveWindow())
            state |= Qt::WindowActive;
        return state;
    }
    return 0;
}

bool QtFormEventWatcherBase::eventFilter(QObject* watched, QEvent* event)
{
    // A true result would keep the event from the object, so whatever is not for this form, or
    // comes while the watcher is locked, passes through untouched.
    if (m_form == nullptr || isLocked() || watched == nullptr || watched != m_formObject.data())
        return false;
    // Stays false unless the handler runs to its end, so a handler cut short lets the event go on
    // to the window.
    bool consumed = false;
    guarded("QtFormEventWatcherBase::eventFilter", [&] { consumed = filterFormEvent(watched, event); });
    return consumed;
}

bool QtFormEventWatcherBase::filterFormEvent(QObject* watched, QEvent* event)
{
    IWindow* window = m_form->formWindow();
    if (window == nullptr || !window->isValid() || watched != window->object())
        return false;
    const bool widgets = window->kind() == WindowKindWidgets;

    // Taken ahead of the drag and gesture steps, since closing may end the form. A Close sent to a
    // widgets dialog is not handled here and falls through to the default case.
    if (event->type() == QEvent::Close && (!m_form->isDialog() || !widgets))
        return handleClose(event);

    handleBorderlessDrag(event);
    // Dragging moves the window, which can raise further events and reach the form before the call
    // returns.
    if (m_form == nullptr)
        return false;

    // Gestures are grabbed while the window is shown and given back when it hides. Widgets windows
    // do the same on activation and deactivation, so an inactive one holds no grab. A swipe is
    // given back only if its gesture type was registered, as there is no valid type number before
    // that.
    if (window->isTopLevel())
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || (widgets && type == QEvent::WindowActivate))
        {
            if (m_form->isSwipeEnabled())
                grabSwipeGesture(true);
            if (m_form->tapAndHoldEnabled())
                grabTapAndHoldGesture(true);
        }
        else if (type == QEvent::Hide || (widgets && type == QEvent::WindowDeactivate))
        {
            if (m_form->isSwipeEnabled() && m_swipeRegistered)
                grabSwipeGesture(false);
            if (m_form->tapAndHoldEnabled())
                grabTapAndHoldGesture(false);
        }
    }

    // Cases that return false let Qt handle the event as well after the form has heard of it.
    // Keys, wheel, context menu, gestures and tooltips can be consumed, depending on what the form
    // or handler answers.
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const CPoint pos = toPoint(mouse->pos());
        const bool left = mouse->button() == Qt::LeftButton;
        const bool right = mouse->button() == Qt::RightButton;
        if (event->type() == QEvent::MouseButtonPress)
            m_form->onMouseDown(pos, left, right);
        else if (event->type() == QEvent::MouseButtonRelease)
            m_form->onMouseUp(pos, left, right);
        else
            m_form->onMouseDoubleClick(pos, left, right);
        return false;
    }
    case QEvent::MouseMove:
    {
        // A move event has no button of its own, so the held buttons come from the buttons() mask,
        // where presses and releases use button().
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_form->onMouseMove(toPoint(mouse->pos()), (mouse->buttons() & Qt::LeftButton) != 0,
                            (mouse->buttons() & Qt::RightButton) != 0);
        return false;
    }
    case QEvent::KeyPress:
        return handleKey(static_cast<QKeyEvent*>(event));
    case QEvent::Enter:
        m_form->onMouseEnter(toPoint(static_cast<QEnterEvent*>(event)->pos()));
        return false;
    case QEvent::Leave:
        m_form->onMouseLeave();
        return false;
    case QEvent::Move:
    {
        auto* move = static_cast<QMoveEvent*>(event);
        handleMove(move->oldPos(), move->pos());
        return false;
    }
    case QEvent::Resize:
    {
        auto* resize = static_cast<QResizeEvent*>(event);
        handleResize(resize->oldSize(), resize->size());
        return false;
    }
    case QEvent::WindowActivate:
        if (widgets && window->isTopLevel())
            m_form->formActivated(true, m_form->isActiveForm(false));
        return false;
    case QEvent::WindowDeactivate:
        if (widgets && window->isTopLevel())
            m_form->formActivated(false, false);
        return false;
    // A QWindow is told of its activation by a focus event (a widget's focus events are its own).
    // A popup (a menu) taking the focus is no change of the active window, as on Qt Widgets.
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (!widgets && window->isTopLevel() && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        {
            const bool in = event->type() == QEvent::FocusIn;
            m_form->formActivated(in, in && m_form->isActiveForm(false));
        }
        return false;
    case QEvent::Wheel:
    {
        auto* wheel = static_cast<QWheelEvent*>(event);
        return m_form->onMouseWheel(toPoint(wheel->position().toPoint()), wheel->angleDelta().y());
    }
    case QEvent::LayoutRequest:
        if (window->isTopLevel())
            applyOwnerScreen(window->object());
        return false;
    case QEvent::ContextMenu:
    {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        CPoint global = toPoint(menu->globalPos());
        CPoint local = toPoint(menu->pos());
        // A keyboard request without a position opens at the client area's corner.
        if (menu->globalPos().isNull())
        {
            const CPosition client = window->clientRect();
            local = CPoint(client.x, client.y);
            global = window->mapToGlobal(local);
        }
        return m_form->onContextMenu(global, local, menu->reason() == QContextMenuEvent::Mouse);
    }
    case QEvent::WindowStateChange:
        if (!m_form->isChildPanel())
            handleStateChange(static_cast<std::int32_t>(static_cast<QWindowStateChangeEvent*>(event)->oldState()));
        return false;
    case QEvent::Gesture:
        return handleGesture(event);
    case QEvent::ToolTip:
        return widgets && handleGraphicsViewToolTip(event);
    default:
        return false;
    }
}

// Asks the form whether it may close and, if so, closes it with the modal result read at the
// start. A refused close and a closed dialog are both consumed; for another form the event goes
// on, so that Qt closes the window itself.
bool QtFormEventWatcherBase::handleClose(QEvent* event)
{
    const std::int32_t result = m_form->modalResult();
    if (!m_form->canClose(result))
    {
        event->ignore();
        if (m_form != nullptr)
        {
            // An invalid QVariant removes a dynamic property, so the result of the refused attempt
            // does not stay on the window for the next one.
            if (IWindow* window = m_form->formWindow(); window != nullptr && window->isValid())
                window->object()->setProperty(kQtFormEventWatcherModalResultProperty, QVariant());
        }
        return true;
    }
    // Copied because onClose can clear both members through detachForm, while the dialog part
    // below still needs them. The QPointer turns null if the object is deleted meanwhile.
    IForm* form = m_form;
    QPointer<QObject> object = m_formObject;
    const bool dialog = form->isDialog();
    // onClose releases this watcher; the form lives on.
    form->onClose(result);
    if (dialog)
    {
        // The dialog's end is reported only if its object still leads to a window after onClose.
        if (IWindow::fromObject(object.data()) != nullptr)
            form->dialogFinished(object.data(), result);
        return true;
    }
    return false;
}

// Lets a window flagged as borderless be dragged by its surface. The anchor is the press position
// inside the window and stays fixed for the whole drag, because each move brings that spot back
// under the pointer. With the anchor at (10,10) and the pointer at (14,9), the delta is (4,-1): a
// window at (100,100) goes to (104,99), and the pointer is at (10,10) in it again.
void QtFormEventWatcherBase::handleBorderlessDrag(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return;
    IWindow* window = m_form->formWindow();
    if (!window->object()->property(kQtFormEventWatcherBorderlessProperty).toBool())
        return;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // buttons() gives the state after the event: a press includes the new button and a release
    // leaves it out. Letting go of the right button with the left still held therefore keeps the
    // drag going.
    const bool leftHeld = (mouse->buttons() & Qt::LeftButton) != 0;
    if (type == QEvent::MouseButtonPress && leftHeld)
    {
        m_dragAnchor = mouse->pos();
    }
    else if (type == QEvent::MouseMove && leftHeld && m_dragAnchor.x() != kUnset)
    {
        const QPoint delta = mouse->pos() - m_dragAnchor;
        if (!delta.isNull())
        {
            const CPosition rect = window->windowRect();
            // Summed in 64 bits and clamped, so a position near the int limits cannot overflow.
            window->setGeometry(clampToInt(std::int64_t{rect.x} + delta.x()),
                                clampToInt(std::int64_t{rect.y} + delta.y()), rect.width, rect.height);
        }
    }
    else if (type == QEvent::MouseButtonRelease && !leftHeld)
    {
        m_dragAnchor = QPoint(kUnset, kUnset);
    }
}

// Offers the key in turn to the default buttons of a modal form, to onKeyPressed and to onKeyDown;
// the first to return true ends the round. If the form is let go on the way, the key counts as
// consumed, so that Qt does not carry on with a window that may be closing.
bool QtFormEventWatcherBase::handleKey(QKeyEvent* event)
{
    IWindow* window = m_form->formWindow();
    if (!m_form->isChildPanel() && window->isModal() && !isWidgetsDialog())
    {
        if (handleModalKeys(event))
            return true;
    }
    if (m_form == nullptr)
        return true;
    const zad::base::CStringUtf8 text = Poker::common::fromQString(event->text());
    const std::int32_t key = event->key();
    const std::int32_t modifiers = static_cast<std::int32_t>(event->modifiers());
    if (m_form->onKeyPressed(key, modifiers, text))
        return true;
    if (m_form == nullptr)
        return true;
    return m_form->onKeyDown(key, modifiers, text, static_cast<std::int32_t>(event->nativeVirtualKey()));
}

bool QtFormEventWatcherBase::handleModalKeys(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();
    const bool plain = modifiers == Qt::NoModifier;
    // Enter on the number pad carries KeypadModifier and so fails the plain test; this lets it
    // through. Shift+Return passes neither test and goes on to the form's own key handlers.
    const bool keypadEnter = (modifiers & Qt::KeypadModifier) != 0 && key == Qt::Key_Enter;
    if (!plain && !keypadEnter)
        return false;
    const IWindow* window = m_form->formWindow();
    IButton* button = nullptr;
    if (key == Qt::Key_Escape)
    {
        // Two searches, so that a button with id 0 wins over one with id 6 wherever they stand
        // among the children. If there is neither, Escape closes the form with result 0.
        button = findDefaultButton(window, 0);
        if (button == nullptr)
            button = findDefaultButton(window, 6);
        if (button == nullptr)
        {
            // Taken, not ignored: a form closed here is gone before Qt would pass an ignored
            // key on, and a top-level form has no parent to pass it to.
            event->accept();
            m_form->close(0);
            return true;
        }
    }
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
    {
        // A single pass, unlike Escape: of the ids 1 and 5, the one that comes first among the
        // children is taken.
        for (IWindow* child : window->childWindows())
        {
            auto* candidate = dynamic_cast<IButton*>(child);
            const std::int32_t id = child->controlId();
            if (candidate != nullptr && child->isVisible() && child->isEnabled() && (id == 1 || id == 5))
            {
                button = candidate;
                break;
            }
        }
        // Without such a button, Return is not consumed here and handleKey offers it to the form.
        if (button == nullptr)
            return false;
    }
    else
    {
        return false;
    }
    // Accepted before the click, which may close the form; after click() neither form nor button
    // is touched. The key is consumed even when the check below prevents the click.
    event->accept();
    IWindow* buttonWindow = button->buttonWindow();
    if (buttonWindow != nullptr && buttonWindow->isEnabled())
        button->click();
    return true;
}

void QtFormEventWatcherBase::handleStateChange(std::int32_t oldState)
{
    // The event brings just the former state, so the new one is read from the window.
    const std::int32_t newState = currentWindowState();
    // Started before the form is told: if a callback detaches the form, detachForm drops this
    // timer too, whereas one started afterwards would outlast the detach.
    startMinMaxTimer(oldState, newState);
    const bool wasMinimized = (oldState & Qt::WindowMinimized) != 0;
    const bool wasMaximized = (oldState & Qt::WindowMaximized) != 0;
    const bool isMinimized = (newState & Qt::WindowMinimized) != 0;
    const bool isMaximized = (newState & Qt::WindowMaximized) != 0;
    // At most one callback for a change, with minimising first. A maximised window that is
    // minimised and keeps both bits gets onMinimized alone; going from maximised to normal gives
    // onRestored.
    if (isMinimized && !wasMinimized)
        m_form->onMinimized();
    else if (isMaximized && !wasMaximized)
        m_form->onMaximized();
    else if (!isMinimized && !isMaximized && (wasMinimized || wasMaximized))
        m_form->onRestored();
}

// Filters out resize events that are no real change, then tells the form and schedules the
// follow-up work. The owner's screen is applied ahead of the filters, so a top-level window's
// first resize has it as well.
void QtFormEventWatcherBase::handleResize(const QSize& oldSize, const QSize& newSize)
{
    if (m_form == nullptr)
        return;
    IWindow* window = m_form->formWindow();
    if (window == nullptr || !window->isValid())
        return;
    const bool topLevel = window->isTopLevel();
    if (topLevel)
        applyOwnerScreen(window->object());
    // Qt gives the first resize of a widget an old size of (-1,-1), which is no change from
    // anything.
    if (oldSize.width() < 0 || oldSize.height() < 0)
        return;
    // An event that no longer matches the client area is out of date. If it says 800x600 while the
    // client is already 820x600, the form is not told of it.
    const CPosition client = window->clientRect();
    if (client.width != newSize.width() || client.height != newSize.height())
        return;
    if (topLevel)
    {
        // A size lying the wrong way for the form's orientation is not passed on: with 1, 800x600
        // stops here, and with 2, 600x800 does. A square passes both, as do other orientation
        // values.
        const std::int32_t orientation = m_form->orientation();
        if ((orientation == 1 && newSize.width() > newSize.height()) ||
            (orientation == 2 && newSize.height() > newSize.width()))
            return;
        if (m_form->keepsProportions() && m_form->trackResize() && !window->isHidden())
            replacePendingTimer(SLOT(onResizeTimerFired()), kResizeDelayMs);
    }
    m_form->formSizeChanged(CSize(oldSize.width(), oldSize.height()), CSize(newSize.width(), newSize.height()));
    if (m_form == nullptr)
        return;
    // Shrinking can be the sign that a maximised or full-screen window was restored. The timer
    // compares maximised with the present state: if neither bit is set any more, the form is laid
    // out anew; if the window is still maximised, nothing follows. It takes the place of a ratio
    // timer started above.
    if (topLevel && m_maximizedOrFullScreen &&
        (newSize.width() < oldSize.width() || newSize.height() < oldSize.height()))
        startMinMaxTimer(Qt::WindowMaximized, currentWindowState());
}

void QtFormEventWatcherBase::handleMove(const QPoint& oldPos, const QPoint& newPos)
{
    if (m_form != nullptr && oldPos != newPos)
        m_form->onMove(toPoint(newPos), toPoint(oldPos));
}

// Starts the one pending follow-up after dropping whatever was waiting, so requests of different
// kinds displace each other too. The slot comes as SLOT() text and must therefore be a declared
// slot; a wrong name shows up at run time, not when compiling.
QTimer* QtFormEventWatcherBase::replacePendingTimer(const char* slot, int interval)
{
    dropPendingTimer();
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, SIGNAL(timeout()), this, slot);
    m_pendingTimer = timer;
    timer->start(interval);
    return timer;
}

void QtFormEventWatcherBase::dropPendingTimer()
{
    if (QTimer* timer = m_pendingTimer.data())
    {
        timer->stop();
        // Not deleted at once, since the slots call this while the timer is still emitting its
        // timeout.
        timer->deleteLater();
    }
    m_pendingTimer.clear();
}

void QtFormEventWatcherBase::startMinMaxTimer(std::int32_t oldState, std::int32_t newState)
{
    // Zero delay puts the work on a later pass of the event loop, outside the event being handled.
    // Both states travel as properties because the window's state may change again before the slot
    // runs.
    QTimer* timer = replacePendingTimer(SLOT(onMinMaxTimerFired()), 0);
    timer->setProperty(kOldStateProperty, oldState);
    timer->setProperty(kCurrStateProperty, newState);
}

void QtFormEventWatcherBase::onMinMaxTimerFired()
{
    guarded("QtFormEventWatcherBase::onMinMaxTimerFired", [this] {
        QTimer* timer = m_pendingTimer.data();
        if (timer == nullptr)
            return;
        // Read before dropPendingTimer, which clears the pointer to the timer.
        const std::int32_t oldState = timer->property(kOldStateProperty).toInt();
        const std::int32_t newState = timer->property(kCurrStateProperty).toInt();
        dropPendingTimer();
        const std::int32_t bits = Qt::WindowMaximized | Qt::WindowFullScreen;
        // Updated even when the rest is skipped, since handleResize relies on it to notice a later
        // restore.
        m_maximizedOrFullScreen = (newState & bits) != 0;
        // The XOR leaves the bits that differ. Maximised to normal leaves the maximised bit and
        // goes on; minimised to normal differs in neither of the two bits and stops.
        if (((oldState ^ newState) & bits) == 0 || m_form == nullptr)
            return;
        IWindow* window = m_form->formWindow();
        if (window == nullptr || !window->isValid())
            return;
        const CPosition client = window->clientRect();
        const CSize design = m_form->designSize();
        // Less its extra space the client area already has the design size, so no new layout is
        // needed: a client of 820x600 with 20 extra in width matches a design of 800x600.
        if (std::int64_t{client.width} - m_form->extraWidth() == design.width &&
            std::int64_t{client.height} - m_form->extraHeight() == design.height)
            return;
        const CPosition rect = window->windowRect();
        // The form lays itself out for the new size as after a user resize.
        m_form->beginGeometryChange(rect);
        if (m_form != nullptr)
            m_form->endGeometryChange(rect, true);
    });
}

void QtFormEventWatcherBase::onResizeTimerFired()
{
    guarded("QtFormEventWatcherBase::onResizeTimerFired", [this] {
        // Dropped before the fitting, because the fitting resizes the window and that may start a
        // new pending timer, which a later drop would cancel.
        dropPendingTimer();
        if (m_form == nullptr || m_form->geometryChanging())
            return;
        CPosition rect;
        fitToAspectRatio(rect, false);
    });
}

// Corrects the window's size to the form's design ratio. rect is an output: it receives the
// current window rectangle and, after a correction, the new one; without a valid window it is left
// as it was. With applyNow the geometry is set directly, without the begin, resizing and end calls
// to the form.
void QtFormEventWatcherBase::fitToAspectRatio(CPosition& rect, bool applyNow)
{
    if (m_form == nullptr)
        return;
    IWindow* window = m_form->formWindow();
    if (window == nullptr || !window->isValid())
        return;
    rect = window->windowRect();
    const CPosition client = window->clientRect();
    // The ratio concerns the client area, so the frame is taken off and added back. A window of
    // 816x639 with a client of 800x600 has a frame of 16x39; if the client is fitted to 800x450,
    // the target is 816x489.
    const std::int64_t frameWidth = std::int64_t{rect.width} - client.width;
    const std::int64_t frameHeight = std::int64_t{rect.height} - client.height;
    CSize fitted = client.size();
    m_form->keepDesignAspectRatio(fitted);
    // One pixel of tolerance absorbs rounding. Without it a correction could raise a resize that
    // asks for the next correction, and so on.
    if (std::llabs(std::int64_t{fitted.width} - client.width) <= 1 &&
        std::llabs(std::int64_t{fitted.height} - client.height) <= 1)
        return;
    CPosition target = rect;
    target.width = clampToInt(fitted.width + frameWidth);
    target.height = clampToInt(fitted.height + frameHeight);
    if (applyNow)
    {
        rect = applyGeometry(rect, target);
        return;
    }
    m_form->beginGeometryChange(rect);
    if (m_form == nullptr)
        return;
    m_form->formResizing(rect, target, 10);
    if (m_form == nullptr)
        return;
    target = applyGeometry(rect, target);
    const bool changed = target.width != rect.width || target.height != rect.height;
    if (m_form == nullptr)
        return;
    // Closes the change opened by beginGeometryChange; the early returns above skip it only when
    // the form has been let go.
    m_form->endGeometryChange(target, changed);
    rect = target;
}

// Sets the proposed rectangle and reads back what the window really got, which may differ, for
// instance through a minimum size. It then shifts the window if its centre lies right of or below
// the middle of the screen, and returns the final rectangle.
CPosition QtFormEventWatcherBase::applyGeometry(const CPosition& current, const CPosition& proposed)
{
    IWindow* window = m_form->formWindow();
    window->setWindowRect(proposed);
    CPosition result = window->windowRect();
    // Growth counts from the current size, and from the proposal only when the size did not
    // change.
    std::int64_t dw = std::int64_t{result.width} - current.width;
    if (dw == 0)
        dw = std::int64_t{result.width} - proposed.width;
    std::int64_t dh = std::int64_t{result.height} - current.height;
    if (dh == 0)
        dh = std::int64_t{result.height} - proposed.height;
    if (dw == 0 && dh == 0)
        return result;
    // A window that grew beyond the proposal grows towards the middle of the screen.
    const CPosition screen = availableScreenRect(window);
    const std::int64_t screenCentreX = std::int64_t{screen.x} + screen.width / 2;
    const std::int64_t screenCentreY = std::int64_t{screen.y} + screen.height / 2;
    const CPosition before = result;
    // Beyond the screen's centre the far edge is kept in place. On a screen 1920 wide, centre 960,
    // a window at x 700 grows from 800 to 900: its centre is 1150, so x becomes 600 and the right
    // edge stays at 1500. A shrinking window has a negative dw and moves right instead.
    if (std::int64_t{result.x} + result.width / 2 > screenCentreX)
        result.x = clampToInt(result.x - dw);
    if (std::int64_t{result.y} + result.height / 2 > screenCentreY)
        result.y = clampToInt(result.y - dh);
    if (result.x != before.x || result.y != before.y)
        window->setWindowRect(result);
    return result;
}

void QtFormEventWatcherBase::onOrientationChanged(Qt::ScreenOrientation orientation)
{
    guarded("QtFormEventWatcherBase::onOrientationChanged", [this, orientation] {
        if (m_form == nullptr || !isMainForm())
            return;
        const std::int32_t required = m_form->orientation();
        const bool portrait = orientation == Qt::PortraitOrientation || orientation == Qt::InvertedPortraitOrientation;
        const bool landscape =
            orientation == Qt::LandscapeOrientation || orientation == Qt::InvertedLandscapeOrientation;
        // Reacts when the screen has turned to the orientation the form asks for, 1 with portrait
        // or 2 with landscape. The work waits for the next pass, after the signal has been
        // delivered.
        if ((required == 1 && portrait) || (required == 2 && landscape))
            replacePendingTimer(SLOT(onOrientationTimerFired()), 0);
    });
}

void QtFormEventWatcherBase::onOrientationTimerFired()
{
    guarded("QtFormEventWatcherBase::onOrientationTimerFired", [this] {
        // Without a pending timer the request was withdrawn, so there is nothing to do.
        if (m_pendingTimer.isNull())
            return;
        dropPendingTimer();
        if (m_form == nullptr)
            return;
        // The form places itself again for the rotated screen.
        if (IWindow* window = m_form->formWindow(); window != nullptr && window->isValid())
            m_form->setFormRect(window->windowRect());
    });
}

// A view that lets the mouse through does not get tooltip events itself, so its scene is sent one
// by hand. If another child lies under the pointer, the event is left to the usual handling.
bool QtFormEventWatcherBase::handleGraphicsViewToolTip(QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(m_form->formWindow()->object());
    QGraphicsView* view = transparentGraphicsView(widget);
    if (view == nullptr)
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QWidget* under = widget->childAt(help->pos());
    if (under != nullptr && under != view)
        return false;
    QGraphicsSceneHelpEvent sceneHelp(QEvent::GraphicsSceneHelp);
    sceneHelp.setWidget(view->viewport());
    sceneHelp.setScreenPos(help->globalPos());
    sceneHelp.setScenePos(view->mapToScene(help->pos()));
    // Events start out accepted. Resetting the flag makes it tell afterwards whether something in
    // the scene took the request.
    sceneHelp.setAccepted(false);
    QCoreApplication::sendEvent(view->scene(), &sceneHelp);
    event->setAccepted(sceneHelp.isAccepted());
    return sceneHelp.isAccepted();
}

QGraphicsView* transparentGraphicsView(const QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    // Searches all levels of children but examines just the first view found; a suitable one
    // behind it is not considered.
    auto* view = widget->findChild<QGraphicsView*>();
    if (view == nullptr || view->scene() == nullptr || !view->testAttribute(Qt::WA_TransparentForMouseEvents))
        return nullptr;
    return view;
}

void QtFormEventWatcherBase::deleteFormLater(IForm* form)
{
    IWindow* window = form != nullptr ? form->formWindow() : nullptr;
    if (window == nullptr || !window->isValid())
        return;
    // A child of the watcher: a watcher that goes first takes the step with it.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setProperty(kFormProperty, QVariant::fromValue(window->object()));
    connect(timer, &QTimer::timeout, this, &QtFormEventWatcherBase::onDeleteForm);
    timer->start(0);
}

void QtFormEventWatcherBase::onDeleteForm()
{
    guarded("QtFormEventWatcherBase::onDeleteForm", [this] {
        // sender() is valid only during the slot call, which still holds here because guarded runs
        // the body at once.
        QObject* timer = sender();
        if (timer == nullptr)
            return;
        timer->deleteLater();
        auto* object = timer->property(kFormProperty).value<QObject*>();
        IForm* form = IForm::fromWindow(IWindow::fromObject(object));
        if (form == nullptr)
            return;
        // The window goes first because it is reached through the form. Should this release the
        // watcher, the busy count puts its deletion off until the body is done.
        form->formWindow()->destroyWindow();
        delete form;
    });
}

void QtFormEventWatcherBase::onFocusObjectChanged(QObject* object)
{
    guarded("QtFormEventWatcherBase::onFocusObjectChanged", [this, object] {
        if (object == m_focusObject.data())
            return;
        // Both pointers are settled before the form is called, so a focus change raised by the
        // callback compares with the new object. The old one may have been deleted and is then
        // null.
        QPointer<QObject> old = m_focusObject;
        m_focusObject = object;
        if (m_form == nullptr)
            return;
        const IWindow* window = m_form->formWindow();
        if (window != nullptr && window->isValid())
            m_form->onFocusChanged(IWindow::fromObject(old.data()), IWindow::fromObject(object));
    });
}

void QtFormEventWatcherBase::onModalDialogFinished(int result)
{
    guarded("QtFormEventWatcherBase::onModalDialogFinished", [this, result] {
        QObject* box = sender();
        if (m_form == nullptr || box == nullptr)
            return;
        std::int32_t code = result;
        // A message box's result is reduced to 1 or 0: 0x0400 shares a bit with the mask and gives
        // 1, while 0x10000 gives 0, as does 1 itself. Other dialogs pass their result on
        // unchanged.
        if (box->inherits("QMessageBox"))
            code = (result != 1 && (result & 0x4400) != 0) ? 1 : 0;
        m_form->dialogFinished(box, code);
    });
}

void QtFormEventWatcherBase::onDestroyed(QObject* object)
{
    guarded("QtFormEventWatcherBase::onDestroyed", [this, object] {
        // The form's object went with someone else's hands (its Qt parent): the form closes.
        if (m_form == nullptr || object == nullptr || object != m_formObjectRaw)
            return;
        m_form->onClose(m_form->modalResult());
    });
}

// Brings the swipe grab into line with the form's present setting and visibility, without waiting
// for the next show or hide event.
void QtFormEventWatcherBase::updateSwipeGrab()
{
    if (m_form == nullptr)
        return;
    const IWindow* window = m_form->formWindow();
    if (m_form->isSwipeEnabled() && window != nullptr && window->isVisible())
        grabSwipeGesture(true);
    else if (m_swipeRegistered)
        grabSwipeGesture(false);
}

bool QtFormEventWatcherBase::handleGesture(QEvent* event)
{
    auto* gestures = static_cast<QGestureEvent*>(event);
    if (QGesture* gesture = findGesture(gestures, Qt::TapAndHoldGesture))
    {
        // Acts on the start alone, so one long press calls the hook once and not again for its
        // updates and end.
        if (gestureState(gesture) != Qt::GestureStarted)
            return false;
        if (!m_form->tapAndHoldEnabled())
            return false;
        QPointF position = gesture->hotSpot();
        if (auto* tapAndHold = qobject_cast<QTapAndHoldGesture*>(gesture))
            position = tapAndHold->position();
        const CPoint global(static_cast<std::int32_t>(position.x()), static_cast<std::int32_t>(position.y()));
        m_form->onTapAndHold(m_form->formWindow()->mapFromGlobal(global));
        gestures->accept(gesture);
        return true;
    }
    // Swipes come from the swipe recogniser, which registers its own gesture type.
    if (!m_swipeRegistered)
        return false;
    QGesture* gesture = findGesture(gestures, m_swipeGestureType);
    if (gesture == nullptr)
        return false;
    auto* swipe = qobject_cast<QtSwipeGesture*>(gesture);
    std::int32_t from = 0;
    std::int32_t to = 0;
    // A swipe still under way, or one without a direction, is consumed without a call to the form.
    // The direction test comes last and fills from and to for the call below.
    if (swipe == nullptr || gestureState(swipe) != Qt::GestureFinished ||
        !swipeDirectionCodes(swipe->horizontalDirection(), swipe->verticalDirection(), from, to))
        return true;
    const IWindow* window = m_form->formWindow();
    const QPoint startGlobal = swipe->startPosition();
    const QPoint endGlobal = swipe->lastPosition();
    const CPoint start = window->mapFromGlobal(CPoint(startGlobal.x(), startGlobal.y()));
    const CPoint end = window->mapFromGlobal(CPoint(endGlobal.x(), endGlobal.y()));
    // Subtracted as doubles, so distant points cannot overflow an int.
    double dx = static_cast<double>(end.x) - static_cast<double>(start.x);
    double dy = static_cast<double>(end.y) - static_cast<double>(start.y);
    // Millimetres where the screen knows its density; pixels otherwise.
    if (const QScreen* screen = window->screen())
    {
        // 25.4 millimetres make an inch: at 254 dots per inch there are 10 pixels to the
        // millimetre, and a swipe of 300 pixels counts as 30. An axis without a positive density
        // stays in pixels.
        const double perMmX = screen->physicalDotsPerInchX() / 25.4;
        const double perMmY = screen->physicalDotsPerInchY() / 25.4;
        if (perMmX > 0)
            dx /= perMmX;
        if (perMmY > 0)
            dy /= perMmY;
    }
    gestures->accept(gesture);
    // The end of a swipe arrives inside the window's own mouse release, and the hook may close
    // the form, which deletes the window: the hook runs on the next pass.
    QTimer::singleShot(0, this, [this, start, from, end, to, dx, dy] {
        guarded("QtFormEventWatcherBase::handleGesture", [&] {
            if (m_form != nullptr)
                m_form->onSwipe(start, from, end, to, dx, dy);
        });
    });
    return true;
}

// Turns the two directions into bit sets, where to holds the opposite of from on each axis. Right
// and up, 2 and 3, give from = 1|8 = 9 and to = 2|4 = 6. Without a known direction it returns
// false and leaves both outputs untouched.
bool swipeDirectionCodes(std::int32_t horizontal, std::int32_t vertical, std::int32_t& from, std::int32_t& to)
{
    const bool left = horizontal == 1;
    const bool right = horizontal == 2;
    const bool up = vertical == 3;
    const bool down = vertical == 4;
    std::int32_t code = 0;
    if (left)
        code |= 2;
    if (right)
        code |= 1;
    if (up)
        code |= 8;
    if (down)
        code |= 4;
    if (code == 0)
        return false;
    std::int32_t reverse = 0;
    if (left)
        reverse |= 1;
    if (right)
        reverse |= 2;
    if (up)
        reverse |= 4;
    if (down)
        reverse |= 8;
    from = code;
    to = reverse;
    return true;
}

QtFormEventWatcher::QtFormEventWatcher(IForm* form) : QtFormEventWatcherBase(form) {}

bool QtFormEventWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // A main form over a graphics view that lets the mouse through serves its tap-and-hold.
    const QEvent::Type type = event->type();
    // Runs ahead of the base filter, whose handlers may let go of the form. It concerns forms with
    // tap-and-hold switched off, because the base filter makes the grab for the others.
    if ((type == QEvent::Show || type == QEvent::WindowActivate) && form() != nullptr && !isLocked() &&
        watched == form()->formWindow()->object() && !form()->tapAndHoldEnabled() && isMainForm())
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (transparentGraphicsView(widget) != nullptr)
            widget->grabGesture(Qt::TapAndHoldGesture);
    }
    return QtFormEventWatcherBase::eventFilter(watched, event);
}

void QtFormEventWatcher::grabSwipeGesture(bool on)
{
    // The gesture type is obtained at the first grab. m_swipeRegistered stays true after the grab
    // is given back: it says that the type number is valid, not that a grab is held.
    if (on && !m_swipeRegistered)
    {
        m_swipeGestureType = swipeGestureType();
        m_swipeRegistered = true;
    }
    if (!m_swipeRegistered || form() == nullptr)
        return;
    // Gestures can be grabbed by widgets only, so for a form on another kind of window this does
    // nothing.
    auto* widget = qobject_cast<QWidget*>(form()->formWindow()->object());
    if (widget == nullptr)
        return;
    if (on)
        widget->grabGesture(m_swipeGestureType);
    else
        widget->ungrabGesture(m_swipeGestureType);
}

// Needs no registration step, as tap-and-hold is one of Qt's built-in gesture types.
void QtFormEventWatcher::grabTapAndHoldGesture(bool on)
{
    if (form() == nullptr)
        return;
    auto* widget = qobject_cast<QWidget*>(form()->formWindow()->object());
    if (widget == nullptr)
        return;
    if (on)
        widget->grabGesture(Qt::TapAndHoldGesture);
    else
        widget->ungrabGesture(Qt::TapAndHoldGesture);
}

}  // namespace Poker::scl
