// The dialogs the program shows around a login and a seat, opened on the default skin with the
// skin's gap hook listening: the login (from the lobby and from a table, with the code row), the
// code dialog, the buy-in (sitting down and adding money), the anti-bot check, the hand
// statistics, the message box and the add-on question, the tournament registration (money with a
// choice of entries, a ticket, tickets only while the player's list is on its way, several Spin&Go
// games short of money, paid from another currency), besides the dialogs the table walk opens.
// Each window kind's reads are held against the table of the nodes it reads, so that a window
// whose code starts reading a node fails until the table, and through it the skin, has the node.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QWidget>

#include "account/account_information_dialog.h"
#include "account/account_information_panel.h"
#include "account/change_address_dialog.h"
#include "account/cashier_button_panel.h"
#include "account/change_password_dialog.h"
#include "account/login_dialog.h"
#include "account/responsible_gaming_dialog.h"
#include "account/tournament_trophies_panel.h"
#include "account/vip_status_dialog.h"
#include "account/wallet_panel.h"
#include "account/web/account_page_dialog_impl.h"
#include "account/web/support_chat_dialog.h"
#include "web/selected_promo_dialog.h"
#include "app/single_instance_guard.h"
#include "loader/program/loader_main_window.h"
#include "services/network_client.h"
#include "account/login_tfa_code.h"
#include "app/game_options_holder.h"
#include "app/ui_idiom.h"
#include "base/date_time.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/countries_cache.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "datamodel/player_state.h"
#include "datamodel/server_info_list.h"
#include "datamodel/small_caches.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "datamodel/user_account_info.h"
#include "gui/poker_dialogs_holder.h"
#include "table/dialogs/game_personal_statistics_panel.h"
#include "scl/rich_edit.h"
#include "tests/support/raw_key_texts.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/hand_builder.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/country_info.h"
#include "protocol/records/currency_info.h"
#include "services/web_services_data_item.h"
#include "gui/message_box_dialog.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "gui/skin_gaps.h"
#include "gui/skins_manager.h"
#include "history/game_results_dialog.h"
#include "history/hand_history_dialog.h"
#include "history/web/report_skinnable_dialog.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "history/hands_history_options_impl.h"
#include "lobby/dialogs/about_dialog.h"
#include "web/bannered_form_impl.h"
#include "web/cashier/cashier_html_dialog_impl.h"
#include "web/cashier/real_money_web_dialogs.h"
#include "web/verification_html_dialog_impl.h"
#include "web/new_account_html_dialog.h"
#include "web/oauth_dialog.h"
#include "web/single_page_dialogs_impl.h"
#include "lobby/dialogs/connection_state_dialog.h"
#include "lobby/dialogs/lobby_chat_dialog.h"
#include "lobby/dialogs/player_search_dialog.h"
#include "lobby/dialogs/skinnable_message_box_dialog.h"
#include "lobby/dialogs/support_dialog.h"
#include "lobby/dialogs/table_creation_dialog.h"
#include "lobby/filters/sit_and_go_view_filter_skinnable_dialog.h"
#include "lobby/filters/tables_view_filter_skinnable_dialog.h"
#include "lobby/filters/tournaments_view_filter_skinnable_dialog.h"
#include "tests/support/main_menu_page_host.h"
#include "lobby/shell/play_now_confirm_dialog.h"
#include "scl/widget_static.h"
#include "tests/support/manual_clock.h"
#include "app/persistent_game_options.h"
#include "options/options_application.h"
#include "options/language_button_panel.h"
#include "options/options_dialog.h"
#include "options/tables_layout_management_dialog.h"
#include "options/tables_layout_name_dialog.h"
#include "app/table_layout_edits.h"
#include "app/table_layouts.h"
#include "services/settings.h"
#include "options/options_opener.h"
#include "options/select_skin_panel.h"
#include "options/skin_selection_panel.h"
#include "options/table_skin_manager_panel.h"
#include "services/settings.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/dialogs/anti_bot_code_dialog.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tournaments/dialogs/my_tournaments_dialogs.h"
#include "tournaments/dialogs/invite_player_to_tournament_dialog.h"
#include "tournaments/dialogs/select_ticket_tournament_dialog.h"
#include "tournaments/dialogs/ticket_redemption_result_dialog.h"
#include "tournaments/dialogs/tournament_tickets_dialog.h"
#include "tournaments/dialogs/unregister_from_tournaments_dialog.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/tables_game_type.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"
#include "table/dialogs/game_personal_statistics_dialog.h"
#include "table/dialogs/password_dialog.h"
#include "table/dialogs/question_dialog.h"
#include "table/dialogs/seat_cash_dialog.h"
#include "table/dialogs/seat_cash_host.h"
#include "table/dialogs/seat_return_cash_dialog.h"
#include "table/dialogs/wait_list_confirmation_dialog.h"
#include "tournaments/lobby/tournament_info_dialog.h"
#include "tournaments/registration/register_for_tournament_dialog.h"
#include "tests/client/default_skin_nodes_read.h"
#include "tests/client/default_skin_walk_kit.h"

namespace
{

using defaultskinwalk::expectReadableDialog;
using zad::base::CStringUtf8;

// The table that SetUp puts into the tables cache as "Riverside", with its blinds and buy-in
// range. The seat, wait-list, anti-bot and play-now dialogs are given this id, so a change to the
// table in SetUp shows in them.
constexpr std::uint32_t kTable = 31;
// The player the model is logged in as. WalkLayoutHost::playerId and the settings groups written
// by WalkLayouts spell out the same 4242 as literals, so the three must change together or the
// layouts dialog looks under another player's group.
constexpr std::uint32_t kOwnId = 4242;

Poker::CCountryInfo walkCountry(std::uint32_t id, const char* iso, const char* name)
{
    // The id is what ties a country to a profile: showAccountInformation registers its country as
    // 7 and sends "country-id" 7 in the reply, and that match is how the panel comes to a name and
    // a flag.
    Poker::CCountryInfo country;
    country.m_id = id;
    country.m_isoCode = iso;
    country.m_name = name;
    return country;
}

// The Sunday tournament of the walk's tournament dialogs: a euro tournament of 10.00 + 1.00.
void fillSundayTournament(Poker::CTournamentInfo& record)
{
    // Taking the base record by reference lets callers pass a CTournamentInfoEx as well as a
    // CTournamentInfo. Name, state and game type are left to the caller. The amounts are in
    // hundredths: 1000 is 10.00 and 100 is 1.00, so one entry costs 1100, the figure the balances
    // in the registration entries are chosen against.
    record.m_id = 88;
    record.m_tournamentType = 'S';
    record.m_moneyType = 'R';
    record.m_buyIn = 1000;
    record.m_entryFee = 100;
    record.m_start = "2030-01-05 18:00:00";
}

// An active currency of two decimals.
// A message of the catalogue by its type's name.
std::unique_ptr<Poker::CMessage> catalogueMessage(const char* typeName)
{
    // The message is built from the descriptor found under that name, so its fields can then be
    // set by field name. A name the factory does not know gives null instead of a message.
    const auto* descriptor = Poker::CMessageFactory::instance().findDescriptor(CStringUtf8(typeName));
    return descriptor != nullptr ? Poker::CMessageFactory::instance().createMessage(nullptr, descriptor->type()) : nullptr;
}

// The room's answer to a request of the dialog, delivered as the data model does.
void deliverReply(Poker::gui::IPokerDialog& dialog, std::unique_ptr<Poker::CMessage> request,
                  std::unique_ptr<Poker::CMessage> reply)
{
    // The notification takes over both messages and frees them when this function returns. The
    // request travels with the reply because it can hold what the reply does not: in
    // deliverTicketTournaments the ticket id is set on the request alone. The dialog is called
    // directly, not through a queue, so its handler has finished by the time this returns.
    Poker::cdm::CNotification notification(10, static_cast<Poker::cc::IQueuedNotificationSink*>(&dialog));
    notification.setRequest(std::move(request));
    notification.setMessage(std::move(reply));
    dialog.handleNotification(notification);
}

// The tournaments of a ticket, as the room lists them for the ticket dialogs.
void deliverTicketTournaments(Poker::gui::IPokerDialog& dialog, std::uint32_t ticketId,
                              const std::vector<Poker::CTournamentInfo>& tournaments)
{
    // Both messages are needed for a delivery. If either type name is unknown nothing is sent, and
    // the dialog stays as it was before the answer.
    auto request = catalogueMessage("GetTournamentsListForGrantTicket");
    auto reply = catalogueMessage("TournamentsListForGrantTicket");
    if (!request || !reply)
        return;
    // The ticket the list belongs to is named in the request, so the dialog has to read it from
    // there. Delivering the same tournaments under ids 5 and 6, as the "tournament-tickets" entry
    // does, therefore fills the lists of two different tickets.
    request->uintHolder("grantTicketId").setValue(ticketId);
    // The holder type must be that of the field's own descriptor, a vector of CTournamentInfo, for
    // append to work on the message's list. An empty `tournaments` still sends a reply, one with
    // no items in it.
    auto& items = reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CTournamentInfo>::Holder>("tournaments");
    for (const Poker::CTournamentInfo& tournament : tournaments)
        items.append(tournament);
    deliverReply(dialog, std::move(request), std::move(reply));
}

Poker::CGrantTicketInfo walkTicket(std::uint32_t id, const char* name, const char* expires, bool convertible)
{
    // Status 'A' is given to every ticket made here, the expired one too, so in the tickets dialog
    // it is the expiration date alone that sets an expired ticket apart from a usable one.
    Poker::CGrantTicketInfo ticket;
    ticket.m_id = id;
    ticket.m_name = name;
    ticket.m_status = 'A';
    // The amount grows with the id so that tickets shown side by side differ in value: ids 5, 6
    // and 7 give 5500, 6600 and 7700. The cast makes the product 64 bits wide.
    ticket.m_amount = 1100 * static_cast<std::int64_t>(id);
    ticket.m_expirationDate = expires;
    ticket.m_moneyType = 'R';
    ticket.m_isConvertible = convertible;
    return ticket;
}

Poker::CCurrencyInfo activeCurrency(std::uint32_t id, std::int32_t moneyType, const char* name)
{
    // Other records refer to a currency in two ways, by its id (the exchange rate, the preferred
    // currency) and by its money type (balances, tables, tournaments, tickets), so both have to
    // agree with the records used beside it. With a precision of 2 a stored 1100 reads as 11.00.
    Poker::CCurrencyInfo currency;
    currency.setId(id);
    currency.setMt(moneyType);
    currency.setName(name);
    currency.setPrec(2);
    currency.setPrecShow(2);
    // The flags are set as one value, not added to. A caller that wants more of them has to name
    // kActive again, as showResponsibleGaming does.
    currency.setFlags(Poker::CCurrencyInfo::kActive);
    return currency;
}

// Stands for the table window that opens the buy-in dialog.
class TableWindowHost : public Poker::forms::ISeatCashHost
{
public:
    // The holder is kept by reference and not owned, so it must outlive this host. The fixture
    // declares tableWindows before host for that reason.
    explicit TableWindowHost(Poker::gui::CPokerDialogsHolder& holder) : m_holder(holder) {}
    Poker::gui::CPokerDialogsHolder* seatDialogsHolder() override { return &m_holder; }
    // Table and application options are two separate holders, both at their defaults, so a value
    // the buy-in dialog stores in one does not turn up in the other.
    Poker::gui::CGameOptionsHolder& tableOptions() override { return m_table; }
    Poker::gui::CGameOptionsHolder& applicationOptions() override { return m_application; }
    // A request for the cashier ends here without a window, so the buy-in dialog can be walked for
    // a player who is short of money with no second dialog opening over it.
    void openCashierHTMLDialog(std::int32_t, const CStringUtf8&) override {}

private:
    Poker::gui::CPokerDialogsHolder& m_holder;
    Poker::gui::CGameOptionsHolder m_table;
    Poker::gui::CGameOptionsHolder m_application;
};

// The player's table windows as the layouts see them: none open, a logged-in player.
class WalkLayoutHost : public Poker::cc::ITableLayoutHost
{
public:
    // With no table window open there are no live positions to lay out or to save, and the layouts
    // dialog shows what the settings file holds.
    std::vector<Poker::cc::ILayoutTableWindow*> tableWindows() override { return {}; }
    bool isPlayerLoggedIn() const override { return true; }
    // Has to equal the number in the settings groups that WalkLayouts writes,
    // "PlayerSpecificOptions/4242/TablesLayouts/...", since the saved layouts are kept per player.
    std::int32_t playerId() const override { return 4242; }
    std::vector<QRect> screenAreas() const override { return {QRect(0, 0, 1920, 1080)}; }
    // A fixed single screen of 1920 by 1080 keeps the layouts independent of the monitors of the
    // machine the tests run on.
    QRect availableScreenRect() const override { return QRect(0, 0, 1920, 1080); }
    // False reports that no skin sizes are known, and the two output arguments are left untouched,
    // so a caller must not read them after it.
    bool tableSkinSizes(QSize&, QSize&) override { return false; }
    QRect lobbyWindowRect() const override { return QRect(); }
};

// Saved layouts of the walk's player, in a settings file of their own.
struct WalkLayouts
{
    // The member initialisers run before this body, in the order of declaration: the folder gives
    // the path, path and host give the layouts, the layouts give the edits. The file is therefore
    // filled after the layouts and edits objects have been built on its path.
    WalkLayouts()
    {
        for (const char* name : {"Evening", "Four tables", "Work"})
        {
            // For "Evening" this gives "PlayerSpecificOptions/4242/TablesLayouts/Evening/Table0/",
            // and the loop below adds x, y, w and h to it, so each saved layout has one table with
            // all four of its values at 100. Three names make the list long enough to show several
            // rows.
            const std::string group = std::string("PlayerSpecificOptions/4242/TablesLayouts/") + name + "/Table0/";
            Poker::cc::CSettings settings(path);
            for (const char* side : {"x", "y", "w", "h"})
                settings.setString(CStringUtf8((group + side).c_str()), "100");
        }
        // Names the layout in use. It has to be one of the three names written above for the
        // current layout to be found in the list.
        Poker::cc::CSettings(path).setString("PlayerSpecificOptions/4242/TablesLayouts/CurrentLayout", "Work");
    }
    // Declared first because path is built from it, and destroyed last, so the directory and the
    // settings file in it are removed after the objects that work on the file. Keep the order of
    // these members.
    QTemporaryDir folder;
    CStringUtf8 path{(folder.path().toStdString() + "/layouts.ini").c_str()};
    WalkLayoutHost host;
    Poker::cc::CTableLayouts layouts{host, path};
    Poker::cc::CTableLayoutEdits edits{layouts, path};
};

// A dialog of the walk: its window kind (a row of the node table) and how it is made and shown.
// `open` answers the shown window (null when none showed) and queues the dialog's end.
struct Walked
{
    // Must be the kind of a row in the node table that is not marked as walked elsewhere. It is
    // also the trace text of a failure, so two entries should not share it.
    const char* kind;
    // The callables hold the fixture's `this`, so a Walked is usable only as long as the fixture
    // that listed it. Nothing is made until `open` is called: building the list opens no window.
    std::function<Poker::scl::IWindow*()> open;
};

// The application object the options dialog reads its values from: the options at their
// defaults, over the walk's data model.
class WalkOptionsApplication : public Poker::forms::IOptionsApplication
{
public:
    // The model is held by reference and not owned. The fixture's optionsApplication is declared
    // after its model, which keeps the reference valid for the whole test.
    explicit WalkOptionsApplication(Poker::cdm::CClientDataModel& model) : m_model(model) {}
    Poker::cc::CPersistentGameOptions& gameOptions() override { return m_options; }
    // Each call makes a new settings object and hands it to the caller, so nothing is shared
    // through this class between two calls.
    std::unique_ptr<Poker::cc::CSettings> openSettings() override { return std::make_unique<Poker::cc::CSettings>(); }
    Poker::cdm::CClientDataModel* dataModel() override { return &m_model; }
    Poker::cc::INotificationFeed* notificationPump() override { return nullptr; }
    // Does nothing, because the walk fills the skin lists itself: the "options-table-themes" entry
    // calls scanDefaultSkinLists before it opens the dialog at that page.
    void loadDefaultTableSkins() override {}

private:
    Poker::cdm::CClientDataModel& m_model;
    Poker::cc::CPersistentGameOptions m_options;
};

// The helpers below share one scheme. Each makes its dialog, pushes a closure onto m_cleanUp that
// ends it and undoes any program-wide setting, then shows the window and returns it, or null when
// it could not be made. endDialogs runs the closures. The data model is shared by the dialogs a
// test opens, so what one of them puts there is still seen by the next.
class DefaultSkinDialogsWalk : public testing::Test
{
protected:
    // Runs once for a suite, not once for a test, as the skin is loaded for the whole program. The
    // parameterised suite derived from this fixture inherits the function and calls it again for
    // itself.
    static void SetUpTestSuite() { defaultskinwalk::loadDefaultSkin(); }
    void SetUp() override
    {
        // The idiom and the initial-login switch belong to the program, not to the fixture. Their
        // values are read before they are changed here, and TearDown puts them back for the tests
        // that follow.
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
        m_initialLogin = config->requireDesktopInitialLogin();
        config->setRequireDesktopInitialLogin(false);
        // The list of gaps is shared by the program, so those noted by an earlier test are dropped
        // before this test's dialogs are judged by it.
        Poker::gui::clearSkinGaps();
        model.playerState().setPlayerId(kOwnId);
        model.serverInfoList().update(Poker::CServerInfo(), "lobby", Poker::cdm::CServerAddress{"127.0.0.1", 1});
        // The euro, id 1 and money type 'R', is what the table, the tournaments and the tickets of
        // the walk are priced in. Without it in the model their amounts would have no currency to
        // be shown in.
        model.currencies().updateCurrency(activeCurrency(1, 'R', "Euro"));
        Poker::CTableInfoPermanent table;
        table.m_name = "Riverside";
        table.m_moneyType = 'R';
        table.m_gameType = 'H';
        table.m_potType = 'U';
        // In hundredths, like the other amounts: blinds of 0.50 and 1.00. The buy-in range below
        // then runs from 20 big blinds (2000 / 100) to 100 (10000 / 100).
        table.m_blinds = {50, 100};
        model.tables().setTablePermanent(kTable, table);
        model.tables().setBuyInRange(kTable, 2000, 10000);
    }
    void TearDown() override
    {
        // Must come first. The closures may set the idiom or a configuration value themselves (the
        // phone dialogs go back to the desktop idiom), so the values saved in SetUp have to be
        // restored after them. It also runs after a test that stopped at an ASSERT, and after one
        // that has already ended its dialogs, when there is nothing left to do.
        endDialogs();
        Poker::gui::setSkinReadRecording(false);
        Poker::common::CPokerConfiguration::instance()->setRequireDesktopInitialLogin(m_initialLogin);
        Poker::cc::setUiIdiom(m_idiom);
    }

    // The shown dialogs ended, the last first (a login dialog is one at a time).
    void endDialogs()
    {
        // Last in, first out matters when one helper pushes two closures. For a phone account
        // dialog the idiom's closure is pushed first and the dialog's second, so the dialog is
        // deleted while the phone idiom is still in force and the desktop idiom comes back after
        // it.
        for (auto it = m_cleanUp.rbegin(); it != m_cleanUp.rend(); ++it)
            (*it)();
        // Clearing also destroys what the closures captured, such as the loader's guard and the
        // saved layouts, which are held by shared pointers just to outlast their windows. A
        // closure must not push another one, because that could move the vector under the loop.
        m_cleanUp.clear();
        // Objects given to deleteLater are destroyed only when their DeferredDelete event is
        // handled. No event loop runs in a test body, so the events are sent from here, for all
        // receivers, and no leftover of one dialog reaches the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A web-page dialog of the program's factory, as the program makes it.
    Poker::scl::IWindow* showPageDialog(const char* node)
    {
        Poker::forms::IBanneredFormBase* made = Poker::forms::createBanneredDialog(
            &model, nullptr, node, CStringUtf8(), nullptr, CStringUtf8(), nullptr);
        // With auto-delete off, the closure given to showForm is the one place that deletes the
        // dialog. The object is deleted through the pointer the factory returned, not through its
        // form.
        made->bannerForm().setAutoDelete(false);
        return showForm(&made->bannerForm(), [made] { delete made; });
    }
    Poker::scl::IWindow* showSelectedPromo(std::int32_t kind)
    {
        Poker::forms::ISelectedPromoDialog* made = Poker::forms::ISelectedPromoDialog::createInstance(
            kind, &model, nullptr, CStringUtf8("17"), CStringUtf8("Summer Freeroll"));
        // The promotion's id and title are given directly and the page arguments are left out, so
        // the dialog needs no list of promotions in the model. `kind` picks the back end.
        made->dialogForm().setAutoDelete(false);
        return showForm(&made->dialogForm(), [made] { delete made; });
    }
    // The social sign-in dialog on its node, without a page of its own.
    Poker::scl::IWindow* showOAuthDialog(const char* node)
    {
        // The factory's result is cast to the form interface. If that gives null, showForm answers
        // null, which the walk reports as no dialog made, and the closure's delete of a null
        // pointer does nothing.
        auto* form = dynamic_cast<Poker::scl::IForm*>(
            Poker::forms::createOAuthAuthenticationDialog(&model, nullptr, nullptr, node));
        if (form != nullptr)
            form->setAutoDelete(false);
        return showForm(form, [form] { delete form; });
    }
    // A dialog made as a form: made top-level and shown without a modal loop.
    template <typename T>
    Poker::scl::IWindow* showForm(T* made, std::function<void()> end)
    {
        // Pushed before the first check, so the object is deleted at the end even when it turns
        // out not to be a form or a window. The caller supplies the closure because the right way
        // to delete differs by type.
        m_cleanUp.push_back(std::move(end));
        // T may be an interface that does not derive from IForm, such as the statistics dialog's,
        // so the form is looked up at run time on the object itself. The same goes for the window
        // further down. T has to be polymorphic for this, and a null `made` simply gives null.
        auto* form = dynamic_cast<Poker::scl::IForm*>(made);
        if (form == nullptr)
            return nullptr;
        // The window is created without a parent, so it is a top-level one and can be grabbed,
        // inspected and destroyed apart from the dialogs opened before it.
        form->createTopLevel(nullptr);
        auto* window = dynamic_cast<Poker::scl::IWindow*>(form);
        if (window != nullptr)
            window->showWindow(true);
        return window;
    }
    // A dialog of the framework: made, shown without modality; the walk's end deletes it.
    template <typename T>
    Poker::scl::IWindow* showDialog(T* made)
    {
        // Auto-delete is turned off before the window exists, so the closure below is the only
        // owner from the start. It destroys the window first and the object after it.
        made->setAutoDelete(false);
        m_cleanUp.push_back([made] {
            made->destroyWindow();
            delete made;
        });
        made->createDialog(nullptr);
        // Creating the dialog can fail, for instance when the skin lacks its node. The answer is
        // then null, while the closure pushed above still frees the object.
        if (!made->isValid())
            return nullptr;
        made->setWindowModality(false, false);
        made->showWindow(true);
        return made;
    }

    // A page of the main menu on its own host, on the back end B.
    template <typename B>
    Poker::scl::IWindow* showMenuPage(std::int32_t kind, std::int32_t page, const char* node = "")
    {
        // B and `kind` name the same back end twice and must agree: CWidgetPokerDialog goes with
        // WindowKindWidgets, CQuickPokerDialog with WindowKindQuick. The first decides what the
        // host window is, the second what page is put into it.
        auto* host = new zad::test::MainMenuPageHost<B>();
        Poker::scl::IWindow* window = showForm(host, [host] {
            host->destroyWindow();
            delete host;
        });
        // The host is already on screen when the page is placed. A page that cannot be made gives
        // null although a window is showing, so the caller sees a failure and not an empty host.
        return host->placePage(kind, &model, page, CStringUtf8(node)) ? window : nullptr;
    }

    // The options dialog at a tab (0: as it opens), with every account tab on.
    Poker::scl::IWindow* showOptions(std::int32_t tab)
    {
        // The options dialog reaches its application object through this program-wide pointer, so
        // it is set before the dialog is made.
        Poker::forms::setOptionsApplication(&optionsApplication);
        Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
        const bool changeCash = config->useChangeCashButtons();
        config->setUseChangeCashButtons(true);
        model.loginState().setLoggedIn(true);
        // Pushed before the dialog is made, so the switches are undone even when none comes up.
        // The dialog is destroyed first, while the application object is still set, and the
        // pointer is cleared after it. `changeCash` was read before the switch was turned on, so
        // the closure puts back the earlier value.
        m_cleanUp.push_back([this, config, changeCash] {
            Poker::forms::destroyOptionsDialog();
            Poker::forms::setOptionsApplication(nullptr);
            model.loginState().setLoggedIn(false);
            config->setUseChangeCashButtons(changeCash);
        });
        // The dialog is opened at its starting page and moved to the wanted one afterwards, the
        // way a player gets there. The starting page's nodes are thus read in each of these
        // entries too.
        Poker::forms::COptionsDialog* made = Poker::forms::showOptionsDialog(0);
        if (made == nullptr)
            return nullptr;
        made->showWindow(true);
        if (tab != 0)
            made->selectPage(tab);
        return made;
    }

    // The skin lists of the default skin's content folder, as the program scans them at start.
    void scanDefaultSkinLists()
    {
        const CStringUtf8 folder = Poker::gui::CClientSkinsManager::instance().skinFolder();
        const std::string client(folder.c_str(), folder.size());
        // Cuts the path back to the folder that holds "skins/client/": from
        // "/data/skins/client/default/" it keeps "/data/". The last occurrence is taken, in case a
        // folder further up has the same name. If there were none, substr would keep the whole
        // path.
        const std::string content = client.substr(0, client.rfind("skins/client/"));
        Poker::gui::scanSkinCatalogues(CStringUtf8(content.c_str()));
        // The skin lists are program-wide and would outlive the dialog, so the clean-up scans
        // again from a folder that does not exist, in place of the default skin's content.
        m_cleanUp.push_back([] { Poker::gui::scanSkinCatalogues(CStringUtf8("/nonexistent/")); });
    }
    // A one-kind skin chooser on its default node, made top-level on the back end.
    Poker::scl::IWindow* showSkinChooser(std::int32_t kind, std::int32_t skinType)
    {
        // Done before the panel is made, so that the lists are there for it to read. Its closure
        // is also pushed before the panel's, and so runs after it: the panel is gone when the
        // lists are scanned anew.
        scanDefaultSkinLists();
        Poker::forms::CSelectSkinPanelArgs args;
        args.kind = kind;
        args.dataModel = &model;
        args.skinType = skinType;
        args.initialIndex = 0;
        Poker::gui::IPokerPanel* made = Poker::forms::makeSelectSkinPanel(args);
        if (made == nullptr)
            return nullptr;
        // The window belongs to the panel's form, but the object is owned through the panel
        // interface. Auto-delete is switched off on the one and the closure deletes the other, so
        // there is a single delete.
        made->panelForm()->setAutoDelete(false);
        return showForm(made->panelForm(), [made] { delete made; });
    }

    // The main menu's table skin manager for the kinds, and its skin selection list, made
    // top-level on the back end.
    Poker::scl::IWindow* showSkinManager(std::int32_t kind, const std::set<std::int32_t>& kinds)
    {
        scanDefaultSkinLists();
        Poker::forms::CTableSkinManagerPanelArgs args;
        args.kind = kind;
        args.dataModel = &model;
        // The kinds the manager offers: {0, 1} in the Widgets entry and {2, 3} in the Quick one,
        // so that the two entries together cover four kinds on two back ends.
        args.skinTypes = kinds;
        Poker::gui::IPokerPanel* made = Poker::forms::makeTableSkinManagerPanel(args);
        if (made == nullptr)
            return nullptr;
        made->panelForm()->setAutoDelete(false);
        return showForm(made->panelForm(), [made] { delete made; });
    }
    Poker::scl::IWindow* showSkinSelection(std::int32_t kind, bool cards)
    {
        scanDefaultSkinLists();
        // The factory answers another interface than the one that gives access to the form, hence
        // the cast. Null, from the factory or from the cast, is passed on as "not made".
        auto* made = dynamic_cast<Poker::gui::IPokerPanel*>(
            Poker::forms::createSkinSelectionPanel(kind, &model, nullptr, false, cards, nullptr));
        if (made == nullptr)
            return nullptr;
        made->panelForm()->setAutoDelete(false);
        return showForm(made->panelForm(), [made] { delete made; });
    }

    // The responsible gaming dialog with a real-money currency to choose; with `everyPage` each
    // page button pressed in turn, the tournament page last.
    Poker::scl::IWindow* showResponsibleGaming(bool everyPage)
    {
        // This currency stays in the model after the dialog is gone, so the later dialogs of the
        // same test see it as well. Its id 9 and type 'U' are used by no other entry, which keeps
        // it from replacing the euro, the dollar or the play chips.
        Poker::CCurrencyInfo dollar = activeCurrency(9, 'U', "US Dollar");
        dollar.setFlags(Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kRealMoney |
                        Poker::CCurrencyInfo::kAllowTableCreation);
        model.currencies().updateCurrency(dollar);
        auto* made = new Poker::forms::CResponsibleGamingDialog(&model, nullptr);
        made->setAutoDelete(false);
        Poker::scl::IWindow* window = showForm(made, [made] { delete made; });
        if (window == nullptr || !everyPage)
            return window;
        // The handler is called directly with the dialog's own button, so no mouse events or
        // positions are involved. Each press shows another page and makes its nodes be read while
        // the walk is recording. The page pressed last stays on screen and is the one the
        // readability check sees.
        for (const std::int32_t id :
             {Poker::forms::CResponsibleGamingDialog::kDepositId, Poker::forms::CResponsibleGamingDialog::kFreezeGamingId,
              Poker::forms::CResponsibleGamingDialog::kSessionLimitId,
              Poker::forms::CResponsibleGamingDialog::kTournamentBuyInId})
            made->onClick(made->button(id));
        return window;
    }

    // A dialog its opener owns (it runs modally on the opener's stack): shown without modality,
    // deleted at the walk's end.
    template <typename T>
    Poker::scl::IWindow* showOwnedDialog(T* made)
    {
        // Unlike showDialog this leaves auto-delete alone and lets the destructor take the window
        // down, because such a dialog expects to be owned by the code that opened it.
        m_cleanUp.push_back([made] { delete made; });
        made->createDialog(nullptr);
        if (!made->isValid())
            return nullptr;
        made->setWindowModality(false, false);
        made->showWindow(true);
        return made;
    }

    // The registration of a tournament paid by `entryMethod`, with a player holding `balance`.
    Poker::scl::IWindow* showRegistration(std::int32_t entryMethod, std::uint32_t maxEntries, std::int64_t balance,
                                          const Poker::CGrantTicketInfo& ticket, std::uint32_t spinCount)
    {
        Poker::CTournamentInfo record;
        fillSundayTournament(record);
        record.m_name = "Sunday Special";
        record.m_entryMethod = entryMethod;
        record.m_maxEntries = maxEntries;
        // Sets the euro balance outright, replacing what an earlier dialog left. Against a price
        // of 1100 the entries use 150000 (plenty), 500 (less than one entry) and 0 (a ticket or
        // another currency has to pay).
        model.playerState().setBalance('R', balance);
        using Dialog = Poker::forms::CRegisterForTournamentDialog;
        auto* made = new Dialog(&model, nullptr, record, ticket, spinCount);
        // The window must be up before the answers below are delivered, as they stand for replies
        // that arrive while the dialog is open. They reach its handler by direct calls, so the
        // dialog has taken them in when this function returns.
        Poker::scl::IWindow* shown = showOwnedDialog(made);
        // The room's answers to the dialog's requests: the currencies, their rates and the
        // player's balances.
        if (shown != nullptr)
            for (const std::int32_t type : {Dialog::kCurrencyList, Dialog::kExchangeRates, Dialog::kBalancesChanged})
                made->handleNotification(Poker::cdm::CNotification(type));
        return shown;
    }

    // The anti-bot check of a table window of that kind (0 Qt Widgets, 1 Qt Quick).
    Poker::scl::IWindow* showAntiBot(std::int32_t kind)
    {
        std::unique_ptr<Poker::forms::CAntiBotCodeDialog> made =
            Poker::forms::CAntiBotCodeDialog::create(kind, &model, nullptr, nullptr, &tableWindows, kTable, 0, 0);
        if (made == nullptr)
            return nullptr;
        made->form()->setAutoDelete(false);
        // The closures are kept in std::function, which needs a callable that can be copied, and a
        // lambda holding a unique_ptr cannot be. The pointer is therefore released and the closure
        // takes over the delete.
        Poker::forms::CAntiBotCodeDialog* kept = made.release();
        return showForm(kept->form(), [kept] { delete kept; });
    }

    // An account dialog (0 change password, 1 its expired variant, 2 change address) on the
    // desktop or, in Qt Quick, on the phone; shown without modality, deleted at the walk's end.
    Poker::scl::IWindow* showAccountDialog(int which, bool phone)
    {
        if (phone)
        {
            // Set before the dialog is made, since the factories take no argument for the device.
            // The closure goes back to the desktop idiom, which is what SetUp chose, and TearDown
            // restores the one from before the test.
            Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
            m_cleanUp.push_back([] { Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop); });
        }
        Poker::scl::IForm* form = nullptr;
        if (which == 2)
        {
            Poker::forms::IChangeAddressDialog* made = Poker::forms::createChangeAddressDialog(&model, nullptr);
            // The closure keeps the factory's pointer, because the two kinds of dialog are deleted
            // through their own interfaces. `form` serves to create the window and does not own
            // anything.
            m_cleanUp.push_back([made] { delete made; });
            form = made->form();
        }
        else
        {
            Poker::forms::IChangePasswordDialog* made =
                Poker::forms::createChangePasswordDialog(&model, nullptr, which == 1, CStringUtf8("alice"));
            m_cleanUp.push_back([made] { delete made; });
            form = made->form();
        }
        form->createDialog(nullptr);
        auto* window = dynamic_cast<Poker::scl::IWindow*>(form);
        // A form that is not a window, or a window that was not created, is answered as null. The
        // dialog itself is still deleted by the closure pushed above.
        if (window == nullptr || !window->isValid())
            return nullptr;
        window->setWindowModality(false, false);
        window->showWindow(true);
        return window;
    }

    // The account information dialog with a profile as the web API gives it (two favourite cards,
    // a best hand, a flag, two trophies), and with the card picker open over it.
    Poker::scl::IWindow* showAccountInformation(bool picker, std::int32_t kind = Poker::scl::WindowKindWidgets,
                                                const char* countryCode = "US",
                                                const char* countryName = "United States")
    {
        // Replaces the list of countries with a single one under id 7. The profile sent below
        // names the country by that id, so the flag and the country's name follow from the two
        // arguments. The list has to be in the model before the reply comes.
        model.countries().setCountries({walkCountry(7, countryCode, countryName)});
        Poker::forms::IAccountInformationDialog* made =
            Poker::forms::showAccountInformationDialogOn(kind, &model, nullptr, kOwnId, 0, "Gold", CStringUtf8());
        Poker::gui::IPokerDialog* dialog = made->pokerDialog();
        // The dialog may have ended on its own before the walk ends it, and then the pointer must
        // not be used. isAlive is asked with the pointer alone, and the object is touched only if
        // the answer is yes.
        m_cleanUp.push_back([dialog] {
            if (Poker::gui::IPokerDialog::isAlive(dialog))
                delete dialog;
        });
        made->form()->setAutoDelete(false);
        made->form()->createTopLevel(nullptr);
        auto* window = dynamic_cast<Poker::scl::IWindow*>(dialog);
        window->showWindow(true);
        Poker::forms::IAccountInformationPanel* panel = made->accountPanel();
        // Kept for the tests that look into the panel. It points into the dialog, so it is valid
        // until endDialogs. It is set before the null check, so a dialog without a panel leaves
        // null here and not the pointer of the dialog before.
        m_accountPanel = panel;
        if (panel == nullptr)
            return nullptr;
        Poker::cc::CWebServicesDataItem reply;
        // The reply is a tree of named items, as parsed from the web API's document: the profile's
        // fields are children of "data" / "attributes". Indexing creates the children that are not
        // there yet.
        Poker::cc::CWebServicesDataItem& attributes = reply.children["data"].children["attributes"];
        const std::pair<const char*, const char*> texts[] = {
            {"nick", "Ada"}, {"status", "Playing the long game"}, {"register-stamp", "2021-03-15T10:20:30Z"},
            {"favorite-hand", "48;44"}, {"best-hand-ever", "48;44;40;36;32"}, {"country-id", "7"}};
        for (const auto& [name, value] : texts)
            attributes.children[name].value = value;
        // Amounts are listed by money type, whose key is the character code in decimal: 'R' is 82.
        // The values are in hundredths, so 1250000 is 12,500.00 and 48000 is 480.00.
        attributes.children["biggest-cash-game-pot-won"].children["82"].value = "1250000";
        attributes.children["biggest-tournament-cash"].children["82"].value = "48000";
        // Indexing creates the entry and gives it no child, which is the shape of a field without
        // any amount. The panel is thus walked with a figure present twice and absent once.
        attributes.children["biggest-jackpot-won"];
        // The second as the local room names it, the widest name a player meets there.
        const std::pair<const char*, const char*> trophies[] = {{"Sunday Major", "3"}, {"Scheduled runner-up", "12"}};
        for (std::size_t i = 0; i < 2; ++i)
        {
            // A list in the reply appears as children named by position, here "0" and "1". The
            // name and count below belong to one trophy each.
            Poker::cc::CWebServicesDataItem& trophy = attributes.children["tournament-trophies"].children[std::to_string(i).c_str()];
            trophy.children["name"].value = trophies[i].first;
            trophy.children["count"].value = trophies[i].second;
        }
        // The panel tells its own request by this number, so it has to equal the third argument of
        // the call below, and it has to be set before that call. Otherwise the reply would not be
        // the one the panel waits for.
        panel->pendingRequestId = 1;
        panel->webServiceRequestDidFinish(nullptr, 37, 1, true, reply);
        // Pressed after the reply is in, so that the picker opens over a filled profile, on the
        // left of the two favourite cards.
        if (picker)
            panel->onClick(panel->button(Poker::forms::IAccountInformationPanel::kChangeLeftCardId));
        // The picker slides in.
        QElapsedTimer slide;
        slide.start();
        // Events are processed during the wait, not slept through, because the slide moves by
        // timers and redraws. With the picker the wait is 700 ms, without it 50 ms, which leaves
        // the window time for its first drawing.
        while (slide.elapsed() < (picker ? 700 : 50))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return window;
    }

    // A window of the player's tournament lists with two registered tournaments: a styled row with
    // its label and a colour-marked one.
    template <typename Make>
    Poker::scl::IWindow* showTournamentList(Make make)
    {
        model.loginState().setLoggedIn(true);
        // Read, changed and written back, so the other fields of the account keep their values
        // when the record is set as a whole.
        Poker::cdm::CUserAccountInfo account = model.playerState().getAccountInfo();
        account.bonusCode = "desktop";
        model.playerState().setAccountInfo(account);
        // The rows' texts are formatted through a program-wide model pointer. It has to be set
        // before the window is made, and cleared before the fixture's model goes, which the
        // closure below sees to.
        Poker::utils::setFormatterModel(&model);
        const struct
        {
            std::uint32_t id;
            const char* name;
            const char* mark;
            const char* style;
        } rows[] = {{601, "Sunday Special", "1#FF0000", ""},
                    {602, "Night Owl", "", "{\"background-color\":\"#FF29855C\",\"label\":\"NEW\"}"}};
        for (const auto& row : rows)
        {
            // The record is stored in the cache first, and then its id is listed as one of the
            // player's tournaments. The list holds ids alone, so the record has to be in the cache
            // for a row to be filled. Ids 601 and 602 replace the 88 of the shared record, or the
            // second would overwrite the first.
            Poker::CTournamentInfo record;
            fillSundayTournament(record);
            record.m_id = row.id;
            record.m_name = row.name;
            record.m_state = 'G';
            record.m_gameType = 'H';
            record.m_playerRegistered = 1;
            record.m_colorMark = row.mark;
            record.m_style = row.style;
            model.tournaments().applyTournamentInfo(record);
            model.tournaments().addPlayerTournament(kOwnId, row.id);
        }
        // The window is made through a callable so that it comes into being after the login, the
        // formatter model and the rows are in place. A ready-made window passed in would have been
        // built over an empty list.
        Poker::scl::IForm* form = make();
        // These windows are closed and not deleted here. The checks come first because the window
        // may already be gone or not have been created, and events are processed after the close
        // so that what it has queued runs while the formatter model is still set.
        m_cleanUp.push_back([this, form] {
            if (form != nullptr && form->formWindow() != nullptr && form->formWindow()->isValid())
                form->close(0);
            QCoreApplication::processEvents();
            Poker::utils::setFormatterModel(nullptr);
            model.loginState().setLoggedIn(false);
        });
        if (form == nullptr)
            return nullptr;
        form->createTopLevel(nullptr);
        Poker::scl::IWindow* window = form->formWindow();
        if (window == nullptr || !window->isValid())
            return nullptr;
        window->showWindow(true);
        return window;
    }

    // Every dialog of the walk, in the order they open.
    std::vector<Walked> dialogs()
    {
        using namespace Poker::forms;
        // The position in this list decides which test walks an entry, as each part takes every
        // kDialogParts-th one. Inserting an entry moves the later ones to the other part, and with
        // that to another data model. An entry must therefore put into the model what it needs,
        // and one that leaves lasting changes belongs near the end.
        return {
            {"login",
             [this] {
                 // With the program's language button.
                 setLanguagePanelFactory(&createLanguageButtonPanel);
                 // The language factory is program-wide. It is set before the dialog is made,
                 // since the dialog asks it for the button, and cleared after the dialog is
                 // deleted, so the later login dialogs come up without one.
                 ILoginDialog* made = createLoginDialog(&model, nullptr, false, false);
                 return showForm(made->form(), [made] {
                     delete made;
                     setLanguagePanelFactory(nullptr);
                 });
             }},
            {"login-table",
             [this] {
                 ILoginDialog* made = createLoginDialog(&model, nullptr, true, false);
                 return showForm(made->form(), [made] { delete made; });
             }},
            {"login-code-row",
             [this] {
                 ILoginDialog* made = createLoginDialog(&model, nullptr, false, true);
                 return showForm(made->form(), [made] { delete made; });
             }},
            {"login-code",
             [this] {
                 ILoginTfaCodeDialog* made = createLoginTfaCodeDialog(&model, nullptr, false);
                 return showForm(made->form(), [made] { delete made; });
             }},
            {"seat-cash-sit-down",
             [this] {
                 // Built when the entry is opened, not when the list is made, so that the 60
                 // seconds count from the moment the dialog shows. The dialogs walked before it
                 // take up none of them.
                 const CSeatCashRange range{2000, 10000, 60, zad::base::utcNowAsString()};
                 return showDialog(new CSeatCashDialog(&model, nullptr, host, kTable, 0, range, SeatCashMode::SitDown,
                                                       CStringUtf8()));
             }},
            {"seat-cash-add-money",
             [this] { return showDialog(new CSeatCashDialog(&model, nullptr, host, kTable, 0, SeatCashMode::AddCash)); }},
            {"anti-bot", [this] { return showAntiBot(0); }},
            // A table drawn with Qt Quick asks on its own back end.
            {"anti-bot-quick", [this] { return showAntiBot(1); }},
            {"statistics",
             [this] {
                 IGamePersonalStatisticsDialog* made =
                     IGamePersonalStatisticsDialog::createInstance(&model, nullptr, nullptr, CStringUtf8());
                 auto* form = dynamic_cast<Poker::scl::IForm*>(made);
                 if (form != nullptr)
                     form->setAutoDelete(false);
                 // The dialog's own interface is used to show it, while the delete goes through
                 // IPokerDialog, found by a cast on the same object. The cast is made when the
                 // closure runs.
                 return showForm(made, [made] { delete dynamic_cast<Poker::gui::IPokerDialog*>(made); });
             }},
            // The loader's window as it first shows, its update run not started.
            {"loader-main",
             [this] {
                 auto guard = std::make_shared<Poker::cc::CSingleInstanceGuard>(QString());
                 auto* window = new Poker::forms::CLoaderMainWindow(loaderClient, *guard,
                                                                    Poker::forms::LoaderRunSettings(),
                                                                    Poker::forms::LoaderSeams());
                 // The window was given a reference to the guard, so the guard has to outlive it.
                 // The closure captures the shared pointer beside the window, and its copy is
                 // released when the closure itself is destroyed, after the window has been
                 // deleted.
                 m_cleanUp.push_back([window, guard] {
                     window->destroyWindow();
                     delete window;
                 });
                 window->createTopLevel(nullptr);
                 // False keeps the update run from starting. If the set-up fails, the entry
                 // answers null. Both returns are cast to the same pointer type because the
                 // lambda's return type is deduced and has to be the same for each.
                 if (!window->setUp(false))
                     return static_cast<Poker::scl::IWindow*>(nullptr);
                 window->showWindow(true);
                 return static_cast<Poker::scl::IWindow*>(window);
              }},
            {"hands-history",
             [this]() -> Poker::scl::IWindow* {
                 Poker::forms::CHandHistoryDialog* made = Poker::forms::CHandHistoryDialog::instance(&model, nullptr);
                 if (made == nullptr)
                     return nullptr;
                 // There is one such dialog at a time, made on request by instance(). It may have
                 // closed and deleted itself before the clean-up, so the pointer is compared with
                 // the current one and used only if they are equal. Closing, not deleting, ends
                 // it.
                 m_cleanUp.push_back([made] {
                     if (Poker::forms::CHandHistoryDialog::current() == made)
                         made->close(0);
                 });
                 made->showWindow(true);
                 return made;
             }},
            {"game-results",
             [this]() -> Poker::scl::IWindow* {
                 Poker::forms::CGameResultsDialog* made = Poker::forms::CGameResultsDialog::instance(&model, nullptr);
                 if (made == nullptr)
                     return nullptr;
                 // As with the hand history, the pointer is only compared until it is known to be
                 // the dialog still open.
                 m_cleanUp.push_back([made] {
                     if (Poker::forms::CGameResultsDialog::current() == made)
                         made->close(0);
                 });
                 made->showWindow(true);
                 return made;
             }},
            {"message-box",
             [this] {
                 return showDialog(new Poker::gui::CMessageBoxDialog(
                     &model, nullptr, 2, "The table is closed for now. Try another table.", "Riverside", true,
                     "Do not ask again", false, CStringUtf8(), CStringUtf8()));
             }},
            {"bounty-box",
             [this] {
                 return showDialog(new CSkinnableMessageBoxDialog(
                     &model, nullptr, "/bounty-msgbox", CStringUtf8(), "You won a bounty of 25.00 on Ada.\n",
                     "Riverside", "Do not show this again"));
             }},
            {"tournament-box",
             [this] {
                 // The caption is given as a string key here, where the bounty box above gets a
                 // plain text. The dialog has to look it up, and a key left unresolved is what the
                 // readability check looks for. The empty last argument stands where the bounty
                 // box has its check box text.
                 return showDialog(new CSkinnableMessageBoxDialog(&model, nullptr, "/tourskinmsgbox", CStringUtf8(),
                                                                  "The tournament starts in 5 minutes.",
                                                                  "dlg.tourskinmsgbox.caption",
                                                                  CStringUtf8()));
             }},
            {"lobby-chat",
             [this] {
                 ILobbyChatDialog* made =
                     ILobbyChatDialog::createInstance(&model, nullptr, nullptr, nullptr, nullptr, 2, CStringUtf8());
                 // The form is reached through the chat's interface and not by a cast, so the
                 // steps of showForm are written out here.
                 made->chatForm().createTopLevel(nullptr);
                 Poker::scl::IWindow* window = made->chatForm().formWindow();
                 window->showWindow(true);
                 Poker::gui::IPokerDialog* dialog = &made->chatDialog();
                 // The order of the two conditions matters: `made` belongs to the same object as
                 // `dialog`, so it may be followed only once the dialog is known to be alive. The
                 // form is then closed, not deleted.
                 m_cleanUp.push_back([made, dialog] {
                     if (Poker::gui::IPokerDialog::isAlive(dialog) && made->chatForm().formWindow()->isValid())
                         made->chatForm().close(0);
                 });
                 return window;
             }},
            {"add-on-question",
             [this] { return showDialog(new CQuestionDialog(&model, nullptr, 7, 0, nullptr)); }},
            {"about",
             [this] {
                 IAboutDialog* made = IAboutDialog::createInstance(&model, nullptr);
                 return showForm(made, [made] { delete made; });
             }},
            // The web-page dialogs without a page: the room's address is not configured here.
            {"restore-password", [this] { return showPageDialog("/restore-password"); }},
            {"tfa-settings", [this] { return showPageDialog("/tfa_settings"); }},
            // A promotion picked in the lobby's list, on both back ends, without a page.
            {"selected-promo", [this] { return showSelectedPromo(Poker::scl::WindowKindWidgets); }},
            {"selected-promo-quick", [this] { return showSelectedPromo(Poker::scl::WindowKindQuick); }},
            // A played hand's report as the room sends it: a document on white, Save and Close.
            {"hand-report",
             [this] {
                 Poker::CMessageFactory& factory = Poker::CMessageFactory::instance();
                 // The report is made by the message factory from its type's name and filled
                 // through its "html" field, so the dialog gets the same kind of message that the
                 // room sends.
                 std::unique_ptr<Poker::CMessage> report =
                     factory.createMessage(nullptr, factory.findDescriptor(CStringUtf8("GameReport"))->type());
                 report->valueHolder<CStringUtf8>("html").setValue(
                     CStringUtf8("<html><body><h3>Hand #7</h3><p>Ada shows Ah Kh and wins 240.</p></body></html>"));
                 auto* made = new Poker::forms::CReportSkinnableDialog(&model, nullptr, *report);
                 made->setAutoDelete(false);
                 Poker::scl::IWindow* shown = showForm(made, [made] { delete made; });
                 // The page is drawn once loaded: the picture shows the report, not a blank.
                 QElapsedTimer waited;
                 waited.start();
                 // The page loads through events, so they are processed until it reports itself
                 // loaded. The wait ends after 10 seconds at the latest, and the dialog is then
                 // judged as far as it has been drawn.
                 while (!made->isPageLoaded() && waited.elapsed() < 10000)
                     QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                 return shown;
             }},
            // A skin may draw a page dialog with Qt Quick ("windowType"): the same node there.
            {"restore-password-quick",
             [this] {
                 // The factory used by showPageDialog picks the back end by itself, so here the
                 // template is instantiated with the Qt Quick dialog directly. Node and arguments
                 // are those of the Widgets entry above.
                 auto* made = new Poker::forms::CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>(
                     &model, nullptr, "/restore-password", CStringUtf8(), nullptr, CStringUtf8(), nullptr);
                 made->setAutoDelete(false);
                 return showForm(made, [made] { delete made; });
             }},
            // The web cashier on the transfer page, on both back ends, and the windows it opens.
            {"web-cashier",
             [this] {
                 auto* made = new Poker::forms::CCashierHTMLDialogImpl<Poker::forms::CWidgetBanneredDialog>(
                     &model, nullptr, 4, "Ada");
                 made->setAutoDelete(false);
                 return showForm(made, [made] { delete made; });
             }},
            {"web-cashier-quick",
             [this] {
                 auto* made = new Poker::forms::CCashierHTMLDialogImpl<
                     Poker::forms::CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>(&model, nullptr, 2, CStringUtf8());
                 made->setAutoDelete(false);
                 return showForm(made, [made] { delete made; });
             }},
            // The VIP status (Qt Widgets only) with a level line for each of the skin's line nodes.
            {"vip-status",
             [this] {
                 zad::base::xml::CXmlDocument config;
                 // Four levels, starting at 0, 500, 2000 and 9000. The player is put at level 2
                 // below, which reaches from 500 up to 2000, so the dialog has a level under the
                 // player's and two above it to show.
                 config.parse(CStringUtf8("<mini-config><custom-options/><rate-table>"
                                          "<rate-item level=\"1\" amount-from=\"0\" name=\"a\"/>"
                                          "<rate-item level=\"2\" amount-from=\"500\" name=\"b\"/>"
                                          "<rate-item level=\"3\" amount-from=\"2000\" name=\"c\"/>"
                                          "<rate-item level=\"4\" amount-from=\"9000\" name=\"d\"/>"
                                          "</rate-table></mini-config>"));
                 // Loaded before the dialog is made, so the levels are there when it builds its
                 // lines. The loaded configuration remains in the model for the dialogs that come
                 // later in the same test.
                 model.miniConfig().load(config.root());
                 model.playerState().setPlayerRate(2);
                 auto* made = new Poker::forms::CVipStatusDialog(&model, nullptr);
                 made->setAutoDelete(false);
                 return showForm(made, [made] { delete made; });
             }},
            // The lobby's wallet pop-up on both back ends, with play chips beside the real money,
            // and the lobby's cashier corner.
            {"wallet",
             [this] {
                 // Without a second currency the wallet would have the euro alone to list. Id 3
                 // and type 'P' keep the chips apart from the real money.
                 model.currencies().updateCurrency(activeCurrency(3, 'P', "Play chips"));
                 auto* made = dynamic_cast<Poker::gui::IPokerPanel*>(
                     Poker::forms::createWalletPanel(0, &model, nullptr, nullptr, nullptr, CStringUtf8()));
                 made->panelForm()->setAutoDelete(false);
                 return showForm(made->panelForm(), [made] { delete made; });
             }},
            {"wallet-quick",
             [this] {
                 // Set again and not taken over from the entry above: neighbouring entries have an
                 // odd and an even position, so with two parts they are walked by different tests,
                 // each with a model of its own.
                 model.currencies().updateCurrency(activeCurrency(3, 'P', "Play chips"));
                 auto* made = dynamic_cast<Poker::gui::IPokerPanel*>(
                     Poker::forms::createWalletPanel(1, &model, nullptr, nullptr, nullptr, CStringUtf8()));
                 made->panelForm()->setAutoDelete(false);
                 return showForm(made->panelForm(), [made] { delete made; });
             }},
            {"cashier-corner",
             [this] {
                 auto* made = new Poker::forms::CCashierButtonPanel(&model, nullptr);
                 made->setAutoDelete(false);
                 return showForm(made, [made] { delete made; });
             }},
            // The wallet's account page and the lobby's support chat, without a page.
            {"account-dialog",
             [this] {
                 auto* made = new Poker::forms::CAccountDialogImpl<Poker::forms::CWidgetBanneredDialog>(&model, nullptr,
                                                                                                       CStringUtf8());
                 return showForm(made, [made] { delete made; });
             }},
            {"account-dialog-quick",
             [this] {
                 auto* made = new Poker::forms::CAccountDialogImpl<
                     Poker::forms::CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>(&model, nullptr, CStringUtf8());
                 return showForm(made, [made] { delete made; });
             }},
            {"support-chat",
             [this] {
                 auto* made = dynamic_cast<Poker::gui::CWidgetPokerDialog*>(
                     Poker::forms::ISupportChatDialog::instance(&model, nullptr));
                 made->setAutoDelete(false);
                 return showForm(made, [made] { delete made; });
             }},
            {"cash-in",
             [this] {
                 auto* made = new Poker::forms::CBuyRealMoneyWebDialog(&model, nullptr, CStringUtf8());
                 made->setAutoDelete(false);
                 return showForm(made, [made] { delete made; });
             }},
            {"cash-out",
             [this] {
                 auto* made = new Poker::forms::COutRealMoneyWebDialog(&model, nullptr, CStringUtf8());
                 made->setAutoDelete(false);
                 return showForm(made, [made] { delete made; });
             }},
            {"user-verification",
             [this] {
                 auto* made =
                     new Poker::forms::CVerificationHTMLDialogImpl<Poker::forms::CWidgetBanneredDialog>(&model, nullptr);
                 return showForm(made, [made] { delete made; });
             }},
            {"user-verification-quick",
             [this] {
                 auto* made = new Poker::forms::CVerificationHTMLDialogImpl<
                     Poker::forms::CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>(&model, nullptr);
                 return showForm(made, [made] { delete made; });
             }},
            // The single-page web dialogs, the two-back-end ones on both.
            {"avatar-manager",
             [this] {
                 auto* made = new Poker::forms::CAvatarManagerHTMLDialogImpl<Poker::forms::CWidgetBanneredDialog>(
                     &model, nullptr, 0);
                 return showForm(made, [made] { delete made; });
             }},
            {"avatar-manager-quick",
             [this] {
                 auto* made = new Poker::forms::CAvatarManagerHTMLDialogImpl<
                     Poker::forms::CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>(&model, nullptr, 0);
                 return showForm(made, [made] { delete made; });
             }},
            {"referral-program",
             [this] {
                 auto* made =
                     new Poker::forms::CReferralProgramHTMLDialogImpl<Poker::forms::CWidgetBanneredDialog>(&model, nullptr);
                 return showForm(made, [made] { delete made; });
             }},
            {"referral-program-quick",
             [this] {
                 auto* made = new Poker::forms::CReferralProgramHTMLDialogImpl<
                     Poker::forms::CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>(&model, nullptr);
                 return showForm(made, [made] { delete made; });
             }},
            {"context-banner",
             [this] {
                 auto* made = new Poker::forms::CContextBannerDialogImpl<Poker::forms::CWidgetBanneredDialog>(
                     &model, nullptr, CStringUtf8());
                 return showForm(made, [made] { delete made; });
             }},
            {"context-banner-quick",
             [this] {
                 auto* made = new Poker::forms::CContextBannerDialogImpl<
                     Poker::forms::CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>(&model, nullptr, CStringUtf8());
                 return showForm(made, [made] { delete made; });
             }},
            {"lucky-spin",
             [this] {
                 auto* made = new Poker::forms::CLuckySpinDialog(&model, nullptr);
                 made->setAutoDelete(false);
                 return showForm(made, [made] { delete made; });
             }},
            {"lucky-spin-light",
             [this] {
                 auto* made = new Poker::forms::CLuckySpinLightDialog(&model, nullptr);
                 made->setAutoDelete(false);
                 return showForm(made, [made] { delete made; });
             }},
            {"oauth-login", [this] { return showOAuthDialog("/oauth-login"); }},
            {"create-new-oauth-account", [this] { return showOAuthDialog("/create-new-oauth-account"); }},
            {"new-account",
             [this] {
                 auto* made = Poker::forms::createNewAccountHTMLDialog(&model, nullptr, CStringUtf8(), CStringUtf8(),
                                                                       false);
                 return showForm(dynamic_cast<Poker::scl::IForm*>(made), [made] { delete made; });
             }},
            // The hands-history saving options as the lobby opens them, and the same node drawn
            // with Qt Quick.
            {"hands-history-options",
             [this] {
                 // The first option is true here and false in the Qt Quick entry below, so the
                 // dialog is walked in both states. The long folder path gives its text field
                 // something to fit in.
                 model.setHandHistoryOptions(true, "/home/player/Documents/Vantor Poker/Hand histories/", 30);
                 Poker::forms::IHandsHistoryDialog* made =
                     Poker::forms::IHandsHistoryDialog::createInstance(&model, nullptr, nullptr, CStringUtf8());
                 return showForm(made->form(), [made] { delete made; });
             }},
            {"hands-history-options-quick",
             [this] {
                 model.setHandHistoryOptions(false, "/home/player/Documents/Vantor Poker/Hand histories/", 30);
                 auto* made = new Poker::forms::CHandsHistoryDialogImpl<Poker::gui::CQuickPokerDialog>(
                     &model, nullptr, nullptr, CStringUtf8());
                 return showForm(made->form(), [made] { delete made; });
             }},
            {"change-password", [this] { return showAccountDialog(0, false); }},
            {"change-expired-password", [this] { return showAccountDialog(1, false); }},
            {"change-password-phone", [this] { return showAccountDialog(0, true); }},
            {"change-expired-password-phone", [this] { return showAccountDialog(1, true); }},
            {"change-address", [this] { return showAccountDialog(2, false); }},
            {"change-address-phone", [this] { return showAccountDialog(2, true); }},
            {"account-information", [this] { return showAccountInformation(false); }},
            {"account-information-picker", [this] { return showAccountInformation(true); }},
            {"account-information-quick",
             [this] { return showAccountInformation(true, Poker::scl::WindowKindQuick); }},
            {"support",
             [this] {
                 auto* made = new CSupportDialog(&model, nullptr);
                 made->setAutoDelete(false);
                 return showForm(made, [made] { delete made; });
             }},
            {"player-search",
             [this] {
                 auto* made = new CPlayerSearchDialog(&model, nullptr, CStringUtf8());
                 return showForm(made, [made] { delete made; });
             }},
            {"responsible-gaming", [this] { return showResponsibleGaming(false); }},
            {"responsible-gaming-pages", [this] { return showResponsibleGaming(true); }},
            {"options", [this] { return showOptions(0); }},
            {"options-bet-slider", [this] { return showOptions(Poker::forms::COptionsDialog::kRatesSliderId); }},
            {"options-quick-seating",
             [this] { return showOptions(Poker::forms::COptionsDialog::kSeatingAndAutoRebuyId); }},
            {"options-hot-keys", [this] { return showOptions(Poker::forms::COptionsDialog::kHotKeysId); }},
            {"options-chat", [this] { return showOptions(Poker::forms::COptionsDialog::kChatSettingsId); }},
            {"options-system", [this] { return showOptions(Poker::forms::COptionsDialog::kSystemSettingsId); }},
            {"options-special-capabilities",
             [this] { return showOptions(Poker::forms::COptionsDialog::kSpecialCapabilitiesId); }},
            {"options-tournaments",
             [this] { return showOptions(Poker::forms::COptionsDialog::kTournamentSettingsId); }},
            {"options-sound", [this] { return showOptions(Poker::forms::COptionsDialog::kSoundSettingsId); }},
            {"options-language", [this] { return showOptions(Poker::forms::COptionsDialog::kLanguageId); }},
            {"options-table-themes",
             [this] {
                 // The scan comes before the dialog is made, and its closure is pushed before the
                 // one of showOptions, so the lists are there for as long as the dialog is.
                 scanDefaultSkinLists();
                 return showOptions(Poker::forms::COptionsDialog::kTableThemesId);
             }},
            // The table themes page's choosers as they pop up, on both back ends.
            {"select-skin-card-face",
             [this] { return showSkinChooser(Poker::scl::WindowKindWidgets, ISelectSkinPanel::kCardFaces); }},
            {"select-skin-background-quick",
             [this] { return showSkinChooser(Poker::scl::WindowKindQuick, ISelectSkinPanel::kTableBackground); }},
            // The main menu's skin panels, on both back ends.
            {"table-skin-manager", [this] { return showSkinManager(Poker::scl::WindowKindWidgets, {0, 1}); }},
            {"table-skin-manager-cards-quick", [this] { return showSkinManager(Poker::scl::WindowKindQuick, {2, 3}); }},
            {"skin-selection", [this] { return showSkinSelection(Poker::scl::WindowKindWidgets, false); }},
            {"skin-cards-selection-quick", [this] { return showSkinSelection(Poker::scl::WindowKindQuick, true); }},
            {"table-creation",
             [this] {
                 ITableCreationDialog* made = ITableCreationDialog::createInstance(&model, nullptr, 'H', 0);
                 return showForm(made, [made] { delete made; });
             }},
            {"wait-list-seat",
             [this] {
                 auto* made = new CWaitListConfirmationDialog(&model, nullptr, 30, kTable, 2);
                 made->setAutoDelete(false);
                 return showForm(made, [made] { delete made; });
             }},
            {"seat-return-cash",
             [this] { return showDialog(new CSeatReturnCashDialog(&model, nullptr, &tableWindows, kTable)); }},
            {"connection-state",
             [this] { return showDialog(new CConnectionStateDialog(&model, nullptr, true)); }},
            {"play-now-confirm",
             [this] {
                 // The confirmation is about the "Riverside" table that SetUp registered, read
                 // back from the cache by its id.
                 return showDialog(new CPlayNowConfirmDialog(&model, nullptr, model.tables().getTablePermanent(kTable)));
             }},
            {"tournament-info",
             [this] {
                 Poker::CTournamentInfoEx record;
                 fillSundayTournament(record);
                 record.m_name = "Sunday";
                 record.m_state = 'A';
                 record.m_gameType = 'H';
                 record.m_lvlTime = 600;
                 record.m_minPlrs = 2;
                 record.m_maxPl = 90;
                 record.m_tblSize = 9;
                 // The record goes into the cache and to the dialog as well, so both a look-up by
                 // id 88 and the record in hand give the same tournament.
                 model.tournaments().applyTournamentInfoEx(record);
                 return showDialog(new Poker::forms::CTournamentInfoDialog(&model, nullptr, record));
             }},
            {"register-for-tournament",
             [this] { return showRegistration('M', 4, 150000, Poker::CGrantTicketInfo(), 0); }},
            {"register-for-tournament-ticket",
             [this] {
                 Poker::CGrantTicketInfo ticket;
                 ticket.m_id = 5;
                 ticket.m_name = "Daily pass";
                 ticket.m_status = 'A';
                 // Exactly the price of one entry, 1000 + 100. The registration below passes a
                 // balance of 0, so the ticket is the one thing that can pay for it.
                 ticket.m_amount = 1100;
                 ticket.m_expirationDate = "2030-01-01 00:00:00";
                 ticket.m_moneyType = 'R';
                 return showRegistration('T', 1, 0, ticket, 0);
             }},
            // Tickets only, the player's list still on its way.
            {"register-for-tournament-ticket-required",
             [this] { return showRegistration('T', 1, 0, Poker::CGrantTicketInfo(), 0); }},
            {"register-for-spin-and-go",
             [this] { return showRegistration('M', 1, 500, Poker::CGrantTicketInfo(), 3); }},
            // Short of euros, paid from the player's dollars at their rate (last: the player keeps
            // the dollars).
            // Three tickets: the checked one usable, one expired, one without a tournament yet.
            {"tournament-tickets",
             [this] {
                 Poker::utils::setFormatterModel(&model);
                 auto* made = new Poker::forms::CTournamentTicketsDialog(&model, nullptr, nullptr);
                 Poker::scl::IWindow* window = showDialog(made);
                 m_cleanUp.push_back([] { Poker::utils::setFormatterModel(nullptr); });
                 if (window == nullptr)
                     return window;
                 // The ticket list is answered by hand, once the dialog is up, as no room is
                 // connected. Ticket 6 ran out in 2020, while 5 and 7 carry dates far ahead.
                 auto request = catalogueMessage("GrantTicketListRequest");
                 auto reply = catalogueMessage("GrantTicketListResponse");
                 auto& items = reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder>("items");
                 items.append(walkTicket(5, "Daily pass", "2030-01-01 00:00:00", true));
                 items.append(walkTicket(6, "Weekend freeroll", "2020-06-01 00:00:00", false));
                 items.append(walkTicket(7, "Satellite seat", "2031-03-01 00:00:00", false));
                 deliverReply(*made, std::move(request), std::move(reply));
                 Poker::CTournamentInfo sunday;
                 fillSundayTournament(sunday);
                 sunday.m_name = "Sunday Special";
                 sunday.m_state = 'A';
                 // The same tournament is delivered for tickets 5 and 6. Ticket 7 gets no answer
                 // at all, and that makes it the one without a tournament.
                 deliverTicketTournaments(*made, 5, {sunday});
                 deliverTicketTournaments(*made, 6, {sunday});
                 return window;
             }},
            {"select-ticket-tournament",
             [this] {
                 Poker::utils::setFormatterModel(&model);
                 auto* made = new Poker::forms::CSelectTicketTournamentDialog(
                     &model, nullptr, walkTicket(5, "Daily pass", "2030-01-01 00:00:00", true));
                 Poker::scl::IWindow* window = showDialog(made);
                 m_cleanUp.push_back([] { Poker::utils::setFormatterModel(nullptr); });
                 if (window == nullptr)
                     return window;
                 Poker::CTournamentInfo sunday;
                 fillSundayTournament(sunday);
                 sunday.m_name = "Sunday Special";
                 sunday.m_state = 'A';
                 // A copy, so the prices and the state are the same. The id has to change, since
                 // it is what identifies a tournament, and name and start change so that the two
                 // rows can be told apart.
                 Poker::CTournamentInfo night = sunday;
                 night.m_id = 89;
                 night.m_name = "Night Owl";
                 night.m_start = "2030-01-06 23:00:00";
                 // The id must be that of the ticket the dialog was made for, 5, for the list to
                 // be the answer to its question.
                 deliverTicketTournaments(*made, 5, {sunday, night});
                 return window;
             }},
            // The tournaments a found player can be invited to, the first one selected.
            {"invite-player-to-tournament",
             [this] {
                 Poker::utils::setFormatterModel(&model);
                 // Pushed before the dialog is shown, so it runs after the dialog's own closure:
                 // the formatter model stays set until the dialog is deleted.
                 m_cleanUp.push_back([] { Poker::utils::setFormatterModel(nullptr); });
                 Poker::CTournamentInfoEx sunday;
                 fillSundayTournament(sunday);
                 sunday.m_name = "Sunday Special";
                 sunday.m_state = 'A';
                 model.tournaments().applyTournamentInfoEx(sunday);
                 auto* made = new Poker::forms::CInvitePlayerToTournamentDialog(&model, nullptr, 77, "bob");
                 Poker::scl::IWindow* window = showDialog(made);
                 // The tournament went into the cache before the dialog existed, so the dialog has
                 // seen no change of the list. It is told of one by hand, which makes it take up
                 // the tournaments.
                 if (window != nullptr)
                     made->handleNotification(Poker::cdm::CNotification(Poker::cdm::NTTournamentsListChanged, 0u));
                 return window;
             }},
            {"ticket-redemption-result",
             [this] {
                 Poker::utils::setFormatterModel(&model);
                 m_cleanUp.push_back([] { Poker::utils::setFormatterModel(nullptr); });
                 return showDialog(new Poker::forms::CTicketRedemptionResultDialog(
                     &model, nullptr, walkTicket(5, "Daily pass", "2030-01-01 00:00:00", true),
                     "The ticket's value has been added to your balance."));
             }},
            {"my-tournaments",
             [this] {
                 return showTournamentList([this] {
                     return dynamic_cast<Poker::scl::IForm*>(Poker::forms::IMyTournamentsDialog::createInstance(
                         &model, nullptr, nullptr, CStringUtf8("/dlg-mytournaments")));
                 });
             }},
            {"my-spin-tournaments",
             [this] {
                 return showTournamentList([this] {
                     return dynamic_cast<Poker::scl::IForm*>(Poker::forms::IMySpinTournamentsDialog::createInstance(
                         &model, nullptr, nullptr, CStringUtf8("/dlg_my_spin_tournaments")));
                 });
             }},
            {"unregister-from-tournaments",
             [this] {
                 return showTournamentList([this] {
                     return dynamic_cast<Poker::scl::IForm*>(
                         Poker::forms::IUnregisterFromTournamentsDialog::createInstance(
                             &model, nullptr, nullptr, 1, CStringUtf8("/dlg_unregister_from_tournaments")));
                 });
             }},
            {"register-for-tournament-conversion",
             [this] {
                 // The player has no euros but 500000 in 'D', which is 5,000.00. The rate leads
                 // from currency 2 to currency 1 at 90 with a precision of 2, so a dollar buys
                 // 0.90 euros and the entry of 11.00 euros costs about 12.22 dollars. Currency,
                 // balance and rate have to be in the model before showRegistration delivers its
                 // notifications.
                 model.currencies().updateCurrency(activeCurrency(2, 'D', "Dollar"));
                 Poker::cdm::CUserAccountInfo account = model.playerState().getAccountInfo();
                 // Makes the dollar the player's preferred currency. The whole account record is
                 // read and written back, so its other fields are kept.
                 account.preferedCurrencyId = 2;
                 model.playerState().setAccountInfo(account);
                 model.playerState().setBalance('D', 500000);
                 Poker::CCurrencyExchangeRateInfo rate;
                 rate.setId(1);
                 rate.setCf(2);
                 rate.setCt(1);
                 rate.setMtf('D');
                 rate.setMtt('R');
                 rate.setEr(90);
                 rate.setPrec(2);
                 model.exchangeRates().setRate(rate);
                 return showRegistration('M', 1, 0, Poker::CGrantTicketInfo(), 0);
             }},
            // The table window's layout dialogs: a name to save under or to rename to, and the
            // player's saved layouts.
            {"tables-layout-name",
             [this] {
                 auto* made = new Poker::forms::CTablesLayoutNameDialog(&model, nullptr, nullptr, false);
                 made->setAutoDelete(false);
                 return showForm(made, [made] { delete made; });
             }},
            {"tables-layout-name-rename",
             [this] {
                 auto* made = new Poker::forms::CTablesLayoutNameDialog(&model, nullptr, nullptr, true);
                 made->setAutoDelete(false);
                 return showForm(made, [made] { delete made; });
             }},
            {"tables-layout-management",
             [this] {
                 // The dialog works on layouts->edits by reference, so the saved layouts must live
                 // as long as it does. The closure captures the shared pointer for that purpose
                 // although it does not use it: the pointer is released when the closure is
                 // destroyed, after the dialog's delete.
                 auto layouts = std::make_shared<WalkLayouts>();
                 auto* made = new Poker::forms::CTablesLayoutManagementDialog(&model, nullptr, nullptr, layouts->edits);
                 made->setAutoDelete(false);
                 return showForm(made, [made, layouts] { delete made; });
             }},
            // The lobby's view-filter dialogs: the cash tables of a Chinese-poker list (its
            // scoring radios), the tournaments and the Sit&Go lists.
            {"tables-view-filter",
             [this] {
                 // The filter object is the program's own one for Chinese-poker lists, not a copy,
                 // so a dialog that stored a change would store it for the whole test program. The
                 // game type 'N' makes the dialog show the scoring choice.
                 auto* made = new CTablesViewFilterSkinnableDialog(&model, nullptr,
                                                                   &Poker::utils::TTFilterTables::chineseInstance(), 'N');
                 return showForm(made, [made] { delete made; });
             }},
            {"tournaments-view-filter",
             [this] {
                 auto* made = new CTournamentsViewFilterSkinnableDialog(
                     &model, nullptr, &Poker::utils::TTFilterTournaments::instance());
                 return showForm(made, [made] { delete made; });
             }},
            {"sit-and-go-view-filter",
             [this] {
                 auto* made = new CSitAndGoViewFilterSkinnableDialog(
                     &model, nullptr, true, &Poker::utils::TTFilterSitAngGoTournaments::instance());
                 return showForm(made, [made] { delete made; });
             }},
            // The main menu's lobby filter pages and the cash game types, on both back ends.
            {"main-menu-cash-filters",
             [this] { return showMenuPage<Poker::gui::CWidgetPokerDialog>(Poker::scl::WindowKindWidgets, 10); }},
            {"main-menu-sit-and-go-filters",
             [this] { return showMenuPage<Poker::gui::CWidgetPokerDialog>(Poker::scl::WindowKindWidgets, 12); }},
            {"main-menu-tournament-filters",
             [this] { return showMenuPage<Poker::gui::CWidgetPokerDialog>(Poker::scl::WindowKindWidgets, 13); }},
            {"main-menu-lucky-hand-filters",
             [this] { return showMenuPage<Poker::gui::CWidgetPokerDialog>(Poker::scl::WindowKindWidgets, 47); }},
            {"main-menu-cash-game-types",
             [this] { return showMenuPage<Poker::gui::CWidgetPokerDialog>(Poker::scl::WindowKindWidgets, 18); }},
            {"main-menu-cash-filters-quick",
             [this] { return showMenuPage<Poker::gui::CQuickPokerDialog>(Poker::scl::WindowKindQuick, 10); }},
            {"main-menu-tournament-filters-quick",
             [this] { return showMenuPage<Poker::gui::CQuickPokerDialog>(Poker::scl::WindowKindQuick, 13); }},
            {"main-menu-cash-game-types-quick",
             [this] { return showMenuPage<Poker::gui::CQuickPokerDialog>(Poker::scl::WindowKindQuick, 18); }},
        };
    }

    // Declared before the members that refer to it, and so destroyed after them. It is made new
    // for each test, which makes the entries of one part share a model and keeps the two parts
    // apart.
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CNetworkClient loaderClient;
    Poker::gui::CPokerDialogsHolder tableWindows;
    // Holds a reference to tableWindows, which therefore has to stay declared above it.
    TableWindowHost host{tableWindows};
    WalkOptionsApplication optionsApplication{model};
    // The account information panel the last showAccountInformation showed.
    Poker::forms::IAccountInformationPanel* m_accountPanel = nullptr;

private:
    // Filled by the show helpers and emptied by endDialogs, the one place that runs the closures.
    // A new helper has to push here before it can fail, or its object is left behind.
    std::vector<std::function<void()>> m_cleanUp;
    int m_idiom = 0;
    bool m_initialLogin = false;
};

// Every dialog opens on the default skin readable: no gap, no key or "%1" on screen, every button
// captioned, none over another; and it reads no node its row of the node table lacks. With
// ZAD_PRINT_NODE_TABLE set the rows as read are printed, to make the table again. Each test of
// this set walks every kDialogParts-th dialog, so that CTest's parts share the walk out (the whole
// walk took 24 s on a busy machine).
constexpr std::size_t kDialogParts = 2;

// Deriving gives these tests a suite name of their own and a parameter, the index of the first
// dialog to walk. The plain tests on the base fixture run once and take no parameter.
class DefaultSkinDialogsWalkPart : public DefaultSkinDialogsWalk, public testing::WithParamInterface<std::size_t>
{
};

TEST_P(DefaultSkinDialogsWalkPart, EveryDialogOpensReadableAndReadsOnlyTheNodesOfItsKind)
{
    const bool print = std::getenv("ZAD_PRINT_NODE_TABLE") != nullptr;
    const std::vector<Walked> all = dialogs();
    // With more entries than parts, every part has at least one dialog to open, so none can pass
    // by walking nothing.
    ASSERT_GT(all.size(), kDialogParts);
    // With two parts, part 0 opens the entries 0, 2, 4 and so on, and part 1 the entries 1, 3, 5.
    // No entry is opened twice and none is left out.
    for (std::size_t index = GetParam(); index < all.size(); index += kDialogParts)
    {
        const Walked& dialog = all[index];
        SCOPED_TRACE(dialog.kind);
        if (print)
            std::cerr << "opening " << dialog.kind << std::endl;
        // The result is dropped on purpose: it empties the record, so the reads counted below
        // belong to this dialog and not to the one before it.
        Poker::gui::takeSkinReads();
        Poker::gui::setSkinReadRecording(true);
        Poker::scl::IWindow* window = dialog.open();
        // Still recording, because a dialog may read nodes in work it has queued while opening.
        // Those reads belong to its row as well.
        QCoreApplication::processEvents();
        Poker::gui::setSkinReadRecording(false);
        const std::vector<std::string> read = Poker::gui::takeSkinReads();
        // This ends the whole part and not just this dialog, since there is no window to go on
        // with. The checks made with EXPECT let the walk continue to the next dialog. The message
        // lists the gaps, because a node the skin lacks is a common reason for no window.
        ASSERT_NE(window, nullptr) << "no dialog was made; the skin lacked: "
                                   << testing::PrintToString(defaultskinwalk::gapTexts());
        // The window's object tells the back end: a QQuickWindow for Qt Quick, a QWidget
        // otherwise. A Qt Quick window is not a QWidget, so each of them has its own readability
        // check.
        if (auto* quick = qobject_cast<QQuickWindow*>(window->object()))
        {
            EXPECT_TRUE(quick->isVisible());
            defaultskinwalk::expectReadableQuickDialog(quick, dialog.kind);
        }
        else
        {
            auto* widget = qobject_cast<QWidget*>(window->object());
            ASSERT_NE(widget, nullptr) << "no dialog was shown";
            EXPECT_TRUE(widget->isVisible());
            expectReadableDialog(widget, dialog.kind);
        }
        // The dialog is ended before the next one opens, so no two overlap on screen and nothing
        // it does while closing is recorded. The reads were copied out above, so they can still be
        // compared afterwards.
        endDialogs();
        defaultskinwalk::expectOnlyNodesOfRow(dialog.kind, read);
    }
}

// The end of the range is exclusive, which gives the parameters 0 and 1. It must stay the same
// constant as the step of the loop, or some entries would be skipped or opened twice.
INSTANTIATE_TEST_SUITE_P(Part, DefaultSkinDialogsWalkPart, testing::Range<std::size_t>(0, kDialogParts));

// The play-now confirmation counts the seconds left down as the default skin words them, so that
// its last second reads right too.
TEST_F(DefaultSkinDialogsWalk, ThePlayNowCountdownReadsRightToItsLastSecond)
{
    // Made before the dialog, so that the countdown takes its starting time from this clock. The
    // test then moves time on by itself and does not wait.
    zad::test::ManualClock clock;
    auto* dialog = new Poker::forms::CPlayNowConfirmDialog(&model, nullptr, model.tables().getTablePermanent(kTable));
    ASSERT_NE(showDialog(dialog), nullptr);
    QCoreApplication::processEvents();
    std::vector<std::string> seen;
    // Nine ticks of one second each. The first text read says 9, so the countdown starts from 10,
    // and after the ninth tick it stands at 1. The loop stops before the tenth, with which the
    // time would be up.
    for (int second = 0; second < 9; ++second)
    {
        clock.advance(1000);
        dialog->countdownTick();
        seen.push_back(dialog->countdownLabel()->text().c_str());
    }
    std::vector<std::string> expected;
    for (int left = 9; left >= 1; --left)
        expected.push_back("Seconds to confirm: " + std::to_string(left));
    EXPECT_EQ(seen, expected);
    // The clock is a local and is gone before TearDown runs, so the dialog that counts by it has
    // to be ended here.
    endDialogs();
}

// The buy-in dialog of a reserved seat shows one countdown: the reserved range's time beside its
// "Time left:" caption. The seat's own reservation, which ends the dialog, ran beside it as a
// second clock a second apart ("0:56" and "55s").
TEST_F(DefaultSkinDialogsWalk, TheBuyInDialogOfAReservedSeatShowsOneCountdown)
{
    zad::base::xml::CXmlDocument config;
    // Sets a time-out of 60 seconds for reserved seats, so that the seat's reservation is really
    // running in this dialog. Without it there would be no second time for the dialog to show, and
    // the test would prove little.
    config.parse(CStringUtf8("<mini-config><property-uint name=\"ReservedSeatTimeout\" value=\"60\"/>"
                             "<custom-options/><rate-table/></mini-config>"));
    model.miniConfig().load(config.root());
    // Money enough for the range: the countdown stands beside the amount.
    model.playerState().setBalance('R', 50000);
    using namespace Poker::forms;
    // Used twice below, as the start of the range's 60 seconds and as the time of the seat's
    // reservation. Both counts thus begin at the same moment, the case in which two clocks could
    // stand side by side.
    const CStringUtf8 now = zad::base::utcNowAsString();
    auto* made = new CSeatCashDialog(&model, nullptr, host, kTable, 0, CSeatCashRange{2000, 10000, 60, now},
                                     SeatCashMode::SitDown, now);
    Poker::scl::IWindow* window = showDialog(made);
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    auto* widget = qobject_cast<QWidget*>(window->object());
    ASSERT_NE(widget, nullptr);
    // A clock's text: "1:00", "0:59", "59 s", "59s".
    const QRegularExpression clock(QStringLiteral("^\\s*\\d+(:\\d\\d| ?s)\\s*$"));
    // The pattern takes a label whose whole text is a time: "1:00" or "59 s" match, while the
    // "Time left:" caption and a plain amount such as "2000" do not. Only labels that show when
    // the dialog does are counted, so a hidden clock is no clash.
    std::vector<std::string> clocks;
    for (QLabel* label : widget->findChildren<QLabel*>())
        if (label->isVisibleTo(widget) && clock.match(label->text()).hasMatch())
            clocks.push_back(label->text().toStdString());
    // Exactly one is wanted: two would be the rival clocks, and none would mean that the countdown
    // has gone altogether.
    EXPECT_EQ(clocks.size(), 1u) << testing::PrintToString(clocks);
    // The count is checked without stopping the test, so front() has to be guarded against an
    // empty list. Two texts are accepted because a second may pass between taking `now` and
    // reading the label.
    if (clocks.size() == 1)
    {
        EXPECT_TRUE(clocks.front() == "1:00" || clocks.front() == "0:59") << clocks.front();
    }
    endDialogs();
}

// Every node of the table is in the default skin, so a node a window reads is one the skin holds
// before the window's walk begins; and every row names a window the walk opens.
TEST_F(DefaultSkinDialogsWalk, TheDefaultSkinHoldsEveryNodeOfTheTable)
{
    using namespace Poker::gui;
    // The window kinds walked elsewhere read the table's skins too.
    const std::vector<const CResLoader*> loaders = {
        &CClientSkinsManager::instance().getResLoader(),
        &CClientBackgroundSkinsManager::instance().getResLoader(),
        &CClientTableSkinsManager::instance().getOrCreate(nullptr).getResLoader(),
        &CClientTableBackgroundSkinsManager::instance().getOrCreate(nullptr).getResLoader(),
        &CClientFeltSkinsManager::instance().getOrCreate(nullptr).getResLoader(),
        &CClientCardsSkinsManager::instance().getOrCreate(nullptr).getResLoader(),
        &CClientCardBackSkinsManager::instance().getOrCreate(nullptr).getResLoader()};
    // One loader having the node is enough, since the rows mix nodes of the client, table,
    // background, felt and card skins without saying which of them a node belongs to.
    const auto held = [&loaders](const char* node)
    {
        return std::any_of(loaders.begin(), loaders.end(),
                           [node](const CResLoader* loader) { return loader->hasNode(CStringUtf8(node)); });
    };
    std::set<std::string> walked;
    // Only the names are taken. No `open` is called, so this test makes no window.
    for (const Walked& dialog : dialogs())
        walked.insert(dialog.kind);
    for (const defaultskinwalk::WindowNodes& row : defaultskinwalk::nodesReadPerWindow())
    {
        SCOPED_TRACE(row.kind);
        // Works in both directions of the flag: a row walked here must be found in the list, and a
        // row marked as walked elsewhere must not be. A kind that was renamed in one place and not
        // in the other fails here.
        EXPECT_EQ(walked.count(row.kind), row.walkedElsewhere ? 0u : 1u)
            << (row.walkedElsewhere ? "a row walked elsewhere for a window this walk opens"
                                    : "a row for a window the walk does not open");
        // The loop below passes over an empty row without a single check, so a row that names no
        // node is failed here.
        EXPECT_FALSE(row.nodes.empty());
        for (const char* node : row.nodes)
            EXPECT_TRUE(held(node)) << "the default skin lacks " << node;
    }
}

// "Your statistics" over hands the data model recorded for the player, on the default skin: each
// family's figures and the pots won, as texts, none of them a string key (the dialog showed the
// dlg.table.stat keys where its figures belong), and a family without hands in the lobby's words
// (not the table's "here").
// The trophies strip of the account information names each trophy whole ("Scheduled ru..." was
// cut in a cell of 100 pixels), on both back ends.
TEST_F(DefaultSkinDialogsWalk, TheAccountInformationsTrophiesReadTheirNamesWhole)
{
    for (const std::int32_t kind : {Poker::scl::WindowKindWidgets, Poker::scl::WindowKindQuick})
    {
        SCOPED_TRACE(kind);
        ASSERT_NE(showAccountInformation(false, kind), nullptr);
        ASSERT_NE(m_accountPanel, nullptr);
        // The account panel knows its trophies panel by a general type. The cast gives access to
        // the two things compared below, the trophies received and the list that draws them.
        auto* trophies = dynamic_cast<Poker::forms::ITournamentTrophiesPanel*>(m_accountPanel->trophiesPanel);
        ASSERT_NE(trophies, nullptr);
        // The two trophies sent by showAccountInformation. Checking the number first keeps the
        // loop below from passing over an empty list.
        ASSERT_EQ(trophies->trophies.size(), 2u);
        // The list's cell layout says where the name is put and in which font. Measuring the name
        // against that place works the same way on both back ends, with no need to read the drawn
        // picture.
        Poker::scl::CTouchedListViewSubCell layout = trophies->list->findCellLayout(CStringUtf8());
        const Poker::scl::CTouchedListViewItemLayout* name = layout.item("name");
        ASSERT_NE(name, nullptr);
        const QFontMetrics metrics(name->font.font());
        // A name fits when its width in the cell's own font, with 2 pixels to spare, is no more
        // than the width of its place. The longer of the two names is the one that decides.
        for (const Poker::forms::CPlayerTrophyInfo& trophy : trophies->trophies)
            EXPECT_LE(metrics.horizontalAdvance(QString::fromUtf8(trophy.name.c_str())) + 2, name->position.width)
                << trophy.name.c_str();
    }
}

// The player's flag in the account information stands out from the panel around it, for each
// country the default skin draws a flag of (Germany's was near-black on the dark panel).
TEST_F(DefaultSkinDialogsWalk, TheAccountInformationsFlagStandsOutFromItsPanel)
{
    const std::pair<const char*, const char*> countries[] = {
        {"DE", "Germany"}, {"US", "United States"}, {"RU", "Russia"}};
    // Each pass registers the country under the same id 7, so the profile need not change for the
    // flag to change.
    for (const auto& [code, name] : countries)
    {
        SCOPED_TRACE(code);
        Poker::scl::IWindow* window = showAccountInformation(false, Poker::scl::WindowKindWidgets, code, name);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(m_accountPanel, nullptr);
        Poker::scl::IStatic* flag = m_accountPanel->label(CStringUtf8("/st-player-country-flag"));
        ASSERT_NE(flag, nullptr);
        auto* dialog = qobject_cast<QWidget*>(window->object());
        auto* shown = qobject_cast<QWidget*>(flag->staticWindow()->object());
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(shown, nullptr);
        // Visibility is asked relative to the dialog, so it holds however the window itself is
        // shown. A hidden flag would leave the two pixels below both showing the panel.
        ASSERT_TRUE(shown->isVisibleTo(dialog));
        const QImage picture = dialog->grab().toImage();
        // The flag may sit several levels deep, so its corner is mapped into the dialog's
        // coordinates, the ones the grabbed picture uses.
        const QRect place(shown->mapTo(dialog, QPoint(0, 0)), shown->size());
        // The pixel beside the flag is taken 4 pixels to the left of it, so the flag must start
        // further in than that for the pixel to lie inside the picture.
        ASSERT_GT(place.left(), 4);
        const QColor inside = picture.pixelColor(place.center());
        const QColor beside = picture.pixelColor(place.left() - 4, place.center().y());
        // Compares the middle of the flag with the panel at the same height. A ratio of 3.0 is the
        // least that passes, where 1 would mean two equal colours. Both colours are printed on
        // failure.
        EXPECT_GE(defaultskinwalk::contrastOf(inside, beside), 3.0)
            << inside.name().toStdString() << " on " << beside.name().toStdString();
        // Ended within the loop, so that the next country's dialog is not opened over this one.
        endDialogs();
    }
}

// The text items of the touch lists inside a shown window, on either back end.
static std::vector<QQuickItem*> listTextItems(Poker::scl::IWindow* window)
{
    // The two back ends keep their Quick items in different places, so the roots are collected
    // first and the walk after that is the same for both. A window that is neither a widget nor a
    // Quick window gives no roots and an empty result.
    std::vector<QQuickItem*> roots;
    if (auto* widget = qobject_cast<QWidget*>(window->object()))
    {
        // The Widgets list hosts its item in the widget's window, not as the widget's root object.
        for (QQuickWidget* quick : widget->findChildren<QQuickWidget*>())
            roots.push_back(quick->quickWindow()->contentItem());
    }
    else if (auto* quick = qobject_cast<QQuickWindow*>(window->object()))
    {
        roots.push_back(quick->contentItem());
    }
    std::vector<QQuickItem*> texts;
    // Follows the visual children and not the QObject children, because list rows hang under their
    // view as visual items. It is a std::function since the lambda has to call itself.
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item)
    {
        if (item == nullptr)
            return;
        // The name alone could belong to an item of another type. An item that also has a
        // "truncated" property is a text element, and the tests rely on that property.
        if (item->objectName() == QStringLiteral("text") && item->property("truncated").isValid())
            texts.push_back(item);
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    for (QQuickItem* root : roots)
        walk(root);
    return texts;
}

// The main menu's filter pages show a value of two lines (two game types chosen, one a line)
// whole in its row, on both back ends and on each node whose rows place their values: it was cut
// to its first line and "...".
TEST_F(DefaultSkinDialogsWalk, TheMainMenusFilterPagesShowATwoLineValueWhole)
{
    auto& tables = Poker::utils::TTFilterTables::instance();
    auto& sitAndGo = Poker::utils::TTFilterSitAngGoTournaments::instance();
    auto& tournaments = Poker::utils::TTFilterTournaments::instance();
    // The filters are objects of the program, shared with the other tests. The tuple holds copies
    // of the old values, not references, so the assignments below leave it untouched and the last
    // statement of the test can put all four back.
    const auto kept = std::make_tuple(Poker::utils::tablesGameType(), tables.m_gameTypes, sitAndGo.m_gameTypes,
                                      tournaments.m_gameTypes);
    Poker::utils::tablesGameType() = 0;
    // Two game types chosen in each of the three filters, so that every page of the loop has a
    // value of two lines: "Hold'em" and "Omaha", one below the other.
    tables.m_gameTypes = {'H', 'O'};
    sitAndGo.m_gameTypes = {'H', 'O'};
    tournaments.m_gameTypes = {'H', 'O'};
    // The cash filter pages, the Sit&Go's and the tournaments'; the plain node in place of the
    // bannered one, whose rows lay their texts out by themselves.
    const std::pair<std::int32_t, const char*> pages[] = {
        {10, "/mainmenu_plain"}, {12, "/mainmenu_plain"}, {13, "/mainmenu_plain"}};
    for (const std::int32_t kind : {Poker::scl::WindowKindWidgets, Poker::scl::WindowKindQuick})
    {
        for (const auto& [page, node] : pages)
        {
            SCOPED_TRACE(testing::Message() << "back end " << kind << ", page " << page << " " << node);
            Poker::scl::IWindow* window =
                kind == Poker::scl::WindowKindWidgets
                    ? showMenuPage<Poker::gui::CWidgetPokerDialog>(kind, page, node)
                    : showMenuPage<Poker::gui::CQuickPokerDialog>(kind, page, node);
            ASSERT_NE(window, nullptr);
            QCoreApplication::processEvents();
            int values = 0;
            for (QQuickItem* text : listTextItems(window))
            {
                const QString shown = text->property("text").toString();
                // The line break picks out the value under test, as the other rows' values have
                // one line. The exact text is checked next, so another value with two lines would
                // not go unnoticed.
                if (!shown.contains(QLatin1Char('\n')))
                    continue;
                ++values;
                EXPECT_EQ(shown, QStringLiteral("Hold'em\nOmaha"));
                EXPECT_FALSE(text->property("truncated").toBool()) << shown.toStdString();
                // Two lines in the text and two lines laid out: more would mean that a line had
                // been wrapped, fewer that it had been left out.
                EXPECT_EQ(text->property("lineCount").toInt(), 2) << shown.toStdString();
            }
            // Makes sure that the row was found at all. With no match the checks inside the loop
            // would not have run, and the test would pass without having looked at anything.
            EXPECT_EQ(values, 1) << "the game type row";
            endDialogs();
        }
    }
    // std::tie makes a tuple of references to the filters' fields, so the assignment writes the
    // kept values back through them.
    std::tie(Poker::utils::tablesGameType(), tables.m_gameTypes, sitAndGo.m_gameTypes, tournaments.m_gameTypes) =
        kept;
}

// The tournaments page's speed row shows two speeds chosen ("Turbo, Deep stack") whole on both
// back ends: the value's place of 100 pixels cut it to "Turbo, Deep ...".
TEST_F(DefaultSkinDialogsWalk, TheMainMenusSpeedRowShowsTwoSpeedsWhole)
{
    auto& tournaments = Poker::utils::TTFilterTournaments::instance();
    const auto kept = tournaments.m_baseTimeouts;
    // Two values of the speed filter, which the page has to show together as "Turbo, Deep stack",
    // the text looked for below.
    tournaments.m_baseTimeouts = {200, 0xFFFFFFFFu};
    for (const std::int32_t kind : {Poker::scl::WindowKindWidgets, Poker::scl::WindowKindQuick})
    {
        SCOPED_TRACE(testing::Message() << "back end " << kind);
        Poker::scl::IWindow* window =
            kind == Poker::scl::WindowKindWidgets
                ? showMenuPage<Poker::gui::CWidgetPokerDialog>(kind, 13, "/mainmenu_plain")
                : showMenuPage<Poker::gui::CQuickPokerDialog>(kind, 13, "/mainmenu_plain");
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
        int values = 0;
        for (QQuickItem* text : listTextItems(window))
        {
            // The whole text is compared because the property holds the full value even when the
            // drawing is cut. Whether it was cut is read from "truncated".
            if (text->property("text").toString() != QStringLiteral("Turbo, Deep stack"))
                continue;
            ++values;
            EXPECT_FALSE(text->property("truncated").toBool());
        }
        // One row must have matched, or the check on truncation has not been made on this back
        // end.
        EXPECT_EQ(values, 1) << "the speed row";
        endDialogs();
    }
    tournaments.m_baseTimeouts = kept;
}

TEST_F(DefaultSkinDialogsWalk, YourStatisticsShowsTheFiguresOfThePlayersRecordedHands)
{
    // Raised before each hand, so the first is 7001. Each hand needs an id of its own to be
    // counted as another hand and not as the same one again.
    std::uint32_t gameId = 7000;
    // The player in the big blind at a hold'em table, or with an ante at a stud table; he sees the
    // flop (fourth street) and wins, or folds at once.
    const auto play = [&](char gameType, bool seesMore)
    {
        // One table for each game type, told apart by the letter's code: 'H' (72) gives 672 and
        // 'S' (83) gives 683. The table is put into the cache with its game type before the hand
        // is played, since the statistics are kept by game family.
        const std::uint32_t tableId = 600 + static_cast<std::uint32_t>(gameType);
        Poker::CTableInfo table;
        table.m_id = tableId;
        table.m_gameType = gameType;
        model.tables().applyTableInfo(table);
        zad::test::HandBuilder b;
        b.game(gameType).table(tableId).gameId(++gameId).seats(6).blinds(5, 10);
        // Two players, with the button at seat 0 and the player of the walk at seat 2. In hold'em
        // he therefore posts the big blind in each hand, which is why the small blind and the
        // other positions stay at "0 of 0" below.
        b.sit(0, 11, "ann", 1000).sit(2, kOwnId, "bob", 1000).button(0).client(2).start();
        if (gameType == 'S')
            b.post(0, "ante", 5).post(2, "ante", 5).deal(0, {"As", "Ad"}).deal(2, {"7c", "2d"})
                .deal(0, {"Ah"}, true).deal(2, {"3h"}, true).act(0, "bet", 10);
        else
            b.post(0, "sb", 5).post(2, "bb", 10).deal(0, {"As", "Ad"}).deal(2, {"7c", "2d"}).act(0, "call", 5);
        // The winnings equal the pot. Hold'em: 5 + 10 + 5 = 20, whether he folds or checks and
        // wins. Stud: two antes of 5 and the bet of 10 make 20 if he folds, and his call of 10
        // makes it 30. No cards are shown, so the pots won count as not shown.
        if (!seesMore)
            b.act(2, "fold").collect().win(0, 20).finish();
        else if (gameType == 'S')
            b.act(2, "call", 10).collect().deal(0, {"Kc"}, true).deal(2, {"4h"}, true).win(2, 30).finish();
        else
            b.act(2, "check").collect().board({"2c", "3d", "4h"}).win(2, 20).finish();
        // Each state is fed to the model together with its events, in the order in which the hand
        // was built, and the model records the hand from them.
        for (auto& m : gamestest::gameStates(b.build())) model.processGameState(*m.state, m.events);
    };
    // The lines the dialog shows as hands are added (the figures sum every hand recorded so far).
    const struct
    {
        // The cases build on one another, as they share the model: the second one adds two hands
        // to the first. After it there are three hands, two of them won, and 2 of 3 reads 66.6%,
        // cut and not rounded to 66.7%. Changing the order or the hands of a case changes the
        // lines of the later one.
        const char* name;
        std::vector<std::pair<char, bool>> added;
        QStringList lines;
    } cases[] = {
        {"a hold'em hand won on the flop",
         {{'H', true}},
         {"Hold'em and Omaha", "Flops seen", "Big blind: 1 of 1 (100.0%)", "Small blind: 0 of 0 (0.0%)",
          "Other positions: 0 of 0 (0.0%)", "Total: 1 of 1 (100.0%)", "", "Stud", "No hands played yet", "",
          "Pots won", "Cards shown: 0 of 1 (0.0%)", "Cards not shown: 1 of 1 (100.0%)",
          "Won: 1 of 1 hands (100.0%)"}},
        {"then a hold'em hand folded and a stud hand won on fourth street",
         {{'H', false}, {'S', true}},
         {"Hold'em and Omaha", "Flops seen", "Big blind: 1 of 2 (50.0%)", "Small blind: 0 of 0 (0.0%)",
          "Other positions: 0 of 0 (0.0%)", "Total: 1 of 2 (50.0%)", "", "Stud", "Streets reached",
          "Fourth street: 1", "Fifth street: 0", "Sixth street: 0", "Seventh street: 0", "", "Pots won",
          "Cards shown: 0 of 2 (0.0%)", "Cards not shown: 2 of 2 (100.0%)", "Won: 2 of 3 hands (66.6%)"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The hands are played before the dialog is made, so they are in the recorded figures when
        // it writes its text.
        for (const auto& [gameType, seesMore] : c.added) play(gameType, seesMore);
        using Poker::forms::IGamePersonalStatisticsDialog;
        IGamePersonalStatisticsDialog* made =
            IGamePersonalStatisticsDialog::createInstance(&model, nullptr, nullptr, CStringUtf8());
        auto* form = dynamic_cast<Poker::scl::IForm*>(made);
        ASSERT_NE(form, nullptr);
        form->setAutoDelete(false);
        Poker::scl::IWindow* window = showForm(made, [made] { delete dynamic_cast<Poker::gui::IPokerDialog*>(made); });
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(std::string(window->text().c_str()), "Your statistics");
        ASSERT_NE(made->panel(), nullptr);
        const Poker::scl::IRichEdit* edit = made->panel()->richEdit();
        ASSERT_NE(edit, nullptr);
        CStringUtf8 text;
        edit->getText(text, 0, edit->length());
        QString shown = QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
        // Qt's text documents can hand out the Unicode paragraph separator (U+2029) and line
        // separator (U+2028) in place of a newline. Both are turned into one, so that the text
        // splits into the lines seen on screen.
        shown.replace(QChar(0x2029), QChar('\n'));
        shown.replace(QChar(0x2028), QChar('\n'));
        const QStringList lines = shown.split('\n');
        // Looks at the whole text, also at the lines past those compared below, so a key is found
        // wherever it stands.
        for (const QString& line : lines)
            EXPECT_FALSE(zad::test::looksLikeStringKey(line)) << line.toStdString();
        // Compares as many lines as the case lists, from the top. A text that is too short gives
        // fewer lines and fails, while anything after them is left to the key check. Joined into
        // one string, a failure shows both texts in full.
        EXPECT_EQ(lines.mid(0, c.lines.size()).join('\n').toStdString(), c.lines.join('\n').toStdString());
        defaultskinwalk::expectNoGaps();
        // Pictures are kept for the Widgets back end. The number of hands added, 1 and then 2,
        // gives each case a file name of its own.
        if (auto* widget = qobject_cast<QWidget*>(window->object()))
            defaultskinwalk::keepPicture(*widget, "your_statistics_" + std::to_string(c.added.size()));
        // Ends the dialog so that the next case makes a new one, which reads the figures again
        // with the added hands.
        endDialogs();
    }
}

}  // namespace
