#pragma once

#include <QRect>
#include <QSize>

#include <vector>

namespace Poker::cc
{

// Where the arrangements of the table windows put them, worked out from the screens and the
// first window's sizes alone so that the windowing code only moves windows. Used by the table
// layouts (table_layouts.h).

// The sizes of the first table window that the tile reads.
struct TileWindowSizes
{
    QSize minClient;   // the skin's minimum client size; a side below 1 stops the tile
    QSize minWindow;   // minimum client size plus the form's extra size
    QSize decoration;  // frame less client, per side summed
    QSize extra;       // the form's extra size (a visible menu bar)
};

struct TilePlacement
{
    int screen = 0;  // index into the screen areas given
    QRect rect;
};

// At most six windows per screen at first, each screen's grid shrunk to what its windows need;
// the rest go round the screens again, each full grid growing by the column or the row that gives
// the wider window. Cells smaller than the minimum window keep the minimum and overlap. One
// window on a screen is centred. The result follows the window order; it is empty when the
// minimum client size has a side below 1 or there is no screen.
std::vector<TilePlacement> tileTableWindows(const std::vector<QRect>& screenAreas, const TileWindowSizes& sizes,
                                            int count);

// The screen areas the tile fills, so that the lobby stays in view: the area that holds the
// lobby's frame gives way to its largest free part beside (left or right of) or below or above
// the lobby that still holds one window of the minimum outer size; an area the lobby does not
// touch, or one with no such part, is kept whole. Without a lobby (an empty frame) the areas are
// the screens'.
std::vector<QRect> tileAreasBesideLobby(const std::vector<QRect>& screenAreas, const QRect& lobby,
                                        const QSize& minOuter);
// The same with every lobby window the player keeps beside the main lobby (the tournament lobbies):
// on each screen area the frames that touch it are taken together, so that the tables stand
// clear of all of them.
std::vector<QRect> tileAreasBesideLobby(const std::vector<QRect>& screenAreas, const std::vector<QRect>& lobbies,
                                        const QSize& minOuter);

// The sizes the cascade reads: the table skin's design size and its size for the screen, and the
// first window's decoration and extra size.
struct CascadeSizes
{
    QSize design;
    QSize screen;
    QSize decoration;
    QSize extra;
};

// From the area's top-left corner, 40 px right and down per window; once the next step would pass
// 40 px before the right edge, the remaining windows pile up on the same point, and a window that
// would reach below the bottom starts again at the top.
std::vector<QRect> cascadeTableWindows(const QRect& area, const CascadeSizes& sizes, int count);

inline constexpr int kCascadeStep = 40;

// Where a new table window's frame goes so that it leaves the lobby's frame in view: unmoved when
// it covers no part of the lobby; else beside the lobby, on the right when the area has room there,
// on the left when it has there; else against the area's edge on the side with more room, where
// it covers the least of the lobby. Its top follows the lobby's, kept inside the area; its size is
// the window's. Each step of `stacked` moves it one cascade step right and down (a table already
// standing on the place), as far as the area allows.
QRect placeBesideLobby(const QRect& area, const QRect& lobby, const QRect& window, int stacked = 0);

// A window stands on a layout rectangle when each of x, y, width and height differs by at most 1.
bool standsOn(const QRect& window, const QRect& rect);

}  // namespace Poker::cc
