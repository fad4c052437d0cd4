/*
 * Draws a turn-time bar picture with a pie sector clipped out of it, the sector growing as the
 * remaining time falls. render() gets the angle from cutAngle(), cutPolygon() turns it into a
 * polygon on the picture's rectangle with the help of borderPoint(), and that polygon is
 * subtracted from the clip region. Painting happens relative to the corner of the bounding area,
 * which then becomes the point of the resulting image.
 */
#include "table/graphics/rounded_time_bar.h"

#include <algorithm>
#include <cmath>

#include <QPolygon>
#include <QRegion>

#include "scl/graphics_text.h"
#include "scl/image_with_point.h"
#include "scl/int_clamp.h"
#include "table/graphics/picture_paint.h"

namespace Poker::gui
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

double validRange(double range)
{
    return std::isfinite(range) && range > 0.0 && range <= 360.0 ? range : 360.0;
}

// The angle brought into [0, 360); no number gives 0.
double normalised(double angle)
{
    if (!std::isfinite(angle))
        return 0.0;
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    double a = std::fmod(angle, 360.0);
    if (a < 0.0)
        a += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which lies outside the range.
    return a >= 360.0 ? 0.0 : a;
}

}  // namespace

// The range field is public and can be overwritten later, so cutAngle() and render() pass it
// through validRange() again.
CRoundedTimeBar::CRoundedTimeBar(double rangeValue, double angleStartValue, double angleProgressValue)
    : range(validRange(rangeValue)), angleStart(angleStartValue), angleProgress(angleProgressValue)
{
}

scl::CPoint CRoundedTimeBar::borderPoint(const scl::CPoint& centre, std::int32_t w, std::int32_t h, double angle)
{
    const double a = normalised(angle);
    double t = std::tan(a * kPi / 180.0);
    // The tangent has no finite value at a vertical ray; a fixed steep slope makes dx almost zero.
    // Its sign has no effect, because both uses take the absolute value.
    if (a == 90.0)
        t = 32767.0;
    else if (a == 270.0)
        t = -32768.0;
    const double halfW = w / 2.0;
    const double halfH = h / 2.0;
    // The ray stops at whichever side it meets first. For a 100 × 50 rectangle at 45 degrees the
    // slope is 1, so dx is min(50, 25) = 25 and dy is min(25, 50) = 25. A zero slope is handled
    // apart to avoid dividing by it.
    double dx = t == 0.0 ? halfW : std::min(halfW, std::fabs(halfH / t));
    if (a > 90.0 && a < 270.0)
        dx = -dx;
    double dy = std::min(halfH, std::fabs(halfW * t));
    if (a > 180.0)
        dy = -dy;
    return scl::CPoint(scl::clampToInt(std::int64_t{centre.x} + scl::toInt(dx, true)),
                       scl::clampToInt(std::int64_t{centre.y} + scl::toInt(dy, true)));
}

std::vector<scl::CPoint> CRoundedTimeBar::cutPolygon(const scl::CPoint& centre, std::int32_t w, std::int32_t h,
                                                     double start, double cut)
{
    const double from = normalised(start);
    const double to = from + (std::isfinite(cut) ? std::clamp(cut, 0.0, 360.0) : 0.0);
    const double theta = w > 0 ? std::atan(static_cast<double>(h) / w) * 180.0 / kPi : 90.0;
    const double corners[] = {theta, 180.0 - theta, 180.0 + theta, 360.0 - theta};

    std::vector<double> met;
    // The end may pass 360, so corners are looked for on a second turn too: in a square, start 300
    // and cut 120 span 300 to 420 and meet 315 and 405. The strict comparisons keep a corner lying
    // exactly at either end from being added twice.
    for (int turn = 0; turn < 2; ++turn)
        for (const double corner : corners)
        {
            const double a = corner + 360.0 * turn;
            if (a > from && a < to)
                met.push_back(a);
        }
    std::sort(met.begin(), met.end());

    std::vector<scl::CPoint> polygon;
    polygon.push_back(centre);
    polygon.push_back(borderPoint(centre, w, h, from));
    for (const double a : met)
        polygon.push_back(borderPoint(centre, w, h, a));
    polygon.push_back(borderPoint(centre, w, h, to));
    return polygon;
}

double CRoundedTimeBar::cutAngle() const
{
    if (totalMs <= 0)
        return 0.0;
    // A remaining time above the total cuts nothing.
    const double remaining = std::min(remainingMs, totalMs);
    // With 5000 of 20000 ms left and a range of 360 the cut is 270; a step of 100 then rounds it
    // down to 200.
    double cut = (totalMs - remaining) / static_cast<double>(totalMs) * validRange(range);
    if (std::isfinite(angleProgress) && angleProgress > 0.0)
        cut = std::floor(cut / angleProgress) * angleProgress;
    return cut;
}

void CRoundedTimeBar::render(const CSkinLS& skinSource, scl::CImageWithPoint& barImage, scl::CGraphicsText& text,
                             scl::CImageWithPoint& textImage)
{
    // Cleared first, so an early return leaves no picture or text from the previous call.
    barImage = scl::CImageWithPoint();
    text = scl::CGraphicsText();
    textImage = scl::CImageWithPoint();
    const scl::CImage* first = barPicture(0);
    if (first == nullptr || totalMs <= 0 || remainingMs < 0)
        return;
    const scl::CImage* chosen = first;
    // Without a second picture the first one stays to the end.
    if (warningDivisor > 0 && remainingMs <= totalMs / warningDivisor && barPicture(1) != nullptr)
        chosen = barPicture(1);

    completeSizes();
    const scl::CPosition area = boundingRect();
    scl::CImage picture = transparentPicture(area.width, area.height);
    if (!picture.isNull() && !picture.canvas().isNull())
    {
        QPainter painter(&picture.canvas());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!background.isNull())
            paintPicture(painter, background, backgroundPosition.left() - area.x, backgroundPosition.top() - area.y);
        const double full = validRange(range);
        const double cut = cutAngle();
        if (cut >= 0.0 && cut < full)
        {
            const std::int32_t w = chosen->width();
            const std::int32_t h = chosen->height();
            const QRect place(barPosition.left() - area.x, barPosition.top() - area.y, w, h);
            if (cut > 0.0)
            {
                const scl::CPoint centre(place.x() + w / 2, place.y() + h / 2);
                QPolygon sector;
                for (const scl::CPoint& p : cutPolygon(centre, w, h, angleStart, cut))
                    sector << QPoint(p.x, p.y);
                // The clip stays set on the painter, so anything painted after the bar would lose
                // the sector as well.
                painter.setClipRegion(QRegion(place).subtracted(QRegion(sector)));
            }
            paintPicture(painter, *chosen, place.x(), place.y());
        }
    }
    barImage = scl::CImageWithPoint(scl::CPoint(area.x, area.y), picture);
    if (showText)
        renderText(skinSource, text, textImage);
}

}  // namespace Poker::gui
