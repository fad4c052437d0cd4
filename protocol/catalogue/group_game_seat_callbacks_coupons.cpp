// The catalogue group of game and seat callbacks, coupons, external money and play-now:
// 49 message types, 185 fields, in registration order. Generated once from the protocol's
// field tables; edit rows by hand only to follow a protocol change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CCouponInfo, CGameDoneCallback, CTableInfo, CTableSeat,
// CTournamentPlayerSeatedDown, CTournamentPrizeScheme.
// No field of this group holds a secret.

constexpr CMessageRow kMessages[] = {
    {201, "GameDoneCallback", 1},
    {232, "PlayerBalanceChangedCallback", 4},
    {234, "PlayerLeaveTableCallback", 6},
    {269, "PlayerSeatedDownCallback", 5},
    {388, "PlayerEntrySeatedDownCallback", 3},
    {271, "PlayerSeatedDownNotification", 3},
    {389, "PlayerEntrySeatedDownNotification", 3},
    {235, "TournamentStateChanged", 2},
    {220, "TournamentPrizeSchemeListRequest", 0},
    {221, "TournamentPrizeSchemeListResponse", 2},
    {222, "InterserverPrizeCalcRequest", 7},
    {223, "InterserverPrizeCalcResponse", 8},
    {239, "IssueCoupons", 4},
    {240, "GiveCouponToPlayer", 2},
    {241, "TakeCouponFromPlayer", 1},
    {242, "GetCouponsListForPlayer", 1},
    {243, "CouponsListForPlayer", 2},
    {236, "PlayersPlacesInTournamentChanged", 2},
    {237, "RemoveTournament", 1},
    {244, "GetTotalBalance", 1},
    {245, "TotalBalanceResult", 2},
    {246, "GetPlayerTournaments", 1},
    {247, "PlayerTournaments", 3},
    {250, "ExternalMoneyGetCashCallback", 14},
    {251, "ExternalMoneyGetCashResult", 4},
    {471, "ExternalMoneyGetBalanceCallback", 4},
    {472, "ExternalMoneyGetBalanceResult", 3},
    {252, "ExternalMoneyReturnCashCallback", 15},
    {254, "PlayerAccountChangedCallback", 2},
    {255, "PlayerWinInTournamentCallback", 9},
    {256, "p2pTransferCallback", 10},
    {253, "ExternalMoneyReturnCashConfirm", 1},
    {645, "ExternalMoneyStopUnattendedReturnCash", 1},
    {646, "ExternalMoneyResumeReturnCash", 1},
    {647, "ExternalMoneyDeleteReturnCashRecod", 1},
    {257, "TournamentPlayerRegisterResultCallback", 9},
    {258, "TournamentStateChangedCallback", 2},
    {259, "TournamentForceSeatingEnd", 1},
    {261, "InterserverTournamentLateInviteRequest", 1},
    {262, "InterserverTournamentLateInviteResponse", 4},
    {263, "LeaveTournament", 2},
    {265, "InterserverTournamentPlayersSeatedDown", 3},
    {266, "TournamentPlayersSeatedDownCallback", 2},
    {477, "InterserverTournamentPlayersStandUp", 2},
    {267, "ClientPlayNowRequest", 5},
    {268, "ClientPlayNowResponse", 6},
    {270, "TournamentForceKnockOutUnseatedPlayers", 1},
    {272, "InterserverTournamentResultAfterLateRegistrationFinished", 14},
    {273, "TournamentResultAfterLateRegistrationFinished", 4},
};

constexpr CFieldRow kFields[] = {
    // 201 GameDoneCallback
    field(kRecordList<CGameDoneCallback>, "games"),
    // 232 PlayerBalanceChangedCallback
    field(kUInt, "playerId"),
    field(kInt, "moneyType"),
    field(kFunds, "newAmount"),
    field(kFunds, "oldAmount"),
    // 234 PlayerLeaveTableCallback
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    field(kText, "externalId").since(228),
    field(kText, "externalSystemCode").since(228),
    field(kUInt, "tableId"),
    field(kFunds, "amount"),
    // 269 PlayerSeatedDownCallback
    field(kUInt, "playerId"),
    field(kText, "externalId").since(228),
    field(kText, "externalSystemCode").since(228),
    field(kUInt, "tableId"),
    field(kUInt, "entryCnt"),
    // 388 PlayerEntrySeatedDownCallback
    field(kUInt, "playerId"),
    field(kUInt, "tableId"),
    field(kUInt, "playerEntryIdx"),
    // 271 PlayerSeatedDownNotification
    field(kUInt, "playerId"),
    field(kUInt, "tableId"),
    field(kUInt, "entryCnt"),
    // 389 PlayerEntrySeatedDownNotification
    field(kUInt, "playerId"),
    field(kUInt, "tableId"),
    field(kUInt, "playerEntryIdx"),
    // 235 TournamentStateChanged
    field(kUInt, "tournamentId"),
    field(kIntAsByte, "state"),
    // 221 TournamentPrizeSchemeListResponse
    field(kUInt, "srcMsgId"),
    field(kRecordList<CTournamentPrizeScheme>, "schemes"),
    // 222 InterserverPrizeCalcRequest
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    field(kUInt, "schemeId"),
    field(kFunds, "virtualPrizePool"),
    field(kUInt, "placeFrom"),
    field(kUInt, "placeTo"),
    // 223 InterserverPrizeCalcResponse
    field(kUInt, "srcMsgId"),
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    field(kFunds, "mainPrizeAmount"),
    field(kFunds, "secondPrizeAmount"),
    field(kBool, "success"),
    field(kText, "message"),
    // 239 IssueCoupons
    field(kFunds, "value"),
    field(kIntAsByte, "type"),
    field(kText, "expirationDate"),
    field(kUInt, "number"),
    // 240 GiveCouponToPlayer
    field(kUInt, "playerId"),
    field(kUInt, "couponId"),
    // 241 TakeCouponFromPlayer
    field(kUInt, "couponId"),
    // 242 GetCouponsListForPlayer
    field(kUInt, "playerId"),
    // 243 CouponsListForPlayer
    field(kUInt, "srcMsgId"),
    field(kRecordList<CCouponInfo>, "coupons"),
    // 236 PlayersPlacesInTournamentChanged
    field(kUInt, "tournamentId"),
    field(kIntList, "players"),
    // 237 RemoveTournament
    field(kUInt, "tournamentId"),
    // 244 GetTotalBalance
    field(kInt, "moneyType"),
    // 245 TotalBalanceResult
    field(kUInt, "srcMsgId"),
    field(kFunds, "amount"),
    // 246 GetPlayerTournaments
    field(kUInt, "playerId"),
    // 247 PlayerTournaments
    field(kUInt, "srcMsgId"),
    field(kUInt, "playerId"),
    field(kIntList, "tournaments"),
    // 250 ExternalMoneyGetCashCallback
    field(kUInt, "transactionId"),
    field(kUInt, "playerId"),
    field(kText, "externalId"),
    field(kText, "externalSystemCode"),
    field(kUInt, "playerEntryIdx"),
    field(kIntAsByte, "moneyType"),
    field(kFunds, "amount"),
    field(kUInt, "tableId"),
    field(kUInt, "tournamentId"),
    field(kUInt, "transactionType"),
    field(kUInt, "playerOnTableId"),
    field(kFunds, "tournamentPaymentDetailsBuyIn"),
    field(kFunds, "tournamentPaymentDetailsEntryFee"),
    field(kFunds, "tournamentPaymentDetailsBntyKnockout"),
    // 251 ExternalMoneyGetCashResult
    field(kUInt, "transactionId"),
    field(kBool, "success"),
    field(kText, "cause"),
    field(kInt, "causeCode").byDefault(-1).since(233),
    // 471 ExternalMoneyGetBalanceCallback
    field(kUInt, "playerId"),
    field(kText, "externalId"),
    field(kText, "externalSystemCode"),
    field(kIntAsByte, "moneyType"),
    // 472 ExternalMoneyGetBalanceResult
    field(kUInt, "playerId"),
    field(kIntAsByte, "moneyType"),
    field(kFunds, "amount"),
    // 252 ExternalMoneyReturnCashCallback
    field(kUInt, "transactionId"),
    field(kUInt, "playerId"),
    field(kText, "externalId"),
    field(kText, "externalSystemCode"),
    field(kUInt, "playerEntryIdx"),
    field(kIntAsByte, "moneyType"),
    field(kFunds, "amount"),
    field(kUInt, "tableId"),
    field(kUInt, "tournamentId"),
    field(kUInt, "transactionType"),
    field(kUInt, "playerOnTableId"),
    field(kFunds, "sumBetAmount"),
    field(kFunds, "tournamentPaymentDetailsBuyIn"),
    field(kFunds, "tournamentPaymentDetailsEntryFee"),
    field(kFunds, "tournamentPaymentDetailsBntyKnockout"),
    // 254 PlayerAccountChangedCallback
    field(kUInt, "playerId"),
    field(kIntAsByte, "accountChangedReasonType"),
    // 255 PlayerWinInTournamentCallback
    field(kUInt, "playerId"),
    field(kUInt, "tournId"),
    field(kText, "tournName"),
    field(kInt, "placeFrom"),
    field(kInt, "placeTo"),
    field(kFunds, "amount"),
    field(kText, "externalId").since(226),
    field(kText, "externalSystemCode").since(226),
    field(kBool, "wonTicket").since(226),
    // 256 p2pTransferCallback
    field(kUInt, "senderId"),
    field(kText, "senderExternalId"),
    field(kText, "senderExternalSystemCode"),
    field(kUInt, "receiverId"),
    field(kText, "receiverExternalId"),
    field(kText, "receiverExternalSystemCode"),
    field(kIntAsByte, "moneyType"),
    field(kFunds, "amount"),
    field(kBool, "request"),
    field(kBool, "success"),
    // 253 ExternalMoneyReturnCashConfirm
    field(kUInt, "transactionId"),
    // 645 ExternalMoneyStopUnattendedReturnCash
    field(kUInt, "transactionId"),
    // 646 ExternalMoneyResumeReturnCash
    field(kUInt, "transactionId"),
    // 647 ExternalMoneyDeleteReturnCashRecod
    field(kUInt, "transactionId"),
    // 257 TournamentPlayerRegisterResultCallback
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    field(kBool, "success"),
    field(kText, "cause"),
    field(kText, "externalId").since(213),
    field(kText, "externalSystemCode").since(213),
    field(kIntAsByte, "registeringType").byDefault(95).since(226),
    field(kUInt, "ticketId").since(226),
    // 258 TournamentStateChangedCallback
    field(kUInt, "tournamentId"),
    field(kIntAsByte, "state"),
    // 259 TournamentForceSeatingEnd
    field(kUInt, "tournamentId"),
    // 261 InterserverTournamentLateInviteRequest
    field(kUInt, "playerId"),
    // 262 InterserverTournamentLateInviteResponse
    field(kUInt, "srcMsgId"),
    field(kUInt, "playerId"),
    field(kUIntList, "tournaments"),
    field(kUIntList, "tournamentsEntryCnt"),
    // 263 LeaveTournament
    field(kUInt, "tournamentId"),
    field(kUInt, "playerEntryIdx"),
    // 265 InterserverTournamentPlayersSeatedDown
    field(kUInt, "tournamentId"),
    field(kBool, "firstSeating"),
    field(kRecordList<CTournamentPlayerSeatedDown>, "players"),
    // 266 TournamentPlayersSeatedDownCallback
    field(kUInt, "tournamentId"),
    field(kRecordList<CTournamentPlayerSeatedDown>, "players"),
    // 477 InterserverTournamentPlayersStandUp
    field(kUInt, "tournamentId"),
    field(kRecordList<CTournamentPlayerSeatedDown>, "players"),
    // 267 ClientPlayNowRequest
    field(kIntAsByte, "gameType").removedSince(187),
    field(kPlayNowStrategy, "strategy"),
    field(kIntAsByte, "moneyType").removedSince(187),
    field(kFunds, "cashAmount").removedSince(187),
    field(kBool, "withSitdown"),
    // 268 ClientPlayNowResponse
    field(kUInt, "srcMsgId"),
    field(kBool, "success"),
    field(kText, "text"),
    field(kRecordList<CTableSeat>, "tableSeats"),
    field(kRecordList<CTableInfo>, "tables"),
    field(kBool, "isLowCash"),
    // 270 TournamentForceKnockOutUnseatedPlayers
    field(kUInt, "tournamentId"),
    // 272 InterserverTournamentResultAfterLateRegistrationFinished
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    field(kUInt, "tournamentId"),
    field(kInt, "fromPlace"),
    field(kInt, "toPlace"),
    field(kFunds, "mainPrize"),
    field(kFunds, "secondPrize"),
    field(kBool, "withPrize"),
    field(kBool, "wonTicket"),
    field(kUInt, "numberRebuy"),
    field(kUInt, "numberAddon"),
    field(kFunds, "extraBuyInByRebuy"),
    field(kFunds, "extraBuyInByAddon"),
    field(kFunds, "bountyPrize"),
    // 273 TournamentResultAfterLateRegistrationFinished
    field(kUInt, "tournamentId"),
    field(kUInt, "playerEntryIdx"),
    field(kBool, "withPrize"),
    field(kText, "text"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "2b4476ef07f642d23f84bd43ad5a56b1721484ff";

}  // namespace

const CCatalogueGroup& gameSeatCallbacksCouponsGroup()
{
    static constexpr CCatalogueGroup kGroup{"game and seat callbacks, coupons, external money and play-now",
                                            kMessages,
                                            std::size(kMessages),
                                            kFields,
                                            std::size(kFields),
                                            kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
