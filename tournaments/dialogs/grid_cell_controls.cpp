// Controls inside the cells of the ticket dialogs' grids.
#include "tournaments/dialogs/grid_cell_controls.h"

#include <QGridLayout>
#include <QWidget>

#include "scl/grid.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"

namespace Poker::forms
{

bool CGridCellControls::place(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column, QWidget* control,
                              std::int32_t minWidth, std::int32_t minHeight)
{
    Poker::scl::QtCustomTableView* view = grid.isValid() ? grid.tableView() : nullptr;
    if (control == nullptr || view == nullptr || grid.model() == nullptr || column < 0 || row < 0)
        return false;
    const QModelIndex index = grid.model()->index(row, column);
    if (!index.isValid())
        return false;
    if (minWidth > 0 && minHeight > 0)
        control->setMinimumSize(minWidth, minHeight);
    auto* cell = new QWidget();
    auto* layout = new QGridLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control, 0, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    view->setIndexWidget(index, cell);
    m_cells.push_back(Cell{row, cell});
    return true;
}

void CGridCellControls::clear(Poker::scl::CGrid* grid, std::int32_t column)
{
    // The view keeps its cell widgets by index and lays them out again as it hides: each goes
    // through the view, which forgets it before it is deleted.
    Poker::scl::QtCustomTableView* view = grid != nullptr && grid->isValid() ? grid->tableView() : nullptr;
    for (const Cell& placed : m_cells)
    {
        QWidget* cell = placed.wrapper.data();
        if (cell == nullptr)
            continue;
        if (view != nullptr && column >= 0 && grid->model() != nullptr)
        {
            const QModelIndex index = grid->model()->index(placed.row, column);
            if (index.isValid() && view->indexWidget(index) == cell)
            {
                view->setIndexWidget(index, nullptr);
                continue;
            }
        }
        cell->hide();
        cell->deleteLater();
    }
    m_cells.clear();
}

}  // namespace Poker::forms
