// The tournament lobby window's lists: what each of its eight grids shows, how the rows are
// loaded from the data model, the marks and buttons placed into cells, and the notifications
// that reload them.
#include "tournaments/lobby/tournament_lobby.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QString>
#include <QWidget>

#include "app/reply_fields.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "config/mini_config.h"
#include "config/text_utils.h"
#include "datamodel/client_data_model.h"
#include "datamodel/countries_cache.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/small_caches.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/amount_math.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/control.h"
#include "scl/qt_custom_header_view.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "services/notification_sink.h"
#include "table/gamedata/tournament_info_table_helper.h"
#include "tournaments/lobby/player_in_tournament_comparator.h"
#include "tournaments/lobby/player_list_images.h"
#include "tournaments/lobby/prize_distribution_comparator.h"
#include "tournaments/lobby/prize_level_rows.h"
#include "tournaments/lobby/tournament_lobby_app.h"
#include "tournaments/lobby/tournament_lobby_rules.h"
#include "tournaments/lobby/tournament_tip_rows.h"
#include "utils/skin_text_style.h"
#include "utils/skinned/tables_list_sort_context.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"
#include "utils/skinned/tournament_list_cell_formatter.h"
#include "utils/skinned/tournament_texts.h"
#include "utils/skinned/tournaments_list_sort_context.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

// The flag masks are built from unsigned literals so that the one for bit 31 is well defined too;
// each is tested with a bitwise and against a tournament's m_flags.
constexpr std::uint32_t kFlagRemoved = 1u << 2;      // "Re"
constexpr std::uint32_t kFlagBanned = 1u << 3;       // "Ba"
constexpr std::uint32_t kFlagLateReg = 1u << 9;      // "Lr"
constexpr std::uint32_t kListsFlagRebuys = 1u << 12;      // "Rb"
constexpr std::uint32_t kListsFlagAddon = 1u << 14;       // "Ad"
constexpr std::uint32_t kFlagFinal = 1u << 30;       // "Fm"
constexpr std::uint32_t kFlagFinalReached = 1u << 31;  // "Fr"
// Message types compared with a request, reply or push in dispatchNotification, or asked about
// when checking for a pending request. The request type and the reply type are both needed to
// accept a requested distribution, while the pushed one has a type of its own.
constexpr std::uint32_t kListsPrizeDistributionRequest = 195;
constexpr std::uint32_t kListsPrizeDistributionResponse = 196;
constexpr std::uint32_t kPrizeDistributionPush = 687;
constexpr std::uint32_t kSatellitesRequest = 361;
constexpr std::uint32_t kListsTicketListRequest = 341;
constexpr std::uint32_t kListsButtonFlags = 0x0B;
constexpr std::int32_t kRowSpaces = 7;

using PrizeRows = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;

// Plain decimal digits without grouping or currency, used for ids, ranks and entry numbers.
CStringUtf8 tournamentListsDecimal(std::uint64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// Chips go through the money formatter with 'T' as the money type, where listsMoneyText passes the
// type the tournament record names. Stacks belong here; bounties belong in listsMoneyText.
CStringUtf8 listsChipsText(std::int64_t amount)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, 'T', true, true, false);
}

CStringUtf8 listsMoneyText(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// Only -1 means the player is still in. Level 0 counts as out, so this must not be turned into a
// test for a positive level.
bool tournamentListsIsOut(const Poker::CPlayerInTournamentInfo& player)
{
    return player.m_outLevel != -1;
}

bool listsHasWindow(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

Poker::scl::IWindow* listsStaticWindow(Poker::scl::IStatic* control)
{
    return control != nullptr ? control->staticWindow() : nullptr;
}

// A grid that is not valid is passed over, so callers can hand in a list without checking it.
// Enabling follows visibility, so a hidden list is a disabled one as well.
void showList(Poker::scl::CGrid& list, bool shown)
{
    if (!list.isValid())
        return;
    list.setVisible(shown);
    list.setEnabled(shown);
}

// Keeps the style map in step with the record just loaded: a text that parses replaces the style
// under the id, and one that does not removes any earlier style, so a row cannot keep a look its
// record no longer carries.
template <typename Record>
void storeStyle(Poker::CIndexedList<Record>& list, std::uint32_t id, const CStringUtf8& text)
{
    const Poker::utils::CSkinTextStyle style(text);
    if (style.m_valid)
        list.styles()[id] = style;
    else
        list.styles().erase(id);
}

}  // namespace

// ---- Helpers

Poker::CTournamentInfoEx CTournamentLobby::tournament()
{
    // Without a data model the result is a default record, so callers can read flags and states
    // without a null check. The record is fetched anew on each call; code that compares several of
    // its fields should take it once.
    Poker::cdm::CClientDataModel* data = model();
    return data != nullptr ? data->tournaments().getTournamentInfo(tournamentId) : Poker::CTournamentInfoEx();
}

// The three grids share the single players vector and differ in columns and in the stage of the
// tournament they serve. Identity is by address, so the grid passed in must be the member itself.
bool CTournamentLobby::isPlayerList(const Poker::scl::CGrid& grid) const
{
    return &grid == &playersList || &grid == &prizesList || &grid == &bountyPrizesList;
}

// The id is the key into userItemColors and inactiveItemColors. A grid that is not a player list
// gives 0.
std::int32_t CTournamentLobby::listId(const Poker::scl::CGrid& grid) const
{
    if (&grid == &playersList)
        return kPlayersListId;
    if (&grid == &prizesList)
        return kPrizesListId;
    if (&grid == &bountyPrizesList)
        return kBountyPrizesListId;
    return 0;
}

// ---- Which player list

bool CTournamentLobby::hasFinishedPrizes()
{
    // The answer depends on the players vector and not just on the record, so players must be
    // loaded before anything that picks a grid. With an empty vector the result is false, and a
    // state 'C' tournament then counts as not started.
    if (tournament().m_state != 'C')
        return false;
    return std::any_of(players.begin(), players.end(), [](const Poker::CPlayerInTournamentInfo& player) {
        return player.m_mainPrizeAmount != 0 || player.m_secondPrizeAmount != 0;
    });
}

bool CTournamentLobby::isStarted()
{
    const Poker::CTournamentInfoEx record = tournament();
    // A tournament with the final flag counts as started already in states 'G' and 'S'. For
    // example, state 'G' with the flag gives prizesList, and state 'G' without it gives
    // playersList.
    const bool finalSeating = (record.m_flags & kFlagFinal) != 0 && (record.m_state == 'G' || record.m_state == 'S');
    return record.m_state == 'R' || record.m_state == 'D' || hasFinishedPrizes() || finalSeating;
}

bool CTournamentLobby::isKnockoutStarted()
{
    const Poker::CTournamentInfoEx record = tournament();
    // Narrower than isStarted: the final seating case is left out, so a final in state 'G' or 'S'
    // uses prizesList even when it has bounties. At least one of the three bounty kinds must be in
    // use.
    const bool played = record.m_state == 'R' || record.m_state == 'D' || hasFinishedPrizes();
    return played && (record.m_bntyUseKnockout != 0 || record.m_bntyUseBounty != 0 || record.m_bntyUseBountyPro != 0);
}

Poker::scl::CGrid* CTournamentLobby::shownPlayersList()
{
    // The bounty grid is tested first because a started knockout also satisfies isStarted, which
    // would choose prizesList. A window whose bounty grid is not valid falls through to the other
    // two. The result is never null, but the grid it points to may be invalid.
    if (bountyPrizesList.isValid() && isKnockoutStarted())
        return &bountyPrizesList;
    if (isStarted())
        return &prizesList;
    return &playersList;
}

void CTournamentLobby::showPlayersGrid()
{
    // The choice is made once, before the loop, so exactly one of the three grids is asked to show
    // and the other two to hide. It reads players through isStarted, so load them first.
    Poker::scl::CGrid* shown = shownPlayersList();
    for (Poker::scl::CGrid* list : {&playersList, &prizesList, &bountyPrizesList})
        showList(*list, list == shown);
}

// ---- Loading

void CTournamentLobby::loadTables()
{
    Poker::cdm::CClientDataModel* data = model();
    // The count is taken before the clear because it tells a first load from a reload further
    // down.
    const std::size_t before = tables.records().size();
    tables.clear();
    if (data != nullptr)
    {
        // Records are added without filling the view, so for this list a grid row is a direct
        // index into records(). The selection and timer code relies on that.
        for (std::uint32_t tableId : data->tournaments().getTournamentTableIds(tournamentId))
        {
            const Poker::CTableInfo record = data->tables().getTableInfo(tableId);
            // A table the cache does not know comes back as a default record.
            if (record.m_id == 0)
                continue;
            tables.records().push_back(record);
            storeStyle(tables, record.m_id, record.m_style);
        }
    }
    if (!tablesList.isValid())
        return;
    tablesList.resort();
    // The first table is selected only when the list goes from empty to filled and nothing is
    // selected yet. A reload from 5 tables to 6 leaves the user's selection alone.
    if (before == 0 && !tables.records().empty() && tablesList.selectedRow() < 0)
    {
        // The grid selects silently: the selection's consequences follow here.
        tablesList.selectRow(0);
        onSelChange(tablesList, 0, -1);
    }
}

void CTournamentLobby::loadTablePlayers()
{
    // Cleared before any check, so with no model or no selected table the details grid ends up
    // empty instead of showing the previous table's players.
    tablePlayers.clear();
    Poker::cdm::CClientDataModel* data = model();
    const std::int32_t row = tablesList.isValid() ? tablesList.selectedRow() : -1;
    if (data != nullptr && row >= 0 && static_cast<std::size_t>(row) < tables.records().size())
    {
        const std::uint32_t tableId = tables.records()[static_cast<std::size_t>(row)].m_id;
        // The tournament's entries are taken once, before the loop, since each seat is looked up
        // among them.
        const std::vector<Poker::CPlayerInTournamentInfo> entries =
            data->tournaments().getTournamentPlayers(tournamentId);
        for (const Poker::CTablePlayerInfo& seated : data->tables().getTablePlayerList(tableId))
        {
            // A seat for which no name can be displayed gets no row.
            if (Poker::utils::displayedPlayerName(seated.m_playerNick, seated.m_displayName).empty())
                continue;
            // Both the player id and the entry index must match, since one player can hold several
            // entries. With entries 0 and 1 of the same player, matching by id alone could give
            // the seat the other entry's stack or its knocked-out state.
            const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
                return e.m_id == seated.m_playerId && e.m_plEntryIdx == seated.m_playerEntryIdx;
            });
            if (entry == entries.end() || tournamentListsIsOut(*entry))
                continue;
            Poker::utils::CTablePlayerInfoEx player(seated, 0);
            // The stack shown comes from the tournament entry and replaces whatever the seat
            // record brought along.
            player.m_cash = entry->m_cash;
            tablePlayers.push_back(player);
        }
    }
    if (detailsList.isValid())
        detailsList.resort();
}

// Replaces players with the model's current list and brings the ranks in line with it. The vector
// is shared by the three player grids, so loading for one of them changes what the others would
// read.
void CTournamentLobby::loadPlayers(Poker::scl::CGrid& list)
{
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return;
    players = data->tournaments().getTournamentPlayers(tournamentId);
    // The ranks run parallel to players, so the old ones go as soon as the vector is replaced.
    // Clearing them also lets the size test below tell whether sorting has rebuilt them.
    playerRanks.clear();
    if (list.isValid())
        list.resort();
    // sortRows computes the ranks when it sorts by a column, but returns early for an empty
    // column, and an invalid grid is not resorted at all. In those cases the ranks are computed
    // here for the order as loaded. Two empty vectors have equal sizes and need nothing.
    if (playerRanks.size() != players.size())
        playerRanks = tournamentPlayerRanks(
            players, tournament(), data->miniConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient));
}

// Builds the list in two layers: records() holds the candidates that qualify by flags and state,
// and view() holds the indices of those that also pass the check box filter. Rows, cells and
// buttons go through the view, so a row number is not an index into records().
void CTournamentLobby::loadSatellites()
{
    satellites.clear();
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return;
    const Poker::CTournamentInfoEx record = tournament();
    // The same grid serves two sources: a tournament with the final flag lists its phase
    // tournaments, any other lists its satellites.
    const bool flights = (record.m_flags & kFlagFinal) != 0;
    const std::vector<Poker::CTournamentInfo> source = flights ? data->tournaments().getPhaseTournaments(tournamentId)
                                                               : data->tournaments().getSatelliteTournaments(tournamentId);
    for (const Poker::CTournamentInfo& candidate : source)
    {
        // Removed and banned tournaments are dropped, and so is this tournament itself, which
        // would otherwise offer to open its own lobby.
        if ((candidate.m_flags & (kFlagRemoved | kFlagBanned)) != 0 || candidate.m_id == tournamentId)
            continue;
        // Only satellites are limited to the states 'A', 'G', 'S' and 'R'. Flights are kept
        // whatever their state.
        if (!flights && candidate.m_state != 'A' && candidate.m_state != 'G' && candidate.m_state != 'S' &&
            candidate.m_state != 'R')
            continue;
        satellites.records().push_back(candidate);
        storeStyle(satellites, candidate.m_id, candidate.m_style);
    }
    // The box may be missing or have no live window; either way the list is not narrowed.
    // listsHasWindow also accepts a null result of the cast.
    auto* check = dynamic_cast<Poker::scl::IWindow*>(satellitesInRegistration.get());
    const bool registeringOnly = listsHasWindow(check) && satellitesInRegistration->isChecked();
    Poker::utils::TTFilterTournaments filter(CStringUtf8(), false, '_', false, registeringOnly);
    // The filter applies its registering test among its advanced options; the others stay empty.
    if (registeringOnly)
        filter.m_useAdvancedOptions = true;
    // The view is built after the records are complete, and stores positions in them. Reordering
    // records() from here on would make those positions point at other tournaments, which is why
    // sortRows sorts the view when it has entries.
    for (std::size_t i = 0; i < satellites.records().size(); ++i)
    {
        const Poker::CTournamentInfo& candidate = satellites.records()[i];
        if (filter.match(candidate, satellites.styleFor(candidate.m_id)))
            satellites.view().push_back(static_cast<std::uint32_t>(i));
    }
    if (satellitesList.isValid())
        satellitesList.resort();
}

void CTournamentLobby::loadGridImages()
{
    // The icons are cleared before the new ones are registered; the other way round would wipe
    // what registration has just added. playerMarks then says which players have a mark, and both
    // the cell text and the cell icons consult it.
    for (Poker::scl::CGrid* list : {&playersList, &detailsList, &prizesList, &bountyPrizesList})
        list->clearIcons();
    playerMarks = registerPlayerListImages(*this, model(), getSkinNodeName(),
                                           {&playersList, &detailsList, &prizesList, &bountyPrizesList});
}

void CTournamentLobby::refreshAll()
{
    // Tables come before their players because loadTablePlayers reads the selected row, which
    // loadTables may just have set.
    loadTables();
    loadTablePlayers();
    // The players first: a cancelled tournament that paid prizes shows its results at once.
    if (Poker::cdm::CClientDataModel* data = model())
        players = data->tournaments().getTournamentPlayers(tournamentId);
    // The same test chooses the grid to show and the grid to load, so the visible one is the one
    // that is resorted. If a condition is added in shownPlayersList, it must be added to this
    // chain too.
    showPlayersGrid();
    if (bountyPrizesList.isValid() && isKnockoutStarted())
        loadPlayers(bountyPrizesList);
    else if (isStarted())
        loadPlayers(prizesList);
    else
        loadPlayers(playersList);
    // The labels come after the players and tables have been reloaded. The satellites themselves
    // are not reloaded here; showSatellitesSection only decides visibility and writes the caption
    // from the rows already held.
    updateInfoLabels();
    if (infoList.isValid())
        infoList.resort();
    if (prizeDistributionList.isValid())
        prizeDistributionList.resort();
    showSatellitesSection();
}

// The satellites and the tables with their details take turns: each call shows one group and hides
// the other. If the satellites grid is not valid, nothing is switched and the tables stay as they
// are.
void CTournamentLobby::showSatellitesSection()
{
    if (!satellitesList.isValid())
        return;
    const Poker::CTournamentInfoEx record = tournament();
    const bool flights = (record.m_flags & kFlagFinal) != 0;
    // Satellites are shown only in states 'A' and 'G', and then for flights or for the entry
    // methods 'T' and 'B'. Once the state moves on, for instance to 'R', the next call brings the
    // tables back.
    const bool shown = (record.m_state == 'A' || record.m_state == 'G') &&
                       (flights || record.m_entryMethod == 'T' || record.m_entryMethod == 'B');
    // Each control is optional: a null pointer or a window that is not valid is skipped.
    auto setShown = [](Poker::scl::IWindow* window, bool visible) {
        if (listsHasWindow(window))
            window->setVisible(visible);
    };
    setShown(listsStaticWindow(label("/lblcapsatelliteslist")), shown);
    setShown(dynamic_cast<Poker::scl::IWindow*>(satellitesInRegistration.get()), shown);
    setShown(&satellitesList, shown);
    setShown(listsStaticWindow(label("/lstsatellites_bg")), shown);
    setShown(&tablesList, !shown);
    setShown(&detailsList, !shown);
    for (const char* node : {"/lsttables_bg", "/lstdetails_bg", "/lblcaptableslist", "/lblcapplayerslist"})
        setShown(listsStaticWindow(label(node)), !shown);
    // The caption is written after visibility is settled, because a hidden one is left alone and
    // gets its text on the call that shows it. The number in it is the filtered row count, so
    // loadSatellites has to run before this method.
    Poker::scl::IWindow* caption = listsStaticWindow(label("/lblcapsatelliteslist"));
    if (listsHasWindow(caption) && !caption->isHidden())
        caption->setText(getStringWithArg(flights ? "dlg.tournament-lobby.lbl-multi-flights-list"
                                                  : "dlg.tournament-lobby.lbl-satellites-list",
                                          static_cast<std::uint32_t>(std::min<std::size_t>(
                                              satellites.view().size(), std::numeric_limits<std::uint32_t>::max()))));
}

// ---- Notifications

void CTournamentLobby::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    using namespace Poker::cdm;
    // For most types the object id is the tournament's. NTTableChanged carries a table id and
    // NTPlayerTables a request id, so those cases make their own comparison instead of using this
    // flag.
    const bool own = notification.objectId() == tournamentId;
    // A reply that does not read leaves the lists as they were; the window goes on.
    zad::base::callGuarded("CTournamentLobby::dispatchNotification", [&] {
        switch (notification.type())
        {
        case NTPlayerChanged:
            break;
        case NTConnected:
            // The tournament's game-server connection is back.
            if (own)
                scheduleResubscribe();
            break;
        // A resolved address alone is not enough: resubscribing waits until the server is
        // connected. If it is not yet, the NTConnected case picks it up.
        case NTTournamentServerResolved:
            if (own && model() != nullptr && model()->gameServers().isTournamentServerConnected(tournamentId))
                scheduleResubscribe();
            break;
        case NTTournamentChanged:
        case NTTableOrTournamentClosed:
            if (own)
                onTournamentChanged(notification);
            break;
        case NTPlayerInTournamentStatus:
        case NTTournamentState:
            if (own && infoList.isValid())
                infoList.resort();
            break;
        case NTSatelliteTournaments:
            if (own)
            {
                // Load, then labels, then section: the section's caption counts the rows that the
                // load has just filtered.
                loadSatellites();
                updateInfoLabels();
                showSatellitesSection();
            }
            break;
        case NTTournamentResults:
            if (own)
            {
                // players is refreshed before the grid is chosen, because a tournament in state
                // 'C' counts as started only when its players carry prizes.
                if (Poker::cdm::CClientDataModel* data = model())
                    players = data->tournaments().getTournamentPlayers(tournamentId);
                showPlayersGrid();
                if (bountyPrizesList.isValid() && isKnockoutStarted())
                    loadPlayers(bountyPrizesList);
                if (isStarted())
                    loadPlayers(prizesList);
                else
                    loadPlayers(playersList);
            }
            else if (satellitesList.isValid())
            {
                loadSatellites();
                updateInfoLabels();
                showSatellitesSection();
            }
            break;
        case NTTableChanged:
            // The object id is a table here, so the tournament's own tables are searched. Changes
            // at tables outside this list are ignored.
            if (std::any_of(tables.records().begin(), tables.records().end(),
                            [&](const Poker::CTableInfo& table) { return table.m_id == notification.objectId(); }))
                refreshAll();
            break;
        case NTRulesConfig:
            if (infoList.isValid())
                infoList.resort();
            loadPlayers(prizesList);
            if (Poker::cdm::CClientDataModel* data = model())
            {
                // The refresh period comes from the configuration that has just changed, so it is
                // read again and the timer set with the new value.
                refreshPeriodMs = tournamentRefreshPeriodMs(data->miniConfig());
                setTimer(kRefreshTimerId, static_cast<int>(refreshPeriodMs), true);
            }
            break;
        case NTPlayerTables:
            onPlayerTables(notification);
            break;
        case NTTablesListChanged:
            loadTables();
            break;
        case NTTournamentsListChanged:
            loadSatellites();
            showSatellitesSection();
            break;
        case NTRequestReply:
        {
            const Poker::CMessage* request = notification.request();
            const Poker::CMessage* reply = notification.message();
            std::int64_t id = 0;
            // A requested distribution is accepted only if this window asked for it and the
            // request named this tournament. The id is read from the request, not from the reply.
            // Another lobby's reply therefore fails on the requester, and an unreadable id fails
            // as well.
            if (request != nullptr && reply != nullptr && request->type() == kListsPrizeDistributionRequest &&
                reply->type() == kListsPrizeDistributionResponse &&
                notification.requester() == static_cast<Poker::cc::IQueuedNotificationSink*>(this) &&
                Poker::cc::readIntField(*request, "tournamentId", id) && id == std::int64_t{tournamentId})
                onPrizeDistribution(*reply);
            else if (request != nullptr && request->type() == kListsTicketListRequest &&
                     notification.requester() == static_cast<Poker::cc::IQueuedNotificationSink*>(this))
                onTicketList(notification);
            break;
        }
        case NTMessageReceived:
        {
            const Poker::CMessage* message = notification.message();
            std::int64_t id = 0;
            // A push names its tournament: another tournament's distribution is not this one's.
            if (message != nullptr && message->type() == kPrizeDistributionPush &&
                Poker::cc::readIntField(*message, "tournamentId", id) && id == std::int64_t{tournamentId})
                onPrizeDistribution(*message);
            break;
        }
        default:
            break;
        }
    });
    // The base class gets every notification, including those handled above, and is called outside
    // the guard.
    CWidgetPokerDialog::dispatchNotification(notification);
}

void CTournamentLobby::onTournamentChanged(const Poker::cdm::CNotification&)
{
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return;
    // The new record is held in a local while tournamentInfo still has the previous one, so the
    // two can be compared further down.
    const Poker::CTournamentInfoEx record = data->tournaments().getTournamentInfo(tournamentId);
    subscribeAndAskStatuses(record);
    refreshAll();
    // Satellites are requested only in the states in which their section can be shown. The rows
    // the model already has are loaded at once, without waiting for the answer.
    if (satellitesList.isValid() && (record.m_state == 'A' || record.m_state == 'G'))
    {
        auto* requester = static_cast<Poker::cc::IQueuedNotificationSink*>(this);
        // Flights come with the general tournaments list; satellites have a request of their own.
        // That one is skipped while an equal request for this tournament is pending, so a burst of
        // change notifications does not send a request each time.
        if ((record.m_flags & kFlagFinal) != 0)
            data->requestTournamentsList(-1, requester);
        else if ((record.m_entryMethod == 'T' || record.m_entryMethod == 'B') &&
                 !data->isRequestPendingFor(kSatellitesRequest, tournamentId, "tournamentId", -1))
            data->requestGrantTicketTournamentSatellite(tournamentId, requester);
        loadSatellites();
        showSatellitesSection();
    }
    // Prizes are asked for only when the record really differs from the last one seen. Storing the
    // new record has to stay after this test, or the two would compare equal and no request would
    // go out.
    if (record != tournamentInfo)
    {
        if (ITournamentLobbyApp* app = tournamentLobbyApp())
            app->requestTournamentPrizes(tournamentId, static_cast<Poker::cc::IQueuedNotificationSink*>(this));
    }
    tournamentInfo = record;
    // Shows the rows the model has now, whether or not a request was just made.
    reloadPrizeRows();
}

void CTournamentLobby::onPrizeDistribution(const Poker::CMessage& message)
{
    // Read whole before anything changes: a wrong holder leaves the rows as they were.
    const std::vector<Poker::CTournamentPrizeDistribution>& received =
        message.holderAs<PrizeRows>("distributionTable").values();
    std::vector<Poker::CTournamentPrizeDistribution> rows;
    for (const Poker::CTournamentPrizeDistribution& row : received)
    {
        // Rows without a prize are left out, so the grid's row count is the number of rows that
        // pay something. If no row does, the list becomes empty.
        if (rowCarriesPrize(row))
            rows.push_back(row);
    }
    prizeRows = std::move(rows);
    if (prizeDistributionList.isValid())
        prizeDistributionList.resort();
    updateInfoLabels();
}

// Takes the rows from the model instead of from a message, and replaces the current ones even when
// the model has none. Without a model the rows are kept.
void CTournamentLobby::reloadPrizeRows()
{
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return;
    prizeRows = Poker::forms::loadPrizeRows(*data, tournamentId);
    if (prizeDistributionList.isValid())
        prizeDistributionList.resort();
    updateInfoLabels();
}

void CTournamentLobby::onCheck(Poker::scl::ICheckBox* checkBox)
{
    // The only box handled here is the satellites filter. loadSatellites reads its state itself,
    // so running the load again is all that is needed to apply it.
    if (checkBox != satellitesInRegistration.get())
        return;
    zad::base::callGuarded("CTournamentLobby::onCheck", [this] {
        loadSatellites();
        updateInfoLabels();
        showSatellitesSection();
    });
}

// ---- Selection, double clicks, timers

void CTournamentLobby::onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow)
{
    (void)oldRow;
    if (&grid == &tablesList)
    {
        const bool valid = newRow >= 0 && static_cast<std::size_t>(newRow) < tables.records().size();
        // An out-of-range row, such as -1 for no selection, becomes id 0. That never starts a
        // timer but still cancels a running one.
        const std::uint32_t tableId = valid ? tables.records()[static_cast<std::size_t>(newRow)].m_id : 0;
        // Ids are compared, not rows: when sorting moves the selected table from row 2 to row 5,
        // nothing is reloaded. loadTablePlayers reads the selected row from the grid, not newRow,
        // so the grid's selection must already have moved when this is called.
        if (tableId != selectedTableId)
        {
            loadTablePlayers();
            // The timer restarts with each new table, so moving quickly over ten rows leads to one
            // request, for the row where the selection comes to rest.
            killTimer(kTableSelectionTimerId);
            selectedTableId = tableId;
            if (tableId != 0)
                setTimer(kTableSelectionTimerId, kSelectionPauseMs, false);
        }
    }
    else if (isPlayerList(grid))
    {
        const bool valid = newRow >= 0 && static_cast<std::size_t>(newRow) < players.size();
        const std::uint32_t playerId = valid ? players[static_cast<std::size_t>(newRow)].m_id : 0;
        // The player id alone decides, so moving between two entries of the same player does not
        // start a new look-up.
        if (playerId != selectedPlayerId)
        {
            killTimer(kPlayerSelectionTimerId);
            selectedPlayerId = playerId;
            if (playerId != 0)
                setTimer(kPlayerSelectionTimerId, kSelectionPauseMs, false);
        }
    }
    updateCaption();
}

void CTournamentLobby::onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column)
{
    (void)column;
    if (&grid == &tablesList)
    {
        // A double click on a table does the same as pressing the go-to button, including whatever
        // checks onClick makes.
        onClick(buttons[kGoTo].get());
        return;
    }
    if (&grid == &satellitesList)
    {
        // The row is checked against the view and read with at(), because the grid shows the
        // filtered satellites and not the full records.
        if (row >= 0 && static_cast<std::size_t>(row) < satellites.view().size())
        {
            if (ITournamentLobbyApp* app = tournamentLobbyApp())
                app->openTournamentLobby(satellites.at(static_cast<std::size_t>(row)).m_id);
        }
        return;
    }
    // The players vector belongs to the grid on show, so an event from one of the other two is
    // ignored.
    if (!isPlayerList(grid) || &grid != shownPlayersList())
        return;
    const std::int32_t selected = grid.selectedRow();
    if (selected < 0 || static_cast<std::size_t>(selected) >= players.size())
        return;
    const Poker::CPlayerInTournamentInfo& player = players[static_cast<std::size_t>(selected)];
    // Unlike the look-up after a pause, this one names the exact entry and opens the table once it
    // is found.
    lookUpPlayerTables(player.m_id, player.m_plEntryIdx, true);
    // Stops the pending selection timer. If it fired, onPlayerTimer would start a look-up with
    // entry 0 and no opening, overwrite the fields set above, and the double click would open
    // nothing.
    killTimer(kPlayerSelectionTimerId);
}

void CTournamentLobby::onTableTimer()
{
    // Killed first, so the timer fires once for each selection.
    killTimer(kTableSelectionTimerId);
    Poker::cdm::CClientDataModel* data = model();
    // The row is read again from the grid, since the list may have been reloaded or sorted during
    // the pause. The request goes out only with a connected tournament server, but the lobby
    // information is refreshed either way.
    const std::int32_t row = tablesList.isValid() ? tablesList.selectedRow() : -1;
    if (data != nullptr && row >= 0 && static_cast<std::size_t>(row) < tables.records().size() &&
        data->gameServers().isTournamentServerConnected(tournamentId))
        data->requestTableState(tables.records()[static_cast<std::size_t>(row)].m_id,
                                static_cast<Poker::cc::IQueuedNotificationSink*>(this));
    refreshLobbyInfo();
}

void CTournamentLobby::onPlayerTimer()
{
    killTimer(kPlayerSelectionTimerId);
    Poker::scl::CGrid* list = shownPlayersList();
    // Read from the grid on show now, which may differ from the one in which the selection was
    // made if the tournament started during the pause.
    const std::int32_t row = list->isValid() ? list->selectedRow() : -1;
    if (row < 0 || static_cast<std::size_t>(row) >= players.size())
        return;
    const std::uint32_t playerId = players[static_cast<std::size_t>(row)].m_id;
    // Looks for the player's entry 0 and only selects its table in the list, without opening it.
    if (playerId != 0)
        lookUpPlayerTables(playerId, 0, false);
}

void CTournamentLobby::lookUpPlayerTables(std::uint32_t playerId, std::uint32_t entryIndex, bool open)
{
    Poker::cdm::CClientDataModel* data = model();
    // Without a connection nothing is changed, so an earlier look-up still waiting for its answer
    // keeps its fields.
    if (data == nullptr || !data->gameServers().isTournamentServerConnected(tournamentId))
        return;
    // There is one set of look-up fields, so a new look-up replaces the one before. An answer to
    // the older request then fails the id comparison in onPlayerTables and is dropped.
    openOnPlayerTables = open;
    lookUpPlayerId = playerId;
    lookUpEntryIndex = entryIndex;
    playerTablesRequestId =
        data->requestPlayerTables(tournamentId, playerId, static_cast<Poker::cc::IQueuedNotificationSink*>(this));
}

void CTournamentLobby::onPlayerTables(const Poker::cdm::CNotification& notification)
{
    Poker::cdm::CClientDataModel* data = model();
    // Request id 0 means no look-up has been made. The object id must be that of the latest
    // request, since the look-up fields describe only that one.
    if (data == nullptr || playerTablesRequestId == 0 || notification.objectId() != playerTablesRequestId)
        return;
    const Poker::cdm::CPlayerTablesEntry result = data->playerTables().getRequestEntry(playerTablesRequestId);
    for (const Poker::cdm::CPlayerTableEntries& table : result.tables)
    {
        const Poker::CTableInfo info = data->tables().getTableInfo(table.tableId);
        // Three kinds of table are passed over: one the cache does not know, one of another
        // tournament, and one at which the wanted entry does not sit.
        if (info.m_id == 0 || info.m_tour != tournamentId ||
            std::find(table.entries.begin(), table.entries.end(), lookUpEntryIndex) == table.entries.end())
            continue;
        // Selecting needs the table to be in the list, but opening does not: if no row matches,
        // the loop ends and the table is still opened below when that was asked for.
        for (std::size_t row = 0; row < tables.records().size() && tablesList.isValid(); ++row)
        {
            if (tables.records()[row].m_id == info.m_id)
            {
                tablesList.selectRow(static_cast<std::int32_t>(row));
                tablesList.scrollToRow(static_cast<std::int32_t>(row));
                break;
            }
        }
        if (openOnPlayerTables)
        {
            if (ITournamentLobbyApp* app = tournamentLobbyApp())
                app->openTable(info, lookUpEntryIndex, this, true);
        }
        // Stops at the first matching table, so one look-up opens at most one.
        return;
    }
}

// ---- Rows and cells

std::int32_t CTournamentLobby::getRowCount(Poker::scl::CGrid& grid)
{
    // The count must agree with the container getCellText indexes: records for tables, the view
    // for satellites. Of the three player grids only the one on show reports rows; the others
    // report 0 although players is filled. A negative count from the info rows is taken as 0.
    std::size_t count = 0;
    if (&grid == &tablesList)
        count = tables.records().size();
    else if (&grid == &detailsList)
        count = tablePlayers.size();
    else if (&grid == &satellitesList)
        count = satellites.view().size();
    else if (&grid == &prizeDistributionList)
        count = prizeRows.size();
    else if (&grid == &infoList)
        count = infoRowsBuilder != nullptr ? static_cast<std::size_t>(std::max(0, infoRowsBuilder->rowCount())) : 0;
    else if (isPlayerList(grid))
        count = &grid == shownPlayersList() ? players.size() : 0;
    // Sizes are clamped to the largest signed 32-bit value before the conversion, so the grid
    // cannot be given a negative count.
    return static_cast<std::int32_t>(std::min<std::size_t>(count, std::numeric_limits<std::int32_t>::max()));
}

CStringUtf8 CTournamentLobby::playerNameText(std::uint32_t playerId, const CStringUtf8& nick,
                                             const CStringUtf8& displayName, std::uint32_t entryIndex,
                                             std::uint32_t entryCount)
{
    const CStringUtf8 name = Poker::utils::displayedPlayerName(nick, displayName);
    CStringUtf8 text = name;
    // The entry is named only for players with more than one. Indices start at 0, so index 1 of 3
    // entries is written as 2 and 3. Widening before adding 1 keeps the largest index from
    // wrapping to 0.
    if (entryCount > 1)
        text = getStringWithArgs("dlg.tournament-lobby.players.nick-with-entry", name,
                                 tournamentListsDecimal(std::uint64_t{entryIndex} + 1), tournamentListsDecimal(entryCount));
    CStringUtf8 offset;
    // The offset text goes in front of the name under the same condition that makes playerIcons
    // add the player's mark, which leaves room for it. The two conditions have to change together.
    if (playerMarks.count(playerId) != 0 && findString("dlg.tournament-lobby.player-label-icon-offset", offset))
        text = offset + text;
    return text;
}

// What knocking this player out is worth now. With a knockout reward of 500, a bounty value of 200
// for a bounty player and 100 for a pro, a player who is both gives 800. An extra counts only if
// the tournament uses it and the player is marked for it.
std::int64_t CTournamentLobby::currentBounty(const Poker::CTournamentInfoEx& record,
                                             const Poker::CPlayerInTournamentInfo& player) const
{
    // Three server amounts: the sum saturates rather than wrapping.
    std::int64_t sum = player.m_bntyKnockoutReward;
    if (record.m_bntyUseBounty != 0 && player.m_bounty)
        sum = Poker::saturatingAdd(sum, record.m_bntyBountyValue);
    if (record.m_bntyUseBountyPro != 0 && player.m_pro)
        sum = Poker::saturatingAdd(sum, record.m_bntyBountyProValue);
    return sum;
}

CStringUtf8 CTournamentLobby::playerCellText(Poker::scl::CGrid& grid, std::size_t row, const CStringUtf8& column)
{
    // at() throws for a row out of range; getCellText checks the index before it calls this
    // method.
    const Poker::CPlayerInTournamentInfo& player = players.at(row);
    if (column == "player")
        return playerNameText(player.m_id, player.m_nick, player.m_displayName, player.m_plEntryIdx, player.m_entryCnt);
    // A missing rank and a rank of 0 both read as an empty cell.
    if (column == "rank")
        return row < playerRanks.size() && playerRanks[row] != 0 ? tournamentListsDecimal(playerRanks[row]) : CStringUtf8();
    // The list used before the start has text only for the player and rank columns, so the
    // tournament record is not fetched for its other cells.
    if (&grid == &playersList)
        return CStringUtf8();
    const Poker::CTournamentInfoEx record = tournament();
    if (&grid == &bountyPrizesList && column == "bounty")
    {
        // For a player who is out the column shows the bounties collected; for one still in, what
        // is on that player's head. Zero or less leaves the cell empty.
        const std::int64_t bounty = tournamentListsIsOut(player) ? player.m_bntyPrize : currentBounty(record, player);
        if (bounty > 0)
            return listsMoneyText(bounty, record.m_bntyMoneyType);
        return CStringUtf8();
    }
    if (column == "prize")
    {
        // The column changes its meaning with the player: prize money once out, chips while still
        // in.
        if (tournamentListsIsOut(player))
            return Poker::utils::playerPrizeText(record, player);
        const bool finalSeating =
            (record.m_flags & kFlagFinal) != 0 && (record.m_state == 'G' || record.m_state == 'S');
        // In the final's 'G' and 'S' states the chips shown are the initial funds. Otherwise the
        // current stack is shown.
        return listsChipsText(finalSeating ? player.m_initialFundsForShow : player.m_cash);
    }
    return CStringUtf8();
}

CStringUtf8 CTournamentLobby::infoCellText(int row, const CStringUtf8& column)
{
    // Only the upper bound is checked here, as getCellText has already turned negative rows away.
    if (infoRowsBuilder == nullptr || row >= infoRowsBuilder->rowCount())
        return CStringUtf8();
    // Any column other than "value" gets the row's label, which isCellMarkup declares as markup.
    if (column != "value")
        return infoRowsBuilder->rowLabel(row).first;
    const auto [value, extra] = infoRowsBuilder->rowValue(row);
    if (extra.empty())
        return value;
    // When both parts exist they are joined by seven spaces in one cell. A part standing alone
    // gets no padding, so it stays at the cell's edge.
    return value.empty() ? extra : value + CStringUtf8(std::string(kRowSpaces, ' ').c_str()) + extra;
}

CStringUtf8 CTournamentLobby::getCellText(Poker::scl::CGrid& grid, std::int32_t row, const CStringUtf8& column)
{
    // The grid asks from Qt's painting: a row outside the list reads empty rather than throw.
    if (row < 0)
        return CStringUtf8();
    const auto index = static_cast<std::size_t>(row);
    if (&grid == &tablesList)
    {
        if (index >= tables.records().size())
            return CStringUtf8();
        const Poker::CTableInfo& table = tables.records()[index];
        if (column == "id")
            return tournamentListsDecimal(table.m_id);
        // Players seated and seats at the table go into one format string, in that order.
        if (column == "players")
            return format2("common-string.table-players-fmt", table.m_plrs, table.m_seats);
        // m_cash holds the smallest stack at index 0 and the largest at index 1, as these two
        // columns read it.
        if (column == "max_cash")
            return listsChipsText(table.m_cash[1]);
        if (column == "min_cash")
            return listsChipsText(table.m_cash[0]);
        return CStringUtf8();
    }
    if (&grid == &detailsList)
    {
        if (index >= tablePlayers.size())
            return CStringUtf8();
        const Poker::utils::CTablePlayerInfoEx& player = tablePlayers[index];
        if (column == "player")
            return playerNameText(player.m_playerId, player.m_playerNick, player.m_displayName,
                                  player.m_playerEntryIdx, player.m_entryCnt);
        if (column == "cash")
            return listsChipsText(player.m_cash);
        return CStringUtf8();
    }
    // Rows of the player grids share one bounds check here, which playerCellText relies on.
    if (isPlayerList(grid))
        return index < players.size() ? playerCellText(grid, index, column) : CStringUtf8();
    if (&grid == &prizeDistributionList && index < prizeRows.size())
    {
        const Poker::CTournamentPrizeDistribution& prize = prizeRows[index];
        if (column == "place")
            return Poker::forms::prizePlaceText(prize, *this);
        if (column == "prize")
            return prizeRowText(prize);
        return CStringUtf8();
    }
    if (&grid == &satellitesList && index < satellites.view().size())
        return Poker::utils::CTournamentListCellFormatter(&satellites.at(index), column, *this).text();
    if (&grid == &infoList)
        return infoCellText(row, column);
    return CStringUtf8();
}

bool CTournamentLobby::isCellMarkup(Poker::scl::CGrid& grid, std::int32_t, const CStringUtf8& column)
{
    // Only the labels of the info grid are markup. Player names and other values stay plain text,
    // so characters such as angle brackets in a name are shown as typed.
    return &grid == &infoList && column != "value";
}

CStringUtf8 CTournamentLobby::prizeRowText(const Poker::CTournamentPrizeDistribution& row)
{
    // A special prize without any amount is given the fixed wording. With one amount set, even
    // next to a special prize, the row goes through the ordinary formatter. This test needs no
    // model, so it comes before the null check.
    if (row.m_specialPrize && row.m_mainPrizeAmount == 0 && row.m_secondPrizeAmount == 0 &&
        row.m_fiftyFiftyPrizePer100Chips == 0)
        return getString("pokerformatter.special-prize");
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return CStringUtf8();
    return Poker::forms::prizeCellText(row, "prize", *data, tournamentId, *this);
}

std::uint32_t CTournamentLobby::getCellTextColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                                 std::uint32_t defaultColor)
{
    (void)column;
    Poker::cdm::CClientDataModel* data = model();
    if (row < 0 || data == nullptr)
        return defaultColor;
    const auto index = static_cast<std::size_t>(row);
    if (&grid == &tablesList)
    {
        ITournamentLobbyApp* app = tournamentLobbyApp();
        // A table whose window is already open is drawn in the activated colour, so the list shows
        // which ones the user has open.
        return index < tables.records().size() && app != nullptr && app->isTableWindowOpen(tables.records()[index])
                   ? activatedItemColor
                   : defaultColor;
    }
    if (&grid == &detailsList)
    {
        if (index >= tablePlayers.size())
            return defaultColor;
        const Poker::utils::CTablePlayerInfoEx& player = tablePlayers[index];
        // The zero test keeps a record without a player id from being taken for the user when the
        // current player id is 0 as well. The user's own colour comes before the pro colour.
        if (player.m_playerId != 0 && player.m_playerId == data->currentPlayerId())
            return detailsUserItemColor;
        if (player.m_pro)
            return swapRedBlue(static_cast<std::uint32_t>(player.m_proColor));
        return defaultColor;
    }
    if (!isPlayerList(grid) || index >= players.size())
        return defaultColor;
    const Poker::CPlayerInTournamentInfo& player = players[index];
    // The order sets the priority: the user first, then players who are out, then pros. A pro who
    // has been knocked out therefore gets the inactive colour, and the user keeps the own colour
    // even after going out.
    if (player.m_id != 0 && player.m_id == data->currentPlayerId())
    {
        // Colours are kept per list under listId; a list without an entry uses the default colour.
        const auto found = userItemColors.find(listId(grid));
        return found != userItemColors.end() ? found->second : kDefaultUserItemColor;
    }
    if (tournamentListsIsOut(player))
    {
        const auto found = inactiveItemColors.find(listId(grid));
        return found != inactiveItemColors.end() ? found->second : kDefaultInactiveItemColor;
    }
    if (player.m_pro)
        return swapRedBlue(static_cast<std::uint32_t>(player.m_proColor));
    return defaultColor;
}

Poker::scl::CFontDescription CTournamentLobby::getCellFont(Poker::scl::CGrid& grid, std::int32_t row,
                                                           std::int32_t column,
                                                           const Poker::scl::CFontDescription& defaultFont)
{
    (void)row;
    const std::vector<Poker::scl::CGridColumn>& columns = grid.columns();
    // The column arrives as a position while the rules go by name, so a position outside the
    // grid's columns returns the default font before the lookup.
    if (column < 0 || static_cast<std::size_t>(column) >= columns.size())
        return defaultFont;
    const CStringUtf8& name = columns[static_cast<std::size_t>(column)].name;
    const bool bold = (&grid == &tablesList && name == "players") || (&grid == &detailsList && name == "cash") ||
                      (&grid == &satellitesList && name == "buy-in") ||
                      ((&grid == &prizesList || &grid == &bountyPrizesList) && name == "prize") ||
                      (&grid == &prizeDistributionList && name == "prize") ||
                      (&grid == &infoList && name == "property");
    // Works on a copy, so the grid's default font is not altered. In the info grid the columns
    // that are not bold are 0.75 points larger: a 9 point default gives 9.75.
    Poker::scl::CFontDescription font = defaultFont;
    if (bold)
        font.setBold(true);
    else if (&grid == &infoList)
        font.setPointSize(font.pointSize() + 0.75);
    return font;
}

bool CTournamentLobby::isSortEnabled(Poker::scl::CGrid& grid)
{
    // The info rows stay in the order of the rows builder. getCellText and updateTipMarks use the
    // builder's row numbers directly as grid rows, so sorting would pair them wrongly.
    return &grid != &infoList;
}

// Sorts the containers themselves and not a copy in the grid, so afterwards a row number refers to
// the new order in the cell methods.
void CTournamentLobby::sortRows(Poker::scl::CGrid& grid, const CStringUtf8& column, bool ascending)
{
    Poker::cdm::CClientDataModel* data = model();
    // Handled before the test for an empty column and a missing model: prize rows need no model,
    // and an empty column is passed on to sortPrizeRows.
    if (&grid == &prizeDistributionList)
    {
        Poker::forms::sortPrizeRows(prizeRows, column, ascending);
        return;
    }
    if (column.empty() || data == nullptr)
        return;
    if (&grid == &tablesList)
    {
        const Poker::utils::CTablesListSortContext order(column, ascending, *this);
        auto less = [&order](const Poker::CTableInfo& a, const Poker::CTableInfo& b) { return order.lessThan(a, b); };
        // With a filtered view only the indices are reordered and the records stay in place.
        // Without one the rows are the records, so they are sorted directly.
        if (!tables.view().empty())
            tables.sortView(less);
        else
            std::sort(tables.records().begin(), tables.records().end(), less);
        return;
    }
    if (&grid == &detailsList)
    {
        // The countries cache is handed to the comparison, which receives only the rows and the
        // column name.
        const Poker::cdm::CCountriesCache& countries = data->countries();
        std::sort(tablePlayers.begin(), tablePlayers.end(), [&](const auto& a, const auto& b) {
            return Poker::utils::playerRowLess(a, b, column, ascending, countries);
        });
        return;
    }
    if (&grid == &satellitesList)
    {
        const Poker::utils::CTournamentsListSortContext order(nullptr, column, ascending, *this, false);
        auto less = [&order](const Poker::CTournamentInfo& a, const Poker::CTournamentInfo& b) {
            return order.lessThan(a, b);
        };
        // Sorting records() while the view has entries would leave its indices pointing at other
        // tournaments, so the view is sorted instead. An empty view means there are no rows to
        // show.
        if (!satellites.view().empty())
            satellites.sortView(less);
        else
            std::sort(satellites.records().begin(), satellites.records().end(), less);
        return;
    }
    if (isPlayerList(grid))
    {
        const Poker::CTournamentInfoEx record = tournament();
        sortTournamentPlayers(players, record, column, ascending, *data);
        // Ranks are matched to players by position, so they must be computed again after each
        // sort. Leaving this out would put the old order's ranks next to the newly ordered names.
        playerRanks = tournamentPlayerRanks(
            players, record, data->miniConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient));
    }
}

std::vector<Poker::scl::CGridCellData> CTournamentLobby::playerIcons(const Poker::CTournamentInfoEx& record,
                                                                    std::uint32_t playerId, bool bounty, bool pro,
                                                                    std::uint32_t countryId, const CStringUtf8& column)
{
    std::vector<Poker::scl::CGridCellData> items;
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return items;
    if (column == "player")
    {
        // A single amount is shown: the bounty value takes precedence and the pro value is used
        // only when the first does not apply. currentBounty adds both, so the two can differ for a
        // player who is bounty and pro at once.
        std::int64_t amount = 0;
        if (record.m_bntyUseBounty != 0 && bounty)
            amount = record.m_bntyBountyValue;
        else if (record.m_bntyUseBountyPro != 0 && pro)
            amount = record.m_bntyBountyProValue;
        // The user sees no knockout mark on their own row, and an amount of 0 gives no mark to
        // anyone.
        if (amount > 0 && playerId != data->currentPlayerId())
            items.push_back(Poker::scl::CGridCellData{
                "knockout", nullptr,
                getStringWithArg("dlg.tournament-lobby.bounty-player-info", listsMoneyText(amount, record.m_bntyMoneyType))});
        // The icon is looked up by a name made from the id, so player 42 uses "player-42". Only
        // players in playerMarks get one.
        if (playerMarks.count(playerId) != 0)
            items.push_back(Poker::scl::CGridCellData{CStringUtf8("player-") + tournamentListsDecimal(playerId), nullptr, {}});
    }
    else if (column == "country-flag")
    {
        const Poker::CCountryInfo country = data->countries().getCountryInfo(countryId);
        const bool known = country.m_id != 0 && !country.m_isoCode.empty();
        items.push_back(Poker::scl::CGridCellData{known ? country.m_isoCode : CStringUtf8("??"), nullptr, {}});
    }
    return items;
}

std::vector<Poker::scl::CGridCellData> CTournamentLobby::getCellIcons(Poker::scl::CGrid& grid, std::int32_t row,
                                                                     const CStringUtf8& column)
{
    // The bounds checks below let a stale row fall through to an empty list, as getCellText does
    // with an empty text.
    if (row < 0)
        return {};
    const auto index = static_cast<std::size_t>(row);
    if (&grid == &detailsList && index < tablePlayers.size())
    {
        const Poker::utils::CTablePlayerInfoEx& player = tablePlayers[index];
        return playerIcons(tournament(), player.m_playerId, player.m_bounty, player.m_pro, player.m_playerCountryId,
                           column);
    }
    if (isPlayerList(grid) && index < players.size())
    {
        const Poker::CPlayerInTournamentInfo& player = players[index];
        return playerIcons(tournament(), player.m_id, player.m_bounty, player.m_pro, player.m_playerCountryId, column);
    }
    if (&grid == &prizeDistributionList && column == "prize" && index < prizeRows.size())
    {
        const Poker::CTournamentPrizeDistribution& prize = prizeRows[index];
        const Poker::CTournamentInfoEx record = tournament();
        // The info mark stands for a special prize that has a description but no amount. The sum
        // saturates, so very large amounts cannot wrap to a negative value and bring up the mark
        // by mistake.
        const std::int64_t sum = Poker::saturatingAdd(
            Poker::saturatingAdd(prize.m_mainPrizeAmount, prize.m_secondPrizeAmount), prize.m_fiftyFiftyPrizePer100Chips);
        if (prize.m_specialPrize && !record.m_specialPrizeDescription.empty() && sum <= 0)
            return {Poker::scl::CGridCellData{"special-prize-info", nullptr, record.m_specialPrizeDescription}};
    }
    return {};
}

CStringUtf8 CTournamentLobby::getCellToolTip(Poker::scl::CGrid& grid, std::int32_t row, const CStringUtf8& column)
{
    Poker::cdm::CClientDataModel* data = model();
    if (row < 0 || data == nullptr)
        return CStringUtf8();
    const auto index = static_cast<std::size_t>(row);
    // In the info grid only three kinds of row have a tool tip on their value, and it repeats the
    // cell's text. Other rows return empty here and do not reach the general case at the end.
    if (&grid == &infoList && column == "value")
    {
        if (infoRowsBuilder == nullptr)
            return CStringUtf8();
        const std::int32_t kind = infoRowsBuilder->rowType(row);
        if (kind != kStacksRow && kind != kKnockoutRow && kind != kProgressiveKnockoutRow)
            return CStringUtf8();
        return getCellText(grid, row, column);
    }
    if (column == "country-flag")
    {
        std::uint32_t countryId = 0;
        if (&grid == &detailsList && index < tablePlayers.size())
            countryId = tablePlayers[index].m_playerCountryId;
        else if (isPlayerList(grid) && index < players.size())
            countryId = players[index].m_playerCountryId;
        else
            return getCellText(grid, row, column);
        const Poker::CCountryInfo country = data->countries().getCountryInfo(countryId);
        return country.m_id != 0 ? country.m_name : CStringUtf8();
    }
    // The cell shows one of the two amounts, depending on whether the player is out. The tool tip
    // gives both: the bounty on the player first, then the bounties collected.
    if (&grid == &bountyPrizesList && column == "bounty" && index < players.size())
    {
        const Poker::CTournamentInfoEx record = tournament();
        const Poker::CPlayerInTournamentInfo& player = players[index];
        return getStringWithArgs("dlg.tournament-lobby.bounty-column-tooltip",
                                 listsMoneyText(currentBounty(record, player), record.m_bntyMoneyType),
                                 listsMoneyText(player.m_bntyPrize, record.m_bntyMoneyType));
    }
    // The grid shows its tool tips as plain text, so a name with markup stays a name.
    return getCellText(grid, row, column);
}

// ---- Row heights

bool CTournamentLobby::hasRowHeights(Poker::scl::CGrid& grid)
{
    (void)grid;
    // True for every grid, so getRowHeight is the place that tells them apart and returns the
    // default height for those without special rows.
    return true;
}

std::int32_t CTournamentLobby::getRowHeight(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t defaultHeight)
{
    // Only the info grid shrinks its rows to fit. With a client height of 100, 7 rows and a
    // default of 20, the share is 14 and 2 pixels remain, so rows 0 and 1 are 15 high and the rest
    // 14: 2 * 15 + 5 * 14 = 100.
    if (&grid != &infoList || !infoList.isValid())
        return defaultHeight;
    const std::int32_t count = getRowCount(grid);
    if (count <= 0)
        return defaultHeight;
    const std::int32_t height = infoList.clientRect().height;
    const std::int32_t share = height / count;
    // Rows are made smaller but never larger than the default, so a tall list keeps empty space at
    // the bottom.
    if (share >= defaultHeight)
        return defaultHeight;
    const std::int32_t taller = height - share * count;
    return row < taller ? share + 1 : share;
}

// ---- Refresh hooks: the tip marks and the satellites' buttons

void CTournamentLobby::onRefreshBegin(Poker::scl::CGrid& grid)
{
    // The builder is brought up to date before the refresh, so the row count, the texts and the
    // row types read during it come from the same set of rows.
    if (&grid == &infoList && infoRowsBuilder != nullptr)
        infoRowsBuilder->refresh();
}

void CTournamentLobby::onRefreshEnd(Poker::scl::CGrid& grid)
{
    // Marks and buttons are placed at the end because they depend on the finished rows: the marks
    // on cell positions and text, the buttons on the order of the satellites.
    if (&grid == &infoList)
        updateTipMarks();
    else if (&grid == &satellitesList)
        updateSatelliteButtons();
}

void CTournamentLobby::updateTipMarks()
{
    if (infoRowsBuilder == nullptr || !infoList.isValid())
        return;
    const Poker::CTournamentInfoEx record = tournament();
    // Built once because two of the marks use it: alone for the starting stack row and as the
    // first part of the text for the stacks row.
    const CStringUtf8 startingStack = getStringWithArg(
        "dlg.tournament-lobby.lbl-starting-stack-tip-row",
        getStringWithArg("dlg.tournament-lobby.lbl-tourn-money", listsChipsText(record.m_startFunds)));
    // Puts the text into the common tip frame. The progressive knockout text has its own string
    // and does not go through this.
    auto tip = [this](const CStringUtf8& text) { return getStringWithArg("dlg.tournament-lobby.lbl-tip-val", text); };
    struct Mark
    {
        std::int32_t kind;
        const char* node;
        bool condition;
    };
    const bool rebuys = (record.m_flags & kListsFlagRebuys) != 0;
    const bool addon = (record.m_flags & kListsFlagAddon) != 0;
    // Each entry ties a kind of info row to its mark in the skin and to the condition under which
    // there is something to explain. A mark whose control is missing in the skin is skipped in the
    // loop.
    const Mark marks[] = {
        {kStacksRow, "/lblrebuystipimg", rebuys || addon},
        {kRebuyRow, "/lbl-rebuy-tooltip-img", rebuys},
        {kAddonRow, "/lbl-addon-tooltip-img", addon},
        {kStartingStackRow, "/lblstackstipimg", record.m_startFunds > 0},
        {kProgressiveKnockoutRow, "/lblprogressknockimg", record.m_bntyUseProgressiveKnockout != 0},
    };
    for (const Mark& mark : marks)
    {
        Poker::scl::IStatic* control = label(mark.node);
        Poker::scl::IWindow* window = listsStaticWindow(control);
        if (!listsHasWindow(window))
            continue;
        // A negative index means the builder has no such row at present, and the mark is hidden
        // even if its condition holds.
        const int row = infoRowsBuilder->rowIndexOf(mark.kind);
        const bool shown = row >= 0 && mark.condition;
        if (shown)
        {
            CStringUtf8 text;
            switch (mark.kind)
            {
            case kStacksRow:
                // The stacks row combines up to three parts in one tip: the starting stack, then
                // rebuys, then the add-on.
                text = tip(startingStack + rebuyTipRow(*this, *infoRowsBuilder, record) + addonTipRow(*this, record));
                break;
            case kRebuyRow:
                text = tip(rebuyTipRow(*this, *infoRowsBuilder, record));
                break;
            case kAddonRow:
                text = tip(addonTipRow(*this, record));
                break;
            case kStartingStackRow:
                text = tip(startingStack);
                break;
            default:
                // The part is stored as a fraction and shown as a percentage. Thirteen significant
                // digits drop the rounding noise of the multiplication: 0.5 becomes 50, and 0.07
                // times 100, which comes out slightly above 7 in a double, is still written as 7.
                text = getStringWithArgs(
                    "dlg.tournament-lobby.lbl-progressive-knockout-tooltip",
                    listsMoneyText(record.m_bntyKnockoutValue, record.m_bntyMoneyType),
                    CStringUtf8(QString::asprintf("%0.13g", record.m_bntyProgressiveKnockoutPart * 100.0)
                                    .toUtf8()
                                    .constData()));
                break;
            }
            if (auto* tipped = dynamic_cast<Poker::scl::IControl*>(control))
                tipped->setToolTip(text);
            // Placed before it is made visible, so the mark does not appear for a moment at its
            // old position.
            placeTipMark(infoList, row, "value", *control);
        }
        // isHidden equal to shown means the window is in the wrong state. Otherwise no call is
        // made, which avoids needless updates on each refresh.
        if (window->isHidden() == shown)
            window->setVisible(shown);
    }
}

// Sets the mark beside the text of a cell: right after it when the column's alignment is 0,
// otherwise in front of it by an estimate from the number of characters. The size stays as it was;
// only the position changes.
void CTournamentLobby::placeTipMark(Poker::scl::CGrid& list, std::int32_t row, const CStringUtf8& column,
                                    Poker::scl::IStatic& mark)
{
    auto* control = dynamic_cast<Poker::scl::IControl*>(&mark);
    if (control == nullptr || !list.isValid())
        return;
    const double points = list.font().pointSize();
    // Converts points to pixels at 96 dots per inch. A 9 point font gives 12, and the gap of two
    // thirds is then 8.
    const std::int32_t f = static_cast<std::int32_t>(points * 96.0 / 72.0);
    const std::int32_t gap = f * 2 / 3;
    // In the form's coordinates, as the list is.
    const Poker::scl::CPosition cell = list.cellRect(row, column);
    const std::int32_t listRight = list.currentPosition.right();
    Poker::scl::CPosition place = control->currentPosition;
    const std::int32_t width = place.width;
    const std::int32_t height = place.height;
    const CStringUtf8 text = getCellText(list, row, column);
    // Counted in QString units and not in UTF-8 bytes, so an accented letter of two bytes does not
    // push the mark twice as far.
    const auto characters = static_cast<std::int64_t>(QString::fromUtf8(text.c_str(), static_cast<int>(text.size())).size());
    std::int64_t left = 0;
    if (list.columnAlignment(column) == 0)
    {
        const QFontMetrics metrics(list.font().font());
        const std::int64_t textWidth =
            metrics.horizontalAdvance(QString::fromUtf8(text.c_str(), static_cast<int>(text.size())));
        // Measured with the list's own font, from the cell's left edge and padding to the end of
        // the text plus the gap. The next line keeps the mark within the right edge of the list
        // when the text is long.
        left = std::int64_t{cell.x} + list.cellTextPadding() + textWidth + gap;
        left = std::min<std::int64_t>(left, std::int64_t{listRight} - width);
    }
    else
    {
        // Each character is taken as one font height wide. With the right edge at 400, a gap of 8,
        // 5 characters and a size of 12, the mark starts at 400 - 8 - 60 = 332.
        left = std::int64_t{listRight} - gap - characters * f;
    }
    // Centres the mark vertically in the cell. A mark taller than the cell gives a negative
    // difference and stands out above and below it.
    const std::int64_t top = std::int64_t{cell.y} + (std::int64_t{cell.height} - height) / 2;
    // The stored coordinate is that of the anchor, so the start is shifted accordingly. For a
    // start of 100 and a width of 16 the result is 100 for a start anchor, 108 for centre and 116
    // for end. The clamp comes before the narrowing, so the value fits in 32 bits.
    auto anchored = [](std::int64_t start, std::int32_t size, std::int32_t anchor) {
        const std::int64_t value = anchor == Poker::scl::CPosition::kAnchorCentre ? start + size / 2
                                   : anchor == Poker::scl::CPosition::kAnchorEnd  ? start + size
                                                                                  : start;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -Poker::scl::CPosition::kMaxWidgetExtent,
                                                                  Poker::scl::CPosition::kMaxWidgetExtent));
    };
    place.x = anchored(left, width, place.hAnchor);
    place.y = anchored(top, height, place.vAnchor);
    control->currentPosition = place;
    control->updatePosition();
}

// Finds the tournament behind a pressed button by the button's address. cellControls and
// cellControlSatellites run in parallel, so both must be filled and emptied together. A button
// that is not among them gives 0.
std::uint32_t CTournamentLobby::satelliteOfButton(const Poker::scl::IButton* button) const
{
    for (std::size_t i = 0; i < cellControls.size() && i < cellControlSatellites.size(); ++i)
    {
        if (cellControls[i].get() == button)
            return cellControlSatellites[i];
    }
    return 0;
}

void CTournamentLobby::updateSatelliteButtons()
{
    // The old buttons go first, before any early return, because they were made for the previous
    // rows and would otherwise stay on rows that now show other tournaments.
    releaseCellControls();
    if (!satellitesList.isValid() || satellitesList.columnIndex("control") < 0)
        return;
    const std::int32_t column = satellitesList.columnIndex("control");
    // The column holds buttons, so its width is fixed and cannot be dragged by the user.
    if (Poker::scl::QtCustomHeaderView* header = satellitesList.headerView())
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    updateScreenSizes(this);
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName() + "/btn_satellites_reg";
    // The buttons depend on a node in the skin and on a live table view and model. If any of them
    // is missing, the list is shown without buttons.
    if (!loader.hasNode(node) || satellitesList.tableView() == nullptr || satellitesList.model() == nullptr)
        return;
    const Poker::CTournamentInfoEx record = tournament();
    const bool loggedIn = isLoggedIn();
    // In the final of a multi-flight tournament a player in one flight is offered no other.
    const bool oneFlight = (record.m_flags & kFlagFinal) != 0 && (record.m_flags & kFlagFinalReached) == 0;
    const std::size_t rows = satellites.view().size();
    for (std::size_t row = 0; row < rows; ++row)
    {
        const Poker::CTournamentInfo& satellite = satellites.at(row);
        // A button is offered in state 'G', in state 'S' only for tournament type 'S', and in
        // state 'R' only with the late registration flag. Other rows stay without one.
        const bool open = satellite.m_state == 'G' || (satellite.m_state == 'S' && satellite.m_tournamentType == 'S') ||
                          (satellite.m_state == 'R' && (satellite.m_flags & kFlagLateReg) != 0);
        if (!open)
            continue;
        // Without a login the registered mark is not trusted for the button's wording, and it
        // offers registration.
        const bool registered = loggedIn && satellite.m_playerRegistered != 0;
        // Under the one flight rule the button is left out when another listed flight already has
        // the player. A flight the player is registered in keeps its button, so leaving it remains
        // possible.
        if (!registered && oneFlight)
        {
            bool inOther = false;
            for (std::size_t other = 0; other < rows && !inOther; ++other)
            {
                const Poker::CTournamentInfo& candidate = satellites.at(other);
                // Only rows in the view are searched, so a flight filtered out of the list does
                // not count here.
                inOther = candidate.m_id != satellite.m_id && candidate.m_playerRegistered != 0;
            }
            if (inOther)
                continue;
        }
        const std::int64_t wanted = kSatelliteButtonBase + satellite.m_id;
        // The control id is a signed 32-bit number, so a sum beyond that range becomes -1. Several
        // buttons could then share the id, which does no harm to satelliteOfButton, as it goes by
        // address.
        const std::int32_t id =
            wanted <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(wanted) : -1;
        std::shared_ptr<Poker::scl::IButton> button(Poker::scl::IButton::createInstance(kind(), this, false, false));
        const CStringUtf8 text = getString(registered ? "dlg.tournament-lobby.btn-unregister"
                                                      : "dlg.tournament-lobby.btn-register");
        loader.applyButtonProperties(this, id, node, kListsButtonFlags, text, *button, CStringUtf8(), true);
        Poker::scl::IWindow* window = button->buttonWindow();
        auto* widget = window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
        // Without a Qt widget there is nothing to put into the cell, so the button is dropped
        // before it is recorded in either vector.
        if (widget == nullptr)
            continue;
        // The two pushes belong together: satelliteOfButton pairs the vectors by index.
        cellControls.push_back(button);
        cellControlSatellites.push_back(satellite.m_id);
        // The view row is also the model row, so the button lands beside the satellite it was made
        // for. Any later change of the order or the filter needs the buttons built again.
        satellitesList.tableView()->setIndexWidget(
            satellitesList.model()->index(static_cast<int>(row), column), widget);
    }
    // Runs after the last button is in place, so that the new controls are included in the layout.
    relayout(this);
}

}  // namespace Poker::forms
