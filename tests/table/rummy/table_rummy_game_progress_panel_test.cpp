// The rummy game progress panel at the rummy window over the test skin, on both back ends: its
// tabs (the first the skin has, no score board at points rummy, each tab's panel made once under
// the progress panel's node, a second click on the selected tab doing nothing), its close only
// hiding it, the order in which closing destroys the tab panels, a deals batch of three hands in
// all three tabs, and the results tab of a table that has moved on.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

#include "datamodel/client_data_model.h"
#include "datamodel/games_cache.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/poker_panel.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"
#include "scl/button.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/rummy/table_dialog_rummy_impl.h"
#include "table/rummy/table_rummy_discarded_cards_panel.h"
#include "table/rummy/table_rummy_game_progress_panel.h"
#include "table/rummy/table_rummy_results_panel.h"
#include "table/rummy/table_rummy_score_board_panel.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/test_skin.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_rummy_game_progress_panel_test
{

namespace
{

using Poker::forms::ITableDialogCommon;
using Poker::forms::ITableRummyDiscardedCardsPanel;
using Poker::forms::ITableRummyGameProgressPanel;
using Poker::forms::ITableRummyResultsPanel;
using Poker::forms::ITableRummyScoreBoardPanel;
using zad::base::CStringUtf8;

constexpr std::int32_t kDiscards = 14001;
constexpr std::int32_t kResults = 14002;
constexpr std::int32_t kScores = 14003;

std::string nodeOf(Poker::gui::IPokerPanel* panel)
{
    return panel != nullptr ? panel->panelDialog()->getSkinNodeName().c_str() : "<none>";
}

bool visible(Poker::gui::IPokerPanel* panel)
{
    return panel != nullptr && panel->panelWindow()->isVisible();
}

// The test skin without the progress panel's discarded cards tab.
class SkinWithoutDiscardsTab
{
public:
    SkinWithoutDiscardsTab()
    {
        const std::string path = m_copy.contentPath() + "skins/table/base/res.xml";
        std::stringstream buffer;
        buffer << std::ifstream(path).rdbuf();
        std::string xml = buffer.str();
        const std::string open = "<button-discardedcards";
        const std::string close = "</button-discardedcards>";
        const std::size_t from = xml.find(open);
        xml.erase(from, xml.find(close, from) + close.size() - from);
        std::ofstream(path, std::ios::trunc) << xml;
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
            CStringUtf8((m_copy.contentPath() + "skins/table/base").c_str()));
    }
    ~SkinWithoutDiscardsTab()
    {
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/table/base").c_str()));
    }

private:
    zad::test::TestSkinCopy m_copy;
};

// The progress panel noting the tab panels that leave its holder, in order.
template <typename B>
class RecordingProgressPanel : public Poker::forms::CTableRummyGameProgressPanelImpl<B>
{
public:
    using Poker::forms::CTableRummyGameProgressPanelImpl<B>::CTableRummyGameProgressPanelImpl;
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id, std::int32_t result) override
    {
        if (log != nullptr)
            log->push_back(id.c_str());
        Poker::forms::CTableRummyGameProgressPanelImpl<B>::unregisterPokerDialog(dialog, id, result);
    }
    std::vector<std::string>* log = nullptr;
};

struct WidgetsEnd
{
    using Window = Poker::forms::CWidgetTableDialogRummy;
    using Panel = Poker::gui::CWidgetPokerPanel;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = Poker::forms::CQuickTableDialogRummy;
    using Panel = Poker::gui::CQuickPokerPanel;
    static constexpr const char* kName = "quick";
};
struct EndNames
{
    template <typename End>
    static std::string GetName(int)
    {
        return End::kName;
    }
};

template <typename End>
class RummyGameProgressTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }
    void TearDown() override
    {
        if (window != nullptr)
            window->onClose(2);
        window.reset();
    }

    void open(std::int32_t gameType)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_gameType = gameType;
        info.m_rummyNumDeals = 3;
        info.m_blinds = {0, 0};
        model.tables().setTablePermanent(info.m_id, info);
        window = std::make_unique<Window>(&model, nullptr, info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
    }

    // A deals batch after three hands: ann at seat 0 (the client), bob at 2 and cid at 4, the
    // pile with their discards, the table in `rummyState`.
    std::shared_ptr<Poker::CRummyClientGameState> batch(std::int32_t rummyState)
    {
        auto state = std::make_shared<Poker::CRummyClientGameState>(window->gameData()->tableInfo().m_seats);
        state->tableId = window->gameData()->tableInfo().m_id;
        state->gameId = 300;
        state->gameType = window->gameData()->tableInfo().m_gameType;
        state->tableState = 1;
        state->rummyState = rummyState;
        state->clientIdx = 0;
        state->batchIndex = 3;
        state->batchCount = 3;
        const char* names[] = {"ann", "", "bob", "", "cid", ""};
        for (std::uint32_t seat = 0; seat < 6; ++seat)
        {
            if (*names[seat] == '\0')
                continue;
            state->seats[seat].id = 50 + seat;
            state->seats[seat].nk = names[seat];
            state->seats[seat].flags = Poker::CBaseSeat::kInHand;
            state->seats[seat].cards = Poker::CCardsSet(std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7});
            state->seatsAtBatchStart[static_cast<std::uint8_t>(seat)] = names[seat];
        }
        state->openDeck = {{10, 2}, {11, 0}, {12, 2}, {13, 4}, {14, 2}};
        for (std::int32_t hand = 1; hand <= 3; ++hand)
        {
            Poker::CRummyHandResults results(hand);
            for (std::uint32_t seat : {0u, 2u, 4u})
            {
                results.m_results[seat].type = seat == 0 ? 0 : 1;
                results.m_results[seat].won = static_cast<std::int32_t>(hand * 10 + seat);
            }
            state->handResults.push_back(results);
        }
        return state;
    }

    void apply(const std::shared_ptr<Poker::CRummyClientGameState>& state)
    {
        window->gameData()->setGameState(state);
        window->parseGraphicData(false);
        window->onGameStateChanged(false, false);
        QCoreApplication::processEvents();
    }

    ITableRummyGameProgressPanel* progress() const
    {
        return dynamic_cast<ITableRummyGameProgressPanel*>(window->m_gameProgressPanel);
    }
    void click(std::int32_t tab) { progress()->onClick(progress()->tabButton(tab)); }

    std::uint32_t id = 8600;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Window> window;
};

using Ends = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(RummyGameProgressTest, Ends, EndNames);

// The discarded cards tab opens first; each tab's panel is made once, under the progress panel's
// node, and hidden when another tab shows; a click on the selected tab does nothing; the close
// button only hides the panel, and the window shows it again as it was.
TYPED_TEST(RummyGameProgressTest, TabsOpenOnceAndCloseOnlyHides)
{
    this->open('V');
    this->apply(this->batch(2));
    this->window->showGameProgressPanel();
    ITableRummyGameProgressPanel* progress = this->progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->selectedTab(), kDiscards);
    Poker::gui::IPokerPanel* discards = progress->tabPanel(kDiscards);
    ASSERT_NE(discards, nullptr);
    EXPECT_EQ(progress->tabPanel(kResults), nullptr);
    EXPECT_EQ(progress->tabPanel(kScores), nullptr);
    EXPECT_EQ(nodeOf(discards), "/table_rummy_gameprogress/table_rummy_discardedcards");

    this->click(kResults);
    Poker::gui::IPokerPanel* results = progress->tabPanel(kResults);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(nodeOf(results), "/table_rummy_gameprogress/table_rummy_results");
    EXPECT_FALSE(visible(discards));
    EXPECT_TRUE(visible(results));
    this->click(kResults);
    EXPECT_EQ(progress->tabPanel(kResults), results);
    EXPECT_TRUE(visible(results));

    this->click(kScores);
    ASSERT_NE(progress->tabPanel(kScores), nullptr);
    EXPECT_EQ(nodeOf(progress->tabPanel(kScores)), "/table_rummy_gameprogress/table_rummy_scoreboard");
    this->click(kDiscards);
    EXPECT_EQ(progress->tabPanel(kDiscards), discards);
    EXPECT_TRUE(visible(discards));
    EXPECT_FALSE(visible(progress->tabPanel(kScores)));

    progress->onClick(progress->closeButton());
    QCoreApplication::processEvents();
    Poker::gui::IPokerPanel* held = this->window->m_gameProgressPanel;
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->panelWindow()->isVisible());
    EXPECT_EQ(progress->tabPanel(kResults), results);
    this->window->showGameProgressPanel();
    EXPECT_EQ(this->window->m_gameProgressPanel, held);
    EXPECT_TRUE(held->panelWindow()->isVisible());
    EXPECT_TRUE(visible(discards));
    EXPECT_EQ(progress->selectedTab(), kDiscards);
}

// Points rummy has no score board tab although the skin has its node; a skin without the
// discarded cards tab opens the results first.
TYPED_TEST(RummyGameProgressTest, WhichTabsTheTableAndSkinHave)
{
    this->open('A');
    this->apply(this->batch(2));
    this->window->showGameProgressPanel();
    ASSERT_NE(this->progress(), nullptr);
    EXPECT_FALSE(ITableDialogCommon::isLive(this->progress()->tabButton(kScores)));
    EXPECT_TRUE(ITableDialogCommon::isLive(this->progress()->tabButton(kResults)));
    EXPECT_EQ(this->progress()->selectedTab(), kDiscards);
    this->window->onClose(2);
    this->window.reset();

    SkinWithoutDiscardsTab skin;
    this->open('W');
    this->apply(this->batch(2));
    this->window->showGameProgressPanel();
    ASSERT_NE(this->progress(), nullptr);
    EXPECT_EQ(this->progress()->selectedTab(), kResults);
    EXPECT_NE(this->progress()->tabPanel(kResults), nullptr);
    EXPECT_EQ(this->progress()->tabPanel(kDiscards), nullptr);
}

// Closing the progress panel's form destroys the discarded cards, results and score board
// panels in this order.
TYPED_TEST(RummyGameProgressTest, ClosingDestroysTheTabsInOrder)
{
    this->open('W');
    this->apply(this->batch(2));
    using Recording = RecordingProgressPanel<typename TypeParam::Panel>;
    Recording* recording = nullptr;
    Poker::forms::ITableDialogRummy* owner = this->window.get();
    Poker::gui::IPokerPanel* panel = this->window->createPanel(
        static_cast<Poker::scl::IWindow*>(this->window.get()),
        [&]
        {
            recording = new Recording(&this->model, nullptr, static_cast<Poker::gui::CPokerDialogsHolder*>(this->window.get()),
                                      *owner);
            return static_cast<Poker::gui::IPokerPanel*>(recording);
        },
        true, true);
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> left;
    recording->log = &left;
    for (std::int32_t tab : {kScores, kResults, kDiscards})
        recording->onClick(recording->tabButton(tab));
    ASSERT_TRUE(left.empty());
    this->window->destroyPanel(panel);
    EXPECT_EQ(left, (std::vector<std::string>{"/table_rummy_gameprogress/table_rummy_discardedcards",
                                              "/table_rummy_gameprogress/table_rummy_results",
                                              "/table_rummy_gameprogress/table_rummy_scoreboard"}));
}

// A deals batch of three hands in all three tabs: the discards of each occupied seat, the last
// hand's results, and the score board's lines with "Start", the hand numbers, the totals and the
// players' names at the batch's start.
TYPED_TEST(RummyGameProgressTest, ADealsBatchShowsInEveryTab)
{
    this->open('V');
    this->apply(this->batch(2));
    this->window->showGameProgressPanel();
    ITableRummyGameProgressPanel* progress = this->progress();
    ASSERT_NE(progress, nullptr);
    auto* discards = dynamic_cast<ITableRummyDiscardedCardsPanel*>(progress->tabPanel(kDiscards));
    ASSERT_NE(discards, nullptr);
    ASSERT_EQ(discards->rows().size(), 3u);
    EXPECT_EQ(discards->rows()[1].cards, (std::vector<std::int32_t>{10, 12, 14}));
    EXPECT_EQ(std::string(discards->rows()[2].name.c_str()), "cid");
    EXPECT_EQ(std::string(progress->tabPanel(kDiscards)->panelDialog()->getCaptionText().c_str()),
              "Cards discarded in game 300");

    this->click(kResults);
    auto* results = dynamic_cast<ITableRummyResultsPanel*>(progress->tabPanel(kResults));
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->rows().size(), 3u);
    EXPECT_EQ(results->rows()[0].seatIndex, 0);
    EXPECT_EQ(results->rows()[0].won, 30);

    this->click(kScores);
    auto* scores = dynamic_cast<ITableRummyScoreBoardPanel*>(progress->tabPanel(kScores));
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(scores->layoutSeats(), 3);
    Poker::scl::ITouchedListView* list = scores->listView();
    ASSERT_EQ(scores->getCellCount(list), 4);
    auto line = [&](std::int32_t row)
    {
        Poker::scl::CTouchedListViewCellData data;
        Poker::scl::ITouchedListView::prepareCellData(list->findCellLayout(""), false, data);
        scores->fillCell(list, row, 0, false, data);
        std::string text;
        for (const char* name : {"deal", "seat1of3", "seat2of3", "seat3of3"})
            text += std::string(data.item(name) != nullptr ? data.item(name)->text.c_str() : "<none>") + "|";
        return text;
    };
    EXPECT_EQ(line(0), "Start|10|12|14|");
    EXPECT_EQ(line(1), "2|20|22|24|");
    EXPECT_EQ(line(3), "Total|60|66|72|");
    Poker::scl::CTouchedListViewHeaderCellData header;
    Poker::scl::ITouchedListView::prepareHeaderCellData(list->findHeaderCellLayout(""), header);
    scores->fillHeaderCell(list, 0, header);
    EXPECT_EQ(std::string(header.item("deal")->text.c_str()), "Deal");
    EXPECT_EQ(std::string(header.item("seat2of3")->text.c_str()), "bob");
    // A later state without a seat of the board names nobody there.
    auto later = this->batch(2);
    later->seatsAtBatchStart.erase(2);
    this->window->gameData()->setGameState(later);
    scores->fillHeaderCell(list, 0, header);
    EXPECT_EQ(std::string(header.item("seat2of3")->text.c_str()), "");
}

// The results tab of a table that has moved on to its next deal shows the newest results state
// recorded for the game.
TYPED_TEST(RummyGameProgressTest, TheResultsTabWalksBackToTheDealsResults)
{
    this->open('V');
    auto playing = this->batch(2);
    playing->handResults.pop_back();
    auto ended = this->batch(4);
    // The client lost the batch: the window's own results would tell him; the tab does not.
    ended->handResults.back().m_results[0].lostBatch = true;
    auto next = this->batch(5);
    next->handResults.pop_back();
    next->handResults.pop_back();
    for (const auto& state : {playing, ended, next})
        this->model.games().addGameState({}, *state);
    ASSERT_GE(this->model.games().stepCount(300), 3u);
    this->apply(next);
    this->window->showGameProgressPanel();
    ASSERT_NE(this->progress(), nullptr);
    this->click(kResults);
    auto* results = dynamic_cast<ITableRummyResultsPanel*>(this->progress()->tabPanel(kResults));
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->shownState().rummyState, 4);
    EXPECT_EQ(results->rows().size(), 3u);
    QCoreApplication::processEvents();
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible())
            << qobject_cast<QMessageBox*>(widget)->text().toStdString();
}

}  // namespace

}  // namespace zad_table_rummy_game_progress_panel_test
