#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::scl
{

// How each coordinate of a skin element follows when its form is resized away from the design
// size: stays, moves by the size difference, or scales by the size ratio, optionally bent by a
// table of steps. The resizer applies it; this type holds the rule and its arithmetic.
class CResizePolicy
{
public:
    // Mode values of the skin letters: none, "D" and "K".
    static constexpr std::int32_t kModeKeep = 0;
    static constexpr std::int32_t kModeDifference = 1;
    static constexpr std::int32_t kModeFactor = 2;

    // One step: from this size ratio on, the result is multiplied by the factor.
    struct Step
    {
        float from;
        float factor;
        bool operator==(const Step& other) const { return from == other.from && factor == other.factor; }
    };

    CResizePolicy() = default;
    CResizePolicy(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

    // Replaces the factor of the step with exactly this `from`, or adds a step; the steps stay
    // sorted by ascending `from`.
    void setStep(float from, float factor);
    const std::vector<Step>& steps() const noexcept { return m_steps; }

    // `value` times the factor of the step that the ratio reaches: above 1 the largest `from`
    // not above the ratio, below 1 the smallest `from` not below it; otherwise `value`.
    float stepFactor(float value, float ratio) const;
    // value + difference, bent by the steps at the ratio (value + difference) / value. A value
    // of 0 gives an infinite ratio of the sum's sign, or none for a zero sum.
    std::int32_t applyDifference(std::int32_t value, std::int32_t difference) const;
    // value × factor (in float), bent by the steps at `factor`.
    std::int32_t applyFactor(std::int32_t value, float factor) const;

    std::int32_t xMode = kModeKeep;
    std::int32_t yMode = kModeKeep;
    std::int32_t widthMode = kModeKeep;
    std::int32_t heightMode = kModeKeep;
    // Kept and copied with the policy; nothing acts on it.
    bool applyToScaled = false;
    // Proportional sizes use the smaller of the width and height ratios.
    bool saveProportions = false;
    // With saveProportions, proportional positions do so too.
    bool scalePosOnProportionalResizing = false;
    // The name of a shared step table.
    zad::base::CStringUtf8 scalingTemplate;
    // Results rounded half away from zero instead of truncated toward zero.
    bool roundResults = false;

private:
    std::vector<Step> m_steps;
};

}  // namespace Poker::scl
