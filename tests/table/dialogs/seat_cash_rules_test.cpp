// The amount rules of the buy-in and return-cash dialogs, as tables: lowest and highest amount,
// the usable balance with conversion (128-bit products), the intermediate buttons, the slider,
// the accept checks and the quick seating and auto rebuy settings.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/game_options_holder.h"
#include "base/date_time.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "table/dialogs/seat_cash_rules.h"
#include "tests/support/manual_clock.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_seat_cash_rules_test
{

namespace
{

using Poker::forms::CSeatCashFacts;
using Poker::forms::CSeatCashRange;
using Poker::forms::CSeatCashRules;
using Poker::forms::CSeatCashSettings;
using Poker::forms::RangeCheck;
using Poker::forms::SeatCashMode;

// Stands for the top of the 64-bit range in the cases where a product, a difference or a typed
// amount would run past it.
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

// A no-limit table of 20.00 to 100.00 with a 1.00 big blind and a player holding 500.00.
CSeatCashFacts baseFacts()
{
    // Amounts are in minor units, so 2000 at precision 2 reads 20.00. Fields not set here keep the
    // defaults of the type, and a case changes just what it is about.
    CSeatCashFacts facts;
    facts.tableMin = 2000;
    facts.tableMax = 10000;
    facts.directBalance = 50000;
    facts.accountPrecision = 2;
    facts.tablePrecision = 2;
    facts.bigBlind = 100;
    // 'U' selects the no-limit spacing of the intermediate buttons; the button cases below use 'F'
    // for fixed limit.
    facts.potType = 'U';
    return facts;
}

// Builds a reserved range stamped the given number of seconds before now. With 60 seconds of
// validity, an age of 10 leaves 50 seconds and an age of 61 puts the end one second in the past.
// The stamp comes from the program's own clock, so a manual clock has to be in place for exact
// results.
CSeatCashRange rangeReceivedSecondsAgo(std::int64_t min, std::int64_t max, std::uint32_t valid,
                                       std::int32_t ago)
{
    CSeatCashRange range;
    range.minAmount = min;
    range.maxAmount = max;
    range.secondsRangeValid = valid;
    range.receivedAt = zad::base::addSeconds(zad::base::utcNowAsString(), -ago);
    return range;
}

// Keeps a manual clock for the length of a test. The age of a reserved range then cannot change
// between building the facts and asking the rules, however slow the run is.
class SeatCashRulesTest : public ::testing::Test
{
protected:
    zad::test::ManualClock m_clock;
};

// One row of the table below: the facts and the five answers expected for them. The rows are built
// by position, so a field added here has to be added at the same place in the add lambda.
struct AmountCase
{
    const char* name;
    CSeatCashFacts facts;
    std::int64_t min;
    // Expected value of the flag that minAmount writes through its argument: true when the
    // reserved range, and not the table, sets the lowest amount.
    bool reservedAbove;
    std::int64_t max;
    std::int64_t available;
    bool conversion;
};

TEST_F(SeatCashRulesTest, LowestHighestAndUsableAmounts)
{
    std::vector<AmountCase> cases;
    // Starts each row from fresh base facts, so no change leaks from one row into the next. The
    // change parameter is auto because every lambda passed in has a type of its own.
    auto add = [&](const char* name, auto change, std::int64_t min, bool above, std::int64_t max,
                   std::int64_t available, bool conversion)
    {
        CSeatCashFacts facts = baseFacts();
        change(facts);
        cases.push_back({name, facts, min, above, max, available, conversion});
    };
    // With 50000 at hand the table maximum decides the highest amount, while the usable balance is
    // reported whole.
    add(
        "sit down, one entry", [](CSeatCashFacts&) {}, 2000, false, 10000, 50000, false);
    add(
        "entry count 0 counts as 1", [](CSeatCashFacts& f) { f.entryCount = 0; }, 2000, false, 10000, 50000,
        false);
    // Both limits are multiplied by the entries before the own cash comes off: 3 × 2000 - 1000 =
    // 5000 and 3 × 10000 - 1000 = 29000.
    add(
        "three entries less own cash",
        [](CSeatCashFacts& f)
        {
            f.entryCount = 3;
            f.ownCash = 1000;
        },
        5000, false, 29000, 50000, false);
    // Adding cash concerns a single entry, so the count of 3 has no effect: 2000 - 1500 = 500 and
    // 10000 - 1500 = 8500.
    add(
        "add cash less own cash",
        [](CSeatCashFacts& f)
        {
            f.mode = SeatCashMode::AddCash;
            f.entryCount = 3;
            f.ownCash = 1500;
        },
        500, false, 8500, 50000, false);
    // 2000 - 3000 would be negative, so the lowest amount stops at 0; the highest is 10000 - 3000
    // = 7000.
    add(
        "add cash above the minimum",
        [](CSeatCashFacts& f)
        {
            f.mode = SeatCashMode::AddCash;
            f.ownCash = 3000;
        },
        0, false, 7000, 50000, false);
    // A running hand lifts the lower limit alone; the upper one stays at 10000.
    add(
        "seated in a running hand", [](CSeatCashFacts& f) { f.inRunningHand = true; }, 0, false, 10000, 50000,
        false);
    // 50 of the 60 seconds are left, so the range replaces both table limits. Its 12000 applies
    // even though it lies above the table's 10000.
    add(
        "reserved range above the table's",
        [](CSeatCashFacts& f) { f.range = rangeReceivedSecondsAgo(3000, 12000, 60, 10); }, 3000, true, 12000,
        50000, false);
    // One second past its validity the range drops out at both ends, and the flag goes back to
    // false.
    add(
        "expired range: the table's",
        [](CSeatCashFacts& f) { f.range = rangeReceivedSecondsAgo(3000, 12000, 60, 61); }, 2000, false, 10000,
        50000, false);
    // A receive time that cannot be parsed leaves no way to tell the age, so the range is ignored
    // although it claims 60 seconds.
    add(
        "range that does not read: expired",
        [](CSeatCashFacts& f)
        {
            f.range = rangeReceivedSecondsAgo(3000, 12000, 60, 0);
            f.range.receivedAt = "yesterday";
        },
        2000, false, 10000, 50000, false);
    // Without an upper limit the balance of 50000 becomes the highest amount.
    add(
        "negative maximum: no limit", [](CSeatCashFacts& f) { f.tableMax = -1; }, 2000, false, 50000, 50000,
        false);
    // 1,234.56 at 1.5 into a currency without decimals: 1,851.
    add(
        "conversion, precision 2 to 0",
        [](CSeatCashFacts& f)
        {
            f.directBalance = 0;
            f.accountBalance = 123456;
            f.tablePrecision = 0;
            f.rateKnown = true;
            // The rate is an integer with its own precision: 150000 at precision 5 is 1.5. The
            // exact result is 1851.84, and the fraction is dropped, not rounded up to 1852.
            f.rate = 150000;
            f.ratePrecision = 5;
            f.tableMin = 100;
        },
        100, false, 1851, 1851, true);
    // Going to more decimals multiplies: 1234 × 1.5 = 1851 whole units, which are 185100 minor
    // units at precision 2. The raised table maximum lets the balance decide the highest amount.
    add(
        "conversion, precision 0 to 2",
        [](CSeatCashFacts& f)
        {
            f.directBalance = 0;
            f.accountBalance = 1234;
            f.accountPrecision = 0;
            f.rateKnown = true;
            f.rate = 150000;
            f.ratePrecision = 5;
            f.tableMax = 1000000;
        },
        2000, false, 185100, 185100, true);
    // 500 does not reach the minimum of 2000, so the account balance takes its place. The two are
    // not added up: the result is 10000, not 10500.
    add(
        "direct balance short of the minimum: converted",
        [](CSeatCashFacts& f)
        {
            f.directBalance = 500;
            f.accountBalance = 10000;
            f.rateKnown = true;
        },
        2000, false, 10000, 10000, true);
    // Without a known rate the 10000 on the account do not count, and no conversion is reported.
    // The lowest amount stays 2000 and so lies above the highest.
    add(
        "no rate: the direct balance",
        [](CSeatCashFacts& f)
        {
            f.directBalance = 0;
            f.accountBalance = 10000;
        },
        2000, false, 0, 0, false);
    // 10 to the power of 18 is the largest power of ten a signed 64-bit integer holds, so a
    // divisor for precision 19 does not exist there. The balance becomes 0 while the conversion is
    // still reported.
    add(
        "rate precision 19 gives 0",
        [](CSeatCashFacts& f)
        {
            f.directBalance = 0;
            f.accountBalance = 10000;
            f.rateKnown = true;
            f.ratePrecision = 19;
        },
        2000, false, 0, 0, true);
    // A negative precision has no power of ten to divide by either and ends in the same 0.
    add(
        "rate precision -1 gives 0",
        [](CSeatCashFacts& f)
        {
            f.directBalance = 0;
            f.accountBalance = 10000;
            f.rateKnown = true;
            f.ratePrecision = -1;
        },
        2000, false, 0, 0, true);
    // 3e18 × 3e9 passes 64 bits before the division brings it back to 9e9.
    add(
        "product beyond 64 bits",
        [](CSeatCashFacts& f)
        {
            f.directBalance = 0;
            f.accountBalance = 3000000000;
            f.rateKnown = true;
            f.rate = 3000000000000000000;
            f.ratePrecision = 18;
            // No table limit, so that the highest amount shows the converted figure itself and not
            // a cap of 10000.
            f.tableMax = -1;
        },
        2000, false, 9000000000, 9000000000, true);
    // The product of two top values, about 8.5e37, fits into 128 bits, but with precision 0
    // nothing divides it down again. A result too large for 64 bits counts as no money; it is
    // neither wrapped nor cut to the top value.
    add(
        "converted balance beyond 64 bits: none",
        [](CSeatCashFacts& f)
        {
            f.directBalance = 0;
            f.accountBalance = kMax64;
            f.rateKnown = true;
            f.rate = kMax64;
            f.ratePrecision = 0;
            f.tableMax = -1;
        },
        2000, false, 0, 0, true);
    // Here the change of precision overflows, not the rate: 10^12 units at 18 decimals would need
    // 10^30.
    add(
        "rescale beyond 64 bits: none",
        [](CSeatCashFacts& f)
        {
            f.directBalance = 0;
            f.accountBalance = 1000000000000;
            f.accountPrecision = 0;
            f.tablePrecision = 18;
            f.rateKnown = true;
            f.tableMax = -1;
        },
        2000, false, 0, 0, true);

    for (const AmountCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CSeatCashRules rules(c.facts);
        // Starts with the opposite of the expected flag, so a minAmount that leaves its argument
        // untouched fails the row.
        bool above = !c.reservedAbove;
        EXPECT_EQ(rules.minAmount(above), c.min);
        EXPECT_EQ(above, c.reservedAbove);
        // The false argument asks for the plain maximum, without the fall back to the range
        // maximum that a later test covers.
        EXPECT_EQ(rules.maxAmount(false), c.max);
        EXPECT_EQ(rules.availableBalance(), c.available);
        EXPECT_EQ(rules.usesConversion(), c.conversion);
    }
}

// 120 would cover the table minimum of 100 but not the 150 of the reserved range. The range
// minimum is the one that counts for having enough money, and with it for the edit.
TEST_F(SeatCashRulesTest, ReturningPlayerShortOfTheReservedMinimum)
{
    CSeatCashFacts facts = baseFacts();
    facts.tableMin = 100;
    facts.directBalance = 120;
    facts.range = rangeReceivedSecondsAgo(150, 1000, 60, 5);
    const CSeatCashRules rules(facts);
    bool above = false;
    EXPECT_EQ(rules.minAmount(above), 150);
    EXPECT_TRUE(above);
    EXPECT_FALSE(rules.hasEnoughMoney());
    EXPECT_FALSE(rules.isMoneyEditEnabled());
}

// The argument of maxAmount matters when the player is short. 1500 is below the minimum of 2000,
// so false gives the 1500 at hand and true gives the table's 10000.
TEST_F(SeatCashRulesTest, FallBackToTheRangeMaximumWhenShort)
{
    CSeatCashFacts facts = baseFacts();
    facts.directBalance = 1500;
    const CSeatCashRules rules(facts);
    EXPECT_EQ(rules.maxAmount(false), 1500);
    EXPECT_EQ(rules.maxAmount(true), 10000);
    facts.directBalance = 0;
    facts.tableMin = 0;
    // A balance of 0 counts as short even when the minimum is 0 as well, so the fall back still
    // applies.
    EXPECT_EQ(CSeatCashRules(facts).maxAmount(true), 10000);
    EXPECT_EQ(CSeatCashRules(facts).maxAmount(false), 0);
}

// Ties three answers together: in these rows the edit is enabled exactly when there is enough
// money and the limit is not reached.
TEST_F(SeatCashRulesTest, LimitAndMessageStates)
{
    struct Case
    {
        const char* name;
        SeatCashMode mode;
        std::uint32_t entries;
        std::int64_t ownCash;
        std::int64_t balance;
        bool enough;
        bool atLimit;
        bool edit;
    };
    // The limit is compared with the own cash over all entries: 10000 fills one entry, but with
    // three entries the ceiling is 30000 and 20000 are still open. In the last row the minimum is
    // 2000 - 5000, held at 0, and an empty balance is still not enough.
    const Case cases[] = {
        {"room to buy", SeatCashMode::SitDown, 1, 0, 50000, true, false, true},
        {"short", SeatCashMode::SitDown, 1, 0, 1999, false, false, false},
        {"at the table maximum", SeatCashMode::AddCash, 1, 10000, 50000, true, true, false},
        {"three entries below their maximum", SeatCashMode::SitDown, 3, 10000, 50000, true, false, true},
        {"three entries at their maximum", SeatCashMode::SitDown, 3, 30000, 50000, true, true, false},
        {"minimum 0 and no money", SeatCashMode::AddCash, 1, 5000, 0, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSeatCashFacts facts = baseFacts();
        facts.mode = c.mode;
        facts.entryCount = c.entries;
        facts.ownCash = c.ownCash;
        facts.directBalance = c.balance;
        const CSeatCashRules rules(facts);
        EXPECT_EQ(rules.hasEnoughMoney(), c.enough);
        EXPECT_EQ(rules.isAtLimit(), c.atLimit);
        EXPECT_EQ(rules.isMoneyEditEnabled(), c.edit);
    }
}

TEST_F(SeatCashRulesTest, AllInOrFoldEditsAFixedAmount)
{
    CSeatCashFacts facts = baseFacts();
    facts.tableFlags = CSeatCashRules::kAllInOrFoldFlag;
    // With the lowest and highest amount equal there is nothing to choose, which normally disables
    // the edit. The table flag makes the exception, as the same facts without it show.
    facts.tableMax = facts.tableMin;
    const CSeatCashRules rules(facts);
    EXPECT_TRUE(rules.isMoneyEditEnabled());
    facts.tableFlags = 0;
    EXPECT_FALSE(CSeatCashRules(facts).isMoneyEditEnabled());
    // Part of a big blind is dropped: 2050 / 100 gives 20. The next two lines cover the divisions
    // C++ leaves undefined, by zero and the lowest 64-bit value by -1; both give 0.
    EXPECT_EQ(Poker::forms::allInOrFoldAmountInBb(2050, 100), 20);
    EXPECT_EQ(Poker::forms::allInOrFoldAmountInBb(2050, 0), 0);
    EXPECT_EQ(Poker::forms::allInOrFoldAmountInBb(std::numeric_limits<std::int64_t>::min(), -1), 0);
}

// In a running hand minAmount is 0, yet the dialog still starts at the range minimum of 2000. When
// the balance of 1000 cannot reach that, it starts at the highest possible amount.
TEST_F(SeatCashRulesTest, InitialAmount)
{
    CSeatCashFacts facts = baseFacts();
    EXPECT_EQ(CSeatCashRules(facts).initialAmount(), 2000);
    facts.inRunningHand = true;
    EXPECT_EQ(CSeatCashRules(facts).initialAmount(), 2000) << "the range minimum while it fits";
    facts.directBalance = 1000;
    EXPECT_EQ(CSeatCashRules(facts).initialAmount(), 1000) << "else the highest amount";
}

// One set of buttons. The values are what the buttons count in, big blinds or, at ante-only
// tables, money; the amounts are the same in minor units. With a big blind of 100, a value of 50
// stands for 5000.
struct IntermediateCase
{
    const char* name;
    std::int32_t potType;
    bool anteOnly;
    std::int64_t lo;
    std::int64_t hi;
    std::vector<std::int64_t> values;
    std::vector<std::int64_t> amounts;
};

// No-limit buttons go up in steps of 50 big blinds. Fixed-limit ones divide the range evenly and
// round to tens of blinds: 2000 to 10000 with two buttons gives about 4667 and 7333, shown as 50
// and 70. If rounding makes them equal or 0, the exact counts stay. Ante-only buttons round to
// 1000 minor units, so 25500 becomes 26000.
TEST_F(SeatCashRulesTest, IntermediateButtons)
{
    const IntermediateCase cases[] = {
        {"no limit, one button", 'U', false, 2000, 50000, {50}, {5000}},
        {"no limit, two buttons", 'U', false, 2000, 50000, {50, 100}, {5000, 10000}},
        {"no limit, three buttons", 'U', false, 2000, 50000, {50, 100, 150}, {5000, 10000, 15000}},
        {"fixed limit, evenly spaced", 'F', false, 2000, 10000, {50, 70}, {5000, 7000}},
        {"alike when rounded: exact counts", 'F', false, 2000, 2300, {21, 22}, {2100, 2200}},
        {"rounded to 0: exact counts", 'F', false, 100, 400, {2, 3}, {200, 300}},
        {"ante only: tens of units", 'U', true, 2000, 49000, {14000, 26000, 37000}, {14000, 26000, 37000}},
    };
    for (const IntermediateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSeatCashFacts facts = baseFacts();
        facts.potType = c.potType;
        facts.anteOnly = c.anteOnly;
        facts.tableMin = c.lo;
        facts.tableMax = c.hi;
        // More than any upper limit in the table, so the balance never shortens the range that is
        // divided.
        facts.directBalance = 100000;
        // The number of buttons is part of the spacing, so it must match the row before the rules
        // are asked.
        facts.intermediateCount = static_cast<std::int32_t>(c.values.size());
        const CSeatCashRules rules(facts);
        for (std::size_t i = 0; i < c.values.size(); ++i)
        {
            EXPECT_EQ(rules.intermediateAmount(static_cast<std::int32_t>(i), false), c.values[i])
                << "button " << i;
            EXPECT_EQ(rules.intermediateButtonAmount(static_cast<std::int32_t>(i)), c.amounts[i])
                << "button " << i;
        }
    }
}

// The two ends come back exactly, so 2050 and 9999 can be reached. Values between them go down to
// a whole hundred, 1250 to 1200. Amounts under 100 stay as they are if the flag says so; otherwise
// 50 becomes 0, unless 50 is the maximum itself.
TEST(SeatCashSliderTest, Rounding)
{
    struct Case
    {
        std::int64_t value;
        std::int64_t min;
        std::int64_t max;
        bool keepBelowHundred;
        std::int64_t amount;
    };
    const Case cases[] = {
        {0, 0, 5000, true, 0},          {99, 0, 5000, true, 99},        {1234, 0, 5000, true, 1200},
        {2050, 2050, 9999, true, 2050}, {9999, 2050, 9999, true, 9999}, {5050, 2050, 9999, true, 5000},
        {1250, 0, 5000, false, 1200},   {50, 0, 5000, false, 0},        {50, 0, 50, false, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Poker::forms::sliderAmount(c.value, c.min, c.max, c.keepBelowHundred), c.amount) << c.value;
    // Slider positions have 32 bits. A plain cast would turn 5000000000 into 705032704, so values
    // outside are held at the nearest end.
    EXPECT_EQ(Poker::forms::toSliderValue(5000000000), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Poker::forms::toSliderValue(-5000000000), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Poker::forms::toSliderValue(1234), 1234);
}

// The typed number goes through a conversion given by the caller, and the result is empty when no
// amount can stand for it.
TEST(SeatCashTypedAmountTest, NotFiniteOrBeyond64BitsIsInvalid)
{
    // Casting a double to a 64-bit integer is defined in C++ just for values that fit, so NaN,
    // infinity and 1e30 must not end up as amounts.
    const auto hundredths = [](double value) { return static_cast<std::int64_t>(value * 100.0); };
    EXPECT_EQ(Poker::forms::typedAmount(12.5, hundredths), std::optional<std::int64_t>(1250));
    EXPECT_FALSE(Poker::forms::typedAmount(std::numeric_limits<double>::quiet_NaN(), hundredths));
    EXPECT_FALSE(Poker::forms::typedAmount(std::numeric_limits<double>::infinity(), hundredths));
    EXPECT_FALSE(Poker::forms::typedAmount(1e30, hundredths));
    // A conversion may also stop at the top value by itself. 1e17 fits into 64 bits, but its
    // hundredths do not, so a result of kMax64 is taken as too large.
    const auto saturating = [](double) { return kMax64; };
    EXPECT_FALSE(Poker::forms::typedAmount(1e17, saturating));
}

TEST(SeatCashRangeCheckTest, SnapsWithinOneShownUnitElseFails)
{
    // A currency that keeps four decimals and shows two: 100 minor units are one shown unit.
    const auto shown = [](std::int64_t gap) { return gap >= 100; };
    struct Case
    {
        std::int64_t amount;
        RangeCheck result;
        std::int64_t after;
    };
    // The amount is passed by reference and moved to the limit when the gap cannot be seen: 199950
    // is 50 short and becomes 200000, while 199900 is a full shown unit short and fails. For the
    // lowest 64-bit value the plain difference to the limit would overflow, and it still has to
    // come out as outside.
    const Case cases[] = {
        {200000, RangeCheck::Inside, 200000},
        {199950, RangeCheck::Snapped, 200000},
        {199900, RangeCheck::Outside, 199900},
        {1000050, RangeCheck::Snapped, 1000000},
        {1000100, RangeCheck::Outside, 1000100},
        {std::numeric_limits<std::int64_t>::min(), RangeCheck::Outside, 0},
    };
    for (const Case& c : cases)
    {
        std::int64_t amount = c.amount;
        EXPECT_EQ(Poker::forms::checkAmountRange(amount, 200000, 1000000, shown), c.result) << c.amount;
        // An amount found outside is not compared afterwards, so the last column has no effect in
        // those rows.
        if (c.result != RangeCheck::Outside)
        {
            EXPECT_EQ(amount, c.after);
        }
    }
}

TEST(SeatCashRangeTest, ValidityAndSecondsLeftOnTheTestClock)
{
    zad::test::ManualClock clock;
    CSeatCashRange range = rangeReceivedSecondsAgo(100, 200, 30, 0);
    EXPECT_TRUE(range.isValid());
    EXPECT_EQ(range.secondsLeft(), 30u);
    // The clock advances in milliseconds and the range counts seconds: 30 - 12 = 18.
    clock.advance(12000);
    EXPECT_EQ(range.secondsLeft(), 18u);
    // The last second is included: after exactly 30 seconds nothing is left, but the range still
    // holds. It ends one second later.
    clock.advance(18000);
    EXPECT_TRUE(range.isValid());
    EXPECT_EQ(range.secondsLeft(), 0u);
    clock.advance(1000);
    EXPECT_FALSE(range.isValid());
    EXPECT_EQ(range.secondsLeft(), 0u);

    // Has the shape of a timestamp, but its month, day and time do not exist, so it is treated
    // like unreadable text.
    range.receivedAt = "0000-13-45 99:99:99";
    EXPECT_FALSE(range.isValid());
    EXPECT_EQ(range.secondsLeft(), 0u);
    // A fresh stamp rules out age as the reason, so the zero validity alone makes the range
    // invalid.
    range.receivedAt = zad::base::utcNowAsString();
    range.secondsRangeValid = 0;
    EXPECT_FALSE(range.isValid()) << "0 is no range";
}

// Begins with the one combination that counts as in a hand and then spoils a single condition at a
// time. Each value is put back before the next check, otherwise two reasons would overlap and hide
// a missing one.
TEST(SeatCashInHandTest, RunningCashHandWithoutPendingSitDown)
{
    Poker::CClientGameStateBase state(6);
    state.clientIdx = 2;
    state.tableState = 1;
    state.seats[2].flags = 0x2;
    EXPECT_TRUE(Poker::forms::inHandException(state, false));
    EXPECT_FALSE(Poker::forms::inHandException(state, true)) << "a SitDown pending";
    state.seats[2].flags = 0x2 | 0x80;
    EXPECT_FALSE(Poker::forms::inHandException(state, false)) << "seat flag 0x80";
    state.seats[2].flags = 0;
    EXPECT_FALSE(Poker::forms::inHandException(state, false)) << "not in the hand";
    // Puts the seat back into the hand, so that the table state is the sole reason for the next
    // refusals.
    state.seats[2].flags = 0x2;
    for (std::int32_t idle : {0, 3})
    {
        state.tableState = idle;
        EXPECT_FALSE(Poker::forms::inHandException(state, false)) << "table state " << idle;
    }
    state.tableState = 1;
    state.tournId = 9;
    EXPECT_FALSE(Poker::forms::inHandException(state, false)) << "tournament";
    state.tournId = 0;
    state.clientIdx = Poker::CClientGameStateBase::kNoSeat;
    EXPECT_FALSE(Poker::forms::inHandException(state, false)) << "not seated";
    // The state was made with 6 seats, so the index has to be checked before the seat is read.
    state.clientIdx = 40;
    EXPECT_FALSE(Poker::forms::inHandException(state, false)) << "seat index past the seats";
}

TEST(SeatCashSettingsTest, ChecksInOrder)
{
    struct Case
    {
        CSeatCashSettings settings;
        const char* key;
        std::int32_t focus;
    };
    // The settings are listed as quick seating on, its amount, auto rebuy on, its lower limit and
    // its amount. The first row is wrong in several places and shows that quick seating is
    // reported first; with both rebuy values 0 the lower limit comes before the amount. Values of
    // an option that is off are not looked at, even when negative.
    const Case cases[] = {
        {{true, 0, true, 0, 0}, "dlg.seat-cash.msg-empty-quick-seating-amount", 11536},
        {{true, -5, true, 0, 0}, "dlg.seat-cash.msg-negative-quick-seating-amount", 11536},
        {{false, 0, false, -3, -3}, nullptr, 0},
        {{true, 40, false, 0, 0}, nullptr, 0},
        {{false, 0, true, 0, 0}, "dlg.seat-cash.msg-empty-auto-rebuy-min-limit", 11537},
        {{false, 0, true, -1, 50}, "dlg.seat-cash.msg-negative-auto-rebuy-min-limit", 11537},
        {{false, 0, true, 30, 0}, "dlg.seat-cash.msg-empty-auto-rebuy-amount", 11538},
        {{false, 0, true, 30, -100}, "dlg.seat-cash.msg-negative-auto-rebuy-amount", 11538},
        {{true, 40, true, 30, 100}, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        const auto failure = Poker::forms::checkSeatCashSettings(c.settings);
        if (c.key == nullptr)
        {
            EXPECT_FALSE(failure.has_value());
            continue;
        }
        // Stops the test here, because the lines below read the optional and an empty one must not
        // be dereferenced.
        ASSERT_TRUE(failure.has_value()) << c.key;
        // Made a string so that the text is compared; two plain character pointers would be
        // compared by address.
        EXPECT_EQ(std::string(failure->messageKey), c.key);
        EXPECT_EQ(failure->focusId, c.focus);
    }
}

TEST(SeatCashSettingsTest, AllTablesKeepTheApplicationValuesOfDisabledEdits)
{
    Poker::gui::CGameOptionsHolder application;
    application.setAmounts(false, 25, 80);
    // An all-in-or-fold table: auto rebuy locked on, both edits disabled.
    const CSeatCashSettings locked{false, 0, true, 20, 20};
    // The dialog supplies the switch, but with both edits disabled the amounts come from the
    // application: on, 25 and 80, not the 20 and 20 shown in the locked dialog.
    const auto values = Poker::forms::autoRebuyForAllTables(locked, false, false, application);
    EXPECT_TRUE(values.enabled);
    EXPECT_EQ(values.minLimitInBb, 25);
    EXPECT_EQ(values.amountInBb, 80);
    EXPECT_FALSE(Poker::forms::checkSeatCashSettings(
        {false, 0, values.enabled, values.minLimitInBb, values.amountInBb}))
        << "the application's options stay ones the checks accept";

    // With both edits enabled the player's own 30 and 120 win over the application's 25 and 80.
    const CSeatCashSettings open{false, 0, true, 30, 120};
    const auto own = Poker::forms::autoRebuyForAllTables(open, true, true, application);
    EXPECT_EQ(own.minLimitInBb, 30);
    EXPECT_EQ(own.amountInBb, 120);
}

TEST(SeatReturnCashRulesTest, AvailableAmountAndAcceptCheck)
{
    // What can be returned is the cash above the amount that has to stay, and never less than 0.
    EXPECT_EQ(Poker::forms::returnableAmount(5000, 2000), 3000);
    EXPECT_EQ(Poker::forms::returnableAmount(2000, 2000), 0);
    EXPECT_EQ(Poker::forms::returnableAmount(1000, 2000), 0);
    // Taking away -10 would push the top value past 64 bits, so the result stays at kMax64.
    EXPECT_EQ(Poker::forms::returnableAmount(kMax64, -10), kMax64);

    const auto shown = [](std::int64_t gap) { return gap >= 1; };
    std::int64_t amount = 3000;
    EXPECT_TRUE(Poker::forms::checkReturnAmount(amount, 3000, shown));
    // Returning nothing is accepted too.
    amount = 0;
    EXPECT_TRUE(Poker::forms::checkReturnAmount(amount, 3000, shown));
    amount = 3001;
    EXPECT_FALSE(Poker::forms::checkReturnAmount(amount, 3000, shown)) << "a unit too much";
    const auto fourDecimals = [](std::int64_t gap) { return gap >= 100; };
    // 50 too much is less than one shown unit of 100, so the check passes and lowers the amount to
    // the 3000 that can be returned.
    amount = 3050;
    EXPECT_TRUE(Poker::forms::checkReturnAmount(amount, 3000, fourDecimals));
    EXPECT_EQ(amount, 3000);
}

}  // namespace

}  // namespace zad_seat_cash_rules_test
