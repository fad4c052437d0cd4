// The catalogue group of rebuys, extra chips, server lists and callbacks:
// 51 message types, 220 fields, in registration order. Generated once from the protocol's
// field tables; edit rows by hand only to follow a protocol change.

#include <iterator>
#include <memory>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CChatMessageInfo, CClientSeat, CPlayerInTournamentInfo, CServerInfo,
// CTableInfo, CTablePlayerInfoEx, CTournamentFuturePrizeDistribution, CTournamentPrizeDistribution.
// Secrets that print as "***": activationCode of PlayerRegisteredCallback; activationCode of
// ResendActivationCodeCallback; activationCode of emailChangedCallbackMessage.

// A list of client seats: each seat goes through the record serializer under its own name.
std::unique_ptr<CFieldDescriptor> makeSeatList(const CFieldRow& row)
{
    return std::make_unique<CSimpleVectorFieldDescriptor<CClientSeat, CSerializerAsNonObject>>(
        row.name, row.description, row.constructionVersion());
}
constexpr FieldMaker kSeatList = &makeSeatList;

constexpr CMessageRow kMessages[] = {
    {176, "RebuyRequest", 4},
    {177, "RebuyNotification", 9},
    {178, "GetExtraChips", 5},
    {179, "GetExtraChipsResult", 12},
    {180, "RefundExtraChips", 5},
    {181, "PlayerInTournamentStatusRequest", 2},
    {182, "PlayerInTournamentStatusNotification", 21},
    {183, "TournamentPlayerCommand", 3},
    {184, "SubscribeTournament", 1},
    {185, "UnsubscribeTournament", 1},
    {187, "InterserverRebuyRequest", 7},
    {188, "InterserverRebuyResponse", 5},
    {189, "GetActiveServers", 0},
    {190, "ActiveServersList", 2},
    {191, "TableSitDownBuyInRangeRequest", 2},
    {192, "SitDownBuyInRangeResponse", 5},
    {193, "GetTablesListForServer", 1},
    {194, "TableBroadcastChat", 1},
    {195, "TournamentPrizeDistributionRequest", 1},
    {196, "TournamentPrizeDistributionResponse", 3},
    {687, "TournamentPrizeDistribution", 3},
    {197, "CallbackMessagesSubscribe", 1},
    {198, "TournamentStartedCallback", 1},
    {199, "TournamentCompletedCallback", 1},
    {207, "PlayerLeftTournamentCallback", 10},
    {200, "UserLoggedInCallback", 14},
    {249, "PlayerRegisteredCallback", 4},
    {275, "ResendActivationCodeCallback", 2},
    {294, "FirstAchievementCallback", 4},
    {304, "PlayerRateChangedCallback", 2},
    {317, "PlayerUnregisteredFromTournamentCallback", 5},
    {326, "emailChangedCallbackMessage", 3},
    {332, "GeoIPLoginProhibitedCallback", 3},
    {203, "InterserverTablePlayersListRequest", 4},
    {204, "InterserverTablePlayersListResponse", 5},
    {205, "InterserverTableChatHistoryRequest", 4},
    {206, "InterserverTableChatHistoryResponse", 5},
    {210, "GetPlayerIdByNick", 2},
    {629, "GetPlayerNickById", 2},
    {371, "GetPlayerIdByNick", 2},
    {211, "CheckIfPlayerExists", 2},
    {216, "InterserverTableInfoRequest", 4},
    {217, "InterserverTableInfoResponse", 5},
    {218, "DisablePlayerChatByPlayerId", 2},
    {219, "EnablePlayerChatByPlayerId", 2},
    {224, "BanPlayerChat", 2},
    {225, "UnbanPlayerChat", 1},
    {228, "InterserverLateRegistrationRequest", 14},
    {229, "InterserverLateRegistrationResponse", 16},
    {230, "InterserverUpdatePlayerInTournamentInfo", 2},
    {231, "ClientSeatsForReplay", 3},
};

constexpr CFieldRow kFields[] = {
    // 176 RebuyRequest
    field(kUInt, "tournamentId"),
    field(kFunds, "chipsAmount"),
    field(kIntAsByte, "type"),
    field(kUInt, "playerEntryIdx"),
    // 177 RebuyNotification
    field(kUInt, "srcMsgId"),
    field(kUInt, "tournamentId"),
    field(kIntAsByte, "type"),
    field(kBool, "success"),
    field(kText, "text"),
    field(kIntAsByte, "cause"),
    field(kUInt, "playerEntryIdx"),
    field(kText, "getCashCause").since(233),
    field(kInt, "getCashCauseCode").byDefault(-1).since(233),
    // 178 GetExtraChips
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kFunds, "chipsAmount"),
    field(kIntAsByte, "type"),
    field(kUInt, "playerEntryIdx"),
    // 179 GetExtraChipsResult
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kBool, "success"),
    field(kText, "text"),
    field(kInt, "causeCode").byDefault(-1).since(233),
    field(kFunds, "chipsAmount"),
    field(kFunds, "prizePoolIncrease"),
    field(kFunds, "rebuyFee"),
    field(kFunds, "addonFee"),
    field(kIntAsByte, "type"),
    field(kUInt, "playerEntryIdx"),
    field(kBool, "isGrantTicketUsed"),
    // 180 RefundExtraChips
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    field(kFunds, "chipsAmount"),
    field(kIntAsByte, "type"),
    // 181 PlayerInTournamentStatusRequest
    field(kUInt, "tournamentId"),
    field(kUInt, "playerEntryIdx"),
    // 182 PlayerInTournamentStatusNotification
    field(kUInt, "srcMsgId"),
    field(kUInt, "tournamentId"),
    field(kUInt, "playerEntryIdx"),
    field(kBool, "isRebuyPeriodActive"),
    field(kBool, "isAddonPeriodActive"),
    field(kBool, "isReEntryPeriodActive"),
    field(kBool, "rebuyAllowedPersonal"),
    field(kBool, "addonAllowedPersonal"),
    field(kBool, "reEntryAllowedPersonal"),
    field(kUInt, "numberOfRebuyAllowed"),
    field(kInt, "secondsToRebuyPeriodEnd"),
    field(kInt, "secondsToAddonPeriodEnd"),
    field(kUInt, "numberOfRebuyConsumed"),
    field(kBool, "chipsAmountLessThreshold"),
    field(kInt, "secondsToLateRegistrationPeriodEnd"),
    field(kBool, "enableCountDownSecondsToLRE").byDefault(1).since(248),
    field(kBool, "sharedPrizeAvaliable"),
    field(kFunds, "sharedPrizeAmount"),
    field(kUInt, "finalTournamentTableId"),
    field(kBool, "awaitingPlayerRebuyAddonDecision"),
    field(kInt, "secondsToReEntryPeriodEnd"),
    // 183 TournamentPlayerCommand
    field(kUInt, "tournamentId"),
    field(kUInt, "command"),
    field(kUInt, "playerEntryIdx"),
    // 184 SubscribeTournament
    field(kUInt, "tournamentId"),
    // 185 UnsubscribeTournament
    field(kUInt, "tournamentId"),
    // 187 InterserverRebuyRequest
    field(kUInt, "clientMsgId"),
    field(kUInt, "clientSessionId"),
    field(kUInt, "serverCommand"),
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    field(kIntAsByte, "type"),
    // 188 InterserverRebuyResponse
    field(kUInt, "clientMsgId"),
    field(kUInt, "clientSessionId"),
    field(kBool, "success"),
    field(kText, "text"),
    field(kUInt, "playerEntryIdx"),
    // 190 ActiveServersList
    field(kUInt, "srcMsgId"),
    field(kRecordList<CServerInfo>, "servers"),
    // 191 TableSitDownBuyInRangeRequest
    field(kUInt, "tableId"),
    field(kUInt, "playerEntryIdx").since(231),
    // 192 SitDownBuyInRangeResponse
    field(kUInt, "srcMsgId"),
    field(kFunds, "minAmount"),
    field(kFunds, "maxAmount"),
    field(kUInt, "secondsRangeValid"),
    field(kBool, "returnAfterLeaveWithoutCalculation"),
    // 193 GetTablesListForServer
    field(kUInt, "serverId"),
    // 194 TableBroadcastChat
    field(kRecordList<CChatMessageInfo>, "chatMessage"),
    // 195 TournamentPrizeDistributionRequest
    field(kUInt, "tournamentId"),
    // 196 TournamentPrizeDistributionResponse
    field(kUInt, "srcMsgId"),
    field(kRecordList<CTournamentPrizeDistribution>, "distributionTable"),
    field(kRecordList<CTournamentFuturePrizeDistribution>, "futurePrizeDistributionTable"),
    // 687 TournamentPrizeDistribution
    field(kUInt, "tournamentId"),
    field(kRecordList<CTournamentPrizeDistribution>, "distributionTable"),
    field(kRecordList<CTournamentFuturePrizeDistribution>, "futurePrizeDistributionTable"),
    // 197 CallbackMessagesSubscribe
    field(kIntList, "types"),
    // 198 TournamentStartedCallback
    field(kUInt, "tournamentId"),
    // 199 TournamentCompletedCallback
    field(kUInt, "tournamentId"),
    // 207 PlayerLeftTournamentCallback
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kText, "externalId"),
    field(kText, "externalSystemCode"),
    field(kUInt, "playerEntryIdx"),
    field(kUInt, "schemeId"),
    field(kInt, "placeFrom"),
    field(kInt, "placeTo"),
    field(kBool, "prizePlace"),
    field(kFunds, "mainPrizeAmount"),
    // 200 UserLoggedInCallback
    field(kUInt, "playerId"),
    field(kText, "externalId"),
    field(kText, "externalSystemCode"),
    field(kText, "playerNick"),
    field(kText, "clientVersion"),
    field(kText, "skinKey"),
    field(kUInt, "deviceId"),
    field(kText, "deviceUniqueId"),
    field(kText, "platform"),
    field(kText, "osName"),
    field(kText, "osVersion"),
    field(kText, "IP"),
    field(kDouble, "latitude"),
    field(kDouble, "longitude"),
    // 249 PlayerRegisteredCallback
    field(kUInt, "playerId"),
    field(kSecretText, "activationCode"),
    field(kText, "callbackParam"),
    field(kUInt, "deviceId"),
    // 275 ResendActivationCodeCallback
    field(kUInt, "playerId"),
    field(kSecretText, "activationCode"),
    // 294 FirstAchievementCallback
    field(kUInt, "playerId"),
    field(kUInt, "type"),
    field(kText, "stamp"),
    field(kUInt, "tableId"),
    // 304 PlayerRateChangedCallback
    field(kUInt, "playerId"),
    field(kUInt, "newPlayerRate"),
    // 317 PlayerUnregisteredFromTournamentCallback
    field(kUInt, "playerId"),
    field(kUInt, "tournamentId"),
    field(kUInt, "playerEntryIdx"),
    field(kText, "externalId").since(213),
    field(kText, "externalSystemCode").since(213),
    // 326 emailChangedCallbackMessage
    field(kUInt, "playerId"),
    field(kText, "newEmail"),
    field(kSecretText, "activationCode"),
    // 332 GeoIPLoginProhibitedCallback
    field(kUInt, "playerId"),
    field(kText, "ip"),
    field(kText, "country"),
    // 203 InterserverTablePlayersListRequest
    field(kUInt, "clientMsgId"),
    field(kText, "clientChannel"),
    field(kUInt, "clientSessionId"),
    field(kUInt, "tableId"),
    // 204 InterserverTablePlayersListResponse
    field(kUInt, "srcMsgId"),
    field(kUInt, "clientMsgId"),
    field(kText, "clientChannel"),
    field(kUInt, "clientSessionId"),
    field(kRecordList<CTablePlayerInfoEx>, "players"),
    // 205 InterserverTableChatHistoryRequest
    field(kUInt, "clientMsgId"),
    field(kText, "clientChannel"),
    field(kUInt, "clientSessionId"),
    field(kUInt, "tableId"),
    // 206 InterserverTableChatHistoryResponse
    field(kUInt, "srcMsgId"),
    field(kUInt, "clientMsgId"),
    field(kText, "clientChannel"),
    field(kUInt, "clientSessionId"),
    field(kRecordList<CChatMessageInfo>, "chatMessages"),
    // 210 GetPlayerIdByNick
    field(kText, "playerNick"),
    field(kText, "skinKey"),
    // 629 GetPlayerNickById
    field(kUInt, "playerId"),
    field(kText, "skinKey"),
    // 371 GetPlayerIdByNick
    field(kText, "email"),
    field(kText, "skinKey"),
    // 211 CheckIfPlayerExists
    field(kText, "playerNick"),
    field(kText, "skinKey"),
    // 216 InterserverTableInfoRequest
    field(kUInt, "clientMsgId"),
    field(kText, "clientChannel"),
    field(kUInt, "clientSessionId"),
    field(kUInt, "tableId"),
    // 217 InterserverTableInfoResponse
    field(kUInt, "srcMsgId"),
    field(kUInt, "clientMsgId"),
    field(kText, "clientChannel"),
    field(kUInt, "clientSessionId"),
    field(kRecord<CTableInfo>, "tableInfo"),
    // 218 DisablePlayerChatByPlayerId
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    // 219 EnablePlayerChatByPlayerId
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    // 224 BanPlayerChat
    field(kUInt, "playerId"),
    field(kInt, "clockLimit").describedAs("Expiration of ban"),
    // 225 UnbanPlayerChat
    field(kUInt, "playerId"),
    // 228 InterserverLateRegistrationRequest
    field(kUInt, "clientMsgId"),
    field(kText, "clientChannel"),
    field(kUInt, "clientSessionId"),
    field(kUInt, "tournamentId"),
    field(kRecord<CPlayerInTournamentInfo>, "info"),
    field(kBool, "withoutPayment"),
    field(kBool, "withTicket"),
    field(kUInt, "satelliteId"),
    field(kUInt, "playerId"),
    field(kUInt, "couponId"),
    field(kUInt, "grantTicketId"),
    field(kUInt, "spinTournamentMassRegisterRequestId"),
    field(kText, "ipAddressRegisteredFrom"),
    field(kFunds, "initialFunds"),
    // 229 InterserverLateRegistrationResponse
    field(kUInt, "srcMsgId"),
    field(kUInt, "clientMsgId"),
    field(kText, "clientChannel"),
    field(kUInt, "clientSessionId"),
    field(kBool, "success"),
    field(kBool, "withoutPayment"),
    field(kBool, "withTicket"),
    field(kUInt, "satelliteId"),
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kUInt, "couponId"),
    field(kUInt, "grantTicketId"),
    field(kRecord<CPlayerInTournamentInfo>, "info"),
    field(kUInt, "spinTournamentMassRegisterRequestId"),
    field(kText, "ipAddressRegisteredFrom"),
    field(kFunds, "initialFunds"),
    // 230 InterserverUpdatePlayerInTournamentInfo
    field(kUInt, "tournamentId"),
    field(kRecord<CPlayerInTournamentInfo>, "info"),
    // 231 ClientSeatsForReplay
    field(kUInt, "tableId"),
    field(kUInt, "gameId"),
    field(kSeatList, "seats"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "a29f28496c6aeb897af4420470f4db30835dee70";

}  // namespace

const CCatalogueGroup& rebuysServerListsCallbacksGroup()
{
    static constexpr CCatalogueGroup kGroup{"rebuys, extra chips, server lists and callbacks",
                                            kMessages,
                                            std::size(kMessages),
                                            kFields,
                                            std::size(kFields),
                                            kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
