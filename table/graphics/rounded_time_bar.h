#pragma once

#include <cstdint>
#include <vector>

#include "scl/point.h"
#include "table/graphics/time_bar.h"

namespace Poker::gui
{

// A turn-time bar of any shape (a ring, a disc) from which a growing pie sector is cut away,
// clockwise from `angleStart`, as the turn runs out; the second bar picture (the warning
// picture) shows near the end. Angles are in degrees, 0 to the right of the centre, growing
// clockwise on screen.
class CRoundedTimeBar : public CTimeBar
{
public:
    // A range of 0 or less, above 360 or no number covers 360 degrees.
    CRoundedTimeBar(double range, double angleStart, double angleProgress);

    void render(const CSkinLS& skinSource, scl::CImageWithPoint& barImage, scl::CGraphicsText& text,
                scl::CImageWithPoint& textImage) override;

    // The point where the ray from the centre at that angle leaves a w × h rectangle centred
    // there.
    static scl::CPoint borderPoint(const scl::CPoint& centre, std::int32_t w, std::int32_t h, double angle);
    // The polygon of the sector from `start` to start + cut: the centre, the border at start,
    // the rectangle's corners met on the clockwise walk, the border at the end.
    static std::vector<scl::CPoint> cutPolygon(const scl::CPoint& centre, std::int32_t w, std::int32_t h,
                                               double start, double cut);
    // The angle cut away for the current times, in whole steps of angleProgress when it is
    // positive.
    double cutAngle() const;

    // The angle the full turn covers.
    double range = 360.0;
    double angleStart = 0.0;
    // The step of the cut; 0 or less: continuous.
    double angleProgress = 0.0;
};

}  // namespace Poker::gui
