#include "protocol/records/listener_info.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "protocol/core/in_stream.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_listener_info_test
{

namespace
{

using Poker::CListenerInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::readAll;
using recordtest::str;
using zad::base::CStringUtf8;
namespace fs = std::filesystem;

const char kKey[] = "-----BEGIN PRIVATE KEY-----\nc2VjcmV0\n-----END PRIVATE KEY-----\n";

class ListenerInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("listener-info-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        writeFile("server.pem", kKey);
        writeFile("other.pem", "OTHER");
        writeFile("ca.pem", "CA DATA");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    void writeFile(const char* name, const char* content) { std::ofstream(m_dir / name, std::ios::binary) << content; }
    std::string path(const char* name) const { return (m_dir / name).string(); }

    // Configures a fresh record from one element "<listener .../>".
    CListenerInfo configured(const std::string& attributes)
    {
        CListenerInfo info;
        configureInto(info, attributes);
        return info;
    }
    void configureInto(CListenerInfo& info, const std::string& attributes)
    {
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<config><listener " + attributes + "/></config>").c_str()));
        info.configure(document.root().child("listener"));
    }

    static std::string configText(CListenerInfo& info)
    {
        zad::base::xml::CXmlWriter writer;
        writer.setFormatting(false, ' ', 0);
        writer.writeStartElement("listener");
        info.writeConfig(writer);
        writer.writeEndElement();
        return str(writer.text());
    }

    fs::path m_dir;
};

TEST_F(ListenerInfoTest, MinimalElement)
{
    CListenerInfo info = configured(R"(port="443" socket-type="SSL" protocol-type="JSON")");
    EXPECT_EQ(str(info.m_channel), "");
    EXPECT_EQ(str(info.m_address), "");
    EXPECT_EQ(info.m_port, 443u);
    EXPECT_EQ(str(info.m_listenAddress), "::");
    EXPECT_EQ(info.m_listenPort, 443u);
    EXPECT_EQ(str(info.m_socket), "SSL");
    EXPECT_EQ(str(info.m_protocol), "JSON");
    EXPECT_EQ(str(info.m_sslVersion), "TLSv1");
    EXPECT_EQ(str(info.m_frameType), "");
    EXPECT_TRUE(info.m_certData.empty());
    EXPECT_TRUE(info.m_certFile.empty());
    EXPECT_EQ(configText(info), R"(<listener port="443" socket-type="SSL" protocol-type="JSON"/>)");
}

TEST_F(ListenerInfoTest, FullElementRoundTripsThroughXml)
{
    const std::string attributes = "channel=\"lobby\" address=\"gs.example\" port=\"443\" listen-address=\"10.0.0.1\" "
                                   "listen-port=\"8443\" ws-uri=\"/ws\" socket-type=\"SSL\" protocol-type=\"XML\" "
                                   "frame-type=\"ws\" ssl-version=\"SSLv23\" pem-file=\"" +
                                   path("server.pem") + "\" cert-file=\"" + path("other.pem") + "\" ca-file=\"" +
                                   path("ca.pem") + "\"";
    CListenerInfo info = configured(attributes);
    // "pem-file" wins and is written back as "cert-file".
    EXPECT_EQ(str(info.m_certData), kKey);
    EXPECT_EQ(str(info.m_certFile), path("server.pem"));
    EXPECT_EQ(str(info.m_caData), "CA DATA");
    const std::string written = configText(info);
    EXPECT_EQ(written, "<listener channel=\"lobby\" address=\"gs.example\" port=\"443\" listen-address=\"10.0.0.1\" "
                       "listen-port=\"8443\" ws-uri=\"/ws\" socket-type=\"SSL\" protocol-type=\"XML\" "
                       "frame-type=\"ws\" ssl-version=\"SSLv23\" cert-file=\"" +
                           path("server.pem") + "\" ca-file=\"" + path("ca.pem") + "\"/>");
    EXPECT_EQ(written.find("BEGIN PRIVATE KEY"), std::string::npos);

    // Configuring again from what was written gives the same record.
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8(written.c_str()));
    CListenerInfo again;
    again.configure(document.root());
    EXPECT_EQ(str(again.toString(248)), str(info.toString(248)));
    EXPECT_EQ(str(again.m_certData), kKey);
}

TEST_F(ListenerInfoTest, Normalisation)
{
    struct Case
    {
        const char* attributes;
        const char* socket;
        const char* protocol;
        const char* sslVersion;
        const char* frameType;
    };
    const Case cases[] = {
        {R"(port="1" socket-type="ssl" protocol-type="Binary")", "Simple", "Binary", "TLSv1", ""},
        {R"(port="1" socket-type="SSL" protocol-type="Xml")", "SSL", "Binary", "TLSv1", ""},
        {R"(port="1" socket-type="Simple" protocol-type="JSON" frame-type="WS")", "Simple", "JSON", "TLSv1", ""},
        {R"(port="1" socket-type="" protocol-type="" ssl-version="TLSv1_2" frame-type="ws")", "Simple", "Binary",
         "TLSv1_2", "ws"},
        {R"(port="1" socket-type="SSL" protocol-type="XML" ssl-version="SSLv3")", "SSL", "XML", "TLSv1", ""},
    };
    for (const Case& c : cases)
    {
        const CListenerInfo info = configured(c.attributes);
        EXPECT_EQ(str(info.m_socket), c.socket) << c.attributes;
        EXPECT_EQ(str(info.m_protocol), c.protocol) << c.attributes;
        EXPECT_EQ(str(info.m_sslVersion), c.sslVersion) << c.attributes;
        EXPECT_EQ(str(info.m_frameType), c.frameType) << c.attributes;
    }
}

TEST_F(ListenerInfoTest, ConfigureErrorsKeepWhatWasSet)
{
    const std::string missingCert = "port=\"5\" socket-type=\"ssl\" protocol-type=\"JSON\" pem-file=\"" +
                                    path("missing.pem") + "\"";
    const std::string missingCa = "port=\"5\" socket-type=\"ssl\" protocol-type=\"JSON\" ca-file=\"" +
                                  path("missing.pem") + "\"";
    struct Case
    {
        std::string attributes;
        std::string message;  // empty: only the kind is checked
        std::uint32_t port;
        const char* channel;
        const char* socket;  // not normalised after a failure
    };
    const Case cases[] = {
        {R"(channel="c" socket-type="SSL" protocol-type="JSON")",
         "CXmlElem: Attribute port not found in /config/listener", 9, "c", "held"},
        {R"(channel="c" port="5" protocol-type="JSON")",
         "CXmlElem: Attribute socket-type not found in /config/listener", 5, "c", "held"},
        {R"(port="5" socket-type="ssl")", "CXmlElem: Attribute protocol-type not found in /config/listener", 5, "",
         "ssl"},
        {R"(port="44x" socket-type="SSL" protocol-type="JSON")",
         "CStringUtf8 conversion to uint32: '44x' has bad format", 9, "", "held"},
        {R"(port="5" listen-port="-1" socket-type="SSL" protocol-type="JSON")",
         "CStringUtf8 conversion to uint32: '-1' has bad format", 5, "", "held"},
        {R"(port="4294967296" socket-type="SSL" protocol-type="JSON")",
         "CStringUtf8 conversion to uint32: '4294967296' overflow", 9, "", "held"},
        {missingCert, "", 5, "", "ssl"},
        {missingCa, "", 5, "", "ssl"},
    };
    for (const Case& c : cases)
    {
        CListenerInfo info;
        info.m_port = 9;
        info.m_socket = "held";
        std::string message;
        try
        {
            configureInto(info, c.attributes);
            ADD_FAILURE() << "no error for " << c.attributes;
        }
        catch (const zad::base::EOSError&)
        {
            message = "file";
        }
        catch (const zad::base::EException& e)
        {
            message = e.what();
        }
        if (c.message.empty())
            EXPECT_EQ(message, "file") << c.attributes;
        else
            EXPECT_EQ(message, c.message) << c.attributes;
        EXPECT_EQ(info.m_port, c.port) << c.attributes;
        EXPECT_EQ(str(info.m_channel), c.channel) << c.attributes;
        EXPECT_EQ(str(info.m_socket), c.socket) << c.attributes;
    }
    CListenerInfo info;
    EXPECT_THROW(info.configure(zad::base::xml::CXmlElem()), zad::base::xml::EXmlNullNode);
}

TEST_F(ListenerInfoTest, WireRoundTripAndWsUriFrom246)
{
    CListenerInfo info = configured("channel=\"gs\" address=\"a\" port=\"7\" ws-uri=\"/ws\" socket-type=\"SSL\" "
                                    "protocol-type=\"JSON\" pem-file=\"" +
                                    path("server.pem") + "\"");
    EXPECT_EQ(info.size(246) - info.size(245), 2u + 3u);
    for (std::uint32_t version : {245u, 246u})
    {
        CListenerInfo back;
        back.m_wsUri = "held";
        back.m_certFile = "kept.pem";
        readAll(back, bytesOf(info, version), version);
        EXPECT_EQ(str(back.m_wsUri), version >= 246 ? "/ws" : "") << version;
        EXPECT_EQ(str(back.m_certData), kKey);
        EXPECT_EQ(str(back.m_certFile), "kept.pem");
        EXPECT_EQ(back.m_listenPort, 7u);
        EXPECT_EQ(str(back.m_listenAddress), "::");
    }
    // From the wire: data without a file name, so writeConfig names no certificate file.
    CListenerInfo fromWire;
    readAll(fromWire, bytesOf(info, 246), 246);
    const std::string text = str(fromWire.toString(246));
    EXPECT_EQ(text, "CListenerInfo( channel=gs, socket=SSL, protocol=JSON, ssl-version=TLSv1, frame-type=, "
                    "address=a, port=7, listen-address=::, listen-port=7, ws-uri=/ws, cert-data=Yes, ca-data=No ");
    EXPECT_EQ(configText(fromWire).find("cert-file"), std::string::npos);
}

TEST_F(ListenerInfoTest, WriteDoesNotNormaliseReadDoes)
{
    CListenerInfo info;
    info.m_protocol = "Xml";
    const Bytes bytes = bytesOf(info, 246);
    const std::string wire(bytes.begin(), bytes.end());
    EXPECT_NE(wire.find("Xml"), std::string::npos);
    CListenerInfo back;
    readAll(back, bytes, 246);
    EXPECT_EQ(str(back.m_protocol), "Binary");
}

TEST_F(ListenerInfoTest, SetDefaults)
{
    CListenerInfo info = configured("port=\"5\" socket-type=\"SSL\" protocol-type=\"JSON\" ca-file=\"" + path("ca.pem") +
                                    "\"");
    info.setDefaults();
    EXPECT_EQ(str(info.toString(246)), str(CListenerInfo().toString(246)));
    EXPECT_EQ(str(info.toString(246)), "CListenerInfo( channel=, socket=Simple, protocol=Binary, ssl-version=TLSv1, "
                                       "frame-type=, address=, port=0, listen-address=, listen-port=0, ws-uri=, "
                                       "cert-data=No , ca-data=No ");
    EXPECT_TRUE(info.m_caFile.empty());
}

}  // namespace

}  // namespace zad_listener_info_test
