#include "table/graphics/stretch_image.h"

#include <algorithm>
#include <cmath>

#include "scl/image.h"
#include "table/graphics/picture_paint.h"

namespace Poker::gui::chips
{

namespace
{

// The band's width (or height) from the picture's scale: twice the scale, rounded, within
// 1 .. the picture's side.
std::int32_t bandOf(double scale, std::int32_t side)
{
    const double twice = std::round(2.0 * scale);
    std::int32_t band = 1;
    if (std::isfinite(twice) && twice > 1.0)
        band = static_cast<std::int32_t>(std::min(twice, static_cast<double>(side)));
    return std::max(1, std::min(band, side));
}

}  // namespace

void stretchImage(std::int32_t width, std::int32_t height, const scl::CImage& source, scl::CImage& out,
                  bool horizontal)
{
    const std::int32_t sw = source.width();
    const std::int32_t sh = source.height();
    if (source.isNull() || sw <= 0 || sh <= 0 || width <= 0 || height <= 0)
    {
        out = scl::CImage();
        return;
    }
    if (horizontal && sw >= width)
    {
        if (sh < height)
            source.scaled(sw, height, out);
        else
            out = source;
        return;
    }
    if (!horizontal && sh >= height)
    {
        if (sw < width)
            source.scaled(width, sh, out);
        else
            out = source;
        return;
    }

    scl::CImage made = transparentPicture(width, height);
    if (made.isNull() || made.canvas().isNull())
    {
        out = made;
        return;
    }
    {
        // Nearest pixels: a band sampled smoothly would blend in its neighbours at the seams.
        QPainter painter(&made.canvas());
        if (horizontal)
        {
            // The band is at least 2 wide and takes up the odd column, so that both ends match.
            std::int32_t band = std::max(2, bandOf(source.horizontalScale(), sw));
            band = std::min(sw, band + sw % band);
            const std::int32_t left = (sw - band) / 2;
            const std::int32_t right = sw - left - band;
            const std::int32_t middle = width - left - right;
            paintPictureRegion(painter, source, QRect(0, 0, left, sh), QRect(0, 0, left, height));
            paintPictureRegion(painter, source, QRect(left, 0, band, sh), QRect(left, 0, middle, height));
            paintPictureRegion(painter, source, QRect(sw - right, 0, right, sh),
                               QRect(width - right, 0, right, height));
        }
        else
        {
            // A vertical scale below 0.25 would round the band to 0: it stays at 1 or more.
            std::int32_t band = bandOf(source.verticalScale(), sh);
            band -= sh % band;
            band = std::max(1, band);
            const std::int32_t top = (sh - band) / 2;
            const std::int32_t bottom = sh - top - band;
            const std::int32_t middle = height - top - bottom;
            paintPictureRegion(painter, source, QRect(0, 0, sw, top), QRect(0, 0, width, top));
            paintPictureRegion(painter, source, QRect(0, top, sw, band), QRect(0, top, width, middle));
            paintPictureRegion(painter, source, QRect(0, sh - bottom, sw, bottom),
                               QRect(0, height - bottom, width, bottom));
        }
    }
    out = made;
}

void scaleToWidth(scl::CImage& image, std::int32_t width, std::int32_t height)
{
    image.scaled(width, height > 0 ? height : image.height(), image);
}

void scaleToHeight(scl::CImage& image, std::int32_t height, std::int32_t width)
{
    image.scaled(width > 0 ? width : image.width(), height, image);
}

}  // namespace Poker::gui::chips
