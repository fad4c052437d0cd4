#pragma once

#include <cstdint>

namespace Poker::scl
{

// The back end of a window or control. Factories take it as a number and build nothing for
// other values.
enum WindowKind : std::int32_t
{
    WindowKindWidgets = 0,
    WindowKindQuick = 1,
};

}  // namespace Poker::scl
