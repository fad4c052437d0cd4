/*
 * Drives a QtCustomProgressBar on behalf of the form's control. Range, value and text visibility
 * live in the Qt widget alone, while orientation and text format pass through the base first,
 * whether or not a widget exists. The Qt widget points back to this object, so that link is cut in
 * both detach and the destructor.
 */
#include "scl/widget_progress_bar.h"

#include <QProgressBar>
#include <QSizePolicy>
#include <QString>

#include "scl/qt_custom_progress_bar.h"

namespace Poker::scl
{

CWidgetProgressBar::CWidgetProgressBar(std::int32_t orientation) : CProgressBarImpl<CWidgetControl>(orientation) {}

// The Qt widget can outlive this object and must not call back into it afterwards.
CWidgetProgressBar::~CWidgetProgressBar()
{
    if (auto* custom = qobject_cast<QtCustomProgressBar*>(widget()))
        custom->detachOwner();
}

void CWidgetProgressBar::setOrientation(std::int32_t orientation)
{
    IProgressBar::setOrientation(orientation);
    // 1 is horizontal; any other number gives a vertical bar.
    if (QProgressBar* b = bar())
        b->setOrientation(orientation == 1 ? Qt::Horizontal : Qt::Vertical);
}

void CWidgetProgressBar::setTextFormat(const zad::base::CStringUtf8& format)
{
    IProgressBar::setTextFormat(format);
    if (QProgressBar* b = bar())
        b->setFormat(QString::fromUtf8(format.c_str(), static_cast<int>(format.size())));
}

void CWidgetProgressBar::create(IWindow* parentForm, const CPosition& position, const CFontDescription& font,
                                std::uint32_t style, std::int32_t id)
{
    setImageless(images().isEmpty());
    // Taken before the new widget is attached, then handed to attachControl along with it.
    CStateList state = saveState(style);
    QWidget* parentWidget = nullptr;
    if (parentForm != nullptr)
        parentWidget = qobject_cast<QWidget*>(parentForm->object());
    auto* created = new QtCustomProgressBar(this, parentWidget);
    attachControl(created, id, state);
    if (!isValid())
        return;
    created->setAlignment(toQtAlignment(position.hAnchor, position.vAnchor));
    created->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    finishCreate(position, font);
}

std::int32_t CWidgetProgressBar::minimum() const
{
    const QProgressBar* b = bar();
    return b != nullptr ? b->minimum() : 0;
}

void CWidgetProgressBar::setMinimum(std::int32_t minimum)
{
    if (QProgressBar* b = bar())
        b->setMinimum(minimum);
}

std::int32_t CWidgetProgressBar::maximum() const
{
    const QProgressBar* b = bar();
    return b != nullptr ? b->maximum() : 0;
}

void CWidgetProgressBar::setMaximum(std::int32_t maximum)
{
    if (QProgressBar* b = bar())
        b->setMaximum(maximum);
}

std::int32_t CWidgetProgressBar::value() const
{
    const QProgressBar* b = bar();
    return b != nullptr ? b->value() : 0;
}

void CWidgetProgressBar::setValue(std::int32_t value)
{
    if (QProgressBar* b = bar())
    {
        b->setValue(value);
        // Qt may skip the repaint for a step too small to change its own drawing, so one is
        // requested each time.
        invalidate();
    }
}

bool CWidgetProgressBar::isTextVisible() const
{
    const QProgressBar* b = bar();
    return b != nullptr && b->isTextVisible();
}

void CWidgetProgressBar::setTextVisible(bool visible)
{
    if (QProgressBar* b = bar())
        b->setTextVisible(visible);
}

void CWidgetProgressBar::detach()
{
    // Done before the base detaches, while widget() can still be relied on to return the bar.
    if (auto* custom = qobject_cast<QtCustomProgressBar*>(widget()))
        custom->detachOwner();
    CWidgetControl::detach();
}

QProgressBar* CWidgetProgressBar::bar() const
{
    return qobject_cast<QProgressBar*>(widget());
}

}  // namespace Poker::scl
