/*
 * Computes rectangles for table windows from plain sizes and screen areas; it moves no window and
 * keeps no state between calls. For a tile, tileAreasBesideLobby first cuts the screens down to
 * the parts clear of the lobbies, then tileTableWindows deals the windows out to one grid per
 * screen and turns the grids into placements. The cascade and the place beside the lobby share the
 * step kCascadeStep. Sums and products that may pass the int range are counted in long long and
 * clamped before they go back to int.
 */
#include "app/table_layout_geometry.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdlib>

namespace Poker::cc
{

namespace
{

// One screen's share of the tile. Capacity has to be set again whenever cols or rows change, and
// count never exceeds it.
struct ScreenGrid
{
    int screen;
    QRect area;
    int cols;
    int rows;
    int capacity;
    int count;
};

class Fitter
{
public:
    // Divides by the minimum client height, so the caller must have refused sizes below 1
    // beforehand, as tileTableWindows does.
    Fitter(const TileWindowSizes& sizes)
        : m_aspect(static_cast<double>(sizes.minClient.width()) / sizes.minClient.height()),
          m_decoW(sizes.decoration.width()), m_decoH(sizes.decoration.height()), m_extraW(sizes.extra.width()),
          m_extraH(sizes.extra.height())
    {
    }

    // The largest window of the skin's shape that fits the cell, menu bar and frame included.
    QSize fit(int cellW, int cellH) const
    {
        // The full cell width is tried first, and the height follows from the client's shape. With
        // a minimum client of 800x600, a decoration of 16x39 and an extra size of 0x20, a cell of
        // 816x700 gives 600 + 20 + 39 = 659, which fits.
        const int h = roundToInt((cellW - m_extraW - m_decoW) / m_aspect) + m_extraH + m_decoH;
        if (h <= cellH)
            return QSize(cellW, h);
        // Too tall for the cell, so the height rules instead. In a cell of 816x500 the same skin
        // has 441 left for the client's height, hence 588 + 16 = 604 wide.
        return QSize(roundToInt((cellH - m_extraH - m_decoH) * m_aspect) + m_extraW + m_decoW, cellH);
    }

private:
    static int roundToInt(double value)
    {
        // Bounded so that junk skin sizes cannot overflow the conversion.
        return static_cast<int>(std::lround(std::clamp(value, -1e9, 1e9)));
    }

    double m_aspect;
    int m_decoW, m_decoH, m_extraW, m_extraH;
};

// Shrinks a grid that holds more cells than windows: rows first, then columns, while the windows
// still fit; a single row or column becomes exactly as long as needed.
void shrinkGrid(int& cols, int& rows, int n)
{
    while (n < cols * rows)
    {
        if (cols == 1)
        {
            rows = n;
            return;
        }
        if (rows == 1)
        {
            cols = n;
            return;
        }
        bool taken = false;
        // Both cuts may happen in one pass, the second working with the rows already reduced. For
        // 6 windows a 4x3 grid becomes 4x2 and then 3x2. For 5 windows a 3x2 grid can lose neither
        // a row nor a column, so it stays with one empty cell.
        if ((rows - 1) * cols >= n)
        {
            --rows;
            taken = true;
        }
        if ((cols - 1) * rows >= n)
        {
            --cols;
            taken = true;
        }
        if (!taken)
            return;
    }
}

}  // namespace

// Works in three stages: up to six windows per screen, then further rounds for the rest, then the
// rectangles. Placements come out screen by screen, and the caller pairs them with its windows by
// index.
std::vector<TilePlacement> tileTableWindows(const std::vector<QRect>& screenAreas, const TileWindowSizes& sizes,
                                            int count)
{
    std::vector<TilePlacement> placements;
    const int w = sizes.minClient.width();
    const int h = sizes.minClient.height();
    // These checks protect the division in Fitter and the modulo by grids.size() below: with a
    // screen and a window to place, at least one grid is made.
    if (w < 1 || h < 1 || count < 1 || screenAreas.empty())
        return placements;
    const Fitter fitter(sizes);
    int mw = (sizes.minWindow.width() < 1 ? w : sizes.minWindow.width()) + sizes.decoration.width();
    int mh = (sizes.minWindow.height() < 1 ? h : sizes.minWindow.height()) + sizes.decoration.height();
    // A negative decoration from a broken skin must not divide by zero below.
    mw = std::max(mw, 1);
    mh = std::max(mh, 1);

    std::vector<ScreenGrid> grids;
    int remaining = count;
    for (std::size_t s = 0; s < screenAreas.size() && remaining > 0; ++s)
    {
        const QRect& area = screenAreas[s];
        int cols = std::max(1, area.width() / mw);
        int rows = std::max(1, area.height() / mh);
        // A screen starts with no more windows than its minimum-size cells hold. Screens after the
        // last window was dealt get no grid and take no part in the later rounds.
        const int n = std::min({remaining, 6, cols * rows});
        shrinkGrid(cols, rows, n);
        grids.push_back({static_cast<int>(s), area, cols, rows, cols * rows, n});
        remaining -= n;
    }

    // Every round moves at least one window, so this ends after at most `count` rounds.
    for (std::size_t i = 0; remaining > 0; i = (i + 1) % grids.size())
    {
        ScreenGrid& grid = grids[i];
        if (grid.count >= grid.capacity)
        {
            // Compares the window width after one more column with that after one more row, a tie
            // going to the column. A full 3x2 grid on 1920x1080 with a 4:3 skin and no frame gets
            // 480 from cells of 480x540 and also 480 from cells of 640x360, so it becomes 4x2.
            const int wider = fitter.fit(grid.area.width() / (grid.cols + 1), grid.area.height() / grid.rows).width();
            const int taller = fitter.fit(grid.area.width() / grid.cols, grid.area.height() / (grid.rows + 1)).width();
            if (wider >= taller)
                ++grid.cols;
            else
                ++grid.rows;
            grid.capacity = grid.cols * grid.rows;
        }
        const int take = std::min(grid.capacity - grid.count, remaining);
        grid.count += take;
        remaining -= take;
        int free = grid.capacity - grid.count;
        // Cells still free after the growth are filled from the later screens, the last one first,
        // so that the larger grid isn't left with gaps. With 13 windows on two 3x2 screens, a
        // first screen grown to 4x2 takes the one left over and one more from the second, giving 8
        // and 5. A screen may end up with none.
        for (std::size_t j = grids.size() - 1; j > i && free > 0; --j)
        {
            const int give = std::min(grids[j].count, free);
            grids[j].count -= give;
            grid.count += give;
            free -= give;
        }
    }

    for (const ScreenGrid& grid : grids)
    {
        if (grid.count <= 0)
            continue;
        const QRect& area = grid.area;
        QSize size = fitter.fit(area.width() / grid.cols, area.height() / grid.rows);
        int stepX = size.width();
        int stepY = size.height();
        // If either side is too small, both go to the minimum and the steps shrink until the last
        // column and row end at the area's edge. Four columns of 400 on a width of 1000 step by
        // (1000 - 400) / 3 = 200, and the last one covers 600 to 1000. The upper bound on the step
        // keeps windows touching where there is room.
        if (size.width() < mw || size.height() < mh)
        {
            size = QSize(mw, mh);
            stepX = grid.cols > 1 ? std::min(mw, (area.width() - mw) / (grid.cols - 1)) : mw;
            stepY = grid.rows > 1 ? std::min(mh, (area.height() - mh) / (grid.rows - 1)) : mh;
        }
        for (int k = 0; k < grid.count; ++k)
        {
            // Fills row by row: in a grid of three columns, k = 4 lands in the second column of
            // the second row.
            QRect rect(area.x() + (k % grid.cols) * stepX, area.y() + (k / grid.cols) * stepY, size.width(),
                       size.height());
            if (grid.count == 1)
                rect.moveTo(area.x() + (area.width() - size.width()) / 2,
                            area.y() + (area.height() - size.height()) / 2);
            placements.push_back({grid.screen, rect});
        }
    }
    return placements;
}

std::vector<QRect> tileAreasBesideLobby(const std::vector<QRect>& screenAreas, const QRect& lobby,
                                        const QSize& minOuter)
{
    return tileAreasBesideLobby(screenAreas, std::vector<QRect>{lobby}, minOuter);
}

std::vector<QRect> tileAreasBesideLobby(const std::vector<QRect>& screenAreas, const std::vector<QRect>& lobbies,
                                        const QSize& minOuter)
{
    std::vector<QRect> areas = screenAreas;
    for (QRect& area : areas)
    {
        // The smallest rectangle round all lobby parts on this area. A lobby that misses the area
        // gives a null rectangle, which united ignores. With lobbies at both the left and right
        // edges the space between them counts as covered too, so just the strips above and below
        // remain.
        QRect covered;
        for (const QRect& lobby : lobbies)
        {
            if (!lobby.isEmpty())
                covered = covered.united(area.intersected(lobby));
        }
        if (covered.isEmpty())
            continue;
        // The strips of the area round the lobby's frame: the full height beside it, the full
        // width below and above it.
        const QRect strips[] = {
            QRect(QPoint(covered.right() + 1, area.top()), area.bottomRight()),
            QRect(area.topLeft(), QPoint(covered.left() - 1, area.bottom())),
            QRect(QPoint(area.left(), covered.bottom() + 1), area.bottomRight()),
            QRect(area.topLeft(), QPoint(area.right(), covered.top() - 1)),
        };
        // On 1920x1080 with an 800x600 lobby in the top-left corner, the right strip has 1120x1080
        // and the lower one 1920x480, so the right one wins if it holds the minimum. The strips on
        // the sides where the lobby touches the edge are empty and can't win; among equal strips
        // the first listed stays.
        QRect best;
        long long bestArea = 0;
        for (const QRect& strip : strips)
        {
            if (strip.width() < minOuter.width() || strip.height() < minOuter.height())
                continue;
            // Counted wide: the product of two screen sides may pass the int range.
            const long long size = static_cast<long long>(strip.width()) * strip.height();
            if (size > bestArea)
            {
                best = strip;
                bestArea = size;
            }
        }
        if (!best.isEmpty())
            area = best;
    }
    return areas;
}

std::vector<QRect> cascadeTableWindows(const QRect& area, const CascadeSizes& sizes, int count)
{
    std::vector<QRect> rects;
    if (count < 1)
        return rects;
    const int decoW = sizes.decoration.width();
    const int decoH = sizes.decoration.height();
    const int extraW = sizes.extra.width();
    const int extraH = sizes.extra.height();
    // A design height of zero would divide by zero; with a shape of 0 the width comes down to
    // extra size plus decoration.
    const double aspect =
        sizes.design.height() != 0 ? static_cast<double>(sizes.design.width()) / sizes.design.height() : 0.0;
    // The height left once every further window has stepped down once; counted wide so that many
    // windows cannot overflow it.
    const long long available = static_cast<long long>(area.height()) - static_cast<long long>(count - 1) * kCascadeStep;

    // Zero stands for "no fixed size chosen". Below the design size or above the screen size that
    // size is taken as it is; between them the window uses exactly the height available.
    int width = 0;
    int height = 0;
    if (available < sizes.design.height() + decoH)
    {
        width = sizes.design.width() + decoW;
        height = sizes.design.height() + decoH;
    }
    else if (available > sizes.screen.height() + decoH)
    {
        width = sizes.screen.width() + decoW;
        height = sizes.screen.height() + decoH;
    }
    if (width == 0)
    {
        // An area 1040 high with five windows leaves 1040 - 160 = 880. With a design of 800x600, a
        // decoration of 16x39 and an extra size of 0x20, the client gets 821, so the width is 1095
        // + 16 = 1111.
        height = static_cast<int>(std::clamp<long long>(available, 0, area.height()));
        width = static_cast<int>(std::lround(std::clamp((height - decoH - extraH) * aspect, -1e9, 1e9))) + extraW + decoW;
    }

    int x = area.x();
    int y = area.y();
    for (int i = 0; i < count; ++i)
    {
        rects.emplace_back(x, y, width, height);
        // The test covers both directions, so once x stops, y stops as well. On an area 200 wide
        // starting at 0, the fifth window stands at 160 and later ones on the same point.
        if (x + kCascadeStep <= area.x() + area.width() - kCascadeStep)
        {
            x += kCascadeStep;
            y = y + kCascadeStep > area.y() + area.height() - height ? area.y() : y + kCascadeStep;
        }
    }
    return rects;
}

QRect placeBesideLobby(const QRect& area, const QRect& lobby, const QRect& window, int stacked)
{
    if (area.isEmpty() || window.isEmpty())
        return window;
    QRect placed = window;
    if (!lobby.isEmpty() && window.intersects(lobby))
    {
        // Counted wide: a lobby far off the area must not overflow the gaps.
        const long long rightGap = static_cast<long long>(area.x()) + area.width() - (static_cast<long long>(lobby.x()) + lobby.width());
        const long long leftGap = static_cast<long long>(lobby.x()) - area.x();
        long long x = 0;
        if (rightGap >= window.width())
            x = static_cast<long long>(lobby.x()) + lobby.width();
        else if (leftGap >= window.width())
            x = static_cast<long long>(lobby.x()) - window.width();
        else if (rightGap >= leftGap)
            x = static_cast<long long>(area.x()) + area.width() - window.width();
        else
            x = area.x();
        placed.moveTo(static_cast<int>(std::clamp<long long>(x, INT32_MIN, INT32_MAX)), lobby.y());
    }
    // From here on it applies to windows clear of the lobby as well: they too are shifted by the
    // steps and brought inside the area.
    const long long steps = std::clamp(stacked, 0, 1000);
    // Never less than the area's own edge, since std::clamp needs ordered bounds. A window larger
    // than the area therefore lies at its top-left corner.
    const long long maxX = std::max<long long>(area.x(), static_cast<long long>(area.x()) + area.width() - placed.width());
    const long long maxY = std::max<long long>(area.y(), static_cast<long long>(area.y()) + area.height() - placed.height());
    placed.moveTo(static_cast<int>(std::clamp<long long>(placed.x() + steps * kCascadeStep, area.x(), maxX)),
                  static_cast<int>(std::clamp<long long>(placed.y() + steps * kCascadeStep, area.y(), maxY)));
    return placed;
}

bool standsOn(const QRect& window, const QRect& rect)
{
    return std::abs(window.x() - rect.x()) <= 1 && std::abs(window.y() - rect.y()) <= 1
           && std::abs(window.width() - rect.width()) <= 1 && std::abs(window.height() - rect.height()) <= 1;
}

}  // namespace Poker::cc
