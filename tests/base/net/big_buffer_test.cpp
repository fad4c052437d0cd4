#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/exception.h"
#include "base/net/big_buffer.h"
#include "base/net/big_buffers_pool.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_big_buffer_test
{

using zad::base::ELogicError;
using zad::base::net::CBigBuffer;
using zad::base::net::CBigBuffersPool;
using zad::base::net::ENetException;

namespace
{

std::vector<std::uint8_t> pattern(std::size_t count, std::uint8_t seed = 0)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

std::vector<std::uint8_t> unread(const CBigBuffer& buffer)
{
    return std::vector<std::uint8_t>(buffer.readPtr(), buffer.readPtr() + buffer.unreadSize());
}

std::uint32_t inUse()
{
    return CBigBuffersPool::instance().inUseCount();
}

}  // namespace

TEST(NetBigBuffer, AppendsStayInlineUpTo5120AndBorrowAPoolBlockAbove)
{
    struct Case
    {
        std::size_t count;
        bool pooled;
        std::uint32_t capacity;
    };
    const Case cases[] = {{0, false, 5120}, {1, false, 5120}, {5120, false, 5120}, {5121, true, 0x400000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        const std::uint32_t before = inUse();
        {
            CBigBuffer buffer;
            const auto bytes = pattern(c.count);
            buffer.append(bytes.data(), bytes.size());
            EXPECT_EQ(buffer.isPooled(), c.pooled);
            EXPECT_EQ(buffer.capacity(), c.capacity);
            EXPECT_EQ(unread(buffer), bytes);
            EXPECT_EQ(inUse(), before + (c.pooled ? 1u : 0u));
        }
        EXPECT_EQ(inUse(), before) << "destruction gives the block back";
    }
}

TEST(NetBigBuffer, MovingIntoABlockKeepsOnlyTheUnreadBytesAtItsStart)
{
    CBigBuffer buffer;
    const auto first = pattern(5000, 1);
    buffer.append(first.data(), first.size());
    buffer.consume(4000);
    const auto second = pattern(4000, 2);
    buffer.append(second.data(), second.size());  // 1000 unread + 4000 > 5120 - 5000 free

    ASSERT_TRUE(buffer.isPooled());
    EXPECT_EQ(buffer.readPosition(), 0u);
    EXPECT_EQ(buffer.writePosition(), 5000u);
    std::vector<std::uint8_t> expected(first.begin() + 4000, first.end());
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(unread(buffer), expected);
}

TEST(NetBigBuffer, ConsumingEverythingAndReleasingReturnsTheBlock)
{
    const std::uint32_t before = inUse();
    CBigBuffer buffer;
    const auto bytes = pattern(5121);
    buffer.append(bytes.data(), bytes.size());
    EXPECT_EQ(inUse(), before + 1);
    buffer.consume(5121);
    buffer.release();
    EXPECT_FALSE(buffer.isPooled());
    EXPECT_EQ(buffer.capacity(), 5120u);
    EXPECT_EQ(inUse(), before);
}

TEST(NetBigBuffer, ReleaseWithMoreThanTheInlineStorageUnreadThrowsAndKeepsTheBlock)
{
    CBigBuffer buffer;
    const auto bytes = pattern(5121);
    buffer.append(bytes.data(), bytes.size());
    try
    {
        buffer.release();
        FAIL() << "release did not throw";
    }
    catch (const ENetException& e)
    {
        EXPECT_STREQ(e.what(), "Cannot free Big Buffer. Data Too Long 5121");
    }
    EXPECT_TRUE(buffer.isPooled());
    EXPECT_EQ(unread(buffer), bytes);

    // With one byte consumed the rest fits inline and comes along.
    buffer.consume(1);
    buffer.release();
    EXPECT_FALSE(buffer.isPooled());
    EXPECT_EQ(unread(buffer), std::vector<std::uint8_t>(bytes.begin() + 1, bytes.end()));
}

TEST(NetBigBuffer, ConsumeAndCommitPastTheEndClearTheBufferAndThrow)
{
    struct Case
    {
        const char* name;
        std::size_t held;
        bool consume;
        std::size_t count;
        const char* message;
    };
    const Case cases[] = {
        {"consume inline", 10, true, 11, "Memory buffer underflow"},
        {"consume pooled", 6000, true, 6001, "Memory buffer underflow"},
        {"commit inline", 10, false, 5111, "Memory buffer overflow"},
        {"commit pooled", 6000, false, 0x400000 - 6000 + 1, "Memory buffer overflow"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::uint32_t before = inUse();
        CBigBuffer buffer;
        const auto bytes = pattern(c.held);
        buffer.append(bytes.data(), bytes.size());
        try
        {
            if (c.consume)
                buffer.consume(c.count);
            else
                buffer.commit(c.count);
            ADD_FAILURE() << "no exception";
        }
        catch (const ENetException& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_TRUE(buffer.empty());
        EXPECT_EQ(buffer.writePosition(), 0u);
        EXPECT_FALSE(buffer.isPooled());
        EXPECT_EQ(inUse(), before);
    }
}

TEST(NetBigBuffer, AppendBeyondABlockThrowsNotEnoughSpace)
{
    {
        CBigBuffer buffer;
        std::vector<std::uint8_t> huge(0x400001);
        EXPECT_THROW(
            try { buffer.append(huge.data(), huge.size()); } catch (const ELogicError& e) {
                EXPECT_STREQ(e.what(), "append: not enough space");
                throw;
            },
            ELogicError);
    }
    {
        // A buffer already on a block is not compacted by append.
        CBigBuffer buffer;
        std::vector<std::uint8_t> bytes(0x400000 - 10);
        buffer.append(bytes.data(), bytes.size());
        buffer.consume(bytes.size());
        EXPECT_THROW(buffer.append(bytes.data(), 11), ELogicError);
        EXPECT_NO_THROW(buffer.append(bytes.data(), 10));
        EXPECT_EQ(buffer.freeSpace(), 0u);
    }
}

TEST(NetBigBuffer, CompactReturnsToInlineStorageAtMost1024Unread)
{
    struct Case
    {
        std::size_t unreadCount;
        bool pooledAfter;
    };
    const Case cases[] = {{0, false}, {1024, false}, {1025, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.unreadCount);
        CBigBuffer buffer;
        const auto bytes = pattern(8000 + c.unreadCount);
        buffer.append(bytes.data(), bytes.size());
        buffer.consume(8000);
        buffer.compact();
        EXPECT_EQ(buffer.isPooled(), c.pooledAfter);
        EXPECT_EQ(buffer.readPosition(), 0u);
        EXPECT_EQ(buffer.writePosition(), c.unreadCount);
        EXPECT_EQ(unread(buffer), std::vector<std::uint8_t>(bytes.begin() + 8000, bytes.end()));
    }
}

TEST(NetBigBuffer, GrowMovesIntoABlockOrMovesTheUnreadBytesToItsStart)
{
    CBigBuffer buffer;
    const auto bytes = pattern(300);
    buffer.append(bytes.data(), bytes.size());
    buffer.consume(100);
    buffer.grow();
    EXPECT_TRUE(buffer.isPooled());
    EXPECT_EQ(buffer.readPosition(), 0u);
    EXPECT_EQ(buffer.writePosition(), 200u);

    buffer.consume(50);
    buffer.grow();
    EXPECT_TRUE(buffer.isPooled());
    EXPECT_EQ(buffer.readPosition(), 0u);
    EXPECT_EQ(unread(buffer), std::vector<std::uint8_t>(bytes.begin() + 150, bytes.end()));

    // Direct writes into the free room, then commit.
    std::memset(buffer.writePtr(), 0xAB, 5);
    buffer.commit(5);
    EXPECT_EQ(buffer.unreadSize(), 155u);
    EXPECT_EQ(buffer.readPtr()[154], 0xAB);

    buffer.clear();
    EXPECT_FALSE(buffer.isPooled());
    EXPECT_TRUE(buffer.empty());
}

TEST(NetBigBuffer, PoolReusesBlocksAndKeepsItsCounts)
{
    CBigBuffersPool& pool = CBigBuffersPool::instance();
    EXPECT_STREQ(pool.name().c_str(), "CBigBuffersPool");
    pool.initialize();
    EXPECT_GE(pool.freeCount(), 32u);
    const std::uint32_t allocated = pool.allocatedCount();
    const std::uint32_t inUseBefore = pool.inUseCount();

    std::uint8_t* a = pool.acquire();
    std::uint8_t* b = pool.acquire();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.inUseCount(), inUseBefore + 2);
    pool.release(a);
    EXPECT_EQ(pool.acquire(), a) << "the last block given back is the next one handed out";
    pool.release(a);
    pool.release(b);
    EXPECT_EQ(pool.allocatedCount(), allocated) << "warm blocks were reused";
    EXPECT_EQ(pool.inUseCount(), inUseBefore);

    pool.shutdown();
    EXPECT_EQ(pool.freeCount(), 0u);
    EXPECT_EQ(pool.allocatedCount(), 0u);
    {
        // Blocks are allocated again on demand after a shutdown.
        CBigBuffer buffer;
        buffer.grow();
        EXPECT_TRUE(buffer.isPooled());
        EXPECT_EQ(pool.allocatedCount(), 1u);
    }
    EXPECT_EQ(pool.freeCount(), 1u);
}

}  // namespace zad_big_buffer_test
