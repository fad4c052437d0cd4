#include "scl/qt_custom_label_for_column_item_delegate.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QUrl>

#include "base/logging/call_guarded.h"
#include "config/qt_text.h"
#include "scl/colour_word.h"
#include "scl/control_text.h"
#include "scl/grid.h"
#include "scl/qt_table_data_model.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

// A cell's marked-up text names pictures; a table or player name could name a local file. The
// document serves the grid's own icons by name and an empty placeholder for anything else.
class CCellDocument : public QTextDocument
{
public:
    explicit CCellDocument(const CGrid* grid) : m_grid(grid) {}

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type != QTextDocument::ImageResource)
            return QVariant();
        if (const CGridCellData* icon = m_grid->findImage(Poker::common::fromQString(name.toString())))
        {
            if (icon->image != nullptr && !icon->image->isNull())
                return icon->image->pixmap().toImage();
        }
        QImage placeholder(1, 1, QImage::Format_ARGB32_Premultiplied);
        placeholder.fill(0);
        return placeholder;
    }

private:
    const CGrid* m_grid;
};

}  // namespace

QtCustomLabelForColumnItemDelegate::QtCustomLabelForColumnItemDelegate(CGrid* grid, QObject* parent)
    : QItemDelegate(parent), m_grid(grid)
{
}

void QtCustomLabelForColumnItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    zad::base::callGuarded("QtCustomLabelForColumnItemDelegate::paint", [&] {
        if (m_grid == nullptr || !m_grid->isValid())
        {
            QItemDelegate::paint(painter, option, index);
            return;
        }
        paintCell(painter, option, index);
    });
}

void QtCustomLabelForColumnItemDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    const bool selected = (cell.state & QStyle::State_Selected) != 0;
    if (selected)
    {
        if (m_grid->selectionColor() != 0)
            cell.palette.setColor(QPalette::Highlight, colourFromWord(m_grid->selectionColor()));
        if (m_grid->selectionTextColor() != 0)
            cell.palette.setColor(QPalette::HighlightedText, colourFromWord(m_grid->selectionTextColor()));
    }

    // The background: column pictures, else the owner's colour, else the row colours.
    if (m_grid->hasColumnBackgrounds())
    {
        if (selected)
            painter->fillRect(cell.rect, cell.palette.highlight());
        else if (std::shared_ptr<CImage> picture = m_grid->columnBackground(index.column()))
            picture->draw(*painter, CPosition(cell.rect.x(), cell.rect.y(), cell.rect.width(), cell.rect.height()));
        else
            painter->fillRect(cell.rect, Qt::white);
    }
    else
    {
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.isValid())
            painter->fillRect(cell.rect, background.value<QBrush>());
        else if (index.row() % 2 == 1 && m_grid->hasOddRowColor)
            painter->fillRect(cell.rect, colourFromWord(m_grid->oddRowColor));
        else if (index.row() % 2 == 0 && m_grid->hasEvenRowColor)
            painter->fillRect(cell.rect, colourFromWord(m_grid->evenRowColor));
    }

    QStyleOptionViewItem text(cell);
    const std::int32_t padding = m_grid->cellTextPadding();
    if (padding != -1)
    {
        if (selected)
            painter->fillRect(cell.rect, cell.palette.highlight());
        text.rect.adjust(padding, 0, -padding, 0);
    }
    text.state &= ~QStyle::State_HasFocus;

    const QString shown = index.data(Qt::DisplayRole).toString();
    if (CControlText::isRichText(shown))
        paintMarkup(painter, cell, text, index, shown, selected);
    else
        QItemDelegate::paint(painter, text, index);

    const std::vector<CGridCellData> items = cellItems(index);
    const std::vector<QRect> rects = itemRects(items, cell.rect, index.data(QtTableDataModel::IconsAlignmentRole).toInt());
    if (items.size() == rects.size())
    {
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            if (items[i].image != nullptr && !items[i].image->isNull())
                painter->drawPixmap(rects[i], items[i].image->pixmap());
        }
    }

    if (index.row() > 0 && m_grid->rowBorderColor() != 0)
    {
        painter->save();
        painter->setPen(colourFromWord(m_grid->rowBorderColor()));
        painter->drawLine(cell.rect.topLeft(), cell.rect.topRight());
        painter->restore();
    }

    // The frame of the current cell, drawn over the icons (the text pass never draws it).
    if ((cell.state & QStyle::State_HasFocus) != 0)
        drawFocus(painter, cell, cell.rect);
}

void QtCustomLabelForColumnItemDelegate::paintMarkup(QPainter* painter, const QStyleOptionViewItem& option,
                                                     QStyleOptionViewItem& textOption, const QModelIndex& index,
                                                     const QString& text, bool selected) const
{
    CCellDocument document(m_grid);
    document.setDefaultFont(index.data(Qt::FontRole).value<QFont>());
    document.setHtml(text);
    if (selected)
        document.setPlainText(document.toPlainText());
    QColor colour;
    if (selected)
    {
        colour = (option.state & QStyle::State_Active) != 0 ? option.palette.color(QPalette::HighlightedText)
                                                             : option.palette.color(QPalette::WindowText);
        if (m_grid->cellTextPadding() == -1)
            painter->fillRect(option.rect, option.palette.highlight());
    }
    else
        colour = index.data(Qt::ForegroundRole).value<QBrush>().color();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, colour);

    QRectF content;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        content = content.united(document.documentLayout()->blockBoundingRect(block));

    QRect rect = textOption.rect;
    const int margin = static_cast<int>(document.documentMargin());
    rect.translate(0, -margin);
    const Qt::Alignment alignment(index.data(Qt::TextAlignmentRole).toInt());
    if ((alignment & Qt::AlignTop) == 0)
    {
        if ((alignment & Qt::AlignVCenter) != 0)
            rect.setTop(rect.top() + (rect.height() - static_cast<int>(content.height())) / 2);
        else
            rect.setTop(rect.top() + rect.height() - static_cast<int>(content.height()));
    }
    if ((alignment & Qt::AlignLeft) == 0)
    {
        if ((alignment & Qt::AlignHCenter) != 0)
            rect.setLeft(rect.left() + (rect.width() - static_cast<int>(content.width())) / 2);
        else
            rect.setLeft(rect.left() + rect.width() - static_cast<int>(content.width()));
    }
    painter->save();
    painter->translate(rect.topLeft());
    painter->setClipRect(QRect(0, 0, rect.width(), rect.height()));
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

std::vector<CGridCellData> QtCustomLabelForColumnItemDelegate::cellItems(const QModelIndex& index) const
{
    std::vector<CGridCellData> items;
    if (m_grid == nullptr)
        return items;
    const QVariantList entries = index.data(QtTableDataModel::IconsRole).toList();
    if (entries.isEmpty())
        return items;
    const std::vector<CStringUtf8> names = m_grid->columnNames();
    const CStringUtf8 column =
        (index.column() >= 0 && static_cast<std::size_t>(index.column()) < names.size()) ? names[static_cast<std::size_t>(index.column())]
                                                                                          : CStringUtf8();
    for (const QVariant& entry : entries)
    {
        const QStringList pair = entry.toStringList();
        if (pair.isEmpty() || pair.at(0).isEmpty())
            continue;
        const CStringUtf8 name = Poker::common::fromQString(pair.at(0));
        CGridCellData record;
        if (const CGridCellData* registered = m_grid->findImage(name))
            record = *registered;
        record.name = name;
        if (IGridEvents* events = m_grid->events())
            events->adjustCellIcon(*m_grid, index.row(), column, record);
        CGridCellData item;
        item.name = name;
        item.image = record.image;
        item.text = (pair.size() > 1 && !pair.at(1).isEmpty()) ? Poker::common::fromQString(pair.at(1)) : record.text;
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<QRect> QtCustomLabelForColumnItemDelegate::itemRects(const std::vector<CGridCellData>& items,
                                                                 const QRect& bounds, int alignment) const
{
    std::vector<QRect> rects;
    rects.reserve(items.size());
    const int spacing = m_grid != nullptr ? m_grid->spaceBetweenIcons() : 0;
    int used = 0;
    for (const CGridCellData& item : items)
    {
        if (item.image == nullptr || item.image->isNull())
        {
            rects.emplace_back();
            continue;
        }
        const int w = item.image->width();
        const int h = item.image->height();
        int x = 0;
        if (alignment == 0)
            x = bounds.left() + spacing + used;
        else if (alignment == 1)
            x = bounds.left() + (bounds.width() - w) / 2;
        else
            x = bounds.right() - spacing - w - used;
        const int y = bounds.center().y() - h / 2;
        rects.emplace_back(x, y, w, h);
        used += spacing + w;
    }
    return rects;
}

bool QtCustomLabelForColumnItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                                   const QStyleOptionViewItem& option, const QModelIndex& index)
{
    bool handled = false;
    zad::base::callGuarded("QtCustomLabelForColumnItemDelegate::helpEvent", [&] {
        if (event == nullptr || event->type() != QEvent::ToolTip)
        {
            handled = QItemDelegate::helpEvent(event, view, option, index);
            return;
        }
        // Tool tips are names: shown as the text they are, never as markup.
        QString text;
        if (m_grid != nullptr && m_grid->isValid())
        {
            const std::vector<CGridCellData> items = cellItems(index);
            const std::vector<QRect> rects =
                itemRects(items, option.rect, index.data(QtTableDataModel::IconsAlignmentRole).toInt());
            for (std::size_t i = 0; i < items.size() && i < rects.size(); ++i)
            {
                if (items[i].image == nullptr || items[i].image->isNull() || !rects[i].contains(event->pos()))
                    continue;
                text = toQString(items[i].text);
                break;
            }
        }
        if (text.isEmpty())
            text = index.data(Qt::ToolTipRole).toString();
        event->ignore();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap), view);
        handled = true;
    });
    return handled;
}

void QtCustomLabelForColumnItemDelegate::drawFocus(QPainter* painter, const QStyleOptionViewItem& option,
                                                   const QRect& rect) const
{
    if (m_grid != nullptr && m_grid->drawFocus)
        QItemDelegate::drawFocus(painter, option, rect);
}

}  // namespace Poker::scl
