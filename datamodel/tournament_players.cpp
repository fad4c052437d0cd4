// The player side of the tournaments cache: players lists and their index by player,
// registrations, the logged-in player's entry statuses with their count-downs, and the players
// of a table who must decide on a rebuy.

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "base/clock.h"
#include "base/date_time.h"
#include "datamodel/tournaments_cache.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using Poker::CPlayerInTournamentInfo;

namespace
{

// One 64-bit key for a player's entry: the player id in the high half, the entry index in the low
// half. The cast comes before the shift, because shifting a 32-bit value by 32 is undefined.
// Player 5 with entry 2 gives 21474836482.
std::uint64_t entryKey(std::uint32_t playerId, std::uint32_t entryIdx)
{
    return (static_cast<std::uint64_t>(playerId) << 32) | entryIdx;
}

bool names(const std::vector<std::uint32_t>& ids, std::uint32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::int32_t clampToInt32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The seconds left of a period reported `seconds` before its end at receivedAt (64-bit sums:
// a received count never overflows), before clamping at 0.
std::int64_t periodLeft(std::int32_t seconds, std::int64_t receivedAt)
{
    // Without a receipt time there is nothing to count from, so the reported seconds come back
    // unchanged.
    if (receivedAt < 1)
        return seconds;
    // 300 seconds reported at time 1000 leave 180 at time 1120, and -100 at time 1400; callers
    // decide what a negative rest means.
    return static_cast<std::int64_t>(seconds) + receivedAt - zad::base::clock::utcNowSeconds();
}

std::int32_t notBelowZero(std::int64_t value)
{
    return clampToInt32(std::max<std::int64_t>(value, 0));
}

// With the count-down switched off the reported figure stands however old the status is; otherwise
// it runs like the other periods. The result may be negative.
std::int64_t lateRegistrationLeft(const CPlayerTournamentStatus& status)
{
    if (!status.enableCountDownSecondsToLRE)
        return status.secondsToLateRegistrationPeriodEnd;
    return periodLeft(status.secondsToLateRegistrationPeriodEnd, status.receivedAt);
}

}  // namespace

// Replaces the tournament's players list and rebuilds both indexes from it: playersById inside the
// entry and m_playerTournaments across tournaments. Rows flagged unchanged are filled in from the
// previous list, so that list must stay intact until the new one is complete.
void CTournamentsCache::applyTournamentPlayers(std::uint32_t id, const std::vector<CPlayerInTournamentInfo>& rows)
{
    CCriticalSectionLock lock(m_lock);
    CTournamentEntry& entry = findOrCreateTournament(id);

    // The first cached row of each player and entry, for the unchanged rows to resolve against.
    std::unordered_map<std::uint64_t, std::size_t> cachedRows;
    cachedRows.reserve(entry.players.size());
    // emplace keeps the first position when a player and entry occur twice; later duplicates are
    // ignored.
    for (std::size_t i = 0; i < entry.players.size(); ++i)
        cachedRows.emplace(entryKey(entry.players[i].m_id, entry.players[i].m_plEntryIdx), i);

    // Only the index is emptied here. entry.players is still read below for the unchanged rows and
    // is replaced after the loop.
    entry.playersById.clear();
    // Walked from the last row, so each player's vector lists the rows last first.
    std::vector<CPlayerInTournamentInfo> kept;
    kept.reserve(rows.size());
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    {
        if (row->isUnchanged())
        {
            auto cached = cachedRows.find(entryKey(row->m_id, row->m_plEntryIdx));
            // An unchanged row of an entry never seen carries nothing to show.
            if (cached == cachedRows.end())
                continue;
            kept.push_back(entry.players[cached->second]);
        }
        else
        {
            kept.push_back(*row);
        }
        // Indexes the resolved row, not the received one, so an unchanged row is stored with its
        // cached contents.
        entry.playersById[kept.back().m_id].push_back(kept.back());
    }
    // The walk went backwards; reversing brings the list back to the order received, while the
    // vectors in playersById stay last first.
    std::reverse(kept.begin(), kept.end());
    entry.players = std::move(kept);

    // The player index follows the rows as received, the dropped ones too.
    std::unordered_set<std::uint32_t> received;
    received.reserve(rows.size());
    for (const CPlayerInTournamentInfo& row : rows)
        received.insert(row.m_id);
    // Brings the players already indexed in line with the rows. For tournament 7, a player holding
    // {7, 9} who is not in the rows ends with {9}, and a player holding {} who is in them ends
    // with {7}.
    for (auto& slot : m_playerTournaments)
    {
        std::vector<std::uint32_t>& ids = slot.second;
        const bool plays = received.count(slot.first) != 0;
        auto found = std::find(ids.begin(), ids.end(), id);
        if (found != ids.end() && !plays)
            ids.erase(found);  // an emptied vector stays
        else if (found == ids.end() && plays)
            ids.push_back(id);
    }
    // Players new to the index are added in a separate pass, since inserting into the hash map
    // while walking it could rehash it and invalidate the iterator. A second row of the same
    // player finds the slot made by the first, so the id is stored once.
    for (const CPlayerInTournamentInfo& row : rows)
    {
        if (m_playerTournaments.find(row.m_id) == m_playerTournaments.end())
            m_playerTournaments.emplace(row.m_id, std::vector<std::uint32_t>{id});
    }
}

// The row names its own tournament, which is created when not cached yet.
void CTournamentsCache::updateTournamentPlayer(const CPlayerInTournamentInfo& row)
{
    CCriticalSectionLock lock(m_lock);
    CTournamentEntry& entry = findOrCreateTournament(row.m_tournamentId);
    Poker::replacePlayerInTournamentEntry(entry.players, row);
}

std::vector<CPlayerInTournamentInfo> CTournamentsCache::getTournamentPlayers(std::uint32_t id) const
{
    CCriticalSectionLock lock(m_lock);
    const CTournamentEntry* entry = find(id);
    return entry ? entry->players : std::vector<CPlayerInTournamentInfo>();
}

// Leaves out untouched when the tournament or the player is unknown, so the caller must pass in a
// vector whose contents it can tell from an answer. Rows come in the order of playersById, last
// received first.
void CTournamentsCache::getPlayerEntries(std::uint32_t id, std::uint32_t playerId,
                                         std::vector<CPlayerInTournamentInfo>& out) const
{
    CCriticalSectionLock lock(m_lock);
    const CTournamentEntry* entry = find(id);
    if (entry == nullptr)
        return;
    auto found = entry->playersById.find(playerId);
    if (found != entry->playersById.end())
        out = found->second;
}

// Id 0 stands for no player or no tournament and is ignored. Adding the same tournament again
// changes nothing.
void CTournamentsCache::addPlayerTournament(std::uint32_t playerId, std::uint32_t id)
{
    if (playerId == 0 || id == 0)
        return;
    CCriticalSectionLock lock(m_lock);
    std::vector<std::uint32_t>& ids = m_playerTournaments[playerId];
    if (!names(ids, id))
        ids.push_back(id);
}

void CTournamentsCache::removePlayerTournament(std::uint32_t playerId, std::uint32_t id)
{
    if (playerId == 0 || id == 0)
        return;
    CCriticalSectionLock lock(m_lock);
    auto found = m_playerTournaments.find(playerId);
    if (found == m_playerTournaments.end())
        return;
    std::vector<std::uint32_t>& ids = found->second;
    // Takes out every copy of the id, because setPlayerTournaments stores its list as given,
    // duplicates included.
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    // Drops the player's slot once nothing is left, whereas applyTournamentPlayers keeps an
    // emptied vector. Readers treat a missing slot and an empty one alike.
    if (ids.empty())
        m_playerTournaments.erase(found);
}

// Replaces the whole list instead of merging; an empty list leaves the player with no indexed
// tournaments.
void CTournamentsCache::setPlayerTournaments(std::uint32_t playerId, const std::vector<std::uint32_t>& ids)
{
    CCriticalSectionLock lock(m_lock);
    m_playerTournaments[playerId] = ids;
}

std::vector<std::uint32_t> CTournamentsCache::getPlayerTournamentIds(std::uint32_t playerId) const
{
    CCriticalSectionLock lock(m_lock);
    auto found = m_playerTournaments.find(playerId);
    return found == m_playerTournaments.end() ? std::vector<std::uint32_t>() : found->second;
}

// Joins two sources: the registrations in m_playerTournaments and the players lists of the
// tournaments. Walking the tournaments rather than the ids gives each one once, even when both
// sources name it, and leaves out ids with no cached tournament. The order is that of the hash
// map.
std::vector<Poker::CTournamentInfo> CTournamentsCache::getTournamentsOfPlayer(std::uint32_t playerId) const
{
    CCriticalSectionLock lock(m_lock);
    std::unordered_set<std::uint32_t> registered;
    auto found = m_playerTournaments.find(playerId);
    if (found != m_playerTournaments.end())
        registered.insert(found->second.begin(), found->second.end());
    std::vector<Poker::CTournamentInfo> tournaments;
    for (const auto& slot : m_tournaments)
    {
        const CTournamentEntry& entry = *slot.second;
        if (entry.removed)
            continue;
        if (registered.count(slot.first) != 0 || entry.playersById.count(playerId) != 0)
            tournaments.push_back(entry.record);
    }
    return tournaments;
}

bool CTournamentsCache::isPlayerRegistered(std::uint32_t id, std::uint32_t playerId) const
{
    CCriticalSectionLock lock(m_lock);
    auto found = m_playerTournaments.find(playerId);
    // The index is asked first, so a registration counts even before the tournament itself is
    // cached.
    if (found != m_playerTournaments.end() && names(found->second, id))
        return true;
    const CTournamentEntry* entry = find(id);
    if (entry == nullptr)
        return false;
    return entry->record.m_playerRegistered != 0 || entry->playersById.count(playerId) != 0;
}

// Counts the player's entries in one tournament. Rows of the players list decide when there are
// any: two rows of the player give 2. Without rows the registration index can only tell that the
// player is in, so it yields at most 1.
std::uint32_t CTournamentsCache::getPlayerTournamentNumber(std::uint32_t id, std::uint32_t playerId) const
{
    CCriticalSectionLock lock(m_lock);
    const CTournamentEntry* entry = find(id);
    if (entry == nullptr)
        return 0;
    const auto count = std::count_if(entry->players.begin(), entry->players.end(),
                                     [playerId](const CPlayerInTournamentInfo& row) { return row.m_id == playerId; });
    if (count > 0)
        return static_cast<std::uint32_t>(count);
    // A detailed or removed tournament without rows of this player answers 0, and the registration
    // index is not consulted.
    if (entry->hasDetails || entry->removed)
        return 0;
    auto found = m_playerTournaments.find(playerId);
    return found != m_playerTournaments.end() && names(found->second, id) ? 1 : 0;
}

// Replaces the status only. The confirmed mark of the entry survives, and starts as false when the
// entry is new.
void CTournamentsCache::setPlayerStatus(std::uint32_t id, std::uint32_t playerEntryIdx,
                                        const CPlayerTournamentStatus& status)
{
    CCriticalSectionLock lock(m_lock);
    findOrCreateTournament(id).playerStatuses[playerEntryIdx].status = status;
}

// May arrive before any status: the entry is then created with a default status, which
// setPlayerStatus fills in later without touching the mark.
void CTournamentsCache::setPlayerStatusConfirmed(std::uint32_t id, std::uint32_t playerEntryIdx, bool value)
{
    CCriticalSectionLock lock(m_lock);
    findOrCreateTournament(id).playerStatuses[playerEntryIdx].confirmed = value;
}

bool CTournamentsCache::isPlayerStatusConfirmed(std::uint32_t id, std::uint32_t playerEntryIdx) const
{
    CCriticalSectionLock lock(m_lock);
    const CTournamentEntry* entry = find(id);
    if (entry == nullptr)
        return false;
    // find instead of operator[], so that asking never creates an entry.
    auto found = entry->playerStatuses.find(playerEntryIdx);
    return found != entry->playerStatuses.end() && found->second.confirmed;
}

// An unknown tournament or entry gives a default status. Its receivedAt is 0 and its periods are 0
// seconds, so the remaining-time methods answer 0 for it.
CPlayerTournamentStatus CTournamentsCache::getPlayerStatus(std::uint32_t id, std::uint32_t playerEntryIdx) const
{
    CCriticalSectionLock lock(m_lock);
    const CTournamentEntry* entry = find(id);
    if (entry == nullptr)
        return CPlayerTournamentStatus();
    auto found = entry->playerStatuses.find(playerEntryIdx);
    return found == entry->playerStatuses.end() ? CPlayerTournamentStatus() : found->second.status;
}

std::int32_t CTournamentsCache::remainingRebuySeconds(const CPlayerTournamentStatus& status)
{
    return notBelowZero(periodLeft(status.secondsToRebuyPeriodEnd, status.receivedAt));
}

std::int32_t CTournamentsCache::remainingAddonSeconds(const CPlayerTournamentStatus& status)
{
    return notBelowZero(periodLeft(status.secondsToAddonPeriodEnd, status.receivedAt));
}

std::int32_t CTournamentsCache::remainingLateRegistrationSeconds(const CPlayerTournamentStatus& status)
{
    return notBelowZero(lateRegistrationLeft(status));
}

// Tests the unclamped rest, so exactly 0 seconds left already counts as closed.
bool CTournamentsCache::isLateRegistrationOpen(const CPlayerTournamentStatus& status)
{
    return lateRegistrationLeft(status) > 0;
}

// Keeps one record per table of the tournament. A first message of 30 seconds followed 10 seconds
// later by a repeat leaves secondsLeft and receivedAt as they were, so 20 seconds remain whatever
// the repeat says.
void CTournamentsCache::setAwaitingRebuy(std::uint32_t id, const CAwaitingRebuyInfo& record)
{
    CCriticalSectionLock lock(m_lock);
    std::vector<CAwaitingRebuyInfo>& records = findOrCreateTournament(id).awaitingRebuy;
    auto found = std::find_if(records.begin(), records.end(), [&record](const CAwaitingRebuyInfo& kept) {
        return kept.tableId == record.tableId;
    });
    // A kept record without waiting entries is a finished round: the next message for that table
    // replaces it and starts a new count-down.
    if (found != records.end() && !found->waitingEntries.empty())
    {
        // The count-down runs from the first message: a repeat only says who still decides.
        found->waitingEntries = record.waitingEntries;
        return;
    }
    // The stamp is set on a copy and overrides whatever receivedAt the caller passed in.
    CAwaitingRebuyInfo stamped = record;
    stamped.receivedAt = zad::base::utcNowAsString64();
    if (found != records.end())
        *found = std::move(stamped);
    else
        records.push_back(std::move(stamped));
}

// When no record matches, the default one has an empty receivedAt, which secondsLeftToDecide
// answers with -1.
CAwaitingRebuyInfo CTournamentsCache::getAwaitingRebuy(std::uint32_t id, std::uint32_t tableId) const
{
    CCriticalSectionLock lock(m_lock);
    const CTournamentEntry* entry = find(id);
    if (entry == nullptr)
        return CAwaitingRebuyInfo();
    for (const CAwaitingRebuyInfo& record : entry->awaitingRebuy)
    {
        if (record.tableId == tableId)
            return record;
    }
    return CAwaitingRebuyInfo();
}

// The result is not stopped at 0: 30 seconds with 45 passed give -15. The subtraction is done in
// 64 bits and clamped afterwards, because secondsLeft is unsigned and may exceed the 32-bit signed
// range.
std::int32_t CTournamentsCache::secondsLeftToDecide(const CAwaitingRebuyInfo& record)
{
    if (record.receivedAt.empty())
        return -1;
    const std::int64_t passed = zad::base::timeDiff64(zad::base::utcNowAsString64(), record.receivedAt);
    return clampToInt32(static_cast<std::int64_t>(record.secondsLeft) - passed);
}

}  // namespace Poker::cdm
