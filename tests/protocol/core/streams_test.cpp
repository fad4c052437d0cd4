#include <gtest/gtest.h>

#include <sstream>

#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::zad_streams_test
{
namespace
{

TEST(CoreStreams, EmptyInputFailsOnFirstRead)
{
    CInStream in(nullptr, 0, 248);
    EXPECT_FALSE(in.failed());
    std::uint8_t byte = 0x5A;
    EXPECT_FALSE(in.readByte(byte));
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(byte, 0x5A);
}

TEST(CoreStreams, ReadPastTheEndDeliversTheRestThenNothing)
{
    const std::uint8_t data[] = {1, 2, 3};
    CInStream in(data, sizeof data, 248);
    std::uint8_t buffer[4] = {9, 9, 9, 9};
    EXPECT_EQ(in.read(buffer, 2), 2u);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.read(buffer, 4), 1u);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(buffer[0], 3);
    EXPECT_EQ(buffer[1], 2);  // the rest of the buffer keeps what it held
    EXPECT_EQ(in.bytesRead(), 3u);

    std::uint8_t byte = 0x77;
    EXPECT_FALSE(in.readByte(byte));
    EXPECT_EQ(byte, 0x77);
    EXPECT_EQ(in.read(buffer, 0), 0u);
}

TEST(CoreStreams, FailMarksTheStreamAndStopsLaterReads)
{
    const std::uint8_t data[] = {1, 2};
    CInStream in(data, sizeof data, 248);
    in.fail();
    std::uint8_t byte = 0;
    EXPECT_FALSE(in.readByte(byte));
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(in.bytesRead(), 0u);
}

TEST(CoreStreams, ReadInPlaceHandsOutTheBlock)
{
    const char data[] = {'a', 'b', 'c'};
    CInStream in(data, sizeof data, 248);
    const char* view = nullptr;
    EXPECT_EQ(in.readInPlace(view, 2), 2u);
    EXPECT_EQ(view, data);
    EXPECT_EQ(in.readInPlace(view, 5), 1u);
    EXPECT_EQ(view, data + 2);
    EXPECT_TRUE(in.failed());
}

TEST(CoreStreams, OutputAcceptsExactlyItsCapacity)
{
    std::uint8_t block[4] = {};
    COutStream out(block, sizeof block, 248);
    const std::uint8_t bytes[] = {1, 2, 3};
    out.write(bytes, 3);
    out.writeByte(4);
    EXPECT_FALSE(out.failed());
    EXPECT_EQ(out.bytesWritten(), 4u);
    out.writeByte(5);
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.bytesWritten(), 4u);
    EXPECT_EQ(block[3], 4);
}

TEST(CoreStreams, OverlongWriteStoresWhatFits)
{
    std::uint8_t block[3] = {};
    COutStream out(block, sizeof block, 248);
    const std::uint8_t bytes[] = {7, 8, 9, 10, 11};
    out.write(bytes, sizeof bytes);
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.bytesWritten(), 3u);
    EXPECT_EQ(block[2], 9);
}

TEST(CoreStreams, StandardStreamsCarryVersionAndCounts)
{
    std::stringstream buffer;
    COutStream out(buffer, 0xFFFFFFFFu);
    EXPECT_EQ(out.version(), 0xFFFFFFFFu);
    const char bytes[] = {'x', 'y', 'z'};
    out.write(bytes, 3);
    out.writeByte('!');
    EXPECT_EQ(out.bytesWritten(), 4u);
    EXPECT_FALSE(out.failed());

    CInStream in(buffer, 232);
    EXPECT_EQ(in.version(), 232u);
    char read[4] = {};
    EXPECT_EQ(in.read(read, 4), 4u);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(std::string(read, 4), "xyz!");
    EXPECT_EQ(in.bytesRead(), 4u);
    std::uint8_t byte = 0;
    EXPECT_FALSE(in.readByte(byte));
    EXPECT_TRUE(in.failed());
}

}  // namespace
}  // namespace Poker::zad_streams_test
