#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "datamodel/server_address.h"

namespace Poker
{
class CMessage;
}

namespace Poker::cdm
{

class CClientDataModel;
class CConnection;
class CRequestDispatcher;
class CServerRef;

// One server the client talks to: the lobby (a member of the data model) or a game server (owned
// by the game-server set). Keeps the address, owns the connection, holds outgoing messages until
// the connection has opened and no login is pending, and counts its referrers so that game servers
// nobody uses any more can be dropped after 15 s. Every operation holds the object's re-entrant
// lock; the worker's pass over the connection too, so no other thread replaces or deletes the
// connection under it.
class CServerCB : private zad::base::NoCopy
{
public:
    static constexpr std::int64_t kIdleMs = 15000;

    CServerCB(CClientDataModel& owner, const zad::base::CStringUtf8& tag);
    // Pending messages are deleted unsent; referrers are not told.
    ~CServerCB();

    // An empty address is ignored; the same address with a connection changes nothing; otherwise
    // a new connection replaces the old one (first attempt in the next pass, or about half the
    // reconnect delay later with delayedStart).
    void setAddress(const CServerAddress& address, bool delayedStart);
    // Creates the connection when the address is known and there is none.
    void connect(bool delayedStart);
    void assignAddress(const CServerAddress& address);
    CServerAddress getAddress() const;
    // Disconnects and deletes the connection and forgets the address; nothing without one.
    void disconnect();
    // Writes what the connection holds queued, up to the monotonic time untilMs (CConnection::
    // flushOutgoing); nothing without a connection.
    void flushOutgoing(std::int64_t untilMs);
    bool isConnected() const;
    CConnection* getConnection() const;
    // The connection's last-received date-time text; the zero date-time without a connection.
    zad::base::CStringUtf8 lastReceivedTime() const;
    // Has the connection close and open again (a quarter of the reconnect delay later); nothing
    // without one.
    void reconnect();

    // Straight to the connection when it is connected, opened and no login is pending; otherwise
    // held (and a known but unconnected server starts connecting).
    void send(std::unique_ptr<CMessage> message);
    // To the connection at once when connected, else deleted with the warning
    // "Trying to send to not connected server: ".
    void sendNow(std::unique_ptr<CMessage> message);
    // The held messages, oldest first, through sendNow.
    void flushPending();
    // The held messages up to and including the first login, oldest first, through sendNow;
    // what follows the login stays held for its answer. Nothing without a held login.
    void flushPendingThroughLogin();
    // Deletes the held messages; their ids in order.
    std::vector<std::uint32_t> dropPending();
    std::size_t pendingCount() const;
    // The next received message, or null.
    std::unique_ptr<CMessage> popReceived();

    void addRef(CServerRef* handle);
    void releaseRef(CServerRef* handle);
    std::size_t referrerCount() const;
    // No referrer for more than 15 s (a release time in the future keeps it alive).
    bool isIdle() const;
    void setKeepAlive(std::int32_t seconds);
    // Moves the other object's login-pending flag, held messages and referrers onto this one;
    // the caller then deletes the other.
    void mergeReference(CServerCB& other);
    // Unbinds every referrer (each then holds none), so a handle released after the server is
    // gone touches nothing; called just before the server is deleted.
    void detachReferrers();

    // Login with these credentials, registered with the dispatcher under this server and the
    // requester before it goes; at once with now, else through send.
    void sendLogin(CRequestDispatcher& dispatcher, const zad::base::CStringUtf8& login,
                   const zad::base::CStringUtf8& password, const zad::base::CStringUtf8& tfaAuth,
                   std::int32_t tfaType, const zad::base::CStringUtf8& oldAuth, void* requester, bool now);
    // Logout, registered the same way, through send.
    void sendLogout(CRequestDispatcher& dispatcher, void* requester);

    // One worker pass over the connection; nothing without one.
    void processConnection();

    bool isLoggedIn() const;
    void setLoggedIn(bool value);
    bool isLoginPending() const;
    void setLoginPending(bool value);
    bool isOpened() const;
    void setOpened(bool value);
    bool isAppServer() const;
    void setAppServer(bool value);
    std::uint32_t getKey() const;
    void setKey(std::uint32_t key);
    std::vector<std::uint32_t> getGameTypes() const;
    void setGameTypes(std::vector<std::uint32_t> gameTypes);
    const zad::base::CStringUtf8& getTag() const noexcept { return m_tag; }
    // "CServerCB[" + the connection's text + "]".
    zad::base::CStringUtf8 toString() const;

private:
    void createConnection(bool delayedStart);
    bool connectedLocked() const;
    // Tells the connection's held changes of state, outside the lock.
    void tellHeldStates();
    void logReferrers(const char* prefix) const;

    mutable zad::base::CCriticalSection m_lock;
    CClientDataModel& m_owner;
    zad::base::CStringUtf8 m_tag;
    std::vector<CServerRef*> m_referrers;
    std::int64_t m_releaseTimeMs;  // monotonic
    std::vector<std::uint32_t> m_gameTypes;
    bool m_appServer = false;
    std::uint32_t m_key = 0;
    CServerAddress m_address;
    std::unique_ptr<CConnection> m_connection;
    std::deque<std::unique_ptr<CMessage>> m_pending;
};

}  // namespace Poker::cdm
