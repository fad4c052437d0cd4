// The local room's lobby chat: a line one player posts reaches every player logged in at the
// lobby, the poster too, with its author and time; a connection that has not logged in is refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devtools/local_room/local_room.h"
#include "protocol/core/message.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/chat_message_info.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomClient;
using Lines = Poker::CVecHolder<Poker::CChatMessageInfo, Poker::CSerializer<Poker::ISerializable>>;

std::string typeOf(const Poker::CMessage& message)
{
    return message.descriptor().name().c_str();
}

// The next message of the type, the others passed over; null when none came.
std::unique_ptr<Poker::CMessage> nextOf(RoomClient& client, const std::string& type, int deadlineMs = 5000)
{
    std::unique_ptr<Poker::CMessage> message;
    while ((message = client.next(deadlineMs)) && typeOf(*message) != type)
    {
    }
    return message;
}

// The next lobby chat line as it is sent live (not the history of a login); null when none came.
std::unique_ptr<Poker::CMessage> nextLine(RoomClient& client, int deadlineMs = 5000)
{
    std::unique_ptr<Poker::CMessage> message;
    while ((message = nextOf(client, "Chat", deadlineMs)) && message->valueHolder<bool>("history").value())
    {
    }
    return message;
}

std::unique_ptr<Poker::CMessage> post(const char* text)
{
    auto chat = GameRoom::create("Chat");
    GameRoom::setField(*chat, "tableId", "0");
    Poker::CChatMessageInfo line;
    line.m_message = text;
    line.m_color = "#d79738";
    chat->holderAs<Lines>("chatMessage").append(line);
    return chat;
}

TEST(LocalRoomLobbyChatTest, APostedLineReachesEveryLobbyPlayerThePosterToo)
{
    LocalRoomOptions options;
    options.tls = false;
    CLocalRoom room(options);
    RoomClient poster(room.lobbyPort());
    RoomClient reader(room.lobbyPort());
    RoomClient stranger(room.lobbyPort());
    for (auto& [client, login] : {std::pair<RoomClient*, const char*>{&poster, "chatter"}, {&reader, "reader"}})
    {
        auto asked = GameRoom::create("Login");
        GameRoom::setField(*asked, "login", login);
        client->send(*asked);
        ASSERT_NE(nextOf(*client, "Result"), nullptr) << login;
    }

    // Without a login the line is refused and goes to nobody.
    stranger.send(*post("Who is there?"));
    auto refused = nextOf(stranger, "Result");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->valueHolder<int>("resultCode").value(), 1);

    poster.send(*post("Anyone for the Sit&Go?"));
    for (RoomClient* client : {&poster, &reader})
    {
        auto chat = nextLine(*client);
        ASSERT_NE(chat, nullptr) << (client == &poster ? "the poster" : "the reader") << " was not sent the line";
        EXPECT_EQ(chat->uintHolder("tableId").value(), 0u);
        const auto& lines = chat->holderAs<Lines>("chatMessage");
        ASSERT_EQ(lines.count(), 1u);
        const Poker::CChatMessageInfo& line = lines.at(0);
        EXPECT_EQ(std::string(line.m_message.c_str()), "Anyone for the Sit&Go?");
        EXPECT_EQ(std::string(line.m_author.c_str()), "chatter");
        EXPECT_EQ(line.m_authorId, room.playerId("chatter"));
        EXPECT_EQ(std::string(line.m_color.c_str()), "#d79738");
        EXPECT_FALSE(line.m_creationTime.empty());
    }
    auto taken = nextOf(poster, "Result");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->valueHolder<int>("resultCode").value(), 0);
    EXPECT_EQ(nextLine(stranger, 300), nullptr) << "a connection without a login was sent the line";
}

}  // namespace
}  // namespace zad::localroom
