#include "scl/position.h"

#include <algorithm>
#include <string>

#include "scl/int_clamp.h"

namespace Poker::scl
{

namespace
{

// The start edge of an extent placed at `at` under `anchor`.
std::int32_t startOf(std::int32_t at, std::int32_t extent, std::int32_t anchor)
{
    switch (anchor)
    {
    case CPosition::kAnchorCentre:
        return clampToInt(std::int64_t{at} - half(extent));
    case CPosition::kAnchorEnd:
        return clampToInt(std::int64_t{at} - extent);
    default:
        return at;
    }
}

std::int32_t centreOf(std::int32_t at, std::int32_t extent, std::int32_t anchor)
{
    switch (anchor)
    {
    case CPosition::kAnchorCentre:
        return at;
    case CPosition::kAnchorEnd:
        return clampToInt(std::int64_t{at} - extent + half(extent));
    default:
        return clampToInt(std::int64_t{at} + half(extent));
    }
}

zad::base::CStringUtf8 pairText(int first, int second)
{
    const std::string text = "(" + std::to_string(first) + ", " + std::to_string(second) + ")";
    return zad::base::CStringUtf8(text.c_str(), text.size());
}

}  // namespace

CPosition::CPosition(std::int32_t px, std::int32_t py, std::int32_t w, std::int32_t h, std::int32_t horizontal,
                     std::int32_t vertical)
    : CPoint(px, py), CSize(w, h), hAnchor(horizontal), vAnchor(vertical)
{
}

CPosition::CPosition(const CPoint& point, const CSize& size, std::int32_t horizontal, std::int32_t vertical)
    : CPoint(point), CSize(size), hAnchor(horizontal), vAnchor(vertical)
{
}

// QRect keeps its corners and answers its size as an int difference, which overflows when Qt
// holds a rectangle whose far edge wrapped: the size is taken from the corners in 64 bits.
CPosition::CPosition(const QRect& rect) : CPosition(fromRect(rect, 0, 0)) {}

CPosition CPosition::fromRect(const QRect& rect, std::int32_t horizontal, std::int32_t vertical)
{
    return CPosition(rect.left(), rect.top(), clampToInt(std::int64_t{rect.right()} - rect.left() + 1),
                     clampToInt(std::int64_t{rect.bottom()} - rect.top() + 1), horizontal, vertical);
}

QRect CPosition::toRect() const
{
    const std::int32_t l = left();
    const std::int32_t t = top();
    return QRect(QPoint(l, t),
                 QPoint(clampToInt(std::int64_t{l} + width - 1), clampToInt(std::int64_t{t} + height - 1)));
}

CPosition CPosition::withinWidgetRange() const
{
    const auto bounded = [](std::int32_t value, std::int32_t low)
    { return std::clamp(value, low, kMaxWidgetExtent); };
    return CPosition(bounded(left(), -kMaxWidgetExtent), bounded(top(), -kMaxWidgetExtent), bounded(width, 0),
                     bounded(height, 0));
}

std::int32_t CPosition::left() const noexcept
{
    return startOf(x, width, hAnchor);
}

std::int32_t CPosition::top() const noexcept
{
    return startOf(y, height, vAnchor);
}

std::int32_t CPosition::right() const noexcept
{
    return clampToInt(std::int64_t{left()} + width);
}

std::int32_t CPosition::bottom() const noexcept
{
    return clampToInt(std::int64_t{top()} + height);
}

std::int32_t CPosition::centerX() const noexcept
{
    return centreOf(x, width, hAnchor);
}

std::int32_t CPosition::centerY() const noexcept
{
    return centreOf(y, height, vAnchor);
}

bool CPosition::contains(const QPoint& point) const noexcept
{
    const std::int64_t px = point.x();
    const std::int64_t py = point.y();
    const std::int64_t l = left();
    const std::int64_t t = top();
    return l <= px && px < l + width && t <= py && py < t + height;
}

bool CPosition::operator==(const CPosition& other) const noexcept
{
    return x == other.x && y == other.y && width == other.width && height == other.height &&
           hAnchor == other.hAnchor && vAnchor == other.vAnchor;
}

CPosition CPosition::intersected(const CPosition& other) const
{
    return CPosition(toRect().intersected(other.toRect()));
}

CPosition CPosition::united(const CPosition& other) const
{
    if (isNull())
        return CPosition(other.x, other.y, other.width, other.height, other.hAnchor, other.vAnchor);
    if (other.isNull())
        return CPosition(x, y, width, height, hAnchor, vAnchor);
    const std::int32_t l = std::min(left(), other.left());
    const std::int32_t t = std::min(top(), other.top());
    const std::int64_t r = std::max(right(), other.right());
    const std::int64_t b = std::max(bottom(), other.bottom());
    return CPosition(l, t, clampToInt(r - l), clampToInt(b - t));
}

CPosition CPosition::scaled(double factor, bool rounded) const
{
    return CPosition(toInt(x * factor, rounded), toInt(y * factor, rounded), toInt(width * factor, rounded),
                     toInt(height * factor, rounded), hAnchor, vAnchor);
}

void CPosition::setCenterX(std::int32_t value) noexcept
{
    switch (hAnchor)
    {
    case kAnchorCentre:
        x = value;
        break;
    case kAnchorEnd:
        x = clampToInt(std::int64_t{value} + width - half(width));
        break;
    default:
        x = clampToInt(std::int64_t{value} - half(width));
        break;
    }
}

zad::base::CStringUtf8 pointText(const QPoint& point)
{
    return pairText(point.x(), point.y());
}

zad::base::CStringUtf8 sizeText(const QSize& size)
{
    return pairText(size.width(), size.height());
}

}  // namespace Poker::scl
