/*
 * Follows a click on a word of a lobby row through a real application manager to its result: a
 * message that a scripted game room receives, or a window that opens. start() connects, lists the
 * tables and can log in; makePanel() places the row panel; clickAt() then acts on a table at a
 * point. The panel works through deferred calls, so the tests wait with pumpUntil() or
 * awaitMessage(), which keep the Qt loop and the notification pump going together. RoomHelper and
 * PlayNowServices stand between the manager and its windows and record what was asked for.
 */
#include "lobby/shell/tables_list_item_built_in_panel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "config/poker_configuration.h"
#include "datamodel/server_address.h"
#include "gui/skins_manager.h"
#include "lobby/shell/play_now_confirm_dialog.h"
#include "lobby/shell/tournaments_list_item_built_in_panel.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_option_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "services/table_window_key.h"
#include "table/dialogs/password_dialog.h"
#include "table/poker/table_dialog.h"
#include "table/window/table_dialog_base.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/support/captured_log.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/poker/poker_table_test_skins.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_list_item_built_in_panels_room_test
{

namespace
{

using namespace shelltest;
using Poker::forms::CPlayNowConfirmDialog;
using Poker::forms::CTablesListItemBuiltInPanel;
using Poker::gui::CWidgetPokerDialog;
using Poker::gui::IPokerPanel;
using zad::test::RoomResult;
using zad::test::RoomRule;
using zad::test::RoomScript;
using OptionsHolder = Poker::CVectorFieldDescriptor<Poker::CPlayerOptionInfo>::Holder;

constexpr std::uint32_t kFull = 11;
constexpr std::uint32_t kFree = 12;
// Last in tables(), and therefore the table start() waits for. It becomes a fast-fold table only
// where a test sets the flag.
constexpr std::uint32_t kFastFoldTable = 13;
// Unlikely to turn up in a log for another reason, so finding it there means that the password was
// written out.
constexpr const char* kSecret = "Wq4-room-secret";
// A message type. Table kFree happens to have the same number, but the two are unrelated.
constexpr std::uint32_t kJoinWaitListType = 12;
constexpr std::uint32_t kPlayerOptionsType = 385;

// The login dialog logs the room's player in; a table opening makes a window-less table window
// registered under the table's key, or, with `pokerWindows`, the real poker table window as the
// program makes it.
class RoomHelper : public zad::test::IdleAppManagerHelper
{
public:
    // No window appears: the player is logged in at once. `logins` counts the times the program
    // asked for a login; start() calls the manager's login directly and so adds nothing to it.
    bool showLoginDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                         Poker::gui::IPokerDialog*) override
    {
        ++logins;
        app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        return true;
    }
    Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                        const Poker::CTableInfo& table, const void*,
                                        Poker::gui::CPokerDialogsHolder* holder) override
    {
        // Must be set before the click that opens the table, as the choice is made anew on each
        // call.
        if (pokerWindows)
        {
            Poker::forms::ITableDialog* made = Poker::forms::ITableDialog::createInstance(model, pump, table, 0, holder);
            // The window gets its manager before createTopLevel(), so the manager is already there
            // for whatever the window does while it comes up.
            dynamic_cast<Poker::gui::ITableDialogBase*>(made)->setAppManager(app);
            dynamic_cast<Poker::scl::IForm*>(made)->createTopLevel(nullptr);
            opened.push_back(made);
            return dynamic_cast<Poker::gui::IPokerDialog*>(made);
        }
        auto window = std::make_unique<managertest::FakeTableWindow>(holder, Poker::cc::TableWindowKind{true, true, false, 0}, table.m_id);
        // Registered under the same form of key that a real table window is looked up by, so the
        // manager can find the fake for its table.
        holder->registerPokerDialog(window.get(),
                                    Poker::gui::makeTableWindowKey(false, table.m_id, false, 0));
        // The vector holds pointers, so growing it moves no window, and the raw pointer registered
        // above stays valid.
        windows.push_back(std::move(window));
        return windows.back().get();
    }
    Poker::gui::IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                                  std::uint32_t tournamentId, std::uint32_t flag,
                                                  Poker::gui::CPokerDialogsHolder*) override
    {
        // Only recorded. Null tells the caller that no window was made.
        lobbies.push_back({tournamentId, flag});
        return nullptr;
    }
    // Null until the table has been opened, which lets a test poll it while the opening is still
    // on its way.
    managertest::FakeTableWindow* window(std::uint32_t tableId)
    {
        for (const auto& w : windows)
            if (w->windowTableId() == tableId)
                return w.get();
        return nullptr;
    }
    // Not owning. The fixture sets it right after making the manager, which itself needs the
    // helper first.
    Poker::cc::CAppManager* app = nullptr;
    int logins = 0;
    bool pokerWindows = false;
    // Not owning, unlike `windows` below. TearDown() closes those that are still alive.
    std::vector<Poker::forms::ITableDialog*> opened;
    std::vector<std::unique_ptr<managertest::FakeTableWindow>> windows;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> lobbies;
};

// The table services of the program for the play-now question: the real dialog over the
// manager's model and pump.
class PlayNowServices : public managertest::QuietTableWindowServices
{
public:
    // Counts the question and then lets the real dialog answer it. `password` is passed through
    // for the dialog to fill in.
    bool confirmPlayNow(Poker::gui::IPokerDialog* parent, const Poker::CTableInfo& table, CStringUtf8& password) override
    {
        ++asked;
        return CPlayNowConfirmDialog::confirm(app->dataModel(), app->notificationPump(), parent, table, password);
    }
    Poker::cc::CAppManager* app = nullptr;
    int asked = 0;
};

// Holds a whole client for each test: the manager with its model and pump, the room it talks to
// and the host for the row panel.
class ListItemPanelsRoomTest : public ShellTest
{
protected:
    void SetUp() override
    {
        // Set ahead of the base set-up, so that it already holds while that runs.
        fixtureCurrencies = false;
        ShellTest::SetUp();
        auto* config = Poker::common::CPokerConfiguration::instance();
        // The configuration is one instance for the whole process, so the old value is kept and
        // put back at the end of TearDown().
        m_simpleSocket = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        ASSERT_TRUE(m_dir.isValid());
        // Sends settings to the temporary folder, so a run neither depends on the user's settings
        // nor changes them. It has to come before the manager, because setPath() does not affect
        // QSettings objects that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + "/settings");
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        app = std::make_unique<Poker::cc::CAppManager>(
            &helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()), m_dir.path() + "/run");
        // The manager takes the helper in its constructor, so the pointer back can be filled in
        // only now, before anything can ask for a login or a table.
        helper.app = app.get();
        services.app = app.get();
        app->initDataModel(false);
        app->notificationPump()->release();
        app->setTableWindowServices(&services);
        m_host = std::make_unique<HostDialog<CWidgetPokerDialog>>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    void TearDown() override
    {
        // The panel goes first, as it was given the manager's model and pump. isAlive() covers a
        // panel that is already gone.
        if (m_panel != nullptr && IPokerPanel::isAlive(m_panel))
            m_host->destroyPanel(m_panel);
        // The poker windows go through their close path before the pump they report to, without
        // the leave question of a seated player (-1: closed quietly).
        for (Poker::forms::ITableDialog* window : helper.opened)
        {
            if (Poker::gui::IPokerDialog::isAlive(dynamic_cast<Poker::gui::IPokerDialog*>(window)))
                dynamic_cast<Poker::cc::ITableWindow*>(window)->closeTableWindow(-1);
        }
        helper.opened.clear();
        // Closes a password dialog that a test left open, for example after a failed assertion.
        // Other top-level widgets give null in the cast and are left alone.
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (dynamic_cast<Poker::forms::CPasswordDialog*>(Poker::scl::IWindow::fromObject(widget)) != nullptr)
                widget->close();
        }
        spinFor(50);
        m_host.reset();
        // Carries out pending deleteLater() calls now, while the manager, model and pump that
        // those objects may use still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app->setTableWindowServices(nullptr);
        app.reset();
        helper.windows.clear();
        {
            // The program's strings a test loaded (the dialogs and the poker window read them).
            CStringBundleHolder& global = CStringBundle::globalInstance();
            // The bundle is shared by the whole process, so it is cleared under its lock. The
            // block releases the lock before the base tear-down starts.
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.clear();
        }
        ShellTest::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simpleSocket);
    }

    Poker::cdm::CClientDataModel& appModel() { return *app->dataModel(); }
    // Runs the pump before each look at the condition and returns false when the time is up. With
    // a condition that is never true it serves as a plain wait that keeps messages moving.
    bool pumpUntil(const std::function<bool()>& done, int milliseconds = 5000)
    {
        return spinUntil(
            [&] {
                app->notificationPump()->work();
                return done();
            },
            milliseconds);
    }

    zad::test::RoomScriptOptions tables()
    {
        zad::test::RoomScriptOptions options;
        // The entries differ in id, name and last number. With 6 at the end the row of table 11
        // offers the wait list first, while tables 12 and 13 are the ones the tests play on. No
        // flags are given here; setFlags() adds them later.
        options.tables = {{kFull, "Full", 'H', 1, 2, 6, 6}, {kFree, "Free", 'H', 1, 2, 6, 2},
                          {kFastFoldTable, "Pool", 'H', 1, 2, 6, 1}};
        return options;
    }
    // Connected, configured, logged in when asked; the tables listed.
    void start(RoomScript& script, bool logIn)
    {
        // The answers are installed before connecting, so the room can reply from the first
        // message on. The script has to be built from tables(), or the wait for the last table
        // below would run out.
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        appModel().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", m_room.port("lobby")));
        ASSERT_TRUE(pumpUntil([&] { return appModel().loginState().isConfigured(); })) << m_room.lastMessagesText();
        if (logIn)
        {
            app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
            ASSERT_TRUE(pumpUntil([&] { return appModel().loginState().isLoggedIn(); })) << m_room.lastMessagesText();
        }
        // Until the list has arrived, a lookup does not return an entry with the requested id. The
        // last table of the script is taken as the sign that the others are in.
        appModel().requestTablesList(0, true, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return appModel().tables().getTableInfo(kFastFoldTable).m_id == kFastFoldTable; }))
            << m_room.lastMessagesText();
    }
    // The next message of the type (385: the player options) the room gets after `seen` of them,
    // with the event loop and the pump working meanwhile (the panel acts from its deferred calls).
    std::optional<zad::test::RoomMessage> awaitMessage(std::uint32_t type, std::size_t& seen, int milliseconds = 5000)
    {
        std::optional<zad::test::RoomMessage> found;
        pumpUntil(
            [&] {
                // The room's whole message list is walked again on each round, so the count starts
                // from zero each time.
                std::size_t count = 0;
                for (const zad::test::RoomMessage& m : m_room.messages())
                {
                    // Another type is skipped without being counted. With `seen` 1 and the types
                    // 12, 385, 12, a search for 12 passes the first, ignores the 385 and returns
                    // the third message.
                    if (m.type != type || count++ < seen)
                        continue;
                    found = m;
                    return true;
                }
                return false;
            },
            milliseconds);
        // Advances on success alone, so after a timeout the same message is still the next one. A
        // counter belongs to one type and must not be shared between two.
        if (found)
            ++seen;
        return found;
    }
    // Replaces all the flags of a listed table and does not add to them. Call it after start(),
    // and before taking the CTableInfo that is handed to the panel, as that is a snapshot.
    void setFlags(std::uint32_t tableId, std::uint32_t flags)
    {
        Poker::CTableInfoPermanent permanent = appModel().tables().getTablePermanent(tableId);
        permanent.m_flags = flags;
        appModel().tables().setTablePermanent(tableId, permanent);
    }
    CTablesListItemBuiltInPanel* makePanel()
    {
        CTablesListItemBuiltInPanel* made = nullptr;
        m_panel = m_host->createPanel(
            m_host.get(),
            [&]() -> IPokerPanel* {
                made = new Skinned<CTablesListItemBuiltInPanel>(skin(), &appModel(), app->notificationPump(),
                                                                m_host.get(), CStringUtf8(), 0,
                                                                [this](std::uint32_t id) { selected.push_back(id); });
                return made;
            },
            false, false);
        // `made` is set as soon as the lambda runs, even if the host then fails to place the
        // panel. It is handed out only when the host returned one.
        return m_panel != nullptr ? made : nullptr;
    }
    // A click is passed on as a point, and the panel itself finds the word beneath it. The centre
    // of the button is the point furthest from its neighbours.
    static QPoint at(Poker::scl::CWidgetButton* button) { return button->windowRect().center(); }

    // The manager is given the address of this and of `services`, so both are declared ahead of it
    // and outlive it.
    RoomHelper helper;
    PlayNowServices services;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<HostDialog<CWidgetPokerDialog>> m_host;
    // Room for one panel, which TearDown() destroys. A test that places another one has to remove
    // it itself.
    IPokerPanel* m_panel = nullptr;
    // Filled by the selection callback of the row panels, one id for each reported selection, in
    // order.
    std::vector<std::uint32_t> selected;
    zad::test::GameRoom m_room{{RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer m_http;
    bool m_simpleSocket = false;

private:
    QTemporaryDir m_dir;
};

TEST_F(ListItemPanelsRoomTest, TheWaitListWordsJoinWithThePasswordLeaveAndWaitForTheReply)
{
    // The join is answered late, so that the panel is seen while it is pending.
    m_room.addRule(RoomRule::on("JoinWaitList").withResult(RoomResult{0, -1, ""}).late(1500).once());
    // The late rule above is good for one request; this one answers the leave that follows.
    m_room.addRule(RoomRule::on("JoinWaitList").withResult(RoomResult{0, -1, ""}));
    RoomScript script(m_room, m_http, tables());
    start(script, true);
    setFlags(kFull, CTablesListItemBuiltInPanel::kPasswordFlag);
    // The data model remembers the table's password: no dialog is needed.
    appModel().tables().setTablePassword(kFull, kSecret);
    CTablesListItemBuiltInPanel* panel = makePanel();
    ASSERT_NE(panel, nullptr);

    const Poker::CTableInfo full = appModel().tables().getTableInfo(kFull);
    // The first visible word depends on the table's state: a full table offers to join the wait
    // list.
    ASSERT_EQ(panel->visibleButtons(&full).front(), panel->joinWaitListButton());
    std::size_t seen = 0;
    panel->clickAt(full, at(panel->joinWaitListButton()));
    const auto join = awaitMessage(kJoinWaitListType, seen);
    ASSERT_TRUE(join) << m_room.lastMessagesText();
    EXPECT_EQ(join->message->uintHolder("tableId").value(), kFull);
    EXPECT_TRUE(join->message->valueHolder<bool>("join").value());
    EXPECT_EQ(str(join->message->valueHolder<CStringUtf8>("password").value()), kSecret);
    // A click on a word also selects its row.
    EXPECT_EQ(selected, (std::vector<std::uint32_t>{kFull}));

    // Pending: both wait-list words disabled, a click on them does nothing.
    ASSERT_TRUE(appModel().isRequestPending(CTablesListItemBuiltInPanel::kJoinWaitListRequest, 0));
    // The enabled state is worked out when the buttons are refreshed for a table, so a refresh has
    // to come before the check.
    panel->refreshButtons(&full);
    EXPECT_FALSE(panel->joinWaitListButton()->isEnabled());
    EXPECT_NE(str(panel->rowText(full, QPoint(-1, -1))).find("#90"), std::string::npos);
    panel->clickAt(full, at(panel->joinWaitListButton()));
    // The 300 ms fit well within the reply's delay of 1500 ms, so the join is still unanswered
    // while this looks for a second message.
    EXPECT_FALSE(awaitMessage(kJoinWaitListType, seen, 300)) << "a disabled word sent again";
    ASSERT_TRUE(pumpUntil([&] { return !appModel().isRequestPending(12, 0); })) << m_room.lastMessagesText();

    // Waiting: the leave word sends join false without a password.
    appModel().tables().addToWaitList(kFull, appModel().playerState().getPlayerId(), "alice", "alice");
    // The table snapshot is the same as before. The leave word now takes the place of the join
    // word because the player was put on the model's wait list just above.
    ASSERT_EQ(panel->visibleButtons(&full).front(), panel->leaveWaitListButton());
    EXPECT_TRUE(panel->leaveWaitListButton()->isEnabled());
    panel->clickAt(full, at(panel->leaveWaitListButton()));
    const auto leave = awaitMessage(kJoinWaitListType, seen);
    ASSERT_TRUE(leave) << m_room.lastMessagesText();
    EXPECT_EQ(leave->message->uintHolder("tableId").value(), kFull);
    EXPECT_FALSE(leave->message->valueHolder<bool>("join").value());
    // The model still remembers the password for this table, yet a leave does not carry it.
    EXPECT_EQ(str(leave->message->valueHolder<CStringUtf8>("password").value()), "");
}

TEST_F(ListItemPanelsRoomTest, PlayLogsInFirstThenOpensTheTableAndAsksForAnySeatExceptOnFastFold)
{
    RoomScript script(m_room, m_http, tables());
    start(script, true);
    // The player is gone: the next login is the play word's.
    appModel().loginState().setLoggedIn(false);
    // Set before the snapshot for `pool` is taken below, so that the row sees the flag.
    setFlags(kFastFoldTable, CTablesListItemBuiltInPanel::kFastFoldFlag);
    CTablesListItemBuiltInPanel* panel = makePanel();
    ASSERT_NE(panel, nullptr);

    const Poker::CTableInfo free = appModel().tables().getTableInfo(kFree);
    panel->clickAt(free, at(panel->playButton()));
    ASSERT_TRUE(pumpUntil([&] { return helper.window(kFree) != nullptr; })) << m_room.lastMessagesText();
    // One login, asked for by the play word. The one in start() did not go through the helper.
    EXPECT_EQ(helper.logins, 1);
    EXPECT_TRUE(appModel().loginState().isLoggedIn());
    // The ordinary table gets exactly one seat request, against none for the fast-fold table
    // below.
    EXPECT_EQ(helper.window(kFree)->seats, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{255, 0}}));

    const Poker::CTableInfo pool = appModel().tables().getTableInfo(kFastFoldTable);
    EXPECT_EQ(panel->visibleButtons(&pool).size(), 2u) << "play and favourite, no watch";
    panel->clickAt(pool, at(panel->playButton()));
    ASSERT_TRUE(pumpUntil([&] { return helper.window(kFastFoldTable) != nullptr; })) << m_room.lastMessagesText();
    // A seat request may follow the window a little later, so the empty list means something only
    // after a wait.
    pumpUntil([] { return false; }, 200);
    EXPECT_TRUE(helper.window(kFastFoldTable)->seats.empty());
    EXPECT_EQ(helper.logins, 1);
    EXPECT_EQ(selected, (std::vector<std::uint32_t>{kFree, kFastFoldTable}));
}

TEST_F(ListItemPanelsRoomTest, FavouritesTravelAsOnePlayerOption)
{
    RoomScript script(m_room, m_http, tables());
    start(script, true);
    CTablesListItemBuiltInPanel* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    // The favourites need no more than an id, so these tables are made by hand and are not in the
    // room's list.
    Poker::CTableInfo three;
    three.m_id = 3;
    Poker::CTableInfo seven;
    seven.m_id = 7;
    std::vector<std::string> sent;
    std::size_t seen = 0;
    // Options sent before (the login's) are not counted.
    while (awaitMessage(kPlayerOptionsType, seen, 300))
    {
    }
    for (const Poker::CTableInfo* table : {&three, &seven, &seven})
    {
        panel->clickAt(*table, at(panel->favoriteButton()));
        const auto option = awaitMessage(kPlayerOptionsType, seen);
        ASSERT_TRUE(option) << m_room.lastMessagesText();
        // "key=value" of each option the message writes.
        std::string text;
        // The closing semicolon is added here. After tables 3 and 7 the value is "3;7", which
        // gives "FavoriteTable=3;7;".
        for (const Poker::CPlayerOptionInfo& o : option->message->holderAs<OptionsHolder>("optionsList").values())
            text += str(o.m_key) + "=" + str(o.m_value) + ";";
        sent.push_back(text);
    }
    // Each message carries the whole list and not the change: 3 is added, then 7, and the second
    // click on 7 takes it out again.
    EXPECT_EQ(sent, (std::vector<std::string>{"FavoriteTable=3;", "FavoriteTable=3;7;", "FavoriteTable=3;"}));
    EXPECT_FALSE(panel->favoriteButton()->isSelected()) << "7 toggled twice";
    // One button serves all rows and shows the state of the table it was last refreshed for, so it
    // has to be refreshed for table 3 before it is read.
    panel->refreshButtons(&three);
    EXPECT_TRUE(panel->favoriteButton()->isSelected());
}

TEST_F(ListItemPanelsRoomTest, APlayNowTableOpensOnlyWhenTheDialogConfirms)
{
    RoomScript script(m_room, m_http, tables());
    start(script, true);
    // A refusal and two confirmations. The last one has no password flag, to show that a typed
    // password is then left out of the request.
    struct Case
    {
        std::uint32_t flags;
        bool confirm;
    } cases[] = {{CPlayNowConfirmDialog::kPasswordFlag, false},
                 {CPlayNowConfirmDialog::kPasswordFlag, true},
                 {0, true}};
    for (const Case& c : cases)
    {
        zad::test::CapturedLog log("debug");
        Poker::CTableInfo table = appModel().tables().getTableInfo(kFree);
        // The mode is changed in this copy alone, and openTable() is given the copy. It is what
        // brings up the play-now question.
        table.m_balancedMode = 'P';
        table.m_flags = c.flags;
        // Bound to the case: a timer that did not fire dies with it.
        QObject context;
        // openTable() does not return before the dialog is answered, so the answer has to be
        // arranged first. The timer fires inside the dialog's own event loop.
        QTimer::singleShot(100, &context, [&] {
            auto* dialog = dynamic_cast<CPlayNowConfirmDialog*>(
                Poker::scl::IWindow::fromObject(QApplication::activeModalWidget()));
            ASSERT_NE(dialog, nullptr);
            // Typed in each case, also before a cancel and for the table without the flag, so the
            // checks below can tell whether it travels further than it should.
            dialog->passwordEdit()->setText(kSecret);
            if (c.confirm)
                dialog->confirmButton()->click();
            else
                dialog->cancelButton()->click();
        });
        const int before = services.asked;
        const bool opened = app->openTable(table, 0, nullptr, true);
        EXPECT_EQ(services.asked, before + 1);
        EXPECT_EQ(opened, c.confirm);
        // A confirmed request gets up to 5 seconds to arrive. For a refusal 300 ms of silence are
        // enough, which keeps the test short.
        const zad::test::RoomWait request = m_room.waitFor("", "ClientPlayNowRequest", {}, c.confirm ? 5000 : 300);
        ASSERT_EQ(static_cast<bool>(request), c.confirm) << m_room.lastMessagesText();
        if (request)
        {
            const std::string strategy = str(request.message->message->valueHolder<CStringUtf8>("strategy").value());
            // The password is part of the strategy text exactly when the table has the password
            // flag.
            EXPECT_EQ(strategy.find(kSecret) != std::string::npos, c.flags != 0) << strategy;
        }
        EXPECT_EQ(log.take().find(kSecret), std::string::npos) << "the password reached the log";
    }
}

TEST_F(ListItemPanelsRoomTest, WatchNeedsNoLoginAndTheTournamentWordOpensItsLobby)
{
    RoomScript script(m_room, m_http, tables());
    start(script, true);
    appModel().loginState().setLoggedIn(false);
    CTablesListItemBuiltInPanel* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    const Poker::CTableInfo free = appModel().tables().getTableInfo(kFree);
    panel->clickAt(free, at(panel->watchButton()));
    ASSERT_TRUE(pumpUntil([&] { return helper.window(kFree) != nullptr; })) << m_room.lastMessagesText();
    // The login made by start() is not counted, so 0 means that watching did not ask for one.
    EXPECT_EQ(helper.logins, 0);
    EXPECT_TRUE(helper.window(kFree)->seats.empty());

    using Rows = Skinned<Poker::forms::CTournamentsListItemsBuiltInPanelImpl<Poker::gui::CWidgetPokerPanel>>;
    // Set by the lambda below, because createPanel() returns the panel under its general type,
    // while clickAt() belongs to this interface.
    Poker::forms::ITournamentsListItemBuiltInPanel* rows = nullptr;
    IPokerPanel* placed = m_host->createPanel(
        m_host.get(),
        [&]() -> IPokerPanel* {
            auto* made = new Rows(skin(), 0, &appModel(), app->notificationPump(), m_host.get(), "", 0,
                                  [this](std::uint32_t id) { selected.push_back(id); });
            rows = made;
            return made;
        },
        false, false);
    ASSERT_NE(placed, nullptr);
    Poker::CTournamentInfo tournament;
    tournament.m_id = 77;
    // The tournament needs an id and nothing else, and the point just has to lie within the row.
    rows->clickAt(tournament, QPoint(5, 5));
    ASSERT_TRUE(pumpUntil([&] { return !helper.lobbies.empty(); }));
    EXPECT_EQ(helper.lobbies, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{77, 0}}));
    // Both panels report to the same list, so the table of the first click comes before the
    // tournament.
    EXPECT_EQ(selected, (std::vector<std::uint32_t>{kFree, 77}));
    // m_panel holds the tables panel, so TearDown() would not remove this one. It was given the
    // manager's model and pump and has to go before them.
    m_host->destroyPanel(placed);
}

TEST_F(ListItemPanelsRoomTest, TheWaitListWordLogsInFirstAndJoinsAfterTheLogin)
{
    m_room.addRule(RoomRule::on("JoinWaitList").withResult(RoomResult{0, -1, ""}));
    RoomScript script(m_room, m_http, tables());
    start(script, true);
    // Clears the login in the client's model, so the click has to ask the helper for a new one
    // before it can join.
    appModel().loginState().setLoggedIn(false);
    CTablesListItemBuiltInPanel* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    const Poker::CTableInfo full = appModel().tables().getTableInfo(kFull);
    std::size_t seen = 0;
    panel->clickAt(full, at(panel->joinWaitListButton()));
    const auto join = awaitMessage(kJoinWaitListType, seen);
    ASSERT_TRUE(join) << m_room.lastMessagesText();
    EXPECT_EQ(helper.logins, 1);
    EXPECT_EQ(join->message->uintHolder("tableId").value(), kFull);
    EXPECT_TRUE(join->message->valueHolder<bool>("join").value());
    // The table has no password flag here, so the join carries an empty password and no dialog
    // comes up.
    EXPECT_EQ(str(join->message->valueHolder<CStringUtf8>("password").value()), "");
    EXPECT_FALSE(awaitMessage(kJoinWaitListType, seen, 300)) << "the action ran twice";
}

// The password table's wait-list word, with no password remembered: the password dialog comes
// up over the lobby, shows the table, and its OK sends the typed password with the join.
TEST_F(ListItemPanelsRoomTest, TheJoinWordOfAPasswordTableAsksThroughThePasswordDialog)
{
    m_room.addRule(RoomRule::on("JoinWaitList").withResult(RoomResult{0, -1, ""}));
    RoomScript script(m_room, m_http, tables());
    start(script, true);
    setFlags(kFull, CTablesListItemBuiltInPanel::kPasswordFlag);
    {
        // The caption checked below comes from these strings, so they must be loaded before the
        // click creates the dialog. TearDown() clears them again.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    CTablesListItemBuiltInPanel* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    // Started before the click, so the log covers the whole way of the password from the typing to
    // the message.
    zad::test::CapturedLog log("debug");
    const Poker::CTableInfo full = appModel().tables().getTableInfo(kFull);
    std::size_t seen = 0;
    panel->clickAt(full, at(panel->joinWaitListButton()));

    Poker::forms::CPasswordDialog* dialog = nullptr;
    // clickAt() does not wait for the dialog, so the test looks for it while the pump runs. A
    // dialog that exists but is not visible yet does not count.
    ASSERT_TRUE(pumpUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            auto* shown = dynamic_cast<Poker::forms::CPasswordDialog*>(Poker::scl::IWindow::fromObject(widget));
            if (shown != nullptr && widget->isVisible())
                dialog = shown;
        }
        return dialog != nullptr;
    }));
    EXPECT_FALSE(awaitMessage(kJoinWaitListType, seen, 200)) << "joined before the password was typed";
    auto* window = qobject_cast<QWidget*>(dialog->object());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(360, 240));
    ASSERT_NE(dialog->nameLabel(), nullptr);
    EXPECT_NE(str(dialog->nameLabel()->text()).find("Full"), std::string::npos) << str(dialog->nameLabel()->text());
    EXPECT_EQ(str(dialog->captionLabel()->text()), "Protected table");
    // The picture: the skin's background, the caption strip and the edit at their places.
    const QImage picture = window->grab().toImage();
    picture.save(QString::fromUtf8(::testing::TempDir().c_str()) + "lobby_row_table_password.png");
    // The samples at x 345 lie close to the right edge of the 360 pixel wide window, so the
    // caption strip and the edit must reach almost that far. The positions are picture pixels and
    // match window coordinates at a device pixel ratio of 1.
    EXPECT_EQ(picture.pixelColor(5, 150).name(), "#dce6f0");
    EXPECT_EQ(picture.pixelColor(345, 8).name(), "#304870");
    EXPECT_EQ(picture.pixelColor(345, 152).name(), "#ffffe8");

    auto* edit = qobject_cast<QLineEdit*>(dialog->passwordEdit()->object());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    edit->setFocus();
    // The password is typed as key presses into the real line edit, the way a user enters it,
    // instead of being set as text.
    QTest::keyClicks(edit, kSecret);
    dialog->okButton()->click();
    const auto join = awaitMessage(kJoinWaitListType, seen);
    ASSERT_TRUE(join) << m_room.lastMessagesText();
    EXPECT_EQ(join->message->uintHolder("tableId").value(), kFull);
    EXPECT_TRUE(join->message->valueHolder<bool>("join").value());
    EXPECT_EQ(str(join->message->valueHolder<CStringUtf8>("password").value()), kSecret);
    EXPECT_EQ(log.take().find(kSecret), std::string::npos) << "the password reached the log";
}

// From the row's play word to the room: logged out, the word logs in, the program's poker table
// window opens on the table and asks for any seat, and the room gets exactly one ReserveSeat,
// for the lowest free seat.
TEST_F(ListItemPanelsRoomTest, PlayReachesTheRoomAsOneReserveSeatThroughThePokerWindow)
{
    // The real poker window is drawn from the table skins, so they have to be loaded before the
    // click opens it.
    pokertabletest::loadAllTableSkins();
    helper.pokerWindows = true;
    RoomScript script(m_room, m_http, tables());
    script.installSeating();
    // Seat 0 is taken by another player, which makes seat 1 the lowest free one. A window that
    // always asked for the first seat would fail the check below.
    script.setSeat(kFree, 0, {4001, "bob", 500, 0, 0});
    start(script, true);
    appModel().loginState().setLoggedIn(false);
    CTablesListItemBuiltInPanel* panel = makePanel();
    ASSERT_NE(panel, nullptr);

    const Poker::CTableInfo free = appModel().tables().getTableInfo(kFree);
    panel->clickAt(free, at(panel->playButton()));
    ASSERT_TRUE(pumpUntil([&] { return !helper.opened.empty(); })) << m_room.lastMessagesText();
    EXPECT_EQ(helper.logins, 1);
    auto* window = dynamic_cast<Poker::scl::IWindow*>(helper.opened.front());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isValid());
    EXPECT_FALSE(window->isHidden());
    // The window must be registered under its table key, so that the manager finds this same
    // window for the table.
    EXPECT_EQ(app->findPokerDialog(Poker::gui::makeTableWindowKey(false, kFree, false, 0), false),
              dynamic_cast<Poker::gui::IPokerDialog*>(helper.opened.front()));

    // Collects every ReserveSeat received so far as "table:seat", so a repeated or a wrong request
    // shows up in the comparison.
    const auto reservations = [&] {
        std::vector<std::string> out;
        for (const zad::test::RoomMessage& m : m_room.messages())
            if (m.typeName == "ReserveSeat")
                out.push_back(m.field("tableId") + ":" + m.field("seatIdx"));
        return out;
    };
    // Twice the usual time, as the login, the opening of the window and the table's state all have
    // to come before the request.
    ASSERT_TRUE(pumpUntil([&] { return !reservations().empty(); }, 10000)) << m_room.lastMessagesText(20);
    // Later state updates of the table must not ask again.
    pumpUntil([] { return false; }, 500);
    // One entry, "12:1": table kFree and the first seat after the taken one.
    EXPECT_EQ(reservations(), std::vector<std::string>{std::to_string(kFree) + ":1"}) << m_room.lastMessagesText(20);
    EXPECT_EQ(helper.opened.size(), 1u);
}

}  // namespace

}  // namespace zad_list_item_built_in_panels_room_test
