// The private table dialog opened by the application object at the developers' local room
// (devtools/local_room), as a player meets it there: the room makes the table the form asks for,
// the dialog closes once the room's list of the game has arrived with the table in it, and the
// table opens at its game server.
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/notification_pump.h"
#include "config/core/value_text_converters.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "devtools/local_room/local_room.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "lobby/dialogs/table_creation_desktop_panel.h"
#include "lobby/dialogs/table_creation_dialog.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/message.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/window.h"
#include "scl/screen_size.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "table/dialogs/create_table_dialog.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/lobby/dialogs/table_creation_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_creation_local_room_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::forms::CTableCreationDesktopPanel;
using Poker::forms::ITableCreationDialog;
using Poker::forms::ITableCreationPanelBase;

// Upper limit in milliseconds for each wait on the room; a wait that runs out fails its test or,
// inside the dialog, closes the form.
constexpr int kWaitMs = 8000;

using tablecreationtest::CreationHelper;
using tablecreationtest::Lobby;

// Brings a client up to the point where a player could press the lobby's button: a local room, a
// manager whose data model is logged in to it, and a lobby window set as the main dialog. Every
// test starts from there and needs no connection steps of its own.
class TableCreationLocalRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before going on with a half-built home.
        if (HasFatalFailure())
            return;
        initValueTextConverters();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        // Goes with the room's tls = false below, and is set before the manager and its data model
        // exist, so that the connection is made under this setting.
        config()->setEnableSimpleSocket(true);
        zad::localroom::LocalRoomOptions options;
        options.tls = false;
        options.lobbyBanners = false;
        options.cashTablesDeal = false;
        room = std::make_unique<zad::localroom::CLocalRoom>(options);
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->notificationPump()->release();
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            // The string bundle is shared by the whole process, so it is loaded under its lock;
            // the inner block releases the lock before the waits on the network begin.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        Poker::cdm::CClientDataModel& model = *manager->dataModel();
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room->lobbyPort()));
        ASSERT_TRUE(dialogstest::spinUntil([&] { return model.loginState().isConfigured(); }, kWaitMs));
        model.login("creator", "s3cret", "", '_', nullptr);
        // The login and the application server's connection are separate states. Both are awaited,
        // because the dialog closes only after a list of tables has arrived.
        ASSERT_TRUE(dialogstest::spinUntil(
            [&] { return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected(); }, kWaitMs));
        lobby = std::make_unique<Lobby>(&model, manager->notificationPump());
        lobby->createTopLevel(nullptr);
        lobby->showWindow(true);
        manager->setMainDialog(lobby.get());
    }
    void TearDown() override
    {
        // The order matters. The window goes while the manager and the data model it was given
        // still exist, the manager goes before the lobby object it holds as main dialog, and the
        // room goes last, after its client. The pointer is null when SetUp stopped early.
        if (lobby)
            lobby->destroyWindow();
        manager.reset();
        lobby.reset();
        room.reset();
        // Objects queued with deleteLater are deleted now; otherwise they would linger into the
        // next test, past the things they may refer to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    // The room's tables of that name.
    std::vector<zad::localroom::LocalTableView> roomTables(const std::string& name) const
    {
        // Returns copies of the room's state at this moment, so a waiting condition has to call it
        // again on each pass to see a change.
        std::vector<zad::localroom::LocalTableView> found;
        for (const zad::localroom::LocalTableView& table : room->tables())
            if (table.name == name)
                found.push_back(table);
        return found;
    }

    // Declared before the manager, which keeps its address from construction on, so that it also
    // outlives the manager when the members are destroyed.
    CreationHelper helper;
    std::unique_ptr<zad::localroom::CLocalRoom> room;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<Lobby> lobby;
    // Read when the fixture is constructed, before SetUp changes the process-wide setting, so that
    // TearDown can put the old value back.
    bool simpleSocket = config()->enableSimpleSocket();
};

TEST_F(TableCreationLocalRoomTest, TheCreatedTableIsListedAndOpens)
{
    // Runs while openCreateTableDialog below is still busy with the open dialog, so it has to be
    // set first. An ASSERT in it leaves only this function, not the test.
    helper.during = [&](ITableCreationDialog& dialog) {
        auto* panel = dynamic_cast<CTableCreationDesktopPanel*>(dialog.creationPanel());
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(dialogstest::spinUntil([&] { return dialog.createButton()->buttonWindow()->isEnabled(); }))
            << "logged in and configured: Create is enabled";
        // The name has 14 letters and the password 8, above the form's usual minimums of 6 and 5,
        // so validation lets the request through.
        panel->nameEdit()->setText("Friday friends");
        panel->passwordEdit()->setText("pa55word");
        panel->passwordConfirmEdit()->setText("pa55word");
        // Optional picture of the filled form, saved into the directory the variable names.
        // Without the variable nothing is written, and no check depends on it.
        if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        {
            auto* window = qobject_cast<QWidget*>(dynamic_cast<Poker::scl::IForm*>(&dialog)->formWindow()->object());
            if (window != nullptr)
                window->grab().toImage().save(QString::fromUtf8(keep) + "/table_creation_local_room.png");
        }
        dialog.createButton()->click();
        // A refused table leaves the form open: close it, so that the test fails instead of waiting.
        if (!dialogstest::spinUntil([&] { return !roomTables("Friday friends").empty(); }, kWaitMs))
            dynamic_cast<Poker::scl::IForm*>(&dialog)->endModal(0);
    };
    manager->openCreateTableDialog(nullptr, 'H');
    ASSERT_EQ(helper.results, std::vector<int>{ITableCreationPanelBase::kResultCreated})
        << "the dialog did not close as created";
    const std::vector<zad::localroom::LocalTableView> made = roomTables("Friday friends");
    // One click has to give exactly one table; this also makes front() below valid.
    ASSERT_EQ(made.size(), 1u) << "the room made no table of the form";
    const std::uint32_t id = made.front().id;

    // The lobby's list of the game, asked when the reply came, holds the room's record of the
    // table: its scripted players and its game server, which the form's own record lacks.
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    ASSERT_TRUE(dialogstest::spinUntil([&] { return model.tables().getTableInfo(id).m_gameServerId != 0; }, kWaitMs))
        << "the created table is not in the list the client got";
    // Stays false both when the id is absent and when the name, the seats or the player count is
    // wrong. The seats are compared with the room's own table rather than with a number written
    // here.
    bool listed = false;
    for (const Poker::CTableInfo& table : model.tables().getCashTables('H'))
        if (table.m_id == id)
            listed = std::string(table.m_name.c_str()) == "Friday friends" && table.m_seats == made.front().seats &&
                     table.m_plrs > 0;
    EXPECT_TRUE(listed) << "the lobby's Hold'em tables lack the created one";

    // Opened as the lobby opens a table: the room's table has the client watching.
    model.requestSelectTable(id, 0, CStringUtf8("pa55word"), nullptr);
    // Watchers are counted by the room, so this proves that the client reached the table and not
    // merely that it sent a request. The count is 1 because this client is the only one.
    EXPECT_TRUE(dialogstest::spinUntil(
        [&] {
            const auto now = roomTables("Friday friends");
            return !now.empty() && now.front().watchers == 1;
        },
        kWaitMs))
        << "the created table did not open";
}

}  // namespace

}  // namespace zad_table_creation_local_room_test
