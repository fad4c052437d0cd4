#pragma once

#include <memory>
#include <unordered_map>

#include "base/no_copy.h"
#include "scl/timer.h"
#include "scl/timer_events.h"

namespace Poker::scl
{

// The numbered timers of a window: every window is a holder, and its timers' expiry arrives as
// a virtual onTimer on the window itself, which switches on the timer id and passes the ids it
// does not handle to the holder's onTimer. GUI thread only.
class CTimersHolder : public ITimerEvents, private zad::base::NoCopy
{
public:
    CTimersHolder();

    // Starts timer `id`, replacing (stopping, reporting and deleting) one with the same id.
    CTimer* setTimer(int id, int intervalMs, bool repeat);
    // Stops timer `id`: onTimerStopped drops it. Nothing for an unknown id.
    void killTimer(int id);
    // The timer with that id, or null.
    CTimer* timer(int id) const;
    // Drops every timer without any notification.
    void killAllTimers();

    // Releases a single-shot timer after it fired; a repeating one keeps running.
    void onTimer(CTimer* timer) override;
    // Drops the timer from the table and deletes it.
    void onTimerStopped(CTimer* timer) override;

    virtual ~CTimersHolder();

private:
    // Deletes a timer taken out of the table; one whose onTimer is running is deleted by its
    // fire() when that call returns, so that the handler may keep using its argument.
    static void dispose(std::unique_ptr<CTimer> timer);

    std::unordered_map<int, std::unique_ptr<CTimer>> m_timers;
};

}  // namespace Poker::scl
