#pragma once

namespace Poker::forms
{

struct CLobbyPanelFactories;

// Fills the makers of the lobby's panels that the lobby shell builds: the more menu, the
// tournament details panel and the find-tournament dialog. The program calls it on the set it
// installs with setLobbyPanelFactories; the other makers stay as they are.
void addLobbyShellPanelMakers(CLobbyPanelFactories& factories);

}  // namespace Poker::forms
