// The server text panel's links at the scripted room, the answers flowing through the data model
// and the notification pump to the panel and on to the application object: a tournament link
// opens the lobby once LobbyTournamentInfo has arrived, a game-type table link opens the table
// once TablesList has.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/notification_pump.h"
#include "config/core/value_text_converters.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "lobby/dialogs/custom_text_message_panel.h"
#include "protocol/records/table_info.h"
#include "scl/form.h"
#include "scl/screen_size.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_custom_text_message_panel_room_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::forms::ICustomTextMessagePanel;

// Upper limit for one wait on the scripted servers; spinUntil is given a condition and goes on as
// soon as it holds.
constexpr int kWaitMs = 8000;
// The character's value is 72, which is the number the table link carries as its last part.
constexpr std::int32_t kHoldem = 'H';

// Records the windows the application object asks for.
class RecordingHelper : public zad::test::IdleAppManagerHelper
{
public:
    // Notes the table's id and returns null, so a test can count openings without a real table
    // window.
    Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                        const Poker::CTableInfo& table, const void*,
                                        Poker::gui::CPokerDialogsHolder*) override
    {
        tables.push_back(table.m_id);
        return nullptr;
    }
    // Like openTable, it records the request and creates no window; the same id asked for twice is
    // stored twice.
    Poker::gui::IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                                  std::uint32_t tournamentId, std::uint32_t,
                                                  Poker::gui::CPokerDialogsHolder*) override
    {
        lobbies.push_back(tournamentId);
        return nullptr;
    }
    std::vector<std::uint32_t> tables;
    std::vector<std::uint32_t> lobbies;
};

// Both a dialog and a holder of dialogs, so it can create the panel and also be passed to it as
// its holder.
class Lobby : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    Lobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : CWidgetPokerDialog(model, pump, nullptr, false)
    {
        // The fixture owns the object through a unique_ptr, so closing the window must not delete
        // it.
        setAutoDelete(false);
    }
    CStringUtf8 getSkinNodeName() const override { return "/textpanel_host"; }
    CStringUtf8 getDialogId() const override { return "lobby"; }
};

// The tournament id 15 and the table id 33 are the ones the tests put in their links; the table's
// game type has to match the link's as well, or the awaited list would not serve it.
zad::test::RoomScriptOptions roomOptions()
{
    zad::test::RoomScriptOptions options;
    zad::test::ScriptTournament sunday;
    sunday.id = 15;
    sunday.name = "Sunday Special";
    options.tournaments.push_back(sunday);
    zad::test::ScriptTable table;
    table.id = 33;
    table.name = "Oak";
    table.gameType = static_cast<char>(kHoldem);
    options.tables.push_back(table);
    return options;
}

// Brings up a logged-in application object against scripted servers and puts a lobby window in
// front of it. The steps of SetUp depend on each other: the script's answers are installed before
// the connection, the model is configured before login, and the lobby is built once the game
// server is connected.
class TextPanelRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so its failure has to be
        // asked for before going on.
        if (HasFatalFailure())
            return;
        initValueTextConverters();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        // This changes the shared configuration instance; TearDown puts the former value back.
        config()->setEnableSimpleSocket(true);
        // The answers are installed before the model connects, so login and list requests find
        // them ready.
        script = std::make_unique<zad::test::RoomScript>(room, http, roomOptions());
        script->installLogin();
        script->installLobbyLists();
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        manager->notificationPump()->release();
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            // The global string bundle is shared and is loaded under its lock; the inner block
            // releases the lock before the network part begins.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        Poker::cdm::CClientDataModel& model = *manager->dataModel();
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        // Login is sent only after the model reports that it is configured.
        ASSERT_TRUE(dialogstest::spinUntil([&] { return model.loginState().isConfigured(); }, kWaitMs))
            << room.lastMessagesText();
        model.login("alice", "s3cret", "", '_', nullptr);
        // Being logged in is not enough: the table link sends its request to the game server, so
        // that connection must stand too.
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
        // The lobby is null when SetUp stopped at an earlier assertion.
        if (lobby)
            lobby->destroyWindow();
        // The manager was given a plain pointer to the lobby by setMainDialog, so it goes before
        // the object behind that pointer.
        manager.reset();
        lobby.reset();
        script.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    // The panel of a server text in the lobby, as the program's maker gives it.
    ICustomTextMessagePanel* placePanel(const char* text)
    {
        Poker::gui::IPokerPanel* made = lobby->createPanel(
            lobby.get(),
            [&] {
                return Poker::forms::makeTableTextMessagePanel(0, manager->dataModel(), manager->notificationPump(),
                                                               lobby.get(), nullptr, text, 60, false);
            },
            false, false);
        // The cast crosses from one interface of the panel to another and gives null if no panel
        // was made, which is why the tests assert on the result.
        return dynamic_cast<ICustomTextMessagePanel*>(made);
    }
    void destroy(ICustomTextMessagePanel* panel)
    {
        Poker::gui::IPokerPanel* owned = dynamic_cast<Poker::gui::IPokerPanel*>(panel);
        lobby->destroyPanel(owned);
    }
    // The requests of that type a server got, in order.
    std::vector<zad::test::RoomMessage> requests(const char* server, const char* type) const
    {
        std::vector<zad::test::RoomMessage> found;
        // Both the server's name and the message type must match; the same type sent to another
        // server is not counted.
        for (const zad::test::RoomMessage& m : room.messages())
            if (m.server == server && m.typeName == type)
                found.push_back(m);
        return found;
    }

    RecordingHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<Lobby> lobby;
    // Read when the fixture is constructed, before SetUp switches the setting on, so it holds the
    // value to restore.
    bool simpleSocket = config()->enableSimpleSocket();
    // The server names given here are the ones requests() compares with, such as "game1". The
    // script uses the room and the HTTP server and is declared after both, so it is destroyed
    // before them.
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    std::unique_ptr<zad::test::RoomScript> script;
};

TEST_F(TextPanelRoomTest, ATournamentLinkOpensTheLobbyOncePerClickWhenItsInformationArrives)
{
    ICustomTextMessagePanel* panel = placePanel("<a href=\"poker://tournament/15\">Sunday Special</a>");
    ASSERT_NE(panel, nullptr);
    // Taken before the clicks, so that requests already sent while logging in do not count as the
    // link's.
    const std::size_t asked = requests("lobby", "GetLobbyTournamentInfo").size();
    EXPECT_TRUE(panel->onLinkClicked(panel->messageLabel(), "poker://tournament/15"));
    // A second click before the answer arrives is not merged with the first: both wait, and 15 is
    // opened twice.
    EXPECT_TRUE(panel->onLinkClicked(panel->messageLabel(), "poker://tournament/15"));
    ASSERT_TRUE(dialogstest::spinUntil([&] { return helper.lobbies.size() == 2; }, kWaitMs))
        << room.lastMessagesText();
    EXPECT_EQ(helper.lobbies, (std::vector<std::uint32_t>{15, 15}));
    EXPECT_TRUE(panel->pendingTournamentLobbies().empty());
    const std::vector<zad::test::RoomMessage> sent = requests("lobby", "GetLobbyTournamentInfo");
    // Asks for at least one new request rather than one per click; the number of openings is what
    // is fixed at two.
    ASSERT_GT(sent.size(), asked);
    EXPECT_EQ(sent.back().field("tournamentId"), "15");
    // No more clicks, no more lobbies.
    dialogstest::spinFor(300);
    EXPECT_EQ(helper.lobbies.size(), 2u);
    destroy(panel);
}

TEST_F(TextPanelRoomTest, AGameTypeTableLinkAsksForTheListOnceAndOpensTheTableFromIt)
{
    ICustomTextMessagePanel* panel = placePanel("<a href=\"poker://table/33/0/72\">Oak</a>");
    ASSERT_NE(panel, nullptr);
    // The baseline allows the exact check below: one click adds exactly one list request.
    const std::size_t asked = requests("game1", "GetTablesList").size();
    const std::string link = "poker://table/33/0/" + std::to_string(kHoldem);
    EXPECT_TRUE(panel->onLinkClicked(panel->messageLabel(), CStringUtf8(link.c_str())));
    // The server is held from the click on, while its list is still on the way.
    EXPECT_EQ(panel->heldServerCount(), 1u);
    ASSERT_TRUE(dialogstest::spinUntil([&] { return !helper.tables.empty(); }, kWaitMs)) << room.lastMessagesText();
    EXPECT_EQ(helper.tables, std::vector<std::uint32_t>{33});
    EXPECT_TRUE(panel->pendingGameTypeTables().empty());
    const std::vector<zad::test::RoomMessage> sent = requests("game1", "GetTablesList");
    ASSERT_EQ(sent.size(), asked + 1) << room.lastMessagesText();
    EXPECT_EQ(sent.back().field("gameType"), std::to_string(kHoldem));
    // A later list of that type opens nothing more: the link was served.
    Poker::cdm::CNotification listed(20);
    listed.setIntParam(kHoldem);
    // Handed straight to the panel, without the pump, so the check right after it needs no
    // waiting.
    dynamic_cast<Poker::gui::IPokerDialog*>(panel)->handleNotification(listed);
    EXPECT_EQ(helper.tables.size(), 1u);
    // Closing releases the server while the panel object still exists, so the count can be read
    // before destroy() removes it.
    dynamic_cast<Poker::scl::IForm*>(panel)->close(0);
    EXPECT_EQ(panel->heldServerCount(), 0u) << "closing lets go of the server";
    destroy(panel);
}

}  // namespace

}  // namespace zad_custom_text_message_panel_room_test
