#include "scl/control_bitmap.h"

namespace Poker::scl
{

CControlBitmap::~CControlBitmap() = default;

// The cells are stored row by row, so walking them in order visits rows outer, columns inner.
void CControlBitmap::unloadImages()
{
    for (CImage& cell : m_images.cells())
        cell.unload();
}

void CControlBitmap::reloadImages()
{
    for (CImage& cell : m_images.cells())
        cell.reload();
}

}  // namespace Poker::scl
