// Golden wire forms of the player and seat records: every field set to a value of its own,
// the bytes written out from the field tables below.

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/records/player_info.h"
#include "protocol/records/table_player_info.h"
#include "tests/protocol/records/golden.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_golden_players_test
{

namespace
{

using namespace golden;
using zad::base::CStringUtf8;

// The fields of a table player row, shared by its derived rows.
void fillTablePlayer(Poker::CTablePlayerInfo& r)
{
    // The four-byte values here are built from four different bytes, so swapped or shifted bytes
    // cannot produce the same wire form. The text shows the same number in decimal: 0x01020304 is
    // expected as playerId=16909060.
    r.m_playerId = 0x01020304;
    r.m_playerNick = CStringUtf8("nick");
    r.m_cash = 100000;
    r.m_playerRate = 0x11121314;
    r.m_playerAvatar = 300;
    r.m_playerLevel = 5;
    r.m_pro = true;
    // The table row lists this colour as i32, while CPlayerInfo lists its own proColor as u32.
    // With the top byte zero the value is positive either way, so both texts show 11259375.
    r.m_proColor = 0x00ABCDEF;
    r.m_displayName = CStringUtf8("Shown");
    r.m_playerCountryId = 0x21222324;
    // These two sit right after playerCountryId on the wire, but the text prints them later, after
    // leavedEntriesMask. The order of the text is therefore no guide to the order of the bytes.
    r.m_entryCnt = 7;
    r.m_extraEntryIdx = 6;
    r.m_bounty = true;
    // A negative amount, so the sign has to survive both in the bytes and in the text (-70).
    r.m_bntyKnockoutReward = -70;
    r.m_playerEntryIdx = 3;
    // The wire row is a character, yet the text shows its code: 'E' is expected as entryState=69.
    // CPlayerInfo's gender, by contrast, prints as the letter itself.
    r.m_entryState = 'E';
    r.m_leavedEntriesMask = 0x12;
    r.m_seatIdx = 4;
    r.m_isSeatReserved = true;
    r.m_playerName = CStringUtf8("Ann");
    r.m_playerFamilyName = CStringUtf8("Berg");
    r.m_tag2 = CStringUtf8("tag2");
    r.m_lastPlayerActivity = CStringUtf8("2026-03-04 05:06:07");
    // Printed as 1, unlike pro, bounty and isSeatReserved, which print as true.
    r.m_isRabbitHuntingPurchased = true;
    // Two elements give three rows: the count 2, then each value as a u32. The text folds them
    // into stickerListSize=2[825373492,1094861636].
    r.m_stickers = {0x31323334, 0x41424344};
}

// Rows stand in wire order, which is also the order of the assignments in fillTablePlayer; a new
// field needs a line in both, and in kTablePlayerText if it is printed. boolean() takes only a
// name, and the flags listed here are all set to true by the filler. The sticker count carries the
// same gate as its elements, since a count of 2 without the elements would make the following
// bytes unreadable.
Table tablePlayerFields()
{
    return {
        u32("playerId", 0x01020304),
        str("playerNick", "nick"),
        amount("cash", 100000),
        u32("playerRate", 0x11121314),
        varu("playerAvatar", 300),
        varu("playerLevel", 5),
        boolean("pro"),
        i32("proColor", 0x00ABCDEF),
        str("displayName", "Shown"),
        u32("playerCountryId", 0x21222324),
        u8("entryCnt", 7),
        u8("extraEntryIdx", 6),
        boolean("bounty"),
        amount("bntyKnockoutReward", -70),
        u8("playerEntryIdx", 3),
        chr("entryState", 'E'),
        u8("leavedEntriesMask", 0x12),
        u8("seatIdx", 4),
        boolean("isSeatReserved"),
        str("playerName", "Ann"),
        str("playerFamilyName", "Berg"),
        str("tag2", "tag2"),
        str("lastPlayerActivity", "2026-03-04 05:06:07"),
        boolean("is-rabbit-hunting-purchased"),
        count("stickers", Form::u32, 2).gate(243),
        u32("stickers[0]", 0x31323334).gate(243),
        u32("stickers[1]", 0x41424344).gate(243),
    };
}

// Only the inner part of the text, without record name or brackets, so that CTablePlayerInfo and
// CTablePlayerInfoEx can wrap it in their own. The users start from a std::string because two
// character arrays cannot be joined with +.
const char kTablePlayerText[] =
    "playerId=16909060, playerNick=nick, cash=100000, playerRate=286397204, playerAvatar=300, playerLevel=5, "
    "pro=true, proColor=11259375, displayName=Shown, playerCountryId=555885348, bounty=true, "
    "bntyKnockoutReward=-70, playerEntryIdx=3, entryState=69, leavedEntriesMask=18, entryCnt=7, "
    "extraEntryIdx=6, "
    "seatIdx=4, isSeatReserved=true, playerName=Ann, playerFamilyName=Berg, tag2=tag2, "
    "lastPlayerActivity=2026-03-04 05:06:07, is-rabbit-hunting-purchased=1, "
    "stickerListSize=2[825373492,1094861636]";

class GoldenPlayers : public ::testing::Test
{
protected:
    // GoogleTest runs this before the test body, so the converters are set up before a record is
    // turned into text.
    void SetUp() override { initValueTextConverters(); }
};

TEST_F(GoldenPlayers, WireAndText)
{
    expectGolden({
        of<Poker::CPlayerInfo>(
            "CPlayerInfo",
            [](Poker::CPlayerInfo& r)
            {
                r.m_id = 0x01020304;
                // Three separate strings on the wire, but one entry in the text, in the order
                // first, family, middle: name=Ann Berg C.
                r.m_firstName = CStringUtf8("Ann");
                r.m_familyName = CStringUtf8("Berg");
                r.m_middleName = CStringUtf8("C");
                r.m_nick = CStringUtf8("nick");
                r.m_city = CStringUtf8("Oslo");
                // Sent on the wire but absent from the expected text, so printing this field would
                // make the case fail.
                r.m_unprintedText = CStringUtf8("hidden");
                r.m_chatDisabled = true;
                r.m_blocked = true;
                r.m_upTime = 0x11121314;
                // On the wire avatar comes before gender; in the text it comes after.
                r.m_avatar = 300;
                r.m_gender = 'F';
                // The varu rows of this record use values of different widths: 127 is the largest
                // that fits seven bits, numRegSteps 200 needs eight and avatar 300 needs nine.
                r.m_lvl = 127;
                r.m_needApprove = true;
                r.m_rate = 0x21222324;
                r.m_chatBanned = true;
                r.m_chatBanningLimit = CStringUtf8("2026-01-02");
                r.m_affiliate = true;
                r.m_tag = CStringUtf8("tag1");
                r.m_pro = true;
                r.m_proColor = 0x00ABCDEF;
                r.m_displayName = CStringUtf8("Shown");
                r.m_blockingReason = 'R';
                r.m_tag2 = CStringUtf8("tag2");
                r.m_preferedCurrencyId = 0x31323334;
                r.m_isRabbitHuntingPurchased = true;
                r.m_skinId = 0x41424344;
                // Near the end of the wire form, after skinId, but printed much earlier, between
                // displayName and blocking-reason.
                r.m_playerCountryId = 0x51525354;
                r.m_numRegSteps = 200;
            },
            {
                u32("id", 0x01020304),
                str("firstName", "Ann"),
                str("familyName", "Berg"),
                str("middleName", "C"),
                str("nick", "nick"),
                str("city", "Oslo"),
                str("unprintedText", "hidden"),
                boolean("chatDisabled"),
                boolean("blocked"),
                u32("upTime", 0x11121314),
                varu("avatar", 300),
                chr("gender", 'F'),
                varu("lvl", 127),
                boolean("needApprove"),
                u32("rate", 0x21222324),
                boolean("chatBanned"),
                str("chatBanningLimit", "2026-01-02"),
                boolean("affiliate"),
                str("tag", "tag1"),
                boolean("pro"),
                u32("proColor", 0x00ABCDEF),
                str("displayName", "Shown"),
                chr("blocking-reason", 'R'),
                str("tag2", "tag2"),
                u32("prefered-currency-id", 0x31323334),
                boolean("is-rabbit-hunting-purchased"),
                u32("skinId", 0x41424344),
                u32("playerCountryId", 0x51525354),
                varu("numRegSteps", 200),
            },
            "CPlayerInfo( id=16909060, name=Ann Berg C, nick=nick, city=Oslo, chatDisabled=true, "
            "blocked=true, "
            "upTime=286397204, gender=F, avatar=300, lvl=127, needApprove=1, rate=555885348, "
            "chatBanned=true, "
            "chatBanningLimit=2026-01-02, affiliate=true, tag=tag1, pro=true, proColor=11259375, "
            "displayName=Shown, "
            "playerCountryId=1364349780, blocking-reason=R, tag2=tag2, prefered-currency-id=825373492, "
            "is-rabbit-hunting-purchased=1, skinId=1094861636, numRegSteps=200 )"),
        of<Poker::CTablePlayerInfo>("CTablePlayerInfo", fillTablePlayer, tablePlayerFields(),
                                    std::string("CTablePlayerInfo( ") + kTablePlayerText + " )"),
        of<Poker::CTablePlayerInfoEx>(
            "CTablePlayerInfoEx",
            [](Poker::CTablePlayerInfoEx& r)
            {
                // The filler takes a CTablePlayerInfo reference, so it sets just the base part and
                // the lambda adds what the derived record has. On the wire chatDisabled follows
                // the base rows, stickers included, so its offset depends on whether the rows
                // gated at 243 are present.
                fillTablePlayer(r);
                r.m_chatDisabled = true;
            },
            tablePlayerFields() + Table{boolean("chatDisabled")},
            std::string("CTablePlayerInfoEx( ") + kTablePlayerText + ", chatDisabled=true )"),
        of<Poker::CClubTablePlayerInfoEx>(
            "CClubTablePlayerInfoEx",
            [](Poker::CClubTablePlayerInfoEx& r)
            {
                // This case passes no expected text, only the filler and the field table.
                fillTablePlayer(r);
                r.m_chatDisabled = true;
                r.m_clubPlayerRole = 'M';
                // Gated at 247 in the middle of the record: below that number clubAgentPlayerId
                // follows clubPlayerRole directly. The position of a row is fixed by the wire, not
                // by the size of its gate.
                r.m_clubPlayerAgentType = 'A';
                r.m_clubAgentPlayerId = 0x51525354;
                r.m_clubAgentPlayerNick = CStringUtf8("agent");
                r.m_clubCanApproveMemberRequests = true;
                r.m_clubAccessToAllGames = true;
                r.m_clubSumToTable = 1000;
                r.m_clubSumCommission = 2000000;
                r.m_clubSumFromTable = 3000;
                r.m_clubSumRake = 31;
                r.m_clubLastLogin = CStringUtf8("2026-05-06 07:08:09");
                r.m_clubSumGames = 0x61626364;
                r.m_clubSumHands = 0x71727374;
                // Result and fee are gated at 195, the next two sums at 198. At 196, for example,
                // clubSumFee is followed straight by the balances count.
                r.m_clubSumResult = -4000;
                r.m_clubSumFee = 29;
                r.m_clubSumOnTable = 5000;
                // Larger than 4294967295, the most an unsigned 32-bit number can hold, so an
                // amount cut to 32 bits would not match.
                r.m_clubSumInTournament = 6000000000LL;
                // One entry gives three rows: a u32 count of 1, the money type 'R' and the amount
                // 7000. Unlike the stickers, these rows have no gate.
                r.m_balances = {{'R', 7000}};
            },
            tablePlayerFields() +
                Table{
                    boolean("chatDisabled"),
                    u8("clubPlayerRole", 'M'),
                    u8("clubPlayerAgentType", 'A').gate(247),
                    u32("clubAgentPlayerId", 0x51525354),
                    str("clubAgentPlayerNick", "agent"),
                    boolean("clubCanApproveMemberRequests"),
                    boolean("clubAccessToAllGames").gate(247),
                    amount("clubSumToTable", 1000),
                    amount("clubSumCommission", 2000000),
                    amount("clubSumFromTable", 3000),
                    amount("clubSumRake", 31),
                    str("clubLastLogin", "2026-05-06 07:08:09"),
                    u32("clubSumGames", 0x61626364),
                    u32("clubSumHands", 0x71727374),
                    amount("clubSumResult", -4000).gate(195),
                    amount("clubSumFee", 29).gate(195),
                    amount("clubSumOnTable", 5000).gate(198),
                    amount("clubSumInTournament", 6000000000LL).gate(198),
                    count("balances", Form::u32, 1),
                    chr("balances[0].moneyType", 'R'),
                    amount("balances[0].amount", 7000),
                }),
    });
}

}  // namespace

}  // namespace zad_golden_players_test
