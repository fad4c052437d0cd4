// The table window base at the end of the whole path: the scripted room plays a recorded hand at
// a ten-seat table the client subscribes to, the data model records it on its worker thread, and
// a window on each dialog base draws it through its step pipeline.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/external_worker.h"
#include "datamodel/notification.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/window/table_dialog_test_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_base_room_test
{

namespace
{

using namespace tablewindowtest;

// The application's pump as a head-less test has it: each pass drains the queue.
class DrainingWorker : public Poker::cdm::IExternalWorker
{
public:
    explicit DrainingWorker(Poker::cdm::CClientDataModel& model) : m_model(model) {}
    void work() override
    {
        while (auto note = m_model.notifications().take())
        {
        }
    }

private:
    Poker::cdm::CClientDataModel& m_model;
};

zad::test::RoomScriptOptions scriptOptions()
{
    zad::test::RoomScriptOptions options;
    zad::test::ScriptTable table;
    table.id = kTable;
    table.name = "Ten";
    table.gameType = 'H';
    table.potType = 'L';
    table.smallBlind = 5;
    table.bigBlind = 10;
    table.seats = 10;
    table.players = 4;
    table.server = "game1";
    table.handFiles = {zad::test::handFixturesDir() + "/holdem_ten_seats_allin.hand"};
    options.tables = {table};
    return options;
}

// Waits with the GUI thread's events running.
bool eventually(const std::function<bool()>& condition, int deadlineMs = 10000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

class TableDialogBaseRoomTest : public testing::TestWithParam<bool>
{
protected:
    static void SetUpTestSuite() { zad::test::ensureSceneApplication(); }
    void SetUp() override
    {
        config()->setEnableSimpleSocket(true);
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
    }
    void TearDown() override
    {
        model.setExternalWorker(nullptr);
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    template <typename B>
    void playTheRoomsHand()
    {
        model.setExternalWorker(&drain);
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        ASSERT_TRUE(eventually([this] { return model.loginState().isLoggedIn(); })) << room.lastMessagesText();
        ASSERT_TRUE(eventually([this] { return static_cast<bool>(model.appServerRef()); }));
        model.requestTablesList('H', true, nullptr);
        ASSERT_TRUE(eventually([this] { return model.tables().getTableInfo(kTable).m_id == kTable; }))
            << room.lastMessagesText();

        PlayedTable<B> t(false, model.tables().getTableInfo(kTable), &model);
        ASSERT_TRUE(t.opened);
        model.requestSubscribeTable(kTable, 0, "", nullptr);
        // The window steps as the notifications of the table come in, until the hand is over.
        ASSERT_TRUE(eventually([&] {
            t.window->moveToNextStep(true);
            const auto& state = t.window->gameData()->gameState();
            return state != nullptr && state->gameId == 7001 && state->tableState == 3;
        })) << room.lastMessagesText();
        for (int tick = 0; tick < 10 && t.window->actionTextsActive(); ++tick)
            t.window->onTableTimer(ITableDialogBase::kActionTextsTimer);

        // Amounts in the room's dollars (cents on the wire).
        const std::vector<std::string> texts = t.seatTexts();
        EXPECT_EQ(texts[0], "0 nick=me money=$13.10 action= status=");
        EXPECT_EQ(texts[3], "3 nick=cy money=All-in action= status=");
        EXPECT_EQ(texts[5], "5 nick=ed money=$10 action= status=");
        EXPECT_EQ(texts[8], "8 nick=hal money=$7.90 action= status=");
        EXPECT_EQ(texts[1], "1 nick= money= action= status=");
        // The board of the hand on the table.
        for (int k = 0; k < 5; ++k)
            EXPECT_NE(t.window->scene()->tableItems()->item(CStringUtf8("tableCardImages"), k), nullptr) << k;
        keepPicture(zad::test::grabScene(*t.window->scene()),
                    std::string("table_dialog_base_room_") + (GetParam() ? "quick" : "widgets"));
        model.setExternalWorker(nullptr);
    }

    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http, scriptOptions()};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    DrainingWorker drain{model};
};

TEST_P(TableDialogBaseRoomTest, AHandFromTheScriptedRoomIsDrawnStepByStep)
{
    if (GetParam())
        playTheRoomsHand<Poker::gui::CQuickPokerDialog>();
    else
        playTheRoomsHand<Poker::gui::CWidgetPokerDialog>();
}

INSTANTIATE_TEST_SUITE_P(BothBases, TableDialogBaseRoomTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Quick" : "Widgets"; });

}  // namespace

}  // namespace zad_table_dialog_base_room_test
