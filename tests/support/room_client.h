#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/game_room.h"

namespace zad::base::net
{
class CSSLContext;
class ISocket;
}  // namespace zad::base::net

namespace Poker
{
class IDistiler;
}

namespace zad::test
{

// How a RoomClient connects.
struct RoomClientOptions
{
    RoomFraming framing = RoomFraming::Raw;
    bool tls = false;  // with the test client certificate, trusting the test authority
    std::uint32_t version = 248;
    std::string path = "/";    // WebSocket upgrade path
    bool awaitUpgrade = true;  // WebSocket: the constructor waits until the upgrade is answered
    // Like the client's connection: what follows a ServerVersion is read at the server's version.
    bool followServerVersion = false;
    int connectDeadlineMs = 10000;
};

// The client side of the room's tests: the project's framers over the project's sockets, polled
// on the test's thread.
//   RoomClient client(room.port("lobby"));
//   client.send(*GameRoom::create("ClientPing"));
//   auto answer = client.expect("Result");
class RoomClient
{
public:
    // Throws std::runtime_error when no connection is made by the deadline.
    explicit RoomClient(unsigned short port, RoomClientOptions options = {});
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    zad::base::net::ISocket& socket() { return *m_socket; }
    Poker::IDistiler& framer() { return *m_framer; }

    // Frames the message and writes it out (waits, real time, while the socket takes it).
    void send(const Poker::CMessage& message);
    // Writes bytes as they stand, around the framer (waits, real time, while the socket takes
    // them); false when the socket did not take them all by the deadline.
    bool sendBytes(const std::string& bytes, int deadlineMs = 10000);
    // The next message, or null by the deadline or when the socket closed; framer errors pass
    // through.
    std::unique_ptr<Poker::CMessage> next(int deadlineMs = 10000);
    // The next message, which must be of that catalogue type; else a test failure and null.
    std::unique_ptr<Poker::CMessage> expect(const std::string& typeName, int deadlineMs = 10000);

private:
    void flushAll();
    std::unique_ptr<Poker::CMessage> take(std::unique_ptr<Poker::CMessage> message);

    RoomClientOptions m_options;
    std::unique_ptr<zad::base::net::CSSLContext> m_context;
    std::unique_ptr<zad::base::net::ISocket> m_socket;
    std::unique_ptr<Poker::IDistiler> m_framer;
    std::vector<std::unique_ptr<Poker::CMessage>> m_early;  // came during the upgrade
};

}  // namespace zad::test
