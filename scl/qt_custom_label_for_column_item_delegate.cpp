/*
 * Paints the cells of a grid view in layers and answers tool-tip requests for them. paint() hands
 * a cell to paintCell, which fills the background, sends the text to paintMarkup or paintPlain,
 * then adds icons, the row border and the focus frame. Two caches owned by the delegate keep
 * laid-out texts and documents between paints, so their keys must hold whatever changes the
 * result. helpEvent builds the icon list and rectangles with the same methods as painting, so the
 * pointer is tested against the places where the icons were drawn.
 */
#include "scl/qt_custom_label_for_column_item_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QUrl>

#include <string>
#include <unordered_map>
#include <utility>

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

// The picture of the grid's icon `name`, as a document shows it: 0 when there is none.
qint64 iconPictureKey(const CGrid& grid, const CStringUtf8& name)
{
    const CGridCellData* icon = grid.findImage(name);
    if (icon == nullptr || icon->image == nullptr || icon->image->isNull())
        return 0;
    // The cache key identifies a pixmap's contents: copies share it, while a replaced or modified
    // picture gets another.
    return icon->image->pixmap().cacheKey();
}

// A cell's marked-up text names pictures; a table or player name could name a local file. The
// document serves the grid's own icons by name and an empty placeholder for anything else, and
// keeps the picture it served for each name: Qt asks again at every draw.
class CCellDocument : public QTextDocument
{
public:
    // The grid is kept as a plain pointer and read again on later lookups, so it must outlive the
    // document.
    explicit CCellDocument(const CGrid* grid) : m_grid(grid) {}

    // True while every picture the document took is still the grid's picture of that name.
    bool picturesCurrent() const
    {
        // Names without an icon are recorded too, with key 0, so a document also becomes stale
        // when an icon is registered later under a name it asked for. A document that took no
        // pictures is current forever.
        for (const auto& [name, picture] : m_pictures)
        {
            if (iconPictureKey(*m_grid, CStringUtf8(name.c_str(), name.size())) != picture.key)
                return false;
        }
        return true;
    }

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        // Style sheets and other resources get an empty answer. The base class is not asked,
        // because it could read a local file named by the markup.
        if (type != QTextDocument::ImageResource)
            return QVariant();
        const CStringUtf8 iconName = Poker::common::fromQString(name.toString());
        std::string kept(iconName.c_str(), iconName.size());
        const auto found = m_pictures.find(kept);
        // The kept picture is returned even if the grid has a newer one. Noticing that is the work
        // of picturesCurrent, which leads to a new document.
        if (found != m_pictures.end())
            return found->second.image;
        CPicture picture;
        picture.key = iconPictureKey(*m_grid, iconName);
        const CGridCellData* icon = picture.key != 0 ? m_grid->findImage(iconName) : nullptr;
        if (icon != nullptr)
            picture.image = icon->image->pixmap().toImage();
        else
        {
            // A transparent pixel is still a valid image; an empty answer would leave Qt to its
            // own fallback for missing pictures.
            picture.image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
            picture.image.fill(0);
        }
        return m_pictures.emplace(std::move(kept), std::move(picture)).first->second.image;
    }

private:
    struct CPicture
    {
        qint64 key = 0;
        QImage image;
    };

    const CGrid* m_grid;
    std::unordered_map<std::string, CPicture> m_pictures;
};

// What decides a marked-up cell's laid-out document.
struct CMarkupKey
{
    QString text;
    QFont font;
    // A selected cell's document is built from the text without its markup, so the two states need
    // separate documents.
    bool selected;

    bool operator==(const CMarkupKey& other) const
    {
        return selected == other.selected && text == other.text && font == other.font;
    }
};

struct CMarkupKeyHash
{
    std::size_t operator()(const CMarkupKey& key) const
    {
        // Doubling leaves the lowest bit free for the selected flag. A field used here must also
        // take part in the comparison, or equal keys could hash differently.
        return (static_cast<std::size_t>(qHash(key.text)) * 31 + qHash(key.font)) * 2 + (key.selected ? 1 : 0);
    }
};

// What decides a plain cell's laid-out text: the same key gives the same glyphs.
struct CTextKey
{
    QString text;
    QFont font;
    int width;
    // The height matters as well as the width: a text too tall for its cell is elided, so the same
    // text can have different glyphs in cells of different height.
    int height;
    int alignment;
    int direction;
    int elide;
    bool wrap;

    bool operator==(const CTextKey& other) const
    {
        // The cheap integer comparisons come first, so that strings and fonts are compared only
        // when the rest agrees.
        return width == other.width && height == other.height && alignment == other.alignment &&
               direction == other.direction && elide == other.elide && wrap == other.wrap && text == other.text &&
               font == other.font;
    }
};

struct CTextKeyHash
{
    std::size_t operator()(const CTextKey& key) const
    {
        std::size_t h = qHash(key.text);
        h = h * 31 + qHash(key.font);
        h = h * 31 + static_cast<std::size_t>(key.width);
        h = h * 31 + static_cast<std::size_t>(key.height);
        h = h * 31 + static_cast<std::size_t>(key.alignment);
        // The elide mode runs from 0 to 3 and takes 0 to 6 once doubled, wrap fills the lowest
        // bit, and direction starts at 8. Direction 1, elide 1 and wrap on give 8 + 2 + 1 = 11.
        return h * 31 + static_cast<std::size_t>(key.direction * 8 + key.elide * 2 + (key.wrap ? 1 : 0));
    }
};

// Lines of `layout` one under the other, each `lineWidth` wide; the size they take.
QSizeF layOutLines(QTextLayout& layout, int lineWidth)
{
    // Three lines of height 15 land at 0, 15 and 30 and give a height of 45. The width returned is
    // that of the widest line's text, not lineWidth, so a line that could not be broken reports
    // more than lineWidth and the caller can detect the overflow.
    qreal height = 0;
    qreal widthUsed = 0;
    // Starting a layout discards the earlier lines, which lets layOut run this twice on one
    // object.
    layout.beginLayout();
    for (;;)
    {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The line is filled only once its width is set, so its height must be read after this.
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widthUsed = qMax(widthUsed, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(widthUsed, height);
}

}  // namespace

// Laid-out plain texts, each made the way Qt's item delegate makes its own (line feeds as line
// separators, every line elided to the width when the text does not fit), so that drawing one
// gives the pixels Qt's delegate gives. Each keeps its shaped glyphs (some 1.4 KB a cell). A full
// cache starts again: a screen holds a few hundred cells, so it refills within one paint.
class QtCustomLabelForColumnItemDelegate::CTextLayouts
{
public:
    struct CLaidOut
    {
        QTextLayout layout;
        QSizeF size;
    };

    // The metrics must belong to key.font, since they shape the elided text but are not part of
    // the key. The reference returned is good only until a later call clears the cache.
    const CLaidOut& find(const CTextKey& key, const QFontMetrics& metrics)
    {
        const auto found = m_entries.find(key);
        if (found != m_entries.end())
            return *found->second;
        // Clearing before the insertion keeps the count at 1024 or below, and destroys the layouts
        // behind references handed out earlier.
        if (m_entries.size() >= kMaxEntries)
            m_entries.clear();
        auto made = std::make_unique<CLaidOut>();
        layOut(*made, key, metrics);
        return *m_entries.emplace(key, std::move(made)).first->second;
    }

private:
    static constexpr std::size_t kMaxEntries = 1024;

    static void layOut(CLaidOut& out, const CTextKey& key, const QFontMetrics& metrics)
    {
        QTextOption option;
        // ManualWrap breaks only at line separators, so a long line stays whole and is elided
        // instead of wrapped.
        option.setWrapMode(key.wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
        option.setTextDirection(static_cast<Qt::LayoutDirection>(key.direction));
        // For right-to-left text this swaps left and right, unless the alignment is marked
        // absolute.
        option.setAlignment(QStyle::visualAlignment(static_cast<Qt::LayoutDirection>(key.direction),
                                                    Qt::Alignment(key.alignment)));
        out.layout.setTextOption(option);
        out.layout.setFont(key.font);
        // Without it the layout drops its shaped glyphs at the end of each layout, and every draw
        // shapes the text again.
        out.layout.setCacheEnabled(true);
        QString text = key.text;
        // QTextLayout does not start a new line at a line feed, only at the separator character.
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        out.layout.setText(text);
        out.size = layOutLines(out.layout, key.width);
        // The first layout is kept if it fits: 75x15 fits a key of 80x20, while 95x15 is too wide
        // and goes on to be elided.
        if (key.width >= out.size.width() && key.height >= out.size.height())
            return;
        const Qt::TextElideMode mode = static_cast<Qt::TextElideMode>(key.elide);
        QString elided;
        int start = 0;
        // Each line is elided by itself so that the breaks survive. With "ab", a separator and
        // "cdef", the loop adds "ab" and the separator and sets start to 3; the call after the
        // loop adds "cdef".
        for (int end = text.indexOf(QChar::LineSeparator); end != -1; end = text.indexOf(QChar::LineSeparator, start))
        {
            elided += metrics.elidedText(text.mid(start, end - start), mode, key.width);
            elided += QChar::LineSeparator;
            start = end + 1;
        }
        // A start of 0 means that no separator was found, so the whole text is a single line.
        elided += metrics.elidedText(start == 0 ? text : text.mid(start), mode, key.width);
        out.layout.setText(elided);
        // The size must follow the new text. The separators are all still there, so the height can
        // remain larger than the cell; paintPlain checks for that again.
        out.size = layOutLines(out.layout, key.width);
    }

    // The entries sit behind pointers because a QTextLayout cannot be copied, and so that a
    // growing table leaves their addresses unchanged.
    std::unordered_map<CTextKey, std::unique_ptr<CLaidOut>, CTextKeyHash> m_entries;
};

// Laid-out documents of marked-up texts: parsing and laying out the markup is most of a marked-up
// cell's paint, and the lobby repaints the same cells on every refresh. A document is made again
// when a picture it shows changed in the grid. A document takes some 12 KB, and marked-up cells
// are a few of a screen's; a full cache starts again.
class QtCustomLabelForColumnItemDelegate::CMarkupDocuments
{
public:
    // The grid is not part of the key, so one cache must serve one grid only. The returned
    // document may be destroyed by the next call.
    CCellDocument& find(const CGrid& grid, const CMarkupKey& key)
    {
        const auto found = m_entries.find(key);
        if (found != m_entries.end())
        {
            // A stale document is erased rather than updated, because it goes on serving the
            // pictures it has kept.
            if (found->second->picturesCurrent())
                return *found->second;
            m_entries.erase(found);
        }
        if (m_entries.size() >= kMaxEntries)
            m_entries.clear();
        auto document = std::make_unique<CCellDocument>(&grid);
        document->setDefaultFont(key.font);
        document->setHtml(key.text);
        // Going through plain text drops the colours and fonts set in the markup, so the whole
        // text takes the selection's text colour.
        if (key.selected)
            document->setPlainText(document->toPlainText());
        document->documentLayout();  // lays it out now, loading its pictures
        return *m_entries.emplace(key, std::move(document)).first->second;
    }

private:
    static constexpr std::size_t kMaxEntries = 128;

    std::unordered_map<CMarkupKey, std::unique_ptr<CCellDocument>, CMarkupKeyHash> m_entries;
};

QtCustomLabelForColumnItemDelegate::QtCustomLabelForColumnItemDelegate(CGrid* grid, QObject* parent)
    : QItemDelegate(parent),
      m_grid(grid),
      m_layouts(std::make_unique<CTextLayouts>()),
      m_documents(std::make_unique<CMarkupDocuments>())
{
}

// Defined here because the unique_ptr members need the complete cache classes, which are defined
// in this file.
QtCustomLabelForColumnItemDelegate::~QtCustomLabelForColumnItemDelegate() = default;

void QtCustomLabelForColumnItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    zad::base::callGuarded("QtCustomLabelForColumnItemDelegate::paint", [&] {
        if (m_grid == nullptr || !m_grid->isValid())
        {
            // Without a usable grid the cell gets Qt's standard look.
            QItemDelegate::paint(painter, option, index);
            return;
        }
        paintCell(painter, option, index);
    });
}

void QtCustomLabelForColumnItemDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const
{
    // The palette changes below are made on a copy and stay with this cell.
    QStyleOptionViewItem cell(option);
    const bool selected = (cell.state & QStyle::State_Selected) != 0;
    if (selected)
    {
        // A colour of 0 means none was set, and the palette's own colour stays.
        if (m_grid->selectionColor() != 0)
            cell.palette.setColor(QPalette::Highlight, colourFromWord(m_grid->selectionColor()));
        if (m_grid->selectionTextColor() != 0)
            cell.palette.setColor(QPalette::HighlightedText, colourFromWord(m_grid->selectionTextColor()));
    }

    // The background: column pictures, else the owner's colour, else the row colours.
    if (m_grid->hasColumnBackgrounds())
    {
        // With column pictures, the highlight of a selected cell replaces the picture, and a
        // column without a picture is filled white.
        if (selected)
            painter->fillRect(cell.rect, cell.palette.highlight());
        else if (std::shared_ptr<CImage> picture = m_grid->columnBackground(index.column()))
            picture->draw(*painter, CPosition(cell.rect.x(), cell.rect.y(), cell.rect.width(), cell.rect.height()));
        else
            painter->fillRect(cell.rect, Qt::white);
    }
    else
    {
        // A brush from the model wins over the row colours. Rows count from 0, so the second row
        // on screen takes oddRowColor. With none of them set, nothing is filled here.
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.isValid())
            painter->fillRect(cell.rect, background.value<QBrush>());
        else if (index.row() % 2 == 1 && m_grid->hasOddRowColor)
            painter->fillRect(cell.rect, colourFromWord(m_grid->oddRowColor));
        else if (index.row() % 2 == 0 && m_grid->hasEvenRowColor)
            painter->fillRect(cell.rect, colourFromWord(m_grid->evenRowColor));
    }

    // Only this copy is narrowed by the padding; icons, border and focus frame go on using the
    // full cell rectangle.
    QStyleOptionViewItem text(cell);
    const std::int32_t padding = m_grid->cellTextPadding();
    if (padding != -1)
    {
        // The text pass highlights at most the narrowed rectangle, so the full width is filled
        // first. With padding 6 in a cell 100 wide, the text gets 88 and the strips at both sides
        // would otherwise stay unselected.
        if (selected)
            painter->fillRect(cell.rect, cell.palette.highlight());
        text.rect.adjust(padding, 0, -padding, 0);
    }
    // With this flag left on, Qt's own paint could draw the frame around the padded rectangle and
    // under the icons. The copy in cell keeps the flag for the end.
    text.state &= ~QStyle::State_HasFocus;

    const QString shown = index.data(Qt::DisplayRole).toString();
    // The model's plain-text role wins even when the text looks like markup.
    if (!index.data(QtTableDataModel::PlainTextRole).toBool() && CControlText::isRichText(shown))
        paintMarkup(painter, cell, text, index, shown, selected);
    else
        paintPlain(painter, text, index, shown);

    const std::vector<CGridCellData> items = cellItems(index);
    const std::vector<QRect> rects = itemRects(items, cell.rect, index.data(QtTableDataModel::IconsAlignmentRole).toInt());
    // itemRects returns one rectangle per item, an empty one for an item without picture, so the
    // same index fits both lists.
    if (items.size() == rects.size())
    {
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            if (items[i].image != nullptr && !items[i].image->isNull())
                painter->drawPixmap(rects[i], items[i].image->pixmap());
        }
    }

    // The line runs along the top edge of a row, so leaving out row 0 puts lines between rows
    // only.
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

// The first option carries the full cell and its palette, the second the rectangle narrowed by the
// padding, where the text goes.
void QtCustomLabelForColumnItemDelegate::paintMarkup(QPainter* painter, const QStyleOptionViewItem& option,
                                                     QStyleOptionViewItem& textOption, const QModelIndex& index,
                                                     const QString& text, bool selected) const
{
    QTextDocument& document =
        m_documents->find(*m_grid, CMarkupKey{text, index.data(Qt::FontRole).value<QFont>(), selected});
    QColor colour;
    if (selected)
    {
        // A selected cell in an inactive window takes the ordinary window text colour.
        colour = (option.state & QStyle::State_Active) != 0 ? option.palette.color(QPalette::HighlightedText)
                                                             : option.palette.color(QPalette::WindowText);
        // With padding set, paintCell has already filled the highlight.
        if (m_grid->cellTextPadding() == -1)
            painter->fillRect(option.rect, option.palette.highlight());
    }
    else
        colour = index.data(Qt::ForegroundRole).value<QBrush>().color();
    QAbstractTextDocumentLayout::PaintContext context;
    // This is only the default: text whose markup names a colour keeps that colour.
    context.palette.setColor(QPalette::Text, colour);

    QRectF content;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        content = content.united(document.documentLayout()->blockBoundingRect(block));

    QRect rect = textOption.rect;
    const int margin = static_cast<int>(document.documentMargin());
    // The document draws its text one margin below its origin, and moving up by that margin
    // cancels it. Example: cell height 30, margin 4, content height 16. The top goes to -4,
    // centring adds 7 and gives 3, and the text appears at 7 with 7 pixels left below it.
    rect.translate(0, -margin);
    // Without AlignTop or AlignVCenter the text goes to the bottom, and without AlignLeft or
    // AlignHCenter to the right. A model that returns no alignment gives 0, which means bottom
    // right.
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
    // The clip rectangle starts at 0, 0 because it is set after the translation, in the document's
    // own coordinates.
    painter->translate(rect.topLeft());
    painter->setClipRect(QRect(0, 0, rect.width(), rect.height()));
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

void QtCustomLabelForColumnItemDelegate::paintPlain(QPainter* painter, const QStyleOptionViewItem& option,
                                                    const QModelIndex& index, const QString& text) const
{
    // What Qt's delegate does for a cell with neither check box nor decoration when the selection
    // covers the whole cell (table views), with the text's layout kept between paints.
    if (!option.showDecorationSelected)
    {
        // The cached path covers only the case where the selection fills the whole cell, so other
        // styles of view go to Qt.
        QItemDelegate::paint(painter, option, index);
        return;
    }
    // setOptions takes font, metrics, alignment and text colour from the model. It sets font and
    // metrics together, as the layout cache requires.
    const QStyleOptionViewItem opt = setOptions(index, option);
    painter->save();
    if (hasClipping())
        painter->setClipRect(opt.rect);
    drawBackground(painter, opt, index);

    // A disabled cell stays in the disabled group whether or not its window is active.
    QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) != 0 ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && (opt.state & QStyle::State_Active) == 0)
        group = QPalette::Inactive;
    const QRect& rect = opt.rect;
    if ((opt.state & QStyle::State_Selected) != 0)
    {
        painter->fillRect(rect, opt.palette.brush(group, QPalette::Highlight));
        painter->setPen(opt.palette.color(group, QPalette::HighlightedText));
    }
    else
        painter->setPen(opt.palette.color(group, QPalette::Text));

    if (!text.isEmpty())
    {
        if ((opt.state & QStyle::State_Editing) != 0)
        {
            painter->save();
            painter->setPen(opt.palette.color(group, QPalette::Text));
            // A one-pixel outline reaches one pixel past the rectangle's width and height, hence
            // the -1 on both.
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
        const QWidget* widget = opt.widget;
        const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        // With a focus margin of 2 the text keeps 3 pixels free at each side, so a cell 100 wide
        // leaves 94 for it.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = rect.adjusted(margin, 0, -margin, 0);
        // Width and height are those of the text area after the margin, because lines are broken
        // and elided to exactly this width.
        const CTextKey key{text,
                           opt.font,
                           textRect.width(),
                           textRect.height(),
                           static_cast<int>(opt.displayAlignment),
                           static_cast<int>(opt.direction),
                           static_cast<int>(opt.textElideMode),
                           (opt.features & QStyleOptionViewItem::WrapText) != 0};
        const CTextLayouts::CLaidOut& laidOut = m_layouts->find(key, opt.fontMetrics);
        // The rectangle spans the full text width because the layout itself aligns its lines
        // horizontally; only the vertical place is chosen here. A text 16 high, centred in a cell
        // 30 high, starts 7 below the top.
        const QRect layoutRect =
            QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                QSize(textRect.width(), static_cast<int>(laidOut.size.height())), textRect);
        const bool overflows = textRect.width() < laidOut.size.width() || textRect.height() < laidOut.size.height();
        // With clipping on, the painter is already limited to the cell, so the extra clip is
        // needed only for an overflowing text without it.
        if (!hasClipping() && overflows)
        {
            painter->save();
            painter->setClipRect(layoutRect);
            laidOut.layout.draw(painter, layoutRect.topLeft(), QVector<QTextLayout::FormatRange>(), layoutRect);
            painter->restore();
        }
        else
            laidOut.layout.draw(painter, layoutRect.topLeft(), QVector<QTextLayout::FormatRange>(), layoutRect);
    }
    painter->restore();
}

// Painting and tool tips both call this, so the receiver's adjustCellIcon runs on hovering as well
// as on drawing and must give the same answer for both.
std::vector<CGridCellData> QtCustomLabelForColumnItemDelegate::cellItems(const QModelIndex& index) const
{
    std::vector<CGridCellData> items;
    if (m_grid == nullptr)
        return items;
    const QVariantList entries = index.data(QtTableDataModel::IconsRole).toList();
    if (entries.isEmpty())
        return items;
    const std::vector<CGridColumn>& columns = m_grid->columns();
    // A column index outside the grid's list gives an empty name instead of reading past the end.
    const CStringUtf8 column = (index.column() >= 0 && static_cast<std::size_t>(index.column()) < columns.size())
                                   ? columns[static_cast<std::size_t>(index.column())].name
                                   : CStringUtf8();
    items.reserve(static_cast<std::size_t>(entries.size()));
    for (const QVariant& entry : entries)
    {
        // An entry is a name and an optional text. Entries without a name are dropped, so the
        // result can be shorter than the model's list.
        const QStringList pair = entry.toStringList();
        if (pair.isEmpty() || pair.at(0).isEmpty())
            continue;
        const CStringUtf8 name = Poker::common::fromQString(pair.at(0));
        CGridCellData record;
        // The record is a copy, so an image or text replaced in it applies to this cell and not to
        // the registered icon. An unknown name starts from an empty record, which the receiver can
        // still fill.
        if (const CGridCellData* registered = m_grid->findImage(name))
            record = *registered;
        record.name = name;
        if (IGridEvents* events = m_grid->events())
            events->adjustCellIcon(*m_grid, index.row(), column, record);
        CGridCellData item;
        item.name = name;
        item.image = record.image;
        // A text given with the cell's entry wins over the record's text, even one changed by the
        // receiver.
        item.text = (pair.size() > 1 && !pair.at(1).isEmpty()) ? Poker::common::fromQString(pair.at(1)) : record.text;
        items.push_back(std::move(item));
    }
    return items;
}

// Alignment 0 places icons from the left, 1 in the centre, and other values from the right. With
// spacing 4, two icons 16 wide and a cell from 0 to 99, the left edges are 4 and 24 from the left,
// or 79 and 59 from the right.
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
            // The empty rectangle keeps the indexes in step with the items and takes up no space
            // in the row.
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
            // Help events of other kinds, and a null event, are left to the base class.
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
                // The first icon under the pointer ends the search. If its text is empty, the
                // cell's own tool tip is used below.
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
    // Qt's delegate calls this override too, so the grid's flag also governs frames drawn through
    // its paint. Without a grid no frame is drawn.
    if (m_grid != nullptr && m_grid->drawFocus)
        QItemDelegate::drawFocus(painter, option, rect);
}

}  // namespace Poker::scl
