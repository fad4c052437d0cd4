#pragma once

namespace Poker::forms
{

struct CLobbyPanelFactories;

// Fills the lobby's wallet pop-up and cashier button makers with this folder's panels; the
// other makers stay as they are.
void addWalletMakers(CLobbyPanelFactories& factories);

}  // namespace Poker::forms
