/*
 * Unpacks a 32-bit colour whose lowest byte is red and formats it as CSS text: 0x80FF8000 with
 * alpha gives "rgba( 0, 128, 255, 0.5019607843137 )".
 */
#include "utils/css_color.h"

#include <charconv>
#include <string>

namespace Poker::utils
{

namespace
{

// "%0.13g" of the value, written without the process locale.
std::string alphaText(double value)
{
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 13);
    // to_chars writes no terminating zero, so the end of the text comes from result.ptr; 13 digits
    // fit easily in 48 bytes.
    return std::string(buffer, result.ptr);
}

}  // namespace

zad::base::CStringUtf8 cssColor(std::uint32_t colour, bool withAlpha)
{
    const unsigned red = colour & 0xFFu;
    const unsigned green = (colour >> 8) & 0xFFu;
    const unsigned blue = (colour >> 16) & 0xFFu;
    std::string text = withAlpha ? "rgba( " : "rgb( ";
    text += std::to_string(red) + ", " + std::to_string(green) + ", " + std::to_string(blue);
    if (withAlpha)
        text += ", " + alphaText(((colour >> 24) & 0xFFu) / 255.0);
    text += " )";
    return zad::base::CStringUtf8(text.c_str(), text.size());
}

}  // namespace Poker::utils
