// The handlers of the lobby lists and server records: tables and tournaments lists, a
// tournament's tables, players and rounds, tournament records, the player's entry statuses and
// registrations, rebuy decisions, prize distributions and game servers. Each decodes its message
// and hands the records to the data model's caches, then posts the notifications the windows
// redraw on.

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "base/clock.h"
#include "datamodel/client_data_model.h"
#include "datamodel/message_handlers.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/server_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_shootout_round_info.h"

namespace Poker::cdm
{

namespace
{

// Message type numbers the reply handlers compare with reply.type() before they read a field, so a
// reply of another type leaves the data model untouched.
constexpr std::uint32_t kTablesListType = 24;
constexpr std::uint32_t kPlayerInTournamentStatusType = 182;
constexpr std::uint32_t kPrizeDistributionResponseType = 196;

// The result refers to the list held by the message, not to a copy, so it must not be kept longer
// than the message. R picks the holder type asked for and has to match the record type of the
// field.
template <class R>
const std::vector<R>& records(const CMessage& message, const char* name)
{
    return message.holderAs<typename CVectorFieldDescriptor<R>::Holder>(name).values();
}

template <class R>
const R& record(const CMessage& message, const char* name)
{
    return message.holderAs<CSelfHolder<R>>(name).value();
}

// The number type is part of the holder's type: a list of int and a list of unsigned int are read
// through different holders, which is why onPlayerTournaments asks for int and casts each id
// afterwards.
template <class T>
const std::vector<T>& numbers(const CMessage& message, const char* name)
{
    return message.holderAs<CVecHolder<T, CListSpecificSerializer<T>>>(name).values();
}

std::uint32_t uintField(const CMessage& message, const char* name)
{
    return message.uintHolder(name).value();
}

// What the subject means depends on the type: a tournament, a table or a player id. A notification
// that carries a further parameter is built by hand instead, as in applyPlayerStatus and
// onTablesListReply.
void post(CClientDataModel& model, std::int32_t type, std::uint32_t subject)
{
    model.notifications().push(std::make_unique<CNotification>(type, subject));
}

// The tables of a tournament's message: the descriptions, then the tournament's list of them.
void applyTournamentTables(CClientDataModel& model, std::uint32_t tournamentId, const std::vector<CTableInfo>& tables)
{
    // Game type 0 and partial, since the message speaks for one tournament's tables only.
    // applyTables may leave out records without a game server, while the next call gets the full
    // list, so the tournament still lists the ids of those tables.
    model.applyTables(tables, 0, true);
    model.applyTournamentTables(tournamentId, tables);
}

// The entry index is not part of the status: applyPlayerStatus reads it from the same message and
// uses it with the tournament id as the key to store under.
CPlayerTournamentStatus readStatus(const CMessage& message)
{
    CPlayerTournamentStatus status;
    status.tournamentId = uintField(message, "tournamentId");
    status.isRebuyPeriodActive = message.valueHolder<bool>("isRebuyPeriodActive").value();
    status.isAddonPeriodActive = message.valueHolder<bool>("isAddonPeriodActive").value();
    status.isReEntryPeriodActive = message.valueHolder<bool>("isReEntryPeriodActive").value();
    status.rebuyAllowedPersonal = message.valueHolder<bool>("rebuyAllowedPersonal").value();
    status.addonAllowedPersonal = message.valueHolder<bool>("addonAllowedPersonal").value();
    status.reEntryAllowedPersonal = message.valueHolder<bool>("reEntryAllowedPersonal").value();
    status.numberOfRebuyAllowed = uintField(message, "numberOfRebuyAllowed");
    status.secondsToRebuyPeriodEnd = message.valueHolder<int>("secondsToRebuyPeriodEnd").value();
    status.secondsToAddonPeriodEnd = message.valueHolder<int>("secondsToAddonPeriodEnd").value();
    status.secondsToReEntryPeriodEnd = message.valueHolder<int>("secondsToReEntryPeriodEnd").value();
    status.secondsToLateRegistrationPeriodEnd = message.valueHolder<int>("secondsToLateRegistrationPeriodEnd").value();
    status.enableCountDownSecondsToLRE = message.valueHolder<bool>("enableCountDownSecondsToLRE").value();
    // The countdowns are lengths of time, not moments, so they mean something only together with
    // the time they came in. A countdown of 90 received at second 1000 has 60 left at second 1030.
    status.receivedAt = zad::base::clock::utcNowSeconds();
    status.sharedPrizeAvaliable = message.valueHolder<bool>("sharedPrizeAvaliable").value();
    status.sharedPrizeAmount = message.valueHolder<long long>("sharedPrizeAmount").value();
    status.finalTournamentTableId = uintField(message, "finalTournamentTableId");
    status.awaitingPlayerRebuyAddonDecision = message.valueHolder<bool>("awaitingPlayerRebuyAddonDecision").value();
    return status;
}

// Shared by the pushed status and the reply to a request for it. The status is stored before any
// notification is pushed, so whoever reacts to one finds the new values in the cache.
void applyPlayerStatus(CClientDataModel& model, const CMessage& message)
{
    const CPlayerTournamentStatus status = readStatus(message);
    const std::uint32_t entryIdx = uintField(message, "playerEntryIdx");
    CTournamentsCache& tournaments = model.tournaments();
    tournaments.setPlayerStatus(status.tournamentId, entryIdx, status);
    // Zero and negative both mean that late registration is over; with 1 second left the
    // tournament's flag is not touched.
    if (status.secondsToLateRegistrationPeriodEnd <= 0)
    {
        CTournamentInfoEx cached = tournaments.getTournamentInfo(status.tournamentId);
        // The id check makes sure that the record got back is this tournament's before it is
        // written again. The flag check keeps repeated statuses quiet: once the bit is clear, they
        // neither write the record nor post NTTournamentChanged until a newer record sets it
        // again.
        if (cached.m_id == status.tournamentId && (cached.m_flags & CTournamentInfo::kFlagLateRegistration) != 0)
        {
            // This changes the local copy only; the cache learns of it through
            // applyTournamentInfoEx on the next line.
            cached.m_flags &= ~CTournamentInfo::kFlagLateRegistration;
            tournaments.applyTournamentInfoEx(cached);
            post(model, NTTournamentChanged, status.tournamentId);
        }
    }
    // The subject has room for the tournament only, so the entry index travels as the extra
    // parameter and tells apart several entries in one tournament.
    auto notification = std::make_unique<CNotification>(NTPlayerInTournamentStatus, status.tournamentId);
    notification->setUIntParam(entryIdx);
    model.notifications().push(std::move(notification));
}

}  // namespace

namespace handlers
{

// Club 0 means the list belongs to no club, so the model leaves the clubs cache alone. The
// notification has no subject because the whole list may have changed.
void onTournamentsList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    model.applyTournamentsList(records<CTournamentInfo>(message, "tournaments"), 0);
    model.notifications().post(NTTournamentsListChanged);
}

// Posts nothing itself: the model finds out which club and tournament the table belonged to and
// pushes the notifications for them.
void onTableClosed(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    model.onTableClosed(uintField(message, "tableId"));
}

void onTournamentTables(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t tournamentId = uintField(message, "tournamentId");
    applyTournamentTables(model, tournamentId, records<CTableInfo>(message, "tables"));
    post(model, NTTablesListChanged, tournamentId);
    post(model, NTTournamentChanged, tournamentId);
}

// The model pushes NTTournamentResults while it stores the rows, so none is posted here. The
// tables' players are refreshed afterwards, once the new rows are in the cache.
void onTournamentPlayers(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t tournamentId = uintField(message, "tournamentId");
    model.applyTournamentPlayers(tournamentId, records<CPlayerInTournamentInfo>(message, "players"));
    model.refreshTournamentTablePlayers(tournamentId);
}

// The tournament's record goes in first, then the tables, players and rounds filed under its id,
// and the table players are refreshed when all of them are stored. The model's own
// NTTournamentResults and NTTournamentInfo are pushed on the way, ahead of the two notifications
// posted at the end.
void onLobbyTournamentInfo(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const CTournamentInfoEx& info = record<CTournamentInfoEx>(message, "info");
    const std::uint32_t tournamentId = info.m_id;
    model.tournaments().applyTournamentInfoEx(info);
    applyTournamentTables(model, tournamentId, records<CTableInfo>(message, "tables"));
    model.applyTournamentPlayers(tournamentId, records<CPlayerInTournamentInfo>(message, "players"));
    model.applyShootoutRounds(tournamentId, records<CTournamentShootoutRoundInfo>(message, "rounds"));
    model.refreshTournamentTablePlayers(tournamentId);
    post(model, NTTablesListChanged, tournamentId);
    post(model, NTTournamentChanged, tournamentId);
}

void onTournamentStarted(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const CTournamentInfoEx& info = record<CTournamentInfoEx>(message, "info");
    model.tournaments().applyTournamentInfoEx(info);
    post(model, NTTournamentChanged, info.m_id);
    post(model, NTTournamentStarted, info.m_id);
}

// The closing record is stored like any other update and nothing here removes the tournament.
// Unlike a start or an invite, it posts no NTTournamentChanged, so a listener has to handle the
// closing notification as well.
void onTournamentClosed(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const CTournamentInfoEx& info = record<CTournamentInfoEx>(message, "info");
    model.tournaments().applyTournamentInfoEx(info);
    post(model, NTTableOrTournamentClosed, info.m_id);
}

void onTournamentInvite(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const CTournamentInfoEx& info = record<CTournamentInfoEx>(message, "info");
    model.tournaments().applyTournamentInfoEx(info);
    post(model, NTTournamentChanged, info.m_id);
    post(model, NTTournamentInvite, info.m_id);
}

// Updates the one player's row without replacing the tournament's player list. Both records are
// stored before the three notifications, which go from the general change to the player's own
// result.
void onPlayerEndTournament(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const CTournamentInfoEx& info = record<CTournamentInfoEx>(message, "tournament");
    model.tournaments().applyTournamentInfoEx(info);
    model.tournaments().updateTournamentPlayer(record<CPlayerInTournamentInfo>(message, "playerInTournament"));
    post(model, NTTournamentChanged, info.m_id);
    post(model, NTTournamentResults, info.m_id);
    post(model, NTPlayerEndTournamentResult, info.m_id);
}

void onPlayerTournaments(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t playerId = uintField(message, "playerId");
    // The distinct ids in the order received.
    std::vector<std::uint32_t> ids;
    // insert reports true only for an id not met before, so 7, 3, 7 gives 7, 3. The set answers
    // the question and the vector keeps the order, which the set alone would lose. An empty list
    // is still stored and announced.
    std::unordered_set<std::uint32_t> seen;
    for (int id : numbers<int>(message, "tournaments"))
    {
        if (seen.insert(static_cast<std::uint32_t>(id)).second)
            ids.push_back(static_cast<std::uint32_t>(id));
    }
    model.tournaments().setPlayerTournaments(playerId, ids);
    post(model, NTPlayerTournaments, playerId);
}

void onPlayerInTournamentStatus(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    applyPlayerStatus(model, message);
}

// The reply names its tournament itself, so the request is not needed, unlike in
// onPrizeDistributionReply.
void onPlayerInTournamentStatusReply(CClientDataModel& model, CServerCB&, const CMessage&, const CMessage& reply,
                                     void*)
{
    if (reply.type() == kPlayerInTournamentStatusType)
        applyPlayerStatus(model, reply);
}

// Groups the entries by player: players 5, 9, 5 with entries 0, 0, 1 give player 5 the entries 0
// and 1 and player 9 the entry 0. Two empty lists agree in length, so they pass and store a record
// with nobody waiting.
void onPlayersAwaitingRebuy(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::vector<unsigned int>& players = numbers<unsigned int>(message, "playerIdxs");
    const std::vector<unsigned int>& entries = numbers<unsigned int>(message, "playersEntryIdxs");
    // Parallel lists that disagree cannot say who decides: the message is ignored.
    if (players.size() != entries.size())
        return;
    CAwaitingRebuyInfo waiting;
    waiting.tableId = uintField(message, "tableId");
    waiting.secondsLeft = uintField(message, "secondsLeft");
    for (std::size_t i = 0; i < players.size(); ++i)
        waiting.waitingEntries[players[i]].push_back(entries[i]);
    // The message names only the table, so its tournament comes from the cached table description.
    const std::uint32_t tournamentId = model.tables().getTablePermanent(waiting.tableId).m_tour;
    // A table the cache cannot place in a tournament would file the record under a tournament 0
    // that every lobby list would then show.
    if (tournamentId == 0)
        return;
    model.tournaments().setAwaitingRebuy(tournamentId, waiting);
    // The subject is the table, although the record is stored under the tournament.
    post(model, NTPlayersAwaitingRebuy, waiting.tableId);
}

void onTournamentPrizeDistribution(CClientDataModel& model, CServerCB& server, const CMessage& message)
{
    model.applyPrizeDistribution(server, uintField(message, "tournamentId"), message);
}

// The tournament id is taken from the request, while a pushed distribution carries its own. The
// server is handed on because its tag goes into the notification.
void onPrizeDistributionReply(CClientDataModel& model, CServerCB& server, const CMessage& request,
                              const CMessage& reply, void*)
{
    if (reply.type() == kPrizeDistributionResponseType)
        model.applyPrizeDistribution(server, uintField(request, "tournamentId"), reply);
}

// The reply does not say which game type it lists, so that is read from the request. It is applied
// as a full list (partial is false), in contrast to a tournament's tables.
void onTablesListReply(CClientDataModel& model, CServerCB&, const CMessage& request, const CMessage& reply, void*)
{
    if (reply.type() != kTablesListType)
        return;
    const std::int32_t gameType = request.valueHolder<int>("gameType").value();
    model.applyTables(records<CTableInfo>(reply, "tables"), gameType, false);
    auto notification = std::make_unique<CNotification>(NTTablesListChanged);
    // The game type goes in the int parameter, as the subject of this notification type is a
    // tournament elsewhere.
    notification->setIntParam(gameType);
    model.notifications().push(std::move(notification));
}

void onGameServer(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    model.applyServerInfo(record<CServerInfo>(message, "info"));
}

// Takes the list as a whole: if no record in it is marked as the application server, the model
// drops the one it had.
void onActiveServersList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    model.applyActiveServers(records<CServerInfo>(message, "servers"));
}

}  // namespace handlers

}  // namespace Poker::cdm
