#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "devtools/local_room/chinese_scoring.h"
#include "devtools/local_room/local_room.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_local_room_chinese_test
{
namespace
{

using Poker::CClientGameState;
using zad::test::GameRoom;
using zad::test::RoomClient;

constexpr const char* kTable = "123";
constexpr std::uint32_t kSeat = 3;

LocalRoomOptions plainRoom()
{
    LocalRoomOptions options;
    options.tls = false;
    options.stepMs = 20;
    options.handPauseMs = 50;
    options.seed = 5;
    return options;
}

std::unique_ptr<Poker::CMessage> request(const std::string& type,
                                         std::initializer_list<std::pair<const char*, const char*>> fields)
{
    auto message = GameRoom::create(type);
    for (const auto& [name, value] : fields) GameRoom::setField(*message, name, value);
    return message;
}

std::string typeOf(const Poker::CMessage& message)
{
    return message.descriptor().name().c_str();
}

// Reads the connection until a Result comes (its code and text) or, with `ready`, until a game
// state says so (the states read on the way are kept in `last`).
struct Reader
{
    RoomClient& client;
    CClientGameState last;

    std::string result()
    {
        for (int n = 0; n < 500; ++n)
        {
            auto message = client.next(10000);
            if (!message)
                return "none";
            if (typeOf(*message) == "Result")
                return std::to_string(message->valueHolder<int>("resultCode").value()) + " " +
                       message->valueHolder<zad::base::CStringUtf8>("text").value().c_str();
            keep(*message);
        }
        return "none";
    }
    // The table may be quiet a while: a client seated during a hand hears nothing more until the
    // scores have stood their six seconds and the next hand is dealt, which the room's thread does
    // late on a loaded machine, its passes slowed by the cash tables it deals beside.
    template <typename Ready>
    bool until(Ready ready)
    {
        for (int n = 0; n < 2000; ++n)
        {
            auto message = client.next(30000);
            if (!message)
                return false;
            if (keep(*message) && ready(last))
                return true;
        }
        return false;
    }
    bool keep(const Poker::CMessage& message)
    {
        if (typeOf(message) != "GameState")
            return false;
        last = message.holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value();
        return true;
    }
};

std::unique_ptr<Poker::CMessage> arrangement(const std::vector<std::int32_t>& indexes)
{
    auto play = request("PlayEx", {{"tableId", kTable}, {"action", "21"}});
    auto& list = play->holderAs<Poker::CVecHolder<int, Poker::CListSpecificSerializer<int>>>("cardIndexes");
    for (const std::int32_t index : indexes) list.append(index);
    return play;
}

// A client sits at the Chinese-poker table through the room's game server, lays its rows at its
// turn (after refused tries; out of turn is the table's test) and sees the score; the table is listed with the room's tables.
TEST(LocalRoomChineseTest, AClientLaysItsRowsAndSeesTheScore)
{
    CLocalRoom room(plainRoom());
    const auto tables = room.tables();
    ASSERT_TRUE(std::any_of(tables.begin(), tables.end(), [](const LocalTableView& t) {
        return t.id == 123 && t.gameType == 'N' && t.seats == 4;
    }));

    RoomClient client(room.gamePort());
    Reader read{client, {}};
    client.send(*request("Login", {{"login", "dragon"}}));
    EXPECT_EQ(read.result().substr(0, 2), "2 ");
    client.send(*request("SubscribeTable", {{"tableId", kTable}}));
    EXPECT_EQ(read.result(), "0 ");
    client.send(*request("SitDown", {{"tableId", kTable}, {"seatIdx", "3"}, {"cash", "2000"}}));
    EXPECT_EQ(read.result(), "0 ");

    ASSERT_TRUE(read.until([](const CClientGameState& s) { return s.tableState == 1 && s.activeIdx == kSeat; }));
    const std::vector<std::int32_t> hand = read.last.seats[kSeat].cards.cards();
    ASSERT_EQ(hand.size(), 13u);
    client.send(*arrangement(std::vector<std::int32_t>(16, 0)));
    EXPECT_EQ(read.result(), "1 Too many cards in the rows.");
    client.send(*arrangement({0, 1, 20, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}));
    EXPECT_EQ(read.result(), "1 Card index 20 was not dealt.");

    const ChineseRows rows = arrangeChinese(hand);
    std::vector<std::int32_t> indexes;
    for (std::size_t r = 0; r < 3; ++r)
    {
        for (const std::int32_t card : rows[r])
            indexes.push_back(static_cast<std::int32_t>(std::find(hand.begin(), hand.end(), card) - hand.begin()));
        if (r < 2)
            indexes.push_back(-1);
    }
    client.send(*arrangement(indexes));
    EXPECT_EQ(read.result(), "0 ");
    client.send(*arrangement(indexes));
    EXPECT_EQ(read.result(), "1 The rows are already laid.");

    ASSERT_TRUE(read.until([](const CClientGameState& s) { return s.tableState == 2; }));
    const CClientGameState& shown = read.last;
    EXPECT_EQ(shown.seats[kSeat].cards.partCards(0), rows[0]);
    EXPECT_EQ(shown.seats[kSeat].cards.partCards(2), rows[2]);
    EXPECT_EQ(shown.p2pResults.size(), 6u);
    EXPECT_EQ(shown.seats[kSeat].cash, 2000 + 10 * shown.seatPoints(kSeat).points);
}

}  // namespace
}  // namespace zad_local_room_chinese_test

}  // namespace zad::localroom
