/*
 * Presents a grid as a Qt table model: columns come from the grid, while rows, texts, colours and
 * icons are asked from the grid's event handler whenever the view wants them. Nothing is cached
 * here, so a change of the data becomes visible through reload(), which resets the model and then
 * restores widths, row heights and the selection. Column changes are bracketed by begin and end
 * calls around the caller's own edit of the column list. Without an event handler the table has no
 * rows, but its header still works.
 */
#include "scl/qt_table_data_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "base/logging/call_guarded.h"
#include "config/qt_text.h"
#include "scl/colour_word.h"
#include "scl/grid.h"
#include "scl/qt_custom_table_view.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

// A form feed is not in the set. Testing single bytes is sound in UTF-8, because the bytes of a
// multi-byte character never equal one of these.
bool isCutSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\r';
}

// Spaces, tabs, line feeds, vertical tabs and carriage returns cut off both ends.
QString trimmedText(const CStringUtf8& text)
{
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    while (begin != end && isCutSpace(*begin))
        ++begin;
    // For a text of nothing but spaces the first loop has already moved begin to end, so this one
    // does not run and the result is empty.
    while (end != begin && isCutSpace(*(end - 1)))
        --end;
    return QString::fromUtf8(begin, static_cast<int>(end - begin));
}

}  // namespace

// 0 is left and 2 is right; 1 and every other value are centred. Vertically the text is centred in
// each case.
Qt::Alignment gridAlignmentFlags(std::int32_t alignment) noexcept
{
    if (alignment == 0)
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (alignment == 2)
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignHCenter | Qt::AlignVCenter;
}

QtTableDataModel::QtTableDataModel(CGrid* grid) : m_grid(grid) {}

// The table is flat, so a valid parent, which means a cell, has no rows below it. A negative count
// from the handler is taken as 0.
int QtTableDataModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    IGridEvents* events = m_grid->events();
    if (events == nullptr)
        return 0;
    const std::int32_t count = events->getRowCount(*m_grid);
    return count > 0 ? count : 0;
}

int QtTableDataModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_grid->columns().size());
}

// The result stays an invalid QVariant, which Qt reads as "no value", if cellData() does not
// complete.
QVariant QtTableDataModel::data(const QModelIndex& index, int role) const
{
    QVariant result;
    zad::base::callGuarded("QtTableDataModel::data", [&] { result = cellData(index, role); });
    return result;
}

QVariant QtTableDataModel::cellData(const QModelIndex& index, int role) const
{
    IGridEvents* events = m_grid->events();
    if (!index.isValid() || events == nullptr)
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    const std::vector<CGridColumn>& columns = m_grid->columns();
    // The row count is asked again on each call, so an index kept from a longer table gets no
    // value instead of reaching the handler with a row that is gone.
    if (row < 0 || column < 0 || static_cast<std::size_t>(column) >= columns.size() || row >= rowCount())
        return QVariant();
    const CGridColumn& col = columns[static_cast<std::size_t>(column)];
    switch (role)
    {
    case Qt::DisplayRole:
    {
        QString text = toQString(events->getCellText(*m_grid, row, col.name));
        // Keeps the cell on one line; the tooltip below keeps its inner line feeds.
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }
    case Qt::ToolTipRole:
        if (!m_grid->cellToolTips)
            return QString();
        return trimmedText(events->getCellToolTip(*m_grid, row, col.name));
    case Qt::FontRole:
    {
        // The grid's font with the column's boldness is only the proposal; the handler's answer is
        // what gets used.
        CFontDescription font = m_grid->font();
        font.setBold(col.bold);
        const CFontDescription cell = events->getCellFont(*m_grid, row, column, font);
        return cell.font();
    }
    case Qt::TextAlignmentRole:
        // Views read the alignment role as an integer, hence the cast from the flags type.
        return static_cast<int>(gridAlignmentFlags(col.alignment));
    case Qt::BackgroundRole:
    {
        const std::uint32_t colour = events->getCellBackgroundColor(*m_grid, row, column, 0);
        // A colour word with a zero top byte means no background: 0x00FFFFFF gives none,
        // 0x01000000 gives a brush. The default of 0 passed above therefore leaves the cell
        // unpainted.
        if (colour < 0x1000000u)
            return QVariant();
        return QBrush(colourFromWord(colour));
    }
    case Qt::ForegroundRole:
        return QBrush(colourFromWord(events->getCellTextColor(*m_grid, row, column, col.textColor)));
    case IconsAlignmentRole:
        return col.iconsAlignment;
    case PlainTextRole:
        return !events->isCellMarkup(*m_grid, row, col.name);
    case IconsRole:
    {
        QVariantList icons;
        // Each icon becomes a list of two strings, name first and text second; the reader of this
        // role depends on that order.
        for (const CGridCellData& entry : events->getCellIcons(*m_grid, row, col.name))
            icons.append(QVariant(QStringList{toQString(entry.name), toQString(entry.text)}));
        return icons;
    }
    default:
        return QVariant();
    }
}

// Only the horizontal header has data; row headers get an invalid value.
QVariant QtTableDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    QVariant result;
    if (orientation != Qt::Horizontal)
        return result;
    zad::base::callGuarded("QtTableDataModel::headerData", [&] { result = sectionData(section, role); });
    return result;
}

QVariant QtTableDataModel::sectionData(int section, int role) const
{
    const std::vector<CGridColumn>& columns = m_grid->columns();
    if (section < 0 || static_cast<std::size_t>(section) >= columns.size())
        return QVariant();
    const CGridColumn& col = columns[static_cast<std::size_t>(section)];
    switch (role)
    {
    case Qt::DisplayRole:
        return toQString(col.caption);
    case Qt::ToolTipRole:
    {
        IGridEvents* events = m_grid->events();
        // Without a handler the caption itself serves as the tooltip.
        return trimmedText(events != nullptr ? events->getColumnToolTip(*m_grid, col.name) : col.caption);
    }
    case Qt::TextAlignmentRole:
        return static_cast<int>(gridAlignmentFlags(col.alignment));
    case Qt::ForegroundRole:
        return QBrush(m_grid->headerFont().color());
    case Qt::SizeHintRole:
        // The height is twice the header font's pixel size: 14 pixels give 28.
        return QSize(col.width, 2 * m_grid->headerFont().font().pixelSize());
    default:
        return QVariant();
    }
}

// The view's arguments are ignored: column and direction come from the grid, which must be up to
// date before this is called. The handler reorders its rows, then the reset shows them.
void QtTableDataModel::sort(int column, Qt::SortOrder order)
{
    (void)column;
    (void)order;
    if (IGridEvents* events = m_grid->events())
        events->sortRows(*m_grid, m_grid->sortColumn(), m_grid->sortAscending());
    reload();
}

// Resets the model and puts back what a reset loses. The handler is told first and last, so it can
// prepare its data before any row is counted.
void QtTableDataModel::reload()
{
    IGridEvents* events = m_grid->events();
    if (events != nullptr)
        events->onRefreshBegin(*m_grid);
    // Read before the reset, which clears the view's selection.
    std::int32_t keep = m_grid->selectedRow();
    beginResetModel();
    endResetModel();
    QtCustomTableView* view = m_grid->tableView();
    // Done once, at the first reload that has a view, so that later reloads keep widths changed in
    // the header since.
    if (!m_widthsApplied && view != nullptr)
    {
        m_widthsApplied = true;
        for (int i = 0; i < columnCount(); ++i)
            applyColumnWidth(i);
    }
    const int count = rowCount();
    if (events != nullptr && view != nullptr && events->hasRowHeights(*m_grid))
    {
        QHeaderView* rows = view->verticalHeader();
        const int standard = rows->defaultSectionSize();
        for (int i = 0; i < count; ++i)
        {
            const std::int32_t height = events->getRowHeight(*m_grid, i, standard);
            // A negative height leaves the row at the standard size offered to the handler.
            if (height >= 0)
                rows->resizeSection(i, height);
        }
    }
    // Keeps the selection inside a table that shrank: row 9 with 5 rows left becomes 4. With no
    // rows it becomes -1, so nothing is selected and the handler is told -1.
    if (keep > count - 1)
        keep = count - 1;
    if (keep >= 0)
        m_grid->selectRow(keep);
    if (events != nullptr)
    {
        events->onSelChange(*m_grid, keep, -1);
        events->onRefreshEnd(*m_grid);
    }
}

// Copies the column's stored width to the header; without a view or with an index out of range
// nothing changes.
bool QtTableDataModel::applyColumnWidth(int column)
{
    QtCustomTableView* view = m_grid->tableView();
    const std::vector<CGridColumn>& columns = m_grid->columns();
    if (view != nullptr && column >= 0 && static_cast<std::size_t>(column) < columns.size())
        view->horizontalHeader()->resizeSection(column, columns[static_cast<std::size_t>(column)].width);
    return false;
}

// The caller must add the column to the grid between this call and endAppendColumn(), because
// columnCount() reads the grid's list directly.
void QtTableDataModel::beginAppendColumn(int column)
{
    beginInsertColumns(QModelIndex(), column, column);
}

void QtTableDataModel::endAppendColumn()
{
    endInsertColumns();
}

// Takes the count before removal, which must be at least 1: a count of 3 announces columns 0 to 2.
// The grid's list is emptied before the matching end call.
void QtTableDataModel::beginRemoveAllColumns(int count)
{
    beginRemoveColumns(QModelIndex(), 0, count - 1);
}

void QtTableDataModel::endRemoveAllColumns()
{
    endRemoveColumns();
}

// The signal makes the header read caption and colours again, but a width is not part of that and
// is applied separately.
void QtTableDataModel::refreshHeader(int column)
{
    emit headerDataChanged(Qt::Horizontal, column, column);
    applyColumnWidth(column);
}

}  // namespace Poker::scl
