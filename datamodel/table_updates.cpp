// The tables cache's handling of received descriptions: single records, lobby and club lists,
// tables known from history, closed tables and the reset after a lost lobby connection.

#include <array>
#include <unordered_set>

#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/poker_configuration.h"
#include "datamodel/module_statics.h"
#include "datamodel/notification_queue.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

// A line passes when its level is at or above the logger's threshold. Callers that build longer
// texts ask first, to spare the string work for a line that would be dropped.
bool logs(std::int32_t level)
{
    return tablesLogger().level() <= level;
}

void tableUpdatesLogLine(std::int32_t level, const CStringUtf8& text)
{
    if (logs(level))
        tablesLogger().log(static_cast<std::uint32_t>(level), text.c_str());
}

bool tableUpdatesAnonymizeNames()
{
    return Poker::common::CPokerConfiguration::instance()->anonymizeTablesAndTournamentsName();
}

// A lobby list may name a table twice; membership is all the removal pass asks.
std::unordered_set<std::uint32_t> listedIds(const std::vector<Poker::CTableInfo>& list)
{
    std::unordered_set<std::uint32_t> ids;
    ids.reserve(list.size());
    for (const Poker::CTableInfo& info : list)
        ids.insert(info.m_id);
    return ids;
}

// Game type 0 stands for every type, so a list requested with 0 is checked against the tables of
// all types.
bool ofGameType(const CTableEntry& entry, std::int32_t gameType)
{
    return gameType == 0 || entry.permanent.m_gameType == gameType;
}

}  // namespace

// The caller must hold m_lock. The seats, the wait list and the other parts of the entry that are
// not assigned here outlive a new description.
void CTablesCache::applyTableInfoLocked(const Poker::CTableInfo& info)
{
    // Returns before an entry is created, so a table may still be missing from the cache after
    // this call. That is why callers test the result of findTable.
    if (info.m_updateFlag == Poker::CTableInfo::kUpdateUnchanged)
        return;
    CTableEntry& entry = findOrCreateTable(info.m_id);
    // One record feeds three parts of the entry, the permanent data, the state and the group
    // activity; each assignment takes what its target holds.
    entry.permanent = info;
    entry.permanent.m_id = info.m_id;
    // A new description brings a removed table back. Callers that want the mark to stay set it
    // again after this call.
    entry.removed = false;
    if (tableUpdatesAnonymizeNames())
        entry.permanent.m_name = CStringUtf8();

    // The received cash amounts are lobby figures of another meaning (a buy-in range, or stale
    // stacks): the cached ones change only through setTableCashAmounts and setStackStats.
    const std::array<std::int64_t, 3> cash = entry.state.m_cash;
    // This overwrites the cash amounts too, which is why they were saved above and are put back
    // two lines down.
    entry.state = info;
    entry.state.m_id = info.m_id;
    entry.state.m_cash = cash;

    entry.groupActivity = info;

    if (info.m_tour == 0 && info.m_club == 0)
    {
        // With cached amounts {200, 900, 0} and received ones {1000, 5000, 0}, the state keeps the
        // first three while the buy-in range becomes 1000 to 5000. Tournament and club tables keep
        // the range they had.
        entry.minBuyIn = info.m_cash[0];
        entry.maxBuyIn = info.m_cash[1];
    }
}

void CTablesCache::applyTableInfo(const Poker::CTableInfo& info)
{
    CCriticalSectionLock lock(m_lock);
    applyTableInfoLocked(info);
}

// The mark is written after the description, which would otherwise clear it, and under the same
// lock, so no reader sees the table in between. A cached table gets the mark even when its record
// is flagged unchanged.
void CTablesCache::applyTableInfoWithMark(const Poker::CTableInfo& info, bool mark)
{
    CCriticalSectionLock lock(m_lock);
    applyTableInfoLocked(info);
    if (CTableEntry* entry = findTable(info.m_id))
        entry->removed = mark;
}

// First marks the cash tables that the list no longer names, then applies the list, all under one
// lock. Entries are marked, not erased, so a later list can revive them. An empty cash list
// therefore marks every table of that game type except club tables.
void CTablesCache::applyTablesList(const std::vector<Poker::CTableInfo>& list, std::int32_t gameType,
                                   bool isTournament)
{
    if (logs(logging::kLevelInfo))
    {
        tableUpdatesLogLine(logging::kLevelInfo, CStringUtf8("Applying tables, size = ") +
                                         CStringUtf8::fromUInt64(list.size()) + ", game type = " +
                                         CStringUtf8::fromInt32(gameType) + ", is tournament = " +
                                         (isTournament ? "1" : "0"));
    }
    CCriticalSectionLock lock(m_lock);
    if (!isTournament)
    {
        const std::unordered_set<std::uint32_t> listed = listedIds(list);
        // Gathered first so that their number can be logged. The pointers stay good because the
        // lock is held and m_tables is not changed before they are used.
        std::vector<CTableEntry*> existing;
        for (auto& slot : m_tables)
        {
            CTableEntry& entry = *slot.second;
            if (entry.permanent.m_tour == 0 && !entry.removed && ofGameType(entry, gameType))
                existing.push_back(&entry);
        }
        if (logs(logging::kLevelInfo))
        {
            tableUpdatesLogLine(logging::kLevelInfo, CStringUtf8("Checking existing cash tables, size = ") +
                                             CStringUtf8::fromUInt64(existing.size()));
        }
        for (CTableEntry* entry : existing)
        {
            // Club tables are left to applyClubTablesList, since a lobby list need not name them.
            // With tables 5, 6 and 7 cached, 7 being a club table, a list of 5 and 8 marks only 6;
            // the loop below then adds 8.
            if (listed.count(entry->tableId) != 0 || entry->permanent.m_isClubTable)
                continue;
            if (logs(logging::kLevelWarn))
                tableUpdatesLogLine(logging::kLevelWarn, CStringUtf8("Cash table with ID = ") +
                                                 CStringUtf8::fromUInt32(entry->tableId) + " removed");
            entry->removed = true;
        }
    }
    for (const Poker::CTableInfo& info : list)
    {
        applyTableInfoLocked(info);
        // Needed for records flagged unchanged: applyTableInfoLocked returns early for them and
        // would leave an old mark in place, although the list has just named the table.
        if (CTableEntry* entry = findTable(info.m_id))
            entry->removed = false;
    }
}

// Like applyTablesList, but limited to one club's tables, and it erases the missing ones instead
// of marking them. Tables of other clubs and entries already marked removed are passed over.
void CTablesCache::applyClubTablesList(const std::vector<Poker::CTableInfo>& list, std::int32_t gameType,
                                       std::uint32_t clubId, bool isTournament)
{
    CCriticalSectionLock lock(m_lock);
    if (!isTournament)
    {
        const std::unordered_set<std::uint32_t> listed = listedIds(list);
        // The ids are collected first because erasing from m_tables inside the loop over it would
        // invalidate the iterator the loop stands on.
        std::vector<std::uint32_t> missing;
        for (const auto& slot : m_tables)
        {
            const CTableEntry& entry = *slot.second;
            if (entry.permanent.m_tour == 0 && !entry.removed && entry.permanent.m_isClubTable &&
                entry.permanent.m_club == clubId && ofGameType(entry, gameType) && listed.count(slot.first) == 0)
                missing.push_back(slot.first);
        }
        // A club's table that its list no longer names is gone for good: its terms go with it.
        for (std::uint32_t tableId : missing)
        {
            m_tables.erase(tableId);
            m_conversionTerms.erase(tableId);
        }
    }
    for (const Poker::CTableInfo& info : list)
    {
        applyTableInfoLocked(info);
        if (CTableEntry* entry = findTable(info.m_id))
            entry->removed = false;
    }
}

void CTablesCache::setTableCashAmounts(std::uint32_t tableId, std::int64_t first, std::int64_t second,
                                       std::int64_t third)
{
    CCriticalSectionLock lock(m_lock);
    // An unknown table is ignored; no entry is created just to hold amounts.
    if (CTableEntry* entry = findTable(tableId))
        entry->state.m_cash = {first, second, third};
}

// A description from history only fills a gap: a table that already has one keeps it, as the
// cached data may be newer. The game is linked to the table in either case, provided both ids are
// non-zero.
void CTablesCache::addHistoryGame(std::uint32_t gameId, const Poker::CTableInfo& info)
{
    CCriticalSectionLock lock(m_lock);
    CTableEntry* entry = findTable(info.m_id);
    // An entry made by another operation (a password, a seat list) before any description came
    // has never had its permanent part written: its id there is still 0.
    if (entry == nullptr || entry->permanent.m_gameType == 0 || entry->permanent.m_id == 0)
    {
        applyTableInfoLocked(info);
        // Set after applying, which clears the mark: a table known only from history must not
        // appear among the open ones.
        if (CTableEntry* described = findTable(info.m_id))
            described->removed = true;
    }
    if (info.m_id != 0 && gameId != 0)
        addGame(info.m_id, gameId, 0);
}

// Drops what only a live connection keeps current, the seats, wait lists and state, while the
// descriptions and removed marks stay.
void CTablesCache::resetOnDisconnect(CNotificationQueue& notifications)
{
    CCriticalSectionLock lock(m_lock);
    for (auto& slot : m_tables)
    {
        CTableEntry& entry = *slot.second;
        entry.seats.clear();
        entry.waitList.clear();
        // Saved before the state is replaced by an empty one, so the table still knows its game
        // server afterwards.
        const std::uint32_t gameServerId = entry.state.m_gameServerId;
        entry.state = Poker::CTableInfoState();
        entry.state.m_id = entry.tableId;
        entry.state.m_gameServerId = gameServerId;
    }
    if (!m_tables.empty())
        notifications.post(NTTablesListChanged);
}

// Entry and conversion terms go together, so no terms are left for a table that is gone. An
// unknown id changes nothing.
void CTablesCache::forgetTable(std::uint32_t tableId)
{
    CCriticalSectionLock lock(m_lock);
    m_tables.erase(tableId);
    m_conversionTerms.erase(tableId);
}

std::uint32_t CTablesCache::getTableClub(std::uint32_t tableId) const
{
    CCriticalSectionLock lock(m_lock);
    const CTableEntry* entry = findTable(tableId);
    // 0 is the answer both for an unknown table and for one that belongs to no club; callers
    // cannot tell them apart here.
    return entry ? entry->permanent.m_club : 0;
}

}  // namespace Poker::cdm
