/*
 * Drives the stake container through its public calls and checks the edit text, slider position,
 * captions and pixels that result, on both the Qt Widgets and Qt Quick back ends. The fixture
 * builds the container while the host form sets itself up; tests then change the shared source and
 * call prepareSlider() so the container picks up the new limits. Clicks and edits are simulated by
 * calling onClick() and onChange() directly. Amounts come in two forms: the slider works with
 * money added now, while the edit shows the total including the 50 already bet.
 */
#include "table/panels/stake/table_stake_controls_container.h"

#include <gtest/gtest.h>

#include <QValidator>

#include <memory>
#include <string>

#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "gui/change_cash_button.h"
#include "protocol/records/currency_info.h"
#include "scl/button.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/panels/stake/change_cash_buttons_group.h"
#include "tests/table/panels/stake/stake_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_stake_controls_container_test
{

namespace
{

using namespace staketest;
using Poker::forms::CStakeControlsOptions;
using Poker::forms::CTableStakeControlsContainer;

// Keeps the values in order of arrival, so a test can check both what was reported and that
// nothing was reported.
class SliderEvents : public Poker::scl::ITrackBarEvents
{
public:
    void onValueChanged(Poker::scl::ITrackBar*, std::int32_t value) override { values.push_back(value); }
    std::vector<std::int32_t> values;
};

class EditEvents : public Poker::scl::IEditEvents
{
public:
    void onChange(Poker::scl::IEdit*) override { ++changes; }
    int changes = 0;
};

template <typename B>
class StakeControlsTest : public StakeTest
{
protected:
    // The container is built inside the hook because it needs the form window and loader. The
    // options are captured by value since the hook runs later, from host->open(). When called
    // again, this replaces the old host first, so the old controls must already be gone.
    void open(const char* node, CStakeControlsOptions options = presetOptions())
    {
        host = std::make_unique<StakeHost<B>>(model.get(), skins(), node);
        host->onSetup = [this, node, options] {
            controls = std::make_unique<CTableStakeControlsContainer>(false, host->kind(), &source, options,
                                                                      &editEvents, &sliderEvents);
            controls->setupControls(host->getResLoader(), CStringUtf8(node), host->formWindow(), *host);
        };
        ASSERT_TRUE(host->open());
    }
    static CStakeControlsOptions presetOptions()
    {
        CStakeControlsOptions options;
        options.useChangeCashButtons = true;
        return options;
    }
    void TearDown() override
    {
        // The controls sit on the host's window and go before it.
        controls.reset();
        host.reset();
        StakeTest::TearDown();
    }
    // Raise 200 up to 1200 by steps of the big blind 100; 50 already bet, 5000 behind.
    void raiseSpot()
    {
        // These limits give eleven slider positions. Position p adds 200 + (p - 1) x 100, and the
        // edit shows 50 more: position 5 adds 600 and reads "650".
        source.limits.raiseAvailable = true;
        source.limits.minRaiseFunds = 200;
        source.limits.stepFunds = 100;
        source.limits.callFunds = 100;
        source.limits.maxRaiseFunds = 1200;
        source.limits.money = 5000;
        source.limits.bet = 50;
        source.limits.maxSeatBet = 150;
        source.limits.potAfterCall = 1000;
        source.limits.potType = 'U';
        source.step.smallBlind = 50;
        source.step.bigBlind = 100;
        source.step.stepEqualsBigBlind = true;
        // Tournament amounts print as whole chips, so 250 reads "250" and not "2.50".
        source.tournament = true;
    }
    std::string editText()
    {
        CStringUtf8 text;
        controls->cashEdit()->editWindow()->getText(text);
        return str(text);
    }
    std::string labelText()
    {
        CStringUtf8 text;
        controls->cashLabel()->staticWindow()->getText(text);
        return str(text);
    }
    Poker::scl::IWindow* sliderWindow() { return dynamic_cast<Poker::scl::IWindow*>(controls->slider()); }

    TestStakeSource source;
    SliderEvents sliderEvents;
    EditEvents editEvents;
    std::unique_ptr<StakeHost<B>> host;
    std::unique_ptr<CTableStakeControlsContainer> controls;
};

using Backends = testing::Types<Poker::gui::CWidgetPokerDialog, Poker::gui::CQuickPokerDialog>;
TYPED_TEST_SUITE(StakeControlsTest, Backends);

// Typed texts per table kind: big blinds, tournament chips, cash in display units.
TYPED_TEST(StakeControlsTest, ReadsTypedAmounts)
{
    this->open("/stake_host");
    struct Case
    {
        bool inBigBlinds, tournament;
        std::int64_t bigBlind;
        const char* text;
        std::int64_t amount;
    };
    // Big blinds are rounded to whole chips: 2.5 x 3 = 7.5 becomes 8. Cash text is in display
    // units, so 12.34 becomes 1234. Text that holds no number gives 0, and a number too large for
    // 64 bits stops at the maximum.
    const Case cases[] = {
        {true, false, 200, "2.5", 500},   {true, false, 200, "abc", 0},      {true, true, 3, "2.5", 8},
        {false, true, 100, "700", 700},   {false, true, 100, "", 0},         {false, false, 100, "12.34", 1234},
        {false, false, 100, "-", 0},      {false, true, 100, "1e30", std::numeric_limits<std::int64_t>::max()},
    };
    // One host serves every row, because amount() follows the source's current table kind.
    for (const Case& c : cases)
    {
        this->source.inBigBlinds = c.inBigBlinds;
        this->source.tournament = c.tournament;
        this->source.bigBlind = c.bigBlind;
        this->controls->setEditText(c.text);
        EXPECT_EQ(this->controls->amount(), c.amount) << c.text;
    }
    EXPECT_EQ(this->controls->cashEdit()->maxLength(), 13);
}

// The edit's validator by table kind: one decimal in big blinds, whole chips at tournaments.
TYPED_TEST(StakeControlsTest, ValidatorPerTableKind)
{
    struct Case
    {
        bool inBigBlinds, tournament;
        const char* text;
        bool acceptable;
    };
    const Case cases[] = {
        {true, false, "2.5", true}, {true, false, "2.55", false}, {false, true, "700", true},
        {false, true, "7.5", false},
    };
    // The table kind is set before open(), so each row checks a validator made under that kind.
    for (const Case& c : cases)
    {
        this->source.inBigBlinds = c.inBigBlinds;
        this->source.tournament = c.tournament;
        this->open("/stake_host");
        QValidator* validator = this->controls->cashEdit()->validator();
        ASSERT_NE(validator, nullptr) << c.text;
        QString text(c.text);
        // validate() takes the text and cursor position by non-const reference, so both need to be
        // variables.
        int pos = text.size();
        EXPECT_EQ(validator->validate(text, pos) == QValidator::Acceptable, c.acceptable) << c.text;
        // Releases the controls before the host, and both before the next open(), which would
        // otherwise replace the host under live controls.
        this->controls.reset();
        this->host.reset();
    }
}

// Cash tables take amounts the way the display currency writes them: its separators (or the
// language's), its precision; the text read without focus drops the grouping.
TYPED_TEST(StakeControlsTest, CashAmountsFollowTheDisplayCurrency)
{
    constexpr std::uint32_t kLanguage = Poker::CCurrencyInfo::kUseSystemLocale;
    struct Case
    {
        const char* name;
        const char* decimal;
        const char* group;
        std::uint32_t flags;
        std::int32_t prec;
        const char* language;
        bool displayedInEuros;
        const char* text;
        bool acceptable;
        std::int64_t amount;
    };
    // The amount is read whatever the validator says: "12.5" at precision 0 is refused, yet still
    // reads as 1250. Precision does not scale the result either, since the source multiplies
    // display units by 100: "1,234" gives 123400. In the rows with kLanguage the currency's own
    // "#" and "'" are ignored in favour of the language's separators.
    const Case cases[] = {
        {"grouped dollars", ".", ",", 0, 2, "en", false, "1,234.56", true, 123456},
        {"comma decimals under en", ",", ".", 0, 2, "en", false, "1.234,56", true, 123456},
        {"the language's separators", "#", "'", kLanguage, 2, "de", false, "1.234,5", true, 123450},
        {"the language's separators under en", "#", "'", kLanguage, 2, "en", false, "1,234.5", true, 123450},
        {"the currency's own apostrophe", ".", "'", 0, 2, "en", false, "1'234.5", true, 123450},
        {"no decimals at precision 0", ".", ",", 0, 0, "en", false, "12.5", false, 1250},
        {"whole units at precision 0", ".", ",", 0, 0, "en", false, "1,234", true, 123400},
        {"letters", ".", ",", 0, 2, "en", false, "12a", false, 0},
        {"a sign", ".", ",", 0, 2, "en", false, "-", false, 0},
        {"the display currency's separators", ".", ",", 0, 2, "en", true, "1.234,5", true, 123450},
    };
    CStringBundleHolder& global = CStringBundle::globalInstance();
    // The language is global to the process, so it is saved here and put back after the last row.
    const CStringUtf8 savedLanguage = getLanguageCode();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            // The inner block limits the lock to this write, so it is not held while the controls
            // are set up below.
            zad::base::CCriticalSectionLock lock(global.lock);
            global.suffix = c.language;
        }
        this->source.currency.setDecimalSep(c.decimal);
        this->source.currency.setDigitGroupSep(c.group);
        this->source.currency.setFlags(Poker::CCurrencyInfo::kActive | c.flags);
        this->source.currency.setPrec(c.prec);
        this->source.currency.setPrecShow(c.prec);
        // Cleared for each row so that a display currency set by one row does not carry into the
        // next.
        this->source.model = nullptr;
        if (c.displayedInEuros)
        {
            // The source's own currency still writes "." for decimals. "1.234,5" can only be
            // accepted if the separators come from the model's display currency instead.
            Poker::CCurrencyInfo euros = TestStakeSource::dollars();
            euros.setId(2);
            euros.setMt('E');
            euros.setDecimalSep(",");
            euros.setDigitGroupSep(".");
            this->model->currencies().updateCurrency(euros);
            this->model->setDisplayMoneyType('E');
            this->source.model = this->model.get();
        }
        this->open("/stake_host");
        QValidator* validator = this->controls->cashEdit()->validator();
        ASSERT_NE(validator, nullptr);
        QString text(c.text);
        int pos = text.size();
        EXPECT_EQ(validator->validate(text, pos) == QValidator::Acceptable, c.acceptable);
        this->controls->setEditText(c.text);
        EXPECT_EQ(this->controls->amount(), c.amount);
        this->controls.reset();
        this->host.reset();
    }
    zad::base::CCriticalSectionLock lock(global.lock);
    global.suffix = savedLanguage;
}

// The unit label: the money format without its placeholders, else the skin's words.
TYPED_TEST(StakeControlsTest, CashLabel)
{
    this->open("/stake_host");
    struct Case
    {
        bool inBigBlinds;
        const char* format;
        const char* label;
    };
    // Only the first "%1" is removed, so "%1%1x" leaves "%1x". "%2" is removed too, while "%3"
    // stays. Outer spaces are trimmed, and an empty result falls back to "Amount". In big blinds
    // the format plays no part.
    const Case cases[] = {
        {false, "$%1", "$"},          {false, " %1 EUR ", "EUR"}, {false, "%1", "Amount"},
        {false, "%2%1", "Amount"},    {false, "%1%1x", "%1x"},    {false, "%1 %3", "%3"},
        {true, "$%1", "BB"},
    };
    for (const Case& c : cases)
    {
        this->source.inBigBlinds = c.inBigBlinds;
        this->source.format = c.format;
        this->controls->updateCashLabel();
        EXPECT_EQ(this->labelText(), c.label) << c.format;
    }
}

// The slider's range, the edit following it, plus and minus stopping at the ends.
TYPED_TEST(StakeControlsTest, SliderPlusAndMinus)
{
    this->open("/stake_host");
    this->raiseSpot();
    // (1200 - 200) / 100 is ten steps, and the starting amount makes eleven positions.
    this->controls->prepareSlider(200);
    EXPECT_EQ(this->controls->sliderRange(), std::make_pair(1, 11));
    this->controls->showControls(true);
    ASSERT_NE(this->controls->plusButton()->buttonWindow(), nullptr);

    this->controls->onClick(this->controls->plusButton());
    EXPECT_EQ(this->controls->slider()->value(), 2);
    EXPECT_EQ(this->editText(), "350");  // 300 added to the 50 bet
    EXPECT_EQ(this->sliderEvents.values, std::vector<std::int32_t>{2});

    // A step count past the end is clamped: the slider stops at 11, which adds 1200 to the 50 bet.
    this->controls->stepSliderUp(100);
    EXPECT_EQ(this->controls->slider()->value(), 11);
    EXPECT_EQ(this->editText(), "1250");
    // Emptied so that the check below sees only events from the next click.
    this->sliderEvents.values.clear();
    this->controls->onClick(this->controls->plusButton());
    EXPECT_TRUE(this->sliderEvents.values.empty()) << "no event at the last position";

    this->controls->stepSliderDown(-3);  // the magnitude counts
    EXPECT_EQ(this->controls->slider()->value(), 8);
    this->controls->stepSliderDown(1000);
    EXPECT_EQ(this->controls->slider()->value(), 1);
    this->sliderEvents.values.clear();
    this->controls->onClick(this->controls->minusButton());
    EXPECT_TRUE(this->sliderEvents.values.empty());
    EXPECT_EQ(this->editText(), "250");

    // A step that leaves a remainder gets a last, capped position.
    this->controls->hideControls();
    // 1250 - 200 = 1050 is ten full steps and 50 over, which needs a twelfth position. Uncapped it
    // would add 1300, so it gives the maximum of 1250. That figure is the added money, without the
    // 50 bet.
    this->source.limits.maxRaiseFunds = 1250;
    this->controls->prepareSlider(200);
    EXPECT_EQ(this->controls->sliderRange(), std::make_pair(1, 12));
    EXPECT_EQ(this->controls->sliderPositionToAmount(12), 1250);
    // Limits the server should never send leave a usable range.
    this->source.limits.maxRaiseFunds = -5;
    // With the maximum below the minimum, one position remains rather than an empty or negative
    // range.
    this->controls->prepareSlider(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(this->controls->sliderRange(), std::make_pair(1, 1));
}

// The slider follows typed amounts; the bet button shows what was typed.
TYPED_TEST(StakeControlsTest, SyncAndBetCaption)
{
    this->open("/stake_host");
    this->raiseSpot();
    // The test owns this button; the container only gets a raw pointer to it.
    std::unique_ptr<Poker::scl::IButton> bet(
        Poker::scl::IButton::createInstance(this->host->kind(), nullptr, false, false));
    this->host->getResLoader().applyButtonProperties(this->host->formWindow(), 999, "/stake_host/btn_change_cash_5",
                                                     10, "", *bet, "", true);
    // The tag holds the wording in front of the amount. The container builds the caption from it,
    // the formatted amount and a line break.
    bet->buttonWindow()->setTag("Raise to ");
    this->controls->setBetButton(bet.get());
    this->controls->prepareSlider(200);
    this->controls->showControls(true);
    struct Case
    {
        const char* text;
        std::int32_t position;
        const char* caption;
    };
    // The bet is taken off before the position is worked out: 750 - 50 = 700, which is 500 above
    // the minimum, so 1 + 10 x 500 / 1000 = 6. The slider stops at its ends, but the caption keeps
    // the typed total, even at 100 or 9000.
    const Case cases[] = {
        {"100", 1, "Raise to $100\n"},    // below the first position
        {"750", 6, "Raise to $750\n"},    // 500 of 1000 added: half way
        {"9000", 11, "Raise to $9000\n"}, // above the last
    };
    for (const Case& c : cases)
    {
        this->controls->setEditText(c.text);
        this->controls->onChange(this->controls->cashEdit());
        EXPECT_EQ(this->controls->slider()->value(), c.position) << c.text;
        CStringUtf8 caption;
        bet->buttonWindow()->getText(caption);
        EXPECT_EQ(str(caption), c.caption) << c.text;
    }
    // A lower bound, because setting the text may raise a change of its own besides the direct
    // onChange() call.
    EXPECT_GE(this->editEvents.changes, 3);
    // The button dies at the end of this test while the controls live until TearDown(), so the
    // pointer is withdrawn first.
    this->controls->setBetButton(nullptr);
}

// Pot fractions and presets applied by a click.
TYPED_TEST(StakeControlsTest, PotFractionsAndPresetClicks)
{
    this->open("/stake_host");
    this->raiseSpot();
    this->source.postFlop = true;
    this->controls->markPresetsDirty();
    this->controls->prepareSlider(200);
    // The highest seat bet of 150 plus half the pot of 1000 gives 650.
    this->controls->setPotFraction(0.5);
    EXPECT_EQ(this->editText(), "650");
    // At no limit the result is bounded by the stack, 50 + 5000, and not by the maximum raise of
    // 1200.
    this->controls->setPotFraction(40.0);
    EXPECT_EQ(this->editText(), "5050");  // the whole stack
    this->source.limits.potType = 'P';
    // A zero fraction gives just 150, which is under the bet plus the minimum raise, so 50 + 200
    // is used.
    this->controls->setPotFraction(0.0);
    EXPECT_EQ(this->editText(), "250");   // the minimum
    this->source.limits.potType = 'U';

    Poker::forms::CChangeCashButtonsGroup* presets = this->controls->presets();
    ASSERT_NE(presets, nullptr);
    // Preset buttons are reached through their own interface, so the cast finds the button
    // interface that onClick() takes.
    const auto click = [&](std::size_t i) {
        this->controls->onClick(dynamic_cast<Poker::scl::IButton*>(presets->button(i)));
        return this->editText();
    };
    EXPECT_EQ(click(0), "250");   // min
    // Half of 1000 plus the call of 100 adds 600, and the 50 bet makes 650. The full pot works the
    // same way: 1000 + 100 + 50 = 1150.
    EXPECT_EQ(click(1), "650");   // 1/2 pot
    EXPECT_EQ(click(2), "1150");  // pot
    EXPECT_EQ(click(3), "1250");  // all-in: the max raise, below the stack
    this->source.postFlop = false;
    this->controls->prepareSlider(200);
    // 2.5 x 100 is a total of 250, so 200 is added to the 50 bet. The post-flop preset on the same
    // button would have given 650.
    EXPECT_EQ(click(1), "250");   // 2.5 big blinds
}

// Without "/btn_change_cash_plus" neither plus nor minus is bound, even with a minus node.
TYPED_TEST(StakeControlsTest, NoPlusNodeNoButtons)
{
    this->open("/stake_gap");
    Poker::scl::IWindow* minus = this->controls->minusButton()->buttonWindow();
    // An unbound button may have no window or an invalid one; both count.
    EXPECT_TRUE(minus == nullptr || !minus->isValid());
    this->raiseSpot();
    this->controls->prepareSlider(200);
    this->controls->showControls(true);
    // The range still has eleven positions, so a bound plus button would have moved the slider to
    // 2.
    this->controls->onClick(this->controls->plusButton());
    EXPECT_EQ(this->controls->slider()->value(), 1);
}

// Saved choice comes back; cleared, it is gone.
TYPED_TEST(StakeControlsTest, SaveAndRestore)
{
    this->open("/stake_host");
    this->raiseSpot();
    this->controls->prepareSlider(200);
    this->controls->showControls(true);
    // Four steps from position 1 lead to 5, which adds 600 and shows 650.
    this->controls->stepSliderUp(4);
    this->controls->saveState();
    // Both the text and the slider are moved away, so the checks below show that each one is
    // restored.
    this->controls->setEditText("1");
    this->controls->slider()->setValue(1);
    this->controls->restoreState();
    EXPECT_EQ(this->editText(), "650");
    EXPECT_EQ(this->controls->slider()->value(), 5);
    this->controls->clearSavedState();
    this->controls->restoreState();
    // Restoring without a saved state resets the edit to "0"; it does not leave the last text
    // standing.
    EXPECT_EQ(this->editText(), "0");
}

// The controls as a player sees them at their skin places.
TYPED_TEST(StakeControlsTest, Picture)
{
    this->open("/stake_host");
    this->raiseSpot();
    // Preset kinds are loaded before the slider is prepared, so the buttons have captions by the
    // time they are shown.
    this->controls->loadPresetKinds();
    this->controls->prepareSlider(200);
    this->controls->showControls(true);
    this->controls->stepSliderUp(3);
    settle();
    const QImage image = this->host->grabbed();
    keepPicture(image, std::string("stake_controls_") + (this->host->kind() == 1 ? "quick" : "widgets"));
    EXPECT_EQ(image.size(), QSize(420, 200));
    // Counts the pixels in a rectangle that differ from the form's background colour. The limits
    // below are low on purpose of font differences: they ask whether something was drawn, not what
    // it looks like.
    const auto drawnIn = [&](int x, int y, int w, int h) {
        int drawn = 0;
        for (int py = y; py < y + h; ++py)
            for (int px = x; px < x + w; ++px)
                drawn += colourAt(image, px, py) != "#102018" ? 1 : 0;
        return drawn;
    };
    EXPECT_GT(drawnIn(80, 10, 120, 22), 100) << "edit";
    EXPECT_GT(drawnIn(320, 44, 90, 20), 50) << "plus and minus";
    // Probed two pixels in from the top left corner of each button, clear of a centred caption.
    EXPECT_EQ(colourAt(image, 322, 46), "#604020");
    EXPECT_EQ(colourAt(image, 372, 46), "#206040");
    EXPECT_GT(drawnIn(10, 80, 320, 24), 50) << "preset captions";
    // The Qt Quick slider and preset buttons draw no colour-only skin pictures: their grooves and
    // backgrounds are probed on Qt Widgets.
    if (this->host->kind() == 0)
    {
        EXPECT_GT(drawnIn(10, 44, 300, 20), 100) << "slider";
        EXPECT_EQ(colourAt(image, 12, 82), "#503050");
    }
    // The strip under the controls must stay pure background, which catches a control drawn
    // outside its skin place.
    EXPECT_EQ(drawnIn(10, 110, 400, 80), 0);
}

}  // namespace

}  // namespace zad_table_stake_controls_container_test
