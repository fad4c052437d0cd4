#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/server_ref.h"
#include "datamodel/message_handlers.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_cb.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/cash_info.h"
#include "protocol/records/server_info.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/datamodel/datamodel_test_support.h"
#include "tests/datamodel/versioned_messages.h"
#include "tests/support/game_room.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_session_handlers_test
{
namespace
{

using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;

std::unique_ptr<CMessage> make(const std::string& type, const std::vector<std::pair<std::string, std::string>>& fields = {})
{
    auto message = GameRoom::create(type);
    for (const auto& [name, value] : fields) GameRoom::setField(*message, name, value);
    return message;
}

class SessionHandlersTest : public cdmtest::VersionedHandlersFixture
{
protected:
    SessionHandlersTest() { guard.config()->setEnableSimpleSocket(true); }

    void toLobby(const CMessage& message) { model.lobbyDispatcher().dispatchMessage(model.lobbyServer(), *atVersion(message)); }
    void toGame(CServerCB& server, const CMessage& message) { model.gameDispatcher().dispatchMessage(server, *atVersion(message)); }

    // The types of the notifications queued since the last call, announcements and request
    // bookkeeping (9 to 12) left out.
    std::vector<std::int32_t> posted()
    {
        std::vector<std::int32_t> types;
        for (const auto& note : takeNotifications())
        {
            if (note->type() < 9 || note->type() > 12)
                types.push_back(note->type());
        }
        return types;
    }

    void storeCredentials()
    {
        model.loginState().setLoginName("alice");
        model.loginState().setPassword("s3cret");
    }

    bool connectLobby(GameRoom& room)
    {
        model.connectToLobby(CServerAddress("127.0.0.1", room.port("lobby")));
        return room.waitForConnections("lobby", 1);
    }

    // The lobby connected to the room and its greeting done.
    bool openLobby(GameRoom& room)
    {
        if (!connectLobby(room))
            return false;
        for (int i = 0; i < 500 && !model.lobbyServer().isOpened(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return model.lobbyServer().isOpened();
    }

    static std::size_t orderOf(const GameRoom& room, const std::string& type)
    {
        for (const RoomMessage& message : room.messages())
        {
            if (message.typeName == type)
                return message.order;
        }
        return SIZE_MAX;
    }
};

bool contains(const std::vector<std::int32_t>& types, std::int32_t type)
{
    for (std::int32_t t : types)
    {
        if (t == type)
            return true;
    }
    return false;
}

TEST_P(SessionHandlersTest, ANewLobbyConnectionAnnouncesItselfBeforeAnyWaitingRequest)
{
    GameRoom room({zad::test::RoomScript::lobbyServer()});
    model.setDeviceLabel("kitchen laptop");
    // Queued before the lobby is even known: it must wait for the greeting.
    model.requestBalance(nullptr);
    ASSERT_TRUE(connectLobby(room));
    ASSERT_TRUE(room.waitFor("lobby", "GetBalance", {}, 5000)) << room.lastMessagesText(10);

    const std::size_t version = orderOf(room, "ClientVersion");
    const auto messages = room.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().typeName, "ClientVersion");
    // The greeting goes at once; the lobby's first requests queue like any other.
    for (const char* type : {"GetCurrencyExchangeRateList", "SetDeviceLabel"})
    {
        SCOPED_TRACE(type);
        const std::size_t order = orderOf(room, type);
        ASSERT_NE(order, SIZE_MAX);
        EXPECT_GT(order, version);
        EXPECT_LT(order, orderOf(room, "GetBalance"));
    }
    ASSERT_TRUE(room.waitFor("lobby", "GetCountries", {}, 5000));
    ASSERT_TRUE(room.waitFor("lobby", "GetCurrencyList", {}, 5000));
    EXPECT_GT(orderOf(room, "GetCountries"), version);
    EXPECT_GT(orderOf(room, "GetCurrencyList"), version);
    EXPECT_EQ(room.waitFor("lobby", "SetDeviceLabel", {}, 0).message->field("deviceLabel"), "kitchen laptop");
    // Nobody was logged in: no login of its own.
    EXPECT_EQ(room.expectNone("lobby", "Login", {}, 100), "");
}

TEST_P(SessionHandlersTest, AReconnectWhileLoggedInLogsInAgainAndHoldsQueuedRequestsUntilTheResult)
{
    GameRoom room({zad::test::RoomScript::lobbyServer()});
    room.addRule(RoomRule::on("Login").withResult({2, -1, "77"}).hold());
    storeCredentials();
    model.loginState().setLoggedIn(true);
    model.miniConfig().setPreviousAuthentication("old-session");
    model.requestBalance(nullptr);
    ASSERT_TRUE(connectLobby(room));

    const auto login = room.waitFor("lobby", "Login", {}, 5000);
    ASSERT_TRUE(login) << room.lastMessagesText(10);
    EXPECT_LT(orderOf(room, "ClientVersion"), login.message->order);
    EXPECT_EQ(login.message->field("login"), "alice");
    EXPECT_EQ(login.message->field("tfaType"), std::to_string('_'));
    EXPECT_EQ(login.message->field("tfaAuth"), "");
    // The password and the old session travel but never print.
    EXPECT_EQ(login.message->field("password"), "***");
    EXPECT_EQ(room.expectNone("lobby", "GetBalance", {}, 300), "");

    room.releaseHeld();
    const auto balance = room.waitFor("lobby", "GetBalance", {}, 5000);
    ASSERT_TRUE(balance) << room.lastMessagesText(10);
    EXPECT_GT(balance.message->order, login.message->order);
    for (int i = 0; i < 500 && model.currentPlayerId() != 77; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(model.currentPlayerId(), 77u);
    EXPECT_TRUE(model.lobbyServer().isLoggedIn());
    EXPECT_FALSE(model.lobbyServer().isLoginPending());
}

TEST_P(SessionHandlersTest, LobbyResultCodes)
{
    struct Case
    {
        int code;
        const char* text;
        bool loggedInBefore;
        bool loggedInAfter;
        bool credentialsKept;
        std::uint32_t playerId;
        bool posts15;
        bool posts48;
    };
    const Case cases[] = {
        {2, "77", false, true, true, 77, true, false},
        // No id: no half login.
        {2, "77x", false, false, true, 0, false, false},
        {2, "", false, false, true, 0, false, false},
        {2, "99999999999", false, false, true, 0, false, false},
        // A 2 without an id answering another request of a logged-in player keeps the session.
        {2, "", true, true, true, 5, false, false},
        {2, "Registration refused", true, true, true, 5, false, false},
        {3, "", true, false, true, 0, true, false},
        {7, "", false, false, true, 0, false, false},
        {16, "", true, false, true, 0, true, false},
        {4, "", true, false, false, 0, true, false},
        {5, "", false, false, false, 0, false, false},
        {0, "", true, true, true, 5, false, false},
        {6, "", true, true, true, 5, false, false},
    };
    GameRoom room({zad::test::RoomScript::lobbyServer()});
    ASSERT_TRUE(openLobby(room));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.code) + " '" + c.text + "'");
        model.loginState().setLoggedIn(c.loggedInBefore);
        model.playerState().setPlayerId(c.loggedInBefore ? 5 : 0);
        model.lobbyServer().setLoggedIn(c.loggedInBefore);
        model.lobbyServer().setLoginPending(!c.loggedInBefore);
        storeCredentials();
        takeNotifications();

        toLobby(*make("Result", {{"resultCode", std::to_string(c.code)}, {"text", c.text}}));
        const auto types = posted();
        EXPECT_EQ(model.loginState().isLoggedIn(), c.loggedInAfter);
        EXPECT_EQ(model.lobbyServer().isLoggedIn(), c.loggedInAfter);
        EXPECT_EQ(model.loginState().hasCredentials(), c.credentialsKept);
        EXPECT_EQ(model.currentPlayerId(), c.playerId);
        EXPECT_EQ(contains(types, NTPlayerChanged), c.posts15);
        EXPECT_EQ(contains(types, NTServerError), c.posts48);
        if (c.code != 0 && c.code != 6)
        {
            EXPECT_FALSE(model.lobbyServer().isLoginPending());
        }
    }
}

// The lobby's acceptance logs the player in on the game servers already connected as well.
TEST_P(SessionHandlersTest, ALobbyLoginAlsoLogsInOnTheConnectedGameServers)
{
    GameRoom room({zad::test::RoomScript::lobbyServer(), {"game1"}});
    ASSERT_TRUE(openLobby(room));
    CServerRef game = model.gameServers().createServer(CServerAddress("127.0.0.1", room.port("game1")), 0, true, false);
    for (int i = 0; i < 500 && !game->isOpened(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(game->isOpened()) << room.lastMessagesText(10);
    EXPECT_EQ(room.expectNone("game1", "Login", {}, 100), "");

    storeCredentials();
    model.lobbyServer().setLoginPending(true);
    toLobby(*make("Result", {{"resultCode", "2"}, {"text", "77"}}));
    const auto login = room.waitFor("game1", "Login", {}, 5000);
    ASSERT_TRUE(login) << room.lastMessagesText(10);
    EXPECT_EQ(login.message->field("login"), "alice");
    EXPECT_EQ(login.message->message->valueHolder<CStringUtf8>("password").value(), CStringUtf8("s3cret"));
    EXPECT_EQ(model.currentPlayerId(), 77u);
}

TEST_P(SessionHandlersTest, ALoginClearsOldHandsOutOfThePlayersFolder)
{
    char pattern[] = "/tmp/session_hh_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const std::string folder = root + "/alice/";
    std::filesystem::create_directories(folder);
    for (const char* name : {"HH20000101 Oak (#101) - 5-10 - Real Money No Limit Hold'em.txt", "notes.txt"})
        std::ofstream(folder + name) << "x";
    model.setHandHistoryOptions(true, root.c_str(), 30);
    GameRoom room({zad::test::RoomScript::lobbyServer()});
    ASSERT_TRUE(openLobby(room));
    storeCredentials();
    model.lobbyServer().setLoginPending(true);

    toLobby(*make("Result", {{"resultCode", "2"}, {"text", "77"}}));
    EXPECT_TRUE(model.loginState().isLoggedIn());
    EXPECT_FALSE(std::filesystem::exists(folder + "HH20000101 Oak (#101) - 5-10 - Real Money No Limit Hold'em.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder + "notes.txt"));

    // Without the folder (nothing written yet) the login still goes through.
    std::filesystem::remove_all(root);
    model.loginState().setLoggedIn(false);
    model.lobbyServer().setLoginPending(true);
    toLobby(*make("Result", {{"resultCode", "2"}, {"text", "77"}}));
    EXPECT_TRUE(model.loginState().isLoggedIn());
}

TEST_P(SessionHandlersTest, ALobbyResultNineEndsTheSessionsAndTellsTheUserTheServersText)
{
    GameRoom room({zad::test::RoomScript::lobbyServer()});
    ASSERT_TRUE(openLobby(room));
    toLobby(*make("Result", {{"resultCode", "9"}, {"text", "Back at <b>noon</b>"}}));
    bool found = false;
    for (const auto& note : takeNotifications())
    {
        if (note->type() == NTServerError)
        {
            found = true;
            EXPECT_EQ(note->tag(), CStringUtf8("Back at <b>noon</b>"));
        }
    }
    EXPECT_TRUE(found);
    EXPECT_FALSE(model.lobbyServer().isConnected());
}

TEST_P(SessionHandlersTest, GameServerResultCodes)
{
    struct Case
    {
        int code;
        bool lobbyLoginPending;
        bool loggedInAfter;
        bool stillPending;
        bool delivered;  // the request that waited for the login reaches the server
    };
    const Case cases[] = {
        {2, false, true, false, true},
        {3, false, false, false, true},   // refused, but the player's session stands
        {5, true, false, false, false},   // the lobby's own login is unanswered: what waits goes
        {16, true, false, false, false},
        {0, true, false, true, false},    // nothing to do with a login
    };
    GameRoom room({zad::test::RoomScript::lobbyServer(), {"game1"}});
    ASSERT_TRUE(openLobby(room));
    CServerRef server =
        model.gameServers().createServer(CServerAddress("127.0.0.1", room.port("game1")), 0, true, false);
    ASSERT_TRUE(server);
    CServerCB& game = *server.get();
    for (int i = 0; i < 500 && !game.isOpened(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(game.isOpened());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        game.setLoginPending(true);
        game.send(GameRoom::create("GetBalance"));
        ASSERT_EQ(game.pendingCount(), 1u);
        model.lobbyServer().setLoginPending(c.lobbyLoginPending);

        toGame(game, *make("Result", {{"resultCode", std::to_string(c.code)}}));
        EXPECT_EQ(game.isLoggedIn(), c.loggedInAfter);
        EXPECT_EQ(game.isLoginPending(), c.stillPending);
        if (c.delivered)
            EXPECT_TRUE(room.waitFor("game1", "GetBalance", {}, 3000));
        else
            EXPECT_EQ(room.expectNone("game1", "GetBalance", {}, 200), "");
        // A game server's answer never logs the player in or out.
        EXPECT_FALSE(model.loginState().isLoggedIn());
        model.lobbyServer().setLoginPending(false);
        game.dropPending();
        game.setLoginPending(false);
        game.setLoggedIn(false);
    }
}

TEST_P(SessionHandlersTest, OnlyTheLobbyReportsAProtocolBelowTheOldestSpoken)
{
    struct Case
    {
        unsigned version;
        bool fromLobby;
        bool posts48;
    };
    const Case cases[] = {
        {184, true, true}, {0, true, true}, {185, true, false}, {248, true, false}, {250, true, false},
        {184, false, false},
    };
    CServerCB game(model, "game");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.version) + (c.fromLobby ? " lobby" : " game"));
        takeNotifications();
        const std::string line =
            "Server protocol inconsistence: protocol=" + std::to_string(c.version) + ", min=185, max=248";
        const std::size_t before = cdmtest::linesLogged("CDM.Handlers", line);
        const auto message = make("ServerVersion", {{"protocolVersion", std::to_string(c.version)}});
        if (c.fromLobby)
            toLobby(*message);
        else
            toGame(game, *message);
        EXPECT_EQ(contains(posted(), NTServerError), c.posts48);
        EXPECT_EQ(cdmtest::linesLogged("CDM.Handlers", line), before + (c.posts48 ? 1 : 0));
    }
}

// The room may send the login's details before the login's answer: they are announced (16, as the
// first since the login) after the login's 15, so that every window reads them as the logged-in
// player's. Details while logged in, or with no login on its way, are announced at once.
TEST_P(SessionHandlersTest, DetailsBeforeTheLoginsAnswerAreAnnouncedAfterIt)
{
    GameRoom room({zad::test::RoomScript::lobbyServer()});
    ASSERT_TRUE(openLobby(room));
    const auto details = make("UserDetails", {{"nickName", "alice"}});
    const auto announced = [this]
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> notes;
        for (const auto& note : takeNotifications())
        {
            if (note->type() == NTPlayerChanged || note->type() == NTPlayerDetails)
                notes.emplace_back(note->type(), note->intParam());
        }
        return notes;
    };
    using Notes = std::vector<std::pair<std::int32_t, std::int32_t>>;
    storeCredentials();
    model.lobbyServer().setLoginPending(true);
    takeNotifications();

    toLobby(*details);
    EXPECT_EQ(announced(), Notes{});
    EXPECT_EQ(model.playerState().getAccountInfo().nickName, CStringUtf8("alice"));
    toLobby(*make("Result", {{"resultCode", "2"}, {"text", "77"}}));
    EXPECT_EQ(announced(), (Notes{{NTPlayerChanged, 0}, {NTPlayerDetails, 1}}));
    EXPECT_EQ(model.playerState().getAccountInfo().nickName, CStringUtf8("alice"));
    // Later details: at once, no longer the first.
    toLobby(*details);
    EXPECT_EQ(announced(), (Notes{{NTPlayerDetails, 0}}));

    // Logged out with no login on its way: at once (the record was emptied at the logout).
    toLobby(*make("NotifyFromServer", {{"resultCode", "4"}}));
    takeNotifications();
    toLobby(*details);
    EXPECT_EQ(announced(), (Notes{{NTPlayerDetails, 1}}));
}

// The details of a login that does not come through are nobody's: they are not announced, the
// player state forgets them, and the next login's answer finds none.
TEST_P(SessionHandlersTest, DetailsOfALoginThatFailsAreDropped)
{
    GameRoom room({zad::test::RoomScript::lobbyServer()});
    ASSERT_TRUE(openLobby(room));
    auto details = make("UserDetails", {{"nickName", "mallory"}});
    Poker::CCashInfo cash;
    cash.m_mt = 'R';
    cash.m_ma = 900;
    details->holderAs<CVectorFieldDescriptor<Poker::CCashInfo>::Holder>("cashInfoList").append(cash);
    const struct
    {
        const char* how;
        std::unique_ptr<CMessage> end;
    } cases[] = {
        {"refused", make("Result", {{"resultCode", "3"}})},
        {"two-factor step", make("Result", {{"resultCode", "10"}})},
        {"no player id", make("Result", {{"resultCode", "2"}, {"text", "x"}})},
        {"connection lost", make("ConnectionClosed")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        storeCredentials();
        model.lobbyServer().setLoggedIn(false);
        model.lobbyServer().setLoginPending(true);
        toLobby(*details);
        toLobby(*c.end);
        EXPECT_FALSE(model.loginState().isLoggedIn());
        EXPECT_TRUE(model.playerState().getAccountInfo().nickName.empty());
        EXPECT_EQ(model.playerState().getBalance('R'), 0);
        EXPECT_FALSE(contains(posted(), NTPlayerDetails));

        // The next login's answer, without details of its own, announces none.
        storeCredentials();
        model.lobbyServer().setLoginPending(true);
        toLobby(*make("Result", {{"resultCode", "2"}, {"text", "78"}}));
        const auto types = posted();
        EXPECT_TRUE(contains(types, NTPlayerChanged));
        EXPECT_FALSE(contains(types, NTPlayerDetails));
        EXPECT_TRUE(model.playerState().getAccountInfo().nickName.empty());
        toLobby(*make("NotifyFromServer", {{"resultCode", "4"}}));
        takeNotifications();
    }
}

TEST_P(SessionHandlersTest, AForcedLogoutForgetsThePlayerAndTheCredentials)
{
    for (int code : {4, 3, 0})
    {
        SCOPED_TRACE(code);
        storeCredentials();
        model.loginState().setLoggedIn(true);
        model.playerState().setPlayerId(5);
        takeNotifications();
        toLobby(*make("NotifyFromServer", {{"resultCode", std::to_string(code)}}));
        EXPECT_EQ(model.loginState().isLoggedIn(), code != 4);
        EXPECT_EQ(model.loginState().hasCredentials(), code != 4);
        EXPECT_EQ(contains(posted(), NTPlayerChanged), code == 4);
    }
}

TEST_P(SessionHandlersTest, ALostLobbyLogsThePlayerOutAndALostGameServerDoesNot)
{
    storeCredentials();
    model.loginState().setLoggedIn(true);
    model.loginState().setConfigured(true);
    model.playerState().setPlayerId(5);
    CServerCB game(model, "game");
    toGame(game, *make("ConnectionClosed"));
    EXPECT_TRUE(model.loginState().isLoggedIn());

    toLobby(*make("ConnectionClosed"));
    EXPECT_FALSE(model.loginState().isLoggedIn());
    EXPECT_FALSE(model.loginState().isConfigured());
    EXPECT_EQ(model.currentPlayerId(), 0u);
    // The credentials stay for the login after the reconnect.
    EXPECT_TRUE(model.loginState().hasCredentials());
}

TEST_P(SessionHandlersTest, ThePasswordChangesOnlyWhenTheServerAcceptsIt)
{
    for (int code : {1, 0})
    {
        SCOPED_TRACE(code);
        storeCredentials();
        const auto request = make("ChangePassword", {{"newPassword", "n3w"}});
        const auto reply = make("Result", {{"resultCode", std::to_string(code)}});
        handlers::onChangePasswordReply(model, model.lobbyServer(), *request, *atVersion(*reply), nullptr);
        EXPECT_EQ(model.loginState().password(), CStringUtf8(code == 0 ? "n3w" : "s3cret"));
    }
}

TEST_P(SessionHandlersTest, AnApplicationServerThatGoesDownLosesItsRole)
{
    CServerInfo app;
    app.m_id = 3;
    app.m_isAppServer = true;
    app.m_host = "127.0.0.1";
    app.m_port = 1;
    auto list = make("ActiveServersList");
    list->holderAs<CVectorFieldDescriptor<CServerInfo>::Holder>("servers").append(app);
    toLobby(*list);
    CServerRef bound = model.appServerRef();
    ASSERT_TRUE(bound);
    EXPECT_TRUE(contains(posted(), NTGameServersChanged));

    CServerCB other(model, "game");
    toGame(other, *make("ServerDown"));
    EXPECT_TRUE(model.appServerRef());

    toGame(*bound.get(), *make("ServerDown"));
    EXPECT_FALSE(model.appServerRef());
    EXPECT_FALSE(bound->isAppServer());
}

CDMTEST_AT_EACH_PROTOCOL(SessionHandlersTest);

}  // namespace
}  // namespace Poker::cdm::zad_session_handlers_test
