/*
 * Pins down the wire bytes and text of a rummy hand's results, kept as a map from seat to result.
 * The tests compare written bytes with hand-made ones, read bytes into records that already hold
 * seats, and cut the data inside an entry. The wire fields are narrower than the members, so the
 * expected values show both what is truncated on writing and how each field is widened on reading.
 * The last test covers the limit set by the one-byte seat count.
 */
#include "protocol/records/rummy_hand_results.h"

#include <gtest/gtest.h>

#include "base/exception.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_rummy_hand_results_test
{

namespace
{

using Poker::CRummyHandResults;
using Poker::RummySeatResult;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

constexpr std::uint32_t kVersion = 0xFFFFFFFFu;

// The arguments take score before won, the reverse of their order on the wire, so compare with
// care when reading the expected bytes.
RummySeatResult result(std::int32_t score, std::int32_t won, std::int64_t funds, std::int32_t type, bool lostBatch)
{
    RummySeatResult r;
    r.score = score;
    r.won = won;
    r.funds = funds;
    r.type = type;
    r.lostBatch = lostBatch;
    return r;
}

TEST(RummyHandResults, EmptyRecord)
{
    const CRummyHandResults results(3);
    EXPECT_EQ(bytesOf(results, kVersion), hex({0x03, 0x00}));
    EXPECT_EQ(str(results.toString(kVersion)), "CRummyHandResults( handNumber=3 )");
}

TEST(RummyHandResults, SeatBytesAndText)
{
    CRummyHandResults results(3);
    results.m_results[2] = result(-40, 0, -500, 1, false);
    // After hand 3, one entry and seat 2 come won as 00 00 and score -40 as D8 FF, lowest byte
    // first. Funds of -500 take three bytes: 0x74 is 0x40 for the long form, 0x20 for the minus
    // sign and 20 for the low five bits, and 0F 00 is 500 / 32 = 15. Type and lostBatch close the
    // entry.
    EXPECT_EQ(bytesOf(results, kVersion),
              hex({0x03, 0x01, 0x02, 0x00, 0x00, 0xD8, 0xFF, 0x74, 0x0F, 0x00, 0x01, 0x00}));
    EXPECT_EQ(str(results.toString(kVersion)),
              "CRummyHandResults( handNumber=3, [seat=2, type=1, score=-40, won=0, funds=-500, lostBatch=0] )");

    // Won travels before score; seats go in ascending order.
    CRummyHandResults two(300);
    two.m_results[5] = result(-40, 5, 7, 0, true);
    two.m_results[1] = result(12, -3, 0, 6, false);
    // Hand 300 is 0x12C and only its low byte 0x2C travels, while the text prints the full number.
    // Funds of 0 and 7 fit in one byte each, so both entries are 8 bytes long.
    EXPECT_EQ(bytesOf(two, kVersion), hex({0x2C, 0x02,                                            //
                                           0x01, 0xFD, 0xFF, 0x0C, 0x00, 0x00, 0x06, 0x00,        //
                                           0x05, 0x05, 0x00, 0xD8, 0xFF, 0x07, 0x00, 0x01}));
    EXPECT_EQ(str(two.toString(kVersion)),
              "CRummyHandResults( handNumber=300, [seat=1, type=6, score=12, won=-3, funds=0, lostBatch=0], [seat=5, "
              "type=0, score=-40, won=5, funds=7, lostBatch=1] )");
}

// Reading merges into the map: the named seat 1 is overwritten, and seat 4, absent from the bytes,
// keeps its result.
TEST(RummyHandResults, ReadWidensAndKeepsUnnamedSeats)
{
    CRummyHandResults results(9);
    results.m_results[1] = result(1, 1, 1, 1, false);
    results.m_results[4] = result(4, 4, 4, 4, true);
    // Hand 0xFF (zero-extended), seat 1: won -2, score 300, funds -500, type 0xC8, lost batch.
    const Bytes bytes = hex({0xFF, 0x01, 0x01, 0xFE, 0xFF, 0x2C, 0x01, 0x74, 0x0F, 0x00, 0xC8, 0x02});
    readAll(results, bytes, kVersion);
    EXPECT_EQ(results.m_handNumber, 255);
    ASSERT_EQ(results.m_results.size(), 2u);
    const RummySeatResult one = results.resultForSeat(1);
    EXPECT_EQ(one.won, -2);
    // Won and score are signed 16-bit values: FE FF gives -2 and 2C 01 gives 300. The type byte is
    // unsigned, so 0xC8 becomes 200, and a lostBatch byte of 2 counts as true.
    EXPECT_EQ(one.score, 300);
    EXPECT_EQ(one.funds, -500);
    EXPECT_EQ(one.type, 200);
    EXPECT_TRUE(one.lostBatch);
    const RummySeatResult four = results.resultForSeat(4);
    EXPECT_EQ(four.score, 4);
    EXPECT_TRUE(four.lostBatch);

    // Asking for a seat the record does not hold yields a result of type 7 with zero amounts.
    const RummySeatResult none = results.resultForSeat(7);
    EXPECT_EQ(none.type, 7);
    EXPECT_EQ(none.score, 0);
    EXPECT_EQ(none.won, 0);
    EXPECT_EQ(none.funds, 0);
    EXPECT_FALSE(none.lostBatch);
}

TEST(RummyHandResults, RoundTripAndShortStream)
{
    CRummyHandResults results(12);
    // Score and won sit at the two ends of the signed 16-bit range, and the funds need more than
    // 32 bits.
    results.m_results[0] = result(-32768, 32767, 1LL << 40, 5, true);
    results.m_results[9] = result(0, 0, -1, 7, false);
    const Bytes bytes = bytesOf(results, kVersion);
    CRummyHandResults read;
    readAll(read, bytes, kVersion);
    EXPECT_EQ(bytesOf(read, kVersion), bytes);
    EXPECT_EQ(read.resultForSeat(0).score, -32768);
    EXPECT_EQ(read.resultForSeat(0).funds, 1LL << 40);

    // The second entry is cut: the first is kept, the stream fails.
    Bytes cut(bytes.begin(), bytes.end() - 2);
    CRummyHandResults partial;
    Poker::CInStream in(cut.data(), cut.size(), kVersion);
    partial.read(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(partial.m_results.size(), 1u);
}

TEST(RummyHandResults, MoreThan255SeatsAreRefused)
{
    CRummyHandResults fits(1);
    for (std::uint32_t seat = 0; seat < 255; ++seat)
        fits.m_results[seat] = RummySeatResult();
    // An entry with zero funds takes 8 bytes: seat 1, won 2, score 2, funds 1, type 1 and
    // lostBatch 1. The hand number and the count add 2.
    EXPECT_EQ(bytesOf(fits, kVersion).size(), 2u + 255u * 8u);

    CRummyHandResults tooMany = fits;
    tooMany.m_results[255] = RummySeatResult();
    // 256 such entries would need 2 + 256 * 8 = 2050 bytes, so the refusal cannot come from a lack
    // of room.
    Bytes buffer(4096);
    Poker::COutStream out(buffer.data(), buffer.size(), kVersion);
    try
    {
        tooMany.write(out);
        ADD_FAILURE() << "256 seats written";
    }
    catch (const zad::base::ELogicError& e)
    {
        EXPECT_STREQ(e.what(), "CRummyHandResults: 256 seats do not fit a one-byte count");
    }
    // The count is checked before anything is written, so not even the hand number reaches the
    // stream.
    EXPECT_EQ(out.bytesWritten(), 0u);
}

}  // namespace

}  // namespace zad_rummy_hand_results_test
