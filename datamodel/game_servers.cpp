/*
 * Owns the connections to the game servers and finds, creates, merges and drops the one that
 * serves a table or a tournament. A lookup tries the key first, then takes a server id from the
 * tables or tournaments cache, turns it into an address through the server info list and searches
 * the set for that address. A server whose address is not known yet waits in the set as a
 * placeholder. m_lock guards the set and comes after the locks of caches and dispatchers, so calls
 * that reach those are made without it. Servers taken out of the set end in dispose.
 */
#include "datamodel/game_servers.h"

#include <algorithm>

#include "base/exception.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/module_statics.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/request_steps.h"
#include "datamodel/server_cb.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/protocol_version.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

constexpr std::uint32_t kSoftLogoutType = 638;

void gameServersLogLine(std::int32_t level, const CStringUtf8& text)
{
    logging::CLogger& logger = gameServersLogger();
    if (logger.level() <= level)
        logger.log(level, text.c_str());
}

CStringUtf8 decimal(std::uint32_t value)
{
    CStringUtf8 text;
    text << value;
    return text;
}

// Puts the id into the localised text. As it never returns, callers may go on as if their handle
// were set.
[[noreturn]] void throwLocalised(const char* key, std::uint32_t id)
{
    throw zad::base::ELogicError(CStringBundle::globalTextWithArg(key, decimal(id).c_str()));
}

}  // namespace

CGameServers::CGameServers(CClientDataModel& owner) : m_owner(owner) {}

CGameServers::~CGameServers()
{
    CCriticalSectionLock lock(m_lock);
    // Handles may outlive the set, so each server lets go of its referrers before it is deleted.
    for (auto& server : m_servers)
        server->detachReferrers();
    m_servers.clear();
}

// Returns a snapshot of counted handles taken under the lock, so callers can loop over it and call
// the servers with the lock released. Servers added afterwards are not in it.
std::vector<CServerRef> CGameServers::getServers() const
{
    CCriticalSectionLock lock(m_lock);
    std::vector<CServerRef> servers;
    for (const auto& server : m_servers)
        servers.emplace_back(server.get());
    return servers;
}

std::size_t CGameServers::size() const
{
    CCriticalSectionLock lock(m_lock);
    return m_servers.size();
}

std::size_t CGameServers::referrerCount(const CServerAddress& address) const
{
    CCriticalSectionLock lock(m_lock);
    for (const auto& server : m_servers)
    {
        if (server->getAddress() == address)
            return server->referrerCount();
    }
    // The same 0 is given for an unknown address and for a server nobody refers to.
    return 0;
}

std::uint32_t CGameServers::keyAt(const CServerAddress& address) const
{
    CCriticalSectionLock lock(m_lock);
    for (const auto& server : m_servers)
    {
        if (server->getAddress() == address)
            return server->getKey();
    }
    // 0 also is the key of servers that were created for an address alone, so it does not prove
    // that the address is missing.
    return 0;
}

CServerRef CGameServers::findByAddress(const CServerAddress& address) const
{
    CCriticalSectionLock lock(m_lock);
    for (const auto& server : m_servers)
    {
        if (server->getAddress() == address)
            return CServerRef(server.get());
    }
    return CServerRef();
}

// Keys need not be unique, since servers created for an address alone carry 0. The first match in
// the order of insertion wins; without one the handle is empty.
CServerRef CGameServers::findByKey(std::uint32_t key) const
{
    CCriticalSectionLock lock(m_lock);
    for (const auto& server : m_servers)
    {
        if (server->getKey() == key)
            return CServerRef(server.get());
    }
    return CServerRef();
}

CServerRef CGameServers::getAppServer() const
{
    CCriticalSectionLock lock(m_lock);
    for (const auto& server : m_servers)
    {
        if (server->isAppServer())
            return CServerRef(server.get());
    }
    return CServerRef();
}

CServerRef CGameServers::getAppServerOrThrow() const
{
    CServerRef server = getAppServer();
    if (!server)
        throw zad::base::ELogicError(CStringBundle::getGlobalText("error-message.cant-determine-appserver"));
    return server;
}

CServerRef CGameServers::createServer(const CServerAddress& address, std::uint32_t key, bool connect,
                                      bool delayedStart)
{
    // An address that is already in the set yields the existing server, which keeps its own key;
    // the key and connect arguments count only for a new one.
    if (CServerRef existing = findByAddress(address))
    {
        if (!existing->isConnected())
            existing->setAddress(address, delayedStart);
        return existing;
    }
    auto created = std::make_unique<CServerCB>(m_owner, "game");
    // Address and key are set before the server joins the set, so no lookup from another thread
    // sees it half filled.
    created->assignAddress(address);
    created->setKey(key);
    // The handle is taken before ownership moves into the vector. It stays good there, because the
    // vector moves the owning pointers and not the servers.
    CServerRef server(created.get());
    {
        CCriticalSectionLock lock(m_lock);
        m_servers.push_back(std::move(created));
    }
    // Connects after the lock is released, since a change of connection state is told to the
    // dispatchers, whose locks come first.
    if (connect)
        server->connect(delayedStart);
    gameServersLogLine(logging::kLevelInfo,
            CStringUtf8("CServerCB for ") + address.toString() + " created. server=" + server->toString());
    return server;
}

// Adds a server that has no address yet and is not told to connect. With a tournament's id as key,
// findByKey leads later calls to this same server until its address is known.
CServerRef CGameServers::placeholder(std::uint32_t key)
{
    auto created = std::make_unique<CServerCB>(m_owner, "game");
    created->setKey(key);
    CServerRef server(created.get());
    CCriticalSectionLock lock(m_lock);
    m_servers.push_back(std::move(created));
    return server;
}

// The caches are asked with the set's lock released: their locks come before it.
CServerRef CGameServers::getServerForTable(std::uint32_t tableId) const
{
    if (CServerRef server = findByKey(tableId))
        return server;
    std::uint32_t tournamentId = 0;
    std::uint32_t serverId = 0;
    {
        CTablesCache& tables = m_owner.tables();
        CCriticalSectionLock lock(tables.lock());
        // The entry belongs to the cache and may be used only under the cache's lock, so the two
        // ids are copied out and the rest works on the copies.
        const CTableEntry* table = tables.findTable(tableId);
        if (table == nullptr)
            return CServerRef();
        tournamentId = table->permanent.m_tour;
        serverId = table->state.m_gameServerId;
    }
    // A tournament's table is served by the tournament's server, so the table's own server id is
    // ignored.
    if (tournamentId != 0)
        return getServerForTournament(tournamentId);
    const CServerInfoEntry entry = m_owner.serverInfoList().findById(serverId);
    // An entry with id 0 means that the list does not know the server. This case is logged,
    // whereas an unknown table returns an empty handle silently.
    if (entry.m_id == 0)
    {
        gameServersLogLine(logging::kLevelWarn, CStringUtf8("getServerForTable not found serverId=") + decimal(serverId) +
                                         " for tableId=" + decimal(tableId));
        return CServerRef();
    }
    return findByAddress(entry.address);
}

CServerRef CGameServers::getServerForTableOrThrow(std::uint32_t tableId) const
{
    CServerRef server = getServerForTable(tableId);
    if (!server)
        throwLocalised("error-message.cant-determine-table", tableId);
    return server;
}

// Always returns a server: the one found, connected if need be; else the tournament's; else a new
// one for the listed address; and as the last resort a placeholder.
CServerRef CGameServers::getOrCreateServerForTable(std::uint32_t tableId)
{
    if (CServerRef server = getServerForTable(tableId))
    {
        if (!server->isConnected())
        {
            server->connect(false);
            m_owner.notifications().post(NTGameServersChanged);
        }
        return server;
    }
    // The empty handle above does not tell why the search failed, so the cache is read again to
    // separate an unknown table from one whose server is merely not in the set.
    bool known = false;
    std::uint32_t tournamentId = 0;
    std::uint32_t serverId = 0;
    {
        CTablesCache& tables = m_owner.tables();
        CCriticalSectionLock lock(tables.lock());
        if (const CTableEntry* table = tables.findTable(tableId))
        {
            known = true;
            tournamentId = table->permanent.m_tour;
            serverId = table->state.m_gameServerId;
        }
    }
    if (known && tournamentId != 0)
        return getOrCreateServerForTournament(tournamentId);
    if (known)
    {
        const CServerInfoEntry entry = m_owner.serverInfoList().findById(serverId);
        // Key 0 leaves the new server to be found by its address, not by this table's id.
        if (entry.m_id != 0)
            return createServer(entry.address, 0, true, false);
    }
    // The active-servers answer gives the placeholder its address.
    CServerRef server = placeholder(0);
    // Asked only once the placeholder is in the set, so that the answer finds it there.
    m_owner.requestActiveServers();
    return server;
}

// Works like the search for a table: by key, then from the tournament's server id to an address.
// The handle is empty when a link of that chain is missing.
CServerRef CGameServers::getServerForTournament(std::uint32_t tournamentId) const
{
    if (CServerRef server = findByKey(tournamentId))
        return server;
    std::uint32_t serverId = 0;
    {
        CTournamentsCache& tournaments = m_owner.tournaments();
        CCriticalSectionLock lock(tournaments.lock());
        const CTournamentEntry* tournament = tournaments.find(tournamentId);
        if (tournament == nullptr)
            return CServerRef();
        serverId = tournament->record.m_gameServerId;
    }
    const CServerInfoEntry entry = m_owner.serverInfoList().findById(serverId);
    if (entry.m_id == 0)
        return CServerRef();
    return findByAddress(entry.address);
}

CServerRef CGameServers::getServerForTournamentOrThrow(std::uint32_t tournamentId) const
{
    CServerRef server = getServerForTournament(tournamentId);
    if (!server)
        throwLocalised("error-message.cant-determine-tournament", tournamentId);
    return server;
}

CServerRef CGameServers::getOrCreateServerForTournament(std::uint32_t tournamentId)
{
    if (CServerRef server = getServerForTournament(tournamentId))
    {
        // A server that is already connected is reported as resolved at once. One that is not is
        // only told to connect, and no notice is sent from here.
        if (server->isConnected())
            m_owner.notifications().push(std::make_unique<CNotification>(NTTournamentServerResolved, tournamentId));
        else
            server->connect(false);
        return server;
    }
    std::uint32_t serverId = 0;
    {
        CTournamentsCache& tournaments = m_owner.tournaments();
        CCriticalSectionLock lock(tournaments.lock());
        if (const CTournamentEntry* tournament = tournaments.find(tournamentId))
            serverId = tournament->record.m_gameServerId;
    }
    // 0 stands both for a tournament the cache does not know and for one without a server. Either
    // way the placeholder takes the tournament's id as key, and resolveTournamentServer can fill
    // it in later.
    if (serverId != 0)
        return resolveTournamentServer(tournamentId, serverId, true, false);
    return placeholder(tournamentId);
}

// 1. a placeholder and a server of the address: the placeholder merges into the latter;
// 2. the same server both ways: it; 3. only the placeholder: it gets the address and keeps its
// key; 4. only the server of the address: it. Neither: a new server of the address.
CServerRef CGameServers::resolveTournamentServer(std::uint32_t tournamentId, std::uint32_t serverId, bool connect,
                                                 bool delayedStart)
{
    // Both searches are made before anything changes, as the pair of results selects the case. If
    // key 7001 leads to a placeholder and the address to a running connection, they differ and are
    // merged.
    CServerRef byKey = findByKey(tournamentId);
    const CServerInfoEntry entry = m_owner.serverInfoList().findById(serverId);
    CServerRef byAddress = findByAddress(entry.address);

    CServerRef result;
    if (byKey && byAddress && byKey.get() != byAddress.get())
    {
        std::unique_ptr<CServerCB> doomed;
        {
            CCriticalSectionLock lock(m_lock);
            CServerCB* merged = byKey.get();
            // The lock was free since findByKey, so the server may have left the set meanwhile; it
            // is searched again by pointer before it is taken out.
            auto position = std::find_if(m_servers.begin(), m_servers.end(),
                                         [merged](const std::unique_ptr<CServerCB>& server) { return server.get() == merged; });
            if (position == m_servers.end())
                throw zad::base::ELogicError(CStringBundle::getGlobalText("error-message.merge-unknown"));
            // Once out of the set it can no longer be looked up, while doomed keeps it alive for
            // the merge.
            doomed = std::move(*position);
            m_servers.erase(position);
        }
        // Merged outside the set's lock: the surviving connection tells its state again, which
        // reaches the dispatchers (see CConnection::holdStates). Moves our own handle too: byKey
        // points at the surviving server from here on.
        try
        {
            byAddress->mergeReference(*doomed);
        }
        catch (...)
        {
            // A failed merge leaves the server outside the set already, so it is given up here
            // just as after a successful one, and the error goes on to the caller.
            CCriticalSectionLock lock(m_lock);
            doomed->detachReferrers();
            dispose(std::move(doomed));
            throw;
        }
        CCriticalSectionLock lock(m_lock);
        doomed->detachReferrers();
        dispose(std::move(doomed));
        result = byAddress;
    }
    else if (byKey && byAddress)
    {
        result = byKey;
    }
    else if (byKey)
    {
        // Only the address is filled in. The key stays, so findByKey with the tournament's id goes
        // on finding this server.
        byKey->assignAddress(entry.address);
        result = byKey;
    }
    else if (byAddress)
    {
        result = byAddress;
    }
    else
    {
        result = createServer(entry.address, 0, connect, delayedStart);
    }
    // createServer has already dealt with connecting a new server, so only servers that were found
    // are handled here, and only if the caller wants a connection.
    if (byKey || byAddress)
    {
        if (connect && !result->isConnected())
            result->setAddress(entry.address, delayedStart);
    }
    // Sent in all cases, also when the connection is not up yet: the notice says that the server
    // is known, not that it is connected.
    m_owner.notifications().push(std::make_unique<CNotification>(NTTournamentServerResolved, tournamentId));
    return result;
}

bool CGameServers::isAppServerConnected() const
{
    CServerRef server = getAppServer();
    // The handle is tested first, so a missing server simply counts as not connected.
    return server && server->isConnected();
}

bool CGameServers::isTableServerConnected(std::uint32_t tableId) const
{
    CServerRef server = getServerForTable(tableId);
    return server && server->isConnected();
}

bool CGameServers::isTournamentServerConnected(std::uint32_t tournamentId) const
{
    CServerRef server = getServerForTournament(tournamentId);
    return server && server->isConnected();
}

void CGameServers::processAll()
{
    walk(false);
}

void CGameServers::processReceived()
{
    walk(true);
}

// Outside the set's lock: a connection's change of state is told to the dispatchers and the
// handlers look servers up under the dispatcher's lock, both of which come before the set's. A
// server taken out of the set meanwhile (merged away, dropped, destroyed) is skipped but kept
// until the walk ends, so the one being stepped or read is never deleted under it. No reference
// is taken: that would restart the servers' idle time on every pass.
void CGameServers::walk(bool receive)
{
    struct Walk
    {
        explicit Walk(CGameServers& set) : m_set(set)
        {
            // Counting the walk and copying the pointers happen under one hold of the lock. Any
            // server of this list that is removed later therefore meets m_walking above 0 in
            // dispose and is kept.
            CCriticalSectionLock lock(m_set.m_lock);
            ++m_set.m_walking;
            for (const auto& server : m_set.m_servers)
                servers.push_back(server.get());
        }
        ~Walk()
        {
            std::vector<std::unique_ptr<CServerCB>> disposed;
            {
                CCriticalSectionLock lock(m_set.m_lock);
                // Walks may overlap: if two run, the first to end leaves the count at 1 and
                // deletes nothing, and the last one takes the whole list.
                if (--m_set.m_walking == 0)
                    disposed.swap(m_set.m_disposed);
            }
            // Deleted outside the lock; nothing reaches them any more.
        }
        bool present(const CServerCB* server) const
        {
            CCriticalSectionLock lock(m_set.m_lock);
            // Compares pointers only and does not touch the server behind the one passed in.
            return std::any_of(m_set.m_servers.begin(), m_set.m_servers.end(),
                               [server](const std::unique_ptr<CServerCB>& held) { return held.get() == server; });
        }

        CGameServers& m_set;
        std::vector<CServerCB*> servers;
    };
    Walk walk(*this);
    for (CServerCB* server : walk.servers)
    {
        // Asked again before each server, since handling an earlier one may have removed this one.
        // If it is removed during its own turn, m_disposed keeps it until the walk ends.
        if (!walk.present(server))
            continue;
        if (receive)
            m_owner.receive(*server, m_owner.gameDispatcher());
        else
            server->processConnection();
    }
}

// Call it with m_lock held, as it reads m_walking and may add to m_disposed, and only after
// detachReferrers. When no walk is running, the server is deleted as the parameter goes out of
// scope.
void CGameServers::dispose(std::unique_ptr<CServerCB> server)
{
    if (server && m_walking > 0)
        m_disposed.push_back(std::move(server));
}

// The idle server leaves the set under its lock and is disconnected outside it: telling the
// disconnect reaches the dispatchers and reads the tournaments cache (the tournaments it served),
// whose locks come before the set's. Nobody else reaches it meanwhile: it had no handle and is no
// longer listed.
void CGameServers::killIdleConnections()
{
    // Drops at most one idle server per call; further ones wait for the next call.
    std::unique_ptr<CServerCB> server;
    {
        CCriticalSectionLock lock(m_lock);
        auto idle = std::find_if(m_servers.begin(), m_servers.end(),
                                 [](const std::unique_ptr<CServerCB>& held) { return held->isIdle(); });
        if (idle == m_servers.end())
            return;
        server = std::move(*idle);
        m_servers.erase(idle);
    }
    gameServersLogLine(logging::kLevelInfo,
            CStringUtf8("Before server->disconnect() from killIdleConnections. server=") + server->toString());
    server->disconnect();
    // The lock is taken again for dispose, now that the disconnect has been told.
    CCriticalSectionLock lock(m_lock);
    server->detachReferrers();
    dispose(std::move(server));
}

// The servers stay in the set and can be connected again, unlike in destroyAll.
void CGameServers::disconnectAll()
{
    // A disconnect reaches the dispatchers, whose lock comes before the set's: the servers are
    // disconnected outside it, each held by a reference meanwhile.
    for (const CServerRef& server : getServers())
    {
        gameServersLogLine(logging::kLevelInfo,
                CStringUtf8("Before server->disconnect() from disconnectAll. server=") + server->toString());
        server->disconnect();
    }
}

// Each server is given the same untilMs, not a share of it.
void CGameServers::flushAllOutgoing(std::int64_t untilMs)
{
    // Outside the set's lock, as the disconnect.
    for (const CServerRef& server : getServers())
        server->flushOutgoing(untilMs);
}

// Taken out of the set under its lock, disconnected outside it (see killIdleConnections).
void CGameServers::destroyAll()
{
    std::vector<std::unique_ptr<CServerCB>> servers;
    {
        CCriticalSectionLock lock(m_lock);
        // The swap empties the set in one step, so a lookup made while the disconnects are being
        // told finds none of these servers.
        servers.swap(m_servers);
    }
    for (auto& server : servers)
    {
        gameServersLogLine(logging::kLevelInfo,
                CStringUtf8("Before server->disconnect() from destroyAll. server=") + server->toString());
        server->disconnect();
    }
    CCriticalSectionLock lock(m_lock);
    for (auto& server : servers)
    {
        // Handles still held at this point are only worth a warning; they are cut off and the
        // server goes all the same.
        if (server->referrerCount() != 0)
        {
            gameServersLogLine(logging::kLevelWarn, CStringBundle::getGlobalText("error-message.try-delete-server"));
            // A handle released later must not reach the deleted server.
            server->detachReferrers();
        }
        dispose(std::move(server));
    }
}

void CGameServers::loginAll(const CStringUtf8& login, const CStringUtf8& password, void* requester)
{
    for (CServerRef& server : getServers())
    {
        // Servers that are not connected or already logged in are passed over, so repeating the
        // call does not log in twice on the same connection.
        if (!server->isConnected() || server->isLoggedIn())
            continue;
        const CStringUtf8 oldAuth = m_owner.miniConfig().previousAuthentication();
        server->sendLogin(m_owner.gameDispatcher(), login, password, CStringUtf8(), '_', oldAuth, requester, true);
        // Marks only the servers that were just sent a login; the ones passed over keep their flag
        // as it is.
        server->setLoginPending(true);
    }
}

void CGameServers::logoutAll(void* requester)
{
    for (CServerRef& server : getServers())
    {
        // Only a connected server with a login has anything to log out from.
        if (server->isConnected() && server->isLoggedIn())
            server->sendLogout(m_owner.gameDispatcher(), requester);
    }
}

void CGameServers::softLogoutAll()
{
    for (CServerRef& server : getServers())
    {
        if (!server->isConnected() || !server->isLoggedIn())
            continue;
        auto message = CMessageFactory::instance().createMessage(nullptr, kSoftLogoutType);
        // Registered before sending for two reasons: a quick answer then finds its request, and
        // the send takes the message over, so it could not be read afterwards.
        m_owner.gameDispatcher().registerRequest(*server.get(), *message, nullptr);
        server->send(std::move(message));
    }
}

void CGameServers::sendClientVersion()
{
    for (CServerRef& server : getServers())
    {
        if (!server->isConnected())
            continue;
        // The message is built anew for each server. A login is not required here, only a
        // connection.
        server->sendNow(requests::clientVersionMessage());
    }
}

}  // namespace Poker::cdm
