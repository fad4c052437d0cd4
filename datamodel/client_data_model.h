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
#include "datamodel/client_data_model_currency_source.h"
#include "datamodel/connection_indicator.h"
#include "datamodel/countries_cache.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/notification_queue.h"
#include "datamodel/player_state.h"
#include "datamodel/request_dispatcher.h"
#include "datamodel/server_address.h"
#include "datamodel/server_cb.h"
#include "datamodel/server_info_list.h"
#include "datamodel/small_caches.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "datamodel/user_account_info.h"
#include "protocol/records/fast_message_info.h"
#include "protocol/records/player_level_info.h"
#include "protocol/records/player_option_info.h"
#include "protocol/records/table_info.h"

namespace Poker
{
class CCurrencyInfo;
class CMessage;
class CPlayerInTournamentInfo;
class CTournamentInfo;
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
    // Silence in seconds before a ping (the seconds jittered up to a quarter more); also the
    // longest a ping waits for its answer.
    void setKeepAliveInterval(std::int32_t seconds);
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

    // ---- The player's account, the session's reset, player queries, settings, device identity.
    // Account requests (account_requests.cpp): all to the lobby through the lobby dispatcher,
    // registered with the requester; none of them logs, failures reach the caller.
    // Stores the credentials, queues Login (with lastSessionToken as "oldAuth"), marks the
    // lobby's login pending while it is connected and reports the position to the lobby.
    void login(const zad::base::CStringUtf8& login, const zad::base::CStringUtf8& password,
               const zad::base::CStringUtf8& tfaAuth, std::int32_t tfaType, void* requester);
    // Forgets the credentials and the session; Logout to the lobby and to every game server
    // where a login holds, nothing elsewhere.
    void logout(void* requester);
    // "bonusCode" is the program configuration's when it has one; the language is the bundle's.
    void requestRegister(const CUserAccountInfo& account, const zad::base::CStringUtf8& password,
                         std::uint32_t referrerPlayerId, void* requester);
    void requestActivateAccountByNick(const zad::base::CStringUtf8& nick, const zad::base::CStringUtf8& activationCode,
                                      void* requester);
    void requestResendActivationCode(const zad::base::CStringUtf8& nick, const zad::base::CStringUtf8& password,
                                     void* requester);
    void requestChangePassword(const zad::base::CStringUtf8& oldPassword, const zad::base::CStringUtf8& newPassword,
                               void* requester);
    void requestChangeEMail(const zad::base::CStringUtf8& eMail, void* requester);
    void requestChangeMailingAddress(const zad::base::CStringUtf8& firstName, const zad::base::CStringUtf8& lastName,
                                     const zad::base::CStringUtf8& address, const zad::base::CStringUtf8& city,
                                     const zad::base::CStringUtf8& zipCode, std::uint32_t countryId,
                                     const zad::base::CStringUtf8& state, const zad::base::CStringUtf8& phoneNumber,
                                     void* requester);
    // An empty language is sent as "en".
    void requestChangeNotificationDetails(const zad::base::CStringUtf8& language, bool sendInfoNotifications,
                                          bool sendSystemNotifications, void* requester);
    void requestFullPlayerOptionsList(void* requester);
    // CustomOptionsQuery 'R': one record per key, in order, values empty.
    void requestReadPlayerOption(const zad::base::CStringUtf8& key, void* requester);
    void requestReadPlayerOptions(const std::vector<zad::base::CStringUtf8>& keys, void* requester);
    // CustomOptionsQuery 'I' with the value as text: numbers in decimal, true "1", false "0".
    void requestSetPlayerOption(const zad::base::CStringUtf8& key, const zad::base::CStringUtf8& value,
                                void* requester);
    // A literal text stays a text (it would otherwise be taken for a bool).
    void requestSetPlayerOption(const zad::base::CStringUtf8& key, const char* value, void* requester);
    void requestSetPlayerOption(const zad::base::CStringUtf8& key, std::int32_t value, void* requester);
    void requestSetPlayerOption(const zad::base::CStringUtf8& key, std::uint32_t value, void* requester);
    void requestSetPlayerOption(const zad::base::CStringUtf8& key, std::int64_t value, void* requester);
    void requestSetPlayerOption(const zad::base::CStringUtf8& key, double value, void* requester);
    void requestSetPlayerOption(const zad::base::CStringUtf8& key, bool value, void* requester);
    void requestSetPlayerOptions(const std::vector<Poker::CPlayerOptionInfo>& options, void* requester);
    void requestPlayerLimits(std::int32_t moneyType, void* requester);
    void requestChangePlayerLimits(std::int32_t operation, bool active, std::int32_t moneyType, std::int64_t value,
                                   void* requester);
    void requestBalance(void* requester);
    void requestPlayerBalanceWithTableStacks(std::int32_t moneyType, void* requester);
    // Always play money ('P').
    void requestAddPlayMoney(void* requester);
    void requestRefreshExternalPlayerBalances(void* requester);
    void requestMoneyTransferToPlayer(std::int64_t amount, const zad::base::CStringUtf8& playerNick,
                                      std::int32_t moneyType, const zad::base::CStringUtf8& notes, void* requester);
    // Nothing while a GetCurrencyList is pending.
    void requestCurrencyList(void* requester);
    void requestCurrencyExchangeRateList(void* requester);
    void requestAppWillBeClosed(void* requester);

    // The login state: credentials, configured and logged-in flags, the session's data.
    CLoginState& loginState() noexcept { return m_loginState; }
    const CLoginState& loginState() const noexcept { return m_loginState; }
    // The previous session's token, sent as "oldAuth" with every lobby Login; the application
    // core sets it at start, the session reset refreshes it from the mini-config.
    zad::base::CStringUtf8 lastSessionToken() const;
    void setLastSessionToken(const zad::base::CStringUtf8& token);

    // Session reset (session_reset.cpp), worker thread, from the lobby's handlers.
    // The lobby connection was lost: resetPlayer, the login state reset, the tournaments' live
    // data dropped (one notification 36 when any was held).
    void resetOnDisconnect();
    // Drops a pending lobby login with its held messages; when a player was logged in, clears
    // the player state and posts 15 (with "oauth_access_token" and "oauth_identity_provider"
    // when the player signed in through a social account).
    void resetPlayer();

    // Player queries (player_queries.cpp): any thread; missing data gives defaults, never throws
    // for it.
    Poker::CPlayerLevelInfo getPlayerLevelInfo() const;
    Poker::CPlayerLevelInfo getPlayerLevelInfoById(std::uint32_t levelId) const;
    // The preferred currency while logged in, when the cache holds it active; else 0.
    std::uint32_t getPlayerCurrencyId() const;
    zad::base::CStringUtf8 getPlayerCurrencyIsoCode() const;
    // 1 for tournament and fast-fold tables and the Chinese-poker games; else the currency's
    // no-funds threshold of the table's money type.
    std::int64_t getNoFundsThreshold(const Poker::CTableInfoPermanent& table, std::int32_t gameType) const;
    // The currency of the display money type; the fallback when there is none.
    Poker::CCurrencyInfo getDisplayCurrency(const Poker::CCurrencyInfo& fallback) const;
    // The positive real-money balances, ", " between; else the preferred currency's balance;
    // else a zero in 'R'.
    zad::base::CStringUtf8 getBalanceText() const;
    zad::base::CStringUtf8 getCurrencyLabel(bool useFormat, bool usePlayerCurrency, const zad::base::CStringUtf8& suffix,
                                            const zad::base::CStringUtf8& fallback) const;
    bool isRealMoneyVisible() const;
    // Another player's name cut to the configured number of code points, "*" for the rest.
    zad::base::CStringUtf8 anonymizedName(std::uint32_t playerId, const zad::base::CStringUtf8& name) const;
    zad::base::CStringUtf8 chooseDisplayName(const zad::base::CStringUtf8& nick,
                                             const zad::base::CStringUtf8& displayName) const;
    std::map<std::uint32_t, Poker::CFastMessageInfo> getFastMessages() const;
    // Whether to offer paying in the player's own currency: it differs from the money type's,
    // the balance does not cover amount + fee and a rate from the own currency is known.
    bool getExchangeRateOffer(std::int32_t moneyType, std::int64_t amount, std::int64_t fee,
                              CCurrencyExchangeRateInfoEx& rate) const;
    bool getTournamentExchangeRate(const Poker::CTournamentInfo& tournament, CCurrencyExchangeRateInfoEx& rate) const;
    bool getTableExchangeRate(const Poker::CTableInfoPermanent& table, std::int64_t amount,
                              CCurrencyExchangeRateInfoEx& rate) const;

    // Settings (model_settings.cpp).
    // Stores the display money type and sends it to every connected server, under the lock.
    void setDisplayMoneyType(std::int32_t moneyType);
    // Stored under the location lock (re-entrant; the position reports take it too).
    void setGeoLocation(double latitude, double longitude);
    zad::base::CCriticalSection& locationLock() noexcept { return m_locationLock; }
    void setHandHistoryOptions(bool enabled, const zad::base::CStringUtf8& folder, std::int32_t days);
    zad::base::CStringUtf8 getHandHistoryFolder() const;
    // The folder, "/", the login name made one safe file-name part, "/"; empty when no folder
    // is set.
    zad::base::CStringUtf8 getPlayerHandHistoryFolder() const;

    // Pending-request queries: where 0 both dispatchers, 1 the lobby's, 2 the game servers'.
    bool isRequestPending(std::uint32_t type, std::int32_t where) const;
    bool isRequestPendingFor(std::uint32_t type, std::uint32_t value, const char* fieldName, std::int32_t where) const;
    bool isRequestPendingForText(std::uint32_t type, const zad::base::CStringUtf8& text, const char* fieldName,
                                 std::int32_t where) const;
    bool isRequestPendingForKeys(std::uint32_t type, std::uint32_t value1, const char* name1, std::uint32_t value2,
                                 const char* name2, std::int32_t where) const;
    bool isTableRequestPending(std::uint32_t type, std::uint32_t tableId) const;
    bool isTableEntryRequestPending(std::uint32_t type, std::uint32_t tableId, std::uint32_t playerEntryIdx) const;
    bool isTableEntryRequestPendingWith(std::uint32_t type, std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                        const char* fieldName, std::uint32_t value) const;
    bool hasPendingRequests(std::int32_t where) const;

    // Keeps the description that came with GoToTable until the table's window takes it.
    void setPendingGoToTable(const Poker::CTableInfo& info);
    // The description that came with GoToTable, taken once; it joins the tables cache when the
    // cache lacks the table.
    bool takePendingGoToTable(std::uint32_t tableId, Poker::CTableInfo& info);
    // "TemplateTableId=..;PossibleMoneyTypes=..;PlayerCash=..;SortBy=.." and ";Password=.." when
    // one is given. A password holding ";" would add fields: refused with EInvalidArgument.
    zad::base::CStringUtf8 getPlayNowParameters(std::uint32_t templateTableId, std::int32_t moneyType,
                                                const zad::base::CStringUtf8& sortBy,
                                                const zad::base::CStringUtf8& password) const;

    // The device label for SetDeviceLabel, built on the GUI thread (device_identity.h) and kept
    // here as a copy for the worker.
    zad::base::CStringUtf8 getDeviceLabel() const;
    void setDeviceLabel(const zad::base::CStringUtf8& label);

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
    // SetSessionDisplayMoneyType at once to the lobby and every game server that is connected.
    void sendDisplayMoneyTypeToConnectedServers(std::int32_t moneyType);
    // SetDeviceGPSCoordinates at once to the lobby, when the position is known and the lobby is
    // connected; under the location lock.
    void reportPositionToLobby();
    // The registration of a lobby request with the requester, then the send (held until the
    // lobby session is open and no login is pending).
    void sendToLobby(std::unique_ptr<CMessage> message, void* requester);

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

    // The session's login, the currency source, the location lock and the device label.
    CLoginState m_loginState;
    // Registered with CCurrencySourceHolder by the constructor, unregistered by the destructor.
    CCClientDataModelCurrencySource m_currencySource{*this};
    zad::base::CCriticalSection m_locationLock;
    zad::base::CStringUtf8 m_deviceLabel;

    // Held by the worker around each work call, so that clearing the worker can wait for it.
    std::mutex m_externalWorkMutex;
    std::atomic<std::thread::id> m_workerThreadId{};
};

}  // namespace Poker::cdm
