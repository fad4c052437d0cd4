/*
 * Builds fixed club history records and scripts a game room's lobby to answer with them.
 * answerClubResults adds three rules: the request for the totals gets summaryTables and
 * summaryTournaments in one reply, and a details request gets one of those same records again,
 * found by the id it names and given its player rows. As the details start from the summaries,
 * both answers agree on the fields they share. The builders return new records by value, so a test
 * may change its copy without altering what the room answers.
 */
#pragma once

// The club results the game results tests answer with: three club tables and two club
// tournaments as the lobby sums them, and the details of each with the players' rows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/club_owner_history_info_for_table.h"
#include "protocol/records/club_owner_history_info_for_tournament.h"
#include "tests/support/game_room.h"

namespace gameresultstest
{

using Poker::CClubOwnerHistoryInfoForTable;
using Poker::CClubOwnerHistoryInfoForTournament;
using Poker::CClubOwnerHistoryPlayerInfoForTable;
using Poker::CClubOwnerHistoryPlayerInfoForTournament;

// Id, name and the two fee sums vary; the rest is fixed, and tests rely on it. The stamps lie two
// and a half hours apart, which the details panel is expected to show as "2h 30m 00s".
inline CClubOwnerHistoryInfoForTable clubTable(std::uint32_t id, const char* name, std::int64_t commission,
                                               std::int64_t rake)
{
    CClubOwnerHistoryInfoForTable t;
    t.m_tableId = id;
    t.m_tableName = name;
    t.m_clubId = 44;
    t.m_clubName = "Night owls";
    t.m_gameType = 'H';
    t.m_potType = 'U';
    t.m_moneyType = 'R';
    t.m_lowBet = 5;
    t.m_highBet = 10;
    t.m_sumToTable = 4000;
    t.m_sumCommission = commission;
    t.m_sumRake = rake;
    t.m_resumeStamp = "2024-05-01 10:00:00";
    t.m_endedStamp = "2024-05-01 12:30:00";
    return t;
}

// The amounts are what the player brought to the table and took from it, so the net result is from
// minus to: 1000 and 2500 give +1500. Money still on the table, rake and commission are left as
// the record's constructor sets them.
inline CClubOwnerHistoryPlayerInfoForTable tablePlayer(std::uint32_t id, const char* nick, std::int64_t to,
                                                       std::int64_t from)
{
    CClubOwnerHistoryPlayerInfoForTable p;
    p.m_playerId = id;
    p.m_playerNick = nick;
    p.m_toTable = to;
    p.m_fromTable = from;
    return p;
}

// No end stamp is set, so the list is expected to show the tournament as still playing and the
// details to show no end date.
inline CClubOwnerHistoryInfoForTournament clubTournament(std::uint32_t id, const char* name, std::int32_t type)
{
    CClubOwnerHistoryInfoForTournament t;
    t.m_tournamentId = id;
    t.m_tournamentName = name;
    t.m_clubId = 44;
    t.m_gameType = 'H';
    t.m_potType = 'U';
    t.m_moneyType = 'R';
    t.m_tourType = type;
    t.m_sumBuyIn = 3000;
    t.m_initialFunds = 1500;
    t.m_startedStamp = "2024-05-02 18:00:00";
    return t;
}

// The place counts from zero: 0 is shown as rank 1. The buy-in is fixed at 1000, so a prize of
// 2500 means a result of +1500.
inline CClubOwnerHistoryPlayerInfoForTournament entrant(std::uint32_t id, const char* nick, std::uint32_t place,
                                                        std::int64_t prize)
{
    CClubOwnerHistoryPlayerInfoForTournament p;
    p.m_playerId = id;
    p.m_playerNick = nick;
    p.m_place = place;
    p.m_buyIn = 1000;
    p.m_mainPrizeAmount = prize;
    return p;
}

inline std::vector<CClubOwnerHistoryInfoForTable> summaryTables()
{
    // Tests address these by shown row in this order: row 0 is 303, row 1 is 301, row 2 is "Mid".
    // The fee pairs cover rake alone, commission beside rake, and neither.
    return {clubTable(303, "Zeta", 0, 70), clubTable(301, "Alpha", 25, 70), clubTable(302, "Mid", 0, 0)};
}

inline std::vector<CClubOwnerHistoryInfoForTournament> summaryTournaments()
{
    return {clubTournament(902, "Friday", 'S'), clubTournament(901, "Duel", 'G')};
}

inline std::unique_ptr<Poker::CMessage> totals(const char* type, std::uint32_t replyTo,
                                               const std::vector<CClubOwnerHistoryInfoForTable>& tables,
                                               const std::vector<CClubOwnerHistoryInfoForTournament>& tournaments)
{
    auto reply = zad::test::GameRoom::create(type);
    // Zero stands for no request to answer, and then srcMsgId is not set.
    if (replyTo != 0)
        reply->uintHolder("srcMsgId").setValue(replyTo);
    reply->holderAs<Poker::CVectorFieldDescriptor<CClubOwnerHistoryInfoForTable>::Holder>("tables").setValues(tables);
    reply->holderAs<Poker::CVectorFieldDescriptor<CClubOwnerHistoryInfoForTournament>::Holder>("tournaments")
        .setValues(tournaments);
    return reply;
}

// The details of a table: its summary with three players.
inline CClubOwnerHistoryInfoForTable tableDetails(std::uint32_t id)
{
    // The loop variable is a copy, so rows can be added to it before it is returned.
    for (CClubOwnerHistoryInfoForTable t : summaryTables())
    {
        if (t.m_tableId != id)
            continue;
        // The net results are -600, +1500 and -900 in this order, so a list sorted by net result
        // has to move alice to the top.
        t.m_playersInfo = {tablePlayer(7, "carol", 1000, 400), tablePlayer(1001, "alice", 1000, 2500),
                           tablePlayer(8, "dave", 2000, 1100)};
        return t;
    }
    // An id outside the summaries still gets an answer: a record with that id and no players.
    CClubOwnerHistoryInfoForTable t;
    t.m_tableId = id;
    return t;
}

inline CClubOwnerHistoryInfoForTournament tournamentDetails(std::uint32_t id)
{
    for (CClubOwnerHistoryInfoForTournament t : summaryTournaments())
    {
        if (t.m_tournamentId != id)
            continue;
        // The winner, place 0, comes second, so the received order is not the order of rank.
        t.m_playersInfo = {entrant(7, "carol", 1, 0), entrant(1001, "alice", 0, 2000)};
        return t;
    }
    CClubOwnerHistoryInfoForTournament t;
    t.m_tournamentId = id;
    return t;
}

// The lobby's answers: the totals, and the details of each id asked for.
inline void answerClubResults(zad::test::GameRoom& room, int detailsDelayMs)
{
    using zad::test::RoomMessage;
    using zad::test::RoomRule;
    room.addRule(RoomRule::on("GetClubOwnerHistoryStep1Total").at("lobby").withReply([](const RoomMessage& r) {
        return totals("ClubOwnerHistoryStep1Total", r.id, summaryTables(), summaryTournaments());
    }));
    // The delay applies to the two details rules and not to the totals, so a test can have the
    // list filled while details are still on their way. The id field must hold a decimal number,
    // as std::stoul throws on text without one.
    room.addRule(RoomRule::on("GetClubOwnerHistoryStep2TableDetails")
                     .at("lobby")
                     .late(detailsDelayMs)
                     .withReply([](const RoomMessage& r) {
                         auto reply = zad::test::GameRoom::create("ClubOwnerHistoryStep2TableDetails");
                         reply->uintHolder("srcMsgId").setValue(r.id);
                         reply->holderAs<Poker::CSelfHolder<CClubOwnerHistoryInfoForTable>>("table").setValue(
                             tableDetails(static_cast<std::uint32_t>(std::stoul(r.field("tableId")))));
                         return reply;
                     }));
    room.addRule(RoomRule::on("GetClubOwnerHistoryStep2TournamentDetails")
                     .at("lobby")
                     .late(detailsDelayMs)
                     .withReply([](const RoomMessage& r) {
                         auto reply = zad::test::GameRoom::create("ClubOwnerHistoryStep2TournamentDetails");
                         reply->uintHolder("srcMsgId").setValue(r.id);
                         reply->holderAs<Poker::CSelfHolder<CClubOwnerHistoryInfoForTournament>>("tournament")
                             .setValue(tournamentDetails(static_cast<std::uint32_t>(std::stoul(r.field("tournamentId")))));
                         return reply;
                     }));
}

}  // namespace gameresultstest
