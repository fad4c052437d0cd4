#include "scl/script_wait.h"

#include <QCoreApplication>
#include <QThread>

namespace Poker::scl
{

zad::base::CStringUtf8 waitForScriptResult(const std::shared_ptr<CScriptCallState>& state,
                                           const std::function<bool()>& alive, int rounds, int sleepMs)
{
    // The alive check comes after every event round: a handler run inside processEvents may
    // have destroyed the banner that waits.
    for (int round = 0; round < rounds && !state->done; ++round)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!alive())
            break;
        if (state->done)
            break;
        QThread::msleep(static_cast<unsigned long>(sleepMs));
    }
    if (!state->done || !alive())
    {
        state->done = true;  // a late callback finds the call over
        return zad::base::CStringUtf8();
    }
    return state->result;
}

}  // namespace Poker::scl
