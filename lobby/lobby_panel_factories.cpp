/*
 * Holds the one program-wide set of lobby panel makers in a function-local static; installing a
 * set replaces the contents in place, so references handed out earlier see the new makers.
 */
#include "lobby/lobby_panel_factories.h"

#include <utility>

#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "lobby/tournament_search_dialog.h"
#include "lobby/view_filter_dialog.h"
#include "scl/form.h"

namespace Poker::forms
{

namespace
{
CLobbyPanelFactories& installed()
{
    static CLobbyPanelFactories factories;
    return factories;
}
}  // namespace

void setLobbyPanelFactories(CLobbyPanelFactories factories)
{
    installed() = std::move(factories);
}

const CLobbyPanelFactories& lobbyPanelFactories()
{
    return installed();
}

}  // namespace Poker::forms
