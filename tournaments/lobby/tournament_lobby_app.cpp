/*
 * Holds one process-wide pointer to the object that answers the lobby tabs, and implements that
 * object on top of the application manager. Callers fetch the pointer through tournamentLobbyApp()
 * and test it for null, since nothing is installed at start. Many overrides pass their arguments
 * straight to the manager. Others adapt its answers: a note pointer becomes a bool with two
 * strings, a window lookup becomes a yes or no, and a filled vector is returned by value.
 */
#include "tournaments/lobby/tournament_lobby_app.h"

#include "app/manager/app_manager.h"
#include "gui/poker_dialog.h"
#include "lobby/register_tournament_entries.h"
#include "scl/form.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "services/player_note.h"
#include "services/table_window_key.h"

namespace Poker::forms
{

namespace
{

// Read and written without a lock, so both accessors belong on the GUI thread. Whoever installs an
// object must set null again before deleting it, or later calls go through a dangling pointer.
ITournamentLobbyApp* g_app = nullptr;

}  // namespace

ITournamentLobbyApp::~ITournamentLobbyApp() = default;

void setTournamentLobbyApp(ITournamentLobbyApp* app) noexcept
{
    g_app = app;
}

ITournamentLobbyApp* tournamentLobbyApp() noexcept
{
    return g_app;
}

std::map<std::uint32_t, std::uint32_t> CAppManagerTournamentLobbyApp::avatarBacklights() const
{
    return m_manager.playerAvatarBacklights();
}

// Both output strings stay untouched when there is no note, so a caller has to look at the result
// before using them.
bool CAppManagerTournamentLobbyApp::findPlayerNote(std::uint32_t playerId, zad::base::CStringUtf8& text,
                                                   zad::base::CStringUtf8& modified) const
{
    const Poker::cc::CPlayerNote* note = m_manager.findPlayerNote(playerId);
    if (note == nullptr)
        return false;
    text = note->note();
    modified = note->modified();
    return true;
}

Poker::cc::CCountryIcons* CAppManagerTournamentLobbyApp::countryIcons()
{
    return m_manager.getCountryIcons();
}

bool CAppManagerTournamentLobbyApp::openTable(const Poker::CTableInfo& table, std::uint32_t entryIndex,
                                              Poker::gui::IPokerDialog* parent, bool goToTable)
{
    return m_manager.openTable(table, entryIndex, parent, goToTable);
}

bool CAppManagerTournamentLobbyApp::isTableWindowOpen(const Poker::CTableInfo& table)
{
    // The flag bit goes into the window key together with the id, so the caller must pass a table
    // record with its flags filled in, not just an id.
    const bool entryKeyed = (table.m_flags & Poker::CTableInfo::kFlagF) != 0;
    return m_manager.findPokerDialog(Poker::gui::makeTableWindowKey(entryKeyed, table.m_id, false, 0), false) !=
           nullptr;
}

std::vector<Poker::CPlayerInTournamentInfo> CAppManagerTournamentLobbyApp::playerEntries(std::uint32_t tournamentId,
                                                                                        std::uint32_t playerId) const
{
    // The caller gets a vector of its own, so it can go on looping over it even if calls made
    // inside the loop update the manager's data.
    std::vector<Poker::CPlayerInTournamentInfo> entries;
    m_manager.fillTournamentData(tournamentId, playerId, entries);
    return entries;
}

void CAppManagerTournamentLobbyApp::requestTournamentLobbyInfo(std::uint32_t tournamentId, void* requester)
{
    m_manager.requestTournamentLobbyInfo(tournamentId, requester);
}

void CAppManagerTournamentLobbyApp::requestTournamentPrizes(std::uint32_t tournamentId, void* requester)
{
    m_manager.requestTournamentPrizes(tournamentId, requester);
}

void CAppManagerTournamentLobbyApp::openTournamentLobby(std::uint32_t tournamentId)
{
    m_manager.openTournamentLobby(tournamentId, 0);
}

bool CAppManagerTournamentLobbyApp::requestLogin(Poker::gui::IPokerDialog* parent)
{
    return m_manager.requestLogin(parent);
}

void CAppManagerTournamentLobbyApp::registerInTournament(std::uint32_t tournamentId, std::uint32_t playerId,
                                                         Poker::gui::IPokerDialog* requester)
{
    m_manager.registerInTournament(tournamentId, playerId, requester);
}

void CAppManagerTournamentLobbyApp::registerEntries(const Poker::CTournamentInfo& tournament,
                                                    const std::vector<Poker::CGrantTicketInfo>& tickets,
                                                    std::uint32_t entryCount, Poker::gui::IPokerDialog* requester,
                                                    bool conversionUsed,
                                                    const Poker::cdm::CCurrencyExchangeRateInfoEx& rate)
{
    registerTournamentEntries(m_manager, tournament, tickets, entryCount, requester, conversionUsed, rate);
}

std::uint32_t CAppManagerTournamentLobbyApp::countDialogsFor(std::uint32_t tournamentId) const
{
    return m_manager.countDialogsFor(tournamentId);
}

void CAppManagerTournamentLobbyApp::bringMainLobbyToFront()
{
    Poker::gui::IPokerDialog* lobby = m_manager.mainDialog();
    // The cast also covers a missing main dialog: a null pointer casts to null, so both that case
    // and a dialog that is no form end here without effect.
    if (auto* form = dynamic_cast<Poker::scl::IForm*>(lobby))
        form->bringToFront(false);
}

}  // namespace Poker::forms
