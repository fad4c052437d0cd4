/*
 * Builds the caption and figure rows of table and tournament statistics and compares text and
 * boldness with literal lists. Skins come from inline key lines whose templates print their
 * arguments with a short tag, so a swapped argument shows up in the text. The row builders replace
 * whatever the vector held, which lets a test reuse one vector for several calls. The fixture
 * lends its own currency source to CCurrencySourceHolder by address and takes it back before the
 * source is destroyed.
 */
#include "utils/skinned/stat_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "datamodel/game_record.h"
#include "datamodel/player_tournament_summary.h"
#include "tests/protocol/records/test_currency_source.h"
#include "tests/utils/skinned/formatter_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_stat_rows_test
{

namespace
{

using formattertest::CStringUtf8;
using formattertest::TestSkin;
using Poker::cdm::CPlayerTournamentSummary;
using Poker::cdm::CTableSessionStats;
using namespace Poker::utils;

// Holds the text as std::string, so that expected rows can be written as brace lists and a failed
// comparison prints readable text.
struct Row
{
    std::string text;
    bool bold;
};

std::vector<Row> plain(const std::vector<StatRow>& rows)
{
    std::vector<Row> result;
    for (const StatRow& row : rows)
        result.push_back({row.text.c_str(), row.bold});
    return result;
}

void expectRows(const std::vector<StatRow>& rows, const std::vector<Row>& expected)
{
    const std::vector<Row> actual = plain(rows);
    // Fatal, because the loop below indexes both vectors by the expected size. It leaves this
    // helper only; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].bold, expected[i].bold);
    }
}

// Templates that show every argument; chips print as "<n>T".
class StatRowsTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        FormatterTest::SetUp();
        source.addCurrency('T', 0, 0, "", '_', "%1T");
        CCurrencySourceHolder::setSource(&source);
    }
    void TearDown() override
    {
        // Withdrawn while the source is still alive, since the member is destroyed only after
        // TearDown. The base class is set up first and torn down last.
        CCurrencySourceHolder::setSource(nullptr);
        FormatterTest::TearDown();
    }

    CTestCurrencySource source;
};

const std::vector<CStringUtf8> kTableKeys = {
    "dlg.table.stat.holdem-family.subcaption:=Flops",
    "dlg.table.stat.holdem-family.flops.big-blind:=BB %1/%2 %3",
    "dlg.table.stat.holdem-family.flops.small-blind:=SB %1/%2 %3",
    "dlg.table.stat.holdem-family.flops.other:=O %1/%2 %3",
    "dlg.table.stat.holdem-family.flops.total:=T %1/%2 %3",
    "dlg.table.stat.stud-family.subcaption:=Streets",
    "dlg.table.stat.stud-family.street.forth:=4th %1",
    "dlg.table.stat.stud-family.street.fifth:=5th %1",
    "dlg.table.stat.stud-family.street.sixth:=6th %1",
    "dlg.table.stat.stud-family.street.other:=7th %1",
    "dlg.table.stat.won-pots.subcaption:=Won",
    "dlg.table.stat.won-pots.shown-cards:=shown %1/%2 %3",
    "dlg.table.stat.won-pots.hidden-cards:=hidden %1/%2 %3",
    "dlg.table.stat.won-pots.total:=total %1/%2 %3",
};

// The hands add up to 3 + 4 + 5 = 12 and the flops seen to 1 + 2 + 0 = 3, which gives the total
// row 3/12 = 25.0. The four street counts differ from each other, so a mixed-up street shows.
CTableSessionStats figures()
{
    CTableSessionStats s;
    s.smallBlindHands = 3;
    s.bigBlindHands = 4;
    s.otherHands = 5;
    s.smallBlindSeen = 1;
    s.bigBlindSeen = 2;
    s.otherSeen = 0;
    s.wonPots = 0;
    s.fourCards = 7;
    s.fiveCards = 6;
    s.sixCards = 5;
    s.sevenCards = 4;
    return s;
}

TEST_F(StatRowsTest, FlopRowsOfTheBlindsAndStudFamilies)
{
    const TestSkin skin(kTableKeys);
    // The stale row must be gone afterwards: the builder clears its output before it fills it.
    std::vector<StatRow> rows{{"stale", false}};
    tableFlopStatRows(skin, rows, true, false, figures());
    expectRows(rows, {{"Flops", true},
                      {"BB 2/4 50.0", false},
                      {"SB 1/3 33.3", false},
                      {"O 0/5 0.0", false},
                      {"T 3/12 25.0", true}});

    // Ante only: no blind positions, the caption and the total alone.
    tableFlopStatRows(skin, rows, true, true, figures());
    expectRows(rows, {{"Flops", true}, {"T 3/12 25.0", true}});

    // With the first flag false the street counts are used instead. They print as plain numbers,
    // without a share of the hands and without a bold total.
    tableFlopStatRows(skin, rows, false, false, figures());
    expectRows(rows,
               {{"Streets", true}, {"4th 7", false}, {"5th 6", false}, {"6th 5", false}, {"7th 4", false}});
}

TEST_F(StatRowsTest, WonPotsPercentagesAreTruncated)
{
    const TestSkin skin(kTableKeys);
    std::vector<StatRow> rows;
    CTableSessionStats none = figures();
    // No pot was won, so the shown and hidden rows have a zero divisor and must print 0.0. The
    // total row divides by the 12 hands played instead, not by the pots.
    tableWonPotsStatRows(skin, rows, none);
    expectRows(rows, {{"Won", true},
                      {"shown 0/0 0.0", false},
                      {"hidden 0/0 0.0", false},
                      {"total 0/12 0.0", true}});

    CTableSessionStats one;
    one.otherHands = 3;
    one.wonPots = 1;
    // Hidden is won less shown, 1 - 1 = 0. The total sets the one pot against three hands, and
    // 33.33 is cut to 33.3.
    one.wonPotsShown = 1;
    tableWonPotsStatRows(skin, rows, one);
    expectRows(rows, {{"Won", true},
                      {"shown 1/1 100.0", false},
                      {"hidden 0/1 0.0", false},
                      {"total 1/3 33.3", true}});

    // The server's counters disagree (more shown than won) or sum beyond 32 bits: no wrap.
    CTableSessionStats odd;
    odd.wonPots = 2;
    odd.wonPotsShown = 5;
    odd.smallBlindHands = 0xFFFFFFFFu;
    odd.bigBlindHands = 0xFFFFFFFFu;
    tableWonPotsStatRows(skin, rows, odd);
    // Unsigned 2 - 5 would wrap to a huge number; the difference stops at 0.
    EXPECT_EQ(plain(rows)[2].text, "hidden 0/2 0.0");
    // The two hand counts add up to 8589934590, which is held at the 32-bit maximum. A wrapped sum
    // would print 4294967294.
    EXPECT_EQ(plain(rows)[3].text, "total 2/4294967295 0.0");
}

// Leaves out the places-paid key on purpose: whether the skin has that key decides between the
// short and the long layout. The four period templates serve durations whose largest unit is days,
// hours, minutes or seconds.
const std::vector<CStringUtf8> kTournamentKeys = {
    "common-string.none-value:=-",
    "common-format.date-time-period:=%dd %dh %dm %ds",
    "common-format.date-time-period-no-days:=%dh %dm %ds",
    "common-format.date-time-period-no-hours:=%dm %ds",
    "common-format.date-time-period-no-mins:=%ds",
    "dlg.tournament.stat.player-place:=place %1 of %2",
    "dlg.tournament.stat.num-players:=players %1 of %2",
    "dlg.tournament.stat.unit-cost:=unit %1 %2",
    "dlg.tournament.stat.blinds:=blinds %1/%2",
    "dlg.tournament.stat.stakes:=stakes %1/%2",
    "dlg.tournament.stat.ante:=ante %1",
    "dlg.tournament.stat.next-level.unit-cost:=next unit %1 L%2",
    "dlg.tournament.stat.next-level.blinds:=next blinds %1 L%2",
    "dlg.tournament.stat.next-level.stakes:=next stakes %1 L%2",
    "dlg.tournament.stat.next-level.ante:=next ante %1 L%2",
    "dlg.tournament.stat.next-level.starts:=next in %1",
    "dlg.tournament.stat.max-stack:=max %1",
    "dlg.tournament.stat.min-stack:=min %1",
    "dlg.tournament.stat.avg-stack:=avg %1",
};

// Adds the one key that switches tournamentStatRows to the long layout, working on a copy so that
// the short-layout test keeps its list unchanged.
std::vector<CStringUtf8> withPlacesPaid()
{
    std::vector<CStringUtf8> lines = kTournamentKeys;
    lines.push_back("dlg.tournament.stat.places-paid:=paid %1");
    return lines;
}

CPlayerTournamentSummary running()
{
    CPlayerTournamentSummary s;
    s.isBlindsGame = true;
    s.isInPlay = true;
    s.isRegistered = true;
    s.playerPlace = 4;
    s.playersLeft = 20;
    s.totalEntries = 50;
    s.paidPlaces = 6;
    // Counted from zero: 2 is the third level, so the next-level rows name it L4.
    s.currentLevel = 2;
    s.currentBlind = 50;
    s.bigBlind = 100;
    s.currentAnte = 10;
    s.nextBlind = 75;
    s.nextAnte = 15;
    // Prints as 2m 5s, since 125 = 2 * 60 + 5.
    s.levelSecondsLeft = 125;
    s.averageChips = 3000;
    s.minChips = 500;
    s.maxChips = 9000;
    return s;
}

TEST_F(StatRowsTest, LongTournamentLayoutForEachFlagCombination)
{
    const TestSkin skin(withPlacesPaid());
    const std::vector<std::string> levelRows = {"ante 10T", "next blinds 75T L4", "next ante 15T L4",
                                                "next in 2m 5s"};
    const std::vector<std::string> stacks = {"max 9000T", "min 500T", "avg 3000T"};
    const struct
    {
        const char* name;
        bool blinds;
        bool chinese;
        bool inPlay;
        bool registered;
        // Only the leading rows. The loop appends the level and stack rows, which depend on
        // inPlay.
        std::vector<std::string> expected;
    } cases[] = {
        {"blinds", true, false, true, true, {"place 4 of 20", "paid 6", "blinds 50T/100T"}},
        {"stakes", false, false, true, true, {"place 4 of 20", "paid 6", "stakes 50T/100T"}},
        {"chinese", false, true, true, false, {"players 20 of 50", "paid 6", "unit 50T 100T"}},
        {"chinese over blinds", true, true, true, true, {"place 4 of 20", "paid 6", "unit 50T 100T"}},
        {"levels not shown", true, false, false, true, {"place 4 of 20", "paid 6"}},
        {"levels not shown, not in", true, false, false, false, {"players 20 of 50", "paid 6"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPlayerTournamentSummary s = running();
        s.isBlindsGame = c.blinds;
        s.isChinesePoker = c.chinese;
        s.isInPlay = c.inPlay;
        s.isRegistered = c.registered;
        std::vector<std::string> expected = c.expected;
        if (c.inPlay)
        {
            expected.insert(expected.end(), levelRows.begin(), levelRows.end());
            // The four level rows are the last ones at this point, so size - 3 is the second of
            // them, the next-blinds row. With three leading rows that is index 7 - 3 = 4. This
            // must run before the stacks are appended. Chinese is tested first because it wins
            // over the blinds flag.
            if (c.chinese)
                expected[expected.size() - 3] = "next unit 75T L4";
            else if (!c.blinds)
                expected[expected.size() - 3] = "next stakes 75T L4";
            expected.insert(expected.end(), stacks.begin(), stacks.end());
        }
        std::vector<StatRow> rows;
        tournamentStatRows(skin, rows, s, 'T');
        std::vector<Row> want;
        for (const std::string& text : expected)
            want.push_back({text, false});
        expectRows(rows, want);
    }
}

TEST_F(StatRowsTest, LongLayoutEdges)
{
    const TestSkin skin(withPlacesPaid());
    std::vector<StatRow> rows;

    // Level unknown: no stakes rows, the stacks still.
    CPlayerTournamentSummary s = running();
    s.currentLevel = -1;
    tournamentStatRows(skin, rows, s, 'T');
    expectRows(rows, {{"place 4 of 20", false},
                      {"paid 6", false},
                      {"max 9000T", false},
                      {"min 500T", false},
                      {"avg 3000T", false}});

    // Nothing paid yet, the level clock unknown.
    s = running();
    s.paidPlaces = 0;
    s.levelSecondsLeft = -1;
    tournamentStatRows(skin, rows, s, 'T');
    // Fatal, as fixed indexes follow. The ten rows are place, paid, blinds, four level rows and
    // three stacks, which puts the time to the next level at index 6.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(plain(rows)[1].text, "paid -");
    EXPECT_EQ(plain(rows)[6].text, "next in -");

    // Registered but without a place among the entries: the players row, never 4294967295.
    s = running();
    s.playerPlace = -1;
    tournamentStatRows(skin, rows, s, 'T');
    EXPECT_EQ(plain(rows)[0].text, "players 20 of 50");
}

TEST_F(StatRowsTest, ShortTournamentLayout)
{
    const TestSkin skin(kTournamentKeys);
    std::vector<StatRow> rows;
    tournamentStatRows(skin, rows, running(), 'T');
    // The short layout has its own order, with the average stack first and the players row last,
    // and leaves out the blinds and level rows although the tournament is in play.
    expectRows(rows, {{"place 4 of 2", false},
                      {"avg 3000T", false},
                      {"min 500T", false},
                      {"max 9000T", false},
                      {"players 20 of 50", false}});

    CPlayerTournamentSummary out = running();
    out.isRegistered = false;
    out.isInPlay = false;
    out.playerPlace = -1;
    tournamentStatRows(skin, rows, out, 'T');
    // Without a place the row stays and prints the none-value text, where the long layout would
    // switch to the players row.
    EXPECT_EQ(plain(rows)[0].text, "place - of 2");
    // The stack rows stay too when the tournament is not in play; the long layout drops them.
    EXPECT_EQ(rows.size(), 5u);
}

}  // namespace

}  // namespace zad_stat_rows_test
