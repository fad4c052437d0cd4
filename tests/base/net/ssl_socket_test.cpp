/*
 * Runs CSSLSocket against local peers and checks its state changes, its error texts and what the
 * agent is told about the server's certificate. A typical test starts a TlsServer with a script of
 * steps, builds a Client, drives the non-blocking handshake by polling, and then compares both
 * ends. The socket goes from new through connecting to connected; a failed handshake or a lost
 * peer leaves it closing until its owner calls disconnect(). The server's record is filled
 * independently of the client, so tests wait for the server before reading what depends on its
 * progress.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include <openssl/ssl.h>

#include "base/exception.h"
#include "base/net/simple_socket.h"
#include "base/net/ssl_agent.h"
#include "base/net/ssl_context.h"
#include "base/net/ssl_socket.h"
#include "tests/base/net/net_test_support.h"
#include "tests/support/tcp_peer.h"
#include "tests/support/test_certs.h"
#include "tests/support/tls_server.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_ssl_socket_test
{

using zad::base::net::CSSLContext;
using zad::base::net::CSSLSocket;
using zad::base::net::ENetException;
using zad::base::net::ENetStatusException;
using zad::base::net::kSocketClosed;
using zad::base::net::kSocketClosing;
using zad::base::net::kSocketConnected;
using zad::base::net::kSocketConnecting;
using zad::base::net::kSocketNew;
using zad::test::certText;
using zad::test::PeerStep;
using zad::test::RecordingAgent;
using zad::test::TlsServer;
using zad::test::TlsServerOptions;
using zad::test::waitFor;

namespace
{

// Compared as a beginning only, since OpenSSL's queued errors follow it and differ by cause.
const char* const kHandshakeFailure =
    "CSSLSocket: SSL_connect() failed failed. SSL IOReturnCode(-1) "
    "ResultCode(SSL_ERROR_SSL)\n";

// A client context, its agent and a socket built on them. The socket is declared last, so it is
// destroyed first, while the context it was made from still exists. It is a pointer so that it can
// be created after the context is filled, and dropped early by a test.
struct Client
{
    explicit Client(const char* options = "TLSv1", bool withCertificate = true, bool withAuthority = true)
        : context(false, options), agent(std::make_shared<RecordingAgent>())
    {
        if (withAuthority)
            context.addCACertificates(certText("ca.pem").c_str());
        if (withCertificate)
            context.setCertificate(certText("client-with-key.pem").c_str());
        context.setAgent(agent);
        socket = std::make_unique<CSSLSocket>(false, context);
    }

    CSSLContext context;
    std::shared_ptr<RecordingAgent> agent;
    std::unique_ptr<CSSLSocket> socket;
};

// Takes the name of a stored test certificate, not its text. Tests that already hold certificate
// text, for example from makeCertificate(), fill TlsServerOptions themselves.
TlsServerOptions serverOptions(std::vector<PeerStep> script,
                               const std::string& certificate = "server-with-key.pem")
{
    TlsServerOptions options;
    options.certificateWithKey = certText(certificate);
    options.script = std::move(script);
    return options;
}

// Returns the text of the ENetException that ends the handshake. A false result from
// connectSocket() means that the handshake is still undecided, and is reported as a failure of its
// own instead of being mistaken for a refusal.
std::string handshakeError(Client& client, unsigned short port, const char* host = "localhost")
{
    return zad::test::messageOf<ENetException>(
        [&]
        {
            if (!zad::test::connectSocket(*client.socket, host, port))
                ADD_FAILURE() << "the handshake neither finished nor failed";
        });
}

// compare() clamps the length to the text, so a text shorter than the head is simply unequal:
// "SSL" does not start with "SSL_read()", and nothing is thrown.
bool startsWith(const std::string& text, const std::string& head)
{
    return text.compare(0, head.size(), head) == 0;
}

}  // namespace

TEST(NetSslSocket, HandshakeWithClientCertificateThenReadsAndWrites)
{
    TlsServerOptions options = serverOptions({PeerStep::receive(5), PeerStep::send("world")});
    options.clientAuthorities = certText("ca.pem");
    options.requireClientCertificate = true;
    TlsServer server(options);

    Client client;
    EXPECT_EQ(client.socket->state(), kSocketNew);
    EXPECT_FALSE(client.socket->connect("localhost", server.port()))
        << "non-blocking: the handshake is pending";
    EXPECT_EQ(client.socket->state(), kSocketConnecting);
    // checkConnect() both advances the handshake and reports it. It answers true on the call that
    // completes it and false afterwards, so code that polls later must ask state() or
    // isConnected() instead.
    ASSERT_TRUE(waitFor([&] { return client.socket->checkConnect(); }));
    EXPECT_EQ(client.socket->state(), kSocketConnected);
    EXPECT_FALSE(client.socket->checkConnect()) << "a connected TLS socket answers false";
    // Only a new socket may connect. The refusal must leave the running session as it was, which
    // the state check and the transfer below confirm.
    EXPECT_EQ(
        zad::test::messageOf<ENetException>([&] { client.socket->connect("localhost", server.port()); }),
        "CSimpleSocket::connect only new socket can connect");
    EXPECT_EQ(client.socket->state(), kSocketConnected);
    EXPECT_TRUE(client.agent->reports().empty()) << "the agent hears after the first read or write";

    EXPECT_EQ(client.socket->send("hello", 5), 5u);
    EXPECT_EQ(client.socket->lastIoResult(), 5);
    EXPECT_EQ(zad::test::receiveBytes(*client.socket, 5), "world");

    // Both a write and a read have happened by now, yet there is a single report.
    const auto reports = client.agent->reports();
    ASSERT_EQ(reports.size(), 1u) << "told once per socket";
    EXPECT_TRUE(reports[0].hasCertificate);
    EXPECT_TRUE(reports[0].verified);
    EXPECT_FALSE(reports[0].expired);
    EXPECT_EQ(reports[0].commonName, "localhost");

    ASSERT_TRUE(server.waitForConnections(1));
    // send() returning 5 does not mean that the server has read the bytes. The record is therefore
    // copied only after "hello" has arrived, or its fields could be compared too early.
    ASSERT_TRUE(waitFor([&] { return server.connection().received == "hello"; }));
    const auto record = server.connection();
    EXPECT_TRUE(record.handshakeOk);
    EXPECT_EQ(record.serverName, "localhost") << "SNI";
    EXPECT_TRUE(record.clientCertificate);
    EXPECT_EQ(record.clientCommonName, "Zad Test Client");
    // The peer address is the host text given to connect(), not the numeric address it resolved
    // to.
    EXPECT_EQ(client.socket->peerAddress(), "localhost");
    EXPECT_EQ(client.socket->peerPort(), server.port());
    EXPECT_TRUE(client.socket->compressionName().empty());
}

TEST(NetSslSocket, TheServerRefusesAClientWithoutCertificate)
{
    TlsServerOptions options = serverOptions({PeerStep::receive(1), PeerStep::send("never")});
    options.clientAuthorities = certText("ca.pem");
    options.requireClientCertificate = true;
    TlsServer server(options);

    Client client("TLSv1", false);
    // With TLS 1.3 the client finishes its part first and learns of the refusal when it reads: as an
    // error, or as the end of the session.
    std::string message;
    // Both steps share one try block because the refusal may surface in either. If the session
    // merely ends, receiveBytes() gives an empty text and the message stays empty, which the check
    // below accepts.
    try
    {
        ASSERT_TRUE(zad::test::connectSocket(*client.socket, "localhost", server.port()));
        EXPECT_EQ(zad::test::receiveBytes(*client.socket, 5), "");
    }
    catch (const ENetException& e)
    {
        message = e.what();
    }
    EXPECT_TRUE(message.empty() || startsWith(message, "CSSLSocket: SSL_connect() failed failed.") ||
                startsWith(message, "SSL_read() failed."))
        << message;
    // Whichever way the refusal arrived, the socket ends in the same state.
    EXPECT_EQ(client.socket->state(), kSocketClosing);
    ASSERT_TRUE(server.waitFinished());
    EXPECT_FALSE(server.connection().handshakeOk);
}

// Four certificates fail verification for different reasons, and the outcome is the same: the
// handshake raises, no application data is sent, and the agent still learns whose certificate it
// was. Only the expired one sets the expired flag, while verified is false in all four.
TEST(NetSslSocket, AServerThatDoesNotVerifyFailsTheHandshake)
{
    struct Case
    {
        const char* name;
        std::string certificate;
        bool clientHasAuthority;
        const char* host;
        bool expired;
        const char* commonName;
    };
    // The third case uses the certificate that is accepted elsewhere and takes the authority away
    // from the client. The fourth keeps the authority but connects to a name the certificate does
    // not carry.
    const Case cases[] = {
        {"unknown authority", certText("unknown-with-key.pem"), true, "localhost", false, "localhost"},
        {"expired", certText("expired-with-key.pem"), true, "localhost", true, "localhost"},
        {"no authority installed", certText("server-with-key.pem"), false, "localhost", false, "localhost"},
        {"other host name", zad::test::makeCertificate("elsewhere", "DNS:elsewhere.example"), true,
         "localhost", false, "elsewhere"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TlsServerOptions options;
        options.certificateWithKey = c.certificate;
        options.script = {PeerStep::send("secret")};
        TlsServer server(options);
        Client client("TLSv1", true, c.clientHasAuthority);

        const std::string message = handshakeError(client, server.port(), c.host);
        EXPECT_TRUE(startsWith(message, kHandshakeFailure)) << message;
        // The reason stands in OpenSSL's lines after the fixed head. Without this check, a
        // handshake that failed for another cause, such as a protocol mismatch, would pass as
        // well.
        EXPECT_NE(message.find("certificate verify failed"), std::string::npos) << message;
        EXPECT_EQ(client.socket->state(), kSocketClosing);
        // A closing socket answers reads with 0 and does not raise the handshake error a second
        // time.
        EXPECT_EQ(client.socket->recv(nullptr, 0), 0u);

        const auto reports = client.agent->reports();
        // After a good handshake the report waits for the first read or write. Here none can
        // succeed, so it is made as part of the failure.
        ASSERT_EQ(reports.size(), 1u) << "the agent still gets its report";
        EXPECT_TRUE(reports[0].hasCertificate);
        EXPECT_FALSE(reports[0].verified);
        EXPECT_EQ(reports[0].expired, c.expired);
        EXPECT_EQ(reports[0].commonName, c.commonName);

        client.socket->disconnect();
        EXPECT_EQ(client.socket->state(), kSocketClosed);
        ASSERT_TRUE(server.waitFinished());
        EXPECT_FALSE(server.connection().handshakeOk);
        EXPECT_TRUE(server.connection().received.empty());
    }
}

TEST(NetSslSocket, AnAgentThatDisconnectsLeavesTheSocketClosed)
{
    TlsServer server(serverOptions({}, "unknown-with-key.pem"));
    Client client;
    // The agent is replaced after the socket was built, so this test relies on the socket using
    // the agent its context holds at handshake time. The final state is closed, not closing: the
    // failure handling must not overwrite the state that the agent's disconnect left.
    client.context.setAgent(std::make_shared<RecordingAgent>(true));
    const std::string message = handshakeError(client, server.port());
    EXPECT_TRUE(startsWith(message, kHandshakeFailure)) << message;
    EXPECT_EQ(client.socket->state(), kSocketClosed);
}

TEST(NetSslSocket, OldProtocolsAreRefusedWhateverTheOptions)
{
    struct Case
    {
        const char* options;
        int serverMax;
        bool connects;
    };
    // The server's highest version is capped, so a client that still allowed TLS 1.0 or 1.1 would
    // connect in the first three cases. The option "TLSv1" does not lower the limit: it fails
    // against 1.1 and connects against 1.2, just like "TLSv1_2".
    const Case cases[] = {
        {"TLSv1", TLS1_1_VERSION, false}, {"TLSv1_2", TLS1_1_VERSION, false}, {"TLSv1", TLS1_VERSION, false},
        {"TLSv1", TLS1_2_VERSION, true},  {"TLSv1_2", TLS1_2_VERSION, true},
    };
    for (const Case& c : cases)
    {
        // The version is printed as OpenSSL's number, so the first case reads "TLSv1 against 770"
        // (0x0302).
        SCOPED_TRACE(std::string(c.options) + " against " + std::to_string(c.serverMax));
        TlsServerOptions options = serverOptions({PeerStep::echo()});
        options.maxProtocolVersion = c.serverMax;
        TlsServer server(options);
        Client client(c.options);
        if (c.connects)
        {
            ASSERT_TRUE(zad::test::connectSocket(*client.socket, "localhost", server.port()));
            EXPECT_TRUE(zad::test::sendAll(*client.socket, "ping"));
            EXPECT_EQ(zad::test::receiveBytes(*client.socket, 4), "ping");
            EXPECT_EQ(server.connection().protocol, "TLSv1.2");
        }
        else
        {
            const std::string message = handshakeError(client, server.port());
            EXPECT_TRUE(startsWith(message, kHandshakeFailure)) << message;
        }
    }
}

TEST(NetSslSocket, CloseNotifyGivesClosingAndDisconnectGivesClosed)
{
    TlsServer server(serverOptions({PeerStep::send("last"), PeerStep::closeNotify()}));
    Client client;
    ASSERT_TRUE(zad::test::connectSocket(*client.socket, "localhost", server.port()));
    EXPECT_EQ(zad::test::receiveBytes(*client.socket, 4), "last");
    char buffer[16];
    // A read of 0 alone proves nothing, since a non-blocking socket also gives 0 when no data has
    // come yet. Only together with isClosing() does it mean that the close notify was received.
    ASSERT_TRUE(waitFor(
        [&] { return client.socket->recv(buffer, sizeof buffer) == 0 && client.socket->isClosing(); }));
    EXPECT_EQ(client.socket->state(), kSocketClosing);
    EXPECT_EQ(client.socket->send("late", 4), 0u) << "silent until its owner disconnects";
    EXPECT_EQ(client.socket->recv(buffer, sizeof buffer), 0u);

    client.socket->disconnect();
    EXPECT_EQ(client.socket->state(), kSocketClosed);
    // A second disconnect() must change nothing, and destroying the closed socket afterwards must
    // work too.
    client.socket->disconnect();
    EXPECT_EQ(client.socket->state(), kSocketClosed);
    client.socket.reset();
    ASSERT_TRUE(server.waitFinished());
    EXPECT_TRUE(server.connection().otherSideClosed);
}

// Compares two ways of losing the peer without a close notify. The server waits for "hi" before it
// goes, so the loss falls after a complete handshake, and waitFinished() makes sure it has
// happened before the client reads.
TEST(NetSslSocket, APeerThatDropsOrResetsRaisesTheIoText)
{
    for (bool reset : {false, true})
    {
        SCOPED_TRACE(reset ? "reset" : "dropped");
        TlsServer server(
            serverOptions({PeerStep::receive(2), reset ? PeerStep::reset() : PeerStep::close()}));
        Client client;
        ASSERT_TRUE(zad::test::connectSocket(*client.socket, "localhost", server.port()));
        ASSERT_TRUE(zad::test::sendAll(*client.socket, "hi"));
        ASSERT_TRUE(server.waitFinished());
        // A reset is an error; an end of stream without close notify reads as 0, like the end of the session.
        std::string message;
        // The loop ends on the state and not on an exception, because a dropped connection may
        // raise none. The exception is caught inside the lambda so that its text is kept and the
        // state is still examined in the same turn.
        EXPECT_TRUE(waitFor(
            [&]
            {
                try
                {
                    char buffer[16];
                    client.socket->recv(buffer, sizeof buffer);
                }
                catch (const ENetException& e)
                {
                    message = e.what();
                }
                return !client.socket->isConnected();
            }));
        if (reset)
        {
            EXPECT_TRUE(
                startsWith(message, "SSL_read() failed. SSL IOReturnCode(-1) ResultCode(SSL_ERROR_SYSCALL) "))
                << message;
            // The system's error number is part of the text. It is built from ECONNRESET because
            // the value differs between platforms; on Linux the text holds "[errorCode=104]".
            EXPECT_NE(message.find("[errorCode=" + std::to_string(ECONNRESET) + "]"), std::string::npos)
                << message;
        }
        else
        {
            EXPECT_TRUE(message.empty() || startsWith(message, "SSL_read() failed. SSL IOReturnCode("))
                << message;
        }
        EXPECT_EQ(client.socket->state(), kSocketClosing);
        // Writing after the peer went away raises or stays quiet, and never signals.
        EXPECT_EQ(client.socket->send("more", 4), 0u);
        client.socket->disconnect();
        EXPECT_EQ(client.socket->state(), kSocketClosed);
    }
}

TEST(NetSslSocket, HandshakeGarbageRaisesTheIoText)
{
    // A plain TCP peer answers the TLS greeting with HTTP text. This gives the same result code as
    // a refused certificate, but no certificate arrived, so the agent has nothing to report.
    zad::test::TcpPeer peer({PeerStep::send("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n")});
    Client client;
    const std::string message = handshakeError(client, peer.port());
    EXPECT_TRUE(startsWith(message, kHandshakeFailure)) << message;
    EXPECT_EQ(client.socket->state(), kSocketClosing);
    EXPECT_TRUE(client.agent->reports().empty()) << "no certificate was ever shown";
}

TEST(NetSslSocket, ACommonNameHoldingANulIsReportedEmpty)
{
    TlsServer server(serverOptions({PeerStep::echo()}));
    TlsServerOptions options;
    // The length is passed explicitly because a string built from the bare literal would end at
    // the zero byte, and the certificate would then carry an ordinary name.
    options.certificateWithKey = zad::test::makeCertificate(std::string("www.bank.example\0.evil", 23));
    options.script = {PeerStep::echo()};
    TlsServer nulServer(options);

    Client client;
    ASSERT_TRUE(zad::test::connectSocket(*client.socket, "localhost", nulServer.port()));
    // One write is enough to trigger the agent's report.
    ASSERT_TRUE(zad::test::sendAll(*client.socket, "x"));
    const auto reports = client.agent->reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].hasCertificate);
    EXPECT_TRUE(reports[0].verified);
    EXPECT_TRUE(reports[0].commonName.empty());
}

TEST(NetSslSocket, LargeTransfersSurvivePartialWrites)
{
    TlsServer server(serverOptions({PeerStep::echo()}));
    Client client;
    ASSERT_TRUE(zad::test::connectSocket(*client.socket, "127.0.0.1", server.port()));
    std::string payload(3 << 20, '\0');
    // The second term keeps neighbouring blocks apart. With i * 31 alone the bytes would repeat
    // after 256 positions; now byte 0 is 0 and byte 4096 is 1, so a lost or doubled block shows.
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 31 + i / 4096);
    std::string received;
    std::size_t offset = 0;
    // Sending and reading alternate in each turn. The server echoes, so a client that first sent
    // all 3 MiB could fill the buffers in both directions and stall. send() may take only part of
    // the data, or none, and offset moves by what it took.
    ASSERT_TRUE(waitFor(
        [&]
        {
            if (offset < payload.size())
                offset += client.socket->send(payload.data() + offset,
                                              static_cast<std::uint32_t>(payload.size() - offset));
            char buffer[65536];
            received.append(buffer, client.socket->recv(buffer, sizeof buffer));
            return received.size() == payload.size();
        },
        60000));
    // Compared through EXPECT_TRUE so that a mismatch does not print megabytes of binary data.
    EXPECT_TRUE(received == payload);
    // The host text is sent as the server name even when it is a numeric address.
    EXPECT_EQ(server.connection().serverName, "127.0.0.1");
}

TEST(NetSslSocket, AnUnresolvableHostLeavesTheSocketNew)
{
    Client client;
    // The top-level name "invalid" is reserved and never resolves. Name lookup comes before any
    // connection attempt, so the socket stays new, unlike after a refused connection, which leaves
    // it closed.
    const std::string message = zad::test::messageOf<ENetStatusException>(
        [&] { client.socket->connect("no-such-host.invalid", 443); });
    EXPECT_TRUE(startsWith(message, "CSimpleSocket: getaddrinfo failed")) << message;
    EXPECT_EQ(client.socket->state(), kSocketNew);
}

TEST(NetSslSocket, ARefusedConnectionRaisesTheStatusException)
{
    zad::test::ClosedPort closed;
    Client client;
    try
    {
        zad::test::connectSocket(*client.socket, "127.0.0.1", closed.port());
        FAIL() << "connected to a closed port";
    }
    catch (const ENetStatusException& e)
    {
        // status() carries the plain errno value, so callers can tell the cause without parsing
        // the text.
        EXPECT_EQ(e.status(), ECONNREFUSED);
        EXPECT_TRUE(startsWith(e.what(), "CSimpleSocket::connect failed for 127.0.0.1:")) << e.what();
    }
    EXPECT_EQ(client.socket->state(), kSocketClosed);
    // Polling a closed socket answers false and does not raise the error again.
    EXPECT_FALSE(client.socket->checkConnect());
}

// Plays both ends in one thread. Neither side can finish its handshake alone, so the loop has to
// advance them in turn, and a blocking call on either side would hang the test.
TEST(NetSslSocket, AcceptsAndCompletesTheServerHandshake)
{
    CSSLContext serverContext(true, "TLSv1_2");
    serverContext.setCertificate(certText("server-with-key.pem").c_str());
    CSSLSocket listener(false, serverContext);
    // Port 0 lets the system choose a free port, which is known only after bind() and is then read
    // back through localPort().
    listener.bind("127.0.0.1", 0);
    listener.listen();
    const auto port = static_cast<unsigned short>(listener.localPort());

    Client client;
    EXPECT_FALSE(client.socket->connect("127.0.0.1", port));
    std::shared_ptr<zad::base::net::ISocket> accepted;
    // accept() is repeated until it yields a socket. That socket has not finished its TLS
    // handshake, so later turns call acceptHandshake() on it. Calling checkConnect() again on a
    // client that is already connected does no harm.
    ASSERT_TRUE(waitFor(
        [&]
        {
            client.socket->checkConnect();
            if (!accepted)
                accepted = listener.accept();
            else
                accepted->acceptHandshake();
            return client.socket->isConnected() && accepted && accepted->isConnected();
        }));
    ASSERT_TRUE(zad::test::sendAll(*client.socket, "over tls"));
    EXPECT_EQ(zad::test::receiveBytes(*accepted, 8), "over tls");
    ASSERT_TRUE(zad::test::sendAll(*accepted, "back"));
    EXPECT_EQ(zad::test::receiveBytes(*client.socket, 4), "back");
    // The handshake is complete, so a further call answers false, as checkConnect() does on a
    // connected client.
    EXPECT_FALSE(accepted->acceptHandshake()) << "only a handshake in progress is advanced";
}

}  // namespace zad_ssl_socket_test
