#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace zad::test
{

// The monotonic and UTC clocks of base/clock.h, moved by hand. Installs itself into both on
// construction and puts the real clocks back on destruction; one at a time. Reads are safe from
// any thread. Peers that wait on the monotonic clock (the game room's late answers) listen for
// its moves, so an advance takes effect at once and no real time passes.
//   ManualClock clock;            // monotonic 1000000 ms, UTC 1700000000 s
//   ... client starts a 70 s time-out ...; clock.advance(70000);
class ManualClock
{
public:
    static constexpr std::int64_t kDefaultMonotonicMs = 1000000;
    static constexpr std::int64_t kDefaultUtcSeconds = 1700000000;  // 2023-11-14 22:13:20 UTC

    // Throws std::logic_error while another ManualClock is installed.
    explicit ManualClock(std::int64_t monotonicMs = kDefaultMonotonicMs,
                         std::int64_t utcSeconds = kDefaultUtcSeconds);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    std::int64_t monotonicMs() const;
    std::int64_t utcSeconds() const;

    // Moves both clocks forward (the UTC clock keeps the milliseconds, so two advances of 500
    // move it by a second); throws std::invalid_argument for a negative step.
    void advance(std::int64_t millis);
    // Sets the monotonic clock; it never goes back (std::invalid_argument). The UTC clock stays.
    void setMonotonicMs(std::int64_t millis);
    // Sets the wall clock, forward or back, as a user or a time server may; the monotonic clock
    // stays.
    void setUtcSeconds(std::int64_t seconds);

    // Process-wide: `listener` runs after every move of a ManualClock and when one is installed
    // or removed, on the thread that moved it; it must be quick and must not move the clock.
    // removeListener returns once no call of it is running; listeners must not add or remove
    // listeners.
    static std::size_t addListener(std::function<void()> listener);
    static void removeListener(std::size_t id);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace zad::test
