// The tournament lobby window's actions: registering (after a login, through the register dialog
// or the fast path with the ticket list), unregistering, re-entries, taking a seat, going to a
// table, the cashier, the satellites' buttons, the start watch and the re-subscription after a
// reconnect.
#include "tournaments/lobby/tournament_lobby.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/random_between.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/notification.h"
#include "datamodel/player_state.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/amount_math.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "scl/timer.h"
#include "tournaments/lobby/tournament_info_dialog.h"
#include "tournaments/lobby/tournament_lobby_app.h"
#include "tournaments/lobby/tournament_lobby_rules.h"
#include "tournaments/registration/register_for_tournament_dialog.h"
#include "tournaments/registration/registration_app.h"
#include "utils/skinned/list_cell_rules.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"
#include "utils/skinned/tournament_status_texts.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;
using TicketList = Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder;

// Bit 20 of m_flags. registerClicked sends a record that carries it through the register dialog
// even when fast registration is on.
constexpr std::uint32_t kActionsRapidFlag = 1u << 20;
// The reply type onTicketList accepts; it drops any other type before reading a field.
constexpr std::uint32_t kActionsTicketListResponse = 342;
// A start with this text counts as not set, like an empty one, so startJustPassed returns before
// timeDiff has to parse it.
constexpr const char* kNoStart = "0000-00-00 00:00:00";
constexpr const char* kActionsCaption = "Vantor Poker";

// Keeps the three format flags in one place, so the amounts in these messages and questions read
// alike.
CStringUtf8 actionsMoney(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

CStringUtf8 tournamentActionsDecimal(std::uint32_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// The skin's text with up to seven placeholders.
CStringUtf8 filled(const CStringUtf8& templ, std::initializer_list<CStringUtf8> args)
{
    // The views point into the caller's argument strings, which live until the full call
    // expression ends, so the substitution has to happen before this function returns. Arguments
    // past the seventh are dropped; the longest question, ask-tournament-play1, uses exactly
    // seven.
    std::array<std::string_view, 7> texts{};
    std::size_t count = 0;
    for (const CStringUtf8& arg : args)
    {
        if (count == texts.size())
            break;
        texts[count++] = std::string_view(arg.c_str(), arg.size());
    }
    return zad::base::substituteArgs(templ, texts.data(), count);
}

// Works on its own copy and keeps the order: out levels -1, 3, -1 leave the first and third
// entries. An m_outLevel of -1 marks an entry that is still playing.
std::vector<Poker::CPlayerInTournamentInfo> entriesInPlay(std::vector<Poker::CPlayerInTournamentInfo> entries)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Poker::CPlayerInTournamentInfo& entry) { return entry.m_outLevel != -1; }),
                  entries.end());
    return entries;
}

}  // namespace

bool startJustPassed(const Poker::CTournamentInfo& record, const CStringUtf8& now)
{
    // These tests come before timeDiff because it raises on a text that is no date-time; an unset
    // start must give a plain false.
    if (record.m_state != 'G' || record.m_tournamentType != 'S' || record.m_start.empty() ||
        record.m_start == CStringUtf8(kNoStart))
        return false;
    // Negative once the start has passed. With a start of 12:00:00, a now of 12:00:04 gives -4 and
    // true, 12:00:00 gives 0 and false, and 12:00:11 gives -11 and false.
    const std::int32_t left = zad::base::timeDiff(record.m_start, now);
    return left >= -10 && left <= -1;
}

int resubscribePauseMs(double seconds)
{
    // Clamped first, then rounded, so the result is one of 2000, 3000, 4000 or 5000: 2.4 gives
    // 2000, 3.5 gives 4000 and 7.0 gives 5000.
    return static_cast<int>(std::lround(std::clamp(seconds, 2.0, 5.0))) * 1000;
}

bool CTournamentLobby::stillOpen() const
{
    // A modal run may have closed and deleted the window.
    return Poker::gui::IPokerDialog::isAlive(this) && isValid();
}

void CTournamentLobby::showTournamentInfo()
{
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return;
    CTournamentInfoDialog dialog(data, sink().pump(), data->tournaments().getTournamentInfo(tournamentId));
    // The modal run is the last statement. Code added after it that uses this window would first
    // have to ask stillOpen().
    dialog.runModal(this, true);
}

bool CTournamentLobby::runRegistrationDialog(const Poker::CTournamentInfo& record, CRegistrationChoice& choice)
{
    CRegisterForTournamentDialog dialog(model(), this, record, grantTicketInfo, 0);
    // On any answer but 1, `choice` stays as the caller passed it. After the run the values come
    // from the local dialog and no member of the window is read, since the window may be gone;
    // callers check stillOpen() themselves.
    if (dialog.runModalOverParent() != 1)
        return false;
    choice.tickets = dialog.tickets();
    choice.entryCount = dialog.entryCount();
    choice.conversionUsed = dialog.conversionUsed();
    choice.rate = dialog.exchangeRate();
    return true;
}

void CTournamentLobby::registerChoice(const Poker::CTournamentInfo& record, const CRegistrationChoice& choice)
{
    // The dialog, the fast path and the ticket list reply all end here, so the cap on entries
    // holds for each of them. Without an application object nothing is sent.
    if (ITournamentLobbyApp* app = tournamentLobbyApp())
        app->registerEntries(record, choice.tickets, std::min(choice.entryCount, kMaxPlayerEntries), this,
                             choice.conversionUsed, choice.rate);
}

void CTournamentLobby::registerClicked()
{
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr || !canRegister())
        return;
    ITournamentLobbyApp* app = tournamentLobbyApp();
    if (!isLoggedIn())
    {
        // The click is kept for later only when the login request was accepted. It then starts
        // again from the top, so canRegister and the already-registered test see the state after
        // the login.
        if (app != nullptr && app->requestLogin(this))
            setPendingAction([this] { registerClicked(); });
        return;
    }
    bringToFront(false);
    const Poker::CTournamentInfoEx record = tournament();
    if (data->isRegisteredInTournament(tournamentId))
    {
        showInformation(filled(getString("dlg.tournament-lobby.msg-tournament-registration.already-registered"),
                               {Poker::utils::tournamentDisplayName(record), tournamentActionsDecimal(tournamentId),
                                actionsMoney(record.m_buyIn, record.m_moneyType)}),
                        getString("dlg.tournament-lobby.msg-tournament-registration"));
        return;
    }
    CRegistrationChoice choice;
    const IRegistrationApp* options = registrationApp();
    // Without a registration object this is false, which leads to the dialog.
    const bool fast = options != nullptr && options->fastRegistration();
    // With m_maxEntries 3 and no re-entry flag the player has a number of entries to choose, so
    // the dialog is needed; with the flag set, the same 3 does not force it.
    const bool multiEntry = record.m_maxEntries > 1 && (record.m_flags & kReEntryFlag) == 0;
    if ((record.m_flags & kActionsRapidFlag) != 0 || multiEntry || !fast)
    {
        // stillOpen() is asked after the dialog because registerChoice needs this window. `record`
        // is a local copy and outlives the run either way.
        if (!runRegistrationDialog(record, choice) || !stillOpen())
            return;
    }
    else if (grantTicketInfo.m_id != 0)
    {
        // A ticket handed over with the window pays the registration.
        choice.tickets = {grantTicketInfo};
    }
    else if (record.m_entryMethod == 'M')
    {
        // Entry method 'M' registers at once without a ticket list. The return value tells whether
        // `rate` is to be used.
        choice.conversionUsed = data->getTournamentExchangeRate(record, choice.rate);
    }
    else
    {
        // Set before the request, because onTicketList ignores a reply while this is 0. The
        // registration goes on there, with the default of one entry. Two quick clicks send two
        // requests, but the first reply resets the count to 0 and the second is dropped, so one
        // registration goes out.
        ticketListPending = choice.entryCount;
        data->requestGrantTicketListForTournament(tournamentId, static_cast<Poker::cc::IQueuedNotificationSink*>(this));
        return;
    }
    registerChoice(record, choice);
}

void CTournamentLobby::onTicketList(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* request = notification.request();
    const Poker::CMessage* reply = notification.message();
    if (request == nullptr || reply == nullptr || reply->type() != kActionsTicketListResponse)
        return;
    // Read whole before anything changes: a wrong holder leaves the pending registration.
    const std::uint32_t asked = request->valueHolder<std::uint32_t>("tournamentId").value();
    // The id comes from the request, so a list asked for another tournament does not complete this
    // registration.
    if (asked != tournamentId || ticketListPending == 0)
        return;
    std::vector<Poker::CGrantTicketInfo> tickets = reply->holderAs<TicketList>("items").values();
    CRegistrationChoice choice;
    choice.entryCount = ticketListPending;
    // Cleared before registering, so a further reply finds nothing waiting.
    ticketListPending = 0;
    Poker::utils::sortGrantTickets(tickets);
    choice.tickets = std::move(tickets);
    const Poker::CTournamentInfoEx record = tournament();
    // A record with another id means the cache does not hold this tournament. Nothing is sent
    // then, and the waiting registration is already given up, so the player has to click again. An
    // empty ticket list does not stop the registration.
    if (record.m_id == tournamentId)
        registerChoice(record, choice);
}

// Serves the main tournament and the satellites alike, so the requests below take the id from
// `record` and not from tournamentId.
void CTournamentLobby::askUnregister(const Poker::CTournamentInfo& record, std::uint32_t entries)
{
    Poker::cdm::CClientDataModel* data = model();
    const std::uint32_t count = std::min(entries, kMaxPlayerEntries);
    if (!askQuestion(Poker::utils::askTournamentBuyInText(record, count),
                     getString("dlg.tournament-lobby.msg-tournament-registration-canceling")))
        return;
    // The box ran the event loop: the window and the model may have gone.
    if (!stillOpen() || data != model() || data == nullptr)
        return;
    // Counts down with i one above the entry index, because an unsigned index could not end a loop
    // by going below 0. A count of 3 sends 2, 1, 0; a count of 0 sends nothing.
    for (std::uint32_t i = count; i > 0; --i)
        data->requestUnregisterInTournament(record.m_id, i - 1, static_cast<Poker::cc::IQueuedNotificationSink*>(this));
}

void CTournamentLobby::unregisterClicked()
{
    Poker::cdm::CClientDataModel* data = model();
    const Poker::CTournamentInfoEx record = tournament();
    if (data == nullptr || record.m_state != 'G' || !isLoggedIn() || !data->isRegisteredInTournament(tournamentId))
    {
        // The click came too late, for example because registration has ended or the player is no
        // longer registered. The caption is brought up to date instead of asking a question.
        updateCaption();
        return;
    }
    bringToFront(false);
    askUnregister(record, data->getPlayerTournamentNumber(tournamentId));
}

void CTournamentLobby::registerSatelliteClicked(std::uint32_t satellite)
{
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return;
    // The button identifies a satellite by id, so its row is looked up in the current order of
    // `satellites`. Without a match the selection stays as it was and the click still goes on.
    if (satellitesList.isValid())
    {
        for (std::size_t row = 0; row < satellites.view().size(); ++row)
        {
            if (satellites.at(row).m_id == satellite)
            {
                satellitesList.selectRow(static_cast<std::int32_t>(row));
                break;
            }
        }
    }
    ITournamentLobbyApp* app = tournamentLobbyApp();
    if (!isLoggedIn())
    {
        // After the login the satellite's own click runs again, not the main tournament's.
        if (app != nullptr && app->requestLogin(this))
            setPendingAction([this, satellite] { registerSatelliteClicked(satellite); });
        return;
    }
    const Poker::CTournamentInfoEx record = data->tournaments().getTournamentInfo(satellite);
    // A differing id means the satellite is not in the cache yet. Its information is requested and
    // the click ends; no pending action is stored, so registering takes another click.
    if (record.m_id != satellite)
    {
        if (app != nullptr)
            app->requestTournamentLobbyInfo(satellite, static_cast<Poker::cc::IQueuedNotificationSink*>(this));
        return;
    }
    bringToFront(false);
    // The same button registers and unregisters, depending on the player's present state.
    if (data->isRegisteredInTournament(satellite))
    {
        askUnregister(record, data->getPlayerTournamentNumber(satellite));
        return;
    }
    // Satellites go through the dialog even when fast registration is on. The ticket list path
    // would not work for them, since onTicketList accepts replies for tournamentId alone.
    CRegistrationChoice choice;
    if (runRegistrationDialog(record, choice) && stillOpen())
        registerChoice(record, choice);
}

void CTournamentLobby::askToTakeSeat(const Poker::CTournamentInfoEx& record)
{
    const std::int32_t mt = record.m_moneyType;
    // Both the switch and a positive value are needed; a knockout of 0 is left out of the
    // question.
    const bool knockout = record.m_bntyUseKnockout != 0 && record.m_bntyKnockoutValue > 0;
    const bool fee = record.m_entryFee > 0;
    const std::int64_t buyIn = record.m_buyIn;
    const CStringUtf8 name = Poker::utils::tournamentDisplayName(record);
    const CStringUtf8 id = tournamentActionsDecimal(record.m_id);
    const CStringUtf8 knockoutText = actionsMoney(record.m_bntyKnockoutValue, record.m_bntyMoneyType);
    CStringUtf8 text;
    // Four cases share three texts. With buy-in 1000, fee 100 and knockout 200, play1 gets 1000,
    // 100, 200, 1100 and 1300. With the fee alone play2 gets 1000, 100, 1100, and with the
    // knockout alone 1000, 200, 1200. With neither, play3 gets just 1000. The sums saturate, so
    // huge amounts stop at the limit instead of wrapping.
    if (!knockout && !fee)
        text = filled(getString("dlg.tournament-lobby.ask-tournament-play3"), {name, id, actionsMoney(buyIn, mt)});
    else if (!knockout)
        text = filled(getString("dlg.tournament-lobby.ask-tournament-play2"),
                      {name, id, actionsMoney(buyIn, mt), actionsMoney(record.m_entryFee, mt),
                       actionsMoney(Poker::saturatingAdd(buyIn, record.m_entryFee), mt)});
    else if (!fee)
        text = filled(getString("dlg.tournament-lobby.ask-tournament-play2"),
                      {name, id, actionsMoney(buyIn, mt), knockoutText,
                       actionsMoney(Poker::saturatingAdd(buyIn, record.m_bntyKnockoutValue), mt)});
    else
        text = filled(getString("dlg.tournament-lobby.ask-tournament-play1"),
                      {name, id, actionsMoney(buyIn, mt), actionsMoney(record.m_entryFee, mt), knockoutText,
                       actionsMoney(Poker::saturatingAdd(buyIn, record.m_entryFee), mt),
                       actionsMoney(Poker::saturatingAdd(Poker::saturatingAdd(buyIn, record.m_entryFee),
                                                  record.m_bntyKnockoutValue),
                             mt)});
    bringToFront(false);
    if (!askQuestion(text, getString("dlg.tournament-lobby.msg-tournament-start-confirmation")))
        return;
    Poker::cdm::CClientDataModel* data = model();
    ITournamentLobbyApp* app = tournamentLobbyApp();
    if (!stillOpen() || data == nullptr || app == nullptr)
        return;
    // One confirmation for each entry still playing; entries already out are skipped. The entries
    // are read after the question, so changes made while it was open count.
    for (const Poker::CPlayerInTournamentInfo& entry :
         entriesInPlay(app->playerEntries(tournamentId, data->playerState().getPlayerId())))
        data->requestTournamentConfirm(tournamentId, entry.m_plEntryIdx,
                                       static_cast<Poker::cc::IQueuedNotificationSink*>(this));
}

void CTournamentLobby::takeSeatClicked()
{
    Poker::cdm::CClientDataModel* data = model();
    ITournamentLobbyApp* app = tournamentLobbyApp();
    const Poker::CTournamentInfoEx record = tournament();
    if (data == nullptr || app == nullptr || (record.m_state != 'S' && record.m_state != 'R'))
        return;
    // The question is asked while no entry is confirmed. Once one is, the button goes straight to
    // the tables.
    if (!data->hasConfirmedEntry(tournamentId))
    {
        askToTakeSeat(record);
        return;
    }
    auto* requester = static_cast<Poker::cc::IQueuedNotificationSink*>(this);
    for (const Poker::CPlayerInTournamentInfo& entry :
         entriesInPlay(app->playerEntries(tournamentId, data->playerState().getPlayerId())))
    {
        // Each entry is handled on its own: one seated at a known table gets that table's window,
        // while one without a table, or whose table is not cached, gets a confirmation request.
        if (entry.m_tableId != 0)
        {
            const Poker::CTableInfo table = data->tables().getTableInfo(entry.m_tableId);
            // A lookup that finds nothing shows as a record with another id.
            if (table.m_id == entry.m_tableId)
            {
                if (!app->isTableWindowOpen(table))
                    app->openTable(table, entry.m_plEntryIdx, this, true);
                // Also reached when the window is already open, so a seated entry sends no
                // needless confirmation.
                continue;
            }
        }
        data->requestTournamentConfirm(tournamentId, entry.m_plEntryIdx, requester);
    }
}

void CTournamentLobby::goToClicked()
{
    Poker::cdm::CClientDataModel* data = model();
    ITournamentLobbyApp* app = tournamentLobbyApp();
    // -1 stands for a list without a window as well as for no selection. The row is also checked
    // against the records, which may have become fewer since it was selected.
    const std::int32_t row = tablesList.isValid() ? tablesList.selectedRow() : -1;
    if (data == nullptr || app == nullptr || row < 0 || static_cast<std::size_t>(row) >= tables.records().size())
        return;
    const Poker::CTableInfo table = tables.records()[static_cast<std::size_t>(row)];
    bool opened = false;
    // Several entries of the player can sit at the selected table, and the table is opened for
    // each. With entries 0 and 2 there, openTable runs twice; with none there it runs once, with
    // entry 0.
    for (const Poker::CPlayerInTournamentInfo& entry : app->playerEntries(tournamentId, data->playerState().getPlayerId()))
    {
        if (entry.m_tableId != table.m_id)
            continue;
        app->openTable(table, entry.m_plEntryIdx, this, true);
        opened = true;
    }
    if (!opened)
        app->openTable(table, 0, this, true);
}

void CTournamentLobby::showCashier()
{
    if (!isLoggedIn())
    {
        ITournamentLobbyApp* app = tournamentLobbyApp();
        // After an accepted login the cashier request runs again by itself; a refused one leaves
        // nothing pending.
        if (app != nullptr && app->requestLogin(this))
            setPendingAction([this] { showCashier(); });
        return;
    }
    if (IRegistrationApp* cashier = registrationApp())
        cashier->openCashier(this);
}

void CTournamentLobby::onClick(Poker::scl::IButton* clicked)
{
    if (clicked == nullptr)
        return;
    zad::base::callGuarded("CTournamentLobby::onClick", [&] {
        // Satellite buttons are created per row and are not in `buttons`, so they are sorted out
        // first; 0 means one of the fixed buttons below.
        if (const std::uint32_t satellite = satelliteOfButton(clicked); satellite != 0)
        {
            registerSatelliteClicked(satellite);
            return;
        }
        if (clicked == button(kGoTo))
            goToClicked();
        else if (clicked == button(kClose))
            postClose(7);
        else if (clicked == button(kRegister))
            registerClicked();
        else if (clicked == button(kMainLobby))
        {
            if (ITournamentLobbyApp* app = tournamentLobbyApp())
                app->bringMainLobbyToFront();
        }
        else if (clicked == button(kUnregister))
            unregisterClicked();
        else if (clicked == button(kTakeSeat))
            takeSeatClicked();
        else if (clicked == button(kPlayerInfo))
            showWarning(getString("dlg.tournament-lobby.coming-soon"), kActionsCaption);
        else if (clicked == button(kCashier))
            showCashier();
        else if (clicked == button(kTournamentInfo))
            showTournamentInfo();
        else if (clicked == button(kReEntry))
        {
            // Re-entry bypasses registerClicked, which would stop a registered player with the
            // already-registered message.
            Poker::cdm::CClientDataModel* data = model();
            if (ITournamentLobbyApp* app = tournamentLobbyApp(); app != nullptr && data != nullptr)
                app->registerInTournament(tournamentId, data->playerState().getPlayerId(), this);
        }
    });
}

// ---- Timers, subscription, close

void CTournamentLobby::onClockTimer()
{
    updateClock();
    if (infoList.isValid())
        infoList.resort();
    const Poker::CTournamentInfoEx record = tournament();
    // A start that is no date-time is logged there and watched no further this second.
    zad::base::callGuarded("CTournamentLobby::onClockTimer", [&] {
        // The clock ticks once a second, so the lobby information can be asked for on about ten
        // ticks in a row, until the record leaves state 'G' or the start is more than ten seconds
        // past.
        if (startJustPassed(record, Poker::utils::serverNowText()))
            refreshLobbyInfo();
    });
}

void CTournamentLobby::scheduleResubscribe()
{
    // A pause already running is left alone, so several reconnect notices in a row lead to one
    // re-subscription and do not push it back.
    if (timer(kResubscribeTimerId) != nullptr)
        return;
    setTimer(kResubscribeTimerId, resubscribePauseMs(Poker::cdm::randomBetween(2.0, 5.0)), false);
}

void CTournamentLobby::onResubscribeTimer()
{
    // Removes the timer first; while it exists, scheduleResubscribe would ignore the next
    // reconnect.
    killTimer(kResubscribeTimerId);
    refreshLobbyInfo();
    if (ITournamentLobbyApp* app = tournamentLobbyApp())
        app->requestTournamentPrizes(tournamentId, static_cast<Poker::cc::IQueuedNotificationSink*>(this));
}

void CTournamentLobby::subscribeAndAskStatuses(const Poker::CTournamentInfoEx& record)
{
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return;
    auto* requester = static_cast<Poker::cc::IQueuedNotificationSink*>(this);
    const bool seatingOrRunning = record.m_state == 'S' || record.m_state == 'R';
    // Subscribing needs a game server known for this tournament; the status requests below do not
    // depend on one.
    if (seatingOrRunning && static_cast<bool>(data->gameServers().getServerForTournament(tournamentId)))
        data->requestSubscribeTournament(tournamentId, requester, false);
    // Two cases need the entries' status: a running tournament with rebuys, and a type 'S'
    // tournament, seating or running, that has a late registration limit.
    if ((record.m_state == 'R' && (record.m_flags & kRebuysFlag) != 0) ||
        (seatingOrRunning && record.m_tournamentType == 'S' && record.m_lateRegistrationTimeLimit != 0))
    {
        // At least one, so entry 0 is asked about even when the player has no entry. A count of 3
        // asks for 0, 1 and 2.
        const std::uint32_t count =
            std::max<std::uint32_t>(1, std::min(data->getPlayerTournamentNumber(tournamentId), kMaxPlayerEntries));
        for (std::uint32_t i = 0; i < count; ++i)
            data->requestPlayerInTournamentStatus(tournamentId, i, requester);
    }
}

void CTournamentLobby::onClose(std::int32_t result)
{
    // The guard keeps an exception in this clean-up from skipping the base class's onClose below,
    // which must run on every close.
    zad::base::callGuarded("CTournamentLobby::onClose", [&] {
        killTimer(kRefreshTimerId);
        Poker::cdm::CClientDataModel* data = model();
        ITournamentLobbyApp* app = tournamentLobbyApp();
        // This lobby is still counted here, so 1 means that no other dialog of the tournament is
        // open.
        const std::uint32_t open = app != nullptr ? app->countDialogsFor(tournamentId) : 0;
        // The cast to the sink base comes before the void pointer because, with several bases,
        // that part can have a different address from `this`. Subscriptions are requested with the
        // same sink pointer, and the removal has to name the same address.
        void* const self = static_cast<Poker::cc::IQueuedNotificationSink*>(this);
        if (data != nullptr && open <= 1)
            data->requestUnsubscribeTournament(tournamentId, self);
        else if (data != nullptr)
            // Another window still follows the tournament: the lobby hands back its own share, so
            // that the last of them unsubscribes when it closes.
            data->tournamentSubscriptions().remove(tournamentId, self);
        serverRef = Poker::cdm::CServerRef();
    });
    CWidgetPokerDialog::onClose(result);
}

}  // namespace Poker::forms
