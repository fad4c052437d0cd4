#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/date_time.h"
#include "base/exception.h"
#include "protocol/core/message.h"
#include "datamodel/game_servers.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_cb.h"
#include "datamodel/server_info_list.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/manual_clock.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_game_servers_test
{
namespace
{

using zad::base::CStringUtf8;

Poker::CServerInfo info(std::uint32_t id)
{
    Poker::CServerInfo server;
    server.m_id = id;
    return server;
}

// A set of game servers of its own, beside the model's (whose worker drives only its own), so
// that the test decides when a pass runs.
class GameServersTest : public cdmtest::ConnectionFixture
{
protected:
    GameServersTest()
    {
        guard.config()->setEnableSimpleSocket(true);
        model.serverInfoList().update(info(1), "game", first);
        model.serverInfoList().update(info(2), "game", second);
        while (model.notifications().take())
        {
        }
    }

    void table(std::uint32_t id, std::uint32_t tournamentId, std::uint32_t serverId)
    {
        Poker::CTableInfoPermanent permanent;
        permanent.m_tour = tournamentId;
        model.tables().setTablePermanent(id, permanent);
        Poker::CTableInfoState state;
        state.m_gameServerId = serverId;
        model.tables().setTableState(id, state);
    }

    void tournament(std::uint32_t id, std::uint32_t serverId)
    {
        zad::base::CCriticalSectionLock lock(model.tournaments().lock());
        model.tournaments().findOrCreateTournament(id).record.m_gameServerId = serverId;
    }

    std::size_t resolvedNotifications(std::uint32_t tournamentId)
    {
        std::size_t count = 0;
        while (auto note = model.notifications().take())
        {
            if (note->type() == NTTournamentServerResolved && note->objectId() == tournamentId)
                ++count;
        }
        return count;
    }

    const CServerAddress first{"127.0.0.1", 41001};
    const CServerAddress second{"127.0.0.1", 41002};
    CGameServers servers{model};
};

TEST_F(GameServersTest, LookUpsFindServersOfTablesAndTournaments)
{
    CServerRef one = servers.createServer(first, 0, false, false);
    CServerRef two = servers.createServer(second, 0, false, false);
    // The same address again: the same server.
    EXPECT_EQ(servers.createServer(first, 0, false, false).get(), one.get());
    EXPECT_EQ(servers.size(), 2u);

    table(10, 0, 2);   // a cash table of server 2
    table(11, 77, 2);  // a table of tournament 77, which plays on server 1
    tournament(77, 1);
    table(12, 0, 0);   // server 0 is the lobby's own entry: no game server
    table(13, 0, 9);   // a server the lobby never described

    EXPECT_EQ(servers.getServerForTable(10).get(), two.get());
    EXPECT_EQ(servers.getServerForTable(11).get(), one.get());
    EXPECT_EQ(servers.getServerForTournament(77).get(), one.get());
    EXPECT_FALSE(servers.getServerForTable(12));
    EXPECT_FALSE(servers.getServerForTable(13));
    EXPECT_FALSE(servers.getServerForTable(14));
    EXPECT_FALSE(servers.getServerForTournament(78));
    EXPECT_FALSE(servers.isTableServerConnected(10));

    EXPECT_THROW(servers.getServerForTableOrThrow(13), zad::base::ELogicError);
    EXPECT_THROW(servers.getServerForTournamentOrThrow(78), zad::base::ELogicError);
    // Connected game servers are no application server.
    EXPECT_THROW(servers.getAppServerOrThrow(), zad::base::ELogicError);
    two->setAppServer(true);
    EXPECT_EQ(servers.getAppServerOrThrow().get(), two.get());
}

TEST_F(GameServersTest, AHandleAttachesToTheServerOfATableOrATournament)
{
    CGameServers& modelServers = model.gameServers();
    CServerRef one = modelServers.createServer(first, 0, false, false);
    CServerRef two = modelServers.createServer(second, 0, false, false);
    table(10, 0, 2);
    tournament(77, 1);

    CServerRef handle;
    handle.attach(model, 10, 0);
    EXPECT_EQ(handle.get(), two.get());
    EXPECT_EQ(two->referrerCount(), 2u);
    handle.attach(model, 77, 1);
    EXPECT_EQ(handle.get(), one.get());
    EXPECT_EQ(one->referrerCount(), 2u);
    EXPECT_EQ(two->referrerCount(), 1u);
    handle.attach(model, 10, 2);
    EXPECT_FALSE(handle);
    EXPECT_EQ(one->referrerCount(), 1u);
}

TEST_F(GameServersTest, TheFourResolveCasesAndTheMerge)
{
    // Tournament 77's server is not known yet: a placeholder keyed by it.
    CServerRef placeholder = servers.getOrCreateServerForTournament(77);
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->getKey(), 77u);
    EXPECT_TRUE(placeholder->getAddress().isEmpty());

    // Only the placeholder: it takes the address and keeps its key.
    CServerRef resolved = servers.resolveTournamentServer(77, 1, false, false);
    EXPECT_EQ(resolved.get(), placeholder.get());
    EXPECT_EQ(resolved->getAddress(), first);
    EXPECT_EQ(resolved->getKey(), 77u);
    // Found both ways, the same server.
    EXPECT_EQ(servers.resolveTournamentServer(77, 1, false, false).get(), placeholder.get());
    // Only the server of the address.
    EXPECT_EQ(servers.resolveTournamentServer(99, 1, false, false).get(), placeholder.get());
    EXPECT_EQ(resolvedNotifications(77), 2u);
    EXPECT_EQ(resolvedNotifications(99), 0u);  // drained above

    // A placeholder of 88 and the server of its address: the placeholder merges into that one,
    // and a handle to it follows.
    CServerRef other = servers.getOrCreateServerForTournament(88);
    const std::size_t before = servers.size();
    CServerRef merged = servers.resolveTournamentServer(88, 1, false, false);
    EXPECT_EQ(merged.get(), placeholder.get());
    EXPECT_EQ(other.get(), placeholder.get());
    EXPECT_EQ(servers.size(), before - 1);
    EXPECT_FALSE(servers.findByKey(88));

    // Neither: a new server of the address.
    CServerRef created = servers.resolveTournamentServer(55, 2, false, false);
    EXPECT_EQ(created->getAddress(), second);
    EXPECT_EQ(servers.size(), before);
}

TEST_F(GameServersTest, IdleServersLeaveOnePerPass)
{
    {
        CServerRef one = servers.createServer(first, 0, false, false);
        CServerRef two = servers.createServer(second, 0, false, false);
    }
    CServerRef kept = servers.createServer(CServerAddress("127.0.0.1", 41003), 0, false, false);
    clock.advance(CServerCB::kIdleMs + 1000);
    servers.killIdleConnections();
    EXPECT_EQ(servers.size(), 2u);
    servers.killIdleConnections();
    EXPECT_EQ(servers.size(), 1u);
    servers.killIdleConnections();
    EXPECT_EQ(servers.size(), 1u);
    EXPECT_EQ(servers.getServers().front().get(), kept.get());
}

// A pass over the received messages leaves the servers' idle time alone.
TEST_F(GameServersTest, ReadingTheReceivedMessagesKeepsIdleServersIdle)
{
    {
        CServerRef released = servers.createServer(first, 0, false, false);
    }
    clock.advance(CServerCB::kIdleMs + 1000);
    servers.processReceived();
    servers.killIdleConnections();
    EXPECT_EQ(servers.size(), 0u);
}

// The handlers of a server's messages run without the set's lock, which another thread may take
// meanwhile; a handler that merges the server being read into another leaves it readable until
// the pass ends.
TEST_F(GameServersTest, HandlersRunOutsideTheSetsLockAndAMergedServerOutlivesThePass)
{
    zad::test::GameRoom room({{"game1"}});
    CServerRef read = servers.createServer(CServerAddress("127.0.0.1", room.port("game1")), 77, true, false);
    CServerRef survivor = servers.createServer(first, 0, false, false);
    std::vector<std::future<std::size_t>> lookUps;  // let go after the pass: never waited for under a lock
    std::atomic<int> handled{0};
    std::atomic<int> blocked{0};
    model.gameDispatcher().setHandlerObserver(
        [&](const char*)
        {
            lookUps.push_back(std::async(std::launch::async, [&] { return servers.size(); }));
            if (lookUps.back().wait_for(std::chrono::seconds(5)) != std::future_status::ready)
                ++blocked;
            // Tournament 77 plays on server 1: the server being read merges into the survivor.
            if (handled++ == 0)
                servers.resolveTournamentServer(77, 1, false, false);
        });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (handled.load() == 0 && std::chrono::steady_clock::now() < deadline)
    {
        servers.processAll();
        servers.processReceived();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    model.gameDispatcher().setHandlerObserver({});
    lookUps.clear();
    ASSERT_GT(handled.load(), 0);
    EXPECT_EQ(blocked.load(), 0);
    EXPECT_EQ(servers.size(), 1u);
    EXPECT_EQ(read.get(), survivor.get());  // the handle followed the merge
    servers.processReceived();              // the merged server is gone from the walk
}

// Dropping a connected server tells its tournaments' windows, which reads the tournaments cache;
// that lock comes before the set's, so the set is free while the cache is busy elsewhere. Both the
// idle pass and the destruction of the set.
TEST_F(GameServersTest, ADisconnectTellsTheTournamentsWithoutHoldingTheSet)
{
    for (const bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy ? "destroyAll" : "killIdleConnections");
        zad::test::GameRoom room({{"game1"}});
        const CServerAddress address("127.0.0.1", room.port("game1"));
        model.serverInfoList().update(info(3), "game", address);
        {
            CServerRef server = servers.createServer(address, 0, true, false);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!server->isConnected() && std::chrono::steady_clock::now() < deadline)
            {
                servers.processAll();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            ASSERT_TRUE(server->isConnected());
        }
        clock.advance(CServerCB::kIdleMs + 1000);

        std::future<void> dropping;
        std::future<std::size_t> size;  // let go after the cache: never waited for under its lock
        bool setFree = false;
        {
            // Another thread busy in the tournaments cache.
            zad::base::CCriticalSectionLock busy(model.tournaments().lock());
            dropping = std::async(std::launch::async,
                                  [&] { destroy ? servers.destroyAll() : servers.killIdleConnections(); });
            // Once the server has left the set, the set answers while the disconnect waits for the
            // cache.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < deadline)
            {
                size = std::async(std::launch::async, [&] { return servers.size(); });
                if (size.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
                    break;
                if (size.get() == 0)
                {
                    setFree = true;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        dropping.get();
        EXPECT_TRUE(setFree);
        EXPECT_EQ(servers.size(), 0u);
    }
}

TEST_F(GameServersTest, AHandleOutlivingItsDeletedServerIsUnbound)
{
    CServerRef held = servers.createServer(first, 0, false, false);
    servers.destroyAll();
    EXPECT_EQ(servers.size(), 0u);
    EXPECT_FALSE(held);  // released later without touching freed memory
}

TEST_F(GameServersTest, AnUnknownTableAsksTheLobbyOnceForItsServers)
{
    zad::test::GameRoom room({zad::test::RoomScript::lobbyServer(), {"game1"}, {"game2"}});
    zad::test::HttpServer http;
    zad::test::RoomScript script(room, http);
    script.installLogin();
    model.connectToLobby(CServerAddress("127.0.0.1", room.port("lobby")));
    ASSERT_TRUE(room.waitForConnections("lobby", 1));
    for (int i = 0; i < 500 && !model.lobbyServer().isConnected(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(model.lobbyServer().isConnected());
    model.lobbyServer().setOpened(true);
    model.lobbyServer().flushPending();

    CServerRef firstPlaceholder = servers.getOrCreateServerForTable(500);
    CServerRef secondPlaceholder = servers.getOrCreateServerForTable(500);
    ASSERT_TRUE(firstPlaceholder);
    ASSERT_TRUE(secondPlaceholder);
    EXPECT_NE(firstPlaceholder.get(), secondPlaceholder.get());
    EXPECT_TRUE(firstPlaceholder->getAddress().isEmpty());
    EXPECT_EQ(servers.size(), 2u);

    ASSERT_TRUE(room.waitFor("lobby", "GetActiveServers", {}, 3000)) << room.lastMessagesText();
    EXPECT_EQ(room.expectNone("lobby", "GetActiveServers", {}, 300), "");
}

TEST_F(GameServersTest, LoginGoesToConnectedServersNotLoggedInOnly)
{
    zad::test::GameRoom room({{"game1"}, {"game2"}});
    CServerRef fresh = servers.createServer(CServerAddress("127.0.0.1", room.port("game1")), 0, true, false);
    CServerRef loggedIn = servers.createServer(CServerAddress("127.0.0.1", room.port("game2")), 0, true, false);
    // A port of this test's own that nothing listens on: a fixed one may be another program's
    // (a server of a test beside this one took 41009 once, this one connected, and got a login).
    const int reserved = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(reserved, 0);
    const struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{reserved};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(reserved, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::getsockname(reserved, reinterpret_cast<sockaddr*>(&address), &length), 0);
    CServerRef unconnected =
        servers.createServer(CServerAddress("127.0.0.1", ntohs(address.sin_port)), 0, false, false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(fresh->isConnected() && loggedIn->isConnected()) && std::chrono::steady_clock::now() < deadline)
    {
        servers.processAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(fresh->isConnected() && loggedIn->isConnected());
    fresh->setOpened(true);
    loggedIn->setOpened(true);
    loggedIn->setLoggedIn(true);
    model.miniConfig().setPreviousAuthentication("prev-auth");

    servers.loginAll("alice", "s3cret", nullptr);
    EXPECT_TRUE(fresh->isLoginPending());
    EXPECT_FALSE(loggedIn->isLoginPending());
    EXPECT_FALSE(unconnected->isLoginPending());
    for (int i = 0; i < 20; ++i)
        servers.processAll();

    zad::test::RoomWait login = room.waitFor("game1", "Login", {}, 3000);
    ASSERT_TRUE(login) << room.lastMessagesText();
    EXPECT_EQ(login.message->field("login"), "alice");
    EXPECT_EQ(login.message->field("tfaType"), std::to_string('_'));
    EXPECT_EQ(login.message->message->valueHolder<CStringUtf8>("oldAuth").value(), CStringUtf8("prev-auth"));
    EXPECT_EQ(login.message->message->valueHolder<CStringUtf8>("password").value(), CStringUtf8("s3cret"));
    EXPECT_EQ(room.expectNone("game2", "Login", {}, 200), "");

    // The client version goes to every connected server; the soft logout only where a login holds.
    servers.sendClientVersion();
    servers.softLogoutAll();
    for (int i = 0; i < 20; ++i)
        servers.processAll();
    for (const char* server : {"game1", "game2"})
    {
        zad::test::RoomWait version = room.waitFor(server, "ClientVersion", {}, 3000);
        ASSERT_TRUE(version) << room.lastMessagesText();
        EXPECT_EQ(version.message->field("clientVersion"), "VantorPoker");
        EXPECT_EQ(version.message->field("protocolVersion"), "248");
    }
    EXPECT_TRUE(room.waitFor("game2", "GameServerSoftLogout", {}, 3000)) << room.lastMessagesText();
    EXPECT_EQ(room.expectNone("game1", "GameServerSoftLogout", {}, 200), "");

    // The logout goes only where a login holds.
    servers.logoutAll(nullptr);
    for (int i = 0; i < 20; ++i)
        servers.processAll();
    EXPECT_TRUE(room.waitFor("game2", "Logout", {}, 3000)) << room.lastMessagesText();
    EXPECT_EQ(room.expectNone("game1", "Logout", {}, 200), "");
}

TEST(ServerInfoListTest, EntriesAreUpdatedInPlaceAndFoundByEveryKey)
{
    CServerInfoList list;
    const CServerAddress lobby("lobby.example", 443);
    const CServerAddress game("game.example", 9001);
    list.update(info(0), "lobby", lobby);
    Poker::CServerInfo described = info(4);
    described.m_gameTypes = {'H', 'O'};
    described.m_isAppServer = true;
    list.update(described, "game", game);
    described.m_gameTypes = {'O'};
    list.update(described, "game", game);  // the same id: replaced, not added
    list.setState(game, 4);
    list.setState(CServerAddress("nowhere", 1), 6);

    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.findByKind("lobby").address, lobby);
    EXPECT_EQ(list.findById(4).state, 4);
    EXPECT_EQ(list.findByAddress(game).m_id, 4u);
    EXPECT_EQ(list.findByGameType('O').m_id, 4u);
    EXPECT_EQ(list.findByGameType('H').m_id, 0u);
    EXPECT_EQ(list.getCurrent().m_id, 4u);
    list.clearAppServerFlags();
    EXPECT_EQ(list.getCurrent().m_id, 0u);
    EXPECT_EQ(list.findById(7).updateTime, zad::base::zeroDateTime());
}

}  // namespace
}  // namespace Poker::cdm::zad_game_servers_test
