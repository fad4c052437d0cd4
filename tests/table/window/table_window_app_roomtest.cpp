// The table window through the application object: the manager opens a minimal window of the
// table window implementation through its helper, the scripted room plays a recorded hand at
// the table, the window follows it to the end on screen, takes the coloured frame of the
// manager's table frames and, closed, clears the table's turn record and is announced with
// notification 68. A table tiled while the window system reports its sizes late draws its whole
// picture scaled into its window.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QQuickItem>
#include <QRect>
#include <QRectF>
#include <QResizeEvent>
#include <QSize>
#include <QWidget>

#include "app/notification_pump.h"
#include "app/table_hot_keys.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "scl/resize_policy.h"
#include "table/scene/table_quick_scene_base.h"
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

// Holds back the resizes of a window, as a loaded X server does: its configure events queue up
// and the window system then reports only the last size, as the window's first report.
class HeldResizes : public QObject
{
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        return holding && event->type() == QEvent::Resize;
    }
    bool holding = false;
};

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
        window->rule = rule;
        window->setAppManager(app);
        window->createTopLevel(nullptr);
        if (!window->isValid())
            return nullptr;
        if (auto* widget = qobject_cast<QWidget*>(window->object()))
            widget->installEventFilter(&heldResizes);
        return window;
    }
    Poker::cc::CCoreAppManager* app = nullptr;
    Window* window = nullptr;
    // The resize rule of the table's background.
    Poker::scl::CResizePolicy rule;
    HeldResizes heldResizes;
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
    // Logged in at the room, the table listed and opened by the application object.
    void openTheTable()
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
        ASSERT_TRUE(manager->openTable(model.tables().getTableInfo(kTable), 0, nullptr, true));
        ASSERT_NE(helper.window, nullptr);
        ASSERT_TRUE(helper.window->isValid());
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
    // Opened by the application object: made by the helper, registered under its key.
    openTheTable();
    if (HasFatalFailure())
        return;
    Window* window = helper.window;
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

// Where the table's picture stands in its window: the scene drawn over the design size, as its
// scaling places it.
QRect drawnScene(Window& window)
{
    const Poker::scl::CSize design = window.designSize();
    QQuickItem* scene = window.scene() != nullptr ? window.scene()->sceneItem() : nullptr;
    if (scene == nullptr)
        return QRect();
    return scene->mapRectToScene(QRectF(0, 0, design.width, design.height)).toAlignedRect();
}

std::string rectText(const QRect& rect)
{
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at " + std::to_string(rect.x()) +
           "," + std::to_string(rect.y());
}

TEST_F(TableWindowAppRoomTest, TiledTableDrawsItsPictureScaledWhenItsSizeIsReportedLate)
{
    // The table picture scales with its window, as the default skin's does.
    const std::int32_t scaled = Poker::scl::CResizePolicy::kModeFactor;
    helper.rule = Poker::scl::CResizePolicy(scaled, scaled, scaled, scaled);
    openTheTable();
    if (HasFatalFailure())
        return;
    Window& window = *helper.window;
    auto* widget = qobject_cast<QWidget*>(window.object());
    ASSERT_NE(widget, nullptr);
    const Poker::scl::CSize design = window.designSize();
    ASSERT_GT(design.width, 100);
    ASSERT_EQ(rectText(drawnScene(window)), rectText(QRect(0, 0, design.width, design.height)));
    const QRect place(40, 30, design.width * 3 / 5, design.height * 3 / 5);
    const QRect whole = window.layoutWindow()->windowRect();

    // Tiled while the window system holds its configure events back; it then reports the tiled
    // size once: as the window's first report (no size before it), or as a size it had reported
    // already (the configure events of the window's mapping and of the tile merged).
    struct Report
    {
        const char* name;
        bool withoutOldSize;
    };
    for (const Report& report : {Report{"first report", true}, Report{"report of a size already known", false}})
    {
        SCOPED_TRACE(report.name);
        window.layoutWindow()->setRect(whole);
        ASSERT_EQ(rectText(drawnScene(window)), rectText(QRect(0, 0, design.width, design.height)));
        helper.heldResizes.holding = true;
        window.layoutWindow()->setRect(place);
        helper.heldResizes.holding = false;
        const QSize tiled = widget->size();
        ASSERT_LE(tiled.width(), place.width());
        ASSERT_GT(tiled.width(), place.width() - 10);
        QResizeEvent reported(tiled, report.withoutOldSize ? QSize(0, 0) : tiled);
        QCoreApplication::sendEvent(widget, &reported);
        QCoreApplication::processEvents();
        keepPicture(widget->grab().toImage(),
                    std::string("table_window_tiled_") + (report.withoutOldSize ? "first" : "known") + "_report");
        // Within a pixel: the scaling keeps fractions of a pixel at the edge.
        const QRect drawn = drawnScene(window);
        EXPECT_TRUE(drawn.topLeft() == QPoint(0, 0) && std::abs(drawn.width() - tiled.width()) <= 1 &&
                    std::abs(drawn.height() - tiled.height()) <= 1)
            << "drawn " << rectText(drawn) << " in a window of " << rectText(QRect(QPoint(0, 0), tiled));
    }
}

}  // namespace
