#include "scl/widget_control.h"

#include <QByteArray>
#include <QColor>
#include <QPalette>
#include <QString>
#include <QToolTip>
#include <QWidget>

#include "config/qt_text.h"
#include "scl/colour_word.h"
#include "utils/css_color.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

using Poker::common::fromQString;

}  // namespace

CWidgetControl::CWidgetControl(QWidget* widget, std::int32_t id) : CControlImpl<CWidgetWindow>(widget, id) {}

CWidgetControl::~CWidgetControl() = default;

CStringUtf8 CWidgetControl::toolTip() const
{
    const QWidget* w = widget();
    return w != nullptr ? fromQString(w->toolTip()) : CStringUtf8();
}

void CWidgetControl::setToolTip(const CStringUtf8& text)
{
    QWidget* w = widget();
    if (w == nullptr)
        return;
    if (text.empty())
    {
        w->setToolTip(QString());
        return;
    }
    const QColor colour = QToolTip::palette().color(QPalette::ToolTipText);
    const QString css = toQString(Poker::utils::cssColor(colourWord(colour), true));
    // The text may come from other players: it goes in as text, never as markup, so that it can
    // neither change the tip nor make the tip's label load a picture it names.
    const QString shown = toQString(text).toHtmlEscaped();
    w->setToolTip(QStringLiteral("<font color=\"") + css + QStringLiteral("\">") + shown +
                  QStringLiteral("</font>"));
}

}  // namespace Poker::scl
