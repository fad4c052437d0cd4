/*
 * Checks the functions that move amounts between their own currency and the one chosen for
 * display, and that write them as bare numbers. A fake currency source supplies four currencies
 * and a single exchange rate, and a client data model holds the chosen display type. The functions
 * reach both through global registrations, so the fixture installs them before each test and takes
 * them down afterwards. Amounts are whole numbers in the currency's smallest unit, so 1234 in a
 * two-digit currency means 12.34.
 */
#include "utils/skinned/display_amounts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "datamodel/client_data_model.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/currency_source.h"
#include "tests/utils/skinned/formatter_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_display_amounts_test
{

namespace
{

using formattertest::CStringUtf8;
using Poker::CCurrencyInfo;
using namespace Poker::utils;

// Whole currency records by money type and rates by (from, to), registered before the data
// model so that the model's own source stays out.
class CRecordSource : public Poker::ICurrencyInfoSource
{
public:
    // Keyed by money type, so adding a second record of the same type replaces the first.
    void add(const CCurrencyInfo& info) { m_currencies[info.mt()] = info; }
    // A rate is an integer with a number of decimals: 20 with precision 1 means 2.0. It is stored
    // for one direction only, and the reverse pair is not found.
    void addRate(int from, int to, std::int64_t rate, std::uint32_t precision) { m_rates[{from, to}] = {rate, precision}; }

    // Looks at the money type alone and ignores both texts. On a miss the caller's record is left
    // as it was.
    bool getCurrencyInfo(CCurrencyInfo& info, int moneyType, const CStringUtf8&, const CStringUtf8&) override
    {
        const auto it = m_currencies.find(moneyType);
        if (it == m_currencies.end())
            return false;
        info = it->second;
        return true;
    }
    // Fills the four fields that describe the rate and leaves the others of the record untouched.
    bool getExchangeRate(Poker::CCurrencyExchangeRateInfo& rate, int from, int to) override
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

CCurrencyInfo currency(int mt, int prec, int precShow, const char* decimal, const char* group, int groupType,
                       std::uint32_t extraFlags = 0)
{
    CCurrencyInfo info;
    info.setId(static_cast<std::uint32_t>(mt));
    info.setMt(mt);
    info.setPrec(prec);
    info.setPrecShow(precShow);
    info.setDecimalSep(decimal);
    info.setDigitGroupSep(group);
    info.setDigitGroupType(groupType);
    // The sign in this format must not turn up in the bare numbers tested below.
    info.setFormat("$%1");
    info.setFlags(CCurrencyInfo::kActive | extraFlags);
    return info;
}

// Euros 'E', dollars 'U' shown without cents, reals 'R' written in the user's language and chips
// 'T' that claim the same; one rate, 'E' to 'R', doubles an amount.
class DisplayAmountsTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        FormatterTest::SetUp();
        // Apart from the reals and chips, the currencies use ordinary separators; '#' and "'" are
        // odd on purpose, so that a result shows whether the record or the language supplied the
        // point.
        source.add(currency('E', 2, 2, ".", ",", 'A'));
        source.add(currency('U', 2, 0, ".", ",", 'A'));
        source.add(currency('R', 2, 2, "#", "'", 'A', CCurrencyInfo::kUseSystemLocale));
        source.add(currency('T', 2, 2, "#", "'", 'A', CCurrencyInfo::kUseSystemLocale));
        source.addRate('E', 'R', 20, 1);
        CCurrencySourceHolder::setSource(&source);
        // Comes after setSource, and the formatter functions are then given a plain pointer to
        // this model, which the fixture keeps alive.
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        setFormatterModel(model.get());
    }
    void TearDown() override
    {
        FormatterTest::TearDown();
        model.reset();
        // The holder was given the address of a fixture member, so it has to be cleared before the
        // fixture is destroyed.
        CCurrencySourceHolder::setSource(nullptr);
    }

    CRecordSource source;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
};

TEST_F(DisplayAmountsTest, AmountsGoIntoTheDisplayCurrencyOnlyWhereARateApplies)
{
    // A display type of '_' means that no display currency is chosen.
    struct Case
    {
        const char* name;
        int display;
        std::int64_t amount;
        int moneyType;
        std::int64_t shown;
        int shownType;
    };
    // The converted case is 1234 * 2.0 = 2468. Where no conversion applies, the amount and its own
    // type come back; for the unknown type 'Z' the amount is kept but the currency returned has
    // type '_'.
    for (const Case& c : {
             Case{"no display type", '_', 1234, 'E', 1234, 'E'},
             Case{"converted", 'R', 1234, 'E', 2468, 'R'},
             Case{"no rate", 'R', 1234, 'U', 1234, 'U'},
             Case{"chips never", 'R', 1234, 'T', 1234, 'T'},
             Case{"same type", 'E', 1234, 'E', 1234, 'E'},
             Case{"unknown money type", 'R', 7, 'Z', 7, '_'},
         })
    {
        SCOPED_TRACE(c.name);
        // The model keeps its display type from one case to the next, so each case sets it anew.
        model->setDisplayMoneyType(c.display);
        CCurrencyInfo shownCurrency;
        EXPECT_EQ(amountInDisplayCurrency(c.amount, c.moneyType, shownCurrency), c.shown);
        EXPECT_EQ(shownCurrency.mt(), c.shownType);
    }
    // Without a data model nothing is converted.
    setFormatterModel(nullptr);
    CCurrencyInfo shownCurrency;
    EXPECT_EQ(amountInDisplayCurrency(1234, 'E', shownCurrency), 1234);
    EXPECT_EQ(shownCurrency.mt(), 'E');
}

TEST_F(DisplayAmountsTest, TypedValuesBecomeAmountsOfTheMoneyType)
{
    struct Case
    {
        const char* name;
        int display;
        double value;
        int moneyType;
        std::int64_t amount;
    };
    // Values are scaled by the currency's digits: 12.34 gives 1234. With a rate, 24.68 reals are
    // 2468 units, halved to 1234 euro cents. Chips are not scaled, so 7.0 stays 7 although their
    // record has two digits. -0.125 gives -12.5 and rounds to -13, and 1e30 stops at the largest
    // 64-bit value instead of overflowing.
    for (const Case& c : {
             Case{"own currency", '_', 12.34, 'E', 1234},
             Case{"back through the rate", 'R', 24.68, 'E', 1234},
             Case{"no rate: the display units", 'R', 5.5, 'U', 550},
             Case{"chips as typed", 'R', 7.0, 'T', 7},
             Case{"rounded half away from zero", '_', -0.125, 'E', -13},
             Case{"held to 64 bits", '_', 1e30, 'E', std::numeric_limits<std::int64_t>::max()},
         })
    {
        SCOPED_TRACE(c.name);
        model->setDisplayMoneyType(c.display);
        EXPECT_EQ(displayValueToAmount(c.value, c.moneyType), c.amount);
    }
}

TEST_F(DisplayAmountsTest, AnAmountIsShownWhenItSurvivesTheDisplayPrecision)
{
    // 'U' keeps two digits and shows none.
    EXPECT_FALSE(isAmountShown(4, 'U'));
    // Digits that are not shown are cut off, not rounded: 99 cents count as 0 dollars, where
    // rounding would make them 1.
    EXPECT_FALSE(isAmountShown(99, 'U'));
    EXPECT_FALSE(isAmountShown(-99, 'U'));
    EXPECT_TRUE(isAmountShown(100, 'U'));
    EXPECT_TRUE(isAmountShown(-100, 'U'));
    EXPECT_TRUE(isAmountShown(1, 'E'));
    // Zero counts as not shown even at full precision.
    EXPECT_FALSE(isAmountShown(0, 'E'));
}

TEST_F(DisplayAmountsTest, BareNumbersWithoutGroupingAndWithTheLanguagesPoint)
{
    struct Case
    {
        const char* name;
        const char* language;
        int display;
        std::int64_t amount;
        int moneyType;
        const char* text;
    };
    // A zero fraction is dropped whole, so 1200 gives "12", while 1250 keeps both digits as
    // "12.50". Reals take the point of the language and never show their '#'; chips carry the same
    // flag but keep it. In the converted case 123456 doubles to 246912, written "2469,12" in
    // German.
    for (const Case& c : {
             Case{"no grouping, no sign", "en", '_', 123456789, 'E', "1234567.89"},
             Case{"leading zero", "en", '_', 50, 'E', "0.50"},
             Case{"no zero fraction", "en", '_', 1200, 'E', "12"},
             Case{"negative", "en", '_', -1250, 'E', "-12.50"},
             Case{"language point en", "en", '_', 123456, 'R', "1234.56"},
             Case{"language point de", "de", '_', 123456, 'R', "1234,56"},
             Case{"no language is en", "", '_', 123456, 'R', "1234.56"},
             Case{"converted into the language's currency", "de", 'R', 123456, 'E', "2469,12"},
             Case{"chips keep their own point", "de", '_', 123456, 'T', "1234#56"},
             Case{"chips are not converted", "de", 'R', 123456, 'T', "1234#56"},
         })
    {
        SCOPED_TRACE(c.name);
        // The language lives in the global string bundle, so it has to be set before the amount is
        // formatted.
        formattertest::fillStrings(CStringBundle::globalInstance(), {}, c.language);
        model->setDisplayMoneyType(c.display);
        EXPECT_EQ(formatAmountInDisplayCurrency(c.amount, c.moneyType), c.text);
    }
}

}  // namespace

}  // namespace zad_display_amounts_test
