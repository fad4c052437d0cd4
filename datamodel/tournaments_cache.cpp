/*
 * Keeps the client's tournaments in a hash map of heap-held entries, each with its record, level
 * block, tables, players, prizes and satellites, next to an index of tournaments by player.
 * Methods that reach the maps hold m_lock and hand out copies, while find and
 * findOrCreateTournament expect the caller to hold it. Some setters create a missing tournament
 * and others ignore it, so the order of messages matters. Removal hides a tournament whose details
 * are known and erases any other. A disconnect clears the live data but keeps the records.
 */
#include "datamodel/tournaments_cache.h"

#include <algorithm>
#include <exception>

#include "datamodel/notification_queue.h"
#include "datamodel/notification_types.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;

namespace
{

constexpr std::size_t kTournamentsCacheInitialBuckets = 8;

// A percentage text as the server sent it; anything that is not a number pays nothing.
bool positivePercent(const CStringUtf8& text)
{
    // Empty text is settled here, without reaching the conversion, which may throw on text that is
    // not a number.
    if (text.empty())
        return false;
    try
    {
        return text.toDouble() > 0;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// One kind of prize is enough: an amount, a ticket, a special or token prize, or a percentage
// above 0. The percentages come last, so their text is parsed only when nothing else pays.
bool pays(const Poker::CTournamentPrizeDistribution& row)
{
    return row.m_mainPrizeAmount > 0 || row.m_secondPrizeAmount > 0 || row.m_satteliteTicket ||
           row.m_specialPrize || row.m_tokenPrize || positivePercent(row.m_mainPrizePercent) ||
           positivePercent(row.m_secondPrizePercent);
}

}  // namespace

// resetOnDisconnect skips a tournament whose block is zero and whose lists are empty. A field
// added to the block must be tested here too, or a block holding only that field would survive the
// reset.
bool CTournamentStateBlock::isZero() const
{
    return level == 0 && currentBlind == 0 && currentBigBlind == 0 && currentAnte == 0 && nextBlind == 0 &&
           nextBigBlind == 0 && nextAnte == 0 && levelTime == 0 && breakTime == 0 && resumeTime == 0 &&
           playTime == 0 && receivedAt == 0;
}

CTournamentsCache::CTournamentsCache(CNotificationQueue& notifications) : m_notifications(notifications)
{
    // At load factor 1 a map grows once it holds more elements than buckets. The factor is set
    // before rehash, which takes it into account when choosing the bucket count.
    m_tournaments.max_load_factor(1.0f);
    m_tournaments.rehash(kTournamentsCacheInitialBuckets);
    m_playerTournaments.max_load_factor(1.0f);
    m_playerTournaments.rehash(kTournamentsCacheInitialBuckets);
}

CTournamentsCache::~CTournamentsCache()
{
    CCriticalSectionLock lock(m_lock);
    m_tournaments.clear();
    m_playerTournaments.clear();
}

// Null for an unknown id. The caller must hold m_lock for as long as it uses the pointer, since
// markTournamentRemoved can erase the entry. Entries marked as removed are found as well; callers
// that care test the flag.
CTournamentEntry* CTournamentsCache::find(std::uint32_t id)
{
    auto found = m_tournaments.find(id);
    return found == m_tournaments.end() ? nullptr : found->second.get();
}

const CTournamentEntry* CTournamentsCache::find(std::uint32_t id) const
{
    auto found = m_tournaments.find(id);
    return found == m_tournaments.end() ? nullptr : found->second.get();
}

// operator[] leaves an empty pointer for a new id, filled at once so that no slot stays null; the
// loops over m_tournaments dereference without a check. The caller must hold m_lock.
CTournamentEntry& CTournamentsCache::findOrCreateTournament(std::uint32_t id)
{
    std::unique_ptr<CTournamentEntry>& slot = m_tournaments[id];
    if (!slot)
        slot = std::make_unique<CTournamentEntry>(id);
    return *slot;
}

// Answers for removed tournaments too. An unknown id gives a default record.
Poker::CTournamentInfoEx CTournamentsCache::getTournamentInfo(std::uint32_t id) const
{
    CCriticalSectionLock lock(m_lock);
    const CTournamentEntry* entry = find(id);
    return entry ? entry->record : Poker::CTournamentInfoEx();
}

// Copying into the short type keeps only the CTournamentInfo part of each extended record.
std::vector<Poker::CTournamentInfo> CTournamentsCache::getAll() const
{
    CCriticalSectionLock lock(m_lock);
    std::vector<Poker::CTournamentInfo> records;
    for (const auto& slot : m_tournaments)
    {
        if (!slot.second->removed)
            records.push_back(slot.second->record);
    }
    return records;
}

std::vector<Poker::CTournamentInfoEx> CTournamentsCache::getAllDetailed() const
{
    CCriticalSectionLock lock(m_lock);
    std::vector<Poker::CTournamentInfoEx> records;
    for (const auto& slot : m_tournaments)
    {
        // Without hasDetails the extended fields were never received, so such entries are left
        // out.
        if (slot.second->hasDetails && !slot.second->removed)
            records.push_back(slot.second->record);
    }
    return records;
}

std::vector<std::uint32_t> CTournamentsCache::getTournamentIds() const
{
    CCriticalSectionLock lock(m_lock);
    std::vector<std::uint32_t> ids;
    for (const auto& slot : m_tournaments)
    {
        if (!slot.second->removed)
            ids.push_back(slot.first);
    }
    return ids;
}

CTournamentStateBlock CTournamentsCache::getTournamentStateBlock(std::uint32_t id) const
{
    CCriticalSectionLock lock(m_lock);
    const CTournamentEntry* entry = find(id);
    return entry ? entry->levelBlock : CTournamentStateBlock();
}

// Creates the tournament when needed, so a level block that arrives before the record is not lost.
void CTournamentsCache::setTournamentStateBlock(std::uint32_t id, const CTournamentStateBlock& block)
{
    CCriticalSectionLock lock(m_lock);
    findOrCreateTournament(id).levelBlock = block;
}

// Writes the state as given, without the isStateNotBehind test used when a short record is merged,
// so this call can also move a state back.
void CTournamentsCache::setTournamentState(std::uint32_t id, std::int32_t state)
{
    CCriticalSectionLock lock(m_lock);
    findOrCreateTournament(id).record.m_state = state;
}

// applyTournamentsList calls this with m_lock already held, so the lock must be one that the same
// thread can enter twice. An unknown id is ignored.
void CTournamentsCache::markTournamentRemoved(std::uint32_t id)
{
    CCriticalSectionLock lock(m_lock);
    auto found = m_tournaments.find(id);
    if (found == m_tournaments.end())
        return;
    // An entry with details is only hidden, so getTournamentInfo still answers and
    // unmarkTournamentRemoved can bring it back. Without details it is erased, along with its
    // tables and players.
    if (found->second->hasDetails)
        found->second->removed = true;
    else
        m_tournaments.erase(found);
}

// False means there is nothing to bring back, which includes a tournament erased on removal
// because it had no details.
bool CTournamentsCache::unmarkTournamentRemoved(std::uint32_t id)
{
    CCriticalSectionLock lock(m_lock);
    CTournamentEntry* entry = find(id);
    if (entry == nullptr)
        return false;
    entry->removed = false;
    return true;
}

void CTournamentsCache::setTournamentTables(std::uint32_t id, const std::vector<std::uint32_t>& tableIds)
{
    CCriticalSectionLock lock(m_lock);
    findOrCreateTournament(id).tableIds = tableIds;
}

// Unlike setTournamentTables this does not create the tournament; a table of an unknown one is
// ignored, and a table already listed is not added twice.
void CTournamentsCache::addTournamentTable(std::uint32_t id, std::uint32_t tableId)
{
    CCriticalSectionLock lock(m_lock);
    CTournamentEntry* entry = find(id);
    if (entry == nullptr)
        return;
    if (std::find(entry->tableIds.begin(), entry->tableIds.end(), tableId) == entry->tableIds.end())
        entry->tableIds.push_back(tableId);
}

// Stops at the first tournament that lists the table, relying on a table belonging to one
// tournament at most. Returns that tournament's id, or 0 when none lists it.
std::uint32_t CTournamentsCache::removeTableFromTournaments(std::uint32_t tableId)
{
    CCriticalSectionLock lock(m_lock);
    for (auto& slot : m_tournaments)
    {
        std::vector<std::uint32_t>& ids = slot.second->tableIds;
        auto found = std::find(ids.begin(), ids.end(), tableId);
        if (found != ids.end())
        {
            ids.erase(found);
            return slot.first;
        }
    }
    return 0;
}

std::vector<std::uint32_t> CTournamentsCache::getTournamentTableIds(std::uint32_t id) const
{
    CCriticalSectionLock lock(m_lock);
    const CTournamentEntry* entry = find(id);
    return entry ? entry->tableIds : std::vector<std::uint32_t>();
}

void CTournamentsCache::setPrizeDistribution(std::uint32_t id,
                                             const std::vector<Poker::CTournamentPrizeDistribution>& rows,
                                             const std::vector<Poker::CTournamentFuturePrizeDistribution>& futureRows)
{
    CCriticalSectionLock lock(m_lock);
    CTournamentEntry* entry = find(id);
    if (entry == nullptr)
        return;
    // Both lists are replaced under one lock, so a reader never sees the new prizes beside the old
    // future ones.
    entry->prizeDistribution = rows;
    entry->futurePrizeDistribution = futureRows;
}

std::vector<Poker::CTournamentPrizeDistribution> CTournamentsCache::getPrizeDistribution(std::uint32_t id) const
{
    CCriticalSectionLock lock(m_lock);
    const CTournamentEntry* entry = find(id);
    return entry ? entry->prizeDistribution : std::vector<Poker::CTournamentPrizeDistribution>();
}

// Overlapping rows merge, because the result is a set. A paying row for places 3 to 5 with a limit
// of 4 yields 3 and 4, provided kMaxPaidPlaces is not lower.
std::set<std::uint32_t> CTournamentsCache::getPaidPlaces(const std::vector<Poker::CTournamentPrizeDistribution>& rows,
                                                         std::uint32_t placeLimit)
{
    // A row may claim places up to 4 billion: no tournament pays past its players.
    const std::uint32_t last = std::min(placeLimit, kMaxPaidPlaces);
    std::set<std::uint32_t> places;
    for (const Poker::CTournamentPrizeDistribution& row : rows)
    {
        if (!pays(row))
            continue;
        // Cutting the end before the loop bounds the work however large the claimed range is. A
        // row that starts past its end adds nothing.
        const std::uint32_t to = std::min(row.m_placeTo, last);
        for (std::uint32_t place = row.m_placeFrom; place <= to; ++place)
            places.insert(place);
    }
    return places;
}

void CTournamentsCache::setSatelliteTournaments(std::uint32_t id, const std::vector<std::uint32_t>& ids)
{
    CCriticalSectionLock lock(m_lock);
    CTournamentEntry* entry = find(id);
    if (entry != nullptr)
        entry->satelliteIds = ids;
}

std::vector<Poker::CTournamentInfo> CTournamentsCache::getSatelliteTournaments(std::uint32_t id) const
{
    CCriticalSectionLock lock(m_lock);
    std::vector<Poker::CTournamentInfo> satellites;
    const CTournamentEntry* entry = find(id);
    if (entry == nullptr)
        return satellites;
    // Follows the order of the stored ids. Satellites that are not cached or are marked as removed
    // are skipped, yet their ids stay stored and show up again once the tournament does.
    for (std::uint32_t satelliteId : entry->satelliteIds)
    {
        const CTournamentEntry* satellite = find(satelliteId);
        if (satellite != nullptr && !satellite->removed)
            satellites.push_back(satellite->record);
    }
    return satellites;
}

void CTournamentsCache::mergeShootoutRounds(std::uint32_t id,
                                            const std::vector<Poker::CTournamentShootoutRoundInfo>& rounds)
{
    CCriticalSectionLock lock(m_lock);
    CTournamentEntry* entry = find(id);
    // The qualified name is needed: inside the class the plain name finds this method and hides
    // the free function.
    if (entry != nullptr)
        Poker::mergeShootoutRounds(entry->rounds, rounds);
}

std::vector<Poker::CTournamentShootoutRoundInfo> CTournamentsCache::getShootoutRounds(std::uint32_t id) const
{
    CCriticalSectionLock lock(m_lock);
    const CTournamentEntry* entry = find(id);
    return entry ? entry->rounds : std::vector<Poker::CTournamentShootoutRoundInfo>();
}

// Finds the earlier phases by scanning the cache for tournaments that name this one as their
// final. Nothing is returned unless the tournament itself carries the final-phase flag.
std::vector<Poker::CTournamentInfo> CTournamentsCache::getPhaseTournaments(std::uint32_t id) const
{
    CCriticalSectionLock lock(m_lock);
    std::vector<Poker::CTournamentInfo> phases;
    const CTournamentEntry* finalEntry = find(id);
    if (finalEntry == nullptr || (finalEntry->record.m_flags & kFlagFinalPhase) == 0)
        return phases;
    for (const auto& slot : m_tournaments)
    {
        const CTournamentEntry& entry = *slot.second;
        if (slot.first == id || entry.removed)
            continue;
        // The template id must be set as well; naming the final alone is not enough.
        if (entry.record.m_mphTemplateTournamentId != 0 && entry.record.m_mphFinalTournamentId == id)
            phases.push_back(entry.record);
    }
    return phases;
}

std::vector<CSpinAndGoBuyIn> CTournamentsCache::getSpinAndGoBuyIns(std::int32_t moneyType) const
{
    CCriticalSectionLock lock(m_lock);
    std::vector<CSpinAndGoBuyIn> buyIns;
    for (const auto& slot : m_tournaments)
    {
        const Poker::CTournamentInfoEx& record = slot.second->record;
        if (record.m_tournamentType != 'G' || record.m_prizeDistribution != 'P' || record.m_moneyType != moneyType)
            continue;
        if (record.m_state != 'A' && record.m_state != 'G')
            continue;
        CSpinAndGoBuyIn buyIn{record.m_buyIn, record.m_entryFee, record.m_prizeTableName};
        // Tournaments with the same buy-in, fee and prize table are offered once. The linear
        // search needs only equality, and the order follows the hash map.
        if (std::find(buyIns.begin(), buyIns.end(), buyIn) == buyIns.end())
            buyIns.push_back(buyIn);
    }
    return buyIns;
}

// Drops what belongs to the live connection: level blocks, players with their index, and table
// lists. Records, prizes, entry statuses and the registrations in m_playerTournaments stay.
void CTournamentsCache::resetOnDisconnect()
{
    CCriticalSectionLock lock(m_lock);
    bool cleared = false;
    for (auto& slot : m_tournaments)
    {
        CTournamentEntry& entry = *slot.second;
        // Skipping entries that are already bare keeps cleared false, so a second disconnect in a
        // row posts nothing.
        if (entry.levelBlock.isZero() && entry.players.empty() && entry.playersById.empty() &&
            entry.tableIds.empty())
            continue;
        entry.levelBlock = CTournamentStateBlock();
        entry.players.clear();
        entry.playersById.clear();
        entry.tableIds.clear();
        cleared = true;
    }
    // One notification covers all the cleared tournaments. It is posted while m_lock is still
    // held.
    if (cleared)
        m_notifications.post(NTTournamentsListChanged);
}

std::vector<std::uint32_t> CTournamentsCache::getRunningTournamentsOnServer(std::uint32_t serverId) const
{
    std::vector<std::uint32_t> ids;
    // Server id 0 is answered with nothing instead of matching records whose server id is 0.
    if (serverId == 0)
        return ids;
    CCriticalSectionLock lock(m_lock);
    for (const auto& [id, entry] : m_tournaments)
    {
        const std::int32_t state = entry->record.m_state;
        if (!entry->removed && entry->record.m_gameServerId == serverId && (state == 'S' || state == 'R'))
            ids.push_back(id);
    }
    // The hash map has no useful order; sorting gives callers the same sequence for the same set
    // of tournaments.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace Poker::cdm
