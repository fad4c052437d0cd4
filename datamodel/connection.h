#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "datamodel/server_address.h"
#include "protocol/records/message_list.h"

namespace zad::base::net
{
class CSSLContext;
class ISocket;
}
namespace Poker
{
class CMessage;
class IDistiler;
}

namespace Poker::cdm
{

class CClientDataModel;

// One connection of the client to one server (the lobby or a game server): the socket (TLS, or
// plain TCP when the configuration says so), the framer (raw, or inside WebSocket frames), the
// messages waiting to be written and the received ones waiting for the worker. Its server object
// (CServerCB) creates and deletes it and steps it once per worker pass with process(): connect,
// the 20 s connect limit, reading and writing, and after a loss a retry 1 s later or after the
// reconnect delay. Opening and loss reach the worker as ConnectionOpened and ConnectionClosed,
// the user interface as notifications 1, 2 and 3. Intervals run on the monotonic clock of
// base/clock.h.
class CConnection : private zad::base::NoCopy
{
public:
    static constexpr std::uint32_t kClientProtocolVersion = 248;
    static constexpr std::int64_t kConnectTimeoutMs = 20000;
    static constexpr std::int64_t kQuickRetryMs = 1000;
    static constexpr std::int32_t kQuickRetryLimit = 5;
    static constexpr std::int64_t kRepeatedStateMs = 5000;
    // At most this many messages are read in one pass; the rest wait for the next.
    static constexpr int kMaxReadsPerPass = 1000;
    static constexpr int kMaxWritesPerPass = 1000;

    // Builds the connection in the new state; delayFirstAttempt makes the first attempt wait
    // about half the reconnect delay. Errors of the client certificate texts reach the caller.
    CConnection(CClientDataModel& owner, const zad::base::CStringUtf8& tag, const CServerAddress& address,
                std::vector<std::uint32_t> gameTypes, bool delayFirstAttempt);
    ~CConnection();

    // One step of the state machine, on the worker thread. Exceptions of starting a connect and
    // of reading and writing reach the caller.
    void process();

    void queueOutgoing(std::unique_ptr<CMessage> message);
    // The next received message (ConnectionOpened and ConnectionClosed included), or null.
    std::unique_ptr<CMessage> popIncoming();
    bool isConnected() const;
    // Closes the socket unless it is new or closed, then reports the loss.
    void disconnect();
    // Closes and opens again a quarter of the reconnect delay later (after a request time-out).
    void reconnect();
    void clearQueues(bool keepIncoming);
    // Takes over the game types of a merged server object; when connected, runs the connected
    // handling again so that the new referrers see the connection open.
    void adoptGameTypes(const std::vector<std::uint32_t>& gameTypes);
    // "CConnection[a=<peer>:<port>;lp=<local port>;sid=<handle>]".
    zad::base::CStringUtf8 toString() const;

    void transportInMessages();
    void transportOutMessages();
    // Writes what is queued while the connection stays up, until nothing is left, the monotonic
    // clock reaches untilMs or kMaxFinalWriteRounds rounds have gone: the last messages of a model
    // that stops go out before it closes its connections.
    void flushOutgoing(std::int64_t untilMs);
    static constexpr int kMaxFinalWriteRounds = 500;

    // The three session flags, all cleared on connect and on loss; set by the server object.
    bool isSessionReady() const noexcept { return m_sessionReady.load(); }
    void setSessionReady(bool value) noexcept { m_sessionReady.store(value); }
    bool isHoldOutgoing() const noexcept { return m_holdOutgoing.load(); }
    void setHoldOutgoing(bool value) noexcept { m_holdOutgoing.store(value); }
    bool isLoggedIn() const noexcept { return m_loggedIn.load(); }
    void setLoggedIn(bool value) noexcept { m_loggedIn.store(value); }

    // The UTC date-time text of the last message read; the zero date-time before the first.
    zad::base::CStringUtf8 lastReceivedTime() const;
    const CServerAddress& address() const noexcept { return m_address; }
    const zad::base::CStringUtf8& tag() const noexcept { return m_tag; }
    std::vector<std::uint32_t> gameTypes() const;
    std::int32_t reconnectDelay() const noexcept { return m_reconnectDelay; }
    std::int32_t quickRetries() const noexcept { return m_quickRetries; }
    std::uint32_t socketState() const;
    bool isUsingIPv6() const noexcept { return m_useIPv6; }
    bool isWebSocketFraming() const noexcept { return m_webSocketFraming; }
    std::uint32_t protocolVersion() const noexcept { return m_protocolVersion; }

    // A change of state for the model (CClientDataModel::onConnectionState) and its listeners.
    struct StateChange
    {
        std::int32_t event;
        std::int32_t notification;  // 0: the same as just posted, not posted again
        bool first;
    };
    struct HeldStates
    {
        CServerAddress address;
        zad::base::CStringUtf8 tag;
        std::vector<std::uint32_t> gameTypes;
        std::vector<StateChange> changes;
    };
    // Telling a change reads the game servers' and the dispatchers' locks, which come before a
    // server's: a connection stepped under its server's lock holds its changes, and the server
    // tells them once it has let go of its lock.
    void holdStates() noexcept { m_holdStates = true; }
    HeldStates takeHeldStates();
    static void tell(CClientDataModel& owner, const HeldStates& states);

private:
    void createSocket();
    void startConnect();
    void pollConnect();
    void handleClosed();
    void onConnected();
    void onDisconnected(bool first);
    void noteDisconnect();
    void changeState(std::int32_t event, std::int32_t notification, bool first);
    void closeSocket();
    zad::base::CStringUtf8 messageLine(const char* prefix, const CMessage& message) const;

    mutable zad::base::CCriticalSection m_lock;
    std::int32_t m_reconnectDelay = 5;
    CMessageList m_outgoing;
    CMessageList m_incoming;
    std::unique_ptr<zad::base::net::CSSLContext> m_sslContext;
    CServerAddress m_address;
    bool m_canUseIPv4 = true;
    bool m_canUseIPv6 = false;
    bool m_useIPv6 = false;
    std::unique_ptr<zad::base::net::ISocket> m_socket;
    std::unique_ptr<IDistiler> m_framer;
    bool m_webSocketFraming = false;
    // Set by the worker when the server announces its version; read from any thread.
    std::atomic<std::uint32_t> m_protocolVersion{kClientProtocolVersion};
    CClientDataModel& m_owner;
    zad::base::CStringUtf8 m_tag;
    std::vector<std::uint32_t> m_gameTypes;
    bool m_reconnectNow = false;
    // Monotonic milliseconds; kNever when there was none.
    std::int64_t m_lastConnectAttempt;
    std::int64_t m_lastDisconnectTime;
    zad::base::CStringUtf8 m_lastReceivedTime;
    std::atomic<bool> m_holdOutgoing{false};
    std::atomic<bool> m_sessionReady{false};
    std::atomic<bool> m_loggedIn{false};
    std::int32_t m_quickRetries = 0;
    std::int32_t m_lastPostedState = 0;
    std::int64_t m_lastPostedAt = 0;
    bool m_holdStates = false;
    std::vector<StateChange> m_heldChanges;
};

}  // namespace Poker::cdm
