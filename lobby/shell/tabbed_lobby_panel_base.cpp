/*
 * Drives a row of tab buttons and the content panels under it. Setting up the controls makes the
 * buttons and then clicks one in code, so start, reload and restore take the same path as a user's
 * click: hide the other tabs' panels, select the button, make the content if it is not listed,
 * show it. The panel list holds raw pointers that this code deletes, after asking whether each
 * panel is still alive.
 */
#include "lobby/shell/tabbed_lobby_panel_base.h"

#include <algorithm>

#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "scl/form.h"

namespace Poker::forms
{

namespace
{

Poker::scl::IWindow* tabbedPanelBaseWindowOf(Poker::gui::IPokerPanel* panel)
{
    return panel != nullptr ? panel->panelWindow() : nullptr;
}

// False for a null panel, a panel without a window and a window that is no longer valid, so
// callers may use the window unchecked after a true answer.
bool hasWindow(Poker::gui::IPokerPanel* panel)
{
    Poker::scl::IWindow* window = tabbedPanelBaseWindowOf(panel);
    return window != nullptr && window->isValid();
}

Poker::scl::IWindow* tabbedPanelBaseWindowOf(Poker::scl::IButton* button)
{
    return dynamic_cast<Poker::scl::IWindow*>(button);
}

}  // namespace

// Content panels are not deleted here: the derived template's destructor has already done it,
// while the back end part of the object still existed.
ITabbedLobbyPanelBase::~ITabbedLobbyPanelBase()
{
    tabButtons.clear();
    m_group.clear();
    m_background.reset();
}

// Has to run before setupTabs, which dereferences the background without a null check.
void ITabbedLobbyPanelBase::createBackground(std::int32_t kind)
{
    m_background.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
}

void ITabbedLobbyPanelBase::onTabPanelCreated(std::int32_t, Poker::gui::IPokerPanel*) {}

Poker::scl::IButton* ITabbedLobbyPanelBase::findTabButton(std::int32_t buttonId) const
{
    for (const auto& button : tabButtons)
    {
        Poker::scl::IWindow* window = tabbedPanelBaseWindowOf(button.get());
        if (window != nullptr && window->controlId() == buttonId)
            return button.get();
    }
    return nullptr;
}

Poker::gui::IPokerPanel* ITabbedLobbyPanelBase::tabPanel(std::int32_t key) const
{
    for (const auto& entry : m_panels)
        if (entry.first == key)
            return entry.second;
    return nullptr;
}

// A null button ends here too, so a null default tab selects nothing. With the default keys and
// tabs 11 and 12, a click on 12 hides the panel listed under 11, then shows or makes the one under
// 12.
void ITabbedLobbyPanelBase::onClick(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = tabbedPanelBaseWindowOf(button);
    if (window == nullptr)
        return;
    const std::int32_t id = window->controlId();
    if (findTabButton(id) == nullptr)
        return;
    hideOtherTabPanels(tabKey(id));
    selectTab(id);
}

// Panels listed under a key that no present button maps to are left as they are. Buttons may share
// a key, and then share one panel, which stays visible when switching between them.
void ITabbedLobbyPanelBase::hideOtherTabPanels(std::int32_t key)
{
    std::vector<std::int32_t> currentKeys;
    for (const auto& button : tabButtons)
        if (Poker::scl::IWindow* window = tabbedPanelBaseWindowOf(button.get()))
            currentKeys.push_back(tabKey(window->controlId()));
    for (const auto& entry : m_panels)
    {
        if (entry.first == key || std::find(currentKeys.begin(), currentKeys.end(), entry.first) == currentKeys.end())
            continue;
        if (hasWindow(entry.second))
            tabbedPanelBaseWindowOf(entry.second)->showWindow(false);
    }
}

// Does not hide the other panels; onClick does that first. The button is selected even if its tab
// turns out to have no content, and the content is then asked for again at the next selection.
void ITabbedLobbyPanelBase::selectTab(std::int32_t buttonId)
{
    m_group.selectById(buttonId);
    const std::int32_t key = tabKey(buttonId);
    Poker::gui::IPokerPanel* content = tabPanel(key);
    if (content == nullptr)
    {
        content = createTabPanel(key, createTabContent(buttonId));
        if (content == nullptr)
            return;
        onTabPanelCreated(buttonId, content);
    }
    if (hasWindow(content) && tabbedPanelBaseWindowOf(content)->isHidden())
        tabbedPanelBaseWindowOf(content)->showWindow(true);
}

Poker::gui::IPokerPanel* ITabbedLobbyPanelBase::createTabPanel(std::int32_t key, Poker::gui::IPokerPanel* content)
{
    if (content == nullptr)
        return nullptr;
    Poker::scl::IWindow* own = &form();
    // The panel is created through the root window's dialog when there is one, else through this
    // panel's own dialog. The content already exists, so the maker passed on just hands it back.
    Poker::scl::IWindow* root = own->rootWindow(false);
    Poker::gui::IPokerDialog* host = root != nullptr ? dynamic_cast<Poker::gui::IPokerDialog*>(root) : nullptr;
    if (host == nullptr)
        host = &dialog();
    Poker::gui::IPokerPanel* made =
        host->createPanel(own, [content]() -> Poker::gui::IPokerPanel* { return content; }, true, true);
    if (made == nullptr)
        return nullptr;
    // The tabbed panel closes and deletes its content itself.
    if (Poker::scl::IForm* contentForm = made->panelForm())
        contentForm->setAutoDelete(false);
    // Keeps the content below the tab bar: under the background if it has a window, else under the
    // first button.
    Poker::scl::IWindow* background = dynamic_cast<Poker::scl::IWindow*>(m_background.get());
    if (background != nullptr && background->isValid())
        tabbedPanelBaseWindowOf(made)->stackUnder(background);
    else if (!tabButtons.empty() && tabbedPanelBaseWindowOf(tabButtons.front().get()) != nullptr &&
             tabbedPanelBaseWindowOf(tabButtons.front().get())->isValid())
        tabbedPanelBaseWindowOf(made)->stackUnder(tabbedPanelBaseWindowOf(tabButtons.front().get()));
    m_panels.emplace_back(key, made);
    return made;
}

// Runs at each setup of the controls, so it must cope with panels and buttons left from the
// previous run.
void ITabbedLobbyPanelBase::setupTabs()
{
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    // Content panels are placed again from the (new) skin; one whose window went behind our back
    // is dropped.
    for (auto entry = m_panels.begin(); entry != m_panels.end();)
    {
        if (hasWindow(entry->second))
            loader.applyPanelProperties(&form(), -1, 0, *entry->second);
        // Asked again after the placing, so a panel left without a window by it is dropped as
        // well.
        if (!hasWindow(entry->second))
        {
            // Taken off the list before the delete, so nothing run by its destructor can find it
            // there.
            Poker::gui::IPokerPanel* gone = entry->second;
            entry = m_panels.erase(entry);
            if (Poker::gui::IPokerPanel::isAlive(gone))
                delete gone;
            continue;
        }
        ++entry;
    }
    // Read before createTabButtons, which may disturb the selection.
    const std::int32_t selected = m_group.selectedIndex();
    const zad::base::CStringUtf8 backgroundNode = dialog().getSkinNodeName() + "/tabbar-bg";
    if (loader.hasNode(backgroundNode))
        loader.applyStaticProperties(&form(), -1, backgroundNode, 0, zad::base::CStringUtf8(), *m_background);
    else if (auto* window = dynamic_cast<Poker::scl::IWindow*>(m_background.get()); window != nullptr && window->isValid())
        window->destroyWindow();
    createTabButtons();
    // The group is filled only while empty. On a reload it keeps its entries, so createTabButtons
    // should re-configure the existing button objects, not replace them.
    if (!m_group.isEmpty())
    {
        // Position 2 of three tabs is clicked again; with two tabs left, or -1 for no selection,
        // the default tab is used.
        if (selected >= 0 && static_cast<std::size_t>(selected) < tabButtons.size())
        {
            clickAt(selected);
            return;
        }
    }
    else
    {
        for (const auto& button : tabButtons)
            m_group.addButtons({button.get()});
    }
    onClick(defaultTabButton());
}

// The callers check the index; at() throws for one out of range.
void ITabbedLobbyPanelBase::clickAt(std::int32_t index)
{
    onClick(tabButtons.at(static_cast<std::size_t>(index)).get());
}

void ITabbedLobbyPanelBase::pushTabState(std::deque<CTabbedPanelSavedState>& saved)
{
    CTabbedPanelSavedState state;
    state.selectedIndex = m_group.selectedIndex();
    for (const auto& entry : m_panels)
    {
        if (!hasWindow(entry.second))
            continue;
        std::deque<bool> own;
        entry.second->pushVisibility(own);
        state.panels.emplace_back(entry.second, std::move(own));
    }
    // Saved even with no panels listed, so that each push has its own record for the matching pop.
    saved.push_back(std::move(state));
}

// Panels get their visibility back first and the tab is clicked last, so the click settles which
// panel shows.
void ITabbedLobbyPanelBase::popTabState(std::deque<CTabbedPanelSavedState>& saved)
{
    if (saved.empty())
        return;
    CTabbedPanelSavedState state = std::move(saved.front());
    saved.pop_front();
    // Only panels still listed are asked: a saved pointer may name one deleted since.
    for (auto& [content, own] : state.panels)
    {
        // Compares addresses without dereferencing the saved pointer.
        const bool listed = std::any_of(m_panels.begin(), m_panels.end(),
                                        [content = content](const auto& entry) { return entry.second == content; });
        if (listed && hasWindow(content))
            content->popVisibility(own);
    }
    if (state.selectedIndex >= 0 && static_cast<std::size_t>(state.selectedIndex) < tabButtons.size())
        clickAt(state.selectedIndex);
}

void ITabbedLobbyPanelBase::closeTabPanels()
{
    for (const auto& entry : m_panels)
        if (hasWindow(entry.second))
            entry.second->panelForm()->close(-1);
    deleteTabPanels();
}

// The list is emptied by the swap before the deletes, so destructors see no listed panels and a
// second call, as from the destructor after a close, does nothing.
void ITabbedLobbyPanelBase::deleteTabPanels()
{
    std::vector<std::pair<std::int32_t, Poker::gui::IPokerPanel*>> panels;
    panels.swap(m_panels);
    for (const auto& entry : panels)
        if (Poker::gui::IPokerPanel::isAlive(entry.second))
            delete entry.second;
}

}  // namespace Poker::forms
