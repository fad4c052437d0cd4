// The insurance mini panel on the table test skin's "/insurance_mini_panel", opened by a stand-in
// of the table window: what the favourite and the others see, the countdown on the manual clock
// with its time bar, the select and tap hand-over to the full panel, and the closes.

#include "tests/table/panels/insurance/mini_panel_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_insurance_mini_panel_test
{

namespace
{

using namespace insurancetest;

// The same offer is opened twice, once from seat 1 and once from seat 4, so the differences come
// from the seat in the game state and not from the offer.
TEST_F(MiniPanelTest, TheFavouriteGetsTheButtonsTheOthersOnlyTheLabels)
{
    // The state has to be in the model before open, since the panel's seat and the insurance pause
    // are taken from it.
    receive(pausedState({0, 51, 22}, 1));
    auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
    IInsuranceMiniPanel* panel = open(*owner, offer());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(panel)->getSkinNodeName()), "/insurance_mini_panel");
    EXPECT_EQ(textOf(panel->label(IInsuranceMiniPanel::StPot)), "Pot " + str(money(1000)));
    EXPECT_EQ(textOf(panel->label(IInsuranceMiniPanel::StInvestment)), "Invested " + str(money(300)));
    EXPECT_EQ(textOf(panel->label(IInsuranceMiniPanel::StOuts)), "Outs 2");
    EXPECT_EQ(textOf(panel->label(IInsuranceMiniPanel::StOdds)), "Odds 4.0");
    EXPECT_EQ(textOf(panel->label(IInsuranceMiniPanel::StTimeoutCap)), "Time");
    EXPECT_EQ(textOf(panel->button(IInsuranceMiniPanel::BtnPass)), "Pass");
    // Secure shows 300 / 4.0 = 75, the premium whose payout covers the bet.
    EXPECT_EQ(textOf(panel->button(IInsuranceMiniPanel::BtnSecure)), "Secure " + str(money(75)));
    EXPECT_EQ(textOf(panel->button(IInsuranceMiniPanel::BtnMax)), "Max " + str(money(250)));
    EXPECT_EQ(textOf(panel->button(IInsuranceMiniPanel::BtnSelect)), "Select " + str(money(0)));
    EXPECT_TRUE(panel->button(IInsuranceMiniPanel::BtnSecure)->buttonWindow()->isEnabled());
    // No time-bank product on sale: neither its button nor its label.
    EXPECT_EQ(owner->askedKinds, std::vector<std::string>{"I"});
    EXPECT_FALSE(panel->isValid(IInsuranceMiniPanel::BtnProlongTime));
    EXPECT_FALSE(panel->isValid(IInsuranceMiniPanel::StProlongTime));
    EXPECT_EQ(panel->timeBankProduct(), nullptr);
    // A new offer: select, not buy.
    EXPECT_FALSE(panel->button(IInsuranceMiniPanel::BtnSelect)->buttonWindow()->isHidden());
    EXPECT_TRUE(panel->button(IInsuranceMiniPanel::BtnBuy)->buttonWindow()->isHidden());
    EXPECT_TRUE(panel->label(IInsuranceMiniPanel::StBuy)->staticWindow()->isHidden());
    // The bar lives on btn-pass.
    ASSERT_NE(panel->timeBar(), nullptr);
    // The bar is drawn on the pass button, so a panel without that button has nowhere to put it,
    // as the second half of the test shows.
    EXPECT_EQ(panel->timeBarHost(), panel->button(IInsuranceMiniPanel::BtnPass)->buttonWindow());

    // Seated at seat 4, the underdog: labels only.
    receive(pausedState({0, 51, 22}, 4));
    auto other = host<Poker::gui::CWidgetPokerDialog>(0);
    IInsuranceMiniPanel* watched = open(*other, offer());
    ASSERT_NE(watched, nullptr);
    // isValid tells whether the panel has the control at all, which is stronger than hidden or
    // disabled. Code that reaches for a button must therefore ask first when the player may be a
    // mere onlooker.
    for (auto index : {IInsuranceMiniPanel::BtnPass, IInsuranceMiniPanel::BtnSelect, IInsuranceMiniPanel::BtnSecure,
                       IInsuranceMiniPanel::BtnMax, IInsuranceMiniPanel::BtnProlongTime, IInsuranceMiniPanel::BtnBuy})
        EXPECT_FALSE(watched->isValid(index)) << index;
    EXPECT_EQ(textOf(watched->label(IInsuranceMiniPanel::StPot)), "Pot " + str(money(1000)));
    // With a label host missing, the bar has no host.
    EXPECT_EQ(watched->timeBarHost(), nullptr);
}

// A selection with an amount swaps select for buy, and the labels swap with the buttons. The two
// must not show together.
TEST_F(MiniPanelTest, AChosenSelectionShowsBuyWithAmountAndSubAmount)
{
    receive(pausedState({0, 51, 22}, 1));
    auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
    IInsuranceMiniPanel* panel = open(*owner, offer(), CInsuranceSelection{120, 30, {44}});
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->button(IInsuranceMiniPanel::BtnSelect)->buttonWindow()->isHidden());
    EXPECT_FALSE(panel->button(IInsuranceMiniPanel::BtnBuy)->buttonWindow()->isHidden());
    // The button shows the sum the player pays, 120 + 30 = 150, while the request carries the two
    // parts separately.
    EXPECT_EQ(textOf(panel->button(IInsuranceMiniPanel::BtnBuy)), "Buy " + str(money(150)));
    EXPECT_FALSE(panel->label(IInsuranceMiniPanel::StBuy)->staticWindow()->isHidden());
    EXPECT_TRUE(panel->label(IInsuranceMiniPanel::StSelect)->staticWindow()->isHidden());
}

// The insurance is forced when there is a turn amount and the outs exceed the allowed number. Here
// 5 is over 4, and the player can no longer choose a smaller or larger premium.
TEST_F(MiniPanelTest, AutoMandatoryHidesTheTimeoutAndLocksSecureAtTheMaxAmount)
{
    receive(pausedState({0, 51, 22}, 1));
    auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
    // turn 300 and 5 outs over the 4 two players may use.
    IInsuranceMiniPanel* panel = open(*owner, offer(10, 300, 5));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isAutoMandatory());
    // Max falls from the free maximum to the forced premium, 300 / 4 = 75, the same as secure.
    EXPECT_EQ(panel->maxButtonAmount(), 75);
    // Both the time and its caption are gone as controls, not just blank, so the countdown has no
    // label to write to in this mode.
    EXPECT_FALSE(panel->isValid(IInsuranceMiniPanel::StTimeout));
    EXPECT_FALSE(panel->isValid(IInsuranceMiniPanel::StTimeoutCap));
    EXPECT_FALSE(panel->button(IInsuranceMiniPanel::BtnSecure)->buttonWindow()->isEnabled());
    EXPECT_EQ(textOf(panel->button(IInsuranceMiniPanel::BtnSecure)), "Secure " + str(money(75)));
    EXPECT_EQ(textOf(panel->button(IInsuranceMiniPanel::BtnMax)), "Max " + str(money(75)));
}

// A single out has no odds in the configuration. The look-up answers -1, and the label prints that
// value as it is instead of staying empty.
TEST_F(MiniPanelTest, OddsMissingShowMinusOne)
{
    receive(pausedState({0, 51, 22}, 1));
    auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
    IInsuranceMiniPanel* panel = open(*owner, offer(10, 0, 1));
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(panel->oddsFor(1), -1.0);
    EXPECT_EQ(textOf(panel->label(IInsuranceMiniPanel::StOdds)), "Odds -1.0");
}

// One body serves both kinds of host window, so widgets and quick must show the same texts and the
// same bar pixels. The name goes into the messages and picture files to tell the runs apart.
template <typename HostBase, typename Fixture>
void countsDown(Fixture& test, std::int32_t kind, const char* name)
{
    // The manual clock must stand before the panel opens, because the countdown starts from the
    // time read then.
    zad::test::ManualClock clock;
    test.receive(pausedState({0, 51, 22}, 1));
    // The word template is required here: test has a dependent type, and without it the compiler
    // would read the bracket as less-than.
    auto owner = test.template host<HostBase>(kind);
    IInsuranceMiniPanel* panel = test.open(*owner, offer(10));
    ASSERT_NE(panel, nullptr);
    Poker::gui::IPokerDialog& dialog = *dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    // Builds the expected label, a formatted duration followed by the bare seconds, such as "(10)"
    // at the start. The duration is formatted with the panel's own dialog, so the language
    // matches.
    auto timeoutText = [&](std::int32_t seconds) {
        return "Left " + str(Poker::utils::formatDuration(seconds, dialog)) + " (" + std::to_string(seconds) + ")";
    };
    EXPECT_EQ(textOf(panel->label(IInsuranceMiniPanel::StTimeout)), timeoutText(10)) << name;
    Poker::scl::CTimer* timer = formOf(panel).timer(IInsuranceMiniPanel::kTimerId);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isRunning());
    // The bar is read from a grabbed picture, so the window needs a moment of the event loop to
    // paint first.
    spinFor(50);
    // btn-pass at (10, 110), 100 x 24: the bar fills it, then shrinks from the right.
    const QPoint probe(10 + 80, 110 + 2);
    QImage full = owner->grabbed();
    keepPicture(full, std::string("mini_panel_") + name + "_start");
    EXPECT_EQ(QColor(full.pixel(probe)), QColor("#30C030")) << name;

    clock.advance(3000);
    // The label changes on a tick of the panel, so the step of the clock and the tick belong
    // together.
    tick(panel);
    EXPECT_EQ(textOf(panel->label(IInsuranceMiniPanel::StTimeout)), timeoutText(7)) << name;
    spinFor(50);
    QImage later = owner->grabbed();
    keepPicture(later, std::string("mini_panel_") + name + "_7s");
    // 60 pixels in is still under the 70 pixel bar. Together with the probe this pins the bar's
    // end between the two and shows that it shrinks from the right.
    EXPECT_EQ(QColor(later.pixel(10 + 60, 110 + 2)), QColor("#30C030")) << name;
    EXPECT_EQ(QColor(later.pixel(probe)), QColor("#603030")) << name << ": the button's own picture shows";
    EXPECT_EQ(panel->offerWithRemainingTime().m_timeout, 7u);

    // Now 11 seconds have passed for an offer of 10. The tick comes late on purpose: label and
    // offer must stop at 0 and not show -1.
    clock.advance(8000);
    tick(panel);
    EXPECT_EQ(textOf(panel->label(IInsuranceMiniPanel::StTimeout)), timeoutText(0)) << name;
    // The timer is looked up again instead of using the earlier pointer, as stopping it may also
    // remove it. Either outcome counts as stopped.
    Poker::scl::CTimer* stopped = formOf(panel).timer(IInsuranceMiniPanel::kTimerId);
    EXPECT_TRUE(stopped == nullptr || !stopped->isRunning()) << name;
    EXPECT_EQ(panel->offerWithRemainingTime().m_timeout, 0u);
    spinFor(50);
    QImage out = owner->grabbed();
    // Five pixels in is where the last rest of a bar would be, so the button's own colour there
    // means the bar is fully gone.
    EXPECT_EQ(QColor(out.pixel(10 + 5, 110 + 2)), QColor("#603030")) << name << ": no bar left";

    // Another offer arrives: a new clock.
    panel->updateTimeout(20);
    // rfind with position 0 finds the text only at the very start, so this checks that the label
    // begins with the new duration.
    EXPECT_EQ(textOf(panel->label(IInsuranceMiniPanel::StTimeout)).rfind(
                  "Left " + str(Poker::utils::formatDuration(20, dialog)), 0),
              0u);
    clock.advance(1500);
    // No tick is needed here, since the remaining time is worked out from the clock on demand: 20
    // - 1.5 = 18.5, cut down to 18.
    EXPECT_EQ(panel->offerWithRemainingTime().m_timeout, 18u);
}

TEST_F(MiniPanelTest, TheCountdownTicksStopsAtZeroAndRestartsWidgets)
{
    // Kind 0 goes with the widget host and kind 1 with the quick host, and the two arguments must
    // agree.
    countsDown<Poker::gui::CWidgetPokerDialog>(*this, 0, "widgets");
}

TEST_F(MiniPanelTest, TheCountdownTicksStopsAtZeroAndRestartsQuick)
{
    countsDown<Poker::gui::CQuickPokerDialog>(*this, 1, "quick");
}

// The full panel must not start its own full countdown, or the player would gain time by
// switching. It gets the offer with what is left: 10 - 4.2 = 5.8, cut down to 5.
TEST_F(MiniPanelTest, SelectAndTapHandTheOfferToTheFullPanelWithTheRemainingTime)
{
    zad::test::ManualClock clock;
    receive(pausedState({0, 51, 22}, 1));
    for (const bool viaTap : {false, true})
    {
        // Each round opens a fresh panel under a fresh owner. The clock runs on from round to
        // round, which does no harm because a panel counts from its own opening.
        auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
        IInsuranceMiniPanel* panel = open(*owner, offer(10), CInsuranceSelection{0, 0, {45}});
        ASSERT_NE(panel, nullptr);
        clock.advance(4200);
        if (viaTap)
            panel->onStaticClick(panel->label(IInsuranceMiniPanel::StTap));
        else
            panel->onClick(panel->button(IInsuranceMiniPanel::BtnSelect));
        // The size is asserted before the element is read. The full panel is asked for during the
        // click itself, while the mini panel's close follows later through the event loop.
        ASSERT_EQ(owner->shown.size(), 1u) << viaTap;
        EXPECT_TRUE(owner->shown[0].full);
        EXPECT_EQ(owner->shown[0].offer.m_timeout, 5u);
        // The chosen outs travel along even though both amounts are still 0, so the full panel can
        // open with them marked.
        EXPECT_EQ(owner->shown[0].selection.outs, std::vector<std::int32_t>{45});
        EXPECT_TRUE(spinUntil([&] { return !owner->closes.empty(); }));
        EXPECT_EQ(owner->closes, std::vector<std::int32_t>{1});
    }
}

// Three notifications each change one condition: right table but still paused, resumed but wrong
// table, then resumed and right table. Only the last may close, which shows that both conditions
// are needed.
TEST_F(MiniPanelTest, AGameStateWithoutTheInsurancePauseClosesWithZero)
{
    receive(pausedState({0, 51, 22}, 1));
    auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
    IInsuranceMiniPanel* panel = open(*owner, offer());
    ASSERT_NE(panel, nullptr);
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    // Still paused for insurance, or another table: stays.
    dialog->handleNotification(Poker::cdm::CNotification(IInsuranceMiniPanel::kGameStateChanged, kTable));
    spinFor(300);
    EXPECT_TRUE(owner->closes.empty());
    Poker::CClientGameState resumed = pausedState({0, 51, 22, 7}, 1);
    resumed.tablePauseType = 'N';
    // Receiving the state alone does not close the panel; it looks at the state when it is
    // notified about its own table.
    receive(resumed);
    dialog->handleNotification(Poker::cdm::CNotification(IInsuranceMiniPanel::kGameStateChanged, kTable + 1));
    spinFor(300);
    EXPECT_TRUE(owner->closes.empty());
    dialog->handleNotification(Poker::cdm::CNotification(IInsuranceMiniPanel::kGameStateChanged, kTable));
    EXPECT_TRUE(spinUntil([&] { return !owner->closes.empty(); }));
    // The code 0 sets this close apart from the 1 given after an accepted decision or a hand-over
    // to the full panel.
    EXPECT_EQ(owner->closes, std::vector<std::int32_t>{0});
}

// The price arrives as text and has to be read as a number. A price that cannot be read costs the
// panel its time-bank offer and nothing else.
TEST_F(MiniPanelTest, ATimeBankProductGivesTheProlongButtonAndABadPriceStaysInside)
{
    receive(pausedState({0, 51, 22}, 1));
    auto product = std::make_shared<Poker::cc::CClubPurchasingProduct>();
    product->id = 31;
    product->type = "I";
    product->time = 30;
    product->price = "250";
    auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
    owner->products = {product};
    IInsuranceMiniPanel* panel = open(*owner, offer());
    ASSERT_NE(panel, nullptr);
    Poker::gui::IPokerDialog& dialog = *dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    // These are shared pointers, so the panel must hold the very product of the owner's list, not
    // an equal copy.
    EXPECT_EQ(panel->timeBankProduct(), product);
    EXPECT_EQ(textOf(panel->button(IInsuranceMiniPanel::BtnProlongTime)),
              "+" + str(Poker::utils::formatDuration(30, dialog)) + " for " + str(money(250)));
    EXPECT_EQ(textOf(panel->label(IInsuranceMiniPanel::StProlongTime)),
              "More time " + str(Poker::utils::formatDuration(30, dialog)));

    // The product is changed in place and given to a second owner, so the price is the one thing
    // that differs from the good case.
    product->price = "2,50";
    auto other = host<Poker::gui::CWidgetPokerDialog>(0);
    other->products = {product};
    IInsuranceMiniPanel* bad = open(*other, offer());
    ASSERT_NE(bad, nullptr) << "the set-up goes on";
    EXPECT_FALSE(bad->isValid(IInsuranceMiniPanel::BtnProlongTime));
    EXPECT_EQ(bad->timeBankProduct(), nullptr);
    EXPECT_TRUE(bad->isValid(IInsuranceMiniPanel::BtnPass));
    // The pass button and the time bar show that the failed price did not cut the rest of the
    // set-up short.
    EXPECT_NE(bad->timeBar(), nullptr);
}

}  // namespace

namespace
{

using namespace insurancetest;

// The name is built from kind, orientation and phone layout, but a node missing from the skin
// falls back to a name that exists. Orientation 1 is the one that asks for the vertical form; 2 is
// treated like 0.
TEST_F(MiniPanelTest, NodeNamesByOrientationAndPhoneLayout)
{
    struct Case
    {
        const char* kind;
        std::int32_t orientation;
        bool phone;
        const char* node;
    } cases[] = {
        {"mini", 0, false, "/insurance_mini_panel"},
        {"mini", 1, false, "/insurance_mini_panel"},  // no "_vertical" node
        {"mini", 0, true, "/insurance_mini_panel_xphone"},
        {"mini", 1, true, "/insurance_mini_panel_vertical_xphone"},
        {"mini", 2, true, "/insurance_mini_panel_xphone"},
        {"full", 0, false, "/insurance_full_panel"},
        {"full", 1, false, "/insurance_full_panel_vertical"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(IInsuranceMiniPanel::nodeName(m_loader, c.kind, c.orientation, c.phone)), c.node)
            << c.kind << " " << c.orientation << " " << c.phone;
}

// The range must be a finite number. "nan" and "1e999" matter because a number parser may accept
// the first and overflow on the second, and neither can be used as an angle.
TEST_F(MiniPanelTest, TimeBarNumbersThatAreNoNumberGiveNoBar)
{
    struct Case
    {
        const char* range;
        bool bar;
    } cases[] = {{"abc", false}, {"nan", false}, {"1e999", false}, {"", false}, {"0", true}, {"180", true}};
    receive(pausedState({0, 51, 22}, 1));
    for (const Case& c : cases)
    {
        // Every round edits its own copy of the skin, so the shared skin stays as it is and one
        // round's range cannot reach the next.
        zad::test::TestSkinCopy copy;
        const std::string file = "skins/table/base/res.xml";
        zad::test::setSkinAttribute(copy, file, "/insurance_mini_panel/timeoutbar-props", "type", "round");
        zad::test::setSkinAttribute(copy, file, "/insurance_mini_panel/timeoutbar-props", "range", c.range);
        // The start angle is a good number in all rounds, so a missing bar can be blamed on the
        // range alone.
        zad::test::setSkinAttribute(copy, file, "/insurance_mini_panel/timeoutbar-props", "angleStart", "90");
        const CStringUtf8 root((copy.contentPath() + "skins/table/base").c_str());
        m_provider.setRoot(root);
        // The loader has already read the standard skin, so it must load the edited file before
        // the panel opens.
        m_loader.load(Poker::gui::joinPaths(root, "res.xml"));
        auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
        IInsuranceMiniPanel* panel = open(*owner, offer());
        ASSERT_NE(panel, nullptr) << c.range;
        EXPECT_TRUE(panel->isValid(IInsuranceMiniPanel::BtnPass)) << c.range << ": the set-up went on";
        EXPECT_EQ(panel->timeBar() != nullptr, c.bar) << c.range;
        if (c.bar)
        {
            // A bar alone is not enough: type "round" must give the rounded kind and not the
            // straight one.
            EXPECT_NE(dynamic_cast<Poker::gui::CRoundedTimeBar*>(panel->timeBar().get()), nullptr) << c.range;
        }
        owner.reset();
        // Windows released with deleteLater go away only when such events are handled. Forcing
        // that here removes them while the skin copy still exists and before the next round loads
        // another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

}  // namespace zad_insurance_mini_panel_test
