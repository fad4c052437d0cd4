/*
 * Takes an action button through one long run on each of the two button back ends: a skin node
 * gives it action keys, the test turns the keys into action values, and setting a current action
 * then succeeds or fails by whether the value is in that list. The steps build on each other, so
 * their order matters. The look of a refused button is compared as an image with a second button
 * that was given no caption.
 */
#include "gui/action_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/core/value_text_converters.h"
#include "gui/res_loader.h"
#include "scl/quick_button.h"
#include "scl/widget_button.h"
#include "tests/gui/button_kinds_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_action_button_test
{

using namespace Poker::gui;
using namespace Poker::scl;
using buttontest::ButtonKinds;
using buttontest::caption;
using zad::base::CStringUtf8;

namespace
{

TEST_P(ButtonKinds, AnActionButtonRefusingAnActionLosesItsCaption)
{
    initValueTextConverters();
    std::unique_ptr<IActionButton> action(IActionButton::createInstance(kind(), nullptr));
    ASSERT_NE(action, nullptr);
    IButton& button = dynamic_cast<IButton&>(*action);
    EXPECT_EQ(kind() == 0, dynamic_cast<CWidgetButton*>(&button) != nullptr);
    EXPECT_EQ(kind() == 1, dynamic_cast<CQuickButton*>(&button) != nullptr);
    EXPECT_EQ(action->currentAction(), 0);

    // The skin's keys, each once; the table window turns them into actions.
    action->addAction(1);
    // Action 1 is a marker set before the skin's properties: applying them must empty the action
    // list, yet leave this current action at 1.
    ASSERT_TRUE(action->setCurrentAction(1));
    m_loader.applyActionButtonProperties(form(), 9, "/message_box/btn_action", 0, *action);
    EXPECT_EQ(action->actionTypes(), (std::vector<CStringUtf8>{"pa.check", "pa.call"}));
    EXPECT_TRUE(action->actions().empty());
    EXPECT_EQ(action->currentAction(), 1);
    for (const CStringUtf8& key : action->actionTypes())
        action->addAction(::PlayerAction.itemByKey(key).value);
    const std::int32_t check = ::PlayerAction.itemByKey("pa.check").value;
    const std::int32_t call = ::PlayerAction.itemByKey("pa.call").value;
    const std::int32_t fold = ::PlayerAction.itemByKey("pa.fold").value;
    ASSERT_NE(check, 0);
    ASSERT_NE(call, check);
    // The loop above has already added call, so this second add must change nothing: the list
    // stays check, call.
    action->addAction(call);
    EXPECT_EQ(action->actions(), (std::vector<std::int32_t>{check, call}));

    // An empty button of the same node: what the refused one must look like.
    std::unique_ptr<IActionButton> blank(IActionButton::createInstance(kind(), nullptr));
    m_loader.applyActionButtonProperties(form(), 10, "/message_box/btn_action", 0, *blank);
    IButton& blankButton = dynamic_cast<IButton&>(*blank);
    // Equal rectangles make the two grabs comparable; otherwise the image comparison below would
    // fail on size alone.
    dynamic_cast<IWindow&>(blankButton).setWindowRect(dynamic_cast<IWindow&>(button).windowRect());

    button.buttonWindow()->setText("CALL");
    EXPECT_TRUE(action->setCurrentAction(call));
    EXPECT_EQ(action->currentAction(), call);
    EXPECT_EQ(caption(button), "CALL");
    const QImage shown = grab(button);
    // Hidden before the refusal, so the caption is cleared while the window is not on show and has
    // to be right once it is shown again.
    button.buttonWindow()->showWindow(false);

    EXPECT_FALSE(action->setCurrentAction(fold));
    EXPECT_EQ(action->currentAction(), 0);
    EXPECT_EQ(caption(button), "");
    button.buttonWindow()->showWindow(true);
    blankButton.buttonWindow()->showWindow(false);
    const QImage refused = grab(button);
    button.buttonWindow()->showWindow(false);
    blankButton.buttonWindow()->showWindow(true);
    const QImage empty = grab(blankButton);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), refused.size());
    EXPECT_NE(shown, refused);
    EXPECT_EQ(refused, empty);

    // Clearing keeps the current action; with no actions every action is refused.
    EXPECT_TRUE(action->setCurrentAction(check));
    action->clearActions();
    EXPECT_EQ(action->currentAction(), check);
    EXPECT_TRUE(action->actionTypes().empty());
    button.buttonWindow()->setText("CHECK");
    // Check is still the current action here, but the emptied list decides, so even setting it
    // again is refused and clears the caption.
    EXPECT_FALSE(action->setCurrentAction(check));
    EXPECT_EQ(caption(button), "");
    EXPECT_EQ(IActionButton::createInstance(2, nullptr), nullptr);
    EXPECT_EQ(IActionButton::createInstance(-1, nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, ButtonKinds, testing::Values(0, 1));

}  // namespace

}  // namespace zad_action_button_test
