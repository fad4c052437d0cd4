// The catalogue group of lobby lists, lobby chat, breaks, statistics and grant tickets: 50 message
// types, 104 fields, in registration order.
// Generated once from the protocol's field tables; edit rows by hand only to follow a protocol
// change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CChatMessageInfo, CConnectedPlayerInfo, CGrantTicketInfo, CListenerInfo,
// CPlayerInfoLight, CPlayerStatisticInfo, CTableInfo, CTournamentInfo.

constexpr CMessageRow kMessages[] = {
    {276, "ServerReadyToWork", 0},
    {278, "InterserverLogoutConfirm", 1},
    {279, "GetSubsribedTablesByPlayerId", 1},
    {280, "InterserverSubscribedTablesRequest", 2},
    {281, "InterserverSubscribedTablesResponse", 3},
    {286, "GetPlayersOnline", 0},
    {287, "PlayersOnline", 2},
    {288, "GetPlayersByPartOfNick", 1},
    {289, "PlayerInfoLightList", 2},
    {290, "GetLobbyChatHistory", 0},
    {291, "LobbyChatHistory", 2},
    {295, "GetFirstPartOfTablesList", 3},
    {296, "GetPartOfTablesList", 3},
    {297, "PartOfTablesList", 6},
    {309, "FrontEndServersList", 3},
    {308, "GetFrontEndServersList", 0},
    {310, "SubscribeLobbyTournamentChat", 1},
    {311, "UnsubscribeLobbyTournamentChat", 1},
    {312, "LobbyTournamentChat", 2},
    {313, "ReplicatedLobbyTournamentChat", 2},
    {314, "PlayersToWinTicketPriceInsteadOfTicket", 3},
    {315, "AccountValidationExternalServiceCallback", 4},
    {316, "AccountValidationExternalServiceResult", 3},
    {318, "GetReadyForSynchronizedBreak", 1},
    {319, "TournamentReadyForSynchronizedBreak", 1},
    {320, "StartSynchronizedBreak", 1},
    {322, "GetServerVersion", 0},
    {323, "UpdateWaitListSizeMessage", 2},
    {450, "GetLevelTableNames", 0},
    {451, "LevelTableNames", 2},
    {324, "GetPrizeTablesMessageRequest", 0},
    {325, "GetPrizeTablesMessageResponse", 2},
    {328, "TablePlayerStatisticRequest", 2},
    {329, "TablePlayerStatisticResponse", 2},
    {572, "PlayerStatisticRequest", 2},
    {573, "PlayerStatisticResponse", 2},
    {330, "InterserverPlayerStatisticRequest", 6},
    {331, "InterserverPlayerStatisticResponse", 4},
    {333, "CreateGrantTicket", 14},
    {334, "GrantTicketOperation", 5},
    {335, "GrantTicketListRequest", 0},
    {336, "GrantTicketListResponse", 2},
    {337, "ConvertGrantTicketToMoney", 1},
    {338, "GetTournamentsListForGrantTicket", 1},
    {361, "GrantTicketTournamentSatteliteRequest", 1},
    {362, "GrantTicketTournamentSatteliteResponse", 2},
    {339, "TournamentsListForGrantTicket", 2},
    {341, "GrantTicketListForTournamentRequest", 1},
    {342, "GrantTicketListForTournamentResponse", 2},
    {343, "MakeGrantTicketExpireImmediately", 1},
};

constexpr CFieldRow kFields[] = {
    // 278 InterserverLogoutConfirm
    field(kUInt, "internalRequestId"),
    // 279 GetSubsribedTablesByPlayerId
    field(kUInt, "playerId"),
    // 280 InterserverSubscribedTablesRequest
    field(kUInt, "internalRequestId"),
    field(kUInt, "playerId"),
    // 281 InterserverSubscribedTablesResponse
    field(kUInt, "internalRequestId"),
    field(kRecordList<CTableInfo>, "tables"),
    field(kUIntList, "playerEntryIdxs"),
    // 287 PlayersOnline
    field(kUInt, "srcMsgId"),
    field(kRecordList<CConnectedPlayerInfo>, "players"),
    // 288 GetPlayersByPartOfNick
    field(kText, "pattern"),
    // 289 PlayerInfoLightList
    field(kUInt, "srcMsgId"),
    field(kRecordList<CPlayerInfoLight>, "players"),
    // 291 LobbyChatHistory
    field(kUInt, "srcMsgId"),
    field(kRecordList<CChatMessageInfo>, "chatMessages"),
    // 295 GetFirstPartOfTablesList
    field(kIntAsByte, "gameType"),
    field(kUInt, "maxNumberOfTables"),
    field(kText, "filter"),
    // 296 GetPartOfTablesList
    field(kIntAsByte, "gameType"),
    field(kUInt, "tableIndexFrom"),
    field(kUInt, "tableIndexTo"),
    // 297 PartOfTablesList
    field(kUInt, "srcMsgId"),
    field(kUInt, "tableIndexFrom"),
    field(kUInt, "tableIndexTo"),
    field(kUInt, "totalSizeOfTablesList"),
    field(kRecordList<CTableInfo>, "tables"),
    field(kBool, "snapshotExpired"),
    // 309 FrontEndServersList
    field(kUInt, "srcMsgId"),
    field(kRecordList<CListenerInfo>, "lsProxyListeners"),
    field(kRecordList<CListenerInfo>, "gsProxyListeners"),
    // 310 SubscribeLobbyTournamentChat
    field(kUInt, "tournamentId"),
    // 311 UnsubscribeLobbyTournamentChat
    field(kUInt, "tournamentId"),
    // 312 LobbyTournamentChat
    field(kUInt, "tournamentId"),
    field(kRecordList<CChatMessageInfo>, "chatMessages"),
    // 313 ReplicatedLobbyTournamentChat
    field(kUInt, "tournamentId"),
    field(kRecordList<CChatMessageInfo>, "chatMessages"),
    // 314 PlayersToWinTicketPriceInsteadOfTicket
    field(kUInt, "tournamentId"),
    field(kIntList, "players"),
    field(kUIntList, "playersEntryIdx"),
    // 315 AccountValidationExternalServiceCallback
    field(kUInt, "requestId"),
    field(kText, "nick"),
    field(kText, "bonusCode"),
    field(kText, "callbackParam"),
    // 316 AccountValidationExternalServiceResult
    field(kUInt, "requestId"),
    field(kBool, "success"),
    field(kText, "cause"),
    // 318 GetReadyForSynchronizedBreak
    field(kUIntList, "tournamentIds"),
    // 319 TournamentReadyForSynchronizedBreak
    field(kUInt, "tournamentId"),
    // 320 StartSynchronizedBreak
    field(kUIntList, "tournamentIds"),
    // 323 UpdateWaitListSizeMessage
    field(kUInt, "tableId"),
    field(kUInt, "waitListSize"),
    // 451 LevelTableNames
    field(kUInt, "srcMsgId"),
    field(kStringList, "list"),
    // 325 GetPrizeTablesMessageResponse
    field(kUInt, "srcMsgId"),
    field(kStringList, "list"),
    // 328 TablePlayerStatisticRequest
    field(kUInt, "tableId"),
    field(kUInt, "playerEntryIdx"),
    // 329 TablePlayerStatisticResponse
    field(kUInt, "srcMsgId"),
    field(kRecordList<CPlayerStatisticInfo>, "playersStatistic"),
    // 572 PlayerStatisticRequest
    field(kUInt, "playerId"),
    field(kUInt, "tableId").since(186),
    // 573 PlayerStatisticResponse
    field(kUInt, "srcMsgId"),
    field(kRecordList<CPlayerStatisticInfo>, "playerStatisticsByGameTypes"),
    // 330 InterserverPlayerStatisticRequest
    field(kUInt, "clientMsgId"),
    field(kUInt, "clientSessionId"),
    field(kText, "clientChannel"),
    field(kUInt, "player1Id"),
    field(kUIntList, "playersIdxs"),
    field(kBool, "isTournamentTable"),
    // 331 InterserverPlayerStatisticResponse
    field(kUInt, "clientMsgId"),
    field(kUInt, "clientSessionId"),
    field(kText, "clientChannel"),
    field(kRecordList<CPlayerStatisticInfo>, "playersStatistic"),
    // 333 CreateGrantTicket
    field(kBool, "isTemplate"),
    field(kText, "name"),
    field(kUInt, "ticketTTLInHours"),
    field(kIntAsByte, "status"),
    field(kText, "expirationDate"),
    field(kFunds, "amount"),
    field(kIntAsByte, "moneyType"),
    field(kBool, "isConvertible"),
    field(kUInt, "playerId"),
    field(kBool, "hidden"),
    field(kBool, "autoreg"),
    field(kBool, "isRakeFree"),
    field(kBool, "isUnregisterPossible"),
    field(kBool, "isValidForReentry"),
    // 334 GrantTicketOperation
    field(kIntAsByte, "operation"),
    field(kUInt, "tournamentId"),
    field(kUInt, "grantTicketId"),
    field(kUInt, "activityId"),
    field(kUInt, "playerId"),
    // 336 GrantTicketListResponse
    field(kUInt, "srcMsgId"),
    field(kRecordList<CGrantTicketInfo>, "items"),
    // 337 ConvertGrantTicketToMoney
    field(kUInt, "grantTicketId"),
    // 338 GetTournamentsListForGrantTicket
    field(kUInt, "grantTicketId"),
    // 361 GrantTicketTournamentSatteliteRequest
    field(kUInt, "tournamentId"),
    // 362 GrantTicketTournamentSatteliteResponse
    field(kUInt, "srcMsgId"),
    field(kRecordList<CTournamentInfo>, "tournaments"),
    // 339 TournamentsListForGrantTicket
    field(kUInt, "srcMsgId"),
    field(kRecordList<CTournamentInfo>, "tournaments"),
    // 341 GrantTicketListForTournamentRequest
    field(kUInt, "tournamentId"),
    // 342 GrantTicketListForTournamentResponse
    field(kUInt, "srcMsgId"),
    field(kRecordList<CGrantTicketInfo>, "items"),
    // 343 MakeGrantTicketExpireImmediately
    field(kUInt, "grantTicketId"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "cfffee03da6b4176c92e597ac6e8f3cf99a89359";

}  // namespace

const CCatalogueGroup& lobbyListsStatisticsGroup()
{
    static constexpr CCatalogueGroup kGroup{"lobby lists, lobby chat, breaks, statistics and grant tickets", kMessages, std::size(kMessages), kFields,
                                            std::size(kFields), kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
