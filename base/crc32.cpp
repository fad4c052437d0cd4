#include "base/crc32.h"

#include <zlib.h>

#include <array>
#include <limits>

namespace zad::base
{

namespace
{

// Eight tables of 256 entries: table 0 is the byte-wise table of the reflected polynomial
// 0xEDB88320; table k advances table k-1 by one more zero byte, so eight bytes fold in one step.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables makeTables()
{
    CrcTables tables{};
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        std::uint32_t entry = i;
        for (int bit = 0; bit < 8; ++bit)
            entry = (entry & 1u) != 0 ? (entry >> 1) ^ 0xEDB88320u : entry >> 1;
        tables[0][i] = entry;
    }
    for (std::size_t k = 1; k < 8; ++k)
        for (std::size_t i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFFu];
    return tables;
}

constexpr CrcTables kTables = makeTables();

// Texts such as string keys are short: zlib's call and set-up cost more than the bytes there.
constexpr std::size_t kShortInput = 256;

std::uint32_t updateShort(std::uint32_t crc, const unsigned char* p, std::size_t count) noexcept
{
    // The rows as plain arrays: string keys are hashed through here all the time, and an
    // unoptimised build calls the array's index operator twice for every byte otherwise.
    const std::uint32_t* const t0 = kTables[0].data();
    const std::uint32_t* const t1 = kTables[1].data();
    const std::uint32_t* const t2 = kTables[2].data();
    const std::uint32_t* const t3 = kTables[3].data();
    const std::uint32_t* const t4 = kTables[4].data();
    const std::uint32_t* const t5 = kTables[5].data();
    const std::uint32_t* const t6 = kTables[6].data();
    const std::uint32_t* const t7 = kTables[7].data();
    while (count >= 8)
    {
        // The tables take the bytes in little-endian order, whatever the machine's.
        std::uint32_t low = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
              (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        std::uint32_t high = static_cast<std::uint32_t>(p[4]) | (static_cast<std::uint32_t>(p[5]) << 8) |
               (static_cast<std::uint32_t>(p[6]) << 16) | (static_cast<std::uint32_t>(p[7]) << 24);
        low ^= crc;
        crc = t7[low & 0xFFu] ^ t6[(low >> 8) & 0xFFu] ^ t5[(low >> 16) & 0xFFu] ^ t4[low >> 24] ^
              t3[high & 0xFFu] ^ t2[(high >> 8) & 0xFFu] ^ t1[(high >> 16) & 0xFFu] ^ t0[high >> 24];
        p += 8;
        count -= 8;
    }
    while (count-- > 0)
        crc = (crc >> 8) ^ t0[(crc ^ *p++) & 0xFFu];
    return crc;
}

}  // namespace

std::uint32_t CCrc32::update(const void* data, std::size_t count) noexcept
{
    // zlib takes and returns the finished value; a null buffer would make it return its start
    // value instead of the checksum so far.
    if (count == 0)
        return value();
    if (count < kShortInput)
    {
        m_register = updateShort(m_register, static_cast<const unsigned char*>(data), count);
        return value();
    }
    auto p = static_cast<const Bytef*>(data);
    uLong crc = m_register ^ 0xFFFFFFFFu;
    // zlib counts in uInt: longer ranges go in pieces.
    constexpr std::size_t kMaxPiece = std::numeric_limits<uInt>::max() / 2 + 1;
    while (count > 0)
    {
        const std::size_t piece = count < kMaxPiece ? count : kMaxPiece;
        crc = crc32(crc, p, static_cast<uInt>(piece));
        p += piece;
        count -= piece;
    }
    m_register = static_cast<std::uint32_t>(crc) ^ 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(crc);
}

std::uint32_t CCrc32::compute(const void* data, std::size_t count) noexcept
{
    CCrc32 crc;
    return crc.update(data, count);
}

}  // namespace zad::base
