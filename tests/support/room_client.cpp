/*
 * Drives one client connection by polling: a non-blocking socket, plain or TLS, and a framer that
 * turns messages into bytes and back. Waits are loops of short sleeps against a real-time
 * deadline. The constructor connects and, for WebSocket, can also see the upgrade through;
 * messages that arrive meanwhile are queued, and next() hands them out before it reads the socket
 * again. Received messages pass through take(), where the framer's version may change.
 */
#include "tests/support/room_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "base/net/simple_socket.h"
#include "base/net/ssl_agent.h"
#include "base/net/ssl_context.h"
#include "base/net/ssl_socket.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/framing/raw_distiler.h"
#include "protocol/framing/ws_frame_distiler.h"
#include "tests/support/test_certs.h"

namespace zad::test
{

namespace
{

using SteadyClock = std::chrono::steady_clock;
constexpr std::uint32_t kServerVersionType = 669;

// The tests choose the servers' certificates themselves (expired, foreign...): the client looks
// at what the handshake gives and does not judge it.
class QuietAgent : public zad::base::net::ISSLAgent
{
public:
    void checkPeer(zad::base::net::CSSLSocket&, const zad::base::net::CPeerCertificateInfo&) override {}
};

std::string typeName(const Poker::CMessage& message)
{
    const auto& name = message.descriptor().name();
    return std::string(name.c_str(), name.size());
}

void pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

RoomClient::RoomClient(unsigned short port, RoomClientOptions options) : m_options(std::move(options))
{
    if (m_options.tls)
    {
        m_context = std::make_unique<zad::base::net::CSSLContext>(false, "TLSv1_2");
        m_context->addCACertificates(certText("ca.pem").c_str());
        m_context->setCertificate(certText("client-with-key.pem").c_str());
        m_context->setAgent(std::make_shared<QuietAgent>());
        m_socket = std::make_unique<zad::base::net::CSSLSocket>(false, *m_context);
    }
    else
        m_socket = std::make_unique<zad::base::net::CSimpleSocket>(false);
    // Set before connect(), so the attempt may still be under way when connect() returns; the loop
    // below sees it through.
    m_socket->setNonBlockMode(true);
    if (m_options.framing == RoomFraming::WebSocket)
        m_framer = std::make_unique<Poker::CWSFrameDistiler>(
            Poker::CWSFrameDistiler::Client, std::make_unique<Poker::CRawDistiler>(),
            zad::base::CStringUtf8(m_options.path.c_str(), m_options.path.size()));
    else
        m_framer = std::make_unique<Poker::CRawDistiler>();
    m_framer->setProtocolVersion(m_options.version);

    bool connected = m_socket->connect("localhost", port);
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(m_options.connectDeadlineMs);
    while (!connected && SteadyClock::now() < deadline)
    {
        connected = m_socket->checkConnect() || m_socket->isConnected();
        if (!connected)
            pause();
    }
    if (!connected)
        throw std::runtime_error("test client: no connection");
    // The WebSocket client sends frames only once the upgrade is answered.
    auto* ws = dynamic_cast<Poker::CWSFrameDistiler*>(m_framer.get());
    // Without awaitUpgrade the rest of the upgrade is left to later calls that flush and read.
    if (ws == nullptr || !m_options.awaitUpgrade)
        return;
    // Goes on with the connect deadline instead of a new one. Running out of time or a close ends
    // the loop without an exception.
    while (ws->mode() != Poker::CWSFrameDistiler::Open && !ws->isClosed() && !m_socket->isClosed() &&
           SteadyClock::now() < deadline)
    {
        if (ws->hasPendingWrite())
            ws->flush(*m_socket);
        // A message can come in with the last bytes of the upgrade; dropping it here would lose it
        // for next().
        if (auto early = ws->read(*m_socket, nullptr))
            m_early.push_back(take(std::move(early)));
        pause();
    }
}

RoomClient::~RoomClient() = default;

void RoomClient::send(const Poker::CMessage& message)
{
    // Frames still pending from before go out ahead of the new one.
    flushAll();
    m_framer->send(*m_socket, message);
    flushAll();
}

bool RoomClient::sendBytes(const std::string& bytes, int deadlineMs)
{
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(deadlineMs);
    std::size_t sent = 0;
    while (sent < bytes.size() && !m_socket->isClosed() && SteadyClock::now() < deadline)
    {
        const std::uint32_t took =
            m_socket->send(bytes.data() + sent, static_cast<std::uint32_t>(bytes.size() - sent));
        // The socket may take a part: of 1000 bytes with 600 taken, the next turn offers the 400
        // from offset 600.
        sent += took;
        if (took == 0)
            pause();
    }
    return sent == bytes.size();
}

std::unique_ptr<Poker::CMessage> RoomClient::next(int deadlineMs)
{
    // Queued messages are handed out even when the socket has closed since.
    if (!m_early.empty())
    {
        auto message = std::move(m_early.front());
        m_early.erase(m_early.begin());
        return message;
    }
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(deadlineMs);
    for (;;)
    {
        if (m_socket->isClosed())
            return nullptr;
        if (m_framer->hasPendingWrite())
            m_framer->flush(*m_socket);
        if (auto message = m_framer->read(*m_socket, nullptr))
            return take(std::move(message));
        // Looked at after the read, so a deadline of 0 still gives one attempt.
        if (SteadyClock::now() > deadline || m_socket->isClosed())
            return nullptr;
        pause();
    }
}

// Judges the very next message and skips none: one of another type is used up by the failed call.
std::unique_ptr<Poker::CMessage> RoomClient::expect(const std::string& type, int deadlineMs)
{
    auto message = next(deadlineMs);
    if (!message)
    {
        ADD_FAILURE() << "no " << type << " came";
        return nullptr;
    }
    if (typeName(*message) != type)
    {
        ADD_FAILURE() << "expected " << type << ", got " << typeName(*message);
        return nullptr;
    }
    return message;
}

// Gives up quietly after ten seconds, with frames still pending.
void RoomClient::flushAll()
{
    const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
    while (m_framer->hasPendingWrite() && SteadyClock::now() < deadline)
    {
        m_framer->flush(*m_socket);
        if (m_framer->hasPendingWrite())
            pause();
    }
}

std::unique_ptr<Poker::CMessage> RoomClient::take(std::unique_ptr<Poker::CMessage> message)
{
    // Must happen before the next read, because the framer reads what follows at the version set
    // here.
    if (m_options.followServerVersion && message->type() == kServerVersionType)
        m_framer->setProtocolVersion(message->uintHolder("protocolVersion").value());
    return message;
}

}  // namespace zad::test
