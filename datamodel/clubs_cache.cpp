/*
 * Holds clubs, unions and referral lists in memory, keyed by id and guarded by one lock, m_lock.
 * Writers either replace a whole record or list, creating the club or union entry if needed, or
 * patch a single value, which is ignored when the entry is unknown. Readers hand out copies, so no
 * caller keeps a reference into the maps once the lock is released. The links from tables and
 * tournaments to their clubs live in separate maps, outside the club entries. Emptying the cache
 * is the one operation here that pushes notifications.
 */
#include "datamodel/clubs_cache.h"

#include <algorithm>

#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/notification_types.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;

namespace
{

// Changes the amount of a money type the balances already hold; an absent one stays absent.
template <class Balances>
void setPresentBalance(Balances& balances, std::int32_t moneyType, std::int64_t amount)
{
    // Looked up with find because operator[] would insert the missing money type.
    const auto found = balances.find(moneyType);
    if (found != balances.end())
        found->second = amount;
}

// Turns a received list into a map using the key the callable picks. Records for players 9, 4 and
// 9 give two entries, 4 and 9, with the last record for 9 kept. The received order is lost: the
// result is ordered by key.
template <class Record, class Key>
std::map<std::uint32_t, Record> keyedBy(const std::vector<Record>& records, Key key)
{
    std::map<std::uint32_t, Record> keyed;
    // A later record with the same key overwrites the earlier one.
    for (const Record& record : records) keyed[key(record)] = record;
    return keyed;
}

// Copies the values out in the map's own order. Callers run it while holding the lock, so the copy
// is consistent.
template <class Map>
std::vector<typename Map::mapped_type> valuesOf(const Map& map)
{
    std::vector<typename Map::mapped_type> values;
    values.reserve(map.size());
    for (const auto& entry : map) values.push_back(entry.second);
    return values;
}

// Replaces the requests of one table or tournament: an empty list drops them.
template <class Requests, class Record>
void replaceRequests(Requests& requestsById, std::uint32_t id, const std::vector<Record>& received)
{
    // The id is erased rather than left with an empty map, since a leftover key would make
    // CClubEntry::listsEmpty report that the club still holds data.
    if (received.empty())
    {
        requestsById.erase(id);
        return;
    }
    // The previous map is replaced whole, so requests missing from the new list disappear, and
    // each player has at most one request.
    requestsById[id] = keyedBy(received, [](const Record& r) { return r.m_playerId; });
}

// Removes only the first match and keeps the order of the remaining ids. The result tells the
// caller whether anything was removed.
bool erasedFirst(std::vector<std::uint32_t>& ids, std::uint32_t id)
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end())
        return false;
    ids.erase(found);
    return true;
}

}  // namespace

// Decides in CClubsCache::clear whether a club gets list notifications. The club's record and
// hidden flag do not count. A list added to the entry has to be added both here and in clearLists.
bool CClubEntry::listsEmpty() const
{
    return members.empty() && membershipRequests.empty() && ownTables.empty() && unionTables.empty() &&
           ownTournaments.empty() && unionTournaments.empty() && participationRequests.empty() &&
           registrationRequests.empty();
}

// Empties the lists only; the record and the hidden flag keep their values.
void CClubEntry::clearLists()
{
    members.clear();
    membershipRequests.clear();
    ownTables.clear();
    unionTables.clear();
    ownTournaments.clear();
    unionTournaments.clear();
    participationRequests.clear();
    registrationRequests.clear();
}

CClubsCache::CClubsCache(CNotificationQueue& notifications) : m_notifications(notifications) {}

CClubsCache::~CClubsCache()
{
    // The lock is local to this body, so it is released before the members, m_lock among them, are
    // destroyed.
    CCriticalSectionLock lock(m_lock);
    m_clubs.clear();
}

// Returns the club's entry, creating one from the id alone if there is none, so members or tables
// can be stored before the club's record arrives. The caller must hold m_lock. The entry lives
// behind a unique_ptr, so the reference stays valid when other clubs are added.
CClubEntry& CClubsCache::clubEntry(std::uint32_t clubId)
{
    std::unique_ptr<CClubEntry>& slot = m_clubs[clubId];
    if (!slot)
        slot = std::make_unique<CClubEntry>(clubId);
    return *slot;
}

// Gives null for an unknown club and never creates one. The caller must hold m_lock for as long as
// it uses the pointer, since clear() destroys the entries.
CClubEntry* CClubsCache::findClub(std::uint32_t clubId)
{
    const auto found = m_clubs.find(clubId);
    return found == m_clubs.end() ? nullptr : found->second.get();
}

const CClubEntry* CClubsCache::findClub(std::uint32_t clubId) const
{
    const auto found = m_clubs.find(clubId);
    return found == m_clubs.end() ? nullptr : found->second.get();
}

// The union counterpart of clubEntry, with the same locking rule: it creates the entry on first
// use, so members or requests may come before the union's record.
CClubUnionEntry& CClubsCache::unionEntry(std::uint32_t unionId)
{
    std::unique_ptr<CClubUnionEntry>& slot = m_unions[unionId];
    if (!slot)
        slot = std::make_unique<CClubUnionEntry>(unionId);
    return *slot;
}

// Null means the union is unknown; nothing is inserted.
CClubUnionEntry* CClubsCache::findUnion(std::uint32_t unionId)
{
    const auto found = m_unions.find(unionId);
    return found == m_unions.end() ? nullptr : found->second.get();
}

const CClubUnionEntry* CClubsCache::findUnion(std::uint32_t unionId) const
{
    const auto found = m_unions.find(unionId);
    return found == m_unions.end() ? nullptr : found->second.get();
}

// ---- Clubs: writers ----

void CClubsCache::updateClub(const CClubInfo& record)
{
    CCriticalSectionLock lock(m_lock);
    CClubEntry& entry = clubEntry(record.m_id);
    // Only the record is replaced; members, requests, tables and tournaments already stored for
    // the club remain.
    entry.record = record;
    // A new record brings a hidden club back into getVisibleClubs.
    entry.hidden = false;
}

// Hiding only sets a flag. The record and lists stay, and getClubInfo still returns them;
// getVisibleClubs alone skips the club. An unknown club is ignored.
void CClubsCache::hideClub(std::uint32_t clubId)
{
    CCriticalSectionLock lock(m_lock);
    if (CClubEntry* entry = findClub(clubId))
        entry->hidden = true;
}

// Changes an amount only if the club is cached and its record already lists the money type. With
// balances {1: 500}, setting type 1 to 700 stores 700, while setting type 2 changes nothing.
void CClubsCache::setClubBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount)
{
    CCriticalSectionLock lock(m_lock);
    if (CClubEntry* entry = findClub(clubId))
        setPresentBalance(entry->record.m_balanceList, moneyType, amount);
}

// Same rule as setClubBalance, applied to the separate m_unionBalanceList.
void CClubsCache::setClubUnionBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount)
{
    CCriticalSectionLock lock(m_lock);
    if (CClubEntry* entry = findClub(clubId))
        setPresentBalance(entry->record.m_unionBalanceList, moneyType, amount);
}

// Patches the list that getClubPlayerBalance reads.
void CClubsCache::setClubPlayerBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount)
{
    CCriticalSectionLock lock(m_lock);
    if (CClubEntry* entry = findClub(clubId))
        setPresentBalance(entry->record.m_playerBalanceList, moneyType, amount);
}

// Club, member and money type must all be present already; if one is missing, the call has no
// effect.
void CClubsCache::setMemberBalance(std::uint32_t clubId, std::uint32_t playerId, std::int32_t moneyType,
                                   std::int64_t amount)
{
    CCriticalSectionLock lock(m_lock);
    CClubEntry* entry = findClub(clubId);
    if (entry == nullptr)
        return;
    const auto member = entry->members.find(playerId);
    if (member != entry->members.end())
        setPresentBalance(member->second.m_balances, moneyType, amount);
}

// The list is taken as complete: members it does not name are dropped, and an empty list leaves
// the club without members. An unknown club gets an entry.
void CClubsCache::setMembers(std::uint32_t clubId, const std::vector<CClubTablePlayerInfoEx>& members)
{
    CCriticalSectionLock lock(m_lock);
    clubEntry(clubId).members = keyedBy(members, [](const CClubTablePlayerInfoEx& m) { return m.m_playerId; });
}

// Keyed by player, so a club keeps one membership request per player, the last in the list.
void CClubsCache::setMembershipRequests(std::uint32_t clubId, const std::vector<CClubMembershipRequestInfo>& requests)
{
    CCriticalSectionLock lock(m_lock);
    clubEntry(clubId).membershipRequests =
        keyedBy(requests, [](const CClubMembershipRequestInfo& r) { return r.m_playerId; });
}

// Replaces both lists together. It does not touch m_tableClubs, so getClubIdOfTable learns nothing
// from this call; setTableClub records that link.
void CClubsCache::setClubTables(std::uint32_t clubId, const std::vector<std::uint32_t>& ownTables,
                                const std::vector<std::uint32_t>& unionTables)
{
    CCriticalSectionLock lock(m_lock);
    CClubEntry& entry = clubEntry(clubId);
    entry.ownTables = ownTables;
    entry.unionTables = unionTables;
}

void CClubsCache::setClubTournaments(std::uint32_t clubId, const std::vector<std::uint32_t>& ownTournaments,
                                     const std::vector<std::uint32_t>& unionTournaments)
{
    CCriticalSectionLock lock(m_lock);
    CClubEntry& entry = clubEntry(clubId);
    entry.ownTournaments = ownTournaments;
    entry.unionTournaments = unionTournaments;
    // The club's lists are what records a tournament's club for getClubIdOfTournament.
    for (const std::uint32_t id : ownTournaments) m_tournamentClubs[id] = clubId;
    // Links are added or overwritten here, never erased, so a tournament that drops out of the
    // lists still resolves to the last club recorded for it.
    for (const std::uint32_t id : unionTournaments) m_tournamentClubs[id] = clubId;
}

// Replaces the requests of this one table and leaves the club's other tables alone.
void CClubsCache::setParticipationRequests(std::uint32_t clubId, std::uint32_t tableId,
                                           const std::vector<CClubTableParticipationRequestInfo>& requests)
{
    CCriticalSectionLock lock(m_lock);
    replaceRequests(clubEntry(clubId).participationRequests, tableId, requests);
}

// Adds or overwrites one player's request without touching the others. Unlike
// setParticipationRequests, it does not create the club, though it does create the map of a table
// that had no requests.
void CClubsCache::updateParticipationRequest(const CClubTableParticipationRequestInfo& request)
{
    CCriticalSectionLock lock(m_lock);
    if (CClubEntry* entry = findClub(request.m_clubId))
        entry->participationRequests[request.m_tableId][request.m_playerId] = request;
}

// Works as setParticipationRequests does, keyed by tournament instead of table.
void CClubsCache::setTournamentRegistrationRequests(std::uint32_t clubId, std::uint32_t tournamentId,
                                                    const std::vector<CClubTournamentRegistrationRequestInfo>& requests)
{
    CCriticalSectionLock lock(m_lock);
    replaceRequests(clubEntry(clubId).registrationRequests, tournamentId, requests);
}

// Appends the id to the end of the chosen list unless that list already has it; the other list is
// not checked. An unknown club is ignored rather than created.
void CClubsCache::addClubTable(std::uint32_t clubId, std::uint32_t tableId, bool unionTable)
{
    CCriticalSectionLock lock(m_lock);
    CClubEntry* entry = findClub(clubId);
    if (entry == nullptr)
        return;
    std::vector<std::uint32_t>& ids = unionTable ? entry->unionTables : entry->ownTables;
    if (std::find(ids.begin(), ids.end(), tableId) == ids.end())
        ids.push_back(tableId);
}

// Searches the clubs until one of them gives the table up and returns that club's id. If table 40
// is in club 3's own list, it is erased there and 3 is returned. The link in m_tableClubs is left
// as it is.
std::uint32_t CClubsCache::removeClubTable(std::uint32_t tableId)
{
    CCriticalSectionLock lock(m_lock);
    for (auto& [clubId, entry] : m_clubs)
    {
        // The union list is searched only when the own list lacks the table, so one call removes
        // at most one entry.
        if (erasedFirst(entry->ownTables, tableId) || erasedFirst(entry->unionTables, tableId))
            return clubId;
    }
    return 0;
}

// This is what fills the map behind getClubIdOfTable; a later call for the same table overwrites
// the club.
void CClubsCache::setTableClub(std::uint32_t tableId, std::uint32_t clubId)
{
    CCriticalSectionLock lock(m_lock);
    m_tableClubs[tableId] = clubId;
}

// Drops the clubs and announces it, while unions, referral lists and the table and tournament
// links stay. Each club that still had lists gets seven notifications carrying its id, followed by
// one NTClubsChanged for the whole cache. With two clubs, one of them without lists, that makes 7
// + 1 = 8.
void CClubsCache::clear()
{
    static constexpr std::int32_t kListNotifications[] = {
        NTClubTablesChanged,  NTClubMembers,          NTClubMembershipRequests,     NTClubTables,
        NTClubTableParticipation, NTClubTournaments, NTClubTournamentRegistrations,
    };
    CCriticalSectionLock lock(m_lock);
    for (auto& [clubId, entry] : m_clubs)
    {
        // A club without lists has nothing to announce on its own; the final NTClubsChanged covers
        // it.
        if (entry->listsEmpty())
            continue;
        entry->clearLists();
        for (const std::int32_t type : kListNotifications)
            m_notifications.push(std::make_unique<CNotification>(type, clubId));
    }
    // The lock is held from the first push to the last, so a reader on another thread waits and
    // then finds the clubs gone.
    m_clubs.clear();
    m_notifications.push(std::make_unique<CNotification>(NTClubsChanged));
}

// ---- Clubs: readers ----

CClubInfo CClubsCache::getClubInfo(std::uint32_t clubId) const
{
    CCriticalSectionLock lock(m_lock);
    // An unknown club yields a default record, which getUnionRoles recognises by an m_id of 0.
    const CClubEntry* entry = findClub(clubId);
    return entry ? entry->record : CClubInfo();
}

std::vector<CClubInfo> CClubsCache::getVisibleClubs() const
{
    CCriticalSectionLock lock(m_lock);
    std::vector<CClubInfo> visible;
    for (const auto& entry : m_clubs)
    {
        if (!entry.second->hidden)
            visible.push_back(entry.second->record);
    }
    return visible;
}

// A result of 0 can mean an unknown club, a money type that is not listed or a real zero amount;
// the caller cannot tell them apart.
std::int64_t CClubsCache::getClubPlayerBalance(std::uint32_t clubId, std::int32_t moneyType) const
{
    CCriticalSectionLock lock(m_lock);
    const CClubEntry* entry = findClub(clubId);
    if (entry == nullptr)
        return 0;
    const auto found = entry->record.m_playerBalanceList.find(moneyType);
    return found == entry->record.m_playerBalanceList.end() ? 0 : found->second;
}

// An unknown club and a player who is not a member both give kNoRole.
std::uint32_t CClubsCache::getMemberRole(std::uint32_t clubId, std::uint32_t playerId) const
{
    CCriticalSectionLock lock(m_lock);
    const CClubEntry* entry = findClub(clubId);
    if (entry == nullptr)
        return CClubTablePlayerInfoEx::kNoRole;
    const auto member = entry->members.find(playerId);
    return member == entry->members.end() ? CClubTablePlayerInfoEx::kNoRole : member->second.m_clubPlayerRole;
}

// Members come back in ascending player id, not in the order received.
std::vector<CClubTablePlayerInfoEx> CClubsCache::getMembers(std::uint32_t clubId) const
{
    CCriticalSectionLock lock(m_lock);
    const CClubEntry* entry = findClub(clubId);
    return entry ? valuesOf(entry->members) : std::vector<CClubTablePlayerInfoEx>();
}

std::vector<CClubMembershipRequestInfo> CClubsCache::getMembershipRequests(std::uint32_t clubId) const
{
    CCriticalSectionLock lock(m_lock);
    const CClubEntry* entry = findClub(clubId);
    return entry ? valuesOf(entry->membershipRequests) : std::vector<CClubMembershipRequestInfo>();
}

// Looks up the club, then the table, and returns an empty list if either is missing. The requests
// are ordered by player id.
std::vector<CClubTableParticipationRequestInfo> CClubsCache::getParticipationRequests(std::uint32_t clubId,
                                                                                      std::uint32_t tableId) const
{
    CCriticalSectionLock lock(m_lock);
    const CClubEntry* entry = findClub(clubId);
    if (entry == nullptr)
        return {};
    const auto table = entry->participationRequests.find(tableId);
    return table == entry->participationRequests.end() ? std::vector<CClubTableParticipationRequestInfo>()
                                                       : valuesOf(table->second);
}

// The tournament counterpart of getParticipationRequests, with the same empty result for a missing
// club or tournament.
std::vector<CClubTournamentRegistrationRequestInfo> CClubsCache::getTournamentRegistrationRequests(
    std::uint32_t clubId, std::uint32_t tournamentId) const
{
    CCriticalSectionLock lock(m_lock);
    const CClubEntry* entry = findClub(clubId);
    if (entry == nullptr)
        return {};
    const auto tournament = entry->registrationRequests.find(tournamentId);
    return tournament == entry->registrationRequests.end() ? std::vector<CClubTournamentRegistrationRequestInfo>()
                                                           : valuesOf(tournament->second);
}

// True as soon as one stored request has m_reviewed unset. An unknown club or a table without
// requests gives false.
bool CClubsCache::hasUnreviewedParticipationRequests(std::uint32_t clubId, std::uint32_t tableId) const
{
    CCriticalSectionLock lock(m_lock);
    const CClubEntry* entry = findClub(clubId);
    if (entry == nullptr)
        return false;
    const auto table = entry->participationRequests.find(tableId);
    if (table == entry->participationRequests.end())
        return false;
    return std::any_of(table->second.begin(), table->second.end(),
                       [](const auto& request) { return !request.second.m_reviewed; });
}

// The club's own tables come first, then the union's. The lists are joined without comparing them,
// so an id present in both appears twice.
std::vector<std::uint32_t> CClubsCache::getClubTableIds(std::uint32_t clubId) const
{
    CCriticalSectionLock lock(m_lock);
    const CClubEntry* entry = findClub(clubId);
    if (entry == nullptr)
        return {};
    std::vector<std::uint32_t> ids = entry->ownTables;
    ids.insert(ids.end(), entry->unionTables.begin(), entry->unionTables.end());
    return ids;
}

// Joined in the same way as the table ids: own tournaments, then union ones.
std::vector<std::uint32_t> CClubsCache::getClubTournamentIds(std::uint32_t clubId) const
{
    CCriticalSectionLock lock(m_lock);
    const CClubEntry* entry = findClub(clubId);
    if (entry == nullptr)
        return {};
    std::vector<std::uint32_t> ids = entry->ownTournaments;
    ids.insert(ids.end(), entry->unionTournaments.begin(), entry->unionTournaments.end());
    return ids;
}

// Answers from the links set by setTableClub, not from the clubs' table lists; 0 means no link was
// recorded.
std::uint32_t CClubsCache::getClubIdOfTable(std::uint32_t tableId) const
{
    CCriticalSectionLock lock(m_lock);
    const auto found = m_tableClubs.find(tableId);
    return found == m_tableClubs.end() ? 0 : found->second;
}

// Answers from the links setClubTournaments records, so it can still name a club after clear(). 0
// means none was recorded.
std::uint32_t CClubsCache::getClubIdOfTournament(std::uint32_t tournamentId) const
{
    CCriticalSectionLock lock(m_lock);
    const auto found = m_tournamentClubs.find(tournamentId);
    return found == m_tournamentClubs.end() ? 0 : found->second;
}

// ---- Unions ----

void CClubsCache::updateUnion(const CClubUnionInfo& record)
{
    CCriticalSectionLock lock(m_lock);
    // Only the record changes; the union's members, membership requests and local time are kept.
    unionEntry(record.m_id).record = record;
}

CClubUnionInfo CClubsCache::getUnionInfo(std::uint32_t unionId) const
{
    CCriticalSectionLock lock(m_lock);
    const CClubUnionEntry* entry = findUnion(unionId);
    return entry ? entry->record : CClubUnionInfo();
}

// An unknown union, or a money type its record does not list, leaves everything unchanged.
void CClubsCache::setUnionBalance(std::uint32_t unionId, std::int32_t moneyType, std::int64_t amount)
{
    CCriticalSectionLock lock(m_lock);
    if (CClubUnionEntry* entry = findUnion(unionId))
        setPresentBalance(entry->record.m_balanceList, moneyType, amount);
}

void CClubsCache::setUnionJackpotBalance(std::uint32_t unionId, std::int32_t /*moneyType*/, std::int64_t amount)
{
    CCriticalSectionLock lock(m_lock);
    // The union keeps one jackpot amount; the message's money type has no place in the record.
    if (CClubUnionEntry* entry = findUnion(unionId))
        entry->record.m_badBeatBrenmoorBoardJackpot = amount;
}

// Stores the time text and the member clubs under one lock, so the two always come from the same
// call. The members are keyed by club id and replace the previous set.
void CClubsCache::setUnionMembers(const CStringUtf8& localNow, std::uint32_t unionId,
                                  const std::vector<CClubInfo>& members)
{
    CCriticalSectionLock lock(m_lock);
    CClubUnionEntry& entry = unionEntry(unionId);
    entry.localNow = localNow;
    entry.members = keyedBy(members, [](const CClubInfo& club) { return club.m_id; });
}

// Keyed by club, so a union keeps one membership request per club.
void CClubsCache::setUnionMembershipRequests(std::uint32_t unionId,
                                             const std::vector<CClubUnionMembershipRequestInfo>& requests)
{
    CCriticalSectionLock lock(m_lock);
    unionEntry(unionId).membershipRequests =
        keyedBy(requests, [](const CClubUnionMembershipRequestInfo& r) { return r.m_clubId; });
}

std::vector<CClubInfo> CClubsCache::getUnionMembers(std::uint32_t unionId) const
{
    CCriticalSectionLock lock(m_lock);
    const CClubUnionEntry* entry = findUnion(unionId);
    return entry ? valuesOf(entry->members) : std::vector<CClubInfo>();
}

std::vector<CClubUnionMembershipRequestInfo> CClubsCache::getUnionMembershipRequests(std::uint32_t unionId) const
{
    CCriticalSectionLock lock(m_lock);
    const CClubUnionEntry* entry = findUnion(unionId);
    return entry ? valuesOf(entry->membershipRequests) : std::vector<CClubUnionMembershipRequestInfo>();
}

// Returns the text last stored by setUnionMembers; it does not advance with the clock. An unknown
// union gives the value a newly built entry starts with.
CStringUtf8 CClubsCache::getUnionLocalTime(std::uint32_t unionId) const
{
    CCriticalSectionLock lock(m_lock);
    const CClubUnionEntry* entry = findUnion(unionId);
    return entry ? entry->localNow : CClubUnionEntry(0).localNow;
}

// Follows the club to its union and on to the union's owner club. For club 5 in union 9 owned by
// club 2, first is club 2's m_playerRole and second is union 9's m_maxRoleForUnionMembers. A step
// that cannot be resolved leaves the roles after it at their starting values. The lock is taken
// separately for each record, so the three copies may reflect different moments.
CClubsCache::UnionRoles CClubsCache::getUnionRoles(std::uint32_t clubId) const
{
    UnionRoles roles{CClubInfo::kNone, CClubUnionInfo::kNone};
    // Each record is copied under the lock on its own, as the readers do.
    const CClubInfo club = getClubInfo(clubId);
    if (club.m_unionId == 0)
        return roles;
    const CClubUnionInfo unionRecord = getUnionInfo(club.m_unionId);
    roles.second = unionRecord.m_maxRoleForUnionMembers;
    // The union is not cached, so there is no owner club to look up and first stays kNone.
    if (unionRecord.m_id == 0)
        return roles;
    const CClubInfo owner = getClubInfo(unionRecord.m_unionOwnerClubId);
    // An owner club that is not cached leaves first at kNone instead of taking a role from a
    // default record.
    if (owner.m_id != 0)
        roles.first = owner.m_playerRole;
    return roles;
}

// ---- Referral lists ----

void CClubsCache::clearReferals(std::uint32_t playerId)
{
    CCriticalSectionLock lock(m_lock);
    // Leaves the player with an empty list, creating it if there was none; addReferal then fills
    // it one record at a time.
    m_referals[playerId].clear();
}

// Keyed by m_rlplr, so a repeated record overwrites the earlier one instead of adding a duplicate.
void CClubsCache::addReferal(std::uint32_t playerId, const CReferalInfo& record)
{
    CCriticalSectionLock lock(m_lock);
    m_referals[playerId][record.m_rlplr] = record;
}

void CClubsCache::clearReferrers(std::uint32_t playerId)
{
    CCriticalSectionLock lock(m_lock);
    m_referrers[playerId].clear();
}

// Keyed by m_rrplr, not m_rlplr as in addReferal, although both maps hold the same record type.
// With the other key, records that share its value would overwrite each other.
void CClubsCache::addReferrer(std::uint32_t playerId, const CReferalInfo& record)
{
    CCriticalSectionLock lock(m_lock);
    m_referrers[playerId][record.m_rrplr] = record;
}

// A player with no list and one whose list was cleared both give an empty result.
std::vector<CReferalInfo> CClubsCache::getReferals(std::uint32_t playerId) const
{
    CCriticalSectionLock lock(m_lock);
    const auto found = m_referals.find(playerId);
    return found == m_referals.end() ? std::vector<CReferalInfo>() : valuesOf(found->second);
}

// Reads m_referrers and, like getReferals, uses find so that asking about an unknown player adds
// no entry.
std::vector<CReferalInfo> CClubsCache::getReferrers(std::uint32_t playerId) const
{
    CCriticalSectionLock lock(m_lock);
    const auto found = m_referrers.find(playerId);
    return found == m_referrers.end() ? std::vector<CReferalInfo>() : valuesOf(found->second);
}

}  // namespace Poker::cdm
