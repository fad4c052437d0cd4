// The poker table window's keys on both back ends over the test skin: the table hot keys of the
// settings press the action buttons and move the bet amount, in the settings' order; typed digits
// go to the bet amount; Return and keypad Enter send the chat line or bet; Shift+Return does
// nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>

#include "app/table_hot_keys.h"
#include "datamodel/client_data_model.h"
#include "gui/action_button.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/rich_edit.h"
#include "scl/window.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_stake_panel.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_keys_test
{

namespace
{

using Poker::forms::ITableDialogCommon;
using zad::base::CStringUtf8;

// Stake controls that write down what the keys asked of them.
class StakeRecorder : public pokertabletest::StakeControlsStandIn
{
public:
    void setAmountText(std::int64_t amount, std::int64_t extra) override
    {
        calls.push_back("amount " + std::to_string(amount) + "+" + std::to_string(extra));
    }
    void syncSliderToAmount() override { calls.push_back("sync"); }
    void focusInput(bool toEdit) override { calls.push_back(toEdit ? "focus edit" : "focus slider"); }
    bool amountEditUsable() const override { return usable; }
    bool amountEditHasFocus() const override { return focused; }
    void clearUserEdited() override { calls.push_back("clear edited"); }
    void setAmountEditText(const CStringUtf8& text) override { calls.push_back(std::string("text ") + text.c_str()); }
    void focusInputLater() override { calls.push_back("focus later"); }
    void stepSliderUp(std::int32_t n) override { calls.push_back("up " + std::to_string(n)); }
    void stepSliderDown(std::int32_t n) override { calls.push_back("down " + std::to_string(n)); }

    bool usable = true;
    bool focused = false;
    std::vector<std::string> calls;
};

// The window whose actions, joins and chat lines the test sees.
template <typename B>
class KeysWindow : public B
{
public:
    using B::B;
    bool doPlayerAction(std::int32_t action, bool confirm, bool automatic) override
    {
        actions.push_back(std::to_string(action) + (confirm ? " confirm" : "") + (automatic ? " auto" : ""));
        return true;
    }
    void joinGame() override { actions.push_back("join"); }
    void sendChatMessage() override { actions.push_back("chat"); }
    std::vector<std::string> actions;
};

struct WidgetsEnd
{
    using Window = KeysWindow<Poker::forms::CWidgetTableDialog>;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = KeysWindow<Poker::forms::CQuickTableDialog>;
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
class PokerTableKeysTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }

    // The client at seat 0 with its turn: bet 20, stack 1000, MAXR 980.
    std::unique_ptr<Window> open(std::uint32_t tableFlags = 0)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_flags |= tableFlags;
        model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&model, nullptr, info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        EXPECT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        settle();
        auto stake = std::make_unique<StakeRecorder>();
        this->stake = stake.get();
        window->stakeControls = std::move(stake);
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->tableId = id;
        state->gameId = 77;
        state->roundN = 3;
        state->gameType = 'H';
        state->tableState = 1;
        state->clientIdx = 0;
        state->activeIdx = 0;
        state->available = {1, 2, 3, 8, 9};
        state->maxRaiseFunds = 980;
        state->seats[0].id = 42;
        state->seats[0].flags = 0x2;
        state->seats[0].bet = 20;
        state->seats[0].cash = 1000;
        state->seats[0].cards.assign({4, 9});
        window->gameData()->setGameState(state);
        return window;
    }
    // The window's action buttons carry these actions, shown and enabled, the others none.
    static void giveButtons(Window& window, const std::vector<std::int32_t>& actions)
    {
        ASSERT_GE(window.m_actionButtons.size(), actions.size());
        for (std::size_t k = 0; k < window.m_actionButtons.size(); ++k)
        {
            Poker::gui::IActionButton* action = window.m_actionButtons[k].get();
            Poker::scl::IWindow* native = dynamic_cast<Poker::scl::IButton*>(action)->buttonWindow();
            if (k < actions.size())
            {
                action->addAction(actions[k]);
                action->setCurrentAction(actions[k]);
            }
            else
            {
                action->setCurrentAction(0);
            }
            native->setEnabled(true);
            native->setVisible(k < actions.size());
        }
    }
    static Poker::scl::IWindow* buttonOf(Window& window, std::int32_t action)
    {
        for (const auto& each : window.m_actionButtons)
            if (each->currentAction() == action)
                return dynamic_cast<Poker::scl::IButton*>(each.get())->buttonWindow();
        return nullptr;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // The key as the form receives it.
    static void key(Window& window, int key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(window.object(), &event);
        settle();
    }
    static bool activate(Window& window) { return pokertabletest::activateTableWindow(window); }
    // Another top-level window takes the activation.
    bool deactivate(Window& window)
    {
        other = std::make_unique<QWidget>();
        other->resize(50, 50);
        other->show();
        other->activateWindow();
        QApplication::setActiveWindow(other.get());
        QElapsedTimer clock;
        clock.start();
        while (window.isActiveForm(false) && clock.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !window.isActiveForm(false);
    }

    std::uint32_t id = 6100;
    StakeRecorder* stake = nullptr;
    std::unique_ptr<QWidget> other;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using BothEnds = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTableKeysTest, BothEnds, EndNames);

// The settings' keys (the defaults, all-in on "Shift+A") against the buttons on the table: the
// action that is pressed, what the stake controls were asked, and the answer.
TYPED_TEST(PokerTableKeysTest, HotKeysPressTheirButtonsInTheSettingsOrder)
{
    struct Case
    {
        const char* name;
        int key;
        int modifiers;
        std::vector<std::int32_t> buttons;
        std::uint32_t tableFlags;
        bool autoBet;
        const char* hide;  // an action whose button is hidden, or disabled with '!'
        bool handled;
        std::vector<std::string> actions;
        std::vector<std::string> stakeCalls;
    };
    const int shift = Qt::ShiftModifier;
    const Case cases[] = {
        {"up steps the slider", Qt::Key_Up, 0, {2}, 0, false, "", true, {}, {"up 1"}},
        {"down steps the slider", Qt::Key_Down, 0, {2}, 0, false, "", true, {}, {"down 1"}},
        {"check", Qt::Key_C, 0, {1, 2, 9}, 0, false, "", true, {"2 confirm"}, {}},
        {"check without its button", Qt::Key_C, 0, {1, 3, 9}, 0, false, "", false, {}, {}},
        {"check hidden", Qt::Key_C, 0, {1, 2, 9}, 0, false, "2", false, {}, {}},
        {"check disabled", Qt::Key_C, 0, {1, 2, 9}, 0, false, "!2", false, {}, {}},
        {"fold", Qt::Key_F, 0, {1, 2, 9}, 0, false, "", true, {"1 confirm"}, {}},
        {"fold on a fast-fold table", Qt::Key_F, 0, {27, 2}, 0x100, false, "", true, {"27 confirm"}, {}},
        {"fold without fast fold", Qt::Key_F, 0, {27, 2}, 0, false, "", false, {}, {}},
        {"bet", Qt::Key_R, 0, {1, 8, 9}, 0, false, "", true, {"8 confirm"}, {}},
        {"bet as raise", Qt::Key_R, 0, {1, 3, 9}, 0, false, "", true, {"9 confirm"}, {}},
        {"call", Qt::Key_K, 0, {1, 3, 9}, 0, false, "", true, {"3 confirm"}, {}},
        {"all in fills the amount", Qt::Key_A, shift, {1, 3, 9}, 0, false, "", true, {}, {"amount 980+20", "sync"}},
        {"all in with automatic bet", Qt::Key_A, shift, {1, 3, 9}, 0, true, "", true, {"9 confirm"},
         {"amount 980+20", "sync"}},
        {"all in as a call", Qt::Key_A, shift, {1, 3}, 0, true, "", true, {"3 confirm"}, {"amount 980+20", "sync"}},
        {"all in without a button", Qt::Key_A, shift, {1, 2}, 0, true, "", false, {}, {}},
        {"all in hidden", Qt::Key_A, shift, {1, 9}, 0, true, "9", false, {}, {"amount 980+20", "sync"}},
        {"extra entry joins", Qt::Key_S, 0, {1, 2}, 0, false, "", false, {"join"}, {}},
        {"a key of no setting", Qt::Key_Z, 0, {1, 2}, 0, false, "", false, {}, {}},
        {"a setting's key with a modifier", Qt::Key_C, shift, {1, 2}, 0, false, "", false, {}, {}},
    };
    for (const Case& c : cases)
    {
        auto window = this->open(c.tableFlags);
        Poker::gui::CTableHotKeys keys = window->tableHotKeys();
        keys.m_useHotKeys = true;
        keys.m_useAutoBet = c.autoBet;
        keys.m_allIn = "Shift+A";
        window->setTableHotKeys(keys);
        this->giveButtons(*window, c.buttons);
        if (c.hide[0] == '!')
            this->buttonOf(*window, std::atoi(c.hide + 1))->setEnabled(false);
        else if (c.hide[0] != '\0')
            this->buttonOf(*window, std::atoi(c.hide))->setVisible(false);
        const bool handled = window->onHotKey(c.key, c.modifiers, CStringUtf8(), 0,
                                              ITableDialogCommon::hotKeySequenceText(c.key, c.modifiers));
        this->settle();
        EXPECT_EQ(handled, c.handled) << c.name;
        EXPECT_EQ(window->actions, c.actions) << c.name;
        EXPECT_EQ(this->stake->calls, c.stakeCalls) << c.name;
    }
}

// A hot key pressed on the window reaches the buttons through the common key path.
TYPED_TEST(PokerTableKeysTest, AHotKeyOnTheWindowPressesItsButton)
{
    auto window = this->open();
    Poker::gui::CTableHotKeys keys = window->tableHotKeys();
    keys.m_useHotKeys = true;
    window->setTableHotKeys(keys);
    this->giveButtons(*window, {1, 2, 9});
    this->key(*window, Qt::Key_C, Qt::NoModifier, "c");
    EXPECT_EQ(window->actions, (std::vector<std::string>{"2 confirm"}));
}

// Typed keys: a digit goes to the usable bet amount when neither it nor the chat edit has the
// focus (the active window moves the focus, an inactive one keeps it for later); letters, a
// focused amount and Ctrl leave it. Return bets with "BetOnEnterPressed" and a button shown,
// Shift+Return does nothing, keypad Enter works in an inactive window.
TYPED_TEST(PokerTableKeysTest, TypedKeysGoToTheBetAmountOrBetOnEnter)
{
    auto window = this->open();
    this->giveButtons(*window, {1, 2, 9});
    ASSERT_TRUE(this->activate(*window));
    struct Case
    {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool usable;
        bool focused;
        std::vector<std::string> stakeCalls;
    };
    const Case digits[] = {
        {"5 in the active window", Qt::Key_5, Qt::NoModifier, "5", true, false,
         {"clear edited", "focus edit", "text 5", "sync"}},
        {"a letter", Qt::Key_X, Qt::NoModifier, "x", true, false, {}},
        {"the amount has the focus", Qt::Key_5, Qt::NoModifier, "5", true, true, {}},
        {"the amount is hidden", Qt::Key_5, Qt::NoModifier, "5", false, false, {}},
        {"Ctrl+5", Qt::Key_5, Qt::ControlModifier, "5", true, false, {}},
        {"keypad 7", Qt::Key_7, Qt::KeypadModifier, "7", true, false, {"clear edited", "focus edit", "text 7", "sync"}},
    };
    for (const Case& c : digits)
    {
        this->stake->calls.clear();
        this->stake->usable = c.usable;
        this->stake->focused = c.focused;
        this->key(*window, c.key, c.modifiers, QString::fromLatin1(c.text));
        EXPECT_EQ(this->stake->calls, c.stakeCalls) << c.name;
    }
    EXPECT_TRUE(window->actions.empty());

    // Return without "BetOnEnterPressed" is taken and bets nothing; with it, the offered bet or
    // raise goes with the confirmation; Shift+Return does nothing.
    window->setBetOnEnterPressed(false);
    this->key(*window, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_TRUE(window->actions.empty());
    window->setBetOnEnterPressed(true);
    this->key(*window, Qt::Key_Return, Qt::ShiftModifier, "\r");
    EXPECT_TRUE(window->actions.empty());
    this->key(*window, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(window->actions, (std::vector<std::string>{"8 confirm"}));
    // Escape without a card drag is not the window's.
    EXPECT_FALSE(window->onSceneKeyTyped(Qt::Key_Escape, Qt::NoModifier, CStringUtf8()));

    // Inactive: a digit is kept for the next activation; Return is not taken, keypad Enter is.
    ASSERT_TRUE(this->deactivate(*window));
    this->stake->calls.clear();
    this->stake->usable = true;
    this->stake->focused = false;
    EXPECT_TRUE(window->onSceneKeyTyped(Qt::Key_5, Qt::NoModifier, "5"));
    EXPECT_EQ(this->stake->calls, (std::vector<std::string>{"clear edited", "focus later", "text 5", "sync"}));
    window->actions.clear();
    EXPECT_FALSE(window->onSceneKeyTyped(Qt::Key_Return, Qt::NoModifier, "\r"));
    EXPECT_TRUE(window->onSceneKeyTyped(Qt::Key_Enter, Qt::KeypadModifier, "\r"));
    EXPECT_EQ(window->actions, (std::vector<std::string>{"8 confirm"}));
    // Without a shown button Enter bets nothing but is still taken.
    this->giveButtons(*window, {});
    window->actions.clear();
    EXPECT_TRUE(window->onSceneKeyTyped(Qt::Key_Enter, Qt::KeypadModifier, "\r"));
    EXPECT_TRUE(window->actions.empty());
}

// Enter with the chat edit focused sends the chat line instead of betting.
TYPED_TEST(PokerTableKeysTest, EnterInTheChatEditSendsTheLine)
{
    auto window = this->open();
    this->giveButtons(*window, {1, 9});
    window->setBetOnEnterPressed(true);
    ASSERT_TRUE(this->activate(*window));
    Poker::scl::IWindow* chat = ITableDialogCommon::windowOf(window->m_chatEdit.get());
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(chat->isValid());
    chat->setVisible(true);
    // The refresh keeps the chat input disabled for a player with no right to chat (nobody is
    // logged in here): the player of this test may chat.
    this->settle();
    chat->setEnabled(true);
    chat->setFocus();
    this->settle();
    ASSERT_TRUE(chat->hasFocus());
    EXPECT_TRUE(window->onSceneKeyTyped(Qt::Key_Return, Qt::NoModifier, "\r"));
    EXPECT_EQ(window->actions, (std::vector<std::string>{"chat"}));
    // The focused chat edit keeps digits from the bet amount.
    this->stake->calls.clear();
    EXPECT_FALSE(window->onSceneKeyTyped(Qt::Key_5, Qt::NoModifier, "5"));
    EXPECT_TRUE(this->stake->calls.empty());
}

}  // namespace

}  // namespace zad_table_dialog_keys_test
