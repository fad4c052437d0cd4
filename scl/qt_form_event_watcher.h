#pragma once

#include <cstdint>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <Qt>

#include "scl/position.h"

class QEvent;
class QGraphicsView;
class QWidget;
class QKeyEvent;
class QTimer;

namespace Poker::scl
{

class IForm;

// The event watcher of a form: turns the Qt events of the form's object into the form's hook
// calls (mouse, keys, moves, resizes, activation, window states, context menu, gestures), gives
// modal forms their Escape and Return buttons, drags borderless forms, corrects user resizes to
// the design proportions, deletes finished forms later and delivers the results of boxes. It
// also holds the form's lock counter: while locked nothing reaches the form.
//
// The form owns the watcher and may release it from inside one of the watcher's own calls (a
// hook that closes or deletes the form): the watcher is then cut off from the form and deleted
// once the call has returned. Every handler runs through the catching boundary.
class QtFormEventWatcherBase : public QObject
{
    Q_OBJECT

public:
    explicit QtFormEventWatcherBase(IForm* form);
    ~QtFormEventWatcherBase() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    virtual void grabSwipeGesture(bool on) = 0;
    virtual void grabTapAndHoldGesture(bool on) = 0;

    void handleResize(const QSize& oldSize, const QSize& newSize);
    void handleMove(const QPoint& oldPos, const QPoint& newPos);
    // Corrects the window to the form's design proportions; without `applyNow` the geometry
    // hooks run around the change.
    void fitToAspectRatio(CPosition& rect, bool applyNow);
    void startMinMaxTimer(std::int32_t oldState, std::int32_t newState);
    // Destroys the form's window and deletes the form on the next loop pass.
    void deleteFormLater(IForm* form);
    void updateSwipeGrab();

    void lock() noexcept { ++m_lockCount; }
    void unlock() noexcept
    {
        if (m_lockCount > 0)
            --m_lockCount;
    }
    bool isLocked() const noexcept { return m_lockCount > 0; }

    // Cut off from the form: no further events, timers or deliveries.
    void detachForm();
    IForm* form() const noexcept { return m_form; }
    // True while one of the watcher's handlers runs.
    bool isBusy() const noexcept { return m_busy > 0; }
    // Deleted once the running handler has returned (the form let go of it).
    void releaseWhenIdle() noexcept { m_releaseWhenIdle = true; }

public slots:
    void onMinMaxTimerFired();
    void onResizeTimerFired();
    void onOrientationChanged(Qt::ScreenOrientation orientation);
    void onOrientationTimerFired();
    void onFocusObjectChanged(QObject* object);
    void onModalDialogFinished(int result);
    void onDestroyed(QObject* object);
    void onDeleteForm();

protected:
    // The steps of the filter for a watched object of the form; true consumes the event.
    virtual bool filterFormEvent(QObject* watched, QEvent* event);
    bool isMainForm() const;
    bool isWidgetsDialog() const;
    std::int32_t currentWindowState() const;

    bool m_swipeRegistered = false;
    Qt::GestureType m_swipeGestureType = Qt::CustomGesture;

private:
    class CBusyScope;

    bool handleModalKeys(QKeyEvent* event);
    bool handleKey(QKeyEvent* event);
    void handleBorderlessDrag(QEvent* event);
    void handleStateChange(std::int32_t oldState);
    bool handleClose(QEvent* event);
    bool handleGesture(QEvent* event);
    bool handleGraphicsViewToolTip(QEvent* event);
    CPosition applyGeometry(const CPosition& current, const CPosition& proposed);
    // Replaces the one pending deferred action.
    QTimer* replacePendingTimer(const char* slot, int interval);
    void dropPendingTimer();
    // Runs the body through the catching boundary and marks the watcher busy.
    template <typename Body>
    void guarded(const char* where, Body&& body);
    void releaseIfAsked();

    IForm* m_form;
    QPointer<QObject> m_formObject;
    // Compared with the sender of destroyed(), when the guard is already cleared.
    const QObject* m_formObjectRaw = nullptr;
    QPoint m_dragAnchor;
    bool m_maximizedOrFullScreen = false;
    QPointer<QTimer> m_pendingTimer;
    QPointer<QObject> m_focusObject;
    int m_lockCount = 0;
    int m_busy = 0;
    bool m_releaseWhenIdle = false;
};

// The watcher of a Qt Widgets form: gestures are grabbed on the form's widget.
class QtFormEventWatcher : public QtFormEventWatcherBase
{
    Q_OBJECT

public:
    explicit QtFormEventWatcher(IForm* form);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void grabSwipeGesture(bool on) override;
    void grabTapAndHoldGesture(bool on) override;
};

// The first QGraphicsView among the widget's descendants, when it has a scene and lets the mouse
// through to the form (the form then serves its tool tips and tap-and-hold); null otherwise.
QGraphicsView* transparentGraphicsView(const QWidget* widget);

// The swipe codes of a gesture's horizontal and vertical directions (QSwipeGesture's: 0 none,
// 1 left, 2 right; 0 none, 3 up, 4 down): the "from" and "to" codes, or false without a
// direction.
bool swipeDirectionCodes(std::int32_t horizontal, std::int32_t vertical, std::int32_t& from, std::int32_t& to);

}  // namespace Poker::scl
