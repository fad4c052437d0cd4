#include "datamodel/server_cb.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "base/clock.h"
#include "base/date_time.h"
#include "base/logging/logger.h"
#include "datamodel/connection.h"
#include "datamodel/module_statics.h"
#include "datamodel/server_ref.h"
#include "datamodel/request_dispatcher.h"
#include "datamodel/request_steps.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

constexpr std::uint32_t kServerCbLoginType = 4;
constexpr std::uint32_t kLogoutType = 5;

bool serverCbInfoEnabled()
{
    return serverCBLogger().level() <= logging::kLevelInfo;
}

void serverCbLogInfo(const CStringUtf8& text)
{
    serverCBLogger().log(logging::kLevelInfo, text.c_str());
}

CStringUtf8 hexAddress(const void* object)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(object)));
    return CStringUtf8(buffer);
}

}  // namespace

CServerCB::CServerCB(CClientDataModel& owner, const CStringUtf8& tag)
    : m_owner(owner), m_tag(tag), m_releaseTimeMs(zad::base::clock::monotonicMs())
{
    if (serverCbInfoEnabled())
        serverCbLogInfo("ServerCB created this=" + hexAddress(this) + " tag=" + m_tag);
}

CServerCB::~CServerCB()
{
    zad::base::CCriticalSectionLock lock(m_lock);
    m_pending.clear();
    if (serverCbInfoEnabled())
        serverCbLogInfo("ServerCB destroyed this=" + hexAddress(this) + " tag=" + m_tag);
    m_connection.reset();
}

void CServerCB::createConnection(bool delayedStart)
{
    auto connection = std::make_unique<CConnection>(m_owner, m_tag, m_address, m_gameTypes, delayedStart);
    connection->holdStates();
    m_connection = std::move(connection);
}

void CServerCB::setAddress(const CServerAddress& address, bool delayedStart)
{
    if (address.isEmpty())
        return;
    zad::base::CCriticalSectionLock lock(m_lock);
    if (address == m_address && m_connection)
        return;
    m_address = address;
    createConnection(delayedStart);
}

void CServerCB::connect(bool delayedStart)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    if (!m_address.isEmpty() && !m_connection)
        createConnection(delayedStart);
}

void CServerCB::assignAddress(const CServerAddress& address)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    m_address = address;
}

CServerAddress CServerCB::getAddress() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_address;
}

void CServerCB::disconnect()
{
    decltype(m_connection) connection;
    {
        zad::base::CCriticalSectionLock lock(m_lock);
        if (!m_connection)
            return;
        connection = std::move(m_connection);
        m_address = CServerAddress();
    }
    // Closed outside the server's lock: telling its state reads the game servers' referrer counts
    // under their lock, which the worker takes before a server's (processAll), so closing under
    // ours from another thread could deadlock with it. Nobody else reaches the connection now.
    connection->disconnect();
    CConnection::tell(m_owner, connection->takeHeldStates());
}

void CServerCB::flushOutgoing(std::int64_t untilMs)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    if (m_connection)
        m_connection->flushOutgoing(untilMs);
}

bool CServerCB::connectedLocked() const
{
    return m_connection && m_connection->isConnected();
}

bool CServerCB::isConnected() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return connectedLocked();
}

CConnection* CServerCB::getConnection() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_connection.get();
}

zad::base::CStringUtf8 CServerCB::lastReceivedTime() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_connection ? m_connection->lastReceivedTime() : zad::base::zeroDateTime();
}

void CServerCB::reconnect()
{
    {
        zad::base::CCriticalSectionLock lock(m_lock);
        if (m_connection)
            m_connection->reconnect();
    }
    tellHeldStates();
}

void CServerCB::tellHeldStates()
{
    CConnection::HeldStates states;
    {
        zad::base::CCriticalSectionLock lock(m_lock);
        if (!m_connection)
            return;
        states = m_connection->takeHeldStates();
    }
    CConnection::tell(m_owner, states);
}

void CServerCB::send(std::unique_ptr<CMessage> message)
{
    if (!message)
        return;
    zad::base::CCriticalSectionLock lock(m_lock);
    if (connectedLocked() && m_connection->isSessionReady() && !m_connection->isHoldOutgoing())
    {
        m_connection->queueOutgoing(std::move(message));
        return;
    }
    m_pending.push_back(std::move(message));
    // Sending to a known server that has no connection connects it.
    if (!m_connection && !m_address.isEmpty())
        createConnection(false);
}

void CServerCB::sendNow(std::unique_ptr<CMessage> message)
{
    if (!message)
        return;
    zad::base::CCriticalSectionLock lock(m_lock);
    if (connectedLocked())
    {
        m_connection->queueOutgoing(std::move(message));
        return;
    }
    logging::CLogger& logger = serverCBLogger();
    if (logger.level() <= logging::kLevelWarn)
    {
        CStringUtf8 text("Trying to send to not connected server: ");
        text += requests::loggableText(*message, CConnection::kClientProtocolVersion);
        logger.log(logging::kLevelWarn, text.c_str());
    }
}

void CServerCB::flushPending()
{
    zad::base::CCriticalSectionLock lock(m_lock);
    while (!m_pending.empty())
    {
        std::unique_ptr<CMessage> message = std::move(m_pending.front());
        m_pending.pop_front();
        sendNow(std::move(message));
    }
}

void CServerCB::flushPendingThroughLogin()
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const auto login = std::find_if(m_pending.begin(), m_pending.end(),
                                    [](const std::unique_ptr<CMessage>& message) { return message->type() == kServerCbLoginType; });
    if (login == m_pending.end())
        return;
    const auto end = std::next(login);
    std::deque<std::unique_ptr<CMessage>> through;
    std::move(m_pending.begin(), end, std::back_inserter(through));
    m_pending.erase(m_pending.begin(), end);
    for (std::unique_ptr<CMessage>& message : through)
        sendNow(std::move(message));
}

std::vector<std::uint32_t> CServerCB::dropPending()
{
    zad::base::CCriticalSectionLock lock(m_lock);
    std::vector<std::uint32_t> ids;
    for (const std::unique_ptr<CMessage>& message : m_pending)
        ids.push_back(message->id());
    m_pending.clear();
    return ids;
}

std::size_t CServerCB::pendingCount() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_pending.size();
}

std::unique_ptr<CMessage> CServerCB::popReceived()
{
    // Under the lock: another thread may be replacing or deleting the connection.
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_connection ? m_connection->popIncoming() : nullptr;
}

void CServerCB::logReferrers(const char* prefix) const
{
    if (!serverCbInfoEnabled())
        return;
    CStringUtf8 text(prefix);
    text << static_cast<std::uint64_t>(m_referrers.size());
    text.append(" this=");
    text += hexAddress(this);
    text.append(" tag=");
    text += m_tag;
    text.append(" address = ");
    text += m_address.toString();
    serverCbLogInfo(text);
}

void CServerCB::addRef(CServerRef* handle)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    if (std::find(m_referrers.begin(), m_referrers.end(), handle) == m_referrers.end())
        m_referrers.push_back(handle);
    logReferrers("ServerCB addRef = ");
}

void CServerCB::releaseRef(CServerRef* handle)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const auto found = std::find(m_referrers.begin(), m_referrers.end(), handle);
    if (found != m_referrers.end())
        m_referrers.erase(found);
    // A keep-alive still running (a reserved seat) is not cut short by a passing look-up whose
    // handle is released meanwhile.
    if (m_referrers.empty())
        m_releaseTimeMs = std::max(m_releaseTimeMs, zad::base::clock::monotonicMs());
    logReferrers("ServerCB releaseRef = ");
}

std::size_t CServerCB::referrerCount() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_referrers.size();
}

bool CServerCB::isIdle() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    if (!m_referrers.empty())
        return false;
    return static_cast<double>(zad::base::clock::monotonicMs() - m_releaseTimeMs) / 1000.0 > kIdleMs / 1000.0;
}

void CServerCB::setKeepAlive(std::int32_t seconds)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    m_releaseTimeMs = zad::base::clock::monotonicMs() + static_cast<std::int64_t>(seconds) * 1000;
}


void CServerCB::sendLogin(CRequestDispatcher& dispatcher, const CStringUtf8& login, const CStringUtf8& password,
                          const CStringUtf8& tfaAuth, std::int32_t tfaType, const CStringUtf8& oldAuth,
                          void* requester, bool now)
{
    auto message = CMessageFactory::instance().createMessage(nullptr, kServerCbLoginType);
    message->valueHolder<CStringUtf8>("login").setValue(login);
    message->valueHolder<CStringUtf8>("password").setValue(password);
    message->valueHolder<CStringUtf8>("oldAuth").setValue(oldAuth);
    message->valueHolder<CStringUtf8>("tfaAuth").setValue(tfaAuth);
    message->valueHolder<int>("tfaType").setValue(tfaType);
    dispatcher.registerRequest(*this, *message, requester);
    if (now)
        sendNow(std::move(message));
    else
        send(std::move(message));
}

void CServerCB::sendLogout(CRequestDispatcher& dispatcher, void* requester)
{
    auto message = CMessageFactory::instance().createMessage(nullptr, kLogoutType);
    dispatcher.registerRequest(*this, *message, requester);
    send(std::move(message));
}

void CServerCB::detachReferrers()
{
    zad::base::CCriticalSectionLock lock(m_lock);
    for (CServerRef* handle : m_referrers)
        handle->m_server = nullptr;
    m_referrers.clear();
}

void CServerCB::mergeReference(CServerCB& other)
{
    if (&other == this)
        return;
    {
        zad::base::CCriticalSectionLock lock(m_lock);
        zad::base::CCriticalSectionLock otherLock(other.m_lock);
        if (other.m_connection && other.m_connection->isSessionReady())
        {
            const bool loginPending = other.m_connection->isHoldOutgoing();
            if (connectedLocked())
                m_connection->setHoldOutgoing(loginPending);
        }
        while (!other.m_pending.empty())
        {
            std::unique_ptr<CMessage> message = std::move(other.m_pending.front());
            other.m_pending.pop_front();
            send(std::move(message));
        }
        while (!other.m_referrers.empty())
        {
            if (serverCbInfoEnabled())
                serverCbLogInfo("ServerCB Merging reference");
            CServerRef* handle = other.m_referrers.front();
            other.releaseRef(handle);
            handle->m_server = this;
            addRef(handle);
            if (m_connection)
                m_connection->adoptGameTypes(m_gameTypes);
        }
    }
    // The merged referrers hear the connection open again, told outside the locks.
    tellHeldStates();
}

void CServerCB::processConnection()
{
    {
        zad::base::CCriticalSectionLock lock(m_lock);
        if (m_connection)
            m_connection->process();
    }
    // Outside the lock (see CConnection::holdStates); after a step that threw, on the next one.
    tellHeldStates();
}

bool CServerCB::isLoggedIn() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_connection && m_connection->isLoggedIn();
}

void CServerCB::setLoggedIn(bool value)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    if (connectedLocked())
        m_connection->setLoggedIn(value);
}

bool CServerCB::isLoginPending() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_connection && m_connection->isHoldOutgoing();
}

void CServerCB::setLoginPending(bool value)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    if (connectedLocked())
        m_connection->setHoldOutgoing(value);
}

bool CServerCB::isOpened() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_connection && m_connection->isSessionReady();
}

void CServerCB::setOpened(bool value)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    if (connectedLocked())
        m_connection->setSessionReady(value);
}

bool CServerCB::isAppServer() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_appServer;
}

void CServerCB::setAppServer(bool value)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    m_appServer = value;
}

std::uint32_t CServerCB::getKey() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_key;
}

void CServerCB::setKey(std::uint32_t key)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    m_key = key;
}

std::vector<std::uint32_t> CServerCB::getGameTypes() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_gameTypes;
}

void CServerCB::setGameTypes(std::vector<std::uint32_t> gameTypes)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    m_gameTypes = std::move(gameTypes);
}

CStringUtf8 CServerCB::toString() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    CStringUtf8 text("CServerCB[");
    if (m_connection)
        text += m_connection->toString();
    text.append("]");
    return text;
}

}  // namespace Poker::cdm
