// The lobby against a room that sends hostile lists: 10,000 tables mixing markup in names,
// malformed style texts, seatless tables, blinds of 0 and near the top of 64 bits, game types no
// tab knows and players on seats the table does not have; tournaments with dates that do not
// parse; lobby chat with markup. The lobby lists what its tabs list, shows the texts as they
// stand, keeps running and keeps no more than the last list.
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_modes.h"
#include "lobby/lobby_panel_factories.h"
#include "protocol/core/message.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/tournament_info.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "scl/screen_size.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/lobby/lobby_room_surroundings.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_lobby_hostile_lists_test
{

namespace
{

using Poker::forms::CMainLobby;
using Poker::forms::LobbyMode::AllGames;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomScript;

// The type holderAs is asked for when a message's list field is filled. The record type has to
// match the field: tables, seats, tournaments and chat lines each go through it with their own
// record.
template <class Record>
using RecordList = Poker::CVecHolder<Record, Poker::CSerializer<Poker::ISerializable>>;

// Ids run from 1 to this number without gaps. The table with this very id comes last in the list,
// which is what start() waits for.
constexpr std::uint32_t kTables = 10000;
// An even number, so half of it is exact: table 5 gets 4611686018427387903 / 9223372036854775806,
// the same one-to-two ratio as the plain tables.
constexpr std::int64_t kNearTop = std::numeric_limits<std::int64_t>::max() - 1;

// Takes the length from size(), so the copy does not depend on where a terminating zero stands.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// The hostile records, by id; every other id up to kTables is a plain hold'em or omaha table.
struct Hostile
{
    // Has to equal the entry's position in hostiles() plus one, because hostileTables() finds the
    // entry by id - 1.
    std::uint32_t id;
    const char* name;
    // A full 32-bit number and not a char, so that values no letter can have, such as 0x7FFFFFFF
    // and -5, reach the lobby too.
    std::int32_t gameType;
    std::uint32_t seats;
    std::int64_t smallBlind;
    std::int64_t bigBlind;
    // A null pointer stands for the text of nestedStyle(), while "" is a real, empty style. The
    // two must not be swapped.
    const char* style;
    bool listed;  // in the all-games tab
};

// Built once and handed out by reference, so tests may keep references to its entries. A new
// record goes at the end with the next id; it takes the place of a plain table, and the expected
// counts follow from the size of the list and the listed flags.
const std::vector<Hostile>& hostiles()
{
    // Twelve of the sixteen are listed. The other four have the types 'Z', 0x7FFFFFFF, -5 and 'A';
    // 'A' is a game type the lobby knows, but it belongs to the rummy family and not to the
    // all-games tab.
    static const std::vector<Hostile> list = {
        {1, "<b>Bold</b> &amp; <i>it</i>", 'H', 6, 1, 2, "", true},
        {2, "<img src=\"/etc/passwd\"/><a href=\"x\">link</a>", 'H', 6, 1, 2, "", true},
        {3, "Seatless", 'H', 0, 1, 2, "", true},
        {4, "Free blinds", 'H', 6, 0, 0, "", true},
        {5, "Top blinds", 'H', 9, kNearTop / 2, kNearTop, "", true},
        {6, "Negative blinds", 'O', 9, std::numeric_limits<std::int64_t>::min(), -1, "", true},
        {7, "Unknown Z", 'Z', 6, 1, 2, "", false},
        {8, "Unknown number", 0x7FFFFFFF, 6, 1, 2, "", false},
        {9, "Negative type", -5, 6, 1, 2, "", false},
        {10, "Rummy A", 'A', 6, 1, 2, "", false},
        {11, "Style cut", 'H', 6, 1, 2, "{\"label\":\"Feat", true},
        {12, "Style label markup", 'H', 6, 1, 2, "{\"label\":\"<b>L</b>\",\"text-color\":\"#GG0000\",\"is-bold\":1}",
         true},
        {13, "Style not an object", 'H', 6, 1, 2, "[1,2,3]", true},
        {14, "Style nested", 'H', 6, 1, 2, nullptr, true},
        {15, "Many seats", 'H', 4000000000u, 1, 2, "{\"background-color\":\"#FFFF0000\"}", true},
        {16, "", 'H', 6, 1, 2, "", true},
    };
    return list;
}

// The brackets balance, so what is unusual about this text is its depth of 5000 arrays and not a
// syntax error. It puts the reading of styles to the test for deep recursion.
std::string nestedStyle()
{
    // The parentheses of std::string matter here: braces would make a two-character string of the
    // number and the bracket.
    return std::string(5000, '[') + std::string(5000, ']');
}

// Makes the whole list anew at each call, in order of id. The reply to GetTablesList appends the
// records in this order, so the highest id arrives last.
std::vector<Poker::CTableInfo> hostileTables()
{
    std::vector<Poker::CTableInfo> tables;
    for (std::uint32_t id = 1; id <= kTables; ++id)
    {
        Poker::CTableInfo table;
        table.m_id = id;
        // These fields are the same for hostile and plain tables, which leaves the fields set
        // below as the reason for any difference in how a table is listed.
        table.m_moneyType = 'R';
        table.m_potType = 'U';
        table.m_flags = 0x40000;
        table.m_gameServerId = 1;
        table.m_runItTwiceMode = '_';
        if (id <= hostiles().size())
        {
            // Ids start at 1 and the vector at 0, so table 7 takes entry 6, "Unknown Z".
            const Hostile& h = hostiles()[id - 1];
            table.m_name = CStringUtf8(h.name);
            table.m_gameType = h.gameType;
            table.m_seats = h.seats;
            table.m_blinds = {h.smallBlind, h.bigBlind};
            table.m_style = h.style != nullptr ? CStringUtf8(h.style) : CStringUtf8(nestedStyle().c_str());
        }
        else
        {
            table.m_name = CStringUtf8(("Table " + std::to_string(id)).c_str());
            // Both letters are in the all-games tab, so each plain table counts towards the
            // expected number of rows.
            table.m_gameType = id % 2 == 0 ? 'H' : 'O';
            table.m_seats = 6;
            // At most 6 players, so a plain table is never fuller than its 6 seats. Table 10000,
            // for one, has 4.
            table.m_plrs = id % 7;
            // Small blinds run from 1 to 50 and the big blind is twice that: table 17 gets 18/36,
            // table 10000 gets 1/2. Many tables share the same stakes, which gives the sort by
            // stakes plenty of equal rows.
            table.m_blinds = {static_cast<std::int64_t>(id % 50 + 1), static_cast<std::int64_t>(id % 50 + 1) * 2};
        }
        tables.push_back(table);
    }
    return tables;
}

// Players of the selected table on seats the table lacks, and one with markup for a name.
std::vector<Poker::CTablePlayerInfo> hostileSeats()
{
    // The same five players serve whichever table is asked for. Seat 2 exists at a table of 6 but
    // not at the seatless table 3, so one list covers different mixes of present and lacking
    // seats.
    std::vector<Poker::CTablePlayerInfo> seats;
    const struct
    {
        std::uint32_t seat;
        const char* nick;
    } rows[] = {{200, "far"}, {254, "farther"}, {2, "<u>under</u>"}, {255, "unseated"}, {6, "one past"}};
    // Raised before use, so the players get the ids 5001 to 5005. Distinct ids keep them five
    // separate players.
    std::uint32_t id = 5000;
    for (const auto& row : rows)
    {
        Poker::CTablePlayerInfo player;
        player.m_playerId = ++id;
        player.m_playerNick = CStringUtf8(row.nick);
        // Nick and display name are equal, so the expected text is the same whichever of the two
        // the player list shows.
        player.m_displayName = CStringUtf8(row.nick);
        player.m_seatIdx = row.seat;
        player.m_cash = 100;
        seats.push_back(player);
    }
    return seats;
}

// Adds no behaviour: the using-declarations make inherited members public, so that the tests drive
// the real lobby code and look at its state. The inherited constructors let start() make it with
// the same arguments as CMainLobby.
class HostileLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    using CMainLobby::getCellText;
    using CMainLobby::gridForMode;
    using CMainLobby::m_btnGtAll;
    using CMainLobby::m_btnGtTourn;
    using CMainLobby::m_btnScheduledTypeAll;
    using CMainLobby::m_scheduledTypeTabs;
    using CMainLobby::m_tournamentList;
    using CMainLobby::m_currentView;
    using CMainLobby::m_gameTypeTabs;
    using CMainLobby::m_gridTableInfo;
    using CMainLobby::m_playerRows;
    using CMainLobby::m_tableList;
    using CMainLobby::playerCellText;
    using CMainLobby::refreshPlayerList;
    using CMainLobby::selectGameTypeTab;
    using CMainLobby::sortRows;
    using CMainLobby::switchLobbyMode;
};

// Holds one client and one scripted room per test. SetUp() makes the application object and its
// data model, start() logs in and opens the lobby, and the test then works on both through
// pumpUntil(), since no event loop runs by itself. TearDown() takes things apart in the opposite
// order.
class LobbyHostileListsTest : public testing::Test
{
protected:
    // The surroundings come first, because the application object is made with folders below
    // m_dir. The data model has to exist before model() is called.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = lobbytest::enterLobbyRoomSurroundings("test_lobby_lobby_hostile_lists", m_dir);
        {
            // The string bundle is shared by the process, so it is loaded under its lock; the
            // block gives the lock back before the application object is made.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        // A default set replaces whatever panel factories were set earlier in the process, so a
        // neighbouring test cannot change the lobby made here.
        Poker::forms::setLobbyPanelFactories(Poker::forms::CLobbyPanelFactories());
        app = std::make_unique<Poker::cc::CAppManager>(
            &helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()), m_dir.path() + "/run");
        app->initDataModel(false);
        app->notificationPump()->release();
    }
    // Runs after a failed assertion too, so it has to cope with a lobby that was never made. The
    // lobby goes before the application object, because it was given that object's data model and
    // notification pump.
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        // Deferred deletions wait for an event loop, and none runs here. Sending them by hand lets
        // objects left by the lobby go while the application object still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        // Comes last, so that the application object still finds the test's own surroundings while
        // it shuts down.
        lobbytest::leaveLobbyRoomSurroundings(m_saved);
    }

    // Valid from the end of SetUp() until TearDown() resets the application object; the pointer is
    // not checked here.
    Poker::cdm::CClientDataModel& model() { return *app->dataModel(); }
    // Stands in for the event loop. It delivers notifications, tests the condition, and then lets
    // Qt handle sockets and timers. The condition is tested at least once, and it is tested before
    // the clock, so a result that arrives in the last round still counts.
    bool pumpUntil(const std::function<bool()>& done, int milliseconds = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (true)
        {
            app->notificationPump()->work();
            if (done())
                return true;
            if (timer.elapsed() > milliseconds)
                return false;
            // The 10 is a limit in milliseconds on handling events, not a pause: with nothing
            // pending the call returns at once and the loop goes round again.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
    // Counts over the room's whole record of messages, so a test takes the number before it asks
    // and waits for a larger one. Comparing with a fixed number would also count the requests made
    // in start().
    std::size_t countOf(const char* typeName)
    {
        std::size_t count = 0;
        for (const RoomMessage& m : m_room.messages())
            count += m.typeName == typeName ? 1 : 0;
        return count;
    }

    // The room answers every GetTablesList with the hostile list, GetTournamentsList with the
    // tournaments of malformed dates and GetTableState with players on seats the table lacks.
    void installHostileRules()
    {
        // The rule builds a fresh reply for the request at hand, since srcMsgId has to carry the
        // id of the request that is answered.
        m_room.addRule(RoomRule::on("GetTablesList").withReply([](const RoomMessage& request) {
            auto message = GameRoom::create("TablesList");
            message->uintHolder("srcMsgId").setValue(request.id);
            auto& list = message->holderAs<RecordList<Poker::CTableInfo>>("tables");
            for (const Poker::CTableInfo& table : hostileTables()) list.append(table);
            return message;
        }));
        m_room.addRule(RoomRule::on("GetTournamentsList").withReply([](const RoomMessage& request) {
            auto message = GameRoom::create("TournamentsList");
            message->uintHolder("srcMsgId").setValue(request.id);
            auto& list = message->holderAs<RecordList<Poker::CTournamentInfo>>("tournaments");
            // Month 13 with hour 99, an empty text, a word, the last second of the year 9999, a
            // date of zeros, and a date inside markup. The fourth is a well-formed date at the far
            // end of the range, so odd and sound dates meet in one sort.
            const char* const starts[] = {"2030-13-45 99:99:99", "", "yesterday", "9999-12-31 23:59:59",
                                          "0000-00-00 00:00:00", "<b>2030</b>-01-01 10:00:00"};
            // Raised before use: the six tournaments get the ids 901 to 906, and the names end in
            // the same numbers, which makes them distinct.
            std::uint32_t id = 900;
            for (const char* start : starts)
            {
                Poker::CTournamentInfo tournament;
                tournament.m_id = ++id;
                tournament.m_name = CStringUtf8(("<i>Cup</i> " + std::to_string(id)).c_str());
                tournament.m_start = CStringUtf8(start);
                tournament.m_state = 'R';
                tournament.m_tournamentType = 'S';
                tournament.m_gameType = 'H';
                tournament.m_moneyType = 'R';
                list.append(tournament);
            }
            return message;
        }));
        m_room.addRule(RoomRule::on("GetTableState").withReply([](const RoomMessage& request) {
            auto message = GameRoom::create("TableState");
            message->uintHolder("srcMsgId").setValue(request.id);
            // The table id is copied from the request, so one rule answers for tables 1, 3 and 15
            // alike.
            message->uintHolder("tableId").setValue(request.message->uintHolder("tableId").value());
            auto& seats = message->holderAs<RecordList<Poker::CTablePlayerInfo>>("seats");
            for (const Poker::CTablePlayerInfo& player : hostileSeats()) seats.append(player);
            return message;
        }));
    }

    // Logged in, the hostile list in the cache, the lobby on its all-games tab.
    void start(RoomScript& script)
    {
        installHostileRules();
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", m_room.port("lobby")));
        ASSERT_TRUE(pumpUntil([&] { return model().loginState().isConfigured(); })) << m_room.lastMessagesText();
        app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(pumpUntil([&] { return model().loginState().isLoggedIn(); })) << m_room.lastMessagesText();
        model().requestTablesList(0, true, nullptr);
        // Table 10000 is the last record of the reply, so finding it means the list was read to
        // its end, past the sixteen hostile records.
        ASSERT_TRUE(pumpUntil([&] { return model().tables().getTableInfo(kTables).m_id == kTables; }))
            << m_room.lastMessagesText();
        lobby = std::make_unique<HostileLobby>(app->dataModel(), app->notificationPump());
        lobby->createTopLevel(nullptr);
        ASSERT_TRUE(lobby->isValid());
        lobby->setVisible(true);
        // A skin need not give this button, yet the tab selection below needs a valid control with
        // an id. One is made by hand in that case, with an arbitrary place and an empty text.
        if (!lobby->m_btnGtAll.isValid())
            lobby->m_btnGtAll.create(lobby.get(), Poker::scl::CPosition(0, 0, 20, 10), CStringUtf8(),
                                     Poker::scl::CFontDescription(), 0x0B, 10841, nullptr, nullptr);
        lobby->selectGameTypeTab(lobby->m_btnGtAll.controlId(), 0);
        lobby->m_gameTypeTabs.select(&lobby->m_btnGtAll);
        // Called after both the game type and the pressed tab are set, and the assertion that
        // follows checks that this led to the all-games view.
        lobby->switchLobbyMode();
        ASSERT_EQ(lobby->m_currentView, AllGames);
        // More than 5000 rows is enough to know the hostile list is shown. The exact number is
        // left to the test that is about it, so that a wrong count fails there with a clear
        // message.
        ASSERT_TRUE(pumpUntil([&] { return lobby->m_tableList.view().size() > kTables / 2; }))
            << m_room.lastMessagesText();
    }
    // The view holds positions in records(), not ids, so each one is looked up. The set drops
    // duplicates; comparing its size with that of the view shows whether a table is listed twice.
    std::set<std::uint32_t> listedIds()
    {
        std::set<std::uint32_t> ids;
        for (const std::uint32_t index : lobby->m_tableList.view()) ids.insert(lobby->m_tableList.records()[index].m_id);
        return ids;
    }
    // Looks the row up at each call, because sorting moves tables between rows. A table that is
    // not listed gives a text that fails the comparison readably instead of a negative row
    // reaching the grid.
    std::string cell(std::uint32_t tableId, const char* column)
    {
        const std::int32_t row = lobby->m_tableList.rowOfTable(tableId);
        if (row < 0)
            return "(not listed)";
        return str(lobby->getCellText(lobby->gridForMode(AllGames), row, CStringUtf8(column)));
    }

    Poker::cc::CAppManager* appManager() { return app.get(); }

    // Declared before the application object, which receives its address, so it is destroyed after
    // it.
    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<HostileLobby> lobby;
    // Two servers, the lobby and "game1". start() asks the room for the lobby's port instead of
    // fixing one.
    GameRoom m_room{{RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer m_http;

private:
    QTemporaryDir m_dir;
    lobbytest::SavedSurroundings m_saved;
};

// The all-games tab lists the tables of the games it shows, whatever their names, styles, seats
// and blinds, and none of the game types it does not know; names show as they stand.
TEST_F(LobbyHostileListsTest, TheAllGamesTabListsKnownGamesAndShowsNamesAsTheyStand)
{
    RoomScript script(m_room, m_http);
    start(script);

    const std::set<std::uint32_t> listed = listedIds();
    for (const Hostile& h : hostiles())
        EXPECT_EQ(listed.count(h.id), h.listed ? 1u : 0u) << h.id << " " << h.name;
    std::size_t listedHostiles = 0;
    for (const Hostile& h : hostiles()) listedHostiles += h.listed ? 1 : 0;
    // 10000 - 16 + 12 = 9996 tables. Together with the loop above this also shows that no plain
    // table is missing.
    EXPECT_EQ(listed.size(), kTables - hostiles().size() + listedHostiles);

    // Names are texts: the grid gets them as they came, and shows them as plain text.
    EXPECT_EQ(cell(1, "name"), hostiles()[0].name);
    EXPECT_EQ(cell(2, "name"), hostiles()[1].name);
    Poker::scl::CGrid& grid = lobby->gridForMode(AllGames);
    Poker::scl::QtTableDataModel* gridModel = grid.model();
    ASSERT_NE(gridModel, nullptr);
    const std::int32_t nameColumn = grid.columnIndex(CStringUtf8("name"));
    ASSERT_GE(nameColumn, 0);
    for (const std::uint32_t id : {1u, 2u})
    {
        // Asks the grid's Qt model directly, since this is what the view paints from: the display
        // text must equal the name sent, and the plain-text role must keep its tags from being
        // read as markup.
        const QModelIndex index = gridModel->index(lobby->m_tableList.rowOfTable(id), nameColumn);
        EXPECT_EQ(index.data(Qt::DisplayRole).toString().toStdString(), hostiles()[id - 1].name);
        EXPECT_TRUE(index.data(Poker::scl::QtTableDataModel::PlainTextRole).toBool()) << id;
    }
    // Stakes of the extreme blinds have a text of two amounts.
    for (const std::uint32_t id : {3u, 4u, 5u, 6u, 15u})
    {
        const std::string stakes = cell(id, "stakes");
        EXPECT_NE(stakes.find('/'), std::string::npos) << id << " " << stakes;
    }

    // Sorting by every column of the grid, both ways, keeps every row.
    for (const CStringUtf8& column : grid.columnNames())
    {
        for (const bool ascending : {true, false})
        {
            lobby->sortRows(grid, column, ascending);
            // A sort may reorder rows but not lose or double them, even where the compared values
            // are equal or extreme.
            EXPECT_EQ(lobby->m_tableList.view().size(), listed.size()) << str(column);
        }
    }

    // The visible rows paint, the marked-up names among them (in the picture: as text).
    lobby->sortRows(grid, CStringUtf8("name"), true);
    // Table 16 has an empty name and sorts first, at row 0. "<b>Bold" follows at row 1, since "<"
    // sorts before letters and "b" before "i". This puts both marked-up names at the top, inside
    // the small picture.
    ASSERT_EQ(lobby->m_tableList.at(1).m_id, 1u);
    Poker::scl::QtCustomTableView* view = grid.tableView();
    ASSERT_NE(view, nullptr);
    view->resize(380, 200);
    QImage picture(view->size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before the view is drawn into it.
    picture.fill(Qt::black);
    view->render(&picture);
    // The picture is written just when the variable names a folder; it is for looking at, and no
    // expectation reads it.
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromUtf8(folder) + "/lobby_hostile_tables.png");
    EXPECT_TRUE(lobby->isValid());
}

// The same list again and again replaces the lobby's rows: the cache and the list stay at one
// list's size.
TEST_F(LobbyHostileListsTest, RepeatedListsReplaceTheRows)
{
    RoomScript script(m_room, m_http);
    start(script);
    // The sizes after the first list are the yardstick for the later rounds, which would show
    // growth if rows or cached tables were added instead of replaced.
    const std::size_t records = lobby->m_tableList.records().size();
    const std::size_t cached = model().tables().getAllTableIds().size();
    EXPECT_LE(cached, static_cast<std::size_t>(kTables));
    for (int round = 0; round < 3; ++round)
    {
        // Taken before asking, so that the wait below is for this round's request and not met by
        // an earlier one.
        const std::size_t asked = countOf("GetTablesList");
        model().requestTablesList(0, true, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return countOf("GetTablesList") > asked; }));
        ASSERT_TRUE(pumpUntil([&] { return lobby->m_tableList.records().size() == records; }));
        EXPECT_EQ(model().tables().getAllTableIds().size(), cached);
    }
}

// Players on seats the table lacks are listed once each, behind the seats the table has; a
// marked-up nick is a text.
TEST_F(LobbyHostileListsTest, PlayersOnSeatsTheTableLacksAreListedOnce)
{
    RoomScript script(m_room, m_http);
    start(script);
    ASSERT_TRUE(lobby->m_gridTableInfo.isValid());
    // Tables with 6, 0 and 4000000000 seats: a normal one, one where every player is out of range,
    // and one whose seat count must not become a row count.
    for (const std::uint32_t tableId : {1u, 3u, 15u})
    {
        SCOPED_TRACE(tableId);
        Poker::scl::CGrid& grid = lobby->gridForMode(AllGames);
        const std::int32_t row = lobby->m_tableList.rowOfTable(tableId);
        ASSERT_GE(row, 0);
        grid.selectRow(row);
        // Called by hand after selecting the row, so that the lobby's own handling of a changed
        // selection runs for this table before its players arrive.
        lobby->onSelChange(grid, row, -1);
        const std::size_t asked = countOf("GetTableState");
        model().requestTableState(tableId, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return countOf("GetTableState") > asked; }));
        // The player list is refreshed below from the cache, so all five players have to be there
        // first.
        ASSERT_TRUE(pumpUntil([&] { return model().tables().getTablePlayerList(tableId).size() == 5; }));
        lobby->refreshPlayerList(true);
        std::vector<std::string> nicks;
        for (std::size_t i = 0; i < lobby->m_playerRows.size(); ++i)
        {
            const std::string nick =
                str(lobby->playerCellText(static_cast<std::int32_t>(i), CStringUtf8("player")));
            // Rows without a nick are left out, so the comparison is about the players and not
            // about how many empty seats are shown.
            if (!nick.empty())
                nicks.push_back(nick);
        }
        // Sorting makes the comparison independent of the row order. It stays a vector and not a
        // set, so a player listed twice makes it too long and fails.
        std::sort(nicks.begin(), nicks.end());
        EXPECT_EQ(nicks, (std::vector<std::string>{"<u>under</u>", "far", "farther", "one past", "unseated"}));
        // At most 260 rows: 255 seats and the five players. For table 15 this shows that the
        // 4000000000 seats are not each given a row.
        EXPECT_LE(lobby->m_playerRows.size(), 255u + 5u);
        // Grabbing paints the visible rows, the marked-up nick among the players; the picture
        // itself is dropped.
        lobby->m_gridTableInfo.tableView()->viewport()->grab();
    }
}

// Tournaments whose start dates do not parse are listed in the tournaments tab with a start
// text, names as they stand, and sort by their start.
TEST_F(LobbyHostileListsTest, TournamentsWithMalformedDatesAreListed)
{
    RoomScript script(m_room, m_http);
    start(script);
    if (!lobby->m_btnGtTourn.isValid())
        lobby->m_btnGtTourn.create(lobby.get(), Poker::scl::CPosition(0, 0, 20, 10), CStringUtf8(),
                                   Poker::scl::CFontDescription(), 0x0B, 10848, nullptr, nullptr);
    lobby->selectGameTypeTab(lobby->m_btnGtTourn.controlId(), 0);
    lobby->m_gameTypeTabs.select(&lobby->m_btnGtTourn);
    // This second row of tabs may be missing from the skin. Where it is there, its "all" button is
    // chosen so that no schedule type narrows the list.
    if (lobby->m_btnScheduledTypeAll.isValid())
        lobby->m_scheduledTypeTabs.select(&lobby->m_btnScheduledTypeAll);
    lobby->switchLobbyMode();
    ASSERT_EQ(lobby->m_currentView, Poker::forms::LobbyMode::Tournaments);
    model().requestTournamentsList(0, nullptr);
    // Six is the number of start texts in the room's reply, so a tournament dropped for its date
    // keeps this wait from ending well.
    ASSERT_TRUE(pumpUntil([&] { return lobby->m_tournamentList.view().size() == 6; }))
        << lobby->m_tournamentList.view().size() << " " << m_room.lastMessagesText();
    Poker::scl::CGrid& grid = lobby->gridForMode(Poker::forms::LobbyMode::Tournaments);
    for (const bool ascending : {true, false})
    {
        // Sorting both ways sends the odd dates through the comparison in either order. The checks
        // inside run after each sort.
        lobby->sortRows(grid, CStringUtf8("start"), ascending);
        std::set<std::string> names;
        for (std::int32_t row = 0; row < 6; ++row)
        {
            names.insert(str(lobby->getCellText(grid, row, CStringUtf8("tournament"))));
            // Whatever the date, the start cell has a text, shown as it stands.
            const std::string start = str(lobby->getCellText(grid, row, CStringUtf8("start")));
            EXPECT_FALSE(start.empty()) << row;
            const QModelIndex index = grid.model()->index(row, grid.columnIndex(CStringUtf8("start")));
            EXPECT_TRUE(index.data(Poker::scl::QtTableDataModel::PlainTextRole).toBool()) << row;
        }
        // Names are distinct, so six in the set means that six different tournaments are still
        // there and none took two rows.
        EXPECT_EQ(names.size(), 6u);
        EXPECT_EQ(names.count("<i>Cup</i> 901"), 1u);
    }
    auto* view = grid.tableView();
    ASSERT_NE(view, nullptr);
    view->resize(250, 200);
    QImage picture(view->size(), QImage::Format_ARGB32);
    view->render(&picture);
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromUtf8(folder) + "/lobby_hostile_tournaments.png");
}

// Lobby chat lines with markup are kept as they came, and a flood of them stays at the chat's
// bound.
TEST_F(LobbyHostileListsTest, LobbyChatWithMarkupIsKeptAsItCameAndBounded)
{
    RoomScript script(m_room, m_http);
    start(script);
    // 500 lines more than the chat may keep, sent in one message, so that the bound has to hold
    // within a single delivery.
    const std::size_t flood = Poker::cdm::CChatFloodControl::kMaxMessages + 500;
    auto message = GameRoom::create("Chat");
    auto& lines = message->holderAs<RecordList<Poker::CChatMessageInfo>>("chatMessage");
    for (std::size_t i = 0; i < flood; ++i)
    {
        Poker::CChatMessageInfo line;
        line.m_authorId = 7;
        line.m_author = CStringUtf8("<b>bob</b>");
        line.m_message = CStringUtf8(("<script>alert(" + std::to_string(i) + ")</script><img src=x>").c_str());
        line.m_color = CStringUtf8("red;</font>");
        line.m_creationTime = CStringUtf8("2030-01-01 10:00:00");
        lines.append(line);
    }
    // Pushed without a request. The room takes the message over, so neither it nor the reference
    // to its lines may be used afterwards.
    m_room.push("lobby", std::move(message));
    Poker::cdm::CChatFloodControl& chat = model().chatFloodControl();
    // The newest line is the last one and carries the number flood - 1. The 1499 fits a
    // kMaxMessages of 1000 (1000 + 500 - 1), so a change of that bound has to change this text
    // too. Testing the count first keeps messageAt from being asked for a line while the chat is
    // empty.
    ASSERT_TRUE(pumpUntil([&] { return chat.getCount() > 0 && chat.messageAt(chat.messageCount() - 1).m_message ==
                                                                CStringUtf8("<script>alert(1499)</script><img src=x>"); }));
    EXPECT_LE(chat.messageCount(), Poker::cdm::CChatFloodControl::kMaxMessages);
    // The lines differ in their number but share one author, so this holds whichever of them is
    // the oldest one kept.
    EXPECT_EQ(str(chat.messageAt(0).m_author), "<b>bob</b>");
    EXPECT_TRUE(lobby->isValid());
}

}  // namespace

}  // namespace zad_lobby_hostile_lists_test
