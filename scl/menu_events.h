#pragma once

#include <cstdint>

#include "scl/size.h"

namespace Poker::scl
{

class IMenu;
class IMenuItem;

// The receiver of a menu's notifications: forms for their menu bars and context menus.
class IMenuEvents
{
public:
    virtual ~IMenuEvents();
    // Only real changes of the bar's size are reported.
    virtual void onMenuBarResized(IMenu* menu, const CSize& oldSize, const CSize& newSize);
    virtual void onMenuCommand(IMenu* menu, IMenuItem* item, std::int32_t id) = 0;
    virtual void onMenuAboutToShow(IMenu* menu);
    virtual void onMenuAboutToHide(IMenu* menu);
};

}  // namespace Poker::scl
