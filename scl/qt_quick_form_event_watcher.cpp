/*
 * Finds swipes and tap-and-hold gestures by running its own recognisers over the events it
 * filters, and supplies a QML item that reports its geometry and hover changes to a form.
 * Switching a gesture on stores a recogniser under its type; eventFilter then offers each event to
 * the stored recognisers, and processGesture keeps at most one active gesture per type and moves
 * it through its states. Results reach the form's window object as synchronous gesture events.
 * Their handlers may switch a gesture off or destroy the form and the watcher, so the code checks
 * what is still alive after a delivery.
 */
#include "scl/qt_quick_form_event_watcher.h"

#include <QCoreApplication>
#include <QGestureEvent>
#include <QGestureRecognizer>
#include <QHoverEvent>
#include <QList>
#include <QTapAndHoldGesture>

#include "base/logging/call_guarded.h"
#include "scl/form.h"
#include "scl/qt_gesture_recognizer.h"
#include "scl/window.h"

namespace Poker::scl
{

QtQuickFormEventWatcher::QtQuickFormEventWatcher(IForm* form) : QtFormEventWatcherBase(form)
{
    m_swipeGestureType = kSwipeType;
}

QtQuickFormEventWatcher::~QtQuickFormEventWatcher()
{
    // dropGesture takes entries out of m_activeGestures, so the loop walks a copy of the keys.
    const QList<int> types = m_activeGestures.keys();
    for (int type : types)
        dropGesture(static_cast<Qt::GestureType>(type));
    qDeleteAll(m_recognizers);
    m_recognizers.clear();
}

bool QtQuickFormEventWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // A delivery may close the form and take this watcher with it.
    QPointer<QtQuickFormEventWatcher> self = this;
    // Gesture events are this watcher's own deliveries.
    if (event != nullptr && event->type() != QEvent::Gesture && form() != nullptr)
    {
        // A copy: a delivery may switch a recogniser off.
        const QList<int> types = m_recognizers.keys();
        for (int type : types)
        {
            // An earlier round may have removed this recogniser; its type is then still in the
            // copied list but has no value here.
            if (QGestureRecognizer* recognizer = m_recognizers.value(type, nullptr))
            {
                zad::base::callGuarded("QtQuickFormEventWatcher::eventFilter", [&] {
                    processGesture(recognizer, static_cast<Qt::GestureType>(type), watched, event);
                });
            }
            // Once the watcher is gone no member may be touched, not even for the base filter. If
            // only the form is gone, the loop ends and the base filter still runs.
            if (self.isNull())
                return false;
            if (form() == nullptr)
                break;
        }
    }
    return QtFormEventWatcherBase::eventFilter(watched, event);
}

void QtQuickFormEventWatcher::grabSwipeGesture(bool on)
{
    if (on)
    {
        m_swipeRegistered = true;
        // Switching on twice keeps the first recogniser and any gesture it has under way.
        if (!m_recognizers.contains(kSwipeType))
            m_recognizers.insert(kSwipeType, new QtGestureRecognizer());
        return;
    }
    removeRecognizer(kSwipeType);
}

void QtQuickFormEventWatcher::grabTapAndHoldGesture(bool on)
{
    if (on)
    {
        if (!m_recognizers.contains(Qt::TapAndHoldGesture))
            m_recognizers.insert(Qt::TapAndHoldGesture, new QtTapAndHoldGestureRecognizer());
        return;
    }
    removeRecognizer(Qt::TapAndHoldGesture);
}

void QtQuickFormEventWatcher::removeRecognizer(Qt::GestureType type)
{
    dropGesture(type);
    // take gives null for a type that was not switched on, and deleting null does nothing.
    delete m_recognizers.take(type);
}

void QtQuickFormEventWatcher::dropGesture(Qt::GestureType type)
{
    // The gesture leaves the map at once but is deleted from the event loop, because the call may
    // come from a handler that is just receiving this gesture.
    QPointer<QGesture> gesture = m_activeGestures.take(type);
    // The recogniser's timer (tap and hold) dies with the gesture.
    if (!gesture.isNull())
        gesture->deleteLater();
}

void QtQuickFormEventWatcher::deliver(QGesture* gesture)
{
    IForm* target = form();
    QObject* object = target != nullptr && target->formWindow() != nullptr ? target->formWindow()->object() : nullptr;
    // Without a form window there is no receiver and the gesture goes unreported; the caller's
    // state changes stand all the same.
    if (object == nullptr)
        return;
    QGestureEvent event(QList<QGesture*>{gesture});
    QCoreApplication::sendEvent(object, &event);
}

void QtQuickFormEventWatcher::processGesture(QGestureRecognizer* recognizer, Qt::GestureType type, QObject* watched,
                                             QEvent* event)
{
    QPointer<QGesture> gesture = m_activeGestures.value(type);
    bool isNew = false;
    // A missing entry means no gesture is under way, so one is made on trial for this event. An
    // entry whose pointer is null means the gesture was deleted elsewhere.
    if (!m_activeGestures.contains(type))
    {
        QGesture* made = recognizer->create(watched);
        if (made == nullptr)
            return;
        isNew = true;
        // These recognisers are run here rather than by Qt's gesture manager, so type and state
        // are set by hand; QGestureEvent looks gestures up by that type.
        setGestureType(made, type);
        setGestureState(made, Qt::NoGesture);
        // The hold's timer fires on the gesture: its events pass through this filter.
        if (qobject_cast<QTapAndHoldGesture*>(made) != nullptr)
            made->installEventFilter(this);
        gesture = made;
    }
    else if (gesture.isNull())
    {
        // This event is given up for the type; the next one starts with a new gesture.
        m_activeGestures.remove(type);
        return;
    }
    QGesture* g = gesture.data();
    // The recogniser is not used after this call, so a handler may switch it off during the
    // delivery below.
    const QGestureRecognizer::Result result = recognizer->recognize(g, watched, event);
    const Qt::GestureState state = gestureState(g);
    QPointer<QtQuickFormEventWatcher> self = this;
    // A gesture made in this call can be deleted directly. An older one may be the object whose
    // timer event is being filtered right now, so its deletion has to wait.
    auto release = [&] {
        m_activeGestures.remove(type);
        if (isNew)
            delete g;
        else
            g->deleteLater();
    };
    if (result & QGestureRecognizer::MayBeGesture)
    {
        if (isNew)
        {
            // A swipe counts as started from its first possible event, so a later trigger reports
            // it as updated. A tap and hold keeps NoGesture here, and its first trigger reports it
            // as started.
            if (qobject_cast<QtSwipeGesture*>(g) != nullptr)
                setGestureState(g, Qt::GestureStarted);
            // Stored before the delivery, so that a handler which switches the gesture off or
            // destroys the watcher finds it in the map and has it dropped.
            m_activeGestures.insert(type, g);
            deliver(g);
        }
        else if (qobject_cast<QtSwipeGesture*>(g) != nullptr)
        {
            // Further possible events of a swipe change only its state; nothing is delivered until
            // a trigger, finish or cancel.
            setGestureState(g, Qt::GestureUpdated);
        }
    }
    else if (result & QGestureRecognizer::TriggerGesture)
    {
        setGestureState(g, state != Qt::NoGesture ? Qt::GestureUpdated : Qt::GestureStarted);
        if (isNew)
            m_activeGestures.insert(type, g);
        deliver(g);
    }
    else if (result & QGestureRecognizer::FinishGesture)
    {
        // A gesture that finishes without having started is delivered once, as started, and then
        // released.
        setGestureState(g, state != Qt::NoGesture ? Qt::GestureFinished : Qt::GestureStarted);
        deliver(g);
        // release works on m_activeGestures, which is gone if the handler destroyed the watcher.
        if (!self.isNull())
            release();
    }
    else if (result & QGestureRecognizer::CancelGesture)
    {
        setGestureState(g, Qt::GestureCanceled);
        deliver(g);
        if (!self.isNull())
            release();
    }
    else if (isNew)
    {
        // The trial gesture came to nothing. An older gesture with the same result stays active
        // and waits for the next event.
        delete g;
    }
}

QtCustomQuickItem::QtCustomQuickItem(IForm* form, QQuickItem* parentItem) : QQuickItem(parentItem), m_form(form)
{
    // A QQuickItem accepts neither hover events nor mouse buttons by default, so without the next
    // two calls the hover handlers below would not run.
    setClip(true);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::AllButtons);
}

void QtCustomQuickItem::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    zad::base::callGuarded("QtCustomQuickItem::geometryChanged", [&] {
        QtFormEventWatcherBase* watcher = m_form != nullptr ? m_form->eventWatcher() : nullptr;
        if (watcher == nullptr)
            return;
        // Positions are compared as whole points: a move from x 10.2 to 10.4 rounds to 10 both
        // times and is not reported.
        const QPoint oldPos = oldGeometry.topLeft().toPoint();
        const QPoint newPos = newGeometry.topLeft().toPoint();
        if (oldPos != newPos)
            watcher->handleMove(oldPos, newPos);
        // The watcher may have gone with the form during the move.
        watcher = m_form->eventWatcher();
        const QSize oldSize = oldGeometry.toRect().size();
        const QSize newSize = newGeometry.toRect().size();
        if (watcher != nullptr && oldSize != newSize)
            watcher->handleResize(oldSize, newSize);
    });
    // A return inside the lambda leaves only the lambda, so the base class still gets the change,
    // which it needs to update anchors and emit the geometry signals.
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
}

void QtCustomQuickItem::hoverEnterEvent(QHoverEvent* event)
{
    zad::base::callGuarded("QtCustomQuickItem::hoverEnterEvent", [&] {
        // A form without an event watcher gets no hover reports, although the watcher itself is
        // not used here.
        if (m_form != nullptr && m_form->eventWatcher() != nullptr)
        {
            const QPoint pos = event->pos();
            m_form->onMouseEnter(CPoint(pos.x(), pos.y()));
        }
    });
    QQuickItem::hoverEnterEvent(event);
}

void QtCustomQuickItem::hoverLeaveEvent(QHoverEvent* event)
{
    zad::base::callGuarded("QtCustomQuickItem::hoverLeaveEvent", [&] {
        if (m_form != nullptr && m_form->eventWatcher() != nullptr)
            m_form->onMouseLeave();
    });
    QQuickItem::hoverLeaveEvent(event);
}

}  // namespace Poker::scl
