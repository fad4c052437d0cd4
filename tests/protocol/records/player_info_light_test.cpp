/*
 * Pins the wire bytes and printed text of four small player records: short player, connected
 * player, referral and group assignment. A table drives the main test, where a row holds a label,
 * a record filled in by a lambda, its hex bytes and its text. The other tests cover what a table
 * of good records can't show: the field text without the class name, flag bytes other than 0 and
 * 1, and input that must be refused. Refusal takes two forms here, a failed stream or an
 * exception.
 */
#include "protocol/records/player_info_light.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "protocol/records/connected_player_info.h"
#include "protocol/records/player_group_assignment.h"
#include "protocol/records/referal_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_player_info_light_test
{

namespace
{

using namespace Poker;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::with;
using recordtest::hex;
using recordtest::hexText;
using recordtest::readAll;
using recordtest::str;

TEST(PlayerDirectoryRecordsTest, BytesAndTexts)
{
    // Ids are four bytes, low byte first, and a text has a two-byte length in front, so an empty
    // one is 00 00. The avatar has a variable size: 5 fits one byte, while 200 is 1 * 128 + 72 and
    // goes out as C8 (72 plus the continue bit) and then 01.
    const std::vector<recordtest::RecordCase> cases = {
        {"default short player", with<CPlayerInfoLight>(), "00 00 00 00 00 00 00",
         "CPlayerInfoLight( id=0, avatar=0, nick= )"},
        {"avatar of two varint bytes", with<CPlayerInfoLight>([](auto& r) {
             r.m_id = 1;
             r.m_avatar = 200;
             r.m_nick = "Bo";
         }),
         "01 00 00 00 C8 01 02 00 42 6F", "CPlayerInfoLight( id=1, avatar=200, nick=Bo )"},
        {"avatar of one varint byte", with<CPlayerInfoLight>([](auto& r) { r.m_avatar = 5; }),
         "00 00 00 00 05 00 00", "CPlayerInfoLight( id=0, avatar=5, nick= )"},
        {"largest avatar", with<CPlayerInfoLight>([](auto& r) { r.m_avatar = 0xFFFFFFFFu; }),
         "00 00 00 00 FF FF FF FF 0F 00 00", "CPlayerInfoLight( id=0, avatar=4294967295, nick= )"},
        {"default connected player", with<CConnectedPlayerInfo>(), "00 00 00 00 00 00 00 00",
         "CConnectedPlayerInfo( id=0, nick=, ip= )"},
        {"connected player", with<CConnectedPlayerInfo>([](auto& r) {
             r.m_id = 3;
             r.m_nick = "n";
             r.m_ip = "1.2";
         }),
         "03 00 00 00 01 00 6E 03 00 31 2E 32", "CConnectedPlayerInfo( id=3, nick=n, ip=1.2 )"},
        {"default referral", with<CReferalInfo>(), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "CReferalInfo( rrplr=0, rlplr=0, rrplrn=, rlplnr=, iplr=0 )"},
        {"referral, iplr printed last", with<CReferalInfo>([](auto& r) {
             r.m_rrplr = 1;
             r.m_rlplr = 2;
             // Third on the wire, before both names, yet last in the text. The distinct values 1,
             // 2 and 3 make a swapped field visible.
             r.m_iplr = 3;
             r.m_rrplrn = "a";
             r.m_rlplnr = "b";
         }),
         "01 00 00 00 02 00 00 00 03 00 00 00 01 00 61 01 00 62",
         "CReferalInfo( rrplr=1, rlplr=2, rrplrn=a, rlplnr=b, iplr=3 )"},
        {"default group assignment", with<CPlayerGroupAssignment>(), "00 00 00 00 00 00 00 00 00 00",
         "CPlayerGroupAssignment( playerId=0 objectId=0 canObserve=0 canPlay=0 )"},
        {"group assignment", with<CPlayerGroupAssignment>([](auto& r) {
             r.m_playerId = 7;
             r.m_objectId = 8;
             r.m_canPlay = true;
         }),
         "07 00 00 00 08 00 00 00 00 01", "CPlayerGroupAssignment( playerId=7 objectId=8 canObserve=0 canPlay=1 )"},
    };
    // The same bytes and texts must come out for 0 and for 248, so a layout change tied to a
    // version in that range breaks this call.
    recordtest::expectBytesAndTexts(cases, {0u, 248u});
}

TEST(PlayerDirectoryRecordsTest, FieldsToStringAndBooleanBytes)
{
    CReferalInfo referral;
    referral.m_rrplr = 1;
    referral.m_iplr = 3;
    EXPECT_EQ(str(referral.fieldsToString()), "rrplr=1, rlplr=0, rrplrn=, rlplnr=, iplr=3");

    // A watch byte of 02 reads as true and goes out again as 01.
    CPlayerGroupAssignment assignment;
    readAll(assignment, hex({1, 0, 0, 0, 2, 0, 0, 0, 0x02, 0x00}), 248);
    EXPECT_TRUE(assignment.m_canObserve);
    EXPECT_FALSE(assignment.m_canPlay);
    EXPECT_EQ(hexText(bytesOf(assignment, 248)), "01 00 00 00 02 00 00 00 01 00");
    EXPECT_EQ(str(assignment.fieldsToString()), "playerId=1 objectId=2 canObserve=1 canPlay=0");
}

TEST(PlayerDirectoryRecordsTest, BadInput)
{
    // An avatar varint that never ends fails the stream; the nick keeps its value.
    CPlayerInfoLight player;
    player.m_nick = "keep";
    // After the id come six bytes with the continue bit set, while a 32-bit varint needs at most
    // five. The closing 00 00 would read as an empty nick, so "keep" would be lost if reading went
    // on past the bad avatar.
    const Bytes endless = hex({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00});
    CInStream in(endless.data(), endless.size(), 248);
    player.read(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(str(player.m_nick), "keep");

    // A name with invalid UTF-8 is refused by the text reader.
    CConnectedPlayerInfo connected;
    // The nick has length 1 and the single byte E9, which in UTF-8 starts a three-byte sequence
    // and can't stand alone. Here the reader throws, unlike the endless varint above, which just
    // marks the stream as failed.
    const Bytes badText = hex({1, 0, 0, 0, 0x01, 0x00, 0xE9, 0x00, 0x00});
    CInStream textIn(badText.data(), badText.size(), 248);
    EXPECT_ANY_THROW(connected.read(textIn));
}

}  // namespace

}  // namespace zad_player_info_light_test
