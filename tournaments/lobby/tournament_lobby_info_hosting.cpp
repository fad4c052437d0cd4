/*
 * Finds the skin node for a hosted information panel, creates or replaces the panel, moves it and
 * shows it. rebuildInfoPanel compares the state the panel recorded with the tournament's present
 * one and, when they differ, destroys the panel, resolves a node and has a maker build the
 * successor. The node from statePositionNode or atTopPositionNode then goes to moveInfoPanelTo,
 * which needs the panel to exist already. The functions keep no state of their own: the panel
 * pointer stays with the caller and the display state with the panel.
 */
#include "tournaments/lobby/tournament_lobby_info_hosting.h"

#include <string>
#include "base/logging/call_guarded.h"

#include "datamodel/client_data_model.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "gui/res_loader_steps.h"
#include "lobby/shell/tournament_common_info_panel.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/int_clamp.h"
#include "scl/position.h"
#include "scl/window.h"
#include "services/notification_sink.h"
#include "tournaments/lobby/tournament_lobby_entries_info_panel.h"
#include "tournaments/lobby/tournament_lobby_info_panel_base.h"
#include "tournaments/lobby/tournament_lobby_level_info_panel.h"
#include "tournaments/lobby/tournament_lobby_prize_pool_info_panel.h"
#include "tournaments/lobby/tournament_lobby_stacks_info_panel.h"
#include "tournaments/lobby/tournament_lobby_structure_info_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// An empty path counts as absent without the loader being asked.
bool holds(const Poker::gui::CResLoader& loader, const CStringUtf8& path)
{
    return !path.empty() && loader.hasNode(path);
}

// The dialog of the tab window's root window, else the tab itself.
Poker::gui::IPokerDialog& outermostDialog(Poker::gui::IPokerDialog& tab, Poker::scl::IWindow& tabWindow)
{
    Poker::scl::IWindow* root = tabWindow.rootWindow(false);
    auto* dialog = root != nullptr ? dynamic_cast<Poker::gui::IPokerDialog*>(root) : nullptr;
    return dialog != nullptr ? *dialog : tab;
}

// A panel interface as the framework's panel; a panel that is not one is deleted.
template <typename Interface>
Poker::gui::IPokerPanel* infoHostingAsPanel(Interface* made)
{
    // A null result from the factory also takes the delete branch, where deleting null does
    // nothing, so the caller simply gets null.
    auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made);
    if (panel == nullptr)
        delete made;
    return panel;
}

// The maker copies the model and pump pointers and not the tab, so it does not depend on the tab
// object afterwards, but it must not be called once the model or the pump is gone.
template <typename Interface>
InfoPanelMaker makerOf(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId)
{
    Poker::cdm::CClientDataModel* model = tab.sink().dataModel();
    Poker::cc::INotificationFeed* pump = tab.sink().pump();
    return [model, pump, tournamentId](std::int32_t kind, const CStringUtf8& node) -> Poker::gui::IPokerPanel*
    { return infoHostingAsPanel(Interface::createInstance(kind, model, pump, tournamentId, node)); };
}

}  // namespace

// The name is joined without a separator, so it has to bring its own "/". With base "lobby/tab"
// and name "/info" the lookups are "lobby/tab/info" and then "lobby/info", each tried with the
// state selector first.
CStringUtf8 resolveInfoPanelNode(const Poker::gui::CResLoader& loader, const CStringUtf8& base,
                                 const CStringUtf8& name, std::int32_t displayState)
{
    const CStringUtf8 selector = tournamentStateSelector(displayState);
    if (holds(loader, base + name + selector))
        return base + name + selector;
    if (holds(loader, base + name))
        return base + name;
    CStringUtf8 parent = base;
    const std::string text(base.c_str(), base.size());
    const std::size_t cut = text.rfind('/');
    // For a base such as "tab" or "/tab" the parent stays equal to the base, so the two lookups
    // below repeat the first two and the result is the empty node.
    if (cut != std::string::npos && cut != 0)
        parent = CStringUtf8(text.substr(0, cut).c_str());
    if (holds(loader, parent + name + selector))
        return parent + name + selector;
    if (holds(loader, parent + name))
        return parent + name;
    return CStringUtf8();
}

CStringUtf8 resolveInfoPanelNode(Poker::gui::IPokerDialog& tab, const CStringUtf8& name,
                                 std::int32_t displayState)
{
    return resolveInfoPanelNode(tab.getResLoader(), tab.getSkinNodeName(), name, displayState);
}

InfoPanelMaker prizePoolInfoPanelMaker(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId)
{
    return makerOf<ITournamentLobbyPrizePoolInfoPanel>(tab, tournamentId);
}
InfoPanelMaker entriesInfoPanelMaker(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId)
{
    return makerOf<ITournamentLobbyEntriesInfoPanel>(tab, tournamentId);
}
InfoPanelMaker levelInfoPanelMaker(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId)
{
    return makerOf<ITournamentLobbyLevelInfoPanel>(tab, tournamentId);
}
InfoPanelMaker stacksInfoPanelMaker(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId)
{
    return makerOf<ITournamentLobbyStacksInfoPanel>(tab, tournamentId);
}
InfoPanelMaker structureInfoPanelMaker(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId)
{
    return makerOf<ITournamentLobbyStructureInfoPanel>(tab, tournamentId);
}

// The cast gives null both for a null panel and for one that is not an information panel, so both
// report 'U'.
std::int32_t hostedPanelState(Poker::gui::IPokerPanel* panel)
{
    auto* info = dynamic_cast<ITournamentLobbyInfoPanelBase*>(panel);
    return info != nullptr ? info->displayState() : ITournamentLobbyInfoPanelBase::kUnknownState;
}

std::int32_t currentDisplayState(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId)
{
    Poker::cdm::CClientDataModel* model = tab.sink().dataModel();
    // Without a data model there is no cache to ask, so the state is unknown.
    if (model == nullptr)
        return ITournamentLobbyInfoPanelBase::kUnknownState;
    return tournamentDisplayState(model->tournaments().getTournamentInfo(tournamentId));
}

void rebuildInfoPanel(Poker::gui::IPokerDialog& tab, Poker::scl::IWindow& tabWindow, std::int32_t kind,
                      std::uint32_t tournamentId, Poker::gui::IPokerPanel*& panel, const CStringUtf8& name,
                      const InfoPanelMaker& make, bool updateSizes)
{
    const std::int32_t state = currentDisplayState(tab, tournamentId);
    // The null test matters because a missing panel also reports 'U': without it, a tournament in
    // the unknown state would never get its first panel.
    if (panel != nullptr && hostedPanelState(panel) == state)
        return;
    tab.destroyPanel(panel);
    const CStringUtf8 node = resolveInfoPanelNode(tab, name, state);
    // The lambda refers to the local node and to the caller's maker, so createPanel has to call it
    // before returning and must not keep it.
    panel = outermostDialog(tab, tabWindow)
                .createPanel(
                    &tabWindow, [&]() -> Poker::gui::IPokerPanel* { return make(kind, node); }, updateSizes,
                    true);
}

CStringUtf8 statePositionNode(const Poker::gui::CResLoader& loader, const CStringUtf8& base,
                              const CStringUtf8& name, std::int32_t panelState)
{
    const CStringUtf8 node = base + "/" + name;
    const CStringUtf8 selected = node + tournamentStateSelector(panelState);
    // An empty selector leaves both paths equal and skips the lookup. The plain node is returned
    // without checking that the skin has it; moveInfoPanelTo does that check.
    return selected != node && holds(loader, selected) ? selected : node;
}

CStringUtf8 atTopPositionNode(const CStringUtf8& base, const CStringUtf8& name, bool atTop)
{
    return base + "/" + name + (atTop ? "[atTop=true]" : "[atTop=false]");
}

void moveInfoPanelTo(Poker::gui::IPokerDialog& tab, Poker::scl::IWindow& tabWindow, const CStringUtf8& node,
                     Poker::gui::IPokerPanel* panel)
{
    Poker::gui::CResLoader& loader = tab.getResLoader();
    if (panel == nullptr || !holds(loader, node))
        return;
    // The answer is taken once, so the size update here and the relayout at the end run either
    // both or not at all.
    const bool unscaled = !loader.needsScaling();
    if (unscaled)
        outermostDialog(tab, tabWindow).updateScreenSizesWith(loader, &tabWindow);
    Poker::scl::CPosition skin;
    bool found = false;
    // The place is inside the tab page, as its own controls' are: the page's place in the lobby
    // panel around it is not the hosted panel's.
    zad::base::callGuarded("moveInfoPanelTo",
                           [&] { found = Poker::gui::steps::loadControlPosition(loader, &tabWindow, node, skin); });
    if (found)
    {
        const Poker::scl::CPosition current = panel->currentPosition;
        // Only the difference between the two edges is applied, because x need not equal left().
        // With x 10, left 30 and a skin left of 50, x becomes 10 + 50 - 30 = 30. The sum is formed
        // in 64 bits and then clamped, so extreme coordinates cannot overflow an int.
        if (skin.left() != current.left() || skin.top() != current.top())
        {
            Poker::scl::CPosition moved = current;
            moved.x = Poker::scl::clampToInt(std::int64_t{current.x} + skin.left() - current.left());
            moved.y = Poker::scl::clampToInt(std::int64_t{current.y} + skin.top() - current.top());
            panel->setPosition(moved);
        }
    }
    // This also runs when no position was found, since the screen sizes were already updated
    // above.
    if (unscaled)
        tab.relayout(&tabWindow);
}

// A null panel, or one whose window is missing or not valid, is passed over, so hosts can call
// this right after a rebuild that produced nothing.
void showInfoPanel(Poker::gui::IPokerPanel* panel)
{
    if (panel != nullptr && panel->panelWindow() != nullptr && panel->panelWindow()->isValid())
        panel->panelWindow()->showWindow(true);
}

}  // namespace Poker::forms
