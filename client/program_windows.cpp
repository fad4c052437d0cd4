#include "client/program_windows.h"
#include "client/program_account_dialogs.h"
#include "client/program_filter_makers.h"
#include "client/program_registration.h"
#include "client/program_tournament_dialogs.h"

#include <QSize>

#include <functional>
#include <memory>
#include <utility>
#include <QtGlobal>

#include "account/responsible_gaming_dialog.h"
#include "account/wallet_makers.h"
#include "account/wallet_panel.h"
#include "account/web/account_page_dialog.h"
#include "account/web/support_chat_dialog.h"
#include "app/app_manager_helper.h"
#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "base/logging/call_guarded.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "history/web/report_skinnable_dialog.h"
#include "history/hand_by_number.h"
#include "history/hand_by_number_plain_dialog.h"
#include "history/game_results_dialog.h"
#include "history/hand_history_dialog.h"
#include "history/hands_history_options.h"
#include "history/hands_history_options_dialog.h"
#include "history/table_preview_container_panel.h"
#include "history/table_replay_dialog.h"
#include "scl/form.h"
#include "table/window/table_dialog_base.h"
#include "protocol/records/table_info.h"
#include "scl/window.h"
#include "table/poker/table_dialog.h"
#include "account/login_dialog.h"
#include "lobby/dialogs/about_dialog.h"
#include "options/info_panels.h"
#include "options/language_button_panel.h"
#include "options/skin_panel_factories.h"
#include "lobby/dialogs/skinnable_message_box_dialog.h"
#include "lobby/dialogs/support_dialog.h"
#include "lobby/shell/play_now_confirm_dialog.h"
#include "lobby/shell/tables_list_item_built_in_panel.h"
#include "lobby/shell/tournaments_list_item_built_in_panel.h"
#include "lobby/lobby_shell_panel_makers.h"
#include "lobby/register_tournament_entries.h"
#include "lobby/shell/main_menu_windows.h"
#include "table/dialogs/game_personal_statistics_dialog.h"
#include "protocol/records/tournament_info_ex.h"
#include "tournaments/dialogs/my_tournaments_dialogs.h"
#include "tournaments/dialogs/tournament_tickets_dialog.h"
#include "tournaments/dialogs/unregister_from_tournaments_dialog.h"
#include "tournaments/registration/register_for_tournament_dialog.h"
#include "tournaments/registration/spin_and_go_panel.h"
#include "web/bannered_form_impl.h"
#include "web/cashier/cashier_html_dialog.h"
#include "web/casino_game_html_dialog.h"
#include "web/single_page_dialogs.h"
#include "web/verification_html_dialog.h"
#include "lobby/dialogs/custom_text_message_panel.h"
#include "lobby/dialogs/info_panel.h"
#include "lobby/shell/shell_services.h"

namespace Poker::main
{

using zad::base::CStringUtf8;

namespace
{

void programWindowsLogMissing(const char* what)
{
    qWarning("%s does not exist in this client; nothing is shown", what);
}

Poker::cc::CAppManager* programManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// A made dialog as the form its opener runs and deletes; null when it is none.
template <typename Made>
std::unique_ptr<Poker::scl::IForm> asForm(Made* made)
{
    std::unique_ptr<Made> owned(made);
    auto* form = dynamic_cast<Poker::scl::IForm*>(owned.get());
    if (form == nullptr)
        return nullptr;
    owned.release();
    return std::unique_ptr<Poker::scl::IForm>(form);
}

// The plain bannered dialog of a page node, not shown yet; null when none is made.
std::unique_ptr<Poker::scl::IForm> makePageDialog(const CStringUtf8& node, const CStringUtf8& url,
                                                  const CStringUtf8& widgetType,
                                                  Poker::gui::CPokerDialogsHolder* holder)
{
    Poker::cc::CAppManager* app = programManager();
    std::unique_ptr<Poker::forms::IBanneredFormBase> made(Poker::forms::createBanneredDialog(
        app != nullptr ? app->dataModel() : nullptr, app != nullptr ? app->notificationPump() : nullptr, node, url,
        nullptr, widgetType, holder));
    auto* form = dynamic_cast<Poker::scl::IForm*>(made.get());
    if (form == nullptr)
        return nullptr;
    made.release();
    return std::unique_ptr<Poker::scl::IForm>(form);
}

// Shows a page's dialog without blocking over its owner; the dialog deletes itself once closed.
bool showPageDialog(Poker::scl::IForm* owner, const CStringUtf8& node, const CStringUtf8& url)
{
    bool shown = false;
    zad::base::callGuarded("showPageDialog", [&] {
        std::unique_ptr<Poker::scl::IForm> form = makePageDialog(node, url, CStringUtf8(), nullptr);
        if (!form)
            return;
        form->setAutoDelete(true);
        // A dialog with an end to report is let go once it ends: it goes with its window.
        form->showDialog(owner, [](std::int32_t, bool) {}, true);
        form.release();
        shown = true;
    });
    return shown;
}

}  // namespace

CProgramTableWindowServices::CProgramTableWindowServices(Poker::cc::CAppManager& manager)
    : CTableDialogServices(manager), m_app(manager)
{
}

bool CProgramTableWindowServices::tableSkinSizes(QSize& design, QSize& screen)
{
    // A window of no table, never shown nor registered, laid out from the table skin and read.
    bool measured = false;
    const bool ran = zad::base::callGuarded("CProgramTableWindowServices::tableSkinSizes", [&] {
        std::unique_ptr<Poker::forms::ITableDialog> window(Poker::forms::ITableDialog::createInstance(
            m_app.dataModel(), m_app.notificationPump(), Poker::CTableInfo(), 0, nullptr));
        auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(window.get());
        auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
        if (dialog == nullptr || native == nullptr)
            return;
        dialog->relayout(native);
        dialog->applyOriginalSize();
        dialog->applyDefaultSize();
        // The loader holds a size for the screen only while the skin is scaled to it: where the
        // default size fits the screen, it is cleared and the table stands at its design size.
        const Poker::scl::CSize drawn = dialog->getDesignSize();
        const Poker::scl::CSize scaled = dialog->getResLoader().targetSize();
        design = QSize(drawn.width, drawn.height);
        screen = scaled.width > 0 && scaled.height > 0 ? QSize(scaled.width, scaled.height) : design;
        dialog->relayout(native);
        measured = design.width() > 0 && design.height() > 0 && screen.width() > 0 && screen.height() > 0;
    });
    return ran && measured;
}

void CProgramTableWindowServices::showInformation(const CStringUtf8& text, const CStringUtf8& caption)
{
    m_app.showInformationMessage(text, caption, true);
}

void CProgramTableWindowServices::showWarning(Poker::gui::IPokerDialog*, const CStringUtf8& text,
                                              const CStringUtf8& caption)
{
    m_app.showWarningMessage(text, caption, false);
}

bool CProgramTableWindowServices::confirmPlayNow(Poker::gui::IPokerDialog* parent, const Poker::CTableInfo& table,
                                                 CStringUtf8& password)
{
    return Poker::forms::CPlayNowConfirmDialog::confirm(m_app.dataModel(), m_app.notificationPump(), parent, table,
                                                        password);
}

void CProgramTableWindowServices::showError(Poker::gui::IPokerDialog*, const CStringUtf8& text,
                                            const CStringUtf8& caption)
{
    m_app.showErrorMessage(text, caption, true);
}

Poker::gui::IPokerDialog* CProgramTableWindowServices::createReplayWindow(const Poker::CTableInfo& table,
                                                                          std::uint32_t entryIndex,
                                                                          Poker::gui::CPokerDialogsHolder* holder)
{
    std::unique_ptr<Poker::forms::ITableReplayDialog> window(Poker::forms::ITableReplayDialog::createInstance(
        m_app.dataModel(), m_app.notificationPump(), table, entryIndex, holder));
    if (auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(window.get()))
        base->setAppManager(&m_app);
    auto* form = dynamic_cast<Poker::scl::IForm*>(window.get());
    if (form == nullptr)
        return nullptr;
    // Building the form registers the window with the holder; from then on its close path
    // deletes it.
    form->createTopLevel(nullptr);
    auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
    if (native == nullptr || !native->isValid())
        return nullptr;
    return dynamic_cast<Poker::gui::IPokerDialog*>(window.release());
}

void CProgramTableWindowServices::showTournamentPrize(Poker::gui::IPokerDialog* owner, const CStringUtf8& text)
{
    Poker::forms::showTournamentPrizeBox(owner, text);
}

Poker::gui::IPokerDialog* CProgramTableWindowServices::createCasinoWindow(const CStringUtf8& gameId,
                                                                          const CStringUtf8& title, bool isDemo,
                                                                          Poker::gui::CPokerDialogsHolder* holder)
{
    return Poker::forms::makeCasinoGameWindow(m_app.dataModel(), m_app.notificationPump(), holder, gameId, title,
                                              isDemo);
}

Poker::gui::IPokerDialog* CProgramTableWindowServices::createContextBanner(Poker::gui::IPokerDialog* dialog,
                                                                          const CStringUtf8& url)
{
    return Poker::forms::showContextBanner(dialog, url);
}

bool CProgramPageDialogServices::showLuckySpin(Poker::gui::IPokerDialog* owner, bool lite)
{
    Poker::gui::IPokerDialog* dialog =
        lite ? Poker::forms::showLuckySpinLightDialog(owner) : Poker::forms::showLuckySpinDialog(owner);
    auto* form = dynamic_cast<Poker::scl::IForm*>(dialog);
    if (form == nullptr)
        return false;
    form->bringToFront(false);
    return true;
}

void CProgramPageDialogServices::runSupportDialog(Poker::gui::IPokerDialog* parent)
{
    Poker::forms::runSupportDialog(parent);
}

bool CProgramPageDialogServices::showBanneredDialog(Poker::gui::IPokerDialog* owner, const CStringUtf8& page,
                                                    const CStringUtf8& url)
{
    return showPageDialog(dynamic_cast<Poker::scl::IForm*>(owner), page, url);
}

bool CProgramPageDialogServices::showGameReport(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                                const Poker::CMessage& report)
{
    // A page of the wrong kind throws from the constructor, to the application object.
    auto dialog = std::make_unique<Poker::forms::CReportSkinnableDialog>(model, pump, report);
    bool shown = false;
    zad::base::callGuarded("CProgramPageDialogServices::showGameReport", [&] {
        dialog->setAutoDelete(true);
        dialog->showDialog(nullptr, [](std::int32_t, bool) {}, true);
        shown = true;
    });
    if (shown)
        dialog.release();
    return shown;
}

bool CProgramPageDialogServices::showTicketsDialog(Poker::gui::IPokerDialog* owner)
{
    Poker::cc::CAppManager* app = programManager();
    if (app == nullptr)
        return false;
    bool shown = false;
    zad::base::callGuarded("CProgramPageDialogServices::showTicketsDialog", [&] {
        auto dialog = std::make_unique<Poker::forms::CTournamentTicketsDialog>(app->dataModel(), app->notificationPump(),
                                                                               app);
        if (!dialog->getResLoader().hasNode(dialog->getSkinNodeName()))
        {
            programWindowsLogMissing("The tournament tickets dialog");
            return;
        }
        Poker::scl::IForm* ownerForm =
            owner != nullptr && Poker::gui::IPokerDialog::isAlive(owner) ? dynamic_cast<Poker::scl::IForm*>(owner) : nullptr;
        // Window-modal over the owner without blocking; it deletes itself once closed.
        dialog->setAutoDelete(true);
        dialog->showDialog(ownerForm, [](std::int32_t, bool) {}, true);
        static_cast<void>(dialog.release());
        shown = true;
    });
    return shown;
}

Poker::forms::CLobbyPanelFactories programLobbyPanelFactories()
{
    using Factories = Poker::forms::CLobbyPanelFactories;
    Factories factories;
    addLobbyBannerMakers(factories);
    factories.tablesListRow = [](Factories::Model model, Factories::Pump pump, Factories::Holder owner,
                                 const CStringUtf8& node, std::uint32_t tableId, Factories::RowSelect onRowSelect) {
        return Factories::Panel(
            new Poker::forms::CTablesListItemBuiltInPanel(model, pump, owner, node, tableId, std::move(onRowSelect)));
    };
    factories.tournamentsListRow = [](Poker::scl::WindowKind kind, Factories::Model model, Factories::Pump pump,
                                      Factories::Holder owner, const CStringUtf8& node, std::uint32_t tournamentId,
                                      Factories::RowSelect onRowSelect) {
        std::unique_ptr<Poker::forms::ITournamentsListItemBuiltInPanel> made(
            Poker::forms::ITournamentsListItemBuiltInPanel::createInstance(kind, model, pump, owner, node,
                                                                           tournamentId, std::move(onRowSelect)));
        auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made.get());
        if (panel != nullptr)
            made.release();
        return Factories::Panel(panel);
    };
    // The Spin&Go registration panel the lobby embeds.
    factories.spinAndGo = [](Factories::Model model, Factories::Pump pump, std::function<void()> onRegistered) {
        return Factories::Panel(new Poker::forms::CSpinAndGoPanel(model, pump, std::move(onRegistered)));
    };
    // The registration dialog of the lobby's register button: run over the lobby, its choice
    // copied before it goes.
    factories.registerForTournament = [](Factories::Model model, Factories::Holder, Poker::gui::IPokerDialog* owner,
                                         const Poker::CTournamentInfoEx& tournament,
                                         Poker::forms::CTournamentEntryChoice& choice) {
        Poker::forms::CRegisterForTournamentDialog dialog(model, owner, tournament, Poker::CGrantTicketInfo(), 0);
        if (dialog.runModalOverParent() != 1)
            return false;
        choice.tickets = dialog.tickets();
        choice.entryCount = dialog.entryCount();
        choice.conversionUsed = dialog.conversionUsed();
        choice.rate = dialog.exchangeRate();
        return true;
    };
    // The player's tournament lists: one window of each kind. The lobby keeps the Spin&Go one
    // and shows it again; the others go once closed.
    factories.myTournaments = [](Factories::Model model, Factories::Pump pump, Factories::Holder,
                                 const CStringUtf8& node) -> Poker::scl::IForm* {
        return dynamic_cast<Poker::scl::IForm*>(
            Poker::forms::IMyTournamentsDialog::createInstance(model, pump, nullptr, node));
    };
    factories.mySpinTournaments = [](Factories::Model model, Factories::Holder,
                                     const CStringUtf8& node) -> Factories::Dialog {
        Poker::cc::CAppManager* app = programManager();
        Poker::forms::IMySpinTournamentsDialog* made = Poker::forms::IMySpinTournamentsDialog::createInstance(
            model, app != nullptr ? app->notificationPump() : nullptr, nullptr, node);
        auto* form = dynamic_cast<Poker::scl::IForm*>(made);
        auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(made);
        if (form == nullptr || dialog == nullptr)
            return nullptr;
        form->setAutoDelete(false);
        return Factories::Dialog(dialog);
    };
    factories.unregisterFromTournaments = [](Factories::Model model, Factories::Pump pump, Factories::Holder,
                                             bool closing, const CStringUtf8& node) -> Poker::scl::IForm* {
        return dynamic_cast<Poker::scl::IForm*>(Poker::forms::IUnregisterFromTournamentsDialog::createInstance(
            model, pump, nullptr, closing ? 1 : 0, node));
    };
    // The personal statistics of the lobby's menu, run modally by the lobby, which deletes it; the
    // application object's pump keeps it up to date while a game goes on.
    factories.personalStatistics = [](Factories::Model model, Factories::Holder holder,
                                      const CStringUtf8& node) -> Factories::Form {
        auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
        Poker::forms::IGamePersonalStatisticsDialog* made = Poker::forms::IGamePersonalStatisticsDialog::createInstance(
            model, app != nullptr ? app->notificationPump() : nullptr, holder, node);
        auto* form = dynamic_cast<Poker::scl::IForm*>(made);
        if (form == nullptr)
        {
            delete dynamic_cast<Poker::gui::IPokerDialog*>(made);
            return nullptr;
        }
        form->setAutoDelete(false);
        return Factories::Form(form);
    };
    // The single hand-history window, built on first use; the lobby brings it to the front.
    factories.handHistory = [](Factories::Model model, Factories::Pump pump) -> Poker::scl::IForm* {
        return Poker::forms::CHandHistoryDialog::instance(model, pump);
    };
    // The single club game results window, built on first use; the lobby brings it to the front.
    factories.gameResults = [](Factories::Model model, Factories::Pump pump) -> Poker::scl::IForm* {
        return Poker::forms::CGameResultsDialog::instance(model, pump);
    };
    // The hand look-up: the skin's dialog, run modally by the lobby (which deletes it), and the
    // plain one, executed here, that stands in without the skin's node.
    factories.handByNumber = [](Factories::Model model, Factories::Pump pump, Factories::Holder holder,
                                const CStringUtf8& node) -> Factories::Form {
        Poker::forms::IHandNumberDialog* made = Poker::forms::IHandNumberDialog::createInstance(model, pump, holder, node);
        Poker::scl::IForm* form = made != nullptr ? made->form() : nullptr;
        if (form == nullptr)
            return nullptr;
        form->setAutoDelete(false);
        return Factories::Form(form);
    };
    factories.plainHandByNumber = [](Factories::Model, QWidget* parent, std::uint32_t& handNumber) {
        Poker::forms::CHandByNumberDialog dialog(parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        handNumber = dialog.handNumber();
        return true;
    };
    // The hands-history options: the skin's dialog, run modally by the lobby (which deletes it),
    // and the plain one, executed here over the lobby, where the skin describes neither.
    factories.handsHistory = [](Factories::Model model, Factories::Pump pump, Factories::Holder holder,
                                const CStringUtf8& node) -> Factories::Form {
        Poker::forms::IHandsHistoryDialog* made =
            Poker::forms::IHandsHistoryDialog::createInstance(model, pump, holder, node);
        Poker::scl::IForm* form = made != nullptr ? made->form() : nullptr;
        if (form == nullptr)
            return nullptr;
        form->setAutoDelete(false);
        return Factories::Form(form);
    };
    factories.plainHandsHistoryOptions = [](Factories::Model model, QWidget* parent) {
        Poker::forms::CHandsHistoryOptionsDialog dialog(model, parent);
        dialog.exec();
    };
    // The web-page dialogs: the two-factor settings the lobby runs modally, and pages shown
    // without blocking over the lobby.
    factories.banneredDialog = [](Factories::Model, Factories::Holder holder, const CStringUtf8& node) {
        std::unique_ptr<Poker::scl::IForm> form = makePageDialog(node, CStringUtf8(), CStringUtf8(), holder);
        if (form)
            form->setAutoDelete(false);
        return form;
    };
    factories.webPageDialog = [](Factories::Model, Factories::Holder, const CStringUtf8& node, const CStringUtf8& url,
                                 Poker::scl::IForm* owner) { showPageDialog(owner, node, url); };
    // The language button and its pop-up list.
    factories.languageButton = [](Poker::scl::WindowKind kind, Factories::Model model, Factories::Pump pump,
                                  const CStringUtf8& node) {
        return Factories::Panel(
            Poker::forms::createLanguageButtonPanel(static_cast<std::int32_t>(kind), model, pump, node));
    };
    // The info button and its menu of rules, support and about.
    factories.infoButton = [](Poker::scl::WindowKind kind, Factories::Model model, Factories::Pump pump,
                              const CStringUtf8& node) {
        return Factories::Panel(
            Poker::forms::createInfoButtonPanel(static_cast<std::int32_t>(kind), model, pump, node));
    };
    // The social sign-in dialog of the lobby's sign-in and sign-up buttons.
    factories.oauthDialog = &openSocialSignIn;
    // The registration page of the lobby's menu, run modally by the lobby, which deletes it.
    factories.newAccountWeb = [](Factories::Model model, Factories::Holder) {
        Poker::cc::CAppManager* app = programManager();
        return makeNewAccountDialog(model, app != nullptr ? app->notificationPump() : nullptr);
    };
    // The avatar manager of the lobby's player area and menu, run modally by the lobby, which deletes it.
    factories.avatarManager = [](Factories::Model model, Factories::Pump pump, Factories::Holder) {
        return asForm(Poker::forms::createAvatarManagerHTMLDialog(model, pump, 0));
    };
    // The responsible gaming dialog of the account menu, run modally by the lobby, which deletes it.
    factories.responsibleGaming = [](Factories::Model model, Factories::Pump pump, Factories::Holder) -> Factories::Form {
        auto* dialog = new Poker::forms::CResponsibleGamingDialog(model, pump);
        dialog->setAutoDelete(false);
        return Factories::Form(dialog);
    };
    // The account information dialog of the account menu.
    addAccountInformationMaker(factories);
    // The preview of the selected table beside the lobby's lists.
    Poker::forms::addTablePreviewContainerMaker(factories);
    // The more menu, the tournament details panel and the find-tournament dialog of the shell.
    Poker::forms::addLobbyShellPanelMakers(factories);
    // The plain find-a-tournament dialog of skins without the shell's window.
    addTournamentSearchMakers(factories);
    // The lobby's menu dialogs that its own folder builds.
    Poker::forms::addLobbyDialogMakers(factories);
    // The wallet pop-up and the cashier button.
    Poker::forms::addWalletMakers(factories);
    // The support chat of the lobby's support button.
    Poker::forms::addSupportChatMaker(factories);
    // The Chinese-poker and rapid table bars and the view-filter dialogs.
    addFilterMakers(factories);
    // The hot keys, bet slider and quick seating commands show the options dialog's pages.
    Poker::forms::addOptionsDialogMakers(factories);
    return factories;
}

namespace
{

// The single web cashier on a page, in front; null when it could not be made.
Poker::scl::IForm* showCashier(std::int32_t page, const CStringUtf8& parameter)
{
    Poker::scl::IForm* form = nullptr;
    zad::base::callGuarded("showCashier", [&] {
        if (Poker::forms::ICashierHTMLDialog* cashier = Poker::forms::openCashierHTMLDialog(page, parameter))
        {
            form = &cashier->cashierForm();
            form->bringToFront(true);
        }
    });
    return form;
}

}  // namespace

void CProgramCashierOpener::openCashier(std::int32_t page, const CStringUtf8& nick)
{
    showCashier(page, nick);
}

CProgramRegistrationApp::CProgramRegistrationApp(Poker::cc::CAppManager& manager) : m_options(manager)
{
}

bool CProgramRegistrationApp::fastRegistration() const
{
    return m_options.fastRegistration();
}

void CProgramRegistrationApp::setFastRegistration(bool on)
{
    m_options.setFastRegistration(on);
}

bool CProgramRegistrationApp::openCashier(Poker::gui::IPokerDialog*)
{
    return showCashier(0, CStringUtf8()) != nullptr;
}

CProgramMainMenuWindowsInstall::CProgramMainMenuWindowsInstall(Poker::cc::CAppManager& manager)
    : m_registration(manager), m_options(manager), m_tournamentLobby(manager)
{
    // One cashier for every caller: the lobby, its chat, the shell, the tables' message links
    // and the tournament registration.
    Poker::forms::setCashierOpener(&showCashier);
    Poker::forms::ICustomTextMessagePanel::setCashierOpener(&showCashier);
    Poker::forms::setRegistrationApp(&m_registration);
    // The wallet's account button runs the account page's dialog.
    Poker::forms::setAccountDialogRunner(&Poker::forms::runAccountPageDialog);
    Poker::forms::setAccountWebDialogFactory([](Poker::forms::AccountWebDialog dialog,
                                                Poker::cdm::CClientDataModel* model,
                                                Poker::cc::INotificationFeed* pump) -> std::unique_ptr<Poker::scl::IForm> {
        if (dialog == Poker::forms::AccountWebDialog::ReferralProgram)
            return asForm(Poker::forms::createReferralProgramHTMLDialog(model, pump));
        return asForm(Poker::forms::createVerificationHTMLDialog(model, pump));
    });
    Poker::forms::setAvatarManagerFactory(
        [](Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, Poker::scl::IForm*) {
            return asForm(Poker::forms::createAvatarManagerHTMLDialog(model, pump, 0));
        });
    // Without it a tournament lobby window's Register, login and table buttons reach nobody.
    Poker::forms::setTournamentLobbyApp(&m_tournamentLobby);
    Poker::forms::setCashierDialogOpener(&m_cashier);
    Poker::forms::setOptionsApplication(&m_options);
    Poker::forms::setOptionsDialogOpener(&m_optionsOpener);
    // The login dialog's language button, like the lobby's.
    Poker::forms::setLanguagePanelFactory(&Poker::forms::createLanguageButtonPanel);
    // The player information panel's explanation of the chest-of-money key.
    Poker::forms::setInfoPanelFactory(&Poker::forms::makeInfoPanel);
    // The skin choosers, the table skin manager and preview of the table menu and the table themes
    // page, and the main menu's skin rows.
    Poker::forms::installSkinPanelFactories();
    installRegistrationWindows(&manager);
    Poker::forms::setBanneredPanelFactory([](std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                             Poker::cc::INotificationFeed* pump,
                                             const CStringUtf8& node) -> Poker::gui::IPokerPanel* {
        std::unique_ptr<Poker::forms::IBanneredFormBase> made(Poker::forms::createBanneredPanel(
            kind, model, pump, node, false, nullptr, CStringUtf8(), nullptr, CStringUtf8()));
        auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made.get());
        if (panel != nullptr)
            made.release();
        return panel;
    });
    Poker::forms::setAboutBoxFactory(
        [](Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump) -> Poker::scl::IForm* {
            Poker::forms::IAboutDialog* made = Poker::forms::IAboutDialog::createInstance(model, pump);
            auto* form = dynamic_cast<Poker::scl::IForm*>(made);
            if (form == nullptr)
                delete made;
            return form;
        });
    Poker::forms::setAccountDialogFactory(programAccountDialogFactory());
}

CProgramMainMenuWindowsInstall::~CProgramMainMenuWindowsInstall()
{
    Poker::forms::setAccountWebDialogFactory(nullptr);
    Poker::forms::setAvatarManagerFactory(nullptr);
    Poker::forms::setAccountDialogRunner(nullptr);
    if (Poker::forms::registrationApp() == &m_registration)
        Poker::forms::setRegistrationApp(nullptr);
    Poker::forms::ICustomTextMessagePanel::setCashierOpener(nullptr);
    Poker::forms::setCashierOpener(nullptr);
    Poker::forms::setAccountDialogFactory(nullptr);
    Poker::forms::setAboutBoxFactory(nullptr);
    Poker::forms::setBanneredPanelFactory(nullptr);
    Poker::forms::setLanguagePanelFactory(nullptr);
    Poker::forms::setInfoPanelFactory(nullptr);
    Poker::forms::removeSkinPanelFactories();
    removeRegistrationWindows(programManager());
    Poker::forms::destroyOptionsDialog();
    if (Poker::forms::optionsDialogOpener() == &m_optionsOpener)
        Poker::forms::setOptionsDialogOpener(nullptr);
    if (Poker::forms::optionsApplication() == &m_options)
        Poker::forms::setOptionsApplication(nullptr);
    if (Poker::forms::cashierDialogOpener() == &m_cashier)
        Poker::forms::setCashierDialogOpener(nullptr);
    if (Poker::forms::tournamentLobbyApp() == &m_tournamentLobby)
        Poker::forms::setTournamentLobbyApp(nullptr);
}

AppManagerHelperWindows programHelperWindows()
{
    AppManagerHelperWindows windows;
    // The restore-password page comes with its address complete.
    windows.showPage = [](Poker::gui::IPokerDialog* parent, const CStringUtf8& page, const CStringUtf8& url,
                          const Poker::cc::WebUrlPairs&) {
        showPageDialog(dynamic_cast<Poker::scl::IForm*>(parent), page, url);
    };
    windows.runBanneredPage = [](Poker::gui::IPokerDialog* parent, const CStringUtf8& page,
                                 const CStringUtf8& widgetType) -> std::int32_t {
        std::int32_t result = 0;
        zad::base::callGuarded("runBanneredPage", [&] {
            std::unique_ptr<Poker::scl::IForm> form = makePageDialog(page, CStringUtf8(), widgetType, nullptr);
            if (!form)
                return;
            form->setAutoDelete(false);
            result = form->runModal(dynamic_cast<Poker::scl::IForm*>(parent), true);
        });
        return result;
    };
    return windows;
}

}  // namespace Poker::main
