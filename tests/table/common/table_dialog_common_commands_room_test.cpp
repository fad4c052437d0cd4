// The common table commands at the scripted room: the automatic rebuy boxes, coming back from
// away, sitting out, standing up, the rebuy and add-on and their questions, and the disband
// answers of a club table.

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournament_player_status.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/check_box.h"
#include "table/common/seat_money_dialogs.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_commands_room_test
{

namespace
{

using namespace commontest;

// Each test logs a real data model into a local scripted server, opens table windows on the cached
// tables, seats the client by hand and then drives the window's command methods. The outcome is
// read back from what the server received, so most tests call settle() before comparing the output
// of sent(). Box answers are supplied in advance through the window, and a hook can change the
// state while a box is open. Tests that send per-table requests give each scenario its own table
// id, so the id in a message tells which scenario sent it.
constexpr std::uint32_t kMe = 1001;
constexpr std::uint32_t kFirstTable = 701;
// Ids run from 701 to 712. The tests that step through tables with a counter take at most five of
// them, and a new scenario must stay inside this range because open() looks the table up in the
// lobby list.
constexpr std::uint32_t kTables = 12;
constexpr std::uint32_t kTournament = 900;

// The tables all name "game1" as their server, the same name the fixture gives its second room
// server. Change both together, or the tables point at a server the room does not run.
zad::test::RoomScriptOptions scriptOptions()
{
    zad::test::RoomScriptOptions options;
    for (std::uint32_t i = 0; i < kTables; ++i)
    {
        zad::test::ScriptTable table;
        table.id = kFirstTable + i;
        table.name = "Command " + std::to_string(i);
        table.server = "game1";
        options.tables.push_back(table);
    }
    return options;
}

// The test window whose boxes that do not wait answer in the order the test queued (then the
// harness's answer), and which closes when asked to.
class Window : public CommonTestWindow<WidgetsEnd>
{
public:
    using CommonTestWindow<WidgetsEnd>::CommonTestWindow;
    void messageBoxAsync(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool question,
                         bool raise, const CStringUtf8& check, bool checked, Poker::scl::FormFinishedCallback onAnswer,
                         const CStringUtf8& okText, const CStringUtf8& noText) override
    {
        // The hook runs before the answer is taken, so it can disable a button or end a rebuy
        // period as if that happened while the player was still reading the question.
        if (beforeAnswer)
            beforeAnswer();
        // One queued value is used per box. With an empty queue asyncAnswer is left as it is, so
        // the last value taken from the queue is not reset here; queue a value for each box whose
        // answer matters.
        if (!answers.empty())
        {
            asyncAnswer = answers.front();
            answers.pop_front();
        }
        CommonTestWindow<WidgetsEnd>::messageBoxAsync(icon, text, caption, question, raise, check, checked,
                                                      std::move(onAnswer), okText, noText);
    }
    // The blocking box does not look at the answers queue. Its reply comes from the base class,
    // which the tests steer with boxAnswer.
    std::int32_t messageBox(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool question,
                            bool raise, const CStringUtf8& check, bool* checked, const CStringUtf8& okText,
                            const CStringUtf8& noText) override
    {
        if (beforeAnswer)
            beforeAnswer();
        return CommonTestWindow<WidgetsEnd>::messageBox(icon, text, caption, question, raise, check, checked, okText,
                                                        noText);
    }
    std::deque<std::int32_t> answers;
    // Runs while a box is open, before it answers.
    std::function<void()> beforeAnswer;
};

// Owns the server, the model and the windows of one test. Windows stay open until TearDown, so
// references returned by open() and captured in lambdas remain good for the whole test body.
class TableDialogCommonCommandsRoomTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { tablewindowtest::loadTableWindowTestSkins(); }
    // The script is installed before the model connects, so the login and the lists find their
    // replies ready. A failed ASSERT here ends SetUp, and googletest then does not run the test
    // body.
    void SetUp() override
    {
        config()->setEnableSimpleSocket(true);
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        model.setExternalWorker(&drain);
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        ASSERT_TRUE(eventually([this] { return model.loginState().isLoggedIn(); })) << room.lastMessagesText();
        model.requestTablesList('H', true, nullptr);
        // open() copies its table from this cache, so no test may start before the list has
        // arrived. The first table's id showing up is taken as the sign that it has.
        ASSERT_TRUE(eventually([this] { return model.tables().getTableInfo(kFirstTable).m_id == kFirstTable; }))
            << room.lastMessagesText(10);
        // The tournament is put straight into the cache instead of being fetched. Its threshold of
        // 1000 chips is the limit that the menu rebuy test probes with 1000 and 1001.
        Poker::CTournamentInfoEx tournament;
        tournament.m_id = kTournament;
        tournament.m_gameServerId = 1;
        tournament.m_flags = 0x1000 | 0x2000 | 0x4000;
        tournament.m_rebuyHiChipsAmountThreshold = 1000;
        model.tournaments().applyTournamentInfoEx(tournament);
    }
    void TearDown() override
    {
        // Windows go first, while the model, the holder and the worker they were opened with still
        // exist. The configuration is a process-wide singleton, so the socket setting has to be
        // put back for the tests that follow.
        windows.clear();
        model.setExternalWorker(nullptr);
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    // Opens a shown window on a copy of the cached table; flags, tournament and game type are
    // changed in that copy and the cache keeps its own values. A control named in bind can be
    // reached through its member afterwards, for instance m_chkSitOut. With a tournament of 0 the
    // window is treated as a cash table.
    Window& open(std::uint32_t table, std::uint32_t flags = 0, std::uint32_t tournament = 0,
                 std::set<std::string> bind = {}, std::int32_t gameType = 'H')
    {
        Poker::CTableInfo info = model.tables().getTableInfo(table);
        info.m_flags = flags;
        info.m_tour = tournament;
        info.m_gameType = gameType;
        info.m_tbtRakeSchema = 'W';
        CommonWindowOptions options;
        options.bind = std::move(bind);
        auto window = std::make_unique<Window>(&model, info, &holder, options);
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        // The vector holds pointers, so it may grow without moving a window, and references from
        // earlier calls stay valid.
        windows.push_back(std::move(window));
        return *windows.back();
    }
    // The client at seat 2 with these seat flags, stack and chips in front; the table state.
    static void seat(Window& window, std::uint32_t flags, std::int64_t cash = 500, std::int64_t bet = 0,
                     std::int32_t tableState = 0)
    {
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->seats[2].id = kMe;
        state->seats[2].flags = flags;
        state->seats[2].cash = cash;
        state->seats[2].bet = bet;
        state->clientIdx = 2;
        state->tableState = tableState;
        // The state carries the window's own key, so that it belongs to this table and not to
        // another open one.
        state->tableId = window.tableKey();
        window.Poker::gui::ITableDialogBase::gameData()->setGameState(state);
        // The window refreshes its controls for the new state, as after a game-state notification.
        window.expireRefreshClock();
    }
    // The status is stored per tournament, not per window, so one call changes what every open
    // window on tournament 900 is allowed to do. That is what lets a beforeAnswer hook end the
    // period under an open question.
    void rebuyStatus(bool rebuy, bool addon, std::uint32_t left = 1)
    {
        Poker::cdm::CPlayerTournamentStatus status;
        status.tournamentId = kTournament;
        status.rebuyAllowedPersonal = rebuy;
        status.isAddonPeriodActive = addon;
        status.numberOfRebuyAllowed = left;
        model.tournaments().setPlayerStatus(kTournament, 0, status);
    }
    // Everything sent before has arrived once a later request has.
    void settle()
    {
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
    // "<type> <field>=<value> ..." of the messages of these types, in order.
    std::vector<std::string> sent(const std::set<std::string>& types, const std::vector<std::string>& fields) const
    {
        std::vector<std::string> out;
        for (const auto& message : room.messages())
        {
            if (types.count(message.typeName) == 0)
                continue;
            std::string line = message.typeName;
            for (const std::string& name : fields)
                if (message.hasField(name))
                    line += " " + name + "=" + message.field(name);
            out.push_back(line);
        }
        return out;
    }

    // Read while the fixture is being constructed, which is before SetUp turns the setting on, so
    // it holds the value to restore.
    bool simpleSocket = config()->enableSimpleSocket();
    // Declaration order matters from here on: the script refers to the room and the HTTP server,
    // and the worker to the model. Members are destroyed in reverse, so each one goes before what
    // it depends on, with the windows first of all.
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http, scriptOptions()};
    Poker::cdm::CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    DrainingWorker drain{model};
    Poker::gui::CPokerDialogsHolder holder;
    std::vector<std::unique_ptr<Window>> windows;
};

// Six onCheckBox calls are expected to give six commands, and the setChecked calls none of their
// own. Ticking rebuy sends 1 and ticking the double rebuy 2, clearing either one sends 3, and the
// add-on box sends 4 when ticked and 5 when cleared.
TEST_F(TableDialogCommonCommandsRoomTest, TheAutoRebuyBoxesSendTheirCommandsAndWaitForTheServer)
{
    Window& window = open(kFirstTable, 0, kTournament, {"m_chkAutoRebuy", "m_chkAutoRebuy2x", "m_chkAutoAddon"});
    seat(window, 0);
    Poker::scl::ICheckBox* rebuy = window.m_chkAutoRebuy.get();
    Poker::scl::ICheckBox* rebuy2x = window.m_chkAutoRebuy2x.get();
    Poker::scl::ICheckBox* addon = window.m_chkAutoAddon.get();
    auto enableAll = [&]
    {
        for (Poker::scl::ICheckBox* box : {rebuy, rebuy2x, addon})
            Poker::forms::ITableDialogCommon::windowOf(box)->setEnabled(true);
    };
    // Rebuy ticked while the double one is: only 1 goes, the double box clears.
    rebuy2x->setChecked(true, false);
    rebuy->setChecked(true, false);
    window.WidgetsEnd::Common::onCheckBox(rebuy);
    EXPECT_FALSE(rebuy2x->isChecked());
    // One click locks all three boxes, not just the one clicked, until the server has replied. No
    // reply is scripted in this test, so enableAll stands in for it.
    for (Poker::scl::ICheckBox* box : {rebuy, rebuy2x, addon})
        EXPECT_FALSE(Poker::forms::ITableDialogCommon::windowOf(box)->isEnabled());
    enableAll();
    // The reverse of the first step: rebuy is still ticked from before, and ticking the double box
    // must clear it, so the two are never both on.
    rebuy2x->setChecked(true, false);
    window.WidgetsEnd::Common::onCheckBox(rebuy2x);
    EXPECT_FALSE(rebuy->isChecked());
    rebuy2x->setChecked(false, false);
    window.WidgetsEnd::Common::onCheckBox(rebuy2x);
    rebuy->setChecked(false, false);
    window.WidgetsEnd::Common::onCheckBox(rebuy);
    addon->setChecked(true, false);
    window.WidgetsEnd::Common::onCheckBox(addon);
    addon->setChecked(false, false);
    window.WidgetsEnd::Common::onCheckBox(addon);
    settle();
    EXPECT_EQ(sent({"TournamentPlayerCommand"}, {"tournamentId", "command"}),
              (std::vector<std::string>{
                  "TournamentPlayerCommand tournamentId=900 command=1",
                  "TournamentPlayerCommand tournamentId=900 command=2",
                  "TournamentPlayerCommand tournamentId=900 command=3",
                  "TournamentPlayerCommand tournamentId=900 command=3",
                  "TournamentPlayerCommand tournamentId=900 command=4",
                  "TournamentPlayerCommand tournamentId=900 command=5",
              }))
        << room.lastMessagesText(20);
}

TEST_F(TableDialogCommonCommandsRoomTest, ComingBackSendsReturnFromAwayOnceWhileItIsPending)
{
    Window& window = open(kFirstTable);
    // Seat flag 0x1 marks the client as away. Without it there is nothing to come back from, which
    // the sitting-out test checks with sitIn().
    seat(window, 0x1);
    window.onBackButton(11613);
    // The seat still shows as away because no new state has come, so only the pending request can
    // stop a second message. The expected list has table 701 just once.
    window.onBackButton(11613);
    // "/btnbackanywhere" sits in at every table: here, the window's own seat is away.
    Window& other = open(kFirstTable + 1, 0, 0, {"m_chkSitOut"});
    seat(other, 0x1);
    other.m_chkSitOut->setChecked(true, false);
    other.onBackButton(11724);
    EXPECT_FALSE(other.m_chkSitOut->isChecked());
    settle();
    EXPECT_EQ(sent({"ReturnFromAway"}, {"tableId"}),
              (std::vector<std::string>{"ReturnFromAway tableId=701", "ReturnFromAway tableId=702"}))
        << room.lastMessagesText(20);
}

TEST_F(TableDialogCommonCommandsRoomTest, SittingOutWaitsForTheHandToEndAndAsksOnce)
{
    // The request is held back only for a seat that is still in a running hand. Flag 0x2 with
    // table state 1 sends nothing; adding 0x8, moving to state 3 or dropping 0x2 each lets it go.
    // Tables 702, 703 and 704 therefore appear in the expected list and 701 does not.
    const struct
    {
        const char* name;
        std::uint32_t flags;
        std::int32_t tableState;
        bool sent;
    } cases[] = {
        {"playing the hand", 0x2, 1, false},
        {"folded in the hand", 0x2 | 0x8, 1, true},
        {"between hands", 0x2, 3, true},
        {"not dealt in", 0, 1, true},
    };
    std::uint32_t table = kFirstTable;
    std::vector<std::string> expected;
    for (const auto& c : cases)
    {
        Window& window = open(table, 0, 0, {"m_chkSitOut"});
        seat(window, c.flags, 500, 0, c.tableState);
        window.m_chkSitOut->setChecked(true, false);
        window.onCheckBoxClicked(window.m_chkSitOut.get());
        // The second tick finds the first request pending.
        window.sitOut();
        if (c.sent)
            expected.push_back("GoToAway tableId=" + std::to_string(table));
        // Advanced for the silent case as well, so each case starts on a table without a pending
        // request, and the unticked check below gets 705.
        ++table;
    }
    // Unticked: nothing.
    Window& clear = open(table, 0, 0, {"m_chkSitOut"});
    seat(clear, 0);
    EXPECT_FALSE(clear.applySitOut());
    // A sit-in where the seat is not away only clears the box.
    clear.m_chkSitOut->setChecked(true, false);
    clear.sitIn();
    EXPECT_FALSE(clear.m_chkSitOut->isChecked());
    settle();
    EXPECT_EQ(sent({"GoToAway", "ReturnFromAway"}, {"tableId"}), expected) << room.lastMessagesText(20);
}

// Answer 5 is yes and 6 is no. Five windows take tables 701 to 705 in order, and only 701 and 704
// may send; the leave method arrives as a character code, 'N' as 78 and 'C' as 67.
TEST_F(TableDialogCommonCommandsRoomTest, StandingUpAsksAndActsOnlyWhileTheButtonIsEnabled)
{
    std::uint32_t table = kFirstTable;
    // Yes while enabled: a time-based table keeps the leave method it was given.
    Window& yes = open(table++, 0x200000, 0, {"m_btnStandUp"});
    seat(yes, 0);
    yes.answers = {5};
    yes.confirmStandUp('N');
    EXPECT_EQ(yes.boxes.size(), 1u);
    // Yes after the button was disabled while the box was open: nothing.
    Window& late = open(table++, 0, 0, {"m_btnStandUp"});
    seat(late, 0);
    late.answers = {5};
    // Enabled when the question opens and disabled before the yes is delivered, so the button has
    // to be checked again after the answer and not only before the box.
    late.beforeAnswer = [&late] { Poker::forms::ITableDialogCommon::windowOf(late.m_btnStandUp.get())->setEnabled(false); };
    late.confirmStandUp('C');
    // No: nothing.
    Window& no = open(table++, 0, 0, {"m_btnStandUp"});
    seat(no, 0);
    no.answers = {6};
    no.confirmStandUp('C');
    // Chinese poker asks nothing.
    Window& chinese = open(table++, 0, 0, {"m_btnStandUp"}, 'N');
    seat(chinese, 0);
    chinese.confirmStandUp('C');
    EXPECT_TRUE(chinese.boxes.empty());
    // A rapid table's window closes instead of sending.
    Window& rapid = open(table++, 0x100, 0, {"m_btnStandUp"});
    seat(rapid, 0);
    rapid.answers = {5};
    rapid.confirmStandUp('C');
    settle();
    EXPECT_EQ(sent({"LeaveTableWithoutUnsubsribe"}, {"tableId", "tbtLeaveMethod"}),
              (std::vector<std::string>{"LeaveTableWithoutUnsubsribe tableId=701 tbtLeaveMethod=78",
                                        "LeaveTableWithoutUnsubsribe tableId=704 tbtLeaveMethod=67"}))
        << room.lastMessagesText(20);
    // The close does not happen inside confirmStandUp as far as the test can rely on, so it is
    // awaited.
    EXPECT_TRUE(eventually([&rapid] { return !rapid.isValid(); }));
}

// The limit counts the stack together with the chips in front. A stack of 1000 with a bet of 0
// equals the threshold and is still allowed, while 1000 with a bet of 1 makes 1001 and is refused.
// Of the three windows only the first sends, with type 82, the code of 'R'.
TEST_F(TableDialogCommonCommandsRoomTest, TheMenuRebuyAsksThenChecksAgainAndKeepsToTheChipThreshold)
{
    std::uint32_t table = kFirstTable;
    // Yes: Rebuy 'R'.
    Window& yes = open(table++, 0, kTournament);
    rebuyStatus(true, false);
    seat(yes, 0, 1000, 0);
    yes.boxAnswer = QMessageBox::Yes;
    yes.rebuy();
    EXPECT_FALSE(yes.m_rebuyDone);
    // No: nothing.
    Window& no = open(table++, 0, kTournament);
    seat(no, 0, 500);
    // The menu command uses the blocking box, so the answer is set through boxAnswer and not
    // through the queue.
    no.boxAnswer = QMessageBox::No;
    no.rebuy();
    // One chip above the threshold: the warning, nothing sent.
    Window& rich = open(table++, 0, kTournament);
    seat(rich, 0, 1000, 1);
    rich.rebuy();
    // Exactly one box shows that the warning takes the place of the question instead of following
    // it.
    ASSERT_EQ(rich.boxes.size(), 1u);
    EXPECT_NE(rich.boxes.front().find("error-message.table.maynot-make-rebuy"), std::string::npos);
    settle();
    EXPECT_EQ(sent({"RebuyRequest"}, {"tournamentId", "type"}),
              std::vector<std::string>{"RebuyRequest tournamentId=900 type=82"})
        << room.lastMessagesText(20);
}

// The second window gets six button clicks and must send four messages: rebuy gives type 82,
// rebuy2x 50, addon 65, and leave gives tournament command 7. The click after the period ended and
// the one tagged "Rebuy" with a capital give nothing.
TEST_F(TableDialogCommonCommandsRoomTest, AnAnswerAfterThePeriodEndedSendsNothingAndTheButtonsFollowTheirTags)
{
    // The menu's Yes comes after the rebuy period ended: checked again, nothing goes.
    Window& menu = open(kFirstTable, 0, kTournament);
    rebuyStatus(true, false);
    seat(menu, 0, 100);
    menu.boxAnswer = QMessageBox::Yes;
    menu.beforeAnswer = [this] { rebuyStatus(false, false); };
    menu.rebuy();
    // The flag ends up true when the second check refuses the rebuy, whereas the previous test
    // finds it false after a rebuy that was sent.
    EXPECT_TRUE(menu.m_rebuyDone);

    // The buttons (no price text in the test skin): at once, while allowed.
    Window& window = open(kFirstTable + 1, 0, kTournament, {"m_btnRebuyAddon1"});
    seat(window, 0, 100);
    Poker::scl::IButton* button = window.m_btnRebuyAddon1.get();
    Poker::scl::IWindow* control = Poker::forms::ITableDialogCommon::windowOf(button);
    ASSERT_TRUE(control != nullptr && control->isValid());
    rebuyStatus(true, false);
    control->setTag("rebuy");
    window.onRebuyAddonButton(button);
    rebuyStatus(false, false);
    window.onRebuyAddonButton(button);
    // A double rebuy with no limit on their number needs only the tournament's flag.
    rebuyStatus(true, false, 0);
    control->setTag("rebuy2x");
    window.onRebuyAddonButton(button);
    // The add-on period.
    rebuyStatus(false, true);
    control->setTag("addon");
    window.onRebuyAddonButton(button);
    // The leave tag leaves the tournament; tags compare exactly.
    control->setTag("leave");
    window.onRebuyAddonButton(button);
    control->setTag("Rebuy");
    window.onRebuyAddonButton(button);
    settle();
    EXPECT_EQ(sent({"RebuyRequest", "TournamentPlayerCommand"}, {"tableId", "type", "command"}),
              (std::vector<std::string>{"RebuyRequest type=82", "RebuyRequest type=50", "RebuyRequest type=65",
                                        "TournamentPlayerCommand command=7"}))
        << room.lastMessagesText(20);
}

TEST_F(TableDialogCommonCommandsRoomTest, ThePriceQuestionNamesTheBalanceAndItsYesChecksAgain)
{
    // Adds the price texts for one test and takes them away again. Having a price text is what
    // makes the button ask first; without one, as in the test before, it sends at once. The bundle
    // is global, so leaving the entries behind would change how the buttons behave in later tests.
    struct Texts
    {
        Texts()
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            // The bundle is shared, so it is copied and changed under its own lock; the destructor
            // takes the same lock to put the copy back.
            zad::base::CCriticalSectionLock lock(global.lock);
            saved = global.bundle;
            global.bundle.addEntry(CStringUtf8("confirmation-message.table.make-rebuy.price"),
                                   CStringUtf8("Rebuy for %2, balance %3"));
            global.bundle.addEntry(CStringUtf8("confirmation-message.table.make-rebuy.yes"), CStringUtf8("Buy"));
        }
        ~Texts()
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle = saved;
        }
        CStringBundle saved;
    } texts;
    Window& window = open(kFirstTable, 0, kTournament, {"m_btnRebuyAddon1"});
    seat(window, 0, 100);
    rebuyStatus(true, false);
    Poker::scl::IButton* button = window.m_btnRebuyAddon1.get();
    Poker::forms::ITableDialogCommon::windowOf(button)->setTag("rebuy");
    // The ampersand marks the keyboard shortcut and must not show up in the question, which is why
    // the check below looks for "Rebuy now" without it.
    Poker::forms::ITableDialogCommon::windowOf(button)->setText("&Rebuy now");
    // No, then Yes after the period ended, then Yes.
    window.answers = {6};
    window.onRebuyAddonButton(button);
    window.answers = {5};
    window.beforeAnswer = [this] { rebuyStatus(false, false); };
    window.onRebuyAddonButton(button);
    rebuyStatus(true, false);
    // Without this the hook would end the period again before the last yes, and no request would
    // go at all.
    window.beforeAnswer = nullptr;
    window.answers = {5};
    window.onRebuyAddonButton(button);
    // All three clicks ask, but only the third sends: the first is answered no, and the second yes
    // comes when the rebuy is no longer allowed.
    ASSERT_EQ(window.boxes.size(), 3u);
    const std::string& box = window.boxes.front();
    EXPECT_NE(box.find("| Rebuy now | Rebuy for "), std::string::npos) << box;
    EXPECT_NE(box.find(", balance "), std::string::npos) << box;
    EXPECT_EQ(box.find("%3"), std::string::npos) << box;
    settle();
    EXPECT_EQ(sent({"RebuyRequest"}, {"type"}), std::vector<std::string>{"RebuyRequest type=82"})
        << room.lastMessagesText(20);
}

// The seat's money dialogs as stand-ins: they record what was opened and make no window.
class StandInMoneyDialogs : public Poker::forms::ISeatMoneyDialogs
{
public:
    StandInMoneyDialogs() { install(this); }
    ~StandInMoneyDialogs() override { install(nullptr); }
    Poker::gui::IPokerDialog* openSeatCash(Poker::forms::ITableDialogCommon&, std::uint32_t tableId, std::uint32_t,
                                           const Poker::forms::CSeatBuyInRange&, bool sitDown) override
    {
        opened.push_back("seat cash " + std::to_string(tableId) + (sitDown ? " sit down" : " add"));
        return token();
    }
    Poker::gui::IPokerDialog* openReturnCash(Poker::forms::ITableDialogCommon&, std::uint32_t tableId) override
    {
        opened.push_back("return cash " + std::to_string(tableId));
        return token();
    }
    // False tells the caller that there is no choice to read, and the output argument is left
    // untouched.
    bool seatCashChoice(Poker::gui::IPokerDialog*, Poker::forms::CSeatCashChoice&) override { return false; }
    bool returnCashAmount(Poker::gui::IPokerDialog*, std::int64_t&) override { return false; }
    void askTablePassword(Poker::gui::IPokerDialog*, const Poker::CTableInfoPermanent&, PasswordDone) override {}
    void openCashier(Poker::gui::IPokerDialog*, std::int32_t, const CStringUtf8&) override {}
    // A non-null address that only stands for "a dialog was opened". There is no dialog object
    // behind it, so it may be compared but not used to call anything.
    Poker::gui::IPokerDialog* token() { return reinterpret_cast<Poker::gui::IPokerDialog*>(&m_token); }
    std::vector<std::string> opened;

private:
    int m_token = 0;
};

TEST_F(TableDialogCommonCommandsRoomTest, AddingAndReturningMoneyOpenTheSeatsDialogsOrWarn)
{
    StandInMoneyDialogs dialogs;
    Window& cash = open(kFirstTable, 0x400);
    seat(cash, 0);
    // Each command is given twice on the cash table. The first call opens a dialog and sets its
    // flag, the second opens nothing and shows a warning, which makes two dialogs and two boxes in
    // total.
    cash.getMoney();
    // While the dialog is open no second one opens.
    cash.getMoney();
    cash.returnMoney();
    cash.returnMoney();
    EXPECT_TRUE(cash.m_cashDialogPending);
    EXPECT_TRUE(cash.m_returnCashDialogOpen);
    Window& tournament = open(kFirstTable + 1, 0, kTournament);
    seat(tournament, 0);
    // At a tournament table both commands end in a warning straight away, so the list of opened
    // dialogs gets no entry for table 702.
    tournament.getMoney();
    tournament.returnMoney();
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"seat cash 701 add", "return cash 701"}));
    ASSERT_EQ(cash.boxes.size(), 2u);
    EXPECT_NE(cash.boxes[0].find("error-message.table.maynot-get-money-out"), std::string::npos);
    EXPECT_NE(cash.boxes[1].find("error-message.table.maynot-return-money"), std::string::npos);
    ASSERT_EQ(tournament.boxes.size(), 2u);
    EXPECT_NE(tournament.boxes[0].find("error-message.table.maynot-get-money-out"), std::string::npos);
}

// The share-prize box sends player command 15 when ticked and 16 when cleared. The two sit-out
// clicks, dispatched by id without a control, leave a single GoToAway.
TEST_F(TableDialogCommonCommandsRoomTest, SitOutNowSharePrizeAndTheStandUpButtonFollowTheSeat)
{
    Window& window = open(kFirstTable, 0, 0, {"m_chkSharePrize", "m_btnStandUp"});
    seat(window, 0);
    // The sit-out button asks once while its request is pending.
    window.dispatchClick(nullptr, 11706);
    window.dispatchClick(nullptr, 11706);
    window.m_chkSharePrize->setChecked(true, false);
    window.WidgetsEnd::Common::onCheckBox(window.m_chkSharePrize.get());
    window.m_chkSharePrize->setChecked(false, false);
    window.WidgetsEnd::Common::onCheckBox(window.m_chkSharePrize.get());
    settle();
    EXPECT_EQ(sent({"GoToAway", "PlayerCommand"}, {"tableId", "command"}),
              (std::vector<std::string>{"GoToAway tableId=701", "PlayerCommand tableId=701 command=15",
                                        "PlayerCommand tableId=701 command=16"}))
        << room.lastMessagesText(20);

    // The stand-up button: a seated, logged-in player at a cash table.
    Poker::scl::IWindow* standUp = Poker::forms::ITableDialogCommon::windowOf(window.m_btnStandUp.get());
    window.updateStandUpButton();
    EXPECT_FALSE(standUp->isHidden());
    // A state for the same table in which the client has no seat. The button shown a moment ago
    // has to disappear, so its visibility follows the current state and not an earlier one.
    auto empty = std::make_shared<Poker::CClientGameState>(6);
    empty->tableId = window.tableKey();
    window.Poker::gui::ITableDialogBase::gameData()->setGameState(empty);
    window.updateStandUpButton();
    EXPECT_TRUE(standUp->isHidden());
    Window& tournament = open(kFirstTable + 1, 0, kTournament, {"m_btnStandUp"});
    seat(tournament, 0);
    tournament.updateStandUpButton();
    EXPECT_TRUE(Poker::forms::ITableDialogCommon::windowOf(tournament.m_btnStandUp.get())->isHidden());
}

// The call takes a seat index but the block is kept by player id: seat 2 holds player 1001, and
// that is the id looked up. The block therefore belongs to the player and not to the chair.
TEST_F(TableDialogCommonCommandsRoomTest, BlockingASeatsChatFlipsItByPlayerId)
{
    Window& window = open(kFirstTable);
    seat(window, 0);
    window.toggleBlockPlayerChat(2);
    EXPECT_TRUE(window.masterOptions().isPlayerChatBlocked(kMe));
    window.toggleBlockPlayerChat(2);
    EXPECT_FALSE(window.masterOptions().isPlayerChatBlocked(kMe));
    // No seat, an empty seat and a seat beyond the table change nothing.
    for (const std::uint32_t seatIndex : {255u, 0u, 9u})
        window.toggleBlockPlayerChat(seatIndex);
    EXPECT_TRUE(window.masterOptions().chatBlockedPlayers().empty());
    // The prepared panel goes to the framework once.
    auto* token = reinterpret_cast<Poker::gui::IPokerPanel*>(&window);
    window.m_preparedPanel = token;
    EXPECT_EQ(window.takePreparedPanel(), token);
    EXPECT_EQ(window.takePreparedPanel(), nullptr);
}

// A table without a template asks once, and yes (5) destroys it. With a template a second question
// follows, where 5 means this table, 6 the template and anything else tried here cancels. Deleting
// the template sends its own id, 55, and not the id of the open table.
TEST_F(TableDialogCommonCommandsRoomTest, AClubTableIsDisbandedOrItsTemplateDeletedByTheAnswers)
{
    const struct
    {
        const char* name;
        std::uint32_t templateId;
        std::deque<std::int32_t> answers;
        std::vector<std::string> sent;
    } cases[] = {
        {"no template, yes", 0, {5}, {"destroyTableForClub tableId=701"}},
        {"no template, closed", 0, {0}, {}},
        {"template, this table", 55, {5, 5}, {"destroyTableForClub tableId=703"}},
        {"template, the template", 55, {5, 6}, {"DeleteTable tableId=55"}},
        {"template, closed", 55, {5, 1}, {}},
    };
    std::uint32_t table = kFirstTable;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The room keeps every message since the start, so each case looks only at those that
        // arrive after this point.
        const std::size_t before = room.messages().size();
        Poker::CTableInfo info = model.tables().getTableInfo(table);
        info.m_club = 33;
        info.m_templateTableId = c.templateId;
        // The club and template ids go into the cache before open(), which copies the cached row
        // into the new window; set later, they would be absent from that copy.
        model.tables().setTablePermanent(table, info);
        Window& window = open(table);
        window.answers = c.answers;
        window.confirmDisbandClubTable();
        settle();
        const auto sentSince = [this, before] {
            std::vector<std::string> now;
            const auto messages = room.messages();
            for (std::size_t i = before; i < messages.size(); ++i)
                if (messages[i].typeName == "destroyTableForClub" || messages[i].typeName == "DeleteTable")
                    now.push_back(messages[i].typeName + " tableId=" + messages[i].field("tableId"));
            return now;
        };
        // The request goes on the lobby's connection, the settling list on the game server's: a
        // request still on its way is awaited, so that it is not counted with the next case.
        EXPECT_TRUE(eventually([&] { return sentSince().size() >= c.sent.size(); }));
        EXPECT_EQ(sentSince(), c.sent) << room.lastMessagesText(10);
        ++table;
    }
}

}  // namespace

}  // namespace zad_table_dialog_common_commands_room_test
