#include "datamodel/server_info_list.h"

#include <algorithm>

#include "base/date_time.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;

namespace
{

CServerInfoEntry defaultEntry()
{
    CServerInfoEntry entry;
    entry.updateTime = zad::base::zeroDateTime();
    return entry;
}

template <class Entries, class Match>
CServerInfoEntry firstOf(const Entries& entries, Match match)
{
    auto found = std::find_if(entries.begin(), entries.end(), match);
    return found == entries.end() ? defaultEntry() : *found;
}

}  // namespace

void CServerInfoList::update(const Poker::CServerInfo& info, const CStringUtf8& kind, const CServerAddress& address)
{
    const CStringUtf8 now = zad::base::utcNowAsString();
    CCriticalSectionLock lock(m_lock);
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [&info](const CServerInfoEntry& entry) { return entry.m_id == info.m_id; });
    if (found == m_entries.end())
    {
        m_entries.push_back(defaultEntry());
        found = m_entries.end() - 1;
    }
    static_cast<Poker::CServerInfo&>(*found) = info;
    found->updateTime = now;
    found->kind = kind;
    found->address = address;
}

CServerInfoEntry CServerInfoList::findById(std::uint32_t serverId) const
{
    CCriticalSectionLock lock(m_lock);
    return firstOf(m_entries, [serverId](const CServerInfoEntry& entry) { return entry.m_id == serverId; });
}

CServerInfoEntry CServerInfoList::findByKind(const CStringUtf8& kind) const
{
    CCriticalSectionLock lock(m_lock);
    return firstOf(m_entries, [&kind](const CServerInfoEntry& entry) { return entry.kind == kind; });
}

CServerInfoEntry CServerInfoList::findByAddress(const CServerAddress& address) const
{
    CCriticalSectionLock lock(m_lock);
    return firstOf(m_entries, [&address](const CServerInfoEntry& entry) { return entry.address == address; });
}

CServerInfoEntry CServerInfoList::findByGameType(std::int32_t gameType) const
{
    CCriticalSectionLock lock(m_lock);
    return firstOf(m_entries, [gameType](const CServerInfoEntry& entry) {
        return entry.kind == "game" &&
               std::find(entry.m_gameTypes.begin(), entry.m_gameTypes.end(), gameType) != entry.m_gameTypes.end();
    });
}

CServerInfoEntry CServerInfoList::getCurrent() const
{
    CCriticalSectionLock lock(m_lock);
    return firstOf(m_entries,
                   [](const CServerInfoEntry& entry) { return entry.kind == "game" && entry.m_isAppServer; });
}

void CServerInfoList::clearAppServerFlags()
{
    CCriticalSectionLock lock(m_lock);
    for (CServerInfoEntry& entry : m_entries)
        entry.m_isAppServer = false;
}

void CServerInfoList::setState(const CServerAddress& address, std::int32_t state)
{
    CCriticalSectionLock lock(m_lock);
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [&address](const CServerInfoEntry& entry) { return entry.address == address; });
    if (found != m_entries.end())
        found->state = state;
}

std::size_t CServerInfoList::size() const
{
    CCriticalSectionLock lock(m_lock);
    return m_entries.size();
}

}  // namespace Poker::cdm
