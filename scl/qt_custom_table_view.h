#pragma once

#include <QItemSelection>
#include <QModelIndex>
#include <QTableView>

namespace Poker::scl
{

class CGrid;

// The QTableView of a grid: hands clicks, double clicks, selection changes and sort requests
// to the grid's owner and repaints the cell under the pointer. A grid without owner hears
// nothing.
class QtCustomTableView : public QTableView
{
    Q_OBJECT

public:
    QtCustomTableView(CGrid* grid, QWidget* parent);
    ~QtCustomTableView() override;

    // Connects the header's sort indicator, the selection model, clicks and double clicks.
    void setModel(QAbstractItemModel* model) override;
    // The grid is going: no more calls into it.
    void detachGrid() { m_grid = nullptr; }
    CGrid* grid() const { return m_grid; }

public slots:
    void onSortIndicatorChanged(int column, Qt::SortOrder order);
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onClicked(const QModelIndex& index);
    void onDoubleClicked(const QModelIndex& index);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CGrid* m_grid;
};

}  // namespace Poker::scl
