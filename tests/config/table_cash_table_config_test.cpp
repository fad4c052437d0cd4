/*
 * Tests the records that give the smallest and largest rates, or units, for sitting down at a cash
 * table, and the all-in-or-fold record with its single rate. Small helpers build the XML text,
 * configureFrom reads it into a record, and the tests then query, compare or write that record. A
 * lookup goes from the named item to the Default item to built-in values, and inside an item from
 * the first matching entry to the item's own defaults. A failed configure must leave the earlier
 * state in place. Warnings are counted in the log text that follows a mark, so each mark has to be
 * set before the call it observes.
 */
#include "config/table_cash_table_config.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/exception.h"
#include "config/allin_or_fold_table_cash_config.h"
#include "config/chinese_table_cash_config.h"
#include "config/chinese_table_cash_table_config.h"
#include "config/operation_failed_exception.h"
#include "config/table_cash_config.h"
#include "tests/config/rule_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_cash_table_config_test
{

using Poker::CAllinOrFoldCashEntry;
using Poker::CAllinOrFoldTableCashConfig;
using Poker::CChineseTableCashConfig;
using Poker::CChineseTableCashEntry;
using Poker::CChineseTableCashTableConfig;
using Poker::CTableCashConfig;
using Poker::CTableCashEntry;
using Poker::CTableCashTableConfig;
using ruletest::configureFrom;
using ruletest::logMark;
using ruletest::logSince;
using ruletest::occurrences;
using ruletest::thrownText;
using ruletest::written;
using Rates = std::pair<double, double>;

namespace
{

class TableCash : public ruletest::RuleTest
{
};

// Builds one item element. A null name leaves the attribute out, which is not the same text as an
// empty name. The entries go in as raw XML and nothing is escaped, so arguments must already be
// valid markup.
std::string item(const char* name, double min, const std::string& entries = "")
{
    // std::to_string prints six decimals, so 20 goes in as 20.000000; a rate that needs more
    // digits would be rounded before the record sees it.
    std::string text =
        "<table-cash-item default-min-rate=\"" + std::to_string(min) + "\" default-max-rate=\"-1\"";
    if (name)
        text += std::string(" name=\"") + name + "\"";
    return text + ">" + entries + "</table-cash-item>";
}

// The numbers are passed as text so that a test can also supply one that does not fit its type, or
// a form such as 1e+20.
std::string cashEntry(const char* pot, const char* from, const char* to, const char* min, const char* max)
{
    return std::string("<cash-entry pot-type=\"") + pot + "\" bb-from=\"" + from + "\" bb-to=\"" + to +
           "\" min-rate=\"" + min + "\" max-rate=\"" + max + "\"/>";
}

TEST_F(TableCash, FindEntryTakesTheFirstMatchAndWarnsOncePerFurtherMatch)
{
    CTableCashConfig config;
    // The ranges 1 to 100 and 50 to 200 overlap from 50 to 100, which is where a second match has
    // to be reported.
    configureFrom(config, item("Default", 20,
                               cashEntry("pt.unlimited", "1", "100", "30", "100") +
                                   cashEntry("pt.unlimited", "50", "200", "40", "250")));
    struct Case
    {
        int pot;
        std::int64_t bigBlind;
        Rates expected;
        int warnings;
    };
    // Both ends of a range belong to it. At 50 and 100 both entries match, so the first one's 30
    // and 100 win with one warning; at 101 only the second is left and nothing is logged. Blinds 0
    // and 201 lie outside both ranges, and pot type P matches neither entry, so these get the
    // item's defaults, 20 and -1.
    const Case cases[] = {
        {'U', 1, {30, 100}, 0},   {'U', 49, {30, 100}, 0},  {'U', 50, {30, 100}, 1},
        {'U', 100, {30, 100}, 1}, {'U', 101, {40, 250}, 0}, {'U', 200, {40, 250}, 0},
        {'U', 201, {20, -1}, 0},  {'P', 50, {20, -1}, 0},   {'U', 0, {20, -1}, 0},
    };
    for (const Case& c : cases)
    {
        // A new mark for each case keeps the warnings of earlier cases out of the count.
        const auto mark = logMark();
        EXPECT_EQ(config.findEntry(c.pot, c.bigBlind), c.expected) << c.bigBlind;
        const std::string log = logSince(mark);
        EXPECT_EQ(
            occurrences(log, "More than one TableCash entry can be applied to params: pt.unlimited  BB="),
            c.warnings)
            << log;
    }
}

TEST_F(TableCash, ItemReadsDefaultsNameAndEntries)
{
    CTableCashConfig config;
    // Before any configure the built-in rates apply: 10, and -1 as the upper one.
    EXPECT_EQ(config.findEntry('U', 10), Rates(10.0, -1.0));
    EXPECT_EQ(config.name(), "Default");
    // The element named other is skipped, and the unknown key pt.bogus does not fail the read: its
    // entry is kept with pot type 0.
    configureFrom(config, "<i default-min-rate=\"12.5\" default-max-rate=\"80\" name=\"Fast\">" +
                              cashEntry("pt.pot-limit", "-5", "5", "1", "2") + "<other/>" +
                              cashEntry("pt.bogus", "0", "9", "3", "4") + "</i>");
    EXPECT_EQ(config.name(), "Fast");
    const std::vector<CTableCashEntry> expected = {{'P', -5, 5, 1, 2}, {0, 0, 9, 3, 4}};
    EXPECT_EQ(config.entries(), expected);
    // The entry with pot type 0 takes part in lookups like the others: 3 lies between 0 and 9, so
    // its rates 3 and 4 come back.
    EXPECT_EQ(config.findEntry(0, 3), Rates(3, 4));
    EXPECT_EQ(config.findEntry('P', -5), Rates(1, 2));

    // Configuring again replaces the state and does not merge into it: the missing name turns Fast
    // back into Default, and the old entries are gone.
    configureFrom(config, "<i default-min-rate=\"1\" default-max-rate=\"2\"/>");
    EXPECT_EQ(config.name(), "Default");
    EXPECT_TRUE(config.entries().empty());
}

TEST_F(TableCash, ItemFailuresLeaveItUnchanged)
{
    // In order: a missing upper rate, a rate that is no number, a bad entry after a good one, and
    // a bb-to beyond the signed 64-bit maximum of 9223372036854775807.
    const std::string bad[] = {
        "<i default-min-rate=\"1\"/>",
        "<i default-min-rate=\"1\" default-max-rate=\"x\"/>",
        "<i default-min-rate=\"1\" default-max-rate=\"2\">" + cashEntry("pt.fixed", "1", "2", "3", "4") +
            "<cash-entry pot-type=\"pt.fixed\" bb-from=\"1\" bb-to=\"2\" min-rate=\"3\"/></i>",
        "<i default-min-rate=\"1\" default-max-rate=\"2\">" +
            cashEntry("pt.fixed", "1", "99999999999999999999", "3", "4") + "</i>",
    };
    for (const std::string& text : bad)
    {
        CTableCashConfig config;
        configureFrom(config, item("Kept", 7, cashEntry("pt.fixed", "1", "2", "3", "4")));
        EXPECT_ANY_THROW(configureFrom(config, text)) << text;
        // The bad texts carry no name and a lower default rate of 1, so a partly applied read
        // would show up as Default or 1 in place of Kept and 7.
        EXPECT_EQ(config.name(), "Kept");
        EXPECT_EQ(config.defaultMinRate(), 7);
        EXPECT_EQ(config.entries().size(), 1u);
    }
}

TEST_F(TableCash, TableDropsRepeatedNamesWithOneNote)
{
    CTableCashTableConfig table;
    const auto mark = logMark();
    // The first Twin, with rate 1, stays and the later one with rate 3 is dropped; the remaining
    // items keep their order in the document.
    configureFrom(table, "<table-cash-table>" + item("Twin", 1) + item("Default", 2) + item("Twin", 3) +
                             "<other/></table-cash-table>");
    const std::string log = logSince(mark);
    EXPECT_EQ(occurrences(log, "Duplicate cashTableItem found. Name=Twin"), 1) << log;
    ASSERT_EQ(table.items().size(), 2u);
    EXPECT_EQ(table.items()[0].name(), "Twin");
    EXPECT_EQ(table.items()[0].defaultMinRate(), 1);
    EXPECT_EQ(table.items()[1].name(), "Default");
}

TEST_F(TableCash, TableWithoutDefaultIsRefusedAndKeepsItsItems)
{
    CTableCashTableConfig table;
    configureFrom(table, "<t>" + item("Default", 2) + item("Other", 3) + "</t>");
    // Names are case-sensitive, so an item called default does not meet the requirement. An
    // element with no items at all fails in the same way.
    const std::string refused[] = {"<t>" + item("Other", 5) + item("default", 6) + "</t>", "<t/>"};
    for (const std::string& text : refused)
    {
        EXPECT_EQ(thrownText<Poker::OperationFailedException>([&] { configureFrom(table, text); }),
                  "Table cash item config: No default item has been found.");
        ASSERT_EQ(table.items().size(), 2u);
        // Still 3 and not the 5 from the refused text, so the items were not replaced before the
        // check for Default.
        EXPECT_EQ(table.items()[1].defaultMinRate(), 3);
    }
    // A bad item leaves the whole table as it was.
    EXPECT_THROW(
        configureFrom(table, "<t>" + item("Default", 9) + "<table-cash-item default-min-rate=\"1\"/></t>"),
        zad::base::xml::EAttributeNotFound);
    // An empty name finds the Default item, whose rate is still 2 although the failed text had a
    // valid Default with 9 ahead of the bad item.
    EXPECT_EQ(table.item("").defaultMinRate(), 2);
    // An item without a name is the Default one.
    configureFrom(table, "<t>" + item(nullptr, 4) + "</t>");
    EXPECT_EQ(table.item("Default").defaultMinRate(), 4);
}

TEST_F(TableCash, ItemFallsBackFromNameToDefaultToBuiltIn)
{
    CTableCashTableConfig table;
    // An empty table still answers, with the built-in rates.
    EXPECT_EQ(table.item("Any").findEntry('U', 10), Rates(10.0, -1.0));
    configureFrom(table, "<t>" + item("Fast", 1) + item("Default", 2) + "</t>");
    struct Case
    {
        const char* name;
        double min;
    };
    // Only an exact name finds its own item; fast differs from Fast in case and gets the Default
    // item's 2.
    const Case cases[] = {{"Fast", 1}, {"Default", 2}, {"", 2}, {"Unknown", 2}, {"fast", 2}};
    for (const Case& c : cases) EXPECT_EQ(table.item(c.name).defaultMinRate(), c.min) << c.name;
    table.setDefaults();
    EXPECT_TRUE(table.items().empty());
    EXPECT_EQ(table.item("Fast").findEntry('U', 10), Rates(10.0, -1.0));
}

TEST_F(TableCash, ChineseTableAndItems)
{
    CChineseTableCashConfig plain;
    EXPECT_EQ(plain.findEntry(5), Rates(100.0, -1.0));

    CChineseTableCashTableConfig table;
    // The two ranges share the unit cost 10, so that value matches both entries.
    const std::string entries =
        "<cash-entry unit-cost-from=\"1\" unit-cost-to=\"10\" min-units=\"50\" max-units=\"500\"/>"
        "<cash-entry unit-cost-from=\"10\" unit-cost-to=\"20\" min-units=\"60\" max-units=\"600\"/>";
    const auto mark = logMark();
    // Neither Chinese item has a name, so both count as Default and the second is dropped with a
    // note. The table-cash-item belongs to the other grammar and is skipped, so Plain is not a
    // known name below and leads to the Default item.
    configureFrom(table,
                  "<t><chinese-table-cash-item default-min-units=\"80\" default-max-units=\"-1\">" + entries +
                      "</chinese-table-cash-item>"
                      "<chinese-table-cash-item default-min-units=\"1\" default-max-units=\"2\"/>"
                      "<table-cash-item default-min-rate=\"1\" default-max-rate=\"2\" name=\"Plain\"/></t>");
    EXPECT_EQ(occurrences(logSince(mark), "Duplicate chinese cashTableItem found. Name=Default"), 1);
    ASSERT_EQ(table.items().size(), 1u);
    const CChineseTableCashConfig& item = table.item("Plain");
    const std::vector<CChineseTableCashEntry> expected = {{1, 10, 50, 500}, {10, 20, 60, 600}};
    EXPECT_EQ(item.entries(), expected);
    const auto warned = logMark();
    EXPECT_EQ(item.findEntry(10), Rates(50, 500));
    EXPECT_EQ(occurrences(logSince(warned),
                          "More than one chinese TableCash entry can be applied to params:  UnitCost="),
              1);
    // 21 is just past the second range, so the item's own defaults apply.
    EXPECT_EQ(item.findEntry(21), Rates(80, -1));

    EXPECT_EQ(thrownText<Poker::OperationFailedException>(
                  [&]
                  {
                      configureFrom(
                          table,
                          "<t><chinese-table-cash-item default-min-units=\"1\" default-max-units=\"2\" "
                          "name=\"Other\"/></t>");
                  }),
              "Chinese table cash item config: No default item has been found.");
    EXPECT_EQ(table.items().size(), 1u);
}

TEST_F(TableCash, AllinOrFoldRecord)
{
    CAllinOrFoldTableCashConfig config;
    EXPECT_EQ(config.defaultRate(), 10.0);
    configureFrom(config,
                  "<a default-rate=\"15\"><cash-entry pot-type=\"pt.unlimited\" bb-from=\"2\" bb-to=\"4\" "
                  "rate=\"25.5\"/></a>");
    const std::vector<CAllinOrFoldCashEntry> expected = {{'U', 2, 4, 25.5}};
    EXPECT_EQ(config.entries(), expected);
    EXPECT_EQ(written(config, "a"),
              "<a default-rate=\"15\"><cash-entry pot-type=\"pt.unlimited\" bb-from=\"2\" "
              "bb-to=\"4\" rate=\"25.5\"/></a>");
    // The entry lacks its range and rate. The default rate of 1 precedes it in the text but must
    // not be taken over, so 15 and the old entry remain.
    EXPECT_THROW(configureFrom(config, "<a default-rate=\"1\"><cash-entry pot-type=\"pt.fixed\"/></a>"),
                 zad::base::xml::EAttributeNotFound);
    EXPECT_EQ(config.defaultRate(), 15);
    EXPECT_EQ(config.entries(), expected);
    config.setDefaults();
    EXPECT_EQ(config.defaultRate(), 10.0);
    EXPECT_TRUE(config.entries().empty());
}

TEST_F(TableCash, WritesItemsInTheGrammar)
{
    CTableCashTableConfig table;
    configureFrom(
        table, "<t>" + item("Default", 2, cashEntry("pt.pot-limit", "100", "200", "0.1", "1e+20")) + "</t>");
    // The output has its own fixed form: the name comes first although the input had it last, and
    // 2.000000 is written as 2.
    EXPECT_EQ(
        written(table, "table-cash-table"),
        "<table-cash-table><table-cash-item name=\"Default\" default-min-rate=\"2\" default-max-rate=\"-1\">"
        "<cash-entry pot-type=\"pt.pot-limit\" bb-from=\"100\" bb-to=\"200\" min-rate=\"0.1\" "
        "max-rate=\"1e+20\"/></table-cash-item></table-cash-table>");
}

}  // namespace

}  // namespace zad_table_cash_table_config_test
