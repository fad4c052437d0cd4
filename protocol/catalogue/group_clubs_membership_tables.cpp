// The catalogue group of clubs: membership, tables, transfers and participation: 48 message
// types, 166 fields, in registration order. Generated once from the protocol's field tables;
// edit rows by hand only to follow a protocol change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CClubInfo, CClubMembershipInviteInfo, CClubMembershipRequestInfo,
// CClubTableParticipationRequestInfo, CClubTablePlayerInfoEx, CTableInfo.
// The table password of createTableForClub prints as "***".

constexpr CMessageRow kMessages[] = {
    {486, "createClub", 2},
    {487, "updateClub", 2},
    {488, "destroyClub", 1},
    {489, "getOwerClubsList", 1},
    {490, "getPlayerClubsList", 1},
    {597, "getPlayerClubInfo", 2},
    {491, "clubsList", 2},
    {492, "clubMembershipRequest", 4},
    {493, "clubMembershipRequestStatus", 2},
    {494, "decisionForClubMembershipRequest", 4},
    {495, "getClubMembershipRequestList", 1},
    {496, "clubMembershipRequestList", 3},
    {497, "clubMembershipInvite", 3},
    {498, "decisionForClubMembershipInvite", 3},
    {499, "getClubMembershipInviteList", 2},
    {500, "clubMembershipInviteList", 4},
    {552, "getClubInvitationText", 1},
    {553, "clubInvitationText", 3},
    {653, "setClubNoticeText", 2},
    {654, "getClubNoticeText", 1},
    {655, "clubNoticeText", 3},
    {501, "addClubMember", 3},
    {502, "delClubMember", 2},
    {503, "getClubMembersList", 1},
    {504, "clubMembersList", 3},
    {505, "createTableForClub", 4},
    {506, "destroyTableForClub", 2},
    {507, "updateTableForClub", 3},
    {508, "getClubTablesList", 2},
    {509, "clubTablesList", 3},
    {510, "searchClub", 2},
    {511, "clubSystemToClubPlayerTransfer", 5},
    {640, "clubSystemToPlayerTransfer", 8},
    {512, "clubOwnerToPlayerTransfer", 9},
    {513, "clubPlayerToOwnerTransfer", 9},
    {602, "unionToClubTransfer", 5},
    {659, "unionOwnerClubToJackpotTransfer", 6},
    {514, "clubTableParticipationRequest", 4},
    {515, "clubTableParticipationRequestFromGS", 14},
    {516, "clubTableParticipationRequestStatus", 3},
    {517, "clubTableParticipationRequestStatusFromGS", 5},
    {518, "clubTableParticipationRequestStatusFromGSAnswer", 8},
    {519, "decisionForClubTableParticipationRequest", 4},
    {520, "getClubTableParticipationRequestList", 2},
    {521, "clubTableParticipationRequestList", 4},
    {522, "clubTableParticipationRequestNotify", 3},
    {534, "resumeClubTableByOwner", 2},
    {535, "extendClubTableDuration", 3},
};

constexpr CFieldRow kFields[] = {
    // 486 createClub
    field(kText, "name"),
    field(kUInt, "ownerPlayerId"),
    // 487 updateClub
    field(kUInt, "clubId"),
    field(kText, "name"),
    // 488 destroyClub
    field(kUInt, "clubId"),
    // 489 getOwerClubsList
    field(kUInt, "ownerPlayerId"),
    // 490 getPlayerClubsList
    field(kUInt, "playerId"),
    // 597 getPlayerClubInfo
    field(kUInt, "playerId"),
    field(kUInt, "clubId"),
    // 491 clubsList
    field(kUInt, "srcMsgId"),
    field(kRecordList<CClubInfo>, "clubs"),
    // 492 clubMembershipRequest
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    field(kText, "requestText"),
    field(kUInt, "agentPlayerId"),
    // 493 clubMembershipRequestStatus
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    // 494 decisionForClubMembershipRequest
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    field(kBool, "decision"),
    field(kText, "decisionComment"),
    // 495 getClubMembershipRequestList
    field(kUInt, "clubId"),
    // 496 clubMembershipRequestList
    field(kUInt, "srcMsgId"),
    field(kUInt, "clubId"),
    field(kRecordList<CClubMembershipRequestInfo>, "membershipRequests"),
    // 497 clubMembershipInvite
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    field(kText, "inviteComment"),
    // 498 decisionForClubMembershipInvite
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    field(kBool, "decision"),
    // 499 getClubMembershipInviteList
    field(kUInt, "clubId"),
    field(kUInt, "ownerPlayerId"),
    // 500 clubMembershipInviteList
    field(kUInt, "srcMsgId"),
    field(kUInt, "clubId"),
    field(kUInt, "ownerPlayerId"),
    field(kRecordList<CClubMembershipInviteInfo>, "membershipInvites"),
    // 552 getClubInvitationText
    field(kUInt, "clubId"),
    // 553 clubInvitationText
    field(kUInt, "srcMsgId"),
    field(kUInt, "clubId"),
    field(kText, "invitationTxt"),
    // 653 setClubNoticeText
    field(kUInt, "clubId"),
    field(kText, "notice"),
    // 654 getClubNoticeText
    field(kUInt, "clubId"),
    // 655 clubNoticeText
    field(kUInt, "srcMsgId"),
    field(kUInt, "clubId"),
    field(kText, "notice"),
    // 501 addClubMember
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    field(kUInt, "ownerPlayerId"),
    // 502 delClubMember
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    // 503 getClubMembersList
    field(kUInt, "clubId"),
    // 504 clubMembersList
    field(kUInt, "srcMsgId"),
    field(kUInt, "clubId"),
    field(kRecordList<CClubTablePlayerInfoEx>, "members"),
    // 505 createTableForClub
    field(kUInt, "clubId"),
    field(kRecord<CTableInfo>, "info"),
    field(kSecretText, "password"),
    field(kUInt, "creatorPlayerId"),
    // 506 destroyTableForClub
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    // 507 updateTableForClub
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    field(kRecord<CTableInfo>, "info"),
    // 508 getClubTablesList
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    // 509 clubTablesList
    field(kUInt, "srcMsgId"),
    field(kUInt, "clubId"),
    field(kRecordList<CTableInfo>, "tables"),
    // 510 searchClub
    field(kUInt, "srcMsgId"),
    field(kUInt, "searchId"),
    // 511 clubSystemToClubPlayerTransfer
    field(kUInt, "clubPlayerId"),
    field(kUInt, "initiatorPlayerId"),
    field(kInt, "moneyType"),
    field(kFunds, "amount"),
    field(kText, "paramNotes"),
    // 640 clubSystemToPlayerTransfer
    field(kUInt, "playerId"),
    field(kUInt, "clubId"),
    field(kUInt, "initiatorPlayerId"),
    field(kInt, "moneyType"),
    field(kFunds, "amount"),
    field(kText, "paramNotes"),
    field(kInt, "subType").since(188),
    field(kInt, "transactionType").since(190),
    // 512 clubOwnerToPlayerTransfer
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    field(kUInt, "initiatorPlayerId").since(225),
    field(kInt, "moneyType"),
    field(kFunds, "amount"),
    field(kBool, "toAgentTransfer"),
    field(kBool, "fromAgentTransfer"),
    field(kUInt, "transferOption"),
    field(kText, "paramNotes"),
    // 513 clubPlayerToOwnerTransfer
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    field(kUInt, "initiatorPlayerId").since(225),
    field(kInt, "moneyType"),
    field(kFunds, "amount"),
    field(kBool, "fromAgentTransfer"),
    field(kBool, "toAgentTransfer"),
    field(kUInt, "transferOption"),
    field(kText, "paramNotes"),
    // 602 unionToClubTransfer
    field(kUInt, "unionId"),
    field(kUInt, "clubId"),
    field(kInt, "moneyType"),
    field(kFunds, "amount"),
    field(kText, "paramNotes"),
    // 659 unionOwnerClubToJackpotTransfer
    field(kUInt, "unionId"),
    field(kInt, "jackpotMoneyType"),
    field(kInt, "jackpotType"),
    field(kFunds, "amount"),
    field(kInt, "unionOwnerClubMoneyType"),
    field(kText, "paramNotes"),
    // 514 clubTableParticipationRequest
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kFunds, "buyIn"),
    // 515 clubTableParticipationRequestFromGS
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kFunds, "buyIn"),
    field(kIntAsByte, "moneyType"),
    field(kUInt, "clientMsgId"),
    field(kUInt, "clientSessionId"),
    field(kText, "clientLocale"),
    field(kBool, "useCurrencyConversion"),
    field(kUInt, "srcCurrencyId"),
    field(kFunds, "acceptedExchangeRate"),
    field(kUInt, "acceptedPrecision"),
    field(kBool, "lobbyDecisionCurrencyConversion"),
    field(kUInt, "paymentClubId"),
    // 516 clubTableParticipationRequestStatus
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    // 517 clubTableParticipationRequestStatusFromGS
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kUInt, "clientMsgId"),
    field(kUInt, "clientSessionId"),
    // 518 clubTableParticipationRequestStatusFromGSAnswer
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kUInt, "clientMsgId"),
    field(kUInt, "clientSessionId"),
    field(kInt, "status"),
    field(kFunds, "buyIn"),
    field(kBool, "playerTableProhibition"),
    // 519 decisionForClubTableParticipationRequest
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kBool, "decision"),
    // 520 getClubTableParticipationRequestList
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    // 521 clubTableParticipationRequestList
    field(kUInt, "srcMsgId"),
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    field(kRecordList<CClubTableParticipationRequestInfo>, "participationRequests"),
    // 522 clubTableParticipationRequestNotify
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    field(kRecordList<CClubTableParticipationRequestInfo>, "participationRequests"),
    // 534 resumeClubTableByOwner
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    // 535 extendClubTableDuration
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    field(kUInt, "extraTimeValue"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "2a31a2da6b45cd844327a9ab1916829f5e7ce10d";

}  // namespace

const CCatalogueGroup& clubsMembershipTablesGroup()
{
    static constexpr CCatalogueGroup kGroup{"clubs: membership, tables, transfers and participation",
                                            kMessages,
                                            std::size(kMessages),
                                            kFields,
                                            std::size(kFields),
                                            kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
