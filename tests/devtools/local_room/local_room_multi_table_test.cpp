#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "devtools/local_room/local_room.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_local_room_multi_table_test
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomClient;

constexpr std::uint32_t kTournament = 504;
const std::set<std::uint32_t> kTables{9504, 9505, 9506};

std::unique_ptr<Poker::CMessage> request(const std::string& type,
                                         std::initializer_list<std::pair<const char*, std::string>> fields)
{
    auto message = GameRoom::create(type);
    for (const auto& [name, value] : fields) GameRoom::setField(*message, name, value);
    return message;
}

std::string name(const Poker::CMessage& message)
{
    return message.descriptor().name().c_str();
}

// The answer to the one request waiting (the tables' traffic read past).
int resultCode(RoomClient& client)
{
    std::unique_ptr<Poker::CMessage> message;
    while ((message = client.next(5000)) && name(*message) != "Result")
    {
    }
    return message ? message->valueHolder<int>("resultCode").value() : -1;
}

// A client registers for the multi-table tournament and is seated at its start; a second
// connection follows the tournament. The client never acts (its turns time out); it is moved as
// the tables break and balance, its window's table following it, its actions at the table it
// left are refused, and it finishes in a place told with its prize, paid into its balance. The
// follower sees the players left go down and the tables go until the final one.
TEST(LocalRoomMultiTableTest, FromRegistrationToTheWinnerWithTheClientMovedAcrossTables)
{
    LocalRoomOptions options;
    options.tls = false;
    options.stepMs = 5;
    options.handPauseMs = 10;
    options.turnTimeoutMs = 40;
    // Four seconds of the room's time (two hundred passes) for the entry and the follower.
    options.multiTableStartSeconds = 4;
    options.multiTableLevelMs = 5000;
    options.seed = 17;
    // The room's time moves with its passes: the seeded tournament plays the same on any machine,
    // as fast as the room's thread turns with the cash tables idle.
    options.passClockMs = 20;
    options.passRestMs = 1;
    options.cashTablesDeal = false;
    CLocalRoom room(options);
    EXPECT_EQ(room.tournament(kTournament).state, 'G');

    RoomClient client(room.gamePort());
    client.send(*request("Login", {{"login", "traveller"}}));
    auto login = client.expect("Result");
    ASSERT_NE(login, nullptr);
    const auto playerId =
        static_cast<std::uint32_t>(std::stoul(login->valueHolder<zad::base::CStringUtf8>("text").value().c_str()));
    client.send(*request("RegisterInTournament", {{"tournamentId", std::to_string(kTournament)}}));
    ASSERT_EQ(resultCode(client), 0);
    client.send(*request("RegisterInTournament", {{"tournamentId", std::to_string(kTournament)}}));
    EXPECT_EQ(resultCode(client), 1) << "a registration twice is refused";
    EXPECT_EQ(room.tournament(kTournament).entrants, 1u);
    // Its lobby lists the entry among its players, as the player's own.
    using Players = Poker::CVecHolder<Poker::CPlayerInTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
    client.send(*request("GetTournamentPlayers",
                         {{"tournamentId", std::to_string(kTournament)}, {"offset", "0"}, {"amount", "-1"}}));
    auto players = client.expect("TournamentPlayers");
    ASSERT_NE(players, nullptr);
    ASSERT_EQ(players->holderAs<Players>("ownPlayers").count(), 1u);
    EXPECT_EQ(players->holderAs<Players>("ownPlayers").at(0).m_id, playerId);

    RoomClient follower(room.gamePort());
    follower.send(*request("Login", {{"login", "follower"}}));
    ASSERT_EQ(resultCode(follower), 2);
    follower.send(*request("SubscribeTournament", {{"tournamentId", std::to_string(kTournament)}}));
    ASSERT_EQ(resultCode(follower), 0);

    std::deque<std::unique_ptr<Poker::CMessage>> pending;  // read past while waiting for an answer
    std::vector<std::uint32_t> seatedAt;  // the tables the client was seated at, in order
    bool refusedAtTheOldTable = false;
    bool told = false;
    std::int32_t ownPlace = 0;
    std::int64_t ownPrize = -1;
    std::uint32_t finalTable = 0;
    std::vector<std::uint32_t> playersLeft;  // as the follower's lobby information gives them
    std::size_t fewestTables = kTables.size();
    const auto readFollower = [&]
    {
        while (auto message = follower.next(0))
        {
            if (name(*message) != "LobbyTournamentInfo")
                continue;
            const auto& info = message->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
            playersLeft.push_back(info.m_plrs[0]);
            using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;
            const auto& tables = message->holderAs<TableList>("tables");
            if (info.m_state == 'R')
                fewestTables = std::min(fewestTables, tables.count());
        }
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    while (std::chrono::steady_clock::now() < deadline && (room.tournament(kTournament).state != 'D' || !told))
    {
        readFollower();
        std::unique_ptr<Poker::CMessage> message;
        if (!pending.empty())
        {
            message = std::move(pending.front());
            pending.pop_front();
        }
        else
            message = client.next(100);
        if (!message)
            continue;
        const std::string type = name(*message);
        if (type == "TournamentSeatedDown")
        {
            EXPECT_EQ(message->uintHolder("tournamentId").value(), kTournament);
            const std::uint32_t table = message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value().m_id;
            EXPECT_EQ(kTables.count(table), 1u);
            if (!seatedAt.empty() && !refusedAtTheOldTable)
            {
                // The table it left deals on without it: an action there is refused.
                client.send(*request("PlayEx", {{"tableId", std::to_string(seatedAt.back())}, {"action", "2"}}));
                std::unique_ptr<Poker::CMessage> answer;
                while ((answer = client.next(5000)) && name(*answer) != "Result")
                    pending.push_back(std::move(answer));
                refusedAtTheOldTable = answer && answer->valueHolder<int>("resultCode").value() == 1;
                EXPECT_TRUE(refusedAtTheOldTable);
            }
            seatedAt.push_back(table);
        }
        else if (type == "PlayerInTournamentStatusNotification")
            finalTable = message->uintHolder("finalTournamentTableId").value();
        else if (type == "PlayerEndTournamentNotification")
        {
            told = true;
            const auto& player =
                message->holderAs<Poker::CSelfHolder<Poker::CPlayerInTournamentInfo>>("playerInTournament").value();
            EXPECT_EQ(player.m_id, playerId);
            EXPECT_EQ(player.m_tournamentId, kTournament);
            EXPECT_EQ(message->uintHolder("tableId").value(), seatedAt.empty() ? 0u : seatedAt.back())
                << "told at the table it played last";
            ownPlace = player.m_place;
            ownPrize = player.m_mainPrizeAmount;
            EXPECT_EQ(message->valueHolder<bool>("withPrize").value(), ownPrize > 0);
        }
    }
    // The follower's last news may still be on its way.
    for (int i = 0; i < 50 && (playersLeft.empty() || playersLeft.back() > 1); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        readFollower();
    }
    ASSERT_TRUE(told);
    ASSERT_GE(seatedAt.size(), 2u) << "seated at the start and moved at least once";
    EXPECT_TRUE(refusedAtTheOldTable);
    for (std::size_t i = 1; i < seatedAt.size(); ++i) EXPECT_NE(seatedAt[i], seatedAt[i - 1]);

    const CLocalRoom::SitAndGoView view = room.tournament(kTournament);
    EXPECT_EQ(view.state, 'D');
    EXPECT_EQ(view.entrants, 18u);
    ASSERT_EQ(view.places.size(), 18u);
    std::set<std::int32_t> places;
    for (const auto& [player, place] : view.places)
    {
        places.insert(place);
        if (player == playerId)
        {
            EXPECT_EQ(place, ownPlace);
        }
    }
    EXPECT_EQ(places.size(), 18u);
    EXPECT_EQ(*places.begin(), 1);
    EXPECT_EQ(*places.rbegin(), 18);
    const std::vector<std::int64_t> prizes{18000, 10800, 7200};
    EXPECT_EQ(ownPrize, ownPlace <= 3 ? prizes[static_cast<std::size_t>(ownPlace - 1)] : 0);
    EXPECT_EQ(view.balances.at(playerId), ownPrize - 2000) << "the buy-in paid, the prize won";
    // A client still in when the last table formed was told which it is.
    if (ownPlace <= 6)
    {
        EXPECT_EQ(finalTable, seatedAt.back());
    }

    // The follower saw the players go and the tables with them.
    ASSERT_FALSE(playersLeft.empty());
    EXPECT_LE(playersLeft.back(), 1u);
    for (std::size_t i = 1; i < playersLeft.size(); ++i)
        if (playersLeft[i - 1] != 1)  // the registration's count before the start
        {
            EXPECT_LE(playersLeft[i], std::max<std::uint32_t>(playersLeft[i - 1], 18u));
        }
    EXPECT_EQ(fewestTables, 1u);

    // Over: no more entries.
    client.send(*request("RegisterInTournament", {{"tournamentId", std::to_string(kTournament)}}));
    EXPECT_EQ(resultCode(client), 1);
}

// A Sit&Go entry made in the lobby with no game connection: its seat's hands, its own cards
// among them, go to nobody, not to every connection of the game server.
TEST(LocalRoomMultiTableTest, ASeatWithoutAConnectionSendsItsHandsNowhere)
{
    LocalRoomOptions options;
    options.tls = false;
    options.stepMs = 5;
    options.handPauseMs = 10;
    options.turnTimeoutMs = 200;
    options.sitAndGoFillMs = 100;
    CLocalRoom room(options);
    RoomClient lobby(room.lobbyPort());
    lobby.send(*request("Login", {{"login", "absent"}}));
    ASSERT_EQ(resultCode(lobby), 2);
    lobby.send(*request("RegisterInTournament", {{"tournamentId", "501"}}));
    ASSERT_EQ(resultCode(lobby), 0);
    RoomClient other(room.gamePort());
    other.send(*request("Login", {{"login", "bystander"}}));
    ASSERT_EQ(resultCode(other), 2);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    std::size_t states = 0;
    while (std::chrono::steady_clock::now() < until)
        if (auto message = other.next(100))
            states += name(*message) == "GameState" ? 1 : 0;
    EXPECT_EQ(room.tournament(501).state, 'R');
    EXPECT_EQ(states, 0u);
}

// While the tournament plays, its players' list holds everyone seated at its tables, in play with
// their chips (the tournament lobby lists a table's seats from it). A connection that only
// watches its tables is told when each one breaks, and the final table is never closed.
TEST(LocalRoomMultiTableTest, ItsPlayersListTheSeatedAndAWatcherHearsOfEachBrokenTable)
{
    LocalRoomOptions options;
    options.tls = false;
    options.stepMs = 5;
    options.handPauseMs = 10;
    options.turnTimeoutMs = 40;
    options.multiTableStartSeconds = 1;
    options.multiTableLevelMs = 1500;
    options.seed = 23;
    options.passClockMs = 20;
    options.passRestMs = 1;
    options.cashTablesDeal = false;
    CLocalRoom room(options);

    RoomClient watcher(room.gamePort());
    watcher.send(*request("Login", {{"login", "onlooker"}}));
    ASSERT_NE(watcher.expect("Result"), nullptr);
    // The lists are read soon after the start, while the first hands play.
    const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (room.tournament(kTournament).state != 'R' && std::chrono::steady_clock::now() < started)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(room.tournament(kTournament).state, 'R');

    // The players' list against the tournament's tables, both as its lobby information gives them
    // at one moment: every player in play is listed at a table the tournament plays, as many at
    // each as it seats, with chips (an all-in player's in the pot included) that add up to the
    // tournament's, the eighteen entries' 1500 each.
    using Players = Poker::CVecHolder<Poker::CPlayerInTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
    using Seats = Poker::CVecHolder<Poker::CTablePlayerInfo, Poker::CSerializer<Poker::ISerializable>>;
    using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;
    watcher.send(*request("GetLobbyTournamentInfo", {{"tournamentId", std::to_string(kTournament)}}));
    auto lobby = watcher.expect("LobbyTournamentInfo");
    ASSERT_NE(lobby, nullptr);
    const auto& listed = lobby->holderAs<Players>("players").values();
    EXPECT_EQ(listed.size(), 18u);
    std::map<std::uint32_t, std::uint32_t> seatedAt;  // table -> the players it seats
    for (const Poker::CTableInfo& table : lobby->holderAs<TableList>("tables").values())
    {
        EXPECT_EQ(kTables.count(table.m_id), 1u) << table.m_id;
        seatedAt[table.m_id] = table.m_plrs;
    }
    std::map<std::uint32_t, std::uint32_t> listedAt;
    std::int64_t chipsInPlay = 0;
    for (const Poker::CPlayerInTournamentInfo& row : listed)
    {
        if (row.m_outLevel != -1)
            continue;
        ++listedAt[row.m_tableId];
        EXPECT_GT(row.m_cash, 0) << "player " << row.m_id;
        chipsInPlay += row.m_cash;
    }
    EXPECT_EQ(listedAt, seatedAt);
    EXPECT_EQ(chipsInPlay, 18 * 1500);

    // A table's seats against the players' list read just before them: whoever sits there now
    // was in play then, with chips, at one of the tournament's tables (a player may move between
    // the two answers, none comes back).
    watcher.send(*request("GetTournamentPlayers",
                          {{"tournamentId", std::to_string(kTournament)}, {"offset", "0"}, {"amount", "-1"}}));
    auto players = watcher.expect("TournamentPlayers");
    ASSERT_NE(players, nullptr);
    const auto& rows = players->holderAs<Players>("players").values();
    EXPECT_EQ(rows.size(), 18u);
    const auto inPlay = std::find_if(rows.begin(), rows.end(),
                                     [](const Poker::CPlayerInTournamentInfo& each) { return each.m_outLevel == -1; });
    ASSERT_NE(inPlay, rows.end());
    watcher.send(*request("GetTableState", {{"tableId", std::to_string(inPlay->m_tableId)}}));
    auto state = watcher.expect("TableState");
    ASSERT_NE(state, nullptr);
    const auto& seats = state->holderAs<Seats>("seats").values();
    ASSERT_FALSE(seats.empty());
    for (const Poker::CTablePlayerInfo& seat : seats)
    {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const Poker::CPlayerInTournamentInfo& each)
                                      { return each.m_id == seat.m_playerId && each.m_plEntryIdx == seat.m_playerEntryIdx; });
        if (row == rows.end())
        {
            ADD_FAILURE() << "seat " << seat.m_seatIdx << " is no listed player";
            continue;
        }
        EXPECT_EQ(row->m_outLevel, -1);
        EXPECT_EQ(kTables.count(row->m_tableId), 1u) << row->m_tableId;
        EXPECT_GT(row->m_cash, 0);
    }

    for (const std::uint32_t table : kTables)
        watcher.send(*request("SubscribeTable", {{"tableId", std::to_string(table)}}));
    std::set<std::uint32_t> closed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    while (std::chrono::steady_clock::now() < deadline && room.tournament(kTournament).state != 'D')
        while (auto message = watcher.next(100))
            if (name(*message) == "TableClosed")
            {
                EXPECT_TRUE(closed.insert(message->uintHolder("tableId").value()).second) << "told twice";
            }
    while (auto message = watcher.next(500))
        if (name(*message) == "TableClosed")
            closed.insert(message->uintHolder("tableId").value());
    ASSERT_EQ(room.tournament(kTournament).state, 'D');
    EXPECT_EQ(closed.size(), kTables.size() - 1) << "every table but the final one broke";
    for (const std::uint32_t table : closed) EXPECT_EQ(kTables.count(table), 1u);
    // A broken table is no table to open or follow: refused as a table the room does not have.
    for (const std::uint32_t table : closed)
        for (const char* type : {"SelectTable", "SubscribeTable"})
        {
            watcher.send(*request(type, {{"tableId", std::to_string(table)}}));
            std::unique_ptr<Poker::CMessage> answer;
            while ((answer = watcher.next(5000)) && name(*answer) != "Result" && name(*answer) != "GoToTable")
            {
            }
            ASSERT_NE(answer, nullptr) << type << " " << table;
            EXPECT_EQ(name(*answer), "Result") << type << " " << table;
            if (name(*answer) == "Result")
            {
                EXPECT_EQ(answer->valueHolder<int>("resultCode").value(), 1) << type << " " << table;
                EXPECT_EQ(std::string(answer->valueHolder<zad::base::CStringUtf8>("text").value().c_str()),
                          "No such table.");
            }
        }

    // Over: the list gives every place once.
    watcher.send(*request("GetTournamentPlayers",
                          {{"tournamentId", std::to_string(kTournament)}, {"offset", "0"}, {"amount", "-1"}}));
    players = watcher.expect("TournamentPlayers");
    ASSERT_NE(players, nullptr);
    std::set<std::int32_t> places;
    for (const auto& row : players->holderAs<Players>("players").values())
        if (row.m_outLevel != -1)
            places.insert(row.m_place);
    EXPECT_EQ(places.size(), 17u) << "all but the winner out";
}

}  // namespace
}  // namespace zad_local_room_multi_table_test

}  // namespace zad::localroom
