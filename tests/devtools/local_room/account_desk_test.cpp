// The local room's account desk on a bare lobby: the expired and the not yet activated names, the
// password change, the activation code and the kept address.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/string_utf8.h"
#include "devtools/local_room/account_desk.h"
#include "protocol/core/message.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_account_desk_test
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomClient;

// The id the session callback gives for a logged-in client; 0 stands for no session.
constexpr std::uint32_t kPlayer = 77;

// Sends one request built from text fields and hands back the Result that answers it. The pointer
// may be null, which codeOf turns into a failed comparison.
std::unique_ptr<Poker::CMessage> ask(RoomClient& client, const std::string& type,
                                     std::initializer_list<std::pair<const char*, std::string>> fields)
{
    auto message = GameRoom::create(type);
    for (const auto& [name, value] : fields)
        GameRoom::setField(*message, name, value);
    client.send(*message);
    return client.expect("Result");
}

int codeOf(const Poker::CMessage* reply)
{
    // -100 differs from every code expected in these tests, so a missing reply fails the check
    // instead of being dereferenced.
    return reply != nullptr ? reply->valueHolder<int>("resultCode").value() : -100;
}

// Walks one desk through its steps in order, and the order matters: a refusal is asked for, the
// step that lifts it is done, and the refusal is asked for again. The part without a session comes
// first, as the session is switched on only for the address at the end.
TEST(LocalRoomAccountDeskTest, TheSpecialNamesAreRefusedUntilTheirStepIsDone)
{
    GameRoom room({zad::test::RoomServerOptions{"lobby"}});
    CAccountDesk desk;
    bool loggedIn = false;
    desk.install(
        room, [&loggedIn](std::size_t) { return loggedIn ? kPlayer : 0u; },
        [](std::uint32_t) { return std::string("alice"); },
        [](const std::string&) {
            auto details = GameRoom::create("UserDetails");
            return details;
        });
    RoomClient client(room.port("lobby"));

    EXPECT_EQ(desk.loginRefusal(0, "alice"), std::nullopt);
    // Stops the test if there is no refusal, since the next line reads the code through it. Asking
    // twice also shows that asking does not lift the refusal.
    ASSERT_TRUE(desk.loginRefusal(0, "expired").has_value());
    EXPECT_EQ(desk.loginRefusal(0, "expired")->code, 15);
    // The refused name may change its password without a session.
    EXPECT_EQ(codeOf(ask(client, "ChangePassword", {{"oldPassword", "a"}, {"newPassword", "b"}}).get()), 0);
    EXPECT_EQ(desk.loginRefusal(0, "expired"), std::nullopt);

    ASSERT_TRUE(desk.loginRefusal(0, "inactive").has_value());
    EXPECT_EQ(desk.loginRefusal(0, "inactive")->code, 7);
    // Accepted, but neither this nor the wrong code after it activates the name; the refusal is
    // still there until the right code arrives.
    EXPECT_EQ(codeOf(ask(client, "ResendActivationCode", {{"nick", "inactive"}, {"password", "pw"}}).get()), 0);
    EXPECT_EQ(codeOf(ask(client, "ActivateAccountByNick", {{"nick", "inactive"}, {"activationCode", "999999"}}).get()),
              1);
    EXPECT_TRUE(desk.loginRefusal(0, "inactive").has_value());
    EXPECT_EQ(codeOf(ask(client, "ActivateAccountByNick", {{"nick", "inactive"}, {"activationCode", "123456"}}).get()),
              0);
    EXPECT_EQ(desk.loginRefusal(0, "inactive"), std::nullopt);
    // The code that has just worked is refused the second time, because the name is already
    // active.
    EXPECT_EQ(codeOf(ask(client, "ActivateAccountByNick", {{"nick", "inactive"}, {"activationCode", "123456"}}).get()),
              1);

    // A guest registers without a session and gets a nick of its own each time; nobody else does.
    for (const char* expected : {"Registered guest1", "Registered guest2"})
    {
        // The same nick is sent both times, so the number in the answer has to come from the desk,
        // which counts the guests it has registered.
        auto reply = ask(client, "Register", {{"nickName", "guest"}, {"password", "ABCDEFGHIJKLMNOP"}});
        EXPECT_EQ(codeOf(reply.get()), 0);
        EXPECT_EQ(std::string(reply->valueHolder<zad::base::CStringUtf8>("text").value().c_str()), expected);
    }
    EXPECT_EQ(codeOf(ask(client, "Register", {{"nickName", "bob"}, {"password", "pw"}}).get()), 1);

    // An address needs a session; it then comes back in the player's details.
    EXPECT_EQ(codeOf(ask(client, "ChangeMailingAddress", {{"address", "1 Main St"}}).get()), 1);
    loggedIn = true;
    // Sent by hand instead of through ask, because an accepted change brings two messages, the
    // updated UserDetails and then the Result, and both are checked.
    auto change = GameRoom::create("ChangeMailingAddress");
    const std::pair<const char*, const char*> fields[] = {
        {"firstName", "Alice"}, {"lastName", "Liddell"}, {"address", "1 Main St"}, {"city", "Oxford"},
        {"zipCode", "OX1"},     {"countryId", "3"},      {"state", "Texas"},     {"phoneNumber", "+1 555"}};
    for (const auto& [name, value] : fields)
        GameRoom::setField(*change, name, value);
    client.send(*change);
    ASSERT_NE(client.expect("UserDetails"), nullptr);
    EXPECT_EQ(codeOf(client.expect("Result").get()), 0);
    auto details = GameRoom::create("UserDetails");
    // Copies the address kept for the player into a blank message, so whatever is read below can
    // only come from the desk.
    desk.writeAddress(kPlayer, *details);
    // The field names differ between the two messages: what was sent as lastName comes back as
    // familyName.
    EXPECT_EQ(std::string(details->valueHolder<zad::base::CStringUtf8>("familyName").value().c_str()), "Liddell");
    EXPECT_EQ(std::string(details->valueHolder<zad::base::CStringUtf8>("state").value().c_str()), "Texas");
    // Sent as the text "3" and read back as a number.
    EXPECT_EQ(details->uintHolder("countryId").value(), 3u);
}

// The same change is sent twice, first without a session, where it is refused with code 1, and
// then with one. The e-mail address is kept with the postal one, so writeAddress fills it in too.
TEST(LocalRoomAccountDeskTest, ANewEmailAddressNeedsASessionAndComesBackInTheDetails)
{
    GameRoom room({zad::test::RoomServerOptions{"lobby"}});
    CAccountDesk desk;
    bool loggedIn = false;
    desk.install(
        room, [&loggedIn](std::size_t) { return loggedIn ? kPlayer : 0u; },
        [](std::uint32_t) { return std::string("alice"); },
        [](const std::string&) { return GameRoom::create("UserDetails"); });
    RoomClient client(room.port("lobby"));
    EXPECT_EQ(codeOf(ask(client, "ChangeEMail", {{"eMail", "alice@new.example"}}).get()), 1);
    loggedIn = true;
    auto change = GameRoom::create("ChangeEMail");
    GameRoom::setField(*change, "eMail", "alice@new.example");
    client.send(*change);
    ASSERT_NE(client.expect("UserDetails"), nullptr);
    EXPECT_EQ(codeOf(client.expect("Result").get()), 0);
    auto details = GameRoom::create("UserDetails");
    desk.writeAddress(kPlayer, *details);
    EXPECT_EQ(std::string(details->valueHolder<zad::base::CStringUtf8>("eMail").value().c_str()), "alice@new.example");
}

// A zip code is letters, digits, spaces and hyphens with a letter or a digit among them (or none
// at all); another is refused and the address kept before stays.
TEST(LocalRoomAccountDeskTest, AnAddressWithAnUnreadableZipCodeIsRefused)
{
    GameRoom room({zad::test::RoomServerOptions{"lobby"}});
    CAccountDesk desk;
    desk.install(
        room, [](std::size_t) { return kPlayer; }, [](std::uint32_t) { return std::string(); },
        [](const std::string&) { return GameRoom::create("UserDetails"); });
    RoomClient client(room.port("lobby"));
    const struct
    {
        const char* zip;
        int code;
    } cases[] = {{"OX1 3QD", 0}, {"80331", 0}, {"", 0}, {"12-345", 0}, {"!!@@", 1}, {"- -", 1}, {"80331;", 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.zip);
        EXPECT_EQ(codeOf(ask(client, "ChangeMailingAddress", {{"address", "1 Main St"}, {"zipCode", c.zip}}).get()),
                  c.code);
    }
    auto details = GameRoom::create("UserDetails");
    desk.writeAddress(kPlayer, *details);
    // "12-345" is the last accepted row, so it replaced the empty code before it and survived the
    // three refusals after it.
    EXPECT_EQ(std::string(details->valueHolder<zad::base::CStringUtf8>("zipCode").value().c_str()), "12-345");
}

}  // namespace
}  // namespace zad_account_desk_test

}  // namespace zad::localroom
