#pragma once

#include <QItemDelegate>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

#include "scl/grid_cell_data.h"

namespace Poker::scl
{

class CGrid;

// The item delegate of a grid: paints row colours, the selection in the grid's colours, plain
// or marked-up cell texts inside the cell padding, the cell's row of icons and the line under
// each row, and shows an icon's own tool tip over it. A document for marked-up text loads only
// the grid's registered icons, never a file. Plain texts are laid out once per text, font, width
// and alignment and drawn from that layout afterwards, marked-up texts once per text, font and
// selection: the lobby repaints the same names on every refresh.
class QtCustomLabelForColumnItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    QtCustomLabelForColumnItemDelegate(CGrid* grid, QObject* parent);
    ~QtCustomLabelForColumnItemDelegate() override;

    void detachGrid() { m_grid = nullptr; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The icons of a cell: registered icons by the model's names, adjusted by the owner, with the
    // entry's tool tip before the icon's own.
    std::vector<CGridCellData> cellItems(const QModelIndex& index) const;
    // Where each icon goes inside `bounds` (an icon without picture gets an empty rectangle).
    std::vector<QRect> itemRects(const std::vector<CGridCellData>& items, const QRect& bounds,
                                 int alignment) const;

protected:
    void drawFocus(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect) const override;

private:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintMarkup(QPainter* painter, const QStyleOptionViewItem& option, QStyleOptionViewItem& textOption,
                     const QModelIndex& index, const QString& text, bool selected) const;
    void paintPlain(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                    const QString& text) const;

    class CTextLayouts;
    class CMarkupDocuments;

    CGrid* m_grid;
    std::unique_ptr<CTextLayouts> m_layouts;
    std::unique_ptr<CMarkupDocuments> m_documents;
};

}  // namespace Poker::scl
