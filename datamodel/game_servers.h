#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "datamodel/server_address.h"
#include "datamodel/server_ref.h"

namespace Poker::cdm
{

class CClientDataModel;
class CServerCB;

// The game servers of the session: finds the server of a table or tournament, creates servers on
// demand (a placeholder while the address is not known yet), merges a placeholder into the server
// of its address, drives the connections, drops idle servers and broadcasts to every server.
// Look-ups hand out a CServerRef: a server referenced is never idle, and a merge moves the
// reference onto the surviving server, so a caller may use its server until it lets the
// reference go, whatever the worker does meanwhile. Lock order: tables cache, tournaments cache,
// this set, a server, a second server; the server list innermost.
class CGameServers : private zad::base::NoCopy
{
public:
    explicit CGameServers(CClientDataModel& owner);
    // Deletes what destroyAll left (nothing, normally).
    ~CGameServers();

    std::vector<CServerRef> getServers() const;
    std::size_t size() const;
    // Referrers of the server of that address (0 when none), without taking a reference.
    std::size_t referrerCount(const CServerAddress& address) const;
    // Key of the server of that address (0 when none), without taking a reference: the worker
    // telling a connection's state must neither count as a referrer nor restart the idle time.
    std::uint32_t keyAt(const CServerAddress& address) const;
    CServerRef findByAddress(const CServerAddress& address) const;
    CServerRef findByKey(std::uint32_t key) const;
    CServerRef getAppServer() const;
    // ELogicError with "error-message.cant-determine-appserver" when none.
    CServerRef getAppServerOrThrow() const;

    CServerRef createServer(const CServerAddress& address, std::uint32_t key, bool connect, bool delayedStart);

    CServerRef getServerForTable(std::uint32_t tableId) const;
    // ELogicError with "error-message.cant-determine-table" (the id) when none.
    CServerRef getServerForTableOrThrow(std::uint32_t tableId) const;
    // Never unbound: an unknown table gets a placeholder and the lobby is asked for its servers.
    CServerRef getOrCreateServerForTable(std::uint32_t tableId);
    CServerRef getServerForTournament(std::uint32_t tournamentId) const;
    CServerRef getServerForTournamentOrThrow(std::uint32_t tournamentId) const;
    CServerRef getOrCreateServerForTournament(std::uint32_t tournamentId);
    // Binds a tournament to the server the lobby named for it (see the four cases in the source).
    CServerRef resolveTournamentServer(std::uint32_t tournamentId, std::uint32_t serverId, bool connect,
                                       bool delayedStart);

    bool isAppServerConnected() const;
    bool isTableServerConnected(std::uint32_t tableId) const;
    bool isTournamentServerConnected(std::uint32_t tournamentId) const;

    // Worker pass: the connections, then what they received, then at most one idle server.
    void processAll();
    void processReceived();
    void killIdleConnections();
    void disconnectAll();
    // Each server writes what its connection holds queued, up to the monotonic time untilMs.
    void flushAllOutgoing(std::int64_t untilMs);
    void destroyAll();

    // Every connected server not logged in yet gets a Login (with the previous session's
    // authentication) at once and holds its other messages until the answer.
    void loginAll(const zad::base::CStringUtf8& login, const zad::base::CStringUtf8& password, void* requester);
    // Logout to every connected server that is logged in.
    void logoutAll(void* requester);
    void softLogoutAll();
    void sendClientVersion();

private:
    CServerRef placeholder(std::uint32_t key);
    // Steps every server's connection, or reads what each received, outside the lock.
    void walk(bool receive);
    // Deletes a server taken out of the set (the lock held), or keeps it until the walks, which
    // use servers outside the lock, have ended.
    void dispose(std::unique_ptr<CServerCB> server);

    CClientDataModel& m_owner;
    mutable zad::base::CCriticalSection m_lock;
    std::vector<std::unique_ptr<CServerCB>> m_servers;
    std::size_t m_walking = 0;  // walks running now
    std::vector<std::unique_ptr<CServerCB>> m_disposed;
};

}  // namespace Poker::cdm
