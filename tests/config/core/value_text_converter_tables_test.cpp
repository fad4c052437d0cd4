/*
 * Checks the built-in value tables against the global converters that initValueTextConverters
 * fills from them. One test needs no installation and looks only at the list of converters. The
 * others use a fixture that installs the tables first, then ask by value and by key: one walks the
 * rows of all five table groups, two pin chosen edge cases, and the last replaces one converter's
 * list and installs again. The converters are shared by the whole process, so items set by one
 * test stay until something replaces them.
 */
#include "config/core/value_text_converter_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/core/value_text_converters.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_value_text_converter_tables_test
{

namespace
{

// The row walk reaches a table only through this list. A group missing here would not pass
// unnoticed, because the tables seen are compared with a full list of expected counts.
const CValueTextTableGroup* const kGroups[] = {&kGameValueTextTables, &kActionValueTextTables, &kMoneyValueTextTables,
                                               &kTournamentValueTextTables, &kClubValueTextTables};

class BuiltInTables : public ::testing::Test
{
protected:
    // Installing before each test undoes lists that an earlier test put into a converter with a
    // built-in table.
    void SetUp() override { initValueTextConverters(); }
};

// Uses no fixture on purpose: the converters must already be listed by their own construction,
// without a call to initValueTextConverters.
TEST(GlobalConverters, ExistBeforeMainWithTheirNamesInOrder)
{
    // The vectors are compared element by element, so a new, missing or moved converter fails the
    // test. Some names have unusual spellings; lookups go by the exact spelling, as the last three
    // checks show.
    const std::vector<std::string> expected = {
        "AnimationType",         "BlockViolatorMethodType", "CTrelloxJackpotType",  "ConfigFileType",
        "ChineseHandTypeConverter", "ClubFeatureype",       "ClubMoneyType",        "ChineseNaturalType",
        "ClubTransferDirection", "ClubTransferOption",      "GameSpeed",            "GameType",
        "MoneyType",             "MoneyTransactionType",    "PlayerAction",         "TournamentPrizeDistribution",
        "PlayerFeatureype",      "PlayerRate",              "PotType",              "CPermissionConverter",
        "CRunItTwiceMode",       "ServerRoleType",          "SharedPrizeType",      "TicketScheme",
        "TournamentState",       "TournamentType",
    };
    std::vector<std::string> names;
    for (const CValueTextConverter* converter : valueTextConverters())
        names.emplace_back(converter->name().c_str());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(findValueTextConverter("ClubFeatureype"), &ClubFeatureype);
    EXPECT_EQ(findValueTextConverter("PlayerRate"), &PlayerRate);
    EXPECT_EQ(findValueTextConverter("ClubFeatureType"), nullptr);
}

TEST_F(BuiltInTables, ItemCountsAndDoubledKeys)
{
    // Holds 25 of the 26 converter names. PlayerRate is left out because it has no built-in table.
    const std::map<std::string, std::size_t> counts = {
        {"GameType", 35},       {"PotType", 7},
        {"GameSpeed", 5},       {"CRunItTwiceMode", 4},
        {"ChineseHandTypeConverter", 4}, {"ChineseNaturalType", 6},
        {"PlayerAction", 36},   {"AnimationType", 39},
        {"MoneyType", 34},      {"MoneyTransactionType", 57},
        {"TournamentState", 7}, {"TournamentType", 3},
        {"TournamentPrizeDistribution", 5}, {"SharedPrizeType", 3},
        {"TicketScheme", 3},    {"CTrelloxJackpotType", 5},
        {"ClubMoneyType", 5},   {"ClubTransferDirection", 3},
        {"ClubTransferOption", 21}, {"PlayerFeatureype", 2},
        {"ClubFeatureype", 2},  {"BlockViolatorMethodType", 3},
        {"CPermissionConverter", 29}, {"ServerRoleType", 3},
        {"ConfigFileType", 9},
    };
    // Each of these keys stands in more than one row of MoneyTransactionType. For example,
    // "mtt.custom" belongs to '2' (50) and to 607.
    const std::set<std::string> doubledKeys = {"mtt.deposit", "mtt.tournament-entry-fee", "mtt.to-player",
                                               "mtt.crash-recovery-refund", "mtt.custom", "mtt.custom-rev"};
    // Collects the row count per table name, so that one comparison at the end finds missing
    // tables, extra tables and wrong counts.
    std::map<std::string, std::size_t> seen;
    for (const CValueTextTableGroup* group : kGroups)
    {
        for (std::size_t t = 0; t < group->count; ++t)
        {
            const CValueTextTable& table = group->tables[t];
            SCOPED_TRACE(table.converterName);
            seen[table.converterName] = table.count;
            CValueTextConverter* converter = findValueTextConverter(table.converterName);
            // ASSERT leaves the test here, because the checks below would use a null pointer.
            ASSERT_NE(converter, nullptr);

            std::set<int> values;
            std::set<std::string> keys, repeatedKeys;
            for (std::size_t r = 0; r < table.count; ++r)
            {
                const CValueTextTableRow& row = table.rows[r];
                // The second member of insert's result is false when the value was already there.
                // Values must be unique within a table; otherwise item(row.value) could answer a
                // different row and the comparisons below would not hold.
                EXPECT_TRUE(values.insert(row.value).second) << row.value;
                if (!keys.insert(row.key).second)
                    repeatedKeys.insert(row.key);
                // Installed: every value finds its row; a key finds its last row.
                const CValueTextConverterItem item = converter->item(row.value);
                EXPECT_EQ(item.key, row.key);
                EXPECT_EQ(item.text, row.text);
                EXPECT_EQ(item.format, "%1");
                // Only the key is compared. For a doubled key the answer is the last row, so value
                // and text may differ from the current row: the row 'D' of "mtt.deposit" gets the
                // item 605.
                EXPECT_EQ(converter->itemByKey(row.key).key, row.key);
            }
            // Wrapping the literal in std::string compares the characters of the names. Every
            // table except MoneyTransactionType must have no repeated key at all.
            EXPECT_EQ(repeatedKeys, table.converterName == std::string("MoneyTransactionType") ? doubledKeys
                                                                                              : std::set<std::string>());
        }
    }
    EXPECT_EQ(seen, counts);
    // Holds only while no other test leaves levels in PlayerRate, since the installation does not
    // clear it.
    EXPECT_EQ(PlayerRate.item(1).key, "default");
}

struct ByValue
{
    CValueTextConverter* converter;
    int value;
    const char* key;  // "default" for the default item
    const char* text;
};

TEST_F(BuiltInTables, EdgeCasesByValue)
{
    // Values are plain ints, so a character stands for its code and case matters: 'H' is 72 and
    // finds Hold'em, while 'h' is 104 and finds nothing. Numbers need not be contiguous either:
    // AnimationType has no 34 but does have 39.
    const ByValue cases[] = {
        {&GameType, 'H', "gt.holdem", "Hold'em"},
        {&GameType, '6', "gt.sixplus-holdem", "SixPlus Holdem"},
        {&GameType, 92, "gt.telesina", "Telesina"},
        {&GameType, 96, "gt.7A-telesina", "Telesina 7-Ace"},
        {&GameType, 'a', "gt.7A-telesina-vela", "Telesina with Vela 7-Ace"},
        {&GameType, 'Q', "gt.7A-draw", "5 Card Draw 7-Ace Poker"},
        {&GameType, 'h', "default", "unknown"},
        {&GameType, 'q', "default", "unknown"},
        {&PotType, 0, "pt.none", "-"},
        {&PotType, 'U', "pt.unlimited", "NL"},
        {&PotType, 'N', "default", "unknown"},
        {&ChineseHandTypeConverter, -1, "cht.none", "None"},
        {&ChineseHandTypeConverter, 3, "default", "unknown"},
        {&ChineseNaturalType, 3, "cnt.three-flushes", "Three Flushes"},
        {&ChineseNaturalType, 5, "default", "unknown"},
        {&GameSpeed, 4, "default", "unknown"},
        {&GameSpeed, 12, "gs.very-slow", "Very Slow"},
        {&CRunItTwiceMode, '_', "rit.off", "Off"},
        {&PlayerAction, 24, "pa.double-bet", "Bet"},
        {&PlayerAction, 35, "pa.rummy.finish", "Finish"},
        {&PlayerAction, 36, "default", "unknown"},
        {&AnimationType, 10, "at.player-win", "Player won"},
        {&AnimationType, 34, "default", "unknown"},
        {&AnimationType, 39, "at.insurance.lost-favor", "Insurance player lost favor"},
        {&MoneyType, 'R', "mt.money-01", "Money 1"},
        {&MoneyType, 'T', "mt.tour", "Tournament"},
        {&MoneyTransactionType, '2', "mtt.custom", "Custom In"},
        {&MoneyTransactionType, 607, "mtt.custom", "Custom In"},
        {&MoneyTransactionType, 'D', "mtt.deposit", "Deposit"},
        {&MoneyTransactionType, 92, "mtt.tournament-player-entry-fee", "Tournament Player Entry Fee"},
        {&MoneyTransactionType, 'B', "mtt.tournament-bye-in", "Tournament Buy In"},
        {&TournamentState, 'C', "ts.cancelled", "Canceled"},
        {&TournamentState, 'S', "ts.seating", "Seating"},
        {&TournamentState, 'X', "default", "unknown"},
        {&TournamentType, 'S', "tt.scheduled", "Scheduled"},
        {&TicketScheme, 3, "default", "unknown"},
        {&CTrelloxJackpotType, 'E', "txjt.vip", "Trellox Jackpot VIP"},
        {&ClubTransferOption, 'J', "cto.option-10", "Club transfer option 10"},
        {&ClubTransferOption, 'U', "default", "unknown"},
        {&ClubMoneyType, 'X', "cmt.club-chips", "Club chips"},
        {&ClubTransferDirection, 'X', "ctd.unknown", "Unknown"},
        {&BlockViolatorMethodType, 'N', "default", "unknown"},
        {&BlockViolatorMethodType, 'n', "bvmt.none", "Don't block a violator"},
        {&ConfigFileType, 8, "default", "unknown"},
        {&ConfigFileType, 9, "cf.last", "Service Member - must not be converted!!!"},
        {&CPermissionConverter, 6, "default", "unknown"},
        {&CPermissionConverter, 1007, "table.chat.send", "Allow send message to table chat"},
        {&ServerRoleType, 2, "srt.table-handler", "Table handler"},
        {&PlayerFeatureype, 'R', "pft.rabbit-hunting", "Rabbit hunting"},
        {&ClubFeatureype, 'L', "cft.level", "Club level"},
        {&PlayerRate, 1, "default", "unknown"},
    };
    for (const ByValue& c : cases)
    {
        // The value is printed as a number, so the first case reads "GameType 72".
        SCOPED_TRACE(std::string(c.converter->name().c_str()) + " " + std::to_string(c.value));
        const CValueTextConverterItem item = c.converter->item(c.value);
        // The default item carries 0 and not the value asked for: 'h' is answered with 0, not 104.
        // A real row returns its own value, which for "pt.none" is also 0.
        EXPECT_EQ(item.value, std::string(c.key) == "default" ? 0 : c.value);
        EXPECT_EQ(item.key, c.key);
        EXPECT_EQ(item.text, c.text);
        EXPECT_EQ(item.format, "%1");
    }
}

TEST_F(BuiltInTables, EdgeCasesByKey)
{
    // A doubled key is expected to give the value of its last row, such as 605 for "mtt.deposit"
    // and not 'D' (68). The value 0 marks keys that are not found, with "pt.none" as the
    // exception. "GT.HOLDEM" shows that the match is case-sensitive.
    const struct
    {
        CValueTextConverter* converter;
        const char* key;
        int value;
    } cases[] = {
        {&GameType, "gt.holdem", 72},
        {&GameType, "gt.telesina", 92},
        {&PlayerAction, "pa.bet", 8},
        {&PlayerAction, "pa.double-bet", 24},
        {&MoneyTransactionType, "mtt.custom", 607},
        {&MoneyTransactionType, "mtt.custom-rev", 608},
        {&MoneyTransactionType, "mtt.deposit", 605},
        {&MoneyTransactionType, "mtt.tournament-entry-fee", 606},
        {&MoneyTransactionType, "mtt.to-player", 604},
        {&MoneyTransactionType, "mtt.crash-recovery-refund", 611},
        {&MoneyTransactionType, "mtt.tournament-buy-in", 0},
        {&PotType, "pt.none", 0},
        {&TournamentPrizeDistribution, "td.fifty-fifty", 'F'},
        {&GameType, "GT.HOLDEM", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        const CValueTextConverterItem item = c.converter->itemByKey(c.key);
        EXPECT_EQ(item.value, c.value);
        // A value of 0 alone does not tell a missing key from a row numbered 0, so the key of the
        // answer is checked too. "pt.none" is excluded because it is a real row.
        if (c.value == 0 && std::string(c.key) != "pt.none")
        {
            EXPECT_EQ(item.key, "default");
        }
    }
}

TEST_F(BuiltInTables, CurrencyListReplacesMoneyTypesUntilTheNextInstall)
{
    // The new list reuses three things differently: 'A' gets another key, 'T' keeps its key but
    // gets another text, and 'P' and 'A' bring their own formats. The third item gives no format
    // and so has "%1".
    MoneyType.setItems({{'P', "mt.play", "Play chips", "%1 chips"},
                        {'A', "mt.gold", "Gold", "%1 G"},
                        {'T', "mt.tour", "Tournament chips"}});
    // 'R' is in the built-in table but not in the new list. The default answer proves that
    // setItems replaces the list and does not merge into it.
    EXPECT_EQ(MoneyType.item('R').key, "default");
    EXPECT_EQ(MoneyType.item('A').format, "%1 G");
    EXPECT_EQ(MoneyType.item('T').key, "mt.tour");
    EXPECT_EQ(MoneyType.item('T').text, "Tournament chips");

    // Installing again discards the list in the same way, so 'A' goes back from "mt.gold" to its
    // built-in key.
    initValueTextConverters();
    EXPECT_EQ(MoneyType.item('R').text, "Money 1");
    EXPECT_EQ(MoneyType.item('A').key, "mt.money-18");
}

}  // namespace

}  // namespace zad_value_text_converter_tables_test
