#pragma once

#include <cstdint>
#include <memory>

#include "app/manager/page_dialog_services.h"
#include "table/dialogs/table_dialog_services.h"
#include "account/login_windows.h"
#include "client/app_manager_helper.h"
#include "client/program_tournament_dialogs.h"
#include "lobby/dialogs/lobby_dialog_windows.h"
#include "lobby/lobby_panel_factories.h"
#include "options/options_application.h"
#include "options/options_opener.h"
#include "tournaments/lobby/tournament_lobby_app.h"
#include "tournaments/registration/registration_app.h"

namespace Poker::cc
{
class CAppManager;
}

namespace Poker::main
{

// The table-window services the program installs on the application object: the password and
// wait-list dialogs of the table dialogs, the skinned box of a tournament prize, the application
// object's own message boxes for the other texts, the play-now confirmation, the table skin's
// sizes measured on a poker table window that is never shown, and the hand replay window.
class CProgramTableWindowServices : public Poker::forms::CTableDialogServices
{
public:
    // The manager outlives the services.
    explicit CProgramTableWindowServices(Poker::cc::CAppManager& manager);

    bool tableSkinSizes(QSize& design, QSize& screen) override;
    void showInformation(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption) override;
    void showWarning(Poker::gui::IPokerDialog* parent, const zad::base::CStringUtf8& text,
                     const zad::base::CStringUtf8& caption) override;
    bool confirmPlayNow(Poker::gui::IPokerDialog* parent, const Poker::CTableInfo& table,
                        zad::base::CStringUtf8& password) override;
    void showError(Poker::gui::IPokerDialog* on, const zad::base::CStringUtf8& text,
                   const zad::base::CStringUtf8& caption) override;
    Poker::gui::IPokerDialog* createReplayWindow(const Poker::CTableInfo& table, std::uint32_t entryIndex,
                                                 Poker::gui::CPokerDialogsHolder* holder) override;
    void showTournamentPrize(Poker::gui::IPokerDialog* owner, const zad::base::CStringUtf8& text) override;
    // The casino game's window (web/casino_game_html_dialog.h).
    Poker::gui::IPokerDialog* createCasinoWindow(const zad::base::CStringUtf8& gameId,
                                                const zad::base::CStringUtf8& title, bool isDemo,
                                                Poker::gui::CPokerDialogsHolder* holder) override;
    // The single context banner (web/single_page_dialogs.h), over the dialog.
    Poker::gui::IPokerDialog* createContextBanner(Poker::gui::IPokerDialog* dialog,
                                                 const zad::base::CStringUtf8& url) override;

private:
    Poker::cc::CAppManager& m_app;
};

// The page-dialog services the program installs: the lucky spins, the support dialog and the
// web-page dialog, and none for the tickets dialog this client does not have yet (logged; the page
// command is then refused).
class CProgramPageDialogServices : public Poker::cc::IPageDialogServices
{
public:
    bool showLuckySpin(Poker::gui::IPokerDialog* owner, bool lite) override;
    void runSupportDialog(Poker::gui::IPokerDialog* parent) override;
    bool showBanneredDialog(Poker::gui::IPokerDialog* owner, const zad::base::CStringUtf8& page,
                            const zad::base::CStringUtf8& url) override;
    bool showTicketsDialog(Poker::gui::IPokerDialog* owner) override;
    // The report window, shown without blocking; it deletes itself once closed.
    bool showGameReport(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                        const Poker::CMessage& report) override;
};

// The makers of the lobby's panels and menu dialogs that the program has: the table and
// tournament list rows, the Spin&Go panel, the registration dialog, the more menu, the
// tournament details panel, the find-tournament dialog, the personal statistics and the lobby's
// own dialogs.
Poker::forms::CLobbyPanelFactories programLobbyPanelFactories();
// The lobby's web banners (program_lobby_banners.cpp).
void addLobbyBannerMakers(Poker::forms::CLobbyPanelFactories& factories);

// The cashier the lobby and its chat open: the single web cashier on that page, brought to the
// front.
class CProgramCashierOpener : public Poker::forms::ICashierDialogOpener
{
public:
    void openCashier(std::int32_t page, const zad::base::CStringUtf8& nick) override;
};

// What the tournament registration dialog asks of the program: the player's fast-registration
// option, and the web cashier for its cashier link.
class CProgramRegistrationApp : public Poker::forms::IRegistrationApp
{
public:
    // The manager outlives the object.
    explicit CProgramRegistrationApp(Poker::cc::CAppManager& manager);
    bool fastRegistration() const override;
    void setFastRegistration(bool on) override;
    bool openCashier(Poker::gui::IPokerDialog* parent) override;

private:
    Poker::forms::CGameOptionsRegistrationApp m_options;
};

// Installs the windows of the lobby's main menu that the program has (the about box, the account
// dialogs, the verification page), the cashier's openers, the options dialog's opener and application object and the
// tournament lobby windows' application object (their registration, login and table opening)
// and the player search's tournament invitation while it lives, and takes them back after (the
// options dialog, when open, goes with them).
class CProgramMainMenuWindowsInstall
{
public:
    explicit CProgramMainMenuWindowsInstall(Poker::cc::CAppManager& manager);
    ~CProgramMainMenuWindowsInstall();
    CProgramMainMenuWindowsInstall(const CProgramMainMenuWindowsInstall&) = delete;
    CProgramMainMenuWindowsInstall& operator=(const CProgramMainMenuWindowsInstall&) = delete;

private:
    CProgramCashierOpener m_cashier;
    CProgramRegistrationApp m_registration;
    Poker::forms::CAppManagerOptionsApplication m_options;
    Poker::forms::COptionsDialogOpener m_optionsOpener;
    Poker::forms::CAppManagerTournamentLobbyApp m_tournamentLobby;
    // The player search's invitation to a tournament.
    CProgramInvitePlayerDialogInstall m_invite;
};

// The helper's page windows: the restore-password page shown without blocking over its parent,
// and the bannered pages run modally (the registration completion).
AppManagerHelperWindows programHelperWindows();

// The login windows of the program: the account folder's login and two-factor code dialogs.
using CProgramLoginWindows = Poker::forms::CAccountLoginWindows;

}  // namespace Poker::main
