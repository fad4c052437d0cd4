/*
 * Checks three small club records, for a member, a membership invite and a feature, by their exact
 * bytes and printed text. The member record changes shape with the protocol version, so it is
 * written at several versions and also read into a record that already holds values, to show which
 * fields a read resets and which it leaves alone. The invite and feature tests start from default
 * records, then send filled ones through a write and a read, with odd input such as a boolean byte
 * of 9, broken UTF-8 and unknown letters.
 */
#include "protocol/records/club_member_info.h"

#include <string>

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/records/club_feature_info.h"
#include "protocol/records/club_membership_invite_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_club_member_info_test
{

namespace
{

using Poker::CClubFeatureInfo;
using Poker::CClubMemberInfo;
using Poker::CClubMembershipInviteInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

class ClubMemberInfoTest : public ::testing::Test
{
protected:
    // Done once for the suite, before the feature test expects keys such as cft.level in its text.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// The values differ from each other, so swapped fields show up. Most are small enough for a
// one-byte amount, while -6 tests the sign and 1000 the longer form.
CClubMemberInfo member()
{
    CClubMemberInfo info;
    info.m_playerId = 7;
    info.m_totalGames = 1;
    info.m_totalHands = 2;
    info.m_totalRake = 3;
    info.m_totalSumFromTable = 4;
    info.m_totalSumToTable = 5;
    info.m_totalSumResult = -6;
    info.m_totalFee = 1000;
    return info;
}

TEST_F(ClubMemberInfoTest, WireAndTextByVersion)
{
    struct Case
    {
        std::uint32_t version;
        Bytes bytes;
        const char* text;
    };
    // Version 192 sends only the id. Versions 193 and 194 add two four-byte counters, the rake and
    // the from-table and to-table sums. From 195 on, the result and the fee take the place of
    // those two sums. In the longer form 1000 is 31 x 32 + 8: 0x48 carries the 8 beside the 0x40
    // bit, and 1F 00 carries the 31.
    const Case cases[] = {
        {192, hex({7, 0, 0, 0}), "ClubMemberInfo( playerId=7 )"},
        {193, hex({7, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 4, 5}),
         "ClubMemberInfo( playerId=7totalGames=1totalHands=2totalRake=3totalSumFromTable=4totalSumToTable=5 "
         ")"},
        {194, hex({7, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 4, 5}),
         "ClubMemberInfo( playerId=7totalGames=1totalHands=2totalRake=3totalSumFromTable=4totalSumToTable=5 "
         ")"},
        // -6 is the sign bit and 6; 1000 takes two bytes after the first.
        {195, hex({7, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0x26, 0x48, 0x1F, 0x00}),
         "ClubMemberInfo( playerId=7totalGames=1totalHands=2totalRake=3totalSumResult=-6totalFee=1000 )"},
        {248, hex({7, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0x26, 0x48, 0x1F, 0x00}),
         "ClubMemberInfo( playerId=7totalGames=1totalHands=2totalRake=3totalSumResult=-6totalFee=1000 )"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(bytesOf(member(), c.version), c.bytes);
        EXPECT_EQ(str(member().toString(c.version)), c.text);
    }
}

// A read into a filled record: which fields change at each version.
TEST_F(ClubMemberInfoTest, ReadIntoFilledRecord)
{
    // Differs from member() in each field, so the value found after a read tells whether it was
    // read, reset or kept.
    CClubMemberInfo incoming;
    incoming.m_playerId = 70;
    incoming.m_totalGames = 10;
    incoming.m_totalHands = 20;
    incoming.m_totalRake = 30;
    incoming.m_totalSumFromTable = 40;
    incoming.m_totalSumToTable = 50;
    incoming.m_totalSumResult = 60;
    incoming.m_totalFee = 80;

    struct Expect
    {
        std::uint32_t version;
        std::uint32_t games, hands;
        std::int64_t rake, fromTable, toTable, result, fee;
    };
    // Fields missing at a version are not all treated alike. Games, hands, rake, result and fee
    // become 0, but the from-table and to-table sums keep the target's old 4 and 5, at 192 as well
    // as at 195.
    const Expect cases[] = {
        {192, 0, 0, 0, 4, 5, 0, 0},
        {194, 10, 20, 30, 40, 50, 0, 0},
        {195, 10, 20, 30, 4, 5, 60, 80},
    };
    for (const Expect& e : cases)
    {
        SCOPED_TRACE(e.version);
        CClubMemberInfo target = member();
        readAll(target, bytesOf(incoming, e.version), e.version);
        EXPECT_EQ(target.m_playerId, 70u);
        EXPECT_EQ(target.m_totalGames, e.games);
        EXPECT_EQ(target.m_totalHands, e.hands);
        EXPECT_EQ(target.m_totalRake, e.rake);
        EXPECT_EQ(target.m_totalSumFromTable, e.fromTable);
        EXPECT_EQ(target.m_totalSumToTable, e.toTable);
        EXPECT_EQ(target.m_totalSumResult, e.result);
        EXPECT_EQ(target.m_totalFee, e.fee);
    }
}

TEST_F(ClubMemberInfoTest, InviteDefaultAndRoundTrip)
{
    const CClubMembershipInviteInfo empty;
    // Three four-byte ids, two one-byte flags and three empty strings of two length bytes each: 12
    // + 2 + 6 = 20.
    EXPECT_EQ(bytesOf(empty, 248), Bytes(20, 0));
    EXPECT_EQ(
        str(empty.toString(248)),
        "ClubMembershipInviteInfo( id=0,clubId=0,playerId=0,reviewed=0,accepted=0,comment=,inviteTimestamp=,"
        "decisionTimestamp= )");

    CClubMembershipInviteInfo invite;
    invite.m_id = 1;
    invite.m_clubId = 2;
    invite.m_playerId = 3;
    invite.m_reviewed = true;
    invite.m_comment = "join us";
    invite.m_inviteTimestamp = "2026-12-13 20:00:00";
    const Bytes bytes = bytesOf(invite, 100);
    // The comment adds its 7 characters and the invite stamp its 19; their length bytes are
    // already among the 20.
    EXPECT_EQ(bytes.size(), 20u + 7 + 19);
    Bytes odd = bytes;
    // The ids fill bytes 0 to 11 and reviewed is byte 12, which puts accepted at 13.
    odd[13] = 9;  // accepted: any non-zero byte is true
    CClubMembershipInviteInfo back;
    readAll(back, odd, 100);
    EXPECT_EQ(str(back.toString(100)),
              "ClubMembershipInviteInfo( id=1,clubId=2,playerId=3,reviewed=1,accepted=1,comment=join us,"
              "inviteTimestamp=2026-12-13 20:00:00,decisionTimestamp= )");

    // Invalid UTF-8 in the comment throws; the fields before it keep their new values.
    Bytes bad = hex({5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 0, 0, 2, 0, 0xC3, 0x28, 0, 0, 0, 0});
    CClubMembershipInviteInfo target;
    Poker::CInStream in(bad.data(), bad.size(), 248);
    // C3 opens a two-byte UTF-8 sequence, and 28 is not a valid second byte. The exception leaves
    // the record partly updated, so a caller that catches it must not take the target as
    // unchanged.
    EXPECT_ANY_THROW(target.read(in));
    EXPECT_EQ(target.m_playerId, 7u);
}

TEST_F(ClubMemberInfoTest, FeatureDefaultAndLetters)
{
    const CClubFeatureInfo feature;
    const Bytes bytes = bytesOf(feature, 248);
    // The 19 is the length of the default exp text; its two length bytes are part of the 26.
    EXPECT_EQ(bytes.size(), 26u + 19);
    EXPECT_EQ(bytes[4], 'X');
    EXPECT_EQ(
        str(feature.toString(248)),
        "CClubFeatureInfo( clb=0, FT=cft.unknown, on=0, exp=0000-00-00 00:00:00, expc=0, lvl=0, lcmmgr=0, "
        "lcmmbr=0, latcu=0, latju=0 )");

    struct Case
    {
        char letter;
        const char* key;
    };
    // 'X' has a key of its own, cft.unknown, while letters without one print as default. The last
    // letter has its high bit set, to check that such a byte also survives the trip.
    const Case cases[] = {{'X', "cft.unknown"}, {'L', "cft.level"}, {'Q', "default"}, {'\xE9', "default"}};
    for (const Case& c : cases)
    {
        CClubFeatureInfo level;
        level.m_clb = 4;
        level.m_FT = c.letter;
        level.m_on = true;
        level.m_expc = 5;
        level.m_lvl = 6;
        level.m_lcmmgr = 7;
        level.m_lcmmbr = 8;
        // Set while m_latcu stays false, so the two neighbouring flags cannot be swapped
        // unnoticed.
        level.m_latju = true;
        CClubFeatureInfo back;
        readAll(back, bytesOf(level, 248), 248);
        // The stored letter must come back even when its text is only default, because the text
        // alone cannot tell 'Q' from '\xE9'.
        EXPECT_EQ(back.m_FT, c.letter);
        // fieldsToString gives the fields without the record name and brackets that toString puts
        // around them.
        EXPECT_EQ(str(back.fieldsToString()), std::string("clb=4, FT=") + c.key +
                                                  ", on=1, exp=0000-00-00 00:00:00, expc=5, lvl=6, lcmmgr=7, "
                                                  "lcmmbr=8, latcu=0, latju=1");
    }
}

}  // namespace

}  // namespace zad_club_member_info_test
