#pragma once

#include <cstdint>
#include <memory>

namespace zad::base::net
{
class ISocket;
}

namespace Poker
{

class CMessage;
class CMessageOrigin;

// A framer: cuts whole protocol messages out of one connection's byte stream and frames whole
// messages into it. The connection owns one and calls it from its worker thread only: read until
// none, flush while bytes are pending, send the next queued message. A read that throws
// EFramingLost leaves no trustworthy boundary (the connection closes and reconnects); any other
// read exception has already dropped the message at hand, and the next read starts at the next
// one. After a write exception the connection resets the write side.
class IDistiler
{
public:
    virtual ~IDistiler() = default;

    // The next whole message read from the socket (owned by the caller), or none while the frame
    // is incomplete. The origin (not owned, may be null) goes to the message.
    virtual std::unique_ptr<CMessage> read(zad::base::net::ISocket& socket, CMessageOrigin* origin) = 0;
    // True while framed bytes wait to be sent.
    virtual bool hasPendingWrite() = 0;
    // Offers the waiting bytes to the socket.
    virtual void flush(zad::base::net::ISocket& socket) = 0;
    // Frames one message and flushes; the caller keeps the message.
    virtual void send(zad::base::net::ISocket& socket, const CMessage& message) = 0;
    // Forgets a partly read frame.
    virtual void resetRead() = 0;
    // Forgets unsent bytes.
    virtual void resetWrite() = 0;
    // True when the framer itself has given the connection up.
    virtual bool isClosed() const = 0;
    virtual bool isTextProtocol() const = 0;
    // The protocol version used from now on to size, write and read messages.
    virtual void setProtocolVersion(std::uint32_t version) = 0;
};

}  // namespace Poker
