/*
 * Computes SHA-1 through OpenSSL's streaming calls, working directly in the byte array that the
 * object holds as its context. The update overloads end in the one taking raw bytes, and digest
 * reads the result out of the context, so it is meaningful only after final.
 */
#include "base/sha1.h"

#include <openssl/sha.h>

#include <cstring>
#include <istream>
#include <ostream>

#include "base/string_utf8.h"

namespace zad::base
{

namespace
{

// On common platforms SHA_CTX holds 24 four-byte words, exactly 96 bytes. A larger one stops the
// build instead of overrunning the array.
static_assert(sizeof(SHA_CTX) <= 96 && alignof(SHA_CTX) <= 8, "SHA_CTX no longer fits CSHA1's storage");

inline SHA_CTX* context(unsigned char* storage) noexcept
{
    return reinterpret_cast<SHA_CTX*>(storage);
}

inline const SHA_CTX* context(const unsigned char* storage) noexcept
{
    return reinterpret_cast<const SHA_CTX*>(storage);
}

}  // namespace

CSHA1::CSHA1() noexcept : m_context{}
{
    SHA1_Init(context(m_context));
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
        // The last read usually comes up short and fails the stream, yet its bytes count: 5000
        // bytes arrive as 4096 and 904.
        const std::streamsize got = in.gcount();
        if (got <= 0)
            break;
        update(chunk, static_cast<std::size_t>(got));
    }
}

void CSHA1::update(const void* bytes, std::size_t count)
{
    if (count != 0)
        SHA1_Update(context(m_context), bytes, count);
}

void CSHA1::final()
{
    // SHA1_Final insists on writing the digest somewhere; digest takes it from the context
    // instead.
    unsigned char ignored[SHA_DIGEST_LENGTH];
    SHA1_Final(ignored, context(m_context));
}

std::array<std::uint8_t, CSHA1::kDigestSize> CSHA1::digest() const noexcept
{
    // The chaining words: after final() they are the digest.
    const SHA_CTX* c = context(m_context);
    const std::uint32_t state[5] = {c->h0, c->h1, c->h2, c->h3, c->h4};
    std::array<std::uint8_t, kDigestSize> out{};
    for (int i = 0; i < 5; ++i)
    {
        // Shifting gives the same order on any machine: 0x67452301 becomes 67 45 23 01.
        out[4 * i] = static_cast<std::uint8_t>(state[i] >> 24);
        out[4 * i + 1] = static_cast<std::uint8_t>(state[i] >> 16);
        out[4 * i + 2] = static_cast<std::uint8_t>(state[i] >> 8);
        out[4 * i + 3] = static_cast<std::uint8_t>(state[i]);
    }
    return out;
}

void CSHA1::writeDigest(std::ostream& out) const
{
    const auto bytes = digest();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace zad::base
