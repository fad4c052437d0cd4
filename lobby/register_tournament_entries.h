#pragma once

#include <cstdint>
#include <vector>

#include "datamodel/small_caches.h"
#include "protocol/records/grant_ticket_info.h"

namespace Poker
{
class CGrantTicketInfo;
class CTournamentInfo;
}  // namespace Poker

namespace Poker::cdm
{
class CCurrencyExchangeRateInfoEx;
}

namespace Poker::cc
{
class CAppManager;
}

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::forms
{

// The registration sequence of the main lobby and the tournament lobbies once the registration
// dialog answered: entries 0 to entryCount - 1, each through the manager's registerInTournamentWith,
// entry i paid with ticket i (0, money, once the tickets run out), all with the same conversion
// choice and rate. The requester hears the replies. GUI thread.
// What the player chose in the registration dialog: the tickets paying the first entries, the
// number of entries, whether the buy-in is converted and at which rate.
struct CTournamentEntryChoice
{
    std::vector<Poker::CGrantTicketInfo> tickets;
    std::uint32_t entryCount = 0;
    bool conversionUsed = false;
    Poker::cdm::CCurrencyExchangeRateInfoEx rate;
};

void registerTournamentEntries(Poker::cc::CAppManager& manager, const Poker::CTournamentInfo& tournament,
                               const std::vector<Poker::CGrantTicketInfo>& tickets, std::uint32_t entryCount,
                               Poker::gui::IPokerDialog* requester, bool conversionUsed,
                               const Poker::cdm::CCurrencyExchangeRateInfoEx& rate);

}  // namespace Poker::forms
