#include "base/system/base64.h"

#include <openssl/evp.h>

namespace zad::base
{

std::string base64Encode(const void* bytes, std::size_t length)
{
    const auto* in = static_cast<const unsigned char*>(bytes);
    std::string out((length + 2) / 3 * 4, '\0');
    auto* o = reinterpret_cast<unsigned char*>(&out[0]);
    // OpenSSL counts in int: long inputs go in pieces of whole three-byte groups. Each call
    // writes a terminating zero after its text, which lands on the next piece's first byte or
    // on the string's own terminator.
    constexpr std::size_t kMaxPiece = 3u << 28;
    while (length > 0)
    {
        const std::size_t piece = length < kMaxPiece ? length : kMaxPiece;
        o += EVP_EncodeBlock(o, in, static_cast<int>(piece));
        in += piece;
        length -= piece;
    }
    return out;
}

}  // namespace zad::base
