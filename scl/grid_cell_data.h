#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"

namespace Poker::scl
{

class CImage;

// One icon of a grid: its name (the key owners use in their cell icon lists), its picture and
// its tool tip. Copies share the picture.
struct CGridCellData
{
    zad::base::CStringUtf8 name;
    std::shared_ptr<CImage> image;
    zad::base::CStringUtf8 text;
};

// One column of a grid. A column without a caption cannot be chosen for sorting; `name` is
// the key by which the owner is asked for the column's cells.
struct CGridColumn
{
    zad::base::CStringUtf8 caption;
    zad::base::CStringUtf8 name;
    std::int32_t width = 0;
    // 0 left, 2 right, anything else centred; cell texts are always centred vertically.
    std::int32_t alignment = 0;
    // Where the icons of a cell sit: 0 left, 1 centred (on top of each other), else right.
    std::int32_t iconsAlignment = 0;
    // Colour word of the cell texts (red in the lowest byte, alpha in the highest).
    std::uint32_t textColor = 0;
    bool bold = false;
};

}  // namespace Poker::scl
