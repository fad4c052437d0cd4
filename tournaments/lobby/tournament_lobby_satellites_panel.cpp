/*
 * Shows the satellites of one tournament in a sortable list with a count in its caption.
 * Notifications drive it: handleSatellitesNotification calls refreshSatellites to rebuild the rows
 * from the data model, and requestSatellites to ask for fresh ones. The rebuilt records pass
 * through a filter into a view, and the grid callbacks turn a row number into a tournament through
 * that view. Whatever changes the records must therefore apply the filter again before the grid is
 * sorted or the rows are counted.
 */
#include "tournaments/lobby/tournament_lobby_satellites_panel.h"

#include <algorithm>
#include <vector>

#include "app/ui_idiom.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/qt_custom_header_view.h"
#include "services/notification_sink.h"
#include "tournaments/lobby/tournament_lobby_app.h"
#include "utils/skin_text_style.h"
#include "utils/skinned/tournament_list_cell_formatter.h"
#include "utils/skinned/tournaments_list_sort_context.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

// The caller receives a newly allocated tab as a raw pointer, and must expect null for kinds other
// than 0 and 1.
ITournamentLobbySatellitesPanel* ITournamentLobbySatellitesPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
    std::uint32_t tournamentId, const CStringUtf8& nodeName)
{
    switch (kind)
    {
        case 0:
            return new CTournamentLobbySatellitesPanelImpl<Poker::gui::CWidgetPokerPanel>(
                model, pump, tournamentId, nodeName);
        case 1:
            return new CTournamentLobbySatellitesPanelImpl<Poker::gui::CQuickPokerPanel>(
                model, pump, tournamentId, nodeName);
        default:
            return nullptr;
    }
}

ITournamentLobbySatellitesPanel::ITournamentLobbySatellitesPanel(std::uint32_t id, const CStringUtf8& node)
    : tournamentId(id), nodeName(node)
{
}

ITournamentLobbySatellitesPanel::~ITournamentLobbySatellitesPanel() = default;

// Destroys the list's window explicitly, since the grid calls back into this object for its rows.
// A list that was never created is skipped.
void ITournamentLobbySatellitesPanel::releaseList()
{
    if (satellitesList.isValid())
        satellitesList.destroyWindow();
}

// The result is also the prefix of the control nodes in setupSatellitesControls, so a node given
// at creation must contain those child nodes.
CStringUtf8 ITournamentLobbySatellitesPanel::satellitesNodeName() const
{
    if (!nodeName.empty())
        return nodeName;
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/tournamentsatellitespanel_xphone")
                                     : CStringUtf8("/tournamentsatellitespanel");
}

void ITournamentLobbySatellitesPanel::setupSatellitesControls()
{
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    Poker::scl::IWindow* form = &window();
    const CStringUtf8 node = satellitesNodeName();
    auto label = [&](std::unique_ptr<Poker::scl::IStatic>& control, const char* name)
    {
        // A missing control gives null here and is skipped like one without a skin node. Such a
        // caption is never set up, which is why refreshSatellites checks validity before setting
        // its text.
        auto* asWindow = dynamic_cast<Poker::scl::IWindow*>(control.get());
        if (asWindow == nullptr || !dialog().controlHasSkinNode(name, asWindow))
            return;
        Poker::scl::IStatic* shown = control.get();
        loader.setupStatic(form, -1, node + name, 0, CStringUtf8(), shown);
    };
    label(background, "/lstsatellites_bg");
    label(caption, "/lblcapsatelliteslist");
    // The list has to receive its skin properties first: the caption, column and sort steps below
    // work on the columns this sets up.
    loader.applyListProperties(form, kSatellitesListId, node + "/lstsatellites", 0, satellitesList);
    dialog().localizeGridCaptions("dlg.tournament-lobby.lstsatellites.hdr.", satellitesList);
    // A control column at the end keeps its own width.
    const std::vector<CStringUtf8> columns = satellitesList.columnNames();
    if (!columns.empty() && columns.back() == CStringUtf8("control") &&
        satellitesList.headerView() != nullptr)
        satellitesList.headerView()->setStretchLastSection(false);
    // The list opens sorted by its start column.
    satellitesList.setSortColumn("start", true);
}

// Rebuilds everything from scratch: records, styles, view, sort and caption, in that order.
// Without a data model the records stay empty and the caption still gets its count.
void ITournamentLobbySatellitesPanel::refreshSatellites()
{
    satellites.clear();
    if (Poker::cdm::CClientDataModel* model = dialog().sink().dataModel())
    {
        for (const Poker::CTournamentInfo& candidate :
             model->tournaments().getSatelliteTournaments(tournamentId))
        {
            const std::int32_t state = candidate.m_state;
            // Drops hidden tournaments, the tournament itself and states other than announced,
            // registering, seating and running. A candidate with the tournament's own id would
            // otherwise be listed as its own satellite.
            if ((candidate.m_flags & kHiddenFlags) != 0 || candidate.m_id == tournamentId ||
                (state != 'A' && state != 'G' && state != 'R' && state != 'S'))
                continue;
            satellites.records().push_back(candidate);
            // Styles are kept by tournament id, apart from the records. When a record has no valid
            // style the entry for its id is erased, so a style stored earlier under that id cannot
            // stick to it.
            const Poker::utils::CSkinTextStyle style(candidate.m_style);
            if (style.m_valid)
                satellites.styles()[candidate.m_id] = style;
            else
                satellites.styles().erase(candidate.m_id);
        }
    }
    // The default filter: no saved settings, no money type, every state.
    Poker::utils::TTFilterTournaments filter(CStringUtf8(), false, '_', false, false);
    filter.m_useAdvancedOptions = filter.anyCriterionSet();
    // Must run before the resort and the caption, as both work on the view and not on the records.
    satellites.applyFilter(&filter);
    if (satellitesList.isValid())
        satellitesList.resort();
    auto* label = dynamic_cast<Poker::scl::IWindow*>(caption.get());
    // Counts the rows of the view: if 8 candidates include the tournament itself and 2 in other
    // states, 5 records remain, and the number shown is how many of those pass the filter.
    if (label != nullptr && label->isValid())
        label->setText(dialog().getStringWithArg("dlg.tournament-lobby.lbl-satellites-list",
                                                 static_cast<unsigned>(satellites.view().size())));
}

// Asks for satellites only while the tournament is announced or registering and its entry method
// is 'T' or 'B'. It may be called repeatedly, because a request still pending for this tournament
// stops a second one.
void ITournamentLobbySatellitesPanel::requestSatellites()
{
    Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
    if (model == nullptr)
        return;
    const Poker::CTournamentInfoEx record = model->tournaments().getTournamentInfo(tournamentId);
    if (record.m_state != 'A' && record.m_state != 'G')
        return;
    if (record.m_entryMethod != 'T' && record.m_entryMethod != 'B')
        return;
    if (model->isRequestPendingFor(kSatellitesRequest, tournamentId, "tournamentId", -1))
        return;
    // The cast selects the notification sink part of the dialog, whose address may differ from
    // that of the dialog itself.
    model->requestGrantTicketTournamentSatellite(tournamentId,
                                                 static_cast<Poker::cc::IQueuedNotificationSink*>(&dialog()));
}

void ITournamentLobbySatellitesPanel::handleSatellitesNotification(
    const Poker::cdm::CNotification& notification)
{
    // True when the notification concerns the tournament whose lobby this is, not one of its
    // satellites.
    const bool own = notification.objectId() == tournamentId;
    switch (notification.type())
    {
        case kTournamentChanged:
            if (own)
            {
                // The rows already in the model are shown at once; the request may bring newer
                // ones, and kSatellitesReceived then refreshes the list again.
                refreshSatellites();
                requestSatellites();
            }
            break;
        case kSatellitesReceived:
            if (own)
                refreshSatellites();
            break;
        case kPlayersChanged:
            // Players changing in this tournament alter no row, since it is never in its own list;
            // a change in another one may concern a listed satellite.
            if (!own)
                refreshSatellites();
            break;
        case kTournamentListChanged:
            refreshSatellites();
            break;
        default:
            break;
    }
}

std::int32_t ITournamentLobbySatellitesPanel::getRowCount(Poker::scl::CGrid& grid)
{
    // Grids are told apart by address; any grid other than this list has no rows here.
    return &grid == &satellitesList ? static_cast<std::int32_t>(satellites.view().size()) : 0;
}

CStringUtf8 ITournamentLobbySatellitesPanel::getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                                         const CStringUtf8& column)
{
    // The sign is tested before the cast, because -1 as size_t would be a huge number. With 5 rows
    // in the view, 0 to 4 are accepted and anything else gives an empty text.
    if (&grid != &satellitesList || row < 0 || static_cast<std::size_t>(row) >= satellites.view().size())
        return CStringUtf8();
    return Poker::utils::CTournamentListCellFormatter(&satellites.at(static_cast<std::size_t>(row)), column,
                                                      dialog())
        .text();
}

bool ITournamentLobbySatellitesPanel::isCellMarkup(Poker::scl::CGrid& grid, std::int32_t, const CStringUtf8&)
{
    // False for this list, so text in its cells, such as tournament names, is not treated as
    // markup.
    return &grid != &satellitesList;
}

bool ITournamentLobbySatellitesPanel::isSortEnabled(Poker::scl::CGrid&)
{
    return true;
}

void ITournamentLobbySatellitesPanel::sortRows(Poker::scl::CGrid& grid, const CStringUtf8& column,
                                               bool ascending)
{
    if (&grid != &satellitesList)
        return;
    const Poker::utils::CTournamentsListSortContext order(nullptr, column, ascending, dialog(), false);
    // The comparison must be a strict ordering, false for two equal tournaments, as std::sort
    // requires.
    auto less = [&order](const Poker::CTournamentInfo& a, const Poker::CTournamentInfo& b)
    { return order.lessThan(a, b); };
    // A filled view is sorted itself, which leaves the order of the records alone. With an empty
    // view the records are sorted instead.
    if (!satellites.view().empty())
        satellites.sortView(less);
    else
        std::sort(satellites.records().begin(), satellites.records().end(), less);
}

void ITournamentLobbySatellitesPanel::onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row,
                                                        std::int32_t)
{
    // The row is checked against the current view, as a refresh may have shortened the list.
    if (&grid != &satellitesList || row < 0 || static_cast<std::size_t>(row) >= satellites.view().size())
        return;
    // Without a lobby application the double click does nothing. The id is looked up through the
    // view, so it belongs to the row as currently sorted.
    if (ITournamentLobbyApp* app = tournamentLobbyApp())
        app->openTournamentLobby(satellites.at(static_cast<std::size_t>(row)).m_id);
}

}  // namespace Poker::forms
