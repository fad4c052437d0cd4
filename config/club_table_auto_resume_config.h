#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "base/configurable.h"

namespace Poker
{

// For ranges of player counts (from, to), the player counts offered for resuming a club table
// automatically ("club-table-auto-resume-num-players"). Read in place: a failure keeps the
// ranges stored before it.
class CClubTableAutoResumeConfig : public zad::base::config::IConfigurable
{
public:
    using Range = std::pair<std::uint32_t, std::uint32_t>;
    using Map = std::map<Range, std::vector<std::uint32_t>>;

    CClubTableAutoResumeConfig();

    void configure(const zad::base::xml::CXmlElem& element) override;
    // Puts back the four default ranges, replacing their lists; other ranges stay.
    void setDefaults() override;
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;
    void write(zad::base::xml::CXmlWriter& writer) { writeConfig(writer); }

    const Map& ranges() const noexcept { return m_ranges; }

private:
    Map m_ranges;
};

}  // namespace Poker
