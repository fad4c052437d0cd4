#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace zad::base
{

class CStringUtf8;

// SHA-1 (FIPS 180-1): feed the message with update() in as many pieces as convenient, call
// final() once, then read the 20-byte digest. The WebSocket handshake uses it for its accept value.
class CSHA1
{
public:
    static constexpr std::size_t kDigestSize = 20;

    CSHA1() noexcept;

    void update(const CStringUtf8& text);
    // Feeds everything the stream yields until its end.
    void update(std::istream& in);
    void update(const void* bytes, std::size_t count);

    // Pads and processes the last block. Called once, after the last update.
    void final();

    // The five state words, most significant byte first.
    void writeDigest(std::ostream& out) const;
    std::array<std::uint8_t, kDigestSize> digest() const noexcept;

private:
    void processBlock(const std::uint8_t* block) noexcept;

    std::uint32_t m_state[5];
    std::uint8_t m_pending[64];
    std::uint32_t m_pendingCount;
    std::uint64_t m_blockCount;
};

}  // namespace zad::base
