#pragma once

#include <cstddef>
#include <cstdint>

namespace Poker::cdm
{

// The one hash of every id-keyed map (currencies, the data model's caches and requests):
// FNV-1a over the four little-endian bytes of the id.
struct CIdHash
{
    std::size_t operator()(std::uint32_t id) const noexcept
    {
        std::uint32_t hash = 2166136261u;
        for (int shift = 0; shift < 32; shift += 8)
        {
            hash ^= (id >> shift) & 0xFFu;
            hash *= 16777619u;
        }
        return hash;
    }
};

}  // namespace Poker::cdm
