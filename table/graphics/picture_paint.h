#pragma once

// Painting a control-library picture, or a region of it, with a QPainter: the table's composed
// pictures (chip stacks, pot rows, time bars) are painted off screen this way. Included by
// sources only.

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QRectF>

#include "scl/image.h"

namespace Poker::gui
{

// The region `source` of the picture (logical pixels of its current size) into `target`;
// nothing for a null picture or an empty rectangle.
inline void paintPictureRegion(QPainter& painter, const scl::CImage& picture, const QRect& source,
                               const QRect& target)
{
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0 || source.isEmpty() || target.isEmpty())
        return;
    const QPixmap& pixmap = picture.pixmap();
    if (pixmap.isNull())
        return;
    const double fx = static_cast<double>(pixmap.width()) / picture.width();
    const double fy = static_cast<double>(pixmap.height()) / picture.height();
    const QRectF device(source.x() * fx, source.y() * fy, source.width() * fx, source.height() * fy);
    painter.drawPixmap(QRectF(target), pixmap, device);
}

// The whole picture at its own size with its top-left corner at (x, y).
inline void paintPicture(QPainter& painter, const scl::CImage& picture, int x, int y)
{
    paintPictureRegion(painter, picture, QRect(0, 0, picture.width(), picture.height()),
                       QRect(x, y, picture.width(), picture.height()));
}

// A transparent picture of that size, or a null one when the size is not positive or too large.
inline scl::CImage transparentPicture(int width, int height)
{
    if (width <= 0 || height <= 0 || width > scl::CImage::kMaxSide || height > scl::CImage::kMaxSide)
        return scl::CImage();
    return scl::CImage(width, height);
}

}  // namespace Poker::gui
