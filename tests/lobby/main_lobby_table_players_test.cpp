// The selected table's players in the lobby's player list over a head-less data model: seat
// rows, empty seats and their Take Seat buttons, the wait list block, the cells and the order.
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <iterator>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "protocol/records/country_info.h"
#include "protocol/records/currency_info.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "scl/screen_size.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tables.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_table_players_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

class PlayersLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    void initDialog() override {}
    std::vector<std::string> seatsTaken;
    void takeSeatFromList(const CStringUtf8& tag) override { seatsTaken.push_back(str(tag)); }

    using CMainLobby::addTakeSeatButtons;
    using CMainLobby::getCellBackgroundColor;
    using CMainLobby::getCellFont;
    using CMainLobby::getCellTextColor;
    using CMainLobby::m_clrHighStakesItem;
    using CMainLobby::m_clrHighStakesItemBg;
    using CMainLobby::m_gridMixedTables;
    using CMainLobby::m_gridMyTournaments;
    using CMainLobby::m_gridTournaments;
    using CMainLobby::m_tournamentList;
    using CMainLobby::getCellText;
    using CMainLobby::refreshGrid;
    using CMainLobby::gridForMode;
    using CMainLobby::m_btnGtHoldem;
    using CMainLobby::m_currentView;
    using CMainLobby::m_tableList;
    using CMainLobby::m_gameTypeTabs;
    using CMainLobby::m_gridGameTables;
    using CMainLobby::m_gridTableInfo;
    using CMainLobby::m_hasTakeSeatButton;
    using CMainLobby::m_playerRows;
    using CMainLobby::m_takeSeatButtons;
    using CMainLobby::playerCellText;
    using CMainLobby::playerCellToolTip;
    // How often the rows were read from the model; shared, so that a test still reads it once
    // the lobby is gone.
    std::shared_ptr<int> reloads = std::make_shared<int>(0);
    void refreshPlayerList(bool reload) override
    {
        if (reload)
            ++*reloads;
        CMainLobby::refreshPlayerList(reload);
    }
    using CMainLobby::sortRows;
    using CMainLobby::switchLobbyMode;
    using CMainLobby::selectGameTypeTab;
    Poker::scl::IWindow* form() { return this; }
};

Poker::CTablePlayerInfo player(std::uint32_t id, const char* nick, std::uint32_t seat, std::int64_t cash = 0,
                               std::uint32_t country = 0, std::uint32_t entries = 1)
{
    Poker::CTablePlayerInfo p;
    p.m_playerId = id;
    p.m_playerNick = nick;
    p.m_seatIdx = seat;
    p.m_cash = cash;
    p.m_playerCountryId = country;
    p.m_entryCnt = entries;
    return p;
}

Poker::CCountryInfo country(std::uint32_t id, const char* code, const char* name)
{
    Poker::CCountryInfo c;
    c.m_id = id;
    c.m_isoCode = code;
    c.m_name = name;
    return c;
}

class MainLobbyTablePlayersTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_table_players";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        UserStoreTest::SetUp();
        Poker::utils::resetFilterInstancesForTests();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        CStringBundleHolder& global = CStringBundle::globalInstance();
        {
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        Poker::CCurrencyInfo dollar;
        dollar.setId(1);
        dollar.setMt('R');
        dollar.setAlias("mt.money-01");
        dollar.setFormat("$%1");
        dollar.setFlags(Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kDefault |
                        Poker::CCurrencyInfo::kRealMoney);
        model.currencies().updateCurrency(dollar);
        Poker::utils::TTFilterTables::instance().setMoneyTypeSelection(true, 'R');
    }
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        Poker::utils::resetFilterInstancesForTests();
        UserStoreTest::TearDown();
    }

    // The table listed and selected in the hold'em cash list; its players as given.
    PlayersLobby& lobbyWith(Poker::CTableInfo table, const std::vector<Poker::CTablePlayerInfo>& seated,
                            const std::vector<Poker::CTablePlayerInfo>& waiting = {})
    {
        table.m_gameType = 'H';
        table.m_moneyType = 'R';
        table.m_name = "Table";
        model.tables().applyTableInfo(table);
        model.tables().setSeatedPlayers(table.m_id, seated);
        model.tables().setWaitList(table.m_id, waiting);
        lobby = std::make_unique<PlayersLobby>(&model, &pump);
        lobby->createTopLevel(nullptr);
        lobby->setupControls();
        lobby->setVisible(true);
        if (!lobby->m_btnGtHoldem.isValid())
            lobby->m_btnGtHoldem.create(lobby->form(), Poker::scl::CPosition(0, 0, 20, 10), CStringUtf8(),
                                        Poker::scl::CFontDescription(), 0x0B, 10842, nullptr, nullptr);
        // As the tab's click: its rows (the list among them) come before the mode.
        lobby->selectGameTypeTab(lobby->m_btnGtHoldem.controlId(), 0);
        lobby->m_gameTypeTabs.select(&lobby->m_btnGtHoldem);
        lobby->switchLobbyMode();
        if ((table.m_flags & Poker::CTableInfoPermanent::kFlagF) != 0)
        {
            // Fast-fold tables have a mode (and a list the test skin lacks) of their own: the
            // table stands in the cash list here.
            lobby->m_tableList.records().push_back(model.tables().getTableInfo(table.m_id));
            lobby->m_tableList.view().push_back(
                static_cast<std::uint32_t>(lobby->m_tableList.records().size() - 1));
        }
        Poker::scl::CGrid& grid = lobby->gridForMode(lobby->m_currentView);
        PlayersLobby::refreshGrid(grid);
        const std::int32_t row = lobby->m_tableList.rowOfTable(table.m_id);
        EXPECT_GE(row, 0);
        grid.selectRow(row);
        lobby->refreshPlayerList(true);
        return *lobby;
    }

    static Poker::CTableInfo table(std::uint32_t id, std::uint32_t seats, std::uint32_t plrs, std::uint32_t flags = 0)
    {
        Poker::CTableInfo t;
        t.m_id = id;
        t.m_seats = seats;
        t.m_plrs = plrs;
        t.m_flags = flags;
        return t;
    }

    std::vector<std::string> column(PlayersLobby& l, const char* key)
    {
        std::vector<std::string> texts;
        for (std::size_t row = 0; row < l.m_playerRows.size(); ++row)
            texts.push_back(str(l.playerCellText(static_cast<std::int32_t>(row), CStringUtf8(key))));
        return texts;
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CNotificationPump pump{&model, false};
    std::unique_ptr<PlayersLobby> lobby;

private:
    int m_idiom = 0;
};

// The test skin has "/btn_take_seat": a six-seat table with players on seats 1 and 4 lists its
// seats in order, the empty ones with Take Seat buttons tagged by seat in merged rows.
TEST_F(MainLobbyTablePlayersTest, EmptySeatsTakeTheirSeatNumbersAndCarryTakeSeatButtons)
{
    PlayersLobby& l = lobbyWith(table(7, 6, 2), {player(2, "bob", 4, 500), player(1, "amy", 1, 1200)});
    ASSERT_TRUE(l.m_hasTakeSeatButton);
    ASSERT_TRUE(l.m_gridTableInfo.isValid());
    EXPECT_EQ(column(l, "player"), (std::vector<std::string>{"", "amy", "", "", "bob", ""}));
    ASSERT_EQ(l.getRowCount(l.m_gridTableInfo), 6);

    // The grid's refresh made the buttons.
    std::vector<std::string> tags;
    for (std::int32_t row = 0; row < 6; ++row)
    {
        auto found = l.m_takeSeatButtons.find(row);
        if (found != l.m_takeSeatButtons.end())
            tags.push_back(str(found->second->buttonWindow()->tag()));
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"0", "2", "3", "5"}));
    Poker::scl::QtCustomTableView* view = l.m_gridTableInfo.tableView();
    ASSERT_NE(view, nullptr);
    const std::int32_t columns = l.m_gridTableInfo.model()->columnCount();
    EXPECT_EQ(view->columnSpan(0, 0), columns);
    EXPECT_EQ(view->columnSpan(1, 0), 1);
    EXPECT_EQ(view->columnSpan(5, 0), columns);
    ASSERT_NE(view->indexWidget(l.m_gridTableInfo.model()->index(2, 0)), nullptr);
    EXPECT_EQ(view->indexWidget(l.m_gridTableInfo.model()->index(1, 0)), nullptr);
    // A row with its button shows no text; the players' cells show theirs.
    EXPECT_EQ(str(l.playerCellText(0, CStringUtf8("player"))), "");
    EXPECT_EQ(str(l.playerCellText(1, CStringUtf8("cash"))), "$1200");

    // The test skin's rows, laid out for the chosen tab, shift the tagged list out of its room:
    // the list is drawn at its skin place.
    l.m_gridTableInfo.setWindowRect(Poker::scl::CPosition(10, 340, 250, 100));
    QCoreApplication::processEvents();
    const QImage picture = l.m_gridTableInfo.tableView()->grab().toImage();
    picture.save(QDir::temp().filePath("lobby_take_seat_rows.png"));
    // The Take Seat strip's normal colour shows in the merged row of seat 0.
    const QRect seat0 = view->visualRect(l.m_gridTableInfo.model()->index(0, 0));
    const QPoint centre(view->viewport()->width() / 2, seat0.center().y() + view->viewport()->y());
    EXPECT_EQ(picture.pixelColor(centre).rgb() & 0xFFFFFFu, 0x2F7F3Fu) << "at " << centre.x() << "," << centre.y();

    // A double click on a row while seats are shown takes that seat.
    l.onCellDoubleClick(l.m_gridTableInfo, 3, 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(l.seatsTaken, (std::vector<std::string>{"3"}));
}

// Whether or not the logged-in player already sits at the listed table, its empty seats carry
// their Take Seat buttons and a double click on one asks for that seat: the table window decides
// what a second seat means.
TEST_F(MainLobbyTablePlayersTest, EmptySeatsOfferTheirSeatWhetherOrNotThePlayerSitsThere)
{
    for (const std::uint32_t me : {2u, 9u})
    {
        SCOPED_TRACE(me);
        model.playerState().setPlayerId(me);
        PlayersLobby& l = lobbyWith(table(7, 4, 2), {player(2, "bob", 1, 500), player(1, "amy", 3, 1200)});
        ASSERT_TRUE(l.m_hasTakeSeatButton);
        EXPECT_EQ(column(l, "player"), (std::vector<std::string>{"", "bob", "", "amy"}));
        EXPECT_EQ(l.m_takeSeatButtons.size(), 2u);
        EXPECT_EQ(l.m_takeSeatButtons.count(0), 1u);
        EXPECT_EQ(l.m_takeSeatButtons.count(2), 1u);
        Poker::scl::QtCustomTableView* view = l.m_gridTableInfo.tableView();
        ASSERT_NE(view, nullptr);
        EXPECT_NE(view->indexWidget(l.m_gridTableInfo.model()->index(2, 0)), nullptr);
        EXPECT_EQ(view->columnSpan(2, 0), l.m_gridTableInfo.model()->columnCount());
        l.onCellDoubleClick(l.m_gridTableInfo, 2, 0);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(l.seatsTaken, (std::vector<std::string>{"2"}));
        lobby->close(-1);
        lobby.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    model.playerState().setPlayerId(0);
}

// A row without its button (its set-up failed, or the buttons are not placed yet) shows the
// placeholder of an empty seat in its first cell, for a seated player as for anybody.
TEST_F(MainLobbyTablePlayersTest, AnEmptySeatWithoutItsButtonShowsThePlaceholder)
{
    model.playerState().setPlayerId(2);
    PlayersLobby& l = lobbyWith(table(7, 4, 2), {player(2, "bob", 1, 500), player(1, "amy", 3, 1200)});
    l.m_takeSeatButtons.erase(2);
    EXPECT_EQ(str(l.playerCellText(2, CStringUtf8("player"))), "Take seat");
    EXPECT_EQ(str(l.playerCellText(0, CStringUtf8("player"))), "");
    EXPECT_EQ(str(l.playerCellText(2, CStringUtf8("cash"))), "");
    EXPECT_EQ(str(l.playerCellText(1, CStringUtf8("player"))), "bob");
    model.playerState().setPlayerId(0);
}

// A busy table: one turn of the event loop brings change after change of the listed table. The
// list waits for the turn's end, then is read and reset once, with its buttons, from the last
// change; a change of a later turn is read again.
TEST_F(MainLobbyTablePlayersTest, ABurstOfTableChangesRebuildsTheListOnceAfterTheTurn)
{
    PlayersLobby& l = lobbyWith(table(7, 6, 2), {player(2, "bob", 4, 500), player(1, "amy", 1, 1200)});
    ASSERT_TRUE(l.m_hasTakeSeatButton);
    // The row as the player's click selects it: the lobby follows that table.
    Poker::scl::CGrid& tables = l.gridForMode(l.m_currentView);
    l.onSelChange(tables, tables.selectedRow(), -1);
    l.refreshPlayerList(true);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    Poker::scl::QtTableDataModel* data = l.m_gridTableInfo.model();
    ASSERT_NE(data, nullptr);
    int resets = 0;
    QObject::connect(data, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    const int reloads = *l.reloads;
    const auto buttonTags = [&l]
    {
        std::vector<std::string> tags;
        for (std::int32_t row = 0; row < 6; ++row)
        {
            auto found = l.m_takeSeatButtons.find(row);
            if (found != l.m_takeSeatButtons.end())
                tags.push_back(str(found->second->buttonWindow()->tag()));
        }
        return tags;
    };
    const auto change = [&](std::uint32_t n)
    {
        // Seats 0 to 3 take a newcomer in turn beside bob.
        const std::string nick = "p" + std::to_string(n);
        model.tables().setSeatedPlayers(7, {player(2, "bob", 4, 500), player(10 + n, nick.c_str(), n % 4)});
        l.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTTableChanged, 7u));
    };
    for (std::uint32_t n = 0; n < 50; ++n) change(n);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(*l.reloads, reloads);
    EXPECT_EQ(column(l, "player"), (std::vector<std::string>{"", "amy", "", "", "bob", ""}));

    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(*l.reloads, reloads + 1);
    // The last change: p49 on seat 1.
    EXPECT_EQ(column(l, "player"), (std::vector<std::string>{"", "p49", "", "", "bob", ""}));
    EXPECT_EQ(buttonTags(), (std::vector<std::string>{"0", "2", "3", "5"}));

    change(50);
    change(51);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(*l.reloads, reloads + 2);
    EXPECT_EQ(column(l, "player"), (std::vector<std::string>{"", "", "", "p51", "bob", ""}));
    EXPECT_EQ(buttonTags(), (std::vector<std::string>{"0", "1", "2", "5"}));

    // A refresh of its own inside the turn (the selection timer's) takes the pending one along.
    change(52);
    l.refreshPlayerList(true);
    EXPECT_EQ(column(l, "player"), (std::vector<std::string>{"p52", "", "", "", "bob", ""}));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(*l.reloads, reloads + 3);

    // The lobby goes within the turn of a change: the posted rebuild never runs.
    change(53);
    const std::shared_ptr<int> counted = l.reloads;
    lobby->close(-1);
    lobby.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(*counted, reloads + 3);
}

TEST_F(MainLobbyTablePlayersTest, RowsPerTableKind)
{
    const std::uint32_t fastFold = Poker::CTableInfoPermanent::kFlagF;
    const struct
    {
        const char* name;
        Poker::CTableInfo table;
        std::vector<Poker::CTablePlayerInfo> seated;
        std::vector<std::string> players;
    } cases[] = {
        // Each player once, no empty seats.
        {"fast fold", table(8, 6, 3, fastFold),
         {player(5, "eve", 2), player(5, "eve", 0), player(6, "fay", 1)},
         {"eve", "fay"}},
        // Seat 255 is appended and pads nothing; the empty seats fill up to the seat count.
        {"unseated", table(9, 4, 2), {player(1, "amy", 255), player(2, "bob", 1)}, {"", "bob", "amy", ""}},
        // Listed as occupied, players not arrived: no empty seats.
        {"not arrived", table(10, 6, 3), {}, {}},
        {"empty table", table(11, 3, 0), {}, {"", "", ""}},
        // A seat index beyond the seat count is appended, never indexed.
        {"seat beyond", table(12, 2, 1), {player(1, "amy", 200)}, {"amy", ""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayersLobby& l = lobbyWith(c.table, c.seated);
        EXPECT_EQ(column(l, "player"), c.players);
        if (std::string(c.name) == "fast fold")
        {
            EXPECT_TRUE(l.m_takeSeatButtons.empty());
        }
        lobby->close(-1);
        lobby.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MainLobbyTablePlayersTest, TheWaitListFollowsABlankRowAndATitleAndSortingKeepsTheBlocks)
{
    model.countries().setCountries({country(1, "DE", "Germany"), country(2, "FR", "France")});
    PlayersLobby& l = lobbyWith(table(7, 2, 2),
                                {player(1, "amy", 0, 100, 1), player(2, "Bob", 1, 900, 2)},
                                {player(3, "zed", 255, 0, 2), player(4, "abe", 255, 0, 1)});
    EXPECT_EQ(column(l, "player"), (std::vector<std::string>{"amy", "Bob", "", "Wait list", "zed", "abe"}));
    EXPECT_EQ(column(l, "cash"), (std::vector<std::string>{"$100", "$900", "", "", "", ""}));
    EXPECT_EQ(column(l, "country"), (std::vector<std::string>{"Germany", "France", "", "", "France", "Germany"}));
    EXPECT_EQ(str(l.playerCellToolTip(0, CStringUtf8("country-flag"))), "Germany");
    EXPECT_EQ(str(l.playerCellText(0, CStringUtf8("country-flag"))), "");
    EXPECT_EQ(str(l.playerCellText(0, CStringUtf8("num-entries"))), "1");

    l.sortRows(l.m_gridTableInfo, CStringUtf8("cash"), false);
    EXPECT_EQ(column(l, "player"), (std::vector<std::string>{"Bob", "amy", "", "Wait list", "zed", "abe"}));
    l.sortRows(l.m_gridTableInfo, CStringUtf8("player"), true);
    EXPECT_EQ(column(l, "player"), (std::vector<std::string>{"Bob", "amy", "", "Wait list", "zed", "abe"}));
    l.sortRows(l.m_gridTableInfo, CStringUtf8("country"), true);
    EXPECT_EQ(column(l, "player"), (std::vector<std::string>{"Bob", "amy", "", "Wait list", "zed", "abe"}));
    l.sortRows(l.m_gridTableInfo, CStringUtf8("country"), false);
    EXPECT_EQ(column(l, "player"), (std::vector<std::string>{"amy", "Bob", "", "Wait list", "zed", "abe"}));

    // Emptied when the selection goes: the grid shows nothing.
    l.refreshPlayerList(false);
    EXPECT_TRUE(l.m_playerRows.empty());
    EXPECT_EQ(l.getRowCount(l.m_gridTableInfo), 0);
}

// Stakes above 600 are high; the server's colour marks colour and style the tournament cell
// ("<font bits>#<colour>"); a mark that names no colour or no number keeps the defaults; pro
// players and the wait-list title.
TEST_F(MainLobbyTablePlayersTest, RowColoursAndFontsFollowStakesMarksProsAndTheWaitListTitle)
{
    PlayersLobby& l = lobbyWith(table(7, 2, 2), {player(1, "amy", 0), player(2, "bob", 1)},
                                {player(3, "zed", 255)});
    const std::uint32_t plain = 0xFF102030u;
    l.m_clrHighStakesItem = 0xFF0000AAu;
    l.m_clrHighStakesItemBg = 0xFF00AA00u;
    Poker::CTableInfo& record = l.m_tableList.records()[l.m_tableList.view()[0]];
    for (const auto& [blind, colour, background] :
         {std::tuple<std::int64_t, std::uint32_t, std::uint32_t>{600, plain, 0u},
          {601, 0xFF0000AAu, 0xFF00AA00u}})
    {
        SCOPED_TRACE(blind);
        record.m_blinds[0] = blind;
        EXPECT_EQ(l.getCellTextColor(l.m_gridGameTables, 0, 0, plain), colour);
        EXPECT_EQ(l.getCellBackgroundColor(l.m_gridGameTables, 0, 0, 0), background);
        // The mixed list takes the colour but never a background.
        EXPECT_EQ(l.getCellBackgroundColor(l.m_gridMixedTables, 0, 0, 0), 0u);
    }

    // The tournament list: a "tournament" column, one row per mark.
    l.m_gridTournaments.clearColumns();
    l.m_gridTournaments.addColumn(CStringUtf8("Name"), CStringUtf8("name"), 50, 0, 0, 0, false);
    l.m_gridTournaments.addColumn(CStringUtf8("Tournament"), CStringUtf8("tournament"), 50, 0, 0, 0, false);
    Poker::scl::CFontDescription font;
    font.setBold(true);
    const struct
    {
        const char* mark;
        std::uint32_t colour;
        bool bold;
        bool italic;
    } marks[] = {
        {"3#FF0000", 0xFF0000FFu, true, true},
        {"#FF0000", 0xFF0000FFu, true, false},  // no font bits: the default (bold) font
        {"2#12345", plain, false, true},        // five digits: no colour
        {"1#80FF0000", 0x800000FFu, true, false},
        {"x#FF0000", 0xFF0000FFu, true, false},  // not a number: the default font
        {"99999999999999999999#FF0000", 0xFF0000FFu, true, false},
        {"1", plain, true, false},
    };
    auto& tournaments = l.m_tournamentList;
    tournaments.clear();
    for (const auto& m : marks)
    {
        Poker::CTournamentInfo t;
        t.m_id = static_cast<std::uint32_t>(tournaments.records().size() + 1);
        t.m_tournamentType = 'G';
        t.m_colorMark = m.mark;
        tournaments.records().push_back(t);
        tournaments.view().push_back(static_cast<std::uint32_t>(tournaments.records().size() - 1));
    }
    for (std::size_t i = 0; i < std::size(marks); ++i)
    {
        SCOPED_TRACE(marks[i].mark);
        const auto row = static_cast<std::int32_t>(i);
        EXPECT_EQ(l.getCellTextColor(l.m_gridTournaments, row, 1, plain), marks[i].colour);
        EXPECT_EQ(l.getCellTextColor(l.m_gridTournaments, row, 0, plain), plain);
        const Poker::scl::CFontDescription shown = l.getCellFont(l.m_gridTournaments, row, 1, font);
        EXPECT_EQ(shown.bold(), marks[i].bold);
        EXPECT_EQ(shown.italic(), marks[i].italic);
    }

    // Players: a pro in the server's colour made opaque; the title row bold.
    l.m_playerRows[1].m_pro = true;
    l.m_playerRows[1].m_proColor = 0x112233;
    EXPECT_EQ(l.getCellTextColor(l.m_gridTableInfo, 1, 0, plain), 0xFF332211u);
    EXPECT_EQ(l.getCellTextColor(l.m_gridTableInfo, 0, 0, plain), plain);
    const Poker::scl::CFontDescription normal;
    ASSERT_EQ(l.m_playerRows[3].rowKind, 2);
    EXPECT_TRUE(l.getCellFont(l.m_gridTableInfo, 3, 0, normal).bold());
    EXPECT_FALSE(l.getCellFont(l.m_gridTableInfo, 4, 0, normal).bold());
}

}  // namespace

}  // namespace zad_main_lobby_table_players_test
