#pragma once

#include <string>
#include <vector>

#include "tests/support/peer_script.h"

typedef struct ssl_ctx_st SSL_CTX;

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

}  // namespace zad::test
