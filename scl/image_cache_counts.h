#pragma once

#include <cstddef>

namespace Poker::scl
{

// What the process-wide pixmap cache of CImage spared since CImage::clearImageCaches last
// emptied it: pictures decoded (raster files read, SVG renderings drawn) and loads it answered
// with a picture decoded before, by the same window or another. A second window on the same skin
// shares the first one's pixels this way. GUI thread only.
struct CImageCacheCounts
{
    std::size_t decoded = 0;
    std::size_t reused = 0;
};

CImageCacheCounts imageCacheCounts();

}  // namespace Poker::scl
