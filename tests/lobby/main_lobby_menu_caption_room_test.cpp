// The caption pass against the scripted room: with a full table of a connected game server
// selected while logged in, the wait-list button is drawn enabled with the join caption; with no
// row selected it is drawn disabled.
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "scl/screen_size.h"
#include "scl/timer.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/lobby/lobby_room_surroundings.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_menu_caption_room_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;
using zad::test::RoomScript;

// Both ids go into the scripted table list below, where the rows differ in the last number: 6
// against 2, after a 6 in both. The wait list applies to the first table only.
constexpr std::uint32_t kFull = 21;
constexpr std::uint32_t kOpen = 22;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Makes the lobby's own controls and steps reachable for the test. Nothing is overridden, so what
// the test reads is the behaviour of CMainLobby itself.
class WaitListLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    using CMainLobby::gridForMode;
    using CMainLobby::m_btnGtHoldem;
    using CMainLobby::m_btnWaitList;
    using CMainLobby::m_currentView;
    using CMainLobby::m_gameTypeTabs;
    using CMainLobby::m_tableList;
    using CMainLobby::m_timerSelectionRefresh;
    using CMainLobby::switchLobbyMode;
    using CMainLobby::timer;
};

// Holds one application object, one lobby and a room with a lobby server and a game server. The
// lobby is left empty by SetUp, because the test creates it only after login, when the table data
// has already arrived.
class MainLobbyCaptionRoomTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = lobbytest::enterLobbyRoomSurroundings("test_lobby_main_lobby_menu_caption_room", m_dir);
        // The default factories replace whatever an earlier test of the same process may have
        // installed.
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        app = std::make_unique<Poker::cc::CAppManager>(
            &helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()), m_dir.path() + "/run");
        app->initDataModel(false);
        app->notificationPump()->release();
    }
    // Goes in the reverse order of use. The lobby was built with pointers to the application
    // object's data model and pump, so it must be gone first. It is still null when a fatal
    // assertion ended the test before it was created.
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        // No event loop is running here, and Qt does not run deleteLater() requests from a plain
        // processEvents() in that case, so they are carried out by name before the application
        // object goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        lobbytest::leaveLobbyRoomSurroundings(m_saved);
    }

    Poker::cdm::CClientDataModel& model() { return *app->dataModel(); }
    // Turns the notification pump and the Qt events by hand until the condition holds. The
    // condition is tested before the clock, so one that is already true returns at once, and one
    // met by the last turn still counts after the limit. It runs once per turn and may therefore
    // do work of its own, as the selection step below does.
    bool pumpUntil(const std::function<bool()>& done, int milliseconds = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done())
        {
            if (timer.elapsed() > milliseconds)
                return false;
            app->notificationPump()->work();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }
    // The button drawn on its own, and saved when ZAD_PICTURES names a folder.
    QImage grabWaitList(const char* name)
    {
        // EXPECT with an early return stands in for ASSERT, which cannot be used in a function
        // that returns a value. The caller sees a null image instead.
        auto* button = qobject_cast<QWidget*>(lobby->m_btnWaitList.object());
        EXPECT_NE(button, nullptr);
        if (button == nullptr)
            return QImage();
        const QImage picture = button->grab().toImage();
        if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        {
            picture.save(QString::fromUtf8(folder) + "/" + name);
            qobject_cast<QWidget*>(lobby->object())->window()->grab().save(QString::fromUtf8(folder) +
                                                                           "/main_lobby_caption_window.png");
        }
        return picture;
    }

    // Declared before the application object, which keeps a pointer to it, so that it is destroyed
    // later.
    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<WaitListLobby> lobby;
    zad::test::GameRoom m_room{{RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer m_http;

private:
    QTemporaryDir m_dir;
    lobbytest::SavedSurroundings m_saved;
};

TEST_F(MainLobbyCaptionRoomTest, TheWaitListButtonIsDrawnEnabledForAFullTableOfAConnectedServer)
{
    zad::test::RoomScriptOptions options;
    options.tables = {{kFull, "Full", 'H', 1, 2, 6, 6}, {kOpen, "Open", 'H', 1, 2, 6, 2}};
    // The script is installed before the lobby connects, so the room has its answers ready when
    // the first request comes in.
    RoomScript script(m_room, m_http, options);
    script.installLogin();
    script.installLobbyLists();
    script.installTables();
    model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", m_room.port("lobby")));
    // Login waits for the configured state, and the table request after it waits for the login.
    // Each wait prints the room's last messages when it fails.
    ASSERT_TRUE(pumpUntil([&] { return model().loginState().isConfigured(); })) << m_room.lastMessagesText();
    app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
    ASSERT_TRUE(pumpUntil([&] { return model().loginState().isLoggedIn(); })) << m_room.lastMessagesText();
    model().requestTablesList(0, true, nullptr);
    // The id inside the returned record is compared with the one asked for, so the wait ends only
    // when the record really is that of the full table.
    ASSERT_TRUE(pumpUntil([&] { return model().tables().getTableInfo(kFull).m_id == kFull; }))
        << m_room.lastMessagesText();

    lobby = std::make_unique<WaitListLobby>(app->dataModel(), app->notificationPump());
    lobby->createTopLevel(nullptr);
    ASSERT_TRUE(lobby->isValid());
    lobby->setVisible(true);
    // The tab is selected just below, so a button is made by hand when the lobby did not create
    // one.
    if (!lobby->m_btnGtHoldem.isValid())
        lobby->m_btnGtHoldem.create(lobby.get(), Poker::scl::CPosition(0, 0, 20, 10), CStringUtf8(),
                                    Poker::scl::CFontDescription(), 0x0B, 10842, nullptr, nullptr);
    lobby->m_gameTypeTabs.select(&lobby->m_btnGtHoldem);
    lobby->switchLobbyMode();
    ASSERT_TRUE(pumpUntil([&] { return lobby->m_tableList.rowOfTable(kFull) >= 0; })) << m_room.lastMessagesText();
    ASSERT_TRUE(lobby->m_btnWaitList.isValid());

    // No row selected: the disabled look, the join caption.
    Poker::scl::CGrid& grid = lobby->gridForMode(lobby->m_currentView);
    grid.selectRow(-1);
    // The expectations follow without any pumping, so the button has to be up to date when this
    // call returns.
    lobby->expireRefreshClock();
    EXPECT_FALSE(lobby->m_btnWaitList.isEnabled());
    EXPECT_EQ(str(lobby->m_btnWaitList.text()), "Join wait list");
    const QImage disabled = grabWaitList("main_lobby_wait_list_disabled.png");

    // The full table selected; its game server connects when the selection asks for its state.
    // A list refresh from the room may rebuild the rows meanwhile: select again then.
    ASSERT_TRUE(pumpUntil(
        [&] {
            const std::int32_t row = lobby->m_tableList.rowOfTable(kFull);
            if (row < 0)
                return false;
            // The selection is announced only when it has moved. Without this check every turn of
            // the wait would report a new selection again.
            if (grid.selectedRow() != row)
            {
                grid.selectRow(row);
                lobby->onSelChange(grid, row, -1);
            }
            // Fires the pause after a selection directly instead of waiting for it to run out;
            // there may be no such timer at the moment.
            if (Poker::scl::CTimer* pause = lobby->timer(lobby->m_timerSelectionRefresh))
                pause->fire();
            return model().gameServers().isTableServerConnected(kFull);
        },
        10000))
        << m_room.lastMessagesText();
    lobby->expireRefreshClock();
    EXPECT_TRUE(lobby->m_btnWaitList.isEnabled());
    EXPECT_TRUE(lobby->m_btnWaitList.isVisible());
    EXPECT_EQ(str(lobby->m_btnWaitList.text()), "Join wait list");
    const QImage enabled = grabWaitList("main_lobby_wait_list_enabled.png");
    // A failed grab gives a null image, and two null images would pass the size comparison that
    // follows.
    ASSERT_FALSE(enabled.isNull());
    ASSERT_EQ(enabled.size(), disabled.size());
    // The enabled and the disabled look differ where the face is drawn.
    const QPoint face(enabled.width() / 2, enabled.height() / 2);
    // One pixel is compared, halfway across and three rows below the top edge: with a width of 80
    // that is (40, 3). The equal sizes asserted above make it the same spot in both pictures.
    EXPECT_NE(enabled.pixelColor(face.x(), 3), disabled.pixelColor(face.x(), 3));

    // An open table of the same server: no wait list there.
    const std::int32_t open = lobby->m_tableList.rowOfTable(kOpen);
    // A negative row means that the table is not listed, and selecting it would repeat the case
    // without a selection.
    ASSERT_GE(open, 0);
    grid.selectRow(open);
    lobby->expireRefreshClock();
    EXPECT_FALSE(lobby->m_btnWaitList.isEnabled());
}

}  // namespace

}  // namespace zad_main_lobby_menu_caption_room_test
