#include "gui/dialog_default_size.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Poker::gui
{

using Poker::scl::CSize;

std::int32_t roundToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::round(value);
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

namespace
{

std::int32_t truncToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int32_t minus(std::int32_t a, std::int32_t b)
{
    return roundToInt32(static_cast<double>(a) - static_cast<double>(b));
}

bool fits(const CSize& size, const CSize& frame, const CSize& available)
{
    return std::int64_t{size.width} + frame.width <= available.width &&
           std::int64_t{size.height} + frame.height <= available.height;
}

}  // namespace

CSize dialogFrameExtents(bool windowValid, bool borderless, std::optional<CSize> measured)
{
    if (windowValid && borderless)
        return CSize(0, 0);
    // There is no frame calculator of the window system here: only a live window can be
    // measured, anything else reads -1 and falls to the usual title bar and border.
    CSize frame = measured.has_value() && windowValid ? *measured : CSize(-1, -1);
    if (!borderless)
    {
        if (frame.width <= 0)
            frame.width = 8;
        if (frame.height <= 0)
            frame.height = 22;
    }
    else
    {
        if (frame.width < 0)
            frame.width = 0;
        if (frame.height < 0)
            frame.height = 0;
    }
    return frame;
}

TemplateSizeResult templateDefaultSize(const TemplateSizeInput& input, const DefaultSizeTemplate& sizeTemplate)
{
    const double w0 = input.available.width;
    const double h0 = input.available.height;
    double w = w0;
    double h = h0;
    using Orientation = DefaultSizeTemplate::Orientation;
    const bool swap = (sizeTemplate.orientation == Orientation::kPortrait && w0 > h0) ||
                      (sizeTemplate.orientation == Orientation::kLandscape && w0 < h0);
    if (swap)
    {
        w = h0;
        h = w0;
        if (w > w0)
        {
            w = w0;
            h = h0 > 0 ? roundToInt32(w0 * w0 / h0) : 0;
        }
        else if (h > h0)
        {
            h = h0;
            w = w0 > 0 ? roundToInt32(h0 * h0 / w0) : 0;
        }
    }
    w = minus(roundToInt32(w), input.frame.width);
    h = minus(roundToInt32(h), input.frame.height);

    if (input.aspectRatio.has_value() && *input.aspectRatio > 0.0)
    {
        const double ratio = *input.aspectRatio;
        if (w >= h)
        {
            if (roundToInt32(w / ratio) <= h0)
                h = roundToInt32(w / ratio);
            else
                w = roundToInt32(h * ratio);
        }
        else
        {
            if (roundToInt32(h / ratio) <= w0)
                w = roundToInt32(h / ratio);
            else
                h = roundToInt32(w * ratio);
        }
    }
    else if (input.screen.width != w || input.screen.height != h)
    {
        const double sw = input.screen.width;
        const double sh = input.screen.height;
        // A zero side on either part gives no proportion to keep.
        if (w > 0 && h > 0 && sw > 0 && sh > 0)
        {
            if (sw / w > sh / h)
                h = roundToInt32(w * sh / sw);
            else
                w = roundToInt32(h * sw / sh);
        }
    }

    if (sizeTemplate.screenAreaFactor.has_value())
    {
        w = truncToInt32(w * *sizeTemplate.screenAreaFactor);
        h = truncToInt32(h * *sizeTemplate.screenAreaFactor);
    }

    double sx = 1.0;
    double sy = 1.0;
    if (sizeTemplate.originalSize.has_value() && sizeTemplate.originalSize->width >= 1 &&
        sizeTemplate.originalSize->height >= 1)
    {
        sx = w / sizeTemplate.originalSize->width;
        sy = h / sizeTemplate.originalSize->height;
    }
    if (sizeTemplate.saveProportions)
        sx = sy = std::min(sx, sy);

    TemplateSizeResult result;
    result.size = CSize(roundToInt32(input.designSize.width * sx), roundToInt32(input.designSize.height * sy));
    result.minimumSize = input.minimumSize;
    if (!sizeTemplate.saveProportions && sx != sy && w > 0 && h > 0)
    {
        if (sx > sy)
            result.minimumSize.height = roundToInt32(h / w * result.minimumSize.width);
        else
            result.minimumSize.width = roundToInt32(w / h * result.minimumSize.height);
    }
    if (result.minimumSize.width > result.size.width || result.minimumSize.height > result.size.height)
    {
        if (input.hasMinSizeNode)
            result.size = result.minimumSize;
        else
            result.minimumSize = result.size;
    }
    return result;
}

std::optional<std::size_t> chooseInitialSize(const std::vector<InitialSizeCandidate>& candidates,
                                             const CSize& available, const CSize& frame)
{
    for (std::size_t i = 0; i < candidates.size(); ++i)
    {
        if (candidates[i].defaultSize.has_value() && fits(*candidates[i].defaultSize, frame, available))
            return i;
    }
    if (!candidates.empty() && candidates.back().defaultSize.has_value())
        return candidates.size() - 1;
    return std::nullopt;
}

std::optional<CSize> chooseNumberedSize(const std::vector<CSize>& sizes, const CSize& available)
{
    for (const CSize& size : sizes)
    {
        if (size.width <= available.width && size.height <= available.height)
            return size;
    }
    if (sizes.empty())
        return std::nullopt;
    return sizes.back();
}

Poker::scl::CSize fitWithinArea(const Poker::scl::CSize& size, const Poker::scl::CSize& available,
                                const Poker::scl::CSize& frame)
{
    const std::int64_t roomWidth = std::int64_t{available.width} - std::max(frame.width, 0);
    const std::int64_t roomHeight = std::int64_t{available.height} - std::max(frame.height, 0);
    if (size.width <= 0 || size.height <= 0 || roomWidth <= 0 || roomHeight <= 0)
        return size;
    if (size.width <= roomWidth && size.height <= roomHeight)
        return size;
    const double factor = std::min(static_cast<double>(roomWidth) / size.width,
                                   static_cast<double>(roomHeight) / size.height);
    const auto side = [factor](std::int32_t value, std::int64_t room) {
        const double scaled = std::round(value * factor);
        return static_cast<std::int32_t>(std::clamp<double>(scaled, 1.0, static_cast<double>(room)));
    };
    return Poker::scl::CSize(side(size.width, roomWidth), side(size.height, roomHeight));
}

}  // namespace Poker::gui
