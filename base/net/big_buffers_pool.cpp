#include "base/net/big_buffers_pool.h"

#include <atomic>
#include <cstring>
#include <new>

namespace zad::base::net
{

namespace
{

std::uint8_t* nextOf(std::uint8_t* block)
{
    std::uint8_t* next = nullptr;
    std::memcpy(&next, block, sizeof next);
    return next;
}

void setNext(std::uint8_t* block, std::uint8_t* next)
{
    std::memcpy(block, &next, sizeof next);
}

std::atomic<bool> g_poolDestroyed{false};

}  // namespace

CBigBuffersPool& CBigBuffersPool::instance()
{
    static CBigBuffersPool pool;
    return pool;
}

CBigBuffersPool::CBigBuffersPool() : config::IInitializable("CBigBuffersPool") {}

CBigBuffersPool::~CBigBuffersPool()
{
    freeList();
    g_poolDestroyed = true;
}

void CBigBuffersPool::returnBlock(std::uint8_t* block)
{
    if (g_poolDestroyed)
        delete[] block;
    else
        instance().release(block);
}

std::uint8_t* CBigBuffersPool::acquire()
{
    CCriticalSectionLock lock(m_lock);
    if (m_freeList == nullptr)
    {
        auto* block = new std::uint8_t[kBlockSize];
        setNext(block, nullptr);
        m_freeList = block;
        ++m_allocatedCount;
    }
    std::uint8_t* block = m_freeList;
    m_freeList = nextOf(block);
    ++m_inUseCount;
    return block;
}

void CBigBuffersPool::release(std::uint8_t* block)
{
    if (block == nullptr)
        return;
    CCriticalSectionLock lock(m_lock);
    setNext(block, m_freeList);
    m_freeList = block;
    --m_inUseCount;
}

void CBigBuffersPool::initialize()
{
    std::uint8_t* taken[kWarmUpCount] = {};
    std::uint32_t count = 0;
    try
    {
        for (; count < kWarmUpCount; ++count) taken[count] = acquire();
    }
    catch (...)
    {
        for (std::uint32_t i = 0; i < count; ++i) release(taken[i]);
        throw;
    }
    for (std::uint32_t i = 0; i < count; ++i) release(taken[i]);
}

void CBigBuffersPool::shutdown()
{
    CCriticalSectionLock lock(m_lock);
    freeList();
}

void CBigBuffersPool::freeList()
{
    while (m_freeList != nullptr)
    {
        std::uint8_t* block = m_freeList;
        m_freeList = nextOf(block);
        delete[] block;
    }
    m_allocatedCount = 0;
}

std::uint32_t CBigBuffersPool::allocatedCount() const
{
    CCriticalSectionLock lock(m_lock);
    return m_allocatedCount;
}

std::uint32_t CBigBuffersPool::inUseCount() const
{
    CCriticalSectionLock lock(m_lock);
    return m_inUseCount;
}

std::uint32_t CBigBuffersPool::freeCount() const
{
    CCriticalSectionLock lock(m_lock);
    std::uint32_t count = 0;
    for (std::uint8_t* block = m_freeList; block != nullptr; block = nextOf(block)) ++count;
    return count;
}

}  // namespace zad::base::net
