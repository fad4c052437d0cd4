/*
 * Checks that the sticker record and its cache counterpart share one wire form and one text.
 * Defaults are compared for both classes, then bytes written by the first are read and written
 * again by the second.
 */
#include "protocol/records/sticker_info.h"

#include <gtest/gtest.h>

#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_sticker_info_test
{

namespace
{

using Poker::CInterserverTableListCacheStickerInfo;
using Poker::CStickerInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

TEST(StickerInfoTest, DefaultsOfBothClasses)
{
    // The five ids take 20 bytes, the empty time stamp 2 for its length, the show time 4 and the
    // active flag 1.
    const Bytes expected(27, 0);
    const char* text = "StickerInfo( id=0, tableId=0, srcPlayerId=0, destPlayerId=0, stickerProductId=0, "
                       "beginTimeStamp=, showTimeSeconds=0, active=0 )";
    EXPECT_EQ(bytesOf(CStickerInfo(), 248), expected);
    EXPECT_EQ(bytesOf(CInterserverTableListCacheStickerInfo(), 248), expected);
    EXPECT_EQ(str(CStickerInfo().toString(248)), text);
    EXPECT_EQ(str(CInterserverTableListCacheStickerInfo().toString(248)), text);
}

TEST(StickerInfoTest, RoundTripThroughTheCacheClass)
{
    CStickerInfo sticker;
    sticker.m_id = 1;
    sticker.m_tableId = 2;
    sticker.m_srcPlayerId = 3;
    sticker.m_destPlayerId = 4;
    sticker.m_stickerProductId = 5;
    sticker.m_beginTimeStamp = "2026-12-13 20:00:00";
    sticker.m_showTimeSeconds = -1;
    sticker.m_active = true;
    const Bytes bytes = bytesOf(sticker, 248);
    // The time stamp adds its 19 characters to the 27 bytes of an empty record.
    EXPECT_EQ(bytes.size(), 27u + 19u);
    // The record ends with the show time, where -1 is four FF bytes, and the active flag.
    EXPECT_EQ(Bytes(bytes.end() - 5, bytes.end()), hex({0xFF, 0xFF, 0xFF, 0xFF, 1}));

    CInterserverTableListCacheStickerInfo cached;
    readAll(cached, bytes, 248);
    EXPECT_EQ(bytesOf(cached, 248), bytes);
    EXPECT_EQ(str(cached.toString(248)),
              "StickerInfo( id=1, tableId=2, srcPlayerId=3, destPlayerId=4, stickerProductId=5, "
              "beginTimeStamp=2026-12-13 20:00:00, showTimeSeconds=-1, active=1 )");

    // Any non-zero byte is true.
    Bytes odd = bytes;
    // The flag is the last byte, so changing it leaves the other fields intact.
    odd.back() = 7;
    CStickerInfo back;
    readAll(back, odd, 248);
    EXPECT_TRUE(back.m_active);
}

}  // namespace

}  // namespace zad_sticker_info_test
