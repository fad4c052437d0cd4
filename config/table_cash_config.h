#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/configurable.h"
#include "base/string_utf8.h"

namespace Poker
{

// Buy-in limits, in big blinds, for one pot type and a big blind range (bounds inclusive).
struct CTableCashEntry
{
    std::int32_t potType = 0;
    std::int64_t bbFrom = 0;
    std::int64_t bbTo = 0;
    double minRate = 0.0;
    double maxRate = 0.0;
};

bool operator==(const CTableCashEntry& a, const CTableCashEntry& b);
bool operator!=(const CTableCashEntry& a, const CTableCashEntry& b);

// One named set of cash-table buy-in limits ("table-cash-item" of a "table-cash-table"): the
// entries by pot type and big blind, and the default pair for a table no entry covers. Read in
// the replace style: a failure leaves the record as it was.
class CTableCashConfig : public zad::base::config::IConfigurable
{
public:
    static constexpr double kDefaultMinRate = 10.0;
    static constexpr double kDefaultMaxRate = -1.0;

    CTableCashConfig() = default;

    void configure(const zad::base::xml::CXmlElem& element) override;
    void setDefaults() override;
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;
    void write(zad::base::xml::CXmlWriter& writer) { writeConfig(writer); }

    // (minimum rate, maximum rate) of the first entry for the pot type whose range holds the
    // big blind; every further match is warned about. The default pair when none matches.
    std::pair<double, double> findEntry(std::int32_t potType, std::int64_t bigBlind) const;

    const zad::base::CStringUtf8& name() const noexcept { return m_name; }
    double defaultMinRate() const noexcept { return m_defaultMinRate; }
    double defaultMaxRate() const noexcept { return m_defaultMaxRate; }
    const std::vector<CTableCashEntry>& entries() const noexcept { return m_entries; }

private:
    double m_defaultMinRate = kDefaultMinRate;
    double m_defaultMaxRate = kDefaultMaxRate;
    std::vector<CTableCashEntry> m_entries;
    zad::base::CStringUtf8 m_name = "Default";
};

}  // namespace Poker
