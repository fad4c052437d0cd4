// The catalogue group of lobby state and tournaments: 36 message types, 117 fields, in registration order.
// Generated once from the protocol tables; edit rows by hand only to follow a protocol change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CLobbyStatDetail, CPlayerInTournamentInfo, CTableInfo, CTournamentInfo, CTournamentInfoEx, CTournamentShootoutRoundInfo.

constexpr CMessageRow kMessages[] = {
    {42, "GetLobbyState", 0},
    {52, "LobbyState", 23},
    {43, "GetGameReport", 1},
    {53, "GameReport", 2},
    {101, "CreateTournament", 2},
    {45, "RegisterInTournament", 9},
    {46, "UnregisterInTournament", 2},
    {44, "GetTournamentsList", 1},
    {54, "TournamentsList", 2},
    {19, "GetTournamentTables", 1},
    {27, "TournamentTables", 3},
    {694, "TournamentTablesByBlocks", 5},
    {20, "GetTournamentPlayers", 4},
    {28, "TournamentPlayers", 6},
    {695, "TournamentPlayersByBlocks", 5},
    {47, "GetTournamentServer", 1},
    {56, "TournamentServer", 5},
    {66, "UpdateActiveTournament", 1},
    {76, "StartTournament", 2},
    {67, "TournamentCompleted", 3},
    {48, "GetLobbyTournamentInfo", 1},
    {57, "LobbyTournamentInfo", 5},
    {55, "TournamentStarted", 4},
    {30, "TournamentInvite", 5},
    {29, "TournamentClosed", 1},
    {21, "TournamentConfirm", 2},
    {31, "TournamentSeatedDown", 3},
    {105, "BreakTable", 2},
    {106, "ResumeTable", 3},
    {102, "UpdateTournament", 2},
    {340, "UpdateTournamentAfterRegistration", 2},
    {103, "DeleteTournament", 1},
    {104, "CancelTournament", 2},
    {679, "TournamentForceReturnPlayersSpendings", 1},
    {78, "LateTournamentUnregister", 3},
    {79, "DestroyActiveTournament", 2},
};

constexpr CFieldRow kFields[] = {
    // 52 LobbyState
    field(kUInt, "srcMsgId"),
    field(kBool, "chatDisabled"),
    field(kBool, "softPaused"),
    field(kInt, "upTime"),
    field(kInt, "sessions"),
    field(kInt, "loggedInSessions"),
    field(kInt, "activePlayers"),
    field(kInt, "activeTables"),
    field(kInt, "activeTournaments"),
    field(kFunds, "badBeatJackpot"),
    field(kFunds, "brenmoorBoardJackpot"),
    field(kFunds, "brenmoorBoardJackpotAllInOrFold"),
    field(kFunds, "smartJackpot"),
    field(kFunds, "trelloxJackpot_micro"),
    field(kFunds, "trelloxJackpot_low"),
    field(kFunds, "trelloxJackpot_middle"),
    field(kFunds, "trelloxJackpot_high"),
    field(kFunds, "trelloxJackpot_vip"),
    field(kInt, "tablesEffective"),
    field(kInt, "tablesNonEmpty"),
    field(kInt, "sessionsEffective"),
    field(kInt, "playingPlayersEffective"),
    field(kRecordList<CLobbyStatDetail>, "lobbyStatDetails"),
    // 43 GetGameReport
    field(kUInt, "gameId"),
    // 53 GameReport
    field(kUInt, "srcMsgId"),
    field(kText, "html"),
    // 101 CreateTournament
    field(kRecord<CTournamentInfoEx>, "tournament"),
    field(kSecretText, "password"),
    // 45 RegisterInTournament
    field(kUInt, "tournamentId"),
    field(kSecretText, "password"),
    field(kUInt, "grantTicketId"),
    field(kUInt, "playerEntryIdx"),
    field(kBool, "useCurrencyConversion"),
    field(kUInt, "srcCurrencyId"),
    field(kFunds, "acceptedExchangeRate"),
    field(kUInt, "acceptedPrecision"),
    field(kUInt, "paymentClubId"),
    // 46 UnregisterInTournament
    field(kUInt, "tournamentId"),
    field(kUInt, "playerEntryIdx"),
    // 44 GetTournamentsList
    field(kIntAsByte, "tournamentType"),
    // 54 TournamentsList
    field(kUInt, "srcMsgId"),
    field(kRecordList<CTournamentInfo>, "tournaments"),
    // 19 GetTournamentTables
    field(kUInt, "tournamentId"),
    // 27 TournamentTables
    field(kUInt, "srcMsgId"),
    field(kUInt, "tournamentId"),
    field(kRecordList<CTableInfo>, "tables"),
    // 694 TournamentTablesByBlocks
    field(kUInt, "srcMsgId"),
    field(kUInt, "blockNumber"),
    field(kUInt, "blocksTotal"),
    field(kUInt, "tournamentId"),
    field(kRecordList<CTableInfo>, "tables"),
    // 20 GetTournamentPlayers
    field(kUInt, "tournamentId"),
    field(kInt, "offset").since(230),
    field(kInt, "amount").byDefault(-1).since(230),
    field(kText, "sortBy").since(230),
    // 28 TournamentPlayers
    field(kUInt, "srcMsgId"),
    field(kUInt, "tournamentId"),
    field(kRecordList<CPlayerInTournamentInfo>, "players"),
    field(kInt, "offset").since(230),
    field(kInt, "totalAmount").since(230),
    field(kRecordList<CPlayerInTournamentInfo>, "ownPlayers").since(230),
    // 695 TournamentPlayersByBlocks
    field(kUInt, "srcMsgId"),
    field(kUInt, "blockNumber"),
    field(kUInt, "blocksTotal"),
    field(kUInt, "tournamentId"),
    field(kRecordList<CPlayerInTournamentInfo>, "players"),
    // 47 GetTournamentServer
    field(kUInt, "tournamentId"),
    // 56 TournamentServer
    field(kUInt, "srcMsgId"),
    field(kUInt, "tournamentId"),
    field(kText, "address"),
    field(kUInt, "port"),
    field(kText, "wsURI").since(246),
    // 66 UpdateActiveTournament
    field(kRecord<CTournamentInfoEx>, "info"),
    // 76 StartTournament
    field(kRecord<CTournamentInfoEx>, "info"),
    field(kRecordList<CPlayerInTournamentInfo>, "players"),
    // 67 TournamentCompleted
    field(kUInt, "tournamentId"),
    field(kRecordList<CPlayerInTournamentInfo>, "players"),
    field(kRecord<CTournamentInfoEx>, "info"),
    // 48 GetLobbyTournamentInfo
    field(kUInt, "tournamentId"),
    // 57 LobbyTournamentInfo
    field(kUInt, "srcMsgId"),
    field(kRecord<CTournamentInfoEx>, "info"),
    field(kRecordList<CTableInfo>, "tables"),
    field(kRecordList<CPlayerInTournamentInfo>, "players"),
    field(kRecordList<CTournamentShootoutRoundInfo>, "rounds"),
    // 55 TournamentStarted
    field(kRecord<CTournamentInfoEx>, "info"),
    field(kText, "address"),
    field(kUInt, "port"),
    field(kText, "wsURI").since(246),
    // 30 TournamentInvite
    field(kRecord<CTournamentInfoEx>, "info"),
    field(kText, "address"),
    field(kUInt, "port"),
    field(kText, "wsURI").since(246),
    field(kUInt, "playerEntryIdx"),
    // 29 TournamentClosed
    field(kRecord<CTournamentInfoEx>, "info"),
    // 21 TournamentConfirm
    field(kUInt, "tournamentId"),
    field(kUInt, "playerEntryIdx"),
    // 31 TournamentSeatedDown
    field(kUInt, "tournamentId"),
    field(kUInt, "playerEntryIdx"),
    field(kRecord<CTableInfo>, "info"),
    // 105 BreakTable
    field(kUInt, "serverId"),
    field(kUInt, "tableId"),
    // 106 ResumeTable
    field(kUInt, "serverId"),
    field(kUInt, "tableId"),
    field(kBool, "resumeByClubOwner"),
    // 102 UpdateTournament
    field(kRecord<CTournamentInfoEx>, "info"),
    field(kSecretText, "password"),
    // 340 UpdateTournamentAfterRegistration
    field(kRecord<CTournamentInfoEx>, "info"),
    field(kUInt, "playerId"),
    // 103 DeleteTournament
    field(kUInt, "tournamentId"),
    // 104 CancelTournament
    field(kUInt, "tournamentId"),
    field(kInt, "terminatePlanType"),
    // 679 TournamentForceReturnPlayersSpendings
    field(kUInt, "tournamentId"),
    // 78 LateTournamentUnregister
    field(kUInt, "tournamentId"),
    field(kUInt, "playerId"),
    field(kUInt, "playerEntryIdx"),
    // 79 DestroyActiveTournament
    field(kUInt, "tournamentId"),
    field(kInt, "terminatePlanType"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "968ed6ac1bbc445cf55d91d10f2b04f9616367cb";

}  // namespace

const CCatalogueGroup& lobbyTournamentsGroup()
{
    static constexpr CCatalogueGroup kGroup{"lobby state and tournaments", kMessages, std::size(kMessages), kFields,
                                            std::size(kFields), kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
