// The room's grant tickets: made at a player's first ask, used for an entry, given back, redeemed.
#include "devtools/local_room/grant_ticket_desk.h"

#include <utility>

#include "base/date_time.h"

namespace zad::localroom
{

namespace
{
// 2,592,000 seconds, which fits a signed 32-bit number.
constexpr std::int32_t kValidSeconds = 30 * 24 * 3600;
}

CGrantTicketDesk::CGrantTicketDesk(std::vector<Offer> offers) : m_offers(std::move(offers)) {}

std::vector<Poker::CGrantTicketInfo> CGrantTicketDesk::ticketsOf(std::uint32_t player, const std::string& nowUtc)
{
    // The entry in the map, not its content, marks a player's first ask. With no offers an empty
    // list is stored, and later asks make nothing and ignore `nowUtc`.
    auto found = m_held.find(player);
    if (found == m_held.end())
    {
        std::vector<Held> made;
        const zad::base::CStringUtf8 expires = zad::base::addSeconds(zad::base::CStringUtf8(nowUtc.c_str()), kValidSeconds);
        for (const Offer& offer : m_offers)
        {
            Held held;
            // One counter serves all players: with two offers the first player to ask gets 7001
            // and 7002, the next 7003 and 7004.
            held.ticket.m_id = m_nextId++;
            held.ticket.m_name = offer.name.c_str();
            held.ticket.m_status = 'A';
            held.ticket.m_expirationDate = expires;
            held.ticket.m_amount = offer.value;
            held.ticket.m_moneyType = 'P';
            held.ticket.m_isConvertible = offer.convertible;
            held.tournamentId = offer.tournamentId;
            made.push_back(held);
        }
        found = m_held.emplace(player, std::move(made)).first;
    }
    std::vector<Poker::CGrantTicketInfo> out;
    for (const Held& held : found->second)
        out.push_back(held.ticket);
    return out;
}

CGrantTicketDesk::Held* CGrantTicketDesk::find(std::uint32_t player, std::uint32_t ticketId)
{
    // A player who has not yet asked for tickets holds none, so ticketsOf has to come before
    // redeem or use. The pointer returned leads into the stored list, and changes made through it
    // stay.
    const auto found = m_held.find(player);
    if (found == m_held.end())
        return nullptr;
    for (Held& held : found->second)
        if (held.ticket.m_id == ticketId)
            return &held;
    return nullptr;
}

std::uint32_t CGrantTicketDesk::tournamentOf(std::uint32_t player, std::uint32_t ticketId) const
{
    // The cast only lets this const method share find, which changes nothing itself.
    const Held* held = const_cast<CGrantTicketDesk*>(this)->find(player, ticketId);
    return held != nullptr ? held->tournamentId : 0;
}

std::string CGrantTicketDesk::redeem(std::uint32_t player, std::uint32_t ticketId, std::int64_t& value)
{
    Held* held = find(player, ticketId);
    if (held == nullptr)
        return "no ticket " + std::to_string(ticketId);
    // Status 'A' is needed, so a ticket already redeemed or paying an entry is refused here, and
    // `value` stays untouched.
    if (held->ticket.m_status != 'A' || !held->ticket.m_isConvertible)
        return "ticket " + std::to_string(ticketId) + " cannot be redeemed";
    // The same status as a ticket used for an entry, but `payingEntry` stays false, so giveBack
    // cannot revive a redeemed ticket.
    held->ticket.m_status = 'U';
    value = held->ticket.m_amount;
    return std::string();
}

std::string CGrantTicketDesk::use(std::uint32_t player, std::uint32_t ticketId, std::uint32_t tournamentId)
{
    Held* held = find(player, ticketId);
    if (held == nullptr)
        return "no ticket " + std::to_string(ticketId);
    if (held->ticket.m_status != 'A')
        return "ticket " + std::to_string(ticketId) + " is not active";
    // Checked before anything changes, so a refused ticket remains active for its own tournament.
    if (held->tournamentId != tournamentId)
        return "ticket " + std::to_string(ticketId) + " is not good for tournament " + std::to_string(tournamentId);
    held->ticket.m_status = 'U';
    // Tells giveBack that this ticket went into an entry and was not redeemed.
    held->payingEntry = true;
    return std::string();
}

bool CGrantTicketDesk::giveBack(std::uint32_t player, std::uint32_t tournamentId)
{
    const auto found = m_held.find(player);
    if (found == m_held.end())
        return false;
    for (Held& held : found->second)
    {
        // At most one ticket comes back per call. Clearing the mark means a second withdrawal of
        // the same entry finds nothing and answers false.
        if (held.payingEntry && held.tournamentId == tournamentId)
        {
            held.payingEntry = false;
            held.ticket.m_status = 'A';
            return true;
        }
    }
    return false;
}

}  // namespace zad::localroom
