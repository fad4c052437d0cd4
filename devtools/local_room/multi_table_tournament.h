#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/local_room/cash_table.h"
#include "devtools/local_room/sit_and_go.h"

namespace zad::localroom
{

// How the local room's multi-table tournament runs: its tables, their seats, the chips, the
// blinds by time, the prizes and its start.
struct MultiTableConfig
{
    std::uint32_t tournamentId = 0;
    std::string name;                      // the tables are "<name> table 1", 2, ...
    std::vector<std::uint32_t> tableIds;   // its tables
    std::uint32_t seats = 6;
    std::int64_t chips = 1500;
    std::vector<TournamentLevel> levels;
    int levelMs = 60000;                   // every table plays the tournament's level by time
    std::vector<std::int64_t> prizes;      // first place first
    Clock::time_point startAt{};
    int stepMs = 700;
    int handPauseMs = 3000;
    int turnTimeoutMs = 20000;
    int allInPercent = 3;
};

// A player out of the tournament: the place across its tables, the prize and where it sat.
struct MultiTableFinisher
{
    TournamentFinisher player;
    std::uint32_t tableId = 0;
};

// A player the tournament moved to another table between two of its hands.
struct TableMove
{
    std::uint32_t playerId = 0;
    bool human = false;
    std::uint32_t fromTable = 0;
    std::uint32_t toTable = 0;
    std::int32_t seat = -1;
};

// A table of the tournament as its balancing sees it.
struct TableCount
{
    std::uint32_t tableId = 0;
    std::uint32_t players = 0;
    bool betweenHands = true;
};

// What the balancing does next: break a table (its players each to the emptiest table left), move
// the next big blind of one table to another, or nothing (balanced, or the table to change is in
// a hand). A table is broken when the players fit on fewer tables: the emptiest, the highest id
// of equals. Otherwise a table holding two players more than another gives one to the emptiest,
// the fullest (the lowest id of equals) to the emptiest (the lowest id of equals).
struct BalanceStep
{
    enum class Kind
    {
        None,
        Break,
        Move,
    };
    Kind kind = Kind::None;
    std::uint32_t from = 0;
    std::uint32_t to = 0;  // a move's table
};
BalanceStep nextBalanceStep(const std::vector<TableCount>& tables, std::uint32_t seats);
// The table with the fewest players, the lowest id of equals (0: none).
std::uint32_t emptiestTable(const std::vector<TableCount>& tables);

// A player out at one of the tournament's tables.
struct TableBustOut
{
    BustOut player;
    std::uint32_t tableId = 0;
};
// The places of players out at the same step with `left` players still in, paid by `prizes`
// (first place first), in the order they finished (the worst place first): more chips at the
// start of their hand finish higher, then the lower table id, then the lower seat.
std::vector<MultiTableFinisher> placeOuts(std::vector<TableBustOut> out, std::uint32_t left,
                                          const std::vector<std::int64_t>& prizes);

// What one step of the tournament did besides its tables' traffic.
struct MultiTableStep
{
    std::vector<Outgoing> out;  // the tables' messages, in order
    bool started = false;       // the players were seated at their first tables now
    std::vector<TableMove> moves;
    std::vector<MultiTableFinisher> finished;  // best place last, as they went out
    std::vector<std::uint32_t> broken;         // tables broken now
    bool finalTable = false;                   // the last table was formed now
};

// A tournament of the local room on several tables: takes entries until its time, then seats its
// entrants and scripted players spread over its tables, and plays them at the level its clock
// gives. After each step the tables are balanced between their hands (nextBalanceStep); a player
// moved from a table that keeps playing is the one who would post its next big blind, and takes
// the free seat the button reaches last at its new table. Places count across the
// tables in the order players go out; players out at the same step finish higher the more chips
// they began their hand with (equal chips: the lower table id, then the lower seat). Called under
// the local room's lock, like the cash tables.
class CMultiTableTournament
{
public:
    enum class State
    {
        Registering,
        Playing,
        Finished,
    };

    CMultiTableTournament(MultiTableConfig config, std::uint32_t seed);
    ~CMultiTableTournament();
    CMultiTableTournament(const CMultiTableTournament&) = delete;
    CMultiTableTournament& operator=(const CMultiTableTournament&) = delete;

    const MultiTableConfig& config() const { return m_config; }
    State state() const { return m_state; }
    const std::vector<SitAndGoEntrant>& entrants() const { return m_entrants; }
    std::uint32_t places() const;

    // A client's entry and its withdrawal, refused once the tournament is under way.
    zad::test::RoomResult enter(std::uint32_t playerId, const std::string& nick);
    zad::test::RoomResult withdraw(std::uint32_t playerId);

    // Starts at its time (clients at the game connections `connectionOf` names, -1 none), plays
    // its tables, places the players out, balances and breaks the tables.
    MultiTableStep advance(Clock::time_point now, const std::function<int(std::uint32_t)>& connectionOf);

    // The tables playing now (not broken), lowest id first; one of them by id (null for another).
    std::vector<const CCashTable*> liveTables() const;
    CCashTable* table(std::uint32_t id);
    const CCashTable* table(std::uint32_t id) const;
    // The table a player sits at now (0: none).
    std::uint32_t tableOf(std::uint32_t playerId) const;
    std::uint32_t playersLeft() const;
    // The final table once one table is left (0 before).
    std::uint32_t finalTableId() const { return m_finalTable; }
    const std::vector<MultiTableFinisher>& finishers() const { return m_finishers; }
    // The level at `now` (0 the first) and the seconds it has left (0 at the last level, which
    // lasts to the end).
    std::size_t level(Clock::time_point now) const;
    std::int32_t levelSecondsLeft(Clock::time_point now) const;
    void disconnected(int connection);

private:
    void start(const std::function<int(std::uint32_t)>& connectionOf, MultiTableStep& step);
    void placeBusted(MultiTableStep& step);
    void balance(MultiTableStep& step);
    std::vector<CCashTable*> live();

    MultiTableConfig m_config;
    std::uint32_t m_seed;
    State m_state = State::Registering;
    Clock::time_point m_startedAt{};
    std::vector<SitAndGoEntrant> m_entrants;
    std::vector<std::unique_ptr<CCashTable>> m_tables;
    std::vector<std::uint32_t> m_broken;
    std::vector<MultiTableFinisher> m_finishers;
    std::uint32_t m_finalTable = 0;
};

}  // namespace zad::localroom
