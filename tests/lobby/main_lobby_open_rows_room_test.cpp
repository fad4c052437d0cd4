// The lobby's ways into a table against the scripted room: the go-to button, the keys and a
// double click open the selected table through the application object, the wait-list button
// joins and leaves, the Take Seat buttons take a free seat, and the selection pause asks for the
// table's state.
#include "lobby/main_lobby.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
#include "protocol/core/message.h"
#include "scl/grid.h"
#include "scl/qt_custom_table_view.h"
#include "scl/screen_size.h"
#include "scl/timer.h"
#include "services/table_window_key.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/lobby_room_surroundings.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/spin_until.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_open_rows_room_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;
using zad::test::RoomResult;
using zad::test::RoomRule;
using zad::test::RoomScript;

constexpr std::uint32_t kNormal = 11;
constexpr std::uint32_t kLocked = 12;
constexpr std::uint32_t kPool = 13;
constexpr std::uint32_t kJoinWaitListType = 12;
constexpr std::uint32_t kGetTablesList = 15;
// Of the data model's pending-request queries: either dispatcher.
constexpr std::int32_t kAnyServer = 0;
constexpr std::int32_t kKeyReturn = 0x01000004;
constexpr std::int32_t kKeyEscape = 0x01000000;
constexpr std::int32_t kShift = 0x02000000;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

using zad::test::spinUntil;

// A mouse event as the window system sends it to a widget, at its own time in milliseconds.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, unsigned long time)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    event.setTimestamp(time);
    QApplication::sendEvent(widget, &event);
}

// The login dialog logs the room's player in; an opening makes a window-less table window under
// the table's key that selects the table at the room, as a real window does when it opens.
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
    Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase*,
                                        const Poker::CTableInfo& table, const void*,
                                        Poker::gui::CPokerDialogsHolder* holder) override
    {
        auto window = std::make_unique<managertest::FakeTableWindow>(
            holder, Poker::cc::TableWindowKind{true, true, false, 0}, table.m_id);
        const bool fastFold = (table.m_flags & Poker::CTableInfoPermanent::kFlagF) != 0;
        holder->registerPokerDialog(window.get(), Poker::gui::makeTableWindowKey(fastFold, table.m_id, false, 0));
        model->requestSelectTable(table.m_id, 0, CStringUtf8(), window.get());
        windows.push_back(std::move(window));
        return windows.back().get();
    }
    managertest::FakeTableWindow* window(std::uint32_t tableId)
    {
        for (const auto& w : windows)
        {
            if (w->windowTableId() == tableId)
                return w.get();
        }
        return nullptr;
    }
    Poker::cc::CAppManager* app = nullptr;
    int logins = 0;
    std::vector<std::unique_ptr<managertest::FakeTableWindow>> windows;
};

// The password dialog: answers with the typed text, or is cancelled.
class PasswordServices : public managertest::QuietTableWindowServices
{
public:
    void askTablePassword(Poker::gui::IPokerDialog*, const Poker::CTableInfo& table,
                          Poker::cc::ITableOpenSteps::PasswordDone done) override
    {
        asked.push_back(table.m_id);
        done(!cancel, cancel ? CStringUtf8() : CStringUtf8(typed.c_str()));
    }
    std::vector<std::uint32_t> asked;
    std::string typed = "typed-Pw1";
    bool cancel = false;
};

class RowsLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    using CMainLobby::getCellTextColor;
    using CMainLobby::gridForMode;
    using CMainLobby::m_clrActivatedItem;
    using CMainLobby::selectedObjectId;
    using CMainLobby::onKeyPressed;
    using CMainLobby::m_btnGoto;
    using CMainLobby::m_btnGtHoldem;
    using CMainLobby::m_btnWaitList;
    using CMainLobby::m_currentView;
    using CMainLobby::m_gameTypeTabs;
    using CMainLobby::m_gridGameTables;
    using CMainLobby::m_playerRows;
    using CMainLobby::m_tableList;
    using CMainLobby::m_timerListRefresh;
    using CMainLobby::m_timerSelectionRefresh;
    using CMainLobby::switchLobbyMode;
    using CMainLobby::selectGameTypeTab;
    using CMainLobby::takeSeatFromList;
    using CMainLobby::timer;
};

class MainLobbyOpenRowsRoomTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = lobbytest::enterLobbyRoomSurroundings("test_lobby_main_lobby_open_rows_room", m_dir);
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        app = std::make_unique<Poker::cc::CAppManager>(
            &helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()), m_dir.path() + "/run");
        helper.app = app.get();
        app->initDataModel(false);
        app->notificationPump()->release();
        app->setTableWindowServices(&services);
    }
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app->setTableWindowServices(nullptr);
        app.reset();
        helper.windows.clear();
        lobbytest::leaveLobbyRoomSurroundings(m_saved);
    }

    Poker::cdm::CClientDataModel& model() { return *app->dataModel(); }
    bool pumpUntil(const std::function<bool()>& done, int milliseconds = 5000)
    {
        return spinUntil(
            [&] {
                app->notificationPump()->work();
                return done();
            },
            milliseconds);
    }
    static zad::test::RoomScriptOptions tables()
    {
        zad::test::RoomScriptOptions options;
        options.tables = {{kNormal, "Normal", 'H', 1, 2, 6, 0}, {kLocked, "Locked", 'H', 1, 2, 6, 0},
                          {kPool, "Pool", 'H', 1, 2, 6, 0}};
        return options;
    }
    void setFlags(std::uint32_t tableId, std::uint32_t flags)
    {
        Poker::CTableInfoPermanent permanent = model().tables().getTablePermanent(tableId);
        permanent.m_flags = flags;
        model().tables().setTablePermanent(tableId, permanent);
    }
    // Connected and configured (logged in when asked), the lobby on the hold'em cash list with
    // the room's tables.
    void start(RoomScript& script, bool logIn)
    {
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", m_room.port("lobby")));
        ASSERT_TRUE(pumpUntil([&] { return model().loginState().isConfigured(); })) << m_room.lastMessagesText();
        // The lists come to a logged-in player; a test that starts logged out loses the login after.
        app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(pumpUntil([&] { return model().loginState().isLoggedIn(); })) << m_room.lastMessagesText();
        model().requestTablesList(0, true, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return model().tables().getTableInfo(kPool).m_id == kPool; }))
            << m_room.lastMessagesText();
        lobby = std::make_unique<RowsLobby>(app->dataModel(), app->notificationPump());
        lobby->createTopLevel(nullptr);
        ASSERT_TRUE(lobby->isValid());
        lobby->setVisible(true);
        if (!lobby->m_btnGtHoldem.isValid())
            lobby->m_btnGtHoldem.create(lobby.get(), Poker::scl::CPosition(0, 0, 20, 10), CStringUtf8(),
                                        Poker::scl::CFontDescription(), 0x0B, 10842, nullptr, nullptr);
        // As the tab's click: its rows (the list among them) come before the mode.
        lobby->selectGameTypeTab(lobby->m_btnGtHoldem.controlId(), 0);
        lobby->m_gameTypeTabs.select(&lobby->m_btnGtHoldem);
        lobby->switchLobbyMode();
        ASSERT_TRUE(lobby->isCashMode(lobby->m_currentView));
        // The fast-fold table stands in the cash list (its own mode has a list the test skin lacks).
        ASSERT_TRUE(pumpUntil([&] { return lobby->m_tableList.rowOfTable(kNormal) >= 0; }))
            << m_room.lastMessagesText();
        // The rows come from the cache before the room answers the mode's own list request; while
        // that request waits, a refresh asks nothing, so the tests' refreshes start after it.
        ASSERT_TRUE(pumpUntil([&] { return !model().isRequestPending(kGetTablesList, kAnyServer); }))
            << m_room.lastMessagesText();
        addPoolRow();
        if (!logIn)
            model().loginState().setLoggedIn(false);
    }
    void addPoolRow()
    {
        if (lobby->m_tableList.rowOfTable(kPool) >= 0)
            return;
        lobby->m_tableList.records().push_back(model().tables().getTableInfo(kPool));
        lobby->m_tableList.view().push_back(static_cast<std::uint32_t>(lobby->m_tableList.records().size() - 1));
    }
    // The room lists no flags, and a list refresh may bring its tables again (without the
    // fast-fold row): the cache and the lobby's rows get them before every selection.
    void select(std::uint32_t tableId)
    {
        pumpUntil([] { return false; }, 50);
        addPoolRow();
        setFlags(kLocked, Poker::CTableInfoPermanent::kFlagPrivate);
        setFlags(kPool, Poker::CTableInfoPermanent::kFlagF);
        for (Poker::CTableInfo& table : lobby->m_tableList.records())
            table.m_flags = model().tables().getTablePermanent(table.m_id).m_flags;
        Poker::scl::CGrid& grid = lobby->gridForMode(lobby->m_currentView);
        const std::int32_t row = lobby->m_tableList.rowOfTable(tableId);
        ASSERT_GE(row, 0);
        grid.selectRow(row);
        ASSERT_EQ(grid.selectedRow(), row);
        // What the grid reports when the player clicks the row (a selection made in code is not
        // reported).
        lobby->onSelChange(grid, row, -1);
    }
    // The next message of the type the room gets after `seen` of them.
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
    std::size_t countOf(const char* typeName)
    {
        std::size_t count = 0;
        for (const zad::test::RoomMessage& m : m_room.messages())
            count += m.typeName == typeName ? 1 : 0;
        return count;
    }
    bool awaitSelectTable(std::uint32_t tableId)
    {
        return pumpUntil(
            [&] {
                for (const zad::test::RoomMessage& m : m_room.messages())
                {
                    if (m.typeName == "SelectTable" && m.message->uintHolder("tableId").value() == tableId)
                        return true;
                }
                return false;
            });
    }

    RoomHelper helper;
    PasswordServices services;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<RowsLobby> lobby;
    zad::test::GameRoom m_room{{RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer m_http;

private:
    QTemporaryDir m_dir;
    lobbytest::SavedSurroundings m_saved;
};

// The wait-list button joins, then leaves once the cache lists the player; a password table
// sends the kept password, or the typed one, when joining only; a cancelled password sends
// nothing.
TEST_F(MainLobbyOpenRowsRoomTest, TheWaitListButtonJoinsThenLeavesWithThePasswordOnlyWhenJoining)
{
    m_room.addRule(RoomRule::on("JoinWaitList").withResult(RoomResult{0, -1, ""}));
    RoomScript script(m_room, m_http, tables());
    start(script, true);
    std::size_t seen = 0;

    const struct
    {
        const char* name;
        std::uint32_t table;
        const char* kept;
        bool cancel;
        const char* sent;  // null: nothing sent
        std::size_t asked;
    } cases[] = {
        {"open table", kNormal, "", false, "", 0},
        {"kept password", kLocked, "kept-Pw0", false, "kept-Pw0", 0},
        {"typed password", kLocked, "", false, "typed-Pw1", 1},
        // Leaving asks for the password as well (the typed case's leave), then sends none.
        {"cancelled", kLocked, "", true, nullptr, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        model().tables().setTablePassword(kLocked, c.kept);
        services.cancel = c.cancel;
        select(c.table);
        lobby->onClick(&lobby->m_btnWaitList);
        const auto join = awaitMessage(kJoinWaitListType, seen, c.sent != nullptr ? 5000 : 300);
        EXPECT_EQ(services.asked.size(), c.asked);
        if (c.sent == nullptr)
        {
            EXPECT_FALSE(join);
            continue;
        }
        ASSERT_TRUE(join) << m_room.lastMessagesText();
        EXPECT_EQ(join->message->uintHolder("tableId").value(), c.table);
        EXPECT_TRUE(join->message->valueHolder<bool>("join").value());
        EXPECT_EQ(str(join->message->valueHolder<CStringUtf8>("password").value()), c.sent);

        // On the list now: the same button leaves, without a password.
        model().tables().addToWaitList(c.table, model().currentPlayerId(), "alice", "alice");
        lobby->onClick(&lobby->m_btnWaitList);
        const auto leave = awaitMessage(kJoinWaitListType, seen);
        ASSERT_TRUE(leave) << m_room.lastMessagesText();
        EXPECT_EQ(leave->message->uintHolder("tableId").value(), c.table);
        EXPECT_FALSE(leave->message->valueHolder<bool>("join").value());
        EXPECT_EQ(str(leave->message->valueHolder<CStringUtf8>("password").value()), "");
        model().tables().removeFromWaitList(c.table, model().currentPlayerId());
    }
}

// Logged out, the wait-list button asks for the login and joins once it has succeeded.
TEST_F(MainLobbyOpenRowsRoomTest, TheWaitListButtonLogsInFirst)
{
    m_room.addRule(RoomRule::on("JoinWaitList").withResult(RoomResult{0, -1, ""}));
    RoomScript script(m_room, m_http, tables());
    start(script, false);
    select(kNormal);
    std::size_t seen = 0;
    lobby->onClick(&lobby->m_btnWaitList);
    EXPECT_EQ(helper.logins, 1);
    const auto join = awaitMessage(kJoinWaitListType, seen);
    ASSERT_TRUE(join) << m_room.lastMessagesText();
    EXPECT_TRUE(join->message->valueHolder<bool>("join").value());
}

// Return opens the selected table only with the grid focused and is swallowed otherwise; a
// double click and go-to open the selected table through the application object (its window
// selects the table at the room); a fast-fold table asks for a login first; Escape without the
// pop-up panels is swallowed.
TEST_F(MainLobbyOpenRowsRoomTest, ReturnDoubleClickAndGoToOpenTheSelectedTable)
{
    RoomScript script(m_room, m_http, tables());
    start(script, false);

    select(kNormal);
    lobby->activate();
    QCoreApplication::processEvents();
    ASSERT_TRUE(lobby->isActiveForm(false));
    lobby->m_btnGoto.setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(lobby->onKeyPressed(kKeyReturn, 0, CStringUtf8()));
    EXPECT_EQ(helper.window(kNormal), nullptr);
    // With a modifier held the key is the dialog's.
    lobby->onKeyPressed(kKeyReturn, kShift, CStringUtf8());
    EXPECT_EQ(helper.window(kNormal), nullptr);
    lobby->m_gridGameTables.setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(lobby->m_gridGameTables.hasFocus());
    EXPECT_TRUE(lobby->onKeyPressed(kKeyReturn, 0, CStringUtf8()));
    ASSERT_NE(helper.window(kNormal), nullptr);
    EXPECT_TRUE(awaitSelectTable(kNormal)) << m_room.lastMessagesText();
    // An open table's row is drawn in the activated colour; the others keep the default.
    const std::uint32_t plain = 0xFF102030u;
    const std::int32_t normalRow = lobby->m_tableList.rowOfTable(kNormal);
    const std::int32_t lockedRow = lobby->m_tableList.rowOfTable(kLocked);
    EXPECT_EQ(lobby->getCellTextColor(lobby->m_gridGameTables, normalRow, 0, plain), lobby->m_clrActivatedItem);
    EXPECT_EQ(lobby->getCellTextColor(lobby->m_gridGameTables, lockedRow, 0, plain), plain);
    // The test skin has neither language nor info panel: Escape ends here.
    EXPECT_TRUE(lobby->onKeyPressed(kKeyEscape, 0, CStringUtf8()));
    EXPECT_TRUE(lobby->isValid());
    EXPECT_EQ(helper.logins, 0);

    // A locked table asks its password when opened; the services answer with the typed one.
    select(kLocked);
    lobby->onCellDoubleClick(lobby->m_gridGameTables, lobby->m_tableList.rowOfTable(kLocked), 0);
    ASSERT_TRUE(pumpUntil([&] { return helper.window(kLocked) != nullptr; })) << m_room.lastMessagesText();
    EXPECT_TRUE(awaitSelectTable(kLocked)) << m_room.lastMessagesText();
    EXPECT_EQ(helper.logins, 0);

    select(kPool);
    lobby->onClick(&lobby->m_btnGoto);
    EXPECT_EQ(helper.logins, 1);
    ASSERT_TRUE(pumpUntil([&] { return helper.window(kPool) != nullptr; })) << m_room.lastMessagesText();
    EXPECT_TRUE(model().loginState().isLoggedIn());
}

// A Take Seat button opens the table and takes a free seat; a taken seat, a tag that is not a
// number and a fast-fold table take none.
TEST_F(MainLobbyOpenRowsRoomTest, TakeSeatOpensTheTableAndTakesOnlyAFreeSeat)
{
    RoomScript script(m_room, m_http, tables());
    start(script, true);
    Poker::CTablePlayerInfo seated;
    seated.m_playerId = 77;
    seated.m_playerNick = "bob";
    seated.m_seatIdx = 4;
    model().tables().setSeatedPlayers(kNormal, {seated});
    select(kNormal);

    const struct
    {
        const char* tag;
        std::vector<std::pair<std::uint32_t, std::int32_t>> seats;
    } cases[] = {{"2", {{2, 0}}}, {"4", {}}, {"x", {}}, {"", {}}, {"99999999999", {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        lobby->takeSeatFromList(CStringUtf8(c.tag));
        // The first opening made the window; the others bring it forward.
        ASSERT_NE(helper.window(kNormal), nullptr);
        EXPECT_EQ(helper.windows.size(), 1u);
        EXPECT_EQ(helper.window(kNormal)->seats, c.seats);
        helper.window(kNormal)->seats.clear();
    }
    select(kPool);
    lobby->takeSeatFromList(CStringUtf8("1"));
    EXPECT_EQ(helper.window(kPool), nullptr);
}

// After the selection pause the lobby asks the room for the selected table's state and lists
// the table's seats. One selection is enough, also after the room's answer to a list refresh
// rebuilt the rows in between: the refresh keeps the selection on its table (or on none when it
// no longer lists it), never on the table that sorted into its row, which the player's next
// choice would then find selected already and start no pause for.
TEST_F(MainLobbyOpenRowsRoomTest, TheSelectionPauseAsksForTheTableStateAndFillsThePlayerList)
{
    RoomScript script(m_room, m_http, tables());
    start(script, true);
    Poker::scl::CGrid& grid = lobby->m_gridGameTables;
    // Another row first: the list may have selected the table already.
    select(kPool);
    // The rows as an earlier sort left them: the pool table stands where the normal one sorts
    // now, so the refresh below moves it.
    {
        std::vector<std::uint32_t>& view = lobby->m_tableList.view();
        const std::int32_t pool = lobby->m_tableList.rowOfTable(kPool);
        const std::int32_t normal = lobby->m_tableList.rowOfTable(kNormal);
        ASSERT_GE(pool, 0);
        ASSERT_GE(normal, 0);
        std::swap(view[static_cast<std::size_t>(pool)], view[static_cast<std::size_t>(normal)]);
        grid.selectRow(normal);
        ASSERT_EQ(lobby->m_tableList.rowOfTable(kPool), grid.selectedRow());
    }
    // The list's refresh: the room's answer reads the rows again.
    int resets = 0;
    const QMetaObject::Connection counting = QObject::connect(
        grid.tableView()->model(), &QAbstractItemModel::modelReset, grid.tableView(), [&resets] { ++resets; });
    const std::size_t asked = countOf("GetTablesList");
    Poker::scl::CTimer* refresh = lobby->timer(lobby->m_timerListRefresh);
    ASSERT_NE(refresh, nullptr);
    refresh->fire();
    const bool answered = pumpUntil([&] { return countOf("GetTablesList") > asked && resets > 0; });
    QObject::disconnect(counting);
    ASSERT_TRUE(answered) << m_room.lastMessagesText();
    EXPECT_NE(lobby->selectedObjectId(), kNormal) << "the refresh moved the selection to the row's new table";

    select(kNormal);
    Poker::scl::CTimer* pause = lobby->timer(lobby->m_timerSelectionRefresh);
    ASSERT_NE(pause, nullptr);
    // A pause of an earlier selection may have run out during the selections (a real 500 ms
    // timer on a loaded machine): count from here.
    const std::size_t before = countOf("GetTableState");
    pause->fire();
    ASSERT_TRUE(pumpUntil([&] { return countOf("GetTableState") == before + 1; })) << m_room.lastMessagesText();
    // A table without players shows its six seats free.
    ASSERT_TRUE(pumpUntil([&] { return lobby->m_playerRows.size() == 6; })) << lobby->m_playerRows.size();
}

// The player double-clicks a row while the room's answer to the list's refresh rebuilds the
// rows between the two presses: the double click still opens the table (the refresh keeps the
// row selected), as it does without a refresh.
TEST_F(MainLobbyOpenRowsRoomTest, ADoubleClickAcrossAListRefreshOpensTheTable)
{
    RoomScript script(m_room, m_http, tables());
    start(script, true);
    Poker::scl::CGrid& grid = lobby->m_gridGameTables;
    Poker::scl::QtCustomTableView* view = grid.tableView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    // The test skin lays the list out without height: it gets room for its rows.
    view->resize(std::max(view->width(), 300), 200);
    QCoreApplication::processEvents();
    QWidget* viewport = view->viewport();
    const std::int32_t row = lobby->m_tableList.rowOfTable(kNormal);
    ASSERT_GE(row, 0);
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    ASSERT_TRUE(viewport->rect().contains(at)) << at.x() << "," << at.y();
    int resets = 0;
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, [&resets] { ++resets; });

    // The first press and its release select the row.
    const unsigned long start = 100000;
    sendMouse(viewport, QEvent::MouseButtonPress, at, start);
    sendMouse(viewport, QEvent::MouseButtonRelease, at, start + 30);
    ASSERT_EQ(grid.selectedRow(), row);
    ASSERT_EQ(lobby->selectedObjectId(), kNormal);

    // The list's refresh asks the room; its answer rebuilds the rows and keeps the selection.
    const std::size_t asked = countOf("GetTablesList");
    Poker::scl::CTimer* refresh = lobby->timer(lobby->m_timerListRefresh);
    ASSERT_NE(refresh, nullptr);
    refresh->fire();
    ASSERT_TRUE(pumpUntil([&] { return countOf("GetTablesList") > asked && resets > 0; })) << m_room.lastMessagesText();
    const std::int32_t kept = lobby->m_tableList.rowOfTable(kNormal);
    ASSERT_EQ(kept, row) << "the rows moved: the pointer is over another table";
    ASSERT_EQ(grid.selectedRow(), row);

    // The second press comes as the double click, within the double-click time.
    sendMouse(viewport, QEvent::MouseButtonDblClick, at, start + 90);
    sendMouse(viewport, QEvent::MouseButtonRelease, at, start + 120);
    ASSERT_TRUE(pumpUntil([&] { return helper.window(kNormal) != nullptr; })) << m_room.lastMessagesText();
    EXPECT_TRUE(awaitSelectTable(kNormal)) << m_room.lastMessagesText();
    EXPECT_EQ(helper.windows.size(), 1u);
}

}  // namespace

}  // namespace zad_main_lobby_open_rows_room_test
