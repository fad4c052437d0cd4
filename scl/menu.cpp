#include "scl/menu.h"

#include <QMetaType>
#include <QVariant>

namespace Poker::scl
{

namespace
{
const char kMenuAddressProperty[] = "sclMenuAddress";
}

IMenu::IMenu(QWidget* widget, bool owns, bool isMenuBar) : m_widget(widget), m_ownsWidget(owns), m_isMenuBar(isMenuBar)
{
    if (widget != nullptr)
        widget->setProperty(kMenuAddressProperty, QVariant::fromValue(static_cast<void*>(this)));
}

IMenu::~IMenu()
{
    QWidget* widget = m_widget.data();
    if (widget == nullptr)
        return;
    if (m_ownsWidget)
        delete widget;
    else
        widget->setProperty(kMenuAddressProperty, QVariant());
}

IMenu* IMenu::fromObject(const QObject* object)
{
    if (object == nullptr)
        return nullptr;
    const QVariant value = object->property(kMenuAddressProperty);
    if (!value.isValid() || value.userType() != QMetaType::VoidStar)
        return nullptr;
    return static_cast<IMenu*>(value.value<void*>());
}

}  // namespace Poker::scl
