#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "devtools/local_room/cash_table.h"
#include "devtools/local_room/rummy_table.h"

namespace Poker
{
class CTableInfo;
}

namespace zad::test
{
class GameRoom;
struct ScriptTable;
}  // namespace zad::test

namespace zad::localroom
{

// How the rummy tables play.
// The template table a play-now strategy names ("TemplateTableId=4101;..."); 0 for none.
std::uint32_t playNowTemplateOf(const std::string& strategy);

struct RummyRoomOptions
{
    int stepMs = 700;
    int handPauseMs = 3000;
    int turnTimeoutMs = 20000;
    std::uint32_t seed = 1;
    std::uint32_t splitFromDeal = 2;  // pool rummy: the first deal after which the split is offered
    int answerMs = 20000;  // deals and pool rummy: the time to ask for the next batch or pool
    int splitAnswerMs = 0;  // pool rummy: the time a split offer waits for its answers (0: a turn's)
    std::uint32_t scriptedTurnLimit = 12;  // a scripted player declares what it holds after these
    int resultsAgainMs = 1000;  // pool rummy: from a split's last offer state to its results again
    int resultsMs = 0;  // how long a deal's results stand before the next deal (0: the hand pause)
    bool practice = false;  // the tables and their play-now rows carry the practice flag
};

// The local room's rummy: a table of each kind ('A' points, 'V' deals, 'W' pool; play money) and,
// beside each in the lobby, its play-now row. Opening the play-now row sends ClientPlayNowRequest
// naming it ("TemplateTableId="); the room seats the player at the table and answers with the seat,
// and the client opens the table. The game server's table requests that name a rummy table are
// answered here: the table's window (SelectTable, SubscribeTable, GetTableState, LeaveTable), the
// play (PlayEx 30 to 35), the seat's commands (PlayerCommand: 34 the arrangement, 14 the next batch,
// 15 and 16 a split) and the stored arrangement (GetStoredOnTablePlayerCards). Its own lock guards
// the tables; it never calls the room or its owner while holding it.
class CRummyRoom
{
public:
    // The player logged in on a game-server connection: id (0: none) and nick.
    using PlayerOf = std::function<std::pair<std::uint32_t, std::string>(std::size_t connection)>;

    explicit CRummyRoom(RummyRoomOptions options);
    ~CRummyRoom();
    CRummyRoom(const CRummyRoom&) = delete;
    CRummyRoom& operator=(const CRummyRoom&) = delete;

    // The lobby rows: each kind's play-now row and its table, on that game server.
    std::vector<zad::test::ScriptTable> listed(const std::string& server) const;
    // What the lobby rows of the rummy tables carry beyond the script's rows: the play-now mark,
    // the deals of a batch, the pool's points and the players seated now. Other rows stay.
    void patch(Poker::CTableInfo& row) const;
    // The tables' lobby records as the room lists them, for the answers that carry them.
    void setTableInfo(const Poker::CTableInfo& info);
    bool isRummyTable(std::uint32_t id) const;
    // The rules, to be added before those of the cash tables (the room takes the first that matches).
    void install(zad::test::GameRoom& room, const std::string& server, PlayerOf playerOf);

    std::vector<Outgoing> advance(Clock::time_point now);
    void disconnected(int connection);
    std::vector<std::pair<std::uint32_t, RummyTableView>> tables() const;
    // Who sits at each table now, for the player search: table id, player id and nick.
    struct SeatedPlayer
    {
        std::uint32_t table = 0;
        std::uint32_t player = 0;
        std::string nick;
    };
    std::vector<SeatedPlayer> seatedPlayers() const;
    // The clients' turns at every table from their next one on last this long.
    void setTurnTimeoutMs(int ms);
    // The question for the next batch or pool ends at every table as if its time were over.
    void endQuestionTime();

    static constexpr std::uint32_t kPointsTable = 4111;
    static constexpr std::uint32_t kDealsTable = 4112;
    static constexpr std::uint32_t kPoolTable = 4113;
    // The play-now row of a table is its id less ten.
    static constexpr std::uint32_t kPlayNowOffset = 10;

private:
    CRummyTable* tableOf(std::uint32_t id);

    RummyRoomOptions m_options;
    mutable std::mutex m_mutex;
    std::map<std::uint32_t, std::unique_ptr<CRummyTable>> m_tables;
    std::map<std::uint32_t, Poker::CTableInfo> m_infos;
};

}  // namespace zad::localroom
