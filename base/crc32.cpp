#include "base/crc32.h"

#include <array>
#include <cstring>

namespace zad::base
{

namespace
{

using Table = std::array<std::uint32_t, 256>;

// Table 0 is the classic byte table (reflected polynomial 0xEDB88320); tables 1 to 7 let the
// loop take eight bytes per step (slicing-by-8).
constexpr std::array<Table, 8> makeTables()
{
    std::array<Table, 8> t{};
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < 8; ++k)
    {
        for (std::size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    }
    return t;
}

constexpr std::array<Table, 8> kTables = makeTables();

}  // namespace

std::uint32_t CCrc32::update(const void* data, std::size_t count) noexcept
{
    auto p = static_cast<const unsigned char*>(data);
    std::uint32_t crc = m_register;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    while (count >= 8)
    {
        std::uint32_t lo;
        std::uint32_t hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + 4, 4);
        lo ^= crc;
        crc = kTables[7][lo & 0xFF] ^ kTables[6][(lo >> 8) & 0xFF] ^ kTables[5][(lo >> 16) & 0xFF] ^
              kTables[4][lo >> 24] ^ kTables[3][hi & 0xFF] ^ kTables[2][(hi >> 8) & 0xFF] ^
              kTables[1][(hi >> 16) & 0xFF] ^ kTables[0][hi >> 24];
        p += 8;
        count -= 8;
    }
#endif
    while (count-- > 0) crc = (crc >> 8) ^ kTables[0][(crc ^ *p++) & 0xFF];
    m_register = crc;
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t CCrc32::compute(const void* data, std::size_t count) noexcept
{
    CCrc32 crc;
    return crc.update(data, count);
}

}  // namespace zad::base
