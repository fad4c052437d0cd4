#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace zad::base
{

class CStringUtf8;

// SHA-1 (FIPS 180-1), computed by OpenSSL: feed the message with update() in as many pieces as
// convenient, call final() once, then read the 20-byte digest. The WebSocket handshake uses it
// for its accept value. A plain value: copies carry on independently.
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
    // OpenSSL's SHA_CTX, kept opaque so that includers need no OpenSSL headers.
    static constexpr std::size_t kContextSize = 96;
    alignas(8) unsigned char m_context[kContextSize];
};

}  // namespace zad::base
