// Golden wire forms and texts of the club and union records: every field set to a value of its
// own, the bytes written out from the field tables below.

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/records/club_feature_info.h"
#include "protocol/records/club_info.h"
#include "protocol/records/club_member_info.h"
#include "protocol/records/club_membership_invite_info.h"
#include "protocol/records/club_membership_request_info.h"
#include "protocol/records/club_player_of_agent_info.h"
#include "protocol/records/club_table_participation_request_info.h"
#include "protocol/records/club_tournament_registration_request_info.h"
#include "protocol/records/club_union_info.h"
#include "protocol/records/club_union_membership_request_info.h"
#include "tests/protocol/records/golden.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_golden_clubs_test
{

namespace
{

using namespace golden;
using zad::base::CStringUtf8;

// Loads the tables that turn letters into names in the expected texts, where 'C', 'D' and 'E'
// print as mt.money-20, mt.money-21 and mt.money-22. They are global to the process, so tests that
// run in one process share them.
class GoldenClubs : public ::testing::Test
{
protected:
    // Texts print through the global converters: each test starts from the built-in tables.
    void SetUp() override { initValueTextConverters(); }
};

// Each record states its values three times: in the lambda that fills it, in the field table and
// in the expected text. The order of the assignments is free, but the table has to follow the
// wire, since encode() joins its entries from top to bottom. A new field goes into all three
// places, with gate() naming the first version that carries it and with a value whose encoded
// bytes differ from those of the record's other fields of that width.
TEST_F(GoldenClubs, WireAndText)
{
    // The cases run in turn. A filled record has to write the table's bytes, then a blank one
    // reads those bytes and has to write them again, which catches a field that is written but
    // skipped on reading. The names in a table serve the failure messages only, so they need not
    // match the members: weekSumToTable stands for m_week.sumToTable in the last case.
    expectGolden({
        of<Poker::CClubInfo>(
            "CClubInfo",
            [](Poker::CClubInfo& r)
            {
                // The gates 189, 198, 209 and 247 make this case run at version 0, on both sides
                // of each gate and at the newest version. Added up from the table, the record
                // takes 314 bytes up to 188, 332 from 189 with six jackpot amounts, 335 from 198
                // with sumInTournament, 341 from 209 with the two weekly table sums and 342 from
                // 247 with playerAgentType.
                r.m_id = 268567042;
                // A text is a 16-bit length followed by its bytes: Name3 becomes 05 00 and five
                // letters, seven bytes in all. A time stamp of 19 characters becomes 13 00 and its
                // characters, 21 bytes.
                r.m_name = CStringUtf8("Name3");
                r.m_createdStamp = CStringUtf8("2026-05-05 10:04:00");
                r.m_groupActivityId = 1005555;
                r.m_ownerPlayerId = 268830214;
                r.m_clubPlayerId = 1007777;
                // Quarters have an exact binary form, so the text shows 8.25 with no rounding
                // tail. On the wire it is 00 00 00 00 00 80 20 40, the lowest byte first.
                r.m_tableBuyinCommission = 8.25;
                r.m_tournamentBuyinCommission = 9.25;
                r.m_transferCommission = 10.25;
                // The table's boolean() takes no value and expects the byte 1, so a flag left at
                // false here would fail the byte comparison.
                r.m_archived = true;
                r.m_searchId = 269224972;
                r.m_numberOfClubMembers = 1014443;
                r.m_numberOfClubTables = 269356558;
                r.m_numberOfClubAndUnionTables = 1016665;
                // Counters with similar names stand side by side here, so their values are far
                // apart: this one travels as 10 10 10 10 and numberOfClubAndUnionTournaments as 07
                // 8C 0F 00. Trading the two would change the bytes though not the length.
                r.m_numberOfClubTournaments = 269488144;
                r.m_numberOfClubAndUnionTournaments = 1018887;
                r.m_avatarId = 269619730;
                r.m_ownerNick = CStringUtf8("OwnerN19");
                r.m_maxTablesPerClub = 269751316;
                r.m_maxTournamentsPerClub = 1023331;
                r.m_lastPlayerActivity = CStringUtf8("2026-11-23 10:22:00");
                // A letter field takes one byte, 0x41 here, and this record's text prints it as
                // the number 65.
                r.m_playerRole = 'A';
                // Carried from version 247 on. For 246 the byte is left out altogether, not sent
                // as 0, so unionId follows directly after playerRole.
                r.m_playerAgentType = 'B';
                r.m_unionId = 1027775;
                r.m_levelIsOn = true;
                r.m_level = 1029997;
                r.m_levelExpirationDate = CStringUtf8("2026-05-01 10:28:00");
                // An amount starts with a header byte that holds its low five bits. 29007 is 906 *
                // 32 + 15, so the header is 0x0F with 0x40 for a two-byte tail, and the wire shows
                // 4F 8A 03.
                r.m_unionSumToTable = 29007;
                // The sign is a bit of the header, not two's complement: 30007 is 937 * 32 + 23,
                // and 0x17 with 0x20 for negative and 0x40 for the tail gives 77 A9 03.
                r.m_unionSumCommission = -30007;
                r.m_unionSumFromTable = 31007;
                r.m_unionSumRake = 32007;
                // Games and hands are plain 32-bit numbers in the middle of the amounts. They take
                // four bytes whatever their value, while an amount of this size takes three, so
                // writing one in the other's form shifts the fields behind it.
                r.m_unionSumGames = 1036663;
                r.m_unionSumHands = 270672418;
                r.m_unionSumInsurance = 35007;
                // This amount and the jackpot fee after it travel from version 189 on. For 188 the
                // tournament earnings follow the insurance directly; a reader that ignored the
                // gate would take the bytes of 38007 for the jackpot and be out of step from there
                // on.
                r.m_unionSumJackpot = -36007;
                r.m_unionSumJackpotFee = 37007;
                r.m_unionTrnClubEarnings = 38007;
                // The ten sums from unionSumToTable to unionTrnClubEarnings come again for the
                // week and for the last week, and there a check stamp closes each run. Runs of the
                // same layout are easily mixed up without any change in length, so no value is
                // used in two of them.
                r.m_unionWeekSumToTable = -39007;
                r.m_unionWeekSumCommission = 40007;
                r.m_unionWeekSumFromTable = 41007;
                r.m_unionWeekSumRake = -42007;
                r.m_unionWeekSumGames = 1047773;
                r.m_unionWeekSumHands = 271330348;
                r.m_unionWeekSumInsurance = -45007;
                r.m_unionWeekSumJackpot = 46007;
                r.m_unionWeekSumJackpotFee = 47007;
                r.m_unionWeekTrnClubEarnings = -48007;
                // The stamp belongs behind the week's tournament earnings and before the last
                // week's sums. It has no gate, so it is present even where the week's two jackpot
                // amounts are not.
                r.m_unionWeekSumCheckStamp = CStringUtf8("2026-02-22 10:49:00");
                r.m_unionLastWeekSumToTable = 50007;
                r.m_unionLastWeekSumCommission = -51007;
                r.m_unionLastWeekSumFromTable = 52007;
                r.m_unionLastWeekSumRake = 53007;
                r.m_unionLastWeekSumGames = 271988278;
                r.m_unionLastWeekSumHands = 1061105;
                r.m_unionLastWeekSumInsurance = 56007;
                r.m_unionLastWeekSumJackpot = -57007;
                r.m_unionLastWeekSumJackpotFee = 58007;
                r.m_unionLastWeekTrnClubEarnings = 59007;
                // This date differs from the week's stamp because expectDistinctValues compares
                // texts whatever their length, and two equal ones in a table fail the test.
                r.m_unionLastWeekSumCheckStamp = CStringUtf8("2026-01-05 10:00:00");
                r.m_sumOnTable = 61007;
                // Gated at 198, while sumOnTable before it travels at each version. The lists come
                // after these sums, so a wrong gate here would make a reader look for the list
                // count in the wrong place.
                r.m_sumInTournament = 62007;
                // This sum and the next start to travel at 209. A peer of version 208 gets the
                // balance list right after sumInTournament.
                r.m_weekSumOnTable = -63007;
                r.m_lastWeekSumOnTable = 64007;
                // One entry, made of a letter and an amount. The list travels as a 32-bit count,
                // then the letter, then the amount: 01 00 00 00, 43, 47 CB 00, eight bytes in all.
                // The count is built with count(), which leaves it out of the distinct-value
                // check; otherwise the three lists of length 1 would fail it.
                r.m_balanceList = {{'C', 6503}};
                r.m_unionBalanceList = {{'D', 6603}};
                // The three lists have the same layout and length, so only the letters and amounts
                // tell them apart. This one carries 45 and 4F D1 00.
                r.m_playerBalanceList = {{'E', 6703}};
            },
            {
                u32("id", 268567042),
                str("name", "Name3"),
                str("createdStamp", "2026-05-05 10:04:00"),
                u32("groupActivityId", 1005555),
                u32("ownerPlayerId", 268830214),
                u32("clubPlayerId", 1007777),
                f64("tableBuyinCommission", 8.25),
                f64("tournamentBuyinCommission", 9.25),
                f64("transferCommission", 10.25),
                boolean("archived"),
                u32("searchId", 269224972),
                u32("numberOfClubMembers", 1014443),
                u32("numberOfClubTables", 269356558),
                u32("numberOfClubAndUnionTables", 1016665),
                u32("numberOfClubTournaments", 269488144),
                u32("numberOfClubAndUnionTournaments", 1018887),
                u32("avatarId", 269619730),
                str("ownerNick", "OwnerN19"),
                u32("maxTablesPerClub", 269751316),
                u32("maxTournamentsPerClub", 1023331),
                str("lastPlayerActivity", "2026-11-23 10:22:00"),
                chr("playerRole", 'A'),
                chr("playerAgentType", 'B').gate(247),
                u32("unionId", 1027775),
                boolean("levelIsOn"),
                u32("level", 1029997),
                str("levelExpirationDate", "2026-05-01 10:28:00"),
                amount("unionSumToTable", 29007),
                amount("unionSumCommission", -30007),
                amount("unionSumFromTable", 31007),
                amount("unionSumRake", 32007),
                u32("unionSumGames", 1036663),
                u32("unionSumHands", 270672418),
                amount("unionSumInsurance", 35007),
                amount("unionSumJackpot", -36007).gate(189),
                amount("unionSumJackpotFee", 37007).gate(189),
                amount("unionTrnClubEarnings", 38007),
                amount("unionWeekSumToTable", -39007),
                amount("unionWeekSumCommission", 40007),
                amount("unionWeekSumFromTable", 41007),
                amount("unionWeekSumRake", -42007),
                u32("unionWeekSumGames", 1047773),
                u32("unionWeekSumHands", 271330348),
                amount("unionWeekSumInsurance", -45007),
                amount("unionWeekSumJackpot", 46007).gate(189),
                amount("unionWeekSumJackpotFee", 47007).gate(189),
                amount("unionWeekTrnClubEarnings", -48007),
                str("unionWeekSumCheckStamp", "2026-02-22 10:49:00"),
                amount("unionLastWeekSumToTable", 50007),
                amount("unionLastWeekSumCommission", -51007),
                amount("unionLastWeekSumFromTable", 52007),
                amount("unionLastWeekSumRake", 53007),
                u32("unionLastWeekSumGames", 271988278),
                u32("unionLastWeekSumHands", 1061105),
                amount("unionLastWeekSumInsurance", 56007),
                amount("unionLastWeekSumJackpot", -57007).gate(189),
                amount("unionLastWeekSumJackpotFee", 58007).gate(189),
                amount("unionLastWeekTrnClubEarnings", 59007),
                str("unionLastWeekSumCheckStamp", "2026-01-05 10:00:00"),
                amount("sumOnTable", 61007),
                amount("sumInTournament", 62007).gate(198),
                amount("weekSumOnTable", -63007).gate(209),
                amount("lastWeekSumOnTable", 64007).gate(209),
                count("balanceList", Form::u32, 1),
                chr("balanceList[0].moneyType", 'C'),
                amount("balanceList[0].amount", 6503),
                count("unionBalanceList", Form::u32, 1),
                chr("unionBalanceList[0].moneyType", 'D'),
                amount("unionBalanceList[0].amount", 6603),
                count("playerBalanceList", Form::u32, 1),
                chr("playerBalanceList[0].moneyType", 'E'),
                amount("playerBalanceList[0].amount", 6703),
            },
            "ClubInfo( id=268567042, name=Name3, createdStamp=2026-05-05 10:04:00, groupActivityId=1005555, "
            "ownerPlayerId=268830214, clubPlayerId=1007777, tableBuyinCommission=8.25, "
            "tournamentBuyinCommission=9.25, transferCommission=10.25, archived=1, searchId=269224972, "
            "numberOfClubMembers=1014443, numberOfClubTables=269356558, numberOfClubAndUnionTables=1016665, "
            "numberOfClubTournaments=269488144, numberOfClubAndUnionTournaments=1018887, avatarId=269619730, "
            "ownerNick=OwnerN19, maxTablesPerClub=269751316, maxTournamentsPerClub=1023331, "
            "lastPlayerActivity=2026-11-23 10:22:00, playerRole=65, playerAgentType=66, unionId=1027775, "
            "levelIsOn=1, level=1029997, levelExpirationDate=2026-05-01 10:28:00, unionSumToTable=29007, "
            "unionSumCommission=-30007, unionSumFromTable=31007, unionSumRake=32007, unionSumGames=1036663, "
            "unionSumHands=270672418, unionSumInsurance=35007, unionSumJackpot=-36007, "
            "unionSumJackpotFee=37007, "
            "unionTrnClubEarnings=38007, unionWeekSumToTable=-39007, unionWeekSumCommission=40007, "
            "unionWeekSumFromTable=41007, unionWeekSumRake=-42007, unionWeekSumGames=1047773, "
            "unionWeekSumHands=271330348, unionWeekSumInsurance=-45007, unionWeekSumJackpot=46007, "
            "unionWeekSumJackpotFee=47007, unionWeekTrnClubEarnings=-48007, "
            "unionWeekSumCheckStamp=2026-02-22 10:49:00, unionLastWeekSumToTable=50007, "
            "unionLastWeekSumCommission=-51007, unionLastWeekSumFromTable=52007, unionLastWeekSumRake=53007, "
            "unionLastWeekSumGames=271988278, unionLastWeekSumHands=1061105, "
            "unionLastWeekSumInsurance=56007, "
            "unionLastWeekSumJackpot=-57007, unionLastWeekSumJackpotFee=58007, "
            "unionLastWeekTrnClubEarnings=59007, unionLastWeekSumCheckStamp=2026-01-05 10:00:00, "
            "sumOnTable=61007, sumInTournament=62007, weekSumOnTable=-63007, lastWeekSumOnTable=64007, "
            "balanceListSize=1\n[0] (mt.money-20, 6503)\n, unionBalanceListSize=1\n[0] (mt.money-21, "
            "6603)\n, "
            "playerBalanceListSize=1\n[0] (mt.money-22, 6703)\n )"),
        of<Poker::CClubMembershipRequestInfo>(
            "CClubMembershipRequestInfo",
            [](Poker::CClubMembershipRequestInfo& r)
            {
                // No field of this record has a gate, so it is checked at version 0 and at the
                // newest version, with the same 107 bytes in both. The id is 0x10020202 and
                // travels as 02 02 02 10; its top byte is in use, so a field cut to fewer than 32
                // bits would show.
                r.m_id = 268567042;
                // This is 0x000F4F45 and travels as 45 4F 0F 00, which makes a wrong byte order
                // plain to see.
                r.m_clubId = 1003333;
                r.m_playerId = 268698628;
                r.m_reviewed = true;
                r.m_accepted = true;
                r.m_requestTimestamp = CStringUtf8("2026-08-08 10:07:00");
                r.m_decisionTimestamp = CStringUtf8("2026-09-09 10:08:00");
                // The number at the end keeps the texts of a record apart. The comment takes nine
                // bytes with its length and the request text ten, so trading them would also move
                // the second length.
                r.m_comment = CStringUtf8("Commen9");
                r.m_requestText = CStringUtf8("Reques10");
                // The agent's id comes before the player's nick and avatar, apart from the agent's
                // own nick and avatar, which close the record. The table has to keep this order
                // although the fields do not stand grouped by person.
                r.m_agentPlayerId = 1012221;
                r.m_playerNick = CStringUtf8("Player12");
                r.m_playerAvatarId = 1014443;
                r.m_agentNick = CStringUtf8("AgentN14");
                r.m_agentAvatarId = 1016665;
            },
            {
                u32("id", 268567042),
                u32("clubId", 1003333),
                u32("playerId", 268698628),
                boolean("reviewed"),
                boolean("accepted"),
                str("requestTimestamp", "2026-08-08 10:07:00"),
                str("decisionTimestamp", "2026-09-09 10:08:00"),
                str("comment", "Commen9"),
                str("requestText", "Reques10"),
                u32("agentPlayerId", 1012221),
                str("playerNick", "Player12"),
                u32("playerAvatarId", 1014443),
                str("agentNick", "AgentN14"),
                u32("agentAvatarId", 1016665),
            },
            "ClubMembershipRequestInfo( "
            "id=268567042,clubId=1003333,playerId=268698628,reviewed=1,accepted=1,requestTimestamp=2026-08-"
            "08 10:07:00,decisionTimestamp=2026-09-09 "
            "10:08:00,comment=Commen9,requestText=Reques10,agentPlayerId=1012221,playerNick=Player12,"
            "playerAvatarId=1014443,agentNick=AgentN14,agentAvatarId=1016665 )"),
        of<Poker::CClubTableParticipationRequestInfo>(
            "CClubTableParticipationRequestInfo",
            [](Poker::CClubTableParticipationRequestInfo& r)
            {
                // The first seven fields and their values are those of the membership request
                // above. That is allowed, since expectDistinctValues starts with an empty set for
                // each table and values need to differ only within one record. This one takes 73
                // bytes and has no gates.
                r.m_id = 268567042;
                r.m_clubId = 1003333;
                r.m_playerId = 268698628;
                r.m_reviewed = true;
                r.m_accepted = true;
                r.m_requestTimestamp = CStringUtf8("2026-08-08 10:07:00");
                r.m_decisionTimestamp = CStringUtf8("2026-09-09 10:08:00");
                // A negative amount between a time stamp and a text: 9007 is 281 * 32 + 15, so the
                // wire shows 6F 19 01. If the sign were lost, the header would be 4F and the
                // length would stay the same.
                r.m_buyIn = -9007;
                r.m_playerNick = CStringUtf8("Player10");
                r.m_playerAvatarId = 1012221;
            },
            {
                u32("id", 268567042),
                u32("clubId", 1003333),
                u32("playerId", 268698628),
                boolean("reviewed"),
                boolean("accepted"),
                str("requestTimestamp", "2026-08-08 10:07:00"),
                str("decisionTimestamp", "2026-09-09 10:08:00"),
                amount("buyIn", -9007),
                str("playerNick", "Player10"),
                u32("playerAvatarId", 1012221),
            },
            "ClubTableParticipationRequestInfo( "
            "id=268567042,clubId=1003333,playerId=268698628,reviewed=1,accepted=1,requestTimestamp=2026-08-"
            "08 10:07:00,decisionTimestamp=2026-09-09 "
            "10:08:00,buyIn=-9007,playerNick=Player10,playerAvatarId=1012221 )"),
        of<Poker::CClubTournamentRegistrationRequestInfo>(
            "CClubTournamentRegistrationRequestInfo",
            [](Poker::CClubTournamentRegistrationRequestInfo& r)
            {
                r.m_id = 268567042;
                r.m_clubId = 1003333;
                // This id travels between clubId and playerId, but the expected text does not
                // print it. The byte comparison and the reading back are therefore what covers it.
                r.m_tournamentId = 268698628;
                r.m_playerId = 1005555;
                // The entry index is one byte, 0x10, not a 32-bit number like the ids before it. A
                // wider field would put three more bytes before the flags and move the rest of the
                // 75-byte record.
                r.m_playerEntryIdx = 16;
                r.m_reviewed = true;
                r.m_accepted = true;
                r.m_requestTimestamp = CStringUtf8("2026-10-10 10:09:00");
                r.m_decisionTimestamp = CStringUtf8("2026-11-11 10:10:00");
                r.m_playerNick = CStringUtf8("Player11");
                r.m_playerAvatarId = 269224972;
            },
            {
                u32("id", 268567042),
                u32("clubId", 1003333),
                u32("tournamentId", 268698628),
                u32("playerId", 1005555),
                u8("playerEntryIdx", 16),
                boolean("reviewed"),
                boolean("accepted"),
                str("requestTimestamp", "2026-10-10 10:09:00"),
                str("decisionTimestamp", "2026-11-11 10:10:00"),
                str("playerNick", "Player11"),
                u32("playerAvatarId", 269224972),
            },
            "ClubTournamentRegistrationRequestInfo( "
            "id=268567042,clubId=1003333,playerId=1005555,playerEntryIdx=16,reviewed=1,accepted=1,"
            "requestTimestamp=2026-10-10 10:09:00,decisionTimestamp=2026-11-11 "
            "10:10:00,playerNick=Player11,playerAvatarId=269224972 )"),
        of<Poker::CClubUnionMembershipRequestInfo>(
            "CClubUnionMembershipRequestInfo",
            [](Poker::CClubUnionMembershipRequestInfo& r)
            {
                // The first nine fields equal those of the club membership request, values
                // included; after requestText the two layouts part. Here the club's name, avatar
                // and search id follow, 93 bytes in all, where the other record goes on with
                // agentPlayerId.
                r.m_id = 268567042;
                r.m_clubId = 1003333;
                r.m_playerId = 268698628;
                r.m_reviewed = true;
                r.m_accepted = true;
                r.m_requestTimestamp = CStringUtf8("2026-08-08 10:07:00");
                r.m_decisionTimestamp = CStringUtf8("2026-09-09 10:08:00");
                r.m_comment = CStringUtf8("Commen9");
                r.m_requestText = CStringUtf8("Reques10");
                r.m_clubName = CStringUtf8("ClubNa11");
                // The avatar id goes before the search id. They have the same width, so only their
                // values, 0C 0C 0C 10 and AB 7A 0F 00, would show a swap.
                r.m_clubAvatarId = 269224972;
                r.m_clubSearchId = 1014443;
            },
            {
                u32("id", 268567042),
                u32("clubId", 1003333),
                u32("playerId", 268698628),
                boolean("reviewed"),
                boolean("accepted"),
                str("requestTimestamp", "2026-08-08 10:07:00"),
                str("decisionTimestamp", "2026-09-09 10:08:00"),
                str("comment", "Commen9"),
                str("requestText", "Reques10"),
                str("clubName", "ClubNa11"),
                u32("clubAvatarId", 269224972),
                u32("clubSearchId", 1014443),
            },
            "ClubUnionMembershipRequestInfo( "
            "id=268567042,clubId=1003333,playerId=268698628,reviewed=1,accepted=1,requestTimestamp=2026-08-"
            "08 10:07:00,decisionTimestamp=2026-09-09 "
            "10:08:00,comment=Commen9,requestText=Reques10,clubName=ClubNa11,clubAvatarId=269224972,"
            "clubSearchId=1014443 )"),
        of<Poker::CClubUnionInfo>(
            "CClubUnionInfo",
            [](Poker::CClubUnionInfo& r)
            {
                // With no gates, the 95 bytes are the same at version 0 and at the newest version.
                // As in CClubInfo, the id, name and creation stamp come first, but then the owner
                // club's id follows at once.
                r.m_id = 268567042;
                r.m_name = CStringUtf8("Name3");
                r.m_createdStamp = CStringUtf8("2026-05-05 10:04:00");
                r.m_unionOwnerClubId = 1005555;
                // The four letters of this record, 'A' to 'D', travel as single bytes and print as
                // the numbers 65 to 68. Only the letter in the balance list is printed as a name.
                r.m_gamePermissionSchema = 'A';
                r.m_archived = true;
                r.m_searchId = 268961800;
                r.m_maxClubsPerUnion = 1009999;
                // The two parts are neighbours of eight bytes each. Only their seventh byte
                // differs, 24 for 10.25 and 26 for 11.25, which is enough to show a swap.
                r.m_tableCreationComissionPart = 10.25;
                r.m_tournamentCreationComissionPart = 11.25;
                r.m_groupActivityId = 269224972;
                r.m_unionPlayerId = 1014443;
                r.m_maxRoleForUnionMembers = 'B';
                r.m_allowClubPurchaseChipsInUnion = 'C';
                r.m_allowTransferFromUnionToClub = 'D';
                r.m_useSeparateJackpotBank = true;
                // Four amounts in a row, three bytes each, with the signs running minus, plus,
                // plus, minus. This one travels as 77 32 02 and the next, 19007, as 5F 51 02, so
                // both the order and the sign bit are covered.
                r.m_badBeatJackpot = -18007;
                r.m_brenmoorBoardJackpot = 19007;
                r.m_smartJackpot = 20007;
                r.m_badBeatBrenmoorBoardJackpot = -21007;
                r.m_jackpotAutoTopUp = true;
                // The list closes the record, behind the last flag. 2303 is 71 * 32 + 31, so all
                // five low bits in the header are set and the amount travels as 5F 47 00.
                r.m_balanceList = {{'E', 2303}};
            },
            {
                u32("id", 268567042),
                str("name", "Name3"),
                str("createdStamp", "2026-05-05 10:04:00"),
                u32("unionOwnerClubId", 1005555),
                chr("gamePermissionSchema", 'A'),
                boolean("archived"),
                u32("searchId", 268961800),
                u32("maxClubsPerUnion", 1009999),
                f64("tableCreationComissionPart", 10.25),
                f64("tournamentCreationComissionPart", 11.25),
                u32("groupActivityId", 269224972),
                u32("unionPlayerId", 1014443),
                chr("maxRoleForUnionMembers", 'B'),
                chr("allowClubPurchaseChipsInUnion", 'C'),
                chr("allowTransferFromUnionToClub", 'D'),
                boolean("useSeparateJackpotBank"),
                amount("badBeatJackpot", -18007),
                amount("brenmoorBoardJackpot", 19007),
                amount("smartJackpot", 20007),
                amount("badBeatBrenmoorBoardJackpot", -21007),
                boolean("jackpotAutoTopUp"),
                count("balanceList", Form::u32, 1),
                chr("balanceList[0].moneyType", 'E'),
                amount("balanceList[0].amount", 2303),
            },
            "ClubUnionInfo( id=268567042, name=Name3, createdStamp=2026-05-05 10:04:00, "
            "unionOwnerClubId=1005555, gamePermissionSchema=65, archived=1, searchId=268961800, "
            "maxClubsPerUnion=1009999, tableCreationComissionPart=10.25, "
            "tournamentCreationComissionPart=11.25, "
            "groupActivityId=269224972, unionPlayerId=1014443, maxRoleForUnionMembers=66, "
            "allowClubPurchaseChipsInUnion=67, allowTransferFromUnionToClub=68, useSeparateJackpotBank=1, "
            "badBeatJackpot=-18007, brenmoorBoardJackpot=19007, smartJackpot=20007, "
            "badBeatBrenmoorBoardJackpot=-21007, jackpotAutoTopUp=1, balanceListSize=1\n[0] (mt.money-22, "
            "2303)\n"
            " )"),
        of<Poker::CClubMembershipInviteInfo>(
            "CClubMembershipInviteInfo",
            [](Poker::CClubMembershipInviteInfo& r)
            {
                // This invite resembles the request records in its first five fields, but here the
                // comment comes before the two time stamps, not after them. The order in the table
                // matters for that reason; the record takes 65 bytes and has no gates.
                r.m_id = 268567042;
                r.m_clubId = 1003333;
                r.m_playerId = 268698628;
                r.m_reviewed = true;
                r.m_accepted = true;
                r.m_comment = CStringUtf8("Commen7");
                // Both stamps take 21 bytes, so the different dates are what shows that the invite
                // goes before the decision.
                r.m_inviteTimestamp = CStringUtf8("2026-09-09 10:08:00");
                r.m_decisionTimestamp = CStringUtf8("2026-10-10 10:09:00");
            },
            {
                u32("id", 268567042),
                u32("clubId", 1003333),
                u32("playerId", 268698628),
                boolean("reviewed"),
                boolean("accepted"),
                str("comment", "Commen7"),
                str("inviteTimestamp", "2026-09-09 10:08:00"),
                str("decisionTimestamp", "2026-10-10 10:09:00"),
            },
            "ClubMembershipInviteInfo( "
            "id=268567042,clubId=1003333,playerId=268698628,reviewed=1,accepted=1,comment=Commen7,"
            "inviteTimestamp=2026-09-09 10:08:00,decisionTimestamp=2026-10-10 10:09:00 )"),
        of<Poker::CClubMemberInfo>(
            "CClubMemberInfo",
            [](Poker::CClubMemberInfo& r)
            {
                // The only field that travels at each version: up to 192 the record is just these
                // four bytes. The gates 193 and 195 make the case run at 0, 192, 193, 194, 195 and
                // the newest version.
                r.m_playerId = 268567042;
                r.m_totalGames = 1003333;
                r.m_totalHands = 268698628;
                // Carried from 193 on and not retired, so it stays in place when the amounts
                // behind it change at 195.
                r.m_totalRake = 5007;
                // This amount and the next travel at versions 193 and 194 only, as retiredIn(195)
                // excludes 195 itself. A blank record that reads the newest form cannot get them
                // back; the comparison of the two texts still holds because the newest text does
                // not print them.
                r.m_totalSumFromTable = -6007;
                r.m_totalSumToTable = 7007;
                // From 195 on this amount and the fee take the place of the retired pair. The
                // record is 21 bytes long at 194 and at 195 alike, so the length gives no hint of
                // a wrong gate. The last six bytes do: 77 BB 00 5F DA 00 at 194 become 47 FA 00 6F
                // 19 01 at 195.
                r.m_totalSumResult = 8007;
                r.m_totalFee = -9007;
            },
            {
                u32("playerId", 268567042),
                u32("totalGames", 1003333).gate(193),
                u32("totalHands", 268698628).gate(193),
                amount("totalRake", 5007).gate(193),
                amount("totalSumFromTable", -6007).gate(193).retiredIn(195),
                amount("totalSumToTable", 7007).gate(193).retiredIn(195),
                amount("totalSumResult", 8007).gate(195),
                amount("totalFee", -9007).gate(195),
            },
            "ClubMemberInfo( "
            "playerId=268567042totalGames=1003333totalHands=268698628totalRake=5007totalSumResult="
            "8007totalFee=-9007 )"),
        of<Poker::CClubFeatureInfo>(
            "CClubFeatureInfo",
            [](Poker::CClubFeatureInfo& r)
            {
                // No gates and 45 bytes: an id, a letter, a flag, a time stamp, four 32-bit
                // numbers and two flags at the end.
                r.m_clb = 268567042;
                // The letter travels as 0x41, and this record prints it by name, as default, not
                // as 65 like playerRole in CClubInfo. The text therefore depends on the converter
                // tables loaded in SetUp.
                r.m_FT = 'A';
                r.m_on = true;
                r.m_exp = CStringUtf8("2026-06-06 10:05:00");
                r.m_expc = 268830214;
                r.m_lvl = 1007777;
                // The names of this field and the next differ in two letters only, so they are
                // easy to mix up in the lambda or the table. Their bytes, 08 08 08 10 and 4F 69 0F
                // 00, would show it.
                r.m_lcmmgr = 268961800;
                r.m_lcmmbr = 1009999;
                r.m_latcu = true;
                r.m_latju = true;
            },
            {
                u32("clb", 268567042),
                chr("FT", 'A'),
                boolean("on"),
                str("exp", "2026-06-06 10:05:00"),
                u32("expc", 268830214),
                u32("lvl", 1007777),
                u32("lcmmgr", 268961800),
                u32("lcmmbr", 1009999),
                boolean("latcu"),
                boolean("latju"),
            },
            "CClubFeatureInfo( clb=268567042, FT=default, on=1, exp=2026-06-06 10:05:00, expc=268830214, "
            "lvl=1007777, lcmmgr=268961800, lcmmbr=1009999, latcu=1, latju=1 )"),
        of<Poker::CClubPlayerOfAgentInfo>(
            "CClubPlayerOfAgentInfo",
            [](Poker::CClubPlayerOfAgentInfo& r)
            {
                // The gates are 198, 203 and 209. The record takes 158 bytes up to 197, 161 from
                // 198 with sumInTournament, 207 from 203 with the login fields and the last
                // activity, and 213 from 209 with the two weekly table sums.
                r.m_agentPlayerId = 268567042;
                r.m_playerId = 1003333;
                // The three groups m_total, m_week and m_lastWeek have the same eleven members,
                // nine amounts and two 32-bit counts, which makes 35 bytes each. In the table and
                // the text they are told apart by a prefix: none, week and lastWeek.
                r.m_total.sumToTable = 4007;
                r.m_total.sumCommission = 5007;
                r.m_total.sumFromTable = -6007;
                r.m_total.sumRake = 7007;
                r.m_total.sumGames = 268961800;
                r.m_total.sumHands = 1009999;
                r.m_total.sumInsurance = 10007;
                // Unlike the jackpot sums of CClubInfo, which start at 189, those of this record
                // have no gate and travel at each version.
                r.m_total.sumJackpot = 11007;
                r.m_total.sumJackpotFee = -12007;
                r.m_total.trnClubResult = 13007;
                r.m_total.trnClubFee = 14007;
                // The second group follows the first with no stamp or count between them. This
                // amount is 468 * 32 + 31 and negative, so the group begins with 7F D4 01.
                r.m_week.sumToTable = -15007;
                r.m_week.sumCommission = 16007;
                r.m_week.sumFromTable = 17007;
                r.m_week.sumRake = -18007;
                r.m_week.sumGames = 1021109;
                r.m_week.sumHands = 269751316;
                r.m_week.sumInsurance = -21007;
                r.m_week.sumJackpot = 22007;
                r.m_week.sumJackpotFee = 23007;
                r.m_week.trnClubResult = -24007;
                r.m_week.trnClubFee = 25007;
                // The stamp follows its group, and the last week's group begins right after it.
                // m_total has no stamp, so the 21 bytes here are the first break in the run of
                // sums.
                r.m_weekCheckStamp = CStringUtf8("2026-03-27 10:26:00");
                r.m_lastWeek.sumToTable = -27007;
                r.m_lastWeek.sumCommission = 28007;
                r.m_lastWeek.sumFromTable = 29007;
                r.m_lastWeek.sumRake = -30007;
                r.m_lastWeek.sumGames = 1034441;
                r.m_lastWeek.sumHands = 270540832;
                r.m_lastWeek.sumInsurance = -33007;
                r.m_lastWeek.sumJackpot = 34007;
                r.m_lastWeek.sumJackpotFee = 35007;
                r.m_lastWeek.trnClubResult = -36007;
                r.m_lastWeek.trnClubFee = 37007;
                r.m_lastWeekCheckStamp = CStringUtf8("2026-03-11 10:38:00");
                r.m_sumOnTable = -39007;
                // Carried from 198 on, as in CClubInfo. sumOnTable before it has no gate, so up to
                // 197 the record ends there.
                r.m_sumInTournament = 40007;
                // Three fields start together at 203: this stamp, the session id and the last
                // activity, 46 bytes in all. A reader has to take all three or none, as nothing on
                // the wire marks their presence but the version.
                r.m_lastLogin = CStringUtf8("2026-06-14 10:41:00");
                r.m_lastLoginSessionId = 271198762;
                r.m_lastActivity = CStringUtf8("2026-08-16 10:43:00");
                // The last two sums join at 209, so from 203 to 208 the record ends with the last
                // activity. They travel as 47 5F 05 and 6F 7E 05, and the different signs show in
                // the headers.
                r.m_weekSumOnTable = 44007;
                r.m_lastWeekSumOnTable = -45007;
            },
            {
                u32("agentPlayerId", 268567042),
                u32("playerId", 1003333),
                amount("sumToTable", 4007),
                amount("sumCommission", 5007),
                amount("sumFromTable", -6007),
                amount("sumRake", 7007),
                u32("sumGames", 268961800),
                u32("sumHands", 1009999),
                amount("sumInsurance", 10007),
                amount("sumJackpot", 11007),
                amount("sumJackpotFee", -12007),
                amount("trnClubResult", 13007),
                amount("trnClubFee", 14007),
                amount("weekSumToTable", -15007),
                amount("weekSumCommission", 16007),
                amount("weekSumFromTable", 17007),
                amount("weekSumRake", -18007),
                u32("weekSumGames", 1021109),
                u32("weekSumHands", 269751316),
                amount("weekSumInsurance", -21007),
                amount("weekSumJackpot", 22007),
                amount("weekSumJackpotFee", 23007),
                amount("weekTrnClubResult", -24007),
                amount("weekTrnClubFee", 25007),
                str("weekCheckStamp", "2026-03-27 10:26:00"),
                amount("lastWeekSumToTable", -27007),
                amount("lastWeekSumCommission", 28007),
                amount("lastWeekSumFromTable", 29007),
                amount("lastWeekSumRake", -30007),
                u32("lastWeekSumGames", 1034441),
                u32("lastWeekSumHands", 270540832),
                amount("lastWeekSumInsurance", -33007),
                amount("lastWeekSumJackpot", 34007),
                amount("lastWeekSumJackpotFee", 35007),
                amount("lastWeekTrnClubResult", -36007),
                amount("lastWeekTrnClubFee", 37007),
                str("lastWeekCheckStamp", "2026-03-11 10:38:00"),
                amount("sumOnTable", -39007),
                amount("sumInTournament", 40007).gate(198),
                str("lastLogin", "2026-06-14 10:41:00").gate(203),
                u32("lastLoginSessionId", 271198762).gate(203),
                str("lastActivity", "2026-08-16 10:43:00").gate(203),
                amount("weekSumOnTable", 44007).gate(209),
                amount("lastWeekSumOnTable", -45007).gate(209),
            },
            "ClubPlayerOfAgentInfo( agentPlayerId=268567042, playerId=1003333, sumToTable=4007, "
            "sumCommission=5007, sumFromTable=-6007, sumRake=7007, sumGames=268961800, sumHands=1009999, "
            "sumInsurance=10007, sumJackpot=11007, sumJackpotFee=-12007, trnClubResult=13007, "
            "trnClubFee=14007, "
            "weekSumToTable=-15007, weekSumCommission=16007, weekSumFromTable=17007, weekSumRake=-18007, "
            "weekSumGames=1021109, weekSumHands=269751316, weekSumInsurance=-21007, weekSumJackpot=22007, "
            "weekSumJackpotFee=23007, weekTrnClubResult=-24007, weekTrnClubFee=25007, "
            "weekCheckStamp=2026-03-27 10:26:00, lastWeekSumToTable=-27007, lastWeekSumCommission=28007, "
            "lastWeekSumFromTable=29007, lastWeekSumRake=-30007, lastWeekSumGames=1034441, "
            "lastWeekSumHands=270540832, lastWeekSumInsurance=-33007, lastWeekSumJackpot=34007, "
            "lastWeekSumJackpotFee=35007, lastWeekTrnClubResult=-36007, lastWeekTrnClubFee=37007, "
            "lastWeekCheckStamp=2026-03-11 10:38:00, sumOnTable=-39007, sumInTournament=40007, "
            "lastLogin=2026-06-14 10:41:00, lastLoginSessionId=271198762, lastActivity=2026-08-16 10:43:00, "
            "weekSumOnTable=44007, lastWeekSumOnTable=-45007 )"),
    });
}

}  // namespace

}  // namespace zad_golden_clubs_test
