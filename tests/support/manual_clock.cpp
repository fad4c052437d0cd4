/*
 * Puts hand-moved values behind the clock functions of base/clock.h. The hooks and the members
 * read one shared State, which holds both times in milliseconds. A process-wide flag admits one
 * clock at a time, and each change is stored before the listeners are called, so a listener
 * already reads the new time.
 */
#include "tests/support/manual_clock.h"

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "base/clock.h"

namespace zad::test
{

struct ManualClock::State
{
    std::atomic<std::int64_t> monotonic{0};
    std::atomic<std::int64_t> utcMs{0};
};

namespace
{

struct Listeners
{
    // Held while listeners run, so that removeListener waits for a running call.
    std::mutex mutex;
    std::map<std::size_t, std::function<void()>> entries;
    std::size_t next = 1;
};

Listeners& listeners()
{
    static Listeners instance;
    return instance;
}

std::mutex& installedMutex()
{
    static std::mutex mutex;
    return mutex;
}

bool& installed()
{
    static bool value = false;
    return value;
}

// Whole seconds, rounded down: a wall clock before 1970 still counts downwards.
std::int64_t floorSeconds(std::int64_t millis)
{
    // -500 gives -((500 + 999) / 1000) = -1 and -1000 gives -(1999 / 1000) = -1, where plain
    // division would turn -500 into second 0.
    return millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
}

void notifyListeners()
{
    Listeners& all = listeners();
    std::lock_guard<std::mutex> lock(all.mutex);
    for (auto& entry : all.entries) entry.second();
}

}  // namespace

ManualClock::ManualClock(std::int64_t monotonicMs, std::int64_t utcSeconds)
{
    {
        std::lock_guard<std::mutex> lock(installedMutex());
        // A throw here leaves the flag set for the first clock: the destructor of an object whose
        // constructor threw does not run.
        if (installed())
            throw std::logic_error("manual clock: another one is installed");
        installed() = true;
    }
    m_state = std::make_shared<State>();
    m_state->monotonic.store(monotonicMs);
    m_state->utcMs.store(utcSeconds * 1000);
    // The hooks keep the state alive: a reader on another thread may still be in one after the
    // real clocks are back.
    std::shared_ptr<const State> state = m_state;
    zad::base::clock::setMonotonicClockForTests([state] { return state->monotonic.load(); });
    zad::base::clock::setUtcClockForTests([state] { return floorSeconds(state->utcMs.load()); });
    notifyListeners();
}

ManualClock::~ManualClock()
{
    // The hooks go before the flag is cleared; the other way round, a clock installed in between
    // would lose its own hooks here.
    zad::base::clock::setMonotonicClockForTests({});
    zad::base::clock::setUtcClockForTests({});
    {
        std::lock_guard<std::mutex> lock(installedMutex());
        installed() = false;
    }
    notifyListeners();
}

std::int64_t ManualClock::monotonicMs() const
{
    return m_state->monotonic.load();
}

std::int64_t ManualClock::utcSeconds() const
{
    return floorSeconds(m_state->utcMs.load());
}

void ManualClock::advance(std::int64_t millis)
{
    if (millis < 0)
        throw std::invalid_argument("manual clock: cannot advance by a negative step");
    // Two separate steps: a reader on another thread may see the monotonic clock moved and the UTC
    // clock not yet.
    m_state->monotonic.fetch_add(millis);
    m_state->utcMs.fetch_add(millis);
    notifyListeners();
}

void ManualClock::setMonotonicMs(std::int64_t millis)
{
    std::int64_t current = m_state->monotonic.load();
    do
    {
        // A failed exchange reloads current, so the check runs again against the newest value; an
        // equal value is accepted.
        if (millis < current)
            throw std::invalid_argument("manual clock: the monotonic clock never goes back");
    } while (!m_state->monotonic.compare_exchange_weak(current, millis));
    notifyListeners();
}

void ManualClock::setUtcSeconds(std::int64_t seconds)
{
    m_state->utcMs.store(seconds * 1000);
    notifyListeners();
}

std::size_t ManualClock::addListener(std::function<void()> listener)
{
    Listeners& all = listeners();
    std::lock_guard<std::mutex> lock(all.mutex);
    // Ids start at 1 and are not reused, so removing one a second time erases nothing.
    const std::size_t id = all.next++;
    all.entries.emplace(id, std::move(listener));
    return id;
}

void ManualClock::removeListener(std::size_t id)
{
    Listeners& all = listeners();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.entries.erase(id);
}

}  // namespace zad::test
