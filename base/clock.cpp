/*
 * Reads monotonic and wall-clock time, asking a replaceable source first and the standard clocks
 * when none is installed. Each clock has its own Hook, built on first use and shared by all
 * threads, so replacing one leaves the other alone.
 */
#include "base/clock.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <utility>

namespace zad::base::clock
{

namespace
{

using Source = std::function<std::int64_t()>;

// A replaceable clock: the real one is read without a lock unless a test installed its own.
struct Hook
{
    std::atomic<bool> replaced{false};
    std::mutex mutex;
    std::shared_ptr<const Source> source;

    void set(Source s)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (s)
            source = std::make_shared<const Source>(std::move(s));
        else
            source.reset();
        replaced.store(source != nullptr, std::memory_order_release);
    }

    bool read(std::int64_t& value)
    {
        if (!replaced.load(std::memory_order_acquire))
            return false;
        // The source is copied under the lock but called after its release: the copy keeps the
        // function alive if set replaces it meanwhile, and the function may itself call set
        // without a deadlock.
        std::shared_ptr<const Source> s;
        {
            std::lock_guard<std::mutex> lock(mutex);
            s = source;
        }
        // The source may have been cleared since the flag was read; the real clock then answers.
        if (!s)
            return false;
        value = (*s)();
        return true;
    }
};

Hook& monotonicHook()
{
    static Hook hook;
    return hook;
}

Hook& utcHook()
{
    static Hook hook;
    return hook;
}

}  // namespace

std::int64_t monotonicMs()
{
    std::int64_t value;
    if (monotonicHook().read(value))
        return value;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t utcNowSeconds()
{
    std::int64_t value;
    if (utcHook().read(value))
        return value;
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void setMonotonicClockForTests(std::function<std::int64_t()> clock)
{
    monotonicHook().set(std::move(clock));
}

void setUtcClockForTests(std::function<std::int64_t()> clock)
{
    utcHook().set(std::move(clock));
}

}  // namespace zad::base::clock
