// The insurance full panel on the table test skin's "/insurance_full_panel_vertical" (the whole
// panel) and "/insurance_full_panel" (the board alone), opened by a stand-in of the table window:
// the slider's steps, the figures, the control states of both roles, the hand-over back to the
// mini panel, the decision read back at a scripted game server, and the slider drawn on both back
// ends.

#include <limits>
#include <sstream>

#include "protocol/records/currency_info.h"
#include "table/panels/insurance/insurance_full_panel.h"
#include "tests/table/panels/insurance/insurance_room_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_insurance_full_panel_test
{

namespace
{

using namespace insurancetest;
using Poker::forms::IInsuranceFullPanel;

// Hold'em odds 8 from 2 outs, 6 from 4, 4 from 8; two players in the hand may use maxUsedOuts.
std::string configText(std::uint32_t maxUsedOuts, const std::string& extra)
{
    // The extra text becomes a sibling of the odds and player limits, so a test can add a step
    // table or the sub-insurance property without touching the rest. An out count between two
    // items takes the lower item's odds, as 7 outs give 6, and a count below the first item, such
    // as 1, has none.
    return R"(<mini-config><custom-options/><rate-table/>)"
           R"(<insurance-odds><odds game-type="gt.holdem"><item outs="2" odds="8"/><item outs="4" odds="6"/>)"
           R"(<item outs="8" odds="4"/></odds></insurance-odds>)"
           R"(<insurance-players><players num="2"><property-uint name="MaxUsedOuts" value=")" +
           std::to_string(maxUsedOuts) + R"("/></players></insurance-players>)" + extra + "</mini-config>";
}

// pot 10000, invested 3000, the whole pot insurable, 8 outs (sevens and eights), 10 seconds.
Poker::CInsuranceOffer fullOffer(std::int64_t pot = 10000, std::int64_t turn = 0, std::size_t outs = 8)
{
    // Only the pot, the turn premium and the number of outs vary, because the expected figures of
    // the tests derive from them. With the defaults the highest premium is 10000 / 4 = 2500, the
    // pot divided by the odds of 8 outs.
    Poker::CInsuranceOffer o;
    o.m_favSeatIdx = 1;
    o.m_potIdx = 3;
    o.m_pot = pot;
    o.m_bet = 3000;
    o.m_timeout = 10;
    o.m_turn = turn;
    o.m_maxPotPart = 1.0;
    // Card codes grow by four per rank with the suit in the remainder: 24 to 27 are the sevens and
    // 28 to 31 the eights. A call with fewer outs therefore keeps only the low codes, for instance
    // 24 and 25 for two.
    for (std::size_t i = 0; i < outs; ++i) o.m_outs.push_back(static_cast<std::int32_t>(24 + i));
    // Two seats, to match the players entry for two in configText. Seat 1 is the favourite named
    // above, so a client seated there may decide and a client at seat 4 only watches.
    o.m_seats = {{4, 0.25f, static_cast<std::uint32_t>(outs)}, {1, 0.75f, 0}};
    return o;
}

std::vector<std::int64_t> range(std::int64_t from, std::int64_t to, std::int64_t by)
{
    // The end value is included only when the step lands on it, so range(0, 10, 4) would stop at
    // 8. Step lists with a shorter last gap are written out by hand in the tests.
    std::vector<std::int64_t> out;
    for (std::int64_t v = from; v <= to; v += by) out.push_back(v);
    return out;
}

// Fixture of the tests that need no game server. SetUp gives a plain configuration and a currency
// of two decimals. A test that wants something else calls configure or setPrecision again before
// it opens the panel with openFull.
class FullPanelTest : public MiniPanelTest
{
public:
    void SetUp() override
    {
        MiniPanelTest::SetUp();
        // Ten usable outs are more than the eight of fullOffer, so auto-mandatory insurance does
        // not arise unless a test lowers the limit.
        configure(10, "");
        setPrecision(2);
    }

    void configure(std::uint32_t maxUsedOuts, const std::string& extra)
    {
        // This runs several times on the same model, and the tests rely on each load replacing the
        // last. The first test goes from a step of 500 to a table that does not cover its maximum
        // and then expects the default step, which a leftover item would spoil.
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(configText(maxUsedOuts, extra).c_str()));
        m_model->miniConfig().load(document.root());
    }

    void setPrecision(std::int32_t decimals)
    {
        // The id is the same in each call, so a later call is meant to change the decimals of this
        // one currency rather than to add another.
        Poker::CCurrencyInfo currency;
        currency.setId(7);
        currency.setMt('R');
        currency.setPrec(decimals);
        currency.setFlags(Poker::CCurrencyInfo::kActive);
        m_model->currencies().updateCurrency(currency);
    }

    // Opens the panel through the owner's createPanel, as the table window would, and hands it to
    // keepPanel, so callers use the returned pointer but never delete it. The result is null when
    // no panel was made, hence the ASSERT_NE after each call. Without a selection argument the
    // panel starts with nothing carried over.
    template <typename HostBase>
    IInsuranceFullPanel* openFull(OwnerHost<HostBase>& owner, const Poker::CInsuranceOffer& o,
                                  const CInsuranceSelection& selection = CInsuranceSelection())
    {
        // The factory works with IPokerPanel while the tests want IInsuranceFullPanel, so
        // dynamic_cast crosses between the two interfaces on the way in and again on the way out.
        Poker::gui::IPokerPanel* made = owner.createPanel(
            &owner,
            [&]() -> Poker::gui::IPokerPanel* {
                return dynamic_cast<Poker::gui::IPokerPanel*>(
                    IInsuranceFullPanel::createInstance(&owner, o, selection));
            },
            false, false);
        owner.keepPanel(made);
        if (made == nullptr)
            return nullptr;
        made->panelWindow()->showWindow(true);
        return dynamic_cast<IInsuranceFullPanel*>(made);
    }

    // The whole panel: the owner in portrait.
    template <typename HostBase>
    std::unique_ptr<OwnerHost<HostBase>> portraitHost(std::int32_t kind)
    {
        // The kind has to agree with the host class: 0 goes with the Widgets dialog and 1 with the
        // Quick dialog. The orientation is set before a panel is opened because it decides which
        // skin node the panel takes, and 0 would give the board without a slider.
        auto made = host<HostBase>(kind);
        made->orientation = 1;
        return made;
    }
};

void click(IInsuranceFullPanel* panel, std::int32_t id)
{
    // The slider, cancel and select ids all go through the mini panel's clickButton, so one set of
    // ids serves both panels. The call reaches the handling even if the button is disabled, which
    // the auto-mandatory case depends on.
    panel->mini().clickButton(id);
}

void untick(IInsuranceFullPanel* panel, std::size_t index)
{
    // The index counts the boxes in the order of sortedOuts, not the order of the offer: box 0 is
    // the card 31 although the offer begins with 24. An unticked box keeps its place, so later
    // indexes do not shift. A failed ASSERT_LT leaves only this helper, and the calling test goes
    // on.
    const auto& checks = panel->board().outs().checks();
    ASSERT_LT(index, checks.size());
    checks[index]->setChecked(false, true);
}

std::string enabled(Poker::scl::IWindow* window)
{
    // The order of the checks matters: a window that does not exist must not be asked for its
    // state, and a hidden one reads "hidden" whether it is enabled or not.
    if (window == nullptr || !window->isValid())
        return "none";
    if (window->isHidden())
        return "hidden";
    return window->isEnabled() ? "on" : "off";
}

// The states of the slider, its buttons, the out boxes and the mini panel's pass, select and buy.
std::string states(IInsuranceFullPanel* panel)
{
    // The button object itself is used without a check, so it has to exist even on a skin that
    // lacks the button. Only its window may be missing, and that reads "none".
    auto full = [&](IInsuranceFullPanel::ButtonIndex index)
    { return enabled(panel->button(index)->buttonWindow()); };
    auto mini = [&](IInsuranceMiniPanel::ButtonIndex index)
    { return enabled(panel->mini().button(index)->buttonWindow()); };
    std::string boxes = "none";
    for (const auto& box : panel->board().outs().checks())
    {
        const std::string state = enabled(dynamic_cast<Poker::scl::IWindow*>(box.get()));
        // Folds all boxes into one word, with "none" standing for nothing seen yet. Boxes on, on,
        // off, on give "on", "on", "mixed", "mixed": no single box ever reads "mixed", so once the
        // word is reached it stays.
        boxes = boxes == "none" || boxes == state ? state : "mixed";
    }
    std::ostringstream out;
    out << "slider " << enabled(dynamic_cast<Poker::scl::IWindow*>(panel->slider())) << ", min "
        << full(IInsuranceFullPanel::BtnSliderMin) << ", minus " << full(IInsuranceFullPanel::BtnSliderMinus)
        << ", secure " << full(IInsuranceFullPanel::BtnSliderSecure) << ", plus "
        << full(IInsuranceFullPanel::BtnSliderPlus) << ", max " << full(IInsuranceFullPanel::BtnSliderMax)
        << ", boxes " << boxes << ", pass " << mini(IInsuranceMiniPanel::BtnPass) << ", select "
        << mini(IInsuranceMiniPanel::BtnSelect);
    return out.str();
}

std::int32_t position(IInsuranceFullPanel* panel)
{
    // Reads the slider without a check, so callers make sure of isSliderValid first when the skin
    // may have no slider.
    return panel->slider()->value();
}

TEST_F(FullPanelTest, SliderStepsFromTheOddsTheTurnTheStepTableAndTheCurrency)
{
    // This is 2^62, where a double can no longer hold each whole number. A quarter of it, 2^60, is
    // still a whole amount, so the last step can be compared exactly.
    const std::int64_t huge = std::int64_t{1} << 62;
    struct Case
    {
        const char* name;
        std::int64_t pot;
        std::int64_t turn;
        std::size_t outs;
        std::int32_t decimals;
        std::string stepTable;
        std::size_t untickedOuts;
        std::vector<std::int64_t> steps;
    };
    // Covers each maximum from 0 up to the largest 64-bit value, so that a case using it tests the
    // step itself and not whether an item was found.
    const std::string wholeRange = R"(min="0" max="9223372036854775807")";
    // The expected lists follow from max = pot / odds and min = turn / odds. A pot of 10000 at
    // odds 4 ends at 2500, and a turn premium of 400 starts at 100. A pot of 4 without decimals
    // has a maximum of 1, whose default step, a tenth of a unit, comes out as 0 and is then taken
    // as 1, giving 0 and 1.
    const Case cases[] = {
        {"no step table, two decimals", 10000, 0, 8, 2, "", 0, range(0, 2500, 100)},
        {"a turn premium raises the first step", 10000, 400, 8, 2, "", 0, range(100, 2500, 100)},
        {"the step table's step", 10000, 0, 8, 2, R"(<item min="0" max="100000" step="500"/>)", 0,
         range(0, 2500, 500)},
        {"a table without an item for max", 10000, 0, 8, 2, R"(<item min="0" max="100" step="7"/>)", 0,
         range(0, 2500, 100)},
        {"a server step of 0", 10000, 0, 8, 2, R"(<item )" + wholeRange + R"( step="0"/>)", 0,
         range(0, 2500, 100)},
        {"a negative server step is one unit", 40, 0, 8, 2, R"(<item )" + wholeRange + R"( step="-5"/>)", 0,
         range(0, 10, 1)},
        {"a tenth of a unit without decimals", 4, 0, 8, 0, "", 0, {0, 1}},
        // Two of eight outs unticked: odds 6 from 4 outs, max 10000 / 6 rounded up.
        {"fewer outs, other odds",
         10000,
         0,
         8,
         2,
         "",
         2,
         {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1667}},
        {"one out has no odds", 10000, 0, 1, 2, "", 0, {}},
        {"no out chosen", 10000, 0, 2, 2, "", 2, {}},
    };
    for (const Case& c : cases)
    {
        // An empty table leaves the whole element out, so those cases test a configuration without
        // slider steps and not one with an empty list.
        configure(10, c.stepTable.empty()
                          ? ""
                          : "<insurance-slider-steps>" + c.stepTable + "</insurance-slider-steps>");
        setPrecision(c.decimals);
        receive(pausedState({0, 51, 22}, 1));
        auto owner = portraitHost<Poker::gui::CWidgetPokerDialog>(0);
        IInsuranceFullPanel* panel = openFull(*owner, fullOffer(c.pot, c.turn, c.outs));
        ASSERT_NE(panel, nullptr) << c.name;
        ASSERT_TRUE(panel->isSliderValid()) << c.name;
        // Each untick recalculates the steps, so the list checked below belongs to the last one.
        for (std::size_t i = 0; i < c.untickedOuts; ++i) untick(panel, i);
        EXPECT_EQ(panel->steps(), c.steps) << c.name;
        // The slider counts positions in the step list, not amounts: with steps 0, 100, ..., 2500
        // it runs from 0 to 25. This keeps 64-bit amounts out of a 32-bit slider. An empty list
        // has to give the range 0 to 0 and an amount of 0.
        EXPECT_EQ(panel->slider()->minimum(), 0) << c.name;
        EXPECT_EQ(panel->slider()->maximum(),
                  c.steps.empty() ? 0 : static_cast<std::int32_t>(c.steps.size()) - 1)
            << c.name;
        EXPECT_EQ(position(panel), 0) << c.name;
        EXPECT_EQ(panel->sliderAmount(), c.steps.empty() ? 0 : c.steps.front()) << c.name;
    }

    // A pot from the network far beyond 2^53 with a step of one unit: a bounded slider whose steps
    // are whole amounts and whose last is max exactly.
    configure(10, "<insurance-slider-steps><item " + wholeRange + R"( step="1"/></insurance-slider-steps>)");
    receive(pausedState({0, 51, 22}, 1));
    auto owner = portraitHost<Poker::gui::CWidgetPokerDialog>(0);
    IInsuranceFullPanel* panel = openFull(*owner, fullOffer(huge));
    ASSERT_NE(panel, nullptr);
    const std::vector<std::int64_t>& steps = panel->steps();
    // An assertion rather than an expectation, because the code below reads steps[1] and the last
    // but one element.
    ASSERT_GE(steps.size(), 2u);
    EXPECT_LE(steps.size(), static_cast<std::size_t>(Poker::forms::kMaxSliderPositions) + 2);
    EXPECT_EQ(steps.front(), 0);
    EXPECT_EQ(steps.back(), huge / 4);
    const std::int64_t step = steps[1] - steps[0];
    // The loop leaves out the last gap, which may be shorter than the others because the list is
    // closed with max. The check after it only asks that this gap is not zero, so max is not
    // listed twice.
    for (std::size_t i = 1; i + 1 < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], step) << i;
    EXPECT_GT(steps.back(), steps[steps.size() - 2]);
}

TEST_F(FullPanelTest, TheStepListAlwaysEndsWithMax)
{
    const std::int64_t top = std::numeric_limits<std::int64_t>::max();
    struct Case
    {
        std::int64_t min, max, step;
        std::vector<std::int64_t> steps;
    };
    // After min the list goes on with multiples of the step, not with min plus the step: 3 to 10
    // by 4 gives 3, 4, 8, 10. A step of 0 or below counts as 1. When min is not below max the list
    // is min alone, so 20 to 10 gives 20. With step and max both at the largest 64-bit value, a
    // further addition would overflow, so the list must stop at two entries.
    const Case cases[] = {
        {0, 1, 0, {0, 1}},         {0, 5, -3, {0, 1, 2, 3, 4, 5}},
        {0, 10, 4, {0, 4, 8, 10}}, {3, 10, 4, {3, 4, 8, 10}},
        {20, 10, 4, {20}},         {0, 0, 4, {0}},
        {7, -1, 1, {7}},           {0, top, top, {0, top}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Poker::forms::insuranceSliderSteps(c.min, c.max, c.step), c.steps)
            << c.min << " " << c.max << " " << c.step;
    // Counting by one to the largest 64-bit value could never be stored, so the step has to be
    // widened until the number of positions is bounded, while the end must still be max itself.
    const std::vector<std::int64_t> wide = Poker::forms::insuranceSliderSteps(0, top, 1);
    EXPECT_LE(wide.size(), static_cast<std::size_t>(Poker::forms::kMaxSliderPositions) + 2);
    EXPECT_EQ(wide.back(), top);

    // A twentieth of max in currency units: below 0.1 a tenth of a unit, below 1 one unit, else
    // rounded half away from zero.
    EXPECT_EQ(Poker::forms::defaultInsuranceSliderStep(2500, 100), 100);
    // The second argument is the number of smallest units in one currency unit. Here max is 1.00,
    // a twentieth is 0.05, which is below 0.1, so the step is a tenth of a unit: 10.
    EXPECT_EQ(Poker::forms::defaultInsuranceSliderStep(100, 100), 10);
    EXPECT_EQ(Poker::forms::defaultInsuranceSliderStep(1000, 100), 100);
    // A twentieth of 50.00 is 2.5, which goes to 3. Rounding half to even would give 2, so this
    // case pins the direction.
    EXPECT_EQ(Poker::forms::defaultInsuranceSliderStep(5000, 100), 300);
    // Without decimals a tenth of a unit cannot be expressed and becomes 0, which
    // insuranceSliderSteps then treats as 1.
    EXPECT_EQ(Poker::forms::defaultInsuranceSliderStep(1, 1), 0);
}

TEST_F(FullPanelTest, TheFiguresFollowTheSliderAndTheChosenOuts)
{
    configure(10, R"(<property-bool name="EnableSubInsurance" value="true"/>)");
    receive(pausedState({0, 51, 22}, 1));
    auto owner = portraitHost<Poker::gui::CWidgetPokerDialog>(0);
    IInsuranceFullPanel* panel = openFull(*owner, fullOffer(10000, 400));
    ASSERT_NE(panel, nullptr);
    IInsuranceMiniPanel& mini = panel->mini();
    EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(panel)->getSkinNodeName()),
              "/insurance_full_panel_vertical");
    // The full panel's own texts over the mini panel's; btn-slider-max says "Max" once values ran.
    EXPECT_EQ(textOf(mini.label(IInsuranceMiniPanel::StPot)), "Whole pot " + str(money(10000)));
    EXPECT_EQ(textOf(mini.label(IInsuranceMiniPanel::StInvestment)), "Invested " + str(money(3000)));
    EXPECT_EQ(textOf(mini.button(IInsuranceMiniPanel::BtnPass)), "No insurance");
    EXPECT_EQ(textOf(panel->button(IInsuranceFullPanel::BtnSliderMax)), "Max");
    EXPECT_EQ(textOf(panel->button(IInsuranceFullPanel::BtnCancel)), "Cancel");
    EXPECT_EQ(textOf(panel->label(IInsuranceFullPanel::StInsuranceCap)), "Premium");
    EXPECT_EQ(textOf(panel->label(IInsuranceFullPanel::StEqual)), "=");

    // The rows run one after another on the same panel, so each begins where the last one ended.
    // The position of a row therefore matters: "untick two" expects six outs because "untick one"
    // already took one away.
    struct Step
    {
        const char* action;
        std::size_t untick;  // an out box to untick, or none
        std::int32_t button;
        std::string outs, premium, odds, payout, select, mandatory;
    };
    // Larger than any box index of the offer, so it can never be taken for a real out.
    const std::size_t none = 99;
    // 8 outs odds 4 (no sub-insurance with every out); 6 outs odds 6, the 2 left odds 8: sub amount
    // (400 + premium) / 8 rounded up; the minimum (8 + 1) x 400 / 6 / 8 = 75.
    const Step steps[] = {
        {"opened", none, -1, "Chosen 8", str(money(100)), "4.0", str(money(400)), "Take " + str(money(100)),
         "At least " + str(money(100)) + " (10 outs)"},
        {"plus", none, IInsuranceFullPanel::kSliderPlus, "Chosen 8", str(money(200)), "4.0", str(money(800)),
         "Take " + str(money(200)), "At least " + str(money(100)) + " (10 outs)"},
        // One out left over has no odds: no minimum, no sub amount, the slider back at 0.
        {"untick one", 0, -1, "Chosen 7", str(money(0)), "6.0", str(money(0)), "Take " + str(money(0)),
         "At least " + str(money(0)) + " (10 outs)"},
        {"untick two", 1, -1, "Chosen 6", str(money(75 + 60)), "6.0", str(money(450)),
         "Take " + str(money(135)), "At least " + str(money(75)) + " (10 outs)"},
        {"plus", none, IInsuranceFullPanel::kSliderPlus, "Chosen 6", str(money(100 + 63)), "6.0",
         str(money(600)), "Take " + str(money(163)), "At least " + str(money(75)) + " (10 outs)"},
    };
    for (const Step& s : steps)
    {
        if (s.untick != none)
            untick(panel, s.untick);
        if (s.button >= 0)
            click(panel, s.button);
        EXPECT_EQ(textOf(mini.label(IInsuranceMiniPanel::StOuts)), s.outs) << s.action;
        EXPECT_EQ(textOf(panel->label(IInsuranceFullPanel::StInsuranceVal)), s.premium) << s.action;
        EXPECT_EQ(textOf(panel->label(IInsuranceFullPanel::StOddsVal)), s.odds) << s.action;
        EXPECT_EQ(textOf(panel->label(IInsuranceFullPanel::StPayoutVal)), s.payout) << s.action;
        EXPECT_EQ(textOf(mini.button(IInsuranceMiniPanel::BtnSelect)), s.select) << s.action;
        EXPECT_EQ(textOf(panel->label(IInsuranceFullPanel::StMandatory)), s.mandatory) << s.action;
    }

    // Every out unticked: no odds, shown as 0.
    for (std::size_t i = 2; i < 8; ++i) untick(panel, i);
    EXPECT_EQ(textOf(panel->label(IInsuranceFullPanel::StOddsVal)), "0.0");
    EXPECT_EQ(textOf(panel->label(IInsuranceFullPanel::StInsuranceVal)), str(money(0)));
    EXPECT_EQ(textOf(panel->label(IInsuranceFullPanel::StPayoutVal)), str(money(0)));
    EXPECT_EQ(textOf(mini.label(IInsuranceMiniPanel::StOuts)), "Chosen 0");

    // Without a turn premium there is no minimum to show.
    auto plain = portraitHost<Poker::gui::CWidgetPokerDialog>(0);
    IInsuranceFullPanel* noTurn = openFull(*plain, fullOffer());
    ASSERT_NE(noTurn, nullptr);
    EXPECT_FALSE(noTurn->isValid(IInsuranceFullPanel::StMandatory));

    // Auto-mandatory (6 usable outs of 8, a turn premium): the auto text with the whole minimum.
    configure(6, "");
    auto forced = portraitHost<Poker::gui::CWidgetPokerDialog>(0);
    // The minimum is 400 / 4 = 100, from the odds of all eight outs. The odds of the six usable
    // ones, 6, would have given 67.
    IInsuranceFullPanel* autoPanel = openFull(*forced, fullOffer(10000, 400));
    ASSERT_NE(autoPanel, nullptr);
    EXPECT_EQ(textOf(autoPanel->label(IInsuranceFullPanel::StMandatory)),
              "Must insure " + str(money(100)) + " (6 outs)");
}

TEST_F(FullPanelTest, ControlStatesByRoleAutoMandatoryAndSliderAfterEachSliderButton)
{
    // The expected position and control states after one button. The actions of a case share one
    // panel, so their order is part of the test.
    struct Action
    {
        std::int32_t button;  // -1: as opened
        std::int32_t position;
        std::string states;
    };
    struct Case
    {
        const char* name;
        std::uint32_t clientSeat;
        std::uint32_t maxUsedOuts;
        std::int64_t turn;
        std::int32_t orientation;
        std::vector<Action> actions;
    };
    // At the first step without a turn premium the amount is 0. There is nothing to insure yet, so
    // select is off, and there is nothing below, so min and minus are off.
    const std::string favStart =
        "slider on, min off, minus off, secure on, plus on, max on, boxes on, pass on, select off";
    const std::string favMiddle =
        "slider on, min on, minus on, secure on, plus on, max on, boxes on, pass on, select on";
    const std::string favEnd =
        "slider on, min on, minus on, secure on, plus off, max off, boxes on, pass on, select on";
    // Auto-mandatory insurance locks each choice and hides pass, leaving only select. The case
    // still sends a plus through clickButton, which moves the slider to 1, and expects the locked
    // states to survive that update.
    const std::string forced =
        "slider off, min off, minus off, secure off, plus off, max off, boxes off, pass hidden, select on";
    // Pressing plus at the last step or minus at the first must leave the slider where it is. The
    // secure button looks for a payout that covers the investment: 3000 / 4 = 750, and the first
    // step not below that is 800, position 8. With a turn premium the first step is already 100,
    // so select is on at position 0.
    const Case cases[] = {
        // Steps 0, 100, ..., 2500; the investment 3000 is secured by 750: the step of 800.
        {"favourite",
         1,
         10,
         0,
         1,
         {{-1, 0, favStart},
          {IInsuranceFullPanel::kSliderPlus, 1, favMiddle},
          {IInsuranceFullPanel::kSliderMax, 25, favEnd},
          {IInsuranceFullPanel::kSliderPlus, 25, favEnd},
          {IInsuranceFullPanel::kSliderMinus, 24, favMiddle},
          {IInsuranceFullPanel::kSliderMin, 0, favStart},
          {IInsuranceFullPanel::kSliderMinus, 0, favStart},
          {IInsuranceFullPanel::kSliderSecure, 8, favMiddle}}},
        // A minimum from the turn premium: no pass.
        {"favourite with a turn premium",
         1,
         10,
         400,
         1,
         {{-1, 0,
           "slider on, min off, minus off, secure on, plus on, max on, boxes on, pass hidden, select on"}}},
        {"favourite, auto-mandatory",
         1,
         6,
         400,
         1,
         {{-1, 0, forced}, {IInsuranceFullPanel::kSliderPlus, 1, forced}}},
        {"another player",
         4,
         10,
         0,
         1,
         {{-1, 0,
           "slider off, min none, minus none, secure none, plus none, max none, boxes off, pass none, select "
           "none"}}},
        // The board-only skin: no slider, the boxes still follow the role.
        {"favourite without a slider",
         1,
         10,
         0,
         0,
         {{-1, 0,
           "slider none, min none, minus none, secure none, plus none, max none, boxes on, pass none, select "
           "none"}}},
    };
    for (const Case& c : cases)
    {
        configure(c.maxUsedOuts, "");
        receive(pausedState({0, 51, 22}, c.clientSeat));
        auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
        owner->orientation = c.orientation;
        IInsuranceFullPanel* panel = openFull(*owner, fullOffer(10000, c.turn));
        ASSERT_NE(panel, nullptr) << c.name;
        // Pictures are kept only on request. The event loop runs for a moment first so that the
        // window is drawn before it is grabbed.
        if (std::getenv("ZAD_PICTURES") != nullptr)
        {
            spinFor(50);
            keepPicture(owner->grabbed(), std::string("full_panel_states_") + c.name);
        }
        for (const Action& a : c.actions)
        {
            if (a.button >= 0)
                click(panel, a.button);
            // The board-only skin has no slider to read, so the position is compared only where
            // there is one. The states are compared in every case.
            if (panel->isSliderValid())
            {
                EXPECT_EQ(position(panel), a.position) << c.name << " after " << a.button;
            }
            EXPECT_EQ(states(panel), a.states) << c.name << " after " << a.button;
        }
        if (!panel->isSliderValid())
        {
            EXPECT_EQ(panel->sliderAmount(), 0) << c.name;
            EXPECT_TRUE(panel->steps().empty()) << c.name;
        }
    }
}

TEST_F(FullPanelTest, CancelAndSelectGoBackToTheMiniPanelWithTheRemainingTime)
{
    // Stands in place before the panel is opened, so that the opening and the later advances are
    // measured on the same clock and the remaining time does not depend on the speed of the test.
    zad::test::ManualClock clock;
    configure(10, R"(<property-bool name="EnableSubInsurance" value="true"/>)");
    receive(pausedState({0, 51, 22}, 1));
    // In order: the insured amount, the sub amount and the chosen outs. The values differ from
    // anything the panel would work out itself, so finding them again after cancel shows that they
    // were handed back untouched.
    const CInsuranceSelection carried{120, 30, {31}};

    auto owner = portraitHost<Poker::gui::CWidgetPokerDialog>(0);
    IInsuranceFullPanel* panel = openFull(*owner, fullOffer(), carried);
    ASSERT_NE(panel, nullptr);
    // A selection carried in shows buy, not select, with the slider's amount.
    EXPECT_FALSE(panel->mini().button(IInsuranceMiniPanel::BtnBuy)->buttonWindow()->isHidden());
    EXPECT_TRUE(panel->mini().button(IInsuranceMiniPanel::BtnSelect)->buttonWindow()->isHidden());
    clock.advance(3000);
    click(panel, IInsuranceFullPanel::kCancel);
    ASSERT_EQ(owner->shown.size(), 1u);
    EXPECT_FALSE(owner->shown[0].full);
    EXPECT_EQ(owner->shown[0].offer.m_timeout, 7u);
    EXPECT_EQ(owner->shown[0].selection.insuranceAmount, 120);
    EXPECT_EQ(owner->shown[0].selection.subAmount, 30);
    EXPECT_EQ(owner->shown[0].selection.outs, std::vector<std::int32_t>{31});
    // The mini panel is asked for at once, but the close arrives through the event loop and has to
    // be waited for. It reports 0 after cancel and 1 after select.
    EXPECT_TRUE(spinUntil([&] { return !owner->closes.empty(); }));
    EXPECT_EQ(owner->closes, std::vector<std::int32_t>{0});

    auto second = portraitHost<Poker::gui::CWidgetPokerDialog>(0);
    IInsuranceFullPanel* chooser = openFull(*second, fullOffer(), carried);
    ASSERT_NE(chooser, nullptr);
    // Outs by rank then suit 3, 1, 2, 0: the eights (31, 29, 30, 28) first. Unticking the first
    // two leaves 6 outs at odds 6, the two left at odds 8.
    EXPECT_EQ(chooser->sortedOuts(), (std::vector<std::int32_t>{31, 29, 30, 28, 27, 25, 26, 24}));
    // Both unticks come before the slider moves, because each one puts the slider back to the
    // first step. The two plus clicks then reach 200, and with no turn premium the sub amount is
    // 200 / 8 = 25.
    untick(chooser, 0);
    untick(chooser, 1);
    click(chooser, IInsuranceFullPanel::kSliderPlus);
    click(chooser, IInsuranceFullPanel::kSliderPlus);
    clock.advance(2500);
    click(chooser, IInsuranceMiniPanel::kSelect);
    ASSERT_EQ(second->shown.size(), 1u);
    EXPECT_FALSE(second->shown[0].full);
    // 7.5 of the 10 seconds are left. The offer carries whole seconds, and the fraction is
    // dropped, not rounded up.
    EXPECT_EQ(second->shown[0].offer.m_timeout, 7u);
    EXPECT_EQ(second->shown[0].selection.insuranceAmount, 200);
    EXPECT_EQ(second->shown[0].selection.subAmount, 25);
    // The chosen outs come back in the order of the boxes, without the unticked 31 and 29, and not
    // in the order of the offer.
    EXPECT_EQ(second->shown[0].selection.outs, (std::vector<std::int32_t>{30, 28, 27, 25, 26, 24}));
    EXPECT_TRUE(spinUntil([&] { return !second->closes.empty(); }));
    EXPECT_EQ(second->closes, std::vector<std::int32_t>{1});
}

TEST_F(FullPanelTest, UntickingAnOutRebuildsTheStepsAndReturnsToTheFirst)
{
    receive(pausedState({0, 51, 22}, 1));
    auto owner = portraitHost<Poker::gui::CWidgetPokerDialog>(0);
    IInsuranceFullPanel* panel = openFull(*owner, fullOffer());
    ASSERT_NE(panel, nullptr);
    // The slider goes to the far end first, so that the position 0 expected after the untick can
    // only come from a reset.
    click(panel, IInsuranceFullPanel::kSliderMax);
    EXPECT_EQ(panel->sliderAmount(), 2500);
    untick(panel, 3);
    EXPECT_EQ(position(panel), 0);
    // 7 outs have the odds of 4: 10000 / 6 rounded up.
    EXPECT_EQ(panel->steps().back(), 1667);
    EXPECT_EQ(panel->sliderAmount(), 0);
    // Ticked again: the odds of 8 outs, the slider at the first step again.
    click(panel, IInsuranceFullPanel::kSliderPlus);
    // The plus just before moved the slider off the first step. Without it the position 0 below
    // would prove nothing.
    panel->board().outs().checks()[3]->setChecked(true, true);
    EXPECT_EQ(position(panel), 0);
    EXPECT_EQ(panel->steps().back(), 2500);
}

// Shared by both back ends, with the fixture passed in because a free function cannot reach its
// members. It finds the handle by colour in grabbed images at the first, the last and the secured
// step and compares the places.
template <typename HostBase, typename Fixture>
void drawsTheHandleAtTheStep(Fixture& test, std::int32_t kind, const char* name)
{
    test.receive(pausedState({0, 51, 22}, 1));
    // The type of test depends on a template parameter, so the word template is needed for the
    // compiler to read the angle bracket as an argument list. openFull deduces its argument and
    // needs none.
    auto owner = test.template portraitHost<HostBase>(kind);
    IInsuranceFullPanel* panel = test.openFull(*owner, fullOffer());
    ASSERT_NE(panel, nullptr) << name;
    const QColor thumb("#E0E040");
    // slider-insurance at (4, 190), 262 x 16, a thumb 10 wide: the handle's left edge runs from 4
    // to 256 over the 26 steps.
    auto handleAt = [&](const QImage& image)
    {
        // Looks along one row, y 198, the middle of a slider that is 16 high from 190, and returns
        // the first pixel of exactly the thumb's colour. Blended edge pixels do not match, which
        // is why the comparisons allow a small tolerance. No match gives -1, and that fails the
        // checks below.
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, 198)) == thumb)
                return x;
        return -1;
    };
    spinFor(50);
    QImage start = owner->grabbed();
    keepPicture(start, std::string("full_panel_") + name + "_start");
    click(panel, IInsuranceFullPanel::kSliderMax);
    spinFor(50);
    QImage end = owner->grabbed();
    keepPicture(end, std::string("full_panel_") + name + "_max");
    click(panel, IInsuranceFullPanel::kSliderSecure);  // step 8 of 0..25
    spinFor(50);
    QImage secure = owner->grabbed();
    keepPicture(secure, std::string("full_panel_") + name + "_secure");
    const int first = handleAt(start);
    const int last = handleAt(end);
    EXPECT_NEAR(first, 4, 1) << name;
    // The Widgets style keeps a few pixels of the groove's end free.
    EXPECT_GE(last, 252) << name;
    EXPECT_LE(last, 257) << name;
    // Measured from the ends found in the images rather than fixed numbers, so a style with a
    // shorter groove passes too. With the ends at 4 and 256 the eighth of 25 steps is at 4 + 8 x
    // 252 / 25 = 84 in whole numbers.
    EXPECT_NEAR(handleAt(secure), first + 8 * (last - first) / 25, 2) << name;
    // The board's first out, the eight of suit 3, in its cell.
    const QPoint outCell(4 + 10, 56 + 5);
    EXPECT_EQ(QColor(end.pixel(outCell)), cardColour(31)) << name;
}

TEST_F(FullPanelTest, TheHandleSitsAtTheStepWidgets)
{
    drawsTheHandleAtTheStep<Poker::gui::CWidgetPokerDialog>(*this, 0, "widgets");
}

TEST_F(FullPanelTest, TheHandleSitsAtTheStepQuick)
{
    drawsTheHandleAtTheStep<Poker::gui::CQuickPokerDialog>(*this, 1, "quick");
}

// The player moves the slider: the figures follow, the program's own moves raise nothing.
template <typename HostBase, typename Fixture>
void followsAUserMove(Fixture& test, std::int32_t kind, const char* name)
{
    test.receive(pausedState({0, 51, 22}, 1));
    auto owner = test.template portraitHost<HostBase>(kind);
    IInsuranceFullPanel* panel = test.openFull(*owner, fullOffer());
    ASSERT_NE(panel, nullptr) << name;
    spinFor(50);
    auto* sliderWindow = dynamic_cast<Poker::scl::IWindow*>(panel->slider());
    ASSERT_NE(sliderWindow, nullptr) << name;
    // A Widgets slider is a QWidget and takes the key presses directly. The Quick slider is not
    // one, so that branch clicks in the owner's window with window coordinates.
    if (auto* widget = qobject_cast<QWidget*>(sliderWindow->object()))
    {
        QTest::keyClick(widget, Qt::Key_Right);
        QTest::keyClick(widget, Qt::Key_Right);
    }
    else
    {
        auto* window = qobject_cast<QQuickWindow*>(owner->object());
        ASSERT_NE(window, nullptr) << name;
        // Near the groove's right end of slider-insurance (4, 190, 262 x 16).
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(4 + 258, 198));
    }
    // How far a key or a click moves the slider depends on the back end, so only a move away from
    // 0 is required and the figures are derived from where it stopped. At position 2 the premium
    // is 200 and, with all eight outs at odds 4, the payout 800.
    const std::int32_t moved = position(panel);
    ASSERT_GT(moved, 0) << name;
    const std::int64_t amount = 100 * moved;
    EXPECT_EQ(panel->sliderAmount(), amount) << name;
    EXPECT_EQ(textOf(panel->label(IInsuranceFullPanel::StInsuranceVal)), str(money(amount))) << name;
    EXPECT_EQ(textOf(panel->label(IInsuranceFullPanel::StPayoutVal)), str(money(4 * amount))) << name;
    EXPECT_TRUE(panel->mini().button(IInsuranceMiniPanel::BtnSelect)->buttonWindow()->isEnabled()) << name;
    EXPECT_TRUE(panel->button(IInsuranceFullPanel::BtnSliderMin)->buttonWindow()->isEnabled()) << name;

    // A real click on btn-slider-min (4, 210, 40 x 18) reaches the full panel's handling.
    Poker::scl::IWindow* minButton = panel->button(IInsuranceFullPanel::BtnSliderMin)->buttonWindow();
    // The point for the widget is relative to the button, the middle of its 40 x 18. The Quick
    // window needs the same point with the button's own position added.
    if (auto* widget = qobject_cast<QWidget*>(minButton->object()))
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(20, 9));
    else
        QTest::mouseClick(qobject_cast<QQuickWindow*>(owner->object()), Qt::LeftButton, Qt::NoModifier,
                          QPoint(4 + 20, 210 + 9));
    EXPECT_TRUE(spinUntil([&] { return position(panel) == 0; })) << name;
    EXPECT_EQ(textOf(panel->label(IInsuranceFullPanel::StInsuranceVal)), str(money(0))) << name;
}

TEST_F(FullPanelTest, AUserMoveUpdatesTheFiguresWidgets)
{
    followsAUserMove<Poker::gui::CWidgetPokerDialog>(*this, 0, "widgets");
}

TEST_F(FullPanelTest, AUserMoveUpdatesTheFiguresQuick)
{
    followsAUserMove<Poker::gui::CQuickPokerDialog>(*this, 1, "quick");
}

TEST_F(FullPanelTest, OnlyTheTwoBackEndsMakeAPanel)
{
    receive(pausedState({0, 51, 22}, 1));
    auto owner = portraitHost<Poker::gui::CWidgetPokerDialog>(0);
    EXPECT_EQ(IInsuranceFullPanel::createInstance(nullptr, fullOffer(), CInsuranceSelection()), nullptr);
    // The host class is one that works elsewhere, but the kind is 2. The panel is therefore
    // refused because of the kind, not because of the class of the owner.
    OwnerHost<Poker::gui::CWidgetPokerDialog> other(skin(), m_model.get(), m_helper.get(), 2);
    EXPECT_EQ(IInsuranceFullPanel::createInstance(&other, fullOffer(), CInsuranceSelection()), nullptr);
}

// Fixture of the test that sends a real decision to the scripted server. It derives from the mini
// panel's room fixture and not from FullPanelTest, so the currency and the configuration are set
// up again here and the test opens the panel itself.
class FullPanelRoomTest : public MiniPanelRoomTest
{
public:
    void SetUp() override
    {
        MiniPanelRoomTest::SetUp();
        Poker::CCurrencyInfo currency;
        currency.setId(7);
        currency.setMt('R');
        currency.setPrec(2);
        currency.setFlags(Poker::CCurrencyInfo::kActive);
        m_model->currencies().updateCurrency(currency);
        const std::string text = configText(10, R"(<property-bool name="EnableSubInsurance" value="true"/>)");
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        m_model->miniConfig().load(document.root());
    }
};

TEST_F(FullPanelRoomTest, BuySendsTheSlidersPremiumSubAmountAndChosenOuts)
{
    zad::test::GameRoom room({{"lobby"}, {"game1"}});
    openGameServer(room);
    // The answer is scripted before the panel is opened, so it is ready when the decision arrives.
    room.addRule(zad::test::RoomRule::on("InsuranceDecision")
                     .at("game1")
                     .withResult(zad::test::RoomResult{0, -1, ""}));
    receive(pausedState({0, 51, 22}, 1));
    auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
    owner->orientation = 1;
    Poker::gui::IPokerPanel* made = owner->createPanel(
        owner.get(),
        [&]() -> Poker::gui::IPokerPanel*
        {
            // A selection carried in makes the panel offer buy instead of select. Its amounts of 1
            // and its single out 31 are deliberately unlike the decision expected below, so
            // sending the old selection would be noticed.
            return dynamic_cast<Poker::gui::IPokerPanel*>(IInsuranceFullPanel::createInstance(
                owner.get(), fullOffer(), CInsuranceSelection{1, 1, {31}}));
        },
        false, false);
    owner->keepPanel(made);
    ASSERT_NE(made, nullptr);
    made->panelWindow()->showWindow(true);
    auto* panel = dynamic_cast<IInsuranceFullPanel*>(made);
    ASSERT_NE(panel, nullptr);
    const auto& checks = panel->board().outs().checks();
    ASSERT_GE(checks.size(), 2u);
    // Boxes 0 and 1 are the cards 31 and 29. Six outs at odds 6 remain, and the two left out have
    // odds of 8 for the sub-insurance.
    checks[0]->setChecked(false, true);
    checks[1]->setChecked(false, true);
    // Three steps of 100 from the first step, 0, which the unticks above restored. Clicking before
    // them would lose the amount.
    panel->mini().clickButton(IInsuranceFullPanel::kSliderPlus);
    panel->mini().clickButton(IInsuranceFullPanel::kSliderPlus);
    panel->mini().clickButton(IInsuranceFullPanel::kSliderPlus);
    panel->mini().clickButton(IInsuranceMiniPanel::kBuy);
    zad::test::RoomWait buy = room.waitFor("game1", "InsuranceDecision", {}, kWaitMs);
    ASSERT_TRUE(buy) << room.lastMessagesText();
    EXPECT_EQ(buy.message->field("tableId"), "77");
    EXPECT_EQ(buy.message->field("potIdx"), "3");
    EXPECT_EQ(buy.message->field("insuranceAmount"), "300");
    // (0 + 300) / 8 rounded up.
    EXPECT_EQ(buy.message->field("subAmount"), "38");
    // The field is searched as text, so the test fixes which outs are sent but not their order.
    const std::string outs = buy.message->field("outs");
    for (const char* code : {"30", "28", "27", "25", "26", "24"})
        EXPECT_NE(outs.find(code), std::string::npos) << outs << " lacks " << code;
    EXPECT_EQ(outs.find("31"), std::string::npos) << outs;
    EXPECT_EQ(outs.find("29"), std::string::npos) << outs;
    // A reply of 0 closes the panel as a decision made.
    ASSERT_TRUE(deliverReply(&panel->mini(), 605));
    EXPECT_TRUE(spinUntil([&] { return !owner->closes.empty(); }));
    EXPECT_EQ(owner->closes, std::vector<std::int32_t>{1});
}

}  // namespace

}  // namespace zad_insurance_full_panel_test
