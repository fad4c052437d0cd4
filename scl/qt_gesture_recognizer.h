#pragma once

#include <QElapsedTimer>
#include <QGesture>
#include <QGestureRecognizer>
#include <QPoint>

class QGestureEvent;

namespace Poker::scl
{

// A swipe made with the left mouse button held: directions of the steps beyond the threshold,
// the angle from the start and a smoothed speed.
class QtSwipeGesture : public QGesture
{
    Q_OBJECT
    Q_PROPERTY(QSwipeGesture::SwipeDirection horizontalDirection READ horizontalDirection)
    Q_PROPERTY(QSwipeGesture::SwipeDirection verticalDirection READ verticalDirection)
    Q_PROPERTY(qreal swipeAngle READ swipeAngle)
public:
    QtSwipeGesture() : QGesture(nullptr) {}

    QSwipeGesture::SwipeDirection horizontalDirection() const { return m_horizontal; }
    QSwipeGesture::SwipeDirection verticalDirection() const { return m_vertical; }
    qreal swipeAngle() const { return m_swipeAngle; }
    QPoint startPosition() const { return m_startPosition; }
    QPoint lastPosition() const { return m_lastPosition; }
    double velocity() const { return m_velocity; }
    bool isTracking() const { return m_started; }

private:
    friend class QtGestureRecognizer;
    void start(const QPoint& globalPos);

    bool m_started = false;
    QSwipeGesture::SwipeDirection m_horizontal = QSwipeGesture::NoDirection;
    QSwipeGesture::SwipeDirection m_vertical = QSwipeGesture::NoDirection;
    qreal m_swipeAngle = 0;
    QPoint m_startPosition;
    QPoint m_lastPosition;
    double m_velocity = 0;
    QElapsedTimer m_time;
};

// Recognises the mouse swipe: steps of more than 50 pixels on an axis, at most 500 ms apart;
// turning back by more than 6 pixels, a second button or a release before the first step
// cancels.
class QtGestureRecognizer : public QGestureRecognizer
{
public:
    static constexpr int kMoveThreshold = 50;
    static constexpr int kTurnThreshold = 6;
    static constexpr qint64 kLongestPauseMs = 500;

    QGesture* create(QObject* target) override;
    Result recognize(QGesture* gesture, QObject* watched, QEvent* event) override;
};

// Tap and hold with the mouse or one finger: 700 ms within 40 pixels (Manhattan length). The
// position and the timer live on the gesture object.
class QtTapAndHoldGestureRecognizer : public QGestureRecognizer
{
public:
    static constexpr int kTapRadius = 40;
    static constexpr int kHoldTimeMs = 700;

    QGesture* create(QObject* target) override;
    Result recognize(QGesture* gesture, QObject* watched, QEvent* event) override;
    void reset(QGesture* gesture) override;
};

// The gesture type of the process's one swipe recogniser, registered on first use.
Qt::GestureType swipeGestureType();

// Gestures run outside Qt's gesture manager (the Qt Quick forms run the recognisers
// themselves) carry their state and type as properties of their own; these read them there
// first, else Qt's.
Qt::GestureState gestureState(const QGesture* gesture);
Qt::GestureType gestureTypeOf(const QGesture* gesture);
void setGestureState(QGesture* gesture, Qt::GestureState state);
void setGestureType(QGesture* gesture, Qt::GestureType type);
// The gesture of that type in the event, or null.
QGesture* findGesture(const QGestureEvent* event, Qt::GestureType type);

}  // namespace Poker::scl
