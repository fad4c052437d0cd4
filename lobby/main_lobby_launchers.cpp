// The lobby's launchers: the windows and dialogs its menu commands and buttons open, each behind
// a login where the action needs a player, made through the lobby's panel makers.
#include "lobby/main_lobby.h"

#include <QWidget>

#include <exception>
#include <string>
#include <utility>

#include "app/manager/app_manager.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "lobby/dialogs/lobby_dialog_windows.h"
#include "lobby/lobby_panel_factories.h"
#include "scl/form.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_launchersLogger("GUI.MainLobby.Launchers");

// The result is null when the application services are not a CAppManager, so callers test it
// before use.
Poker::cc::CAppManager* launcherAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

const Poker::common::CPokerConfiguration* configuration()
{
    return Poker::common::CPokerConfiguration::instance();
}

}  // namespace

// Returns true only when the player is already logged in. Otherwise it hands `again` to
// runLoggedIn and returns false, and the caller must return at once. The launchers pass a call to
// themselves as `again`, so the action starts over from its first line and reads the lobby's state
// afresh instead of resuming halfway. A launcher's arguments must therefore be captured by value.
bool CMainLobby::loggedInOrLogin(std::function<void()> again)
{
    if (isPlayerLoggedIn())
        return true;
    runLoggedIn(std::move(again));
    return false;
}

// The parent for the plain dialogs. It is null without a form window, and also when the window's
// object is not a QWidget; qobject_cast accepts a null object.
QWidget* CMainLobby::lobbyWidget() const
{
    const Poker::scl::IWindow* window = formWindow();
    return window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
}

// Shows a form the caller does not hand over: the pointer is neither kept nor deleted here. With
// `createWindow` a top-level window is made only while the form has no valid one, so opening the
// same form again just raises the window it has. Without it the form is only brought to the front.
// A null form, as a maker may return, is ignored.
void CMainLobby::showSingleWindow(Poker::scl::IForm* form, bool createWindow)
{
    if (form == nullptr)
        return;
    if (createWindow)
    {
        const Poker::scl::IWindow* window = form->formWindow();
        if (window == nullptr || !window->isValid())
            form->createTopLevel(nullptr);
    }
    form->bringToFront(true);
}

void CMainLobby::openCashier()
{
    if (!loggedInOrLogin([this] { openCashier(); }))
        return;
    if (ICashierDialogOpener* cashier = cashierDialogOpener())
        cashier->openCashier(0, CStringUtf8());
}

// The id only serves to repeat the call after a login; the table's game type comes from the
// current mode.
void CMainLobby::createTable(std::int32_t id)
{
    if (!loggedInOrLogin([this, id] { createTable(id); }))
        return;
    // The mode that is current now: after a login it may differ from the one of the click.
    if (Poker::cc::CAppManager* app = launcherAppManager())
        app->openCreateTableDialog(this, gameTypeOfMode(m_currentView));
}

void CMainLobby::findPlayer(std::int32_t id)
{
    if (!loggedInOrLogin([this, id] { findPlayer(id); }))
        return;
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    if (makers.playerSearch)
        runModalDialog(makers.playerSearch(sink().dataModel(), sink().pump(), holder(), CStringUtf8()));
}

// Returns true only when the skin's dialog was run. Each false sends showHandByNumber on to the
// plain dialog, so a skin without this node still offers the search.
bool CMainLobby::runSkinHandByNumber()
{
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    if (!makers.handByNumber)
        return false;
    try
    {
        const CStringUtf8 node("/search-hand");
        // Raises when the skin lacks the node.
        static_cast<void>(getResLoader().findNode(node));
        // The maker is called only after the node was found. The dialog is owned here until it is
        // moved into runModalDialog, so an exception before that releases it.
        std::unique_ptr<Poker::scl::IForm> dialog = makers.handByNumber(sink().dataModel(), sink().pump(), holder(), node);
        if (dialog == nullptr)
            return false;
        runModalDialog(std::move(dialog));
        return true;
    }
    catch (const std::exception& error)
    {
        std::string line("The skin's hand-number dialog could not be made: ");
        line.append(error.what());
        g_launchersLogger.log(zad::base::logging::kLevelInfo, line.c_str());
        return false;
    }
}

// Tries the skin's dialog first and the plain one second. Only the plain path asks the model for
// the game report here.
void CMainLobby::showHandByNumber(std::int32_t id)
{
    if (!loggedInOrLogin([this, id] { showHandByNumber(id); }))
        return;
    if (runSkinHandByNumber())
        return;
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    std::uint32_t handNumber = 0;
    // The maker writes the number through its last argument and returns false when there is
    // nothing to look up; the initial zero is then never requested.
    if (!makers.plainHandByNumber || !makers.plainHandByNumber(model, lobbyWidget(), handNumber))
        return;
    if (model != nullptr)
        model->requestGameReport(handNumber, static_cast<Poker::gui::IPokerDialog*>(this));
}

void CMainLobby::showGameResults(std::int32_t id)
{
    if (!loggedInOrLogin([this, id] { showGameResults(id); }))
        return;
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    if (makers.gameResults)
        showSingleWindow(makers.gameResults(sink().dataModel(), sink().pump()), false);
}

void CMainLobby::showHandsHistory(std::int32_t id)
{
    if (!loggedInOrLogin([this, id] { showHandsHistory(id); }))
        return;
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    if (makers.handHistory)
        showSingleWindow(makers.handHistory(sink().dataModel(), sink().pump()), false);
}

// The node found decides the dialog: with "/dlg-hands-history" the name stays empty, with only
// "/hands-history" that name is passed, and with neither the plain dialog opens. A missing
// configuration does not block the dialog; only an explicit setting does.
void CMainLobby::showHandsHistoryOptions()
{
    const Poker::common::CPokerConfiguration* config = configuration();
    if (config != nullptr && config->disableLocalHandsHistory())
        return;
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    CStringUtf8 node;
    // With its own node the dialog takes it by default: an empty name.
    if (!getResLoader().hasNode(CStringUtf8("/dlg-hands-history")))
    {
        if (!getResLoader().hasNode(CStringUtf8("/hands-history")))
        {
            if (makers.plainHandsHistoryOptions)
                makers.plainHandsHistoryOptions(sink().dataModel(), lobbyWidget());
            return;
        }
        node = CStringUtf8("/hands-history");
    }
    if (makers.handsHistory)
        runModalDialog(makers.handsHistory(sink().dataModel(), sink().pump(), holder(), node));
}

// Prefers the dialog node and falls back to "/mytournaments"; a skin with neither opens nothing.
// The name that was found goes to the maker.
void CMainLobby::showMyTournaments()
{
    CStringUtf8 node("/dlg-mytournaments");
    if (!getResLoader().hasNode(node))
    {
        node = CStringUtf8("/mytournaments");
        if (!getResLoader().hasNode(node))
            return;
    }
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    if (makers.myTournaments)
        showSingleWindow(makers.myTournaments(sink().dataModel(), sink().pump(), holder(), node), true);
}

void CMainLobby::showAccountInformation()
{
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // The model is tested with the node and the maker because the id, account and level below are
    // all read from it.
    if (!getResLoader().hasNode(CStringUtf8("/account-information-dialog")) || !makers.accountInformation ||
        model == nullptr)
        return;
    const std::uint32_t playerId = model->currentPlayerId();
    const Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
    // The space is added unconditionally, so an empty family name leaves the first name with a
    // trailing space.
    CStringUtf8 fullName = account.firstName;
    fullName.append(" ");
    fullName += account.familyName;
    const CStringUtf8 levelName = model->getPlayerLevelInfo().m_name;
    showSingleWindow(
        makers.accountInformation(model, sink().pump(), holder(), playerId, account.avatar, levelName, fullName), true);
}

void CMainLobby::showAvatarManager()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    if (model == nullptr || !makers.avatarManager)
        return;
    // The player's level decides; the menu item is disabled without the permission.
    if ((model->getPlayerLevelInfo().m_permissionFlags & Poker::CPlayerLevelInfo::kAllowChangeAvatar) == 0)
        return;
    runModalDialog(makers.avatarManager(model, sink().pump(), holder()));
}

void CMainLobby::showConnectionState()
{
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    if (!makers.connectionState)
        return;
    // Mode 34 in the poker lobby still asks for the game server, while -1 or 35 does not. The
    // maker set in addLobbyDialogMakers uses this flag and ignores the game type passed after it.
    const bool gameServer = isPokerLobbyShown() && m_currentView >= 0 && m_currentView <= 34;
    runModalDialog(
        makers.connectionState(sink().dataModel(), sink().pump(), holder(), gameServer, gameTypeOfMode(m_currentView)));
}

void CMainLobby::showSettings()
{
    if (IOptionsDialogOpener* options = optionsDialogOpener())
        options->showOptionsDialog(0);
}

void CMainLobby::showQuickSeatingAndAutoRebuy()
{
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    if (!makers.quickSeatingAndAutoRebuy)
        return;
    runModalDialog(makers.quickSeatingAndAutoRebuy(sink().dataModel(), sink().pump(), holder()));
    // The caption pass shows the new choices at once.
    expireRefreshClock();
}

void CMainLobby::showRatesSlider()
{
    const Poker::common::CPokerConfiguration* config = configuration();
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    // Here a missing configuration counts as the feature being off, unlike in
    // showHandsHistoryOptions.
    if (config == nullptr || !config->useChangeCashButtons() || !makers.ratesSlider)
        return;
    runModalDialog(makers.ratesSlider(sink().dataModel(), sink().pump(), holder()));
    // As after the quick-seating dialog, the next caption pass should not wait for the clock.
    expireRefreshClock();
}

void CMainLobby::showResponsibleGaming()
{
    const Poker::common::CPokerConfiguration* config = configuration();
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    if (config == nullptr || !config->useResponsibleGaming() || !makers.responsibleGaming)
        return;
    runModalDialog(makers.responsibleGaming(sink().dataModel(), sink().pump(), holder()));
}

void CMainLobby::showSupport()
{
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    if (makers.support)
        runModalDialog(makers.support(sink().dataModel(), sink().pump(), holder()));
}

}  // namespace Poker::forms
