/*
 * Drives a QtCustomSlider as a track bar. Each getter and setter looks the slider up again through
 * slider(), so while none is bound the getters answer 0 or false and the setters do nothing. The
 * setters hold a QSignalBlocker, so listeners to the slider's signals hear nothing of the
 * program's changes. The slider is given this object at creation, and that link is cut in both
 * detach() and the destructor.
 */
#include "scl/widget_track_bar.h"

#include <QSignalBlocker>
#include <QSizePolicy>
#include <QSlider>

#include "scl/control.h"
#include "scl/qt_custom_slider.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

CWidgetTrackBar::CWidgetTrackBar(ITrackBarEvents* events) : CTrackBarImpl<CWidgetControl>(events) {}

// IWindow's destructor, which runs later, only hides an owned slider and queues its deletion, so
// the slider can outlive this object and must let go of it here, while widget() still finds it.
CWidgetTrackBar::~CWidgetTrackBar()
{
    if (auto* custom = qobject_cast<QtCustomSlider*>(widget()))
        custom->detachOwner();
}

void CWidgetTrackBar::create(IWindow* parentForm, const CPosition& position, std::uint32_t style, std::int32_t id)
{
    setImageless(images().isEmpty());
    CStateList state = saveState(style);
    QWidget* parentWidget = nullptr;
    // A parent whose object is not a QWidget, such as a Qt Quick window, leaves the slider without
    // a parent widget.
    if (parentForm != nullptr)
        parentWidget = qobject_cast<QWidget*>(parentForm->object());
    auto* created = new QtCustomSlider(this, parentWidget);
    attachControl(created, id, state);
    if (!isValid())
        return;
    created->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    finishCreate(position);
}

std::int32_t CWidgetTrackBar::minimum() const
{
    const QSlider* s = slider();
    return s != nullptr ? s->minimum() : 0;
}

void CWidgetTrackBar::setMinimum(std::int32_t minimum)
{
    if (QSlider* s = slider())
    {
        const QSignalBlocker blocker(s);
        // Qt keeps the range and value consistent: with range 0 to 100 and value 5, a minimum of
        // 10 moves the value to 10, silently here.
        s->setMinimum(minimum);
    }
}

std::int32_t CWidgetTrackBar::maximum() const
{
    const QSlider* s = slider();
    return s != nullptr ? s->maximum() : 0;
}

void CWidgetTrackBar::setMaximum(std::int32_t maximum)
{
    if (QSlider* s = slider())
    {
        const QSignalBlocker blocker(s);
        // A maximum below the minimum pulls the minimum down too: 10 to 100 with a maximum of 5
        // becomes 5 to 5.
        s->setMaximum(maximum);
    }
}

std::int32_t CWidgetTrackBar::singleStep() const
{
    const QSlider* s = slider();
    return s != nullptr ? s->singleStep() : 0;
}

void CWidgetTrackBar::setSingleStep(std::int32_t step)
{
    if (QSlider* s = slider())
    {
        const QSignalBlocker blocker(s);
        s->setSingleStep(step);
    }
}

std::int32_t CWidgetTrackBar::pageStep() const
{
    const QSlider* s = slider();
    return s != nullptr ? s->pageStep() : 0;
}

void CWidgetTrackBar::setPageStep(std::int32_t step)
{
    if (QSlider* s = slider())
    {
        const QSignalBlocker blocker(s);
        s->setPageStep(step);
    }
}

std::int32_t CWidgetTrackBar::value() const
{
    const QSlider* s = slider();
    return s != nullptr ? s->value() : 0;
}

void CWidgetTrackBar::setValue(std::int32_t value)
{
    if (QSlider* s = slider())
    {
        const QSignalBlocker blocker(s);
        // Qt clamps the value to the current range, so the range has to be set first.
        s->setValue(value);
        s->update();
    }
}

bool CWidgetTrackBar::isSliderDown() const
{
    const QSlider* s = slider();
    return s != nullptr && s->isSliderDown();
}

void CWidgetTrackBar::setSliderDown(bool down)
{
    if (QSlider* s = slider())
    {
        const QSignalBlocker blocker(s);
        // With tracking off, releasing the slider also commits its pending position as the value.
        s->setSliderDown(down);
    }
}

void CWidgetTrackBar::detach()
{
    // Goes before the base call, since widget() finds nothing once the binding is cleared.
    if (auto* custom = qobject_cast<QtCustomSlider*>(widget()))
        custom->detachOwner();
    CWidgetControl::detach();
}

CStringUtf8 CWidgetTrackBar::buildStyleSheet() const
{
    if (m_thumbImages.isEmpty())
        return CStringUtf8();
    const CMargins& m = textMargins();
    // The first number is the handle's length along the groove: a thumb cell 20 wide and 30 high
    // gives 30px when vertical, 20px when horizontal.
    if (m_vertical)
        return formatInts(CStringUtf8("QSlider::groove:vertical { border: 1px solid #808080; } "
                                      "QSlider::handle:vertical { border: 1px solid #808080; height: %1px; "
                                      "margin-left: %2px; margin-top: %3px; margin-right: %4px; "
                                      "margin-bottom: %5px; }"),
                          m_thumbImages.cellHeight(), m.left, m.top, m.right, m.bottom);
    return formatInts(CStringUtf8("QSlider::groove:horizontal { border: 1px solid #808080; } "
                                  "QSlider::handle:horizontal {  border: 1px solid #808080;  width: %1px;  "
                                  "margin-left: %2px;  margin-top: %3px;  margin-right: %4px;  "
                                  "margin-bottom: %5px; }"),
                      m_thumbImages.cellWidth(), m.left, m.top, m.right, m.bottom);
}

QSlider* CWidgetTrackBar::slider() const
{
    return qobject_cast<QSlider*>(widget());
}

}  // namespace Poker::scl
