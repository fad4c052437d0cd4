#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::utils
{

// A colour word (red in bits 0-7, green 8-15, blue 16-23, alpha 24-31) as CSS text: "rgba( r, g,
// b, a )" with a = alpha / 255 in at most 13 significant digits (1 for an opaque colour), or
// "rgb( r, g, b )" without alpha. The control library's style sheets and the chat rows use it;
// the text never depends on the process locale.
zad::base::CStringUtf8 cssColor(std::uint32_t colour, bool withAlpha);

}  // namespace Poker::utils
