// The local room's grant tickets: each player's tickets and their tournaments, redeeming a
// convertible one into play money, registering with one instead of the balance and getting it
// back with the entry; bad asks refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devtools/local_room/grant_ticket_desk.h"
#include "devtools/local_room/local_room.h"
#include "protocol/core/message.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/cash_info.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/tournament_info.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_local_room_grant_tickets_test
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomClient;
using Tickets = Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder;
using Tournaments = Poker::CVectorFieldDescriptor<Poker::CTournamentInfo>::Holder;

std::unique_ptr<Poker::CMessage> request(const std::string& type,
                                         std::initializer_list<std::pair<const char*, std::string>> fields)
{
    auto message = GameRoom::create(type);
    for (const auto& [name, value] : fields) GameRoom::setField(*message, name, value);
    return message;
}

std::string name(const Poker::CMessage& message)
{
    return message.descriptor().name().c_str();
}

std::int64_t playChips(const Poker::CMessage& details)
{
    using CashList = Poker::CVecHolder<Poker::CCashInfo, Poker::CSerializer<Poker::ISerializable>>;
    const auto& cash = details.holderAs<CashList>("cashInfoList");
    for (std::size_t i = 0; i < cash.count(); ++i)
        if (cash.at(i).m_mt == 'P')
            return cash.at(i).m_ma;
    return -1;
}

// Sends and collects the answer of the given type (or a Result) and the player's details that
// come with it.
struct Answer
{
    std::unique_ptr<Poker::CMessage> reply;
    std::int64_t chips = -1;
};
Answer ask(RoomClient& lobby, std::unique_ptr<Poker::CMessage> asked, const std::string& replyType)
{
    lobby.send(*asked);
    Answer out;
    std::unique_ptr<Poker::CMessage> message;
    while ((message = lobby.next(3000)))
    {
        const std::string type = name(*message);
        if (type == "UserDetails")
            out.chips = playChips(*message);
        else if (type == replyType || type == "Result")
            out.reply = std::move(message);
        if (out.reply && (out.chips >= 0 || name(*out.reply) != "Result" || out.reply->valueHolder<int>("resultCode").value() != 0))
            break;
    }
    return out;
}

std::int32_t code(const Answer& answer)
{
    return answer.reply && name(*answer.reply) == "Result" ? answer.reply->valueHolder<int>("resultCode").value() : -1;
}

TEST(LocalRoomGrantTicketsTest, APlayersTicketsPayEntriesAndRedeemIntoPlayMoney)
{
    LocalRoomOptions options;
    options.tls = false;
    options.sitAndGoFillMs = 600000;
    CLocalRoom room(options);
    RoomClient lobby(room.lobbyPort());

    // Before a login: refused.
    EXPECT_EQ(code(ask(lobby, request("GrantTicketListRequest", {}), "GrantTicketListResponse")), 1);

    const Answer login = ask(lobby, request("Login", {{"login", "holder"}}), "Result");
    ASSERT_EQ(login.chips, 1000000);
    const Answer list = ask(lobby, request("GrantTicketListRequest", {}), "GrantTicketListResponse");
    ASSERT_TRUE(list.reply && name(*list.reply) == "GrantTicketListResponse");
    const std::vector<Poker::CGrantTicketInfo> tickets = list.reply->holderAs<Tickets>("items").values();
    ASSERT_EQ(tickets.size(), 2u);
    for (const Poker::CGrantTicketInfo& ticket : tickets)
    {
        EXPECT_EQ(ticket.m_status, 'A');
        EXPECT_GT(ticket.m_expirationDate, zad::base::CStringUtf8("2026-01-01 00:00:00"));
    }
    const Poker::CGrantTicketInfo sitAndGo = tickets[0].m_isConvertible ? tickets[0] : tickets[1];
    const Poker::CGrantTicketInfo cup = tickets[0].m_isConvertible ? tickets[1] : tickets[0];
    const std::string sitAndGoId = std::to_string(sitAndGo.m_id);
    const std::string cupId = std::to_string(cup.m_id);

    // Each ticket is good for its tournament; an unknown ticket is refused.
    const Answer of = ask(lobby, request("GetTournamentsListForGrantTicket", {{"grantTicketId", cupId}}),
                          "TournamentsListForGrantTicket");
    ASSERT_TRUE(of.reply && name(*of.reply) == "TournamentsListForGrantTicket");
    const std::vector<Poker::CTournamentInfo> rows = of.reply->holderAs<Tournaments>("tournaments").values();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().m_id, 502u);
    EXPECT_EQ(code(ask(lobby, request("GetTournamentsListForGrantTicket", {{"grantTicketId", "99"}}),
                       "TournamentsListForGrantTicket")),
              1);

    // The cup's ticket pays the entry, not the balance; a second use and a wrong tournament are
    // refused; the ticket comes back with the withdrawn entry.
    const Answer entered = ask(lobby, request("RegisterInTournament", {{"tournamentId", "502"}, {"grantTicketId", cupId}}), "Result");
    EXPECT_EQ(code(entered), 0);
    EXPECT_EQ(entered.chips, 1000000);
    EXPECT_EQ(code(ask(lobby, request("RegisterInTournament", {{"tournamentId", "501"}, {"grantTicketId", cupId}}), "Result")), 1);
    const Answer withdrawn = ask(lobby, request("UnregisterInTournament", {{"tournamentId", "502"}}), "Result");
    EXPECT_EQ(code(withdrawn), 0);
    EXPECT_EQ(withdrawn.chips, 1000000);
    const Answer again = ask(lobby, request("GrantTicketListRequest", {}), "GrantTicketListResponse");
    ASSERT_TRUE(again.reply && name(*again.reply) == "GrantTicketListResponse");
    for (const Poker::CGrantTicketInfo& ticket : again.reply->holderAs<Tickets>("items").values())
        EXPECT_EQ(ticket.m_status, 'A') << ticket.m_id;

    // The convertible ticket redeems once into play money; the cup's does not.
    EXPECT_EQ(code(ask(lobby, request("ConvertGrantTicketToMoney", {{"grantTicketId", cupId}}), "Result")), 1);
    const Answer redeemed = ask(lobby, request("ConvertGrantTicketToMoney", {{"grantTicketId", sitAndGoId}}), "Result");
    EXPECT_EQ(code(redeemed), 0);
    EXPECT_EQ(redeemed.chips, 1000000 + sitAndGo.m_amount);
    EXPECT_EQ(code(ask(lobby, request("ConvertGrantTicketToMoney", {{"grantTicketId", sitAndGoId}}), "Result")), 1);
}

}  // namespace
}  // namespace zad_local_room_grant_tickets_test

}  // namespace zad::localroom
