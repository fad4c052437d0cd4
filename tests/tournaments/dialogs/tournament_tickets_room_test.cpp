// The ticket dialogs at the scripted room: the tickets list (only active tickets, the first of a
// ticket's tournaments, expired and unreadable expiries), redeeming, using a ticket, choosing a
// tournament for it with the half-second rest and the one stored register click, registering
// with the ticket, and handing the ticket to the lobby window of either kind.
#include "tournaments/dialogs/select_ticket_tournament_dialog.h"
#include "tournaments/dialogs/ticket_redemption_result_dialog.h"
#include "tournaments/dialogs/tournament_tickets_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/table_windows.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_address.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/currency_info.h"
#include "scl/grid.h"
#include "scl/qt_custom_header_view.h"
#include "scl/screen_size.h"
#include "scl/timer.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/test_skin.h"
#include "tournaments/lobby/tournament_lobby.h"
#include "tournaments/lobby/tournament_lobby_combined_dialog.h"
#include "tournaments/registration/register_for_tournament_dialog.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_list_cell_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_tickets_room_test
{

namespace
{

using Poker::forms::CRegisterForTournamentDialog;
using Poker::forms::CSelectTicketTournamentDialog;
using Poker::forms::CTicketRedemptionResultDialog;
using Poker::forms::CTournamentTicketsDialog;
using Poker::gui::IPokerDialog;
using dialogstest::spinFor;
using dialogstest::spinUntil;
using dialogstest::str;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomResult;
using zad::test::RoomRule;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;
using zad::test::ScriptTournament;
using TicketList = Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder;
using TournamentList = Poker::CVectorFieldDescriptor<Poker::CTournamentInfo>::Holder;

// Runs the ticket dialogs as real windows against a scripted room and checks their rows, their
// buttons, the requests the room heard and the windows that open or close. The fixture builds the
// manager, the skin and a main window; connect() installs the room's answers and logs in, then a
// test opens its dialog. Answers arrive through the event loop, so tests wait on a condition with
// spinUntil and use spinFor to let things settle or to show that nothing more happens. In that
// same loop a timer answers the windows that come up on top, so nested dialogs end without a user.
const char* const kFuture = "2099-01-01 12:00:00";
// Both dates lie far from the present, so whether a ticket counts as expired does not depend on
// the day the tests run.
const char* const kPast = "2001-01-01 12:00:00";

Poker::CGrantTicketInfo ticket(std::uint32_t id, std::int32_t status, const char* expires, bool convertible = false)
{
    Poker::CGrantTicketInfo t;
    t.m_id = id;
    t.m_name = CStringUtf8(("Ticket " + std::to_string(id)).c_str());
    t.m_status = status;
    t.m_expirationDate = expires;
    // The amount follows from the id, so tickets differ in price: ticket 1 is worth 1000 and
    // ticket 5 worth 5000, the figures the expected texts are formatted from.
    t.m_amount = 1000 * id;
    t.m_moneyType = 'R';
    t.m_isConvertible = convertible;
    return t;
}

// A tournament as the room lists it for a ticket. Its default start is the same for each id, so
// tests that need an order by start pass their own.
Poker::CTournamentInfo tournament(std::uint32_t id, std::int32_t state, const char* start = "2030-01-01 18:00:00")
{
    Poker::CTournamentInfo t;
    t.m_id = id;
    t.m_name = CStringUtf8(("Cup " + std::to_string(id)).c_str());
    t.m_state = state;
    t.m_gameType = 'H';
    t.m_moneyType = 'R';
    t.m_tournamentType = 'S';
    t.m_start = start;
    t.m_buyIn = 1000;
    t.m_entryFee = 100;
    return t;
}

// The same id and name as tournament() gives, but for the room script's own set of tournaments. A
// test that goes on to the details or the registration passes the id in both forms.
ScriptTournament scripted(std::uint32_t id, char state)
{
    ScriptTournament t;
    t.id = id;
    t.name = "Cup " + std::to_string(id);
    t.state = state;
    return t;
}

Poker::CCurrencyInfo currency(std::uint32_t id, std::int32_t moneyType)
{
    Poker::CCurrencyInfo c;
    c.setId(id);
    c.setMt(moneyType);
    c.setName(moneyType == 'P' ? "Chips" : "Euro");
    c.setPrec(2);
    c.setPrecShow(2);
    // Both currencies are active; only 'P' also gets the play-money flag.
    c.setFlags(Poker::CCurrencyInfo::kActive | (moneyType == 'P' ? Poker::CCurrencyInfo::kPlayMoney : 0));
    return c;
}

// The program's opening of a tournament lobby: an open one is brought forward; else the combined
// window or the widget window is made, created (it registers under the decimal id) and shown.
class LobbyHelper : public zad::test::IdleAppManagerHelper
{
public:
    IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                      std::uint32_t tournamentId, std::uint32_t,
                                      Poker::gui::CPokerDialogsHolder* holder) override
    {
        // Without a holder there is nowhere to look for an open lobby or to register a new one.
        if (holder == nullptr)
            return nullptr;
        const CStringUtf8 key = Poker::cc::makeTournamentLobbyKey(tournamentId);
        if (IPokerDialog* open = holder->findPokerDialog(key, true))
            return open;
        // Only newly made lobbies are noted; one that was already open returned above and leaves
        // the list as it was.
        opened.push_back(tournamentId);
        IPokerDialog* made = nullptr;
        if (combined)
            made = &Poker::forms::ITournamentLobbyCombinedDialog::createInstance(model, pump, holder, tournamentId)
                        ->dialog();
        else
            made = new Poker::forms::CTournamentLobby(model, pump, tournamentId, holder);
        // Creating the window is what registers the lobby, so this has to come before the second
        // look-up. The cast skips it for a lobby that is not an IForm.
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(made))
            form->createTopLevel(nullptr);
        IPokerDialog* found = holder->findPokerDialog(key, false);
        // The holder has the last word. If it does not give back the new lobby under the key, that
        // lobby is deleted here and the caller gets what the holder has, which may be null, so no
        // unregistered window leaks out.
        if (found != made)
        {
            delete made;
            return found;
        }
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(found))
            window->setVisible(true);
        return found;
    }

    // Chooses the kind of lobby the next opening makes: the combined window or the widget window.
    bool combined = false;
    std::vector<std::uint32_t> opened;
};

// Is a dialog and a holder at once: the tickets dialogs are given it as their holder, and TearDown
// finds them again through its registered dialogs.
class MainWindow : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    MainWindow(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : CWidgetPokerDialog(model, pump, nullptr, false)
    {
        // The fixture's unique_ptr owns this object, so it must not delete itself when its window
        // goes.
        setAutoDelete(false);
    }
    CStringUtf8 getSkinNodeName() const override { return "/textpanel_host"; }
    CStringUtf8 getDialogId() const override { return "main"; }
};

// The tickets dialog on the test skin's node without a tournament column.
class PlainTicketsDialog : public CTournamentTicketsDialog
{
public:
    using CTournamentTicketsDialog::CTournamentTicketsDialog;
    CStringUtf8 getSkinNodeName() const override { return "/tournament-tickets-plain"; }
};

// Answers what comes up over the dialogs: message boxes (OK, "caption: text" kept), the register
// dialog (closed with `registerAnswer`), the redemption result (its texts kept, then OK) and the
// select dialog run by the tickets dialog (closed at once, counted).
class Answerer
{
public:
    void start()
    {
        // The timer is a member, so the connection and the captured pointer end together with this
        // object.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerShown(); });
        m_timer.start(10);
    }
    // One pass over the visible top-level windows, made on each tick. It runs inside whatever loop
    // is active, including that of a modal dialog, and this is how such a dialog gets its answer
    // while the test is still waiting in the call that opened it.
    void answerShown()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            // A window can still be visible on the next tick after its answer; the property on the
            // widget makes sure that it is answered and counted once.
            if (!widget->isVisible() || widget->property("answered").toBool())
                continue;
            if (auto* box = qobject_cast<QMessageBox*>(widget))
            {
                widget->setProperty("answered", true);
                boxes.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
                // Only an OK button is pressed; a box without one is recorded and stays open.
                if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                    ok->click();
                continue;
            }
            Poker::scl::IWindow* window = Poker::scl::IWindow::fromObject(widget);
            if (auto* registration = dynamic_cast<CRegisterForTournamentDialog*>(window))
            {
                // Marked before the close, so a tick that comes while the close is being handled
                // does not answer it again.
                widget->setProperty("answered", true);
                ++registerRuns;
                registration->close(registerAnswer);
            }
            else if (auto* result = dynamic_cast<CTicketRedemptionResultDialog*>(window))
            {
                widget->setProperty("answered", true);
                // The name, info and message texts joined with bars, so a test can compare the
                // whole dialog as one string.
                results.push_back(str(result->nameStatic().text()) + " | " + str(result->infoStatic().text()) +
                                  " | " + str(result->messageStatic().text()));
                result->close(1);
            }
            else if (auto* select = dynamic_cast<CSelectTicketTournamentDialog*>(window); select != nullptr && closeSelect)
            {
                widget->setProperty("answered", true);
                selectTickets.push_back(select->ticket().m_id);
                select->close(0);
            }
        }
    }

    // The value the register dialog is closed with: 1 lets the registration go on, 0 cancels it.
    std::int32_t registerAnswer = 1;
    // While this is false, select dialogs are left alone so that a test can work with them itself.
    bool closeSelect = true;
    int registerRuns = 0;
    std::vector<std::string> boxes;
    std::vector<std::string> results;
    std::vector<std::uint32_t> selectTickets;

private:
    QTimer m_timer;
};

// Counts the player notices the pump hands out; a dialog opened after one is delivered never
// gets it.
class PlayerNotices : public Poker::cc::INotificationListener
{
public:
    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        if (notification.type() == Poker::cdm::NTPlayerChanged)
            ++changed;
    }
    // Atomic, so the waiting test can read the count whichever thread the notice is delivered on.
    std::atomic<int> changed{0};
};

class TicketsRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal failure in the base SetUp does not stop this function, so it has to be looked
        // for.
        if (HasFatalFailure())
            return;
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        // A fixed screen size keeps the windows' layout independent of the machine; TearDown sets
        // it back to 0 by 0.
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        // The skin and the strings are loaded before the main window is created, as that window is
        // built from a node of the skin.
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            // The inner block ends the lock before any window is created, so nothing below runs
            // while it is held.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        main = std::make_unique<MainWindow>(manager->dataModel(), manager->notificationPump());
        main->createTopLevel(nullptr);
        main->showWindow(true);
        manager->setMainDialog(main.get());
        // The listener is added before the pump is released, so no player notice can go by
        // uncounted; connect() waits for the first one.
        manager->notificationPump()->addListener(&notices);
        manager->notificationPump()->release();
        // A process-wide pointer into the manager's model. It has to be taken back before the
        // manager goes, which TearDown does.
        Poker::utils::setFormatterModel(&model());
        // Real money and play money both need an entry, as the dialogs and the expected texts
        // format amounts by money type.
        model().currencies().updateCurrency(currency(1, 'R'));
        model().currencies().updateCurrency(currency(2, 'P'));
        answerer.start();
    }
    void TearDown() override
    {
        // The tickets dialogs (registered with the main window) and the lobbies (with the manager).
        std::vector<IPokerDialog*> open;
        // TearDown also runs after a SetUp that failed half-way, so the main window and the
        // manager may be missing here.
        if (main)
            open = main->registeredDialogs();
        if (manager)
            for (IPokerDialog* dialog : manager->registeredDialogs())
                open.push_back(dialog);
        // The pointers are collected first because deleting a dialog can change the lists they
        // come from. Deleting one may take another with it, and a dialog may stand in both lists,
        // hence the isAlive check. The main window is left to its unique_ptr.
        for (IPokerDialog* dialog : open)
            if (dialog != main.get() && IPokerDialog::isAlive(dialog))
                delete dialog;
        // Qt carries out a deleteLater only when control is back in an event loop. Sending these
        // events by hand finishes such dialogs while the model they use still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Taken off while the pump exists, as the manager's reset below ends it.
        if (manager && manager->notificationPump() != nullptr)
            manager->notificationPump()->removeListener(&notices);
        Poker::utils::setFormatterModel(nullptr);
        // The native window goes while the model is still there, but the object outlives the
        // manager, which was given a pointer to it as the main dialog.
        if (main)
            main->destroyWindow();
        manager.reset();
        main.reset();
        script.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    // The room's answers: the player's tickets and each ticket's tournaments (a ticket not in the
    // map gets an empty list); then the login. A test adds the redemption and registration codes.
    void connect(std::vector<Poker::CGrantTicketInfo> tickets,
                 std::map<std::uint32_t, std::vector<Poker::CTournamentInfo>> ofTicket,
                 std::vector<ScriptTournament> tournaments = {})
    {
        // The tickets are captured by copy: the rule stays with the room and answers long after
        // connect() has returned, for example on a refresh.
        room.addRule(RoomRule::on("GrantTicketListRequest").withReply([tickets](const RoomMessage& m) {
            auto reply = GameRoom::create("GrantTicketListResponse");
            // The answer carries the id of the request it belongs to, so several open requests can
            // be told apart.
            reply->uintHolder("srcMsgId").setValue(m.message->id());
            auto& items = reply->holderAs<TicketList>("items");
            for (const Poker::CGrantTicketInfo& t : tickets)
                items.append(t);
            return reply;
        }));
        room.addRule(RoomRule::on("GetTournamentsListForGrantTicket").withReply([ofTicket](const RoomMessage& m) {
            auto reply = GameRoom::create("TournamentsListForGrantTicket");
            reply->uintHolder("srcMsgId").setValue(m.message->id());
            auto& items = reply->holderAs<TournamentList>("tournaments");
            // The ticket id comes from the request itself, so one rule serves the questions about
            // all the tickets.
            const auto found = ofTicket.find(m.message->uintHolder("grantTicketId").value());
            if (found != ofTicket.end())
                for (const Poker::CTournamentInfo& t : found->second)
                    items.append(t);
            return reply;
        }));
        RoomScriptOptions options;
        options.tournaments = std::move(tournaments);
        script = std::make_unique<RoomScript>(room, http, std::move(options));
        // The rules for lists, login and lobby are all in place before the client connects below.
        script->installLogin();
        script->installLobbyLists();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        // The login is sent only after the connection is configured. As in any helper, a failed
        // ASSERT leaves this function but not the test.
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
        model().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isLoggedIn(); }, 5000)) << room.lastMessagesText();
        // The login's player notice is out before a test opens its dialog: a late one would refresh
        // the dialog's list in the middle of a check.
        ASSERT_TRUE(spinUntil([&] { return notices.changed.load() > 0; }, 5000));
    }

    template <typename Dialog>
    Dialog& show(Dialog* dialog)
    {
        // The window has to be created before it can be shown. The caller gets a plain reference
        // and no ownership: the dialog goes after its close, or TearDown deletes it.
        dialog->createTopLevel(nullptr);
        dialog->showWindow(true);
        return *dialog;
    }
    // Opens the list with the main window as its holder. The plain variant differs only in its
    // skin node, yet this changes what the use buttons do: without the tournament column they run
    // the choice of a tournament.
    CTournamentTicketsDialog& openTickets(bool withTournamentColumn = true)
    {
        CTournamentTicketsDialog* made =
            withTournamentColumn ? new CTournamentTicketsDialog(&model(), manager->notificationPump(), main.get())
                                 : new PlainTicketsDialog(&model(), manager->notificationPump(), main.get());
        return show(made);
    }

    std::size_t heard(const char* type) const
    {
        // messages() is called once and kept, as begin and end must belong to the same list.
        const std::vector<RoomMessage> all = room.messages();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [type](const RoomMessage& m) { return m.typeName == type; }));
    }
    // Copies in the order of arrival, so front() is the first request of the type and back() the
    // latest.
    std::vector<RoomMessage> heardOf(const char* type) const
    {
        std::vector<RoomMessage> out;
        for (const RoomMessage& m : room.messages())
            if (m.typeName == type)
                out.push_back(m);
        return out;
    }

    // The ids in row order, which makes it the check for both the filter and the sort.
    static std::vector<std::uint32_t> ids(const CTournamentTicketsDialog& dialog)
    {
        std::vector<std::uint32_t> out;
        for (const Poker::CGrantTicketInfo& t : dialog.tickets())
            out.push_back(t.m_id);
        return out;
    }
    // Gives -1 for a ticket that is not listed. Several tests use the result as an index, so they
    // call it only for ids they know to be there.
    static std::int32_t rowOf(const CTournamentTicketsDialog& dialog, std::uint32_t id)
    {
        const auto& tickets = dialog.tickets();
        for (std::size_t row = 0; row < tickets.size(); ++row)
            if (tickets[row].m_id == id)
                return static_cast<std::int32_t>(row);
        return -1;
    }
    static std::string cell(CTournamentTicketsDialog& dialog, std::uint32_t id, const char* column)
    {
        return str(dialog.getCellText(dialog.grid(), rowOf(dialog, id), column));
    }

    void saveGrab(Poker::scl::IWindow& window, const char* state)
    {
        // Saves a picture only if the window is a QWidget and the gallery folder is set. The name
        // is made of the test's name and the state, so a test that saves one state repeatedly
        // keeps the last picture.
        auto* widget = qobject_cast<QWidget*>(window.object());
        const QByteArray folder = qgetenv("ZAD_GALLERY_DIR");
        if (widget == nullptr || folder.isEmpty())
            return;
        widget->grab().toImage().save(QDir(QString::fromLocal8Bit(folder)).filePath(
            QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + state +
            ".png"));
    }

    LobbyHelper helper;
    // The manager and the main window are reset by hand in TearDown, because there the manager
    // goes first, whereas the order of these members would destroy the main window first.
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<MainWindow> main;
    // Read before SetUp changes the setting, so TearDown can restore it.
    bool simpleSocket = config()->enableSimpleSocket();
    GameRoom room{{RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    std::unique_ptr<RoomScript> script;
    Answerer answerer;
    PlayerNotices notices;
};

// ---- The tickets list ----

TEST_F(TicketsRoomTest, OnlyActiveTicketsAreListedWithTheFirstOfTheirTournaments)
{
    // Tickets 2 and 3 are not active and must not appear. Of the rest, 1 is usable, 4 has expired,
    // and 5 and 6 have expiries that are no dates. As text these sort "0000" (5), "2001" (4),
    // "2099" (1), "garbage" (6), since digits come before letters. Of ticket 1's tournaments, 902
    // and 904 are the announced ones, and 904 starts a month earlier.
    connect({ticket(1, 'A', kFuture, true), ticket(2, 'E', kFuture, true), ticket(3, 'U', kFuture),
             ticket(4, 'A', kPast, true), ticket(5, 'A', "0000-00-00 00:00:00", true), ticket(6, 'A', "garbage")},
            {{1, {tournament(901, 'C'), tournament(902, 'A', "2030-03-01 10:00:00"), tournament(903, 'R'),
                  tournament(904, 'A', "2030-02-01 10:00:00")}},
             {5, {tournament(905, 'A')}},
             {6, {tournament(906, 'G')}}});
    CTournamentTicketsDialog& dialog = openTickets();
    ASSERT_TRUE(spinUntil([&] { return dialog.ticketTournament(6) != nullptr && dialog.ticketTournament(1) != nullptr; }))
        << room.lastMessagesText();
    spinFor(50);

    // Sorted by expiry ascending (texts byte-wise): the unreadable ones first.
    EXPECT_EQ(ids(dialog), (std::vector<std::uint32_t>{5, 4, 1, 6}));
    EXPECT_EQ(str(dialog.countStatic().text()), "Tickets: 4");
    // Asked for the listed tickets only (a refresh on the player's changes asks again).
    std::set<std::string> asked;
    for (const RoomMessage& m : heardOf("GetTournamentsListForGrantTicket"))
        asked.insert(m.field("grantTicketId"));
    EXPECT_EQ(asked, (std::set<std::string>{"1", "4", "5", "6"}));
    // The first of step order: the announced one starting first.
    EXPECT_EQ(dialog.ticketTournament(1)->m_id, 904u);
    // The room was asked about ticket 4 too, but answered with an empty list.
    EXPECT_EQ(dialog.ticketTournament(4), nullptr);

    const std::string expired = "Expired";
    EXPECT_EQ(cell(dialog, 4, "expiration-date"), expired);
    EXPECT_EQ(cell(dialog, 5, "expiration-date"), expired);
    EXPECT_EQ(cell(dialog, 6, "expiration-date"), expired);
    // Compared with the "Expired" text only, as how the date is written is not the point of this
    // test.
    EXPECT_NE(cell(dialog, 1, "expiration-date"), expired);
    EXPECT_EQ(cell(dialog, 4, "tournament-name"), "No tournament");
    EXPECT_EQ(cell(dialog, 1, "tournament-name"),
              str(Poker::utils::CTournamentListCellFormatter(dialog.ticketTournament(1), "tournament", dialog).text()));
    EXPECT_EQ(cell(dialog, 1, "name"), "Ticket 1");
    EXPECT_EQ(cell(dialog, 1, "price"), str(Poker::utils::formatAmountInCurrentCurrency(1000, 'R', true, true, false)));

    // One use button per ticket with a tournament, enabled only for a usable one; tags are rows.
    std::map<std::string, bool> buttons;
    // Keyed by the tag, so the map shows at once which rows have a button. Ticket 4 is missing,
    // having no tournament; 5 and 6 have a button, but their expiry keeps it disabled.
    for (const auto& button : dialog.useButtons())
        buttons[str(button->tag())] = button->isEnabled();
    EXPECT_EQ(buttons, (std::map<std::string, bool>{{std::to_string(rowOf(dialog, 5)), false},
                                                    {std::to_string(rowOf(dialog, 1)), true},
                                                    {std::to_string(rowOf(dialog, 6)), false}}));

    // One radio box per row, the selected row's checked; the redeem button only for a usable
    // convertible ticket.
    ASSERT_EQ(dialog.radioButtons().size(), 4u);
    const std::int32_t selected = dialog.selectedRow();
    // The row is used as an unsigned index next, so -1 has to be ruled out here.
    ASSERT_GE(selected, 0);
    EXPECT_TRUE(dialog.radioButtons()[static_cast<std::size_t>(selected)]->isChecked());
    // All three tickets are convertible, so what keeps the redeem button disabled for 4 and 5 is
    // the expiry alone.
    for (std::uint32_t id : {1u, 4u, 5u})
    {
        dialog.radioButtons()[static_cast<std::size_t>(rowOf(dialog, id))]->setChecked(true, true);
        spinFor(10);
        EXPECT_EQ(dialog.selectedRow(), rowOf(dialog, id));
        EXPECT_EQ(dialog.redeemButton().isEnabled(), id == 1) << id;
        // Checks each box and not just the chosen one: checking one has to clear the box that was
        // checked before.
        for (std::size_t row = 0; row < dialog.radioButtons().size(); ++row)
            EXPECT_EQ(dialog.radioButtons()[row]->isChecked(), static_cast<std::int32_t>(row) == rowOf(dialog, id));
    }
    saveGrab(dialog, "list");
    dialog.close(0);
}

TEST_F(TicketsRoomTest, ARefreshKeepsTheSelectedRowOrTakesTheLast)
{
    // The expiries rise with the ids, so ticket 1 is row 0 and ticket 3 is row 2.
    connect({ticket(1, 'A', "2098-01-01 00:00:00"), ticket(2, 'A', "2098-02-01 00:00:00"),
             ticket(3, 'A', "2098-03-01 00:00:00")},
            {});
    CTournamentTicketsDialog& dialog = openTickets();
    ASSERT_TRUE(spinUntil([&] { return dialog.tickets().size() == 3; })) << room.lastMessagesText();
    spinFor(50);
    EXPECT_EQ(dialog.selectedRow(), 0);
    // Selects ticket 3, away from the row the dialog chose when it opened, so a selection that
    // falls back to the first row would be noticed.
    dialog.grid().selectRow(2);
    dialog.refresh();
    ASSERT_TRUE(spinUntil([&] { return dialog.tickets().size() == 3; }));
    // The list has three tickets before the refresh as well as after it, so the pause gives the
    // new answer time to arrive before the selection is read.
    spinFor(50);
    EXPECT_EQ(dialog.selectedRow(), 2);
    EXPECT_TRUE(dialog.radioButtons()[2]->isChecked());
    dialog.close(0);
}

TEST_F(TicketsRoomTest, ThePriceColumnSortsDescendingWithTiesByNameThenId)
{
    Poker::CGrantTicketInfo a = ticket(7, 'A', kFuture);
    Poker::CGrantTicketInfo b = ticket(8, 'A', kFuture);
    Poker::CGrantTicketInfo c = ticket(9, 'A', kFuture);
    // 7 and 8 agree in amount, name and expiry, which leaves only the id. Descending, 9 leads with
    // 900, and the tie goes the other way round too: 8 before 7.
    a.m_amount = b.m_amount = 500;
    a.m_name = b.m_name = "Same";
    c.m_amount = 900;
    connect({a, b, c}, {});
    CTournamentTicketsDialog& dialog = openTickets();
    ASSERT_TRUE(spinUntil([&] { return dialog.tickets().size() == 3; })) << room.lastMessagesText();
    dialog.sortRows(dialog.grid(), "price", false);
    EXPECT_EQ(ids(dialog), (std::vector<std::uint32_t>{9, 8, 7}));
    dialog.close(0);
}

// ---- Redeeming ----

TEST_F(TicketsRoomTest, ARedeemedTicketIsConfirmedAndTheListRefreshed)
{
    struct Case
    {
        int code;
        bool confirmed;
    };
    const std::vector<Case> cases = {{0, true}, {1, false}};
    // Each rule serves one request, so the first redemption succeeds with code 0 and the second is
    // refused with code 1, in the order of the cases. They are added before connect() so that they
    // are there when the first click comes.
    for (const Case& c : cases)
        room.addRule(RoomRule::on("ConvertGrantTicketToMoney").withResult(RoomResult{c.code, -1, "not now"}).once());
    connect({ticket(1, 'A', "2098-01-01 00:00:00", true)}, {});
    CTournamentTicketsDialog& dialog = openTickets();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        answerer.results.clear();
        // The room's record runs on over both cases, so each one measures against the counts it
        // started with.
        const std::size_t redeems = heard("ConvertGrantTicketToMoney");
        const std::size_t lists = heard("GrantTicketListRequest");
        // On the second pass this also waits for the refreshed list. The room lists the same
        // ticket again, so it can be redeemed twice.
        ASSERT_TRUE(spinUntil([&] { return dialog.tickets().size() == 1 && dialog.redeemButton().isEnabled(); }))
            << room.lastMessagesText();
        dialog.onClick(&dialog.redeemButton());
        // The ticket is remembered as soon as the button is clicked and is back to id 0 once the
        // answer has been handled; the wait below uses that as its sign that the request is over.
        EXPECT_EQ(dialog.redeemedTicket().m_id, 1u);
        ASSERT_TRUE(spinUntil([&] { return heard("ConvertGrantTicketToMoney") == redeems + 1; }));
        ASSERT_TRUE(spinUntil([&] { return dialog.redeemedTicket().m_id == 0; }));
        // Leaves time for the result dialog to come up and be answered, or, after a refusal, for a
        // wrong one to show itself.
        spinFor(100);
        EXPECT_EQ(heardOf("ConvertGrantTicketToMoney").back().field("grantTicketId"), "1");
        if (c.confirmed)
        {
            ASSERT_EQ(answerer.results.size(), 1u);
            EXPECT_EQ(answerer.results.front(),
                      "Ticket 1 | Worth " + str(Poker::utils::formatAmountInCurrentCurrency(1000, 'R', true, true, false)) +
                          ", valid until " + str(dialog.formatDateTime("2098-01-01 00:00:00", QString())) +
                          " | The ticket's value is in your account.");
            // A success asks the room for the tickets again; after a refusal the count must stay
            // exactly where it was.
            EXPECT_TRUE(spinUntil([&] { return heard("GrantTicketListRequest") > lists; }));
        }
        else
        {
            EXPECT_TRUE(answerer.results.empty());
            EXPECT_EQ(heard("GrantTicketListRequest"), lists);
            EXPECT_EQ(dialog.tickets().size(), 1u);
        }
    }
    dialog.close(0);
}

// ---- Using a ticket ----

TEST_F(TicketsRoomTest, UseOpensTheTournamentsLobbyOrRunsTheChoiceOfATournament)
{
    // Ticket 2 expires earlier and so stands in row 0, with no tournaments; ticket 1 is in row 1
    // and has the one tournament.
    connect({ticket(1, 'A', kFuture), ticket(2, 'A', "2098-01-01 00:00:00")}, {{1, {tournament(901, 'A')}}},
            {scripted(901, 'A')});
    {
        CTournamentTicketsDialog& dialog = openTickets();
        // With the tournament column, only a ticket that has a tournament gets a use button, hence
        // one button for two tickets.
        ASSERT_TRUE(spinUntil([&] { return dialog.useButtons().size() == 1; })) << room.lastMessagesText();
        // The rows' buttons are made again (the other ticket's tournaments answer) before the
        // click is handled: the clicked ticket is still used.
        dialog.onClick(dialog.useButtons().front().get());
        // Called by hand between the click and the next turn of the event loop, which makes the
        // rebuild fall exactly where it could lose the clicked ticket.
        dialog.onRefreshEnd(dialog.grid());
        ASSERT_TRUE(spinUntil([&] { return !helper.opened.empty(); }));
        EXPECT_EQ(helper.opened, (std::vector<std::uint32_t>{901}));
        EXPECT_EQ(dialog.selectedRow(), rowOf(dialog, 1));
        // A tag that is not a row does nothing.
        dialog.useButtons().front()->setTag("x1");
        dialog.onClick(dialog.useButtons().front().get());
        // Nothing is expected to happen, so there is no condition to wait for: the test gives it a
        // short time and sees that no further lobby was opened.
        spinFor(50);
        EXPECT_EQ(helper.opened.size(), 1u);
        dialog.close(0);
    }
    {
        CTournamentTicketsDialog& plain = openTickets(false);
        // In this layout both tickets have a button, including the one without a tournament, and
        // the buttons stand in row order.
        ASSERT_TRUE(spinUntil([&] { return plain.useButtons().size() == 2; })) << room.lastMessagesText();
        const std::size_t lists = heard("GrantTicketListRequest");
        plain.onClick(plain.useButtons()[static_cast<std::size_t>(rowOf(plain, 2))].get());
        // The select dialog runs in a loop of its own; the answerer closes it at once and notes
        // its ticket, which is what lets the tickets dialog go on.
        ASSERT_TRUE(spinUntil([&] { return !answerer.selectTickets.empty(); }));
        EXPECT_EQ(answerer.selectTickets, (std::vector<std::uint32_t>{2}));
        // When the choice is over, the tickets dialog asks for its list once more, even though
        // nothing was chosen.
        EXPECT_TRUE(spinUntil([&] { return heard("GrantTicketListRequest") == lists + 1; }));
        plain.close(0);
    }
}

// ---- Choosing a tournament for a ticket ----

class SelectTicketTest : public TicketsRoomTest
{
protected:
    void SetUp() override
    {
        TicketsRoomTest::SetUp();
        // The tests here work with the select dialog themselves, so the answerer must not close
        // it.
        answerer.closeSelect = false;
    }
    void TearDown() override
    {
        // A dialog a failed check left open goes before the data model.
        for (CSelectTicketTournamentDialog* dialog : opened)
            if (IPokerDialog::isAlive(dialog))
                delete dialog;
        // Comes last because it ends the manager and with it the model the select dialogs use.
        // These dialogs are made without a holder, so the base class does not count on finding
        // them among the registered ones.
        TicketsRoomTest::TearDown();
    }
    CSelectTicketTournamentDialog& openSelect(std::uint32_t ticketId)
    {
        // The ticket is active and far from expiring, so the ticket itself is no obstacle to
        // registering. Its id has to be a key of the map given to connect(), or the list stays
        // empty.
        opened.push_back(new CSelectTicketTournamentDialog(&model(), manager->notificationPump(), ticket(ticketId, 'A', kFuture)));
        return show(opened.back());
    }
    // The pointers are kept after their dialogs have gone, so check one with isAlive before using
    // it.
    std::vector<CSelectTicketTournamentDialog*> opened;
    static void fireDetailsTimer(CSelectTicketTournamentDialog& dialog)
    {
        // Ends the rest at once by handing the running timer to the dialog, which saves the real
        // half second. The timer exists only while a selection is resting, and the ASSERT stops a
        // call made at another time before null is passed on.
        Poker::scl::CTimer* timer = dialog.timer(CSelectTicketTournamentDialog::kDetailsTimer);
        ASSERT_NE(timer, nullptr);
        dialog.onTimer(timer);
    }
};

TEST_F(SelectTicketTest, DetailsAreAskedOnlyAfterTheSelectionRests)
{
    connect({}, {{3, {tournament(901, 'A'), tournament(902, 'A')}}}, {scripted(901, 'A'), scripted(902, 'A')});
    CSelectTicketTournamentDialog& dialog = openSelect(3);
    ASSERT_TRUE(spinUntil([&] { return dialog.list().view().size() == 2; })) << room.lastMessagesText();
    // Long enough for the first row to be selected, and far shorter than the half second after
    // which the details would be asked.
    spinFor(30);
    ASSERT_EQ(dialog.selectedRow(), 0);
    // Both tournaments start at the same time, so the test reads which one stands in which row and
    // does not presume it.
    const std::uint32_t first = dialog.recordAt(0)->m_id;
    const std::uint32_t second = dialog.recordAt(1)->m_id;
    EXPECT_EQ(dialog.selectedTournamentId(), first);
    EXPECT_TRUE(dialog.registerButton().isEnabled());
    ASSERT_NE(dialog.timer(CSelectTicketTournamentDialog::kDetailsTimer), nullptr);
    EXPECT_EQ(heard("GetLobbyTournamentInfo"), 0u);

    // Moving on restarts the rest; the old row's details are never asked.
    dialog.grid().selectRow(1);
    // Tells the dialog directly that the selection moved from row 0 to row 1.
    dialog.onSelChange(dialog.grid(), 1, 0);
    ASSERT_EQ(dialog.radioButtons().size(), 2u);
    EXPECT_TRUE(dialog.radioButtons()[1]->isChecked());
    EXPECT_FALSE(dialog.radioButtons()[0]->isChecked());
    fireDetailsTimer(dialog);
    ASSERT_TRUE(spinUntil([&] { return dialog.tournamentDetails().m_id == second; })) << room.lastMessagesText();
    const std::vector<RoomMessage> asked = heardOf("GetLobbyTournamentInfo");
    // Exactly one request, and for the second tournament: the first row's rest was dropped and not
    // merely put off.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().field("tournamentId"), std::to_string(second));
    saveGrab(dialog, "details");
    dialog.close(0);
}

TEST_F(SelectTicketTest, ARegisterClickBeforeTheDetailsIsStoredOnceAndRegistersWithTheTicket)
{
    room.addRule(RoomRule::on("RegisterInTournament").withResult(RoomResult{0, -1, ""}));
    connect({}, {{3, {tournament(901, 'A')}}}, {scripted(901, 'A')});
    CSelectTicketTournamentDialog& dialog = openSelect(3);
    ASSERT_TRUE(spinUntil([&] { return dialog.list().view().size() == 1; })) << room.lastMessagesText();
    // Twice before the details: one look-up, one stored click.
    dialog.onClick(&dialog.registerButton());
    dialog.onClick(&dialog.registerButton());
    EXPECT_TRUE(dialog.hasPendingAction());
    // The click's look-up is the selection's: the rest asks nothing more, however late it ends.
    EXPECT_EQ(dialog.timer(CSelectTicketTournamentDialog::kDetailsTimer), nullptr);
    // When the details arrive, the stored click is carried out and opens the register dialog. The
    // answerer closes that with 1, and only then is the registration sent.
    ASSERT_TRUE(spinUntil([&] { return answerer.registerRuns == 1; })) << room.lastMessagesText();
    ASSERT_TRUE(spinUntil([&] { return heard("RegisterInTournament") == 1; })) << room.lastMessagesText();
    // The selection and two clicks together made a single request for the details.
    EXPECT_EQ(heard("GetLobbyTournamentInfo"), 1u);
    // The ticket id on the wire is the one the dialog was opened with; this field is what makes it
    // a registration with the ticket.
    const RoomMessage sent = heardOf("RegisterInTournament").front();
    EXPECT_EQ(sent.field("tournamentId"), "901");
    EXPECT_EQ(sent.field("grantTicketId"), "3");
    EXPECT_EQ(sent.field("playerEntryIdx"), "0");
    EXPECT_EQ(sent.field("acceptedExchangeRate"), "100000");
    EXPECT_EQ(sent.field("acceptedPrecision"), "5");
    EXPECT_EQ(sent.field("useCurrencyConversion"), "0");
    // The success for this ticket closes the dialog (it goes with its window).
    EXPECT_TRUE(spinUntil([&] { return !IPokerDialog::isAlive(&dialog); }));
}

TEST_F(SelectTicketTest, TheRegistrationEndsAsThePlayerAndTheRoomSay)
{
    struct Case
    {
        const char* what;
        std::uint32_t ticketId;
        std::uint32_t tournamentId;
        std::int32_t answer;
        // How many registration requests this case alone should add to the room's record.
        std::size_t requests;
    };
    // Ticket 4's tournament already lists the player.
    const std::vector<Case> cases = {
        {"register dialog cancelled", 3, 901, 0, 0},
        {"the room refuses: the dialog stays", 3, 901, 1, 1},
        {"already registered: the box, nothing sent", 4, 902, 1, 0},
    };
    // Without once(), this refusal holds for all the cases. Only the second one gets as far as the
    // room.
    room.addRule(RoomRule::on("RegisterInTournament").withResult(RoomResult{1, -1, "full"}));
    ScriptTournament registered = scripted(902, 'A');
    // The flag is set in the room's own data, so the client learns of the registration from the
    // tournament's details.
    registered.playerRegistered = true;
    connect({}, {{3, {tournament(901, 'A')}}, {4, {tournament(902, 'A')}}}, {scripted(901, 'A'), registered});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        answerer.boxes.clear();
        answerer.registerRuns = 0;
        answerer.registerAnswer = c.answer;
        const std::size_t before = heard("RegisterInTournament");
        CSelectTicketTournamentDialog& dialog = openSelect(c.ticketId);
        ASSERT_TRUE(spinUntil([&] { return dialog.list().view().size() == 1; })) << room.lastMessagesText();
        // Brings the details in before the click, so the click acts at once and is not stored as
        // in the test above.
        fireDetailsTimer(dialog);
        ASSERT_TRUE(spinUntil([&] { return dialog.tournamentDetails().m_id == c.tournamentId; }))
            << room.lastMessagesText();
        dialog.onClick(&dialog.registerButton());
        // The register dialog comes up in all three cases, even where the player is already
        // registered; the difference shows only after it has been answered.
        ASSERT_TRUE(spinUntil([&] { return answerer.registerRuns == 1; }));
        // Leaves time for a request that should not be sent and for the room's refusal to come
        // back.
        spinFor(200);
        EXPECT_EQ(heard("RegisterInTournament") - before, c.requests);
        if (c.tournamentId == 902)
        {
            ASSERT_EQ(answerer.boxes.size(), 1u);
            // rfind with position 0 matches at the start only, so this compares the beginning of
            // the text and leaves the rest of the message open.
            EXPECT_EQ(answerer.boxes.front().rfind("Registration: Already in ", 0), 0u) << answerer.boxes.front();
        }
        // None of the three outcomes may close the dialog, so the player can still pick another
        // tournament.
        EXPECT_TRUE(dialog.isValid());
        dialog.close(0);
        // Lets the closed dialog go before the next case opens its own.
        spinFor(20);
    }
}

TEST_F(SelectTicketTest, ASuccessWithThisTicketFromAnotherWindowClosesIt)
{
    room.addRule(RoomRule::on("RegisterInTournament").withResult(RoomResult{0, -1, ""}));
    // Both tickets lead to the same tournament, so the ticket id is the only thing that can tell
    // the two successes apart.
    connect({}, {{3, {tournament(901, 'A')}}, {4, {tournament(901, 'A')}}}, {scripted(901, 'A')});
    CSelectTicketTournamentDialog& dialog = openSelect(3);
    ASSERT_TRUE(spinUntil([&] { return dialog.list().view().size() == 1; })) << room.lastMessagesText();
    // Another ticket's success leaves it open; this ticket's, sent by the main window, closes it.
    model().requestRegisterInTournament(901, 0, CStringUtf8(), 4, main.get(), false, 0, 100000, 5, 0);
    ASSERT_TRUE(spinUntil([&] { return heard("RegisterInTournament") == 1; }));
    // Waits past the room's receipt of the request, so that its success has time to reach the
    // dialog and do nothing.
    spinFor(200);
    EXPECT_TRUE(IPokerDialog::isAlive(&dialog));
    // The same call as before except for the ticket, 3 and not 4.
    model().requestRegisterInTournament(901, 0, CStringUtf8(), 3, main.get(), false, 0, 100000, 5, 0);
    EXPECT_TRUE(spinUntil([&] { return !IPokerDialog::isAlive(&dialog); }));
    // Only reached with a dialog that is still there if the check above has failed; it is then
    // closed here.
    if (IPokerDialog::isAlive(&dialog))
        dialog.close(0);
}

TEST_F(SelectTicketTest, TheRadioColumnSortClearsTheSelectionAndThePrizeShowsTheGrantedTicket)
{
    Poker::CTournamentInfo satellite = tournament(901, 'A');
    // A tournament that grants a ticket shows that ticket's name as its prize.
    satellite.m_grantTicketTName = "Main Event seat";
    connect({}, {{3, {satellite, tournament(902, 'A')}}}, {scripted(901, 'A'), scripted(902, 'A')});
    CSelectTicketTournamentDialog& dialog = openSelect(3);
    ASSERT_TRUE(spinUntil([&] { return dialog.list().view().size() == 2; })) << room.lastMessagesText();
    // The row is looked up by id, as the two tournaments start at the same time. With two rows, 1
    // - row is the other one.
    const std::int32_t row = dialog.list().rowOfTournament(901);
    ASSERT_GE(row, 0);
    EXPECT_EQ(str(dialog.getCellText(dialog.grid(), row, "prize")), "Main Event seat");
    EXPECT_NE(str(dialog.getCellText(dialog.grid(), 1 - row, "prize")), "");
    EXPECT_EQ(str(dialog.getCellText(dialog.grid(), row, "radio-button")), "");
    ASSERT_GE(dialog.selectedRow(), 0);
    // The radio column has no values to sort by. Sorting on it clears the selection, so the
    // selected row becomes -1, and takes the header's sort indicator away.
    dialog.sortRows(dialog.grid(), "radio-button", true);
    EXPECT_EQ(dialog.selectedRow(), -1);
    EXPECT_FALSE(dialog.grid().headerView()->isSortIndicatorShown());
    // The register button follows the cleared selection only after a turn of the event loop.
    spinFor(20);
    EXPECT_FALSE(dialog.registerButton().isEnabled());
    EXPECT_EQ(dialog.selectedTournamentId(), 0u);
    dialog.close(0);
}

TEST_F(SelectTicketTest, TheInfoButtonHandsTheTicketToEitherLobbyKind)
{
    connect({}, {{3, {tournament(901, 'A')}}}, {scripted(901, 'A')});
    for (const bool combined : {false, true})
    {
        SCOPED_TRACE(combined ? "combined lobby" : "widget lobby");
        // Read by the helper when the info button opens a lobby, so it is set before the click.
        helper.combined = combined;
        CSelectTicketTournamentDialog& dialog = openSelect(3);
        ASSERT_TRUE(spinUntil([&] { return dialog.list().view().size() == 1; })) << room.lastMessagesText();
        dialog.onClick(&dialog.infoButton());
        // The lobby is looked for with the manager, under the key made from the tournament's id.
        IPokerDialog* lobby = manager->findPokerDialog(Poker::cc::makeTournamentLobbyKey(901), false);
        ASSERT_NE(lobby, nullptr);
        if (combined)
        {
            // The two kinds of lobby share no member for the ticket, so each is cast to its own
            // type and read there.
            auto* window = dynamic_cast<Poker::forms::ITournamentLobbyCombinedDialog*>(lobby);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->grantTicket.m_id, 3u);
        }
        else
        {
            auto* window = dynamic_cast<Poker::forms::CTournamentLobby*>(lobby);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->grantTicketInfo.m_id, 3u);
        }
        // Left open, this lobby would be found under its key and brought forward in the second
        // pass, and the combined kind would not be made.
        delete lobby;
        dialog.close(0);
        spinFor(20);
    }
}

// ---- The redemption result ----

TEST_F(TicketsRoomTest, TheResultDialogShowsTheTicketAndTheMessage)
{
    struct Case
    {
        const char* infoText;
        // Empty where the text contains a formatted date: that one is put together below, once
        // there is a dialog to format it.
        std::string expected;
    };
    Poker::CGrantTicketInfo redeemed = ticket(5, 'A', "2098-01-01 00:00:00");
    const std::string amount = str(Poker::utils::formatAmountInCurrentCurrency(5000, 'R', true, true, false));
    // %1 stands for the amount and %2 for the expiry; a text may leave either out. A doubled
    // percent sign comes out as one, so "(100%%)" reads "(100%)".
    const std::vector<Case> cases = {
        {"Worth %1 until %2", ""},
        {"Worth %1", "Worth " + amount},
        {"%1 (100%%)", amount + " (100%)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.infoText);
        {
            // The skin's strings hold this one text: the name and the message are the opener's.
            CStringBundleHolder& skin = Poker::gui::CClientSkinsManager::instance().getSkinStrings();
            // The lock ends with this block, before the dialog is created and looks up its text.
            zad::base::CCriticalSectionLock lock(skin.lock);
            skin.bundle.clear();
            skin.bundle.addEntry("dlg.ticket-redemption-result.ticket-info", c.infoText);
        }
        CTicketRedemptionResultDialog dialog(&model(), manager->notificationPump(), redeemed, "Done, <b>thanks</b>");
        dialog.createTopLevel(nullptr);
        EXPECT_EQ(str(dialog.getSkinNodeName()), "/ticket-redemption-result");
        EXPECT_EQ(str(dialog.nameStatic().text()), "Ticket 5");
        // The message is held exactly as the opener gave it, tags included.
        EXPECT_EQ(str(dialog.messageStatic().text()), "Done, <b>thanks</b>");
        const std::string expected =
            c.expected.empty() ? "Worth " + amount + " until " + str(dialog.formatDateTime(redeemed.m_expirationDate, QString()))
                               : c.expected;
        EXPECT_EQ(str(dialog.infoStatic().text()), expected);
        saveGrab(dialog, "result");
        // This dialog lives on the stack, so only its window is taken down here; the object ends
        // with the pass.
        dialog.destroyWindow();
    }
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    // The node name is read without creating a window, so the phone node itself need not be laid
    // out.
    CTicketRedemptionResultDialog phone(&model(), manager->notificationPump(), redeemed, "Done");
    EXPECT_EQ(str(phone.getSkinNodeName()), "/ticket-redemption-result-xphone");
    // The idiom is shared by the whole process, so it is set back for what runs next.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
}

}  // namespace

}  // namespace zad_tournament_tickets_room_test
