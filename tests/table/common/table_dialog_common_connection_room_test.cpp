// The table window's connection watch at the scripted room: a lost game server shown and the
// table subscribed again within one tick of the connection check once the server is back, even
// when no notification told the window; notifications for other servers; the table-state timer
// a new game keeps or stops.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/poker_configuration.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/server_address.h"
#include "datamodel/server_cb.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_player_info.h"
#include "scl/info_tip.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "services/settings.h"
#include "table/gamedata/game_data_helper_base.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_connection_room_test
{

namespace
{

using namespace commontest;
using Poker::cdm::CNotification;

// Runs a real client model against a scripted room of one lobby and one game server, and checks
// what a table window does when its game server goes away and returns. The fixture logs in and
// loads the table list before each test, so open() can build a window from a listed table. The
// tests then close the server, hand the window notifications and fire its timers themselves, which
// fixes the moment at which the window can learn something. Results are read from the window's
// flags, its info tip, its timers and the subscriptions the room received.
constexpr std::uint32_t kCashTable = 402;

// The table's server name has to match the "game1" server the fixture gives the room; closing that
// server is what cuts this table off.
zad::test::RoomScriptOptions scriptOptions()
{
    zad::test::RoomScriptOptions options;
    zad::test::ScriptTable table;
    table.id = kCashTable;
    table.name = "Cash";
    table.server = "game1";
    options.tables = {table};
    return options;
}

class WatchWindow : public CommonTestWindow<WidgetsEnd>
{
public:
    using CommonTestWindow<WidgetsEnd>::CommonTestWindow;
    using Poker::gui::ITableDialogBase::startTableTimer;
    // The two overrides only record their call, so a notification's handling is tested without the
    // base class's work behind them.
    void onGameStateChanged() override { calls.push_back("onGameStateChanged"); }
    void updateTableControls() override { calls.push_back("updateTableControls"); }
    // The info tip's text while it shows; empty otherwise.
    std::string tipText() const
    {
        // The cast gives null both for no tip and for a tip that is not a window, and either case
        // reads as no text.
        auto* tip = dynamic_cast<Poker::scl::IWindow*>(m_infoTip.get());
        return tip != nullptr && tip->isValid() && tip->isVisible() ? std::string(tip->text().c_str()) : std::string();
    }
    // False for a timer that was never created as well as for one that was stopped, so callers
    // need no separate check.
    bool running(std::int32_t id) const
    {
        const Poker::scl::CTimer* timer = timerOf(id);
        return timer != nullptr && timer->isRunning();
    }
};

class ConnectionRoomTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { tablewindowtest::loadTableWindowTestSkins(); }
    void SetUp() override
    {
        config()->setEnableSimpleSocket(true);
        // The scripted answers go in before the model connects, because the login and table
        // requests below are answered from them.
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        model.setExternalWorker(&drain);
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        // Login completes asynchronously. A failure here ends SetUp and skips the test body, while
        // TearDown still runs.
        ASSERT_TRUE(eventually([this] { return model.loginState().isLoggedIn(); })) << room.lastMessagesText();
        model.requestTablesList('H', true, nullptr);
        ASSERT_TRUE(eventually([this] { return model.tables().getTableInfo(kCashTable).m_id == kCashTable; }))
            << room.lastMessagesText();
    }
    void TearDown() override
    {
        // The drain is declared after the model and so destroyed before it; detaching it here
        // keeps the model from holding a dead worker during its own destruction.
        model.setExternalWorker(nullptr);
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    std::unique_ptr<WatchWindow> open()
    {
        const Poker::CTableInfo info = model.tables().getTableInfo(kCashTable);
        auto window = std::make_unique<WatchWindow>(&model, info, &holder);
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        return window;
    }
    std::size_t subscriptions() const
    {
        // Counts over the room's whole message history, so a test that looks for a new
        // subscription compares with a count it took earlier.
        std::size_t count = 0;
        for (const auto& message : room.messages())
            if (message.typeName == "SubscribeTable")
                ++count;
        return count;
    }
    static std::unique_ptr<CNotification> connectionNote(std::int32_t type, const CStringUtf8& tag)
    {
        // The server is named by the tag alone, with object id 0: the tests pass this table's
        // server or "game9" to tell the two cases apart.
        auto note = std::make_unique<CNotification>(type);
        note->setObjectId(0);
        note->setTag(tag);
        return note;
    }

    zad::test::ManualClock clock;
    // Read while the fixture is constructed, before SetUp switches the process-wide option on, so
    // TearDown can put the earlier value back.
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    // The script is built from the room and the HTTP server, so both have to be declared above it.
    zad::test::RoomScript script{room, http, scriptOptions()};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    DrainingWorker drain{model};
    Poker::gui::CPokerDialogsHolder holder;
};

TEST_F(ConnectionRoomTest, ALostServerIsShownAndTheTableSubscribedAgainOneTickAfterItCameBack)
{
    auto window = open();
    ASSERT_TRUE(window->isValid());
    Poker::cdm::CServerCB* server = window->m_serverRef.get();
    ASSERT_NE(server, nullptr);
    model.requestSubscribeTable(kCashTable, 0, "Cash", nullptr);
    // Both conditions matter: the subscription gives a count of 1 to start from, and the server
    // must be connected before its loss can be shown.
    ASSERT_TRUE(eventually([&] { return subscriptions() == 1 && server->isConnected(); })) << room.lastMessagesText(10);
    // Until a connection notification came, the check does nothing.
    window->timerOf(8364)->fire();
    EXPECT_FALSE(window->m_serverConnected);
    EXPECT_FALSE(window->m_serverDisconnected);

    // Started by hand so that the loss has a running table-state timer to stop.
    window->startTableTimer(1079, 15000, true);
    // A turn counting down when the server goes.
    Poker::gui::CGameDataHelperBase* helper = window->Poker::gui::ITableDialogBase::gameData();
    helper->setTurnDurationMs(20000);
    helper->setTurnRemainingMs(20000);
    helper->startTurnClock();
    room.close("game1");
    ASSERT_TRUE(eventually([&] { return !server->isConnected(); }));
    window->handleNotification(*connectionNote(3, server->getTag()));
    EXPECT_TRUE(window->m_serverDisconnected);
    EXPECT_FALSE(window->running(1079));
    EXPECT_EQ(window->tipText(), "The connection to the game server was lost");
    // The countdown stops at 0 and stays there however long the server is away.
    EXPECT_EQ(helper->turnDurationMs(), 0);
    EXPECT_EQ(helper->turnRemainingMs(), 0);
    // A countdown still running from 20000 would show about 15000 after these 5 seconds, so 0
    // proves that the clock was stopped and not just reset.
    clock.advance(5000);
    helper->updateTurnCountdown();
    EXPECT_EQ(helper->turnRemainingMs(), 0);

    // The server comes back; nobody tells the window.
    ASSERT_TRUE(eventually(
        [&]
        {
            // Each poll moves the manual clock on by 500, so that delays measured on it can run
            // out while the test waits for the connection.
            clock.advance(500);
            return server->isConnected();
        },
        20000))
        << room.lastMessagesText(10);
    // Taken after the reconnect and before the check fires, so the one extra subscription expected
    // below belongs to the check.
    const std::size_t before = subscriptions();
    // With this table's server connected, a connection notification naming another server
    // changes nothing.
    window->handleNotification(*connectionNote(2, "game9"));
    EXPECT_TRUE(window->m_serverDisconnected);
    EXPECT_FALSE(window->m_serverConnected);
    // One tick finds the server connected while the window still shows it as lost: the flags swap,
    // the tip goes and the table is subscribed again.
    window->timerOf(8364)->fire();
    EXPECT_TRUE(window->m_serverConnected);
    EXPECT_FALSE(window->m_serverDisconnected);
    EXPECT_TRUE(window->tipText().empty());
    ASSERT_TRUE(eventually([&] { return subscriptions() == before + 1; })) << room.lastMessagesText(10);
}

TEST_F(ConnectionRoomTest, ANewGameStoresItsIdAndKeepsTheTableStateTimerOnlyForAListedPlayer)
{
    // The setting outlives the test, so its value is kept here and written back at the end.
    const std::uint32_t kept = Poker::cc::CSettings().getUInt("LastGameID", 0);
    auto window = open();
    ASSERT_TRUE(window->isValid());
    Poker::gui::CGameDataHelperBase* helper = window->Poker::gui::ITableDialogBase::gameData();
    // The window takes the id it stores from the game state, which is why 777 is set there and not
    // in the notification.
    helper->makeGameStateUnique()->gameId = 777;

    Poker::CTablePlayerInfo me;
    me.m_playerId = model.currentPlayerId();
    ASSERT_NE(me.m_playerId, 0u);
    // Being in the table's list of seated players is what lets the timer run; the drawn seats are
    // left untouched.
    model.tables().setSeatedPlayers(kCashTable, {me});
    window->onNewGameStarted(CNotification(24));
    EXPECT_EQ(Poker::cc::CSettings().getUInt("LastGameID", 0), 777u);
    ASSERT_TRUE(window->running(1079));
    EXPECT_EQ(window->timerOf(1079)->intervalMs(), 15000);

    // No longer listed: the next game stops it.
    model.tables().setSeatedPlayers(kCashTable, {});
    window->onNewGameStarted(CNotification(24));
    EXPECT_FALSE(window->running(1079));
    Poker::cc::CSettings().setUInt("LastGameID", kept);
}

}  // namespace

}  // namespace zad_table_dialog_common_connection_room_test
