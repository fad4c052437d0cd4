#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include <QTemporaryDir>

#include "devtools/local_room/local_room.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/club_owner_history_info_for_table.h"
#include "protocol/records/player_option_info.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_local_room_bad_input_test
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomClient;

std::unique_ptr<Poker::CMessage> request(const std::string& type,
                                         std::initializer_list<std::pair<const char*, const char*>> fields)
{
    auto message = GameRoom::create(type);
    for (const auto& [name, value] : fields) GameRoom::setField(*message, name, value);
    return message;
}

std::string resultOf(RoomClient& client)
{
    auto answer = client.expect("Result");
    if (!answer)
        return "none";
    return std::to_string(answer->valueHolder<int>("resultCode").value()) + " " +
           answer->valueHolder<zad::base::CStringUtf8>("text").value().c_str();
}

LocalRoomOptions plainRoom()
{
    LocalRoomOptions options;
    options.tls = false;
    options.stepMs = 20;
    options.handPauseMs = 50;
    options.seed = 5;
    return options;
}

// Requests a sound client would not send are refused with a failing Result; bytes that are no
// frame close that connection; the room goes on serving and playing.
TEST(LocalRoomBadInputTest, UnexpectedRequestsAreRefusedAndGarbageClosesOnlyItsConnection)
{
    CLocalRoom room(plainRoom());
    struct Case
    {
        const char* type;
        std::initializer_list<std::pair<const char*, const char*>> fields;
        const char* result;
    };
    const Case cases[] = {
        {"SitDown", {{"tableId", "102"}, {"seatIdx", "1"}, {"cash", "500"}}, "1 Log in first."},
        {"PlayEx", {{"tableId", "999"}, {"action", "1"}}, "1 No such table."},
        {"PlayEx", {{"tableId", "102"}, {"action", "3"}}, "1 Not your turn."},
        {"ReserveSeat", {{"tableId", "102"}, {"seatIdx", "300"}}, "1 No seat 300."},
        {"ReserveSeat", {{"tableId", "102"}, {"seatIdx", "-1"}}, "1 No seat -1."},
        {"RegisterInTournament", {{"tournamentId", "999"}}, "1 No tournament 999."},
        {"RegisterInTournament", {{"tournamentId", "501"}}, "1 Log in first."},
        {"PlayerInTournamentStatusRequest", {{"tournamentId", "501"}}, "1 Log in first."},
        // A request of the catalogue the room has no rule for is refused, not left unanswered.
        {"ChangePassword", {}, "1 no answer for ChangePassword"},
    };
    RoomClient client(room.gamePort());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        client.send(*request(c.type, c.fields));
        EXPECT_EQ(resultOf(client), c.result);
    }

    // Logged in, a seat beyond the buy-in range and a seat taken are refused as well.
    client.send(*request("Login", {{"login", "newcomer"}}));
    EXPECT_EQ(resultOf(client).substr(0, 2), "2 ");
    client.send(*request("SitDown", {{"tableId", "102"}, {"seatIdx", "0"}, {"cash", "500"}}));
    EXPECT_EQ(resultOf(client), "1 The seat is taken.");
    client.send(*request("SitDown", {{"tableId", "102"}, {"seatIdx", "1"}, {"cash", "-5"}}));
    EXPECT_EQ(resultOf(client), "1 The buy-in is outside 200 .. 1000.");
    // Registrations for the Sit&Go and the scheduled tournament are taken once each.
    const std::pair<const char*, const char*> registrations[][2] = {
        {{"RegisterInTournament", "501"}, {"0 ", ""}},
        {{"RegisterInTournament", "502"}, {"0 ", ""}},
        {{"RegisterInTournament", "501"}, {"1 Already registered.", ""}},
        {{"UnregisterInTournament", "501"}, {"0 ", ""}},
        {{"UnregisterInTournament", "501"}, {"1 Not registered.", ""}},
        {{"RegisterInTournament", "501"}, {"0 ", ""}},
    };
    for (const auto& each : registrations)
    {
        SCOPED_TRACE(std::string(each[0].first) + " " + each[0].second);
        client.send(*request(each[0].first, {{"tournamentId", each[0].second}}));
        EXPECT_EQ(resultOf(client), each[1].first);
    }
    // A logout ends the session: a registration after it is a stranger's.
    client.send(*request("Logout", {}));
    EXPECT_EQ(resultOf(client), "4 ");
    client.send(*request("RegisterInTournament", {{"tournamentId", "502"}}));
    EXPECT_EQ(resultOf(client), "1 Log in first.");

    RoomClient garbage(room.gamePort());
    ASSERT_TRUE(garbage.sendBytes(GameRoom::garbage()));
    const auto closed = [&]
    {
        try
        {
            return garbage.next(5000) == nullptr;
        }
        catch (const std::exception&)
        {
            return true;  // reset by the room
        }
    };
    EXPECT_TRUE(closed()) << "the connection is closed";

    // The room still answers and still plays.
    RoomClient fresh(room.gamePort());
    fresh.send(*request("PlayEx", {{"tableId", "999"}, {"action", "1"}}));
    EXPECT_EQ(resultOf(fresh), "1 No such table.");
    std::size_t hands = 0;
    for (const LocalTableView& table : room.tables()) hands += table.handsCompleted;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::size_t later = hands;
    while (later == hands && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        later = 0;
        for (const LocalTableView& table : room.tables()) later += table.handsCompleted;
    }
    EXPECT_GT(later, hands);
}

// A seated client whose connection goes at its turn is folded; the hand ends, its seat is free.
TEST(LocalRoomBadInputTest, AClientGoneMidHandIsFoldedAndItsSeatFreed)
{
    CLocalRoom room(plainRoom());
    const auto handsAt = [&](std::uint32_t id)
    {
        for (const LocalTableView& table : room.tables())
            if (table.id == id)
                return table.handsCompleted;
        return std::size_t{0};
    };
    {
        RoomClient client(room.gamePort());
        client.send(*request("Login", {{"login", "leaver"}}));
        EXPECT_EQ(resultOf(client).substr(0, 2), "2 ");
        client.send(*request("SubscribeTable", {{"tableId", "101"}}));
        EXPECT_EQ(resultOf(client), "0 ");
        // Before its first hand the table answers with its waiting state: its scripted player
        // seated, no hand dealt.
        {
            auto waiting = client.expect("GameState");
            ASSERT_NE(waiting, nullptr);
            const auto& state = waiting->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").value();
            EXPECT_EQ(state.tableId, 101u);
            EXPECT_EQ(state.tableState, 0);
            EXPECT_EQ(state.clientIdx, Poker::CClientGameStateBase::kNoSeat);
            ASSERT_EQ(state.seats.size(), 2u);
            EXPECT_NE(state.seats[0].hasPlayer(), state.seats[1].hasPlayer()) << "one player waits";
        }
        client.send(*request("SitDown", {{"tableId", "101"}, {"seatIdx", "1"}, {"cash", "100"}}));
        EXPECT_EQ(resultOf(client), "0 ");
        // The heads-up table starts once the client sits; wait for the client's turn.
        bool turn = false;
        for (int i = 0; i < 200 && !turn; ++i)
        {
            auto message = client.next(5000);
            ASSERT_NE(message, nullptr);
            if (message->descriptor().name() != zad::base::CStringUtf8("GameState"))
                continue;
            const auto& events =
                message->holderAs<Poker::CVecHolder<Poker::CAnimationEvent, Poker::CSerializer<Poker::ISerializable>>>(
                           "events")
                    .values();
            for (const auto& e : events)
                turn = turn || (e.m_type == Poker::CAnimationEvent::kChangeActive && e.m_seatIdx == 1);
        }
        ASSERT_TRUE(turn);
        EXPECT_EQ(handsAt(101), 0u);
    }
    // Gone at its turn (the time-out is far away): folded, the hand ends at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (handsAt(101) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(handsAt(101), 1u);

    RoomClient next(room.gamePort());
    next.send(*request("Login", {{"login", "next"}}));
    EXPECT_EQ(resultOf(next).substr(0, 2), "2 ");
    next.send(*request("SitDown", {{"tableId", "101"}, {"seatIdx", "1"}, {"cash", "100"}}));
    EXPECT_EQ(resultOf(next), "0 ") << "the seat is free again";
}

// The club owner history answers for the asking player's own results: details of a table or
// tournament without any are refused; the totals of a player who played nothing are empty.
TEST(LocalRoomBadInputTest, ClubResultsDetailsOfOthersAreRefused)
{
    CLocalRoom room(plainRoom());
    RoomClient lobby(room.lobbyPort());
    ASSERT_NE(lobby.expect("ServerVersion"), nullptr);
    const std::pair<const char*, const char*> asks[] = {
        {"GetClubOwnerHistoryStep2TableDetails", "tableId"},
        {"GetClubOwnerHistoryStep2TournamentDetails", "tournamentId"},
    };
    for (const auto& [type, field] : asks)
    {
        SCOPED_TRACE(type);
        lobby.send(*request(type, {{field, "102"}}));
        EXPECT_EQ(resultOf(lobby), "1 No such table or tournament.");
        lobby.send(*request(type, {{field, "0"}}));
        EXPECT_EQ(resultOf(lobby), "1 No such table or tournament.");
    }
    lobby.send(*request("GetClubOwnerHistoryStep1Total", {}));
    auto totals = lobby.expect("ClubOwnerHistoryStep1Total");
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->holderAs<Poker::CVectorFieldDescriptor<Poker::CClubOwnerHistoryInfoForTable>::Holder>("tables")
                  .values()
                  .size(),
              0u);
}

}  // namespace
}  // namespace zad_local_room_bad_input_test
}  // namespace zad::localroom

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_local_room_bad_input_test
{
namespace
{

std::int64_t field(const Poker::CMessage& message, const char* name)
{
    return message.valueHolder<int>(name).value();
}

// The next LobbyState on the connection (the lobby greets with its version first); null after
// ten other messages or none.
std::unique_ptr<Poker::CMessage> nextLobbyState(RoomClient& client)
{
    for (int i = 0; i < 10; ++i)
    {
        auto message = client.next(5000);
        if (!message)
            return nullptr;
        if (std::string(message->descriptor().name().c_str()) == "LobbyState")
            return message;
    }
    return nullptr;
}

// The lobby's status line reads the room's statistics: every table, the tables being played,
// the players online (the scripted ones and each logged-in client) and those seated.
TEST(LocalRoomLobbyStateTest, TheStatisticsCountTheRoomsTablesAndPlayers)
{
    CLocalRoom room(plainRoom());
    RoomClient lobby(room.lobbyPort());
    lobby.send(*request("GetLobbyState", {}));
    auto state = nextLobbyState(lobby);
    ASSERT_NE(state, nullptr);
    // Every table has scripted players; all of them sit, and no client is there yet.
    const auto tables = static_cast<std::int64_t>(room.tables().size());
    EXPECT_EQ(field(*state, "tablesEffective"), tables);
    EXPECT_EQ(field(*state, "tablesNonEmpty"), tables);
    const std::int64_t scripted = field(*state, "sessionsEffective");
    EXPECT_GE(scripted, tables);
    EXPECT_EQ(field(*state, "playingPlayersEffective"), scripted);

    RoomClient game(room.gamePort());
    game.send(*request("Login", {{"login", "newcomer"}}));
    EXPECT_EQ(resultOf(game).substr(0, 2), "2 ");
    lobby.send(*request("GetLobbyState", {}));
    state = nextLobbyState(lobby);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(field(*state, "sessionsEffective"), scripted + 1) << "the client is online";
}

// The requests the client times (its greeting and keep-alive, on either server) are answered
// with a Result carrying their ids: unanswered, they held the lobby's connection indicator at its
// worst while both servers were connected.
TEST(LocalRoomLobbyStateTest, TheTimedGreetingAndKeepAliveAreAnswered)
{
    CLocalRoom room(plainRoom());
    for (const unsigned short port : {room.lobbyPort(), room.gamePort()})
        for (const char* type : {"ClientVersion", "ClientPing"})
        {
            SCOPED_TRACE(std::string(type) + " on " + std::to_string(port));
            RoomClient client(port);
            auto sent = request(type, {});
            client.send(*sent);
            bool answered = false;
            for (int i = 0; i < 10 && !answered; ++i)
            {
                auto message = client.next(5000);
                if (!message)
                    break;
                answered = std::string(message->descriptor().name().c_str()) == "Result" &&
                           message->uintHolder("srcMsgId").value() == sent->id() &&
                           message->valueHolder<int>("resultCode").value() == 0;
            }
            EXPECT_TRUE(answered);
        }
}

}  // namespace
}  // namespace zad_local_room_bad_input_test
}  // namespace zad::localroom

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_local_room_bad_input_test
{
namespace
{

using OptionsHolder = Poker::CVectorFieldDescriptor<Poker::CPlayerOptionInfo>::Holder;

// The lobby's reply of that type, past the other messages it sends (the login's details); null
// after ten others or none.
std::unique_ptr<Poker::CMessage> nextOf(zad::test::RoomClient& client, const std::string& type)
{
    for (int i = 0; i < 10; ++i)
    {
        auto message = client.next(5000);
        if (!message)
            return nullptr;
        if (std::string(message->descriptor().name().c_str()) == type)
            return message;
    }
    return nullptr;
}

std::unique_ptr<Poker::CMessage> optionsQuery(char operation, const char* key, const char* value)
{
    auto query = zad::test::GameRoom::create("CustomOptionsQuery");
    zad::test::GameRoom::setField(*query, "operation", std::to_string(static_cast<int>(operation)));
    Poker::CPlayerOptionInfo option;
    option.m_key = key;
    option.m_value = value;
    query->holderAs<OptionsHolder>("optionsList").setValues({option});
    return query;
}

std::string optionsText(const Poker::CMessage& list)
{
    std::string text;
    for (const Poker::CPlayerOptionInfo& option : list.holderAs<OptionsHolder>("optionsList").values())
        text += std::string(option.m_key.c_str()) + "=" + option.m_value.c_str() + ";";
    return text;
}

// The player's options outlive the session: what one login stored comes back in the full list
// at the next login of the same name (the client's options survive a new login), a read names
// only what is stored, and another player has none.
TEST(LocalRoomPlayerOptionsTest, StoredOptionsComeBackAtTheNextLoginOfTheSameName)
{
    CLocalRoom room(plainRoom());
    {
        zad::test::RoomClient lobby(room.lobbyPort());
        lobby.send(*request("Login", {{"login", "keeper"}}));
        ASSERT_NE(nextOf(lobby, "Result"), nullptr);
        lobby.send(*optionsQuery('I', "TableHotKeys_FoldHotKeySequence", "Z"));
        auto stored = nextOf(lobby, "Result");
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->valueHolder<int>("resultCode").value(), 0);
        lobby.send(*request("ChangeNotificationDetails", {{"notificationLang", "en"}}));
        auto details = nextOf(lobby, "Result");
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->valueHolder<int>("resultCode").value(), 0);
    }
    zad::test::RoomClient again(room.lobbyPort());
    again.send(*request("Login", {{"login", "keeper"}}));
    ASSERT_NE(nextOf(again, "Result"), nullptr);
    again.send(*request("GetFullPlayerOptionsList", {}));
    auto all = nextOf(again, "CustomOptionsList");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(optionsText(*all), "TableHotKeys_FoldHotKeySequence=Z;");
    again.send(*optionsQuery('R', "TableHotKeys_FoldHotKeySequence", ""));
    auto read = nextOf(again, "CustomOptionsList");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(optionsText(*read), "TableHotKeys_FoldHotKeySequence=Z;");

    zad::test::RoomClient stranger(room.lobbyPort());
    stranger.send(*request("Login", {{"login", "stranger"}}));
    ASSERT_NE(nextOf(stranger, "Result"), nullptr);
    stranger.send(*request("GetFullPlayerOptionsList", {}));
    auto none = nextOf(stranger, "CustomOptionsList");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(optionsText(*none), "");
}

// What the room keeps for a player outlives the room given a data folder: the options stored and
// the notification choice of one room come back from a new room on that folder at the next login
// of the same name, whatever the order in which players log in there (a new room gives new ids).
// A text with the file's own separators comes back as it was stored.
TEST(LocalRoomPlayerOptionsTest, StoredOptionsAndNotificationChoicesOutliveTheRoomInItsDataFolder)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    LocalRoomOptions options = plainRoom();
    options.dataFolder = folder.path().toStdString();
    const char* const oddText = "Ctrl+%\tF\n";
    {
        CLocalRoom room(options);
        zad::test::RoomClient lobby(room.lobbyPort());
        lobby.send(*request("Login", {{"login", "keeper"}}));
        ASSERT_NE(nextOf(lobby, "Result"), nullptr);
        for (const auto& [key, value] : {std::pair<const char*, const char*>{"TableHotKeys_FoldHotKeySequence", "Z"},
                                         {"RatesSliderWheelStep", "3"},
                                         {"TableHotKeys_CallHotKeySequence", oddText}})
        {
            lobby.send(*optionsQuery('I', key, value));
            auto stored = nextOf(lobby, "Result");
            ASSERT_NE(stored, nullptr);
            EXPECT_EQ(stored->valueHolder<int>("resultCode").value(), 0);
        }
        lobby.send(*request("ChangeNotificationDetails", {{"notificationLang", "de"},
                                                          {"sendInfoNotifications", "1"},
                                                          {"sendSystemNotifications", "0"}}));
        ASSERT_NE(nextOf(lobby, "UserDetails"), nullptr);
    }
    CLocalRoom again(options);
    // Another player first: the keeper gets another id in this room.
    zad::test::RoomClient first(again.lobbyPort());
    first.send(*request("Login", {{"login", "newcomer"}}));
    ASSERT_NE(nextOf(first, "Result"), nullptr);
    zad::test::RoomClient lobby(again.lobbyPort());
    lobby.send(*request("Login", {{"login", "keeper"}}));
    auto details = nextOf(lobby, "UserDetails");
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(std::string(details->valueHolder<zad::base::CStringUtf8>("notificationLang").value().c_str()), "de");
    EXPECT_TRUE(details->valueHolder<bool>("sendInfoNotifications").value());
    EXPECT_FALSE(details->valueHolder<bool>("sendSystemNotifications").value());
    ASSERT_NE(nextOf(lobby, "Result"), nullptr);
    lobby.send(*request("GetFullPlayerOptionsList", {}));
    auto all = nextOf(lobby, "CustomOptionsList");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(optionsText(*all), std::string("RatesSliderWheelStep=3;TableHotKeys_CallHotKeySequence=") + oddText +
                                     ";TableHotKeys_FoldHotKeySequence=Z;");
    first.send(*request("GetFullPlayerOptionsList", {}));
    auto none = nextOf(first, "CustomOptionsList");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(optionsText(*none), "");
}

// A changed notification choice comes back at once in the player's details, which the client's
// account and the lobby's menu marks follow, and again at the next login of the same name.
TEST(LocalRoomPlayerOptionsTest, ANotificationChoiceComesBackInThePlayersDetails)
{
    CLocalRoom room(plainRoom());
    const auto flags = [](const Poker::CMessage& details) {
        return std::string(details.valueHolder<zad::base::CStringUtf8>("notificationLang").value().c_str()) + " " +
               (details.valueHolder<bool>("sendInfoNotifications").value() ? "info" : "-") + " " +
               (details.valueHolder<bool>("sendSystemNotifications").value() ? "system" : "-");
    };
    {
        zad::test::RoomClient lobby(room.lobbyPort());
        lobby.send(*request("Login", {{"login", "chooser"}}));
        auto first = nextOf(lobby, "UserDetails");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(flags(*first), " - -");
        ASSERT_NE(nextOf(lobby, "Result"), nullptr);
        lobby.send(*request("ChangeNotificationDetails", {{"notificationLang", "de"},
                                                          {"sendInfoNotifications", "0"},
                                                          {"sendSystemNotifications", "1"}}));
        auto changed = nextOf(lobby, "UserDetails");
        ASSERT_NE(changed, nullptr);
        EXPECT_EQ(flags(*changed), "de - system");
        EXPECT_EQ(std::string(changed->valueHolder<zad::base::CStringUtf8>("nickName").value().c_str()), "chooser");
        auto answer = nextOf(lobby, "Result");
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->valueHolder<int>("resultCode").value(), 0);
    }
    zad::test::RoomClient again(room.lobbyPort());
    again.send(*request("Login", {{"login", "chooser"}}));
    auto details = nextOf(again, "UserDetails");
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(flags(*details), "de - system");
}

}  // namespace
}  // namespace zad_local_room_bad_input_test
}  // namespace zad::localroom

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_local_room_bad_input_test
{
namespace
{

// The tournaments a client player entered: listed for that player only, marked registered in the
// lists it is sent, and its entry (index 0) among the tournament's players; gone once it
// withdraws.
TEST(LocalRoomPlayerTournamentsTest, ARegistrationIsListedForItsPlayerWithItsEntry)
{
    CLocalRoom room(plainRoom());
    RoomClient client(room.gamePort());
    RoomClient other(room.gamePort());
    for (auto [who, name] : {std::pair<RoomClient*, const char*>{&client, "entrant"}, {&other, "onlooker"}})
    {
        who->send(*request("Login", {{"login", name}}));
        ASSERT_EQ(resultOf(*who).substr(0, 2), "2 ");
    }
    client.send(*request("RegisterInTournament", {{"tournamentId", "502"}}));
    ASSERT_EQ(resultOf(client), "0 ");

    using IntList = Poker::CVecHolder<int, Poker::CListSpecificSerializer<int>>;
    const auto listed = [](RoomClient& who) {
        who.send(*request("GetPlayerTournaments", {}));
        auto answer = who.expect("PlayerTournaments");
        return answer ? answer->holderAs<IntList>("tournaments").values() : std::vector<int>{-1};
    };
    EXPECT_EQ(listed(client), std::vector<int>{502});
    EXPECT_EQ(listed(other), std::vector<int>{});

    using Tournaments = Poker::CVecHolder<Poker::CTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
    const auto registered = [](RoomClient& who) {
        who.send(*request("GetTournamentsList", {{"tournamentType", "-1"}}));
        auto answer = who.expect("TournamentsList");
        std::vector<std::uint32_t> ids;
        if (!answer)
            return ids;
        const auto& rows = answer->holderAs<Tournaments>("tournaments");
        for (std::size_t i = 0; i < rows.count(); ++i)
            if (rows.at(i).m_playerRegistered != 0)
                ids.push_back(rows.at(i).m_id);
        return ids;
    };
    EXPECT_EQ(registered(client), std::vector<std::uint32_t>{502});
    EXPECT_EQ(registered(other), std::vector<std::uint32_t>{});

    using Players = Poker::CVecHolder<Poker::CPlayerInTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
    client.send(*request("GetTournamentPlayers", {{"tournamentId", "502"}, {"offset", "0"}, {"amount", "-1"}}));
    auto players = client.expect("TournamentPlayers");
    ASSERT_NE(players, nullptr);
    const auto& own = players->holderAs<Players>("ownPlayers");
    ASSERT_EQ(own.count(), 1u);
    EXPECT_EQ(std::string(own.at(0).m_nick.c_str()), "entrant");
    EXPECT_EQ(own.at(0).m_plEntryIdx, 0u);

    client.send(*request("UnregisterInTournament", {{"tournamentId", "502"}, {"playerEntryIdx", "0"}}));
    ASSERT_EQ(resultOf(client), "0 ");
    EXPECT_EQ(listed(client), std::vector<int>{});
    EXPECT_EQ(registered(client), std::vector<std::uint32_t>{});
}

}  // namespace
}  // namespace zad_local_room_bad_input_test
}  // namespace zad::localroom
