#include "scl/quick_control.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariant>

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
    if (QObject* item = object())
        item->setProperty("toolTip", QString::fromUtf8(text.c_str(), static_cast<int>(text.size())));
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
    if (m_helper->metaObject()->indexOfMethod("applyBackground()") >= 0)
        QMetaObject::invokeMethod(m_helper.get(), "applyBackground", Qt::DirectConnection);
}

void CQuickControl::setHelper(std::unique_ptr<QObject> helper)
{
    m_helper = std::move(helper);
}

}  // namespace Poker::scl
