#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "tests/support/peer_script.h"

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace zad::test
{

struct TlsServerOptions
{
    // The server's certificate followed by its private key, PEM (e.g. certText("server-with-key.pem")).
    std::string certificateWithKey;
    // Authorities that client certificates must chain to (PEM); used when a client certificate is asked for.
    std::string clientAuthorities;
    bool requireClientCertificate = false;
    // Highest protocol version offered (TLS1_1_VERSION, TLS1_2_VERSION, ...); 0 for the library's newest.
    int maxProtocolVersion = 0;
    // Run after each handshake (see PeerStep); afterwards the server records until the client closes.
    std::vector<PeerStep> script;
};

// A TLS server on 127.0.0.1 (ephemeral port) with its own thread, serving connections one after the
// other: handshake, then the script. Each connection's PeerRecord tells whether the handshake
// succeeded, the SNI name, the protocol, the client's certificate and every byte received.
//   TlsServer server({certText("server-with-key.pem"), "", false, 0, {PeerStep::echo()}});
class TlsServer : public LoopbackPeer
{
public:
    explicit TlsServer(TlsServerOptions options);
    ~TlsServer() override;

private:
    void serve(int fd, std::size_t index) override;

    TlsServerOptions m_options;
    SSL_CTX* m_context = nullptr;
};

// Server-side TLS pieces shared by the loopback peers.

// A server context holding the certificate and key (PEM, the certificate first); throws an error
// starting with `owner` when they do not load.
SSL_CTX* newTlsServerContext(const std::string& certificateWithKey, const std::string& owner);
// The server handshake on an accepted socket, tried again while it would block, until `stop` or 20 s;
// on failure the library's errors stay queued.
enum class TlsAccept
{
    Done,
    Failed,
    Stopped,
};
TlsAccept acceptTls(SSL* ssl, const std::atomic<bool>& stop);
// The OpenSSL errors queued on this thread, "; "-separated; the queue is emptied.
std::string queuedTlsErrors();

// Bytes over an established TLS connection (the channel does not own ssl or fd).
class TlsChannel : public PeerChannel
{
public:
    TlsChannel(SSL* ssl, int fd) : m_ssl(ssl), m_fd(fd) {}

    long read(char* buffer, std::size_t count) override;
    long write(const char* bytes, std::size_t count) override;
    void closeNotify() override;
    int fd() const override { return m_fd; }

private:
    long classify(int n);

    SSL* m_ssl;
    int m_fd;
    bool m_failed = false;
};

}  // namespace zad::test
