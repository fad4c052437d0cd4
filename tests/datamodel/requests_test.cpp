#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/exception.h"
#include "base/logging/buffer_appender.h"
#include "base/logging/logger.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_document.h"
#include "datamodel/client_data_model.h"
#include "datamodel/connection.h"
#include "datamodel/module_statics.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_cb.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/server_info.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/datamodel/datamodel_test_support.h"
#include "tests/support/game_room.h"

namespace Poker::cdm
{
namespace
{

using zad::base::CStringUtf8;
using zad::test::fieldIs;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomServerOptions;
using zad::test::RoomWait;

namespace logging = zad::base::logging;
using UIntList = CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>;
using IntList = CVecHolder<int, CListSpecificSerializer<int>>;

constexpr int kWaitMs = 3000;

// Appender type "requestsbuffer": a buffer appender whose text the tests read.
std::atomic<logging::CBufferAppender*> g_buffer{nullptr};

class BufferFactory : public logging::IAppenderFactory
{
public:
    std::unique_ptr<logging::IAppender> create(const CStringUtf8& name, std::int32_t level,
                                               const CStringUtf8& baseFolder) override
    {
        auto appender = std::make_unique<logging::CBufferAppender>(name, level, baseFolder);
        g_buffer = appender.get();
        return appender;
    }
};

// Every category's lines at `level` ("debug", "warn", "error") go to one buffer, empty from now.
void captureLog(const std::string& level)
{
    static const bool registered = []
    {
        logging::CLoggingManager::instance().registerFactory("requestsbuffer",
                                                             std::make_unique<BufferFactory>());
        return true;
    }();
    (void)registered;
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8(
        ("<logging appenders='b' level='" + level + "'><appender name='b' type='requestsbuffer'/></logging>")
            .c_str()));
    logging::CLoggingManager::instance().configure(document.root());
    ASSERT_NE(g_buffer.load(), nullptr);
    g_buffer.load()->take();
}

std::string capturedLog()
{
    const CStringUtf8 text = g_buffer.load()->text();
    return std::string(text.c_str(), text.size());
}

std::size_t occurrences(const std::string& haystack, const std::string& needle)
{
    std::size_t count = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++count;
    return count;
}
constexpr int kQuietMs = 300;

bool eventually(const std::function<bool()>& condition, int deadlineMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

RoomServerOptions speaking(const std::string& name, std::uint32_t version)
{
    RoomServerOptions options{name};
    options.protocolVersion = version;
    options.announceVersion = true;
    return options;
}

// The model's own worker drives the connections; the test opens sessions by hand where the login
// would, and describes tables, tournaments and servers the way the lobby lists would.
class RequestsTest : public cdmtest::ConnectionFixture
{
protected:
    RequestsTest() { guard.config()->setEnableSimpleSocket(true); }
    ~RequestsTest() override { m_servers.clear(); }

    void openLobby(GameRoom& room, std::uint32_t version = 248)
    {
        model.connectToLobby(CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(eventually([&] { return model.lobbyServer().isConnected(); }));
        model.lobbyServer().setOpened(true);
        model.lobbyServer().flushPending();
        ASSERT_TRUE(eventually(
            [&]
            {
                CConnection* connection = model.lobbyServer().getConnection();
                return connection != nullptr && connection->protocolVersion() == version;
            }));
    }

    // A connected game server with the lobby's id serverId, kept referenced by the fixture.
    CServerRef openGameServer(GameRoom& room, const std::string& name, std::uint32_t serverId, bool appServer,
                              std::uint32_t version = 248)
    {
        const CServerAddress address("127.0.0.1", room.port(name));
        Poker::CServerInfo info;
        info.m_id = serverId;
        model.serverInfoList().update(info, "game", address);
        CServerRef server = model.gameServers().createServer(address, 0, true, false);
        EXPECT_TRUE(eventually([&] { return server->isConnected(); })) << name;
        server->setOpened(true);
        server->flushPending();
        server->setAppServer(appServer);
        EXPECT_TRUE(eventually(
            [&]
            {
                CConnection* connection = server->getConnection();
                return connection != nullptr && connection->protocolVersion() == version;
            }))
            << name;
        m_servers.push_back(server);
        return server;
    }

    void table(std::uint32_t id, std::uint32_t serverId, std::uint32_t tournamentId = 0, char moneyType = 'R',
               std::uint32_t flags = 0)
    {
        Poker::CTableInfoPermanent permanent;
        permanent.m_id = id;
        permanent.m_tour = tournamentId;
        permanent.m_moneyType = moneyType;
        permanent.m_flags = flags;
        model.tables().setTablePermanent(id, permanent);
        Poker::CTableInfoState state;
        state.m_gameServerId = serverId;
        model.tables().setTableState(id, state);
    }

    void tournament(std::uint32_t id, std::uint32_t serverId, char moneyType = 'R')
    {
        zad::base::CCriticalSectionLock lock(model.tournaments().lock());
        CTournamentEntry& entry = model.tournaments().findOrCreateTournament(id);
        entry.record.m_id = id;
        entry.record.m_gameServerId = serverId;
        entry.record.m_moneyType = moneyType;
    }

    // Busy marks of a window (a requester given).
    std::size_t busyNotifications()
    {
        std::size_t count = 0;
        for (const auto& notification : takeNotifications())
        {
            if (notification->type() == NTBusyBegin && notification->requester() != nullptr)
                ++count;
        }
        return count;
    }

    static bool tableStatePending(CClientDataModel& model, std::uint32_t tableId, double& seconds)
    {
        return model.gameDispatcher().findPendingRequest(14, tableId, "tableId", seconds);
    }

    int window1 = 1;
    int window2 = 2;

private:
    std::vector<CServerRef> m_servers;
};

TEST_F(RequestsTest, SelectingATableAsksForItsStateOnceUntilTheReplyOrTheTimeOut)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openGameServer(room, "game1", 1, false);
    table(10, 1);
    room.addRule(RoomRule::on("GetTableState").withResult({0, -1, ""}).hold().once());

    model.requestSelectTable(10, 0, "pw", &window1);
    RoomWait select = room.waitFor("game1", "SelectTable", fieldIs("tableId", "10"), kWaitMs);
    ASSERT_TRUE(select) << room.lastMessagesText();
    EXPECT_EQ(select.message->field("password"), "***");
    RoomWait state = room.waitFor("game1", "GetTableState", fieldIs("tableId", "10"), kWaitMs);
    ASSERT_TRUE(state) << room.lastMessagesText();
    EXPECT_GT(state.message->order, select.message->order);
    EXPECT_EQ(state.message->field("isRealTable"), "1");
    EXPECT_EQ(state.message->field("playerEntryIdx"), "0");

    // Subscribing while the state is still asked for adds no second question.
    model.requestSubscribeTable(10, 0, "", &window2);
    model.requestTableState(10, &window1);
    ASSERT_TRUE(room.waitFor("game1", "SubscribeTable", {}, kWaitMs)) << room.lastMessagesText();
    EXPECT_EQ(room.expectNone("game1", "GetTableState", {}, kQuietMs), "");

    // The reply ends the request: the next call asks again.
    room.releaseHeld();
    double seconds = 0;
    ASSERT_TRUE(eventually([&] { return !tableStatePending(model, 10, seconds); }));
    model.requestTableState(10, nullptr);
    ASSERT_TRUE(room.waitFor("game1", "GetTableState", fieldIs("tableId", "10"), kWaitMs))
        << room.lastMessagesText();

    // Unanswered, it waits for the dispatcher's time-out; after it a new one is registered.
    ASSERT_TRUE(tableStatePending(model, 10, seconds));
    clock.advance((model.gameDispatcher().timeoutSeconds() + 1) * 1000LL);
    ASSERT_TRUE(eventually([&] { return !tableStatePending(model, 10, seconds); }));
    model.requestTableState(10, nullptr);
    ASSERT_TRUE(tableStatePending(model, 10, seconds));
    EXPECT_LT(seconds, 1.0);
}

TEST_F(RequestsTest, TableStateFindsItsServerOrTheApplicationServer)
{
    GameRoom room({{"lobby"}, {"game1"}, {"game2"}});
    openGameServer(room, "game1", 1, false);
    openGameServer(room, "game2", 2, true);
    table(11, 1, 0, 'R', CClientDataModel::kFastFoldTableFlag);

    model.requestTableState(11, nullptr);  // a fast-fold pool: no real table
    model.requestTableState(12, nullptr);  // not cached: the application server, a real table
    RoomWait pool = room.waitFor("game1", "GetTableState", fieldIs("tableId", "11"), kWaitMs);
    ASSERT_TRUE(pool) << room.lastMessagesText();
    EXPECT_EQ(pool.message->field("isRealTable"), "0");
    RoomWait unknown = room.waitFor("game2", "GetTableState", fieldIs("tableId", "12"), kWaitMs);
    ASSERT_TRUE(unknown) << room.lastMessagesText();
    EXPECT_EQ(unknown.message->field("isRealTable"), "1");
}

TEST_F(RequestsTest, ATournamentTableWithoutServerIsLoggedOnceAndSendsNothing)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openGameServer(room, "game1", 1, true);
    table(20, 9, 77);  // server 9 was never described; tournament 77 is not cached
    const std::string line =
        "[ClientDM.Requests] CClientDataModel::requestTableState( 20 ): Server for tournament table not "
        "found\n";
    captureLog("warn");
    takeNotifications();

    model.requestTableState(20, &window1);
    const std::string logged = capturedLog();
    EXPECT_EQ(occurrences(logged, line), 1u) << logged;
    EXPECT_EQ(occurrences(logged, "WARN"), 1u) << logged;
    EXPECT_EQ(busyNotifications(), 0u);
    EXPECT_EQ(model.gameDispatcher().pendingCount(), 0u);

    // Above warn the failure leaves no trace, and still nothing goes.
    captureLog("error");
    model.requestTableState(20, &window1);
    EXPECT_EQ(capturedLog(), "");
    EXPECT_EQ(room.expectNone("", "GetTableState", {}, kQuietMs), "");
}

TEST_F(RequestsTest, OperationsThatLogNameTheirArgumentsAndThoseThatDoNotRaise)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openGameServer(room, "game1", 1, false);  // no application server, table 30 unknown
    captureLog("warn");

    model.requestSitDown(30, 1, 2, 500, "", false, 0, 100000, 5, false, 0, {}, &window1);
    model.requestActivateInsuranceTimeBank(30, 4, -5, &window1);
    model.requestActivateRabbitHunting(30, 6, nullptr);
    model.requestGetStoredOnTablePlayerCards(0, 30, 3, nullptr);
    model.requestPostFastMessage(30, 0, 7, nullptr);
    model.requestTablesList('H', true, nullptr);
    const std::string logged = capturedLog();
    for (const char* prefix :
         {"CClientDataModel::requestSitDown( 30 ): ",
          "CClientDataModel::requestActivateInsuranceTimeBank( 30, 4, -5 ): ",
          "CClientDataModel::requestActivateRabbitHunting( 30, 6 ): ",
          "CClientDataModel::requestGetStoredOnTablePlayerCards( 30, 3 ): ",
          "CClientDataModel::requestPostFastMessage( 30 ): ", "CClientDataModel::requestTablesList( 72 ): "})
        EXPECT_EQ(occurrences(logged, std::string("[ClientDM.Requests] ") + prefix), 1u) << prefix << logged;
    EXPECT_EQ(occurrences(logged, "[ClientDM.Requests] "), 6u) << logged;

    EXPECT_THROW(model.requestTableChat(30, 0, CChatMessageInfo(), nullptr), zad::base::ELogicError);
    EXPECT_THROW(model.requestTableMoneyReturn(1001, 30, 100, nullptr), zad::base::ELogicError);
    EXPECT_EQ(model.gameDispatcher().pendingCount(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    // Only the connection's own greeting reached the room.
    for (const RoomMessage& message : room.messages())
    {
        if (message.typeName != "ClientVersion" && message.typeName != "SetDeviceGPSCoordinates")
            ADD_FAILURE() << message.summary();
    }
}

// What travels at the version a server speaks.
struct GatingCase
{
    std::uint32_t version;
    bool playerCommands;   // SitDown, from 229
    bool amount1;          // PlayerCommand, from 210
    bool amount2;          // PlayerCommand, from 211
    bool playNowChildren;  // GetTablesList, from 236
    bool prizeTableName;   // RegisterInSpinTournamentsRequest, from 215
    bool spinConversion;   // its conversion fields, from 222
    bool buyInRangeEntry;  // TableSitDownBuyInRangeRequest, from 231
};

TEST_F(RequestsTest, FieldsTravelByTheVersionTheServerSpeaks)
{
    const GatingCase cases[] = {
        {209, false, false, false, false, false, false, false},
        {210, false, true, false, false, false, false, false},
        {211, false, true, true, false, false, false, false},
        {214, false, true, true, false, false, false, false},
        {215, false, true, true, false, true, false, false},
        {221, false, true, true, false, true, false, false},
        {222, false, true, true, false, true, true, false},
        {228, false, true, true, false, true, true, false},
        {229, true, true, true, false, true, true, false},
        {230, true, true, true, false, true, true, false},
        {231, true, true, true, false, true, true, true},
        {235, true, true, true, false, true, true, true},
        {236, true, true, true, true, true, true, true},
    };
    for (const GatingCase& c : cases)
    {
        SCOPED_TRACE(c.version);
        // A model of its own per version: the lobby's connection keeps the version it first heard.
        CClientDataModel versioned(model.clientCertificate(), model.caCertificate());
        GameRoom room({speaking("lobby", c.version), speaking("game1", c.version)});
        versioned.connectToLobby(CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(eventually([&] { return versioned.lobbyServer().isConnected(); }));
        versioned.lobbyServer().setOpened(true);
        const CServerAddress address("127.0.0.1", room.port("game1"));
        Poker::CServerInfo info;
        info.m_id = 1;
        versioned.serverInfoList().update(info, "game", address);
        CServerRef game = versioned.gameServers().createServer(address, 0, true, false);
        ASSERT_TRUE(eventually([&] { return game->isConnected(); }));
        game->setOpened(true);
        game->setAppServer(true);
        ASSERT_TRUE(eventually(
            [&]
            {
                CConnection* lobby = versioned.lobbyServer().getConnection();
                CConnection* connection = game->getConnection();
                return lobby != nullptr && connection != nullptr && lobby->protocolVersion() == c.version &&
                       connection->protocolVersion() == c.version;
            }));
        Poker::CTableInfoState state;
        state.m_gameServerId = 1;
        versioned.tables().setTableState(40, state);

        versioned.requestSitDown(40, 1, 3, 1500, "", false, 0, 100000, 5, false, 0, {4, 5}, nullptr);
        versioned.requestTableAutoTopUpEnable(40, 2, 500, 700, nullptr);
        versioned.requestTablesList('O', true, nullptr);
        versioned.requestRegisterInSpinTournaments(2500, 3, 'R', "Spin x3", nullptr, true, 7, 123456, 6);
        versioned.requestTableSitDownBuyInRange(40, 2, nullptr);

        RoomWait sitDown = room.waitFor("game1", "SitDown", {}, kWaitMs);
        ASSERT_TRUE(sitDown) << room.lastMessagesText();
        EXPECT_EQ(sitDown.message->hasField("playerCommands"), c.playerCommands);
        if (c.playerCommands)
        {
            EXPECT_EQ(sitDown.message->message->holderAs<UIntList>("playerCommands").values(),
                      (std::vector<unsigned int>{4, 5}));
        }
        RoomWait command = room.waitFor("game1", "PlayerCommand", {}, kWaitMs);
        ASSERT_TRUE(command) << room.lastMessagesText();
        EXPECT_EQ(command.message->field("command"), "39");
        EXPECT_EQ(command.message->hasField("amount1"), c.amount1);
        EXPECT_EQ(command.message->hasField("amount2"), c.amount2);
        if (c.amount2)
        {
            EXPECT_EQ(command.message->field("amount1"), "500");
            EXPECT_EQ(command.message->field("amount2"), "700");
        }
        RoomWait tables = room.waitFor("game1", "GetTablesList", {}, kWaitMs);
        ASSERT_TRUE(tables) << room.lastMessagesText();
        EXPECT_EQ(tables.message->field("gameType"), std::to_string('O'));
        EXPECT_EQ(tables.message->hasField("showPlayNowChildTables"), c.playNowChildren);
        RoomWait spin = room.waitFor("lobby", "RegisterInSpinTournamentsRequest", {}, kWaitMs);
        ASSERT_TRUE(spin) << room.lastMessagesText();
        EXPECT_EQ(spin.message->field("buyInFrom"), "2500");
        EXPECT_EQ(spin.message->field("buyInTo"), "2500");
        EXPECT_EQ(spin.message->hasField("prizeTableName"), c.prizeTableName);
        for (const char* name :
             {"useCurrencyConversion", "srcCurrencyId", "acceptedExchangeRate", "acceptedPrecision"})
            EXPECT_EQ(spin.message->hasField(name), c.spinConversion) << name;
        if (c.spinConversion)
        {
            EXPECT_EQ(spin.message->field("acceptedExchangeRate"), "123456");
        }
        RoomWait range = room.waitFor("game1", "TableSitDownBuyInRangeRequest", {}, kWaitMs);
        ASSERT_TRUE(range) << room.lastMessagesText();
        EXPECT_EQ(range.message->hasField("playerEntryIdx"), c.buyInRangeEntry);
    }
}

TEST_F(RequestsTest, AMultiEntrySitDownLeavesItsConversionForTheReconnect)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openGameServer(room, "game1", 1, false);
    table(50, 1);
    table(51, 1);

    // One entry remembers nothing; two entries remember what they sent.
    model.requestSitDown(50, 1, 0, 1000, "", true, 3, 99000, 4, false, 0, {}, nullptr);
    CSeatConversionTerms terms;
    model.tables().getConversionTerms(50, terms);
    EXPECT_FALSE(terms.useCurrencyConversion);
    model.requestSitDown(50, 2, 4, 2000, "pw", true, 7, 123456, 6, true, 9, {}, nullptr);
    for (int i = 0; i < 2; ++i)
    {
        RoomWait sitDown = room.waitFor("game1", "SitDown", {}, kWaitMs);
        ASSERT_TRUE(sitDown) << room.lastMessagesText();
        EXPECT_EQ(sitDown.message->field("playerEntryIdx"), "0");
    }

    struct Reconnect
    {
        std::uint32_t table;
        bool stored;
        const char* conversion;
        const char* currency;
        const char* rate;
        const char* precision;
    };
    const Reconnect cases[] = {
        {50, true, "1", "7", "123456", "6"},
        {50, false, "0", "0", "100000", "5"},  // the second form: always neutral
        {51, true, "0", "0", "100000", "5"},   // nothing remembered for that table
    };
    for (const Reconnect& c : cases)
    {
        model.requestSeatReconnect(c.table, 2, 4, "pw", nullptr, c.stored);
        RoomWait sitDown = room.waitFor("game1", "SitDown", {}, kWaitMs);
        ASSERT_TRUE(sitDown) << room.lastMessagesText();
        const RoomMessage& m = *sitDown.message;
        EXPECT_EQ(m.field("tableId"), std::to_string(c.table));
        EXPECT_EQ(m.field("cash"), "0");
        EXPECT_EQ(m.field("entryCnt"), "1");
        EXPECT_EQ(m.field("playerEntryIdx"), "2");
        EXPECT_EQ(m.field("useCurrencyConversion"), c.conversion);
        EXPECT_EQ(m.field("srcCurrencyId"), c.currency);
        EXPECT_EQ(m.field("acceptedExchangeRate"), c.rate);
        EXPECT_EQ(m.field("acceptedPrecision"), c.precision);
        EXPECT_EQ(m.field("paymentClubId"), "0");
        EXPECT_EQ(m.field("returnAfterLeaveWithoutCalculation"), "0");
    }
}

TEST_F(RequestsTest, PlayCommandsLeavingAndSendOnlyRequests)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openLobby(room);
    openGameServer(room, "game1", 1, false);
    table(60, 1);

    model.requestPlayerGameCommand(60, 1, 12, nullptr);
    RoomWait command = room.waitFor("game1", "PlayerCommand", {}, kWaitMs);
    ASSERT_TRUE(command) << room.lastMessagesText();
    EXPECT_EQ(command.message->field("command"), "12");
    EXPECT_EQ(command.message->field("amount1"), "0");
    EXPECT_EQ(command.message->field("amount2"), "0");
    EXPECT_EQ(command.message->field("cardIndexes"), "array[ 0 ]");
    model.requestTableAutoTopUpDisable(60, 1, nullptr);
    EXPECT_TRUE(room.waitFor("game1", "PlayerCommand", fieldIs("command", "40"), kWaitMs))
        << room.lastMessagesText();

    // Only the low byte of the leave method.
    model.requestStandUpFromTable(60, 1, 0x105, nullptr);
    RoomWait standUp = room.waitFor("game1", "LeaveTableWithoutUnsubsribe", {}, kWaitMs);
    ASSERT_TRUE(standUp) << room.lastMessagesText();
    EXPECT_EQ(standUp.message->field("tbtLeaveMethod"), "5");
    model.requestLeaveWaitList(60, nullptr);
    RoomWait leave = room.waitFor("game1", "JoinWaitList", {}, kWaitMs);
    ASSERT_TRUE(leave) << room.lastMessagesText();
    EXPECT_EQ(leave.message->field("join"), "0");
    EXPECT_EQ(leave.message->field("password"), "");

    // Send only: on the wire, never pending.
    const std::size_t gamePending = model.gameDispatcher().pendingCount();
    const std::size_t lobbyPending = model.lobbyDispatcher().pendingCount();
    model.requestTableMoneyReturn(1001, 60, 250, &window1);
    model.requestPlayerStatistic(1001, 60, &window1);
    EXPECT_TRUE(room.waitFor("game1", "TableMoneyReturn", fieldIs("amount", "250"), kWaitMs))
        << room.lastMessagesText();
    EXPECT_TRUE(room.waitFor("lobby", "PlayerStatisticRequest", fieldIs("tableId", "60"), kWaitMs))
        << room.lastMessagesText();
    EXPECT_EQ(model.gameDispatcher().pendingCount(), gamePending);
    EXPECT_EQ(model.lobbyDispatcher().pendingCount(), lobbyPending);
}

TEST_F(RequestsTest, LeavingATableWhoseServerIsDisconnectedSendsNothing)
{
    GameRoom room({{"lobby"}, {"game1"}});
    CServerRef server = openGameServer(room, "game1", 1, false);
    table(61, 1);
    server->disconnect();
    ASSERT_FALSE(server->isConnected());

    model.requestUnsubscribeTable(61, 0, 1, &window1);
    EXPECT_EQ(model.gameDispatcher().pendingCount(), 0u);
    EXPECT_EQ(server->pendingCount(), 0u);
}

TEST_F(RequestsTest, PlayNowGoesToTheApplicationServerOnlyAndItsPasswordIsNeverLogged)
{
    GameRoom room({{"lobby"}, {"game1"}});
    CServerRef server = openGameServer(room, "game1", 1, false);
    const CStringUtf8 strategy(
        "TemplateTableId=5;PossibleMoneyTypes=82;PlayerCash=100;SortBy=1;Password=pn-s3cret");
    captureLog("debug");

    // No application server: nothing goes out, and the caller and the log hear of it.
    EXPECT_THROW(model.requestPlayNow(strategy, true, &window1), zad::base::ELogicError);
    EXPECT_EQ(model.gameDispatcher().pendingCount(), 0u);
    EXPECT_TRUE(eventually(
        [] { return capturedLog().find("CClientDataModel::requestPlayNow(  ): ") != std::string::npos; }))
        << capturedLog();

    server->setAppServer(true);
    model.requestPlayNow(strategy, true, &window1);
    RoomWait playNow = room.waitFor("game1", "ClientPlayNowRequest", {}, kWaitMs);
    ASSERT_TRUE(playNow) << room.lastMessagesText();
    EXPECT_EQ(playNow.message->field("withSitdown"), "1");
    EXPECT_EQ(playNow.message->message->valueHolder<CStringUtf8>("strategy").value(), strategy);
    // The connection logs what it sent, masked.
    EXPECT_TRUE(eventually([] { return capturedLog().find("ClientPlayNowRequest") != std::string::npos; }));
    const std::string logged = capturedLog();
    EXPECT_EQ(logged.find("pn-s3cret"), std::string::npos) << logged;

    // Held for a server whose connection is gone, then flushed: the warning masks it as well.
    server->disconnect();
    model.requestPlayNow(strategy, false, &window1);
    server->flushPending();
    const std::string warned = capturedLog();
    EXPECT_NE(warned.find("Trying to send to not connected server: "), std::string::npos) << warned;
    EXPECT_NE(warned.find(";Password=***"), std::string::npos) << warned;
    EXPECT_EQ(warned.find("pn-s3cret"), std::string::npos) << warned;
}

TEST_F(RequestsTest, ChatPostsCarryOneRecordAndTheLobbyChatPassesTheFloodControl)
{
    GameRoom room({{"lobby"}, {"game1"}});
    // The greeting's currency list is answered, so that nothing is pending when the clock jumps.
    room.addRule(RoomRule::on("GetCurrencyList").at("lobby").withResult({0, -1, ""}));
    openLobby(room);
    openGameServer(room, "game1", 1, false);
    table(70, 1);
    using ChatList = CVecHolder<CChatMessageInfo, CSerializer<ISerializable>>;

    struct Post
    {
        std::function<void()> call;
        std::int32_t messageType;
        const char* text;
        const char* colour;
    };
    const Post posts[] = {
        {[&] { model.requestPostTableChat(70, 2, "hello \xC3\xA9", "#ff0000", nullptr); }, 1,
         "hello \xC3\xA9", "#ff0000"},
        {[&] { model.requestPostFastMessage(70, 2, 7, nullptr); }, 28, "7", ""},
        {[&] { model.requestPostSeatEmoji(70, 2, 12, nullptr); }, 29, "12", ""},
    };
    for (const Post& post : posts)
    {
        post.call();
        RoomWait chat = room.waitFor("game1", "Chat", {}, kWaitMs);
        ASSERT_TRUE(chat) << room.lastMessagesText();
        EXPECT_EQ(chat.message->field("tableId"), "70");
        EXPECT_EQ(chat.message->field("playerEntryIdx"), "2");
        EXPECT_EQ(chat.message->field("history"), "0");
        const ChatList& list = chat.message->message->holderAs<ChatList>("chatMessage");
        ASSERT_EQ(list.count(), 1u);
        EXPECT_EQ(list.at(0).m_messageType, post.messageType);
        EXPECT_EQ(list.at(0).m_message, CStringUtf8(post.text));
        EXPECT_EQ(list.at(0).m_color, CStringUtf8(post.colour));
    }

    // Stickers go to the lobby whatever table they show at. (The lobby answers, so that nothing
    // is pending when the clock jumps below.)
    room.addRule(RoomRule::on("sticker").at("lobby").withResult({0, -1, ""}));
    room.addRule(RoomRule::on("Chat").at("lobby").withResult({0, -1, ""}));
    model.requestSticker(70, 1001, 33, 5, nullptr);
    EXPECT_TRUE(room.waitFor("lobby", "sticker", fieldIs("stickerProductId", "33"), kWaitMs))
        << room.lastMessagesText();
    EXPECT_EQ(room.expectNone("game1", "sticker", {}, 0), "");

    // Without the chat permission, and after four posts in 8 s, the lobby hears nothing.
    model.playerState().setPermissions({});
    model.requestLobbyChat("nobody hears", "", nullptr);
    model.playerState().setPermissions({CChatFloodControl::kChatPermission});
    for (int i = 0; i < 5; ++i)
        model.requestLobbyChat(CStringUtf8(("post " + std::to_string(i)).c_str()), "", &window1);
    for (int i = 0; i < 4; ++i)
    {
        RoomWait chat = room.waitFor("lobby", "Chat", {}, kWaitMs);
        ASSERT_TRUE(chat) << room.lastMessagesText();
        EXPECT_EQ(chat.message->field("tableId"), "0");
        EXPECT_EQ(chat.message->message->holderAs<ChatList>("chatMessage").at(0).m_message,
                  CStringUtf8(("post " + std::to_string(i)).c_str()));
    }
    EXPECT_EQ(room.expectNone("lobby", "Chat", {}, kQuietMs), "");
    ASSERT_TRUE(eventually([&] { return model.lobbyDispatcher().pendingCount() == 0; }));
    clock.advance(901 * 1000);
    model.requestLobbyChat("later", "", nullptr);
    EXPECT_TRUE(room.waitFor("lobby", "Chat", {}, kWaitMs)) << room.lastMessagesText();
}

TEST_F(RequestsTest, TheTournamentsListGoesToTheApplicationServerElseToAConnectedLobby)
{
    GameRoom room({{"lobby"}, {"game1"}});

    // Neither an application server nor a lobby: nothing is queued anywhere.
    model.requestTournamentsList('S', &window1);
    EXPECT_EQ(model.lobbyDispatcher().pendingCount(), 0u);
    EXPECT_EQ(model.lobbyServer().pendingCount(), 0u);

    openLobby(room);
    model.requestTournamentsList('S', &window1);
    ASSERT_TRUE(
        room.waitFor("lobby", "GetTournamentsList", fieldIs("tournamentType", std::to_string('S')), kWaitMs))
        << room.lastMessagesText();
    model.requestTournamentsList('S', &window1);  // pending and young: withheld
    EXPECT_EQ(room.expectNone("lobby", "GetTournamentsList", {}, kQuietMs), "");

    // With a connected application server the lobby is never asked, even when the server's own
    // request is withheld.
    openGameServer(room, "game1", 1, true);
    model.requestTournamentsList('S', &window1);
    model.requestTournamentsList('S', &window1);
    ASSERT_TRUE(room.waitFor("game1", "GetTournamentsList", {}, kWaitMs)) << room.lastMessagesText();
    EXPECT_EQ(room.expectNone("game1", "GetTournamentsList", {}, kQuietMs), "");
    EXPECT_EQ(room.expectNone("lobby", "GetTournamentsList", {}, 0), "");
}

TEST_F(RequestsTest, TheTablesListIsWithheldWhilePendingUnlessForced)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openGameServer(room, "game1", 1, true);

    model.requestTablesList('H', false, &window1);
    model.requestTablesList('H', false, &window2);
    model.requestTablesList('O', false, &window1);  // another game type is no equal request
    ASSERT_TRUE(room.waitFor("game1", "GetTablesList", fieldIs("gameType", std::to_string('H')), kWaitMs))
        << room.lastMessagesText();
    ASSERT_TRUE(room.waitFor("game1", "GetTablesList", fieldIs("gameType", std::to_string('O')), kWaitMs))
        << room.lastMessagesText();
    EXPECT_EQ(room.expectNone("game1", "GetTablesList", {}, kQuietMs), "");
    model.requestTablesList('H', true, &window2);
    EXPECT_TRUE(room.waitFor("game1", "GetTablesList", fieldIs("gameType", std::to_string('H')), kWaitMs))
        << room.lastMessagesText();
}

TEST_F(RequestsTest, RequestsWithFixedValuesAndTheirServers)
{
    GameRoom room({{"lobby"}, {"game1"}, {"game2"}});
    openLobby(room);
    openGameServer(room, "game1", 1, false);
    openGameServer(room, "game2", 2, false);
    table(100, 1);
    tournament(101, 2);

    // The tournament's server even though the table's is known.
    model.requestGetStoredOnTablePlayerCards(101, 100, 3, nullptr);
    RoomWait cards = room.waitFor("game2", "GetStoredOnTablePlayerCards", {}, kWaitMs);
    ASSERT_TRUE(cards) << room.lastMessagesText();
    EXPECT_EQ(cards.message->field("tableId"), "100");
    EXPECT_EQ(cards.message->field("playerEntryIdx"), "3");

    model.requestAddSeatCash(100, 2, 5, 900, nullptr, true, 4, 98765, 5);
    RoomWait cash = room.waitFor("game1", "SitDown", {}, kWaitMs);
    ASSERT_TRUE(cash) << room.lastMessagesText();
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, std::string>>{{"playerEntryIdx", "2"},
                                                          {"seatIdx", "5"},
                                                          {"cash", "900"},
                                                          {"password", ""},
                                                          {"entryCnt", "1"},
                                                          {"useCurrencyConversion", "1"},
                                                          {"srcCurrencyId", "4"},
                                                          {"acceptedExchangeRate", "98765"},
                                                          {"playerCommands", "array[ 0 ]"}})
        EXPECT_EQ(cash.message->field(name), value) << name;

    model.requestTableHandsHistory(100, nullptr);
    RoomWait history = room.waitFor("lobby", "GetHandsHistory", {}, kWaitMs);
    ASSERT_TRUE(history) << room.lastMessagesText();
    EXPECT_EQ(history.message->field("tableId"), "100");
    EXPECT_EQ(history.message->field("tournamentId"), "0");
    EXPECT_EQ(history.message->field("dateFrom"), "");
    EXPECT_EQ(history.message->field("dateTo"), "");

    model.requestTransactions({'R', 'P'}, "2030-01-01 00:00:00", "2030-02-01 00:00:00", nullptr);
    RoomWait transactions = room.waitFor("lobby", "GetTransactions", {}, kWaitMs);
    ASSERT_TRUE(transactions) << room.lastMessagesText();
    EXPECT_EQ(transactions.message->message->holderAs<IntList>("moneyTypes").values(),
              (std::vector<int>{'R', 'P'}));

    // A sticker waits on the lobby's dispatcher, whatever table it shows at.
    const std::size_t lobbyPending = model.lobbyDispatcher().pendingCount();
    model.requestSticker(100, 1001, 8, 3, &window1);
    EXPECT_EQ(model.lobbyDispatcher().pendingCount(), lobbyPending + 1);
}

TEST_F(RequestsTest, OneSubscriptionPerTournamentWhateverTheNumberOfWindows)
{
    GameRoom room({{"lobby"}, {"game1"}});
    CServerRef server = openGameServer(room, "game1", 1, false);
    tournament(77, 1);

    room.addRule(RoomRule::on("SubscribeTournament").withResult({1, -1, "refused"}).once());
    room.addRule(RoomRule::on("SubscribeTournament").withResult({0, -1, ""}));

    // A refusal subscribes nobody; the next try is sent again and its success subscribes.
    model.requestSubscribeTournament(77, &window1);
    ASSERT_TRUE(room.waitFor("game1", "SubscribeTournament", fieldIs("tournamentId", "77"), kWaitMs))
        << room.lastMessagesText();
    ASSERT_TRUE(eventually([&] { return model.gameDispatcher().pendingCount() == 0; }));
    EXPECT_FALSE(model.tournamentSubscriptions().contains(77));
    model.requestSubscribeTournament(77, &window1);
    ASSERT_TRUE(room.waitFor("game1", "SubscribeTournament", fieldIs("tournamentId", "77"), kWaitMs))
        << room.lastMessagesText();
    ASSERT_TRUE(eventually([&] { return model.tournamentSubscriptions().contains(77); }));

    model.requestSubscribeTournament(77, &window2);
    EXPECT_EQ(room.expectNone("game1", "SubscribeTournament", {}, kQuietMs), "");
    EXPECT_EQ(model.tournamentSubscriptions().requesters(77).size(), 2u);

    model.requestUnsubscribeTournament(77, &window1);
    EXPECT_EQ(room.expectNone("game1", "UnsubscribeTournament", {}, kQuietMs), "");
    model.requestUnsubscribeTournament(77, &window2);
    EXPECT_TRUE(room.waitFor("game1", "UnsubscribeTournament", fieldIs("tournamentId", "77"), kWaitMs))
        << room.lastMessagesText();
    EXPECT_FALSE(model.tournamentSubscriptions().contains(77));
    model.requestUnsubscribeTournament(77, &window2);  // no longer followed: nothing
    EXPECT_EQ(room.expectNone("game1", "UnsubscribeTournament", {}, kQuietMs), "");

    // Forced, it asks again; a tournament without a server asks nothing.
    model.requestSubscribeTournament(77, &window1);
    ASSERT_TRUE(room.waitFor("game1", "SubscribeTournament", {}, kWaitMs)) << room.lastMessagesText();
    ASSERT_TRUE(eventually([&] { return model.tournamentSubscriptions().contains(77); }));
    model.requestSubscribeTournament(77, &window1, true);
    EXPECT_TRUE(room.waitFor("game1", "SubscribeTournament", {}, kWaitMs)) << room.lastMessagesText();
    model.requestSubscribeTournament(78, &window1, true);
    EXPECT_FALSE(model.tournamentSubscriptions().contains(78));

    // The last follower leaving a disconnected server: the set empties, nothing is sent.
    server->disconnect();
    const std::size_t pending = model.gameDispatcher().pendingCount();
    model.requestUnsubscribeTournament(77, &window1);
    EXPECT_FALSE(model.tournamentSubscriptions().contains(77));
    EXPECT_EQ(model.gameDispatcher().pendingCount(), pending);
}

TEST_F(RequestsTest, ATournamentSubscriptionOnItsWayStillFollowsTheTournament)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openGameServer(room, "game1", 1, false);
    tournament(77, 1);
    room.addRule(RoomRule::on("SubscribeTournament").withResult({0, -1, ""}).hold());
    room.addRule(RoomRule::on("UnsubscribeTournament").withResult({0, -1, ""}));

    // Two windows open before the server answers: both ask.
    model.requestSubscribeTournament(77, &window1);
    model.requestSubscribeTournament(77, &window2);
    const auto asked = [&] {
        std::size_t count = 0;
        for (const RoomMessage& message : room.messages())
            count += message.typeName == "SubscribeTournament" ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(eventually([&] { return asked() == 2; })) << room.lastMessagesText();
    // The first closes while the second's request is on its way: the tournament stays.
    model.requestUnsubscribeTournament(77, &window1);
    EXPECT_EQ(room.expectNone("game1", "UnsubscribeTournament", {}, kQuietMs), "");
    // The second closes too, still unanswered: the room is asked to leave it.
    model.requestUnsubscribeTournament(77, &window2);
    EXPECT_TRUE(room.waitFor("game1", "UnsubscribeTournament", fieldIs("tournamentId", "77"), kWaitMs))
        << room.lastMessagesText();

    // The late successes subscribe neither of the windows that are gone.
    room.releaseHeld();
    ASSERT_TRUE(eventually([&] { return model.gameDispatcher().pendingCount() == 0; }));
    EXPECT_FALSE(model.tournamentSubscriptions().followed(77));
}

TEST_F(RequestsTest, TournamentRequestsGoToTheirServerOrNowhere)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openLobby(room);
    openGameServer(room, "game1", 1, false);
    tournament(80, 1);

    model.requestRebuy(80, 2, 1, nullptr);
    RoomWait rebuy = room.waitFor("game1", "RebuyRequest", {}, kWaitMs);
    ASSERT_TRUE(rebuy) << room.lastMessagesText();
    EXPECT_EQ(rebuy.message->field("chipsAmount"), "0");
    EXPECT_EQ(rebuy.message->field("playerEntryIdx"), "2");

    model.requestGameServerTournamentPrizeDistribution(80, nullptr);
    model.requestGameServerTournamentPrizeDistribution(80, nullptr);
    model.requestTournamentPrizeDistribution(80, nullptr);
    model.requestTournamentPrizeDistribution(80, nullptr);
    EXPECT_TRUE(room.waitFor("game1", "TournamentPrizeDistributionRequest", {}, kWaitMs))
        << room.lastMessagesText();
    EXPECT_TRUE(room.waitFor("lobby", "TournamentPrizeDistributionRequest", {}, kWaitMs))
        << room.lastMessagesText();
    EXPECT_EQ(room.expectNone("", "TournamentPrizeDistributionRequest", {}, kQuietMs), "");

    // Tournament 81 has no server: nothing goes and nothing is pending.
    const std::size_t pending = model.gameDispatcher().pendingCount();
    model.requestTournamentConfirm(81, 0, &window1);
    model.requestRebuy(81, 0, 1, &window1);
    EXPECT_EQ(model.requestPlayerTables(81, 1001, &window1), 0u);
    EXPECT_EQ(model.gameDispatcher().pendingCount(), pending);

    // Look-ups by player: the id returned is listed before the reply can come.
    const std::uint32_t byNick = model.requestPlayerTablesByNick("bob", &window1);
    EXPECT_NE(byNick, 0u);
    EXPECT_EQ(model.playerTables().getRequestEntry(byNick).requestId, byNick);
    RoomWait lookUp = room.waitFor("lobby", "GetPlayerTablesByNick", {}, kWaitMs);
    ASSERT_TRUE(lookUp) << room.lastMessagesText();
    EXPECT_EQ(lookUp.message->id, byNick);
    const std::uint32_t onServer = model.requestPlayerTables(80, 1001, &window1);
    EXPECT_NE(onServer, 0u);
    EXPECT_EQ(model.playerTables().getRequestEntry(onServer).requestId, onServer);
    EXPECT_TRUE(room.waitFor("game1", "GetPlayerTables", fieldIs("playerId", "1001"), kWaitMs))
        << room.lastMessagesText();
}

TEST_F(RequestsTest, ThePositionGoesOnlyWhereTheMoneyTypeRequiresIt)
{
    GameRoom room({{"lobby"}, {"game1"}, {"game2"}});
    openLobby(room);
    openGameServer(room, "game1", 1, false);
    openGameServer(room, "game2", 2, false);
    table(90, 1, 0, 'E');   // a cash table that needs the position
    table(91, 1, 95, 'R');  // a table of tournament 95, which needs it
    table(92, 1, 0, 'R');   // real money: never
    tournament(95, 2, 'E');

    // No position known: nothing, but the seat is still asked for.
    model.requestSitDown(90, 1, 0, 100, "", false, 0, 100000, 5, false, 0, {}, nullptr);
    ASSERT_TRUE(room.waitFor("game1", "SitDown", {}, kWaitMs)) << room.lastMessagesText();
    EXPECT_EQ(room.expectNone("", "SetDeviceGPSCoordinates", {}, kQuietMs), "");

    model.location().set(48.25, 16.5);
    model.requestSitDown(90, 1, 0, 100, "", false, 0, 100000, 5, false, 0, {}, nullptr);
    RoomWait onTable = room.waitFor("game1", "SetDeviceGPSCoordinates", {}, kWaitMs);
    ASSERT_TRUE(onTable) << room.lastMessagesText();
    EXPECT_EQ(onTable.message->message->valueHolder<double>("latitude").value(), 48.25);
    EXPECT_EQ(onTable.message->message->valueHolder<double>("longitude").value(), 16.5);
    RoomWait sitDown = room.waitFor("game1", "SitDown", {}, kWaitMs);
    ASSERT_TRUE(sitDown) << room.lastMessagesText();
    EXPECT_LT(onTable.message->order, sitDown.message->order);
    EXPECT_TRUE(room.waitFor("lobby", "SetDeviceGPSCoordinates", {}, kWaitMs)) << room.lastMessagesText();

    // The tournament table reports to the tournament's server, then the lobby.
    model.requestAddSeatCash(91, 0, 1, 100, nullptr, false, 0, 100000, 5);
    EXPECT_TRUE(room.waitFor("game2", "SetDeviceGPSCoordinates", {}, kWaitMs)) << room.lastMessagesText();
    EXPECT_TRUE(room.waitFor("lobby", "SetDeviceGPSCoordinates", {}, kWaitMs)) << room.lastMessagesText();
    EXPECT_TRUE(room.waitFor("game2", "SitDown", fieldIs("tableId", "91"), kWaitMs))
        << room.lastMessagesText();
    EXPECT_EQ(room.expectNone("game1", "SetDeviceGPSCoordinates", {}, 0), "");

    // The confirmation of a seat in that tournament reports first too.
    model.requestTournamentConfirm(95, 0, nullptr);
    EXPECT_TRUE(room.waitFor("game2", "SetDeviceGPSCoordinates", {}, kWaitMs)) << room.lastMessagesText();
    EXPECT_TRUE(room.waitFor("lobby", "SetDeviceGPSCoordinates", {}, kWaitMs)) << room.lastMessagesText();
    EXPECT_TRUE(room.waitFor("game2", "TournamentConfirm", {}, kWaitMs)) << room.lastMessagesText();

    // Real money and unknown tables: never.
    model.requestSeatReconnect(92, 0, 1, "", nullptr);
    model.reportLocationForTable(93);
    ASSERT_TRUE(room.waitFor("game1", "SitDown", fieldIs("tableId", "92"), kWaitMs))
        << room.lastMessagesText();
    EXPECT_EQ(room.expectNone("", "SetDeviceGPSCoordinates", {}, kQuietMs), "");

    model.reportLocationToLobby();
    EXPECT_TRUE(room.waitFor("lobby", "SetDeviceGPSCoordinates", {}, kWaitMs)) << room.lastMessagesText();
}

TEST_F(RequestsTest, TheClientVersionReachesTheGameServersEvenWithTheLobbyDown)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openGameServer(room, "game1", 1, false);
    takeNotifications();

    model.resendClientVersion();
    RoomWait version = room.waitFor("game1", "ClientVersion", {}, kWaitMs);
    ASSERT_TRUE(version) << room.lastMessagesText();
    EXPECT_EQ(version.message->field("clientVersion"), "VantorPoker");
    EXPECT_EQ(version.message->field("protocolVersion"), "248");
    EXPECT_FALSE(version.message->field("locale").empty());
    RoomWait money = room.waitFor("game1", "SetSessionDisplayMoneyType", {}, kWaitMs);
    ASSERT_TRUE(money) << room.lastMessagesText();
    EXPECT_EQ(money.message->field("displayMoneyType"), std::to_string(model.getDisplayMoneyType()));
    EXPECT_EQ(model.lobbyDispatcher().pendingCount(), 0u);

    // With the lobby up it hears everything, and the currencies are asked once, for nobody.
    openLobby(room);
    model.resendClientVersion();
    model.resendClientVersion();
    for (const char* type :
         {"ClientVersion", "GetCountries", "GetCurrencyList", "SetSessionDisplayMoneyType"})
        EXPECT_TRUE(room.waitFor("lobby", type, {}, kWaitMs)) << type << room.lastMessagesText();
    RoomWait countries = room.waitFor("lobby", "GetCountries", {}, kWaitMs);
    ASSERT_TRUE(countries) << room.lastMessagesText();
    EXPECT_EQ(countries.message->field("skin"), "");
    EXPECT_EQ(countries.message->field("locale"), "");
    EXPECT_EQ(room.expectNone("lobby", "GetCurrencyList", {}, kQuietMs), "");
    EXPECT_EQ(busyNotifications(), 0u);
}

}  // namespace
}  // namespace Poker::cdm
