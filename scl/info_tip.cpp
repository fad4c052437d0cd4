/*
 * Chooses the tip class for a kind and supplies the margin hook that ends each create, along with
 * the palette lookups that colour the tips.
 */
#include "scl/info_tip.h"

#include <QLabel>
#include <QPalette>
#include <QToolTip>

#include "scl/control_impl.h"

namespace Poker::scl
{

IInfoTip* IInfoTip::createInstance(std::int32_t kind)
{
    return createControlInstance<IInfoTip, CWidgetInfoTip, CQuickInfoTip>(kind);
}

IInfoTip::~IInfoTip() = default;

void CWidgetInfoTip::applyTipMargins()
{
    // The hook also runs when create gave no valid control, so the label may be null.
    if (QLabel* l = label())
        l->setContentsMargins(5, 3, 9, 7);
}

void CQuickInfoTip::applyTipMargins()
{
    setTextMargins(9, 5, 5, 5);
}

QColor toolTipTextColour()
{
    return QToolTip::palette().color(QPalette::ToolTipText);
}

QColor toolTipBaseColour()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

}  // namespace Poker::scl
