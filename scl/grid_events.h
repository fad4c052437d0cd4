#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "scl/font_description.h"
#include "scl/grid_cell_data.h"
#include "scl/point.h"

namespace Poker::scl
{

class CGrid;

// What a grid asks its owner and tells it: the grid keeps no rows, so every count, text,
// colour, font, icon list and tool tip comes from here when the view paints. Rows and columns
// are 0-based model indexes; a column given as text is the column's name.
class IGridEvents
{
public:
    virtual ~IGridEvents();

    virtual std::int32_t getRowCount(CGrid& grid) = 0;
    virtual zad::base::CStringUtf8 getCellText(CGrid& grid, std::int32_t row,
                                               const zad::base::CStringUtf8& column) = 0;
    // The default is the column's text colour.
    virtual std::uint32_t getCellTextColor(CGrid& grid, std::int32_t row, std::int32_t column,
                                           std::uint32_t defaultColor);
    // A colour whose alpha byte is 0 means no background.
    virtual std::uint32_t getCellBackgroundColor(CGrid& grid, std::int32_t row, std::int32_t column,
                                                 std::uint32_t defaultColor);
    virtual CFontDescription getCellFont(CGrid& grid, std::int32_t row, std::int32_t column,
                                         const CFontDescription& defaultFont);
    virtual bool isSortEnabled(CGrid& grid);
    virtual void sortRows(CGrid& grid, const zad::base::CStringUtf8& column, bool ascending);
    virtual void onSelChange(CGrid& grid, std::int32_t newRow, std::int32_t oldRow);
    virtual void onCellClick(CGrid& grid, std::int32_t row, std::int32_t column, const CPoint& pointInCell);
    virtual void onCellDoubleClick(CGrid& grid, std::int32_t row, std::int32_t column);
    // Entries name icons of the grid's set; an entry's text, when not empty, is the tool tip.
    virtual std::vector<CGridCellData> getCellIcons(CGrid& grid, std::int32_t row,
                                                    const zad::base::CStringUtf8& column);
    virtual void adjustCellIcon(CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column,
                                CGridCellData& icon);
    virtual void onRefreshBegin(CGrid& grid);
    virtual void onRefreshEnd(CGrid& grid);
    virtual bool hasRowHeights(CGrid& grid);
    // Negative keeps the default.
    virtual std::int32_t getRowHeight(CGrid& grid, std::int32_t row, std::int32_t defaultHeight);
    // The default is the column's caption (empty for an unknown column).
    virtual zad::base::CStringUtf8 getColumnToolTip(CGrid& grid, const zad::base::CStringUtf8& column);
    // The default is the cell's text.
    virtual zad::base::CStringUtf8 getCellToolTip(CGrid& grid, std::int32_t row,
                                                  const zad::base::CStringUtf8& column);
    virtual bool wantsMouseTracking(CGrid& grid);
    // Whether a cell text that carries markup is drawn as markup (the default) or shown as the
    // text it is: an owner whose cells hold names from outside answers false for those.
    virtual bool isCellMarkup(CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column);
};

}  // namespace Poker::scl
