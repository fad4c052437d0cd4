#pragma once

#include <cstdint>
#include <vector>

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
void registerTournamentEntries(Poker::cc::CAppManager& manager, const Poker::CTournamentInfo& tournament,
                               const std::vector<Poker::CGrantTicketInfo>& tickets, std::uint32_t entryCount,
                               Poker::gui::IPokerDialog* requester, bool conversionUsed,
                               const Poker::cdm::CCurrencyExchangeRateInfoEx& rate);

}  // namespace Poker::forms
