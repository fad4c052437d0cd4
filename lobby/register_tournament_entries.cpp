/*
 * Sends one registration request per tournament entry and pairs entries with the player's tickets
 * by position.
 */
#include "lobby/register_tournament_entries.h"

#include "app/manager/app_manager.h"
#include "datamodel/small_caches.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/tournament_info.h"

namespace Poker::forms
{

void registerTournamentEntries(Poker::cc::CAppManager& manager, const Poker::CTournamentInfo& tournament,
                               const std::vector<Poker::CGrantTicketInfo>& tickets, std::uint32_t entryCount,
                               Poker::gui::IPokerDialog* requester, bool conversionUsed,
                               const Poker::cdm::CCurrencyExchangeRateInfoEx& rate)
{
    for (std::uint32_t entry = 0; entry < entryCount; ++entry)
    {
        // With ticket ids 7 and 9 and three entries, entry 0 sends 7, entry 1 sends 9 and entry 2
        // sends 0. Tickets beyond the entry count stay unused, and a count of 0 sends nothing.
        const std::uint32_t ticketId = entry < tickets.size() ? tickets[entry].m_id : 0;
        manager.registerInTournamentWith(tournament, entry, ticketId, requester, conversionUsed, rate.cf(), rate.er(),
                                         rate.prec());
    }
}

}  // namespace Poker::forms
