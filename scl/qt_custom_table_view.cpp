#include "scl/qt_custom_table_view.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>

#include <algorithm>

#include "base/logging/call_guarded.h"
#include "scl/grid.h"
#include "scl/qt_table_data_model.h"

namespace Poker::scl
{

QtCustomTableView::QtCustomTableView(CGrid* grid, QWidget* parent) : QTableView(parent), m_grid(grid) {}

QtCustomTableView::~QtCustomTableView()
{
    disconnect(this, nullptr, this, nullptr);
    if (QHeaderView* header = horizontalHeader())
        disconnect(header, nullptr, this, nullptr);
    if (QItemSelectionModel* selection = selectionModel())
        disconnect(selection, nullptr, this, nullptr);
}

void QtCustomTableView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    if (model == nullptr)
        return;
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &QtCustomTableView::onSortIndicatorChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QtCustomTableView::onSelectionChanged);
    connect(this, &QAbstractItemView::clicked, this, &QtCustomTableView::onClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, &QtCustomTableView::onDoubleClicked);
}

void QtCustomTableView::onSortIndicatorChanged(int column, Qt::SortOrder order)
{
    zad::base::callGuarded("QtCustomTableView::onSortIndicatorChanged", [&] {
        if (m_grid == nullptr)
            return;
        const std::vector<CGridColumn>& columns = m_grid->columns();
        if (column < 0 || static_cast<std::size_t>(column) >= columns.size())
            return;
        if (columns[static_cast<std::size_t>(column)].caption.empty())
        {
            // Not sortable: the indicator goes back, and that change sorts again by the
            // unchanged column.
            const std::int32_t current = m_grid->columnIndex(m_grid->sortColumn());
            if (current >= 0)
                horizontalHeader()->setSortIndicator(current, m_grid->sortAscending() ? Qt::AscendingOrder
                                                                                      : Qt::DescendingOrder);
            return;
        }
        m_grid->setSortState(columns[static_cast<std::size_t>(column)].name, order == Qt::AscendingOrder);
        m_grid->clearSelection();
        if (QtTableDataModel* model = m_grid->model())
            model->sort(column, order);
    });
}

void QtCustomTableView::onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    zad::base::callGuarded("QtCustomTableView::onSelectionChanged", [&] {
        if (m_grid == nullptr || m_grid->events() == nullptr)
            return;
        const int newRow = selected.isEmpty() ? -1 : selected.first().top();
        const int oldRow = deselected.isEmpty() ? -1 : deselected.first().top();
        if (newRow != oldRow)
            m_grid->events()->onSelChange(*m_grid, newRow, oldRow);
    });
}

void QtCustomTableView::onClicked(const QModelIndex& index)
{
    zad::base::callGuarded("QtCustomTableView::onClicked", [&] {
        if (m_grid == nullptr || m_grid->events() == nullptr)
            return;
        const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
        const QRect cell = visualRect(index);
        CPoint inCell(0, 0);
        if (cell.contains(cursor))
            inCell = CPoint(cursor.x() - cell.left(), cursor.y() - cell.top());
        m_grid->events()->onCellClick(*m_grid, index.row(), index.column(), inCell);
    });
}

void QtCustomTableView::onDoubleClicked(const QModelIndex& index)
{
    zad::base::callGuarded("QtCustomTableView::onDoubleClicked", [&] {
        if (m_grid != nullptr && m_grid->events() != nullptr)
            m_grid->events()->onCellDoubleClick(*m_grid, index.row(), index.column());
    });
}

void QtCustomTableView::mouseMoveEvent(QMouseEvent* event)
{
    zad::base::callGuarded("QtCustomTableView::mouseMoveEvent", [&] {
        QTableView::mouseMoveEvent(event);
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid())
            viewport()->update(visualRect(index));
    });
}

void QtCustomTableView::mousePressEvent(QMouseEvent* event)
{
    zad::base::callGuarded("QtCustomTableView::mousePressEvent", [&] {
        const QModelIndex index = indexAt(event->pos());
        m_pressed = index;
        m_pressedRow = index.isValid() ? index.row() : -1;
        m_pressedAt = event->timestamp();
        QTableView::mousePressEvent(event);
    });
}

void QtCustomTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    zad::base::callGuarded("QtCustomTableView::mouseDoubleClickEvent", [&] {
        // The press that makes a double click comes only as the double click: the first press
        // is the one before. When the rows were refreshed in between (the list's answer came),
        // the view has forgotten that press and would take the double click for a new press.
        // It is still the player's double click when it lands on the row pressed, within the
        // double-click time, and that row is still the selected one: the refresh keeps the
        // selection on its record, so the row shows the record the player pressed.
        const QModelIndex index = indexAt(event->pos());
        const bool forgotten = m_pressedRow >= 0 && !m_pressed.isValid();
        const unsigned long interval = static_cast<unsigned long>(std::max(0, QApplication::doubleClickInterval()));
        const bool inTime = event->timestamp() >= m_pressedAt && event->timestamp() - m_pressedAt <= interval;
        const int row = m_pressedRow;
        m_pressedRow = -1;
        if (forgotten && inTime && index.isValid() && index.row() == row && (index.flags() & Qt::ItemIsEnabled) &&
            selectionModel() != nullptr && selectionModel()->isRowSelected(row, QModelIndex()))
        {
            emit doubleClicked(index);
            return;
        }
        QTableView::mouseDoubleClickEvent(event);
    });
}

}  // namespace Poker::scl
