// The rummy table window over the test skin on both back ends: the factory's choice of back end,
// the rummy controls each game type places, the card buttons over the client's hand, the table
// messages of the rummy states on a manual clock, and the automatic drop across rounds and games.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "app/manager/app_manager.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/rummy/table_dialog_rummy_impl.h"
#include "table/rummy/table_rummy_practice_points_panel.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/support/manual_clock.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/test_skin.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_rummy_test
{

namespace
{

using Poker::forms::ITableDialogCommon;
using Poker::forms::ITableDialogRummy;
using zad::base::CStringUtf8;

bool live(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control);
}

bool shown(Poker::scl::CControlBitmap* control)
{
    return live(control) && !ITableDialogCommon::windowOf(control)->isHidden();
}

std::string textOf(Poker::scl::CControlBitmap* control)
{
    CStringUtf8 text;
    if (live(control))
        ITableDialogCommon::windowOf(control)->getText(text);
    return text.c_str();
}

// The test skin with the rummy node asking for a back end.
class RummySkinWithWindowType
{
public:
    explicit RummySkinWithWindowType(const std::string& type)
    {
        const std::string path = m_copy.contentPath() + "skins/table/base/res.xml";
        std::stringstream buffer;
        buffer << std::ifstream(path).rdbuf();
        std::string xml = buffer.str();
        const std::string open = "<table_rummy>";
        xml.replace(xml.find(open), open.size(), "<table_rummy windowType=\"" + type + "\">");
        std::ofstream(path, std::ios::trunc) << xml;
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
            CStringUtf8((m_copy.contentPath() + "skins/table/base").c_str()));
    }
    ~RummySkinWithWindowType()
    {
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/table/base").c_str()));
    }

private:
    zad::test::TestSkinCopy m_copy;
};

class RummyTableDialogTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }

    Poker::CTableInfo rummyTable(std::int32_t gameType, std::uint32_t flags = 0)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_gameType = gameType;
        info.m_flags |= flags;
        info.m_rummyPoolType = 2;
        info.m_rummyNumDeals = 6;
        info.m_rummyPrizePool = 0;
        model.tables().setTablePermanent(info.m_id, info);
        return info;
    }

    template <typename Window>
    std::unique_ptr<Window> open(const Poker::CTableInfo& info)
    {
        auto window = std::make_unique<Window>(&model, nullptr, info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        EXPECT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        return window;
    }

    // The window's table in that rummy state: the client at seat 0 with a hand of `cards` cards,
    // another player at seat 3 unless `alone`.
    template <typename Window>
    std::shared_ptr<Poker::CRummyClientGameState> setState(Window& window, std::int32_t rummyState,
                                                           std::size_t cards = 13, bool alone = false,
                                                           const std::function<void(Poker::CRummyClientGameState&)>& edit = {})
    {
        auto state = std::make_shared<Poker::CRummyClientGameState>(window.gameData()->tableInfo().m_seats);
        state->tableId = window.gameData()->tableInfo().m_id;
        state->gameId = 90;
        state->gameType = window.gameData()->tableInfo().m_gameType;
        state->tableState = 1;
        state->rummyState = rummyState;
        state->clientIdx = 0;
        std::vector<std::int32_t> hand;
        for (std::size_t i = 0; i < cards; ++i)
            hand.push_back(static_cast<std::int32_t>(i * 3 % 52));
        state->seats[0].id = 42;
        state->seats[0].flags = Poker::CBaseSeat::kInHand;
        state->seats[0].cards = Poker::CCardsSet(hand);
        if (!alone)
        {
            state->seats[3].id = 43;
            state->seats[3].flags = Poker::CBaseSeat::kInHand;
            state->seats[3].cards = Poker::CCardsSet(std::vector<std::int32_t>(cards, -1));
        }
        if (edit)
            edit(*state);
        apply(window, state);
        return state;
    }

    template <typename Window>
    void apply(Window& window, const std::shared_ptr<Poker::CRummyClientGameState>& state)
    {
        window.gameData()->setGameState(state);
        window.parseGraphicData(false);
        window.onGameStateChanged(false, false);
        window.updateTableControls();
    }

    std::uint32_t id = 8100;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

TEST_F(RummyTableDialogTest, TheSkinsWindowTypeChoosesTheBackEnd)
{
    for (const std::int32_t game : {'A', 'V', 'W'})
    {
        const Poker::CTableInfo info = rummyTable(game);
        std::unique_ptr<ITableDialogRummy> window(ITableDialogRummy::createInstance(&model, nullptr, info, 0, &holder));
        ASSERT_NE(window, nullptr);
        EXPECT_NE(dynamic_cast<Poker::forms::CQuickTableDialogRummy*>(window.get()), nullptr) << char(game);
        ASSERT_NE(window->gameDataHelper(), nullptr);
        EXPECT_EQ(window->gameDataHelper()->tableInfo().m_id, info.m_id);
    }
    {
        RummySkinWithWindowType widget("widget");
        std::unique_ptr<ITableDialogRummy> window(
            ITableDialogRummy::createInstance(&model, nullptr, rummyTable('W'), 0, &holder));
        EXPECT_NE(dynamic_cast<Poker::forms::CWidgetTableDialogRummy*>(window.get()), nullptr);
        EXPECT_EQ(dynamic_cast<Poker::scl::IWindow*>(window.get())->kind(), Poker::scl::WindowKindWidgets);
    }
    {
        RummySkinWithWindowType other("something-else");
        std::unique_ptr<ITableDialogRummy> window(
            ITableDialogRummy::createInstance(&model, nullptr, rummyTable('A'), 0, &holder));
        EXPECT_NE(dynamic_cast<Poker::forms::CQuickTableDialogRummy*>(window.get()), nullptr);
    }
}

template <typename Window>
void expectControlsOf(Window& window, std::int32_t game)
{
    const std::string at(1, static_cast<char>(game));
    EXPECT_TRUE(live(window.m_btnSort.get())) << at;
    EXPECT_TRUE(live(window.m_btnGroup.get())) << at;
    EXPECT_TRUE(live(window.m_btnResult.get())) << at;
    // The test skin has no game progress button: it stays unplaced.
    EXPECT_FALSE(live(window.m_btnGameProgress.get())) << at;
    ASSERT_EQ(window.m_btnAddHere.size(), 6u) << at;
    for (std::size_t i = 0; i < 6; ++i)
    {
        ASSERT_TRUE(live(window.m_btnAddHere[i].get())) << at;
        EXPECT_EQ(ITableDialogCommon::windowOf(window.m_btnAddHere[i].get())->controlId(),
                  static_cast<std::int32_t>(13100 + i));
        EXPECT_EQ(textOf(window.m_btnAddHere[i].get()), "Add here");
    }
    // Deals rummy has no automatic drop; only deals rummy counts deals; only pool rummy names
    // its pool.
    EXPECT_EQ(live(window.m_chkAutoDrop.get()), game != 'V') << at;
    EXPECT_EQ(live(window.m_lblDealsCounter.get()), game == 'V') << at;
    EXPECT_EQ(live(window.m_lblPoolType.get()), game == 'W') << at;
    if (game == 'W')
    {
        EXPECT_EQ(textOf(window.m_lblPoolType.get()), "Pool 201");
    }
    // Only a points table has a point value at a cash table; no prize pool is above zero here.
    EXPECT_EQ(live(window.m_lblPointValue.get()), game == 'A') << at;
    EXPECT_EQ(live(window.m_lblPointValueCaption.get()), game == 'A') << at;
    EXPECT_FALSE(live(window.m_lblPrizeValue.get())) << at;
    EXPECT_FALSE(live(window.m_lblPrizeValueCaption.get())) << at;
    EXPECT_FALSE(live(window.m_lblPracticeHint.get())) << at;
}

TEST_F(RummyTableDialogTest, EachGameTypePlacesItsControlsOnBothBackEnds)
{
    for (const std::int32_t game : {'A', 'V', 'W'})
    {
        auto quick = open<Poker::forms::CQuickTableDialogRummy>(rummyTable(game));
        expectControlsOf(*quick, game);
        auto widgets = open<Poker::forms::CWidgetTableDialogRummy>(rummyTable(game));
        expectControlsOf(*widgets, game);
    }
    auto practice = open<Poker::forms::CQuickTableDialogRummy>(rummyTable('A', 0x100000));
    EXPECT_TRUE(live(practice->m_lblPracticeHint.get()));
}

// A pool table's prize pool above zero, from the lobby's record, shows with its caption; a points
// table has no prize value at a cash table whatever its record says, and a point value of zero
// shows nothing.
TEST_F(RummyTableDialogTest, PrizeAndPointValuesShowOnlyAboveZero)
{
    const Poker::CTableInfo pool = rummyTable('W');
    Poker::CTableInfo state = pool;
    state.m_rummyPrizePool = 50000;
    model.tables().setTableState(pool.m_id, state);
    auto window = open<Poker::forms::CQuickTableDialogRummy>(pool);
    ASSERT_TRUE(live(window->m_lblPrizeValue.get()));
    EXPECT_TRUE(live(window->m_lblPrizeValueCaption.get()));
    EXPECT_EQ(textOf(window->m_lblPrizeValue.get()).rfind("Prize: ", 0), 0u) << textOf(window->m_lblPrizeValue.get());

    Poker::CTableInfo points = rummyTable('A');
    points.m_blinds = {0, 0};
    model.tables().setTablePermanent(points.m_id, points);
    Poker::CTableInfo pointsState = points;
    pointsState.m_rummyPrizePool = 50000;
    model.tables().setTableState(points.m_id, pointsState);
    auto zero = open<Poker::forms::CQuickTableDialogRummy>(points);
    EXPECT_FALSE(live(zero->m_lblPointValue.get()));
    EXPECT_FALSE(live(zero->m_lblPointValueCaption.get()));
    EXPECT_FALSE(live(zero->m_lblPrizeValue.get()));
}

TEST_F(RummyTableDialogTest, CardButtonsFollowTheHandAndTheState)
{
    auto window = open<Poker::forms::CQuickTableDialogRummy>(rummyTable('A'));
    setState(*window, 2);
    Poker::gui::CTableGraphicsDataRummy* hand = window->rummyGraphicsData();
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(hand->clientCards.size(), 13u);
    EXPECT_TRUE(shown(window->m_btnSort.get()));
    EXPECT_FALSE(shown(window->m_btnGroup.get()));
    hand->selectCard(0);
    hand->selectCard(1);
    window->updateCardButtons();
    EXPECT_TRUE(shown(window->m_btnGroup.get()));
    // One group holds both selected cards: no group to add them to.
    EXPECT_FALSE(shown(window->m_btnAddHere[0].get()));
    window->onClick(window->m_btnGroup.get());
    EXPECT_EQ(hand->groupCount(), 2);
    EXPECT_FALSE(shown(window->m_btnSort.get()));
    hand->selectCard(5);
    window->updateCardButtons();
    const std::set<std::int32_t> groups = hand->selectedGroups();
    ASSERT_EQ(groups.size(), 1u);
    for (std::int32_t g = 0; g < 6; ++g)
        EXPECT_EQ(shown(window->m_btnAddHere[static_cast<std::size_t>(g)].get()), g < 2 && groups.count(g) == 0)
            << g;
    // A declared seat (bit 2) in the declaring state shows none of them.
    auto declared = setState(*window, 3);
    declared->seats[0].flags |= 0x4;
    apply(*window, declared);
    hand->selectCard(0);
    hand->selectCard(1);
    window->updateCardButtons();
    EXPECT_FALSE(shown(window->m_btnSort.get()));
    EXPECT_FALSE(shown(window->m_btnGroup.get()));
    // Waiting for players clears the hand.
    setState(*window, 0);
    EXPECT_TRUE(hand->clientCards.empty());
}

// The steps after the deal (results, pause, dealing, waiting) hide the card buttons by
// themselves: a results step after another player's declaration brings no turn of the client's,
// so no control update of the common window's runs then.
TEST_F(RummyTableDialogTest, CardButtonsLeaveWithTheDeal)
{
    for (const std::int32_t after : {4, 5, 6, 0})
    {
        auto window = open<Poker::forms::CQuickTableDialogRummy>(rummyTable('A'));
        setState(*window, 2);
        ASSERT_TRUE(shown(window->m_btnSort.get())) << after;
        auto state = std::make_shared<Poker::CRummyClientGameState>(*window->rummyState());
        state->rummyState = after;
        window->gameData()->setGameState(state);
        window->parseGraphicData(false);
        window->onGameStateChanged(false, false);
        EXPECT_FALSE(shown(window->m_btnSort.get())) << after;
        window->onClose(2);
    }
}

TEST_F(RummyTableDialogTest, StateMessagesCountDownOnTheMonotonicClock)
{
    zad::test::ManualClock clock;
    auto window = open<Poker::forms::CQuickTableDialogRummy>(rummyTable('A'));
    Poker::scl::CControlBitmap* line = window->m_lblPopupInfo.get();
    ASSERT_TRUE(live(line));

    // A cash table below two players waits for them; the second player ends the wait.
    setState(*window, 0, 0, true);
    EXPECT_TRUE(shown(line));
    EXPECT_EQ(textOf(line), "Waiting for players");
    setState(*window, 0, 0, false);
    EXPECT_FALSE(shown(line));

    setState(*window, 5, 0, false, [](Poker::CRummyClientGameState& s) { s.pausedSec = 10; });
    EXPECT_EQ(textOf(line), "The game starts in 10 sec");
    clock.advance(1000);
    window->onPauseCountdown();
    EXPECT_EQ(textOf(line), "The game starts in 9 sec");
    clock.advance(8400);
    window->onPauseCountdown();
    EXPECT_EQ(textOf(line), "The game starts in 1 sec");
    clock.advance(600);
    window->onPauseCountdown();
    EXPECT_FALSE(shown(line));
    EXPECT_EQ(window->timer(Poker::forms::CQuickTableDialogRummy::kPauseCountdownTimer), nullptr);

    // A later state of the same pause counts down from its own figure, not from the first
    // state's start; a state that repeats the figure changes nothing; the clock runs on from it.
    setState(*window, 5, 0, false, [](Poker::CRummyClientGameState& s) { s.pausedSec = 10; });
    clock.advance(3000);
    window->onPauseCountdown();
    EXPECT_EQ(textOf(line), "The game starts in 7 sec");
    setState(*window, 5, 0, false, [](Poker::CRummyClientGameState& s) { s.pausedSec = 7; });
    EXPECT_EQ(textOf(line), "The game starts in 7 sec");
    clock.advance(1000);
    window->onPauseCountdown();
    EXPECT_EQ(textOf(line), "The game starts in 6 sec");
    setState(*window, 5, 0, false, [](Poker::CRummyClientGameState& s) { s.pausedSec = 7; });
    window->onPauseCountdown();
    EXPECT_EQ(textOf(line), "The game starts in 6 sec");
    clock.advance(6000);
    window->onPauseCountdown();
    EXPECT_FALSE(shown(line));

    // A huge pause is shown and counted without overflow.
    setState(*window, 5, 0, false, [](Poker::CRummyClientGameState& s) { s.pausedSec = 0x7fff; });
    EXPECT_EQ(textOf(line), "The game starts in 32767 sec");

    setState(*window, 2, 13, false, [](Poker::CRummyClientGameState& s) { s.flags |= 0x10; });
    EXPECT_EQ(textOf(line), "Dead game: the hand is played again.");
    ASSERT_NE(window->timer(Poker::forms::CQuickTableDialogRummy::kMessageTimer), nullptr);
    EXPECT_EQ(window->timer(Poker::forms::CQuickTableDialogRummy::kMessageTimer)->intervalMs(), 3000);

    // Results count down to the next game every half second and stop when the state moves on.
    setState(*window, 4, 13, false, [](Poker::CRummyClientGameState& s) { s.pausedSec = 5; });
    EXPECT_NE(window->timer(Poker::forms::CQuickTableDialogRummy::kResultsCountdownTimer), nullptr);
    clock.advance(1500);
    window->onResultsCountdown();
    EXPECT_EQ(textOf(line), "Next game in 3 sec");
    setState(*window, 2);
    window->onResultsCountdown();
    EXPECT_EQ(window->timer(Poker::forms::CQuickTableDialogRummy::kResultsCountdownTimer), nullptr);
}

// While the others declare: a player who may still declare is told who finished; the player who
// finished waits. Practice tables leave this to their hints.
TEST_F(RummyTableDialogTest, DeclaringTellsWhoFinishedAndLetsTheFinisherWait)
{
    auto finishedBy = [](std::uint32_t finisher, std::uint32_t active)
    {
        return [finisher, active](Poker::CRummyClientGameState& s)
        {
            s.seats[3].nk = CStringUtf8("bob");
            s.seats[0].nk = CStringUtf8("me");
            s.finishSeat = finisher;
            s.activeIdx = active;
            s.available = {30};
            s.secPerMove = 30;
            s.secRemains = 30;
        };
    };
    auto window = open<Poker::forms::CWidgetTableDialogRummy>(rummyTable('A'));
    Poker::scl::CControlBitmap* line = window->m_lblPopupInfo.get();
    ASSERT_TRUE(live(line));
    // The client's turn has time left.
    window->gameDataHelper()->setTurnRemainingMs(20000);
    setState(*window, 3, 13, false, finishedBy(3, 0));
    EXPECT_TRUE(shown(line));
    EXPECT_EQ(textOf(line), "bob has finished: arrange your groups and declare.");
    EXPECT_EQ(window->m_messageKey, CStringUtf8("need-declare"));
    // The declaration takes the message away.
    window->hideTableMessage("need-declare");
    EXPECT_FALSE(shown(line));

    setState(*window, 3, 12, false, finishedBy(0, 3));
    EXPECT_EQ(textOf(line), "You have finished. Waiting for the other players to declare.");
    // A finish seat past the table's seats says nothing.
    auto other = open<Poker::forms::CWidgetTableDialogRummy>(rummyTable('A'));
    other->gameDataHelper()->setTurnRemainingMs(20000);
    setState(*other, 3, 13, false, finishedBy(40, 0));
    EXPECT_FALSE(shown(other->m_lblPopupInfo.get()));

    auto practice = open<Poker::forms::CWidgetTableDialogRummy>(rummyTable('A', 0x100000));
    setState(*practice, 3, 13, false, finishedBy(3, 0));
    EXPECT_FALSE(shown(practice->m_lblPopupInfo.get()));
    EXPECT_EQ(practice->m_hintKind, 7);
}

// The common window's buy-in answer opens the cashier of the window's data model instead of a
// buy-in dialog.
TEST_F(RummyTableDialogTest, TheBuyInOpensTheCashier)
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
    auto window = open<Poker::forms::CWidgetTableDialogRummy>(rummyTable('W'));
    Poker::cdm::CNotification reply(Poker::cdm::NTRequestReply);
    window->onBuyInRange(reply);
    ASSERT_EQ(helper.models.size(), 1u);
    EXPECT_EQ(helper.models[0], &model);
    window->onClose(2);
    window.reset();
}

TEST_F(RummyTableDialogTest, DealsCounterAndDroppedSeats)
{
    auto window = open<Poker::forms::CWidgetTableDialogRummy>(rummyTable('V'));
    auto state = setState(*window, 2);
    state->batchIndex = 3;
    Poker::CRummyHandResults results(3);
    results.m_results[3].type = 4;
    // A result for a seat past the table's seats is left out.
    results.m_results[200].type = 2;
    state->handResults.push_back(results);
    apply(*window, state);
    EXPECT_EQ(textOf(window->m_lblDealsCounter.get()), "3/6");
    EXPECT_EQ(window->rummyGraphicsData()->seatText(Poker::gui::ESeatText::Status, 3).c_str(), std::string("Dropped"));
}

// The last actions of a deal ("Declare", "Draw from closed deck") leave the seats once the
// results show and stay gone in the pause before the next game; the dealer selection (every seat
// one card) keeps them. Each seat shows its player's name again.
TEST_F(RummyTableDialogTest, SeatsShowNamesNotLastActionsDuringTheResults)
{
    using Poker::gui::ESeatCodedText;
    struct Case
    {
        std::int32_t rummyState;
        std::size_t cards;
        bool actionsStay;
    };
    for (const Case c : {Case{2, 13, true}, Case{4, 1, true}, Case{4, 13, false}, Case{5, 0, false}})
    {
        auto window = open<Poker::forms::CWidgetTableDialogRummy>(rummyTable('A'));
        auto state = setState(*window, 2);
        state->seats[3].nk = "Meera";
        // The actions as the animated steps left them: the action in place of the name.
        window->setAnimation(true);
        Poker::CAnimationEvent declared;
        declared.m_seatIdx = 3;
        declared.m_action = 30;
        // Merged: the client's draw from the closed deck (action, seat, funds, timed out).
        declared.m_params = {34, 0, 0, 0};
        window->showPlayerAction(*state, declared);
        ASSERT_EQ(window->graphicsData()->seatCodedText(ESeatCodedText::Action, 3).code, 30);
        setState(*window, c.rummyState, c.cards);
        const std::int32_t left = c.actionsStay ? 30 : 0;
        EXPECT_EQ(window->graphicsData()->seatCodedText(ESeatCodedText::Action, 3).code, left) << c.rummyState;
        EXPECT_EQ(window->graphicsData()->seatCodedText(ESeatCodedText::Action, 0).code, c.actionsStay ? 34 : 0)
            << c.rummyState;
        EXPECT_EQ(window->gameData()->seatActionText(3)->first, left) << c.rummyState;
        window->setAnimation(false);
    }
}

// States whose indexes point past the table's seats, cards outside the deck and seats of the open
// deck and the finish slot that do not exist are drawn in every rummy state at a practice table
// without reading past a seat list; a client index past the seats shows no card button.
TEST_F(RummyTableDialogTest, StatesWithIndexesPastTheSeatsAreDrawnSafely)
{
    using Edit = std::function<void(Poker::CRummyClientGameState&)>;
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"client past the seats", [](Poker::CRummyClientGameState& s) { s.clientIdx = 40; }},
        {"active and dealer past the seats",
         [](Poker::CRummyClientGameState& s)
         {
             s.activeIdx = 200;
             s.dealerIdx = 201;
         }},
        {"cards outside the deck",
         [](Poker::CRummyClientGameState& s)
         {
             s.seats[0].cards = Poker::CCardsSet(std::vector<std::int32_t>{56, -2, 3, 99, 4, 127});
             s.wildJoker = 77;
         }},
        {"open deck and finish slot of unknown seats",
         [](Poker::CRummyClientGameState& s)
         {
             s.openDeck.emplace_back(60, 90);
             s.openDeck.emplace_back(7, 250);
             s.finishSlot = 88;
             s.finishSeat = 17;
         }},
        {"a huge pause and deal counters past their count",
         [](Poker::CRummyClientGameState& s)
         {
             s.pausedSec = 0x7fffffff;
             s.batchIndex = 250;
             s.batchCount = 3;
         }},
    };
    for (const auto& [name, edit] : cases)
    {
        auto window = open<Poker::forms::CQuickTableDialogRummy>(rummyTable('V', 0x100000));
        for (const std::int32_t rummyState : {0, 2, 3, 4, 5, 6})
        {
            setState(*window, rummyState, 13, false, edit);
            window->onPauseCountdown();
            window->onResultsCountdown();
            window->updatePracticeHint();
        }
        if (std::string(name) == "client past the seats")
        {
            EXPECT_FALSE(shown(window->m_btnSort.get())) << name;
            EXPECT_FALSE(shown(window->m_btnGroup.get())) << name;
        }
        window->onClose(2);
    }
}

TEST_F(RummyTableDialogTest, AutoDropStaysForARoundAndGoesWithANewGame)
{
    auto window = open<Poker::forms::CQuickTableDialogRummy>(rummyTable('W'));
    ASSERT_TRUE(live(window->m_chkAutoDrop.get()));
    window->m_chkAutoDrop->setChecked(true, false);
    EXPECT_TRUE(window->onWindowCheckBox(window->m_chkAutoDrop.get()));
    EXPECT_TRUE(window->m_chkAutoDrop->isChecked());
    window->onNewRoundStarted(Poker::cdm::CNotification(25));
    EXPECT_TRUE(window->m_chkAutoDrop->isChecked());
    Poker::forms::CTableSeatOptions options;
    window->saveSeatOptions(options);
    EXPECT_TRUE(options.autoDrop);
    window->onNewGameStarted(Poker::cdm::CNotification(24));
    EXPECT_FALSE(window->m_chkAutoDrop->isChecked());
    window->restoreSeatOptions(options);
    EXPECT_TRUE(window->m_chkAutoDrop->isChecked());
    // Without drop among the offered actions the checked box does nothing.
    setState(*window, 2);
    EXPECT_FALSE(window->performAutoAction());
    EXPECT_TRUE(window->m_chkAutoDrop->isChecked());
}

TEST_F(RummyTableDialogTest, PracticeTablesShowThePointsPanelWithTheHandsRequirements)
{
    auto window = open<Poker::forms::CQuickTableDialogRummy>(rummyTable('A', 0x100000));
    ASSERT_NE(window->m_practicePointsPanel, nullptr);
    auto* panel = dynamic_cast<Poker::forms::ITableRummyPracticePointsPanel*>(window->m_practicePointsPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isMini());
    // Between deals the client holds no cards: the panel hides.
    setState(*window, 0, 0);
    EXPECT_TRUE(window->m_practicePointsPanel->panelWindow()->isHidden());

    // A pure sequence (2, 3, 4 of one suit) and a set (three sevens): the pure sequence and the
    // first set are met, the second sequence and the second set are not; every group is valid.
    setState(*window, 2, 0, false,
             [](Poker::CRummyClientGameState& s)
             { s.seats[0].cards = Poker::CCardsSet(std::vector<std::int32_t>{0, 4, 8, 20, 21, 22}); });
    Poker::gui::CTableGraphicsDataRummy* hand = window->rummyGraphicsData();
    ASSERT_EQ(hand->clientCards.size(), 6u);
    hand->setArrangement({0, 1, 2, -1, 3, 4, 5});
    window->updatePracticePanel();
    EXPECT_FALSE(window->m_practicePointsPanel->panelWindow()->isHidden());
    const bool expected[4] = {true, false, true, false};
    for (std::size_t i = 0; i < 4; ++i)
    {
        ASSERT_TRUE(live(panel->label(i))) << i;
        EXPECT_EQ(panel->label(i)->staticWindow()->font().bold(), expected[i]) << i;
        EXPECT_EQ(panel->mark(i)->staticWindow()->font().bold(), expected[i]) << i;
    }
    EXPECT_TRUE(panel->finishLabel()->staticWindow()->font().bold());
    // An invalid group puts the finish label out.
    hand->setArrangement({0, 1, 3, -1, 2, 4, 5});
    window->updatePracticePanel();
    EXPECT_FALSE(panel->finishLabel()->staticWindow()->font().bold());
    EXPECT_FALSE(panel->label(0)->staticWindow()->font().bold());

    // The toggle asks for the mini variant, which replaces the panel.
    window->setPracticePanelVariant(true);
    auto* mini = dynamic_cast<Poker::forms::ITableRummyPracticePointsPanel*>(window->m_practicePointsPanel);
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->isMini());
}

TEST_F(RummyTableDialogTest, ASkinWithOnlyTheMiniPointsPanelShowsIt)
{
    pokertabletest::TableSkinWithout skin({"table_rummy_practice_points"});
    auto window = open<Poker::forms::CWidgetTableDialogRummy>(rummyTable('W', 0x100000));
    auto* panel = dynamic_cast<Poker::forms::ITableRummyPracticePointsPanel*>(window->m_practicePointsPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isMini());
    // Not a practice table: no panel.
    auto plain = open<Poker::forms::CWidgetTableDialogRummy>(rummyTable('W'));
    EXPECT_EQ(plain->m_practicePointsPanel, nullptr);
}

TEST_F(RummyTableDialogTest, PracticeHintsFollowTheActionsAndTimedOnesExpire)
{
    zad::test::ManualClock clock;
    auto window = open<Poker::forms::CQuickTableDialogRummy>(rummyTable('A', 0x100000));
    Poker::scl::CControlBitmap* hint = window->m_lblPracticeHint.get();
    ASSERT_TRUE(live(hint));
    setState(*window, 6, 4);
    EXPECT_EQ(window->m_hintKind, 4);
    EXPECT_EQ(textOf(hint), "The hands are being dealt.");
    setState(*window, 2, 13, false,
             [](Poker::CRummyClientGameState& s)
             {
                 s.available = {33, 34};
                 s.activeIdx = 0;
             });
    EXPECT_EQ(window->m_hintKind, 5);
    EXPECT_EQ(textOf(hint), "Draw a card from the closed or the open deck.");
    setState(*window, 2, 13, false, [](Poker::CRummyClientGameState& s) { s.available = {31, 35}; });
    EXPECT_EQ(window->m_hintKind, 6);
    // Another player's turn.
    setState(*window, 2, 13, false, [](Poker::CRummyClientGameState& s) { s.activeIdx = 3; });
    EXPECT_EQ(window->m_hintKind, 8);
    // A timed hint keeps the turn hint off until its 2000 ms have passed.
    window->showTimedHint(2, CStringUtf8("drew"), 2000);
    setState(*window, 2, 13, false, [](Poker::CRummyClientGameState& s) { s.activeIdx = 3; });
    EXPECT_EQ(window->m_hintKind, 2);
    clock.advance(2001);
    setState(*window, 2, 13, false, [](Poker::CRummyClientGameState& s) { s.activeIdx = 3; });
    EXPECT_EQ(window->m_hintKind, 8);
    setState(*window, 5, 0);
    EXPECT_EQ(window->m_hintKind, 0);
    EXPECT_FALSE(shown(hint));
}

}  // namespace

}  // namespace zad_table_dialog_rummy_test
