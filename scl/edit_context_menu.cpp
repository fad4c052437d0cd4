/*
 * Builds the pop-up menu of the edit fields, sets which of its entries can be chosen and settles
 * where it opens. The EditMenuCommand numbers tie the steps together: each command item is created
 * with one, and enabling later finds the item by the same number. No state is kept here; the
 * finished menu passes to the caller.
 */
#include "scl/edit_context_menu.h"

#include <QAction>

#include "config/core/string_bundle.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "scl/window.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

CStringUtf8 label(const char* key, const char* english)
{
    return hasString(key) ? CStringBundle::getGlobalText(key) : CStringUtf8(english);
}

}  // namespace

std::unique_ptr<IMenu> createEditContextMenu(std::int32_t kind, IMenuEvents* events)
{
    std::unique_ptr<IMenu> menu(IMenu::createInstance(kind, false));
    // A kind without menus ends here, before the events receiver or an item is attached.
    if (!menu)
        return menu;
    menu->setEvents(events);
    const CStringUtf8 noKeys;
    menu->appendItem(IMenuItem::createInstance(kind, label("common-string.menu.copy", "Copy"), EditMenuCopy,
                                               noKeys, false));
    menu->appendItem(IMenuItem::createInstance(kind, label("common-string.menu.paste", "Paste"),
                                               EditMenuPaste, noKeys, false));
    menu->appendItem(IMenuItem::createInstance(kind, label("common-string.menu.delete", "Delete"),
                                               EditMenuDelete, noKeys, false));
    menu->appendSeparator();
    menu->appendItem(IMenuItem::createInstance(kind, label("common-string.menu.select-all", "Select All"),
                                               EditMenuSelectAll, noKeys, false));
    return menu;
}

void enableEditContextMenu(IMenu& menu, const CEditMenuEnabling& enabling)
{
    menu.setItemEnabled(EditMenuCopy, enabling.copy);
    menu.setItemEnabled(EditMenuPaste, enabling.paste);
    menu.setItemEnabled(EditMenuDelete, enabling.remove);
    menu.setItemEnabled(EditMenuSelectAll, enabling.selectAll);
}

// Both points are read-write and change together, so they keep naming the same spot; a local point
// inside the client rectangle leaves both as they came.
void placeEditContextMenu(const IWindow& window, CPoint& globalPoint, CPoint& localPoint)
{
    const CPosition client = window.clientRect();
    if (client.contains(QPoint(localPoint.x, localPoint.y)))
        return;
    localPoint = CPoint(0, 0);
    globalPoint = window.mapToGlobal(CPoint(0, 0));
}

}  // namespace Poker::scl
