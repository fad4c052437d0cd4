// The table menu's stand-up buttons while a real stand-up request waits for its answer: the
// menu's data model connected to a scripted game server on loopback that answers late.

#include <chrono>

#include "datamodel/connection.h"
#include "datamodel/server_info_list.h"
#include "protocol/gamestate/client_game_state.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/test_certs.h"
#include "tests/table/panels/menu/menu_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_menu_room_test
{

namespace
{

using namespace menutest;
using zad::test::GameRoom;
using zad::test::RoomResult;
using zad::test::RoomRule;

// Runs the condition between short turns of the event loop, each up to 5 ms. The last call after
// the loop counts a change made by the final turn, and still tests the condition once when the
// deadline has already passed.
bool eventually(const std::function<bool()>& condition, int deadlineMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return condition();
}

class TableMenuRoomTest : public TableMenuTest
{
public:
    std::unique_ptr<Poker::cdm::CClientDataModel> createModel() override
    {
        return std::make_unique<Poker::cdm::CClientDataModel>(
            CStringUtf8(zad::test::certText("client-with-key.pem").c_str()),
            CStringUtf8(zad::test::certText("ca.pem").c_str()));
    }
    void SetUp() override
    {
        TableMenuTest::SetUp();
        // Both flags are set after the base set-up and before openGameServer() makes the first
        // connection.
        cdmtest::ConfigurationGuard::config()->setEnableSimpleSocket(true);
        cdmtest::ConfigurationGuard::config()->setCheckServerCertificate(true);
    }
    void TearDown() override
    {
        // The server references are dropped while the base fixture is still set up.
        m_servers.clear();
        TableMenuTest::TearDown();
    }
    void openGameServer(GameRoom& room)
    {
        // The login rule has to be in place before the server connects, since the wait for a
        // protocol version below depends on the room answering.
        room.addRule(RoomRule::on("Login").at("game1").withResult(RoomResult{2, -1, "5"}));
        m_model->playerState().setPlayerId(501);
        m_model->loginState().setLoggedIn(true);
        const Poker::cdm::CServerAddress address("127.0.0.1", room.port("game1"));
        Poker::CServerInfo info;
        // This id is what ties the table to the server: the table state at the end names game
        // server 1 as well.
        info.m_id = 1;
        m_model->serverInfoList().update(info, "game", address);
        Poker::cdm::CServerRef server = m_model->gameServers().createServer(address, 0, true, false);
        ASSERT_TRUE(eventually([&] { return server->isConnected(); }));
        server->setOpened(true);
        server->flushPending();
        // Being connected is not enough. The connection pointer may still be null or the version
        // not yet settled, so the wait goes on until it reads 248.
        ASSERT_TRUE(eventually(
            [&]
            {
                Poker::cdm::CConnection* connection = server->getConnection();
                return connection != nullptr && connection->protocolVersion() == 248;
            }));
        // Keeps a reference past the end of this function, where the local one goes away.
        m_servers.push_back(server);
        Poker::CTableInfoState state;
        state.m_gameServerId = 1;
        m_model->tables().setTableState(kTable, state);
    }

    std::vector<Poker::cdm::CServerRef> m_servers;
    cdmtest::ConfigurationGuard m_guard;
};

TEST_F(TableMenuRoomTest, StandUpButtonsWaitForTheAnswerOfAStandUpRequest)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openGameServer(room);
    // hold() keeps the answer back until releaseHeld(), which gives the test a stretch of time in
    // which the request is known to be pending.
    room.addRule(RoomRule::on("LeaveTableWithoutUnsubsribe").at("game1").withResult(RoomResult{0, -1, ""}).hold());
    Poker::CTableInfo info = cashTable(0x200000);
    info.m_tbtRakeSchema = 'W';
    useTable(info);
    Poker::CClientGameState state = insurancetest::pausedState({});
    m_tableHelper->setGameState(std::make_shared<Poker::CClientGameState>(state));
    auto table = window<WidgetsEnd>();
    Menu<WidgetsEnd>* menu = open(*table);
    ASSERT_NE(menu, nullptr);
    Poker::scl::IWindow* standUp = menu->button(11680)->buttonWindow();
    Poker::scl::IWindow* countAndExit = menu->button(41722)->buttonWindow();
    // Both buttons must be enabled first, or finding them disabled later would prove nothing about
    // the request.
    menu->refreshControls();
    EXPECT_TRUE(standUp->isEnabled());
    EXPECT_TRUE(countAndExit->isEnabled());

    m_model->requestStandUpFromTable(kTable, 0, 'N', nullptr);
    // Once the room has the message, the request has really gone out and its answer is held, so
    // the buttons are checked in exactly that state.
    ASSERT_TRUE(room.waitFor("game1", "LeaveTableWithoutUnsubsribe", {}, 3000)) << room.lastMessagesText();
    menu->refreshControls();
    EXPECT_FALSE(standUp->isEnabled());
    EXPECT_FALSE(countAndExit->isEnabled());

    room.releaseHeld();
    // The released answer arrives through the event loop, so the controls are refreshed on every
    // poll rather than once.
    EXPECT_TRUE(eventually(
        [&]
        {
            menu->refreshControls();
            return standUp->isEnabled() && countAndExit->isEnabled();
        }));
}

}  // namespace

}  // namespace zad_table_menu_room_test
