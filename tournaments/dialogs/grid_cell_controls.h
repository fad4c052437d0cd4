#pragma once

#include <cstdint>
#include <vector>

#include <QPointer>

class QWidget;

namespace Poker::scl
{
class CGrid;
}

namespace Poker::forms
{

// The controls the ticket dialogs put into their grids' cells (a radio box or a use button per
// row): each sits centred in a wrapper that the view owns once placed. GUI thread.
class CGridCellControls
{
public:
    // Wraps `control` (at least `minWidth` by `minHeight`) and places it into the cell of `row`
    // and `column`; false, nothing placed, when the grid has no view or no such cell.
    bool place(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column, QWidget* control,
               std::int32_t minWidth, std::int32_t minHeight);
    // Takes every wrapper out of its cell of `column` (the view forgets it and deletes it) or
    // deletes it later. The controls themselves are their owners' to delete first.
    void clear(Poker::scl::CGrid* grid, std::int32_t column);

private:
    struct Cell
    {
        std::int32_t row;
        QPointer<QWidget> wrapper;
    };
    std::vector<Cell> m_cells;
};

}  // namespace Poker::forms
