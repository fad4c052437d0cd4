#pragma once

#include <cstdint>

#include "base/configurable.h"
#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One network endpoint of a server: where peers connect, where the server listens, the socket
// and message kinds, the TLS settings and the certificate data. Servers exchange it in their
// configuration messages and fill it from one XML element of their configuration; the client
// only carries it so that it can read, write and print every message. These are the server's
// listener settings: nothing of the client's own connections is taken from them.
class CListenerInfo : public ISerializable, public zad::base::config::IConfigurable
{
public:
    CListenerInfo();

    // The wire carries the certificate and CA contents, never the file names; ws-uri from 246.
    void write(COutStream& out) const override;
    // Reads the fields, then brings the four enumerated settings into their allowed values.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CListenerInfo( channel=..., cert-data=Yes, ca-data=No ": only whether certificate and CA
    // data are held, never their contents.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // Fills the members attribute by attribute from the element; "port", "socket-type" and
    // "protocol-type" are required. A failure (missing attribute, bad number, unreadable file)
    // leaves the members set before it and skips the normalisation.
    void configure(const zad::base::xml::CXmlElem& element) override;
    void setDefaults() override;
    // Writes the attributes that differ from what configure assumes, on the open element; the
    // certificate and CA contents are never written, only their file names.
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;

    // Replaces each enumerated setting that is not one of its allowed values by its fallback:
    // socket "Simple"/"SSL", protocol "Binary"/"XML"/"JSON", ssl-version
    // "TLSv1"/"TLSv1_2"/"SSLv23", frame-type ""/"ws" (byte for byte, case-sensitive).
    void normalize();

    zad::base::CStringUtf8 m_channel;
    zad::base::CStringUtf8 m_address;
    std::uint32_t m_port = 0;
    zad::base::CStringUtf8 m_listenAddress;
    std::uint32_t m_listenPort = 0;
    zad::base::CStringUtf8 m_socket;
    zad::base::CStringUtf8 m_protocol;
    zad::base::CStringUtf8 m_sslVersion;
    zad::base::CStringUtf8 m_frameType;
    zad::base::CStringUtf8 m_certData;  // file content, may hold a private key
    zad::base::CStringUtf8 m_caData;
    zad::base::CStringUtf8 m_certFile;  // configuration only
    zad::base::CStringUtf8 m_caFile;    // configuration only
    zad::base::CStringUtf8 m_wsUri;     // since 246

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
