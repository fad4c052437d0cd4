/*
 * Declares the handlers that run when a message or a reply arrives, together with the calls that
 * register them and describe the registrations. The functions come in two shapes: message handlers
 * take the model, the server and the message, while reply handlers take the request, the reply and
 * a requester pointer. They are free functions rather than members, so their addresses can stand
 * in a constant table. registerHandlerTable has to run on the dispatchers before they can pass
 * anything to these functions, and handlerRegistrations can be called at any time, as it needs no
 * dispatcher.
 */
#pragma once

#include "datamodel/request_dispatcher.h"

namespace Poker
{
// Declared in Poker, not in Poker::cdm like the two classes below; moving it there would declare a
// different class. The handlers name it by reference only, so the full definition is not needed
// here.
class CMessage;
}

namespace Poker::cdm
{

// A forward declaration keeps the model's header out of every file that includes this one. A
// source file whose handlers call the model includes datamodel/client_data_model.h itself.
class CClientDataModel;
class CServerCB;

// The data model's handlers of received messages and of replies, one function per entry of the
// dispatchers' tables (registerHandlerTable). A body that applies nothing yet belongs to the cache
// or session state that will read it; the table names every handler already.
namespace handlers
{

// Registered for type 3 with both dispatchers, so it runs for the lobby's connection and for those
// of the game servers. The signature carries no flag for which of them it was. Closing is
// different: type 2 has a handler of its own for each side.
void onConnectionOpened(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onLobbyConnectionClosed(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onNotifyFromServer(CClientDataModel& model, CServerCB& server, const CMessage& message);
// Type 58 from the lobby; the same type from a game server goes to onGameAuthState.
void onLobbyAuthState(CClientDataModel& model, CServerCB& server, const CMessage& message);
// Type 1 from the lobby; the same type from a game server goes to onGameResult. These are results
// that arrive as messages, not through a reply handler.
void onLobbyResult(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onUserDetails(CClientDataModel& model, CServerCB& server, const CMessage& message);
// Runs for type 7 from either dispatcher, so a change here affects the lobby and the game servers
// alike. The same holds for onRulesConfig and onTournamentsList.
void onConfigureClient(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onLobbyState(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onRulesConfig(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onTournamentsList(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onTableClosed(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onTournamentTables(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onTournamentPlayers(CClientDataModel& model, CServerCB& server, const CMessage& message);
// Despite its name it is registered with the game servers' dispatcher too, for the same type 57.
void onLobbyTournamentInfo(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onTournamentStarted(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onTournamentClosed(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onTournamentInvite(CClientDataModel& model, CServerCB& server, const CMessage& message);
// Type 134 on both dispatchers, so the body must cope with a message from either side.
void onPlayerTables(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onLateRegistrationResult(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onPlayerTournaments(CClientDataModel& model, CServerCB& server, const CMessage& message);
// Type 292, registered with the lobby only. It is separate from onCustomTextMessage, which takes
// type 175 from both dispatchers.
void onLobbyCustomTextMessage(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onCustomTextMessage(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onGameServer(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onActiveServersList(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onCurrencyList(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onCurrencyExchangeRateList(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onGameReplay(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onHandsHistory(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onCountries(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onPlayerLevels(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onFastMessages(CClientDataModel& model, CServerCB& server, const CMessage& message);
// Its message type is 0, so 0 is a real type in the table and cannot serve as a mark for "no
// type".
void onChat(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onPlayerSecurityPermissions(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onGameResult(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onGameConnectionClosed(CClientDataModel& model, CServerCB& server, const CMessage& message);
// Handles a table state that arrives as a message, type 23. The answer to a request for the state,
// type 14, goes to onTableStateReply, so a change in how a state is applied may concern both.
void onTableState(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onGoToTable(CClientDataModel& model, CServerCB& server, const CMessage& message);
// Serves two types from the game servers, 22 and 611, the second being the Rummy state. The body
// gets the message only, so it has to tell the two apart from that if it treats them differently.
void onGameState(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onSeatReserved(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onTournamentSeatedDown(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onTournamentState(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onTournamentStateChanged(CClientDataModel& model, CServerCB& server, const CMessage& message);
// The notification, type 182; the reply to the status request, type 181, goes to
// onPlayerInTournamentStatusReply.
void onPlayerInTournamentStatus(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onPlayersAwaitingRebuy(CClientDataModel& model, CServerCB& server, const CMessage& message);
// The notification, type 177; the reply to a rebuy request, type 176, goes to onRebuyReply.
void onRebuyNotification(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onJackpotAwarded(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onClientSeatsForReplay(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onGameAuthState(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onServerDown(CClientDataModel& model, CServerCB& server, const CMessage& message);
// Type 669 on both dispatchers; its lobby row is the last of the whole table.
void onServerVersion(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onTableEvent(CClientDataModel& model, CServerCB& server, const CMessage& message);
// The distribution sent as a message, type 687, from the game servers only. The requested one,
// type 195, arrives at onPrizeDistributionReply and may come from either dispatcher.
void onTournamentPrizeDistribution(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onPlayerEndTournament(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onClubMembersList(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onClubMembershipRequestList(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onClubTablesList(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onClubTableParticipationRequestList(CClientDataModel& model, CServerCB& server, const CMessage& message);
// Type 522, next to the list of type 521 above. Each has its own row, so a notification does not
// pass through the list's handler.
void onClubTableParticipationRequestNotify(CClientDataModel& model, CServerCB& server,
                                           const CMessage& message);
void onUnionMembershipDecision(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onClubTournamentRegistrationRequestList(CClientDataModel& model, CServerCB& server,
                                             const CMessage& message);
void onClubTournamentsList(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onClubOwnerHistory(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onClubBalance(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onClubPlayerBalance(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onClubUnionBalance(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onClubUnionJackpotBalance(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onUnionMembershipRequestList(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onUnionMembersList(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onUnionList(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onClubGameDone(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onClubCashToTable(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onClubCashFromTable(CClientDataModel& model, CServerCB& server, const CMessage& message);
void onReferralsList(CClientDataModel& model, CServerCB& server, const CMessage& message);

// The first of the reply handlers. They get the request as well as the reply, so that what was
// asked can be read back from it. The requester is a void pointer and carries no type, so a
// handler that uses it must already know what it points to.
void onPlayerBalanceWithTableStacksReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                                         const CMessage& reply, void* requester);
void onRegisterInTournamentReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                                 const CMessage& reply, void* requester);
void onUnregisterInTournamentReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                                   const CMessage& reply, void* requester);
void onChangePasswordReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                           const CMessage& reply, void* requester);
void onSatelliteTournamentsReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                                 const CMessage& reply, void* requester);
// Registered for type 195 with both dispatchers; it is the one reply handler that both share.
void onPrizeDistributionReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                              const CMessage& reply, void* requester);
void onTableStateReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                       const CMessage& reply, void* requester);
void onTablesListReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                       const CMessage& reply, void* requester);
void onPlayerInTournamentStatusReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                                     const CMessage& reply, void* requester);
void onRebuyReply(CClientDataModel& model, CServerCB& server, const CMessage& request, const CMessage& reply,
                  void* requester);
void onTournamentPlayerCommandReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                                    const CMessage& reply, void* requester);
// Answers two request types, 9 (SelectTable) and 668 (SubscribeTable), both on the game servers'
// dispatcher.
void onSelectTableReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                        const CMessage& reply, void* requester);
void onJoinWaitListReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                         const CMessage& reply, void* requester);
void onReserveSeatReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                        const CMessage& reply, void* requester);
void onSubscribeTournamentReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                                const CMessage& reply, void* requester);
void ignoreReply(CClientDataModel& model, CServerCB& server, const CMessage& request, const CMessage& reply,
                 void* requester);
void onPlayNowReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                    const CMessage& reply, void* requester);
void onOwnerClubsReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                       const CMessage& reply, void* requester);
// Answers type 490, the list of a player's clubs, and type 597, the request for club information,
// so the body has to suit the replies to both.
void onPlayerClubsReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                        const CMessage& reply, void* requester);
void onUpdateTableForClubReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                               const CMessage& reply, void* requester);

}  // namespace handlers

// Registers every handler of both tables, the lobby's first, then the game servers', then the
// lobby's club, union, referral and server-version handlers. Each dispatcher holds at most one
// handler per type and table.
void registerHandlerTable(CRequestDispatcher& lobby, CRequestDispatcher& game);

// One registration: the dispatcher (lobby or game servers), the message type, the table and the
// handler's name.
struct CHandlerRegistration
{
    // True for the lobby's dispatcher, false for the game servers'. The table fills this struct by
    // position, as in {true, 3, false, "onConnectionOpened"}, so the order of the fields is part
    // of its meaning: swapping this one with response would still compile, both being bool, and
    // would misread the rows.
    bool lobby;
    // Unique only together with the other two keys: type 195 stands in the table once for each
    // dispatcher.
    std::uint32_t type;
    // True if the handler takes the reply to a request of this type, false if it takes a message
    // of this type.
    bool response;
    // A string literal in the table, so it is not owned and must not be freed. Names repeat where
    // one function serves several rows, so a name does not identify a registration.
    const char* name;
};
// Every registration in the order registerHandlerTable makes them.
const CHandlerRegistration* handlerRegistrations(std::size_t& count);

}  // namespace Poker::cdm
