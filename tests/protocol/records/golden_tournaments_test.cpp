// Golden wire forms and texts of the tournament records (tickets, lobby statistics, prize
// distributions, exchange rates, shoot-out rounds, tournament history, bounties and seating):
// every field set to a value of its own, the bytes written out from the field tables below.

#include <gtest/gtest.h>

#include "config/value_text_converters.h"
#include "protocol/records/bounty_knockout_info.h"
#include "protocol/records/bounty_player_info.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/history_player_in_tournament_rec.h"
#include "protocol/records/lobby_stat_detail.h"
#include "protocol/records/tournament_future_prize_distribution.h"
#include "protocol/records/tournament_group_activity_assignement_info.h"
#include "protocol/records/tournament_player_seated_down.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "protocol/records/tournament_shootout_round_info.h"
#include "tests/protocol/records/golden.h"

namespace
{

using namespace golden;
using zad::base::CStringUtf8;

// A shoot-out table with one player, also checked on their own and inside a round.
void fillShootoutPlayer(Poker::CTournamentShootoutRoundPlayerInfo& r)
{
    r.m_pid = 0x21222324;
    r.m_idx = 4;
    r.m_cash = -15000;
    r.m_status = 9;
}

Table shootoutPlayerFields(const std::string& at)
{
    return {
        u32(at + "pid", 0x21222324),
        u8(at + "idx", 4),
        amount(at + "cash", -15000),
        u8(at + "status", 9),
    };
}

void fillShootoutTable(Poker::CTournamentShootoutRoundTableInfo& r)
{
    r.m_tableId = 0x31323334;
    r.m_batch = 130;
    r.m_batchCount = 7;
    r.m_started = CStringUtf8("2026-02-03 04:05:06");
    r.m_ended = CStringUtf8("2026-02-03 05:06:07");
    r.m_players.resize(1);
    fillShootoutPlayer(r.m_players[0]);
}

Table shootoutTableFields(const std::string& at)
{
    return Table{
               u32(at + "tableId", 0x31323334),
               varu(at + "batch", 130),
               varu(at + "batchCount", 7),
               str(at + "started", "2026-02-03 04:05:06"),
               str(at + "ended", "2026-02-03 05:06:07"),
               count(at + "players", Form::varu, 1),
           } +
           shootoutPlayerFields(at + "players[0].");
}

class GoldenTournaments : public ::testing::Test
{
protected:
    // Texts print through the global converters: each test starts from the built-in tables.
    void SetUp() override { initValueTextConverters(); }
};

TEST_F(GoldenTournaments, WireAndText)
{
    expectGolden({
        of<Poker::CTournamentShootoutRoundPlayerInfo>("CTournamentShootoutRoundPlayerInfo", fillShootoutPlayer,
                                                      shootoutPlayerFields(""), "Player {pid=555885348,idx=4,cash=-15000,status=9}"),
        of<Poker::CTournamentShootoutRoundTableInfo>("CTournamentShootoutRoundTableInfo", fillShootoutTable,
                                                     shootoutTableFields(""), "Table {tableId=825373492, batch=130/7, started=2026-02-03 04:05:06, ended=2026-02-03 05:06:07, "
            "players=[Player {pid=555885348,idx=4,cash=-15000,status=9} ]}"),
        of<Poker::CTournamentShootoutRoundInfo>(
            "CTournamentShootoutRoundInfo",
            [](Poker::CTournamentShootoutRoundInfo& r)
            {
                r.m_updateKind = 1;
                r.m_roundId = 0x0A0B0C0D;
                r.m_tournamentId = 0x1A1B1C1D;
                r.m_roundNum = 3;
                r.m_roundTime = 600;
                r.m_numPlayers = 18;
                r.m_numTables = 2;
                r.m_numWinners = 5;
                r.m_tables.resize(1);
                fillShootoutTable(r.m_tables[0]);
            },
            Table{
                chr("updateKind", 1),
                u32("roundId", 0x0A0B0C0D),
                u32("tournamentId", 0x1A1B1C1D),
                varu("roundNum", 3),
                varu("roundTime", 600),
                varu("numPlayers", 18),
                varu("numTables", 2),
                varu("numWinners", 5),
                count("tables", Form::varu, 1),
            } + shootoutTableFields("tables[0]."),
            "CTournamentShootoutRoundInfo(roundId=168496141 tournamentId=437984285 roundNum=3 roundTime=600, "
            "numPlayers=18, numTables=2, numWinners=5\n        tables=[\n        [1] Table {tableId=825373492, "
            "batch=130/7, started=2026-02-03 04:05:06, ended=2026-02-03 05:06:07, "
            "players=[Player {pid=555885348,idx=4,cash=-15000,status=9} ]}\n])"),
        // An unchanged round sends its kind and id only.
        of<Poker::CTournamentShootoutRoundInfo>(
            "CTournamentShootoutRoundInfo (unchanged)",
            [](Poker::CTournamentShootoutRoundInfo& r)
            {
                r.m_updateKind = 2;
                r.m_roundId = 0x0A0B0C0D;
                r.m_tournamentId = 0x1A1B1C1D;
                r.m_roundNum = 3;
            },
            {
                chr("updateKind", 2),
                u32("roundId", 0x0A0B0C0D),
            },
            "CTournamentShootoutRoundInfo(roundId=168496141 [UNCHANGED])"),
        of<Poker::CGrantTicketInfo>(
            "CGrantTicketInfo",
            [](Poker::CGrantTicketInfo& r)
            {
                r.m_id = 268567042;
                r.m_name = CStringUtf8("Name3");
                r.m_status = 'A';
                r.m_expirationDate = CStringUtf8("2026-06-06 10:05:00");
                r.m_amount = -6007;
                r.m_moneyType = 'B';
                r.m_isConvertible = true;
            },
            {
                u32("id", 268567042),
                str("name", "Name3"),
                chr("status", 'A'),
                str("expirationDate", "2026-06-06 10:05:00"),
                amount("amount", -6007),
                chr("moneyType", 'B'),
                boolean("isConvertible"),
            },
            "CGrantTicketInfo( id=268567042, name=Name3, status=65, expirationDate=2026-06-06 10:05:00, "
            "amount=-6007, moneyType=66, isConvertible=1 )"),
        of<Poker::CLobbyStatDetail>(
            "CLobbyStatDetail",
            [](Poker::CLobbyStatDetail& r)
            {
                r.m_dt = 'A';
                r.m_mt = 'B';
                r.m_nTables = 268698628;
                r.m_nPlayers = 1005555;
                r.m_nCountries = 268830214;
            },
            {
                chr("dt", 'A'),
                chr("mt", 'B'),
                u32("n_tables", 268698628),
                u32("n_players", 1005555),
                u32("n_countries", 268830214),
            },
            "CLobbyStatDetail( dt=65 mt=66 n_tables=268698628 n_players=1005555 n_countries=268830214 )"),
        of<Poker::CTournamentPrizeDistribution>(
            "CTournamentPrizeDistribution",
            [](Poker::CTournamentPrizeDistribution& r)
            {
                r.m_placeFrom = 268567042;
                r.m_placeTo = 1003333;
                r.m_mainPrizeAmount = 4007;
                r.m_mainPrizePercent = CStringUtf8("MainPr5");
                r.m_secondPrizeAmount = -6007;
                r.m_secondPrizePercent = CStringUtf8("Second7");
                r.m_satteliteTicket = true;
                r.m_specialPrize = true;
                r.m_payed = true;
                r.m_fiftyFiftyPrizePer100Chips = 11007;
                r.m_shootoutRound = 212;
                r.m_secondPrizeHasToken = true;
                r.m_tokenPrize = true;
            },
            {
                u32("placeFrom", 268567042),
                u32("placeTo", 1003333),
                amount("mainPrizeAmount", 4007),
                str("mainPrizePercent", "MainPr5"),
                amount("secondPrizeAmount", -6007),
                str("secondPrizePercent", "Second7"),
                boolean("satteliteTicket"),
                boolean("specialPrize"),
                boolean("payed"),
                amount("fiftyFiftyPrizePer100Chips", 11007),
                varu("shootoutRound", 212),
                boolean("secondPrizeHasToken").gate(237),
                boolean("tokenPrize").gate(242),
            },
            "CTournamentPrizeDistribution( placeFrom=268567042 placeTo=1003333 mainPrizeAmount=4007 mainPrizePercent=MainPr5 secondPrizeAmount=-6007 secondPrizePercent=Second7 satteliteTicket=1 specialPrize=1 payed=1 fiftyFiftyPrizePer100Chips=11007 shootoutRound=212 secondPrizeHasToken=1 tokenPrize=1 )"),
        of<Poker::CCurrencyExchangeRateInfo>(
            "CCurrencyExchangeRateInfo",
            [](Poker::CCurrencyExchangeRateInfo& r)
            {
                r.setId(268567042);
                r.setCf(1003333);
                r.setCt(268698628);
                r.setMtf('A');
                r.setMtt('B');
                r.setEr(7007);
                r.setCdt(CStringUtf8("2026-09-09 10:08:00"));
                r.setPrec(1009999);
            },
            {
                u32("id", 268567042),
                u32("cf", 1003333),
                u32("ct", 268698628),
                chr("mtf", 'A'),
                chr("mtt", 'B'),
                amount("er", 7007),
                str("cdt", "2026-09-09 10:08:00"),
                u32("prec", 1009999),
            },
            "CurrencyExchangeRateInfo( id=268567042, cf=1003333, ct=268698628, mtf=mt.money-18, mtt=mt.money-19, "
            "er=7007, cdt=2026-09-09 10:08:00, prec=1009999 )"),
        of<Poker::CHistoryPlayerInTournamentRec>(
            "CHistoryPlayerInTournamentRec",
            [](Poker::CHistoryPlayerInTournamentRec& r)
            {
                r.m_tournamentId = 268567042;
                r.m_startDate = CStringUtf8("2026-04-04 10:03:00");
                r.m_tournamentName = CStringUtf8("Tourna4");
                r.m_tournamentType = 'A';
                r.m_moneyType = 'B';
                r.m_totalBuyIn = 7007;
                r.m_mainPrizeAmount = 8007;
                r.m_secondPrizeMoneyType = 'C';
                r.m_secondPrizeAmount = 10007;
                r.m_placeFrom = -2012221;
                r.m_placeTo = -2013332;
                r.m_isTicket = true;
            },
            {
                u32("tournamentId", 268567042),
                str("startDate", "2026-04-04 10:03:00"),
                str("tournamentName", "Tourna4"),
                chr("tournamentType", 'A'),
                chr("moneyType", 'B'),
                amount("totalBuyIn", 7007),
                amount("mainPrizeAmount", 8007),
                chr("secondPrizeMoneyType", 'C'),
                amount("secondPrizeAmount", 10007),
                i32("placeFrom", -2012221),
                i32("placeTo", -2013332),
                boolean("isTicket"),
            },
            "CHistoryPlayerInTournamentRec(tournamentId=268567042,startDate=2026-04-04 10:03:00,tournamentName=Tourna4,tournamentType=65,moneyType=66,totalBuyIn=7007,mainPrizeAmount=8007,secondPrizeMoneyType=67,secondPrizeAmount=10007,placeFrom=-2012221,placeTo=-2013332,isTicket=1,)"),
        of<Poker::CTournamentFuturePrizeDistribution>(
            "CTournamentFuturePrizeDistribution",
            [](Poker::CTournamentFuturePrizeDistribution& r)
            {
                r.m_playersFrom = 268567042;
                r.m_playersTo = 1003333;
                r.m_numPrizePlaces = 268698628;
                r.m_numTicketPlacesFrom = 1005555;
                r.m_numTicketPlacesTo = 268830214;
            },
            {
                u32("playersFrom", 268567042),
                u32("playersTo", 1003333),
                u32("numPrizePlaces", 268698628),
                u32("numTicketPlacesFrom", 1005555),
                u32("numTicketPlacesTo", 268830214),
            },
            "CTournamentFuturePrizeDistribution(playersFrom=268567042,playersTo=1003333,numPrizePlaces=268698628,numTicketPlacesFrom=1005555,numTicketPlacesTo=268830214,)"),
        of<Poker::CBountyPlayerInfo>(
            "CBountyPlayerInfo",
            [](Poker::CBountyPlayerInfo& r)
            {
                r.m_id = 268567042;
                r.m_playerId = 1003333;
                r.m_tournamentId = 268698628;
            },
            {
                u32("id", 268567042),
                u32("playerId", 1003333),
                u32("tournamentId", 268698628),
            },
            "CBountyPlayerInfo( playerId=1003333, tournamentId=268698628 )"),
        of<Poker::CBountyKnockoutInfo>(
            "CBountyKnockoutInfo",
            [](Poker::CBountyKnockoutInfo& r)
            {
                r.m_id = 268567042;
                r.m_tournamentId = 1003333;
                r.m_tableId = 268698628;
                r.m_winnerPlayerId = 1005555;
                r.m_winnerPlayerEntryIdx = 16;
                r.m_looserPlayerId = 1007777;
                r.m_looserPlayerEntryIdx = 18;
                r.m_prizeKind = 'A';
                r.m_prizeFunds = 10007;
                r.m_moneyType = 'B';
            },
            {
                u32("id", 268567042),
                u32("tournamentId", 1003333),
                u32("tableId", 268698628),
                u32("winnerPlayerId", 1005555),
                u8("winnerPlayerEntryIdx", 16),
                u32("looserPlayerId", 1007777),
                u8("looserPlayerEntryIdx", 18),
                chr("prizeKind", 'A'),
                amount("prizeFunds", 10007),
                chr("moneyType", 'B'),
            },
            "CBountyKnockoutInfo( tournamentId=1003333, tableId=268698628, winnerPlayerId=1005555, "
            "winnerPlayerEntryIdx=16, looserPlayerId=1007777, looserPlayerEntryIdx=18, prizeKind=A, "
            "prizeFunds=10007, moneyType=B )"),
        of<Poker::CTournamentPlayerSeatedDown>(
            "CTournamentPlayerSeatedDown",
            [](Poker::CTournamentPlayerSeatedDown& r)
            {
                r.m_tableId = 268567042;
                r.m_playerId = 1003333;
                r.m_playerEntryIdx = 14;
            },
            {
                u32("tableId", 268567042),
                u32("playerId", 1003333),
                u8("playerEntryIdx", 14),
            },
            "CTournamentPlayerSeatedDown( tableId=268567042 playerId=1003333 playerEntryIdx=14 )"),
        of<Poker::CTournamentGroupActivityAssignementInfo>(
            "CTournamentGroupActivityAssignementInfo",
            [](Poker::CTournamentGroupActivityAssignementInfo& r)
            {
                r.m_id = 268567042;
                r.m_tournamentId = 1003333;
                r.m_groupActivityId = 268698628;
                r.m_archived = true;
            },
            {
                u32("id", 268567042),
                u32("tournamentId", 1003333),
                u32("groupActivityId", 268698628),
                boolean("archived"),
            },
            "CTournamentGroupActivityAssignementInfo( id=268567042, tournamentId=1003333, "
            "groupActivityId=268698628, archived=1 )"),
    });
}

}  // namespace
