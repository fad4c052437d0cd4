// The wait list, replay, rabbit-hunting and club table commands at the scripted room: what each
// sends, and when it sends nothing.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/manager/app_manager.h"
#include "app/manager/table_window.h"
#include "config/poker_configuration.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/animation_event.h"
#include "services/table_window_key.h"
#include "table/common/seat_money_dialogs.h"
#include "table/common/table_forms.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/common/table_common_window.h"
#include "utils/skinned/formatter_model.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_waitlist_room_test
{

namespace
{

using namespace commontest;

// Drives the table window's wait list, replay, rabbit-hunting, club and auto top-up commands
// against a local scripted room and checks which messages the room received. The fixture logs a
// data model in, loads the table list and installs recording doubles for the password prompt, the
// game selector and the replay windows. A test opens windows on chosen tables, prepares the shared
// model, calls the commands, then settles so that earlier messages have arrived before it reads
// the room's log. All windows of a test share that one log, so table and game ids tell their
// messages apart. The last test calls the clamp function directly, with neither room nor window.
constexpr std::uint32_t kMe = 1001;
constexpr std::uint32_t kFirstTable = 741;
// The scripted ids run from 741 to 746, so a test can use kFirstTable + 5 at most before it must
// raise this count.
constexpr std::uint32_t kTables = 6;

// Builds the tables that the room lists. The server name "game1" must stay the same as the one
// given to the fixture's room.
zad::test::RoomScriptOptions scriptOptions()
{
    zad::test::RoomScriptOptions options;
    for (std::uint32_t i = 0; i < kTables; ++i)
    {
        zad::test::ScriptTable table;
        table.id = kFirstTable + i;
        table.name = "Waiting " + std::to_string(i);
        table.server = "game1";
        options.tables.push_back(table);
    }
    return options;
}

// The login the window asks for: counted, and done by the test.
class Window : public CommonTestWindow<WidgetsEnd>
{
public:
    using CommonTestWindow<WidgetsEnd>::CommonTestWindow;
    // The result says whether a login was started, not whether it is finished. A test finishes it
    // by setting the model's login state and then running the pending action.
    bool requestLogin() override
    {
        ++logins;
        return loginStarts;
    }
    // A test can set a product other than 0 to show that a message with product 0 did not take its
    // value from here.
    std::uint32_t rabbitHuntingProductId() const override { return product; }
    int logins = 0;
    bool loginStarts = true;
    std::uint32_t product = 0;
};

// The password prompt: the tables it was asked for, answered with `password` (or cancelled).
class PasswordPrompt : public Poker::forms::ISeatMoneyDialogs
{
public:
    Poker::gui::IPokerDialog* openSeatCash(Poker::forms::ITableDialogCommon&, std::uint32_t, std::uint32_t,
                                           const Poker::forms::CSeatBuyInRange&, bool) override
    {
        return nullptr;
    }
    bool seatCashChoice(Poker::gui::IPokerDialog*, Poker::forms::CSeatCashChoice&) override { return false; }
    bool returnCashAmount(Poker::gui::IPokerDialog*, std::int64_t&) override { return false; }
    // Answers before it returns, so a test can check the outcome right after joinWaitList(). The
    // id is recorded first, so a cancelled prompt is counted too.
    void askTablePassword(Poker::gui::IPokerDialog*, const Poker::CTableInfoPermanent& table,
                          PasswordDone done) override
    {
        asked.push_back(table.m_id);
        done(!cancel, password);
    }
    void openCashier(Poker::gui::IPokerDialog*, std::int32_t, const CStringUtf8&) override {}
    std::vector<std::uint32_t> asked;
    // The first join test searches the raw message bytes for this same text, so the two must be
    // changed together.
    CStringUtf8 password = "open sesame";
    bool cancel = false;
};

// The played-games selector.
class Selector : public Poker::forms::ITableForms
{
public:
    Poker::gui::IPokerPanel* makeTextMessagePanel(const Poker::forms::CTableTextMessage&) override { return nullptr; }
    bool showMessageBox(Poker::gui::IPokerDialog&, const Poker::forms::CTableMessageBox&) override { return false; }
    void showMessageBoxAsync(Poker::gui::IPokerDialog&, const Poker::forms::CTableMessageBox&, BoxDone) override {}
    // Keeps the whole call as one string, for example "741 entry 0 shift 3", so that one
    // comparison covers the table, the entry and the seat shift.
    void showGameSelector(Poker::gui::IPokerDialog&, std::uint32_t tableId, std::uint32_t entry,
                          std::int32_t shift) override
    {
        shown.push_back(std::to_string(tableId) + " entry " + std::to_string(entry) + " shift " +
                        std::to_string(shift));
    }
    std::vector<std::string> shown;
};

// A window-less replay window: the hands it was asked to replay and the seat shifts it was given.
class ReplayWindow : public Poker::gui::IPokerDialog, public Poker::cc::ITableWindow
{
public:
    ReplayWindow(Poker::gui::CPokerDialogsHolder* holder, std::uint32_t tableId, std::uint32_t entry)
        : IPokerDialog(nullptr, nullptr, holder, false), m_tableId(tableId), m_entry(entry)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return "/table"; }
    CStringUtf8 getDialogId() const override { return "table"; }
    Poker::cc::TableWindowKind tableWindowKind() const override { return {true, false, false, 0}; }
    std::uint32_t windowTableId() const override { return m_tableId; }
    std::uint32_t windowEntryIndex() const override { return m_entry; }
    Poker::cc::ILayoutTableWindow* layoutWindow() override { return nullptr; }
    void showTableWindow() override {}
    void setPlacement(const QRect&) override {}
    void setOptionFlags(std::uint32_t) override {}
    void takeSeat(std::uint32_t, std::int32_t) override {}
    void prepareReplay(std::uint32_t handId) override { hands.push_back(handId); }
    void closeTableWindow(std::int32_t) override {}
    void switchEntry(std::uint32_t) override {}
    void setLeaveSuppressed(bool) override {}
    void showTournamentResult(const CStringUtf8&, bool) override {}
    // The animate flag is part of the text, so "4 at once" and "4 animated" compare as different
    // calls.
    void setSeatShift(std::int32_t shift, bool animate) override
    {
        shifts.push_back(std::to_string(shift) + (animate ? " animated" : " at once"));
    }
    std::uint32_t m_tableId;
    std::uint32_t m_entry;
    std::vector<std::uint32_t> hands;
    std::vector<std::string> shifts;
};

// The application's replay windows; nothing else is asked of it here.
class ReplayServices : public Poker::cc::ITableWindowServices
{
public:
    bool tableSkinSizes(QSize&, QSize&) override { return false; }
    void showInformation(const CStringUtf8&, const CStringUtf8&) override {}
    void showWarning(Poker::gui::IPokerDialog*, const CStringUtf8&, const CStringUtf8&) override {}
    bool confirmPlayNow(Poker::gui::IPokerDialog*, const Poker::CTableInfo&, CStringUtf8&) override { return false; }
    void askTablePassword(Poker::gui::IPokerDialog*, const Poker::CTableInfo&,
                          Poker::cc::ITableOpenSteps::PasswordDone done) override
    {
        done(false, CStringUtf8());
    }
    // Error texts are collected instead of shown, so that a test can require that there were none.
    void showError(Poker::gui::IPokerDialog*, const CStringUtf8& text, const CStringUtf8&) override
    {
        errors.push_back(text.c_str());
    }
    // The new window is owned by `replays`; the caller gets a plain pointer that stays valid until
    // TearDown() clears the list. It is registered with the holder under a key built from its
    // table and entry.
    Poker::gui::IPokerDialog* createReplayWindow(const Poker::CTableInfo& table, std::uint32_t entry,
                                                 Poker::gui::CPokerDialogsHolder* holder) override
    {
        replays.push_back(std::make_unique<ReplayWindow>(holder, table.m_id, entry));
        holder->registerPokerDialog(replays.back().get(), Poker::gui::makeTableWindowKey(false, table.m_id, true, entry));
        return replays.back().get();
    }
    void showWaitListConfirmation(std::int32_t, std::uint32_t, std::int32_t) override {}
    void showTournamentPrize(Poker::gui::IPokerDialog*, const CStringUtf8&) override {}
    std::vector<std::unique_ptr<ReplayWindow>> replays;
    std::vector<std::string> errors;
};

// Members are destroyed in reverse order of declaration, so the order below matters: the script
// comes after the room and the server it refers to, and the windows after the model and the holder
// they were given. TearDown() handles the cases where this order alone is not enough.
class WaitListRoomTest : public testing::Test
{
protected:
    // Loaded once for the whole suite, before the first window is built.
    static void SetUpTestSuite() { tablewindowtest::loadTableWindowTestSkins(); }
    void SetUp() override
    {
        // This changes a setting of the shared configuration instance, which outlives the fixture.
        // The old value was stored in `simpleSocket` when the fixture was constructed, and
        // TearDown() puts it back.
        config()->setEnableSimpleSocket(true);
        // The replies are installed before the model connects, so the room can already answer the
        // login and the list request.
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        model.setExternalWorker(&drain);
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        // The login is answered asynchronously. The table list is requested only once the model
        // reports that the player is logged in.
        ASSERT_TRUE(eventually([this] { return model.loginState().isLoggedIn(); })) << room.lastMessagesText();
        model.requestTablesList('H', true, nullptr);
        // The reply to the list request arrives later as well. The tests read table data from the
        // cache right away, so setup waits until the first table is there.
        ASSERT_TRUE(eventually([this] { return model.tables().getTableInfo(kFirstTable).m_id == kFirstTable; }))
            << room.lastMessagesText(10);
        // The installed pointers refer to members of this fixture, so TearDown() must reset them
        // before the fixture is destroyed.
        Poker::forms::ISeatMoneyDialogs::install(&prompt);
        Poker::forms::ITableForms::install(&selector);
    }
    void TearDown() override
    {
        Poker::forms::ISeatMoneyDialogs::install(nullptr);
        Poker::forms::ITableForms::install(nullptr);
        // The windows go first, while the model, the application and the holder still exist. Left
        // to member destruction, `app` would go before both the replay windows and the table
        // windows, because it is declared last.
        windows.clear();
        replays.replays.clear();
        app.reset();
        // `drain` is declared after `model` and so is destroyed before it. Detaching it here keeps
        // the model from holding a pointer to a dead worker.
        model.setExternalWorker(nullptr);
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    // The application object with its own data model knowing the table, making replay windows.
    Poker::cc::CAppManager& application(std::uint32_t table)
    {
        // The application is built on first use and reused by later calls in the same test; each
        // call then adds its table to the application's own cache.
        if (!app)
        {
            app = std::make_unique<Poker::cc::CAppManager>(nullptr, CStringUtf8(), runtime.path());
            // The formatter's model is remembered across initDataModel() and put back afterwards,
            // so that formatting stays with the model it used before.
            Poker::cdm::CClientDataModel* formatter = Poker::utils::formatterModel();
            app->initDataModel(false);
            Poker::utils::setFormatterModel(formatter);
            app->setTableWindowServices(&replays);
        }
        auto& cache = app->dataModel()->tables();
        // findOrCreateTable() gives access to an entry inside the cache, so the lock is held while
        // the entry is changed.
        zad::base::CCriticalSectionLock lock(cache.lock());
        cache.findOrCreateTable(table).permanent.m_flags = 0;
        return *app;
    }
    // One state of the game in the window's hand cache; table state 3 finishes the hand.
    void cacheGame(std::uint32_t table, std::uint32_t gameId, std::uint32_t tableState)
    {
        Poker::CClientGameState state(6);
        state.tableId = table;
        state.gameId = gameId;
        state.tableState = tableState;
        // The state goes into the fixture's model, which the table windows use, not into the
        // application's. Calling this with table states 1, 2 and 3 for one game id builds up a
        // finished hand; stopping at 2 leaves it incomplete.
        model.games().addGameState({}, state);
    }

    // Opens a window on a table from the list. The flags and the tournament id replace the cached
    // ones, while other fields, such as a club or buy-in limits set by the test, are kept. The
    // returned reference stays valid when more windows are opened, because the vector holds
    // pointers to them.
    Window& open(std::uint32_t table, std::uint32_t flags = 0, std::uint32_t tournament = 0)
    {
        Poker::CTableInfo info = model.tables().getTableInfo(table);
        info.m_flags = flags;
        info.m_tour = tournament;
        // The changed record is written back before the window is built, so the window and the
        // cache start from the same values.
        model.tables().setTablePermanent(table, info);
        CommonWindowOptions options;
        options.bind = {"m_btnJoinWaitList", "m_btnRabbitHunting"};
        auto window = std::make_unique<Window>(&model, info, &holder, options);
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        // Handles the events posted while the window was opening, so they do not run in the middle
        // of a test's command.
        QCoreApplication::processEvents();
        windows.push_back(std::move(window));
        return *windows.back();
    }
    // Gives the window a game state directly, without the room. The player's id is put in seat 2
    // in either case; `clientIdx` decides whether the window counts as seated, so callers pass 2
    // for seated and kNoSeat for standing.
    static void seat(Window& window, std::uint32_t clientIdx, std::uint32_t flags2 = 0, std::uint32_t gameId = 0)
    {
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->seats[2].id = kMe;
        state->seats[2].flags2 = flags2;
        state->clientIdx = clientIdx;
        state->gameId = gameId;
        state->tableId = window.tableKey();
        window.Poker::gui::ITableDialogBase::gameData()->setGameState(state);
    }
    // Everything sent before has arrived once a later request has.
    void settle()
    {
        // SetUp() has already sent one such request, so the wait is for more than the present
        // count, not for the first one.
        const std::size_t lists = count("GetTablesList");
        model.requestTablesList('H', true, nullptr);
        ASSERT_TRUE(eventually([this, lists] { return count("GetTablesList") > lists; })) << room.lastMessagesText(10);
    }
    std::size_t count(const std::string& typeName) const
    {
        std::size_t n = 0;
        for (const auto& message : room.messages()) n += message.typeName == typeName ? 1 : 0;
        return n;
    }
    // Gives one line per message of the type, in the order of the room's log, with the fields in
    // the order asked for. A field that the message lacks is left out, while one with an empty
    // value still shows, as in "password=".
    std::vector<std::string> sent(const std::string& type, const std::vector<std::string>& fields) const
    {
        std::vector<std::string> out;
        for (const auto& message : room.messages())
        {
            if (message.typeName != type)
                continue;
            std::string line = message.typeName;
            for (const std::string& name : fields)
                if (message.hasField(name))
                    line += " " + name + "=" + message.field(name);
            out.push_back(line);
        }
        return out;
    }

    // This initialiser runs before SetUp() switches the setting on, so it captures the value to
    // restore.
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http, scriptOptions()};
    Poker::cdm::CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    DrainingWorker drain{model};
    Poker::gui::CPokerDialogsHolder holder;
    std::vector<std::unique_ptr<Window>> windows;
    PasswordPrompt prompt;
    Selector selector;
    QTemporaryDir runtime;
    ReplayServices replays;
    std::unique_ptr<Poker::cc::CAppManager> app;
};

// Follows one join through its three stages: the login request, the repeated action and the
// password prompt. A single message at the end shows that the first, logged-out attempt sent
// nothing.
TEST_F(WaitListRoomTest, JoinLogsInFirstThenRepeatsItselfAndAsksThePassword)
{
    // Flag 0x1 makes this table ask for a password; the tables opened without it join with no
    // prompt.
    Window& window = open(kFirstTable, 0x1);
    model.loginState().setLoggedIn(false);
    window.joinWaitList();
    EXPECT_EQ(window.logins, 1);
    EXPECT_TRUE(prompt.asked.empty());
    // The login finished: the join button's click runs again and the prompt comes.
    model.loginState().setLoggedIn(true);
    window.runPendingAction();
    EXPECT_EQ(prompt.asked, std::vector<std::uint32_t>{kFirstTable});
    settle();
    EXPECT_EQ(sent("JoinWaitList", {"tableId", "join", "password"}),
              std::vector<std::string>{"JoinWaitList tableId=741 join=1 password=***"})
        << room.lastMessagesText(10);
    // The room's text form hides the secret; the bytes carry what the player typed.
    bool carried = false;
    for (const auto& message : room.messages())
        carried = carried || (message.typeName == "JoinWaitList" && message.raw.find("open sesame") != std::string::npos);
    EXPECT_TRUE(carried);
}

// Tables 741 to 744 each have one reason to stay silent, and 745 has none. As all five share the
// log, the single line for 745 also proves that the other four sent nothing.
TEST_F(WaitListRoomTest, JoinSendsNothingWhenListedCancelledRefusedOrAtATournament)
{
    // Listed already.
    Window& listed = open(kFirstTable);
    model.tables().addToWaitList(kFirstTable, kMe, "alice", "Alice");
    listed.joinWaitList();
    // The password prompt cancelled.
    Window& password = open(kFirstTable + 1, 0x1);
    prompt.cancel = true;
    password.joinWaitList();
    EXPECT_EQ(prompt.asked, std::vector<std::uint32_t>{kFirstTable + 1});
    // A refused login leaves no pending action.
    Window& refused = open(kFirstTable + 2);
    // The request is still counted although it is refused, so `logins` becomes 1. The player stays
    // logged out while the pending action runs: a join that had been kept would ask again and make
    // it 2.
    refused.loginStarts = false;
    model.loginState().setLoggedIn(false);
    refused.joinWaitList();
    EXPECT_EQ(refused.logins, 1);
    refused.runPendingAction();
    EXPECT_EQ(refused.logins, 1);
    // Logged in again so that the last window can join without a login.
    model.loginState().setLoggedIn(true);
    // A tournament table has no wait list.
    Window& tournament = open(kFirstTable + 3, 0, 900);
    tournament.joinWaitList();
    EXPECT_EQ(tournament.logins, 0);
    // Without a password a listed table's neighbour joins at once.
    Window& plain = open(kFirstTable + 4);
    plain.joinWaitList();
    settle();
    EXPECT_EQ(sent("JoinWaitList", {"tableId", "join", "password"}),
              std::vector<std::string>{"JoinWaitList tableId=745 join=1 password="})
        << room.lastMessagesText(10);
}

// The first three windows each fail one condition: not listed, a tournament, logged out. Only the
// fourth, table 744, meets them all, so the log must hold just its message, with join=0.
TEST_F(WaitListRoomTest, LeaveOnlyAtACashTableWhileListedAndLoggedIn)
{
    Window& notListed = open(kFirstTable);
    notListed.leaveWaitList();
    Window& tournament = open(kFirstTable + 1, 0, 900);
    model.tables().addToWaitList(kFirstTable + 1, kMe, "alice", "Alice");
    tournament.leaveWaitList();
    Window& loggedOut = open(kFirstTable + 2);
    // The player is on the list here, so the missing login is the only thing that can stop the
    // message.
    model.tables().addToWaitList(kFirstTable + 2, kMe, "alice", "Alice");
    model.loginState().setLoggedIn(false);
    loggedOut.leaveWaitList();
    model.loginState().setLoggedIn(true);
    Window& listed = open(kFirstTable + 3);
    model.tables().addToWaitList(kFirstTable + 3, kMe, "alice", "Alice");
    listed.leaveWaitList();
    settle();
    EXPECT_EQ(sent("JoinWaitList", {"tableId", "join"}),
              std::vector<std::string>{"JoinWaitList tableId=744 join=0"})
        << room.lastMessagesText(10);
}

// Covers the two outcomes when no complete hand is cached. Without any earlier hand the selector
// opens; with one, the room is asked for it.
TEST_F(WaitListRoomTest, ReplayAsksForAnIncompleteHandOrOpensTheSelectorWithoutOne)
{
    Window& none = open(kFirstTable);
    seat(none, 2);
    // The selector must receive the window's own seat shift, which is why the expected text ends
    // in "shift 3".
    none.graphicsData()->seatShift = 3;
    none.replayLastGame();
    EXPECT_EQ(selector.shown, std::vector<std::string>{"741 entry 0 shift 3"});

    Window& played = open(kFirstTable + 1);
    model.tables().addGame(kFirstTable + 1, 5501, 0);
    model.tables().addGame(kFirstTable + 1, 5502, 0);
    // Hand 5502 is the one in play, so the last game is the one before it, 5501. No state of 5501
    // is cached, so it has to be requested.
    seat(played, 2, 0, 5502);
    played.replayLastGame();
    settle();
    EXPECT_EQ(sent("GetGameReplay", {"gameId"}), std::vector<std::string>{"GetGameReplay gameId=5501"})
        << room.lastMessagesText(10);
    // The one entry comes from the first window, so the second did not open the selector.
    EXPECT_EQ(selector.shown.size(), 1u);
}

// Both cases do the same and differ only in whether the cached states reach table state 3. The
// first uses table 743 with hand 5601, the second table 744 with hand 5701.
TEST_F(WaitListRoomTest, ReplayOpensACompleteCachedHandTurnedLikeTheWindowAndAsksForAnyOther)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint32_t> tableStates;  // the cached states of the last hand
        bool opened;
    };
    const Case cases[] = {
        {"finished hand", {1, 2, 3}, true},
        {"hand still being played", {1, 2}, false},
    };
    std::uint32_t table = kFirstTable + 2;
    std::uint32_t lastGame = 5601;
    std::vector<std::string> asked;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Window& window = open(table);
        // Replay windows are created through the application manager's services, so the window
        // needs the manager before it replays.
        window.setAppManager(&application(table));
        model.tables().addGame(table, lastGame, 0);
        // The second hand is the one in play, which makes `lastGame` the one to replay: with 5602
        // running, 5601 is opened.
        model.tables().addGame(table, lastGame + 1, 0);
        for (std::uint32_t tableState : c.tableStates) cacheGame(table, lastGame, tableState);
        seat(window, 2, 0, lastGame + 1);
        window.graphicsData()->seatShift = 4;
        // Replay windows from earlier cases stay in the list, so the check compares with the count
        // before the call.
        const std::size_t before = replays.replays.size();
        window.replayLastGame();
        if (c.opened)
        {
            // This must stop the test on failure, because back() on an empty vector is undefined.
            ASSERT_EQ(replays.replays.size(), before + 1);
            const ReplayWindow& replay = *replays.replays.back();
            EXPECT_EQ(replay.m_tableId, table);
            EXPECT_EQ(replay.m_entry, 0u);
            EXPECT_EQ(replay.hands, std::vector<std::uint32_t>{lastGame});
            // The replay takes over the window's seat shift of 4 and is turned without animation.
            EXPECT_EQ(replay.shifts, std::vector<std::string>{"4 at once"});
        }
        else
        {
            EXPECT_EQ(replays.replays.size(), before);
            asked.push_back("GetGameReplay gameId=" + std::to_string(lastGame));
        }
        // A new table and new hand ids keep the cached states of one case from completing the hand
        // of the next.
        table += 1;
        lastGame += 100;
    }
    settle();
    // Only the unfinished hand is asked of the room; no selector, no error box.
    EXPECT_EQ(sent("GetGameReplay", {"gameId"}), asked) << room.lastMessagesText(10);
    EXPECT_TRUE(selector.shown.empty());
    EXPECT_TRUE(replays.errors.empty());
}

// The single expected message is for table 742. It shows that the standing player at 741 sent
// nothing and that the second call at 742 was held back while the first was pending.
TEST_F(WaitListRoomTest, RabbitHuntingAtAFreeSeatGoesOnceWhilePendingWithTheButtonHidden)
{
    // Not seated: nothing.
    Window& standing = open(kFirstTable);
    seat(standing, Poker::CClientGameStateBase::kNoSeat);
    standing.activateRabbitHunting();
    // A seat that may hunt: product 0, once while it is pending; the button hidden.
    Window& free = open(kFirstTable + 1);
    seat(free, 2, 0x10);
    // A product is on offer, yet the message must carry 0: a seat that may hunt freely does not
    // use it.
    free.product = 77;
    auto* button = Poker::forms::ITableDialogCommon::windowOf(free.m_btnRabbitHunting.get());
    ASSERT_NE(button, nullptr);
    // Made visible first, so that the later check proves that the command hid the button.
    button->setVisible(true);
    free.activateRabbitHunting();
    EXPECT_FALSE(button->isVisible());
    free.activateRabbitHunting();
    settle();
    EXPECT_EQ(sent("ActivateRabbitHunting", {"tableId", "productId"}),
              std::vector<std::string>{"ActivateRabbitHunting tableId=742 productId=0"})
        << room.lastMessagesText(10);
}

// The club id is stored in the cache before the window opens, because open() copies the cached
// record. Two club messages are expected, one from the update and one from the resume.
TEST_F(WaitListRoomTest, ClubResumeAndTheConfirmationFlagFlippedInACopy)
{
    Poker::CTableInfo cached = model.tables().getTableInfo(kFirstTable);
    cached.m_club = 31;
    cached.m_needClubOwnerConfirm = false;
    model.tables().setTablePermanent(kFirstTable, cached);
    Window& window = open(kFirstTable);
    window.updateClubTableInfo();
    // The cache keeps its own value until the server answers.
    EXPECT_FALSE(model.tables().getTableInfo(kFirstTable).m_needClubOwnerConfirm);
    window.resumeClubTable();
    // A table the cache does not know sends no update.
    Window stranger(&model, commonTable(9999), &holder, CommonWindowOptions{});
    stranger.updateClubTableInfo();
    settle();
    std::vector<std::string> club;
    // Messages are picked by their clubId field, whatever their type, so a message from the
    // unknown table would raise the count above 2. The comparison starts at the first space and
    // thus leaves out the type name.
    for (const auto& message : room.messages())
        if (message.hasField("clubId"))
            club.push_back(message.typeName + " clubId=" + message.field("clubId") + " tableId=" +
                           message.field("tableId"));
    ASSERT_EQ(club.size(), 2u) << room.lastMessagesText(10);
    EXPECT_EQ(club[0].substr(club[0].find(' ')), " clubId=31 tableId=741") << club[0];
    EXPECT_EQ(club[1].substr(club[1].find(' ')), " clubId=31 tableId=741") << club[1];
}

// Checks the clamped settings at the window and the amounts sent to the room. The three messages
// come from the same table, so their order is part of the expected result.
TEST_F(WaitListRoomTest, AutoTopUpSettingsAreClampedAndSentWhileSeated)
{
    Poker::CTableInfo cached = model.tables().getTableInfo(kFirstTable);
    // With a big blind of 10, the buy-in range of 400 to 2000 is 40 to 200 big blinds. The first
    // balance of 100000 is far above that, so the table's maximum sets the limit.
    cached.m_blinds = {5, 10};
    cached.m_minBuyinAmount = 400;
    cached.m_maxBuyinAmount = 2000;
    model.tables().setTablePermanent(kFirstTable, cached);
    model.playerState().setBalance(cached.m_moneyType, 100000);
    Window& window = open(kFirstTable);
    seat(window, 2);
    // 500 bb at a 200 bb ceiling: 200 bb (2000), the minimum of 80 bb kept (800).
    window.setAmounts(true, 80, 500);
    EXPECT_TRUE(window.getAutoRebuyEnabled());
    EXPECT_EQ(window.getAutoRebuyAmountInBb(), 200);
    EXPECT_EQ(window.getAutoRebuyMinLimitInBb(), 80);
    // A 50 bb balance: 50 bb, and the minimum of 80 bb becomes 50.
    model.playerState().setBalance(cached.m_moneyType, 500);
    window.setAmounts(true, 80, 500);
    EXPECT_EQ(window.getAutoRebuyAmountInBb(), 50);
    EXPECT_EQ(window.getAutoRebuyMinLimitInBb(), 50);
    // Switching off sends a command too, with both amounts 0, whatever limits are passed.
    window.setAmounts(false, 80, 500);
    // A tournament table keeps its settings and sends nothing.
    Window& tournament = open(kFirstTable + 1, 0, 900);
    seat(tournament, 2);
    tournament.setAmounts(true, 80, 500);
    EXPECT_FALSE(tournament.getAutoRebuyEnabled());
    settle();
    // The window works in big blinds but the room gets money: amount1 is the minimum, 80 * 10 =
    // 800, and amount2 is the top-up amount, 200 * 10 = 2000. With the balance of 500 both become
    // 50 * 10 = 500.
    EXPECT_EQ(sent("PlayerCommand", {"tableId", "amount1", "amount2"}),
              (std::vector<std::string>{"PlayerCommand tableId=741 amount1=800 amount2=2000",
                                        "PlayerCommand tableId=741 amount1=500 amount2=500",
                                        "PlayerCommand tableId=741 amount1=0 amount2=0"}))
        << room.lastMessagesText(10);
}

}  // namespace

namespace
{

// The amount is held between the minimum buy-in and the lower of maximum buy-in and balance, and
// the minimum may not exceed the amount. A request for 5 big blinds with a minimum buy-in of 400
// becomes 400 / 10 = 40.
TEST(AutoRebuyClampTest, TheAmountFollowsTheTableAndTheBalance)
{
    struct Case
    {
        const char* name;
        // The first two values are in big blinds, the other four in money. They are listed in the
        // order of clampAutoRebuy()'s parameters.
        std::int64_t minimumBb, amountBb, bigBlind, minBuyIn, maxBuyIn, balance;
        bool valid;
        // The first two results are in big blinds and the last two are the same limits in money.
        // The threshold is at least 1 in valid results, so a minimum of 0 big blinds gives 1, not
        // 0.
        std::int64_t wantMinimumBb, wantAmountBb, wantThreshold, wantAmount;
    };
    // In the huge case a maximum buy-in of 0 means no ceiling, so the balance alone limits the
    // amount. Dividing by the blind before multiplying back avoids overflow and drops the
    // remainder: INT64_MAX / 10 * 10 is 7 below INT64_MAX. A big blind of 0 cannot be divided by,
    // so the result is invalid and all zero.
    const Case cases[] = {
        {"500 bb at a 200 bb ceiling", 80, 500, 10, 400, 2000, 100000, true, 80, 200, 800, 2000},
        {"a 50 bb balance, minimum 80", 80, 500, 10, 400, 2000, 500, true, 50, 50, 500, 500},
        {"below the floor is raised", 10, 5, 10, 400, 2000, 100000, true, 10, 40, 100, 400},
        {"a threshold of 0 bb is 1", 0, 100, 10, 0, 2000, 100000, true, 0, 100, 1, 1000},
        {"negative settings", -5, -7, 10, 0, 2000, 100000, true, 0, 0, 1, 0},
        {"huge settings", INT64_MAX, INT64_MAX, 10, 0, 0, INT64_MAX, true, INT64_MAX / 10, INT64_MAX / 10,
         INT64_MAX / 10 * 10, INT64_MAX / 10 * 10},
        {"a big blind of 0", 80, 500, 0, 400, 2000, 100000, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Poker::forms::CAutoRebuyTerms terms =
            Poker::forms::clampAutoRebuy(c.minimumBb, c.amountBb, c.bigBlind, c.minBuyIn, c.maxBuyIn, c.balance);
        EXPECT_EQ(terms.valid, c.valid);
        EXPECT_EQ(terms.minimumBb, c.wantMinimumBb);
        EXPECT_EQ(terms.amountBb, c.wantAmountBb);
        EXPECT_EQ(terms.threshold, c.wantThreshold);
        EXPECT_EQ(terms.amount, c.wantAmount);
    }
}

}  // namespace

}  // namespace zad_table_dialog_common_waitlist_room_test
