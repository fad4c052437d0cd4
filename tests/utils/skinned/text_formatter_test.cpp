/*
 * Checks the functions that turn numbers and records into the texts a player sees: plural endings,
 * periods of time, stakes and cards. Most tests build a small skin from "key:=text" lines, run a
 * table of inputs through one function and compare the whole result. What a skin leaves out
 * matters as much as what it holds, because a missing key makes the formatter fall back to a
 * longer form or show the key itself. The card texts take no skin and read strings set globally.
 */
#include "utils/skinned/text_formatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "protocol/records/cards_set.h"
#include "protocol/records/levels_config.h"
#include "protocol/records/table_info.h"
#include "tests/utils/skinned/formatter_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_text_formatter_test
{

namespace
{

using formattertest::CStringUtf8;
using formattertest::FormatterTest;
using formattertest::TestSkin;
using namespace Poker::utils;

TEST_F(FormatterTest, PluralEndings)
{
    const struct
    {
        const char* language;
        std::int32_t count;
        const char* expected;
    } cases[] = {
        {"ru", 21, "k-ending1"},   {"ru", 22, "k-ending2"},  {"ru", 25, "k-ending0"},   {"ru", 11, "k-ending0"},
        {"ru", 12, "k-ending0"},   {"ru", 111, "k-ending0"}, {"ru", 0, "k-ending0"},    {"ru", -1, "k-ending1"},
        {"ru", 1, "k-ending1"},    {"ru", 104, "k-ending2"}, {"ru", 119, "k-ending0"},  {"ru", 1001, "k-ending1"},
        {"ru", std::numeric_limits<std::int32_t>::min(), "k-ending0"},
        {"en", 1, "k-ending1"},    {"en", 0, "k-ending0"},   {"en", -1, "k-ending1"},   {"en", 21, "k-ending0"},
        {"", 1, "k-ending1"},      {"", 2, "k-ending0"},     {"de", 1, "k"},            {"ru-RU", 1, "k"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count));
        EXPECT_EQ(pluralEnding("k", c.language, c.count), c.expected);
    }
}

// The period formats of a skin with every optional key, of one with none of them, and of one
// with the two "-no-secs" keys alone.
const std::vector<CStringUtf8> kRequiredPeriods = {
    "common-format.date-time-period:=%dd %dh %dm %ds",
    "common-format.date-time-period-no-days:=%dh %dm %ds",
    "common-format.date-time-period-no-hours:=%dm %ds",
    "common-format.date-time-period-no-mins:=%ds",
};

// Takes the list by value, so the caller's optional lines stay as they are and the four required
// formats are added to the copy.
std::vector<CStringUtf8> withPeriods(std::vector<CStringUtf8> lines)
{
    lines.insert(lines.end(), kRequiredPeriods.begin(), kRequiredPeriods.end());
    return lines;
}

TEST_F(FormatterTest, PeriodsTakeTheShortestFormTheSkinHas)
{
    const TestSkin full(withPeriods({
        "common-format.date-time-period-only-days:=%dd",
        "common-format.date-time-period-days-no-mins:=%dd %dh",
        "common-format.date-time-period-days-no-secs:=%dd %dh %dm",
        "common-format.date-time-period-no-days-only-hours:=%dh",
        "common-format.date-time-period-no-days-no-secs:=%dh %dm",
        "common-format.date-time-period-no-hours-only-mins:=%dm",
        "common-format.date-time-period-now:=now 100%",
    }));
    const TestSkin minimal(withPeriods({}));
    const TestSkin noSeconds(withPeriods({
        "common-format.date-time-period-days-no-secs:=%dd %dh %dm",
        "common-format.date-time-period-no-days-no-secs:=%dh %dm",
    }));
    constexpr std::int32_t kDay = 86400;
    const struct
    {
        std::int32_t seconds;
        const char* full;
        const char* minimal;
        const char* noSeconds;
    } cases[] = {
        {kDay, "24h", "24h 0m 0s", "24h 0m"},
        {kDay + 5, "24h 0m 5s", "24h 0m 5s", "24h 0m 5s"},
        {kDay + 3600, "1d 1h", "1d 1h 0m 0s", "1d 1h 0m"},
        {kDay + 3600 + 61, "1d 1h", "1d 1h 1m 1s", "1d 1h 1m"},
        {kDay + 300, "1d", "1d 0h 5m 0s", "1d 0h 5m"},
        {2 * kDay + 3 * 3600, "2d", "2d 3h 0m 0s", "2d 3h 0m"},
        {2 * kDay, "2d", "2d 0h 0m 0s", "2d 0h 0m"},
        {3600, "1h", "1h 0m 0s", "1h 0m"},
        {3660, "1h 1m", "1h 1m 0s", "1h 1m"},
        {3661, "1h 1m 1s", "1h 1m 1s", "1h 1m 1s"},
        {125, "2m 5s", "2m 5s", "2m 5s"},
        {120, "2m", "2m 0s", "2m 0s"},
        {59, "59s", "59s", "59s"},
        {0, "now 100%", "0s", "0s"},
        {-125, "2m 5s", "2m 5s", "2m 5s"},
        {std::numeric_limits<std::int32_t>::min(), "24855d", "24855d 3h 14m 8s", "24855d 3h 14m"},
        {std::numeric_limits<std::int32_t>::max(), "24855d", "24855d 3h 14m 7s", "24855d 3h 14m"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(formatDateTimePeriod(full, c.seconds, false), c.full);
        EXPECT_EQ(formatDateTimePeriod(minimal, c.seconds, false), c.minimal);
        EXPECT_EQ(formatDateTimePeriod(noSeconds, c.seconds, false), c.noSeconds);
    }
}

TEST_F(FormatterTest, WrappedPeriodsAndDurations)
{
    const TestSkin skin(withPeriods({
        "dlg.tournament-lobby.lbl-tournament-time-period:=in %1",
        "dlg.tournament-lobby.lbl-tournament-time-period-past:=%1 ago",
        "common-string.seconds.short:=%1 sec",
    }));
    // The sign picks the wrapping text and the period itself is shown without it. Zero counts as
    // still to come, and this skin has no text for now, hence "in 0s".
    EXPECT_EQ(formatDateTimePeriod(skin, -125, true), "2m 5s ago");
    EXPECT_EQ(formatDateTimePeriod(skin, 125, true), "in 2m 5s");
    EXPECT_EQ(formatDateTimePeriod(skin, 0, true), "in 0s");
    // Zero seconds has a text of its own with the number filled in; other durations use the period
    // formats without a wrapping text, so -3600 reads the same as 3600.
    EXPECT_EQ(formatDuration(0, skin), "0 sec");
    EXPECT_EQ(formatDuration(5, skin), "5s");
    EXPECT_EQ(formatDuration(-3600, skin), "1h 0m 0s");
    // A skin without the texts shows the keys, filled like any template.
    const TestSkin bare;
    EXPECT_EQ(formatDuration(0, bare), "common-string.seconds.short");
    // The key stands in for the template and has no %1, so the period of 7 seconds does not appear
    // in it.
    EXPECT_EQ(formatDateTimePeriod(bare, 7, true), "dlg.tournament-lobby.lbl-tournament-time-period");
}

// Period formats come with skin and string updates: what would read or write memory in a printf
// is shown as text, and a long format is kept whole.
TEST_F(FormatterTest, HostilePeriodFormatsGiveText)
{
    // The table below keeps a bare pointer into this string, so it has to live as long as the
    // cases do.
    const std::string longFormat = std::string(1990, 'x') + "%d|%08x";
    const struct
    {
        const char* format;
        std::string expected;
    } cases[] = {
        {"%s", "%s"},
        {"%n%d", "%n7"},
        {"%99999d", "%99999d"},
        {"%d %d %d %d %d", "7 %d %d %d %d"},
        {"%ls %p %lf", "%ls %p %lf"},
        {longFormat.c_str(), std::string(1990, 'x') + "7|%08x"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        CStringUtf8 line("common-format.date-time-period-no-mins:=");
        line.append(c.format);
        const TestSkin skin({line});
        // Seven seconds is short enough to reach the format replaced above, the one without
        // minutes.
        EXPECT_EQ(formatDateTimePeriod(skin, 7, false), CStringUtf8(c.expected.c_str()));
    }
}

TEST_F(FormatterTest, CoarseSeconds)
{
    constexpr std::int32_t kDay = 86400;
    const struct
    {
        std::int32_t seconds;
        std::int32_t expected;
    } cases[] = {
        {-(kDay + 3600 + 60 + 1), -(kDay + 3600)},
        {3599, 3599},
        {3600, 3600},
        {3661, 3660},
        {kDay + 3661, kDay + 3600},
        {7 * kDay + 3600, 7 * kDay},
        {7 * kDay - 1, 7 * kDay - 3600},
        {0, 0},
        {-59, -59},
        {std::numeric_limits<std::int32_t>::max(), 24855 * kDay},
        {std::numeric_limits<std::int32_t>::min(), -24855 * kDay},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(coarsenSeconds(c.seconds), c.expected);
    }
}

TEST_F(FormatterTest, TiledTableCells)
{
    const TestSkin skin({
        "dlg.mainlobby.tiled-game-tables-list.cell.unit-cost:=unit %1",
        "common-string.table-stakes-chinese-fmt-ext:=<%1 a point>",
        "dlg.mainlobby.tiled-game-tables-list.cell.stakes:=stakes %1",
        "common-string.table-stakes-ante-only-fmt:=ante %1 (%2)",
        "common-string.table-stakes-fmt:=%1/%2",
        "dlg.mainlobby.tiled-game-tables-list.cell.buy-in:=buy %1-%2",
        "dlg.mainlobby.tiled-game-tables-list.cell.buy-in-stakes-fmt:=%1; %2",
    });
    const struct
    {
        std::int32_t gameType;
        std::int32_t anteType;
        const char* expected;
    } cases[] = {
        {'N', '_', "unit <10 a point>; buy 400-900"},
        {'F', 'D', "unit <10 a point>; buy 400-900"},
        {'M', '_', "unit <10 a point>; buy 400-900"},
        {'H', '_', "stakes 10/20; buy 400-900"},
        {'H', 'D', "stakes ante 10 (20); buy 400-900"},
        {'K', '_', "stakes ante 10 (20); buy 400-900"},
        {'O', 'A', "stakes 10/20; buy 400-900"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gameType);
        Poker::CTableInfo table;
        table.m_name = "Table 7";
        table.m_gameType = c.gameType;
        table.m_gameAnteType = c.anteType;
        table.m_blinds = {10, 20};
        table.m_moneyType = 'T';
        // The text is built from the inside out: 10 becomes "<10 a point>", then "unit <10 a
        // point>", and the last template joins that with the buy-in range.
        EXPECT_EQ(tiledTableStakesText(table, {400, 900}, skin), c.expected);
        EXPECT_EQ(tableName(table), "Table 7");
    }
}

TEST_F(FormatterTest, LevelStakes)
{
    const TestSkin skin({
        "common-string.tournament.unit-cost-ante-fmt:=unit %1 ante %2",
        "common-string.table-stakes-chinese-fmt-ext:=<%1>",
        "common-string.tournament.stakes-ante-only-fmt:=stake %1 ante %2",
        "common-string.tournament.blinds-fmt:=%1/%2 ante %3",
        "common-string.tournament.stakes-ante-only-no-ante-fmt:=stake %1",
        "common-string.tournament.blinds-no-ante-fmt:=%1/%2",
    });
    const struct
    {
        std::int64_t ante;
        bool chinese;
        bool anteOnly;
        const char* expected;
    } cases[] = {
        {5, true, false, "unit <100> ante 5"},     {5, true, true, "unit <100> ante 5"},
        {5, false, true, "stake 100 ante 5"},      {5, false, false, "100/250 ante 5"},
        {0, true, false, "<100>"},                 {0, true, true, "<100>"},
        {0, false, true, "stake 100"},             {0, false, false, "100/250"},
        {-5, false, false, "100/250"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(tournamentLevelStakesText(100, 250, c.ante, c.chinese, c.anteOnly, skin), c.expected);
    }
    Poker::LevelStakes level;
    level.smallBlind = 40;
    level.ante = 5;
    // The record gives just the small blind here, and the big blind is worked out as twice that:
    // 40 gives 80.
    EXPECT_EQ(tournamentLevelStakesText(level, false, false, skin), "40/80 ante 5");
    // Twice this value does not fit in 64 bits, so the big blind stops at the largest value
    // instead of wrapping to a negative one.
    level.smallBlind = std::numeric_limits<std::int64_t>::max();
    level.ante = 0;
    EXPECT_EQ(tournamentLevelStakesText(level, false, false, skin),
              "9223372036854775807/9223372036854775807");
}

TEST_F(FormatterTest, CardTexts)
{
    setGlobalStrings({"card.value.A:=A", "card.value.2:=2", "card.value.10:=T", "card.suit.spades:=s",
                      "card.suit.clubs:=c", "card.suit.hearts:=h", "card.suit.diamonds:=d"});
    // Ace of spades, deuce of clubs, an unknown card, ten of hearts.
    const std::vector<std::int32_t> codes{51, 0, -1, 34};
    // The known codes fit four suits per value: 34 is 8 * 4 + 2, the ninth value from the deuce,
    // and gives the ten of hearts. A negative code gives "##", so the cards after it keep their
    // places.
    EXPECT_EQ(cardsText(codes), "As2c##Th");
    EXPECT_EQ(cardsText({}), "");
    EXPECT_EQ(cardsText({-7}), "##");

    Poker::CCardsSet whole(codes);
    EXPECT_EQ(cardsSetText(whole), "As2c##Th");
    Poker::CCardsSet split(codes);
    // The parts are sizes, not positions: 1 and 3 cover the four cards and give a single separator
    // after the first card.
    split.addPart(1);
    split.addPart(3);
    EXPECT_EQ(cardsSetText(split), "As | 2c##Th");
}

}  // namespace

}  // namespace zad_text_formatter_test
