/*
 * Paints a slider from three of the owner's image lists and reports value changes and the release
 * to the owner's receiver. Groove and thumb pictures are both required, otherwise Qt paints the
 * slider; the progress picture is optional. Qt's style still decides where the handle is, and both
 * the end of the progress and the thumb's place follow from handleRect.
 */
#include "scl/qt_custom_slider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include "base/logging/call_guarded.h"
#include "scl/image.h"
#include "scl/widget_track_bar.h"

namespace Poker::scl
{

namespace
{

// A disabled slider is drawn dimmed.
constexpr double kQtCustomSliderDisabledOpacity = 144.0 / 255.0;

}  // namespace

// The orientation is read from the owner once, here; without an owner the slider is horizontal.
QtCustomSlider::QtCustomSlider(CWidgetTrackBar* owner, QWidget* parent)
    : QSlider(owner != nullptr && owner->isVertical() ? Qt::Vertical : Qt::Horizontal, parent), m_owner(owner)
{
    setTracking(true);
    connect(this, &QSlider::valueChanged, this, &QtCustomSlider::onValueChanged);
    connect(this, &QSlider::sliderReleased, this, &QtCustomSlider::onSliderReleased);
}

QtCustomSlider::~QtCustomSlider()
{
    m_owner = nullptr;
    disconnect(this, nullptr, this, nullptr);
}

// With tracking on, this arrives throughout a drag. Qt also emits it when code sets a different
// value, unless signals are blocked.
void QtCustomSlider::onValueChanged(int value)
{
    zad::base::callGuarded("QtCustomSlider::onValueChanged", [&] {
        if (m_owner != nullptr && m_owner->events() != nullptr)
            m_owner->events()->onValueChanged(m_owner, value);
    });
}

void QtCustomSlider::onSliderReleased()
{
    zad::base::callGuarded("QtCustomSlider::onSliderReleased", [&] {
        if (m_owner != nullptr && m_owner->events() != nullptr)
            m_owner->events()->onSliderReleased(m_owner);
    });
}

QRect QtCustomSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void QtCustomSlider::paintEvent(QPaintEvent* event)
{
    if (m_owner == nullptr || m_owner->isImageless() || m_owner->images().isEmpty() ||
        m_owner->thumbImages().isEmpty())
    {
        QSlider::paintEvent(event);
        return;
    }
    zad::base::callGuarded("QtCustomSlider::paintEvent", [&] { paintSkin(); });
}

void QtCustomSlider::paintSkin()
{
    QPainter painter(this);
    if ((m_owner->stateFlags() & IControl::StateDisabled) != 0)
        painter.setOpacity(painter.opacity() * kQtCustomSliderDisabledOpacity);
    const QRect whole = rect();
    CImage groove = m_owner->images().at(0, 0);
    groove.draw(painter, CPosition(whole));
    const QRect handle = handleRect();
    const CImageList& progress = m_owner->progressImages();
    if (progress.isValid())
    {
        // The fill runs from the left edge, or from the bottom of a vertical slider, to the
        // handle's centre. A handle at x 40, 20 wide, has its centre at 49, so pixels 0 to 49 show
        // progress.
        QRect filled = whole;
        if (orientation() == Qt::Vertical)
            filled.setTop(handle.center().y());
        else
            filled.setRight(handle.center().x());
        // The progress picture lies over the groove as the groove does, stretched over the
        // whole slider, and shows up to the handle.
        if (filled.width() > 0 && filled.height() > 0)
        {
            // Without the restore, the clip would also cut off the part of the thumb beyond the
            // handle's centre.
            painter.save();
            painter.setClipRect(filled);
            CImage fill = progress.at(0, 0);
            fill.draw(painter, CPosition(whole));
            painter.restore();
        }
    }
    // The thumb keeps its size; across the track it is centred on the handle, which spans the
    // whole groove there.
    CImage thumb = m_owner->thumbImages().at(0, m_owner->thumbRow());
    // On a horizontal slider with a handle 30 high, a thumb 20 high moves down by 5; one 36 high
    // moves up by 3 and overlaps evenly on both sides.
    QPoint at = handle.topLeft();
    if (orientation() == Qt::Vertical)
        at.setX(handle.left() + (handle.width() - thumb.width()) / 2);
    else
        at.setY(handle.top() + (handle.height() - thumb.height()) / 2);
    thumb.draw(painter, CPoint(at.x(), at.y()));
}

}  // namespace Poker::scl
