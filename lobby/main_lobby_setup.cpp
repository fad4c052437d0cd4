// The lobby's control set-up: its first steps and the order of its stretches.
#include "lobby/main_lobby.h"

#include <QAction>

#include "gui/res_loader.h"
#include "lobby/main_lobby_binding.h"
#include "scl/menu_item.h"

namespace Poker::forms
{

void CMainLobby::setupControls()
{
    const bool repeated = setupFirstSteps();
    // Each stretch runs completely before the next begins; what is bound later may rely on what
    // came before it (the layout on the tab rows, the last steps on every control).
    setupFilterRow();
    setupLobbyLists();
    setupStatistics();
    setupTypeTabs();
    setupGroupActivityAndTopButtons();
    setupLobbyTypeTabsAndPanels();
    setupGameTypeTabBar();
    setupPrivateTypeAndActionButtons();
    setupLanguageAndInfoPanels();
    setupPlayerInformation();
    setupBannersAndChat();
    setupTournamentInfoPanel();
    // A reload draws the selected tournament's area again for the selection the lobby holds; the
    // first set-up's is drawn by the dialog's initialisation.
    if (repeated)
        updateTournamentInfoPanel();
    setupCaptionsAndWebButtons();
    setupLastSteps(repeated);
}

bool CMainLobby::setupFirstSteps()
{
    // A layout that already holds a group means a skin reload: the layout, its groups and the
    // game-type tab items are made anew by the stretches that follow.
    const bool repeated = !m_layout.groups().empty();
    if (repeated)
    {
        m_layout.clear();
        m_layoutGroupIds.clear();
        // Nothing else refers to the items once the layout and the tab bar are rebuilt.
        m_gameTypeItems.clear();
        for (std::int32_t* group :
             {&m_grpPotTypeTabs, &m_grpScheduledTypeTabs, &m_grpSngTypeTabs, &m_grpSpecialTournTypeTabs,
              &m_grpStakesTabs, &m_grpGroupActivityTabs, &m_grpFilterRow, &m_grpGameTablesList,
              &m_grpChineseTablesList, &m_grpOpenFaceTablesList, &m_grpAllTablesList, &m_grpMixedTablesList,
              &m_grpRummyTablesList, &m_grpRapidTablesList, &m_grpTournamentsList, &m_grpSitAndGoList, &m_grpSpinAndGoList,
              &m_grpMyTournamentsList, &m_grpSpinAndGoPanel, &m_grpTopTabRow, &m_grpCashTabRow, &m_grpPromoBanner,
              &m_grpPromotionsPage, &m_grpRewardsPage, &m_grpSportsBookPage, &m_grpCasinoPanel})
        {
            *group = 0;
        }
    }
    // No label picture coloured under the previous skin survives; the list stretch reads the
    // styles again.
    m_tableLabelImageCache.clear();
    m_tournamentLabelImageCache.clear();
    m_drawnRowLabels.clear();
    m_tableLabelStyle.reset();
    m_tournamentLabelStyle.reset();
    setupMenuBar(&m_menuBar);
    // No control is made for the take-seat node: the table information list only asks for it.
    const CLobbyBinder bind(*this);
    m_hasTakeSeatButton = bind.hasNode("/btn_take_seat");
    return repeated;
}

}  // namespace Poker::forms
