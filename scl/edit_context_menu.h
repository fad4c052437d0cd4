#pragma once

#include <cstdint>
#include <memory>

#include "scl/point.h"

namespace Poker::scl
{

class IMenu;
class IMenuEvents;
class IWindow;

// The Copy / Paste / Delete / Select All menu of the QML edits.
enum EditMenuCommand : std::int32_t
{
    EditMenuCopy = 1,
    EditMenuPaste = 2,
    EditMenuDelete = 3,
    EditMenuSelectAll = 4,
};

struct CEditMenuEnabling
{
    bool copy = false;
    bool paste = false;
    bool remove = false;
    bool selectAll = false;
};

// A pop-up menu of the window kind with the four commands (a separator before Select All), each
// titled by "common-string.menu.copy", "….paste", "….delete", "….select-all" when the global
// bundle has the key, else by the English word; `events` receives the commands. Null when the
// kind has no menus.
std::unique_ptr<IMenu> createEditContextMenu(std::int32_t kind, IMenuEvents* events);
void enableEditContextMenu(IMenu& menu, const CEditMenuEnabling& enabling);
// A request from outside the window's client rectangle (the keyboard's) opens the menu at the
// window's top-left corner: local (0, 0), global that corner mapped to the screen.
void placeEditContextMenu(const IWindow& window, CPoint& globalPoint, CPoint& localPoint);

}  // namespace Poker::scl
