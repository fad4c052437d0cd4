// The club game results window on the default skin the program ships, at the scripted room: the
// period, the totals asked for and listed in reply order, the details opened under a row and
// asked for once per id, the answers that update them, and an unasked ClubOwnerHistory.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <QDateTime>
#include <QItemSelectionModel>
#include <QString>
#include <QWidget>

#include "config/core/value_text_converters.h"
#include "history/game_results_details_panel.h"
#include "history/game_results_dialog.h"
#include "history/game_results_panel.h"
#include "scl/grid.h"
#include "scl/image.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "scl/widget_button.h"
#include "scl/widget_date_time_picker.h"
#include "scl/widget_static.h"
#include "tests/history/game_results_support.h"
#include "tests/history/replay_room_support.h"
#include "tests/support/temporary_app_home.h"
#include "tests/table/poker/shipped_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_results_room_test
{

namespace
{

using namespace gameresultstest;
using Poker::forms::CGameResultsDialog;
using Poker::forms::CGameResultsPanel;
using Poker::forms::CGameResultsTableDetailsPanel;
using Poker::forms::CGameResultsTournamentDetailsPanel;
using replaytest::eventually;
using zad::test::RoomMessage;

// Does nothing unless the environment variable names a folder. A failed grab or save is not
// reported, so pictures never decide a test's outcome.
void savePicture(Poker::scl::IWindow& window, const std::string& name)
{
    const char* folder = std::getenv("ZAD_REPLAY_PICTURES");
    if (folder == nullptr)
        return;
    Poker::scl::CImage image;
    if (window.grab(image, Poker::scl::CPoint()))
        image.pixmap().save(QString(folder) + "/" + QString::fromStdString(name) + ".png");
}

std::string text(const zad::base::CStringUtf8& t)
{
    return t.c_str();
}

std::string valueOf(const Poker::forms::CGameResultsDetailsPanel& details, const char* node)
{
    Poker::scl::CWidgetStatic* value = details.valueStatic(node);
    if (value == nullptr)
        return "<none>";
    zad::base::CStringUtf8 shown;
    value->getText(shown);
    return shown.c_str();
}

// Selects through the view's selection model, as a whole row that replaces the earlier selection.
// The row is the one shown, so rows taken up by open details count too.
void choose(Poker::scl::CGrid& list, int row)
{
    QItemSelectionModel* selection = list.tableView()->selectionModel();
    selection->setCurrentIndex(list.tableView()->model()->index(row, 0),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Runs the window against a scripted room with prepared club results. Tests call the panel's
// handlers directly, then poll with eventually, because the answers arrive later through the event
// loop.
class GameResultsWindowTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Static, so the temporary home is made once, before the application and the skins are set
        // up, and lasts until the program ends.
        static zad::test::TemporaryAppHome home;
        zad::test::ensureSceneApplication();
        pokertabletest::loadShippedSkins(ZAD_CLIENT_CONTENT "/");
    }
    void SetUp() override
    {
        // The answers are installed before the room starts, so they are in place for the first
        // request.
        answerClubResults(room.room, 300);
        room.start();
    }
    void TearDown() override
    {
        // The dialog was created with this room's model and pump, so it has to be gone before the
        // room stops. Closing is not immediate, hence the wait for current() to become null. A
        // dialog left open would also be handed to the next test, as instance() returns the
        // existing one.
        if (CGameResultsDialog* open = CGameResultsDialog::current())
        {
            open->close(0);
            eventually([] { return CGameResultsDialog::current() == nullptr; }, 2000);
        }
        room.stop();
    }
    // Uses EXPECT and not ASSERT, since GoogleTest's fatal assertions need a function returning
    // void.
    CGameResultsPanel& open()
    {
        CGameResultsDialog* dialog = CGameResultsDialog::instance(&room.model, room.pump.get());
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(CGameResultsDialog::instance(&room.model, room.pump.get()), dialog) << "a second window";
        EXPECT_NE(dialog->panel(), nullptr);
        return *dialog->panel();
    }
    // Keeps the order of the room's message list, so the first element is the earliest request of
    // that type and back() is the latest.
    std::vector<RoomMessage> asked(const std::string& type) const
    {
        std::vector<RoomMessage> found;
        for (const RoomMessage& m : room.room.messages())
            if (m.typeName == type)
                found.push_back(m);
        return found;
    }
    // Null when no details are open or when they are of another type. Callers fetch the pointer
    // again after another row is opened, because the panel is then a different one.
    CGameResultsTableDetailsPanel* openTableDetails(CGameResultsPanel& panel) const
    {
        return dynamic_cast<CGameResultsTableDetailsPanel*>(panel.expansion(CGameResultsPanel::kTablesList).panel);
    }

    replaytest::ReplayRoom room;
};

TEST_F(GameResultsWindowTest, TotalsAreAskedForOverThePeriodAndListedInReplyOrder)
{
    CGameResultsPanel& panel = open();
    EXPECT_EQ(panel.currentTab(), CGameResultsPanel::kTablesTab);
    EXPECT_EQ(panel.userId(), room.model.currentPlayerId());

    // The last 30 days: from the local date of 30 days back to today's; nothing is asked for
    // until Request.
    const QDate start = QDateTime::currentDateTimeUtc().addSecs(-2592000).toLocalTime().date();
    // The offset of 2592000 seconds is 30 x 86400. Only the date is kept, so the period begins at
    // local midnight and not at the present time of day.
    const std::string expected = start.toString("yyyy-MM-dd").toStdString() + " 00:00:00";
    const std::string today = QDate::currentDate().toString("yyyy-MM-dd").toStdString() + " 00:00:00";
    EXPECT_EQ(text(panel.picker(CGameResultsPanel::kDateFrom)->dateTime()), expected);
    EXPECT_EQ(text(panel.picker(CGameResultsPanel::kDateTo)->dateTime()), today);
    // Lets pending events run first, so that a request queued while the window opened would have
    // its chance to show up in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(room.received("GetClubOwnerHistoryStep1Total"), 0u);

    panel.onClick(panel.button(CGameResultsPanel::kRequest));
    ASSERT_TRUE(eventually([&] { return panel.tableResults().size() == 3; })) << room.room.lastMessagesText(5);
    const std::vector<RoomMessage> sent = asked("GetClubOwnerHistoryStep1Total");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("clubId"), "0");
    EXPECT_EQ(sent[0].field("userId"), std::to_string(room.model.currentPlayerId()));
    EXPECT_EQ(sent[0].field("ownerPlayerId"), "0");
    EXPECT_EQ(sent[0].field("dateFrom"), expected);
    EXPECT_EQ(sent[0].field("dateTo"), today);

    // Reply order, not sorted; the fee is the commission when there is one, else the rake.
    Poker::scl::CGrid* tables = panel.grid(CGameResultsPanel::kTablesList);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(panel.getRowCount(*tables), 3);
    // "Zeta" before "Alpha" is what tells reply order from sorting by name.
    EXPECT_EQ(text(panel.getCellText(*tables, 0, "table_name")), "Zeta");
    EXPECT_EQ(text(panel.getCellText(*tables, 1, "table_name")), "Alpha");
    EXPECT_NE(text(panel.getCellText(*tables, 1, "fee")).find("commission"), std::string::npos);
    EXPECT_NE(text(panel.getCellText(*tables, 0, "fee")).find("rake"), std::string::npos);
    EXPECT_FALSE(panel.isSortEnabled(*tables));
    ASSERT_EQ(panel.tournamentResults().size(), 2u);
    EXPECT_EQ(panel.tournamentResults()[0].m_tournamentId, 902u);

    // An unasked ClubOwnerHistory replaces both lists.
    room.room.push("lobby", totals("ClubOwnerHistory", 0, {clubTable(305, "Lone", 0, 0)}, {}));
    // The list held three rows before the push, so a size of one can only come from the new
    // message.
    ASSERT_TRUE(eventually([&] { return panel.tableResults().size() == 1; }));
    EXPECT_TRUE(panel.tournamentResults().empty());
    EXPECT_EQ(text(panel.getCellText(*tables, 0, "table_name")), "Lone");

    // A Request with other dates empties the lists at once.
    panel.picker(CGameResultsPanel::kDateFrom)->setDate(start.addDays(-3));
    panel.onClick(panel.button(CGameResultsPanel::kRequest));
    // Checked before any events run: the click itself empties the lists, without waiting for the
    // answer.
    EXPECT_TRUE(panel.tableResults().empty());
    ASSERT_TRUE(eventually([&] { return panel.tableResults().size() == 3; }));
    EXPECT_EQ(asked("GetClubOwnerHistoryStep1Total").back().field("dateFrom"),
              start.addDays(-3).toString("yyyy-MM-dd").toStdString() + " 00:00:00");
}

TEST_F(GameResultsWindowTest, DetailsOpenUnderTheRowAndAreAskedForOncePerId)
{
    CGameResultsPanel& panel = open();
    panel.onClick(panel.button(CGameResultsPanel::kRequest));
    ASSERT_TRUE(eventually([&] { return panel.tableResults().size() == 3; }));
    Poker::scl::CGrid* tables = panel.grid(CGameResultsPanel::kTablesList);
    ASSERT_NE(tables, nullptr);

    // View opens the selected row's details under it: the summary row stands in until the
    // details arrive.
    choose(*tables, 1);
    EXPECT_TRUE(panel.button(CGameResultsPanel::kView)->isEnabled());
    panel.onClick(panel.button(CGameResultsPanel::kView));
    // A reference to the panel's live state, not a snapshot: the checks of e.row further down see
    // the row change from 1 to 2.
    const CGameResultsPanel::Expansion& e = panel.expansion(CGameResultsPanel::kTablesList);
    ASSERT_TRUE(e.expanded);
    EXPECT_EQ(e.row, 1);
    CGameResultsTableDetailsPanel* details = openTableDetails(panel);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->record().m_tableId, 301u);
    EXPECT_EQ(valueOf(*details, "/players-value"), "0");
    // The default skin's details are 150 high over rows of 24: seven rows.
    EXPECT_EQ(e.spannedRows, 7);
    // 150 / 24 is 6.25, rounded up to 7, as six rows would give only 144. The details lie under
    // row 1 and take shown rows 2 to 8, which have no text of their own. Record 2, "Mid", is
    // therefore shown at 2 + 7 = 9.
    EXPECT_EQ(panel.getRowCount(*tables), 3 + 7);
    EXPECT_EQ(text(panel.getCellText(*tables, 2, "table_name")), "");
    EXPECT_EQ(text(panel.getCellText(*tables, 9, "table_name")), "Mid");
    Poker::scl::QtCustomTableView* view = tables->tableView();
    // The details are one widget set at the first spanned row, whose cell is stretched over all
    // seven.
    EXPECT_NE(view->indexWidget(tables->model()->index(2, 0)), nullptr);
    EXPECT_EQ(view->rowSpan(2, 0), 7);

    // The answer fills the open panel: players sorted by net result.
    ASSERT_TRUE(eventually([&] { return details->record().m_playersInfo.size() == 3; }));
    // The record and the shown text are waited for separately, the text being "0" until the answer
    // is displayed.
    EXPECT_TRUE(eventually([&] { return valueOf(*details, "/players-value") == "3"; }));
    EXPECT_EQ(text(details->record().m_playersInfo[0].m_playerNick), "alice");
    EXPECT_EQ(text(details->record().m_playersInfo[2].m_playerNick), "dave");
    savePicture(*CGameResultsDialog::current(), "default_game_results_details");

    // Opening the open row does nothing; a row below it (shown 9: record 2) takes its place.
    panel.onCellDoubleClick(*tables, 1, 0);
    EXPECT_EQ(openTableDetails(panel), details);
    // Shown row 4 lies within 2 to 8 and stands for no record, so the click leaves the open
    // details as they are.
    panel.onCellDoubleClick(*tables, 4, 0);
    EXPECT_EQ(openTableDetails(panel), details) << "a row inside the details";
    // Shown row 9 is converted back to a record before the old details close: 9 - 7 = 2. The new
    // details then start at row 3, so row 2 must lose its span. The pointer in details belongs to
    // the former panel and is not used again until it is fetched anew.
    panel.onCellDoubleClick(*tables, 9, 0);
    ASSERT_NE(openTableDetails(panel), nullptr);
    EXPECT_EQ(openTableDetails(panel)->record().m_tableId, 302u);
    EXPECT_EQ(e.row, 2);
    EXPECT_EQ(view->rowSpan(2, 0), 1);

    // Back to 301: it is cached, so it is not asked for again.
    panel.onCellDoubleClick(*tables, 1, 0);
    // No wait here: the three players are present as soon as the row opens, because they come from
    // the cache.
    EXPECT_EQ(openTableDetails(panel)->record().m_playersInfo.size(), 3u);
    // The request for 302 counts even though its details have already given way to those of 301.
    ASSERT_TRUE(eventually([&] { return room.received("GetClubOwnerHistoryStep2TableDetails", "tableId", "302") == 1; }));
    EXPECT_EQ(room.received("GetClubOwnerHistoryStep2TableDetails", "tableId", "301"), 1u);
    const std::vector<RoomMessage> detailsAsked = asked("GetClubOwnerHistoryStep2TableDetails");
    // The totals were asked for with clubId 0, the details with 44. Their dateFrom is the one sent
    // with the totals, so both cover the same period.
    EXPECT_EQ(detailsAsked[0].field("clubId"), "44");
    EXPECT_EQ(detailsAsked[0].field("userId"), std::to_string(room.model.currentPlayerId()));
    EXPECT_EQ(detailsAsked[0].field("dateFrom"), asked("GetClubOwnerHistoryStep1Total")[0].field("dateFrom"));

    // The details' own Close: the list forgets them, and a Request after it is safe; it empties
    // the caches, so the row is asked for again.
    details = openTableDetails(panel);
    details->onClick(details->closeButton());
    // The list lets go of the panel some time after the click, so the expansion is polled before
    // the row count and the span are checked.
    ASSERT_TRUE(eventually([&] { return !panel.expansion(CGameResultsPanel::kTablesList).expanded; }));
    EXPECT_EQ(panel.getRowCount(*tables), 3);
    EXPECT_EQ(view->rowSpan(2, 0), 1);
    panel.onClick(panel.button(CGameResultsPanel::kRequest));
    // The cache is emptied by the click itself. That is why opening row 1 again raises the count
    // of requests for 301 from 1 to 2.
    EXPECT_EQ(panel.cachedTableDetails(), 0u);
    ASSERT_TRUE(eventually([&] { return room.received("GetClubOwnerHistoryStep1Total") == 2; }));
    panel.onCellDoubleClick(*tables, 1, 0);
    EXPECT_TRUE(eventually([&] { return room.received("GetClubOwnerHistoryStep2TableDetails", "tableId", "301") == 2; }));
}

TEST_F(GameResultsWindowTest, TournamentDetailsFollowTheirAnswer)
{
    CGameResultsPanel& panel = open();
    // Request is pressed with the tournaments tab in front; one answer carries both lists, so it
    // fills this one as well.
    panel.onClick(panel.button(CGameResultsPanel::kTournamentsTab));
    ASSERT_EQ(panel.currentTab(), CGameResultsPanel::kTournamentsTab);
    EXPECT_FALSE(panel.grid(CGameResultsPanel::kTablesList)->isVisible());
    panel.onClick(panel.button(CGameResultsPanel::kRequest));
    ASSERT_TRUE(eventually([&] { return panel.tournamentResults().size() == 2; }));
    Poker::scl::CGrid* list = panel.grid(CGameResultsPanel::kTournamentsList);
    // Row 1 is tournament 901, the Sit & Go, and row 0 is 902, again in reply order and not by ID.
    EXPECT_NE(text(panel.getCellText(*list, 1, "tournament_name")).find("Sit & Go"), std::string::npos);
    EXPECT_NE(text(panel.getCellText(*list, 0, "tournament_name")).find("Tournament"), std::string::npos);

    panel.onCellDoubleClick(*list, 1, 0);
    auto* details = dynamic_cast<CGameResultsTournamentDetailsPanel*>(
        panel.expansion(CGameResultsPanel::kTournamentsList).panel);
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(eventually([&] { return details->record().m_playersInfo.size() == 2; }));
    EXPECT_EQ(text(details->record().m_playersInfo[0].m_playerNick), "alice");
    // Tournament details have a message of their own, keyed by tournamentId. The table request
    // must stay at zero, or the row was taken for a table.
    EXPECT_EQ(room.received("GetClubOwnerHistoryStep2TournamentDetails", "tournamentId", "901"), 1u);
    EXPECT_EQ(room.received("GetClubOwnerHistoryStep2TableDetails"), 0u);
    EXPECT_EQ(valueOf(*details, "/players-value"), "2");
    savePicture(*CGameResultsDialog::current(), "default_game_results_tournament");
}

}  // namespace

namespace
{

// The scripted room's own answers, from the hands it dealt at its cash table: alice won 5 from
// bob in each of two hands.
class GameResultsFromDealtHandsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static zad::test::TemporaryAppHome home;
        zad::test::ensureSceneApplication();
        pokertabletest::loadShippedSkins(ZAD_CLIENT_CONTENT "/");
    }
    void SetUp() override
    {
        // Here the answers are worked out from recorded hands, so the handler is installed before
        // the start and the archive filled after it, once the model can supply the table's info.
        room.script.installClubOwnerHistory();
        room.start();
        const Poker::CTableInfo info = room.model.tables().getTableInfo(replaytest::kTable);
        for (std::uint32_t game : {7101u, 7102u})
            for (const auto& message : replaytest::playedHand(game).messages)
            {
                // Every message is recorded twice, under kAlice and under 0. The two games must
                // still count as two hands, not four, which the m_sumHands check below relies on.
                room.script.handArchive().record(info, *message, replaytest::kAlice);
                room.script.handArchive().record(info, *message, 0);
            }
    }
    void TearDown() override
    {
        if (CGameResultsDialog* open = CGameResultsDialog::current())
        {
            open->close(0);
            eventually([] { return CGameResultsDialog::current() == nullptr; }, 2000);
        }
        room.stop();
    }

    replaytest::ReplayRoom room;
};

TEST_F(GameResultsFromDealtHandsTest, TheRoomsCashTableIsTheClubsTable)
{
    CGameResultsDialog* dialog = CGameResultsDialog::instance(&room.model, room.pump.get());
    ASSERT_NE(dialog, nullptr);
    CGameResultsPanel& panel = *dialog->panel();
    // The hands are today's: the period runs to today.
    panel.picker(CGameResultsPanel::kDateTo)->setDate(QDate::currentDate().addDays(1));
    // The pickers stand at midnight, so a period ending at today's date would stop at 00:00:00 and
    // miss hands played today. Ending it tomorrow takes them in.
    panel.onClick(panel.button(CGameResultsPanel::kRequest));
    ASSERT_TRUE(eventually([&] { return panel.tableResults().size() == 1; })) << room.room.lastMessagesText(4);
    // Refers into the panel's own list, which the next Request empties, so it must not be read
    // after that.
    const CClubOwnerHistoryInfoForTable& summary = panel.tableResults()[0];
    EXPECT_EQ(summary.m_tableId, replaytest::kTable);
    EXPECT_EQ(text(summary.m_tableName), "Replayed");
    EXPECT_EQ(summary.m_clubId, 1u);
    // The totals carry no players; these arrive only with the details asked for below.
    EXPECT_TRUE(summary.m_playersInfo.empty());
    EXPECT_TRUE(panel.tournamentResults().empty());

    panel.onCellDoubleClick(*panel.grid(CGameResultsPanel::kTablesList), 0, 0);
    auto* details = dynamic_cast<CGameResultsTableDetailsPanel*>(panel.expansion(CGameResultsPanel::kTablesList).panel);
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(eventually([&] { return details->record().m_playersInfo.size() == 2; }));
    const auto& rows = details->record().m_playersInfo;
    // Sorted by net result: alice leaves with 1005 after bringing 1000, a gain of 5, and comes
    // before bob, who leaves with 995.
    EXPECT_EQ(text(rows[0].m_playerNick), "alice");
    EXPECT_EQ(rows[0].m_toTable, 1000);
    EXPECT_EQ(rows[0].m_fromTable, 1005);
    EXPECT_EQ(rows[0].m_sumHands, 2u);
    EXPECT_EQ(text(rows[1].m_playerNick), "bob");
    EXPECT_EQ(rows[1].m_fromTable, 995);

    // Before the hands, nothing.
    panel.picker(CGameResultsPanel::kDateFrom)->setDate(QDate(2001, 1, 1));
    panel.picker(CGameResultsPanel::kDateTo)->setDate(QDate(2001, 1, 2));
    panel.onClick(panel.button(CGameResultsPanel::kRequest));
    EXPECT_TRUE(panel.tableResults().empty());
    // The list is already empty after the click, so waiting for it to be empty would prove
    // nothing. The wait is for the room to have received the second request, and pending events
    // are run before the list is checked again.
    ASSERT_TRUE(eventually([&] { return room.received("GetClubOwnerHistoryStep1Total") == 2; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel.tableResults().empty());
}

}  // namespace

}  // namespace zad_game_results_room_test
