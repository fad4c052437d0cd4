// The catalogue group of results, chat, table play and login:
// 32 message types, 117 fields, in registration order. Generated once from the protocol's
// field tables; edit rows by hand only to follow a protocol change.

#include <iterator>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/record_field_types.h"

namespace Poker::catalogue
{

namespace
{

// Records carried here: CAnimationEvent, CChatMessageInfo, CClientGameState, CPlayerInfo, CServerInfo,
// CTableInfo, CTablePlayerInfo.

constexpr CMessageRow kMessages[] = {
    {1, "Result", 4},
    {120, "Server Result", 5},
    {0, "Chat", 4},
    {429, "InterserverChat", 5},
    {202, "WebApiTableChat", 4},
    {13, "Play", 4},
    {307, "PlayEx", 5},
    {9, "SelectTable", 3},
    {668, "SubscribeTable", 3},
    {10, "LeaveTable", 3},
    {227, "LeaveTableWithoutUnsubsribe", 3},
    {22, "GameState", 3},
    {3, "ConnectionOpened", 1},
    {2, "ConnectionClosed", 0},
    {25, "ConnectionClosedConfirm", 0},
    {5, "Logout", 0},
    {638, "GameServerSoftLogout", 0},
    {4, "Login", 5},
    {11, "SitDown", 13},
    {12, "JoinWaitList", 3},
    {14, "GetTableState", 3},
    {23, "TableState", 7},
    {15, "GetTablesList", 2},
    {24, "TablesList", 2},
    {35, "GetGameServer", 1},
    {50, "GameServer", 2},
    {656, "CheckLoginNonStrict", 3},
    {59, "VerifyLogin", 8},
    {71, "LoginVerified", 8},
    {72, "LoginFailed", 9},
    {16, "GoToAway", 2},
    {17, "ReturnFromAway", 2},
};

constexpr CFieldRow kFields[] = {
    // 1 Result
    field(kUInt, "srcMsgId"),
    field(kIntAsByte, "resultCode"),
    field(kInt, "resultCodeExt").byDefault(-1).since(233),
    field(kText, "text"),
    // 120 Server Result
    field(kUInt, "srcMsgId"),
    field(kBool, "success"),
    field(kUInt, "objectId"),
    field(kText, "text"),
    field(kInt, "errorCode"),
    // 0 Chat
    field(kUInt, "tableId").describedAs("table where chat message occurs, NO_OBJECT_ID for lobby chat"),
    field(kRecordList<CChatMessageInfo>, "chatMessage"),
    field(kBool, "history"),
    field(kUInt, "playerEntryIdx"),
    // 429 InterserverChat
    field(kUInt, "tableId"),
    field(kRecordList<CChatMessageInfo>, "chatMessage"),
    field(kBool, "history"),
    field(kUInt, "playerEntryIdx"),
    field(kUInt, "playerId"),
    // 202 WebApiTableChat
    field(kUInt, "tableId"),
    field(kRecordList<CChatMessageInfo>, "chatMessage"),
    field(kUInt, "playerEntryIdx"),
    field(kUInt, "playerId"),
    // 13 Play
    field(kUInt, "tableId").describedAs("table where chat message occurs"),
    field(kIntAsByte, "action"),
    field(kFunds, "funds").describedAs("funds for unlimited games"),
    field(kUInt, "playerEntryIdx"),
    // 307 PlayEx
    field(kUInt, "tableId").describedAs("table where chat message occurs"),
    field(kIntAsByte, "action"),
    field(kFunds, "funds").describedAs("funds for unlimited games"),
    field(kIntList, "cardIndexes").describedAs("card indexes to discard"),
    field(kUInt, "playerEntryIdx"),
    // 9 SelectTable
    field(kUInt, "tableId"),
    field(kSecretText, "password"),
    field(kUInt, "playerEntryIdx"),
    // 668 SubscribeTable
    field(kUInt, "tableId"),
    field(kSecretText, "password"),
    field(kUInt, "playerEntryIdx"),
    // 10 LeaveTable
    field(kUInt, "tableId"),
    field(kUInt, "playerEntryIdx"),
    field(kIntAsByte, "tbtLeaveMethod"),
    // 227 LeaveTableWithoutUnsubsribe
    field(kUInt, "tableId"),
    field(kUInt, "playerEntryIdx"),
    field(kIntAsByte, "tbtLeaveMethod"),
    // 22 GameState
    field(kRecord<CClientGameState>, "gameState"),
    field(kRecordList<CAnimationEvent>, "events"),
    field(kUInt, "fastFoldRealTableId"),
    // 3 ConnectionOpened
    field(kText, "ip"),
    // 4 Login
    field(kText, "login"),
    field(kPassword, "password"),
    field(kSecretText, "oldAuth"),
    field(kSecretText, "tfaAuth"),
    field(kIntAsByte, "tfaType"),
    // 11 SitDown
    field(kUInt, "tableId"),
    field(kInt, "seatIdx"),
    field(kFunds, "cash"),
    field(kSecretText, "password"),
    field(kUInt, "entryCnt"),
    field(kUInt, "playerEntryIdx"),
    field(kBool, "useCurrencyConversion"),
    field(kUInt, "srcCurrencyId"),
    field(kFunds, "acceptedExchangeRate"),
    field(kUInt, "acceptedPrecision"),
    field(kUInt, "paymentClubId"),
    field(kBool, "returnAfterLeaveWithoutCalculation"),
    field(kUIntList, "playerCommands").since(229),
    // 12 JoinWaitList
    field(kUInt, "tableId"),
    field(kBool, "join"),
    field(kSecretText, "password"),
    // 14 GetTableState
    field(kUInt, "tableId"),
    field(kUInt, "playerEntryIdx"),
    field(kBool, "isRealTable"),
    // 23 TableState
    field(kUInt, "srcMsgId"),
    field(kUInt, "tableId"),
    field(kRecordList<CTablePlayerInfo>, "seats"),
    field(kRecordList<CTablePlayerInfo>, "waitList"),
    field(kUInt, "playerEntryIdx"),
    field(kBool, "isRealTable"),
    field(kUInt, "summaryState"),
    // 15 GetTablesList
    field(kIntAsByte, "gameType"),
    field(kBool, "showPlayNowChildTables").since(236),
    // 24 TablesList
    field(kUInt, "srcMsgId"),
    field(kRecordList<CTableInfo>, "tables"),
    // 35 GetGameServer
    field(kIntAsByte, "gameType"),
    // 50 GameServer
    field(kUInt, "srcMsgId"),
    field(kRecord<CServerInfo>, "info"),
    // 656 CheckLoginNonStrict
    field(kText, "login"),
    field(kPassword, "password"),
    field(kText, "clientSkin"),
    // 59 VerifyLogin
    field(kUInt, "clientMsgId"),
    field(kUInt, "clientSessionId"),
    field(kText, "clientChannel"),
    field(kSecretText, "clientAuth"),
    field(kText, "login"),
    field(kPassword, "password"),
    field(kSecretText, "oldAuth"),
    field(kText, "clientSkin"),
    // 71 LoginVerified
    field(kUInt, "srcMsgId"),
    field(kUInt, "clientMsgId"),
    field(kUInt, "clientSessionId"),
    field(kText, "clientChannel"),
    field(kSecretText, "clientAuth"),
    field(kRecord<CPlayerInfo>, "info"),
    field(kBool, "reconnect"),
    field(kUInt, "sessionCapabilities"),
    // 72 LoginFailed
    field(kUInt, "srcMsgId"),
    field(kUInt, "clientMsgId"),
    field(kUInt, "clientSessionId"),
    field(kText, "clientChannel"),
    field(kSecretText, "clientAuth"),
    field(kRecord<CPlayerInfo>, "info"),
    field(kText, "login"),
    field(kText, "message"),
    field(kInt, "errorCode"),
    // 16 GoToAway
    field(kUInt, "tableId"),
    field(kUInt, "playerEntryIdx"),
    // 17 ReturnFromAway
    field(kUInt, "tableId"),
    field(kUInt, "playerEntryIdx"),
};

static_assert(fieldTotal(kMessages) == std::size(kFields), "each message takes its own rows");

// SHA-1 of the canonical listing of the rows above (see catalogue_group.h).
constexpr const char kListingDigest[] = "d130ce8ee833c99fe54b4e5f7cdda769ea9fe71e";

}  // namespace

const CCatalogueGroup& resultsChatPlayGroup()
{
    static constexpr CCatalogueGroup kGroup{"results, chat, table play and login",
                                            kMessages,
                                            std::size(kMessages),
                                            kFields,
                                            std::size(kFields),
                                            kListingDigest};
    return kGroup;
}

}  // namespace Poker::catalogue
