/*
 * Drives a QListWidget whose items carry their text, a 64-bit value under Qt::UserRole and a
 * background pixmap. The widget is looked up anew by listWidget for each operation, and a missing
 * one turns most calls into a no-op or a default answer. Re-creation carries the content in a
 * state list: saveState pushes the rows and the current row, and attachControl takes them off in
 * reverse order. Fonts and backgrounds are copied into the items, so a skin field changed later
 * reaches existing rows only when something writes it again, as setRowHeight does for the font,
 * height and backgrounds.
 */
#include "scl/list_box.h"

#include <QApplication>
#include <QBrush>
#include <QFontMetrics>
#include <QListWidget>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVariant>

#include <algorithm>
#include <optional>

#include "config/qt_text.h"
#include "scl/qt_custom_list_box.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

IListBoxEvents::~IListBoxEvents() = default;

namespace
{

using Poker::common::toQString;

}  // namespace

CListBox::CListBox(IListBoxEvents* events) : m_events(events) {}

CListBox::~CListBox()
{
    // create handed this object to the box as its owner, so the link is cut before the owner goes.
    if (auto* box = qobject_cast<QtCustomListBox*>(widget()))
        box->detachOwner();
}

QListWidget* CListBox::listWidget() const
{
    return qobject_cast<QListWidget*>(widget());
}

void CListBox::create(IWindow* parent, const CPosition& position, const CFontDescription& font, std::uint32_t style,
                      std::int32_t id)
{
    // The rows must be read while listWidget still finds the old widget; attachControl below puts
    // them into the new one.
    CStateList state = saveState(style);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr)
        parentWidget = qobject_cast<QWidget*>(parent->object());
    auto* box = new QtCustomListBox(this, parentWidget);
    attachControl(box, id, state);
    if (!isValid())
        return;
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The mirrored layout puts the vertical scroll bar on the left; addItem keeps the text itself
    // on the left.
    if (scrollBarOnLeft)
        box->setLayoutDirection(Qt::RightToLeft);
    setFont(font);
    setPosition(position);
    box->setItemDelegate(new QtCustomListBoxItemDelegate(box));
    box->setSelectionMode(QAbstractItemView::SingleSelection);
}

void CListBox::addItem(const CStringUtf8& text, std::int64_t value)
{
    QListWidget* box = listWidget();
    if (box == nullptr)
        return;
    // Filling the list must not reach the receiver as a selection change.
    const QSignalBlocker blocker(box);
    // Passing the box as parent appends the item and makes the box its owner.
    auto* item = new QListWidgetItem(toQString(text), box);
    item->setData(Qt::UserRole, QVariant::fromValue<qint64>(value));
    item->setFont(itemFont.font());
    // A hint without a valid width would be dropped whole, height included.
    const int width = item->sizeHint().width() >= 0 ? item->sizeHint().width()
                                                    : QFontMetrics(item->font()).horizontalAdvance(item->text());
    item->setSizeHint(QSize(width, rowHeight()));
    // A new row starts with the normal background; updateSelectionLook or setRowHeight gives the
    // selected one.
    if (!itemBackgrounds.isEmpty())
        item->setBackground(QBrush(rowBackground(0)));
    item->setForeground(itemFont.color());
    // Without AlignAbsolute Qt would mirror AlignLeft to the right in the box's right-to-left
    // layout.
    if (scrollBarOnLeft && QApplication::layoutDirection() != Qt::RightToLeft)
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
}

void CListBox::clear()
{
    if (QListWidget* box = listWidget())
    {
        const QSignalBlocker blocker(box);
        box->clear();
    }
}

std::int32_t CListBox::count() const
{
    const QListWidget* box = listWidget();
    return box != nullptr ? box->count() : 0;
}

std::int32_t CListBox::currentRow() const
{
    const QListWidget* box = listWidget();
    return box != nullptr ? box->currentRow() : -1;
}

void CListBox::setCurrentRow(std::int32_t row)
{
    if (QListWidget* box = listWidget())
        box->setCurrentRow(row);
}

std::int64_t CListBox::itemValue(std::int32_t row) const
{
    const QListWidget* box = listWidget();
    const QListWidgetItem* item = box != nullptr ? box->item(row) : nullptr;
    // A stored value of 0 looks the same as a missing row.
    return item != nullptr ? item->data(Qt::UserRole).value<qint64>() : 0;
}

void CListBox::setItemIcon(std::int32_t row, std::int32_t iconIndex)
{
    // The cell is looked up before the list and the row, so a bad icon index throws even when
    // there is no row to change.
    const QPixmap& pixmap = itemImages.at(iconIndex, 0).pixmap();
    QListWidget* box = listWidget();
    if (QListWidgetItem* item = box != nullptr ? box->item(row) : nullptr)
        item->setData(Qt::DecorationRole, pixmap);
}

bool CListBox::preferredSize(CSize& size) const
{
    size = CSize(currentPosition.width, currentPosition.height);
    if (currentPosition.height < 1)
        size.height = windowRect().height;
    return true;
}

void CListBox::updateSelectionLook(std::int32_t current, std::int32_t previous)
{
    QListWidget* box = listWidget();
    if (box == nullptr || itemBackgrounds.isEmpty())
        return;
    // With a single background row both looks are the same picture. A row of -1 has no item and is
    // skipped below.
    const QPixmap normal = rowBackground(0);
    const QPixmap selected = itemBackgrounds.rows() > 1 ? rowBackground(1) : normal;
    if (QListWidgetItem* item = box->item(current))
        item->setBackground(QBrush(selected));
    if (QListWidgetItem* item = box->item(previous))
        item->setBackground(QBrush(normal));
}

std::int32_t CListBox::designRowHeight() const
{
    return itemBackgrounds.isEmpty() ? kDefaultRowHeight : itemBackgrounds.at(0, 0).height();
}

std::int32_t CListBox::rowHeight() const
{
    return m_rowHeight > 0 ? m_rowHeight : designRowHeight();
}

QPixmap CListBox::rowBackground(std::int32_t row) const
{
    if (itemBackgrounds.isEmpty() || row >= itemBackgrounds.rows())
        return QPixmap();
    const QPixmap& pixmap = itemBackgrounds.at(0, row).pixmap();
    const std::int32_t height = rowHeight();
    // Heights are compared in logical units, the cell's height against the row's, so a
    // high-density picture that already fits is returned untouched.
    if (pixmap.isNull() || height == itemBackgrounds.at(0, row).height())
        return pixmap;
    // Stretched, not tiled: a taller row would repeat the top of its picture below it.
    const qreal ratio = pixmap.devicePixelRatio();
    // Scaling works in device pixels: a row 40 high at ratio 2 needs a pixmap 80 high, and the
    // ratio set afterwards makes it draw 40 high again. The lower bound of 1 avoids an empty
    // pixmap.
    QPixmap stretched = pixmap.scaled(pixmap.width(), std::max(1, qRound(height * ratio)),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    stretched.setDevicePixelRatio(ratio);
    return stretched;
}

void CListBox::setRowHeight(std::int32_t height)
{
    // A negative height becomes 0, which rowHeight reads as the designed height.
    m_rowHeight = std::max(0, height);
    QListWidget* box = listWidget();
    if (box == nullptr)
        return;
    const QFont font = itemFont.font();
    // Taken after m_rowHeight is set, so both come out at the new height, and stretched once here
    // instead of once for each row.
    const QPixmap normal = rowBackground(0);
    const QPixmap selected = itemBackgrounds.rows() > 1 ? rowBackground(1) : normal;
    const int current = box->currentRow();
    for (int i = 0; i < box->count(); ++i)
    {
        QListWidgetItem* item = box->item(i);
        item->setFont(font);
        // Only the height changes; the width worked out in addItem is kept.
        item->setSizeHint(QSize(item->sizeHint().width(), rowHeight()));
        if (!normal.isNull())
            item->setBackground(QBrush(i == current ? selected : normal));
    }
}

CStateList CListBox::saveState(std::uint32_t style)
{
    CRows rows;
    std::int32_t current = -1;
    if (const QListWidget* box = listWidget())
    {
        for (int i = 0; i < box->count(); ++i)
            rows.emplace_back(Poker::common::fromQString(box->item(i)->text()), itemValue(i));
        current = box->currentRow();
    }
    CStateList state = CWidgetControl::saveState(style);
    // An empty base state means there is nothing to carry over, and attachControl tests the same
    // condition before taking anything.
    if (!state.empty())
    {
        // The front works as a stack: the current row is pushed last and must be taken first.
        state.pushFront<CRows>(std::move(rows));
        state.pushFront<std::int32_t>(current);
    }
    return state;
}

void CListBox::attachControl(QObject* object, std::int32_t id, CStateList& state)
{
    // Read before the base class attaches the new object; it stands when the state is empty.
    std::int32_t row = currentRow();
    std::optional<CRows> rows;
    if (!state.empty())
    {
        // Both entries come off before the base class gets the state, so that it finds its own
        // entries at the front.
        row = state.takeFront<std::int32_t>().value_or(-1);
        rows = state.takeFront<CRows>();
    }
    CWidgetControl::attachControl(object, id, state);
    QListWidget* box = listWidget();
    if (box == nullptr)
        return;
    // Only the number of rows is compared: a widget that already holds as many keeps its own. The
    // refill goes through addItem, which applies the present skin fields.
    if (rows && static_cast<int>(rows->size()) != box->count())
    {
        clear();
        for (const auto& [text, value] : *rows)
            addItem(text, value);
    }
    // A saved row past the end is dropped, while -1 passes the test and clears the current row.
    if (box->currentRow() != row && row <= box->count() - 1)
        setCurrentRow(row);
}

CStringUtf8 CListBox::buildStyleSheet() const
{
    CStringUtf8 sheet = CWidgetControl::buildStyleSheet();
    // The base sheet ends inside an open rule that this method closes with the brace below; an
    // empty sheet has no rule to extend.
    if (sheet.empty())
        return sheet;
    sheet += " ";
    if (transparentBackground)
        sheet += "background-color: transparent; ";
    if (noBorder)
        sheet += "border: none; ";
    sheet += "}";
    return sheet;
}

}  // namespace Poker::scl
