#include "datamodel/connection.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <thread>
#include <utility>

#include "base/clock.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/net/net_utils.h"
#include "base/net/simple_socket.h"
#include "base/net/ssl_context.h"
#include "base/net/ssl_socket.h"
#include "base/system/type_name.h"
#include "config/poker_configuration.h"
#include "config/random_between.h"
#include "datamodel/client_data_model.h"
#include "datamodel/client_ssl_agent.h"
#include "datamodel/module_statics.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/framing/framing_lost.h"
#include "protocol/framing/raw_distiler.h"
#include "protocol/framing/ws_frame_distiler.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;
namespace net = zad::base::net;

namespace
{

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min();
constexpr std::uint32_t kConnectionClosedType = 2;
constexpr std::uint32_t kConnectionOpenedType = 3;
constexpr std::uint32_t kClientPlayNowRequestType = 267;
constexpr std::uint32_t kServerVersionType = 669;

// Connection events reported to the data model.
constexpr std::int32_t kEventConnecting = 3;
constexpr std::int32_t kEventConnected = 4;
constexpr std::int32_t kEventClosed = 6;

std::int64_t nowMs()
{
    return zad::base::clock::monotonicMs();
}

void connectionLogInfo(const CStringUtf8& text)
{
    logging::CLogger& logger = connectionLogger();
    if (logger.level() <= logging::kLevelInfo)
        logger.log(logging::kLevelInfo, text.c_str());
}

bool connectionInfoEnabled()
{
    return connectionLogger().level() <= logging::kLevelInfo;
}

// Whether the host answers in each address family; asked once per host and port for the life
// of the process.
struct CFamilyEntry
{
    CStringUtf8 host;
    std::uint32_t port;
    bool canUseIPv4;
    bool canUseIPv6;
};

void addressFamilies(const CServerAddress& address, bool& canUseIPv4, bool& canUseIPv6)
{
    static std::vector<CFamilyEntry> cache;
    zad::base::CCriticalSectionLock lock(connectionReferrerLock());
    for (const CFamilyEntry& entry : cache)
        if (entry.host == address.host && entry.port == address.port)
        {
            canUseIPv4 = entry.canUseIPv4;
            canUseIPv6 = entry.canUseIPv6;
            return;
        }
    canUseIPv4 = net::CNetUtils::canUseIPv4(address.host, address.port);
    canUseIPv6 = net::CNetUtils::canUseIPv6(address.host, address.port);
    cache.push_back(CFamilyEntry{address.host, address.port, canUseIPv4, canUseIPv6});
}

// The strategy of a play-now request carries the table password as ";Password=<text>": the log
// shows "***" in its place.
void maskPlayNowPassword(CStringUtf8& text)
{
    static const CStringUtf8 kKey(";Password=");
    CStringUtf8 masked(text.size());
    const char* from = text.begin();
    for (const char* at = text.find(kKey, from); at < text.end(); at = text.find(kKey, from))
    {
        masked.append(from, at + kKey.size());
        masked.append("***");
        from = at + kKey.size();
        while (from < text.end() && *from != ';' && *from != '\n')
            ++from;
    }
    masked.append(from, text.end());
    text = std::move(masked);
}

// The failure of a read or write: an error line and an event report "CConnection::<step>()".
void reportTransportError(const char* step, const std::exception* error)
{
    const CStringUtf8 what = error != nullptr ? CStringUtf8(error->what()) : CStringUtf8("Unknown exception");
    CStringUtf8 printable;
    zad::base::system::appendPrintable(printable, what.c_str());
    logging::CLogger& logger = connectionLogger();
    if (logger.level() <= logging::kLevelError)
    {
        CStringUtf8 text(printable.size() + 64);
        text.append(step);
        text.append(": ");
        text += printable;
        logger.log(logging::kLevelError, text.c_str());
    }
    logging::CEventReport report(logging::reporter::kLevelError);
    report.message() += CStringUtf8(step);
    addCrashReportField(report, "error", printable);
}

}  // namespace

CConnection::CConnection(CClientDataModel& owner, const CStringUtf8& tag, const CServerAddress& address,
                         std::vector<std::uint32_t> gameTypes, bool delayFirstAttempt)
    : m_sslContext(std::make_unique<net::CSSLContext>(false, "TLSv1")),
      m_address(address),
      m_owner(owner),
      m_tag(tag),
      m_gameTypes(std::move(gameTypes)),
      m_lastConnectAttempt(kNever),
      m_lastDisconnectTime(kNever),
      m_lastReceivedTime(zad::base::zeroDateTime())
{
    addressFamilies(m_address, m_canUseIPv4, m_canUseIPv6);
    m_useIPv6 = !m_canUseIPv4 && m_canUseIPv6;

    const Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
    auto raw = std::make_unique<CRawDistiler>();
    m_webSocketFraming = configuration->enableWebSocketFrameDistiler() || m_address.port < 10000;
    if (m_webSocketFraming)
        m_framer = std::make_unique<CWSFrameDistiler>(CWSFrameDistiler::Client, std::move(raw), m_address.wsURI);
    else
        m_framer = std::move(raw);
    m_framer->setProtocolVersion(kClientProtocolVersion);

    if (!owner.clientCertificate().empty())
        m_sslContext->setCertificate(owner.clientCertificate());
    if (!owner.caCertificate().empty())
        m_sslContext->addCACertificates(owner.caCertificate());
    createSocket();

    m_reconnectDelay = static_cast<std::int32_t>(std::lround(randomBetween(5.0, 10.0)));
    if (delayFirstAttempt)
        m_lastConnectAttempt = nowMs() - static_cast<std::int64_t>(m_reconnectDelay) * 500;
    if (configuration->checkServerCertificate())
        m_sslContext->setAgent(std::make_shared<net::CClientSSLAgent>(owner));
}

CConnection::~CConnection()
{
    clearQueues(false);
    // The socket goes before the context it was made from.
    m_socket.reset();
}

void CConnection::createSocket()
{
    std::unique_ptr<net::ISocket> socket;
    if (Poker::common::CPokerConfiguration::instance()->enableSimpleSocket())
        socket = std::make_unique<net::CSimpleSocket>(m_useIPv6);
    else
        socket = std::make_unique<net::CSSLSocket>(m_useIPv6, *m_sslContext);
    socket->setNonBlockMode(true);
    m_socket = std::move(socket);
}

std::uint32_t CConnection::socketState() const
{
    return m_socket ? m_socket->state() : net::kSocketClosed;
}

bool CConnection::isConnected() const
{
    return socketState() == net::kSocketConnected;
}

void CConnection::closeSocket()
{
    if (m_socket)
        m_socket->disconnect();
}

void CConnection::process()
{
    switch (socketState())
    {
        case net::kSocketNew:
            if (m_reconnectNow || m_lastConnectAttempt == kNever ||
                nowMs() - m_lastConnectAttempt > static_cast<std::int64_t>(m_reconnectDelay) * 1000)
                startConnect();
            break;
        case net::kSocketConnecting:
            pollConnect();
            break;
        case net::kSocketConnected:
            m_quickRetries = 0;
            transportInMessages();
            transportOutMessages();
            break;
        case net::kSocketClosing:
            transportInMessages();
            closeSocket();
            break;
        case net::kSocketClosed:
            handleClosed();
            break;
        default:
            break;
    }
}

void CConnection::startConnect()
{
    if (connectionInfoEnabled())
        connectionLogInfo("Connecting to [INIT] " + m_address.toString());
    m_reconnectNow = false;
    m_framer->resetRead();
    m_framer->resetWrite();
    changeState(kEventConnecting, NTConnecting, false);
    bool connectedAtOnce = false;
    try
    {
        connectedAtOnce = m_socket->connect(m_address.host, m_address.port);
    }
    catch (...)
    {
        connectionLogInfo("Init connect exception ");
        closeSocket();
        throw;
    }
    m_lastConnectAttempt = nowMs();
    if (connectedAtOnce)
        onConnected();
}

void CConnection::pollConnect()
{
    if (nowMs() - m_lastConnectAttempt >= kConnectTimeoutMs)
    {
        if (connectionInfoEnabled())
            connectionLogInfo("Connecting timeout exceeded  " + m_address.toString());
        closeSocket();
        return;
    }
    bool connected = false;
    try
    {
        connected = m_socket->checkConnect();
    }
    catch (const zad::base::net::ENetException& error)
    {
        if (connectionInfoEnabled())
        {
            CStringUtf8 text("Retry connect exception  " + m_address.toString());
            text.append(", ");
            zad::base::system::appendPrintable(text, error.what());
            connectionLogInfo(text);
        }
    }
    catch (...)
    {
        if (connectionInfoEnabled())
            connectionLogInfo("Retry connect exception  " + m_address.toString());
    }
    if (connected)
    {
        onConnected();
        return;
    }
    if (socketState() == net::kSocketConnecting)
        return;
    // The attempt failed.
    closeSocket();
    ++m_quickRetries;
    if (m_quickRetries >= kQuickRetryLimit)
        m_quickRetries = 0;
}

void CConnection::handleClosed()
{
    if (!m_reconnectNow)
    {
        const bool first = m_lastDisconnectTime == kNever;
        m_lastDisconnectTime = nowMs();
        onDisconnected(first);
        if (connectionInfoEnabled())
            connectionLogInfo("Cannot connect to " + m_address.toString());
        if (first)
            m_quickRetries = kQuickRetryLimit;
        return;
    }
    const std::int64_t elapsed = nowMs() - m_lastDisconnectTime;
    if ((m_quickRetries > 0 && elapsed >= kQuickRetryMs) || elapsed >= static_cast<std::int64_t>(m_reconnectDelay) * 1000)
    {
        if (connectionInfoEnabled())
            connectionLogInfo("Try reconnect again " + m_address.toString());
        // Alternate the address families when the host has both.
        if (m_useIPv6 && m_canUseIPv4)
            m_useIPv6 = false;
        else if (!m_useIPv6 && m_canUseIPv6)
            m_useIPv6 = true;
        createSocket();
    }
}

void CConnection::onConnected()
{
    m_reconnectNow = false;
    m_lastDisconnectTime = kNever;
    m_holdOutgoing = false;
    m_sessionReady = false;
    m_loggedIn = false;
    const CStringUtf8 peer = m_socket->peerAddress();
    if (connectionInfoEnabled())
    {
        CStringUtf8 text("Connected to " + m_address.toString());
        text.append(" sid=");
        text << m_socket->handle();
        connectionLogInfo(text);
    }
    auto opened = CMessageFactory::instance().createMessage(nullptr, kConnectionOpenedType);
    opened->valueHolder<CStringUtf8>("ip").setValue(peer);
    m_incoming.push(std::move(opened));
    changeState(kEventConnected, NTConnected, false);
}

void CConnection::onDisconnected(bool first)
{
    m_reconnectNow = true;
    m_holdOutgoing = false;
    m_sessionReady = false;
    m_loggedIn = false;
    {
        zad::base::CCriticalSectionLock lock(m_lock);
        while (m_outgoing.pop())
        {
        }
    }
    m_incoming.push(CMessageFactory::instance().createMessage(nullptr, kConnectionClosedType));
    changeState(kEventClosed, NTDisconnected, first);
    if (connectionInfoEnabled())
    {
        CStringUtf8 text("Disconnected connection " + m_address.toString());
        text.append(" sid=");
        text << (m_socket ? m_socket->handle() : 0);
        connectionLogInfo(text);
    }
}

void CConnection::noteDisconnect()
{
    const std::uint32_t state = socketState();
    if (state != net::kSocketNew && state != net::kSocketClosed)
        closeSocket();
    const bool first = m_lastDisconnectTime == kNever;
    m_lastDisconnectTime = nowMs();
    onDisconnected(first);
}

void CConnection::disconnect()
{
    noteDisconnect();
}

void CConnection::reconnect()
{
    noteDisconnect();
    m_reconnectNow = false;
    m_lastConnectAttempt = nowMs() - static_cast<std::int64_t>(m_reconnectDelay) * 750;
    createSocket();
    if (connectionInfoEnabled())
        connectionLogInfo("Reconnecting to [INIT] " + m_address.toString());
}

void CConnection::changeState(std::int32_t event, std::int32_t notification, bool first)
{
    const std::int64_t now = nowMs();
    if (notification == m_lastPostedState && m_lastPostedAt != 0 && now - m_lastPostedAt < kRepeatedStateMs)
    {
        notification = 0;
    }
    else
    {
        m_lastPostedState = notification;
        m_lastPostedAt = now;
    }
    m_heldChanges.push_back(StateChange{event, notification, first});
    if (!m_holdStates)
        tell(m_owner, takeHeldStates());
}

CConnection::HeldStates CConnection::takeHeldStates()
{
    HeldStates states{m_address, m_tag, {}, {}};
    states.changes.swap(m_heldChanges);
    if (!states.changes.empty())
        states.gameTypes = gameTypes();
    return states;
}

void CConnection::tell(CClientDataModel& owner, const HeldStates& states)
{
    for (const StateChange& change : states.changes)
    {
        owner.onConnectionState(states.address, change.event);
        if (change.notification == 0)
            continue;
        const std::uint32_t referrers = owner.gameServerReferrerCount(states.address);
        // Once for the server, then once for every tournament it serves (their windows listen by
        // tournament id).
        std::vector<std::uint32_t> objects{0};
        for (const std::uint32_t tournamentId : owner.tournamentsServedAt(states.address))
            objects.push_back(tournamentId);
        for (const std::uint32_t objectId : objects)
        {
            auto notification = std::make_unique<CNotification>(change.notification);
            notification->setTag(states.tag);
            notification->setIds(states.gameTypes);
            notification->setUIntValue("referenceCount", referrers);
            if (objectId != 0)
                notification->setObjectId(objectId);
            if (change.notification == NTDisconnected && change.first)
                notification->setIntValue("firstDisconnect", 1);
            owner.notifications().push(std::move(notification));
        }
    }
}

void CConnection::queueOutgoing(std::unique_ptr<CMessage> message)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    m_outgoing.push(std::move(message));
}

std::unique_ptr<CMessage> CConnection::popIncoming()
{
    return m_incoming.pop();
}

void CConnection::clearQueues(bool keepIncoming)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    while (m_outgoing.pop())
    {
    }
    if (!keepIncoming)
        while (m_incoming.pop())
        {
        }
}

void CConnection::adoptGameTypes(const std::vector<std::uint32_t>& gameTypes)
{
    {
        zad::base::CCriticalSectionLock lock(connectionReferrerLock());
        zad::base::CCriticalSectionLock own(m_lock);
        m_gameTypes = gameTypes;
    }
    if (isConnected())
    {
        // The same code within 5 s would be swallowed: the merged referrers must hear it.
        m_lastPostedState = 0;
        onConnected();
    }
}

std::vector<std::uint32_t> CConnection::gameTypes() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_gameTypes;
}

CStringUtf8 CConnection::lastReceivedTime() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_lastReceivedTime;
}

CStringUtf8 CConnection::toString() const
{
    CStringUtf8 text("CConnection[");
    if (m_socket)
    {
        text.append("a=");
        text += m_socket->peerAddress();
        text.append(":");
        text << m_socket->peerPort();
        text.append(";lp=");
        text << m_socket->localPort();
        text.append(";sid=");
        text << m_socket->handle();
    }
    text.append("]");
    return text;
}

CStringUtf8 CConnection::messageLine(const char* prefix, const CMessage& message) const
{
    CStringUtf8 body = message.toString(m_protocolVersion);
    if (message.type() == kClientPlayNowRequestType)
        maskPlayNowPassword(body);
    CStringUtf8 text(body.size() + 96);
    text.append(prefix);
    text += m_socket->peerAddress();
    text.append(":");
    text << m_socket->peerPort();
    text.append(" ");
    text += body;
    text.append(" sid=");
    text << m_socket->handle();
    return text;
}

void CConnection::transportInMessages()
{
    for (int count = 0; count < kMaxReadsPerPass; ++count)
    {
        const std::uint32_t state = socketState();
        if (state != net::kSocketConnected && state != net::kSocketClosing)
            return;
        std::unique_ptr<CMessage> message;
        try
        {
            message = m_framer->read(*m_socket, nullptr);
        }
        catch (const EFramingLost& error)
        {
            m_framer->resetRead();
            reportTransportError("CConnection::transportInMessages()", &error);
            // No trustworthy frame boundary is left in the stream: start a fresh session.
            closeSocket();
            return;
        }
        catch (const std::exception& error)
        {
            // The framer dropped the message it could not read (an unknown type, a short body) and
            // reads on from the next one. Resetting it here would restart a WebSocket session's
            // upgrade inside the open stream.
            reportTransportError("CConnection::transportInMessages()", &error);
            return;
        }
        if (!message)
        {
            if (m_framer->isClosed())
                closeSocket();
            return;
        }
        {
            zad::base::CCriticalSectionLock lock(m_lock);
            m_lastReceivedTime = zad::base::utcNowAsString();
        }
        if (connectionInfoEnabled())
            connectionLogInfo(messageLine("RECEIVED from ", *message));
        if (message->type() == kServerVersionType)
        {
            // Later messages on this connection follow the server's version, whatever it is.
            m_protocolVersion = message->uintHolder("protocolVersion").value();
            m_framer->setProtocolVersion(m_protocolVersion);
        }
        m_owner.connectionIndicator().onMessageReceived(*message);
        m_incoming.push(std::move(message));
    }
}

void CConnection::flushOutgoing(std::int64_t untilMs)
{
    for (int round = 0; round < kMaxFinalWriteRounds && isConnected(); ++round)
    {
        transportOutMessages();
        bool left = m_framer->hasPendingWrite();
        {
            zad::base::CCriticalSectionLock lock(m_lock);
            left = left || !m_outgoing.isEmpty();
        }
        if (!left || nowMs() >= untilMs)
            return;
        // The socket takes no more for now: a moment for the peer to read.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CConnection::transportOutMessages()
{
    for (int round = 0; round < kMaxWritesPerPass; ++round)
    {
        try
        {
            if (m_framer->hasPendingWrite())
            {
                m_framer->flush(*m_socket);
                if (m_framer->hasPendingWrite())
                    return;
                continue;
            }
            std::unique_ptr<CMessage> message;
            {
                zad::base::CCriticalSectionLock lock(m_lock);
                message = m_outgoing.pop();
            }
            if (!message)
                return;
            m_framer->send(*m_socket, *message);
            if (connectionInfoEnabled())
                connectionLogInfo(messageLine("SENT to ", *message));
            m_owner.connectionIndicator().onMessageSent(*message);
        }
        catch (const std::exception& error)
        {
            m_framer->resetWrite();
            reportTransportError("CConnection::transportOutMessages()", &error);
            return;
        }
        if (!isConnected())
            return;
    }
}

}  // namespace Poker::cdm
