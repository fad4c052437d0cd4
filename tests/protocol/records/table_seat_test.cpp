/*
 * Pins the wire bytes, size, text and short-read behaviour of the seat record. The tests write a
 * seat with bytesOf, read the bytes into another seat and compare its fields or its printed text.
 */
#include "protocol/records/table_seat.h"

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/core/in_stream.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_seat_test
{

namespace
{

using Poker::CTableSeat;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

class TableSeatTest : public ::testing::Test
{
protected:
    // The expected texts need the converter tables, which turn a money-type byte into a key such
    // as mt.money-01.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

TEST_F(TableSeatTest, DefaultSeat)
{
    const CTableSeat seat;
    // 18 bytes: tableId 4, the '_' money type 1, a zero amount 1, then buyInBBMult, seatIdx and
    // serverId at 4 each.
    EXPECT_EQ(bytesOf(seat, 248), hex({0, 0, 0, 0, 0x5F, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(str(seat.toString(248)),
              "CTableSeat( tableId=0, tableMT=mt.unknown, buyInAmount=0, buyInBBMult=0, seatIdx=255, serverId=0 )");
}

TEST_F(TableSeatTest, RoundTripAndMoneyTypes)
{
    CTableSeat seat;
    seat.m_tableId = 0x0A0B0C0D;
    seat.m_tableMT = 'R';
    seat.m_buyInAmount = 1000;
    seat.m_buyInBBMult = 100;
    seat.m_seatIdx = 3;
    seat.m_serverId = 9;
    const Bytes bytes = bytesOf(seat, 248);
    // 1000 takes three bytes: 0x40 plus its low five bits (8) gives 0x48, and 1000 >> 5 is 31,
    // sent as 0x1F 0x00.
    EXPECT_EQ(Bytes(bytes.begin() + 5, bytes.begin() + 8), hex({0x48, 0x1F, 0x00}));
    EXPECT_EQ(seat.size(185), 20u);
    CTableSeat back;
    readAll(back, bytes, 248);
    EXPECT_EQ(str(back.toString(248)),
              "CTableSeat( tableId=168496141, tableMT=mt.money-01, buyInAmount=1000, buyInBBMult=100, seatIdx=3, "
              "serverId=9 )");

    // A money-type byte from 0x80 reads back negative and prints the converter's default key.
    seat.m_tableMT = 0xE9;
    readAll(back, bytesOf(seat, 248), 248);
    EXPECT_EQ(back.m_tableMT, -23);
    EXPECT_NE(str(back.toString(248)).find("tableMT=default,"), std::string::npos);
}

TEST_F(TableSeatTest, ShortDataKeepsTheRest)
{
    CTableSeat seat;
    seat.m_tableId = 5;
    seat.m_serverId = 77;
    const Bytes part = hex({1, 0, 0, 0, 'R'});
    Poker::CInStream in(part.data(), part.size(), 248);
    // The data ends after tableMT, so serverId is never reached and keeps 77.
    seat.read(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(seat.m_tableId, 1u);
    EXPECT_EQ(seat.m_tableMT, 'R');
    EXPECT_EQ(seat.m_serverId, 77u);
}

}  // namespace

}  // namespace zad_table_seat_test
