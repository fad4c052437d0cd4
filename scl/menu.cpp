/*
 * Keeps an ordered list of owned items in step with the actions of a Qt menu widget. insertItem
 * first takes the item out through removeItem, then updates the list and lets the back end place
 * the action; taking an item out ends with adoptAction, which returns the action to it. The
 * setters by id and executeCommand go through findItem, so they reach into sub-menus too. The
 * widget sits in a QPointer because Qt may delete it first, hence the null tests.
 */
#include "scl/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMetaType>
#include <QSignalBlocker>
#include <QVariant>

#include <algorithm>

#include "config/qt_text.h"
#include "scl/menu_events.h"
#include "scl/menu_item.h"
#include "scl/widget_menu.h"

namespace Poker::scl
{

namespace
{

const char kMenuAddressProperty[] = "sclMenuAddress";

// Menus are shallow; the bound guards against a sub-menu that opens one of its ancestors.
constexpr int kMenuMaxMenuDepth = 64;

IMenuItem* findIn(const std::vector<IMenuItem*>& items, std::int32_t id, int depth)
{
    for (IMenuItem* item : items)
    {
        if (item->id() == id)
            return item;
    }
    // At the bound this level's own items have already been compared; only the descent stops.
    if (depth >= kMenuMaxMenuDepth)
        return nullptr;
    for (IMenuItem* item : items)
    {
        if (const IMenu* sub = item->subMenu())
        {
            if (IMenuItem* found = findIn(sub->items(), id, depth + 1))
                return found;
        }
    }
    return nullptr;
}

}  // namespace

IMenu::IMenu(QWidget* widget, bool owns, bool isMenuBar) : m_widget(widget), m_ownsWidget(owns), m_isMenuBar(isMenuBar)
{
    // The address is stored as an IMenu pointer turned into void*, and fromObject must cast it
    // back to exactly that type.
    if (widget != nullptr)
        widget->setProperty(kMenuAddressProperty, QVariant::fromValue(static_cast<void*>(this)));
}

IMenu::~IMenu()
{
    // The items go while the widget still exists, since their actions have to be removed from it.
    deleteItems();
    QWidget* widget = m_widget.data();
    if (widget == nullptr)
        return;
    // A borrowed widget lives on, so its property is emptied; otherwise fromObject would return a
    // dangling address.
    if (m_ownsWidget)
        delete widget;
    else
        widget->setProperty(kMenuAddressProperty, QVariant());
}

void IMenu::deleteItems()
{
    while (!m_items.empty())
    {
        // The item leaves the list before it is deleted, so a forgetItem call during its
        // destruction finds nothing. Reading the back afresh on each pass holds no iterator across
        // the delete.
        IMenuItem* item = m_items.back();
        m_items.pop_back();
        if (QAction* action = item->action(); action != nullptr && !m_widget.isNull())
        {
            const QSignalBlocker blocker(m_widget.data());
            m_widget->removeAction(action);
        }
        item->adoptAction();
        delete item;
    }
}

IMenu* IMenu::createInstance(std::int32_t kind, bool isMenuBar)
{
    if (kind == 0)
        return new CWidgetMenu(isMenuBar, zad::base::CStringUtf8());
    if (kind == 1 && !isMenuBar)
        return new CWidgetMenu(false, zad::base::CStringUtf8());
    return nullptr;
}

IMenu* IMenu::createSubMenu(const zad::base::CStringUtf8& title)
{
    return new CWidgetMenu(false, title);
}

IMenu* IMenu::fromObject(const QObject* object)
{
    if (object == nullptr)
        return nullptr;
    const QVariant value = object->property(kMenuAddressProperty);
    // Covers an object that never had a menu as well as one whose property the destructor emptied.
    if (!value.isValid() || value.userType() != QMetaType::VoidStar)
        return nullptr;
    return static_cast<IMenu*>(value.value<void*>());
}

IMenuItem* IMenu::removeItem(IMenuItem* item)
{
    auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found == m_items.end())
        return nullptr;
    // From here the menu no longer owns the item; the caller must delete it or insert it
    // elsewhere.
    m_items.erase(found);
    if (QAction* action = item->action())
    {
        if (QWidget* widget = m_widget.data())
        {
            const QSignalBlocker blocker(widget);
            widget->removeAction(action);
        }
        // Without a parent the action is not deleted together with the menu widget.
        action->setParent(nullptr);
    }
    item->adoptAction();
    return item;
}

void IMenu::forgetItem(IMenuItem* item)
{
    // Compares addresses only, because the item may already be partly destroyed.
    m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
}

std::int32_t IMenu::exec(const CPoint& point)
{
    QMenu* menu = qmenu();
    if (menu == nullptr)
        return 0;
    // exec runs its own event loop, in which the menu may be deleted. The code after it uses only
    // locals and static calls, no member of this object.
    QPointer<QMenu> guard = menu;
    QAction* chosen = menu->exec(QPoint(point.x, point.y));
    if (guard.isNull() || chosen == nullptr)
        return 0;
    const IMenuItem* item = IMenuItem::fromAction(chosen);
    return item != nullptr ? item->id() : 0;
}

zad::base::CStringUtf8 IMenu::title() const
{
    if (const QMenu* menu = qmenu())
        return Poker::common::fromQString(menu->title());
    return zad::base::CStringUtf8();
}

void IMenu::setTitle(const zad::base::CStringUtf8& title)
{
    if (QMenu* menu = qmenu())
    {
        const QSignalBlocker blocker(menu);
        menu->setTitle(QString::fromUtf8(title.c_str(), static_cast<int>(title.size())));
    }
}

bool IMenu::toolTipsVisible() const
{
    const QMenu* menu = qmenu();
    return menu != nullptr && menu->toolTipsVisible();
}

void IMenu::setToolTipsVisible(bool visible)
{
    if (QMenu* menu = qmenu())
        menu->setToolTipsVisible(visible);
}

IMenuItem* IMenu::menuAction() const
{
    const QMenu* menu = qmenu();
    return menu != nullptr ? IMenuItem::fromAction(menu->menuAction()) : nullptr;
}

void IMenu::popup(const CPoint& point)
{
    if (QMenu* menu = qmenu())
        menu->popup(QPoint(point.x, point.y));
}

void IMenu::insertItem(std::size_t index, IMenuItem* item)
{
    if (item == nullptr)
        return;
    // The index counts positions after this removal: with A, B, C, inserting A at 1 gives B, A, C,
    // and at 2 it gives B, C, A. For an item not yet listed this does nothing.
    removeItem(item);
    IMenuItem* before = nullptr;
    if (index < m_items.size())
    {
        before = m_items[index];
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    else
    {
        m_items.push_back(item);
    }
    // A null before tells the back end to append, matching the end of the list.
    insertBackendItem(before, item);
}

void IMenu::appendSeparator()
{
    // The menu owns the new separator; a null from the factory would be ignored by insertItem.
    appendItem(IMenuItem::createInstance(kind(), zad::base::CStringUtf8("-"), zad::base::CStringUtf8(), false));
}

void IMenu::clear()
{
    deleteItems();
}

IMenuItem* IMenu::findItem(std::int32_t id) const
{
    return findIn(m_items, id, 0);
}

void IMenu::setItemChecked(std::int32_t id, bool checked)
{
    if (IMenuItem* item = findItem(id))
        item->setChecked(checked);
}

void IMenu::setItemEnabled(std::int32_t id, bool enabled)
{
    if (IMenuItem* item = findItem(id))
        item->setEnabled(enabled);
}

void IMenu::setItemData(std::int32_t id, std::int64_t value)
{
    if (IMenuItem* item = findItem(id))
        item->setData(value);
}

bool IMenu::executeCommand(std::int32_t id)
{
    IMenuItem* item = findItem(id);
    // Without a receiver there is nobody to run the command.
    if (item == nullptr || m_events == nullptr)
        return false;
    m_events->onMenuCommand(this, item, id);
    return true;
}

QMenu* IMenu::qmenu() const
{
    // Null for a menu bar is what makes exec, popup and the title and tool tip methods do nothing
    // or give defaults there.
    return m_isMenuBar ? nullptr : qobject_cast<QMenu*>(m_widget.data());
}

}  // namespace Poker::scl
