/*
 * Gives the receiver of menu notifications empty defaults for resizing, showing and hiding, so a
 * subclass must implement only onMenuCommand.
 */
#include "scl/menu_events.h"

namespace Poker::scl
{

IMenuEvents::~IMenuEvents() = default;

void IMenuEvents::onMenuBarResized(IMenu* menu, const CSize& oldSize, const CSize& newSize)
{
    (void)menu;
    (void)oldSize;
    (void)newSize;
}

void IMenuEvents::onMenuAboutToShow(IMenu* menu)
{
    (void)menu;
}

void IMenuEvents::onMenuAboutToHide(IMenu* menu)
{
    (void)menu;
}

}  // namespace Poker::scl
