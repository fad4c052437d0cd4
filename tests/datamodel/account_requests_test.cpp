/*
 * Drives the model's account requests over a real local connection to a scripted room and checks
 * the messages that arrive there. A test usually calls openLobby first, then a request method on
 * the model, and then waits for the room to report the message and compares its fields. The model
 * sends from its own worker thread, so arrival is awaited with a time limit, while state the model
 * sets at once is checked directly. Absence is checked by watching for a short while. Character
 * codes such as money types travel as decimal numbers, which is why expected values are often
 * built with std::to_string.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/logging/logging_manager.h"
#include "datamodel/client_data_model.h"
#include "datamodel/server_ref.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_option_info.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/datamodel/login_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_account_requests_test
{
namespace
{

using zad::base::CStringUtf8;
using zad::test::RoomWait;
using OptionsHolder = CVectorFieldDescriptor<Poker::CPlayerOptionInfo>::Holder;

// The model's worker drives a lobby connection to the scripted room; the tests open the session
// themselves (the connection handlers are not the concern here).
class AccountRequestsTest : public cdmtest::ConnectionFixture
{
protected:
    AccountRequestsTest()
    {
        // Done in the constructor, so the setting is in place before a test opens its first
        // connection.
        guard.config()->setEnableSimpleSocket(true);
        // A login stays unanswered: its Result would release the requests these tests see held.
        room.addRule(zad::test::RoomRule::on("Login").never());
        script.installLogin();
    }

    // Call this before a test that expects traffic, unless it wants requests made while there is
    // no connection. Each loop polls 500 times at 10 ms, about five seconds at most. A failed
    // ASSERT in here ends this helper, not the test that called it.
    void openLobby()
    {
        model.connectToLobby(CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        // The model opens the session once it has greeted the lobby.
        for (int i = 0; i < 500 && !model.lobbyServer().isOpened(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(model.lobbyServer().isOpened());
        // The greeting's requests answered first, so that a test starts with nothing pending.
        for (int i = 0; i < 500 && model.lobbyDispatcher().hasPendingRequests(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // Blocks for up to three seconds. The result is false when nothing came, so test it with
    // ASSERT_TRUE before reaching for its message.
    RoomWait lobbyGot(const char* type) { return room.waitFor("lobby", type, {}, 3000); }

    // Reads the typed value out of the message itself, where other checks use the room's text form
    // from field(). The wait must have succeeded, since its message is used unchecked.
    static CStringUtf8 text(const RoomWait& wait, const char* field)
    {
        return wait.message->message->valueHolder<CStringUtf8>(field).value();
    }

    // Copied by length, so a zero byte in the log text would not cut short the search for a
    // password.
    static std::string loggedText()
    {
        const CStringUtf8 all = zad::base::logging::CLoggingManager::instance().startupText();
        return std::string(all.c_str(), all.size());
    }

    logintest::ProgramSettingsGuard settings;
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), {"game1"}}};
    zad::test::HttpServer http;
    // Declared after room and http because it is built from both. Members are destroyed in reverse
    // order, so it also goes before them.
    zad::test::RoomScript script{room, http};
    // Its value plays no part: the tests pass its address to tell the model who is asking.
    int requester = 0;
};

TEST_F(AccountRequestsTest, LoginSendsTheCredentialsAndHoldsLaterRequestsWhileItIsPending)
{
    openLobby();
    // The token and the position are set before login, since both are expected to go out with it:
    // the token as oldAuth inside the Login, the position as a message of its own.
    model.setLastSessionToken("previous-token");
    // Both numbers have exact binary forms, so the doubles that arrive can be compared with plain
    // equality.
    model.setGeoLocation(48.5, 9.25);
    model.login("alice", "s3cret-pw", "246810", 'E', &requester);

    // These hold as soon as login returns, before the room has reported anything.
    EXPECT_TRUE(model.lobbyServer().isLoginPending());
    EXPECT_EQ(model.loginState().loginName(), CStringUtf8("alice"));
    EXPECT_EQ(model.loginState().password(), CStringUtf8("s3cret-pw"));
    const RoomWait login = lobbyGot("Login");
    ASSERT_TRUE(login) << room.lastMessagesText();
    EXPECT_EQ(login.message->field("login"), "alice");
    EXPECT_EQ(text(login, "password"), CStringUtf8("s3cret-pw"));
    EXPECT_EQ(text(login, "oldAuth"), CStringUtf8("previous-token"));
    EXPECT_EQ(text(login, "tfaAuth"), CStringUtf8("246810"));
    // to_string takes the character as an int, so 'E' is expected as the text 69.
    EXPECT_EQ(login.message->field("tfaType"), std::to_string('E'));
    const RoomWait position = lobbyGot("SetDeviceGPSCoordinates");
    ASSERT_TRUE(position) << room.lastMessagesText();
    EXPECT_EQ(position.message->message->valueHolder<double>("latitude").value(), 48.5);
    EXPECT_EQ(position.message->message->valueHolder<double>("longitude").value(), 9.25);

    // Until the login is answered, requests wait in the lobby's queue.
    model.requestBalance(&requester);
    EXPECT_EQ(model.lobbyServer().pendingCount(), 1u);
    // An empty string means that nothing came within the 300 ms; otherwise the failure shows what
    // did.
    EXPECT_EQ(room.expectNone("lobby", "GetBalance", {}, 300), "");
    // Plays the part of the login's answer, which the room never sends: the pending mark is taken
    // off, then the held requests are sent.
    model.lobbyServer().setLoginPending(false);
    model.lobbyServer().flushPending();
    EXPECT_TRUE(lobbyGot("GetBalance")) << room.lastMessagesText();

    // The password did reach the room, as checked above, yet it must not appear in the log.
    EXPECT_EQ(loggedText().find("s3cret-pw"), std::string::npos);
}

TEST_F(AccountRequestsTest, LogoutForgetsTheCredentialsAndSendsOnlyWhereALoginHolds)
{
    openLobby();
    // The login state is filled by hand, without a login. The session is open but not logged in,
    // so the first logout has something to forget and nobody to tell.
    model.loginState().setLoginName("alice");
    model.loginState().setPassword("s3cret-pw");
    model.loginState().setSessionValue("since", "today");
    model.loginState().setTimeStamp("2026-12-14 03:00:00");

    model.logout(&requester);
    EXPECT_FALSE(model.loginState().hasCredentials());
    EXPECT_EQ(model.loginState().password(), CStringUtf8());
    EXPECT_EQ(model.loginState().sessionValue("since"), CStringUtf8());
    // The time stamp goes back to a zero date, not to an empty text.
    EXPECT_EQ(model.loginState().timeStamp(), CStringUtf8("0000-00-00 00:00:00"));
    EXPECT_FALSE(model.lobbyDispatcher().hasPendingRequests());
    EXPECT_EQ(room.expectNone("lobby", "Logout", {}, 300), "");

    // The same call with the logged-in mark set does send the message, so it is this mark that
    // decides, not the stored credentials, which are already gone.
    model.lobbyServer().setLoggedIn(true);
    model.logout(&requester);
    EXPECT_TRUE(lobbyGot("Logout")) << room.lastMessagesText();
}

TEST_F(AccountRequestsTest, RegisterFillsTheAccountWithTheConfiguredBonusCodeFirst)
{
    openLobby();
    CUserAccountInfo account;
    account.nickName = "alice";
    account.city = "Ulm";
    account.countryId = 276;
    account.eMail = "alice@example.org";
    account.firstName = "Alice";
    account.familyName = "Liddell";
    account.gender = 'F';
    account.bonusCode = "typed-code";
    account.referredBy = "bob";
    account.pro = true;
    account.proColor = 0x00FF00;
    account.displayName = "Ali";
    account.tfaFlags = 3;
    account.tfaType = 'M';
    // The account carries typed-code as well. A configured code wins over it, and the typed one
    // counts only when the configuration is empty, as the second request below shows.
    logintest::ProgramSettingsGuard::config()->setBonusCode("CONFIGURED");
    model.requestRegister(account, "new-pw", 99, &requester);

    const RoomWait registration = lobbyGot("Register");
    ASSERT_TRUE(registration) << room.lastMessagesText();
    // Besides the account's own values this lists how they are written: 'F' becomes 70, 'M'
    // becomes 77, 0x00FF00 becomes 65280 and true becomes 1. The language, the two notification
    // switches and the last fields were not set above, so the values here are what goes out
    // without them.
    const std::pair<const char*, std::string> expected[] = {
        {"nickName", "alice"},      {"city", "Ulm"},
        {"countryId", "276"},       {"eMail", "alice@example.org"},
        {"firstName", "Alice"},     {"familyName", "Liddell"},
        {"gender", "70"},           {"bonusCode", "CONFIGURED"},
        {"referredBy", "bob"},      {"pro", "1"},
        {"proColor", "65280"},      {"displayName", "Ali"},
        {"notificationLang", "en"}, {"sendInfoNotifications", "1"},
        {"sendSystemNotifications", "1"}, {"tfaFlags", "3"},
        {"tfaType", "77"},          {"referrerPlayerId", "99"},
        {"numRemainingRegistrationSteps", "0"}, {"legalCountryId", "0"},
        {"legalCity", ""},          {"skinKey", ""},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(registration.message->field(field), value) << field;
    EXPECT_EQ(text(registration, "password"), CStringUtf8("new-pw"));

    logintest::ProgramSettingsGuard::config()->setBonusCode("");
    // The filter on the code picks out this second Register, as the first one carried CONFIGURED.
    // A null requester is accepted too.
    model.requestRegister(account, "new-pw", 0, nullptr);
    EXPECT_TRUE(room.waitFor("lobby", "Register", zad::test::fieldIs("bonusCode", "typed-code"), 3000))
        << room.lastMessagesText();
}

TEST_F(AccountRequestsTest, PlayerOptionsAreWrittenAsTextAndReadInTheGivenOrder)
{
    openLobby();
    model.playerState().setPlayerId(4242);
    // The call is kept as a function because the argument's C++ type selects the overload under
    // test; a table of plain values would lose it.
    struct Case
    {
        const char* key;
        std::function<void()> send;
        const char* value;
    };
    // A string literal converts to bool more readily than to a string class, so the literal case
    // proves that "off" is sent as text and not as 1. The 4000000000 would turn into -294967296 if
    // it passed through a signed 32-bit integer, and -9000000000 does not fit in 32 bits at all.
    const Case cases[] = {
        {"t", [&] { model.requestSetPlayerOption("t", CStringUtf8("on"), nullptr); }, "on"},
        {"literal", [&] { model.requestSetPlayerOption("literal", "off", nullptr); }, "off"},
        {"yes", [&] { model.requestSetPlayerOption("yes", true, nullptr); }, "1"},
        {"no", [&] { model.requestSetPlayerOption("no", false, nullptr); }, "0"},
        {"i32", [&] { model.requestSetPlayerOption("i32", std::int32_t{-5}, nullptr); }, "-5"},
        {"u32", [&] { model.requestSetPlayerOption("u32", std::uint32_t{4000000000u}, nullptr); }, "4000000000"},
        {"i64", [&] { model.requestSetPlayerOption("i64", std::int64_t{-9000000000}, nullptr); }, "-9000000000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        c.send();
        const std::string key = c.key;
        const RoomWait query = room.waitFor(
            "lobby", "CustomOptionsQuery",
            [key](const zad::test::RoomMessage& m) {
                // The writes share one message type, so a query is recognised by the key of its
                // first option. The empty check has to come before list[0].
                const auto& list = m.message->holderAs<OptionsHolder>("optionsList").values();
                return !list.empty() && std::string(list[0].m_key.c_str()) == key;
            },
            3000);
        ASSERT_TRUE(query) << room.lastMessagesText();
        EXPECT_EQ(query.message->field("playerId"), "4242");
        EXPECT_EQ(query.message->field("operation"), std::to_string('I'));
        const auto& options = query.message->message->holderAs<OptionsHolder>("optionsList").values();
        ASSERT_EQ(options.size(), 1u);
        EXPECT_EQ(options[0].m_key, CStringUtf8(c.key));
        EXPECT_EQ(options[0].m_value, CStringUtf8(c.value));
    }

    model.requestReadPlayerOptions({"b", "a", "c"}, nullptr);
    // Waits for the operation as well as the type, since the seven writes above were
    // CustomOptionsQuery messages too.
    const RoomWait read =
        room.waitFor("lobby", "CustomOptionsQuery", zad::test::fieldIs("operation", std::to_string('R')), 3000);
    ASSERT_TRUE(read) << room.lastMessagesText();
    EXPECT_EQ(read.message->field("operation"), std::to_string('R'));
    const auto& keys = read.message->message->holderAs<OptionsHolder>("optionsList").values();
    ASSERT_EQ(keys.size(), 3u);
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        // Picks the i-th letter of "bac", the order asked for. A sorted list would put a first and
        // fail here.
        EXPECT_EQ(keys[i].m_key, CStringUtf8(std::string(1, "bac"[i]).c_str()));
        // A read sends keys with empty values, in the same record type that the writes use.
        EXPECT_EQ(keys[i].m_value, CStringUtf8());
    }
}

TEST_F(AccountRequestsTest, AccountRequestsCarryTheirFixedFields)
{
    openLobby();
    // An empty language is sent as "en". The two switches differ on purpose, so that mixing them
    // up would show below.
    model.requestChangeNotificationDetails("", false, true, nullptr);
    model.requestAddPlayMoney(nullptr);
    model.requestMoneyTransferToPlayer(1500, "bob", 'R', "for lunch", nullptr);
    model.requestPlayerBalanceWithTableStacks('R', nullptr);

    const RoomWait details = lobbyGot("ChangeNotificationDetails");
    ASSERT_TRUE(details) << room.lastMessagesText();
    EXPECT_EQ(details.message->field("notificationLang"), "en");
    EXPECT_EQ(details.message->field("sendInfoNotifications"), "0");
    EXPECT_EQ(details.message->field("sendSystemNotifications"), "1");
    const RoomWait playMoney = lobbyGot("AddPlayMoney");
    ASSERT_TRUE(playMoney);
    EXPECT_EQ(playMoney.message->field("moneyType"), std::to_string('P'));
    const RoomWait transfer = lobbyGot("RequestMoneyTransferToPlayer");
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer.message->field("playerNick"), "bob");
    // The request takes no city, and the field goes out empty.
    EXPECT_EQ(transfer.message->field("playerCity"), "");
    EXPECT_EQ(transfer.message->field("amount"), "1500");
    EXPECT_EQ(transfer.message->field("notes"), "for lunch");
    const RoomWait stacks = lobbyGot("GetPlayerBalanceWithTableStacks");
    ASSERT_TRUE(stacks);
    // This test sets no player id, and the request then carries 0.
    EXPECT_EQ(stacks.message->field("playerId"), "0");
}

TEST_F(AccountRequestsTest, CurrencyListIsNotAskedTwiceWhileOneIsPending)
{
    // Both asked before the lobby is there: the second finds the first pending.
    model.requestCurrencyList(&requester);
    model.requestCurrencyList(&requester);
    // The request counts as pending although there is no connection yet, which is what lets the
    // second call be dropped.
    EXPECT_TRUE(model.isRequestPending(443, 1));
    openLobby();
    ASSERT_TRUE(lobbyGot("GetCurrencyList")) << room.lastMessagesText();
    // Waits up to three seconds for the room's answer to clear the pending mark. Without that, the
    // last request of this test would be dropped like the second one.
    for (int i = 0; i < 300 && model.isRequestPending(443, 1); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(model.isRequestPending(443, 1));
    // The first message was already received above, so this looks for a second copy.
    EXPECT_EQ(room.expectNone("lobby", "GetCurrencyList", {}, 300), "");

    // Answered: the next one goes.
    model.requestCurrencyList(&requester);
    EXPECT_TRUE(lobbyGot("GetCurrencyList")) << room.lastMessagesText();
}

TEST_F(AccountRequestsTest, TheDisplayMoneyTypeGoesToEveryConnectedServer)
{
    openLobby();
    CServerRef game = model.gameServers().createServer(CServerAddress("127.0.0.1", room.port("game1")), 0, true,
                                                       false);
    for (int i = 0; i < 500 && !game->isConnected(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The money type goes to servers that are connected at the moment it is set, so the game
    // server has to be up before the next call.
    ASSERT_TRUE(game->isConnected());

    model.setDisplayMoneyType('E');
    EXPECT_EQ(model.getDisplayMoneyType(), 'E');
    for (const char* server : {"lobby", "game1"})
    {
        // The greeting announced the money type before it was set: the new one follows.
        const RoomWait sent =
            room.waitFor(server, "SetSessionDisplayMoneyType",
                         [](const zad::test::RoomMessage& m) { return m.field("displayMoneyType") == std::to_string('E'); },
                         3000);
        ASSERT_TRUE(sent) << server << room.lastMessagesText();
        EXPECT_EQ(sent.message->field("displayMoneyType"), std::to_string('E'));
    }
}

}  // namespace
}  // namespace Poker::cdm::zad_account_requests_test
