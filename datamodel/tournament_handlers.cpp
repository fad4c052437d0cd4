// The tournament handlers: lists, one tournament's record with its tables, players and rounds,
// starts, closes and invitations, levels and states, seating, the player's entry statuses,
// rebuys, the end of the player's tournament, prize distributions, satellites and the player's
// registrations. A message naming tournament 0 names nothing and is ignored.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

#include "base/clock.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/message_handlers.h"
#include "datamodel/module_statics.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_shootout_round_info.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

constexpr std::uint32_t kTournamentHandlersResultType = 1;
// Compared with type() before the fields of a message are read, because a reply can be a different
// message from the one its handler expects.
constexpr std::uint32_t kPlayerInTournamentStatusNotificationType = 182;
constexpr std::uint32_t kRebuyNotificationType = 177;
constexpr std::uint32_t kPrizeDistributionResponseType = 196;
constexpr std::uint32_t kSatelliteTournamentsResponseType = 362;
// The late-registration mark of a tournament record ("Lr").
constexpr std::uint32_t kLateRegistrationFlag = 1u << 9;
// A refused rebuy for this cause has a notification of its own.
constexpr std::int32_t kRebuyCauseOwnNotification = 78;
// GetTournamentsList for every kind of tournament.
constexpr std::int32_t kAllTournamentTypes = 0;

std::uint32_t tournamentHandlersIdField(const CMessage& message, const char* name)
{
    // The field must be held as an unsigned int; signed fields go through
    // tournamentHandlersIntField instead.
    return message.valueHolder<unsigned int>(name).value();
}

std::int32_t tournamentHandlersIntField(const CMessage& message, const char* name)
{
    return message.valueHolder<int>(name).value();
}

template <class R>
const std::vector<R>& tournamentHandlersRecordList(const CMessage& message, const char* name)
{
    // Returns a reference rather than a copy, so the list may be used only while the message is
    // alive.
    return message.holderAs<typename CVectorFieldDescriptor<R>::Holder>(name).values();
}

template <class R>
const R& record(const CMessage& message, const char* name)
{
    return message.holderAs<CSelfHolder<R>>(name).value();
}

bool isResultCode(const CMessage& reply, std::int32_t code)
{
    // The type is tested first, so "resultCode" is read only from a result message. A reply of
    // another type counts as a mismatch for every code.
    return reply.type() == kTournamentHandlersResultType && reply.valueHolder<int>("resultCode").value() == code;
}

// Both 'R' and 'S' count as running here. onLobbyTournamentInfo uses this to decide whether the
// lobby's copy may replace what is cached.
bool isRunningState(std::int32_t state)
{
    return state == 'R' || state == 'S';
}

// What objectId names depends on the type: a tournament for NTTournamentChanged, a table for
// NTTableChanged, a player for NTPlayerTournaments. Listeners must read it accordingly.
void tournamentHandlersPost(CClientDataModel& model, std::int32_t type, std::uint32_t objectId, void* requester = nullptr)
{
    model.notifications().push(std::make_unique<CNotification>(type, objectId, requester));
}

void warn(const CStringUtf8& text)
{
    logging::CLogger& logger = handlersLogger();
    // Messages pass when the logger's threshold is at or below the warning level.
    if (logger.level() <= logging::kLevelWarn)
        logger.log(logging::kLevelWarn, text.c_str());
}

// Clears the cached tournament's late-registration mark; whether it was set.
bool clearLateRegistrationFlag(CTournamentsCache& cache, std::uint32_t tournamentId)
{
    // The entry pointer is used only while this lock is held. The return value tells applyStatus
    // whether anything changed, so a second call for the same tournament returns false and causes
    // no further change notification.
    CCriticalSectionLock lock(cache.lock());
    CTournamentEntry* entry = cache.find(tournamentId);
    if (entry == nullptr || (entry->record.m_flags & kLateRegistrationFlag) == 0)
        return false;
    entry->record.m_flags &= ~kLateRegistrationFlag;
    return true;
}

// Whether the late registration of the player's newest entry with a known status has run out:
// entries are looked at from the newest down.
bool lateRegistrationOver(CClientDataModel& model, std::uint32_t tournamentId)
{
    // At least 1, so indexes 1 and 0 are tried even when the player has no counted entries. The
    // number is fetched before the cache lock is taken.
    const std::uint32_t entries = std::max<std::uint32_t>(1, model.getPlayerTournamentNumber(tournamentId));
    CPlayerTournamentStatus status;
    bool found = false;
    {
        CTournamentsCache& cache = model.tournaments();
        CCriticalSectionLock lock(cache.lock());
        const CTournamentEntry* entry = cache.find(tournamentId);
        if (entry == nullptr)
            return false;
        // Bounded by the entry count and by the statuses kept, whichever is smaller.
        for (std::uint32_t index = entries; !found; --index)
        {
            auto kept = entry->playerStatuses.find(index);
            if (kept != entry->playerStatuses.end())
            {
                // Copied out, so that the time left can be worked out after the lock is released.
                status = kept->second.status;
                found = true;
            }
            // The index is unsigned: without this break, the decrement after 0 would wrap to the
            // largest value and the search would go on.
            if (index == 0)
                break;
        }
    }
    // With no status kept the answer is false, so the caller leaves the late-registration mark as
    // it received it. A remaining time of 0 or less counts as over.
    return found && CTournamentsCache::remainingLateRegistrationSeconds(status) < 1;
}

// The tournament's game server, once the player takes part in it: a server already waiting for
// it gets the address the lobby named.
void bindTournamentServer(CClientDataModel& model, const CTournamentInfoEx& info, bool invited)
{
    // Both conditions are needed: the tournament must name a server, and the server list must have
    // a record for it. A lookup yielding id 0 counts as not found.
    if (info.m_gameServerId == 0 || model.serverInfoList().findById(info.m_gameServerId).m_id == 0)
        return;
    // An invitation is enough by itself. Otherwise the player must be registered, or a server must
    // already be keyed by this tournament's id; for other tournaments no server is resolved.
    const bool followed = invited || model.gameServers().findByKey(info.m_id) ||
                          model.tournaments().isPlayerRegistered(info.m_id, model.currentPlayerId());
    if (!followed)
        return;
    model.gameServers().resolveTournamentServer(info.m_id, info.m_gameServerId, true, false);
}

// Shared by the pushed status and the reply to a request; they differ only in the requester, which
// is null for a push.
void applyStatus(CClientDataModel& model, const CMessage& message, void* requester)
{
    const std::uint32_t tournamentId = tournamentHandlersIdField(message, "tournamentId");
    const std::uint32_t entryIdx = tournamentHandlersIdField(message, "playerEntryIdx");
    if (tournamentId == 0)
        return;
    const CPlayerTournamentStatus status = model.parsePlayerTournamentStatus(message);
    // Stored before any notification is pushed, so a listener that looks up the status finds the
    // new one.
    model.tournaments().setPlayerStatus(tournamentId, entryIdx, status);
    // The mark is cleared only when the period has ended, and NTTournamentChanged goes out only if
    // the mark was still set. Repeated statuses with 0 seconds thus announce the change once,
    // unless a newer record sets the mark again.
    if (status.secondsToLateRegistrationPeriodEnd <= 0 && clearLateRegistrationFlag(model.tournaments(), tournamentId))
        tournamentHandlersPost(model, NTTournamentChanged, tournamentId);
    auto note = std::make_unique<CNotification>(NTPlayerInTournamentStatus, tournamentId, requester);
    // The entry index travels with the notification because one player can have several entries in
    // the same tournament, each with its own status.
    note->setUIntParam(entryIdx);
    model.notifications().push(std::move(note));
}

void applyRebuy(CClientDataModel& model, const CMessage& message, void* requester)
{
    const std::uint32_t tournamentId = tournamentHandlersIdField(message, "tournamentId");
    const std::uint32_t entryIdx = tournamentHandlersIdField(message, "playerEntryIdx");
    // Three outcomes: success gives NTRebuySucceeded, a refusal with cause 78 gives
    // NTRebuyRefused, and a refusal with any other cause gives NTRebuyResult. The cause is read
    // only when the rebuy failed.
    std::int32_t code = NTRebuySucceeded;
    if (!message.valueHolder<bool>("success").value())
        code = tournamentHandlersIntField(message, "cause") == kRebuyCauseOwnNotification ? NTRebuyRefused : NTRebuyResult;
    auto note = std::make_unique<CNotification>(code, tournamentId, requester);
    note->setUIntParam(entryIdx);
    note->setIntParam(tournamentHandlersIntField(message, "type"));
    note->setTag(message.valueHolder<CStringUtf8>("text").value());
    model.notifications().push(std::move(note));
    // A rebuy can alter what the entry may do next, so its status is asked for again, after a
    // refusal too. This follow-up has no requester; only the rebuy notification carries the one
    // passed in.
    if (tournamentId != 0)
        model.requestPlayerInTournamentStatus(tournamentId, entryIdx, nullptr);
}

}  // namespace

// Only translates the message: nothing is stored here, and applyStatus puts the result into the
// cache. Each field is looked up by name, so the names must match the message definition exactly,
// including the spelling "sharedPrizeAvaliable".
CPlayerTournamentStatus CClientDataModel::parsePlayerTournamentStatus(const CMessage& message) const
{
    CPlayerTournamentStatus status;
    const auto flag = [&message](const char* name) { return message.valueHolder<bool>(name).value(); };
    status.tournamentId = tournamentHandlersIdField(message, "tournamentId");
    status.isRebuyPeriodActive = flag("isRebuyPeriodActive");
    status.isAddonPeriodActive = flag("isAddonPeriodActive");
    status.isReEntryPeriodActive = flag("isReEntryPeriodActive");
    status.rebuyAllowedPersonal = flag("rebuyAllowedPersonal");
    status.addonAllowedPersonal = flag("addonAllowedPersonal");
    status.reEntryAllowedPersonal = flag("reEntryAllowedPersonal");
    status.numberOfRebuyAllowed = tournamentHandlersIdField(message, "numberOfRebuyAllowed");
    status.secondsToRebuyPeriodEnd = tournamentHandlersIntField(message, "secondsToRebuyPeriodEnd");
    status.secondsToAddonPeriodEnd = tournamentHandlersIntField(message, "secondsToAddonPeriodEnd");
    status.secondsToReEntryPeriodEnd = tournamentHandlersIntField(message, "secondsToReEntryPeriodEnd");
    status.secondsToLateRegistrationPeriodEnd = tournamentHandlersIntField(message, "secondsToLateRegistrationPeriodEnd");
    status.enableCountDownSecondsToLRE = flag("enableCountDownSecondsToLRE");
    status.sharedPrizeAvaliable = flag("sharedPrizeAvaliable");
    status.sharedPrizeAmount = message.valueHolder<long long>("sharedPrizeAmount").value();
    status.finalTournamentTableId = tournamentHandlersIdField(message, "finalTournamentTableId");
    status.awaitingPlayerRebuyAddonDecision = flag("awaitingPlayerRebuyAddonDecision");
    // The periods above are given as seconds left, which mean something only relative to a moment.
    // The arrival time is kept with them so that a later reader can subtract the time elapsed
    // since.
    status.receivedAt = zad::base::clock::utcNowSeconds();
    return status;
}

namespace handlers
{

void onTournamentsList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    model.applyTournamentsList(tournamentHandlersRecordList<CTournamentInfo>(message, "tournaments"), 0);
    model.notifications().post(NTTournamentsListChanged);
}

void onLobbyTournamentInfo(CClientDataModel& model, CServerCB& server, const CMessage& message)
{
    // A copy, not a reference, because the late-registration mark may be cleared in it before it
    // is stored.
    CTournamentInfoEx info = record<CTournamentInfoEx>(message, "info");
    const std::uint32_t id = info.m_id;
    if (id == 0)
        return;
    const CTournamentInfoEx cached = model.tournaments().getTournamentInfo(id);
    // The cache signals a missing tournament by a record whose id differs from the one asked for.
    // The id is known to be nonzero here, so an empty record can't pass for a match.
    const bool found = cached.m_id == id;
    const bool unchanged = (info.m_updateFlag == CTournamentInfo::kUpdateUnchanged);
    const bool fromLobby = server.getTag() == "lobby";
    // An unchanged record isn't relied on for its state, so the cached state decides. If nothing
    // is cached either, the tournament counts as not running.
    const bool running = unchanged ? found && isRunningState(cached.m_state) : isRunningState(info.m_state);
    // A running tournament's own server knows it best; the lobby's copy lags behind it.
    const bool authoritative = running && (!fromLobby || model.gameServers().isTournamentServerConnected(id));
    // The lobby's record is skipped when the tournament runs, is cached and has its own server
    // connected. For example, a changed record in state 'R' from the lobby is stored if the cache
    // lacks it or that server isn't connected, and dropped otherwise. Records from other servers
    // are stored unless unchanged.
    const bool store =
        !unchanged && (!(fromLobby && isRunningState(info.m_state)) || !found || !authoritative);
    if (store)
    {
        // A received record can still carry the mark after the player's own status says the period
        // has ended. Clearing it before storing keeps the cache from showing late registration as
        // open again.
        if ((info.m_flags & kLateRegistrationFlag) != 0 && lateRegistrationOver(model, id))
            info.m_flags &= ~kLateRegistrationFlag;
        model.tournaments().applyTournamentInfoEx(info);
    }
    // Tables, players and rounds are judged separately from the record: they are applied even if
    // the record is unchanged, and skipped only when the lobby reports on a running tournament
    // whose own server is connected.
    if (!(running && fromLobby && authoritative))
    {
        const std::vector<CTableInfo>& tables = tournamentHandlersRecordList<CTableInfo>(message, "tables");
        // The table records go in before the tournament's list of them, and the refresh of table
        // players comes last, once both tables and players are in place.
        model.applyTables(tables, 0, true);
        model.applyTournamentTables(id, tables);
        model.applyTournamentPlayers(id, tournamentHandlersRecordList<CPlayerInTournamentInfo>(message, "players"));
        model.applyShootoutRounds(id, tournamentHandlersRecordList<CTournamentShootoutRoundInfo>(message, "rounds"));
        model.refreshTournamentTablePlayers(id);
        tournamentHandlersPost(model, NTTablesListChanged, id);
    }
    // Posted even when neither the record nor the lists were applied, so listeners must not take
    // it as proof of a difference.
    tournamentHandlersPost(model, NTTournamentChanged, id);
}

void onTournamentTables(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t id = tournamentHandlersIdField(message, "tournamentId");
    if (id == 0)
        return;
    const std::vector<CTableInfo>& tables = tournamentHandlersRecordList<CTableInfo>(message, "tables");
    // Same order as in onLobbyTournamentInfo: first the tables themselves, then their tie to the
    // tournament. Both notifications follow once the model is complete.
    model.applyTables(tables, 0, true);
    model.applyTournamentTables(id, tables);
    tournamentHandlersPost(model, NTTablesListChanged, id);
    tournamentHandlersPost(model, NTTournamentChanged, id);
}

void onTournamentPlayers(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t id = tournamentHandlersIdField(message, "tournamentId");
    if (id == 0)
        return;
    model.applyTournamentPlayers(id, tournamentHandlersRecordList<CPlayerInTournamentInfo>(message, "players"));
    // The players shown at the tournament's tables depend on the player list just applied, so this
    // must come after it.
    model.refreshTournamentTablePlayers(id);
    tournamentHandlersPost(model, NTTournamentChanged, id);
}

void onTournamentStarted(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const CTournamentInfoEx& info = record<CTournamentInfoEx>(message, "info");
    if (info.m_id == 0)
        return;
    model.tournaments().applyTournamentInfoEx(info);
    // Not an invitation, so the server is bound only if the player is registered or a server is
    // already keyed by this tournament.
    bindTournamentServer(model, info, false);
    // The general change comes first and the start second, both after the record is cached, so
    // whoever handles the start can already read the new state.
    tournamentHandlersPost(model, NTTournamentChanged, info.m_id);
    tournamentHandlersPost(model, NTTournamentStarted, info.m_id);
}

void onTournamentClosed(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const CTournamentInfoEx& info = record<CTournamentInfoEx>(message, "info");
    if (info.m_id == 0)
        return;
    model.tournaments().applyTournamentInfoEx(info);
    // The server stays for its tables; only its tie to the tournament goes.
    if (CServerRef server = model.gameServers().findByKey(info.m_id))
        server->setKey(0);
    tournamentHandlersPost(model, NTTableOrTournamentClosed, info.m_id);
}

void onTournamentInvite(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const CTournamentInfoEx& info = record<CTournamentInfoEx>(message, "info");
    if (info.m_id == 0)
        return;
    model.tournaments().applyTournamentInfoEx(info);
    // Passing true skips the registration check: an invited player may not be registered in the
    // cache yet, but the server is needed all the same.
    bindTournamentServer(model, info, true);
    tournamentHandlersPost(model, NTTournamentChanged, info.m_id);
    auto note = std::make_unique<CNotification>(NTTournamentInvite, info.m_id);
    note->setUIntParam(tournamentHandlersIdField(message, "playerEntryIdx"));
    model.notifications().push(std::move(note));
}

void onTournamentState(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t id = tournamentHandlersIdField(message, "tournamentId");
    if (id == 0)
        return;
    // Gathered completely and stored in one call, so a reader of the cache doesn't see a new level
    // beside old blinds.
    CTournamentStateBlock block;
    block.level = tournamentHandlersIntField(message, "level");
    block.currentBlind = message.valueHolder<long long>("currentBlind").value();
    block.currentAnte = message.valueHolder<long long>("currentAnte").value();
    block.nextBlind = message.valueHolder<long long>("nextBlind").value();
    block.nextAnte = message.valueHolder<long long>("nextAnte").value();
    // The message carries the small blinds; the big ones are twice them (saturating: a received
    // amount is not trusted to double without overflow).
    const auto twice = [](long long amount)
    {
        // Half of each limit is the last value that doubles without overflow. Ordinary amounts
        // simply double, so 50 gives 100; anything beyond the halves becomes the limit itself.
        // Signed overflow would be undefined behaviour.
        constexpr long long kMost = std::numeric_limits<long long>::max() / 2;
        constexpr long long kLeast = std::numeric_limits<long long>::min() / 2;
        return amount > kMost ? std::numeric_limits<long long>::max()
                              : amount < kLeast ? std::numeric_limits<long long>::min() : amount * 2;
    };
    // Only the blinds are doubled; the antes stay as received.
    block.currentBigBlind = twice(block.currentBlind);
    block.nextBigBlind = twice(block.nextBlind);
    block.levelTime = tournamentHandlersIntField(message, "levelTime");
    block.breakTime = tournamentHandlersIntField(message, "breakTime");
    block.resumeTime = tournamentHandlersIntField(message, "resumeTime");
    block.playTime = tournamentHandlersIntField(message, "playTime");
    // Level, break and resume times come without a time of arrival, so it is recorded here with
    // the block.
    block.receivedAt = zad::base::clock::utcNowSeconds();
    model.tournaments().setTournamentStateBlock(id, block);
    tournamentHandlersPost(model, NTTournamentState, id);
}

void onTournamentStateChanged(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t id = tournamentHandlersIdField(message, "tournamentId");
    if (id == 0)
        return;
    // Changes just the state of the tournament, without a full record; the other handlers that
    // bring a CTournamentInfoEx replace more than that.
    model.tournaments().setTournamentState(id, tournamentHandlersIntField(message, "state"));
    tournamentHandlersPost(model, NTTournamentChanged, id);
}

void onTournamentSeatedDown(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t id = tournamentHandlersIdField(message, "tournamentId");
    const CTableInfo& info = record<CTableInfo>(message, "info");
    // Both ids are required, because the table is stored under one and tied to the other.
    if (id == 0 || info.m_id == 0)
        return;
    model.tables().applyTableInfo(info);
    model.tournaments().addTournamentTable(id, info.m_id);
    tournamentHandlersPost(model, NTTableChanged, info.m_id);
    // This notification is about the table, so the tournament's id travels as a named value. The
    // player's entry index goes along to tell which of several entries was seated.
    auto note = std::make_unique<CNotification>(NTTournamentSitDown, info.m_id);
    note->setUIntParam(tournamentHandlersIdField(message, "playerEntryIdx"));
    note->setUIntValue("tournamentId", id);
    model.notifications().push(std::move(note));
}

void onPlayerInTournamentStatus(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    if (message.type() == kPlayerInTournamentStatusNotificationType)
        applyStatus(model, message, nullptr);
}

void onPlayerInTournamentStatusReply(CClientDataModel& model, CServerCB&, const CMessage&, const CMessage& reply,
                                     void* requester)
{
    // A reply of another type, such as a plain result, is dropped without notifying the requester.
    if (reply.type() == kPlayerInTournamentStatusNotificationType)
        applyStatus(model, reply, requester);
}

void onPlayerEndTournament(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const CTournamentInfoEx& tournament = record<CTournamentInfoEx>(message, "tournament");
    const CPlayerInTournamentInfo& player = record<CPlayerInTournamentInfo>(message, "playerInTournament");
    // The two records are handled independently: either may be absent (id 0) or unchanged without
    // holding back the other. The closing notification goes out in every case.
    if (tournament.m_id != 0 && tournament.m_updateFlag != CTournamentInfo::kUpdateUnchanged)
    {
        model.tournaments().applyTournamentInfoEx(tournament);
        tournamentHandlersPost(model, NTTournamentChanged, tournament.m_id);
    }
    if (player.m_tournamentId != 0 && !player.isUnchanged())
    {
        model.tournaments().updateTournamentPlayer(player);
        tournamentHandlersPost(model, NTTournamentResults, player.m_tournamentId);
    }
    // Keyed by the table, not the tournament, and pushed after the results are cached, so that a
    // listener can read the final standing.
    auto note = std::make_unique<CNotification>(NTPlayerEndTournamentResult, tournamentHandlersIdField(message, "tableId"));
    note->setIntValue("withPrize", message.valueHolder<bool>("withPrize").value() ? 1 : 0);
    note->setParam("text", message.valueHolder<CStringUtf8>("text").value());
    model.notifications().push(std::move(note));
}

void onRebuyNotification(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    // An answer to the player's own request goes to the reply handler.
    if (tournamentHandlersIdField(message, "srcMsgId") == 0)
        applyRebuy(model, message, nullptr);
}

void onRebuyReply(CClientDataModel& model, CServerCB&, const CMessage&, const CMessage& reply, void* requester)
{
    // Applies the same steps as a pushed rebuy but passes the requester on, so the outcome can be
    // matched to whoever asked.
    if (reply.type() == kRebuyNotificationType)
        applyRebuy(model, reply, requester);
}

void onPlayersAwaitingRebuy(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    using IdList = CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>;
    const std::uint32_t tableId = tournamentHandlersIdField(message, "tableId");
    CAwaitingRebuyInfo info;
    // The table id is checked first, so nothing is built for table 0. The player indexes and entry
    // indexes arrive as two separate lists, and makeAwaitingRebuyInfo may reject them, in which
    // case the message is ignored.
    if (tableId == 0 ||
        !makeAwaitingRebuyInfo(tableId, tournamentHandlersIdField(message, "secondsLeft"),
                               message.holderAs<IdList>("playerIdxs").values(),
                               message.holderAs<IdList>("playersEntryIdxs").values(), info))
        return;
    // A table of no known tournament cannot say whose rebuy this is.
    const std::uint32_t tournamentId = model.tables().getTableInfo(tableId).m_tour;
    // The table must name a tournament, and the cache must return a record with that same id;
    // otherwise there is no entry to attach the waiting players to.
    if (tournamentId == 0 || model.tournaments().getTournamentInfo(tournamentId).m_id != tournamentId)
    {
        warn(CStringUtf8("PlayersAwaitingRebuy for table ") + CStringUtf8::fromUInt32(tableId) +
             " of no known tournament - ignored");
        return;
    }
    model.tournaments().setAwaitingRebuy(tournamentId, info);
    // The information is stored under the tournament, but the notification names the table, since
    // that is where the wait takes place.
    tournamentHandlersPost(model, NTPlayersAwaitingRebuy, tableId);
}

void onTournamentPlayerCommandReply(CClientDataModel& model, CServerCB&, const CMessage& request,
                                    const CMessage& reply, void* requester)
{
    auto note = std::make_unique<CNotification>(
        isResultCode(reply, 0) ? NTTournamentCommandDone : NTTournamentCommandFailed, tournamentHandlersIdField(request, "tournamentId"),
        requester);
    // Entry and command are taken from the request, because a plain result says only how it went,
    // not what was asked.
    note->setUIntParam(tournamentHandlersIdField(request, "playerEntryIdx"));
    note->setIntParam(static_cast<std::int32_t>(tournamentHandlersIdField(request, "command")));
    model.notifications().push(std::move(note));
}

void onLateRegistrationResult(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    auto note = std::make_unique<CNotification>(NTLateRegistrationResult, tournamentHandlersIdField(message, "tournamentId"));
    note->setUIntParam(tournamentHandlersIdField(message, "playerEntryIdx"));
    // The handler holds the message only by reference, while the notification is queued, so it
    // gets its own clone to carry the remaining fields.
    note->setMessage(message.clone());
    model.notifications().push(std::move(note));
}

void onTournamentPrizeDistribution(CClientDataModel& model, CServerCB& server, const CMessage& message)
{
    const std::uint32_t id = tournamentHandlersIdField(message, "tournamentId");
    if (id != 0)
        model.applyPrizeDistribution(server, id, message);
}

void onPrizeDistributionReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                              const CMessage& reply, void*)
{
    // The id comes from the request here, whereas a pushed distribution names its tournament
    // itself. Both paths end in the same applyPrizeDistribution call.
    const std::uint32_t id = tournamentHandlersIdField(request, "tournamentId");
    if (id != 0 && reply.type() == kPrizeDistributionResponseType)
        model.applyPrizeDistribution(server, id, reply);
}

void onSatelliteTournamentsReply(CClientDataModel& model, CServerCB&, const CMessage& request, const CMessage& reply,
                                 void*)
{
    if (reply.type() != kSatelliteTournamentsResponseType)
        return;
    const std::uint32_t id = tournamentHandlersIdField(request, "tournamentId");
    std::vector<std::uint32_t> ids;
    for (const CTournamentInfo& satellite : tournamentHandlersRecordList<CTournamentInfo>(reply, "tournaments"))
    {
        if (satellite.m_id == 0)
            continue;
        // An unchanged record changes nothing; one the cache lacks has nothing to keep.
        model.tournaments().applyTournamentInfo(satellite);
        // Unchanged records are listed too: the satellite list holds every nonzero id of the reply
        // in its order, whether or not its record brought news.
        ids.push_back(satellite.m_id);
    }
    // Set after the loop, so the satellites' records have been applied before the list refers to
    // them.
    model.tournaments().setSatelliteTournaments(id, ids);
    model.notifications().post(NTTournamentsListChanged);
    tournamentHandlersPost(model, NTSatelliteTournaments, id);
}

void onRegisterInTournamentReply(CClientDataModel& model, CServerCB&, const CMessage& request, const CMessage& reply,
                                 void*)
{
    const std::uint32_t self = model.currentPlayerId();
    // Without a current player there is nobody to list the tournament under, and a refused
    // registration must leave the list as it is.
    if (!isResultCode(reply, 0) || self == 0)
        return;
    // Recorded at once from the request's tournament id, without waiting for the server to send
    // the whole list through onPlayerTournaments.
    model.tournaments().addPlayerTournament(self, tournamentHandlersIdField(request, "tournamentId"));
    tournamentHandlersPost(model, NTPlayerTournaments, self);
}

void onUnregisterInTournamentReply(CClientDataModel& model, CServerCB&, const CMessage& request,
                                   const CMessage& reply, void*)
{
    const std::uint32_t self = model.currentPlayerId();
    if (!isResultCode(reply, 0) || self == 0)
        return;
    // The mirror of registration: the tournament leaves the player's list only once the server has
    // confirmed with code 0.
    model.tournaments().removePlayerTournament(self, tournamentHandlersIdField(request, "tournamentId"));
    tournamentHandlersPost(model, NTPlayerTournaments, self);
}

void onPlayerTournaments(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    using IntList = CVecHolder<int, CListSpecificSerializer<int>>;
    const std::uint32_t playerId = tournamentHandlersIdField(message, "playerId");
    if (playerId == 0)
        return;
    std::vector<std::uint32_t> ids;
    std::unordered_set<std::uint32_t> seen;
    bool unknown = false;
    for (int value : message.holderAs<IntList>("tournaments").values())
    {
        // The list carries signed integers while ids are unsigned, so an id above 2147483647
        // arrives negative and this conversion restores it.
        const auto id = static_cast<std::uint32_t>(value);
        // Zeros and repeats are dropped and the first occurrence keeps its place: 7, 0, 7, 9
        // becomes 7, 9.
        if (id == 0 || !seen.insert(id).second)
            continue;
        ids.push_back(id);
        // Once one unknown tournament is found, the short circuit spares further cache lookups; a
        // single one is enough to need the list.
        unknown = unknown || model.tournaments().getTournamentInfo(id).m_id != id;
    }
    // Called for an empty list too, so a player with no registrations left is recorded as such.
    model.tournaments().setPlayerTournaments(playerId, ids);
    // Requested once after the loop, however many tournaments are unknown. The notification below
    // doesn't wait for the answer, so listeners may meet ids whose records are still to come.
    if (unknown)
        model.requestTournamentsList(kAllTournamentTypes, nullptr);
    tournamentHandlersPost(model, NTPlayerTournaments, playerId);
}

}  // namespace handlers

}  // namespace Poker::cdm
