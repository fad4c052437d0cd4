// The table window through the application object: the manager opens a minimal window of the
// table window implementation through its helper, the scripted room plays a recorded hand at
// the table, the window follows it to the end on screen, takes the coloured frame of the
// manager's table frames and, closed, clears the table's turn record and is announced with
// notification 68.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include "app/notification_pump.h"
#include "app/table_hot_keys.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/window/table_dialog_impl_window.h"
#include "tests/table/window/table_window_room_script.h"

namespace
{

using zad::base::CStringUtf8;
using namespace tablewindowtest;
using Window = ImplWindow<Poker::gui::CWidgetPokerDialog>;

constexpr int kWaitMs = 10000;
constexpr std::uint32_t kFrameColour = 0xFF20C020u;

bool eventually(const std::function<bool()>& condition, int deadlineMs = kWaitMs)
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

// The program's helper as far as tables go: the table window of the implementation, made on
// the manager's model and pump and registered by the framework with the manager.
class WindowHelper : public zad::test::IdleAppManagerHelper
{
public:
    Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel* model,
                                        Poker::cc::CNotificationPumpBase* pump,
                                        const Poker::CTableInfo& table, const void*,
                                        Poker::gui::CPokerDialogsHolder* holder) override
    {
        window = new Window(model, table, holder, WindowOptions{}, pump);
        window->setAppManager(app);
        window->createTopLevel(nullptr);
        if (!window->isValid())
            return nullptr;
        return window;
    }
    Poker::cc::CCoreAppManager* app = nullptr;
    Window* window = nullptr;
};

class TableWindowAppRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        zad::test::ensureSceneApplication();
        loadTableWindowTestSkins();
        config()->setEnableSimpleSocket(true);
        script = std::make_unique<zad::test::RoomScript>(room, http, tenSeatRoomScript(kTable));
        script->installLogin();
        script->installLobbyLists();
        script->installTables();
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        manager->passThrough = true;
        helper.app = manager.get();
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->notificationPump()->release();
    }
    void TearDown() override
    {
        // The window goes before the pump it reports its closing to.
        delete helper.window;
        helper.window = nullptr;
        manager.reset();
        script.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config()
    {
        return Poker::common::CPokerConfiguration::instance();
    }

    WindowHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    std::unique_ptr<zad::test::RoomScript> script;
};

TEST_F(TableWindowAppRoomTest, OpensFollowsTheHandTakesItsFrameAndCloses)
{
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    model.login("alice", "s3cret", "", '_', nullptr);
    ASSERT_TRUE(eventually(
        [&] { return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected(); }))
        << room.lastMessagesText();
    model.requestTablesList('H', true, nullptr);
    ASSERT_TRUE(eventually([&] { return model.tables().getTableInfo(kTable).m_id == kTable; }))
        << room.lastMessagesText();

    // Opened by the application object: made by the helper, registered under its key.
    ASSERT_TRUE(manager->openTable(model.tables().getTableInfo(kTable), 0, nullptr, true));
    ASSERT_NE(helper.window, nullptr);
    Window* window = helper.window;
    ASSERT_TRUE(window->isValid());
    EXPECT_EQ(manager->findPokerDialog("116_e", false), window);
    window->setAnimation(false);

    // The hand the room plays reaches its end on screen.
    model.requestSubscribeTable(kTable, 0, "", nullptr);
    ASSERT_TRUE(eventually(
        [&]
        {
            window->moveToNextStep(false);
            const auto& state = window->gameData()->gameState();
            return state != nullptr && state->gameId == 7001 && state->tableState == 3;
        }))
        << room.lastMessagesText();

    // The manager's frames: the active table's colour.
    Poker::gui::CTableHotKeys keys = manager->tableHotKeys();
    keys.m_useColoredFrames = true;
    keys.m_activeFrameColor = kFrameColour;
    manager->setTableHotKeys(keys);
    manager->setActiveTable(window, true);
    manager->updateTableFrames();
    EXPECT_EQ(window->frameColor(), kFrameColour);

    auto* widget = qobject_cast<QWidget*>(window->object());
    ASSERT_NE(widget, nullptr);
    QCoreApplication::processEvents();
    const QImage picture = widget->grab().toImage();
    keepPicture(picture, "table_window_app_room");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(3, 280).rgb(), QColor::fromRgba(kFrameColour).rgb());
    for (int k = 0; k < 5; ++k)
        EXPECT_NE(window->scene()->tableItems()->item(CStringUtf8("tableCardImages"), k), nullptr) << k;

    // The application's turn records: this table's as the turn timer writes it during the
    // client's turn, and another table's. The players' action texts go first: their redraw
    // would clear the record on its own.
    window->finishAnimations(true);
    manager->setTableTurnTime(kTable, 4500);
    manager->setTableTurnTime(kTable + 1, 3000);
    ASSERT_EQ(manager->tableTurnTimes().size(), 2u);

    // Closed: the manager announces it with notification 68, and this table's turn record is gone.
    manager->notices.clear();
    window->closeTableWindow(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(manager->findPokerDialog("116_e", false), nullptr);
    EXPECT_EQ(manager->tableTurnTimes(),
              (std::vector<std::pair<std::uint32_t, std::int32_t>>{{kTable + 1, 3000}}));
    bool announced = false;
    for (const std::string& notice : manager->notices) announced = announced || notice.rfind("68 ", 0) == 0;
    EXPECT_TRUE(announced) << (manager->notices.empty() ? std::string("no notices")
                                                        : manager->notices.front());
}

}  // namespace
