// The tournaments cache's merge of received records: the short lobby record, the extended
// record, and the lobby and club lists that retire tournaments.

#include <string>
#include <unordered_set>

#include "config/poker_configuration.h"
#include "datamodel/tournaments_cache.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;

namespace
{

bool tournamentUpdatesAnonymizeNames()
{
    return Poker::common::CPokerConfiguration::instance()->anonymizeTablesAndTournamentsName();
}

// Position of a state in the tournament's life; 0 for 'C' and letters outside it.
int stateRank(std::int32_t state)
{
    switch (state)
    {
    case 'A':
        return 1;
    case 'G':
        return 2;
    case 'S':
        return 3;
    case 'R':
        return 4;
    case 'D':
        return 5;
    default:
        return 0;
    }
}

// An unsigned 32-bit decimal number after optional leading white space; anything else (a sign,
// another character, no digit, a value past 32 bits) is no number.
bool readPrefixNumber(const std::string& text, std::uint32_t& value)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r' ||
                                text[at] == '\v' || text[at] == '\f'))
        ++at;
    if (at == text.size())
        return false;
    std::uint64_t number = 0;
    for (; at < text.size(); ++at)
    {
        const char c = text[at];
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
        if (number > 0xFFFFFFFFull)
            return false;
    }
    value = static_cast<std::uint32_t>(number);
    return true;
}

}  // namespace

bool CTournamentsCache::isStateNotBehind(std::int32_t cached, std::int32_t received)
{
    if (cached == 'C' || received == 'C')
        return true;
    const int cachedRank = stateRank(cached);
    const int receivedRank = stateRank(received);
    if (cachedRank == 0 || receivedRank == 0)
        return true;
    return receivedRank >= cachedRank;
}

void CTournamentsCache::normaliseColorMark(Poker::CTournamentInfo& record)
{
    const std::string text(record.m_colorMark.c_str(), record.m_colorMark.size());
    const std::size_t hash = text.find('#');
    if (text.empty() || hash == std::string::npos)
        return;
    const std::string prefix = text.substr(0, hash);
    const std::string colour = text.substr(hash + 1);
    std::string field;
    // An unreadable prefix counts as none: the rest of the record, and of its list, still apply.
    std::uint32_t number = 0;
    if (!prefix.empty() && readPrefixNumber(prefix, number) && number != 0)
        field = prefix + "#";
    if (!colour.empty() && colour != "000000" && colour != "00000000")
    {
        if (field.empty())
            field = "#";
        field += colour;
    }
    // Cut from a valid UTF-8 text at an ASCII byte: both halves stay valid.
    record.m_colorMark = CStringUtf8(field.data(), field.size());
}

void CTournamentsCache::applyTournamentInfoLocked(const Poker::CTournamentInfo& record)
{
    if ((record.m_updateFlag == Poker::CTournamentInfo::kUpdateUnchanged))
        return;
    CTournamentEntry& entry = findOrCreateTournament(record.m_id);
    if (!entry.hasDetails || isStateNotBehind(entry.record.m_state, record.m_state))
    {
        const CStringUtf8 grantTicketTName = entry.record.m_grantTicketTName;
        const std::uint32_t sticky = entry.hasDetails ? (entry.record.m_flags & kStickyFlags) : 0;
        static_cast<Poker::CTournamentInfo&>(entry.record) = record;
        if (entry.record.m_grantTicketTName.empty() && !grantTicketTName.empty())
            entry.record.m_grantTicketTName = grantTicketTName;
        if (entry.record.m_state != 'D' && entry.record.m_state != 'C')
            entry.record.m_flags |= sticky;
        normaliseColorMark(entry.record);
        if (tournamentUpdatesAnonymizeNames())
            entry.record.m_name = CStringUtf8();
    }
    entry.removed = false;
}

void CTournamentsCache::applyTournamentInfo(const Poker::CTournamentInfo& record)
{
    CCriticalSectionLock lock(m_lock);
    applyTournamentInfoLocked(record);
}

void CTournamentsCache::applyTournamentInfoEx(const Poker::CTournamentInfoEx& record)
{
    if ((record.m_updateFlag == Poker::CTournamentInfo::kUpdateUnchanged))
        return;
    CCriticalSectionLock lock(m_lock);
    CTournamentEntry& entry = findOrCreateTournament(record.m_id);
    const CStringUtf8 grantTicketTName = entry.record.m_grantTicketTName;
    entry.record = record;
    entry.hasDetails = true;
    if (entry.record.m_grantTicketTName.empty() && !grantTicketTName.empty())
        entry.record.m_grantTicketTName = grantTicketTName;
    normaliseColorMark(entry.record);
    if (tournamentUpdatesAnonymizeNames())
        entry.record.m_name = CStringUtf8();
}

void CTournamentsCache::applyTournamentsList(const std::vector<Poker::CTournamentInfo>& list, std::uint32_t clubId,
                                             const std::vector<std::uint32_t>& candidates)
{
    CCriticalSectionLock lock(m_lock);
    std::unordered_set<std::uint32_t> listed;
    listed.reserve(list.size());
    for (const Poker::CTournamentInfo& record : list)
    {
        CTournamentEntry* entry = find(record.m_id);
        if (entry == nullptr || !(record.m_updateFlag == Poker::CTournamentInfo::kUpdateUnchanged))
            applyTournamentInfoLocked(record);
        if (CTournamentEntry* cached = find(record.m_id))
            cached->removed = false;
        listed.insert(record.m_id);
    }
    for (std::uint32_t id : candidates)
    {
        if (listed.count(id) != 0)
            continue;
        const CTournamentEntry* entry = find(id);
        // The lobby list never retires a club's tournament, nor a club list another club's.
        if (entry != nullptr && entry->record.m_club == clubId)
            markTournamentRemoved(id);
    }
}

}  // namespace Poker::cdm
