/*
 * Checks conversion, rounding and formatting of money amounts against an in-memory currency
 * source. Amounts are integers in a currency's smallest stored unit, so 12345 with two decimals is
 * 123.45. The free functions under test take no source argument; they find it through the global
 * CCurrencySourceHolder, which the fixture fills before each test and clears afterwards. Tests
 * declare the currencies and rates they need first and then call the functions.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "config/client_utils.h"
#include "config/currency_source.h"
#include "config/money_format.h"
#include "config/string_bundle.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"

using Poker::CCurrencyExchangeRateInfo;
using Poker::CCurrencyInfo;
using zad::base::CStringUtf8;

namespace
{

// An in-memory currency source: currencies by money type and rates by (from, to).
class CTestCurrencySource : public Poker::ICurrencyInfoSource
{
public:
    // prec is the number of decimals stored in an amount and precShow the number displayed; with 4
    // and 2, 30000 stands for 3.00. Adding a money type again replaces its entry.
    void addCurrency(int mt, int prec, int precShow, const char* groupSep = "", int groupType = '_',
                     const char* format = "%1", std::uint32_t extraFlags = 0)
    {
        CCurrencyInfo info;
        info.setId(static_cast<std::uint32_t>(m_currencies.size() + 1));
        info.setMt(mt);
        info.setPrec(prec);
        info.setPrecShow(precShow);
        info.setDigitGroupSep(groupSep);
        info.setDigitGroupType(groupType);
        info.setFormat(format);
        info.setFlags(CCurrencyInfo::kActive | extraFlags);
        m_currencies[mt] = info;
    }
    // The real rate is rate divided by ten to the power of precision: 250000 with 5 means 2.5
    // units of the target for one unit of the source.
    void addRate(int from, int to, std::int64_t rate, std::uint32_t precision)
    {
        m_rates[{from, to}] = {rate, precision};
    }

    // Looks at the money type alone and ignores both strings. On a miss the caller's record is
    // left as it was.
    bool getCurrencyInfo(CCurrencyInfo& info, int moneyType, const CStringUtf8&, const CStringUtf8&) override
    {
        const auto it = m_currencies.find(moneyType);
        if (it == m_currencies.end())
            return false;
        info = it->second;
        return true;
    }
    // Answers for the exact direction stored. It does not invert a rate, so a test that expects an
    // inverted result shows that the caller did the inversion.
    bool getExchangeRate(CCurrencyExchangeRateInfo& rate, int from, int to) override
    {
        const auto it = m_rates.find({from, to});
        if (it == m_rates.end())
            return false;
        rate.setMtf(from);
        rate.setMtt(to);
        rate.setEr(it->second.first);
        rate.setPrec(it->second.second);
        return true;
    }

private:
    std::map<int, CCurrencyInfo> m_currencies;
    std::map<std::pair<int, int>, std::pair<std::int64_t, std::uint32_t>> m_rates;
};

// Registers a fresh source for one test and unregisters it afterwards.
class MoneyFormatTest : public testing::Test
{
protected:
    // The holder keeps the first source it gets until it is given null. Without the reset in
    // TearDown it would still point at a destroyed member, and the next test's registration would
    // be ignored.
    void SetUp() override { CCurrencySourceHolder::setSource(&source); }
    void TearDown() override { CCurrencySourceHolder::setSource(nullptr); }

    CTestCurrencySource source;
};

std::string str(const CStringUtf8& text)
{
    return text.c_str();
}

// Without a source there are no decimals, separators or symbols: 123456 is printed as it stands
// and 250 is 250.0 major units. A failed conversion leaves the output variable alone, which the
// preset 77 makes visible.
TEST(MoneyWithoutSourceTest, FallsBackToPlainIntegers)
{
    ASSERT_EQ(CCurrencySourceHolder::source(), nullptr);
    CCurrencyInfo info;
    EXPECT_FALSE(CCurrencySourceHolder::getCurrencyInfo(info, 'R'));
    EXPECT_EQ(str(formatMoney(123456, 'R', true, true, false, 'A')), "123456");
    EXPECT_EQ(str(formatMoney(-5, -1, true, true, false)), "-5");
    std::int64_t out = 77;
    EXPECT_FALSE(convertMoney(100, 'R', 'A', false, out));
    EXPECT_EQ(out, 77);
    EXPECT_EQ(moneyToMajorUnits(250, 'R'), 250.0);
}

// A second source is ignored while one is registered and is accepted once null has cleared the
// holder. TearDown later clears this last registration as well.
TEST_F(MoneyFormatTest, FirstRegistrationWins)
{
    CTestCurrencySource other;
    CCurrencySourceHolder::setSource(&other);
    EXPECT_EQ(CCurrencySourceHolder::source(), &source);
    CCurrencySourceHolder::setSource(nullptr);
    EXPECT_EQ(CCurrencySourceHolder::source(), nullptr);
    CCurrencySourceHolder::setSource(&other);
    EXPECT_EQ(CCurrencySourceHolder::source(), &other);
}

// The amount is multiplied by the rate and rescaled between the two precisions: 100 R is 1.00,
// times 2.5 is 2.5, and with four decimals that is 25000 B. The two rates between R and B are not
// reciprocal on purpose. 25000 B gives 100 through the inverted 2.5 and 125 through the direct
// 0.5, so the result tells which rate was used.
TEST_F(MoneyFormatTest, ConvertMoneyRescalesAndRounds)
{
    source.addCurrency('R', 2, 2);
    source.addCurrency('A', 0, 0);
    source.addCurrency('B', 4, 2);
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

// Each refusal returns false and must leave the output at its preset 42. A to E fails although A
// to B and B to E both have rates, so conversions are not chained through a third currency.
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

// The display type goes in as a wish and comes out as the type really used, so it is set again
// before each call. '_' asks for the amount's own type. 500 R is 5.00, and at a rate of 2 that
// makes 10 A.
TEST_F(MoneyFormatTest, ToDisplayMoney)
{
    source.addCurrency('R', 2, 2);
    source.addCurrency('A', 0, 0);
    source.addCurrency('T', 0, 0);
    source.addRate('R', 'A', 200000, 5);
    source.addRate('T', 'A', 200000, 5);

    int display = '_';
    EXPECT_EQ(toDisplayMoney(500, 'R', display), 500);
    EXPECT_EQ(display, 'R');

    display = 'A';
    EXPECT_EQ(toDisplayMoney(500, 'R', display), 10);
    EXPECT_EQ(display, 'A');

    display = 'A';
    EXPECT_EQ(toDisplayMoney(500, 'T', display), 500);  // chips are never converted
    EXPECT_EQ(display, 'T');

    display = 'E';  // no rate: shown in its own money type
    EXPECT_EQ(toDisplayMoney(500, 'R', display), 500);
    EXPECT_EQ(display, 'R');
}

// With A as display type, 1234567.89 is first rounded to 1234568 and then grouped by A's own rule,
// three digits and then pairs. Passing false as the third argument leaves out the currency's text
// around the number.
TEST_F(MoneyFormatTest, FormatMoneyConvertsAndFormats)
{
    source.addCurrency('R', 2, 2, ",", 'A', "$%1");
    source.addCurrency('A', 0, 0, " ", 'C', "%1 coins");
    source.addRate('R', 'A', 100000, 5);

    EXPECT_EQ(str(formatMoney(123456789, 'R', true, true, false)), "$1,234,567.89");
    EXPECT_EQ(str(formatMoney(123456789, 'R', false, true, false, '_')), "1,234,567.89");
    EXPECT_EQ(str(formatMoney(123456789, 'R', true, true, false, 'A')), "12 34 568 coins");
    EXPECT_EQ(str(formatMoney(5, 'R', true, false, false)), "$.05");
    EXPECT_EQ(str(formatMoney(500, 'R', true, true, true)), "$5.00");
    EXPECT_EQ(str(formatMoneyPlain(123456789, 'R', '_')), "1234567.89");
    EXPECT_EQ(str(formatMoneyPlain(500, 'R', '_')), "5.00");
    // A currency without decimals still writes its separator when the zero fraction is asked for.
    EXPECT_EQ(str(formatMoneyPlain(123456789, 'R', 'A')), "1234568.");
}

// Spaces go in front until the width is reached, and a longer text is not cut. The euro sign takes
// three bytes but counts as one character: "123.45" with it is seven characters, so a width of 8
// adds one space.
TEST_F(MoneyFormatTest, FormatMoneyPadded)
{
    source.addCurrency('R', 2, 2, ",", 'A', "%1");
    source.addCurrency('E', 2, 2, "", '_', "%1\xE2\x82\xAC");
    EXPECT_EQ(str(formatMoneyPadded(12345, 'R', 8)), "  123.45");
    EXPECT_EQ(str(formatMoneyPadded(12345, 'E', 8)), " 123.45\xE2\x82\xAC");  // width in characters
    EXPECT_EQ(str(formatMoneyPadded(123456789, 'R', 4)), "1,234,567.89");
    EXPECT_EQ(str(formatMoneyPadded(7, '_', 7)), "      7");
}

// T and W are not registered here, so their scale is one. The results are doubles and are not
// rounded, as 12.5 T shows.
TEST_F(MoneyFormatTest, MajorUnits)
{
    source.addCurrency('R', 2, 2);
    EXPECT_DOUBLE_EQ(moneyToMajorUnits(1250, 'R'), 12.5);
    EXPECT_DOUBLE_EQ(majorUnitsToMoney(12.5, 'R'), 1250.0);
    EXPECT_DOUBLE_EQ(moneyToMajorUnits(1250, 'T'), 1250.0);
    EXPECT_DOUBLE_EQ(majorUnitsToMoney(12.5, 'T'), 12.5);
    EXPECT_DOUBLE_EQ(moneyToMajorUnits(1250, 'W'), 1250.0);  // unknown: default currency
}

// 0.49999999999999994 is the largest double below one half; adding 0.5 to it gives exactly 1.0, so
// rounding by adding and truncating would return 1. Values beyond 64 bits stop at the limits and
// NaN gives 0, because converting such doubles directly is undefined in C++.
TEST(RoundToInt64Test, HalvesAwayFromZero)
{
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

// 150 R is 1.50, which at a rate of 2 is 3.00 A, stored with four decimals as 30000. The currency
// argument receives the record of the type the amount ended up in. For A one shown unit is 100
// stored ones, and 99 counts as zero although 0.0099 would round to 0.01: the check cuts off and
// does not round.
TEST_F(MoneyFormatTest, DisplayAmounts)
{
    source.addCurrency('R', 2, 2);
    source.addCurrency('A', 4, 2);
    source.addCurrency('T', 0, 0);
    source.addRate('R', 'A', 200000, 5);  // 1 R = 2 A

    CCurrencyInfo currency;
    EXPECT_EQ(toDisplayAmount(150, 'R', currency, 'A'), 30000);
    EXPECT_EQ(currency.mt(), 'A');
    EXPECT_EQ(toDisplayAmount(150, 'R', currency, '_'), 150);
    EXPECT_EQ(currency.mt(), 'R');

    // 3.00 A shown; back in R through the inverted R -> A rate.
    EXPECT_EQ(fromDisplayAmount(3.0, 'R', 'A'), 150);
    EXPECT_EQ(fromDisplayAmount(1.5, 'R', '_'), 150);
    EXPECT_EQ(fromDisplayAmount(7.0, 'T', 'A'), 7);
    EXPECT_EQ(fromDisplayAmount(2.0, 'R', 'E'), 2);  // unknown display type: its default unit, unconverted

    EXPECT_FALSE(isNonZeroAtDisplayPrecision(99, 'A', '_'));  // below one shown unit
    EXPECT_TRUE(isNonZeroAtDisplayPrecision(100, 'A', '_'));
    EXPECT_TRUE(isNonZeroAtDisplayPrecision(1, 'R', '_'));
}

// Separators follow the language for a currency with kUseSystemLocale, R here. A lacks the flag
// and keeps its own; T has it but, as tournament chips, keeps its own too.
TEST_F(MoneyFormatTest, FormatMoneyAmountFollowsTheLanguage)
{
    source.addCurrency('R', 2, 2, ",", 'A', "%1", CCurrencyInfo::kUseSystemLocale);
    source.addCurrency('A', 2, 2, ",", 'A', "%1");
    source.addCurrency('T', 0, 0, ",", 'A', "%1", CCurrencyInfo::kUseSystemLocale);

    auto& holder = CStringBundle::globalInstance();
    {
        // The suffix is shared by the whole program, so it is changed under the holder's lock. The
        // block releases the lock before any formatting starts.
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.suffix = "de";
    }
    EXPECT_EQ(str(formatMoneyAmount(123456789, 'R', '_', true, true, false)), "1.234.567,89");
    EXPECT_EQ(str(formatMoneyAmount(123456789, 'A', '_', true, true, false)), "1,234,567.89");
    EXPECT_EQ(str(formatMoneyAmount(1234567, 'T', '_', true, true, false)), "1,234,567");
    {
        // The holder outlives this test, and a language left in it would change the output of
        // later ones. The checks above are EXPECTs, so a failure there does not skip this step.
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.suffix = "";
    }
    EXPECT_EQ(str(formatMoneyAmount(123456789, 'R', '_', true, true, false)), "1,234,567.89");
}

}  // namespace
