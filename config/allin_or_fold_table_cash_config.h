#pragma once

#include <cstdint>
#include <vector>

#include "base/configurable.h"

namespace Poker
{

// The all-in-or-fold buy-in rate for one pot type and a big blind range.
struct CAllinOrFoldCashEntry
{
    std::int32_t potType = 0;
    std::int64_t bbFrom = 0;
    std::int64_t bbTo = 0;
    double rate = 0.0;
};

bool operator==(const CAllinOrFoldCashEntry& a, const CAllinOrFoldCashEntry& b);
bool operator!=(const CAllinOrFoldCashEntry& a, const CAllinOrFoldCashEntry& b);

// Buy-in rates of all-in-or-fold cash tables: a default rate and entries by pot type and big
// blind range. Read in the replace style; the client configuration does not hand it an element.
class CAllinOrFoldTableCashConfig : public zad::base::config::IConfigurable
{
public:
    static constexpr double kDefaultRate = 10.0;

    void configure(const zad::base::xml::CXmlElem& element) override;
    void setDefaults() override;
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;
    void write(zad::base::xml::CXmlWriter& writer) { writeConfig(writer); }

    double defaultRate() const noexcept { return m_defaultRate; }
    const std::vector<CAllinOrFoldCashEntry>& entries() const noexcept { return m_entries; }

private:
    double m_defaultRate = kDefaultRate;
    std::vector<CAllinOrFoldCashEntry> m_entries;
};

}  // namespace Poker
