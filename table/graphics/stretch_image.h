#pragma once

#include <cstdint>

namespace Poker::scl
{
class CImage;
}

namespace Poker::gui::chips
{

// `out` becomes `source` stretched to width × height by a thin band in its middle, so that both
// ends (a frame, rounded corners) keep their look: along the width when `horizontal`, else
// along the height. A source already as long as the target is only fitted across. A null
// source gives a null picture.
void stretchImage(std::int32_t width, std::int32_t height, const scl::CImage& source, scl::CImage& out,
                  bool horizontal);

// In place: the picture shown at that width and its own height (or `height` when positive).
void scaleToWidth(scl::CImage& image, std::int32_t width, std::int32_t height = 0);
// In place: the picture shown at that height and its own width (or `width` when positive).
void scaleToHeight(scl::CImage& image, std::int32_t height, std::int32_t width = 0);

}  // namespace Poker::gui::chips
