#pragma once

namespace Poker::scl
{

class CTimer;

// What a timer reports to: the window that started it. Both calls arrive on the GUI thread.
class ITimerEvents
{
public:
    // The timer fired.
    virtual void onTimer(CTimer* timer) = 0;
    // The timer's Qt timer was shut down from outside (stop, kill, replacement); the holder
    // then drops the timer. Default: nothing.
    virtual void onTimerStopped(CTimer* timer);

protected:
    ~ITimerEvents() = default;
};

}  // namespace Poker::scl
