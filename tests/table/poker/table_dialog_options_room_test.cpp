// The poker table window's options at the scripted room, on both back ends: the player commands
// an option change sends reach the room in order, and only from a seat; restored seat options send
// the straddle after its box; the automatic top-up follows the room's game states and its answers
// to a SitDown.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include "app/notification_pump_base.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/core/message.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/check_box.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_builder.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/poker/poker_table_test_skins.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_options_room_test
{

namespace
{

using commontest::eventually;
using Poker::forms::ITableDialogCommon;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 731;
// The same table where the room never runs the board twice.
constexpr std::uint32_t kPlainTable = 732;
constexpr std::uint32_t kMe = 1001;

// The real window; what it does outside itself is counted: flashes, the seat cash dialog it asks
// for, the boxes it shows.
template <typename B>
class RoomWindow : public B
{
public:
    using B::B;
    void flash(bool on) override
    {
        if (on)
            ++flashes;
    }
    void getMoney() override { ++moneyDialogs; }
    void onSitDownAnswered(std::int64_t code) override
    {
        sitDownAnswers.push_back(code);
        B::onSitDownAnswered(code);
    }
    std::int32_t messageBox(std::int32_t, const CStringUtf8& text, const CStringUtf8&, bool, bool, const CStringUtf8&,
                            bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(text.c_str());
        return 1;
    }
    void messageBoxAsync(std::int32_t, const CStringUtf8& text, const CStringUtf8&, bool, bool, const CStringUtf8&,
                         bool, Poker::scl::FormFinishedCallback, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(text.c_str());
    }

    int flashes = 0;
    int moneyDialogs = 0;
    std::vector<std::int64_t> sitDownAnswers;
    std::vector<std::string> boxes;
};

struct WidgetsEnd
{
    using Window = RoomWindow<Poker::forms::CWidgetTableDialog>;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = RoomWindow<Poker::forms::CQuickTableDialog>;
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

zad::test::RoomScriptOptions roomOptions()
{
    zad::test::RoomScriptOptions options;
    zad::test::ScriptTable table;
    table.id = kTable;
    table.name = "Options";
    table.smallBlind = 5;
    table.bigBlind = 10;
    table.seats = 6;
    table.server = "game1";
    table.runItTwiceMode = 'P';
    table.flags |= 0x20;  // straddle
    zad::test::ScriptTable plain = table;
    plain.id = kPlainTable;
    plain.runItTwiceMode = '_';
    options.tables = {table, plain};
    return options;
}

// The messages [from, to) of a hand, as a hand of their own.
zad::test::Hand slice(const zad::test::Hand& hand, std::size_t from, std::size_t to)
{
    zad::test::Hand part;
    part.name = hand.name;
    std::vector<std::unique_ptr<Poker::CMessage>> all = hand.cloneMessages();
    for (std::size_t i = from; i < to && i < all.size(); ++i) part.messages.push_back(std::move(all[i]));
    return part;
}

template <typename End>
class PokerTableOptionsRoomTest : public testing::Test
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
        ASSERT_TRUE(eventually([this] { return model.tables().getTableInfo(kPlainTable).m_id == kPlainTable; }))
            << room.lastMessagesText(10);
    }
    void TearDown() override
    {
        window.reset();
        pump.reset();
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    // The window watching the table.
    void watch()
    {
        const Poker::CTableInfo info = model.tables().getTableInfo(table);
        window.reset();
        window = std::make_unique<Window>(&model, pump.get(), info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        model.requestSubscribeTable(table, 0, "", nullptr);
        ASSERT_TRUE(eventually([this] { return !script.watchers(table).empty(); })) << room.lastMessagesText(10);
    }
    // A hand of the given id in which the client sits at seat 0 with that stack; finished or not.
    static zad::test::Hand hand(std::uint32_t gameId, std::int64_t stack, bool finished)
    {
        zad::test::HandBuilder b;
        b.gameId(gameId).seats(6).blinds(5, 10).sit(0, kMe, "alice", stack).sit(3, 12, "bob", 1000).client(0).button(3).start();
        if (finished)
            b.finish();
        return b.build();
    }
    // The room plays the hand; the window draws up to its last state.
    void play(const zad::test::Hand& played, std::uint32_t gameId, std::int32_t tableState)
    {
        ASSERT_GE(script.playHand(table, played), 1u);
        ASSERT_TRUE(eventually(
            [&]
            {
                window->moveToNextStep(false);
                const auto* helper = window->Poker::gui::ITableDialogBase::gameData();
                const auto& state = helper != nullptr ? helper->gameState() : nullptr;
                return state != nullptr && state->gameId == gameId && state->tableState == tableState &&
                       state->clientIdx == 0;
            }))
            << room.lastMessagesText(10);
    }
    // The commands of a seat just taken: the wait for the big blind, ticked by the room's default
    // when its box first shows, and the automatic straddle's state sent when the client took the
    // seat, in either order.
    void expectSeatCommands()
    {
        std::vector<std::string> sent;
        EXPECT_TRUE(eventually(
            [&]
            {
                sent = playerCommands();
                return sent.size() >= 2;
            }))
            << room.lastMessagesText(10);
        std::sort(sent.begin(), sent.end());
        EXPECT_EQ(sent, (std::vector<std::string>{"0:2", "0:28"}));
    }
    // The player commands the room read for the table, once a later request has arrived
    // (everything sent before it has too).
    std::vector<std::string> playerCommands()
    {
        const std::size_t lists = count("GetTablesList");
        model.requestTablesList('H', true, nullptr);
        EXPECT_TRUE(eventually([&] { return count("GetTablesList") > lists; })) << room.lastMessagesText(10);
        std::vector<std::string> out;
        for (const zad::test::RoomMessage& message : room.messages())
        {
            if (message.typeName == "PlayerCommand" && message.field("tableId") == std::to_string(table))
                out.push_back(message.field("playerEntryIdx") + ":" + message.field("command"));
        }
        return out;
    }
    std::size_t count(const std::string& typeName) const
    {
        std::size_t n = 0;
        for (const auto& message : room.messages()) n += message.typeName == typeName ? 1 : 0;
        return n;
    }

    std::uint32_t table = kTable;
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http, roomOptions()};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::unique_ptr<Poker::cc::CNotificationPumpBase> pump;
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Window> window;
};

using BothEnds = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTableOptionsRoomTest, BothEnds, EndNames);

// Watching, an option sends nothing. Seated: muck on sends 12 then 3, off 13 then 4; run it twice
// 17 and 18 where the table runs it; the ante option with its box hidden sends nothing, the blinds
// option with its box shown sends 10; the automatic straddle 26 and 28 at a straddle table.
TYPED_TEST(PokerTableOptionsRoomTest, OptionCommandsGoInOrderAndOnlyFromASeat)
{
    this->watch();
    if (this->HasFatalFailure())
        return;
    this->window->setMuckLosingHand(true);
    this->window->setRunItTwice(true);
    EXPECT_TRUE(this->playerCommands().empty());

    this->play(this->hand(500, 1000, false), 500, 1);
    if (this->HasFatalFailure())
        return;
    this->expectSeatCommands();
    this->window->setMuckLosingHand(true);
    this->window->setMuckLosingHand(false);
    this->window->setRunItTwice(true);
    this->window->setRunItTwice(false);
    ITableDialogCommon::windowOf(this->window->m_chkAnte.get())->setVisible(false);
    this->window->setAutoPostAnte(true);
    EXPECT_TRUE(this->window->m_chkAnte->isChecked());
    ITableDialogCommon::windowOf(this->window->m_chkBlind.get())->setVisible(true);
    this->window->setAutoPostBlinds(true);
    this->window->setAutoStraddle(true);
    this->window->setAutoStraddle(false);
    const std::vector<std::string> sent = this->playerCommands();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 2, sent.end()),
              (std::vector<std::string>{"0:12", "0:3", "0:13", "0:4", "0:17", "0:18", "0:10", "0:26", "0:28"}));
}

// Seat options restored from a seat, in order: the muck through its option (12 then 3), running
// the board twice through its option where the table runs it (18), then the straddle box's state
// once it is set (26). (The common boxes' own commands are left out.)
TYPED_TEST(PokerTableOptionsRoomTest, RestoredSeatOptionsSendTheStraddleAfterItsBox)
{
    const struct
    {
        std::uint32_t table;
        std::uint32_t gameId;
        std::vector<std::string> sent;
        // What taking the seat sends by itself, awaited before the restore.
        std::vector<std::string> seated;
    } rows[] = {{kTable, 700, {"0:12", "0:3", "0:18", "0:26"}, {"0:28"}},
                // The plain table takes the straddle too: only its board is never run twice.
                {kPlainTable, 701, {"0:12", "0:3", "0:26"}, {"0:28"}}};
    const std::vector<std::string> poker{"0:3", "0:12", "0:17", "0:18", "0:26", "0:28"};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.table);
        this->table = row.table;
        this->watch();
        if (this->HasFatalFailure())
            return;
        this->play(this->hand(row.gameId, 1000, false), row.gameId, 1);
        if (this->HasFatalFailure())
            return;
        ASSERT_TRUE(ITableDialogCommon::isLive(this->window->m_chkStraddle.get()));
        std::vector<std::string> earlier;
        EXPECT_TRUE(eventually(
            [&]
            {
                earlier = this->playerCommands();
                for (const std::string& command : row.seated)
                    if (std::find(earlier.begin(), earlier.end(), command) == earlier.end())
                        return false;
                return true;
            }));
        const std::size_t before = earlier.size();
        Poker::cc::CTableSeatOptions options;
        options.muckLosingHand = true;
        options.straddle = true;
        this->window->restoreSeatOptions(options);
        EXPECT_TRUE(this->window->m_chkStraddle->isChecked());
        std::vector<std::string> sent;
        const std::vector<std::string> all = this->playerCommands();
        for (std::size_t i = before; i < all.size(); ++i)
            if (std::find(poker.begin(), poker.end(), all[i]) != poker.end())
                sent.push_back(all[i]);
        EXPECT_EQ(sent, row.sent);
    }
}

// A table that never runs the board twice gets no run-it-twice command, seated or not.
TYPED_TEST(PokerTableOptionsRoomTest, NoRunItTwiceCommandWhereTheTableNeverRunsIt)
{
    this->table = kPlainTable;
    this->watch();
    if (this->HasFatalFailure())
        return;
    this->play(this->hand(600, 1000, false), 600, 1);
    if (this->HasFatalFailure())
        return;
    this->expectSeatCommands();
    this->window->setRunItTwice(true);
    EXPECT_TRUE(this->window->m_chkRunItTwice->isChecked());
    // Only the seat's own commands.
    EXPECT_EQ(this->playerCommands().size(), 2u);
}

// The room's states: short during a hand, nothing; the hand over, one flash and one seat cash
// dialog; the room refusing the added cash with code 6 keeps the top-up pending; its answer 0
// drops it, and the next shortage between hands tops up again; a later hand with the money
// clears a pending top-up.
TYPED_TEST(PokerTableOptionsRoomTest, TheTopUpFollowsTheRoomsStatesAndSitDownAnswers)
{
    constexpr std::int64_t kThreshold = 9;
    this->watch();
    if (this->HasFatalFailure())
        return;
    auto& window = *this->window;
    const zad::test::Hand first = this->hand(700, 8, true);
    const std::size_t messages = first.messages.size();
    ASSERT_GE(messages, 2u);
    this->play(slice(first, 0, 1), 700, 1);
    if (this->HasFatalFailure())
        return;
    window.checkLowStack(kThreshold);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.moneyDialogs, 0) << "during a hand";
    EXPECT_EQ(window.m_topUpGameId, 0u);

    this->play(slice(first, 1, messages), 700, 3);
    if (this->HasFatalFailure())
        return;
    window.checkLowStack(kThreshold);
    window.checkLowStack(kThreshold);
    ASSERT_TRUE(eventually([&] { return window.moneyDialogs == 1; }));
    EXPECT_EQ(window.flashes, 1);
    EXPECT_EQ(window.m_topUpGameId, 700u);

    // The cash added is refused with code 6: still pending, nothing new.
    this->room.addRule(zad::test::RoomRule::on("SitDown").withResult({6, -1, "Not enough money"}).once());
    auto* dialog = static_cast<Poker::gui::IPokerDialog*>(&window);
    this->model.requestAddSeatCash(kTable, 0, 0, 100, dialog, false, 0, 0, 0);
    ASSERT_TRUE(eventually([&] { return !window.sitDownAnswers.empty(); })) << this->room.lastMessagesText(10);
    EXPECT_EQ(window.sitDownAnswers, (std::vector<std::int64_t>{6}));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.m_topUpGameId, 700u);
    EXPECT_EQ(window.moneyDialogs, 1);

    // Answered 0: dropped; the shortage tops up again.
    this->room.addRule(zad::test::RoomRule::on("SitDown").withResult({0, -1, ""}).once());
    this->model.requestAddSeatCash(kTable, 0, 0, 100, dialog, false, 0, 0, 0);
    ASSERT_TRUE(eventually([&] { return window.m_topUpGameId == 0; })) << this->room.lastMessagesText(10);
    window.checkLowStack(kThreshold);
    ASSERT_TRUE(eventually([&] { return window.moneyDialogs == 2; }));
    EXPECT_EQ(window.flashes, 2);

    // The next hand shows the client in it with money: the pending top-up is over.
    this->play(this->hand(701, 300, false), 701, 1);
    if (this->HasFatalFailure())
        return;
    window.checkLowStack(kThreshold);
    EXPECT_EQ(window.m_topUpGameId, 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.moneyDialogs, 2);
}

}  // namespace

}  // namespace zad_table_dialog_options_room_test
