// The rummy table window at the scripted room on both back ends: it asks for the stored
// arrangement as it opens, restores the groups of the room's answer, sends the arrangement only
// when the player changed it, draws once however fast the player clicks the closed deck while
// the draw is pending, and closes after the box telling the player he was removed from the table.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

#include "app/notification_pump_base.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/core/message.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/cards_set.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "scl/message_box.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/rummy/table_dialog_rummy_impl.h"
#include "table/rummy/table_rummy_manual_split_panel.h"
#include "table/rummy/table_rummy_results_panel.h"
#include "table/rummy/table_rummy_sit_out_panel.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_builder.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/poker/poker_table_test_skins.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_rummy_room_test
{

namespace
{

using commontest::eventually;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 741;
constexpr std::uint32_t kMe = 1001;

// The real window; the boxes are answered by the test instead of a player.
template <typename B>
class RoomWindow : public B
{
public:
    using B::B;
    void messageBoxAsync(std::int32_t, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                         const CStringUtf8&, bool, Poker::scl::FormFinishedCallback onAnswer, const CStringUtf8&,
                         const CStringUtf8&) override
    {
        boxes.push_back(std::string(caption.c_str()) + ": " + text.c_str());
        pendingAnswer = std::move(onAnswer);
    }
    // The finish and declare questions are answered Yes at once.
    std::int32_t messageBox(std::int32_t, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                            const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        questions.push_back(std::string(caption.c_str()) + ": " + text.c_str());
        return Poker::scl::kBoxAnswerYes;
    }
    // Sounds play whether or not the window is the active one; the test counts them.
    bool getSound() const override { return true; }
    void playTableSound(std::int32_t soundId) override { sounds.push_back(soundId); }
    std::vector<std::string> boxes;
    std::vector<std::string> questions;
    std::vector<std::int32_t> sounds;
    Poker::scl::FormFinishedCallback pendingAnswer;
};

struct WidgetsEnd
{
    using Window = RoomWindow<Poker::forms::CWidgetTableDialogRummy>;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = RoomWindow<Poker::forms::CQuickTableDialogRummy>;
    static constexpr const char* kName = "quick";
};
struct EndNames
{
    template <typename End>
    static std::string GetName(int)
    {
        return End::kName;
    }
};

zad::test::RoomScriptOptions rummyRoomOptions()
{
    zad::test::RoomScriptOptions options;
    zad::test::ScriptTable table;
    table.id = kTable;
    table.name = "Pool";
    table.gameType = 'W';
    table.seats = 6;
    table.server = "game1";
    options.tables = {table};
    return options;
}

// The thirteen cards of the client's hand and of the other seat's.
const std::vector<std::string> kMyCards = {"2c", "3c", "4c", "9d", "9h", "9s", "Kd", "Qh", "Jc", "5s", "6s", "7s", "Ah"};
const std::vector<std::string> kOtherCards = {"2d", "3d", "4d", "5d", "6d", "7d", "8d", "2h", "3h", "4h", "5h", "6h", "7h"};

// The server indexes an arrangement's text names (its entries other than the -1 breaks).
std::size_t cardsNamed(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t at = text.find("[int] "); at != std::string::npos; at = text.find("[int] ", at + 1))
        count += text.compare(at + 6, 2, "-1") != 0 ? 1 : 0;
    return count;
}

template <typename End>
class RummyTableRoomTest : public testing::Test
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
        model.requestTablesList('W', true, nullptr);
        ASSERT_TRUE(eventually([this] { return model.tables().getTableInfo(kTable).m_id == kTable; }))
            << room.lastMessagesText(10);
    }
    void TearDown() override
    {
        window.reset();
        pump.reset();
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    void watch()
    {
        answerTableRequests();
        const Poker::CTableInfo info = model.tables().getTableInfo(kTable);
        window = std::make_unique<Window>(&model, pump.get(), info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        model.requestSubscribeTable(kTable, 0, "", nullptr);
        ASSERT_TRUE(eventually([this] { return script.watchers(kTable).size() == 1; })) << room.lastMessagesText(10);
    }
    // The room answers what the window asks as it opens and sends as the player arranges the
    // hand, as a game server does: no stored arrangement, every command taken. Unanswered, such a
    // request fails on the client's own time-out (over a minute, reached on a loaded machine) with
    // a box of its own. Added after a test's own rules, which come first.
    void answerTableRequests()
    {
        room.addRule(zad::test::RoomRule::on("GetStoredOnTablePlayerCards")
                         .withReply(
                             [](const zad::test::RoomMessage& request)
                             {
                                 auto reply = zad::test::GameRoom::create("StoredOnTablePlayerCards");
                                 reply->uintHolder("srcMsgId").setValue(request.id);
                                 return reply;
                             })
                         .withResult({0, -1, ""}));
        room.addRule(zad::test::RoomRule::on("PlayerCommand").withResult({0, -1, ""}));
    }
    // A pool rummy deal up to the client's turn: it may draw from either deck or drop. With
    // `wildOnTop` the other player has just discarded an eight, the wild joker's rank.
    void dealToTurn(zad::test::HandBuilder& b, bool wildOnTop = false)
    {
        b.game('W').table(kTable).seats(6);
        b.sit(0, kMe, "alice", 1000).sit(3, 12, "bob", 1000).client(0).button(3).start();
        b.rummyStage(6).deal(0, kMyCards).deal(3, kOtherCards).wildJoker("8c").openDeck("Tc").rummyStage(2);
        if (wildOnTop)
            b.discard(3, "8d");
        zad::test::HandBuilder::TurnBounds bounds;
        bounds.seconds = 600;
        bounds.actions = {32, 33, 34};
        b.turn(0, bounds);
    }
    // The window draws the steps as they come, up to the client's turn.
    void drawToTurn()
    {
        ASSERT_TRUE(eventually(
            [this]
            {
                window->moveToNextStep(false);
                const auto* helper = window->gameDataHelper();
                return helper != nullptr && helper->gameState() != nullptr && helper->canClientAct();
            }))
            << room.lastMessagesText(10);
        window->parseGraphicData(true);
    }
    std::vector<zad::test::RoomMessage> sent(const std::string& typeName) const
    {
        std::vector<zad::test::RoomMessage> out;
        for (zad::test::RoomMessage& message : room.messages())
            if (message.typeName == typeName)
                out.push_back(std::move(message));
        return out;
    }
    // Everything the window sent before has arrived (and been answered) once a later message of
    // the model on the same connection has: a list request on the lobby, a ping on the table's
    // server, where the plays go. The two connections keep no order between them.
    void flush()
    {
        const auto pingsAtTable = [this]
        {
            std::size_t count = 0;
            for (const zad::test::RoomMessage& ping : sent("ClientPing"))
                count += ping.server == "game1" ? 1 : 0;
            return count;
        };
        const std::size_t lists = sent("GetTablesList").size();
        const std::size_t pings = pingsAtTable();
        model.requestTablesList('W', true, nullptr);
        const Poker::cdm::CServerRef server = model.gameServers().getServerForTable(kTable);
        ASSERT_TRUE(server);
        model.requestClientPing(*server.get());
        EXPECT_TRUE(eventually([&] { return sent("GetTablesList").size() > lists && pingsAtTable() > pings; }))
            << room.lastMessagesText(10);
    }
    // A point of the place `in` finds in the client's drawing data, in window points.
    template <typename In>
    Poker::scl::CPoint pointIn(In in) const
    {
        const Poker::gui::CTableGraphicsDataRummy* hand = window->rummyGraphicsData();
        for (int y = 0; y < zad::test::kTableHeight; y += 2)
            for (int x = 0; x < zad::test::kTableWidth; x += 2)
                if (in(*hand, QPoint(x, y)))
                    return Poker::scl::CPoint{x + 2, y + 2};
        return Poker::scl::CPoint{-1, -1};
    }
    // A point of the closed (or the open) deck.
    Poker::scl::CPoint deckPoint(bool open = false) const
    {
        return pointIn([open](const Poker::gui::CTableGraphicsDataRummy& hand, QPoint at)
                       { return open ? hand.isInOpenedDeck(at) : hand.isInClosedDeck(at); });
    }

    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), {"game1"}}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http, rummyRoomOptions()};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::unique_ptr<Poker::cc::CNotificationPumpBase> pump;
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Window> window;
};

using Ends = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(RummyTableRoomTest, Ends, EndNames);

// The window asks for the stored arrangement once it is built; sorting sends the new arrangement
// once, and sorting the sorted hand again sends nothing.
TYPED_TEST(RummyTableRoomTest, TheArrangementGoesToTheRoomOnlyWhenItChanged)
{
    this->watch();
    if (this->HasFatalFailure())
        return;
    ASSERT_TRUE(eventually([this] { return this->sent("GetStoredOnTablePlayerCards").size() == 1; }))
        << this->room.lastMessagesText(10);
    const zad::test::RoomMessage ask = this->sent("GetStoredOnTablePlayerCards").front();
    EXPECT_EQ(ask.field("tableId"), std::to_string(kTable));
    EXPECT_EQ(ask.field("playerEntryIdx"), "0");

    zad::test::HandBuilder b;
    this->dealToTurn(b);
    ASSERT_EQ(this->script.playHand(kTable, b.build()), 1u);
    this->drawToTurn();
    if (this->HasFatalFailure())
        return;
    Poker::gui::CTableGraphicsDataRummy* hand = this->window->rummyGraphicsData();
    ASSERT_EQ(hand->clientCards.size(), 13u);

    this->window->onClick(this->window->m_btnSort.get());
    this->window->onClick(this->window->m_btnSort.get());
    // Two cards made a group of their own: a third arrangement.
    hand->selectCard(0);
    hand->selectCard(1);
    this->window->onClick(this->window->m_btnGroup.get());
    this->flush();
    const std::vector<zad::test::RoomMessage> commands = this->sent("PlayerCommand");
    ASSERT_EQ(commands.size(), 2u) << this->room.lastMessagesText(10);
    for (const zad::test::RoomMessage& command : commands)
    {
        EXPECT_EQ(command.field("tableId"), std::to_string(kTable));
        EXPECT_EQ(command.field("command"), "34");
    }
    // Each names the thirteen cards once; the group made a new arrangement.
    for (const zad::test::RoomMessage& command : commands)
        EXPECT_EQ(cardsNamed(command.field("cardIndexes")), 13u) << command.field("cardIndexes");
    EXPECT_NE(commands[0].field("cardIndexes"), commands[1].field("cardIndexes"));
}

// Two quick clicks on the closed deck send one draw: the second finds the first still pending, a
// third, after the room's answer but before the window drew its next state, the turn answered.
TYPED_TEST(RummyTableRoomTest, TwoClicksOnTheClosedDeckDrawOnce)
{
    this->watch();
    if (this->HasFatalFailure())
        return;
    zad::test::HandBuilder b;
    this->dealToTurn(b);
    zad::test::Hand toTurn;
    toTurn.rummy = true;
    toTurn.messages = b.take();
    b.drawClosed(0, "Ks");
    zad::test::Hand rest = b.build();
    ASSERT_EQ(this->script.playHandToTurn(kTable, toTurn, {34, 0}, rest), 1u);
    this->drawToTurn();
    if (this->HasFatalFailure())
        return;
    const Poker::scl::CPoint deck = this->deckPoint();
    ASSERT_NE(deck.x, -1);
    this->window->onSceneCardClick(deck);
    this->window->onSceneCardClick(deck);
    this->flush();
    // The room took the draw and its answer is in, while the window still draws the turn: a
    // click now is a third one on the same turn.
    ASSERT_TRUE(eventually([this] { return !this->model.isTableEntryRequestPending(307, kTable, 0); }));
    const auto* helper = this->window->gameDataHelper();
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(helper->gameState(), nullptr);
    EXPECT_EQ(helper->gameState()->available.count(34), 1u) << "the window drew the next state already";
    this->window->onSceneCardClick(deck);
    this->flush();
    const std::vector<zad::test::RoomMessage> plays = this->sent("PlayEx");
    ASSERT_EQ(plays.size(), 1u) << this->room.lastMessagesText(10);
    EXPECT_EQ(plays[0].field("action"), "34");
    EXPECT_EQ(plays[0].field("tableId"), std::to_string(kTable));
    EXPECT_TRUE(this->script.refusedPlays().empty());
}

// A whole deal at the client's seat: a draw from the open deck, a discard onto it, a draw from the
// closed deck, the finish card dropped on the finish slot and the declaration. Each play goes to
// the room once with the card it moves, and the room takes every one of them.
TYPED_TEST(RummyTableRoomTest, TheClientPlaysADealThroughToTheDeclaration)
{
    this->watch();
    if (this->HasFatalFailure())
        return;
    zad::test::HandBuilder b;
    this->dealToTurn(b);
    auto take = [&b]
    {
        zad::test::Hand hand;
        hand.rummy = true;
        hand.messages = b.take();
        return hand;
    };
    auto turn = [&b](std::vector<std::int32_t> actions)
    {
        zad::test::HandBuilder::TurnBounds bounds;
        bounds.seconds = 600;
        bounds.actions = std::move(actions);
        b.turn(0, bounds);
    };
    Poker::gui::CTableGraphicsDataRummy* hand = this->window->rummyGraphicsData();
    // The window draws the steps until the client holds that many cards and may act.
    // The turn drawn with that many cards and, where given, the action it offers (a state between two
    // turns can hold the same count while the next turn's actions are still to come).
    auto reach = [&](std::size_t cards, std::int32_t action = -1)
    {
        return eventually(
            [&]
            {
                this->window->moveToNextStep(false);
                const auto* helper = this->window->gameDataHelper();
                if (helper == nullptr || !helper->canClientAct() || hand->clientCards.size() != cards ||
                    this->model.isTableEntryRequestPending(307, kTable, 0))
                    return false;
                if (action < 0)
                    return true;
                const auto state = helper->gameState();
                return state != nullptr && state->available.count(action) != 0;
            });
    };
    // The room took the play the window sent: the hand held at the turn went on.
    auto taken = [&]
    {
        std::string refused;
        for (const std::string& play : this->script.refusedPlays())
            refused += play + "; ";
        return this->script.isHeldAtTurn(kTable) ? ::testing::AssertionFailure() << "refused: " << refused
                                                 : ::testing::AssertionSuccess();
    };
    auto select = [&](const std::string& card)
    {
        for (std::size_t i = 0; i < hand->clientCards.size(); ++i)
            if (hand->clientCards[i].code == zad::test::handCardCode(card))
            {
                hand->selectCard(static_cast<std::int32_t>(i));
                return hand->clientCards[i].id;
            }
        return -1;
    };

    // The open deck's ten of clubs.
    zad::test::Hand toTurn = take();
    b.drawOpen(0);
    ASSERT_EQ(this->script.playHandToTurn(kTable, toTurn, {33, 0}, take()), 1u);
    ASSERT_TRUE(reach(13)) << this->room.lastMessagesText(10);
    this->window->parseGraphicData(true);
    const Poker::scl::CPoint open = this->deckPoint(true);
    const Poker::scl::CPoint closed = this->deckPoint();
    ASSERT_NE(open.x, -1);
    ASSERT_NE(closed.x, -1);
    this->window->onSceneCardClick(open);
    // The room answered the play (and sent what followed) before the next turn goes out.
    this->flush();
    ASSERT_TRUE(taken()) << this->room.lastMessagesText(10);

    // The king of diamonds goes back onto the open deck.
    turn({31, 35});
    toTurn = take();
    b.discard(0, "Kd");
    ASSERT_EQ(this->script.playHandToTurn(kTable, toTurn, {31, 0}, take()), 1u);
    ASSERT_TRUE(reach(14)) << this->room.lastMessagesText(10);
    const std::int32_t king = select("Kd");
    ASSERT_NE(king, -1);
    this->window->onSceneCardClick(open);
    this->flush();
    ASSERT_TRUE(taken()) << this->room.lastMessagesText(10);

    // A card from the closed deck, then the queen of spades on the finish slot.
    turn({32, 33, 34});
    toTurn = take();
    b.drawClosed(0, "Qs");
    ASSERT_EQ(this->script.playHandToTurn(kTable, toTurn, {34, 0}, take()), 1u);
    ASSERT_TRUE(reach(13)) << this->room.lastMessagesText(10);
    this->window->onSceneCardClick(closed);
    this->flush();
    ASSERT_TRUE(taken()) << this->room.lastMessagesText(10);

    turn({31, 35});
    toTurn = take();
    b.declare(0, "Qs").rummyStage(3);
    ASSERT_EQ(this->script.playHandToTurn(kTable, toTurn, {35, 0}, take()), 1u);
    ASSERT_TRUE(reach(14)) << this->room.lastMessagesText(10);
    const std::int32_t queen = select("Qs");
    ASSERT_NE(queen, -1);
    const Poker::scl::CPoint slot = this->pointIn([](const Poker::gui::CTableGraphicsDataRummy& data, QPoint at)
                                                  { return data.isInFinishSlot(at); });
    ASSERT_NE(slot.x, -1);
    this->window->onSceneCardClick(slot);
    this->flush();
    ASSERT_TRUE(taken()) << this->room.lastMessagesText(10);

    // The declaration with the hand as arranged.
    turn({30});
    toTurn = take();
    b.rummyStage(4);
    ASSERT_EQ(this->script.playHandToTurn(kTable, toTurn, {30, 0}, b.build()), 1u);
    ASSERT_TRUE(reach(13, 30)) << this->room.lastMessagesText(10);
    EXPECT_TRUE(this->window->doPlayerAction(30, true, false));
    this->flush();
    ASSERT_TRUE(taken()) << this->room.lastMessagesText(10);

    const std::vector<zad::test::RoomMessage> plays = this->sent("PlayEx");
    std::vector<std::string> actions;
    for (const zad::test::RoomMessage& play : plays)
        actions.push_back(play.field("action"));
    EXPECT_EQ(actions, (std::vector<std::string>{"33", "31", "34", "35", "30"})) << this->room.lastMessagesText(10);
    EXPECT_TRUE(this->script.refusedPlays().empty());
    ASSERT_EQ(plays.size(), 5u);
    EXPECT_EQ(cardsNamed(plays[0].field("cardIndexes")), 0u);
    EXPECT_NE(plays[1].field("cardIndexes").find("[int] " + std::to_string(king)), std::string::npos)
        << plays[1].field("cardIndexes");
    EXPECT_EQ(cardsNamed(plays[1].field("cardIndexes")), 1u);
    EXPECT_EQ(cardsNamed(plays[3].field("cardIndexes")), 1u);
    EXPECT_NE(plays[3].field("cardIndexes").find("[int] " + std::to_string(queen)), std::string::npos);
    // The declaration names the thirteen cards left.
    EXPECT_EQ(cardsNamed(plays[4].field("cardIndexes")), 13u) << plays[4].field("cardIndexes");
    // Two questions were asked: the finish and the declaration.
    EXPECT_EQ(this->window->questions.size(), 2u) << ::testing::PrintToString(this->window->questions);
}

// A card pressed and moved 10 pixels stays in the hand; 11 pixels start the drag, and the card let
// go over the open deck is discarded: the room gets it once, with that card.
TYPED_TEST(RummyTableRoomTest, ACardDraggedOntoTheOpenDeckIsDiscarded)
{
    this->watch();
    if (this->HasFatalFailure())
        return;
    zad::test::HandBuilder b;
    this->dealToTurn(b);
    b.drawClosed(0, "Ks");
    zad::test::HandBuilder::TurnBounds bounds;
    bounds.seconds = 600;
    bounds.actions = {31, 35};
    b.turn(0, bounds);
    zad::test::Hand toTurn;
    toTurn.rummy = true;
    toTurn.messages = b.take();
    b.discard(0, "Qh");
    ASSERT_EQ(this->script.playHandToTurn(kTable, toTurn, {31, 0}, b.build()), 1u);
    auto& window = *this->window;
    Poker::gui::CTableGraphicsDataRummy* hand = window.rummyGraphicsData();
    ASSERT_TRUE(eventually(
        [&]
        {
            window.moveToNextStep(false);
            return window.gameDataHelper()->canClientAct() && hand->clientCards.size() == 14;
        }))
        << this->room.lastMessagesText(10);
    window.parseGraphicData(true);
    std::size_t queen = hand->clientCards.size();
    for (std::size_t i = 0; i < hand->clientCards.size(); ++i)
        if (hand->clientCards[i].code == zad::test::handCardCode("Qh"))
            queen = i;
    ASSERT_LT(queen, hand->clientCards.size());
    const std::int32_t id = hand->clientCards[queen].id;
    // The left edge of the queen lies above the card before it.
    const Poker::scl::CPosition rect = hand->clientCards[queen].rect;
    const Poker::scl::CPoint press{rect.left() + 2, rect.top() + rect.height / 2};
    std::int32_t pressed = -1;
    Poker::scl::CPosition pressedRect;
    ASSERT_TRUE(hand->cardAt(QPoint(press.x, press.y), pressed, pressedRect));
    ASSERT_EQ(pressed, static_cast<std::int32_t>(queen));
    window.m_leftPressPoint = press;
    window.onSceneMouseMove(Poker::scl::CPoint{press.x + 10, press.y});
    EXPECT_EQ(hand->draggedCard, Poker::gui::CTableGraphicsDataBase::kNoCard);
    window.onSceneMouseMove(Poker::scl::CPoint{press.x, press.y - 11});
    ASSERT_NE(hand->draggedCard, Poker::gui::CTableGraphicsDataBase::kNoCard);
    const Poker::scl::CPoint open = this->deckPoint(true);
    ASSERT_NE(open.x, -1);
    window.onSceneMouseMove(open);
    window.onSceneCardClick(open);
    window.m_leftPressPoint = Poker::scl::CPoint{-1, -1};
    this->flush();
    const std::vector<zad::test::RoomMessage> plays = this->sent("PlayEx");
    ASSERT_EQ(plays.size(), 1u) << this->room.lastMessagesText(10);
    EXPECT_EQ(plays[0].field("action"), "31");
    EXPECT_EQ(cardsNamed(plays[0].field("cardIndexes")), 1u);
    EXPECT_NE(plays[0].field("cardIndexes").find("[int] " + std::to_string(id)), std::string::npos)
        << plays[0].field("cardIndexes");
    EXPECT_TRUE(this->script.refusedPlays().empty());
}

// The client's seat sits out: the sit-out panel stands instead of the sit-back button, with the
// autoplay status, and the away sound plays once however often the controls refresh. Its sit-in
// button asks to return; while that return is pending the panel is gone.
TYPED_TEST(RummyTableRoomTest, TheSitOutPanelShowsWhileAwayAndItsButtonAsksToReturn)
{
    this->script.installSeating();
    this->script.setSeat(kTable, 0, {kMe, "alice", 700, 0x1, 0});
    this->watch();
    if (this->HasFatalFailure())
        return;
    auto& window = *this->window;
    ASSERT_TRUE(window.m_sitOutPanelAvailable);
    ASSERT_TRUE(eventually(
        [&]
        {
            window.moveToNextStep(false);
            window.updateTableControls();
            return window.m_sitOutPanel != nullptr;
        }))
        << this->room.lastMessagesText(10);
    window.updateTableControls();
    window.updateBackButtons();
    EXPECT_EQ(std::count(window.sounds.begin(), window.sounds.end(), 4), 1);
    auto* panel = dynamic_cast<Poker::forms::ITableRummySitOutPanel*>(window.m_sitOutPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(window.m_sitOutPanel->panelWindow()->isHidden());
    CStringUtf8 status;
    panel->statusStatic()->staticWindow()->getText(status);
    EXPECT_EQ(std::string(status.c_str()), "Your hand is played automatically");

    panel->onClick(panel->sitInButton());
    EXPECT_TRUE(this->model.isTableEntryRequestPending(17, kTable, 0));
    window.updateBackButtons();
    EXPECT_EQ(window.m_sitOutPanel, nullptr);
    this->flush();
    EXPECT_EQ(this->sent("ReturnFromAway").size(), 1u) << this->room.lastMessagesText(10);
}

// The room removes the player from the cash table: a box says so, and closing it closes the
// window with code 7. The same message for another table says nothing.
TYPED_TEST(RummyTableRoomTest, RemovalFromTheTableIsToldAndClosesTheWindow)
{
    this->watch();
    if (this->HasFatalFailure())
        return;
    auto other = zad::test::GameRoom::create("PlayerLeaveTableCallback");
    other->uintHolder("tableId").setValue(kTable + 1);
    auto removal = zad::test::GameRoom::create("PlayerLeaveTableCallback");
    removal->uintHolder("tableId").setValue(kTable);
    removal->uintHolder("playerId").setValue(kMe);
    zad::test::HandBuilder b;
    b.game('W').table(kTable).seats(6).sit(0, kMe, "alice", 1000).sit(3, 12, "bob", 1000).client(0).button(0).start();
    b.message(std::move(other)).message(std::move(removal));
    ASSERT_EQ(this->script.playHand(kTable, b.build()), 1u);
    ASSERT_TRUE(eventually([this] { return !this->window->boxes.empty(); })) << this->room.lastMessagesText(10);
    ASSERT_EQ(this->window->boxes.size(), 1u);
    EXPECT_EQ(this->window->boxes[0], "Vantor Poker: You were removed from the table.");
    auto* native = static_cast<Poker::scl::IWindow*>(this->window.get());
    ASSERT_TRUE(native->isValid());
    this->window->pendingAnswer(1, false);
    EXPECT_TRUE(eventually([native] { return !native->isValid(); }));
}

// The room's stored arrangement of the client's hand: thirteen cards, the last three first in a
// group of their own. Indexes past the hand and a card named twice are left out, so each card
// shows once.
TYPED_TEST(RummyTableRoomTest, TheStoredArrangementRestoresTheGroups)
{
    this->room.addRule(zad::test::RoomRule::on("GetStoredOnTablePlayerCards")
                           .withReply(
                               [](const zad::test::RoomMessage& request)
                               {
                                   auto reply = zad::test::GameRoom::create("StoredOnTablePlayerCards");
                                   reply->uintHolder("srcMsgId").setValue(request.id);
                                   std::vector<std::int32_t> cards;
                                   for (const std::string& card : kMyCards)
                                       cards.push_back(zad::test::handCardCode(card));
                                   reply->holderAs<Poker::CSelfHolder<Poker::CCardsSet>>("currentCards")
                                       .setValue(Poker::CCardsSet(cards));
                                   using IntList = Poker::CVecHolder<int, Poker::CListSpecificSerializer<int>>;
                                   reply->holderAs<IntList>("cardIndexes")
                                       .setValues({12, 11, 10, 12, 40, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -7});
                                   return reply;
                               })
                           .withResult({0, -1, ""}));
    this->watch();
    if (this->HasFatalFailure())
        return;
    Poker::gui::CTableGraphicsDataRummy* hand = this->window->rummyGraphicsData();
    ASSERT_TRUE(eventually([hand] { return hand->clientCards.size() == 13; })) << this->room.lastMessagesText(10);
    ASSERT_EQ(hand->groupSizes, (std::vector<std::int32_t>{3, 10}));
    std::vector<std::int32_t> ids;
    for (const Poker::gui::CRummyCardRecord& card : hand->clientCards)
        ids.push_back(card.id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{12, 11, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(hand->clientCards[0].code, zad::test::handCardCode("Ah"));
}

// The other player discarded a card of the wild joker's rank: drawing it from the open deck is
// refused with a warning, and nothing goes to the room.
TYPED_TEST(RummyTableRoomTest, AWildCardDiscardedByAPlayerCannotBeDrawn)
{
    this->watch();
    if (this->HasFatalFailure())
        return;
    zad::test::HandBuilder b;
    this->dealToTurn(b, true);
    ASSERT_EQ(this->script.playHand(kTable, b.build()), 1u);
    this->drawToTurn();
    if (this->HasFatalFailure())
        return;
    const Poker::scl::CPoint open = this->deckPoint(true);
    ASSERT_NE(open.x, -1);
    this->window->onSceneCardClick(open);
    ASSERT_EQ(this->window->boxes.size(), 1u);
    EXPECT_NE(this->window->boxes[0].find("A wild joker cannot be taken from the open deck."), std::string::npos)
        << this->window->boxes[0];
    this->flush();
    EXPECT_TRUE(this->sent("PlayEx").empty());
}

// With the automatic drop ticked, the common logic's automatic action at the turn sends the drop
// without a question and unticks the box.
TYPED_TEST(RummyTableRoomTest, TheAutomaticDropGoesUnaskedAtTheTurn)
{
    this->watch();
    if (this->HasFatalFailure())
        return;
    zad::test::HandBuilder b;
    this->dealToTurn(b);
    ASSERT_EQ(this->script.playHand(kTable, b.build()), 1u);
    this->drawToTurn();
    if (this->HasFatalFailure())
        return;
    ASSERT_TRUE(Poker::forms::ITableDialogCommon::isLive(this->window->m_chkAutoDrop.get()));
    this->window->m_chkAutoDrop->setChecked(true, false);
    EXPECT_TRUE(this->window->performAutoAction());
    EXPECT_FALSE(this->window->m_chkAutoDrop->isChecked());
    EXPECT_TRUE(this->window->boxes.empty());
    this->flush();
    const std::vector<zad::test::RoomMessage> plays = this->sent("PlayEx");
    ASSERT_EQ(plays.size(), 1u) << this->room.lastMessagesText(10);
    EXPECT_EQ(plays[0].field("action"), "32");
}

}  // namespace


namespace
{

// The message boxes the panels opened (not the window's own, which the test window records), as
// "caption: text"; each is answered with `answer`.
std::vector<std::string> answerPanelBoxes(QMessageBox::StandardButton answer)
{
    std::vector<std::string> texts;
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible())
            continue;
        texts.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
        if (QAbstractButton* button = box->button(answer))
            button->click();
    }
    QCoreApplication::processEvents();
    return texts;
}

// A pool deal ends in a split offer: the results panel opens with the split panel; the client who
// may go on is asked to play again and Yes sends command 14; the split panel's Yes sends 15 and
// disables both answers; Close closes it, the split button opens a new one whose No sends 16.
TYPED_TEST(RummyTableRoomTest, APoolDealEndsInTheSplitOfferAndTheNextGame)
{
    this->watch();
    if (this->HasFatalFailure())
        return;
    zad::test::HandBuilder b;
    b.game('W').table(kTable).seats(6);
    b.sit(0, kMe, "alice", 1000).sit(3, 12, "bob", 1000);
    // The client's seat may go on to the next batch.
    b.seatField(0, "flags", std::to_string(0x2000000 | 0x2));
    b.client(0).button(3).start();
    b.rummyStage(6).deal(0, kMyCards).deal(3, kOtherCards).wildJoker("8c").openDeck("Tc");
    Poker::RummySeatResult mine;
    mine.type = 6;
    mine.funds = 300;
    Poker::RummySeatResult bobs;
    bobs.type = 6;
    bobs.score = 12;
    bobs.funds = 200;
    b.deals(2, 2).rummyResult(2, 0, mine).rummyResult(2, 3, bobs).sharedPrizes({300, 0, 0, 200, 0, 0});
    b.rummyStage(4);
    zad::test::Hand hand = b.build();
    hand.rummy = true;
    ASSERT_EQ(this->script.playHand(kTable, hand), 1u);
    ASSERT_TRUE(eventually(
        [this]
        {
            this->window->moveToNextStep(false);
            return this->window->m_resultsPanel != nullptr;
        }))
        << this->room.lastMessagesText(10);
    auto* results = dynamic_cast<Poker::forms::ITableRummyResultsPanel*>(this->window->m_resultsPanel);
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->rows().size(), 2u);
    EXPECT_EQ(results->rows()[0].seatIndex, 0);
    EXPECT_EQ(results->rows()[1].seatIndex, 3);
    ASSERT_NE(results->splitPanel(), nullptr);

    const std::vector<std::string> boxes = answerPanelBoxes(QMessageBox::Yes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("The prize was split: you receive"), std::string::npos) << boxes[0];

    auto* split = dynamic_cast<Poker::forms::ITableRummyManualSplitPanel*>(results->splitPanel());
    ASSERT_NE(split, nullptr);
    ASSERT_EQ(split->rows().size(), 2u);
    split->onClick(split->yesButton());
    EXPECT_FALSE(Poker::forms::ITableDialogCommon::windowOf(split->noButton())->isEnabled());
    split->onClick(split->closeButton());
    ASSERT_TRUE(eventually([results] { return results->splitPanel() == nullptr; }));
    results->onClick(results->splitButton());
    ASSERT_NE(results->splitPanel(), nullptr);
    split = dynamic_cast<Poker::forms::ITableRummyManualSplitPanel*>(results->splitPanel());
    ASSERT_TRUE(Poker::forms::ITableDialogCommon::windowOf(split->noButton())->isEnabled());
    split->onClick(split->noButton());
    this->flush();

    std::vector<std::string> commands;
    for (const zad::test::RoomMessage& command : this->sent("PlayerCommand"))
    {
        EXPECT_EQ(command.field("tableId"), std::to_string(kTable));
        commands.push_back(command.field("command"));
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"14", "15", "16"})) << this->room.lastMessagesText(10);
}

}  // namespace

}  // namespace zad_table_dialog_rummy_room_test
