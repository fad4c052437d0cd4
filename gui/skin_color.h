#pragma once

#include <cstdint>

#include <QColor>

#include "base/string_utf8.h"

namespace Poker::gui
{

// A skin colour text as a colour word (red in bits 0-7, green 8-15, blue 16-23, alpha 24-31):
// "#RRGGBB" (alpha 255) or "#AARRGGBB", either case, blanks around it ignored. Anything else, the
// empty text included, gives 0; it never throws.
std::uint32_t parseSkinColor(const zad::base::CStringUtf8& text) noexcept;

// The Qt colour of a colour word.
QColor colorOfSkinValue(std::uint32_t value);

}  // namespace Poker::gui
