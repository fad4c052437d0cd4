#pragma once

#include "protocol/core/field_type_names.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/listener_info.h"
#include "protocol/records/lobby_stat_detail.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/player_info.h"
#include "protocol/records/server_info.h"
#include "protocol/records/sticker_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/table_seat.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_shootout_round_info.h"
#include "protocol/records/cash_info.h"
#include "protocol/records/financial_limits_info.h"
#include "protocol/records/game_info.h"
#include "protocol/records/insurance_history_info.h"
#include "protocol/records/jackpot_game_info.h"
#include "protocol/records/participation_info.h"
#include "protocol/records/player_feature_info.h"
#include "protocol/records/player_statistic_info.h"
#include "protocol/records/table_event.h"
#include "protocol/records/hand_history_rec.h"
#include "protocol/records/interserver_achievement.h"
#include "protocol/records/levels_config.h"
#include "protocol/records/personal_jackpot.h"
#include "protocol/records/player_achievement.h"
#include "protocol/records/prize_config.h"
#include "protocol/records/rnd_block.h"
#include "protocol/records/trans_history_rec.h"
#include "protocol/records/translation.h"
#include "protocol/records/club_info.h"
#include "protocol/records/club_membership_invite_info.h"
#include "protocol/records/club_membership_request_info.h"
#include "protocol/records/club_table_participation_request_info.h"
#include "protocol/records/club_financial_history_info.h"
#include "protocol/records/club_member_info.h"
#include "protocol/records/club_owner_history_info_for_table.h"
#include "protocol/records/club_owner_history_info_for_tournament.h"
#include "protocol/records/club_player_history_info.h"
#include "protocol/records/club_player_of_agent_info.h"
#include "protocol/records/bounty_knockout_info.h"
#include "protocol/records/bounty_player_info.h"
#include "protocol/records/connected_player_info.h"
#include "protocol/records/country_info.h"
#include "protocol/records/entity_collection_group_info.h"
#include "protocol/records/entity_collection_permission_info.h"
#include "protocol/gamestate/game_replay_info.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/history_player_in_tournament_rec.h"
#include "protocol/records/name_translation.h"
#include "protocol/records/player_group_assignment.h"
#include "protocol/records/player_info_light.h"
#include "protocol/records/referal_info.h"
#include "protocol/records/tournament_future_prize_distribution.h"
#include "protocol/records/tournament_group_activity_assignement_info.h"
#include "protocol/records/tournament_player_seated_down.h"
#include "protocol/records/club_feature_info.h"
#include "protocol/records/club_tournament_registration_request_info.h"
#include "protocol/records/club_union_info.h"
#include "protocol/records/club_union_membership_request_info.h"
#include "protocol/records/fast_message_info.h"
#include "protocol/records/insurance_offer.h"
#include "protocol/records/jackpot_candidate_info.h"
#include "protocol/records/player_level_info.h"
#include "protocol/records/batch_transaction_item.h"
#include "protocol/records/cards_set.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/tbt_history_info_for_table.h"
#include "protocol/records/run_it_twice_offer.h"
#include "protocol/records/spin_tournament_bank_info.h"
#include "protocol/records/table_spectator_info.h"
#include "protocol/records/transaction_notification_info.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/coupon_info.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/player_limits_info.h"
#include "protocol/records/player_option_info.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "protocol/records/tournament_prize_scheme.h"
#include "protocol/records/game_done_callback.h"

// The type names that message fields of a record type report: kSingle for an embedded record,
// kList for a vector of them. One specialisation per record type that a message carries.
namespace Poker
{

template <>
struct CFieldTypeNames<CAnimationEvent>
{
    static constexpr const char* kList = "CAnimationEvent";
};

template <>
struct CFieldTypeNames<CChatMessageInfo>
{
    static constexpr const char* kList = "CChatMessagesInfo";
};

template <>
struct CFieldTypeNames<CClientGameState>
{
    static constexpr const char* kSingle = "CClientGameState";
};

template <>
struct CFieldTypeNames<CPlayerInfo>
{
    static constexpr const char* kSingle = "CPlayerInfo";
    static constexpr const char* kList = "CPlayersInfo";
};

template <>
struct CFieldTypeNames<CServerInfo>
{
    static constexpr const char* kSingle = "CServerInfo";
    static constexpr const char* kList = "CServerInfo";
};

template <>
struct CFieldTypeNames<CTableInfo>
{
    static constexpr const char* kSingle = "CTableInfo";
    static constexpr const char* kList = "CTablesInfo";
};

template <>
struct CFieldTypeNames<CTablePlayerInfo>
{
    static constexpr const char* kList = "CTablePlayerInfo";
};

template <>
struct CFieldTypeNames<CInterserverTableListCacheStickerInfo>
{
    static constexpr const char* kSingle = "CInterserverTableListCacheStickerInfo";
    static constexpr const char* kList = "CInterserverTableListCacheStickerInfoList";
};

template <>
struct CFieldTypeNames<CListenerInfo>
{
    static constexpr const char* kList = "CListenerInfo";
};

template <>
struct CFieldTypeNames<CLobbyStatDetail>
{
    static constexpr const char* kList = "CLobbyStatDetail";
};

template <>
struct CFieldTypeNames<CPlayerInTournamentInfo>
{
    static constexpr const char* kSingle = "CPlayerInTournamentInfo";
    static constexpr const char* kList = "CPlayersInTournamentInfo";
};

template <>
struct CFieldTypeNames<CTableInfoState>
{
    static constexpr const char* kList = "CTableInfoState";
};

template <>
struct CFieldTypeNames<CTableSeat>
{
    static constexpr const char* kList = "TableSeatList";
};

template <>
struct CFieldTypeNames<CTournamentInfo>
{
    static constexpr const char* kList = "CTournamentsInfo";
};

template <>
struct CFieldTypeNames<CTournamentInfoEx>
{
    static constexpr const char* kSingle = "CTournamentInfoEx";
};

template <>
struct CFieldTypeNames<CTournamentShootoutRoundInfo>
{
    static constexpr const char* kList = "CTournamentShootoutRoundList";
};

template <>
struct CFieldTypeNames<CCashInfo>
{
    static constexpr const char* kList = "CCashInfo";
};

template <>
struct CFieldTypeNames<CFinancialLimitsInfo>
{
    static constexpr const char* kList = "CFinancialLimitsInfo";
};

template <>
struct CFieldTypeNames<CGameInfo>
{
    static constexpr const char* kSingle = "CGameInfo";
};

template <>
struct CFieldTypeNames<CInsuranceHistoryInfo>
{
    static constexpr const char* kList = "CInsuranceHistoryList";
};

template <>
struct CFieldTypeNames<CJackpotGameInfo>
{
    static constexpr const char* kSingle = "CJackpotGameInfo";
};

template <>
struct CFieldTypeNames<CParticipationInfo>
{
    static constexpr const char* kList = "CParticipationInfo";
};

template <>
struct CFieldTypeNames<CPlayerFeatureInfo>
{
    static constexpr const char* kList = "CPlayerFeatureInfoList";
};

template <>
struct CFieldTypeNames<CPlayerStatisticInfo>
{
    static constexpr const char* kList = "CPlayerStatisticInfo";
};

template <>
struct CFieldTypeNames<CTableEvent>
{
    static constexpr const char* kSingle = "CTableEvent";
};

template <>
struct CFieldTypeNames<CHandHistoryRec>
{
    static constexpr const char* kList = "CHandHistoryList";
};

template <>
struct CFieldTypeNames<CInterserverAchievement>
{
    static constexpr const char* kList = "InterserverAchievements";
};

template <>
struct CFieldTypeNames<CLevelsConfig>
{
    static constexpr const char* kSingle = "LevelsConfig";
};

template <>
struct CFieldTypeNames<CPersonalJackpot>
{
    static constexpr const char* kList = "CPersonalJackpotList";
};

template <>
struct CFieldTypeNames<CPlayerAchievement>
{
    static constexpr const char* kList = "PlayerAchievements";
};

template <>
struct CFieldTypeNames<CPrizeConfig>
{
    static constexpr const char* kSingle = "PrizeConfig";
};

template <>
struct CFieldTypeNames<CRndBlock>
{
    static constexpr const char* kList = "RndBlocks";
};

template <>
struct CFieldTypeNames<CTransHistoryRec>
{
    static constexpr const char* kList = "CTransHistoryList";
};

template <>
struct CFieldTypeNames<CTranslation>
{
    static constexpr const char* kList = "Translations";
};

template <>
struct CFieldTypeNames<CClubInfo>
{
    static constexpr const char* kList = "CClubInfoList";
};

template <>
struct CFieldTypeNames<CClubMembershipInviteInfo>
{
    static constexpr const char* kList = "CClubMembershipInviteList";
};

template <>
struct CFieldTypeNames<CClubMembershipRequestInfo>
{
    static constexpr const char* kList = "CClubMembershipRequestList";
};

template <>
struct CFieldTypeNames<CClubTableParticipationRequestInfo>
{
    static constexpr const char* kList = "CClubTableParticipationRequestList";
};

template <>
struct CFieldTypeNames<CClubTablePlayerInfoEx>
{
    static constexpr const char* kList = "CClubTablePlayerInfoExList";
};

template <>
struct CFieldTypeNames<CClubFinancialHistoryInfo>
{
    static constexpr const char* kList = "CClubFinancialHistoryList";
};

template <>
struct CFieldTypeNames<CClubMemberInfo>
{
    static constexpr const char* kSingle = "CClubMemberInfo";
    static constexpr const char* kList = "CClubMemberInfoList";
};

template <>
struct CFieldTypeNames<CClubOwnerHistoryInfoForTable>
{
    static constexpr const char* kSingle = "CClubOwnerHistoryForTable";
    static constexpr const char* kList = "CClubOwnerHistoryForTableList";
};

template <>
struct CFieldTypeNames<CClubOwnerHistoryInfoForTournament>
{
    static constexpr const char* kSingle = "CClubOwnerHistoryForTournament";
    static constexpr const char* kList = "CClubOwnerHistoryForTournamentList";
};

template <>
struct CFieldTypeNames<CClubPlayerHistoryInfoForTable>
{
    static constexpr const char* kList = "CClubPlayerHistoryForTableList";
};

template <>
struct CFieldTypeNames<CClubPlayerHistoryInfoForTournament>
{
    static constexpr const char* kList = "CClubPlayerHistoryForTournamentList";
};

template <>
struct CFieldTypeNames<CClubPlayerOfAgentInfo>
{
    static constexpr const char* kList = "CClubPlayerOfAgentList";
};

template <>
struct CFieldTypeNames<CClubUnionFinancialHistoryInfo>
{
    static constexpr const char* kList = "CClubUnionFinancialHistoryList";
};

template <>
struct CFieldTypeNames<CBountyKnockoutInfo>
{
    static constexpr const char* kList = "CBountyKnockoutList";
};

template <>
struct CFieldTypeNames<CBountyPlayerInfo>
{
    static constexpr const char* kList = "CBountyPlayersList";
};

template <>
struct CFieldTypeNames<CConnectedPlayerInfo>
{
    static constexpr const char* kList = "CConnectedPlayerInfoList";
};

template <>
struct CFieldTypeNames<CCountryInfo>
{
    static constexpr const char* kSingle = "CCountryInfo";
    static constexpr const char* kList = "CCountryInfoList";
};

template <>
struct CFieldTypeNames<CEntityCollectionGroupInfo>
{
    static constexpr const char* kList = "CEntityCollectionGroupList";
};

template <>
struct CFieldTypeNames<CEntityCollectionPermissionInfo>
{
    static constexpr const char* kList = "CEntityCollectionPermissionList";
};

template <>
struct CFieldTypeNames<CGameReplayInfo>
{
    static constexpr const char* kSingle = "CGameReplayInfo";
};

template <>
struct CFieldTypeNames<CGrantTicketInfo>
{
    static constexpr const char* kList = "CGrantTicketInfoList";
};

template <>
struct CFieldTypeNames<CHistoryPlayerInTournamentRec>
{
    static constexpr const char* kList = "CHistoryPlayerInTournamentList";
};

template <>
struct CFieldTypeNames<CNameTranslation>
{
    static constexpr const char* kList = "CNameTranslationList";
};

template <>
struct CFieldTypeNames<CPlayerGroupAssignment>
{
    static constexpr const char* kList = "PlayerGroupAssignmentList";
};

template <>
struct CFieldTypeNames<CPlayerInfoLight>
{
    static constexpr const char* kList = "CPlayerInfoLightList";
};

template <>
struct CFieldTypeNames<CReferalInfo>
{
    static constexpr const char* kList = "CReferalList";
};

template <>
struct CFieldTypeNames<CTournamentFuturePrizeDistribution>
{
    static constexpr const char* kList = "TournamentFuturePrizeDistributionList";
};

template <>
struct CFieldTypeNames<CTournamentGroupActivityAssignementInfo>
{
    static constexpr const char* kSingle = "CTournamentGroupActivityAssignementInfo";
    static constexpr const char* kList = "CTournamentGroupActivityAssignementInfoList";
};

template <>
struct CFieldTypeNames<CTournamentPlayerSeatedDown>
{
    static constexpr const char* kList = "CTournamentPlayerSeatedDownList";
};

template <>
struct CFieldTypeNames<CClubFeatureInfo>
{
    static constexpr const char* kList = "CClubFeatureInfoList";
};

template <>
struct CFieldTypeNames<CClubTournamentRegistrationRequestInfo>
{
    static constexpr const char* kList = "CClubTournamentRegistrationRequestList";
};

template <>
struct CFieldTypeNames<CClubUnionInfo>
{
    static constexpr const char* kSingle = "CClubUnion";
    static constexpr const char* kList = "CClubUnionInfoList";
};

template <>
struct CFieldTypeNames<CClubUnionMembershipRequestInfo>
{
    static constexpr const char* kList = "CClubUnionMembershipRequestList";
};

template <>
struct CFieldTypeNames<CFastMessageInfo>
{
    static constexpr const char* kSingle = "CFastMessageInfoDescriptor";
    static constexpr const char* kList = "CFastMessageInfoList";
};

template <>
struct CFieldTypeNames<CInsuranceOffer>
{
    static constexpr const char* kSingle = "CInsuranceOffer";
};

template <>
struct CFieldTypeNames<CJackpotCandidateInfo>
{
    static constexpr const char* kList = "CJackpotCandidateList";
};

template <>
struct CFieldTypeNames<CPlayerLevelInfo>
{
    static constexpr const char* kSingle = "CPlayerLevelInfo";
    static constexpr const char* kList = "CPlayerLevelInfoList";
};

template <>
struct CFieldTypeNames<CBatchTransactionItem>
{
    static constexpr const char* kList = "CBatchTransactionList";
};

template <>
struct CFieldTypeNames<CCardsSet>
{
    static constexpr const char* kSingle = "CCardsSet";
};

template <>
struct CFieldTypeNames<CRummyClientGameState>
{
    static constexpr const char* kSingle = "CRummyClientGameState";
};

template <>
struct CFieldTypeNames<CTbtHistoryInfoForTable>
{
    static constexpr const char* kSingle = "CTbtHistoryForTable";
    static constexpr const char* kList = "CTbtHistoryForTableList";
};

template <>
struct CFieldTypeNames<CRunItTwiceOffer>
{
    static constexpr const char* kSingle = "CRunItTwiceOffer";
};

template <>
struct CFieldTypeNames<CSpinTournamentBankInfo>
{
    static constexpr const char* kList = "CSpinTournamentBankList";
};

template <>
struct CFieldTypeNames<CTableSpectatorInfo>
{
    static constexpr const char* kSingle = "CTableSpectatorInfo";
    static constexpr const char* kList = "CTableSpectatorList";
};

template <>
struct CFieldTypeNames<CTransactionNotificationInfo>
{
    static constexpr const char* kList = "CTransactionNotificationInfoList";
};

template <>
struct CFieldTypeNames<CClientSeat>
{
    static constexpr const char* kList = "CClientSeatList";
};

template <>
struct CFieldTypeNames<CCouponInfo>
{
    static constexpr const char* kList = "CCouponInfo";
};

template <>
struct CFieldTypeNames<CCurrencyExchangeRateInfo>
{
    static constexpr const char* kList = "CCurrencyExchangeRateList";
};

template <>
struct CFieldTypeNames<CCurrencyInfo>
{
    static constexpr const char* kSingle = "CCurrencyInfo";
    static constexpr const char* kList = "CCurrencyList";
};

template <>
struct CFieldTypeNames<CInterserverCurrencyCacheCurrencyInfo>
{
    static constexpr const char* kSingle = "CInterserverCurrencyCacheCurrencyInfo";
    static constexpr const char* kList = "CInterserverCurrencyCacheCurrencyInfoList";
};

template <>
struct CFieldTypeNames<CInterserverTournamentsCacheTournamentInfoEx>
{
    static constexpr const char* kSingle = "CInterserverTournamentsCacheTournamentInfoEx";
    static constexpr const char* kList = "CInterserverTournamentsCacheTournamentInfoExList";
};

template <>
struct CFieldTypeNames<CPlayerLimitsInfo>
{
    static constexpr const char* kSingle = "PlayerLimits";
};

template <>
struct CFieldTypeNames<CPlayerOptionInfo>
{
    static constexpr const char* kList = "CPlayerOptionsInfoList";
};

template <>
struct CFieldTypeNames<CTablePlayerInfoEx>
{
    static constexpr const char* kList = "CTablePlayerInfoEx";
};

template <>
struct CFieldTypeNames<CTournamentPrizeDistribution>
{
    static constexpr const char* kList = "TournamentPrizeDistributionList";
};

template <>
struct CFieldTypeNames<CTournamentPrizeScheme>
{
    static constexpr const char* kList = "CTournamentPrizeSchemeList";
};

template <>
struct CFieldTypeNames<CGameDoneCallback>
{
    static constexpr const char* kList = "CGameDoneCallbackListDescriptor";
};

}  // namespace Poker

// The descriptor and holder classes built over these names.
#include "protocol/catalogue/field_instances.h"
