#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "scl/timer_events.h"

namespace Poker
{
class CClientGameStateBase;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::scl
{
class CTimer;
}

namespace Poker::cc
{

class ISessionDurationHost;

// Enforces the player's daily session-duration limit (responsible gaming): counts the seconds
// logged in during the current UTC day on a 15-second tick, stores the count and the limit as
// player options on the server, and when the limit is reached closes the table windows without
// a running hand, waits up to 10 minutes for the others, then tells the player and logs out. A
// loosened limit waits 24 hours as a scheduled change. The application core owns it, fills it
// from the player options after login and starts it. GUI thread.
class CSessionDurationManager : public Poker::scl::ITimerEvents
{
public:
    // Neither pointer is owned; both outlive the manager.
    CSessionDurationManager(Poker::cdm::CClientDataModel* model, ISessionDurationHost* host);
    ~CSessionDurationManager();
    CSessionDurationManager(const CSessionDurationManager&) = delete;
    CSessionDurationManager& operator=(const CSessionDurationManager&) = delete;

    // Loading the player options. A limit of 0 or below is none (-1); a positive one is at least
    // 300 seconds. Date-time texts that do not parse count as not set.
    void setMaxSessionSeconds(std::int32_t seconds);
    void setScheduledMaxSessionSeconds(std::int32_t seconds) { m_scheduledMaxSessionSeconds = seconds; }
    void setMaxSessionSecondsChangeTime(const zad::base::CStringUtf8& text);
    void setScheduledChangeTime(const zad::base::CStringUtf8& text);
    void setSessionSeconds(std::int32_t seconds) { m_sessionSeconds = seconds < 0 ? 0 : seconds; }
    void setSessionStartingTime(const zad::base::CStringUtf8& text);

    std::int32_t maxSessionSeconds() const noexcept { return m_maxSessionSeconds; }
    std::int32_t scheduledMaxSessionSeconds() const noexcept { return m_scheduledMaxSessionSeconds; }
    const zad::base::CStringUtf8& scheduledChangeTime() const noexcept { return m_scheduledChangeTime; }
    std::int32_t sessionSeconds() const noexcept { return m_sessionSeconds; }
    const zad::base::CStringUtf8& sessionStartingTime() const noexcept { return m_sessionStartingTime; }
    const zad::base::CStringUtf8& maxSessionSecondsChangeTime() const noexcept { return m_maxSessionSecondsChangeTime; }
    bool gracePeriodStarted() const noexcept { return m_gracePeriodStarted; }
    bool isRunning() const noexcept { return m_timer != nullptr; }
    Poker::scl::CTimer* timer() const noexcept { return m_timer.get(); }

    bool hasScheduledChange() const;
    // Whole seconds since the limit last changed; 0xFFFFFFFF when it never did.
    std::uint32_t secondsSinceLimitChange() const;
    // A looser limit takes effect 24 hours from now; stored as the two scheduled options.
    void scheduleMaxSessionSeconds(std::int32_t seconds);
    // Forgets a scheduled loosening (and removes its options); nothing when none is scheduled.
    void dropScheduledChange();
    // Puts the scheduled limit in force (and removes its options), or marks the limit changed
    // now; then stores the limit and its change time.
    void publishLimit();
    // Stores today's seconds; the first store of a new UTC day restarts the count.
    void storeSessionSeconds();

    // Starts counting (0; nothing when already started) and ticks once at once.
    int start();
    // Stops counting; the seconds since the last store are not stored (the destructor's way).
    void stop();
    // The logout's end of counting: the seconds up to now are stored with today's starting
    // time, as a store of the tick would, then counting stops. Without it the seconds since
    // the last store (up to ten minutes) would never count toward the limit.
    void endSession();

    void onTimer(Poker::scl::CTimer* timer) override;

    // Whether the state shows the player in a hand that is being played.
    static bool isPlayerInRunningHand(const Poker::CClientGameStateBase& state);

    static constexpr int kTickMs = 15000;
    static constexpr std::int32_t kMinimumLimitSeconds = 300;
    static constexpr std::int32_t kStoreEverySeconds = 600;
    static constexpr std::int64_t kGracePeriodMs = 600000;
    static constexpr std::int64_t kScheduleDelayMs = 86400000;
    static constexpr const char* kLoggedOutTextKey = "dlg.responsible-gaming.session-duration-limit.auto-logged-out";

private:
    // The day's seconds as of `now`: those at the count base plus the time since.
    void countSeconds(const zad::base::CStringUtf8& now);
    void storeSessionSeconds(bool withStartingTime);
    void closeTablesOrLogOut();
    void logOut();

    Poker::cdm::CClientDataModel* m_model;
    ISessionDurationHost* m_host;

    std::int32_t m_maxSessionSeconds = -1;
    std::int32_t m_scheduledMaxSessionSeconds = -1;
    zad::base::CStringUtf8 m_scheduledChangeTime;
    std::int32_t m_sessionSeconds = 0;
    zad::base::CStringUtf8 m_sessionStartingTime;
    zad::base::CStringUtf8 m_maxSessionSecondsChangeTime;
    std::unique_ptr<Poker::scl::CTimer> m_timer;
    // The day's seconds when the count base was taken (the timer's start, or a new day's store).
    std::int32_t m_timerBaseSeconds = 0;
    zad::base::CStringUtf8 m_timerStartTime;
    zad::base::CStringUtf8 m_lastSaveTime;
    bool m_gracePeriodStarted = false;
    zad::base::CStringUtf8 m_gracePeriodStart;
};

}  // namespace Poker::cc
