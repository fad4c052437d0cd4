#pragma once

#include <QPointer>

#include "base/no_copy.h"
#include "base/string_utf8.h"

namespace Poker::scl
{

class ITimerEvents;
class QtCustomTimer;

// One numbered timer of a window: runs a QtCustomTimer of the GUI thread's event loop and
// reports its expiry to its target (the CTimersHolder that owns it). Each start makes a fresh
// Qt timer; the old one is shut down quietly and deleted later through the event loop.
class CTimer : private zad::base::NoCopy
{
public:
    // A stopped timer with an empty name.
    CTimer(ITimerEvents* target, int id);
    // Shuts a running Qt timer down without telling the target, which is forgotten.
    ~CTimer();

    int id() const noexcept { return m_id; }
    const zad::base::CStringUtf8& name() const noexcept { return m_name; }
    bool isRepeat() const noexcept { return m_repeat; }
    ITimerEvents* target() const noexcept { return m_target; }
    // A Qt timer is attached (a fired single-shot timer stays attached until it is stopped).
    bool isRunning() const noexcept { return !m_timer.isNull(); }
    // The interval of the attached Qt timer in milliseconds; -1 when none is attached.
    int intervalMs() const;
    // Inside the target's onTimer for this timer.
    bool isFiring() const noexcept { return m_frame != nullptr; }

    // Starts a new Qt timer, single-shot unless `repeat`; a negative interval counts as 0. A
    // running Qt timer is shut down first without telling the target: restarting is not
    // stopping, and the target would otherwise drop the timer being restarted.
    void start(int intervalMs, bool repeat);
    // Shuts the running Qt timer down and tells the target through onTimerStopped; a holder
    // deletes the timer there, so the caller must not touch it after the call. Nothing when
    // no Qt timer runs.
    void stop();
    // Calls the target's onTimer through the catching boundary. When onTimer raises, a
    // single-shot timer still in service is stopped as the default onTimer would have done.
    void fire();
    // Calls the target's onTimerStopped.
    void notifyStopped();

    // Hands the timer over to the frame that is firing it: the holder dropped it while its
    // onTimer runs, and fire() deletes it once that call returns.
    void releaseWhileFiring() noexcept { m_released = true; }

private:
    // One fire() on the stack; the destructor marks every open frame so that none touches
    // the timer again.
    struct FireFrame
    {
        FireFrame* outer;
        bool destroyed;
    };

    // Shuts the Qt timer down; only `notify` tells the target.
    void shutDown(bool notify);

    int m_id;
    zad::base::CStringUtf8 m_name;
    QPointer<QtCustomTimer> m_timer;
    bool m_repeat = false;
    ITimerEvents* m_target;
    FireFrame* m_frame = nullptr;
    bool m_released = false;
};

}  // namespace Poker::scl
