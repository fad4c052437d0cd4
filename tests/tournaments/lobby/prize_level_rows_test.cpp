/*
 * Checks the texts, filters, order and colours of the prize and level rows, mostly with small
 * tables of cases run against one cached tournament. The PrizeLevelRows fixture gives each test a
 * fresh model, in which entry() creates the tournament on demand; the cases change its record and
 * then ask the cell functions for text. Amounts are compared with the output of the product's own
 * formatter, and the fixed words come from the Texts skin. The last two tests cover the tournament
 * comment and the count of paid places and need no model.
 */
#include "tournaments/lobby/prize_level_rows.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tournaments_cache.h"
#include "gui/skin_ls.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_prize_level_rows_test
{

namespace
{

using Poker::CTournamentPrizeDistribution;
using Poker::forms::CTournamentLevelRow;
using zad::base::CStringUtf8;

constexpr std::uint32_t kId = 4242;
// The largest 32-bit value stands for a range without an end, which is shown as "last".
constexpr std::uint32_t kOpen = 0xFFFFFFFFu;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Expected amounts use the formatter rather than literals, so the cases check how a cell is put
// together and not how a number is written.
std::string money(std::int64_t amount, std::int32_t type)
{
    return str(Poker::utils::formatAmountInCurrentCurrency(amount, type, true, true, false));
}

// A skin with just the strings these cells need, parsed from memory so the tests depend on no skin
// files.
class Texts : public Poker::gui::CSkinLS
{
public:
    Texts()
    {
        std::vector<CStringUtf8> lines;
        // Each line is a key and its text separated by ":="; %1 takes the amount or name, so
        // "token %1" becomes "token " followed by the formatted amount.
        for (const char* line : {"dlg.tournament-info.lst-prize.max:=last", "pokerformatter.token:=token %1",
                                 "pokerformatter.ticket:=ticket %1", "pokerformatter.fifty-fifty:=50/50 %1",
                                 "pokerformatter.special-prize:=special"})
            lines.emplace_back(line);
        m_holder.bundle.parse(lines);
    }
    CStringBundleHolder& getSkinStrings() const override { return m_holder; }

private:
    // Mutable because the const getSkinStrings() has to return a non-const reference.
    mutable CStringBundleHolder m_holder;
};

class PrizeLevelRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initValueTextConverters();
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
    }

    // Creates the tournament on the first call and finds the same entry afterwards, so a test may
    // also call it just to make the tournament known to the cache.
    Poker::cdm::CTournamentEntry& entry()
    {
        Poker::cdm::CTournamentsCache& cache = model->tournaments();
        zad::base::CCriticalSectionLock lock(cache.lock());
        Poker::cdm::CTournamentEntry& e = cache.findOrCreateTournament(kId);
        e.hasDetails = true;
        return e;
    }

    // The text depends on the cached tournament as well as the row, so a test sets up entry()
    // before calling this.
    std::string prize(const CTournamentPrizeDistribution& row)
    {
        return str(Poker::forms::prizeCellText(row, "prize", *model, kId, texts));
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    Texts texts;
};

// Percentages are passed as text, which lets cases tell "0.0" from "12.5" and use something that
// is not a number.
CTournamentPrizeDistribution row(std::int64_t main, const char* percent, std::int64_t second = 0,
                                 const char* secondPercent = "0.0")
{
    CTournamentPrizeDistribution r;
    r.m_mainPrizeAmount = main;
    r.m_mainPrizePercent = percent;
    r.m_secondPrizeAmount = second;
    r.m_secondPrizePercent = secondPercent;
    return r;
}

TEST_F(PrizeLevelRows, PlaceCellSingleRangeAndOpenEnd)
{
    // Places are stored from zero and shown from one: 3 to 5 reads "4 - 6", and 0 to 0 collapses
    // to "1". The last case, 4294967294, must read as 4294967295 without wrapping to 0 or being
    // taken for the open end.
    struct Case
    {
        std::uint32_t from, to;
        const char* text;
    } cases[] = {{3, 5, "4 - 6"}, {0, 0, "1"}, {10, kOpen, "11 - last"}, {kOpen - 1, kOpen - 1, "4294967295"}};
    for (const Case& c : cases)
    {
        CTournamentPrizeDistribution r;
        r.m_placeFrom = c.from;
        r.m_placeTo = c.to;
        EXPECT_EQ(str(Poker::forms::prizeCellText(r, "place", *model, kId, texts)), c.text) << c.from;
        // An unknown column gives an empty text.
        EXPECT_EQ(str(Poker::forms::prizeCellText(r, "other", *model, kId, texts)), "");
    }
}

TEST_F(PrizeLevelRows, PrizeCellAndFilterOverDistributionsAndFlags)
{
    {
        Poker::CTournamentInfoEx& t = entry().record;
        // These values stay for the whole test; the loop below changes just the distribution and
        // the granted ticket name.
        t.m_moneyType = 'R';
        t.m_grantTicketTName = "Main Event";
        t.m_ticketPrice = 500;
        t.m_tokenPrizeMoneyType = 'R';
        t.m_tokenPrizeAmount = 300;
    }
    const std::string ticketName = "Main Event";
    const std::string token = "token " + money(300, 'R');
    const std::string ticketByPrice = "ticket " + money(500, 'R');

    // Separate bits, so a case can combine prize kinds in one number.
    enum Flag : unsigned
    {
        kTicket = 1,
        kToken = 2,
        kSpecial = 4
    };
    struct Case
    {
        std::int32_t distribution;
        bool namedTicket;
        unsigned flags;
        std::int64_t main, second, fifty;
        const char* percent;
        std::string text;
        bool listed;
    };
    // The second prize may be in another money type than the main one, so its expected text uses
    // the type the product derives from the record.
    const std::int32_t second = Poker::utils::secondPrizeMoneyType(entry().record);
    // The 25.0% of the second prize is the same in each case and shows up when its amount is not
    // zero. The fourth case has a percentage of 12.5 but no amount and is not listed: amounts and
    // prize flags decide that, not the percentage.
    const std::vector<Case> cases = {
        // 'T': percent shown, a non-zero amount at "0.0" alone, the second prize with its percent.
        {'T', true, 0, 100, 50, 0, "50.0",
         money(100, 'R') + " (50.0%) + " + money(50, second) + " (25.0%)", true},
        {'T', true, 0, 100, 0, 0, "0.0", money(100, 'R'), true},
        {'T', true, 0, 0, 0, 0, "0.0", money(0, 'R') + " (0.0%)", false},
        {'T', true, 0, 0, 0, 0, "12.5", money(0, 'R') + " (12.5%)", false},
        {'F', true, 0, 100, 0, 0, "50.0", money(100, 'R'), true},
        // Tickets: alone the granted name (even empty), else the name or the priced ticket first.
        {'T', true, kTicket, 0, 0, 0, "0.0", ticketName, true},
        {'T', false, kTicket, 0, 0, 0, "0.0", "", true},
        {'F', true, kTicket, 100, 0, 0, "0.0", ticketName + " + " + money(100, 'R'), true},
        {'F', false, kTicket, 100, 0, 0, "0.0", ticketByPrice + " + " + money(100, 'R'), true},
        {'F', true, kTicket, 0, 0, 7, "0.0",
         ticketName + " + " + money(0, 'R') + " + 50/50 " + money(7, 'R'), true},
        // Tokens.
        {'T', true, kToken, 0, 0, 0, "0.0", token, true},
        {'F', true, kToken, 100, 0, 0, "0.0", token + " + " + money(100, 'R'), true},
        // Special prize alone shows the zero main amount.
        {'F', true, kSpecial, 0, 0, 0, "0.0", money(0, 'R') + " + special", true},
        // A negative fifty-fifty lists the row but shows no part.
        {'F', true, 0, 0, 0, -3, "0.0", money(0, 'R'), true},
    };
    for (const Case& c : cases)
    {
        {
            // The reference is limited to this block, and the record must be updated before
            // prize() below reads it from the model.
            Poker::CTournamentInfoEx& t = entry().record;
            t.m_prizeDistribution = c.distribution;
            t.m_grantTicketTName = c.namedTicket ? "Main Event" : "";
        }
        CTournamentPrizeDistribution r = row(c.main, c.percent, c.second, "25.0");
        r.m_satteliteTicket = (c.flags & kTicket) != 0;
        r.m_tokenPrize = (c.flags & kToken) != 0;
        r.m_specialPrize = (c.flags & kSpecial) != 0;
        r.m_fiftyFiftyPrizePer100Chips = c.fifty;
        // The expected text doubles as the failure label, since the cases have no names.
        EXPECT_EQ(prize(r), c.text) << c.text;
        EXPECT_EQ(Poker::forms::rowCarriesPrize(r), c.listed) << c.text;
    }
}

TEST_F(PrizeLevelRows, LoadingKeepsPayingRowsInReceivedOrder)
{
    // The first row has a percentage but no amount and is dropped. The third is kept for its
    // second prize of 5 alone.
    std::vector<CTournamentPrizeDistribution> rows = {row(0, "30.0"), row(100, "0.0"), row(0, "0.0", 5, "1.0")};
    // The kept rows have places 2 and 1, in that order, so sorting by place would swap them and
    // fail the checks below.
    rows[0].m_placeFrom = 7;
    rows[1].m_placeFrom = 2;
    rows[2].m_placeFrom = 1;
    // The tournament is not in the cache yet, so this call leaves nothing to load. After entry()
    // creates it the same call takes effect.
    model->tournaments().setPrizeDistribution(kId, rows, {});
    EXPECT_TRUE(Poker::forms::loadPrizeRows(*model, kId).empty());  // not cached yet
    entry();
    model->tournaments().setPrizeDistribution(kId, rows, {});
    const auto kept = Poker::forms::loadPrizeRows(*model, kId);
    // ASSERT stops the test here on a wrong count, so the indexing below cannot run past the end.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].m_placeFrom, 2u);
    EXPECT_EQ(kept[1].m_placeFrom, 1u);
}

TEST_F(PrizeLevelRows, LevelTextsOverGamesAndTimes)
{
    // Stake 25, ante 5 and level 2; levels count from zero, so the level column shows "3".
    const CTournamentLevelRow level{25, 5, 2};
    struct Case
    {
        std::int32_t gameType;
        std::uint32_t lvlTime;
        const char* column;
        std::string text;
    };
    // Game 'H' shows the stake and its double, 25 / 50, while 'F' shows the stake alone. Minutes
    // are whole and cut toward zero: 90 seconds give 1 and 59 give 0. The unsigned value made from
    // -90 is read as signed and gives -1.
    const std::vector<Case> cases = {
        {'H', 90, "bets", money(25, 'T') + " / " + money(50, 'T')},
        {'F', 90, "bets", money(25, 'T')},
        {'H', 90, "level", "3"},
        {'H', 90, "ante", money(5, 'T')},
        {'H', 90, "min", "1"},
        {'H', static_cast<std::uint32_t>(-90), "min", "-1"},
        {'H', 59, "min", "0"},
        {'H', 90, "other", ""},
    };
    for (const Case& c : cases)
    {
        {
            // Game type and level time come from the tournament record, not from the row, so they
            // are set before each text is requested.
            Poker::CTournamentInfoEx& t = entry().record;
            t.m_gameType = c.gameType;
            t.m_lvlTime = c.lvlTime;
        }
        EXPECT_EQ(str(Poker::forms::levelCellText(level, c.column, *model, kId)), c.text) << c.column;
    }
    // The doubled stake saturates instead of wrapping.
    const CTournamentLevelRow huge{INT64_MAX, 0, 0};
    entry().record.m_gameType = 'H';
    EXPECT_EQ(str(Poker::forms::levelCellText(huge, "bets", *model, kId)),
              money(INT64_MAX, 'T') + " / " + money(INT64_MAX, 'T'));
    // Zero ante still reads as an amount.
    EXPECT_EQ(str(Poker::forms::levelCellText({10, 0, 0}, "ante", *model, kId)), money(0, 'T'));
}

TEST_F(PrizeLevelRows, LevelOrderByColumnAndGame)
{
    // Sorts three rows and returns their levels as one string. Stakes are 20, 10, 40 and antes 3,
    // 1, 2 for levels 1, 0, 2, so ascending ante gives "021", which differs from the order by
    // level.
    auto order = [](const char* column, bool ascending, std::int32_t game) {
        std::vector<CTournamentLevelRow> rows = {{20, 3, 1}, {10, 1, 0}, {40, 2, 2}};
        Poker::forms::sortLevelRows(rows, column, ascending, game);
        std::string levels;
        for (const CTournamentLevelRow& r : rows)
            levels += std::to_string(r.level);
        return levels;
    };
    EXPECT_EQ(order("level", true, 'H'), "012");
    EXPECT_EQ(order("level", false, 'H'), "210");
    EXPECT_EQ(order("bets", false, 'H'), "210");
    EXPECT_EQ(order("ante", true, 'H'), "021");
    // For game 'S' the ante does not order rows: neither row comes before the other whichever has
    // the larger ante, so they compare as equal.
    const Poker::forms::CLevelRowsSortContext studAnte("ante", true, 'S');
    EXPECT_FALSE(studAnte({1, 1, 0}, {1, 2, 1}));
    EXPECT_FALSE(studAnte({1, 2, 0}, {1, 1, 1}));
    // The minutes column shows one time for the whole tournament, so it gives no order even
    // between rows that differ in everything else.
    const Poker::forms::CLevelRowsSortContext minutes("min", true, 'H');
    EXPECT_FALSE(minutes({1, 1, 0}, {2, 2, 1}));
}

TEST_F(PrizeLevelRows, HighlightFollowsTheState)
{
    constexpr std::uint32_t kOn = 0xFF0000FF;
    constexpr std::uint32_t kOff = 0xFF000000;
    {
        // Level 3 is the current one. In state 'R' the row of that level is highlighted, while in
        // state 'S' it is the row of level 0, whatever the current level is.
        Poker::cdm::CTournamentEntry& e = entry();
        e.levelBlock.level = 3;
    }
    struct Case
    {
        std::int32_t state;
        std::int32_t level;
        std::uint32_t activated;
        // The last case passes an activated colour of 0 for a row that would be highlighted, and
        // the normal colour is used instead.
        std::uint32_t colour;
    } cases[] = {{'S', 0, kOn, kOn}, {'S', 3, kOn, kOff}, {'R', 3, kOn, kOn}, {'R', 0, kOn, kOff},
                 {'A', 0, kOn, kOff}, {'G', 3, kOn, kOff}, {'S', 0, 0, kOff}};
    for (const Case& c : cases)
    {
        entry().record.m_state = c.state;
        EXPECT_EQ(Poker::forms::levelTextColour({10, 0, c.level}, *model, kId, c.activated, kOff), c.colour)
            << char(c.state) << c.level;
    }
    // An unknown tournament highlights nothing.
    EXPECT_EQ(Poker::forms::levelTextColour({10, 0, 0}, *model, kId + 1, kOn, kOff), kOff);
}

TEST(TournamentComment, ToolTipShowsTheServersTextLiterally)
{
    // The comment text ends in a line break even when the comment is empty, whereas the tooltip of
    // an empty comment is empty, without a bare paragraph around it.
    EXPECT_EQ(str(Poker::forms::tournamentCommentText("Freeroll")), "Freeroll\n");
    EXPECT_EQ(str(Poker::forms::tournamentCommentText("")), "\n");
    EXPECT_EQ(str(Poker::forms::tournamentCommentToolTip("")), "");
    // Markup characters from the server are escaped, so a tag appears as text in the rich-text
    // tooltip instead of being interpreted.
    EXPECT_EQ(str(Poker::forms::tournamentCommentToolTip("<img src=x> & \"go\"")),
              "<p>&lt;img src=x&gt; &amp; &quot;go&quot;</p>");
}

TEST(PrizePlaces, DistinctPlacesBoundedByEntries)
{
    // The main amount is 0 here, so the percentage alone makes a row count, unlike in
    // rowCarriesPrize().
    auto paid = [](std::uint32_t from, std::uint32_t to, const char* percent = "10.0") {
        CTournamentPrizeDistribution r = row(0, percent);
        r.m_placeFrom = from;
        r.m_placeTo = to;
        return r;
    };
    // Places 0 to 2 and 1 to 4 overlap; their union is 0 to 4, so 5 places count and none counts
    // twice.
    EXPECT_EQ(Poker::forms::prizePlacesCount({paid(0, 2), paid(1, 4)}, 100), 5u);
    EXPECT_EQ(Poker::forms::prizePlacesCount({paid(0, 2), paid(0, 0, "x")}, 100), 3u);  // not a number pays nothing
    // A range whose end lies before its start adds no places.
    EXPECT_EQ(Poker::forms::prizePlacesCount({paid(5, 2)}, 100), 0u);
    // With 50 entries the open range stops at place 49, so 10 to 49 makes 40 places.
    EXPECT_EQ(Poker::forms::prizePlacesCount({paid(10, kOpen)}, 50), 40u);
    // An entry count of 0 does not mean zero places here. The count stops at one above the cache's
    // limit, so a range of over four billion places still gives a bounded result.
    EXPECT_EQ(Poker::forms::prizePlacesCount({paid(0, kOpen), paid(0, kOpen - 1)}, 0),
              std::size_t{Poker::cdm::CTournamentsCache::kMaxPaidPlaces} + 1);
    EXPECT_EQ(Poker::forms::prizePlacesCount({}, 10), 0u);
}

}  // namespace

}  // namespace zad_prize_level_rows_test
