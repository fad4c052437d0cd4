/*
 * Computes resized coordinates and bends them by a table of steps. setStep keeps that table
 * ascending, and the scans in stepFactor stop at their first match, so they depend on the order.
 * applyDifference and applyFactor compute the plain result, pass it on with its ratio, and convert
 * it to an integer last.
 */
#include "scl/resize_policy.h"

#include <algorithm>
#include <limits>

#include "scl/int_clamp.h"

namespace Poker::scl
{

CResizePolicy::CResizePolicy(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
    : xMode(x), yMode(y), widthMode(width), heightMode(height)
{
}

void CResizePolicy::setStep(float from, float factor)
{
    const auto same = std::find_if(m_steps.begin(), m_steps.end(), [from](const Step& step) { return step.from == from; });
    if (same != m_steps.end())
        same->factor = factor;
    else
        m_steps.push_back(Step{from, factor});
    std::stable_sort(m_steps.begin(), m_steps.end(), [](const Step& a, const Step& b) { return a.from < b.from; });
}

float CResizePolicy::stepFactor(float value, float ratio) const
{
    if (ratio > 1.0f)
    {
        // Runs from the largest step down: with steps at 1.25 and 1.5, a ratio of 1.75 takes the
        // second factor.
        for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step)
        {
            if (ratio >= step->from)
                return value * step->factor;
        }
    }
    else if (ratio < 1.0f)
    {
        for (const Step& step : m_steps)
        {
            if (step.from >= ratio)
                return value * step.factor;
        }
    }
    // A ratio of exactly 1 and NaN fail both comparisons and end here.
    return value;
}

std::int32_t CResizePolicy::applyDifference(std::int32_t value, std::int32_t difference) const
{
    // The 64-bit sum can't overflow. For 100 and 50 it is 150, giving a ratio of 1.5.
    const float sum = static_cast<float>(std::int64_t{value} + difference);
    float ratio;
    if (value != 0)
        ratio = sum / static_cast<float>(value);
    else if (sum > 0.0f)
        ratio = std::numeric_limits<float>::infinity();
    else if (sum < 0.0f)
        ratio = -std::numeric_limits<float>::infinity();
    else
        ratio = std::numeric_limits<float>::quiet_NaN();  // 0 / 0: no step applies
    return toInt(stepFactor(sum, ratio), roundResults);
}

std::int32_t CResizePolicy::applyFactor(std::int32_t value, float factor) const
{
    const float product = static_cast<float>(value) * factor;
    return toInt(stepFactor(product, factor), roundResults);
}

}  // namespace Poker::scl
