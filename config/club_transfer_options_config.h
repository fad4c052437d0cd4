#pragma once

#include <cstdint>
#include <vector>

#include "base/configurable.h"

namespace Poker
{

// One transfer option of clubs and the direction it is offered in ('A' transfer, 'C' claim
// back, 'X' unknown).
struct CClubTransferOptionEntry
{
    std::int32_t optionType = 0;
    std::int32_t direction = 0;
};

bool operator==(const CClubTransferOptionEntry& a, const CClubTransferOptionEntry& b);
bool operator!=(const CClubTransferOptionEntry& a, const CClubTransferOptionEntry& b);

// Which transfer options clubs offer in each direction ("club-transfer-options"). Read in
// place: a failure keeps the pairs stored before it. Empty by default.
class CClubTransferOptionsConfig : public zad::base::config::IConfigurable
{
public:
    void configure(const zad::base::xml::CXmlElem& element) override;
    void setDefaults() override;
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;
    void write(zad::base::xml::CXmlWriter& writer) { writeConfig(writer); }

    const std::vector<CClubTransferOptionEntry>& options() const noexcept { return m_options; }

private:
    std::vector<CClubTransferOptionEntry> m_options;
};

}  // namespace Poker
