#pragma once

#include "base/net/socket.h"
#include "base/no_copy.h"

namespace zad::base::net
{

// Plain TCP socket over the system's sockets (IPv4 or IPv6, chosen at construction). Blocking until
// setNonBlockMode(true), which every user calls at once. Client: 1 -> 3 (connect) -> 4 (connect or
// checkConnect) -> 6; server: 1 -> 2 (bind, listen), accepted sockets start at 4.
class CSimpleSocket : public ISocket, private NoCopy
{
public:
    explicit CSimpleSocket(bool ipv6);
    ~CSimpleSocket() override;

    int handle() const override { return m_handle; }
    CStringUtf8 peerAddress() override;
    std::uint32_t peerPort() override;
    CStringUtf8 localAddress() override;
    std::uint32_t localPort() override;
    bool isBound() const override { return m_bound; }
    void bind(const CStringUtf8& address, std::uint32_t port) override;
    void setLinger(bool on, std::uint16_t seconds) override;
    void setNonBlockMode(bool on) override;
    bool connect(const CStringUtf8& address, std::uint32_t port) override;
    bool checkConnect() override;
    void disconnect() override;
    std::uint32_t send(const void* bytes, std::uint32_t count) override;
    std::uint32_t recv(void* buffer, std::uint32_t count) override;
    std::int32_t lastIoResult() const override { return 0; }
    std::int32_t lastSslError() const override { return 0; }
    void listen() override;
    std::shared_ptr<ISocket> accept() override;
    bool acceptHandshake() override { return true; }
    std::uint32_t state() const override { return m_state; }
    bool isClosed() const override { return m_state == kSocketClosed; }
    bool isClosing() const override { return m_state == kSocketClosing; }
    bool isConnected() const override { return m_state == kSocketConnected; }
    bool isConnecting() const override { return m_state == kSocketConnecting; }
    bool isIPv6() const override { return m_ipv6; }
    CStringUtf8 compressionName() const override { return CStringUtf8(); }
    bool isDataToReadAvailable() const override;

    // The accepting side of a listener: a socket over an accepted handle.
    std::shared_ptr<CSimpleSocket> acceptSimple();
    // Lets the TLS socket mark the connection as closed by both TLS sides.
    void setState(std::uint32_t state) noexcept { m_state = state; }

private:
    struct AcceptedTag
    {
    };
    CSimpleSocket(AcceptedTag, int handle, bool ipv6);
    CStringUtf8 endpointText(const CStringUtf8& address, std::uint32_t port) const;

    std::uint32_t m_state;
    int m_handle;
    bool m_sendShut;
    bool m_bound;
    CStringUtf8 m_peerAddress;
    std::uint32_t m_peerPort;
    CStringUtf8 m_localAddress;
    std::uint32_t m_localPort;
    bool m_ipv6;
};

}  // namespace zad::base::net
