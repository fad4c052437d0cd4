#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"

namespace zad::base::net
{

// Socket states.
constexpr std::uint32_t kSocketNew = 1;
constexpr std::uint32_t kSocketListening = 2;
constexpr std::uint32_t kSocketConnecting = 3;
constexpr std::uint32_t kSocketConnected = 4;
constexpr std::uint32_t kSocketClosing = 5;
constexpr std::uint32_t kSocketClosed = 6;

// A non-blocking TCP stream socket, driven by polling from one worker thread: connect, then
// checkConnect until connected, then send and recv (0 when the system would block). Implemented by
// the plain socket, the TLS socket and the WebSocket framer's memory socket.
class ISocket
{
public:
    virtual ~ISocket();

    // The system handle ("sid" in log lines).
    virtual int handle() const = 0;
    virtual CStringUtf8 peerAddress() = 0;
    virtual std::uint32_t peerPort() = 0;
    virtual CStringUtf8 localAddress() = 0;
    virtual std::uint32_t localPort() = 0;
    virtual bool isBound() const = 0;
    virtual void bind(const CStringUtf8& address, std::uint32_t port) = 0;
    virtual void setLinger(bool on, std::uint16_t seconds) = 0;
    virtual void setNonBlockMode(bool on) = 0;
    // True when connected at once, false while the connection is pending.
    virtual bool connect(const CStringUtf8& address, std::uint32_t port) = 0;
    // Polls a pending connection; true once connected.
    virtual bool checkConnect() = 0;
    virtual void disconnect() = 0;
    // The count the system took (0 when it would block).
    virtual std::uint32_t send(const void* bytes, std::uint32_t count) = 0;
    // The count received (0 when nothing is waiting).
    virtual std::uint32_t recv(void* buffer, std::uint32_t count) = 0;
    // Raw result and error class of the last TLS read or write (0 for a plain socket).
    virtual std::int32_t lastIoResult() const = 0;
    virtual std::int32_t lastSslError() const = 0;
    virtual void listen() = 0;
    // The accepted socket, or empty when none is waiting.
    virtual std::shared_ptr<ISocket> accept() = 0;
    // Advances the server-side TLS handshake of an accepted socket (true for a plain socket).
    virtual bool acceptHandshake() = 0;
    virtual std::uint32_t state() const = 0;
    virtual bool isClosed() const = 0;
    virtual bool isClosing() const = 0;
    virtual bool isConnected() const = 0;
    virtual bool isConnecting() const = 0;
    virtual bool isIPv6() const = 0;
    // The TLS compression method in use (empty for a plain socket).
    virtual CStringUtf8 compressionName() const = 0;
    // True when the system holds received bytes for the socket.
    virtual bool isDataToReadAvailable() const = 0;
};

}  // namespace zad::base::net
