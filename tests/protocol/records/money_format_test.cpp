/*
 * Checks how stored integer amounts are converted between currencies, scaled to major units,
 * rounded and printed. The functions under test find decimals, rates and text patterns through one
 * source registered in CCurrencySourceHolder; the fixture supplies that source, and each test
 * fills it with the currencies and rates it needs. Without a source, or for an unknown currency,
 * amounts count as plain integers. Conversion reports failure through its return value and then
 * leaves the output argument as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/currency_source.h"
#include "protocol/records/money_format.h"
#include "tests/protocol/records/test_currency_source.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_money_format_test
{

using Poker::CCurrencyInfo;
using zad::base::CStringUtf8;

namespace
{

using MoneyFormatTest = CurrencySourceTest;

std::string str(const CStringUtf8& text)
{
    return text.c_str();
}

TEST(MoneyWithoutSourceTest, FallsBackToPlainIntegers)
{
    // The holder is shared by the whole program, so a source left registered by another test would
    // change the results below.
    ASSERT_EQ(CCurrencySourceHolder::source(), nullptr);
    CCurrencyInfo info;
    EXPECT_FALSE(CCurrencySourceHolder::getCurrencyInfo(info, 'R'));
    EXPECT_EQ(str(formatMoney(123456, 'R', true, true, false, 'A')), "123456");
    EXPECT_EQ(str(formatMoney(-5, -1, true, true, false)), "-5");
    // An arbitrary start value that shows whether a refused conversion writes to its output.
    std::int64_t out = 77;
    EXPECT_FALSE(convertMoney(100, 'R', 'A', false, out));
    EXPECT_EQ(out, 77);
    EXPECT_EQ(moneyToMajorUnits(250, 'R'), 250.0);
}

TEST_F(MoneyFormatTest, FirstRegistrationWins)
{
    CTestCurrencySource other;
    CCurrencySourceHolder::setSource(&other);
    EXPECT_EQ(CCurrencySourceHolder::source(), &source);
    // Null clears the registration, and only then is another source accepted.
    CCurrencySourceHolder::setSource(nullptr);
    EXPECT_EQ(CCurrencySourceHolder::source(), nullptr);
    CCurrencySourceHolder::setSource(&other);
    EXPECT_EQ(CCurrencySourceHolder::source(), &other);
}

TEST_F(MoneyFormatTest, ConvertMoneyRescalesAndRounds)
{
    source.addCurrency('R', 2, 2);
    source.addCurrency('A', 0, 0);
    // The first number gives the decimals of the stored amount: 25000 in 'B' means 2.5000, while
    // 100 in 'R' means 1.00.
    source.addCurrency('B', 4, 2);
    // A rate is an integer with its own count of decimals, so 250000 with 5 is 2.5.
    source.addRate('R', 'A', 100000, 5);  // 1.0
    source.addRate('R', 'B', 250000, 5);  // 2.5
    source.addRate('B', 'R', 50000, 5);   // 0.5

    struct Case
    {
        std::int64_t amount;
        int from, to;
        bool inverse;
        std::int64_t expected;
    };
    // Rounding happens after rescaling: 12350 in 'R' is 123.50, which becomes 124 in 'A', which
    // has no decimals. For 25000 in 'B', the inverted rate gives 2.5 / 2.5 = 1.00, stored as 100,
    // and the direct rate gives 2.5 * 0.5 = 1.25, stored as 125.
    const Case cases[] = {
        {12345, 'R', 'A', false, 123},
        {12350, 'R', 'A', false, 124},
        {-12350, 'R', 'A', false, -124},  // halves away from zero
        {-12349, 'R', 'A', false, -123},
        {100, 'R', 'B', false, 25000},   // 1.00 -> 2.5000
        {25000, 'B', 'R', true, 100},    // the R -> B rate inverted
        {25000, 'B', 'R', false, 125},   // the B -> R rate
        {0, 'R', 'B', false, 0},
    };
    for (const Case& c : cases)
    {
        std::int64_t out = -1;
        ASSERT_TRUE(convertMoney(c.amount, c.from, c.to, c.inverse, out)) << c.amount;
        EXPECT_EQ(out, c.expected) << c.amount << " " << static_cast<char>(c.from) << "->" << static_cast<char>(c.to);
    }
}

TEST_F(MoneyFormatTest, ConvertMoneyRefusesBadRatesAndResults)
{
    source.addCurrency('R', 2, 2);
    source.addCurrency('A', 0, 0);
    source.addCurrency('B', 0, 0);
    source.addCurrency('E', 0, 0);
    source.addCurrency('T', 0, 0);
    source.addRate('R', 'A', 0, 5);
    source.addRate('A', 'R', -100000, 5);
    source.addRate('A', 'B', std::numeric_limits<std::int64_t>::max(), 0);
    // Together with the 'A' to 'B' rate this forms a path from 'A' to 'E', yet that conversion
    // must still fail: rates are not chained.
    source.addRate('B', 'E', 100000, 5);

    struct Case
    {
        std::int64_t amount;
        int from, to;
        bool inverse;
    };
    const Case cases[] = {
        {100, 'R', 'A', false},                                    // rate 0
        {100, 'A', 'R', true},                                     // rate 0, inverse divides by it
        {100, 'A', 'R', false},                                    // negative rate
        {std::numeric_limits<std::int64_t>::max(), 'A', 'B', false},  // beyond 64 bits
        {100, 'A', 'E', false},                                    // no rate
        {100, 'A', 'W', false},                                    // no currency
        {100, 'T', 'A', false},                                    // tournament chips
        {100, 'A', 'T', false},
    };
    for (const Case& c : cases)
    {
        std::int64_t out = 42;
        EXPECT_FALSE(convertMoney(c.amount, c.from, c.to, c.inverse, out))
            << static_cast<char>(c.from) << "->" << static_cast<char>(c.to);
        EXPECT_EQ(out, 42);
    }
}

TEST_F(MoneyFormatTest, ToDisplayMoney)
{
    source.addCurrency('R', 2, 2);
    source.addCurrency('A', 0, 0);
    source.addCurrency('T', 0, 0);
    source.addRate('R', 'A', 200000, 5);
    // The rate exists on purpose, so that an unconverted 'T' amount below cannot be put down to a
    // missing rate.
    source.addRate('T', 'A', 200000, 5);

    // The display type goes in as a wish and comes out as the type really used; '_' asks for the
    // amount's own type.
    int display = '_';
    EXPECT_EQ(toDisplayMoney(500, 'R', display), 500);
    EXPECT_EQ(display, 'R');

    display = 'A';
    // 500 is 5.00 in 'R', and at a rate of 2.0 that makes 10 in 'A'.
    EXPECT_EQ(toDisplayMoney(500, 'R', display), 10);
    EXPECT_EQ(display, 'A');

    display = 'A';
    EXPECT_EQ(toDisplayMoney(500, 'T', display), 500);  // chips are never converted
    EXPECT_EQ(display, 'T');

    display = 'E';  // no rate: shown in its own money type
    EXPECT_EQ(toDisplayMoney(500, 'R', display), 500);
    EXPECT_EQ(display, 'R');
}

TEST_F(MoneyFormatTest, FormatMoneyConvertsAndFormats)
{
    source.addCurrency('R', 2, 2, ",", 'A', "$%1");
    // The 'A' and 'C' arguments select the digit grouping: threes throughout, or a last group of
    // three with pairs before it, as in 12 34 568.
    source.addCurrency('A', 0, 0, " ", 'C', "%1 coins");
    source.addRate('R', 'A', 100000, 5);

    EXPECT_EQ(str(formatMoney(123456789, 'R', true, true, false)), "$1,234,567.89");
    EXPECT_EQ(str(formatMoney(123456789, 'R', false, true, false, '_')), "1,234,567.89");
    // 1234567.89 at a rate of 1.0 rounds to 1234568 before it is grouped.
    EXPECT_EQ(str(formatMoney(123456789, 'R', true, true, false, 'A')), "12 34 568 coins");
    EXPECT_EQ(str(formatMoney(5, 'R', true, false, false)), "$.05");
    EXPECT_EQ(str(formatMoney(500, 'R', true, true, true)), "$5.00");
    EXPECT_EQ(str(formatMoneyPlain(123456789, 'R', '_')), "1234567.89");
    EXPECT_EQ(str(formatMoneyPlain(500, 'R', '_')), "5.00");
    // A currency without decimals still writes its separator when the zero fraction is asked for.
    EXPECT_EQ(str(formatMoneyPlain(123456789, 'R', 'A')), "1234568.");
}

TEST_F(MoneyFormatTest, FormatMoneyPadded)
{
    source.addCurrency('R', 2, 2, ",", 'A', "%1");
    // The suffix is one character but three UTF-8 bytes, so "123.45" plus the suffix is 7
    // characters and gets one space at width 8. Counting its 9 bytes would give no padding.
    source.addCurrency('E', 2, 2, "", '_', "%1\xE2\x82\xAC");
    EXPECT_EQ(str(formatMoneyPadded(12345, 'R', 8)), "  123.45");
    EXPECT_EQ(str(formatMoneyPadded(12345, 'E', 8)), " 123.45\xE2\x82\xAC");  // width in characters
    // The width is a minimum; longer text is not cut.
    EXPECT_EQ(str(formatMoneyPadded(123456789, 'R', 4)), "1,234,567.89");
    EXPECT_EQ(str(formatMoneyPadded(7, '_', 7)), "      7");
}

TEST_F(MoneyFormatTest, MajorUnits)
{
    source.addCurrency('R', 2, 2);
    EXPECT_DOUBLE_EQ(moneyToMajorUnits(1250, 'R'), 12.5);
    EXPECT_DOUBLE_EQ(majorUnitsToMoney(12.5, 'R'), 1250.0);
    EXPECT_DOUBLE_EQ(moneyToMajorUnits(1250, 'T'), 1250.0);
    // The result stays a double and is not rounded, so the half survives.
    EXPECT_DOUBLE_EQ(majorUnitsToMoney(12.5, 'T'), 12.5);
    EXPECT_DOUBLE_EQ(moneyToMajorUnits(1250, 'W'), 1250.0);  // unknown: default currency
}

TEST(RoundToInt64Test, HalvesAwayFromZero)
{
    // 0.49999999999999994 is the largest double below one half; adding 0.5 to it gives exactly
    // 1.0, so rounding by floor(x + 0.5) would return 1. Values beyond the 64-bit range stop at
    // its limits, because casting them directly is undefined, and NaN becomes 0.
    const std::pair<double, std::int64_t> cases[] = {
        {2.5, 3},
        {2.4999, 2},
        {0.0, 0},
        {0.49999999999999994, 0},
        {3.0, 3},
        {-2.5, -3},
        {-2.4999, -2},
        {1e300, std::numeric_limits<std::int64_t>::max()},
        {-1e300, std::numeric_limits<std::int64_t>::min()},
        {std::nan(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundToInt64(c.first), c.second) << c.first;
}

}  // namespace

}  // namespace zad_money_format_test
