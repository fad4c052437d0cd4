/*
 * Checks the comparison that orders tournament entries, first pair by pair and then through the
 * data model's sort. Places are compared before anything else shown here, and names settle what
 * remains equal. The tournament's flags, state and ticket price change which amounts are compared,
 * so each case carries its own tournament.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/tournament_entry_ranking.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_tournament_entry_ranking_test
{
namespace
{

using Entry = CPlayerInTournamentInfo;

// A place of -1 means none was given. It is compared as a plain number, so such entries come
// before place 1.
Entry entry(const char* nick, std::int32_t place = -1, std::int32_t expected = -1)
{
    Entry e;
    e.m_nick = nick;
    e.m_place = place;
    e.m_expectedPlace = expected;
    return e;
}

Entry playing(const char* nick, std::int64_t cash, std::int64_t initialFunds = 0)
{
    Entry e = entry(nick);
    e.m_cash = cash;
    e.m_initialFundsForShow = initialFunds;
    return e;
}

// The out level is what sets this apart from playing(); the place stays -1, so later rules decide
// between the two.
Entry out(const char* nick, std::int64_t prize, bool wonTicket = false)
{
    Entry e = entry(nick);
    e.m_outLevel = 3;
    e.m_mainPrizeAmount = prize;
    e.m_wonTicket = wonTicket;
    return e;
}

CTournamentInfoEx tournament(std::uint32_t flags, std::int32_t state, std::int64_t ticketPrice)
{
    CTournamentInfoEx t;
    t.m_flags = flags;
    t.m_state = state;
    t.m_ticketPrice = ticketPrice;
    return t;
}

// One expectation: first must rank before second under the given tournament and name setting.
struct RankCase
{
    const char* rule;
    Entry first;
    Entry second;
    CTournamentInfoEx tournament;
    bool useDisplayName;
};

TEST(TournamentEntryRankingTest, FirstRuleThatTellsEntriesApartDecides)
{
    constexpr std::uint32_t kBit30 = 1u << 30;
    // Nicks and display names sort in opposite ways, so using the wrong one reverses the result.
    Entry displayA = entry("zed");
    displayA.m_displayName = "Anna";
    Entry displayB = entry("amy");
    displayB.m_displayName = "Bert";
    // The fallback to the nick is per entry: "Anna" is compared with "carl", not "zed" with
    // "carl".
    Entry emptyDisplay = entry("carl");
    // A prize of 10 loses to 600 unless the ticket price of 650 counts for it.
    Entry tokenWinner = out("tok", 10);
    tokenWinner.m_wonTokenPrize = true;
    Entry grantWinner = out("gra", 10);
    grantWinner.m_wonGrantTicket = true;
    // Many pairs are named "b" and "a", so name order alone would give the opposite answer. With
    // funds 100/900 against 800/800, cash favours the second entry and initial funds the first.
    const RankCase cases[] = {
        {"smaller place", entry("b", 1), entry("a", 2), tournament(0, 'R', 0), false},
        {"still playing before finished", entry("b", -1), entry("a", 1), tournament(0, 'R', 0), false},
        {"smaller expected place", entry("b", 4, 2), entry("a", 4, 3), tournament(0, 'R', 0), false},
        {"out before playing", out("b", 0), playing("a", 5000), tournament(0, 'R', 0), false},
        {"larger cash", playing("b", 900), playing("a", 800), tournament(0, 'R', 0), false},
        {"initial funds while registering", playing("b", 100, 900), playing("a", 800, 800), tournament(kBit30, 'G', 0),
         false},
        {"initial funds while seating", playing("b", 100, 900), playing("a", 800, 800), tournament(kBit30, 'S', 0),
         false},
        {"cash once running", playing("b", 900, 100), playing("a", 800, 800), tournament(kBit30, 'R', 0), false},
        {"cash without the flag", playing("b", 900, 100), playing("a", 800, 800), tournament(0, 'G', 0), false},
        {"larger prize", out("b", 700), out("a", 600), tournament(0, 'D', 0), false},
        {"ticket counts at its price", out("b", 0, true), out("a", 600), tournament(0, 'D', 650), false},
        {"token prize at ticket price", tokenWinner, out("a", 600), tournament(0, 'D', 650), false},
        {"grant ticket at ticket price", grantWinner, out("a", 600), tournament(0, 'D', 650), false},
        {"name ignores case", playing("alice", 5), playing("Bob", 5), tournament(0, 'R', 0), false},
        {"name lower-cased beyond ASCII", playing("\xC3\xA4pfel", 5), playing("\xC3\x84rger", 5),
         tournament(0, 'R', 0), false},
        {"display name when configured", displayA, displayB, tournament(0, 'R', 0), true},
        {"nick when not configured", displayB, displayA, tournament(0, 'R', 0), false},
        {"nick when display name empty", displayA, emptyDisplay, tournament(0, 'R', 0), true},
    };
    for (const RankCase& c : cases)
    {
        SCOPED_TRACE(c.rule);
        const CTournamentEntryRanking ranking(c.tournament, c.useDisplayName);
        EXPECT_TRUE(ranking(c.first, c.second));
        // Sorting needs a strict order, so the swapped pair must give false.
        EXPECT_FALSE(ranking(c.second, c.first));
    }
}

TEST(TournamentEntryRankingTest, EqualEntriesAreNeitherBeforeTheOther)
{
    const CTournamentEntryRanking ranking(tournament(0, 'R', 0), false);
    // Cash is equal and the nicks differ in case alone, so no rule separates them.
    const Entry a = playing("Same", 10);
    const Entry b = playing("sAME", 10);
    EXPECT_FALSE(ranking(a, b));
    EXPECT_FALSE(ranking(b, a));
}

TEST(TournamentEntryRankingTest, DataModelSortsStandings)
{
    CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    std::vector<Entry> entries = {out("third", 0), entry("winner", 1), playing("short", 100), playing("big", 900),
                                  entry("second", 2)};
    // Finished places first (-1 sorts first, so the playing and the out-without-place lead).
    model.rankTournamentEntries(tournament(0, 'R', 0), entries);
    std::vector<std::string> order;
    for (const Entry& e : entries)
        order.emplace_back(e.m_nick.c_str());
    // The three entries without a place lead: "third" is out and precedes those playing, then 900
    // beats 100. Places 1 and 2 follow.
    EXPECT_EQ(order, (std::vector<std::string>{"third", "big", "short", "winner", "second"}));
}

}  // namespace
}  // namespace Poker::cdm::zad_tournament_entry_ranking_test
