#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "base/system/runnable.h"
#include "base/system/thread.h"
#include "config/currency_cache.h"
#include "config/id_hash.h"
#include "config/mini_config.h"
#include "datamodel/connection_indicator.h"
#include "datamodel/countries_cache.h"
#include "datamodel/game_servers.h"
#include "datamodel/notification_queue.h"
#include "datamodel/player_state.h"
#include "datamodel/request_dispatcher.h"
#include "datamodel/server_address.h"
#include "datamodel/server_cb.h"
#include "datamodel/server_info_list.h"
#include "datamodel/session_flags.h"
#include "datamodel/small_caches.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/records/fast_message_info.h"
#include "protocol/records/player_level_info.h"
#include "protocol/records/table_info.h"

namespace Poker
{
class CMessage;
class CPlayerInTournamentInfo;
class CTournamentInfoEx;
}

namespace Poker::cdm
{

class IExternalWorker;

// The client's model of its sessions with the room. It owns the worker thread that runs all
// network traffic in passes of 20 ms, the notification queue through which everything it learns
// reaches the user interface, the server-sent configuration and the caches that windows read as
// copies. Built by the application core when it starts, destroyed when it stops; every window
// holds a pointer to it. Operations other than run are called from any thread and take the
// locks they need.
class CClientDataModel : public zad::base::system::IRunnable, private zad::base::NoCopy
{
public:
    // Builds the model and connects to the lobby at that address on the worker's first pass.
    CClientDataModel(const CServerAddress& lobbyAddress, const zad::base::CStringUtf8& clientCertificate,
                     const zad::base::CStringUtf8& caCertificate);
    // Builds the model without a lobby: the worker runs and connects nothing until the lobby is
    // given with connectToLobby.
    CClientDataModel(const zad::base::CStringUtf8& clientCertificate, const zad::base::CStringUtf8& caCertificate);
    // Stops the worker (it finishes its pass and disconnects everything), then releases the
    // members in reverse order; notifications still queued are deleted undelivered. Failures are
    // logged in "CDM", never thrown.
    ~CClientDataModel() override;

    // The worker loop: a pass every 20 ms until the destructor asks it to stop.
    std::int32_t run() override;

    // The queue into which every producer posts; the notification pump drains it.
    CNotificationQueue& notifications() noexcept { return m_notifications; }

    // Sets (or, with null, clears) the work run once per pass. Setting returns once a work call
    // of the previous worker that is running on the worker thread has returned, so that a pump
    // being destroyed is never called again; from the worker thread itself it returns at once.
    void setExternalWorker(IExternalWorker* worker);

    // Keep-alive pings after keepAliveSeconds of silence, when enabled (off until the application
    // core enables it).
    void setKeepAliveEnabled(bool enabled) noexcept { m_keepAliveEnabled.store(enabled); }
    bool isKeepAliveEnabled() const noexcept { return m_keepAliveEnabled.load(); }
    std::int32_t keepAliveSeconds() const noexcept { return m_keepAliveSeconds.load(); }
    // Silence in seconds before a ping; also the longest a ping waits for its answer.
    void setKeepAliveInterval(std::int32_t seconds) noexcept { m_keepAliveSeconds.store(seconds); }
    // One keep-alive check of a server: nothing when it is not connected or a ping to it is
    // pending; otherwise a ClientPing when nothing was received for keepAliveSeconds (or ever, or
    // with force).
    void keepAlive(CServerCB& server, CRequestDispatcher& dispatcher, bool force);
    // Registers a ClientPing without requester on the server's dispatcher and sends it.
    void requestClientPing(CServerCB& server);

    // The dispatchers of the lobby and of every game server, built by the constructor.
    CRequestDispatcher& lobbyDispatcher() noexcept { return *m_lobbyDispatcher; }
    CRequestDispatcher& gameDispatcher() noexcept { return *m_gameDispatcher; }
    // Notification 78 ("intParam" = flag, "tag" = text) when the mini-config names an
    // "AddressResolverURL" service; nothing otherwise.
    void notifyAddressResolver(std::int32_t flag, const zad::base::CStringUtf8& text);

    // Announces one received message as NTMessageReceived: "objectId" = the server's key, "tag" =
    // its tag, the server's game types and a copy of the message; a TableEvent also carries
    // "isFastFoldTable" (1 when the cached table has the fast-fold flag, 0 otherwise and for a
    // table not cached). Runs before the message's handler, so sinks see it first.
    void announceReceived(std::uint32_t serverKey, const zad::base::CStringUtf8& tag,
                          const std::vector<std::uint32_t>& gameTypes, const CMessage& message);

    // Gives the lobby's address to a model built without one; it connects in the next pass.
    void connectToLobby(const CServerAddress& address);
    CServerCB& lobbyServer() noexcept { return m_lobbyServer; }

    // Intake of everything one server's connection has received: each message is announced, then
    // handed to the dispatcher, then deleted.
    void receive(CServerCB& server, CRequestDispatcher& dispatcher);

    // A connection's socket changed to connecting (3), connected (4) or closed (6). On 6 the
    // requests pending on that address end (notification 12 only).
    void onConnectionState(const CServerAddress& address, std::int32_t state);
    // Referrers of the game server at that address; 0 for the lobby and for unknown addresses.
    std::uint32_t gameServerReferrerCount(const CServerAddress& address) const;

    // Sorts a tournament's entries into their standings (CTournamentEntryRanking), naming players
    // by display name when the mini-config says so.
    void rankTournamentEntries(const CTournamentInfoEx& tournament,
                               std::vector<CPlayerInTournamentInfo>& entries) const;

    // The money type amounts are shown in; '_' until one is set.
    std::int32_t getDisplayMoneyType() const;

    CExchangeRatesCache& exchangeRates() noexcept { return m_exchangeRates; }
    CChatFloodControl& chatFloodControl() noexcept { return m_chatFloodControl; }
    CPlayerTablesLookups& playerTables() noexcept { return m_playerTables; }
    CTournamentSubscribers& tournamentSubscriptions() noexcept { return m_tournamentSubscriptions; }
    CLobbySessionState& lobbySessionState() noexcept { return m_lobbySessionState; }
    CPlayerState& playerState() noexcept { return m_playerState; }
    const CPlayerState& playerState() const noexcept { return m_playerState; }
    CCountriesCache& countries() noexcept { return m_countries; }
    CTablesCache& tables() noexcept { return m_tables; }
    CTournamentsCache& tournaments() noexcept { return m_tournamentsCache; }
    CServerInfoList& serverInfoList() noexcept { return m_serverInfoList; }
    CGameServers& gameServers() noexcept { return m_gameServers; }
    // Asks the lobby for the active game servers unless such a request is already pending.
    void requestActiveServers();
    // The logged-in player's id (0 when none) and security permissions, from the player state.
    std::uint32_t currentPlayerId() const { return m_playerState.getPlayerId(); }
    bool hasSecurityPermission(std::int32_t permission) const { return m_playerState.hasPermission(permission); }

    CMiniConfig& miniConfig() noexcept { return m_miniConfig; }
    const CMiniConfig& miniConfig() const noexcept { return m_miniConfig; }
    CCurrencyCache& currencies() noexcept { return m_currencies; }
    // Fed by every connection; its level is read by the lobby and the tables.
    CConnectionIndicator& connectionIndicator() noexcept { return m_connectionIndicator; }
    const zad::base::CStringUtf8& clientCertificate() const noexcept { return m_clientCertificate; }
    const zad::base::CStringUtf8& caCertificate() const noexcept { return m_caCertificate; }

    // Read by the notification sinks: logged in, the account's name, the authorization flag.
    CSessionFlags& sessionFlags() noexcept { return m_sessionFlags; }
    const CSessionFlags& sessionFlags() const noexcept { return m_sessionFlags; }

    // The flag bit of a table description that marks a fast-fold table.
    static constexpr std::uint32_t kFastFoldTableFlag = 0x100;
    // Message type of TableEvent.
    static constexpr std::uint32_t kTableEventType = 26;
    static constexpr std::int32_t kDefaultKeepAliveSeconds = 30;
    static constexpr std::int32_t kConnectionClosedState = 6;
    static constexpr int kPassPauseMs = 20;
    static constexpr std::uint32_t kGetActiveServersType = 189;

private:
    void construct(const CServerAddress* lobbyAddress);
    // Seeds the random generator, builds the lobby's then the game servers' dispatcher, registers
    // every handler and jitters the keep-alive interval.
    void registerHandlers();
    // One pass of the worker loop, without its pause.
    void runPass();
    void runExternalWorker();
    void disconnectAll();
    // The cached description of a table; a default one for a table the model does not hold.
    CTableInfo cachedTableInfo(std::uint32_t tableId) const;

    // Members in construction order; the destructor releases them in reverse.
    zad::base::system::CThread m_thread;
    std::atomic<bool> m_stopRequested{false};
    mutable zad::base::CCriticalSection m_lock;
    zad::base::CStringUtf8 m_lastSessionToken;
    // Emptied by the destructor before the servers their requests refer to go.
    std::unique_ptr<CRequestDispatcher> m_lobbyDispatcher;
    std::unique_ptr<CRequestDispatcher> m_gameDispatcher;
    CServerCB m_lobbyServer;
    bool m_clientConfigured = false;
    std::atomic<IExternalWorker*> m_externalWorker{nullptr};
    std::atomic<std::int32_t> m_keepAliveSeconds{kDefaultKeepAliveSeconds};
    CNotificationQueue m_notifications;
    std::unordered_map<std::uint32_t, CTableInfo, CIdHash> m_pendingGoToTables;
    CMiniConfig m_miniConfig;
    CLobbySessionState m_lobbySessionState;
    CPlayerState m_playerState;
    CCountriesCache m_countries;
    CTablesCache m_tables;
    CTournamentsCache m_tournamentsCache;
    CServerInfoList m_serverInfoList;
    CGameServers m_gameServers;
    CPlayerTablesLookups m_playerTables;
    CTournamentSubscribers m_tournamentSubscriptions;
    std::atomic<bool> m_keepAliveEnabled{false};
    // The notification sinks' session facts.
    CSessionFlags m_sessionFlags;
    bool m_handHistoryEnabled = false;
    zad::base::CStringUtf8 m_handHistoryFolder;
    std::int32_t m_handHistoryDays = -1;
    CCurrencyCache m_currencies;
    CExchangeRatesCache m_exchangeRates;
    CConnectionIndicator m_connectionIndicator;
    std::map<std::uint32_t, CPlayerLevelInfo> m_playerLevels;
    std::map<std::uint32_t, CFastMessageInfo> m_fastMessages;
    zad::base::CStringUtf8 m_clientCertificate;
    zad::base::CStringUtf8 m_caCertificate;
    bool m_hasGeoLocation = false;
    double m_latitude = 0;
    double m_longitude = 0;
    CChatFloodControl m_chatFloodControl;
    std::int32_t m_displayMoneyType = '_';

    // Held by the worker around each work call, so that clearing the worker can wait for it.
    std::mutex m_externalWorkMutex;
    std::atomic<std::thread::id> m_workerThreadId{};
};

}  // namespace Poker::cdm
