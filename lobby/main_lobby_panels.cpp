// The panels the lobby makes through the dialog framework, the calls it hands to them and the
// life of the list rows' panels.
#include "lobby/main_lobby.h"

#include <utility>

#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "lobby/dialogs/custom_text_message_panel.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/shell/jackpot_container_panel.h"
#include "scl/form.h"
#include "scl/menu_events.h"
#include "scl/window.h"

namespace Poker::forms
{

using Poker::gui::IPokerPanel;
using zad::base::CStringUtf8;

namespace
{

// The jackpot kinds the lobby's container shows, in this order.
const std::vector<JackpotKind>& lobbyJackpotKinds()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid after the call.
    static const std::vector<JackpotKind> kinds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    return kinds;
}

// The panel only when the skin has its own node; otherwise it is deleted here.
IPokerPanel* keepWithNode(std::unique_ptr<IPokerPanel> panel)
{
    // Ownership comes in with the argument. The early returns let the unique_ptr delete the panel,
    // so a caller that gets null has nothing to clean up.
    if (!panel)
        return nullptr;
    Poker::gui::IPokerDialog* dialog = panel->panelDialog();
    if (dialog == nullptr || !dialog->getResLoader().hasNode(dialog->getSkinNodeName()))
        return nullptr;
    // From here the caller holds the panel through a raw pointer and is responsible for it.
    return panel.release();
}

// Calls through the panel without testing it, so the caller must know that it is neither null nor
// dead.
bool windowExists(IPokerPanel* panel)
{
    Poker::scl::IWindow* window = panel->panelWindow();
    return window != nullptr && window->isValid();
}

// Closes the panel's form with -1 while its window is there, then deletes it.
void disposeRowPanel(IPokerPanel* panel)
{
    // Safe to call for a panel that is already gone, which the deferred call in
    // unregisterPokerDialog relies on.
    if (panel == nullptr || !IPokerPanel::isAlive(panel))
        return;
    if (windowExists(panel))
        panel->panelForm()->close(-1);
    // Closing the form can delete the panel, so liveness is asked again. Without the second test
    // this could delete it twice.
    if (IPokerPanel::isAlive(panel))
        delete panel;
}

}  // namespace

IPokerPanel* CMainLobby::makeJackpotContainerPanel()
{
    IJackPotContainerPanel* container = IJackPotContainerPanel::createInstance(
        Poker::scl::WindowKindWidgets, sink().dataModel(), sink().pump(),
        getSkinNodeName() + "/jackpot-container-panel", lobbyJackpotKinds(), nullptr);
    std::unique_ptr<IPokerPanel> panel(dynamic_cast<IPokerPanel*>(container));
    // When the cast fails, the unique_ptr is empty and does not own the container, which must be
    // deleted through its own interface or it would leak.
    if (!panel && container != nullptr)
    {
        delete container;
        return nullptr;
    }
    return keepWithNode(std::move(panel));
}

// Ownership moves as in the jackpot panel: the message is deleted by hand if it is not an
// IPokerPanel, and by keepWithNode if the skin has no node for it.
IPokerPanel* CMainLobby::makeCustomTextMessagePanel(const CStringUtf8& tag, std::int32_t messageKind)
{
    ICustomTextMessagePanel* message =
        ICustomTextMessagePanel::createInstance(Poker::scl::WindowKindWidgets, sink().dataModel(),
                                                sink().pump(), this, nullptr, tag, messageKind, false);
    std::unique_ptr<IPokerPanel> panel(dynamic_cast<IPokerPanel*>(message));
    if (!panel && message != nullptr)
    {
        delete message;
        return nullptr;
    }
    return keepWithNode(std::move(panel));
}

IPokerPanel* CMainLobby::makeCashierButtonPanel()
{
    const auto& make = lobbyPanelFactories().cashierButton;
    // The factory may be unset, and calling an empty std::function would throw, so it is tested
    // first. The other factory-based makers below keep the same rule.
    return make ? keepWithNode(make(sink().dataModel(), sink().pump())) : nullptr;
}

IPokerPanel* CMainLobby::makeLanguageButtonPanel()
{
    const auto& make = lobbyPanelFactories().languageButton;
    return make ? keepWithNode(make(Poker::scl::WindowKindWidgets, sink().dataModel(), sink().pump(),
                                    getSkinNodeName() + "/language_button_panel"))
                : nullptr;
}

IPokerPanel* CMainLobby::makeInfoButtonPanel()
{
    const auto& make = lobbyPanelFactories().infoButton;
    // Unlike the cashier and language panels, this one is handed on without asking whether the
    // skin has a node for it.
    return make ? make(Poker::scl::WindowKindWidgets, sink().dataModel(), sink().pump(),
                       getSkinNodeName() + "/info-button-panel")
                      .release()
                : nullptr;
}

IPokerPanel* CMainLobby::makeMoreMenuPanel()
{
    const auto& make = lobbyPanelFactories().moreMenu;
    // The menu events come from a cast of the lobby itself, so the factory gets null there if the
    // lobby does not implement them.
    return make ? make(sink().dataModel(), sink().pump(), this, dynamic_cast<Poker::scl::IMenuEvents*>(this),
                       CStringUtf8())
                      .release()
                : nullptr;
}

IPokerPanel* CMainLobby::makeWalletPanel()
{
    const auto& make = lobbyPanelFactories().wallet;
    return make ? make(Poker::scl::WindowKindWidgets, sink().dataModel(), sink().pump(), this, CStringUtf8())
                      .release()
                : nullptr;
}

IPokerPanel* CMainLobby::makeGameTypeBannerPanel(const CStringUtf8& node)
{
    const auto& make = lobbyPanelFactories().gameTypeBanner;
    // The node is joined directly to the lobby's own name with no separator added, so the caller
    // must supply the leading slash.
    return make ? make(sink().dataModel(), sink().pump(), getSkinNodeName() + node).release() : nullptr;
}

IPokerPanel* CMainLobby::makeTablePreviewContainer()
{
    const auto& make = lobbyPanelFactories().tablePreviewContainer;
    return make ? make(Poker::scl::WindowKindWidgets, sink().dataModel(), sink().pump(),
                       getSkinNodeName() + "/game-table-preview-container-panel")
                      .release()
                : nullptr;
}

// Makes the shared row panel, which has id 0 and no lobby pointer, unlike a panel made for one
// row. The select callback keeps a reference to the grid, so the grid must outlive the panel.
IPokerPanel* CMainLobby::makeTablesListBuiltInPanel(Poker::scl::CGrid& grid)
{
    const auto& make = lobbyPanelFactories().tablesListRow;
    if (!make)
        return nullptr;
    return make(sink().dataModel(), sink().pump(), nullptr, getSkinNodeName() + "/tables_list_builtin_panel",
                0, [this, &grid](std::uint32_t tableId) { selectTableRow(grid, tableId); })
        .release();
}

// Uses the same factory and skin node as the shared panel, but passes the lobby and the real table
// id.
IPokerPanel* CMainLobby::makeTableRowPanel(std::uint32_t tableId, Poker::scl::CGrid& grid)
{
    const auto& make = lobbyPanelFactories().tablesListRow;
    if (!make)
        return nullptr;
    return make(sink().dataModel(), sink().pump(), this, getSkinNodeName() + "/tables_list_builtin_panel",
                tableId, [this, &grid](std::uint32_t id) { selectTableRow(grid, id); })
        .release();
}

IPokerPanel* CMainLobby::makeTournamentsListBuiltInPanel(Poker::scl::CGrid& grid)
{
    const auto& make = lobbyPanelFactories().tournamentsListRow;
    if (!make)
        return nullptr;
    return make(Poker::scl::WindowKindWidgets, sink().dataModel(), sink().pump(), nullptr,
                getSkinNodeName() + "/tournaments_list_builtin_panel", 0,
                [this, &grid](std::uint32_t tournamentId) { selectTournamentRow(grid, tournamentId); })
        .release();
}

// Differs from the shared tournament panel in the same two arguments: the lobby and the tournament
// id. Its callback also holds the grid by reference.
IPokerPanel* CMainLobby::makeTournamentRowPanel(std::uint32_t tournamentId, Poker::scl::CGrid& grid)
{
    const auto& make = lobbyPanelFactories().tournamentsListRow;
    if (!make)
        return nullptr;
    return make(Poker::scl::WindowKindWidgets, sink().dataModel(), sink().pump(), this,
                getSkinNodeName() + "/tournaments_list_builtin_panel", tournamentId,
                [this, &grid](std::uint32_t id) { selectTournamentRow(grid, id); })
        .release();
}

// Wraps an already made panel as a factory. The first call empties the slot and gives the pointer
// away; a second call returns null, so one panel cannot be handed out twice. The slot is held by
// reference and must still exist when the factory runs.
Poker::gui::IPokerDialog::PanelFactory CMainLobby::handOver(IPokerPanel*& slot)
{
    return [&slot]()
    {
        IPokerPanel* panel = slot;
        slot = nullptr;
        return panel;
    };
}

void CMainLobby::ensureTablesListBuiltInPanel(Poker::scl::CGrid& grid)
{
    // The panel is made once, and its callback stays tied to the grid of that call. If creation
    // gave null, the next call tries again.
    if (m_tablesListBuiltInPanel != nullptr)
        return;
    m_tablesListBuiltInPanel = createPanel(
        dynamic_cast<Poker::scl::IWindow*>(this), [this, &grid] { return makeTablesListBuiltInPanel(grid); },
        false, false);
}

void CMainLobby::ensureTournamentsListBuiltInPanel(Poker::scl::CGrid& grid)
{
    // Works as for tables: an existing panel is kept whatever grid is passed.
    if (m_tournamentsListBuiltInPanel != nullptr)
        return;
    m_tournamentsListBuiltInPanel = createPanel(
        dynamic_cast<Poker::scl::IWindow*>(this),
        [this, &grid] { return makeTournamentsListBuiltInPanel(grid); }, false, false);
}

// Turns a click inside a row's panel into a selection. An id no longer in the list gives a
// negative row and is ignored.
void CMainLobby::selectTableRow(Poker::scl::CGrid& grid, std::uint32_t tableId)
{
    const std::int32_t row = m_tableList.rowOfTable(tableId);
    const std::int32_t previous = grid.selectedRow();
    // The same row is skipped, so repeated clicks on one row do not run the selection handler
    // again.
    if (row < 0 || row == previous)
        return;
    grid.selectRow(row);
    // The old row had to be read before selectRow replaced it. With row 2 selected and the table
    // at row 5, the handler gets 5 and then 2.
    onSelChange(grid, row, previous);
}

// The tournament counterpart looks the row up by tournament id and keeps the same order: read the
// old row, select, then notify.
void CMainLobby::selectTournamentRow(Poker::scl::CGrid& grid, std::uint32_t tournamentId)
{
    const std::int32_t row = m_tournamentList.rowOfTournament(tournamentId);
    const std::int32_t previous = grid.selectedRow();
    if (row < 0 || row == previous)
        return;
    grid.selectRow(row);
    onSelChange(grid, row, previous);
}

void CMainLobby::onFilterPanelSizeChanged()
{
    // The rectangles are refreshed first so that the new layout is worked out from the panel's
    // changed size.
    m_layout.refreshAllRects();
    m_layout.relayout();
}

void CMainLobby::destroyTableRowPanels()
{
    // The map is emptied before any panel is closed. Closing can lead back to
    // unregisterPokerDialog, which erases from this same map and would break a loop running over
    // it.
    auto panels = std::move(m_tableRowPanels);
    // A moved-from container has no guaranteed content, so it is cleared explicitly.
    m_tableRowPanels.clear();
    for (const auto& entry : panels) disposeRowPanel(entry.second);
}

void CMainLobby::destroyTournamentRowPanels()
{
    // The local map guards against the same re-entry as for the table rows, since
    // unregisterPokerDialog searches both maps.
    auto panels = std::move(m_tournamentRowPanels);
    m_tournamentRowPanels.clear();
    for (const auto& entry : panels) disposeRowPanel(entry.second);
}

// Drops the lobby's pointers to a dialog that is going away, then passes the notice on. Held
// panels are merely forgotten, while row panels are also queued for disposal.
void CMainLobby::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                       std::int32_t result)
{
    for (Poker::gui::IPokerPanel** held : {&m_customTextMessagePanel, &m_walletPanel, &m_lobbyTypePanel, &m_moreMenuPanel})
    {
        // Liveness must be tested before panelDialog is called, as the slot may still point to a
        // panel that was already deleted.
        if (*held != nullptr && IPokerPanel::isAlive(*held) && (*held)->panelDialog() == dialog)
            *held = nullptr;
    }
    for (auto* panels : {&m_tableRowPanels, &m_tournamentRowPanels})
    {
        for (auto it = panels->begin(); it != panels->end(); ++it)
        {
            IPokerPanel* panel = it->second;
            // Empty and dead entries are passed over and stay in the map; disposeRowPanel copes
            // with them later.
            if (panel == nullptr || !IPokerPanel::isAlive(panel) || panel->panelDialog() != dialog)
                continue;
            // The entry leaves the map before the disposal is queued, so destroying the row panels
            // in between cannot reach this panel a second time.
            panels->erase(it);
            // The panel is in the middle of its own closing: it goes once that has returned,
            // whether or not the lobby's window is still there.
            postDeferredCall([panel] { disposeRowPanel(panel); }, false);
            // The erase made the iterator invalid, so the loop must end here and not advance it.
            // The outer loop still goes on to the other map.
            break;
        }
    }
    // The base class gets the notice whether or not a panel matched, after the lobby has let go of
    // its own pointers.
    CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
}

}  // namespace Poker::forms
