#pragma once

// The scripted room of the replay tests: a lobby and one game server at protocol 248 that keep
// the hands they deal and answer GetGameReplay and GetHandsHistory, a logged-in data model with
// its pump, one six-seat Hold'em table of blinds 5/10, and the hands alice (seat 0) played there.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "app/notification_pump_base.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/games_cache.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "history/table_replay_dialog_impl.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_archive.h"
#include "tests/support/hand_builder.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_skins.h"

namespace replaytest
{

constexpr std::uint32_t kTable = 120;
constexpr std::uint32_t kAlice = 1001;

inline bool eventually(const std::function<bool()>& condition, int deadlineMs = 10000)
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

inline zad::test::RoomScriptOptions replayRoomOptions()
{
    zad::test::RoomScriptOptions options;
    options.protocolVersion = 248;
    zad::test::ScriptTable table;
    table.id = kTable;
    table.name = "Replayed";
    table.smallBlind = 5;
    table.bigBlind = 10;
    table.seats = 6;
    table.server = "game1";
    options.tables = {table};
    return options;
}

// A hand of `gameId` at the table: alice (seat 0) and bob (seat 3) post, bob folds, alice wins.
// Its states: the start, the two blinds, the fold, the win and the end (table state 3).
inline zad::test::Hand playedHand(std::uint32_t gameId, std::uint32_t seats = 6)
{
    zad::test::HandBuilder b;
    b.table(kTable).gameId(gameId).seats(seats).blinds(5, 10).sit(0, kAlice, "alice", 1000);
    b.sit(3, 12, "bob", 1000).client(0).button(3).start();
    b.post(3, "sb", 5).post(0, "bb", 10);
    b.deal(0, {"As", "Ad"}).deal(3, {"7c", "7d"});
    b.act(3, "fold").collect().win(0, 15).finish();
    return b.build();
}

// The number of GameState messages of a hand: its snapshots.
inline std::size_t stateCount(const zad::test::Hand& hand)
{
    std::size_t count = 0;
    for (const auto& message : hand.messages)
        if (std::string(message->descriptor().name().c_str()) == "GameState")
            ++count;
    return count;
}

class ReplayRoom
{
public:
    ReplayRoom() : script{room, http, replayRoomOptions()} {}

    // Logs in, lists the tables and keeps `hands` in the room's archive.
    void start()
    {
        config()->setEnableSimpleSocket(true);
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        script.installHandHistory();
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
    void stop()
    {
        pump.reset();
        config()->setEnableSimpleSocket(simpleSocket);
    }
    void keep(const zad::test::Hand& hand)
    {
        const Poker::CTableInfo info = model.tables().getTableInfo(kTable);
        for (const auto& message : hand.messages)
            script.handArchive().record(info, *message);
    }
    // The hand list of the table, then the replay of each game; true when the store holds them.
    bool fetch(const std::vector<std::uint32_t>& games)
    {
        model.requestTableHandsHistory(kTable, nullptr);
        if (!eventually([&] { return model.games().isKnown(games.back()); }))
            return false;
        for (std::uint32_t game : games)
            model.requestGameReplay(game, nullptr);
        return eventually([&] {
            for (std::uint32_t game : games)
                if (model.games().hasNoStartedState(game))
                    return false;
            return true;
        });
    }
    std::size_t received(const std::string& typeName, const std::string& field = {},
                         const std::string& value = {}) const
    {
        std::size_t count = 0;
        for (const zad::test::RoomMessage& message : room.messages())
            if (message.typeName == typeName && (field.empty() || message.field(field) == value))
                ++count;
        return count;
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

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
};

}  // namespace replaytest
