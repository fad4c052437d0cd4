#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker
{

// A copy of the template with "%1" and "%2" replaced by the decimal texts of two numbers; a '%'
// before any other character is dropped and that character kept, a '%' at the very end is
// dropped. Used for error texts and coordinate pairs.
zad::base::CStringUtf8 formatIntArgs(const zad::base::CStringUtf8& templ, std::int32_t first, std::int32_t second);

}  // namespace Poker
