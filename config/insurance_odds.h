#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "base/configurable.h"

namespace Poker
{

// All-in insurance odds ("insurance-odds"): per game type and all-in-or-fold flag, the odds by
// number of outs. Odds are held at single precision. Read in place: a failure keeps the tables
// stored before it.
class CInsuranceOdds : public zad::base::config::IConfigurable
{
public:
    using Key = std::pair<std::int32_t, bool>;
    using OutsMap = std::map<std::uint32_t, double>;
    using Map = std::map<Key, OutsMap>;

    void configure(const zad::base::xml::CXmlElem& element) override;
    void setDefaults() override;
    // Odds are written with "%g".
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;
    void write(zad::base::xml::CXmlWriter& writer) { writeConfig(writer); }

    // The odds of the greatest listed outs from 1 up to `outs`; -1.0 when the key has no table,
    // outs is 0 or no such outs is listed.
    double odds(std::int32_t gameType, std::uint32_t outs, bool allinOrFold) const;
    double oddsFor(std::int32_t gameType, std::uint32_t outs, bool allinOrFold) const
    {
        return odds(gameType, outs, allinOrFold);
    }

    const Map& tables() const noexcept { return m_odds; }

private:
    Map m_odds;
};

}  // namespace Poker
