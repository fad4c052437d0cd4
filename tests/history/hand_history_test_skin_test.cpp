// The hand-history window on the test skin, at the scripted room, with a temporary settings
// store: the filter bar over the cash hands (its saved choices and folded state, a click that
// widens the choice), and the player's hand cards drawn in their cell from the skin's sheet.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include "config/core/value_text_converters.h"
#include "history/hand_history_dialog.h"
#include "history/hand_history_filter.h"
#include "history/hand_history_filter_combined_panel.h"
#include "history/hand_history_panel.h"
#include "lobby/filters/filter_panel.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/grid.h"
#include "scl/grid_cell_data.h"
#include "scl/image.h"
#include "scl/qt_custom_table_view.h"
#include "scl/touched_list_view.h"
#include "scl/widget_button.h"
#include "scl/widget_touched_list_view.h"
#include "services/settings.h"
#include "tests/history/replay_room_support.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_skin.h"
#include "tests/table/poker/shipped_skin.h"
#include "protocol/records/table_info.h"
#include "utils/game_type_lists.h"
#include "utils/skin_text_style.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hand_history_test_skin_test
{

namespace
{

using Poker::CHandHistoryRec;
using Poker::forms::CHandHistoryDialog;
using Poker::forms::CHandHistoryFilter;
using Poker::forms::CHandHistoryPanel;
using replaytest::eventually;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;

// The test skin's sheet: cell (rank, suit) is 16 x 20 of one colour, three pixels between
// cards, rows 24 high; the bar's lists fold away by 100 pixels; the cash list stands at y 222.
constexpr int kCardWidth = 16;
constexpr int kCardHeight = 20;
constexpr int kSpace = 3;
constexpr int kListTop = 222;
constexpr int kListHeight = 250;
constexpr int kFold = 100;

QColor sheetColour(int card)
{
    const int rank = card < 0 ? 13 : card / 4;
    const int suit = card < 0 ? 0 : card % 4;
    return QColor(0x10 + rank * 0x10, 0x20 + suit * 0x40, 0x90);
}

CHandHistoryRec hand(std::uint32_t game, const char* end, std::int32_t gameType, std::int64_t smallBlind,
                     std::vector<std::int32_t> cards)
{
    CHandHistoryRec h;
    h.m_gameId = game;
    h.m_tableId = replaytest::kTable;
    h.m_tableName = "Replayed";
    h.m_gameEnd = end;
    h.m_result = "+1";
    h.m_gameType = gameType;
    h.m_potType = 'N';
    h.m_moneyType = 'R';
    h.m_blinds = {smallBlind, smallBlind * 2};
    h.m_handCards = Poker::CCardsSet(cards);
    return h;
}

// Qt settles the settings' folder at the first store made in the process: one temporary folder
// serves the whole program, and each test starts without the window's keys. The store is named
// before any test writes, so that no test reads another store's keys as its fallback.
zad::test::TemporaryAppHome& programHome()
{
    static zad::test::TemporaryAppHome home;
    return home;
}

void freshSettings()
{
    ASSERT_TRUE(programHome().isValid());
    zad::test::ensureSceneApplication();
    QCoreApplication::setOrganizationName("ZadTests");
    QCoreApplication::setApplicationName("HandHistoryTestSkin");
    // The choices are kept as the converters' texts ("Omaha"), as the program does.
    initValueTextConverters();
    Poker::cc::CSettings settings;
    settings.remove("Filters/HandHistory");
    settings.remove("Lobby/FiltersVisibility");
}

bool savedBool(const char* key, bool fallback)
{
    Poker::cc::CSettings settings;
    return settings.getBool(key, fallback);
}

class HandHistoryTestSkinTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        programHome();
        zad::test::ensureSceneApplication();
        pokertabletest::loadShippedSkins(zad::test::testSkinContentPath());
    }
    void SetUp() override
    {
        freshSettings();
        // Three cash hands: Hold'em micro, Omaha high, Hold'em high (newest first by their end).
        room.room.addRule(RoomRule::on("GetHandsHistory",
                                       [](const RoomMessage& r) { return r.field("tournamentId") == "0"; })
                              .at("lobby")
                              .withReply([](const RoomMessage& request) {
                                  auto reply = GameRoom::create("HandsHistory");
                                  reply->uintHolder("srcMsgId").setValue(request.id);
                                  reply->holderAs<Poker::CVectorFieldDescriptor<CHandHistoryRec>::Holder>("recs")
                                      .setValues({hand(8101, "2024-05-03 10:00:00", 'H', 10, {51, 46}),
                                                  hand(8102, "2024-05-02 10:00:00", 'O', 1000, {0, 5, 10, 15}),
                                                  hand(8103, "2024-05-01 10:00:00", 'H', 1000, {-1, 12})});
                                  return reply;
                              }));
        room.start();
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
        EXPECT_NE(dialog->panel(), nullptr);
        // The bar gets its model on its first deferred turn.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        return *dialog->panel();
    }
    std::vector<std::uint32_t> shownGames(const CHandHistoryPanel& panel) const
    {
        std::vector<std::uint32_t> games;
        for (const CHandHistoryRec& h : panel.shownCashHands()) games.push_back(h.m_gameId);
        return games;
    }
    static void savePicture(QWidget* widget, const char* name)
    {
        if (const char* folder = std::getenv("ZAD_REPLAY_PICTURES"))
            widget->grab().save(QString(folder) + "/" + name + ".png");
    }

    replaytest::ReplayRoom room;
};

TEST(HandHistoryFilter, TestsTheHandsTableAndKeepsItsChoices)
{
    freshSettings();
    {
        CHandHistoryFilter filter;
        EXPECT_EQ(std::string(filter.m_listName.c_str()), "HandHistory");
        EXPECT_FALSE(filter.m_useMoneyType);
        EXPECT_EQ(filter.m_moneyType, '_');
        filter.m_gameTypes = {'O'};
        filter.m_stakeTypes = {1};
        filter.save();
    }
    Poker::cc::CSettings settings;
    EXPECT_TRUE(settings.contains("Filters/HandHistory/GameTypes"));
    CHandHistoryFilter filter;
    EXPECT_EQ(filter.m_gameTypes, CHandHistoryFilter::IntSet({'O'}));
    EXPECT_EQ(filter.m_stakeTypes, CHandHistoryFilter::IntSet({1}));

    const Poker::utils::CSkinTextStyle style;
    const struct
    {
        std::int32_t gameType;
        std::int32_t potType;
        std::int32_t moneyType;
        std::int64_t smallBlind;
        bool chosenMoney;
        bool shown;
    } cases[] = {
        {'O', 'P', 'R', 1000, false, true},   // Omaha, high stakes
        {'H', 'P', 'R', 1000, false, false},  // another game
        {'O', 'P', 'R', 10, false, false},    // micro stakes
        {'O', 'P', 'T', 1000, false, true},   // any money while none is chosen
        {'O', 'P', 'T', 1000, true, false},   // another money than the chosen one
        {'O', 'P', 'R', 1000, true, true},
    };
    for (const auto& c : cases)
    {
        filter.m_useMoneyType = c.chosenMoney;
        filter.m_moneyType = c.chosenMoney ? 'R' : '_';
        Poker::CTableInfo table;
        table.m_gameType = c.gameType;
        table.m_potType = c.potType;
        table.m_moneyType = c.moneyType;
        table.m_blinds = {c.smallBlind, c.smallBlind * 2};
        // A full, empty table: hand rows carry no seats, which must not matter.
        table.m_seats = 0;
        table.m_plrs = 0;
        EXPECT_EQ(filter.matchText(table, style), c.shown) << char(c.gameType) << " " << c.smallBlind;
    }
    // No choice lets every hand through, games the lobby does not list included.
    filter.clearSets();
    filter.m_useMoneyType = false;
    Poker::CTableInfo odd;
    odd.m_gameType = 1;
    odd.m_blinds = {-5, 0};
    EXPECT_TRUE(filter.matchText(odd, style));
}

TEST_F(HandHistoryTestSkinTest, TheFilterBarShowsOnlyChosenHandsAndOpensAsLeft)
{
    // Chosen in an earlier session: Hold'em only, the bar folded.
    {
        CHandHistoryFilter saved;
        saved.m_gameTypes = {'H'};
        saved.save();
        Poker::cc::CSettings settings;
        settings.setBool(Poker::forms::filtersVisibilityKey("/handshistory/handhistory_filter_panel"), false);
    }
    EXPECT_EQ(std::string(Poker::forms::filtersVisibilityKey("/handshistory/handhistory_filter_panel").c_str()),
              "Lobby/FiltersVisibility/handhistory");
    CHandHistoryPanel& panel = open();
    Poker::forms::CHandHistoryFilterCombinedPanel* bar = panel.filterBar();
    ASSERT_NE(bar, nullptr);
    Poker::scl::CGrid* list = panel.grid(CHandHistoryPanel::kCashList);
    ASSERT_NE(list, nullptr);

    // Folded at once: no animation runs, the list already stands up by the fold and is taller.
    EXPECT_FALSE(bar->isSectionExpanded());
    EXPECT_EQ(bar->sectionOffset(), kFold);
    EXPECT_EQ(list->windowRect().top(), kListTop - kFold);
    EXPECT_EQ(list->windowRect().height, kListHeight + kFold);
    EXPECT_EQ(list->currentPosition.top(), kListTop - kFold);

    panel.onClick(panel.button(CHandHistoryPanel::kRequest));
    ASSERT_TRUE(eventually([&] { return !panel.shownCashHands().empty(); })) << room.room.lastMessagesText(5);
    EXPECT_EQ(shownGames(panel), (std::vector<std::uint32_t>{8101, 8103}));
    EXPECT_EQ(list->selectedRow(), 0);

    // Unfolded by its button: the list goes back under the bar, and the state is kept.
    bar->onClick(bar->expandButton());
    EXPECT_TRUE(bar->isSectionExpanded());
    EXPECT_EQ(list->windowRect().top(), kListTop);
    EXPECT_EQ(list->windowRect().height, kListHeight);
    EXPECT_TRUE(savedBool("Lobby/FiltersVisibility/handhistory", false));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    savePicture(qobject_cast<QWidget*>(CHandHistoryDialog::current()->formWindow()->object()),
                "test_hand_history_filter");

    // A click on Omaha in the game list widens the choice: every hand shows, and it is saved.
    Poker::scl::CWidgetTouchedListView* games = bar->gameTypeList();
    ASSERT_NE(games, nullptr);
    std::int32_t omahaRow = -1;
    for (std::int32_t row = 0; row < bar->getCellCount(games); ++row)
        if (bar->gameTypeOfRow(row) == 'O')
            omahaRow = row;
    ASSERT_GE(omahaRow, 0);
    bar->onCellClick(games, omahaRow, 0, Poker::scl::CPoint());
    ASSERT_TRUE(eventually([&] { return panel.shownCashHands().size() == 3; }));
    EXPECT_EQ(shownGames(panel), (std::vector<std::uint32_t>{8101, 8102, 8103}));
    EXPECT_EQ(CHandHistoryFilter().m_gameTypes, CHandHistoryFilter::IntSet({'H', 'O'}));
}

TEST_F(HandHistoryTestSkinTest, HandCardsAreDrawnInTheirCellFromTheSheet)
{
    CHandHistoryPanel& panel = open();
    // Every hand shows: nothing chosen in this store.
    panel.onClick(panel.button(CHandHistoryPanel::kRequest));
    ASSERT_TRUE(eventually([&] { return panel.shownCashHands().size() == 3; })) << room.room.lastMessagesText(5);
    Poker::scl::CGrid* list = panel.grid(CHandHistoryPanel::kCashList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(panel.cardImages().columns(), 14);
    ASSERT_EQ(panel.cardImages().rows(), 4);

    // Row 2 holds the unknown card (the sheet's last column) and card 12.
    const std::vector<std::int32_t> cards = panel.shownCashHands()[2].m_handCards.cards();
    ASSERT_EQ(cards, (std::vector<std::int32_t>{-1, 12}));
    EXPECT_EQ(std::string(panel.getCellText(*list, 2, "hand_cards").c_str()), "");
    std::vector<Poker::scl::CGridCellData> icons = panel.getCellIcons(*list, 2, "hand_cards");
    ASSERT_EQ(icons.size(), 1u);
    panel.adjustCellIcon(*list, 2, "hand_cards", icons[0]);
    ASSERT_NE(icons[0].image, nullptr);
    const QImage picture = icons[0].image->pixmap().toImage();
    EXPECT_EQ(picture.width(), 2 * kCardWidth + kSpace);
    EXPECT_EQ(picture.height(), kCardHeight);
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        const int x = static_cast<int>(i) * (kCardWidth + kSpace) + kCardWidth / 2;
        EXPECT_EQ(QColor(picture.pixel(x, kCardHeight / 2)).name(), sheetColour(cards[i]).name()) << i;
    }

    // On screen: the cell of the four Omaha cards shows each card's colour in order, left to right.
    auto* view = list->tableView();
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const QImage grabbed = view->viewport()->grab().toImage();
    ASSERT_FALSE(grabbed.isNull());
    const QRect cell = view->visualRect(view->model()->index(1, list->columnIndex("hand_cards")));
    ASSERT_GT(cell.width(), 0);
    std::vector<QString> seen;
    const int y = cell.center().y();
    for (int x = cell.left(); x <= cell.right() && x < grabbed.width(); ++x)
    {
        const QString colour = QColor(grabbed.pixel(x, y)).name();
        for (int card : {0, 5, 10, 15})
            if (colour == sheetColour(card).name() && (seen.empty() || seen.back() != colour))
                seen.push_back(colour);
    }
    EXPECT_EQ(seen, (std::vector<QString>{sheetColour(0).name(), sheetColour(5).name(), sheetColour(10).name(),
                                          sheetColour(15).name()}));
    if (const char* folder = std::getenv("ZAD_REPLAY_PICTURES"))
    {
        grabbed.save(QString(folder) + "/test_hand_history_cards_view.png");
        savePicture(qobject_cast<QWidget*>(CHandHistoryDialog::current()->formWindow()->object()),
                    "test_hand_history_cash");
        picture.save(QString(folder) + "/test_hand_history_cards.png");
    }
}

}  // namespace

}  // namespace zad_hand_history_test_skin_test
