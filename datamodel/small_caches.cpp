/*
 * Holds small sets of lobby data in memory: exchange rates, chat lines with a posting limit,
 * results of player look-ups, tournament subscriptions and session figures. The classes share no
 * state with one another, and look-ups copy their result out under the object's own lock, so later
 * updates don't reach what a caller already has. Some work in steps: a player look-up is
 * registered before its result can be filled in, and a subscription waits as pending until it is
 * settled. Asking whether a chat post is allowed records nothing; the post counts only once it is
 * recorded.
 */
#include "datamodel/small_caches.h"

#include <algorithm>

#include "base/date_time.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/static_tables.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;

namespace
{

constexpr std::size_t kSmallCachesInitialBuckets = 8;

}  // namespace

CStringUtf8 CCurrencyExchangeRateInfoEx::rateText() const
{
    // A precision of 18 still goes through the currency formatter; from 19 on the rate is written
    // as it stands, with no decimal places taken from prec().
    if (prec() < 19)
    {
        Poker::CCurrencyInfo currency;
        currency.setPrec(static_cast<std::int32_t>(prec()));
        currency.setPrecShow(static_cast<std::int32_t>(prec()));
        // Every digit of the precision, and no separator for a whole-number rate.
        return currency.formatAmount(er(), false, true, prec() > 0);
    }
    CStringUtf8 text;
    text << er();
    return text;
}

// Rates sit in two levels, by cf() and then by ct(). A later rate for the same pair replaces the
// earlier one. Only the given direction is stored: a rate from 1 to 2 does not answer a query from
// 2 to 1.
void CExchangeRatesCache::setRate(const Poker::CCurrencyExchangeRateInfo& rate)
{
    CCriticalSectionLock lock(m_lock);
    auto source = m_rates.find(rate.cf());
    if (source == m_rates.end())
    {
        Targets targets(kSmallCachesInitialBuckets);
        targets.max_load_factor(1.0f);
        source = m_rates.emplace(rate.cf(), std::move(targets)).first;
    }
    source->second.insert_or_assign(rate.ct(), CCurrencyExchangeRateInfoEx(rate));
}

// When either level has no match the result is false and `out` keeps what it held.
bool CExchangeRatesCache::getRate(std::uint32_t sourceId, std::uint32_t targetId,
                                  CCurrencyExchangeRateInfoEx& out) const
{
    CCriticalSectionLock lock(m_lock);
    const auto source = m_rates.find(sourceId);
    if (source == m_rates.end())
        return false;
    const auto target = source->second.find(targetId);
    if (target == source->second.end())
        return false;
    out = target->second;
    return true;
}

CChatFloodControl::CChatFloodControl(std::function<std::uint32_t()> playerId,
                                     std::function<bool(std::int32_t)> hasPermission)
    : m_playerId(std::move(playerId)), m_hasPermission(std::move(hasPermission))
{
}

void CChatFloodControl::addMessage(const Poker::CChatMessageInfo& message)
{
    CCriticalSectionLock lock(m_lock);
    // Only the newest line is compared. An earlier message, or an exact repeat of that line, is
    // discarded before it can count as unread; a different message with the same time is kept.
    if (!m_messages.empty())
    {
        const Poker::CChatMessageInfo& last = m_messages.back();
        // Byte-wise: the date-time texts sort as their times do.
        if (last.m_creationTime.compare(message.m_creationTime) > 0 || last == message)
            return;
    }
    m_messages.push_back(message);
    // Unbounded on a busy lobby otherwise: the oldest lines go.
    while (m_messages.size() > kMaxMessages)
    {
        m_messages.pop_front();
        // Counting the dropped lines keeps positions stable: the line at index i has position
        // m_dropped + i, however many have gone before it.
        ++m_dropped;
    }
    // The callback runs while m_lock is held. Without one the own id is taken as 0, so a message
    // from any other author id counts as unread.
    const std::uint32_t self = m_playerId ? m_playerId() : 0;
    if (message.m_authorId != self)
        ++m_unreadCount;
}

std::size_t CChatFloodControl::messageCount() const
{
    CCriticalSectionLock lock(m_lock);
    return m_messages.size();
}

Poker::CChatMessageInfo CChatFloodControl::messageAt(std::size_t index) const
{
    CCriticalSectionLock lock(m_lock);
    return index < m_messages.size() ? m_messages[index] : Poker::CChatMessageInfo();
}

// The index counts from the oldest line still kept, so it shifts whenever lines are dropped;
// linesSince takes a position that does not.
std::vector<Poker::CChatMessageInfo> CChatFloodControl::messagesFrom(std::size_t index) const
{
    CCriticalSectionLock lock(m_lock);
    if (index >= m_messages.size())
        return {};
    return std::vector<Poker::CChatMessageInfo>(m_messages.begin() + static_cast<std::ptrdiff_t>(index),
                                                m_messages.end());
}

// Positions count from the first line ever stored. With 10 dropped and 50 kept, the lines hold
// positions 10 to 59 and `appended` is 60. Position 5 is raised to 10 and yields all 50 lines;
// position 58 starts at index 48 and yields two; 60 or more yields none, with `first` set to 60.
CChatFloodControl::LinesSince CChatFloodControl::linesSince(std::size_t position) const
{
    CCriticalSectionLock lock(m_lock);
    LinesSince since;
    since.dropped = m_dropped;
    since.appended = m_dropped + m_messages.size();
    since.first = std::max(position, m_dropped);
    if (since.first < since.appended)
        since.lines.assign(m_messages.begin() + static_cast<std::ptrdiff_t>(since.first - m_dropped), m_messages.end());
    else
        since.first = since.appended;
    return since;
}

std::size_t CChatFloodControl::droppedCount() const
{
    CCriticalSectionLock lock(m_lock);
    return m_dropped;
}

std::uint32_t CChatFloodControl::getCount() const
{
    CCriticalSectionLock lock(m_lock);
    return m_unreadCount;
}

// Only the unread count restarts; the lines, their positions and the post times stay.
void CChatFloodControl::reset()
{
    CCriticalSectionLock lock(m_lock);
    m_unreadCount = 0;
}

bool CChatFloodControl::canPost() const
{
    // With no permission callback set, posting is refused.
    if (!m_hasPermission || !m_hasPermission(kChatPermission))
        return false;
    return remainingBlockSeconds() == 0;
}

std::uint32_t CChatFloodControl::remainingBlockSeconds() const
{
    if (m_postTimes.size() < kPostWindow)
        return 0;
    // recordPost keeps at most kPostWindow times, so front to back spans exactly the last
    // kPostWindow posts. A block applies only when they fit within kPostWindowSeconds, and it runs
    // from the newest of them.
    const double spread = static_cast<double>(m_postTimes.back() - m_postTimes.front()) / 1000.0;
    if (spread > kPostWindowSeconds)
        return 0;
    const double elapsed = static_cast<double>(Poker::clockTicks() - m_postTimes.back()) / 1000.0;
    const double remaining = kBlockSeconds - elapsed;
    // The fraction is cut off: 2.7 seconds left reads as 2, and less than one second reads as 0,
    // which canPost takes as free.
    return remaining > 0 ? static_cast<std::uint32_t>(remaining) : 0;
}

void CChatFloodControl::recordPost()
{
    m_postTimes.push_back(Poker::clockTicks());
    while (m_postTimes.size() > kPostWindow) m_postTimes.pop_front();
}

// Adding (5, 1), (5, 2) and (5, 1) again leaves one table 5 with entries 1 and 2, in order of
// first arrival.
void CPlayerTablesEntry::addTableEntry(std::uint32_t tableId, std::uint32_t entryIndex)
{
    for (CPlayerTableEntries& table : tables)
    {
        if (table.tableId != tableId)
            continue;
        if (std::find(table.entries.begin(), table.entries.end(), entryIndex) == table.entries.end())
            table.entries.push_back(entryIndex);
        return;
    }
    tables.push_back({tableId, {entryIndex}});
}

void CPlayerTablesLookups::addRequest(std::uint32_t requestId)
{
    CCriticalSectionLock lock(m_lock);
    CPlayerTablesEntry entry;
    entry.requestId = requestId;
    m_entries.push_back(std::move(entry));
}

// The request must have been added before, since a result with an unknown id is ignored. Pairs are
// merged into what the entry already holds.
void CPlayerTablesLookups::setResult(std::uint32_t requestId, std::uint32_t playerId,
                                     const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs)
{
    CCriticalSectionLock lock(m_lock);
    for (CPlayerTablesEntry& entry : m_entries)
    {
        if (entry.requestId != requestId)
            continue;
        entry.playerId = playerId;
        for (const auto& [tableId, entryIndex] : pairs) entry.addTableEntry(tableId, entryIndex);
        return;
    }
}

// One player may have been looked up by several requests. Their tables are united: 5 with {1} and
// 5 with {1, 2} give 5 with {1, 2}.
CPlayerTablesEntry CPlayerTablesLookups::getPlayerTables(std::uint32_t playerId) const
{
    CCriticalSectionLock lock(m_lock);
    CPlayerTablesEntry merged;
    merged.playerId = playerId;
    for (const CPlayerTablesEntry& entry : m_entries)
    {
        if (entry.playerId != playerId)
            continue;
        for (const CPlayerTableEntries& table : entry.tables)
            for (const std::uint32_t index : table.entries) merged.addTableEntry(table.tableId, index);
    }
    return merged;
}

CPlayerTablesEntry CPlayerTablesLookups::getRequestEntry(std::uint32_t requestId) const
{
    CCriticalSectionLock lock(m_lock);
    for (const CPlayerTablesEntry& entry : m_entries)
        if (entry.requestId == requestId)
            return entry;
    return CPlayerTablesEntry();
}

// Pending requesters do not count here; followed() counts them too.
bool CTournamentSubscribers::contains(std::uint32_t tournamentId) const
{
    CCriticalSectionLock lock(m_lock);
    return m_subscribers.count(tournamentId) != 0;
}

void CTournamentSubscribers::add(std::uint32_t tournamentId, void* requester)
{
    CCriticalSectionLock lock(m_lock);
    m_subscribers[tournamentId].insert(requester);
}

namespace
{

// Whether the requester was in the tournament's set; the key goes with its last requester.
bool eraseRequester(std::map<std::uint32_t, std::set<void*>>& sets, std::uint32_t tournamentId, void* requester)
{
    const auto found = sets.find(tournamentId);
    if (found == sets.end())
        return false;
    const bool erased = found->second.erase(requester) != 0;
    // An empty set must not stay behind: contains() and followed() test only whether the key
    // exists.
    if (found->second.empty())
        sets.erase(found);
    return erased;
}

}  // namespace

bool CTournamentSubscribers::followed(std::uint32_t tournamentId) const
{
    CCriticalSectionLock lock(m_lock);
    return m_subscribers.count(tournamentId) != 0 || m_pending.count(tournamentId) != 0;
}

void CTournamentSubscribers::addPending(std::uint32_t tournamentId, void* requester)
{
    CCriticalSectionLock lock(m_lock);
    m_pending[tournamentId].insert(requester);
}

void CTournamentSubscribers::settle(std::uint32_t tournamentId, void* requester, bool subscribed)
{
    CCriticalSectionLock lock(m_lock);
    // The requester leaves the pending set whatever the outcome. If remove() took it out in the
    // meantime, a late success finds nothing pending and does not subscribe it again.
    if (eraseRequester(m_pending, tournamentId, requester) && subscribed)
        m_subscribers[tournamentId].insert(requester);
}

void CTournamentSubscribers::remove(std::uint32_t tournamentId, void* requester)
{
    CCriticalSectionLock lock(m_lock);
    eraseRequester(m_subscribers, tournamentId, requester);
    eraseRequester(m_pending, tournamentId, requester);
}

std::set<void*> CTournamentSubscribers::requesters(std::uint32_t tournamentId) const
{
    CCriticalSectionLock lock(m_lock);
    const auto found = m_subscribers.find(tournamentId);
    return found == m_subscribers.end() ? std::set<void*>() : found->second;
}

void CLobbyStats::clear()
{
    *this = CLobbyStats();
}

CLobbySessionState::CLobbySessionState() : m_sessionStart(zad::base::zeroDateTime()) {}

// The session start, the started mark, the counter and the initial balances survive this, as does
// the time of the last lobby update.
void CLobbySessionState::reset()
{
    CCriticalSectionLock lock(m_lock);
    m_flag = false;
    m_lobbyStats.clear();
}

void CLobbySessionState::markSessionStarted()
{
    CCriticalSectionLock lock(m_lock);
    m_sessionStarted = true;
    m_counter = 0;
    // Only the first login sets the start time; later ones keep it but still set the counter back
    // to 0.
    if (m_sessionStart == zad::base::zeroDateTime())
        m_sessionStart = zad::base::utcNowAsString();
}

bool CLobbySessionState::isSessionStarted() const
{
    CCriticalSectionLock lock(m_lock);
    return m_sessionStarted;
}

CStringUtf8 CLobbySessionState::sessionStart() const
{
    CCriticalSectionLock lock(m_lock);
    return m_sessionStart;
}

bool CLobbySessionState::hasInitialBalance(std::int32_t moneyType) const
{
    CCriticalSectionLock lock(m_lock);
    return m_initialBalances.count(moneyType) != 0;
}

void CLobbySessionState::setInitialBalance(std::int32_t moneyType, std::int64_t amount)
{
    CCriticalSectionLock lock(m_lock);
    m_initialBalances[moneyType] = amount;
}

// An unset money type also gives 0; hasInitialBalance tells it from a stored 0.
std::int64_t CLobbySessionState::initialBalance(std::int32_t moneyType) const
{
    CCriticalSectionLock lock(m_lock);
    const auto found = m_initialBalances.find(moneyType);
    return found == m_initialBalances.end() ? 0 : found->second;
}

bool CLobbySessionState::flag() const
{
    CCriticalSectionLock lock(m_lock);
    return m_flag;
}

void CLobbySessionState::setFlag(bool value)
{
    CCriticalSectionLock lock(m_lock);
    m_flag = value;
}

std::uint32_t CLobbySessionState::counter() const
{
    CCriticalSectionLock lock(m_lock);
    return m_counter;
}

void CLobbySessionState::setCounter(std::uint32_t value)
{
    CCriticalSectionLock lock(m_lock);
    m_counter = value;
}

CLobbyStats CLobbySessionState::lobbyStats() const
{
    CCriticalSectionLock lock(m_lock);
    return m_lobbyStats;
}

void CLobbySessionState::setLobbyStats(const CLobbyStats& stats)
{
    CCriticalSectionLock lock(m_lock);
    m_lobbyStats = stats;
    // Stamped under the same lock as the figures, so the time is stored together with them.
    m_lastLobbyUpdate = zad::base::utcNowAsString();
}

CStringUtf8 CLobbySessionState::lastLobbyUpdate() const
{
    CCriticalSectionLock lock(m_lock);
    return m_lastLobbyUpdate;
}

}  // namespace Poker::cdm
