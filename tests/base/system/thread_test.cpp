#include "base/system/thread.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/exception.h"
#include "base/logging/logging_manager.h"
#include "base/system/runnable.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::system::zad_thread_test
{
namespace
{

std::uint32_t thisThreadId()
{
    return static_cast<std::uint32_t>(::syscall(SYS_gettid));
}

// Runs the given body and remembers the thread it ran on.
template <typename Body>
class CBodyRunnable : public IRunnable
{
public:
    explicit CBodyRunnable(Body body) : m_body(std::move(body)) {}
    std::int32_t run() override
    {
        m_ranOn = thisThreadId();
        m_runs.fetch_add(1);
        m_body();
        return 7;
    }

    std::atomic<std::uint32_t> m_ranOn{0};
    std::atomic<int> m_runs{0};

private:
    Body m_body;
};

template <typename Body>
CBodyRunnable<Body> runnable(Body body)
{
    return CBodyRunnable<Body>(std::move(body));
}

std::string startupText()
{
    return logging::CLoggingManager::instance().startupText().c_str();
}

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(Thread, RunsOnceStartedAndJoins)
{
    auto body = runnable([] {});
    CThread thread(&body);
    EXPECT_NE(thread.threadId(), 0u);
    EXPECT_FALSE(thread.isStarted());
    EXPECT_EQ(body.m_runs.load(), 0);
    thread.start();
    EXPECT_TRUE(thread.isStarted());
    thread.join();
    EXPECT_FALSE(thread.isStarted());
    EXPECT_EQ(body.m_runs.load(), 1);
    EXPECT_EQ(body.m_ranOn.load(), thread.threadId());
    thread.close();
}

TEST(Thread, AnErrorLeavingRunIsLoggedOnceAndEndsTheThread)
{
    struct Case
    {
        std::function<void()> raise;
        const char* tail;
    };
    const Case cases[] = {
        {[] { throw net::ENetException("Socket error: [errorCode=104] reset"); },
         " stopped by Exception Exception zad::base::net::ENetException caught. Message: Socket error: "
         "[errorCode=104] reset\n\n"},
        {[] { throw std::runtime_error("caf\xE9"); },
         " stopped by Exception Exception std::runtime_error caught. Message: caf\\xE9\n\n"},
        {[] { throw 42; }, " stopped by Exception Unknown exception caught.\n\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tail);
        auto body = runnable(c.raise);
        CThread thread(&body);
        // The start-up text belongs to the process: count what this thread adds to it.
        const std::string line = "[System] Thread " + std::to_string(thread.threadId()) + c.tail;
        const std::size_t before = occurrences(startupText(), line);
        thread.start();
        thread.join();
        thread.close();
        EXPECT_EQ(occurrences(startupText(), line), before + 1) << startupText();
        EXPECT_NE(startupText().find("-ERROR:"), std::string::npos);
    }
}

TEST(Thread, EntryReturnsZeroInEveryCase)
{
    auto fine = runnable([] {});
    auto failing = runnable([] { throw EException("x"); });
    const std::string line = "[System] Thread " + std::to_string(thisThreadId()) +
                             " stopped by Exception Exception zad::base::EException caught. Message: x\n\n";
    // The start-up text belongs to the process: count what this test adds to it.
    const std::size_t before = occurrences(startupText(), line);
    EXPECT_EQ(threadEntry(nullptr), 0u);
    EXPECT_EQ(threadEntry(&fine), 0u);
    EXPECT_EQ(threadEntry(&failing), 0u);
    EXPECT_EQ(occurrences(startupText(), line), before + 1);
}

TEST(Thread, ClosingANeverStartedThreadNeitherRunsNorWaits)
{
    auto body = runnable([] {});
    {
        CThread thread(&body);
        thread.join();  // not started: nothing to wait for
        thread.close();
        EXPECT_THROW(thread.start(), EOSError);
    }
    {
        CThread dropped(&body);  // closed by its destructor
    }
    EXPECT_EQ(body.m_runs.load(), 0);
}

TEST(Thread, ClosingARunningThreadLetsItFinishOnItsOwn)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    std::atomic<bool> finished{false};
    auto body = runnable([&] {
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return release; });
        }
        // Last: once the test sees it, the mutex on its frame may go.
        finished = true;
    });
    {
        CThread thread(&body);
        thread.start();
        thread.close();
        EXPECT_FALSE(thread.isStarted());
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    for (int i = 0; i < 5000 && !finished; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(finished.load());
}

}  // namespace
}  // namespace zad::base::system::zad_thread_test
