// The end of the lobby's set-up, the skin reload that carries the player's choices across it,
// and the show after the set-up.
#include "lobby/main_lobby.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <QAction>
#include <QColor>

#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "lobby/lobby_placement.h"
#include "lobby/main_lobby_binding.h"
#include "scl/button.h"
#include "scl/font_description.h"
#include "scl/form.h"
#include "scl/menu_item.h"
#include "services/settings.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

void CMainLobby::setupLastSteps(bool repeated)
{
    // The menu bar is built anew with every set-up and takes the skin's menu style.
    buildMenus();
    // The style goes to the menus themselves: on the bar it would replace the bar's own.
    for (Poker::scl::IMenuItem* top : m_menuBar.items())
    {
        if (Poker::scl::IMenu* menu = top->subMenu())
        {
            setupMenu(menu);
            for (Poker::scl::IMenuItem* item : menu->items())
                setupMenu(item->subMenu());
        }
    }
    // The dialog's own set-up (background, caption) comes after every lobby control is bound
    // and the menu bar is in place: the background starts under the bar.
    CWidgetPokerDialog::setupControls();

    // The remembered game type on the first run only: a reload keeps what is selected.
    if (!repeated)
        restoreStoredGameType();

    // The lobby mode makes the banner of its game type again when it needs one.
    destroyPanel(m_gameTypeBannerPanel);
    loadRatingColors();
    if (m_gridTournaments.isValid())
        m_gridTournaments.setSortColumn(CStringUtf8("start"), true);
}

void CMainLobby::restoreStoredGameType()
{
    // The first tab of the top row is the root tab with the lowest id (the row is bound in code
    // order).
    std::int32_t firstId = std::numeric_limits<std::int32_t>::max();
    for (const auto& item : m_gameTypeItems)
    {
        const Poker::scl::IWindow* window = item->button != nullptr ? item->button->buttonWindow() : nullptr;
        if (item->ownerButton == item->button && window != nullptr && window->isValid())
            firstId = std::min(firstId, window->controlId());
    }
    if (firstId == std::numeric_limits<std::int32_t>::max())
        return;
    std::int32_t stored = firstId;
    {
        const Poker::cc::CSettings settings;
        stored = settings.getInt(CStringUtf8("Lobby/GameType"), firstId);
    }
    selectGameTypeTab(stored, firstId);
    const std::int32_t selected = m_gameTypeTabs.selectedId();
    if (m_btnGtTourn.isValid() && m_btnGtTourn.controlId() == selected && m_scheduledTypeTabs.selectedButton() != nullptr)
        selectScheduledType(m_scheduledTypeTabs.selectedId());
    if (m_btnGtSitNGo.isValid() && m_btnGtSitNGo.controlId() == selected && m_sngTypeTabs.selectedButton() != nullptr)
        selectSitAndGoType(m_sngTypeTabs.selectedId());
}

void CMainLobby::reloadSkin(bool relayout)
{
    Poker::scl::CButtonGroup* const groups[] = {&m_gameTypeTabs,        &m_scheduledTypeTabs, &m_moneyTypeTabs,
                                                &m_potTypeTabs,         &m_sngTypeTabs,       &m_specialTournTypeTabs,
                                                &m_stakesTabs,          &m_lobbyTypeTabs,     &m_groupActivityTabs};
    std::vector<std::int32_t> remembered;
    for (const Poker::scl::CButtonGroup* group : groups)
        remembered.push_back(group->selectedIndex());
    std::vector<std::pair<Poker::scl::IButton*, bool>> lobbyTypes;
    for (std::int32_t i = 0; i < m_lobbyTypeTabs.count(); ++i)
    {
        Poker::scl::IButton* button = m_lobbyTypeTabs.buttonAt(i);
        const Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        lobbyTypes.emplace_back(button, window != nullptr && window->isValid() && !window->isHidden());
    }

    destroyTableRowPanels();
    destroyTournamentRowPanels();
    destroyPanel(m_moreMenuPanel);

    CWidgetPokerDialog::reloadSkin(relayout);
    setupCountryFlags();

    // The game type first: the rows below it follow the mode it chooses.
    const std::size_t order[] = {0, 2, 3, 1, 4, 5, 6, 7, 8};
    for (const std::size_t index : order)
    {
        if (remembered[index] >= 0)
            groups[index]->selectAt(remembered[index]);
    }
    for (const auto& [button, shown] : lobbyTypes)
    {
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        if (window != nullptr && window->isValid())
            window->setVisible(shown);
    }
    // The set-up gave the play-money button the skin's colour again.
    if (!m_playMoneyHighlight && m_btnPlayMoney.isValid())
    {
        Poker::scl::CFontDescription font = m_btnPlayMoney.font();
        font.setColor(QColor(255, 255, 255, 255));
        m_btnPlayMoney.setFont(font);
        refreshList();
    }
    updatePlayerInfo();
    switchLobbyMode();
    selectGameTypeTab(m_gameTypeTabs.selectedId(), 0);
    updateGameTypeBanner(!getResLoader().needsScaling());
    if (isTournamentMode(m_currentView))
        gridForMode(m_currentView).clearSelection();
    updateTournamentInfoPanel();

    // The side panels lie above the controls the reload made again.
    Poker::gui::IPokerPanel* const raised[] = {m_casinoGamesPanel.get(), m_spinAndGoPanel.get(),
                                               m_promotionsPanel.get(),  m_rewardsPanel.get(),
                                               m_sportsBookPanel.get(),
                                               m_promoBannerPanel.get(), m_gameTypeBannerPanel,
                                               m_customTextMessagePanel, m_walletPanel};
    for (Poker::gui::IPokerPanel* panel : raised)
    {
        Poker::scl::IWindow* window = panel != nullptr ? panel->panelWindow() : nullptr;
        if (window != nullptr && window->isValid() && !window->isHidden())
            window->raise();
    }
}

void CMainLobby::showAfterSetup(bool keepHidden)
{
    if (!keepHidden)
    {
        if (Poker::scl::IWindow* window = formWindow(); window != nullptr && window->isValid())
        {
            const Poker::scl::CPosition rect = window->windowRect();
            const Poker::scl::CPosition placed = placeLobbyForTables(Poker::scl::availableScreenRect(window), rect);
            if (placed.x != rect.x)
                window->setWindowRect(placed);
        }
        setVisible(true);
        m_statusBar.setSizeGripEnabled(false);
    }
}

}  // namespace Poker::forms
