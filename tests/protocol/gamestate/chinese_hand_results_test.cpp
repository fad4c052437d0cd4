/*
 * Checks the byte layout, the read-back values and the text form of the hand-result types. The
 * usual path is to fill an object, serialize it with bytesOf, compare against literal bytes, then
 * load those bytes into a fresh object with readAll. Numbers travel low byte first, and points
 * shrink to 16 bits on the wire, so a round trip can change a value. The last type also has its
 * score merging tested, which works in memory without a stream.
 */
#include "protocol/gamestate/chinese_hand_results.h"

#include <gtest/gtest.h>

#include "protocol/core/protocol_version.h"
#include "tests/protocol/gamestate/gamestate_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chinese_hand_results_test
{

using namespace gamestatetest;
using Poker::CChineseHandResults;
using Poker::CChineseP2PResult;
using Poker::CChinesePlayerHandResult;
using Poker::CChinesePlayerHandResults;

namespace
{

// The expected bytes are the same for each of these versions, so a layout change tied to a version
// in this range has to show up here.
constexpr std::uint32_t kVersions[] = {0, 190, 248, Poker::kNewestProtocolVersion};

TEST(ChinesePlayerHandResults, DefaultWritesThreeNumberedRowsAtEveryVersion)
{
    const CChinesePlayerHandResults results(7);
    // Four bytes of player id, two of extraPoints, then a one-byte row count of 3. Each row takes
    // five bytes: its index as handType, then two bytes each for points and bonusPoints.
    const Bytes expected = hex({0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03,  //
                                0x00, 0x00, 0x00, 0x00, 0x00,              //
                                0x01, 0x00, 0x00, 0x00, 0x00,              //
                                0x02, 0x00, 0x00, 0x00, 0x00});
    for (std::uint32_t version : kVersions)
        EXPECT_EQ(bytesOf(results, version), expected) << version;
}

TEST(ChinesePlayerHandResults, SixteenBitPointsKeepTheirLowBitsAndSign)
{
    struct Case
    {
        std::int32_t points;
        int low;
        int high;
        std::int32_t readBack;
    };
    // 40000 is 0x9C40, sent as 40 9C; read back as a signed 16-bit value it becomes 40000 - 65536
    // = -25536. 65541 loses its upper half and returns as 5.
    const Case cases[] = {
        {-1, 0xFF, 0xFF, -1},
        {40000, 0x40, 0x9C, -25536},
        {32767, 0xFF, 0x7F, 32767},
        {-32768, 0x00, 0x80, -32768},
        {65536 + 5, 0x05, 0x00, 5},
    };
    for (const Case& c : cases)
    {
        CChinesePlayerHandResult row(4);
        row.points = c.points;
        row.bonusPoints = c.points;
        const Bytes bytes = bytesOf(row, 248);
        EXPECT_EQ(bytes, hex({0x04, c.low, c.high, c.low, c.high})) << c.points;

        CChinesePlayerHandResult back;
        readAll(back, bytes, 248);
        EXPECT_EQ(back.handType, 4);
        EXPECT_EQ(back.points, c.readBack) << c.points;
        EXPECT_EQ(back.bonusPoints, c.readBack) << c.points;
    }
}

TEST(ChinesePlayerHandResults, ReadTakesTheReceivedRows)
{
    CChinesePlayerHandResults source(9);
    source.extraPoints = -3;
    // A new object already holds three rows, so this drops two. The receiver below also starts
    // with three, and ends with one only if reading replaces its rows.
    source.rows.resize(1);
    source.rows[0].handType = -2;  // sign-extended back from the char
    source.rows[0].points = 6;

    CChinesePlayerHandResults back(1);
    readAll(back, bytesOf(source, 248), 248);
    EXPECT_EQ(back.playerId, 9u);
    EXPECT_EQ(back.extraPoints, -3);
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[0].handType, -2);
    EXPECT_EQ(back.rows[0].points, 6);

    // A count of zero must clear the three default rows too.
    CChinesePlayerHandResults none(1);
    readAll(none, hex({0x01, 0, 0, 0, 0, 0, 0x00}), 248);
    EXPECT_TRUE(none.rows.empty());
}

TEST(ChinesePlayerHandResults, ShortDataFailsTheStreamWithoutInventingRows)
{
    // 200 rows announced, one and a half present.
    const Bytes bytes = hex({0x01, 0, 0, 0, 0, 0, 200, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x02});
    CChinesePlayerHandResults back;
    Poker::CInStream in(bytes.data(), bytes.size(), 248);
    back.read(in);
    EXPECT_TRUE(in.failed());
    // Either zero or one row is accepted, so keeping the complete first row is optional; the
    // half-read second one must not appear.
    EXPECT_LE(back.rows.size(), 1u);
}

TEST(ChinesePlayerHandResults, Texts)
{
    CChinesePlayerHandResults results(12);
    results.extraPoints = -4;
    results.rows.resize(2);
    results.rows[1].points = 3;
    results.rows[1].bonusPoints = -1;
    EXPECT_EQ(str(results.toString(248)),
              "CChinesePlayerHandResults( playerId=12, extraPoints=-4 )\n"
              "    0. CChinesePlayerHandResult( handType=0, points=0, bonusPoints=0 )\n"
              "    1. CChinesePlayerHandResult( handType=1, points=3, bonusPoints=-1 )\n");
}

TEST(ChineseP2PResult, WireAndText)
{
    const CChineseP2PResult result(7, 0x01020304, -40);
    const Bytes bytes = bytesOf(result, 248);
    // -40 is 0xFFD8 in 16 bits, hence D8 FF. The four different bytes of opponentId expose any
    // mistake in byte order.
    EXPECT_EQ(bytes, hex({0x07, 0, 0, 0, 0x04, 0x03, 0x02, 0x01, 0xD8, 0xFF}));
    CChineseP2PResult back;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.playerId, 7u);
    EXPECT_EQ(back.opponentId, 0x01020304u);
    EXPECT_EQ(back.points, -40);
    EXPECT_EQ(str(result.toString(248)), "CChineseP2PResult( playerId=7, opponentId=16909060, points=-40 )");
}

TEST(ChineseHandResults, WireKeepsTheLowByteOfTheHandNumber)
{
    CChineseHandResults hand(300);
    hand.scores = {{7, -1}, {9, 40000}};
    const Bytes bytes = bytesOf(hand, 248);
    // 300 is 256 + 44, so only 0x2C is sent and 44 comes back. The next byte counts the scores,
    // each six bytes long: a four-byte id and two-byte points.
    EXPECT_EQ(bytes, hex({0x2C, 0x02, 0x07, 0, 0, 0, 0xFF, 0xFF, 0x09, 0, 0, 0, 0x40, 0x9C}));
    CChineseHandResults back;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.handNumber, 44);
    ASSERT_EQ(back.scores.size(), 2u);
    EXPECT_EQ(back.scores[0], CChineseHandResults::Score(7, -1));
    EXPECT_EQ(back.scores[1], CChineseHandResults::Score(9, -25536));
}

TEST(ChineseHandResults, AddScoresMergesByPlayerAndScoreOfDefaultsToZero)
{
    CChineseHandResults hand(1);
    hand.scores = {{7, 1}};
    hand.addScores({{7, 3}, {9, -2}});
    // Player 7 is merged to 1 + 3 = 4, while 9 has no entry yet and is appended. Comparing whole
    // vectors fixes the order as well.
    const std::vector<CChineseHandResults::Score> expected = {{7, 4}, {9, -2}};
    EXPECT_EQ(hand.scores, expected);
    EXPECT_EQ(hand.scoreOf(7), 4);
    EXPECT_EQ(hand.scoreOf(9), -2);
    EXPECT_EQ(hand.scoreOf(8), 0);

    // Its own list: every entry doubles.
    hand.addScores(hand.scores);
    EXPECT_EQ(hand.scoreOf(7), 8);
    EXPECT_EQ(hand.scoreOf(9), -4);

    // Sums of received points stop at the ends of the range.
    hand.scores = {{5, 2147483600}};
    // The true sum, 2147484600, is past the 32-bit maximum, so a plain signed addition would
    // overflow.
    hand.addScores({{5, 1000}});
    EXPECT_EQ(hand.scoreOf(5), 2147483647);
}

TEST(ChineseHandResults, Texts)
{
    EXPECT_EQ(str(CChineseHandResults(3).toString(248)), "CChineseHandResults( handNumber=3 )\n");
    CChineseHandResults hand(2);
    // This id exceeds the signed 32-bit maximum, so it must be printed as unsigned. The number
    // before the dot is the list position, not the id.
    hand.scores = {{7, 4}, {4000000000u, -2}};
    EXPECT_EQ(str(hand.toString(248)),
              "CChineseHandResults( handNumber=2 )\n"
              "    0. 7: 4\n"
              "    1. 4000000000: -2\n");
}

}  // namespace

}  // namespace zad_chinese_hand_results_test
