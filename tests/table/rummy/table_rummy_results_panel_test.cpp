// The end of a rummy deal at the rummy window over the test skin, on both back ends: the results
// panel the window opens in the results state (rows, texts, the winning line's highlight, the card
// strip, the buttons by table and deal, the countdown on a manual clock, the chained close), the
// next-game offer's boxes and the manual split panel of pool rummy.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>

#include "app/manager/app_manager.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/poker_panel.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"
#include "scl/button.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/rummy/table_dialog_rummy_impl.h"
#include "table/rummy/table_rummy_game_progress_panel.h"
#include "table/rummy/table_rummy_manual_split_panel.h"
#include "table/rummy/table_rummy_results_panel.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/support/manual_clock.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_rummy_results_panel_test
{

namespace
{

using Poker::forms::ITableDialogCommon;
using Poker::forms::ITableRummyManualSplitPanel;
using Poker::forms::ITableRummyResultsPanel;
using zad::base::CStringUtf8;

bool live(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control);
}

bool shown(Poker::scl::CControlBitmap* control)
{
    return live(control) && ITableDialogCommon::windowOf(control)->isVisible();
}

bool enabled(Poker::scl::CControlBitmap* control)
{
    return live(control) && ITableDialogCommon::windowOf(control)->isEnabled();
}

std::string textOf(Poker::scl::CControlBitmap* control)
{
    CStringUtf8 text;
    if (live(control))
        ITableDialogCommon::windowOf(control)->getText(text);
    return text.c_str();
}

// The message boxes open now, as "caption: text"; each is answered with `answer` when given.
std::vector<std::string> takeBoxes(QMessageBox::StandardButton answer = QMessageBox::NoButton)
{
    std::vector<std::string> texts;
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible())
            continue;
        texts.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
        if (answer == QMessageBox::NoButton)
            continue;
        if (QAbstractButton* button = box->button(answer))
            button->click();
        else
            box->done(0);
    }
    QCoreApplication::processEvents();
    return texts;
}

struct WidgetsEnd
{
    using Window = Poker::forms::CWidgetTableDialogRummy;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = Poker::forms::CQuickTableDialogRummy;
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

// One seat's result of the deal.
struct Result
{
    std::uint32_t seat;
    std::int32_t type;
    std::int32_t score;
    std::int64_t funds;
};

template <typename End>
class RummyResultsPanelTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }
    void TearDown() override
    {
        takeBoxes(QMessageBox::No);
        if (window != nullptr)
            window->onClose(2);
        window.reset();
    }

    Poker::CTableInfo rummyTable(std::int32_t gameType, std::int64_t needed = 0)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_gameType = gameType;
        info.m_rummyPoolType = 2;
        info.m_rummyNumDeals = 3;
        info.m_blinds = {needed, needed};
        model.tables().setTablePermanent(info.m_id, info);
        return info;
    }

    void open(const Poker::CTableInfo& info)
    {
        window = std::make_unique<Window>(&model, nullptr, info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
    }

    // The table in the results state of a deal: the client "me" at seat 0, "bob" at seat 3, each
    // with 13 cards, and the deal's results.
    std::shared_ptr<Poker::CRummyClientGameState> results(const std::vector<Result>& entries,
                                                          const std::function<void(Poker::CRummyClientGameState&)>& edit = {})
    {
        auto state = std::make_shared<Poker::CRummyClientGameState>(window->gameData()->tableInfo().m_seats);
        state->tableId = window->gameData()->tableInfo().m_id;
        state->gameId = 90;
        state->gameType = window->gameData()->tableInfo().m_gameType;
        state->tableState = 1;
        state->rummyState = 4;
        state->clientIdx = 0;
        state->pausedSec = 15;
        state->wildJoker = 6;
        state->batchIndex = 1;
        state->batchCount = 3;
        for (std::uint32_t seat : {0u, 3u})
        {
            std::vector<std::int32_t> hand;
            for (std::int32_t i = 0; i < 13; ++i)
                hand.push_back(static_cast<std::int32_t>((i * 4 + seat) % 52));
            state->seats[seat].id = 42 + seat;
            state->seats[seat].nk = seat == 0 ? "me" : "bob";
            state->seats[seat].flags = Poker::CBaseSeat::kInHand;
            state->seats[seat].cards = Poker::CCardsSet(hand);
            state->seats[seat].points = static_cast<std::int32_t>(seat * 7);
        }
        Poker::CRummyHandResults hand(1);
        for (const Result& entry : entries)
        {
            hand.m_results[entry.seat].type = entry.type;
            hand.m_results[entry.seat].score = entry.score;
            hand.m_results[entry.seat].funds = entry.funds;
        }
        state->handResults.push_back(hand);
        if (edit)
            edit(*state);
        apply(state);
        return state;
    }

    void apply(const std::shared_ptr<Poker::CRummyClientGameState>& state)
    {
        window->gameData()->setGameState(state);
        window->parseGraphicData(false);
        window->onGameStateChanged(false, false);
        window->updateTableControls();
        QCoreApplication::processEvents();
    }

    ITableRummyResultsPanel* panel() const { return dynamic_cast<ITableRummyResultsPanel*>(window->m_resultsPanel); }

    // The cell of the list as the list fills it: the layout's defaults, then the panel's data.
    Poker::scl::CTouchedListViewCellData cell(std::int32_t line, std::int32_t subCell)
    {
        Poker::scl::ITouchedListView* list = panel()->listView();
        Poker::scl::CTouchedListViewCellData data;
        Poker::scl::ITouchedListView::prepareCellData(
            list->findCellLayout(panel()->getCellLayoutName(list, line, subCell)), false, data);
        panel()->fillCell(list, line, subCell, false, data);
        return data;
    }
    static std::string item(Poker::scl::CTouchedListViewCellData& data, const char* name)
    {
        Poker::scl::CTouchedListViewCellItem* found = data.item(name);
        return found != nullptr ? found->text.c_str() : "<none>";
    }

    std::uint32_t id = 8400;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Window> window;
};

using Ends = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(RummyResultsPanelTest, Ends, EndNames);

// A points deal: rows sorted win first, the winner's star instead of the win text, only the win
// line in the highlight row and colour, the points and money of a points table, the caption with
// the game id; the client who lost more than he has is asked to visit the cashier.
TYPED_TEST(RummyResultsPanelTest, PointsDealRowsTextsAndHighlight)
{
    this->open(this->rummyTable('A', 500));
    this->results({{0, 1, 20, -2000}, {3, 0, 0, 2000}});
    ITableRummyResultsPanel* panel = this->panel();
    ASSERT_NE(panel, nullptr);
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    EXPECT_EQ(std::string(dialog->getSkinNodeName().c_str()), "/table_rummy_results");
    EXPECT_EQ(std::string(dialog->getCaptionText().c_str()), "Results of game 90");
    ASSERT_EQ(panel->rows().size(), 2u);
    EXPECT_EQ(panel->rows()[0].seatIndex, 3);
    EXPECT_EQ(panel->rows()[1].seatIndex, 0);
    EXPECT_EQ(panel->getCellCount(panel->listView()), 9);

    auto header = this->cell(0, 2);
    EXPECT_EQ(this->item(header, "leftText"), "Points");
    EXPECT_EQ(this->item(header, "leftSubText"), "Money");
    auto first = this->cell(0, 0);
    EXPECT_EQ(this->item(first, "leftText"), "Player");
    EXPECT_EQ(this->item(first, "leftSubText"), "Result");

    auto winner = this->cell(1, 0);
    EXPECT_EQ(this->item(winner, "leftText"), "bob");
    EXPECT_EQ(this->item(winner, "leftSubText"), "");
    ASSERT_NE(winner.item("leftImage"), nullptr);
    EXPECT_FALSE(winner.item("leftImage")->image.isNull());
    EXPECT_FALSE(winner.background.isNull());
    EXPECT_EQ(winner.item("leftText")->color, 0xFF2E251Eu);
    const QImage highlight = winner.background.pixmap().toImage();
    EXPECT_EQ(highlight.pixelColor(2, 2), QColor("#E0C040"));

    auto loser = this->cell(2, 0);
    EXPECT_EQ(this->item(loser, "leftText"), "me");
    EXPECT_EQ(this->item(loser, "leftSubText"), "Lost");
    EXPECT_TRUE(loser.background.isNull());
    auto loserScore = this->cell(2, 2);
    EXPECT_EQ(this->item(loserScore, "leftText"), "20");
    EXPECT_NE(this->item(loserScore, "leftSubText").find("20"), std::string::npos) << this->item(loserScore, "leftSubText");
    EXPECT_EQ(this->item(loserScore, "rightText"), "");
    // Only the win line stands out, in all of its cells and texts.
    auto winnerScore = this->cell(1, 2);
    EXPECT_FALSE(winnerScore.background.isNull());
    for (const char* name : {"leftText", "leftSubText", "rightText"})
        if (winnerScore.item(name) != nullptr)
        {
            EXPECT_EQ(winnerScore.item(name)->color, 0xFF2E251Eu) << name;
        }
    EXPECT_TRUE(this->cell(2, 2).background.isNull());

    // Points rummy: leave, no split; the countdown starts at the pause.
    EXPECT_TRUE(shown(panel->leaveButton()));
    EXPECT_FALSE(shown(panel->splitButton()));
    EXPECT_EQ(textOf(panel->nextGameLabel()), "Next game in 15 sec");
    EXPECT_EQ(panel->splitPanel(), nullptr);
    // The wild joker's picture fills the joker static (the test skin's is transparent).
    ASSERT_TRUE(panel->jokerCard()->images().isValid());
    const QImage joker = panel->jokerCard()->images().at(0, 0).pixmap().toImage();
    ASSERT_FALSE(joker.isNull());
    EXPECT_EQ(qAlpha(joker.pixel(joker.width() / 2, joker.height() / 2)), 255);

    const std::vector<std::string> boxes = takeBoxes(QMessageBox::No);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Results of game 90: You need"), std::string::npos) << boxes[0];
}

// The hand strip fills the cards cell: 13 cards in one group from its left edge to its right one;
// a hand of one card stands at the left and leaves the rest clear.
TYPED_TEST(RummyResultsPanelTest, TheCardStripFillsTheCardsCell)
{
    this->open(this->rummyTable('V'));
    this->results({{0, 0, 0, 0}, {3, 1, 40, 0}},
                  [](Poker::CRummyClientGameState& state) { state.seats[3].cards = Poker::CCardsSet({5}); });
    ITableRummyResultsPanel* panel = this->panel();
    ASSERT_NE(panel, nullptr);
    const Poker::scl::CTouchedListViewItemLayout* area =
        panel->listView()->cellLayout("cards").item("leftImage");
    ASSERT_NE(area, nullptr);
    const QImage full = panel->cardsImage(0).pixmap().toImage();
    ASSERT_EQ(full.width(), area->position.width);
    ASSERT_EQ(full.height(), area->position.height);
    const int middle = full.height() / 2;
    EXPECT_GT(qAlpha(full.pixel(1, middle)), 0);
    // Each step is cut to whole pixels: the last card ends within a pixel a step of the edge.
    EXPECT_GT(qAlpha(full.pixel(full.width() - 14, middle)), 0);
    const QImage single = panel->cardsImage(1).pixmap().toImage();
    EXPECT_GT(qAlpha(single.pixel(1, middle)), 0);
    EXPECT_EQ(qAlpha(single.pixel(single.width() - 2, middle)), 0);
    // The deals table drew no money and, before the last deal, no leave button.
    EXPECT_FALSE(shown(panel->leaveButton()));
    auto score = this->cell(1, 2);
    EXPECT_EQ(this->item(score, "rightText"), "");
    EXPECT_EQ(this->item(score, "leftSubText"), "0");
    EXPECT_TRUE(takeBoxes().empty());
}

// At the last deal of a cash batch the third column shows points, total and money; the leave
// button is back. A drop at a deals table reads as lost; a deals loser who lost the batch is told.
TYPED_TEST(RummyResultsPanelTest, LastDealShowsTotalsAndTheLostBatch)
{
    this->open(this->rummyTable('V'));
    this->results({{0, 5, 80, -300}, {3, 0, 0, 300}},
                  [](Poker::CRummyClientGameState& state)
                  {
                      state.batchIndex = 3;
                      state.handResults.back().m_results[0].lostBatch = true;
                  });
    ITableRummyResultsPanel* panel = this->panel();
    ASSERT_NE(panel, nullptr);
    Poker::scl::ITouchedListView* list = panel->listView();
    EXPECT_EQ(std::string(panel->getCellLayoutName(list, 0, 2).c_str()), "caption-total");
    EXPECT_EQ(std::string(panel->getCellLayoutName(list, 1, 2).c_str()), "score-total-won");
    auto header = this->cell(0, 2);
    EXPECT_EQ(this->item(header, "leftSubText"), "Total");
    EXPECT_EQ(this->item(header, "rightText"), "Money");
    auto dropped = this->cell(2, 0);
    EXPECT_EQ(this->item(dropped, "leftSubText"), "Lost");
    auto money = this->cell(2, 2);
    EXPECT_NE(this->item(money, "rightText").find("3"), std::string::npos) << this->item(money, "rightText");
    EXPECT_TRUE(shown(panel->leaveButton()));
    const std::vector<std::string> boxes = takeBoxes(QMessageBox::Ok);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Results of game 90: You are out of this game.");
}

// The countdown runs on the monotonic clock once a second down to 0, then stops.
TYPED_TEST(RummyResultsPanelTest, TheCountdownFollowsTheMonotonicClock)
{
    zad::test::ManualClock clock;
    this->open(this->rummyTable('V'));
    this->results({{0, 0, 0, 0}});
    ITableRummyResultsPanel* panel = this->panel();
    ASSERT_NE(panel, nullptr);
    auto* form = dynamic_cast<Poker::scl::IWindow*>(panel);
    auto tick = [&]
    {
        Poker::scl::CTimer* timer = form->timer(ITableRummyResultsPanel::kCountdownTimer);
        if (timer != nullptr)
            form->onTimer(timer);
        return timer != nullptr;
    };
    EXPECT_EQ(textOf(panel->nextGameLabel()), "Next game in 15 sec");
    clock.advance(1000);
    ASSERT_TRUE(tick());
    EXPECT_EQ(textOf(panel->nextGameLabel()), "Next game in 14 sec");
    clock.advance(3600);
    ASSERT_TRUE(tick());
    EXPECT_EQ(textOf(panel->nextGameLabel()), "Next game in 10 sec");
    clock.advance(20000);
    ASSERT_TRUE(tick());
    EXPECT_EQ(textOf(panel->nextGameLabel()), "Next game in 0 sec");
    EXPECT_FALSE(tick());
}

// A state without a pause (-1, as a results tab of a deal without results shows it) counts
// nothing down: the label stays empty, never "-1", and the countdown stops.
TYPED_TEST(RummyResultsPanelTest, AStateWithoutAPauseShowsNoCountdown)
{
    zad::test::ManualClock clock;
    this->open(this->rummyTable('V'));
    this->results({{0, 0, 0, 0}}, [](Poker::CRummyClientGameState& state) { state.pausedSec = -1; });
    ITableRummyResultsPanel* panel = this->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textOf(panel->nextGameLabel()), "");
    auto* form = dynamic_cast<Poker::scl::IWindow*>(panel);
    clock.advance(1000);
    Poker::scl::CTimer* timer = form->timer(ITableRummyResultsPanel::kCountdownTimer);
    ASSERT_NE(timer, nullptr);
    form->onTimer(timer);
    EXPECT_EQ(textOf(panel->nextGameLabel()), "");
    EXPECT_EQ(form->timer(ITableRummyResultsPanel::kCountdownTimer), nullptr);
}

// The table plays on under the next-game offer: each of its boxes (the next batch's question, the
// lost batch's word, the cashier's question) leaves the table window taking input.
TYPED_TEST(RummyResultsPanelTest, TheNextGameOfferLeavesTheTableUsable)
{
    const struct
    {
        const char* name;
        std::int32_t gameType;
        std::int64_t needed;
        std::uint32_t flags;
        bool lostBatch;
        const char* text;
    } cases[] = {
        {"next batch", 'V', 0, 0x2000000, false, "Play the next game?"},
        {"lost batch", 'V', 0, 0, true, "You are out of this game."},
        {"cashier", 'A', 100000, 0, false, "You need"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        this->open(this->rummyTable(c.gameType, c.needed));
        this->results({{0, 1, 20, 0}, {3, 0, 0, 0}},
                      [&](Poker::CRummyClientGameState& state)
                      {
                          state.batchIndex = 3;
                          state.seats[0].flags |= c.flags;
                          state.handResults.back().m_results[0].lostBatch = c.lostBatch;
                      });
        ASSERT_NE(this->panel(), nullptr);
        std::vector<QMessageBox*> shownBoxes;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
                shownBoxes.push_back(box);
        ASSERT_EQ(shownBoxes.size(), 1u);
        EXPECT_NE(shownBoxes[0]->text().toStdString().find(c.text), std::string::npos)
            << shownBoxes[0]->text().toStdString();
        EXPECT_EQ(shownBoxes[0]->windowModality(), Qt::NonModal);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
        takeBoxes(QMessageBox::No);
        if (this->window != nullptr && this->window->isValid())
            this->window->onClose(2);
        this->window.reset();
    }
}

// A deal's results come in several steps (the room moves the batch's money, then marks the seats
// that may play on): a later step of the same deal keeps the results up, asks the next batch's
// question when it brings the mark, and keeps the question asked, once. Each such step used to
// close the panel and its question, which the player then never answered, and the room removed
// him from the table when its wait was over.
TYPED_TEST(RummyResultsPanelTest, LaterStepsOfTheSameDealKeepTheResultsAndAskOnce)
{
    this->open(this->rummyTable('V'));
    const auto step = [this](std::uint32_t flags, std::int64_t moved)
    {
        this->results({{0, 1, 20, 0}, {3, 0, 0, 0}},
                      [&](Poker::CRummyClientGameState& state)
                      {
                          state.batchIndex = 3;
                          state.seats[0].flags |= flags;
                          state.seats[3].cash += moved;
                      });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    step(0, 0);
    Poker::gui::IPokerPanel* opened = this->window->m_resultsPanel;
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(takeBoxes().empty()) << "no seat is marked to play on yet";
    step(0, 100);
    EXPECT_EQ(this->window->m_resultsPanel, opened);
    EXPECT_TRUE(takeBoxes().empty());
    step(0x2000000, 100);
    EXPECT_EQ(this->window->m_resultsPanel, opened);
    step(0x2000000, 100);
    EXPECT_EQ(this->window->m_resultsPanel, opened);
    const std::vector<std::string> boxes = takeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "the question went with the panel, or came twice";
    EXPECT_NE(boxes[0].find("Play the next game?"), std::string::npos) << boxes[0];

    // The next deal's states close the results.
    this->results({}, [](Poker::CRummyClientGameState& state) { state.rummyState = 2; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(this->window->m_resultsPanel, nullptr);
}

// At a pool table with a share for the client the split panel opens at once (never a second one),
// the leave button gives way to the split button; Yes disables both answers at once, a state in
// which the client has answered keeps them disabled, and leaving the results state closes it. The
// results panel closes with the window's results state and is forgotten by the window.
TYPED_TEST(RummyResultsPanelTest, PoolSplitOfferFollowsTheTable)
{
    this->open(this->rummyTable('W'));
    auto state = this->results({{0, 6, 0, 300}, {3, 6, 0, 200}},
                               [](Poker::CRummyClientGameState& s) { s.sharedPrizes = {300, 0, -5, 200, 0, 0}; });
    ITableRummyResultsPanel* panel = this->panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->splitPanel(), nullptr);
    Poker::gui::IPokerPanel* first = panel->splitPanel();
    panel->showSplitPanel();
    EXPECT_EQ(panel->splitPanel(), first);
    EXPECT_TRUE(shown(panel->splitButton()));
    EXPECT_FALSE(shown(panel->leaveButton()));

    auto* split = dynamic_cast<ITableRummyManualSplitPanel*>(first);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(std::string(first->panelDialog()->getSkinNodeName().c_str()), "/table_manual_split");
    EXPECT_EQ(std::string(first->panelDialog()->getCaptionText().c_str()), "Split the prize");
    ASSERT_EQ(split->rows().size(), 2u);
    EXPECT_EQ(std::string(split->rows()[1].name.c_str()), "bob");
    EXPECT_TRUE(enabled(split->yesButton()));
    EXPECT_TRUE(enabled(split->noButton()));
    Poker::scl::CTouchedListViewHeaderCellData header;
    Poker::scl::ITouchedListView::prepareHeaderCellData(split->listView()->findHeaderCellLayout(""), header);
    split->fillHeaderCell(split->listView(), 0, header);
    ASSERT_NE(header.item("prize"), nullptr);
    EXPECT_EQ(std::string(header.item("prize")->text.c_str()), "Share");

    split->onClick(split->yesButton());
    EXPECT_FALSE(enabled(split->yesButton()));
    EXPECT_FALSE(enabled(split->noButton()));

    // Bob answered yes: his status shows the second row of the status pictures.
    auto answered = std::make_shared<Poker::CRummyClientGameState>(*state);
    answered->seats[3].flags |= 0x4 | 0x8000000;
    this->apply(answered);
    first->panelDialog()->handleNotification(Poker::cdm::CNotification(Poker::cdm::NTGameEvent, answered->tableId));
    ASSERT_TRUE(split->rows()[1].answered);
    Poker::scl::CTouchedListViewCellData row;
    Poker::scl::ITouchedListView::prepareCellData(split->listView()->findCellLayout(""), false, row);
    split->fillCell(split->listView(), 1, 0, false, row);
    ASSERT_NE(row.item("status"), nullptr);
    EXPECT_EQ(row.item("status")->image.pixmap().toImage().pixelColor(4, 4), QColor("#20C020"));

    // A state for another table changes nothing; the table's next state outside the results
    // closes the split panel, which the results panel forgets.
    auto next = std::make_shared<Poker::CRummyClientGameState>(*answered);
    next->rummyState = 5;
    this->window->gameData()->setGameState(next);
    first->panelDialog()->handleNotification(Poker::cdm::CNotification(Poker::cdm::NTGameEvent, 1u));
    QCoreApplication::processEvents();
    ASSERT_EQ(panel->splitPanel(), first);
    first->panelDialog()->handleNotification(Poker::cdm::CNotification(Poker::cdm::NTGameEvent, next->tableId));
    for (int i = 0; i < 20 && panel->splitPanel() != nullptr; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(panel->splitPanel(), nullptr);
    // Marked to delete itself, it goes once its close has been handled.
    for (int i = 0; i < 50 && Poker::gui::IPokerPanel::isAlive(first); ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(first));
    // The window closes the results with its results state; the chained close unregisters it.
    this->apply(next);
    for (int i = 0; i < 20 && this->window->m_resultsPanel != nullptr; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(this->window->m_resultsPanel, nullptr);
    takeBoxes(QMessageBox::No);
}

// The not-enough-money question opens the cashier on its affirmative answer and closes the table
// either way.
TYPED_TEST(RummyResultsPanelTest, NotEnoughMoneyOpensTheCashierAndClosesTheTable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path() + "/settings");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + "/settings");
    struct CashierHelper : zad::test::IdleAppManagerHelper
    {
        void openCashier(Poker::cdm::CClientDataModel* opened) override { models.push_back(opened); }
        std::vector<Poker::cdm::CClientDataModel*> models;
    } helper;
    auto app = std::make_unique<Poker::cc::CAppManager>(
        &helper, CStringUtf8((dir.path() + "/program/").toUtf8().constData()), dir.path() + "/run");
    this->open(this->rummyTable('A', 1000));
    this->results({{0, 1, 20, -50}, {3, 0, 0, 50}},
                  [](Poker::CRummyClientGameState& state) { state.seats[0].cash = 10; });
    ASSERT_NE(this->panel(), nullptr);
    const std::vector<std::string> boxes = takeBoxes(QMessageBox::Yes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("You need"), std::string::npos) << boxes[0];
    ASSERT_EQ(helper.models.size(), 1u);
    EXPECT_EQ(helper.models[0], &this->model);
    for (int i = 0; i < 20 && this->window->isValid(); ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(this->window->isValid());
    this->window.reset();
}

// A window let go without its close (its Qt window destroyed, then the object deleted, as the
// skin gallery ends each form) has closed its results panel through the Qt parent, which leaves
// the panel to its own deferred deletion: the results panel of the deal's end, or the game
// progress panel with its results tab. The panel, asked for its caption and node after the window
// went, would read the gone window; it goes with the window instead.
TYPED_TEST(RummyResultsPanelTest, APanelOutlivingItsWindowReadsNothingOfIt)
{
    for (const bool tab : {false, true})
    {
        SCOPED_TRACE(tab ? "the progress panel's results tab" : "the deal's results panel");
        this->open(this->rummyTable('A'));
        this->results({{0, 1, 20, -20}, {3, 0, 0, 20}});
        Poker::gui::IPokerPanel* panel = this->window->m_resultsPanel;
        if (tab)
        {
            this->window->showGameProgressPanel();
            auto* progress = dynamic_cast<Poker::forms::ITableRummyGameProgressPanel*>(this->window->m_gameProgressPanel);
            ASSERT_NE(progress, nullptr);
            progress->onClick(progress->tabButton(14002));
            QCoreApplication::processEvents();
            panel = nullptr;
            for (Poker::gui::IPokerDialog* shown : static_cast<Poker::gui::CPokerDialogsHolder*>(progress)->registeredDialogs())
                if (dynamic_cast<ITableRummyResultsPanel*>(shown) != nullptr)
                    panel = dynamic_cast<Poker::gui::IPokerPanel*>(shown);
        }
        ASSERT_NE(panel, nullptr);
        auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(std::string(dialog->getCaptionText().c_str()), "Results of game 90");

        static_cast<Poker::scl::IWindow&>(*this->window).destroyWindow();
        this->window.reset();
        if (Poker::gui::IPokerPanel::isAlive(panel))
        {
            (void)dialog->getCaptionText();
            (void)dialog->getSkinNodeName();
        }
        for (int turn = 0; turn < 50 && Poker::gui::IPokerPanel::isAlive(panel); ++turn)
            QCoreApplication::processEvents();
        EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(panel));
    }
}

}  // namespace

}  // namespace zad_table_rummy_results_panel_test
