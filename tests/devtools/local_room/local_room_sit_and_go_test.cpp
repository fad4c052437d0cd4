#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "devtools/local_room/local_room.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomClient;

std::unique_ptr<Poker::CMessage> request(const std::string& type,
                                         std::initializer_list<std::pair<const char*, const char*>> fields)
{
    auto message = GameRoom::create(type);
    for (const auto& [name, value] : fields) GameRoom::setField(*message, name, value);
    return message;
}

std::string name(const Poker::CMessage& message)
{
    return message.descriptor().name().c_str();
}

// A client registers for the Sit&Go; scripted players fill its other places a moment later, the
// tournament's table opens with the client seated, and the table plays to one winner: every
// player finishes in a place, the client is told its own with its prize, and a prize is paid
// into its play-money balance.
TEST(LocalRoomSitAndGoTest, FromRegistrationToOneWinner)
{
    LocalRoomOptions options;
    options.tls = false;
    options.stepMs = 5;
    options.handPauseMs = 10;
    options.turnTimeoutMs = 40;
    options.sitAndGoFillMs = 300;
    options.seed = 8;
    CLocalRoom room(options);
    EXPECT_EQ(room.sitAndGo().state, 'G');

    RoomClient client(room.gamePort());
    client.send(*request("Login", {{"login", "entrant"}}));
    auto login = client.expect("Result");
    ASSERT_NE(login, nullptr);
    const std::string playerText = login->valueHolder<zad::base::CStringUtf8>("text").value().c_str();
    const auto playerId = static_cast<std::uint32_t>(std::stoul(playerText));
    client.send(*request("RegisterInTournament", {{"tournamentId", "501"}}));
    auto registered = client.expect("Result");
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->valueHolder<int>("resultCode").value(), 0);
    EXPECT_EQ(room.sitAndGo().entrants, 1u);

    // The table opens for the client: where it sits, then its hands.
    bool seatedDown = false;
    bool started = false;
    bool ownSeatDealt = false;
    bool told = false;
    std::int32_t ownPlace = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline && (room.sitAndGo().state != 'D' || !told))
    {
        std::unique_ptr<Poker::CMessage> message = client.next(200);
        if (!message)
            continue;
        const std::string type = name(*message);
        if (type == "TournamentSeatedDown")
        {
            seatedDown = true;
            EXPECT_EQ(message->uintHolder("tournamentId").value(), 501u);
            EXPECT_EQ(message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value().m_id, 9501u);
            EXPECT_FALSE(ownSeatDealt) << "the seat comes before the hands";
        }
        else if (type == "TournamentStarted")
            started = true;
        else if (type == "GameState")
            ownSeatDealt = true;
        else if (type == "PlayerEndTournamentNotification")
        {
            told = true;
            const auto& player =
                message->holderAs<Poker::CSelfHolder<Poker::CPlayerInTournamentInfo>>("playerInTournament").value();
            EXPECT_EQ(player.m_id, playerId);
            ownPlace = player.m_place;
            EXPECT_EQ(message->valueHolder<bool>("withPrize").value(), player.m_mainPrizeAmount > 0);
        }
    }
    EXPECT_TRUE(seatedDown);
    EXPECT_TRUE(started);
    EXPECT_TRUE(ownSeatDealt);
    ASSERT_TRUE(told);

    const CLocalRoom::SitAndGoView view = room.sitAndGo();
    EXPECT_EQ(view.state, 'D');
    EXPECT_EQ(view.entrants, 6u);
    ASSERT_EQ(view.places.size(), 6u);
    std::set<std::int32_t> places;
    for (const auto& [player, place] : view.places)
    {
        places.insert(place);
        if (player == playerId)
        {
            EXPECT_EQ(place, ownPlace);
        }
    }
    EXPECT_EQ(places, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6}));
    // The buy-in of 1000 paid, the prize of the place won: 3000, 1800 and 1200 for the first three.
    const std::int64_t prizes[] = {3000, 1800, 1200, 0, 0, 0};
    ASSERT_EQ(view.balances.count(playerId), 1u);
    EXPECT_EQ(view.balances.at(playerId), prizes[ownPlace - 1] - 1000);

    // Over: no more entries.
    client.send(*request("RegisterInTournament", {{"tournamentId", "501"}}));
    std::unique_ptr<Poker::CMessage> answer;
    while ((answer = client.next(2000)) && name(*answer) != "Result")
    {
    }
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->valueHolder<int>("resultCode").value(), 1);
}

}  // namespace
}  // namespace zad::localroom
