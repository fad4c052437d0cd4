#pragma once

#include <cstdint>
#include <vector>

#include "base/configurable.h"

namespace Poker
{

// Insurance limits for one number of players in the hand.
struct CInsurancePlayersEntry
{
    std::uint32_t numPlayers = 0;
    std::uint32_t maxUsedOuts = 14;
    std::uint32_t maxAllowedPots = 1;
};

bool operator==(const CInsurancePlayersEntry& a, const CInsurancePlayersEntry& b);
bool operator!=(const CInsurancePlayersEntry& a, const CInsurancePlayersEntry& b);

// Insurance limits by number of players ("insurance-players"). Read in place: a failure keeps
// the entries stored before it; the two limits of an entry fall back to 14 and 1.
class CInsurancePlayersConfig : public zad::base::config::IConfigurable
{
public:
    CInsurancePlayersConfig();

    void configure(const zad::base::xml::CXmlElem& element) override;
    void setDefaults() override;
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;
    void write(zad::base::xml::CXmlWriter& writer) { writeConfig(writer); }

    // MaxUsedOuts of the first entry for that number of players; 0 when none is listed.
    std::uint32_t maxUsedOuts(std::uint32_t numPlayers) const;

    const std::vector<CInsurancePlayersEntry>& entries() const noexcept { return m_entries; }

private:
    std::vector<CInsurancePlayersEntry> m_entries;
};

}  // namespace Poker
