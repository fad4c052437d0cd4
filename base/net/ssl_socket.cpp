/*
 * Runs a TLS session over a plain socket without blocking. The plain socket opens and closes the
 * connection and OpenSSL does its own reads and writes on the same descriptor. A client goes
 * through connect and checkConnect, which share handshakeStep. A server goes through accept and
 * acceptHandshake. Results of send, recv and the server handshake pass through classify, which
 * sorts them into progress, "not now", end of stream and fatal error, and keeps m_state and
 * m_failed that disconnect later relies on. The OpenSSL error queue is emptied before such calls,
 * because SSL_get_error also looks at what is queued.
 */
#include "base/net/ssl_socket.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "base/exception.h"
#include "base/net/net_utils.h"
#include "base/net/simple_socket.h"
#include "base/net/ssl_agent.h"
#include "base/net/ssl_context.h"
#include "base/net/ssl_errors.h"

namespace zad::base::net
{

namespace
{

// The system errors that only mean "not now" (interrupted, would block).
bool quietSystemError(int error)
{
    // Callers pass an errno copied right after the OpenSSL call, since later calls may overwrite
    // it.
    return error == EINTR || error == EAGAIN || error == EWOULDBLOCK;
}

// OpenSSL takes an int length. A request for 3000000000 bytes becomes 2147483647, and the caller
// learns from the returned count how much was really moved.
int clampCount(std::uint32_t count)
{
    return count > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

// First common name of the subject as UTF-8; empty when there is none, it cannot be converted, or it
// holds a NUL (a name that would read differently in C texts).
CStringUtf8 commonNameOf(X509* cert)
{
    X509_NAME* subject = X509_get_subject_name(cert);
    if (subject == nullptr)
        return CStringUtf8();
    // The search starts after the given position, so -1 includes the first entry.
    const int position = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (position < 0)
        return CStringUtf8();
    ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, position));
    unsigned char* utf8 = nullptr;
    // The conversion allocates the UTF-8 buffer, which has to be released with OPENSSL_free on
    // every path below. On failure the length is negative and the name stays empty.
    const int length = data != nullptr ? ASN1_STRING_to_UTF8(&utf8, data) : -1;
    CStringUtf8 name;
    if (length > 0 && std::memchr(utf8, 0, static_cast<std::size_t>(length)) == nullptr &&
        CStringUtf8::isValidUtf8(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(length)))
        name.assign(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(length));
    OPENSSL_free(utf8);
    return name;
}

}  // namespace

// The plain socket must exist first, because createSession ties the session to its handle. It is
// put into non-blocking mode here, so connect and the handshake return early and are continued by
// checkConnect.
CSSLSocket::CSSLSocket(bool ipv6, CSSLContext& context)
    : m_inner(std::make_shared<CSimpleSocket>(ipv6)),
      m_context(&context),
      m_session(nullptr),
      m_shutdownSent(false),
      m_peerChecked(false),
      m_lastIoResult(0),
      m_lastSslError(0),
      m_state(kSocketNew),
      m_failed(false)
{
    ssl::ignoreSigPipe();
    m_inner->setNonBlockMode(true);
    createSession();
}

// Takes over a connection that is already established, so the state starts at connecting: only the
// handshake is still to come. The session gets the server role here, before the first SSL_accept.
CSSLSocket::CSSLSocket(AcceptedTag, const std::shared_ptr<CSimpleSocket>& inner, CSSLContext& context)
    : m_inner(inner),
      m_context(&context),
      m_session(nullptr),
      m_shutdownSent(false),
      m_peerChecked(false),
      m_lastIoResult(0),
      m_lastSslError(0),
      m_state(kSocketConnecting),
      m_failed(false)
{
    ssl::ignoreSigPipe();
    createSession();
    SSL_set_accept_state(m_session);
}

CSSLSocket::~CSSLSocket()
{
    try
    {
        // Has to come before SSL_free, as disconnect may still send a close notify through the
        // session. An exception must not leave a destructor.
        disconnect();
    }
    catch (...)
    {
        // Destruction goes on whatever the peer did.
    }
    SSL_free(m_session);
}

// Binds a new session to the plain socket's descriptor. SSL_set_fd does not hand over ownership:
// SSL_free leaves the descriptor open, and closing it remains the plain socket's job.
void CSSLSocket::createSession()
{
    m_session = SSL_new(m_context->native());
    if (m_session == nullptr)
        ssl::throwError("CSSLSocket: SSL_new() failed");
    ERR_clear_error();
    if (SSL_set_fd(m_session, m_inner->handle()) != 1)
    {
        // Both constructors call this method, and a constructor that throws gets no destructor
        // call, so the session has to be freed here.
        SSL_free(m_session);
        m_session = nullptr;
        ssl::throwError("CSSLSocket: SSL_set_fd() failed");
    }
}

int CSSLSocket::handle() const
{
    return m_inner->handle();
}

CStringUtf8 CSSLSocket::peerAddress()
{
    return m_inner->peerAddress();
}

std::uint32_t CSSLSocket::peerPort()
{
    return m_inner->peerPort();
}

CStringUtf8 CSSLSocket::localAddress()
{
    return m_inner->localAddress();
}

std::uint32_t CSSLSocket::localPort()
{
    return m_inner->localPort();
}

bool CSSLSocket::isBound() const
{
    return m_inner->isBound();
}

void CSSLSocket::bind(const CStringUtf8& address, std::uint32_t port)
{
    m_inner->bind(address, port);
}

void CSSLSocket::setLinger(bool on, std::uint16_t seconds)
{
    m_inner->setLinger(on, seconds);
}

void CSSLSocket::setNonBlockMode(bool on)
{
    m_inner->setNonBlockMode(on);
}

void CSSLSocket::listen()
{
    m_inner->listen();
}

bool CSSLSocket::isDataToReadAvailable() const
{
    return m_inner->isDataToReadAvailable();
}

bool CSSLSocket::isIPv6() const
{
    if (!m_inner)
        throw ENetException("CSSLSocket: a socket storage hasn't been initialized");
    return m_inner->isIPv6();
}

// Makes certificate verification also compare the peer's identity. A numeric address is matched
// against the certificate's IP entries, anything else as a host name. The parsed bytes in numeric
// are not used further; only the success of the parse decides. The parameter object belongs to the
// session and must not be freed.
void CSSLSocket::setExpectedPeer(const CStringUtf8& address)
{
    X509_VERIFY_PARAM* param = SSL_get0_param(m_session);
    std::array<std::uint8_t, 16> numeric;
    bool ok;
    if (CNetUtils::parseNumericAddress(CNetUtils::kFamilyIPv4, address, numeric) ||
        CNetUtils::parseNumericAddress(CNetUtils::kFamilyIPv6, address, numeric))
        ok = X509_VERIFY_PARAM_set1_ip_asc(param, address.c_str()) == 1;
    else
    {
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        ok = X509_VERIFY_PARAM_set1_host(param, address.c_str(), address.size()) == 1;
    }
    if (!ok)
        ssl::throwError("CSSLSocket: SSL_set1_host() failed");
}

// Starts the TCP connection and, if that completes at once, takes the first handshake step. True
// means that both are finished; after false the caller goes on with checkConnect.
bool CSSLSocket::connect(const CStringUtf8& address, std::uint32_t port)
{
    // Refused before touching the session: switching a live session to the connect state again
    // would break it. The text is the plain socket's, which refuses the same way.
    if (m_state != kSocketNew)
        throw ENetException("CSimpleSocket::connect only new socket can connect");
    ERR_clear_error();
    // The name travels in the client's first handshake message, so it must be set before any
    // handshake step.
    if (SSL_set_tlsext_host_name(m_session, address.c_str()) != 1)
        ssl::throwError("SSL_set_tlsext_host_name failed");
    // The server's certificate must name the host we connect to.
    if (!m_context->isServer())
        setExpectedPeer(address);
    m_state = kSocketConnecting;
    SSL_set_connect_state(m_session);
    bool connectedNow;
    try
    {
        connectedNow = m_inner->connect(address, port);
    }
    catch (const ENetException&)
    {
        // A refused connection closes the socket; an address that gives nothing changes nothing.
        m_state = m_inner->isClosed() ? kSocketClosed : kSocketNew;
        throw;
    }
    return connectedNow ? handshakeStep() : false;
}

// One polling step: the plain socket is asked first, and only when it is ready does the handshake
// move on. A failure that leaves the plain socket open keeps the state at connecting.
bool CSSLSocket::checkConnect()
{
    if (m_state != kSocketConnecting)
        return false;
    bool ready;
    try
    {
        ready = m_inner->checkConnect();
    }
    catch (const ENetException&)
    {
        if (m_inner->isClosed())
            m_state = kSocketClosed;
        throw;
    }
    return ready ? handshakeStep() : false;
}

// Advances the client handshake as far as the available bytes allow. False means that OpenSSL
// waits for the socket or the call was interrupted, and the same step is to be repeated later.
// Other failures throw.
bool CSSLSocket::handshakeStep()
{
    ERR_clear_error();
    const int result = SSL_connect(m_session);
    // Copied at once, before SSL_get_error or the building of the error text can change errno.
    const int systemError = errno;
    if (result > 0)
    {
        connected();
        return true;
    }
    if (result == 0)
    {
        // Zero means the peer ended the handshake in an orderly way. The flag keeps disconnect
        // from calling SSL_shutdown on this session.
        m_failed = true;
        throw ENetException("CSSLSocket: SSL_connect() error");
    }
    const int errorClass = SSL_get_error(m_session, result);
    if (errorClass == SSL_ERROR_WANT_READ || errorClass == SSL_ERROR_WANT_WRITE)
        return false;
    if (errorClass == SSL_ERROR_SYSCALL && quietSystemError(systemError))
        return false;
    const CStringUtf8 text =
        ssl::ioErrorText("CSSLSocket: SSL_connect() failed", result, errorClass, systemError);
    // These two classes are fatal for the session. Others throw as well, but leave the state and
    // m_failed as they are.
    if (errorClass == SSL_ERROR_SYSCALL || errorClass == SSL_ERROR_SSL)
    {
        m_state = kSocketClosing;
        m_failed = true;
        // A certificate that did not verify ends the handshake; the agent still hears about it.
        if (SSL_get_verify_result(m_session) != X509_V_OK)
            tellAgent();
    }
    throw ENetException(text);
}

// Common end of the client and the server handshake. The agent is not told here but by
// checkPeerCertificate, after a send or recv.
void CSSLSocket::connected()
{
    m_state = kSocketConnected;
    m_compressionName.clear();
    if (const COMP_METHOD* method = SSL_get_current_compression(m_session))
        if (const char* name = SSL_COMP_get_name(method))
            m_compressionName = CStringUtf8::isValidUtf8(name, std::strlen(name)) ? name : "";
}

// Turns an OpenSSL result into state. A plain return means progress, "not now" or end of stream; a
// throw means an error. After recv gives 0, the two quiet cases differ: at the end of the stream
// lastIoResult is 0 and the state is closing, while "not now" has a negative lastIoResult, the
// class in lastSslError and an unchanged state.
void CSSLSocket::classify(int result, const char* name, int systemError)
{
    if (result > 0)
        return;
    if (result == 0)
    {
        // The peer's close notify is a regular end, so m_failed stays false and disconnect may
        // answer with its own. Zero for another reason rules that out.
        if (SSL_get_error(m_session, result) != SSL_ERROR_ZERO_RETURN)
            m_failed = true;
        m_state = kSocketClosing;
        return;
    }
    const int errorClass = SSL_get_error(m_session, result);
    m_lastSslError = errorClass;
    if (errorClass == SSL_ERROR_WANT_READ || errorClass == SSL_ERROR_WANT_WRITE)
        return;
    if (errorClass == SSL_ERROR_SYSCALL && quietSystemError(systemError))
        return;
    if (errorClass == SSL_ERROR_SYSCALL || errorClass == SSL_ERROR_SSL)
    {
        m_state = kSocketClosing;
        m_failed = true;
    }
    throw ENetException(ssl::ioErrorText(name, result, errorClass, systemError));
}

std::uint32_t CSSLSocket::send(const void* bytes, std::uint32_t count)
{
    // Before the handshake is done, and after the end of the stream, 0 is returned without
    // touching the session or the last results.
    if (m_state != kSocketConnected)
        return 0;
    if (m_inner->state() != kSocketConnected)
        throw ENetException("CSSLSocket: Only connected socket can send.");
    // SSL_write is not defined for a length of zero.
    if (count == 0)
        return 0;
    ERR_clear_error();
    // When this gives "not now", OpenSSL by default expects the retry to pass the same data again.
    const int result = SSL_write(m_session, bytes, clampCount(count));
    const int systemError = errno;
    m_lastIoResult = result;
    m_lastSslError = 0;
    classify(result, "SSL_write()", systemError);
    checkPeerCertificate();
    return result > 0 ? static_cast<std::uint32_t>(result) : 0;
}

// Follows the same steps as send. A return of 0 alone does not tell the end of the stream from "no
// data yet"; the state does.
std::uint32_t CSSLSocket::recv(void* buffer, std::uint32_t count)
{
    if (m_state != kSocketConnected)
        return 0;
    if (m_inner->state() != kSocketConnected)
        throw ENetException("CSSLSocket: Only connected socket can recv.");
    if (count == 0)
        return 0;
    ERR_clear_error();
    const int result = SSL_read(m_session, buffer, clampCount(count));
    const int systemError = errno;
    m_lastIoResult = result;
    m_lastSslError = 0;
    classify(result, "SSL_read()", systemError);
    checkPeerCertificate();
    return result > 0 ? static_cast<std::uint32_t>(result) : 0;
}

// Runs after each send or recv that classify let through, even if no bytes moved, and does its
// work once.
void CSSLSocket::checkPeerCertificate()
{
    if (m_peerChecked || SSL_is_init_finished(m_session) == 0)
        return;
    tellAgent();
}

void CSSLSocket::tellAgent()
{
    if (m_peerChecked)
        return;
    // Set before the agent is called, so an agent that uses this socket inside checkPeer is not
    // called a second time. It is set even if the context has no agent.
    m_peerChecked = true;
    const CPeerCertificateInfo report = peerReport();
    if (std::shared_ptr<ISSLAgent> agent = m_context->agent())
        agent->checkPeer(*this, report);
}

// Without a certificate the report keeps its defaults. That return must precede the verify result,
// because OpenSSL reports X509_V_OK when the peer presented no certificate.
CPeerCertificateInfo CSSLSocket::peerReport() const
{
    CPeerCertificateInfo report;
    X509* cert = SSL_get_peer_certificate(m_session);
    // A client whose handshake failed on the certificate keeps only the chain it was shown.
    if (cert == nullptr)
    {
        STACK_OF(X509)* chain = SSL_get_peer_cert_chain(m_session);
        if (chain != nullptr && sk_X509_num(chain) > 0)
        {
            cert = sk_X509_value(chain, 0);
            // The chain only lends its entries, whereas SSL_get_peer_certificate returns a counted
            // reference. Taking a reference here lets the one X509_free below serve both cases.
            X509_up_ref(cert);
        }
    }
    if (cert == nullptr)
        return report;
    const long result = SSL_get_verify_result(m_session);
    report.hasCertificate = true;
    report.verified = result == X509_V_OK;
    // True only if expiry is the error that verification recorded; any other error leaves both
    // flags false.
    report.expired = result == X509_V_ERR_CERT_HAS_EXPIRED;
    report.commonName = commonNameOf(cert);
    X509_free(cert);
    return report;
}

// Ends the session according to its state. A closed socket falls to the default case, so repeated
// calls do no harm. ENetException is swallowed and the state becomes closed regardless.
void CSSLSocket::disconnect()
{
    try
    {
        switch (m_state)
        {
            case kSocketNew:
                m_inner->disconnect();
                break;
            case kSocketConnecting:
            case kSocketConnected:
            case kSocketClosing:
                // After a fatal error OpenSSL must not send a close notify: just close the connection.
                if (m_shutdownSent || m_failed)
                {
                    m_inner->disconnect();
                    break;
                }
                {
                    ERR_clear_error();
                    const int result = SSL_shutdown(m_session);
                    // Zero means our close notify went out and the peer's has not arrived; the
                    // connection is closed without waiting for it. One means both have been
                    // exchanged, as when recv had already met the peer's.
                    if (result == 0)
                    {
                        m_shutdownSent = true;
                        m_inner->disconnect();
                    }
                    else if (result == 1)
                        m_inner->setState(kSocketClosing);
                    else
                        ssl::throwError("CSSLSocket: SSL_shutdown failed");
                }
                break;
            default:
                break;
        }
    }
    catch (const ENetException&)
    {
        // The socket is given up in any case.
    }
    // Leftover errors would otherwise stay in this thread's queue and show up in the text of a
    // later, unrelated failure.
    ERR_clear_error();
    m_state = kSocketClosed;
}

// Null when the plain socket has no connection to hand out. The handshake is started only if the
// client's bytes are already there; otherwise the new socket is returned still connecting, to be
// driven by acceptHandshake.
std::shared_ptr<ISocket> CSSLSocket::accept()
{
    std::shared_ptr<CSimpleSocket> inner = m_inner->acceptSimple();
    if (!inner)
        return nullptr;
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<CSSLSocket> accepted(new CSSLSocket(AcceptedTag{}, inner, *m_context));
    if (inner->isDataToReadAvailable())
    {
        ERR_clear_error();
        const int result = SSL_accept(accepted->m_session);
        const int systemError = errno;
        if (result > 0)
            accepted->connected();
        else
            accepted->classify(result, "CSSLSocket: SSL_accept() failed", systemError);
    }
    return accepted;
}

// Continues the server handshake, and only when raw bytes are waiting. False can mean "call again"
// or that the peer ended it, in which case classify has set the state to closing.
bool CSSLSocket::acceptHandshake()
{
    if (m_state != kSocketConnecting || !m_inner->isDataToReadAvailable())
        return false;
    ERR_clear_error();
    const int result = SSL_accept(m_session);
    const int systemError = errno;
    if (result > 0)
    {
        connected();
        return true;
    }
    classify(result, "CSSLSocket: SSL_accept() failed", systemError);
    return false;
}

}  // namespace zad::base::net
