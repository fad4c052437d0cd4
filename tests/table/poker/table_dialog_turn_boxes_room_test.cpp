// The boxes of the poker table window while the client's turn runs out, end to end: the scripted
// room, the data model and the application object that opens the real window (Qt Quick and Qt
// Widgets, the stake controls in their pop-up on both). At the client's turn a box is opened as a
// player opens it: the amount check (a raise of 99999 from the pop-up's own button), the fold
// question (fold while check is on offer), the buy-in (add money from the menu) or a server
// message. Then the turn runs out: the client's own countdown, then the room's time-out check.
// The boxes of the turn go with it, the others stay; the client goes on (no abort, no box of a
// past turn holding the window), and its next turn takes the player's check.
// The leave question (the window's leave button at the player's turn, the program's skinned box)
// stays while the turn runs out and the room moves on to the player's next turn, which asks for
// the player's attention while Yes is held down: the release answers it, and the player leaves.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "app/notification_pump_base.h"
#include "base/clock.h"
#include "client/program_seat_money_dialogs.h"
#include "client/program_windows.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "gui/action_button.h"
#include "gui/message_box_dialog.h"
#include "gui/poker_dialog_impl.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/message_box.h"
#include "scl/widget_button.h"
#include "scl/window.h"
#include "table/common/table_context_menu.h"
#include "table/dialogs/seat_cash_dialog.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/stake/table_stake_controls_container.h"
#include "table/panels/stake/table_stake_controls_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_dialog_stake.h"
#include "table/scene/table_quick_scene_base.h"
#include "table/window/table_dialog_base.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_builder.h"
#include "tests/support/http_server.h"
#include "tests/support/manual_clock.h"
#include "tests/support/room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_skin.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/poker/poker_window_helper.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_turn_boxes_room_test
{

namespace
{

using Poker::forms::ITableDialog;
using zad::base::CStringUtf8;
using zad::test::HandBuilder;

constexpr std::uint32_t kTable = 741;
constexpr std::uint32_t kMe = 1001;
constexpr std::uint32_t kMySeat = 0;
constexpr std::uint32_t kBobSeat = 4;
constexpr std::uint32_t kCarolSeat = 5;
constexpr std::int32_t kFold = 1;
constexpr std::int32_t kCheck = 2;
constexpr std::int32_t kBet = 8;
constexpr std::int32_t kRaise = 9;
// The client's time for a turn; the test's clock passes it at once.
constexpr int kTurnSeconds = 30;
constexpr int kWaitMs = 20000;
const QPoint kAway(795, 300);

bool eventually(const std::function<bool()>& condition, int deadlineMs = kWaitMs)
{
    return commontest::eventually(condition, deadlineMs);
}

enum class Box
{
    AmountCheck,
    FoldQuestion,
    BuyIn,
    ServerMessage,
};

struct BoxCase
{
    const char* name;
    bool widgets;
    Box box;
    // The box belongs to the turn and goes with it.
    bool goesWithTurn;
};

auto& tableSkins()
{
    return Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr);
}

class TurnBoxesRoomTest : public managertest::AppManagerHomeTest, public testing::WithParamInterface<BoxCase>
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        zad::test::ensureSceneApplication();
        pokertabletest::loadAllTableSkins();
        // The test skin with the stake controls' pop-up for both back ends (a Qt Quick window
        // takes it where the skin has its portrait variant too), as the shipped skin has it.
        skinCopy = std::make_unique<zad::test::TestSkinCopy>();
        zad::test::copySkinNode(*skinCopy, "skins/table/base/res.xml", "/stake_controls", "stake_controls_vertical");
        if (GetParam().widgets)
            zad::test::setSkinAttribute(*skinCopy, "skins/table/base/res.xml", "/table", "windowType", "widget");
        tableSkins().loadSkin(CStringUtf8((skinCopy->contentPath() + "skins/table/base").c_str()));
        config()->setEnableSimpleSocket(true);
        room = std::make_unique<zad::test::GameRoom>(std::vector<zad::test::RoomServerOptions>{
            zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}});
        zad::test::RoomScriptOptions options;
        zad::test::ScriptTable table;
        table.id = kTable;
        table.name = "Boxes";
        table.smallBlind = 5;
        table.bigBlind = 10;
        table.seats = 6;
        table.server = "game1";
        table.minBuyIn = 400;
        table.maxBuyIn = 2000;
        options.tables = {table};
        script = std::make_unique<zad::test::RoomScript>(*room, http, options);
        script->setSeat(kTable, kBobSeat, {12, "bob", 1000, 0, 0});
        script->setSeat(kTable, kCarolSeat, {13, "carol", 1000, 0, 0});
        script->installLogin();
        script->installLobbyLists();
        script->installTables();
        script->installSeating();
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        manager->passThrough = true;
        helper.app = manager.get();
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        services = std::make_unique<Poker::main::CProgramTableWindowServices>(*manager);
        manager->setTableWindowServices(services.get());
        moneyDialogs = std::make_unique<Poker::main::CProgramSeatMoneyDialogsInstall>(*manager);
        manager->notificationPump()->release();
    }
    void TearDown() override
    {
        clock.reset();
        helper.closeLiveWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        moneyDialogs.reset();
        if (manager)
            manager->setTableWindowServices(nullptr);
        manager.reset();
        services.reset();
        script.reset();
        room.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
        tableSkins().loadSkin(CStringUtf8((zad::test::testSkinContentPath() + "skins/table/base").c_str()));
        skinCopy.reset();
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    static Poker::gui::ITableDialogBase& base(ITableDialog& window)
    {
        return dynamic_cast<Poker::gui::ITableDialogBase&>(window);
    }
    static Poker::scl::IForm& form(ITableDialog& window) { return dynamic_cast<Poker::scl::IForm&>(window); }
    static const Poker::CClientGameStateBase* drawn(ITableDialog& window)
    {
        const Poker::gui::CGameDataHelperBase* data = base(window).gameData();
        return data != nullptr ? data->gameState().get() : nullptr;
    }
    static bool idleAt(ITableDialog& window, const std::function<bool(const Poker::CClientGameStateBase&)>& state)
    {
        const Poker::CClientGameStateBase* now = drawn(window);
        const Poker::gui::CTableQuickSceneBase* scene = base(window).scene();
        return now != nullptr && state(*now) && (scene == nullptr || !scene->animationRunning());
    }
    static Poker::scl::IButton* actionButton(ITableDialog& window, std::int32_t action)
    {
        auto& common = dynamic_cast<Poker::forms::ITableDialogCommon&>(window);
        for (const auto& each : common.m_actionButtons)
        {
            auto* native = dynamic_cast<Poker::scl::IButton*>(each.get());
            if (each->currentAction() == action && native != nullptr && native->buttonWindow()->isValid() &&
                !native->buttonWindow()->isHidden())
                return native;
        }
        return nullptr;
    }
    static Poker::forms::CTableStakeControls* stake(ITableDialog& window)
    {
        return dynamic_cast<Poker::forms::CTableStakeControls*>(window.stakeControls.get());
    }
    static void click(ITableDialog& window, QPoint at)
    {
        QObject* object = dynamic_cast<Poker::scl::IWindow*>(&window)->object();
        if (auto* widget = qobject_cast<QWidget*>(object))
        {
            QTest::mouseMove(widget, at);
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseMove(widget, kAway);
            return;
        }
        QQuickWindow* quick = qobject_cast<QQuickWindow*>(object);
        if (quick == nullptr)
            if (auto* item = qobject_cast<QQuickItem*>(object))
                quick = item->window();
        ASSERT_NE(quick, nullptr);
        QTest::mouseMove(quick, at);
        QTest::mouseClick(quick, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(quick, kAway);
    }
    static QPoint pointOverSeat(ITableDialog& window, std::uint32_t seat)
    {
        Poker::gui::ITableDialogBase& table = base(window);
        const std::int32_t position = table.graphicsData()->drawnPosition(static_cast<std::int32_t>(seat));
        const auto& record = table.graphicsData()->seats.at(static_cast<std::size_t>(position));
        const QPoint middle(record.left() + record.width / 2, record.top() + record.height / 2);
        for (int d = 0; d < 40; d += 2)
            for (const QPoint& at : {middle + QPoint(-d, 0), middle + QPoint(d, 0), middle + QPoint(0, -d),
                                     middle + QPoint(0, d)})
                if (table.seatAtPoint(at) == static_cast<std::uint32_t>(position))
                    return at;
        return QPoint(-1, -1);
    }
    std::vector<std::string> plays() const
    {
        std::vector<std::string> out;
        for (const auto& message : room->messages())
            if (message.typeName == "PlayEx" && message.field("tableId") == std::to_string(kTable))
                out.push_back(message.field("action") + " " + message.field("funds"));
        return out;
    }

    // Logged in, the table opened by the application object and the client seated by a click on
    // its free seat (quick seating, 100 big blinds).
    ITableDialog* openSeated()
    {
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room->port("lobby")));
        model().login("alice", "s3cret", "", '_', nullptr);
        EXPECT_TRUE(eventually(
            [&] { return model().loginState().isLoggedIn() && model().gameServers().isAppServerConnected(); }))
            << room->lastMessagesText();
        model().requestTablesList('H', true, nullptr);
        EXPECT_TRUE(eventually([&] { return model().tables().getTableInfo(kTable).m_id == kTable; }))
            << room->lastMessagesText();
        const std::size_t before = helper.windows.size();
        EXPECT_TRUE(manager->openTable(model().tables().getTableInfo(kTable), 0, nullptr, true));
        if (helper.windows.size() != before + 1)
        {
            ADD_FAILURE() << "no window for the table";
            return nullptr;
        }
        ITableDialog* window = helper.windows.back();
        const bool watching = eventually(
            [&]
            {
                const auto* state = drawn(*window);
                return state != nullptr && state->tableId == kTable && state->seats.size() == 6 &&
                       state->seats[kBobSeat].id == 12 && idleAt(*window, [](const auto&) { return true; });
            });
        EXPECT_TRUE(watching) << room->lastMessagesText();
        if (!watching)
            return nullptr;
        base(*window).setQuickSeatingEnabled(true);
        base(*window).setQuickSeatingAmountInBb(100);
        const QPoint at = pointOverSeat(*window, kMySeat);
        EXPECT_NE(at, QPoint(-1, -1)) << "no point over the free seat";
        click(*window, at);
        const bool seated = eventually(
            [&]
            {
                const auto* state = drawn(*window);
                return state != nullptr && state->clientIdx == kMySeat &&
                       (state->seats[kMySeat].flags & Poker::CBaseSeat::kReserved) == 0 &&
                       state->seats[kMySeat].cash == 1000;
            });
        EXPECT_TRUE(seated) << room->lastMessagesText();
        return seated ? window : nullptr;
    }

    // The hand to the client's turn in the big blind: bob on the button and carol in the small
    // blind call; the client may fold, check or raise 10 to 990 more, for kTurnSeconds.
    void dealToTurn(HandBuilder& b)
    {
        b.table(kTable).gameId(9301).seats(6).blinds(5, 10);
        b.sit(kMySeat, kMe, "alice", 1000).sit(kBobSeat, 12, "bob", 1000).sit(kCarolSeat, 13, "carol", 1000);
        b.client(kMySeat).button(kBobSeat).start();
        b.post(kCarolSeat, "sb", 5).post(kMySeat, "bb", 10);
        b.deal(kMySeat, {"As", "Kd"}).deal(kBobSeat, {"7c", "7d"}).deal(kCarolSeat, {"2h", "9s"});
        b.turn(kBobSeat).act(kBobSeat, "call", 10).turn(kCarolSeat).act(kCarolSeat, "call", 5);
        HandBuilder::TurnBounds bounds;
        bounds.call = 0;
        bounds.minRaise = 10;
        bounds.maxRaise = 990;
        bounds.step = 10;
        bounds.seconds = kTurnSeconds;
        bounds.actions = {kFold, kCheck, kRaise};
        b.turn(kMySeat, bounds);
    }
    // After the client's check at the turn above: the flop, carol checks, and the client's turn
    // again, where it may fold, check or bet 10 to 1000.
    zad::test::Hand checkedToTheFlopsTurn(HandBuilder& b)
    {
        b.act(kMySeat, "check").collect().board({"Ah", "8h", "Jd"});
        b.turn(kCarolSeat).act(kCarolSeat, "check");
        HandBuilder::TurnBounds bounds;
        bounds.call = 0;
        bounds.minRaise = 10;
        bounds.maxRaise = 1000;
        bounds.step = 10;
        bounds.seconds = kTurnSeconds;
        bounds.actions = {kFold, kCheck, kBet};
        b.turn(kMySeat, bounds);
        zad::test::Hand hand;
        hand.messages = b.take();
        return hand;
    }

    // The buy-in (add money) dialog the window opened, while it stands.
    static Poker::forms::CSeatCashDialog* buyIn()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (!widget->isVisible())
                continue;
            auto* dialog =
                dynamic_cast<Poker::forms::CSeatCashDialog*>(Poker::scl::IForm::fromWindow(Poker::scl::IWindow::fromObject(widget)));
            if (dialog != nullptr)
                return dialog;
        }
        return nullptr;
    }
    // The case's box stands.
    bool boxStands(ITableDialog& window) const
    {
        return GetParam().box == Box::BuyIn ? buyIn() != nullptr : form(window).hasMessageBoxes();
    }

    // The box opened as the player (or the room) opens it at the turn.
    void openBox(ITableDialog& window)
    {
        switch (GetParam().box)
        {
            case Box::AmountCheck:
            {
                Poker::forms::CTableStakeControls* controls = stake(window);
                ASSERT_NE(controls, nullptr);
                ASSERT_TRUE(controls->inPanel()) << "the pop-up's own raise button is the one pressed";
                actionButton(window, kRaise)->click();
                ASSERT_TRUE(eventually([controls] { return controls->isShown(); }));
                pokertabletest::typeIntoEdit(controls->container()->cashEdit()->editWindow(), "99999");
                auto* panel = dynamic_cast<Poker::forms::ITableStakeControlsPanel*>(controls->panel());
                ASSERT_NE(panel, nullptr);
                // The pop-up's Raise: the button's own click handler (on Qt Quick, its QML
                // handler) asks for the check.
                panel->okButton()->click();
                break;
            }
            case Box::FoldQuestion:
                actionButton(window, kFold)->click();
                break;
            case Box::BuyIn:
                form(window).onMenuCommand(nullptr, nullptr, Poker::forms::TableMenuCommand::kGetMoney);
                break;
            case Box::ServerMessage:
            {
                auto notice = zad::test::GameRoom::create("NotifyFromServer");
                zad::test::GameRoom::setField(*notice, "message", "The room closes for maintenance at midnight.");
                zad::test::GameRoom::setField(*notice, "resultCode", "0");
                room->push("game1", std::move(notice));
                break;
            }
        }
    }

    // The turn runs out with the box standing: the client's countdown ends, then the room checks
    // for the client and plays on to the client's next turn, on the flop, held there for its
    // check. Runs from the event loop: a box that waits keeps the test's own code from running.
    void timeOut(ITableDialog& window, HandBuilder& b)
    {
        const Poker::gui::CGameDataHelperBase* data = base(window).gameData();
        EXPECT_TRUE(boxStands(window)) << "the box stands at the turn";
        EXPECT_TRUE(data->canClientAct());
        clock->advance((kTurnSeconds + 1) * 1000);
        EXPECT_TRUE(eventually([&] { return !data->canClientAct() && actionButton(window, kRaise) == nullptr; }))
            << "the client's countdown ends the turn";
        zad::test::Hand toNextTurn = checkedToTheFlopsTurn(b);
        b.act(kMySeat, "check").turn(kBobSeat);
        zad::test::Hand checked;
        checked.messages = b.take();
        EXPECT_EQ(script->playHandToTurn(kTable, toNextTurn, {kCheck, 0}, checked), 1u);
        nextTurnDrawn = eventually(
            [&]
            {
                return idleAt(window, [](const auto& s) { return s.roundN >= 1 && s.activeIdx == kMySeat; }) &&
                       actionButton(window, kCheck) != nullptr;
            });
        EXPECT_TRUE(nextTurnDrawn) << "the client's next turn" << room->lastMessagesText();
        standsAfterTurn = boxStands(window);
        modalAfterTurn = QApplication::activeModalWidget() != nullptr;
        // The boxes that stay are answered now, as the player does (a waiting one lets the test
        // go on); the room's notice has the application's box beside the window's.
        if (standsAfterTurn)
        {
            if (Poker::forms::CSeatCashDialog* dialog = buyIn())
                dialog->close(0);
            else
                form(window).closeMessageBoxes();
        }
        timedOut = true;
    }

    pokertabletest::PokerWindowHelper helper;
    std::unique_ptr<zad::test::TestSkinCopy> skinCopy;
    bool simpleSocket = config()->enableSimpleSocket();
    std::unique_ptr<zad::test::GameRoom> room;
    zad::test::HttpServer http;
    std::unique_ptr<zad::test::RoomScript> script;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<Poker::main::CProgramTableWindowServices> services;
    std::unique_ptr<Poker::main::CProgramSeatMoneyDialogsInstall> moneyDialogs;
    std::unique_ptr<zad::test::ManualClock> clock;
    bool timedOut = false;
    bool nextTurnDrawn = false;
    bool standsAfterTurn = false;
    bool modalAfterTurn = false;
};

TEST_P(TurnBoxesRoomTest, TheTurnsBoxesGoWithItTheOthersStayAndTheNextTurnIsPlayed)
{
    const BoxCase& c = GetParam();
    ITableDialog* window = openSeated();
    ASSERT_NE(window, nullptr);
    HandBuilder b;
    dealToTurn(b);
    zad::test::Hand toTurn;
    toTurn.messages = b.take();
    ASSERT_EQ(script->playHand(kTable, toTurn), 1u);
    ASSERT_TRUE(eventually(
        [&]
        {
            return idleAt(*window, [](const auto& s) { return s.activeIdx == kMySeat; }) &&
                   actionButton(*window, kRaise) != nullptr;
        }))
        << room->lastMessagesText();
    // From here the test moves the clock: the turn's time passes when the test says so.
    clock = std::make_unique<zad::test::ManualClock>(zad::base::clock::monotonicMs(), zad::base::clock::utcNowSeconds());

    // The turn runs out once the box stands, from the event loop (inside the box's own loop
    // when it waits).
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout,
                     [&]
                     {
                         if (!boxStands(*window))
                             return;
                         watch.stop();
                         timeOut(*window, b);
                     });
    watch.start();
    openBox(*window);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(eventually([&] { return timedOut; })) << c.name << ": the box never stood";
    ASSERT_TRUE(nextTurnDrawn);
    EXPECT_EQ(standsAfterTurn, !c.goesWithTurn) << c.name;
    if (c.goesWithTurn)
    {
        EXPECT_FALSE(modalAfterTurn) << "no box of the past turn holds the window";
    }
    EXPECT_TRUE(plays().empty()) << "nothing was played for the client at the turn that ran out";

    // The next turn is the player's: the check goes to the room.
    QCoreApplication::processEvents();
    EXPECT_FALSE(boxStands(*window));
    Poker::scl::IButton* check = actionButton(*window, kCheck);
    ASSERT_NE(check, nullptr);
    check->click();
    EXPECT_TRUE(eventually([&] { return !script->isHeldAtTurn(kTable); }))
        << ::testing::PrintToString(plays()) << " refused " << ::testing::PrintToString(script->refusedPlays());
    EXPECT_EQ(plays(), std::vector<std::string>{"2 0"});
    EXPECT_TRUE(Poker::gui::IPokerDialog::isAlive(helper.dialogs.front()));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TurnBoxesRoomTest,
    testing::Values(BoxCase{"QuickAmountCheck", false, Box::AmountCheck, true},
                    BoxCase{"WidgetsAmountCheck", true, Box::AmountCheck, true},
                    BoxCase{"QuickFoldQuestion", false, Box::FoldQuestion, true},
                    BoxCase{"WidgetsFoldQuestion", true, Box::FoldQuestion, true},
                    BoxCase{"QuickBuyIn", false, Box::BuyIn, false},
                    BoxCase{"WidgetsBuyIn", true, Box::BuyIn, false},
                    BoxCase{"QuickServerMessage", false, Box::ServerMessage, false},
                    BoxCase{"WidgetsServerMessage", true, Box::ServerMessage, false}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });


// The leave question over the window while the turn moves on, on both back ends.
class LeaveQuestionRoomTest : public TurnBoxesRoomTest
{
protected:
    void TearDown() override
    {
        Poker::scl::setSkinnedMessageBoxes(false);
        Poker::gui::setMessageBoxFormFactory(nullptr);
        TurnBoxesRoomTest::TearDown();
    }

    // The program's skinned question box while it stands.
    static Poker::gui::CMessageBoxDialog* question()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (!widget->isVisible())
                continue;
            auto* box = dynamic_cast<Poker::gui::CMessageBoxDialog*>(
                Poker::scl::IForm::fromWindow(Poker::scl::IWindow::fromObject(widget)));
            if (box != nullptr)
                return box;
        }
        return nullptr;
    }
    std::size_t leaves() const
    {
        std::size_t count = 0;
        for (const auto& message : room->messages())
            if (message.typeName == "LeaveTable" && message.field("tableId") == std::to_string(kTable))
                ++count;
        return count;
    }

    // Runs in the question's own loop: the turn runs out (the client's countdown), then Yes is
    // pressed and, while it is held, the room plays on to the player's next turn; then Yes is
    // released. The player leaving in a hand folds it.
    void answerWhileTheTurnMovesOn(ITableDialog& window, HandBuilder& b)
    {
        Poker::gui::CMessageBoxDialog* box = question();
        ASSERT_NE(box, nullptr) << "the program's leave question";
        QPointer<QWidget> yes = qobject_cast<QWidget*>(box->yesButton()->buttonWindow()->object());
        ASSERT_FALSE(yes.isNull());
        const Poker::gui::CGameDataHelperBase* data = base(window).gameData();
        EXPECT_TRUE(data->canClientAct());
        clock->advance((kTurnSeconds + 1) * 1000);
        EXPECT_TRUE(eventually([&] { return !data->canClientAct() && actionButton(window, kRaise) == nullptr; }))
            << "the client's countdown ends the turn";
        EXPECT_EQ(question(), box) << "the turn's end leaves the leave question standing";
        const QPoint middle = yes->rect().center();
        QTest::mousePress(yes.data(), Qt::LeftButton, Qt::NoModifier, middle);
        // The room checks for the player and gives it the next turn, on the flop: the table asks
        // for the player's attention.
        zad::test::Hand toNextTurn = checkedToTheFlopsTurn(b);
        b.act(kMySeat, "fold").turn(kBobSeat);
        zad::test::Hand folded;
        folded.messages = b.take();
        EXPECT_EQ(script->playHandToTurn(kTable, toNextTurn, {kFold, 0}, folded), 1u);
        EXPECT_TRUE(eventually(
            [&]
            {
                return idleAt(window, [](const auto& s) { return s.roundN >= 1 && s.activeIdx == kMySeat; }) &&
                       actionButton(window, kCheck) != nullptr;
            }))
            << "the client's next turn" << room->lastMessagesText();
        QCoreApplication::processEvents();
        ASSERT_FALSE(yes.isNull()) << "the question went while Yes was held";
        QTest::mouseRelease(yes.data(), Qt::LeftButton, Qt::NoModifier, middle);
        QCoreApplication::processEvents();
        yesTaken = question() == nullptr;
        // A question left standing would hold the test in its loop.
        if (!yesTaken)
            form(window).closeMessageBoxes();
    }

    bool yesTaken = false;
};

TEST_P(LeaveQuestionRoomTest, YesHeldWhileTheTurnMovesOnLeavesTheTable)
{
    Poker::gui::installMessageBoxDialogFactory();
    Poker::scl::setSkinnedMessageBoxes(true);
    ITableDialog* window = openSeated();
    ASSERT_NE(window, nullptr);
    Poker::gui::IPokerDialog* dialog = helper.dialogs.back();
    HandBuilder b;
    dealToTurn(b);
    zad::test::Hand toTurn;
    toTurn.messages = b.take();
    ASSERT_EQ(script->playHand(kTable, toTurn), 1u);
    ASSERT_TRUE(eventually(
        [&]
        {
            return idleAt(*window, [](const auto& s) { return s.activeIdx == kMySeat; }) &&
                   actionButton(*window, kRaise) != nullptr;
        }))
        << room->lastMessagesText();
    clock = std::make_unique<zad::test::ManualClock>(zad::base::clock::monotonicMs(), zad::base::clock::utcNowSeconds());

    bool answered = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout,
                     [&]
                     {
                         if (question() == nullptr)
                             return;
                         watch.stop();
                         answerWhileTheTurnMovesOn(*window, b);
                         answered = true;
                     });
    watch.start();
    // The window's own leave button, as the player clicks it.
    auto* leave = dynamic_cast<Poker::scl::IButton*>(
        dynamic_cast<Poker::scl::IWindow*>(window)->findChildById(Poker::gui::ITableDialogBase::kLeaveButtonId));
    ASSERT_NE(leave, nullptr);
    leave->click();
    ASSERT_TRUE(eventually([&] { return answered; })) << "the leave question never stood";
    EXPECT_TRUE(yesTaken) << "the question stayed after its Yes";
    EXPECT_TRUE(eventually([&] { return !Poker::gui::IPokerDialog::isAlive(dialog) && leaves() == 1; }))
        << "the player left the table: " << room->lastMessagesText();
}

// Only each case's back end counts here: the box is the leave question.
INSTANTIATE_TEST_SUITE_P(Question, LeaveQuestionRoomTest,
                         testing::Values(BoxCase{"Quick", false, Box::ServerMessage, false},
                                         BoxCase{"Widgets", true, Box::ServerMessage, false}),
                         [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zad_table_dialog_turn_boxes_room_test
