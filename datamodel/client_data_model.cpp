/*
 * Runs the client's data model around one worker thread. Construction wires up the handlers,
 * tables and currency source before that thread starts; run() then repeats runPass(), which keeps
 * the lobby connection alive, serves the connections, hands received lobby messages first to the
 * notification queue and then to a dispatcher, and checks pending requests. One dispatcher keeps
 * the lobby's requests, the other those of the game servers. Other threads share state with the
 * worker through atomics, locks and the external-work mutex. The destructor joins the worker
 * before the servers are destroyed.
 */
#include "datamodel/client_data_model.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

#include "base/clock.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "base/logging/logger.h"
#include "base/system/type_name.h"
#include "config/random_between.h"
#include "datamodel/connection.h"
#include "datamodel/external_worker.h"
#include "datamodel/hand_history_writer.h"
#include "datamodel/message_handlers.h"
#include "datamodel/module_statics.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_address.h"
#include "datamodel/tournament_entry_ranking.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_event.h"
#include "protocol/records/tournament_info_ex.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

// prefix + " Exception <type> caught. Message: <text>" at the level, when "CDM" admits it.
void logException(std::uint32_t level, const char* prefix, const std::exception* error) noexcept
{
    try
    {
        logging::CLogger& logger = cdmLogger();
        if (logger.level() > static_cast<std::int32_t>(level))
            return;
        CStringUtf8 text(256);
        text.append(prefix);
        zad::base::system::appendCaught(text, error);
        logger.log(level, text.c_str());
    }
    catch (...)
    {
        // A failing log line must not stop the worker or the teardown.
    }
}

std::uint32_t secondsNow()
{
    return static_cast<std::uint32_t>(zad::base::clock::utcNowSeconds());
}

// The keep-alive jitter: a value between a and 1.25 a, rounded.
std::int32_t jitteredKeepAlive(std::int32_t seconds)
{
    // For 60 seconds the bounds are 60 and 75, and the drawn value is rounded to the nearest
    // second. For 0 the bounds coincide, so b is returned without drawing from an empty range.
    const double a = seconds;
    const double b = a * 1.25;
    const double value = a < b ? randomBetween(a, b) : b;
    return static_cast<std::int32_t>(std::lround(value));
}

}  // namespace

// m_thread receives the model while other members are still being built, so it must not run yet;
// construct() starts it as its last step. The flood control's callbacks capture the model and ask
// for the player and permissions only when called.
CClientDataModel::CClientDataModel(const CServerAddress& lobbyAddress, const CStringUtf8& clientCertificate,
                                   const CStringUtf8& caCertificate)
    : m_thread(this), m_lobbyServer(*this, "lobby"), m_tournamentsCache(m_notifications),
      m_gameServers(*this),
      m_clientCertificate(clientCertificate),
      m_caCertificate(caCertificate),
      m_chatFloodControl([this] { return currentPlayerId(); },
                         [this](std::int32_t permission) { return hasSecurityPermission(permission); })
{
    construct(&lobbyAddress);
}

// Leaves the lobby without an address. The worker starts all the same, and connectToLobby() can
// supply the address later.
CClientDataModel::CClientDataModel(const CStringUtf8& clientCertificate, const CStringUtf8& caCertificate)
    : m_thread(this), m_lobbyServer(*this, "lobby"), m_tournamentsCache(m_notifications),
      m_gameServers(*this),
      m_clientCertificate(clientCertificate),
      m_caCertificate(caCertificate),
      m_chatFloodControl([this] { return currentPlayerId(); },
                         [this](std::int32_t permission) { return hasSecurityPermission(permission); })
{
    construct(nullptr);
}

void CClientDataModel::construct(const CServerAddress* lobbyAddress)
{
    m_tables.setTableServer([this](std::uint32_t tableId) { return m_gameServers.getServerForTable(tableId); });
    CCurrencySourceHolder::setSource(&m_currencySource);
    // Has to come before the thread starts, since runPass() dereferences both dispatchers without
    // checking them.
    registerHandlers();
    setClubLobbyLists(&m_clubs);
    constructGames();
    // Hands the player plays are written to the player's own hand-history folder when the
    // export is switched on.
    installHandHistoryExport(*this, [this] { return getPlayerHandHistoryFolder(); });
    if (lobbyAddress != nullptr)
        connectToLobby(*lobbyAddress);
    // Only now may the worker read the members.
    m_thread.start();
}

CClientDataModel::~CClientDataModel()
{
    {
        // The application server's reference goes first, before its server may.
        zad::base::CCriticalSectionLock lock(m_appServerLock);
        m_appServerRef = CServerRef();
    }
    // The worker looks at the flag once per pass, so the join below waits for the current pass,
    // its pause and the final flush in run().
    m_stopRequested.store(true);
    try
    {
        // The worker finishes its pass and disconnects everything before it returns.
        m_thread.join();
    }
    catch (const std::exception& error)
    {
        logException(logging::kLevelError, "Destroying:", &error);
    }
    try
    {
        // No failure replies: the worker is gone and nobody waits for them. The pending requests
        // and the wait-list references let their servers go before the servers are destroyed.
        for (auto* dispatcher : {m_lobbyDispatcher.get(), m_gameDispatcher.get()})
        {
            if (dispatcher != nullptr)
                dispatcher->clearPendingRequests();
        }
        m_tables.releaseAllWaitListServers();
        m_gameServers.destroyAll();
    }
    catch (const std::exception& error)
    {
        logException(logging::kLevelWarn, "Destroying:", &error);
    }
    catch (...)
    {
        logException(logging::kLevelWarn, "Destroying:", nullptr);
    }
    // Only our own registration goes: another model may hold the holder.
    if (CCurrencySourceHolder::source() == &m_currencySource)
        CCurrencySourceHolder::setSource(nullptr);
}

void CClientDataModel::registerHandlers()
{
    seedRandomGenerator(secondsNow());
    m_lobbyDispatcher = std::make_unique<CRequestDispatcher>(*this);
    m_gameDispatcher = std::make_unique<CRequestDispatcher>(*this);
    registerHandlerTable(*m_lobbyDispatcher, *m_gameDispatcher);
    m_keepAliveSeconds.store(jitteredKeepAlive(m_keepAliveSeconds.load()));
}

std::int32_t CClientDataModel::run()
{
    // Lets setExternalWorker() recognise a call made on this thread, where waiting for the mutex
    // could block forever.
    m_workerThreadId.store(std::this_thread::get_id());
    seedRandomGenerator(secondsNow());
    while (!m_stopRequested.load())
    {
        try
        {
            runPass();
        }
        catch (const std::exception& error)
        {
            logException(logging::kLevelError, "", &error);
        }
        catch (...)
        {
            logException(logging::kLevelError, "", nullptr);
        }
        // Also after a failed pass: a failure that repeats must not turn the worker into a spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(kPassPauseMs));
    }
    try
    {
        // What was sent before the stop goes out before the connections close (the tables the
        // program leaves as it ends), for at most kFinalWriteMs in all.
        const std::int64_t until = zad::base::clock::monotonicMs() + kFinalWriteMs;
        // Both flushes share one deadline, so the lobby gets only the time the game servers leave
        // over.
        m_gameServers.flushAllOutgoing(until);
        m_lobbyServer.flushOutgoing(until);
        disconnectAll();
    }
    catch (const std::exception& error)
    {
        logException(logging::kLevelWarn, "Termination:", &error);
    }
    catch (...)
    {
        logException(logging::kLevelWarn, "Termination:", nullptr);
    }
    return 0;
}

// Received messages are dispatched before the pending requests are checked, so an answer taken in
// during this pass is handled first. An exception in one step skips the rest of the pass; run()
// logs it and begins again at the top after the pause.
void CClientDataModel::runPass()
{
    if (m_keepAliveEnabled.load())
        keepAlive(m_lobbyServer, *m_lobbyDispatcher, false);
    m_lobbyServer.processConnection();
    receive(m_lobbyServer, *m_lobbyDispatcher);
    m_gameServers.processAll();
    m_gameServers.processReceived();
    m_gameServers.killIdleConnections();
    m_lobbyDispatcher->checkRequests();
    m_gameDispatcher->checkRequests();
    runExternalWorker();
}

// Empties the server's queue. A message is taken out before it is handled, so one whose handler
// throws is not tried again, while those behind it wait for the next pass.
void CClientDataModel::receive(CServerCB& server, CRequestDispatcher& dispatcher)
{
    while (std::unique_ptr<CMessage> message = server.popReceived())
    {
        announceReceived(server.getKey(), server.getTag(), server.getGameTypes(), *message);
        dispatcher.dispatchMessage(server, *message);
    }
}

void CClientDataModel::setKeepAliveInterval(std::int32_t seconds)
{
    m_keepAliveSeconds.store(jitteredKeepAlive(seconds));
}

// Pings a server that has been silent for the interval. The silence starts as the largest 32-bit
// value, which reaches any interval, and is replaced by the measured one only when the call is not
// forced and something has been received. With an interval of 70, 69.9 seconds count as 69 and
// send nothing. Even a forced call does nothing while disconnected or while a ping is pending.
void CClientDataModel::keepAlive(CServerCB& server, CRequestDispatcher& dispatcher, bool force)
{
    if (!server.isConnected() || dispatcher.isPingPending(&server))
        return;
    const CStringUtf8 last = server.lastReceivedTime();
    std::int64_t elapsed = std::numeric_limits<std::int32_t>::max();
    if (!force && last != zad::base::zeroDateTime())
        elapsed = zad::base::timeDiffMs(zad::base::utcNowAsString(), last) / 1000;
    if (elapsed >= m_keepAliveSeconds.load())
        requestClientPing(server);
}

// The server object itself, not its address, decides which dispatcher keeps the ping. Registration
// comes before the send, because the send takes the message away and an answer must find its
// request recorded.
void CClientDataModel::requestClientPing(CServerCB& server)
{
    CRequestDispatcher& dispatcher = &server == &m_lobbyServer ? *m_lobbyDispatcher : *m_gameDispatcher;
    auto ping = CMessageFactory::instance().createMessage(nullptr, CRequestDispatcher::kClientPingType);
    dispatcher.registerRequest(server, *ping, nullptr);
    server.send(std::move(ping));
}

void CClientDataModel::notifyAddressResolver(std::int32_t flag, const CStringUtf8& text)
{
    if (m_miniConfig.httpEndpointUrl("AddressResolverURL").empty())
        return;
    auto notification = std::make_unique<CNotification>(NTAddressResolver);
    notification->setIntParam(flag);
    notification->setTag(text);
    m_notifications.push(std::move(notification));
}

void CClientDataModel::connectToLobby(const CServerAddress& address)
{
    // The lobby's own entry of the server list: id 0, kind "lobby".
    m_serverInfoList.update(Poker::CServerInfo(), "lobby", address);
    m_lobbyServer.setAddress(address, false);
}

// Every state is recorded, but requests are dropped only when a connection with a non-empty
// address closes. The lobby's address selects the lobby dispatcher and any other the game
// dispatcher, so the other one's requests stay pending.
void CClientDataModel::onConnectionState(const CServerAddress& address, std::int32_t state)
{
    m_serverInfoList.setState(address, state);
    if (state != kConnectionClosedState || address.isEmpty())
        return;
    // Dropped, not failed: no reply is made up for a lost connection.
    CRequestDispatcher& dispatcher = address == m_lobbyServer.getAddress() ? *m_lobbyDispatcher : *m_gameDispatcher;
    std::vector<std::uint32_t> ids;
    dispatcher.collectRequestsForAddress(address, ids);
    dispatcher.removeRequests(ids);
}

std::uint32_t CClientDataModel::gameServerReferrerCount(const CServerAddress& address) const
{
    if (address.isEmpty() || address == m_lobbyServer.getAddress())
        return 0;
    return static_cast<std::uint32_t>(m_gameServers.referrerCount(address));
}

std::vector<std::uint32_t> CClientDataModel::tournamentsServedAt(const CServerAddress& address) const
{
    std::vector<std::uint32_t> ids;
    if (address.isEmpty() || address == m_lobbyServer.getAddress())
        return ids;
    ids = m_tournamentsCache.getRunningTournamentsOnServer(m_serverInfoList.findByAddress(address).m_id);
    const std::uint32_t key = m_gameServers.keyAt(address);
    // The game server's key joins the list only when there is one and it is not listed yet:
    // running tournaments 5 and 7 with key 7 stay as they are, while key 9 gives 5, 7, 9.
    if (key != 0 && std::find(ids.begin(), ids.end(), key) == ids.end())
        ids.push_back(key);
    return ids;
}

void CClientDataModel::runExternalWorker()
{
    // Loaded under the mutex: once setExternalWorker has waited for it, the old worker is never
    // called again.
    std::lock_guard<std::mutex> running(m_externalWorkMutex);
    if (IExternalWorker* worker = m_externalWorker.load())
        worker->work();
}

void CClientDataModel::disconnectAll()
{
    m_gameServers.disconnectAll();
    m_lobbyServer.disconnect();
}

// While such a request is pending nothing is sent and the new message is simply destroyed, so
// repeated calls do not pile up.
void CClientDataModel::requestActiveServers()
{
    auto request = CMessageFactory::instance().createMessage(nullptr, kGetActiveServersType);
    if (m_lobbyDispatcher->registerRequestUnlessPending(m_lobbyServer, *request, nullptr))
        m_lobbyServer.send(std::move(request));
}

void CClientDataModel::setExternalWorker(IExternalWorker* worker)
{
    // Stored before the mutex is taken, so a pass that starts meanwhile already loads the new
    // pointer. When this returns on another thread, the model no longer uses the old worker. A
    // call on the worker thread returns without waiting, because runExternalWorker() may hold the
    // mutex on that very thread.
    m_externalWorker.store(worker);
    if (std::this_thread::get_id() == m_workerThreadId.load())
        return;
    // Wait for a work call that began before the store.
    std::lock_guard<std::mutex> wait(m_externalWorkMutex);
}

void CClientDataModel::announceReceived(std::uint32_t serverKey, const CStringUtf8& tag,
                                        const std::vector<std::uint32_t>& gameTypes, const CMessage& message)
{
    auto notification = std::make_unique<CNotification>(NTMessageReceived, serverKey);
    notification->setTag(tag);
    notification->setIds(gameTypes);
    // The fast-fold mark is looked up in the table cache now, before the message is dispatched, so
    // receivers get the table's state as it was on arrival.
    if (message.type() == kTableEventType)
    {
        const std::uint32_t tableId = message.holderAs<CSelfHolder<CTableEvent>>("event").value().m_tableId;
        const bool fastFold = (cachedTableInfo(tableId).m_flags & kFastFoldTableFlag) != 0;
        notification->setIntValue("isFastFoldTable", fastFold ? 1 : 0);
    }
    // The queue gets its own copy, because receive() still needs the original for the dispatcher
    // and destroys it afterwards.
    notification->setMessage(message.clone());
    m_notifications.push(std::move(notification));
}

CTableInfo CClientDataModel::cachedTableInfo(std::uint32_t tableId) const
{
    return m_tables.getTableInfo(tableId);
}

// Sorts the caller's vector in place. std::sort does not keep the order of entries that compare
// equal, so any tie-break that matters has to be part of the ranking.
void CClientDataModel::rankTournamentEntries(const CTournamentInfoEx& tournament,
                                             std::vector<CPlayerInTournamentInfo>& entries) const
{
    const bool useDisplayName = m_miniConfig.get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
    std::sort(entries.begin(), entries.end(), CTournamentEntryRanking(tournament, useDisplayName));
}

std::int32_t CClientDataModel::getDisplayMoneyType() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_displayMoneyType;
}

}  // namespace Poker::cdm
