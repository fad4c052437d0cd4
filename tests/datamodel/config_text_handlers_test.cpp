/*
 * Sends configuration, rules, chat and text messages to a live data model and checks what they
 * leave behind. Messages take one of two ways: handed straight to a dispatcher, after which the
 * result can be checked at once, or pushed by a scripted room over a local connection, where the
 * test has to poll because the work happens on another thread. Results are read from the login
 * state, the mini configuration, the queued notifications and the number of lines logged. The
 * whole suite runs once for each protocol version.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/message_handlers.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_cb.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/fast_message_info.h"
#include "protocol/records/prize_config.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/datamodel/versioned_messages.h"
#include "tests/datamodel/datamodel_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_config_text_handlers_test
{
namespace
{

using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::XmlFault;

// Values are given as text whatever the type of the field, so a table id is written as "44".
std::unique_ptr<CMessage> make(const std::string& type, const std::vector<std::pair<std::string, std::string>>& fields = {})
{
    auto message = GameRoom::create(type);
    for (const auto& [name, value] : fields) GameRoom::setField(*message, name, value);
    return message;
}

class ConfigTextHandlersTest : public cdmtest::VersionedHandlersFixture
{
protected:
    // The game server object is never connected; it only serves as the sender. The same message
    // can thus be given once as from a game server and once as from the lobby, and just the sender
    // differs.
    void toGame(const CMessage& message) { model.gameDispatcher().dispatchMessage(game, *atVersion(message)); }
    void toLobby(const CMessage& message) { model.lobbyDispatcher().dispatchMessage(model.lobbyServer(), *atVersion(message)); }

    // Takes everything out of the queue and drops what is not of the wanted type. A second call
    // for another type would find nothing, so a test that needs two types must walk
    // takeNotifications() itself.
    std::vector<std::unique_ptr<CNotification>> notesOf(std::int32_t type)
    {
        std::vector<std::unique_ptr<CNotification>> found;
        for (auto& note : takeNotifications())
        {
            if (note->type() == type)
                found.push_back(std::move(note));
        }
        return found;
    }

    // Needed only by tests that talk to the room. The room may see the connection before the
    // client marks its side open, so both ends are waited for; the second wait gives up after 500
    // steps of 10 ms, about 5 seconds.
    void openLobby()
    {
        guard.config()->setEnableSimpleSocket(true);
        model.connectToLobby(CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        for (int i = 0; i < 500 && !model.lobbyServer().isOpened(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(model.lobbyServer().isOpened());
    }

    bool waitUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 500; ++i)
        {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // One last look after the final sleep, so a condition that came true during it still
        // counts.
        return condition();
    }

    // The script refers to the room and the HTTP server, so both must be declared before it.
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), {"game1"}}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http};
    CServerCB game{model, "game"};
};

TEST_P(ConfigTextHandlersTest, ConfigurationConfiguresAndLogsTheKeptPlayerInAgain)
{
    openLobby();
    // The player's credentials outlived a lost lobby session.
    model.loginState().setLoginName("alice");
    model.loginState().setPassword("s3cret");
    // Expected back below as the "oldAuth" field of the login message.
    model.miniConfig().setPreviousAuthentication("prev-auth");
    room.push("lobby", script.configureClient());
    ASSERT_TRUE(waitUntil([this] { return model.loginState().isConfigured(); }));
    // The test never calls login() itself: the kept name and password alone must make the client
    // send this message once it is configured.
    const zad::test::RoomWait login = room.waitFor("lobby", "Login", {}, 3000);
    ASSERT_TRUE(login.message) << room.lastMessagesText();
    const CMessage& sent = *login.message->message;
    EXPECT_EQ(sent.valueHolder<CStringUtf8>("login").value(), CStringUtf8("alice"));
    EXPECT_EQ(sent.valueHolder<CStringUtf8>("oldAuth").value(), CStringUtf8("prev-auth"));
    EXPECT_EQ(sent.valueHolder<int>("tfaType").value(), '_');
    EXPECT_TRUE(model.lobbyServer().isLoginPending());
}

// The player logs in on this thread the moment the lobby's configuration is taken in, while the
// worker, having marked the client configured, decides whether to log the kept player in again:
// the room hears one login each time, never the player's and a second with the same credentials.
// The rounds repeat the race; one of them finding two logins is the fault (without the player's
// login marked under way, a handful of rounds find it).
TEST_P(ConfigTextHandlersTest, APlayerLoggingInAsTheConfigurationArrivesLogsInOnce)
{
    // Without an answer the login would stay pending and no round could end.
    room.addRule(zad::test::RoomRule::on("Login").withResult({2, -1, "77"}));
    openLobby();
    constexpr std::uint32_t kLogin = 4;
    // Counts over all messages the room has kept, earlier rounds included, so a round compares
    // with the number it started from.
    const auto loginsHeard = [this] {
        std::size_t count = 0;
        for (const zad::test::RoomMessage& message : room.messages())
            count += message.typeName == "Login" ? 1 : 0;
        return count;
    };
    for (int round = 0; round < 50; ++round)
    {
        SCOPED_TRACE(round);
        // Puts the client back to one that was never configured or logged in. Were the configured
        // mark left set, the loop below would end at once and the login would no longer meet the
        // arriving configuration.
        model.loginState().clearCredentials();
        model.loginState().setConfigured(false);
        model.loginState().setLoggedIn(false);
        model.lobbyServer().setLoggedIn(false);
        const std::size_t before = loginsHeard();
        room.push("lobby", script.configureClient());
        const auto start = std::chrono::steady_clock::now();
        // Spins without sleeping on purpose: the login must follow the configured mark as closely
        // as possible, and a pause of a few milliseconds would let the worker decide first. The 5
        // second limit keeps a lost configuration from hanging the test.
        while (!model.loginState().isConfigured())
            ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        model.login("alice", "s3cret", CStringUtf8(), '_', nullptr);
        // Every login of the round answered and taken in.
        ASSERT_TRUE(waitUntil([&] {
            return !model.isRequestPending(kLogin, 1) && model.loginState().isLoggedIn() && loginsHeard() > before;
        })) << room.lastMessagesText();
        ASSERT_EQ(loginsHeard() - before, 1u) << room.lastMessagesText(8);
    }
}

TEST_P(ConfigTextHandlersTest, MalformedConfigurationDisconnectsAClientNeverConfigured)
{
    openLobby();
    // The log is not emptied between tests, so the line is counted before and after and the
    // difference has to be one.
    const std::size_t before = cdmtest::linesLogged("CDM.Handlers", "Before server->disconnect() due to exception. gs server=", true);
    room.push("lobby", GameRoom::configureClient(script.convertersXml(),
                                                 GameRoom::malformedXml(script.miniConfigXml(), XmlFault::Unclosed),
                                                 script.serverUtcTime()));
    // Waiting for the disconnect comes first; by its own text the log line is written before it,
    // so the count below can then be relied on.
    EXPECT_TRUE(waitUntil([this] { return !model.lobbyServer().isConnected(); }));
    EXPECT_FALSE(model.loginState().isConfigured());
    EXPECT_EQ(cdmtest::linesLogged("CDM.Handlers", "Before server->disconnect() due to exception. gs server=", true),
              before + 1);
}

TEST_P(ConfigTextHandlersTest, OnlyTheLobbyAndTheApplicationServerConfigure)
{
    const std::size_t before = cdmtest::linesLogged("CDM.Handlers", "ConfigureClient is not from Lobby or App Server - skip");
    // A well-formed configuration, so the sender is the only reason left to skip it.
    toGame(*script.configureClient());
    EXPECT_FALSE(model.loginState().isConfigured());
    EXPECT_EQ(cdmtest::linesLogged("CDM.Handlers", "ConfigureClient is not from Lobby or App Server - skip"), before + 1);
    EXPECT_TRUE(notesOf(NTClientConfigured).empty());

    // Rules likewise; from the lobby they replace both configurations.
    auto rules = make("RulesConfig");
    CPrizeConfig prizes;
    // Whatever schemes a new CPrizeConfig starts with are removed, so "Turbo" alone must be found
    // after the replacement.
    prizes.m_schemes.clear();
    prizes.m_schemeNames.clear();
    prizes.m_schemes[CStringUtf8("Turbo")] = PrizeScheme();
    prizes.m_schemeNames.push_back(CStringUtf8("Turbo"));
    rules->holderAs<CSelfHolder<CPrizeConfig>>("prizeConfig").setValue(prizes);
    toGame(*rules);
    EXPECT_EQ(model.miniConfig().prizeConfig().m_schemes.count(CStringUtf8("Turbo")), 0u);
    toLobby(*rules);
    EXPECT_EQ(model.miniConfig().prizeConfig().m_schemeNames, std::vector<CStringUtf8>{CStringUtf8("Turbo")});
    // Two rule messages were dispatched and one notification came, so the refused one from the
    // game server posted nothing.
    EXPECT_EQ(notesOf(NTRulesConfig).size(), 1u);
}

TEST_P(ConfigTextHandlersTest, LobbyCustomTextComposesTheDisplayWordAndTheLinks)
{
    struct Case
    {
        int type;
        const char* message;
        std::int32_t word;
        std::uint32_t objectId;
        std::uint32_t tournamentId;
        const char* text;
    };
    const Case cases[] = {
        {1911, "<text objectId=\"5\" tournamentId=\"9\" timeout=\"30\">Hello</text>", 0x30000 + 30, 5, 9, "Hello"},
        {1911, "<text lobby=\"true\" timeout=\"70000\">x</text>", 0x10000 + 4464, 0, 0, "x"},
        {1911, "<text table=\"true\">x</text>", 0x20000, 0, 0, "x"},
        {1912, "<text lobby=\"true\" timeout=\"10\">x</text>", 0x60000 + 10, 0, 0, "x"},
        {1911, "<text>Join <link type=\"tournament\" id=\"7\" gt=\"H\">now</link></text>", 0x30000, 0, 0,
         "Join <a href=\"poker://tournament/7/0/H\">now</a>"},
        {1911, "<text>Line&#10;<link type=\"t\">a</link> <b>bold</b></text>", 0x30000, 0, 0,
         "Line\n<a href=\"poker://t/0/0/0\">a</a> bold"},
        // Markup carried as text stays text; a quote cannot leave the link's attribute.
        {1911, "<text>&lt;script&gt;<link type=\"a&quot;b\">x&amp;y</link></text>", 0x30000, 0, 0,
         "&lt;script&gt; <a href=\"poker://a&quot;b/0/0/0\">x&amp;y</a>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        takeNotifications();
        toLobby(*make("LobbyCustomTextMessage", {{"type", std::to_string(c.type)}, {"message", c.message}}));
        const auto notes = notesOf(NTLobbyCustomText);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0]->intParam(), c.word);
        EXPECT_EQ(notes[0]->objectId(), c.objectId);
        EXPECT_EQ(notes[0]->uintValue("tournamentId"), c.tournamentId);
        EXPECT_EQ(std::string(notes[0]->tag().c_str()), c.text);
    }
}

TEST_P(ConfigTextHandlersTest, BadLobbyCustomTextIsLoggedAndPostsNothing)
{
    struct Case
    {
        int type;
        const char* message;
        const char* logged;
    };
    // The first four share one log text but break in different places: XML that does not close, a
    // wrong root element, a link without its type and a negative id. The last has good XML and
    // fails on the message type alone.
    const Case cases[] = {
        {1911, "<text>unclosed", "Error parsing XML of LobbyCustomText message: "},
        {1911, "<other/>", "Error parsing XML of LobbyCustomText message: "},
        {1911, "<text>x<link id=\"1\">no type</link></text>", "Error parsing XML of LobbyCustomText message: "},
        {1911, "<text objectId=\"-4\">x</text>", "Error parsing XML of LobbyCustomText message: "},
        {7, "<text>x</text>", "LobbyCustomText message of unsupported type received: 7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        takeNotifications();
        // Counted anew for each case, since earlier cases have already logged the same text.
        const std::size_t before = cdmtest::linesLogged("CDM.Handlers", c.logged, true);
        toLobby(*make("LobbyCustomTextMessage", {{"type", std::to_string(c.type)}, {"message", c.message}}));
        EXPECT_TRUE(notesOf(NTLobbyCustomText).empty());
        EXPECT_EQ(cdmtest::linesLogged("CDM.Handlers", c.logged, true), before + 1);
    }
}

TEST_P(ConfigTextHandlersTest, ChatFastMessagesTableTextsAndJackpots)
{
    auto chat = make("Chat", {{"tableId", "0"}});
    CChatMessageInfo line;
    line.m_message = "hi";
    chat->holderAs<CVectorFieldDescriptor<CChatMessageInfo>::Holder>("chatMessage").append(line);
    const std::size_t before = model.chatFloodControl().messageCount();
    toLobby(*chat);
    EXPECT_EQ(model.chatFloodControl().messageCount(), before + 1);
    // The same message is sent again with only the table changed: a line with table 0 adds to the
    // flood count, one for table 12 does not.
    GameRoom::setField(*chat, "tableId", "12");
    toLobby(*chat);
    EXPECT_EQ(model.chatFloodControl().messageCount(), before + 1);

    auto fast = make("FastMessages");
    auto& messages = fast->holderAs<CVectorFieldDescriptor<CFastMessageInfo>::Holder>("messages");
    CFastMessageInfo first;
    first.m_id = 3;
    first.m_message_name = "gg";
    CFastMessageInfo again = first;
    again.m_message_name = "nh";
    messages.append(first);
    messages.append(again);
    toLobby(*fast);
    const auto kept = model.getFastMessages();
    ASSERT_EQ(kept.size(), 1u);
    // Messages are keyed by id, so the second text for id 3 replaces the first.
    EXPECT_EQ(kept.at(3).m_message_name, CStringUtf8("nh"));

    takeNotifications();
    toGame(*make("CustomTextMessage", {{"tableId", "44"}, {"type", "2"}, {"message", "note"}}));
    toGame(*make("JackpotAwarded", {{"tableId", "45"}, {"message", "won"}}));
    // Both types are looked for in one pass, because taking the notifications empties the queue.
    // The counter matters: if neither came, the checks inside the loop would not run and the test
    // would pass.
    int seen = 0;
    for (const auto& note : takeNotifications())
    {
        if (note->type() == NTCustomText)
        {
            ++seen;
            EXPECT_EQ(note->objectId(), 44u);
            EXPECT_EQ(note->intParam(), 2);
            EXPECT_EQ(note->tag(), CStringUtf8("note"));
        }
        if (note->type() == NTJackpotAwarded)
        {
            ++seen;
            EXPECT_EQ(note->objectId(), 45u);
            EXPECT_EQ(note->tag(), CStringUtf8("won"));
        }
    }
    EXPECT_EQ(seen, 2);
}

// The tests above take the protocol version as their parameter and run only because this line
// supplies the values.
CDMTEST_AT_EACH_PROTOCOL(ConfigTextHandlersTest);

}  // namespace
}  // namespace Poker::cdm::zad_config_text_handlers_test
