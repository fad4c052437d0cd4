// Registration from the lobby: the selected tournament's register, unregister and re-entry
// buttons and the player's Spin&Go tournaments button.
#include "lobby/main_lobby.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/manager/app_manager.h"
#include "base/str_format.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/register_tournament_entries.h"
#include "scl/form.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_status_texts.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Bit 21 of the flag word: one entry per player whatever maxEntries says.
constexpr std::uint32_t kSingleEntryFlag = 0x200000;

// The cast gives null when the dialog layer has no services set or they are of another type, so
// callers here test the result before using it.
Poker::cc::CAppManager* application()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

CStringUtf8 registrationDecimal(std::uint32_t value)
{
    CStringUtf8 text;
    text << value;
    return text;
}

}  // namespace

// Last step shared by the two routes below: fast registration comes with no tickets and one entry,
// the entry dialog with the tickets, count and rate chosen there. Without an application manager
// nothing is registered.
void CMainLobby::registerEntries(const Poker::CTournamentInfoEx& tournament,
                                 const std::vector<Poker::CGrantTicketInfo>& tickets, std::uint32_t entryCount,
                                 bool useRate, const Poker::cdm::CCurrencyExchangeRateInfoEx& rate)
{
    Poker::cc::CAppManager* app = application();
    if (app == nullptr)
        return;
    registerTournamentEntries(*app, tournament, tickets, entryCount, this, useRate, rate);
}

void CMainLobby::registerForSelectedTournament()
{
    const std::uint32_t tournamentId = selectedObjectId();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (tournamentId == 0 || model == nullptr)
        return;
    // Held as a local record, so it stays usable while the dialogs below run the event loop.
    const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tournamentId);
    if (!model->loginState().isLoggedIn())
    {
        Poker::cc::CAppManager* app = application();
        // The login dialog may run a loop of its own, in which the lobby may have closed.
        if (app != nullptr && app->requestLogin(this) && Poker::gui::IPokerDialog::isAlive(this) && isValid())
            setPendingAction([this] { registerForSelectedTournament(); });
        // Registration does not go on in this call even when the login was accepted: the pending
        // action starts the method from the top, so selection, model and registration state are
        // read afresh.
        return;
    }
    bringToFront(true);

    if (model->isRegisteredInTournament(tournamentId))
    {
        const CStringUtf8 name = Poker::utils::tournamentDisplayName(tournament);
        const CStringUtf8 id = registrationDecimal(tournamentId);
        const CStringUtf8 buyIn =
            Poker::utils::formatAmountInCurrentCurrency(tournament.m_buyIn, tournament.m_moneyType, true, true, false);
        // The views point into name, id and buyIn, which therefore have to outlive the call below.
        // Their order is the numbering of the message's arguments.
        const std::string_view args[] = {std::string_view(name.c_str(), name.size()),
                                         std::string_view(id.c_str(), id.size()),
                                         std::string_view(buyIn.c_str(), buyIn.size())};
        showInformation(
            zad::base::substituteArgs(getString("dlg.tournament-lobby.msg-tournament-registration.already-registered"),
                                      args, 3),
            getString("dlg.tournament-lobby.msg-tournament-registration"));
    }
    else
    {
        Poker::cc::CAppManager* app = application();
        const bool fast = app != nullptr && app->fastTournamentRegistration();
        // The dialog is skipped only when there is no number of entries to choose. With
        // m_maxEntries at 5 and the single-entry bit clear, it opens even if fast registration is
        // on; with 0 or 1, or the bit set, it does not.
        if (fast && (tournament.m_maxEntries <= 1 || (tournament.m_flags & kSingleEntryFlag) != 0))
        {
            if (tournament.m_entryMethod == 'M')
            {
                Poker::cdm::CCurrencyExchangeRateInfoEx rate;
                const bool useRate = model->getTournamentExchangeRate(tournament, rate);
                registerEntries(tournament, {}, 1, useRate, rate);
            }
            else
            {
                // The reply carries the player's tickets; the registration goes on there.
                m_ticketRequestTournamentId = static_cast<std::int32_t>(tournamentId);
                m_ticketRequestContext = 1;
                // Sent after the tournament and context are stored, so that both are in place
                // whenever the reply arrives.
                model->requestGrantTicketListForTournament(tournamentId, static_cast<Poker::gui::IPokerDialog*>(this));
            }
        }
        else
        {
            CTournamentEntryChoice choice;
            const CLobbyPanelFactories& makers = lobbyPanelFactories();
            // A missing maker counts as no choice: nothing is registered and the focus still
            // returns to the list.
            const bool chosen = makers.registerForTournament &&
                                makers.registerForTournament(model, this, this, tournament, choice);
            // The dialog ran the event loop: the lobby and the model may have gone.
            if (!Poker::gui::IPokerDialog::isAlive(this) || !isValid())
                return;
            // The choice was made against the model the dialog was given, so it is dropped if the
            // lobby has a different one by now.
            if (chosen && sink().dataModel() == model)
                registerEntries(tournament, choice.tickets, choice.entryCount, choice.conversionUsed, choice.rate);
        }
    }
    Poker::scl::CGrid& grid = gridForMode(m_currentView);
    if (grid.isValid())
        grid.setFocus();
}

// Cancels the player's entries in the selected tournament once the player has agreed. It goes
// ahead only for a known tournament (id not 0) in state 'G' with the player logged in and
// registered; anything else shows no message and just expires the refresh clock.
void CMainLobby::unregisterFromSelectedTournament()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const std::uint32_t tournamentId = selectedObjectId();
    const Poker::CTournamentInfoEx tournament =
        model != nullptr ? model->tournaments().getTournamentInfo(tournamentId) : Poker::CTournamentInfoEx();
    if (model != nullptr && tournament.m_id != 0 && tournament.m_state == 'G' && model->loginState().isLoggedIn() &&
        model->isRegisteredInTournament(tournamentId))
    {
        bringToFront(true);
        // The entries to cancel: never more than the tournament allows, whatever the cache holds.
        const std::uint32_t entries = std::min(model->getPlayerTournamentNumber(tournamentId),
                                               std::max<std::uint32_t>(tournament.m_maxEntries, 1));
        // The question gets the same capped count as the loop below: with 3 entries reported and
        // m_maxEntries 0, the limit reads as 1, so one entry is asked about and one cancelled.
        const bool yes = askQuestion(Poker::utils::askTournamentBuyInText(tournament, entries),
                                     getString("dlg.tournament-lobby.msg-tournament-registration-canceling"));
        // The box ran the event loop: the lobby and the model may have gone.
        if (!Poker::gui::IPokerDialog::isAlive(this) || !isValid())
            return;
        if (yes && sink().dataModel() == model)
        {
            // Entries are numbered from 0 and cancelled from the highest down: a count of 3 sends
            // requests for 2, 1 and 0. Counting down to 0 and passing entry - 1 keeps the unsigned
            // value from wrapping, and a count of 0 sends nothing.
            for (std::uint32_t entry = entries; entry > 0; --entry)
                model->requestUnregisterInTournament(tournamentId, entry - 1,
                                                     static_cast<Poker::gui::IPokerDialog*>(this));
        }
    }
    else
    {
        expireRefreshClock();
    }
    Poker::scl::CGrid& grid = gridForMode(m_currentView);
    if (grid.isValid())
        grid.setFocus();
}

void CMainLobby::reenterSelectedTournament()
{
    Poker::cc::CAppManager* app = application();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (app != nullptr && model != nullptr)
        app->registerInTournament(selectedObjectId(), model->currentPlayerId(), this);
}

// The dialog is made on first use and kept, so later calls show the same one. If the skin node or
// the maker is missing, the member stays empty and the next call tries again.
void CMainLobby::showMySpinTournaments()
{
    if (!m_mySpinTournamentsDialog)
    {
        CStringUtf8 node;
        // The first node the skin defines wins, so the order of the two names is their priority.
        for (const char* candidate : {"/dlg_my_spin_tournaments", "/my_spin_tournaments"})
        {
            if (getResLoader().hasNode(CStringUtf8(candidate)))
            {
                node = CStringUtf8(candidate);
                break;
            }
        }
        const CLobbyPanelFactories& makers = lobbyPanelFactories();
        if (node.empty() || !makers.mySpinTournaments)
            return;
        m_mySpinTournamentsDialog = makers.mySpinTournaments(sink().dataModel(), this, node);
    }
    // The lobby keeps the dialog: closing its window leaves it to be shown again.
    auto* form = dynamic_cast<Poker::scl::IForm*>(m_mySpinTournamentsDialog.get());
    // Also covers a maker that returned null, since a dynamic_cast of a null pointer gives null.
    if (form == nullptr)
        return;
    Poker::scl::IWindow* window = form->formWindow();
    // Serves the first showing and a showing after the window was closed: in both cases the kept
    // dialog has no valid window and needs one before it can be raised.
    if (window == nullptr || !window->isValid())
        form->createTopLevel(nullptr);
    form->bringToFront(true);
}

}  // namespace Poker::forms
