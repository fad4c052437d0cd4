// The local room's CreateTable: a logged-in player's table is made with the asked settings,
// answered with its id, listed in the lobby's table list of its game and opened at the game
// server; every field the room cannot deal is refused with a Result 1 and its reason, and a player
// creates a few tables at most.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "devtools/local_room/local_room.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/table_info.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_local_room_table_creation_test
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomClient;
using InfoHolder = Poker::CSelfHolder<Poker::CTableInfo>;
using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;

std::string typeOf(const Poker::CMessage& message)
{
    return message.descriptor().name().c_str();
}

// The next message of the type, the others passed over; null when none came.
std::unique_ptr<Poker::CMessage> nextOf(RoomClient& client, const std::string& type, int deadlineMs = 5000)
{
    // The full deadline goes anew into every call of next, so a run of other messages can make the
    // whole wait longer than deadlineMs. A message passed over is dropped, and a later call cannot
    // find it, so callers must ask for messages in the order they arrive.
    std::unique_ptr<Poker::CMessage> message;
    while ((message = client.next(deadlineMs)) && typeOf(*message) != type)
    {
    }
    return message;
}

// Returns void because ASSERT_NE needs it. A failed assertion leaves only this function, and the
// calling test runs on.
void logIn(RoomClient& client, const char* login)
{
    auto asked = GameRoom::create("Login");
    GameRoom::setField(*asked, "login", login);
    client.send(*asked);
    ASSERT_NE(nextOf(client, "Result"), nullptr) << login;
}

// What the creation form sends: a six-seat no-limit Hold'em table of play chips at 5/10.
Poker::CTableInfo friday()
{
    // The baseline must stay acceptable to the room. The refusal cases each spoil a copy of it,
    // and a refusal proves something about the spoiled setting only while the rest would pass.
    Poker::CTableInfo info;
    info.m_id = 0;
    info.m_name = "Friday friends";
    info.m_gameType = 'H';
    info.m_potType = 'U';
    info.m_moneyType = 'P';
    info.m_blinds = {5, 10};
    info.m_seats = 6;
    info.m_speed = 3;
    return info;
}

// Takes the first Result that arrives after the request as its answer. An unread Result of an
// earlier request on the same client would be mistaken for it, so each request must be answered
// before the next is sent. The default password has eight characters, within the accepted length.
std::unique_ptr<Poker::CMessage> create(RoomClient& client, const Poker::CTableInfo& info,
                                        const char* password = "pa55word")
{
    auto asked = GameRoom::create("CreateTable");
    asked->holderAs<InfoHolder>("info").setValue(info);
    asked->valueHolder<zad::base::CStringUtf8>("password").setValue(password);
    client.send(*asked);
    return nextOf(client, "Result");
}

int codeOf(const Poker::CMessage& result)
{
    return result.valueHolder<int>("resultCode").value();
}

// The text has two uses: after code 0 it is the new table's id in decimal, after code 1 the reason
// of the refusal.
std::string textOf(const Poker::CMessage& result)
{
    return result.valueHolder<zad::base::CStringUtf8>("text").value().c_str();
}

TEST(LocalRoomTableCreationTest, ACreatedTableIsListedWithItsSettingsAndOpens)
{
    LocalRoomOptions options;
    options.tls = false;
    options.cashTablesDeal = false;
    CLocalRoom room(options);
    RoomClient lobby(room.lobbyPort());
    logIn(lobby, "creator");

    auto created = create(lobby, friday());
    ASSERT_NE(created, nullptr);
    // Must stop the test here: a refusal's text is words, and std::stoul below would throw on it.
    ASSERT_EQ(codeOf(*created), 0) << textOf(*created);
    const std::uint32_t id = static_cast<std::uint32_t>(std::stoul(textOf(*created)));

    // In the list of its game, with what was asked; not in another game's.
    const auto listOf = [&lobby](char gameType)
    {
        auto asked = GameRoom::create("GetTablesList");
        // std::to_string has no char overload, so the letter is promoted to int and its number is
        // sent: 'H' goes out as "72", 'O' as "79".
        GameRoom::setField(*asked, "gameType", std::to_string(gameType));
        lobby.send(*asked);
        return nextOf(lobby, "TablesList");
    };
    // The returned pointer leads into the rows of the given message, so that message must outlive
    // it. Null means that no row has the id.
    const auto find = [id](const Poker::CMessage& list) -> const Poker::CTableInfo*
    {
        const auto& rows = list.holderAs<TableList>("tables");
        for (std::size_t i = 0; i < rows.count(); ++i)
            if (rows.at(i).m_id == id)
                return &rows.at(i);
        return nullptr;
    };
    auto holdem = listOf('H');
    ASSERT_NE(holdem, nullptr);
    const Poker::CTableInfo* row = find(*holdem);
    ASSERT_NE(row, nullptr) << "the created table is not in the Hold'em list";
    EXPECT_EQ(std::string(row->m_name.c_str()), "Friday friends");
    EXPECT_EQ(row->m_gameType, 'H');
    EXPECT_EQ(row->m_potType, 'U');
    EXPECT_EQ(row->m_moneyType, 'P');
    EXPECT_EQ(row->m_blinds[0], 5);
    EXPECT_EQ(row->m_blinds[1], 10);
    EXPECT_EQ(row->m_seats, 6u);
    EXPECT_EQ(row->m_speed, 3u);
    // Not among the fields friday() sets, so the value is not an echo of the request.
    EXPECT_NE(row->m_gameServerId, 0u) << "listed without its game server";
    // A list that ignored the asked game would pass the checks above; this one catches it.
    auto omaha = listOf('O');
    ASSERT_NE(omaha, nullptr);
    EXPECT_EQ(find(*omaha), nullptr);

    // Opened at the game server as any table of the room.
    RoomClient game(room.gamePort());
    // The game port is a separate connection and gets its own login, under the name that created
    // the table.
    logIn(game, "creator");
    auto select = GameRoom::create("SelectTable");
    GameRoom::setField(*select, "tableId", std::to_string(id));
    game.send(*select);
    auto opened = nextOf(game, "GoToTable");
    ASSERT_NE(opened, nullptr) << "the created table does not open";
    const Poker::CTableInfo info = opened->holderAs<InfoHolder>("info").value();
    EXPECT_EQ(info.m_id, id);
    EXPECT_EQ(std::string(info.m_name.c_str()), "Friday friends");
    // Asks the room object itself, past the protocol; stays false when no table has the id or when
    // its seats or game differ.
    bool seen = false;
    for (const LocalTableView& table : room.tables())
        if (table.id == id)
            seen = table.seats == 6 && table.gameType == 'H';
    EXPECT_TRUE(seen);
}

TEST(LocalRoomTableCreationTest, SettingsTheRoomCannotDealAreRefused)
{
    LocalRoomOptions options;
    options.tls = false;
    options.cashTablesDeal = false;
    CLocalRoom room(options);
    RoomClient lobby(room.lobbyPort());
    logIn(lobby, "asker");
    // Counted before the first request, since the room may hold tables of its own.
    const std::size_t tablesBefore = room.tables().size();
    // Each change edits a fresh friday(), and the password goes beside it because it is no field
    // of the table info. The values are picked to fail for one reason: {3, 6} keeps the big blind
    // at twice the low, so only the low bet is wrong, while {5, 1000000} keeps the good low bet.
    // The seat case with '[' changes two fields because the limit depends on the game. The reason
    // is matched as a case-sensitive part of the text.
    const struct
    {
        const char* what;
        std::function<void(Poker::CTableInfo&)> change;
        const char* password;
        const char* reason;  // a word of the refusal's text
    } cases[] = {
        {"a game the room does not deal", [](Poker::CTableInfo& t) { t.m_gameType = 'N'; }, "pa55word", "game"},
        {"an unknown game letter", [](Poker::CTableInfo& t) { t.m_gameType = 0x7f3; }, "pa55word", "game"},
        {"real money", [](Poker::CTableInfo& t) { t.m_moneyType = 'R'; }, "pa55word", "play chips"},
        {"no such limit", [](Poker::CTableInfo& t) { t.m_potType = 'X'; }, "pa55word", "limit"},
        {"a low bet not offered", [](Poker::CTableInfo& t) { t.m_blinds = {3, 6}; }, "pa55word", "stakes"},
        {"a big blind not twice the low", [](Poker::CTableInfo& t) { t.m_blinds = {5, 1000000}; }, "pa55word", "stakes"},
        {"a negative stake", [](Poker::CTableInfo& t) { t.m_blinds = {-5, -10}; }, "pa55word", "stakes"},
        {"a seat count not offered", [](Poker::CTableInfo& t) { t.m_seats = 4; }, "pa55word", "seat"},
        {"no seats", [](Poker::CTableInfo& t) { t.m_seats = 0; }, "pa55word", "seat"},
        {"more seats than the game deals", [](Poker::CTableInfo& t) { t.m_gameType = '['; t.m_seats = 9; }, "pa55word", "seat"},
        {"a speed not offered", [](Poker::CTableInfo& t) { t.m_speed = 4; }, "pa55word", "speed"},
        {"a name of five characters", [](Poker::CTableInfo& t) { t.m_name = "Fives"; }, "pa55word", "name"},
        {"a name of 61 characters", [](Poker::CTableInfo& t) { t.m_name = std::string(61, 'n').c_str(); }, "pa55word", "name"},
        {"a name with a line break", [](Poker::CTableInfo& t) { t.m_name = "Friday\nfriends"; }, "pa55word", "control"},
        {"a password of four characters", [](Poker::CTableInfo&) {}, "pa55", "password"},
        {"a password of 21 characters", [](Poker::CTableInfo&) {}, "abcdefghijklmnopqrstu", "password"},
        {"a template", [](Poker::CTableInfo& t) { t.m_flags |= 0x200; }, "pa55word", "template"},
        {"a tournament's table", [](Poker::CTableInfo& t) { t.m_tour = 501; }, "pa55word", "cash tables"},
        {"a club's table", [](Poker::CTableInfo& t) { t.m_club = 7; }, "pa55word", "cash tables"},
    };
    for (const auto& each : cases)
    {
        Poker::CTableInfo info = friday();
        each.change(info);
        auto answer = create(lobby, info, each.password);
        ASSERT_NE(answer, nullptr) << each.what;
        EXPECT_EQ(codeOf(*answer), 1) << each.what;
        EXPECT_NE(textOf(*answer).find(each.reason), std::string::npos) << each.what << ": " << textOf(*answer);
    }
    // Has to come before the accepted tables below, which raise the count.
    EXPECT_EQ(room.tables().size(), tablesBefore) << "a refused table was made";

    // The edges that pass: a name of six non-ASCII letters and one of sixty; no password.
    Poker::CTableInfo sixLetters = friday();
    // Six times the two-byte UTF-8 form of one letter, 12 bytes in all. Where char is signed these
    // bytes are negative, so a control-character check that compared them with 0x20 as they are
    // would refuse the name.
    sixLetters.m_name = "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";
    auto taken = create(lobby, sixLetters);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(codeOf(*taken), 0) << textOf(*taken);
    Poker::CTableInfo sixty = friday();
    // Together with the refused 61 this pins the upper limit at 60, as "Fives" and the six letters
    // pin the lower one.
    sixty.m_name = std::string(60, 's').c_str();
    // An empty password is accepted although one of four characters is refused: it means a table
    // without a password, not one too short. That this creation still passes after all the
    // refusals also shows that they do not count towards a player's limit.
    taken = create(lobby, sixty, "");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(codeOf(*taken), 0) << textOf(*taken);

    // Without a login nothing is made.
    RoomClient stranger(room.lobbyPort());
    // The same settings pass for a logged-in client, so only the absent login can cause this
    // refusal.
    auto refused = create(stranger, friday());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(codeOf(*refused), 1);
}

TEST(LocalRoomTableCreationTest, APlayerCreatesThreeTablesAtMost)
{
    LocalRoomOptions options;
    options.tls = false;
    options.cashTablesDeal = false;
    CLocalRoom room(options);
    RoomClient first(room.lobbyPort());
    RoomClient second(room.lobbyPort());
    logIn(first, "busy");
    logIn(second, "other");
    for (int n = 0; n < 3; ++n)
    {
        // The three requests are identical, name included, so a repeated table name must not be
        // refused.
        auto taken = create(first, friday());
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(codeOf(*taken), 0) << "table " << n << ": " << textOf(*taken);
    }
    // Nothing differs from the accepted requests but the number of tables already made.
    auto refused = create(first, friday());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(codeOf(*refused), 1);
    EXPECT_FALSE(textOf(*refused).empty());
    // Sent while the first player is at the limit, so it fails if the room counts tables over all
    // players together.
    auto another = create(second, friday());
    ASSERT_NE(another, nullptr);
    EXPECT_EQ(codeOf(*another), 0) << "another player's first table: " << textOf(*another);
}

}  // namespace
}  // namespace zad_local_room_table_creation_test

}  // namespace zad::localroom
