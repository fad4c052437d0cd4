/*
 * Runs a table control on a Qt table view: the grid holds columns, icons, sort state and sizes,
 * while the owner supplies cell texts, fonts and row heights through IGridEvents. create builds
 * the view and header, attaches them and installs the model last; before that, and after
 * destroyWindow, setters such as setHeaderFont or setRowHeight just store their value. Column
 * changes are bracketed by begin and end calls on the model, so the view stays in step with
 * m_columns. Selecting and scrolling from code run under signal blockers. When the window is
 * created anew, saveState and attachControl carry the selected row and header height across.
 */
#include "scl/grid.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include <QColor>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QString>

#include "config/qt_text.h"
#include "protocol/records/static_tables.h"
#include "scl/gradient.h"
#include "scl/int_clamp.h"
#include "scl/qt_custom_header_view.h"
#include "scl/qt_custom_label_for_column_item_delegate.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "utils/css_color.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

CStringUtf8 gridUtf8(const std::string& s)
{
    return CStringUtf8(s.data(), s.size());
}

std::string str(const CStringUtf8& s)
{
    return std::string(s.c_str(), s.size());
}

// An SVG source follows a fixed size that differs from its cells, as a label's pictures do.
void rescaleSvgCells(CImageList& list, const CPosition& pos)
{
    if (list.isEmpty() || !list.source().isSvg())
        return;
    const bool widthDiffers = pos.widthGiven && pos.width != list.cellWidth();
    const bool heightDiffers = pos.heightGiven && pos.height != list.cellHeight();
    if (!widthDiffers && !heightDiffers)
        return;
    // A side that isn't given keeps its cell size. A sheet of 4 columns and 1 row with 16 by 16
    // cells and a given width of 20 becomes 80 by 16, that is, cells of 20 by 16.
    const std::int64_t cellWidth = pos.widthGiven ? pos.width : list.cellWidth();
    const std::int64_t cellHeight = pos.heightGiven ? pos.height : list.cellHeight();
    const std::int64_t width = cellWidth * list.columns();
    const std::int64_t height = cellHeight * list.rows();
    // The products were formed in 64 bits, so this check sees their true size before they are
    // narrowed. A cell side of zero or less, or a sheet too large for 32 bits, leaves the list as
    // it was.
    if (cellWidth <= 0 || cellHeight <= 0 || width > std::numeric_limits<std::int32_t>::max() ||
        height > std::numeric_limits<std::int32_t>::max())
        return;
    CImage scaled;
    list.source().scaled(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), scaled);
    // Columns and rows stay the same, so a cell index still means the same picture after the
    // reload.
    list.load(scaled, list.columns(), list.rows());
}

}  // namespace

CGrid::CGrid(IGridEvents* events) : m_events(events) {}

CGrid::~CGrid()
{
    // The view and its parts call back into the grid: they go before the grid's members.
    if (QtCustomTableView* view = tableView())
    {
        view->detachGrid();
        if (auto* header = headerView())
            header->detachGrid();
        if (auto* delegate = qobject_cast<QtCustomLabelForColumnItemDelegate*>(view->itemDelegate()))
            delegate->detachGrid();
    }
    // Detaching has to come first, because destroyWindow takes the model from the view and the
    // view and header react to that. The call is qualified since a destructor never reaches an
    // override in a derived class.
    CGrid::destroyWindow();
}

void CGrid::create(IWindow* parent, const CPosition& position, const CFontDescription& font,
                   const CFontDescription& headerFont, std::uint32_t style, std::int32_t id)
{
    // This runs before the new view exists: it reads the selection and header height from the old
    // window and, if there was one, empties the columns, backgrounds and icons.
    CStateList state = saveState(style);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr)
        parentWidget = qobject_cast<QWidget*>(parent->object());
    auto* view = new QtCustomTableView(this, parentWidget);
    auto* header = new QtCustomHeaderView(view, this);
    view->setHorizontalHeader(header);
    {
        // Bound for a moment so that the header carries the library's object name, which its
        // style sheets select.
        CWidgetWindow naming(header, false);
    }
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->hide();
    // Qt bounds row heights by a style minimum; the skin's row heights must hold as given.
    view->verticalHeader()->setMinimumSectionSize(1);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    view->setWordWrap(false);
    view->setTabKeyNavigation(false);
    view->setShowGrid(false);
    view->setFrameStyle(0);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    // From here on tableView() and headerView() can find the new widgets, which the font, position
    // and padding calls below rely on. If attaching fails, no model is installed.
    attachControl(view, id, state);
    if (!isValid())
        return;
    if ((style & StyleNoTabStop) != 0)
        view->setFocusPolicy(Qt::NoFocus);
    view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setHeaderFont(headerFont);
    setFont(font);
    setPosition(position);
    // -1 means no padding of the grid's own, so the header is left without this style sheet.
    if (m_headerTextPadding != -1)
        applyHeaderStyleSheet(headerPaddingStyleSheet());

    // The owner hears nothing while the model is installed.
    IGridEvents* events = std::exchange(m_events, nullptr);
    m_model = std::make_unique<QtTableDataModel>(this);
    view->setModel(m_model.get());
    view->setItemDelegate(new QtCustomLabelForColumnItemDelegate(this, view));
    m_events = events;
}

QtCustomTableView* CGrid::tableView() const
{
    return qobject_cast<QtCustomTableView*>(widget());
}

// Gives null before create and after the window is gone, so callers have to check the result.
QtCustomHeaderView* CGrid::headerView() const
{
    QtCustomTableView* view = tableView();
    return view != nullptr ? qobject_cast<QtCustomHeaderView*>(view->horizontalHeader()) : nullptr;
}

void CGrid::addColumn(const CStringUtf8& caption, const CStringUtf8& name, std::int32_t width,
                      std::int32_t alignment, std::int32_t iconsAlignment, std::uint32_t textColor, bool bold)
{
    const int index = static_cast<int>(m_columns.size());
    // The model must hear of the new column before m_columns grows, with the index it is going to
    // have. The width waits until endAppendColumn, since the header has no section for the column
    // before that.
    if (m_model)
        m_model->beginAppendColumn(index);
    CGridColumn column;
    column.caption = caption;
    column.name = name;
    column.width = width;
    column.alignment = alignment;
    column.iconsAlignment = iconsAlignment;
    column.textColor = textColor;
    column.bold = bold;
    m_columns.push_back(std::move(column));
    if (m_model)
    {
        m_model->endAppendColumn();
        m_model->applyColumnWidth(index);
    }
    // The first column added becomes the sort column when none is set. clearColumns leaves the
    // name alone, so columns added again under the same names keep their sorting.
    if (m_sortColumn.empty())
        m_sortColumn = name;
    if (QtCustomTableView* view = tableView())
        view->setMouseTracking(m_events != nullptr && m_events->wantsMouseTracking(*this));
}

void CGrid::clearColumns()
{
    // Backgrounds are keyed by column number and can be set before any column exists, so they are
    // dropped even when there are no columns.
    m_columnBackgrounds.clear();
    if (m_columns.empty())
        return;
    const int count = static_cast<int>(m_columns.size());
    if (m_model)
        m_model->beginRemoveAllColumns(count);
    m_columns.clear();
    if (m_model)
        m_model->endRemoveAllColumns();
}

std::vector<CStringUtf8> CGrid::columnNames() const
{
    std::vector<CStringUtf8> names;
    names.reserve(m_columns.size());
    for (const CGridColumn& column : m_columns)
        names.push_back(column.name);
    return names;
}

std::int32_t CGrid::columnIndex(const CStringUtf8& name) const
{
    // The first match wins: of two columns with the same name, the later one cannot be reached by
    // name.
    for (std::size_t i = 0; i < m_columns.size(); ++i)
    {
        if (m_columns[i].name == name)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t CGrid::columnAlignment(const CStringUtf8& name) const
{
    const std::int32_t index = columnIndex(name);
    return index < 0 ? 2 : m_columns[static_cast<std::size_t>(index)].alignment;
}

std::int32_t CGrid::columnWidth(std::int32_t index) const
{
    // Cast to an unsigned type, a negative index would become a huge one. An index past the end
    // throws the same exception type from at().
    if (index < 0)
        throw std::out_of_range("CGrid::columnWidth");
    return m_columns.at(static_cast<std::size_t>(index)).width;
}

bool CGrid::setColumnCaption(const CStringUtf8& name, const CStringUtf8& caption)
{
    const std::int32_t index = columnIndex(name);
    if (index < 0)
        return false;
    m_columns[static_cast<std::size_t>(index)].caption = caption;
    if (m_model)
        m_model->refreshHeader(index);
    return true;
}

std::int32_t CGrid::sectionSize(std::int32_t index) const
{
    QtCustomHeaderView* header = headerView();
    return header != nullptr ? header->sectionSize(index) : 0;
}

void CGrid::setSectionSize(std::int32_t index, std::int32_t width)
{
    QtCustomTableView* view = tableView();
    if (view == nullptr)
        return;
    // Only the view's own signals are blocked. The header still reports the resize to the view,
    // which lays out its columns as usual. The width stored in m_columns isn't touched, so
    // columnWidth() and sectionSize() can differ afterwards.
    const QSignalBlocker blocker(view);
    view->horizontalHeader()->resizeSection(index, width);
}

CPosition CGrid::cellRect(std::int32_t row, const CStringUtf8& column)
{
    CPosition rect = clientRect();
    QtCustomTableView* view = tableView();
    if (view == nullptr)
        return rect;
    const std::int32_t index = columnIndex(column);
    const std::int32_t count = static_cast<std::int32_t>(m_columns.size());
    // An unknown column is placed behind the last one with width 0: with sections of 50, 70 and 30
    // its x lies 150 past the client area's left edge.
    const std::int32_t before = index < 0 ? count : index;
    std::int64_t x = rect.x;
    for (std::int32_t i = 0; i < before; ++i)
        x += sectionSize(i);
    rect.x = clampToInt(x);
    rect.width = index < 0 ? 0 : sectionSize(index);
    std::int64_t y = rect.y;
    if (!view->horizontalHeader()->isHidden())
        y += view->horizontalHeader()->frameGeometry().height();
    const std::int32_t standard = defaultRowHeight();
    if (m_events != nullptr && m_events->hasRowHeights(*this))
    {
        // Rows above the wanted one add to y, and the row itself gives the height; a negative
        // answer stands for the default height. With heights 20, -1 and 30, a default of 18 and
        // row 2, y grows by 20 + 18 = 38 and the height is 30. The owner is asked once per row, so
        // the cost grows with the row number.
        for (std::int32_t i = 0; i <= row; ++i)
        {
            std::int32_t height = m_events->getRowHeight(*this, i, standard);
            if (height < 0)
                height = standard;
            if (i < row)
                y += height;
            else
                rect.height = height;
        }
    }
    else
    {
        rect.height = standard;
        // One factor is widened before multiplying, so a large row number cannot overflow. A
        // default height of 18 and row 3 move y by 53.
        y += static_cast<std::int64_t>(standard) * row - 1;
    }
    rect.y = clampToInt(y);
    if (m_events != nullptr && index >= 0)
    {
        const CStringUtf8 shown = m_events->getCellText(*this, row, column);
        const CFontDescription cellFont = m_events->getCellFont(*this, row, index, font());
        CSize measured;
        measureText(measured, shown, rect.width, &cellFont);
        // The width only ever shrinks to the text: in a column of 120 a text of 45 gives 45, while
        // one of 200 leaves 120.
        if (measured.width < rect.width)
            rect.width = measured.width;
    }
    // Up to here the rectangle is relative to the grid's window; adding the window's origin puts
    // it in the coordinates windowRect() uses.
    const CPosition window = windowRect();
    rect.x = clampToInt(static_cast<std::int64_t>(rect.x) + window.x);
    rect.y = clampToInt(static_cast<std::int64_t>(rect.y) + window.y);
    return rect;
}

void CGrid::addIcon(const CGridCellData& icon)
{
    m_icons.push_back(icon);
}

void CGrid::clearIcons()
{
    m_icons.clear();
}

CGridCellData CGrid::icon(const CStringUtf8& name) const
{
    if (const CGridCellData* found = findImage(name))
        return *found;
    return CGridCellData();
}

// The pointer leads into m_icons and holds only until the next addIcon or clearIcons; icon()
// returns a copy instead. Of several icons with one name, the first added is found.
const CGridCellData* CGrid::findImage(const CStringUtf8& name) const
{
    for (const CGridCellData& icon : m_icons)
    {
        if (icon.name == name)
            return &icon;
    }
    return nullptr;
}

// The number isn't checked against the columns, and a second image for the same number replaces
// the first. A null image reads back just like no entry.
void CGrid::setColumnBackground(std::int32_t column, std::shared_ptr<CImage> image)
{
    m_columnBackgrounds[column] = std::move(image);
}

std::shared_ptr<CImage> CGrid::columnBackground(std::int32_t column) const
{
    const auto found = m_columnBackgrounds.find(column);
    return found != m_columnBackgrounds.end() ? found->second : nullptr;
}

std::int32_t CGrid::selectedRow() const
{
    QtCustomTableView* view = tableView();
    // A Qt view has no selection model until a model is set, so this also covers the time during
    // create before the model is installed.
    if (view == nullptr || view->selectionModel() == nullptr)
        return -1;
    const QItemSelection selection = view->selectionModel()->selection();
    return selection.isEmpty() ? -1 : selection.first().top();
}

void CGrid::selectRow(std::int32_t row)
{
    QtCustomTableView* view = tableView();
    if (view == nullptr || !m_model || view->selectionModel() == nullptr)
        return;
    // Any negative row means no selection, so -5 with nothing selected is no change either.
    if (row == selectedRow() || (row < 0 && selectedRow() < 0))
        return;
    {
        // With both objects blocked, selecting from code isn't reported as if the user had
        // clicked. The block ends before the repaint is asked for, so signals work again by then.
        const QSignalBlocker viewBlocker(view);
        const QSignalBlocker selectionBlocker(view->selectionModel());
        if (row < 0)
            view->selectionModel()->clear();
        else
            view->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The view heard nothing of the change.
    view->viewport()->update();
}

void CGrid::clearSelection()
{
    if (selectedRow() >= 0)
        selectRow(-1);
}

void CGrid::scrollToRow(std::int32_t row)
{
    QtCustomTableView* view = tableView();
    if (view == nullptr || !m_model)
        return;
    const QSignalBlocker blocker(view);
    view->scrollTo(m_model->index(row, 0), QAbstractItemView::EnsureVisible);
}

// Only records the state: the rows and the indicator stay as they are until the next resort().
void CGrid::setSortState(const CStringUtf8& name, bool ascending)
{
    m_sortColumn = name;
    m_sortAscending = ascending;
}

void CGrid::setSortColumn(const CStringUtf8& name, bool ascending)
{
    m_sortColumn = name;
    m_sortAscending = ascending;
    // The selection is a row number, and after sorting that number may belong to another row, so
    // it is dropped first.
    clearSelection();
    // A header that already shows its indicator keeps it where it stands while the rows are
    // sorted again: it moves to the new column and order first, without the change's own sort.
    QtCustomHeaderView* header = isValid() ? headerView() : nullptr;
    const std::int32_t index = columnIndex(name);
    if (header != nullptr && header->isSortIndicatorShown() && index >= 0)
    {
        const QSignalBlocker blocker(header);
        header->setSortIndicator(index, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    resort();
}

// Brings the rows up to date in one of two ways: sorted by the stored column, if there is one, the
// owner allows sorting and a header exists; otherwise reloaded in the model's own order with the
// indicator hidden.
void CGrid::resort()
{
    if (!isValid() || !m_model)
        return;
    QtCustomHeaderView* header = headerView();
    if (!m_sortColumn.empty() && m_events != nullptr && m_events->isSortEnabled(*this) && header != nullptr)
    {
        const Qt::SortOrder order = m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
        if (header->isSortIndicatorShown())
        {
            m_model->sort(columnIndex(m_sortColumn), order);
            return;
        }
        const std::int32_t index = columnIndex(m_sortColumn);
        // The sort column can name a column that hasn't been added or has been cleared. The
        // indicator then stays off and the rows are left as they are.
        if (index < 0)
            return;
        // Qt reports only a change of the indicator; when it already stands there the rows are
        // sorted here, or they would never be shown.
        const bool unchanged = header->sortIndicatorSection() == index && header->sortIndicatorOrder() == order;
        // When section or order changes, the header's own signal starts the sort, so sorting here
        // as well would do the work twice.
        header->setSortIndicator(index, order);
        header->setSortIndicatorShown(true);
        if (unchanged)
            m_model->sort(index, order);
        return;
    }
    m_model->reload();
    if (header != nullptr)
        header->setSortIndicatorShown(false);
}

void CGrid::setSortIndicatorShown(bool shown)
{
    if (QtCustomHeaderView* header = headerView())
        header->setSortIndicatorShown(shown);
}

void CGrid::setHeaderVisible(bool visible)
{
    QtCustomHeaderView* header = headerView();
    // True when the header is already in the wanted state: for visible = true it returns if
    // isHidden() is false.
    if (header == nullptr || header->isHidden() == !visible)
        return;
    if (visible)
    {
        header->show();
        header->setSectionResizeMode(QHeaderView::Interactive);
    }
    else
    {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->hide();
    }
    applyTextColor();
}

void CGrid::setHeaderFont(const CFontDescription& font)
{
    // Stored even without a header; attachControl compares it with a new header's font and applies
    // it there.
    m_headerFont = font;
    QtCustomHeaderView* header = headerView();
    if (header == nullptr)
        return;
    header->setFont(m_headerFont.font());
    applyTextColor();
}

void CGrid::setHeaderHeight(std::int32_t height)
{
    // Zero or less is remembered but not applied, so the header keeps the height it has.
    m_headerHeight = height;
    if (height > 0)
        applyHeaderHeight(height);
}

void CGrid::applyHeaderHeight(std::int32_t height)
{
    QtCustomHeaderView* header = headerView();
    // A header lower than the grid font's pixel size is refused: with a 14-pixel font 12 is
    // ignored and 14 accepted.
    if (header == nullptr || height < font().font().pixelSize())
        return;
    header->setFixedHeight(height);
    applyTextColor();
}

std::int32_t CGrid::actualHeaderHeight() const
{
    QtCustomHeaderView* header = headerView();
    return header != nullptr ? header->height() : 0;
}

void CGrid::setRowHeight(std::int32_t height)
{
    // A positive height is fixed and setFont no longer changes it. Zero or less gives the choice
    // back to setFont, but the rows keep their present height until the next font is set.
    m_rowHeight = height;
    if (height > 0)
        setDefaultRowHeight(height);
}

std::int32_t CGrid::defaultRowHeight() const
{
    QtCustomTableView* view = tableView();
    return view != nullptr ? view->verticalHeader()->defaultSectionSize() : 0;
}

void CGrid::setDefaultRowHeight(std::int32_t height)
{
    if (QtCustomTableView* view = tableView())
        view->verticalHeader()->setDefaultSectionSize(height);
}

void CGrid::setHeaderTextPadding(std::int32_t padding)
{
    if (padding == m_headerTextPadding)
        return;
    m_headerTextPadding = padding;
    if (!isValid())
        return;
    // An empty sheet removes the earlier padding rule. Without a window the value is just kept,
    // and create applies it.
    applyHeaderStyleSheet(padding == -1 ? CStringUtf8() : headerPaddingStyleSheet());
    applyTextColor();
    invalidate();
}

void CGrid::setCellTextPadding(std::int32_t padding)
{
    if (padding == m_cellTextPadding)
        return;
    m_cellTextPadding = padding;
    if (isValid())
        invalidate();
}

void CGrid::setSpaceBetweenIcons(std::int32_t space)
{
    if (space == m_spaceBetweenIcons)
        return;
    m_spaceBetweenIcons = space;
    if (isValid())
        invalidate();
}

void CGrid::setSelectionColor(std::uint32_t colour)
{
    m_selectionColor = colour;
    if (isValid())
        invalidate();
}

void CGrid::setSelectionTextColor(std::uint32_t colour)
{
    m_selectionTextColor = colour;
    if (isValid())
        invalidate();
}

void CGrid::setRowBorderColor(std::uint32_t colour)
{
    m_rowBorderColor = colour;
    if (isValid())
        invalidate();
}

// Takes ownership of the pointer and deletes the gradient held before. The header looks the same
// until applyHeaderGradient() is called.
void CGrid::setHeaderGradient(CGradient* gradient)
{
    m_headerGradient.reset(gradient);
}

CStringUtf8 CGrid::headerPaddingStyleSheet() const
{
    QtCustomHeaderView* header = headerView();
    if (header == nullptr)
        return CStringUtf8();
    // The rules select by object name, so the header must already carry one.
    const std::string name = header->objectName().toStdString();
    std::string background;
    if (!headerBackground.isNull())
    {
        const QImage image = headerBackground.pixmap().toImage();
        // The background becomes one flat colour, taken from the middle of the picture: for 30 by
        // 24 pixels that is the pixel at (15, 12).
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        // Packs the bytes with red lowest, the same colour word CGradient::addStop takes: red
        // 0x11, green 0x22, blue 0x33 and alpha 0xff give 0xff332211.
        const std::uint32_t colour = static_cast<std::uint32_t>(centre.red()) |
                                     (static_cast<std::uint32_t>(centre.green()) << 8) |
                                     (static_cast<std::uint32_t>(centre.blue()) << 16) |
                                     (static_cast<std::uint32_t>(centre.alpha()) << 24);
        background = "*#" + name + " { background: " + str(colorToHexString(colour, true)) + "; }";
    }
    const std::string padding = std::to_string(m_headerTextPadding);
    return gridUtf8("*#" + name + "::section { border: default;padding-left: " + padding + "px;padding-right: " + padding +
                "px; }" + background);
}

void CGrid::applyHeaderStyleSheet(const CStringUtf8& sheet)
{
    if (QtCustomHeaderView* header = headerView())
        header->setStyleSheet(toQString(sheet));
}

bool CGrid::applyHeaderGradient()
{
    QtCustomHeaderView* header = headerView();
    // Without a gradient that has a stop the header keeps its present sheet, and the caller learns
    // this from the false.
    if (m_headerGradient == nullptr || m_headerGradient->isEmpty() || header == nullptr)
        return false;
    const std::string name = header->objectName().toStdString();
    std::string sheet = "*#" + name + "::section { background-color: " + str(m_headerGradient->toStyleSheet()) +
                        ";border: none;" + (sectionSeparator ? "border-left: 1px solid #b9b9b9;" : "");
    // Setting a sheet replaces the earlier one whole, so the padding has to be written again here
    // or it would be lost.
    if (m_headerTextPadding != -1)
    {
        const std::string padding = std::to_string(m_headerTextPadding);
        sheet += "padding-left: " + padding + "px;padding-right: " + padding + "px;";
    }
    sheet += " }";
    applyHeaderStyleSheet(gridUtf8(sheet));
    applyTextColor();
    return true;
}

void CGrid::updatePosition()
{
    CWidgetControl::updatePosition();
    rescaleSvgCells(images(), currentPosition);
}

bool CGrid::contentSize(CSize& size)
{
    (void)size;
    // A grid takes no size from its content; false says so, and `size` is left untouched.
    return false;
}

CStateList CGrid::saveState(std::uint32_t style)
{
    std::int32_t selected = -1;
    std::int32_t headerHeight = kDefaultHeaderHeight;
    if (isValid())
    {
        // The owner adds its columns again after the new create.
        m_columns.clear();
        m_columnBackgrounds.clear();
        m_icons.clear();
        selected = selectedRow();
        headerHeight = actualHeaderHeight();
    }
    CStateList state = CWidgetControl::saveState(style);
    if (!state.empty())
    {
        // The list is filled from the front, so the header height ends up before the selected row,
        // and attachControl must take them in just that order. Nothing is added to an empty state,
        // which attachControl answers with the defaults.
        state.pushFront<std::int32_t>(selected);
        state.pushFront<std::int32_t>(headerHeight);
    }
    return state;
}

void CGrid::attachControl(QObject* object, std::int32_t id, CStateList& state)
{
    std::int32_t headerHeight = kDefaultHeaderHeight;
    std::int32_t selected = -1;
    if (!state.empty())
    {
        // These two values have to come off the front before the base class reads the rest of the
        // list.
        headerHeight = state.takeFront<std::int32_t>().value_or(kDefaultHeaderHeight);
        selected = state.takeFront<std::int32_t>().value_or(-1);
    }
    CWidgetControl::attachControl(object, id, state);
    // Selecting needs a model, so without one the saved row is not restored.
    if (m_model && selected != selectedRow())
        selectRow(selected);
    if (headerView() != nullptr && headerHeight != actualHeaderHeight())
        applyHeaderHeight(headerHeight);
    if (QtCustomHeaderView* header = headerView())
    {
        if (header->font() != m_headerFont.font())
            setHeaderFont(m_headerFont);
    }
}

void CGrid::setFont(const CFontDescription& font)
{
    CWidgetControl::setFont(font);
    // A row height set through setRowHeight wins over the one derived from the font.
    if (m_rowHeight > 0)
        return;
    const CFontDescription& applied = this->font();
    // A font of 14 pixels and 11 points gives rows of 14 + 5 = 19 pixels.
    setDefaultRowHeight(applied.font().pixelSize() + static_cast<std::int32_t>(applied.pointSize() / 2));
}

void CGrid::destroyWindow()
{
    // The view goes later than its model: it lets go of the model first, or its header resets
    // itself afterwards on a model that is gone.
    if (QtCustomTableView* view = tableView())
        view->setModel(nullptr);
    CWidgetControl::destroyWindow();
    // A Qt view doesn't own its model, so the grid frees it here. With m_model empty, addColumn
    // and clearColumns again work on m_columns alone.
    m_model.reset();
}

CStringUtf8 CGrid::buildStyleSheet() const
{
    CStringUtf8 sheet = CWidgetControl::buildStyleSheet();
    // The added text ends with a closing brace, so it fits a base sheet whose last rule is still
    // open. After an empty sheet it would stand without a selector, so nothing is added.
    if (hasBackgroundColor && !sheet.empty())
    {
        sheet += " background-color: ";
        sheet += Poker::utils::cssColor(backgroundColor, true);
        sheet += "; }";
    }
    return sheet;
}

}  // namespace Poker::scl
