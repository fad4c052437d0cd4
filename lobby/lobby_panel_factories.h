#pragma once

#include <functional>
#include <memory>

#include "base/string_utf8.h"
#include "scl/window_kind.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class IPokerPanel;
}

namespace Poker::forms
{

// The makers of the lobby's side panels that other parts of the client build (the banner panels
// of the lobby shell, the Spin&Go registration panel, the casino games list page). The program
// installs them at start-up, tests install stand-ins; a maker not installed answers none and the
// lobby goes without that panel. Each answer belongs to the caller, who deletes it through its
// virtual destructor. A maker may throw: the lobby under construction then unwinds. GUI thread.
struct CLobbyPanelFactories
{
    using Panel = std::unique_ptr<Poker::gui::IPokerPanel>;
    using Model = Poker::cdm::CClientDataModel*;
    using Pump = Poker::cc::INotificationFeed*;

    // The casino games list page: (window kind, model, pump, the callback the page tells a new
    // category selection, node path, the selected categories, "-1" for all).
    using CategoriesCallback = std::function<void(const zad::base::CStringUtf8& categories)>;
    std::function<Panel(Poker::scl::WindowKind kind, Model model, Pump pump, CategoriesCallback onCategories,
                        const zad::base::CStringUtf8& node, const zad::base::CStringUtf8& selectedCategories)>
        casinoGamesList;
    // The sports-book banner: (window kind, model, pump, node path).
    std::function<Panel(Poker::scl::WindowKind kind, Model model, Pump pump, const zad::base::CStringUtf8& node)>
        sportsBookBanner;
    // The promotion-list banner: (window kind, model, pump, owner node; the panel binds its own
    // node below it, opaque value the panel keeps).
    std::function<Panel(Poker::scl::WindowKind kind, Model model, Pump pump, const zad::base::CStringUtf8& ownerNode,
                        void* opaque)>
        promoBanner;
    // A plain promotions page panel on the node path (the lobby's promotions and rewards panels).
    std::function<Panel(Model model, Pump pump, const zad::base::CStringUtf8& node)> promotionsBanner;
    // The Spin&Go registration panel, with the call it makes when the shown list should be asked
    // again.
    std::function<Panel(Model model, Pump pump, std::function<void()> onRegistered)> spinAndGo;
};

// Replaces the installed makers; an empty set takes them all back.
void setLobbyPanelFactories(CLobbyPanelFactories factories);
const CLobbyPanelFactories& lobbyPanelFactories();

}  // namespace Poker::forms
