// The poker table window as the application object opens it at the scripted room: a helper that
// makes it with the window's factory for every table but rummy; the window shown, registered
// under its entry's key and announced with 67; a second entry of the same table in a window of
// its own; the player commands its senders send; and the cascade measured on a window that is
// never shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <QWindow>
#include <QUrl>

#include "app/app_manager_helper.h"
#include "app/game_options_holder.h"
#include "app/notification_pump.h"
#include "app/table_layouts.h"
#include "base/clock.h"
#include "base/xml/xml_document.h"
#include "client/program_windows.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "gui/res_loader.h"
#include "gui/skin_file_reads.h"
#include "gui/skins_manager.h"
#include "options/table_skin_kinds.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/image_cache_counts.h"
#include "scl/image_list.h"
#include "scl/static.h"
#include "scl/window.h"
#include "services/table_window_key.h"
#include "table/poker/table_dialog_impl.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_quick_scene_base.h"
#include "table/window/freed_memory.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/live_objects.h"
#include "tests/support/manual_clock.h"
#include "tests/support/room_script.h"
#include "tests/support/test_skin.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/poker/poker_window_helper.h"
#include "tests/table/poker/queued_turn_hand.h"
#include "tests/table/window/table_dialog_impl_window.h"
#include "tests/table/window/table_window_room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_app_room_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::forms::ITableDialog;

constexpr int kWaitMs = 10000;
constexpr std::uint32_t kTable = 116;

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
    return condition();
}

// Events handled for that long, whatever happens meanwhile.
void pumpFor(int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

using zad::test::LiveObjects;
using pokertabletest::PokerWindowHelper;

class PokerTableAppRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        zad::test::ensureSceneApplication();
        pokertabletest::loadAllTableSkins();
        config()->setEnableSimpleSocket(true);
        script = std::make_unique<zad::test::RoomScript>(room, http, roomOptions());
        script->installLogin();
        script->installLobbyLists();
        script->installTables();
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        manager->passThrough = true;
        helper.app = manager.get();
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->notificationPump()->release();
    }
    void TearDown() override
    {
        // The windows go through their close path before the pump they report to, without the
        // leave question of a seated player (-1: closed quietly).
        helper.closeLiveWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        manager.reset();
        script.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    virtual zad::test::RoomScriptOptions roomOptions() const { return tablewindowtest::tenSeatRoomScript(kTable); }

    void logInAndListTables()
    {
        Poker::cdm::CClientDataModel& model = *manager->dataModel();
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        ASSERT_TRUE(eventually(
            [&] { return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected(); }))
            << room.lastMessagesText();
        model.requestTablesList('H', true, nullptr);
        ASSERT_TRUE(eventually([&] { return model.tables().getTableInfo(kTable).m_id == kTable; }))
            << room.lastMessagesText();
    }
    // The player commands the room received for the table and entry, as "entry:command" (the
    // data model sends its own for the seated entry 0).
    std::vector<std::string> playerCommands(std::uint32_t entry) const
    {
        std::vector<std::string> out;
        for (const zad::test::RoomMessage& message : room.messages())
        {
            if (message.typeName == "PlayerCommand" && message.field("tableId") == std::to_string(kTable) &&
                message.field("playerEntryIdx") == std::to_string(entry))
                out.push_back(message.field("playerEntryIdx") + ":" + message.field("command"));
        }
        return out;
    }
    // The listed table as a fast-fold one, whose entries have windows of their own.
    Poker::CTableInfo fastFoldTable() const
    {
        Poker::CTableInfo table = manager->dataModel()->tables().getTableInfo(kTable);
        table.m_flags |= Poker::CTableInfoPermanent::kFlagF;
        return table;
    }
    bool announced(std::uint32_t entry) const
    {
        for (const std::string& notice : manager->notices)
        {
            if (notice.rfind("67 ", 0) == 0 && notice.find(std::to_string(kTable)) != std::string::npos &&
                notice.find(std::to_string(entry)) != std::string::npos)
                return true;
        }
        return false;
    }

    PokerWindowHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    std::unique_ptr<zad::test::RoomScript> script;
};

TEST_F(PokerTableAppRoomTest, TheLobbyOpensThePokerWindowShownRegisteredAndAnnounced)
{
    logInAndListTables();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(manager->openTable(manager->dataModel()->tables().getTableInfo(kTable), 0, nullptr, true));
    ASSERT_EQ(helper.windows.size(), 1u);
    ITableDialog* window = helper.windows.front();
    auto* native = dynamic_cast<Poker::scl::IWindow*>(window);
    EXPECT_TRUE(native->isValid());
    EXPECT_FALSE(native->isHidden());
    EXPECT_EQ(manager->findPokerDialog("116_e", false), dynamic_cast<Poker::gui::IPokerDialog*>(window));
    EXPECT_TRUE(announced(0));
}

// A table window the application object closes takes everything it made with it: its window,
// scene, QML items and pictures (the live objects are back at their count before it opened), its
// registration, and the room's subscription of the table, round after round. The first window of
// a run makes what every window then shares (the scene's QML engine and component, the skin's
// pictures), so the count starts after one window came and went.
TEST_F(PokerTableAppRoomTest, AClosedTableWindowReleasesItsSceneAndSubscriptions)
{
    logInAndListTables();
    if (HasFatalFailure())
        return;
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    const auto settle = []
    {
        for (int i = 0; i < 5; ++i)
        {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            pumpFor(100);
        }
    };
    const auto roomMessages = [this](const char* type)
    {
        std::size_t n = 0;
        for (const zad::test::RoomMessage& message : room.messages())
            n += message.typeName == type && message.field("tableId") == std::to_string(kTable) ? 1 : 0;
        return n;
    };
    const auto openAndClose = [&](long* openCount)
    {
        const std::size_t unsubscribed = roomMessages("LeaveTable");
        ASSERT_TRUE(manager->openTable(model.tables().getTableInfo(kTable), 0, nullptr, true));
        model.requestSubscribeTable(kTable, 0, "", nullptr);
        ITableDialog* window = helper.windows.back();
        auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(window);
        ASSERT_TRUE(eventually(
            [&]
            {
                base->moveToNextStep(false);
                return window->gameDataHelper()->gameState() != nullptr && base->scene() != nullptr;
            }))
            << room.lastMessagesText();
        pumpFor(300);
        if (openCount != nullptr)
            *openCount = LiveObjects::count();
        // The scene's own item goes with the window, deleted later than the window itself.
        const QPointer<QQuickItem> sceneItem = base->scene()->sceneItem();
        manager->closeAllTableWindows(-1);
        settle();
        EXPECT_TRUE(eventually([&] { return sceneItem.isNull(); })) << "the closed window's scene stays";
        EXPECT_EQ(manager->findPokerDialog("116_e", false), nullptr);
        EXPECT_TRUE(eventually([&] { return roomMessages("LeaveTable") > unsubscribed; }))
            << "the room still sends the closed table's states\n"
            << room.lastMessagesText();
    };
    LiveObjects live;
    openAndClose(nullptr);
    if (HasFatalFailure())
        return;
    settle();
    // The first window's release has run.
    ASSERT_TRUE(eventually([] { return !Poker::gui::freedMemoryReleasePending(); }, 2000));
    const long before = LiveObjects::count();
    const std::size_t picturesBefore = Poker::scl::CImage::cachedPixmapCount();
    const std::size_t cellsBefore = Poker::scl::CImage::cachedCellCount();
    // Each round's window is there to count (a table window is about 2,000 objects) and leaves
    // nothing: not the objects its scene's scripts held, nor cached pictures of its own.
    for (int round = 1; round <= 3; ++round)
    {
        long open = 0;
        const int releases = Poker::gui::freedMemoryReleases();
        openAndClose(&open);
        if (HasFatalFailure())
            return;
        // What the window freed is handed back to the system; the release's single-shot timer
        // goes once it has fired.
        EXPECT_TRUE(eventually(
            [&] { return Poker::gui::freedMemoryReleases() > releases && !Poker::gui::freedMemoryReleasePending(); },
            2000));
        settle();
        EXPECT_GT(open - before, 200) << "round " << round;
        // Fewer is no fault: what earlier tests left for the engine's collection may go meanwhile.
        EXPECT_LE(LiveObjects::count() - before, 0)
            << "round " << round << ": " << open - before << " objects with the window open";
        EXPECT_EQ(Poker::scl::CImage::cachedPixmapCount(), picturesBefore) << "round " << round;
        // Cells cut from the window's own pictures go with them.
        EXPECT_EQ(Poker::scl::CImage::cachedCellCount(), cellsBefore) << "round " << round;
    }
}

TEST_F(PokerTableAppRoomTest, TwoEntriesOpenInWindowsOfTheirOwnShownRegisteredAndAnnounced)
{
    logInAndListTables();
    if (HasFatalFailure())
        return;
    // Entries have windows of their own at a fast-fold table.
    const Poker::CTableInfo table = fastFoldTable();

    ASSERT_NE(manager->openTableWindow(table, 0, true), nullptr);
    ASSERT_NE(manager->openTableWindow(table, 1, true), nullptr);
    ASSERT_EQ(helper.windows.size(), 2u);
    EXPECT_EQ(helper.entries, (std::vector<std::uint32_t>{0, 1}));
    for (std::uint32_t entry : {0u, 1u})
    {
        ITableDialog* window = helper.windows[entry];
        auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(window);
        auto* native = dynamic_cast<Poker::scl::IWindow*>(window);
        ASSERT_NE(native, nullptr);
        EXPECT_TRUE(native->isValid()) << entry;
        EXPECT_FALSE(native->isHidden()) << entry;
        EXPECT_EQ(manager->findPokerDialog(Poker::gui::makeTableWindowKey(true, kTable, false, entry), false), dialog)
            << entry;
        EXPECT_EQ(window->gameDataHelper()->playerEntryIdx(), entry);
        EXPECT_TRUE(announced(entry)) << entry;
    }
    EXPECT_NE(helper.windows[0], helper.windows[1]);
}

TEST_F(PokerTableAppRoomTest, SendersSendTheirCommandsForTheTableAndEntry)
{
    logInAndListTables();
    if (HasFatalFailure())
        return;
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    ASSERT_NE(manager->openTableWindow(model.tables().getTableInfo(kTable), 1, true), nullptr);
    ASSERT_EQ(helper.windows.size(), 1u);
    ITableDialog* window = helper.windows.front();
    auto* options = dynamic_cast<Poker::gui::ITableDialogBase*>(window);
    model.requestSubscribeTable(kTable, 1, "", nullptr);

    window->sendSitOutNextBigBlind(true);
    window->sendSitOutNextBigBlind(false);
    window->sendAnte();
    options->setAutoPostBlinds(true);
    window->sendAutoPostBlinds();
    options->setAutoPostBlinds(false);
    window->sendAutoPostBlinds();
    window->sendWaitForBigBlind();
    // Confirming again while the first is pending sends nothing.
    window->confirmPlaying();
    window->confirmPlaying();
    const std::vector<std::string> expected{"1:19", "1:20", "1:30", "1:10", "1:11", "1:1", "1:14"};
    ASSERT_TRUE(eventually([&] { return playerCommands(1).size() >= expected.size(); })) << room.lastMessagesText();
    EXPECT_EQ(playerCommands(1), expected);
}

// Ticking the automatic confirmation while the confirm button shows confirms this hand first.
TEST_F(PokerTableAppRoomTest, AutoConfirmWhileTheConfirmButtonShowsSendsTheConfirmationFirst)
{
    logInAndListTables();
    if (HasFatalFailure())
        return;
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    ASSERT_TRUE(manager->openTable(model.tables().getTableInfo(kTable), 0, nullptr, true));
    ASSERT_EQ(helper.windows.size(), 1u);
    ITableDialog* window = helper.windows.front();
    auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(window);
    auto* common = dynamic_cast<Poker::forms::ITableDialogCommon*>(window);
    model.requestSubscribeTable(kTable, 0, "", nullptr);
    // The room seats the client at seat 0 in its first state.
    ASSERT_TRUE(eventually(
        [&]
        {
            base->moveToNextStep(false);
            const auto& state = window->gameDataHelper()->gameState();
            return state != nullptr && state->clientIdx == 0;
        }))
        << room.lastMessagesText();
    // The room's table is a Hold'em one, which gets no automatic confirm box from its skin set-up:
    // the test binds the box from the skin as a Chinese-poker table would.
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    Poker::scl::ICheckBox* autoConfirm = window->m_chkAutoConfirm.get();
    dialog->getResLoader().setupCheckBox(dynamic_cast<Poker::scl::IWindow*>(window), 11770,
                                         dialog->getSkinNodeName() + "/chkautoconfirm", 0x40,
                                         zad::base::CStringUtf8(), autoConfirm);
    ASSERT_TRUE(Poker::forms::ITableDialogCommon::isLive(window->m_chkAutoConfirm.get()));
    Poker::scl::IWindow* confirm = Poker::forms::ITableDialogCommon::windowOf(common->m_btnConfirmPlaying.get());
    ASSERT_TRUE(confirm != nullptr && confirm->isValid());
    confirm->setVisible(true);
    window->m_chkAutoConfirm->setChecked(true, false);
    window->sendAutoConfirm();
    confirm->setVisible(false);
    window->m_chkAutoConfirm->setChecked(false, false);
    window->sendAutoConfirm();
    const std::vector<std::string> expected{"0:14", "0:32", "0:33"};
    const auto confirmations = [&]
    {
        std::vector<std::string> out;
        for (const std::string& command : playerCommands(0))
        {
            if (command == "0:14" || command == "0:32" || command == "0:33")
                out.push_back(command);
        }
        return out;
    };
    ASSERT_TRUE(eventually([&] { return confirmations().size() >= expected.size(); })) << room.lastMessagesText();
    EXPECT_EQ(confirmations(), expected);
}

// A table window still open when the application object goes (a table the room sent the player
// to after the others were closed) goes with it, before the model it reads: the activation that
// passes to another window afterwards reaches no table.
TEST_F(PokerTableAppRoomTest, ATableWindowStillOpenGoesWithTheApplicationObject)
{
    logInAndListTables();
    if (HasFatalFailure())
        return;
    ASSERT_NE(manager->openTableWindow(manager->dataModel()->tables().getTableInfo(kTable), 0, true), nullptr);
    ASSERT_EQ(helper.windows.size(), 1u);
    Poker::gui::IPokerDialog* dialog = helper.dialogs.front();
    auto* form = dynamic_cast<Poker::scl::IForm*>(helper.windows.front());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(pokertabletest::activateTableWindow(*form));
    QPointer<QObject> native = form->formWindow()->object();
    QWindow other;
    other.resize(60, 40);
    other.show();
    ASSERT_TRUE(eventually([&] { return other.isExposed(); }));

    manager.reset();
    EXPECT_FALSE(Poker::gui::IPokerDialog::isAlive(dialog)) << "the window outlived its application object";
    // Its window, unbound at once, is deleted on the next pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(native.isNull());
    other.requestActivate();
    EXPECT_TRUE(eventually([&] { return other.isActive(); }));
    QCoreApplication::processEvents();
}

// The room's table plays the hand held at the client's turn (seat 0, ten minutes on its clock).
class PokerTableAppTurnTest : public PokerTableAppRoomTest
{
protected:
    zad::test::RoomScriptOptions roomOptions() const override
    {
        zad::test::RoomScriptOptions options = tablewindowtest::tenSeatRoomScript(kTable);
        zad::test::ScriptTable& table = options.tables.front();
        table.seats = 6;
        table.handFiles.clear();
        table.hands = {std::make_shared<const zad::test::Hand>(turnhand::queuedFlopTurn(kTable, kPlayer))};
        return options;
    }
    static constexpr std::uint32_t kPlayer = 1001;
};

// A table whose scene shows nothing new renders no frame for it. The client's turn runs on a clock
// that stands still: the countdown redraws its bar twenty times a second with what it already
// shows, and the window renders only the seat's blink; once the clock moves, the shorter bar is
// rendered.
TEST_F(PokerTableAppTurnTest, ATurnWhoseBarDoesNotMoveRendersNoFrame)
{
    zad::test::ManualClock clock(zad::base::clock::monotonicMs(), zad::base::clock::utcNowSeconds());
    logInAndListTables();
    if (HasFatalFailure())
        return;
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    ASSERT_TRUE(manager->openTable(model.tables().getTableInfo(kTable), 0, nullptr, true));
    ASSERT_EQ(helper.windows.size(), 1u);
    ITableDialog* window = helper.windows.front();
    auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(window);
    ASSERT_NE(base, nullptr);
    model.requestSubscribeTable(kTable, 0, "", nullptr);
    std::uint32_t acting = Poker::CClientGameStateBase::kNoSeat;
    ASSERT_TRUE(eventually(
        [&]
        {
            base->moveToNextStep(false);
            const auto& state = window->gameDataHelper()->gameState();
            if (state == nullptr || state->activeIdx >= state->seats.size() ||
                window->gameDataHelper()->remainingTurnMs(state->activeIdx) <= 0)
                return false;
            acting = state->activeIdx;
            return true;
        }))
        << room.lastMessagesText();
    Poker::gui::CTableQuickSceneBase* scene = base->scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->sceneItem(), nullptr);
    QQuickWindow* quick = scene->sceneItem()->window();
    ASSERT_NE(quick, nullptr);
    int frames = 0;
    QObject::connect(quick, &QQuickWindow::frameSwapped, quick, [&frames] { ++frames; });
    // What the step drew is on screen and no animation runs.
    ASSERT_TRUE(eventually([&] { return !scene->animationRunning(); }));
    pumpFor(500);
    ASSERT_NE(scene->seatItems(static_cast<int>(acting))->item("seatTimeBarImage"), nullptr)
        << "no countdown drawn at the acting seat";

    // The acting seat's frame blinks on the half-second turn tick, a change of its own: two frames
    // a second, and one more for a blink just before the count starts. The countdown's twenty
    // redraws a second show nothing new and render nothing.
    frames = 0;
    pumpFor(1000);
    EXPECT_LE(frames, 3) << "frames rendered while only the seat's frame blinked";
    EXPECT_GT(window->gameDataHelper()->remainingTurnMs(acting), 0);

    // A twentieth of the turn gone: the bar is drawn anew, and the window renders.
    Poker::scl::IStatic* bar = scene->seatItems(static_cast<int>(acting))->item("seatTimeBarImage");
    const auto barPicture = [bar] { return bar->images().cells().front().pixmap().cacheKey(); };
    const qint64 before = barPicture();
    const int framesBefore = frames;
    clock.advance(window->gameDataHelper()->turnDurationMs() / 20);
    EXPECT_TRUE(eventually([&] { return barPicture() != before && frames > framesBefore; }, 2000))
        << "the moved countdown was not drawn and rendered: " << frames - framesBefore << " frames, "
        << window->gameDataHelper()->remainingTurnMs(acting) << " ms left, animating "
        << scene->animationRunning() << ", bar item kept "
        << (scene->seatItems(static_cast<int>(acting))->item("seatTimeBarImage") == bar);
}

// The table without a hand of the room's: the seats are the room's seating.
class PokerTableAppSeatingTest : public PokerTableAppRoomTest
{
protected:
    zad::test::RoomScriptOptions roomOptions() const override
    {
        zad::test::RoomScriptOptions options = tablewindowtest::tenSeatRoomScript(kTable);
        for (zad::test::ScriptTable& table : options.tables) table.handFiles.clear();
        return options;
    }
};

// Away at both entries' windows: each shows "/btnback", and "/btnbackanywhere" while two windows
// are away; once the other window has gone, one table away is not enough for it. The back button
// coming up plays the away sound once when the "Sound" option is on.
TEST_F(PokerTableAppSeatingTest, TheBackAnywhereButtonShowsWhileTwoWindowsAreAway)
{
    constexpr std::uint32_t kAway = 0x1;
    constexpr std::int32_t kAwaySound = 4;
    logInAndListTables();
    if (HasFatalFailure())
        return;
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    // The client's entries away at seats 0 and 5.
    script->installSeating();
    script->setSeat(kTable, 0, {1001, "alice", 700, kAway, 0});
    script->setSeat(kTable, 5, {1001, "alice", 450, kAway, 1});
    // Entries have windows of their own at a fast-fold table.
    Poker::CTableInfo table = model.tables().getTableInfo(kTable);
    table.m_flags |= Poker::CTableInfoPermanent::kFlagF;
    ASSERT_NE(manager->openTableWindow(table, 0, true), nullptr);
    ASSERT_NE(manager->openTableWindow(table, 1, true), nullptr);
    ASSERT_EQ(helper.windows.size(), 2u);
    std::vector<Poker::forms::ITableDialogCommon*> windows;
    for (std::uint32_t entry : {0u, 1u})
    {
        ITableDialog* window = helper.windows[entry];
        auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(window);
        model.requestSubscribeTable(kTable, entry, "", nullptr);
        ASSERT_TRUE(eventually(
            [&]
            {
                base->moveToNextStep(false);
                const auto& state = window->gameDataHelper()->gameState();
                return state != nullptr && state->clientIdx == (entry == 0 ? 0u : 5u) &&
                       (state->seats[state->clientIdx].flags & kAway) != 0;
            }))
            << entry << room.lastMessagesText();
        windows.push_back(dynamic_cast<Poker::forms::ITableDialogCommon*>(window));
    }
    const auto shown = [](Poker::scl::CControlBitmap* button)
    {
        return Poker::forms::ITableDialogCommon::isLive(button) &&
               !Poker::forms::ITableDialogCommon::windowOf(button)->isHidden();
    };
    for (std::size_t entry = 0; entry < windows.size(); ++entry)
    {
        // The first window's refresh came while the second was not yet seated.
        windows[entry]->updateBackButtons();
        windows[entry]->updateBackButtons();
        EXPECT_TRUE(shown(windows[entry]->m_btnBack.get())) << entry;
        EXPECT_TRUE(shown(windows[entry]->m_btnBackAnywhere.get())) << entry;
    }
    // The back button that comes up plays the away sound once, and only with the "Sound" option
    // (a table plays its sounds while it is the active window).
    auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(helper.windows[0]);
    auto* options = dynamic_cast<Poker::gui::CGameOptionsHolder*>(helper.windows[0]);
    ASSERT_TRUE(pokertabletest::activateTableWindow(*dynamic_cast<Poker::scl::IForm*>(helper.windows[0])));
    for (const bool sound : {true, false})
    {
        options->setSound(sound);
        Poker::forms::ITableDialogCommon::windowOf(windows[0]->m_btnBack.get())->setVisible(false);
        base->clearPlayedSounds();
        windows[0]->updateBackButtons();
        windows[0]->updateBackButtons();
        EXPECT_TRUE(shown(windows[0]->m_btnBack.get()));
        const std::vector<std::int32_t>& sounds = base->playedSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kAwaySound), sound ? 1 : 0) << sound;
    }

    dynamic_cast<Poker::cc::ITableWindow*>(helper.windows[1])->closeTableWindow(-1);
    helper.windows.pop_back();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    windows[0]->updateBackButtons();
    EXPECT_TRUE(shown(windows[0]->m_btnBack.get()));
    EXPECT_FALSE(shown(windows[0]->m_btnBackAnywhere.get()));
}

// The cascade takes the table skin's sizes from a window that is laid out and deleted unshown:
// nothing is registered, and the windows are cascaded at the skin's design size.
TEST_F(PokerTableAppRoomTest, TheCascadeMeasuresTheTableSkinOnAWindowNeverShown)
{
    logInAndListTables();
    if (HasFatalFailure())
        return;
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    Poker::main::CProgramTableWindowServices services(*manager);
    manager->setTableWindowServices(&services);
    const std::size_t registered = manager->registeredDialogs().size();
    QSize design;
    QSize screen;
    ASSERT_TRUE(services.tableSkinSizes(design, screen));
    EXPECT_GT(design.width(), 0);
    EXPECT_GT(design.height(), 0);
    EXPECT_GT(screen.width(), 0);
    EXPECT_EQ(manager->registeredDialogs().size(), registered);

    Poker::CTableInfo table = model.tables().getTableInfo(kTable);
    table.m_flags |= Poker::CTableInfoPermanent::kFlagF;
    ASSERT_NE(manager->openTableWindow(table, 0, true), nullptr);
    ASSERT_NE(manager->openTableWindow(table, 1, true), nullptr);
    manager->tableLayouts().arrangeTablesCascade();
    const std::vector<QRect>& rects = manager->tableLayouts().layoutRects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].x() - rects[0].x(), 40);
    EXPECT_EQ(rects[1].size(), rects[0].size());
    manager->setTableWindowServices(nullptr);
}


// The browser as the desktop would start it: the addresses it was given.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

// The bank-up page is the room's configured address, opened through the application's web
// opening; an address of another scheme never reaches the desktop.
TEST_F(PokerTableAppRoomTest, TheBankUpPageOpensOnlyTheRoomsWebAddress)
{
    logInAndListTables();
    if (HasFatalFailure())
        return;
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    ASSERT_NE(manager->openTableWindow(model.tables().getTableInfo(kTable), 0, true), nullptr);
    ASSERT_EQ(helper.windows.size(), 1u);
    ITableDialog* window = helper.windows.front();
    struct Case
    {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://bankup.example.org/info", true},
        {"http://bankup.example.org/info", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    const char* const schemes[] = {"http", "https", "file", "javascript"};
    for (const Case& c : cases)
    {
        zad::base::xml::CXmlDocument document;
        document.parse(zad::base::CStringUtf8(
            (std::string(R"(<mini-config><custom-options><option name="BankUpInfoURL" value=")") + c.url +
             R"("/></custom-options><rate-table/></mini-config>)")
                .c_str()));
        model.miniConfig().load(document.root());
        OpenedUrls opened;
        for (const char* scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &opened, "open");
        window->showBankUpInfo();
        for (const char* scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
        ASSERT_EQ(opened.urls.size(), c.opened ? 1u : 0u)
            << c.url << " opened " << (opened.urls.empty() ? "" : opened.urls[0].toString().toStdString());
        if (c.opened)
        {
            EXPECT_EQ(opened.urls[0].host(), "bankup.example.org") << c.url;
            EXPECT_EQ(opened.urls[0].path(), "/info") << c.url;
        }
    }
}

// A second table window on the skin the first one loaded builds from what the first found: the
// pictures come from the shared cache and no skin file (description, text file) is read again,
// while the skin loaded anew is read afresh.
TEST_F(PokerTableAppRoomTest, ASecondTableWindowOnTheSameSkinDecodesNoPictureAndReadsNoSkinFile)
{
    logInAndListTables();
    if (HasFatalFailure())
        return;
    // Each entry has a window of its own at a fast-fold table: two windows of one skin.
    const Poker::CTableInfo table = fastFoldTable();
    const auto openShown = [&](std::uint32_t entry)
    {
        Poker::gui::IPokerDialog* window = manager->openTableWindow(table, entry, true);
        ASSERT_NE(window, nullptr) << entry;
        auto* native = dynamic_cast<Poker::scl::IWindow*>(window);
        ASSERT_NE(native, nullptr);
        EXPECT_TRUE(native->isValid()) << entry;
        EXPECT_FALSE(native->isHidden()) << entry;
        pumpFor(300);
    };
    const Poker::gui::CSkinFileReads firstBefore = Poker::gui::skinFileReads();
    openShown(0);
    if (HasFatalFailure())
        return;
    // The first window reads the table skin's information text, which the second one shows too.
    ASSERT_GT(Poker::gui::skinFileReads().resourceFilesRead, firstBefore.resourceFilesRead);

    const Poker::gui::CSkinFileReads reads = Poker::gui::skinFileReads();
    const Poker::scl::CImageCacheCounts pictures = Poker::scl::imageCacheCounts();
    openShown(1);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(helper.windows.size(), 2u);
    EXPECT_EQ(Poker::scl::imageCacheCounts().decoded, pictures.decoded) << "the second window decoded pictures";
    EXPECT_GT(Poker::scl::imageCacheCounts().reused, pictures.reused);
    EXPECT_EQ(Poker::gui::skinFileReads().descriptionsParsed, reads.descriptionsParsed)
        << "the second window parsed a skin description";
    EXPECT_EQ(Poker::gui::skinFileReads().resourceFilesRead, reads.resourceFilesRead)
        << "the second window read a skin file again";

    // The skin loaded again (a skin switch, a skin changed on disk) is read again for the next
    // window.
    Poker::gui::CTableSkinsManager& skins = Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr);
    skins.loadSkin(skins.skinFolder());
    const Poker::gui::CSkinFileReads reloaded = Poker::gui::skinFileReads();
    helper.closeLiveWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    openShown(0);
    if (HasFatalFailure())
        return;
    EXPECT_GT(Poker::gui::skinFileReads().resourceFilesRead, reloaded.resourceFilesRead)
        << "the skin loaded again kept its old text file";
}


// The room lists a second cash table beside the first.
class PokerTableAppTwoTablesTest : public PokerTableAppRoomTest
{
protected:
    zad::test::RoomScriptOptions roomOptions() const override
    {
        zad::test::RoomScriptOptions options = tablewindowtest::tenSeatRoomScript(kTable);
        zad::test::ScriptTable other = options.tables.front();
        other.id = kOther;
        other.name = "Ten Too";
        options.tables.push_back(other);
        return options;
    }
    static constexpr std::uint32_t kOther = kTable + 1;
};

// Tables given a table skin of their own, as the skins dialog gives one to "this table only": the
// second table on the skin the first one took parses no description, and a table on the skin the
// default manager loaded parses none either. What the tables read still follows their own skin
// and the language: the German variant of a button a skin has, chosen after they opened, moves
// the button on the tables of that skin alone.
TEST_F(PokerTableAppTwoTablesTest, TablesOnASkinAlreadyParsedParseNoDescriptionAndReadTheLanguageChosenAfter)
{
    logInAndListTables();
    if (HasFatalFailure())
        return;
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    ASSERT_TRUE(eventually([&] { return model.tables().getTableInfo(kOther).m_id == kOther; }))
        << room.lastMessagesText();

    // A copy of the table skin whose table information button has a German place of its own.
    zad::test::TestSkinCopy copy;
    const std::string file = "skins/table/base/res.xml";
    zad::test::copySkinNode(copy, file, "/table/btn-table-info", "btn-table-info.de");
    zad::test::setSkinAttribute(copy, file, "/table/btn-table-info.de/pos", "x", "100");
    const CStringUtf8 copied((copy.contentPath() + "skins/table/base").c_str());
    Poker::gui::CClientTableSkinsManager& tables = Poker::gui::CClientTableSkinsManager::instance();
    const CStringUtf8 base = tables.get(nullptr).skinFolder();
    // English and the default skins for every table again, also when a check fails.
    struct Restore
    {
        Poker::cc::CAppManager& manager;
        ~Restore()
        {
            manager.setStringsSuffix("");
            Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        }
    } restore{*manager};

    const auto open = [&](std::uint32_t id) -> Poker::scl::IWindow*
    {
        Poker::gui::IPokerDialog* window = manager->openTableWindow(model.tables().getTableInfo(id), 0, true);
        auto* native = dynamic_cast<Poker::scl::IWindow*>(window);
        pumpFor(300);
        return native != nullptr && native->isValid() ? native : nullptr;
    };
    // The skin for the table alone, then the notice the skins dialog sends it.
    const auto giveSkin = [&](std::uint32_t id, const CStringUtf8& folder)
    {
        Poker::forms::loadSkinForTable(tables, reinterpret_cast<const void*>(std::uintptr_t{id}), folder);
        auto notification = std::make_unique<Poker::cdm::CNotification>(Poker::gui::IPokerDialog::kScreenChanged, id);
        notification->setIntParam(2);
        model.notifications().push(std::move(notification));
        pumpFor(300);
    };
    const auto infoButtonX = [](Poker::scl::IWindow* window)
    {
        Poker::scl::IWindow* button = window->findChildById(11774);
        return button != nullptr ? button->windowRect().x : -1;
    };
    Poker::scl::IWindow* first = open(kTable);
    Poker::scl::IWindow* second = open(kOther);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::int32_t englishX = infoButtonX(first);
    ASSERT_GT(englishX, 0);

    // The descriptions parsed while a table takes a skin of its own.
    const auto parsesGiving = [&](std::uint32_t id, const CStringUtf8& folder)
    {
        const std::size_t before = Poker::gui::skinFileReads().descriptionsParsed;
        giveSkin(id, folder);
        return Poker::gui::skinFileReads().descriptionsParsed - before;
    };
    // The first table's skin is new to the process: it is parsed. The second table on the same
    // skin finds it parsed.
    EXPECT_EQ(parsesGiving(kTable, copied), 1u);
    EXPECT_EQ(parsesGiving(kOther, copied), 0u) << "the second table parsed the skin the first one had parsed";
    EXPECT_EQ(infoButtonX(first), englishX);
    EXPECT_EQ(infoButtonX(second), englishX);

    // German, chosen now: both tables on the copy show its German button place.
    manager->setStringsSuffix("de");
    pumpFor(300);
    const std::int32_t germanX = infoButtonX(first);
    EXPECT_LT(germanX, englishX) << "the first table kept the English place";
    EXPECT_EQ(infoButtonX(second), germanX) << "the second table kept the English place";

    // The second table back on the default skin, which has no German place: its own skin, parsed
    // already by the default manager; the first table keeps the copy's German place.
    EXPECT_EQ(parsesGiving(kOther, base), 0u) << "the table parsed the skin the default manager had parsed";
    EXPECT_EQ(infoButtonX(second), englishX);
    EXPECT_EQ(infoButtonX(first), germanX);
}

}  // namespace

}  // namespace zad_table_dialog_app_room_test

#include "table_dialog_app_room_test.moc"
