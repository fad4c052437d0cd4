// A replay asked of the scripted room reaches the player through the application object: the
// room's GameReplay, the data model's notification 82, CAppManager::openReplay and the program's
// replay window, registered under the table's replay key and re-used for the next hand; the
// selector dialog the live table and the replay window open, one per process.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdlib>

#include "app/manager/page_dialog_services.h"
#include "app/notification_pump.h"
#include "client/program_table_forms.h"
#include "client/program_windows.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/games_cache.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "config/core/string_bundle.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "history/hand_history_cash_tables_list_item_built_in_panel.h"
#include "history/hand_history_dialog.h"
#include "history/hand_history_panel.h"
#include "history/table_game_selector_dialog.h"
#include "history/table_game_selector_panel.h"
#include "history/table_replay_dialog.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "scl/grid.h"
#include "scl/image.h"
#include "scl/widget_button.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/window/table_dialog_base.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/history/replay_room_support.h"
#include "tests/support/hand_archive.h"
#include "tests/support/test_skin.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_window_helper.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_replay_app_room_test
{

namespace
{

using replaytest::kTable;
using replaytest::eventually;

// Each test starts logged in as alice on a live manager talking to the scripted room, with
// kTable's info in the data model and hands 6001 and 6002 in the room's archive. Requests return
// before their answers come, so tests poll the resulting state with eventually instead of checking
// it right after a call.
class ReplayAppRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the set-up would go on over a broken base.
        if (HasFatalFailure())
            return;
        zad::test::ensureSceneApplication();
        pokertabletest::loadAllTableSkins();
        // This setting lives in a process-wide singleton and would leak into later tests. The
        // simpleSocket member read the earlier value when the fixture was constructed, and
        // TearDown writes it back.
        config()->setEnableSimpleSocket(true);
        // The script and its handlers are in place before the model connects further down, so the
        // first login or list request already finds an answer.
        script = std::make_unique<zad::test::RoomScript>(room, http, replaytest::replayRoomOptions());
        script->installLogin();
        script->installLobbyLists();
        script->installTables();
        script->installHandHistory();
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        manager->passThrough = true;
        helper.app = manager.get();
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        // The services refer to the manager and the manager keeps a raw pointer to them. Neither
        // owns the other, which is why TearDown fixes the order in which they go.
        services = std::make_unique<Poker::main::CProgramTableWindowServices>(*manager);
        manager->setTableWindowServices(services.get());
        manager->notificationPump()->release();
        Poker::cdm::CClientDataModel& model = *manager->dataModel();
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        // Login and the app server connection are separate conditions, and both must hold before
        // the table list is requested.
        ASSERT_TRUE(eventually(
            [&] { return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected(); }))
            << room.lastMessagesText();
        model.requestTablesList('H', true, nullptr);
        // The lookup yields an info object, not a pointer to test for null, so arrival of the list
        // is recognised by the id inside it.
        ASSERT_TRUE(eventually([&] { return model.tables().getTableInfo(kTable).m_id == kTable; }))
            << room.lastMessagesText(10);
        // The archive files hands under a table info, so recording has to wait until the model has
        // received the table from the room.
        const Poker::CTableInfo info = model.tables().getTableInfo(kTable);
        // Tests rely on these two ids: the selector is expected to list 6002 in row 0 and 6001 in
        // row 1.
        for (std::uint32_t game : {6001u, 6002u})
        {
            const zad::test::Hand hand = replaytest::playedHand(game);
            for (const auto& message : hand.messages)
                script->handArchive().record(info, *message);
        }
    }
    // Runs after a failed SetUp too, hence the null checks. Windows are closed first, while the
    // manager and its data model still exist; the objects they depend on are released afterwards.
    void TearDown() override
    {
        if (auto* history = Poker::forms::CHandHistoryDialog::current())
            history->close(0);
        if (auto* selector = Poker::forms::CTableGameSelectorDialog::instance())
            selector->close(0);
        if (auto* replay = replayWindow())
            dynamic_cast<Poker::cc::ITableWindow*>(replay)->closeTableWindow(0);
        helper.closeLiveWindows();
        // Windows released with deleteLater are destroyed here, before the manager goes. Outside a
        // running event loop processEvents does not deliver deferred deletions by itself, so they
        // are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // The manager goes before the services, so the raw pointer it holds to them stays valid
        // through its destructor. The script follows once no client object is left to talk to it.
        manager.reset();
        services.reset();
        script.reset();
        // A second pass for deletions posted while the manager, services and script were being
        // destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    // Looks the window up afresh on each call, so it can be polled for opening and closing. Gives
    // null when SetUp stopped before the manager was built, which TearDown relies on.
    Poker::gui::IPokerDialog* replayWindow() { return manager ? manager->findPokerDialog("120_p_e", false) : nullptr; }
    // Reads the hand from the state the window holds, not from what was requested. Gives 0 when
    // there is no window, no game data or no state yet, so polling for an id such as 6001 simply
    // continues until the hand is loaded.
    std::uint32_t drawnGame()
    {
        auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(replayWindow());
        const auto* helper = base != nullptr ? base->gameData() : nullptr;
        return helper != nullptr && helper->gameState() != nullptr ? helper->gameState()->gameId : 0;
    }

    // Declared before the manager, which is constructed with its address, so it also outlives the
    // manager if members are destroyed without TearDown having reset it.
    pokertabletest::PokerWindowHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<Poker::main::CProgramTableWindowServices> services;
    // Initialised while the fixture is constructed, thus before SetUp changes the setting.
    bool simpleSocket = config()->enableSimpleSocket();
    // Two servers, the lobby and game1, both on protocol version 248. The lambda lets the version
    // be assigned on the second server's options inside the initialiser.
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(248), [] {
                                  zad::test::RoomServerOptions options{"game1"};
                                  options.protocolVersion = 248;
                                  return options;
                              }()}};
    zad::test::HttpServer http;
    // Holds on to room and http, so it is declared after both and destroyed before them.
    std::unique_ptr<zad::test::RoomScript> script;
};

// GetGameReplay answered with the hand's snapshots: 82, then the window, shown, registered under
// the table's replay key and stopped where the hand is over; a second hand re-uses it.
TEST_F(ReplayAppRoomTest, AnsweredReplayOpensTheWindowThroughTheApplication)
{
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    model.requestGameReplay(6001, nullptr);
    ASSERT_TRUE(eventually([&] { return replayWindow() != nullptr; })) << room.lastMessagesText(10);
    // The steps are counted in the model's games store, which shows that the answer was stored
    // there as well as drawn.
    EXPECT_GT(model.games().stepCount(6001), 2u);
    auto* replay = dynamic_cast<Poker::forms::ITableReplayDialog*>(replayWindow());
    ASSERT_NE(replay, nullptr);
    auto* native = dynamic_cast<Poker::scl::IWindow*>(replayWindow());
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(native->isValid());
    EXPECT_FALSE(native->isHidden());
    EXPECT_EQ(drawnGame(), 6001u);
    // Together these two flags say the window is standing at the end of the hand: not playing,
    // with a restart waiting.
    EXPECT_TRUE(replay->isRestartPending());
    EXPECT_FALSE(replay->isPlaying());

    Poker::gui::IPokerDialog* first = replayWindow();
    model.requestGameReplay(6002, nullptr);
    // Waiting for a window would succeed at once here, since the first one is still open with
    // 6001. The wait is therefore on the drawn hand, and the pointer comparison after it shows
    // that no second window was made.
    ASSERT_TRUE(eventually([&] { return drawnGame() == 6002u; })) << room.lastMessagesText(10);
    EXPECT_EQ(replayWindow(), first);
}

// A replay without snapshots opens nothing.
TEST_F(ReplayAppRoomTest, AReplayWithoutSnapshotsOpensNothing)
{
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    // No hand 6999 was recorded in SetUp, so the archive has no snapshots to answer with.
    model.requestGameReplay(6999, nullptr);
    ASSERT_TRUE(eventually([&] { return room.messages().size() > 0; }));
    // Something not happening cannot be waited for. The predicate never holds, so each of the 50
    // rounds runs to its limit of 10 and gives a late window time to appear before the check.
    for (int i = 0; i < 50; ++i)
        eventually([] { return false; }, 10);
    EXPECT_EQ(replayWindow(), nullptr);
}

// The selector lists the table's replay-ready hands newest first; the same dialog is re-targeted;
// Show opens the selected hand in the replay window.
TEST_F(ReplayAppRoomTest, TheSelectorListsAndOpensTheTablesHands)
{
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    Poker::main::CProgramTableForms forms;
    auto* selector = Poker::forms::CTableGameSelectorDialog::show(&model, manager->notificationPump(), kTable, 0, 0);
    ASSERT_NE(selector, nullptr);
    // The dialog is returned before its list is filled; the two hands come with the room's answer.
    ASSERT_TRUE(eventually([&] { return selector->data().games().size() == 2; })) << room.lastMessagesText(10);
    EXPECT_EQ(selector->data().games().front().gameId, 6002u);
    EXPECT_EQ(selector->data().games().back().gameId, 6001u);
    // No row has been selected yet, so there is nothing to show.
    EXPECT_EQ(selector->showButton()->isEnabled(), false);
    // The same pointer must come back for another table. The empty list is checked without
    // waiting, so 6002 and 6001 have to be dropped during the call itself, not when an answer for
    // 999 arrives.
    EXPECT_EQ(Poker::forms::CTableGameSelectorDialog::show(&model, manager->notificationPump(), 999, 0, 0), selector);
    EXPECT_EQ(selector->data().table(), 999u);
    EXPECT_TRUE(selector->data().games().empty());
    EXPECT_EQ(Poker::forms::CTableGameSelectorDialog::show(&model, manager->notificationPump(), kTable, 0, 0), selector);
    // Returning to kTable starts from an empty list again, so the two hands must be awaited a
    // second time before a row can be selected.
    ASSERT_TRUE(eventually([&] { return selector->data().games().size() == 2; }));
    // Row 1 is 6001, the older hand. Choosing it rather than row 0 makes the final check tell the
    // selected hand apart from the first in the list.
    selector->grid()->selectRow(1);
    // The selection was made from code, so the dialog is told to refresh before its button is
    // checked.
    selector->updateCaption();
    EXPECT_TRUE(selector->showButton()->isEnabled());
    // Its picture, for the eye.
    if (const char* folder = std::getenv("ZAD_REPLAY_PICTURES"))
    {
        Poker::scl::CImage image;
        if (static_cast<Poker::scl::IWindow*>(selector)->grab(image, Poker::scl::CPoint()))
            image.pixmap().save(QString(folder) + "/selector.png");
    }
    // Closing with 1 takes the place of pressing Show and leads to the replay of the selected row;
    // TearDown closes with 0 instead.
    selector->close(1);
    ASSERT_TRUE(eventually([&] { return drawnGame() == 6001u; })) << room.lastMessagesText(10);
    EXPECT_EQ(Poker::forms::CTableGameSelectorDialog::instance(), nullptr);
}

// A table window of the test table skin with the room's data model: what the selector panel is
// placed in.
class PanelHost : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    // Loads layout from the table skin but texts from the client skin, so a panel placed here
    // finds both its nodes and its strings.
    PanelHost(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : CWidgetPokerDialog(model, pump, nullptr, false)
    {
        const zad::base::CStringUtf8 root((zad::test::testSkinContentPath() + "skins/table/base").c_str());
        m_provider.setRoot(root);
        m_loader.load(Poker::gui::joinPaths(root, "res.xml"));
        // The selector's texts are the client skin's, which the program's table skins fall back to.
        m_strings.bundle.load(
            zad::base::CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base/strings.txt").c_str()));
    }
    Poker::gui::CResLoader& getResLoader() override { return m_loader; }
    CStringBundleHolder& getSkinStrings() const override { return m_strings; }
    zad::base::CStringUtf8 getSkinNodeName() const override { return "/insurance_host"; }
    zad::base::CStringUtf8 getDialogId() const override { return "selector panel host"; }

private:
    // Must stay ahead of m_loader, which is initialised with this member's address.
    Poker::gui::CResFSDataProvider m_provider;
    Poker::gui::CResLoader m_loader{&m_provider, nullptr};
    // Mutable because getSkinStrings is const yet hands out a non-const reference.
    mutable CStringBundleHolder m_strings;
};

// The selector panel of a phone-layout table lists the hands the room reports for the table and
// opens a tapped one: asked of the room, then shown in the table's replay window.
TEST_F(ReplayAppRoomTest, TheSelectorPanelOfAPhoneTableOpensATappedHand)
{
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    PanelHost host(&model, manager->notificationPump());
    host.createTopLevel(nullptr);
    host.showWindow(true);
    Poker::gui::CGameDataHelper table(model.tables().getTableInfo(kTable), 0, &model, false, false);
    // Set before the panel is created, because the panel picks its skin node by layout; the check
    // below expects the xphone node.
    table.setPhoneLayout(true);
    // The host is given a factory rather than a finished panel. The factory converts the selector
    // interface to IPokerPanel, and the test converts the result back to reach the list.
    Poker::gui::IPokerPanel* made = host.createPanel(
        &host,
        [&]() -> Poker::gui::IPokerPanel* {
            return dynamic_cast<Poker::gui::IPokerPanel*>(
                Poker::forms::ITableGameSelectorPanel::createInstance(0, host, nullptr, 1, &table));
        },
        false, false);
    ASSERT_NE(made, nullptr);
    made->showPanel();
    auto* panel = dynamic_cast<Poker::forms::ITableGameSelectorPanel*>(made);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(std::string(made->panelDialog()->getSkinNodeName().c_str()), "/tablegameselector_xphone");
    ASSERT_TRUE(eventually([&] { return panel->data().games().size() == 2; })) << room.lastMessagesText(10);
    EXPECT_EQ(panel->data().games().front().gameId, 6002u);
    EXPECT_EQ(std::string(panel->rowItemText(1, "leftText").c_str()), "Hand\n6001");
    // Its picture, for the eye.
    if (const char* folder = std::getenv("ZAD_REPLAY_PICTURES"))
    {
        // Turns the event loop for the full limit so that the panel is laid out and painted before
        // it is grabbed.
        eventually([] { return false; }, 500);
        if (auto* widget = qobject_cast<QWidget*>(host.object()))
            widget->grab().save(QString(folder) + "/selector_panel_xphone.png");
    }
    // Shows that the store does not yet hold the hand's states, so the click below has to fetch
    // them from the room.
    ASSERT_TRUE(model.games().hasNoStartedState(6001));
    // Row 1 is 6001, as the row text above confirmed, so the older hand must open and not the
    // first one listed.
    panel->onCellClick(panel->list(), 1, 0, Poker::scl::CPoint(10, 10));
    ASSERT_TRUE(eventually([&] { return drawnGame() == 6001u; })) << room.lastMessagesText(10);
}

// A hand of the hands history window replays through the application object: from the games
// store when it holds the hand, without asking the room again; otherwise asked for and opened
// by the room's answer.
TEST_F(ReplayAppRoomTest, AHandsHistoryRowReplaysFromTheStoreOrByAskingTheRoom)
{
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    const Poker::CTableInfo info = model.tables().getTableInfo(kTable);
    // Unlike the hands of SetUp, these are recorded with kAlice as well, and the hands history is
    // expected to list both.
    for (std::uint32_t game : {6101u, 6102u})
        for (const auto& message : replaytest::playedHand(game).messages)
            script->handArchive().record(info, *message, replaytest::kAlice);
    // 6101 is in the store already: asked for once and its window closed again.
    model.requestTableHandsHistory(kTable, nullptr);
    ASSERT_TRUE(eventually([&] { return model.games().isKnown(6101); })) << room.lastMessagesText(10);
    model.requestGameReplay(6101, nullptr);
    ASSERT_TRUE(eventually([&] { return drawnGame() == 6101u; })) << room.lastMessagesText(10);
    // Closed and awaited so that a later drawnGame() of 6101 can come only from a window opened by
    // the row click, not from this one.
    dynamic_cast<Poker::cc::ITableWindow*>(replayWindow())->closeTableWindow(0);
    ASSERT_TRUE(eventually([&] { return replayWindow() == nullptr; }));
    ASSERT_FALSE(model.games().hasNoStartedState(6101));
    // Counts the GetGameReplay messages the room received for one hand. For 6101 it gives 1 now
    // and must still give 1 after the row click; for 6102 it goes from 0 to 1.
    const auto replaysAsked = [&](const char* game) {
        std::size_t n = 0;
        for (const zad::test::RoomMessage& m : room.messages())
            if (m.typeName == "GetGameReplay" && m.field("gameId") == game)
                ++n;
        return n;
    };
    ASSERT_EQ(replaysAsked("6101"), 1u);

    auto* dialog = Poker::forms::CHandHistoryDialog::instance(&model, manager->notificationPump());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->panel(), nullptr);
    Poker::forms::CHandHistoryPanel& panel = *dialog->panel();
    panel.onClick(panel.button(Poker::forms::CHandHistoryPanel::kRequest));
    // Searches by game id on each call, because rows may move as answers arrive. Returns -1 while
    // the hand is not listed, which the wait below uses.
    const auto rowOf = [&](std::uint32_t game) {
        for (std::size_t row = 0; row < panel.shownCashHands().size(); ++row)
            if (panel.shownCashHands()[row].m_gameId == game)
                return static_cast<std::int32_t>(row);
        return -1;
    };
    ASSERT_TRUE(eventually([&] { return rowOf(6101) >= 0 && rowOf(6102) >= 0; })) << room.lastMessagesText(10);
    Poker::scl::CGrid* list = panel.grid(Poker::forms::CHandHistoryPanel::kCashList);
    ASSERT_NE(list, nullptr);
    const auto clickReplay = [&](std::uint32_t game) {
        // The returned text is dropped; the call is made for its effect on the control cell, ahead
        // of asking for the row's panel. That panel is then found by game id, not by row number.
        panel.getCellText(*list, rowOf(game), "control");
        auto* row = dynamic_cast<Poker::forms::CHandHistoryCashTablesListItemBuiltInPanel*>(
            panel.rowPanel(Poker::forms::CHandHistoryPanel::kCashList, game));
        // A failure here leaves the lambda alone, not the test; the wait after the call then fails
        // because the hand is never drawn.
        ASSERT_NE(row, nullptr);
        row->onClick(row->replayButton());
    };

    clickReplay(6101);
    ASSERT_TRUE(eventually([&] { return drawnGame() == 6101u; })) << room.lastMessagesText(10);
    // Checked once the window shows the hand, so a request sent on the way to opening it would
    // already be counted.
    EXPECT_EQ(replaysAsked("6101"), 1u) << "the stored hand was asked for again";

    clickReplay(6102);
    // The window still shows 6101 when the row is clicked, so the wait is on the hand changing to
    // 6102.
    ASSERT_TRUE(eventually([&] { return drawnGame() == 6102u; })) << room.lastMessagesText(10);
    EXPECT_EQ(replaysAsked("6102"), 1u);
}

// The pages of the reports the room sends, as the program's services would be given them.
class ReportRecorder : public Poker::cc::IPageDialogServices
{
public:
    bool showLuckySpin(Poker::gui::IPokerDialog*, bool) override { return false; }
    void runSupportDialog(Poker::gui::IPokerDialog*) override {}
    bool showBanneredDialog(Poker::gui::IPokerDialog*, const zad::base::CStringUtf8&,
                            const zad::base::CStringUtf8&) override
    {
        return false;
    }
    bool showTicketsDialog(Poker::gui::IPokerDialog*) override { return false; }
    // Notes the model before reading the text, so a report that throws still counts as a call. The
    // text "throw" leaves models one longer than pages and sends an exception into the
    // application.
    bool showGameReport(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed*,
                        const Poker::CMessage& report) override
    {
        models.push_back(model);
        const std::string html = report.valueHolder<zad::base::CStringUtf8>("html").value().c_str();
        if (html == "throw")
            throw zad::base::ELogicError("Wrong holder type:html");
        pages.push_back(html);
        return true;
    }
    std::vector<std::string> pages;
    std::vector<Poker::cdm::CClientDataModel*> models;
};

// A report the room sends reaches the report window through the application object, whoever
// asked for it; one that cannot be shown leaves the application running and the next one shows.
TEST_F(ReplayAppRoomTest, TheRoomsReportOpensThroughTheApplication)
{
    // Replies carry the id of the request in srcMsgId, which ties each report to the question it
    // answers.
    room.addRule(zad::test::RoomRule::on("GetGameReport").at("lobby").withReply([](const zad::test::RoomMessage& r) {
        auto reply = zad::test::GameRoom::create("GameReport");
        reply->uintHolder("srcMsgId").setValue(r.id);
        // Both branches have to be const char*. The string built for the other hands is a
        // temporary that lives until the end of this statement, long enough for setValue. Hand 13
        // gives "throw"; 6001 gives "<body>Hand #6001</body>".
        reply->valueHolder<zad::base::CStringUtf8>("html").setValue(
            r.field("gameId") == "13" ? "throw" : ("<body>Hand #" + r.field("gameId") + "</body>").c_str());
        return reply;
    }));
    ReportRecorder recorder;
    manager->setPageDialogServices(&recorder);
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    // The failing report is requested first, so the second one shows that the application still
    // handles reports after an exception.
    model.requestGameReport(13, nullptr);
    model.requestGameReport(6001, nullptr);
    // Waits on pages, not models: the report for 13 adds a model but no page, so waiting on models
    // could end before 6001 is shown.
    ASSERT_TRUE(eventually([&] { return !recorder.pages.empty(); })) << room.lastMessagesText(10);
    EXPECT_EQ(recorder.pages, std::vector<std::string>{"<body>Hand #6001</body>"});
    // Two calls, one for 13 and one for 6001, though a single page was kept.
    EXPECT_EQ(recorder.models.size(), 2u);
    EXPECT_EQ(recorder.models.back(), &model);
    // The recorder is a local while the manager lives on until TearDown, so the raw pointer is
    // withdrawn before the recorder is destroyed.
    manager->setPageDialogServices(nullptr);
}

}  // namespace

}  // namespace zad_replay_app_room_test
