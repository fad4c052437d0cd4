#include "base/crc32.h"

#include <zlib.h>

#include <limits>

namespace zad::base
{

std::uint32_t CCrc32::update(const void* data, std::size_t count) noexcept
{
    // zlib takes and returns the finished value; a null buffer would make it return its start
    // value instead of the checksum so far.
    if (count == 0)
        return value();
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
