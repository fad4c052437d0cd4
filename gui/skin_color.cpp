#include "gui/skin_color.h"

namespace Poker::gui
{
namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\r';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::uint32_t parseSkinColor(const zad::base::CStringUtf8& text) noexcept
{
    const char* begin = text.begin();
    const char* end = text.end();
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    // Counted in characters: any byte of a multi-byte character is no hex digit, so a text with
    // one fails below whatever its byte length.
    const std::size_t length = static_cast<std::size_t>(end - begin);
    if ((length != 7 && length != 9) || *begin != '#')
        return 0;
    std::uint32_t pieces[4] = {255, 0, 0, 0};  // alpha, red, green, blue
    const char* p = begin + 1;
    for (std::size_t i = length == 9 ? 0 : 1; i < 4; ++i, p += 2)
    {
        const int high = hexValue(p[0]);
        const int low = hexValue(p[1]);
        if (high < 0 || low < 0)
            return 0;
        pieces[i] = static_cast<std::uint32_t>(high * 16 + low);
    }
    return pieces[1] | (pieces[2] << 8) | (pieces[3] << 16) | (pieces[0] << 24);
}

QColor colorOfSkinValue(std::uint32_t value)
{
    return QColor(static_cast<int>(value & 0xffu), static_cast<int>((value >> 8) & 0xffu),
                  static_cast<int>((value >> 16) & 0xffu), static_cast<int>((value >> 24) & 0xffu));
}

}  // namespace Poker::gui
