/*
 * Checks the model in its role as the process-wide source of currency data, which formatMoney and
 * others reach through a global holder. The fixture builds one model, which registers itself
 * there, and the tests then query the holder's source or format an amount. Two things are shared
 * by the whole process, the holder and the text bundle, so the fixture clears the bundle at both
 * ends and lets its model go with the test. Currencies, rates and the digit grouping switch are
 * set on the model directly, without a server.
 */
#include <gtest/gtest.h>

#include <memory>

#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/currency_source.h"
#include "protocol/records/money_format.h"
#include "tests/datamodel/login_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_client_data_model_currency_source_test
{
namespace
{

using zad::base::CStringUtf8;

// The model is built by its member initialiser before the constructor body clears the bundle, so
// no test starts with texts left by another.
class CurrencySourceTest : public ::testing::Test
{
protected:
    CurrencySourceTest() { clearBundle(); }
    ~CurrencySourceTest() override { clearBundle(); }

    // The bundle is global, so it is changed under its holder's lock, here and in addText.
    static void clearBundle()
    {
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.clear();
    }
    static void addText(const char* key, const char* value)
    {
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.addEntry(key, value);
    }

    // Valid only while a model is registered: after model.reset() the holder gives null and this
    // would dereference it.
    Poker::ICurrencyInfoSource& source() { return *CCurrencySourceHolder::source(); }

    std::unique_ptr<CClientDataModel> model =
        std::make_unique<CClientDataModel>(CStringUtf8("client pem"), CStringUtf8("ca pem"));
};

TEST_F(CurrencySourceTest, TheModelRegistersWhileItLivesAndOnlyItsOwnRegistrationGoes)
{
    // Compared by address later, to show that the second model neither replaced this registration
    // nor removed it.
    Poker::ICurrencyInfoSource* registered = CCurrencySourceHolder::source();
    ASSERT_NE(registered, nullptr);
    {
        // A second model finds the holder taken and, going, leaves the first one's in place.
        CClientDataModel second{CStringUtf8(), CStringUtf8()};
    }
    EXPECT_EQ(CCurrencySourceHolder::source(), registered);
    model.reset();
    EXPECT_EQ(CCurrencySourceHolder::source(), nullptr);
}

TEST_F(CurrencySourceTest, TournamentChipsAreAlwaysKnownAndNoMoneyTypeNever)
{
    Poker::CCurrencyInfo info;
    // A mark that must be overwritten: chips belong to no listed currency, so a successful lookup
    // sets the id to 0.
    info.setId(77);
    EXPECT_TRUE(source().getCurrencyInfo(info, 'T', CStringUtf8(), CStringUtf8()));
    EXPECT_EQ(info.mt(), 'T');
    EXPECT_EQ(info.id(), 0u);
    EXPECT_EQ(info.digitGroupType(), '_');
    EXPECT_EQ(formatMoney(1234567, 'T', true, true, false), CStringUtf8("1234567"));

    EXPECT_FALSE(source().getCurrencyInfo(info, '_', CStringUtf8(), CStringUtf8()));
    // 'R' is unknown until a currency with that money type is added. The same query then succeeds
    // and brings id 5 with it.
    EXPECT_FALSE(source().getCurrencyInfo(info, 'R', CStringUtf8(), CStringUtf8()));
    model->currencies().updateCurrency(logintest::currency(5, 'R', Poker::CCurrencyInfo::kActive));
    EXPECT_TRUE(source().getCurrencyInfo(info, 'R', CStringUtf8(), CStringUtf8()));
    EXPECT_EQ(info.id(), 5u);
}

TEST_F(CurrencySourceTest, ChipsAreGroupedWithTheBundleSeparatorOnlyWhenSwitchedOn)
{
    addText("common-format.num-thousand-separator", " ");
    // The separator alone changes nothing; the flag set next is needed as well.
    EXPECT_EQ(formatMoney(1234567, 'T', true, true, false), CStringUtf8("1234567"));

    logintest::setMiniConfigFlags(*model, {"UseTournamentDigitGroupSeparator"});
    Poker::CCurrencyInfo info;
    ASSERT_TRUE(source().getCurrencyInfo(info, 'T', CStringUtf8(), CStringUtf8()));
    EXPECT_EQ(info.digitGroupSep(), CStringUtf8(" "));
    EXPECT_EQ(info.digitGroupType(), 'A');
    EXPECT_EQ(formatMoney(1234567, 'T', true, true, false), CStringUtf8("1 234 567"));

    // A bundle without the key must not put the key's name between the digits.
    clearBundle();
    EXPECT_EQ(formatMoney(1234567, 'T', true, true, false), CStringUtf8("1234567"));
}

TEST_F(CurrencySourceTest, RatesGoThroughTheCurrencyIdsOfTheMoneyTypes)
{
    model->currencies().updateCurrency(logintest::currency(1, 'R', Poker::CCurrencyInfo::kActive));
    model->currencies().updateCurrency(logintest::currency(2, 'E', Poker::CCurrencyInfo::kActive));
    // The rate is stored by currency id, from 1 to 2, while the source is asked by money type. It
    // has to turn 'R' into 1 and 'E' into 2 before it can find the rate.
    model->exchangeRates().setRate(logintest::rate(1, 2, 150000, 5));

    Poker::CCurrencyExchangeRateInfo rate;
    ASSERT_TRUE(source().getExchangeRate(rate, 'R', 'E'));
    EXPECT_EQ(rate.cf(), 1u);
    EXPECT_EQ(rate.ct(), 2u);
    EXPECT_EQ(rate.er(), 150000);
    EXPECT_EQ(rate.prec(), 5u);

    // The reversed pair has no rate; an unknown money type has no currency id: rate untouched.
    rate.setEr(42);
    EXPECT_FALSE(source().getExchangeRate(rate, 'E', 'R'));
    EXPECT_FALSE(source().getExchangeRate(rate, 'R', 'X'));
    EXPECT_FALSE(source().getExchangeRate(rate, 'X', 'E'));
    EXPECT_EQ(rate.er(), 42);
}

}  // namespace
}  // namespace Poker::cdm::zad_client_data_model_currency_source_test
