/*
 * Runs a TLS server for tests on top of the loopback peer, together with the OpenSSL helpers it is
 * built from. The constructor finishes the shared context before it starts listening, because each
 * connection is made from that context. For a connection, serve drives the handshake, fills in a
 * PeerRecord, publishes it through m_state and hands a TlsChannel to the peer script. The channel
 * turns OpenSSL results into one small set of codes: a positive byte count, 0 for an orderly
 * close, -1 for try again and -2 for a broken connection.
 */
#include "tests/support/tls_server.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <unistd.h>

namespace zad::test
{

std::string queuedTlsErrors()
{
    std::string text;
    while (unsigned long code = ERR_get_error())
    {
        char line[256];
        ERR_error_string_n(code, line, sizeof line);
        if (!text.empty())
            text += "; ";
        text += line;
    }
    return text;
}

SSL_CTX* newTlsServerContext(const std::string& certificateWithKey, const std::string& owner)
{
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (context == nullptr)
        throw std::runtime_error(owner + ": SSL_CTX_new failed");
    SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_OFF);

    // Both PEM reads go on from where the last one stopped in this one BIO. The certificate read
    // skips blocks of other kinds, so a key placed first would be passed over and then not found.
    BIO* bio = BIO_new_mem_buf(certificateWithKey.data(), static_cast<int>(certificateWithKey.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    // The context takes its own references, so the local certificate and key are freed on success
    // and failure alike. A key that does not match the certificate is refused here too.
    bool ok = cert != nullptr && key != nullptr && SSL_CTX_use_certificate(context, cert) == 1 &&
              SSL_CTX_use_PrivateKey(context, key) == 1;
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!ok)
    {
        SSL_CTX_free(context);
        throw std::runtime_error(owner + ": bad certificate or key: " + queuedTlsErrors());
    }
    return context;
}

TlsAccept acceptTls(SSL* ssl, const std::atomic<bool>& stop)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!stop)
    {
        // SSL_get_error also looks at this thread's error queue, so an old entry left there could
        // make a mere would-block look like a fatal error.
        ERR_clear_error();
        int result = SSL_accept(ssl);
        if (result == 1)
            return TlsAccept::Done;
        int error = SSL_get_error(ssl, result);
        bool retry =
            error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ||
            (error == SSL_ERROR_SYSCALL && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
        // The deadline is looked at only after an attempt that could be retried; a handshake that
        // completes late still counts as done.
        if (!retry || std::chrono::steady_clock::now() > deadline)
            return TlsAccept::Failed;
    }
    return TlsAccept::Stopped;
}

long TlsChannel::read(char* buffer, std::size_t count)
{
    if (m_failed)
        return -2;
    ERR_clear_error();
    // The cap keeps the count within an int. A larger buffer is simply filled over several calls.
    int n = SSL_read(m_ssl, buffer, static_cast<int>(count > 65536 ? 65536 : count));
    if (n > 0)
        return n;
    return classify(n);
}

// Sends at most 65536 bytes a call, so the caller has to go on from the returned count: of 100000
// bytes the first call takes 65536 and leaves 34464. After -1 the same bytes must be offered
// again, as OpenSSL requires for a repeated SSL_write.
long TlsChannel::write(const char* bytes, std::size_t count)
{
    if (m_failed)
        return -2;
    ERR_clear_error();
    int n = SSL_write(m_ssl, bytes, static_cast<int>(count > 65536 ? 65536 : count));
    if (n > 0)
        return n;
    return classify(n);
}

void TlsChannel::closeNotify()
{
    // OpenSSL forbids SSL_shutdown after a fatal error. The single call sends our close alert
    // without waiting for the client's.
    if (!m_failed)
        SSL_shutdown(m_ssl);
}

// Must directly follow the SSL call that returned n, since it depends on errno and the error queue
// as that call left them. A fatal result sets m_failed for good, so later reads and writes give -2
// without touching the connection.
long TlsChannel::classify(int n)
{
    int error = SSL_get_error(m_ssl, n);
    if (error == SSL_ERROR_ZERO_RETURN)
        return 0;
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
        return -1;
    if (error == SSL_ERROR_SYSCALL && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return -1;
    m_failed = true;
    ERR_clear_error();
    return -2;
}

namespace
{

std::string commonNameOf(X509* cert)
{
    X509_NAME* subject = X509_get_subject_name(cert);
    int position = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    // A subject without a common name gives an empty string; with several, the first is used.
    if (position < 0)
        return {};
    ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, position));
    return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(data)),
                       static_cast<std::size_t>(ASN1_STRING_length(data)));
}

}  // namespace

TlsServer::TlsServer(TlsServerOptions options) : m_options(std::move(options))
{
    // A client that goes away while we write must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    m_context = newTlsServerContext(m_options.certificateWithKey, "test TLS server");

    if (m_options.maxProtocolVersion != 0)
    {
        SSL_CTX_set_max_proto_version(m_context, m_options.maxProtocolVersion);
        // With TLS1_1_VERSION as the maximum, the server offers TLS 1.0 and 1.1; with
        // TLS1_2_VERSION the library's default security level and minimum stay.
        if (m_options.maxProtocolVersion < TLS1_2_VERSION)
        {
            // Old protocols need the weakest security level to be offered at all.
            SSL_CTX_set_security_level(m_context, 0);
            SSL_CTX_set_min_proto_version(m_context, TLS1_VERSION);
        }
    }

    if (!m_options.clientAuthorities.empty())
    {
        BIO* authorities = BIO_new_mem_buf(m_options.clientAuthorities.data(),
                                           static_cast<int>(m_options.clientAuthorities.size()));
        X509_STORE* store = SSL_CTX_get_cert_store(m_context);
        while (X509* authority = PEM_read_bio_X509(authorities, nullptr, nullptr, nullptr))
        {
            X509_STORE_add_cert(store, authority);
            X509_free(authority);
        }
        // The loop ends when no further certificate is found, which itself queues an error;
        // dropping it keeps it out of later handshake messages.
        ERR_clear_error();
        BIO_free(authorities);
    }
    if (m_options.requireClientCertificate)
        SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);

    m_listener = listenLoopback(0);
    startListening();
}

TlsServer::~TlsServer()
{
    // Stopping belongs here and not in the base destructor: serve is virtual and uses m_context,
    // and neither is available once this class is destroyed.
    stop();
    SSL_CTX_free(m_context);
}

void TlsServer::serve(int fd, std::size_t index)
{
    setIoTimeouts(fd, 20);
    PeerRecord record;
    SSL* ssl = SSL_new(m_context);
    SSL_set_fd(ssl, fd);

    const TlsAccept handshake = acceptTls(ssl, m_state.stop);
    const bool accepted = handshake == TlsAccept::Done;
    // A handshake ended by stop leaves the error empty, so it can be told from a failed one.
    if (handshake == TlsAccept::Failed)
        record.error = "handshake failed: " + queuedTlsErrors();
    // Read after failures as well, because the client's name may have arrived before the handshake
    // broke; null means none was sent.
    if (const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name))
        record.serverName = name;

    bool open = true;
    if (accepted)
    {
        record.handshakeOk = true;
        record.protocol = SSL_get_version(ssl);
        if (X509* peer = SSL_get_peer_certificate(ssl))
        {
            record.clientCertificate = true;
            record.clientCommonName = commonNameOf(peer);
            X509_free(peer);
        }
        // Published before the script runs, so a test can see the handshake's outcome while the
        // connection is still in use.
        m_state.update(index, record);
        TlsChannel channel(ssl, fd);
        open = runPeerScript(channel, m_options.script, m_state, index, record);
    }
    else
    {
        record.finished = true;
        m_state.update(index, record);
    }
    // SSL_set_fd leaves the socket's ownership with us, so SSL_free does not close it. The
    // script's result says whether the descriptor is still open and ours to close.
    SSL_free(ssl);
    if (open)
        ::close(fd);
}

}  // namespace zad::test
