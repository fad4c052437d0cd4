/*
 * Orders a tournament's entries through a function object built once per tournament. The
 * constructor copies what it needs from the tournament record, so later changes to that record
 * don't reach an existing ranking. The call operator tries one key after another and falls back on
 * worth() and then the lower-cased name.
 */
#include "datamodel/tournament_entry_ranking.h"

#include <QString>

#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"

namespace Poker::cdm
{

namespace
{

bool isOut(const CPlayerInTournamentInfo& entry)
{
    return entry.m_outLevel != -1;
}

QString lowerName(const CPlayerInTournamentInfo& entry, bool useDisplayName)
{
    // The choice is made per entry: one without a display name sorts by its nick even when display
    // names are on.
    const zad::base::CStringUtf8& name =
        useDisplayName && !entry.m_displayName.empty() ? entry.m_displayName : entry.m_nick;
    return QString::fromUtf8(name.c_str(), static_cast<int>(name.size())).toLower();
}

}  // namespace

CTournamentEntryRanking::CTournamentEntryRanking(const CTournamentInfoEx& tournament, bool useDisplayName)
    : m_showInitialFunds((tournament.m_flags & kFlagShowInitialFunds) != 0 &&
                         (tournament.m_state == 'G' || tournament.m_state == 'S')),
      m_ticketPrice(tournament.m_ticketPrice),
      m_useDisplayName(useDisplayName)
{
}

std::int64_t CTournamentEntryRanking::worth(const CPlayerInTournamentInfo& entry) const
{
    if (!isOut(entry))
        return m_showInitialFunds ? entry.m_initialFundsForShow : entry.m_cash;
    // Reached only by entries that are out; any ticket or token prize hides m_mainPrizeAmount.
    if (entry.m_wonTicket || entry.m_wonGrantTicket || entry.m_wonTokenPrize)
        return m_ticketPrice;
    return entry.m_mainPrizeAmount;
}

bool CTournamentEntryRanking::operator()(const CPlayerInTournamentInfo& a, const CPlayerInTournamentInfo& b) const
{
    if (a.m_place != b.m_place)
        return a.m_place < b.m_place;
    if (a.m_expectedPlace != b.m_expectedPlace)
        return a.m_expectedPlace < b.m_expectedPlace;
    if (isOut(a) != isOut(b))
        return isOut(a);
    const std::int64_t worthA = worth(a);
    const std::int64_t worthB = worth(b);
    // Larger first: with equal earlier keys, 500 sorts ahead of 300.
    if (worthA != worthB)
        return worthA > worthB;
    // Code-unit order of the lower-cased names.
    return lowerName(a, m_useDisplayName) < lowerName(b, m_useDisplayName);
}

}  // namespace Poker::cdm
