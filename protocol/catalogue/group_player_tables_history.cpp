// The catalogue group of player tables, hand history, jackpots, transfers and tournament control:
// 55 message types, 175 fields, in registration order. Generated once from the protocol's
// field tables; edit rows by hand only to follow a protocol change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CCashInfo, CHandHistoryRec, CInterserverAchievement, CLevelsConfig,
// CPersonalJackpot, CPlayerAchievement, CPlayerInTournamentInfo, CPrizeConfig, CRndBlock, CTableInfo,
// CTournamentInfoEx, CTransHistoryRec, CTranslation.

constexpr CMessageRow kMessages[] = {
    {132, "TournamentState", 11},
    {133, "GetPlayerTables", 1},
    {134, "PlayerTables", 4},
    {135, "SetGameserverSoftPauseState", 1},
    {136, "CommandGameserverSoftPauseState", 1},
    {137, "NotifyGameServerSoftPauseState", 1},
    {138, "GetHandsHistory", 4},
    {139, "HandsHistory", 2},
    {140, "JackpotAwarded", 3},
    {213, "InterserverReserveJackpotRequest", 6},
    {214, "InterserverReserveJackpotResponse", 8},
    {215, "InterserverReserveJackpotConfirmation", 10},
    {212, "InterserverAddAccumulatedMoneyToJackpot", 5},
    {327, "ExternalJackpotAdd", 4},
    {298, "RequestMoneyTransferWebAPIPlayerToPlayer", 6},
    {141, "RequestMoneyTransferToPlayer", 6},
    {142, "GetTransactions", 3},
    {143, "Transactions", 2},
    {144, "PauseTournament", 1},
    {145, "ResumeTournament", 1},
    {420, "CheckTournamentPause", 1},
    {146, "CreateSessionForPlayer", 3},
    {151, "SrvResetPassword", 2},
    {152, "StartTournamentCommand", 1},
    {153, "ConfigureTranslations", 3},
    {154, "RulesConfig", 2},
    {300, "RulesConfigRequest", 0},
    {155, "RndBlockRequest", 1},
    {156, "RndBlockResponse", 1},
    {157, "GetPlayerTablesByNick", 2},
    {158, "InterserverGetPlayerTables", 2},
    {159, "InterserverPlayerTables", 4},
    {282, "GetPlayerBalanceWithTableStacks", 2},
    {283, "PlayerBalanceWithTableStacks", 4},
    {284, "InterserverGetPlayerTableStacks", 3},
    {285, "InterserverPlayerTableStacks", 3},
    {160, "UpdateGameserverPlayerInfo", 13},
    {161, "PlayerCommand", 6},
    {162, "ReserveSeat", 2},
    {163, "UnreserveSeat", 1},
    {164, "InterserverAchievements", 1},
    {165, "AchievementPlayerNotify", 2},
    {166, "GetPlayerAchievements", 1},
    {167, "PlayerAchievements", 2},
    {168, "GetPlayerConnectionStatus", 1},
    {172, "PlayersLeftTournament", 3},
    {463, "PlayersKnockoutFromTournament", 4},
    {169, "PlayerConnectionStatus", 2},
    {170, "GetPlayerTablesByPlayerId", 2},
    {173, "SendCustomTextMessageToTablePlayers", 5},
    {293, "SendLobbyCustomTextMessageToPlayer", 3},
    {174, "InterserverSendCustomTextMessageToTablePlayers", 5},
    {175, "CustomTextMessage", 3},
    {292, "LobbyCustomTextMessage", 2},
    {171, "UpdateEffectiveServerInfo", 3},
};

constexpr CFieldRow kFields[] = {
    // 132 TournamentState
    field(kUInt, "tournamentId"),
    field(kInt, "level"),
    field(kFunds, "currentBlind"),
    field(kFunds, "currentAnte"),
    field(kFunds, "nextBlind"),
    field(kFunds, "nextAnte"),
    field(kInt, "levelTime"),
    field(kInt, "breakTime"),
    field(kInt, "resumeTime"),
    field(kInt, "playTime"),
    field(kIntAsByte, "pauseType"),
    // 133 GetPlayerTables
    field(kUInt, "playerId"),
    // 134 PlayerTables
    field(kUInt, "srcMsgId"),
    field(kUInt, "playerId"),
    field(kRecordList<CTableInfo>, "tables"),
    field(kUIntList, "playerEntryIdxs"),
    // 135 SetGameserverSoftPauseState
    field(kBool, "paused"),
    // 136 CommandGameserverSoftPauseState
    field(kBool, "paused"),
    // 137 NotifyGameServerSoftPauseState
    field(kBool, "paused"),
    // 138 GetHandsHistory
    field(kText, "dateFrom"),
    field(kText, "dateTo"),
    field(kUInt, "tableId"),
    field(kUInt, "tournamentId"),
    // 139 HandsHistory
    field(kUInt, "srcMsgId"),
    field(kRecordList<CHandHistoryRec>, "recs"),
    // 140 JackpotAwarded
    field(kUInt, "tableId"),
    field(kRecordList<CPersonalJackpot>, "jackpot"),
    field(kText, "message"),
    // 213 InterserverReserveJackpotRequest
    field(kUInt, "jackpotBankId"),
    field(kIntAsByte, "jackpotType"),
    field(kIntAsByte, "jackpotMoneyType"),
    field(kFunds, "minAmount"),
    field(kUInt, "tableId"),
    field(kUInt, "gameId"),
    // 214 InterserverReserveJackpotResponse
    field(kBool, "reserved"),
    field(kUInt, "jackpotBankId"),
    field(kIntAsByte, "jackpotType"),
    field(kIntAsByte, "jackpotMoneyType"),
    field(kFunds, "availableAmount"),
    field(kUInt, "tableId"),
    field(kUInt, "gameId"),
    field(kFunds, "requestedMinAmount"),
    // 215 InterserverReserveJackpotConfirmation
    field(kBool, "success"),
    field(kUInt, "jackpotBankId"),
    field(kIntAsByte, "jackpotType"),
    field(kIntAsByte, "jackpotMoneyType"),
    field(kFunds, "reservedAmount"),
    field(kFunds, "overdraftAmount"),
    field(kFunds, "returnAmount"),
    field(kRecordList<CPersonalJackpot>, "jackpot"),
    field(kUInt, "tableId"),
    field(kUInt, "gameId"),
    // 212 InterserverAddAccumulatedMoneyToJackpot
    field(kUInt, "jackpotBankId"),
    field(kIntAsByte, "jackpotType"),
    field(kIntAsByte, "jackpotMoneyType"),
    field(kFunds, "accumulatedAmountX100"),
    field(kUInt, "jackpotAccumulatingType"),
    // 327 ExternalJackpotAdd
    field(kUInt, "jackpotBankId"),
    field(kIntAsByte, "jackpotType"),
    field(kIntAsByte, "jackpotMoneyType"),
    field(kFunds, "amount"),
    // 298 RequestMoneyTransferWebAPIPlayerToPlayer
    field(kUInt, "senderPlayerId"),
    field(kUInt, "recipientPlayerId"),
    field(kFunds, "amount"),
    field(kInt, "moneyType"),
    field(kText, "notes"),
    field(kBool, "recipientBalanceChangeImmediately"),
    // 141 RequestMoneyTransferToPlayer
    field(kText, "playerNick"),
    field(kText, "playerCity"),
    field(kFunds, "amount"),
    field(kInt, "moneyType"),
    field(kText, "notes"),
    field(kText, "skinKey"),
    // 142 GetTransactions
    field(kIntList, "moneyTypes"),
    field(kText, "fromStamp"),
    field(kText, "toStamp"),
    // 143 Transactions
    field(kUInt, "srcMsgId"),
    field(kRecordList<CTransHistoryRec>, "recs"),
    // 144 PauseTournament
    field(kUInt, "tournamentId"),
    // 145 ResumeTournament
    field(kUInt, "tournamentId"),
    // 420 CheckTournamentPause
    field(kUInt, "tournamentId"),
    // 146 CreateSessionForPlayer
    field(kUInt, "playerId"),
    field(kText, "clientChannel"),
    field(kUInt, "sessionCapabilities"),
    // 151 SrvResetPassword
    field(kText, "email"),
    field(kText, "skinKey"),
    // 152 StartTournamentCommand
    field(kUInt, "tournamentId"),
    // 153 ConfigureTranslations
    field(kUInt, "blockNumber"),
    field(kUInt, "blocksTotal"),
    field(kRecordList<CTranslation>, "translations"),
    // 154 RulesConfig
    field(kRecord<CPrizeConfig>, "prizeConfig"),
    field(kRecord<CLevelsConfig>, "levelsConfig"),
    // 155 RndBlockRequest
    field(kUInt, "count"),
    // 156 RndBlockResponse
    field(kRecordList<CRndBlock>, "rndblocks"),
    // 157 GetPlayerTablesByNick
    field(kText, "nick"),
    field(kBool, "synchronous"),
    // 158 InterserverGetPlayerTables
    field(kUInt, "internalRequestId"),
    field(kUInt, "playerId"),
    // 159 InterserverPlayerTables
    field(kUInt, "playerId"),
    field(kUInt, "internalRequestId"),
    field(kRecordList<CTableInfo>, "tables"),
    field(kUIntList, "playerEntryIdxs"),
    // 282 GetPlayerBalanceWithTableStacks
    field(kUInt, "playerId"),
    field(kInt, "moneyType"),
    // 283 PlayerBalanceWithTableStacks
    field(kUInt, "srcMsgId"),
    field(kFunds, "balance"),
    field(kFunds, "tableStacks"),
    field(kRecordList<CCashInfo>, "cashInfoList"),
    // 284 InterserverGetPlayerTableStacks
    field(kUInt, "internalRequestId"),
    field(kUInt, "playerId"),
    field(kInt, "moneyType"),
    // 285 InterserverPlayerTableStacks
    field(kUInt, "internalRequestId"),
    field(kFunds, "tableStacks"),
    field(kRecordList<CCashInfo>, "cashInfoList"),
    // 160 UpdateGameserverPlayerInfo
    field(kUInt, "playerId"),
    field(kText, "nick"),
    field(kUInt, "avatar"),
    field(kBool, "gender"),
    field(kUInt, "level"),
    field(kUInt, "playerRate"),
    field(kBool, "chatBanned"),
    field(kText, "chatBanningLimit"),
    field(kBool, "pro"),
    field(kInt, "proColor"),
    field(kText, "displayName"),
    field(kUInt, "countryId"),
    field(kBool, "isRabbitHuntingPurchased"),
    // 161 PlayerCommand
    field(kUInt, "tableId"),
    field(kIntAsByte, "command"),
    field(kUInt, "playerEntryIdx"),
    field(kIntList, "cardIndexes"),
    field(kFunds, "amount1").since(210),
    field(kFunds, "amount2").since(211),
    // 162 ReserveSeat
    field(kUInt, "tableId"),
    field(kInt, "seatIdx"),
    // 163 UnreserveSeat
    field(kUInt, "tableId"),
    // 164 InterserverAchievements
    field(kRecordList<CInterserverAchievement>, "achievements"),
    // 165 AchievementPlayerNotify
    field(kUInt, "tableId"),
    field(kRecordList<CPlayerAchievement>, "achievements"),
    // 166 GetPlayerAchievements
    field(kUInt, "playerId"),
    // 167 PlayerAchievements
    field(kUInt, "srcMsgId"),
    field(kRecordList<CPlayerAchievement>, "achievements"),
    // 168 GetPlayerConnectionStatus
    field(kUInt, "playerId"),
    // 172 PlayersLeftTournament
    field(kUInt, "tournamentId"),
    field(kRecordList<CPlayerInTournamentInfo>, "players"),
    field(kRecord<CTournamentInfoEx>, "tournament"),
    // 463 PlayersKnockoutFromTournament
    field(kUInt, "tournamentId"),
    field(kUIntList, "playerIds"),
    field(kUIntList, "playerEntryIdxs"),
    field(kBool, "byUnion"),
    // 169 PlayerConnectionStatus
    field(kUInt, "srcMsgId"),
    field(kUInt, "upTime"),
    // 170 GetPlayerTablesByPlayerId
    field(kUInt, "playerId"),
    field(kBool, "synchronous"),
    // 173 SendCustomTextMessageToTablePlayers
    field(kUInt, "tournamentId"),
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kInt, "type"),
    field(kText, "message"),
    // 293 SendLobbyCustomTextMessageToPlayer
    field(kUInt, "playerId"),
    field(kInt, "type"),
    field(kText, "message"),
    // 174 InterserverSendCustomTextMessageToTablePlayers
    field(kUInt, "tournamentId"),
    field(kUInt, "tableId"),
    field(kUInt, "playerId"),
    field(kInt, "type"),
    field(kText, "message"),
    // 175 CustomTextMessage
    field(kUInt, "tableId"),
    field(kInt, "type"),
    field(kText, "message"),
    // 292 LobbyCustomTextMessage
    field(kInt, "type"),
    field(kText, "message"),
    // 171 UpdateEffectiveServerInfo
    field(kUInt, "tables"),
    field(kUInt, "sessions"),
    field(kUInt, "playingPlayers"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "63cfcc0a5c8af559969b11dd924f7a4692044463";

}  // namespace

const CCatalogueGroup& playerTablesHistoryGroup()
{
    static constexpr CCatalogueGroup kGroup{
        "player tables, hand history, jackpots, transfers and tournament control",
        kMessages,
        std::size(kMessages),
        kFields,
        std::size(kFields),
        kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
