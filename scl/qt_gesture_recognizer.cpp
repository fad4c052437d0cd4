/*
 * Turns mouse and touch events into two gestures for Qt's gesture framework: a swipe with the left
 * button held, and a tap and hold. A recogniser's create() makes the gesture object and
 * recognize() then takes events one at a time, so what must be remembered between events sits on
 * that object: tracking members for the swipe, a timer id property for the hold. State and type
 * are read through gestureState() and gestureTypeOf(), which prefer values stored by the setters
 * here to Qt's own. A swipe finishes on the button release, a hold on a timer event sent to the
 * gesture itself.
 */
#include "scl/qt_gesture_recognizer.h"

#include <QGestureEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QTapAndHoldGesture>
#include <QTimerEvent>
#include <QTouchEvent>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace Poker::scl
{

namespace
{

// Share of the previous speed carried into the next step. Speeds add up rather than average: at a
// steady v pixels per ms the value tends to v / (1 - 0.9) = 10v.
constexpr double kVelocitySmoothing = 0.9;
// The tap-and-hold timer of a gesture object.
const char kTimerIdProperty[] = "sclTapAndHoldTimerId";
const char kStateProperty[] = "sclGestureState";
const char kTypeProperty[] = "sclGestureType";

int timerIdOf(const QGesture* gesture)
{
    // A gesture without the property gives an invalid QVariant, whose toInt() is 0, so 0 means
    // that no hold is pending.
    return gesture->property(kTimerIdProperty).toInt();
}

void killHoldTimer(QGesture* gesture)
{
    if (const int id = timerIdOf(gesture); id != 0)
        gesture->killTimer(id);
    // With the id back at 0 a repeated call does nothing, and a late event of the killed timer no
    // longer matches in recognize().
    gesture->setProperty(kTimerIdProperty, 0);
}

// Whichever way it turned, a swipe direction of the step: positive, negative or none.
QSwipeGesture::SwipeDirection stepDirection(int delta, QSwipeGesture::SwipeDirection positive,
                                            QSwipeGesture::SwipeDirection negative)
{
    return delta > 0 ? positive : delta < 0 ? negative : QSwipeGesture::NoDirection;
}

// Applies one axis of a step: a set direction turns only on more than the turn threshold, and
// turning to the other set direction cancels.
bool turnAxis(QSwipeGesture::SwipeDirection& current, int delta, QSwipeGesture::SwipeDirection positive,
              QSwipeGesture::SwipeDirection negative)
{
    // With Down set, a dy of -6 keeps Down, while -7 turns to Up and reports a turn. An unset axis
    // has no such threshold: a step of dx 60, dy 2 sets Right and also Down.
    if (current != QSwipeGesture::NoDirection && std::abs(delta) <= QtGestureRecognizer::kTurnThreshold)
        return false;
    const QSwipeGesture::SwipeDirection next = stepDirection(delta, positive, negative);
    const bool turned = current != QSwipeGesture::NoDirection && next != QSwipeGesture::NoDirection && next != current;
    current = next;
    return turned;
}

}  // namespace

Qt::GestureState gestureState(const QGesture* gesture)
{
    // A stored Qt::NoGesture (0) is still a valid QVariant, so it overrides Qt's state as well;
    // only a gesture that never had the property falls back.
    const QVariant own = gesture->property(kStateProperty);
    return own.isValid() ? static_cast<Qt::GestureState>(own.toInt()) : gesture->state();
}

Qt::GestureType gestureTypeOf(const QGesture* gesture)
{
    const QVariant own = gesture->property(kTypeProperty);
    return own.isValid() ? static_cast<Qt::GestureType>(own.toInt()) : gesture->gestureType();
}

void setGestureState(QGesture* gesture, Qt::GestureState state)
{
    gesture->setProperty(kStateProperty, static_cast<int>(state));
}

void setGestureType(QGesture* gesture, Qt::GestureType type)
{
    gesture->setProperty(kTypeProperty, static_cast<int>(type));
}

QGesture* findGesture(const QGestureEvent* event, Qt::GestureType type)
{
    if (event == nullptr)
        return nullptr;
    const QList<QGesture*> gestures = event->gestures();
    for (QGesture* gesture : gestures)
    {
        // Compares through gestureTypeOf(), so a gesture whose type was set by setGestureType() is
        // found too.
        if (gesture != nullptr && gestureTypeOf(gesture) == type)
            return gesture;
    }
    return nullptr;
}

Qt::GestureType swipeGestureType()
{
    // Qt owns the recogniser; one serves every form.
    static const Qt::GestureType type = QGestureRecognizer::registerRecognizer(new QtGestureRecognizer());
    return type;
}

void QtSwipeGesture::start(const QPoint& globalPos)
{
    m_started = true;
    m_horizontal = QSwipeGesture::NoDirection;
    m_vertical = QSwipeGesture::NoDirection;
    m_swipeAngle = 0;
    m_startPosition = globalPos;
    m_lastPosition = globalPos;
    m_velocity = 1.0;
    m_time.start();
}

QGesture* QtGestureRecognizer::create(QObject* target)
{
    (void)target;
    return new QtSwipeGesture();
}

QGestureRecognizer::Result QtGestureRecognizer::recognize(QGesture* state, QObject* watched, QEvent* event)
{
    (void)watched;
    auto* gesture = qobject_cast<QtSwipeGesture*>(state);
    if (gesture == nullptr || event == nullptr)
        return Ignore;
    Result result = Ignore;
    // Active means that an earlier step was already reported as a swipe; tracking alone
    // (m_started) does not make it so.
    const bool active = gestureState(gesture) != Qt::NoGesture;
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && mouse->buttons() == Qt::LeftButton)
        {
            const Qt::GestureState current = gestureState(gesture);
            // A further left press while a swipe is still tracked keeps its start point; a
            // finished or cancelled one starts over.
            if (!gesture->m_started || current == Qt::GestureFinished || current == Qt::GestureCanceled)
                gesture->start(mouse->globalPos());
            result = MayBeGesture;
        }
        else if (active)
        {
            // A second button during a swipe, or a swipe with another button.
            result = CancelGesture;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
    {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            result = active ? FinishGesture : CancelGesture;
        break;
    }
    case QEvent::MouseMove:
    {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The clock restarts only on a step beyond the move threshold, so small movements do not
        // extend the pause: 501 ms without a full step cancels.
        const bool paused = gesture->m_started && gesture->m_time.isValid() &&
                            gesture->m_time.elapsed() > kLongestPauseMs;
        if (mouse->buttons() != Qt::LeftButton || paused)
        {
            if (gesture->m_started)
                result = CancelGesture;
            break;
        }
        qint64 elapsed = gesture->m_started && gesture->m_time.isValid() ? gesture->m_time.elapsed() : 0;
        // At least 1 ms, as the speed below divides by it.
        elapsed = std::max<qint64>(elapsed, 1);
        // Left-button moves can arrive while nothing is tracked, for instance after a pause has
        // cancelled the swipe. Tracking then starts here, and as the last position equals the
        // current one, this event cannot be a step.
        if (!gesture->m_started)
            gesture->start(mouse->globalPos());
        const QPoint pos = mouse->globalPos();
        const int dx = pos.x() - gesture->m_lastPosition.x();
        const int dy = pos.y() - gesture->m_lastPosition.y();
        // The last position stays put here, so slow movement adds up: two moves of 30 pixels to
        // the right make one step of 60.
        if (std::abs(dx) <= kMoveThreshold && std::abs(dy) <= kMoveThreshold)
        {
            result = active ? TriggerGesture : MayBeGesture;
            break;
        }
        // The longer axis counts. A first step of 60 pixels in 100 ms gives 0.6 + 1.0 * 0.9 = 1.5,
        // the 1.0 coming from start().
        gesture->m_velocity =
            static_cast<double>(std::max(std::abs(dx), std::abs(dy))) / static_cast<double>(elapsed) +
            gesture->m_velocity * kVelocitySmoothing;
        // Measured from the start of the swipe, not from the last step, in degrees
        // counter-clockwise: straight right is 0, straight up is 90.
        gesture->m_swipeAngle = QLineF(gesture->m_startPosition, pos).angle();
        gesture->m_lastPosition = pos;
        gesture->m_time.restart();
        result = TriggerGesture;
        // Both axes are updated even when the first one cancels; a turn on either is enough.
        if (turnAxis(gesture->m_vertical, dy, QSwipeGesture::Down, QSwipeGesture::Up))
            result = CancelGesture;
        if (turnAxis(gesture->m_horizontal, dx, QSwipeGesture::Right, QSwipeGesture::Left))
            result = CancelGesture;
        break;
    }
    default:
        break;
    }
    gesture->unsetHotSpot();
    // Only the tracking ends. Directions, angle, positions and speed stay readable for whoever
    // handles the result, until the next start() resets them.
    if (gesture->m_started && (result == FinishGesture || result == CancelGesture))
    {
        gesture->m_started = false;
        gesture->m_time.invalidate();
    }
    return result;
}

QGesture* QtTapAndHoldGestureRecognizer::create(QObject* target)
{
    // Qt sends touch events only to widgets with this attribute; without it a widget's hold would
    // depend on mouse events.
    if (auto* widget = qobject_cast<QWidget*>(target))
        widget->setAttribute(Qt::WA_AcceptTouchEvents);
    return new QTapAndHoldGesture(nullptr);
}

QGestureRecognizer::Result QtTapAndHoldGestureRecognizer::recognize(QGesture* state, QObject* watched, QEvent* event)
{
    auto* gesture = qobject_cast<QTapAndHoldGesture*>(state);
    if (gesture == nullptr || event == nullptr)
        return Ignore;
    const bool timerRunning = timerIdOf(gesture) != 0;
    switch (event->type())
    {
    case QEvent::Timer:
        // The hold timer belongs to the gesture, so its event arrives with the gesture as the
        // watched object. Other timers are ignored.
        if (watched != gesture || static_cast<QTimerEvent*>(event)->timerId() != timerIdOf(gesture))
            return Ignore;
        // QObject timers repeat, so it must be killed for the hold to finish once.
        killHoldTimer(gesture);
        return Result(FinishGesture | ConsumeEventHint);
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    {
        QPointF pos;
        if (event->type() == QEvent::MouseButtonPress)
        {
            pos = static_cast<QMouseEvent*>(event)->globalPos();
        }
        else
        {
            const auto& points = static_cast<QTouchEvent*>(event)->touchPoints();
            if (points.isEmpty())
                return Ignore;
            pos = points.first().startScreenPos();
        }
        gesture->setPosition(pos);
        gesture->setHotSpot(pos);
        // A new press restarts the full hold time instead of leaving two timers running.
        killHoldTimer(gesture);
        gesture->setProperty(kTimerIdProperty, gesture->startTimer(kHoldTimeMs, Qt::CoarseTimer));
        return MayBeGesture;
    }
    case QEvent::MouseMove:
    {
        // Moving 25 right and 15 down makes 40 and keeps the hold; one pixel more cancels it.
        // Without a pending timer each move cancels.
        const QPoint delta = static_cast<QMouseEvent*>(event)->globalPos() - gesture->position().toPoint();
        return timerRunning && delta.manhattanLength() <= kTapRadius ? MayBeGesture : CancelGesture;
    }
    case QEvent::TouchUpdate:
    {
        const auto& points = static_cast<QTouchEvent*>(event)->touchPoints();
        // A second finger ends the hold, however still both are kept.
        if (timerRunning && points.size() == 1)
        {
            const QPoint delta = points.first().pos().toPoint() - points.first().startPos().toPoint();
            if (delta.manhattanLength() <= kTapRadius)
                return MayBeGesture;
        }
        return CancelGesture;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
        return CancelGesture;
    default:
        return Ignore;
    }
}

void QtTapAndHoldGestureRecognizer::reset(QGesture* state)
{
    if (auto* gesture = qobject_cast<QTapAndHoldGesture*>(state))
    {
        gesture->setPosition(QPointF());
        // The cancelling branches of recognize() leave the timer running; this stops it before it
        // can finish a hold that was given up.
        killHoldTimer(gesture);
    }
    QGestureRecognizer::reset(state);
}

}  // namespace Poker::scl
