#include "scl/timers_holder.h"

#include <utility>

namespace Poker::scl
{

CTimersHolder::CTimersHolder() = default;

CTimersHolder::~CTimersHolder()
{
    killAllTimers();
}

CTimer* CTimersHolder::setTimer(int id, int intervalMs, bool repeat)
{
    killTimer(id);
    auto created = std::make_unique<CTimer>(this, id);
    CTimer* timer = created.get();
    // An onTimerStopped override may have kept the old timer: the new one replaces it anyway.
    dispose(std::exchange(m_timers[id], std::move(created)));
    timer->start(intervalMs, repeat);
    return timer;
}

void CTimersHolder::killTimer(int id)
{
    const auto found = m_timers.find(id);
    if (found == m_timers.end())
        return;
    CTimer* timer = found->second.get();
    if (timer->isRunning())
    {
        timer->stop();  // onTimerStopped drops it
        return;
    }
    // Nothing runs, so nothing would report: drop it here.
    std::unique_ptr<CTimer> taken = std::move(found->second);
    m_timers.erase(found);
    dispose(std::move(taken));
}

CTimer* CTimersHolder::timer(int id) const
{
    const auto found = m_timers.find(id);
    return found != m_timers.end() ? found->second.get() : nullptr;
}

void CTimersHolder::killAllTimers()
{
    // Emptied first: destroying a timer may run code that looks at the table.
    std::unordered_map<int, std::unique_ptr<CTimer>> taken;
    taken.swap(m_timers);
    for (auto& entry : taken)
        dispose(std::move(entry.second));
}

void CTimersHolder::onTimer(CTimer* timer)
{
    if (timer == nullptr || timer->isRepeat())
        return;
    const auto found = m_timers.find(timer->id());
    if (found != m_timers.end() && found->second.get() == timer)
        timer->stop();
}

void CTimersHolder::onTimerStopped(CTimer* timer)
{
    if (timer == nullptr)
        return;
    const auto found = m_timers.find(timer->id());
    // Another timer under the same id is not the one that stopped.
    if (found == m_timers.end() || found->second.get() != timer)
        return;
    std::unique_ptr<CTimer> taken = std::move(found->second);
    m_timers.erase(found);
    dispose(std::move(taken));
}

void CTimersHolder::dispose(std::unique_ptr<CTimer> timer)
{
    if (timer && timer->isFiring())
    {
        timer->releaseWhileFiring();
        (void)timer.release();
    }
}

}  // namespace Poker::scl
