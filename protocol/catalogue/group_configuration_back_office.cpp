// The catalogue group of client and server configuration and back-office operations: 48 message types, 198 fields, in registration order.
// Generated once from the protocol tables; edit rows by hand only to follow a protocol change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CInterserverTableListCacheStickerInfo, CListenerInfo, CPlayerInTournamentInfo, CTableInfo, CTableInfoState.

constexpr CMessageRow kMessages[] = {
    {6, "ClientVersion", 4},
    {358, "SetDeviceLabel", 1},
    {7, "ConfigureClient", 3},
    {8, "Ping", 0},
    {277, "ClientPing", 0},
    {32, "NotifyFromServer", 2},
    {33, "SeatReserved", 5},
    {34, "GoToTable", 4},
    {68, "ServerConnect", 6},
    {80, "ConfigureGameServer", 12},
    {81, "Start Table", 3},
    {107, "GetConfigFile", 2},
    {110, "ConfigFile", 4},
    {108, "SetConfigFile", 2},
    {82, "UpdateServerConfiguration", 5},
    {69, "UpdateTablesStates", 1},
    {49, "PlayerChangedAvatar", 0},
    {83, "SetPlayerAvatar", 2},
    {616, "ActualizePlyerInTournamentOperativeInfo", 2},
    {617, "TournamentCancelledNeedReturnBuyIn", 1},
    {84, "LogoutPlayer", 6},
    {111, "ExternalMoneyOperation", 5},
    {264, "ExternalCustomMoneyOperation", 7},
    {112, "VerifyAuth", 2},
    {58, "AuthState", 2},
    {115, "DeleteUserClone", 1},
    {116, "GetUsersMoneyBalance", 3},
    {117, "SrvChangePassword", 3},
    {186, "SetPassword", 2},
    {118, "SrvChangeEmail", 2},
    {119, "SrvChangeDetails", 52},
    {348, "ChangeNotificationDetails", 3},
    {121, "UsersMoneyBalanceResult", 4},
    {122, "CheckAccess", 2},
    {260, "CheckUserInGroup", 2},
    {123, "GetOption", 1},
    {124, "TournamentManagerRegister", 11},
    {125, "TournamentManagerUnregister", 3},
    {642, "TournamentChangeInitialFundsForPlayer", 4},
    {703, "GameserverTournamentChangeInitialFundsForPlayer", 4},
    {126, "CompleteTransaction", 3},
    {630, "CompleteTransactionWithGovFee", 2},
    {127, "ManagerConfig", 2},
    {128, "StoreTableHistoryChunk", 5},
    {129, "ConfirmDeposit", 2},
    {299, "ConfirmCustomTransaction", 2},
    {130, "FailTransaction", 2},
    {131, "CancelWithdrawal", 2},
};

constexpr CFieldRow kFields[] = {
    // 6 ClientVersion
    field(kText, "clientVersion"),
    field(kText, "locale"),
    field(kUInt, "protocolVersion"),
    field(kText, "skinName"),
    // 358 SetDeviceLabel
    field(kText, "deviceLabel"),
    // 7 ConfigureClient
    field(kText, "convertersXML"),
    field(kText, "miniConfigXML"),
    field(kText, "serverUTCTime"),
    // 32 NotifyFromServer
    field(kText, "message"),
    field(kIntAsByte, "resultCode"),
    // 33 SeatReserved
    field(kUInt, "tableId"),
    field(kInt, "seatIdx"),
    field(kText, "tableName"),
    field(kInt, "timeout"),
    field(kUInt, "playerEntryIdx"),
    // 34 GoToTable
    field(kRecord<CTableInfo>, "info"),
    field(kInt, "seatIdx"),
    field(kUInt, "srcMsgId"),
    field(kUInt, "playerEntryIdx"),
    // 68 ServerConnect
    field(kText, "version"),
    field(kText, "slotId"),
    field(kIntAsByte, "serverType"),
    field(kIntList, "desiredGameTypes"),
    field(kUInt, "protocolVersion"),
    field(kUInt, "serverId"),
    // 80 ConfigureGameServer
    field(kUInt, "srcMsgId"),
    field(kUInt, "serverId"),
    field(kRecordList<CListenerInfo>, "listeners"),
    field(kIntList, "supportedGameTypes"),
    field(kText, "configXML"),
    field(kText, "rulesXML"),
    field(kText, "customOptionsXML"),
    field(kText, "reservedEndpointsXML"),
    field(kText, "securityXML").since(199),
    field(kUInt, "configXMLHash"),
    field(kUInt, "rulesXMLHash"),
    field(kUInt, "translationsHash"),
    // 81 Start Table
    field(kRecord<CTableInfo>, "info"),
    field(kSecretText, "password"),
    field(kRecordList<CInterserverTableListCacheStickerInfo>, "stickers").since(243),
    // 107 GetConfigFile
    field(kIntAsByte, "fileType"),
    field(kUInt, "hash"),
    // 110 ConfigFile
    field(kUInt, "srcMsgId"),
    field(kIntAsByte, "fileType"),
    field(kBool, "isHashMismatch"),
    field(kText, "fileText"),
    // 108 SetConfigFile
    field(kIntAsByte, "fileType"),
    field(kText, "fileText"),
    // 82 UpdateServerConfiguration
    field(kText, "configXML"),
    field(kText, "rulesXML"),
    field(kText, "customOptionsXML"),
    field(kText, "reservedEndpointsXML"),
    field(kText, "securityXML").since(216),
    // 69 UpdateTablesStates
    field(kRecordList<CTableInfoState>, "tablesStates"),
    // 83 SetPlayerAvatar
    field(kUInt, "playerId"),
    field(kUInt, "avatar"),
    // 616 ActualizePlyerInTournamentOperativeInfo
    field(kUInt, "tournamentId"),
    field(kRecordList<CPlayerInTournamentInfo>, "players"),
    // 617 TournamentCancelledNeedReturnBuyIn
    field(kUInt, "tournamentId"),
    // 84 LogoutPlayer
    field(kUInt, "playerId"),
    field(kBool, "reconnect"),
    field(kBool, "displacingLogin"),
    field(kUInt, "bySessionId"),
    field(kUInt, "internalRequestId"),
    field(kBool, "needInterserverConfirmation"),
    // 111 ExternalMoneyOperation
    field(kInt, "transactionType"),
    field(kInt, "moneyType"),
    field(kUInt, "playerId"),
    field(kFunds, "amount"),
    field(kText, "paramNotes"),
    // 264 ExternalCustomMoneyOperation
    field(kInt, "transactionType"),
    field(kInt, "moneyType"),
    field(kUInt, "playerId"),
    field(kFunds, "amount"),
    field(kText, "paramNotes"),
    field(kInt, "subtype"),
    field(kInt, "transactionPendedState"),
    // 112 VerifyAuth
    field(kSecretText, "auth"),
    field(kText, "clientChannel"),
    // 58 AuthState
    field(kUInt, "srcMsgId"),
    field(kSecretText, "auth"),
    // 115 DeleteUserClone
    field(kUInt, "id"),
    // 116 GetUsersMoneyBalance
    field(kUInt, "id").removedSince(204),
    field(kUIntList, "ids").since(204),
    field(kInt, "moneyType"),
    // 117 SrvChangePassword
    field(kUInt, "playerId"),
    field(kPassword, "oldPassword"),
    field(kPassword, "newPassword"),
    // 186 SetPassword
    field(kUInt, "playerId"),
    field(kPassword, "newPassword"),
    // 118 SrvChangeEmail
    field(kUInt, "playerId"),
    field(kText, "eMail"),
    // 119 SrvChangeDetails
    field(kUInt, "playerId"),
    field(kText, "nickName"),
    field(kText, "firstName"),
    field(kText, "familyName"),
    field(kText, "middleName"),
    field(kUInt, "countryId"),
    field(kText, "state"),
    field(kText, "zipCode"),
    field(kText, "city"),
    field(kText, "phoneNumber"),
    field(kText, "address"),
    field(kText, "eMail"),
    field(kIntAsByte, "gender"),
    field(kText, "bonusCode"),
    field(kText, "referredBy"),
    field(kText, "tag"),
    field(kText, "pre"),
    field(kText, "dob"),
    field(kInt, "playerLevel"),
    field(kBool, "needApprove"),
    field(kBool, "affiliate"),
    field(kBool, "pro"),
    field(kInt, "proColor"),
    field(kText, "displayName"),
    field(kText, "notes"),
    field(kText, "pendedEmail"),
    field(kBool, "verified"),
    field(kText, "notificationLang"),
    field(kBool, "sendInfoNotifications"),
    field(kBool, "sendSystemNotifications"),
    field(kUInt, "playerRateFloor"),
    field(kBool, "lobbyShopActionBlocked"),
    field(kText, "tag2"),
    field(kUInt, "preferedCurrencyId"),
    field(kBool, "isKYCDone"),
    field(kBool, "isEmailVerified"),
    field(kBool, "isPANVerified"),
    field(kUInt, "tfaFlags"),
    field(kIntAsByte, "tfaType"),
    field(kInt, "tfaAttemptsNumber"),
    field(kBool, "useExternalLogin"),
    field(kBool, "requirePasswordReset"),
    field(kBool, "passwordValidityExpired"),
    field(kText, "skinKey"),
    field(kUInt, "numRemainingRegistrationSteps"),
    field(kUInt, "legalCountryId"),
    field(kText, "legalState"),
    field(kText, "legalZipCode"),
    field(kText, "legalCity"),
    field(kText, "legalAddress"),
    field(kText, "externalId").since(208),
    field(kText, "externalSCode").since(208),
    // 348 ChangeNotificationDetails
    field(kText, "notificationLang"),
    field(kBool, "sendInfoNotifications"),
    field(kBool, "sendSystemNotifications"),
    // 121 UsersMoneyBalanceResult
    field(kUInt, "srcMsgId"),
    field(kFunds, "amount").removedSince(204),
    field(kUIntList, "ids").since(204),
    field(kFundsList, "amounts").since(204),
    // 122 CheckAccess
    field(kUInt, "playerId"),
    field(kText, "rightName"),
    // 260 CheckUserInGroup
    field(kUInt, "userId"),
    field(kText, "group"),
    // 123 GetOption
    field(kText, "optionName"),
    // 124 TournamentManagerRegister
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kText, "nickName"),
    field(kBool, "withoutPayment").describedAs("Do not take buy in & entry fee from player"),
    field(kUInt, "grantTicketId"),
    field(kUInt, "playerEntryIdx"),
    field(kBool, "useCurrencyConversion"),
    field(kUInt, "srcCurrencyId"),
    field(kFunds, "acceptedExchangeRate"),
    field(kUInt, "acceptedPrecision"),
    field(kFunds, "initialFunds"),
    // 125 TournamentManagerUnregister
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    // 642 TournamentChangeInitialFundsForPlayer
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    field(kFunds, "initialFunds"),
    // 703 GameserverTournamentChangeInitialFundsForPlayer
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    field(kFunds, "initialFunds"),
    // 126 CompleteTransaction
    field(kUInt, "transactionId"),
    field(kBool, "accepted"),
    field(kText, "notes"),
    // 630 CompleteTransactionWithGovFee
    field(kUInt, "transactionId"),
    field(kText, "notes"),
    // 127 ManagerConfig
    field(kText, "davUser"),
    field(kSecretText, "davPassword"),
    // 128 StoreTableHistoryChunk
    field(kUInt, "tableId"),
    field(kText, "chunkStart"),
    field(kText, "events"),
    field(kUInt, "fastFoldRealTableId"),
    field(kUInt, "gameId"),
    // 129 ConfirmDeposit
    field(kUInt, "transactionId"),
    field(kText, "notes"),
    // 299 ConfirmCustomTransaction
    field(kUInt, "transactionId"),
    field(kText, "notes"),
    // 130 FailTransaction
    field(kUInt, "transactionId"),
    field(kText, "notes"),
    // 131 CancelWithdrawal
    field(kUInt, "transactionId"),
    field(kText, "notes"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "838995c14978810c8047f4863196567e6a571c2b";

}  // namespace

const CCatalogueGroup& configurationBackOfficeGroup()
{
    static constexpr CCatalogueGroup kGroup{"client and server configuration and back-office operations", kMessages, std::size(kMessages), kFields,
                                            std::size(kFields), kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
