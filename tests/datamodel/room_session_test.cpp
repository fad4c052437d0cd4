#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/external_worker.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_room_session_test
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomFraming;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;
using zad::test::RoomServerOptions;
using zad::test::ScriptTable;

constexpr std::uint32_t kTable = 101;
constexpr std::uint32_t kGameStateType = 22;

// What the test's notification pump saw, in order.
struct Seen
{
    std::int32_t type = 0;
    std::uint32_t objectId = 0;
    std::uint32_t messageType = 0;  // the announced message's, for 9
};

// The application's pump as a head-less test has it: every pass it drains the queue.
class DrainingWorker : public IExternalWorker
{
public:
    explicit DrainingWorker(CClientDataModel& model) : m_model(model) {}
    void work() override
    {
        while (auto note = m_model.notifications().take())
        {
            Seen seen;
            seen.type = note->type();
            seen.objectId = note->objectId();
            if (note->message() != nullptr)
                seen.messageType = note->message()->type();
            std::lock_guard<std::mutex> lock(m_mutex);
            m_seen.push_back(seen);
        }
    }
    std::vector<Seen> seen() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }

private:
    CClientDataModel& m_model;
    mutable std::mutex m_mutex;
    std::vector<Seen> m_seen;
};

enum class Transport
{
    Tls,
    Plain,
    WebSocket,
};

RoomServerOptions server(const std::string& name, Transport transport)
{
    RoomServerOptions options = name == "lobby" ? RoomScript::lobbyServer() : RoomServerOptions{name};
    options.tls = transport == Transport::Tls;
    options.framing = transport == Transport::WebSocket ? RoomFraming::WebSocket : RoomFraming::Raw;
    return options;
}

RoomScriptOptions scriptOptions()
{
    RoomScriptOptions options;
    ScriptTable riverside;
    riverside.id = kTable;
    riverside.name = "Riverside";
    riverside.gameType = 'H';
    riverside.smallBlind = 5;
    riverside.bigBlind = 10;
    riverside.players = 3;
    riverside.server = "game1";
    riverside.handFiles = {zad::test::handFixturesDir() + "/holdem_cash.hand"};
    options.tables = {riverside};
    return options;
}

std::vector<std::string> filesUnder(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (const dirent* entry = readdir(dir))
        {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// A whole session of a head-less model with the scripted room, over each transport the client
// speaks: greeting, login, the lobby lists, a table subscribed and one hand played there.
class RoomSessionTest : public cdmtest::ConnectionFixture, public ::testing::WithParamInterface<Transport>
{
protected:
    RoomSessionTest()
        : room({server("lobby", GetParam()), server("game1", GetParam())}), script(room, http, scriptOptions())
    {
        guard.config()->setEnableSimpleSocket(GetParam() != Transport::Tls);
        guard.config()->setEnableWebSocketFrameDistiler(GetParam() == Transport::WebSocket);
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        char pattern[] = "/tmp/room_session_XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            folder = pattern;
    }
    ~RoomSessionTest() override
    {
        model.setExternalWorker(nullptr);
        if (!folder.empty())
            std::system(("rm -rf '" + folder + "'").c_str());
    }

    static bool waitUntil(const std::function<bool()>& condition, int deadlineMs = 8000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    }

    GameRoom room;
    zad::test::HttpServer http;
    RoomScript script;
    DrainingWorker drain{model};
    std::string folder;
};

TEST_P(RoomSessionTest, APlayerLogsInSubscribesAndFollowsAWholeHand)
{
    ASSERT_FALSE(folder.empty());
    model.setHandHistoryOptions(true, folder.c_str(), 30);
    model.setExternalWorker(&drain);
    model.connectToLobby(CServerAddress("127.0.0.1", room.port("lobby")));
    model.login("alice", "s3cret", "", '_', nullptr);

    // The client announces itself before it logs in.
    const auto version = room.waitFor("lobby", "ClientVersion", {}, 8000);
    const auto login = room.waitFor("lobby", "Login", {}, 8000);
    ASSERT_TRUE(version.message && login.message) << room.lastMessagesText();
    EXPECT_LT(version.message->order, login.message->order);
    ASSERT_TRUE(waitUntil([this] { return model.loginState().isLoggedIn(); })) << room.lastMessagesText();
    EXPECT_EQ(model.currentPlayerId(), 1001u);
    EXPECT_TRUE(waitUntil([this] { return model.loginState().isConfigured(); }));
    // The configuration that follows the greeting does not log the player in a second time.
    const std::size_t first = login.message->order;
    EXPECT_EQ(room.expectNone("lobby", "Login", [first](const zad::test::RoomMessage& m) { return m.order > first; },
                              300),
              "");

    // The lobby lists: the cash tables from the application server.
    ASSERT_TRUE(waitUntil([this] { return static_cast<bool>(model.appServerRef()); }));
    model.requestTablesList('H', true, nullptr);
    ASSERT_TRUE(waitUntil([this] { return model.tables().getTableInfo(kTable).m_id == kTable; }))
        << room.lastMessagesText();

    // Subscribed, the table plays its hand to the client; its history file is written.
    model.requestSubscribeTable(kTable, 0, "", nullptr);
    const std::string playerFolder = folder + "/alice";
    ASSERT_TRUE(waitUntil([&] { return !filesUnder(playerFolder).empty(); })) << room.lastMessagesText();
    const std::size_t hands = script.tableHands(kTable).size();
    ASSERT_EQ(hands, 1u);

    // Every game state was announced before its own handler's notification, one step each.
    std::vector<Seen> seen;
    ASSERT_TRUE(waitUntil(
        [&]
        {
            seen = drain.seen();
            std::size_t steps = 0;
            for (const Seen& each : seen) steps += each.type == NTGameEvent ? 1 : 0;
            return steps > 0 && steps == model.games().stepCount(5001);
        }));
    bool announced = false;
    std::size_t states = 0;
    std::size_t steps = 0;
    bool loggedIn = false;
    for (const Seen& each : seen)
    {
        if (each.type == NTMessageReceived)
        {
            if (each.messageType == kGameStateType)
            {
                EXPECT_FALSE(announced) << "a game state without its step";
                announced = true;
                ++states;
            }
            continue;
        }
        if (each.type == NTGameEvent)
        {
            EXPECT_TRUE(announced) << "a step before its announcement";
            EXPECT_EQ(each.objectId, kTable);
            announced = false;
            ++steps;
        }
        loggedIn = loggedIn || each.type == NTPlayerChanged;
    }
    EXPECT_EQ(states, steps);
    EXPECT_TRUE(loggedIn);
}

// A table the program leaves as it ends (its windows close as the application stops, right
// before the model goes) is left at the room: what was sent before the stop is written before the
// connections close. The worker used to close them at its next pass, and what it had not yet
// written was dropped.
TEST_P(RoomSessionTest, ATableLeftAsTheModelStopsIsLeftAtTheRoom)
{
    auto ending = std::make_unique<CClientDataModel>(zad::base::CStringUtf8(zad::test::certText("client-with-key.pem").c_str()),
                                                     zad::base::CStringUtf8(zad::test::certText("ca.pem").c_str()));
    ending->connectToLobby(CServerAddress("127.0.0.1", room.port("lobby")));
    ending->login("alice", "s3cret", "", '_', nullptr);
    ASSERT_TRUE(waitUntil([&] { return ending->loginState().isLoggedIn() && static_cast<bool>(ending->appServerRef()); }))
        << room.lastMessagesText();
    ending->requestTablesList('H', true, nullptr);
    ASSERT_TRUE(waitUntil([&] { return ending->tables().getTableInfo(kTable).m_id == kTable; }))
        << room.lastMessagesText();
    ending->requestSubscribeTable(kTable, 0, "", nullptr);
    ASSERT_TRUE(room.waitFor("game1", "GetTableState", {}, 8000).message) << room.lastMessagesText();

    ending->requestUnsubscribeTable(kTable, 0, 0, nullptr);
    ending.reset();
    EXPECT_TRUE(room.waitFor("game1", "LeaveTable", {}, 5000).message) << room.lastMessagesText();
}

INSTANTIATE_TEST_SUITE_P(Transports, RoomSessionTest,
                         ::testing::Values(Transport::Tls, Transport::Plain, Transport::WebSocket),
                         [](const ::testing::TestParamInfo<Transport>& info)
                         {
                             switch (info.param)
                             {
                             case Transport::Tls:
                                 return std::string("Tls");
                             case Transport::Plain:
                                 return std::string("Plain");
                             default:
                                 return std::string("WebSocket");
                             }
                         });

}  // namespace
}  // namespace Poker::cdm::zad_room_session_test
