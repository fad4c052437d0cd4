#include "protocol/records/rnd_block.h"

#include <gtest/gtest.h>

#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_rnd_block_test
{

namespace
{

using Poker::CRndBlock;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::readAll;
using recordtest::str;

TEST(RndBlockTest, EmptyUntilReadThenPrintsBothEnds)
{
    CRndBlock block;
    EXPECT_EQ(str(block.toString(248)), "CRndBlock( empty )");
    EXPECT_EQ(block.remainingWords(), 0);
    EXPECT_EQ(bytesOf(block, 248), Bytes(256, 0));

    Bytes bytes(256);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    bytes[0] = 0x01;
    bytes[1] = 0x02;
    bytes[2] = 0x0A;
    bytes[3] = 0xFF;
    bytes[252] = 0xC0;
    bytes[253] = 0xFF;
    bytes[254] = 0xEE;
    bytes[255] = 0x00;
    readAll(block, bytes, 248);
    EXPECT_EQ(block.m_position, 0);
    EXPECT_EQ(block.remainingWords(), 64);
    EXPECT_EQ(str(block.toString(248)), "CRndBlock( 01020AFF...C0FFEE00 )");
    // Whatever is taken, the ends stay printed while a word is left.
    block.m_position = 252;
    EXPECT_EQ(block.remainingWords(), 1);
    EXPECT_EQ(str(block.toString(248)), "CRndBlock( 01020AFF...C0FFEE00 )");
    block.m_position = 253;
    EXPECT_EQ(str(block.toString(248)), "CRndBlock( empty )");

    // Written and read back: the same bytes, the position back to 0.
    CRndBlock copy;
    readAll(copy, bytesOf(block, 0), 0);
    EXPECT_EQ(copy.m_data, block.m_data);
    EXPECT_EQ(copy.m_position, 0);
    EXPECT_EQ(copy.size(0), 256u);
}

TEST(RndBlockTest, ShortDataFailsTheStream)
{
    const Bytes bytes(100, 0x5A);
    CRndBlock block;
    Poker::CInStream in(bytes.data(), bytes.size(), 248);
    block.read(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(block.m_data[99], 0x5A);
    EXPECT_EQ(block.m_data[100], 0);
}

}  // namespace

}  // namespace zad_rnd_block_test
