// The catalogue group of cooperative blocks, safe blocking, spin tournaments and external notifications:
// 39 message types, 159 fields, in registration order. Generated once from the protocol's
// field tables; edit rows by hand only to follow a protocol change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CHistoryPlayerInTournamentRec, CPlayerGroupAssignment, CPlayerOptionInfo.
// Secrets that print as "***": auth of LobbySetPlayerSessionRealIp.

constexpr CMessageRow kMessages[] = {
    {344, "GetCooperativeBlockRequest", 2},
    {345, "GetCooperativeBlockResponse", 6},
    {346, "ChangeCooperativeBlock", 6},
    {347, "DeleteCooperativeBlock", 2},
    {349, "PlayersAwaitingRebuy", 4},
    {350, "SafeBlockPlayer", 4},
    {351, "SafeUnblockPlayer", 1},
    {352, "InterserverSafeBlockPlayerRequest", 3},
    {353, "InterserverSafeBlockPlayerResponse", 2},
    {354, "InterserverSafeUnblockPlayerRequest", 2},
    {355, "InterserverSafeUnblockPlayerResponse", 1},
    {356, "HistoryPlayerInTournamentReqest", 2},
    {357, "HistoryPlayerInTournamentResponse", 2},
    {359, "LobbyNumPlayerDisconnectionsExceeded", 2},
    {360, "LobbyNumPlayerDisconnectionsExceededCallback", 2},
    {363, "TournamentSpinPrizeIsKnown", 2},
    {364, "RegisterInSpinTournamentsRequest", 9},
    {365, "RegisterInSpinTournamentsResponse", 4},
    {366, "GetAllPlayersCountRequest", 0},
    {367, "ConvertGrantTicketToMoneyCallback", 2},
    {368, "PokerMoneyTransactioningP2PTransfer", 10},
    {369, "AppWillBeClosed", 0},
    {370, "SendUserDetails", 1},
    {381, "UpdateRegistrationInfo", 6},
    {382, "LobbySetPlayerSessionRealIp", 4},
    {383, "InterserverSetPlayerSessionRealIp", 3},
    {478, "ClientSetPlayerSesssionRealIp", 1},
    {384, "SpinTournamentExtendedInfo", 2},
    {385, "CustomOptionsQuery", 3},
    {386, "CustomOptionsList", 2},
    {387, "GetFullPlayerOptionsList", 0},
    {390, "GroupActivityOperation", 9},
    {391, "GroupActivityInterserverOperation", 3},
    {404, "ExternalSystemTableNotification", 19},
    {405, "ExternalSystemTournamentNotification", 17},
    {406, "ExternalSystemPlayerNotification", 3},
    {407, "ExternalSystemLobbyNotification", 11},
    {408, "ExternalSystemCashierNotification", 6},
    {409, "ExternalSystemNotificationControl", 1},
};

constexpr CFieldRow kFields[] = {
    // 344 GetCooperativeBlockRequest
    field(kUInt, "playerId"),
    field(kUInt, "secondId"),
    // 345 GetCooperativeBlockResponse
    field(kUInt, "srcMsgId"),
    field(kBool, "success"),
    field(kBool, "block_cash"),
    field(kBool, "block_mtt"),
    field(kBool, "block_sng"),
    field(kBool, "block_transfer"),
    // 346 ChangeCooperativeBlock
    field(kUInt, "playerId"),
    field(kUInt, "secondId"),
    field(kBool, "block_cash"),
    field(kBool, "block_mtt"),
    field(kBool, "block_sng"),
    field(kBool, "block_transfer"),
    // 347 DeleteCooperativeBlock
    field(kUInt, "playerId"),
    field(kUInt, "secondId"),
    // 349 PlayersAwaitingRebuy
    field(kUInt, "tableId"),
    field(kUInt, "secondsLeft"),
    field(kUIntList, "playerIdxs"),
    field(kUIntList, "playersEntryIdxs"),
    // 350 SafeBlockPlayer
    field(kUInt, "playerId"),
    field(kInt, "clockLimit"),
    field(kIntAsByte, "reason"),
    field(kText, "notes"),
    // 351 SafeUnblockPlayer
    field(kUInt, "playerId"),
    // 352 InterserverSafeBlockPlayerRequest
    field(kUInt, "internalRequestId"),
    field(kUInt, "playerId"),
    field(kText, "blockExpiration"),
    // 353 InterserverSafeBlockPlayerResponse
    field(kUInt, "internalRequestId"),
    field(kBool, "success"),
    // 354 InterserverSafeUnblockPlayerRequest
    field(kUInt, "internalRequestId"),
    field(kUInt, "playerId"),
    // 355 InterserverSafeUnblockPlayerResponse
    field(kUInt, "internalRequestId"),
    // 356 HistoryPlayerInTournamentReqest
    field(kText, "dateFrom"),
    field(kText, "dateTo"),
    // 357 HistoryPlayerInTournamentResponse
    field(kUInt, "srcMsgId"),
    field(kRecordList<CHistoryPlayerInTournamentRec>, "items"),
    // 359 LobbyNumPlayerDisconnectionsExceeded
    field(kUInt, "playerId"),
    field(kInt, "numDisconnections").describedAs("Number of disconnections"),
    // 360 LobbyNumPlayerDisconnectionsExceededCallback
    field(kUInt, "playerId"),
    field(kInt, "numDisconnections").describedAs("Number of disconnections"),
    // 363 TournamentSpinPrizeIsKnown
    field(kUInt, "tournamentId"),
    field(kFunds, "totalPrizeAmount"),
    // 364 RegisterInSpinTournamentsRequest
    field(kIntAsByte, "moneyType"),
    field(kFunds, "buyInFrom"),
    field(kFunds, "buyInTo"),
    field(kUInt, "numberOfTournaments"),
    field(kText, "prizeTableName").since(215),
    field(kBool, "useCurrencyConversion").since(222),
    field(kUInt, "srcCurrencyId").since(222),
    field(kFunds, "acceptedExchangeRate").byDefault(100000).since(222),
    field(kUInt, "acceptedPrecision").byDefault(5).since(222),
    // 365 RegisterInSpinTournamentsResponse
    field(kUInt, "srcMsgId"),
    field(kUIntList, "tournamentIdxs"),
    field(kBool, "success"),
    field(kText, "text"),
    // 367 ConvertGrantTicketToMoneyCallback
    field(kUInt, "playerId"),
    field(kUInt, "grantTicketId"),
    // 368 PokerMoneyTransactioningP2PTransfer
    field(kUInt, "srcPlayerId"),
    field(kIntAsByte, "srcMoneyType"),
    field(kFunds, "srcAmount"),
    field(kInt, "srcSubType"),
    field(kText, "srcNotes"),
    field(kUInt, "dstPlayerId"),
    field(kIntAsByte, "dstMoneyType"),
    field(kFunds, "dstAmount"),
    field(kInt, "dstSubType"),
    field(kText, "dstNotes"),
    // 370 SendUserDetails
    field(kUInt, "playerId"),
    // 381 UpdateRegistrationInfo
    field(kText, "firstName"),
    field(kText, "familyName"),
    field(kUInt, "countryId"),
    field(kText, "city"),
    field(kText, "dob"),
    field(kIntAsByte, "gender"),
    // 382 LobbySetPlayerSessionRealIp
    field(kSecretText, "auth"),
    field(kText, "ip"),
    field(kText, "clientChannel"),
    field(kText, "serverType"),
    // 383 InterserverSetPlayerSessionRealIp
    field(kUInt, "playerId"),
    field(kText, "ip"),
    field(kUInt, "countryId"),
    // 478 ClientSetPlayerSesssionRealIp
    field(kText, "ip"),
    // 384 SpinTournamentExtendedInfo
    field(kUInt, "tournamentId"),
    field(kFundsList, "allPossiblePrizePools"),
    // 385 CustomOptionsQuery
    field(kUInt, "playerId"),
    field(kUInt, "operation"),
    field(kRecordList<CPlayerOptionInfo>, "optionsList"),
    // 386 CustomOptionsList
    field(kUInt, "srcMsgId"),
    field(kRecordList<CPlayerOptionInfo>, "optionsList"),
    // 390 GroupActivityOperation
    field(kIntAsByte, "operation"),
    field(kText, "name"),
    field(kIntAsByte, "gaType"),
    field(kBool, "canObserve"),
    field(kBool, "canPlay"),
    field(kUInt, "playerId"),
    field(kUInt, "tableId"),
    field(kUInt, "tournamentId"),
    field(kUInt, "groupActivityId"),
    // 391 GroupActivityInterserverOperation
    field(kIntAsByte, "operation"),
    field(kUInt, "playerId"),
    field(kRecordList<CPlayerGroupAssignment>, "items"),
    // 404 ExternalSystemTableNotification
    field(kIntAsByte, "eventType"),
    field(kText, "timeStamp"),
    field(kBool, "isAutoAction"),
    field(kBool, "isTimeoutAction"),
    field(kIntAsByte, "gameType"),
    field(kUInt, "tableId"),
    field(kUInt, "gameId"),
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    field(kInt, "seatIdx"),
    field(kIntAsByte, "fundsMoneyType"),
    field(kFunds, "funds"),
    field(kInt, "dealerIdx"),
    field(kInt, "sbIdx"),
    field(kInt, "bbIdx"),
    field(kText, "card"),
    field(kFunds, "stack"),
    field(kIntAsByte, "playerCommand"),
    field(kInt, "potIdx"),
    // 405 ExternalSystemTournamentNotification
    field(kIntAsByte, "eventType"),
    field(kText, "timeStamp"),
    field(kBool, "isAutoAction"),
    field(kBool, "isTimeoutAction"),
    field(kIntAsByte, "gameType"),
    field(kIntAsByte, "tournamentType"),
    field(kUInt, "tournamentId"),
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    field(kInt, "seatIdx"),
    field(kIntAsByte, "fundsMoneyType"),
    field(kFunds, "funds"),
    field(kIntAsByte, "feeMoneyType"),
    field(kFunds, "fee"),
    field(kFunds, "chips"),
    field(kText, "prizeStructure"),
    // 406 ExternalSystemPlayerNotification
    field(kIntAsByte, "eventType"),
    field(kText, "timeStamp"),
    field(kUInt, "playerId"),
    // 407 ExternalSystemLobbyNotification
    field(kIntAsByte, "eventType"),
    field(kText, "timeStamp"),
    field(kIntAsByte, "gameType"),
    field(kIntAsByte, "tournamentType"),
    field(kUInt, "tournamentId"),
    field(kUInt, "tableId"),
    field(kIntAsByte, "moneyType"),
    field(kInt, "numSeats"),
    field(kFunds, "stakes"),
    field(kInt, "blindsGrow"),
    field(kText, "blindsStructure"),
    // 408 ExternalSystemCashierNotification
    field(kIntAsByte, "eventType"),
    field(kText, "timeStamp"),
    field(kUInt, "playerId"),
    field(kIntAsByte, "fundsMoneyType"),
    field(kFunds, "funds"),
    field(kUInt, "transactionId"),
    // 409 ExternalSystemNotificationControl
    field(kInt, "operation"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "3e65c4a89743b631bb80f8552b6174e0ea701b7f";

}  // namespace

const CCatalogueGroup& cooperativeBlocksSpinTournamentsGroup()
{
    static constexpr CCatalogueGroup kGroup{"cooperative blocks, safe blocking, spin tournaments and external notifications",
                                            kMessages,
                                            std::size(kMessages),
                                            kFields,
                                            std::size(kFields),
                                            kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
