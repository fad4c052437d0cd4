#pragma once

#include <atomic>
#include <functional>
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
#include "datamodel/club_lobby_lists.h"
#include "datamodel/clubs_cache.h"
#include "datamodel/connection_indicator.h"
#include "datamodel/countries_cache.h"
#include "datamodel/game_servers.h"
#include "datamodel/location_state.h"
#include "datamodel/games_cache.h"
#include "datamodel/client_data_model_currency_source.h"
#include "datamodel/connection_indicator.h"
#include "datamodel/countries_cache.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/notification_queue.h"
#include "datamodel/player_state.h"
#include "datamodel/player_tournament_summary.h"
#include "datamodel/request_dispatcher.h"
#include "datamodel/server_address.h"
#include "datamodel/server_cb.h"
#include "datamodel/server_info_list.h"
#include "datamodel/session_flags.h"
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
class CChatMessageInfo;
class CMessage;
class CPlayerInTournamentInfo;
class CServerInfo;
class CCurrencyInfo;
class CMessage;
class CPlayerInTournamentInfo;
class CTournamentInfo;
class CTournamentInfoEx;
struct CTournamentShootoutRoundInfo;
}

namespace Poker::cdm
{

class IExternalWorker;
class CRequestMessage;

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
    // Tool tips at the tables name players by alias instead of nick.
    void setTooltipsUseAlias(bool useAlias) noexcept { m_tooltipsUseAlias.store(useAlias); }
    bool tooltipsUseAlias() const noexcept { return m_tooltipsUseAlias.load(); }
    // The tables draw no rake.
    void setRakeDisplayOff(bool off) noexcept { m_rakeDisplayOff.store(off); }
    bool isRakeDisplayOff() const noexcept { return m_rakeDisplayOff.load(); }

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
    // The tournaments the game server at that address serves: the one its server object waits
    // for and those seating or running there; none for the lobby. The connection's state
    // notifications go once more for each of them.
    std::vector<std::uint32_t> tournamentsServedAt(const CServerAddress& address) const;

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

    // The additional time the room grants at its tables (0: none) and the playing seconds per
    // hour of tournaments that hold breaks (0: not known), as last set by their handlers.
    std::uint32_t additionalTime() const noexcept { return m_additionalTime.load(); }
    void setAdditionalTime(std::uint32_t seconds) noexcept { m_additionalTime.store(seconds); }
    std::int32_t playingSecondsPerHour() const noexcept { return m_playingSecondsPerHour.load(); }
    void setPlayingSecondsPerHour(std::int32_t seconds) noexcept { m_playingSecondsPerHour.store(seconds); }

    CMiniConfig& miniConfig() noexcept { return m_miniConfig; }
    const CMiniConfig& miniConfig() const noexcept { return m_miniConfig; }
    CCurrencyCache& currencies() noexcept { return m_currencies; }
    // Fed by every connection; its level is read by the lobby and the tables.
    CConnectionIndicator& connectionIndicator() noexcept { return m_connectionIndicator; }
    const zad::base::CStringUtf8& clientCertificate() const noexcept { return m_clientCertificate; }
    const zad::base::CStringUtf8& caCertificate() const noexcept { return m_caCertificate; }

    // ---- Request operations (datamodel/requests_*.cpp) ----
    // Each builds one message and, unless it says otherwise, registers it with the lobby's or the
    // game servers' dispatcher before it goes, so that the reply or the time-out reaches the
    // requester (an opaque pointer handed back with the notifications; may be null). Operations
    // marked "logs" write one warning to "ClientDM.Requests" on a logic error (unknown table,
    // tournament or server...) and send nothing; the others raise it to the caller. The target
    // server is held by a CServerRef from its look-up to the send.

    // Tables: select, watch, leave (all log the table id).
    // SelectTable to the table's server, created when unknown, then requestTableState.
    void requestSelectTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                            const zad::base::CStringUtf8& password, void* requester);
    // SubscribeTable, then requestTableState.
    void requestSubscribeTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                               const zad::base::CStringUtf8& password, void* requester);
    // LeaveTable, only when the table's server is connected; the method's low byte.
    void requestUnsubscribeTable(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::int32_t tbtLeaveMethod,
                                 void* requester);
    void requestStandUpFromTable(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::int32_t tbtLeaveMethod,
                                 void* requester);
    // GetTableState, withheld while one for the table is pending; a fast-fold table's is no real
    // table; without a known server a tournament table fails, a cash table asks the application
    // server.
    void requestTableState(std::uint32_t tableId, void* requester);
    void requestTableSitDownBuyInRange(std::uint32_t tableId, std::uint32_t playerEntryIdx, void* requester);
    // To the tournament's server when tournamentId is not 0 (logs table id, then entry).
    void requestGetStoredOnTablePlayerCards(std::uint32_t tournamentId, std::uint32_t tableId,
                                            std::uint32_t playerEntryIdx, void* requester);

    // Seats and play (all log the table id unless said otherwise). The sit-downs report the
    // position first when the table requires it.
    // With entryCnt above 1 the conversion sent is remembered for the table's reconnect.
    void requestSitDown(std::uint32_t tableId, std::uint32_t entryCnt, std::int32_t seatIdx, std::int64_t cash,
                        const zad::base::CStringUtf8& password, bool useCurrencyConversion,
                        std::uint32_t srcCurrencyId, std::int64_t acceptedExchangeRate,
                        std::uint32_t acceptedPrecision, bool returnAfterLeaveWithoutCalculation,
                        std::uint32_t paymentClubId, const std::vector<std::uint32_t>& playerCommands,
                        void* requester);
    void requestAddSeatCash(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::int32_t seatIdx,
                            std::int64_t cash, void* requester, bool useCurrencyConversion,
                            std::uint32_t srcCurrencyId, std::int64_t acceptedExchangeRate,
                            std::uint32_t acceptedPrecision);
    // A SitDown without cash; with storedConversion the table's remembered conversion, else (and
    // when none is remembered) the neutral one (rate 100000 with precision 5).
    void requestSeatReconnect(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::int32_t seatIdx,
                              const zad::base::CStringUtf8& password, void* requester,
                              bool storedConversion = true);
    void requestReserveSeat(std::uint32_t tableId, std::int32_t seatIdx, void* requester);
    void requestUnreserve(std::uint32_t tableId, void* requester);
    void requestJoinWaitList(std::uint32_t tableId, const zad::base::CStringUtf8& password, void* requester);
    void requestLeaveWaitList(std::uint32_t tableId, void* requester);
    void requestGotoAway(std::uint32_t tableId, std::uint32_t playerEntryIdx, void* requester);
    void requestReturnFromAway(std::uint32_t tableId, std::uint32_t playerEntryIdx, void* requester);
    void requestPlayAction(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::int32_t action,
                           std::int64_t funds, const std::vector<std::int32_t>& cardIndexes, void* requester);
    void requestPlayerGameCommand(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::int32_t command,
                                  const std::vector<std::int32_t>& cardIndexes, void* requester);
    void requestPlayerGameCommand(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::int32_t command,
                                  void* requester);
    // PlayerCommand 39 with the two amounts, and 40.
    void requestTableAutoTopUpEnable(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::int64_t amount1,
                                     std::int64_t amount2, void* requester);
    void requestTableAutoTopUpDisable(std::uint32_t tableId, std::uint32_t playerEntryIdx, void* requester);
    void requestInsuranceDecision(std::uint32_t tableId, std::uint32_t potIdx, std::int64_t insuranceAmount,
                                  std::int64_t subAmount, const std::vector<std::uint32_t>& outs, void* requester);
    // Logs table, product and time.
    void requestActivateInsuranceTimeBank(std::uint32_t tableId, std::uint32_t productId, std::int32_t time,
                                          void* requester);
    // Logs table and product.
    void requestActivateRabbitHunting(std::uint32_t tableId, std::uint32_t productId, void* requester);
    // Send only (no busy mark, no time-out); raises for a table without a server.
    void requestTableMoneyReturn(std::uint32_t playerId, std::uint32_t tableId, std::int64_t amount,
                                 void* requester);
    // ClientPlayNowRequest to the application server. Without one nothing is sent: the failure is
    // logged and thrown as ELogicError. The strategy may hold the table password: it is never logged.
    void requestPlayNow(const zad::base::CStringUtf8& strategy, bool withSitdown, void* requester);

    // Chat and stickers.
    // One record to the table's server; raises for a table without a server.
    void requestTableChat(std::uint32_t tableId, std::uint32_t playerEntryIdx, const CChatMessageInfo& record,
                          void* requester);
    // Typed text (type 1), a fast message (28) or a seat emoji (29), its number as text; log.
    void requestPostTableChat(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                              const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& colour,
                              void* requester);
    void requestPostFastMessage(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::uint32_t number,
                                void* requester);
    void requestPostSeatEmoji(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::uint32_t number,
                              void* requester);
    // To the lobby when the chat flood control lets the player post (silently nothing otherwise).
    void requestLobbyChat(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& colour,
                          void* requester);
    // To the lobby; logs table, player and product.
    void requestSticker(std::uint32_t tableId, std::uint32_t playerId, std::uint32_t stickerProductId,
                        std::int32_t showTimeSeconds, void* requester);

    // Lobby lists and look-ups (to the lobby unless said otherwise).
    void requestLobbyState(void* requester);
    void requestGameServer(std::int32_t gameType, void* requester);
    // To the application server, withheld while one for the game type is pending and younger
    // than the tables-list interval unless forced; logs the game type. The lobby lists leave out
    // the play-now child tables; the private table form asks for them.
    void requestTablesList(std::int32_t gameType, bool force, void* requester,
                           bool showPlayNowChildTables = false);
    // To the application server when it is there and connected, else to a connected lobby;
    // withheld while one for the type is pending there and younger than the tournaments-list
    // interval.
    void requestTournamentsList(std::int32_t tournamentType, void* requester);
    // The player-table look-ups return the id of the message sent, already in the results list
    // (0 when nothing was sent).
    std::uint32_t requestPlayerTablesByNick(const zad::base::CStringUtf8& nick, void* requester);
    std::uint32_t requestPlayerTablesByPlayerId(std::uint32_t playerId, void* requester);
    std::uint32_t requestPlayerTables(std::uint32_t tournamentId, std::uint32_t playerId, void* requester);
    void requestPlayersByPartOfNick(const zad::base::CStringUtf8& pattern, void* requester);
    void requestPlayerTournaments(std::uint32_t playerId, void* requester);
    // Send only.
    void requestPlayerStatistic(std::uint32_t playerId, std::uint32_t tableId, void* requester);
    void requestHandsHistory(std::uint32_t tournamentId, std::uint32_t tableId,
                             const zad::base::CStringUtf8& dateFrom, const zad::base::CStringUtf8& dateTo,
                             void* requester);
    void requestTableHandsHistory(std::uint32_t tableId, void* requester);
    void requestTbtTablesHistory(std::uint32_t tableId, const zad::base::CStringUtf8& dateFrom,
                                 const zad::base::CStringUtf8& dateTo, bool onlySessionPlayerHistory,
                                 bool onlyClosedTableHistory, void* requester);
    void requestGameReplay(std::uint32_t gameId, void* requester);
    void requestGameReport(std::uint32_t gameId, void* requester);
    void requestTransactions(const std::vector<std::int32_t>& moneyTypes, const zad::base::CStringUtf8& fromStamp,
                             const zad::base::CStringUtf8& toStamp, void* requester);

    // Tournaments: registration, grant tickets and history to the lobby; what concerns a running
    // tournament to its server (nothing when it has none).
    void requestRegisterInTournament(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                     const zad::base::CStringUtf8& password, std::uint32_t grantTicketId,
                                     void* requester, bool useCurrencyConversion, std::uint32_t srcCurrencyId,
                                     std::int64_t acceptedExchangeRate, std::uint32_t acceptedPrecision,
                                     std::uint32_t paymentClubId);
    void requestRegisterInSpinTournaments(std::int64_t buyIn, std::uint32_t numberOfTournaments,
                                          std::int32_t moneyType, const zad::base::CStringUtf8& prizeTableName,
                                          void* requester, bool useCurrencyConversion, std::uint32_t srcCurrencyId,
                                          std::int64_t acceptedExchangeRate, std::uint32_t acceptedPrecision);
    void requestUnregisterInTournament(std::uint32_t tournamentId, std::uint32_t playerEntryIdx, void* requester);
    // Reports the position first when the tournament requires it.
    void requestTournamentConfirm(std::uint32_t tournamentId, std::uint32_t playerEntryIdx, void* requester);
    void requestRebuy(std::uint32_t tournamentId, std::uint32_t playerEntryIdx, std::int32_t type,
                      void* requester);
    void requestPlayerInTournamentStatus(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                         void* requester);
    void requestTournamentPlayerCommand(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                        std::uint32_t command, void* requester);
    // One SubscribeTournament per tournament however many requesters follow it (again with
    // force); later requesters only join the subscribers. The reply's handler adds the first.
    void requestSubscribeTournament(std::uint32_t tournamentId, void* requester, bool force = false);
    // The reply to SubscribeTournament: a Result 0 makes its requester a subscriber.
    void onTournamentSubscribed(const CMessage& request, const CMessage& reply, void* requester);
    // UnsubscribeTournament when the last subscriber leaves and the server is connected.
    void requestUnsubscribeTournament(std::uint32_t tournamentId, void* requester);
    // Withheld while one for the tournament is pending there.
    void requestTournamentPrizeDistribution(std::uint32_t tournamentId, void* requester);
    void requestGameServerTournamentPrizeDistribution(std::uint32_t tournamentId, void* requester);
    void requestLobbyTournamentInfo(std::uint32_t tournamentId, void* requester);
    void requestGameServerTournamentInfo(std::uint32_t tournamentId, void* requester);
    void requestGrantTicketList(void* requester);
    void requestGrantTicketListForTournament(std::uint32_t tournamentId, void* requester);
    void requestConvertGrantTicketToMoney(std::uint32_t grantTicketId, void* requester);
    void requestGrantTicketTournamentSatellite(std::uint32_t tournamentId, void* requester);
    // Withheld while one for the ticket is pending.
    void requestTournamentsListForGrantTicket(std::uint32_t grantTicketId, void* requester);
    void requestHistoryPlayerInTournament(const zad::base::CStringUtf8& dateFrom,
                                          const zad::base::CStringUtf8& dateTo, void* requester);

    // Announcements: sent at once to connected servers, unregistered.
    // ClientVersion, the countries, the currencies (unless pending) and the display money type
    // to the lobby when connected; ClientVersion and the money type to every connected game
    // server in any case.
    void resendClientVersion();
    // GetCountries to the lobby, send only.
    void requestCountries();
    // Nothing for a null or unconnected server.
    void requestSetSessionDisplayMoneyType(CServerCB* server);
    void sendDisplayMoneyTypeToAllServers();
    // The position to a connected server, when known.
    void requestSetDeviceGPSCoordinates(CServerCB* server);
    // The position to the table's (tournament's) server and the lobby when its money type is 'E'
    // (a tournament table: when the tournament's is); all under the location lock.
    void reportLocationForTable(std::uint32_t tableId);
    void reportLocationForTournament(std::uint32_t tournamentId);
    void reportLocationToLobby();
    // The device position the reports send; the application core sets it.
    CLocationState& location() noexcept { return m_location; }
    // ---- Lobby lists and server records (lobby_lists.cpp) ----
    // A server of ActiveServersList or GameServer: into the server list (notification 46); an
    // application server becomes the one game server bound as such.
    void applyServerInfo(const CServerInfo& info);
    // ActiveServersList: every server through applyServerInfo, the application-server flags of
    // the list cleared first; without an application server in it none stays bound.
    // Notification 7.
    void applyActiveServers(const std::vector<CServerInfo>& servers);
    // The application server the last server record named; unbound before any.
    CServerRef appServerRef() const;
    // ServerDown of the application server: its flag off and the model's reference cleared;
    // nothing for any other server (session_handlers.cpp).
    void clearAppServer(CServerCB& server);
    // A closed table: marked removed, out of its club's and tournament's lists; notifications 88
    // (club), 32 (tournament), 18 and 20.
    void onTableClosed(std::uint32_t tableId);
    // A tables list: records neither unchanged nor naming a game server are dropped with a
    // warning; partial lists (a tournament's) mark nothing removed.
    void applyTables(const std::vector<CTableInfo>& tables, std::int32_t gameType, bool partial);
    // A tournament's players, names masked as configured; the logged-in player's rows at a table
    // confirm their entries. Notification 54.
    void applyTournamentPlayers(std::uint32_t tournamentId, const std::vector<CPlayerInTournamentInfo>& players);
    // Merged into the kept rounds, never replacing them. Notification 56.
    void applyShootoutRounds(std::uint32_t tournamentId, const std::vector<CTournamentShootoutRoundInfo>& rounds);
    // The tournament's table ids, and the stacks of the tables whose state came.
    void applyTournamentTables(std::uint32_t tournamentId, const std::vector<CTableInfo>& tables);
    // The lobby's (club 0) or a club's tournaments list.
    void applyTournamentsList(const std::vector<CTournamentInfo>& list, std::uint32_t clubId);
    // TournamentPrizeDistribution or its request's answer. Notification 55 tagged with the server.
    void applyPrizeDistribution(CServerCB& server, std::uint32_t tournamentId, const CMessage& message);
    // The clubs cache's side of the lists; null until it exists.
    void setClubLobbyLists(IClubLobbyLists* clubs) noexcept { m_clubLobbyLists.store(clubs); }

    // ---- Tournament player summaries (tournament_summaries.cpp) ----
    // The logged-in player's entries in the tournament.
    std::uint32_t getPlayerTournamentNumber(std::uint32_t tournamentId) const;
    CPlayerTournamentSummary getPlayerTournamentStatus(std::uint32_t tournamentId,
                                                       std::uint32_t playerEntryIdx) const;
    // The seat lists of the tournament's tables, rebuilt from its players.
    void refreshTournamentTablePlayers(std::uint32_t tournamentId);
    // The logged-in player in a tournament (model_queries.cpp): registered; an entry whose seat
    // was confirmed; a re-entry open to the player (a seating or running tournament that offers
    // re-entries, the configured and logged-in client, and the newest entry's own status).
    bool isRegisteredInTournament(std::uint32_t tournamentId) const;
    bool hasConfirmedEntry(std::uint32_t tournamentId) const;
    bool isReEntryAllowed(std::uint32_t tournamentId) const;
    // The entry status a PlayerInTournamentStatusNotification reports, stamped with the UTC clock
    // (tournament_handlers.cpp).
    CPlayerTournamentStatus parsePlayerTournamentStatus(const CMessage& message) const;
    // ---- Clubs, unions and private tables (clubs_cache.h, club_requests.cpp) ----
    CClubsCache& clubs() noexcept { return m_clubs; }
    const CClubsCache& clubs() const noexcept { return m_clubs; }
    // Private tables: an own table (club id 0 in the description) or a club's, created, changed,
    // closed and resumed through the lobby.
    void requestCreateTable(const CTableInfo& info, const zad::base::CStringUtf8& password, void* requester);
    void requestUpdateTable(const CTableInfo& info, void* requester);
    void requestDeleteTable(std::uint32_t tableId, void* requester);
    void requestUpdateTableForClub(const CTableInfo& info, void* requester);
    void requestDestroyTableForClub(std::uint32_t clubId, std::uint32_t tableId, void* requester);
    void requestResumeClubTableByOwner(std::uint32_t clubId, std::uint32_t tableId, void* requester);
    void requestClubTableParticipationRequestList(std::uint32_t clubId, std::uint32_t tableId, void* requester);
    // Unless forced, withheld while one for the same club is pending and younger than the
    // tables-list interval.
    void requestClubTablesList(std::uint32_t clubId, bool force, void* requester);
    // Unless forced, withheld while one of its kind is pending.
    void requestOwnerClubsList(bool force, void* requester);
    void requestPlayerClubsList(bool force, void* requester);
    // A club owner's history in two steps: a total per user, then one table's or tournament's.
    void requestClubOwnerHistoryTotal(std::uint32_t clubId, std::uint32_t userId,
                                      const zad::base::CStringUtf8& dateFrom, const zad::base::CStringUtf8& dateTo,
                                      void* requester);
    void requestClubOwnerHistoryTableDetails(std::uint32_t clubId, std::uint32_t userId, std::uint32_t tableId,
                                             const zad::base::CStringUtf8& dateFrom,
                                             const zad::base::CStringUtf8& dateTo, void* requester);
    void requestClubOwnerHistoryTournamentDetails(std::uint32_t clubId, std::uint32_t userId,
                                                  std::uint32_t tournamentId, const zad::base::CStringUtf8& dateFrom,
                                                  const zad::base::CStringUtf8& dateTo, void* requester);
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
    // The room may send the login's details before the login's answer. Their 16 ("intParam" as
    // onUserDetails gives it) then waits for the answer, so that every window reads them as the
    // logged-in player's: the acceptance posts it after its 15; a refused or dropped login drops
    // it with what those details filled in the player state.
    void holdLoginDetails(std::int32_t first);
    void postHeldLoginDetails();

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
    // The mobile-application rule of the lobby's money types: true while the configuration
    // switch "checkBonusCodeToHideRealMoney" is off, or when a logged-in player's channel (the
    // account's bonus code) is set and is not "mobileapp".
    bool isNonMobileAppPlayer() const;
    // Another player's name cut to the configured number of code points, "*" for the rest.
    zad::base::CStringUtf8 anonymizedName(std::uint32_t playerId, const zad::base::CStringUtf8& name) const;
    zad::base::CStringUtf8 chooseDisplayName(const zad::base::CStringUtf8& nick,
                                             const zad::base::CStringUtf8& displayName) const;
    std::map<std::uint32_t, Poker::CFastMessageInfo> getFastMessages() const;
    // FastMessages: the canned chat messages replaced whole, a later one of an id winning
    // (text_handlers.cpp).
    void setFastMessages(const std::vector<Poker::CFastMessageInfo>& messages);
    // PlayerLevels: the level table replaced whole, by level id (account_handlers.cpp).
    void setPlayerLevels(const std::vector<Poker::CPlayerLevelInfo>& levels);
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
    // Into the location state, under its own lock (the position reports take it too).
    void setGeoLocation(double latitude, double longitude);
    void setHandHistoryOptions(bool enabled, const zad::base::CStringUtf8& folder, std::int32_t days);
    zad::base::CStringUtf8 getHandHistoryFolder() const;
    // The save flag and the days a hand-history file is kept, as last set.
    bool isHandHistoryEnabled() const;
    std::int32_t getHandHistoryDays() const;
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
    // The once-per-login authorization flag that the notification sinks claim.
    CSessionFlags& sessionFlags() noexcept { return m_sessionFlags; }
    const CSessionFlags& sessionFlags() const noexcept { return m_sessionFlags; }

    // The flag bit of a table description that marks a fast-fold table.
    static constexpr std::uint32_t kFastFoldTableFlag = 0x100;
    // Message type of TableEvent.
    static constexpr std::uint32_t kTableEventType = 26;
    static constexpr std::int32_t kDefaultKeepAliveSeconds = 30;
    static constexpr std::int32_t kConnectionClosedState = 6;
    static constexpr int kPassPauseMs = 20;
    // How long the stopping worker may take to write what was sent before the stop.
    static constexpr std::int64_t kFinalWriteMs = 500;
    static constexpr std::uint32_t kGetActiveServersType = 189;

    // ---- Game records (games_cache.h; game_state_processing.cpp)
    // The records of every game seen, their steps and walks.
    CGamesCache& games() noexcept { return *m_games; }
    const CGamesCache& games() const noexcept { return *m_games; }
    // The whole handling of one GameState or RummyGameState: the step, the table's players and
    // stack figures, the hand-history export, and notifications 23, 17 and 51.
    void processGameState(const CClientGameStateBase& state, const std::vector<CAnimationEvent>& events);
    // The player's figures summed over the table's recorded games (from fromGameId on; all with 0).
    CTableSessionStats getTableStats(std::uint32_t tableId, std::uint32_t fromGameId) const;
    // Where the newest game of the table for the entry ends (a default cursor, game 0, when
    // there is none); with replayReadyOnly only a replayable game counts and the walk is no live
    // one (model_queries.cpp).
    CGameCursor getLatestGamePosition(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                      bool replayReadyOnly) const;
    // The per-game figures of the table's games of that entry (every entry with 0), a game
    // counted once; and the same over every cached table of the game type.
    CTableSessionStats getTableStatistics(std::uint32_t tableId, std::uint32_t playerEntryIdx) const;
    CTableSessionStats getStatisticsForGameType(std::int32_t gameType, std::uint32_t playerEntryIdx) const;
    // The export wrote the game's start: its mark and text (as setHistoryStarted).
    void markHandHistoryWritten(std::uint32_t gameId, const zad::base::CStringUtf8& text);
    // The hand-history export's marks on a known game.
    void setHistoryStarted(std::uint32_t gameId, const zad::base::CStringUtf8& text);
    void setHistoryDone(std::uint32_t gameId);
    // The hand-history export, run for each processed state of a table while the export is on:
    // (state, table description, tournament record or null).
    using HandHistoryWriter = std::function<void(const CClientGameStateBase&, const CTableInfoPermanent&,
                                                 const CTournamentInfoEx*)>;
    void setHandHistoryWriter(HandHistoryWriter writer);
    // The export of one processed state of a table (the last step of the processing): while the
    // export is on and a folder is chosen, the writer runs with the table's description and its
    // tournament's record (none for a cash table). Called on the worker thread.
    void exportHandHistory(const CClientGameStateBase& state, const CTableInfoPermanent& description);
    // The hand-history export finished the game's text: marks it done, then cleans the player's
    // folder up (hand_history_writer.cpp).
    void finishHandHistory(std::uint32_t gameId, const zad::base::CStringUtf8& playerFolder);
    // While a folder is chosen, deletes the player folder's hand-history files older than the
    // kept days; after every finished hand and after a successful login.
    void cleanupHandHistories(const zad::base::CStringUtf8& playerFolder);
    // The last fast-fold re-entry a table window asked for: the table and the player entry,
    // written by the window before it selects the table again (GUI thread).
    std::uint32_t fastFoldReentryTableId = 0;
    std::uint32_t fastFoldReentryEntry = 0;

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
    // The registration of a lobby request with the requester, then the send (held until the
    // lobby session is open and no login is pending).
    void sendToLobby(CRequestMessage& request, void* requester);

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
    std::atomic<std::uint32_t> m_additionalTime{0};
    std::atomic<std::int32_t> m_playingSecondsPerHour{0};
    CNotificationQueue m_notifications;
    std::unordered_map<std::uint32_t, CTableInfo, CIdHash> m_pendingGoToTables;
    CMiniConfig m_miniConfig;
    CLobbySessionState m_lobbySessionState;
    CPlayerState m_playerState;
    // The "intParam" of the login's held 16; -1 when none waits (worker thread).
    std::int32_t m_heldLoginDetails = -1;
    CCountriesCache m_countries;
    CTablesCache m_tables;
    CTournamentsCache m_tournamentsCache;
    CServerInfoList m_serverInfoList;
    CGameServers m_gameServers;
    CPlayerTablesLookups m_playerTables;
    CTournamentSubscribers m_tournamentSubscriptions;
    std::atomic<bool> m_keepAliveEnabled{false};
    std::atomic<bool> m_tooltipsUseAlias{false};
    std::atomic<bool> m_rakeDisplayOff{false};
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
    CChatFloodControl m_chatFloodControl;
    std::int32_t m_displayMoneyType = '_';

    // Lobby lists and server records; the reference goes before the game servers it refers to.
    std::atomic<IClubLobbyLists*> m_clubLobbyLists{nullptr};
    mutable zad::base::CCriticalSection m_appServerLock;
    CServerRef m_appServerRef;
    // Clubs, unions and referral lists; posts into the queue above.
    CClubsCache m_clubs{m_notifications};
    // The session's login, the currency source and the device label.
    CLoginState m_loginState;
    // Registered with CCurrencySourceHolder by the constructor, unregistered by the destructor.
    CCClientDataModelCurrencySource m_currencySource{*this};
    zad::base::CStringUtf8 m_deviceLabel;

    // Held by the worker around each work call, so that clearing the worker can wait for it.
    std::mutex m_externalWorkMutex;
    std::atomic<std::thread::id> m_workerThreadId{};

    // The request operations' own state.
    CLocationState m_location;
    // ---- Game records. Last, so that they go first: nothing of the model reads them then.
    void constructGames();
    std::unique_ptr<CGamesCache> m_games;
    std::unique_ptr<IDispatcherCaches> m_gamesSitDownView;
    HandHistoryWriter m_handHistoryWriter;  // under m_lock
};

}  // namespace Poker::cdm
