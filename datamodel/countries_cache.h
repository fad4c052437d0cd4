#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "protocol/records/country_info.h"

namespace Poker::cdm
{

// The countries the lobby offers, found by id, by code or by name, for the registration, address
// and tournament windows. The lobby handler fills it on the worker thread; answers are copies.
class CCountriesCache : private zad::base::NoCopy
{
public:
    // Replaces the whole list. A country without a name is skipped; one without a code is found
    // by id only.
    void setCountries(const std::vector<Poker::CCountryInfo>& countries);
    // Every country, by ascending id.
    std::vector<Poker::CCountryInfo> getCountries() const;
    // A default country (id 0, minimum age 18) when nothing matches.
    Poker::CCountryInfo getCountryInfo(std::uint32_t id) const;
    // The code and the name are compared upper-cased.
    Poker::CCountryInfo getCountryByCode(const zad::base::CStringUtf8& code) const;
    Poker::CCountryInfo getCountryByName(const zad::base::CStringUtf8& name) const;
    bool isEmpty() const;
    // The order of country choosers: id 0 first, then ids the cache does not hold (by number),
    // then the held countries by name.
    bool lessByName(std::uint32_t a, std::uint32_t b) const;

private:
    Poker::CCountryInfo byKey(const std::map<zad::base::CStringUtf8, std::uint32_t>& map,
                              const zad::base::CStringUtf8& text) const;

    mutable zad::base::CCriticalSection m_lock;
    std::map<std::uint32_t, Poker::CCountryInfo> m_byId;
    std::map<zad::base::CStringUtf8, std::uint32_t> m_byCode;
    std::map<zad::base::CStringUtf8, std::uint32_t> m_byName;
};

}  // namespace Poker::cdm
