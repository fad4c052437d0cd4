/*
 * Checks how limits for insurance by player count are read from XML, looked up and written back.
 * Small documents are built as text and passed through configureFrom into a
 * CInsurancePlayersConfig, then entries(), maxUsedOuts() or the text from written() is compared.
 * Expected entries list the player number, MaxUsedOuts and MaxAllowedPots in that order, so {4,
 * 14, 1} is number 4 with both limits at their defaults.
 */
#include "config/insurance_players_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/exception.h"
#include "tests/config/rule_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_insurance_players_config_test
{

using Poker::CInsurancePlayersConfig;
using Poker::CInsurancePlayersEntry;
using ruletest::configureFrom;
using ruletest::written;

namespace
{

class InsurancePlayers : public ruletest::RuleTest
{
};

// A null value leaves the attribute out altogether, which gives an element with a name but no
// value.
std::string property(const char* name, const char* value)
{
    std::string text = std::string("<property-uint name=\"") + name + "\"";
    if (value)
        text += std::string(" value=\"") + value + "\"";
    return text + "/>";
}

TEST_F(InsurancePlayers, LimitsFallBackToTheirDefaults)
{
    struct Case
    {
        std::string children;
        CInsurancePlayersEntry expected;
    };
    // The first element with a given name wins, so 7 followed by 6 gives 7. Names match by exact
    // case, so maxusedouts leaves the 14 in place.
    const Case cases[] = {
        {"", {4, 14, 1}},
        {property("MaxAllowedPots", "2"), {4, 14, 2}},
        {property("MaxUsedOuts", "9"), {4, 9, 1}},
        {property("MaxAllowedPots", "3") + "<other/>" + property("MaxUsedOuts", "8"), {4, 8, 3}},
        {property("MaxUsedOuts", "7") + property("MaxUsedOuts", "6"), {4, 7, 1}},
        // A limit without a usable value ends the reading of the limits.
        {property("MaxUsedOuts", nullptr) + property("MaxAllowedPots", "5"), {4, 14, 1}},
        {property("MaxUsedOuts", "-3") + property("MaxAllowedPots", "5"), {4, 14, 1}},
        {property("MaxUsedOuts", "5") + property("MaxAllowedPots", "x"), {4, 5, 1}},
        {property("maxusedouts", "5"), {4, 14, 1}},
    };
    for (const Case& c : cases)
    {
        CInsurancePlayersConfig config;
        configureFrom(
            config, "<insurance-players><players num=\"4\">" + c.children + "</players></insurance-players>");
        const std::vector<CInsurancePlayersEntry> expected = {c.expected};
        EXPECT_EQ(config.entries(), expected) << c.children;
    }
}

TEST_F(InsurancePlayers, MaxUsedOutsOfTheFirstEntry)
{
    CInsurancePlayersConfig config;
    // A new config already holds entries for 2 and 3. The load below replaces them instead of
    // adding to them, which is why the size is then 3 and not 5.
    EXPECT_EQ(config.entries(), (std::vector<CInsurancePlayersEntry>{{2, 14, 1}, {3, 14, 1}}));
    configureFrom(config, "<p><players num=\"5\">" + property("MaxUsedOuts", "10") +
                              "</players><players num=\"5\">" + property("MaxUsedOuts", "11") +
                              "</players><players num=\"2\"/></p>");
    EXPECT_EQ(config.entries().size(), 3u);
    // Both entries for 5 stay stored, but the lookup stops at the first one and gives 10, not 11.
    EXPECT_EQ(config.maxUsedOuts(5), 10u);
    EXPECT_EQ(config.maxUsedOuts(2), 14u);
    // The default entry for 3 went away with the load, and a number without an entry gives 0.
    EXPECT_EQ(config.maxUsedOuts(3), 0u);
    // Both limits are written for each entry, even where the input left them out.
    EXPECT_EQ(written(config, "p"),
              "<p><players num=\"5\"><property-uint name=\"MaxUsedOuts\" value=\"10\"/>"
              "<property-uint name=\"MaxAllowedPots\" value=\"1\"/></players>"
              "<players num=\"5\"><property-uint name=\"MaxUsedOuts\" value=\"11\"/>"
              "<property-uint name=\"MaxAllowedPots\" value=\"1\"/></players>"
              "<players num=\"2\"><property-uint name=\"MaxUsedOuts\" value=\"14\"/>"
              "<property-uint name=\"MaxAllowedPots\" value=\"1\"/></players></p>");
    config.setDefaults();
    EXPECT_EQ(config.entries().size(), 2u);
}

TEST_F(InsurancePlayers, BadNumberFailsAfterTheEntriesBefore)
{
    // The number is missing, negative, or 2 to the power 32, one more than an unsigned 32-bit
    // value can hold.
    const char* bad[] = {"<players/>", "<players num=\"-4\"/>", "<players num=\"4294967296\"/>"};
    for (const char* second : bad)
    {
        CInsurancePlayersConfig config;
        EXPECT_THROW(configureFrom(config, std::string("<p><players num=\"6\"/>") + second + "</p>"),
                     zad::base::EException)
            << second;
        // A failed read is not rolled back at this level: the defaults are gone and the entry read
        // before the bad one stays.
        EXPECT_EQ(config.entries(), (std::vector<CInsurancePlayersEntry>{{6, 14, 1}})) << second;
    }
}

}  // namespace

}  // namespace zad_insurance_players_config_test
