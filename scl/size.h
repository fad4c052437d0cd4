#pragma once

#include <cstdint>

namespace Poker::scl
{

// A size of the control library: a skin width and height.
struct CSize
{
    std::int32_t width = 0;
    std::int32_t height = 0;

    CSize() = default;
    CSize(std::int32_t w, std::int32_t h) : width(w), height(h) {}
    bool operator==(const CSize& other) const { return width == other.width && height == other.height; }
    bool operator!=(const CSize& other) const { return !(*this == other); }
};

}  // namespace Poker::scl
