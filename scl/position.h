#pragma once

#include <cstdint>

#include <QPoint>
#include <QRect>
#include <QSize>

#include "base/string_utf8.h"
#include "scl/point.h"
#include "scl/size.h"

namespace Poker::scl
{

// Where the skin places an element: a point that stands for the left edge, the centre or the
// right edge (and likewise top, middle, bottom), a size, and whether width and height were
// given or follow the content. Every position made by a constructor or an operation has both
// "given" flags cleared. Results that leave the int range are clamped to it.
class CPosition : public CPoint, public CSize
{
public:
    // What x (or y) stands for.
    static constexpr std::int32_t kAnchorStart = 0;
    static constexpr std::int32_t kAnchorCentre = 1;
    static constexpr std::int32_t kAnchorEnd = 2;
    // Qt's largest widget size (QWIDGETSIZE_MAX).
    static constexpr std::int32_t kMaxWidgetExtent = (1 << 24) - 1;

    CPosition() = default;
    CPosition(std::int32_t px, std::int32_t py, std::int32_t w, std::int32_t h, std::int32_t horizontal = 0,
              std::int32_t vertical = 0);
    CPosition(const CPoint& point, const CSize& size, std::int32_t horizontal = 0, std::int32_t vertical = 0);
    // The rectangle's top-left and size, anchors 0.
    explicit CPosition(const QRect& rect);
    static CPosition fromRect(const QRect& rect, std::int32_t horizontal, std::int32_t vertical);

    std::int32_t left() const noexcept;
    std::int32_t top() const noexcept;
    // Exclusive: left + width, top + height.
    std::int32_t right() const noexcept;
    std::int32_t bottom() const noexcept;
    std::int32_t centerX() const noexcept;
    std::int32_t centerY() const noexcept;

    QPoint topLeft() const { return QPoint(left(), top()); }
    QPoint topRight() const { return QPoint(right(), top()); }
    QPoint bottomLeft() const { return QPoint(left(), bottom()); }
    QPoint bottomRight() const { return QPoint(right(), bottom()); }
    QPoint leftCenter() const { return QPoint(left(), centerY()); }
    QPoint rightCenter() const { return QPoint(right(), centerY()); }
    QPoint center() const { return QPoint(centerX(), centerY()); }
    // Ends at the int range's end when the far edge would pass it.
    QRect toRect() const;

    // left ≤ x < right and top ≤ y < bottom.
    bool contains(const QPoint& point) const noexcept;
    // x, y, width and height all 0; anchors and flags are not looked at.
    bool isNull() const noexcept { return x == 0 && y == 0 && width == 0 && height == 0; }
    // Compare the place, size and anchors, not the "given" flags.
    bool operator==(const CPosition& other) const noexcept;
    bool operator!=(const CPosition& other) const noexcept { return differs(other); }
    bool differs(const CPosition& other) const noexcept { return !(*this == other); }

    // The overlap of both rectangles, anchors 0.
    CPosition intersected(const CPosition& other) const;
    // A null side gives the other one unchanged; otherwise the bounding box, anchors 0.
    CPosition united(const CPosition& other) const;
    // Every number times `factor`, truncated toward zero or rounded half away from zero.
    CPosition scaled(double factor, bool rounded) const;
    // The rectangle held where Qt's widget geometry can hold it without its far edge passing the
    // int range: left and top within ±kMaxWidgetExtent, width and height within 0..kMaxWidgetExtent;
    // anchors 0. Skin numbers reach the geometry unchecked, and this is where they meet Qt.
    CPosition withinWidgetRange() const;
    // Moves x so that centerX reads `value` under the current anchor.
    void setCenterX(std::int32_t value) noexcept;

    CSize size() const noexcept { return CSize(width, height); }

    std::int32_t hAnchor = 0;
    std::int32_t vAnchor = 0;
    bool widthGiven = false;
    bool heightGiven = false;
};

// "(x, y)" and "(width, height)" for log lines.
zad::base::CStringUtf8 pointText(const QPoint& point);
zad::base::CStringUtf8 sizeText(const QSize& size);

}  // namespace Poker::scl
