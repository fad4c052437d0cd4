#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::utils
{

// A settings or page colour text as a colour word (red in bits 0-7, green 8-15, blue 16-23,
// alpha 24-31): "#RRGGBB" (alpha 255) or "#AARRGGBB". Anything else gives 0; it never throws.
std::uint32_t parseHexColor(const zad::base::CStringUtf8& text) noexcept;

}  // namespace Poker::utils
