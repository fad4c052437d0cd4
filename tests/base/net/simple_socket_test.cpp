#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>

#include <sys/socket.h>

#include "base/exception.h"
#include "base/net/net_utils.h"
#include "base/net/simple_socket.h"
#include "tests/base/net/net_test_support.h"
#include "tests/support/tcp_peer.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_simple_socket_test
{

using zad::base::net::CSimpleSocket;
using zad::base::net::ENetException;
using zad::base::net::ENetStatusException;
using zad::base::net::kSocketClosed;
using zad::base::net::kSocketConnected;
using zad::base::net::kSocketConnecting;
using zad::base::net::kSocketListening;
using zad::base::net::kSocketNew;
using zad::base::system::osErrorText;
using zad::test::PeerStep;
using zad::test::TcpPeer;
using zad::test::waitFor;

namespace
{

std::unique_ptr<CSimpleSocket> newSocket()
{
    auto socket = std::make_unique<CSimpleSocket>(false);
    socket->setNonBlockMode(true);
    return socket;
}

std::string statusText(const char* text, int code)
{
    return std::string(text) + osErrorText(code).c_str();
}

}  // namespace

TEST(NetSimpleSocket, ConnectsNonBlockingAndThenRefusesASecondConnect)
{
    TcpPeer peer({PeerStep::receive(5), PeerStep::send("world")});
    auto socket = newSocket();
    EXPECT_EQ(socket->state(), kSocketNew);

    const bool now = socket->connect("127.0.0.1", peer.port());
    EXPECT_FALSE(now) << "a non-blocking connect is pending first";
    EXPECT_EQ(socket->state(), kSocketConnecting);
    EXPECT_TRUE(socket->isConnecting());
    ASSERT_TRUE(waitFor([&] { return socket->checkConnect(); }));
    EXPECT_EQ(socket->state(), kSocketConnected);
    EXPECT_TRUE(socket->checkConnect()) << "a connected socket answers true at once";

    EXPECT_EQ(zad::test::messageOf<ENetException>([&] { socket->connect("127.0.0.1", peer.port()); }),
              "CSimpleSocket::connect only new socket can connect");

    EXPECT_EQ(socket->send("hello", 5), 5u);
    EXPECT_EQ(zad::test::receiveBytes(*socket, 5), "world");
    ASSERT_TRUE(peer.waitForConnections(1));
    EXPECT_TRUE(waitFor([&] { return peer.connection().received == "hello"; }));
}

TEST(NetSimpleSocket, EachOperationRefusesTheStatesItDoesNotBelongTo)
{
    TcpPeer peer({PeerStep::awaitClose()});
    struct Case
    {
        const char* name;
        std::uint32_t state;  // new, listening or connected
        std::function<void(CSimpleSocket&)> operation;
        std::string message;
        int status;  // -1: a plain ENetException
    };
    const Case cases[] = {
        {"checkConnect on new", kSocketNew, [](CSimpleSocket& s) { s.checkConnect(); },
         statusText("CSimpleSocket::checkConnect allowed only in connecting state", 1), 1},
        {"checkConnect on listener", kSocketListening, [](CSimpleSocket& s) { s.checkConnect(); },
         statusText("CSimpleSocket::checkConnect allowed only in connecting state", 2), 2},
        {"listen before bind", kSocketNew, [](CSimpleSocket& s) { s.listen(); },
         "CSimpleSocket: Socket should be binded before listen", -1},
        {"listen twice", kSocketListening, [](CSimpleSocket& s) { s.listen(); },
         "CSimpleSocket: Only new socket can listen", -1},
        {"listen when connected", kSocketConnected, [](CSimpleSocket& s) { s.listen(); },
         "CSimpleSocket: Only new socket can listen", -1},
        {"disconnect a listener", kSocketListening, [](CSimpleSocket& s) { s.disconnect(); },
         statusText("CSimpleSocket: Try to disconnect not connected socket", 2), 2},
        {"bind when connected", kSocketConnected, [](CSimpleSocket& s) { s.bind("127.0.0.1", 0); },
         "CSimpleSocket: Only new or listening socket can be binded", -1},
        {"connect a listener", kSocketListening, [](CSimpleSocket& s) { s.connect("127.0.0.1", 1); },
         "CSimpleSocket::connect only new socket can connect", -1},
        {"send on new", kSocketNew, [](CSimpleSocket& s) { s.send("x", 1); },
         "CSimpleSocket::send only connected socket can send", -1},
        {"send on listener", kSocketListening, [](CSimpleSocket& s) { s.send("x", 1); },
         "CSimpleSocket::send only connected socket can send", -1},
        {"recv on new", kSocketNew,
         [](CSimpleSocket& s)
         {
             char b;
             s.recv(&b, 1);
         },
         "CSimpleSocket::recv only connected socket can receive", -1},
        {"recv on listener", kSocketListening,
         [](CSimpleSocket& s)
         {
             char b;
             s.recv(&b, 1);
         },
         "CSimpleSocket::recv only connected socket can receive", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto socket = newSocket();
        if (c.state == kSocketListening)
        {
            socket->bind("127.0.0.1", 0);
            socket->listen();
        }
        else if (c.state == kSocketConnected)
        {
            ASSERT_TRUE(zad::test::connectSocket(*socket, "127.0.0.1", peer.port()));
        }
        ASSERT_EQ(socket->state(), c.state);
        try
        {
            c.operation(*socket);
            ADD_FAILURE() << "no exception";
        }
        catch (const ENetStatusException& e)
        {
            EXPECT_EQ(c.status, e.status());
            EXPECT_EQ(e.what(), c.message);
        }
        catch (const ENetException& e)
        {
            EXPECT_EQ(c.status, -1);
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(socket->state(), c.state) << "a refusal changes nothing";
    }
}

TEST(NetSimpleSocket, RecvIsQuietWhenIdleAndClosesWhenThePeerCloses)
{
    TcpPeer peer({PeerStep::receive(1), PeerStep::close()});
    auto socket = newSocket();
    ASSERT_TRUE(zad::test::connectSocket(*socket, "127.0.0.1", peer.port()));
    char buffer[16];
    EXPECT_EQ(socket->recv(buffer, sizeof buffer), 0u);
    EXPECT_EQ(socket->state(), kSocketConnected) << "nothing waiting is not an error";
    EXPECT_FALSE(socket->isDataToReadAvailable());
    EXPECT_EQ(socket->send("", 0), 0u);
    EXPECT_EQ(socket->recv(buffer, 0), 0u);

    EXPECT_EQ(socket->send("x", 1), 1u);
    ASSERT_TRUE(waitFor([&] { return socket->recv(buffer, sizeof buffer) == 0 && socket->isClosed(); }));
    EXPECT_EQ(socket->state(), kSocketClosed);
    socket->disconnect();
    EXPECT_EQ(socket->state(), kSocketClosed) << "a second disconnect does nothing";
}

TEST(NetSimpleSocket, ChunkedBytesArriveInOrder)
{
    TcpPeer peer({PeerStep::send("ab"), PeerStep::pause(20), PeerStep::send("cde"), PeerStep::pause(20),
                  PeerStep::send("f"), PeerStep::close()});
    auto socket = newSocket();
    ASSERT_TRUE(zad::test::connectSocket(*socket, "127.0.0.1", peer.port()));
    ASSERT_TRUE(waitFor([&] { return socket->isDataToReadAvailable(); }));
    std::string received;
    ASSERT_TRUE(waitFor(
        [&]
        {
            char buffer[4];
            std::uint32_t n = socket->recv(buffer, sizeof buffer);
            received.append(buffer, n);
            return socket->isClosed();
        }));
    EXPECT_EQ(received, "abcdef");
}

TEST(NetSimpleSocket, PeerAddressIsTheTextGivenToConnect)
{
    TcpPeer peer({PeerStep::awaitClose()});
    auto socket = newSocket();
    ASSERT_TRUE(zad::test::connectSocket(*socket, "localhost", peer.port()));
    EXPECT_EQ(socket->peerAddress(), "localhost");
    EXPECT_EQ(socket->peerPort(), peer.port());
    EXPECT_EQ(socket->localAddress(), "127.0.0.1");
    EXPECT_NE(socket->localPort(), 0u);
    EXPECT_FALSE(socket->isIPv6());
    EXPECT_EQ(socket->lastIoResult(), 0);
    EXPECT_EQ(socket->lastSslError(), 0);
    EXPECT_TRUE(socket->compressionName().empty());
    EXPECT_TRUE(socket->acceptHandshake());
}

TEST(NetSimpleSocket, ARefusedConnectionClosesTheSocketWithTheSystemCode)
{
    zad::test::ClosedPort closed;
    auto socket = newSocket();
    const std::string endpoint = "127.0.0.1:" + std::to_string(closed.port());
    try
    {
        // On loopback the refusal may come at once or through checkConnect; it must never look connected.
        if (!socket->connect("127.0.0.1", closed.port()))
        {
            ASSERT_TRUE(waitFor([&] { return socket->checkConnect(); }));
        }
        FAIL() << "connected to a closed port";
    }
    catch (const ENetStatusException& e)
    {
        EXPECT_EQ(e.status(), ECONNREFUSED);
        EXPECT_EQ(e.what(),
                  statusText(("CSimpleSocket::connect failed for " + endpoint).c_str(), ECONNREFUSED));
    }
    EXPECT_EQ(socket->state(), kSocketClosed);
}

TEST(NetSimpleSocket, AResetConnectionRaisesTheStatusExceptionOnRecv)
{
    TcpPeer peer({PeerStep::receive(1), PeerStep::reset()});
    auto socket = newSocket();
    ASSERT_TRUE(zad::test::connectSocket(*socket, "127.0.0.1", peer.port()));
    ASSERT_EQ(socket->send("x", 1), 1u);
    int status = 0;
    std::string message;
    ASSERT_TRUE(waitFor(
        [&]
        {
            try
            {
                char buffer[8];
                socket->recv(buffer, sizeof buffer);
            }
            catch (const ENetStatusException& e)
            {
                status = e.status();
                message = e.what();
            }
            return socket->isClosed();
        }));
    EXPECT_EQ(status, ECONNRESET);
    EXPECT_EQ(message, statusText("CSimpleSocket::recv failed", ECONNRESET));
}

TEST(NetSimpleSocket, SendingToAClosedPeerRaisesInsteadOfSignalling)
{
    // With the default action SIGPIPE would end this process.
    struct sigaction previous = {};
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &standard, &previous);

    TcpPeer peer({PeerStep::receive(1), PeerStep::reset()});
    auto socket = newSocket();
    ASSERT_TRUE(zad::test::connectSocket(*socket, "127.0.0.1", peer.port()));
    ASSERT_EQ(socket->send("x", 1), 1u);
    ASSERT_TRUE(peer.waitFinished());
    int status = 0;
    EXPECT_TRUE(waitFor(
        [&]
        {
            try
            {
                socket->send("data", 4);
            }
            catch (const ENetStatusException& e)
            {
                status = e.status();
            }
            return socket->isClosed();
        }));
    EXPECT_TRUE(status == EPIPE || status == ECONNRESET) << status;
    ::sigaction(SIGPIPE, &previous, nullptr);
}

TEST(NetSimpleSocket, SendsGoPartialThenWouldBlockWhenThePeerStopsReading)
{
    TcpPeer peer({PeerStep::hold(), PeerStep::awaitClose()}, 4096);
    auto socket = newSocket();
    ASSERT_TRUE(zad::test::connectSocket(*socket, "127.0.0.1", peer.port()));
    const std::string chunk(1 << 20, 'z');
    std::size_t total = 0;
    bool partial = false;
    bool blocked = false;
    for (int i = 0; i < 512 && !blocked; ++i)
    {
        const std::uint32_t n = socket->send(chunk.data(), static_cast<std::uint32_t>(chunk.size()));
        partial = partial || (n > 0 && n < chunk.size());
        blocked = n == 0;
        total += n;
    }
    EXPECT_TRUE(blocked) << "the system's buffers filled up";
    EXPECT_TRUE(partial || blocked);
    EXPECT_EQ(socket->state(), kSocketConnected);

    peer.releaseHold();
    ASSERT_TRUE(waitFor([&] { return peer.receivedSize() == total; }));
    socket->disconnect();
    EXPECT_TRUE(peer.waitFinished());
}

TEST(NetSimpleSocket, ListensAndAcceptsConnections)
{
    auto listener = newSocket();
    listener->bind("127.0.0.1", 0);
    EXPECT_TRUE(listener->isBound());
    listener->listen();
    EXPECT_EQ(listener->state(), kSocketListening);
    const auto port = static_cast<unsigned short>(listener->localPort());
    ASSERT_NE(port, 0) << "the port the system chose";
    EXPECT_EQ(listener->accept(), nullptr) << "nobody waiting";

    auto client = TcpPeer::connectTo(port, {PeerStep::send("hi"), PeerStep::receive(3)});
    std::shared_ptr<zad::base::net::ISocket> accepted;
    ASSERT_TRUE(waitFor([&] { return (accepted = listener->accept()) != nullptr; }));
    EXPECT_EQ(accepted->state(), kSocketConnected);
    EXPECT_EQ(accepted->peerAddress(), "127.0.0.1");
    EXPECT_NE(accepted->peerPort(), 0u);
    EXPECT_EQ(zad::test::receiveBytes(*accepted, 2), "hi");
    EXPECT_TRUE(zad::test::sendAll(*accepted, "yes"));
    accepted->disconnect();
    EXPECT_EQ(accepted->state(), kSocketClosed);
    ASSERT_TRUE(client->waitFinished());
    EXPECT_EQ(client->connection().received, "yes");
    EXPECT_TRUE(client->connection().otherSideClosed);

    // A second listener on the same port is refused with the system's code.
    auto second = newSocket();
    second->setLinger(true, 0);
    const std::string message =
        zad::test::messageOf<ENetStatusException>([&] { second->bind("127.0.0.1", port); });
    EXPECT_EQ(message.rfind("CSimpleSocket::bind failed for 127.0.0.1:" + std::to_string(port), 0), 0u)
        << message;
}

TEST(NetSimpleSocket, DisconnectFromNewOrConnectingStatesNeedsNoPeer)
{
    auto fresh = newSocket();
    fresh->disconnect();
    EXPECT_EQ(fresh->state(), kSocketClosed);

    TcpPeer peer({PeerStep::awaitClose()});
    auto socket = newSocket();
    if (!socket->connect("127.0.0.1", peer.port()))
    {
        EXPECT_EQ(socket->state(), kSocketConnecting);
    }
    socket->disconnect();
    EXPECT_EQ(socket->state(), kSocketClosed);
}

TEST(NetSimpleSocket, DisconnectShutsTheSendingSideSoThePeerSeesTheEnd)
{
    TcpPeer peer({PeerStep::awaitClose()});
    auto socket = newSocket();
    ASSERT_TRUE(zad::test::connectSocket(*socket, "127.0.0.1", peer.port()));
    ASSERT_TRUE(zad::test::sendAll(*socket, "bye"));
    socket->disconnect();
    EXPECT_EQ(socket->state(), kSocketClosed);
    ASSERT_TRUE(peer.waitFinished());
    EXPECT_EQ(peer.connection().received, "bye");
    EXPECT_TRUE(peer.connection().otherSideClosed);
}

TEST(NetSimpleSocket, IPv6SocketsListenConnectAndNameTheirPeer)
{
    if (!zad::base::net::CNetUtils::machineHasFamily(zad::base::net::CNetUtils::kFamilyIPv6))
        GTEST_SKIP() << "no IPv6 on this machine";
    CSimpleSocket listener(true);
    listener.setNonBlockMode(true);
    listener.bind("::1", 0);
    listener.listen();
    const auto port = listener.localPort();
    ASSERT_NE(port, 0u);

    CSimpleSocket client(true);
    client.setNonBlockMode(true);
    EXPECT_TRUE(client.isIPv6());
    ASSERT_TRUE(zad::test::connectSocket(client, "::1", static_cast<unsigned short>(port)));
    std::shared_ptr<zad::base::net::ISocket> accepted;
    ASSERT_TRUE(waitFor([&] { return (accepted = listener.accept()) != nullptr; }));
    EXPECT_TRUE(accepted->isIPv6());
    EXPECT_EQ(accepted->peerAddress(), "::1");
    EXPECT_EQ(accepted->peerPort(), client.localPort());
    EXPECT_EQ(client.localAddress(), "::1");

    // An IPv6 socket cannot reach a host that has only IPv4 addresses.
    CSimpleSocket other(true);
    const std::string message =
        zad::test::messageOf<ENetException>([&] { other.connect("127.0.0.1", port); });
    EXPECT_NE(message.find("inetFamilyCode=" + std::to_string(AF_INET6)), std::string::npos) << message;
    EXPECT_EQ(other.state(), kSocketNew);
}

}  // namespace zad_simple_socket_test
