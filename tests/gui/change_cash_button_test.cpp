#include "gui/change_cash_button.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "app/bet_presets.h"
#include "base/exception.h"
#include "gui/res_loader.h"
#include "tests/gui/button_kinds_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_change_cash_button_test
{

using namespace Poker::gui;
using namespace Poker::scl;
using buttontest::ButtonKinds;
using buttontest::caption;
using zad::base::CStringUtf8;

namespace
{

TEST_P(ButtonKinds, ABetPresetButtonWithoutAPresetLosesItsCaption)
{
    std::unique_ptr<IChangeCashButton> preset(IChangeCashButton::createInstance(kind(), nullptr));
    ASSERT_NE(preset, nullptr);
    IButton& button = dynamic_cast<IButton&>(*preset);
    m_loader.applyButtonProperties(form(), 11, "/message_box/btn_action", 0, "POT", button, "", true);
    EXPECT_EQ(caption(button), "POT");
    preset->setPreFlopType(2);
    EXPECT_TRUE(preset->switchToPreFlop());
    EXPECT_EQ(preset->currentType(), 2);
    EXPECT_TRUE(preset->isPreFlop());
    EXPECT_EQ(caption(button), "POT");
    const QImage shown = grab(button);
    EXPECT_TRUE(preset->switchToPostFlop());
    EXPECT_EQ(preset->currentType(), 0);
    EXPECT_FALSE(preset->isPreFlop());
    EXPECT_EQ(caption(button), "");
    EXPECT_NE(grab(button), shown);
    EXPECT_EQ(IChangeCashButton::createInstance(2, nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, ButtonKinds, testing::Values(0, 1));

// The buttons are made without a form; Qt's application must exist all the same.
class ChangeCashTypes : public testing::Test
{
protected:
    static void SetUpTestSuite() { skin_test::ensureWidgetsApp(); }
};

TEST_F(ChangeCashTypes, KeysAndPredicates)
{
    const char* keys[] = {"cbt.none", "cbt.min", "cbt.bank", "cbt.allin", "cbt.bb",
                          "cbt.13",   "cbt.12",  "cbt.23",   "cbt.34",    "cbt.percent"};
    ASSERT_EQ(changeCashTypeKeys().size(), 10u);
    for (ChangeCashType type = 0; type < 10; ++type)
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(changeCashTypeKeys().at(type), keys[type]);
        EXPECT_EQ(parseChangeCashType(keys[type]), type);
        EXPECT_EQ(isBigBlindType(type), type == 4);
        EXPECT_EQ(isNotBigBlindType(type), type != 4);
        EXPECT_EQ(isPreFlopType(type), type < 5);
    }
    for (const char* text : {"cbt.BB", "", "cbt.", "cbt.bb ", " cbt.min", "cbt.percentage", "CBT.MIN"})
        EXPECT_EQ(parseChangeCashType(text), 0) << text;
}

// The setters refuse the kinds a round cannot use and keep the type they had.
TEST_F(ChangeCashTypes, SettersRefuseTheKindsARoundCannotUse)
{
    std::unique_ptr<IChangeCashButton> preset(IChangeCashButton::createInstance(0, nullptr));
    for (ChangeCashType type = 0; type < 10; ++type)
    {
        SCOPED_TRACE(type);
        preset->setPreFlopType(1);
        preset->setPostFlopType(1);
        if (type <= 4)
        {
            preset->setPreFlopType(type);
            EXPECT_EQ(preset->preFlopType(), type);
        }
        else
        {
            try
            {
                preset->setPreFlopType(type);
                ADD_FAILURE() << "accepted";
            }
            catch (const zad::base::ELogicError& error)
            {
                EXPECT_STREQ(error.what(), "IChangeCashButton::setPreFlopType: Wrong pre-flop type");
            }
            EXPECT_EQ(preset->preFlopType(), 1);
        }
        if (type != 4)
        {
            preset->setPostFlopType(type);
            EXPECT_EQ(preset->postFlopType(), type);
        }
        else
        {
            try
            {
                preset->setPostFlopType(type);
                ADD_FAILURE() << "accepted";
            }
            catch (const zad::base::ELogicError& error)
            {
                EXPECT_STREQ(error.what(), "IChangeCashButton::setPostFlopType: Wrong post-flop type");
            }
            EXPECT_EQ(preset->postFlopType(), 1);
        }
    }
}

// The stake controls' set-up from the player's presets, one of them edited into a kind its round
// cannot use.
TEST_F(ChangeCashTypes, SetUpFromTheBetPresets)
{
    CBetPresets presets;
    presets.m_keys = {"cbt.percent", "cbt.12", "cbt.bb", "cbt.percent", "cbt.min", "cbt.bb", "cbt.allin", "junk"};
    presets.m_bigBlinds = {1.5, 3.5, 4.5, 5.5};
    presets.m_percents = {10, 20, 30, 4000000000u};
    std::vector<std::unique_ptr<IChangeCashButton>> owned;
    std::array<IChangeCashButton*, 4> buttons{};
    for (std::size_t i = 0; i < 4; ++i)
    {
        owned.emplace_back(IChangeCashButton::createInstance(0, nullptr));
        buttons[i] = owned.back().get();
    }
    setUpChangeCashButtons(buttons, presets);

    // Button 1: a pre-flop "cbt.percent" is refused and left at "cbt.none"; its post-flop half.
    EXPECT_EQ(buttons[0]->preFlopType(), 0);
    EXPECT_EQ(buttons[0]->preFlopKey(), "cbt.none");
    EXPECT_EQ(buttons[0]->postFlopType(), 6);
    EXPECT_EQ(buttons[0]->postFlopKey(), "cbt.12");
    EXPECT_EQ(buttons[0]->percent(), 0);
    // Button 2: big blinds before the flop, a percentage after it.
    EXPECT_EQ(buttons[1]->preFlopType(), 4);
    EXPECT_DOUBLE_EQ(buttons[1]->bigBlinds(), 3.5);
    EXPECT_EQ(buttons[1]->postFlopType(), 9);
    EXPECT_EQ(buttons[1]->percent(), 20);
    // Button 3: a post-flop "cbt.bb" is refused.
    EXPECT_EQ(buttons[2]->preFlopType(), 1);
    EXPECT_DOUBLE_EQ(buttons[2]->bigBlinds(), 0.0);
    EXPECT_EQ(buttons[2]->postFlopType(), 0);
    EXPECT_EQ(buttons[2]->postFlopKey(), "cbt.none");
    // Button 4: an unknown post-flop key is no preset; the percentage is not taken.
    EXPECT_EQ(buttons[3]->preFlopType(), 3);
    EXPECT_EQ(buttons[3]->postFlopType(), 0);
    EXPECT_EQ(buttons[3]->postFlopKey(), "junk");
    EXPECT_EQ(buttons[3]->percent(), 0);
    // A place without a button is passed over.
    buttons[0] = nullptr;
    setUpChangeCashButtons(buttons, presets);

    // A round switch brings the preset in force.
    EXPECT_TRUE(buttons[1]->switchToPostFlop());
    EXPECT_EQ(buttons[1]->currentType(), 9);
    EXPECT_TRUE(buttons[1]->switchToPreFlop());
    EXPECT_EQ(buttons[1]->currentType(), 4);

    // A stored percentage past the int range is held at its largest value.
    presets.m_keys[7] = "cbt.percent";
    setUpChangeCashButtons(buttons, presets);
    EXPECT_EQ(buttons[3]->postFlopType(), 9);
    EXPECT_EQ(buttons[3]->percent(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace

}  // namespace zad_change_cash_button_test
