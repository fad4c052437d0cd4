// The catalogue group of registration, account, cash and administration:
// 40 message types, 215 fields, in registration order. Generated once from the protocol's
// field tables; edit rows by hand only to follow a protocol change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CCashInfo, CChatMessageInfo, CFinancialLimitsInfo, CGameInfo, CInsuranceHistoryInfo,
// CJackpotGameInfo, CParticipationInfo, CPlayerFeatureInfo, CPlayerInfo, CPlayerStatisticInfo, CTableEvent,
// CTableInfo.

constexpr CMessageRow kMessages[] = {
    {36, "Register", 36},
    {113, "CreateUser", 4},
    {114, "ActivateUser", 2},
    {248, "ActivateAccountByNick", 2},
    {274, "ResendActivationCode", 2},
    {60, "GetCash", 16},
    {73, "CashDrawn", 13},
    {61, "ReturnCash", 10},
    {37, "GetBalance", 0},
    {51, "UserDetails", 70},
    {38, "AddPlayMoney", 1},
    {551, "ClientAddMoney", 1},
    {62, "TableClosed", 6},
    {26, "TableEvent", 1},
    {18, "CreateTable", 2},
    {39, "ChangePassword", 2},
    {40, "ChangeMailingAddress", 8},
    {41, "ChangeEMail", 1},
    {85, "BlockPlayer", 4},
    {86, "UnblockPlayer", 1},
    {87, "StopServer", 0},
    {88, "StopGameServer", 1},
    {89, "ServerDown", 0},
    {90, "StopTable", 2},
    {91, "KickPlayer", 1},
    {96, "GetPlayersList", 2},
    {109, "PlayersList", 2},
    {97, "GetPlayerBalance", 1},
    {64, "GetKeysBlock", 1},
    {75, "KeysBlock", 3},
    {65, "TableCreated", 3},
    {63, "GameDone", 7},
    {95, "EnableTableChat", 2},
    {94, "DisableTableChat", 2},
    {98, "UpdateConfiguration", 0},
    {321, "ServerConfigurationRequest", 0},
    {92, "DisablePlayerChat", 3},
    {93, "EnablePlayerChat", 3},
    {100, "EnableLobbyChat", 0},
    {99, "DisableLobbyChat", 0},
};

constexpr CFieldRow kFields[] = {
    // 36 Register
    field(kText, "nickName"),
    field(kPassword, "password"),
    field(kText, "firstName"),
    field(kText, "familyName"),
    field(kText, "middleName"),
    field(kUInt, "countryId"),
    field(kText, "state"),
    field(kText, "zipCode"),
    field(kText, "city"),
    field(kText, "phoneNumber"),
    field(kText, "eMail"),
    field(kText, "address"),
    field(kIntAsByte, "gender").byDefault(32),
    field(kText, "bonusCode"),
    field(kText, "referredBy"),
    field(kText, "tag"),
    field(kText, "pre"),
    field(kText, "dob"),
    field(kBool, "pro"),
    field(kInt, "proColor"),
    field(kText, "displayName"),
    field(kText, "notificationLang"),
    field(kBool, "sendInfoNotifications"),
    field(kBool, "sendSystemNotifications"),
    field(kText, "tag2"),
    field(kUInt, "tfaFlags"),
    field(kIntAsByte, "tfaType").byDefault(95),
    field(kText, "skinKey"),
    field(kUInt, "referrerPlayerId"),
    field(kText, "callbackParam"),
    field(kUInt, "numRemainingRegistrationSteps"),
    field(kUInt, "legalCountryId"),
    field(kText, "legalState"),
    field(kText, "legalZipCode"),
    field(kText, "legalCity"),
    field(kText, "legalAddress"),
    // 113 CreateUser
    field(kUInt, "id"),
    field(kText, "nickName"),
    field(kSecretText, "password"),
    field(kText, "city"),
    // 114 ActivateUser
    field(kUInt, "id"),
    field(kSecretText, "activationCode"),
    // 248 ActivateAccountByNick
    field(kText, "nick"),
    field(kSecretText, "activationCode"),
    // 274 ResendActivationCode
    field(kText, "nick"),
    field(kPassword, "password"),
    // 60 GetCash
    field(kUInt, "clientMsgId"),
    field(kUInt, "clientSessionId"),
    field(kText, "clientLocale"),
    field(kText, "clientSkin"),
    field(kUInt, "tableId"),
    field(kFunds, "requestedFunds"),
    field(kIntAsByte, "moneyType"),
    field(kUInt, "playerId"),
    field(kBool, "interserverTableRebuy"),
    field(kUInt, "playerEntryIdx"),
    field(kUInt, "playNowRequestId"),
    field(kBool, "useCurrencyConversion"),
    field(kUInt, "srcCurrencyId"),
    field(kFunds, "acceptedExchangeRate"),
    field(kUInt, "acceptedPrecision"),
    field(kBool, "lobbyDecisionCurrencyConversion"),
    // 73 CashDrawn
    field(kUInt, "srcMsgId"),
    field(kBool, "success"),
    field(kUInt, "clientMsgId"),
    field(kUInt, "clientSessionId"),
    field(kUInt, "tableId"),
    field(kFunds, "drawnFunds"),
    field(kIntAsByte, "moneyType"),
    field(kUInt, "playerId"),
    field(kText, "cause"),
    field(kBool, "interserverTableRebuy"),
    field(kUInt, "playerEntryIdx"),
    field(kUInt, "playNowRequestId"),
    field(kIntAsByte, "causeCode"),
    // 61 ReturnCash
    field(kUInt, "tableId"),
    field(kFunds, "returnFunds"),
    field(kIntAsByte, "moneyType"),
    field(kUInt, "playerId"),
    field(kIntAsByte, "reasonType"),
    field(kUInt, "playerEntryIdx"),
    field(kIntAsByte, "tbtLeaveMethod"),
    field(kUInt, "recoveryServerId"),
    field(kText, "recoverySlotId").since(218),
    field(kFunds, "sumBetAmount").since(227),
    // 51 UserDetails
    field(kUInt, "srcMsgId"),
    field(kText, "nickName"),
    field(kText, "firstName"),
    field(kText, "familyName"),
    field(kText, "middleName"),
    field(kUInt, "countryId"),
    field(kText, "state"),
    field(kText, "zipCode"),
    field(kText, "city"),
    field(kText, "phoneNumber"),
    field(kText, "eMail"),
    field(kText, "address"),
    field(kIntAsByte, "gender"),
    field(kUInt, "avatar"),
    field(kText, "bonusCode"),
    field(kText, "referredBy"),
    field(kText, "tag"),
    field(kText, "pre"),
    field(kText, "dob"),
    field(kInt, "playerLevel"),
    field(kBool, "needApprove"),
    field(kUInt, "playerRate"),
    field(kBool, "blocked"),
    field(kBool, "affiliate"),
    field(kBool, "pro"),
    field(kInt, "proColor"),
    field(kBool, "active"),
    field(kSecretText, "activationCode"),
    field(kBool, "chatBanned"),
    field(kText, "blockingLimit"),
    field(kText, "chatBanningLimit"),
    field(kText, "displayName"),
    field(kText, "notes"),
    field(kText, "pendedEmail"),
    field(kBool, "verified"),
    field(kText, "notificationLang"),
    field(kBool, "sendInfoNotifications"),
    field(kBool, "sendSystemNotifications"),
    field(kUInt, "playerRateFloor"),
    field(kBool, "lobbyShopActionBlocked"),
    field(kIntAsByte, "blockingReason"),
    field(kText, "tag2"),
    field(kRecordList<CCashInfo>, "cashInfoList"),
    field(kRecordList<CFinancialLimitsInfo>, "financialLimitsInfoList"),
    field(kUInt, "preferedCurrencyId"),
    field(kBool, "isKYCDone"),
    field(kBool, "isEmailVerified"),
    field(kBool, "isPANVerified"),
    field(kBool, "isGroupActivityAssigned"),
    field(kText, "registerStamp"),
    field(kUInt, "tfaFlags"),
    field(kIntAsByte, "tfaType"),
    field(kInt, "tfaAttemptsNumber"),
    field(kBool, "isClubPlayer"),
    field(kUInt, "clubId"),
    field(kUInt, "maxClubsPerUser"),
    field(kBool, "useExternalLogin"),
    field(kBool, "requirePasswordReset"),
    field(kBool, "passwordValidityExpired"),
    field(kRecordList<CPlayerStatisticInfo>, "playerStatisticsByGameTypes"),
    field(kRecordList<CPlayerFeatureInfo>, "playerFeatures"),
    field(kText, "skinKey"),
    field(kUInt, "numRemainingRegistrationSteps"),
    field(kUInt, "legalCountryId"),
    field(kText, "legalState"),
    field(kText, "legalZipCode"),
    field(kText, "legalCity"),
    field(kText, "legalAddress"),
    field(kText, "externalId").since(208),
    field(kText, "externalSCode").since(208),
    // 38 AddPlayMoney
    field(kInt, "moneyType"),
    // 551 ClientAddMoney
    field(kInt, "moneyType"),
    // 62 TableClosed
    field(kUInt, "tableId"),
    field(kBool, "byPlayTimeLimit"),
    field(kBool, "byDisbandCommand"),
    field(kRecordList<CChatMessageInfo>, "chatLog"),
    field(kUInt, "recoveryServerId"),
    field(kText, "recoverySlotId").since(218),
    // 26 TableEvent
    field(kRecord<CTableEvent>, "event"),
    // 18 CreateTable
    field(kRecord<CTableInfo>, "info"),
    field(kSecretText, "password"),
    // 39 ChangePassword
    field(kPassword, "oldPassword"),
    field(kPassword, "newPassword"),
    // 40 ChangeMailingAddress
    field(kText, "firstName"),
    field(kText, "lastName"),
    field(kUInt, "countryId"),
    field(kText, "state"),
    field(kText, "zipCode"),
    field(kText, "city"),
    field(kText, "address"),
    field(kText, "phoneNumber"),
    // 41 ChangeEMail
    field(kText, "eMail"),
    // 85 BlockPlayer
    field(kUInt, "playerId"),
    field(kInt, "clockLimit").describedAs("Expiration of blocking"),
    field(kIntAsByte, "reason"),
    field(kText, "notes"),
    // 86 UnblockPlayer
    field(kUInt, "playerId"),
    // 88 StopGameServer
    field(kUInt, "serverId"),
    // 90 StopTable
    field(kUInt, "serverId"),
    field(kUInt, "tableId"),
    // 91 KickPlayer
    field(kUInt, "playerId"),
    // 96 GetPlayersList
    field(kText, "pattern"),
    field(kBool, "unapprovedOnly"),
    // 109 PlayersList
    field(kUInt, "srcMsgId"),
    field(kRecordList<CPlayerInfo>, "players"),
    // 97 GetPlayerBalance
    field(kUInt, "playerId"),
    // 64 GetKeysBlock
    field(kUInt, "preferCount"),
    // 75 KeysBlock
    field(kUInt, "srcMsgId"),
    field(kUInt, "firstId"),
    field(kUInt, "count"),
    // 65 TableCreated
    field(kRecord<CTableInfo>, "info"),
    field(kUInt, "creatorId"),
    field(kSecretText, "password"),
    // 63 GameDone
    field(kRecord<CGameInfo>, "game"),
    field(kRecordList<CParticipationInfo>, "participations"),
    field(kRecordList<CChatMessageInfo>, "chatLog"),
    field(kRecord<CJackpotGameInfo>, "jackpotGameInfo"),
    field(kRecordList<CInsuranceHistoryInfo>, "insurances"),
    field(kUInt, "recoveryServerId"),
    field(kText, "recoverySlotId").since(218),
    // 95 EnableTableChat
    field(kUInt, "serverId"),
    field(kUInt, "tableId"),
    // 94 DisableTableChat
    field(kUInt, "serverId"),
    field(kUInt, "tableId"),
    // 92 DisablePlayerChat
    field(kUInt, "serverId"),
    field(kUInt, "tableId"),
    field(kInt, "seatIdx"),
    // 93 EnablePlayerChat
    field(kUInt, "serverId"),
    field(kUInt, "tableId"),
    field(kInt, "seatIdx"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "60d959841aaa65e90e403e9d3d595bcb77a28460";

}  // namespace

const CCatalogueGroup& registrationAccountCashGroup()
{
    static constexpr CCatalogueGroup kGroup{"registration, account, cash and administration",
                                            kMessages,
                                            std::size(kMessages),
                                            kFields,
                                            std::size(kFields),
                                            kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
