/*
 * Checks the sort rules behind two lobby lists, the players of a tournament and its prize places.
 * Rows are built in memory and handed to the comparators or to the list sort functions, and the
 * expected order is written out by hand or tested as a property over seeded random rows. The
 * player tests share a fixture with a tournament record and a small country cache, and each
 * comparison builds its comparator from them, so a test changes the record first and compares
 * afterwards. The prize row test needs no fixture.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/client_data_model.h"
#include "datamodel/countries_cache.h"
#include "protocol/records/country_info.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "tournaments/lobby/player_in_tournament_comparator.h"
#include "tournaments/lobby/prize_distribution_comparator.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_row_orders_test
{

namespace
{

using Poker::CPlayerInTournamentInfo;
using Poker::CTournamentInfoEx;
using Poker::CTournamentPrizeDistribution;
using Poker::forms::CPlayerInTournamentComparator;
using zad::base::CStringUtf8;

// With this bit set and the tournament in state 'G' or 'S', the prize value of a player still in
// is m_initialFundsForShow instead of m_cash. State 'R' ignores the bit.
constexpr std::uint32_t kShowInitialFunds = 1u << 30;

// Builds a row with the defaults of a player still in: place -1 and m_outLevel -1. `out` sets only
// m_outLevel, so a test can give two rows the same place with one out and one playing, which the
// rank cases rely on.
CPlayerInTournamentInfo player(std::uint32_t id, const char* nick, std::int32_t place = -1, std::int64_t cash = 0,
                               bool out = false)
{
    CPlayerInTournamentInfo p;
    p.m_id = id;
    p.m_nick = nick;
    p.m_place = place;
    p.m_cash = cash;
    p.m_outLevel = out ? 3 : -1;
    return p;
}

// Googletest makes a new fixture object for each test, so a test may change the tournament's
// state, flags or ticket price without affecting the next one.
class PlayerOrderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<Poker::CCountryInfo> list;
        // The ids run against the names: Germany has 5 and Austria 7. An order by id would put
        // Germany first, so the country case passes only when the cache's text decides.
        for (auto [id, code, name] : {std::tuple{5u, "DE", "Germany"}, std::tuple{7u, "AT", "Austria"}})
        {
            Poker::CCountryInfo c;
            c.m_id = id;
            c.m_isoCode = code;
            c.m_name = name;
            list.push_back(c);
        }
        countries.setCountries(list);
        // In this state the prize value of a player still in is m_cash, whatever the flags say.
        // Tests that need another state set it themselves.
        tournament.m_state = 'R';
    }

    // Builds a new comparator for each call, so changes a test made to the tournament just before
    // are taken into account.
    bool less(const char* column, bool ascending, const CPlayerInTournamentInfo& a, const CPlayerInTournamentInfo& b,
              bool displayNames = false) const
    {
        return CPlayerInTournamentComparator(tournament, column, ascending, countries, displayNames).less(a, b);
    }

    Poker::cdm::CCountriesCache countries;
    CTournamentInfoEx tournament;
};

// Each pair is compared as (a, b) in both directions without being swapped. True and false means
// the direction turns the order round; false twice means that a does not come before b either way,
// as for equal names or a column the comparator does not know.
TEST_F(PlayerOrderTest, EachColumnOrdersByItsRuleInBothDirections)
{
    struct Case
    {
        const char* what;
        const char* column;
        CPlayerInTournamentInfo a;
        CPlayerInTournamentInfo b;
        bool ascendingLess;   // less(a, b) ascending
        bool descendingLess;  // less(a, b) descending
    };
    // The names "x" and "y" would put Germany first, so they cannot bring about the expected order
    // of Austria before Germany.
    CPlayerInTournamentInfo de = player(1, "x");
    de.m_playerCountryId = 5;
    CPlayerInTournamentInfo at = player(2, "y");
    at.m_playerCountryId = 7;
    // Id 99 is not in the cache, while the next player's country is left as the record has it. The
    // cases expect three steps ascending: no country, then an unknown one, then the known ones by
    // name.
    CPlayerInTournamentInfo unknownCountry = player(3, "z");
    unknownCountry.m_playerCountryId = 99;
    CPlayerInTournamentInfo noCountry = player(4, "w");
    // The amounts alone would put this player first ascending, as 40 is less than 900. The case
    // expects the opposite, because a player who is out leads in ascending order here just as in
    // the prize column.
    CPlayerInTournamentInfo bountyIn = player(5, "b1", -1, 100);
    bountyIn.m_bntyKnockoutReward = 40;
    CPlayerInTournamentInfo bountyOut = player(6, "b2", 9, 0, true);
    bountyOut.m_bntyPrize = 900;
    // In most rank cases the row expected first has the later name, "b" against "a", so a
    // comparison that fell through to the name too early would fail. In the UTF-16 case both names
    // begin with the same letter once lowered, and "e" before "s" decides.
    const Case cases[] = {
        {"names ignore case", "player", player(1, "alice"), player(2, "Bob"), true, false},
        {"equal names are equal", "player", player(1, "Ann"), player(2, "aNN"), false, false},
        {"names compare as UTF-16 lower case", "player", player(1, "\xC3\x84rger"), player(2, "\xC3\xA4rgster"), true,
         false},
        {"place first", "rank", player(1, "b", 1), player(2, "a", 2), true, false},
        {"playing (-1) before placed", "rank", player(1, "b", -1), player(2, "a", 2), true, false},
        {"out before playing on equal places", "rank", player(1, "b", 4, 0, true), player(2, "a", 4), true, false},
        {"larger chips first on equal places", "rank", player(1, "b", -1, 500), player(2, "a", -1, 100), true, false},
        {"name last", "rank", player(1, "a", -1, 100), player(2, "B", -1, 100), true, false},
        {"prize: out first ascending", "prize", player(1, "a", 3, 0, true), player(2, "b", -1, 10), true, false},
        {"prize: smaller value first ascending", "prize", player(1, "a", -1, 10), player(2, "b", -1, 20), true,
         false},
        {"prize: equal values by the standings reversed", "prize", player(1, "a", 2, 0, true),
         player(2, "b", 1, 0, true), true, false},
        {"bounty: knockout reward in, bounty prize out", "bounty", bountyIn, bountyOut, false, true},
        {"country: by name", "country-flag", at, de, true, false},
        {"country: unknown before known", "country-flag", unknownCountry, at, true, false},
        {"country: none first", "country-flag", noCountry, unknownCountry, true, false},
        {"unknown column never less", "cash", player(1, "a", 1), player(2, "b", 2), false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(less(c.column, true, c.a, c.b), c.ascendingLess) << c.what;
        EXPECT_EQ(less(c.column, false, c.a, c.b), c.descendingLess) << c.what;
    }
}

TEST_F(PlayerOrderTest, EqualPrizesInTheDescendingListShowTheBestRankFirst)
{
    // Two players out with the same prize; place 1 must come before place 2 in the default
    // (descending) results order, and after it in the ascending one.
    CPlayerInTournamentInfo first = player(1, "zed", 1, 0, true);
    first.m_mainPrizeAmount = 500;
    CPlayerInTournamentInfo second = player(2, "amy", 2, 0, true);
    second.m_mainPrizeAmount = 500;
    // The list starts with place 2 in front, and "amy" also comes before "zed", so neither the
    // starting order nor the name can bring id 1 to the top.
    std::vector<CPlayerInTournamentInfo> rows = {second, first};
    std::sort(rows.begin(), rows.end(), CPlayerInTournamentComparator(tournament, "prize", false, countries, false));
    EXPECT_EQ(rows[0].m_id, 1u);
    // Starts from the descending result, so the two rows have to change places again.
    std::sort(rows.begin(), rows.end(), CPlayerInTournamentComparator(tournament, "prize", true, countries, false));
    EXPECT_EQ(rows[0].m_id, 2u);
}

// Three sources of the value are told apart by distinct numbers: chips or initial funds for a
// player still in, the ticket price for a won grant ticket, and the main prize for a paid place.
TEST_F(PlayerOrderTest, ThePrizeValueFollowsTheTournamentAndTheEntry)
{
    CPlayerInTournamentInfo in = player(1, "a", -1, 700);
    in.m_initialFundsForShow = 1500;
    CPlayerInTournamentInfo ticket = player(2, "b", 3, 0, true);
    ticket.m_wonGrantTicket = true;
    // The amount of 1 shows that the ticket price replaces the main prize and is not added to it:
    // the expected value is 330, not 331.
    ticket.m_mainPrizeAmount = 1;
    CPlayerInTournamentInfo paid = player(3, "c", 2, 0, true);
    paid.m_mainPrizeAmount = 250;
    tournament.m_ticketPrice = 330;
    struct Case
    {
        std::int32_t state;
        std::uint32_t flags;
        std::int64_t in;
    };
    // Initial funds need both the flag and one of the two states. 'R' with the flag gives 700, and
    // so does 'G' without it.
    for (const Case& c : {Case{'G', kShowInitialFunds, 1500}, Case{'S', kShowInitialFunds, 1500},
                          Case{'R', kShowInitialFunds, 700}, Case{'G', 0, 700}})
    {
        tournament.m_state = c.state;
        tournament.m_flags = c.flags;
        // Built after the state and flags are set, so the result does not depend on whether the
        // comparator copies the record or refers to it.
        const CPlayerInTournamentComparator order(tournament, "prize", true, countries, false);
        EXPECT_EQ(order.prizeValue(in), c.in) << char(c.state) << c.flags;
        EXPECT_EQ(order.prizeValue(ticket), 330);
        EXPECT_EQ(order.prizeValue(paid), 250);
    }
}

// std::sort has undefined behaviour when its comparator is not a strict weak order, so the rules
// are tried on every triple of 40 rows, 64000 for each of the 24 settings. Two of the names are
// split into adjacent literals because a hex escape would otherwise swallow the "e" that follows
// it.
TEST_F(PlayerOrderTest, EveryColumnIsAStrictWeakOrderOverServerRows)
{
    // Random rows with many ties: names that differ only in case or in non-ASCII letters, few
    // places and amounts, amounts at the 64-bit limits, place -1 and eliminated rows.
    const char* names[] = {"anna", "ANNA", "\xC3\x84nna", "\xC3\xA4nna", "bob", "\xD0\x96" "enya", "\xD0\xB6" "enya", ""};
    // The two limits catch an order made by subtracting: max minus -1 does not fit in 64 bits, and
    // the wrapped result would turn the order round.
    const std::int64_t amounts[] = {0, 1, -1, std::numeric_limits<std::int64_t>::max(),
                                    std::numeric_limits<std::int64_t>::min(), 1000};
    // The fixed seed lets a failure repeat. The arguments of player() below are evaluated in an
    // order the compiler chooses, so another compiler may draw different rows from the same seed.
    std::mt19937 random(12345);
    std::vector<CPlayerInTournamentInfo> rows;
    for (std::uint32_t i = 0; i < 40; ++i)
    {
        // Ids repeat, as 40 rows share 13 of them, so several rows can belong to one player. The
        // place is cast to a signed type before 1 is taken off, so a draw of 0 gives -1 and not a
        // huge unsigned number.
        CPlayerInTournamentInfo p = player(i % 13, names[random() % 8], static_cast<std::int32_t>(random() % 4) - 1,
                                           amounts[random() % 6], random() % 3 == 0);
        p.m_plEntryIdx = random() % 2;
        p.m_displayName = names[random() % 8];
        p.m_expectedPlace = static_cast<std::int32_t>(random() % 3) - 1;
        p.m_mainPrizeAmount = amounts[random() % 6];
        p.m_bntyPrize = amounts[random() % 6];
        p.m_bntyKnockoutReward = amounts[random() % 6];
        p.m_wonTicket = random() % 5 == 0;
        p.m_playerCountryId = std::uint32_t(random() % 4) * 3;  // 0, 3 unknown, 6 unknown, 9 unknown
        // About a third of the rows get one of the two cached countries, so known, unknown and
        // missing countries meet in the same comparisons.
        if (random() % 3 == 0)
            p.m_playerCountryId = random() % 2 ? 5 : 7;
        rows.push_back(p);
    }
    tournament.m_ticketPrice = 77;
    for (const char* column : {"player", "rank", "prize", "bounty", "country-flag", "other"})
        for (bool ascending : {true, false})
            for (bool displayNames : {false, true})
            {
                const CPlayerInTournamentComparator less(tournament, column, ascending, countries, displayNames);
                for (const auto& a : rows)
                {
                    // ASSERT leaves the test at the first failure, so a broken order reports one
                    // triple and not thousands.
                    ASSERT_FALSE(less(a, a)) << column;
                    for (const auto& b : rows)
                    {
                        if (less(a, b))
                        {
                            ASSERT_FALSE(less(b, a)) << column << ascending;
                        }
                        for (const auto& c : rows)
                        {
                            if (less(a, b) && less(b, c))
                            {
                                ASSERT_TRUE(less(a, c)) << column << ascending;
                            }
                            // Incomparability is transitive too.
                            const bool abEqual = !less(a, b) && !less(b, a);
                            // Ties have to form groups. If a ties with b and b with c, but a comes
                            // before c, no sorted sequence fits all three.
                            const bool bcEqual = !less(b, c) && !less(c, b);
                            if (abEqual && bcEqual)
                            {
                                ASSERT_TRUE(!less(a, c) && !less(c, a)) << column << ascending;
                            }
                        }
                    }
                }
            }
}

TEST_F(PlayerOrderTest, TheListSortMatchesTheComparatorAndRanksAreTheStandings)
{
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::vector<CPlayerInTournamentInfo> rows = {player(1, "carol", -1, 300), player(2, "Bob", -1, 900),
                                                 player(3, "alice", 5, 0, true), player(4, "dave", -1, 300)};
    for (const char* column : {"player", "rank", "prize"})
        for (bool ascending : {true, false})
        {
            std::vector<CPlayerInTournamentInfo> sorted = rows;
            Poker::forms::sortTournamentPlayers(sorted, tournament, column, ascending, model);
            // is_sorted fails only when a row is less than the one before it, so tied rows may
            // stand in either order. The comparator takes the model's countries, the same source
            // the sort was given, and not the fixture's.
            EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
                                       CPlayerInTournamentComparator(tournament, column, ascending, model.countries(),
                                                                     false)))
                << column << ascending;
        }
    std::vector<CPlayerInTournamentInfo> byName = rows;
    Poker::forms::sortTournamentPlayers(byName, tournament, "player", true, model);
    // A comparison by bytes would put "Bob" first, since upper case letters come before lower case
    // ones in ASCII.
    EXPECT_EQ(byName[0].m_nick, "alice");
    EXPECT_EQ(byName[1].m_nick, "Bob");

    // Standings: Bob (900), carol and dave (300, by name), then alice, who is out at place 5.
    const std::vector<std::uint32_t> ranks = Poker::forms::tournamentPlayerRanks(rows, tournament, false);
    // Read row by row: carol is 2, Bob 1, alice 4 and dave 3.
    EXPECT_EQ(ranks, (std::vector<std::uint32_t>{2, 1, 4, 3}));
}

// Equal prizes have a fixed order too. Places 3 and 4 both pay 100; descending shows 3 before 4
// and ascending 4 before 3, so one list is the exact reverse of the other.
TEST(PrizeRowOrderTest, EqualPrizesGoByPlaceTheOtherWayAndPlacesByTheFlag)
{
    auto row = [](std::uint32_t place, std::int64_t prize) {
        CTournamentPrizeDistribution r;
        r.m_placeFrom = place;
        r.m_placeTo = place;
        r.m_mainPrizeAmount = prize;
        return r;
    };
    auto places = [](const std::vector<CTournamentPrizeDistribution>& rows) {
        std::vector<std::uint32_t> out;
        for (const auto& r : rows)
            out.push_back(r.m_placeFrom);
        return out;
    };
    // The last row has the largest unsigned place and a negative prize. Read as a signed number
    // its place would be -1 and would come first, so the place cases also check that the
    // comparison is unsigned.
    const std::vector<CTournamentPrizeDistribution> rows = {row(4, 100), row(1, 500), row(3, 100), row(2, 300),
                                                            row(0xFFFFFFFFu, -1)};
    struct Case
    {
        const char* column;
        bool ascending;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"prize", false, {1, 2, 3, 4, 0xFFFFFFFFu}},
        {"prize", true, {0xFFFFFFFFu, 4, 3, 2, 1}},
        {"place", true, {1, 2, 3, 4, 0xFFFFFFFFu}},
        {"place", false, {0xFFFFFFFFu, 4, 3, 2, 1}},
    };
    for (const Case& c : cases)
    {
        std::vector<CTournamentPrizeDistribution> sorted = rows;
        Poker::forms::sortPrizeRows(sorted, c.column, c.ascending);
        EXPECT_EQ(places(sorted), c.expected) << c.column << c.ascending;
    }
    // Any other column: no row is less than another, and every row stays.
    const Poker::forms::CPrizeDistributionComparator other("name", true);
    // The rows differ in both place and prize, and are compared both ways round, so neither field
    // may decide for an unknown column.
    EXPECT_FALSE(other(row(1, 5), row(2, 9)));
    EXPECT_FALSE(other(row(2, 9), row(1, 5)));
    std::vector<CTournamentPrizeDistribution> sorted = rows;
    Poker::forms::sortPrizeRows(sorted, "name", true);
    // The order of tied rows is left open, so the places are sorted before comparing; the check is
    // that no row was lost or doubled.
    std::vector<std::uint32_t> kept = places(sorted);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::uint32_t>{1, 2, 3, 4, 0xFFFFFFFFu}));
}

}  // namespace

}  // namespace zad_row_orders_test
