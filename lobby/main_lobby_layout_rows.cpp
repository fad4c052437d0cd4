// The lobby's layout rows: their registration at set-up and which of them a game-type tab shows.
#include "lobby/main_lobby.h"

#include <algorithm>
#include <initializer_list>

#include "gui/poker_panel.h"

namespace Poker::forms
{

namespace
{

using Poker::gui::CVLayoutGroupSpec;
using Poker::scl::IWindow;

// Entries that move with their row: fixed ones keep their height, stretching ones share what
// the fixed rows leave. `valid`: only a control that has a window.
void append(CVLayoutGroupSpec& spec, IWindow* control, bool stretch, bool valid)
{
    if (valid && (control == nullptr || !control->isValid()))
        return;
    spec.items.emplace_back(control, stretch, true);
}

}  // namespace

void CMainLobby::registerLayoutGroups()
{
    auto add = [this](std::int32_t& member, const CVLayoutGroupSpec& spec) {
        member = m_layout.addGroup(spec);
        m_layoutGroupIds.push_back(member);
    };
    auto row = [](std::initializer_list<IWindow*> controls, bool stretch, bool valid) {
        CVLayoutGroupSpec spec;
        for (IWindow* control : controls)
            append(spec, control, stretch, valid);
        return spec;
    };

    if (!m_potTypeTabs.isEmpty())
        add(m_grpPotTypeTabs,
            row({&m_btnPotTypeFixed, &m_btnPotTypePotLimit, &m_btnPotTypeUnlimited, &m_btnPotTypeAll}, false, true));
    if (!m_scheduledTypeTabs.isEmpty())
        add(m_grpScheduledTypeTabs,
            row({&m_btnScheduledTypeAll, &m_btnScheduledTypeRegular, &m_btnScheduledTypeFreeroll,
                 &m_btnScheduledTypeSatellite, &m_btnScheduledTypeSpecial, &m_btnScheduledTypeSng,
                 &m_btnScheduledTypeMultiFlightQualifying, &m_btnScheduledTypePrivate, &m_btnScheduledCompleted,
                 &m_btnScheduledRunning, &m_btnScheduledInADay, &m_btnScheduledInAHour, &m_btnScheduledLateReg},
                false, true));
    // Windowless tabs stay in these two rows; the layout passes over them.
    if (!m_sngTypeTabs.isEmpty())
        add(m_grpSngTypeTabs,
            row({&m_btnSngTypeAll, &m_btnSngTypeSingleTable, &m_btnSngTypeMultipleTables, &m_btnSngTypeHeadsUp,
                 &m_btnSngTypeSatellite, &m_btnSngTypeSpecial},
                false, false));
    if (!m_specialTournTypeTabs.isEmpty())
        add(m_grpSpecialTournTypeTabs,
            row({&m_btnSpecialTournTypeAll, &m_btnSpecialTournTypeProDuel, &m_btnSpecialTournTypeZorvic}, false, false));
    add(m_grpStakesTabs,
        row({&m_btnStakesAll, &m_btnStakesHigh, &m_btnStakesMedium, &m_btnStakesLow, &m_btnStakesMicro}, false, true));
    add(m_grpGroupActivityTabs, row({&m_btnGroupActivityAll, &m_btnGroupActivity1, &m_btnGroupActivity2,
                                     &m_btnGroupActivity3, &m_btnGroupActivity4},
                                    false, true));

    CVLayoutGroupSpec filter;
    append(filter, &m_stFilterBackground, false, true);
    append(filter, &m_chkUseFilter, false, true);
    append(filter, &m_btnFilter, false, true);
    // A name filter that adjusts itself to the rows stays out of them.
    if (m_edtNameFilter.isValid() && m_edtNameFilter.tag().empty())
        append(filter, &m_edtNameFilter, false, true);
    append(filter, &m_btnCustMoney1, false, true);
    append(filter, &m_btnPlayMoney, false, true);
    if (!filter.items.empty())
        append(filter, &m_btnMyTournaments, false, true);
    append(filter, &m_btnCreateTable, false, true);
    if (!filter.items.empty())
        add(m_grpFilterRow, filter);

    add(m_grpGameTablesList, row({&m_gridGameTables}, true, false));
    add(m_grpChineseTablesList, row({&m_gridChineseTables}, true, false));
    add(m_grpOpenFaceTablesList, row({&m_gridOpenFaceTables}, true, false));
    add(m_grpAllTablesList, row({&m_gridAllTables}, true, true));
    add(m_grpMixedTablesList, row({&m_gridMixedTables}, true, true));
    add(m_grpRummyTablesList, row({&m_gridRummyTables}, true, true));
    add(m_grpRapidTablesList, row({&m_gridTablesExtra}, true, true));
    add(m_grpTournamentsList, row({&m_gridTournaments}, true, false));
    add(m_grpSitAndGoList, row({&m_gridSitAndGo}, true, false));
    if (m_spinAndGoPanel != nullptr && m_spinAndGoPanel->panelWindow() != nullptr &&
        m_spinAndGoPanel->panelWindow()->isValid())
        add(m_grpSpinAndGoPanel, row({m_spinAndGoPanel->panelWindow()}, false, false));
    add(m_grpSpinAndGoList, row({&m_gridSpinAndGo}, true, false));
    add(m_grpMyTournamentsList, row({&m_gridMyTournaments}, true, false));
    add(m_grpPromoBanner,
        row({m_promoBannerPanel != nullptr ? m_promoBannerPanel->panelWindow() : nullptr}, true, false));
    // The promotions and rewards pages fill the list area under their tabs; a page the skin did
    // not place has no row and no tab.
    const auto placed = [](const std::unique_ptr<Poker::gui::IPokerPanel>& panel) -> IWindow* {
        IWindow* window = panel != nullptr ? panel->panelWindow() : nullptr;
        return window != nullptr && window->isValid() ? window : nullptr;
    };
    if (IWindow* page = placed(m_promotionsPanel))
        add(m_grpPromotionsPage, row({page}, true, false));
    if (IWindow* page = placed(m_rewardsPanel))
        add(m_grpRewardsPage, row({page}, true, false));
    if (IWindow* page = m_btnLobbyType3.isValid() ? placed(m_sportsBookPanel) : nullptr)
        add(m_grpSportsBookPage, row({page}, true, false));
    // The casino lobby shows its tabs and page where the skin puts them (showCasinoLobby): its
    // group holds nothing and hides every other one.
    if (m_btnLobbyType2.isValid() && m_casinoGamesPanel != nullptr)
        add(m_grpCasinoPanel, CVLayoutGroupSpec{});
}

void CMainLobby::applyGameTypeRows(std::int32_t selectedTabId, const std::vector<std::int32_t>* rows)
{
    if (rows == nullptr || rows->empty())
        return;
    auto isTab = [selectedTabId](const Poker::scl::CWidgetButton& button) {
        return button.isValid() && button.controlId() == selectedTabId;
    };
    const bool poker = isPokerLobbyShown();
    const bool tournaments = isTab(m_btnGtTourn) || isTab(m_btnGtSitNGo);
    // The promotions and rewards tabs show their page under the top row and nothing else.
    const bool page = isTab(m_btnGtPromo) || isTab(m_btnGtRewards);
    for (const std::int32_t id : m_layoutGroupIds)
    {
        const bool named = std::find(rows->begin(), rows->end(), id) != rows->end();
        bool shown = named;
        if (poker && page)
        {
            shown = named || id == m_grpTopTabRow;
        }
        else if (poker)
        {
            if (id == m_grpTopTabRow || id == m_grpFilterRow)
                shown = true;
            else if (id == m_grpPotTypeTabs && (isTab(m_btnGtAll) || isTab(m_btnGtHoldem)))
                shown = true;
            else if (id == m_grpCashTabRow && !tournaments)
                shown = true;
            else if (id == m_grpScheduledTypeTabs && isTab(m_btnGtTourn))
                shown = true;
            else if (id == m_grpSngTypeTabs && isTab(m_btnGtSitNGo))
                shown = true;
            else if ((id == m_grpStakesTabs || id == m_grpGroupActivityTabs) && !tournaments)
                shown = true;
        }
        // The stakes row is never shown by a game-type choice.
        if (shown && id != m_grpStakesTabs)
            m_layout.showGroup(id);
        else
            m_layout.hideGroup(id);
    }

    const std::int32_t mode = computeLobbyMode();
    const bool privateShown = poker && !page && (mode <= LobbyMode::SitAndGo || !isTournamentMode(mode));
    for (Poker::scl::CWidgetButton* tab : {&m_btnPrivateTypeAll, &m_btnPrivateTypePrivate, &m_btnPrivateTypeFree})
    {
        if (tab->isValid() && tab->isHidden() == privateShown)
            tab->showWindow(privateShown);
    }
    m_layout.relayout();
}

}  // namespace Poker::forms
