#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/configurable.h"

namespace Poker
{

// One money type with the club money type that stands for it inside clubs, and whether clubs
// and unions may be created with it and at what cost.
struct CClubMoneyEntry
{
    std::int32_t moneyType = '_';
    std::int32_t clubMoneyType = '_';
    bool clubCreation = false;
    std::int64_t clubCreationAmount = 0;
    bool unionCreation = false;
    std::int64_t unionCreationAmount = 0;
};

bool operator==(const CClubMoneyEntry& a, const CClubMoneyEntry& b);
bool operator!=(const CClubMoneyEntry& a, const CClubMoneyEntry& b);

// The club money table of the client configuration ("club-money-table"): pairs each money type
// with its club money type. Read in place: a failure keeps the entries stored before it. The
// maps are never emptied, so pairs that an element does not name keep their earlier values.
class CClubMoneyTableConfig : public zad::base::config::IConfigurable
{
public:
    CClubMoneyTableConfig();

    void configure(const zad::base::xml::CXmlElem& element) override;
    void setDefaults() override;
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;
    void write(zad::base::xml::CXmlWriter& writer) { writeConfig(writer); }

    // The money type paired with the club money type letter, '_' when none is.
    std::int32_t moneyTypeOf(std::int32_t clubMoneyType) const;
    // The same look-up under the name the table windows use.
    std::int32_t entry(std::int32_t clubMoneyType) const { return moneyTypeOf(clubMoneyType); }

    const std::vector<CClubMoneyEntry>& entries() const noexcept { return m_entries; }
    const std::unordered_map<std::int32_t, std::int32_t>& clubToMoney() const noexcept
    {
        return m_clubToMoney;
    }
    const std::unordered_map<std::int32_t, std::int32_t>& moneyToClub() const noexcept
    {
        return m_moneyToClub;
    }

private:
    void add(const CClubMoneyEntry& entry);

    std::vector<CClubMoneyEntry> m_entries;
    std::unordered_map<std::int32_t, std::int32_t> m_clubToMoney;
    std::unordered_map<std::int32_t, std::int32_t> m_moneyToClub;
};

}  // namespace Poker
