// The catalogue group of replays, translations, countries, bounties and two-factor login: 35
// message types, 125 fields, in registration order.
// Generated once from the protocol's field tables; edit rows by hand only to follow a protocol
// change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CBountyKnockoutInfo, CBountyPlayerInfo, CCountryInfo, CGameReplayInfo,
// CNameTranslation, CPlayerInfo, CTableInfo.

constexpr CMessageRow kMessages[] = {
    {457, "GetGameReplay", 1},
    {458, "GameReplay", 2},
    {459, "InterserverTableMoneyOperation", 4},
    {460, "TableMoneyReturn", 3},
    {461, "NickOrEmailPresenceRequest", 3},
    {462, "NickOrEmailPresenceResponse", 5},
    {464, "DeleteTable", 1},
    {465, "DeleteUser", 1},
    {466, "ChangeNameTranslation", 5},
    {467, "DeleteNameTranslation", 4},
    {468, "GetNameTranslations", 2},
    {469, "NameTranslations", 4},
    {470, "ModifyClientSkin", 3},
    {473, "ModifyCountry", 2},
    {474, "GetCountries", 2},
    {475, "Countries", 2},
    {476, "StoreTournamentHistoryChunk", 3},
    {397, "BountyPlayersListManagement", 3},
    {399, "bountyPlayersList", 3},
    {398, "GetBountyPlayersList", 1},
    {402, "PlayerMakeBountyKnockout", 12},
    {401, "bountyKnockoutList", 4},
    {400, "GetBountyKnockoutList", 2},
    {403, "ControlBountyNotification", 3},
    {479, "InterserverPlayNowRequest", 8},
    {480, "InterserverPlayNowResponse", 12},
    {664, "InterserverPlayNowSitDownRequest", 8},
    {665, "InterserverPlayNowSitDownResponse", 4},
    {666, "InterserverPlayNowCreateTableRequest", 2},
    {667, "InterserverPlayNowCreateTableResponse", 2},
    {481, "TFAPreLoginCallback", 2},
    {482, "TFALoginCallback", 3},
    {483, "TFALoginResult", 4},
    {484, "TFALoginDetailsMD", 3},
    {485, "TFAClientFlags", 2},
};

constexpr CFieldRow kFields[] = {
    // 457 GetGameReplay
    field(kUInt, "gameId"),
    // 458 GameReplay
    field(kUInt, "srcMsgId"),
    field(kRecord<CGameReplayInfo>, "replay"),
    // 459 InterserverTableMoneyOperation
    field(kIntAsByte, "tableMoneyOperationType"),
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kFunds, "amount"),
    // 460 TableMoneyReturn
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kFunds, "amount"),
    // 461 NickOrEmailPresenceRequest
    field(kText, "name"),
    field(kBool, "findNick"),
    field(kBool, "findEmail"),
    // 462 NickOrEmailPresenceResponse
    field(kUInt, "srcMsgId"),
    field(kText, "name"),
    field(kBool, "foundNick"),
    field(kBool, "foundEmail"),
    field(kUInt, "playerId"),
    // 464 DeleteTable
    field(kUInt, "tableId"),
    // 465 DeleteUser
    field(kUInt, "playerId"),
    // 466 ChangeNameTranslation
    field(kIntAsByte, "type"),
    field(kUInt, "objectId"),
    field(kText, "skin"),
    field(kText, "locale"),
    field(kText, "text"),
    // 467 DeleteNameTranslation
    field(kIntAsByte, "type"),
    field(kUInt, "objectId"),
    field(kText, "skin"),
    field(kText, "locale"),
    // 468 GetNameTranslations
    field(kIntAsByte, "type"),
    field(kUInt, "objectId"),
    // 469 NameTranslations
    field(kUInt, "srcMsgId"),
    field(kIntAsByte, "type"),
    field(kUInt, "objectId"),
    field(kRecordList<CNameTranslation>, "localNames"),
    // 470 ModifyClientSkin
    field(kIntAsByte, "operationType"),
    field(kText, "skinKey"),
    field(kText, "skinName"),
    // 473 ModifyCountry
    field(kIntAsByte, "operationType"),
    field(kRecord<CCountryInfo>, "info"),
    // 474 GetCountries
    field(kText, "skin"),
    field(kText, "locale"),
    // 475 Countries
    field(kUInt, "srcMsgId"),
    field(kRecordList<CCountryInfo>, "countries"),
    // 476 StoreTournamentHistoryChunk
    field(kUInt, "tournamentId"),
    field(kText, "chunkStart"),
    field(kText, "events"),
    // 397 BountyPlayersListManagement
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kInt, "operation"),
    // 399 bountyPlayersList
    field(kUInt, "srcMsgId"),
    field(kUInt, "tournamentId"),
    field(kRecordList<CBountyPlayerInfo>, "bountyPlayers"),
    // 398 GetBountyPlayersList
    field(kUInt, "tournamentId"),
    // 402 PlayerMakeBountyKnockout
    field(kUInt, "tournamentOwnerId"),
    field(kIntAsByte, "tournamentType"),
    field(kUInt, "tournamentId"),
    field(kUInt, "tableId"),
    field(kUInt, "winnerPlayerId"),
    field(kUInt, "winnerPlayerEntryIdx"),
    field(kUInt, "looserPlayerId"),
    field(kUInt, "looserPlayerEntryIdx"),
    field(kInt, "prizeKind"),
    field(kFunds, "prizeFunds"),
    field(kFunds, "winnerBountyGain"),
    field(kIntAsByte, "moneyType"),
    // 401 bountyKnockoutList
    field(kUInt, "srcMsgId"),
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kRecordList<CBountyKnockoutInfo>, "bountyKnockouts"),
    // 400 GetBountyKnockoutList
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    // 403 ControlBountyNotification
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kInt, "operation"),
    // 479 InterserverPlayNowRequest
    field(kUInt, "internalRequestId"),
    field(kText, "strategy"),
    field(kBool, "withSitdown"),
    field(kRecord<CPlayerInfo>, "playerInfo"),
    field(kBool, "playerIgnoreDuplicateIP"),
    field(kText, "playerIP"),
    field(kDouble, "playerLatitude"),
    field(kDouble, "playerLongitude"),
    // 480 InterserverPlayNowResponse
    field(kUInt, "internalRequestId"),
    field(kInt, "lowCashCounter"),
    field(kInt, "fullSeatsCounter"),
    field(kInt, "rejoinLimitCounter"),
    field(kInt, "gameTypeCounter"),
    field(kInt, "moneyTypeCounter"),
    field(kInt, "alreadySeatCounter"),
    field(kInt, "duplicateIPCounter"),
    field(kInt, "duplicateGPSCounter"),
    field(kRecordList<CTableInfo>, "tables"),
    field(kBool, "playerAlreadySit"),
    field(kInt, "passwordInvalidCounter"),
    // 664 InterserverPlayNowSitDownRequest
    field(kUInt, "internalRequestId"),
    field(kUInt, "tableId"),
    field(kBool, "withSitdown"),
    field(kFunds, "fixedBuyInAmount"),
    field(kUInt, "buyInBBMultiplier"),
    field(kText, "requestClientLocale"),
    field(kText, "requestClientSkin"),
    field(kRecord<CPlayerInfo>, "playerInfo"),
    // 665 InterserverPlayNowSitDownResponse
    field(kUInt, "internalRequestId"),
    field(kUInt, "tableId"),
    field(kUInt, "seatIdx"),
    field(kText, "getCashProblemCause"),
    // 666 InterserverPlayNowCreateTableRequest
    field(kUInt, "internalRequestId"),
    field(kUInt, "templateTableId"),
    // 667 InterserverPlayNowCreateTableResponse
    field(kUInt, "internalRequestId"),
    field(kRecord<CTableInfo>, "table"),
    // 481 TFAPreLoginCallback
    field(kUInt, "playerId"),
    field(kIntAsByte, "tfaType"),
    // 482 TFALoginCallback
    field(kUInt, "playerId"),
    field(kSecretText, "auth"),
    field(kIntAsByte, "tfaType"),
    // 483 TFALoginResult
    field(kUInt, "playerId"),
    field(kIntAsByte, "tfaType"),
    field(kBool, "success"),
    field(kText, "message"),
    // 484 TFALoginDetailsMD
    field(kIntAsByte, "tfaType"),
    field(kText, "email"),
    field(kText, "phone"),
    // 485 TFAClientFlags
    field(kUInt, "tfaFlags"),
    field(kIntAsByte, "tfaType"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "4792a9a7cffd7c73f91a52c6550d6c23c4458db0";

}  // namespace

const CCatalogueGroup& replaysTwoFactorGroup()
{
    static constexpr CCatalogueGroup kGroup{"replays, translations, countries, bounties and two-factor login", kMessages, std::size(kMessages), kFields,
                                            std::size(kFields), kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
