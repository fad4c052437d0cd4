// The client's turn at the scripted room, in the poker table window on both back ends: the room
// gives the seated client its turn with the actions it may take and their bounds; the window
// shows the action buttons; a click on one sends one PlayEx that the room reads back with the
// action and the chips it moves, and a fold while check is on offer goes only once the player
// answers the question. The turn runs at protocol 248 and at 185, the oldest a game server
// speaks.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <chrono>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include "app/game_options_holder.h"
#include "app/notification_pump_base.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "gui/action_button.h"
#include "gui/change_cash_button.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/window.h"
#include "services/skinned/sound_provider.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_funds.h"
#include "table/panels/stake/change_cash_buttons_group.h"
#include "table/panels/stake/table_stake_controls_container.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_dialog_stake.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_builder.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/temporary_app_home.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/poker/queued_turn_hand.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_turn_room_test
{

namespace
{

using commontest::eventually;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 721;
// The same table at fixed limit.
constexpr std::uint32_t kLimitTable = 722;
// No-limit tables of blinds 1/2, 2/4 and 10/20.
constexpr std::uint32_t kTable12 = 731;
constexpr std::uint32_t kTable24 = 732;
constexpr std::uint32_t kTable1020 = 733;
constexpr std::uint32_t kMe = 1001;
constexpr std::int32_t kFold = 1;
constexpr std::int32_t kCheck = 2;
constexpr std::int32_t kRaise = 9;
constexpr std::int32_t kFoldAnswerYes = 5;
// The turn behind the queued steps of a whole hand, drawn on a loaded machine.
constexpr int kTurnShownMs = 60000;

// The real window; only the fold question is answered by the test instead of a player.
template <typename B>
class TurnWindow : public B
{
public:
    using B::B;
    void messageBoxAsync(std::int32_t, const CStringUtf8& text, const CStringUtf8&, bool, bool,
                         const CStringUtf8&, bool, Poker::scl::FormFinishedCallback onAnswer,
                         const CStringUtf8&, const CStringUtf8&) override
    {
        questions.push_back(text.c_str());
        pendingAnswer = std::move(onAnswer);
    }
    std::int32_t messageBox(std::int32_t, const CStringUtf8& text, const CStringUtf8&, bool, bool,
                            const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        warnings.push_back(text.c_str());
        return 1;
    }
    using B::applicationOptions;
    using B::hideActionButtons;
    // The player's tick of a pre-action box, given just before the window's pass at the turn
    // looks for one (the hand's new rounds clear the boxes, so it comes late in the hand).
    bool performAutoAction() override
    {
        if (tickBeforeTurn)
        {
            tickBeforeTurn();
            tickBeforeTurn = nullptr;
        }
        return B::performAutoAction();
    }

    // The scene's step animations, counted as they start.
    void onTableSceneAnimationStarted(Poker::gui::CTableQuickSceneBase* scene, int kind) override
    {
        if (kind == 0)
            ++stepAnimations;
        B::onTableSceneAnimationStarted(scene, kind);
    }

    std::function<void()> tickBeforeTurn;
    int stepAnimations = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> questions;
    Poker::scl::FormFinishedCallback pendingAnswer;
};

template <typename W, std::uint32_t Version>
struct TurnEnd
{
    using Window = TurnWindow<W>;
    static constexpr std::uint32_t kVersion = Version;
};
struct WidgetsEnd : TurnEnd<Poker::forms::CWidgetTableDialog, 248>
{
    static constexpr const char* kName = "widgets";
};
struct QuickEnd : TurnEnd<Poker::forms::CQuickTableDialog, 248>
{
    static constexpr const char* kName = "quick";
};
// The same ends at the oldest protocol the client speaks with a game server.
struct WidgetsEnd185 : TurnEnd<Poker::forms::CWidgetTableDialog, 185>
{
    static constexpr const char* kName = "widgets185";
};
struct QuickEnd185 : TurnEnd<Poker::forms::CQuickTableDialog, 185>
{
    static constexpr const char* kName = "quick185";
};
struct EndNames
{
    template <typename End>
    static std::string GetName(int)
    {
        return End::kName;
    }
};

// A six-seat no-limit Hold'em table of blinds 5/10 on the room's game server, the same at fixed
// limit, and no-limit tables of the local room's stakes 1/2, 2/4 and 10/20.
zad::test::RoomScriptOptions turnRoomOptions(std::uint32_t version)
{
    zad::test::RoomScriptOptions options;
    options.protocolVersion = version;
    zad::test::ScriptTable table;
    table.id = kTable;
    table.name = "Turn";
    table.smallBlind = 5;
    table.bigBlind = 10;
    table.seats = 6;
    table.server = "game1";
    zad::test::ScriptTable limit = table;
    limit.id = kLimitTable;
    limit.name = "Turn limit";
    limit.potType = 'F';
    options.tables = {table, limit};
    for (const auto& [id, small, big] : {std::tuple<std::uint32_t, std::int64_t, std::int64_t>{kTable12, 1, 2},
                                         {kTable24, 2, 4},
                                         {kTable1020, 10, 20}})
    {
        zad::test::ScriptTable stakes = table;
        stakes.id = id;
        stakes.name = "Turn " + std::to_string(small) + "/" + std::to_string(big);
        stakes.smallBlind = small;
        stakes.bigBlind = big;
        options.tables.push_back(stakes);
    }
    return options;
}

zad::test::RoomServerOptions gameServer(std::uint32_t version)
{
    zad::test::RoomServerOptions options{"game1"};
    options.protocolVersion = version;
    // The client speaks the version the server announces; unannounced, it would speak its newest.
    options.announceVersion = true;
    return options;
}

template <typename End>
class PokerTableTurnRoomTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }
    void SetUp() override
    {
        config()->setEnableSimpleSocket(true);
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        pump = std::make_unique<Poker::cc::CNotificationPumpBase>(&model, false);
        pump->release();
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        ASSERT_TRUE(eventually(
            [this] { return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected(); }))
            << room.lastMessagesText();
        model.requestTablesList('H', true, nullptr);
        ASSERT_TRUE(eventually([this] { return model.tables().getTableInfo(kTable).m_id == kTable; }))
            << room.lastMessagesText(10) << faultsText();
    }
    void TearDown() override
    {
        window.reset();
        pump.reset();
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config()
    {
        return Poker::common::CPokerConfiguration::instance();
    }

    // The window watching the table, with stake controls holding the amount the player typed
    // (`standIn`) or with the window's own.
    void watch(bool standIn = true)
    {
        const Poker::CTableInfo info = model.tables().getTableInfo(tableId);
        window = std::make_unique<Window>(&model, pump.get(), info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        if (standIn)
        {
            auto stake = std::make_unique<pokertabletest::StakeControlsStandIn>();
            typed = stake.get();
            window->stakeControls = std::move(stake);
        }
        window->applicationOptions()->setDontConfirmFold(false);
        model.requestSubscribeTable(tableId, 0, "", nullptr);
        ASSERT_TRUE(eventually([this] { return script.watchers(tableId).size() == 1; }))
            << room.lastMessagesText(10);
    }
    // The room deals a hand in which the client, big blind at seat 0, gets its turn after the
    // small blind called: fold, check or raise (10 more at least, 990 at most).
    void giveTurn()
    {
        dealTurn(0);
        if (HasFatalFailure())
            return;
        // The window's own refresh after the turn's step lays the buttons out.
        ASSERT_TRUE(eventually([this] { return button(kRaise) != nullptr; })) << turnText();
    }
    // The window watching the table with `amount` typed into the stake controls, at its turn.
    void turnWithTyped(std::int64_t amount)
    {
        watch();
        if (HasFatalFailure())
            return;
        typed->typed = amount;
        giveTurn();
    }
    // The same hand (game `gameId`, none: the builder's) drawn up to the client's turn; with
    // `heldFor`, the room holds it there and takes only that play (nothing follows it).
    void dealTurn(std::uint32_t gameId, const zad::test::ScriptPlay* heldFor = nullptr)
    {
        zad::test::HandBuilder b;
        if (gameId != 0)
            b.gameId(gameId);
        b.table(tableId).potType(tableId == kLimitTable ? 'F' : 'U');
        b.seats(6)
            .blinds(5, 10)
            .sit(0, kMe, "alice", 1000)
            .sit(3, 12, "bob", 1000)
            .client(0)
            .button(3)
            .start();
        b.post(3, "sb", 5).post(0, "bb", 10).deal(0, {"As", "Kd"}).deal(3, {"7c", "7d"}).act(3, "call", 5);
        zad::test::HandBuilder::TurnBounds bounds;
        bounds.call = 0;
        bounds.minRaise = 10;
        bounds.maxRaise = 990;
        bounds.seconds = 600;
        bounds.actions = {kFold, kCheck, kRaise};
        b.turn(0, bounds);
        if (heldFor != nullptr)
            ASSERT_EQ(script.playHandToTurn(tableId, b.build(), *heldFor, zad::test::Hand{}), 1u);
        else
            ASSERT_EQ(script.playHand(tableId, b.build()), 1u);
        // The window draws the steps as they come, up to the client's turn (answered at once by
        // a ticked pre-action box).
        ASSERT_TRUE(eventually(
            [this]
            {
                window->moveToNextStep(false);
                const auto* helper = window->Poker::gui::ITableDialogBase::gameData();
                return helper != nullptr && helper->gameState() != nullptr &&
                       (helper->canClientAct() || helper->turnAnswered());
            }))
            << turnText() << room.lastMessagesText(10);
    }
    // What the window holds of the turn, for a failure's message.
    std::string turnText() const
    {
        const auto* helper = window->Poker::gui::ITableDialogBase::gameData();
        if (helper == nullptr || helper->gameState() == nullptr)
            return "no state\n";
        const auto& state = *helper->gameState();
        std::string text = "table " + std::to_string(state.tableId) + " client " +
                           std::to_string(state.clientIdx) + " active " + std::to_string(state.activeIdx) +
                           " actions " + std::to_string(state.available.size()) + " can act " +
                           std::to_string(helper->canClientAct()) + " buttons";
        for (const auto& each : window->m_actionButtons) text += " " + std::to_string(each->currentAction());
        return text + "\n";
    }
    // The shown action button of that action.
    Poker::scl::IButton* button(std::int32_t action) const
    {
        for (const auto& each : window->m_actionButtons)
        {
            auto* native = dynamic_cast<Poker::scl::IButton*>(each.get());
            if (each->currentAction() == action && native != nullptr && native->buttonWindow()->isValid() &&
                !native->buttonWindow()->isHidden())
                return native;
        }
        return nullptr;
    }
    std::vector<zad::test::RoomMessage> playEx() const
    {
        std::vector<zad::test::RoomMessage> out;
        for (zad::test::RoomMessage& message : room.messages())
            if (message.typeName == "PlayEx")
                out.push_back(std::move(message));
        return out;
    }
    // "action funds card-positions" of the PlayEx requests the room read, once the window's
    // later request has arrived (everything sent before it has too).
    std::vector<std::string> sentActions()
    {
        const std::size_t lists = count("GetTablesList");
        model.requestTablesList('H', true, nullptr);
        EXPECT_TRUE(eventually([&] { return count("GetTablesList") > lists; })) << room.lastMessagesText(10);
        std::vector<std::string> out;
        for (const zad::test::RoomMessage& message : playEx())
        {
            EXPECT_EQ(message.server, "game1");
            EXPECT_EQ(message.field("tableId"), std::to_string(tableId));
            EXPECT_EQ(message.field("playerEntryIdx"), "0");
            out.push_back(message.field("action") + " " + message.field("funds") + " " +
                          message.field("cardIndexes"));
        }
        return out;
    }
    // What the room could not read, for a failure's message.
    std::string faultsText() const
    {
        std::string out;
        for (const char* server : {"lobby", "game1"})
            for (const zad::test::RoomConnection& connection : room.connections(server))
                for (const std::string& fault : connection.faults) out += connection.server + ": " + fault + "\n";
        return out;
    }
    std::size_t count(const std::string& typeName) const
    {
        std::size_t n = 0;
        for (const auto& message : room.messages()) n += message.typeName == typeName ? 1 : 0;
        return n;
    }

    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(End::kVersion), gameServer(End::kVersion)}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http, turnRoomOptions(End::kVersion)};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::unique_ptr<Poker::cc::CNotificationPumpBase> pump;
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Window> window;
    pokertabletest::StakeControlsStandIn* typed = nullptr;
    // The table the window watches.
    std::uint32_t tableId = kTable;
};

using Ends = testing::Types<WidgetsEnd, QuickEnd>;
using TurnEnds = testing::Types<WidgetsEnd, QuickEnd, WidgetsEnd185, QuickEnd185>;
TYPED_TEST_SUITE(PokerTableTurnRoomTest, TurnEnds, EndNames);

// The turn shows fold, check and raise; a click on raise with 300 typed sends one PlayEx whose
// funds are the 290 the raise adds to the big blind already in, and the buttons go.
TYPED_TEST(PokerTableTurnRoomTest, ARaiseClickedAtTheTurnSendsOnePlayExWithTheChipsItMoves)
{
    this->turnWithTyped(300);
    if (this->HasFatalFailure())
        return;
    for (std::int32_t action : {kFold, kCheck, kRaise}) EXPECT_NE(this->button(action), nullptr) << action;
    const QImage grab = pokertabletest::grabTableWindow(*this->window);
    ASSERT_FALSE(grab.isNull());
    if (const char* dir = std::getenv("ZAD_TEST_GRAB_DIR"))
        grab.save(QString::fromUtf8(dir) + "/turn-" + TypeParam::kName + ".png");

    Poker::scl::IButton* raise = this->button(kRaise);
    ASSERT_NE(raise, nullptr);
    raise->click();
    // The click acts once the event loop runs; the buttons go as the action is sent.
    ASSERT_TRUE(eventually([this] { return this->button(kRaise) == nullptr; })) << this->turnText();
    EXPECT_EQ(this->sentActions(), (std::vector<std::string>{"9 290 array[ 0 ]"}));
    // While the room has not answered, a new pass lays out nothing to click twice.
    this->window->SetActionControls(false);
    EXPECT_EQ(this->button(kRaise), nullptr);
    EXPECT_EQ(this->sentActions().size(), 1u);
}

// The room's answer to an action comes before its next state: a refused action gives the turn
// back (its buttons show again), a taken one keeps the turn answered, its buttons away, until
// a state of the room's gives the player a turn again.
TYPED_TEST(PokerTableTurnRoomTest, AnActionTheRoomTookKeepsItsTurnAnsweredARefusedOneGivesItBack)
{
    this->watch();
    if (this->HasFatalFailure())
        return;
    this->typed->typed = 300;
    const zad::test::ScriptPlay check{kCheck, -10};
    this->dealTurn(600, &check);
    if (this->HasFatalFailure())
        return;
    const auto* helper = this->window->Poker::gui::ITableDialogBase::gameData();
    const auto answered = [this]
    {
        return !this->model.isTableEntryRequestPending(Poker::forms::ITableDialog::kPlayActionRequestType, kTable, 0);
    };

    ASSERT_TRUE(eventually([this] { return this->button(kRaise) != nullptr; })) << this->turnText();
    this->button(kRaise)->click();
    ASSERT_TRUE(eventually([this] { return this->script.refusedPlays().size() == 1; })) << this->turnText();
    ASSERT_TRUE(eventually(answered));
    ASSERT_TRUE(eventually([this] { return this->button(kCheck) != nullptr; })) << this->turnText();
    EXPECT_TRUE(helper->canClientAct());

    this->button(kCheck)->click();
    ASSERT_TRUE(eventually([this] { return !this->script.isHeldAtTurn(kTable); })) << this->turnText();
    ASSERT_TRUE(eventually(answered));
    QCoreApplication::processEvents();
    EXPECT_EQ(this->button(kCheck), nullptr) << this->turnText();
    EXPECT_FALSE(helper->canClientAct());
    EXPECT_TRUE(helper->turnAnswered());
    this->window->SetActionControls(false);
    EXPECT_EQ(this->button(kCheck), nullptr) << this->turnText();
    EXPECT_EQ(this->sentActions(), (std::vector<std::string>{"9 290 array[ 0 ]", "2 -10 array[ 0 ]"}));

    this->dealTurn(601);
    if (this->HasFatalFailure())
        return;
    ASSERT_TRUE(eventually([this] { return this->button(kCheck) != nullptr; })) << this->turnText();
    EXPECT_FALSE(this->window->Poker::gui::ITableDialogBase::gameData()->turnAnswered());
}

// A room that deals fast restates the turn the player just answered (a new state of the same
// turn, a seat's field changed) before the answer's own state: the answered turn's buttons stay
// away, nothing can be clicked twice. The next turn offers call instead of check: its own
// buttons show, and an action it no longer offers, asked for anyway, sends nothing.
TYPED_TEST(PokerTableTurnRoomTest, ARestatedAnsweredTurnKeepsItsButtonsAwayTheNextOfferShowsItsOwn)
{
    constexpr std::int32_t kCall = 3;
    constexpr std::uint32_t kGame = 610;
    this->watch();
    if (this->HasFatalFailure())
        return;
    auto* helper = this->window->Poker::gui::ITableDialogBase::gameData();
    zad::test::HandBuilder b;
    b.gameId(kGame).table(kTable).potType('U');
    b.seats(6).blinds(5, 10).sit(0, kMe, "alice", 1000).sit(3, 12, "bob", 1000).client(0).button(3).start();
    b.post(3, "sb", 5).post(0, "bb", 10).deal(0, {"As", "Kd"}).deal(3, {"7c", "7d"}).act(3, "call", 5);
    zad::test::HandBuilder::TurnBounds checkOrRaise;
    checkOrRaise.minRaise = 10;
    checkOrRaise.maxRaise = 990;
    checkOrRaise.seconds = 600;
    checkOrRaise.actions = {kFold, kCheck, kRaise};
    b.turn(0, checkOrRaise);
    zad::test::Hand toTurn;
    toTurn.messages = b.take();
    b.insuranceState(3, 0);
    zad::test::Hand restated;
    restated.messages = b.take();
    ASSERT_EQ(this->script.playHandToTurn(kTable, toTurn, {kCheck, -10}, restated), 1u);
    // The window draws what has come, up to the room's latest state.
    const auto drawnUpTo = [this, helper](std::size_t steps)
    {
        return eventually(
            [this, helper, steps]
            {
                this->window->moveToNextStep(false);
                QCoreApplication::processEvents();
                const auto last = this->model.games().lastState(kGame, false);
                return this->model.games().stepCount(kGame) >= steps && last != nullptr &&
                       helper->gameState() == last && !helper->inStep();
            });
    };
    ASSERT_TRUE(eventually(
        [this, helper]
        {
            this->window->moveToNextStep(false);
            return helper->gameState() != nullptr && helper->canClientAct();
        }))
        << this->turnText() << this->room.lastMessagesText(10);
    ASSERT_TRUE(eventually([this] { return this->button(kCheck) != nullptr; })) << this->turnText();
    const std::size_t atTurn = this->model.games().stepCount(kGame);

    this->button(kCheck)->click();
    ASSERT_TRUE(eventually([this] { return !this->script.isHeldAtTurn(kTable); })) << this->turnText();
    ASSERT_TRUE(drawnUpTo(atTurn + 1)) << this->turnText() << this->room.lastMessagesText(10);
    ASSERT_NE(helper->gameState(), nullptr);
    EXPECT_EQ(helper->gameState()->activeIdx, 0u);
    EXPECT_EQ(this->button(kCheck), nullptr) << this->turnText();
    EXPECT_FALSE(helper->canClientAct());
    EXPECT_TRUE(helper->turnAnswered());

    b.act(0, "check").collect().round(1).board({"2c", "7h", "9s"}).turn(3).act(3, "bet", 10);
    zad::test::HandBuilder::TurnBounds callOrRaise = checkOrRaise;
    callOrRaise.call = 10;
    callOrRaise.minRaise = 20;
    callOrRaise.actions = {kFold, kCall, kRaise};
    b.turn(0, callOrRaise);
    zad::test::Hand bobBets;
    bobBets.messages = b.take();
    ASSERT_EQ(this->script.playHand(kTable, bobBets), 1u);
    ASSERT_TRUE(eventually(
        [this, helper]
        {
            this->window->moveToNextStep(false);
            return helper->gameState() != nullptr && helper->gameState()->roundN == 1 &&
                   helper->gameState()->activeIdx == 0 && this->button(kCall) != nullptr;
        }))
        << this->turnText();
    EXPECT_FALSE(helper->turnAnswered());
    EXPECT_TRUE(helper->canClientAct());
    EXPECT_EQ(this->button(kCheck), nullptr) << this->turnText();
    EXPECT_NE(this->button(kFold), nullptr) << this->turnText();

    this->window->doPlayerAction(kCheck, true, false);
    QCoreApplication::processEvents();
    EXPECT_NE(this->button(kCall), nullptr) << this->turnText();
    EXPECT_TRUE(helper->canClientAct());
    EXPECT_EQ(this->sentActions(), (std::vector<std::string>{"2 -10 array[ 0 ]"}));
}

// A fold while check is on offer asks first and sends nothing; the player's Yes sends the one
// fold.
TYPED_TEST(PokerTableTurnRoomTest, AFoldWhileCheckIsOfferedGoesOnceThePlayerSaysYes)
{
    zad::test::TemporaryAppHome home;
    this->watch();
    if (this->HasFatalFailure())
        return;
    this->giveTurn();
    if (this->HasFatalFailure())
        return;
    Poker::scl::IButton* fold = this->button(kFold);
    ASSERT_NE(fold, nullptr);
    fold->click();
    ASSERT_TRUE(eventually([this] { return !this->window->questions.empty(); }));
    ASSERT_EQ(this->window->questions.size(), 1u);
    ASSERT_TRUE(static_cast<bool>(this->window->pendingAnswer));
    EXPECT_TRUE(this->sentActions().empty());

    this->window->pendingAnswer(kFoldAnswerYes, false);
    EXPECT_EQ(this->sentActions(), (std::vector<std::string>{"1 -10 array[ 0 ]"}));
    EXPECT_EQ(this->window->questions.size(), 1u);
}

// At a fixed-limit table the raise carries no amount of the player's: whatever is typed, the
// room reads zero less the big blind in.
TYPED_TEST(PokerTableTurnRoomTest, AFixedLimitRaiseSendsNoAmount)
{
    this->tableId = kLimitTable;
    this->turnWithTyped(300);
    if (this->HasFatalFailure())
        return;
    this->button(kRaise)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(this->sentActions(), (std::vector<std::string>{"9 -10 array[ 0 ]"}));
}

// A pre-action box ticked before the turn plays its action by itself when the turn comes, at
// the least amount: the room reads one PlayEx per hand (a check, like the fold, carries zero less
// the seat's bet), no action button shows and the box is unticked.
TYPED_TEST(PokerTableTurnRoomTest, ATickedPreActionBoxPlaysItsActionWhenTheTurnComes)
{
    using Window = typename TestFixture::Window;
    struct Row
    {
        const char* name;
        Poker::scl::ICheckBox* (*box)(Window&);
        std::int32_t callMode;
        std::string sent;
    };
    const Row rows[] = {
        {"check/fold checks", [](Window& w) { return w.m_chkCheckFold.get(); }, 0, "2 -10 array[ 0 ]"},
        {"check/call any checks", [](Window& w) { return w.m_chkCheckCallAny.get(); }, 0, "2 -10 array[ 0 ]"},
        {"check checks", [](Window& w) { return w.m_chkCheckCall.get(); }, 1, "2 -10 array[ 0 ]"},
        {"bet/raise raises the least", [](Window& w) { return w.m_chkBetRaise.get(); }, 0, "9 10 array[ 0 ]"},
        {"fold folds without a question", [](Window& w) { return w.m_chkFold.get(); }, 0, "1 -10 array[ 0 ]"},
    };
    this->watch();
    if (this->HasFatalFailure())
        return;
    std::uint32_t game = 500;
    std::vector<std::string> expected;
    for (const Row& row : rows)
    {
        Window& window = *this->window;
        window.tickBeforeTurn = [&window, &row]
        {
            window.clearAutoActionCheckboxes();
            row.box(window)->setChecked(true, false);
            // Chosen against the big blind, the largest bet when the turn comes.
            window.m_preActionMaxBet = 10;
            window.m_preActionCallMode = row.callMode;
        };
        const std::size_t before = this->playEx().size();
        this->dealTurn(++game);
        if (this->HasFatalFailure())
            return;
        ASSERT_TRUE(eventually([&] { return this->playEx().size() > before; })) << row.name << this->turnText();
        expected.push_back(row.sent);
        EXPECT_EQ(this->sentActions(), expected) << row.name;
        EXPECT_EQ(this->button(kCheck), nullptr) << row.name;
        EXPECT_FALSE(row.box(window)->isChecked()) << row.name;
        EXPECT_TRUE(window.questions.empty()) << row.name;
    }
}

// A room faster than the scene's animations: a six-handed hand reaches the client at once, its
// deal, blinds and four actions before the client's turn, while the window animates its first
// steps. The turn shows within one animation of its state's arrival (the steps before it are
// drawn without their animations), not after every animation in turn, which would outlast a
// room's time for the turn; the actions' sounds still play. The animations are counted, not
// timed: on a loaded, sanitized machine building one animation alone can take a second or two.
TYPED_TEST(PokerTableTurnRoomTest, ATurnArrivingBehindQueuedAnimationsShowsWithinOneAnimation)
{
    this->watch();
    if (this->HasFatalFailure())
        return;
    this->window->setAnimation(true);
    this->window->setSound(true);
    const auto hand = turnhand::queuedFlopTurn(this->tableId, kMe);
    ASSERT_EQ(this->script.playHand(this->tableId, hand), 1u);

    // The window steps on its own, as its game event notifications and the scene's ends of
    // animation ask it to.
    Poker::cdm::CClientDataModel& model = this->model;
    Poker::gui::CGameDataHelperBase* helper = this->window->Poker::gui::ITableDialogBase::gameData();
    ASSERT_NE(helper, nullptr);
    bool animated = false;
    const auto turnArrived = [&]
    {
        animated = animated || this->window->scene()->animationRunning();
        const std::uint32_t game = model.tables().getLastGameId(this->tableId, 0, false);
        const auto last = game != 0 ? model.games().lastState(game, false) : nullptr;
        // The room offers the client its actions (the turn's clock starts when it is drawn).
        return last != nullptr && last->activeIdx == 0 && last->clientIdx == 0 && !last->available.empty();
    };
    ASSERT_TRUE(eventually(turnArrived)) << this->room.lastMessagesText(10);
    const auto arrived = std::chrono::steady_clock::now();
    const int animationsBefore = this->window->stepAnimations;
    ASSERT_TRUE(eventually(
        [&]
        {
            animated = animated || this->window->scene()->animationRunning();
            return this->button(kCheck) != nullptr;
        },
        kTurnShownMs))
        << this->turnText();
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - arrived).count();
    const int animations = this->window->stepAnimations - animationsBefore;
    EXPECT_TRUE(animated) << "the window animated nothing: the test proves nothing";
    // The hand's steps one after another animate a dozen times (about eight seconds); caught up,
    // the turn waits at most for the animation under way when its state came, cut short, and
    // for its own.
    EXPECT_LE(animations, 2) << "the turn showed " << took << " ms after its state arrived, after " << animations
                             << " animations";
    EXPECT_TRUE(helper->canClientAct());
    // The actions drawn without their animations still sounded: the fold, the calls, the checks.
    std::set<std::int32_t> sounds(this->window->playedSounds().begin(), this->window->playedSounds().end());
    for (std::int32_t action : {1, 2, 3})
        EXPECT_EQ(sounds.count(Poker::cc::kActionSoundBase + action), 1u) << "no sound of action " << action;
}

// ---- The window's own stake controls at the turn ----

// The turn with the window's own stake controls: inside the window where the skin puts them
// there (the test skin's Qt Quick window), a pop-up of their own where the skin has one for the
// back end (Qt Widgets).
template <typename End>
class PokerTableStakeRoomTest : public PokerTableTurnRoomTest<End>
{
protected:
    void SetUp() override
    {
        PokerTableTurnRoomTest<End>::SetUp();
        presets = this->config()->useChangeCashButtons();
        presetsOnTable = this->config()->useChangeCashButtonsOnTable();
    }
    void TearDown() override
    {
        PokerTableTurnRoomTest<End>::TearDown();
        this->config()->setUseChangeCashButtons(presets);
        this->config()->setUseChangeCashButtonsOnTable(presetsOnTable);
    }
    Poker::forms::CTableStakeControls* stake() const
    {
        return dynamic_cast<Poker::forms::CTableStakeControls*>(this->window->stakeControls.get());
    }
    // The amount as the cash edit writes it.
    CStringUtf8 editText(std::int64_t total) const
    {
        return Poker::forms::CTableStakeSource(*this->window).editAmountText(total);
    }
    std::string text(Poker::scl::IWindow* control) const
    {
        CStringUtf8 out;
        if (control != nullptr && control->isValid())
            control->getText(out);
        return out.c_str();
    }
    std::string raiseCaption() const
    {
        Poker::scl::IButton* raise = this->button(kRaise);
        std::string caption = raise != nullptr ? text(raise->buttonWindow()) : std::string("(no raise button)");
        // The caption the pass writes ends without a line break, the one written while the
        // player changes the amount with one: both look alike.
        if (!caption.empty() && caption.back() == '\n')
            caption.pop_back();
        return caption;
    }
    // Keys typed into the cash edit as a player types them, after the edit was emptied.
    void typeAmount(const std::string& typed)
    {
        pokertabletest::typeIntoEdit(stake()->container()->cashEdit()->editWindow(), typed);
    }
    std::string money(std::int64_t amount) const
    {
        const auto* helper = this->window->Poker::gui::ITableDialogBase::gameData();
        return Poker::gui::formatTableFunds(amount, helper->tableInfo(), helper->bigBlind(), true).c_str();
    }
    bool visible(Poker::scl::IWindow* control) const
    {
        return control != nullptr && control->isValid() && control->isVisible();
    }
    // The controls ready to take the amount: shown with the turn inside the window; the pop-up
    // opened by the raise button (nothing sent yet).
    void bringUpControls()
    {
        Poker::forms::CTableStakeControls* controls = stake();
        ASSERT_NE(controls, nullptr);
        ASSERT_NE(controls->container(), nullptr);
        if (controls->inPanel())
        {
            EXPECT_FALSE(controls->isShown()) << "the pop-up waits for the raise button";
            EXPECT_EQ(raiseCaption().find(money(20)), std::string::npos)
                << "the pop-up shows the amount, not the button: " << raiseCaption();
            this->button(kRaise)->click();
            ASSERT_TRUE(eventually([controls] { return controls->isShown(); }));
            EXPECT_TRUE(this->sentActions().empty());
        }
        else
        {
            EXPECT_TRUE(controls->isShown());
            EXPECT_EQ(raiseCaption(), "Raise\n" + money(20));
        }
        EXPECT_TRUE(visible(controls->container()->cashEdit()->editWindow()));
        EXPECT_TRUE(visible(dynamic_cast<Poker::scl::IWindow*>(controls->container()->slider())));
        EXPECT_EQ(text(controls->container()->cashEdit()->editWindow()), std::string(editText(20).c_str()))
            << "the minimum raise over the big blind in";
    }
    // The window with its own controls, the client's turn dealt and the controls brought up.
    void turnWithControls()
    {
        this->watch(false);
        if (this->HasFatalFailure())
            return;
        // A pop-up of their own is made at the first turn that uses it, not with the window:
        // the window watching the table has none.
        Poker::forms::CTableStakeControls* controls = stake();
        ASSERT_NE(controls, nullptr);
        if (controls->inPanel())
        {
            Poker::gui::IPokerPanel* panel = controls->panel();
            EXPECT_TRUE(panel == nullptr || panel->panelWindow() == nullptr || !panel->panelWindow()->isValid())
                << "the pop-up was made with the window";
        }
        this->giveTurn();
        if (this->HasFatalFailure())
            return;
        bringUpControls();
    }
    // The chosen amount confirmed: OK of the pop-up, else the raise button.
    void press()
    {
        Poker::forms::CTableStakeControls* controls = stake();
        if (controls->inPanel())
        {
            auto* panel = dynamic_cast<Poker::forms::ITableStakeControlsPanel*>(controls->panel());
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(text(panel->okButton()->buttonWindow()), "Raise");
            panel->okButton()->click();
        }
        else
        {
            ASSERT_NE(this->button(kRaise), nullptr);
            this->button(kRaise)->click();
        }
        QCoreApplication::processEvents();
    }
    void confirm()
    {
        Poker::forms::CTableStakeControls* controls = stake();
        press();
        if (this->HasFatalFailure())
            return;
        ASSERT_TRUE(eventually([this] { return this->button(kRaise) == nullptr; })) << this->turnText();
        EXPECT_FALSE(controls->isShown()) << "the controls go with the buttons";
    }
    void keep(const std::string& name)
    {
        // The pop-up slides in: the picture waits for its end.
        if (stake()->inPanel())
            eventually([] { return false; }, 600);
        const QImage grab = pokertabletest::grabTableWindow(*this->window);
        ASSERT_FALSE(grab.isNull());
        if (const char* dir = std::getenv("ZAD_TEST_GRAB_DIR"))
            grab.save(QString::fromUtf8(dir) + "/" + QString::fromStdString(name) + "-" + End::kName + ".png");
    }

    // Another top-level window takes the activation from the table.
    bool deactivate()
    {
        other = std::make_unique<QWidget>();
        other->resize(50, 50);
        other->show();
        other->activateWindow();
        QApplication::setActiveWindow(other.get());
        return eventually([this] { return !this->window->isActiveForm(false); });
    }
    // A key typed into the focused cash edit.
    void typeKey(char c)
    {
        Poker::scl::IWindow* edit = stake()->container()->cashEdit()->editWindow();
        ASSERT_TRUE(edit != nullptr && edit->isValid() && edit->object() != nullptr);
        const int key = Qt::Key_0 + (c - '0');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(c)));
        QCoreApplication::sendEvent(edit->object(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(c)));
        QCoreApplication::sendEvent(edit->object(), &release);
        QCoreApplication::processEvents();
    }

    bool presets = false;
    bool presetsOnTable = false;
    std::unique_ptr<QWidget> other;
};

TYPED_TEST_SUITE(PokerTableStakeRoomTest, Ends, EndNames);

// An amount typed into the cash edit follows into the raise caption (inside the window) and is
// the raise the room reads: the bet-to total less the big blind already in; one beyond the
// maximum is refused with the nearer bound written back, and nothing goes.
TYPED_TEST(PokerTableStakeRoomTest, TheTypedAmountIsTheRaiseTheRoomReads)
{
    this->turnWithControls();
    if (this->HasFatalFailure())
        return;
    Poker::forms::CTableStakeControls* controls = this->stake();
    // Beyond the most the client may raise: the range message, the nearer bound (the 990 more
    // over the 10 in) written back, nothing sent, the controls still up.
    this->typeAmount(this->editText(5000).c_str());
    this->press();
    // The range message does not wait; its answer writes the bound back.
    EXPECT_TRUE(eventually([this] { return !this->window->questions.empty(); }));
    EXPECT_EQ(this->window->questions.size(), 1u);
    ASSERT_TRUE(static_cast<bool>(this->window->pendingAnswer));
    this->window->pendingAnswer(1, false);
    EXPECT_EQ(this->text(controls->container()->cashEdit()->editWindow()), std::string(this->editText(1000).c_str()));
    EXPECT_TRUE(controls->isShown());
    EXPECT_NE(this->button(kRaise), nullptr);
    EXPECT_TRUE(this->sentActions().empty());

    this->typeAmount(this->editText(300).c_str());
    EXPECT_EQ(controls->currentAmount(), 300);
    if (!controls->inPanel())
    {
        EXPECT_EQ(this->raiseCaption(), "Raise\n" + this->money(300));
    }
    this->keep("stake-typed");
    this->confirm();
    EXPECT_EQ(this->sentActions(), (std::vector<std::string>{"9 290 array[ 0 ]"}));
    // The pop-up that slid away serves the next turn.
    if (controls->inPanel())
    {
        eventually([] { return false; }, 600);
        controls->openForAction(8);
        EXPECT_TRUE(eventually([controls] { return controls->isShown(); }));
        ASSERT_NE(controls->container(), nullptr);
        EXPECT_TRUE(this->visible(controls->container()->cashEdit()->editWindow()));
    }
}

// The hot keys' steps move the slider by the big blind: two steps up and one down from the
// minimum raise is a raise of 20 more; the edit and the caption follow the slider.
TYPED_TEST(PokerTableStakeRoomTest, SliderStepsMoveTheAmountByTheBigBlind)
{
    this->turnWithControls();
    if (this->HasFatalFailure())
        return;
    Poker::forms::CTableStakeControls* controls = this->stake();
    controls->stepSliderUp(2);
    EXPECT_EQ(controls->currentAmount(), 40);
    controls->stepSliderDown(1);
    EXPECT_EQ(controls->currentAmount(), 30);
    EXPECT_EQ(this->text(controls->container()->cashEdit()->editWindow()), std::string(this->editText(30).c_str()));
    if (!controls->inPanel())
    {
        EXPECT_EQ(this->raiseCaption(), "Raise\n" + this->money(30));
    }
    this->confirm();
    EXPECT_EQ(this->sentActions(), (std::vector<std::string>{"9 20 array[ 0 ]"}));
}

// With bet presets on the table, the turn shows them; each sets the amount its kind gives (the
// minimum, the pot, the maximum), and the raise sent is that amount.
TYPED_TEST(PokerTableStakeRoomTest, BetPresetsSetTheAmount)
{
    this->config()->setUseChangeCashButtons(true);
    this->config()->setUseChangeCashButtonsOnTable(true);
    this->watch(false);
    if (this->HasFatalFailure())
        return;
    this->giveTurn();
    if (this->HasFatalFailure())
        return;
    auto* group = dynamic_cast<Poker::forms::CTableBetPresets*>(this->window->betPresetButtons.get());
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->group(), nullptr);
    EXPECT_TRUE(group->isShown());
    ASSERT_EQ(group->group()->buttonCount(), 4u) << "the four preset nodes of the table";
    this->bringUpControls();
    if (this->HasFatalFailure())
        return;
    this->keep("stake-presets");
    Poker::forms::CTableStakeControls* controls = this->stake();
    // Blinds 5/10, the small blind called: the pot is 20 and the client has 1000.
    const std::map<std::int32_t, std::int64_t> totals{{1, 20}, {2, 30}, {3, 1000}, {6, 20}};
    std::int64_t last = 0;
    std::size_t tried = 0;
    for (std::size_t i = 0; i < group->group()->buttonCount(); ++i)
    {
        Poker::gui::IChangeCashButton* preset = group->group()->button(i);
        const auto wanted = totals.find(preset->currentType());
        if (wanted == totals.end())
            continue;
        auto* clickable = dynamic_cast<Poker::scl::IButton*>(preset);
        ASSERT_NE(clickable, nullptr);
        EXPECT_TRUE(this->visible(group->group()->buttonWindow(i))) << i;
        clickable->click();
        EXPECT_TRUE(eventually([&] { return controls->currentAmount() == wanted->second; }))
            << "kind " << preset->currentType() << " gives " << controls->currentAmount();
        if (!controls->inPanel())
        {
            EXPECT_EQ(this->raiseCaption(), "Raise\n" + this->money(wanted->second)) << preset->currentType();
        }
        last = wanted->second;
        ++tried;
    }
    ASSERT_GE(tried, 2u) << "the default presets hold the minimum, pot or maximum";
    this->confirm();
    EXPECT_EQ(this->sentActions(), (std::vector<std::string>{"9 " + std::to_string(last - 10) + " array[ 0 ]"}));
    EXPECT_FALSE(group->isShown()) << "the presets go with the buttons";
}

// The presets of the amount controls at the local room's stakes: the client, big blind, before the
// flop with nothing to call (the small blind called) and facing a raise to two big blinds, and
// after the flop first to act and facing a bet of a big blind. A caption reads the chips its kind
// adds beyond what the seat has in, as the slider and the room's bounds count them; pressed, it
// puts the seat's bet plus that into the box, which reads bet-to totals. The minimum is the room's
// least raise; 2.5 big blinds below it is no raise: it reads the minimum and cannot be pressed.
TYPED_TEST(PokerTableStakeRoomTest, PresetsReadWhatTheyAddAndPutTheTotalInTheAmountBox)
{
    this->config()->setUseChangeCashButtons(true);
    enum class Spot { PreFlopChecked, PreFlopRaised, FlopFirst, FlopFacingBet };
    struct Case
    {
        std::uint32_t table;
        std::int64_t bigBlind;
        Spot spot;
        std::int64_t box;     // where the box starts: the least raise or bet
        std::int64_t second;  // 2.5 big blinds before the flop, half the pot after it
        bool secondEnabled;
    };
    const Case cases[] = {
        {kTable12, 2, Spot::PreFlopChecked, 4, 5, true},
        {kTable12, 2, Spot::PreFlopRaised, 6, 6, false},
        {kTable12, 2, Spot::FlopFirst, 2, 2, true},
        {kTable12, 2, Spot::FlopFacingBet, 4, 6, true},
        {kTable24, 4, Spot::PreFlopChecked, 8, 10, true},
        {kTable24, 4, Spot::PreFlopRaised, 12, 12, false},
        {kTable24, 4, Spot::FlopFirst, 4, 4, true},
        {kTable24, 4, Spot::FlopFacingBet, 8, 12, true},
        {kTable1020, 20, Spot::PreFlopChecked, 40, 50, true},
        {kTable1020, 20, Spot::PreFlopRaised, 60, 60, false},
        {kTable1020, 20, Spot::FlopFirst, 20, 20, true},
        {kTable1020, 20, Spot::FlopFacingBet, 40, 60, true},
    };
    constexpr std::int32_t kCall = 3;
    constexpr std::int32_t kBet = 8;
    constexpr std::int64_t kStack = 1000;
    std::uint32_t gameId = 9100;
    for (const Case& c : cases)
    {
        const std::int64_t bb = c.bigBlind;
        const std::int64_t sb = bb / 2;
        const bool preFlop = c.spot == Spot::PreFlopChecked || c.spot == Spot::PreFlopRaised;
        SCOPED_TRACE("blinds " + std::to_string(sb) + "/" + std::to_string(bb) + " spot " +
                     std::to_string(static_cast<int>(c.spot)));
        if (this->tableId != c.table || this->window == nullptr)
        {
            this->window.reset();
            this->tableId = c.table;
            this->watch(false);
            if (this->HasFatalFailure())
                return;
        }
        // The hand as the local room deals it heads-up: bob, the button, posts the small blind and
        // acts first before the flop, the client first after it; the bounds are the room's.
        zad::test::HandBuilder b;
        b.gameId(++gameId).table(c.table).potType('U');
        b.seats(6).blinds(sb, bb).sit(0, kMe, "alice", kStack).sit(3, 12, "bob", kStack).client(0).button(3).start();
        b.post(3, "sb", sb).post(0, "bb", bb).deal(0, {"As", "Kd"}).deal(3, {"7c", "7d"});
        zad::test::HandBuilder::TurnBounds bounds;
        bounds.seconds = 600;
        bounds.step = bb;
        std::int32_t amountAction = kRaise;
        switch (c.spot)
        {
        case Spot::PreFlopChecked:
            b.act(3, "call", bb - sb);
            bounds.minRaise = bb;
            bounds.maxRaise = kStack - bb;
            bounds.actions = {kFold, kCheck, kRaise};
            break;
        case Spot::PreFlopRaised:
            b.act(3, "raise", 2 * bb - sb);
            bounds.call = bb;
            bounds.minRaise = 2 * bb;
            bounds.maxRaise = kStack - bb;
            bounds.actions = {kFold, kCall, kRaise};
            break;
        case Spot::FlopFirst:
        case Spot::FlopFacingBet:
            b.act(3, "call", bb - sb).act(0, "check").collect().board({"2c", "7h", "9s"});
            if (c.spot == Spot::FlopFirst)
            {
                bounds.minRaise = bb;
                bounds.maxRaise = kStack - bb;
                bounds.actions = {kFold, kCheck, kBet};
                amountAction = kBet;
            }
            else
            {
                b.act(0, "check").act(3, "bet", bb);
                bounds.call = bb;
                bounds.minRaise = 2 * bb;
                bounds.maxRaise = kStack - bb;
                bounds.actions = {kFold, kCall, kRaise};
            }
            break;
        }
        b.turn(0, bounds);
        ASSERT_EQ(this->script.playHand(c.table, b.build()), 1u);
        ASSERT_TRUE(eventually(
            [&]
            {
                this->window->moveToNextStep(false);
                const auto* helper = this->window->Poker::gui::ITableDialogBase::gameData();
                return helper != nullptr && helper->gameState() != nullptr &&
                       helper->gameState()->gameId == gameId && helper->canClientAct() &&
                       this->button(amountAction) != nullptr;
            }))
            << this->turnText();
        Poker::forms::CTableStakeControls* controls = this->stake();
        ASSERT_NE(controls, nullptr);
        // The pop-up opens with the raise or bet button (and is made anew after it slid away).
        if (controls->inPanel() && !controls->isShown())
            this->button(amountAction)->click();
        ASSERT_TRUE(eventually([controls] { return controls->isShown(); })) << this->turnText();
        ASSERT_NE(controls->container(), nullptr);
        Poker::forms::CChangeCashButtonsGroup* presets = controls->container()->presets();
        ASSERT_NE(presets, nullptr);
        Poker::scl::IWindow* edit = controls->container()->cashEdit()->editWindow();
        EXPECT_EQ(this->text(edit), std::string(this->editText(c.box).c_str())) << "where the box starts";

        const Poker::forms::CTableStakeSource source(*this->window);
        // The big blind's own chips are in before the flop; nothing is in after it.
        const std::int64_t seatBet = preFlop ? bb : 0;
        const auto caption = [&](const char* kind, std::int64_t total)
        {
            return std::string(kind) + " " + source.captionAmountText(total - seatBet).c_str();
        };
        const std::map<std::int32_t, std::pair<std::string, bool>> wanted{
            {1, {caption("Min", c.box), true}},
            {4, {caption("2.5 BB", c.second), c.secondEnabled}},
            {6, {caption("1/2", c.second), c.secondEnabled}},
        };
        std::size_t checked = 0;
        for (std::size_t i = 0; i < presets->buttonCount(); ++i)
        {
            Poker::gui::IChangeCashButton* preset = presets->button(i);
            const auto found = wanted.find(preset->currentType());
            if (found == wanted.end())
                continue;
            ++checked;
            Poker::scl::IWindow* shown = presets->buttonWindow(i);
            EXPECT_EQ(this->text(shown), found->second.first) << "kind " << preset->currentType();
            EXPECT_EQ(shown->isEnabled(), found->second.second) << "kind " << preset->currentType();
            if (!shown->isEnabled())
                continue;
            // Pressed, it puts the total it reads into the box.
            dynamic_cast<Poker::scl::IButton*>(preset)->click();
            QCoreApplication::processEvents();
            const std::int64_t total = preset->currentType() == 1 ? c.box : c.second;
            EXPECT_EQ(controls->currentAmount(), total) << "kind " << preset->currentType();
            EXPECT_EQ(this->text(edit), std::string(this->editText(total).c_str())) << "kind " << preset->currentType();
        }
        EXPECT_EQ(checked, 2u) << "the skin's two presets: the minimum and "
                               << (preFlop ? "2.5 big blinds" : "half the pot");
        if (c.table == kTable24 && c.spot == Spot::PreFlopRaised)
            this->keep("stake-presets-raised-2-4");
        // The buttons and the controls go, as once an action is sent (the scripted hand ends at
        // the turn); the next turn brings them up anew.
        this->window->hideActionButtons();
        ASSERT_TRUE(eventually([&] { return this->button(amountAction) == nullptr && !controls->isShown(); }))
            << this->turnText();
        // The pop-up slides away before it opens again.
        if (controls->inPanel())
        {
            ASSERT_TRUE(eventually(
                [controls]
                {
                    Poker::scl::IWindow* shown = controls->panel() != nullptr ? controls->panel()->panelWindow() : nullptr;
                    return shown == nullptr || !shown->isValid() || !shown->isVisible();
                }));
        }
    }
}

// A digit typed on the table while another window is active waits in the amount edit; the
// table's activation gives the edit the focus with the digit kept to go on with, and the room
// reads the amount typed on. Leaving the table forgets that the player typed.
TYPED_TEST(PokerTableStakeRoomTest, ADigitTypedOnAnInactiveTableIsTypedOnOnceItIsActive)
{
    this->turnWithControls();
    if (this->HasFatalFailure())
        return;
    Poker::forms::CTableStakeControls* controls = this->stake();
    Poker::scl::IWindow* edit = controls->container()->cashEdit()->editWindow();
    ASSERT_TRUE(this->deactivate());
    EXPECT_TRUE(this->window->onSceneKeyTyped(Qt::Key_1, Qt::NoModifier, "1"));
    EXPECT_EQ(this->text(edit), "1");
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_TRUE(controls->userEdited());

    ASSERT_TRUE(pokertabletest::activateTableWindow(*this->window));
    ASSERT_TRUE(eventually([edit] { return edit->hasFocus(); })) << "the focus promised to the amount edit";
    EXPECT_EQ(this->text(edit), "1") << "the digit stays the text, not a hint";
    this->typeKey('0');
    EXPECT_EQ(this->text(edit), "10");
    const std::int64_t typed = controls->currentAmount();
    EXPECT_TRUE(controls->userEdited());

    ASSERT_TRUE(this->deactivate());
    EXPECT_FALSE(controls->userEdited());
    ASSERT_TRUE(pokertabletest::activateTableWindow(*this->window));
    EXPECT_EQ(controls->currentAmount(), typed);
    ASSERT_GE(typed, 20);
    ASSERT_LE(typed, 1000);
    this->confirm();
    EXPECT_EQ(this->sentActions(), (std::vector<std::string>{"9 " + std::to_string(typed - 10) + " array[ 0 ]"}));
}

}  // namespace

}  // namespace zad_table_dialog_turn_room_test
