// The tournament lobby window's actions: registering (login first, already registered, the
// register dialog, the fast path with the ticket list), unregistering, taking a seat, going to a
// table, the satellites' buttons after a login, the start watch, the re-subscription after a
// reconnect and the unsubscription on close; the requests checked where the scripted room
// receives them.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "config/poker_configuration.h"
#include "config/random_between.h"
#include "datamodel/game_servers.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/table_info.h"
#include "scl/message_box.h"
#include "scl/timer.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/tournaments/lobby/tournament_lobby_fixture.h"
#include "tournaments/registration/registration_app.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_actions_test
{

namespace
{

using namespace lobbywindowtest;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomScript;
using TicketList = Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder;

// Differs from kTournament, whose id is 700 in the expected strings below, so a recorded id tells
// which of the two tournaments a click acted on.
constexpr std::uint32_t kSatellite = 810;

// The player's fast-registration option and the cashier.
class Options : public Poker::forms::IRegistrationApp
{
public:
    // Read on a register click. Tests set `fast` between clicks to steer the next one towards the
    // dialog or the direct registration.
    bool fastRegistration() const override { return fast; }
    void setFastRegistration(bool on) override { fast = on; }
    bool openCashier(Poker::gui::IPokerDialog*) override
    {
        // Opens nothing: the count is what tests compare, so a cashier reached before the login
        // shows as 1 where 0 is expected.
        ++cashiers;
        return true;
    }
    bool fast = false;
    int cashiers = 0;
};

// Puts the player's options in place and builds the tournament data the window reads. Two sources
// feed the window: `model` holds the tournament record and the registered players, while `app`
// supplies the player's own entries and records what the window asked of it. A test that changes
// entries has to keep in mind which of the two the tested action looks at.
class LobbyActions : public LobbyWindowFixture
{
protected:
    // Adds a short text for a skin key, so that the box a test sees reveals which key the window
    // chose.
    void text(const char* key, const char* value) { m_strings.bundle.addEntry(key, value); }
    void SetUp() override
    {
        LobbyWindowFixture::SetUp();
        // The registration app is handed over as a plain pointer to a member of this fixture, so
        // TearDown has to withdraw it before the fixture object goes away.
        Poker::forms::setRegistrationApp(&options);
    }
    void TearDown() override
    {
        // Withdrawn first, so nothing that runs during the base teardown can still reach `options`
        // through the global pointer.
        Poker::forms::setRegistrationApp(nullptr);
        LobbyWindowFixture::TearDown();
    }

    // Applies a tournament record with id kTournament to the model and returns a copy. The
    // defaults are set first and `change` runs last, so a test can overrule any of them. Calling
    // it again moves the same tournament to another state, also while a window is open on it.
    CTournamentInfoEx record(std::int32_t state, const std::function<void(CTournamentInfoEx&)>& change = {})
    {
        CTournamentInfoEx r;
        r.m_id = kTournament;
        r.m_name = "Sunday";
        r.m_state = state;
        r.m_tournamentType = 'S';
        r.m_moneyType = 'R';
        r.m_buyIn = 1000;
        r.m_entryMethod = 'T';
        // The default argument is an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (change)
            change(r);
        model->tournaments().applyTournamentInfoEx(r);
        return r;
    }
    // Builds one entry of the own player. The player id is read at the time of the call, so in the
    // room tests entries have to be built after the login. Table 0 stands for an entry that has no
    // table yet.
    Poker::CPlayerInTournamentInfo entry(std::uint32_t index, std::uint32_t table = 0)
    {
        Poker::CPlayerInTournamentInfo e;
        e.m_id = model->playerState().getPlayerId();
        e.m_tournamentId = kTournament;
        e.m_nick = "alice";
        e.m_plEntryIdx = index;
        e.m_tableId = table;
        return e;
    }
    // Gives the player `count` entries with indexes 0 to count - 1, the same rows in the model and
    // in `app`, so both sources agree. The old rows in `app` are replaced, and a count of 0 leaves
    // the player unregistered.
    void registerEntries(std::uint32_t count)
    {
        std::vector<Poker::CPlayerInTournamentInfo> rows;
        for (std::uint32_t i = 0; i < count; ++i)
            rows.push_back(entry(i));
        model->tournaments().applyTournamentPlayers(kTournament, rows);
        app.entries = rows;
    }

    Options options;
};

// ---- Notifications, timers and the start watch

TEST_F(LobbyActions, NotificationsActOnlyForTheirTournamentAndRequester)
{
    record('G');
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    // The lookup gives null for a timer that is not running, so the timer's presence shows whether
    // a notification started the pause.
    auto resubscribing = [&] { return lobby.timer(CTournamentLobby::kResubscribeTimerId) != nullptr; };

    struct Case
    {
        const char* name;
        std::int32_t type;
        std::uint32_t object;
        bool resubscribes;
    };
    // The case that does start the timer stands last on purpose: the checks after the loop go on
    // with the timer it leaves running.
    const Case cases[] = {
        {"2, another tournament", Poker::cdm::NTConnected, kTournament + 1, false},
        {"41, own, no server connected", Poker::cdm::NTTournamentServerResolved, kTournament, false},
        {"2, own", Poker::cdm::NTConnected, kTournament, true},
    };
    for (const Case& c : cases)
    {
        // Each case starts without the timer, otherwise one left by an earlier case would pass for
        // one started by this notification.
        lobby.killTimer(CTournamentLobby::kResubscribeTimerId);
        lobby.handleNotification(Poker::cdm::CNotification(c.type, c.object));
        EXPECT_EQ(resubscribing(), c.resubscribes) << c.name;
    }

    // A second reconnect while the pause runs keeps the first pause: 5005 exists once.
    Poker::scl::CTimer* first = lobby.timer(CTournamentLobby::kResubscribeTimerId);
    ASSERT_NE(first, nullptr);
    lobby.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTConnected, kTournament));
    EXPECT_EQ(lobby.timer(CTournamentLobby::kResubscribeTimerId), first);

    // Its expiry asks the lobby information, then the prizes, once.
    app.lobbyInfoAsked.clear();
    // Opening the window may have asked for both already. With the lists cleared, exactly one id
    // in each proves one request made by the expiry.
    app.prizesAsked.clear();
    // The expiry is called directly, so the test does not sit through the pause of two to five
    // seconds.
    lobby.onTimer(first);
    EXPECT_EQ(app.lobbyInfoAsked, std::vector<std::uint32_t>{kTournament});
    EXPECT_EQ(app.prizesAsked, std::vector<std::uint32_t>{kTournament});
    // The pause runs once. If the timer stayed, the window would ask again at each expiry, and a
    // later reconnect would find 5005 still there.
    EXPECT_EQ(lobby.timer(CTournamentLobby::kResubscribeTimerId), nullptr);

    // A ticket list for another requester, and one while nothing waits, register nothing.
    for (void* requester : {static_cast<void*>(&app), static_cast<void*>(static_cast<Poker::cc::IQueuedNotificationSink*>(&lobby))})
    {
        // A reply carries object 0, not the tournament's id. The window has to recognise its own
        // by the requester and by the request inside.
        Poker::cdm::CNotification reply(Poker::cdm::NTRequestReply, 0u);
        auto request = GameRoom::create("GrantTicketListForTournamentRequest");
        request->uintHolder("tournamentId").setValue(kTournament);
        reply.setRequest(std::move(request));
        reply.setMessage(GameRoom::create("GrantTicketListForTournamentResponse"));
        // The requester travels as a void pointer and is compared by address. The sink base of the
        // window may lie at another address than the window itself, hence the cast to
        // IQueuedNotificationSink before the pointer loses its type.
        reply.setRequester(requester);
        lobby.handleNotification(reply);
    }
    // The first reply fails on the requester. The second has the right one, but no click has
    // raised ticketListPending, so it is ignored as well.
    EXPECT_TRUE(app.registered.empty());
}

// Shows two opposite filters: the rules notification counts whatever tournament it names, while a
// prize reply counts only if this window asked for it and the message has the expected type.
TEST_F(LobbyActions, RulesOfAnyTournamentRestartTheRefreshAndAnotherRequestersPrizesDoNothing)
{
    record('R');
    // One prize row is in the model before the window opens. An accepted empty reply would remove
    // it, which makes a wrongly accepted one visible.
    Poker::CTournamentPrizeDistribution paying;
    paying.m_mainPrizeAmount = 500;
    paying.m_mainPrizePercent = "100.0";
    model->tournaments().setPrizeDistribution(kTournament, {paying}, {});
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    ASSERT_EQ(lobby.prizeRows.size(), 1u);

    // 13 for another tournament: 5001 runs again, repeating.
    lobby.killTimer(CTournamentLobby::kRefreshTimerId);
    // Makes sure the timer is really gone, so that finding it afterwards can only be due to the
    // notification.
    ASSERT_EQ(lobby.timer(CTournamentLobby::kRefreshTimerId), nullptr);
    lobby.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTRulesConfig, kTournament + 5));
    Poker::scl::CTimer* refresh = lobby.timer(CTournamentLobby::kRefreshTimerId);
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(refresh->isRepeat());

    // A 196 reply asked by somebody else, and one of another type for this window: no change.
    auto reply = [&](void* requester, const char* replyType) {
        // Builds replies that differ only in requester and message type. The request inside always
        // names this tournament, so it cannot be the reason for a refusal.
        Poker::cdm::CNotification note(Poker::cdm::NTRequestReply, 0u);
        auto request = GameRoom::create("TournamentPrizeDistributionRequest");
        request->uintHolder("tournamentId").setValue(kTournament);
        note.setRequest(std::move(request));
        note.setMessage(GameRoom::create(replyType));
        note.setRequester(requester);
        lobby.handleNotification(note);
    };
    reply(&app, "TournamentPrizeDistributionResponse");
    reply(static_cast<Poker::cc::IQueuedNotificationSink*>(&lobby), "Result");
    EXPECT_EQ(lobby.prizeRows.size(), 1u);
    // The window's own empty distribution replaces the rows.
    reply(static_cast<Poker::cc::IQueuedNotificationSink*>(&lobby), "TournamentPrizeDistributionResponse");
    // This also backs up the two checks before it: the same reply is accepted once requester and
    // type are right, so those two alone caused the refusals.
    EXPECT_TRUE(lobby.prizeRows.empty());
}

// The drawn seconds are rounded to whole ones before they become milliseconds: 2.49 gives 2 and so
// 2000, 4.6 gives 5 and so 5000.
TEST(LobbyResubscription, ThePauseIsTwoToFiveWholeSeconds)
{
    // The value 2.5 pins the rounding of halves upwards: rounding to the even neighbour would give
    // 2000 instead of 3000. The value 4.6 rules out cutting off the fraction, which would give
    // 4000.
    const std::pair<double, int> cases[] = {{2.0, 2000}, {2.49, 2000}, {2.5, 3000}, {4.6, 5000}, {5.0, 5000}};
    for (const auto& [seconds, ms] : cases)
        EXPECT_EQ(Poker::forms::resubscribePauseMs(seconds), ms) << seconds;
    // Fixed seeds make the draws repeatable. Any value from 2.0 to 5.0 rounds to 2, 3, 4 or 5, so
    // only four results are possible.
    for (std::uint32_t seed : {1u, 2u, 3u})
    {
        Poker::cdm::seedRandomGenerator(seed);
        const int ms = Poker::forms::resubscribePauseMs(Poker::cdm::randomBetween(2.0, 5.0));
        EXPECT_TRUE(ms == 2000 || ms == 3000 || ms == 4000 || ms == 5000) << ms;
    }
}

// The watch covers the seconds from 1 to 10 after the start, both ends included. The cases sit on
// each edge and one second beyond it, so a comparison that is off by one fails here.
TEST(LobbyStartWatch, AStartThatPassedOneToTenSecondsAgoIsWatched)
{
    Poker::CTournamentInfo t;
    t.m_state = 'G';
    t.m_tournamentType = 'S';
    t.m_start = "2030-01-05 18:00:00";
    struct Case
    {
        const char* now;
        bool watched;
    };
    const Case cases[] = {
        {"2030-01-05 18:00:11", false},  // -11 s
        {"2030-01-05 18:00:10", true},   // -10 s
        {"2030-01-05 18:00:01", true},   // -1 s
        {"2030-01-05 18:00:00", false},  // 0 s
        {"2030-01-05 17:59:59", false},  // still to come
    };
    for (const Case& c : cases)
        EXPECT_EQ(Poker::forms::startJustPassed(t, c.now), c.watched) << c.now;

    // Each variation breaks a single condition at five seconds after the start, a moment at which
    // the unchanged record is watched. State, type and start time are therefore each shown to be
    // necessary.
    Poker::CTournamentInfo other = t;
    for (auto change : std::vector<std::function<void(Poker::CTournamentInfo&)>>{
             [](Poker::CTournamentInfo& r) { r.m_state = 'R'; },
             [](Poker::CTournamentInfo& r) { r.m_tournamentType = 'G'; },
             [](Poker::CTournamentInfo& r) { r.m_start = ""; },
             [](Poker::CTournamentInfo& r) { r.m_start = "0000-00-00 00:00:00"; }})
    {
        // Starts again from the good record, otherwise the changes would pile up and an earlier
        // one could hide that a later one has no effect.
        other = t;
        change(other);
        EXPECT_FALSE(Poker::forms::startJustPassed(other, "2030-01-05 18:00:05"));
    }
    // A start that is no date-time raises; the clock's handler logs it and goes on.
    other = t;
    // An empty or all-zero start counts as no start and gives false, whereas unreadable text
    // throws. Callers have to be ready for both.
    other.m_start = "soon";
    EXPECT_ANY_THROW(Poker::forms::startJustPassed(other, "2030-01-05 18:00:05"));
}

// State and type are the ones the watch requires, so the tick really gets as far as reading the
// start. An exception that escaped from onTimer would fail the test.
TEST_F(LobbyActions, AMalformedStartSkipsTheWatchButTheClockRuns)
{
    record('G', [](CTournamentInfoEx& r) { r.m_start = "not a time"; });
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    // Drops whatever the opening asked for, so an id found after the tick could only come from the
    // start watch.
    app.lobbyInfoAsked.clear();
    Poker::scl::CTimer* clock = lobby.timer(CTournamentLobby::kClockTimerId);
    ASSERT_NE(clock, nullptr);
    lobby.onTimer(clock);
    EXPECT_TRUE(app.lobbyInfoAsked.empty());
    EXPECT_TRUE(lobby.isValid());
}

// ---- Buttons without the room

TEST_F(LobbyActions, RegisterLogsInFirstAndTheSatellitesButtonResumesItsSatellite)
{
    record('G');
    Poker::CTournamentInfoEx satellite;
    satellite.m_id = kSatellite;
    satellite.m_name = "Step";
    satellite.m_state = 'G';
    model->tournaments().applyTournamentInfoEx(satellite);
    // With false as the second argument the player is not logged in, so a click has to ask for a
    // login and keep itself for later.
    logIn(true, false);
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());

    lobby.registerSatelliteClicked(kSatellite);
    EXPECT_EQ(app.loginsAsked, 1);
    ASSERT_TRUE(lobby.hasPendingAction());
    // The login went through; the pending click runs once and opens the satellite's dialog.
    logIn(true, true);
    // The test itself plays the moment after a successful login. The stored click must be used up
    // by this, or a later login would open the dialog again.
    lobby.runPendingAction();
    EXPECT_EQ(lobby.registrationDialogs, std::vector<std::uint32_t>{kSatellite});
    EXPECT_FALSE(lobby.hasPendingAction());

    // The main button the same way, for the main tournament.
    logIn(true, false);
    lobby.registerClicked();
    EXPECT_EQ(app.loginsAsked, 2);
    logIn(true, true);
    lobby.runPendingAction();
    // The list grows over the whole test, so it shows both the order and that neither click opened
    // its dialog twice.
    EXPECT_EQ(lobby.registrationDialogs, (std::vector<std::uint32_t>{kSatellite, kTournament}));

    // A login that does not start leaves no pending action.
    app.loginStarts = false;
    // The player is logged out again, because only then does the click reach the login that
    // refuses to start. A click kept here would fire at some later, unrelated login.
    logIn(true, false);
    lobby.registerClicked();
    EXPECT_FALSE(lobby.hasPendingAction());
}

// A click can end in three ways: the box for a registered player, the dialog, or the fast path
// that registers entry 0 without asking. The table covers dialog and fast path, the code after it
// the dialogs that lead to nothing and the box.
TEST_F(LobbyActions, RegisterChoosesTheBoxTheDialogOrTheFastPath)
{
    logIn();
    struct Case
    {
        const char* name;
        bool fast;
        std::uint32_t maxEntries;
        std::uint32_t flags;
        std::int32_t entryMethod;
        std::uint32_t heldTicket;
        bool dialog;
        // Each string reads tournament/entry/ticket, so 700/1/6 is entry 1 of tournament 700 paid
        // with ticket 6. Ticket 0 means that no ticket is used.
        std::vector<std::string> registered;
        std::uint32_t pending;
    };
    // Even with the option on, flag bit 20 or more than one allowed entry leads to the dialog, but
    // bit 21 lifts the entry limit's effect. On the fast path method 'M' registers with ticket 0,
    // a held ticket such as 91 is used directly, and otherwise the ticket list is asked for:
    // nothing is registered yet and one list is pending.
    const Case cases[] = {
        {"option off", false, 1, 0, 'T', 0, true, {"700/0/5", "700/1/6", "700/2/0"}, 0},
        {"rapid", true, 1, 1u << 20, 'T', 0, true, {"700/0/5", "700/1/6", "700/2/0"}, 0},
        {"multi-entry", true, 3, 0, 'T', 0, true, {"700/0/5", "700/1/6", "700/2/0"}, 0},
        {"re-entry allows fast", true, 3, 1u << 21, 'T', 0, false, {}, 1},
        {"fast, money", true, 1, 0, 'M', 0, false, {"700/0/0"}, 0},
        {"fast, held ticket", true, 1, 0, 'T', 91, false, {"700/0/91"}, 0},
        {"fast, ticket list", true, 1, 0, 'T', 0, false, {}, 1},
    };
    for (const Case& c : cases)
    {
        record('G', [&](CTournamentInfoEx& r) {
            r.m_maxEntries = c.maxEntries;
            r.m_flags = c.flags;
            r.m_entryMethod = c.entryMethod;
        });
        options.fast = c.fast;
        app.registered.clear();
        TestLobby& lobby = openLobby();
        ASSERT_TRUE(lobby.isValid()) << c.name;
        // The ticket belongs to the window, so it has to be set on each new one. An id of 0 means
        // none is held.
        lobby.grantTicketInfo.m_id = c.heldTicket;
        // Takes the place of the dialog's run: it fills in the player's choice, and true means
        // confirmed. The fast cases never get here, as their empty dialog list shows.
        lobby.registration = [](CTournamentLobby::CRegistrationChoice& choice) {
            Poker::CGrantTicketInfo a;
            a.m_id = 5;
            Poker::CGrantTicketInfo b;
            b.m_id = 6;
            // Two tickets for three entries: entry 0 takes ticket 5, entry 1 takes 6, and entry 2
            // is registered with 0 because the tickets have run out.
            choice.tickets = {a, b};
            choice.entryCount = 3;
            return true;
        };
        lobby.registerClicked();
        EXPECT_EQ(lobby.registrationDialogs.size(), c.dialog ? 1u : 0u) << c.name;
        EXPECT_EQ(app.registered, c.registered) << c.name;
        EXPECT_EQ(lobby.ticketListPending, c.pending) << c.name;
    }

    // A dialog that answers otherwise registers nothing.
    options.fast = false;
    record('G');
    app.registered.clear();
    TestLobby& lobby = openLobby();
    lobby.registration = [](CTournamentLobby::CRegistrationChoice&) { return false; };
    lobby.registerClicked();
    EXPECT_TRUE(app.registered.empty());

    // A window closed during the dialog's run registers nothing.
    TestLobby& closing = openLobby();
    // The answer is true although the window is gone, so only a check made after the dialog's run
    // can hold back the registration.
    closing.registration = [&closing](CTournamentLobby::CRegistrationChoice&) {
        closing.destroyWindow();
        return true;
    };
    closing.registerClicked();
    EXPECT_TRUE(app.registered.empty());
    TestLobby& lobby2 = openLobby();
    lobby2.registration = [](CTournamentLobby::CRegistrationChoice&) { return false; };

    // Already registered: the box (the test skin's text), nothing else.
    registerEntries(1);
    lobby2.registerClicked();
    ASSERT_FALSE(seen.boxes.empty());
    // Only the start of the text is compared, up to the name and id; what follows the comma is
    // left open.
    EXPECT_NE(seen.boxes.back().find("Already in Sunday (#700, "), std::string::npos) << seen.boxes.back();
    EXPECT_TRUE(lobby2.registrationDialogs.empty());
}

// The question depends on what the seat costs: one text for a free tournament, one for either a
// fee or a knockout value, one for both. Once an entry is confirmed, no question is asked and the
// tables open directly.
TEST_F(LobbyActions, TakeSeatAsksByFeeAndKnockoutThenConfirmsTheEntriesInPlay)
{
    // The window fills %1 with the name and %2 with the id, so the first text appears in the box
    // as "play3 Sunday 700".
    text("dlg.tournament-lobby.ask-tournament-play3", "play3 %1 %2");
    text("dlg.tournament-lobby.ask-tournament-play2", "play2 %1 %2");
    text("dlg.tournament-lobby.ask-tournament-play1", "play1 %1 %2");
    logIn();
    struct Case
    {
        std::int64_t fee;
        std::int32_t useKnockout;
        std::int64_t knockout;
        const char* key;
    };
    // A fee of -1 counts as no fee, and a knockout switched on with value 0 counts as no knockout.
    // So {0, 1, 0} still gives play3, {0, 1, 100} gives play2, and {50, 1, 100} gives play1.
    const Case cases[] = {
        {-1, 0, 0, "play3"}, {0, 1, 0, "play3"}, {50, 0, 0, "play2"}, {0, 1, 100, "play2"}, {50, 1, 100, "play1"},
    };
    for (const Case& c : cases)
    {
        record('S', [&](CTournamentInfoEx& r) {
            r.m_entryFee = c.fee;
            r.m_bntyUseKnockout = c.useKnockout;
            r.m_bntyKnockoutValue = c.knockout;
        });
        TestLobby& lobby = openLobby();
        ASSERT_TRUE(lobby.isValid());
        lobby.takeSeatClicked();
        ASSERT_FALSE(seen.boxes.empty()) << c.key;
        EXPECT_NE(seen.boxes.back().find(std::string(" | ") + c.key + " Sunday 700"), std::string::npos)
            << seen.boxes.back();
    }
    // With a confirmed entry: no question; a table without a window opens, one with a window is
    // left alone, an entry out of the tournament is skipped.
    record('R');
    for (std::uint32_t id : {60u, 61u})
    {
        Poker::CTableInfo table;
        table.m_id = id;
        table.m_tour = kTournament;
        model->tables().applyTableInfo(table);
    }
    // Confirming entry 0 alone is enough to skip the question for all entries.
    model->tournaments().setPlayerStatusConfirmed(kTournament, 0, true);
    {
        TestLobby& seated = openLobby();
        // Entry 0 at table 60 is the only one to open. Table 61 of entry 1 already has a window,
        // and entry 2 is out because its m_outLevel is not 0. The recorded pair is table and entry
        // index.
        app.entries = {entry(0, 60), entry(1, 61), entry(2, 60)};
        app.entries[2].m_outLevel = 4;
        app.openWindows = {61};
        app.opened.clear();
        seated.takeSeatClicked();
        EXPECT_TRUE(seen.boxes.empty());
        EXPECT_EQ(app.opened, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{60, 0}}));
    }

    // Not seating or running: no question.
    record('G');
    TestLobby& lobby = openLobby();
    lobby.takeSeatClicked();
    EXPECT_TRUE(seen.boxes.empty());
}

// The selected row decides the table, and the player's entries decide how often it opens: once for
// each entry seated there, with that entry's index, or a single time when none is.
TEST_F(LobbyActions, GoToOpensTheSelectedTableOncePerEntryThereOrOnceToWatch)
{
    logIn();
    record('R');
    for (std::uint32_t id : {60u, 61u})
    {
        Poker::CTableInfo table;
        table.m_id = id;
        table.m_tour = kTournament;
        model->tables().applyTableInfo(table);
    }
    model->tournaments().setTournamentTables(kTournament, {60, 61});
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    ASSERT_EQ(lobby.tables.records().size(), 2u);
    // The order of the list is not assumed: the row is looked up by the table's id, so a change in
    // sorting does not break the test.
    const std::int32_t row = lobby.tables.records()[0].m_id == 61 ? 0 : 1;
    lobby.tablesList.selectRow(row);

    // Entries 0 and 2 sit at the selected table 61 and open it twice. Entry 1 sits at 60 and must
    // not open anything.
    app.entries = {entry(0, 61), entry(1, 60), entry(2, 61)};
    lobby.goToClicked();
    EXPECT_EQ(app.opened, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{61, 0}, {61, 2}}));

    app.opened.clear();
    // The only entry is elsewhere, so table 61 opens for watching. The index 0 in the expected
    // pair is then a plain default and not the entry at table 60.
    app.entries = {entry(0, 60)};
    lobby.goToClicked();
    EXPECT_EQ(app.opened, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{61, 0}}));
}

TEST_F(LobbyActions, TheCashierAsksForALoginFirstAndTheReEntryGoesToTheApplication)
{
    record('R');
    logIn(true, false);
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    lobby.showCashier();
    EXPECT_EQ(options.cashiers, 0);
    // The cashier uses the same pending action as the register buttons: the click is kept, and
    // runs once the login is there.
    logIn(true, true);
    lobby.runPendingAction();
    EXPECT_EQ(options.cashiers, 1);

    // Goes through onClick with the real button, so the way from the button to its action is
    // tested too.
    lobby.onClick(lobby.button(CTournamentLobby::kReEntry));
    ASSERT_EQ(app.reEntries.size(), 1u);
    EXPECT_EQ(app.reEntries[0].first, kTournament);
}

// ---- At the scripted room

class LobbyActionsRoom : public LobbyActions
{
protected:
    void SetUp() override
    {
        LobbyActions::SetUp();
        auto* config = Poker::common::CPokerConfiguration::instance();
        // The configuration is one object for the whole process. Its old value has to be read
        // before it is overwritten, so that TearDown can put it back.
        m_simpleSocket = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        // Clears any id the base fixture has set, so the connection starts without a known player.
        model->playerState().setPlayerId(0);
    }
    void TearDown() override
    {
        LobbyActions::TearDown();
        // Without this, tests that run later in the same process would find the simple socket
        // switched on.
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simpleSocket);
    }
    // Hands the model's notifications to the lobby until `done`.
    bool deliverUntil(CTournamentLobby& lobby, const std::function<bool()>& done)
    {
        // Each pass empties the whole queue before asking `done`, so notifications queued by a
        // handler are delivered in the same pass. The result is false if the time runs out first.
        return spinUntil([&] {
            while (auto note = model->notifications().take())
                lobby.handleNotification(*note);
            return done();
        });
    }

    bool m_simpleSocket = false;
};

// Filter for the room's waits: the field is compared as decimal text, so messages about other
// tournaments neither satisfy a wait nor break an expectNone.
bool ofTournament(const RoomMessage& message)
{
    return message.field("tournamentId") == std::to_string(kTournament);
}

// One session is led through the tournament's states in order, and each step builds on the last:
// the login gives the player an id, the entries need that id, and the final closings need a
// subscription to give back.
TEST_F(LobbyActionsRoom, TheRoomReceivesSubscriptionUnregistrationsSeatsTicketListAndUnsubscription)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    zad::test::HttpServer http;
    zad::test::RoomScriptOptions scriptOptions;
    zad::test::ScriptTournament sunday;
    sunday.id = kTournament;
    sunday.name = "Sunday";
    scriptOptions.tournaments = {sunday};
    room.addRule(RoomRule::on("TournamentPrizeDistributionRequest").withResult(zad::test::RoomResult{0, -1, ""}));
    room.addRule(RoomRule::on("PlayerInTournamentStatusRequest").withResult(zad::test::RoomResult{0, -1, ""}));
    room.addRule(RoomRule::on("SubscribeTournament").withResult(zad::test::RoomResult{0, -1, ""}));
    // The rule below captures this list by reference, so changing it changes later replies: the
    // first request gets ticket 77, and after the clear the next one gets an empty list.
    std::vector<std::uint32_t> ticketIds = {77};
    room.addRule(RoomRule::on("GrantTicketListForTournamentRequest").withReply([&ticketIds](const RoomMessage& m) {
        auto reply = GameRoom::create("GrantTicketListForTournamentResponse");
        // The reply names the request it answers, which lets the client match the two.
        reply->uintHolder("srcMsgId").setValue(m.message->id());
        auto& items = reply->holderAs<TicketList>("items");
        for (std::uint32_t id : ticketIds)
        {
            Poker::CGrantTicketInfo t;
            t.m_id = id;
            t.m_status = 'A';
            items.append(t);
        }
        return reply;
    }));
    RoomScript script(room, http, scriptOptions);
    // The script's rules are installed before the client connects, so that its first messages
    // already find an answer.
    script.installLogin();
    script.installLobbyLists();
    model->connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    ASSERT_TRUE(spinUntil([&] { return model->loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
    model->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
    ASSERT_TRUE(spinUntil([&] { return model->loginState().isLoggedIn(); }, 5000)) << room.lastMessagesText();
    // The record has to name a server the client knows from the login, so the id is taken from the
    // script.
    const std::uint32_t server = script.gameServers().front().id;

    // A seating tournament on a known server: the record change subscribes.
    record('S', [&](CTournamentInfoEx& r) { r.m_gameServerId = server; });
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    EXPECT_TRUE(room.waitFor("", "SubscribeTournament", ofTournament, 5000)) << room.lastMessagesText();

    // Unregistering three entries after the question: 2, 1, 0.
    record('G', [&](CTournamentInfoEx& r) { r.m_gameServerId = server; });
    registerEntries(3);
    // Answers the question in advance; with any other answer the requests awaited below would not
    // be due.
    lobby.boxAnswer = Poker::scl::kBoxAnswerYes;
    lobby.unregisterClicked();
    std::vector<std::string> order;
    // Each wait takes the next matching message, so three waits in a row record the order in which
    // the room received them.
    for (int i = 0; i < 3; ++i)
    {
        const zad::test::RoomWait sent = room.waitFor("", "UnregisterInTournament", ofTournament, 5000);
        ASSERT_TRUE(sent) << sent.failure << "\n" << room.lastMessagesText();
        order.push_back(sent.message->field("playerEntryIdx"));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"2", "1", "0"}));

    // Taking a seat without a confirmed entry: the question, then a confirmation per entry in play.
    record('S', [&](CTournamentInfoEx& r) { r.m_gameServerId = server; });
    app.entries = {entry(0), entry(1)};
    app.entries[1].m_outLevel = 3;
    lobby.takeSeatClicked();
    const zad::test::RoomWait confirm = room.waitFor("", "TournamentConfirm", ofTournament, 5000);
    ASSERT_TRUE(confirm) << confirm.failure << "\n" << room.lastMessagesText();
    EXPECT_EQ(confirm.message->field("playerEntryIdx"), "0");
    // A missing message can only be shown by waiting a while: 300 ms pass without a second
    // confirmation.
    EXPECT_EQ(room.expectNone("", "TournamentConfirm", ofTournament, 300), "") << "entry 1 is out";

    // With a confirmed entry: no question; an entry without a table is confirmed at once.
    model->tournaments().setPlayerStatusConfirmed(kTournament, 0, true);
    // Earlier steps have already shown boxes, so the count before the click is kept and compared
    // with the count after it.
    const std::size_t boxes = seen.boxes.size();
    app.entries = {entry(0)};
    lobby.takeSeatClicked();
    EXPECT_EQ(seen.boxes.size(), boxes);
    EXPECT_TRUE(room.waitFor("", "TournamentConfirm", ofTournament, 5000)) << room.lastMessagesText();

    // The fast path: the ticket list, then entry 0 with its first ticket; then with none.
    record('G', [&](CTournamentInfoEx& r) { r.m_gameServerId = server; });
    // The player still has three entries at this point, and with them the click would end in the
    // box for a registered player.
    registerEntries(0);
    options.fast = true;
    for (const std::string& expected : {std::string("700/0/77"), std::string("700/0/0")})
    {
        app.registered.clear();
        lobby.registerClicked();
        // The click raises the count and the handled reply lowers it again. While it is 0, a
        // ticket list registers nothing.
        EXPECT_EQ(lobby.ticketListPending, 1u);
        ASSERT_TRUE(room.waitFor("lobby", "GrantTicketListForTournamentRequest", ofTournament, 5000))
            << room.lastMessagesText();
        // The reply waits in the model's queue until the test delivers it, so the registration
        // happens inside this call.
        ASSERT_TRUE(deliverUntil(lobby, [&] { return !app.registered.empty(); })) << expected;
        EXPECT_EQ(app.registered, std::vector<std::string>{expected});
        EXPECT_EQ(lobby.ticketListPending, 0u);
        // Sets up the second pass: with no ticket on offer the fast path still registers entry 0,
        // now with ticket 0.
        ticketIds.clear();
    }

    // Closing as the tournament's last dialog unsubscribes.
    spinUntil([] { return false; }, 300);
    // The closing window counts itself, so 1 means it is the last one for this tournament and 2
    // means that another stays open.
    app.dialogsOpen = 1;
    lobby.close(0);
    EXPECT_TRUE(room.waitFor("", "UnsubscribeTournament", ofTournament, 5000)) << room.lastMessagesText();
    // Closing while another dialog of the tournament is open keeps the subscription.
    record('S', [&](CTournamentInfoEx& r) { r.m_gameServerId = server; });
    TestLobby& again = openLobby();
    ASSERT_TRUE(again.isValid());
    // The subscription has to reach the room before the window closes, or the missing
    // unsubscription below would prove nothing.
    ASSERT_TRUE(room.waitFor("", "SubscribeTournament", ofTournament, 5000)) << room.lastMessagesText();
    spinUntil([] { return false; }, 300);
    app.dialogsOpen = 2;
    again.close(0);
    EXPECT_EQ(room.expectNone("", "UnsubscribeTournament", ofTournament, 300), "");
    // ...but hands back its own share, so that the other window's close unsubscribes.
    EXPECT_FALSE(model->tournamentSubscriptions().contains(kTournament));
    // The window goes while the room, a local of this test, still exists; the short run afterwards
    // lets work still under way finish against it.
    dropLobby();
    spinUntil([] { return false; }, 300);
}

}  // namespace

}  // namespace zad_tournament_lobby_actions_test
