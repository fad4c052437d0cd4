#pragma once

namespace Poker::scl
{

// The property of a top-level Qt object that the program alone sizes (a fixed-size dialog): the
// window back ends pin its minimum and maximum sizes to each size they give it, which tells a
// window manager that the window has no resizing and no maximising, and they leave its minimum
// alone. Set by the dialog framework's fixed-size mode.
inline constexpr const char* kFixedSizeProperty = "sclFixedSize";

}  // namespace Poker::scl
