#pragma once

#include <memory>

#include "base/net/socket.h"
#include "base/no_copy.h"

struct ssl_st;

namespace zad::base::net
{

class CSimpleSocket;
class CSSLContext;
struct CPeerCertificateInfo;

// TLS session over a plain socket it owns, non-blocking and driven by the same polling calls as the
// plain socket: connect, then checkConnect until the handshake is done (state 4). A read or write
// that meets the peer's close notify gives state 5; disconnect gives 6. After the handshake the
// context's agent is told what the check of the peer's certificate gave. The context must outlive it.
class CSSLSocket : public ISocket, private NoCopy
{
public:
    CSSLSocket(bool ipv6, CSSLContext& context);
    ~CSSLSocket() override;

    int handle() const override;
    CStringUtf8 peerAddress() override;
    std::uint32_t peerPort() override;
    CStringUtf8 localAddress() override;
    std::uint32_t localPort() override;
    bool isBound() const override;
    void bind(const CStringUtf8& address, std::uint32_t port) override;
    void setLinger(bool on, std::uint16_t seconds) override;
    void setNonBlockMode(bool on) override;
    bool connect(const CStringUtf8& address, std::uint32_t port) override;
    // False unless a handshake is in progress: a connected TLS socket answers false.
    bool checkConnect() override;
    void disconnect() override;
    std::uint32_t send(const void* bytes, std::uint32_t count) override;
    std::uint32_t recv(void* buffer, std::uint32_t count) override;
    std::int32_t lastIoResult() const override { return m_lastIoResult; }
    std::int32_t lastSslError() const override { return m_lastSslError; }
    void listen() override;
    std::shared_ptr<ISocket> accept() override;
    bool acceptHandshake() override;
    std::uint32_t state() const override { return m_state; }
    bool isClosed() const override { return m_state == kSocketClosed; }
    bool isClosing() const override { return m_state == kSocketClosing; }
    bool isConnected() const override { return m_state == kSocketConnected; }
    bool isConnecting() const override { return m_state == kSocketConnecting; }
    bool isIPv6() const override;
    CStringUtf8 compressionName() const override { return m_compressionName; }
    // Raw bytes waiting on the connection, not decrypted ones.
    bool isDataToReadAvailable() const override;

    CSSLContext& context() const noexcept { return *m_context; }

private:
    struct AcceptedTag
    {
    };
    CSSLSocket(AcceptedTag, const std::shared_ptr<CSimpleSocket>& inner, CSSLContext& context);
    void createSession();
    bool handshakeStep();
    void connected();
    void classify(int result, const char* name, int systemError);
    void checkPeerCertificate();
    void tellAgent();
    CPeerCertificateInfo peerReport() const;
    void setExpectedPeer(const CStringUtf8& address);

    std::shared_ptr<CSimpleSocket> m_inner;
    CSSLContext* m_context;
    ssl_st* m_session;
    bool m_shutdownSent;
    bool m_peerChecked;
    std::int32_t m_lastIoResult;
    std::int32_t m_lastSslError;
    std::uint32_t m_state;
    CStringUtf8 m_compressionName;
    // A fatal TLS or system error ended the session: no close notify may follow.
    bool m_failed;
};

}  // namespace zad::base::net
