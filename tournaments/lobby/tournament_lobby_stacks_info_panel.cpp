/*
 * Computes the largest, smallest and average stack of one tournament from its cached table records
 * and hands them to the panel as texts. The notification handler decides whether a change concerns
 * the tournament and then calls the panel's refreshValues, which the template routes to
 * refreshStacksRows. Both helpers are static and keep nothing between calls: each refresh takes a
 * new record from beginRefresh and recounts the tables, so a repeated notification is harmless.
 */
#include "tournaments/lobby/tournament_lobby_stacks_info_panel.h"

#include <algorithm>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/records/amount_math.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

ITournamentLobbyStacksInfoPanel* ITournamentLobbyStacksInfoPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
    std::uint32_t tournamentId, const CStringUtf8& nodePath)
{
    switch (kind)
    {
        case 0:
            return new CTournamentLobbyStacksInfoPanelImpl<Poker::gui::CWidgetPokerPanel>(
                model, pump, tournamentId, nodePath);
        case 1:
            return new CTournamentLobbyStacksInfoPanelImpl<Poker::gui::CQuickPokerPanel>(
                model, pump, tournamentId, nodePath);
        default:
            return nullptr;
    }
}

ITournamentLobbyStacksInfoPanel::~ITournamentLobbyStacksInfoPanel() = default;

void ITournamentLobbyStacksInfoPanel::handleStacksNotification(ITournamentLobbyInfoPanelBase& panel,
                                                               const Poker::cdm::CNotification& notification)
{
    Poker::cdm::CClientDataModel* model = panel.model();
    if (notification.type() == Poker::cdm::NTTableChanged)
    {
        // The notification names a table, so the table's record is read to learn its tournament;
        // tables of other tournaments cause no refresh.
        if (model != nullptr &&
            model->tables().getTableInfo(notification.objectId()).m_tour == panel.tournamentId())
            panel.refreshValues();
    }
    else if (notification.type() == Poker::cdm::NTTablesListChanged)
    {
        // A change of the list is not filtered by tournament, since it may have added or dropped a
        // table of this one.
        panel.refreshValues();
    }
}

void ITournamentLobbyStacksInfoPanel::refreshStacksRows(ITournamentLobbyInfoPanelBase& panel)
{
    const Poker::CTournamentInfoEx record = panel.beginRefresh();
    const std::int32_t state = record.m_state;
    const bool running = state == 'S' || state == 'R';
    std::int64_t largest = 0;
    // Starts near the top of the 64-bit range so that the first table replaces it: smallest stacks
    // of 1500 and 900 leave 900.
    std::int64_t smallest = 9000000000000000000;
    std::int64_t sum = 0;
    std::int64_t tables = 0;
    std::int64_t average = 0;
    if (running && panel.model() != nullptr)
    {
        Poker::cdm::CClientDataModel& model = *panel.model();
        const std::vector<std::uint32_t> ids =
            model.tournaments().getTournamentTableIds(panel.tournamentId());
        for (std::uint32_t id : ids)
        {
            const Poker::CTableInfo table = model.tables().getTableInfo(id);
            // An id the cache does not know comes back as a default table.
            if (id == 0 || table.m_id != id)
                continue;
            // Counted only after the check above, so an unknown id does not lower the average.
            ++tables;
            smallest = std::min(smallest, table.m_cash[0]);
            largest = std::max(largest, table.m_cash[1]);
            // The sum stops at the limit of the type instead of overflowing.
            sum = Poker::saturatingAdd(sum, table.m_cash[2]);
        }
        if (tables != 0)
        {
            // An integer mean of the tables' own figures, each table weighing the same: 3000, 4000
            // and 5001 give 12001 / 3 = 4000.
            average = sum / tables;
        }
        else
        {
            // With no table counted, smallest still holds its start value; it takes largest, which
            // is still 0, so the three figures are all zero.
            smallest = largest;
            average = 0;
        }
    }
    // State 'S' also counts as running, so there the announcement and the figures both get a text;
    // 'A' and 'G' have the announcement alone, 'R' the figures alone.
    panel.setShownText("st-announce", CStringUtf8(),
                       state == 'A' || state == 'G' || state == 'S'
                           ? panel.dialog().getString(panel.getKeyPrefix() + "st-announce")
                           : CStringUtf8());
    panel.setShownText("st-largest", "st-cap-largest", running ? panel.chipsText(largest) : CStringUtf8());
    panel.setShownText("st-smallest", "st-cap-smallest", running ? panel.chipsText(smallest) : CStringUtf8());
    panel.setShownText("st-average", "st-cap-average", running ? panel.chipsText(average) : CStringUtf8());
}

}  // namespace Poker::forms
