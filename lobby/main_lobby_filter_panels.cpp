// The filter bars above the lobby's lists, the side panels' placement and the controls that
// follow the layout's rows from outside it.
#include "lobby/main_lobby.h"

#include <cstdint>
#include <memory>
#include <string>

#include "base/exception.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "lobby/filters/filter_combined_panel_base.h"
#include "lobby/filters/sit_and_go_tournaments_filter_panel.h"
#include "lobby/filters/tables_filter_combined_panel.h"
#include "lobby/filters/tables_filter_panel.h"
#include "lobby/filters/tournaments_filter_combined_panel.h"
#include "lobby/filters/tournaments_filter_panel.h"
#include "lobby/lobby_panel_factories.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/int_clamp.h"
#include "scl/window.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/tt_filter.h"

namespace Poker::forms
{

using Poker::gui::IPokerPanel;

namespace
{

// Rebuilds the filter bars, joins a shown bar to a layout row above the game tables list, takes a
// hidden one out again, and places the panels and controls that follow those rows.
// createFilterPanels picks the factories, and rebuildFilterPanel fills one slot at a time after
// dropping the old bar. showFilterPanel and leaveFilterRow share m_grpFilterRow, the id of the
// row's group, where 0 means there is no row. A bar is moved by the row's offset when it joins and
// by the opposite when it leaves. onLayoutDone passes the layout's shift on to the tagged
// controls.
bool filterPanelsExists(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// The panel's own skin reader has the panel's own node.
bool skinHasPanel(IPokerPanel* panel)
{
    Poker::gui::IPokerDialog* dialog = panel->panelDialog();
    return dialog != nullptr && dialog->getResLoader().hasNode(dialog->getSkinNodeName());
}

// A bar is shown while its foldable section is unfolded (a bar without one always is).
bool isShownBar(IPokerPanel* panel)
{
    Poker::gui::IPokerDialog* dialog = panel->panelDialog();
    return dialog != nullptr && dialog->isSectionExpanded();
}

// Moves a control of the filter row down by `by` (up when negative), its kept placement with it.
void moveRowControl(Poker::scl::IWindow* window, std::int64_t by)
{
    if (by == 0 || !filterPanelsExists(window))
        return;
    const Poker::gui::CVLayoutItem item(window, false, true);
    Poker::scl::CPosition at = item.currentRect();
    // Added in 64 bits and then clamped, so a large offset cannot overflow the int coordinate.
    at.y = Poker::scl::clampToInt(std::int64_t{at.y} + by);
    item.setCurrentRect(at);
}

}  // namespace

void CMainLobby::createFilterPanels()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    Poker::cc::INotificationFeed* pump = sink().pump();
    // The callbacks capture the lobby itself, so no bar may report through them once the lobby is
    // gone.
    const IFilterPanel::FilterChanged changed = [this](Poker::utils::TTFilter* filter)
    { onFilterEdited(filter); };
    const CFilterCombinedPanelBase::SizeChanged resized = [this](IFilterPanel*)
    { onFilterPanelSizeChanged(); };
    // Yields no panel, which sends rebuildFilterPanel straight to the plain factory.
    const PanelFactory none = [] { return static_cast<IPokerPanel*>(nullptr); };
    const auto installed = [&](const CLobbyPanelFactories::FilterMaker& make) -> PanelFactory
    {
        // Holds a reference to the maker, not a copy; that is enough because rebuildFilterPanel
        // calls the factory before it returns. A maker that is not installed gives null, and the
        // slot then stays empty.
        return [&make, model, pump, changed]() -> IPokerPanel*
        { return make ? make(model, pump, changed).release() : nullptr; };
    };
    const CLobbyPanelFactories& factories = lobbyPanelFactories();

    rebuildFilterPanel(
        m_filterPanels[0],
        [&]
        {
            auto* bar = new CTablesFilterCombinedPanel(model, pump, changed, resized);
            bar->setFilter(Poker::utils::tableFilters()[0]);
            return static_cast<IPokerPanel*>(bar);
        },
        [&] { return static_cast<IPokerPanel*>(new CTablesFilterPanel(model, pump, changed)); });
    rebuildFilterPanel(
        m_filterPanels[1],
        [&]
        {
            auto* bar = new CTournamentsFilterCombinedPanel(model, pump, changed, resized);
            bar->setFilter(
                dynamic_cast<Poker::utils::TTFilter*>(Poker::utils::lobbyMoneyTypeFilters().tournaments));
            return static_cast<IPokerPanel*>(bar);
        },
        [&] { return static_cast<IPokerPanel*>(new CTournamentsFilterPanel(model, pump, changed)); });
    rebuildFilterPanel(m_filterPanels[2], none, installed(factories.chineseTablesFilter));
    rebuildFilterPanel(
        m_filterPanels[3], none,
        [&] { return static_cast<IPokerPanel*>(new CSitAndGoTournamentsFilterPanel(model, pump, changed)); });
    rebuildFilterPanel(
        m_filterPanels[4], none,
        [&] { return static_cast<IPokerPanel*>(new CSitAndGoTournamentsFilterPanel(model, pump, changed)); });
    rebuildFilterPanel(m_filterPanels[5], none, installed(factories.rapidTableFilter));
}

// Replaces the bar in the slot: the combined bar is tried first, the plain one if the skin has no
// node for it or createPanel gives null. With neither, the slot stays null.
void CMainLobby::rebuildFilterPanel(IPokerPanel*& slot, const PanelFactory& combined,
                                    const PanelFactory& plain)
{
    // Read before the drop, since the old bar's folded state goes with it. isAlive comes ahead of
    // isShownBar, which calls into the panel.
    bool shown = slot != nullptr && IPokerPanel::isAlive(slot) && isShownBar(slot);
    dropFilterPanel(slot);
    Poker::scl::IWindow* form = dynamic_cast<Poker::scl::IWindow*>(this);

    // What a factory made and the skin did not take stays here until it is deleted.
    std::unique_ptr<IPokerPanel> made(combined ? combined() : nullptr);
    if (made && skinHasPanel(made.get()))
    {
        // Released before the hand-over, so `made` no longer deletes a panel that now has another
        // owner.
        IPokerPanel* given = made.release();
        slot = createPanel(form, handOver(given), false, true);
        // A bar that was open stays open over the rebuild; the saved visibility counts only when
        // the old one was folded or absent.
        if (slot != nullptr && !shown)
        {
            if (const auto* bar = dynamic_cast<const CFilterCombinedPanelBase*>(slot))
                shown = bar->loadVisibility();
        }
    }
    if (slot == nullptr)
    {
        IPokerPanel* next = plain();  // an empty factory throws
        // Deletes the combined panel the skin did not take, but only after the plain one is built;
        // if that throws, `made` still cleans up.
        made.reset(next);
        if (made && skinHasPanel(made.get()))
        {
            IPokerPanel* given = made.release();
            slot = createPanel(form, handOver(given), false, true);
        }
    }
    if (slot == nullptr)
        return;

    Poker::scl::IWindow* window = slot->panelWindow();
    if (filterPanelsExists(&m_stFilterBackground) && filterPanelsExists(window) &&
        window->parentWindow(true) == m_stFilterBackground.parentWindow(true))
    {
        const Poker::scl::CPosition background = m_stFilterBackground.windowRect();
        // The union equals the background only when the bar lies wholly within it. With the
        // background at (10, 100), a bar at (20, 110) gets the relative position (10, 10).
        if (window->windowRect().united(background) == background)
        {
            // Inside the background: the bar becomes its child, placed relative to it.
            Poker::scl::CPosition relative = slot->currentPosition;
            relative.x -= background.left();
            relative.y -= background.top();
            // The parent changes first, because the position set next is counted from the new
            // parent.
            window->setParentWindow(&m_stFilterBackground);
            slot->setPosition(relative);
        }
    }
    // The section can only be toggled here, not set, so it is touched only when its state differs
    // from the wanted one.
    if (isShownBar(slot) != shown)
        slot->panelDialog()->toggleSection(false);
}

void CMainLobby::showFilterPanel(IPokerPanel* panel, bool show)
{
    if (panel == nullptr)
        return;
    Poker::scl::IWindow* window = panel->panelWindow();
    if (window != nullptr)
        window->setVisible(show);
    if (show)
    {
        // A bar with another parent than the list is still made visible above, but takes no part
        // in the row.
        if (!filterPanelsExists(window) || !filterPanelsExists(&m_gridGameTables) ||
            window->parentWindow(true) != m_gridGameTables.parentWindow(true))
            return;
        const Poker::scl::CPosition rect = window->windowRect();
        // The bar (out of the row) stands where the skin put it: it is held against the list's
        // place in the skin too, not against where the layout has moved the list since.
        const std::int64_t listTop =
            std::int64_t{m_gridGameTables.windowRect().top()} - m_layout.movedBy(m_grpGameTablesList);
        // Only a bar that starts above the list joins. With the list now at 240 after a move of
        // 40, listTop is 200: a bar at 180 joins, one at 210 does not, though it is above 240.
        if (rect.right() <= 0 || rect.bottom() <= 0 || listTop <= rect.top())
            return;
        // The row is made when the first bar needs it, directly before the list's group;
        // leaveFilterRow removes it with its last entry.
        if (m_grpFilterRow == 0)
            m_grpFilterRow = m_layout.insertGroupBefore(Poker::gui::CVLayoutGroupSpec(), m_grpGameTablesList);
    }
    if (show)
    {
        Poker::gui::CVLayoutItems* entries = m_layout.findGroup(m_grpFilterRow);
        if (entries == nullptr)
            return;
        // Showing a bar twice must neither list it twice nor add the row's offset to it again.
        if (Poker::gui::CVLayout::findItem(*entries, window) == nullptr)
        {
            // The skin placed the bar with the row's controls, which the layout may have moved
            // since: the bar joins them where they are now (it left the row where the skin put it).
            moveRowControl(window, m_layout.movedBy(m_grpFilterRow));
            entries->emplace_back(window, false, true);
        }
        Poker::gui::CVLayout::refreshRects(*entries);
    }
    else
    {
        leaveFilterRow(window);
    }
}

void CMainLobby::leaveFilterRow(const Poker::scl::IWindow* window)
{
    Poker::gui::CVLayoutItems* entries = m_layout.findGroup(m_grpFilterRow);
    if (entries == nullptr)
        return;
    if (const Poker::gui::CVLayoutItem* entry = Poker::gui::CVLayout::findItem(*entries, window))
    {
        // The window is copied out first, because `entry` points into the list that removeItem
        // changes.
        Poker::scl::IWindow* leaving = entry->window;
        Poker::gui::CVLayout::removeItem(*entries, entry);
        // Undoes the move made on joining: in a row moved down by 30, a bar from 100 joined at 130
        // and goes back to 100. The offset has to be read while the group still exists, so this
        // precedes removeGroup.
        moveRowControl(leaving, -m_layout.movedBy(m_grpFilterRow));
    }
    if (Poker::gui::CVLayout::isEmpty(*entries))
    {
        m_layout.removeGroup(m_grpFilterRow);
        m_grpFilterRow = 0;
    }
    else
    {
        Poker::gui::CVLayout::refreshRects(*entries);
    }
}

void CMainLobby::dropFilterPanel(IPokerPanel*& slot)
{
    // The row must let go of the window before the panel is destroyed, or its entry would point to
    // a dead window.
    if (slot != nullptr && IPokerPanel::isAlive(slot))
        leaveFilterRow(slot->panelWindow());
    // rebuildFilterPanel tests the slot for null afterwards to decide on the plain bar, so it
    // relies on the slot being cleared here.
    destroyPanel(slot);
}

// Places the panel from the skin, then below the menu bar. An XML error closes the panel's form
// and ends here; any other exception closes it too and goes on to the caller. relayoutAfter is
// read only in that second case.
void CMainLobby::placeSidePanel(IPokerPanel* panel, bool relayoutAfter)
{
    if (panel == nullptr)
        return;
    Poker::scl::IWindow* form = dynamic_cast<Poker::scl::IWindow*>(this);
    const auto closePanel = [panel]
    {
        if (filterPanelsExists(panel->panelWindow()) && panel->panelForm() != nullptr)
            panel->panelForm()->close(-1);
    };
    try
    {
        getResLoader().applyPanelProperties(form, -1, 0, *panel);
        panel->adjustBelowMenuBar(form);
    }
    catch (const zad::base::xml::EXmlException&)
    {
        closePanel();
    }
    catch (...)
    {
        closePanel();
        if (relayoutAfter)
            relayout(nullptr);
        throw;
    }
}

void CMainLobby::placePanel(IPokerPanel* panel, bool relayoutAfter)
{
    if (panel == nullptr)
        return;
    try
    {
        getResLoader().applyPanelProperties(dynamic_cast<Poker::scl::IWindow*>(this), -1, 0, *panel);
    }
    catch (const zad::base::xml::EXmlException&)
    {
        // A panel the skin cannot place stays where it is.
    }
    catch (...)
    {
        // The rows are laid out again before the exception leaves, as the caller will not get to
        // do it.
        if (relayoutAfter)
            relayout(nullptr);
        throw;
    }
}

// Applies the shift by the letters in the window's tag: 'T' moves the top up by shiftAmount, 'H'
// adds it to the height. With both, the bottom edge holds: amount -20 turns y 300, height 100 into
// y 320, height 80, and the bottom stays at 400. An untagged window is left alone.
void CMainLobby::shiftTaggedControl(Poker::scl::IWindow* window, std::int32_t shiftAmount)
{
    if (window == nullptr || !window->isValid())
        return;
    const zad::base::CStringUtf8 tag = window->tag();
    if (tag.empty())
        return;
    // Points at the object's own field, so that the write at the end is kept. Shifts therefore add
    // up from call to call.
    Poker::scl::CPosition* current = nullptr;
    if (auto* panel = dynamic_cast<IPokerPanel*>(window))
        current = &panel->currentPosition;
    else if (auto* control = dynamic_cast<Poker::scl::IControl*>(window))
        current = &control->currentPosition;
    if (current == nullptr)
        return;
    const std::string text(tag.c_str(), tag.size());
    Poker::scl::CPosition moved = *current;
    if (text.find('T') != std::string::npos)
        moved.y = Poker::scl::clampToInt(std::int64_t{moved.y} - shiftAmount);
    if (text.find('H') != std::string::npos)
        moved.height = Poker::scl::clampToInt(std::int64_t{moved.height} + shiftAmount);
    if (!moved.differs(*current))
        return;
    window->setWindowRect(moved);
    // The design position stays: a later skin layout starts from it again.
    *current = moved;
}

void CMainLobby::onLayoutDone(Poker::gui::CVLayout& layout, std::int32_t shift)
{
    static_cast<void>(layout);
    // The sign turns here: a layout shift of 20 becomes -20, which 'T' subtracts again and so
    // moves down by 20. Negating in 64 bits keeps the smallest int from overflowing.
    const std::int32_t amount = Poker::scl::clampToInt(-std::int64_t{shift});
    shiftTaggedControl(&m_edtNameFilter, amount);
    shiftTaggedControl(&m_gridTableInfo, amount);
    if (m_tablePreviewContainer != nullptr)
        shiftTaggedControl(m_tablePreviewContainer->panelWindow(), amount);
}

}  // namespace Poker::forms
