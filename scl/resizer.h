#pragma once

#include <cstdint>

#include "scl/point.h"
#include "scl/position.h"
#include "scl/resize_policy.h"
#include "scl/size.h"

namespace Poker::scl
{

// Maps the coordinates, lengths, rectangles and font sizes a skin gives for its design size to
// the size a form has now, by one resize rule. Mode 1 moves by the size difference, mode 2
// scales by the size ratio (the smaller of both ratios for lengths under saveProportions, and
// for coordinates too under scalePosOnProportionalResizing). Skin numbers arrive unchecked: a
// design side of 0 under mode 2 leaves the input unchanged, and no result leaves the int range.
class CResizer
{
public:
    // Every mapping returns its input.
    CResizer(const CSize& design, const CSize& current);
    CResizer(const CSize& design, const CSize& current, const CResizePolicy& rule);

    void setSizes(const CSize& design, const CSize& current);
    void setPolicy(const CResizePolicy& rule) { m_rule = rule; }
    const CResizePolicy& policy() const noexcept { return m_rule; }
    CSize designSize() const noexcept { return CSize(m_designWidth, m_designHeight); }
    CSize currentSize() const noexcept { return CSize(m_currentWidth, m_currentHeight); }

    std::int32_t scaleX(std::int32_t x) const;
    std::int32_t scaleY(std::int32_t y) const;
    // A positive length never becomes less than 1; the design width (height) itself lands
    // exactly on the current one.
    std::int32_t scaleWidth(std::int32_t width) const;
    std::int32_t scaleHeight(std::int32_t height) const;
    void scalePoint(CPoint& point) const;
    void scaleSize(CSize& size) const;
    // Place and size; anchors and "given" flags stay.
    void scaleRect(CPosition& rect) const;
    // Only under a height mode of 2; a positive size never becomes less than 1.0.
    double scaleFontSize(double points) const;

private:
    // current / design, or none (-1) when the design side is not positive.
    double widthRatio() const noexcept;
    double heightRatio() const noexcept;
    // The ratio limited by the other one when `limit`; a missing other ratio limits nothing.
    static double limited(double ratio, double other, bool limit) noexcept;
    std::int32_t scaleLength(std::int32_t length, std::int32_t mode, std::int32_t design,
                             std::int32_t current, double ratio) const;

    std::int32_t m_designWidth = 0;
    std::int32_t m_designHeight = 0;
    std::int32_t m_currentWidth = 0;
    std::int32_t m_currentHeight = 0;
    CResizePolicy m_rule;
};

}  // namespace Poker::scl
