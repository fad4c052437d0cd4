#pragma once

#include <QItemDelegate>
#include <QListWidget>

namespace Poker::scl
{

class CListBox;

// The QListWidget of a list box: reports the current row and clicks to its owner and shows the
// selection through the skin's row backgrounds.
class QtCustomListBox : public QListWidget
{
    Q_OBJECT

public:
    QtCustomListBox(CListBox* owner, QWidget* parent);

    void detachOwner() { m_owner = nullptr; }
    // Whether the skin gives the selected row a background of its own; without one the
    // selection shows as Qt draws it.
    bool hasSelectedRowBackground() const;

public slots:
    void onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void onRowClicked(QListWidgetItem* row);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CListBox* m_owner;
};

// Paints rows as Qt does. Where the skin gives the selected row a background of its own, the
// selected and focus looks are left out, so that the row backgrounds alone show the selection.
class QtCustomListBoxItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace Poker::scl
