/*
 * Runs a table's horizontal header: it tracks the pressed and the hovered section, turns a click
 * into a sort order, shows column tool tips and paints the sections. The mouse handlers store
 * logical section indexes, with -1 for none, and ask for a repaint; painting reads them back to
 * choose the face. A click sets the sort indicator first and then sorts the grid's model. Painting
 * uses the grid's pictures when the set is complete, and otherwise Qt's drawing with a style that
 * corrects the arrow's direction.
 */
#include "scl/qt_custom_header_view.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionHeader>
#include <QTextDocument>
#include <QToolTip>

#include "base/logging/call_guarded.h"
#include "scl/grid.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"

namespace Poker::scl
{

namespace
{

// The style of a header drawn without the skin's pictures. Qt's header hands the style an
// ascending order as "SortDown", and the style draws that arrow pointing up or down depending on
// the platform: here an ascending order points up and a descending one down, as the skin's
// pictures (row 0 ascending, row 1 descending) and the rows' order say.
class HeaderArrowStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // Gives null when the option is not a header's, and the primitive then goes to the base
        // style unchanged.
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (element == PE_IndicatorHeaderArrow && header != nullptr &&
            header->sortIndicator != QStyleOptionHeader::None)
        {
            const bool ascending = header->sortIndicator == QStyleOptionHeader::SortDown;
            // The plain up and down arrows name their direction outright, so the platform's
            // reading of the sort indicator no longer matters.
            QProxyStyle::drawPrimitive(ascending ? PE_IndicatorArrowUp : PE_IndicatorArrowDown, option, painter,
                                       widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

}  // namespace

QtCustomHeaderView::QtCustomHeaderView(QtCustomTableView* tableView, CGrid* grid)
    : QHeaderView(Qt::Horizontal, tableView), m_tableView(tableView), m_grid(grid)
{
    // Sorting is this header's own click rule; Qt's section clicks would flip the indicator a
    // second time.
    setSectionsClickable(false);
    setMouseTracking(true);
    // A widget does not own its style: the header's child goes with it.
    auto* arrows = new HeaderArrowStyle;
    arrows->setParent(this);
    setStyle(arrows);
}

void QtCustomHeaderView::mousePressEvent(QMouseEvent* event)
{
    zad::base::callGuarded("QtCustomHeaderView::mousePressEvent", [&] {
        // Gives -1 beyond the last section. The release handler compares against this value to
        // tell a click from a press that wandered to another section.
        m_pressedSection = logicalIndexAt(event->pos());
        QHeaderView::mousePressEvent(event);
        if (m_pressedSection >= 0)
            updateSection(m_pressedSection);
    });
}

void QtCustomHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    zad::base::callGuarded("QtCustomHeaderView::mouseMoveEvent", [&] {
        const int hovered = logicalIndexAt(event->pos());
        // Repaints only when the pointer crosses into another section: the old one must lose its
        // hover face and the new one gain it.
        if (hovered != m_hoveredSection)
        {
            const int old = m_hoveredSection;
            m_hoveredSection = hovered;
            if (old >= 0)
                updateSection(old);
            if (hovered >= 0)
                updateSection(hovered);
        }
        QHeaderView::mouseMoveEvent(event);
    });
}

// Sorts when the left button goes up over the section it went down on, while the sort indicator is
// shown. The pressed state ends for any button and whether or not a sort took place.
void QtCustomHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    zad::base::callGuarded("QtCustomHeaderView::mouseReleaseEvent", [&] {
        const int section = m_pressedSection;
        if (section >= 0 && logicalIndexAt(event->pos()) == section && event->button() == Qt::LeftButton &&
            isSortIndicatorShown())
        {
            const int left = sectionViewportPosition(section);
            const int x = event->pos().x();
            // The strips at both edges are where columns are resized, so a release there does not
            // sort. With a margin of 4, a section at 100 that is 80 wide would take clicks from x
            // 105 to 175.
            if (x > left + kEdgeMargin && x < left + sectionSize(section) - kEdgeMargin)
            {
                // A column not yet sorted by starts ascending; further clicks on it alternate,
                // descending and then ascending again.
                const Qt::SortOrder order =
                    (sortIndicatorSection() == section && sortIndicatorOrder() == Qt::AscendingOrder)
                        ? Qt::DescendingOrder
                        : Qt::AscendingOrder;
                setSortIndicator(section, order);
                if (m_grid != nullptr)
                {
                    if (QtTableDataModel* model = m_grid->model())
                        model->sort(section, order);
                }
            }
        }
        QHeaderView::mouseReleaseEvent(event);
        // Cleared before the repaint is requested, so the section is next drawn with its hover or
        // plain face; the local copy still names it.
        m_pressedSection = -1;
        if (section >= 0)
            updateSection(section);
    });
}

void QtCustomHeaderView::leaveEvent(QEvent* event)
{
    zad::base::callGuarded("QtCustomHeaderView::leaveEvent", [&] {
        const int old = m_hoveredSection;
        // No move event arrives once the pointer is outside, so without this the last section
        // would keep its hover face.
        m_hoveredSection = -1;
        if (old >= 0)
            updateSection(old);
        QHeaderView::leaveEvent(event);
    });
}

bool QtCustomHeaderView::viewportEvent(QEvent* event)
{
    bool handled = false;
    zad::base::callGuarded("QtCustomHeaderView::viewportEvent", [&] {
        if (event->type() == QEvent::ToolTip && model() != nullptr)
        {
            // Column tool tips may carry player or table names: shown as the text they are.
            auto* help = static_cast<QHelpEvent*>(event);
            const int section = logicalIndexAt(help->pos());
            // An empty text, also for a place beyond the sections, hides a tip left over from a
            // neighbouring column.
            const QString text =
                section >= 0 ? model()->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString() : QString();
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap), this);
            // Reported as handled, so that the base class does not show its own tip from the
            // unconverted text.
            handled = true;
            return;
        }
        handled = QHeaderView::viewportEvent(event);
    });
    return handled;
}

void QtCustomHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    zad::base::callGuarded("QtCustomHeaderView::paintSection", [&] {
        // The pictures are used only as a full set: a background, two face rows (pressed,
        // hovered), a separator and two arrow rows. A single face column serves all sections, but
        // with several each section needs its own: with three columns, section 3 is drawn by Qt.
        if (m_grid == nullptr || m_grid->headerBackground.isNull() || m_grid->headerFaces.rows() < 2 ||
            m_grid->headerFaces.columns() < 1 || m_grid->itemSeparators.isEmpty() || m_grid->sortImages.rows() < 2 ||
            m_grid->sortImages.columns() < 1 ||
            (m_grid->headerFaces.columns() >= 2 && logicalIndex >= m_grid->headerFaces.columns()))
        {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        // The font and pen set for this section must not carry over to what the painter draws
        // next.
        painter->save();
        paintSkinnedSection(painter, rect, logicalIndex);
        painter->restore();
    });
}

// Call only after the checks in paintSection(): the grid and the picture cells are used here
// without another test. Draws in layers: the face, the arrow, the caption, then the separators.
void QtCustomHeaderView::paintSkinnedSection(QPainter* painter, const QRect& rect, int section) const
{
    const CFontDescription& headerFont = m_grid->headerFont();
    painter->setFont(font());
    painter->setPen(headerFont.color());
    const QString caption = model() != nullptr ? model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString()
                                               : QString();
    const std::vector<CGridColumn>& columns = m_grid->columns();
    // 0 is left, 1 centre and 2 right; a section without a column entry is centred.
    const std::int32_t alignment =
        (section >= 0 && static_cast<std::size_t>(section) < columns.size()) ? columns[static_cast<std::size_t>(section)].alignment : 1;
    const std::int32_t padding = m_grid->headerTextPadding();

    QRect textRect = rect;
    // -1 means that no padding is set. Any other value narrows the text area on both sides, while
    // -1 gives only left-aligned text a gap of 4 pixels.
    if (padding != -1)
        textRect.adjust(padding, 0, -padding, 0);
    int flags = Qt::AlignHCenter | Qt::AlignVCenter;
    if (alignment == 2)
        flags = Qt::AlignRight | Qt::AlignVCenter;
    else if (alignment == 0)
    {
        flags = Qt::AlignLeft | Qt::AlignVCenter;
        if (padding == -1)
            textRect.setLeft(textRect.left() + 4);
    }

    // The face: pressed, hovered (while sorting is offered) or the plain background.
    const bool indicatorShown = isSortIndicatorShown();
    const int faceColumn = m_grid->headerFaces.columns() >= 2 ? section : 0;
    if (indicatorShown && section == m_pressedSection)
        m_grid->headerFaces.at(faceColumn, 0).draw(*painter, CPosition(rect.x(), rect.y(), rect.width(), rect.height()));
    else if (indicatorShown && section == m_hoveredSection)
        m_grid->headerFaces.at(faceColumn, 1).draw(*painter, CPosition(rect.x(), rect.y(), rect.width(), rect.height()));
    else
        m_grid->headerBackground.draw(*painter, CPosition(rect.x(), rect.y(), rect.width(), rect.height()));

    const QFontMetrics metrics(font());
    // The width of one space is added as slack, so that a caption with room enough is not
    // shortened.
    int textWidth = metrics.horizontalAdvance(QLatin1Char(' ')) + metrics.horizontalAdvance(caption);
    if (indicatorShown && sortIndicatorSection() == section)
    {
        CImage& arrow = m_grid->sortImages.at(0, sortIndicatorOrder() == Qt::AscendingOrder ? 0 : 1);
        const int aw = arrow.width();
        const int ah = arrow.height();
        // Keeps two arrow widths free, one for the arrow and one for the gap beside it. In a text
        // area 100 wide with an arrow of 8, a text width of 90 is cut to 84.
        if (textRect.width() - 2 * aw < textWidth)
            textWidth = textRect.width() - 2 * aw;
        int arrowLeft = 0;
        if (alignment == 0)
        {
            // The arrow follows the text after a gap of its own width: with a text width of 60 and
            // an arrow of 8 it starts 68 from the left.
            arrowLeft = textRect.left() + aw + textWidth;
            textRect.setWidth(textWidth);
        }
        else if (alignment == 1)
            arrowLeft = textRect.left() + (textWidth + textRect.width()) / 2 + aw;
        else
        {
            // Mirrored for right alignment: in an area 100 wide with a text width of 60 and an
            // arrow of 8, the arrow starts at 24 and the text at 40, again 8 apart.
            arrowLeft = textRect.left() + textRect.width() - 2 * aw - textWidth;
            textRect.setLeft(textRect.left() + textRect.width() - textWidth);
        }
        arrow.draw(*painter, CPoint(arrowLeft, rect.top() + (rect.height() - ah) / 2));
    }
    // In a very narrow section the room left beside the arrow can be negative (10 - 2 * 8 = -6),
    // so the width for shortening is held at 0 or above.
    painter->drawText(textRect, flags, metrics.elidedText(caption, Qt::ElideRight, textWidth > 0 ? textWidth : 0));

    if (count() <= 0)
        return;
    const CImage& separator = m_grid->itemSeparators.at(0, 0);
    const int sw = separator.width();
    const int sh = separator.height();
    // A separator picture without size has nothing to draw.
    if (sw <= 0 || sh <= 0)
        return;
    const int top = rect.top() + (rect.height() - sh) / 2;
    const QPixmap& pixmap = separator.pixmap();
    const int last = count() - 1;
    // Too narrow to be split between two neighbours, so it is drawn whole at the right edge of
    // every section but the last.
    if (sw < 2)
    {
        if (section != last)
            painter->drawPixmap(rect.right() - sw, top, pixmap);
        return;
    }
    // A wider separator straddles the border: each section paints only inside its own rectangle,
    // the picture's left part at its right edge and the right part at its left edge. The first
    // section by logical index has no left neighbour and the last no right one, so those parts are
    // left out.
    const int half = sw / 2;
    if (section != last)
        painter->drawPixmap(QRect(rect.right() - half, top, half, sh), pixmap, QRect(0, 0, half - 1, sh));
    if (section != 0)
        painter->drawPixmap(QRect(rect.left(), top, half + 1, sh), pixmap, QRect(half, 0, half, sh));
}

}  // namespace Poker::scl
