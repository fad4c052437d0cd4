// Golden wire forms and texts of the history rows (club money, club player and owner history,
// time-based table history, hands and transactions): every field set to a value of its own,
// the bytes written out from the field tables below.

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/records/club_financial_history_info.h"
#include "protocol/records/club_owner_history_info_for_table.h"
#include "protocol/records/club_owner_history_info_for_tournament.h"
#include "protocol/records/club_player_history_info.h"
#include "protocol/records/hand_history_rec.h"
#include "protocol/records/tbt_history_info_for_table.h"
#include "protocol/records/trans_history_rec.h"
#include "tests/protocol/records/golden.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_golden_history_test
{

namespace
{

using namespace golden;
using zad::base::CStringUtf8;

// The player rows that the table and tournament history rows carry, also checked on their own.
void fillClubOwnerHistoryPlayerInfoForTable(Poker::CClubOwnerHistoryPlayerInfoForTable& r)
{
    // In hex this is 0x10666666, so the top byte differs from the rest and a reversed byte order
    // would show in the wire bytes. The same number stands in
    // clubOwnerHistoryPlayerInfoForTableFields and in two expected texts: the row's own and the
    // one inside CClubOwnerHistoryInfoForTable.
    r.m_playerId = 275146342;
    r.m_playerNick = CStringUtf8("Player103");
    // The digits count up with the fields: Player103 for the nick, 104007 here, then 105007 and
    // 106007, on to 115007 in m_sumBuyIn. If two amounts change places, the number in a failed
    // comparison tells which field it came from.
    r.m_toTable = 104007;
    // A negative amount takes the sign through both forms. The text shows the stored integer as it
    // is, -105007, with no scaling or decimal point.
    r.m_commission = -105007;
    r.m_fromTable = 106007;
    r.m_startedStamp = CStringUtf8("2026-12-24 10:47:00");
    // This end stamp is earlier than the start stamp, 25 January against 24 December of the same
    // year. Both are plain strings here and only need to differ. Putting them in calendar order
    // would mean changing the field table and both texts as well.
    r.m_endedStamp = CStringUtf8("2026-01-25 10:48:00");
    r.m_avatarId = 1121099;
    r.m_displayName = CStringUtf8("Displa110");
    r.m_sumRake = -111007;
    // A count, listed with u32 in the field table, while the sums around it are listed with amount
    // and may be negative.
    r.m_sumHands = 275804272;
    r.m_sumIns = 113007;
    r.m_sumOnTable = -114007;
    r.m_sumBuyIn = 115007;
    // Last field of the row, and the one entry of its table that carries a gate, 219. The owner
    // table row reuses that table, so this gate applies there too, beside that row's own gate(201)
    // on sumOnTable.
    r.m_sumIsVpip = 276067444;
}

// Lists the row's fields in wire order, with at put before each name. An empty at gives playerId
// for the row on its own, and "playersInfo[0]." gives playersInfo[0].playerId for the same row
// inside CClubOwnerHistoryInfoForTable. Reordering, adding or dropping an entry here changes the
// expected bytes of both.
Table clubOwnerHistoryPlayerInfoForTableFields(const std::string& at)
{
    // The braced list becomes the returned Table in the order written, so an entry's position
    // counts as much as its value. The values repeat those set by
    // fillClubOwnerHistoryPlayerInfoForTable; changing one side alone breaks the match.
    return {
        u32(at + "playerId", 275146342),
        str(at + "playerNick", "Player103"),
        amount(at + "toTable", 104007),
        amount(at + "commission", -105007),
        amount(at + "fromTable", 106007),
        str(at + "startedStamp", "2026-12-24 10:47:00"),
        str(at + "endedStamp", "2026-01-25 10:48:00"),
        u32(at + "avatarId", 1121099),
        str(at + "displayName", "Displa110"),
        amount(at + "sumRake", -111007),
        u32(at + "sumHands", 275804272),
        amount(at + "sumIns", 113007),
        amount(at + "sumOnTable", -114007),
        amount(at + "sumBuyIn", 115007),
        u32(at + "sumIsVpip", 276067444).gate(219),
    };
}

// Serves two golden entries: it is handed to of directly for the row's own check, and the owner
// tournament entry calls it on m_playersInfo[0]. A field added here also needs its entry in
// clubOwnerHistoryPlayerInfoForTournamentFields and a place in both expected texts.
void fillClubOwnerHistoryPlayerInfoForTournament(Poker::CClubOwnerHistoryPlayerInfoForTournament& r)
{
    r.m_playerId = 275146342;
    r.m_playerNick = CStringUtf8("Player103");
    // The avatar id is third on the wire here but eighth in the table player row, so the two kinds
    // of player row cannot share one field table.
    r.m_avatarId = 275277928;
    r.m_displayName = CStringUtf8("Displa105");
    r.m_finishedStamp = CStringUtf8("2026-11-23 10:46:00");
    // Unsigned here, listed as u32. The place in CClubPlayerHistoryInfoForTournament is listed as
    // i32 and set to -2013332, so the two rows treat the sign differently.
    r.m_place = 1118877;
    r.m_sumHands = 275541100;
    r.m_finishStack = 109007;
    r.m_buyIn = 110007;
    r.m_commission = -111007;
    r.m_entryFee = 112007;
    r.m_bountyKnockoutValue = 113007;
    // The add-on and rebuy groups have the same shape, a number, a sum and a fee. The number is a
    // u32 and the other two are amounts, so swapping a number with its sum changes the field kind
    // as well as the value.
    r.m_numberAddon = 275935858;
    r.m_sumAddon = 115007;
    r.m_sumAddonFee = 116007;
    r.m_numberRebuy = 1129987;
    r.m_sumRebuy = 118007;
    r.m_sumRebuyFee = 119007;
    // Negative although it is a prize: the values are chosen per field and need not make sense as
    // results. Its neighbour secondPrizeAmount stays positive at 121007.
    r.m_mainPrizeAmount = -120007;
    r.m_secondPrizeAmount = 121007;
    r.m_bountyPrizeAmount = 122007;
    r.m_bountyKnockoutWinnerReward = -123007;
    // Last field on the wire. No entry in this row's table carries a gate, unlike the club and
    // time-based table player rows.
    r.m_ticketPrice = 124007;
}

// Works like the field table of the table player row: the order of entries is the wire order and
// at is the name prefix. It is called once with an empty prefix for the row alone and once with
// "playersInfo[0]." to extend the owner tournament table.
Table clubOwnerHistoryPlayerInfoForTournamentFields(const std::string& at)
{
    return {
        u32(at + "playerId", 275146342),
        str(at + "playerNick", "Player103"),
        u32(at + "avatarId", 275277928),
        str(at + "displayName", "Displa105"),
        str(at + "finishedStamp", "2026-11-23 10:46:00"),
        u32(at + "place", 1118877),
        u32(at + "sumHands", 275541100),
        amount(at + "finishStack", 109007),
        amount(at + "buyIn", 110007),
        amount(at + "commission", -111007),
        amount(at + "entryFee", 112007),
        amount(at + "bountyKnockoutValue", 113007),
        u32(at + "numberAddon", 275935858),
        amount(at + "sumAddon", 115007),
        amount(at + "sumAddonFee", 116007),
        u32(at + "numberRebuy", 1129987),
        amount(at + "sumRebuy", 118007),
        amount(at + "sumRebuyFee", 119007),
        amount(at + "mainPrizeAmount", -120007),
        amount(at + "secondPrizeAmount", 121007),
        amount(at + "bountyPrizeAmount", 122007),
        amount(at + "bountyKnockoutWinnerReward", -123007),
        amount(at + "ticketPrice", 124007),
    };
}

// Fills the time-based player row, both for its own check and as the single player of
// CTbtHistoryInfoForTable. Compared with the club table player row it has an entry index, a leave
// method and amount, and two insurance sums, but no commission.
void fillTbtHistoryPlayerInfoForTable(Poker::CTbtHistoryPlayerInfoForTable& r)
{
    r.m_playerId = 275146342;
    // This extra field moves the nick and toTable on by one number, to Player104 and 105007. Since
    // the row has no commission, the values agree with the club table player row again from
    // m_fromTable to m_sumHands.
    r.m_playerEntryIdx = 1114433;
    r.m_playerNick = CStringUtf8("Player104");
    r.m_toTable = -105007;
    r.m_fromTable = 106007;
    r.m_startedStamp = CStringUtf8("2026-12-24 10:47:00");
    r.m_endedStamp = CStringUtf8("2026-01-25 10:48:00");
    r.m_avatarId = 1121099;
    r.m_displayName = CStringUtf8("Displa110");
    r.m_sumRake = -111007;
    r.m_sumHands = 275804272;
    // Travels as a single character and prints as that same character, leaveMethod=a, whereas the
    // gameType and moneyType of the parent row print as names.
    r.m_leaveMethod = 'a';
    r.m_leaveAmount = -114007;
    r.m_maxPot = 115007;
    r.m_sumOnTable = 116007;
    // This field and the next both carry gate(202) in the field table. The parent row puts the
    // same gate on its own two insurance sums, so the number appears four times across the two
    // tables.
    r.m_sumInsuranceFee = -117007;
    r.m_sumInsuranceClaimback = 118007;
}

// Returns the time-based player fields in wire order under the prefix at. Both the standalone
// entry and the CTbtHistoryInfoForTable entry build on it, so one wrong value here makes both
// disagree with the filled row.
Table tbtHistoryPlayerInfoForTableFields(const std::string& at)
{
    return {
        u32(at + "playerId", 275146342),
        u32(at + "playerEntryIdx", 1114433),
        str(at + "playerNick", "Player104"),
        amount(at + "toTable", -105007),
        amount(at + "fromTable", 106007),
        str(at + "startedStamp", "2026-12-24 10:47:00"),
        str(at + "endedStamp", "2026-01-25 10:48:00"),
        u32(at + "avatarId", 1121099),
        str(at + "displayName", "Displa110"),
        amount(at + "sumRake", -111007),
        u32(at + "sumHands", 275804272),
        chr(at + "leaveMethod", 'a'),
        amount(at + "leaveAmount", -114007),
        amount(at + "maxPot", 115007),
        amount(at + "sumOnTable", 116007),
        amount(at + "sumInsuranceFee", -117007).gate(202),
        amount(at + "sumInsuranceClaimback", 118007).gate(202),
    };
}

// Holds no data; it works through its effect on the converter tables, which are shared across the
// process. GoogleTest runs SetUp before the test body, so names such as gt.rummy.points and
// mt.money-18 do not depend on what an earlier test left behind. A test declared with TEST instead
// of TEST_F would miss this step.
class GoldenHistory : public ::testing::Test
{
protected:
    // Texts print through the global converters: each test starts from the built-in tables.
    void SetUp() override { initValueTextConverters(); }
};

// Every of<T> entry supplies a label, a function that fills a T, the field table for its bytes and
// its complete text. A value therefore stands in at least three places that have to change
// together. Wire order and text order are separate expectations: several rows print their fields
// in a different order from the one they are sent in.
TEST_F(GoldenHistory, WireAndText)
{
    // A player row stands just ahead of the history row that contains it. When both fail, start
    // with the player row, because its fill function and field table feed the larger one.
    expectGolden({
        of<Poker::CClubFinancialHistoryInfo>(
            "CClubFinancialHistoryInfo",
            [](Poker::CClubFinancialHistoryInfo& r)
            {
                r.m_transactionStamp = CStringUtf8("2026-03-03 10:02:00");
                r.m_amount = -3007;
                r.m_commission = 4007;
                // The wire carries the character 'A' while the text shows mt.money-18; 'C' in
                // later rows shows as mt.money-20. CTransHistoryRec prints the same 'A' as 65, so
                // the text of a money type depends on the row that prints it.
                r.m_moneyType = 'A';
                // The printed name depends on the field as well as the letter: 'B' gives
                // mtt.tournament-bye-in here but default in the potType of the rows below. The
                // name has to match the converter's spelling exactly.
                r.m_transactionType = 'B';
                // Listed as i32, so the sign must survive on the wire. The text shows the whole
                // number, unlike the type field of CTransHistoryRec.
                r.m_transactionSubtype = -2007777;
                // Prints as the bare letter C, with no name in its place.
                r.m_transferOption = 'C';
                // Three groups of four start here, from, to and init, each in the order id, nick,
                // avatar id, display name. The values keep rising through all three, from 1009999
                // to InitPl20, so reading one group in place of another cannot pass unnoticed.
                r.m_fromPlayerId = 1009999;
                r.m_fromPlayerNick = CStringUtf8("FromPl10");
                r.m_fromPlayerAvatarId = 1012221;
                r.m_fromPlayerDisplayName = CStringUtf8("FromPl12");
                r.m_toPlayerId = 1014443;
                r.m_toPlayerNick = CStringUtf8("ToPlay14");
                r.m_toPlayerAvatarId = 1016665;
                r.m_toPlayerDisplayName = CStringUtf8("ToPlay16");
                r.m_initPlayerId = 1018887;
                r.m_initPlayerNick = CStringUtf8("InitPl18");
                r.m_initPlayerAvatarId = 1021109;
                r.m_initPlayerDisplayName = CStringUtf8("InitPl20");
            },
            {
                str("transactionStamp", "2026-03-03 10:02:00"),
                amount("amount", -3007),
                amount("commission", 4007),
                chr("moneyType", 'A'),
                chr("transactionType", 'B'),
                i32("transactionSubtype", -2007777),
                chr("transferOption", 'C'),
                u32("fromPlayerId", 1009999),
                str("fromPlayerNick", "FromPl10"),
                u32("fromPlayerAvatarId", 1012221),
                str("fromPlayerDisplayName", "FromPl12"),
                u32("toPlayerId", 1014443),
                str("toPlayerNick", "ToPlay14"),
                u32("toPlayerAvatarId", 1016665),
                str("toPlayerDisplayName", "ToPlay16"),
                u32("initPlayerId", 1018887),
                str("initPlayerNick", "InitPl18"),
                u32("initPlayerAvatarId", 1021109),
                str("initPlayerDisplayName", "InitPl20"),
            },
            "CClubFinancialHistoryInfo( transactionStamp=2026-03-03 10:02:00, amount=-3007, commission=4007, "
            "moneyType=mt.money-18, transactionType=mtt.tournament-bye-in, transactionSubtype=-2007777, "
            "transferOption=C, fromPlayerId=1009999, fromPlayerNick=FromPl10, fromPlayerAvatarId=1012221, "
            "fromPlayerDisplayName=FromPl12, toPlayerId=1014443, toPlayerNick=ToPlay14, "
            "toPlayerAvatarId=1016665, toPlayerDisplayName=ToPlay16, initPlayerId=1018887, "
            "initPlayerNick=InitPl18, initPlayerAvatarId=1021109, initPlayerDisplayName=InitPl20"),
        of<Poker::CClubUnionFinancialHistoryInfo>(
            "CClubUnionFinancialHistoryInfo",
            [](Poker::CClubUnionFinancialHistoryInfo& r)
            {
                // Starts like the club row, but has no commission, transfer option or from and to
                // players. A club id and name take their place, followed by the same four init
                // fields.
                r.m_transactionStamp = CStringUtf8("2026-03-03 10:02:00");
                r.m_amount = -3007;
                r.m_moneyType = 'A';
                r.m_transactionType = 'B';
                // The club row has -2007777 here. Without the commission this field sits one place
                // earlier, and the repeated digit follows its place.
                r.m_transactionSubtype = -2006666;
                r.m_toClubId = 1007777;
                r.m_toClubName = CStringUtf8("ToClub8");
                r.m_initPlayerId = 1009999;
                r.m_initPlayerNick = CStringUtf8("InitPl10");
                r.m_initPlayerAvatarId = 1012221;
                r.m_initPlayerDisplayName = CStringUtf8("InitPl12");
            },
            {
                str("transactionStamp", "2026-03-03 10:02:00"),
                amount("amount", -3007),
                chr("moneyType", 'A'),
                chr("transactionType", 'B'),
                i32("transactionSubtype", -2006666),
                u32("toClubId", 1007777),
                str("toClubName", "ToClub8"),
                u32("initPlayerId", 1009999),
                str("initPlayerNick", "InitPl10"),
                u32("initPlayerAvatarId", 1012221),
                str("initPlayerDisplayName", "InitPl12"),
            },
            "CClubUnionFinancialHistoryInfo( transactionStamp=2026-03-03 10:02:00, amount=-3007, "
            "moneyType=mt.money-18, transactionType=mtt.tournament-bye-in, transactionSubtype=-2006666, "
            "toClubId=1007777, toClubName=ToClub8, initPlayerId=1009999, initPlayerNick=InitPl10, "
            "initPlayerAvatarId=1012221, initPlayerDisplayName=InitPl12"),
        of<Poker::CClubPlayerHistoryInfoForTable>(
            "CClubPlayerHistoryInfoForTable",
            [](Poker::CClubPlayerHistoryInfoForTable& r)
            {
                // In hex 0x10020202, while the club id below is 0x10040404. The repeated byte
                // tells the two ids apart in a byte dump.
                r.m_tableId = 268567042;
                r.m_tableName = CStringUtf8("TableN3");
                r.m_clubId = 268698628;
                r.m_clubName = CStringUtf8("ClubNa5");
                // One character on the wire, printed as gt.rummy.points. That name comes from the
                // converter tables loaded in SetUp, so a change to the built-in names also changes
                // this expected text.
                r.m_gameType = 'A';
                r.m_lowBet = 7007;
                r.m_highBet = 8007;
                r.m_startedStamp = CStringUtf8("2026-10-10 10:09:00");
                r.m_endedStamp = CStringUtf8("2026-11-11 10:10:00");
                r.m_toTable = 11007;
                // The commission sits between toTable and fromTable in both forms, as it does in
                // the owner's table player row.
                r.m_commission = -12007;
                r.m_fromTable = 13007;
                // 'B' prints as default here, while 'F' in CHandHistoryRec prints as pt.fixed, so
                // the test covers two different outcomes for a pot type.
                r.m_potType = 'B';
                r.m_moneyType = 'C';
                r.m_sumRake = 16007;
            },
            {
                u32("tableId", 268567042),
                str("tableName", "TableN3"),
                u32("clubId", 268698628),
                str("clubName", "ClubNa5"),
                chr("gameType", 'A'),
                amount("lowBet", 7007),
                amount("highBet", 8007),
                str("startedStamp", "2026-10-10 10:09:00"),
                str("endedStamp", "2026-11-11 10:10:00"),
                amount("toTable", 11007),
                amount("commission", -12007),
                amount("fromTable", 13007),
                chr("potType", 'B'),
                chr("moneyType", 'C'),
                amount("sumRake", 16007),
            },
            "CClubPlayerHistoryInfoForTable( tableId=268567042, tableName=TableN3, clubId=268698628, "
            "clubName=ClubNa5, gameType=gt.rummy.points, lowBet=7007, highBet=8007, "
            "startedStamp=2026-10-10 10:09:00, endedStamp=2026-11-11 10:10:00, toTable=11007, "
            "commission=-12007, "
            "fromTable=13007, potType=default, moneyType=mt.money-20, sumRake=16007)"),
        of<Poker::CClubPlayerHistoryInfoForTournament>(
            "CClubPlayerHistoryInfoForTournament",
            [](Poker::CClubPlayerHistoryInfoForTournament& r)
            {
                r.m_tournamentId = 268567042;
                r.m_tournamentName = CStringUtf8("Tourna3");
                r.m_clubId = 268698628;
                r.m_clubName = CStringUtf8("ClubNa5");
                r.m_gameType = 'A';
                // Follows the game type directly in this row, whereas the table row sends it near
                // the end, after fromTable.
                r.m_potType = 'B';
                r.m_startedStamp = CStringUtf8("2026-09-09 10:08:00");
                r.m_endedStamp = CStringUtf8("2026-10-10 10:09:00");
                r.m_buyin = 10007;
                r.m_moneyType = 'C';
                // A signed field, so a negative place has to keep its sign in the bytes and in the
                // text.
                r.m_place = -2013332;
                // Printed as 68, the character code of 'D'. The owner tournament row prints the
                // same 'D' in tourType as default, so the two texts cannot be copied from one
                // another.
                r.m_tournamentType = 'D';
                r.m_entryFee = 14007;
                // The rebuy and add-on money is split in this row: the fees come here, and
                // sumAddon and sumRebuy follow only after ticketPrice. The values 15007, 16007,
                // 23007 and 24007 keep the four apart.
                r.m_sumRebuyFee = -15007;
                r.m_sumAddonFee = 16007;
                r.m_commission = 17007;
                r.m_mainPrizeAmount = -18007;
                r.m_secondPrizeAmount = 19007;
                r.m_bountyPrizeAmount = 20007;
                r.m_bountyKnockoutWinnerReward = -21007;
                r.m_ticketPrice = 22007;
                r.m_sumAddon = 23007;
                r.m_sumRebuy = -24007;
                // Last on the wire here, while in the owner's tournament player row the same name
                // comes straight after the entry fee.
                r.m_bountyKnockoutValue = 25007;
            },
            {
                u32("tournamentId", 268567042),
                str("tournamentName", "Tourna3"),
                u32("clubId", 268698628),
                str("clubName", "ClubNa5"),
                chr("gameType", 'A'),
                chr("potType", 'B'),
                str("startedStamp", "2026-09-09 10:08:00"),
                str("endedStamp", "2026-10-10 10:09:00"),
                amount("buyin", 10007),
                chr("moneyType", 'C'),
                i32("place", -2013332),
                chr("tournamentType", 'D'),
                amount("entryFee", 14007),
                amount("sumRebuyFee", -15007),
                amount("sumAddonFee", 16007),
                amount("commission", 17007),
                amount("mainPrizeAmount", -18007),
                amount("secondPrizeAmount", 19007),
                amount("bountyPrizeAmount", 20007),
                amount("bountyKnockoutWinnerReward", -21007),
                amount("ticketPrice", 22007),
                amount("sumAddon", 23007),
                amount("sumRebuy", -24007),
                amount("bountyKnockoutValue", 25007),
            },
            "CClubPlayerHistoryInfoForTournament( tournamentId=268567042, tournamentName=Tourna3, "
            "clubId=268698628, clubName=ClubNa5, gameType=gt.rummy.points, potType=default, "
            "startedStamp=2026-09-09 10:08:00, endedStamp=2026-10-10 10:09:00, buyin=10007, "
            "moneyType=mt.money-20, place=-2013332, tournamentType=68, entryFee=14007, sumRebuyFee=-15007, "
            "sumAddonFee=16007, commission=17007, mainPrizeAmount=-18007, secondPrizeAmount=19007, "
            "bountyPrizeAmount=20007, bountyKnockoutWinnerReward=-21007, ticketPrice=22007, sumAddon=23007, "
            "sumRebuy=-24007, bountyKnockoutValue=25007)"),
        of<Poker::CClubOwnerHistoryPlayerInfoForTable>(
            "CClubOwnerHistoryPlayerInfoForTable", fillClubOwnerHistoryPlayerInfoForTable,
            clubOwnerHistoryPlayerInfoForTableFields(""),
            "CClubPlayerHandHistoryPlayerInfoForTable(playerId=275146342, playerNick=Player103, "
            "toTable=104007, "
            "commission=-105007, fromTable=106007, startedStamp=2026-12-24 10:47:00, "
            "endedStamp=2026-01-25 10:48:00, avatarId=1121099, displayName=Displa110, sumRake=-111007, "
            "sumHands=275804272, sumIns=113007, sumOnTable=-114007, sumBuyIn=115007, sumIsVpip=276067444)"),
        of<Poker::CClubOwnerHistoryInfoForTable>(
            "CClubOwnerHistoryInfoForTable",
            [](Poker::CClubOwnerHistoryInfoForTable& r)
            {
                // The row's own values count up from 2 and those of the nested player from 102, as
                // in TableN3 against Player103. An outer field read from the nested row, or the
                // reverse, is therefore easy to recognise.
                r.m_tableId = 268567042;
                r.m_tableName = CStringUtf8("TableN3");
                r.m_clubId = 268698628;
                r.m_clubName = CStringUtf8("ClubNa5");
                r.m_gameType = 'A';
                r.m_lowBet = 7007;
                r.m_highBet = 8007;
                r.m_sumToTable = -9007;
                r.m_sumFromTable = 10007;
                r.m_sumCommission = 11007;
                r.m_resumeStamp = CStringUtf8("2026-01-13 10:12:00");
                // The text prints playersInfoSize=1 right after this field, although the wire has
                // the player count at the very end of the outer fields, after sumOnTable.
                r.m_playTimeLimit = 1014443;
                r.m_potType = 'B';
                r.m_moneyType = 'C';
                r.m_endedStamp = CStringUtf8("2026-05-17 10:16:00");
                r.m_sumRake = 17007;
                r.m_sumInsurance = -18007;
                r.m_sumBuyIn = 19007;
                // The only outer field of this row with a gate, 201, and the last one before the
                // player count.
                r.m_sumOnTable = 20007;
                // Creates the element that the next line fills; without it index 0 would be out of
                // range. The size matches the count of 1, sent as a u32, in the field table and
                // playersInfoSize=1 in the text.
                r.m_playersInfo.resize(1);
                // The same function fills the standalone player row, so the matching table is
                // added with the prefix "playersInfo[0].". The outer list is written as Table{...}
                // because a bare braced list cannot be an operand of +. In the text the player
                // follows on a new line, as [0] and the row in brackets.
                fillClubOwnerHistoryPlayerInfoForTable(r.m_playersInfo[0]);
            },
            Table{
                u32("tableId", 268567042),
                str("tableName", "TableN3"),
                u32("clubId", 268698628),
                str("clubName", "ClubNa5"),
                chr("gameType", 'A'),
                amount("lowBet", 7007),
                amount("highBet", 8007),
                amount("sumToTable", -9007),
                amount("sumFromTable", 10007),
                amount("sumCommission", 11007),
                str("resumeStamp", "2026-01-13 10:12:00"),
                u32("playTimeLimit", 1014443),
                chr("potType", 'B'),
                chr("moneyType", 'C'),
                str("endedStamp", "2026-05-17 10:16:00"),
                amount("sumRake", 17007),
                amount("sumInsurance", -18007),
                amount("sumBuyIn", 19007),
                amount("sumOnTable", 20007).gate(201),
                count("playersInfo", Form::u32, 1),
            } + clubOwnerHistoryPlayerInfoForTableFields("playersInfo[0]."),
            "CClubOwnerHistoryInfoForTable( tableId=268567042, tableName=TableN3, clubId=268698628, "
            "clubName=ClubNa5, gameType=gt.rummy.points, lowBet=7007, highBet=8007, sumToTable=-9007, "
            "sumFromTable=10007, sumCommission=11007, resumeStamp=2026-01-13 10:12:00, "
            "playTimeLimit=1014443, "
            "playersInfoSize=1, potType=default, moneyType=mt.money-20, endedStamp=2026-05-17 10:16:00, "
            "sumRake=17007, sumInsurance=-18007, sumBuyIn=19007, sumOnTable=20007\n"
            "[0] (CClubPlayerHandHistoryPlayerInfoForTable(playerId=275146342, playerNick=Player103, "
            "toTable=104007, commission=-105007, fromTable=106007, startedStamp=2026-12-24 10:47:00, "
            "endedStamp=2026-01-25 10:48:00, avatarId=1121099, displayName=Displa110, sumRake=-111007, "
            "sumHands=275804272, sumIns=113007, sumOnTable=-114007, sumBuyIn=115007, sumIsVpip=276067444))\n "
            ")"),
        of<Poker::CClubOwnerHistoryPlayerInfoForTournament>(
            "CClubOwnerHistoryPlayerInfoForTournament", fillClubOwnerHistoryPlayerInfoForTournament,
            clubOwnerHistoryPlayerInfoForTournamentFields(""),
            "CClubPlayerHandHistoryPlayerInfoForTournament(playerId=275146342, playerNick=Player103, "
            "avatarId=275277928, displayName=Displa105, finishedStamp=2026-11-23 10:46:00, place=1118877, "
            "sumHands=275541100, finishStack=109007, buyIn=110007, commission=-111007, entryFee=112007, "
            "bountyKnockoutValue=113007, numberAddon=275935858, sumAddon=115007, sumAddonFee=116007, "
            "numberRebuy=1129987, sumRebuy=118007, sumRebuyFee=119007, mainPrizeAmount=-120007, "
            "secondPrizeAmount=121007, bountyPrizeAmount=122007, bountyKnockoutWinnerReward=-123007, "
            "ticketPrice=124007)"),
        of<Poker::CClubOwnerHistoryInfoForTournament>(
            "CClubOwnerHistoryInfoForTournament",
            [](Poker::CClubOwnerHistoryInfoForTournament& r)
            {
                r.m_tournamentId = 268567042;
                r.m_tournamentName = CStringUtf8("Tourna3");
                r.m_clubId = 268698628;
                r.m_clubName = CStringUtf8("ClubNa5");
                r.m_gameType = 'A';
                r.m_potType = 'B';
                r.m_moneyType = 'C';
                r.m_startedStamp = CStringUtf8("2026-10-10 10:09:00");
                r.m_endedStamp = CStringUtf8("2026-11-11 10:10:00");
                // Sent after the two stamps but printed before them, as tourType=default. Moving
                // it in only one of the two expectations to make them look alike breaks the check.
                r.m_tourType = 'D';
                r.m_initialFunds = -12007;
                r.m_sumBuyIn = 13007;
                r.m_sumCommission = 14007;
                r.m_sumEntryFee = -15007;
                r.m_sumBountyKnockoutValue = 16007;
                // The add-on and rebuy numbers are totals sent as u32, while the sums and fees
                // around them are signed amounts, as in the nested player row.
                r.m_sumNumberAddon = 1018887;
                r.m_sumAddon = -18007;
                r.m_sumAddonFee = 19007;
                r.m_sumNumberRebuy = 269751316;
                r.m_sumRebuy = -21007;
                r.m_sumRebuyFee = 22007;
                r.m_sumMainPrizeAmount = 23007;
                r.m_sumSecondPrizeAmount = -24007;
                r.m_sumBountyPrizeAmount = 25007;
                r.m_sumBountyKnockoutWinnerReward = 26007;
                r.m_sumTicketPrice = -27007;
                // The wire still carries a u32 count of 1, but this row's text has no
                // playersInfoSize, unlike the two table history rows. Resizing to 2 would change
                // the count and call for a second set of player fields and a second text line.
                r.m_playersInfo.resize(1);
                // Fills the nested row with the values of the standalone check, so the tail of
                // this text repeats that row's text character for character, inside brackets.
                fillClubOwnerHistoryPlayerInfoForTournament(r.m_playersInfo[0]);
            },
            Table{
                u32("tournamentId", 268567042),
                str("tournamentName", "Tourna3"),
                u32("clubId", 268698628),
                str("clubName", "ClubNa5"),
                chr("gameType", 'A'),
                chr("potType", 'B'),
                chr("moneyType", 'C'),
                str("startedStamp", "2026-10-10 10:09:00"),
                str("endedStamp", "2026-11-11 10:10:00"),
                chr("tourType", 'D'),
                amount("initialFunds", -12007),
                amount("sumBuyIn", 13007),
                amount("sumCommission", 14007),
                amount("sumEntryFee", -15007),
                amount("sumBountyKnockoutValue", 16007),
                u32("sumNumberAddon", 1018887),
                amount("sumAddon", -18007),
                amount("sumAddonFee", 19007),
                u32("sumNumberRebuy", 269751316),
                amount("sumRebuy", -21007),
                amount("sumRebuyFee", 22007),
                amount("sumMainPrizeAmount", 23007),
                amount("sumSecondPrizeAmount", -24007),
                amount("sumBountyPrizeAmount", 25007),
                amount("sumBountyKnockoutWinnerReward", 26007),
                amount("sumTicketPrice", -27007),
                count("playersInfo", Form::u32, 1),
            } + clubOwnerHistoryPlayerInfoForTournamentFields("playersInfo[0]."),
            "CClubOwnerHistoryInfoForTournament( tournamentId=268567042, tournamentName=Tourna3, "
            "clubId=268698628, clubName=ClubNa5, gameType=gt.rummy.points, potType=default, "
            "moneyType=mt.money-20, tourType=default, startedStamp=2026-10-10 10:09:00, "
            "endedStamp=2026-11-11 10:10:00, initialFunds=-12007, sumBuyIn=13007, sumCommission=14007, "
            "sumEntryFee=-15007, sumBountyKnockoutValue=16007, sumNumberAddon=1018887, sumAddon=-18007, "
            "sumAddonFee=19007, sumNumberRebuy=269751316, sumRebuy=-21007, sumRebuyFee=22007, "
            "sumMainPrizeAmount=23007, sumSecondPrizeAmount=-24007, sumBountyPrizeAmount=25007, "
            "sumBountyKnockoutWinnerReward=26007, sumTicketPrice=-27007\n"
            "[0] (CClubPlayerHandHistoryPlayerInfoForTournament(playerId=275146342, playerNick=Player103, "
            "avatarId=275277928, displayName=Displa105, finishedStamp=2026-11-23 10:46:00, place=1118877, "
            "sumHands=275541100, finishStack=109007, buyIn=110007, commission=-111007, entryFee=112007, "
            "bountyKnockoutValue=113007, numberAddon=275935858, sumAddon=115007, sumAddonFee=116007, "
            "numberRebuy=1129987, sumRebuy=118007, sumRebuyFee=119007, mainPrizeAmount=-120007, "
            "secondPrizeAmount=121007, bountyPrizeAmount=122007, bountyKnockoutWinnerReward=-123007, "
            "ticketPrice=124007))\n )"),
        of<Poker::CTbtHistoryPlayerInfoForTable>(
            "CTbtHistoryPlayerInfoForTable", fillTbtHistoryPlayerInfoForTable,
            tbtHistoryPlayerInfoForTableFields(""),
            "CClubPlayerHandHistoryPlayerInfo(playerId=275146342, playerEntryIdx=1114433, "
            "playerNick=Player104, "
            "toTable=-105007, fromTable=106007, startedStamp=2026-12-24 10:47:00, "
            "endedStamp=2026-01-25 10:48:00, avatarId=1121099, displayName=Displa110, sumRake=-111007, "
            "sumHands=275804272, leaveMethod=a, leaveAmount=-114007, maxPot=115007, sumOnTable=116007, "
            "sumInsuranceFee=-117007, sumInsuranceClaimback=118007)"),
        of<Poker::CTbtHistoryInfoForTable>(
            "CTbtHistoryInfoForTable",
            [](Poker::CTbtHistoryInfoForTable& r)
            {
                // Laid out like the owner table row but without a club id and name, so the game
                // type comes third on the wire.
                r.m_tableId = 268567042;
                r.m_tableName = CStringUtf8("TableN3");
                r.m_gameType = 'A';
                r.m_lowBet = 5007;
                // Below the low bet of 5007 and negative; the row is plain data here and the two
                // bets need not form a valid pair.
                r.m_highBet = -6007;
                r.m_sumToTable = 7007;
                r.m_sumFromTable = 8007;
                r.m_resumeStamp = CStringUtf8("2026-10-10 10:09:00");
                r.m_playTimeLimit = 269093386;
                r.m_potType = 'B';
                r.m_moneyType = 'C';
                r.m_endedStamp = CStringUtf8("2026-02-14 10:13:00");
                r.m_sumRake = 14007;
                // The nested player has a field of the same name with 115007. The differing sign
                // and size show which level a value came from.
                r.m_maxPot = -15007;
                // This sum and the next carry gate(202) and are the last outer fields before the
                // player count. The text prints them last too, with playersInfoSize much earlier,
                // after playTimeLimit.
                r.m_sumInsuranceFee = 16007;
                r.m_sumInsuranceClaimback = 17007;
                // One player, matching the count in the field table and the printed size. It must
                // come before the fill below, which writes to element 0.
                r.m_playersInfo.resize(1);
                fillTbtHistoryPlayerInfoForTable(r.m_playersInfo[0]);
            },
            Table{
                u32("tableId", 268567042),
                str("tableName", "TableN3"),
                chr("gameType", 'A'),
                amount("lowBet", 5007),
                amount("highBet", -6007),
                amount("sumToTable", 7007),
                amount("sumFromTable", 8007),
                str("resumeStamp", "2026-10-10 10:09:00"),
                u32("playTimeLimit", 269093386),
                chr("potType", 'B'),
                chr("moneyType", 'C'),
                str("endedStamp", "2026-02-14 10:13:00"),
                amount("sumRake", 14007),
                amount("maxPot", -15007),
                amount("sumInsuranceFee", 16007).gate(202),
                amount("sumInsuranceClaimback", 17007).gate(202),
                count("playersInfo", Form::u32, 1),
            } + tbtHistoryPlayerInfoForTableFields("playersInfo[0]."),
            "CTbtHistoryInfoForTable( tableId=268567042, tableName=TableN3, gameType=gt.rummy.points, "
            "lowBet=5007, highBet=-6007, sumToTable=7007, sumFromTable=8007, resumeStamp=2026-10-10 "
            "10:09:00, "
            "playTimeLimit=269093386, playersInfoSize=1, potType=default, moneyType=mt.money-20, "
            "endedStamp=2026-02-14 10:13:00, sumRake=14007, maxPot=-15007, sumInsuranceFee=16007, "
            "sumInsuranceClaimback=17007\n[0] (CClubPlayerHandHistoryPlayerInfo(playerId=275146342, "
            "playerEntryIdx=1114433, playerNick=Player104, toTable=-105007, fromTable=106007, "
            "startedStamp=2026-12-24 10:47:00, endedStamp=2026-01-25 10:48:00, avatarId=1121099, "
            "displayName=Displa110, sumRake=-111007, sumHands=275804272, leaveMethod=a, leaveAmount=-114007, "
            "maxPot=115007, sumOnTable=116007, sumInsuranceFee=-117007, sumInsuranceClaimback=118007))\n )"),
        of<Poker::CTransHistoryRec>(
            "CTransHistoryRec",
            [](Poker::CTransHistoryRec& r)
            {
                // A flat row with no nested list and no gated fields; its wire and text orders are
                // the same.
                r.m_transactionId = 268567042;
                r.m_stamp = CStringUtf8("2026-04-04 10:03:00");
                // The wire carries the full signed 32-bit number, but the text shows one
                // character. The low byte of -2004444 is 36, since -2004444 + 7830 * 256 = 36, and
                // 36 is the code of '$', hence type=$. Another value here needs its own low byte
                // worked out for the text.
                r.m_type = -2004444;
                // Unsigned, unlike the transactionSubtype of the financial rows, which is listed
                // as i32 and set to a negative number.
                r.m_subType = 1005555;
                r.m_amount = -6007;
                r.m_notes = CStringUtf8("Notes7");
                // Printed as the number 65, the code of 'A', and not as a money name.
                r.m_moneyType = 'A';
                r.m_bb = -9007;
                r.m_ba = 10007;
            },
            {
                u32("transactionId", 268567042),
                str("stamp", "2026-04-04 10:03:00"),
                i32("type", -2004444),
                u32("subType", 1005555),
                amount("amount", -6007),
                str("notes", "Notes7"),
                chr("moneyType", 'A'),
                amount("bb", -9007),
                amount("ba", 10007),
            },
            "CTransHistoryRec( transactionId=268567042, stamp=2026-04-04 10:03:00, type=$, subType=1005555, "
            "amount=-6007, notes=Notes7, moneyType=65, bb=-9007, ba=10007)"),
        of<Poker::CHandHistoryRec>(
            "CHandHistoryRec",
            [](Poker::CHandHistoryRec& r)
            {
                r.m_gameId = 1002222;
                r.m_tableId = 268632835;
                r.m_tableName = CStringUtf8("Table3");
                // The wire sends the end stamp before the result and the start stamp, while the
                // text prints the start first. The two stamps differ, so exchanging them shows in
                // either form.
                r.m_gameEnd = CStringUtf8("2026-04-05 10:04:00");
                r.m_result = CStringUtf8("Result5");
                r.m_gameStart = CStringUtf8("2026-06-07 10:06:00");
                r.m_playerPot = 7007;
                // Carries gate(232) in the middle of the row: the fields from replayReady to the
                // blinds come after it without a gate of their own.
                r.m_tablePot = -8007;
                // The boolean entry in the field table is given no value to compare with, so the
                // true set here is what the printed replayReady=true relies on.
                r.m_replayReady = true;
                // A card's text follows from its number: divided by 4, the quotient picks the rank
                // starting at 2 and the remainder the suit in the order c, d, h, s. So 12 is 3
                // remainder 0, 5c; 25 is 6 remainder 1, 8d; 38 is 9 remainder 2, Jh. The wire has
                // a one-byte count of 3 and then one byte per card.
                r.m_tableCards.assign({12, 25, 38});
                // By the same rule 40 is 10 remainder 0, Qc, and 51 is 12 remainder 3, As.
                // Together the two lists cover all four suits and the highest card.
                r.m_handCards.assign({40, 51});
                // Sent after both card lists but printed third, right after the table id.
                r.m_tournamentId = 1012221;
                r.m_gameType = 'H';
                r.m_potType = 'F';
                // Printed as 82, the code of 'R', although the game and pot types beside it print
                // as gt.holdem and pt.fixed.
                r.m_moneyType = 'R';
                // The two blinds are sent as amounts with no count before them, unlike the cards
                // and winners, and print as one pair, 50/100.
                r.m_blinds = {50, 100};
                // Three different non-zero bytes under a zero top byte make the byte order
                // visible. The text prints the value in decimal, 10531008, and the field carries
                // gate(235).
                r.m_tableFlags = 0x00A0B0C0;
                // The count uses Form::varu, where the card lists use Form::u8 and the player
                // lists Form::u32, so the three kinds are not interchangeable. The names differ in
                // length, and the text joins them with a comma and no space.
                r.m_winners = {CStringUtf8("Ann"), CStringUtf8("Bo")};
            },
            {
                u32("gameId", 1002222),
                u32("tableId", 268632835),
                str("tableName", "Table3"),
                str("gameEnd", "2026-04-05 10:04:00"),
                str("result", "Result5"),
                str("gameStart", "2026-06-07 10:06:00"),
                amount("playerPot", 7007),
                amount("tablePot", -8007).gate(232),
                boolean("replayReady"),
                count("tableCards", Form::u8, 3),
                u8("tableCards[0]", 12),
                u8("tableCards[1]", 25),
                u8("tableCards[2]", 38),
                count("handCards", Form::u8, 2),
                u8("handCards[0]", 40),
                u8("handCards[1]", 51),
                u32("tournamentId", 1012221),
                chr("gameType", 'H'),
                chr("potType", 'F'),
                chr("moneyType", 'R'),
                amount("blinds[0]", 50),
                amount("blinds[1]", 100),
                u32("tableFlags", 0x00A0B0C0).gate(235),
                count("winners", Form::varu, 2),
                str("winners[0]", "Ann"),
                str("winners[1]", "Bo"),
            },
            "CHandHistoryRec( gameId=1002222, tableId=268632835, tournamentId=1012221, tableName=Table3, "
            "gameStart=2026-06-07 10:06:00, gameEnd=2026-04-05 10:04:00, playerPot=7007, tablePot=-8007, "
            "tableCards={5c 8d Jh}, handCards={Qc As}, replayReady=true, result=Result5, gameType=gt.holdem, "
            "potType=pt.fixed, moneyType=82, blinds=50/100, tableFlags=10531008, winners=[Ann,Bo])"),
    });
}

}  // namespace

}  // namespace zad_golden_history_test
