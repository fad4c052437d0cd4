#pragma once

#include <QHeaderView>

namespace Poker::scl
{

class CGrid;
class QtCustomTableView;

// The horizontal header of a grid: skinned sections with hover and pressed looks, sort arrows
// and split separators, and sorting on a left click well inside a section (the edges belong to
// the resize handles).
class QtCustomHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    // A release closer than this to a section edge does not sort.
    static constexpr int kEdgeMargin = 4;

    QtCustomHeaderView(QtCustomTableView* tableView, CGrid* grid);

    void detachGrid() { m_grid = nullptr; }
    int hoveredSection() const { return m_hoveredSection; }
    int pressedSection() const { return m_pressedSection; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void paintSkinnedSection(QPainter* painter, const QRect& rect, int section) const;

    QtCustomTableView* m_tableView;
    CGrid* m_grid;
    int m_hoveredSection = -1;
    int m_pressedSection = -1;
};

}  // namespace Poker::scl
