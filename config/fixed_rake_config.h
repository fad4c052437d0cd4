#pragma once

#include <cstdint>
#include <vector>

#include "base/configurable.h"

namespace Poker
{

// The rake part for tables with players min to max.
struct CFixedRakeEntry
{
    std::uint32_t playersMin = 0;
    std::uint32_t playersMax = 0;
    double rakePart = 0.0;
};

// The cap part for low bets from min to max.
struct CFixedRakeCapEntry
{
    std::int64_t lowBetMin = 0;
    std::int64_t lowBetMax = 0;
    double capPart = 0.0;
};

bool operator==(const CFixedRakeEntry& a, const CFixedRakeEntry& b);
bool operator!=(const CFixedRakeEntry& a, const CFixedRakeEntry& b);
bool operator==(const CFixedRakeCapEntry& a, const CFixedRakeCapEntry& b);
bool operator!=(const CFixedRakeCapEntry& a, const CFixedRakeCapEntry& b);

// Fixed rake rules ("fixed-rake"): the rake part by number of players and the cap part by low
// bet, each with a default. Read in the replace style: a failure leaves the record as it was.
class CFixedRakeConfig : public zad::base::config::IConfigurable
{
public:
    static constexpr double kDefaultRakePart = 0.01;
    static constexpr double kDefaultCapPart = 1.0;

    void configure(const zad::base::xml::CXmlElem& element) override;
    void setDefaults() override;
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;
    void write(zad::base::xml::CXmlWriter& writer) { writeConfig(writer); }

    double defaultRakePart() const noexcept { return m_defaultRakePart; }
    double defaultCapPart() const noexcept { return m_defaultCapPart; }
    const std::vector<CFixedRakeEntry>& rakeEntries() const noexcept { return m_rakeEntries; }
    const std::vector<CFixedRakeCapEntry>& capEntries() const noexcept { return m_capEntries; }

private:
    double m_defaultRakePart = kDefaultRakePart;
    double m_defaultCapPart = kDefaultCapPart;
    std::vector<CFixedRakeEntry> m_rakeEntries;
    std::vector<CFixedRakeCapEntry> m_capEntries;
};

}  // namespace Poker
