/*
 * Wraps one POSIX stream socket in a small state machine, where m_state decides which calls are
 * allowed. A client goes through connect and, while that is pending, repeated checkConnect calls
 * before send and recv work; a listener goes through bind, then listen, then accept. System errors
 * that mean "not now" become a false, zero or null result, and others are thrown with their errno.
 * Hard failures while connecting, sending or receiving also move the state to closed. The handle
 * itself stays open until the destructor, whatever the state says.
 */
#include "base/net/simple_socket.h"

#include <cerrno>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/exception.h"
#include "base/net/net_utils.h"

namespace zad::base::net
{

namespace
{

// The platform's answers that only mean "not now".
bool wouldBlock(int error)
{
    // EINTR counts too, so an interrupted call is not repeated here: the caller sees "nothing yet"
    // and tries again on its next round.
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

}  // namespace

ISocket::~ISocket() = default;

// m_sendShut starts true because an unconnected socket has no sending side to shut; connect and
// checkConnect clear it on success. When the system gives no handle the constructor throws, so the
// destructor does not run and there is nothing to close.
CSimpleSocket::CSimpleSocket(bool ipv6)
    : m_state(0), m_handle(-1), m_sendShut(true), m_bound(false), m_peerPort(0), m_localPort(0), m_ipv6(ipv6)
{
    m_handle = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
    if (m_handle < 0)
        throw ENetStatusException("CSimpleSocket::init failed", errno);
    m_state = kSocketNew;
}

// Takes ownership of a handle that is already connected, so the state starts at connected and the
// sending side counts as open.
CSimpleSocket::CSimpleSocket(AcceptedTag, int handle, bool ipv6)
    : m_state(kSocketConnected),
      m_handle(handle),
      m_sendShut(false),
      m_bound(false),
      m_peerPort(0),
      m_localPort(0),
      m_ipv6(ipv6)
{
}

CSimpleSocket::~CSimpleSocket()
{
    if (m_handle < 0)
        return;
    // Closed is included because disconnect shuts only the sending side and recv sets closed
    // without any shutdown. New, connecting and listening sockets are just closed.
    if (m_state == kSocketConnected || m_state == kSocketClosed)
    {
        ::shutdown(m_handle, SHUT_RDWR);
        m_state = kSocketClosed;
    }
    ::close(m_handle);
}

CStringUtf8 CSimpleSocket::endpointText(const CStringUtf8& address, std::uint32_t port) const
{
    CStringUtf8 text(256);
    text += address;
    text.append(":");
    text << port;
    return text;
}

void CSimpleSocket::bind(const CStringUtf8& address, std::uint32_t port)
{
    // A failed bind leaves the state as it was, because only listen moves a new socket on.
    if (m_state != kSocketNew && m_state != kSocketListening)
        throw ENetException("CSimpleSocket: Only new or listening socket can be binded");
    sockaddr_storage endpoint;
    CNetUtils::initNetAddressFromEndpoint(m_ipv6 ? AF_INET6 : AF_INET, endpoint, address, port);
    // Lets a restarted server take its port again while old connections on it are still in
    // TIME_WAIT.
    int one = 1;
    ::setsockopt(m_handle, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    const socklen_t length = m_ipv6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (::bind(m_handle, reinterpret_cast<const sockaddr*>(&endpoint), length) != 0)
    {
        // Copied first, since building the message may make calls that overwrite errno.
        const int error = errno;
        CStringUtf8 text("CSimpleSocket::bind failed for ");
        text += endpointText(address, port);
        throw ENetStatusException(text, error);
    }
    m_localAddress = address;
    m_localPort = port;
    // Port 0 lets the system choose: keep the port it chose, not 0.
    if (port == 0)
    {
        sockaddr_storage local{};
        socklen_t localLength = sizeof local;
        // Only the port is wanted here; the address text goes to a throwaway so that
        // m_localAddress keeps what the caller gave.
        CStringUtf8 ignored;
        if (::getsockname(m_handle, reinterpret_cast<sockaddr*>(&local), &localLength) == 0)
            CNetUtils::socketAddressToText(local, ignored, m_localPort);
    }
    m_bound = true;
}

void CSimpleSocket::listen()
{
    if (m_state != kSocketNew)
        throw ENetException("CSimpleSocket: Only new socket can listen");
    if (!m_bound)
        throw ENetException("CSimpleSocket: Socket should be binded before listen");
    if (::listen(m_handle, SOMAXCONN) != 0)
        throw ENetStatusException("CSimpleSocket: listen() failed", errno);
    m_state = kSocketListening;
}

// Returns null when no connection is waiting, so a listener can be polled. The new socket takes
// its address family from the listener.
std::shared_ptr<CSimpleSocket> CSimpleSocket::acceptSimple()
{
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    int handle = ::accept(m_handle, reinterpret_cast<sockaddr*>(&peer), &length);
    if (handle < 0)
    {
        const int error = errno;
        // ECONNABORTED means that the client gave up before it was accepted. That concerns one
        // connection and not the listener, so it counts as none waiting.
        if (wouldBlock(error) || error == ECONNABORTED)
            return nullptr;
        throw ENetStatusException("CSimpleSocket: accept() failed", error);
    }
    // From here the shared pointer owns the handle: if a later step throws, the destructor closes
    // it.
    std::shared_ptr<CSimpleSocket> accepted(new CSimpleSocket(AcceptedTag{}, handle, m_ipv6));
    CNetUtils::socketAddressToText(peer, accepted->m_peerAddress, accepted->m_peerPort);
    // Set explicitly, because on Linux an accepted socket does not inherit the listener's
    // non-blocking flag.
    accepted->setNonBlockMode(true);
    return accepted;
}

std::shared_ptr<ISocket> CSimpleSocket::accept()
{
    return acceptSimple();
}

bool CSimpleSocket::connect(const CStringUtf8& address, std::uint32_t port)
{
    if (m_state != kSocketNew)
        throw ENetException("CSimpleSocket::connect only new socket can connect");
    sockaddr_storage endpoint;
    // Resolves before anything is changed: if this throws, the state is still new and connect may
    // be called again.
    CNetUtils::initNetAddressFromEndpoint(m_ipv6 ? AF_INET6 : AF_INET, endpoint, address, port);
    // Stored before the attempt because checkConnect names this endpoint if the pending connection
    // fails later. peerAddress then returns this host text, not the resolved address.
    m_peerAddress = address;
    m_peerPort = port;
    m_state = kSocketConnecting;
    const socklen_t length = m_ipv6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (::connect(m_handle, reinterpret_cast<const sockaddr*>(&endpoint), length) == 0)
    {
        m_state = kSocketConnected;
        m_sendShut = false;
        return true;
    }
    const int error = errno;
    // A non-blocking connect reports "in progress"; an interrupted one goes on in the background.
    if (error == EINPROGRESS || error == EINTR || wouldBlock(error))
        return false;
    m_state = kSocketClosed;
    CStringUtf8 text("CSimpleSocket::connect failed for ");
    text += endpointText(address, port);
    throw ENetStatusException(text, error);
}

bool CSimpleSocket::checkConnect()
{
    if (m_state == kSocketConnected)
        return true;
    if (m_state != kSocketConnecting)
        throw ENetStatusException("CSimpleSocket::checkConnect allowed only in connecting state",
                                  static_cast<std::int32_t>(m_state));
    // A zero timeout makes this a pure check that does not wait. Writability is the sign that the
    // attempt has ended, well or badly.
    pollfd entry{m_handle, POLLOUT, 0};
    const int ready = ::poll(&entry, 1, 0);
    if (ready < 0)
    {
        const int error = errno;
        if (wouldBlock(error))
            return false;
        m_state = kSocketClosed;
        throw ENetStatusException("CSimpleSocket: select() failed", error);
    }
    if (ready == 0 || entry.revents == 0)
        return false;
    // Reading SO_ERROR also clears it, so the value is used at once. A refused connection gives
    // ECONNREFUSED here: the state goes from 3 to 6 and the error is thrown.
    int pending = 0;
    socklen_t length = sizeof pending;
    if (::getsockopt(m_handle, SOL_SOCKET, SO_ERROR, &pending, &length) != 0)
        return false;
    // A failed attempt also turns writable here, with its error pending.
    if (pending != 0)
    {
        m_state = kSocketClosed;
        CStringUtf8 text("CSimpleSocket::connect failed for ");
        text += endpointText(m_peerAddress, m_peerPort);
        throw ENetStatusException(text, pending);
    }
    m_state = kSocketConnected;
    m_sendShut = false;
    return true;
}

// Ends sending but keeps the handle open. Calling it again on a closed socket does nothing, while
// a listening socket falls to the default case and throws with its state, 2, as the code.
void CSimpleSocket::disconnect()
{
    switch (m_state)
    {
        case kSocketNew:
        case kSocketConnecting:
            m_state = kSocketClosed;
            return;
        case kSocketConnected:
        case kSocketClosing:
            if (!m_sendShut)
            {
                // Set before the call, so shutdown is tried once: if it throws, the state is
                // unchanged, and a second disconnect goes straight to closed.
                m_sendShut = true;
                if (::shutdown(m_handle, SHUT_WR) != 0)
                {
                    const int error = errno;
                    // ENOTCONN: the peer already reset the connection, which is what we want.
                    if (error != 0 && !wouldBlock(error) && error != ENOTCONN)
                        throw ENetStatusException("CSimpleSocket::disconnect failed", error);
                }
            }
            m_state = kSocketClosed;
            return;
        case kSocketClosed:
            return;
        default:
            throw ENetStatusException("CSimpleSocket: Try to disconnect not connected socket",
                                      static_cast<std::int32_t>(m_state));
    }
}

// May take fewer bytes than offered: of 1000 bytes it can return 600, and the caller must offer
// the remaining 400 later. A hard error closes the state before throwing, so further sends are
// refused.
std::uint32_t CSimpleSocket::send(const void* bytes, std::uint32_t count)
{
    if (m_state != kSocketConnected)
        throw ENetException("CSimpleSocket::send only connected socket can send");
    if (count == 0)
        return 0;
    // No SIGPIPE when the peer has gone: the error comes back as EPIPE instead.
    const ssize_t sent = ::send(m_handle, bytes, count, MSG_NOSIGNAL);
    if (sent >= 0)
        return static_cast<std::uint32_t>(sent);
    const int error = errno;
    if (wouldBlock(error))
        return 0;
    m_state = kSocketClosed;
    throw ENetStatusException("CSimpleSocket::send failed", error);
}

std::uint32_t CSimpleSocket::recv(void* buffer, std::uint32_t count)
{
    // Receiving is still allowed while closing, unlike sending, so that the peer's last bytes can
    // be read.
    if (m_state != kSocketConnected && m_state != kSocketClosing)
        throw ENetException("CSimpleSocket::recv only connected socket can receive");
    // Needed because a zero-length read would return 0, which the code below takes as the end of
    // the stream.
    if (count == 0)
        return 0;
    const ssize_t received = ::recv(m_handle, buffer, count, 0);
    if (received > 0)
        return static_cast<std::uint32_t>(received);
    // The peer has finished sending. The caller gets 0 here as well as when nothing is waiting,
    // and tells the two apart by isClosed.
    if (received == 0)
    {
        m_state = kSocketClosed;
        return 0;
    }
    const int error = errno;
    if (wouldBlock(error))
        return 0;
    m_state = kSocketClosed;
    throw ENetStatusException("CSimpleSocket::recv failed", error);
}

void CSimpleSocket::setNonBlockMode(bool on)
{
    // The current flags are read first so that only O_NONBLOCK changes. The check below covers a
    // failure of either fcntl call.
    int flags = ::fcntl(m_handle, F_GETFL, 0);
    if (flags >= 0)
        flags = ::fcntl(m_handle, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK));
    if (flags < 0)
    {
        const int error = errno;
        if (error != 0 && !wouldBlock(error))
            throw ENetStatusException("CSimpleSocket::setNonBlockMode failed", error);
    }
}

void CSimpleSocket::setLinger(bool on, std::uint16_t seconds)
{
    linger option{};
    option.l_onoff = on ? 1 : 0;
    option.l_linger = seconds;
    ::setsockopt(m_handle, SOL_SOCKET, SO_LINGER, &option, sizeof option);
}

// Asks for the number of waiting bytes without consuming them. An orderly close by the peer leaves
// no bytes, so it shows up through recv and not here.
bool CSimpleSocket::isDataToReadAvailable() const
{
    int waiting = 0;
    if (::ioctl(m_handle, FIONREAD, &waiting) != 0)
        throw ENetException("isDataToReadAvailable ioctlsocket failed");
    return waiting > 0;
}

// Asks the system only when no text is stored yet and the socket is connected, then keeps the
// answer; m_peerPort is filled by the same call.
CStringUtf8 CSimpleSocket::peerAddress()
{
    if (m_peerAddress.empty() && m_state == kSocketConnected)
    {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        if (::getpeername(m_handle, reinterpret_cast<sockaddr*>(&peer), &length) == 0)
            CNetUtils::socketAddressToText(peer, m_peerAddress, m_peerPort);
    }
    return m_peerAddress;
}

std::uint32_t CSimpleSocket::peerPort()
{
    // Called for its side effect of filling m_peerPort when the address was not known yet.
    peerAddress();
    return m_peerPort;
}

// After bind this returns the stored text without asking the system; otherwise the first call
// fetches address and port together and keeps them.
CStringUtf8 CSimpleSocket::localAddress()
{
    if (m_localAddress.empty())
    {
        sockaddr_storage local{};
        socklen_t length = sizeof local;
        if (::getsockname(m_handle, reinterpret_cast<sockaddr*>(&local), &length) == 0)
            CNetUtils::socketAddressToText(local, m_localAddress, m_localPort);
    }
    return m_localAddress;
}

std::uint32_t CSimpleSocket::localPort()
{
    localAddress();
    return m_localPort;
}

}  // namespace zad::base::net
