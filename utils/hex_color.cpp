/*
 * Reads the byte pairs by their distance from the end of the text, so the forms with and without
 * alpha share the same three colour reads.
 */
#include "utils/hex_color.h"

#include <string>

#include "base/exception.h"

namespace Poker::utils
{

std::uint32_t parseHexColor(const zad::base::CStringUtf8& text) noexcept
{
    const std::size_t length = text.size();
    // Byte counts stand for code points: any non-ASCII byte makes a pair that is no number.
    if ((length != 7 && length != 9) || text.c_str()[0] != '#')
        return 0;
    for (std::size_t i = 0; i < length; ++i)
    {
        if ((static_cast<unsigned char>(text.c_str()[i]) & 0x80) != 0)
            return 0;
    }
    // The function is noexcept, so an exception from a pair that is no hex number must end here.
    try
    {
        const auto pair = [&text](std::size_t at) {
            return zad::base::CStringUtf8(std::string(text.c_str() + at, 2).c_str()).toUInt32(16) & 0xFFu;
        };
        // "#FF8000" has length 7: blue is pair(5) = 00, green pair(3) = 80, red pair(1) = FF, and
        // the result is 0xFF0080FF.
        const std::uint32_t blue = pair(length - 2);
        const std::uint32_t green = pair(length - 4);
        const std::uint32_t red = pair(length - 6);
        const std::uint32_t alpha = length == 9 ? pair(1) : 0xFFu;
        return (alpha << 24) | (blue << 16) | (green << 8) | red;
    }
    catch (...)
    {
        return 0;
    }
}

}  // namespace Poker::utils
