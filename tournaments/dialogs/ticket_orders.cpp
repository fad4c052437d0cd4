// The ticket and ticket-tournament orders of the tickets dialogs.
#include "tournaments/dialogs/ticket_orders.h"

#include <algorithm>

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kFirstFlag = 0x200;
// A start with this text counts as missing. Used as a key, it would put an undated tournament
// ahead of the dated ones.
const char* const kNoStart = "0000-00-00 00:00:00";
const char* const kLastKey = "9999-99-99 99:99:99";

// Smaller ranks first; tournaments of one rank go by start key.
int stateRank(std::int32_t state)
{
    switch (state)
    {
    case 'G':
        return 0;
    case 'A':
        return 1;
    case 'D':
    case 'C':
        return 3;
    // A state not listed here ranks between 'A' and the pair 'C' and 'D', so an unknown value
    // still gets a fixed place.
    default:
        return 2;
    }
}

// The name order: by name, equal names by id.
bool nameLess(const Poker::CGrantTicketInfo& a, const Poker::CGrantTicketInfo& b)
{
    if (a.m_name != b.m_name)
        return a.m_name < b.m_name;
    // The id decides between equal names, so two tickets tie only when both name and id match.
    return a.m_id < b.m_id;
}

}  // namespace

CStringUtf8 ticketTournamentStartKey(const Poker::CTournamentInfo& tournament)
{
    if (tournament.m_tournamentType == 'S' && !tournament.m_start.empty() && tournament.m_start != kNoStart)
        return tournament.m_start;
    return CStringUtf8(kLastKey);
}

bool ticketTournamentBefore(const Poker::CTournamentInfo& a, const Poker::CTournamentInfo& b)
{
    const bool aFirst = (a.m_flags & kFirstFlag) != 0;
    const bool bFirst = (b.m_flags & kFirstFlag) != 0;
    if (aFirst != bFirst)
        return aFirst;
    const int aRank = stateRank(a.m_state);
    const int bRank = stateRank(b.m_state);
    if (aRank != bRank)
        return aRank < bRank;
    // The key matters only within one rank: an 'A' tournament (1) precedes a 'D' one (3) even if
    // it starts later.
    return ticketTournamentStartKey(a) < ticketTournamentStartKey(b);
}

void sortTicketTournaments(std::vector<Poker::CTournamentInfo>& tournaments)
{
    // Tournaments equal in flag, rank and key keep their incoming order, so repeated sorts don't
    // shuffle them.
    std::stable_sort(tournaments.begin(), tournaments.end(), ticketTournamentBefore);
}

bool CTicketOrder::operator()(const Poker::CGrantTicketInfo& a, const Poker::CGrantTicketInfo& b) const
{
    // Descending swaps the arguments instead of negating the result. Negation would return true
    // for equal tickets in both directions, which breaks the strict ordering std::sort requires.
    return ascending ? ascendingLess(a, b) : ascendingLess(b, a);
}

bool CTicketOrder::ascendingLess(const Poker::CGrantTicketInfo& a, const Poker::CGrantTicketInfo& b) const
{
    if (column == "name")
        return nameLess(a, b);
    if (column == "price")
        return a.m_amount != b.m_amount ? a.m_amount < b.m_amount : nameLess(a, b);
    if (column == "expiration-date")
        return a.m_expirationDate != b.m_expirationDate ? a.m_expirationDate < b.m_expirationDate : nameLess(a, b);
    if (column == "tournament-name" || column == "start-date")
    {
        // The lookup runs on every comparison, so its answers must not change during a sort. With
        // no lookup set, both tickets count as having no tournament and sort by name.
        const Poker::CTournamentInfo* ta = tournamentOf ? tournamentOf(a.m_id) : nullptr;
        const Poker::CTournamentInfo* tb = tournamentOf ? tournamentOf(b.m_id) : nullptr;
        if (ta == nullptr && tb == nullptr)
            return nameLess(a, b);
        // In the ascending order a ticket with a tournament comes first; descending reverses it.
        if (ta == nullptr || tb == nullptr)
            return ta != nullptr;
        CStringUtf8 ka;
        CStringUtf8 kb;
        if (column == "tournament-name")
        {
            // Without a text callback the tournament's own name is the key.
            ka = tournamentText ? tournamentText(*ta) : ta->m_name;
            kb = tournamentText ? tournamentText(*tb) : tb->m_name;
        }
        else
        {
            ka = ticketTournamentStartKey(*ta);
            kb = ticketTournamentStartKey(*tb);
        }
        return ka != kb ? ka < kb : nameLess(a, b);
    }
    // Any other column, including an empty one, sorts by ticket id.
    return a.m_id < b.m_id;
}

}  // namespace Poker::forms
