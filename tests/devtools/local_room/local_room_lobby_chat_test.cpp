// The local room's chats. The lobby's: a line one player posts reaches every player logged in at
// the lobby, the poster too, with its author and time, and the history later logins are given; a
// connection that has not logged in is refused. A table's: a line reaches every connection seated
// at or watching the table; one that does not follow the table is refused; the dealer tells the
// followers of each hand's start and winners.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "devtools/local_room/local_room.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/table_info.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_local_room_lobby_chat_test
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

std::unique_ptr<Poker::CMessage> post(const std::string& text, std::uint32_t tableId = 0)
{
    auto chat = GameRoom::create("Chat");
    GameRoom::setField(*chat, "tableId", std::to_string(tableId));
    Poker::CChatMessageInfo line;
    line.m_message = zad::base::CStringUtf8(text.c_str(), text.size());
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

    // A player logging in later finds the line last in the history, no line of which is newer
    // than it (the client drops a line older than the one before it).
    RoomClient late(room.lobbyPort());
    auto asked = GameRoom::create("Login");
    GameRoom::setField(*asked, "login", "late");
    late.send(*asked);
    auto history = nextOf(late, "Chat");
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->valueHolder<bool>("history").value());
    const auto& lines = history->holderAs<Lines>("chatMessage");
    ASSERT_GE(lines.count(), 2u);
    const Poker::CChatMessageInfo& last = lines.at(lines.count() - 1);
    EXPECT_EQ(std::string(last.m_message.c_str()), "Anyone for the Sit&Go?");
    EXPECT_EQ(std::string(last.m_author.c_str()), "chatter");
    for (std::size_t i = 1; i < lines.count(); ++i)
        EXPECT_LE(lines.at(i - 1).m_creationTime.compare(lines.at(i).m_creationTime), 0)
            << "line " << i << " of the history is older than the one before it";
}


// Riverside: six seats, three of them scripted.
constexpr std::uint32_t kTable = 102;

TEST(LocalRoomTableChatTest, ALineReachesTheSeatedAndTheWatchersOfTheTableOnly)
{
    LocalRoomOptions options;
    options.tls = false;
    options.cashTablesDeal = false;
    CLocalRoom room(options);
    RoomClient seated(room.gamePort());
    RoomClient watcher(room.gamePort());
    RoomClient outsider(room.gamePort());
    for (auto& [client, login] : {std::pair<RoomClient*, const char*>{&seated, "seated"},
                                  {&watcher, "watcher"},
                                  {&outsider, "outsider"}})
    {
        auto asked = GameRoom::create("Login");
        GameRoom::setField(*asked, "login", login);
        client->send(*asked);
        ASSERT_NE(nextOf(*client, "Result"), nullptr) << login;
    }
    bool sat = false;
    for (int seat = 0; seat < 6 && !sat; ++seat)
    {
        auto sitDown = GameRoom::create("SitDown");
        GameRoom::setField(*sitDown, "tableId", std::to_string(kTable));
        GameRoom::setField(*sitDown, "seatIdx", std::to_string(seat));
        GameRoom::setField(*sitDown, "cash", "500");
        seated.send(*sitDown);
        auto answer = nextOf(seated, "Result");
        ASSERT_NE(answer, nullptr);
        sat = answer->valueHolder<int>("resultCode").value() == 0;
    }
    ASSERT_TRUE(sat) << "no free seat at the table";
    auto select = GameRoom::create("SelectTable");
    GameRoom::setField(*select, "tableId", std::to_string(kTable));
    watcher.send(*select);
    ASSERT_NE(nextOf(watcher, "GoToTable"), nullptr);

    // A connection that neither sits at nor watches the table may not post to it; a line longer
    // than the chat takes is refused.
    outsider.send(*post("Let me in", kTable));
    auto refused = nextOf(outsider, "Result");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->valueHolder<int>("resultCode").value(), 1);
    seated.send(*post(std::string(1001, 'x'), kTable));
    refused = nextOf(seated, "Result");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->valueHolder<int>("resultCode").value(), 1);

    const struct
    {
        RoomClient* poster;
        RoomClient* other;
        const char* author;
        const char* text;
    } posts[] = {{&seated, &watcher, "seated", "Nice hand"}, {&watcher, &seated, "watcher", "Thanks for the show"}};
    for (const auto& each : posts)
    {
        each.poster->send(*post(each.text, kTable));
        for (RoomClient* client : {each.poster, each.other})
        {
            auto chat = nextLine(*client);
            ASSERT_NE(chat, nullptr) << each.author << "'s line did not reach "
                                     << (client == each.poster ? "its poster" : "the other player");
            EXPECT_EQ(chat->uintHolder("tableId").value(), kTable);
            const auto& lines = chat->holderAs<Lines>("chatMessage");
            ASSERT_EQ(lines.count(), 1u);
            const Poker::CChatMessageInfo& line = lines.at(0);
            EXPECT_EQ(std::string(line.m_message.c_str()), each.text);
            EXPECT_EQ(std::string(line.m_author.c_str()), each.author);
            EXPECT_EQ(line.m_authorId, room.playerId(each.author));
            EXPECT_EQ(std::string(line.m_color.c_str()), "#d79738");
            EXPECT_FALSE(line.m_creationTime.empty());
        }
        auto taken = nextOf(*each.poster, "Result");
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->valueHolder<int>("resultCode").value(), 0);
    }
    EXPECT_EQ(nextLine(outsider, 300), nullptr) << "a connection away from the table was sent its chat";
}

// The dealer tells the table's followers, watchers too, when each hand begins and who won what
// (author id 0, no author); the table's record lets its watchers write to the chat, as the room
// takes their lines.
TEST(LocalRoomTableChatTest, TheDealerTellsTheFollowersEachHandsStartAndItsWinners)
{
    LocalRoomOptions options;
    options.tls = false;
    options.stepMs = 10;
    options.handPauseMs = 50;
    options.seed = 7;
    CLocalRoom room(options);
    RoomClient watcher(room.gamePort());
    auto asked = GameRoom::create("Login");
    GameRoom::setField(*asked, "login", "watcher");
    watcher.send(*asked);
    ASSERT_NE(nextOf(watcher, "Result"), nullptr);
    auto select = GameRoom::create("SelectTable");
    GameRoom::setField(*select, "tableId", std::to_string(kTable));
    watcher.send(*select);
    auto goTo = nextOf(watcher, "GoToTable");
    ASSERT_NE(goTo, nullptr);
    EXPECT_EQ(goTo->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value().m_watchersWriteToChatMode, 'E');

    bool began = false;
    bool won = false;
    for (int i = 0; i < 40 && !(began && won); ++i)
    {
        auto chat = nextLine(watcher, 10000);
        ASSERT_NE(chat, nullptr) << "the dealer said nothing (began " << began << ", won " << won << ")";
        EXPECT_EQ(chat->uintHolder("tableId").value(), kTable);
        const auto& lines = chat->holderAs<Lines>("chatMessage");
        for (std::size_t n = 0; n < lines.count(); ++n)
        {
            const Poker::CChatMessageInfo& line = lines.at(n);
            if (line.m_authorId != 0)
                continue;
            const std::string text = line.m_message.c_str();
            EXPECT_TRUE(line.m_author.empty()) << text;
            EXPECT_FALSE(line.m_creationTime.empty()) << text;
            began = began || (text.rfind("Hand ", 0) == 0 && text.find(" begins") != std::string::npos);
            won = won || text.find(" wins ") != std::string::npos;
        }
    }
    EXPECT_TRUE(began) << "no hand's start was told";
    EXPECT_TRUE(won) << "no winner was told";
}

}  // namespace
}  // namespace zad_local_room_lobby_chat_test

}  // namespace zad::localroom
