#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devtools/local_room/cash_table.h"

namespace zad::localroom
{

// How the local room's Sit&Go runs: its table (a tournament table of CashTableConfig), the places
// it waits for and how long after a client's entry the scripted players fill the rest.
struct SitAndGoConfig
{
    CashTableConfig table;  // tournamentId, levels, prizes, pace; seats are the places
    std::int64_t chips = 1500;
    int fillDelayMs = 3000;
    // A scheduled tournament starts at this time, the places its entries leave taken by scripted
    // players, whether a client entered or not; the fill delay then plays no part.
    std::optional<Clock::time_point> startAt;
    // Rebuys of `chips` at `rebuyPrice` during the first `rebuyLevels` levels, for an entry whose
    // chips are at most the starting chips, `rebuysAllowed` of them; one add-on of `addonChips`
    // at `addonPrice` in the last of those levels. No rebuy levels: neither is offered.
    std::size_t rebuyLevels = 0;
    std::uint32_t rebuysAllowed = 0;
    std::int64_t rebuyPrice = 0;
    std::int64_t addonChips = 0;
    std::int64_t addonPrice = 0;
    // A client's entry out of chips in the rebuy levels, rebuys left, may rebuy for this long
    // before it finishes in a place.
    int rebuyDecisionMs = 15000;
};

// What an entry of a running tournament may buy now.
struct EntryOffer
{
    bool rebuyPeriod = false;
    bool addonPeriod = false;
    bool rebuyAllowed = false;
    bool addonAllowed = false;
    std::uint32_t rebuysAllowed = 0;
    std::uint32_t rebuysTaken = 0;
    bool awaitingDecision = false;  // out of chips, the table waits for its rebuy
};

// One entry of the Sit&Go.
struct SitAndGoEntrant
{
    std::uint32_t playerId = 0;
    std::string nick;
    bool scripted = false;
};

// A client's entry into a tournament's list while it registers (refused when it is under way,
// for a second entry or when the places are taken), and its withdrawal.
zad::test::RoomResult addEntry(std::vector<SitAndGoEntrant>& entrants, bool registering, std::uint32_t playerId,
                               const std::string& nick, std::size_t places);
zad::test::RoomResult removeEntry(std::vector<SitAndGoEntrant>& entrants, bool registering, std::uint32_t playerId);

// A one-table tournament of the local room: takes entries of logged-in clients; a Sit&Go starts a
// few seconds after the first entry, a scheduled tournament at its time, scripted players filling
// the free places, and its table plays to one winner. Called under the local room's lock, like the
// cash tables.
class CSitAndGo
{
public:
    enum class State
    {
        Registering,
        Playing,
        Finished,
    };

    CSitAndGo(SitAndGoConfig config, std::uint32_t seed);
    ~CSitAndGo();
    CSitAndGo(const CSitAndGo&) = delete;
    CSitAndGo& operator=(const CSitAndGo&) = delete;

    const SitAndGoConfig& config() const { return m_config; }
    State state() const { return m_state; }
    const std::vector<SitAndGoEntrant>& entrants() const { return m_entrants; }

    // A client's entry and its withdrawal, refused once the Sit&Go is under way.
    zad::test::RoomResult enter(std::uint32_t playerId, const std::string& nick, Clock::time_point now);
    zad::test::RoomResult withdraw(std::uint32_t playerId);

    // Fills and starts what is due by `now`: true when the table started now, its client
    // entrants seated at the game connections `connectionOf` names (-1: not connected, their
    // turns time out).
    bool startIfDue(Clock::time_point now, const std::function<int(std::uint32_t)>& connectionOf);
    // The table once started, else null.
    CCashTable* table() { return m_table.get(); }
    const CCashTable* table() const { return m_table.get(); }
    // What the client entrant may buy now (nothing before the start, after the end or for
    // another player).
    EntryOffer offerFor(std::uint32_t playerId) const;
    // The rebuys and add-ons the entries have bought so far, as the tournament's lobby counts them.
    std::uint32_t rebuysMade() const;
    std::uint32_t addonsMade() const { return static_cast<std::uint32_t>(m_addons.size()); }
    // A client entrant's rebuy ('R'), double rebuy ('2') or add-on ('A'): the chips go to its
    // seat for the next hand and `price` is what it pays; refused when not offered now.
    zad::test::RoomResult buy(std::uint32_t playerId, char kind, std::int64_t& price);
    // After the table's steps: the Sit&Go is over when its table is.
    void update();

private:
    SitAndGoConfig m_config;
    std::uint32_t m_seed;
    State m_state = State::Registering;
    std::vector<SitAndGoEntrant> m_entrants;
    bool m_filling = false;
    Clock::time_point m_fillAt{};
    std::unique_ptr<CCashTable> m_table;
    std::map<std::uint32_t, std::uint32_t> m_rebuys;  // client entrant -> rebuys taken
    std::set<std::uint32_t> m_addons;                 // client entrants who took the add-on
};

}  // namespace zad::localroom
