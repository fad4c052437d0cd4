#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/external_worker.h"
#include "datamodel/game_servers.h"
#include "datamodel/message_handlers.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_cb.h"
#include "datamodel/server_info_list.h"
#include "datamodel/server_ref.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/server_info.h"
#include "protocol/records/table_event.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/datamodel/versioned_messages.h"
#include "tests/support/game_room.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_table_handlers_test
{
namespace
{

using zad::base::CStringUtf8;
using zad::test::GameRoom;
using Posted = std::vector<std::pair<std::int32_t, std::uint32_t>>;

std::unique_ptr<CMessage> make(const std::string& type, const std::vector<std::pair<std::string, std::string>>& fields = {})
{
    auto message = GameRoom::create(type);
    for (const auto& [name, value] : fields) GameRoom::setField(*message, name, value);
    return message;
}

CTableInfo table(std::uint32_t id)
{
    CTableInfo info;
    info.m_id = id;
    info.m_name = "Table";
    return info;
}

void setTables(CMessage& message, const std::vector<CTableInfo>& tables)
{
    auto& list = message.holderAs<CVectorFieldDescriptor<CTableInfo>::Holder>("tables");
    GameRoom::setListLength(message, "tables", 0);
    for (const CTableInfo& info : tables) list.append(info);
}

// The table handlers fed by hand on the test thread (the model has no connection).
class TableHandlersTest : public cdmtest::VersionedHandlersFixture
{
protected:
    static constexpr std::uint32_t kSelf = 42;

    TableHandlersTest() { model.playerState().setPlayerId(kSelf); }

    void toGame(const CMessage& message) { model.gameDispatcher().dispatchMessage(game, *atVersion(message)); }
    void toLobby(const CMessage& message) { model.lobbyDispatcher().dispatchMessage(model.lobbyServer(), *atVersion(message)); }

    // (type, objectId) of the notifications queued since the last call, announcements and
    // request bookkeeping (9 to 12) left out.
    Posted posted()
    {
        Posted all;
        for (const auto& note : takeNotifications())
        {
            if (note->type() < 9 || note->type() > 12)
                all.emplace_back(note->type(), note->objectId());
        }
        return all;
    }

    std::vector<std::unique_ptr<CNotification>> notesOf(std::int32_t type)
    {
        std::vector<std::unique_ptr<CNotification>> found;
        for (auto& note : takeNotifications())
        {
            if (note->type() == type)
                found.push_back(std::move(note));
        }
        return found;
    }

    CServerCB game{model, "game"};
};

bool has(const Posted& posted, std::int32_t type, std::uint32_t id)
{
    for (const auto& [t, objectId] : posted)
    {
        if (t == type && objectId == id)
            return true;
    }
    return false;
}

TEST_P(TableHandlersTest, OnlyTheClosingTableEventsCloseTheTable)
{
    struct Case
    {
        std::int32_t kind;
        std::uint32_t tableId;
        bool closes;
    };
    const Case cases[] = {{1, 100, true}, {21, 101, true}, {5, 102, false}, {0, 103, false}, {1, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.tableId));
        if (c.tableId != 0)
            model.tables().applyTableInfo(table(c.tableId));
        takeNotifications();
        auto message = make("TableEvent");
        CTableEvent event;
        event.m_tableId = c.tableId;
        event.m_eventType = c.kind;
        message->holderAs<CSelfHolder<CTableEvent>>("event").setValue(event);
        toGame(*message);
        const Posted notes = posted();
        EXPECT_EQ(has(notes, NTGameStateChanged, c.tableId), c.closes);
        EXPECT_EQ(notes.empty(), !c.closes);
    }
}

TEST_P(TableHandlersTest, TableClosedClosesTheNamedTableOnly)
{
    model.tables().applyTableInfo(table(100));
    takeNotifications();
    toLobby(*make("TableClosed", {{"tableId", "0"}}));
    EXPECT_TRUE(posted().empty());
    toLobby(*make("TableClosed", {{"tableId", "100"}}));
    EXPECT_TRUE(has(posted(), NTGameStateChanged, 100));
}

TEST_P(TableHandlersTest, GoToTableStoresTheTableAndSaysWhereToSit)
{
    auto message = make("GoToTable", {{"seatIdx", "3"}, {"playerEntryIdx", "2"}});
    message->holderAs<CSelfHolder<CTableInfo>>("info").setValue(table(77));
    toGame(*message);
    EXPECT_EQ(model.tables().getTableInfo(77).m_name, CStringUtf8("Table"));
    auto notes = takeNotifications();
    std::vector<std::int32_t> order;
    for (const auto& note : notes)
    {
        if (note->type() < 9 || note->type() > 12)
            order.push_back(note->type());
        if (note->type() == NTGoToTable)
        {
            EXPECT_EQ(note->objectId(), 77u);
            EXPECT_EQ(note->intParam(), 3);
            EXPECT_EQ(note->uintParam(), 2u);
        }
    }
    EXPECT_EQ(order, (std::vector<std::int32_t>{NTTableChanged, NTGoToTable}));
}

TEST_P(TableHandlersTest, PlayerTablesWithUnequalListsAreIgnored)
{
    model.playerTables().addRequest(9);
    auto bad = GameRoom::unequalLists("PlayerTables", 2, 1);
    GameRoom::setField(*bad, "srcMsgId", "9");
    toGame(*bad);
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(model.playerTables().getRequestEntry(9).tables.empty());

    auto good = make("PlayerTables", {{"srcMsgId", "9"}, {"playerId", "5"}});
    setTables(*good, {table(61), table(0), table(62)});
    GameRoom::setList(*good, "playerEntryIdxs", {"1", "4", "2"});
    toGame(*good);
    const Posted notes = posted();
    EXPECT_TRUE(has(notes, NTTableChanged, 61));
    EXPECT_TRUE(has(notes, NTTableChanged, 62));
    EXPECT_FALSE(has(notes, NTTableChanged, 0));
    EXPECT_EQ(notes.back().first, NTPlayerTables);
    EXPECT_EQ(notes.back().second, 9u) << "the answer names the request";
    const CPlayerTablesEntry entry = model.playerTables().getRequestEntry(9);
    EXPECT_EQ(entry.playerId, 5u);
    EXPECT_EQ(entry.tables.size(), 2u);

    // The answer also names the player, for the windows that look for that player's tables.
    toGame(*good);
    const auto answers = notesOf(NTPlayerTables);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->uintValue("playerId"), 5u);
}

TEST_P(TableHandlersTest, TheWaitListFollowsAnAcceptedJoinOrLeave)
{
    CUserAccountInfo account;
    account.nickName = "alice";
    model.playerState().setAccountInfo(account);
    model.tables().applyTableInfo(table(30));
    int window = 0;
    struct Case
    {
        bool join;
        int code;
        bool waitsAfter;
    };
    for (const Case c : {Case{true, 1, false}, Case{true, 0, true}, Case{false, 1, true}, Case{false, 0, false}})
    {
        SCOPED_TRACE(std::to_string(c.join) + "/" + std::to_string(c.code));
        takeNotifications();
        const auto request = make("JoinWaitList", {{"tableId", "30"}, {"join", c.join ? "1" : "0"}});
        const auto reply = make("Result", {{"resultCode", std::to_string(c.code)}});
        handlers::onJoinWaitListReply(model, game, *request, *atVersion(*reply), &window);
        EXPECT_EQ(model.tables().isPlayerInWaitList(30, kSelf), c.waitsAfter);
        const auto changed = notesOf(NTTableChanged);
        ASSERT_EQ(changed.size(), c.code == 0 ? 1u : 0u);
        if (!changed.empty())
        {
            EXPECT_EQ(changed[0]->requester(), &window);
        }
    }
}

TEST_P(TableHandlersTest, AReservedSeatTakesThePlayerOffTheWaitList)
{
    model.tables().applyTableInfo(table(30));
    model.tables().addToWaitList(30, kSelf, "alice", "");
    takeNotifications();
    toGame(*make("SeatReserved", {{"tableId", "30"}, {"seatIdx", "4"}, {"timeout", "20"}, {"playerEntryIdx", "1"}}));
    EXPECT_FALSE(model.tables().isPlayerInWaitList(30, kSelf));
    const auto reserved = notesOf(NTSeatReserved);
    ASSERT_EQ(reserved.size(), 1u);
    EXPECT_EQ(reserved[0]->intParam(), 4);
    EXPECT_EQ(reserved[0]->intValue("timeout"), 20);
    EXPECT_EQ(reserved[0]->uintValue("playerEntryIdx"), 1u);
}

// Counts the model's worker passes (the external worker runs at the end of each).
class PassCounter : public IExternalWorker
{
public:
    void work() override { ++passes; }
    // Returns once two more passes ran, so that at least one whole pass saw the present clock.
    bool waitTwoPasses() const
    {
        const int start = passes.load();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (passes.load() < start + 2)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    std::atomic<int> passes{0};
};

// The player waits at a table of game server 1; the server then offers a seat held for 60 s.
// The connection must outlive the wait and the reservation, or the seat cannot be taken.
TEST_P(TableHandlersTest, AReservedSeatKeepsItsGameServerForTheReservationTime)
{
    PassCounter counter;
    model.setExternalWorker(&counter);
    struct Detach
    {
        CClientDataModel& model;
        ~Detach() { model.setExternalWorker(nullptr); }
    } detach{model};
    const CServerAddress address("127.0.0.1", 41101);
    Poker::CServerInfo server;
    server.m_id = 1;
    model.serverInfoList().update(server, "game", address);
    model.tables().applyTableInfo(table(31));
    Poker::CTableInfoState state;
    state.m_gameServerId = 1;
    model.tables().setTableState(31, state);
    // Opened for the table, then nobody refers to it any more.
    model.gameServers().createServer(address, 0, false, false);
    ASSERT_EQ(model.gameServers().size(), 1u);

    const auto join = make("JoinWaitList", {{"tableId", "31"}, {"join", "1"}});
    handlers::onJoinWaitListReply(model, game, *join, *atVersion(*make("Result")), nullptr);
    clock.advance(CServerCB::kIdleMs + 5000);
    ASSERT_TRUE(counter.waitTwoPasses());
    EXPECT_EQ(model.gameServers().size(), 1u) << "dropped while the player waits";

    toGame(*make("SeatReserved", {{"tableId", "31"}, {"seatIdx", "2"}, {"timeout", "60"}, {"playerEntryIdx", "1"}}));
    // A look-up during the reservation does not cut it short.
    EXPECT_EQ(model.gameServers().getServerForTable(31)->getAddress(), address);
    clock.advance(60000 + CServerCB::kIdleMs);
    ASSERT_TRUE(counter.waitTwoPasses());
    EXPECT_EQ(model.gameServers().size(), 1u) << "dropped during the reservation";

    clock.advance(1);
    ASSERT_TRUE(counter.waitTwoPasses());
    EXPECT_EQ(model.gameServers().size(), 0u) << "kept after the reservation";
}

// Leaving the wait list lets the server go after the usual idle time.
TEST_P(TableHandlersTest, LeavingTheWaitListReleasesItsGameServer)
{
    const CServerAddress address("127.0.0.1", 41102);
    Poker::CServerInfo server;
    server.m_id = 2;
    model.serverInfoList().update(server, "game", address);
    model.tables().applyTableInfo(table(32));
    Poker::CTableInfoState state;
    state.m_gameServerId = 2;
    model.tables().setTableState(32, state);
    CServerRef opened = model.gameServers().createServer(address, 0, false, false);
    CServerCB* held = opened.get();
    handlers::onJoinWaitListReply(model, game, *make("JoinWaitList", {{"tableId", "32"}, {"join", "1"}}),
                                  *atVersion(*make("Result")), nullptr);
    EXPECT_EQ(held->referrerCount(), 2u);
    handlers::onJoinWaitListReply(model, game, *make("JoinWaitList", {{"tableId", "32"}, {"join", "0"}}),
                                  *atVersion(*make("Result")), nullptr);
    EXPECT_EQ(held->referrerCount(), 1u);
}

TEST_P(TableHandlersTest, ATablePasswordIsRememberedOnlyWhenTheServerLetsThePlayerIn)
{
    struct Case
    {
        const char* requestType;
        const char* replyType;
        int code;
        std::uint32_t tableId;
        bool remembered;
    };
    const Case cases[] = {
        {"SelectTable", "GoToTable", 0, 40, true},   {"SelectTable", "Result", 0, 41, false},
        {"SubscribeTable", "Result", 0, 42, true},   {"SubscribeTable", "Result", 1, 43, false},
        {"SubscribeTable", "GoToTable", 0, 44, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.requestType) + " " + c.replyType);
        model.tables().applyTableInfo(table(c.tableId));
        const auto request = make(c.requestType, {{"tableId", std::to_string(c.tableId)}, {"password", "pw"}});
        auto reply = make(c.replyType);
        if (std::string(c.replyType) == "Result")
            GameRoom::setField(*reply, "resultCode", std::to_string(c.code));
        handlers::onSelectTableReply(model, game, *request, *atVersion(*reply), nullptr);
        EXPECT_EQ(model.tables().getTablePassword(c.tableId), CStringUtf8(c.remembered ? "pw" : ""));
    }
}

TEST_P(TableHandlersTest, LobbyStateReplacesTheFiguresAndAsksForAGameServerOnlyBeforeTheConfiguration)
{
    auto state = make("LobbyState", {{"activePlayers", "120"},
                                     {"activeTables", "14"},
                                     {"chatDisabled", "1"},
                                     {"smartJackpot", "5000000000"},
                                     {"tablesNonEmpty", "9"},
                                     {"tablesEffective", "-1"},
                                     {"sessionsEffective", "77"},
                                     {"playingPlayersEffective", "-2"}});
    toLobby(*state);
    const CLobbyStats stats = model.lobbySessionState().lobbyStats();
    EXPECT_EQ(stats.activePlayers, 120);
    EXPECT_EQ(stats.activeTables, 14);
    EXPECT_TRUE(stats.chatDisabled);
    EXPECT_EQ(stats.jackpots.at("smartJackpot"), 5000000000LL);
    EXPECT_EQ(stats.jackpots.at("badBeatJackpot"), 0);
    EXPECT_EQ(stats.tablesNonEmpty, 9u);
    // The counts keep their 32 bits unsigned, whatever sign the wire's field gives them.
    EXPECT_EQ(stats.tablesEffective, 4294967295u);
    EXPECT_EQ(stats.sessionsEffective, 77u);
    EXPECT_EQ(stats.playingPlayersEffective, 4294967294u);
    EXPECT_TRUE(has(posted(), NTLobbyState, 0));
    EXPECT_TRUE(model.isRequestPendingFor(35, 0, "gameType", 1));
    EXPECT_EQ(model.lobbyServer().pendingCount(), 1u);

    // Asked once while the first is pending; the next figures replace the old ones whole.
    toLobby(*make("LobbyState", {{"activePlayers", "7"}}));
    EXPECT_EQ(model.lobbyServer().pendingCount(), 1u);
    EXPECT_EQ(model.lobbySessionState().lobbyStats().activeTables, 0);
}

TEST_P(TableHandlersTest, AConfiguredClientAsksForNoGameServerOnLobbyState)
{
    model.loginState().setConfigured(true);
    toLobby(*make("LobbyState"));
    EXPECT_FALSE(model.isRequestPendingFor(35, 0, "gameType", 1));
    EXPECT_EQ(model.lobbyServer().pendingCount(), 0u);
}

CTablePlayerInfo player(std::uint32_t id, const char* nick, std::int64_t cash, std::uint32_t rate = 0)
{
    CTablePlayerInfo row;
    row.m_playerId = id;
    row.m_playerNick = nick;
    row.m_cash = cash;
    row.m_playerRate = rate;
    return row;
}

std::unique_ptr<CMessage> tableState(std::uint32_t tableId, const std::vector<CTablePlayerInfo>& seats,
                                     const std::vector<CTablePlayerInfo>& waiting)
{
    auto message = make("TableState", {{"tableId", std::to_string(tableId)}});
    using Rows = CVectorFieldDescriptor<CTablePlayerInfo>::Holder;
    for (const CTablePlayerInfo& row : seats) message->holderAs<Rows>("seats").append(row);
    for (const CTablePlayerInfo& row : waiting) message->holderAs<Rows>("waitList").append(row);
    return message;
}

TEST_P(TableHandlersTest, TableStateStoresPlayersWaitListAndStakesAndTellsOfTheOwnRate)
{
    model.tables().applyTableInfo(table(50));
    model.playerState().setPlayerRate(3);
    takeNotifications();
    toGame(*tableState(50, {player(7, "bob", 900), player(kSelf, "alice", 300, 4), player(8, "carl", 1500)},
                       {player(9, "dora", 0)}));
    EXPECT_EQ(model.tables().getTablePlayerList(50).size(), 3u);
    ASSERT_EQ(model.tables().getWaitList(50).size(), 1u);
    EXPECT_EQ(model.tables().getWaitList(50)[0].m_playerId, 9u);
    EXPECT_EQ(model.tables().getTableState(50).m_plrs, 3u);
    EXPECT_EQ(model.tables().getTableState(50).m_cash[0], 300);
    EXPECT_EQ(model.tables().getTableState(50).m_cash[1], 1500);
    EXPECT_EQ(model.playerState().getPlayerRate(), 4);
    std::vector<std::int32_t> order;
    for (const auto& note : takeNotifications())
    {
        if (note->type() < 9 || note->type() > 12)
            order.push_back(note->type());
        if (note->type() == NTPlayerDetails)
        {
            EXPECT_EQ(note->tag(), CStringUtf8("tableState"));
        }
    }
    EXPECT_EQ(order, (std::vector<std::int32_t>{NTPlayerDetails, NTTableChanged}));

    // The same rate again: no 16.
    toGame(*tableState(50, {player(kSelf, "alice", 300, 4)}, {}));
    EXPECT_EQ(posted(), (Posted{{NTTableChanged, 50}}));
}

TEST_P(TableHandlersTest, TableStateOfATableWithoutStakesStoresNoRange)
{
    CTableInfo rummy = table(51);
    rummy.m_flags |= 0x100;
    model.tables().applyTableInfo(rummy);
    toGame(*tableState(51, {player(7, "bob", 900), player(8, "carl", 1500)}, {}));
    EXPECT_EQ(model.tables().getTablePlayerList(51).size(), 2u);
    EXPECT_EQ(model.tables().getTableState(51).m_cash[0], 0);
    EXPECT_EQ(model.tables().getTableState(51).m_cash[1], 0);
    toGame(*tableState(0, {player(7, "bob", 900)}, {}));
    EXPECT_TRUE(model.tables().getTablePlayerList(0).empty());
}

TEST_P(TableHandlersTest, AFailedTableStateRequestClosesTheTableUnlessItTimedOut)
{
    struct Case
    {
        const char* replyType;
        const char* text;
        bool closes;
    };
    const std::string timedOut = CStringBundle::getGlobalText("error-message.request-timeout-expired").c_str();
    const Case cases[] = {
        {"TableState", "", false},
        {"Result", timedOut.c_str(), false},
        {"Result", "no such table", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.replyType) + "/" + c.text);
        CTableInfo info = table(80);
        info.m_tour = 81;
        info.m_gameType = 'O';
        model.tables().applyTableInfo(info);
        model.tournaments().findOrCreateTournament(81);
        model.tournaments().setTournamentTables(81, {80});
        takeNotifications();
        auto reply = make(c.replyType);
        if (std::string(c.replyType) == "Result")
            GameRoom::setField(*reply, "text", c.text);
        handlers::onTableStateReply(model, game, *make("GetTableState", {{"tableId", "80"}}), *atVersion(*reply), nullptr);
        EXPECT_EQ(model.tournaments().getTournamentTableIds(81).empty(), c.closes);
        const auto lists = notesOf(NTTablesListChanged);
        ASSERT_EQ(lists.size(), c.closes ? 1u : 0u);
        if (c.closes)
        {
            EXPECT_EQ(lists[0]->intParam(), 'O');
        }
    }
}

TEST_P(TableHandlersTest, PlayNowTablesJoinTheCacheMarkedWhenATemplateChoseThem)
{
    for (const bool fromTemplate : {false, true})
    {
        SCOPED_TRACE(fromTemplate);
        const std::uint32_t id = fromTemplate ? 91 : 90;
        auto request = make("ClientPlayNowRequest");
        GameRoom::setField(*request, "strategy",
                           fromTemplate ? "TemplateTableId=4;PossibleMoneyTypes=82" : "PossibleMoneyTypes=82");
        auto reply = make("ClientPlayNowResponse");
        setTables(*reply, {table(id)});
        handlers::onPlayNowReply(model, game, *request, *atVersion(*reply), nullptr);
        EXPECT_EQ(model.tables().getTableInfo(id).m_id, id);
        zad::base::CCriticalSectionLock lock(model.tables().lock());
        const CTableEntry* entry = model.tables().findTable(id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->removed, fromTemplate);
    }
    // Another answer (a refusal) stores nothing.
    auto request = make("ClientPlayNowRequest");
    handlers::onPlayNowReply(model, game, *request, *atVersion(*make("Result")), nullptr);
}

CDMTEST_AT_EACH_PROTOCOL(TableHandlersTest);

}  // namespace
}  // namespace Poker::cdm::zad_table_handlers_test
