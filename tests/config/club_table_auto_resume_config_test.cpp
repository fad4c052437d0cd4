/*
 * Feeds small XML texts to a configuration that maps player ranges to lists of resume values, then
 * compares ranges() or the XML it writes back. configureFrom() reads a text into the object,
 * written() turns the object into text under a given root name, and thrownText() yields the
 * message of an expected exception. Reading starts from an empty map, so the defaults of a new
 * object do not mix with what is read. setDefaults(), in contrast, puts its keys into the map that
 * is already there.
 */
#include "config/club_table_auto_resume_config.h"

#include <gtest/gtest.h>

#include "base/exception.h"
#include "tests/config/rule_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_club_table_auto_resume_config_test
{

using Poker::CClubTableAutoResumeConfig;
using ruletest::configureFrom;
using ruletest::thrownText;
using ruletest::written;
using Counts = std::vector<std::uint32_t>;

namespace
{

class ClubTableAutoResumeConfig : public ruletest::RuleTest
{
};

TEST_F(ClubTableAutoResumeConfig, DefaultsAreWrittenInKeyOrder)
{
    CClubTableAutoResumeConfig config;
    EXPECT_EQ(written(config, "a"),
              "<a><players from=\"2\" to=\"2\"><resume value=\"2\"/></players>"
              "<players from=\"3\" to=\"3\"><resume value=\"2\"/><resume value=\"3\"/></players>"
              "<players from=\"4\" to=\"6\"><resume value=\"2\"/><resume value=\"3\"/><resume value=\"4\"/>"
              "<resume value=\"5\"/></players>"
              "<players from=\"7\" to=\"10\"><resume value=\"2\"/><resume value=\"3\"/><resume value=\"4\"/>"
              "<resume value=\"5\"/><resume value=\"6\"/></players></a>");
}

TEST_F(ClubTableAutoResumeConfig, ReadsRangesAndReplacesRepeatedKeys)
{
    CClubTableAutoResumeConfig config;
    // The exact from/to pair is the key, so 3-8, 4-4 and 4-6 stand side by side although they
    // overlap. The second 4-6 replaces the list {2} with {5, 4} instead of adding to it. Values
    // keep their document order, and the unknown child is skipped.
    configureFrom(config,
                  "<a><players from=\"4\" to=\"6\"><resume value=\"2\"/></players>"
                  "<players from=\"4\" to=\"4\"/>"
                  "<players from=\"3\" to=\"8\"><other/><resume value=\"9\"/><resume value=\"3\"/></players>"
                  "<players from=\"4\" to=\"6\"><resume value=\"5\"/><resume value=\"4\"/></players></a>");
    const CClubTableAutoResumeConfig::Map expected = {
        {{3, 8}, Counts{9, 3}}, {{4, 4}, Counts{}}, {{4, 6}, Counts{5, 4}}};
    EXPECT_EQ(config.ranges(), expected);
}

TEST_F(ClubTableAutoResumeConfig, BadRangesFailAfterTheRangesBefore)
{
    struct Case
    {
        const char* players;
        const char* message;  // null: conversion or attribute error
    };
    const Case cases[] = {
        {"<players from=\"1\" to=\"4\"/>", "From value must be greater or equal than 2"},
        {"<players from=\"5\" to=\"4\"/>", "From value must be less or equal than to value"},
        {"<players from=\"-2\" to=\"4\"/>", nullptr},
        {"<players from=\"2\" to=\"4\"><resume value=\"x\"/></players>", nullptr},
    };
    for (const Case& c : cases)
    {
        CClubTableAutoResumeConfig config;
        const std::string text = std::string("<a><players from=\"2\" to=\"3\"/>") + c.players + "</a>";
        if (c.message)
            EXPECT_EQ(thrownText<zad::base::ELogicError>([&] { configureFrom(config, text); }), c.message);
        else
            EXPECT_THROW(configureFrom(config, text), zad::base::EConversionException) << c.players;
        // The range read before the bad one stays and the bad one leaves no trace, not even in the
        // last row, where 2-4 is valid and just its resume value fails to convert.
        const CClubTableAutoResumeConfig::Map expected = {{{2, 3}, Counts{}}};
        EXPECT_EQ(config.ranges(), expected) << c.players;
    }
    CClubTableAutoResumeConfig config;
    EXPECT_THROW(configureFrom(config, "<a><players from=\"2\"/></a>"), zad::base::xml::EAttributeNotFound);
}

TEST_F(ClubTableAutoResumeConfig, SetDefaultsPutsBackTheDefaultKeysOnly)
{
    CClubTableAutoResumeConfig config;
    configureFrom(config,
                  "<a><players from=\"2\" to=\"2\"><resume value=\"7\"/></players>"
                  "<players from=\"11\" to=\"12\"/></a>");
    config.setDefaults();
    // Four default ranges plus 11-12, which is no default key and therefore survives.
    EXPECT_EQ(config.ranges().size(), 5u);
    EXPECT_EQ(config.ranges().at({2, 2}), Counts{2});
    EXPECT_EQ(config.ranges().at({11, 12}), Counts{});
}

}  // namespace

}  // namespace zad_club_table_auto_resume_config_test
