#pragma once

#include <cstdint>

#include <QColor>

namespace Poker::scl
{

// Skin and control colours travel as one word: red in bits 0-7, green 8-15, blue 16-23, alpha
// 24-31.
inline QColor colourFromWord(std::uint32_t word)
{
    return QColor(static_cast<int>(word & 0xFFu), static_cast<int>((word >> 8) & 0xFFu),
                  static_cast<int>((word >> 16) & 0xFFu), static_cast<int>((word >> 24) & 0xFFu));
}

inline std::uint32_t colourWord(const QColor& colour)
{
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16) | (static_cast<std::uint32_t>(colour.alpha()) << 24);
}

}  // namespace Poker::scl
