/*
 * Plugs two maker functions into the lobby's factory table, so the lobby can create the wallet
 * pop-up and the cashier button without naming their classes. Each maker hands its new panel over
 * in a Factories::Panel.
 */
#include "account/wallet_makers.h"

#include "account/cashier_button_panel.h"
#include "account/wallet_panel.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/poker_panel.h"
#include "lobby/lobby_panel_factories.h"

namespace Poker::forms
{

void addWalletMakers(CLobbyPanelFactories& factories)
{
    using Factories = CLobbyPanelFactories;
    factories.wallet = [](Poker::scl::WindowKind kind, Factories::Model model, Factories::Pump pump,
                          Factories::Holder owner, const zad::base::CStringUtf8& node) -> Factories::Panel {
        // The owner, the lobby, is also the window whose skin holds the node.
        IWalletPanel* made = createWalletPanel(static_cast<std::int32_t>(kind), model, pump, owner,
                                               dynamic_cast<Poker::gui::IPokerDialog*>(owner), node);
        auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made);
        // createWalletPanel gives null for a window kind it does not know, and then deleting null
        // does nothing and the lobby receives an empty Panel.
        if (panel == nullptr)
            delete made;
        return Factories::Panel(panel);
    };
    factories.cashierButton = [](Factories::Model model, Factories::Pump pump) {
        return Factories::Panel(new CCashierButtonPanel(model, pump));
    };
}

}  // namespace Poker::forms
