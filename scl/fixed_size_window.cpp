/*
 * Reads the fixed-size mark of a Qt object and computes a pinned window's grown size.
 */
#include "scl/fixed_size_window.h"

#include <QObject>
#include <QSize>
#include <QVariant>

namespace Poker::scl
{

bool isFixedSizeWindow(const QObject* object)
{
    return object != nullptr && object->property(kFixedSizeProperty).toBool();
}

QSize grownToMinimum(const QSize& size, const QSize& minimum)
{
    // Each side grows separately: 300x200 with a minimum of 400x-1 gives 400x200.
    return size.expandedTo(minimum.expandedTo(QSize(0, 0)));
}

}  // namespace Poker::scl
