/*
 * Binds message types to handler functions through one constant table, and writes that table's
 * rows into the two dispatchers handed in. A row says which dispatcher it is for, which message
 * type it answers, whether it handles a message that arrives by itself or the reply to a request,
 * and which function runs. registerHandlerTable walks the rows to fill the dispatchers;
 * handlerRegistrations returns the same rows without their function pointers. Because both read
 * the same array, a handler added as a row shows up in both, in the same position. Two reply
 * handlers short enough to need no other home are defined here as well.
 */
#include "datamodel/message_handlers.h"

#include <array>
#include <iterator>

#include "datamodel/client_data_model.h"

namespace Poker::cdm
{

namespace handlers
{

// The club, union and referral handlers are in club_handlers.cpp; the session's in
// session_handlers.cpp; the tables' in table_handlers.cpp; the player's details, balances,
// levels, countries, permissions, currencies and exchange rates in account_handlers.cpp; the
// tournaments' in tournament_handlers.cpp; the configuration's in config_handlers.cpp; texts
// and chat in text_handlers.cpp.

void onSubscribeTournamentReply(CClientDataModel& model, CServerCB&, const CMessage& request, const CMessage& reply,
                                void* requester)
{
    // The request goes along with the reply, so the model can match the answer to what was asked.
    // The CServerCB parameter has no name because this body does not use it, but it has to stay in
    // the signature: the function's address is stored as a ResponseFn, and a different parameter
    // list would not convert.
    model.onTournamentSubscribed(request, reply, requester);
}
// Gives a request type a reply handler that has no effect. The table uses it for type 185 on the
// game servers' dispatcher, so that type has a named entry like the others although its reply
// changes nothing in the model. The parameters are unnamed because none is read.
void ignoreReply(CClientDataModel&, CServerCB&, const CMessage&, const CMessage&, void*) {}

}  // namespace handlers

namespace
{

using MessageFn = void (*)(CClientDataModel&, CServerCB&, const CMessage&);
using ResponseFn = void (*)(CClientDataModel&, CServerCB&, const CMessage&, const CMessage&, void*);

// One line of the table: the public description of a registration plus the function to call. The
// two kinds of handler have different signatures, so each has its own pointer, and a row fills
// exactly one of them and sets the other to nullptr. The row for type 282 has response set to
// true, a null message pointer and a reply handler; the row for type 3 has it the other way round.
struct CTableRow
{
    // The part that handlerRegistrations copies out. Its response flag also decides which of the
    // two pointers below is used, so flag and pointer have to be changed together: nothing
    // compares them, and a row whose flag disagrees with its pointer would compile and register a
    // null function.
    CHandlerRegistration registration;
    // Set when registration.response is false, nullptr otherwise. Called with the received message
    // alone, as there is no request to go with it.
    MessageFn message;
    // Set when registration.response is true, nullptr otherwise. It takes the request before the
    // reply, both as const CMessage&, so a handler that mixes up the two still compiles.
    ResponseFn response;
};

// One row a line, with the message name, so that the table reads as one.
// clang-format off
constexpr CTableRow kRows[] = {
    // The lobby.
    {{true, 3, false, "onConnectionOpened"}, &handlers::onConnectionOpened, nullptr},  // ConnectionOpened
    {{true, 2, false, "onLobbyConnectionClosed"}, &handlers::onLobbyConnectionClosed, nullptr},  // ConnectionClosed
    {{true, 32, false, "onNotifyFromServer"}, &handlers::onNotifyFromServer, nullptr},  // NotifyFromServer
    {{true, 58, false, "onLobbyAuthState"}, &handlers::onLobbyAuthState, nullptr},  // AuthState
    {{true, 1, false, "onLobbyResult"}, &handlers::onLobbyResult, nullptr},  // Result
    {{true, 51, false, "onUserDetails"}, &handlers::onUserDetails, nullptr},  // UserDetails
    {{true, 282, true, "onPlayerBalanceWithTableStacksReply"}, nullptr, &handlers::onPlayerBalanceWithTableStacksReply},  // GetPlayerBalanceWithTableStacks
    {{true, 7, false, "onConfigureClient"}, &handlers::onConfigureClient, nullptr},  // ConfigureClient
    {{true, 52, false, "onLobbyState"}, &handlers::onLobbyState, nullptr},  // LobbyState
    {{true, 154, false, "onRulesConfig"}, &handlers::onRulesConfig, nullptr},  // RulesConfig
    {{true, 54, false, "onTournamentsList"}, &handlers::onTournamentsList, nullptr},  // TournamentsList
    {{true, 62, false, "onTableClosed"}, &handlers::onTableClosed, nullptr},  // TableClosed
    {{true, 27, false, "onTournamentTables"}, &handlers::onTournamentTables, nullptr},  // TournamentTables
    {{true, 28, false, "onTournamentPlayers"}, &handlers::onTournamentPlayers, nullptr},  // TournamentPlayers
    {{true, 57, false, "onLobbyTournamentInfo"}, &handlers::onLobbyTournamentInfo, nullptr},  // LobbyTournamentInfo
    {{true, 55, false, "onTournamentStarted"}, &handlers::onTournamentStarted, nullptr},  // TournamentStarted
    {{true, 29, false, "onTournamentClosed"}, &handlers::onTournamentClosed, nullptr},  // TournamentClosed
    {{true, 30, false, "onTournamentInvite"}, &handlers::onTournamentInvite, nullptr},  // TournamentInvite
    {{true, 134, false, "onPlayerTables"}, &handlers::onPlayerTables, nullptr},  // PlayerTables
    {{true, 273, false, "onLateRegistrationResult"}, &handlers::onLateRegistrationResult, nullptr},  // TournamentResultAfterLateRegistrationFinished
    {{true, 247, false, "onPlayerTournaments"}, &handlers::onPlayerTournaments, nullptr},  // PlayerTournaments
    {{true, 292, false, "onLobbyCustomTextMessage"}, &handlers::onLobbyCustomTextMessage, nullptr},  // LobbyCustomTextMessage
    {{true, 175, false, "onCustomTextMessage"}, &handlers::onCustomTextMessage, nullptr},  // CustomTextMessage
    {{true, 45, true, "onRegisterInTournamentReply"}, nullptr, &handlers::onRegisterInTournamentReply},  // RegisterInTournament
    {{true, 46, true, "onUnregisterInTournamentReply"}, nullptr, &handlers::onUnregisterInTournamentReply},  // UnregisterInTournament
    {{true, 50, false, "onGameServer"}, &handlers::onGameServer, nullptr},  // GameServer
    {{true, 190, false, "onActiveServersList"}, &handlers::onActiveServersList, nullptr},  // ActiveServersList
    {{true, 39, true, "onChangePasswordReply"}, nullptr, &handlers::onChangePasswordReply},  // ChangePassword
    {{true, 361, true, "onSatelliteTournamentsReply"}, nullptr, &handlers::onSatelliteTournamentsReply},  // GrantTicketTournamentSatteliteRequest
    {{true, 444, false, "onCurrencyList"}, &handlers::onCurrencyList, nullptr},  // CurrencyList
    {{true, 447, false, "onCurrencyExchangeRateList"}, &handlers::onCurrencyExchangeRateList, nullptr},  // CurrencyExchangeRateList
    {{true, 458, false, "onGameReplay"}, &handlers::onGameReplay, nullptr},  // GameReplay
    {{true, 139, false, "onHandsHistory"}, &handlers::onHandsHistory, nullptr},  // HandsHistory
    {{true, 475, false, "onCountries"}, &handlers::onCountries, nullptr},  // Countries
    {{true, 557, false, "onPlayerLevels"}, &handlers::onPlayerLevels, nullptr},  // PlayerLevels
    {{true, 649, false, "onFastMessages"}, &handlers::onFastMessages, nullptr},  // FastMessages
    {{true, 0, false, "onChat"}, &handlers::onChat, nullptr},  // Chat
    {{true, 195, true, "onPrizeDistributionReply"}, nullptr, &handlers::onPrizeDistributionReply},  // TournamentPrizeDistributionRequest
    {{true, 715, false, "onPlayerSecurityPermissions"}, &handlers::onPlayerSecurityPermissions, nullptr},  // PlayerSecurityPermissions
    // The game servers.
    {{false, 1, false, "onGameResult"}, &handlers::onGameResult, nullptr},  // Result
    {{false, 3, false, "onConnectionOpened"}, &handlers::onConnectionOpened, nullptr},  // ConnectionOpened
    {{false, 2, false, "onGameConnectionClosed"}, &handlers::onGameConnectionClosed, nullptr},  // ConnectionClosed
    {{false, 14, true, "onTableStateReply"}, nullptr, &handlers::onTableStateReply},  // GetTableState
    {{false, 15, true, "onTablesListReply"}, nullptr, &handlers::onTablesListReply},  // GetTablesList
    {{false, 23, false, "onTableState"}, &handlers::onTableState, nullptr},  // TableState
    {{false, 34, false, "onGoToTable"}, &handlers::onGoToTable, nullptr},  // GoToTable
    {{false, 57, false, "onLobbyTournamentInfo"}, &handlers::onLobbyTournamentInfo, nullptr},  // LobbyTournamentInfo
    {{false, 22, false, "onGameState"}, &handlers::onGameState, nullptr},  // GameState
    {{false, 611, false, "onGameState"}, &handlers::onGameState, nullptr},  // RummyGameState
    {{false, 33, false, "onSeatReserved"}, &handlers::onSeatReserved, nullptr},  // SeatReserved
    {{false, 31, false, "onTournamentSeatedDown"}, &handlers::onTournamentSeatedDown, nullptr},  // TournamentSeatedDown
    {{false, 132, false, "onTournamentState"}, &handlers::onTournamentState, nullptr},  // TournamentState
    {{false, 235, false, "onTournamentStateChanged"}, &handlers::onTournamentStateChanged, nullptr},  // TournamentStateChanged
    {{false, 134, false, "onPlayerTables"}, &handlers::onPlayerTables, nullptr},  // PlayerTables
    {{false, 182, false, "onPlayerInTournamentStatus"}, &handlers::onPlayerInTournamentStatus, nullptr},  // PlayerInTournamentStatusNotification
    {{false, 349, false, "onPlayersAwaitingRebuy"}, &handlers::onPlayersAwaitingRebuy, nullptr},  // PlayersAwaitingRebuy
    {{false, 177, false, "onRebuyNotification"}, &handlers::onRebuyNotification, nullptr},  // RebuyNotification
    {{false, 140, false, "onJackpotAwarded"}, &handlers::onJackpotAwarded, nullptr},  // JackpotAwarded
    {{false, 231, false, "onClientSeatsForReplay"}, &handlers::onClientSeatsForReplay, nullptr},  // ClientSeatsForReplay
    {{false, 58, false, "onGameAuthState"}, &handlers::onGameAuthState, nullptr},  // AuthState
    {{false, 181, true, "onPlayerInTournamentStatusReply"}, nullptr, &handlers::onPlayerInTournamentStatusReply},  // PlayerInTournamentStatusRequest
    {{false, 176, true, "onRebuyReply"}, nullptr, &handlers::onRebuyReply},  // RebuyRequest
    {{false, 183, true, "onTournamentPlayerCommandReply"}, nullptr, &handlers::onTournamentPlayerCommandReply},  // TournamentPlayerCommand
    {{false, 9, true, "onSelectTableReply"}, nullptr, &handlers::onSelectTableReply},  // SelectTable
    {{false, 668, true, "onSelectTableReply"}, nullptr, &handlers::onSelectTableReply},  // SubscribeTable
    {{false, 12, true, "onJoinWaitListReply"}, nullptr, &handlers::onJoinWaitListReply},  // JoinWaitList
    {{false, 162, true, "onReserveSeatReply"}, nullptr, &handlers::onReserveSeatReply},  // ReserveSeat
    {{false, 184, true, "onSubscribeTournamentReply"}, nullptr, &handlers::onSubscribeTournamentReply},  // SubscribeTournament
    {{false, 185, true, "ignoreReply"}, nullptr, &handlers::ignoreReply},  // UnsubscribeTournament
    {{false, 175, false, "onCustomTextMessage"}, &handlers::onCustomTextMessage, nullptr},  // CustomTextMessage
    {{false, 7, false, "onConfigureClient"}, &handlers::onConfigureClient, nullptr},  // ConfigureClient
    {{false, 154, false, "onRulesConfig"}, &handlers::onRulesConfig, nullptr},  // RulesConfig
    {{false, 54, false, "onTournamentsList"}, &handlers::onTournamentsList, nullptr},  // TournamentsList
    {{false, 89, false, "onServerDown"}, &handlers::onServerDown, nullptr},  // ServerDown
    {{false, 669, false, "onServerVersion"}, &handlers::onServerVersion, nullptr},  // ServerVersion
    {{false, 26, false, "onTableEvent"}, &handlers::onTableEvent, nullptr},  // TableEvent
    {{false, 195, true, "onPrizeDistributionReply"}, nullptr, &handlers::onPrizeDistributionReply},  // TournamentPrizeDistributionRequest
    {{false, 687, false, "onTournamentPrizeDistribution"}, &handlers::onTournamentPrizeDistribution, nullptr},  // TournamentPrizeDistribution
    {{false, 267, true, "onPlayNowReply"}, nullptr, &handlers::onPlayNowReply},  // ClientPlayNowRequest
    {{false, 699, false, "onPlayerEndTournament"}, &handlers::onPlayerEndTournament, nullptr},  // PlayerEndTournamentNotification
    // The lobby again: clubs, unions, referrals and the server version.
    {{true, 489, true, "onOwnerClubsReply"}, nullptr, &handlers::onOwnerClubsReply},  // getOwerClubsList
    {{true, 490, true, "onPlayerClubsReply"}, nullptr, &handlers::onPlayerClubsReply},  // getPlayerClubsList
    {{true, 597, true, "onPlayerClubsReply"}, nullptr, &handlers::onPlayerClubsReply},  // getPlayerClubInfo
    {{true, 504, false, "onClubMembersList"}, &handlers::onClubMembersList, nullptr},  // clubMembersList
    {{true, 496, false, "onClubMembershipRequestList"}, &handlers::onClubMembershipRequestList, nullptr},  // clubMembershipRequestList
    {{true, 509, false, "onClubTablesList"}, &handlers::onClubTablesList, nullptr},  // clubTablesList
    {{true, 507, true, "onUpdateTableForClubReply"}, nullptr, &handlers::onUpdateTableForClubReply},  // updateTableForClub
    {{true, 521, false, "onClubTableParticipationRequestList"}, &handlers::onClubTableParticipationRequestList, nullptr},  // clubTableParticipationRequestList
    {{true, 522, false, "onClubTableParticipationRequestNotify"}, &handlers::onClubTableParticipationRequestNotify, nullptr},  // clubTableParticipationRequestNotify
    {{true, 608, false, "onUnionMembershipDecision"}, &handlers::onUnionMembershipDecision, nullptr},  // clubUnionMembershipRequestDecisionNotify
    {{true, 569, false, "onClubTournamentRegistrationRequestList"}, &handlers::onClubTournamentRegistrationRequestList, nullptr},  // ClubTournamentRegistrationRequestList
    {{true, 561, false, "onClubTournamentsList"}, &handlers::onClubTournamentsList, nullptr},  // ClubTournamentsList
    {{true, 539, false, "onClubOwnerHistory"}, &handlers::onClubOwnerHistory, nullptr},  // ClubOwnerHistory
    {{true, 576, false, "onClubBalance"}, &handlers::onClubBalance, nullptr},  // ClubBalance
    {{true, 577, false, "onClubPlayerBalance"}, &handlers::onClubPlayerBalance, nullptr},  // ClubPlayerBalance
    {{true, 625, false, "onClubUnionBalance"}, &handlers::onClubUnionBalance, nullptr},  // ClubUnionBalance
    {{true, 660, false, "onClubUnionJackpotBalance"}, &handlers::onClubUnionJackpotBalance, nullptr},  // ClubUnionJackpotBalance
    {{true, 591, false, "onUnionMembershipRequestList"}, &handlers::onUnionMembershipRequestList, nullptr},  // clubUnionMembershipRequestList
    {{true, 594, false, "onUnionMembersList"}, &handlers::onUnionMembersList, nullptr},  // clubUnionMembersList
    {{true, 598, false, "onUnionList"}, &handlers::onUnionList, nullptr},  // clubUnionList
    {{true, 622, false, "onClubGameDone"}, &handlers::onClubGameDone, nullptr},  // ClubGameDoneNotification
    {{true, 623, false, "onClubCashToTable"}, &handlers::onClubCashToTable, nullptr},  // ClubCashToTableNotification
    {{true, 624, false, "onClubCashFromTable"}, &handlers::onClubCashFromTable, nullptr},  // ClubCashFromTableNotification
    {{true, 628, false, "onReferralsList"}, &handlers::onReferralsList, nullptr},  // referalsList
    {{true, 669, false, "onServerVersion"}, &handlers::onServerVersion, nullptr},  // ServerVersion
};
// clang-format on

}  // namespace

// Fills both dispatchers in one pass. The row alone decides where a handler goes, so the order of
// the arguments matters: they have the same type, and swapping them in a call would compile and
// put the lobby's handlers on the game servers' dispatcher and the other way round. No dispatcher
// is kept after the return; only the entries made in them remain.
void registerHandlerTable(CRequestDispatcher& lobby, CRequestDispatcher& game)
{
    // Rows are taken from first to last, which is the order handlerRegistrations reports. The
    // lobby's rows lie in two blocks, with the game servers' between them, so the walk goes back
    // to the lobby dispatcher at the end. No combination of dispatcher, type and response flag
    // occurs twice in the table, so no row competes with an earlier one; a new row has to keep to
    // that.
    for (const CTableRow& row : kRows)
    {
        // The same type number may stand in the table once for each dispatcher, with the same
        // handler or another one. Type 57 leads to onLobbyTournamentInfo on both, while type 1
        // leads to onLobbyResult on the lobby's and to onGameResult on the game servers'. A type
        // that can arrive over both connections therefore needs two rows.
        CRequestDispatcher& dispatcher = row.registration.lobby ? lobby : game;
        // Replies and unrequested messages go through separate registration calls. For the row
        // {true, 282, true, ...} the dispatcher is the lobby's and the reply handler is registered
        // for type 282; for {false, 22, false, ...} it is the game servers' and the message
        // handler is registered for type 22. The name is passed with the function in both cases,
        // so an entry can be told by name although several types may share one function, as 22 and
        // 611 share onGameState.
        if (row.registration.response)
            dispatcher.registerResponseHandler(row.registration.type, {row.registration.name, row.response});
        else
            dispatcher.registerMessageHandler(row.registration.type, {row.registration.name, row.message});
    }
}

// Lets a caller inspect the table without access to the function pointers or to CTableRow, which
// is private to this source file. The result is a pointer to the first element and, through count,
// the number of elements. The array belongs to this function: the caller must not free it, and the
// pointer stays usable until static objects are destroyed at program exit.
const CHandlerRegistration* handlerRegistrations(std::size_t& count)
{
    // Built on the first call and kept, so later calls return the same address. The language
    // guarantees that a local static is initialised once even if several threads make the first
    // call together. A plain local array would be gone on return and leave the caller with a
    // dangling pointer.
    static const auto registrations = []
    {
        // The size comes from kRows itself, so adding or removing a row needs no change here. The
        // braces start every element at false, 0 and nullptr before the loop overwrites it.
        std::array<CHandlerRegistration, std::size(kRows)> all{};
        // Copies by index, so element i describes row i of the table. The copy is needed because
        // the registrations do not lie next to each other in kRows, where the function pointers
        // sit between them; a caller stepping through a CHandlerRegistration pointer needs them
        // contiguous. The names are copied as pointers to string literals, which last as long as
        // the program.
        for (std::size_t i = 0; i < std::size(kRows); ++i) all[i] = kRows[i].registration;
        return all;
    }();
    // Overwrites whatever the caller had in count; the value passed in is not read. It is the
    // number of elements, not of bytes.
    count = registrations.size();
    // Never null, since the table has rows. Valid indexes run from 0 to count - 1, and there is no
    // end marker after the last element, so a caller has to stop by the count.
    return registrations.data();
}

}  // namespace Poker::cdm
