/*
 * Checks how a TLS context takes its certificates, private key and authorities from PEM text, and
 * which error text a bad input raises. The inputs come from certText() or are short literals, and
 * no connection is opened. The failure cases run an action on a fresh context, catch the
 * ENetException through errorOf() and hand its text to expectPlainTlsError(), which compares the
 * fixed first line exactly and OpenSSL's own lines only by shape.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/exception.h"
#include "base/net/ssl_context.h"
#include "tests/base/net/net_test_support.h"
#include "tests/support/test_certs.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_ssl_context_test
{

using zad::base::net::CSSLContext;
using zad::base::net::ENetException;
using zad::test::certText;

namespace
{

std::string errorOf(const std::function<void()>& action)
{
    return zad::test::messageOf<ENetException>(action);
}

// "SSL ERRORS in operation: " + text + "\n", then OpenSSL's lines " <error> file='<file>' line=<n>\n".
void expectPlainTlsError(const std::string& message, const std::string& text, bool withQueuedErrors)
{
    // The head is compared whole, the rest only by pattern, because file names and line numbers
    // depend on the OpenSSL build. With withQueuedErrors false the rest is not looked at. A
    // failing ASSERT leaves only this helper, so the caller's loop goes on with its next case.
    const std::string head = "SSL ERRORS in operation: " + text + "\n";
    ASSERT_EQ(message.substr(0, head.size()), head) << message;
    const std::string rest = message.substr(head.size());
    if (!withQueuedErrors)
        return;
    ASSERT_FALSE(rest.empty()) << "OpenSSL's queued errors follow";
    EXPECT_EQ(rest[0], ' ');
    EXPECT_NE(rest.find("error:"), std::string::npos) << rest;
    EXPECT_NE(rest.find(" file='"), std::string::npos) << rest;
    EXPECT_NE(rest.find("' line="), std::string::npos) << rest;
    EXPECT_EQ(rest.back(), '\n');
}

}  // namespace

TEST(NetSslContext, AddCACertificatesCountsCertificatesAndRevocationLists)
{
    struct Case
    {
        const char* text;
        std::int32_t count;
    };
    const Case cases[] = {
        {"ca.pem", 1},
        {"crl.pem", 1},
        {"ca-bundle-with-crl.pem", 3},
    };
    // Client and server contexts must count alike. One text may hold several items and the result
    // is their total, so the bundle gives 3.
    for (bool server : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.text);
            CSSLContext context(server, "TLSv1");
            EXPECT_EQ(context.addCACertificates(certText(c.text).c_str()), c.count);
        }
}

TEST(NetSslContext, SetCertificateReadsCertificateAndKeyFromOneText)
{
    CSSLContext context(false, "TLSv1");
    EXPECT_NO_THROW(context.setCertificate(certText("client-with-key.pem").c_str()));
    EXPECT_FALSE(context.isServer());
    EXPECT_EQ(context.agent(), nullptr);
}

TEST(NetSslContext, SetupFailuresRaiseThePlainTlsErrorText)
{
    struct Case
    {
        const char* name;
        std::function<void(CSSLContext&)> action;
        std::string text;
        bool queuedErrors;
    };
    const std::string client = certText("client.pem");
    // The text decides how far the call gets. Empty text already fails while being written to the
    // memory BIO, "hello" yields no certificate, a lone certificate lacks its key, and a foreign
    // key is parsed but then refused by SSL_CTX_use_PrivateKey().
    const Case cases[] = {
        {"certificate without key", [&](CSSLContext& c) { c.setCertificate(client.c_str()); },
         "CSSLContext: evpKey is not valid", true},
        {"not a certificate", [](CSSLContext& c) { c.setCertificate("hello"); },
         "CSSLContext: x509 is not valid", true},
        {"empty certificate text", [](CSSLContext& c) { c.setCertificate(""); }, "CSSLBIOMem: write() failed",
         false},
        {"key of another certificate",
         [&](CSSLContext& c) { c.setCertificate((client + certText("server.key")).c_str()); },
         "CSSLContext: SSL_CTX_use_PrivateKey() failed", true},
        {"no authority in the text", [](CSSLContext& c) { c.addCACertificates("nothing here"); },
         "CSSLContext: PEM_X509_INFO_read_bio() failed", false},
        {"empty authority text", [](CSSLContext& c) { c.addCACertificates(""); },
         "CSSLBIOMem: write() failed", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSSLContext context(false, "TLSv1_2");
        expectPlainTlsError(errorOf([&] { c.action(context); }), c.text, c.queuedErrors);
    }
}

}  // namespace zad_ssl_context_test
