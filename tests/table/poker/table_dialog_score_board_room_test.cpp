// The score board of a time-based table at the scripted room, through the application object: the
// table opened from the lobby's list, its score board button clicked, the board made by the poker
// window, asked for and filled from the room's answer, the clock counting; a second click hides it
// and a third shows it again.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "app/notification_pump.h"
#include "base/date_time.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_panel.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/tbt_history_info_for_table.h"
#include "scl/button.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/panels/score_board/tbt_score_board_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/test_skin.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_window_helper.h"
#include "tests/table/window/table_window_room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_score_board_room_test
{

namespace
{

using Poker::forms::ITableDialog;
using Poker::forms::ITableDialogCommon;
using Poker::forms::ITbtScoreBoardPanel;
using zad::base::CStringUtf8;
using HistoryRows = Poker::CVectorFieldDescriptor<Poker::CTbtHistoryInfoForTable>::Holder;

// Upper bound for one wait, not a fixed delay: a wait ends on the first check that holds, so a
// larger value only makes failures slower.
constexpr int kWaitMs = 10000;
constexpr std::uint32_t kTable = 117;
// Sets the upper bound the test checks: 7200 - 90 = 7110 seconds, which is 01:58:30. This value,
// the play time limit and the expected texts must change together.
constexpr std::int32_t kPlayedSeconds = 90;

// Polls on the calling thread and runs Qt's events between checks, so work queued to this thread
// can go on while the test waits. A condition that already holds returns true before any event is
// run.
bool eventually(const std::function<bool()>& condition, int deadlineMs = kWaitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last check after the deadline: the final round of events may have met the condition, and
    // a zero deadline still tests it once.
    return condition();
}

// Puts the scripted room, the application manager and the window helper together for one test. The
// configuration and the global texts it changes belong to the whole process, so their old values
// are kept in the fixture and put back in TearDown.
class ScoreBoardWindowTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure())
            return;
        zad::test::ensureSceneApplication();
        pokertabletest::loadAllTableSkins();
        config()->setEnableSimpleSocket(true);
        zad::test::RoomScriptOptions options = tablewindowtest::tenSeatRoomScript(kTable);
        // A reference into the options, so the edits below must come before the script is built
        // from them.
        zad::test::ScriptTable& table = options.tables.front();
        table.moneyType = 'P';
        table.flags |= ITbtScoreBoardPanel::kTimeBasedFlag;
        table.tbtRakeSchema = 'W';
        table.playTimeLimit = 7200;
        // Play resumed a minute and a half ago: the clock shows what is left of the two hours
        // whether it is drawn at once or at the timer's first tick.
        table.resumeStamp = zad::base::addSeconds(zad::base::utcNowAsString(), -kPlayedSeconds).c_str();
        script = std::make_unique<zad::test::RoomScript>(room, http, options);
        script->installLogin();
        script->installLobbyLists();
        script->installTables();
        // The board's data: each history request is answered with one record for the scripted
        // table, holding one player.
        room.addRule(zad::test::RoomRule::on("GetTbtTablesHistory")
                         .withReply(
                             [](const zad::test::RoomMessage& m)
                             {
                                 Poker::CTbtHistoryInfoForTable record;
                                 record.m_tableId = kTable;
                                 record.m_moneyType = 'P';
                                 Poker::CTbtHistoryPlayerInfoForTable player;
                                 player.m_playerId = 4242;
                                 player.m_playerNick = "zoe";
                                 player.m_toTable = 400;
                                 player.m_sumOnTable = 250;
                                 record.m_playersInfo = {player};
                                 auto reply = zad::test::GameRoom::create("TbtTablesHistory");
                                 // The reply carries the id of the request it answers.
                                 reply->uintHolder("srcMsgId").setValue(m.message->id());
                                 reply->holderAs<HistoryRows>("tables").append(record);
                                 return reply;
                             }));
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        manager->passThrough = true;
        // Manager and helper point at each other: the manager takes the helper's address when
        // built, so this link can only be set afterwards.
        helper.app = manager.get();
        manager->initDataModel(false);
        // If this fails, SetUp ends before the texts are saved, and stringsLoaded stays false.
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->notificationPump()->release();
        // The program's global texts (the clock's format), over what the process holds; the
        // texts as they were come back at the end.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        // Held to the end of SetUp, so that the copy and the load happen under one lock.
        zad::base::CCriticalSectionLock lock(global.lock);
        savedStrings = global.bundle;
        // Set once the copy exists and before the load, so the old texts come back even if the
        // load goes wrong.
        stringsLoaded = true;
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp; without this check the still empty savedStrings
        // would replace the process's texts.
        if (stringsLoaded)
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle = savedStrings;
        }
        // The windows go first, while the manager that opened them and its data model still exist.
        helper.closeLiveWindows();
        // Deferred deletes are sent explicitly, because processEvents outside a running event loop
        // leaves them pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        manager.reset();
        script.reset();
        // A second pass for deletes posted while the manager and the script were destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    // Declared before the manager, which keeps its address: members are destroyed in reverse
    // order, so the helper outlives it. The room and the HTTP server precede the script for the
    // same reason.
    pokertabletest::PokerWindowHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    // Read while the fixture is constructed, so it holds the value from before SetUp changes it.
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    std::unique_ptr<zad::test::RoomScript> script;
    CStringBundle savedStrings;
    bool stringsLoaded = false;
};

TEST_F(ScoreBoardWindowTest, TheButtonMakesTheBoardWhichTheRoomFillsAndTogglesIt)
{
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    model.login("alice", "s3cret", "", '_', nullptr);
    ASSERT_TRUE(eventually([&] { return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected(); }))
        << room.lastMessagesText();
    model.requestTablesList('H', true, nullptr);
    // The list arrives asynchronously; the lookup returns the wanted id only once the table is in
    // the cache.
    ASSERT_TRUE(eventually([&] { return model.tables().getTableInfo(kTable).m_id == kTable; })) << room.lastMessagesText();
    const Poker::CTableInfo listed = model.tables().getTableInfo(kTable);
    ASSERT_NE(listed.m_flags & ITbtScoreBoardPanel::kTimeBasedFlag, 0u);
    ASSERT_EQ(listed.m_tbtRakeSchema, 'W');
    ASSERT_TRUE(manager->openTable(listed, 0, nullptr, true));
    ASSERT_EQ(helper.windows.size(), 1u);
    auto* window = dynamic_cast<ITableDialogCommon*>(helper.windows.front());
    ASSERT_NE(window, nullptr);
    Poker::scl::IButton* button = window->m_btnScoreBoard.get();
    ASSERT_TRUE(button != nullptr && button->buttonWindow() != nullptr && button->buttonWindow()->isValid())
        << "the time-based table's button";
    // Clicks go straight to the window's button handler, with no mouse event and no dependence on
    // the button's place on screen.
    auto* clicks = dynamic_cast<Poker::scl::IButtonEvents*>(helper.windows.front());
    ASSERT_NE(clicks, nullptr);
    // Looks the slot up on each call, since the board is made only after the first click.
    const auto board = [&]
    {
        return window->m_infoAreaPanels[static_cast<std::size_t>(ITableDialogCommon::InfoAreaPanel::ScoreBoard)];
    };
    // The order matters: the slot is tested for null and the panel for being alive before its
    // members are read. A panel already on its way out counts as not shown.
    const auto shown = [&]
    {
        Poker::gui::IPokerPanel* open = board();
        return open != nullptr && Poker::gui::IPokerPanel::isAlive(open) && !open->hiding &&
               open->panelWindow() != nullptr && !open->panelWindow()->isHidden();
    };

    clicks->onClick(button);
    ASSERT_TRUE(eventually(shown)) << "made by the poker window";
    auto* panel = dynamic_cast<ITbtScoreBoardPanel*>(board());
    ASSERT_NE(panel, nullptr);
    // The panel can be on screen before the room's answer arrives, so its one player is waited for
    // separately.
    ASSERT_TRUE(eventually([&] { return panel->activePlayers().size() == 1; })) << room.lastMessagesText();
    Poker::scl::CTouchedListViewCellData row = panel->cellOf(panel->activeList(), 1);
    ASSERT_NE(row.item("leftText"), nullptr);
    EXPECT_EQ(std::string(row.item("leftText")->text.c_str()), "zoe");
    // The clock counts down from the two hours the room gave, of which a minute and a half are
    // played: at most 01:58:30 left, and the test takes far less than eight minutes more.
    ASSERT_TRUE(eventually(
        [&]
        {
            Poker::scl::IWindow* clock = panel->remainingTime()->staticWindow();
            return clock != nullptr && clock->isValid() && !clock->text().empty();
        }));
    const std::string first = panel->remainingTime()->staticWindow()->text().c_str();
    // The comparisons below are between strings; they follow time order only because both sides
    // are zero-padded to eight characters, as in 01:58:30.
    ASSERT_EQ(first.size(), 8u) << first;
    EXPECT_LE(first, "01:58:30");
    EXPECT_GE(first, "01:50:00");

    // A second click hides it, a third shows it again.
    clicks->onClick(button);
    // From here only the slot is looked at, not the panel pointer taken earlier, so the check
    // holds whether the board is reused or made anew.
    ASSERT_TRUE(eventually([&] { return !shown(); }));
    clicks->onClick(button);
    ASSERT_TRUE(eventually(shown));
}

}  // namespace

}  // namespace zad_table_dialog_score_board_room_test
