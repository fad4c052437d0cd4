#include "lobby/shell/tables_list_item_built_in_panel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "config/poker_configuration.h"
#include "datamodel/server_address.h"
#include "gui/skins_manager.h"
#include "lobby/shell/play_now_confirm_dialog.h"
#include "lobby/shell/tournaments_list_item_built_in_panel.h"
#include "protocol/records/tournament_info.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_option_info.h"
#include "protocol/records/table_info.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "services/table_window_key.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/support/captured_log.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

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
constexpr std::uint32_t kFastFoldTable = 13;
constexpr const char* kSecret = "Wq4-room-secret";
constexpr std::uint32_t kJoinWaitListType = 12;
constexpr std::uint32_t kPlayerOptionsType = 385;

// The login dialog logs the room's player in; a table opening makes a window-less table window
// registered under the table's key.
class RoomHelper : public zad::test::IdleAppManagerHelper
{
public:
    bool showLoginDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                         Poker::gui::IPokerDialog*) override
    {
        ++logins;
        app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        return true;
    }
    Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                        const Poker::CTableInfo& table, const void*,
                                        Poker::gui::CPokerDialogsHolder* holder) override
    {
        auto window = std::make_unique<managertest::FakeTableWindow>(holder, Poker::cc::TableWindowKind{true, true, false, 0}, table.m_id);
        holder->registerPokerDialog(window.get(),
                                    Poker::gui::makeTableWindowKey(false, table.m_id, false, 0));
        windows.push_back(std::move(window));
        return windows.back().get();
    }
    Poker::gui::IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                                  std::uint32_t tournamentId, std::uint32_t flag,
                                                  Poker::gui::CPokerDialogsHolder*) override
    {
        lobbies.push_back({tournamentId, flag});
        return nullptr;
    }
    managertest::FakeTableWindow* window(std::uint32_t tableId)
    {
        for (const auto& w : windows)
            if (w->windowTableId() == tableId)
                return w.get();
        return nullptr;
    }
    Poker::cc::CAppManager* app = nullptr;
    int logins = 0;
    std::vector<std::unique_ptr<managertest::FakeTableWindow>> windows;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> lobbies;
};

// The table services of the program for the play-now question: the real dialog over the
// manager's model and pump.
class PlayNowServices : public managertest::QuietTableWindowServices
{
public:
    bool confirmPlayNow(Poker::gui::IPokerDialog* parent, const Poker::CTableInfo& table, CStringUtf8& password) override
    {
        ++asked;
        return CPlayNowConfirmDialog::confirm(app->dataModel(), app->notificationPump(), parent, table, password);
    }
    Poker::cc::CAppManager* app = nullptr;
    int asked = 0;
};

class ListItemPanelsRoomTest : public ShellTest
{
protected:
    void SetUp() override
    {
        fixtureCurrencies = false;
        ShellTest::SetUp();
        auto* config = Poker::common::CPokerConfiguration::instance();
        m_simpleSocket = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + "/settings");
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        app = std::make_unique<Poker::cc::CAppManager>(
            &helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()), m_dir.path() + "/run");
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
        if (m_panel != nullptr && IPokerPanel::isAlive(m_panel))
            m_host->destroyPanel(m_panel);
        spinFor(50);
        m_host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app->setTableWindowServices(nullptr);
        app.reset();
        helper.windows.clear();
        ShellTest::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simpleSocket);
    }

    Poker::cdm::CClientDataModel& appModel() { return *app->dataModel(); }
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
        options.tables = {{kFull, "Full", 'H', 1, 2, 6, 6}, {kFree, "Free", 'H', 1, 2, 6, 2},
                          {kFastFoldTable, "Pool", 'H', 1, 2, 6, 1}};
        return options;
    }
    // Connected, configured, logged in when asked; the tables listed.
    void start(RoomScript& script, bool logIn)
    {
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
                std::size_t count = 0;
                for (const zad::test::RoomMessage& m : m_room.messages())
                {
                    if (m.type != type || count++ < seen)
                        continue;
                    found = m;
                    return true;
                }
                return false;
            },
            milliseconds);
        if (found)
            ++seen;
        return found;
    }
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
        return m_panel != nullptr ? made : nullptr;
    }
    static QPoint at(Poker::scl::CWidgetButton* button) { return button->windowRect().center(); }

    RoomHelper helper;
    PlayNowServices services;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<HostDialog<CWidgetPokerDialog>> m_host;
    IPokerPanel* m_panel = nullptr;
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
    m_room.addRule(RoomRule::on("JoinWaitList").withResult(RoomResult{0, -1, ""}));
    RoomScript script(m_room, m_http, tables());
    start(script, true);
    setFlags(kFull, CTablesListItemBuiltInPanel::kPasswordFlag);
    // The data model remembers the table's password: no dialog is needed.
    appModel().tables().setTablePassword(kFull, kSecret);
    CTablesListItemBuiltInPanel* panel = makePanel();
    ASSERT_NE(panel, nullptr);

    const Poker::CTableInfo full = appModel().tables().getTableInfo(kFull);
    ASSERT_EQ(panel->visibleButtons(&full).front(), panel->joinWaitListButton());
    std::size_t seen = 0;
    panel->clickAt(full, at(panel->joinWaitListButton()));
    const auto join = awaitMessage(kJoinWaitListType, seen);
    ASSERT_TRUE(join) << m_room.lastMessagesText();
    EXPECT_EQ(join->message->uintHolder("tableId").value(), kFull);
    EXPECT_TRUE(join->message->valueHolder<bool>("join").value());
    EXPECT_EQ(str(join->message->valueHolder<CStringUtf8>("password").value()), kSecret);
    EXPECT_EQ(selected, (std::vector<std::uint32_t>{kFull}));

    // Pending: both wait-list words disabled, a click on them does nothing.
    ASSERT_TRUE(appModel().isRequestPending(CTablesListItemBuiltInPanel::kJoinWaitListRequest, 0));
    panel->refreshButtons(&full);
    EXPECT_FALSE(panel->joinWaitListButton()->isEnabled());
    EXPECT_NE(str(panel->rowText(full, QPoint(-1, -1))).find("#90"), std::string::npos);
    panel->clickAt(full, at(panel->joinWaitListButton()));
    EXPECT_FALSE(awaitMessage(kJoinWaitListType, seen, 300)) << "a disabled word sent again";
    ASSERT_TRUE(pumpUntil([&] { return !appModel().isRequestPending(12, 0); })) << m_room.lastMessagesText();

    // Waiting: the leave word sends join false without a password.
    appModel().tables().addToWaitList(kFull, appModel().playerState().getPlayerId(), "alice", "alice");
    ASSERT_EQ(panel->visibleButtons(&full).front(), panel->leaveWaitListButton());
    EXPECT_TRUE(panel->leaveWaitListButton()->isEnabled());
    panel->clickAt(full, at(panel->leaveWaitListButton()));
    const auto leave = awaitMessage(kJoinWaitListType, seen);
    ASSERT_TRUE(leave) << m_room.lastMessagesText();
    EXPECT_EQ(leave->message->uintHolder("tableId").value(), kFull);
    EXPECT_FALSE(leave->message->valueHolder<bool>("join").value());
    EXPECT_EQ(str(leave->message->valueHolder<CStringUtf8>("password").value()), "");
}

TEST_F(ListItemPanelsRoomTest, PlayLogsInFirstThenOpensTheTableAndAsksForAnySeatExceptOnFastFold)
{
    RoomScript script(m_room, m_http, tables());
    start(script, true);
    // The player is gone: the next login is the play word's.
    appModel().loginState().setLoggedIn(false);
    setFlags(kFastFoldTable, CTablesListItemBuiltInPanel::kFastFoldFlag);
    CTablesListItemBuiltInPanel* panel = makePanel();
    ASSERT_NE(panel, nullptr);

    const Poker::CTableInfo free = appModel().tables().getTableInfo(kFree);
    panel->clickAt(free, at(panel->playButton()));
    ASSERT_TRUE(pumpUntil([&] { return helper.window(kFree) != nullptr; })) << m_room.lastMessagesText();
    EXPECT_EQ(helper.logins, 1);
    EXPECT_TRUE(appModel().loginState().isLoggedIn());
    EXPECT_EQ(helper.window(kFree)->seats, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{255, 0}}));

    const Poker::CTableInfo pool = appModel().tables().getTableInfo(kFastFoldTable);
    EXPECT_EQ(panel->visibleButtons(&pool).size(), 2u) << "play and favourite, no watch";
    panel->clickAt(pool, at(panel->playButton()));
    ASSERT_TRUE(pumpUntil([&] { return helper.window(kFastFoldTable) != nullptr; })) << m_room.lastMessagesText();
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
        for (const Poker::CPlayerOptionInfo& o : option->message->holderAs<OptionsHolder>("optionsList").values())
            text += str(o.m_key) + "=" + str(o.m_value) + ";";
        sent.push_back(text);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"FavoriteTable=3;", "FavoriteTable=3;7;", "FavoriteTable=3;"}));
    EXPECT_FALSE(panel->favoriteButton()->isSelected()) << "7 toggled twice";
    panel->refreshButtons(&three);
    EXPECT_TRUE(panel->favoriteButton()->isSelected());
}

TEST_F(ListItemPanelsRoomTest, APlayNowTableOpensOnlyWhenTheDialogConfirms)
{
    RoomScript script(m_room, m_http, tables());
    start(script, true);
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
        table.m_balancedMode = 'P';
        table.m_flags = c.flags;
        // Bound to the case: a timer that did not fire dies with it.
        QObject context;
        QTimer::singleShot(100, &context, [&] {
            auto* dialog = dynamic_cast<CPlayNowConfirmDialog*>(
                Poker::scl::IWindow::fromObject(QApplication::activeModalWidget()));
            ASSERT_NE(dialog, nullptr);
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
        const zad::test::RoomWait request = m_room.waitFor("", "ClientPlayNowRequest", {}, c.confirm ? 5000 : 300);
        ASSERT_EQ(static_cast<bool>(request), c.confirm) << m_room.lastMessagesText();
        if (request)
        {
            const std::string strategy = str(request.message->message->valueHolder<CStringUtf8>("strategy").value());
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
    EXPECT_EQ(helper.logins, 0);
    EXPECT_TRUE(helper.window(kFree)->seats.empty());

    using Rows = Skinned<Poker::forms::CTournamentsListItemsBuiltInPanelImpl<Poker::gui::CWidgetPokerPanel>>;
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
    rows->clickAt(tournament, QPoint(5, 5));
    ASSERT_TRUE(pumpUntil([&] { return !helper.lobbies.empty(); }));
    EXPECT_EQ(helper.lobbies, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{77, 0}}));
    EXPECT_EQ(selected, (std::vector<std::uint32_t>{kFree, 77}));
    m_host->destroyPanel(placed);
}

TEST_F(ListItemPanelsRoomTest, TheWaitListWordLogsInFirstAndJoinsAfterTheLogin)
{
    m_room.addRule(RoomRule::on("JoinWaitList").withResult(RoomResult{0, -1, ""}));
    RoomScript script(m_room, m_http, tables());
    start(script, true);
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
    EXPECT_EQ(str(join->message->valueHolder<CStringUtf8>("password").value()), "");
    EXPECT_FALSE(awaitMessage(kJoinWaitListType, seen, 300)) << "the action ran twice";
}

}  // namespace
