// The catalogue group of clubs: history, statistics, roles and callbacks: 35 message types,
// 116 fields, in registration order. Generated once from the protocol's field tables; edit rows
// by hand only to follow a protocol change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CClubFinancialHistoryInfo, CClubMemberInfo, CClubOwnerHistoryInfoForTable,
// CClubOwnerHistoryInfoForTournament, CClubPlayerHistoryInfoForTable,
// CClubPlayerHistoryInfoForTournament, CClubPlayerOfAgentInfo, CClubUnionFinancialHistoryInfo.
// No field of this group holds a secret.

constexpr CMessageRow kMessages[] = {
    {536, "GetClubPlayerHistory", 3},
    {537, "ClubPlayerHistory", 3},
    {538, "GetClubOwnerHistory", 4},
    {539, "ClubOwnerHistory", 3},
    {681, "GetClubOwnerHistoryStep1Total", 5},
    {682, "ClubOwnerHistoryStep1Total", 3},
    {683, "GetClubOwnerHistoryStep2TableDetails", 6},
    {684, "ClubOwnerHistoryStep2TableDetails", 2},
    {685, "GetClubOwnerHistoryStep2TournamentDetails", 6},
    {686, "ClubOwnerHistoryStep2TournamentDetails", 2},
    {657, "GetClubMemberInfoStatistics", 5},
    {672, "GetClubAgentDetailsInfo", 2},
    {673, "ClubAgentDetailsInfo", 3},
    {658, "ClubMemberInfoStatistics", 7},
    {540, "GetClubFinancialHistory", 5},
    {541, "ClubFinancialHistory", 2},
    {606, "GetClubUnionFinancialHistory", 4},
    {607, "ClubUnionFinancialHistory", 2},
    {542, "ClubAssignRole", 5},
    {543, "ClubAssignAgent", 5},
    {544, "ClubSetAgentOptions", 5},
    {545, "ClubSetManagerOptions", 6},
    {566, "ClubKickOutPlayerFromTable", 4},
    {567, "KickOutPlayerFromTable", 3},
    {523, "createClubCallback", 1},
    {524, "updateClubCallback", 1},
    {525, "destroyClubCallback", 1},
    {526, "clubMembershipRequestCallback", 2},
    {527, "decisionForClubMembershipRequestCallback", 2},
    {528, "addClubMemberCallback", 2},
    {529, "delClubMemberCallback", 2},
    {530, "createTableForClubCallback", 2},
    {531, "destroyTableForClubCallback", 2},
    {532, "clubTableParticipationRequestCallback", 3},
    {533, "decisionForClubTableParticipationRequestCallback", 3},
};

constexpr CFieldRow kFields[] = {
    // 536 GetClubPlayerHistory
    field(kText, "dateFrom"),
    field(kText, "dateTo"),
    field(kUInt, "playerId"),
    // 537 ClubPlayerHistory
    field(kUInt, "srcMsgId"),
    field(kRecordList<CClubPlayerHistoryInfoForTable>, "tables"),
    field(kRecordList<CClubPlayerHistoryInfoForTournament>, "tournaments"),
    // 538 GetClubOwnerHistory
    field(kText, "dateFrom"),
    field(kText, "dateTo"),
    field(kUInt, "clubId"),
    field(kUInt, "ownerPlayerId"),
    // 539 ClubOwnerHistory
    field(kUInt, "srcMsgId"),
    field(kRecordList<CClubOwnerHistoryInfoForTable>, "tables"),
    field(kRecordList<CClubOwnerHistoryInfoForTournament>, "tournaments"),
    // 681 GetClubOwnerHistoryStep1Total
    field(kText, "dateFrom"),
    field(kText, "dateTo"),
    field(kUInt, "clubId"),
    field(kUInt, "userId").byDefault(220),
    field(kUInt, "ownerPlayerId"),
    // 682 ClubOwnerHistoryStep1Total
    field(kUInt, "srcMsgId"),
    field(kRecordList<CClubOwnerHistoryInfoForTable>, "tables"),
    field(kRecordList<CClubOwnerHistoryInfoForTournament>, "tournaments"),
    // 683 GetClubOwnerHistoryStep2TableDetails
    field(kText, "dateFrom"),
    field(kText, "dateTo"),
    field(kUInt, "clubId"),
    field(kUInt, "userId").byDefault(220),
    field(kUInt, "tableId"),
    field(kUInt, "ownerPlayerId"),
    // 684 ClubOwnerHistoryStep2TableDetails
    field(kUInt, "srcMsgId"),
    field(kRecord<CClubOwnerHistoryInfoForTable>, "table"),
    // 685 GetClubOwnerHistoryStep2TournamentDetails
    field(kText, "dateFrom"),
    field(kText, "dateTo"),
    field(kUInt, "clubId"),
    field(kUInt, "userId").byDefault(220),
    field(kUInt, "tournamentId"),
    field(kUInt, "ownerPlayerId"),
    // 686 ClubOwnerHistoryStep2TournamentDetails
    field(kUInt, "srcMsgId"),
    field(kRecord<CClubOwnerHistoryInfoForTournament>, "tournament"),
    // 657 GetClubMemberInfoStatistics
    field(kText, "dateFrom"),
    field(kText, "dateTo"),
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    field(kBool, "withReferals").since(193),
    // 672 GetClubAgentDetailsInfo
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    // 673 ClubAgentDetailsInfo
    field(kUInt, "srcMsgId"),
    field(kText, "localNow").since(205),
    field(kRecordList<CClubPlayerOfAgentInfo>, "recs"),
    // 658 ClubMemberInfoStatistics
    field(kUInt, "srcMsgId"),
    field(kUInt, "totalGames").removedSince(193),
    field(kUInt, "totalHands").removedSince(193),
    field(kUInt, "totalRake").removedSince(193),
    field(kInt, "totalResult").removedSince(193),
    field(kRecord<CClubMemberInfo>, "playerStatistic").since(193),
    field(kRecordList<CClubMemberInfo>, "referalsStatistic").since(193),
    // 540 GetClubFinancialHistory
    field(kText, "dateFrom"),
    field(kText, "dateTo"),
    field(kUInt, "clubId"),
    field(kUInt, "ownerPlayerId"),
    field(kBool, "onlyAgentsCredits"),
    // 541 ClubFinancialHistory
    field(kUInt, "srcMsgId"),
    field(kRecordList<CClubFinancialHistoryInfo>, "recs"),
    // 606 GetClubUnionFinancialHistory
    field(kText, "dateFrom"),
    field(kText, "dateTo"),
    field(kUInt, "unionId"),
    field(kUInt, "ownerPlayerId"),
    // 607 ClubUnionFinancialHistory
    field(kUInt, "srcMsgId"),
    field(kRecordList<CClubUnionFinancialHistoryInfo>, "recs"),
    // 542 ClubAssignRole
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    field(kUInt, "assignRolePlayerId"),
    field(kUInt, "role"),
    field(kUInt, "agentType").byDefault(88).since(247),
    // 543 ClubAssignAgent
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    field(kUInt, "assignAgentPlayerId"),
    field(kUInt, "agentPlayerId"),
    field(kUInt, "operation"),
    // 544 ClubSetAgentOptions
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    field(kUInt, "assignOptionsPlayerId"),
    field(kBool, "canApproveMemberRequests"),
    field(kBool, "accessToAllGames").since(247),
    // 545 ClubSetManagerOptions
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    field(kUInt, "assignOptionsPlayerId"),
    field(kBool, "enableBuyinCheckControl"),
    field(kBool, "enableBuyinRequestManagement"),
    field(kBool, "enableExtendPlayDuration"),
    // 566 ClubKickOutPlayerFromTable
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    field(kUInt, "tableId"),
    field(kUInt, "kickoutPlayerId"),
    // 567 KickOutPlayerFromTable
    field(kUInt, "playerId"),
    field(kUInt, "tableId"),
    field(kText, "kickoutReasonAlias"),
    // 523 createClubCallback
    field(kUInt, "clubId"),
    // 524 updateClubCallback
    field(kUInt, "clubId"),
    // 525 destroyClubCallback
    field(kUInt, "clubId"),
    // 526 clubMembershipRequestCallback
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    // 527 decisionForClubMembershipRequestCallback
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    // 528 addClubMemberCallback
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    // 529 delClubMemberCallback
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    // 530 createTableForClubCallback
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    // 531 destroyTableForClubCallback
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    // 532 clubTableParticipationRequestCallback
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    // 533 decisionForClubTableParticipationRequestCallback
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "c83f69258f120fc801c4965d4ce8dc137c6c05fa";

}  // namespace

const CCatalogueGroup& clubsHistoryRolesGroup()
{
    static constexpr CCatalogueGroup kGroup{"clubs: history, statistics, roles and callbacks", kMessages,
                                            std::size(kMessages), kFields, std::size(kFields), kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
