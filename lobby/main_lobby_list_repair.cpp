// The lobby's own copies of the tables and tournaments repaired on server events: a lost
// connection, a closed table, a changed table of the player, a new list of tables, fresh
// details of the selected tournament, a server going down, and the player's tickets that let a
// tournament registration go on.
#include "lobby/main_lobby.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/small_caches.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/grant_ticket_info.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kMsgGetTablesList = 15;
constexpr std::uint32_t kMsgTablesList = 24;
constexpr std::uint32_t kMsgGrantTicketListForTournamentResponse = 342;
// Wait before the selection is refreshed after the selected table closed; onTablesList uses a wait
// of 0 instead.
constexpr std::int32_t kListRepairSelectionDelayMs = 500;

// A null list contains nothing, so a family without a list of game types never matches.
bool listRepairContains(const std::vector<std::int32_t>* types, std::int32_t gameType)
{
    return types != nullptr && std::find(types->begin(), types->end(), gameType) != types->end();
}

}  // namespace

// Handles two kinds of loss. The "lobby" connection feeds the tournaments, so its loss empties
// those lists and the statistics. Any other loss concerns cash tables, and the notification's ids
// name the game types affected; in a tournament mode it changes no list. The connection states are
// updated first and the refresh clock expired last in both cases.
void CMainLobby::onConnectionLost(const Poker::cdm::CNotification& notification)
{
    showConnectionStates(&notification);
    const std::int32_t mode = m_currentView;
    if (notification.tag() == "lobby")
    {
        killTimer(m_timerLobbyStats);
        if (isTournamentMode(mode))
        {
            killTimer(m_timerListRefresh);
            // The flag is cleared together with the timer; left set, it would claim a refresh that
            // no timer will deliver.
            m_listRefreshArmed = false;
            // The records go before the grids are refreshed, so that no grid draws a lost
            // tournament again.
            m_tournamentList.clear();
            for (Poker::scl::CGrid* grid :
                 {&m_gridTournaments, &m_gridSitAndGo, &m_gridSpinAndGo, &m_gridLuckyHand, &m_gridMyTournaments})
                refreshGrid(*grid);
            updateTournamentInfoPanel();
        }
        clearLobbyStatistics();
    }
    else if (isCashMode(mode))
    {
        const std::vector<std::uint32_t>& gameTypes = notification.ids();
        // Tabs from all games to the last game type are handled here: a tab with one game type
        // loses its whole list when that type is among the lost ones. The other cash modes, whose
        // lists can mix game types, take the branch below and lose only the affected records.
        if (mode >= LobbyMode::AllGames && mode <= LobbyMode::LastGameType && isPokerLobbyShown())
        {
            // The all-games position names no game type and keeps its list.
            const std::uint32_t gameType = static_cast<std::uint32_t>(gameTypeOfMode(mode));
            if (gameType != 0 && std::find(gameTypes.begin(), gameTypes.end(), gameType) != gameTypes.end())
            {
                killTimer(m_timerSelectionRefresh);
                killTimer(m_timerListRefresh);
                m_listRefreshArmed = false;
                m_tableList.clear();
                m_playerRows.clear();
                for (Poker::scl::CGrid* grid : {&m_gridGameTables, &m_gridChineseTables, &m_gridOpenFaceTables,
                                                &m_gridTableInfo, &m_gridMixedTables, &m_gridRummyTables})
                    refreshGrid(*grid);
            }
        }
        else
        {
            Poker::cdm::CClientDataModel* model = sink().dataModel();
            const Poker::cdm::CServerRef server =
                model != nullptr ? model->gameServers().getAppServer() : Poker::cdm::CServerRef();
            // Part of a mixed list may still be served, so the refresh timers stop only when the
            // application server is missing or disconnected.
            if (!server || !server->isConnected())
            {
                killTimer(m_timerSelectionRefresh);
                killTimer(m_timerListRefresh);
                m_listRefreshArmed = false;
            }
            // Compares the rows shown before and after the removal. Going from 12 to 9 refreshes
            // the grid, while 12 and 12 means that only filtered-out records, or none, were
            // removed and the screen is still right.
            const std::size_t shownBefore = m_tableList.view().size();
            for (const std::uint32_t gameType : gameTypes)
                removeTablesOfGameType(static_cast<std::int32_t>(gameType));
            if (m_tableList.view().size() != shownBefore)
            {
                if (mode == LobbyMode::FastFold)
                    refreshGrid(m_gridTablesExtra);
                else if (m_gridAllTables.isValid())
                    refreshGrid(m_gridAllTables);
                else
                    refreshGrid(m_gridGameTables);
            }
        }
    }
    expireRefreshClock();
}

// With a selected row, only that tournament's details are renewed, and the grid is not resorted,
// so the row does not move under the selection. Without a selection the details are reloaded and
// the grid is resorted.
void CMainLobby::onLobbyTournamentInfo(const Poker::cdm::CNotification& notification)
{
    static_cast<void>(notification);
    const std::int32_t mode = m_currentView;
    if (!isTournamentMode(mode))
        return;
    Poker::scl::CGrid& grid = gridForMode(mode);
    const std::int32_t row = grid.isValid() ? grid.selectedRow() : -1;
    if (row >= 0)
    {
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        if (model != nullptr && static_cast<std::size_t>(row) < m_tournamentList.view().size())
        {
            const std::uint32_t id = m_tournamentList.at(static_cast<std::size_t>(row)).m_id;
            Poker::CTournamentInfoEx cached = model->tournaments().getTournamentInfo(id);
            // A cache that does not hold the tournament answers with a record of another id; the
            // details already on screen are then kept.
            if (cached.m_id == id)
            {
                m_selectedTournament = std::move(cached);
                refreshTournamentDetails(false);
                onTournamentInfoUpdated(m_selectedTournament);
            }
        }
    }
    else
    {
        refreshTournamentDetails(true);
    }
    expireRefreshClock();
}

// Losing the lobby server itself leaves the mode alone; any other server going down sends the
// lobby through switchLobbyMode.
void CMainLobby::onServerDown(const Poker::cdm::CNotification& notification)
{
    if (notification.tag() != "lobby")
        switchLobbyMode();
}

void CMainLobby::onTableClosed(const Poker::cdm::CNotification& notification)
{
    const std::int32_t mode = m_currentView;
    if (!isCashMode(mode) || m_tableList.records().empty())
        return;
    const std::uint32_t closed = notification.message()->uintHolder("tableId").value();
    Poker::scl::CGrid& grid = gridForMode(mode);
    // The selected row and its table id are read before the removal, because afterwards the same
    // row number may name another table.
    const std::int32_t selectedBefore = grid.isValid() ? grid.selectedRow() : -1;
    std::uint32_t selectedId = 0;
    if (selectedBefore >= 0 && static_cast<std::size_t>(selectedBefore) < m_tableList.view().size())
        selectedId = m_tableList.at(static_cast<std::size_t>(selectedBefore)).m_id;

    // Erased before the search, so the style goes even when the table is not among the records.
    m_tableList.styles().erase(closed);
    const std::vector<Poker::CTableInfo>& records = m_tableList.records();
    const auto found = std::find_if(records.begin(), records.end(),
                                    [closed](const Poker::CTableInfo& table) { return table.m_id == closed; });
    if (found == records.end())
        return;
    if (!m_tableList.removeAt(static_cast<std::size_t>(found - records.begin())))
        return;  // it was filtered out: nothing on screen changes
    {
        // The closed table's row goes to the table after it (the last row when it was last);
        // another selected table keeps its selection where its row went.
        const QScopedValueRollback<bool> keepRow(m_keepRowOfLostTable, true);
        refreshGrid(grid);
    }
    // Another table was selected, or none, so the player list still fits and only the statistics
    // change.
    if (selectedId != closed)
    {
        updateLobbyStatistics();
        return;
    }

    // With row 4 selected of 5, 4 rows remain and the selection becomes row 3. If the closed table
    // was the only one, `shown` is 0 and the row becomes -1, which stops the selection timer
    // instead of starting it.
    std::int32_t row = selectedBefore;
    const std::int32_t shown = static_cast<std::int32_t>(m_tableList.view().size());
    if (row >= shown)
        row = shown - 1;
    refreshPlayerList(false);
    if (row >= 0)
        setTimer(m_timerSelectionRefresh, kListRepairSelectionDelayMs, false);
    else
        killTimer(m_timerSelectionRefresh);
    updateLobbyStatistics();
}

// Replaces the lobby's copy of one table with the cached one. A table that is not in the list is
// not added, and the filter is not applied again here.
void CMainLobby::onPlayerTableChanged(const Poker::cdm::CNotification& notification)
{
    const std::int32_t mode = m_currentView;
    if (!isCashMode(mode))
        return;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    const std::uint32_t tableId = notification.objectId();
    const Poker::CTableInfo cached = model->tables().getTableInfo(tableId);
    // Both tests are needed: a cache miss shows as a different id, but for id 0 an empty record
    // could pass as a match.
    if (cached.m_id != tableId || tableId == 0)
        return;
    for (Poker::CTableInfo& table : m_tableList.records())
    {
        if (table.m_id == tableId)
        {
            table = cached;
            break;
        }
    }
    Poker::scl::CGrid& grid = gridForMode(mode);
    // A negative row means that the filter hides the table, so the grid has nothing to redraw.
    if (m_tableList.rowOfTable(tableId) >= 0)
        refreshGrid(grid);
    const std::int32_t row = grid.isValid() ? grid.selectedRow() : -1;
    if (row >= 0 && static_cast<std::size_t>(row) < m_tableList.view().size() &&
        m_tableList.at(static_cast<std::size_t>(row)).m_id == tableId)
    {
        // The changed table is the selected one. Its player list is marked for renewal right here,
        // so the pending selection refresh is dropped.
        killTimer(m_timerSelectionRefresh);
        updateLobbyStatistics();
        markPlayerListDirty();
        expireRefreshClock();
    }
}

void CMainLobby::onRequestReply(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* reply = notification.message();
    if (reply != nullptr && reply->type() == kMsgTablesList)
        onTablesList(notification);
}

// Replaces the records of one game type, or of all when the type is 0. The type comes from the
// request, since the reply is matched to it. A notification without a table-list request counts as
// "all" only when its object id is 0; otherwise it is ignored.
void CMainLobby::onTablesList(const Poker::cdm::CNotification& notification)
{
    const std::int32_t mode = m_currentView;
    if (!isCashMode(mode))
        return;
    std::int32_t gameType = 0;
    const Poker::CMessage* request = notification.request();
    if (request != nullptr && request->type() == kMsgGetTablesList)
        gameType = request->valueHolder<int>("gameType").value();
    else if (notification.objectId() != 0)
        return;

    if (gameType == 0)
    {
        m_tableList.clear();
        m_tabCounts.clear();
    }
    else
    {
        // The old records must go first, because fillTablesList appends and would otherwise list
        // each table twice.
        removeTablesOfGameType(gameType);
    }

    // Decides whether the reply's game type belongs in the current list. A reply for one stud type
    // feeds the stud family's tab and the all-games tab, but not the Omaha family's tab, whose
    // list names other types.
    const GameTypeFamily family = familyOfMode(mode);
    const bool feedsList =
        gameType == gameTypeOfMode(mode) || gameType == 0 || mode == LobbyMode::FastFold ||
        mode == LobbyMode::AllGames || mode == LobbyMode::PrivateTables || isModeAt(mode, LobbyMode::Mixed) ||
        ((family == GameTypeFamily::Omaha || family == GameTypeFamily::Stud || family == GameTypeFamily::Draw) &&
         listRepairContains(gameTypesOfFamily(family), gameType));
    if (!feedsList)
        return;  // the reply's game type was taken out; the rest of the list stays
    fillTablesList(gameType);
    setTimer(m_timerSelectionRefresh, 0, false);
    updateLobbyStatistics();
}

void CMainLobby::onGrantTicketList(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* reply = notification.message();
    const Poker::CMessage* request = notification.request();
    if (reply == nullptr || request == nullptr || reply->type() != kMsgGrantTicketListForTournamentResponse)
        return;
    const std::uint32_t tournamentId = request->uintHolder("tournamentId").value();
    // The pending id is 0 when no registration waits for tickets, so a request with id 0 must not
    // count as a match.
    if (tournamentId == 0 || tournamentId != static_cast<std::uint32_t>(m_ticketRequestTournamentId))
        return;  // a late reply, or one for another registration
    // Cleared before anything can return early, so one request is answered at most once and a
    // repeated reply is dropped above.
    m_ticketRequestTournamentId = 0;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tournamentId);
    using TicketList = Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder;
    std::vector<Poker::CGrantTicketInfo> tickets = reply->holderAs<TicketList>("items").values();
    Poker::utils::sortGrantTickets(tickets);
    Poker::cdm::CCurrencyExchangeRateInfoEx rate;
    bool useRate = false;
    // An exchange rate is looked up only when the player has no ticket to pay with; otherwise
    // `useRate` stays false and `rate` is passed on untouched.
    if (tickets.empty())
        useRate = model->getTournamentExchangeRate(tournament, rate);
    // Registration goes on only if the cache really held this tournament. A negative context is
    // raised to 0 first, since casting -1 would give 4294967295.
    if (tournament.m_id == tournamentId)
        registerEntries(tournament, tickets, static_cast<std::uint32_t>(std::max(0, m_ticketRequestContext)), useRate,
                        rate);
}

}  // namespace Poker::forms
