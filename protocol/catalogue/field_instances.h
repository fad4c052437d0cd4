#pragma once

#include "base/string_utf8.h"
#include "protocol/catalogue/cards_set_descriptor.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/as_holder.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/password_string_descriptor.h"
#include "protocol/core/password_string_holder.h"
#include "protocol/core/self_field_descriptor.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/simple_vector_field_descriptor.h"
#include "protocol/core/v_holder.h"
#include "protocol/core/value_as_field_descriptor.h"
#include "protocol/core/value_field_descriptor.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"

// The field descriptor and holder classes that message fields use, one pair per value type,
// built once in field_instances.cpp. A record type listed here has its type names in
// record_field_types.h; a record used in a new message field is added to the list that fits.
//
// Single values: CValueFieldDescriptor<T> for unsigned int, int, long long (amounts), double and
// CStringUtf8 making CVHolder<T>; CValueAsFieldDescriptor<int, char> and <bool, char> making
// CAsHolder<T, char>; CPasswordStringDescriptor making CPasswordStringHolder.
// Lists of scalars, texts and seats: CSimpleVectorFieldDescriptor<E, S> making CVecHolder<E, S>.
// Records: CSelfFieldDescriptor<R> (for card sets CCardsSetDescriptor) making CSelfHolder<R>,
// CVectorFieldDescriptor<R> making CVecHolder<R, CSerializer<ISerializable>>.

// Record types embedded in message fields.
#define ZAD_EMBEDDED_FIELD_RECORDS(X)              \
    X(CCardsSet)                                   \
    X(CClientGameState)                            \
    X(CClubMemberInfo)                             \
    X(CClubOwnerHistoryInfoForTable)               \
    X(CClubOwnerHistoryInfoForTournament)          \
    X(CClubUnionInfo)                              \
    X(CCountryInfo)                                \
    X(CCurrencyInfo)                               \
    X(CFastMessageInfo)                            \
    X(CGameInfo)                                   \
    X(CGameReplayInfo)                             \
    X(CInsuranceOffer)                             \
    X(CInterserverCurrencyCacheCurrencyInfo)       \
    X(CInterserverTableListCacheStickerInfo)       \
    X(CInterserverTournamentsCacheTournamentInfoEx) \
    X(CJackpotGameInfo)                            \
    X(CLevelsConfig)                               \
    X(CPlayerInfo)                                 \
    X(CPlayerInTournamentInfo)                     \
    X(CPlayerLevelInfo)                            \
    X(CPlayerLimitsInfo)                           \
    X(CPrizeConfig)                                \
    X(CRummyClientGameState)                       \
    X(CRunItTwiceOffer)                            \
    X(CServerInfo)                                 \
    X(CTableEvent)                                 \
    X(CTableInfo)                                  \
    X(CTableSpectatorInfo)                         \
    X(CTbtHistoryInfoForTable)                     \
    X(CTournamentGroupActivityAssignementInfo)     \
    X(CTournamentInfoEx)

// Record types listed in vector fields.
#define ZAD_LISTED_FIELD_RECORDS(X)                \
    X(CAnimationEvent)                             \
    X(CBatchTransactionItem)                       \
    X(CBountyKnockoutInfo)                         \
    X(CBountyPlayerInfo)                           \
    X(CCashInfo)                                   \
    X(CChatMessageInfo)                            \
    X(CClubFeatureInfo)                            \
    X(CClubFinancialHistoryInfo)                   \
    X(CClubInfo)                                   \
    X(CClubMemberInfo)                             \
    X(CClubMembershipInviteInfo)                   \
    X(CClubMembershipRequestInfo)                  \
    X(CClubOwnerHistoryInfoForTable)               \
    X(CClubOwnerHistoryInfoForTournament)          \
    X(CClubPlayerHistoryInfoForTable)              \
    X(CClubPlayerHistoryInfoForTournament)         \
    X(CClubPlayerOfAgentInfo)                      \
    X(CClubTableParticipationRequestInfo)          \
    X(CClubTablePlayerInfoEx)                      \
    X(CClubTournamentRegistrationRequestInfo)      \
    X(CClubUnionFinancialHistoryInfo)              \
    X(CClubUnionInfo)                              \
    X(CClubUnionMembershipRequestInfo)             \
    X(CConnectedPlayerInfo)                        \
    X(CCountryInfo)                                \
    X(CCouponInfo)                                 \
    X(CCurrencyExchangeRateInfo)                   \
    X(CCurrencyInfo)                               \
    X(CEntityCollectionGroupInfo)                  \
    X(CEntityCollectionPermissionInfo)             \
    X(CFastMessageInfo)                            \
    X(CFinancialLimitsInfo)                        \
    X(CGameDoneCallback)                           \
    X(CGrantTicketInfo)                            \
    X(CHandHistoryRec)                             \
    X(CHistoryPlayerInTournamentRec)               \
    X(CInsuranceHistoryInfo)                       \
    X(CInterserverAchievement)                     \
    X(CInterserverCurrencyCacheCurrencyInfo)       \
    X(CInterserverTableListCacheStickerInfo)       \
    X(CInterserverTournamentsCacheTournamentInfoEx) \
    X(CJackpotCandidateInfo)                       \
    X(CListenerInfo)                               \
    X(CLobbyStatDetail)                            \
    X(CNameTranslation)                            \
    X(CParticipationInfo)                          \
    X(CPersonalJackpot)                            \
    X(CPlayerAchievement)                          \
    X(CPlayerFeatureInfo)                          \
    X(CPlayerGroupAssignment)                      \
    X(CPlayerInfo)                                 \
    X(CPlayerInfoLight)                            \
    X(CPlayerInTournamentInfo)                     \
    X(CPlayerLevelInfo)                            \
    X(CPlayerOptionInfo)                           \
    X(CPlayerStatisticInfo)                        \
    X(CReferalInfo)                                \
    X(CRndBlock)                                   \
    X(CServerInfo)                                 \
    X(CSpinTournamentBankInfo)                     \
    X(CTableInfo)                                  \
    X(CTableInfoState)                             \
    X(CTablePlayerInfo)                            \
    X(CTablePlayerInfoEx)                          \
    X(CTableSeat)                                  \
    X(CTableSpectatorInfo)                         \
    X(CTbtHistoryInfoForTable)                     \
    X(CTournamentFuturePrizeDistribution)          \
    X(CTournamentGroupActivityAssignementInfo)     \
    X(CTournamentInfo)                             \
    X(CTournamentPlayerSeatedDown)                 \
    X(CTournamentPrizeDistribution)                \
    X(CTournamentPrizeScheme)                      \
    X(CTournamentShootoutRoundInfo)                \
    X(CTransactionNotificationInfo)                \
    X(CTransHistoryRec)                            \
    X(CTranslation)

// The element serializers of the lists that are not records.
#define ZAD_SIMPLE_FIELD_LISTS(X)                                        \
    X(int, CListSpecificSerializer<int>)                                 \
    X(unsigned int, CListSpecificSerializer<unsigned int>)               \
    X(long long, CListSpecificSerializer<long long>)                     \
    X(zad::base::CStringUtf8, CSerializer<zad::base::CStringUtf8>)       \
    X(CClientSeat, CSerializerAsNonObject)

namespace Poker
{

extern template class CValueFieldDescriptor<unsigned int>;
extern template class CValueFieldDescriptor<int>;
extern template class CValueFieldDescriptor<long long>;
extern template class CValueFieldDescriptor<double>;
extern template class CValueFieldDescriptor<zad::base::CStringUtf8>;
extern template class CValueAsFieldDescriptor<int, char>;
extern template class CValueAsFieldDescriptor<bool, char>;
extern template class CVHolder<unsigned int>;
extern template class CVHolder<int>;
extern template class CVHolder<long long>;
extern template class CVHolder<double>;
extern template class CVHolder<zad::base::CStringUtf8>;
extern template class CVHolder<bool>;
extern template class CAsHolder<int, char>;
extern template class CAsHolder<bool, char>;

#define ZAD_DECLARE_EMBEDDED_FIELD(R)            \
    extern template class CSelfFieldDescriptor<R>; \
    extern template class CSelfHolder<R>;
ZAD_EMBEDDED_FIELD_RECORDS(ZAD_DECLARE_EMBEDDED_FIELD)
#undef ZAD_DECLARE_EMBEDDED_FIELD

#define ZAD_DECLARE_LISTED_FIELD(R)                \
    extern template class CVectorFieldDescriptor<R>; \
    extern template class CVecHolder<R, CSerializer<ISerializable>>;
ZAD_LISTED_FIELD_RECORDS(ZAD_DECLARE_LISTED_FIELD)
#undef ZAD_DECLARE_LISTED_FIELD

#define ZAD_DECLARE_SIMPLE_LIST(E, S)                     \
    extern template class CSimpleVectorFieldDescriptor<E, S>; \
    extern template class CVecHolder<E, S>;
ZAD_SIMPLE_FIELD_LISTS(ZAD_DECLARE_SIMPLE_LIST)
#undef ZAD_DECLARE_SIMPLE_LIST

}  // namespace Poker
