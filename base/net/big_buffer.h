#pragma once

#include <cstddef>
#include <cstdint>

#include "base/no_copy.h"

namespace zad::base::net
{

// Byte buffer of the network code: 5120 bytes inside the object and, only while more is needed, one
// 4 MiB block borrowed from CBigBuffersPool. The unread bytes lie between the read and the write
// position. Callers either append, or write into the free room (writePtr, freeSpace) and commit;
// they read at readPtr and consume. Used by the framers; one buffer belongs to one thread.
class CBigBuffer : private NoCopy
{
public:
    static constexpr std::uint32_t kInlineSize = 0x1400;
    static constexpr std::uint32_t kCompactThreshold = 1024;

    CBigBuffer() noexcept;
    ~CBigBuffer();

    std::uint8_t* data() noexcept { return m_data; }
    const std::uint8_t* data() const noexcept { return m_data; }
    std::uint32_t capacity() const noexcept { return m_capacity; }
    std::uint32_t writePosition() const noexcept { return m_writePos; }
    std::uint32_t readPosition() const noexcept { return m_readPos; }

    std::uint8_t* readPtr() noexcept { return m_data + m_readPos; }
    const std::uint8_t* readPtr() const noexcept { return m_data + m_readPos; }
    std::uint8_t* writePtr() noexcept { return m_data + m_writePos; }
    std::uint32_t unreadSize() const noexcept { return m_writePos - m_readPos; }
    std::uint32_t freeSpace() const noexcept { return m_capacity - m_writePos; }
    bool empty() const noexcept { return m_writePos == m_readPos; }
    // True while a pool block is held.
    bool isPooled() const noexcept { return m_data != m_inline; }

    // Copies the bytes in; moves into a pool block when the inline room is short.
    // ELogicError "append: not enough space" when they still do not fit.
    void append(const void* bytes, std::size_t count);
    // Advances the write position after bytes were placed at writePtr.
    // Past the capacity: clears and throws ENetException "Memory buffer overflow".
    void commit(std::size_t count);
    // Advances the read position. Past the write position: clears and throws "Memory buffer underflow".
    void consume(std::size_t count);
    // Inline: moves into a pool block; pooled: moves the unread bytes to the start.
    void grow();
    // Returns to the inline storage, giving the block back; ENetException when more than the inline
    // storage is unread.
    void release();
    // Forgets every byte and gives a pool block back.
    void clear();
    // Gives a pool block back when at most 1024 bytes wait, else moves the unread bytes to the start.
    void compact();

private:
    void moveToBlock();
    void moveUnreadToStart() noexcept;

    std::uint8_t* m_data;
    std::uint32_t m_capacity;
    std::uint32_t m_writePos;
    std::uint32_t m_readPos;
    std::uint8_t m_inline[kInlineSize];
};

}  // namespace zad::base::net
