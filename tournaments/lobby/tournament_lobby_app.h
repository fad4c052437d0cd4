#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/string_utf8.h"

namespace Poker
{
class CGrantTicketInfo;
class CPlayerInTournamentInfo;
class CTableInfo;
class CTournamentInfo;
}

namespace Poker::cdm
{
class CCurrencyExchangeRateInfoEx;
}

namespace Poker::cc
{
class CAppManager;
class CCountryIcons;
}

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::forms
{

// What the tournament lobby's tabs ask of the application object: the player's colour marks and
// notes, the shared country flags, the table windows, the tournament's details, the login and
// the registrations. The program
// installs its application manager through CAppManagerTournamentLobbyApp; without one the tabs
// show no marks, notes or shared flags and open nothing. GUI thread.
class ITournamentLobbyApp
{
public:
    virtual ~ITournamentLobbyApp();

    // Player id to colour word of every player the user marked with an avatar backlight.
    virtual std::map<std::uint32_t, std::uint32_t> avatarBacklights() const = 0;
    // False when the user keeps no note on that player.
    virtual bool findPlayerNote(std::uint32_t playerId, zad::base::CStringUtf8& text,
                                zad::base::CStringUtf8& modified) const = 0;
    // The application's flag set; null when it has none.
    virtual Poker::cc::CCountryIcons* countryIcons() = 0;
    virtual bool openTable(const Poker::CTableInfo& table, std::uint32_t entryIndex, Poker::gui::IPokerDialog* parent,
                           bool goToTable) = 0;
    // Whether a window of that table is open (it is not brought forward).
    virtual bool isTableWindowOpen(const Poker::CTableInfo& table) = 0;
    // The player's entries in the tournament as the tournaments cache knows them.
    virtual std::vector<Poker::CPlayerInTournamentInfo> playerEntries(std::uint32_t tournamentId,
                                                                     std::uint32_t playerId) const = 0;
    virtual void requestTournamentLobbyInfo(std::uint32_t tournamentId, void* requester) = 0;
    // Opens or raises that tournament's lobby; an object without lobbies opens none.
    virtual void openTournamentLobby(std::uint32_t tournamentId) { (void)tournamentId; }
    // The prize distribution, unless one is pending; an object without prizes to ask asks none.
    virtual void requestTournamentPrizes(std::uint32_t tournamentId, void* requester)
    {
        (void)tournamentId;
        (void)requester;
    }
    // Runs the login dialog over `parent`; true when a login started. An object without a login
    // starts none.
    virtual bool requestLogin(Poker::gui::IPokerDialog* parent)
    {
        (void)parent;
        return false;
    }
    // A re-entry: the application object chooses between the registration dialog and a direct
    // registration.
    virtual void registerInTournament(std::uint32_t tournamentId, std::uint32_t playerId,
                                      Poker::gui::IPokerDialog* requester)
    {
        (void)tournamentId;
        (void)playerId;
        (void)requester;
    }
    // Entries 0 to entryCount - 1 registered, entry i paid with ticket i or money.
    virtual void registerEntries(const Poker::CTournamentInfo& tournament,
                                 const std::vector<Poker::CGrantTicketInfo>& tickets, std::uint32_t entryCount,
                                 Poker::gui::IPokerDialog* requester, bool conversionUsed,
                                 const Poker::cdm::CCurrencyExchangeRateInfoEx& rate)
    {
        (void)tournament;
        (void)tickets;
        (void)entryCount;
        (void)requester;
        (void)conversionUsed;
        (void)rate;
    }
    // The open dialogs of that tournament (its lobbies and tables).
    virtual std::uint32_t countDialogsFor(std::uint32_t tournamentId) const
    {
        (void)tournamentId;
        return 0;
    }
    // Brings the main lobby window to the front; an object without one does nothing.
    virtual void bringMainLobbyToFront() {}
};

// The one the tabs use; not owned. Null by default.
void setTournamentLobbyApp(ITournamentLobbyApp* app) noexcept;
ITournamentLobbyApp* tournamentLobbyApp() noexcept;

// The application manager as the tabs see it.
class CAppManagerTournamentLobbyApp final : public ITournamentLobbyApp
{
public:
    explicit CAppManagerTournamentLobbyApp(Poker::cc::CAppManager& manager) : m_manager(manager) {}

    std::map<std::uint32_t, std::uint32_t> avatarBacklights() const override;
    bool findPlayerNote(std::uint32_t playerId, zad::base::CStringUtf8& text,
                        zad::base::CStringUtf8& modified) const override;
    Poker::cc::CCountryIcons* countryIcons() override;
    bool openTable(const Poker::CTableInfo& table, std::uint32_t entryIndex, Poker::gui::IPokerDialog* parent,
                   bool goToTable) override;
    bool isTableWindowOpen(const Poker::CTableInfo& table) override;
    std::vector<Poker::CPlayerInTournamentInfo> playerEntries(std::uint32_t tournamentId,
                                                             std::uint32_t playerId) const override;
    void requestTournamentLobbyInfo(std::uint32_t tournamentId, void* requester) override;
    void requestTournamentPrizes(std::uint32_t tournamentId, void* requester) override;
    void openTournamentLobby(std::uint32_t tournamentId) override;
    bool requestLogin(Poker::gui::IPokerDialog* parent) override;
    void registerInTournament(std::uint32_t tournamentId, std::uint32_t playerId,
                              Poker::gui::IPokerDialog* requester) override;
    void registerEntries(const Poker::CTournamentInfo& tournament, const std::vector<Poker::CGrantTicketInfo>& tickets,
                         std::uint32_t entryCount, Poker::gui::IPokerDialog* requester, bool conversionUsed,
                         const Poker::cdm::CCurrencyExchangeRateInfoEx& rate) override;
    std::uint32_t countDialogsFor(std::uint32_t tournamentId) const override;
    void bringMainLobbyToFront() override;

private:
    Poker::cc::CAppManager& m_manager;
};

}  // namespace Poker::forms
