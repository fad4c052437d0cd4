#pragma once

#include <cstdint>

namespace Poker::scl
{

// A point of the control library: a skin coordinate pair.
struct CPoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;

    CPoint() = default;
    CPoint(std::int32_t px, std::int32_t py) : x(px), y(py) {}
    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const CPoint& other) const { return !(*this == other); }
};

}  // namespace Poker::scl
