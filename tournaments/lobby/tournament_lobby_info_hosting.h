#pragma once

#include <cstdint>
#include <functional>

#include "base/string_utf8.h"

namespace Poker::gui
{
class CResLoader;
class IPokerDialog;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::scl
{
class IWindow;
}

namespace Poker::forms
{

// How the lobby's tabs (status, prizes, levels) host the small information panels: each panel is
// built for the tournament's display state from a node found below the tab's node or its parent,
// moved to a position the tab's skin gives, and built anew when the display state changes. The
// panels belong to the dialog framework (createPanel / destroyPanel). GUI thread.

// The node handed to a hosted panel's factory: the first of base + name + selector, base + name,
// parent + name + selector, parent + name that the loader holds, else the empty node (the panel's
// own default). The parent is base cut before its last "/" unless that "/" is its first character.
zad::base::CStringUtf8 resolveInfoPanelNode(const Poker::gui::CResLoader& loader,
                                            const zad::base::CStringUtf8& base,
                                            const zad::base::CStringUtf8& name, std::int32_t displayState);
// The same with the tab's loader and node.
zad::base::CStringUtf8 resolveInfoPanelNode(Poker::gui::IPokerDialog& tab, const zad::base::CStringUtf8& name,
                                            std::int32_t displayState);

// Builds the panel of a back-end kind (0 widgets, 1 Qt Quick) from a node; null when it cannot.
using InfoPanelMaker =
    std::function<Poker::gui::IPokerPanel*(std::int32_t kind, const zad::base::CStringUtf8& node)>;

// Makers of the five information panels for one tournament, with the tab's data model and pump.
InfoPanelMaker prizePoolInfoPanelMaker(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId);
InfoPanelMaker entriesInfoPanelMaker(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId);
InfoPanelMaker levelInfoPanelMaker(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId);
InfoPanelMaker stacksInfoPanelMaker(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId);
InfoPanelMaker structureInfoPanelMaker(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId);

// The display state a hosted panel was built for; 'U' for none.
std::int32_t hostedPanelState(Poker::gui::IPokerPanel* panel);

// The tournament's display state now ('U' when the cache does not hold it).
std::int32_t currentDisplayState(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId);

// Makes sure `panel` exists for the tournament's display state: one built for another state is
// destroyed and a new one made in `tabWindow` by the outermost dialog from the node
// resolveInfoPanelNode gives for `name`. The panel may stay null (tried again next time).
void rebuildInfoPanel(Poker::gui::IPokerDialog& tab, Poker::scl::IWindow& tabWindow, std::int32_t kind,
                      std::uint32_t tournamentId, Poker::gui::IPokerPanel*& panel,
                      const zad::base::CStringUtf8& name, const InfoPanelMaker& make, bool updateSizes);

// The position nodes: base + "/" + name, with the selector of the panel's state when the skin
// has that variant (prizes tab); base + "/" + name + "[atTop=true|false]" (status tab).
zad::base::CStringUtf8 statePositionNode(const Poker::gui::CResLoader& loader,
                                         const zad::base::CStringUtf8& base,
                                         const zad::base::CStringUtf8& name, std::int32_t panelState);
zad::base::CStringUtf8 atTopPositionNode(const zad::base::CStringUtf8& base,
                                         const zad::base::CStringUtf8& name, bool atTop);

// Moves the panel so that its left and top are those of the node's "pos" (size and anchors
// kept). Nothing moves without the node, without a "pos" or with one that does not read.
void moveInfoPanelTo(Poker::gui::IPokerDialog& tab, Poker::scl::IWindow& tabWindow,
                     const zad::base::CStringUtf8& node, Poker::gui::IPokerPanel* panel);

// Shows a held panel's window.
void showInfoPanel(Poker::gui::IPokerPanel* panel);

}  // namespace Poker::forms
