#pragma once

#include <cstdint>

namespace Poker::scl
{

// Four distances around a text: its margins or its padding.
struct CMargins
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const CMargins& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const CMargins& other) const { return !(*this == other); }
};

}  // namespace Poker::scl
