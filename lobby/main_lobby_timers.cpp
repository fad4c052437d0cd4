// The lobby's four timers: the clock, the lobby state poll, the selected row's details and the
// shown list's refresh.
#include "lobby/main_lobby.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/core_app_manager.h"
#include "base/date_time.h"
#include "config/core/string_bundle.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "scl/grid.h"
#include "scl/qt_custom_table_view.h"
#include "scl/timer.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

Poker::cc::CCoreAppManager* coreAppManager()
{
    return dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// The offset as the date-time arithmetic takes it; one past its range moves as far as it can.
std::int32_t clampedSeconds(std::int64_t seconds)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min() + 1,
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void CMainLobby::stopLobbyTimers()
{
    killTimer(m_timerClock);
    killTimer(m_timerListRefresh);
    m_listRefreshArmed = false;
    killTimer(m_timerSelectionRefresh);
    killTimer(m_timerLobbyStats);
}

void CMainLobby::onTimer(Poker::scl::CTimer* timer)
{
    const std::int32_t id = timer != nullptr ? timer->id() : 0;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    void* requester = static_cast<Poker::gui::IPokerDialog*>(this);
    if (id == m_timerClock)
    {
        // The format text only chooses between the locale's long time (seconds shown: an empty
        // text or one holding "ss") and its short one.
        const CStringUtf8 format = CStringBundle::getGlobalText(CStringUtf8("dlg.mainlobby.time-format"));
        const std::int64_t offset = model != nullptr ? model->miniConfig().serverClockOffset() : 0;
        // The offset is our clock minus the server's: the server's time is ours moved back by it.
        const CStringUtf8 serverNow = zad::base::addSeconds(zad::base::utcNowAsString(), clampedSeconds(-offset));
        if (m_lblTime.isValid())
            m_lblTime.setText(formatTime(serverNow, Poker::common::toQString(format)));
        if (isTournamentMode(m_currentView) && m_selectedTournament.m_id != 0)
            updateTournamentInfoPanel();
        // The tournament list's countdowns ("In 4m 23s") are read from the room's clock as their
        // rows are drawn: they are drawn again with each tick, not only when the list comes again.
        if (isTournamentMode(m_currentView))
        {
            const Poker::scl::CGrid& grid = gridForMode(m_currentView);
            if (Poker::scl::QtCustomTableView* view = grid.isValid() ? grid.tableView() : nullptr)
                view->viewport()->update();
        }
    }
    else if (id == m_timerLobbyStats)
    {
        if (model != nullptr)
            model->requestLobbyState(requester);
    }
    else if (id == m_timerSelectionRefresh)
    {
        Poker::scl::CGrid& grid = gridForMode(m_currentView);
        const std::int32_t row = isListMode() && grid.isValid() ? grid.selectedRow() : -1;
        if (row >= 0 && isTournamentMode(m_currentView))
        {
            // A row the list no longer shows asks for nothing.
            if (static_cast<std::size_t>(row) < m_tournamentList.view().size())
            {
                const std::uint32_t tournamentId = m_tournamentList.at(static_cast<std::size_t>(row)).m_id;
                if (Poker::cc::CCoreAppManager* app = coreAppManager())
                {
                    app->requestTournamentLobbyInfo(tournamentId, requester);
                    app->requestTournamentPrizes(tournamentId, requester);
                }
            }
        }
        else if (row >= 0)
        {
            refreshPlayerList(true);
            if (static_cast<std::size_t>(row) < m_tableList.view().size() && model != nullptr)
                model->requestTableState(m_tableList.at(static_cast<std::size_t>(row)).m_id, requester);
        }
    }
    else if (id == m_timerListRefresh)
    {
        if (isListMode())
            requestListForMode(true, false);
    }
    CWidgetPokerDialog::onTimer(timer);
}

}  // namespace Poker::forms
