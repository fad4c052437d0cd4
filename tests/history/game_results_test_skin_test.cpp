// The club game results window on the test skin (no panel node of its own), at the scripted
// room: the expansion arithmetic of a list, an anonymous table's details, and the cell texts of
// both lists and both details panels, overflowing sums and odd stamps included.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <QDate>
#include <QString>

#include "history/game_results_cells.h"
#include "history/game_results_details_panel.h"
#include "history/game_results_dialog.h"
#include "history/game_results_panel.h"
#include "protocol/records/table_info.h"
#include "scl/grid.h"
#include "scl/image.h"
#include "scl/qt_custom_table_view.h"
#include "scl/widget_button.h"
#include "scl/widget_date_time_picker.h"
#include "tests/history/game_results_support.h"
#include "tests/history/replay_room_support.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_skin.h"
#include "tests/table/poker/shipped_skin.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_results_test_skin_test
{

namespace
{

using namespace gameresultstest;
using Poker::forms::CGameResultsDialog;
using Poker::forms::CGameResultsPanel;
using Poker::forms::CGameResultsTableDetailsPanel;
using replaytest::eventually;

// The ends of the 64-bit range: one more unit on kMax, or the negation of kMin, no longer fits,
// and the cells must then show "none" instead of a wrapped amount.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// A std::string lets the checks compare contents and print both sides when they differ.
std::string text(const zad::base::CStringUtf8& t)
{
    return t.c_str();
}

// Expected amounts go through the program's own formatter, so the tests pin which amount a cell
// shows and not how currency is written. Chip counts pass 'T' as the type.
std::string money(std::int64_t amount, std::int32_t type = 'R')
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, type, true, true, false).c_str();
}

// Each test gets its own room, while the application, the home folder and the skins are set up
// once for the suite. The dialog is reached through static calls, so TearDown has to see it gone
// before the next test opens one.
class GameResultsTestSkinTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The static home is made on the first call and lasts until the program ends. It comes
        // first so that the application and the skins already start inside the temporary home.
        static zad::test::TemporaryAppHome home;
        zad::test::ensureSceneApplication();
        pokertabletest::loadShippedSkins(zad::test::testSkinContentPath());
    }
    void SetUp() override
    {
        // The rules go in before the room starts, so even the first request finds its answer. The
        // delay of 0 keeps the details from being held back.
        answerClubResults(room.room, 0);
        room.start();
    }
    void TearDown() override
    {
        // The dialog works on the room's model and pump, so it is closed before the room stops.
        // Closing may take effect only later, hence the wait of up to 2000 ms for current() to
        // become null.
        if (CGameResultsDialog* open = CGameResultsDialog::current())
        {
            open->close(0);
            eventually([] { return CGameResultsDialog::current() == nullptr; }, 2000);
        }
        room.stop();
    }
    // Opens the dialog, presses Request and waits until the three tables have arrived. The panel
    // belongs to the dialog, so the returned reference holds only while the dialog is open.
    CGameResultsPanel& openWithResults()
    {
        CGameResultsDialog* dialog = CGameResultsDialog::instance(&room.model, room.pump.get());
        EXPECT_NE(dialog, nullptr);
        CGameResultsPanel& panel = *dialog->panel();
        EXPECT_EQ(text(panel.getSkinNodeName()), "/gameresults");
        panel.onClick(panel.button(CGameResultsPanel::kRequest));
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_TRUE(eventually([&] { return panel.tableResults().size() == 3; }));
        return panel;
    }

    replaytest::ReplayRoom room;
};

// Shown rows, the records behind them and what opening does, as the list of three records with
// details of 120 pixels over rows of 24 (five rows) opened and re-opened.
TEST_F(GameResultsTestSkinTest, ExpansionArithmetic)
{
    CGameResultsPanel& panel = openWithResults();
    Poker::scl::CGrid& list = *panel.grid(CGameResultsPanel::kTablesList);
    // This is a reference to the panel's own state, so the checks below read it as it is after
    // each step.
    const CGameResultsPanel::Expansion& e = panel.expansion(CGameResultsPanel::kTablesList);

    // The steps build on one another. With record 0 open, its details fill shown rows 1 to 5, so
    // record 1 is at 6 and record 2 at 7. Opening shown row 7 closes record 0, which brings record
    // 2 back to row 2. Opening row 1 then puts five rows between records 1 and 2, and record 2 is
    // at 2 + 5 = 7 again.
    const struct
    {
        int open;          // the shown row opened
        int expectedRow;   // the record row then open (-1 closed)
        int rows;          // the list's row count
        int shownForLast;  // the shown row of the last record
    } steps[] = {
        {0, 0, 8, 7},   // 3 + 5; records 1 and 2 move down by five
        {0, 0, 8, 7},   // the open row again: nothing
        {3, 0, 8, 7},   // inside the details: nothing
        {7, 2, 8, 2},   // shown 7 is record 2: it opens, the first closes
        {1, 1, 8, 7},   // above the open one: no shift
        {-1, 1, 8, 7},  // no row
        {40, 1, 8, 7},  // past the rows
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.open);
        panel.onCellDoubleClick(list, s.open, 0);
        EXPECT_EQ(e.expanded, s.expectedRow >= 0);
        EXPECT_EQ(e.row, s.expectedRow);
        EXPECT_EQ(e.spannedRows, 5);
        EXPECT_EQ(panel.getRowCount(list), s.rows);
        EXPECT_EQ(text(panel.getCellText(list, s.shownForLast, "table_name")), "Mid");
        // The details cell starts on the row below the open record. The sum is a valid row here
        // because a record stays open after every step.
        EXPECT_EQ(list.tableView()->rowSpan(e.row + 1, 0), 5);
    }
    // Request closes the details, and the list shows its records alone.
    panel.onClick(panel.button(CGameResultsPanel::kRequest));
    EXPECT_FALSE(e.expanded);
    EXPECT_EQ(e.row, -1);
    EXPECT_EQ(e.panel, nullptr);
    // The five spanned rows are gone with the details, so the count falls from 8 back to 3.
    EXPECT_EQ(panel.getRowCount(list), 3);

    // The height is divided by the row height and rounded up: 96 / 24 is exactly 4, while 97 needs
    // a fifth row. A height or row height of zero or less still gives one row.
    const struct
    {
        int height, row, spanned;
    } spans[] = {{100, 24, 5}, {96, 24, 4}, {97, 24, 5}, {100, 0, 1}, {0, 24, 1}, {10, -3, 1}};
    for (const auto& s : spans)
        EXPECT_EQ(Poker::forms::detailsSpannedRows(s.height, s.row), s.spanned) << s.height << "/" << s.row;
}

// On a table the lobby marks anonymous, the others are numbered in received order and every
// name cell shows the id 0; the player's own row keeps its name.
TEST_F(GameResultsTestSkinTest, AnonymousTableNumbersTheOthers)
{
    // Table 301 is marked before its details open. It is record 1, which is also shown row 1 while
    // nothing is expanded.
    Poker::CTableInfoPermanent anonymous;
    anonymous.m_flags |= Poker::CTableInfoPermanent::kFlagAnonymous;
    room.model.tables().setTablePermanent(301, anonymous);
    CGameResultsPanel& panel = openWithResults();
    panel.onCellDoubleClick(*panel.grid(CGameResultsPanel::kTablesList), 1, 0);
    auto* details =
        dynamic_cast<CGameResultsTableDetailsPanel*>(panel.expansion(CGameResultsPanel::kTablesList).panel);
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(details->anonymousTable());
    // The panel exists as soon as the row opens, but its rows come with the lobby's separate
    // reply, so the cells are read only after the wait.
    ASSERT_TRUE(eventually([&] { return details->record().m_playersInfo.size() == 3; }));
    // Sorted by net result: alice +1500, carol (1) -600, dave (2) -900.
    Poker::scl::CGrid& players = *details->playersList();
    // The numbers follow the received order carol, alice, dave and skip the player's own row:
    // carol becomes 1 and dave 2, whatever the sorting does.
    const char* names[] = {"alice (#0)", "Guest 1 (#0)", "Guest 2 (#0)"};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(text(details->getCellText(players, row, "name")), names[row]);

    // A table that is not anonymous shows names and ids.
    panel.onCellDoubleClick(*panel.grid(CGameResultsPanel::kTablesList), 0, 0);
    // Opening another record replaces the details, so the pointer is fetched again; the earlier
    // one belongs to the closed row.
    details = dynamic_cast<CGameResultsTableDetailsPanel*>(panel.expansion(CGameResultsPanel::kTablesList).panel);
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->anonymousTable());
    ASSERT_TRUE(eventually([&] { return details->record().m_playersInfo.size() == 3; }))
        << details->record().m_tableId << " " << room.room.lastMessagesText(6);
    // Row 1 is carol because alice's +1500 sorts first here too.
    EXPECT_EQ(text(details->getCellText(*details->playersList(), 1, "name")), "carol (#7)");
    // Pictures are written only when the variable names a folder, and no check depends on them.
    if (const char* folder = std::getenv("ZAD_REPLAY_PICTURES"))
    {
        Poker::scl::CImage image;
        if (CGameResultsDialog::current()->grab(image, Poker::scl::CPoint()))
            image.pixmap().save(QString(folder) + "/test_game_results_details.png");
    }
}

// A start moved past the end takes the end with it; an end moved before the start takes the start.
TEST_F(GameResultsTestSkinTest, ThePeriodKeepsItsOrder)
{
    CGameResultsPanel& panel = openWithResults();
    Poker::scl::CWidgetDateTimePicker& from = *panel.picker(CGameResultsPanel::kDateFrom);
    Poker::scl::CWidgetDateTimePicker& to = *panel.picker(CGameResultsPanel::kDateTo);
    from.setDate(QDate(2024, 5, 1));
    to.setDate(QDate(2024, 5, 10));
    // A picked date stands for midnight at its start. The same holds for the end of the period, as
    // the checks below show.
    EXPECT_EQ(text(from.dateTime()), "2024-05-01 00:00:00");
    from.setDate(QDate(2024, 5, 20));
    EXPECT_EQ(text(to.dateTime()), "2024-05-20 00:00:00");
    to.setDate(QDate(2024, 4, 2));
    EXPECT_EQ(text(from.dateTime()), "2024-04-02 00:00:00");
    EXPECT_EQ(text(to.dateTime()), "2024-04-02 00:00:00");
}

// The cell functions are called directly on records built here. The panel is opened only because
// it serves as the skin from which the texts are taken.
TEST_F(GameResultsTestSkinTest, ListCells)
{
    CGameResultsPanel& panel = openWithResults();
    const Poker::gui::CSkinLS& skin = panel;
    using Poker::forms::tableResultCellText;
    using Poker::forms::tournamentResultCellText;

    // This record has both a commission of 25 and a rake of 70, and the fee cell must show the
    // commission. The next has no commission, so its rake is shown.
    CClubOwnerHistoryInfoForTable t = clubTable(1, "Alpha", 25, 70);
    CClubOwnerHistoryInfoForTable rake = clubTable(1, "Alpha", 0, 70);
    // An empty stamp, an all-zero stamp and an impossible date such as month 13 must all read as a
    // table that has not ended.
    CClubOwnerHistoryInfoForTable unset = t;
    unset.m_endedStamp = "";
    CClubOwnerHistoryInfoForTable zero = t;
    zero.m_endedStamp = "0000-00-00 00:00:00";
    CClubOwnerHistoryInfoForTable odd = t;
    odd.m_endedStamp = "2024-13-45 99:00:00";
    const struct
    {
        const CClubOwnerHistoryInfoForTable* table;
        const char* column;
        std::string expected;
    } tables[] = {
        {&t, "fee", money(25) + " commission"},
        {&rake, "fee", money(70) + " rake"},
        {&t, "stakes", money(5) + "/" + money(10)},
        {&t, "buyin", money(4000)},
        {&t, "table_name", "Alpha"},
        {&unset, "end_time", "playing"},
        {&zero, "end_time", "playing"},
        {&odd, "end_time", "playing"},
        {&t, "players", ""},
    };
    for (const auto& c : tables)
        EXPECT_EQ(text(tableResultCellText(*c.table, c.column, skin)), c.expected) << c.column;
    // For a valid stamp only the absence of "playing" is checked, so the date format stays free to
    // change.
    EXPECT_NE(text(tableResultCellText(t, "end_time", skin)), "playing");

    CClubOwnerHistoryInfoForTournament sng = clubTournament(1, "Duel", 'G');
    CClubOwnerHistoryInfoForTournament mtt = clubTournament(2, "Friday", 'S');
    // The tournament fee is the sum of three parts: 10 + 5 + 2 = 17.
    CClubOwnerHistoryInfoForTournament fees = mtt;
    fees.m_sumCommission = 10;
    fees.m_sumAddonFee = 5;
    fees.m_sumRebuyFee = 2;
    // The commission is already at the limit, so adding the fee of 1 would overflow, and the cell
    // must read "none".
    CClubOwnerHistoryInfoForTournament huge = mtt;
    huge.m_sumCommission = kMax;
    huge.m_sumAddonFee = 1;
    const struct
    {
        const CClubOwnerHistoryInfoForTournament* tournament;
        const char* column;
        std::string expected;
    } tournaments[] = {
        {&sng, "tournament_name", "Duel (Sit & Go)"},
        {&mtt, "tournament_name", "Friday (Tournament)"},
        {&mtt, "rank", "0"},
        {&mtt, "buyin", money(3000)},
        {&fees, "fee", money(17) + " commission"},
        {&huge, "fee", "none"},
        {&mtt, "end_time", "playing"},
    };
    for (const auto& c : tournaments)
        EXPECT_EQ(text(tournamentResultCellText(*c.tournament, c.column, skin)), c.expected) << c.column;
}

// Covers the header values and the player cells of both details panels, mainly where a stamp
// cannot be read, a sum does not fit or a result is exactly zero.
TEST_F(GameResultsTestSkinTest, DetailsCells)
{
    CGameResultsPanel& panel = openWithResults();
    const Poker::gui::CSkinLS& skin = panel;
    using Poker::forms::tableDetailsPlayerCellText;
    using Poker::forms::tableDetailsValue;
    using Poker::forms::tournamentDetailsPlayerCellText;
    using Poker::forms::tournamentDetailsValue;

    CClubOwnerHistoryInfoForTable t = tableDetails(301);
    CClubOwnerHistoryInfoForTable open = t;
    open.m_endedStamp = "";
    // A start that cannot be parsed takes the duration with it, since that needs both stamps.
    CClubOwnerHistoryInfoForTable odd = t;
    odd.m_resumeStamp = "yesterday";
    // The end equals the start here, and a duration of zero is expected to read "none", not "0h
    // 00m 00s".
    CClubOwnerHistoryInfoForTable reversed = t;
    reversed.m_endedStamp = reversed.m_resumeStamp;
    CClubOwnerHistoryInfoForTable huge = t;
    huge.m_sumRake = kMax;
    huge.m_sumCommission = 1;
    // The total fee adds rake and commission, 30 + 12 = 42, unlike the list's fee cell, which
    // shows one of the two. With the rows cleared, the player count must be "0".
    CClubOwnerHistoryInfoForTable fees = t;
    fees.m_sumRake = 30;
    fees.m_sumCommission = 12;
    fees.m_playersInfo.clear();
    const struct
    {
        const CClubOwnerHistoryInfoForTable* table;
        const char* node;
        std::string expected;
    } values[] = {
        {&t, "/duration-value", "2h 30m 00s"},
        {&open, "/end-date-value", "none"},
        {&open, "/duration-value", "none"},
        {&odd, "/start-date-value", "none"},
        {&odd, "/duration-value", "none"},
        {&reversed, "/duration-value", "none"},
        {&huge, "/total-fee-value", "none"},
        {&fees, "/total-fee-value", money(42)},
        {&fees, "/players-value", "0"},
        {&t, "/players-value", "3"},
        {&t, "/total-buyin-value", money(4000)},
    };
    for (const auto& c : values)
        EXPECT_EQ(text(tableDetailsValue(*c.table, c.node, skin)), c.expected) << c.node;
    EXPECT_NE(text(tableDetailsValue(t, "/start-date-value", skin)), "none");

    // Money still on the table counts as the player's: 0 taken + 100 on the table - 100 brought =
    // 0, which is shown with a plus.
    CClubOwnerHistoryPlayerInfoForTable even = tablePlayer(5, "even", 100, 0);
    even.m_sumOnTable = 100;
    // 100 - 300 is -200, and the cell puts the sign before the formatted size of the amount.
    CClubOwnerHistoryPlayerInfoForTable lost = tablePlayer(5, "lost", 300, 100);
    // The net result is kMin itself, whose size is one more than kMax can hold, so it cannot be
    // written as a sign and an amount.
    CClubOwnerHistoryPlayerInfoForTable floor = tablePlayer(5, "floor", 0, kMin);
    // Rake and commission each fit, but their sum does not.
    CClubOwnerHistoryPlayerInfoForTable rake = tablePlayer(5, "rake", 0, 0);
    rake.m_sumRake = kMax;
    rake.m_commission = kMax;
    const struct
    {
        const CClubOwnerHistoryPlayerInfoForTable* player;
        const char* column;
        std::string expected;
    } players[] = {
        {&even, "results", "+" + money(0)},
        {&lost, "results", "-" + money(200)},
        {&floor, "results", "none"},
        {&rake, "rake", "none"},
        {&lost, "buyin", money(300)},
        {&lost, "name", "lost (#5)"},
    };
    for (const auto& c : players)
        EXPECT_EQ(text(tableDetailsPlayerCellText(*c.player, 'R', false, c.column, skin)), c.expected)
            << c.column;

    CClubOwnerHistoryInfoForTournament u = tournamentDetails(902);
    // The prize pool adds main and bounty prizes, so two sums at the limit overflow and must give
    // "none".
    u.m_sumMainPrizeAmount = kMax;
    u.m_sumBountyPrizeAmount = kMax;
    EXPECT_EQ(text(tournamentDetailsValue(u, "/prize-pool-value", skin)), "none");
    // Starting chips are formatted as 'T' although the tournament's own money type is 'R'.
    EXPECT_EQ(text(tournamentDetailsValue(u, "/starting-chips-value", skin)), money(1500, 'T'));
    EXPECT_EQ(text(tournamentDetailsValue(u, "/end-date-value", skin)), "none");

    CClubOwnerHistoryPlayerInfoForTournament winner = entrant(3, "win", 0, 2500);
    // The ticket counts towards the winnings: 600 + 400 - 1000 = 0. A tournament result of zero is
    // expected with a minus, whereas the table panel shows zero with a plus.
    CClubOwnerHistoryPlayerInfoForTournament square = entrant(3, "square", 4, 600);
    square.m_ticketPrice = 400;
    const struct
    {
        const CClubOwnerHistoryPlayerInfoForTournament* player;
        const char* column;
        std::string expected;
    } entrants[] = {
        {&winner, "rank", "1"},
        {&square, "rank", "5"},
        {&winner, "result", "+" + money(1500)},
        {&square, "result", "-" + money(0)},
        {&winner, "prize", money(2500)},
        {&winner, "stack", money(0, 'T')},
    };
    for (const auto& c : entrants)
        EXPECT_EQ(text(tournamentDetailsPlayerCellText(*c.player, 'R', c.column, skin)), c.expected) << c.column;
}

}  // namespace

}  // namespace zad_game_results_test_skin_test
