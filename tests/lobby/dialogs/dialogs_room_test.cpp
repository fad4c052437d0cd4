// The lobby dialogs with the application object over a room on loopback: the prize box of a
// late-registration result, the links of a server text, the lobby chat and the player search.
#include <QDesktopServices>
#include <QImage>
#include <QWidget>
#include <QMenu>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/notification_pump.h"
#include "base/xml/xml_document.h"
#include "config/poker_configuration.h"
#include "datamodel/login_state.h"
#include "datamodel/server_cb.h"
#include "datamodel/server_info_list.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "lobby/dialogs/connection_state_dialog.h"
#include "lobby/dialogs/custom_text_message_panel.h"
#include "lobby/dialogs/lobby_chat_dialog.h"
#include "lobby/dialogs/player_search_dialog.h"
#include "lobby/dialogs/skinnable_message_box_dialog.h"
#include "scl/screen_size.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/player_level_info.h"
#include "protocol/records/table_info.h"
#include "scl/grid.h"
#include "scl/menu.h"
#include "scl/rich_edit.h"
#include "scl/timer.h"
#include "services/settings.h"
#include "services/table_window_key.h"
#include "datamodel/user_account_info.h"
#include "utils/skinned/lobby_chat_view.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_dialogs_room_test
{

namespace
{

using zad::base::CStringUtf8;
// Upper limit in milliseconds for one wait on the room or on a dialog. It is a ceiling and not a
// delay: the waits end as soon as their condition holds, so raising it only makes failing runs
// slower.
constexpr int kWaitMs = 3000;
// Used as a number as well as a letter: 'H' is 72, so the links built below end in "/72" and the
// room is expected to see gameType "72".
constexpr std::uint32_t kGameTypeHoldem = 'H';

// Records the windows the application object asks for.
class RecordingHelper : public zad::test::IdleAppManagerHelper
{
public:
    // Notes the table's id and returns null, so a test can count the requests without a real table
    // window being made.
    Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                        const Poker::CTableInfo& table, const void*,
                                        Poker::gui::CPokerDialogsHolder*) override
    {
        tables.push_back(table.m_id);
        return nullptr;
    }
    // Notes one entry per call, repeats included, which is what lets the tournament link test tell
    // two clicks from one. No window is made.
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

// The program's table window services as far as this folder makes them: the prize box.
class PrizeServices : public managertest::QuietTableWindowServices
{
public:
    void showTournamentPrize(Poker::gui::IPokerDialog* owner, const CStringUtf8& text) override
    {
        Poker::forms::showTournamentPrizeBox(owner, text);
    }
};

// The main window of the test.
class MainWindow : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    // Auto-delete is off because the fixture owns this object through a unique_ptr. TearDown
    // destroys the window first and frees the object later.
    MainWindow(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : CWidgetPokerDialog(model, pump, nullptr, false)
    {
        setAutoDelete(false);
    }
    CStringUtf8 getSkinNodeName() const override { return "/textpanel_host"; }
    CStringUtf8 getDialogId() const override { return "main"; }
};

// Captures what the program would hand to the browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // In order of arrival. The link test compares entry i with its case i, so the order matters
    // and not just the content.
    std::vector<QUrl> urls;
public slots:
    // QDesktopServices finds this slot by the name "open" through the meta-object system. It must
    // therefore stay a slot taking one QUrl, in a class with Q_OBJECT, and renaming it means
    // changing the string in each setUrlHandler call.
    void open(const QUrl& url) { urls.push_back(url); }
};

// Polls by sleeping: 3000 / 10 gives 300 checks, 10 ms apart. It runs no Qt events itself, so it
// suits conditions that other threads bring about, such as the connection made in SetUp. A
// condition that needs this thread's event loop belongs in pumpUntil.
bool eventually(const std::function<bool()>& condition)
{
    for (int i = 0; i < kWaitMs / 10; ++i)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One more check after the last sleep, so a condition that came true during those 10 ms still
    // counts.
    return condition();
}

// The wait for whatever the dialogs and the application object do in this thread, made through the
// dialogs' shared test support. Callers pass their own limit where 3000 ms does not fit, such as
// the 8000 ms given to a reconnect.
bool pumpUntil(const std::function<bool()>& condition, int ms = kWaitMs)
{
    return dialogstest::spinUntil(condition, ms);
}

class DialogsRoomTest : public managertest::AppManagerHomeTest
{
protected:
    // The order matters: the process-wide settings come before the manager, the data model before
    // the connection to the room, the game server entry before the tests that look it up, and the
    // main window last, because it takes the model and the pump from the manager.
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only. Without this check
        // the code below would go on with a half-made fixture. The derived fixtures repeat the
        // check for the same reason.
        if (HasFatalFailure())
            return;
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        manager->setTableWindowServices(&services);
        // The configuration is a process-wide singleton. Its former value was read into
        // simpleSocket when the fixture was constructed, before this line, and TearDown writes it
        // back.
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        // The lines below dereference the model without further checks, so a missing one has to
        // end the setup here.
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            // The string bundle is global to the process, so it is loaded while holding its own
            // lock. The braces release the lock as soon as the load is done, before any connection
            // is started.
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        Poker::cdm::CClientDataModel& model = *manager->dataModel();
        // The returned reference is kept in a member for the whole test and dropped in TearDown
        // after the manager is gone.
        gameServer = managertest::connectToRoom(model, room, eventually);
        ASSERT_TRUE(gameServer) << room.lastMessagesText();
        gameServer->setAppServer(true);
        // The lobby's game server list: game1 plays hold'em.
        Poker::CServerInfo info;
        // This id ties tables to the server: tables made in the tests carry m_gameServerId 1, and
        // that is how opening one leads to a SelectTable at "game1".
        info.m_id = 1;
        info.m_gameTypes = {static_cast<std::int32_t>(kGameTypeHoldem)};
        model.serverInfoList().update(info, "game",
                                      Poker::cdm::CServerAddress("127.0.0.1", room.port("game1")));
        // State 4 is connected. Other tests set 3 for connecting and 6 for disconnected on the
        // same address, so the address given here must match the one used in the update above.
        model.serverInfoList().setState(Poker::cdm::CServerAddress("127.0.0.1", room.port("game1")), 4);
        model.loginState().setConfigured(true);
        main = std::make_unique<MainWindow>(&model, manager->notificationPump());
        main->createTopLevel(nullptr);
        main->showWindow(true);
        // The manager gets a plain pointer while the fixture keeps ownership, so the main window
        // object has to outlive the manager.
        manager->setMainDialog(main.get());
    }
    // Runs even when SetUp stopped early, hence the null check on main. The window is destroyed
    // first, then the manager that was given a pointer to it, then the window object itself, and
    // last the reference to the server.
    void TearDown() override
    {
        // URL handlers are process-wide, while the catchers are locals of the test bodies and
        // already gone here. Unsetting a scheme that a test did not set does no harm, so this is
        // done for every test.
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        if (main)
            main->destroyWindow();
        manager.reset();
        main.reset();
        gameServer = Poker::cdm::CServerRef();
        // Objects given to deleteLater are freed when their deferred delete event is handled.
        // Sending those events now keeps them from being left over for the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    // Makes a text message panel inside the main window. The factory has to return the general
    // panel type, so the pointer is cast to IPokerPanel on the way in and back on the way out.
    // Either cast yields null on a mismatch, which is why the callers check the result before
    // using it. The callers also destroy the panel through main.
    Poker::forms::ICustomTextMessagePanel* placePanel(const char* text)
    {
        Poker::gui::IPokerPanel* made = main->createPanel(
            main.get(),
            [&]() -> Poker::gui::IPokerPanel* {
                return dynamic_cast<Poker::gui::IPokerPanel*>(Poker::forms::ICustomTextMessagePanel::createInstance(
                    0, manager->dataModel(), manager->notificationPump(), main.get(), nullptr, text, 60, false));
            },
            false, false);
        return dynamic_cast<Poker::forms::ICustomTextMessagePanel*>(made);
    }

    // The manager is built with plain pointers to helper and services. Both are declared before
    // it, so they are destroyed after it even if TearDown did not get to reset it.
    RecordingHelper helper;
    PrizeServices services;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<MainWindow> main;
    // Initialised when the fixture is constructed, so it holds the value from before SetUp changes
    // the setting. Assigning it later would save the changed value.
    bool simpleSocket = config()->enableSimpleSocket();
    // Two servers in one room, addressed by name in the calls that push, wait, close or ask for a
    // port. The lobby answers chat, search and tournament requests, and game1 answers those about
    // tables.
    zad::test::GameRoom room{{zad::test::RoomServerOptions{"lobby"}, zad::test::RoomServerOptions{"game1"}}};
    Poker::cdm::CServerRef gameServer;
};

TEST_F(DialogsRoomTest, ALateRegistrationPrizeShowsTheSkinnedBoxOverTheMainWindow)
{
    // Called by the tests that wait for notifications to come through the pump. The link tests
    // leave it out and hand each notification to the panel themselves.
    manager->notificationPump()->release();
    auto message = zad::test::GameRoom::create("TournamentResultAfterLateRegistrationFinished");
    zad::test::GameRoom::setField(*message, "tournamentId", "600");
    zad::test::GameRoom::setField(*message, "playerEntryIdx", "0");
    zad::test::GameRoom::setField(*message, "withPrize", "1");
    zad::test::GameRoom::setField(*message, "text", "12th place: $40");
    // Sent from the game server and not the lobby. The message passes through the client's own
    // connection and the application object before PrizeServices shows the box, so the whole path
    // is under test.
    room.push("game1", std::move(message));
    ASSERT_TRUE(pumpUntil(
        [] { return dialogstest::shownForm<Poker::forms::CSkinnableMessageBoxDialog>() != nullptr; }))
        << room.lastMessagesText();
    auto* box = dialogstest::shownForm<Poker::forms::CSkinnableMessageBoxDialog>();
    EXPECT_EQ(dialogstest::str(box->getSkinNodeName()), "/tourskinmsgbox");
    EXPECT_EQ(dialogstest::str(box->messageLabel()->text()), "12th place: $40");
    auto* widget = qobject_cast<QWidget*>(box->object());
    EXPECT_EQ(widget->windowTitle(), QString("Tournament"));
    EXPECT_EQ(widget->parentWidget(), qobject_cast<QWidget*>(main->object())) << "over the main window";
    box->okButton()->click();
    // The click need not free the box at once, so its disappearance is waited for and not checked
    // directly.
    EXPECT_TRUE(pumpUntil([] { return dialogstest::liveForms<Poker::forms::CSkinnableMessageBoxDialog>() == 0; }));
}

// Each click leaves its own pending entry, even for the same tournament: two clicks on 15 give two
// entries. One notification about 15 then settles both, and the helper sees two lobby requests.
TEST_F(DialogsRoomTest, ATournamentLinkAsksTheLobbyAndOpensTheLobbyOncePerClickWhenTheDetailsArrive)
{
    Poker::forms::ICustomTextMessagePanel* panel = placePanel("<a href=\"poker://tournament/15\">Sunday</a>");
    ASSERT_NE(panel, nullptr);
    panel->onLinkClicked(panel->messageLabel(), "poker://tournament/15");
    ASSERT_TRUE(room.waitFor("lobby", "GetLobbyTournamentInfo", zad::test::fieldIs("tournamentId", "15"), kWaitMs))
        << room.lastMessagesText();
    panel->onLinkClicked(panel->messageLabel(), "poker://tournament/15");
    EXPECT_EQ(panel->pendingTournamentLobbies().size(), 2u);
    EXPECT_TRUE(helper.lobbies.empty());
    // The details arrive: one lobby request per click.
    Poker::CTournamentInfo tournament;
    tournament.m_id = 15;
    tournament.m_state = 'R';
    // The cache is filled before the notification is sent, so that the tournament's details are
    // already there when the panel handles it. In the opposite order the panel would be told of
    // details it cannot find.
    manager->dataModel()->tournaments().applyTournamentInfo(tournament);
    dynamic_cast<Poker::gui::IPokerDialog*>(panel)->handleNotification(Poker::cdm::CNotification(32, 15u));
    EXPECT_TRUE(panel->pendingTournamentLobbies().empty());
    EXPECT_EQ(helper.lobbies.size(), 2u);
    Poker::gui::IPokerPanel* owned = dynamic_cast<Poker::gui::IPokerPanel*>(panel);
    main->destroyPanel(owned);
}

// Follows one link through its stages: the click holds the server and asks for the list, the
// table's data enters the cache, the notification settles the pending entry, and the table is
// selected at its server.
TEST_F(DialogsRoomTest, AGameTypeTableLinkAsksForTheListOnceAndOpensTheTableWhenItArrives)
{
    Poker::forms::ICustomTextMessagePanel* panel = placePanel("table");
    ASSERT_NE(panel, nullptr);
    const std::string link = "poker://table/33/0/" + std::to_string(kGameTypeHoldem);
    panel->onLinkClicked(panel->messageLabel(), link.c_str());
    const zad::test::RoomWait asked = room.waitFor(
        "game1", "GetTablesList", zad::test::fieldIs("gameType", std::to_string(kGameTypeHoldem)), kWaitMs);
    ASSERT_TRUE(asked) << room.lastMessagesText();
    // The panel keeps hold of the game server from the click until it is closed, not just until
    // the list arrives. The check after close below covers the other end.
    EXPECT_EQ(panel->heldServerCount(), 1u);
    // While that request is pending, a server coming back asks nothing more.
    dynamic_cast<Poker::gui::IPokerDialog*>(panel)->handleNotification(Poker::cdm::CNotification(2));
    // An absence can only be shown by waiting, so this call spends its 300 ms on each passing run.
    // The empty string means that nothing matching came in.
    EXPECT_EQ(room.expectNone("game1", "GetTablesList", {}, 300), "");

    Poker::CTableInfoPermanent permanent;
    permanent.m_id = 33;
    permanent.m_gameType = kGameTypeHoldem;
    permanent.m_seats = 6;
    permanent.m_moneyType = 'R';
    manager->dataModel()->tables().setTablePermanent(33, permanent);
    Poker::CTableInfoState state;
    // The permanent part says what the table is and the state part says where it runs. Without
    // this id the table could not be traced to game1, where SelectTable is expected.
    state.m_gameServerId = 1;
    manager->dataModel()->tables().setTableState(33, state);
    Poker::cdm::CNotification listed(20);
    // The notification names the game type and no table, so the panel has to match it with its
    // pending links by type, here 72.
    listed.setIntParam(static_cast<std::int32_t>(kGameTypeHoldem));
    dynamic_cast<Poker::gui::IPokerDialog*>(panel)->handleNotification(listed);
    EXPECT_TRUE(panel->pendingGameTypeTables().empty());
    // The application object opens it: the table is selected at its server.
    EXPECT_TRUE(room.waitFor("game1", "SelectTable", zad::test::fieldIs("tableId", "33"), kWaitMs))
        << room.lastMessagesText();
    // Closing releases the server but does not free the panel, which is still read on the next
    // line and destroyed separately after that.
    dynamic_cast<Poker::scl::IForm*>(panel)->close(0);
    EXPECT_EQ(panel->heldServerCount(), 0u) << "closing lets go of the server";
    Poker::gui::IPokerPanel* owned = dynamic_cast<Poker::gui::IPokerPanel*>(panel);
    main->destroyPanel(owned);
}

TEST_F(DialogsRoomTest, AGameTypeTableLinkWaitsForItsServerAndAsksWhenAConnectionIsBack)
{
    const Poker::cdm::CServerAddress address("127.0.0.1", room.port("game1"));
    // Set before the click: the panel looks at the server's state when the link is clicked, and
    // with 3 it keeps the link pending and sends nothing.
    manager->dataModel()->serverInfoList().setState(address, 3);
    Poker::forms::ICustomTextMessagePanel* panel = placePanel("table");
    ASSERT_NE(panel, nullptr);
    const std::string link = "poker://table/33/0/" + std::to_string(kGameTypeHoldem);
    panel->onLinkClicked(panel->messageLabel(), link.c_str());
    EXPECT_EQ(room.expectNone("game1", "GetTablesList", {}, 300), "") << "the server is still connecting";
    EXPECT_EQ(panel->pendingGameTypeTables().size(), 1u);
    // Connected, and notification 2 says a connection is back: the list is asked for.
    manager->dataModel()->serverInfoList().setState(address, 4);
    dynamic_cast<Poker::gui::IPokerDialog*>(panel)->handleNotification(Poker::cdm::CNotification(2));
    EXPECT_TRUE(room.waitFor("game1", "GetTablesList",
                             zad::test::fieldIs("gameType", std::to_string(kGameTypeHoldem)), kWaitMs))
        << room.lastMessagesText();
    Poker::gui::IPokerPanel* owned = dynamic_cast<Poker::gui::IPokerPanel*>(panel);
    main->destroyPanel(owned);
}

// The browser is outside the client: no link takes the session's authorisation there, not even
// one to the room's own https host, nor one that wrote it into its own address.
TEST_F(DialogsRoomTest, LinksReachTheBrowserWithoutTheSessionsAuth)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    // Makes room.example.net one of the room's own hosts, so the last three cases cover that host
    // and the first two cover foreign ones.
    manager->setRoomWebHosts({"room.example.net"});
    // Gives the session a token with a recognisable value. Without one, the search for it in the
    // opened addresses could not fail.
    manager->dataModel()->setLastSessionToken("session-secret-1");
    Poker::forms::ICustomTextMessagePanel* panel = placePanel("links");
    ASSERT_NE(panel, nullptr);
    struct Case
    {
        const char* link;
        const char* host;
    };
    // The order must match the order of the clicks, since results are compared by index. The last
    // case already carries the token and a code in its own query, so parameters present in the
    // link have to be removed, not merely left unadded.
    const Case cases[] = {
        {"http://example.com/news?a=1", "example.com"},
        {"https://example.org/promo", "example.org"},
        {"http://room.example.net/promo", "room.example.net"},
        {"https://room.example.net/promo", "room.example.net"},
        {"https://room.example.net/promo?auth=session-secret-1&code=4711", "room.example.net"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(panel->onLinkClicked(panel->messageLabel(), c.link)) << c.link;
    // Asks for exactly one address per link. A link that opened twice would push the count past
    // five, and the wait would fail instead of hiding it.
    ASSERT_TRUE(pumpUntil([&] { return catcher.urls.size() == std::size(cases); })) << catcher.urls.size();
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const QUrl& url = catcher.urls[i];
        EXPECT_EQ(url.host().toStdString(), cases[i].host);
        EXPECT_FALSE(QUrlQuery(url).hasQueryItem("auth")) << url.toString().toStdString();
        EXPECT_FALSE(QUrlQuery(url).hasQueryItem("code")) << url.toString().toStdString();
        // The checks above look for parameters by name. This one searches the whole address, so
        // the token would also be found under another name or in the path.
        EXPECT_EQ(url.toString().toStdString().find("session-secret-1"), std::string::npos);
        // Shows that the address still gets its usual parameters. Dropping the whole query would
        // pass the checks above but fail here.
        EXPECT_TRUE(QUrlQuery(url).hasQueryItem("channel")) << "the other start parameters stay";
    }
    Poker::gui::IPokerPanel* owned = dynamic_cast<Poker::gui::IPokerPanel*>(panel);
    main->destroyPanel(owned);
}

// The connection state dialog writing down its lobby line after every notification it hears.
class WatchedConnectionState : public Poker::forms::CConnectionStateDialog
{
public:
    using CConnectionStateDialog::CConnectionStateDialog;
    // The base class goes first, so the text and image written down are those after the update. A
    // line looks like "3 Lobby server disconnected bad": type, text, image. Other notification
    // types are handled but leave no line.
    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        CConnectionStateDialog::handleNotification(notification);
        const std::int32_t type = notification.type();
        if (type == 1 || type == 2 || type == 3)
            lines.push_back(std::to_string(type) + " " + dialogstest::str(lobbyText()->text()) + " " +
                            imageOf(lobbyImages()));
    }
    // Names the first shown image in the order good, bad, unknown. "none" means that no image is
    // shown, as expected for the game line when the dialog is made without it.
    static std::string imageOf(const CStateImages& images)
    {
        if (images.good->isValid() && !images.good->isHidden())
            return "good";
        if (images.bad->isValid() && !images.bad->isHidden())
            return "bad";
        if (images.unknown->isValid() && !images.unknown->isHidden())
            return "unknown";
        return "none";
    }
    // Oldest first. The last entry is the dialog's latest state, while the earlier ones keep short
    // stages, such as the connection attempt, that polling would miss.
    std::vector<std::string> lines;
};

TEST_F(DialogsRoomTest, TheConnectionStateFollowsTheLobbyConnectionAsItDropsAndComesBack)
{
    manager->notificationPump()->release();
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    const Poker::cdm::CServerAddress game("127.0.0.1", room.port("game1"));
    Poker::CServerInfo info;
    info.m_id = 1;
    info.m_isAppServer = true;
    // Same id and address as in SetUp, now marked as an application server. The state 4 set there
    // has to survive this update, because the dialog is expected to show the game server as
    // connected before the state is set again.
    model.serverInfoList().update(info, "game", game);
    // Each pass makes its own dialog and drops the lobby connection once more. The second pass
    // therefore relies on the first having waited until the connection was back.
    for (bool showGame : {true, false})
    {
        WatchedConnectionState dialog(&model, manager->notificationPump(), showGame);
        // The dialog lives on the stack, so it must not delete itself when its window goes.
        dialog.setAutoDelete(false);
        dialog.createTopLevel(nullptr);
        dialog.showWindow(true);
        ASSERT_TRUE(dialog.isValid());
        EXPECT_EQ(dialogstest::str(dialog.lobbyText()->text()), "Lobby server connected");
        EXPECT_EQ(WatchedConnectionState::imageOf(dialog.lobbyImages()), "good");
        EXPECT_EQ(dialog.gameText()->isHidden(), !showGame) << showGame;
        EXPECT_EQ(WatchedConnectionState::imageOf(dialog.gameImages()), showGame ? "good" : "none");

        // Counted before the connection is closed, so that one more than this number can only be
        // the new connection.
        const std::size_t connections = room.connections("lobby").size();
        room.close("lobby");
        // rfind with position 0 matches only at the start, so this asks whether the line begins
        // with "3 ". The check for an empty list comes first because back() on an empty vector is
        // undefined.
        ASSERT_TRUE(pumpUntil([&] { return !dialog.lines.empty() && dialog.lines.back().rfind("3 ", 0) == 0; }))
            << room.lastMessagesText();
        EXPECT_EQ(dialog.lines.back(), "3 Lobby server disconnected bad");
        // The connection comes back by itself: the attempt, then the connection, which the room
        // takes in on its own thread, maybe after the client has counted it as made.
        ASSERT_TRUE(pumpUntil([&] { return dialog.lines.back().rfind("2 ", 0) == 0; }, 8000));
        EXPECT_EQ(dialog.lines.back(), "2 Lobby server connected good");
        ASSERT_TRUE(room.waitForConnections("lobby", connections + 1));
        const auto attempt = std::find_if(dialog.lines.begin(), dialog.lines.end(),
                                          [](const std::string& line) { return line.rfind("1 ", 0) == 0; });
        ASSERT_NE(attempt, dialog.lines.end());
        // Both texts are right. The dialog reads the current state when it handles the
        // notification, not the state when it was sent, so a quick reconnect can already show as
        // connected.
        EXPECT_TRUE(*attempt == "1 Lobby server connecting unknown" || *attempt == "1 Lobby server connected good")
            << *attempt;
        EXPECT_EQ(dialog.gameText()->isHidden(), !showGame) << "the game line keeps to the flag";

        if (showGame)
        {
            // The game line's three images, as the skin paints them at (18, 66).
            struct Case
            {
                std::int32_t state;
                const char* text;
                std::uint32_t pixel;
            };
            const Case cases[] = {{4, "Game server connected", 0x108030},
                                  {6, "Game server disconnected", 0x901010},
                                  {3, "Game server connecting", 0x606060}};
            for (const Case& c : cases)
            {
                model.serverInfoList().setState(game, c.state);
                // Handed over directly so that the dialog reads the new state at once. The dialog
                // reacts to the notification and takes the text and image from the server list.
                dialog.handleNotification(Poker::cdm::CNotification(2));
                EXPECT_EQ(dialogstest::str(dialog.gameText()->text()), c.text);
                const QImage image = qobject_cast<QWidget*>(dialog.object())->grab().toImage();
                // rgb() has the alpha in its top byte, so an opaque pixel reads 0xFF108030. The
                // mask leaves 0x108030, the form used in the table of cases.
                EXPECT_EQ(image.pixelColor(18, 66).rgb() & 0xFFFFFFu, c.pixel) << c.state;
                EXPECT_EQ(image.pixelColor(18, 30).rgb() & 0xFFFFFFu, 0x20C040u) << "the lobby stays connected";
                // Keeps a picture for looking at, and the result of saving is not checked. The
                // variable is put in front as it is, so a folder needs its own trailing separator.
                // When it is unset the name is relative, for example
                // "connection_state_game_4.png".
                image.save(QString::fromLocal8Bit(qgetenv("ZAD_PICTURES")) + "connection_state_game_" +
                           QString::number(c.state) + ".png");
            }
            // The last case left the server connecting. Setting it back gives the next pass the
            // same start as the first.
            model.serverInfoList().setState(game, 4);
        }
        dialog.destroyWindow();
    }
}

// ---- The lobby chat and the player search at the room ----

using ChatList = Poker::CVectorFieldDescriptor<Poker::CChatMessageInfo>::Holder;
using TableList = Poker::CVectorFieldDescriptor<Poker::CTableInfo>::Holder;
// Also part of the settings path where blocked players are stored, so the blocking test's
// "PlayerSpecificOptions/1001/..." has to change together with this.
constexpr std::uint32_t kOwnPlayerId = 1001;

// A table window stand-in registered under a table's key.
class OpenTableWindow : public Poker::gui::CWidgetPokerDialog
{
public:
    // The key serves as the dialog's id and should be the one the window is registered under.
    // Auto-delete is off because the fixture owns the window.
    OpenTableWindow(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, CStringUtf8 key)
        : CWidgetPokerDialog(model, pump, nullptr, false), m_key(std::move(key))
    {
        setAutoDelete(false);
    }
    CStringUtf8 getSkinNodeName() const override { return "/textpanel_host"; }
    CStringUtf8 getDialogId() const override { return m_key; }

private:
    CStringUtf8 m_key;
};

class LobbyChatRoomTest : public DialogsRoomTest
{
protected:
    void SetUp() override
    {
        DialogsRoomTest::SetUp();
        if (HasFatalFailure())
            return;
        // The saved input is shared by the whole process and returned by reference. It is emptied
        // here and again in TearDown, so text typed in one test does not turn up in the next chat.
        Poker::forms::ILobbyChatDialog::savedInput() = CStringUtf8();
        manager->notificationPump()->release();
        Poker::cdm::CClientDataModel& model = *manager->dataModel();
        // Sets up a player who may chat: logged in, with a player id, the chat permission and a
        // level that allows chat. The account's level 3 is looked up in the list of levels, so
        // both numbers have to agree.
        model.loginState().setLoggedIn(true);
        model.playerState().setPlayerId(kOwnPlayerId);
        model.playerState().setPermissions({Poker::cdm::CChatFloodControl::kChatPermission});
        Poker::cdm::CUserAccountInfo account;
        account.playerLevel = 3;
        model.playerState().setAccountInfo(account);
        Poker::CPlayerLevelInfo level;
        level.m_id = 3;
        level.m_permissionFlags = Poker::CPlayerLevelInfo::kAllowUseChat;
        model.setPlayerLevels({level});
    }
    void TearDown() override
    {
        // The chat can be gone by now, because a test or the application closed it. Whether it is
        // alive is asked through chatDialog before chat is touched, and the order of these
        // conditions keeps a freed object from being used.
        if (chat != nullptr && Poker::gui::IPokerDialog::isAlive(chatDialog) && chat->chatForm().formWindow()->isValid())
            chat->chatForm().close(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pumpUntil([&] { return !Poker::gui::IPokerDialog::isAlive(chatDialog); }, 1000);
        Poker::forms::ILobbyChatDialog::savedInput() = CStringUtf8();
        Poker::cc::CSettings().remove("Settings/Chat/PlayerColor");
        DialogsRoomTest::TearDown();
    }

    // As the main lobby does it: made over the application's holder, handed to the application.
    Poker::forms::ILobbyChatDialog* openChat()
    {
        chat = Poker::forms::ILobbyChatDialog::createInstance(manager->dataModel(), manager->notificationPump(),
                                                             manager.get(), nullptr, nullptr, 2, CStringUtf8());
        // A second pointer to the same chat under its dialog type. It is the one used to ask
        // whether the chat is still alive.
        chatDialog = &chat->chatDialog();
        manager->showLobbyChatDialog(chatDialog);
        EXPECT_TRUE(chat->chatForm().formWindow()->isValid());
        EXPECT_TRUE(pumpUntil([&] {
            Poker::scl::CTimer* timer = chat->chatForm().formWindow()->timer(Poker::forms::ILobbyChatDialog::kHistoryTimerId);
            return timer == nullptr || !timer->isRunning();
        }));
        return chat;
    }
    std::string input() const
    {
        CStringUtf8 text;
        chat->chatInput()->plainText(text);
        return dialogstest::str(text);
    }
    std::string shown() const
    {
        CStringUtf8 text;
        chat->chatWindow()->plainText(text);
        return dialogstest::str(text);
    }
    // Builds a lobby chat message holding one line. Author id 0 stands for the room itself and any
    // other id for a player, and an empty colour leaves the choice to the view.
    std::unique_ptr<Poker::CMessage> roomLine(std::uint32_t authorId, const char* author, const char* text,
                                              const char* colour)
    {
        static int second = 0;
        auto message = zad::test::GameRoom::create("Chat");
        zad::test::GameRoom::setField(*message, "tableId", "0");
        Poker::CChatMessageInfo line;
        line.m_authorId = authorId;
        line.m_author = author;
        line.m_message = text;
        line.m_color = colour;
        // The counter gives neighbouring lines different times. The remainder is taken before the
        // addition, so the seconds run from 10 to 59, always two digits, and start again at 10
        // after fifty lines. It is static and so runs on from one test to the next.
        line.m_creationTime = CStringUtf8(("2030-01-01 12:00:" + std::to_string(10 + second++ % 50)).c_str());
        message->holderAs<ChatList>("chatMessage").append(line);
        return message;
    }

    Poker::forms::ILobbyChatDialog* chat = nullptr;
    Poker::gui::IPokerDialog* chatDialog = nullptr;
};

TEST_F(LobbyChatRoomTest, TheApplicationKeepsTheChatShowsItAgainAndForgetsItOnceClosed)
{
    openChat();
    QWidget* window = qobject_cast<QWidget*>(chat->chatForm().formWindow()->object());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(manager->findPokerDialog(Poker::forms::ILobbyChatDialog::kNode, false), chatDialog);
    // Null means to show the chat the application already has. While one is open the count stays
    // at 1, and after it has closed the same call makes nothing.
    manager->showLobbyChatDialog(nullptr);
    EXPECT_EQ(dialogstest::liveForms<Poker::forms::ILobbyChatDialog>(), 1) << "the same window again";
    chat->chatForm().close(0);
    ASSERT_TRUE(pumpUntil([&] { return !Poker::gui::IPokerDialog::isAlive(chatDialog); }));
    EXPECT_EQ(manager->findPokerDialog(Poker::forms::ILobbyChatDialog::kNode, false), nullptr);
    manager->showLobbyChatDialog(nullptr);
    EXPECT_EQ(dialogstest::liveForms<Poker::forms::ILobbyChatDialog>(), 0) << "the application forgot it";
    chat = nullptr;
}

TEST_F(LobbyChatRoomTest, SendPostsAChatToTheLobbyAndOnlyAResultClearsTheInput)
{
    Poker::common::CPokerConfiguration::instance()->setSavePlayerChatColorOnServer(false);
    // The stored number has red in its lowest byte: 0xFF3020A0 gives red A0, green 20 and blue 30,
    // which is sent to the room as "#A02030".
    Poker::cc::CSettings().setUInt("Settings/Chat/PlayerColor", 0xFF3020A0u);
    // Each rule answers once, so the first post gets a Result and the second falls to the rule
    // below.
    room.addRule(zad::test::RoomRule::on("Chat").at("lobby").withResult({0, -1, ""}).once());
    // The second post is answered by another message that names it.
    room.addRule(zad::test::RoomRule::on("Chat").at("lobby").withReply([](const zad::test::RoomMessage& asked) {
        auto reply = zad::test::GameRoom::create("LobbyState");
        // The reply carries the id of the post, so it ends the pending request although it is not
        // a Result. That separates "answered" from "accepted", which is the difference this test
        // is about.
        zad::test::GameRoom::setField(*reply, "srcMsgId", std::to_string(asked.id));
        return reply;
    }).once());
    openChat();
    chat->chatInput()->appendText("good luck");
    chat->sendButton()->click();
    const zad::test::RoomWait posted = room.waitFor("lobby", "Chat", {}, kWaitMs);
    ASSERT_TRUE(posted) << room.lastMessagesText();
    EXPECT_EQ(posted.message->field("tableId"), "0");
    EXPECT_EQ(posted.message->field("history"), "0");
    const ChatList& lines = posted.message->message->holderAs<ChatList>("chatMessage");
    ASSERT_EQ(lines.count(), 1u);
    EXPECT_EQ(dialogstest::str(lines.at(0).m_message), "good luck");
    EXPECT_EQ(dialogstest::str(lines.at(0).m_color), "#A02030");
    ASSERT_TRUE(pumpUntil([&] { return input().empty(); })) << "the Result clears the input";
    EXPECT_TRUE(pumpUntil([&] { return chat->chatInput()->richEditWindow()->isEnabled(); }));

    chat->chatInput()->appendText("keep me");
    const std::int32_t enter = 0x01000004;
    ASSERT_TRUE(chat->focusInput());
    // The second post goes through the form's key handler, the first through the button, so both
    // ways of sending are covered. The input has to have the focus beforehand.
    dynamic_cast<Poker::scl::IForm*>(chatDialog)->onKeyDown(enter, 0, CStringUtf8("\r"), 0);
    ASSERT_TRUE(room.waitFor("lobby", "Chat", {}, kWaitMs)) << room.lastMessagesText();
    // Waits until the reply has been taken in. Checking the text earlier would prove nothing,
    // since it is still there while the request is pending.
    ASSERT_TRUE(pumpUntil([&] { return !manager->dataModel()->isRequestPending(0, 0); }));
    EXPECT_TRUE(pumpUntil([&] { return chat->chatInput()->richEditWindow()->isEnabled(); }));
    EXPECT_EQ(input(), "keep me") << "a reply that is no Result leaves the text";
}

TEST_F(LobbyChatRoomTest, OtherPlayersLinesAndColoursFromTheRoomAreShownAsText)
{
    openChat();
    // Name, text and colour all hold characters with a meaning in HTML or CSS. Name and text must
    // appear letter for letter, and a colour that is not usable must not get into the style
    // attribute at all.
    room.push("lobby", roomLine(9, "<i>eve</i>", "<b>x</b>", "red;x:y"));
    room.push("lobby", roomLine(0, "Room", "tournament at 8", ""));
    ASSERT_TRUE(pumpUntil([&] { return chat->view()->rowCount() == 2; })) << room.lastMessagesText();
    const std::string text = shown();
    EXPECT_NE(text.find("<i>eve</i>:"), std::string::npos) << text;
    EXPECT_NE(text.find("<b>x</b>"), std::string::npos) << text;
    const std::string html = dialogstest::str(chat->view()->html());
    EXPECT_EQ(html.find("red;x:y"), std::string::npos);
    EXPECT_NE(html.find("style=\"color:#000000\">&lt;b&gt;x&lt;/b&gt;"), std::string::npos)
        << "the default colour of the view: " << html;
    EXPECT_NE(html.find("style=\"color:#C00000\">tournament at 8"), std::string::npos)
        << "a room line in colour 1: " << html;
}

TEST_F(LobbyChatRoomTest, BlockingAnAuthorGoesToTheApplicationsPlayerOptions)
{
    openChat();
    room.push("lobby", roomLine(5, "bob", "spam", ""));
    ASSERT_TRUE(pumpUntil([&] { return chat->view()->rowCount() == 1; })) << room.lastMessagesText();
    chat->onContextMenu(chat->chatWindow(), Poker::scl::CPoint(100, 100), Poker::scl::CPoint(40, 12));
    ASSERT_EQ(chat->selectedMessage(), 0);
    // The menu is a real popup opened by the call above. It is hidden and the command run
    // directly, so the test does not depend on mouse events.
    chat->lineMenu()->qmenu()->hide();
    ASSERT_TRUE(chat->lineMenu()->executeCommand(Poker::forms::ILobbyChatDialog::kBlockItemId));
    EXPECT_TRUE(manager->isPlayerChatBlocked(5));
    // The default "?" tells a missing entry from an empty one. The value is the id of the blocked
    // author, stored under the own player's id.
    EXPECT_EQ(dialogstest::str(Poker::cc::CSettings().getString(
                  "PlayerSpecificOptions/1001/BlockPlayerChatMessages", CStringUtf8("?"))),
              "5");
    // Later lines of that player are not shown.
    room.push("lobby", roomLine(5, "bob", "more spam", ""));
    // Sent after the blocked line on the same connection. Once "hello" is shown, the earlier line
    // has been handled as well, so its absence below means that it was dropped and not that it is
    // late.
    room.push("lobby", roomLine(6, "amy", "hello", ""));
    ASSERT_TRUE(pumpUntil([&] { return shown().find("hello") != std::string::npos; }));
    EXPECT_EQ(shown().find("more spam"), std::string::npos);
}

class PlayerSearchRoomTest : public DialogsRoomTest
{
protected:
    void SetUp() override
    {
        DialogsRoomTest::SetUp();
        if (HasFatalFailure())
            return;
        manager->notificationPump()->release();
        // Player 77 sits at cash table 31 (game1) twice over and at a table of tournament 900;
        // player 78 ("carol") at table 31 alone.
        room.addRule(zad::test::RoomRule::on("GetPlayerTablesByNick").withReply([](const zad::test::RoomMessage& asked) {
            auto reply = zad::test::GameRoom::create("PlayerTables");
            zad::test::GameRoom::setField(*reply, "srcMsgId", std::to_string(asked.id));
            const bool bob = asked.field("nick") == "bob";
            const bool carol = asked.field("nick") == "carol";
            const bool known = bob || carol;
            zad::test::GameRoom::setField(*reply, "playerId", bob ? "77" : carol ? "78" : "0");
            zad::test::GameRoom::setListLength(*reply, "tables", 0);
            auto& list = reply->holderAs<TableList>("tables");
            std::vector<std::string> entries;
            if (known)
            {
                for (std::uint32_t id : bob ? std::vector<std::uint32_t>{31u, 40u, 31u} : std::vector<std::uint32_t>{31u})
                {
                    Poker::CTableInfo table;
                    table.m_id = id;
                    table.m_name = id == 31 ? "Cash 31" : "Final table";
                    // The tournament number is what sets table 40 apart: 900 makes it a
                    // tournament's table, which the dialog does not open, while 0 leaves table 31
                    // a cash table.
                    table.m_tour = id == 31 ? 0 : 900;
                    table.m_moneyType = 'R';
                    table.m_gameType = kGameTypeHoldem;
                    table.m_gameServerId = 1;
                    list.append(table);
                    // The size is read before the entry is added, so the entries run "0", "1", "2"
                    // and stay in step with the tables at the same positions.
                    entries.push_back(std::to_string(entries.size()));
                }
            }
            zad::test::GameRoom::setList(*reply, "playerEntryIdxs", entries);
            return reply;
        }));
        dialog = std::make_unique<Poker::forms::CPlayerSearchDialog>(manager->dataModel(), manager->notificationPump(),
                                                                     CStringUtf8());
        dialog->createTopLevel(nullptr);
        dialog->showWindow(true);
    }
    // The windows go before the base TearDown, which destroys the manager whose model and pump
    // they were given. A test may have closed the dialog already, hence the isValid checks.
    void TearDown() override
    {
        if (dialog && dialog->isValid())
            dialog->destroyWindow();
        dialog.reset();
        if (tableWindow && tableWindow->isValid())
            tableWindow->destroyWindow();
        tableWindow.reset();
        DialogsRoomTest::TearDown();
    }
    // Looks a table up by id so that the tests need not know the order of the rows. The result is
    // the row number the grid takes, or -1 when the table is not listed, which is why a result of
    // at least 0 serves as a check that it is there.
    std::int32_t rowOf(std::uint32_t tableId) const
    {
        for (std::size_t row = 0; row < dialog->rows().view().size(); ++row)
            if (dialog->rows().at(row).m_id == tableId)
                return static_cast<std::int32_t>(row);
        return -1;
    }

    std::unique_ptr<Poker::forms::CPlayerSearchDialog> dialog;
    std::unique_ptr<OpenTableWindow> tableWindow;
};

TEST_F(PlayerSearchRoomTest, TheLobbyAnswersTheSearchAndTheGridShowsTheFoundTables)
{
    dialog->search("bob");
    const zad::test::RoomWait asked = room.waitFor("lobby", "GetPlayerTablesByNick", zad::test::fieldIs("nick", "bob"), kWaitMs);
    ASSERT_TRUE(asked) << room.lastMessagesText();
    EXPECT_EQ(asked.message->field("synchronous"), "0");
    // The reply lists three entries but table 31 twice, and the grid shows a table once, so two
    // rows are right.
    ASSERT_TRUE(pumpUntil([&] { return dialog->rows().view().size() == 2; })) << room.lastMessagesText();
    EXPECT_EQ(dialog->foundPlayerId(), 77u);
    EXPECT_GE(rowOf(31), 0);
    EXPECT_GE(rowOf(40), 0);
    EXPECT_TRUE(dialog->inviteButton()->isEnabled());

    dialog->search("nobody");
    // An unknown player leaves one row, not none, because the message itself takes up a row. Both
    // conditions are needed to be sure that bob's rows are gone.
    ASSERT_TRUE(pumpUntil([&] { return dialog->foundPlayerId() == 0 && dialog->rows().view().size() == 1; }));
    EXPECT_EQ(dialogstest::str(dialog->getCellText(*dialog->grid(), 0, "nick")), "Player not found");
    EXPECT_FALSE(dialog->inviteButton()->isEnabled());
    EXPECT_FALSE(dialog->openTableButton()->isEnabled());
}

TEST_F(PlayerSearchRoomTest, OpenBringsAnOpenWindowForwardElseTheApplicationOpensTheTable)
{
    dialog->search("bob");
    ASSERT_TRUE(pumpUntil([&] { return dialog->rows().view().size() == 2; })) << room.lastMessagesText();
    // The tournament's table is never opened.
    dialog->grid()->selectRow(rowOf(40));
    dialog->updateCaption();
    EXPECT_FALSE(dialog->openTableButton()->isEnabled());
    // Called past the disabled button, to show that the refusal lies in the opening itself and not
    // just in the button.
    dialog->openSelectedTable();
    EXPECT_EQ(room.expectNone("game1", "SelectTable", {}, 200), "");

    // A window of table 31 is open: it comes forward, nothing is asked.
    const CStringUtf8 key = Poker::gui::makeTableWindowKey(false, 31, false, 0);
    tableWindow = std::make_unique<OpenTableWindow>(manager->dataModel(), manager->notificationPump(), key);
    tableWindow->createTopLevel(nullptr);
    tableWindow->showWindow(true);
    manager->registerPokerDialog(tableWindow.get(), key);
    dialog->grid()->selectRow(rowOf(31));
    dialog->updateCaption();
    ASSERT_TRUE(dialog->openTableButton()->isEnabled());
    dialog->openTableButton()->click();
    // The server is held even though only an existing window came forward. It is released when the
    // dialog closes, as checked at the end.
    EXPECT_TRUE(dialog->holdsServer());
    EXPECT_EQ(room.expectNone("game1", "SelectTable", {}, 300), "");
    // Takes the window out of the application's register while the window itself stays open. The
    // next attempt then finds nothing under the key and has to go to the server.
    manager->unregisterPokerDialog(tableWindow.get(), key, 0);

    // Without a window the application opens it: the table is selected at its server.
    dialog->onCellDoubleClick(*dialog->grid(), rowOf(31), 0);
    EXPECT_TRUE(room.waitFor("game1", "SelectTable", zad::test::fieldIs("tableId", "31"), kWaitMs))
        << room.lastMessagesText();
    dialog->close(0);
    EXPECT_FALSE(dialog->holdsServer()) << "closing lets go of the server";
}

// The found player's first table is chosen as the reply arrives: Open table opens it at once,
// without a click on its row first.
TEST_F(PlayerSearchRoomTest, TheFirstFoundTableIsChosenSoOpenTableWorksWithoutARowClick)
{
    dialog->search("carol");
    ASSERT_TRUE(pumpUntil([&] { return dialog->rows().view().size() == 1 && dialog->foundPlayerId() == 78; }))
        << room.lastMessagesText();
    // Carol has one row and it is a cash table, so the chosen first row is sure to be one that can
    // be opened.
    EXPECT_EQ(dialog->grid()->selectedRow(), 0);
    ASSERT_TRUE(dialog->openTableButton()->isEnabled());
    dialog->openTableButton()->click();
    EXPECT_TRUE(room.waitFor("game1", "SelectTable", zad::test::fieldIs("tableId", "31"), kWaitMs))
        << room.lastMessagesText();
}

TEST_F(PlayerSearchRoomTest, ProfileOpensThePlayersPageInTheBrowser)
{
    const std::string config =
        "<mini-config><custom-options><option name=\"PlayerProfileURL\" value=\"https://room.example.net/profile\"/>"
        "</custom-options><rate-table/></mini-config>";
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8(config.c_str()));
    // Loaded before the profile page is asked for, since the address of the page comes from this
    // option.
    manager->dataModel()->miniConfig().load(document.root());
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    // No player has been found yet, so this must open nothing. That is checked further down, where
    // exactly one address is expected after the button was clicked.
    dialog->openProfilePage();
    dialog->search("bob");
    ASSERT_TRUE(pumpUntil([&] { return dialog->foundPlayerId() == 77u; })) << room.lastMessagesText();
    ASSERT_TRUE(dialog->profileButton()->isEnabled());
    dialog->profileButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return !catcher.urls.empty(); }));
    ASSERT_EQ(catcher.urls.size(), 1u) << "nothing before a player was found";
    EXPECT_EQ(catcher.urls[0].host().toStdString(), "room.example.net");
    EXPECT_EQ(catcher.urls[0].path().toStdString(), "/profile");
    // The id of the found player is added to the configured address as a query parameter, while
    // host and path stay as configured.
    EXPECT_EQ(QUrlQuery(catcher.urls[0]).queryItemValue("playerId").toStdString(), "77");
}

}  // namespace

}  // namespace zad_dialogs_room_test

#include "dialogs_room_test.moc"
