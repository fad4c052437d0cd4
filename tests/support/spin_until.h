#pragma once

// Waiting in a test for what the event loop, the scripted room's threads or a timer bring about.

#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace zad::test
{

// Runs the events until `done` holds or `milliseconds` have passed, and answers whether it held.
// The condition is checked after each batch of events and at least every 5 ms (what another thread
// does reaches it without an event here); in between the thread sleeps, leaving the processor to
// the threads the test waits for instead of polling the event queue.
inline bool spinUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    QTimer tick;
    tick.start(5);
    while (!done())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace zad::test
