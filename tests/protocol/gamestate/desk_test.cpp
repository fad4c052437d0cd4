/*
 * Exercises the state shared by a table: two boards of cards, the pot, the rake and the rh flag,
 * on the wire and in text. On the wire each board is a one-byte count with one byte per card,
 * followed by pot, rake and rh. Moves to and from the pot are checked and raise ELogicError
 * without touching it, while the rake takes any amount. Sums stop at the ends of the 64-bit range.
 */
#include "protocol/gamestate/desk.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "protocol/core/protocol_version.h"
#include "tests/protocol/gamestate/gamestate_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_desk_test
{

using namespace gamestatetest;
using Poker::CDesk;

namespace
{

constexpr std::uint32_t kVersions[] = {0, 190, 248, Poker::kNewestProtocolVersion};

// Expects the ELogicError text and an unchanged pot.
template <class Fn>
void expectRefused(CDesk& desk, Fn move, const char* message)
{
    const std::int64_t before = desk.pot();
    try
    {
        move();
        // Reached only when the move didn't raise. It records the failure without leaving the
        // function, so the pot is still compared below.
        ADD_FAILURE() << "no error for " << message;
    }
    catch (const zad::base::ELogicError& e)
    {
        EXPECT_STREQ(e.what(), message);
    }
    EXPECT_EQ(desk.pot(), before);
}

TEST(Desk, NewDeskWritesFiveZeroBytesAtEveryVersion)
{
    // The five bytes are the two zero card counts, then pot, rake and rh.
    const CDesk desk;
    for (std::uint32_t version : kVersions)
        EXPECT_EQ(bytesOf(desk, version), hex({0, 0, 0, 0, 0})) << version;
    EXPECT_EQ(str(desk.toString(248)), "CDesk({}, {} pot = 0, rake = 0, rh = 0)");
}

TEST(Desk, WireRoundTripAndText)
{
    CDesk desk;
    desk.addBoardCard(51);
    desk.addBoardCard(45);
    desk.addBoardCard(22);
    // An unknown card, shown as ## in the text.
    desk.addSecondBoardCard(-1);
    desk.addFundsToPot(150);
    desk.addRake(5);
    EXPECT_EQ(str(desk.toString(248)), "CDesk({As Kd 7h}, {##} pot = 150, rake = 5, rh = 0)");

    const Bytes bytes = bytesOf(desk, 248);
    CDesk back;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.board(), desk.board());
    EXPECT_EQ(back.secondBoard(), desk.secondBoard());
    EXPECT_EQ(back.pot(), 150);
    EXPECT_EQ(back.rake(), 5);
    // Writing again also covers rh, which has no check of its own here.
    EXPECT_EQ(bytesOf(back, 248), bytes);
}

TEST(Desk, ReadSignExtendsCardsAndTakesAnyNonZeroRhAsTrue)
{
    CDesk desk;
    // This card has to be gone afterwards: a read replaces the board and doesn't add to it.
    desk.addBoardCard(1);
    // Three cards, no second board, pot 0, rake 0 and an rh of 7. The card byte 0xFF has to become
    // -1, not 255.
    readAll(desk, hex({0x03, 0x33, 0xFF, 0x0C, 0x00, 0x00, 0x00, 0x07}), 248);
    EXPECT_EQ(desk.board(), (std::vector<std::int32_t>{51, -1, 12}));
    EXPECT_TRUE(desk.secondBoard().empty());
    EXPECT_TRUE(desk.rh());
    EXPECT_EQ(str(desk.toString(248)), "CDesk({As ## 5c}, {} pot = 0, rake = 0, rh = 1)");
}

TEST(Desk, ShortDataFailsTheStream)
{
    // The count promises five cards but only two follow.
    const Bytes bytes = hex({0x05, 0x01, 0x02});
    CDesk desk;
    Poker::CInStream in(bytes.data(), bytes.size(), 248);
    desk.read(in);
    EXPECT_TRUE(in.failed());
    // An upper limit only: how many of the cards that did arrive are kept is left open.
    EXPECT_LE(desk.board().size(), 2u);
}

TEST(Desk, MovesAtAndBeyondThePot)
{
    CDesk desk;
    desk.addFundsToPot(300);
    // Taking exactly the whole pot is allowed; the refusal starts one above it.
    EXPECT_EQ(desk.moveFundsFromPot(300), 300);
    EXPECT_EQ(desk.pot(), 0);

    desk.addFundsToPot(300);
    expectRefused(desk, [&] { desk.moveFundsFromPot(301); }, "CDesk::moveFundsFromPot funds > m_pot");
    expectRefused(desk, [&] { desk.moveFundsFromPot(-1); }, "CDesk::moveFundsFromPot funds < 0");
    expectRefused(desk, [&] { desk.addFundsToPot(-1); }, "CDesk::addFundsToPot funds < 0");
    EXPECT_EQ(desk.moveFundsFromPot(0), 0);
    desk.addFundsToPot(0);
    EXPECT_EQ(desk.pot(), 300);

    // A pot read from the server may be negative: nothing can be taken from it.
    CDesk negative;
    // The third byte is the pot, after the two zero card counts.
    readAll(negative, hex({0x00, 0x00, 0x25, 0x00, 0x00}), 248);
    EXPECT_EQ(negative.pot(), -5);
    // Even 0 is refused, because 0 is greater than -5. The amount is compared with the pot before
    // anything else can let it through.
    expectRefused(negative, [&] { negative.moveFundsFromPot(0); }, "CDesk::moveFundsFromPot funds > m_pot");
}

TEST(Desk, RakeIsUncheckedAndSumsStopAtTheRangeEnds)
{
    CDesk desk;
    desk.addRake(-3);
    EXPECT_EQ(desk.rake(), -3);

    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    desk.addFundsToPot(kMax);
    // Stops at the top of the range instead of wrapping to a negative pot.
    desk.addFundsToPot(10);
    EXPECT_EQ(desk.pot(), kMax);
    desk.addRake(std::numeric_limits<std::int64_t>::min());
    desk.addRake(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(desk.rake(), std::numeric_limits<std::int64_t>::min());
}

TEST(Desk, BoardsTooLongToCountRaiseBeforeTheirBytes)
{
    // Large enough for every board written here, so the error can only come from the card count
    // and not from a lack of space.
    std::uint8_t buffer[600] = {};

    CDesk longFirst;
    for (int i = 0; i < 256; ++i)
        longFirst.addBoardCard(i % 52);
    {
        Poker::COutStream out(buffer, sizeof buffer, 248);
        try
        {
            longFirst.write(out);
            ADD_FAILURE() << "a board of 256 cards was written";
        }
        catch (const zad::base::ELogicError& e)
        {
            EXPECT_STREQ(e.what(), "vector size too long");
        }
        // The length is checked before the count byte goes out, so a refused first board leaves
        // nothing behind.
        EXPECT_EQ(out.bytesWritten(), 0u);
    }

    CDesk longSecond;
    longSecond.addBoardCard(51);
    longSecond.addBoardCard(0);
    for (int i = 0; i < 256; ++i)
        longSecond.addSecondBoardCard(7);
    {
        Poker::COutStream out(buffer, sizeof buffer, 248);
        // The second board is checked only when its turn comes. After this error the stream holds
        // half a desk, and its caller has to discard it.
        EXPECT_THROW(longSecond.write(out), zad::base::ELogicError);
        // The first board's bytes stay in the stream.
        ASSERT_EQ(out.bytesWritten(), 3u);
        EXPECT_EQ(buffer[0], 0x02);
        EXPECT_EQ(buffer[1], 0x33);
        EXPECT_EQ(buffer[2], 0x00);
    }

    // 255 is the largest count that fits in the one-byte length.
    CDesk longest;
    for (int i = 0; i < 255; ++i)
        longest.addBoardCard(3);
    const Bytes bytes = bytesOf(longest, 248);
    // Two counts, 255 cards, then one byte each for pot, rake and rh: 260 in all.
    ASSERT_EQ(bytes.size(), 2u + 255u + 3u);
    EXPECT_EQ(bytes[0], 0xFF);
}

}  // namespace

}  // namespace zad_desk_test
