/*
 * Checks how the fixed rake configuration reads its two defaults and two entry lists, writes them
 * back and behaves when a text is bad. Reading is all or nothing: a text that fails at any of the
 * tested points leaves the earlier contents in place, and a good one replaces them completely. The
 * same sample text serves as the known state in both tests.
 */
#include "config/fixed_rake_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/exception.h"
#include "tests/config/rule_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_fixed_rake_config_test
{

using Poker::CFixedRakeCapEntry;
using Poker::CFixedRakeConfig;
using Poker::CFixedRakeEntry;
using ruletest::configureFrom;
using ruletest::written;

namespace
{

class FixedRake : public ruletest::RuleTest
{
};

// The sample mixes the two kinds of entry and has an unknown element between them. Both player
// ranges include 3, and the second cap range runs backwards from 100 to 50.
const char* kRake = R"(<fixed-rake default-rake-part="0.05" default-cap-part="3">
    <cap-entry low-bet-min="-10" low-bet-max="100" cap-part="1.5"/>
    <rake-entry players-min="2" players-max="3" rake-part="0.025"/>
    <other/>
    <cap-entry low-bet-min="100" low-bet-max="50" cap-part="2"/>
    <rake-entry players-min="3" players-max="10" rake-part="0.045"/></fixed-rake>)";

TEST_F(FixedRake, ReadsBothListsAndWritesRakeEntriesFirst)
{
    CFixedRakeConfig config;
    // These are the values of a configuration that has read nothing yet; setDefaults returns to
    // them.
    EXPECT_EQ(config.defaultRakePart(), 0.01);
    EXPECT_EQ(config.defaultCapPart(), 1.0);
    configureFrom(config, kRake);
    EXPECT_EQ(config.defaultRakePart(), 0.05);
    EXPECT_EQ(config.defaultCapPart(), 3.0);
    EXPECT_EQ(config.rakeEntries(), (std::vector<CFixedRakeEntry>{{2, 3, 0.025}, {3, 10, 0.045}}));
    // Ranges are stored as given, in the order of the text. The backwards one is neither swapped
    // nor refused, and a negative low bet is allowed.
    EXPECT_EQ(config.capEntries(), (std::vector<CFixedRakeCapEntry>{{-10, 100, 1.5}, {100, 50, 2}}));
    EXPECT_EQ(written(config, "fixed-rake"),
              "<fixed-rake default-rake-part=\"0.05\" default-cap-part=\"3\">"
              "<rake-entry players-min=\"2\" players-max=\"3\" rake-part=\"0.025\"/>"
              "<rake-entry players-min=\"3\" players-max=\"10\" rake-part=\"0.045\"/>"
              "<cap-entry low-bet-min=\"-10\" low-bet-max=\"100\" cap-part=\"1.5\"/>"
              "<cap-entry low-bet-min=\"100\" low-bet-max=\"50\" cap-part=\"2\"/></fixed-rake>");

    // The root element's name isn't checked, so "f" works as well. With no entries in the text,
    // both lists end up empty instead of keeping the old ones.
    configureFrom(config, R"(<f default-rake-part="0.1" default-cap-part="0.5"/>)");
    EXPECT_EQ(config.defaultRakePart(), 0.1);
    EXPECT_EQ(config.defaultCapPart(), 0.5);
    EXPECT_TRUE(config.rakeEntries().empty());
    EXPECT_TRUE(config.capEntries().empty());
    config.setDefaults();
    EXPECT_EQ(config.defaultRakePart(), 0.01);
}

TEST_F(FixedRake, FailuresLeaveTheRecordAsItWas)
{
    // In turn: the cap default is missing, it isn't a number, a player count is negative, a cap
    // entry lacks its upper bet, and a number is too large for a double.
    const std::string bad[] = {
        R"(<f default-rake-part="0.1"/>)",
        R"(<f default-rake-part="0.1" default-cap-part="z"/>)",
        R"(<f default-rake-part="0.1" default-cap-part="1"><rake-entry players-min="-2" players-max="3" rake-part="1"/></f>)",
        R"(<f default-rake-part="0.1" default-cap-part="1"><cap-entry low-bet-min="1" cap-part="1"/></f>)",
        R"(<f default-rake-part="1e999" default-cap-part="1"/>)",
    };
    for (const std::string& text : bad)
    {
        CFixedRakeConfig config;
        configureFrom(config, kRake);
        EXPECT_THROW(configureFrom(config, text), zad::base::EException) << text;
        // Each bad text offers a default rake of its own, such as 0.1, ahead of the fault. Still
        // finding 0.05 shows that values read before the failure aren't stored either.
        EXPECT_EQ(config.defaultRakePart(), 0.05) << text;
        EXPECT_EQ(config.rakeEntries().size(), 2u);
        EXPECT_EQ(config.capEntries().size(), 2u);
    }
}

}  // namespace

}  // namespace zad_fixed_rake_config_test
