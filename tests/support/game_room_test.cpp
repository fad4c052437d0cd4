/*
 * Drives GameRoom's servers over real sockets and checks them from both ends: what a client
 * receives, and what the room has recorded in messages() and connections(). Client carries whole
 * protocol messages, while bare sockets, sendRaw and receiveChunks serve the tests in which single
 * bytes, segments or a stalled handshake matter. The room works on a thread of its own, so a test
 * first waits, with waitFor, waitForConnections or waitSent, for the state it wants to inspect;
 * reading the records straight after a send could show them as they were before it. Rooms are
 * local to a test or to one round of its loop, so connection numbers, message order and rule
 * counts start afresh there.
 */
#include "tests/support/game_room.h"

#include "base/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <sys/socket.h>
#include <vector>

#include "base/exception.h"
#include "base/net/simple_socket.h"
#include "base/net/ssl_agent.h"
#include "base/net/ssl_context.h"
#include "base/net/ssl_socket.h"
#include "base/xml/xml_document.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/vec_holder.h"
#include "protocol/framing/framing_lost.h"
#include "protocol/framing/raw_distiler.h"
#include "protocol/framing/ws_frame_distiler.h"
#include "tests/support/manual_clock.h"
#include "tests/support/peer_script.h"
#include "tests/support/room_client.h"
#include "tests/support/test_certs.h"
#include "tests/support/ws_peer.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_room_test
{

namespace
{

using Poker::CMessage;
using zad::base::CStringUtf8;
using zad::test::fieldIs;
using zad::test::GameRoom;
using zad::test::ManualClock;
using zad::test::RoomFraming;
using zad::test::RoomMessage;
using zad::test::RoomRawWrite;
using zad::test::RoomResult;
using zad::test::RoomRule;
using zad::test::RoomServerOptions;
using zad::test::XmlFault;
using SteadyClock = std::chrono::steady_clock;

// For the tests that drive a bare CSSLSocket. The empty check raises no objection to the server's
// certificate, so an objection from the agent cannot be what ends or stalls a handshake there.
class QuietAgent : public zad::base::net::ISSLAgent
{
public:
    void checkPeer(zad::base::net::CSSLSocket&, const zad::base::net::CPeerCertificateInfo&) override {}
};

// Takes the bytes from the lowest up, as the length prefix of a raw frame has them. For 0x400001
// the shifts by 0, 8, 16 and 24 leave 0x01, 0x00, 0x40 and 0x00 after the cast, so the string is
// 01 00 40 00.
std::string le32(std::uint32_t value)
{
    // The string gets its four bytes first, because the loop assigns by index and does not append.
    // Zero bytes count like any others: le32(0) has size 4, not 0.
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

std::string text(const CStringUtf8& value)
{
    // The size is passed along, so a zero byte inside the value does not cut the copy short.
    return std::string(value.c_str(), value.size());
}

// The room's client with the tests' usual arguments.
class Client : public zad::test::RoomClient
{
public:
    // The default version 248 is also the one the tests pass to rawFrame when they compare bytes.
    // A test that sets another protocolVersion on the server has to pass the same one here,
    // because the version decides which fields travel. The upgrade-stall test turns awaitUpgrade
    // off, since its server answers the upgrade only after resumeUpgrade.
    Client(unsigned short port, RoomFraming framing = RoomFraming::Raw, bool tls = false,
           std::uint32_t version = 248, const char* path = "/", bool awaitUpgrade = true)
        : RoomClient(port, {framing, tls, version, path, awaitUpgrade, false, 5000})
    {
    }
};

// Every chunk a plain socket receives until `count` bytes or the end of the connection; `reset`
// tells whether the connection was reset.
struct Chunks
{
    // One entry for each recv that brought bytes, so the sizes show how the data was split on its
    // way. `all` is the same bytes joined.
    std::vector<std::string> pieces;
    std::string all;
    // Set when the peer ended the connection in order. If both flags are false, reading stopped
    // because `count` was reached or the time ran out.
    bool closed = false;
    bool reset = false;
};

// Polls a non-blocking socket about once a millisecond. `count` is a point to stop at, not a cap:
// the last recv may bring more than was still wanted. The deadline is looked at between reads, so
// a blocking socket could overrun it.
Chunks receiveChunks(zad::base::net::ISocket& socket, std::size_t count, int deadlineMs = 5000)
{
    Chunks chunks;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(deadlineMs);
    // Large enough for the packed frames to come out of one recv, so that a split seen in `pieces`
    // was not made by the reader. Data above 65536 bytes takes at least two reads and has to be
    // compared through `all`.
    char buffer[65536];
    while (chunks.all.size() < count && SteadyClock::now() < deadline)
    {
        std::uint32_t got = 0;
        try
        {
            got = socket.recv(buffer, sizeof buffer);
        }
        catch (const std::exception&)
        {
            // An exception from recv counts as a reset, whatever its text. The bytes read before
            // it stay in the result.
            chunks.reset = true;
            return chunks;
        }
        if (got > 0)
        {
            chunks.pieces.emplace_back(buffer, got);
            chunks.all.append(buffer, got);
        }
        else if (socket.isClosed())
        {
            // Zero bytes mean two things on a non-blocking socket: nothing has arrived yet, or the
            // connection has ended. isClosed() tells them apart, and in the first case the loop
            // sleeps and tries again.
            chunks.closed = true;
            return chunks;
        }
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return chunks;
}

// The holder is asked for by its exact type, so this fits lists of unsigned int alone. A -1 that
// was put into such a list reads back as 4294967295.
std::vector<unsigned int> uints(const CMessage& message, const char* name)
{
    return message
        .holderAs<Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>>(name)
        .values();
}

// Sets the one field the tests look at; the others stay as create() leaves them.
std::unique_ptr<CMessage> login(const std::string& name)
{
    auto message = GameRoom::create("Login");
    GameRoom::setField(*message, "login", name);
    return message;
}

// The numbers go through setField as text, as in a test's own calls, so they pass the same range
// check; `source` covers the whole unsigned range. The message gets an id of its own, which is not
// `source`: an answer from a rule carries that id in "srcMsgId".
std::unique_ptr<CMessage> result(std::uint32_t source, int code, int extended, const std::string& words)
{
    auto message = GameRoom::create("Result");
    GameRoom::setField(*message, "srcMsgId", std::to_string(source));
    GameRoom::setField(*message, "resultCode", std::to_string(code));
    GameRoom::setField(*message, "resultCodeExt", std::to_string(extended));
    GameRoom::setField(*message, "text", words);
    return message;
}

}  // namespace

// ---- servers, framers, versions ----

struct PushCase
{
    // Also decides the range the port has to lie in, which the test checks before it connects.
    RoomFraming framing;
    bool tls;
    // Used for the server and the client alike. 185 and 248 lie on the two sides of 233, the
    // version from which "resultCodeExt" travels.
    std::uint32_t version;
};

// Holds no state; the room and the client are built in the test body, so one case leaves nothing
// behind for the next.
class GameRoomPush : public ::testing::TestWithParam<PushCase>
{
};

// Checks one combination of framing, TLS and version in both directions. Pushes go out first and
// are read back field by field, then a Login goes the other way and the room's record of the
// connection is examined.
TEST_P(GameRoomPush, EveryPushArrivesIntactThroughTheClientFramers)
{
    const PushCase param = GetParam();
    RoomServerOptions options;
    options.name = "lobby";
    options.framing = param.framing;
    options.tls = param.tls;
    options.protocolVersion = param.version;
    // Makes the room send a ServerVersion to a new connection unasked, so that message has to be
    // the first one the client reads.
    options.announceVersion = true;
    options.versionText = "7.1";
    GameRoom room({options});
    if (param.framing == RoomFraming::WebSocket)
        EXPECT_LT(room.port("lobby"), 10000) << "the client speaks WebSocket below 10000";
    else
        EXPECT_GE(room.port("lobby"), 10000) << "the client frames raw from 10000 up";

    Client client(room.port("lobby"), param.framing, param.tls, param.version);
    // Reading the announcement first also proves that the room has the connection. A push to a
    // server without one throws std::invalid_argument, so pushing right after the connect would be
    // a race.
    auto announce = client.next();
    ASSERT_TRUE(announce);
    EXPECT_EQ(text(announce->descriptor().name()), "ServerVersion");
    EXPECT_EQ(announce->uintHolder("protocolVersion").value(), param.version);
    EXPECT_EQ(text(announce->valueHolder<CStringUtf8>("version").value()), "7.1");

    // The two texts try different things: a two-byte UTF-8 character, which must come through
    // unchanged, and 3000 characters, which push a WebSocket payload above 125 bytes and so into
    // the 16-bit length form.
    room.push("lobby", result(77, 3, 9, "caf\xC3\xA9"));
    room.push("lobby", result(78, 4, 10, std::string(3000, 'x')));
    for (std::uint32_t source : {77u, 78u})
    {
        auto pushed = client.next();
        ASSERT_TRUE(pushed) << source;
        EXPECT_EQ(pushed->uintHolder("srcMsgId").value(), source);
        EXPECT_EQ(pushed->valueHolder<int>("resultCode").value(), source == 77 ? 3 : 4);
        // "resultCodeExt" travels from 233 on: older peers keep the default.
        EXPECT_EQ(pushed->valueHolder<int>("resultCodeExt").value(),
                  param.version >= 233 ? (source == 77 ? 9 : 10) : -1);
        EXPECT_EQ(text(pushed->valueHolder<CStringUtf8>("text").value()),
                  source == 77 ? std::string("caf\xC3\xA9") : std::string(3000, 'x'));
    }

    // The wait also puts the record in order: once the Login has been read, the TLS names and the
    // upgrade path have been seen as well.
    client.send(*login("alice"));
    auto got = room.waitFor("lobby", "Login", {}, 5000);
    ASSERT_TRUE(got) << got.failure;
    const auto connection = room.connections("lobby").at(0);
    if (param.tls)
    {
        EXPECT_EQ(connection.serverName, "localhost");
        EXPECT_EQ(connection.clientCommonName, "Zad Test Client");
    }
    if (param.framing == RoomFraming::WebSocket)
    {
        EXPECT_EQ(connection.upgradePath, "/");
    }
    // front() on an empty list would be undefined, but gtest evaluates the streamed text only when
    // the expectation fails, and then there is at least one fault.
    EXPECT_TRUE(connection.faults.empty()) << connection.faults.front();
}

INSTANTIATE_TEST_SUITE_P(
    Framings, GameRoomPush,
    ::testing::Values(PushCase{RoomFraming::Raw, false, 185}, PushCase{RoomFraming::Raw, false, 248},
                      PushCase{RoomFraming::Raw, true, 248}, PushCase{RoomFraming::WebSocket, false, 185},
                      PushCase{RoomFraming::WebSocket, false, 248},
                      PushCase{RoomFraming::WebSocket, true, 250}),
    [](const ::testing::TestParamInfo<PushCase>& info)
    {
        // gtest needs a different name for each case. Framing and TLS alone would give "RawPlain"
        // twice, so the version is added: "RawPlain185" and "RawPlain248".
        return std::string(info.param.framing == RoomFraming::Raw ? "Raw" : "WebSocket") +
               (info.param.tls ? "Tls" : "Plain") + std::to_string(info.param.version);
    });

// Clients connect to two of the three servers, and the third has to stay without messages. This
// would catch a room that files a message under the wrong server.
TEST(GameRoom, SeveralServersEachOnItsOwnPort)
{
    GameRoom room({{"lobby"}, {"game1"}, {"game2"}});
    EXPECT_NE(room.port("lobby"), room.port("game1"));
    EXPECT_NE(room.port("game1"), room.port("game2"));
    Client first(room.port("game1"));
    Client second(room.port("game2"));
    first.send(*GameRoom::create("ClientPing"));
    second.send(*GameRoom::create("ClientPing"));
    EXPECT_TRUE(room.waitFor("game1", "ClientPing", {}, 5000));
    EXPECT_TRUE(room.waitFor("game2", "ClientPing", {}, 5000));
    // expectNone returns an empty string when nothing matched and a description of the message
    // otherwise, so comparing with "" prints the culprit when it fails.
    EXPECT_EQ(room.expectNone("lobby", "ClientPing", {}), "");
    EXPECT_THROW(room.port("nowhere"), std::invalid_argument);
}

// The client trusts the room's CA but presents no certificate of its own. The proof is the fault
// in the room's record, because the client may see the refusal in different ways.
TEST(GameRoom, TlsRefusesAClientWithoutCertificate)
{
    RoomServerOptions options{"lobby"};
    options.tls = true;
    GameRoom room({options});
    zad::base::net::CSSLContext context(false, "TLSv1_2");
    context.addCACertificates(zad::test::certText("ca.pem").c_str());
    context.setAgent(std::make_shared<QuietAgent>());
    zad::base::net::CSSLSocket socket(false, context);
    // With blocking calls the loop below could not watch the room's records and the deadline while
    // the handshake is under way.
    socket.setNonBlockMode(true);
    try
    {
        socket.connect("localhost", room.port("lobby"));
        const auto deadline = SteadyClock::now() + std::chrono::seconds(5);
        char byte = 0;
        // The record list is empty until the room has accepted the connection, so its size is
        // checked before the first record is used.
        const auto faulted = [&]
        {
            const auto records = room.connections("lobby");
            return !records.empty() && !records[0].faults.empty();
        };
        // Ends at the first of three events: the time is up, the client sees the end, or the room
        // has noted the fault. After the client's side counts as connected it goes on reading,
        // because the refusal may reach it as late as that.
        while (SteadyClock::now() < deadline && !socket.isClosed() && !faulted())
        {
            if (socket.isConnecting())
                socket.checkConnect();
            else
                socket.recv(&byte, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    catch (const std::exception&)
    {
        // the client may see the refusal as a failed handshake or read
    }
    // Waited for again, since the loop can also end through an exception or a closed socket before
    // the room has written its fault down.
    ASSERT_TRUE(zad::test::waitFor(
        [&]
        {
            const auto records = room.connections("lobby");
            return !records.empty() && !records[0].faults.empty();
        }));
    EXPECT_NE(room.connections("lobby")[0].faults[0].find("TLS handshake failed"), std::string::npos);
}

// The server expects "/game" and the client asks for "/other". The refusal must show on both
// sides: a closed socket for the client, and a record with the requested path and a fault for the
// room.
TEST(GameRoom, WebSocketUpgradeToAnotherPathIsRefused)
{
    RoomServerOptions options{"lobby", RoomFraming::WebSocket};
    options.wsPath = "/game";
    GameRoom room({options});
    std::unique_ptr<Client> client;
    // The client waits for the upgrade in its constructor, yet a refusal must not surface there as
    // an exception. It shows afterwards, as a null message and a closed socket.
    EXPECT_NO_THROW(
        client = std::make_unique<Client>(room.port("lobby"), RoomFraming::WebSocket, false, 248, "/other"));
    ASSERT_TRUE(client);
    EXPECT_EQ(client->next(), nullptr);
    EXPECT_TRUE(client->socket().isClosed()) << "closed before the upgrade is answered";
    ASSERT_TRUE(zad::test::waitFor([&] { return !room.connections("lobby").at(0).open; }));
    const auto connection = room.connections("lobby").at(0);
    // The path is recorded as it was asked for, even though the server turned it down.
    EXPECT_EQ(connection.upgradePath, "/other");
    ASSERT_FALSE(connection.faults.empty());
    EXPECT_EQ(connection.faults[0], "upgrade path \"/other\", expected \"/game\"");
    EXPECT_EQ(room.expectNone("lobby", "ClientPing", {}), "");
}

// A restart has to keep the port, end the old connection and take a new one. Both framings go
// through the same steps.
TEST(GameRoom, ARestartedServerIsReachableOnItsOldPort)
{
    GameRoom room({{"lobby"}, {"game1", RoomFraming::WebSocket}});
    for (const char* name : {"lobby", "game1"})
    {
        const RoomFraming framing = std::string(name) == "lobby" ? RoomFraming::Raw : RoomFraming::WebSocket;
        const unsigned short port = room.port(name);
        Client before(port, framing);
        before.send(*GameRoom::create("ClientPing"));
        ASSERT_TRUE(room.waitFor(name, "ClientPing", {}, 5000));
        // The answer to the ping is taken out before the restart. Left unread, it would be what
        // next() returns below, and the null that stands for the end of the connection would not
        // come.
        auto pong = before.next();
        ASSERT_TRUE(pong) << name;
        room.restart(name);
        EXPECT_EQ(room.port(name), port);
        // next() gives null both when the time runs out and when the connection ends, so the check
        // of the socket after it is what proves the end.
        EXPECT_EQ(before.next(5000), nullptr);
        EXPECT_TRUE(before.socket().isClosed()) << name << ": the old connection ends";

        Client after(port, framing);
        after.send(*GameRoom::create("ClientPing"));
        auto ping = room.waitFor(name, "ClientPing", {}, 5000);
        ASSERT_TRUE(ping) << ping.failure;
        // Connection numbers go on through a restart: `before` was 0 and `after` is 1. The number
        // also shows that this is the new ping and not the one taken earlier.
        EXPECT_EQ(ping.message->connection, 1u);
    }
}

// ---- recording and waiting ----

TEST(GameRoom, RecordsEveryMessageWithItsFieldsAndBytes)
{
    // At 185 "resultCodeExt" does not travel, so the recorded message must lack the field even
    // though the sender set it to 45.
    RoomServerOptions options{"game1"};
    options.protocolVersion = 185;
    GameRoom room({{"lobby"}, options});
    // Takes the Results and answers none of them, so they are recorded and nothing comes back.
    room.addRule(RoomRule::on("Result").never());
    Client lobby(room.port("lobby"));
    Client game(room.port("game1"), RoomFraming::Raw, false, 185);
    auto first = result(5, 1, 44, "first");
    auto second = result(6, 2, 45, "second");
    lobby.send(*first);
    // The first message must be recorded before the second is sent. They use different
    // connections, so otherwise either could arrive first and the order checked below would be
    // left to chance.
    ASSERT_TRUE(room.waitFor("lobby", "Result", {}, 5000));
    game.send(*second);

    // An empty server name matches a message from any server.
    auto got = room.waitFor("", "Result", fieldIs("text", "second"), 5000);
    ASSERT_TRUE(got) << got.failure;
    const RoomMessage& message = *got.message;
    EXPECT_EQ(message.server, "game1");
    // Connections are counted per server, messages over the whole room: this is game1's first
    // connection, hence 0, but the room's second message, hence 1, because the lobby's came before
    // it.
    EXPECT_EQ(message.connection, 0u);
    EXPECT_EQ(message.order, 1u);
    EXPECT_EQ(message.type, 1u);
    EXPECT_EQ(message.id, second->id());
    EXPECT_EQ(message.raw, GameRoom::rawFrame(*second, 185));
    EXPECT_EQ(message.field("srcMsgId"), "6");
    EXPECT_EQ(message.field("text"), "second");
    EXPECT_FALSE(message.hasField("resultCodeExt")) << "does not travel at 185";
    EXPECT_GE(message.timeMs, 0);
    ASSERT_TRUE(message.message);
    EXPECT_EQ(message.message->uintHolder("srcMsgId").value(), 6u);

    // A wait takes a message: the same one is not returned twice.
    EXPECT_FALSE(room.waitFor("", "Result", fieldIs("text", "second"), 50));
    // Taking a message through a wait does not remove it from messages(); it is only no longer
    // offered to later waits.
    EXPECT_EQ(room.messages().size(), 2u);
    EXPECT_EQ(room.connections("lobby").at(0).received, GameRoom::rawFrame(*first, 248));
}

// Ten messages are sent while the room keeps three messages and 64 received bytes. What is left
// must be the newest part of both.
TEST(GameRoom, KeepsTheNewestMessagesAndBytesWithinItsLimits)
{
    GameRoom room({{"lobby"}});
    room.addRule(RoomRule::on("Result").never());
    // The first number limits the messages kept, the second the bytes kept in a connection's
    // `received`.
    room.setRecordLimits({3, 64});
    Client lobby(room.port("lobby"));
    std::string frames;
    for (int i = 0; i < 10; ++i)
    {
        auto message = result(static_cast<std::uint32_t>(i), 0, 0, "m" + std::to_string(i));
        // Collects what the room ought to receive, so that the kept bytes can be compared with the
        // tail of the whole stream.
        frames += GameRoom::rawFrame(*message, 248);
        lobby.send(*message);
    }
    auto last = room.waitFor("lobby", "Result", fieldIs("text", "m9"), 5000);
    ASSERT_TRUE(last) << last.failure;
    // Dropped messages have used up their numbers: m9 has order 9, although only three messages
    // are still there.
    EXPECT_EQ(last.message->order, 9u);

    std::vector<std::string> kept;
    for (const RoomMessage& message : room.messages())
        kept.push_back(message.field("text") + "#" + std::to_string(message.order));
    EXPECT_EQ(kept, (std::vector<std::string>{"m7#7", "m8#8", "m9#9"}));
    // A dropped message is waited for in vain, like one that never came.
    EXPECT_FALSE(room.waitFor("lobby", "Result", fieldIs("text", "m0"), 50));
    // A wait searches what is already recorded, in no need of a new arrival. m8 is older than m9,
    // which has been taken, and is still found.
    EXPECT_TRUE(room.waitFor("lobby", "Result", fieldIs("text", "m8"), 50));
    EXPECT_EQ(room.connections("lobby").at(0).received, frames.substr(frames.size() - 64));

    // Narrower limits apply at once.
    room.setRecordLimits({1, 8});
    ASSERT_EQ(room.messages().size(), 1u);
    // m9 was taken by the wait above and is nevertheless the one kept, so the limit goes by age
    // and not by whether a message was taken.
    EXPECT_EQ(room.messages()[0].field("text"), "m9");
    EXPECT_EQ(room.connections("lobby").at(0).received, frames.substr(frames.size() - 8));
}

// Besides the timing this checks the text of a failed wait, which has to name the server, the
// state of its connections and the messages that did come.
TEST(GameRoom, AWaitForAMessageThatNeverComesFailsWithinItsDeadline)
{
    GameRoom room({{"lobby"}});
    Client client(room.port("lobby"));
    client.send(*result(1, 2, 3, "seen"));
    ASSERT_TRUE(room.waitForConnections("lobby", 1));
    // The Result has to be recorded before the failing wait starts, because the failure text is
    // expected to list it.
    ASSERT_TRUE(zad::test::waitFor([&] { return room.messages().size() == 1; }));

    const auto start = SteadyClock::now();
    auto missing = room.waitFor("lobby", "Login", {}, 150);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start);
    EXPECT_FALSE(missing);
    // The lower bound shows that the wait did not give up early. The upper one is far above 150
    // ms, so that a slow machine does not fail the test.
    EXPECT_GE(elapsed.count(), 150);
    EXPECT_LT(elapsed.count(), 2000);
    EXPECT_NE(missing.failure.find("no Login from lobby within 150 ms"), std::string::npos)
        << missing.failure;
    EXPECT_NE(missing.failure.find("lobby#0 open"), std::string::npos) << missing.failure;
    EXPECT_NE(missing.failure.find("lobby#0 #0 Result"), std::string::npos) << missing.failure;

    // The Result was looked at through messages() and not taken by a wait, so expectNone still
    // finds it and describes it.
    const std::string unexpected = room.expectNone("lobby", "Result", fieldIs("text", "seen"));
    EXPECT_NE(unexpected.find("unexpected lobby#0 #0 Result"), std::string::npos) << unexpected;
    EXPECT_EQ(room.expectNone("lobby", "Result", fieldIs("text", "other"), 30), "");
}

// ---- rules ----

struct RuleCase
{
    // Shown by SCOPED_TRACE, so a failure tells which row it belongs to.
    const char* name;
    // Added to the room in this order, which matters where two rules fit the same request.
    std::vector<RoomRule> rules;
    std::vector<std::uint32_t> requests;  // "srcMsgId" of the Result requests sent, in order
    // "srcMsgId;resultCode" of each answer, in order of arrival
    std::vector<std::string> answers;
};

// In an expected answer "@10;5" means: it names the request whose "srcMsgId" was 10 and has result
// code 5. In the row with two rules, request 10 uses up the once() rule and gets 3, so request 11
// falls through to the second rule and gets 4. Requests without an entry in the answers must get
// nothing.
std::vector<RuleCase> ruleCases()
{
    return {
        {"type only", {RoomRule::on("Result").withResult({5, 6, "ok"})}, {10, 11}, {"@10;5", "@11;5"}},
        {"type and field",
         {RoomRule::on("Result", fieldIs("srcMsgId", "11")).withResult({7, -1, ""})},
         {10, 11},
         {"@11;7"}},
        {"once", {RoomRule::on("Result").withResult({2, -1, ""}).once()}, {10, 11, 12}, {"@10;2"}},
        {"repeated twice",
         {RoomRule::on("Result").withResult({2, -1, ""}).repeated(2)},
         {10, 11, 12},
         {"@10;2", "@11;2"}},
        {"never", {RoomRule::on("Result").withResult({2, -1, ""}).never()}, {10, 11}, {}},
        {"first rule with answers left wins",
         {RoomRule::on("Result").withResult({3, -1, ""}).once(),
          RoomRule::on("Result").withResult({4, -1, ""})},
         {10, 11},
         {"@10;3", "@11;4"}},
        {"rule of another server", {RoomRule::on("Result").at("game1").withResult({2, -1, ""})}, {10}, {}},
    };
}

// Sends the requests of each row, gathers the answers until the client hears no more, and compares
// the whole list, so a missing, a surplus and a misplaced answer all fail.
TEST(GameRoom, RulesAnswerByTypeFieldsAndCount)
{
    for (auto& rule : ruleCases())
    {
        SCOPED_TRACE(rule.name);
        // A new room for each row, since the once() and repeated() counts and the rules themselves
        // belong to the room.
        GameRoom room({{"lobby"}, {"game1"}});
        for (auto& entry : rule.rules) room.addRule(entry);
        Client client(room.port("lobby"));
        std::vector<std::uint32_t> ids;
        for (std::uint32_t source : rule.requests)
        {
            auto request = result(source, 0, 0, "request");
            // The id is kept because it is what the answer will name; the request's own "srcMsgId"
            // appears nowhere in the answer.
            ids.push_back(request->id());
            client.send(*request);
        }
        // With all requests recorded and waitSent passed, the answers due have left the room. A
        // short silence at the client then means that no more are coming.
        ASSERT_TRUE(zad::test::waitFor([&] { return room.messages().size() == rule.requests.size(); }));
        ASSERT_TRUE(room.waitSent("lobby"));
        std::vector<std::string> answers;
        // An expected answer may take up to 5 seconds; once enough have come, 100 ms suffices to
        // notice one too many. For the "never" row the short wait applies from the start.
        while (auto answer = client.next(answers.size() < rule.answers.size() ? 5000 : 100))
        {
            // The plain number stays if no request has this id. It lacks the "@", so an answer to
            // something unknown cannot pass for a right one.
            std::string source = std::to_string(answer->uintHolder("srcMsgId").value());
            // The answers name the request's id; map it back to the request's own "srcMsgId".
            for (std::size_t i = 0; i < ids.size(); ++i)
                if (ids[i] == answer->uintHolder("srcMsgId").value())
                    source = "@" + std::to_string(rule.requests[i]);
            answers.push_back(source + ";" + std::to_string(answer->valueHolder<int>("resultCode").value()));
        }
        EXPECT_EQ(answers, rule.answers);
    }
}

// Without a rule the room answers a ping with a Result that names its id. A rule for the type
// takes the place of that answer, even if the rule says to stay silent.
TEST(GameRoom, ClientPingIsAnsweredByDefaultUnlessARuleTakesIt)
{
    GameRoom room({{"lobby"}});
    Client client(room.port("lobby"));
    auto ping = GameRoom::create("ClientPing");
    client.send(*ping);
    auto answer = client.next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(text(answer->descriptor().name()), "Result");
    EXPECT_EQ(answer->uintHolder("srcMsgId").value(), ping->id());
    // Not 2: on the lobby a Result 2 is taken as an accepted login, whatever it answers.
    EXPECT_EQ(answer->valueHolder<int>("resultCode").value(), 0);

    room.addRule(RoomRule::on("ClientPing").never());
    client.send(*GameRoom::create("ClientPing"));
    // Two messages: the ping that was answered and this one. Only when it has been recorded does
    // the silence checked below mean anything.
    ASSERT_TRUE(zad::test::waitFor([&] { return room.messages().size() == 2; }));
    ASSERT_TRUE(room.waitSent("lobby"));
    EXPECT_EQ(client.next(100), nullptr);
}

// One rule gives two answers to one message. They must arrive in the order in which the rule lists
// them, the built reply first and the Result second.
TEST(GameRoom, ARuleAnswersTwiceAMessageThenAResult)
{
    GameRoom room({{"lobby"}});
    room.addRule(RoomRule::on("Login")
                     .withReply(
                         [](const RoomMessage& request)
                         {
                             auto notice = GameRoom::create("ServerVersion");
                             // Putting the request's id into the text shows that the reply is
                             // built from the very request being answered: for a request with id 5
                             // the client reads "for 5".
                             GameRoom::setField(*notice, "version", "for " + std::to_string(request.id));
                             return notice;
                         })
                     .withResult({2, 17, "welcome"}));
    Client client(room.port("lobby"));
    auto request = login("bob");
    client.send(*request);
    auto first = client.next();
    auto second = client.next();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(text(first->descriptor().name()), "ServerVersion");
    EXPECT_EQ(text(first->valueHolder<CStringUtf8>("version").value()),
              "for " + std::to_string(request->id()));
    EXPECT_EQ(text(second->descriptor().name()), "Result");
    EXPECT_EQ(second->uintHolder("srcMsgId").value(), request->id());
    EXPECT_EQ(second->valueHolder<int>("resultCodeExt").value(), 17);
    EXPECT_EQ(text(second->valueHolder<CStringUtf8>("text").value()), "welcome");
}

// A late answer comes by itself once its time is up, a held one when releaseHeld is called. The
// two rules differ in the "srcMsgId" they match, so they can stand side by side in one room.
TEST(GameRoom, LateAndHeldAnswers)
{
    GameRoom room({{"lobby"}});
    room.addRule(RoomRule::on("Result", fieldIs("srcMsgId", "1")).withResult({2, -1, "late"}).late(150));
    room.addRule(RoomRule::on("Result", fieldIs("srcMsgId", "2")).withResult({2, -1, "held"}).hold());
    Client client(room.port("lobby"));
    // The room keeps its due times in whole milliseconds of base/clock.h; measured on a finer
    // clock the same wait can read 149.x ms, so it is measured on that clock too.
    const std::int64_t start = zad::base::clock::monotonicMs();
    // Sent after `start` was read, so the measured time can be longer than the room's delay but
    // not shorter.
    client.send(*result(1, 0, 0, ""));
    auto late = client.next();
    ASSERT_TRUE(late);
    EXPECT_GE(zad::base::clock::monotonicMs() - start, 150);
    EXPECT_EQ(text(late->valueHolder<CStringUtf8>("text").value()), "late");

    client.send(*result(2, 0, 0, ""));
    // The request must have reached the room before the silence is tested; otherwise nothing would
    // come simply because nothing had been asked yet.
    ASSERT_TRUE(room.waitFor("lobby", "Result", fieldIs("srcMsgId", "2"), 5000));
    EXPECT_EQ(client.next(100), nullptr) << "held until released";
    room.releaseHeld();
    auto held = client.next();
    ASSERT_TRUE(held);
    EXPECT_EQ(text(held->valueHolder<CStringUtf8>("text").value()), "held");
}

// A program's rule may take a lock of the program's own while the program, holding that lock,
// asks for a port: the port is read without the room's lock, so neither waits for the other.
TEST(GameRoom, APortIsReadWhileARuleWaitsForTheReader)
{
    // The mutex and the promise are declared before the room and so outlive it, which the rule
    // needs because it refers to both. `held` is declared after the room, so if an assertion ends
    // the test early the lock is given up before the room is destroyed, and its thread can leave
    // the rule.
    std::mutex program;
    std::promise<void> entered;
    GameRoom room({{"lobby"}});
    room.addRule(RoomRule::on("Login")
                     .withReplies(
                         [&](const RoomMessage&)
                         {
                             // Tells the test that the rule is running, before the rule blocks on
                             // the mutex. A second call would throw std::future_error, so the rule
                             // is limited with once().
                             entered.set_value();
                             std::lock_guard<std::mutex> lock(program);
                             // No replies of its own, so the Result "in" is the first message the
                             // client gets.
                             return std::vector<std::unique_ptr<CMessage>>{};
                         })
                     .withResult({2, -1, "in"})
                     .once());
    const unsigned short port = room.port("lobby");
    // Locked before the Login is sent, so the rule is certain to find the mutex taken.
    std::unique_lock<std::mutex> held(program);
    Client client(port);
    client.send(*login("bob"));
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // The room's thread is in the rule, under the room's lock, and waits for `program`.
    auto read = std::async(std::launch::async, [&] { return room.port("lobby"); });
    const bool answered = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // The lock is released before anything is judged. If port() did wait for the room's lock,
    // get() below would otherwise block for good; this way the test fails with a message.
    held.unlock();
    EXPECT_TRUE(answered) << "port() waited for the room's lock";
    EXPECT_EQ(read.get(), port);
    auto answer = client.next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(text(answer->valueHolder<CStringUtf8>("text").value()), "in");
}

// ---- misbehaviour ----

TEST(GameRoom, RefusesThenAcceptsAgainAfterARestart)
{
    GameRoom room({{"lobby"}});
    const unsigned short port = room.port("lobby");
    room.refuse("lobby");
    // A refused connection shows in the constructor, so there is no client to speak of afterwards.
    EXPECT_THROW(Client client(port), std::exception);
    // The restart also lifts the refusal, and the port read at the start is still the right one.
    room.restart("lobby");
    Client client(port);
    client.send(*GameRoom::create("ClientPing"));
    EXPECT_TRUE(room.waitFor("lobby", "ClientPing", {}, 5000));
}

// The connection is accepted and reset at once. A bare socket is used because the text of its
// error is what tells a reset from an orderly end.
TEST(GameRoom, AcceptsThenResets)
{
    GameRoom room({{"lobby"}});
    room.resetOnAccept("lobby");
    zad::base::net::CSimpleSocket socket(false);
    socket.setNonBlockMode(true);
    std::string error;
    try
    {
        socket.connect("127.0.0.1", room.port("lobby"));
        const auto deadline = SteadyClock::now() + std::chrono::seconds(5);
        char byte = 0;
        // The reset may arrive while the connect is still being checked or later during a read.
        // Either call throws, and the handler keeps the text. An orderly close would leave the
        // loop without an exception, and `error` would stay empty.
        while (SteadyClock::now() < deadline && !socket.isClosed())
        {
            if (socket.isConnecting())
                socket.checkConnect();
            else
                socket.recv(&byte, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    catch (const std::exception& e)
    {
        error = e.what();
    }
    EXPECT_NE(error.find("Connection reset by peer"), std::string::npos)
        << "SO_LINGER 0 gives a reset, not an orderly close: " << error;
    Client second(room.port("lobby"));
    second.send(*GameRoom::create("ClientPing"));
    EXPECT_TRUE(room.waitFor("lobby", "ClientPing", {}, 5000)) << "only the next connection is reset";
}

// Checks at the level of bytes how raw writes, packed pushes and a cut frame leave the room.
// receiveChunks reads from the client's socket directly, so the client's framer does not join the
// pieces first.
TEST(GameRoom, RawWritesKeepTheSegmentationAskedFor)
{
    GameRoom room({{"lobby"}});
    Client client(room.port("lobby"));
    ASSERT_TRUE(room.waitForConnections("lobby", 1));
    const std::string frame = GameRoom::rawFrame(*result(9, 2, -1, "split"), 248);

    // The cuts are offsets from the start of the bytes, not lengths: {2, 9} gives bytes 0 to 1,
    // bytes 2 to 8 and the rest. The reader polls every millisecond, so it sees three pieces as
    // long as the writes lie well apart in time.
    room.sendRaw("lobby", RoomRawWrite{frame, {2, 9}, 80});
    const Chunks split = receiveChunks(client.socket(), frame.size());
    EXPECT_EQ(split.all, frame);
    EXPECT_EQ(split.pieces,
              (std::vector<std::string>{frame.substr(0, 2), frame.substr(2, 7), frame.substr(9)}));

    std::vector<std::unique_ptr<CMessage>> packed;
    std::string expected;
    for (std::uint32_t i = 0; i < 3; ++i)
    {
        packed.push_back(result(i, 2, -1, "packed"));
        expected += GameRoom::rawFrame(*packed.back(), 248);
    }
    room.pushPacked("lobby", std::move(packed));
    // All the bytes are on their way before the first recv. Reading earlier could catch a part of
    // them, which would look like more than one write.
    ASSERT_TRUE(room.waitSent("lobby"));
    const Chunks together = receiveChunks(client.socket(), expected.size());
    EXPECT_EQ(together.pieces, std::vector<std::string>{expected}) << "one write, one segment";

    // Seven bytes are the four of the length prefix and three of the body. The reader asks for the
    // whole frame, so it goes on until the close and does not stop after the seven.
    room.sendRaw("lobby", RoomRawWrite{frame.substr(0, 7), {}, 0, RoomRawWrite::After::Close});
    const Chunks cut = receiveChunks(client.socket(), frame.size());
    EXPECT_EQ(cut.all, frame.substr(0, 7));
    EXPECT_TRUE(cut.closed) << "closed mid-frame";
}

// The counterpart of the segmentation test, seen through the client's framer: however the bytes
// are cut or joined, four whole messages come out in order.
TEST(GameRoom, PackedAndSplitFramesReachTheClientFramerWhole)
{
    GameRoom room({{"lobby"}});
    Client client(room.port("lobby"));
    ASSERT_TRUE(room.waitForConnections("lobby", 1));
    std::vector<std::unique_ptr<CMessage>> packed;
    for (std::uint32_t i = 0; i < 3; ++i) packed.push_back(result(100 + i, 2, -1, "p"));
    room.pushPacked("lobby", std::move(packed));
    const std::string frame = GameRoom::rawFrame(*result(200, 2, -1, "split"), 248);
    // Cuts at 1, 4 and 5 give pieces of 1, 3 and 1 bytes and the rest. The first splits the length
    // prefix, the second ends exactly behind it, and the third leaves one byte of the body alone.
    room.sendRaw("lobby", RoomRawWrite{frame, {1, 4, 5}, 20});
    for (std::uint32_t source : {100u, 101u, 102u, 200u})
    {
        auto message = client.next();
        ASSERT_TRUE(message) << source;
        EXPECT_EQ(message->uintHolder("srcMsgId").value(), source);
    }
}

// Separates two kinds of error at the client. A bad length leaves no way to find the next frame
// and gives EFramingLost, while an unknown type in a frame of sound length gives another
// exception.
TEST(GameRoom, BadFramesAsTheClientFramerSeesThem)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool framingLost;
    };
    // Two bytes of type, low byte first, which makes 0x7FFF, and four more. With these 6 bytes the
    // length put in front of them is right, so the type is all there is to object to.
    std::string unknown = std::string("\xFF\x7F", 2) + le32(1);
    const Case cases[] = {
        {"length 0", le32(0), true},
        {"length 0x400001", le32(0x400001), true},
        {"unknown type", le32(static_cast<std::uint32_t>(unknown.size())) + unknown, false},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        GameRoom room({{"lobby"}});
        Client client(room.port("lobby"));
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        room.sendRaw("lobby", RoomRawWrite{entry.bytes, {}, 0, RoomRawWrite::After::Nothing});
        bool lost = false;
        bool failed = false;
        try
        {
            // If this returns without an exception, both flags stay false and the row fails,
            // whichever kind it expects.
            client.next();
        }
        catch (const Poker::EFramingLost&)
        {
            lost = true;
        }
        catch (const std::exception&)
        {
            failed = true;
        }
        EXPECT_EQ(lost, entry.framingLost);
        EXPECT_EQ(failed, !entry.framingLost);
    }
}

// The same kinds of bad frame, now sent by the client. The room must record the fault, close only
// where the framing is lost, and go on serving a new client.
TEST(GameRoom, SurvivesWhatTheClientSendsAndRecordsIt)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        // The start of the recorded text; what follows it may vary.
        const char* fault;
        bool staysOpen;
    };
    const std::string unknown = std::string("\xFF\x7F", 2) + le32(1);
    // The first four bytes of the garbage are read as a length, low byte first: 01 02 03 04 gives
    // 0x04030201, or 67305985, far above the 0x400001 that is already refused.
    const Case cases[] = {
        {"garbage", "\x01\x02\x03\x04garbage\xE9", "framing lost", false},
        {"length 0", le32(0), "framing lost", false},
        {"oversized length", le32(0x400001), "framing lost", false},
        {"unknown type", le32(static_cast<std::uint32_t>(unknown.size())) + unknown, "bad message", true},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        GameRoom room({{"lobby"}});
        Client client(room.port("lobby"));
        ASSERT_TRUE(client.sendBytes(entry.bytes));
        ASSERT_TRUE(zad::test::waitFor(
            [&]
            {
                const auto records = room.connections("lobby");
                return !records.empty() && !records[0].faults.empty();
            }));
        const auto record = room.connections("lobby")[0];
        // rfind with position 0 can match at the very start only, so this asks whether the text
        // begins with the expected words.
        EXPECT_EQ(record.faults[0].rfind(entry.fault, 0), 0u) << record.faults[0];
        EXPECT_EQ(record.received.substr(0, 4), entry.bytes.substr(0, 4));
        // The length of an unknown message is still known, so the room can step over it and read
        // the next one. The ping shows that it does.
        if (entry.staysOpen)
        {
            client.send(*GameRoom::create("ClientPing"));
            EXPECT_TRUE(room.waitFor("lobby", "ClientPing", {}, 5000)) << "the connection reads on";
        }
        else
            EXPECT_TRUE(zad::test::waitFor([&] { return !room.connections("lobby")[0].open; }));
        Client next(room.port("lobby"));
        next.send(*GameRoom::create("ClientPing"));
        EXPECT_TRUE(room.waitFor("lobby", "ClientPing", {}, 5000)) << "the room serves on";
    }
}

// All the messages are pushed before the first is read, so the room has to queue what the socket
// will not take yet. They must come back complete and in order.
TEST(GameRoom, PushesTenThousandSmallMessagesASecond)
{
    const auto start = SteadyClock::now();
    GameRoom room({{"lobby"}});
    Client client(room.port("lobby"));
    ASSERT_TRUE(room.waitForConnections("lobby", 1));
    constexpr std::uint32_t kCount = 10000;
    for (std::uint32_t i = 0; i < kCount; ++i) room.push("lobby", result(i, 2, -1, ""));
    std::uint32_t received = 0;
    while (received < kCount)
    {
        auto message = client.next();
        ASSERT_TRUE(message) << received;
        // The number of messages read so far is also the "srcMsgId" expected next, so a lost,
        // doubled or swapped message fails at once.
        ASSERT_EQ(message->uintHolder("srcMsgId").value(), received);
        ++received;
    }
    // Generous under the sanitizers; the release build meets a second easily.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count(),
              10000);
}

// Times the construction and the destruction of a room together, with three servers, one of them
// using TLS.
TEST(GameRoom, StartsAndStopsQuickly)
{
    RoomServerOptions game{"game1", RoomFraming::WebSocket};
    game.tls = true;
    // The first room pays for loading the TLS library; the bar is for the rooms after it, the
    // best of a few rounds so that a busy machine does not decide.
    GameRoom({{"lobby"}, game});
    // Just a start value larger than a round is going to take, so the first round replaces it.
    long long best = 1000000;
    for (int round = 0; round < 5; ++round)
    {
        const auto start = SteadyClock::now();
        {
            // The inner block ends the room's life before the clock is read again, which is what
            // puts the stop into the measured time.
            GameRoom room({{"lobby"}, game, {"game2"}});
            EXPECT_NE(room.port("game2"), 0);
        }
        best = std::min<long long>(
            best, std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count());
    }
    EXPECT_LT(best, 100);
}

// With the reader halted and small buffers on both sides, a large send cannot be taken whole. The
// test then lets the room read again and sends the rest until the message has arrived complete.
TEST(GameRoom, StopReadingMakesTheClientSendsGoPartial)
{
    RoomServerOptions options{"lobby"};
    // Kept small, so that the system cannot swallow the large frame on the room's behalf.
    options.receiveBufferSize = 4096;
    GameRoom room({options});
    // Halted before the client connects, so not a byte is read in between.
    room.stopReading("lobby");
    Client client(room.port("lobby"));
    const int sendBuffer = 4096;
    ::setsockopt(client.socket().handle(), SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    ASSERT_TRUE(room.waitForConnections("lobby", 1));

    const std::string frame = GameRoom::rawFrame(*result(5, 2, -1, std::string(300000, 'q')), 248);
    std::size_t sent = 0;
    bool partial = false;
    const auto deadline = SteadyClock::now() + std::chrono::seconds(5);
    // send reports how many bytes it took, possibly fewer than offered, and the next round
    // continues from there. The deadline keeps the loop from running on if the room does not take
    // up reading again.
    while (sent < frame.size() && SteadyClock::now() < deadline)
    {
        const std::uint32_t count = static_cast<std::uint32_t>(frame.size() - sent);
        const std::uint32_t took = client.socket().send(frame.data() + sent, count);
        sent += took;
        if (took < count)
        {
            // Done at the first short send alone. The room is still without a message at that
            // point, and resuming here is what lets the remaining sends succeed.
            if (!partial)
            {
                partial = true;
                EXPECT_LT(sent, frame.size());
                EXPECT_EQ(room.messages().size(), 0u);
                room.resumeReading("lobby");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    EXPECT_TRUE(partial) << "the room read nothing, so the send must have gone partial";
    auto got = room.waitFor("lobby", "Result", {}, 5000);
    ASSERT_TRUE(got) << got.failure;
    EXPECT_EQ(got.message->field("text").size(), 300000u);
}

// The room accepts the connection but reads nothing, so the client's handshake can get no answer.
// It must stay in the connecting state without failing, and finish after resumeReading.
TEST(GameRoom, StopReadingStallsTheTlsHandshake)
{
    RoomServerOptions options{"lobby"};
    options.tls = true;
    GameRoom room({options});
    room.stopReading("lobby");
    zad::base::net::CSSLContext context(false, "TLSv1_2");
    context.addCACertificates(zad::test::certText("ca.pem").c_str());
    // The server demands a certificate from the client, so without this one the handshake would be
    // refused after the resume instead of completing.
    context.setCertificate(zad::test::certText("client-with-key.pem").c_str());
    context.setAgent(std::make_shared<QuietAgent>());
    zad::base::net::CSSLSocket socket(false, context);
    socket.setNonBlockMode(true);
    // The name given here is what the room later finds as serverName. Until then the handshake
    // goes forward only when checkConnect is called.
    socket.connect("localhost", room.port("lobby"));
    ASSERT_TRUE(room.waitForConnections("lobby", 1));
    // Some 50 ms of polling, long enough for an answer to arrive if the room were reading.
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_FALSE(socket.checkConnect());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(socket.isConnecting());
    room.resumeReading("lobby");
    // checkConnect has to go on being called, as it drives the client's half of the handshake.
    // isConnected covers the case in which the connection is already complete.
    EXPECT_TRUE(zad::test::waitFor([&] { return socket.checkConnect() || socket.isConnected(); }));
    EXPECT_TRUE(
        zad::test::waitFor([&] { return room.connections("lobby").at(0).serverName == "localhost"; }));
}

// Three frames built by hand go out in one raw write, and the client must find exactly the three
// messages in them.
TEST(GameRoom, WebSocketFramesBuiltByTheTestReachTheClientFramer)
{
    GameRoom room({{"game1", RoomFraming::WebSocket}});
    Client client(room.port("game1"), RoomFraming::WebSocket);
    ASSERT_TRUE(room.waitForConnections("game1", 1));
    const std::string first = GameRoom::rawFrame(*result(31, 2, -1, "a"), 248);
    const std::string second = GameRoom::rawFrame(*result(32, 2, -1, "b"), 248);
    // A reserved opcode the client skips, a 16-bit length for a short payload, two raw frames
    // in one data frame.
    const std::string bytes =
        zad::test::wsFrame(0x3, "skip") + zad::test::wsFrame(0x2, first, zad::test::WsLength::Bits16) +
        zad::test::wsFrame(0x2, second + GameRoom::rawFrame(*result(33, 2, -1, "c"), 248));
    // "skip" with its 2-byte header ends at offset 6, so the cut at 3 falls inside its payload.
    // The next header is 4 bytes long because of the 16-bit length and ends at 10, so the second
    // cut parts header and payload.
    room.sendRaw("game1", RoomRawWrite{bytes, {3, 10}, 10, RoomRawWrite::After::Nothing});
    for (std::uint32_t source : {31u, 32u, 33u})
    {
        auto message = client.next();
        ASSERT_TRUE(message) << source;
        EXPECT_EQ(message->uintHolder("srcMsgId").value(), source);
    }
}

// Both ways of ending a connection are tried with a message queued just before. close() lets it go
// out; after a reset the test makes no claim about it, since a reset may throw away data still on
// its way.
TEST(GameRoom, ClosesCleanlyOrResetsALiveConnection)
{
    for (const bool withReset : {false, true})
    {
        SCOPED_TRACE(withReset ? "reset" : "close");
        GameRoom room({{"lobby"}});
        Client client(room.port("lobby"));
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        room.push("lobby", result(1, 2, -1, "before"));
        if (withReset)
            room.reset("lobby");
        else
            room.close("lobby");
        // Far more than was sent, so reading does not stop at the message but goes on to the close
        // or the reset.
        const Chunks chunks = receiveChunks(client.socket(), 1000000);
        EXPECT_EQ(chunks.reset, withReset);
        EXPECT_EQ(chunks.closed, !withReset);
        if (!withReset)
        {
            EXPECT_EQ(chunks.all.size(), GameRoom::rawFrame(*result(1, 2, -1, "before"), 248).size())
                << "what was queued before the close goes out first";
        }
        EXPECT_TRUE(zad::test::waitFor([&] { return !room.connections("lobby").at(0).open; }));
    }
}

// A client vanishes in the middle of a frame. The room must note the end, must not record the half
// message, and must accept the next client.
TEST(GameRoom, SurvivesAClientResetMidWrite)
{
    GameRoom room({{"lobby"}});
    {
        Client client(room.port("lobby"));
        const std::string frame = GameRoom::rawFrame(*result(1, 2, -1, std::string(100, 'h')), 248);
        ASSERT_EQ(client.socket().send(frame.data(), 50), 50u);
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        // Waits until the 50 bytes are in the record, because the reset that follows could discard
        // bytes the room has not read yet.
        ASSERT_TRUE(
            zad::test::waitFor([&] { return room.connections("lobby").at(0).received.size() == 50; }));
        // Lingering for 0 seconds turns the close at the end of this block into a reset.
        client.socket().setLinger(true, 0);
    }
    ASSERT_TRUE(zad::test::waitFor([&] { return !room.connections("lobby").at(0).open; }));
    // A reset by the client counts as closed by the peer, just like an orderly end.
    EXPECT_TRUE(room.connections("lobby").at(0).peerClosed);
    EXPECT_EQ(room.expectNone("lobby", "Result", {}), "");
    Client next(room.port("lobby"));
    next.send(*GameRoom::create("ClientPing"));
    EXPECT_TRUE(room.waitFor("lobby", "ClientPing", {}, 5000));
}

// The server shows a certificate the client has to turn down, one expired and one unknown to it.
// The proof is an exception at the client and no ping in the room.
TEST(GameRoom, ServesExpiredAndForeignCertificatesOnDemand)
{
    for (const char* certificate : {"expired-with-key.pem", "unknown-with-key.pem"})
    {
        SCOPED_TRACE(certificate);
        RoomServerOptions options{"lobby"};
        options.tls = true;
        options.certificate = certificate;
        GameRoom room({options});
        std::string error;
        try
        {
            // The refusal may come up in the constructor, in the send or in the read, so all three
            // are inside the try block.
            Client client(room.port("lobby"), RoomFraming::Raw, true);
            client.send(*GameRoom::create("ClientPing"));
            client.next(1000);
        }
        catch (const std::exception& e)
        {
            error = e.what();
        }
        EXPECT_FALSE(error.empty()) << "the client's check of the server refuses the certificate";
        EXPECT_EQ(room.expectNone("lobby", "ClientPing", {}), "");
    }
}

// Covers the checks on field texts at their limits, and the escaped form in which the room gives a
// text back.
TEST(GameRoom, FieldTextsAndPushesWithoutAConnection)
{
    GameRoom room({{"lobby"}});
    // There is no connection yet, so the push has nobody to go to and throws instead of waiting
    // for a client.
    EXPECT_THROW(room.push("lobby", GameRoom::create("ClientPing")), std::invalid_argument);
    EXPECT_THROW(GameRoom::create("NoSuchType"), std::invalid_argument);
    auto message = GameRoom::create("Login");
    EXPECT_THROW(GameRoom::setField(*message, "tfaType", "x1"), std::invalid_argument);

    // Numbers that do not fit the field are refused, never cut to its width.
    struct Case
    {
        const char* type;
        const char* field;
        const char* text;
    };
    // 4294967296 is one more than an unsigned 32-bit field holds, 2147483648 one more than a
    // signed one. The other texts are refused for their form: a minus for an unsigned field, an
    // empty text, a leading blank, a word and an exponent.
    for (const Case& bad : {Case{"Result", "srcMsgId", "4294967296"}, Case{"Result", "srcMsgId", "-1"},
                            Case{"Result", "resultCode", "2147483648"}, Case{"Result", "resultCode", ""},
                            Case{"Result", "resultCode", " 2"}, Case{"Register", "pro", "yes"},
                            Case{"Register", "tfaFlags", "1e3"}})
    {
        auto target = GameRoom::create(bad.type);
        EXPECT_THROW(GameRoom::setField(*target, bad.field, bad.text), std::invalid_argument)
            << bad.type << "." << bad.field << " = \"" << bad.text << "\"";
    }
    // The two values are the outermost ones still accepted. From here on the variable hides the
    // helper function result() in this test.
    auto result = GameRoom::create("Result");
    GameRoom::setField(*result, "srcMsgId", "4294967295");
    GameRoom::setField(*result, "resultCode", "-2147483648");
    EXPECT_EQ(result->uintHolder("srcMsgId").value(), 4294967295u);
    // Written as a difference because 2147483648 does not fit an int, so the smallest int cannot
    // be written as a minus in front of a single int literal.
    EXPECT_EQ(result->valueHolder<int>("resultCode").value(), -2147483647 - 1);

    Client client(room.port("lobby"));
    GameRoom::setField(*message, "login", "caf\xC3\xA9");
    GameRoom::setField(*message, "tfaType", "3");
    client.send(*message);
    // Three bytes: an "a", a control character and a backslash.
    auto odd = login(std::string("a\x01\\", 3));
    client.send(*odd);
    auto got = room.waitFor("lobby", "Login", fieldIs("login", "caf\xC3\xA9"), 5000);
    ASSERT_TRUE(got) << got.failure;
    EXPECT_EQ(got.message->field("tfaType"), "3");
    // This wait has no condition on the fields and still gets the second Login, because the first
    // has already been taken.
    auto escaped = room.waitFor("lobby", "Login", {}, 5000);
    ASSERT_TRUE(escaped) << escaped.failure;
    // Control characters and the backslash itself are given as \x and two hex digits, while the
    // UTF-8 text above came back unchanged. Since the backslash is escaped too, an escape cannot
    // be mistaken for text that was sent.
    EXPECT_EQ(escaped.message->field("login"), "a\\x01\\x5C");
}

// ---- time on the injectable clock ----

TEST(GameRoom, LateAnswersRunOnTheManualClock)
{
    // Set up before the room, so that the room starts on this clock, and destroyed after it.
    ManualClock clock;
    const auto start = SteadyClock::now();
    GameRoom room({{"lobby"}});
    room.addRule(RoomRule::on("Login").withResult({2, -1, "after 70 s"}).late(70000));
    Client client(room.port("lobby"));
    client.send(*login("carol"));
    // The delay counts from the arrival of the Login, so the message must be there before the
    // clock is moved. An advance made earlier would not count towards the 70000 ms.
    auto request = room.waitFor("lobby", "Login", {}, 5000);
    ASSERT_TRUE(request) << request.failure;
    EXPECT_EQ(request.message->timeMs, 0) << "no time passed on the room's clock";

    EXPECT_EQ(client.next(200), nullptr) << "not before the clock moves";
    // 69999 ms leave the answer one millisecond short of being due, and the single step that
    // follows makes it exactly 70000.
    clock.advance(69999);
    EXPECT_EQ(client.next(200), nullptr) << "a millisecond early";
    clock.advance(1);
    auto answer = client.next(5000);
    ASSERT_TRUE(answer);
    EXPECT_EQ(text(answer->valueHolder<CStringUtf8>("text").value()), "after 70 s");
    EXPECT_EQ(answer->uintHolder("srcMsgId").value(), request.message->id);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(SteadyClock::now() - start).count(), 30)
        << "no real 70 s";

    // The recorded time follows the clock too.
    clock.advance(5000);
    client.send(*GameRoom::create("ClientPing"));
    auto ping = room.waitFor("lobby", "ClientPing", {}, 5000);
    ASSERT_TRUE(ping) << ping.failure;
    // 70000 ms for the answer and 5000 after it, counted from the start of the room.
    EXPECT_EQ(ping.message->timeMs, 75000);
    EXPECT_NE(ping.message->summary().find("at 75000 ms"), std::string::npos) << ping.message->summary();
}

// ---- frame faults ----

TEST(GameRoom, FrameFaultBuildersAndFramedSends)
{
    // The sizes are given here because a literal with zero bytes would otherwise end at the first
    // of them.
    EXPECT_EQ(GameRoom::lengthPrefix(0), std::string(4, '\0'));
    EXPECT_EQ(GameRoom::lengthPrefix(0x400001), std::string("\x01\x00\x40\x00", 4));
    EXPECT_EQ(GameRoom::unknownTypeFrame(), le32(6) + std::string("\xFF\x7F", 2) + le32(1));
    // The type goes out with its low byte first, so 0x1234 becomes 34 12. The 6 in front counts
    // these two bytes and the four after them.
    EXPECT_EQ(GameRoom::unknownTypeFrame(0x1234), le32(6) + std::string("\x34\x12", 2) + le32(1));
    const std::string garbage = GameRoom::garbage(40);
    EXPECT_EQ(garbage.size(), 40u);
    EXPECT_EQ(garbage, GameRoom::garbage(40)) << "the same bytes every run";
    // The fourth byte is the highest of a length prefix, so with 0x80 or more there the length is
    // at least 2147483648.
    EXPECT_GE(static_cast<unsigned char>(garbage[3]), 0x80) << "a length far above any frame";
    // Fewer than four bytes would not fill a length prefix, and the promise about its highest byte
    // could not be kept.
    EXPECT_THROW(GameRoom::garbage(3), std::invalid_argument);

    // What a plain socket sees: the bytes as they stand, or inside one binary data frame.
    const std::string big = GameRoom::garbage(70000);
    for (const RoomFraming framing : {RoomFraming::Raw, RoomFraming::WebSocket})
    {
        SCOPED_TRACE(framing == RoomFraming::Raw ? "raw" : "WebSocket");
        GameRoom room({{"lobby", framing}});
        // With WebSocket the constructor has the upgrade behind it, so what is read from the
        // socket below begins with the first frame.
        Client client(room.port("lobby"), framing);
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        // The sizes of 10, 200 and 70000 bytes call for the three length forms of a WebSocket
        // frame: 7, 16 and 64 bits.
        for (const std::string& bytes : {GameRoom::unknownTypeFrame(), std::string(200, 'm'), big})
        {
            room.sendFramed("lobby", bytes);
            const std::string expected = framing == RoomFraming::Raw ? bytes : zad::test::wsFrame(0x2, bytes);
            const Chunks chunks = receiveChunks(client.socket(), expected.size());
            EXPECT_EQ(chunks.all.size(), expected.size());
            // Compared as a condition, so a failure does not print up to 70000 bytes of garbage.
            EXPECT_TRUE(chunks.all == expected);
        }
    }
}

// The same faults on both framings must look alike to the client. A good message follows each one,
// to show whether the client can still read on.
TEST(GameRoom, FrameFaultsAsBothClientFramersSeeThem)
{
    enum class Seen
    {
        FramingLost,  // the framer gives up the connection's framing
        BadMessage,   // the frame is dropped with an error; the next message comes through
    };
    struct Case
    {
        const char* name;
        std::string bytes;
        Seen seen;
    };
    const Case cases[] = {
        {"unknown type", GameRoom::unknownTypeFrame(), Seen::BadMessage},
        {"length 0", GameRoom::lengthPrefix(0), Seen::FramingLost},
        {"length 0x400001", GameRoom::lengthPrefix(0x400001), Seen::FramingLost},
        {"garbage", GameRoom::garbage(), Seen::FramingLost},
    };
    for (const RoomFraming framing : {RoomFraming::Raw, RoomFraming::WebSocket})
    {
        for (const Case& entry : cases)
        {
            SCOPED_TRACE(std::string(framing == RoomFraming::Raw ? "raw: " : "WebSocket: ") + entry.name);
            GameRoom room({{"lobby", framing}});
            Client client(room.port("lobby"), framing);
            ASSERT_TRUE(room.waitForConnections("lobby", 1));
            room.sendFramed("lobby", entry.bytes);
            room.push("lobby", result(7, 2, -1, "after the fault"));
            if (entry.seen == Seen::FramingLost)
            {
                // After a wrong length the good message behind it cannot be found any more, so the
                // row ends here.
                EXPECT_THROW(client.next(), Poker::EFramingLost);
                continue;
            }
            bool failed = false;
            try
            {
                client.next();
            }
            catch (const Poker::EFramingLost&)
            {
                // Caught separately, as the general handler below would otherwise accept lost
                // framing as the expected error.
                ADD_FAILURE() << "an unknown type keeps the framing";
            }
            catch (const std::exception&)
            {
                failed = true;
            }
            EXPECT_TRUE(failed);
            // The frame of unknown type was dropped whole, so the next read starts exactly at the
            // good message.
            auto next = client.next();
            ASSERT_TRUE(next);
            EXPECT_EQ(next->uintHolder("srcMsgId").value(), 7u);
        }
    }
}

// Three clients in turn use one room, each for another protocol error. Their connections get the
// numbers 0, 1 and 2, and the last argument of sendRaw picks the one that belongs to the block,
// even though the earlier clients are already gone.
TEST(GameRoom, WebSocketProtocolErrorsFromARoomServer)
{
    using zad::test::WsFault;
    const std::string good = GameRoom::rawFrame(*result(2, 2, -1, "good"), 248);
    GameRoom room({{"game1", RoomFraming::WebSocket}});
    {
        // A frame of an unknown opcode is dropped; the good frame after it comes through.
        Client client(room.port("game1"), RoomFraming::WebSocket);
        ASSERT_TRUE(room.waitForConnections("game1", 1));
        room.sendRaw(
            "game1",
            RoomRawWrite{zad::test::wsFaultyFrame(WsFault::UnknownDataOpcode,
                                                  GameRoom::rawFrame(*result(1, 2, -1, "bad"), 248)) +
                             zad::test::wsFrame(0x2, good),
                         {},
                         0,
                         RoomRawWrite::After::Nothing},
            0);
        auto message = client.next();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->uintHolder("srcMsgId").value(), 2u);
    }
    {
        // A length with the top bit set: the client framer reports lost framing.
        Client client(room.port("game1"), RoomFraming::WebSocket);
        ASSERT_TRUE(room.waitForConnections("game1", 2));
        room.sendRaw(
            "game1",
            RoomRawWrite{
                zad::test::wsFaultyFrame(WsFault::TopBitLength, good), {}, 0, RoomRawWrite::After::Nothing},
            1);
        EXPECT_THROW(client.next(), Poker::EFramingLost);
    }
    {
        // A close code that never travels: the client answers 1002, and the room records it.
        Client client(room.port("game1"), RoomFraming::WebSocket);
        ASSERT_TRUE(room.waitForConnections("game1", 3));
        room.sendRaw(
            "game1",
            RoomRawWrite{
                zad::test::wsFaultyFrame(WsFault::BadCloseCode, "why"), {}, 0, RoomRawWrite::After::Nothing},
            2);
        // A close frame is not a message, so next() gives null. What the client did about it shows
        // in its framer's mode and in the bytes it sent back.
        EXPECT_EQ(client.next(300), nullptr);
        EXPECT_EQ(dynamic_cast<Poker::CWSFrameDistiler&>(client.framer()).mode(),
                  Poker::CWSFrameDistiler::Closing);
        // The record begins with the client's HTTP upgrade request, so its frames start 4
        // characters behind the empty line that ends it. Without that line the list is empty,
        // which makes the wait below try again.
        const auto frames = [&]
        {
            const std::string received = room.connections("game1").at(2).received;
            const std::size_t head = received.find("\r\n\r\n");
            return head == std::string::npos ? std::vector<zad::test::WsFrame>()
                                             : zad::test::parseWsFrames(received.substr(head + 4));
        };
        ASSERT_TRUE(zad::test::waitFor([&] { return !frames().empty(); }));
        EXPECT_EQ(frames()[0].opcode, 0x8);
        EXPECT_EQ(frames()[0].payload, zad::test::wsClosePayload(1002));
    }
    EXPECT_TRUE(zad::test::waitFor([&] { return !room.connections("game1").at(2).open; }));
}

// ---- field faults ----

TEST(GameRoom, ListsOfAnyLength)
{
    auto tables = GameRoom::create("PlayerTables");
    EXPECT_EQ(GameRoom::listLength(*tables, "tables"), 0u);
    GameRoom::setListLength(*tables, "tables", 3);
    EXPECT_EQ(GameRoom::listLength(*tables, "tables"), 3u);
    // Unlike setField, which refuses "-1" for an unsigned field, setList takes it for an unsigned
    // list and stores 4294967295.
    GameRoom::setList(*tables, "playerEntryIdxs", {"4", "-1"});
    EXPECT_EQ(uints(*tables, "playerEntryIdxs"), (std::vector<unsigned int>{4u, 4294967295u}));
    GameRoom::setListLength(*tables, "playerEntryIdxs", 3);
    EXPECT_EQ(uints(*tables, "playerEntryIdxs"), (std::vector<unsigned int>{4u, 4294967295u, 0u}))
        << "the first elements stay, new ones are 0";
    GameRoom::setListLength(*tables, "playerEntryIdxs", 1);
    EXPECT_EQ(uints(*tables, "playerEntryIdxs"), (std::vector<unsigned int>{4u}));

    // Each kind of list takes texts and goes out as set; `fields` gives the received text form.
    struct ListCase
    {
        const char* type;
        const char* field;
        std::vector<std::string> texts;
        const char* expected;  // text form of the received list
    };
    // -5000000000 lies below the smallest 32-bit number, so it would not survive a narrower
    // element. The empty name at the end of the last list must still count as an element.
    const ListCase lists[] = {
        {"PlayersToWinTicketPriceInsteadOfTicket",
         "players",
         {"-3", "12"},
         "array[ 2 ]\n      [0] => [int] -3\n      [1] => [int] 12"},
        {"SpinTournamentExtendedInfo",
         "allPossiblePrizePools",
         {"-5000000000"},
         "array[ 1 ]\n      [0] => -5000000000"},
        {"LevelTableNames",
         "list",
         {"caf\xC3\xA9", ""},
         "array[ 2 ]\n      [0] => caf\xC3\xA9\n      [1] => "},
    };
    for (const ListCase& entry : lists)
    {
        SCOPED_TRACE(entry.type);
        auto message = GameRoom::create(entry.type);
        GameRoom::setList(*message, entry.field, entry.texts);
        EXPECT_EQ(GameRoom::listLength(*message, entry.field), entry.texts.size());
        GameRoom room({{"lobby"}});
        room.addRule(RoomRule::on(entry.type).never());
        Client client(room.port("lobby"));
        client.send(*message);
        auto got = room.waitFor("lobby", entry.type, {}, 5000);
        ASSERT_TRUE(got) << got.failure;
        EXPECT_EQ(got.message->field(entry.field), entry.expected);
    }

    EXPECT_THROW(GameRoom::setListLength(*tables, "playerId", 1), std::invalid_argument) << "not a list";
    EXPECT_THROW(GameRoom::listLength(*tables, "playerId"), std::invalid_argument);
    EXPECT_THROW(GameRoom::setList(*tables, "tables", {"1"}), std::invalid_argument) << "a list of records";
    EXPECT_THROW(GameRoom::setList(*tables, "playerEntryIdxs", {"1x"}), std::invalid_argument);
    // 0x10000 is 65536, one more than 16 bits can express.
    EXPECT_THROW(GameRoom::setListLength(*tables, "tables", 0x10000), std::invalid_argument)
        << "the wire counts in 16 bits";
    // Login is not one of the types these two builders know, so they throw and do not return a
    // message without the fault asked for.
    EXPECT_THROW(GameRoom::unequalLists("Login", 1, 2), std::invalid_argument);
    EXPECT_THROW(GameRoom::seatMessage("Login", 9), std::invalid_argument);
}

// Messages with consistent framing but odd contents must reach the client as they were set.
// Nothing on the way may correct unequal lists, impossible seats or broken XML.
TEST(GameRoom, FieldFaultsReachTheClientFramerAsSent)
{
    GameRoom room({{"lobby"}});
    Client client(room.port("lobby"));
    ASSERT_TRUE(room.waitForConnections("lobby", 1));
    // The table names a message type and its two lists that belong together; here the first gets 2
    // elements and the second 1.
    for (const auto& lists : GameRoom::parallelLists())
    {
        SCOPED_TRACE(lists.type);
        room.push("lobby", GameRoom::unequalLists(lists.type, 2, 1));
        auto got = client.next();
        ASSERT_TRUE(got);
        EXPECT_EQ(text(got->descriptor().name()), lists.type);
        EXPECT_EQ(GameRoom::listLength(*got, lists.first), 2u);
        EXPECT_EQ(GameRoom::listLength(*got, lists.second), 1u);
    }
    for (const auto& seat : GameRoom::seatFields())
    {
        for (const long long number : {9LL, 255LL, -1LL})
        {
            SCOPED_TRACE(std::string(seat.type) + " seat " + std::to_string(number));
            room.push("lobby", GameRoom::seatMessage(seat.type, number));
            auto got = client.next();
            ASSERT_TRUE(got);
            EXPECT_EQ(text(got->descriptor().name()), seat.type);
            // "seatIdx" is a single signed number, so -1 stays -1. In the other messages the seat
            // sits in a list of unsigned numbers, where -1 arrives as 4294967295.
            if (std::string(seat.field) == "seatIdx")
                EXPECT_EQ(got->valueHolder<int>("seatIdx").value(), number);
            else
            {
                EXPECT_EQ(uints(*got, seat.field),
                          std::vector<unsigned int>{static_cast<unsigned int>(number)});
                EXPECT_EQ(GameRoom::listLength(*got, "playersEntryIdxs"), 1u) << "only the seat is wrong";
            }
        }
    }
    const std::string document = "<?xml version=\"1.0\"?>\n<config a=\"1\"><item v=\"2\"/></config>";
    for (const XmlFault fault : {XmlFault::Truncated, XmlFault::Unclosed, XmlFault::Mismatched})
    {
        // The fault is put into one of the two documents at a time, the other staying intact, so
        // that a mix-up of the fields would show. The loop below reads the two messages in the
        // order they were pushed.
        const std::string bad = GameRoom::malformedXml(document, fault);
        room.push("lobby", GameRoom::configureClient(bad, document, "2024-01-02 03:04:05"));
        room.push("lobby", GameRoom::configureClient(document, bad));
        for (int i = 0; i < 2; ++i)
        {
            auto got = client.next();
            ASSERT_TRUE(got);
            EXPECT_EQ(text(got->valueHolder<CStringUtf8>("convertersXML").value()), i == 0 ? bad : document);
            EXPECT_EQ(text(got->valueHolder<CStringUtf8>("miniConfigXML").value()), i == 0 ? document : bad);
            EXPECT_EQ(text(got->valueHolder<CStringUtf8>("serverUTCTime").value()),
                      i == 0 ? "2024-01-02 03:04:05" : "");
        }
    }
}

// Ties the faults to the parser the project really uses: each malformed text must make it throw,
// for a document with several parts and for one that is a single empty element.
TEST(GameRoom, MalformedXmlIsWhatTheProjectParserRefuses)
{
    struct Case
    {
        XmlFault fault;
        const char* name;
    };
    const Case cases[] = {
        {XmlFault::Truncated, "truncated"},   {XmlFault::Unclosed, "unclosed"},
        {XmlFault::Mismatched, "mismatched"}, {XmlFault::NotXml, "not XML"},
        {XmlFault::Empty, "empty"},
    };
    for (const std::string& document :
         {std::string("<?xml version=\"1.0\"?>\n<!-- c --><config a=\"1\">\n  <item v=\"2\"/>\n</config>\n"),
          std::string("<config/>")})
    {
        zad::base::xml::CXmlDocument sound;
        // Establishes that the unchanged document parses, so a refusal below is due to the fault
        // that was put in.
        ASSERT_NO_THROW(sound.parse(document.c_str(), document.size()));
        for (const Case& entry : cases)
        {
            SCOPED_TRACE(document + ": " + entry.name);
            const std::string bad = GameRoom::malformedXml(document, entry.fault);
            EXPECT_NE(bad, document);
            zad::base::xml::CXmlDocument parsed;
            bool refused = false;
            try
            {
                parsed.parse(bad.c_str(), bad.size());
                // Asking for the root belongs to the check, because a refusal counts whether it
                // comes from parse() or from here. Another kind of exception is not caught and
                // fails the test.
                parsed.root();
            }
            catch (const zad::base::xml::EXmlException&)
            {
                refused = true;
            }
            EXPECT_TRUE(refused) << bad;
        }
    }
    EXPECT_THROW(GameRoom::malformedXml("no element", XmlFault::Truncated), std::invalid_argument);
}

// ---- stalls and failure texts ----

TEST(GameRoom, StallsTheWebSocketUpgradeAfterTheTlsHandshake)
{
    RoomServerOptions options{"game1", RoomFraming::WebSocket};
    options.tls = true;
    GameRoom room({options, {"lobby"}});
    EXPECT_THROW(room.stallUpgrade("lobby"), std::logic_error) << "raw framing has no upgrade";
    // Set before the client connects, so the request cannot be answered first.
    room.stallUpgrade("game1");
    Client client(room.port("game1"), RoomFraming::WebSocket, true, 248, "/", false);
    ASSERT_TRUE(zad::test::waitFor(
        [&]
        {
            EXPECT_EQ(client.next(1), nullptr);  // sends the upgrade request
            const auto records = room.connections("game1");
            // The server name shows that the room has got through the start of TLS, the path that
            // it has read the upgrade request. Both are needed, since the stall is to be found
            // after them and not earlier.
            return !records.empty() && records[0].serverName == "localhost" && records[0].upgradePath == "/";
        }))
        << "TLS done and the request read";
    // Pushed while the upgrade is pending, so the room has to keep it back. It is the message the
    // client receives after the resume.
    room.push("game1", result(3, 2, -1, "after the upgrade"));
    EXPECT_EQ(client.next(300), nullptr);
    // The cast to a reference throws if the client uses another framer. The same reference serves
    // again after the resume to see the mode change.
    auto& ws = dynamic_cast<Poker::CWSFrameDistiler&>(client.framer());
    EXPECT_EQ(ws.mode(), Poker::CWSFrameDistiler::WaitResponse) << "no answer to the upgrade";
    EXPECT_FALSE(client.socket().isClosed());

    room.resumeUpgrade("game1");
    auto message = client.next();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->uintHolder("srcMsgId").value(), 3u);
    EXPECT_EQ(ws.mode(), Poker::CWSFrameDistiler::Open);
    client.send(*GameRoom::create("ClientPing"));
    EXPECT_TRUE(room.waitFor("game1", "ClientPing", {}, 5000));
}

// Checks the words of the failure texts, using a connection that sent one whole message and then
// broke off within the second.
TEST(GameRoom, FailureTextsNameServerConnectionAndLastMessages)
{
    GameRoom room({{"lobby"}, {"game1"}});
    {
        Client client(room.port("game1"));
        client.send(*GameRoom::create("ClientPing"));
        ASSERT_TRUE(zad::test::waitFor([&] { return room.messages().size() == 1; }));
        // Half a frame, then the client goes.
        const std::string frame = GameRoom::rawFrame(*result(1, 2, -1, "half"), 248);
        // Nine bytes are the 4-byte length and the first 5 of the body, so the room knows how long
        // the message is but cannot complete it.
        ASSERT_EQ(client.socket().send(frame.data(), 9), 9u);
        ASSERT_TRUE(zad::test::waitFor([&] { return room.connections("game1").at(0).received.size() >= 9; }));
    }
    // The fault about the unfinished message can be judged only when the connection has ended, so
    // the record is copied after that.
    ASSERT_TRUE(zad::test::waitFor([&] { return !room.connections("game1").at(0).open; }));
    const auto record = room.connections("game1").at(0);
    EXPECT_TRUE(record.peerClosed);
    ASSERT_EQ(record.faults.size(), 1u);
    EXPECT_EQ(record.faults[0], "ended with 9 bytes of an unfinished message");

    auto missing = room.waitFor("game1", "Login", {}, 50);
    ASSERT_FALSE(missing);
    for (const char* part :
         {"no Login from game1 within 50 ms", "game1#0 closed", "ended with 9 bytes of an unfinished message",
          "last messages:", "game1#0 #0 ClientPing"})
        EXPECT_NE(missing.failure.find(part), std::string::npos) << part << "\n" << missing.failure;
    // An empty server name searches all servers, and the text still says which one the message
    // came from.
    const std::string unexpected = room.expectNone("", "ClientPing", {});
    EXPECT_NE(unexpected.find("unexpected game1#0 #0 ClientPing"), std::string::npos) << unexpected;

    Client next(room.port("game1"));
    next.send(*GameRoom::create("ClientPing"));
    EXPECT_TRUE(room.waitFor("game1", "ClientPing", {}, 5000)) << "the room serves on";
}

// Errors in the WebSocket layer and errors in the raw frames it carries must end the same way: a
// fault that begins with "framing lost: ", a closed connection and a room that takes the next
// client.
TEST(GameRoom, SurvivesWebSocketProtocolErrorsFromTheClient)
{
    const std::uint8_t mask[4] = {1, 2, 3, 4};
    const std::string ping = GameRoom::rawFrame(*GameRoom::create("ClientPing"), 248);
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // The first row breaks the length of the WebSocket frame, which must not have its top bit set.
    // In the last row the WebSocket frame itself is sound, masked as a client's must be, and it is
    // the garbage inside that breaks the raw framing.
    const Case cases[] = {
        {"64-bit length with the top bit set", zad::test::wsHead64(0x2, 0x8000000000000000ull) + "xxxx"},
        {"garbage", GameRoom::garbage()},
        {"masked frame of garbage",
         zad::test::wsFrame(0x2, GameRoom::garbage(), zad::test::WsLength::Shortest, mask)},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        GameRoom room({{"game1", RoomFraming::WebSocket}});
        {
            Client client(room.port("game1"), RoomFraming::WebSocket);
            ASSERT_TRUE(room.waitForConnections("game1", 1));
            ASSERT_TRUE(client.sendBytes(entry.bytes));
            ASSERT_TRUE(zad::test::waitFor(
                [&]
                {
                    const auto record = room.connections("game1").at(0);
                    // Both conditions are awaited together, so the copy taken below has the fault
                    // and the end of the connection in it.
                    return !record.open && !record.faults.empty();
                }));
            const auto record = room.connections("game1").at(0);
            // Searched for anywhere in the record, because the upgrade request stands in front of
            // these bytes.
            EXPECT_NE(record.received.find(entry.bytes), std::string::npos) << "recorded as it came";
            EXPECT_FALSE(record.open);
            ASSERT_FALSE(record.faults.empty());
            EXPECT_EQ(record.faults[0].rfind("framing lost: ", 0), 0u) << record.faults[0];
        }
        Client next(room.port("game1"), RoomFraming::WebSocket);
        next.send(*GameRoom::create("ClientPing"));
        EXPECT_TRUE(room.waitFor("game1", "ClientPing", {}, 5000)) << "the room serves on";
    }
}

}  // namespace zad_game_room_test
