#pragma once

namespace Poker::forms
{

// Installs the skin panels of this folder where other windows make them: the one-kind chooser,
// the table skin manager and the table skin preview for the table menu and the skins page
// (setSkinChoicePanelFactories), and the table skin manager and the skin selection list for the
// main menu's skin rows. The program calls it at start-up and removes them before it ends.
void installSkinPanelFactories();
void removeSkinPanelFactories();

}  // namespace Poker::forms
