// The poker table window performing the client's action, on both back ends over the test skin:
// the amount of a raise, bet or double bet checked against the bounds with the range message,
// the automatic minimum, fixed limit, the card positions of a draw, the fold-on-check question
// and its answers, a turn that passed; and whether a draw button may be pressed.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWidget>

#include <cstdlib>

#include "app/game_options_holder.h"
#include "config/core/game_parameters.h"
#include "config/core/value_text_converter.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "gui/action_button.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/quick_window.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_funds.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_stake_panel.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/temporary_app_home.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_actions_test
{

namespace
{

using zad::base::CStringUtf8;

// Stake controls with the amount the player typed; what the window wrote back.
class TypedAmount : public pokertabletest::StakeControlsStandIn
{
public:
    void setAmountText(std::int64_t amount, std::int64_t extra) override
    {
        written = amount;
        writtenExtra = extra;
    }
    void rememberAmount(std::uint32_t gameId, std::uint32_t round) override { remembered = {gameId, round}; }

    std::int64_t written = -1;
    std::int64_t writtenExtra = 0;
    std::pair<std::uint32_t, std::uint32_t> remembered{0, 0};
};

// The window whose PlayEx and boxes the test sees.
template <typename B>
class ActionWindow : public B
{
public:
    using B::B;
    struct Sent
    {
        std::int32_t action;
        std::int64_t funds;
        std::vector<std::int32_t> cards;
        bool operator==(const Sent& other) const
        {
            return action == other.action && funds == other.funds && cards == other.cards;
        }
    };
    void sendPlayAction(std::int32_t action, std::int64_t funds, const std::vector<std::int32_t>& cards) override
    {
        sent.push_back({action, funds, cards});
    }
    std::int32_t messageBox(std::int32_t, const CStringUtf8& text, const CStringUtf8&, bool, bool, const CStringUtf8&,
                            bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(text.c_str());
        return boxAnswer;
    }
    bool isArrangedHandValid() const override { return handValid; }
    std::vector<std::int32_t> arrangedCardIndexes() const override { return {0, 1, 2, -1, 3, 4, 5, 6, 7, -1, 8}; }
    void messageBoxAsync(std::int32_t, const CStringUtf8& text, const CStringUtf8&, bool, bool, const CStringUtf8&,
                         bool, Poker::scl::FormFinishedCallback onAnswer, const CStringUtf8&,
                         const CStringUtf8&) override
    {
        boxes.push_back(text.c_str());
        pendingAnswer = std::move(onAnswer);
    }
    using B::applicationOptions;

    std::vector<Sent> sent;
    std::vector<std::string> boxes;
    std::int32_t boxAnswer = QMessageBox::Ok;
    bool handValid = true;
    Poker::scl::FormFinishedCallback pendingAnswer;
};

struct WidgetsEnd
{
    using Window = ActionWindow<Poker::forms::CWidgetTableDialog>;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = ActionWindow<Poker::forms::CQuickTableDialog>;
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
class PokerTableActionsTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    using Sent = typename Window::Sent;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }

    // The window of a table whose client sits at seat 0 with its turn, bet 20 and stack 1000:
    // raise with MINR 80 and MAXR 980, step 40.
    std::unique_ptr<Window> open(std::int32_t potType = 'U', std::int32_t gameType = 'H')
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_potType = potType;
        info.m_gameType = gameType;
        model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&model, nullptr, info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        EXPECT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        auto stake = std::make_unique<TypedAmount>();
        typed = stake.get();
        window->stakeControls = std::move(stake);
        window->applicationOptions()->setDontConfirmFold(false);
        setTurn(*window, {1, 2, 8, 9, 24, 18});
        return window;
    }
    void setTurn(Window& window, const std::set<std::int32_t>& actions, std::int32_t gameType = 'H')
    {
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->tableId = id;
        state->gameId = 77;
        state->roundN = 3;
        state->gameType = gameType;
        state->tableState = 1;
        state->clientIdx = 0;
        state->activeIdx = 0;
        state->available = actions;
        state->minRaiseFunds = 80;
        state->maxRaiseFunds = 980;
        state->stepFunds = 40;
        state->seats[0].id = 42;
        state->seats[0].flags = 0x2;
        state->seats[0].bet = 20;
        state->seats[0].cash = 1000;
        state->seats[0].cards.assign({4, 9, 14, 19, 24});
        window.gameData()->setGameState(state);
        window.gameData()->setTurnRemainingMs(15000);
    }
    static std::string money(Window& window, std::int64_t amount)
    {
        return Poker::gui::formatTableFunds(amount, window.gameData()->tableInfo(), window.gameData()->bigBlind(), true)
            .c_str();
    }

    std::uint32_t id = 3000;
    TypedAmount* typed = nullptr;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using BothEnds = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTableActionsTest, BothEnds, EndNames);

// A raise of bet 20, MINR 80, MAXR 980, stack 1000: 300 typed goes with funds 280; 50 and 1500
// are refused with the range message and the nearer bound written back once it is answered; an automatic raise
// sends the minimum; a double bet of 60 typed is 120; a fixed-limit bet sends zero less the bet.
TYPED_TEST(PokerTableActionsTest, TheAmountIsCheckedAgainstTheBounds)
{
    using Sent = typename TestFixture::Sent;
    struct Row
    {
        std::int32_t action;
        std::int64_t typed;
        bool automatic;
        bool result;
        std::int64_t funds;    // when sent
        std::int64_t written;  // -1: nothing written back
    };
    const Row rows[] = {
        {9, 300, false, true, 280, -1},  {9, 50, false, false, 0, 100},  {9, 1500, false, false, 0, 1000},
        {9, 0, true, true, 80, -1},      {24, 60, false, true, 100, -1}, {8, 80, false, true, 60, -1},
        {9, std::numeric_limits<std::int64_t>::max(), false, false, 0, 1000},
        {24, std::numeric_limits<std::int64_t>::max(), false, false, 0, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.action) + " typed " + std::to_string(row.typed));
        auto window = this->open();
        ASSERT_TRUE(window->isValid());
        this->typed->typed = row.typed;
        EXPECT_EQ(window->doPlayerAction(row.action, true, row.automatic), row.result);
        if (row.result)
        {
            EXPECT_EQ(window->sent, (std::vector<Sent>{{row.action, row.funds, {}}}));
            EXPECT_TRUE(window->boxes.empty());
        }
        else
        {
            EXPECT_TRUE(window->sent.empty());
            ASSERT_EQ(window->boxes.size(), 1u);
            EXPECT_NE(window->boxes[0].find(this->money(*window, 100)), std::string::npos) << window->boxes[0];
            EXPECT_NE(window->boxes[0].find(this->money(*window, 1000)), std::string::npos) << window->boxes[0];
            // The warning does not wait: the nearer bound is written back once it is answered.
            EXPECT_EQ(this->typed->written, -1);
            ASSERT_TRUE(static_cast<bool>(window->pendingAnswer));
            window->pendingAnswer(1, false);
        }
        EXPECT_EQ(this->typed->written, row.written);
    }
    // Fixed limit: the bet goes with zero less the seat's bet, whatever was typed.
    auto window = this->open('F');
    this->typed->typed = 500;
    EXPECT_TRUE(window->doPlayerAction(8, true, false));
    EXPECT_EQ(window->sent, (std::vector<Sent>{{8, -20, {}}}));
}

// Fold while check is offered asks first and sends nothing; Yes folds (and "Don't ask again"
// is kept), No does nothing, a Yes after the turn passed stores the choice and does not fold;
// with the option on the fold goes at once.
TYPED_TEST(PokerTableActionsTest, FoldWhileCheckIsOfferedAsksFirst)
{
    // The stored choice goes to the user settings of a home of this test's own.
    zad::test::TemporaryAppHome home;
    using Sent = typename TestFixture::Sent;
    struct Row
    {
        std::int32_t answer;
        bool dontAskAgain;
        bool turnPassed;
        bool folded;
        bool optionAfter;
    };
    const Row rows[] = {
        {5, false, false, true, false},
        {6, true, false, false, false},
        {5, true, true, false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.answer) + (row.dontAskAgain ? " ticked" : "") +
                     (row.turnPassed ? " passed" : ""));
        auto window = this->open();
        EXPECT_TRUE(window->doPlayerAction(1, true, false));
        EXPECT_TRUE(window->sent.empty());
        ASSERT_EQ(window->boxes.size(), 1u);
        ASSERT_TRUE(static_cast<bool>(window->pendingAnswer));
        if (row.turnPassed)
            window->gameData()->setTurnRemainingMs(0);
        window->pendingAnswer(row.answer, row.dontAskAgain);
        EXPECT_EQ(window->sent, row.folded ? (std::vector<Sent>{{1, -20, {}}}) : std::vector<Sent>{});
        EXPECT_EQ(window->applicationOptions()->getDontConfirmFold(), row.optionAfter);
        window->applicationOptions()->setDontConfirmFold(false);
    }
    auto window = this->open();
    window->applicationOptions()->setDontConfirmFold(true);
    EXPECT_TRUE(window->doPlayerAction(1, true, false));
    EXPECT_TRUE(window->boxes.empty());
    EXPECT_EQ(window->sent, (std::vector<Sent>{{1, -20, {}}}));
    window->applicationOptions()->setDontConfirmFold(false);
    // Without check on offer the fold goes at once.
    auto another = this->open();
    this->setTurn(*another, {1, 9});
    EXPECT_TRUE(another->doPlayerAction(1, true, false));
    EXPECT_TRUE(another->boxes.empty());
    EXPECT_EQ(another->sent, (std::vector<Sent>{{1, -20, {}}}));
}

// A draw sends the positions of the selected cards; nothing goes once the turn has passed or
// for an action not on offer.
TYPED_TEST(PokerTableActionsTest, ADrawSendsTheSelectedPositionsAndAPassedTurnNothing)
{
    using Sent = typename TestFixture::Sent;
    auto window = this->open();
    window->graphicsData()->selectCard(9);
    window->graphicsData()->selectCard(24);
    EXPECT_TRUE(window->doPlayerAction(18, true, false));
    EXPECT_EQ(window->sent, (std::vector<Sent>{{18, -20, {1, 4}}}));

    window->sent.clear();
    EXPECT_TRUE(window->doPlayerAction(10, true, false));
    EXPECT_TRUE(window->sent.empty());
    window->gameData()->setTurnRemainingMs(0);
    EXPECT_TRUE(window->doPlayerAction(9, true, true));
    EXPECT_TRUE(window->sent.empty());
}

// The time bank keeps the amount for the game and round.
TYPED_TEST(PokerTableActionsTest, TheTimeBankRemembersTheAmountForTheGameAndRound)
{
    auto window = this->open();
    this->setTurn(*window, {1, 15});
    EXPECT_TRUE(window->doPlayerAction(15, true, false));
    EXPECT_EQ(this->typed->remembered, (std::pair<std::uint32_t, std::uint32_t>{77, 3}));
}

}  // namespace

namespace
{

// A fouled Chinese hand is played only when the player says so; it goes with the rows' card
// positions and -1 between the rows.
TYPED_TEST(PokerTableActionsTest, AFouledChineseHandIsPlayedOnlyWhenThePlayerSaysSo)
{
    using Sent = typename TestFixture::Sent;
    const std::vector<std::int32_t> rows{0, 1, 2, -1, 3, 4, 5, 6, 7, -1, 8};
    struct Row
    {
        bool valid;
        std::int32_t answer;
        bool sent;
        std::size_t boxes;
    };
    const Row cases[] = {{false, QMessageBox::No, false, 1}, {false, QMessageBox::Yes, true, 1}, {true, 0, true, 0}};
    for (const Row& row : cases)
    {
        auto window = this->open();
        this->setTurn(*window, {21});
        // The client's seat is placing its cards.
        auto state = std::make_shared<Poker::CClientGameState>(window->gameData()->clientGameState());
        state->seats[0].flags |= 0x400000;
        window->gameData()->setGameState(state);
        window->handValid = row.valid;
        window->boxAnswer = row.answer;
        EXPECT_EQ(window->doPlayerAction(21, true, false), row.sent);
        EXPECT_EQ(window->boxes.size(), row.boxes);
        EXPECT_EQ(window->sent, row.sent ? (std::vector<Sent>{{21, -20, rows}}) : std::vector<Sent>{});
    }
}

// At a draw game the draw button is enabled only while a card is selected; a button without an
// action is disabled.
TYPED_TEST(PokerTableActionsTest, TheDrawButtonNeedsASelectedCard)
{
    auto window = this->open('U', 'D');
    ASSERT_FALSE(window->m_actionButtons.empty());
    Poker::gui::IActionButton* button = window->m_actionButtons.front().get();
    auto* native = dynamic_cast<Poker::scl::IWindow*>(button);
    ASSERT_TRUE(native != nullptr && native->isValid());
    native->setVisible(true);
    button->addAction(18);
    ASSERT_TRUE(button->setCurrentAction(18));
    window->updateActionButton(button);
    EXPECT_FALSE(native->isEnabled());
    window->graphicsData()->selectCard(9);
    window->updateActionButton(button);
    EXPECT_TRUE(native->isEnabled());
    button->setCurrentAction(0);
    window->updateActionButton(button);
    EXPECT_FALSE(native->isEnabled());
}

// The Chinese play with cards still in the hand: the first deal goes into the rows whole; a
// later deal may leave the discard in the hand, and a hand beyond the full rows is thrown away.
TEST(PokerTableChinesePlay, WaitsForTheCardsToPlace)
{
    struct Row
    {
        std::int32_t game;
        std::size_t placed;
        std::size_t waiting;
        bool allowed;
    };
    const Row cases[] = {
        {'I', 5, 0, true},   {'I', 4, 1, false}, {'I', 0, 5, false}, {'I', 7, 1, true},  {'I', 6, 2, false},
        {'I', 13, 1, true},  {'N', 12, 1, false}, {'N', 13, 0, true}, {'F', 5, 1, false}, {'F', 6, 0, true},
        {'M', 13, 4, true},  {'M', 9, 2, false}, {'L', 11, 1, true}, {'I', 7, SIZE_MAX, false},
    };
    for (const Row& row : cases)
    {
        const Poker::CGameParameters game = Poker::CGameParameters::forGameType(row.game);
        EXPECT_EQ(Poker::forms::ITableDialog::chinesePlayAllowed(game, row.placed, row.waiting), row.allowed)
            << char(row.game) << " placed " << row.placed << " waiting " << row.waiting;
    }
}

}  // namespace

namespace
{

// The captions of one pass: call within and over MAXR, a raise with hidden stake controls, a
// raise with an amount typed above MAXR, bring-in halves, a double bet; unused buttons hidden.
TYPED_TEST(PokerTableActionsTest, TheCaptionsCarryTheSeatsBetAfterTheAction)
{
    struct Row
    {
        const char* what;
        std::int32_t action;
        std::int64_t call;
        std::int64_t minRaise;
        std::int64_t maxRaise;
        std::int64_t step;
        std::int64_t bet;
        bool stakeShown;
        std::int64_t typed;
        bool allIn;
        std::int64_t shownAmount;
        std::int64_t written;  // the amount written into the cash edit (-1: none)
    };
    const Row rows[] = {
        {"call all in", 3, 150, 0, 100, 0, 0, false, 0, true, 100, -1},
        {"call", 3, 50, 0, 100, 0, 0, false, 0, false, 50, -1},
        {"raise, controls hidden", 9, 0, 40, 1000, 0, 10, false, 0, false, 50, 40},
        {"raise, 300 typed", 9, 0, 40, 200, 0, 20, true, 300, false, 220, -1},
        {"bring-in of 1", 5, 0, 0, 100, 1, 0, false, 0, false, 1, -1},
        {"bring-in of 5", 5, 0, 0, 100, 5, 0, false, 0, false, 2, -1},
        {"double bet", 24, 0, 0, 100, 20, 0, false, 0, false, 40, 20},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        auto window = this->open();
        // The third button of the test skin takes bring-in and double bet too.
        ASSERT_EQ(window->m_actionButtons.size(), 3u);
        Poker::gui::IActionButton* third = window->m_actionButtons[2].get();
        third->addAction(5);
        third->addAction(24);
        this->typed->shown = row.stakeShown;
        this->typed->typed = row.typed;
        auto state = std::make_shared<Poker::CClientGameState>(window->gameData()->clientGameState());
        state->available = {row.action};
        state->callFunds = row.call;
        state->minRaiseFunds = row.minRaise;
        state->maxRaiseFunds = row.maxRaise;
        state->stepFunds = row.step;
        state->seats[0].bet = row.bet;
        window->gameData()->setGameState(state);
        window->SetActionControls(true);

        Poker::gui::IActionButton* used = nullptr;
        for (const auto& button : window->m_actionButtons)
        {
            auto* native = dynamic_cast<Poker::scl::IButton*>(button.get())->buttonWindow();
            if (button->currentAction() == row.action)
            {
                used = button.get();
                EXPECT_FALSE(native->isHidden());
            }
            else
            {
                EXPECT_TRUE(native->isHidden());
                EXPECT_EQ(button->currentAction(), 0);
            }
        }
        ASSERT_NE(used, nullptr);
        CStringUtf8 caption;
        dynamic_cast<Poker::scl::IButton*>(used)->buttonWindow()->getText(caption);
        const std::int32_t textAction = row.action == 24 ? 8 : row.action;
        const std::string first = row.allIn ? std::string(window->graphicsData()->allInText(*window).c_str())
                                            : std::string(::PlayerAction.item(textAction).text.c_str());
        EXPECT_EQ(std::string(caption.c_str()), first + "\n" + this->money(*window, row.shownAmount));
        EXPECT_EQ(this->typed->written, row.written);
    }
}

// A second pass with the same actions changes nothing that alerts the player; an empty set
// hides every button.
TYPED_TEST(PokerTableActionsTest, ASecondPassIsQuietAndNoActionsHideEveryButton)
{
    auto window = this->open();
    this->setTurn(*window, {1, 2});
    window->SetActionControls(true);
    std::vector<std::string> first;
    for (const auto& button : window->m_actionButtons)
        first.push_back(std::to_string(button->currentAction()));
    EXPECT_EQ(first, (std::vector<std::string>{"1", "2", "0"}));
    // The used buttons, compacted, with their captions: kept for a look.
    QCoreApplication::processEvents();
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
    {
        const QImage picture = pokertabletest::grabTableWindow(*static_cast<Poker::scl::IWindow*>(window.get()));
        picture.save(QString::fromUtf8(keep) + "/poker_table_action_buttons_" + TypeParam::kName + ".png");
    }
    this->setTurn(*window, {});
    window->SetActionControls(true);
    for (const auto& button : window->m_actionButtons)
    {
        EXPECT_EQ(button->currentAction(), 0);
        EXPECT_TRUE(dynamic_cast<Poker::scl::IButton*>(button.get())->buttonWindow()->isHidden());
    }
}

}  // namespace

namespace
{

std::string captionOf(Poker::gui::IActionButton* button)
{
    CStringUtf8 text;
    dynamic_cast<Poker::scl::IButton*>(button)->buttonWindow()->getText(text);
    return text.c_str();
}

// A fast-fold table: with "UseFoldAsFastFold" on and fast fold offered, the fold button carries
// fast fold and fold itself gets no button; with it off, fold reads "Fold & view" with its
// ampersand doubled, and fast fold gets no button.
TYPED_TEST(PokerTableActionsTest, AFastFoldTableChoosesBetweenFoldAndFastFold)
{
    for (const bool foldAsFastFold : {true, false})
    {
        SCOPED_TRACE(foldAsFastFold);
        Poker::CTableInfo info = tablewindowtest::tableOf(++this->id);
        info.m_flags = 0x100;
        this->model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<typename TestFixture::Window>(&this->model, nullptr, info, &this->holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        window->setUseFoldAsFastFold(foldAsFastFold);
        Poker::gui::IActionButton* foldButton = window->m_actionButtons[0].get();
        foldButton->addAction(27);
        this->setTurn(*window, {1, 2, 27});
        window->SetActionControls(true);
        if (foldAsFastFold)
        {
            EXPECT_EQ(foldButton->currentAction(), 27);
            EXPECT_EQ(captionOf(foldButton), std::string(::PlayerAction.item(27).text.c_str()) + "\n");
        }
        else
        {
            EXPECT_EQ(foldButton->currentAction(), 1);
            EXPECT_EQ(captionOf(foldButton), "Fold && view\n");
        }
        EXPECT_EQ(window->m_actionButtons[1]->currentAction(), 2);
    }
}

// The time bank with the skin's format: its seconds through the integer-only caption and the
// button enabled; with the automatic time bank on it is disabled; an empty bank shows zero.
TYPED_TEST(PokerTableActionsTest, TheTimeBankButtonShowsTheSecondsLeft)
{
    struct Row
    {
        std::uint32_t bank;
        std::uint32_t flags;
        const char* caption;
        bool enabled;
    };
    const Row rows[] = {
        {45, 0x2, "Time bank 0:45\n", true},
        {45, 0x2 | 0x40000000, "Time bank 0:45\n", false},
        {0, 0x2, "Time bank 0:00\n", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.bank);
        auto window = this->open();
        Poker::gui::IActionButton* third = window->m_actionButtons[2].get();
        third->addAction(15);
        auto state = std::make_shared<Poker::CClientGameState>(window->gameData()->clientGameState());
        state->available = {15};
        state->secTimeBank = row.bank;
        state->seats[0].flags = row.flags;
        window->gameData()->setGameState(state);
        window->SetActionControls(true);
        EXPECT_EQ(third->currentAction(), 15);
        EXPECT_EQ(captionOf(third), row.caption);
        EXPECT_EQ(dynamic_cast<Poker::scl::IButton*>(third)->buttonWindow()->isEnabled(), row.enabled);
    }
}

// Draw and stand pat on one place: stand pat shows while no card is picked, draw after, with the
// count in its caption.
TYPED_TEST(PokerTableActionsTest, DrawAndStandPatShareTheirPlace)
{
    auto window = this->open('U', 'D');
    Poker::gui::IActionButton* second = window->m_actionButtons[1].get();
    Poker::gui::IActionButton* third = window->m_actionButtons[2].get();
    second->addAction(19);
    third->addAction(18);
    // The two buttons on one place.
    auto* secondControl = dynamic_cast<Poker::scl::IButton*>(second)->buttonControl();
    auto* thirdControl = dynamic_cast<Poker::scl::IButton*>(third)->buttonControl();
    thirdControl->designPosition = secondControl->designPosition;
    this->setTurn(*window, {18, 19});
    window->SetActionControls(true);
    auto hidden = [](Poker::gui::IActionButton* button)
    { return dynamic_cast<Poker::scl::IButton*>(button)->buttonWindow()->isHidden(); };
    EXPECT_FALSE(hidden(second));
    EXPECT_TRUE(hidden(third));
    window->graphicsData()->selectCard(9);
    window->graphicsData()->selectCard(14);
    window->SetActionControls(true);
    EXPECT_TRUE(hidden(second));
    EXPECT_FALSE(hidden(third));
    EXPECT_EQ(captionOf(third), "Draw 2\n");
}

}  // namespace

}  // namespace zad_table_dialog_actions_test
