#pragma once

#include <cstdint>
#include <vector>

#include "base/configurable.h"

namespace Poker
{

// The insurance amount slider's step for amounts from min to max (both inclusive).
struct CInsuranceSliderStep
{
    std::int64_t min = 0;
    std::int64_t max = 0;
    std::int64_t step = 0;
};

bool operator==(const CInsuranceSliderStep& a, const CInsuranceSliderStep& b);
bool operator!=(const CInsuranceSliderStep& a, const CInsuranceSliderStep& b);

// Steps of the insurance amount slider by amount ("insurance-slider-steps"). configure appends
// to the items already held; a failure keeps the items appended before it.
class CInsuranceSliderStepsConfig : public zad::base::config::IConfigurable
{
public:
    void configure(const zad::base::xml::CXmlElem& element) override;
    void setDefaults() override;
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;
    void write(zad::base::xml::CXmlWriter& writer) { writeConfig(writer); }

    // The step of the first item holding the amount; 0 when none does.
    std::int64_t step(std::int64_t amount) const;
    std::int64_t stepFor(std::int64_t amount) const { return step(amount); }

    const std::vector<CInsuranceSliderStep>& items() const noexcept { return m_items; }

private:
    std::vector<CInsuranceSliderStep> m_items;
};

}  // namespace Poker
