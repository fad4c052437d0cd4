/*
 * Checks the conversion between stored whole-number amounts and shown ones, and the way amounts
 * are written out. The tests fill the fixture's currency source, and the free functions under test
 * look up decimals and rates there. The formatting also depends on the language suffix of the
 * process-wide string bundle.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/critical_section.h"
#include "config/client_utils.h"
#include "config/core/string_bundle.h"
#include "protocol/records/currency_info.h"
#include "tests/protocol/records/test_currency_source.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_client_utils_money_test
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

TEST_F(MoneyFormatTest, DisplayAmounts)
{
    // The two numbers are the decimals an amount is stored with and the decimals shown: 30000 of A
    // is 3.00, while 150 of R is 1.50.
    source.addCurrency('R', 2, 2);
    source.addCurrency('A', 4, 2);
    source.addCurrency('T', 0, 0);
    source.addRate('R', 'A', 200000, 5);  // 1 R = 2 A

    CCurrencyInfo currency;
    // 1.50 R at a rate of 2 is 3.00 A, stored with four decimals as 30000; currency reports the
    // type the result is in.
    EXPECT_EQ(toDisplayAmount(150, 'R', currency, 'A'), 30000);
    EXPECT_EQ(currency.mt(), 'A');
    // With '_' for the display type the amount stays in its own currency.
    EXPECT_EQ(toDisplayAmount(150, 'R', currency, '_'), 150);
    EXPECT_EQ(currency.mt(), 'R');

    // 3.00 A shown; back in R through the inverted R -> A rate.
    EXPECT_EQ(fromDisplayAmount(3.0, 'R', 'A'), 150);
    EXPECT_EQ(fromDisplayAmount(1.5, 'R', '_'), 150);
    EXPECT_EQ(fromDisplayAmount(7.0, 'T', 'A'), 7);
    EXPECT_EQ(fromDisplayAmount(2.0, 'R', 'E'), 2);  // unknown display type: its default unit, unconverted

    // 99 of A is 0.0099, less than the 0.01 that two shown decimals can express.
    EXPECT_FALSE(isNonZeroAtDisplayPrecision(99, 'A', '_'));  // below one shown unit
    EXPECT_TRUE(isNonZeroAtDisplayPrecision(100, 'A', '_'));
    EXPECT_TRUE(isNonZeroAtDisplayPrecision(1, 'R', '_'));
}

TEST_F(MoneyFormatTest, FormatMoneyAmountFollowsTheLanguage)
{
    source.addCurrency('R', 2, 2, ",", 'A', "%1", CCurrencyInfo::kUseSystemLocale);
    source.addCurrency('A', 2, 2, ",", 'A', "%1");
    source.addCurrency('T', 0, 0, ",", 'A', "%1", CCurrencyInfo::kUseSystemLocale);

    auto& holder = CStringBundle::globalInstance();
    {
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.suffix = "de";
    }
    EXPECT_EQ(str(formatMoneyAmount(123456789, 'R', '_', true, true, false)), "1.234.567,89");
    EXPECT_EQ(str(formatMoneyAmount(123456789, 'A', '_', true, true, false)), "1,234,567.89");
    // T carries the same locale flag as R but has no decimals, and its commas stay under "de".
    EXPECT_EQ(str(formatMoneyAmount(1234567, 'T', '_', true, true, false)), "1,234,567");
    {
        // The suffix outlives the test, so "de" must not be left to others; the last check shows
        // that R follows the change without being added again.
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.suffix = "";
    }
    EXPECT_EQ(str(formatMoneyAmount(123456789, 'R', '_', true, true, false)), "1,234,567.89");
}

}  // namespace

}  // namespace zad_client_utils_money_test
