// The catalogue group of run it twice, entity collections, spectators, rematches and stickers:
// 33 message types, 85 fields, in registration order. Generated once from the protocol's
// field tables; edit rows by hand only to follow a protocol change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/catalogue/secret_text_list_field_descriptor.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CCardsSet, CEntityCollectionGroupInfo, CEntityCollectionPermissionInfo,
// CInterserverTableListCacheStickerInfo, CPlayerInTournamentInfo, CRunItTwiceOffer,
// CSpinTournamentBankInfo, CTableInfo, CTableSpectatorInfo, CTbtHistoryInfoForTable, CTournamentInfo,
// CTournamentInfoEx, CTransactionNotificationInfo.
// Secrets that print as "***": password of PrivateTournamentsByPasswordRequest; passwords of
// TablesListForServer.

constexpr CMessageRow kMessages[] = {
    {674, "RunItTwiceOffer", 2},
    {675, "EntityCollectionGroupsOperation", 2},
    {676, "EntityCollectionPermissionsOperation", 2},
    {677, "GetPlayerOnTableFinancialReport", 4},
    {678, "PlayerOnTableFinancialReport", 2},
    {680, "SetSessionDisplayMoneyType", 1},
    {688, "SpinTournamentBankOperation", 2},
    {689, "EntityCollectionItemGroupsUpdate", 3},
    {690, "GetTableSpectators", 1},
    {691, "TableSpectators", 3},
    {692, "TableSpectatorNotify", 3},
    {693, "InterserverPlayerRejoinLimitUpdate", 7},
    {698, "GameHistoryDoneCallback", 4},
    {696, "RefreshExternalPlayerBalances", 0},
    {697, "PlayerTournamentTicketUpdatedCallback", 8},
    {699, "PlayerEndTournamentNotification", 6},
    {700, "UpdateStatisticIncreaseFactor", 1},
    {701, "PrivateTournamentsByPasswordRequest", 1},
    {702, "PrivateTournamentsByPasswordResponse", 2},
    {704, "TablesListForServer", 3},
    {705, "TransactionsNotificationCallback", 1},
    {710, "sticker", 4},
    {711, "InterserverTableListCacheStickerModify", 2},
    {706, "SngRematchRequest", 2},
    {707, "SngRematchInitial", 3},
    {708, "SngRematchPlayerReactedDecision", 2},
    {709, "SngRematchFinalStatus", 2},
    {712, "TournamentListModifiedCallback", 2},
    {713, "TableListModifiedCallback", 2},
    {715, "PlayerSecurityPermissions", 1},
    {714, "SwapLoginToken", 0},
    {716, "GetStoredOnTablePlayerCards", 3},
    {717, "StoredOnTablePlayerCards", 4},
};

constexpr CFieldRow kFields[] = {
    // 674 RunItTwiceOffer
    field(kUInt, "tableId"),
    field(kRecord<CRunItTwiceOffer>, "offer"),
    // 675 EntityCollectionGroupsOperation
    field(kUInt, "operation"),
    field(kRecordList<CEntityCollectionGroupInfo>, "groups"),
    // 676 EntityCollectionPermissionsOperation
    field(kUInt, "operation"),
    field(kRecordList<CEntityCollectionPermissionInfo>, "permissions"),
    // 677 GetPlayerOnTableFinancialReport
    field(kUInt, "playerId"),
    field(kUInt, "tableId"),
    field(kText, "dateFrom"),
    field(kText, "dateTo"),
    // 678 PlayerOnTableFinancialReport
    field(kUInt, "srcMsgId"),
    field(kRecord<CTbtHistoryInfoForTable>, "report"),
    // 680 SetSessionDisplayMoneyType
    field(kIntAsByte, "displayMoneyType"),
    // 688 SpinTournamentBankOperation
    field(kUInt, "operation"),
    field(kRecordList<CSpinTournamentBankInfo>, "spinBanks"),
    // 689 EntityCollectionItemGroupsUpdate
    field(kUInt, "itemType"),
    field(kUInt, "itemId"),
    field(kUIntList, "groupIds"),
    // 690 GetTableSpectators
    field(kUInt, "tableId"),
    // 691 TableSpectators
    field(kUInt, "srcMsgId"),
    field(kRecordList<CTableSpectatorInfo>, "onlineSpectators"),
    field(kRecordList<CTableSpectatorInfo>, "offlineSpectators"),
    // 692 TableSpectatorNotify
    field(kBool, "isOnline"),
    field(kBool, "isSitOn"),
    field(kRecord<CTableSpectatorInfo>, "spectator"),
    // 693 InterserverPlayerRejoinLimitUpdate
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kFunds, "leaveTableAmount"),
    field(kUInt, "numberOfHandsPlayed"),
    field(kBool, "playerIsPlaying"),
    field(kText, "leaveTableStamp"),
    field(kUInt, "leaveTableId"),
    // 698 GameHistoryDoneCallback
    field(kUInt, "tableId"),
    field(kUInt, "gameId"),
    field(kText, "chunkStart"),
    field(kText, "events"),
    // 697 PlayerTournamentTicketUpdatedCallback
    field(kUInt, "playerId"),
    field(kText, "externalId"),
    field(kText, "externalSystemCode"),
    field(kUInt, "tournamentId"),
    field(kUInt, "ticketId"),
    field(kFunds, "ticketValue"),
    field(kIntAsByte, "creditReason"),
    field(kIntAsByte, "debitReason"),
    // 699 PlayerEndTournamentNotification
    field(kUInt, "tableId"),
    field(kText, "text"),
    field(kBool, "withPrize"),
    field(kRecord<CTournamentInfoEx>, "tournament"),
    field(kRecord<CPlayerInTournamentInfo>, "playerInTournament"),
    field(kBool, "proposeRematch").since(240),
    // 700 UpdateStatisticIncreaseFactor
    field(kDouble, "increaseFactor"),
    // 701 PrivateTournamentsByPasswordRequest
    field(kSecretText, "password"),
    // 702 PrivateTournamentsByPasswordResponse
    field(kUInt, "srcMsgId"),
    field(kRecordList<CTournamentInfo>, "tournaments"),
    // 704 TablesListForServer
    field(kUInt, "srcMsgId"),
    field(kRecordList<CTableInfo>, "tables"),
    field(kSecretTextList, "passwords"),
    // 705 TransactionsNotificationCallback
    field(kRecordList<CTransactionNotificationInfo>, "items"),
    // 710 sticker
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kUInt, "stickerProductId"),
    field(kInt, "showTimeSeconds"),
    // 711 InterserverTableListCacheStickerModify
    field(kIntAsByte, "operation"),
    field(kRecord<CInterserverTableListCacheStickerInfo>, "sticker"),
    // 706 SngRematchRequest
    field(kUInt, "tournamentId"),
    field(kBool, "isAgreed"),
    // 707 SngRematchInitial
    field(kUInt, "tournamentId"),
    field(kBool, "isRematchStarted"),
    field(kUInt, "timeoutInSeconds"),
    // 708 SngRematchPlayerReactedDecision
    field(kUInt, "tournamentId"),
    field(kIntList, "playersDecision"),
    // 709 SngRematchFinalStatus
    field(kUInt, "tournamentId"),
    field(kIntAsByte, "finalStatus"),
    // 712 TournamentListModifiedCallback
    field(kUInt, "tournamentId"),
    field(kIntAsByte, "modificationReason"),
    // 713 TableListModifiedCallback
    field(kUInt, "tableId"),
    field(kIntAsByte, "modificationReason"),
    // 715 PlayerSecurityPermissions
    field(kUIntList, "permissions"),
    // 716 GetStoredOnTablePlayerCards
    field(kUInt, "tournamentId"),
    field(kUInt, "tableId"),
    field(kUInt, "playerEntryIdx"),
    // 717 StoredOnTablePlayerCards
    field(kUInt, "srcMsgId"),
    field(kRecord<CCardsSet>, "currentCards"),
    field(kIntList, "cardIndexes"),
    field(kRecord<CCardsSet>, "groupedCards"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "9d26da60061fc98f29c576c940ed0853d2550b13";

}  // namespace

const CCatalogueGroup& runItTwiceCollectionsStickersGroup()
{
    static constexpr CCatalogueGroup kGroup{
        "run it twice, entity collections, spectators, rematches and stickers",
        kMessages,
        std::size(kMessages),
        kFields,
        std::size(kFields),
        kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
