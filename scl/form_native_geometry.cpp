/*
 * Tells the user's moves and resizes of a main form's window from the program's own, and corrects
 * the window after each step. Events enter through eventFilter, which rebuilds the old rectangle,
 * decides who caused the change and hands both to geometryChanged. The first user change opens a
 * drag, further changes restart the quiet timer, and onQuietTimer closes the drag once the buttons
 * are up. The m_correcting flag and the rectangle stored by noteRequestedRect keep corrections
 * from being read as new drags. The free functions hold the arithmetic and touch no window.
 */
#include "scl/form_native_geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QRect>
#include <QResizeEvent>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "base/logging/call_guarded.h"
#include "scl/form.h"
#include "scl/int_clamp.h"
#include "scl/qt_form_event_watcher.h"
#include "scl/window.h"

namespace Poker::scl
{

namespace
{

// These names are dynamic properties on the form's Qt object. The drag flag is set and cleared
// here, the requested rectangle is written by noteRequestedRect and dropped at the next user
// change, and the two attachment properties are only read here.
const char kInSizeMoveProperty[] = "IsInSizeMove";
const char kAttachedWindowProperty[] = "IsAttachedWindow";
const char kRequestedRectProperty[] = "sclRequestedRect";
const char kAttachedChildProperty[] = "AttachedChildWindow";

std::function<Qt::MouseButtons()>& mouseButtonsQuery()
{
    // Built on first use and returned by reference, so setMouseButtonsQuery can replace it in
    // place. An empty function makes heldButtons fall back to the application's state.
    static std::function<Qt::MouseButtons()> query;
    return query;
}

Qt::MouseButtons heldButtons()
{
    if (mouseButtonsQuery())
        return mouseButtonsQuery()();
    return QGuiApplication::mouseButtons();
}

bool flagOf(const QObject* object, const char* name)
{
    // A property that was never set, or was cleared with an invalid QVariant, reads as false.
    return object != nullptr && object->property(name).toBool();
}

}  // namespace

// Dragging the left edge from x 100, width 400 to x 80, width 420 leaves the right side where it
// was, so the result is 1. A move by 10 pixels first sets both 1 and 2, and the equal widths then
// clear them. A corner drag gives a sum such as 10 for right and bottom.
std::int32_t sizingEdges(const CPosition& from, const CPosition& to)
{
    std::int32_t edges = 0;
    if (from.left() != to.left())
        edges |= 1;
    if (from.right() != to.right())
        edges |= 2;
    if (from.top() != to.top())
        edges |= 4;
    if (from.bottom() != to.bottom())
        edges |= 8;
    // A move changes both sides of an axis: no edge was dragged there.
    if ((edges & 3) == 3 && from.width == to.width)
        edges &= ~3;
    if ((edges & 12) == 12 && from.height == to.height)
        edges &= ~12;
    return edges;
}

// With 1920x1040 available at 0,0, a 16x39 frame and no offset, the client part may take
// 1904x1001. If fit makes that 1335x1001, the window becomes 1351x1040 at x 284, half of the 569
// spare pixels. Vertical spare room stays below the window.
CPosition maximizedRect(const CPosition& available, const CSize& frame, const CPoint& maxOffset,
                        const std::function<void(CSize&)>& fit)
{
    const std::int64_t w = std::int64_t{available.width} - 2 * std::int64_t{maxOffset.x} - frame.width;
    const std::int64_t h = std::int64_t{available.height} - 2 * std::int64_t{maxOffset.y} - frame.height;
    CSize fitted(clampToInt(w), clampToInt(h));
    if (fit)
        fit(fitted);
    CPosition rect;
    rect.x = clampToInt(std::int64_t{available.x} + maxOffset.x + (w - fitted.width) / 2);
    rect.y = clampToInt(std::int64_t{available.y} + maxOffset.y);
    rect.width = clampToInt(std::int64_t{fitted.width} + frame.width);
    rect.height = clampToInt(std::int64_t{fitted.height} + frame.height);
    return rect;
}

CPoint attachedWindowPosition(const CPosition& parentFrame, std::int32_t inset)
{
    // The inset is how far the attached window's visible frame starts inside its own rectangle.
    // With the parent's right edge at 900 and an inset of 7, the window goes to x 893 and its
    // frame starts at 900.
    return CPoint(clampToInt(std::int64_t{parentFrame.right()} - inset), parentFrame.top());
}

// A 1000x800 window with a 984x761 client has a 16x39 frame. With 900x1000 available it is limited
// to 900x800, which leaves a client of 884x761; if fit makes that 884x663, the result is 900x702.
// The frame is kept out of the fit because the proportions belong to the client area.
CSize displayChangeSize(const CSize& window, const CSize& client, const CSize& available,
                        const std::function<void(CSize&)>& fit)
{
    const std::int64_t frameWidth = std::int64_t{window.width} - client.width;
    const std::int64_t frameHeight = std::int64_t{window.height} - client.height;
    const CSize limited(std::min(window.width, available.width), std::min(window.height, available.height));
    CSize size(clampToInt(limited.width - frameWidth), clampToInt(limited.height - frameHeight));
    if (fit)
        fit(size);
    return CSize(clampToInt(size.width + frameWidth), clampToInt(size.height + frameHeight));
}

void noteRequestedRect(QObject* object, const CPosition& rect)
{
    if (object != nullptr)
        object->setProperty(kRequestedRectProperty, QRect(rect.left(), rect.top(), rect.width, rect.height));
}

// The watcher is the QObject parent and so deletes this object with itself.
QtUserGeometryWatcher::QtUserGeometryWatcher(QtFormEventWatcherBase* watcher, QObject* formObject)
    : QObject(watcher), m_watcher(watcher), m_formObject(formObject)
{
    // Starting a running QTimer begins its interval again, so with a single shot the timeout comes
    // only after a full quiet interval.
    m_quietTimer.setSingleShot(true);
    m_quietTimer.setInterval(kQuietMs);
    connect(&m_quietTimer, &QTimer::timeout, this, &QtUserGeometryWatcher::onQuietTimer);
    if (formObject != nullptr)
        formObject->installEventFilter(this);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::availableGeometryChanged, this, &QtUserGeometryWatcher::onDisplayChanged);
}

void QtUserGeometryWatcher::setMouseButtonsQuery(std::function<Qt::MouseButtons()> query)
{
    mouseButtonsQuery() = std::move(query);
}

// Null means do nothing, and callers ask again after any call that may close the form or rebind
// its window. The object comparison stops a watcher of an earlier object from acting on the form's
// new one.
IForm* QtUserGeometryWatcher::form() const
{
    IForm* target = m_watcher != nullptr ? m_watcher->form() : nullptr;
    if (target == nullptr || target->isDialog() || target->isChildPanel() || m_formObject.isNull())
        return nullptr;
    const IWindow* window = target->formWindow();
    if (window == nullptr || !window->isValid() || window->object() != m_formObject.data())
        return nullptr;
    return target;
}

bool QtUserGeometryWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // False is returned on every path, so the form's object still receives the event.
    if (watched != m_formObject.data() || event == nullptr)
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::WindowStateChange)
        return false;
    zad::base::callGuarded("QtUserGeometryWatcher::eventFilter", [&] {
        IForm* target = form();
        if (target == nullptr)
            return;
        IWindow* window = target->formWindow();
        const CPosition now = window->windowRect();
        if (type == QEvent::WindowStateChange)
        {
            // Maximized, the window keeps the form's proportions, centred on the screen.
            if (!target->isMaximized() || !target->keepsProportions())
                return;
            const CPosition client = window->clientRect();
            const CSize frame(now.width - client.width, now.height - client.height);
            const CPosition rect = maximizedRect(availableScreenRect(window), frame, CPoint(0, 0),
                                                 [target](CSize& size) { target->keepDesignAspectRatio(size); });
            // Covers the events delivered while setWindowRect runs. Those the window system
            // reports later are told by the requested rectangle instead.
            m_correcting = true;
            window->setWindowRect(rect);
            m_correcting = false;
            return;
        }
        // A move keeps the current size in both rectangles, so geometryChanged does not take it
        // for a resize.
        CPosition before = now;
        if (type == QEvent::Move)
        {
            const QPoint old = static_cast<QMoveEvent*>(event)->oldPos();
            before.x = old.x();
            before.y = old.y();
        }
        else
        {
            const QSize old = static_cast<QResizeEvent*>(event)->oldSize();
            // The first resize of a widget carries an invalid old size, which leaves nothing to
            // compare with.
            if (!old.isValid())
                return;
            // The event's sizes are the client area's, the window's rectangle holds its frame
            // too: the old rectangle is the old client size with the same frame around it.
            const CPosition client = window->clientRect();
            // With an old client width of 800, a window of 916 and a client of 900, the frame
            // takes 16 and the old window width is 816.
            before.width = clampToInt(std::int64_t{old.width()} + now.width - client.width);
            before.height = clampToInt(std::int64_t{old.height()} + now.height - client.height);
        }
        // The program's own changes arrive sent, not from the window system, or inside the
        // form's own geometry change, or from the window system landing where the program asked
        // (a correction taken for a drag would be corrected again, for ever when rounding makes
        // two corrections answer each other).
        bool requested = false;
        const QVariant asked = m_formObject->property(kRequestedRectProperty);
        if (asked.isValid())
        {
            const QRect rect = asked.toRect();
            // Only the half this event reports is compared, since the position and the size of one
            // request can arrive in separate events.
            requested = type == QEvent::Resize ? rect.width() == now.width && rect.height() == now.height
                                               : rect.x() == now.x && rect.y() == now.y;
        }
        // During a tracked drag the form may report geometryChanging because of the
        // beginGeometryChange call made here, so that test counts only before tracking starts.
        const bool byUser = event->spontaneous() && !requested && !m_correcting &&
                            (m_tracking || !target->geometryChanging());
        // Once the user has moved away, the old request must be forgotten, or dragging back to the
        // same place would pass for the program's change.
        if (byUser)
            m_formObject->setProperty(kRequestedRectProperty, QVariant());
        geometryChanged(before, now, byUser);
    });
    return false;
}

void QtUserGeometryWatcher::geometryChanged(const CPosition& from, const CPosition& to, bool byUser)
{
    IForm* target = form();
    if (target == nullptr)
        return;
    if (!byUser)
    {
        // A change by the program never opens a drag, but during one it puts off the end.
        if (m_tracking)
            m_quietTimer.start();
        return;
    }
    QPointer<QObject> object = m_formObject;
    if (!m_tracking)
    {
        m_tracking = true;
        object->setProperty(kInSizeMoveProperty, true);
        // Called once per drag, before any correction; onQuietTimer makes the matching
        // endGeometryChange call.
        target->beginGeometryChange(target->formWindow()->windowRect());
        target = form();
        if (target == nullptr)
            return;
    }
    m_quietTimer.start();
    // An attached window only goes back to its parent's edge: its resizes are not offered to
    // formResizing and it pulls no window of its own.
    if (flagOf(object.data(), kAttachedWindowProperty))
    {
        returnToParentEdge();
        return;
    }
    if (from.width != to.width || from.height != to.height)
    {
        // The dragged rectangle, corrected after the fact when the form asks.
        CPosition proposed = to;
        // formResizing may close the form, so form() is asked again before the window is used. A
        // proposal left equal to the current rectangle causes no further change.
        if (target->formResizing(from, proposed, sizingEdges(from, to)) && form() != nullptr &&
            !(proposed == to))
        {
            m_correcting = true;
            target->formWindow()->setWindowRect(proposed);
            m_correcting = false;
        }
    }
    // Comes after the correction, so the attached window is placed against the frame the form ends
    // up with.
    followWithAttachedWindow();
}

void QtUserGeometryWatcher::returnToParentEdge()
{
    IForm* target = form();
    if (target == nullptr)
        return;
    IWindow* window = target->formWindow();
    const IWindow* parent = window->parentWindow(true);
    if (parent == nullptr || !parent->isValid())
        return;
    const CPosition own = window->windowRect();
    const CPosition frame = window->nativeFrameRect();
    const CPoint place = attachedWindowPosition(parent->nativeFrameRect(), frame.left() - own.left());
    // Stopping at the right place keeps the correction from causing another move event.
    if (place.x == own.x && place.y == own.y)
        return;
    m_correcting = true;
    window->setWindowRect(CPosition(place.x, place.y, own.width, own.height));
    m_correcting = false;
}

void QtUserGeometryWatcher::followWithAttachedWindow()
{
    IForm* target = form();
    if (target == nullptr)
        return;
    QObject* child = m_formObject->property(kAttachedChildProperty).value<QObject*>();
    IWindow* attached = IWindow::fromObject(child);
    if (attached == nullptr || !attached->isValid())
        return;
    const CPosition own = attached->windowRect();
    const CPoint place =
        attachedWindowPosition(target->formWindow()->nativeFrameRect(), attached->nativeFrameRect().left() - own.left());
    // The attached window keeps its size. m_correcting stays off because the window moved here is
    // not the one this object watches.
    if (place.x != own.x || place.y != own.y)
        attached->setWindowRect(CPosition(place.x, place.y, own.width, own.height));
}

void QtUserGeometryWatcher::onQuietTimer()
{
    zad::base::callGuarded("QtUserGeometryWatcher::onQuietTimer", [this] {
        if (!m_tracking)
            return;
        // Still dragging: the end comes with the release.
        if (heldButtons() != Qt::NoButton)
        {
            // No event reports the release here, so the buttons are polled once per interval until
            // they are up.
            m_quietTimer.start();
            return;
        }
        // Cleared before the snap and endGeometryChange, so the changes they make are not handled
        // as part of the drag.
        m_tracking = false;
        if (!m_formObject.isNull())
            m_formObject->setProperty(kInSizeMoveProperty, QVariant());
        IForm* target = form();
        if (target == nullptr)
            return;
        CPosition rect = target->formWindow()->windowRect();
        if (target->keepsProportions() && target->formWindow()->isTopLevel())
        {
            m_correcting = true;
            m_watcher->fitToAspectRatio(rect, true);
            m_correcting = false;
        }
        // The snap may have closed the form or replaced its window, hence the new check before the
        // drag is ended.
        if (form() != nullptr)
            target->endGeometryChange(rect, false);
    });
}

void QtUserGeometryWatcher::onDisplayChanged()
{
    zad::base::callGuarded("QtUserGeometryWatcher::onDisplayChanged", [this] {
        IForm* target = form();
        if (target == nullptr)
            return;
        // Restored first, so that the rectangles read below are those of the normal window;
        // showNormal may run the form's own code, so the form is then looked up again.
        if (target->isMaximized())
            target->showNormal();
        target = form();
        if (target == nullptr)
            return;
        IWindow* window = target->formWindow();
        const CPosition rect = window->windowRect();
        const CPosition client = window->clientRect();
        const CPosition available = availableScreenRect(window);
        const CSize limited(std::min(rect.width, available.width), std::min(rect.height, available.height));
        const CSize size = displayChangeSize(CSize(rect.width, rect.height), CSize(client.width, client.height),
                                             CSize(available.width, available.height),
                                             [target](CSize& fitted) { target->keepDesignAspectRatio(fitted); });
        if (size != limited)
            target->setFormRect(rect.x, rect.y, size.width, size.height);
    });
}

}  // namespace Poker::scl
