#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/configurable.h"
#include "base/string_utf8.h"

namespace Poker
{

// Buy-in limits, in units, for a unit cost range (bounds inclusive).
struct CChineseTableCashEntry
{
    std::int64_t unitCostFrom = 0;
    std::int64_t unitCostTo = 0;
    double minUnits = 0.0;
    double maxUnits = 0.0;
};

bool operator==(const CChineseTableCashEntry& a, const CChineseTableCashEntry& b);
bool operator!=(const CChineseTableCashEntry& a, const CChineseTableCashEntry& b);

// The Chinese-poker form of a named set of buy-in limits ("chinese-table-cash-item"): entries
// by unit cost and the default pair. Read in the replace style.
class CChineseTableCashConfig : public zad::base::config::IConfigurable
{
public:
    static constexpr double kDefaultMinUnits = 100.0;
    static constexpr double kDefaultMaxUnits = -1.0;

    CChineseTableCashConfig() = default;

    void configure(const zad::base::xml::CXmlElem& element) override;
    void setDefaults() override;
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;
    void write(zad::base::xml::CXmlWriter& writer) { writeConfig(writer); }

    // (minimum units, maximum units) of the first entry whose range holds the unit cost; every
    // further match is warned about. The default pair when none matches.
    std::pair<double, double> findEntry(std::int64_t unitCost) const;

    const zad::base::CStringUtf8& name() const noexcept { return m_name; }
    double defaultMinUnits() const noexcept { return m_defaultMinUnits; }
    double defaultMaxUnits() const noexcept { return m_defaultMaxUnits; }
    const std::vector<CChineseTableCashEntry>& entries() const noexcept { return m_entries; }

private:
    double m_defaultMinUnits = kDefaultMinUnits;
    double m_defaultMaxUnits = kDefaultMaxUnits;
    std::vector<CChineseTableCashEntry> m_entries;
    zad::base::CStringUtf8 m_name = "Default";
};

}  // namespace Poker
