// The launchers' makers that the lobby's own dialogs answer.
#include <memory>

#include "lobby/dialogs/connection_state_dialog.h"
#include "lobby/dialogs/player_search_dialog.h"
#include "lobby/dialogs/support_dialog.h"
#include "lobby/lobby_panel_factories.h"

namespace Poker::forms
{

void addLobbyDialogMakers(CLobbyPanelFactories& factories)
{
    using Makers = CLobbyPanelFactories;
    factories.playerSearch = [](Makers::Model model, Makers::Pump pump, Makers::Holder,
                                const zad::base::CStringUtf8& nick) {
        return Makers::Form(new CPlayerSearchDialog(model, pump, nick));
    };
    // The dialog reads the game server's line from the data model's server list.
    factories.connectionState = [](Makers::Model model, Makers::Pump pump, Makers::Holder, bool gameServer,
                                   std::int32_t) { return Makers::Form(new CConnectionStateDialog(model, pump, gameServer)); };
    factories.support = [](Makers::Model model, Makers::Pump pump, Makers::Holder) {
        return Makers::Form(new CSupportDialog(model, pump));
    };
}

}  // namespace Poker::forms
