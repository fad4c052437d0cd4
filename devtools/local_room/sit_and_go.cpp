#include "devtools/local_room/sit_and_go.h"

#include <algorithm>
#include <utility>

#include "devtools/local_room/room_log.h"

namespace zad::localroom
{

using zad::test::RoomResult;

CSitAndGo::CSitAndGo(SitAndGoConfig config, std::uint32_t seed) : m_config(std::move(config)), m_seed(seed)
{
    m_config.table.scriptedPlayers = 0;
}

CSitAndGo::~CSitAndGo() = default;

RoomResult CSitAndGo::enter(std::uint32_t playerId, const std::string& nick, Clock::time_point now)
{
    if (m_state != State::Registering)
        return {1, -1, "the tournament is under way"};
    if (std::any_of(m_entrants.begin(), m_entrants.end(),
                    [&](const SitAndGoEntrant& each) { return each.playerId == playerId; }))
        return {1, -1, "already registered"};
    if (m_entrants.size() >= m_config.table.seats)
        return {1, -1, "the tournament is full"};
    m_entrants.push_back({playerId, nick, false});
    if (!m_filling)
    {
        m_filling = true;
        m_fillAt = now + std::chrono::milliseconds(m_config.fillDelayMs);
    }
    return {0, -1, ""};
}

RoomResult CSitAndGo::withdraw(std::uint32_t playerId)
{
    if (m_state != State::Registering)
        return {1, -1, "the tournament is under way"};
    const auto found = std::find_if(m_entrants.begin(), m_entrants.end(),
                                    [&](const SitAndGoEntrant& each) { return each.playerId == playerId; });
    if (found == m_entrants.end())
        return {1, -1, "not registered"};
    m_entrants.erase(found);
    m_filling = std::any_of(m_entrants.begin(), m_entrants.end(),
                            [](const SitAndGoEntrant& each) { return !each.scripted; });
    return {0, -1, ""};
}

bool CSitAndGo::startIfDue(Clock::time_point now, const std::function<int(std::uint32_t)>& connectionOf)
{
    if (m_state != State::Registering)
        return false;
    if (m_config.startAt ? now < *m_config.startAt : (!m_filling || now < m_fillAt))
        return false;
    // The scripted players take the places left; the scripted table seats them first.
    const auto places = m_config.table.seats;
    const auto scripted = static_cast<std::uint32_t>(places - m_entrants.size());
    CashTableConfig table = m_config.table;
    table.scriptedPlayers = scripted;
    table.scriptedStack = m_config.chips;
    m_table = std::make_unique<CCashTable>(table, m_seed);
    for (const SitAndGoEntrant& entrant : std::vector<SitAndGoEntrant>(m_entrants))
    {
        const RoomResult seated = m_table->seatEntrant(connectionOf(entrant.playerId), entrant.playerId,
                                                       entrant.nick, m_config.chips);
        if (seated.code != 0)
            roomLog("tournament " + std::to_string(table.tournamentId) + ": player " +
                    std::to_string(entrant.playerId) + " not seated: " + seated.text);
    }
    for (std::uint32_t n = 0; n < scripted; ++n) m_entrants.push_back({0, "", true});
    m_state = State::Playing;
    roomLog("tournament " + std::to_string(table.tournamentId) + " starts with " + std::to_string(places) +
            " players, " + std::to_string(scripted) + " of them scripted");
    return true;
}

void CSitAndGo::update()
{
    if (m_state == State::Playing && m_table && m_table->over())
    {
        m_state = State::Finished;
        roomLog("tournament " + std::to_string(m_config.table.tournamentId) + " is over");
    }
}

}  // namespace zad::localroom
