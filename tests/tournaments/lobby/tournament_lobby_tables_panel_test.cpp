/*
 * Checks a lobby's tables tab by filling the data model, building the panel over it and then
 * acting as the player through direct calls to the selection, click and timer handlers. Results
 * are read from the two grids, from selectedTableId and from what the recording app noted.
 * fillRoom runs before the panel is made, because the tests count on tables being listed and row 0
 * being selected right after set-up. The last fixture adds a local game room with a connected
 * server, so that requests really leave and can stay pending.
 */
#include "tournaments/lobby/tournament_lobby_tables_panel.h"

#include <QColor>

#include "scl/colour_word.h"
#include "tests/tournaments/lobby/panel_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_tables_panel_test
{

namespace
{

using namespace lobbytest;
using Poker::forms::ITournamentLobbyTablesPanel;

constexpr std::uint32_t kTableA = 61;
constexpr std::uint32_t kTableB = 62;
constexpr std::uint32_t kOtherTournamentsTable = 70;

// The cash given here is what the table holds for the seat. fillRoom keeps it apart from the
// tournament's figure, 11 against 3000 for player 1, so a test can tell which of the two the
// players list shows.
Poker::CTablePlayerInfo seated(std::uint32_t id, const char* nick, std::int64_t tableCash, std::uint32_t entry = 0)
{
    Poker::CTablePlayerInfo p;
    p.m_playerId = id;
    p.m_playerNick = nick;
    p.m_cash = tableCash;
    p.m_playerEntryIdx = entry;
    return p;
}

class TablesPanelFixture : public PlayersPanelFixture
{
public:
    // Tables 61 and 62 of the tournament (and 99, which the cache does not know); player 1 and the
    // user (two entries) at 61, player 2 out; 70 is another tournament's table.
    void fillRoom()
    {
        setTournament('R');
        // 62 is stored before 61, and listed before it below, so a grid that starts with 61 must
        // have sorted and not kept the order of arrival.
        for (std::uint32_t id : {kTableB, kTableA, kOtherTournamentsTable})
        {
            Poker::CTableInfo table;
            table.m_id = id;
            table.m_tour = id == kOtherTournamentsTable ? 900 : kTournament;
            table.m_plrs = 3;
            table.m_seats = 6;
            // Smallest stack 100 and largest 900, as the min_cash and max_cash cells show later.
            // setStackStats receives the same figures, so the two sources cannot disagree.
            table.m_cash = {100, 900, 500};
            model->tables().applyTableInfo(table);
            model->tables().setStackStats(id, 100, 900, 500);
        }
        for (std::uint32_t id : {kTableB, 99u, kTableA})
            model->tournaments().addTournamentTable(kTournament, id);
        // The same player id as the entry with 700 chips; only the entry index tells the two
        // apart. Both must appear as rows of their own.
        CPlayerInTournamentInfo selfSecond = entry(kSelf, "me", 1500);
        selfSecond.m_plEntryIdx = 1;
        setPlayers({entry(1, "amy", 3000), entry(2, "bob", 0, 9, true), entry(kSelf, "me", 700), selfSecond});
        // Six seats come down to three rows: player 2 is out, and 5 and 6 have no entry in the
        // tournament's player list. Left are player 1 and the user's two entries.
        model->tables().setSeatedPlayers(
            kTableA, {seated(1, "amy", 11), seated(2, "bob", 12), seated(kSelf, "me", 13, 0), seated(kSelf, "me", 14, 1),
                      seated(5, "stranger", 15), seated(6, "", 16)});
    }
};

template <typename BackEnd>
class TablesPanelTest : public TablesPanelFixture
{
};
using BackEnds = ::testing::Types<WidgetsBackEnd, QuickBackEnd>;
TYPED_TEST_SUITE(TablesPanelTest, BackEnds);

// Finds a table by id so that a test need not know the sort order. The index in the records serves
// as the grid row. An unknown id gives -1, which onSelChange takes as nothing selected.
std::int32_t rowOfTable(ITournamentLobbyTablesPanel& panel, std::uint32_t id)
{
    for (std::size_t row = 0; row < panel.tables.records().size(); ++row)
        if (panel.tables.records()[row].m_id == id)
            return static_cast<std::int32_t>(row);
    return -1;
}

TYPED_TEST(TablesPanelTest, TablesInTheTournamentsOrderAndTheSelectedTablesPlayersStillIn)
{
    this->fillRoom();
    // The word template is needed because the fixture's type depends on TypeParam; without it the
    // compiler would read the < as a comparison.
    ITournamentLobbyTablesPanel* panel = this->template makeTablesPanel<TypeParam>();
    ASSERT_NE(panel, nullptr);
    Poker::scl::CGrid& tables = panel->tablesList;
    // The unknown table is left out; the first tables to arrive select row 0. The grid sorts by
    // its first column ("id") until the player picks another.
    ASSERT_EQ(panel->getRowCount(tables), 2);
    EXPECT_EQ(str(tables.sortColumn()), "id");
    EXPECT_EQ(str(panel->getCellText(tables, 0, "id")), "61");
    EXPECT_EQ(str(panel->getCellText(tables, 1, "id")), "62");
    EXPECT_EQ(str(panel->getCellText(tables, 0, "players")), "3 of 6");
    EXPECT_EQ(str(panel->getCellText(tables, 0, "max_cash")),
              str(Poker::utils::formatAmountInCurrentCurrency(900, 'T', true, true, false)));
    EXPECT_EQ(str(panel->getCellText(tables, 0, "min_cash")),
              str(Poker::utils::formatAmountInCurrentCurrency(100, 'T', true, true, false)));
    EXPECT_EQ(tables.selectedRow(), 0);
    EXPECT_EQ(panel->selectedTableId, kTableA) << "set up reports the selected row";
    // Descending by id, then back.
    tables.setSortColumn("id", false);
    EXPECT_EQ(str(panel->getCellText(tables, 0, "id")), "62");
    // Ascending order has to be back before the steps below, which use fixed rows: 0 for table 61
    // and 1 for table 62.
    tables.setSortColumn("id", true);

    // Table 62 has nobody; back to 61.
    tables.selectRow(1);
    // The handler is called directly with the new row and then the old one, so the checks do not
    // depend on an event being delivered.
    panel->onSelChange(tables, 1, 0);
    EXPECT_EQ(panel->selectedTableId, kTableB);
    EXPECT_EQ(panel->getRowCount(panel->playersList), 0);
    // Table 61: the players still in, with their tournament chips, by chips descending.
    tables.selectRow(0);
    panel->onSelChange(tables, 0, 1);
    EXPECT_EQ(panel->selectedTableId, kTableA);
    Poker::scl::CGrid& players = panel->playersList;
    ASSERT_EQ(panel->getRowCount(players), 3);
    std::vector<std::string> rows;
    for (std::int32_t row = 0; row < 3; ++row)
        rows.push_back(str(panel->getCellText(players, row, "player")) + "=" +
                       str(panel->getCellText(players, row, "cash")));
    const std::string chips3000 = str(Poker::utils::formatAmountInCurrentCurrency(3000, 'T', true, true, false));
    const std::string chips1500 = str(Poker::utils::formatAmountInCurrentCurrency(1500, 'T', true, true, false));
    const std::string chips700 = str(Poker::utils::formatAmountInCurrentCurrency(700, 'T', true, true, false));
    // Chips pair each seat with its own entry: the user's entry 1 has 1500 and comes before entry
    // 0 with 700. The seats' own 11, 13 and 14 show up nowhere.
    EXPECT_EQ(rows, (std::vector<std::string>{"amy=" + chips3000, "me=" + chips1500, "me=" + chips700}));
    // The user's rows in the skin's colour.
    const std::uint32_t fallback = 0xFF123456u;
    EXPECT_EQ(panel->getCellTextColor(players, 1, 0, fallback), 0xFFC05020u);
    EXPECT_EQ(panel->getCellTextColor(players, 0, 0, fallback), fallback);
    // An open table's row in the activated colour (the skin gives none: red).
    this->app.openWindows.insert(kTableA);
    EXPECT_EQ(panel->getCellTextColor(tables, 0, 0, fallback), ITournamentLobbyTablesPanel::kDefaultActivatedColor);
    EXPECT_EQ(Poker::scl::colourFromWord(ITournamentLobbyTablesPanel::kDefaultActivatedColor), QColor(255, 0, 0));
    EXPECT_EQ(panel->getCellTextColor(tables, 1, 0, fallback), fallback);
}

// The selected table's players list shows a marked-up name as the text it is.
TEST_F(TablesPanelFixture, AMarkedUpPlayerNameIsShownAsItsText)
{
    fillRoom();
    // The tournament entry and the seat both carry the marked-up name, so the check holds
    // whichever of the two the panel takes the nick from. They take the place of fillRoom's
    // players, which leaves one row.
    setPlayers({entry(1, kMarkedUpName, 3000)});
    model->tables().setSeatedPlayers(kTableA, {seated(1, kMarkedUpName, 11)});
    ITournamentLobbyTablesPanel* panel = makeTablesPanel<WidgetsBackEnd>();
    ASSERT_NE(panel, nullptr);
    panel->tablesList.selectRow(0);
    panel->onSelChange(panel->tablesList, 0, -1);
    ASSERT_EQ(panel->selectedTableId, kTableA);
    ASSERT_EQ(panel->getRowCount(panel->playersList), 1);
    EXPECT_TRUE(shownLiterally(panel->playersList, 0, "player", kMarkedUpName));
}

TEST_F(TablesPanelFixture, ASelectionAsksForDetailsAfterThePauseAndClickingItAgainDoesNot)
{
    fillRoom();
    ITournamentLobbyTablesPanel* panel = makeTablesPanel<WidgetsBackEnd>();
    ASSERT_NE(panel, nullptr);
    Poker::scl::IWindow& window = panel->window();
    panel->onSelChange(panel->tablesList, 1, 0);
    // Drops what was asked during set-up, so that the list checked at the end holds only the
    // request made by the timer.
    app.lobbyInfoAsked.clear();
    Poker::scl::CTimer* pause = window.timer(ITournamentLobbyTablesPanel::kSelectionTimerId);
    ASSERT_NE(pause, nullptr);
    panel->onSelChange(panel->tablesList, 1, 1);
    // The same timer object shows that the second report for row 1 did not replace the running
    // pause with a new one.
    EXPECT_EQ(window.timer(ITournamentLobbyTablesPanel::kSelectionTimerId), pause) << "the same table again";
    // Fired by hand instead of waiting for the pause to pass. The timer must be gone afterwards,
    // so one selection asks once.
    window.onTimer(pause);
    EXPECT_EQ(window.timer(ITournamentLobbyTablesPanel::kSelectionTimerId), nullptr);
    EXPECT_EQ(app.lobbyInfoAsked, std::vector<std::uint32_t>{kTournament});
    // The tournament's server is not connected: no GetTableState was registered.
    EXPECT_FALSE(model->isRequestPending(14, 0));
}

TEST_F(TablesPanelFixture, GoToOpensOneWindowPerOwnEntryElseAnObserver)
{
    fillRoom();
    CPlayerInTournamentInfo first = entry(kSelf, "me", 700);
    first.m_tableId = kTableA;
    CPlayerInTournamentInfo second = first;
    second.m_plEntryIdx = 1;
    CPlayerInTournamentInfo elsewhere = first;
    elsewhere.m_plEntryIdx = 2;
    elsewhere.m_tableId = kTableB + 100;
    // Two entries sit at table 61 and the third at 162, which is not listed here. Go-to at 61 must
    // therefore open entries 0 and 1 and leave entry 2 alone.
    app.entries = {first, second, elsewhere};
    ITournamentLobbyTablesPanel* panel = makeTablesPanel<WidgetsBackEnd>();
    ASSERT_NE(panel, nullptr);
    // No table selected: nothing opens.
    panel->onSelChange(panel->tablesList, -1, 0);
    EXPECT_EQ(panel->selectedTableId, 0u);
    panel->onClick(panel->goToButton.get());
    EXPECT_TRUE(app.opened.empty());

    panel->onSelChange(panel->tablesList, rowOfTable(*panel, kTableA), -1);
    panel->onClick(panel->goToButton.get());
    EXPECT_EQ(app.opened, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{kTableA, 0}, {kTableA, 1}}));

    app.opened.clear();
    panel->onSelChange(panel->tablesList, rowOfTable(*panel, kTableB), -1);
    // The user has no entry at table 62, so a single window opens with entry index 0. The double
    // click takes the same way as the button.
    panel->onCellDoubleClick(panel->tablesList, rowOfTable(*panel, kTableB), 0);
    EXPECT_EQ(app.opened, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{kTableB, 0}}));
    auto* button = dynamic_cast<Poker::scl::IWindow*>(panel->goToButton.get());
    ASSERT_NE(button, nullptr);
    panel->updateGoToButton();
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(TablesPanelFixture, APlayersTablesAnswerSelectsTheirTableOfThisTournamentSilently)
{
    fillRoom();
    ITournamentLobbyTablesPanel* panel = makeTablesPanel<WidgetsBackEnd>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->tablesList.selectedRow(), 0);
    const std::uint32_t before = panel->selectedTableId;
    // The request id 31 ties the steps together: it is registered here, the result is stored under
    // it, and the notification carries it to the panel along with the player's id.
    model->playerTables().addRequest(31);
    // Table 70 is another tournament's and 99 is unknown: player 1's table here is 61.
    model->playerTables().setResult(31, 1, {{kTableA, 0}, {kOtherTournamentsTable, 0}, {99, 0}});
    Poker::cdm::CNotification answer(Poker::cdm::NTPlayerTables, 31u);
    answer.setUIntValue("playerId", 1);
    panel->dialog().handleNotification(answer);
    EXPECT_EQ(panel->tablesList.selectedRow(), rowOfTable(*panel, kTableA));
    EXPECT_EQ(panel->selectedTableId, before) << "selected without a report";
    // A player without tables here changes nothing.
    Poker::cdm::CNotification none(Poker::cdm::NTPlayerTables, 32u);
    // Nothing was stored for request 32 or player 77, so no table can be found and the selection
    // has to stay.
    none.setUIntValue("playerId", 77);
    panel->dialog().handleNotification(none);
    EXPECT_EQ(panel->tablesList.selectedRow(), rowOfTable(*panel, kTableA));
}

// The go-to button waits while a SelectTable is pending at any server.
class TablesPanelRoomTest : public TablesPanelFixture
{
public:
    void SetUp() override
    {
        TablesPanelFixture::SetUp();
        // The configuration is one object shared by the whole process, so the old value is kept
        // here and put back in TearDown.
        m_simple = Poker::common::CPokerConfiguration::instance()->enableSimpleSocket();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(true);
        // The room never answers SelectTable, which keeps the request pending for as long as the
        // test looks at the button.
        room.addRule(zad::test::RoomRule::on("SelectTable").never());
        server = model->gameServers().createServer(Poker::cdm::CServerAddress("127.0.0.1", room.port("game1")),
                                                   kTournament, true, false);
        // Connecting takes place in the background. The loop looks every 10 ms, at most 500 times,
        // so it gives up after about five seconds and goes on as soon as the connection is there.
        for (int i = 0; i < 500 && !server->isConnected(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A fatal failure here skips the test body, but TearDown still runs and restores the
        // setting.
        ASSERT_TRUE(server->isConnected());
        server->setOpened(true);
        server->flushPending();
    }
    void TearDown() override
    {
        // The reference is let go before the base's tear-down, so that it does not keep the server
        // beyond the model it came from.
        server = Poker::cdm::CServerRef();
        TablesPanelFixture::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simple);
    }

    // Declared before server, so it is destroyed after it, and it is already built when SetUp asks
    // for its port.
    zad::test::GameRoom room{{{"game1"}}};
    Poker::cdm::CServerRef server;
    bool m_simple = false;
};

TEST_F(TablesPanelRoomTest, GoToIsOffWhileSelectTableIsPendingAndTheSelectionAsksForTheTableState)
{
    fillRoom();
    ITournamentLobbyTablesPanel* panel = makeTablesPanel<WidgetsBackEnd>();
    ASSERT_NE(panel, nullptr);
    auto* button = dynamic_cast<Poker::scl::IWindow*>(panel->goToButton.get());
    ASSERT_NE(button, nullptr);
    panel->onSelChange(panel->tablesList, rowOfTable(*panel, kTableB), -1);
    EXPECT_TRUE(button->isEnabled());
    // The pause runs out with the server connected: GetTableState goes to it.
    panel->window().onTimer(panel->window().timer(ITournamentLobbyTablesPanel::kSelectionTimerId));
    EXPECT_TRUE(room.waitFor("game1", "GetTableState", zad::test::fieldIs("tableId", "62"), 3000))
        << room.lastMessagesText();

    model->requestSelectTable(kTableA, 0, CStringUtf8(), nullptr);
    // Waiting for the message to arrive makes sure the request has really gone out before the
    // button is looked at.
    ASSERT_TRUE(room.waitFor("game1", "SelectTable", {}, 3000)) << room.lastMessagesText();
    // The button's state is worked out again by this call: the selection is unchanged, so only the
    // pending request can turn it off.
    panel->updateGoToButton();
    EXPECT_FALSE(button->isEnabled());
}

}  // namespace

}  // namespace zad_tournament_lobby_tables_panel_test
