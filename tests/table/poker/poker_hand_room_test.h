#pragma once

// The scripted room of the poker window's hand tests: a lobby and one game server ("game1") at
// protocol 248, a logged-in data model with its pump, one six-seat Hold'em table of blinds 5/10,
// and the window of a back end watching a hand in which the client (alice, seat 0) and bob
// (seat 3) hold their cards after the blinds.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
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
#include "protocol/core/self_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_builder.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/poker/poker_table_test_skins.h"

namespace pokertabletest
{

constexpr std::uint32_t kHandClient = 1001;
constexpr std::uint32_t kHandClientSeat = 0;
constexpr std::uint32_t kHandBobSeat = 3;

// The room's table of that id, name and flags.
inline zad::test::RoomScriptOptions handRoomOptions(std::uint32_t id, const char* name, std::uint32_t flags)
{
    zad::test::RoomScriptOptions options;
    options.protocolVersion = 248;
    zad::test::ScriptTable table;
    table.id = id;
    table.name = name;
    table.smallBlind = 5;
    table.bigBlind = 10;
    table.seats = 6;
    table.server = "game1";
    table.flags |= flags;
    options.tables = {table};
    return options;
}

template <typename End>
class HandRoomTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    HandRoomTest(std::uint32_t tableId, const char* name, std::uint32_t flags)
        : table(tableId), script{room, http, handRoomOptions(tableId, name, flags)}
    {
    }
    static void SetUpTestSuite() { loadAllTableSkins(); }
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
        ASSERT_TRUE(commontest::eventually(
            [this] { return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected(); }))
            << room.lastMessagesText();
        model.requestTablesList('H', true, nullptr);
        ASSERT_TRUE(commontest::eventually([this] { return model.tables().getTableInfo(table).m_id == table; }))
            << room.lastMessagesText(10);
    }
    void TearDown() override
    {
        window.reset();
        pump.reset();
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    // The window watching the table while the hand runs; `last` keeps the hand's last game state.
    void watchHand()
    {
        const Poker::CTableInfo info = model.tables().getTableInfo(table);
        window = std::make_unique<Window>(&model, pump.get(), info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        model.requestSubscribeTable(table, 0, "", nullptr);
        ASSERT_TRUE(commontest::eventually([this] { return script.watchers(table).size() == 1; }))
            << room.lastMessagesText(10);
        zad::test::HandBuilder b;
        b.table(table).seats(6).blinds(5, 10).sit(kHandClientSeat, kHandClient, "alice", 1000);
        b.sit(kHandBobSeat, 12, "bob", 1000).client(kHandClientSeat).button(kHandBobSeat).start();
        b.post(kHandBobSeat, "sb", 5).post(kHandClientSeat, "bb", 10);
        b.deal(kHandClientSeat, {"As", "Ad"}).deal(kHandBobSeat, {"7c", "7d"});
        zad::test::Hand hand = b.build();
        for (const auto& message : hand.messages)
            if (std::string(message->descriptor().name().c_str()) == "GameState")
                last = message->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").value();
        ASSERT_EQ(script.playHand(table, hand), 1u);
        ASSERT_TRUE(commontest::eventually(
            [this]
            {
                window->moveToNextStep(false);
                const auto* helper = window->Poker::gui::ITableDialogBase::gameData();
                return helper != nullptr && helper->gameState() != nullptr &&
                       helper->gameState()->clientIdx == kHandClientSeat;
            }))
            << room.lastMessagesText(10);
    }
    std::vector<zad::test::RoomMessage> received(const std::string& typeName) const
    {
        std::vector<zad::test::RoomMessage> out;
        for (zad::test::RoomMessage& message : room.messages())
            if (message.typeName == typeName)
                out.push_back(std::move(message));
        return out;
    }
    // The player commands the room read for the table.
    std::vector<std::string> commands() const
    {
        std::vector<std::string> out;
        for (const zad::test::RoomMessage& m : received("PlayerCommand"))
            if (m.field("tableId") == std::to_string(table))
                out.push_back(m.field("command"));
        return out;
    }

    const std::uint32_t table;
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(248), [] {
                                  zad::test::RoomServerOptions options{"game1"};
                                  options.protocolVersion = 248;
                                  return options;
                              }()}};
    zad::test::HttpServer http;
    zad::test::RoomScript script;
    Poker::cdm::CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    std::unique_ptr<Poker::cc::CNotificationPumpBase> pump;
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Window> window;
    Poker::CClientGameState last;
};

}  // namespace pokertabletest
