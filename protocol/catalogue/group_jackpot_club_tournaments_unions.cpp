// The catalogue group of jackpot players, levels, club tournaments, features and unions:
// 59 message types, 174 fields, in registration order. Generated once from the protocol's
// field tables; edit rows by hand only to follow a protocol change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CClubFeatureInfo, CClubInfo, CClubOwnerHistoryInfoForTable,
// CClubTournamentRegistrationRequestInfo, CClubUnionInfo, CClubUnionMembershipRequestInfo,
// CFastMessageInfo, CInsuranceOffer, CJackpotCandidateInfo, CPersonalJackpot, CPlayerFeatureInfo,
// CPlayerLevelInfo, CTournamentInfo, CTournamentInfoEx, CTranslation.
// Secrets that print as "***": auth of CheckSessionCapability; auth of
// ExternalLoginValidationCallback; auth of ExternalLoginValidationResult; auth of
// SetSessionCapability; password of CreateTournamentForClub; password of
// ExternalLoginValidationCallback.

constexpr CMessageRow kMessages[] = {
    {546, "InterserverJackpotPlayersOnTablesRequest", 4},
    {547, "InterserverJackpotPlayersOnTablesResponse", 2},
    {548, "InterserverJackpotPlayersAwarded", 6},
    {549, "PlayerGroupActivitiesList", 1},
    {550, "InvalidateTranslationsCache", 0},
    {554, "JackpotAwardedCallbacke", 8},
    {555, "SetDeviceGPSCoordinates", 2},
    {556, "InterserverUpdateTranslations", 2},
    {557, "PlayerLevels", 2},
    {649, "FastMessages", 2},
    {558, "PlayerLevelOperation", 2},
    {648, "FastMessageOperation", 2},
    {559, "CreateTournamentForClub", 4},
    {560, "GetClubTournamentsList", 1},
    {561, "ClubTournamentsList", 3},
    {562, "ActivePlayerCommandsRequest", 2},
    {563, "ActivePlayerCommandsResponse", 2},
    {564, "ActiveTournamentPlayerCommandsRequest", 2},
    {565, "ActiveTournamnetPlayerCommandsResponse", 2},
    {568, "ClubTournamentRegistrationRequestList", 2},
    {569, "ClubTournamentRegistrationRequestList", 4},
    {570, "DecisionForClubTournamentRegistrationRequest", 4},
    {571, "PlayerFeatureControl", 7},
    {574, "GetClubOwnerTableHistory", 2},
    {575, "ClubOwnerTableHistory", 2},
    {576, "ClubBalance", 4},
    {660, "ClubUnionJackpotBalance", 3},
    {577, "ClubPlayerBalance", 6},
    {625, "ClubUnionBalance", 3},
    {579, "PlayerFeaturesList", 2},
    {578, "GetPlayerFeaturesList", 1},
    {580, "AccountActivatedCallback", 1},
    {581, "ExternalLoginValidationCallback", 5},
    {582, "ExternalLoginValidationResult", 4},
    {583, "ClubFeatureControl", 10},
    {584, "ClubUnionCreate", 3},
    {609, "ClubUnionCreateValidation", 2},
    {585, "ClubUnionDestroy", 2},
    {586, "ClubUnionUpdate", 2},
    {587, "ClubUnionMembershipRequest", 4},
    {610, "ClubUnionMembershipRequestValidation", 2},
    {588, "clubUnionMembershipRequestStatus", 3},
    {589, "decisionForClubUnionMembershipRequest", 5},
    {590, "getClubUnionMembershipRequestList", 2},
    {591, "clubUnionMembershipRequestList", 3},
    {592, "delClubUnionMember", 3},
    {593, "getClubUnionMembersList", 2},
    {594, "clubUnionMembersList", 4},
    {595, "getClubUnionInfo", 2},
    {598, "clubUnionList", 2},
    {596, "searchClubUnion", 2},
    {600, "ClubFeaturesList", 2},
    {599, "GetClubFeaturesList", 1},
    {601, "CheckSessionCapability", 3},
    {634, "SetSessionCapability", 4},
    {603, "CreateClubGameValidation", 2},
    {604, "InsuranceOffer", 2},
    {605, "InsuranceDecision", 5},
    {608, "clubUnionMembershipRequestDecisionNotify", 3},
};

constexpr CFieldRow kFields[] = {
    // 546 InterserverJackpotPlayersOnTablesRequest
    field(kUInt, "internalRequestId"),
    field(kIntAsByte, "jackpotType"),
    field(kIntAsByte, "jackpotMoneyType"),
    field(kUInt, "initialTableId"),
    // 547 InterserverJackpotPlayersOnTablesResponse
    field(kUInt, "internalRequestId"),
    field(kRecordList<CJackpotCandidateInfo>, "candidates"),
    // 548 InterserverJackpotPlayersAwarded
    field(kIntAsByte, "jackpotType"),
    field(kIntAsByte, "jackpotMoneyType"),
    field(kFunds, "jackpotAmount"),
    field(kFunds, "personalAmount"),
    field(kRecordList<CJackpotCandidateInfo>, "candidates"),
    field(kRecordList<CPersonalJackpot>, "winnersAndLosers"),
    // 549 PlayerGroupActivitiesList
    field(kUIntList, "groupActivities"),
    // 554 JackpotAwardedCallbacke
    field(kIntAsByte, "jackpotType"),
    field(kUInt, "playerId"),
    field(kUInt, "gameId"),
    field(kUInt, "tableId"),
    field(kText, "nickOrDisplayName"),
    field(kFunds, "amount"),
    field(kText, "dateStamp"),
    field(kText, "combination"),
    // 555 SetDeviceGPSCoordinates
    field(kDouble, "latitude"),
    field(kDouble, "longitude"),
    // 556 InterserverUpdateTranslations
    field(kRecordList<CTranslation>, "changedTranslations"),
    field(kRecordList<CTranslation>, "removedTranslations"),
    // 557 PlayerLevels
    field(kUInt, "srcMsgId"),
    field(kRecordList<CPlayerLevelInfo>, "levels"),
    // 649 FastMessages
    field(kUInt, "srcMsgId"),
    field(kRecordList<CFastMessageInfo>, "messages"),
    // 558 PlayerLevelOperation
    field(kInt, "operation"),
    field(kRecord<CPlayerLevelInfo>, "info"),
    // 648 FastMessageOperation
    field(kInt, "operation"),
    field(kRecord<CFastMessageInfo>, "info"),
    // 559 CreateTournamentForClub
    field(kRecord<CTournamentInfoEx>, "tournament"),
    field(kSecretText, "password"),
    field(kUInt, "clubId"),
    field(kUInt, "creatorPlayerId"),
    // 560 GetClubTournamentsList
    field(kUInt, "clubId"),
    // 561 ClubTournamentsList
    field(kUInt, "srcMsgId"),
    field(kUInt, "clubId"),
    field(kRecordList<CTournamentInfo>, "tournaments"),
    // 562 ActivePlayerCommandsRequest
    field(kUInt, "tableId"),
    field(kUInt, "playerEntryIdx"),
    // 563 ActivePlayerCommandsResponse
    field(kUInt, "srcMsgId"),
    field(kIntList, "commands"),
    // 564 ActiveTournamentPlayerCommandsRequest
    field(kUInt, "tournamentId"),
    field(kUInt, "playerEntryIdx"),
    // 565 ActiveTournamnetPlayerCommandsResponse
    field(kUInt, "srcMsgId"),
    field(kIntList, "commands"),
    // 568 ClubTournamentRegistrationRequestList
    field(kUInt, "clubId"),
    field(kUInt, "tournamentId"),
    // 569 ClubTournamentRegistrationRequestList
    field(kUInt, "srcMsgId"),
    field(kUInt, "clubId"),
    field(kUInt, "tournamentId"),
    field(kRecordList<CClubTournamentRegistrationRequestInfo>, "requests"),
    // 570 DecisionForClubTournamentRegistrationRequest
    field(kUInt, "clubId"),
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kBool, "decision"),
    // 571 PlayerFeatureControl
    field(kUInt, "playerId"),
    field(kIntAsByte, "featureType"),
    field(kUInt, "action"),
    field(kText, "expiration_date"),
    field(kUInt, "expiration_cnt"),
    field(kText, "icon_url"),
    field(kUInt, "param"),
    // 574 GetClubOwnerTableHistory
    field(kUInt, "clubId"),
    field(kUInt, "tableId"),
    // 575 ClubOwnerTableHistory
    field(kUInt, "srcMsgId"),
    field(kRecord<CClubOwnerHistoryInfoForTable>, "table"),
    // 576 ClubBalance
    field(kUInt, "clubId"),
    field(kIntAsByte, "mt"),
    field(kFunds, "mtAmount"),
    field(kFunds, "mtUnionAmount"),
    // 660 ClubUnionJackpotBalance
    field(kUInt, "unionId"),
    field(kIntAsByte, "mt"),
    field(kFunds, "mtAmount"),
    // 577 ClubPlayerBalance
    field(kUInt, "clubId"),
    field(kUInt, "playerId"),
    field(kIntAsByte, "mt"),
    field(kFunds, "mtAmount"),
    field(kIntAsByte, "cmt"),
    field(kFunds, "cmtAmount"),
    // 625 ClubUnionBalance
    field(kUInt, "unionId"),
    field(kIntAsByte, "mt"),
    field(kFunds, "mtAmount"),
    // 579 PlayerFeaturesList
    field(kUInt, "srcMsgId"),
    field(kRecordList<CPlayerFeatureInfo>, "playerFeatures"),
    // 578 GetPlayerFeaturesList
    field(kUInt, "playerId"),
    // 580 AccountActivatedCallback
    field(kUInt, "playerId"),
    // 581 ExternalLoginValidationCallback
    field(kSecretText, "auth"),
    field(kText, "login"),
    field(kSecretText, "password"),
    field(kText, "skinName"),
    field(kText, "ip"),
    // 582 ExternalLoginValidationResult
    field(kSecretText, "auth"),
    field(kBool, "success"),
    field(kText, "text"),
    field(kUInt, "playerId"),
    // 583 ClubFeatureControl
    field(kUInt, "clubId"),
    field(kIntAsByte, "featureType"),
    field(kUInt, "action"),
    field(kText, "expiration_date"),
    field(kUInt, "expiration_cnt"),
    field(kUInt, "level_value"),
    field(kUInt, "level_club_max_managers"),
    field(kUInt, "level_club_max_members"),
    field(kBool, "level_ability_to_create_unions"),
    field(kBool, "level_ability_to_join_unions"),
    // 584 ClubUnionCreate
    field(kText, "name"),
    field(kUInt, "unionOwnerPlayerId"),
    field(kUInt, "unionOwnerClubId"),
    // 609 ClubUnionCreateValidation
    field(kUInt, "unionOwnerPlayerId"),
    field(kUInt, "unionOwnerClubId"),
    // 585 ClubUnionDestroy
    field(kUInt, "unionOwnerPlayerId"),
    field(kUInt, "unionId"),
    // 586 ClubUnionUpdate
    field(kUInt, "unionOwnerPlayerId"),
    field(kRecord<CClubUnionInfo>, "union"),
    // 587 ClubUnionMembershipRequest
    field(kUInt, "requestedPlayerId"),
    field(kUInt, "requestedClubId"),
    field(kUInt, "unionId"),
    field(kText, "requestText"),
    // 610 ClubUnionMembershipRequestValidation
    field(kUInt, "requestedPlayerId"),
    field(kUInt, "requestedClubId"),
    // 588 clubUnionMembershipRequestStatus
    field(kUInt, "requestedPlayerId"),
    field(kUInt, "requestedClubId"),
    field(kUInt, "unionId"),
    // 589 decisionForClubUnionMembershipRequest
    field(kUInt, "unionOwnerPlayerId"),
    field(kUInt, "unionId"),
    field(kUInt, "requestedClubId"),
    field(kBool, "decision"),
    field(kText, "decisionComment"),
    // 590 getClubUnionMembershipRequestList
    field(kUInt, "unionOwnerPlayerId"),
    field(kUInt, "unionId"),
    // 591 clubUnionMembershipRequestList
    field(kUInt, "srcMsgId"),
    field(kUInt, "unionId"),
    field(kRecordList<CClubUnionMembershipRequestInfo>, "membershipRequests"),
    // 592 delClubUnionMember
    field(kUInt, "unionId"),
    field(kUInt, "unionOwnerPlayerId"),
    field(kUInt, "clubId"),
    // 593 getClubUnionMembersList
    field(kUInt, "unionId"),
    field(kUInt, "unionOwnerPlayerId"),
    // 594 clubUnionMembersList
    field(kUInt, "srcMsgId"),
    field(kUInt, "unionId"),
    field(kText, "localNow").since(205),
    field(kRecordList<CClubInfo>, "members"),
    // 595 getClubUnionInfo
    field(kUInt, "unionId"),
    field(kUInt, "unionOwnerPlayerId"),
    // 598 clubUnionList
    field(kUInt, "srcMsgId"),
    field(kRecordList<CClubUnionInfo>, "unions"),
    // 596 searchClubUnion
    field(kUInt, "srcMsgId"),
    field(kUInt, "searchId"),
    // 600 ClubFeaturesList
    field(kUInt, "srcMsgId"),
    field(kRecordList<CClubFeatureInfo>, "clubFeatures"),
    // 599 GetClubFeaturesList
    field(kUInt, "clubId"),
    // 601 CheckSessionCapability
    field(kSecretText, "auth"),
    field(kText, "clientChannel"),
    field(kInt, "capability"),
    // 634 SetSessionCapability
    field(kSecretText, "auth"),
    field(kText, "clientChannel"),
    field(kInt, "capability"),
    field(kBool, "active"),
    // 603 CreateClubGameValidation
    field(kUInt, "clubId"),
    field(kUInt, "creatorPlayerId"),
    // 604 InsuranceOffer
    field(kUInt, "tableId"),
    field(kRecord<CInsuranceOffer>, "offer"),
    // 605 InsuranceDecision
    field(kUInt, "tableId"),
    field(kUInt, "potIdx"),
    field(kFunds, "insuranceAmount"),
    field(kFunds, "subAmount"),
    field(kUIntList, "outs"),
    // 608 clubUnionMembershipRequestDecisionNotify
    field(kUInt, "unionId"),
    field(kUInt, "clubId"),
    field(kRecordList<CClubUnionMembershipRequestInfo>, "unionMembershipRequests"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "02d9f0ad8ede946c348655b6df6ff43250687a4c";

}  // namespace

const CCatalogueGroup& jackpotClubTournamentsUnionsGroup()
{
    static constexpr CCatalogueGroup kGroup{"jackpot players, levels, club tournaments, features and unions",
                                            kMessages,
                                            std::size(kMessages),
                                            kFields,
                                            std::size(kFields),
                                            kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
