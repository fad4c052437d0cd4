/*
 * Binds three makers of a factory set to lambdas that create the concrete shell classes and return
 * them as owning pointers to their base interfaces. The lambdas capture nothing, so they stay
 * valid wherever the set is copied or moved.
 */
#include "lobby/lobby_shell_panel_makers.h"

#include "lobby/lobby_panel_factories.h"
#include "lobby/shell/find_tournament.h"
#include "lobby/shell/main_lobby_more_menu_panel.h"
#include "lobby/shell/main_lobby_tournament_details_panel.h"

namespace Poker::forms
{

// Writes only to the set it is given and overwrites makers already in these three places. Call it
// before that set is moved into setLobbyPanelFactories, since only the installed set reaches the
// lobby.
void addLobbyShellPanelMakers(CLobbyPanelFactories& factories)
{
    // The more menu takes its default node; the text the lobby passes is that node (empty).
    factories.moreMenu = [](CLobbyPanelFactories::Model model, CLobbyPanelFactories::Pump pump,
                            CLobbyPanelFactories::Holder owner, Poker::scl::IMenuEvents* receiver,
                            const zad::base::CStringUtf8& node) -> CLobbyPanelFactories::Panel {
        return CLobbyPanelFactories::Panel(new CMainLobbyMoreMenuPanel(model, pump, owner, receiver, node));
    };
    factories.tournamentDetails = [](CLobbyPanelFactories::Model model, CLobbyPanelFactories::Pump pump,
                                     Poker::scl::IButtonEvents* owner,
                                     const zad::base::CStringUtf8& node) -> CLobbyPanelFactories::Panel {
        return CLobbyPanelFactories::Panel(new CMainLobbyTournamentDetailsPanel(model, pump, owner, node));
    };
    factories.findTournament = [](CLobbyPanelFactories::Model model,
                                  CLobbyPanelFactories::Pump pump) -> CLobbyPanelFactories::Dialog {
        return CLobbyPanelFactories::Dialog(new CFindTournament(model, pump));
    };
}

}  // namespace Poker::forms
