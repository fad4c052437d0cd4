#include "base/system/base64.h"

#include <cstdint>

namespace zad::base
{

std::string base64Encode(const void* bytes, std::size_t length)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* in = static_cast<const unsigned char*>(bytes);
    std::string out((length + 2) / 3 * 4, '\0');
    char* o = &out[0];
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3)
    {
        const std::uint32_t group = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        *o++ = kAlphabet[(group >> 18) & 0x3F];
        *o++ = kAlphabet[(group >> 12) & 0x3F];
        *o++ = kAlphabet[(group >> 6) & 0x3F];
        *o++ = kAlphabet[group & 0x3F];
    }
    const std::size_t rest = length - i;
    if (rest > 0)
    {
        std::uint32_t group = in[i] << 16;
        if (rest == 2)
            group |= in[i + 1] << 8;
        *o++ = kAlphabet[(group >> 18) & 0x3F];
        *o++ = kAlphabet[(group >> 12) & 0x3F];
        *o++ = rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        *o++ = '=';
    }
    return out;
}

}  // namespace zad::base
