/*
 * Checks the bytes, the text and the limits of a callback record that carries game totals, card
 * sets and a list of participations. The sample participation and the default text are shared:
 * they are pinned alone first and then expected again inside the callback's list. That list comes
 * last on the wire behind a one-byte count, which the limit tests overfill or damage. Writing too
 * many participations throws, while reading bad data does not throw and marks the stream as
 * failed.
 */
#include "protocol/records/game_done_callback.h"

#include <string>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_done_callback_test
{

namespace
{

using Poker::CCardsSet;
using Poker::CGameDoneCallback;
using Poker::CGameDoneCallbackParticipation;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

const std::string kDefaultParticipationText =
    "playerId=0, externalId=, externalSystemCode=, bet=0, pot=0, rake=0, isOut=false, outRound=0, "
    "isWin=false, isAway=false, isSB=false, isBB=false, shb=0, she=0, highComb=, cards=";

// Negative amounts, a card of -1 and flags of both values make a wrong sign or a swapped neighbour
// visible.
CGameDoneCallbackParticipation sampleParticipation()
{
    CGameDoneCallbackParticipation p;
    p.m_playerId = 0x01020304;
    p.m_externalId = "ab";
    p.m_externalSystemCode = "X";
    p.m_bet = 5;
    p.m_pot = -1;
    p.m_rake = 100;
    p.m_isOut = true;
    p.m_outRound = 3;
    p.m_isWin = false;
    p.m_highComb = CCardsSet({51, 50});
    p.m_isAway = true;
    p.m_isSB = false;
    p.m_isBB = true;
    p.m_cards = CCardsSet({-1});
    p.m_shb = 7;
    p.m_she = -7;
    return p;
}

TEST(GameDoneCallback, DefaultBytesAndText)
{
    const CGameDoneCallback callback;
    // Three ids, rake, two empty texts, two empty card sets, rakePart, rakeCap, the count.
    const Bytes expected = hex({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0,
                                0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0});
    for (const std::uint32_t version : {0u, 248u})
        EXPECT_EQ(bytesOf(callback, version), expected);
    EXPECT_EQ(str(callback.toString(0)),
              "CGameDoneCallback gameId=0, tableId=0, tournamentId=0, totalRake=0, cards=, rakePart=0, rakeCap=0, "
              "[ - ], participations=0");

    const CGameDoneCallbackParticipation participation;
    // Four id bytes, 2 for each text and card set (8), five one-byte amounts, and six bytes of
    // flags and round: 4 + 8 + 5 + 6 = 23.
    EXPECT_EQ(bytesOf(participation, 0).size(), 23u);
    EXPECT_EQ(str(participation.toString(0)), kDefaultParticipationText);
}

TEST(GameDoneCallback, ParticipationBytesTextAndRoundTrip)
{
    const CGameDoneCallbackParticipation p = sampleParticipation();
    // Amounts use a compact form: the low five bits sit in the first byte, 0x20 marks a negative
    // value, and 0x40 here says that two more bytes follow. So -7 is 0x27, and 100 = 4 + 3 * 32 is
    // 44 03 00. Card -1 is the single byte FF.
    const Bytes expected = hex({0x04, 0x03, 0x02, 0x01,          // playerId
                                0x02, 0x00, 'a', 'b',            // externalId
                                0x01, 0x00, 'X',                 // externalSystemCode
                                0x05, 0x21, 0x44, 0x03, 0x00,    // bet 5, pot -1, rake 100
                                0x01, 0x03, 0x00,                // isOut, outRound, isWin
                                0x02, 51, 50, 0x00,              // highComb
                                0x01, 0x00, 0x01,                // isAway, isSB, isBB
                                0x01, 0xFF, 0x00,                // cards
                                0x07, 0x27});                    // shb 7, she -7
    EXPECT_EQ(bytesOf(p, 0), expected);
    EXPECT_EQ(str(p.toString(0)),
              "playerId=16909060, externalId=ab, externalSystemCode=X, bet=5, pot=-1, rake=100, isOut=true, "
              "outRound=3, isWin=false, isAway=true, isSB=false, isBB=true, shb=7, she=-7, highComb=51;50, "
              "cards=-1");

    CGameDoneCallbackParticipation copy;
    readAll(copy, expected, 0);
    // Comparing the encoded bytes again stands in for a check per field.
    EXPECT_EQ(bytesOf(copy, 0), expected);
    EXPECT_EQ(str(copy.toString(0)), str(p.toString(0)));
}

TEST(GameDoneCallback, TwoParticipationsPrintOneLineEach)
{
    CGameDoneCallback callback;
    callback.m_gameId = 9;
    callback.m_tableId = 8;
    callback.m_tournamentId = 7;
    callback.m_totalRake = -3;
    callback.m_gameStart = "2024-01-02 03:04:05";
    callback.m_gameEnd = "2024-01-02 03:05:00";
    callback.m_cards = CCardsSet({0, 12});
    // Parts are printed after the cards, joined with hyphens, which gives 0;12-1-1.
    callback.m_cards.addPart(1);
    callback.m_cards.addPart(1);
    // The second card set does not appear in the text, so the copy's set is checked directly
    // further down.
    callback.m_cards2 = CCardsSet({33});
    callback.m_rakePart = 0.25;
    callback.m_rakeCap = 300;
    callback.m_participations.push_back(sampleParticipation());
    callback.m_participations.emplace_back();

    const std::string sample = str(sampleParticipation().toString(0));
    EXPECT_EQ(str(callback.toString(0)),
              "CGameDoneCallback gameId=9, tableId=8, tournamentId=7, totalRake=-3, cards=0;12-1-1, rakePart=0.25, "
              "rakeCap=300, [2024-01-02 03:04:05 - 2024-01-02 03:05:00], participations=2\n"
              "[0] (" + sample + ")\n"
              "[1] (" + kDefaultParticipationText + ")\n");

    const Bytes bytes = bytesOf(callback, 0);
    CGameDoneCallback copy;
    copy.m_participations.resize(5);  // replaced by what is read
    readAll(copy, bytes, 0);
    ASSERT_EQ(copy.m_participations.size(), 2u);
    EXPECT_EQ(copy.m_cards2.cards(), std::vector<std::int32_t>{33});
    EXPECT_EQ(bytesOf(copy, 0), bytes);
    EXPECT_EQ(str(copy.toString(0)), str(callback.toString(0)));
}

// The count travels as one signed byte: 127 is the most a callback can carry.
TEST(GameDoneCallback, ParticipationCountLimits)
{
    CGameDoneCallback full;
    for (std::uint32_t i = 0; i < 127; ++i)
    {
        CGameDoneCallbackParticipation p;
        // Ids start at 1, so the last one, 127, cannot be mistaken for a default 0.
        p.m_playerId = i + 1;
        full.m_participations.push_back(p);
    }
    const Bytes bytes = bytesOf(full, 0);
    // An empty callback takes 31 bytes with the count last, so the count is at index 30 and the
    // list starts behind it.
    EXPECT_EQ(bytes[30], 127);
    CGameDoneCallback copy;
    readAll(copy, bytes, 0);
    ASSERT_EQ(copy.m_participations.size(), 127u);
    EXPECT_EQ(copy.m_participations[126].m_playerId, 127u);
    EXPECT_EQ(bytesOf(copy, 0), bytes);

    full.m_participations.emplace_back();
    std::uint8_t buffer[64 * 1024];
    // The buffer is far larger than 128 participations of 23 bytes need, so lack of room cannot be
    // the cause of the exception.
    Poker::COutStream out(buffer, sizeof buffer, 0);
    EXPECT_THROW(full.write(out), zad::base::ELogicError);
    // The count is checked before anything is written, so a refused callback leaves no partial
    // record in the stream.
    EXPECT_EQ(out.bytesWritten(), 0u);

    // Count bytes of 128 and more are negative counts: damaged data, refused.
    for (const std::uint8_t countByte : {0x80, 0xFF})
    {
        Bytes damaged = bytesOf(CGameDoneCallback(), 0);
        damaged.back() = countByte;
        // Zero bytes for two whole participations follow, so a reader that took the count as
        // unsigned would store entries and fail the check for an empty list.
        damaged.resize(damaged.size() + 23 * 2, 0);
        CGameDoneCallback target;
        // Old entries must be gone even though the read is refused.
        target.m_participations.resize(3);
        Poker::CInStream in(damaged.data(), damaged.size(), 0);
        EXPECT_NO_THROW(target.read(in));
        EXPECT_TRUE(in.failed()) << int(countByte);
        EXPECT_TRUE(target.m_participations.empty());
    }
}

// A stream that ends inside the list fails and keeps the participations read whole.
TEST(GameDoneCallback, TruncatedListFailsTheStream)
{
    CGameDoneCallback callback;
    callback.m_participations.push_back(sampleParticipation());
    callback.m_participations.push_back(sampleParticipation());
    const Bytes bytes = bytesOf(callback, 0);
    CGameDoneCallback copy;
    // The missing byte belongs to the last field of the second participation; that entry is
    // dropped whole and the first stays.
    Poker::CInStream in(bytes.data(), bytes.size() - 1, 0);
    copy.read(in);
    EXPECT_TRUE(in.failed());
    ASSERT_EQ(copy.m_participations.size(), 1u);
    EXPECT_EQ(copy.m_participations[0].m_playerId, 0x01020304u);
    EXPECT_NO_THROW(copy.toString(0));
}

}  // namespace

}  // namespace zad_game_done_callback_test
