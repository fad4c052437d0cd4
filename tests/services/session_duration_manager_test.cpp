#include "services/session_duration_manager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/date_time.h"
#include "datamodel/client_data_model.h"
#include "datamodel/games_cache.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/tables_cache.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/player_option_info.h"
#include "scl/timer.h"
#include "services/session_duration_host.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_session_duration_manager_test
{

namespace
{

using Poker::cc::CSessionDurationManager;
using Poker::cc::ISessionDurationHost;
using zad::base::CStringUtf8;
using zad::test::RoomWait;
using OptionsHolder = Poker::CVectorFieldDescriptor<Poker::CPlayerOptionInfo>::Holder;
using Options = std::vector<std::pair<std::string, std::string>>;

// The windows' side, recorded. Tables are (table id, whether it is a table window).
class RecordingHost : public ISessionDurationHost
{
public:
    std::vector<CTableWindow> openTableWindows() override
    {
        std::vector<CTableWindow> found;
        // The address of a table's map entry serves as its window handle. Elements of a std::map
        // do not move when others are inserted, so a handle stays valid while further tables are
        // added.
        for (std::uint32_t table : open)
            found.push_back({&windowOf[table], table, 0, table != kLobbyLikeWindow});
        return found;
    }
    // Records the table and then takes it out of the open list, so the next openTableWindows() no
    // longer reports it. A handle that matches no open table changes nothing.
    void closeTableWindow(void* window) override
    {
        for (std::uint32_t table : open)
            if (&windowOf[table] == window)
                closed.push_back(table);
        std::vector<std::uint32_t> left;
        for (std::uint32_t table : open)
            if (&windowOf[table] != window)
                left.push_back(table);
        open = left;
    }
    void* mainWindow() override { return hasMainWindow ? &main : nullptr; }
    CStringUtf8 mainWindowText(const CStringUtf8& key) override
    {
        keys.push_back(key.c_str());
        // The expected messages show how this is filled in: %1 becomes the player's name, %2 the
        // formatted period, and %% a single percent sign.
        return "%1 played for %2 today. 100%%";
    }
    // The brackets keep the raw number of seconds visible in the message, so 300 reads as "<300>".
    CStringUtf8 formatPeriod(std::int32_t seconds) override { return CStringUtf8("<") + CStringUtf8::fromInt32(seconds) + ">"; }
    void showInformation(const CStringUtf8& text) override { shown.push_back(text.c_str()); }

    // The one id that openTableWindows() reports as not being a table window.
    static constexpr std::uint32_t kLobbyLikeWindow = 999;
    std::vector<std::uint32_t> open;
    std::map<std::uint32_t, int> windowOf;
    std::vector<std::uint32_t> closed;
    bool hasMainWindow = true;
    int main = 0;
    std::vector<std::string> keys;
    std::vector<std::string> shown;
};

// The model, the clock and the configuration guard used below come from the base fixture. Each
// test gets a new room, host and manager; the application is shared by the whole process.
class SessionDurationManagerTest : public cdmtest::ConnectionFixture
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    SessionDurationManagerTest()
    {
        // Set in the constructor, before a test body can open the lobby connection.
        guard.config()->setEnableSimpleSocket(true);
        script.installLogin();
    }

    void openLobbyLoggedIn()
    {
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        // Waits in real time, at most 500 times 10 ms or five seconds, because the connection is a
        // real socket and does not follow the fake clock.
        for (int i = 0; i < 500 && !model.lobbyServer().isOpened(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(model.lobbyServer().isOpened());
        // The same id that setTableState() puts on seat 0, so the logged-in player is the one
        // sitting there.
        model.playerState().setPlayerId(4242);
        model.loginState().setLoggedIn(true);
        model.lobbyServer().setLoggedIn(true);
        // The greeting's own requests go first; a busy machine may take a while with them.
        for (int i = 0; i < 1000 && model.lobbyDispatcher().hasPendingRequests(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // The next options query of that operation whose first record names `key`.
    RoomWait query(char operation, const std::string& key, int timeoutMs = 10000)
    {
        return room.waitFor(
            "lobby", "CustomOptionsQuery",
            [key, operation](const zad::test::RoomMessage& m) {
                // The operation goes over the wire as a number: std::to_string() promotes the char
                // to int, so 'I' is compared as "73" and 'R' as "82".
                if (m.field("operation") != std::to_string(operation))
                    return false;
                const auto& list = m.message->holderAs<OptionsHolder>("optionsList").values();
                // Only the first record is compared, which tells apart queries that carry the same
                // keys in another order. The check for an empty list must come first, as list[0]
                // needs an element.
                return !list.empty() && std::string(list[0].m_key.c_str()) == key;
            },
            timeoutMs);
    }
    // Keeps the order of the records, so the comparisons in the tests cover the order as well as
    // keys and values.
    static Options optionsOf(const RoomWait& wait)
    {
        Options options;
        for (const auto& o : wait.message->message->holderAs<OptionsHolder>("optionsList").values())
            options.emplace_back(o.m_key.c_str(), o.m_value.c_str());
        return options;
    }

    // The manager counts on the UTC clock alone. Only that one moves: a jump of the monotonic
    // clock would time the lobby connection out under the test's feet.
    void advanceWallClock(std::int64_t millis) { clock.setUtcSeconds(clock.utcSeconds() + millis / 1000); }
    // Moves the wall clock and ticks as the 15-second timer would.
    void tickAfter(std::int64_t millis)
    {
        // The clock moves in whole seconds and the division drops the rest, so callers pass
        // multiples of 1000: 599000 moves it by 599 seconds.
        advanceWallClock(millis);
        manager.onTimer(manager.timer());
    }

    // The latest state of a table (entry 0) for player 4242 at seat 0.
    void setTableState(std::uint32_t tableId, std::uint32_t gameId, std::int32_t tableState, std::uint32_t ownFlags)
    {
        // Two seats are filled: the player's own and one opponent, id 7, who is in the hand. With
        // that, tableState and ownFlags alone decide whether the hand counts as running for the
        // player.
        Poker::CClientGameState state(6);
        state.gameId = gameId;
        state.tableId = tableId;
        state.tableState = tableState;
        state.clientIdx = 0;
        for (std::uint32_t i = 0; i < 2; ++i)
        {
            state.seats[i].id = i == 0 ? 4242 : 7;
            state.seats[i].flags = Poker::CBaseSeat::kInHand | Poker::CBaseSeat::kChanged;
        }
        // Must follow the loop, which gave both seats the in-hand flag; this overwrites it for the
        // player's own seat.
        state.seats[0].flags = ownFlags | Poker::CBaseSeat::kChanged;
        // The table has to point at this game id as well, since the manager starts from the table
        // ids of open windows. A test that starts a new hand passes a new game id.
        model.tables().addGame(tableId, gameId, 0);
        model.games().addGameState({}, state);
    }

    static constexpr std::uint32_t kInHand = Poker::CBaseSeat::kInHand;

    // The order of these members matters. The script is built from the room and the HTTP server,
    // and the manager keeps using the host, so the host must be built before it and destroyed
    // after it.
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), {"game1"}}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http};
    RecordingHost host;
    CSessionDurationManager manager{&model, &host};
};

TEST_F(SessionDurationManagerTest, LimitsBelowFiveMinutesAreRaisedAndNonPositiveOnesMeanNone)
{
    // Pairs of given and stored limit. 60 and 299 rise to 300, 300 and 301 stay as they are, 0 and
    // -5 both become -1, and a whole day of 86400 is not cut.
    for (const auto& [given, stored] : std::vector<std::pair<int, int>>{
             {60, 300}, {0, -1}, {-5, -1}, {299, 300}, {300, 300}, {301, 301}, {86400, 86400}})
    {
        manager.setMaxSessionSeconds(given);
        EXPECT_EQ(manager.maxSessionSeconds(), stored) << given;
    }
    // Month 13 and day 40 make no date, and such a text leaves no change scheduled.
    manager.setScheduledChangeTime("2023-13-40 00:00:00");
    EXPECT_FALSE(manager.hasScheduledChange());
    manager.setScheduledChangeTime("2023-11-15 00:00:00");
    EXPECT_TRUE(manager.hasScheduledChange());

    // Without a known change time the answer is the largest 32-bit value, which reads as a change
    // very long ago.
    EXPECT_EQ(manager.secondsSinceLimitChange(), 0xFFFFFFFFu);
    manager.setMaxSessionSecondsChangeTime("2023-11-14 22:00:00");  // the clock stands at 22:13:20
    // From 22:00:00 to 22:13:20 is 13 * 60 + 20 = 800 seconds.
    EXPECT_EQ(manager.secondsSinceLimitChange(), 800u);
}

// In running hand: status 1 or 2, own seat known, dealt in and not folded, and some seat in the
// hand not holding a single card.
TEST_F(SessionDurationManagerTest, RunningHandNeedsAllFourConditions)
{
    struct Case
    {
        std::int32_t tableState;
        std::uint32_t clientIdx;
        std::uint32_t ownFlags;
        bool oneCardEach;
        bool running;
    };
    const std::uint32_t folded = Poker::CBaseSeat::kFolded;
    // The first two rows run. Each later row breaks one condition: status 0 or 3, own seat 255 or
    // 40, not dealt in, folded, or one card for everybody in the hand.
    const Case cases[] = {
        {1, 0, kInHand, false, true},         {2, 0, kInHand, false, true},
        {0, 0, kInHand, false, false},        {3, 0, kInHand, false, false},
        {1, 255, kInHand, false, false},      {1, 40, kInHand, false, false},
        {1, 0, 0, false, false},              {1, 0, kInHand | folded, false, false},
        {1, 0, kInHand, true, false},
    };
    for (const Case& c : cases)
    {
        Poker::CClientGameState state(6);
        state.tableState = c.tableState;
        state.clientIdx = c.clientIdx;
        state.seats[0].flags = c.ownFlags;
        // The opponent is in the hand in every row, so a false result never comes from an empty
        // table.
        state.seats[1].flags = kInHand;
        // Both seats must hold a single card for the last condition to fail. In the other rows no
        // cards are set, and a seat without cards passes as not holding exactly one.
        if (c.oneCardEach)
        {
            state.seats[0].cards = Poker::CCardsSet({12});
            state.seats[1].cards = Poker::CCardsSet({25});
        }
        EXPECT_EQ(CSessionDurationManager::isPlayerInRunningHand(state), c.running)
            << c.tableState << " " << c.clientIdx << " " << c.ownFlags << " " << c.oneCardEach;
    }
}

TEST_F(SessionDurationManagerTest, ReachingTheLimitClosesIdleTablesThenLogsOut)
{
    openLobbyLoggedIn();
    // The nickname of the account record fills %1 in the message.
    Poker::cdm::CUserAccountInfo account;
    account.nickName = "Ann";
    model.playerState().setAccountInfo(account);
    // The player's own seat is still flagged as in the hand, so status 3 alone makes this table
    // idle.
    setTableState(501, 9001, 3, kInHand);  // the hand is over
    host.open = {501, 502};
    setTableState(502, 9002, 1, kInHand | Poker::CBaseSeat::kFolded);  // folded: not playing

    manager.setMaxSessionSeconds(300);
    // Ten seconds below the limit, so start() closes nothing and the tick below lands on 300
    // exactly. Reaching the limit is enough; it need not be passed.
    manager.setSessionSeconds(290);
    manager.start();
    EXPECT_TRUE(host.closed.empty());

    tickAfter(10000);
    EXPECT_EQ(manager.sessionSeconds(), 300);
    EXPECT_EQ(host.closed, (std::vector<std::uint32_t>{501, 502}));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0], "Ann played for <300> today. 100%");
    EXPECT_EQ(host.keys, std::vector<std::string>{CSessionDurationManager::kLoggedOutTextKey});
    // The reached count is stored at once, only ten seconds after the start, without waiting for
    // the ten-minute store.
    const RoomWait stored = query('I', "SessionSeconds");
    ASSERT_TRUE(stored) << room.lastMessagesText();
    EXPECT_EQ(optionsOf(stored), (Options{{"SessionSeconds", "300"}}));
    EXPECT_TRUE(room.waitFor("lobby", "Logout", {}, 10000)) << room.lastMessagesText();
}

// A table in a running hand holds the logout back until its hand ends, or 10 minutes.
TEST_F(SessionDurationManagerTest, ARunningHandDelaysTheLogout)
{
    for (const bool handEnds : {true, false})
    {
        SCOPED_TRACE(handEnds ? "hand ends" : "ten minutes");
        // A manager of its own for each round, so the waiting period of the first round does not
        // carry over into the second. The fixture's manager is not started here.
        CSessionDurationManager limited(&model, &host);
        // Assigned in place: the address stays the same, so the pointer held by the manager
        // remains valid while the records start out empty.
        host = RecordingHost();
        // The rounds use different tables because the model keeps the finished hand of 601 from
        // the first round.
        const std::uint32_t table = handEnds ? 601 : 602;
        setTableState(table, table * 10, 1, kInHand);
        host.open = {table, RecordingHost::kLobbyLikeWindow};
        // Without an account record the message names the login.
        model.loginState().setLoginName("bob");

        limited.setMaxSessionSeconds(300);
        limited.setSessionSeconds(300);
        // The limit is already reached, so start() itself begins the waiting period without a
        // tick.
        limited.start();
        EXPECT_TRUE(limited.gracePeriodStarted());
        EXPECT_TRUE(host.closed.empty());
        EXPECT_TRUE(host.shown.empty());

        // Half of the ten minutes; the hand is still running and nothing may happen.
        advanceWallClock(5 * 60 * 1000);
        limited.onTimer(limited.timer());
        EXPECT_TRUE(host.closed.empty());
        EXPECT_TRUE(host.shown.empty());

        if (handEnds)
        {
            // The next game id, 6011 after 6010, with status 3: the table no longer has a running
            // hand.
            setTableState(table, table * 10 + 1, 3, kInHand);
            host.open = {table};  // the other window was closed by the player
            advanceWallClock(15000);
            limited.onTimer(limited.timer());
            EXPECT_EQ(host.closed, std::vector<std::uint32_t>{table});
        }
        else
        {
            // 5:00 plus 4:59 makes 9:59, one second before the waiting period ends. The next step
            // reaches 10:00 exactly.
            advanceWallClock(5 * 60 * 1000 - 1000);
            limited.onTimer(limited.timer());
            EXPECT_TRUE(host.shown.empty());
            advanceWallClock(1000);
            limited.onTimer(limited.timer());
            // The window of the running hand and the window of another kind stay open.
            EXPECT_TRUE(host.closed.empty());
        }
        ASSERT_EQ(host.shown.size(), 1u);
        // The message says 300 in both rounds, although 315 or 600 seconds have passed since the
        // start.
        EXPECT_EQ(host.shown[0], "bob played for <300> today. 100%");
    }
}

TEST_F(SessionDurationManagerTest, SecondsAreStoredEveryTenMinutesAndANewDayStartsFromZero)
{
    openLobbyLoggedIn();
    // The clock stands at 2023-11-14 22:13:20.
    manager.setSessionStartingTime("2023-11-14 08:00:00");
    manager.setSessionSeconds(1000);
    manager.start();
    tickAfter(599000);
    // One second short of ten minutes. The short timeout is real time, spent to see that no query
    // arrives.
    EXPECT_FALSE(query('I', "SessionSeconds", 300));
    tickAfter(1000);
    RoomWait stored = query('I', "SessionSeconds");
    ASSERT_TRUE(stored) << room.lastMessagesText();
    // 1000 seconds loaded plus 600 counted.
    EXPECT_EQ(optionsOf(stored), (Options{{"SessionSeconds", "1600"}}));

    // 22:23:20 + 100 minutes = 00:03:20 the next day.
    for (int i = 0; i < 10; ++i)
        tickAfter(600000);
    // The ten-minute stores on the way here begin with SessionSeconds, so asking for a first key
    // of SessionStartingTime picks out the restart.
    const RoomWait restart = query('I', "SessionStartingTime");
    ASSERT_TRUE(restart) << room.lastMessagesText();
    // The new day starts at the tick that noticed it, 00:03:20, and not at midnight.
    EXPECT_EQ(optionsOf(restart), (Options{{"SessionStartingTime", "2023-11-15 00:03:20"}, {"SessionSeconds", "0"}}));
    EXPECT_EQ(manager.sessionStartingTime(), "2023-11-15 00:03:20");

    // The new day counts from its own start, not from the timer's.
    tickAfter(15000);
    EXPECT_EQ(manager.sessionSeconds(), 15);
}

// The logout's end stores the seconds counted since the last store (between two ticks, too) with
// the day's starting time; the ten-minute store alone would lose up to ten minutes a session.
TEST_F(SessionDurationManagerTest, EndingTheSessionStoresTheSecondsSinceTheLastStore)
{
    openLobbyLoggedIn();
    manager.setSessionStartingTime("2023-11-14 08:00:00");
    manager.setSessionSeconds(1000);
    manager.start();
    tickAfter(600000);
    const RoomWait periodic = query('I', "SessionSeconds");
    ASSERT_TRUE(periodic) << room.lastMessagesText();
    EXPECT_EQ(optionsOf(periodic), (Options{{"SessionSeconds", "1600"}}));

    tickAfter(120000);
    // Seven seconds pass without a tick, so endSession() has to count them itself: 1600 + 120 + 7
    // = 1727.
    advanceWallClock(7000);
    manager.endSession();
    EXPECT_FALSE(manager.isRunning());
    EXPECT_EQ(manager.sessionSeconds(), 1727);
    const RoomWait ended = query('I', "SessionSeconds");
    ASSERT_TRUE(ended) << room.lastMessagesText();
    // SessionSeconds leads here as it does in the periodic store; the starting time behind it is
    // what marks the final one.
    EXPECT_EQ(optionsOf(ended), (Options{{"SessionSeconds", "1727"}, {"SessionStartingTime", "2023-11-14 08:00:00"}}));

    // Ended, nothing is counted or stored again; the next start counts on from the stored seconds.
    manager.endSession();
    EXPECT_FALSE(query('I', "SessionSeconds", 300));
    // The clock has not moved since the end, so the next tick adds just its own 15 seconds: 1727 +
    // 15 = 1742.
    manager.start();
    tickAfter(15000);
    EXPECT_EQ(manager.sessionSeconds(), 1742);
}

TEST_F(SessionDurationManagerTest, AScheduledLimitTakesEffectAtItsTime)
{
    openLobbyLoggedIn();
    manager.setMaxSessionSeconds(3600);
    manager.scheduleMaxSessionSeconds(7200);
    const RoomWait scheduled = query('I', "ScheduledMaxSessionSeconds");
    ASSERT_TRUE(scheduled) << room.lastMessagesText();
    // The change is set one day after the request: the clock stands at 2023-11-14 22:13:20. Until
    // then the limit of 3600 stays in force.
    EXPECT_EQ(optionsOf(scheduled),
              (Options{{"ScheduledMaxSessionSeconds", "7200"},
                       {"ScheduledMaxSessionSecondsChangeTime", "2023-11-15 22:13:20"}}));
    EXPECT_EQ(manager.maxSessionSeconds(), 3600);

    // As loaded at a later login, half a minute before the change.
    CSessionDurationManager later(&model, &host);
    // These setters load stored values and must come before start(). The change is due 30 seconds
    // ahead.
    later.setMaxSessionSeconds(3600);
    later.setScheduledMaxSessionSeconds(7200);
    later.setScheduledChangeTime("2023-11-14 22:13:50");
    later.start();
    // Stops at 22:13:49, one second early; the next step reaches 22:13:50 and applies the limit.
    advanceWallClock(29000);
    later.onTimer(later.timer());
    EXPECT_EQ(later.maxSessionSeconds(), 3600);
    advanceWallClock(1000);
    later.onTimer(later.timer());
    EXPECT_EQ(later.maxSessionSeconds(), 7200);
    EXPECT_FALSE(later.hasScheduledChange());
    // -1 stands for no scheduled limit, as it does for the limit itself.
    EXPECT_EQ(later.scheduledMaxSessionSeconds(), -1);

    const RoomWait removed = query('R', "ScheduledMaxSessionSeconds");
    ASSERT_TRUE(removed) << room.lastMessagesText();
    // Both scheduled keys are removed together, with empty values, so a later login finds no
    // change that was already made.
    EXPECT_EQ(optionsOf(removed),
              (Options{{"ScheduledMaxSessionSeconds", ""}, {"ScheduledMaxSessionSecondsChangeTime", ""}}));
    const RoomWait published = query('I', "MaxSessionSeconds");
    ASSERT_TRUE(published) << room.lastMessagesText();
    // The change time is the scheduled one, which is also the time of the tick that applied it.
    EXPECT_EQ(optionsOf(published),
              (Options{{"MaxSessionSeconds", "7200"}, {"MaxSessionSecondsChangeTime", "2023-11-14 22:13:50"}}));

    // A limit changed at once is marked changed now.
    advanceWallClock(5000);
    later.setMaxSessionSeconds(1800);
    later.publishLimit();
    EXPECT_EQ(later.maxSessionSeconds(), 1800);
    EXPECT_EQ(later.maxSessionSecondsChangeTime(), "2023-11-14 22:13:55");
    // The schedule is already gone, so publishing a new limit sends no second removal.
    EXPECT_FALSE(query('R', "ScheduledMaxSessionSeconds", 300));
    const RoomWait atOnce = query('I', "MaxSessionSeconds");
    ASSERT_TRUE(atOnce) << room.lastMessagesText();
    EXPECT_EQ(optionsOf(atOnce),
              (Options{{"MaxSessionSeconds", "1800"}, {"MaxSessionSecondsChangeTime", "2023-11-14 22:13:55"}}));
}

}  // namespace

}  // namespace zad_session_duration_manager_test
