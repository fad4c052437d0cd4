#include "base/net/ssl_context.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "base/net/ssl_agent.h"
#include "base/net/ssl_errors.h"

namespace zad::base::net
{

ISSLAgent::~ISSLAgent() = default;

namespace
{

struct BioDeleter
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct X509Deleter
{
    void operator()(X509* cert) const { X509_free(cert); }
};
struct KeyDeleter
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct InfoStackDeleter
{
    void operator()(STACK_OF(X509_INFO) * infos) const { sk_X509_INFO_pop_free(infos, X509_INFO_free); }
};

using BioPtr = std::unique_ptr<BIO, BioDeleter>;

// A memory BIO holding the whole text.
BioPtr memoryBio(const CStringUtf8& text)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio)
        ssl::throwError("CSSLBIOMem: CSSLBIOMem() failed");
    if (BIO_write(bio.get(), text.c_str(), static_cast<int>(text.size())) < 1)
        ssl::throwError("CSSLBIOMem: write() failed");
    return bio;
}

// Keys are stored without a pass phrase; never ask for one on the terminal.
int noPassPhrase(char*, int, int, void*)
{
    return 0;
}

}  // namespace

CSSLContext::CSSLContext(bool server, const CStringUtf8& options)
    : m_method(server ? TLS_server_method() : TLS_client_method()), m_context(nullptr), m_server(server)
{
    ERR_clear_error();
    m_context = SSL_CTX_new(static_cast<const SSL_METHOD*>(m_method));
    if (m_context == nullptr)
        ssl::throwError("CSSLContext: SSL_CTX_new() failed");
    if (options == "TLSv1_2")
        SSL_CTX_set_options(m_context, SSL_OP_NO_SSLv3 | SSL_OP_NO_TLSv1 | SSL_OP_NO_TLSv1_1);
    SSL_CTX_set_session_cache_mode(m_context, SSL_SESS_CACHE_OFF);
    // Whatever the options text, nothing older than TLS 1.2 is spoken, at OpenSSL's own security level.
    SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION);
    // The framers may offer the rest of a frame from another address after a partial write.
    SSL_CTX_set_mode(m_context, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // The client trusts only the authorities given to addCACertificates: a server that does not chain
    // to them, or does not carry the host name, fails the handshake.
    if (!server)
        SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
}

CSSLContext::~CSSLContext()
{
    SSL_CTX_free(m_context);
}

void CSSLContext::setCertificate(const CStringUtf8& pem)
{
    ERR_clear_error();
    BioPtr bio = memoryBio(pem);
    std::unique_ptr<X509, X509Deleter> cert(PEM_read_bio_X509(bio.get(), nullptr, noPassPhrase, nullptr));
    if (!cert)
        ssl::throwError("CSSLContext: x509 is not valid");
    if (SSL_CTX_use_certificate(m_context, cert.get()) != 1)
        ssl::throwError("CSSLContext: setCertificate() failed");
    ERR_clear_error();
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(
        PEM_read_bio_PrivateKey(bio.get(), nullptr, noPassPhrase, nullptr));
    if (!key)
        ssl::throwError("CSSLContext: evpKey is not valid");
    if (SSL_CTX_use_PrivateKey(m_context, key.get()) != 1)
        ssl::throwError("CSSLContext: SSL_CTX_use_PrivateKey() failed");
    if (SSL_CTX_check_private_key(m_context) != 1)
        ssl::throwError("CSSLContext: SSL_CTX_check_private_key() failed");
}

std::int32_t CSSLContext::addCACertificates(const CStringUtf8& pem)
{
    ERR_clear_error();
    BioPtr bio = memoryBio(pem);
    std::unique_ptr<STACK_OF(X509_INFO), InfoStackDeleter> infos(
        PEM_X509_INFO_read_bio(bio.get(), nullptr, noPassPhrase, nullptr));
    if (!infos || sk_X509_INFO_num(infos.get()) == 0)
        ssl::throwError("CSSLContext: PEM_X509_INFO_read_bio() failed");
    X509_STORE* store = SSL_CTX_get_cert_store(m_context);
    if (store == nullptr)
        ssl::throwError("SSL_CTX_get_cert_store failed");
    std::int32_t count = 0;
    for (int i = 0; i < sk_X509_INFO_num(infos.get()); ++i)
    {
        X509_INFO* info = sk_X509_INFO_value(infos.get(), i);
        if (info->x509 != nullptr)
        {
            X509_STORE_add_cert(store, info->x509);
            ++count;
        }
        if (info->crl != nullptr)
        {
            X509_STORE_add_crl(store, info->crl);
            ++count;
        }
    }
    // A certificate already in the store leaves an error behind; it is not one.
    ERR_clear_error();
    if (m_server && count > 0)
    {
        SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER | SSL_VERIFY_CLIENT_ONCE, nullptr);
        SSL_CTX_set_verify_depth(m_context, 4);
    }
    return count;
}

void CSSLContext::setAgent(const std::shared_ptr<ISSLAgent>& agent)
{
    m_agent = agent;
}

}  // namespace zad::base::net
