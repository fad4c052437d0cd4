#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "base/net/big_buffer.h"
#include "base/string_utf8.h"
#include "protocol/framing/distiler.h"
#include "protocol/framing/memory_buffered_fake_socket.h"

namespace Poker
{

class CRawDistiler;

// Carries the game protocol over WebSocket (RFC 6455) on a plain or TLS socket. Does the opening
// handshake itself, as client or server, then sends each raw frame of its inner framer as the
// payload of one data frame and hands received data payloads to the inner framer. Answers pings
// and close frames; as a server it pings every 30 seconds. A failed or timed-out handshake, a
// second close frame or the close time-out set the closed flag instead of raising. Time-outs run
// on the monotonic clock of base/clock.h.
class CWSFrameDistiler : public IDistiler
{
public:
    enum Role : std::uint32_t
    {
        Client = 0,
        Server = 1,
    };

    enum Mode : std::uint32_t
    {
        None = 0,
        InitialClient = 1,         // client, request not yet written
        SendingRequest = 2,        // client, request partly sent
        WaitResponse = 3,          // client, waiting for the upgrade response
        WaitForClientRequest = 4,  // server, waiting for the upgrade request
        SendingResponse = 5,       // server, response partly sent
        Open = 6,                  // frames flow both ways
        Closing = 7,               // the peer's close frame has been answered
    };

    static constexpr std::int64_t kHandshakeTimeoutMs = 30000;
    static constexpr std::int64_t kCloseTimeoutMs = 3000;
    static constexpr std::int64_t kPingIntervalMs = 30000;
    // The largest frame, header included, that can be received.
    static constexpr std::uint32_t kMaxFrameSize = 0x400000;

    // Takes ownership of the inner framer. The path is the request path of the client role.
    CWSFrameDistiler(std::uint32_t role, std::unique_ptr<CRawDistiler> inner, const zad::base::CStringUtf8& path);
    ~CWSFrameDistiler() override;
    CWSFrameDistiler(const CWSFrameDistiler&) = delete;
    CWSFrameDistiler& operator=(const CWSFrameDistiler&) = delete;

    // At most one WebSocket frame is handled per call.
    std::unique_ptr<CMessage> read(zad::base::net::ISocket& socket, CMessageOrigin* origin) override;
    bool hasPendingWrite() override;
    void flush(zad::base::net::ISocket& socket) override;
    // Dropped once the peer's close frame has been answered.
    void send(zad::base::net::ISocket& socket, const CMessage& message) override;
    // Both resets start over: the role's first mode, empty buffers and queue, the inner framer
    // reset, the handshake clock restarted and no close frame answered yet.
    void resetRead() override;
    void resetWrite() override;
    bool isClosed() const override;
    bool isTextProtocol() const override { return false; }
    void setProtocolVersion(std::uint32_t version) override;

    std::uint32_t role() const noexcept { return m_role; }
    std::uint32_t mode() const noexcept { return m_mode; }
    // The Sec-Websocket-Key this client sent (empty before the request).
    const zad::base::CStringUtf8& clientKey() const noexcept { return m_clientKey; }
    std::size_t queuedCount() const noexcept { return m_queue.size(); }

    // Base64 of the SHA-1 of the key followed by the RFC 6455 GUID (28 characters).
    static zad::base::CStringUtf8 acceptValue(const zad::base::CStringUtf8& key);

private:
    void fullReset();
    std::unique_ptr<CMessage> readHandshake(zad::base::net::ISocket& socket);
    std::unique_ptr<CMessage> readFrame(zad::base::net::ISocket& socket, CMessageOrigin* origin);
    void readUnexpected(zad::base::net::ISocket& socket);
    void startClientHandshake(zad::base::net::ISocket& socket);
    void answerClientRequest(zad::base::net::ISocket& socket, const zad::base::CStringUtf8& key);
    // Offers the rest of the handshake output; true when it is all sent.
    bool sendHandshakeRest(zad::base::net::ISocket& socket);
    void flushFrames(zad::base::net::ISocket& socket);
    // Offers the frame output once; true when nothing remains.
    bool offerFrames(zad::base::net::ISocket& socket);
    void checkCloseTimeout();
    void answerClose(const std::uint8_t* payload, std::uint32_t length);
    void writeFrame(std::uint8_t opcode, const std::uint8_t* payload, std::uint32_t length);
    void consumeFrame(std::uint32_t size);

    bool m_closed = false;
    std::unique_ptr<CRawDistiler> m_inner;
    std::uint32_t m_role;
    zad::base::CStringUtf8 m_path;
    std::uint32_t m_mode = None;
    bool m_closeAnswered = false;
    bool m_textFrames = true;
    zad::base::net::CBigBuffer m_frameIn;
    zad::base::net::CBigBuffer m_handshakeIn;
    zad::base::net::CBigBuffer m_handshakeOut;
    zad::base::net::CBigBuffer m_frameOut;
    zad::base::CStringUtf8 m_clientKey;
    std::deque<std::vector<std::uint8_t>> m_queue;
    std::int64_t m_closeClock;
    std::int64_t m_handshakeClock;
    std::int64_t m_pingClock;
    // Carries payloads to the inner framer and its frames back. Payload bytes beyond one raw frame
    // stay in its input for the next read.
    CMemoryBufferedFakeSocket m_memorySocket;
};

}  // namespace Poker
