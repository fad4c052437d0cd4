#include "base/net/big_buffer.h"

#include <cstring>

#include "base/exception.h"
#include "base/net/big_buffers_pool.h"

namespace zad::base::net
{

CBigBuffer::CBigBuffer() noexcept : m_data(m_inline), m_capacity(kInlineSize), m_writePos(0), m_readPos(0) {}

CBigBuffer::~CBigBuffer()
{
    if (isPooled())
        CBigBuffersPool::returnBlock(m_data);
}

void CBigBuffer::moveToBlock()
{
    std::uint8_t* block = CBigBuffersPool::instance().acquire();
    const std::uint32_t unread = unreadSize();
    std::memcpy(block, m_data + m_readPos, unread);
    m_data = block;
    m_capacity = CBigBuffersPool::kBlockSize;
    m_readPos = 0;
    m_writePos = unread;
}

void CBigBuffer::moveUnreadToStart() noexcept
{
    const std::uint32_t unread = unreadSize();
    if (m_readPos != 0 && unread != 0)
        std::memmove(m_data, m_data + m_readPos, unread);
    m_readPos = 0;
    m_writePos = unread;
}

void CBigBuffer::append(const void* bytes, std::size_t count)
{
    if (freeSpace() < count && !isPooled())
        moveToBlock();
    if (freeSpace() < count)
        throw ELogicError("append: not enough space");
    if (count != 0)
        std::memcpy(m_data + m_writePos, bytes, count);
    m_writePos += static_cast<std::uint32_t>(count);
}

void CBigBuffer::commit(std::size_t count)
{
    if (count > freeSpace())
    {
        clear();
        throw ENetException("Memory buffer overflow");
    }
    m_writePos += static_cast<std::uint32_t>(count);
}

void CBigBuffer::consume(std::size_t count)
{
    if (count > unreadSize())
    {
        clear();
        throw ENetException("Memory buffer underflow");
    }
    m_readPos += static_cast<std::uint32_t>(count);
}

void CBigBuffer::grow()
{
    if (isPooled())
        moveUnreadToStart();
    else
        moveToBlock();
}

void CBigBuffer::release()
{
    if (!isPooled())
        return;
    const std::uint32_t unread = unreadSize();
    if (unread > kInlineSize)
    {
        CStringUtf8 message("Cannot free Big Buffer. Data Too Long ");
        message << unread;
        throw ENetException(message);
    }
    std::memcpy(m_inline, m_data + m_readPos, unread);
    CBigBuffersPool::instance().release(m_data);
    m_data = m_inline;
    m_capacity = kInlineSize;
    m_readPos = 0;
    m_writePos = unread;
}

void CBigBuffer::clear()
{
    m_readPos = 0;
    m_writePos = 0;
    release();
}

void CBigBuffer::compact()
{
    if (isPooled() && unreadSize() <= kCompactThreshold)
        release();
    else
        moveUnreadToStart();
}

}  // namespace zad::base::net
