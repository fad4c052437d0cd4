/*
 * Checks the table that pairs money types with club money types and holds the creation amounts.
 * The config keeps two things that behave differently on reading: the list of entries, which is
 * replaced, and the pair lookups in both directions, which are only added to or overwritten.
 * Entries take effect one by one, so a failure midway keeps those read before it. The tests
 * therefore look at the list and the lookups separately.
 */
#include "config/club_money_table_config.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/exception.h"
#include "tests/config/rule_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_club_money_table_config_test
{

using Poker::CClubMoneyEntry;
using Poker::CClubMoneyTableConfig;
using ruletest::configureFrom;
using ruletest::thrownText;
using ruletest::written;

namespace
{

class ClubMoneyTableConfig : public ruletest::RuleTest
{
};

// Only the types and the club amount vary; the union side is fixed at false and 20, unlike the
// club side, so that a mix-up of the two would show.
std::string entryXml(const char* money, const char* club, const char* clubAmount = "10")
{
    return std::string("<club-money-entry money-type=\"") + money + "\" club-money-type=\"" + club +
           "\" club-creation=\"true\" club-creation-amount=\"" + clubAmount +
           "\" union-creation=\"false\" union-creation-amount=\"20\"/>";
}

TEST_F(ClubMoneyTableConfig, DefaultsPairFourMoneyTypes)
{
    const CClubMoneyTableConfig config;
    // Fields run in order: money type, club money type, club creation and its amount, union
    // creation and its amount.
    const std::vector<CClubMoneyEntry> expected = {{'P', 'D', true, 6400, true, 6450},
                                                   {'A', 'C', true, 8400, true, 8450},
                                                   {'B', 'X', false, 0, false, 0},
                                                   {'C', 'A', false, 0, false, 0}};
    EXPECT_EQ(config.entries(), expected);
    // The letters A and C stand on both sides, and their pairs read the same in either direction;
    // D with P and X with B are the ones that would reveal swapped lookups.
    const std::pair<int, int> pairs[] = {{'D', 'P'}, {'C', 'A'}, {'X', 'B'}, {'A', 'C'}};
    for (const auto& [club, money] : pairs)
    {
        EXPECT_EQ(config.moneyTypeOf(club), money);
        EXPECT_EQ(config.moneyToClub().at(money), club);
    }
    // A club type without a pair gives '_' and no error.
    EXPECT_EQ(config.moneyTypeOf('Q'), '_');
    EXPECT_EQ(config.entry('X'), 'B');
}

TEST_F(ClubMoneyTableConfig, ReadsEntriesAndKeepsPairsItDoesNotName)
{
    CClubMoneyTableConfig config;
    // 4000000000 is above the signed 32-bit maximum, so it shows that amounts are not cut to that
    // range.
    configureFrom(config, "<club-money-table>" + entryXml("mt.money-17", "cmt.club-chips", "4000000000") +
                              "<other/></club-money-table>");
    // The four default entries are gone from the list, although their pairs still answer below.
    const std::vector<CClubMoneyEntry> expected = {{'P', 'X', true, 4000000000LL, false, 20}};
    EXPECT_EQ(config.entries(), expected);
    // X was paired with B by default and now leads to P. D still leads to P as well, so two club
    // types share one money type, while the way back from P gives only the newer X.
    EXPECT_EQ(config.moneyTypeOf('X'), 'P');
    EXPECT_EQ(config.moneyTypeOf('D'), 'P');  // kept default pair
    EXPECT_EQ(config.moneyTypeOf('A'), 'C');
    EXPECT_EQ(config.moneyToClub().at('P'), 'X');
}

TEST_F(ClubMoneyTableConfig, RepeatedTypesAreRefusedAndEarlierEntriesStay)
{
    struct Case
    {
        std::string second;  // empty: two unknown money types
        const char* message;
    };
    const std::string first = entryXml("mt.money-17", "cmt.diamonds");
    // The first case repeats the money type under another club type, the second the club type
    // under another money type. Each is refused with its own message.
    const Case cases[] = {
        {entryXml("mt.money-17", "cmt.chips"), "money types can not repeated"},
        {entryXml("mt.money-18", "cmt.diamonds"), "club money types can not repeated"},
        // Unknown keys read as 0, so two of them repeat.
        {"", "money types can not repeated"},
    };
    for (const Case& c : cases)
    {
        CClubMoneyTableConfig config;
        std::string text;
        if (!c.second.empty())
            text = "<t>" + first + c.second + "</t>";
        else
            text =
                "<t>" + entryXml("mt.nothing", "cmt.diamonds") + entryXml("mt.other", "cmt.chips") + "</t>";
        // The exact text is compared because it alone tells which of the two types was repeated.
        EXPECT_EQ(thrownText<zad::base::ELogicError>([&] { configureFrom(config, text); }), c.message);
        // The entry read before the repeated one stays in the list; there is no return to the
        // defaults.
        ASSERT_EQ(config.entries().size(), 1u) << c.message;
        EXPECT_EQ(config.moneyTypeOf('A'), 'C') << "default pairs stay";
        EXPECT_EQ(config.moneyTypeOf('X'), 'B');
    }
}

TEST_F(ClubMoneyTableConfig, BadAttributesFailAfterTheEntriesBefore)
{
    struct Case
    {
        // The conversion flag picks the expected error: a wrong number fails in conversion, a
        // missing attribute in the lookup by name.
        std::string second;
        bool conversion;
    };
    // The first case leaves out the club amount. The others go below zero, reach 4294967296, which
    // is 2 to the power of 32 and one too many for an unsigned 32-bit number, and add letters
    // after the digits.
    const Case cases[] = {
        {"<club-money-entry money-type=\"mt.money-18\" club-money-type=\"cmt.chips\" "
         "club-creation=\"true\"/>",
         false},
        {entryXml("mt.money-18", "cmt.chips", "-1"), true},
        {entryXml("mt.money-18", "cmt.chips", "4294967296"), true},
        {entryXml("mt.money-18", "cmt.chips", "12abc"), true},
    };
    for (const Case& c : cases)
    {
        CClubMoneyTableConfig config;
        const std::string text = "<t>" + entryXml("mt.money-17", "cmt.diamonds") + c.second + "</t>";
        if (c.conversion)
            EXPECT_THROW(configureFrom(config, text), zad::base::EConversionException) << c.second;
        else
            EXPECT_NE(thrownText<zad::base::xml::EAttributeNotFound>([&] { configureFrom(config, text); })
                          .find("CXmlElem: Attribute club-creation-amount not found in "),
                      std::string::npos);
        // One entry means that the good one was kept and that nothing of the broken one was added.
        EXPECT_EQ(config.entries().size(), 1u) << c.second;
    }
}

TEST_F(ClubMoneyTableConfig, WritesEntriesInGrammarOrder)
{
    CClubMoneyTableConfig config;
    // Only the entry read is written; default pairs that live on in the lookups do not appear in
    // the output.
    configureFrom(config, "<t>" + entryXml("mt.money-19", "cmt.agent-chips") + "</t>");
    EXPECT_EQ(
        written(config, "club-money-table"),
        "<club-money-table><club-money-entry money-type=\"mt.money-19\" club-money-type=\"cmt.agent-chips\" "
        "club-creation=\"true\" club-creation-amount=\"10\" union-creation=\"false\" "
        "union-creation-amount=\"20\"/></club-money-table>");
}

TEST_F(ClubMoneyTableConfig, NullElementIsRefusedWithoutChange)
{
    CClubMoneyTableConfig config;
    // A default-made element refers to no node, and it is refused before the list is cleared, so
    // all four defaults remain.
    EXPECT_THROW(config.configure(zad::base::xml::CXmlElem()), zad::base::xml::EXmlNullNode);
    EXPECT_EQ(config.entries().size(), 4u);
}

}  // namespace

}  // namespace zad_club_money_table_config_test
