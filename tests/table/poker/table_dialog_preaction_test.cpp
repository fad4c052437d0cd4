// The poker table window's pre-action boxes and seat option boxes on both back ends over the
// test skin: which boxes a game state shows with which captions, ticks and call mode; the stale
// choice unticked after a new largest bet; one choice at a time with the largest bet it was made
// against; the seat option boxes of tournament tables and of the seat box states.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include "gui/poker_dialogs_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/check_box.h"
#include "scl/position.h"
#include "scl/window.h"
#include "services/settings.h"
#include "table/common/table_dialog_common.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_funds.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/temporary_app_home.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_preaction_test
{

namespace
{

using zad::base::CStringUtf8;

template <typename B>
class PreActionWindow : public B
{
public:
    using B::B;
};

struct WidgetsEnd
{
    using Window = PreActionWindow<Poker::forms::CWidgetTableDialog>;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = PreActionWindow<Poker::forms::CQuickTableDialog>;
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

// One row: the betting the client's seat sees while another seat acts.
struct BettingRow
{
    const char* name;
    std::int64_t maxBet;
    std::int64_t seatBet;
    std::int64_t stack;
    std::int64_t minRaise;
    std::int64_t step;
    std::uint32_t tableFlags;
};

template <typename End>
class PokerTablePreActionTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }

    std::unique_ptr<Window> open(std::uint32_t tableFlags = 0, std::uint32_t tournament = 0)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_flags = tableFlags;
        info.m_tour = tournament;
        model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&model, nullptr, info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        EXPECT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        return window;
    }
    // A running hand after its first round: the client at seat 0 in the hand, seat 3 to act.
    void setBetting(Window& window, const BettingRow& row)
    {
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->tableId = id;
        state->gameId = 77;
        state->roundN = 2;
        state->gameType = 'H';
        state->tableState = 1;
        state->flags = Poker::CClientGameStateBase::kFlagA;
        state->clientIdx = 0;
        state->activeIdx = 3;
        state->maxBet = row.maxBet;
        state->minRaiseFunds = row.minRaise;
        state->stepFunds = row.step;
        for (std::uint32_t seat : {0u, 3u, 4u})
        {
            state->seats[seat].id = 40 + seat;
            state->seats[seat].flags = 0x2;
            state->seats[seat].cash = 900;
            state->seats[seat].cards.assign({4 + static_cast<std::int32_t>(seat), 20 + static_cast<std::int32_t>(seat)});
        }
        state->seats[0].bet = row.seatBet;
        state->seats[0].cash = row.stack;
        state->seats[3].bet = row.maxBet;
        window.gameData()->setGameState(state);
    }
    static bool shown(Poker::scl::ICheckBox* box)
    {
        return Poker::forms::ITableDialogCommon::isLive(box) &&
               !Poker::forms::ITableDialogCommon::windowOf(box)->isHidden();
    }
    static std::string caption(Poker::scl::ICheckBox* box)
    {
        CStringUtf8 text;
        Poker::forms::ITableDialogCommon::windowOf(box)->getText(text);
        std::string out = text.c_str();
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
    // What the boxes say: each shown box's caption (or its name), the ticks, the call mode.
    std::string boxes(Window& window)
    {
        std::string out;
        auto add = [&](const char* name, Poker::scl::ICheckBox* box, bool withCaption)
        {
            if (!shown(box))
                return;
            out += std::string(out.empty() ? "" : " | ") + (withCaption ? caption(box) : name);
            if (box->isChecked())
                out += " [x]";
        };
        add("checkcall", window.m_chkCheckCall.get(), true);
        add("checkcallany", window.m_chkCheckCallAny.get(), true);
        add("betraise", window.m_chkBetRaise.get(), true);
        add("betraiseany", window.m_chkBetRaiseAny.get(), false);
        add("checkfold", window.m_chkCheckFold.get(), false);
        add("fold", window.m_chkFold.get(), false);
        return out + " mode " + std::to_string(window.m_preActionCallMode);
    }
    static std::string money(Window& window, std::int64_t amount)
    {
        return Poker::gui::formatTableFunds(amount, window.gameData()->tableInfo(), window.gameData()->bigBlind(), true)
            .c_str();
    }

    std::uint32_t id = 5000;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using BothEnds = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTablePreActionTest, BothEnds, EndNames);

// The boxes of a game state: captions with the amounts, which show, the call mode.
TYPED_TEST(PokerTablePreActionTest, TheBettingDecidesTheBoxesTheirCaptionsAndTheCallMode)
{
    constexpr std::uint32_t kAllInOrFold = 0x400;
    auto window = this->open();
    auto m = [&](std::int64_t amount) { return this->money(*window, amount); };
    const std::vector<std::pair<BettingRow, std::string>> rows = {
        {{"nobody bet", 0, 0, 1000, 20, 20, 0},
         "Check | Check/Call any | Bet " + m(20) + " | checkfold mode 1"},
        {{"a bet to call", 100, 20, 500, 100, 100, 0},
         "Call " + m(80) + " | Call any | Raise to " + m(200) + " | fold mode 2"},
        {{"the call is all in", 100, 20, 50, 100, 100, 0}, "ALL-IN " + m(50) + " | Call any | fold mode 3"},
        {{"the bet is already called", 100, 100, 500, 100, 100, 0},
         "Check | Check/Call any | Raise to " + m(200) + " | checkfold mode 1"},
    };
    for (const auto& [row, expected] : rows)
    {
        // A new round starts with the boxes hidden.
        window->showPreActionCheckBoxes(false);
        window->m_preActionCallMode = 0;
        this->setBetting(*window, row);
        window->UpdateAutoActionCheckboxes();
        EXPECT_EQ(this->boxes(*window), expected) << row.name;
    }

    // The ticked box draws the skin's checked picture: its place on screen changes with the tick.
    window->showPreActionCheckBoxes(false);
    this->setBetting(*window, rows.front().first);
    window->UpdateAutoActionCheckboxes();
    const Poker::scl::CPosition place =
        Poker::forms::ITableDialogCommon::windowOf(window->m_chkCheckCall.get())->windowRect();
    const QRect box(place.x, place.y, place.width, place.height);
    const QImage unticked = pokertabletest::grabTableWindow(*window).copy(box);
    window->m_chkCheckCall->setChecked(true, false);
    QCoreApplication::processEvents();
    const QImage grab = pokertabletest::grabTableWindow(*window);
    ASSERT_FALSE(grab.isNull());
    EXPECT_NE(grab.copy(box), unticked);
    if (const char* dir = std::getenv("ZAD_TEST_GRAB_DIR"))
        grab.save(QString::fromUtf8(dir) + "/preaction-" + TypeParam::kName + ".png");
    window->m_chkCheckCall->setChecked(false, false);

    // An all-in-or-fold table: every call is all in (the smaller of the call and the stack) and
    // the call-any box stays hidden.
    auto allInOrFold = this->open(kAllInOrFold);
    this->setBetting(*allInOrFold, {"all in or fold", 100, 20, 500, 100, 100, kAllInOrFold});
    allInOrFold->UpdateAutoActionCheckboxes();
    EXPECT_EQ(this->boxes(*allInOrFold), "ALL-IN " + this->money(*allInOrFold, 80) + " | fold mode 3");
}

// A new largest bet unticks the call and the raise box, not the "any" boxes; a hidden ticked
// check/fold becomes fold; on the client's turn the boxes hide and keep their ticks.
TYPED_TEST(PokerTablePreActionTest, ChoicesFollowTheBettingAndSurviveTheTurn)
{
    auto window = this->open();
    this->setBetting(*window, {"bet 40", 40, 20, 900, 20, 20, 0});
    window->UpdateAutoActionCheckboxes();
    window->m_chkCheckCall->setChecked(true, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->m_preActionMaxBet, 40);
    window->m_chkCheckCallAny->setChecked(true, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->m_preActionMaxBet, -1);
    // One choice at a time.
    EXPECT_FALSE(window->m_chkCheckCall->isChecked());
    window->m_chkCheckCall->setChecked(true, true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->m_chkCheckCallAny->isChecked());
    EXPECT_EQ(window->m_preActionMaxBet, 40);

    // Another player raises to 120: the call chosen against 40 goes.
    this->setBetting(*window, {"raise to 120", 120, 20, 900, 20, 20, 0});
    window->UpdateAutoActionCheckboxes();
    EXPECT_FALSE(window->m_chkCheckCall->isChecked());

    // A ticked "any" box stays through a new bet.
    window->m_chkCheckCallAny->setChecked(true, true);
    QCoreApplication::processEvents();
    this->setBetting(*window, {"raise to 300", 300, 20, 900, 20, 20, 0});
    window->UpdateAutoActionCheckboxes();
    EXPECT_TRUE(window->m_chkCheckCallAny->isChecked());

    // Check/fold ticked while nobody bets, then a bet: fold is ticked instead.
    this->setBetting(*window, {"checked round", 0, 0, 900, 20, 20, 0});
    window->UpdateAutoActionCheckboxes();
    window->m_chkCheckFold->setChecked(true, true);
    QCoreApplication::processEvents();
    this->setBetting(*window, {"a bet", 60, 0, 900, 20, 20, 0});
    window->UpdateAutoActionCheckboxes();
    EXPECT_FALSE(this->shown(window->m_chkCheckFold.get()));
    EXPECT_FALSE(window->m_chkCheckFold->isChecked());
    EXPECT_TRUE(window->m_chkFold->isChecked());

    // The client's turn: the boxes hide, the fold tick stays for the automatic action.
    BettingRow turn{"turn", 60, 0, 900, 20, 20, 0};
    this->setBetting(*window, turn);
    auto state = window->gameData()->gameState()->clone();
    state->activeIdx = 0;
    window->gameData()->setGameState(std::shared_ptr<Poker::CClientGameStateBase>(std::move(state)));
    window->UpdateAutoActionCheckboxes();
    EXPECT_EQ(this->boxes(*window), " mode 2");
    EXPECT_TRUE(window->m_chkFold->isChecked());
}

// A Chinese-poker table never touches the boxes; a click on a pre-action box without a seat is
// not the window's.
TYPED_TEST(PokerTablePreActionTest, ChinesePokerAndNoSeatLeaveTheBoxesAlone)
{
    pokertabletest::SkinWithout chineseOnTheTableNode("table_chinese");
    Poker::CTableInfo info = tablewindowtest::tableOf(++this->id);
    info.m_gameType = 'N';
    this->model.tables().setTablePermanent(info.m_id, info);
    auto window = std::make_unique<typename TestFixture::Window>(&this->model, nullptr, info, &this->holder);
    window->setAutoDelete(false);
    window->createGameData(info, 0, false);
    ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
    QCoreApplication::processEvents();
    this->setBetting(*window, {"chinese", 0, 0, 900, 20, 20, 0});
    window->m_preActionCallMode = 7;
    window->UpdateAutoActionCheckboxes();
    EXPECT_EQ(window->m_preActionCallMode, 7);

    auto cash = this->open();
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->tableId = this->id;
    cash->gameData()->setGameState(state);
    cash->m_chkCheckCall->setChecked(true, false);
    EXPECT_FALSE(cash->onWindowCheckBox(cash->m_chkCheckCall.get()));
}

// The seat option boxes: no sit-out at the next big blind at a tournament table; the seat box
// state chooses between it and the sit-out box.
TYPED_TEST(PokerTablePreActionTest, SeatBoxStateAndTournamentsChooseTheSitOutBoxes)
{
    struct Row
    {
        const char* name;
        std::uint32_t tournament;
        std::int32_t seatBoxState;
        bool nextBigBlind;
        bool sitOut;
    };
    const Row rows[] = {
        {"cash, state 0", 0, 0, true, true},
        {"cash, state 1", 0, 1, false, true},
        {"cash, state 2", 0, 2, true, false},
        {"cash, state 3", 0, 3, false, false},
        {"tournament, state 0", 77, 0, false, true},
    };
    for (const Row& row : rows)
    {
        auto window = this->open(0, row.tournament);
        this->setBetting(*window, {"seated", 0, 0, 900, 20, 20, 0});
        window->m_chkSitOutNextBigBlind->setChecked(true, false);
        window->m_seatBoxState = row.seatBoxState;
        window->updateSeatCheckBoxes();
        EXPECT_EQ(this->shown(window->m_chkSitOutNextBigBlind.get()), row.nextBigBlind) << row.name;
        EXPECT_EQ(this->shown(window->m_chkSitOut.get()), row.sitOut) << row.name;
        if (row.tournament == 0 && !row.nextBigBlind)
        {
            EXPECT_FALSE(window->m_chkSitOutNextBigBlind->isChecked()) << row.name;
        }
    }
}

// Seated between hands: the first appearance of the wait box ticks it with the ".on" help text
// when the room asks for it, unless the blinds are posted automatically.
TYPED_TEST(PokerTablePreActionTest, TheWaitBoxIsTickedOnItsFirstAppearanceUnlessBlindsArePosted)
{
    for (const bool autoPost : {false, true})
    {
        auto window = this->open();
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->tableId = this->id;
        state->tableState = 0;
        state->clientIdx = 0;
        state->activeIdx = 255;
        state->seats[0].id = 40;
        state->seats[0].cash = 900;
        window->gameData()->setGameState(state);
        window->setAutoPostBlinds(autoPost);
        Poker::scl::IWindow* wait = Poker::forms::ITableDialogCommon::windowOf(window->m_chkWaitBigBlind.get());
        Poker::scl::IWindow* help = Poker::forms::ITableDialogCommon::windowOf(window->m_lblWaitBigBlindHelp.get());
        wait->setVisible(false);
        help->setText(CStringUtf8());
        window->m_chkWaitBigBlind->setChecked(false, false);
        window->updateSeatCheckBoxes();
        EXPECT_TRUE(this->shown(window->m_chkWaitBigBlind.get())) << autoPost;
        EXPECT_FALSE(help->isHidden()) << autoPost;
        EXPECT_EQ(window->m_chkWaitBigBlind->isChecked(), !autoPost);
        CStringUtf8 text;
        help->getText(text);
        EXPECT_EQ(std::string(text.c_str()), autoPost ? "" : "You wait for the big blind");
        // Once shown it is left as the player set it.
        window->m_chkWaitBigBlind->setChecked(autoPost, false);
        window->updateSeatCheckBoxes();
        EXPECT_EQ(window->m_chkWaitBigBlind->isChecked(), autoPost);
    }
}

// A client seat index past the game state's seats is no seat: nothing is read, every box hides
// and no automatic action runs.
TYPED_TEST(PokerTablePreActionTest, AClientSeatPastTheSeatsIsNoSeat)
{
    auto window = this->open();
    this->setBetting(*window, {"seated", 40, 0, 900, 20, 20, 0});
    window->UpdateAutoActionCheckboxes();
    auto state = window->gameData()->gameState()->clone();
    state->clientIdx = 9;
    window->gameData()->setGameState(std::shared_ptr<Poker::CClientGameStateBase>(std::move(state)));
    window->m_chkFold->setChecked(true, false);
    window->UpdateAutoActionCheckboxes();
    window->updateSeatCheckBoxes();
    EXPECT_EQ(this->boxes(*window), " mode 2");
    EXPECT_FALSE(this->shown(window->m_chkSitOut.get()));
    EXPECT_FALSE(window->performAutoAction());
    EXPECT_FALSE(window->onWindowCheckBox(window->m_chkFold.get()));
}

// A click on a seat option box flips its option: the muck choice is stored in the user settings
// too; the others are the window's.
TYPED_TEST(PokerTablePreActionTest, SeatOptionClicksFlipTheirOptions)
{
    zad::test::TemporaryAppHome home;
    auto window = this->open();
    this->setBetting(*window, {"seated", 0, 0, 900, 20, 20, 0});
    window->setMuckLosingHand(false);
    window->setRunItTwice(false);
    EXPECT_TRUE(window->onWindowCheckBox(window->m_chkMuck.get()));
    EXPECT_TRUE(window->getMuckLosingHand());
    EXPECT_TRUE(Poker::cc::CSettings().getBool(CStringUtf8("MuckLosingHand"), false));
    EXPECT_TRUE(window->onWindowCheckBox(window->m_chkMuck.get()));
    EXPECT_FALSE(window->getMuckLosingHand());
    EXPECT_FALSE(Poker::cc::CSettings().getBool(CStringUtf8("MuckLosingHand"), true));
    EXPECT_TRUE(window->onWindowCheckBox(window->m_chkRunItTwice.get()));
    EXPECT_TRUE(window->getRunItTwice());
}

// Back from away at every table (nothing to ask the room for here): the sit-out at the next big
// blind is unticked.
TYPED_TEST(PokerTablePreActionTest, ComingBackUnticksTheSitOutAtTheNextBigBlind)
{
    constexpr std::int32_t kBackAnywhere = 11724;
    auto window = this->open();
    this->setBetting(*window, {"seated", 0, 0, 900, 20, 20, 0});
    window->m_chkSitOutNextBigBlind->setChecked(true, false);
    window->onBackButton(kBackAnywhere);
    EXPECT_FALSE(window->m_chkSitOutNextBigBlind->isChecked());
}

TEST(TableDialogCommonSeat, DefaultTournamentSeatBySeatCount)
{
    const std::pair<std::uint32_t, std::uint32_t> rows[] = {{6, 2}, {9, 4}, {8, 255}, {10, 255}, {0, 255}};
    for (const auto& [seats, chair] : rows)
        EXPECT_EQ(Poker::forms::ITableDialogCommon::defaultTournamentSeatFor(seats), chair) << seats;
}

}  // namespace

}  // namespace zad_table_dialog_preaction_test
