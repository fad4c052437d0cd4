// The table handlers: closed tables, the table a server sends the player to, seat reservations,
// the wait list, the player's tables and the tables lists. A message naming table 0 names nothing
// and is ignored.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/message_handlers.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/lobby_stat_detail.h"
#include "protocol/records/table_event.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;

namespace
{

// These are message type numbers that the handlers compare with type() of a reply, or of the
// request in onSelectTableReply. kGetGameServerType is the exception: it goes into the
// pending-request check of onLobbyState.
constexpr std::uint32_t kTableHandlersResultType = 1;
constexpr std::uint32_t kTablesListType = 24;
constexpr std::uint32_t kGoToTableType = 34;
constexpr std::uint32_t kSelectTableType = 9;
constexpr std::uint32_t kGetGameServerType = 35;
constexpr std::uint32_t kTableStateType = 23;
constexpr std::uint32_t kPlayNowResponseType = 268;
// The table events after which the server has closed the table.
constexpr std::int32_t kTableEventClosed = 1;
constexpr std::int32_t kTableEventClosedByServer = 21;

// Tables whose players carry no stake in the lobby sense (the rummy-style games).
constexpr std::uint32_t kNoStakesFlag = 0x100;

using IdList = CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>;

// Used for table, player and message ids and for entry indexes. The handlers treat a table id of 0
// as no table, so they test the result before touching the cache.
std::uint32_t tableHandlersIdField(const CMessage& message, const char* name)
{
    return message.valueHolder<unsigned int>(name).value();
}

std::int32_t tableHandlersIntField(const CMessage& message, const char* name)
{
    return message.valueHolder<int>(name).value();
}

// A count the wire carries in a signed field: its 32 bits read as unsigned.
std::uint32_t uintOfIntField(const CMessage& message, const char* name)
{
    // The cast works modulo 2^32: a received -1 comes out as 4294967295, while 0 to 2147483647
    // stay as they are.
    return static_cast<std::uint32_t>(tableHandlersIntField(message, name));
}

bool isResult(const CMessage& reply, std::int32_t code)
{
    // The type is tested first, so "resultCode" is read only from a message of the result type. A
    // reply of another type counts as not having that code, whatever code is asked for.
    return reply.type() == kTableHandlersResultType && reply.valueHolder<int>("resultCode").value() == code;
}

const std::vector<CTableInfo>& tableList(const CMessage& message, const char* name)
{
    // The list is handed out by reference, not copied, so callers use it only while the message is
    // alive.
    return message.holderAs<CVectorFieldDescriptor<CTableInfo>::Holder>(name).values();
}

void postTable(CClientDataModel& model, std::int32_t type, std::uint32_t tableId, void* requester = nullptr)
{
    model.notifications().push(std::make_unique<CNotification>(type, tableId, requester));
}

}  // namespace

namespace handlers
{

// Collects the whole message in a local CLobbyStats and stores it in one call, so a reader of the
// session state gets the figures of one message and not a mixture of two.
void onLobbyState(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    CLobbyStats stats;
    stats.upTime = tableHandlersIntField(message, "upTime");
    stats.sessions = uintOfIntField(message, "sessions");
    stats.activePlayers = tableHandlersIntField(message, "activePlayers");
    stats.activeTables = tableHandlersIntField(message, "activeTables");
    stats.activeTournaments = tableHandlersIntField(message, "activeTournaments");
    stats.softPaused = message.valueHolder<bool>("softPaused").value();
    stats.chatDisabled = message.valueHolder<bool>("chatDisabled").value();
    for (const char* name : {"badBeatJackpot", "brenmoorBoardJackpot", "brenmoorBoardJackpotAllInOrFold", "smartJackpot",
                             "trelloxJackpot_micro", "trelloxJackpot_low", "trelloxJackpot_middle",
                             "trelloxJackpot_high", "trelloxJackpot_vip"})
        stats.jackpots[CStringUtf8(name)] = message.valueHolder<long long>(name).value();
    stats.playingPlayersEffective = uintOfIntField(message, "playingPlayersEffective");
    stats.tablesNonEmpty = uintOfIntField(message, "tablesNonEmpty");
    stats.tablesEffective = uintOfIntField(message, "tablesEffective");
    stats.sessionsEffective = uintOfIntField(message, "sessionsEffective");
    stats.lobbyStatDetails =
        message.holderAs<CVectorFieldDescriptor<CLobbyStatDetail>::Holder>("lobbyStatDetails").values();
    // Stored before the notification goes out, so that a window reacting to NTLobbyState already
    // reads the new figures.
    model.lobbySessionState().setLobbyStats(stats);
    model.notifications().post(NTLobbyState);
    // Before the configuration arrives, the first game server is asked for once.
    if (!model.loginState().isConfigured() && !model.appServerRef() &&
        !model.isRequestPendingFor(kGetGameServerType, 0, "gameType", 1))
        model.requestGameServer(0, nullptr);
}

void onTableEvent(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const CTableEvent& event = message.holderAs<CSelfHolder<CTableEvent>>("event").value();
    if (event.m_tableId == 0)
        return;
    // Both closing events end in the same model call as the onTableClosed handler below; an event
    // of another type changes nothing here.
    if (event.m_eventType == kTableEventClosed || event.m_eventType == kTableEventClosedByServer)
        model.onTableClosed(event.m_tableId);
}

// Works on local copies of the rows and of the cached state, then writes state, stack range, seats
// and wait list to the cache and announces the table once, after the last write.
void onTableState(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t tableId = tableHandlersIdField(message, "tableId");
    if (tableId == 0)
        return;
    using Rows = CVectorFieldDescriptor<CTablePlayerInfo>::Holder;
    // Copies, because the message is const and the nicknames may be rewritten below before the
    // rows are cached.
    std::vector<CTablePlayerInfo> seats = message.holderAs<Rows>("seats").values();
    std::vector<CTablePlayerInfo> waitList = message.holderAs<Rows>("waitList").values();

    bool cached = false;
    {
        // The lock covers just the look-up. The pointer is only compared with null inside the
        // braces, so nothing refers into the cache after the lock is released.
        zad::base::CCriticalSectionLock lock(model.tables().lock());
        cached = model.tables().findTable(tableId) != nullptr;
    }
    const CTableInfoPermanent permanent = model.tables().getTablePermanent(tableId);
    // Read, change, write back: only the player count is replaced, and the other fields return to
    // the cache as they were read. The count is that of the seat rows; waiting players are not in
    // it.
    CTableInfoState state = model.tables().getTableState(tableId);
    state.m_plrs = static_cast<std::uint32_t>(seats.size());

    // The stack range is worked out only for a table that was already cached, lacks the no-stakes
    // flag and has at least one seat row. The last condition also guards the front() calls below.
    const bool withStakes = cached && (permanent.m_flags & kNoStakesFlag) == 0 && !seats.empty();
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    if (withStakes)
    {
        // Both ends start from the first row, not from 0, or the lowest could never rise above 0.
        // Stacks of 500, 200 and 900 give 200 and 900.
        lowest = seats.front().m_cash;
        highest = seats.front().m_cash;
        for (const CTablePlayerInfo& row : seats)
        {
            lowest = std::min(lowest, row.m_cash);
            highest = std::max(highest, row.m_cash);
        }
    }

    // Names are masked only when the configured number of starting characters is not 0 and the
    // table is not flagged anonymous itself.
    const bool mask = Poker::common::CPokerConfiguration::instance()->anonymizePlayerNameWithNumOfStartingChars() != 0 &&
                      (permanent.m_flags & CTableInfoPermanent::kFlagAnonymous) == 0;
    const std::uint32_t self = model.currentPlayerId();
    bool rateChanged = false;
    // The loop goes over pointers to the two local vectors, so the masked names land in the very
    // rows that are cached below.
    for (std::vector<CTablePlayerInfo>* rows : {&seats, &waitList})
    {
        for (CTablePlayerInfo& row : *rows)
        {
            if (mask)
                row.m_playerNick = model.anonymizedName(row.m_playerId, row.m_playerNick);
            // The player's own row, seated or waiting, brings the current rate. A self of 0
            // matches no row. Once the rate is stored, a second row with the same rate compares
            // equal and sets nothing again.
            if (self != 0 && row.m_playerId == self &&
                static_cast<std::int64_t>(row.m_playerRate) != model.playerState().getPlayerRate())
            {
                model.playerState().setPlayerRate(static_cast<std::int32_t>(row.m_playerRate));
                rateChanged = true;
            }
        }
    }
    // Posted after both lists are done, so that a changed rate gives one NTPlayerDetails however
    // many rows were looked at.
    if (rateChanged)
    {
        auto note = std::make_unique<CNotification>(NTPlayerDetails);
        note->setTag("tableState");
        model.notifications().push(std::move(note));
    }

    // The state goes in before the stack range: the copy still carries the cash amounts read
    // earlier, and written last it could put them back over the new lowest and highest. The third
    // amount is handed on as it was read.
    model.tables().setTableState(tableId, state);
    if (withStakes)
        model.tables().setStackStats(tableId, lowest, highest, state.m_cash[2]);
    model.tables().setSeatedPlayers(tableId, seats);
    model.tables().setWaitList(tableId, waitList);
    postTable(model, NTTableChanged, tableId);
}

void onTableClosed(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t tableId = tableHandlersIdField(message, "tableId");
    if (tableId != 0)
        model.onTableClosed(tableId);
}

// Caches the table's description first, then posts NTTableChanged and NTGoToTable in that order,
// so whoever follows the player to the table can look it up. A record flagged unchanged leaves the
// cache alone, but both notifications still go out.
void onGoToTable(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const CTableInfo& info = message.holderAs<CSelfHolder<CTableInfo>>("info").value();
    if (info.m_id == 0)
        return;
    model.tables().applyTableInfo(info);
    postTable(model, NTTableChanged, info.m_id);
    auto note = std::make_unique<CNotification>(NTGoToTable, info.m_id);
    note->setUIntParam(tableHandlersIdField(message, "playerEntryIdx"));
    note->setIntParam(tableHandlersIntField(message, "seatIdx"));
    // Non-zero when the server answers the client's own SelectTable rather than sending it there.
    note->setUIntValue("srcMsgId", tableHandlersIdField(message, "srcMsgId"));
    model.notifications().push(std::move(note));
}

// A reserved seat ends the player's waiting: the player leaves the cached wait list before the
// table is announced as changed, and NTSeatReserved follows with what is needed to take the seat.
void onSeatReserved(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t tableId = tableHandlersIdField(message, "tableId");
    if (tableId == 0)
        return;
    // The same time limit serves twice: as the delay for letting the game server go and as the
    // value the window receives.
    const std::int32_t timeout = tableHandlersIntField(message, "timeout");
    model.tables().removeFromWaitList(tableId, model.currentPlayerId());
    // The server stays connected for the reservation's time at least, so the seat can be taken.
    model.tables().releaseWaitListServer(tableId, timeout);
    postTable(model, NTTableChanged, tableId);
    auto note = std::make_unique<CNotification>(NTSeatReserved, tableId);
    note->setIntParam(tableHandlersIntField(message, "seatIdx"));
    note->setUIntValue("playerEntryIdx", tableHandlersIdField(message, "playerEntryIdx"));
    note->setIntValue("timeout", timeout);
    model.notifications().push(std::move(note));
}

void onPlayerTables(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::vector<CTableInfo>& tables = tableList(message, "tables");
    const std::vector<unsigned int>& entries = message.holderAs<IdList>("playerEntryIdxs").values();
    // The two lists pair up; a server that sends them of unequal length has sent nothing usable.
    if (tables.size() != entries.size())
        return;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    // Entry i belongs to table i, so a table with id 0 is skipped together with its entry. Ids 7,
    // 0, 9 with entries 0, 1, 2 give the pairs (7, 0) and (9, 2).
    for (std::size_t i = 0; i < tables.size(); ++i)
    {
        if (tables[i].m_id == 0)
            continue;
        model.tables().applyTableInfo(tables[i]);
        pairs.emplace_back(tables[i].m_id, entries[i]);
    }
    const std::uint32_t requestId = tableHandlersIdField(message, "srcMsgId");
    const std::uint32_t playerId = tableHandlersIdField(message, "playerId");
    // Two empty lists pass the size check above: the answer is then stored without pairs and
    // NTPlayerTables is still posted, so the asking window is not left waiting. The result is
    // stored before that notification because the window looks it up there.
    model.playerTables().setResult(requestId, playerId, pairs);
    for (const auto& pair : pairs) postTable(model, NTTableChanged, pair.first);
    // The windows that asked find their answer by the request's id and the player.
    auto note = std::make_unique<CNotification>(NTPlayerTables, requestId);
    note->setUIntValue("playerId", playerId);
    model.notifications().push(std::move(note));
}

// Serves both joining and leaving. The reply is used only for its result code; the table and the
// direction come from the request. A refusal changes nothing and posts nothing.
void onJoinWaitListReply(CClientDataModel& model, CServerCB&, const CMessage& request, const CMessage& reply,
                         void* requester)
{
    if (!isResult(reply, 0))
        return;
    const std::uint32_t tableId = tableHandlersIdField(request, "tableId");
    if (tableId == 0)
        return;
    const std::uint32_t self = model.currentPlayerId();
    if (request.valueHolder<bool>("join").value())
    {
        // The row added to the wait list is built from the player's own account, so the list shows
        // the player without waiting for the next table state.
        const CUserAccountInfo account = model.playerState().getAccountInfo();
        model.tables().addToWaitList(tableId, self, account.nickName, account.displayName);
        // The table's game server stays while the player waits: the seat offer comes from it.
        model.tables().holdWaitListServer(tableId);
    }
    else
    {
        model.tables().removeFromWaitList(tableId, self);
        // A delay of 0, as there is no reserved seat to keep the server for, unlike in
        // onSeatReserved.
        model.tables().releaseWaitListServer(tableId, 0);
    }
    postTable(model, NTTableChanged, tableId, requester);
}

void onReserveSeatReply(CClientDataModel& model, CServerCB&, const CMessage& request, const CMessage& reply,
                        void* requester)
{
    if (!isResult(reply, 0))
        return;
    // Only a success is announced here. The table and seat are taken from the request, and the
    // requester travels along so the answer can be matched to the window that asked. The tables
    // cache is not touched.
    auto note = std::make_unique<CNotification>(NTReserveSeatResult, tableHandlersIdField(request, "tableId"), requester);
    note->setIntParam(tableHandlersIntField(request, "seatIdx"));
    model.notifications().push(std::move(note));
}

void onTablesListReply(CClientDataModel& model, CServerCB&, const CMessage& request, const CMessage& reply, void*)
{
    // A reply of another type, such as an error result, must not reach applyTables, or a failed
    // request would be taken for a list.
    if (reply.type() != kTablesListType)
        return;
    // The game type comes from the request, so it is known even when the returned list is empty.
    const std::int32_t gameType = tableHandlersIntField(request, "gameType");
    model.applyTables(tableList(reply, "tables"), gameType, false);
    auto note = std::make_unique<CNotification>(NTTablesListChanged);
    note->setIntParam(gameType);
    model.notifications().push(std::move(note));
}

// Remembers a table password only after the server has accepted it, so a wrong one is not kept.
// Requests without a password or table are left out.
void onSelectTableReply(CClientDataModel& model, CServerCB&, const CMessage& request, const CMessage& reply, void*)
{
    const CStringUtf8 password = request.valueHolder<CStringUtf8>("password").value();
    const std::uint32_t tableId = tableHandlersIdField(request, "tableId");
    if (password.empty() || tableId == 0)
        return;
    // What counts as acceptance depends on the request: a SelectTable is accepted by a GoToTable
    // message, another request by a result with code 0.
    const bool accepted = request.type() == kSelectTableType ? reply.type() == kGoToTableType : isResult(reply, 0);
    if (accepted)
        model.tables().setTablePassword(tableId, password);
}

// Deals with a table state request that brought no state. The state itself and a timeout leave the
// caches as they are; what remains is taken as the loss of the table.
void onTableStateReply(CClientDataModel& model, CServerCB&, const CMessage& request, const CMessage& reply, void*)
{
    if (reply.type() == kTableStateType)
        return;
    // The dispatcher's own answer to a request that waited too long says nothing of the table.
    if (reply.type() == kTableHandlersResultType &&
        reply.valueHolder<CStringUtf8>("text").value() ==
            CStringBundle::getGlobalText("error-message.request-timeout-expired"))
        return;
    const std::uint32_t tableId = tableHandlersIdField(request, "tableId");
    if (tableId == 0)
        return;
    // Any other answer: the server no longer has the table.
    model.tournaments().removeTableFromTournaments(tableId);
    // The copy is taken before the table is marked, and it supplies the game type for the
    // notification. If its id is not the requested one, no description is cached, so there is
    // nothing to mark or announce.
    const CTableInfo cached = model.tables().getTableInfo(tableId);
    if (cached.m_id != tableId)
        return;
    model.tables().markTableRemoved(tableId);
    auto note = std::make_unique<CNotification>(NTTablesListChanged);
    note->setIntParam(cached.m_gameType);
    model.notifications().push(std::move(note));
}

void onPlayNowReply(CClientDataModel& model, CServerCB&, const CMessage& request, const CMessage& reply, void*)
{
    if (reply.type() != kPlayNowResponseType)
        return;
    const CStringUtf8 strategy = request.valueHolder<CStringUtf8>("strategy").value();
    // find gives an iterator, and end() means not found; the word may stand anywhere in the
    // strategy text.
    const bool fromTemplate = strategy.find("TemplateTableId") != strategy.end();
    // Each table named is cached for later look-ups. With a template strategy
    // applyTableInfoWithMark sets the removed mark on it, so it is known by id without counting as
    // a listed table. No notification is posted here.
    for (const CTableInfo& info : tableList(reply, "tables"))
    {
        if (info.m_id != 0)
            model.tables().applyTableInfoWithMark(info, fromTemplate);
    }
}

}  // namespace handlers

}  // namespace Poker::cdm
