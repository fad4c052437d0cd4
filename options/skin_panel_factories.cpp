/*
 * Registers the functions that create the skin panels and withdraws them again. Three of them sit
 * in one set that is read, altered and written back whole, so an entry not named here keeps its
 * value. The other two have setters of their own and take lambdas that turn the main menu's
 * arguments into those of the panels. Installing and removing touch the same five entries, so one
 * added to either function needs its counterpart in the other.
 */
#include "options/skin_panel_factories.h"

#include <utility>

#include "gui/skin_ls.h"
#include "lobby/shell/main_menu_windows.h"
#include "options/select_skin_panel.h"
#include "options/skin_selection_panel.h"
#include "options/table_skin_manager_panel.h"
#include "options/table_skin_preview_panel.h"

namespace Poker::forms
{

void installSkinPanelFactories()
{
    CSkinChoicePanelFactories factories = skinChoicePanelFactories();
    factories.selectSkin = &makeSelectSkinPanel;
    factories.tableSkinManager = &makeTableSkinManagerPanel;
    factories.tableSkinPreview = &makeTableSkinPreviewPanel;
    setSkinChoicePanelFactories(std::move(factories));

    // The main menu's panels work for all tables inside its view stack: no pop-up, no holder.
    setTableSkinManagerFactory([](std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                  Poker::gui::CPokerDialogsHolder*, Poker::gui::CResLoader& loader,
                                  const Poker::gui::CSkinLS& strings, const zad::base::CStringUtf8& node,
                                  Poker::scl::CViewStackController* stack,
                                  const std::set<std::int32_t>& categories) -> Poker::gui::IPokerPanel* {
        // The loader and the strings are handed on as addresses, not copied. Fields not set here
        // keep their defaults.
        CTableSkinManagerPanelArgs args;
        args.kind = kind;
        args.dataModel = model;
        args.resLoader = &loader;
        args.skinStrings = &strings.getSkinStrings();
        args.nodePath = node;
        args.viewStack = stack;
        args.skinTypes = categories;
        return makeTableSkinManagerPanel(args);
    });
    setSkinSelectionFactory([](std::int32_t kind, Poker::cdm::CClientDataModel* model,
                               Poker::gui::CPokerDialogsHolder*, bool inTable, std::int32_t skinKind,
                               Poker::scl::CViewStackController* stack) -> Poker::gui::IPokerPanel* {
        // A skinKind of 1 lists card faces; any other value lists table backgrounds.
        ISkinSelectionPanel* made = createSkinSelectionPanel(kind, model, nullptr, inTable, skinKind == 1, stack);
        auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made);
        // An object that is no panel cannot be returned, so it is deleted here instead of leaking.
        // For an unknown kind both pointers are null and the delete does nothing.
        if (panel == nullptr)
            delete made;
        return panel;
    });
}

// The entries become null rather than what they were before, so a chooser set by
// installSelectSkinPanelFactory goes too.
void removeSkinPanelFactories()
{
    setTableSkinManagerFactory(nullptr);
    setSkinSelectionFactory(nullptr);
    CSkinChoicePanelFactories factories = skinChoicePanelFactories();
    factories.selectSkin = nullptr;
    factories.tableSkinManager = nullptr;
    factories.tableSkinPreview = nullptr;
    setSkinChoicePanelFactories(std::move(factories));
}

}  // namespace Poker::forms
