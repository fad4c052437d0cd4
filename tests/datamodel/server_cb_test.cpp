#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/net/socket.h"
#include "datamodel/client_data_model.h"
#include "datamodel/connection.h"
#include "datamodel/message_handlers.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_cb.h"
#include "datamodel/server_ref.h"
#include "protocol/core/message.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/datamodel/datamodel_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_server_cb_test
{
namespace
{

using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomServerOptions;

class ServerCBTest : public cdmtest::ConnectionFixture
{
protected:
    ServerCBTest() { guard.config()->setEnableSimpleSocket(true); }

    CServerAddress addressOf(GameRoom& room) { return CServerAddress("127.0.0.1", room.port("lobby")); }

    static std::unique_ptr<CMessage> note(const char* text)
    {
        auto message = GameRoom::create("Result");
        GameRoom::setField(*message, "text", text);
        return message;
    }

    static bool stepUntil(CServerCB& server, const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline)
        {
            server.processConnection();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    static std::vector<std::string> textsReceived(GameRoom& room)
    {
        std::vector<std::string> texts;
        for (const auto& message : room.messages())
            if (message.typeName == "Result")
                texts.push_back(message.field("text"));
        return texts;
    }
};

TEST_F(ServerCBTest, HeldMessagesLeaveInOrderOnceTheSessionOpens)
{
    GameRoom room({RoomServerOptions{"lobby"}});
    CServerCB server(model, "game");
    server.assignAddress(addressOf(room));
    EXPECT_EQ(server.getConnection(), nullptr);

    // Sending to a known server without a connection connects it and holds the message.
    server.send(note("one"));
    ASSERT_NE(server.getConnection(), nullptr);
    server.send(note("two"));
    ASSERT_TRUE(stepUntil(server, [&] { return server.isConnected(); }));
    // Connected but not opened yet: still held.
    server.send(note("three"));
    EXPECT_EQ(server.pendingCount(), 3u);

    server.setOpened(true);
    server.setLoginPending(true);
    server.send(note("four"));
    EXPECT_EQ(server.pendingCount(), 4u);
    server.setLoginPending(false);
    server.flushPending();
    EXPECT_EQ(server.pendingCount(), 0u);
    server.send(note("five"));
    EXPECT_EQ(server.pendingCount(), 0u);
    ASSERT_TRUE(stepUntil(server, [&] { return textsReceived(room).size() == 5; })) << room.lastMessagesText();
    EXPECT_EQ(textsReceived(room), (std::vector<std::string>{"one", "two", "three", "four", "five"}));
}

// A login asked for while the connection is up but not yet opened waits with the hold it set
// (the model holds later messages once connected). Opening sends it, and what came after it
// waits for its answer; the hold once kept the login itself, and the session never began.
TEST_F(ServerCBTest, ALoginHeldBeforeTheOpeningGoesWhenItOpensAndTheRestWaitsForItsAnswer)
{
    GameRoom room({RoomServerOptions{"lobby"}});
    CServerCB server(model, "game");
    server.assignAddress(addressOf(room));
    server.send(note("before"));
    ASSERT_TRUE(stepUntil(server, [&] { return server.isConnected(); }));
    ASSERT_FALSE(server.isOpened());
    server.sendLogin(model.gameDispatcher(), "alice", "s3cret", "", '_', "", nullptr, false);
    server.setLoginPending(true);
    server.send(note("after"));
    EXPECT_EQ(server.pendingCount(), 3u);

    handlers::onConnectionOpened(model, server, *GameRoom::create("ConnectionOpened"));
    ASSERT_TRUE(stepUntil(server, [&] { return static_cast<bool>(room.waitFor("lobby", "Login", {}, 0)); })) << room.lastMessagesText();
    EXPECT_EQ(textsReceived(room), std::vector<std::string>{"before"});
    EXPECT_EQ(server.pendingCount(), 1u);

    auto accepted = note("77");
    GameRoom::setField(*accepted, "resultCode", "2");
    handlers::onGameResult(model, server, *accepted);
    ASSERT_TRUE(stepUntil(server, [&] { return textsReceived(room).size() == 2; })) << room.lastMessagesText();
    EXPECT_EQ(textsReceived(room), (std::vector<std::string>{"before", "after"}));
    // The login's entry in the dispatcher refers to this server: it goes with it.
    std::vector<std::uint32_t> ids;
    model.gameDispatcher().collectRequestsForAddress(addressOf(room), ids);
    EXPECT_EQ(ids.size(), 1u);
    model.gameDispatcher().removeRequests(ids);
}

TEST_F(ServerCBTest, SendNowToAnUnconnectedServerIsDroppedWithAWarning)
{
    CServerCB server(model, "game");
    server.assignAddress(CServerAddress("127.0.0.1", 10001));
    const std::size_t before = cdmtest::linesLogged("CDM.ServerCB", "Trying to send to not connected server: MESSAGE Result", true);
    server.sendNow(note("lost"));
    EXPECT_EQ(cdmtest::linesLogged("CDM.ServerCB", "Trying to send to not connected server: MESSAGE Result", true),
              before + 1);
    EXPECT_EQ(cdmtest::levelOfLastLine("CDM.ServerCB", "Trying to send to not connected server: MESSAGE Result", true),
              "WARN ");
    EXPECT_EQ(server.pendingCount(), 0u);
    // sendNow connects nothing.
    EXPECT_EQ(server.getConnection(), nullptr);
    server.send(note("kept"));
    EXPECT_EQ(server.dropPending().size(), 1u);
}

TEST_F(ServerCBTest, DisconnectForgetsTheAddressOnlyWithAConnection)
{
    GameRoom room({RoomServerOptions{"lobby"}});
    CServerCB server(model, "game");
    EXPECT_EQ(server.toString(), CStringUtf8("CServerCB[]"));
    server.assignAddress(addressOf(room));
    server.disconnect();
    EXPECT_EQ(server.getAddress(), addressOf(room));

    server.setAddress(addressOf(room), false);
    CConnection* first = server.getConnection();
    ASSERT_NE(first, nullptr);
    server.setAddress(addressOf(room), false);
    EXPECT_EQ(server.getConnection(), first);
    ASSERT_TRUE(stepUntil(server, [&] { return server.isConnected(); }));
    EXPECT_NE(server.toString(), CStringUtf8("CServerCB[]"));

    server.disconnect();
    EXPECT_EQ(server.getConnection(), nullptr);
    EXPECT_TRUE(server.getAddress().isEmpty());
    server.send(note("queued only"));
    EXPECT_EQ(server.getConnection(), nullptr);
    EXPECT_EQ(server.pendingCount(), 1u);
}

TEST_F(ServerCBTest, ReferrersAndTheIdleRule)
{
    CServerCB server(model, "game");
    {
        CServerRef first(&server);
        CServerRef second(first);
        EXPECT_EQ(server.referrerCount(), 2u);
        server.addRef(&first);
        EXPECT_EQ(server.referrerCount(), 2u);
        second = CServerRef();
        EXPECT_EQ(server.referrerCount(), 1u);
        EXPECT_EQ(second.get(), nullptr);
        clock.advance(60000);
        EXPECT_FALSE(server.isIdle());
    }
    EXPECT_EQ(server.referrerCount(), 0u);
    struct Step
    {
        std::int64_t advanceMs;
        bool idle;
    };
    const Step steps[] = {{15000, false}, {1, true}};
    for (const Step& step : steps)
    {
        clock.advance(step.advanceMs);
        EXPECT_EQ(server.isIdle(), step.idle);
    }
    // A handle that is not registered still restarts the idle clock.
    CServerRef stranger;
    server.releaseRef(&stranger);
    EXPECT_FALSE(server.isIdle());

    server.setKeepAlive(60);
    clock.advance(75000);
    EXPECT_FALSE(server.isIdle());
    clock.advance(1);
    EXPECT_TRUE(server.isIdle());
}

TEST_F(ServerCBTest, MergeMovesReferrersMessagesAndLoginPending)
{
    GameRoom room({RoomServerOptions{"lobby"}});
    CServerCB survivor(model, "game");
    CServerCB duplicate(model, "game");
    survivor.setAddress(addressOf(room), false);
    duplicate.setAddress(addressOf(room), false);
    survivor.setGameTypes({'H'});
    ASSERT_TRUE(stepUntil(survivor, [&] { return survivor.isConnected(); }));
    ASSERT_TRUE(stepUntil(duplicate, [&] { return duplicate.isConnected(); }));
    survivor.setOpened(true);
    duplicate.setOpened(true);
    duplicate.setLoginPending(true);
    duplicate.send(note("held one"));
    duplicate.send(note("held two"));
    CServerRef table(&duplicate);
    CServerRef tournament(&duplicate);
    takeNotifications();
    while (survivor.popReceived())
    {
    }

    survivor.mergeReference(duplicate);
    EXPECT_EQ(duplicate.referrerCount(), 0u);
    EXPECT_EQ(duplicate.pendingCount(), 0u);
    EXPECT_EQ(survivor.referrerCount(), 2u);
    EXPECT_EQ(table.get(), &survivor);
    EXPECT_EQ(tournament.get(), &survivor);
    // The duplicate's pending login held its messages on the survivor although that one had
    // opened.
    EXPECT_EQ(survivor.pendingCount(), 2u);
    // The merged referrers hear the connection open again: a fresh ConnectionOpened and
    // notification 2, the session flags cleared for the opening to run again.
    bool connectedAgain = false;
    for (const auto& notification : takeNotifications())
        connectedAgain = connectedAgain || notification->type() == NTConnected;
    EXPECT_TRUE(connectedAgain);
    auto reopened = survivor.popReceived();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(CStringUtf8(reopened->descriptor().name()), CStringUtf8("ConnectionOpened"));
    EXPECT_FALSE(survivor.isOpened());
    EXPECT_FALSE(survivor.isLoginPending());

    survivor.setOpened(true);
    survivor.flushPending();
    ASSERT_TRUE(stepUntil(survivor, [&] { return textsReceived(room).size() == 2; }));
    EXPECT_EQ(textsReceived(room), (std::vector<std::string>{"held one", "held two"}));
    table = CServerRef();
    tournament = CServerRef();
}

TEST(ClientDataModelLobbyTest, LobbyConnectsFromTheAddressOrFromConnectToLobbyAndAnnouncesWhatItReceives)
{
    cdmtest::ConfigurationGuard guard;
    guard.config()->setEnableSimpleSocket(true);
    for (const bool addressAtConstruction : {true, false})
    {
        SCOPED_TRACE(addressAtConstruction);
        GameRoom room({RoomServerOptions{"lobby"}});
        const CServerAddress address("127.0.0.1", room.port("lobby"));
        std::unique_ptr<CClientDataModel> model =
            addressAtConstruction ? std::make_unique<CClientDataModel>(address, CStringUtf8(), CStringUtf8())
                                  : std::make_unique<CClientDataModel>(CStringUtf8(), CStringUtf8());
        if (!addressAtConstruction)
        {
            EXPECT_FALSE(room.waitForConnections("lobby", 1, 200));
            model->connectToLobby(address);
        }
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        auto note = GameRoom::create("Result");
        GameRoom::setField(*note, "text", "hello");
        room.push("lobby", std::move(note));

        std::vector<std::string> seen;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (seen.size() < 2 && std::chrono::steady_clock::now() < deadline)
        {
            auto notification = model->notifications().take();
            if (!notification)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            if (notification->type() != NTMessageReceived)
                continue;
            EXPECT_EQ(notification->tag(), CStringUtf8("lobby"));
            EXPECT_EQ(notification->objectId(), 0u);
            ASSERT_NE(notification->message(), nullptr);
            seen.emplace_back(notification->message()->descriptor().name().c_str());
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"ConnectionOpened", "Result"}));
        // Stopping disconnects the lobby on the worker's way out.
        model.reset();
        bool closed = false;
        const auto closeDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!closed && std::chrono::steady_clock::now() < closeDeadline)
        {
            closed = room.connections("lobby").front().peerClosed;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(closed);
    }
}

}  // namespace
}  // namespace Poker::cdm::zad_server_cb_test
