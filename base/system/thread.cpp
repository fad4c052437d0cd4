/*
 * Runs a runnable on a POSIX thread that first waits at a gate. The constructor creates the thread
 * and blocks until it has published its kernel id; start then opens the gate, while close on an
 * unstarted thread abandons it. Owner and thread meet only in a reference-counted record, so a
 * detached thread can go on after its CThread is destroyed. The runnable is held by plain pointer
 * and must live until run returns.
 */
#include "base/system/thread.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <condition_variable>
#include <exception>
#include <mutex>

#include "base/exception.h"
#include "base/system/base_loggers.h"
#include "base/system/runnable.h"
#include "base/system/type_name.h"

namespace zad::base::system
{

namespace
{

std::uint32_t currentThreadId()
{
    return static_cast<std::uint32_t>(::syscall(SYS_gettid));
}

void logStopped(const std::exception* error) noexcept
{
    try
    {
        ILogChannel& logger = systemLogger();
        // The level is tested first so that no text is built for a line that would be dropped.
        if (logger.level() > logging::kLevelError)
            return;
        CStringUtf8 message(256);
        message.append("Thread ");
        message << currentThreadId();
        message.append(" stopped by Exception");
        appendCaught(message, error);
        logger.log(logging::kLevelError, message.c_str());
    }
    catch (...)
    {
        // Nothing may leave a thread's routine.
    }
}

}  // namespace

std::uint32_t threadEntry(IRunnable* runnable)
{
    if (!runnable)
        return 0;
    // An exception that left the thread's routine would terminate the whole process, so both
    // handlers end here.
    try
    {
        runnable->run();
    }
    catch (const std::exception& error)
    {
        logStopped(&error);
    }
    catch (...)
    {
        logStopped(nullptr);
    }
    return 0;
}

// What the thread and its record share; the thread keeps it alive after the record is gone.
struct CThread::Shared
{
    // The gate leaves Closed once, for Run or Abandon, and never returns.
    enum class Gate
    {
        Closed,
        Run,
        Abandon,
    };

    // Guards gate, id and idKnown; handle and hasHandle are used by the owner's side alone and are
    // not covered.
    std::mutex mutex;
    std::condition_variable changed;
    Gate gate = Gate::Closed;
    bool idKnown = false;
    std::uint32_t id = 0;
    IRunnable* runnable = nullptr;
    pthread_t handle{};
    bool hasHandle = false;
};

void* CThread::threadMain(void* argument)
{
    auto* holder = static_cast<std::shared_ptr<CThread::Shared>*>(argument);
    // Takes over the reference the constructor allocated, so the record stays alive however early
    // the owner goes.
    std::shared_ptr<CThread::Shared> shared = std::move(*holder);
    delete holder;
    {
        std::unique_lock<std::mutex> lock(shared->mutex);
        shared->id = currentThreadId();
        shared->idKnown = true;
        // The constructor can read the id only once the wait below lets go of the mutex.
        shared->changed.notify_all();
        // Created suspended: wait at the gate until started or closed.
        shared->changed.wait(lock, [&] { return shared->gate != CThread::Shared::Gate::Closed; });
        if (shared->gate == CThread::Shared::Gate::Abandon)
            return nullptr;
    }
    threadEntry(shared->runnable);
    return nullptr;
}

CThread::CThread(IRunnable* runnable) : m_runnable(runnable), m_shared(std::make_shared<Shared>())
{
    m_shared->runnable = runnable;
    // pthread_create passes a single pointer, so the shared reference travels in a heap object.
    // The new thread deletes it; when creation fails no thread exists and it is deleted here.
    auto* holder = new std::shared_ptr<Shared>(m_shared);
    const int result = ::pthread_create(&m_shared->handle, nullptr, threadMain, holder);
    if (result != 0)
    {
        delete holder;
        throwOSError(CStringUtf8("create thread"), result);
    }
    m_shared->hasHandle = true;
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    // Waiting here makes threadId valid as soon as the object is constructed.
    m_shared->changed.wait(lock, [&] { return m_shared->idKnown; });
    m_threadId = m_shared->id;
}

CThread::~CThread()
{
    try
    {
        close();
    }
    catch (...)
    {
    }
}

void CThread::start()
{
    if (!m_shared->hasHandle)
        throwOSError(CStringUtf8("resume thread"), ESRCH);
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        // Only a closed gate opens, so a repeated start changes nothing.
        if (m_shared->gate == Shared::Gate::Closed)
            m_shared->gate = Shared::Gate::Run;
        m_shared->changed.notify_all();
    }
    m_started = true;
}

void CThread::join()
{
    // Joining an unstarted thread would wait forever, as it is still held at the gate.
    if (!m_started)
        return;
    const int result = ::pthread_join(m_shared->handle, nullptr);
    if (result != 0)
        throwOSError(CStringUtf8("join thread"), result);
    // The handle is spent after a join; clearing the flag keeps close from joining or detaching it
    // again.
    m_shared->hasHandle = false;
    m_started = false;
}

void CThread::close()
{
    if (m_shared->hasHandle)
    {
        bool waiting;
        {
            std::lock_guard<std::mutex> lock(m_shared->mutex);
            // Testing and changing the gate under one lock decides whether the thread will ever
            // run, and so whether joining it below is short.
            waiting = m_shared->gate == Shared::Gate::Closed;
            if (waiting)
                m_shared->gate = Shared::Gate::Abandon;
            m_shared->changed.notify_all();
        }
        // A thread that never ran leaves its gate at once; a running one goes on by itself.
        const int result = waiting ? ::pthread_join(m_shared->handle, nullptr) : ::pthread_detach(m_shared->handle);
        // Cleared before the throw, so the destructor does not use the handle a second time.
        m_shared->hasHandle = false;
        if (result != 0)
        {
            m_started = false;
            throwOSError(CStringUtf8("destroy thread"), result);
        }
    }
    m_started = false;
}

}  // namespace zad::base::system
