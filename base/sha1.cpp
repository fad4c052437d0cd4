#include "base/sha1.h"

#include <cstring>
#include <istream>
#include <ostream>

#include "base/string_utf8.h"

namespace zad::base
{

namespace
{

inline std::uint32_t rotl(std::uint32_t value, int bits) noexcept
{
    return (value << bits) | (value >> (32 - bits));
}

inline std::uint32_t loadBigEndian(const std::uint8_t* p) noexcept
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

}  // namespace

CSHA1::CSHA1() noexcept
    : m_state{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u}, m_pending{}, m_pendingCount(0),
      m_blockCount(0)
{
}

void CSHA1::update(const CStringUtf8& text)
{
    update(text.c_str(), text.size());
}

void CSHA1::update(std::istream& in)
{
    char chunk[4096];
    while (in)
    {
        in.read(chunk, sizeof chunk);
        const std::streamsize got = in.gcount();
        if (got <= 0)
            break;
        update(chunk, static_cast<std::size_t>(got));
    }
}

void CSHA1::update(const void* bytes, std::size_t count)
{
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    if (m_pendingCount != 0)
    {
        const std::size_t take = count < 64 - m_pendingCount ? count : 64 - m_pendingCount;
        std::memcpy(m_pending + m_pendingCount, p, take);
        m_pendingCount += static_cast<std::uint32_t>(take);
        p += take;
        count -= take;
        if (m_pendingCount < 64)
            return;
        processBlock(m_pending);
        m_pendingCount = 0;
    }
    // Whole blocks straight from the input.
    for (; count >= 64; p += 64, count -= 64)
        processBlock(p);
    if (count != 0)
    {
        std::memcpy(m_pending, p, count);
        m_pendingCount = static_cast<std::uint32_t>(count);
    }
}

void CSHA1::final()
{
    const std::uint64_t bits = m_blockCount * 512 + static_cast<std::uint64_t>(m_pendingCount) * 8;
    std::uint8_t block[64] = {};
    std::memcpy(block, m_pending, m_pendingCount);
    block[m_pendingCount] = 0x80;
    // The length needs the last 8 bytes: without room for it, one more block follows.
    if (m_pendingCount + 1 > 56)
    {
        processBlock(block);
        std::memset(block, 0, sizeof block);
    }
    for (int i = 0; i < 8; ++i)
        block[56 + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    processBlock(block);
    m_pendingCount = 0;
}

std::array<std::uint8_t, CSHA1::kDigestSize> CSHA1::digest() const noexcept
{
    std::array<std::uint8_t, kDigestSize> out{};
    for (int i = 0; i < 5; ++i)
    {
        out[4 * i] = static_cast<std::uint8_t>(m_state[i] >> 24);
        out[4 * i + 1] = static_cast<std::uint8_t>(m_state[i] >> 16);
        out[4 * i + 2] = static_cast<std::uint8_t>(m_state[i] >> 8);
        out[4 * i + 3] = static_cast<std::uint8_t>(m_state[i]);
    }
    return out;
}

void CSHA1::writeDigest(std::ostream& out) const
{
    const auto bytes = digest();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void CSHA1::processBlock(const std::uint8_t* block) noexcept
{
    std::uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = loadBigEndian(block + 4 * i);
    for (int i = 16; i < 80; ++i)
        w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    std::uint32_t a = m_state[0];
    std::uint32_t b = m_state[1];
    std::uint32_t c = m_state[2];
    std::uint32_t d = m_state[3];
    std::uint32_t e = m_state[4];
    auto round = [&](std::uint32_t f, std::uint32_t k, std::uint32_t word) {
        const std::uint32_t t = rotl(a, 5) + f + e + k + word;
        e = d;
        d = c;
        c = rotl(b, 30);
        b = a;
        a = t;
    };
    for (int i = 0; i < 20; ++i)
        round((b & c) | (~b & d), 0x5A827999u, w[i]);
    for (int i = 20; i < 40; ++i)
        round(b ^ c ^ d, 0x6ED9EBA1u, w[i]);
    for (int i = 40; i < 60; ++i)
        round((b & c) | (b & d) | (c & d), 0x8F1BBCDCu, w[i]);
    for (int i = 60; i < 80; ++i)
        round(b ^ c ^ d, 0xCA62C1D6u, w[i]);
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    m_state[4] += e;
    ++m_blockCount;
}

}  // namespace zad::base
