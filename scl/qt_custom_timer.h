#pragma once

#include <QTimer>

namespace Poker::scl
{

class CTimer;

// The Qt timer behind one start of a CTimer. It has no parent: it lives until its shut-down,
// after which it ignores any timeout still queued and deletes itself through the event loop.
class QtCustomTimer : public QTimer
{
    Q_OBJECT

public:
    explicit QtCustomTimer(CTimer* owner);
    // A timer destroyed before its shut-down (by a hand other than its CTimer's) tells its
    // owner that it stopped.
    ~QtCustomTimer() override;

    bool isShutDown() const noexcept { return m_stopped; }
    // Stops the timer for good, drops its timeout connection and deletes it later; with
    // `notify` the owner hears of it through notifyStopped, otherwise the owner is forgotten
    // silently. A second call does nothing.
    void shutDown(bool notify);

private slots:
    void onFired();

private:
    CTimer* m_owner;
    bool m_stopped = false;
};

}  // namespace Poker::scl
