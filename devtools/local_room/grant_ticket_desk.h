#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/records/grant_ticket_info.h"

namespace zad::localroom
{

// The grant tickets of the room's players. At its first ask a player holds one active ticket per
// offer (a tournament of the room, the ticket worth its buy-in in play money, valid thirty days
// from then). A ticket pays one entry of its tournament and comes back when that entry is
// withdrawn; a convertible one is redeemed for its value once. Not thread-safe: the room calls it
// under its own lock.
class CGrantTicketDesk
{
public:
    struct Offer
    {
        std::uint32_t tournamentId = 0;
        std::string name;
        std::int64_t value = 0;
        bool convertible = false;
    };

    explicit CGrantTicketDesk(std::vector<Offer> offers);

    // The player's tickets as they stand (used and redeemed ones included); `nowUtc` dates the
    // tickets a player's first ask makes.
    std::vector<Poker::CGrantTicketInfo> ticketsOf(std::uint32_t player, const std::string& nowUtc);
    // The tournament the player's ticket is good for; 0 for a ticket the player does not hold.
    std::uint32_t tournamentOf(std::uint32_t player, std::uint32_t ticketId) const;
    // Each answers an empty text when done, else why not. Redeeming gives the ticket's value.
    std::string redeem(std::uint32_t player, std::uint32_t ticketId, std::int64_t& value);
    std::string use(std::uint32_t player, std::uint32_t ticketId, std::uint32_t tournamentId);
    // The ticket that paid the player's entry of the tournament is active again; false when no
    // ticket paid it.
    bool giveBack(std::uint32_t player, std::uint32_t tournamentId);

private:
    struct Held
    {
        Poker::CGrantTicketInfo ticket;
        std::uint32_t tournamentId = 0;
        bool payingEntry = false;
    };

    Held* find(std::uint32_t player, std::uint32_t ticketId);

    std::vector<Offer> m_offers;
    std::map<std::uint32_t, std::vector<Held>> m_held;
    std::uint32_t m_nextId = 7001;
};

}  // namespace zad::localroom
