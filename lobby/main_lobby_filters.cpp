// The lobby's list filter controls: the quick filter boxes, the use-filter box, the name filter
// and the filter dialog of the shown list.
#include "lobby/main_lobby.h"

#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/view_filter_dialog.h"
#include "utils/tt_filter.h"

namespace Poker::forms
{

namespace
{

zad::base::logging::CLogger g_filtersLogger("GUI.MainLobby.Filters");

// A box changed without a click and without reporting to the lobby again.
void setSilently(Poker::scl::CWidgetCheckBox& box, bool checked)
{
    if (box.isValid())
        box.setChecked(checked, false);
}

}  // namespace

void CMainLobby::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded(g_filtersLogger, "CMainLobby::onCheck", [this, checkBox] {
        if (checkBox == nullptr)
            return;
        if (checkBox == &m_chkHideFull || checkBox == &m_chkHideEmpty || checkBox == &m_chkShowReg ||
            checkBox == &m_chkHidePlayMoney)
        {
            // The model takes the boxes first; the use-filter box then says whether it filters.
            if (m_chkUseFilter.isValid())
            {
                if (const Poker::utils::TTFilter* filter = filterForMode(m_currentView))
                    setSilently(m_chkUseFilter, filter->anyCriterionSet());
            }
            refreshList();
        }
        else if (checkBox == &m_chkUseFilter)
        {
            applyUseFilter();
        }
    });
}

void CMainLobby::applyUseFilter()
{
    if (!isListMode())
        return;
    Poker::utils::TTFilter* filter = filterForMode(m_currentView);
    if (filter == nullptr)
        return;
    if (filter->anyCriterionSet())
    {
        const bool use = m_chkUseFilter.isValid() && m_chkUseFilter.isChecked();
        filter->m_useAdvancedOptions = use;
        setSilently(m_chkHidePlayMoney, use);
        if (isTournamentMode(m_currentView))
        {
            setSilently(m_chkShowReg, use);
        }
        else
        {
            setSilently(m_chkHideFull, use);
            setSilently(m_chkHideEmpty, use);
        }
        refreshList();
    }
    else
    {
        // Nothing to filter by: the box goes back and the player is asked for criteria.
        if (m_chkUseFilter.isValid() && m_chkUseFilter.isChecked())
            setSilently(m_chkUseFilter, false);
        filter->m_useAdvancedOptions = false;
        showFilterDialog();
    }
    filter->save();
}

void CMainLobby::showFilterDialog()
{
    const std::int32_t mode = m_currentView;
    if (!isListMode(mode))
        return;
    Poker::utils::TTFilter* filter = filterForMode(mode);
    if (filter == nullptr)
        return;

    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const bool tournament = isTournamentMode(mode);
    CLobbyPanelFactories::ViewFilterDialog dialog;
    if (tournament && mode > LobbyMode::Tournaments)
    {
        if (makers.sitAndGoViewFilter)
            dialog = makers.sitAndGoViewFilter(model, this, mode > LobbyMode::SpinAndGo, filter);
    }
    else if (tournament)
    {
        if (makers.tournamentsViewFilter)
            dialog = makers.tournamentsViewFilter(model, this, filter);
    }
    else if (makers.tablesViewFilter)
    {
        dialog = makers.tablesViewFilter(model, this, filter, gameTypeOfMode(mode));
    }

    std::int32_t result = 0;
    if (dialog != nullptr)
    {
        result = dialog->runModal(this);
        if (tournament && result == 1)
        {
            setSilently(m_chkShowReg, dialog->showRegistering());
            setSilently(m_chkHidePlayMoney, dialog->hidePlayMoney());
        }
        dialog.reset();
    }
    if (result == 1)
    {
        filter->m_useAdvancedOptions = filter->anyCriterionSet();
        filter->save();
        setSilently(m_chkUseFilter, filter->m_useAdvancedOptions);
        refreshList();
    }
    // The next caption and list refresh runs at once, whatever the answer.
    expireRefreshClock();
}

void CMainLobby::onChange(Poker::scl::IEdit* edit)
{
    zad::base::callGuarded(g_filtersLogger, "CMainLobby::onChange", [this, edit] {
        if (edit != nullptr && edit == &m_edtNameFilter)
            refreshList();
    });
}

}  // namespace Poker::forms
