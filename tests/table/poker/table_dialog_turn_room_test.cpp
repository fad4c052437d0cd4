// The client's turn at the scripted room, in the poker table window on both back ends: the room
// gives the seated client its turn with the actions it may take and their bounds; the window
// shows the action buttons; a click on one sends one PlayEx that the room reads back with the
// action and the chips it moves, and a fold while check is on offer goes only once the player
// answers the question.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include "app/game_options_holder.h"
#include "app/notification_pump_base.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "gui/action_button.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/window.h"
#include "table/game_data_helper_base.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_builder.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/temporary_app_home.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"

namespace
{

using commontest::eventually;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 721;
constexpr std::uint32_t kMe = 1001;
constexpr std::int32_t kFold = 1;
constexpr std::int32_t kCheck = 2;
constexpr std::int32_t kRaise = 9;
constexpr std::int32_t kFoldAnswerYes = 5;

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
    using B::applicationOptions;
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

    std::function<void()> tickBeforeTurn;
    std::vector<std::string> questions;
    Poker::scl::FormFinishedCallback pendingAnswer;
};

struct WidgetsEnd
{
    using Window = TurnWindow<Poker::forms::CWidgetTableDialog>;
    static constexpr const char* kName = "widgets";
    static constexpr std::uint32_t kVersion = 248;
};
struct QuickEnd
{
    using Window = TurnWindow<Poker::forms::CQuickTableDialog>;
    static constexpr const char* kName = "quick";
    static constexpr std::uint32_t kVersion = 248;
};
struct EndNames
{
    template <typename End>
    static std::string GetName(int)
    {
        return End::kName;
    }
};

// A six-seat no-limit Hold'em table of blinds 5/10 on the room's game server.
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
    options.tables = {table};
    return options;
}

zad::test::RoomServerOptions gameServer(std::uint32_t version)
{
    zad::test::RoomServerOptions options{"game1"};
    options.protocolVersion = version;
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
            << room.lastMessagesText(10);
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

    // The window watching the table, with stake controls holding the amount the player typed.
    void watch()
    {
        const Poker::CTableInfo info = model.tables().getTableInfo(kTable);
        window = std::make_unique<Window>(&model, pump.get(), info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        auto stake = std::make_unique<pokertabletest::StakeControlsStandIn>();
        typed = stake.get();
        window->stakeControls = std::move(stake);
        window->applicationOptions()->setDontConfirmFold(false);
        model.requestSubscribeTable(kTable, 0, "", nullptr);
        ASSERT_TRUE(eventually([this] { return script.watchers(kTable).size() == 1; }))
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
    // The same hand (game `gameId`, none: the builder's) drawn up to the client's turn.
    void dealTurn(std::uint32_t gameId)
    {
        zad::test::HandBuilder b;
        if (gameId != 0)
            b.gameId(gameId);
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
        ASSERT_EQ(script.playHand(kTable, b.build()), 1u);
        // The window draws the steps as they come, up to the client's turn.
        ASSERT_TRUE(eventually(
            [this]
            {
                window->moveToNextStep(false);
                const auto* helper = window->Poker::gui::ITableDialogBase::gameData();
                return helper != nullptr && helper->gameState() != nullptr && helper->canClientAct();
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
            EXPECT_EQ(message.field("tableId"), std::to_string(kTable));
            EXPECT_EQ(message.field("playerEntryIdx"), "0");
            out.push_back(message.field("action") + " " + message.field("funds") + " " +
                          message.field("cardIndexes"));
        }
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
};

using Ends = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTableTurnRoomTest, Ends, EndNames);

// The turn shows fold, check and raise; a click on raise with 300 typed sends one PlayEx whose
// funds are the 290 the raise adds to the big blind already in, and the buttons go.
TYPED_TEST(PokerTableTurnRoomTest, ARaiseClickedAtTheTurnSendsOnePlayExWithTheChipsItMoves)
{
    this->watch();
    if (this->HasFatalFailure())
        return;
    this->typed->typed = 300;
    this->giveTurn();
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

}  // namespace
