// The private table dialog opened by the application object at the scripted room: the form
// sends CreateTable to the lobby, the reply's table goes into the tables cache, the list is
// asked of the application server and the dialog closes once it has arrived.
#include <QTimer>

#include <chrono>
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
#include "scl/screen_size.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "table/dialogs/create_table_dialog.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/lobby/dialogs/table_creation_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_creation_room_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::forms::CTableCreationDesktopPanel;
using Poker::forms::ITableCreationDialog;
using Poker::forms::ITableCreationPanelBase;
using zad::test::RoomResult;
using zad::test::RoomRule;

// Upper limit in milliseconds for one wait, well above the delay of the late reply below.
constexpr int kWaitMs = 8000;

using tablecreationtest::CreationHelper;
using tablecreationtest::Lobby;

// Like a player's running client, but the servers answer from a script, so a test decides each
// reply to CreateTable and can read every message the client sent.
class TableCreationRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal failure in the base SetUp ends only that function, so it is checked here before
        // anything is built on it.
        if (HasFatalFailure())
            return;
        initValueTextConverters();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        config()->setEnableSimpleSocket(true);
        // The rules for login and lists have to be in place before the client connects, since it
        // waits for those answers further down.
        script = std::make_unique<zad::test::RoomScript>(room, http);
        script->installLogin();
        script->installLobbyLists();
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->notificationPump()->release();
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            // Shared by the whole process, hence the lock; the block ends it before the connection
            // is made.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        Poker::cdm::CClientDataModel& model = *manager->dataModel();
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(dialogstest::spinUntil([&] { return model.loginState().isConfigured(); }, kWaitMs))
            << room.lastMessagesText();
        model.login("alice", "s3cret", "", '_', nullptr);
        // Both states are needed: CreateTable goes to the lobby, but the list that lets the dialog
        // close comes from the application server.
        ASSERT_TRUE(dialogstest::spinUntil(
            [&] { return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected(); }, kWaitMs))
            << room.lastMessagesText();
        lobby = std::make_unique<Lobby>(&model, manager->notificationPump());
        lobby->createTopLevel(nullptr);
        lobby->showWindow(true);
        manager->setMainDialog(lobby.get());
    }
    void TearDown() override
    {
        // Window first, while the manager and its data model exist; then the manager, the lobby
        // object it points to, and the script. The room and the web server are members and go
        // after TearDown, so the client never outlives its servers.
        if (lobby)
            lobby->destroyWindow();
        manager.reset();
        lobby.reset();
        script.reset();
        // Carries out pending deleteLater calls here, so that no object of this test survives into
        // the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    // The CreateTable messages the lobby got, in order.
    std::vector<zad::test::RoomMessage> creates() const
    {
        // Copies in order of arrival, so an index keeps its meaning as more come in: [0] remains
        // the first request while the test waits for the second.
        std::vector<zad::test::RoomMessage> found;
        for (const zad::test::RoomMessage& m : room.messages())
            if (m.server == "lobby" && m.typeName == "CreateTable")
                found.push_back(m);
        return found;
    }
    static Poker::CTableInfo infoOf(const zad::test::RoomMessage& m)
    {
        // Reads the table record from the typed message itself, not from its text form.
        return m.message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value();
    }

    CreationHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<Lobby> lobby;
    // Taken at construction, before SetUp switches the setting on, and restored in TearDown.
    bool simpleSocket = config()->enableSimpleSocket();
    // The lobby and one further server, "game1", which plays the application server. The room and
    // the web server are declared before the script because the script is constructed from them.
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    std::unique_ptr<zad::test::RoomScript> script;
};

TEST_F(TableCreationRoomTest, TheApplicationsDialogCreatesATableAndClosesOnceItIsListed)
{
    // The template save fails; the table is created, its reply late enough for a second click.
    room.addRule(RoomRule::on("CreateTable").at("lobby").withResult(RoomResult{1, -1, "No templates here"}).once());
    // The rule before this one works once, so the first request, the template, is refused and the
    // next one gets this success. The id 3000000123 is above 2147483647 and would be spoiled by a
    // signed 32-bit conversion.
    room.addRule(RoomRule::on("CreateTable").at("lobby").withResult(RoomResult{0, -1, "3000000123"}).late(400));
    // The checks on the form are inside the callback; without this mark the test could not tell
    // whether they ran.
    bool ran = false;
    helper.during = [&](ITableCreationDialog& dialog) {
        ran = true;
        auto* panel = dynamic_cast<CTableCreationDesktopPanel*>(dialog.creationPanel());
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(dialogstest::spinUntil([&] { return dialog.createButton()->buttonWindow()->isEnabled(); }))
            << "logged in and configured: Create is enabled";
        panel->nameEdit()->setText("Friday friends");
        panel->passwordEdit()->setText("pa55word");
        panel->passwordConfirmEdit()->setText("pa55word");

        // Save as template, refused by the server: the form can send again.
        panel->saveTemplateButton()->click();
        // Waits for the message and also for its reply to be handled. With the request still
        // pending, the form would ignore the Create click that follows.
        ASSERT_TRUE(dialogstest::spinUntil([&] { return creates().size() == 1 && !panel->requestSent(); }, kWaitMs))
            << room.lastMessagesText();
        EXPECT_NE(infoOf(creates()[0]).m_flags & ITableCreationPanelBase::kFlagTemplate, 0u);

        // Create, twice while the reply is pending: one request, a table and not a template.
        dialog.createButton()->click();
        dialog.createButton()->click();
        ASSERT_TRUE(dialogstest::spinUntil([&] { return creates().size() == 2; }, kWaitMs)) << room.lastMessagesText();
        // Another click, now that the room has the request but holds back its reply. The count
        // after the dialog has closed has to be 2: one template and one table.
        dialog.createButton()->click();
        const zad::test::RoomMessage create = creates()[1];
        const Poker::CTableInfo sent = infoOf(create);
        EXPECT_EQ(sent.m_flags & ITableCreationPanelBase::kFlagTemplate, 0u);
        EXPECT_EQ(std::string(sent.m_name.c_str()), "Friday friends");
        EXPECT_EQ(sent.m_gameType, 'H');
        EXPECT_EQ(sent.m_potType, 'U');
        EXPECT_EQ(sent.m_seats, 6u) << "the middle of the room's 2, 6, 9";
        // The password can be read through its typed holder, while the text form of the same
        // message, which may end up in logs, must not contain it.
        EXPECT_EQ(std::string(create.message->valueHolder<CStringUtf8>("password").value().c_str()), "pa55word");
        EXPECT_EQ(create.field("password").find("pa55word"), std::string::npos) << "a secret in the text form";
    };
    manager->openCreateTableDialog(nullptr, 'H');
    EXPECT_TRUE(ran);
    ASSERT_EQ(helper.results, std::vector<int>{ITableCreationPanelBase::kResultCreated}) << room.lastMessagesText();
    EXPECT_TRUE(helper.fixedResults.empty());
    EXPECT_EQ(creates().size(), 2u) << "the pending click sent nothing";

    // The reply's id (above 2^31 - 1) is the cached table's; the list was asked of the
    // application server with the play-now child tables.
    const Poker::CTableInfo cached = manager->dataModel()->tables().getTableInfo(3000000123u);
    EXPECT_EQ(cached.m_id, 3000000123u);
    EXPECT_EQ(std::string(cached.m_name.c_str()), "Friday friends");
    bool listed = false;
    for (const zad::test::RoomMessage& m : room.messages())
    {
        // Lists were already asked for around the login, so only requests that came after the
        // second CreateTable count.
        if (m.server == "game1" && m.typeName == "GetTablesList" && m.order > creates()[1].order)
        {
            listed = true;
            // The game travels as a number: 'H' is 72, so the expected text is "72".
            EXPECT_EQ(m.field("gameType"), std::to_string('H'));
            EXPECT_EQ(m.field("showPlayNowChildTables"), "1");
        }
    }
    EXPECT_TRUE(listed) << room.lastMessagesText();
}

TEST_F(TableCreationRoomTest, ANonNumericIdStoresNothingAndTheDialogStillCloses)
{
    // Starts with digits on purpose: a reader that stops at the first other character would take
    // 12 and store a table under it. The result code is still 0, so for the dialog the creation
    // succeeded.
    room.addRule(RoomRule::on("CreateTable").at("lobby").withResult(RoomResult{0, -1, "12x"}));
    // The same query is repeated after the dialog has closed; equal sizes mean that no table was
    // added.
    const std::size_t before = manager->dataModel()->tables().getCashTables(0).size();
    helper.during = [&](ITableCreationDialog& dialog) {
        auto* panel = dynamic_cast<CTableCreationDesktopPanel*>(dialog.creationPanel());
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(dialogstest::spinUntil([&] { return dialog.createButton()->buttonWindow()->isEnabled(); }));
        panel->nameEdit()->setText("Odd reply");
        panel->passwordEdit()->setText("pa55word");
        panel->passwordConfirmEdit()->setText("pa55word");
        // Any close with 1 submits, as the Create button does.
        dynamic_cast<Poker::scl::IForm*>(&dialog)->endModal(1);
    };
    manager->openCreateTableDialog(nullptr, 'H');
    ASSERT_EQ(helper.results, std::vector<int>{ITableCreationPanelBase::kResultCreated}) << room.lastMessagesText();
    // One request only: the unusable id must not make the form send again.
    EXPECT_EQ(creates().size(), 1u);
    EXPECT_EQ(manager->dataModel()->tables().getCashTables(0).size(), before);
}

}  // namespace

}  // namespace zad_table_creation_room_test
