#include "protocol/records/history_player_in_tournament_rec.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "protocol/records/bounty_knockout_info.h"
#include "protocol/records/bounty_player_info.h"
#include "protocol/records/tournament_future_prize_distribution.h"
#include "protocol/records/tournament_group_activity_assignement_info.h"
#include "protocol/records/tournament_player_seated_down.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_history_player_in_tournament_rec_test
{

namespace
{

using namespace Poker;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::with;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

// Bytes and text of the tournament records, defaults and a few filled ones; the bytes read back
// into a fresh record write the same again.
TEST(TournamentRecordsTest, BytesAndTexts)
{
    const std::vector<recordtest::RecordCase> cases = {
        {"default history row", with<CHistoryPlayerInTournamentRec>(),
         "00 00 00 00 00 00 00 00 FF 5F 00 00 5F 00 FF FF FF FF FF FF FF FF 00",
         "CHistoryPlayerInTournamentRec(tournamentId=0,startDate=,tournamentName=,tournamentType=-1,moneyType=95,"
         "totalBuyIn=0,mainPrizeAmount=0,secondPrizeMoneyType=95,secondPrizeAmount=0,placeFrom=-1,placeTo=-1,"
         "isTicket=0,)"},
        {"filled history row", with<CHistoryPlayerInTournamentRec>([](auto& r) {
             r.m_tournamentId = 258;
             r.m_startDate = "2024-01-02 03:04:05";
             r.m_tournamentName = "T";
             r.m_tournamentType = 'S';
             r.m_moneyType = 'R';
             r.m_totalBuyIn = 31;
             r.m_mainPrizeAmount = -1;
             r.m_placeFrom = 1;
             r.m_placeTo = 2;
             r.m_isTicket = true;
         }),
         "02 01 00 00 13 00 32 30 32 34 2D 30 31 2D 30 32 20 30 33 3A 30 34 3A 30 35 01 00 54 53 52 1F 21 5F 00 "
         "01 00 00 00 02 00 00 00 01",
         "CHistoryPlayerInTournamentRec(tournamentId=258,startDate=2024-01-02 03:04:05,tournamentName=T,"
         "tournamentType=83,moneyType=82,totalBuyIn=31,mainPrizeAmount=-1,secondPrizeMoneyType=95,"
         "secondPrizeAmount=0,placeFrom=1,placeTo=2,isTicket=1,)"},
        {"future prize row without an upper bound", with<CTournamentFuturePrizeDistribution>([](auto& r) {
             r.m_playersFrom = 10;
             r.m_playersTo = CTournamentFuturePrizeDistribution::kNoUpperBound;
             r.m_numPrizePlaces = 3;
             r.m_numTicketPlacesFrom = 1;
             r.m_numTicketPlacesTo = 2;
         }),
         "0A 00 00 00 FF FF FF FF 03 00 00 00 01 00 00 00 02 00 00 00",
         "CTournamentFuturePrizeDistribution(playersFrom=10,playersTo=4294967295,numPrizePlaces=3,"
         "numTicketPlacesFrom=1,numTicketPlacesTo=2,)"},
        {"bounty player", with<CBountyPlayerInfo>([](auto& r) {
             r.m_id = 9;
             r.m_playerId = 2;
             r.m_tournamentId = 3;
         }),
         "09 00 00 00 02 00 00 00 03 00 00 00", "CBountyPlayerInfo( playerId=2, tournamentId=3 )"},
        {"default knockout", with<CBountyKnockoutInfo>(),
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 6B 00 50",
         "CBountyKnockoutInfo( tournamentId=0, tableId=0, winnerPlayerId=0, winnerPlayerEntryIdx=0, "
         "looserPlayerId=0, looserPlayerEntryIdx=0, prizeKind=k, prizeFunds=0, moneyType=P )"},
        {"knockout with odd letters", with<CBountyKnockoutInfo>([](auto& r) {
             r.m_id = 1;
             r.m_tournamentId = 2;
             r.m_tableId = 3;
             r.m_winnerPlayerId = 4;
             r.m_winnerPlayerEntryIdx = 5;
             r.m_looserPlayerId = 6;
             r.m_looserPlayerEntryIdx = 7;
             r.m_prizeKind = 0;
             r.m_prizeFunds = 8;
             r.m_moneyType = -23;
         }),
         "01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 06 00 00 00 07 00 08 E9",
         "CBountyKnockoutInfo( tournamentId=2, tableId=3, winnerPlayerId=4, winnerPlayerEntryIdx=5, "
         "looserPlayerId=6, looserPlayerEntryIdx=7, prizeKind=\\0, prizeFunds=8, moneyType=\\xE9 )"},
        {"default seating row", with<CTournamentPlayerSeatedDown>(), "00 00 00 00 00 00 00 00 00",
         "CTournamentPlayerSeatedDown( tableId=0 playerId=0 playerEntryIdx=0 )"},
        {"default group activity", with<CTournamentGroupActivityAssignementInfo>(),
         "00 00 00 00 00 00 00 00 00 00 00 00 00",
         "CTournamentGroupActivityAssignementInfo( id=0, tournamentId=0, groupActivityId=0, archived=0 )"},
        {"archived group activity", with<CTournamentGroupActivityAssignementInfo>([](auto& r) {
             r.m_id = 1;
             r.m_tournamentId = 2;
             r.m_groupActivityId = 3;
             r.m_archived = true;
         }),
         "01 00 00 00 02 00 00 00 03 00 00 00 01",
         "CTournamentGroupActivityAssignementInfo( id=1, tournamentId=2, groupActivityId=3, archived=1 )"},
    };
    recordtest::expectBytesAndTexts(cases, {0u, 205u, 248u});
}

TEST(TournamentRecordsTest, NarrowedFieldsComeBackAsTheirByte)
{
    CHistoryPlayerInTournamentRec row;
    row.m_tournamentType = 0x7F;
    Bytes bytes = bytesOf(row, 248);
    CHistoryPlayerInTournamentRec back;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_tournamentType, 127);
    bytes[8] = 0xFF;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_tournamentType, -1);

    // An entry index travels as its low byte: 300 goes out as 2C and comes back as 44.
    CTournamentPlayerSeatedDown seat;
    seat.m_playerEntryIdx = 300;
    const Bytes seatBytes = bytesOf(seat, 248);
    EXPECT_EQ(seatBytes.back(), 0x2C);
    CTournamentPlayerSeatedDown seatBack;
    readAll(seatBack, seatBytes, 248);
    EXPECT_EQ(seatBack.m_playerEntryIdx, 44u);

    // The letters of a knockout sign-extend; a byte above 127 still prints.
    CBountyKnockoutInfo knockout;
    Bytes knockoutBytes = bytesOf(knockout, 248);
    knockoutBytes[22] = 0x80;
    readAll(knockout, knockoutBytes, 248);
    EXPECT_EQ(knockout.m_prizeKind, -128);
    EXPECT_NE(str(knockout.toString(248)).find("prizeKind=\\x80,"), std::string::npos);
}

// A row cut short keeps what it held after the point where the data ended.
TEST(TournamentRecordsTest, ShortDataKeepsTheRest)
{
    CHistoryPlayerInTournamentRec row;
    row.m_placeTo = 77;
    const Bytes bytes = hex({0x05, 0x00, 0x00, 0x00, 0x00, 0x00});
    CInStream in(bytes.data(), bytes.size(), 248);
    row.read(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(row.m_tournamentId, 5u);
    EXPECT_EQ(row.m_placeTo, 77);
}

}  // namespace

}  // namespace zad_history_player_in_tournament_rec_test
