/*
 * Moves one endpoint's settings between three forms: the record's wire fields, the attributes of
 * an XML element, and a printable text. Reading from the wire and configuring from XML both end in
 * normalize, so the four enumerated settings hold allowed values after either succeeds. The
 * certificate and CA data come from files named in the XML; the wire carries the contents, while
 * writeConfig emits the names. A record filled only by read therefore has no file names to write
 * back.
 */
#include "protocol/records/listener_info.h"

#include "base/exception.h"
#include "base/system/load_file.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

constexpr std::uint32_t kListenerWsUriSince = 246;

const char kSocketSimple[] = "Simple";
const char kProtocolBinary[] = "Binary";
const char kSslDefault[] = "TLSv1";
const char kAnyAddress[] = "::";

bool equals(const CStringUtf8& text, const char* value)
{
    return text == CStringUtf8(value);
}

// Taking the array by reference lets N follow each list's length. A setting of "xml" matches none
// of "Binary", "XML" and "JSON", so it becomes "Binary".
template <std::size_t N>
void keepAllowed(CStringUtf8& setting, const char* const (&allowed)[N], const char* fallback)
{
    for (const char* value : allowed)
    {
        if (equals(setting, value))
            return;
    }
    setting = fallback;
}

// The attribute's value, or the fallback when the element has no such attribute.
CStringUtf8 optionalText(const CXmlElem& element, const char* name, const CStringUtf8& fallback)
{
    return element.hasAttribute(name) ? element.attribute(name).value() : fallback;
}

std::uint32_t requiredNumber(const CXmlElem& element, const char* name)
{
    return element.attribute(name).value().toUInt32(10);
}

}  // namespace

// The virtual call resolves to this class's own setDefaults, even while a derived object is being
// built.
CListenerInfo::CListenerInfo()
{
    setDefaults();
}

template <class Self, class Walker>
void CListenerInfo::walk(Self& self, Walker& w)
{
    w.str(self.m_channel);
    w.str(self.m_address);
    w.u32(self.m_port);
    w.str(self.m_listenAddress);
    w.u32(self.m_listenPort);
    // Both sides must test the same version here, because ws-uri sits in the middle of the record:
    // a mismatch would shift the socket and every field after it. Below 246 the string has no
    // place on the wire, and the walker is handed the empty value instead.
    if (w.since(kListenerWsUriSince))
        w.str(self.m_wsUri);
    else
        w.oldPeer(self.m_wsUri, CStringUtf8());
    w.str(self.m_socket);
    w.str(self.m_protocol);
    w.str(self.m_sslVersion);
    w.str(self.m_frameType);
    w.str(self.m_certData);
    w.str(self.m_caData);
}

void CListenerInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CListenerInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
    // Peers may send any text in the enumerated fields, and write does not normalise what it
    // sends.
    normalize();
}

std::uint32_t CListenerInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CListenerInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CListenerInfo( channel=");
    text += m_channel;
    text.append(", socket=");
    text += m_socket;
    text.append(", protocol=");
    text += m_protocol;
    text.append(", ssl-version=");
    text += m_sslVersion;
    text.append(", frame-type=");
    text += m_frameType;
    text.append(", address=");
    text += m_address;
    text.append(", port=");
    text << m_port;
    text.append(", listen-address=");
    text += m_listenAddress;
    text.append(", listen-port=");
    text << m_listenPort;
    text.append(", ws-uri=");
    text += m_wsUri;
    // Certificate data may hold a private key: only whether it is there.
    text.append(", cert-data=");
    text.append(m_certData.empty() ? "No " : "Yes");
    text.append(", ca-data=");
    text.append(m_caData.empty() ? "No " : "Yes");
    return text;
}

void CListenerInfo::configure(const CXmlElem& element)
{
    // Refused before any member is touched, so the earlier settings stay whole.
    if (element.isNull())
        throw zad::base::xml::EXmlNullNode();
    const CStringUtf8 empty;
    m_channel = optionalText(element, "channel", empty);
    m_address = optionalText(element, "address", empty);
    m_port = requiredNumber(element, "port");
    m_listenAddress = optionalText(element, "listen-address", CStringUtf8(kAnyAddress));
    // Depends on m_port being read first: port 9000 without a listen-port makes both 9000.
    m_listenPort = element.hasAttribute("listen-port") ? requiredNumber(element, "listen-port") : m_port;
    m_wsUri = optionalText(element, "ws-uri", empty);
    m_socket = element.attribute("socket-type").value();
    m_protocol = element.attribute("protocol-type").value();
    m_sslVersion = optionalText(element, "ssl-version", CStringUtf8(kSslDefault));
    m_frameType = optionalText(element, "frame-type", empty);
    // "pem-file" wins over "cert-file".
    const char* certAttribute =
        element.hasAttribute("pem-file") ? "pem-file" : (element.hasAttribute("cert-file") ? "cert-file" : nullptr);
    if (certAttribute != nullptr)
    {
        m_certFile = element.attribute(certAttribute).value();
        // The contents are taken once, at this point; a file changed later is seen only by the
        // next configure.
        m_certData = zad::base::loadFileToString(m_certFile);
    }
    else
    {
        // Clearing both keeps a repeated configure from pairing the new element with the previous
        // certificate.
        m_certFile.clear();
        m_certData.clear();
    }
    if (element.hasAttribute("ca-file"))
    {
        m_caFile = element.attribute("ca-file").value();
        m_caData = zad::base::loadFileToString(m_caFile);
    }
    else
    {
        m_caFile.clear();
        m_caData.clear();
    }
    normalize();
}

void CListenerInfo::setDefaults()
{
    m_channel.clear();
    m_address.clear();
    m_port = 0;
    m_listenAddress.clear();
    m_listenPort = 0;
    m_socket = kSocketSimple;
    m_protocol = kProtocolBinary;
    m_sslVersion = kSslDefault;
    m_frameType.clear();
    m_certData.clear();
    m_caData.clear();
    m_certFile.clear();
    m_caFile.clear();
    m_wsUri.clear();
}

void CListenerInfo::writeConfig(zad::base::xml::CXmlWriter& writer)
{
    if (!m_channel.empty())
        writer.writeAttribute("channel", m_channel);
    if (!m_address.empty())
        writer.writeAttribute("address", m_address);
    writer.writeAttribute("port", CStringUtf8::fromUInt32(m_port));
    // configure supplies "::" for a missing attribute, so leaving it out loses nothing. An empty
    // address is a different value and is written, as an empty attribute.
    if (!equals(m_listenAddress, kAnyAddress))
        writer.writeAttribute("listen-address", m_listenAddress);
    if (m_listenPort != m_port)
        writer.writeAttribute("listen-port", CStringUtf8::fromUInt32(m_listenPort));
    if (!m_wsUri.empty())
        writer.writeAttribute("ws-uri", m_wsUri);
    // Written even at their default values, because configure requires both attributes.
    writer.writeAttribute("socket-type", m_socket);
    writer.writeAttribute("protocol-type", m_protocol);
    if (!m_frameType.empty())
        writer.writeAttribute("frame-type", m_frameType);
    if (!equals(m_sslVersion, kSslDefault))
        writer.writeAttribute("ssl-version", m_sslVersion);
    // A certificate configured through "pem-file" is written back as "cert-file".
    if (!m_certFile.empty())
        writer.writeAttribute("cert-file", m_certFile);
    if (!m_caFile.empty())
        writer.writeAttribute("ca-file", m_caFile);
}

void CListenerInfo::normalize()
{
    static const char* const kSockets[] = {"Simple", "SSL"};
    static const char* const kProtocols[] = {"Binary", "XML", "JSON"};
    static const char* const kSslVersions[] = {"TLSv1", "TLSv1_2", "SSLv23"};
    static const char* const kFrameTypes[] = {"", "ws"};
    // The fallback of each call is itself in the allowed list, so a second pass changes nothing.
    keepAllowed(m_socket, kSockets, kSocketSimple);
    keepAllowed(m_protocol, kProtocols, kProtocolBinary);
    keepAllowed(m_sslVersion, kSslVersions, kSslDefault);
    keepAllowed(m_frameType, kFrameTypes, "");
}

}  // namespace Poker
