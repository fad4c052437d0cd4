/*
 * Gives the answers a grid gets when its owner overrides no more than the two pure virtuals, the
 * row count and the cell text. Colours and fonts come back as the grid passed them in,
 * notifications do nothing, and sorting, row heights and mouse tracking stay off. The tool tip
 * defaults are built from data that is already there: the grid's own columns and the owner's cell
 * text.
 */
#include "scl/grid_events.h"

#include "scl/grid.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

IGridEvents::~IGridEvents() = default;

std::uint32_t IGridEvents::getCellTextColor(CGrid&, std::int32_t, std::int32_t, std::uint32_t defaultColor)
{
    return defaultColor;
}

std::uint32_t IGridEvents::getCellBackgroundColor(CGrid&, std::int32_t, std::int32_t, std::uint32_t defaultColor)
{
    return defaultColor;
}

CFontDescription IGridEvents::getCellFont(CGrid&, std::int32_t, std::int32_t, const CFontDescription& defaultFont)
{
    return defaultFont;
}

bool IGridEvents::isSortEnabled(CGrid&)
{
    return false;
}

void IGridEvents::sortRows(CGrid&, const CStringUtf8&, bool) {}

void IGridEvents::onSelChange(CGrid&, std::int32_t, std::int32_t) {}

void IGridEvents::onCellClick(CGrid&, std::int32_t, std::int32_t, const CPoint&) {}

void IGridEvents::onCellDoubleClick(CGrid&, std::int32_t, std::int32_t) {}

std::vector<CGridCellData> IGridEvents::getCellIcons(CGrid&, std::int32_t, const CStringUtf8&)
{
    return {};
}

void IGridEvents::adjustCellIcon(CGrid&, std::int32_t, const CStringUtf8&, CGridCellData&) {}

void IGridEvents::onRefreshBegin(CGrid&) {}

void IGridEvents::onRefreshEnd(CGrid&) {}

bool IGridEvents::hasRowHeights(CGrid&)
{
    return false;
}

std::int32_t IGridEvents::getRowHeight(CGrid&, std::int32_t, std::int32_t)
{
    return -1;
}

// The negative check must come before the cast: -1 turned into std::size_t would index far beyond
// the vector.
CStringUtf8 IGridEvents::getColumnToolTip(CGrid& grid, const CStringUtf8& column)
{
    const std::int32_t index = grid.columnIndex(column);
    if (index < 0)
        return CStringUtf8();
    return grid.columns()[static_cast<std::size_t>(index)].caption;
}

// Virtual call, so an owner that overrides only the cell text changes this tool tip with it.
CStringUtf8 IGridEvents::getCellToolTip(CGrid& grid, std::int32_t row, const CStringUtf8& column)
{
    return getCellText(grid, row, column);
}

bool IGridEvents::wantsMouseTracking(CGrid&)
{
    return false;
}

bool IGridEvents::isCellMarkup(CGrid&, std::int32_t, const CStringUtf8&)
{
    return true;
}

}  // namespace Poker::scl
