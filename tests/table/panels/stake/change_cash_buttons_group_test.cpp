#include "table/panels/stake/change_cash_buttons_group.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gui/change_cash_button.h"
#include "scl/button.h"
#include "scl/window.h"
#include "tests/support/captured_log.h"
#include "tests/table/panels/stake/stake_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_change_cash_buttons_group_test
{

namespace
{

using namespace staketest;
using Poker::forms::CChangeCashButtonsGroup;

class ClickCounter : public Poker::scl::IButtonEvents
{
public:
    void onClick(Poker::scl::IButton*) override { ++clicks; }
    int clicks = 0;
};

template <typename B>
class ChangeCashButtonsGroupTest : public StakeTest
{
protected:
    void open(const char* node)
    {
        host = std::make_unique<StakeHost<B>>(model.get(), skins(), node);
        host->onSetup = [this, node] {
            group = std::make_unique<CChangeCashButtonsGroup>(host->formWindow(), host->kind(), host.get(), &clicks,
                                                              &source);
            group->createButtons(host->getResLoader(), CStringUtf8(node));
        };
        ASSERT_TRUE(host->open());
    }
    void TearDown() override
    {
        group.reset();
        host.reset();
        StakeTest::TearDown();
    }
    std::string caption(std::size_t i)
    {
        CStringUtf8 text;
        group->buttonWindow(i)->getText(text);
        return str(text);
    }
    std::string tag(std::size_t i) { return str(group->buttonWindow(i)->tag()); }
    bool enabled(std::size_t i) { return group->buttonWindow(i)->isEnabled(); }

    // Raise 200 to 900, 100 to call, 50 already bet, a pot of 1000 after the call.
    void raiseSpot(char potType)
    {
        source.limits.raiseAvailable = true;
        source.limits.minRaiseFunds = 200;
        source.limits.stepFunds = 100;
        source.limits.callFunds = 100;
        source.limits.maxRaiseFunds = 900;
        source.limits.money = 3000;
        source.limits.bet = 50;
        source.limits.potAfterCall = 1000;
        source.limits.potType = potType;
    }

    TestStakeSource source;
    ClickCounter clicks;
    std::unique_ptr<StakeHost<B>> host;
    std::unique_ptr<CChangeCashButtonsGroup> group;
};

using Backends = testing::Types<Poker::gui::CWidgetPokerDialog, Poker::gui::CQuickPokerDialog>;
TYPED_TEST_SUITE(ChangeCashButtonsGroupTest, Backends);

// Five nodes give five buttons with consecutive ids; the fifth has no preset and stays hidden.
TYPED_TEST(ChangeCashButtonsGroupTest, BindsConsecutiveNodes)
{
    this->open("/stake_host");
    ASSERT_EQ(this->group->buttonCount(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(this->group->buttonWindow(i)->controlId(), 12501 + static_cast<int>(i));
    this->raiseSpot('U');
    this->group->loadKinds();
    this->group->update();
    this->group->setVisible(true);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(this->group->buttonWindow(i)->isHidden()) << i;
    EXPECT_TRUE(this->group->buttonWindow(4)->isHidden());
    EXPECT_EQ(this->caption(4), "");
    this->group->hideAll();
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(this->group->buttonWindow(i)->isHidden()) << i;

    // A skin without the third node binds two; the surplus buttons go.
    this->group->createButtons(this->host->getResLoader(), "/stake_gap");
    EXPECT_EQ(this->group->buttonCount(), 2u);
}

// The default presets before and after the flop at no-limit, pot-limit and fixed-limit tables.
TYPED_TEST(ChangeCashButtonsGroupTest, CaptionsAndStates)
{
    this->open("/stake_host");
    struct Case
    {
        char potType;
        bool postFlop;
        std::string captions[4];
        std::string tags[4];
        bool enabled[4];
    };
    const Case cases[] = {
        {'U', false, {"Min $200", "2.5 BB $200", "Pot $1100", "All-in $900"}, {"200", "200", "1100", "900"},
         {true, true, true, false}},
        {'U', true, {"Min $200", "1/2 $600", "Pot $1100", "All-in $900"}, {"200", "600", "1100", "900"},
         {true, true, true, false}},
        {'P', true, {"Min $200", "1/2 $500", "Pot $900", "All-in $900"}, {"200", "500", "900", "900"},
         {true, true, true, true}},
        {'L', true, {"Min $200", "1/2 $600", "Pot $1100", "All-in $900"}, {"200", "600", "1100", "900"},
         {true, true, true, false}},
    };
    this->group->markKindsDirty();
    for (const Case& c : cases)
    {
        this->raiseSpot(c.potType);
        this->source.postFlop = c.postFlop;
        this->group->update();
        for (std::size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ(this->caption(i), c.captions[i]) << c.potType << c.postFlop << i;
            EXPECT_EQ(this->tag(i), c.tags[i]) << c.potType << c.postFlop << i;
            EXPECT_EQ(this->enabled(i), c.enabled[i]) << c.potType << c.postFlop << i;
        }
    }
    // Percent and ante captions fill both places; a stack below the amount shows the stack.
    this->source.presets.m_keys[Poker::gui::CBetPresets::postFlopIndex(1)] = "cbt.percent";
    this->source.presets.m_percents[1] = 60;
    this->source.presets.m_bigBlinds[1] = 3.25;
    this->source.ante = true;
    this->group->markKindsDirty();
    this->raiseSpot('U');
    this->source.limits.money = 500;
    this->source.postFlop = true;
    this->group->update();
    EXPECT_EQ(this->caption(1), "60% $500");
    EXPECT_FALSE(this->enabled(1));
    this->source.postFlop = false;
    this->group->update();
    EXPECT_EQ(this->caption(1), "3.25 ante $275");
}

// Presets the settings store may hold that no button accepts: logged with the button's own
// texts, that preset left at none, the others and the later updates unharmed.
TYPED_TEST(ChangeCashButtonsGroupTest, RefusedPresetsAreSurvived)
{
    this->open("/stake_host");
    auto& keys = this->source.presets.m_keys;
    keys[Poker::gui::CBetPresets::preFlopIndex(0)] = "cbt.12";    // post-flop kind before the flop
    keys[Poker::gui::CBetPresets::postFlopIndex(1)] = "cbt.bb";   // big blinds after it
    keys[Poker::gui::CBetPresets::preFlopIndex(2)] = "cbt.huge";  // unknown: none
    this->source.presets.m_bigBlinds[3] = std::nan("");
    keys[Poker::gui::CBetPresets::preFlopIndex(3)] = "cbt.bb";
    zad::test::CapturedLog log("warn");
    this->group->markKindsDirty();
    this->raiseSpot('U');
    EXPECT_NO_THROW(this->group->update());
    const std::string logged = log.take();
    EXPECT_NE(logged.find("IChangeCashButton::setPreFlopType: Wrong pre-flop type"), std::string::npos) << logged;
    EXPECT_NE(logged.find("IChangeCashButton::setPostFlopType: Wrong post-flop type"), std::string::npos) << logged;
    EXPECT_EQ(this->group->button(0)->preFlopType(), 0);
    EXPECT_EQ(this->group->button(0)->postFlopType(), 1);
    EXPECT_EQ(this->group->button(1)->postFlopType(), 0);
    EXPECT_EQ(this->group->button(2)->preFlopType(), 0);
    EXPECT_EQ(this->caption(0), "");
    EXPECT_EQ(this->caption(3), "nan BB $200");
    EXPECT_FALSE(this->enabled(3));
    // Loaded once: a second update logs nothing more.
    this->group->update();
    EXPECT_EQ(log.take().find("Wrong"), std::string::npos);
}

// The row as a player sees it, at the skin's places.
TYPED_TEST(ChangeCashButtonsGroupTest, Picture)
{
    this->open("/stake_host");
    this->raiseSpot('U');
    this->group->loadKinds();
    this->group->update();
    this->group->setVisible(true);
    settle();
    const QImage image = this->host->grabbed();
    keepPicture(image, std::string("change_cash_buttons_") + (this->host->kind() == 1 ? "quick" : "widgets"));
    EXPECT_EQ(image.size(), QSize(420, 200));
    // Something of each of the four buttons (picture or caption) shows at its skin place; the
    // fifth's place is bare background.
    const auto drawnIn = [&](int x, int y, int w, int h) {
        int drawn = 0;
        for (int py = y; py < y + h; ++py)
            for (int px = x; px < x + w; ++px)
                drawn += colourAt(image, px, py) != "#102018" ? 1 : 0;
        return drawn;
    };
    for (int x : {10, 91, 172, 253})
        EXPECT_GT(drawnIn(x, 80, 76, 24), 50) << x;
    EXPECT_EQ(drawnIn(334, 80, 76, 24), 0);
    EXPECT_EQ(drawnIn(10, 110, 400, 80), 0);
    if (this->host->kind() == 0)
    {
        EXPECT_EQ(colourAt(image, 12, 82), "#503050");
    }
}

}  // namespace

}  // namespace zad_change_cash_buttons_group_test
