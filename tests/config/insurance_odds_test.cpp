/*
 * Checks the insurance odds tables: how they are read, looked up and written. A table is found by
 * game type together with the all-in-or-fold flag, and within it the entry with the greatest outs
 * not above the requested number gives the odds; -1 means there is no answer. Tables are stored
 * one by one while reading, so a failure keeps those that came before it in the text.
 */
#include "config/insurance_odds.h"

#include <gtest/gtest.h>

#include <string>

#include "base/exception.h"
#include "tests/config/rule_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_insurance_odds_test
{

using Poker::CInsuranceOdds;
using ruletest::configureFrom;
using ruletest::thrownText;
using ruletest::written;

namespace
{

class InsuranceOdds : public ruletest::RuleTest
{
};

// The items are deliberately out of order, as the look-up has to work by outs and not by position.
const char* kHoldemOdds = R"(<insurance-odds><odds game-type="gt.holdem">
    <item outs="8" odds="1.5"/><item outs="1" odds="30"/><item outs="4" odds="7.5"/><other/></odds></insurance-odds>)";

TEST_F(InsuranceOdds, OddsOfTheGreatestListedOutsNotAbove)
{
    CInsuranceOdds config;
    configureFrom(config, kHoldemOdds);
    struct Case
    {
        int gameType;
        std::uint32_t outs;
        bool allinOrFold;
        double expected;
    };
    // For 6 outs the entries 1 and 4 qualify and the greater one gives 7.5; for 20 the last entry,
    // 8, gives 1.5. 0 lies below the smallest entry and gives -1. The same game with the flag set,
    // or another game, has no table and gives -1 too. The largest 32-bit value must not wrap
    // round.
    const Case cases[] = {
        {'H', 0, false, -1.0},          {'H', 1, false, 30},  {'H', 3, false, 30},
        {'H', 4, false, 7.5},           {'H', 6, false, 7.5}, {'H', 8, false, 1.5},
        {'H', 20, false, 1.5},          {'H', 6, true, -1.0}, {'O', 6, false, -1.0},
        {'H', 4294967295u, false, 1.5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(config.odds(c.gameType, c.outs, c.allinOrFold), c.expected)
            << c.outs << " " << c.allinOrFold;

    // An outs entry of 0 never answers, and outs below the smallest listed give none.
    configureFrom(config, R"(<o><odds game-type="gt.omaha" allin-or-fold="true"><item outs="0" odds="9"/>)"
                          R"(<item outs="5" odds="2"/></odds></o>)");
    EXPECT_EQ(config.odds('O', 4, true), -1.0);
    EXPECT_EQ(config.odds('O', 5, true), 2.0);
    EXPECT_EQ(config.oddsFor('O', 1000000000u, true), 2.0);
    // The flag is part of the key: a table stored for true isn't used as a substitute for false.
    EXPECT_EQ(config.odds('O', 5, false), -1.0);
}

TEST_F(InsuranceOdds, RepeatedKeysReplaceTheWholeTable)
{
    CInsuranceOdds config;
    configureFrom(config,
                  R"(<o><odds game-type="gt.omaha"><item outs="2" odds="5"/><item outs="3" odds="4"/></odds>)"
                  R"(<odds game-type="gt.omaha" allin-or-fold="true"><item outs="2" odds="6"/></odds>)"
                  R"(<odds game-type="gt.omaha" allin-or-fold="false"><item outs="9" odds="1"/>)"
                  R"(<item outs="9" odds="1.25"/></odds></o>)");
    // A missing flag means false, so the third table has the key of the first and replaces it
    // whole: outs 2 and 3 are gone. Inside a table a repeated outs value keeps the last odds, here
    // 1.25.
    const CInsuranceOdds::Map expected = {{{'O', false}, {{9, 1.25}}}, {{'O', true}, {{2, 6.0}}}};
    EXPECT_EQ(config.tables(), expected);
}

TEST_F(InsuranceOdds, OddsAreHeldAtSinglePrecisionAndWrittenWithG)
{
    CInsuranceOdds config;
    configureFrom(config, R"(<o><odds game-type="gt.holdem" allin-or-fold="true"><item outs="3" odds="0.1"/>)"
                          R"(<item outs="2" odds="1234567.8"/></odds><odds game-type="gt.holdem"/></o>)");
    // The value passes through a float, so 0.1 comes back as about 0.1000000015. Comparing it with
    // the double 0.1 would fail.
    EXPECT_EQ(config.odds('H', 3, true), static_cast<double>(0.1f));
    EXPECT_NE(config.odds('H', 3, true), 0.1);
    // Output follows the key order, false before true, and the items are sorted by outs. The flag
    // is written only when true. Six significant digits turn 1234567.8 into 1.23457e+06, so
    // writing can lose precision.
    EXPECT_EQ(written(config, "o"),
              "<o><odds game-type=\"gt.holdem\"/><odds game-type=\"gt.holdem\" "
              "allin-or-fold=\"true\"><item outs=\"2\" odds=\"1.23457e+06\"/>"
              "<item outs=\"3\" odds=\"0.1\"/></odds></o>");
}

TEST_F(InsuranceOdds, FailuresKeepTheTablesStoredBefore)
{
    struct Case
    {
        std::string second;
        const char* message;  // null: any other failure
    };
    // The second case uses a name that looks like a text placeholder; it has to appear in the
    // message unchanged. The others cover a missing game type, negative outs, missing odds and a
    // decimal comma.
    const Case cases[] = {
        {R"(<odds game-type="gt.bogus"><item outs="1" odds="2"/></odds>)",
         "Unknown game type 'gt.bogus' in odds"},
        {R"(<odds game-type="%1"/>)", "Unknown game type '%1' in odds"},
        {R"(<odds><item outs="1" odds="2"/></odds>)", nullptr},
        {R"(<odds game-type="gt.omaha"><item outs="-1" odds="2"/></odds>)", nullptr},
        {R"(<odds game-type="gt.omaha"><item outs="1"/></odds>)", nullptr},
        {R"(<odds game-type="gt.omaha"><item outs="1" odds="1,5"/></odds>)", nullptr},
    };
    for (const Case& c : cases)
    {
        CInsuranceOdds config;
        // A good table comes before the faulty one in the same text, to show what is left after
        // the failure.
        const std::string text =
            R"(<o><odds game-type="gt.holdem"><item outs="1" odds="2"/></odds>)" + c.second + "</o>";
        if (c.message)
            EXPECT_EQ(thrownText<zad::base::ELogicError>([&] { configureFrom(config, text); }), c.message);
        else
            EXPECT_THROW(configureFrom(config, text), zad::base::EException) << c.second;
        // The good table stays although the read as a whole threw, so a caller that catches the
        // exception may hold part of the text.
        EXPECT_EQ(config.tables().size(), 1u) << c.second;
        EXPECT_EQ(config.odds('H', 1, false), 2.0);
    }
    CInsuranceOdds config;
    configureFrom(config, kHoldemOdds);
    config.setDefaults();
    EXPECT_TRUE(config.tables().empty());
}

}  // namespace

}  // namespace zad_insurance_odds_test
