#pragma once

#include "base/string_utf8.h"

namespace zad::base::net
{

class CSSLSocket;

// What the check of the peer's certificate gave, handed to the TLS agent after the handshake.
struct CPeerCertificateInfo
{
    bool hasCertificate = false;
    // The verification result is success.
    bool verified = false;
    // The verification result is "certificate has expired".
    bool expired = false;
    // First common name of the subject; empty when there is none or its bytes hold a NUL.
    CStringUtf8 commonName;
};

// Told once per TLS socket what the peer's certificate check gave; the client's agent drops the
// connection when the certificate did not verify.
class ISSLAgent
{
public:
    virtual ~ISSLAgent();
    virtual void checkPeer(CSSLSocket& socket, const CPeerCertificateInfo& report) = 0;
};

}  // namespace zad::base::net
