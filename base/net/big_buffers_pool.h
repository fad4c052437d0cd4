#pragma once

#include <cstdint>

#include "base/configurable.h"
#include "base/critical_section.h"

namespace zad::base::net
{

// Process-wide pool of 4 MiB blocks that big buffers borrow while a frame does not fit their inline
// storage. Blocks are kept on a free list and reused; the pool's lock guards the list and counts.
class CBigBuffersPool : public config::IInitializable
{
public:
    static constexpr std::uint32_t kBlockSize = 0x400000;
    static constexpr std::uint32_t kWarmUpCount = 32;

    // The single pool, created on first use.
    static CBigBuffersPool& instance();

    ~CBigBuffersPool() override;

    // A block of kBlockSize bytes; allocates one when the free list is empty.
    std::uint8_t* acquire();
    // Gives a block back to the free list.
    void release(std::uint8_t* block);
    // Gives a block back to the pool, or frees it when the pool is already gone (a buffer that
    // outlives it at process exit).
    static void returnBlock(std::uint8_t* block);

    // Makes sure at least kWarmUpCount blocks wait on the free list.
    void initialize() override;
    // Frees the blocks on the free list; blocks still held come back later.
    void shutdown() override;

    std::uint32_t allocatedCount() const;
    std::uint32_t inUseCount() const;
    std::uint32_t freeCount() const;

private:
    CBigBuffersPool();
    void freeList();

    // Free blocks are chained through their first pointer-sized word.
    std::uint8_t* m_freeList = nullptr;
    mutable CCriticalSection m_lock;
    std::uint32_t m_allocatedCount = 0;
    std::uint32_t m_inUseCount = 0;
};

}  // namespace zad::base::net
