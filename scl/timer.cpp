/*
 * Runs one Qt timer at a time and passes its expiry and its stop on to the target. The target may
 * delete the timer from inside either call, so the order of steps here decides which members may
 * still be touched.
 */
#include "scl/timer.h"

#include <algorithm>

#include "base/logging/call_guarded.h"
#include "scl/qt_custom_timer.h"
#include "scl/timer_events.h"

namespace Poker::scl
{

CTimer::CTimer(ITimerEvents* target, int id) : m_id(id), m_target(target) {}

CTimer::~CTimer()
{
    // Frames of fire() still on the stack hold the flag themselves, so they can read it after this
    // object is gone.
    for (FireFrame* frame = m_frame; frame != nullptr; frame = frame->outer)
        frame->destroyed = true;
    shutDown(false);
    m_target = nullptr;
}

void CTimer::start(int intervalMs, bool repeat)
{
    shutDown(false);
    m_repeat = repeat;
    auto* timer = new QtCustomTimer(this);
    m_timer = timer;
    timer->setSingleShot(!repeat);
    timer->start(std::max(intervalMs, 0));
}

int CTimer::intervalMs() const
{
    const QtCustomTimer* timer = m_timer.data();
    return timer != nullptr ? timer->interval() : -1;
}

void CTimer::stop()
{
    shutDown(true);
}

void CTimer::shutDown(bool notify)
{
    QtCustomTimer* timer = m_timer.data();
    if (timer == nullptr)
        return;
    // Cleared before the target is told, so isRunning() is already false in onTimerStopped and the
    // destructor finds nothing left to shut down.
    m_timer.clear();
    // With `notify` the holder deletes this timer inside the call: nothing may follow it.
    timer->shutDown(notify);
}

void CTimer::fire()
{
    if (m_target == nullptr)
        return;
    FireFrame frame{m_frame, false};
    m_frame = &frame;
    const bool completed = zad::base::callGuarded("CTimer::fire", [this] { m_target->onTimer(this); });
    if (frame.destroyed)
        return;
    m_frame = frame.outer;
    if (m_released)
    {
        // When fires nest, only the outermost frame deletes; an inner one would free the timer
        // under the outer ones.
        if (m_frame == nullptr)
            delete this;
        return;
    }
    // An onTimer that raised never reached the default that releases a single-shot timer.
    if (!completed && !m_repeat)
        zad::base::callGuarded("CTimer::fire", [this] { stop(); });
}

void CTimer::notifyStopped()
{
    if (m_target != nullptr)
        m_target->onTimerStopped(this);
}

}  // namespace Poker::scl
