/*
 * Feeds small XML texts to the custom options configuration and checks what is kept, what the
 * look-ups return and what is written back. Options form an ordered list at the top level, and
 * each skin carries a list of its own. Asking for a skin gives a separate view in which the skin's
 * options come first and the top-level ones fill the gaps. Reading a new text replaces both lists,
 * while setDefaults clears only the options.
 */
#include "config/custom_options_config.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/exception.h"
#include "tests/config/rule_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_custom_options_config_test
{

using Poker::CCustomOption;
using Poker::CCustomOptionsConfig;
using ruletest::configureFrom;
using ruletest::logMark;
using ruletest::logSince;
using ruletest::occurrences;
using ruletest::written;

namespace
{

class CustomOptions : public ruletest::RuleTest
{
};

TEST_F(CustomOptions, OptionsWithoutNameOrValueAreDropped)
{
    CCustomOptionsConfig config;
    configureFrom(config, R"(<custom-options>
        <option name="A" value="1" use-in-client="true"/>
        <option name="B" value=""/>
        <option value="2"/>
        <option name="C"/>
        <option name="Svc" endpoint="lobby" value="x" empty="" use-in-client="TRUE" kind="k"/>
        <option name="A" value="second"/></custom-options>)");
    // Three of the six options are dropped: "B" has an empty value, "C" has none and one has no
    // name. "TRUE" reads as false because only the lower-case word counts. Further attributes are
    // kept in order, except empty ones. A repeated name stays in the list.
    const std::vector<CCustomOption> expected = {{"A", "1", true, {}},
                                                 {"Svc", "x", false, {{"endpoint", "lobby"}, {"kind", "k"}}},
                                                 {"A", "second", false, {}}};
    EXPECT_EQ(config.options(), expected);
    // With two options called "A", the look-up returns the first one.
    EXPECT_EQ(config.option("A"), "1");
    EXPECT_EQ(config.option("B"), "");
    // Option names are matched by exact case, unlike skin names.
    EXPECT_EQ(config.option("a"), "");
    EXPECT_EQ(config.optionAttribute("Svc", "endpoint"), "lobby");
    EXPECT_EQ(config.optionAttribute("Svc", "empty"), "");
    EXPECT_EQ(config.optionAttribute("A", "endpoint"), "");
    EXPECT_EQ(config.optionAttribute("None", "endpoint"), "");
}

TEST_F(CustomOptions, IntOption)
{
    CCustomOptionsConfig config;
    configureFrom(config, R"(<c><option name="Num" value="-42"/><option name="Big" value="2147483648"/>)"
                          R"(<option name="Text" value="12a"/><option name="Empty" value=""/></c>)");
    EXPECT_EQ(config.intOption("Num", 7), -42);
    // An option with an empty value was dropped on reading, so it gets the fallback just like an
    // absent one.
    EXPECT_EQ(config.intOption("Empty", 7), 7);
    EXPECT_EQ(config.intOption("Absent", 7), 7);
    // 2147483648 is one above the largest 32-bit int. A value that is present but can't be
    // converted throws; the fallback doesn't hide it.
    EXPECT_THROW(config.intOption("Big", 7), zad::base::EConversionException);
    EXPECT_THROW(config.intOption("Text", 7), zad::base::EConversionException);
}

TEST_F(CustomOptions, SkinsAreLowerCasedAndInheritTheOptionsTheyLack)
{
    CCustomOptionsConfig config;
    // Only log text written after this mark is counted, so earlier messages can't disturb the
    // exact counts below.
    const auto mark = logMark();
    configureFrom(config, R"(<c><option name="A" value="a"/><option name="B" value="b"/>
        <skin name="Dark"><option name="B" value="dark-b"/><skin name="inner"/><extra/></skin>
        <skin name="DARK"><option name="C" value="c"/></skin>
        <skin name="  "><option name="D" value="d"/></skin>
        <skin><option name="E" value="e"/></skin>
        <unknown/></c>)");
    const std::string log = logSince(mark);
    // The single message comes from the skin nested inside "Dark". The skins with a blank or
    // missing name are dropped without this message.
    EXPECT_EQ(occurrences(log, "CCustomOptionsConfig::configure.Unknown node:skin"), 1) << log;
    EXPECT_EQ(occurrences(log, "CCustomOptionsConfig::configure.Unknown node:extra"), 1) << log;
    EXPECT_EQ(occurrences(log, "CCustomOptionsConfig::configure.Unknown node:unknown"), 1) << log;

    // "Dark" and "DARK" become the same name but stay two entries; they are not merged.
    ASSERT_EQ(config.skins().size(), 2u);
    EXPECT_EQ(config.skins()[0].name, "dark");
    EXPECT_EQ(config.skins()[0].options, (std::vector<CCustomOption>{{"B", "dark-b", false, {}}}));
    EXPECT_EQ(config.skins()[1].name, "dark");
    EXPECT_EQ(config.skins()[1].options, (std::vector<CCustomOption>{{"C", "c", false, {}}}));

    // The name asked for is lower-cased too, and the first "dark" entry answers. Its own "B" hides
    // the top-level one, "A" is added after it, and "C" from the second entry doesn't appear.
    const auto dark = config.skin("DaRk");
    ASSERT_TRUE(dark);
    EXPECT_TRUE(dark->isSkinSet());
    EXPECT_EQ(dark->options(),
              (std::vector<CCustomOption>{{"B", "dark-b", false, {}}, {"A", "a", false, {}}}));
    EXPECT_EQ(dark->option("B"), "dark-b");
    EXPECT_FALSE(config.skin("other"));
    // The skin view is separate: the configuration it came from still gives its own "B".
    EXPECT_EQ(config.option("B"), "b");
}

TEST_F(CustomOptions, ReplacesEverythingAndSetDefaultsKeepsSkins)
{
    CCustomOptionsConfig config;
    configureFrom(config, R"(<c><option name="A" value="a"/><skin name="s"/></c>)");
    // The second text has no skin, and the one read before is gone: nothing is carried over
    // between reads.
    configureFrom(config, R"(<c><option name="Z" value="z"/></c>)");
    EXPECT_EQ(config.option("A"), "");
    EXPECT_TRUE(config.skins().empty());
    EXPECT_FALSE(config.skin("s"));

    configureFrom(config, R"(<c><option name="A" value="a"/><skin name="s"/></c>)");
    config.setDefaults();
    EXPECT_TRUE(config.options().empty());
    EXPECT_EQ(config.skins().size(), 1u);
    EXPECT_TRUE(config.skin("s"));
}

TEST_F(CustomOptions, WritesOptionsThenSkins)
{
    CCustomOptionsConfig config;
    // The input has the skin first and the attributes shuffled, so the fixed output order below
    // can't come from the input: name, value, further attributes, then use-in-client. The
    // ampersand is unescaped on reading and escaped again on writing.
    configureFrom(config, R"(<c><skin name="Blue"><option name="B" value="2" use-in-client="true"/></skin>)"
                          R"(<option use-in-client="true" name="A" endpoint="e&amp;1" value="1"/></c>)");
    EXPECT_EQ(written(config, "custom-options"),
              "<custom-options><option name=\"A\" value=\"1\" endpoint=\"e&amp;1\" use-in-client=\"true\"/>"
              "<skin name=\"blue\"><option name=\"B\" value=\"2\" "
              "use-in-client=\"true\"/></skin></custom-options>");
}

}  // namespace

}  // namespace zad_custom_options_config_test
