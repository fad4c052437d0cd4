#pragma once

#include <QItemSelection>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QTableView>

namespace Poker::scl
{

class CGrid;

// The QTableView of a grid: hands clicks, double clicks, selection changes and sort requests
// to the grid's owner and repaints the cell under the pointer. A grid without owner hears
// nothing. A double click stays one when the rows are refreshed (the model reset) between its
// two presses.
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CGrid* m_grid;
    // The last press's cell as the view keeps it (a model reset forgets it), its row, and the
    // window system's time of the press.
    QPersistentModelIndex m_pressed;
    int m_pressedRow = -1;
    unsigned long m_pressedAt = 0;
};

}  // namespace Poker::scl
