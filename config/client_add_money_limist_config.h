#pragma once

#include <cstdint>
#include <vector>

#include "base/configurable.h"

namespace Poker
{

// The amounts offered for adding money of one money type: start, limit and step.
struct CAddMoneyLimit
{
    std::int32_t moneyType = 0;
    std::int64_t amountFrom = 0;
    std::int64_t amountLimit = 0;
    std::int64_t amountStep = 0;
    bool useTimeLimitation = false;
};

bool operator==(const CAddMoneyLimit& a, const CAddMoneyLimit& b);
bool operator!=(const CAddMoneyLimit& a, const CAddMoneyLimit& b);

// Add-money amounts per money type ("client-add-money-limits"). Items of an unknown money type
// are skipped with a warning. Read in the replace style: a failure leaves the list as it was.
class CClientAddMoneyLimistConfig : public zad::base::config::IConfigurable
{
public:
    CClientAddMoneyLimistConfig();

    void configure(const zad::base::xml::CXmlElem& element) override;
    void setDefaults() override;
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;
    void write(zad::base::xml::CXmlWriter& writer) { writeConfig(writer); }

    const std::vector<CAddMoneyLimit>& limits() const noexcept { return m_limits; }

private:
    std::vector<CAddMoneyLimit> m_limits;
};

}  // namespace Poker
