// The data model's application of lobby lists and server records: game servers and the
// application server, closed tables, tables lists, tournament players, tables, rounds, lists and
// prize distributions. Everything runs on the worker thread, called by the message handlers.

#include <algorithm>
#include <unordered_set>

#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/club_lists.h"
#include "datamodel/module_statics.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/server_info.h"
#include "protocol/records/tournament_future_prize_distribution.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "protocol/records/tournament_shootout_round_info.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

template <class R>
const std::vector<R>& lobbyListsRecordList(const CMessage& message, const char* name)
{
    return message.holderAs<typename CVectorFieldDescriptor<R>::Holder>(name).values();
}

}  // namespace

// Each record updates the server list and is announced; only an application server's record goes
// further. The server at that address then takes over the role, and is created if none is known
// there.
void CClientDataModel::applyServerInfo(const CServerInfo& info)
{
    const CServerAddress address(info.m_host, info.m_port, info.m_wsURI);
    m_serverInfoList.update(info, "game", address);
    m_notifications.push(std::make_unique<CNotification>(NTServerInfo, info.m_id));
    if (!info.m_isAppServer)
        return;

    CServerRef current = m_gameServers.getAppServer();
    CServerRef target = m_gameServers.findByAddress(address);
    if (current)
    {
        // The old holder gives up the role before the new one takes it, so two servers are not
        // flagged at once. If the record names the same server again, current and target are one
        // and the flag is set again below.
        current->setAppServer(false);
        if (!target)
        {
            // An application server asked for before its address was known takes this one.
            if (current->getAddress().isEmpty())
            {
                // Giving the address to the existing server, instead of creating another, keeps
                // the references already held to it pointing at the server in use.
                current->setAddress(address, false);
                target = current;
            }
            else
            {
                // The role moves to another address: with the current server at A and a record for
                // an unknown B, A stays in the list without the flag and B is created.
                target = m_gameServers.createServer(address, 0, true, false);
            }
        }
    }
    else if (!target)
    {
        target = m_gameServers.createServer(address, 0, true, false);
    }
    std::vector<std::uint32_t> gameTypes;
    for (std::int32_t gameType : info.m_gameTypes)
        gameTypes.push_back(static_cast<std::uint32_t>(gameType));
    target->setGameTypes(std::move(gameTypes));
    target->setAppServer(true);
    // The lock covers only the swap of the shared reference. It comes last, so a thread calling
    // appServerRef gets a server that already has its game types and its flag.
    CCriticalSectionLock lock(m_appServerLock);
    m_appServerRef = target;
}

// The old flags are cleared first, so that only this list decides. If two records are marked, the
// later one ends up in m_appServerRef, as each call of applyServerInfo replaces it.
void CClientDataModel::applyActiveServers(const std::vector<CServerInfo>& servers)
{
    m_serverInfoList.clearAppServerFlags();
    bool namesAppServer = false;
    for (const CServerInfo& info : servers)
    {
        applyServerInfo(info);
        namesAppServer = namesAppServer || info.m_isAppServer;
    }
    // Reached for an empty list too: the previous server loses its flag and appServerRef gives an
    // empty reference from then on. The lock ends with this block, so it is not held while the
    // notification is posted.
    if (!namesAppServer)
    {
        if (CServerRef previous = m_gameServers.getAppServer())
            previous->setAppServer(false);
        CCriticalSectionLock lock(m_appServerLock);
        m_appServerRef = CServerRef();
    }
    m_notifications.post(NTGameServersChanged);
}

// The copy is made while the lock is held, so a caller keeps its own reference even if the worker
// thread swaps the member right after.
CServerRef CClientDataModel::appServerRef() const
{
    CCriticalSectionLock lock(m_appServerLock);
    return m_appServerRef;
}

void CClientDataModel::onTableClosed(std::uint32_t tableId)
{
    // Until the clubs cache answers, the closed table's own description names its club.
    IClubLobbyLists* clubs = m_clubLobbyLists.load();
    // Read before the table is marked removed, so that the marking cannot affect the answer. It is
    // used only while there is no clubs cache; the pointer is loaded once, so the test and the
    // call below see the same one.
    const std::uint32_t describedClub = m_tables.getTableClub(tableId);
    m_tables.markTableRemoved(tableId);
    const std::uint32_t clubId = clubs != nullptr ? clubs->removeClubTable(tableId) : describedClub;
    const std::uint32_t tournamentId = m_tournamentsCache.removeTableFromTournaments(tableId);
    if (clubId != 0)
        m_notifications.push(std::make_unique<CNotification>(NTClubTables, clubId));
    if (tournamentId != 0)
        m_notifications.push(std::make_unique<CNotification>(NTTournamentChanged, tournamentId));
    m_notifications.push(std::make_unique<CNotification>(NTGameStateChanged, tableId));
    // Sent for every closed table, with subject 0 when no tournament held it; the club and
    // tournament notifications above are skipped for id 0.
    m_notifications.push(std::make_unique<CNotification>(NTTablesListChanged, tournamentId));
}

// Drops records that bring a change but name no game server, and hands the rest on in their order.
// The cache is called even if nothing is left, so an empty full list still reaches it.
void CClientDataModel::applyTables(const std::vector<CTableInfo>& tables, std::int32_t gameType, bool partial)
{
    std::vector<CTableInfo> kept;
    kept.reserve(tables.size());
    // Logged where the other handler reports go.
    logging::CLogger& logger = handlersLogger();
    for (const CTableInfo& info : tables)
    {
        // An unchanged record passes even with game server 0; any other needs a server. So
        // unchanged with 0 is kept, full with 7 is kept and full with 0 is logged and skipped.
        if (info.m_updateFlag == CTableInfo::kUpdateUnchanged || info.m_gameServerId != 0)
        {
            kept.push_back(info);
            continue;
        }
        // The level is tested first so that the text is not put together when warnings are off.
        if (logger.level() <= logging::kLevelWarn)
        {
            const CStringUtf8 text = CStringUtf8("Applying tables: ignore table ID = ") +
                                     CStringUtf8::fromUInt32(info.m_id) + ", game server ID = " +
                                     CStringUtf8::fromUInt32(info.m_gameServerId);
            logger.log(logging::kLevelWarn, text.c_str());
        }
    }
    m_tables.applyTablesList(kept, gameType, partial);
}

void CClientDataModel::applyTournamentPlayers(std::uint32_t tournamentId,
                                              const std::vector<CPlayerInTournamentInfo>& players)
{
    const std::uint32_t ownId = currentPlayerId();
    // The names are replaced in a copy, because the list passed in is const and belongs to the
    // message.
    std::vector<CPlayerInTournamentInfo> copies = players;
    for (CPlayerInTournamentInfo& row : copies)
    {
        row.m_nick = anonymizedName(row.m_id, row.m_nick);
        row.m_displayName = anonymizedName(row.m_id, row.m_displayName);
        // A row of the player's own that sits at a table confirms that entry, each entry by its
        // own index. The test of ownId against 0 keeps rows with id 0 from matching while no
        // player is known, and unchanged rows are passed over.
        if (ownId != 0 && row.m_id == ownId && !row.isUnchanged() && row.m_tableId != 0)
            m_tournamentsCache.setPlayerStatusConfirmed(tournamentId, row.m_plEntryIdx, true);
    }
    m_tournamentsCache.applyTournamentPlayers(tournamentId, copies);
    m_notifications.push(std::make_unique<CNotification>(NTTournamentResults, tournamentId));
}

void CClientDataModel::applyShootoutRounds(std::uint32_t tournamentId,
                                           const std::vector<CTournamentShootoutRoundInfo>& rounds)
{
    m_tournamentsCache.mergeShootoutRounds(tournamentId, rounds);
    m_notifications.push(std::make_unique<CNotification>(NTTournamentInfo, tournamentId));
}

void CClientDataModel::applyTournamentTables(std::uint32_t tournamentId, const std::vector<CTableInfo>& tables)
{
    std::vector<std::uint32_t> ids;
    std::unordered_set<std::uint32_t> seen;
    for (const CTableInfo& info : tables)
    {
        // A table named twice is listed once.
        if (seen.insert(info.m_id).second)
            ids.push_back(info.m_id);
        // Only a full record's amounts are taken. This stands outside the duplicate test, so of
        // two full records for one table the later one's amounts are set last, though the id is
        // listed once.
        if (info.m_updateFlag == CTableInfo::kUpdateFull)
            m_tables.setTableCashAmounts(info.m_id, info.m_cash[0], info.m_cash[1], info.m_cash[2]);
    }
    m_tournamentsCache.setTournamentTables(tournamentId, ids);
}

// The clubs cache is consulted only for a club's list. The pointer is null both for club 0 and
// when there is no clubs cache, and in either case the work ends once the tournaments cache has
// the list.
void CClientDataModel::applyTournamentsList(const std::vector<CTournamentInfo>& list, std::uint32_t clubId)
{
    IClubLobbyLists* clubs = clubId != 0 ? m_clubLobbyLists.load() : nullptr;
    // Without a clubs cache every cached tournament is a candidate: the club filter of the
    // cache's list application keeps it to this club's.
    const std::vector<std::uint32_t> candidates =
        clubs != nullptr ? clubs->getClubTournamentIds(clubId) : m_tournamentsCache.getTournamentIds();
    m_tournamentsCache.applyTournamentsList(list, clubId, candidates);
    if (clubs == nullptr)
        return;
    std::vector<std::uint32_t> regular;
    std::vector<std::uint32_t> special;
    // Every record lands in exactly one of the two lists: of 11 and 12, with the flag on 12 only,
    // regular gets 11 and special gets 12.
    for (const CTournamentInfo& record : list)
        ((record.m_flags & clublists::kSpecialTournamentFlag) != 0 ? special : regular).push_back(record.m_id);
    clubs->setClubTournamentLists(clubId, regular, special);
}

void CClientDataModel::applyPrizeDistribution(CServerCB& server, std::uint32_t tournamentId, const CMessage& message)
{
    m_tournamentsCache.setPrizeDistribution(tournamentId,
                                            lobbyListsRecordList<CTournamentPrizeDistribution>(message, "distributionTable"),
                                            lobbyListsRecordList<CTournamentFuturePrizeDistribution>(
                                                message, "futurePrizeDistributionTable"));
    auto notification = std::make_unique<CNotification>(NTPrizeDistribution, tournamentId);
    // The tag tells a listener which server connection the distribution came through, as the
    // subject names only the tournament.
    notification->setTag(server.getTag());
    m_notifications.push(std::move(notification));
}

}  // namespace Poker::cdm
