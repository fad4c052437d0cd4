/*
 * Checks how the list of add-money limits is read from XML, written back and kept when reading
 * fails. Each test feeds text to a config through configureFrom and compares the whole list, so
 * order and every field count. A successful read replaces the list, defaults included, while a
 * failed one leaves it untouched.
 */
#include "config/client_add_money_limist_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/exception.h"
#include "tests/config/rule_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_client_add_money_limist_config_test
{

using Poker::CAddMoneyLimit;
using Poker::CClientAddMoneyLimistConfig;
using ruletest::configureFrom;
using ruletest::logMark;
using ruletest::logSince;
using ruletest::occurrences;
using ruletest::written;

namespace
{

class ClientAddMoneyLimits : public ruletest::RuleTest
{
};

// The step is the largest signed 64-bit number and the limit is negative, so each item also tests
// the ends of what an amount can hold.
std::string limit(const char* money, const char* from = "1", const char* useTime = "true")
{
    return std::string("<item money-type=\"") + money + "\" amount-from=\"" + from +
           "\" amount-limit=\"-20\" amount-step=\"9223372036854775807\" use-time-limitation=\"" + useTime +
           "\"/>";
}

TEST_F(ClientAddMoneyLimits, ReadsItemsAndSkipsUnknownMoneyTypes)
{
    CClientAddMoneyLimistConfig config;
    EXPECT_EQ(config.limits(), (std::vector<CAddMoneyLimit>{{'P', 50000, 200000, 200000, false}}));
    const auto mark = logMark();
    // The unknown item has no amounts, yet it is logged and skipped without an error, so its type
    // is looked at before the other attributes are required.
    configureFrom(config, "<l>" + limit("mt.money-18") + "<item money-type=\"mt.nothing\"/><other/>" +
                              limit("mt.money-18", "2", "True") + "</l>");
    const std::string log = logSince(mark);
    EXPECT_EQ(occurrences(log, "Unknown money type mt.nothing"), 1) << log;
    // "True" in the second item reads as false: the flag's spelling is case-sensitive.
    const std::vector<CAddMoneyLimit> expected = {{'A', 1, -20, 9223372036854775807LL, true},
                                                  {'A', 2, -20, 9223372036854775807LL, false}};
    EXPECT_EQ(config.limits(), expected);
    EXPECT_EQ(written(config, "l"),
              "<l><item money-type=\"mt.money-18\" amount-from=\"1\" amount-limit=\"-20\" "
              "amount-step=\"9223372036854775807\" use-time-limitation=\"true\"/>"
              "<item money-type=\"mt.money-18\" amount-from=\"2\" amount-limit=\"-20\" "
              "amount-step=\"9223372036854775807\" use-time-limitation=\"false\"/></l>");

    // An element without items gives an empty list; the default entry returns only through
    // setDefaults.
    configureFrom(config, "<l/>");
    EXPECT_TRUE(config.limits().empty());
    config.setDefaults();
    EXPECT_EQ(config.limits().size(), 1u);
}

TEST_F(ClientAddMoneyLimits, FailuresLeaveTheListAsItWas)
{
    // In turn: missing attributes after a valid item, a number one above the 64-bit maximum, a
    // fraction, and an item without a type. The first shows that even the good item before the
    // failure is dropped.
    const std::string bad[] = {
        "<l>" + limit("mt.money-17") + "<item money-type=\"mt.money-17\" amount-from=\"1\"/></l>",
        "<l>" + limit("mt.money-17", "9223372036854775808") + "</l>",
        "<l>" + limit("mt.money-17", "1.5") + "</l>",
        "<l><item/></l>",
    };
    for (const std::string& text : bad)
    {
        CClientAddMoneyLimistConfig config;
        EXPECT_THROW(configureFrom(config, text), zad::base::EException) << text;
        EXPECT_EQ(config.limits(), (std::vector<CAddMoneyLimit>{{'P', 50000, 200000, 200000, false}}))
            << text;
    }
}

}  // namespace

}  // namespace zad_client_add_money_limist_config_test
