/*
 * Maps positions, lengths and font sizes from a design size to a current one, with a mode for each
 * axis. The difference and factor modes derive a size difference or a ratio from the four stored
 * sides and leave the arithmetic to the policy; other modes return the input. Widths and heights
 * share scaleLength, which adds corrections that positions don't get. Font sizes are multiplied by
 * the ratio directly, without steps or rounding.
 */
#include "scl/resizer.h"

#include <algorithm>
#include <cmath>

#include "scl/int_clamp.h"

namespace Poker::scl
{

CResizer::CResizer(const CSize& design, const CSize& current)
{
    setSizes(design, current);
}

CResizer::CResizer(const CSize& design, const CSize& current, const CResizePolicy& rule) : m_rule(rule)
{
    setSizes(design, current);
}

void CResizer::setSizes(const CSize& design, const CSize& current)
{
    m_designWidth = design.width;
    m_designHeight = design.height;
    m_currentWidth = current.width;
    m_currentHeight = current.height;
}

double CResizer::widthRatio() const noexcept
{
    return m_designWidth > 0 ? static_cast<double>(m_currentWidth) / m_designWidth : -1.0;
}

double CResizer::heightRatio() const noexcept
{
    return m_designHeight > 0 ? static_cast<double>(m_currentHeight) / m_designHeight : -1.0;
}

double CResizer::limited(double ratio, double other, bool limit) noexcept
{
    // With ratios 2.0 and 1.5 the limit gives 1.5. The test for 0 or more keeps the -1 of a
    // missing ratio from winning as the smaller one.
    if (limit && other >= 0.0 && other < ratio)
        return other;
    return ratio;
}

std::int32_t CResizer::scaleX(std::int32_t x) const
{
    switch (m_rule.xMode)
    {
        case CResizePolicy::kModeDifference:
            // The subtraction is done in 64 bits because two int sides of opposite sign can differ
            // by more than an int holds.
            return m_rule.applyDifference(x, clampToInt(std::int64_t{m_currentWidth} - m_designWidth));
        case CResizePolicy::kModeFactor:
        {
            // Without this return the ratio of -1 would reach applyFactor and mirror the
            // coordinate.
            if (m_designWidth <= 0)
                return x;
            const double r = limited(widthRatio(), heightRatio(),
                                     m_rule.saveProportions && m_rule.scalePosOnProportionalResizing);
            return m_rule.applyFactor(x, static_cast<float>(r));
        }
        default:
            return x;
    }
}

std::int32_t CResizer::scaleY(std::int32_t y) const
{
    switch (m_rule.yMode)
    {
        case CResizePolicy::kModeDifference:
            return m_rule.applyDifference(y, clampToInt(std::int64_t{m_currentHeight} - m_designHeight));
        case CResizePolicy::kModeFactor:
        {
            if (m_designHeight <= 0)
                return y;
            const double r = limited(heightRatio(), widthRatio(),
                                     m_rule.saveProportions && m_rule.scalePosOnProportionalResizing);
            return m_rule.applyFactor(y, static_cast<float>(r));
        }
        default:
            return y;
    }
}

std::int32_t CResizer::scaleLength(std::int32_t length, std::int32_t mode, std::int32_t design,
                                   std::int32_t current, double ratio) const
{
    std::int32_t result = length;
    if (mode == CResizePolicy::kModeDifference)
    {
        result = m_rule.applyDifference(length, clampToInt(std::int64_t{current} - design));
    }
    else if (mode == CResizePolicy::kModeFactor)
    {
        if (design <= 0)
            return length;
        // Only a gap of one pixel is closed below. A design length of 100 with a current side of
        // 200, limited to a ratio of 1.5, stays at 150.
        result = m_rule.applyFactor(length, static_cast<float>(ratio));
        // Float steps may end one pixel short of (or past) the form's own size.
        if (length == design && std::abs(std::int64_t{result} - current) == 1)
            result = current;
    }
    // Keeps a visible length from vanishing: without steps, a length of 20 on a form that shrank
    // by 50 gives -30 and becomes 1. A length of 0 or less keeps its computed result.
    if (result <= 0 && length > 0)
        result = 1;
    return result;
}

std::int32_t CResizer::scaleWidth(std::int32_t width) const
{
    // Lengths follow the smaller ratio under saveProportions alone, while positions also need the
    // second flag.
    return scaleLength(width, m_rule.widthMode, m_designWidth, m_currentWidth,
                       limited(widthRatio(), heightRatio(), m_rule.saveProportions));
}

std::int32_t CResizer::scaleHeight(std::int32_t height) const
{
    return scaleLength(height, m_rule.heightMode, m_designHeight, m_currentHeight,
                       limited(heightRatio(), widthRatio(), m_rule.saveProportions));
}

void CResizer::scalePoint(CPoint& point) const
{
    point.x = scaleX(point.x);
    point.y = scaleY(point.y);
}

void CResizer::scaleSize(CSize& size) const
{
    size.width = scaleWidth(size.width);
    size.height = scaleHeight(size.height);
}

void CResizer::scaleRect(CPosition& rect) const
{
    rect.x = scaleX(rect.x);
    rect.y = scaleY(rect.y);
    rect.width = scaleWidth(rect.width);
    rect.height = scaleHeight(rect.height);
}

double CResizer::scaleFontSize(double points) const
{
    if (m_rule.heightMode != CResizePolicy::kModeFactor || m_designHeight <= 0 || !std::isfinite(points))
        return points;
    // A font of 12 points with the height halved gives 6.0. A current height of 0 gives 0, which
    // the next test turns into 1.0.
    const double result = limited(heightRatio(), widthRatio(), m_rule.saveProportions) * points;
    if (result <= 0.0 && points > 0.0)
        return 1.0;
    return result;
}

}  // namespace Poker::scl
