#include "scl/quick_control.h"

#include <QByteArray>
#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QPalette>
#include <QQuickItem>
#include <QString>
#include <QToolTip>
#include <QVariant>

#include "scl/qt_quick_control.h"
#include "utils/css_color.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

CQuickControl::CQuickControl() = default;

CQuickControl::CQuickControl(QObject* object, std::int32_t id) : CControlImpl<CQuickWindow>(object, id) {}

CQuickControl::~CQuickControl()
{
    m_helper.reset();
}

CStringUtf8 CQuickControl::toolTip() const
{
    const QObject* item = object();
    if (item == nullptr)
        return CStringUtf8();
    const QByteArray utf8 = item->property("toolTip").toString().toUtf8();
    return CStringUtf8(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

void CQuickControl::setToolTip(const CStringUtf8& text)
{
    QObject* item = object();
    if (item == nullptr)
        return;
    if (text.empty())
    {
        item->setProperty("toolTip", QString());
        return;
    }
    // In the tool tip's text colour, as on Widgets; the text goes in as text, never as markup (it
    // may come from other players, and a picture it named would be loaded).
    const QColor colour = QToolTip::palette().color(QPalette::ToolTipText);
    const std::uint32_t word = static_cast<std::uint32_t>(colour.red()) |
                               (static_cast<std::uint32_t>(colour.green()) << 8) |
                               (static_cast<std::uint32_t>(colour.blue()) << 16) |
                               (static_cast<std::uint32_t>(colour.alpha()) << 24);
    const CStringUtf8 css = Poker::utils::cssColor(word, true);
    const QString shown = QString::fromUtf8(text.c_str(), static_cast<int>(text.size())).toHtmlEscaped();
    item->setProperty("toolTip", QStringLiteral("<font color=\"") +
                                     QString::fromUtf8(css.c_str(), static_cast<int>(css.size())) +
                                     QStringLiteral("\">") + shown + QStringLiteral("</font>"));
}

void CQuickControl::attachControl(QObject* object, std::int32_t id, CStateList& state)
{
    CControlImpl<CQuickWindow>::attachControl(object, id, state);
    if (auto* item = qobject_cast<QQuickItem*>(this->object()))
        item->setZ(0);
}

void CQuickControl::destroyWindow()
{
    CControlImpl<CQuickWindow>::destroyWindow();
    m_helper.reset();
}

void CQuickControl::refresh()
{
    if (!isValid() || m_helper == nullptr)
        return;
    // Every placement of an item comes here: the drivers of this library are called directly,
    // without looking the slot up by its name.
    if (auto* driver = qobject_cast<QtQuickControl*>(m_helper.get()))
    {
        driver->applyBackground();
        return;
    }
    if (m_helper->metaObject()->indexOfMethod("applyBackground()") >= 0)
        QMetaObject::invokeMethod(m_helper.get(), "applyBackground", Qt::DirectConnection);
}

void CQuickControl::setHelper(std::unique_ptr<QObject> helper)
{
    m_helper = std::move(helper);
}

}  // namespace Poker::scl
