#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/tournament_info.h"

namespace Poker::forms
{

// The orders of the tickets dialogs: which of a ticket's tournaments the tickets list shows, and
// the tickets list's column sorts. Plain functions over copies, GUI thread or not.

// A ticket tournament's start key: the start of a scheduled tournament that has one, else a key
// after every date, so that sit-and-goes and undated tournaments come last.
zad::base::CStringUtf8 ticketTournamentStartKey(const Poker::CTournamentInfo& tournament);

// Whether `a` comes before `b` among a ticket's tournaments: the flag word's bit 9 first, then by
// state (a sit-and-go that started, then the announced ones, the finished and cancelled ones last),
// then by start key.
bool ticketTournamentBefore(const Poker::CTournamentInfo& a, const Poker::CTournamentInfo& b);
void sortTicketTournaments(std::vector<Poker::CTournamentInfo>& tournaments);

// The tickets list's order for one column and direction. Descending reverses every key, the
// tie-breaks by name and id included. The tournament columns look the ticket's tournament up
// (null: none) and, for "tournament-name", ask for its text in the list.
struct CTicketOrder
{
    using TournamentOf = std::function<const Poker::CTournamentInfo*(std::uint32_t ticketId)>;
    using TournamentText = std::function<zad::base::CStringUtf8(const Poker::CTournamentInfo&)>;

    zad::base::CStringUtf8 column;
    bool ascending = true;
    TournamentOf tournamentOf;
    TournamentText tournamentText;

    bool operator()(const Poker::CGrantTicketInfo& a, const Poker::CGrantTicketInfo& b) const;

private:
    bool ascendingLess(const Poker::CGrantTicketInfo& a, const Poker::CGrantTicketInfo& b) const;
};

}  // namespace Poker::forms
