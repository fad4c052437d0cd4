// The action button rows closing their gaps, on both back ends, over the test skin's
// "/table_bind_rows": left edges 10, 110, 210, 310 on the row at y 500 (two buttons at 110) and
// 10, 110 on the row at y 540.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/action_button.h"
#include "gui/foreground_queue.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/position.h"
#include "tests/table/common/table_common_window.h"

namespace commontest
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_layout_test
{
namespace
{

CommonWindowOptions rows()
{
    CommonWindowOptions options;
    options.commonBinding = true;
    options.skinNode = "/table_bind_rows";
    return options;
}

// The harness window with the common logic's own turn layout.
template <typename End>
class TurnWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    void SetActionControls(bool silent) override { End::Common::SetActionControls(silent); }
};

template <typename End>
class TableDialogCommonLayoutTest : public CommonWindowTest<End>
{
protected:
    using Window = CommonTestWindow<End>;

    std::unique_ptr<TurnWindow<End>> openTurn()
    {
        const Poker::CTableInfo info = commonTable(301);
        this->model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<TurnWindow<End>>(&this->model, info, &this->holder, rows());
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        return window;
    }
    static void offer(TurnWindow<End>& window, const std::set<std::int32_t>& actions)
    {
        auto state = std::make_shared<Poker::CClientGameState>();
        state->available = actions;
        window.gameData()->setGameState(state);
    }
    static std::string captionOf(Poker::scl::IButton* button)
    {
        CStringUtf8 text;
        button->buttonWindow()->getText(text);
        return std::string(text.c_str(), text.size());
    }

    Poker::scl::IButton* button(Window& window, std::size_t i)
    {
        return dynamic_cast<Poker::scl::IButton*>(window.m_actionButtons.at(i).get());
    }
    // Buttons (numbered from 1) in `shown` get their first action and show, those in `hidden`
    // get it and hide; the rest have no action and hide.
    void prepare(Window& window, const std::vector<int>& shown, const std::vector<int>& hidden)
    {
        for (std::size_t i = 0; i < window.m_actionButtons.size(); ++i)
        {
            Poker::gui::IActionButton& action = *window.m_actionButtons[i];
            const bool on = std::find(shown.begin(), shown.end(), static_cast<int>(i + 1)) != shown.end();
            const bool off = std::find(hidden.begin(), hidden.end(), static_cast<int>(i + 1)) != hidden.end();
            action.setCurrentAction(on || off ? action.actions().front() : 0);
            button(window, i)->buttonWindow()->showWindow(on);
        }
    }
    // Left edges of the buttons as the controls have them, read from their windows.
    std::vector<int> lefts(Window& window)
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < window.m_actionButtons.size(); ++i)
        {
            const QRect geometry = button(window, i)->buttonWindow()->windowRect().toRect();
            EXPECT_EQ(geometry.left(), button(window, i)->buttonControl()->currentPosition.left()) << i;
            out.push_back(button(window, i)->buttonControl()->currentPosition.left());
        }
        return out;
    }
};

TYPED_TEST_SUITE(TableDialogCommonLayoutTest, BothEnds, EndNames);

TYPED_TEST(TableDialogCommonLayoutTest, RowsCloseTheirGapsByTheAlignmentMode)
{
    struct Case
    {
        const char* name;
        std::int32_t mode;
        std::vector<int> shown;
        std::vector<int> hidden;
        // Buttons 1 to 7.
        std::vector<int> lefts;
    };
    const Case cases[] = {
        {"mode 1 moves nothing", 1, {1, 3, 4, 6, 7}, {2, 5}, {10, 110, 210, 310, 110, 10, 110}},
        {"left: the gap at 110", 0, {1, 3}, {2, 5}, {10, 110, 110, 310, 110, 10, 110}},
        // Hidden buttons after a hidden group move as well.
        {"left: 10 and 110 hidden", 0, {3, 4}, {1, 2, 5}, {10, 10, 10, 110, 10, 10, 110}},
        {"left: one of two at 110 shown", 0, {1, 3, 5}, {2}, {10, 110, 210, 310, 110, 10, 110}},
        {"left: the last group hidden", 0, {1, 2, 3, 5}, {4}, {10, 110, 210, 310, 110, 10, 110}},
        {"left: each row by itself", 0, {1, 3, 7}, {2, 5, 6}, {10, 110, 110, 310, 110, 10, 10}},
        {"left: two gaps add up", 0, {1, 4}, {2, 5, 3}, {10, 110, 110, 110, 110, 10, 110}},
        {"right: the gap at 110", 2, {1, 3}, {2, 5}, {110, 110, 210, 310, 110, 10, 110}},
        {"right: the first group hidden", 2, {2, 3}, {1}, {10, 110, 210, 310, 110, 10, 110}},
    };
    auto window = this->open(commonTable(301), rows());
    ASSERT_TRUE(window->isValid());
    ASSERT_EQ(window->m_actionButtons.size(), 7u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Whatever an earlier case moved, each run starts from the skin places.
        window->m_actionButtonAlignment = c.mode;
        this->prepare(*window, c.shown, c.hidden);
        window->layoutActionButtons();
        EXPECT_EQ(this->lefts(*window), c.lefts);
        // The vertical place never changes.
        for (std::size_t i = 0; i < 7; ++i)
            EXPECT_EQ(this->button(*window, i)->buttonControl()->currentPosition.top(), i < 5 ? 500 : 540);
    }
}

TYPED_TEST(TableDialogCommonLayoutTest, ModeOneLeavesEvenShiftedButtonsWhereTheyAre)
{
    auto window = this->open(commonTable(301), rows());
    ASSERT_TRUE(window->isValid());
    window->m_actionButtonAlignment = 0;
    this->prepare(*window, {1, 3}, {2, 5});
    window->layoutActionButtons();
    ASSERT_EQ(this->lefts(*window)[2], 110);
    window->m_actionButtonAlignment = 1;
    this->prepare(*window, {1, 2, 3}, {});
    window->layoutActionButtons();
    EXPECT_EQ(this->lefts(*window)[2], 110);
    // A button with no action goes back to its skin place on the next run in mode 0.
    window->m_actionButtonAlignment = 0;
    this->prepare(*window, {1, 2}, {});
    window->layoutActionButtons();
    EXPECT_EQ(this->lefts(*window)[2], 210);
}

TYPED_TEST(TableDialogCommonLayoutTest, TheTurnPutsEachOfferedActionOnTheFirstButtonHoldingIt)
{
    auto window = this->openTurn();
    ASSERT_TRUE(window->isValid());
    ASSERT_EQ(window->m_actionButtons.size(), 7u);
    window->m_actionButtonAlignment = 0;
    // Fold&Show (17) on the sixth and seventh buttons: muck (11) comes first and takes the
    // seventh, so Fold&Show goes to the sixth.
    window->m_actionButtons[6]->addAction(17);
    window->m_actionButtons[5]->addAction(17);
    window->setSound(true);
    window->setAutoOpenTable(false);
    window->clearPlayedSounds();
    window->calls.clear();
    this->offer(*window, {1, 3, 9, 11, 17, 40});
    window->SetActionControls(false);
    // A locked form lays the rows out from a deferred call.
    QCoreApplication::processEvents();

    // The buttons keep their captions without the appended line feed.
    struct Expected
    {
        bool shown;
        std::int32_t action;
        const char* caption;
        int left;
    };
    // Idle buttons lose their action and so leave no gap: every button stays at its skin
    // place. 40 fits no button and shows nowhere.
    const Expected expected[] = {
        {true, 1, "Fold", 10},  {false, 0, nullptr, 110}, {true, 3, "Call", 210}, {true, 9, "Raise", 310},
        {false, 0, nullptr, 110}, {true, 17, "Fold&&Show", 10}, {true, 11, "Muck", 110},
    };
    for (std::size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        Poker::scl::IButton* button = this->button(*window, i);
        EXPECT_EQ(!button->buttonWindow()->isHidden(), expected[i].shown);
        EXPECT_EQ(window->m_actionButtons[i]->currentAction(), expected[i].action);
        if (expected[i].caption != nullptr)
        {
            EXPECT_EQ(this->captionOf(button), expected[i].caption);
        }
        EXPECT_EQ(button->buttonControl()->currentPosition.left(), expected[i].left);
    }
    EXPECT_EQ(window->playedSounds(), std::vector<std::int32_t>{8});
    EXPECT_NE(std::find(window->calls.begin(), window->calls.end(), "showPreActionCheckBoxes hidden"),
              window->calls.end());

    // The same offer again changes nothing: no sound.
    window->clearPlayedSounds();
    window->SetActionControls(false);
    EXPECT_TRUE(window->playedSounds().empty());
    // A changed offer in silence: no sound either; the window asks for the player's attention.
    window->setAutoOpenTable(true);
    this->offer(*window, {2});
    window->SetActionControls(true);
    EXPECT_TRUE(window->playedSounds().empty());
    EXPECT_TRUE(Poker::gui::CForegroundQueue::instance().isQueued(window.get()));
    Poker::gui::CForegroundQueue::instance().remove(window.get());
    EXPECT_TRUE(this->button(*window, 0)->buttonWindow()->isHidden());
    EXPECT_EQ(window->m_actionButtons[0]->currentAction(), 0);
    EXPECT_EQ(window->m_actionButtons[1]->currentAction(), 2);
    EXPECT_EQ(this->captionOf(this->button(*window, 1)), "Check");

    // Nothing offered: every button hidden, no layout and no pre-action call.
    window->calls.clear();
    this->offer(*window, {});
    window->SetActionControls(false);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_TRUE(this->button(*window, i)->buttonWindow()->isHidden()) << i;
    EXPECT_EQ(std::find(window->calls.begin(), window->calls.end(), "showPreActionCheckBoxes hidden"),
              window->calls.end());
}

}  // namespace

}  // namespace zad_table_dialog_common_layout_test
}  // namespace commontest
