/*
 * Keeps one heap-allocated entry per table id in a hash map, with two side maps for wait-list
 * server references and conversion terms, all behind one lock. Writers fill separate parts of an
 * entry, creating it on demand in most cases, and readers get copies, so nothing handed out by the
 * getters depends on the lock afterwards. The three installed hooks are shared state too: the
 * replay and stakes hooks are copied under the lock and called after it is released, while the
 * server hook runs with it held. The game look-ups rely on addGame keeping each table's list
 * sorted and free of duplicates.
 */
#include "datamodel/tables_cache.h"

#include <algorithm>

#include "config/poker_configuration.h"
#include "datamodel/server_cb.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;

namespace
{

constexpr std::size_t kTablesCacheInitialBuckets = 8;

// Allocates the buckets up front, so the first few inserts don't rehash. With a load factor of 1,
// eight buckets take at least eight entries before the map has to grow.
template <class Map>
void shapeMap(Map& map)
{
    map.max_load_factor(1.0f);
    map.rehash(kTablesCacheInitialBuckets);
}

// Joins the separately stored parts into one record by assigning each to its base-class slice of
// the result. The caller must hold the lock, since the entry is read in place.
Poker::CTableInfo assemble(const CTableEntry& entry)
{
    Poker::CTableInfo info;
    static_cast<Poker::CTableInfoPermanent&>(info) = entry.permanent;
    static_cast<Poker::CTableInfoState&>(info) = entry.state;
    static_cast<Poker::CTableInfoGroupActivity&>(info) = entry.groupActivity;
    // Set last and from the entry itself, so the record has the right id even when its description
    // or state was never received, for example when only a password created the entry.
    info.m_id = entry.tableId;
    return info;
}

// A linear scan by player id alone: a player with several entries matches on any of their rows.
bool hasPlayer(const std::vector<Poker::CTablePlayerInfo>& rows, std::uint32_t playerId)
{
    return std::any_of(rows.begin(), rows.end(),
                       [playerId](const Poker::CTablePlayerInfo& row) { return row.m_playerId == playerId; });
}

}  // namespace

CTablesCache::CTablesCache()
{
    shapeMap(m_tables);
    shapeMap(m_waitListServers);
    shapeMap(m_conversionTerms);
}

CTablesCache::~CTablesCache()
{
    {
        CCriticalSectionLock lock(m_lock);
        m_tables.clear();
    }
    // The terms and the server references go after the lock is released, so dropping a reference
    // here doesn't run server code under this cache's lock.
    m_conversionTerms.clear();
    m_waitListServers.clear();
}

// Replacing the hook doesn't affect a look-up already under way, because that one works with the
// copy it took through replayableCopy.
void CTablesCache::setGameReplayable(GameReplayable replayable)
{
    CCriticalSectionLock lock(m_lock);
    m_gameReplayable = std::move(replayable);
}

void CTablesCache::setTableServer(TableServer server)
{
    CCriticalSectionLock lock(m_lock);
    m_tableServer = std::move(server);
}

void CTablesCache::setLiveStakes(LiveStakes stakes)
{
    CCriticalSectionLock lock(m_lock);
    m_liveStakes = std::move(stakes);
}

// Copies the description and the hook in one locked step, then decides without the lock. A hook
// that returns false, or none installed, leads to the description's blinds, whatever the hook may
// have written into the array.
std::array<std::int64_t, 2> CTablesCache::getTableStakes(std::uint32_t tableId) const
{
    Poker::CTableInfoPermanent permanent;
    LiveStakes live;
    {
        CCriticalSectionLock lock(m_lock);
        const CTableEntry* entry = findTable(tableId);
        if (entry == nullptr)
            return {0, 0};
        permanent = entry->permanent;
        live = m_liveStakes;
    }
    // The hook reads other caches: it runs outside this cache's lock.
    std::array<std::int64_t, 2> stakes{0, 0};
    if (live && live(permanent, stakes))
        return stakes;
    return permanent.m_blinds;
}

// The pointer refers to the entry on the heap, not to a map slot, so inserting other tables
// doesn't invalidate it. It is good only while the caller keeps the lock, as the entry can be
// erased once the lock is free.
CTableEntry* CTablesCache::findTable(std::uint32_t tableId)
{
    auto found = m_tables.find(tableId);
    return found == m_tables.end() ? nullptr : found->second.get();
}

const CTableEntry* CTablesCache::findTable(std::uint32_t tableId) const
{
    auto found = m_tables.find(tableId);
    return found == m_tables.end() ? nullptr : found->second.get();
}

CTableEntry& CTablesCache::findOrCreateTable(std::uint32_t tableId)
{
    // Indexing the map inserts a null pointer for a new id, which the test below replaces with a
    // fresh entry; for a known id the same single look-up finds the existing one.
    std::unique_ptr<CTableEntry>& slot = m_tables[tableId];
    if (!slot)
        slot = std::make_unique<CTableEntry>(tableId);
    return *slot;
}

Poker::CTableInfo CTablesCache::getTableInfo(std::uint32_t tableId) const
{
    CCriticalSectionLock lock(m_lock);
    const CTableEntry* entry = findTable(tableId);
    return entry ? assemble(*entry) : Poker::CTableInfo();
}

Poker::CTableInfoPermanent CTablesCache::getTablePermanent(std::uint32_t tableId) const
{
    CCriticalSectionLock lock(m_lock);
    const CTableEntry* entry = findTable(tableId);
    return entry ? entry->permanent : Poker::CTableInfoPermanent();
}

Poker::CTableInfoState CTablesCache::getTableState(std::uint32_t tableId) const
{
    CCriticalSectionLock lock(m_lock);
    const CTableEntry* entry = findTable(tableId);
    return entry ? entry->state : Poker::CTableInfoState();
}

std::vector<Poker::CTableInfo> CTablesCache::getCashTables(std::int32_t gameType) const
{
    CCriticalSectionLock lock(m_lock);
    std::vector<Poker::CTableInfo> tables;
    // The record copies without a move: growing the vector would copy every table again.
    tables.reserve(m_tables.size());
    // The map gives no particular order, so callers that need one must sort the result themselves.
    for (const auto& slot : m_tables)
    {
        const CTableEntry& entry = *slot.second;
        if (entry.permanent.m_tour != 0 || entry.removed)
            continue;
        // Game type 0 acts as a wildcard: with 0 each cash table still offered passes, with 3 only
        // those whose description says 3.
        if (gameType != 0 && entry.permanent.m_gameType != gameType)
            continue;
        tables.push_back(assemble(entry));
    }
    return tables;
}

// Unlike getCashTables this filters nothing: tournament tables and tables marked removed are in
// the list as well.
std::vector<std::uint32_t> CTablesCache::getAllTableIds() const
{
    CCriticalSectionLock lock(m_lock);
    std::vector<std::uint32_t> ids;
    ids.reserve(m_tables.size());
    for (const auto& slot : m_tables)
        ids.push_back(slot.first);
    return ids;
}

std::pair<std::int64_t, std::int64_t> CTablesCache::getBuyInRange(std::uint32_t tableId) const
{
    CCriticalSectionLock lock(m_lock);
    const CTableEntry* entry = findTable(tableId);
    if (entry == nullptr)
        return {0, 0};
    // A club table ignores the entry's own pair, so a value written through setBuyInRange doesn't
    // show for it. The choice is made at read time and follows the description if that changes.
    if (entry->permanent.m_club != 0)
        return {entry->permanent.m_minBuyinAmount, entry->permanent.m_maxBuyinAmount};
    return {entry->minBuyIn, entry->maxBuyIn};
}

void CTablesCache::setBuyInRange(std::uint32_t tableId, std::int64_t minimum, std::int64_t maximum)
{
    CCriticalSectionLock lock(m_lock);
    CTableEntry& entry = findOrCreateTable(tableId);
    entry.minBuyIn = minimum;
    entry.maxBuyIn = maximum;
}

CStringUtf8 CTablesCache::getTablePassword(std::uint32_t tableId) const
{
    CCriticalSectionLock lock(m_lock);
    const CTableEntry* entry = findTable(tableId);
    return entry ? entry->password : CStringUtf8();
}

void CTablesCache::setTablePassword(std::uint32_t tableId, const CStringUtf8& password)
{
    CCriticalSectionLock lock(m_lock);
    findOrCreateTable(tableId).password = password;
}

void CTablesCache::setTablePermanent(std::uint32_t tableId, const Poker::CTableInfoPermanent& permanent)
{
    CCriticalSectionLock lock(m_lock);
    CTableEntry& entry = findOrCreateTable(tableId);
    entry.permanent = permanent;
    // The map key wins over the id inside the received record, so an entry's description can't
    // name another table.
    entry.permanent.m_id = tableId;
    entry.removed = false;
    // Must follow the assignment of the whole description, which would otherwise bring the name
    // back. The name is dropped on storing, so no reader has to check the setting.
    if (Poker::common::CPokerConfiguration::instance()->anonymizeTablesAndTournamentsName())
        entry.permanent.m_name = CStringUtf8();
}

void CTablesCache::setTableState(std::uint32_t tableId, const Poker::CTableInfoState& state)
{
    CCriticalSectionLock lock(m_lock);
    CTableEntry& entry = findOrCreateTable(tableId);
    // The whole state is overwritten next, so the cash amounts are saved first and put back after.
    // With {5, 90, 40} cached and {0, 0, 0} in the new state, the entry still holds {5, 90, 40}.
    const std::array<std::int64_t, 3> cash = entry.state.m_cash;
    entry.state = state;
    entry.state.m_id = tableId;
    entry.state.m_cash = cash;
    entry.removed = false;
}

void CTablesCache::setStackStats(std::uint32_t tableId, std::int64_t smallest, std::int64_t largest,
                                 std::int64_t average)
{
    CCriticalSectionLock lock(m_lock);
    // Uses the look-up that doesn't create, so statistics arriving for an unknown table leave no
    // empty entry behind.
    CTableEntry* entry = findTable(tableId);
    if (entry != nullptr)
        entry->state.m_cash = {smallest, largest, average};
}

void CTablesCache::markTableRemoved(std::uint32_t tableId)
{
    CCriticalSectionLock lock(m_lock);
    CTableEntry* entry = findTable(tableId);
    // The entry stays with its players, games and password; only the mark changes. A later
    // setTablePermanent or setTableState clears it again.
    if (entry != nullptr)
        entry->removed = true;
}

std::vector<Poker::CTablePlayerInfo> CTablesCache::getTablePlayerList(std::uint32_t tableId) const
{
    CCriticalSectionLock lock(m_lock);
    const CTableEntry* entry = findTable(tableId);
    return entry ? entry->seats : std::vector<Poker::CTablePlayerInfo>();
}

std::vector<Poker::CTablePlayerInfo> CTablesCache::getWaitList(std::uint32_t tableId) const
{
    CCriticalSectionLock lock(m_lock);
    const CTableEntry* entry = findTable(tableId);
    return entry ? entry->waitList : std::vector<Poker::CTablePlayerInfo>();
}

bool CTablesCache::isPlayerSeated(std::uint32_t tableId, std::uint32_t playerId) const
{
    CCriticalSectionLock lock(m_lock);
    const CTableEntry* entry = findTable(tableId);
    return entry != nullptr && hasPlayer(entry->seats, playerId);
}

bool CTablesCache::isPlayerInWaitList(std::uint32_t tableId, std::uint32_t playerId) const
{
    CCriticalSectionLock lock(m_lock);
    const CTableEntry* entry = findTable(tableId);
    return entry != nullptr && hasPlayer(entry->waitList, playerId);
}

// Replaces the whole list, so an empty one clears the seats, and rows are stored as given without
// a check for duplicates. Use mergeSeatedPlayers to keep what is known.
void CTablesCache::setSeatedPlayers(std::uint32_t tableId, const std::vector<Poker::CTablePlayerInfo>& rows)
{
    CCriticalSectionLock lock(m_lock);
    findOrCreateTable(tableId).seats = rows;
}

void CTablesCache::setWaitList(std::uint32_t tableId, const std::vector<Poker::CTablePlayerInfo>& rows)
{
    CCriticalSectionLock lock(m_lock);
    findOrCreateTable(tableId).waitList = rows;
}

void CTablesCache::mergeSeatedPlayers(std::uint32_t tableId, const std::vector<Poker::CTablePlayerInfo>& rows)
{
    CCriticalSectionLock lock(m_lock);
    CTableEntry& entry = findOrCreateTable(tableId);
    // With nothing to merge into, the rows are taken over whole, including their seat and stack
    // fields.
    if (entry.seats.empty())
    {
        entry.seats = rows;
        return;
    }
    for (const Poker::CTablePlayerInfo& row : rows)
    {
        // Searches again for each row, so an append that reallocates the vector leaves no stale
        // iterator, and a row appended earlier in this call can be updated by a later one. The
        // entry index is part of the match because one player may hold several entries at a table.
        auto seat = std::find_if(entry.seats.begin(), entry.seats.end(), [&row](const Poker::CTablePlayerInfo& held) {
            return held.m_playerId == row.m_playerId && held.m_playerEntryIdx == row.m_playerEntryIdx &&
                   held.entryIndexBelowCount() == row.entryIndexBelowCount();
        });
        if (seat == entry.seats.end())
        {
            entry.seats.push_back(row);
            continue;
        }
        // The player's own fields only: the seat, the stack and the rest come from the table.
        seat->m_displayName = row.m_displayName;
        seat->m_entryState = row.m_entryState;
        seat->m_entryCnt = row.m_entryCnt;
        seat->m_extraEntryIdx = row.m_extraEntryIdx;
        seat->m_playerAvatar = row.m_playerAvatar;
        seat->m_playerCountryId = row.m_playerCountryId;
        seat->m_playerNick = row.m_playerNick;
        seat->m_playerRate = row.m_playerRate;
        seat->m_playerLevel = row.m_playerLevel;
        seat->m_pro = row.m_pro;
        seat->m_proColor = row.m_proColor;
    }
}

void CTablesCache::addToWaitList(std::uint32_t tableId, std::uint32_t playerId, const CStringUtf8& nick,
                                 const CStringUtf8& displayName)
{
    CCriticalSectionLock lock(m_lock);
    CTableEntry& entry = findOrCreateTable(tableId);
    // A player already waiting keeps the old row and place; the new nick and display name are not
    // taken over.
    if (hasPlayer(entry.waitList, playerId))
        return;
    // Only the id and the two names are known here, so the remaining fields keep the record's
    // defaults. The row goes to the end, which keeps the order of joining.
    Poker::CTablePlayerInfo row;
    row.m_playerId = playerId;
    row.m_playerNick = nick;
    row.m_displayName = displayName;
    entry.waitList.push_back(row);
}

void CTablesCache::removeFromWaitList(std::uint32_t tableId, std::uint32_t playerId)
{
    CCriticalSectionLock lock(m_lock);
    CTableEntry& entry = findOrCreateTable(tableId);
    auto row = std::find_if(entry.waitList.begin(), entry.waitList.end(),
                            [playerId](const Poker::CTablePlayerInfo& held) { return held.m_playerId == playerId; });
    // Erases the first match only. addToWaitList never adds a second row for a player, but
    // setWaitList stores its rows unchecked.
    if (row != entry.waitList.end())
        entry.waitList.erase(row);
}

void CTablesCache::holdWaitListServer(std::uint32_t tableId)
{
    CCriticalSectionLock lock(m_lock);
    // The first reference is kept, so repeated calls for one table need just one release. Without
    // the hook nothing is stored, and a later call can still succeed.
    if (m_waitListServers.count(tableId) != 0 || !m_tableServer)
        return;
    // The hook runs under this cache's lock, which the lock order allows because the game-server
    // set comes after this cache. An unbound reference is stored as well, hence the null test on
    // release.
    m_waitListServers.emplace(tableId, m_tableServer(tableId));
}

void CTablesCache::releaseWaitListServer(std::uint32_t tableId, std::int32_t keepSeconds)
{
    CCriticalSectionLock lock(m_lock);
    auto held = m_waitListServers.find(tableId);
    if (held == m_waitListServers.end())
        return;
    CServerCB* server = held->second.get();
    m_waitListServers.erase(held);
    if (server != nullptr)
        server->setKeepAlive(keepSeconds);
}

// Drops the references without setting a keep-alive time, unlike releaseWaitListServer.
void CTablesCache::releaseAllWaitListServers()
{
    CCriticalSectionLock lock(m_lock);
    m_waitListServers.clear();
}

void CTablesCache::addGame(std::uint32_t tableId, std::uint32_t gameId, std::uint32_t playerEntryIdx)
{
    // Game id 0 has to stay out because the look-ups return 0 for "no such game".
    if (tableId == 0 || gameId == 0)
        return;
    CCriticalSectionLock lock(m_lock);
    CTableEntry& entry = findOrCreateTable(tableId);
    const std::pair<std::uint32_t, std::uint32_t> game{gameId, playerEntryIdx};
    // Finds the first pair not less than the new one, which is either its duplicate or the place
    // that keeps the order. With (5,0) and (9,1) held, adding (5,1) finds (9,1) and goes in before
    // it.
    auto place = std::lower_bound(entry.games.begin(), entry.games.end(), game);
    if (place != entry.games.end() && *place == game)
        return;
    entry.games.insert(place, game);
}

CTablesCache::Games CTablesCache::getTableGames(std::uint32_t tableId) const
{
    return copyGames(tableId);
}

// Takes the lock itself and releases it on return, so callers can scan the result and call hooks
// freely. Games added meanwhile are not in the copy.
CTablesCache::Games CTablesCache::copyGames(std::uint32_t tableId) const
{
    CCriticalSectionLock lock(m_lock);
    const CTableEntry* entry = findTable(tableId);
    return entry ? entry->games : Games();
}

std::vector<std::uint32_t> CTablesCache::getGameIds(std::uint32_t tableId, std::uint32_t playerEntryIdx) const
{
    std::vector<std::uint32_t> ids;
    for (const auto& game : copyGames(tableId))
    {
        // The list is sorted by game id first, so the ids of one entry come out ascending without
        // a sort.
        if (game.second == playerEntryIdx)
            ids.push_back(game.first);
    }
    return ids;
}

CTablesCache::GameReplayable CTablesCache::replayableCopy() const
{
    CCriticalSectionLock lock(m_lock);
    return m_gameReplayable;
}

bool CTablesCache::qualifies(const std::pair<std::uint32_t, std::uint32_t>& game, std::uint32_t playerEntryIdx,
                             bool replayReadyOnly, const GameReplayable& replayable) const
{
    // The entry test comes first so that the hook, which asks another cache, is called only for
    // games that could be the answer. Without a hook no game passes when replayReadyOnly is set.
    if (game.second != playerEntryIdx)
        return false;
    if (!replayReadyOnly)
        return true;
    return replayable && replayable(game.first);
}

// The filtered look-ups scan a copy with the lock released: the games cache is asked outside it,
// so its lock is never taken under this one.
std::uint32_t CTablesCache::getLastGameId(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                          bool replayReadyOnly) const
{
    const Games games = copyGames(tableId);
    const GameReplayable replayable = replayableCopy();
    // Pairs are sorted by game id, so walking backwards meets the highest id first. With (5,0),
    // (7,1) and (9,0) held, entry 0 gives 9 and entry 1 gives 7.
    for (auto game = games.rbegin(); game != games.rend(); ++game)
    {
        if (qualifies(*game, playerEntryIdx, replayReadyOnly, replayable))
            return game->first;
    }
    return 0;
}

std::uint32_t CTablesCache::getFirstGameId(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                           bool replayReadyOnly) const
{
    const Games games = copyGames(tableId);
    const GameReplayable replayable = replayableCopy();
    for (const auto& game : games)
    {
        if (qualifies(game, playerEntryIdx, replayReadyOnly, replayable))
            return game.first;
    }
    return 0;
}

std::uint32_t CTablesCache::getNextGameId(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::uint32_t gameId,
                                          bool replayReadyOnly) const
{
    const Games games = copyGames(tableId);
    const GameReplayable replayable = replayableCopy();
    // The exact pair must be held, otherwise there is no position to go on from and the answer is
    // 0. From (5,0) in the list (5,0), (7,1), (9,0), the scan skips (7,1) as another entry's and
    // returns 9.
    auto from = std::find(games.begin(), games.end(), std::make_pair(gameId, playerEntryIdx));
    if (from == games.end())
        return 0;
    for (auto game = from + 1; game != games.end(); ++game)
    {
        if (game->first != gameId && qualifies(*game, playerEntryIdx, replayReadyOnly, replayable))
            return game->first;
    }
    return 0;
}

std::uint32_t CTablesCache::getPreviousGameId(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                              std::uint32_t gameId, bool replayReadyOnly) const
{
    const Games games = copyGames(tableId);
    const GameReplayable replayable = replayableCopy();
    const auto pair = std::make_pair(gameId, playerEntryIdx);
    // The search starts at the second pair because the first has nothing before it. An empty list,
    // an unknown pair and the first pair thus all end in the same return of 0.
    std::size_t at = 1;
    while (at < games.size() && games[at] != pair)
        ++at;
    if (at >= games.size())
        return 0;
    // Tests the index before lowering it, so the unsigned counter visits at - 1 down to 0 and
    // stops without wrapping. With at = 2 it looks at 1, then 0.
    for (std::size_t index = at; index-- > 0;)
    {
        if (games[index].first != gameId && qualifies(games[index], playerEntryIdx, replayReadyOnly, replayable))
            return games[index].first;
    }
    return 0;
}

void CTablesCache::setConversionTerms(std::uint32_t tableId, const CSeatConversionTerms& terms)
{
    CCriticalSectionLock lock(m_lock);
    // Overwrites earlier terms of the table. They live in their own map, so a table needs no entry
    // in m_tables to have them.
    m_conversionTerms[tableId] = terms;
}

void CTablesCache::getConversionTerms(std::uint32_t tableId, CSeatConversionTerms& out) const
{
    CCriticalSectionLock lock(m_lock);
    auto found = m_conversionTerms.find(tableId);
    if (found != m_conversionTerms.end())
        out = found->second;
}

}  // namespace Poker::cdm
