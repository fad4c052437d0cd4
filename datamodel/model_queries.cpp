// The model's look-ups that combine caches: the player's standing in a tournament (registered,
// a confirmed entry, whether a re-entry is open to the player), the newest position of a table's
// game, the statistics of a table or a game type, and the hand-history export's mark.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/critical_section.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"

namespace Poker::cdm
{

bool CClientDataModel::isRegisteredInTournament(std::uint32_t tournamentId) const
{
    return m_tournamentsCache.isPlayerRegistered(tournamentId, currentPlayerId());
}

bool CClientDataModel::hasConfirmedEntry(std::uint32_t tournamentId) const
{
    // The cache's lock and look-up are not const; nothing is changed through them here.
    auto& cache = const_cast<CTournamentsCache&>(m_tournamentsCache);
    zad::base::CCriticalSectionLock lock(cache.lock());
    const CTournamentEntry* entry = cache.find(tournamentId);
    if (entry == nullptr)
        return false;
    return std::any_of(entry->playerStatuses.begin(), entry->playerStatuses.end(),
                       [](const auto& kept) { return kept.second.confirmed; });
}

bool CClientDataModel::isReEntryAllowed(std::uint32_t tournamentId) const
{
    const CTournamentInfoEx record = m_tournamentsCache.getTournamentInfo(tournamentId);
    if (record.m_id != tournamentId || tournamentId == 0 || (record.m_state != 'S' && record.m_state != 'R'))
        return false;
    if (!m_loginState.isConfigured() || !m_loginState.isLoggedIn())
        return false;
    if ((record.m_flags & CTournamentInfo::kFlagSeparateReEntryBuyIn) == 0)
        return false;
    const std::uint32_t entries = getPlayerTournamentNumber(tournamentId);
    if (entries == 0)
        return false;
    return m_tournamentsCache.getPlayerStatus(tournamentId, entries - 1).reEntryAllowedPersonal;
}

CGameCursor CClientDataModel::getLatestGamePosition(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                    bool replayReadyOnly) const
{
    const std::uint32_t gameId = m_tables.getLastGameId(tableId, playerEntryIdx, replayReadyOnly);
    if (gameId == 0)
        return CGameCursor();
    return m_games->cursorAtEnd(gameId, !replayReadyOnly);
}

CTableSessionStats CClientDataModel::getTableStatistics(std::uint32_t tableId, std::uint32_t playerEntryIdx) const
{
    std::vector<std::uint32_t> gameIds;
    for (const auto& [gameId, entry] : m_tables.getTableGames(tableId))
    {
        if (playerEntryIdx == 0 || entry == playerEntryIdx)
            gameIds.push_back(gameId);
    }
    // A game listed under several entries counts once.
    std::sort(gameIds.begin(), gameIds.end());
    gameIds.erase(std::unique(gameIds.begin(), gameIds.end()), gameIds.end());
    CTableSessionStats total;
    for (const std::uint32_t gameId : gameIds) total += m_games->getGameStats(gameId);
    return total;
}

CTableSessionStats CClientDataModel::getStatisticsForGameType(std::int32_t gameType,
                                                              std::uint32_t playerEntryIdx) const
{
    CTableSessionStats total;
    for (const std::uint32_t tableId : m_tables.getAllTableIds())
    {
        const CTableInfoPermanent table = m_tables.getTablePermanent(tableId);
        if (table.m_id != 0 && table.m_gameType == gameType)
            total += getTableStatistics(tableId, playerEntryIdx);
    }
    return total;
}

void CClientDataModel::markHandHistoryWritten(std::uint32_t gameId, const zad::base::CStringUtf8& text)
{
    setHistoryStarted(gameId, text);
}

}  // namespace Poker::cdm
