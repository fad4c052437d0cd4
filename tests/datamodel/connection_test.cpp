/*
 * Steps a real CConnection against a scripted GameRoom and checks its socket states, message
 * queues, notifications, log lines and retry timing. The connection is stepped only by pumpUntil
 * and pumpFor, so a test has to pump after moving the clock before it looks at the state. Waits
 * are measured on the manual clock, which stands still while pumping; real time only limits how
 * long pumpUntil tries. takeIncoming and takeNotifications empty their queues, so a test drains
 * them first when it wants to count what follows. Configuration switches are set before the
 * connection is built, and the fixture's guard restores them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/net/net_utils.h"
#include "base/net/socket.h"
#include "datamodel/connection.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/datamodel/datamodel_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_connection_test
{
namespace
{

using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomFraming;
using zad::test::RoomServerOptions;
namespace net = zad::base::net;

class ConnectionTest : public cdmtest::ConnectionFixture
{
protected:
    bool connected(CConnection& connection) { return pumpUntil(connection, [&] { return connection.isConnected(); }); }
    // Callers read notifications or start measuring a retry wait right after this, so one more
    // pass follows the first sight of Closed and lets the connection deal with the loss.
    bool closedHandled(CConnection& connection)
    {
        // pumpFor returns void, so the comma operator supplies the true; when the wait times out,
        // && skips the extra pass and the result is false.
        return pumpUntil(connection, [&] { return connection.socketState() == net::kSocketClosed; }) &&
               (pumpFor(connection, 1), true);
    }
    // A Result carrying a text, as a payload both ways.
    std::unique_ptr<CMessage> note(const char* text)
    {
        auto message = GameRoom::create("Result");
        GameRoom::setField(*message, "text", text);
        return message;
    }
};

TEST_F(ConnectionTest, FramingFollowsThePortAndTheSetting)
{
    struct Case
    {
        std::uint32_t port;
        bool webSocketSetting;
        bool webSocketFraming;
    };
    // 9999 and 10000 pin the boundary: at 9999 WebSocket framing is on although the setting is
    // off, while at 10000 the setting decides.
    const Case cases[] = {{443, false, true}, {9999, false, true}, {10000, false, false}, {10000, true, true},
                          {65000, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.port);
        guard.config()->setEnableWebSocketFrameDistiler(c.webSocketSetting);
        // The connection is never stepped, so no server is needed and the socket state stays New.
        CConnection connection(model, "lobby", CServerAddress("127.0.0.1", c.port, "/ws"), {}, false);
        EXPECT_EQ(connection.isWebSocketFraming(), c.webSocketFraming);
        EXPECT_EQ(connection.socketState(), net::kSocketNew);
        // The delay is in seconds and may differ between connections, so the timing tests read it
        // from the connection instead of assuming a value.
        EXPECT_GE(connection.reconnectDelay(), 5);
        EXPECT_LE(connection.reconnectDelay(), 10);
    }
}

// One round of a test that repeats over several transports; the name goes into the failure trace.
struct TransportCase
{
    const char* name;
    RoomFraming framing;
    bool tls;
};

// Each round takes a new room and connection through opening, sending, receiving and loss. A
// failed ASSERT ends the whole test, not just its round.
TEST_F(ConnectionTest, OpensExchangesAndClosesOverEachTransport)
{
    const TransportCase cases[] = {
        {"TLS raw", RoomFraming::Raw, true},
        {"TLS WebSocket", RoomFraming::WebSocket, true},
        {"plain raw", RoomFraming::Raw, false},
        {"plain WebSocket", RoomFraming::WebSocket, false},
    };
    for (const TransportCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The client's switch must agree with the room's TLS flag, hence the negation: a simple
        // socket is used exactly where the room speaks plain.
        guard.config()->setEnableSimpleSocket(!c.tls);
        guard.config()->setEnableWebSocketFrameDistiler(c.framing == RoomFraming::WebSocket);
        RoomServerOptions options{"lobby", c.framing, c.tls};
        options.wsPath = "/game";
        GameRoom room({options});
        auto connection = connectionTo(room, "lobby", false, "/game");
        // Drops anything queued before this point, so the count of two below covers only this
        // connection's start.
        takeNotifications();

        ASSERT_TRUE(connected(*connection)) << room.lastMessagesText();
        // ConnectionOpened is the first entry in the incoming queue, which is why other tests
        // drain the queue after connecting and before they look for server messages.
        auto opened = connection->popIncoming();
        ASSERT_TRUE(opened);
        EXPECT_EQ(CStringUtf8(opened->descriptor().name()), CStringUtf8("ConnectionOpened"));
        EXPECT_EQ(opened->valueHolder<CStringUtf8>("ip").value(), CStringUtf8("127.0.0.1"));
        auto states = takeNotifications();
        ASSERT_EQ(states.size(), 2u);
        EXPECT_EQ(states[0]->type(), NTConnecting);
        EXPECT_EQ(states[1]->type(), NTConnected);
        // The tag and ids are the ones connectionTo passes to the constructor.
        for (const auto& state : states)
        {
            EXPECT_EQ(state->tag(), CStringUtf8("game"));
            EXPECT_EQ(state->ids(), (std::vector<std::uint32_t>{'H', 'O'}));
            EXPECT_EQ(state->param("referenceCount"), CStringUtf8("0"));
        }

        // Out: in queue order.
        connection->queueOutgoing(note("one"));
        connection->queueOutgoing(note("two"));
        // waitFor is not given the connection and cannot step it, so both messages have to reach
        // the room while this loop is still pumping.
        ASSERT_TRUE(pumpUntil(*connection, [&] { return room.messages().size() >= 2; }));
        auto first = room.waitFor("lobby", "Result", {}, 5000);
        auto second = room.waitFor("lobby", "Result", {}, 5000);
        ASSERT_TRUE(first && second) << first.failure << second.failure;
        EXPECT_EQ(first.message->field("text"), "one");
        EXPECT_EQ(second.message->field("text"), "two");

        // In: the message, and the time it came.
        clock.advance(3000);
        const CStringUtf8 pushedAt = zad::base::utcNowAsString();
        room.push("lobby", note("three"));
        // This relies on the time still being zero here: a stamp set earlier would end the wait
        // before the message arrived.
        ASSERT_TRUE(pumpUntil(*connection, [&] {
            return connection->lastReceivedTime() != zad::base::zeroDateTime();
        }));
        auto received = connection->popIncoming();
        ASSERT_TRUE(received);
        EXPECT_EQ(received->valueHolder<CStringUtf8>("text").value(), CStringUtf8("three"));
        // Stamped in whole seconds between the push and now, which may lie in different seconds.
        EXPECT_GE(connection->lastReceivedTime(), pushedAt);
        EXPECT_LE(connection->lastReceivedTime(), zad::base::utcNowAsString());

        // The server goes away: ConnectionClosed, then a first-loss notification.
        room.reset("lobby");
        ASSERT_TRUE(pumpUntil(*connection, [&] { return !takeIncoming(*connection).empty(); }));
        // The notification may come after the ConnectionClosed message, so two more passes run
        // before the queue is read.
        pumpFor(*connection, 2);
        auto lost = takeNotifications();
        ASSERT_EQ(lost.size(), 1u);
        EXPECT_EQ(lost[0]->type(), NTDisconnected);
        EXPECT_EQ(lost[0]->param("firstDisconnect"), CStringUtf8("1"));
    }
}

TEST_F(ConnectionTest, LostConnectionRetriesAfterOneSecondAndFirstDisconnectOnce)
{
    guard.config()->setEnableSimpleSocket(true);
    GameRoom room({RoomServerOptions{"lobby"}});
    auto connection = connectionTo(room, "lobby");
    ASSERT_TRUE(connected(*connection));
    // The room must have registered the connection before it is told to reset it.
    ASSERT_TRUE(room.waitForConnections("lobby", 1));
    takeIncoming(*connection);

    room.reset("lobby");
    // Each pass drains the queue, and other messages may come before the close, so only the last
    // name taken is compared.
    ASSERT_TRUE(pumpUntil(*connection, [&] {
        const auto names = takeIncoming(*connection);
        return !names.empty() && names.back() == "ConnectionClosed";
    }));
    // The counter already stands at its limit, yet the retry below comes after 1 s and not after
    // the long delay: a first loss retries quickly whatever the counter says.
    EXPECT_EQ(connection->quickRetries(), CConnection::kQuickRetryLimit);
    // At 999 ms the socket must still be closed; the one millisecond added below completes the
    // wait and starts the attempt.
    clock.advance(999);
    pumpFor(*connection, 5);
    EXPECT_EQ(connection->socketState(), net::kSocketClosed);
    clock.advance(1);
    ASSERT_TRUE(connected(*connection));
    pumpFor(*connection, 1);
    // Success clears the counter, so later failures have their quick retries again.
    EXPECT_EQ(connection->quickRetries(), 0);
    EXPECT_TRUE(room.waitForConnections("lobby", 2));

    // The next loss after a success is a first loss again, but a second loss before any success
    // is not: the server refuses, the retry fails.
    takeNotifications();
    // A repeated state inside this window is posted only once, so the clock moves past it before
    // each loss; otherwise the second Disconnected could be missing from the marks.
    clock.advance(CConnection::kRepeatedStateMs);
    // Refusal is switched on before the reset, so the retry cannot find a server that still
    // accepts.
    room.refuse("lobby");
    room.reset("lobby");
    ASSERT_TRUE(closedHandled(*connection));
    clock.advance(CConnection::kRepeatedStateMs);
    // The socket is still Closed from the loss, so closedHandled alone would return at once;
    // leaving Closed first proves that the retry really started.
    ASSERT_TRUE(pumpUntil(*connection, [&] { return connection->socketState() != net::kSocketClosed; }));
    ASSERT_TRUE(closedHandled(*connection));
    std::vector<std::string> firstMarks;
    for (const auto& notification : takeNotifications())
        if (notification->type() == NTDisconnected)
            firstMarks.emplace_back(notification->param("firstDisconnect").c_str());
    // The lost connection gives "1"; the failed retry, with no success in between, gives an empty
    // mark.
    EXPECT_EQ(firstMarks, (std::vector<std::string>{"1", ""}));
}

// With a delay of 7 s the waits are 1 s for the first loss, then 7 s, then four of 1 s, then 7 s
// again. The first loss does not open a run of quick retries; that run starts after the first long
// wait.
TEST_F(ConnectionTest, FailedAttemptsCycleFourQuickRetriesAndOneAfterTheDelay)
{
    // Every TLS handshake is reset by the server: each attempt fails while it completes.
    GameRoom room({RoomServerOptions{"lobby", RoomFraming::Raw, true}});
    room.resetOnAccept("lobby", 1000);
    auto connection = connectionTo(room, "lobby");
    const std::int64_t delayMs = connection->reconnectDelay() * 1000;

    // Waits before attempts 2 to 8: the first failure is a first loss.
    const std::int64_t waits[] = {1000, delayMs, 1000, 1000, 1000, 1000, delayMs};
    ASSERT_TRUE(closedHandled(*connection));
    for (std::size_t i = 0; i < sizeof waits / sizeof waits[0]; ++i)
    {
        SCOPED_TRACE(i);
        // Stopping one millisecond short shows that the attempt does not come early, and the last
        // millisecond shows that it does not come late.
        clock.advance(waits[i] - 1);
        pumpFor(*connection, 3);
        EXPECT_EQ(connection->socketState(), net::kSocketClosed);
        clock.advance(1);
        ASSERT_TRUE(pumpUntil(*connection, [&] { return connection->socketState() != net::kSocketClosed; }));
        // The round ends in Closed with the loss handled, and the clock has not moved since, so
        // the next wait is measured exactly from here.
        ASSERT_TRUE(closedHandled(*connection));
    }
}

// A room that does not read leaves the TLS handshake unfinished, which holds the socket in
// Connecting until the time-out.
TEST_F(ConnectionTest, ConnectNotDoneInTwentySecondsIsAbandoned)
{
    GameRoom room({RoomServerOptions{"lobby", RoomFraming::Raw, true}});
    room.stopReading("lobby");
    auto connection = connectionTo(room, "lobby");
    const std::string line = "Connecting timeout exceeded  127.0.0.1:" + std::to_string(room.port("lobby"));
    // The log buffer is shared by the whole program and keeps earlier lines, so the test compares
    // counts before and after.
    const std::size_t before = cdmtest::linesLogged("CDM.Connection", line);
    ASSERT_TRUE(pumpUntil(*connection, [&] { return connection->socketState() == net::kSocketConnecting; }));
    // The limit is reached at exactly kConnectTimeoutMs: one millisecond earlier the socket is
    // still Connecting, and then a single pass both logs the line and closes it.
    clock.advance(CConnection::kConnectTimeoutMs - 1);
    pumpFor(*connection, 5);
    EXPECT_EQ(connection->socketState(), net::kSocketConnecting);
    clock.advance(1);
    pumpFor(*connection, 1);
    EXPECT_EQ(cdmtest::linesLogged("CDM.Connection", line), before + 1);
    EXPECT_EQ(connection->socketState(), net::kSocketClosed);
    // A time-out leaves the counter; after this first loss the retry follows 1 s later.
    pumpFor(*connection, 1);
    // Reading resumes before the clock reaches the retry, so the second handshake can complete.
    room.resumeReading("lobby");
    clock.advance(1000);
    EXPECT_TRUE(connected(*connection));
}

// Both waits must be exceeded, not just reached. With a delay of 7 s the delayed start is still
// New at 3500 ms and begins at 3501; after reconnect() the limits are 1750 and 1751 ms.
TEST_F(ConnectionTest, DelayedStartWaitsHalfTheDelayAndReconnectAQuarter)
{
    guard.config()->setEnableSimpleSocket(true);
    GameRoom room({RoomServerOptions{"lobby"}});
    auto connection = connectionTo(room, "lobby", true);
    const std::int64_t delayMs = connection->reconnectDelay() * 1000;
    clock.advance(delayMs / 2);
    pumpFor(*connection, 3);
    EXPECT_EQ(connection->socketState(), net::kSocketNew);
    clock.advance(1);
    ASSERT_TRUE(connected(*connection));

    connection->reconnect();
    // reconnect() gives up the live socket and goes straight back to New, not to Closed, so the
    // retry rules for a lost connection do not apply here.
    EXPECT_EQ(connection->socketState(), net::kSocketNew);
    clock.advance(delayMs / 4);
    pumpFor(*connection, 3);
    EXPECT_EQ(connection->socketState(), net::kSocketNew);
    clock.advance(1);
    ASSERT_TRUE(connected(*connection));
    EXPECT_TRUE(room.waitForConnections("lobby", 2));
}

struct CertificateCase
{
    const char* certificate;
};

// The fixture turns certificate checking on and gives the model its CA text; the room then
// presents a certificate that fails the check.
TEST_F(ConnectionTest, ServerCertificateThatDoesNotVerifyPostsViolationAndReconnects)
{
    for (const char* certificate : {"expired-with-key.pem", "unknown-with-key.pem"})
    {
        SCOPED_TRACE(certificate);
        RoomServerOptions options{"lobby", RoomFraming::Raw, true};
        options.certificate = certificate;
        GameRoom room({options});
        auto connection = connectionTo(room, "lobby");
        takeNotifications();
        ASSERT_TRUE(closedHandled(*connection));
        bool violation = false;
        // Other notifications may be queued as well, so the loop asks only whether a violation is
        // among them.
        for (const auto& notification : takeNotifications())
            violation = violation || notification->type() == NTCertificateViolation;
        EXPECT_TRUE(violation);
        EXPECT_FALSE(connection->isConnected());
        // The rejected handshake counts as a first loss, so the next attempt is due after 1 s.
        clock.advance(1000);
        EXPECT_TRUE(pumpUntil(*connection, [&] { return connection->socketState() != net::kSocketClosed; }));
    }
}

// An unknown type inside a whole frame costs only that frame: the next frame still starts where
// expected, so the messages before and after it arrive and the connection stays up.
TEST_F(ConnectionTest, UnknownTypeIsReportedAndTheSessionGoesOnOverEachTransport)
{
    const TransportCase cases[] = {
        {"TLS raw", RoomFraming::Raw, true},
        {"TLS WebSocket", RoomFraming::WebSocket, true},
    };
    for (const TransportCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        guard.config()->setEnableWebSocketFrameDistiler(c.framing == RoomFraming::WebSocket);
        GameRoom room({RoomServerOptions{"lobby", c.framing, c.tls}});
        auto connection = connectionTo(room, "lobby");
        ASSERT_TRUE(connected(*connection)) << room.lastMessagesText();
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        takeIncoming(*connection);
        const std::size_t linesBefore = cdmtest::linesLogged("Poker.Commonserver.Distiler",
                                                             "Error creating a message with type: (Lo: 255, hi: 127)");
        // Declared before the bad frame is sent, so that its report falls within the capture.
        cdmtest::CapturedReports reports;
        room.push("lobby", note("before"));
        room.sendFramed("lobby", GameRoom::unknownTypeFrame());
        room.push("lobby", note("after"));
        std::vector<std::string> texts;
        ASSERT_TRUE(pumpUntil(*connection, [&] {
            // Texts gather over several passes. A message of another type is added under its type
            // name, so an unexpected one fails the comparison instead of going unnoticed.
            while (auto message = connection->popIncoming())
            {
                if (message->descriptor().name() == CStringUtf8("Result"))
                    texts.emplace_back(message->valueHolder<CStringUtf8>("text").value().c_str());
                else
                    texts.emplace_back(message->descriptor().name().c_str());
            }
            return texts.size() >= 2;
        })) << ::testing::PrintToString(texts);
        EXPECT_EQ(texts, (std::vector<std::string>{"before", "after"}));

        // One connection throughout, and nothing but messages went to the room: a second upgrade
        // request would show there as a fault.
        pumpFor(*connection, 5);
        EXPECT_TRUE(connection->isConnected());
        const auto connections = room.connections("lobby");
        ASSERT_EQ(connections.size(), 1u);
        EXPECT_TRUE(connections[0].open);
        EXPECT_EQ(connections[0].faults, std::vector<std::string>{});
        EXPECT_EQ(cdmtest::linesLogged("Poker.Commonserver.Distiler",
                                       "Error creating a message with type: (Lo: 255, hi: 127)"),
                  linesBefore + 1);
        EXPECT_GT(cdmtest::linesLogged("CDM.Connection", "CConnection::transportInMessages(): ", true), 0u);
        bool reported = false;
        // Events without a message field are passed over, and the one from transportInMessages()
        // must also carry a non-empty error text.
        for (const auto& event : reports.events())
        {
            const auto* message = event.get("message");
            const auto* extras = event.get("extra");
            if (message != nullptr && message->asString() == "CConnection::transportInMessages()")
                reported = extras != nullptr && extras->get("error") != nullptr &&
                           !extras->get("error")->asString().empty();
        }
        EXPECT_TRUE(reported);
    }
}

// Here the stream itself can no longer be followed, unlike with an unknown type, so the connection
// has to drop it and start afresh.
TEST_F(ConnectionTest, LostFrameBoundaryClosesAndReconnectsOverEachTransport)
{
    const TransportCase cases[] = {
        {"TLS raw", RoomFraming::Raw, true},
        {"TLS WebSocket", RoomFraming::WebSocket, true},
    };
    for (const TransportCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        guard.config()->setEnableWebSocketFrameDistiler(c.framing == RoomFraming::WebSocket);
        GameRoom room({RoomServerOptions{"lobby", c.framing, c.tls}});
        auto connection = connectionTo(room, "lobby");
        ASSERT_TRUE(connected(*connection)) << room.lastMessagesText();
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        takeIncoming(*connection);
        // 0x400001 is 4194305, one more than 4 MiB. The prefix alone is enough: no body is sent,
        // and the connection closes instead of waiting for one.
        room.sendFramed("lobby", GameRoom::lengthPrefix(0x400001));
        ASSERT_TRUE(pumpUntil(*connection, [&] {
            const auto names = takeIncoming(*connection);
            return !names.empty() && names.back() == "ConnectionClosed";
        }));
        clock.advance(1000);
        ASSERT_TRUE(connected(*connection));
        // The count includes the dropped connection, so two means exactly one successful reconnect
        // was needed.
        EXPECT_TRUE(room.waitForConnections("lobby", 2));
    }
}

TEST_F(ConnectionTest, ServerVersionSwitchesTheFramer)
{
    guard.config()->setEnableSimpleSocket(true);
    RoomServerOptions options{"lobby"};
    options.announceVersion = true;
    options.protocolVersion = 250;
    GameRoom room({options});
    auto connection = connectionTo(room, "lobby");
    // The version comes from the server's announcement, so the connection must be stepped until it
    // has been read.
    ASSERT_TRUE(pumpUntil(*connection, [&] { return connection->protocolVersion() == 250; }));
}

// With a window of 5000 ms, calls at 0, 0 and 4999 post one notification, and the call at 5000
// posts the next. A swallowed repeat does not restart the window, or the last call, 1 ms after
// one, would be swallowed too.
TEST_F(ConnectionTest, SameStateWithinFiveSecondsIsPostedOnce)
{
    // No server is needed: disconnect() posts its notification itself, without a pass of
    // process().
    CConnection connection(model, "lobby", CServerAddress("127.0.0.1", 10000), {}, false);
    takeNotifications();
    connection.disconnect();
    connection.disconnect();
    clock.advance(CConnection::kRepeatedStateMs - 1);
    connection.disconnect();
    EXPECT_EQ(takeNotifications().size(), 1u);
    clock.advance(1);
    connection.disconnect();
    auto later = takeNotifications();
    ASSERT_EQ(later.size(), 1u);
    // Only the first loss since the last connection is marked.
    EXPECT_EQ(later[0]->param("firstDisconnect"), CStringUtf8());
    EXPECT_EQ(later[0]->tag(), CStringUtf8("lobby"));
}

TEST_F(ConnectionTest, PlayNowPasswordNeverReachesTheLog)
{
    guard.config()->setEnableSimpleSocket(true);
    GameRoom room({RoomServerOptions{"lobby"}});
    auto connection = connectionTo(room, "lobby");
    ASSERT_TRUE(connected(*connection));
    auto request = GameRoom::create("ClientPlayNowRequest");
    // The password sits between two other fields, so the check below also shows that masking stops
    // at the next semicolon.
    GameRoom::setField(*request, "strategy", "TemplateTableId=5;Password=hunter2;SortBy=1");
    connection->queueOutgoing(std::move(request));
    pumpFor(*connection, 3);
    ASSERT_TRUE(room.waitFor("lobby", "ClientPlayNowRequest", {}, 5000));
    EXPECT_EQ(cdmtest::linesLogged("CDM.Connection", "hunter2", true), 0u);
    // Proves that the request was logged at all; without this, the zero above would also hold if
    // nothing had been written.
    EXPECT_GT(cdmtest::linesLogged("CDM.Connection", ";Password=***;SortBy=1", true), 0u);
}

}  // namespace
}  // namespace Poker::cdm::zad_connection_test

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_connection_test
{
namespace
{

TEST_F(ConnectionTest, ReconnectsAlternateTheAddressFamilies)
{
    guard.config()->setEnableSimpleSocket(true);
    // Nothing listens there: every attempt fails and the next one switches family.
    CConnection connection(model, "lobby", CServerAddress("localhost", 1), {}, false);
    // With only one address family there is nothing to alternate, and the comparisons at the end
    // would fail.
    if (!zad::base::net::CNetUtils::canUseIPv4("localhost", 1) || !zad::base::net::CNetUtils::canUseIPv6("localhost", 1))
        GTEST_SKIP() << "localhost has one address family here";
    std::vector<bool> families;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        // Read while the attempt is current: at the end of each round the loop waits until the
        // next attempt has begun, and with it the switch of family.
        families.push_back(connection.isUsingIPv6());
        ASSERT_TRUE(pumpUntil(connection, [&] { return connection.socketState() == net::kSocketClosed; }));
        pumpFor(connection, 1);
        // The full delay is at least 5 s, so it covers the 1 s quick wait as well and the loop
        // need not know which one applies.
        clock.advance(connection.reconnectDelay() * 1000);
        ASSERT_TRUE(pumpUntil(connection, [&] { return connection.socketState() != net::kSocketClosed; }));
    }
    // Only neighbours are compared, so it does not matter which family comes first.
    EXPECT_NE(families[0], families[1]);
    EXPECT_NE(families[1], families[2]);
}

}  // namespace
}  // namespace Poker::cdm::zad_connection_test
