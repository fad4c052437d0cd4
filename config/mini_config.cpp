/*
 * Gives threads locked access to the client's settings and answers the questions that need more
 * than one plain member, such as the stakes or seat counts for a game type. Each accessor takes
 * m_lock, copies out what it needs and lets go, so callers never hold references into the store.
 * Game parameters are built without the lock, because building them can log. The file also owns
 * the logger that the mini-config code writes its warnings to.
 */
#include "config/mini_config.h"

#include <algorithm>

#include "base/logging/logger.h"
#include "config/core/game_parameters.h"
#include "config/mini_config_logger.h"

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;

zad::base::logging::CLogger& miniConfigLogger()
{
    // Built on the first call, so static initializers in other source files can use the logger
    // whatever order they run in.
    static zad::base::logging::CLogger instance("Poker.MiniConfig");
    return instance;
}

// Made before main, like every log category, so that the logging configuration binds it.
[[maybe_unused]] const zad::base::logging::CLogger& g_miniConfigLogger = miniConfigLogger();

void miniConfigWarning(const char* prefix, const CStringUtf8& text)
{
    zad::base::logging::CLogger& logger = miniConfigLogger();
    // Checked before the line is put together, so a muted warning costs no string work.
    if (logger.level() > zad::base::logging::kLevelWarn)
        return;
    CStringUtf8 line(prefix);
    line += text;
    logger.log(zad::base::logging::kLevelWarn, line.c_str());
}

CMiniConfig::CMiniConfig() : m_values(CMiniConfigValues::withDefaults()) {}

CMiniConfigValues CMiniConfig::values() const
{
    CCriticalSectionLock lock(m_lock);
    // The copy is finished before the lock is released, since locals are destroyed after the
    // return value is built. The other getters rely on the same order.
    return m_values;
}

CStringUtf8 CMiniConfig::previousAuthentication() const
{
    CCriticalSectionLock lock(m_lock);
    return m_previousAuthentication;
}

void CMiniConfig::setPreviousAuthentication(const CStringUtf8& text)
{
    CCriticalSectionLock lock(m_lock);
    m_previousAuthentication = text;
}

std::int64_t CMiniConfig::serverClockOffset() const
{
    CCriticalSectionLock lock(m_lock);
    return m_serverClockOffset;
}

void CMiniConfig::setServerClockOffset(std::int64_t seconds)
{
    CCriticalSectionLock lock(m_lock);
    m_serverClockOffset = seconds;
}

Poker::CPrizeConfig CMiniConfig::prizeConfig() const
{
    CCriticalSectionLock lock(m_lock);
    return m_prizeConfig;
}

Poker::CLevelsConfig CMiniConfig::levelsConfig() const
{
    CCriticalSectionLock lock(m_lock);
    return m_levelsConfig;
}

// One lock covers both assignments, but prizeConfig() and levelsConfig() each lock for themselves.
// A reader that needs a matching pair has to hold criticalSection() across the two calls.
void CMiniConfig::setRules(const Poker::CPrizeConfig& prizes, const Poker::CLevelsConfig& levels)
{
    CCriticalSectionLock lock(m_lock);
    m_prizeConfig = prizes;
    m_levelsConfig = levels;
}

std::vector<std::int64_t> CMiniConfig::allowedStakesForGameType(std::int32_t gameType, bool practice) const
{
    // Built before the lock: an unknown letter logs and reports its error.
    const Poker::CGameParameters parameters = Poker::CGameParameters::forGameType(gameType);
    const int type = parameters.gameType();

    CCriticalSectionLock lock(m_lock);
    // Chooses by the letter the parameters report, not by the argument. The practice flag matters
    // for the rummy letters 'A', 'V' and 'W' only.
    switch (type)
    {
        case 'A':
            return practice ? m_values.TableAllowedPracticeRummyPointsEntryFee
                            : m_values.TableAllowedRummyPointsEntryFee;
        case 'V':
            return practice ? m_values.TableAllowedPracticeRummyDealsEntryFee
                            : m_values.TableAllowedRummyDealsEntryFee;
        case 'W':
            return practice ? m_values.TableAllowedPracticeRummyPoolEntryFee
                            : m_values.TableAllowedRummyPoolEntryFee;
        case 'F':
        case 'I':
        case 'L':
        case 'M':
        case 'N':
        case 'U':
            return m_values.TableAllowedChineseUnits;
        default:
            return m_values.TableAllowedLowBets;
    }
}

std::vector<std::uint32_t> CMiniConfig::allowedSeatsForGameType(std::int32_t gameType) const
{
    // These two values return early, so no game parameters are looked up for them.
    if (gameType == 0 || gameType == '#')
        return get(&CMiniConfigValues::TableAllowedSeats);

    // An unknown letter seats nobody (its parameters log the error).
    const int maxPlayers = Poker::CGameParameters::forGameType(gameType).maxPlayers();
    std::vector<std::uint32_t> seats = get(&CMiniConfigValues::TableAllowedSeats);
    // Works on a copy, so the stored list stays whole. With a maximum of 6, {2, 6, 9} becomes {2,
    // 6}. The test for a maximum of zero or less comes before the cast, as -1 would turn into
    // 4294967295 and let every count through.
    seats.erase(std::remove_if(seats.begin(), seats.end(),
                               [maxPlayers](std::uint32_t count)
                               { return maxPlayers <= 0 || count > static_cast<std::uint32_t>(maxPlayers); }),
                seats.end());
    return seats;
}

bool CMiniConfig::isChineseScoringMethodAllowed(std::int32_t potType) const
{
    CCriticalSectionLock lock(m_lock);
    const std::vector<std::int32_t>& methods = m_values.AllowedChineseScoringMethods;
    return std::find(methods.begin(), methods.end(), potType) != methods.end();
}

std::uint32_t CMiniConfig::spinPrizeMaxMultiplier(const CStringUtf8& name) const
{
    CCriticalSectionLock lock(m_lock);
    const auto found = m_values.spinPrizeTables.find(name);
    // A 0 can also be a stored multiplier, so it does not prove that the table is missing.
    return found == m_values.spinPrizeTables.end() ? 0 : found->second;
}
