/*
 * Ties a menu item to one QAction in both directions: the item holds the action through a guarded
 * pointer, and the action carries the item's address and command id as dynamic properties. The
 * factories make the item first and setup then makes its action, so before setup id gives -1 and
 * setId does nothing. The flag m_ownsAction decides whether the destructor deletes the action or
 * only clears the address on it.
 */
#include "scl/menu_item.h"

#include <QAction>
#include <QMetaType>
#include <QVariant>

#include "scl/menu.h"
#include "scl/widget_menu_item.h"

namespace Poker::scl
{

namespace
{
const char kItemAddressProperty[] = "sclMenuItemAddress";
const char kCommandIdProperty[] = "menuCommandId";
}  // namespace

IMenuItem::IMenuItem() = default;

QAction* IMenuItem::action() const
{
    return m_action.data();
}

IMenuItem::~IMenuItem()
{
    // Null when the action was destroyed before the item; there is then no menu to tell and
    // nothing to delete.
    if (QAction* action = m_action.data())
    {
        // The menu that lists the item must not delete it a second time.
        if (IMenu* menu = IMenu::fromObject(action->parent()))
            menu->forgetItem(this);
        if (m_ownsAction)
            delete action;
        else
            action->setProperty(kItemAddressProperty, QVariant());
    }
    m_action.clear();
    m_subMenu.reset();
}

std::int32_t IMenuItem::id() const
{
    const QAction* action = m_action.data();
    if (action == nullptr)
        return -1;
    const QVariant value = action->property(kCommandIdProperty);
    bool ok = false;
    const int id = value.toInt(&ok);
    return value.isValid() && ok ? id : -1;
}

void IMenuItem::setId(std::int32_t id)
{
    if (QAction* action = m_action.data())
        action->setProperty(kCommandIdProperty, id);
}

void IMenuItem::setSubMenu(IMenu* menu)
{
    // Resetting the unique_ptr to the pointer it already holds would delete the menu and keep a
    // dangling pointer to it.
    if (menu == m_subMenu.get())
        return;
    m_subMenu.reset(menu);
    applySubMenu();
}

void IMenuItem::setup(const zad::base::CStringUtf8& text, std::int32_t id, const zad::base::CStringUtf8& keys,
                      bool applicationWide)
{
    m_action = makeAction();
    QAction* action = m_action.data();
    if (action == nullptr)
        return;
    m_ownsAction = true;
    // Stored as a void pointer made from IMenuItem*, not from the derived class, because
    // fromAction casts it straight back to IMenuItem*.
    action->setProperty(kItemAddressProperty, QVariant::fromValue(static_cast<void*>(this)));
    setText(text);
    setId(id);
    setShortcut(keys, applicationWide);
}

QAction* IMenuItem::releaseAction()
{
    m_ownsAction = false;
    return m_action.data();
}

IMenuItem* IMenuItem::createInstance(std::int32_t kind, const zad::base::CStringUtf8& text, std::int32_t id,
                                     const zad::base::CStringUtf8& keys, bool applicationWide)
{
    (void)kind;
    auto* item = new CWidgetMenuItem();
    item->setup(text, id, keys, applicationWide);
    return item;
}

IMenuItem* IMenuItem::createInstance(std::int32_t kind, const zad::base::CStringUtf8& text,
                                     const zad::base::CStringUtf8& keys, bool applicationWide)
{
    return createInstance(kind, text, -1, keys, applicationWide);
}

IMenuItem* IMenuItem::createSubMenuItem(IMenu* menu, const zad::base::CStringUtf8& keys, bool applicationWide)
{
    // On this null return the caller still owns the menu; on success the new item owns it.
    if (menu == nullptr || menu->kind() != 0)
        return nullptr;
    auto* item = new CWidgetMenuItem();
    item->setup(menu->title(), -1, keys, applicationWide);
    item->setSubMenu(menu);
    return item;
}

IMenuItem* IMenuItem::fromAction(const QAction* action)
{
    if (action == nullptr)
        return nullptr;
    QVariant value = action->property(kItemAddressProperty);
    if (!value.isValid())
        return nullptr;
    if (value.userType() != QMetaType::VoidStar && !value.convert(QMetaType::VoidStar))
        return nullptr;
    return static_cast<IMenuItem*>(value.value<void*>());
}

}  // namespace Poker::scl
