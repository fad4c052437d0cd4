#pragma once

#include <cstddef>
#include <cstdint>

namespace zad::base
{

// The standard CRC-32 (zlib, PKZIP, IEEE 802.3); the hash of CStringUtf8. Short ranges go through
// the class's own tables (eight bytes a step), long ones through zlib.
// update() may be called repeatedly; each result is the CRC-32 of all bytes given so far.
class CCrc32
{
public:
    CCrc32() noexcept = default;

    std::uint32_t update(const void* data, std::size_t count) noexcept;
    // The checksum of the bytes given so far.
    std::uint32_t value() const noexcept { return m_register ^ 0xFFFFFFFFu; }

    // One-shot checksum of a byte range.
    static std::uint32_t compute(const void* data, std::size_t count) noexcept;

private:
    std::uint32_t m_register = 0xFFFFFFFFu;
};

}  // namespace zad::base
