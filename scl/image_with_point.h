#pragma once

#include <cstdint>

#include "scl/image.h"
#include "scl/point.h"

namespace Poker::scl
{

// A picture with the point it is drawn at: the table's drawing data and the skin's positioned
// table graphics.
class CImageWithPoint : public CImage, public CPoint
{
public:
    CImageWithPoint() = default;
    CImageWithPoint(const CPoint& point, const CImage& image) : CImage(image), CPoint(point) {}
    // A transparent picture of that logical size at (x, y).
    CImageWithPoint(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
        : CImage(width, height), CPoint(x, y)
    {
    }
    CImageWithPoint(const CImageWithPoint&) = default;
    CImageWithPoint& operator=(const CImageWithPoint&) = default;
    ~CImageWithPoint() override = default;

    // Only the picture; the point stays.
    CImageWithPoint& operator=(const CImage& image)
    {
        CImage::operator=(image);
        return *this;
    }
    void assign(const CImageWithPoint& other) { *this = other; }
    void setPoint(const CPoint& point) { static_cast<CPoint&>(*this) = point; }
    const CPoint& point() const { return *this; }
};

}  // namespace Poker::scl
