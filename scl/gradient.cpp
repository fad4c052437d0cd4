#include "scl/gradient.h"

#include <cmath>

#include <QColor>

namespace Poker::scl
{

QLinearGradient CLinearGradient::toQGradient() const
{
    QLinearGradient gradient(QPointF(m_start.x, m_start.y), QPointF(m_finalStop.x, m_finalStop.y));
    for (const Stop& stop : stops())
    {
        if (!std::isfinite(stop.position) || stop.position < 0.0 || stop.position > 1.0)
            continue;
        const QColor color(static_cast<int>(stop.color & 0xffu), static_cast<int>((stop.color >> 8) & 0xffu),
                           static_cast<int>((stop.color >> 16) & 0xffu), static_cast<int>((stop.color >> 24) & 0xffu));
        gradient.setColorAt(stop.position, color);
    }
    return gradient;
}

}  // namespace Poker::scl
