#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker
{
class CGrantTicketInfo;
class CTournamentInfo;
}  // namespace Poker

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::utils
{

// The tournament texts that depend on the clock or on what the player is about to do: the
// status of the lobby's tournament list and the questions asked before a registration, an
// unregistration or a password-protected table. The server's clock is the UTC clock moved by the
// formatter model's clock offset (formatter_model.h). GUI thread.

// When a scheduled tournament starts ("starts-in" below an hour, else its start date when the
// skin has "dlg.tournament-lobby.start-date"), how long late registration stays open, how long
// a tournament has been running or how long ago it ended, in whole minutes; else the name of the
// tournament's state. A start or end time from the server that does not parse counts as not set.
zad::base::CStringUtf8 tournamentStatusText(const Poker::CTournamentInfo& tournament,
                                            const Poker::gui::CSkinLS& skin);
// The registration question for `count` entries, paid with the ticket when its id is not 0
// (private and multi-entry forms; the price apart or summed as the global pattern asks).
zad::base::CStringUtf8 askTournamentRegisterText(const Poker::CTournamentInfo& tournament, std::uint32_t count,
                                                 const Poker::CGrantTicketInfo& ticket);
// The question asked before unregistering `count` entries.
zad::base::CStringUtf8 askTournamentBuyInText(const Poker::CTournamentInfo& tournament, std::uint32_t count);
// The global text of "pokerformatter.ask-table-password".
zad::base::CStringUtf8 askTablePasswordText();

}  // namespace Poker::utils
