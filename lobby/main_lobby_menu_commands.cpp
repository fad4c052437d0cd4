// What the lobby's menu commands do once their source is checked: the small actions, the modal
// dialogs the commands run, the web pages and the windows they raise; the launchers and the
// option commands have their own units.
#include <QAction>
#include <QWidget>

#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/language_names.h"
#include "gui/res_loader.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/main_lobby.h"
#include "lobby/shell/main_menu_windows.h"
#include "lobby/tournament_search_dialog.h"
#include "scl/form.h"
#include "scl/menu_item.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Null when no application services are set or they are of another type, so callers test the
// result before using it.
Poker::cc::CAppManager* commandAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// The commands that store an option.
bool isOptionCommand(std::int32_t id)
{
    // This list has to agree with applyOptionCommand, which handles each id below through its
    // table or its switch. An id added there but not here would reach the switch in runMenuCommand
    // and end unhandled in runDialogCommand.
    switch (id)
    {
    case 40103:
    case 40104:
    case 40112:
    case 40113:
    case 40116:
    case 40117:
    case 40145:
    case 40146:
    case 40152:
    case 40153:
    case 40154:
    case 40171:
    case 40172:
    case 40173:
    case 40174:
    case 40175:
    case 40176:
    case 40178:
    case 40179:
    case 40194:
    case 40197:
    case 40209:
    case 40215:
    case 40221:
        return true;
    default:
        return false;
    }
}

// For windows that stay open beside the lobby: the form is raised, not run modally, and is not
// deleted here.
void bringFormToFront(Poker::scl::IForm* form)
{
    if (form != nullptr)
        form->bringToFront(true);
}

}  // namespace

// Gives the lobby as the parent form for the modal runs below.
Poker::scl::IForm* CMainLobby::lobbyForm()
{
    return this;
}

// Dispatch goes from ranges to single ids: languages, currencies, stored options, then the switch,
// whose default hands the rest to runDialogCommand. Each range returns at once, so an id is
// handled in one place.
void CMainLobby::runMenuCommand(std::int32_t id)
{
    Poker::cc::CAppManager* app = commandAppManager();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const auto languages = static_cast<std::int32_t>(Poker::gui::languageNames().size());
    // The range grows with the language table. With 3 languages the ids 41000 to 41002 match, and
    // 41003 falls through to the later tests.
    if (id >= 41000 && id < 41000 + languages)
    {
        if (Poker::scl::IMenuItem* item = m_menuBar.findItem(id))
            item->setChecked(true);
        // The texts change under the menu that reports the command: the switch runs after it.
        postDeferredCall([this, id] { applyApplicationLanguage(id); }, true);
        return;
    }
    // The same offsets from another base; applyNotificationLanguage ticks the menu item itself, so
    // nothing is done to it here.
    if (id >= 42000 && id < 42000 + languages)
    {
        applyNotificationLanguage(id);
        return;
    }
    // These limits must match the range from which rebuildDisplayCurrencyMenu hands out its ids.
    if (id >= 43000 && id <= 43099)
    {
        if (Poker::scl::IMenuItem* item = m_menuBar.findItem(id))
            item->setChecked(true);
        selectDisplayCurrency(id);
        return;
    }
    if (isOptionCommand(id))
    {
        applyOptionCommand(id, m_commandItemChecked);
        return;
    }
    switch (id)
    {
    case 0:
        postClose(0);
        break;
    case 40101:
        login();
        break;
    case 40105:
        openCashier();
        break;
    case 40107:
        createTable(id);
        break;
    case 40111:
        logout();
        break;
    case 40115:
        showHandByNumber(id);
        break;
    case 40118:
        showHandsHistory(id);
        break;
    case 40119:
        findPlayer(id);
        break;
    case 40121:
        showAvatarManager();
        break;
    case 40147:
        showHandsHistoryOptions();
        break;
    case 40148:
        showMyTournaments();
        break;
    case 40150:
        if (app != nullptr)
            app->arrangeTablesTile();
        break;
    case 40151:
        if (app != nullptr)
            app->arrangeTablesCascade();
        break;
    case 40155:
        showSupport();
        break;
    case 40156:
        showConnectionState();
        break;
    case 40164:
    case 40165:
        applyNotificationSwitch(id, m_commandItemChecked);
        break;
    case 40168:
        showQuickSeatingAndAutoRebuy();
        break;
    case 40170:
        showRatesSlider();
        break;
    // Stored inverted, so applyOptionCommand treats it ahead of its table; it is routed from here
    // because isOptionCommand does not list it.
    case 40183:
        applyOptionCommand(id, m_commandItemChecked);
        break;
    case 40193:
        showResponsibleGaming();
        break;
    case 40196:
        showSettings();
        break;
    case 40210:
    case 40212:
        // The desktop's browser gets the page without the login (CCoreAppManager::openWebUrl).
        if (app != nullptr)
            app->openWebUrl(model != nullptr ? model->miniConfig().httpEndpointUrl(
                                                   CStringUtf8(id == 40210 ? "AccountURL" : "gameRulesURL"))
                                             : CStringUtf8());
        break;
    // The item for no display currency lies outside the 43000 range but shares the handler, which
    // reads the money type from the item's data and not from the id.
    case 40214:
        selectDisplayCurrency(id);
        break;
    case 40218:
        showAccountInformation();
        break;
    case 40222:
        showGameResults(id);
        break;
    default:
        runDialogCommand(id);
        break;
    }
}

// Each maker is tested before it is called, so a command whose maker is not installed does
// nothing. Unknown ids end here without effect.
void CMainLobby::runDialogCommand(std::int32_t id)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    Poker::cc::INotificationFeed* pump = sink().pump();
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    switch (id)
    {
    case 40102:
        if (makers.newAccountWeb)
            runModalDialog(makers.newAccountWeb(model, holder()));
        break;
    case 40108:
    case 40109:
    case 40110:
        runAccountChange(id);
        break;
    case 40120:
        findTournament();
        break;
    case 40122:
        if (makers.personalStatistics)
        {
            // Without its own window the skin's plain statistics node stands in.
            const bool own = getResLoader().hasNode(CStringUtf8("/dlg-game-personal-statistic"));
            runModalDialog(
                makers.personalStatistics(model, holder(), own ? CStringUtf8() : CStringUtf8("/game-personal-statistic")));
        }
        break;
    case 40125:
        // The skins manager and the hot keys window are raised instead of run modally, so the
        // command returns while they are open.
        if (makers.skinsManager)
            bringFormToFront(makers.skinsManager(0, CStringUtf8()));
        break;
    case 40149:
        if (const AboutBoxFactory& about = aboutBoxFactory())
        {
            // The factory hands out a raw pointer. It is wrapped in a unique_ptr after auto-delete
            // is switched off, which leaves a single owner to delete the box.
            Poker::scl::IForm* box = about(model, pump);
            if (box != nullptr)
            {
                // The box would delete itself when it closes; here the lobby deletes it after the run.
                box->setAutoDelete(false);
                runModalDialog(std::unique_ptr<Poker::scl::IForm>(box));
            }
        }
        break;
    case 40157:
        if (makers.hotKeys)
            bringFormToFront(makers.hotKeys(CStringUtf8()));
        break;
    case 40169:
    case 40217:
        if (const AccountWebDialogFactory& web = accountWebDialogFactory())
            runModalDialog(web(id == 40169 ? AccountWebDialog::Verification : AccountWebDialog::ReferralProgram,
                               model, pump));
        break;
    case 40199:
        if (makers.banneredDialog)
        {
            // On a phone the node becomes /tfa_settings_xphone; elsewhere the plain name is used.
            CStringUtf8 node("/tfa_settings");
            if (Poker::cc::isPhoneIdiom())
                node.append("_xphone");
            runModalDialog(makers.banneredDialog(model, holder(), node));
        }
        break;
    default:
        break;
    }
}

// Takes ownership, so the dialog is destroyed when this method returns, after the modal run has
// ended. A maker that returned null gives 0 and shows nothing.
std::int32_t CMainLobby::runModalDialog(std::unique_ptr<Poker::scl::IForm> dialog)
{
    if (dialog == nullptr)
        return 0;
    return dialog->runModal(lobbyForm(), true);
}

// Runs the dialog, copies what was typed, destroys the dialog and then sends the request. The
// model is required up front, since without it the input could not be sent.
void CMainLobby::runAccountChange(std::int32_t id)
{
    const AccountDialogFactory& factory = accountDialogFactory();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (!factory || model == nullptr)
        return;
    // 40110 has no test of its own: whatever is neither 40108 nor 40109 becomes an e-mail change,
    // so a new id routed here needs its own case.
    const AccountDialogKind kind = id == 40108   ? AccountDialogKind::ChangePassword
                                   : id == 40109 ? AccountDialogKind::ChangeAddress
                                                 : AccountDialogKind::ChangeEmail;
    std::unique_ptr<IAccountDialog> dialog = factory(kind, formWindow() != nullptr ? formWindow()->kind() : 0, model,
                                                     sink().pump());
    // A result other than 1 ends the command without a request.
    if (dialog == nullptr)
        return;
    // The typed secrets go into the request and nowhere else.
    if (dialog->runModal(lobbyForm()) != 1)
        return;
    // The copy must be taken before the reset below, which destroys the dialog holding the fields.
    const CAccountChange change = dialog->collected();
    dialog.reset();
    auto* requester = static_cast<Poker::gui::IPokerDialog*>(this);
    switch (kind)
    {
    case AccountDialogKind::ChangePassword:
        model->requestChangePassword(change.oldPassword, change.newPassword, requester);
        break;
    case AccountDialogKind::ChangeAddress:
        model->requestChangeMailingAddress(change.firstName, change.lastName, change.address, change.city,
                                           change.zipCode, change.countryId, change.state, change.phoneNumber,
                                           requester);
        break;
    case AccountDialogKind::ChangeEmail:
        model->requestChangeEMail(change.eMail, requester);
        break;
    }
}

// Two dialogs can serve the search, and the skin decides. If it has the find-tournament node, that
// dialog is used, and a missing maker ends the command instead of falling back to the other one.
void CMainLobby::findTournament()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    if (getResLoader().hasNode(CStringUtf8("/find-tournament")))
    {
        if (!makers.findTournament)
            return;
        std::unique_ptr<Poker::gui::IPokerDialog> dialog = makers.findTournament(model, sink().pump());
        // The unique_ptr owns the dialog through its other interface. Auto-delete is turned off so
        // that closing the form does not delete it a second time. A dialog that is not a form is
        // dropped without being shown.
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(dialog.get()))
        {
            form->setAutoDelete(false);
            form->runModal(lobbyForm(), true);
        }
        return;
    }
    if (!makers.tournamentSearch)
        return;
    // Without a form window, or when its object is not a widget, the search dialog gets no parent.
    QWidget* parent = formWindow() != nullptr ? qobject_cast<QWidget*>(formWindow()->object()) : nullptr;
    std::unique_ptr<ITournamentSearchDialog> search = makers.tournamentSearch(model, holder(), parent);
    if (search == nullptr || search->exec() != 1)
        return;
    // Read before the reset destroys the dialog. The lobby window is opened after the search is
    // gone, and an id of 0 opens nothing.
    const std::uint32_t tournamentId = search->tournamentId();
    search.reset();
    if (Poker::cc::CAppManager* app = commandAppManager(); app != nullptr && tournamentId != 0)
        app->openTournamentLobby(tournamentId, 0);
}

}  // namespace Poker::forms
