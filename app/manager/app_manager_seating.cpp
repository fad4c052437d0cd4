/*
 * Turns the room's notifications into table windows and seats. handleTableNotification passes each
 * kind to its handler, and the handlers share the state returned by tables(): seats waiting for
 * their table, the table of each tournament entry, tables to reopen after login and selections the
 * player gave up. An entry is often written by one handler and used up by another, so the order of
 * writing, opening and erasing matters. Windows are found by the key that CTableOpenGate::tableKey
 * builds from the table and the entry.
 */
#include <exception>
#include <string>

#include "app/manager/app_manager.h"
#include "app/manager/manager_log.h"
#include "app/manager/page_dialog_services.h"
#include "app/notification_pump_base.h"
#include "app/manager/table_seat_options.h"
#include "app/manager/table_window.h"
#include "app/manager/table_window_of.h"
#include "app/manager/tables_state.h"
#include "app/settings_files.h"
#include "app/table_open_gate.h"
#include "app/table_seating.h"
#include "base/log_levels.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/games_cache.h"
#include "datamodel/notification.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/form.h"
#include "scl/window.h"
#include "services/table_window_key.h"
#include "utils/skinned/tournament_texts.h"
#include "app/game_options_holder.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_seat.h"
#include "config/poker_configuration.h"
#include "app/app_manager_helper.h"
#include "protocol/records/tournament_info_ex.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;
using Poker::gui::IPokerDialog;

namespace
{

constexpr const char* kSeatingProductName = "Vantor Poker";
constexpr const char* kTournamentLimitKey = "error-message.too-many-open-tables-tournament";
constexpr std::uint32_t kPlayNowResponseType = 268;
constexpr std::uint32_t kSeatingResultType = 1;
constexpr std::uint32_t kTournamentResultType = 273;
constexpr std::uint32_t kGameReportType = 53;
constexpr std::uint32_t kPlayNowRequestType = 267;
constexpr std::uint32_t kCustomOptionsQueryType = 385;
constexpr std::uint32_t kFullPlayerOptionsListType = 387;
constexpr std::uint32_t kSelectTableType = 9;
constexpr std::uint32_t kGoToTableType = 34;
// Results given to a dialog when the room refuses a selection: the first for the window under the
// table's key, the second for the dialog under the bare table id.
constexpr std::int32_t kCloseRefused = -1;
constexpr std::int32_t kCloseWaiting = 7;
// Own seat flags of a game state: the seat waits for the player's reconnection; the player is away.
constexpr std::uint32_t kSeatWaitsForReconnect = 0x100;
constexpr std::uint32_t kSeatAway = 0x1;

using managerlog::logError;
using managerlog::logInfo;

// An error report with one extra: what the server sent that could not be used.
void reportError(const char* message, const char* key, const std::string& value)
{
    zad::base::logging::CEventReport report(zad::base::logging::reporter::kLevelError);
    report.message() += message;
    zad::base::logging::addCrashReportField(report, key, CStringUtf8(value.c_str()));
}

// Draws the player's attention to the dialog's window unless it is the active one already.
void flashUnlessActive(IPokerDialog* dialog)
{
    // The life check comes before the cast, because dynamic_cast reads the object and must not be
    // used on a destroyed dialog.
    auto* form = dialog != nullptr && IPokerDialog::isAlive(dialog) ? dynamic_cast<Poker::scl::IForm*>(dialog) : nullptr;
    const Poker::scl::IWindow* window = form != nullptr ? form->formWindow() : nullptr;
    if (window == nullptr || !window->isValid() || window->isActiveWindow())
        return;
    form->flash(true);
}

// Table windows close themselves; any other dialog through its form.
void closeDialog(IPokerDialog* dialog, std::int32_t result)
{
    if (ITableWindow* window = tableWindowOf(dialog))
        window->closeTableWindow(result);
    else if (auto* form = dialog != nullptr && IPokerDialog::isAlive(dialog) ? dynamic_cast<Poker::scl::IForm*>(dialog)
                                                                            : nullptr)
        form->close(result);
}

// A Spin&Go: type 'P', or a Sit&Go ('G') whose prize is drawn (distribution 'P'), as the lobby
// lists the Spin&Go levels.
bool isSpinAndGo(const Poker::CTournamentInfo& tournament)
{
    // The prize distribution counts only for type 'G': 'G' with distribution 'P' is one, 'G' with
    // any other is not, and type 'P' is one whatever its distribution.
    return tournament.m_tournamentType == 'P' ||
           (tournament.m_tournamentType == 'G' && tournament.m_prizeDistribution == 'P');
}

}  // namespace

// Runs the handler for the notification's type; types without a case are ignored. The handlers
// check the model and the message themselves, so little is tested here.
void CAppManager::handleTableNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
    case 9:
        // Notifications of this type carry different messages, so the message's own type decides;
        // those that match neither test are left alone.
        if (notification.message() != nullptr && notification.message()->type() == kTournamentResultType)
            onTournamentResultMessage(notification);
        else if (notification.message() != nullptr && notification.message()->type() == kGameReportType)
        {
            // A report whose page is no text opens nothing; the notification goes on.
            try
            {
                if (m_pageDialogs == nullptr ||
                    !m_pageDialogs->showGameReport(dataModel(), notificationPump(), *notification.message()))
                    managerlog::logWarning("A hand's report arrived with no window to show it");
            }
            catch (const std::exception& e)
            {
                managerlog::logError(std::string("A hand's report was not shown: ") + e.what());
            }
        }
        break;
    case 10:
    {
        // Replies are sorted by the request they answer. Two option queries are not handled here,
        // and everything else goes to onSelectTableReply, which drops what is not a table
        // selection. A reply without a request gets type 0 and ends there too.
        const Poker::CMessage* request = notification.request();
        const std::uint32_t type = request != nullptr ? request->type() : 0;
        if (type == kPlayNowRequestType)
            onPlayNowReply(notification);
        else if (type != kCustomOptionsQueryType && type != kFullPlayerOptionsListType)
            onSelectTableReply(notification);
        break;
    }
    case 15:
        // Logged out: the remembered seats and tables go with the session ("fake" is start-up's test).
        if (notification.tag() != "fake" && dataModel() != nullptr && !dataModel()->loginState().isLoggedIn())
            forgetSeatsAtLogout();
        break;
    case 19:
        onNTGoToTable(notification);
        break;
    case 20:
        onNTTablesList();
        break;
    case 21:
        onNTSeatReserved(notification);
        break;
    case 32:
        onNTTournamentDetails(notification);
        break;
    case 38:
        onNTTournamentSitDown(notification);
        break;
    case 50:
        onNTPlayerTablesInfo(notification);
        break;
    case 51:
        onNTPlayerSeated(notification);
        break;
    case 63:
        onNTWaitListAnswer(notification);
        break;
    case 82:
        // The replay a window asked for starts with every seat where the table has it.
        if (ITableWindow* replay =
                tableWindowOf(openReplay(notification.uintValue(Poker::cdm::CNotification::kTag), 0, notification.objectId())))
            replay->setSeatShift(0, false);
        break;
    default:
        break;
    }
}

void CAppManager::setPendingSeat(std::uint32_t tableId, std::int32_t seat)
{
    // Replaces an earlier seat for the same table. The stored value may also be kNoSeatIndex: the
    // table is then still awaited, but no seat is taken when it opens.
    tables().pendingSeats[tableId] = seat;
}

bool CAppManager::hasPendingSeat(std::uint32_t tableId) const
{
    return tables().pendingSeats.count(tableId) != 0;
}

void CAppManager::clearPendingSeats()
{
    tables().pendingSeats.clear();
}

// Looks up the table by tournament and then by entry, as one player can hold several entries.
// tableId is written only when the result is true.
bool CAppManager::tournamentEntryTable(std::uint32_t tournamentId, std::uint32_t entryIndex,
                                       std::uint32_t& tableId) const
{
    const auto& windows = tables().tournamentTableWindows;
    const auto tournament = windows.find(tournamentId);
    if (tournament == windows.end())
        return false;
    const auto entry = tournament->second.find(entryIndex);
    if (entry == tournament->second.end())
        return false;
    tableId = entry->second.first;
    return true;
}

// Opens the window of the table the room sends the player to, or finds the one already open. The
// order is: know the table, drop an answer the player no longer wants, record a tournament place,
// check the limit, open, and last take a remembered seat.
void CAppManager::onNTGoToTable(const Poker::cdm::CNotification& notification)
{
    auto* model = dataModel();
    if (model == nullptr)
        return;
    const std::uint32_t tableId = notification.objectId();
    const std::uint32_t entry = notification.uintParam();
    std::int32_t seat = notification.intParam();
    Poker::CTableInfo table = model->tables().getTableInfo(tableId);
    // A table missing from the cache has id 0. The model may still hold its data from the pending
    // go-to-table, and takePendingGoToTable then fills in table.
    if (table.m_id == 0 && !model->takePendingGoToTable(tableId, table))
    {
        logError("onNTGoToTable: the table " + std::to_string(tableId) + " not found!");
        reportError("onNTGoToTable:: Table not found", "tableId", std::to_string(tableId));
        return;
    }
    TablesState& state = tables();
    const CStringUtf8 key = CTableOpenGate::tableKey(table, entry);
    // The room answers a selection whose window the player has closed since: nothing opens (the
    // window's close has left the table at the room already).
    const std::string keyText(key.c_str(), key.size());
    if (notification.uintValue("srcMsgId") != 0 && state.selectionsGivenUp.count(keyText) != 0 &&
        findPokerDialog(key, false) == nullptr)
    {
        // The mark stays while another selection of the same table and entry is pending, because
        // the answer to that one has to be dropped as well.
        if (!model->isTableEntryRequestPending(kSelectTableType, tableId, entry))
            state.selectionsGivenUp.erase(keyText);
        return;
    }
    // Noted before seat is overwritten below; afterwards a wish to open without a seat and a wrong
    // index would look the same.
    const bool withoutSeat = seat == kOpenWithoutSeat;
    const bool entryKeyed = (table.m_flags & Poker::CTableInfoPermanent::kFlagF) != 0;
    // onNTTournamentSitDown reads this record later to find the window the player is being moved
    // from. The second value tells whether the window key uses the entry.
    if (table.m_tour != 0 && model->currentPlayerId() != 0)
        state.tournamentTableWindows[table.m_tour][entry] = {table.m_id, entryKeyed};
    // kOpenWithoutSeat also ends up here, but it is expected, so only other values are logged and
    // reported.
    if (!isValidSeatIndex(seat, table.m_seats))
    {
        if (!withoutSeat)
        {
            logError("seatIdx is wrong: " + std::to_string(seat));
            reportError("seatIdx is wrong", "seatIdx", std::to_string(seat));
        }
        seat = kNoSeatIndex;
    }

    const std::uint32_t limit = static_cast<std::uint32_t>(getMaxTableDialogs());
    // The limit applies only to a window that would be new. With a limit of 4, one casino game and
    // three cash tables stop a fifth window, while a table already open goes on.
    if (countOpenCasinoGames() + countOpenCashTables() >= limit && findPokerDialog(key, false) == nullptr)
    {
        showTableLimitError(table, limit);
        return;
    }

    IPokerDialog* dialog = openTableWindow(table, entry, withoutSeat, static_cast<std::uint32_t>(seat));
    // An opening without a seat leaves a remembered seat in the map for a later notification.
    if (withoutSeat)
        return;
    const auto pending = state.pendingSeats.find(tableId);
    if (pending == state.pendingSeats.end())
        return;
    // Copied and erased before the seat is taken, so the same remembered seat cannot be used a
    // second time.
    const std::int32_t remembered = pending->second;
    state.pendingSeats.erase(pending);
    ITableWindow* window = tableWindowOf(dialog);
    if (window != nullptr && remembered != kNoSeatIndex && isValidSeatIndex(remembered, table.m_seats))
        window->takeSeat(static_cast<std::uint32_t>(remembered), 1);
}

void CAppManager::showTableLimitError(const Poker::CTableInfo& table, std::uint32_t limit)
{
    auto* model = dataModel();
    CStringUtf8 text;
    // The tournament text names the tournament and is used only when the string bundle has it;
    // otherwise the general text serves tournament tables too.
    if (table.m_tour != 0 && model != nullptr && hasString(kTournamentLimitKey))
        text = CStringBundle::getGlobalTextWithArgs(
            kTournamentLimitKey,
            Poker::utils::tournamentDisplayName(model->tournaments().getTournamentInfo(table.m_tour)), limit);
    else
        text = CStringBundle::getGlobalTextWithArgs("error-message.too-many-open-tables", limit);
    TablesState& state = tables();
    if (state.services != nullptr)
        state.services->showError(defaultTableParent(), text, kSeatingProductName);
    else
        showErrorMessage(text, kSeatingProductName, MessageCallback(), true);
}

// Sends the options of the window the player was just seated in, such as mucking and running it
// twice, as game commands. Without a live window that holds options there is nothing to send.
void CAppManager::onNTPlayerSeated(const Poker::cdm::CNotification& notification)
{
    auto* model = dataModel();
    if (model == nullptr)
        return;
    const std::uint32_t tableId = notification.objectId();
    const std::uint32_t entry = notification.uintParam();
    const Poker::CTableInfo table = model->tables().getTableInfo(tableId);
    IPokerDialog* dialog = findPokerDialog(CTableOpenGate::tableKey(table, entry), false);
    auto* options = dialog != nullptr && IPokerDialog::isAlive(dialog)
                        ? dynamic_cast<Poker::gui::CGameOptionsHolder*>(dialog)
                        : nullptr;
    if (options == nullptr)
        return;
    const SeatedWindowOptions seated{options->getMuckLosingHand(), options->getRunItTwice()};
    try
    {
        // One try block covers the whole loop: the first command that throws ends it, and the
        // commands before it have already gone out.
        for (const std::int32_t command :
             seatedWindowCommands(seated, table.m_gameType, table.m_potType, table.m_moneyType))
            model->requestPlayerGameCommand(tableId, entry, command, static_cast<IQueuedNotificationSink*>(this));
    }
    catch (const std::exception& error)
    {
        logError(std::string("The seated window's options were not sent: ") + error.what());
    }
}

// Goes through the remembered seats after new tables have arrived. An open window takes its seat
// at once, a closed table is opened, and a table still unknown keeps its entry for the next list.
void CAppManager::onNTTablesList()
{
    auto* model = dataModel();
    if (model == nullptr)
        return;
    TablesState& state = tables();
    // Opening a table may change the map (the limit, a go-to-table at once): walk a copy of the
    // ids and look each one up again.
    std::vector<std::uint32_t> ids;
    for (const auto& entry : state.pendingSeats)
        ids.push_back(entry.first);
    for (const std::uint32_t tableId : ids)
    {
        // An earlier round may have erased this id while opening its table, so a missing entry is
        // skipped.
        const auto pending = state.pendingSeats.find(tableId);
        if (pending == state.pendingSeats.end())
            continue;
        const Poker::CTableInfo table = model->tables().getTableInfo(tableId);
        if (table.m_id == 0)
            continue;
        IPokerDialog* dialog = findPokerDialog(CTableOpenGate::tableKey(table, 0), false);
        if (ITableWindow* window = tableWindowOf(dialog))
        {
            // The seat is copied first because erase makes the iterator invalid.
            const std::int32_t seat = pending->second;
            state.pendingSeats.erase(pending);
            if (seat != kNoSeatIndex && isValidSeatIndex(seat, table.m_seats))
                window->takeSeat(static_cast<std::uint32_t>(seat), 0);
        }
        else
        {
            // The entry stays in the map here: onNTGoToTable uses it up once the room's answer
            // brings the window.
            openTable(table, 0, defaultTableParent(), true);
        }
        if (state.pendingSeats.empty())
            break;
    }
}

// Acts on the answer to a play-now request. A refusal shows the server's text, and a low balance
// turns it into a question that leads to the cashier. A success goes through the offered seats and
// takes, opens or remembers each one.
void CAppManager::onPlayNowReply(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* reply = notification.message();
    const Poker::CMessage* request = notification.request();
    auto* model = dataModel();
    // Only replies to requests this manager made itself are handled. The requester is compared as
    // the same IQueuedNotificationSink base pointer that was given with the request.
    if (model == nullptr || reply == nullptr || request == nullptr || reply->type() != kPlayNowResponseType
        || notification.requester() != static_cast<IQueuedNotificationSink*>(this))
        return;
    const CStringUtf8 serverCaption = CStringBundle::getGlobalText("common-string.server");
    if (!reply->valueHolder<bool>("success").value())
    {
        const CStringUtf8 text = reply->valueHolder<CStringUtf8>("text").value();
        if (Poker::common::CPokerConfiguration::instance()->useGoogleAnalytics())
            reportAnalyticsException(text, false);
        // Low cash is the one refusal the player can act on, so it becomes a question; the rest
        // are plain warnings.
        if (!reply->valueHolder<bool>("isLowCash").value())
        {
            showWarningMessage(text, serverCaption, MessageCallback(), true);
            return;
        }
        showQuestionMessage(text, serverCaption,
                            [this](bool yes) {
                                if (yes && m_helper != nullptr)
                                    m_helper->openCashier(dataModel());
                            },
                            true);
        return;
    }
    try
    {
        TablesState& state = tables();
        const bool withSitdown = request->valueHolder<bool>("withSitdown").value();
        bool askTables = false;
        for (const Poker::CTableSeat& offer :
             reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CTableSeat>::Holder>("tableSeats").values())
        {
            const Poker::CTableInfo table = model->tables().getTableInfo(offer.m_tableId);
            // A seat the table does not have is no seat; unknown tables are checked when they come.
            const std::int32_t offered =
                offer.m_seatIdx > static_cast<std::uint32_t>(kNoSeatIndex)
                        || (table.m_id != 0 && !isValidSeatIndex(static_cast<std::int32_t>(offer.m_seatIdx), table.m_seats))
                    ? kNoSeatIndex
                    : static_cast<std::int32_t>(offer.m_seatIdx);
            // A rummy play-now seats the player with the answer: the window opens without a seat.
            const std::int32_t remembered = withSitdown ? kNoSeatIndex : offered;
            if (table.m_id == 0)
            {
                // Nothing can be opened without the table's data. The seat waits under the table
                // id until onNTTablesList finds the table in a list.
                state.pendingSeats[offer.m_tableId] = remembered;
                askTables = true;
                continue;
            }
            if (ITableWindow* window = tableWindowOf(findPokerDialog(CTableOpenGate::tableKey(table, 0), false)))
            {
                // An open window takes the seat directly, so nothing is put into pendingSeats and
                // nothing is opened.
                if (offered != kNoSeatIndex)
                    window->takeSeat(static_cast<std::uint32_t>(offered), 0);
                continue;
            }
            // Must be stored before openTable, because the room's go-to-table can be handled at
            // once and looks for the entry then.
            state.pendingSeats[table.m_id] = remembered;
            openTable(table, 0, mainDialog(), true);
        }
        // The lists of the strategy's game types bring the unknown tables; asked once per answer.
        if (askTables)
        {
            // One list is requested for each game type of the strategy. A strategy that gives no
            // types leads to a single request with type 0, so the remembered tables still get a
            // list.
            const std::vector<std::int32_t> types =
                playNowGameTypes(request->valueHolder<CStringUtf8>("strategy").value());
            for (const std::int32_t type : types)
                model->requestTablesList(type, true, static_cast<IQueuedNotificationSink*>(this));
            if (types.empty())
                model->requestTablesList(0, true, static_cast<IQueuedNotificationSink*>(this));
        }
    }
    catch (const std::exception& error)
    {
        showErrorMessage(CStringBundle::getGlobalTextWithArgs("error-message.play-now.unknown-error",
                                                              CStringUtf8(error.what())),
                         serverCaption, MessageCallback(), true);
    }
}

// Ends a table selection the room has answered. It first settles whether the given-up mark can go,
// then closes the waiting windows if the answer is a refusal.
void CAppManager::onSelectTableReply(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* reply = notification.message();
    const Poker::CMessage* request = notification.request();
    auto* model = dataModel();
    if (model == nullptr || reply == nullptr || request == nullptr || request->type() != kSelectTableType)
        return;
    const std::uint32_t tableId = request->valueHolder<unsigned int>("tableId").value();
    const std::uint32_t entry = request->valueHolder<unsigned int>("playerEntryIdx").value();
    Poker::CTableInfo table = model->tables().getTableInfo(tableId);
    // The id is set by hand because a table missing from the cache comes back with id 0, and the
    // key built from it would match no window.
    table.m_id = tableId;
    // Whatever the answer, a closed window's selection is over once no other one of it is pending.
    // A table's answer also comes as a notice of its own (NTGoToTable), which may be handled before
    // or after this reply: that notice drops the answer and then forgets the selection, so the
    // window stays closed whichever comes first.
    const bool noticeComes = reply->type() == kGoToTableType &&
                             reply->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value().m_id == tableId &&
                             reply->uintHolder("playerEntryIdx").value() == entry;
    if (!noticeComes && !model->isTableEntryRequestPending(kSelectTableType, tableId, entry))
    {
        const CStringUtf8 key = CTableOpenGate::tableKey(table, entry);
        tables().selectionsGivenUp.erase(std::string(key.c_str(), key.size()));
    }
    // A refusal is a result message with a code other than 0. Code 0 and other kinds of reply
    // leave the windows open.
    if (reply->type() != kSeatingResultType || reply->valueHolder<int>("resultCode").value() == 0)
        return;
    // The table may have a window under its full key and a dialog under its bare decimal id. Both
    // are closed, each with its own result.
    closeDialog(findPokerDialog(CTableOpenGate::tableKey(table, entry), false), kCloseRefused);
    closeDialog(findPokerDialog(Poker::gui::toDecimalString(tableId), false), kCloseWaiting);
}

// The room keeps a seat for the player. An open window takes it straight away; otherwise the
// player is asked through the wait-list confirmation.
void CAppManager::onNTSeatReserved(const Poker::cdm::CNotification& notification)
{
    auto* model = dataModel();
    if (model == nullptr)
        return;
    const std::uint32_t tableId = notification.objectId();
    std::int32_t seat = notification.intParam();
    const std::uint32_t entry = notification.uintValue("playerEntryIdx");
    TablesState& state = tables();
    // The reservation replaces any seat remembered earlier for this table, so a later opening
    // cannot take the old one.
    state.pendingSeats.erase(tableId);
    Poker::CTableInfo table = model->tables().getTableInfo(tableId);
    // Without its id an uncached table could not be looked up by key; the seat test below still
    // uses whatever m_seats the cache gave.
    table.m_id = tableId;
    // A seat the table does not have cannot be taken: the table opens without one, and the player
    // hears that the reservation failed rather than waiting for a seat that never comes.
    const bool seatWrong = !isValidSeatIndex(seat, table.m_seats);
    if (seatWrong)
    {
        logError("seatIdx is wrong: " + std::to_string(seat));
        reportError("seatIdx is wrong", "seatIdx", std::to_string(seat));
        seat = kNoSeatIndex;
    }
    // The window is tested, not the dialog, so a dialog under the key that is no table window
    // counts as no window.
    if (IPokerDialog* dialog = findPokerDialog(CTableOpenGate::tableKey(table, entry), false);
        ITableWindow* window = tableWindowOf(dialog))
    {
        if (seat != kNoSeatIndex)
            window->takeSeat(static_cast<std::uint32_t>(seat), 1);
        else if (seatWrong)
        {
            const CStringUtf8 text = CStringBundle::getGlobalText("error-message.operation-failed");
            if (state.services != nullptr)
                state.services->showError(dialog, text, kSeatingProductName);
            else
                showErrorMessage(text, kSeatingProductName, MessageCallback(), false);
        }
        return;
    }
    // For these tables the window key depends on the entry; without an open window no confirmation
    // is shown.
    if ((table.m_flags & Poker::CTableInfoPermanent::kFlagF) != 0)
        return;
    flashUnlessActive(mainDialog());
    // The dialog gets the room's timeout, and the player's choice is dealt with in
    // onNTWaitListAnswer. Without services no question is shown.
    if (state.services != nullptr)
        state.services->showWaitListConfirmation(notification.intValue("timeout"), tableId, seat);
}

void CAppManager::onNTWaitListAnswer(const Poker::cdm::CNotification& notification)
{
    auto* model = dataModel();
    if (model == nullptr)
        return;
    const std::uint32_t tableId = notification.objectId();
    const std::int32_t seat = notification.intParam();
    try
    {
        // Any tag other than "OK" gives up the place in the list, so the room need not go on
        // holding it.
        if (notification.tag() != "OK")
        {
            model->requestLeaveWaitList(tableId, static_cast<IQueuedNotificationSink*>(this));
            return;
        }
        Poker::CTableInfo table = model->tables().getTableInfo(tableId);
        table.m_id = tableId;
        // The player may have opened the table while the question was up. The seat is then taken
        // there and no new selection is sent.
        if (ITableWindow* window = tableWindowOf(findPokerDialog(CTableOpenGate::tableKey(table, 0), false)))
        {
            if (seat != kNoSeatIndex && isValidSeatIndex(seat, table.m_seats))
                window->takeSeat(static_cast<std::uint32_t>(seat), 0);
            return;
        }
        // The password the player gave for the table, not its name: a name would only be refused.
        model->requestSelectTable(tableId, 0, model->tables().getTablePassword(tableId),
                                  static_cast<IQueuedNotificationSink*>(this));
    }
    catch (const std::exception& error)
    {
        logError(std::string("The wait-list answer was not sent: ") + error.what());
    }
}

void CAppManager::setPendingPlayerTablesRequest(std::uint32_t requestId)
{
    setPendingPlayerTablesRequestId(requestId);
}

// Clears what belongs to the session, so the next login does not open the last player's tables.
// With the request id at 0, a late answer to the old request is ignored by onNTPlayerTablesInfo.
void CAppManager::forgetSeatsAtLogout()
{
    TablesState& state = tables();
    state.pendingSeats.clear();
    state.tournamentTablesToReopen.clear();
    setPendingPlayerTablesRequestId(0);
}

void CAppManager::requestTournamentDetailsForReopen(std::uint32_t tournamentId)
{
    // A failure is only logged, so the caller's loop still reaches the other tables.
    try
    {
        requestTournamentLobbyInfo(tournamentId, static_cast<IQueuedNotificationSink*>(this));
    }
    catch (const std::exception& error)
    {
        logError(std::string("The tournament's lobby data were not asked for: ") + error.what());
    }
}

// Reopens the player's tables after login. Cash tables are opened here; tournament tables are only
// noted and wait for the tournament's details, which onNTTournamentDetails handles. Notifications
// for any other request id are ignored.
void CAppManager::onNTPlayerTablesInfo(const Poker::cdm::CNotification& notification)
{
    auto* model = dataModel();
    TablesState& state = tables();
    // The request the core sent at login.
    if (model == nullptr || notification.objectId() == 0 || notification.objectId() != pendingPlayerTablesRequestId())
        return;
    const Poker::cdm::CPlayerTablesEntry answer = model->playerTables().getRequestEntry(notification.objectId());
    const CStringUtf8 playerTag = model->playerState().getAccountInfo().tag;
    const std::uint32_t limit = static_cast<std::uint32_t>(getMaxTableDialogs());
    // Counted once and then raised for each table opened below. With a limit of 4 and 3 open, one
    // more table opens, the count becomes 4 and the next one is skipped.
    std::uint32_t open = countOpenCasinoGames() + countOpenCashTables();
    for (const Poker::cdm::CPlayerTableEntries& listed : answer.tables)
    {
        const Poker::CTableInfo table = model->tables().getTableInfo(listed.tableId);
        if (table.m_id == 0)
            continue;
        const bool entryKeyed = (table.m_flags & Poker::CTableInfoPermanent::kFlagF) != 0;
        if (table.m_tour != 0)
        {
            // Asks for the details once per tournament. The test has to come before the operator[]
            // below, which creates the entry; the other way round, no request would ever go out.
            if (state.tournamentTablesToReopen.count(table.m_tour) == 0)
                requestTournamentDetailsForReopen(table.m_tour);
            auto& entries = state.tournamentTablesToReopen[table.m_tour];
            for (const std::uint32_t entry : listed.entries)
                entries[entry] = {table.m_id, entryKeyed};
            continue;
        }
        if (findPokerDialog(CTableOpenGate::tableKey(table, 0), false) != nullptr)
            continue;
        // A table that requires a player tag is reopened only when the account's tag matches.
        if (table.m_requirePlayerTag && !CTableOpenGate::tagsMatch(table.m_tag, playerTag))
            continue;
        // A selection already on its way will open the table by itself, so a second one is not
        // sent.
        if (open >= limit || model->isRequestPendingFor(kSelectTableType, table.m_id, "tableId", 0))
            continue;
        if (openTable(table, 0, mainDialog(), false))
            ++open;
    }
}

// Finishes for one tournament what onNTPlayerTablesInfo began: opens its lobby, unless an option
// or the type forbids it, and then the noted tables. Details of a tournament that is not waiting
// do nothing.
void CAppManager::onNTTournamentDetails(const Poker::cdm::CNotification& notification)
{
    auto* model = dataModel();
    if (model == nullptr)
        return;
    TablesState& state = tables();
    const std::uint32_t tournamentId = notification.objectId();
    const auto found = state.tournamentTablesToReopen.find(tournamentId);
    if (found == state.tournamentTablesToReopen.end())
        return;
    // Copied because erasing destroys the original. It is erased before anything opens, so a
    // second notification for the same tournament finds nothing to repeat.
    const auto entries = found->second;
    state.tournamentTablesToReopen.erase(found);
    const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tournamentId);
    // In any other state the tables are not opened, and as the note is already erased they are not
    // tried again.
    if (tournament.m_state != 'S' && tournament.m_state != 'R')
        return;
    if (!getDontOpenTournLobbyOnStart() && tournament.m_tournamentType != 'P')
        openTournamentLobby(tournamentId, 0);
    for (const auto& [entry, place] : entries)
    {
        Poker::CTableInfo table = model->tables().getTableInfo(place.first);
        if (table.m_id == 0)
            continue;
        openTable(table, entry, nullptr, true);
    }
}

// Seats a tournament entry at its table and retires the window it came from. The old window is
// found first and its place and option boxes are saved, then the seat is resumed and the new
// window opened, and only then is the old one switched or closed. The old window must last that
// long because its successor takes over its values.
void CAppManager::onNTTournamentSitDown(const Poker::cdm::CNotification& notification)
{
    auto* model = dataModel();
    if (model == nullptr)
        return;
    const std::uint32_t tableId = notification.objectId();
    const std::uint32_t entry = notification.uintParam();
    Poker::CTableInfo table = model->tables().getTableInfo(tableId);
    if (table.m_id == 0 && !model->takePendingGoToTable(tableId, table))
    {
        logError("onNTTournamentSitDown: the table " + std::to_string(tableId) + " not found!");
        reportError("onNTTournamentSitDown:: Table not found", "tableId", std::to_string(tableId));
        return;
    }
    const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(table.m_tour);
    const bool reEntryTournament = isTournamentFlagged(tournament);
    const bool entryKeyed = (table.m_flags & Poker::CTableInfoPermanent::kFlagF) != 0;
    TablesState& state = tables();

    // The table this entry sat at before, or, for a re-entry, the one of the entry before it.
    bool hasPrevious = false;
    std::pair<std::uint32_t, bool> previous;
    std::uint32_t previousEntry = entry;
    bool sameTable = false;
    auto tournamentTables = state.tournamentTableWindows.find(table.m_tour);
    if (tournamentTables != state.tournamentTableWindows.end())
    {
        // The entry's own record comes first. Only a re-entry without one looks at the entry
        // before it: entry 2 looks at entry 1. The test for entry > 0 matters because 0 - 1 in
        // unsigned arithmetic is 4294967295.
        const auto own = tournamentTables->second.find(entry);
        if (own != tournamentTables->second.end())
        {
            previous = own->second;
            hasPrevious = true;
        }
        else if (reEntryTournament && entry > 0)
        {
            const auto before = tournamentTables->second.find(entry - 1);
            if (before != tournamentTables->second.end())
            {
                previous = before->second;
                previousEntry = entry - 1;
                hasPrevious = true;
                // Set only on the re-entry path. An entry that returns to its own table leaves it
                // false and is recognised further down by comparing the dialogs.
                sameTable = previous.first == table.m_id;
            }
        }
    }
    IPokerDialog* previousDialog = nullptr;
    CStringUtf8 previousKey;
    QRect placement;
    // The option boxes of the window left behind, for the window of the new table.
    CTableSeatOptions seatOptions;
    if (hasPrevious)
    {
        logInfo("onNTTournamentSitDown: previous table exist " + std::to_string(previous.first)
                + (sameTable ? " [reentry same table]" : ""));
        // Uses the flag stored with the old record, not that of the new table, because the old
        // window was opened under a key made that way.
        previousKey = Poker::gui::makeTableWindowKey(previous.second, previous.first, false, previousEntry);
        previousDialog = findPokerDialog(previousKey, false);
        if (previousDialog != nullptr)
            logInfo(std::string("onNTTournamentSitDown: previous table dialog exist ") + previousKey.c_str());
        else if (sameTable)
            logInfo("onNTTournamentSitDown: previous table dialog not exist, reentry same table from the lobby of the "
                    "tournament "
                    + std::to_string(table.m_id));
        // The old record goes when its window was found or the same table is used again; otherwise
        // it stays. Erasing the tournament's empty map makes tournamentTables invalid, so later
        // writes go through state.
        if (previousDialog != nullptr || sameTable)
        {
            tournamentTables->second.erase(previousEntry);
            if (tournamentTables->second.empty())
                state.tournamentTableWindows.erase(tournamentTables);
        }
        if (ITableWindow* window = tableWindowOf(previousDialog))
        {
            // Without a layout window the rectangle keeps its default, which is empty.
            if (ILayoutTableWindow* layout = window->layoutWindow())
                placement = layout->windowRect();
            window->saveSeatOptions(seatOptions);
        }
    }

    // A failed subscription is logged and the seating goes on, so the player still gets the
    // window.
    try
    {
        model->requestSubscribeTable(table.m_id, entry, table.m_name, static_cast<IQueuedNotificationSink*>(this));
    }
    catch (const std::exception& error)
    {
        logError(std::string("onNTTournamentSitDown: the table was not subscribed: ") + error.what());
    }
    // Set when the seat waits for the player's reconnection: the old window then leaves quietly.
    const bool reconnected = resumeTournamentSeat(table.m_id, entry);
    // Leaving is held back only when the seat was reconnected and there is an old window that
    // could send the command.
    const bool preventLeave = reconnected && previousDialog != nullptr;
    if (reconnected)
        logInfo(std::string(preventLeave ? "onNTTournamentSitDown: reconnect after tmpDisconnected, prevent leave table "
                                           "command "
                                         : "onNTTournamentSitDown: first sitdown ")
                + std::to_string(table.m_id));

    // Skipped only when the same table is entered again and its window is still open: that window
    // is reused below instead of opening a second one.
    if (!(sameTable && previousDialog != nullptr))
    {
        state.tournamentTableWindows[table.m_tour][entry] = {table.m_id, entryKeyed};
        ITableWindow* switched = nullptr;
        // For a further entry at another table, a window may already be open under the new key; it
        // is then switched to the entry.
        if (reEntryTournament && !sameTable && entry != 0)
            switched = tableWindowOf(findPokerDialog(CTableOpenGate::tableKey(table, entry), false));
        if (switched != nullptr)
        {
            switched->switchEntry(entry);
        }
        else
        {
            // The window about to be replaced makes room for its successor.
            const std::uint32_t limit =
                static_cast<std::uint32_t>(getMaxTableDialogs()) + (previousDialog != nullptr ? 1u : 0u);
            // With a maximum of 4 and four windows open, one of them the old one, the limit is 5
            // and 4 < 5 lets the new window open. The message shown otherwise names the real
            // maximum of 4.
            if (countOpenCasinoGames() + countOpenCashTables() < limit)
                openTournamentTableWindow(table, entry, isSpinAndGo(tournament),
                                          previousDialog != nullptr ? &placement : nullptr,
                                          tableWindowOf(previousDialog) != nullptr ? &seatOptions : nullptr);
            else
                showTableLimitError(table, static_cast<std::uint32_t>(getMaxTableDialogs()));
        }
    }

    // The rest concerns only the old window; without one the work is done.
    ITableWindow* previousWindow = tableWindowOf(previousDialog);
    if (previousWindow == nullptr)
        return;
    if (sameTable)
    {
        // The window stays and only changes its entry. The record is written again because the one
        // for the earlier entry was erased above.
        previousWindow->switchEntry(entry);
        state.tournamentTableWindows[table.m_tour][entry] = {table.m_id, entryKeyed};
        const CStringUtf8 newKey = CTableOpenGate::tableKey(table, entry);
        logInfo(std::string("onNTTournamentSitDown: previous table reentry ") + previousKey.c_str() + ", "
                + newKey.c_str());
        // When the key contains the entry, the dialog has to be registered under the new key, or
        // later lookups for this entry would miss it.
        if (newKey != previousKey)
            changePokerDialogId(previousKey, newKey);
        return;
    }
    // Seated again at the table whose window is open (a reconnection): that window is the new one.
    if (findPokerDialog(CTableOpenGate::tableKey(table, entry), false) == previousDialog)
        return;
    logInfo(std::string(preventLeave ? "onNTTournamentSitDown: previous table close [prevent leave table command] "
                                     : "onNTTournamentSitDown: previous table close [need leave table command] ")
            + previousKey.c_str());
    // Set before closing, so that it is already in force when the window closes. When the seat was
    // resumed by reconnection, a leave command would give it up again.
    previousWindow->setLeaveSuppressed(preventLeave);
    previousWindow->closeTableWindow(-1);
}

// A placement means the window replaces an earlier one: it opens in that place and inherits the
// option boxes. Without a placement it is a first window, which for a Spin&Go may also have to
// show the prize pools.
void CAppManager::openTournamentTableWindow(const Poker::CTableInfo& table, std::uint32_t entry, bool spinAndGo,
                                            const QRect* placement, const CTableSeatOptions* seatOptions)
{
    const CStringUtf8 key = CTableOpenGate::tableKey(table, entry);
    if (placement != nullptr)
    {
        logInfo(std::string("onNTTournamentSitDown: showTableDlg [1], ") + key.c_str());
        // A window already open for the new table keeps its own boxes (a reconnection finds the
        // replaced window itself under the key).
        const bool known = findPokerDialog(key, false) != nullptr;
        ITableWindow* window = tableWindowOf(openTableWindow(table, entry, true, kNoSeat, placement));
        // The boxes are copied only into a window that did not exist before the call, which is why
        // known is read first.
        if (window != nullptr && !known && seatOptions != nullptr)
            window->restoreSeatOptions(*seatOptions);
        return;
    }
    // A Spin&Go's prize pools are on its lobby; without one the table window shows them.
    bool lobbyOpen = false;
    if (spinAndGo && m_helper != nullptr)
    {
        std::vector<IPokerDialog*> lobbies;
        // Searches by the tournament's id; one lobby found is enough to leave the prize pools to
        // it.
        m_helper->findTournamentLobbies(lobbies, table.m_tour, this);
        lobbyOpen = !lobbies.empty();
    }
    logInfo(std::string("onNTTournamentSitDown: showTableDlg [2], ") + key.c_str());
    ITableWindow* window = tableWindowOf(openTableWindow(table, entry, true, kNoSeat));
    if (!spinAndGo || lobbyOpen || window == nullptr)
        return;
    const auto& pools = spinPrizePools();
    const auto found = pools.find(table.m_tour);
    // A tournament without known pools gets an empty list, so the window is told in either case.
    window->setSpinPrizePools(found != pools.end() ? found->second : std::vector<std::int64_t>());
}

// Tries to take back the seat the player already holds in the latest game at this table. The
// result is true only when a reconnection request was sent; the caller then keeps the old window
// from leaving the table.
bool CAppManager::resumeTournamentSeat(std::uint32_t tableId, std::uint32_t entry)
{
    auto* model = dataModel();
    if (model == nullptr)
        return false;
    const Poker::cdm::CGameCursor position = model->getLatestGamePosition(tableId, entry, false);
    // Without a current game there is no seat state to read, so nothing is resumed.
    if (position.gameId == 0)
        return false;
    const std::shared_ptr<const Poker::CClientGameStateBase> state = model->games().lastState(position.gameId, false);
    if (state == nullptr)
        return false;
    // Player id 0 is nobody's: it would match every empty seat.
    const std::uint32_t playerId = model->currentPlayerId();
    if (playerId == 0)
        return false;
    const std::uint32_t seat = state->seatIndexOfPlayer(playerId);
    // The index comes from the state but is still checked against the list before it is used
    // there.
    if (seat == Poker::CClientGameStateBase::kNoSeat || seat >= state->seats.size())
        return false;
    const std::uint32_t flags = state->seats[seat].flags;
    void* requester = static_cast<IQueuedNotificationSink*>(this);
    try
    {
        // The server kept the seat through a lost connection: taking it back is a reconnection,
        // and the window of the table left must not send the leave-table command.
        if ((flags & kSeatWaitsForReconnect) != 0)
        {
            model->requestSeatReconnect(tableId, entry, static_cast<std::int32_t>(seat), CStringUtf8(), requester);
            return true;
        }
        // Reached only when the reconnect bit is clear: flags 0x101 lead to the reconnection
        // alone. Returning from away still gives false, so the old window leaves in the usual way.
        if ((flags & kSeatAway) != 0)
        {
            logInfo("onNTTournamentSitDown: return from away " + std::to_string(tableId));
            model->requestReturnFromAway(tableId, entry, requester);
        }
    }
    catch (const std::exception& error)
    {
        // A request that throws counts as not resumed, and the result stays false.
        logError(std::string("onNTTournamentSitDown: the seat was not resumed: ") + error.what());
    }
    return false;
}

// Shows a tournament's result where the player is most likely to look: in the window of that
// entry, else over the tournament's lobby, else over the main dialog.
void CAppManager::onTournamentResultMessage(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* message = notification.message();
    if (message == nullptr || message->type() != kTournamentResultType)
        return;
    const std::uint32_t tournamentId = message->valueHolder<unsigned int>("tournamentId").value();
    const std::uint32_t entry = message->valueHolder<unsigned int>("playerEntryIdx").value();
    const bool withPrize = message->valueHolder<bool>("withPrize").value();
    const CStringUtf8 text = message->valueHolder<CStringUtf8>("text").value();
    if (tournamentId != 0)
    {
        std::vector<IPokerDialog*> windows;
        findPokerDialogs(windows, TableDialogFilter{false, tournamentId, true, false});
        for (IPokerDialog* dialog : windows)
        {
            ITableWindow* window = tableWindowOf(dialog);
            // Several entries of one tournament can have windows at the same time, so the entry
            // must match before the result is shown there.
            if (window != nullptr && window->windowEntryIndex() == entry)
            {
                window->showTournamentResult(text, withPrize);
                return;
            }
        }
    }
    IPokerDialog* owner = findPokerDialog(makeTournamentLobbyKey(tournamentId), false);
    if (owner == nullptr)
        owner = mainDialog();
    auto* form = owner != nullptr && IPokerDialog::isAlive(owner) ? dynamic_cast<Poker::scl::IForm*>(owner) : nullptr;
    // Message boxes still open on the form are closed first, so the result does not compete with
    // older ones.
    if (form != nullptr)
        form->closeMessageBoxes();
    TablesState& state = tables();
    // The prize dialog needs the window services; without them, or without a prize, the same text
    // goes into an ordinary information box.
    if (withPrize && state.services != nullptr)
    {
        state.services->showTournamentPrize(owner, text);
        return;
    }
    const CStringUtf8 caption = CStringBundle::getGlobalText("common-string.gameserver");
    if (form != nullptr)
        form->showInformationAsync(text, caption, nullptr);
    else
        showInformationMessage(text, caption, MessageCallback(), true);
}

}  // namespace Poker::cc
