// The catalogue group of maintenance, limits, gold hands, caches and currencies:
// 45 message types, 97 fields, in registration order. Generated once from the protocol's
// field tables; edit rows by hand only to follow a protocol change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CCurrencyExchangeRateInfo, CCurrencyInfo,
// CInterserverCurrencyCacheCurrencyInfo, CInterserverTournamentsCacheTournamentInfoEx,
// CPlayerInTournamentInfo, CPlayerLimitsInfo, CTableInfo, CTournamentGroupActivityAssignementInfo.
// Secrets that print as "***": auth of LobbySessionDisconnectedCallback.

constexpr CMessageRow kMessages[] = {
    {394, "MaintenanceCheck", 0},
    {421, "MaintenanceMode1Start", 1},
    {422, "MaintenanceMode1Stop", 0},
    {423, "MaintenanceMode1Check", 0},
    {424, "MaintenanceMode1Notification", 2},
    {425, "MaintenanceMode2Start", 2},
    {426, "MaintenanceMode2Stop", 0},
    {427, "MaintenanceMode2Check", 0},
    {439, "MaintenanceMode2ParamsRequest", 0},
    {440, "MaintenanceMode2ParamsResponse", 3},
    {395, "MaintenanceBroadcast", 1},
    {410, "PartialUpdateActiveTable", 1},
    {411, "SecurityPolicyViolationNotification", 4},
    {412, "ClientChangePlayerLimits", 4},
    {413, "GetPlayerLimits", 2},
    {414, "PlayerLimits", 3},
    {415, "SetPlayerLimits", 3},
    {416, "PrepareTableForHoldingGoldHand", 1},
    {417, "TablePreparedForGoldHand", 2},
    {418, "TablePreparedForGoldHandCallback", 2},
    {419, "FinishGoldHand", 1},
    {428, "InvalidatePlayerFinancialLimits", 1},
    {430, "InterserverTournamentsCacheTournamentsReload", 3},
    {431, "InterserverTournamentsCachePlayersInTournamentsReload", 3},
    {432, "InterserverTournamentsCacheTournamentGroupActivityAssignementsReload", 3},
    {433, "InterserverTournamentsCacheTournamentsModify", 2},
    {434, "InterserverTournamentsCachePlayersInTournamentsModify", 2},
    {435, "InterserverTournamentsCacheTournamentGroupActivityAssignementsModify", 2},
    {436, "InterserverTournamentsCachePlayerGroupActivityAssignementsModify", 2},
    {437, "InterserverCurrencyCacheCurrencyReload", 1},
    {438, "InterserverCurrencyCacheCurrencyModify", 2},
    {442, "CurrencyListManagement", 2},
    {444, "CurrencyList", 2},
    {443, "GetCurrencyList", 0},
    {445, "CurrencyExchangeRateListManagement", 5},
    {447, "CurrencyExchangeRateList", 2},
    {446, "GetCurrencyExchangeRateList", 0},
    {448, "CurrencyExchange", 6},
    {441, "StartTableFormManualTemplate", 2},
    {449, "UpdatePlayerInTournamentInfo", 1},
    {452, "SetPersonalGroupActivity", 1},
    {453, "PlayerAddedMoneyToTableInterserver", 3},
    {454, "PlayerAddedMoneyToTableCallback", 3},
    {455, "UserLoggedOutCallback", 14},
    {456, "LobbySessionDisconnectedCallback", 3},
};

constexpr CFieldRow kFields[] = {
    // 421 MaintenanceMode1Start
    field(kBool, "enableExternalMoneyOperations"),
    // 424 MaintenanceMode1Notification
    field(kUInt, "notificationType"),
    field(kUInt, "notificationValue"),
    // 425 MaintenanceMode2Start
    field(kBool, "pauseTournaments"),
    field(kBool, "pauseTables"),
    // 440 MaintenanceMode2ParamsResponse
    field(kUInt, "srcMsgId"),
    field(kBool, "pauseTournaments"),
    field(kBool, "pauseTables"),
    // 395 MaintenanceBroadcast
    field(kText, "msgText"),
    // 410 PartialUpdateActiveTable
    field(kRecord<CTableInfo>, "info"),
    // 411 SecurityPolicyViolationNotification
    field(kIntAsByte, "reason"),
    field(kText, "nick"),
    field(kText, "email"),
    field(kUInt, "observedPeriod"),
    // 412 ClientChangePlayerLimits
    field(kIntAsByte, "operation"),
    field(kBool, "active"),
    field(kFunds, "value"),
    field(kIntAsByte, "moneyType"),
    // 413 GetPlayerLimits
    field(kUInt, "playerId"),
    field(kIntAsByte, "moneyType"),
    // 414 PlayerLimits
    field(kUInt, "srcMsgId"),
    field(kRecord<CPlayerLimitsInfo>, "playerLimits"),
    field(kIntAsByte, "moneyType"),
    // 415 SetPlayerLimits
    field(kUInt, "playerId"),
    field(kRecord<CPlayerLimitsInfo>, "playerLimits"),
    field(kIntAsByte, "moneyType"),
    // 416 PrepareTableForHoldingGoldHand
    field(kUInt, "tableId"),
    // 417 TablePreparedForGoldHand
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    // 418 TablePreparedForGoldHandCallback
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    // 419 FinishGoldHand
    field(kUInt, "tableId"),
    // 428 InvalidatePlayerFinancialLimits
    field(kUInt, "playerId"),
    // 430 InterserverTournamentsCacheTournamentsReload
    field(kRecordList<CInterserverTournamentsCacheTournamentInfoEx>, "tournaments"),
    field(kUInt, "blockNumber"),
    field(kUInt, "blocksTotal"),
    // 431 InterserverTournamentsCachePlayersInTournamentsReload
    field(kRecordList<CPlayerInTournamentInfo>, "playersInTournaments"),
    field(kUInt, "blockNumber"),
    field(kUInt, "blocksTotal"),
    // 432 InterserverTournamentsCacheTournamentGroupActivityAssignementsReload
    field(kRecordList<CTournamentGroupActivityAssignementInfo>, "tournamentGroupActivityAssignements"),
    field(kUInt, "blockNumber"),
    field(kUInt, "blocksTotal"),
    // 433 InterserverTournamentsCacheTournamentsModify
    field(kIntAsByte, "operation"),
    field(kRecord<CInterserverTournamentsCacheTournamentInfoEx>, "tournament"),
    // 434 InterserverTournamentsCachePlayersInTournamentsModify
    field(kIntAsByte, "operation"),
    field(kRecord<CPlayerInTournamentInfo>, "playerInTournament"),
    // 435 InterserverTournamentsCacheTournamentGroupActivityAssignementsModify
    field(kIntAsByte, "operation"),
    field(kRecord<CTournamentGroupActivityAssignementInfo>, "tournamentGroupActivityAssignement"),
    // 436 InterserverTournamentsCachePlayerGroupActivityAssignementsModify
    field(kUInt, "playerId"),
    field(kUIntList, "playerGroupActivityAssignements"),
    // 437 InterserverCurrencyCacheCurrencyReload
    field(kRecordList<CInterserverCurrencyCacheCurrencyInfo>, "currencies"),
    // 438 InterserverCurrencyCacheCurrencyModify
    field(kIntAsByte, "operation"),
    field(kRecord<CInterserverCurrencyCacheCurrencyInfo>, "currency"),
    // 442 CurrencyListManagement
    field(kInt, "operation"),
    field(kRecord<CCurrencyInfo>, "currency"),
    // 444 CurrencyList
    field(kUInt, "srcMsgId"),
    field(kRecordList<CCurrencyInfo>, "currencies"),
    // 445 CurrencyExchangeRateListManagement
    field(kInt, "operation"),
    field(kUInt, "currencyFromId"),
    field(kUInt, "currencyToId"),
    field(kFunds, "exchangeRate"),
    field(kUInt, "precision"),
    // 447 CurrencyExchangeRateList
    field(kUInt, "srcMsgId"),
    field(kRecordList<CCurrencyExchangeRateInfo>, "currencyExchangeRates"),
    // 448 CurrencyExchange
    field(kUInt, "playerId"),
    field(kUInt, "currencyFromId"),
    field(kUInt, "currencyToId"),
    field(kFunds, "exchangeAmount"),
    field(kFunds, "acceptExchangeRate"),
    field(kUInt, "acceptPrecision"),
    // 441 StartTableFormManualTemplate
    field(kUInt, "tableId"),
    field(kText, "tableName"),
    // 449 UpdatePlayerInTournamentInfo
    field(kRecord<CPlayerInTournamentInfo>, "playerInTournament"),
    // 452 SetPersonalGroupActivity
    field(kText, "name"),
    // 453 PlayerAddedMoneyToTableInterserver
    field(kUInt, "playerId"),
    field(kUInt, "tableId"),
    field(kFunds, "amount"),
    // 454 PlayerAddedMoneyToTableCallback
    field(kUInt, "playerId"),
    field(kUInt, "tableId"),
    field(kFunds, "amount"),
    // 455 UserLoggedOutCallback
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
    // 456 LobbySessionDisconnectedCallback
    field(kUInt, "playerId"),
    field(kSecretText, "auth"),
    field(kText, "clientVersion"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "46ff1f6db0b510064b81abd5162b2ccac6b37590";

}  // namespace

const CCatalogueGroup& maintenanceLimitsCurrenciesGroup()
{
    static constexpr CCatalogueGroup kGroup{"maintenance, limits, gold hands, caches and currencies",
                                            kMessages,
                                            std::size(kMessages),
                                            kFields,
                                            std::size(kFields),
                                            kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
