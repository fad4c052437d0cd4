// The hand-history window on the default skin the program ships, at the scripted room: the period
// pickers, the cash hands asked for and listed, the tournaments split by kind and the selected
// tournament's hands asked for once the selection settles, and the cell texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include <QDateTime>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QTest>
#include <QItemSelectionModel>
#include <QLocale>
#include <QKeyEvent>
#include <QWidget>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include "base/date_time.h"
#include "config/core/value_text_converters.h"
#include "history/hand_history_cash_tables_list_item_built_in_panel.h"
#include "history/hand_history_cells.h"
#include "history/hand_history_dialog.h"
#include "history/hand_history_panel.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/grid.h"
#include "scl/qt_custom_table_view.h"
#include "scl/grid_cell_data.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/widget_button.h"
#include "scl/widget_date_time_picker.h"
#include "scl/widget_static.h"
#include "tests/history/replay_room_support.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/temporary_app_home.h"
#include "tests/table/poker/shipped_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hand_history_dialog_room_test
{

namespace
{

using Poker::CHandHistoryRec;
using Poker::CHistoryPlayerInTournamentRec;
using Poker::forms::CHandHistoryDialog;
using Poker::forms::CHandHistoryPanel;
using replaytest::eventually;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;

void savePicture(Poker::scl::IWindow& window, const std::string& name)
{
    const char* folder = std::getenv("ZAD_REPLAY_PICTURES");
    if (folder == nullptr)
        return;
    Poker::scl::CImage image;
    if (window.grab(image, Poker::scl::CPoint()))
        image.pixmap().save(QString(folder) + "/" + QString::fromStdString(name) + ".png");
}

CHistoryPlayerInTournamentRec tournament(std::uint32_t id, std::int32_t type, const char* start, const char* name)
{
    CHistoryPlayerInTournamentRec t;
    t.m_tournamentId = id;
    t.m_tournamentType = type;
    t.m_startDate = start;
    t.m_tournamentName = name;
    t.m_moneyType = 'R';
    t.m_totalBuyIn = 1100;
    t.m_placeFrom = 0;
    t.m_placeTo = 0;
    return t;
}

std::vector<const RoomMessage*> handsRequests(const zad::test::GameRoom& room, std::vector<RoomMessage>& store)
{
    store = room.messages();
    std::vector<const RoomMessage*> found;
    for (const RoomMessage& m : store)
        if (m.typeName == "GetHandsHistory")
            found.push_back(&m);
    return found;
}

// A row selected as the player's click selects it: through the view, which tells the panel.
void choose(Poker::scl::CGrid& list, int row)
{
    QItemSelectionModel* selection = list.tableView()->selectionModel();
    selection->setCurrentIndex(list.tableView()->model()->index(row, 0),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

class HandHistoryWindowTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The filter bar keeps its choices in the per-user settings: a store of the program's
        // own (Qt settles its folder at the first store made).
        static zad::test::TemporaryAppHome home;
        zad::test::ensureSceneApplication();
        pokertabletest::loadShippedSkins(ZAD_CLIENT_CONTENT "/");
    }
    void SetUp() override
    {
        // Three tournaments of the player: a scheduled one, a Sit&Go and a manual one.
        room.room.addRule(RoomRule::on("HistoryPlayerInTournamentReqest").at("lobby").withReply(
            [](const RoomMessage& request) {
                auto reply = GameRoom::create("HistoryPlayerInTournamentResponse");
                reply->uintHolder("srcMsgId").setValue(request.id);
                reply->holderAs<Poker::CVectorFieldDescriptor<CHistoryPlayerInTournamentRec>::Holder>("items")
                    .setValues({tournament(501, 'S', "2024-05-01 10:00:00", "Sunday"),
                                tournament(502, 'S', "2024-05-03 10:00:00", "Monday"),
                                tournament(601, 'G', "2024-05-02 10:00:00", "Duel"),
                                tournament(701, 'M', "2024-05-02 11:00:00", "Private")});
                return reply;
            }));
        // The hands of tournaments 502 and 501 come late, one hand each: 9999 and 8888.
        for (const auto& [id, game, delay] : {std::tuple<const char*, std::uint32_t, int>{"502", 9999, 700},
                                              {"501", 8888, 1500}})
        {
            const std::string tournamentId = id;
            const std::uint32_t gameId = game;
            room.room.addRule(
                RoomRule::on("GetHandsHistory",
                             [tournamentId](const RoomMessage& r) { return r.field("tournamentId") == tournamentId; })
                    .at("lobby")
                    .late(delay)
                    .withReply([gameId](const RoomMessage& request) {
                        auto reply = GameRoom::create("HandsHistory");
                        reply->uintHolder("srcMsgId").setValue(request.id);
                        CHandHistoryRec hand;
                        hand.m_gameId = gameId;
                        reply->holderAs<Poker::CVectorFieldDescriptor<CHandHistoryRec>::Holder>("recs").setValues(
                            {hand});
                        return reply;
                    }));
        }
        room.start();
        // Kept as alice saw them, her cards with them.
        const Poker::CTableInfo info = room.model.tables().getTableInfo(replaytest::kTable);
        for (std::uint32_t game : {7001u, 7002u})
            for (const auto& message : replaytest::playedHand(game).messages)
                room.script.handArchive().record(info, *message, replaytest::kAlice);
    }
    void TearDown() override
    {
        if (CHandHistoryDialog* open = CHandHistoryDialog::current())
        {
            open->close(0);
            eventually([] { return CHandHistoryDialog::current() == nullptr; }, 2000);
        }
        room.stop();
    }
    CHandHistoryPanel& open()
    {
        CHandHistoryDialog* dialog = CHandHistoryDialog::instance(&room.model, room.pump.get());
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(CHandHistoryDialog::instance(&room.model, room.pump.get()), dialog) << "a second window";
        EXPECT_NE(dialog->panel(), nullptr);
        return *dialog->panel();
    }

    replaytest::ReplayRoom room;
};

TEST_F(HandHistoryWindowTest, CashHandsAreAskedForOverThePeriodAndListed)
{
    CHandHistoryPanel& panel = open();
    EXPECT_EQ(panel.currentTab(), CHandHistoryPanel::kCashTab);

    // The last 30 days: from the local date of 30 days back to today's, so that the hands just
    // played are listed; the labels name the short date format.
    const QDate start = QDateTime::currentDateTimeUtc().addSecs(-2592000).toLocalTime().date();
    const std::string expected = start.toString("yyyy-MM-dd").toStdString() + " 00:00:00";
    const std::string today = QDate::currentDate().toString("yyyy-MM-dd").toStdString() + " 00:00:00";
    EXPECT_EQ(std::string(panel.picker(CHandHistoryPanel::kDateFrom)->dateTime().c_str()), expected);
    EXPECT_EQ(std::string(panel.picker(CHandHistoryPanel::kDateTo)->dateTime().c_str()), today);
    zad::base::CStringUtf8 label;
    panel.periodLabel(true)->getText(label);
    const std::string format(panel.picker(CHandHistoryPanel::kDateFrom)->dateFormat().toUpper().c_str());
    EXPECT_NE(std::string(label.c_str()).find(format), std::string::npos) << label.c_str();
    EXPECT_EQ(std::string(label.c_str()).find("dlg."), std::string::npos);

    // With a Request button nothing is asked for until it is pressed.
    QCoreApplication::processEvents();
    EXPECT_EQ(room.received("GetHandsHistory"), 0u);
    panel.onClick(panel.button(CHandHistoryPanel::kRequest));
    ASSERT_TRUE(eventually([&] { return panel.shownCashHands().size() == 2; })) << room.room.lastMessagesText(5);
    std::vector<RoomMessage> store;
    const std::vector<const RoomMessage*> asked = handsRequests(room.room, store);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->field("tournamentId"), "0");
    EXPECT_EQ(asked[0]->field("tableId"), "0");
    EXPECT_EQ(asked[0]->field("dateFrom"), expected);
    EXPECT_EQ(asked[0]->field("dateTo"), today);

    // Newest first, the first row selected; the cells are the hands' own.
    Poker::scl::CGrid* list = panel.grid(CHandHistoryPanel::kCashList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectedRow(), 0);
    EXPECT_EQ(panel.shownCashHands()[0].m_gameId, 7002u);
    EXPECT_EQ(std::string(panel.getCellText(*list, 0, "game_id").c_str()), "7002");
    EXPECT_EQ(std::string(panel.getCellText(*list, 1, "table_name").c_str()), "Replayed");
    // As the room dealt it: bob folded his small blind to alice, who won the pot of 15.
    EXPECT_EQ(std::string(panel.getCellText(*list, 0, "result").c_str()), "+0.05");
    EXPECT_EQ(std::string(panel.getCellText(*list, 0, "winners").c_str()), "alice");
    EXPECT_EQ(panel.shownCashHands()[0].m_playerPot, 15);
    EXPECT_TRUE(panel.button(CHandHistoryPanel::kView)->isEnabled());
    EXPECT_TRUE(panel.button(CHandHistoryPanel::kReplay)->isEnabled());
    // View asks for the selected hand's report.
    panel.onClick(panel.button(CHandHistoryPanel::kView));
    EXPECT_TRUE(eventually([&] { return room.received("GetGameReport", "gameId", "7002") == 1; }));

    // The default skin draws alice's cards: the cell has their picture and no text.
    ASSERT_FALSE(panel.cardImages().isEmpty());
    ASSERT_EQ(panel.shownCashHands()[0].m_handCards.cards().size(), 2u);
    EXPECT_EQ(std::string(panel.getCellText(*list, 0, "hand_cards").c_str()), "");
    std::vector<Poker::scl::CGridCellData> icons = panel.getCellIcons(*list, 0, "hand_cards");
    ASSERT_EQ(icons.size(), 1u);
    panel.adjustCellIcon(*list, 0, "hand_cards", icons[0]);
    ASSERT_NE(icons[0].image, nullptr);
    EXPECT_EQ(std::string(icons[0].text.c_str()), "{As Ad}");
    EXPECT_LE(icons[0].image->height(), list->rowHeight() > 0 ? list->rowHeight() : list->defaultRowHeight());
    if (const char* folder = std::getenv("ZAD_REPLAY_PICTURES"))
        icons[0].image->pixmap().save(QString(folder) + "/default_hand_history_cards.png");
    // The cards read at the row's height: the ace of spades' rank fills rows of the first card's
    // upper half in full ink (it was a grey smudge of two pixels in its corner).
    {
        const QImage cards = icons[0].image->pixmap().toImage();
        int rankRows = 0;
        for (int y = 0; y < cards.height() / 2; ++y)
        {
            bool inked = false;
            for (int x = 0; x < cards.width() / 2; ++x)
                inked = inked || qGray(cards.pixel(x, y)) < 110;
            rankRows += inked ? 1 : 0;
        }
        EXPECT_GE(rankRows, 4) << "the rank of a card of " << cards.width() << " x " << cards.height();
    }

    // Each row's "control" cell holds a Replay panel of its own, made once per game; its click
    // asks the room for the hand (no stored states here) on the panel's next turn.
    EXPECT_EQ(std::string(panel.getCellText(*list, 0, "control").c_str()), "");
    panel.getCellText(*list, 0, "control");
    auto* rowPanel = dynamic_cast<Poker::forms::CHandHistoryCashTablesListItemBuiltInPanel*>(
        panel.rowPanel(CHandHistoryPanel::kCashList, 7002));
    ASSERT_NE(rowPanel, nullptr);
    EXPECT_EQ(std::string(rowPanel->getDialogId().c_str()), "/handshistory/cash_tables_replay_button_panel_7002");
    ASSERT_TRUE(rowPanel->replayButton()->isValid());
    zad::base::CStringUtf8 caption;
    rowPanel->replayButton()->getText(caption);
    EXPECT_EQ(std::string(caption.c_str()), "Replay");
    EXPECT_EQ(panel.rowPanel(CHandHistoryPanel::kCashList, 7001), nullptr);
    rowPanel->onClick(rowPanel->replayButton());
    EXPECT_EQ(room.received("GetGameReplay"), 0u) << "the click acts on the next turn";
    ASSERT_TRUE(eventually([&] { return room.received("GetGameReplay", "gameId", "7002") == 1; }));
    savePicture(*CHandHistoryDialog::current(), "default_hand_history_cash");
}

TEST_F(HandHistoryWindowTest, TournamentsSplitByKindAndTheSettledSelectionsHandsAreAsked)
{
    CHandHistoryPanel& panel = open();
    panel.onClick(panel.button(CHandHistoryPanel::kScheduledTab));
    ASSERT_EQ(panel.currentTab(), CHandHistoryPanel::kScheduledTab);
    panel.onClick(panel.button(CHandHistoryPanel::kRequest));
    ASSERT_TRUE(eventually([&] { return panel.allTournaments().size() == 4; })) << room.room.lastMessagesText(5);
    ASSERT_EQ(panel.scheduledTournaments().size(), 2u);
    ASSERT_EQ(panel.sitAndGoTournaments().size(), 1u);
    // The newest scheduled one is row 0 and selected: its hands are asked for 500 ms later, from
    // ten years back with no end.
    EXPECT_EQ(panel.scheduledTournaments()[0].m_tournamentId, 502u);
    EXPECT_EQ(panel.selectedTournamentId(), 502u);
    std::vector<RoomMessage> store;
    ASSERT_TRUE(eventually([&] { return handsRequests(room.room, store).size() == 1; }));
    const RoomMessage& first = *handsRequests(room.room, store)[0];
    EXPECT_EQ(first.field("tournamentId"), "502");
    EXPECT_EQ(first.field("tableId"), "0");
    EXPECT_EQ(first.field("dateTo"), "");
    const std::int32_t back = zad::base::timeDiff(zad::base::utcNowAsString(),
                                                  zad::base::CStringUtf8(first.field("dateFrom").c_str()));
    EXPECT_NEAR(back, 315360000, 60);

    // Two selections within 500 ms: one request, for the second.
    Poker::scl::CGrid* list = panel.grid(CHandHistoryPanel::kScheduledList);
    choose(*list, 1);
    choose(*list, 0);
    choose(*list, 1);
    EXPECT_EQ(panel.selectedTournamentId(), 501u);
    ASSERT_TRUE(eventually([&] { return handsRequests(room.room, store).size() == 2; }));
    EXPECT_EQ(handsRequests(room.room, store)[1]->field("tournamentId"), "501");
    QCoreApplication::processEvents();
    EXPECT_FALSE(eventually([&] { return handsRequests(room.room, store).size() > 2; }, 800));

    // View on a tournament row asks for that tournament's lobby.
    panel.onClick(panel.button(CHandHistoryPanel::kView));
    EXPECT_TRUE(eventually([&] { return room.received("GetLobbyTournamentInfo", "tournamentId", "501") == 1; }));

    // A manual tournament is in neither list; the Sit&Go tab lists the Sit&Go, and its selected
    // row becomes the tournament whose hands are asked for.
    panel.onClick(panel.button(CHandHistoryPanel::kSitAndGoTab));
    EXPECT_EQ(panel.selectedTournamentId(), 601u);
    EXPECT_TRUE(panel.tournamentHands().empty());
    Poker::scl::CGrid* sng = panel.grid(CHandHistoryPanel::kSitAndGoList);
    EXPECT_EQ(std::string(panel.getCellText(*sng, 0, "tournament").c_str()), "Duel");
    EXPECT_EQ(std::string(panel.getCellText(*sng, 0, "place").c_str()), "1");
    savePicture(*CHandHistoryDialog::current(), "default_hand_history_sng");
}

// The period stays ordered: a start moved past the end takes the end along, an end moved before
// the start takes the start along.
TEST_F(HandHistoryWindowTest, PeriodPickersKeepTheirOrder)
{
    CHandHistoryPanel& panel = open();
    Poker::scl::CWidgetDateTimePicker* from = panel.picker(CHandHistoryPanel::kDateFrom);
    Poker::scl::CWidgetDateTimePicker* to = panel.picker(CHandHistoryPanel::kDateTo);
    to->setDate(QDate(2024, 5, 1));
    EXPECT_EQ(std::string(from->date().c_str()), "2024-05-01");
    EXPECT_EQ(std::string(to->date().c_str()), "2024-05-01");
    from->setDate(QDate(2024, 5, 10));
    EXPECT_EQ(std::string(from->date().c_str()), "2024-05-10");
    EXPECT_EQ(std::string(to->date().c_str()), "2024-05-10");
    to->setDate(QDate(2024, 5, 20));
    EXPECT_EQ(std::string(from->date().c_str()), "2024-05-10");
    to->setDate(QDate(2024, 4, 1));
    EXPECT_EQ(std::string(from->date().c_str()), "2024-04-01");
    EXPECT_EQ(std::string(to->date().c_str()), "2024-04-01");
    // The request carries the period as the pickers show it.
    to->setDate(QDate(2024, 4, 3));
    panel.onClick(panel.button(CHandHistoryPanel::kRequest));
    EXPECT_TRUE(eventually([&] {
        return room.received("GetHandsHistory", "dateFrom", "2024-04-01 00:00:00") == 1 &&
               room.received("GetHandsHistory", "dateTo", "2024-04-03 00:00:00") == 1;
    }));
}

// A period typed into the fields as the player writes dates (a click into the field, then the
// date in the field's own format) is the period asked for, whatever the locale's format.
TEST_F(HandHistoryWindowTest, ATypedPeriodIsThePeriodAskedFor)
{
    struct Case
    {
        const char* locale;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"en_US", "4/2/24", "11/20/24"},
        {"C", "2 Apr 2024", "20 Nov 2024"},
        {"de_DE", "02.04.24", "20.11.24"},
    };
    const QLocale before;
    std::size_t asked = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        CHandHistoryPanel& panel = open();
        const auto type = [&](std::int32_t id, const char* text) {
            QDateTimeEdit* edit = panel.picker(id)->editor();
            ASSERT_NE(edit, nullptr);
            edit->window()->activateWindow();
            const QString before = edit->text();
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(12, edit->height() / 2));
            // A click into the text leaves the date alone.
            EXPECT_EQ(edit->text().toStdString(), before.toStdString());
            // Kept for a look: the part under the click selected.
            if (id == CHandHistoryPanel::kDateFrom)
                savePicture(*CHandHistoryDialog::current(), std::string("typed_period_click_") + c.locale);
            QTest::keyClicks(edit, QString::fromUtf8(text));
        };
        type(CHandHistoryPanel::kDateFrom, c.from);
        type(CHandHistoryPanel::kDateTo, c.to);
        EXPECT_EQ(std::string(panel.picker(CHandHistoryPanel::kDateFrom)->date().c_str()), "2024-04-02");
        EXPECT_EQ(std::string(panel.picker(CHandHistoryPanel::kDateTo)->date().c_str()), "2024-11-20");
        auto* request = qobject_cast<QWidget*>(panel.button(CHandHistoryPanel::kRequest)->object());
        ASSERT_NE(request, nullptr);
        QTest::mouseClick(request, Qt::LeftButton);
        ++asked;
        EXPECT_TRUE(eventually([&] {
            return room.received("GetHandsHistory", "dateFrom", "2024-04-02 00:00:00") == asked &&
                   room.received("GetHandsHistory", "dateTo", "2024-11-20 00:00:00") == asked;
        }));
        CHandHistoryDialog::current()->close(0);
        ASSERT_TRUE(eventually([] { return CHandHistoryDialog::current() == nullptr; }, 2000));
    }
    QLocale::setDefault(before);
    // The field's arrow still opens the calendar.
    CHandHistoryPanel& panel = open();
    QDateTimeEdit* edit = panel.picker(CHandHistoryPanel::kDateFrom)->editor();
    ASSERT_NE(edit, nullptr);
    const QString shown = edit->text();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
    EXPECT_TRUE(eventually([&] { return edit->calendarWidget() != nullptr && edit->calendarWidget()->isVisible(); }));
    EXPECT_EQ(edit->text().toStdString(), shown.toStdString());
    if (edit->calendarWidget() != nullptr)
        edit->calendarWidget()->window()->hide();
}

// The answer for a tournament no longer selected is dropped: the list shows the selected one's.
TEST_F(HandHistoryWindowTest, ALateAnswerForAnEarlierTournamentIsDropped)
{
    CHandHistoryPanel& panel = open();
    panel.onClick(panel.button(CHandHistoryPanel::kScheduledTab));
    panel.onClick(panel.button(CHandHistoryPanel::kRequest));
    ASSERT_TRUE(eventually([&] { return panel.scheduledTournaments().size() == 2; }));
    ASSERT_EQ(panel.selectedTournamentId(), 502u);
    ASSERT_TRUE(eventually([&] { return room.received("GetHandsHistory", "tournamentId", "502") == 1; }));
    choose(*panel.grid(CHandHistoryPanel::kScheduledList), 1);
    ASSERT_EQ(panel.selectedTournamentId(), 501u);
    // 502's answer arrives while 501 is selected, before 501's own: the list stays empty.
    bool showedOlder = false;
    eventually([&] {
        for (const CHandHistoryRec& hand : panel.tournamentHands()) showedOlder = showedOlder || hand.m_gameId == 9999;
        return false;
    }, 1100);
    EXPECT_FALSE(showedOlder);
    EXPECT_TRUE(panel.tournamentHands().empty());
    ASSERT_TRUE(eventually([&] { return panel.tournamentHands().size() == 1; })) << room.room.lastMessagesText(5);
    EXPECT_EQ(panel.tournamentHands()[0].m_gameId, 8888u);
    EXPECT_EQ(panel.grid(CHandHistoryPanel::kTournamentHandsList)->selectedRow(), 0);
}

// Escape closes the window with 0; the next opening builds a new one.
TEST_F(HandHistoryWindowTest, EscapeClosesTheWindow)
{
    open();
    CHandHistoryDialog* dialog = CHandHistoryDialog::current();
    ASSERT_NE(dialog, nullptr);
    auto* widget = qobject_cast<QWidget*>(dialog->object());
    ASSERT_NE(widget, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    ASSERT_TRUE(eventually([] { return CHandHistoryDialog::current() == nullptr; }, 3000));
    EXPECT_NE(CHandHistoryDialog::instance(&room.model, room.pump.get()), nullptr);
}

// A 14 x 4 sheet of 16 x 20 cells, all blue but the unknown card's cell (column 13, row 0), green.
Poker::scl::CImageList cardSheet()
{
    QPixmap sheet(224, 80);
    sheet.fill(QColor(0, 0, 255));
    {
        QPainter painter(&sheet);
        painter.fillRect(QRect(208, 0, 16, 20), QColor(0, 255, 0));
    }
    Poker::scl::CImage source;
    source.setPixmap(sheet);
    Poker::scl::CImageList list;
    list.load(source, 14, 4);
    return list;
}

TEST(HandHistoryCells, HandCardPictures)
{
    zad::test::ensureSceneApplication();
    const Poker::scl::CImageList sheet = cardSheet();
    const struct
    {
        std::vector<std::int32_t> cards;
        std::int32_t rowHeight;
        std::int32_t space;
        int width;  // 0: no picture, the cell shows its text
        int height;
    } cases[] = {
        {{-1, 0}, 30, 2, 34, 20},          // room for the sheet's cells: as they are
        {{-1, 0, 51, 55}, 20, 0, 52, 16},  // a row no taller than a cell: scaled by 16/20
        {{-1}, 25, 3, 16, 20},
        {{}, 30, 2, 0, 0},
        {{56}, 30, 2, 0, 0},
        {{0, -2}, 30, 2, 0, 0},
        {{0}, 4, 2, 0, 0},
        {{0}, 0, 2, 0, 0},
    };
    for (const auto& c : cases)
    {
        const std::shared_ptr<Poker::scl::CImage> picture =
            Poker::forms::handCardsPicture(sheet, c.cards, c.rowHeight, c.space);
        EXPECT_EQ(Poker::forms::handCardsDrawable(sheet, c.cards, c.rowHeight), c.width != 0);
        if (c.width == 0)
        {
            EXPECT_EQ(picture, nullptr);
            continue;
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixmap().width(), c.width);
        EXPECT_EQ(picture->pixmap().height(), c.height);
    }
    // Card i at i * (w + s): the unknown card green, the gap clear, the two of clubs blue.
    const QImage drawn = Poker::forms::handCardsPicture(sheet, {-1, 0}, 30, 2)->pixmap().toImage();
    EXPECT_EQ(drawn.pixelColor(5, 5), QColor(0, 255, 0));
    EXPECT_EQ(drawn.pixelColor(16, 5).alpha(), 0);
    EXPECT_EQ(drawn.pixelColor(23, 5), QColor(0, 0, 255));
    // An empty sheet draws nothing.
    EXPECT_EQ(Poker::forms::handCardsPicture(Poker::scl::CImageList(), {0}, 30, 2), nullptr);
}

TEST(HandHistoryCells, TournamentPlacesAndPrizes)
{
    zad::test::ensureSceneApplication();
    pokertabletest::loadShippedSkins(ZAD_CLIENT_CONTENT "/");
    replaytest::ReplayRoom room;
    room.start();
    CHandHistoryDialog* dialog = CHandHistoryDialog::instance(&room.model, room.pump.get());
    ASSERT_NE(dialog, nullptr);
    const Poker::gui::CSkinLS& skin = *dialog->panel();

    const struct
    {
        std::int32_t from;
        std::int32_t to;
        const char* place;
    } places[] = {{0, 0, "1"}, {2, 5, "3 - 6"}, {-1, -1, "0"}, {2147483647, 2147483647, "2147483648"}};
    for (const auto& p : places)
    {
        CHistoryPlayerInTournamentRec t;
        t.m_placeFrom = p.from;
        t.m_placeTo = p.to;
        EXPECT_EQ(std::string(Poker::forms::tournamentCellText(t, "place", skin).c_str()), p.place);
    }

    CHistoryPlayerInTournamentRec prize;
    prize.m_moneyType = 'R';
    prize.m_mainPrizeAmount = 500;
    const std::string main(Poker::forms::tournamentCellText(prize, "prize", skin).c_str());
    EXPECT_EQ(main.find(" + "), std::string::npos) << main;
    prize.m_secondPrizeMoneyType = 'R';
    prize.m_secondPrizeAmount = 200;
    prize.m_isTicket = true;
    const std::string all(Poker::forms::tournamentCellText(prize, "prize", skin).c_str());
    EXPECT_EQ(all.rfind(main + " + ", 0), 0u) << all;
    EXPECT_EQ(all.substr(all.size() - 9), " + Ticket") << all;

    // An unreadable start shows as none; an unreadable stamp as it came; names stay text.
    CHistoryPlayerInTournamentRec unset;
    EXPECT_EQ(std::string(Poker::forms::tournamentCellText(unset, "start", skin).c_str()),
              std::string(skin.getString("common-string.none-value").c_str()));
    CHandHistoryRec hand;
    hand.m_gameEnd = "soon";
    hand.m_tableName = "<b>Bold</b>";
    hand.m_winners = {"Ann", "Bob"};
    hand.m_handCards.assign({48, -1});
    EXPECT_EQ(std::string(Poker::forms::handCellText(hand, "game_stamp", skin, false).c_str()), "soon");
    EXPECT_EQ(std::string(Poker::forms::handCellText(hand, "table_name", skin, false).c_str()), "<b>Bold</b>");
    EXPECT_EQ(std::string(Poker::forms::handCellText(hand, "winners", skin, false).c_str()), "Ann, Bob");
    EXPECT_EQ(std::string(Poker::forms::handCellText(hand, "hand_cards", skin, false).c_str()), "{Ac ##}");
    EXPECT_EQ(std::string(Poker::forms::handCellText(hand, "hand_cards", skin, true).c_str()), "");
    EXPECT_EQ(std::string(Poker::forms::handCellText(hand, "control", skin, false).c_str()), "");
    dialog->close(0);
    eventually([] { return CHandHistoryDialog::current() == nullptr; }, 2000);
    room.stop();
}

}  // namespace

}  // namespace zad_hand_history_dialog_room_test
