#pragma once

#include <cstdint>
#include <vector>

#include <QLinearGradient>

#include "scl/point.h"

namespace Poker::scl
{

// A colour gradient of a skin: colour stops (position, colour word with red in bits 0-7, green
// 8-15, blue 16-23, alpha 24-31). The skin readers build it; controls draw with its Qt form.
class CGradient
{
public:
    struct Stop
    {
        double position;
        std::uint32_t color;
    };

    virtual ~CGradient() = default;

    void addStop(double position, std::uint32_t color) { m_stops.push_back(Stop{position, color}); }
    const std::vector<Stop>& stops() const noexcept { return m_stops; }

private:
    std::vector<Stop> m_stops;
};

// A gradient along the line from the start point to the final point.
class CLinearGradient : public CGradient
{
public:
    CLinearGradient(const CPoint& start, const CPoint& finalStop) : m_start(start), m_finalStop(finalStop) {}

    const CPoint& start() const noexcept { return m_start; }
    const CPoint& finalStop() const noexcept { return m_finalStop; }
    // The Qt gradient; stops outside 0..1 or not finite are left out (Qt refuses them).
    QLinearGradient toQGradient() const;

private:
    CPoint m_start;
    CPoint m_finalStop;
};

}  // namespace Poker::scl
