// Golden wire forms and texts of the lobby's table records: the permanent and state parts on
// their own and the whole table description with its group activities and attribute list.

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/records/table_info.h"
#include "tests/protocol/records/golden.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_golden_tables_test
{

namespace
{

using namespace golden;
using zad::base::CStringUtf8;

// Shared by all the cases below. The texts spell it out in decimal as Table[168496141], so
// changing the constant means changing those strings too.
constexpr std::uint32_t kTableId = 0x0A0B0C0D;

// Leaves m_id to the caller, because CTableInfo has an update flag between the id and these
// fields. The reference also accepts a CTableInfo, which lets the whole-table cases reuse this
// filler.
void fillTablePermanent(Poker::CTableInfoPermanent& r)
{
    r.m_tour = 268501507;
    // The wire carries the letter, while the text carries a name: 'B' becomes GT=gt.badugi. The
    // pot type, money type and speed below are likewise printed as names (default, mt.money-21,
    // gs.fast), so these parts of the text depend on the converters set up before the test.
    r.m_gameType = 'B';
    r.m_name = CStringUtf8("Name3");
    // Two amounts on the wire, joined by a slash in the text: blinds=4007/5007.
    r.m_blinds[0] = 4007;
    r.m_blinds[1] = 5007;
    r.m_ante = -6007;
    r.m_potType = 'C';
    r.m_moneyType = 'D';
    r.m_speed = 3;
    r.m_seats = 9;
    // Sent as a plain u32, but the text has no flags= entry with this number.
    r.m_flags = 269162017;
    r.m_tag = CStringUtf8("Tag12");
    r.m_requirePlayerTag = true;
    r.m_templateTableId = 1015554;
    r.m_numRestraddleAllowed = 269426221;
    r.m_creatorId = 1017776;
    r.m_rakeTN = CStringUtf8("RakeTN17");
    r.m_decks = 11;
    r.m_ffMaxEntries = 21;
    r.m_ffOccupancy = 33;
    r.m_ffMinPlayers = 269822527;
    r.m_useGroupActivityFilter = true;
    r.m_style = CStringUtf8("Style23");
    r.m_isClubTable = true;
    r.m_needClubOwnerConfirm = true;
    r.m_club = 1028886;
    r.m_playTimeLimit = 270218833;
    r.m_minBuyinAmount = 28007;
    r.m_maxBuyinAmount = 29007;
    r.m_mixedGameTypeName = CStringUtf8("MixedG30");
    r.m_cashTableName = CStringUtf8("CashTa31");
    r.m_ipRestrictionMode = 'E';
    r.m_gpsRestrictionMode = 'G';
    // Gated at 204, so below that number useFixedRake comes right after gpsRestrictionMode. The
    // text prints this mode after chineseContinuousPlay, although the wire has it first.
    r.m_watchersWriteToChatMode = 'J';
    r.m_useFixedRake = true;
    // The fraction is one eighth, which a double holds exactly, so the bytes and the printed
    // 36.125 agree without rounding. The 52.125 of vpipMinValue is chosen from the same kind of
    // number.
    r.m_fixedRakePart = 36.125;
    r.m_fixedRakeCap = 37007;
    r.m_chineseContinuousPlay = 'K';
    r.m_expectingStopStamp = CStringUtf8("2026-04-12 10:39:00");
    r.m_isAutoResumedByNumPlayers = 1;
    r.m_autoResumedNumPlayers = 44;
    r.m_runItTwiceMode = 'L';
    r.m_balancedMode = 'N';
    // 244 and 245 fit a byte but need more than seven bits, as do the other varu values of this
    // record, 253 and 254.
    r.m_rummyCardsOnHand = 244;
    r.m_rummyNumDeals = 245;
    // The wire has the price before rummyPoolType; the text has it after.
    r.m_rabbitHuntingPrice = 46007;
    r.m_rummyPoolType = 55;
    r.m_tbtRakeSchema = 'Q';
    r.m_gameAnteType = 'R';
    r.m_trelloxJackpotType = 'U';
    r.m_jackpotBankId = 271804057;
    // The two vpip fields share gate 186, while numOfTables waits for 206. At 200 the permanent
    // part therefore ends with vpipMinHands.
    r.m_vpipMinValue = 52.125;
    r.m_vpipMinHands = 253;
    r.m_numOfTables = 254;
}

// Rows stand in wire order, matching the assignments in fillTablePermanent. The id is left out so
// that a caller can put it in front, alone or followed by the update flag. Names such as GT, PType
// and MT are the short labels the text uses as well.
Table tablePermanentFields()
{
    return {
        u32("tour", 268501507),
        chr("GT", 'B'),
        str("name", "Name3"),
        amount("blinds[0]", 4007),
        amount("blinds[1]", 5007),
        amount("ante", -6007),
        chr("PType", 'C'),
        chr("MT", 'D'),
        u8("speed", 3),
        u8("seats", 9),
        u32("flags", 269162017),
        str("tag", "Tag12"),
        boolean("requirePlayerTag"),
        u32("templateTableId", 1015554),
        u32("numRestraddleAllowed", 269426221),
        u32("creatorId", 1017776),
        str("rakeTN", "RakeTN17"),
        u8("decks", 11),
        u8("ffMaxEntries", 21),
        u8("ffOccupancy", 33),
        u32("ffMinPlayers", 269822527),
        boolean("useGroupActivityFilter"),
        str("style", "Style23"),
        boolean("isClubTable"),
        boolean("needClubOwnerConfirm"),
        u32("club", 1028886),
        u32("playTimeLimit", 270218833),
        amount("minBuyinAmount", 28007),
        amount("maxBuyinAmount", 29007),
        str("mixedGameTypeName", "MixedG30"),
        str("cashTableName", "CashTa31"),
        chr("ipRestrictionMode", 'E'),
        chr("gpsRestrictionMode", 'G'),
        chr("watchersWriteToChatMode", 'J').gate(204),
        boolean("useFixedRake"),
        f64("fixedRakePart", 36.125),
        amount("fixedRakeCap", 37007),
        chr("chineseContinuousPlay", 'K'),
        str("expectingStopStamp", "2026-04-12 10:39:00"),
        boolean("isAutoResumedByNumPlayers"),
        u8("autoResumedNumPlayers", 44),
        chr("runItTwiceMode", 'L'),
        chr("balancedMode", 'N'),
        varu("rummyCardsOnHand", 244),
        varu("rummyNumDeals", 245),
        amount("rabbitHuntingPrice", 46007),
        u8("rummyPoolType", 55),
        chr("tbtRakeSchema", 'Q'),
        chr("gameAnteType", 'R'),
        chr("trelloxJackpotType", 'U'),
        u32("jackpotBankId", 271804057),
        f64("vpipMinValue", 52.125).gate(186),
        varu("vpipMinHands", 253).gate(186),
        varu("numOfTables", 254).gate(206),
    };
}

// Like the permanent filler, this leaves m_id to the caller, so the same function serves the state
// record alone and the whole table.
void fillTableState(Poker::CTableInfoState& r)
{
    // The same value goes into a u8 row and a varu row, so it must stay at or below 255.
    r.m_plrs = 250;
    // The text joins the three amounts with a dash. The middle one is negative, so
    // 56007--57007-58007 holds a separator followed by a minus sign, not a doubled separator.
    r.m_cash[0] = 56007;
    r.m_cash[1] = -57007;
    r.m_cash[2] = 58007;
    r.m_chDisabled = true;
    r.m_paused = true;
    r.m_adminPaused = true;
    r.m_handsPerHour = 200;
    r.m_avgPot = -63007;
    // The one i32 row of the state part; its negative value would come out as a large positive
    // number if it were printed as unsigned.
    r.m_numAwaitingPlrs = -2071104;
    r.m_gameServerId = 272728771;
    // This flag and doneManualResume print as 1, whereas chDisabled, paused and adminPaused print
    // as true.
    r.m_doneAutoResumeByNumPlayers = true;
    r.m_doneManualResume = true;
    r.m_resumeStamp = CStringUtf8("2026-09-13 10:08:00");
    r.m_rummyPrizePool = -69007;
    r.m_tableState = 77;
    r.m_numRemainingBatch = 88;
}

Table tableStateFields()
{
    // The first two rows describe one field, m_plrs, whose form changes at 241. At 240 the u8 row
    // applies, at 241 the varu row takes its place, so the two must keep the same number in
    // retiredIn and gate. tableState and numRemainingBatch share gate 187 and come last.
    return {
        u8("plrs (before 241)", 250).retiredIn(241),
        varu("plrs", 250).gate(241).again(),
        amount("cash[0]", 56007),
        amount("cash[1]", -57007),
        amount("cash[2]", 58007),
        boolean("chDisabled"),
        boolean("paused"),
        boolean("adminPaused"),
        u8("H/hr", 200),
        amount("avgPot", -63007),
        i32("numAwaitingPlrs", -2071104),
        u32("gameServerId", 272728771),
        boolean("doneAutoResumeByNumPlayers"),
        boolean("doneManualResume"),
        str("resumeStamp", "2026-09-13 10:08:00"),
        amount("rummyPrizePool", -69007),
        u8("tableState", 77).gate(187),
        u8("numRemainingBatch", 88).gate(187),
    };
}

class GoldenTables : public ::testing::Test
{
protected:
    // Texts print through the global converters: each test starts from the built-in tables.
    void SetUp() override { initValueTextConverters(); }
};

TEST_F(GoldenTables, WireAndText)
{
    // The cases grow from the bare id to the whole table. Each text starts with what
    // CTableInfoBase prints, Table[168496141], and the full table's text repeats the permanent and
    // state texts, so a change in either part has to be made in both places.
    expectGolden({
        of<Poker::CTableInfoBase>(
            "CTableInfoBase", [](Poker::CTableInfoBase& r) { r.m_id = kTableId; }, {u32("id", kTableId)},
            "Table[168496141]"),
        of<Poker::CTableInfoPermanent>(
            "CTableInfoPermanent",
            [](Poker::CTableInfoPermanent& r)
            {
                // The id has to be set here, since the filler does not touch it and the expected
                // table starts with it.
                r.m_id = kTableId;
                fillTablePermanent(r);
            },
            Table{u32("id", kTableId)} + tablePermanentFields(),
            "Table[168496141], tour=268501507, name=Name3, GT=gt.badugi, PType=default, MT=mt.money-21, "
            "blinds=4007/5007, speed=gs.fast, seats=9 ante=-6007 decks=11 tag=Tag12 requirePlayerTag=1 "
            "templateTableId=1015554 numRestraddleAllowed=269426221 creatorId=1017776 rakeTN=RakeTN17 "
            "ffMaxEntries=21 ffOccupancy=33 ffMinPlayers=269822527 useGroupActivityFilter=1 style=Style23 "
            "isClubTable=1 needClubOwnerConfirm=1 club=1028886 playTimeLimit=270218833 minBuyinAmount=28007 "
            "maxBuyinAmount=29007 mixedGameTypeName=MixedG30 cashTableName=CashTa31 ipRestrictionMode=E "
            "gpsRestrictionMode=G chineseContinuousPlay=K watchersWriteToChatMode=J useFixedRake=1 "
            "fixedRakePart=36.125 fixedRakeCap=37007 expectingStopStamp=2026-04-12 10:39:00 "
            "isAutoResumedByNumPlayers=1 autoResumedNumPlayers=44 runItTwiceMode=L balancedMode=N "
            "rummyCardsOnHand=244 rummyNumDeals=245 rummyPoolType=55 rabbitHuntingPrice=46007 "
            "tbtRakeSchema=Q "
            "gameAnteType=R trelloxJackpotType=U jackpotBankId=271804057 vpipMinValue=52.125 "
            "vpipMinHands=253 "
            "numOfTables=254 [P_JS____Sa_]"),
        of<Poker::CTableInfoState>(
            "CTableInfoState",
            [](Poker::CTableInfoState& r)
            {
                r.m_id = kTableId;
                fillTableState(r);
            },
            Table{u32("id", kTableId)} + tableStateFields(),
            "Table[168496141], plrs=250, cash=56007--57007-58007, chDisabled=true, paused=true, "
            "adminPaused=true, H/hr=200, avgPot=-63007, numAwaitingPlrs=-2071104, gameServerId=272728771, "
            "doneAutoResumeByNumPlayers=1, doneManualResume=1, resumeStamp=2026-09-13 10:08:00, "
            "rummyPrizePool=-69007, tableState=77, numRemainingBatch=88"),
        of<Poker::CTableInfo>(
            "CTableInfo",
            [](Poker::CTableInfo& r)
            {
                r.m_id = kTableId;
                // With flag 1 the table is sent in full: id, flag, permanent part, state part,
                // then activities and attributes. The flag is a one-byte row on the wire and has
                // no entry of its own in the text.
                r.m_updateFlag = 1;
                fillTablePermanent(r);
                fillTableState(r);
                // Printed in decimal, as gaFlags=15790320.
                r.m_gaFlags = 0x00F0F0F0;
                // Given as 900, 5 but expected as 5, 900 both on the wire and in the text, so the
                // case also pins the ascending order.
                r.m_gactivities = {900, 5};
                // The attribute count is a varu, unlike the u32 count of the activities. Count,
                // key and value share gate 217, so below it the record ends with the last
                // activity.
                r.attributeList().add(CStringUtf8("colour"), CStringUtf8("gold"));
            },
            Table{u32("id", kTableId), chr("update flag", 1)} + tablePermanentFields() + tableStateFields() +
                Table{
                    u32("gaFlags", 0x00F0F0F0),
                    count("gactivities", Form::u32, 2),
                    u32("gactivities[0]", 5),
                    u32("gactivities[1]", 900),
                    count("attributes", Form::varu, 1).gate(217),
                    str("attributes[0].key", "colour").gate(217),
                    str("attributes[0].value", "gold").gate(217),
                },
            "Table[168496141], tour=268501507, name=Name3, GT=gt.badugi, PType=default, MT=mt.money-21, "
            "blinds=4007/5007, speed=gs.fast, seats=9 ante=-6007 decks=11 tag=Tag12 requirePlayerTag=1 "
            "templateTableId=1015554 numRestraddleAllowed=269426221 creatorId=1017776 rakeTN=RakeTN17 "
            "ffMaxEntries=21 ffOccupancy=33 ffMinPlayers=269822527 useGroupActivityFilter=1 style=Style23 "
            "isClubTable=1 needClubOwnerConfirm=1 club=1028886 playTimeLimit=270218833 minBuyinAmount=28007 "
            "maxBuyinAmount=29007 mixedGameTypeName=MixedG30 cashTableName=CashTa31 ipRestrictionMode=E "
            "gpsRestrictionMode=G chineseContinuousPlay=K watchersWriteToChatMode=J useFixedRake=1 "
            "fixedRakePart=36.125 fixedRakeCap=37007 expectingStopStamp=2026-04-12 10:39:00 "
            "isAutoResumedByNumPlayers=1 autoResumedNumPlayers=44 runItTwiceMode=L balancedMode=N "
            "rummyCardsOnHand=244 rummyNumDeals=245 rummyPoolType=55 rabbitHuntingPrice=46007 "
            "tbtRakeSchema=Q "
            "gameAnteType=R trelloxJackpotType=U jackpotBankId=271804057 vpipMinValue=52.125 "
            "vpipMinHands=253 "
            "numOfTables=254 [P_JS____Sa_], plrs=250, cash=56007--57007-58007, chDisabled=true, paused=true, "
            "adminPaused=true, H/hr=200, avgPot=-63007, numAwaitingPlrs=-2071104, gameServerId=272728771, "
            "doneAutoResumeByNumPlayers=1, doneManualResume=1, resumeStamp=2026-09-13 10:08:00, "
            "rummyPrizePool=-69007, tableState=77, numRemainingBatch=88, gaFlags=15790320, gactivities=2\n"
            "[0] (5)\n[1] (900)\n, attributes=[colour:gold]"),
        // An unchanged table sends its id and flag only.
        of<Poker::CTableInfo>(
            "CTableInfo (unchanged)",
            [](Poker::CTableInfo& r)
            {
                r.m_id = kTableId;
                r.m_updateFlag = 2;
                // Filled on purpose although none of it is expected: with flag 2 the values set
                // here must reach neither the bytes nor the text, which is just the id and
                // [UNCHANGED].
                fillTablePermanent(r);
            },
            {u32("id", kTableId), chr("update flag", 2)}, "Table[168496141] [UNCHANGED]"),
    });
}

}  // namespace

}  // namespace zad_golden_tables_test
