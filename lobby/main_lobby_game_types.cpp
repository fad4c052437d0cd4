// The lobby's game-type selection: the selected leaf, the marked menus above it, the leaves the
// menus remember, the bars they sit in, the stored choice, and the scheduled-tournament and
// Sit&Go kinds that change the rows below the tabs.
#include "lobby/main_lobby.h"

#include "gui/poker_panel.h"
#include "lobby/dialogs/toggled_controls_bar_panel.h"
#include "services/settings.h"

namespace Poker::forms
{

namespace
{

using Poker::scl::IButton;
using zad::base::CStringUtf8;


const CStringUtf8 kGameTypeKey("Lobby/GameType");
const CStringUtf8 kScheduledTypeKey("Lobby/ScheduledType");
const CStringUtf8 kSngTypeKey("Lobby/SnGType");


std::int32_t gameTypesIdOf(IButton* button)
{
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    return window != nullptr && window->isValid() ? window->controlId() : -1;
}

// The button is there and carries the id: only tabs that exist count.
bool isTab(const Poker::scl::CWidgetButton& button, std::int32_t id)
{
    return button.isValid() && button.controlId() == id;
}

}  // namespace

void CMainLobby::saveGameType(std::int32_t tabId)
{
    Poker::cc::CSettings settings;
    // The tab the store already holds (the one the start-up restores) is not written again: each
    // write writes the store's whole file back.
    if (settings.contains(kGameTypeKey) && settings.getInt(kGameTypeKey, 0) == tabId)
        return;
    settings.setInt(kGameTypeKey, tabId);
}

void CMainLobby::selectGameTypeTab(std::int32_t tabId, std::int32_t fallbackId)
{
    const std::vector<std::int32_t>* rows = nullptr;
    const std::vector<std::int32_t> promoRows = {m_grpPromoBanner};
    const std::vector<std::int32_t> casinoRows = {m_grpCasinoPanel};
    const std::vector<std::int32_t> sportsBookRows = {m_grpSportsBookPage};
    std::int32_t selectedId = -1;

    // The item of a button; the items form a tree, so walking up ends within their number.
    const auto itemOf = [this](const IButton* button) -> CGameTypeTabItem* {
        for (const auto& item : m_gameTypeItems)
        {
            if (button != nullptr && item->button == button)
                return item.get();
        }
        return nullptr;
    };
    const std::size_t steps = m_gameTypeItems.size() + 1;
    // Marks the button and the menus above it up to a root tab (one that is its own owner).
    const auto markUpwards = [&](IButton* button) {
        for (std::size_t i = 0; i < steps && button != nullptr; ++i)
        {
            m_gameTypeTabs.setMarked(button, true);
            const CGameTypeTabItem* above = itemOf(button);
            if (above == nullptr || above->ownerButton == nullptr || above->ownerButton == above->button)
                break;
            button = above->ownerButton;
        }
    };

    if (isPokerLobbyShown())
    {
        CGameTypeTabItem* tab = findGameTypeItemById(tabId);
        m_gameTypeTabs.deselectAll();
        if (tab == nullptr)
        {
            // A stored id of a tab that is gone (another skin, another numbering).
            Poker::cc::CSettings settings;
            settings.remove(kGameTypeKey);
            tab = findGameTypeItemById(fallbackId);
        }
        if (tab != nullptr)
        {
            markUpwards(tab->ownerButton != nullptr
                            ? tab->ownerButton
                            : (tab->parentItem != nullptr ? tab->parentItem->button : nullptr));
            IButton* leaf = tab->button;
            if (tab->defaultButton != nullptr)
            {
                // A menu, or a root tab chosen before: its remembered leaf is selected.
                leaf = tab->defaultButton;
                m_gameTypeTabs.select(leaf);
                saveGameType(gameTypesIdOf(leaf));
                if (tab->parentItem != nullptr)
                    tab->parentItem->defaultButton = leaf;
                const CGameTypeTabItem* leafItem = itemOf(leaf);
                if (leafItem != nullptr && leafItem->ownerButton != nullptr && leafItem->ownerButton != leaf)
                    markUpwards(leafItem->ownerButton);
                rows = leafItem != nullptr && leafItem != tab ? &leafItem->layoutGroups : &tab->layoutGroups;
            }
            else
            {
                m_gameTypeTabs.select(leaf);
                saveGameType(gameTypesIdOf(leaf));
                if (tab->parentItem != nullptr)
                {
                    tab->parentItem->defaultButton = leaf;
                }
                else
                {
                    // Every menu above remembers the leaf, up to and with the root tab.
                    IButton* owner = tab->ownerButton;
                    for (std::size_t i = 0; i < steps && owner != nullptr; ++i)
                    {
                        CGameTypeTabItem* above = itemOf(owner);
                        if (above == nullptr)
                            break;
                        above->defaultButton = leaf;
                        if (above->parentItem != nullptr)
                            above->parentItem->defaultButton = leaf;
                        if (above->ownerButton == nullptr || above->ownerButton == above->button)
                            break;
                        owner = above->ownerButton;
                    }
                }
                rows = &tab->layoutGroups;
            }
            selectedId = gameTypesIdOf(leaf);

            // A leaf on the hidden side of its bar brings that side up, without sliding.
            Poker::scl::IControl* control = leaf != nullptr ? leaf->buttonControl() : nullptr;
            for (const auto& entry : m_gameTypeBars)
            {
                if (entry.second == nullptr || !Poker::gui::IPokerPanel::isAlive(entry.second))
                    continue;
                auto* bar = dynamic_cast<CToggledControlsBarPanel*>(entry.second);
                if (bar == nullptr || control == nullptr)
                    continue;
                if (bar->isInCollapsedSet(control) && !bar->isCollapsed())
                    bar->collapse(false);
                else if (bar->isInExpandedSet(control) && bar->isCollapsed())
                    bar->expand(false);
            }
        }
    }
    else if (isPromoLobbyShown())
    {
        rows = &promoRows;
    }
    else if (isCasinoLobbyShown() && m_grpCasinoPanel != 0)
    {
        rows = &casinoRows;
    }
    else if (isSportsBookLobbyShown() && m_grpSportsBookPage != 0)
    {
        rows = &sportsBookRows;
    }

    const std::int32_t mode = computeLobbyMode();
    showFilterPanelForMode(mode);
    applyGameTypeRows(selectedId, rows);
    showCasinoLobby(isCasinoLobbyShown());
    // Showing the filter row showed every control in it, the tournament search and the
    // my-tournaments button among them: those that belong to one kind of list follow the mode.
    showModeLabels(mode);
}

void CMainLobby::selectScheduledType(std::int32_t tabId)
{
    const std::int32_t mode = m_currentView;
    const bool wasSitAndGo = mode > LobbyMode::Tournaments && isTournamentMode(mode);
    if (IButton* button = m_scheduledTypeTabs.buttonById(tabId))
        m_scheduledTypeTabs.select(button);

    const auto showRow = [this](std::int32_t group, bool show) {
        if (group == 0)
            return;
        if (show)
            m_layout.showGroup(group);
        else
            m_layout.hideGroup(group);
    };
    if (isTab(m_btnScheduledTypeRegular, tabId) || isTab(m_btnScheduledTypeSatellite, tabId) ||
        isTab(m_btnScheduledTypeMultiFlightQualifying, tabId) || isTab(m_btnScheduledTypePrivate, tabId))
    {
        showRow(m_grpSpecialTournTypeTabs, false);
    }
    else if (isTab(m_btnScheduledTypeSpecial, tabId))
    {
        showRow(m_grpStakesTabs, false);
        showRow(m_grpSpecialTournTypeTabs, true);
    }
    else
    {
        showRow(m_grpStakesTabs, false);
        showRow(m_grpSpecialTournTypeTabs, false);
    }

    bool switched = false;
    if (isTab(m_btnScheduledTypeSng, tabId))
    {
        if (!wasSitAndGo)
            switchLobbyMode();
        showRow(m_grpSitAndGoList, true);
        showRow(m_grpTournamentsList, false);
        switched = true;
    }
    else if (wasSitAndGo)
    {
        switchLobbyMode();
        showRow(m_grpTournamentsList, true);
        showRow(m_grpSitAndGoList, false);
        switched = true;
    }
    m_layout.relayout();
    if (!switched)
        refreshList();

    Poker::cc::CSettings settings;
    settings.setInt(kScheduledTypeKey, m_scheduledTypeTabs.selectedId());
}

void CMainLobby::selectSitAndGoType(std::int32_t tabId)
{
    if (IButton* button = m_sngTypeTabs.buttonById(tabId))
        m_sngTypeTabs.select(button);
    const auto hideRow = [this](std::int32_t group) {
        if (group != 0)
            m_layout.hideGroup(group);
    };
    if (isTab(m_btnSngTypeAll, tabId) || isTab(m_btnSngTypeSatellite, tabId))
    {
        hideRow(m_grpStakesTabs);
        hideRow(m_grpSpecialTournTypeTabs);
    }
    else if (isTab(m_btnSngTypeSpecial, tabId))
    {
        hideRow(m_grpStakesTabs);
        if (m_grpSpecialTournTypeTabs != 0)
            m_layout.showGroup(m_grpSpecialTournTypeTabs);
    }
    else
    {
        hideRow(m_grpSpecialTournTypeTabs);
    }
    m_layout.relayout();
    refreshList();

    Poker::cc::CSettings settings;
    settings.setInt(kSngTypeKey, tabId);
}

void CMainLobby::onGameTypeTabClick(std::int32_t tabId)
{
    if (m_gameTypeTabs.isSelectedById(tabId))
        return;
    selectGameTypeTab(tabId, 0);
    switchLobbyMode();

    const std::int32_t selected = m_gameTypeTabs.selectedIndex();
    if (selected == LobbyMode::Tournaments && m_btnGtTourn.isValid() && !m_scheduledTypeTabs.isEmpty())
        selectScheduledType(m_scheduledTypeTabs.selectedId());
    if (selected == LobbyMode::SitAndGo && m_btnGtSitNGo.isValid() && !m_sngTypeTabs.isEmpty())
        selectSitAndGoType(m_sngTypeTabs.selectedId());
    if ((selected == LobbyMode::LuckyHand && m_btnGtLuckyHand.isValid()) ||
        (selected == LobbyMode::AllInTables && m_btnGtExtra55.isValid()))
    {
        m_layout.relayout();
        refreshList();
    }
}

}  // namespace Poker::forms
