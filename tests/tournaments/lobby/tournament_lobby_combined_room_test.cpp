// The combined tournament lobby window opened by the application object at the scripted room: a
// user-interface helper that opens it as the program's does, the real data model and pump, and
// the requests checked where the room receives them.
#include "tournaments/lobby/tournament_lobby_combined_dialog.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/table_windows.h"
#include "app/ui_idiom.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/player_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialog.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/quick_window.h"
#include "scl/screen_size.h"
#include "scl/window.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/copy_tree.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/test_skin.h"
#include "tournaments/lobby/tournament_lobby_app.h"
#include "tournaments/lobby/tournament_lobby_combined_panel.h"
#include "tournaments/registration/registration_app.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_combined_room_test
{

namespace
{

using Poker::CTournamentInfoEx;
using Poker::forms::ITournamentLobbyCombinedDialog;
using Poker::forms::ITournamentLobbyCombinedPanel;
using Poker::gui::IPokerDialog;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomScript;
using Panel = ITournamentLobbyCombinedPanel;
using TicketList = Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder;
using PlayerList = Poker::CVecHolder<Poker::CPlayerInTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;

constexpr std::uint32_t kRegistering = 700;
constexpr std::uint32_t kRunning = 701;
// Given to put as the table of an entry by the tests of the start question. The other tests leave
// put's default of 0, so both values stand for an entry that still has a seat to take.
constexpr std::uint32_t kNoEntryTable = 0xFFFFFFFFu;

// Runs the events of the calling thread until the condition holds, which is what lets replies,
// timers and posted closes take effect while a test waits. The condition is tested before the
// clock, so one that is already true returns at once without running an event. A condition that is
// always false turns the call into a plain wait with events running, as several tests use it.
bool spinUntil(const std::function<bool()>& done, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        // The limit is looked at between passes only, so a handler that runs long, or opens a loop
        // of its own, can stretch the wait past the given milliseconds.
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

std::function<bool(const RoomMessage&)> of(std::uint32_t tournament)
{
    // The field is compared as decimal text, so 700 matches "700". The id is captured by value,
    // which lets the returned predicate outlive this call.
    return [tournament](const RoomMessage& m) { return m.field("tournamentId") == std::to_string(tournament); };
}

// The program's opening of a tournament lobby: an open one is brought forward; else the
// combined window is made, its top level created (it registers under the decimal id) and shown.
class CombinedLobbyHelper : public zad::test::IdleAppManagerHelper
{
public:
    // Returns the registered window for the id or null, and makes a new one only when the holder
    // has none. Until the release at the end the new window belongs to the local pointer, so each
    // early return after its creation destroys it again.
    IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                      std::uint32_t tournamentId, std::uint32_t,
                                      Poker::gui::CPokerDialogsHolder* holder) override
    {
        if (holder == nullptr)
            return nullptr;
        const CStringUtf8 key = Poker::cc::makeTournamentLobbyKey(tournamentId);
        // With true as its second argument the lookup also brings the window forward. The lookups
        // with false merely ask whether one is registered.
        if (IPokerDialog* open = holder->findPokerDialog(key, true))
            return open;
        // Counted before the creation, so an attempt that yields no window counts as well. Tests
        // compare this number to prove that a second opening reused the first window.
        ++made;
        std::unique_ptr<ITournamentLobbyCombinedDialog> lobby(
            ITournamentLobbyCombinedDialog::createInstance(model, pump, holder, tournamentId));
        if (!lobby)
            return nullptr;
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(&lobby->dialog()))
            form->createTopLevel(nullptr);
        // Asks the holder instead of assuming that the registration worked. If the key leads to
        // nothing or to another window, that result is returned and the new window is dropped, so
        // two windows never share one key through this method.
        IPokerDialog* found = holder->findPokerDialog(key, false);
        if (found != &lobby->dialog())
            return found;
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(found))
            window->setVisible(true);
        // A registered lobby lives until its close deletes it.
        static_cast<void>(lobby.release());
        return found;
    }
    // Appends to the caller's list without clearing it. Id 0 selects the combined lobbies of every
    // tournament, since the key is then not compared. Any other id selects by the decimal key, and
    // dialogs of other types are passed over in both cases.
    void findTournamentLobbies(std::vector<IPokerDialog*>& lobbies, std::uint32_t tournamentId,
                               Poker::gui::CPokerDialogsHolder* holder) override
    {
        if (holder == nullptr)
            return;
        const CStringUtf8 key = Poker::cc::makeTournamentLobbyKey(tournamentId);
        for (IPokerDialog* dialog : holder->registeredDialogs())
        {
            if (dynamic_cast<ITournamentLobbyCombinedDialog*>(dialog) != nullptr &&
                (tournamentId == 0 || dialog->getDialogId() == key))
                lobbies.push_back(dialog);
        }
    }

    int made = 0;
};

// Answers the Qt boxes that come up, recording "caption|text" of each.
class BoxAnswerer
{
public:
    // The timer fires in whichever event loop is running, including the one a modal box runs for
    // itself. A test can therefore make the answerer first, click a button that asks a question,
    // and find the box already answered when the click returns. The timer is a member, so the
    // connection that captures this ends with the object.
    explicit BoxAnswerer(QMessageBox::StandardButton answer) : m_answer(answer)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
            {
                auto* box = qobject_cast<QMessageBox*>(widget);
                // An answered box may still be visible at a later tick. The property keeps it from
                // being recorded and clicked twice, and it is set before the click because the
                // click can run further code.
                if (box == nullptr || !box->isVisible() || box->property("answered").toBool())
                    continue;
                box->setProperty("answered", true);
                asked.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString());
                // A box that lacks the wanted button is rejected, so that it cannot hold up the
                // test. It still appears in the list of questions.
                if (QAbstractButton* button = box->button(m_answer))
                    button->click();
                else
                    box->reject();
            }
        });
        m_timer.start();
    }

    std::vector<std::string> asked;

private:
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

class CombinedLobbyRoomTest : public managertest::AppManagerHomeTest
{
protected:
    // Prepares global settings, the manager with its data model, the skin and the strings, then
    // the two application objects, and logs in last. The fatal checks inside logIn leave only
    // logIn, which is enough here: nothing follows it, and the framework skips a test body after a
    // fatal failure in SetUp.
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal check in the base class returns from the base method only, so the failure has to
        // be asked for here before going on.
        if (HasFatalFailure())
            return;
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        initValueTextConverters();
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        // Set before the data model is made. The setting belongs to a process-wide configuration,
        // so TearDown puts back the value that simpleSocket saved.
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            // The string bundle is shared by the whole process and has its own lock. The
            // surrounding block ends the lock as soon as the strings are loaded.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        manager->notificationPump()->release();
        lobbyApp = std::make_unique<Poker::forms::CAppManagerTournamentLobbyApp>(*manager);
        Poker::forms::setTournamentLobbyApp(lobbyApp.get());
        options = std::make_unique<Poker::forms::CGameOptionsRegistrationApp>(*manager);
        Poker::forms::setRegistrationApp(options.get());
        logIn();
    }
    // Takes things down against the order in which they were set up: windows first, then the
    // global application pointers, then the manager and the room's script. The settings changed in
    // SetUp are restored last, so the next test in the process starts from the same state.
    void TearDown() override
    {
        // The manager is missing when SetUp stopped before making it, and TearDown runs in that
        // case too.
        if (manager)
        {
            for (IPokerDialog* dialog : manager->registeredDialogs())
            {
                // The helper gave up ownership of the windows it opened, so those that a test left
                // open are deleted here. Other registered dialogs are not touched.
                if (auto* lobby = dynamic_cast<ITournamentLobbyCombinedDialog*>(dialog))
                    delete lobby;
            }
        }
        // Objects handed to deleteLater wait for an event loop, and none is running here. Sending
        // their events by hand destroys them while the manager still exists. The second call below
        // does the same for objects released while the manager and the script go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Both application objects were built on the manager, so the global pointers to them are
        // cleared before the manager is destroyed.
        Poker::forms::setRegistrationApp(nullptr);
        Poker::forms::setTournamentLobbyApp(nullptr);
        manager.reset();
        script.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    // Installs the room's answers first, then connects and logs in, so that no request can arrive
    // before its rule exists. It also fills self and server, which put needs for its records; call
    // put only afterwards.
    void logIn()
    {
        // LobbyTournamentInfo gives the tournament and the player's entries as the test put them.
        room.addRule(RoomRule::on("GetLobbyTournamentInfo").withReply([this](const RoomMessage& m) {
            // The reply carries the id of the request in srcMsgId, which ties it to its question.
            // A tournament that no test has put gets default-made entries from the maps, so the
            // answer is then an empty record with no players.
            const std::uint32_t id = m.message->uintHolder("tournamentId").value();
            auto reply = GameRoom::create("LobbyTournamentInfo");
            reply->uintHolder("srcMsgId").setValue(m.message->id());
            // The rule runs on the room's thread while the test's thread may be inside put. The
            // lock covers both maps, so the record and the entries in one reply belong together.
            std::lock_guard<std::mutex> lock(roomLock);
            reply->holderAs<Poker::CSelfHolder<CTournamentInfoEx>>("info").setValue(roomInfos[id]);
            auto& players = reply->holderAs<PlayerList>("players");
            for (const Poker::CPlayerInTournamentInfo& row : roomEntries[id])
                players.append(row);
            return reply;
        }));
        // The player's tickets for the tournament.
        room.addRule(RoomRule::on("GrantTicketListForTournamentRequest").withReply([](const RoomMessage& m) {
            auto reply = GameRoom::create("GrantTicketListForTournamentResponse");
            reply->uintHolder("srcMsgId").setValue(m.message->id());
            auto& items = reply->holderAs<TicketList>("items");
            // The order is chosen to tell two rules apart: 93 is listed first but expires on 1
            // March 2030, while 94 expires on 1 February. A client that took the first of the list
            // as received would pay with 93, and the registration test expects 94.
            for (std::uint32_t id : {93u, 94u})
            {
                Poker::CGrantTicketInfo ticket;
                ticket.m_id = id;
                ticket.m_name = "Pass";
                ticket.m_status = 'A';
                // Equal to the buy-in of 1000 plus the fee of 100 that put gives its tournaments,
                // so one ticket covers one entry.
                ticket.m_amount = 1100;
                ticket.m_moneyType = 'R';
                ticket.m_expirationDate = id == 93 ? "2030-03-01 00:00:00" : "2030-02-01 00:00:00";
                items.append(ticket);
            }
            return reply;
        }));
        for (const char* type : {"TournamentPrizeDistributionRequest", "PlayerInTournamentStatusRequest",
                                 "UnregisterInTournament", "TournamentConfirm"})
            room.addRule(RoomRule::on(type).withResult(zad::test::RoomResult{0, -1, ""}));
        zad::test::RoomScriptOptions scriptOptions;
        zad::test::ScriptTournament registering;
        registering.id = kRegistering;
        registering.name = "Sunday Special";
        registering.state = 'G';
        registering.server = "game1";
        // A copy, so both tournaments share the game server and differ only in id, name and state.
        zad::test::ScriptTournament running = registering;
        running.id = kRunning;
        running.name = "Monday Special";
        running.state = 'R';
        scriptOptions.tournaments = {registering, running};
        script = std::make_unique<RoomScript>(room, http, std::move(scriptOptions));
        script->installLogin();
        script->installLobbyLists();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        // The login is sent only after the connection has reported its configuration. On failure
        // the room's last messages are printed, which shows how far the exchange came.
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); })) << room.lastMessagesText();
        model().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isLoggedIn(); })) << room.lastMessagesText();
        // The entries made by put carry this id. Zero is refused, because the entries would then
        // not belong to a logged-in player.
        self = model().playerState().getPlayerId();
        ASSERT_NE(self, 0u);
        // Goes into every record that put makes, which is why the tests expect the seat and status
        // requests at "game1" and not at the lobby.
        server = script->gameServers().front().id;
    }

    // The tournament on the room's first game server with the player's entries (none at a
    // table), in the model already or only in the room's LobbyTournamentInfo.
    void put(std::uint32_t id, char state, std::uint32_t entries, std::uint32_t table = 0, bool known = true)
    {
        CTournamentInfoEx r;
        r.m_id = id;
        r.m_name = id == kRegistering ? "Sunday Special" : "Monday Special";
        r.m_state = state;
        r.m_tournamentType = 'S';
        r.m_moneyType = 'R';
        // Amounts are in hundredths: 1000 and 100 appear in the unregister question as $10+$1.
        r.m_buyIn = 1000;
        r.m_entryFee = 100;
        // Entered with a ticket: the fast registration asks for the player's tickets.
        r.m_entryMethod = 'T';
        r.m_start = "2030-01-01 18:00:00";
        r.m_gameServerId = server;
        model().tournaments().applyTournamentInfoEx(r);
        std::vector<Poker::CPlayerInTournamentInfo> rows;
        for (std::uint32_t i = 0; i < entries; ++i)
        {
            Poker::CPlayerInTournamentInfo row;
            row.m_id = self;
            row.m_tournamentId = id;
            row.m_nick = "alice";
            row.m_plEntryIdx = i;
            row.m_tableId = table;
            row.m_outLevel = -1;
            rows.push_back(row);
        }
        // With no entries the model is not told that the player takes part, so the lobby offers to
        // register.
        if (entries > 0 && known)
        {
            model().tournaments().addPlayerTournament(self, id);
            model().tournaments().applyTournamentPlayers(id, rows);
        }
        // Only the two maps are shared with the room's thread. The model was changed above without
        // the lock, on the test's own thread.
        std::lock_guard<std::mutex> lock(roomLock);
        roomInfos[id] = r;
        roomEntries[id] = rows;
    }

    // Looks the window up afresh on each call and gives null once it is gone. Tests wait for a
    // close by polling this instead of keeping a pointer to a window that may have been deleted.
    ITournamentLobbyCombinedDialog* lobby(std::uint32_t id)
    {
        return dynamic_cast<ITournamentLobbyCombinedDialog*>(
            manager->findPokerDialog(Poker::cc::makeTournamentLobbyKey(id), false));
    }
    Panel* panel(std::uint32_t id)
    {
        ITournamentLobbyCombinedDialog* window = lobby(id);
        return window != nullptr ? dynamic_cast<Panel*>(window->lobbyPanel) : nullptr;
    }
    static void click(Panel& panel, Panel::Button which)
    {
        // Calls the click handler directly with the button, without a mouse event. Nothing here
        // asks whether the button is visible or enabled, so tests wait for shows first. The cast
        // is to a reference and throws if the tabs do not take button events.
        dynamic_cast<Poker::scl::IButtonEvents&>(panel.tabs()).onClick(panel.button(which));
    }
    // True only for a button that a player could press: it exists, has a valid window, and is
    // neither hidden nor disabled. A missing button counts as not shown, so callers need no null
    // check of their own.
    static bool shows(Panel& panel, Panel::Button which)
    {
        Poker::scl::IButton* button = panel.button(which);
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        return window != nullptr && window->isValid() && !window->isHidden() && window->isEnabled();
    }
    // Lists the matching requests in the order of the room's message list, each as server and
    // field value, such as "game1:0" for entry 0 asked at game1. Comparing the whole list
    // therefore checks the destination, the order and the number of requests in one step. Messages
    // add up over a test, so later steps compare with an earlier count.
    std::vector<std::string> sent(const std::string& type, std::uint32_t id, const std::string& field) const
    {
        std::vector<std::string> values;
        for (const RoomMessage& m : room.messages())
        {
            if (m.typeName == type && m.field("tournamentId") == std::to_string(id))
                values.push_back(m.server + ":" + m.field(field));
        }
        return values;
    }

    // What the room's LobbyTournamentInfo says; the room's thread reads it.
    std::mutex roomLock;
    std::map<std::uint32_t, CTournamentInfoEx> roomInfos;
    std::map<std::uint32_t, std::vector<Poker::CPlayerInTournamentInfo>> roomEntries;
    // Declared before the manager, which receives its address. Members are destroyed in reverse
    // order, so the helper outlives the manager.
    CombinedLobbyHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<Poker::forms::CAppManagerTournamentLobbyApp> lobbyApp;
    std::unique_ptr<Poker::forms::CGameOptionsRegistrationApp> options;
    // Read while the fixture is constructed, before SetUp changes the setting, so it holds the
    // value that TearDown has to restore.
    bool simpleSocket = config()->enableSimpleSocket();
    GameRoom room{{RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    std::unique_ptr<RoomScript> script;
    std::uint32_t self = 0;
    std::uint32_t server = 0;
};

TEST_F(CombinedLobbyRoomTest, OpeningTwiceMakesOneWindowWhoseStartReachesTheRoom)
{
    put(kRunning, 'R', 2);
    IPokerDialog* first = manager->openTournamentLobby(kRunning, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<ITournamentLobbyCombinedDialog*>(first), nullptr);
    // The second opening must give the same pointer, with made still at 1. The exact lists below
    // also show that it caused no second subscription or information request.
    EXPECT_EQ(manager->openTournamentLobby(kRunning, 0), first);
    EXPECT_EQ(helper.made, 1);
    EXPECT_EQ(manager->countDialogsFor(kRunning), 1u);

    // The statuses of both entries and the subscription at the tournament's game server, the
    // information and the prizes at the lobby.
    for (const char* type : {"SubscribeTournament", "GetLobbyTournamentInfo", "TournamentPrizeDistributionRequest"})
        ASSERT_TRUE(room.waitFor("", type, of(kRunning), 5000)) << type << "\n" << room.lastMessagesText();
    // One request goes out for each of the two entries, so the wait is for a count. The test uses
    // at least two, not exactly two, so that a surplus request shows up in the comparison that
    // follows.
    ASSERT_TRUE(spinUntil([&] { return sent("PlayerInTournamentStatusRequest", kRunning, "playerEntryIdx").size() >= 2; }))
        << room.lastMessagesText();
    EXPECT_EQ(sent("PlayerInTournamentStatusRequest", kRunning, "playerEntryIdx"),
              (std::vector<std::string>{"game1:0", "game1:1"}));
    EXPECT_EQ(sent("SubscribeTournament", kRunning, "tournamentId"), std::vector<std::string>{"game1:701"});
    EXPECT_EQ(sent("GetLobbyTournamentInfo", kRunning, "tournamentId"), std::vector<std::string>{"lobby:701"});
    EXPECT_EQ(sent("TournamentPrizeDistributionRequest", kRunning, "tournamentId"),
              std::vector<std::string>{"lobby:701"});

    // Once LobbyTournamentInfo is in, the player's running entries show take seat.
    Panel* shown = panel(kRunning);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(spinUntil([&] { return shows(*shown, Panel::kTakeSeat); }));
    EXPECT_FALSE(shows(*shown, Panel::kRegister));
    EXPECT_FALSE(shows(*shown, Panel::kUnregister));
}

TEST_F(CombinedLobbyRoomTest, UnregisteringAsksThenSendsTheEntriesLastFirst)
{
    // The entries come with LobbyTournamentInfo: unregister replaces register.
    put(kRegistering, 'G', 3, 0, false);
    ASSERT_NE(manager->openTournamentLobby(kRegistering, 0), nullptr);
    Panel* lobbyPanel = panel(kRegistering);
    ASSERT_NE(lobbyPanel, nullptr);
    // Register gives way to unregister only after the room's reply has brought the three entries,
    // as the model did not have them when the window opened.
    ASSERT_TRUE(spinUntil([&] { return shows(*lobbyPanel, Panel::kUnregister); }));
    EXPECT_FALSE(shows(*lobbyPanel, Panel::kRegister));

    {
        // No: nothing goes.
        BoxAnswerer no(QMessageBox::No);
        click(*lobbyPanel, Panel::kUnregister);
        ASSERT_EQ(no.asked.size(), 1u);
        // The text is built from the values of put: three entries, the name and id 700, and 1000
        // and 100 shown as $10 and $1.
        EXPECT_EQ(no.asked[0], "Unregistering|Unregister all 3 entries of Sunday Special (#700)? Each entry returns $10+$1.");
    }
    // Waits 300 milliseconds for a request that must not come. The empty result means that none
    // arrived.
    EXPECT_EQ(room.expectNone("lobby", "UnregisterInTournament", of(kRegistering), 300), "");

    // The first answerer ended with its block. Two living at once would compete for the same box,
    // and the answer would depend on whose timer fired first.
    BoxAnswerer yes(QMessageBox::Yes);
    click(*lobbyPanel, Panel::kUnregister);
    ASSERT_EQ(yes.asked.size(), 1u);
    ASSERT_TRUE(spinUntil([&] { return sent("UnregisterInTournament", kRegistering, "playerEntryIdx").size() >= 3; }))
        << room.lastMessagesText();
    EXPECT_EQ(sent("UnregisterInTournament", kRegistering, "playerEntryIdx"),
              (std::vector<std::string>{"lobby:2", "lobby:1", "lobby:0"}));
}

TEST_F(CombinedLobbyRoomTest, FastRegistrationWithoutATicketAsksForTheListAndPaysWithItsFirstTicket)
{
    options->setFastRegistration(true);
    // No entries, so the register button is offered and the next entry index is 0.
    put(kRegistering, 'G', 0);
    ASSERT_NE(manager->openTournamentLobby(kRegistering, 0), nullptr);
    Panel* lobbyPanel = panel(kRegistering);
    ASSERT_NE(lobbyPanel, nullptr);
    ASSERT_TRUE(spinUntil([&] { return shows(*lobbyPanel, Panel::kRegister); }));
    click(*lobbyPanel, Panel::kRegister);
    // The registration can only follow the ticket list, so waiting for it covers both exchanges,
    // and the list request can be checked afterwards without a wait.
    ASSERT_TRUE(spinUntil([&] { return !sent("RegisterInTournament", kRegistering, "grantTicketId").empty(); }))
        << room.lastMessagesText();
    EXPECT_EQ(sent("GrantTicketListForTournamentRequest", kRegistering, "tournamentId"),
              std::vector<std::string>{"lobby:700"});
    // The ticket that expires first pays entry 0.
    EXPECT_EQ(sent("RegisterInTournament", kRegistering, "grantTicketId"), std::vector<std::string>{"lobby:94"});
    EXPECT_EQ(sent("RegisterInTournament", kRegistering, "playerEntryIdx"), std::vector<std::string>{"lobby:0"});
    // Back at zero once the list has been used, so the panel is no longer waiting for tickets.
    EXPECT_EQ(lobbyPanel->awaitingTicketList, 0u);
}

TEST_F(CombinedLobbyRoomTest, TakeSeatConfirmsTheUnseatedEntriesAtTheGameServer)
{
    put(kRunning, 'R', 2);
    ASSERT_NE(manager->openTournamentLobby(kRunning, 0), nullptr);
    Panel* lobbyPanel = panel(kRunning);
    ASSERT_NE(lobbyPanel, nullptr);
    ASSERT_TRUE(spinUntil([&] { return shows(*lobbyPanel, Panel::kTakeSeat); }));
    click(*lobbyPanel, Panel::kTakeSeat);
    ASSERT_TRUE(spinUntil([&] { return sent("TournamentConfirm", kRunning, "playerEntryIdx").size() >= 2; }))
        << room.lastMessagesText();
    std::vector<std::string> confirmed = sent("TournamentConfirm", kRunning, "playerEntryIdx");
    // Both entries must be confirmed, but their order is not part of what is tested, so the list
    // is sorted before the comparison.
    std::sort(confirmed.begin(), confirmed.end());
    EXPECT_EQ(confirmed, (std::vector<std::string>{"game1:0", "game1:1"}));
}

TEST_F(CombinedLobbyRoomTest, ClosingUnsubscribesOnlyWhenNoOtherWindowOfTheTournamentIsOpen)
{
    put(kRunning, 'R', 1);
    const auto openAndSubscribe = [&] {
        // The count before opening makes the wait look for a new subscription. On the second use
        // the request of the first window is still in the room's list and would otherwise satisfy
        // it at once.
        const std::size_t before = sent("SubscribeTournament", kRunning, "tournamentId").size();
        ASSERT_NE(manager->openTournamentLobby(kRunning, 0), nullptr);
        ASSERT_TRUE(spinUntil([&] { return sent("SubscribeTournament", kRunning, "tournamentId").size() > before; }))
            << room.lastMessagesText();
        // The subscription's answer is in.
        spinUntil([] { return false; }, 300);
    };

    // The last window closing unsubscribes.
    openAndSubscribe();
    ASSERT_EQ(manager->countDialogsFor(kRunning), 1u);
    // The close is posted, so the window is still there when this call returns. It goes while
    // spinUntil runs the events.
    lobby(kRunning)->dialog().postClose(7);
    ASSERT_TRUE(spinUntil([&] { return lobby(kRunning) == nullptr; }));
    EXPECT_TRUE(room.waitFor("game1", "UnsubscribeTournament", of(kRunning), 5000)) << room.lastMessagesText();

    // A table window of the tournament, which follows it as well, stays open: the server keeps
    // sending.
    openAndSubscribe();
    Poker::cc::TableWindowKind kind;
    kind.tableWindow = true;
    kind.live = true;
    kind.tournamentId = kRunning;
    // Lives on the stack, so it is unregistered by hand at the end of the test and the manager
    // does not delete it.
    managertest::FakeTableWindow table(manager.get(), kind, 61);
    manager->registerPokerDialog(&table, "table 61");
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    model.requestSubscribeTournament(kRunning, &table, true);
    // Waits until the model itself lists the table as a follower. Closing the lobby sooner could
    // find no other follower and unsubscribe.
    ASSERT_TRUE(
        spinUntil([&] { return model.tournamentSubscriptions().requesters(kRunning).count(&table) == 1; }))
        << room.lastMessagesText();
    ASSERT_EQ(manager->countDialogsFor(kRunning), 2u);
    lobby(kRunning)->dialog().postClose(7);
    ASSERT_TRUE(spinUntil([&] { return lobby(kRunning) == nullptr; }));
    // Gives an unwanted request time to reach the room. The single message expected next is the
    // one from the first closing, so the second closing added none.
    spinUntil([] { return false; }, 300);
    EXPECT_EQ(sent("UnsubscribeTournament", kRunning, "tournamentId"), std::vector<std::string>{"game1:701"});

    // The table window closes after its lobby: it is the last to follow the tournament.
    model.requestUnsubscribeTournament(kRunning, &table);
    manager->unregisterPokerDialog(&table, "table 61", 0);
    ASSERT_TRUE(
        spinUntil([&] { return sent("UnsubscribeTournament", kRunning, "tournamentId").size() == 2; }))
        << room.lastMessagesText();
}

TEST_F(CombinedLobbyRoomTest, ALostLobbyConnectionClosesTheWindow)
{
    put(kRegistering, 'G', 0);
    ASSERT_NE(manager->openTournamentLobby(kRegistering, 0), nullptr);
    // Makes sure that the window was there, so that its absence afterwards comes from the lost
    // connection.
    ASSERT_NE(lobby(kRegistering), nullptr);
    room.close("lobby");
    EXPECT_TRUE(spinUntil([&] { return lobby(kRegistering) == nullptr; })) << room.lastMessagesText();
}

// The window's title names the player logged in: it drops the nick once the player logged out
// and names the player again at the next login, the window staying open throughout.
TEST_F(CombinedLobbyRoomTest, TheTitleFollowsALogoutAndTheNextLogin)
{
    put(kRegistering, 'G', 0);
    ASSERT_NE(manager->openTournamentLobby(kRegistering, 0), nullptr);
    ITournamentLobbyCombinedDialog* window = lobby(kRegistering);
    ASSERT_NE(window, nullptr);
    auto* frame = dynamic_cast<Poker::scl::IWindow*>(&window->dialog());
    ASSERT_NE(frame, nullptr);
    // Reads the title anew at each call, so the waits below see every change made while events
    // run.
    const auto title = [frame] { return std::string(frame->text().c_str()); };
    const auto names = [&](const char* nick) { return title().find(nick) != std::string::npos; };
    ASSERT_TRUE(spinUntil([&] { return names("Sunday Special") && names("alice"); })) << title();

    // Code 4: logged out, as the room answers a logout.
    room.addRule(RoomRule::on("Logout").at("lobby").withResult(zad::test::RoomResult{4, -1, ""}));
    ASSERT_TRUE(manager->logout(nullptr, false));
    ASSERT_TRUE(spinUntil([&] { return !model().loginState().isLoggedIn(); })) << room.lastMessagesText();
    // The same pointer as before the logout shows that the window was kept and not closed and
    // opened again. This also keeps frame usable for the title checks.
    ASSERT_EQ(lobby(kRegistering), window);
    // The title may change later than the login state, so it is polled. The tournament's name must
    // remain, which rules out a title that was simply emptied.
    EXPECT_TRUE(spinUntil([&] { return names("Sunday Special") && !names("alice"); }))
        << "logged out, the title still names the player: " << title();

    model().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
    ASSERT_TRUE(spinUntil([&] { return model().loginState().isLoggedIn(); })) << room.lastMessagesText();
    ASSERT_EQ(lobby(kRegistering), window);
    EXPECT_TRUE(spinUntil([&] { return names("Sunday Special") && names("alice"); }))
        << "logged in again, the title does not name the player: " << title();
}

TEST_F(CombinedLobbyRoomTest, YesToTheStartQuestionOpensTheLobbyAndConfirmsTheEntry)
{
    put(kRunning, 'R', 1, kNoEntryTable);
    CTournamentInfoEx record = model().tournaments().getTournamentInfo(kRunning);
    // The record is queued first, then the notification with the same id leads to the question.
    // Here the manager keeps the question as a callable, so the test can check that no lobby opens
    // before the answer.
    manager->addPendingTournamentStart(record);
    manager->handleNotification(Poker::cdm::CNotification(54, kRunning));
    ASSERT_TRUE(static_cast<bool>(manager->question));
    EXPECT_EQ(lobby(kRunning), nullptr) << "asked first";
    // Gives the answer Yes. The lobby is checked right after it with no events run between, so the
    // opening must happen inside this call.
    manager->question(true);
    ASSERT_NE(lobby(kRunning), nullptr);
    EXPECT_EQ(helper.made, 1);
    ASSERT_TRUE(room.waitFor("game1", "TournamentConfirm", of(kRunning), 5000)) << room.lastMessagesText();
    EXPECT_EQ(sent("TournamentConfirm", kRunning, "playerEntryIdx"), std::vector<std::string>{"game1:0"});
}

// The client skin with the lobby window's node asking for Qt Quick, in a folder of its own.
bool loadQuickSkin(const QTemporaryDir& folder)
{
    // Works on a copy in the caller's temporary folder, so the skin that other tests load stays as
    // it is. The copied skin is loaded only if every step succeeded; on false the previous skin is
    // still in use.
    const QString base = QString::fromStdString(zad::test::testSkinContentPath() + "skins/client/base");
    const QString copy = folder.path() + "/skins/client/base";
    if (!zad::test::copyTree(base, copy))
        return false;
    QFile res(copy + "/res.xml");
    if (!res.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = res.readAll();
    res.close();
    // Replacing a text that is not there changes nothing and reports nothing. Without this check
    // the test would go on with a widget window.
    if (!text.contains("<tournamentlobbydialog>"))
        return false;
    text.replace("<tournamentlobbydialog>", "<tournamentlobbydialog windowType=\"quick\">");
    // Truncation removes the old content, and comparing the written size catches a partial write.
    if (!res.open(QIODevice::WriteOnly | QIODevice::Truncate) || res.write(text) != text.size())
        return false;
    // Closing writes out what is still buffered, so it must come before the skin is read from
    // disk.
    res.close();
    Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8(copy.toUtf8().constData()));
    return true;
}

// Returns a picture from either back end, and a null image when the dialog has no window of a
// known kind. Callers check for null before reading pixels.
QImage grabWindow(IPokerDialog& dialog)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    if (window == nullptr)
        return QImage();
    if (auto* quick = qobject_cast<QQuickWindow*>(window->object()))
    {
        // A Qt Quick window draws only once it is exposed, so the grab waits for that.
        spinUntil([&] { return quick->isExposed(); });
        return Poker::scl::grabQuickWindow(*quick);
    }
    if (auto* widget = qobject_cast<QWidget*>(window->object()))
        return widget->grab().toImage();
    return QImage();
}

TEST_F(CombinedLobbyRoomTest, AQuickNodeOpensTheQtQuickWindowAndTheStartQuestionIsAskedOverIt)
{
    QTemporaryDir skin;
    // Widgets come first because the quick skin, once loaded, stays loaded for the rest of the
    // test. The temporary folder is declared outside the loop and so lasts as long as the skin is
    // in use.
    for (const bool quick : {false, true})
    {
        SCOPED_TRACE(quick ? "Qt Quick" : "Qt Widgets");
        if (quick)
        {
            ASSERT_TRUE(skin.isValid() && loadQuickSkin(skin));
        }
        put(kRunning, 'R', 1, kNoEntryTable);
        IPokerDialog* opened = manager->openTournamentLobby(kRunning, 0);
        ASSERT_NE(opened, nullptr);
        auto* window = dynamic_cast<Poker::scl::IWindow*>(opened);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(qobject_cast<QQuickWindow*>(window->object()) != nullptr, quick);
        ASSERT_NE(panel(kRunning), nullptr);
        // The panel inside must use the same back end as the frame around it.
        EXPECT_EQ(panel(kRunning)->panel().panelWindow()->kind(), window->kind());
        ASSERT_TRUE(room.waitFor("lobby", "GetLobbyTournamentInfo", of(kRunning), 5000)) << room.lastMessagesText();

        // The question comes over the open lobby; Yes confirms the entry at the game server, the
        // same window staying the tournament's one.
        const std::size_t confirmed = sent("TournamentConfirm", kRunning, "playerEntryIdx").size();
        BoxAnswerer yes(QMessageBox::Yes);
        manager->addPendingTournamentStart(model().tournaments().getTournamentInfo(kRunning));
        manager->handleNotification(Poker::cdm::CNotification(54, kRunning));
        // The result is ignored on purpose: if no confirmation comes, the checks below report
        // which boxes were asked.
        spinUntil([&] { return sent("TournamentConfirm", kRunning, "playerEntryIdx").size() > confirmed; });
        ASSERT_EQ(yes.asked.size(), 1u) << testing::PrintToString(yes.asked);
        EXPECT_EQ(yes.asked[0], "Tournament start|Monday Special (#701) is starting. Take your seat?");
        // Requests of the earlier pass are still in the list, so one entry means one more than the
        // count taken before the question.
        EXPECT_EQ(sent("TournamentConfirm", kRunning, "playerEntryIdx").size(), confirmed + 1);
        EXPECT_EQ(manager->findPokerDialog(Poker::cc::makeTournamentLobbyKey(kRunning), false), opened);
        lobby(kRunning)->dialog().postClose(7);
        ASSERT_TRUE(spinUntil([&] { return lobby(kRunning) == nullptr; }));
    }
    // One window for each pass. A third would mean that answering the question had opened a lobby
    // beside the one already there.
    EXPECT_EQ(helper.made, 2);
}

// The whole window as a player sees it, on both back ends: the window's frame and close button,
// the header of a running tournament, the tab bar with the status tab's page, take seat.
TEST_F(CombinedLobbyRoomTest, TheWholeWindowAsDrawn)
{
    QTemporaryDir skin;
    for (const bool quick : {false, true})
    {
        SCOPED_TRACE(quick ? "Qt Quick" : "Qt Widgets");
        if (quick)
        {
            ASSERT_TRUE(skin.isValid() && loadQuickSkin(skin));
        }
        put(kRunning, 'R', 1);
        IPokerDialog* opened = manager->openTournamentLobby(kRunning, 0);
        ASSERT_NE(opened, nullptr);
        Panel* shown = panel(kRunning);
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(spinUntil([&] { return shows(*shown, Panel::kTakeSeat); }));
        // Leaves time for the drawing to settle after the button has appeared.
        spinUntil([] { return false; }, 200);
        const QImage picture = grabWindow(*opened);
        ASSERT_FALSE(picture.isNull());
        // Saves the picture only when the environment variable names a folder. The checks do not
        // depend on it.
        if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
            picture.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + (quick ? "combined_lobby_window_quick.png" : "combined_lobby_window_widgets.png"));
        const double ratio = picture.devicePixelRatio();
        // Sizes and probe points are in logical pixels, while the picture is in device pixels. At
        // a ratio of 2 the 720 by 640 window gives 1440 by 1280, and the probe at (300, 100) reads
        // pixel (600, 200).
        EXPECT_EQ(picture.width(), static_cast<int>(720 * ratio));
        EXPECT_EQ(picture.height(), static_cast<int>(640 * ratio));
        struct Probe
        {
            int x;
            int y;
            const char* color;
            const char* what;
        };
        const Probe probes[] = {
            {300, 100, "#C06060", "the running header"},    {5, 160, "#8080C0", "the status tab button"},
            {360, 300, "#F0F0E0", "the status page"},       {365, 560, "#2020C0", "take seat"},
            {15, 560, "#A0A0A0", "the main lobby button"},  {605, 560, "#606060", "the panel's close button"},
            {605, 630, "#806060", "the window's close button"}, {300, 620, "#303040", "the window's frame"},
        };
        for (const Probe& p : probes)
        {
            // Both sides go through QColor's name, which gives lower-case #rrggbb without alpha,
            // so the upper-case colours of the table compare correctly.
            EXPECT_EQ(QColor(picture.pixel(static_cast<int>(p.x * ratio), static_cast<int>(p.y * ratio))).name(),
                      QColor(p.color).name())
                << p.what;
        }
        // The window must be gone before the next pass. An open one would be found and returned,
        // and the quick skin would never get a window of its own.
        lobby(kRunning)->dialog().postClose(7);
        ASSERT_TRUE(spinUntil([&] { return lobby(kRunning) == nullptr; }));
    }
}

}  // namespace

}  // namespace zad_tournament_lobby_combined_room_test
