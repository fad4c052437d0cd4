#pragma once

namespace Poker::forms
{
struct CLobbyPanelFactories;
}

namespace Poker::main
{

// Fills the makers of the lobby's Chinese-poker and rapid table bars and of its view-filter
// dialogs (tables, tournaments, Sit&Go); the other makers stay as they are. The dialogs take
// the application object's notification pump.
void addFilterMakers(Poker::forms::CLobbyPanelFactories& factories);

}  // namespace Poker::main
