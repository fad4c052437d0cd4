// The catalogue group of rummy, external decks, referrals, batch transactions and login sessions:
// 34 message types, 107 fields, in registration order. Generated once from the protocol's
// field tables; edit rows by hand only to follow a protocol change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CAnimationEvent, CBatchTransactionItem, CCardsSet, CReferalInfo,
// CRummyClientGameState, CTableInfo, CTbtHistoryInfoForTable, CTournamentShootoutRoundInfo.
// Secrets that print as "***": sessionAuth of AskForGameserverLoginSessionForPlayer; sessionAuth of
// LoginSessionForGameserverCreated.

constexpr CMessageRow kMessages[] = {
    {611, "RummyGameState", 2},
    {612, "GSExternalDeckRequest", 3},
    {613, "GSExternalDeckResponse", 4},
    {614, "ExternalDeckRequestCallback", 4},
    {615, "ExternalDeckResponse", 5},
    {618, "InterserverTableSitDownBuyInRangeRequest", 6},
    {619, "InterserverTableSitDownBuyInRangeResponse", 8},
    {620, "GetTbtTablesHistory", 5},
    {621, "TbtTablesHistory", 2},
    {622, "ClubGameDoneNotification", 3},
    {623, "ClubCashToTableNotification", 3},
    {624, "ClubCashFromTableNotification", 3},
    {626, "ReferalControl", 4},
    {627, "getReferalsList", 1},
    {628, "referalsList", 4},
    {631, "ConfirmBatchOfPendedTransactions", 3},
    {632, "BatchTransactionRequest", 2},
    {633, "BatchTransactionResponse", 4},
    {635, "PlayerFeatureActivatedNotification", 4},
    {636, "ActivateInsuranceTimeBank", 3},
    {637, "ActivateRabbitHunting", 2},
    {639, "PlayerFeaturePurchaseByUseStack", 6},
    {641, "PlayerLevelChangedCallback", 3},
    {644, "PlayerLevelBoundaryPassedCallback", 4},
    {643, "UpdateActiveTournamentShootoutRounds", 2},
    {650, "AskForGameserverLoginSessionForPlayer", 2},
    {651, "LoginSessionForGameserverCreated", 3},
    {652, "GameserverLoginSessionClosed", 1},
    {661, "GetManualTableTemplatesList", 0},
    {662, "ManualTableTemplatesList", 2},
    {663, "UpdateTable", 1},
    {669, "ServerVersion", 2},
    {670, "InvalidateEntityGroup", 2},
    {671, "EntityGroupUpdatedCallback", 4},
};

constexpr CFieldRow kFields[] = {
    // 611 RummyGameState
    field(kRecord<CRummyClientGameState>, "gameState"),
    field(kRecordList<CAnimationEvent>, "events"),
    // 612 GSExternalDeckRequest
    field(kUInt, "numberOfDecks"),
    field(kUInt, "gameIdStartNumber"),
    field(kUInt, "deckType"),
    // 613 GSExternalDeckResponse
    field(kUInt, "deckType"),
    field(kText, "deckId"),
    field(kUInt, "gameId"),
    field(kRecord<CCardsSet>, "cardsSet"),
    // 614 ExternalDeckRequestCallback
    field(kUInt, "requestId"),
    field(kUInt, "numberOfDecks"),
    field(kUInt, "gameIdStartNumber"),
    field(kUInt, "deckType"),
    // 615 ExternalDeckResponse
    field(kUInt, "requestId"),
    field(kUInt, "deckType"),
    field(kUInt, "gameId"),
    field(kText, "deckId"),
    field(kRecord<CCardsSet>, "cardsSet"),
    // 618 InterserverTableSitDownBuyInRangeRequest
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    field(kUInt, "clientMsgId"),
    field(kUInt, "clientSessionId"),
    field(kText, "locale"),
    // 619 InterserverTableSitDownBuyInRangeResponse
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    field(kUInt, "clientMsgId"),
    field(kUInt, "clientSessionId"),
    field(kInt, "status"),
    field(kFunds, "buyIn"),
    field(kText, "errorStr"),
    // 620 GetTbtTablesHistory
    field(kUInt, "tableId"),
    field(kText, "dateFrom"),
    field(kText, "dateTo"),
    field(kBool, "onlySessionPlayerHistory"),
    field(kBool, "onlyClosedTableHistory"),
    // 621 TbtTablesHistory
    field(kUInt, "srcMsgId"),
    field(kRecordList<CTbtHistoryInfoForTable>, "tables"),
    // 622 ClubGameDoneNotification
    field(kUInt, "clubId"),
    field(kUInt, "unionId"),
    field(kUInt, "tableId"),
    // 623 ClubCashToTableNotification
    field(kUInt, "clubId"),
    field(kUInt, "unionId"),
    field(kUInt, "tableId"),
    // 624 ClubCashFromTableNotification
    field(kUInt, "clubId"),
    field(kUInt, "unionId"),
    field(kUInt, "tableId"),
    // 626 ReferalControl
    field(kUInt, "refererPlayerId"),
    field(kUInt, "referalPlayerId"),
    field(kUInt, "initiatorPlayerId"),
    field(kUInt, "action"),
    // 627 getReferalsList
    field(kUInt, "playerId"),
    // 628 referalsList
    field(kUInt, "srcMsgId"),
    field(kUInt, "playerId"),
    field(kRecordList<CReferalInfo>, "referals"),
    field(kRecordList<CReferalInfo>, "referrers"),
    // 631 ConfirmBatchOfPendedTransactions
    field(kUIntList, "transIds"),
    field(kBool, "accepted"),
    field(kText, "notes"),
    // 632 BatchTransactionRequest
    field(kIntAsByte, "batchCustomTransactionsType"),
    field(kRecordList<CBatchTransactionItem>, "items"),
    // 633 BatchTransactionResponse
    field(kUInt, "srcMsgId"),
    field(kBool, "isSuccess"),
    field(kText, "failReason"),
    field(kRecordList<CBatchTransactionItem>, "items"),
    // 635 PlayerFeatureActivatedNotification
    field(kUInt, "playerId"),
    field(kUInt, "productId"),
    field(kIntAsByte, "featureType"),
    field(kText, "extraData"),
    // 636 ActivateInsuranceTimeBank
    field(kUInt, "tableId"),
    field(kInt, "time"),
    field(kUInt, "productId"),
    // 637 ActivateRabbitHunting
    field(kUInt, "tableId"),
    field(kUInt, "productId"),
    // 639 PlayerFeaturePurchaseByUseStack
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kIntAsByte, "featureType"),
    field(kFunds, "price"),
    field(kIntAsByte, "moneyType"),
    field(kUInt, "playerEntryIdx"),
    // 641 PlayerLevelChangedCallback
    field(kUInt, "playerId"),
    field(kUInt, "oldLevelId"),
    field(kUInt, "newLevelId"),
    // 644 PlayerLevelBoundaryPassedCallback
    field(kUInt, "playerId"),
    field(kUInt, "oldLevelId"),
    field(kUInt, "newLevelId"),
    field(kUInt, "currentLevelId"),
    // 643 UpdateActiveTournamentShootoutRounds
    field(kUInt, "tournamentId"),
    field(kRecordList<CTournamentShootoutRoundInfo>, "rounds"),
    // 650 AskForGameserverLoginSessionForPlayer
    field(kUInt, "playerId"),
    field(kSecretText, "sessionAuth"),
    // 651 LoginSessionForGameserverCreated
    field(kUInt, "playerId"),
    field(kSecretText, "sessionAuth"),
    field(kUInt, "loginSessionId"),
    // 652 GameserverLoginSessionClosed
    field(kUInt, "loginSessionId"),
    // 662 ManualTableTemplatesList
    field(kUInt, "srcMsgId"),
    field(kRecordList<CTableInfo>, "tables"),
    // 663 UpdateTable
    field(kRecord<CTableInfo>, "table"),
    // 669 ServerVersion
    field(kText, "version"),
    field(kUInt, "protocolVersion"),
    // 670 InvalidateEntityGroup
    field(kUInt, "entityGroupId"),
    field(kInt, "reason"),
    // 671 EntityGroupUpdatedCallback
    field(kUInt, "entityGroupId"),
    field(kInt, "reason"),
    field(kUIntList, "addedItemIds").since(199),
    field(kUIntList, "deletedItemIds").since(199),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "d3759b95ffd25ef70148b8a44403e84a9798fc3e";

}  // namespace

const CCatalogueGroup& rummyReferralsBatchSessionsGroup()
{
    static constexpr CCatalogueGroup kGroup{
        "rummy, external decks, referrals, batch transactions and login sessions",
        kMessages,
        std::size(kMessages),
        kFields,
        std::size(kFields),
        kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
