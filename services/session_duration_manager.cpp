/*
 * Counts how long the player's session has lasted on the current UTC day and enforces a limit on
 * it. While the timer runs, each tick recomputes the seconds, stores them at intervals as player
 * options, applies a scheduled limit that has come due, and closes tables or logs out once the
 * limit is reached. Seconds from earlier in the day must be in place before start, which takes
 * them as the base of the count.
 */
#include "services/session_duration_manager.h"

#include <cstdlib>
#include <ctime>
#include <limits>
#include <vector>

#include "base/date_time.h"
#include "base/exception.h"
#include "base/str_format.h"
#include "datamodel/client_data_model.h"
#include "datamodel/games_cache.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/tables_cache.h"
#include "datamodel/user_account_info.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/player_option_info.h"
#include "scl/timer.h"
#include "services/session_duration_host.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kMaxSessionSecondsKey = "MaxSessionSeconds";
constexpr const char* kMaxSessionSecondsChangeTimeKey = "MaxSessionSecondsChangeTime";
constexpr const char* kScheduledMaxSessionSecondsKey = "ScheduledMaxSessionSeconds";
constexpr const char* kScheduledChangeTimeKey = "ScheduledMaxSessionSecondsChangeTime";
constexpr const char* kSessionSecondsKey = "SessionSeconds";
constexpr const char* kSessionStartingTimeKey = "SessionStartingTime";

// An empty text and the zero date-time both mean not set.
bool isSet(const CStringUtf8& dateTime)
{
    return !dateTime.empty() && dateTime != zad::base::zeroDateTime();
}

// A text that is not a date-time counts as not set.
CStringUtf8 validOrUnset(const CStringUtf8& text)
{
    try
    {
        zad::base::parseDateTime(text);
        return text;
    }
    catch (const zad::base::EException&)
    {
        return zad::base::zeroDateTime();
    }
}

Poker::CPlayerOptionInfo option(const char* key, const CStringUtf8& value)
{
    Poker::CPlayerOptionInfo info;
    info.m_key = key;
    info.m_value = value;
    return info;
}

// a − b in seconds, as a 64-bit number (the texts are on 32-bit time).
std::int64_t secondsBetween(const CStringUtf8& a, const CStringUtf8& b)
{
    // The division truncates towards zero, so 1999 ms counts as 1 second and -999 ms as 0.
    return zad::base::timeDiffMs(a, b) / 1000;
}

}  // namespace

CSessionDurationManager::CSessionDurationManager(Poker::cdm::CClientDataModel* model, ISessionDurationHost* host)
    : m_model(model),
      m_host(host),
      m_scheduledChangeTime(zad::base::zeroDateTime()),
      m_sessionStartingTime(zad::base::zeroDateTime()),
      m_maxSessionSecondsChangeTime(zad::base::zeroDateTime()),
      m_timerStartTime(zad::base::zeroDateTime()),
      m_lastSaveTime(zad::base::zeroDateTime()),
      m_gracePeriodStart(zad::base::zeroDateTime())
{
}

CSessionDurationManager::~CSessionDurationManager()
{
    stop();
}

void CSessionDurationManager::setMaxSessionSeconds(std::int32_t seconds)
{
    // Zero or less becomes -1, meaning no limit; a positive value below kMinimumLimitSeconds is
    // raised to it.
    m_maxSessionSeconds = seconds <= 0 ? -1 : std::max(seconds, kMinimumLimitSeconds);
}

void CSessionDurationManager::setMaxSessionSecondsChangeTime(const CStringUtf8& text)
{
    m_maxSessionSecondsChangeTime = validOrUnset(text);
}

void CSessionDurationManager::setScheduledChangeTime(const CStringUtf8& text)
{
    m_scheduledChangeTime = validOrUnset(text);
}

void CSessionDurationManager::setSessionStartingTime(const CStringUtf8& text)
{
    // Malformed text becomes the zero date-time here, so storeSessionSeconds can parse this field
    // once isSet has passed it.
    m_sessionStartingTime = validOrUnset(text);
}

bool CSessionDurationManager::hasScheduledChange() const
{
    return isSet(m_scheduledChangeTime);
}

std::uint32_t CSessionDurationManager::secondsSinceLimitChange() const
{
    // With no recorded change the largest value is returned, which reads as a change made very
    // long ago.
    if (!isSet(m_maxSessionSecondsChangeTime))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(secondsBetween(zad::base::utcNowAsString(), m_maxSessionSecondsChangeTime));
}

void CSessionDurationManager::scheduleMaxSessionSeconds(std::int32_t seconds)
{
    // The current limit stays in force; onTimer applies this one once the change time, now plus
    // kScheduleDelayMs, is reached.
    m_scheduledMaxSessionSeconds = seconds;
    m_scheduledChangeTime = zad::base::utcNowAsString();
    zad::base::addMilliseconds(m_scheduledChangeTime, kScheduleDelayMs);
    m_model->requestSetPlayerOptions({option(kScheduledMaxSessionSecondsKey, CStringUtf8::fromInt32(seconds)),
                                      option(kScheduledChangeTimeKey, m_scheduledChangeTime)},
                                     m_host->mainWindow());
}

void CSessionDurationManager::dropScheduledChange()
{
    if (!hasScheduledChange())
        return;
    m_scheduledMaxSessionSeconds = -1;
    m_scheduledChangeTime = zad::base::zeroDateTime();
    m_model->requestReadPlayerOptions({kScheduledMaxSessionSecondsKey, kScheduledChangeTimeKey}, nullptr);
}

void CSessionDurationManager::publishLimit()
{
    // A scheduled limit takes over with its planned time, not the moment of the tick, as its
    // change time. The fields are copied before they are reset, and the reset makes
    // hasScheduledChange false, so the next tick does not publish it again.
    if (hasScheduledChange())
    {
        m_maxSessionSeconds = m_scheduledMaxSessionSeconds;
        m_maxSessionSecondsChangeTime = m_scheduledChangeTime;
        m_scheduledMaxSessionSeconds = -1;
        m_scheduledChangeTime = zad::base::zeroDateTime();
        m_model->requestReadPlayerOptions({kScheduledMaxSessionSecondsKey, kScheduledChangeTimeKey}, nullptr);
    }
    else
        m_maxSessionSecondsChangeTime = zad::base::utcNowAsString();
    m_model->requestSetPlayerOptions(
        {option(kMaxSessionSecondsKey, CStringUtf8::fromInt32(m_maxSessionSeconds)),
         option(kMaxSessionSecondsChangeTimeKey, m_maxSessionSecondsChangeTime)},
        m_host->mainWindow());
}

void CSessionDurationManager::storeSessionSeconds()
{
    storeSessionSeconds(false);
}

void CSessionDurationManager::storeSessionSeconds(bool withStartingTime)
{
    // Storing needs a running timer, so a call after stop does nothing.
    if (!m_timer || !isSet(m_sessionStartingTime))
        return;
    const CStringUtf8 now = zad::base::utcNowAsString();
    const std::tm today = zad::base::parseDateTime(now);
    const std::tm started = zad::base::parseDateTime(m_sessionStartingTime);
    // Compares UTC dates by year, then month, then day, and only a later date counts. From 31
    // January to 1 February the months differ and 1 > 0, so it is a new day although the day
    // number fell. A starting time in the future is not one.
    const bool newDay = today.tm_year != started.tm_year
                            ? today.tm_year > started.tm_year
                            : (today.tm_mon != started.tm_mon ? today.tm_mon > started.tm_mon
                                                              : today.tm_mday > started.tm_mday);
    if (newDay)
    {
        m_sessionStartingTime = now;
        m_sessionSeconds = 0;
        // The count restarts here too: counting from the timer's start would charge the new day
        // with the old day's seconds.
        m_timerBaseSeconds = 0;
        m_timerStartTime = now;
        m_model->requestSetPlayerOptions(
            {option(kSessionStartingTimeKey, m_sessionStartingTime), option(kSessionSecondsKey, CStringUtf8("0"))},
            nullptr);
    }
    else if (withStartingTime)
        m_model->requestSetPlayerOptions({option(kSessionSecondsKey, CStringUtf8::fromInt32(m_sessionSeconds)),
                                          option(kSessionStartingTimeKey, m_sessionStartingTime)},
                                         nullptr);
    else
        m_model->requestSetPlayerOptions({option(kSessionSecondsKey, CStringUtf8::fromInt32(m_sessionSeconds))},
                                         nullptr);
    // Restarts the interval that onTimer measures against kStoreEverySeconds.
    m_lastSaveTime = now;
}

int CSessionDurationManager::start()
{
    if (m_timer)
        return 0;
    const CStringUtf8 now = zad::base::utcNowAsString();
    m_timerStartTime = now;
    m_lastSaveTime = now;
    if (!isSet(m_sessionStartingTime))
        m_sessionStartingTime = now;
    m_timer = std::make_unique<Poker::scl::CTimer>(this, -1);
    // Earlier seconds become the base: with 3600 here and 90 elapsed, countSeconds gives 3690.
    // This must be set before the onTimer call below.
    m_timerBaseSeconds = m_sessionSeconds;
    m_timer->start(kTickMs, true);
    // Each run gets a full grace period, even if the last one stopped in the middle of its own.
    m_gracePeriodStarted = false;
    // Runs one tick at once, so a limit that is already used up acts without waiting for kTickMs.
    onTimer(m_timer.get());
    return 0;
}

void CSessionDurationManager::stop()
{
    // The session's seconds and starting time are kept, so a later start goes on from the same
    // count.
    m_timer.reset();
    m_timerStartTime = zad::base::zeroDateTime();
    m_lastSaveTime = zad::base::zeroDateTime();
}

void CSessionDurationManager::endSession()
{
    if (m_timer)
    {
        // Counting comes first because storing sends the last counted value, and both precede stop
        // because storing needs the timer.
        countSeconds(zad::base::utcNowAsString());
        storeSessionSeconds(true);
    }
    stop();
}

void CSessionDurationManager::countSeconds(const CStringUtf8& now)
{
    // A wall clock set back counts as no time passed.
    const std::int64_t elapsed = std::max<std::int64_t>(0, secondsBetween(now, m_timerStartTime));
    // Recomputed from the timer's start rather than summed per tick, so late ticks lose no time.
    // The 64-bit sum is capped at the 32-bit maximum instead of wrapping.
    const std::int64_t total = static_cast<std::int64_t>(m_timerBaseSeconds) + elapsed;
    m_sessionSeconds = static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

void CSessionDurationManager::onTimer(Poker::scl::CTimer* timer)
{
    // Ignores a tick from any timer but the current one, including after stop has released it.
    if (timer == nullptr || timer != m_timer.get())
        return;
    const CStringUtf8 now = zad::base::utcNowAsString();
    countSeconds(now);

    const bool limitReached = m_maxSessionSeconds > 0 && m_sessionSeconds >= m_maxSessionSeconds;
    // At the limit every tick stores without waiting for the interval, so the count is sent before
    // tables are closed.
    if ((isSet(m_lastSaveTime) && secondsBetween(now, m_lastSaveTime) >= kStoreEverySeconds) || limitReached)
        storeSessionSeconds();
    // Both texts have the same fixed form, so bytes order them as times.
    if (hasScheduledChange() && !(now < m_scheduledChangeTime))
        publishLimit();
    // Tested afresh instead of reusing limitReached, because storing may have begun a new day and
    // publishLimit may have changed the limit. With 7200 of 7200 seconds used when the date
    // changes, the count is now 0 and nothing closes.
    if (m_maxSessionSeconds > 0 && m_sessionSeconds >= m_maxSessionSeconds)
        closeTablesOrLogOut();
}

bool CSessionDurationManager::isPlayerInRunningHand(const Poker::CClientGameStateBase& state)
{
    if (state.tableState != 1 && state.tableState != 2)
        return false;
    // Guards the index below; a player without a seat is in no hand.
    if (state.clientIdx == Poker::CClientGameStateBase::kNoSeat || state.clientIdx >= state.seats.size())
        return false;
    const std::uint32_t flags = state.seats[state.clientIdx].flags;
    // A player who has folded no longer holds the table open, even if the hand goes on.
    if ((flags & Poker::CBaseSeat::kInHand) == 0 || (flags & Poker::CBaseSeat::kFolded) != 0)
        return false;
    return !state.allInGameSeatsHaveOneCard();
}

void CSessionDurationManager::closeTablesOrLogOut()
{
    std::vector<ISessionDurationHost::CTableWindow> remaining;
    for (const ISessionDurationHost::CTableWindow& window : m_host->openTableWindows())
    {
        if (window.isTableWindow)
        {
            const std::uint32_t gameId = m_model->tables().getLastGameId(window.tableId, window.playerEntry, false);
            const auto state = gameId != 0 ? m_model->games().lastState(gameId, false) : nullptr;
            // Without a known game state it cannot be told whether a hand is running, so the
            // window stays open and counts as remaining.
            if (state && !isPlayerInRunningHand(*state))
            {
                m_host->closeTableWindow(window.window);
                continue;
            }
        }
        remaining.push_back(window);
    }

    const CStringUtf8 now = zad::base::utcNowAsString();
    // Logs out when nothing remains or the grace period is over, even with a hand still running.
    // Otherwise the first pass starts the period and later ticks leave its start alone, or it
    // would never end. Windows that are not tables also remain, so they can delay the logout until
    // then.
    if ((m_gracePeriodStarted && zad::base::timeDiffMs(now, m_gracePeriodStart) >= kGracePeriodMs) ||
        remaining.empty())
        logOut();
    else if (!m_gracePeriodStarted)
    {
        m_gracePeriodStarted = true;
        m_gracePeriodStart = now;
    }
}

void CSessionDurationManager::logOut()
{
    void* mainWindow = m_host->mainWindow();
    // Without a main window the message is skipped, but the logout is still requested.
    if (mainWindow != nullptr)
    {
        CStringUtf8 name = m_model->playerState().getAccountInfo().nickName;
        if (name.empty())
            name = m_model->loginState().loginName();
        const CStringUtf8 period = m_host->formatPeriod(m_maxSessionSeconds);
        m_host->showInformation(zad::base::strFormat(m_host->mainWindowText(kLoggedOutTextKey), name, period));
    }
    m_model->logout(mainWindow);
}

}  // namespace Poker::cc
