/*
 * Passes row changes and clicks from Qt's list signals to the owner's event receiver, and lets the
 * delegate hide Qt's selection look when the skin has its own. The list and its delegate meet in
 * hasSelectedRowBackground, which paint asks anew for each item.
 */
#include "scl/qt_custom_list_box.h"

#include <QMouseEvent>

#include "base/logging/call_guarded.h"
#include "scl/list_box.h"

namespace Poker::scl
{

QtCustomListBox::QtCustomListBox(CListBox* owner, QWidget* parent) : QListWidget(parent), m_owner(owner)
{
    connect(this, &QListWidget::currentItemChanged, this, &QtCustomListBox::onCurrentItemChanged);
    connect(this, &QListWidget::itemClicked, this, &QtCustomListBox::onRowClicked);
}

bool QtCustomListBox::hasSelectedRowBackground() const
{
    // One background row serves all items alike, so Qt's look has to mark the selection; from two
    // rows on the skin does it.
    return m_owner != nullptr && m_owner->itemBackgrounds.rows() > 1;
}

void QtCustomListBox::onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous)
{
    zad::base::callGuarded("QtCustomListBox::onCurrentItemChanged", [&] {
        if (m_owner == nullptr || !m_owner->isValid())
            return;
        // A missing item becomes row -1, for instance when no row is current any more. The look is
        // updated before the receiver is told, so its handler already finds the new one.
        const int currentRow = current != nullptr ? row(current) : -1;
        const int previousRow = previous != nullptr ? row(previous) : -1;
        m_owner->updateSelectionLook(currentRow, previousRow);
        if (IListBoxEvents* events = m_owner->events())
            events->onSelChange(m_owner, currentRow);
    });
}

// Unlike a change of the current item, this also comes for a click on the row that is already
// current.
void QtCustomListBox::onRowClicked(QListWidgetItem* item)
{
    zad::base::callGuarded("QtCustomListBox::onRowClicked", [&] {
        if (m_owner == nullptr || item == nullptr)
            return;
        if (IListBoxEvents* events = m_owner->events())
            events->onRowClick(m_owner, row(item));
    });
}

void QtCustomListBox::mouseMoveEvent(QMouseEvent* event)
{
    zad::base::callGuarded("QtCustomListBox::mouseMoveEvent", [&] {
        if (event != nullptr)
            QListWidget::mouseMoveEvent(event);
    });
}

void QtCustomListBox::mouseReleaseEvent(QMouseEvent* event)
{
    zad::base::callGuarded("QtCustomListBox::mouseReleaseEvent", [&] {
        if (event != nullptr)
            QListWidget::mouseReleaseEvent(event);
    });
}

void QtCustomListBoxItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    zad::base::callGuarded("QtCustomListBoxItemDelegate::paint", [&] {
        // The delegate must have the list as its parent; with any other parent the cast gives null
        // and rows look as Qt draws them.
        const auto* box = qobject_cast<const QtCustomListBox*>(parent());
        if (box == nullptr || !box->hasSelectedRowBackground())
        {
            QItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain(option);
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QItemDelegate::paint(painter, plain, index);
    });
}

}  // namespace Poker::scl
