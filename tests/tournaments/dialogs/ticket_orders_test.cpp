// The orders of the ticket dialogs' rows: a ticket's tournaments (which one the tickets list
// shows) and the tickets list's column sorts in both directions, ties included.
#include "tournaments/dialogs/ticket_orders.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_ticket_orders_test
{

namespace
{

using Poker::CGrantTicketInfo;
using Poker::CTournamentInfo;
using Poker::forms::CTicketOrder;
using zad::base::CStringUtf8;

// Checks the ordering code of the ticket dialogs on small hand-built lists, without a window or a
// room. One test passes lists of tournaments to sortTicketTournaments, the other uses CTicketOrder
// as the comparator of std::sort, with the ticket-to-tournament lookup and the tournament text
// supplied by the test. Both walk a table of cases, sort a fresh copy of the input and compare
// only the ids, so a failure prints two short number lists and no case depends on the one before
// it.
CTournamentInfo tournament(std::uint32_t id, std::int32_t state, std::int32_t type, const char* start,
                           std::uint32_t flags = 0)
{
    CTournamentInfo t;
    t.m_id = id;
    t.m_name = CStringUtf8(("T" + std::to_string(id)).c_str());
    t.m_state = state;
    t.m_tournamentType = type;
    t.m_start = start;
    t.m_flags = flags;
    return t;
}

std::vector<std::uint32_t> ids(const std::vector<CTournamentInfo>& list)
{
    std::vector<std::uint32_t> out;
    for (const CTournamentInfo& t : list)
        out.push_back(t.m_id);
    return out;
}

struct TournamentOrderCase
{
    const char* what;
    std::vector<CTournamentInfo> input;
    std::vector<std::uint32_t> expected;
};

TEST(TicketOrdersTest, ATicketsTournamentsGoByFlagThenStateThenStart)
{
    // In the second case tournament 4 starts in 2029, before all the others, and still comes after
    // 5, 3 and 2: the start decides only within a state group. Between the finished 4 and the
    // cancelled 1 it does decide, so 4 comes first. In the third case 1 has the earliest start but
    // type 'G', so it falls behind 4 and 3.
    const std::vector<TournamentOrderCase> cases = {
        {"bit 9 first whatever the state",
         {tournament(1, 'G', 'S', "2030-01-01 10:00:00"), tournament(2, 'D', 'S', "2030-01-02 10:00:00", 0x200)},
         {2, 1}},
        {"registering sit-and-go, then announced, then the others, finished and cancelled last",
         {tournament(1, 'C', 'S', "2030-01-01 10:00:00"), tournament(2, 'R', 'S', "2030-01-01 10:00:00"),
          tournament(3, 'A', 'S', "2030-01-09 10:00:00"), tournament(4, 'D', 'S', "2029-01-01 10:00:00"),
          tournament(5, 'G', 'S', "2031-01-01 10:00:00")},
         {5, 3, 2, 4, 1}},
        {"other states by start key; a scheduled start before an undated or sit-and-go one",
         {tournament(1, 'R', 'G', "2030-01-01 10:00:00"), tournament(2, 'S', 'S', "0000-00-00 00:00:00"),
          tournament(3, 'R', 'S', "2030-02-01 10:00:00"), tournament(4, 'S', 'S', "2030-01-15 10:00:00")},
         {4, 3, 1, 2}},
        {"finished and cancelled among themselves by start",
         {tournament(1, 'D', 'S', "2030-03-01 10:00:00"), tournament(2, 'C', 'S', "2030-02-01 10:00:00")},
         {2, 1}},
        {"one tournament", {tournament(7, 'A', 'S', "")}, {7}},
        {"none", {}, {}},
    };
    for (const TournamentOrderCase& c : cases)
    {
        // The sort works in place and the case table is const, so each case sorts its own copy.
        std::vector<CTournamentInfo> list = c.input;
        Poker::forms::sortTicketTournaments(list);
        EXPECT_EQ(ids(list), c.expected) << c.what;
    }
}

// Status and money type are the same for each ticket, so they cannot influence an order; id, name,
// amount and expiry are what the cases vary.
CGrantTicketInfo ticket(std::uint32_t id, const char* name, std::int64_t amount, const char* expires)
{
    CGrantTicketInfo t;
    t.m_id = id;
    t.m_name = name;
    t.m_status = 'A';
    t.m_amount = amount;
    t.m_expirationDate = expires;
    t.m_moneyType = 'R';
    return t;
}

struct TicketOrderCase
{
    const char* column;
    bool ascending;
    std::vector<std::uint32_t> expected;
};

TEST(TicketOrdersTest, TheTicketColumnsSortBothWaysWithTheirTies)
{
    // 1 and 2 share amount and name; 3 shares 1's amount under another name; 4 and 5 share an
    // expiry; 5 and 6 have no tournament, 3 and 4 share one tournament's start.
    const std::vector<CGrantTicketInfo> tickets = {
        ticket(2, "Bronze", 500, "2030-05-01 00:00:00"), ticket(1, "Bronze", 500, "2030-04-01 00:00:00"),
        ticket(3, "Alpha", 500, "2030-06-01 00:00:00"),  ticket(4, "Zeta", 900, "2030-03-01 00:00:00"),
        ticket(5, "Gold", 100, "2030-03-01 00:00:00"),   ticket(6, "Echo", 700, "2030-07-01 00:00:00"),
    };
    // Keyed by ticket id, while the tournaments' own ids are 10 higher, so a mix-up of the two ids
    // would find nothing. By start the tickets go 2, then 3 and 4 together, then 1.
    const std::map<std::uint32_t, CTournamentInfo> tournaments = {
        {1, tournament(11, 'A', 'S', "2030-01-03 10:00:00")},
        {2, tournament(12, 'A', 'S', "2030-01-01 10:00:00")},
        {3, tournament(13, 'A', 'S', "2030-01-02 10:00:00")},
        {4, tournament(14, 'A', 'S', "2030-01-02 10:00:00")},
    };
    // Each descending list is the exact reverse of its ascending one, so ties turn round as well.
    // Price ascending: 5 (100), then the three at 500 as 3 (Alpha), 1 and 2 (both Bronze, by id),
    // then 6 (700) and 4 (900). An unknown column leaves the id alone to decide.
    const std::vector<TicketOrderCase> cases = {
        {"name", true, {3, 1, 2, 6, 5, 4}},
        {"name", false, {4, 5, 6, 2, 1, 3}},
        {"price", true, {5, 3, 1, 2, 6, 4}},
        {"price", false, {4, 6, 2, 1, 3, 5}},
        {"expiration-date", true, {5, 4, 1, 2, 3, 6}},
        {"expiration-date", false, {6, 3, 2, 1, 4, 5}},
        // By the tournament's text (its name here): T11 < T12 < T13 < T14, then the ones without.
        {"tournament-name", true, {1, 2, 3, 4, 6, 5}},
        {"tournament-name", false, {5, 6, 4, 3, 2, 1}},
        // Equal starts (3 and 4) go to the name order.
        {"start-date", true, {2, 3, 4, 1, 6, 5}},
        {"start-date", false, {5, 6, 1, 4, 3, 2}},
        {"anything-else", true, {1, 2, 3, 4, 5, 6}},
        {"anything-else", false, {6, 5, 4, 3, 2, 1}},
    };
    for (const TicketOrderCase& c : cases)
    {
        CTicketOrder order;
        order.column = c.column;
        order.ascending = c.ascending;
        // Returns a pointer into the map, which outlives the sort; null stands for a ticket
        // without a tournament, as for 5 and 6.
        order.tournamentOf = [&tournaments](std::uint32_t id) -> const CTournamentInfo* {
            const auto found = tournaments.find(id);
            return found != tournaments.end() ? &found->second : nullptr;
        };
        order.tournamentText = [](const CTournamentInfo& t) { return t.m_name; };
        std::vector<CGrantTicketInfo> sorted = tickets;
        // std::sort is not stable, so the expected place of tied tickets has to come from the
        // comparator and not from the input, where 2 stands before 1.
        std::sort(sorted.begin(), sorted.end(), order);
        std::vector<std::uint32_t> got;
        for (const CGrantTicketInfo& t : sorted)
            got.push_back(t.m_id);
        EXPECT_EQ(got, c.expected) << c.column << (c.ascending ? " ascending" : " descending");
    }
}

}  // namespace

}  // namespace zad_ticket_orders_test
