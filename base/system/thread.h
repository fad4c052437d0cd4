#pragma once

#include <cstdint>
#include <memory>

#include "base/no_copy.h"

namespace zad::base::system
{

class IRunnable;

// The routine every thread runs: calls the runnable's run, and when run raises, logs one error
// line in "System" ("Thread <id> stopped by Exception ...") and ends the thread normally.
// Returns 0 in every case; with no runnable it returns 0 at once.
std::uint32_t threadEntry(IRunnable* runnable);

// One thread of the program. It is created suspended (waiting at a start gate) and runs the
// runnable through threadEntry once started; the owner joins it before closing. Closing a
// thread that was never started lets it end without running; closing a running thread that
// was not joined leaves it running on its own. Failures raise EOSError "create thread",
// "resume thread", "join thread" or "destroy thread".
class CThread : private NoCopy
{
public:
    explicit CThread(IRunnable* runnable);
    // Closes the thread; errors are swallowed here (call close to see them).
    ~CThread();

    void start();
    // Waits without time limit when started.
    void join();
    void close();

    bool isStarted() const noexcept { return m_started; }
    // The system's id of the thread (the kernel thread id).
    std::uint32_t threadId() const noexcept { return m_threadId; }

private:
    struct Shared;
    static void* threadMain(void* argument);

    IRunnable* m_runnable;
    bool m_started = false;
    std::shared_ptr<Shared> m_shared;
    std::uint32_t m_threadId = 0;
};

}  // namespace zad::base::system
