/*
 * Paints a progress bar from the owner's image list, or leaves it to Qt when the owner is gone,
 * invalid or has no usable pictures. The skin is painted back to front: background, filled part,
 * caption.
 */
#include "scl/qt_custom_progress_bar.h"

#include <QPainter>

#include "base/logging/call_guarded.h"
#include "scl/control_text_painter.h"
#include "scl/image.h"
#include "scl/int_clamp.h"
#include "scl/widget_progress_bar.h"

namespace Poker::scl
{

QtCustomProgressBar::QtCustomProgressBar(CWidgetProgressBar* owner, QWidget* parent)
    : QProgressBar(parent), m_owner(owner)
{
}

QtCustomProgressBar::~QtCustomProgressBar()
{
    m_owner = nullptr;
}

void QtCustomProgressBar::paintEvent(QPaintEvent* event)
{
    if (m_owner == nullptr || !m_owner->isValid() || m_owner->isImageless() || !m_owner->images().isValid())
    {
        QProgressBar::paintEvent(event);
        return;
    }
    zad::base::callGuarded("QtCustomProgressBar::paintEvent", [&] { paintSkin(); });
}

void QtCustomProgressBar::paintSkin()
{
    const CImageList& list = m_owner->images();
    QPainter painter(this);
    std::int32_t barRow = 0;
    // With several rows, row 0 is the background and row 1 the bar; a single row is the bar
    // itself, with no background.
    if (list.rows() > 1)
    {
        CImage background = list.at(0, 0);
        background.draw(painter, CPosition(rect()));
        barRow = 1;
    }
    // Only the side along the orientation shrinks: a fraction of 0.25 on a horizontal bar 200 wide
    // cuts 50 pixels from the picture. At fraction 0 nothing is cut, but the caption still
    // follows.
    const double f = progressFraction(value(), minimum(), maximum());
    std::int32_t w = width();
    std::int32_t h = height();
    if (orientation() == Qt::Horizontal)
        w = toInt(w * f, false);
    else
        h = toInt(h * f, false);
    if (w > 0 && h > 0)
    {
        CImage filled;
        list.at(0, barRow).copyRegion(CPosition(0, 0, w, h), filled, -1, -1);
        if (!filled.isNull())
            filled.draw(painter, CPosition(0, 0, w, h));
    }
    if (!isTextVisible())
        return;
    const zad::base::CStringUtf8 caption = m_owner->caption();
    drawControlText(QString::fromUtf8(caption.c_str(), static_cast<int>(caption.size())), m_owner->font(), rect(), 1,
                    1, m_owner, &painter, m_owner->isAdjustFont());
}

}  // namespace Poker::scl
