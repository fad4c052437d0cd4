#pragma once

#include <cstdint>
#include <memory>

#include "base/no_copy.h"
#include "base/string_utf8.h"

struct ssl_ctx_st;

namespace zad::base::net
{

class ISSLAgent;

// One OpenSSL context of a connection: role, protocol options, the client certificate and the
// authorities, read from PEM texts in memory, and the agent told about peer certificates. A client
// context verifies the server against the authorities it was given (and the host name it connects
// to) during the handshake. Outlives every TLS socket made from it.
class CSSLContext : private NoCopy
{
public:
    // options "TLSv1_2" refuses SSL 3.0, TLS 1.0 and 1.1; TLS 1.2 is the least version in any case.
    CSSLContext(bool server, const CStringUtf8& options);
    ~CSSLContext();

    // The certificate followed by its private key, both PEM, no pass phrase.
    void setCertificate(const CStringUtf8& pem);
    // Adds every certificate and revocation list of the PEM text to the trusted store; returns their count.
    std::int32_t addCACertificates(const CStringUtf8& pem);
    void setAgent(const std::shared_ptr<ISSLAgent>& agent);

    const std::shared_ptr<ISSLAgent>& agent() const noexcept { return m_agent; }
    bool isServer() const noexcept { return m_server; }
    ssl_ctx_st* native() const noexcept { return m_context; }

private:
    const void* m_method;
    ssl_ctx_st* m_context;
    bool m_server;
    std::shared_ptr<ISSLAgent> m_agent;
};

}  // namespace zad::base::net
