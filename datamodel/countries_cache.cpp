/*
 * Keeps one map of full country records by id and two indexes that turn an upper-cased code or
 * name into an id. A refill rebuilds all three together, and a text lookup goes through an index
 * to the id and then to the record. One lock guards the maps.
 */
#include "datamodel/countries_cache.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;

void CCountriesCache::setCountries(const std::vector<Poker::CCountryInfo>& countries)
{
    CCriticalSectionLock lock(m_lock);
    // Clearing and refilling happen under one hold of the lock, so a reader gets the old list or
    // the new one, not a half-filled mix.
    m_byId.clear();
    m_byCode.clear();
    m_byName.clear();
    for (const Poker::CCountryInfo& country : countries)
    {
        if (country.m_name.empty())
            continue;
        // A later country with the same code or name takes the key over.
        if (!country.m_isoCode.empty())
        {
            m_byCode[country.m_isoCode.toUpper()] = country.m_id;
            m_byName[country.m_name.toUpper()] = country.m_id;
        }
        m_byId[country.m_id] = country;
    }
}

std::vector<Poker::CCountryInfo> CCountriesCache::getCountries() const
{
    CCriticalSectionLock lock(m_lock);
    std::vector<Poker::CCountryInfo> countries;
    for (const auto& entry : m_byId)
        countries.push_back(entry.second);
    return countries;
}

Poker::CCountryInfo CCountriesCache::getCountryInfo(std::uint32_t id) const
{
    CCriticalSectionLock lock(m_lock);
    auto found = m_byId.find(id);
    return found == m_byId.end() ? Poker::CCountryInfo() : found->second;
}

Poker::CCountryInfo CCountriesCache::byKey(const std::map<CStringUtf8, std::uint32_t>& map,
                                           const CStringUtf8& text) const
{
    CCriticalSectionLock lock(m_lock);
    auto key = map.find(text.toUpper());
    if (key == map.end())
        return Poker::CCountryInfo();
    auto found = m_byId.find(key->second);
    return found == m_byId.end() ? Poker::CCountryInfo() : found->second;
}

Poker::CCountryInfo CCountriesCache::getCountryByCode(const CStringUtf8& code) const
{
    // Only a reference to the index is passed here; its contents are first read in byKey, under
    // the lock taken there.
    return byKey(m_byCode, code);
}

Poker::CCountryInfo CCountriesCache::getCountryByName(const CStringUtf8& name) const
{
    return byKey(m_byName, name);
}

bool CCountriesCache::isEmpty() const
{
    CCriticalSectionLock lock(m_lock);
    return m_byId.empty();
}

bool CCountriesCache::lessByName(std::uint32_t a, std::uint32_t b) const
{
    if (a == b)
        return false;
    if (a == 0)
        return true;
    if (b == 0)
        return false;
    CCriticalSectionLock lock(m_lock);
    auto first = m_byId.find(a);
    auto second = m_byId.find(b);
    bool knowsA = first != m_byId.end();
    bool knowsB = second != m_byId.end();
    // With 5 \"Chile\" and 9 \"Austria\" held, the ids 5, 7, 0, 9 sort as 0, 7, 9, 5. Two held
    // countries with equal names compare as equivalent, since neither is less.
    if (!knowsA && !knowsB)
        return a < b;
    if (!knowsA)
        return true;
    if (!knowsB)
        return false;
    return first->second.m_name < second->second.m_name;
}

}  // namespace Poker::cdm
