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
constexpr double kDisabledOpacity = 144.0 / 255.0;

}  // namespace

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
        painter.setOpacity(painter.opacity() * kDisabledOpacity);
    const QRect whole = rect();
    CImage groove = m_owner->images().at(0, 0);
    groove.draw(painter, CPosition(whole));
    const QRect handle = handleRect();
    const CImageList& progress = m_owner->progressImages();
    if (progress.isValid())
    {
        QRect filled = whole;
        if (orientation() == Qt::Vertical)
            filled.setTop(handle.center().y());
        else
            filled.setRight(handle.center().x());
        if (filled.width() > 0 && filled.height() > 0)
        {
            CImage part;
            progress.at(0, 0).copyRegion(CPosition(filled), part, -1, -1);
            if (!part.isNull())
                part.draw(painter, CPosition(filled));
        }
    }
    CImage thumb = m_owner->thumbImages().at(0, m_owner->thumbRow());
    thumb.draw(painter, CPoint(handle.left(), handle.top()));
}

}  // namespace Poker::scl
