// The password prompt, the wait-list confirmation and the add-on question where they are used: a
// real application object whose table window services open them, its data model connected to a
// scripted room on loopback, and the requests read back at the room.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/notification_pump_base.h"
#include "app/reply_fields.h"
#include "app/ui_idiom.h"
#include "base/clock.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/connection.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "scl/screen_size.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "table/dialogs/password_dialog.h"
#include "table/dialogs/question_dialog.h"
#include "table/dialogs/table_dialog_services.h"
#include "table/dialogs/wait_list_confirmation_dialog.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/captured_log.h"
#include "tests/support/http_server.h"
#include "tests/support/manual_clock.h"
#include "tests/support/room_script.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialogs_room_test
{

namespace
{

using Poker::forms::CPasswordDialog;
using Poker::forms::CQuestionDialog;
using Poker::forms::CWaitListConfirmationDialog;
using zad::base::CStringUtf8;
using zad::test::RoomRule;

// The upper limit for a wait, in milliseconds. Waits end as soon as their condition holds, so a
// passing test seldom uses much of it.
constexpr int kWaitMs = 3000;
constexpr std::uint32_t kPlayer = 4242;
constexpr std::uint32_t kPrivateTable = 22;
// Also part of the dialog id of the test's tournament window below, so the two have to change
// together.
constexpr std::uint32_t kTournament = 700;

// Runs the Qt event loop on this thread until the condition holds, and returns false when the time
// is up. Timers, posted events and dialogs make progress only while something like this runs, so a
// plain sleep would wait for nothing.
bool spinUntil(const std::function<bool()>& done, int milliseconds = kWaitMs)
{
    // Measured on the standard library's clock, not on the program's, so the limit still works
    // while a test holds a manual clock still.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // The cap of 10 ms keeps a steady stream of events from delaying the next look at the
        // condition.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A wait with a single parameter, to be passed as a function. The default argument of spinUntil is
// lost when the function itself is handed over.
bool eventually(const std::function<bool()>& condition)
{
    return spinUntil(condition);
}

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Finds the first visible top-level window of the given form type, or null. The window is not
// owned by the caller, and the pointer is good only until the form closes, so tests fetch it again
// for each form they wait for.
template <typename T>
T* shownForm()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (!widget->isVisible())
            continue;
        if (auto* form = dynamic_cast<T*>(Poker::scl::IWindow::fromObject(widget)))
            return form;
    }
    return nullptr;
}

// Unlike shownForm this counts hidden windows too, so 0 means that the forms are gone and not
// merely out of sight.
template <typename T>
int liveForms()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += dynamic_cast<T*>(Poker::scl::IWindow::fromObject(widget)) != nullptr ? 1 : 0;
    return count;
}

// The program's table window services as far as this folder makes them: the password prompts
// and the wait-list confirmation; the rest shows nothing.
class DialogServices : public Poker::forms::CTableDialogServices
{
public:
    using CTableDialogServices::CTableDialogServices;
    bool tableSkinSizes(QSize&, QSize&) override { return false; }
    void showInformation(const CStringUtf8&, const CStringUtf8&) override {}
    void showWarning(Poker::gui::IPokerDialog*, const CStringUtf8&, const CStringUtf8&) override {}
    bool confirmPlayNow(Poker::gui::IPokerDialog*, const Poker::CTableInfo&, CStringUtf8&) override { return false; }
    void showError(Poker::gui::IPokerDialog*, const CStringUtf8&, const CStringUtf8&) override {}
    Poker::gui::IPokerDialog* createReplayWindow(const Poker::CTableInfo&, std::uint32_t,
                                                 Poker::gui::CPokerDialogsHolder*) override
    {
        return nullptr;
    }
    void showTournamentPrize(Poker::gui::IPokerDialog*, const CStringUtf8&) override {}
};

// Stands for the tournament table window: it hears the refusal of its add-on (notification 57
// for the add-on type) and opens the question over itself.
class TournamentTableWindow : public Poker::gui::CWidgetPokerDialog
{
public:
    TournamentTableWindow(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : CWidgetPokerDialog(model, pump, nullptr, false)
    {
        // The tests create this window on the stack, so it must not delete itself when it closes.
        setAutoDelete(false);
    }
    CStringUtf8 getSkinNodeName() const override { return "/textpanel_host"; }
    CStringUtf8 getDialogId() const override { return "table_700"; }
    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        // All three conditions matter: a notification for another tournament or another type of
        // purchase must not open the question. The unsigned parameter carries the player's entry;
        // the test asks with entry 3 and finds 3 again in the request the question sends.
        if (notification.type() == 57 && notification.objectId() == kTournament &&
            notification.intParam() == CQuestionDialog::kAddOnType)
            CQuestionDialog::open(sink().dataModel(), sink().pump(), kTournament, notification.uintParam(), this);
        // The base class gets every notification, including the one that has just opened the
        // question.
        CWidgetPokerDialog::handleNotification(notification);
    }
};

// Sets up a logged-in application with one private table and a connection to two scripted servers,
// lobby and game1. Tests act on the manager or push messages from the room, then read at the room
// what was sent. Process-wide settings changed here are put back in TearDown, since later tests
// share them.
class TableDialogsRoomTest : public managertest::AppManagerHomeTest
{
protected:
    // The order counts: socket setting before the data model, skin and texts before a dialog can
    // open, login state before the connection, and the table records once the game server is
    // known.
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be asked for
        // here before anything is built on the home folder.
        if (HasFatalFailure())
            return;
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        services = std::make_unique<DialogServices>(*manager);
        // The manager gets a plain pointer, so the services have to stay alive until the manager
        // is gone.
        manager->setTableWindowServices(services.get());
        manager->setTableLayoutsSettingsPath(managertest::utf8(home.path() + "/user.ini"));
        // Set before the data model exists, so that the connections it makes find the setting in
        // place.
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            // The texts are global to the process and guarded by their own lock. The block gives
            // the lock back as soon as they are loaded, before the login and connection steps
            // below.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.clear();
            // The dialogs' texts come from this test file, and the tests compare against them,
            // such as the line about the held seat.
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        Poker::cdm::CClientDataModel& model = *manager->dataModel();
        // Logged in before the game server greets: its greeting logs in there, and the table
        // commands go once the room has answered that.
        model.playerState().setPlayerId(kPlayer);
        // The player id is set first, so the state is never logged in without a player.
        model.loginState().setLoggedIn(true);
        // Both servers answer a login with the same player id, so the lobby and the game server
        // agree on who is connected.
        for (const char* server : {"lobby", "game1"})
            room.addRule(
                RoomRule::on("Login").at(server).withResult(zad::test::RoomResult{2, -1, std::to_string(kPlayer)}));
        // Waits through the event loop, because the connection is made by code that needs this
        // thread to keep running.
        gameServer = managertest::connectToRoom(model, room, eventually);
        ASSERT_TRUE(gameServer) << room.lastMessagesText();
        ASSERT_TRUE(room.waitFor("game1", "Login", {}, kWaitMs)) << room.lastMessagesText();
        // The login reaching the room does not mean that its side of the greeting has been handled
        // here. The connection may still be missing or have no protocol version yet, so both are
        // checked on every pass.
        ASSERT_TRUE(eventually([&] {
            Poker::cdm::CConnection* connection = gameServer->getConnection();
            return connection != nullptr && connection->protocolVersion() == 248;
        }));
        gameServer->setAppServer(true);
        Poker::CTableInfoPermanent permanent;
        permanent.m_id = kPrivateTable;
        permanent.m_name = "Friday friends";
        // Opening the table with this record brings up the password prompt in the tests below.
        permanent.m_flags = Poker::CTableInfoPermanent::kFlagPrivate;
        permanent.m_seats = 6;
        permanent.m_moneyType = 'R';
        model.tables().setTablePermanent(kPrivateTable, permanent);
        Poker::CTableInfoState state;
        // Ties the table to the connected game server, which is why its requests arrive at game1
        // and not at the lobby.
        state.m_gameServerId = 1;
        model.tables().setTableState(kPrivateTable, state);
        manager->notificationPump()->release();
    }
    // Takes things down from the outside in: the timer that answers dialogs, the dialogs, the
    // manager, its services and the server reference, and the global settings last.
    void TearDown() override
    {
        // The timer's callback reaches into this fixture and into open dialogs, so it must not
        // fire during the event loops that follow.
        answerer.reset();
        // Whatever a test left open goes before the manager and its pump.
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            Poker::scl::IWindow* window = Poker::scl::IWindow::fromObject(widget);
            if (dynamic_cast<CPasswordDialog*>(window) != nullptr ||
                dynamic_cast<CWaitListConfirmationDialog*>(window) != nullptr ||
                dynamic_cast<CQuestionDialog*>(window) != nullptr)
                widget->close();
        }
        // The result is not checked: a dialog that stays open costs the waiting time but does not
        // keep the rest from being cleaned up.
        spinUntil([] {
            return liveForms<CPasswordDialog>() + liveForms<CWaitListConfirmationDialog>() +
                       liveForms<CQuestionDialog>() ==
                   0;
        });
        // A hand-driven processEvents loop can leave deferred deletions in the queue. Sending them
        // now destroys those objects while the manager and its pump still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Goes before the services, to which it holds a plain pointer.
        manager.reset();
        services.reset();
        gameServer = Poker::cdm::CServerRef();
        // A second pass for deletions that were posted while the manager and the server reference
        // were going away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            // Later tests in the process must not find this test's texts.
            global.bundle.clear();
        }
        // Back to the value read when the fixture was constructed, before SetUp changed it.
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    // The room's wait with the event loop running meanwhile: the pump, the dialogs' timers and the
    // answers of the test run while the room is waited for.
    zad::test::RoomWait waitPumping(const std::string& server, const std::string& type, zad::test::RoomPredicate match)
    {
        // Asks the room in slices of 5 ms and lets the event loop run between them. A single long
        // wait would block this thread, and with it the dialog or timer that is to cause the
        // message. When time runs out the result is empty and tests as false, so callers have to
        // check it.
        zad::test::RoomWait got;
        spinUntil([&] {
            got = room.waitFor(server, type, match, 5);
            return static_cast<bool>(got);
        });
        return got;
    }
    // Reads the record back from the data model, so the tests open the table as the application
    // knows it.
    Poker::CTableInfo cached(std::uint32_t id) { return manager->dataModel()->tables().getTableInfo(id); }

    // Types the password into the dialog once it shows and presses OK (or Cancel).
    void answerPasswordWhenShown(const char* password, bool ok = true)
    {
        // A timer is needed because openTable returns only after the prompt is answered; the tick
        // fires inside the event loop that runs meanwhile. It must therefore be armed before the
        // call that opens the dialog. The new timer replaces the one of an earlier answer.
        answerer = std::make_unique<QTimer>();
        // Keeps the password as a pointer, not as a copy, so the text must outlive the timer. The
        // tests pass literals.
        QObject::connect(answerer.get(), &QTimer::timeout, [this, password, ok] {
            CPasswordDialog* dialog = shownForm<CPasswordDialog>();
            // Not open yet; the timer keeps running and looks again 20 ms later.
            if (dialog == nullptr)
                return;
            // Stopped before typing, since the clicks may run events and a further tick would
            // answer twice. An inactive timer also tells a test that the dialog has been answered.
            answerer->stop();
            // Goes through key events and not through setText, so the edit treats the text as it
            // would a player's. It is typed before Cancel as well, which gives the cancel tests a
            // password that could have been sent.
            QTest::keyClicks(qobject_cast<QLineEdit*>(dialog->passwordEdit()->object()), password);
            (ok ? dialog->okButton() : dialog->cancelButton())->click();
        });
        answerer->start(20);
    }

    // Declared before the manager that uses it. Members are destroyed in reverse order, so the
    // helper and the services outlive the manager even if TearDown is cut short.
    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<DialogServices> services;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<QTimer> answerer;
    // Read while the fixture is constructed, before SetUp switches the setting on, and used in
    // TearDown to restore it.
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomServerOptions{"lobby"}, zad::test::RoomServerOptions{"game1"}}};
    Poker::cdm::CServerRef gameServer;
};

TEST_F(TableDialogsRoomTest, AProtectedTableIsSelectedWithTheTypedPasswordWhichNoLogLineHolds)
{
    // The room lets the player in as a watcher.
    room.addRule(RoomRule::on("SelectTable").at("game1").withReply([](const zad::test::RoomMessage& request) {
        auto reply = zad::test::GameRoom::create("GoToTable");
        // Names the request being answered, so that the client can match the reply to its
        // SelectTable.
        zad::test::GameRoom::setField(*reply, "srcMsgId", std::to_string(request.id));
        Poker::CTableInfo info;
        info.m_id = kPrivateTable;
        info.m_seats = 6;
        // The table record travels as a typed object inside the message, so it is set through its
        // holder and not as text like the plain fields.
        reply->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").setValue(info);
        zad::test::GameRoom::setField(*reply, "seatIdx", "255");
        zad::test::GameRoom::setField(*reply, "playerEntryIdx", "0");
        return reply;
    }));
    // Starts before the prompt opens, so that the typing, the request and the room's answer all
    // fall into the captured part.
    zad::test::CapturedLog log("debug");
    // Without a working capture the search for the password would find nothing and pass for the
    // wrong reason.
    ASSERT_TRUE(log.capturing());
    answerPasswordWhenShown("pw-7f3k9q");
    ASSERT_TRUE(manager->openTable(cached(kPrivateTable), 0, nullptr, true));
    const zad::test::RoomWait select =
        room.waitFor("game1", "SelectTable", zad::test::fieldIs("tableId", "22"), kWaitMs);
    ASSERT_TRUE(select) << room.lastMessagesText();
    EXPECT_EQ(Poker::cc::textField(*select.message->message, "password"), "pw-7f3k9q");
    // The room's answer comes back and is handled: the password is remembered for the table.
    ASSERT_TRUE(spinUntil([&] { return manager->dataModel()->tables().getTablePassword(kPrivateTable) == "pw-7f3k9q"; }))
        << room.lastMessagesText();
    const std::string logged = log.take();
    // Proves that the log covers the exchange; only then does the missing password in the next
    // line mean anything.
    EXPECT_NE(logged.find("SelectTable"), std::string::npos) << "the round trip was logged at debug level";
    EXPECT_EQ(logged.find("pw-7f3k9q"), std::string::npos) << logged;
}

TEST_F(TableDialogsRoomTest, ThePasswordEditTakesTheLengthTheServersConfigurationGives)
{
    // The room's documents with the length added.
    zad::test::HttpServer http;
    zad::test::RoomScript script(room, http);
    std::string miniConfig = script.miniConfigXml();
    const std::string root = "<mini-config>";
    // If the element were missing, npos plus its 13 characters would wrap around to 12 and the
    // property would land at a meaningless place.
    ASSERT_NE(miniConfig.find(root), std::string::npos);
    miniConfig.insert(miniConfig.find(root) + root.size(), R"(<property-uint name="MaxPasswordLength" value="8"/>)");
    room.push("lobby", zad::test::GameRoom::configureClient(script.convertersXml(), miniConfig, script.serverUtcTime()));
    // The configuration arrives over the socket, so the prompt is opened only once the data model
    // knows the new length.
    ASSERT_TRUE(spinUntil([this] {
        return manager->dataModel()->miniConfig().get(&CMiniConfigValues::MaxPasswordLength) == 8;
    })) << room.lastMessagesText();

    // No edit reports -1 with the configured limit of 8, so a callback that never ran shows up as
    // a failure.
    int maxLength = -1;
    QString typed;
    answerer = std::make_unique<QTimer>();
    // Reads the edit before closing the dialog, because afterwards there is nothing left to read.
    // It holds local variables by reference, which works because the timer is stopped inside the
    // first successful tick and openTable does not return before that.
    QObject::connect(answerer.get(), &QTimer::timeout, [&] {
        CPasswordDialog* dialog = shownForm<CPasswordDialog>();
        if (dialog == nullptr)
            return;
        answerer->stop();
        auto* edit = qobject_cast<QLineEdit*>(dialog->passwordEdit()->object());
        maxLength = edit->maxLength();
        // Ten digits against a limit of 8: the edit keeps 01234567 and drops the last two.
        QTest::keyClicks(edit, "0123456789");
        typed = edit->text();
        dialog->cancelButton()->click();
    });
    answerer->start(20);
    // The prompt was cancelled, so the table does not open.
    EXPECT_FALSE(manager->openTable(cached(kPrivateTable), 0, nullptr, true));
    EXPECT_EQ(maxLength, 8);
    EXPECT_EQ(typed, QString("01234567"));
}

TEST_F(TableDialogsRoomTest, ACancelledTablePasswordSelectsNothing)
{
    answerPasswordWhenShown("never-sent", false);
    EXPECT_FALSE(manager->openTable(cached(kPrivateTable), 0, nullptr, true));
    // An empty text means that no such request came within 200 ms; otherwise the text goes into
    // the failure message.
    EXPECT_EQ(room.expectNone("game1", "SelectTable", {}, 200), "");
    EXPECT_TRUE(spinUntil([] { return liveForms<CPasswordDialog>() == 0; }));
}

// Runs the same registration twice, first cancelled and then confirmed, so a cancelled prompt must
// also leave the tournament open to another try.
TEST_F(TableDialogsRoomTest, APrivateTournamentRegistersWithTheTypedPasswordAndNotWhenCancelled)
{
    constexpr std::uint32_t kProtected = 1u << 1;
    Poker::CTournamentInfo tournament;
    tournament.m_id = 701;
    tournament.m_name = "Club night";
    // The protected flag makes the registration ask for a password first.
    tournament.m_flags = kProtected;
    tournament.m_maxEntries = 1;
    tournament.m_state = 'R';
    manager->dataModel()->tournaments().applyTournamentInfo(tournament);

    answerPasswordWhenShown("club-pw", false);
    manager->registerInTournament(701, kPlayer, nullptr);
    // The call gives no result to check, so the stopped timer is the sign that the prompt was
    // shown and answered. Looking for requests earlier would prove nothing.
    ASSERT_TRUE(spinUntil([this] { return !answerer->isActive(); }));
    EXPECT_EQ(room.expectNone("lobby", "RegisterInTournament", {}, 200), "");

    zad::test::CapturedLog log("debug");
    answerPasswordWhenShown("club-pw");
    manager->registerInTournament(701, kPlayer, nullptr);
    // The room is polled with the event loop running, because the prompt and the request that
    // follows it may still need this thread.
    const zad::test::RoomWait sent =
        waitPumping("lobby", "RegisterInTournament", zad::test::fieldIs("tournamentId", "701"));
    ASSERT_TRUE(sent) << room.lastMessagesText();
    EXPECT_EQ(Poker::cc::textField(*sent.message->message, "password"), "club-pw");
    // The condition is never true on purpose: this simply keeps the event loop going for 200 ms,
    // so that log lines written after the request are captured as well.
    spinUntil([] { return false; }, 200);
    EXPECT_EQ(log.take().find("club-pw"), std::string::npos);
}

// The room holds a seat at the private table for the player.
std::unique_ptr<Poker::CMessage> seatReserved(std::int32_t seat, std::int32_t timeout)
{
    auto message = zad::test::GameRoom::create("SeatReserved");
    zad::test::GameRoom::setField(*message, "tableId", std::to_string(kPrivateTable));
    zad::test::GameRoom::setField(*message, "seatIdx", std::to_string(seat));
    zad::test::GameRoom::setField(*message, "playerEntryIdx", "0");
    // In seconds: a value of 10 makes the dialog start with "10 seconds left".
    zad::test::GameRoom::setField(*message, "timeout", std::to_string(timeout));
    return message;
}

TEST_F(TableDialogsRoomTest, YesToAHeldSeatSelectsTheTableWithItsRememberedPassword)
{
    // The password is already known for the table, so accepting the seat has to send it without
    // asking again.
    manager->dataModel()->tables().setTablePassword(kPrivateTable, "kept-pw");
    room.push("game1", seatReserved(2, 30));
    ASSERT_TRUE(spinUntil([] { return shownForm<CWaitListConfirmationDialog>() != nullptr; })) << room.lastMessagesText();
    CWaitListConfirmationDialog* dialog = shownForm<CWaitListConfirmationDialog>();
    // The text comes from the loaded test strings, the table name from the record that SetUp
    // stored.
    EXPECT_EQ(str(dialog->infoLabel()->text()), "A seat is held for you at Friday friends.");
    dialog->okButton()->click();
    const zad::test::RoomWait select = waitPumping("game1", "SelectTable", zad::test::fieldIs("tableId", "22"));
    ASSERT_TRUE(select) << room.lastMessagesText();
    EXPECT_EQ(Poker::cc::textField(*select.message->message, "password"), "kept-pw");
    // JoinWaitList is how the dialog declines, so accepting must not send it as well.
    EXPECT_EQ(room.expectNone("game1", "JoinWaitList", {}, 200), "");
    EXPECT_TRUE(spinUntil([] { return liveForms<CWaitListConfirmationDialog>() == 0; }));
}

TEST_F(TableDialogsRoomTest, TheEndOfTheCountdownLeavesTheWaitList)
{
    // Starts from the present readings, because the application has been connected and running on
    // them since SetUp. A clock beginning elsewhere would look to it like a jump in time.
    zad::test::ManualClock clock(zad::base::clock::monotonicMs(), zad::base::clock::utcNowSeconds());
    room.push("game1", seatReserved(2, 10));
    ASSERT_TRUE(spinUntil([] { return shownForm<CWaitListConfirmationDialog>() != nullptr; })) << room.lastMessagesText();
    CWaitListConfirmationDialog* dialog = shownForm<CWaitListConfirmationDialog>();
    EXPECT_EQ(str(dialog->timeLeftLabel()->text()), "10 seconds left");
    // One second past the 10 of the held seat, without waiting for them. The dialog's timer itself
    // still runs in real time.
    clock.advance(11000);
    // The next tick of its one-second timer declines.
    ASSERT_TRUE(spinUntil([] { return liveForms<CWaitListConfirmationDialog>() == 0; }));
    const zad::test::RoomWait left = waitPumping("game1", "JoinWaitList", zad::test::fieldIs("tableId", "22"));
    ASSERT_TRUE(left) << room.lastMessagesText();
    // A join value of 0 asks the room to take the player off the list.
    EXPECT_EQ(left.message->field("join"), "0");
    // A seat that ran out must not also select the table.
    EXPECT_EQ(room.expectNone("game1", "SelectTable", {}, 200), "");
}

TEST_F(TableDialogsRoomTest, AnAddOnRefusedForMoneyAsksAgainAndTheAnswerReachesTheRoom)
{
    Poker::CTournamentInfo tournament;
    tournament.m_id = kTournament;
    // Leads the tournament's requests to the connected game server.
    tournament.m_gameServerId = 1;
    manager->dataModel()->tournaments().applyTournamentInfo(tournament);
    // Both answers go through the same refusal, each with a window of its own.
    for (bool ok : {true, false})
    {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // The add-on is refused for want of money, once: the question's own request gets no answer.
        room.addRule(RoomRule::on("RebuyRequest").at("game1").withReply([](const zad::test::RoomMessage& request) {
            auto reply = zad::test::GameRoom::create("RebuyNotification");
            // The reply names the request it answers and repeats its tournament, entry and type,
            // which the window then finds in the notification.
            zad::test::GameRoom::setField(*reply, "srcMsgId", std::to_string(request.id));
            zad::test::GameRoom::setField(*reply, "tournamentId", request.field("tournamentId"));
            zad::test::GameRoom::setField(*reply, "playerEntryIdx", request.field("playerEntryIdx"));
            zad::test::GameRoom::setField(*reply, "type", request.field("type"));
            zad::test::GameRoom::setField(*reply, "success", "0");
            // The cause that goes with the lack of money and leads to the question in this test.
            zad::test::GameRoom::setField(*reply, "cause", "78");
            zad::test::GameRoom::setField(*reply, "text", "Not enough money");
            return reply;
        }).once());
        TournamentTableWindow window(manager->dataModel(), manager->notificationPump());
        window.createTopLevel(nullptr);
        window.showWindow(true);
        // The window is named as the receiver of the answer. The cast picks its notification
        // interface among its base classes.
        manager->dataModel()->requestRebuy(kTournament, 3, CQuestionDialog::kAddOnType,
                                           static_cast<Poker::cc::IQueuedNotificationSink*>(&window));
        // 65 is the add-on type as a decimal number. Taking this first request out here matters,
        // since the later waits and the check for none are about a second one.
        ASSERT_TRUE(room.waitFor("game1", "RebuyRequest", zad::test::fieldIs("type", "65"), kWaitMs))
            << room.lastMessagesText();
        ASSERT_TRUE(spinUntil([] { return shownForm<CQuestionDialog>() != nullptr; })) << room.lastMessagesText();
        CQuestionDialog* question = shownForm<CQuestionDialog>();
        // The question counts as a message box of the window over which it was opened, and line by
        // line below it has to be released again.
        EXPECT_TRUE(window.hasMessageBoxes());
        (ok ? question->okButton() : question->cancelButton())->click();
        if (ok)
        {
            // OK repeats the purchase for the same tournament, entry and type. The rule answered
            // once, so this request is not refused and no further question follows.
            const zad::test::RoomWait again = room.waitFor("game1", "RebuyRequest", {}, kWaitMs);
            ASSERT_TRUE(again) << room.lastMessagesText();
            EXPECT_EQ(again.message->field("tournamentId"), "700");
            EXPECT_EQ(again.message->field("playerEntryIdx"), "3");
            EXPECT_EQ(again.message->field("type"), "65");
            EXPECT_EQ(room.expectNone("game1", "TournamentPlayerCommand", {}, 200), "");
        }
        else
        {
            const zad::test::RoomWait declined = room.waitFor("game1", "TournamentPlayerCommand", {}, kWaitMs);
            ASSERT_TRUE(declined) << room.lastMessagesText();
            EXPECT_EQ(declined.message->field("tournamentId"), "700");
            EXPECT_EQ(declined.message->field("playerEntryIdx"), "3");
            // Command 6 tells the room that the add-on was declined; no new purchase request may
            // go with it.
            EXPECT_EQ(declined.message->field("command"), "6");
            EXPECT_EQ(room.expectNone("game1", "RebuyRequest", {}, 200), "");
        }
        // The question has to be gone before the window under it is destroyed.
        ASSERT_TRUE(spinUntil([] { return liveForms<CQuestionDialog>() == 0; }));
        EXPECT_FALSE(window.hasMessageBoxes());
        // The window does not delete itself, so it is closed down by hand before it leaves the
        // scope and the next pass creates another one with the same dialog id.
        window.destroyWindow();
    }
}

}  // namespace

}  // namespace zad_table_dialogs_room_test
