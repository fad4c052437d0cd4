/*
 * Drives a real CGrid inside a hidden or shown Qt window and checks what its owner, its model, its
 * header and its painted pixels say. CRowTable plays the owner: it answers the grid's questions
 * from maps a test fills in and records the calls that report something. The Grids fixture
 * supplies the window, a three-column grid and a way to turn the painted view into an image. A
 * test usually fills the table, makes the grid, calls resort so that the grid takes the rows in,
 * and then reads the model, sends mouse events or counts pixels. Colours given to the grid as
 * numbers hold alpha in the top byte, then blue, green and red, so 0xFF0000FF is opaque red.
 */
#include "scl/grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QHeaderView>
#include <QImage>
#include <QItemDelegate>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QHelpEvent>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "scl/gradient.h"
#include "scl/image.h"
#include "scl/qt_custom_header_view.h"
#include "scl/qt_custom_label_for_column_item_delegate.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_grid_test
{
namespace
{

using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    // The size goes along with the pointer, so a zero byte inside the text would not cut the
    // result short.
    return std::string(text.c_str(), text.size());
}

CStringUtf8 u8(const std::string& text)
{
    return CStringUtf8(text.c_str(), text.size());
}

// The two flags are set by hand after construction, so that the grid gets the width and height as
// values the caller asked for.
CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// Compares each channel on its own and leaves alpha out. Against pure yellow (255, 255, 0) a pixel
// of (231, 255, 24) still matches and (230, 255, 0) does not.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 && std::abs(a.blue() - b.blue()) <= 24;
}

// Handed out as a shared pointer so that a test can keep hold of a registered picture and change
// it later through the same object.
std::shared_ptr<CImage> square(int side, QColor colour)
{
    QPixmap pixmap(side, side);
    pixmap.fill(colour);
    auto image = std::make_shared<CImage>();
    image->setPixmap(pixmap);
    return image;
}

// Cells are "r<row>c<column>" unless set; every call that tells something is recorded.
class CRowTable : public IGridEvents
{
public:
    std::int32_t getRowCount(CGrid&) override { return rows; }
    CStringUtf8 getCellText(CGrid&, std::int32_t row, const CStringUtf8& column) override
    {
        // Looked up with find and not with operator[], which would add an empty text for each cell
        // asked about and hide the default below.
        const auto found = texts.find({row, str(column)});
        if (found != texts.end())
            return u8(found->second);
        // The column's name follows the row directly: row 1 of "name" reads "r1name".
        return u8("r" + std::to_string(row) + str(column));
    }
    std::uint32_t getCellBackgroundColor(CGrid&, std::int32_t row, std::int32_t, std::uint32_t colour) override
    {
        const auto found = backgrounds.find(row);
        // A row without an entry hands back the colour it was offered, so the grid's own row
        // colour stays.
        return found != backgrounds.end() ? found->second : colour;
    }
    bool isSortEnabled(CGrid&) override { return sortable; }
    void sortRows(CGrid&, const CStringUtf8& column, bool ascending) override
    {
        // The request is noted and the rows stay where they are, so the tests can tell who asked
        // for which order without tracking moved rows.
        sorts.emplace_back(str(column), ascending);
    }
    void onSelChange(CGrid&, std::int32_t newRow, std::int32_t oldRow) override
    {
        selections.emplace_back(newRow, oldRow);
        // Selection reports go into the same list as the begin and end of a refresh, which lets a
        // test check their order and not just that they came.
        calls.push_back("sel");
    }
    void onCellClick(CGrid&, std::int32_t row, std::int32_t column, const CPoint& point) override
    {
        // Each entry is row, column, x and y, in that order.
        clicks.push_back({row, column, point.x, point.y});
    }
    std::vector<CGridCellData> getCellIcons(CGrid&, std::int32_t row, const CStringUtf8& column) override
    {
        const auto found = icons.find({row, str(column)});
        return found != icons.end() ? found->second : std::vector<CGridCellData>();
    }
    void onRefreshBegin(CGrid&) override { calls.push_back("begin"); }
    void onRefreshEnd(CGrid&) override { calls.push_back("end"); }
    CStringUtf8 getCellToolTip(CGrid& grid, std::int32_t row, const CStringUtf8& column) override
    {
        const auto found = toolTips.find({row, str(column)});
        // Without an entry the base class answers, so its default tool tip stays under test too.
        return found != toolTips.end() ? u8(found->second) : IGridEvents::getCellToolTip(grid, row, column);
    }

    // Markup is the default; a row listed in plainRows is plain in all its columns, since the
    // column is not looked at.
    bool isCellMarkup(CGrid&, std::int32_t row, const CStringUtf8&) override { return plainRows.count(row) == 0; }

    std::int32_t rows = 3;
    // While this is true a resort also calls sortRows. Tests about selection or painting turn it
    // off to keep that call out.
    bool sortable = true;
    std::set<int> plainRows;
    std::map<std::pair<int, std::string>, std::string> texts;
    std::map<std::pair<int, std::string>, std::string> toolTips;
    std::map<int, std::uint32_t> backgrounds;
    std::map<std::pair<int, std::string>, std::vector<CGridCellData>> icons;
    std::vector<std::pair<std::string, bool>> sorts;
    // The new row comes first and the old row second, as onSelChange passes them.
    std::vector<std::pair<int, int>> selections;
    std::vector<std::vector<int>> clicks;
    std::vector<std::string> calls;
};

// Holds what the tests share: a window, a form on it and one recording owner. googletest builds a
// fresh fixture for each test, so nothing recorded in one test reaches the next. Grids are locals
// of the test body and go before these members do.
class Grids : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Widgets need a running QApplication, so it is set up before the first fixture constructs
        // its parent window.
        zad::test::application();
    }

    Grids()
    {
        // Larger than the 300 x 200 grids placed on it, so no part of them is cut off when they
        // are painted.
        parent.resize(400, 300);
    }

    // Objects dropped with deleteLater wait for an event loop, and the tests do not run one. Their
    // deletion is delivered here, while the parent window and the table still exist.
    ~Grids() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Three columns of 100 px: "name", "stakes" (right-aligned), "players" (centred).
    std::unique_ptr<CGrid> makeGrid(IGridEvents* events)
    {
        // The grid calls back through this bare pointer, so the owner has to outlive the grid.
        // Null is a valid choice and means a grid without an owner.
        auto grid = std::make_unique<CGrid>(events);
        grid->create(&form, given(0, 0, 300, 200), CFontDescription(), CFontDescription(), 0, 7);
        grid->addColumn(u8("Name"), u8("name"), 100, 0, 0, 0xFF000000u, false);
        // The last argument makes the column bold; ModelRolesComeFromTheOwner reads that back
        // through the font role.
        grid->addColumn(u8("Stakes"), u8("stakes"), 100, 2, 0, 0xFF000000u, true);
        grid->addColumn(u8("Players"), u8("players"), 100, 1, 0, 0xFF000000u, false);
        return grid;
    }

    // Showing only queues part of the work. The events are run at once so that sizes and positions
    // are settled before a test reads them or clicks at them.
    void show()
    {
        parent.show();
        QApplication::processEvents();
    }

    // The image has the viewport's coordinates, the same ones visualRect answers in, so a cell's
    // rectangle can index it directly. The fixed pixel format makes exact colour comparisons
    // possible. Each call paints afresh.
    QImage render(CGrid& grid)
    {
        show();
        return grid.tableView()->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // The pixels of that colour in the first cell of the row.
    static int countInCell(const QImage& image, CGrid& grid, int row, QColor colour)
    {
        const QRect r = grid.tableView()->visualRect(grid.model()->index(row, 0));
        int n = 0;
        // QRect::bottom and QRect::right name the last pixel inside the rectangle, hence the
        // inclusive bounds.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += image.pixelColor(x, y) == colour ? 1 : 0;
        return n;
    }

    // Declared before the form, which takes its address. Members are destroyed in reverse order,
    // so the window outlives the form.
    QWidget parent;
    CWidgetWindow form{&parent, false};
    CRowTable table;
};

TEST_F(Grids, ColumnsAnswerByNameAndTheFirstBecomesTheSortColumn)
{
    CGrid grid(&table);
    // Before the first column is added there is nothing to sort by.
    EXPECT_EQ(str(grid.sortColumn()), "");
    grid.create(&form, given(0, 0, 300, 200), CFontDescription(), CFontDescription(), 0, 7);
    grid.addColumn(u8("Name"), u8("name"), 120, 0, 0, 0, false);
    grid.addColumn(u8("Stakes"), u8("stakes"), 80, 2, 0, 0, false);
    EXPECT_EQ(str(grid.sortColumn()), "name");
    EXPECT_TRUE(grid.sortAscending());
    EXPECT_EQ(grid.columnIndex(u8("stakes")), 1);
    // Columns are found by their name, not their caption, and the case counts: "Stakes" is the
    // caption of "stakes".
    EXPECT_EQ(grid.columnIndex(u8("Stakes")), -1);
    EXPECT_EQ(grid.columnAlignment(u8("stakes")), 2);
    // An unknown column answers 2, the value for right alignment, and not an error.
    EXPECT_EQ(grid.columnAlignment(u8("nothing")), 2);
    EXPECT_EQ(grid.columnWidth(0), 120);
    // With two columns the valid indexes are 0 and 1, so 2 is the first one past the end. Unlike
    // the lookups by name, a bad index throws.
    EXPECT_THROW(grid.columnWidth(2), std::out_of_range);
    EXPECT_THROW(grid.columnWidth(-1), std::out_of_range);
    EXPECT_EQ(grid.sectionSize(0), 120);
    EXPECT_FALSE(grid.setColumnCaption(u8("nothing"), u8("x")));
    EXPECT_TRUE(grid.setColumnCaption(u8("name"), u8("Table")));
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Table"));
    // The new caption must not resize the section.
    EXPECT_EQ(grid.sectionSize(0), 120);
    // The column's caption is the default column tool tip; an unknown column has none.
    EXPECT_EQ(str(table.getColumnToolTip(grid, u8("stakes"))), "Stakes");
    EXPECT_EQ(str(table.getColumnToolTip(grid, u8("x"))), "");

    CGridCellData star{u8("star"), square(16, Qt::red), u8("Favourite")};
    grid.addIcon(star);
    // A second icon under a name already taken is ignored: the two checks below still find the
    // first one's text and picture.
    grid.addIcon(CGridCellData{u8("star"), square(16, Qt::blue), u8("second")});
    EXPECT_EQ(str(grid.icon(u8("star")).text), "Favourite");
    EXPECT_EQ(grid.icon(u8("star")).image, star.image);
    // An unknown name gives an empty entry with no picture, so callers test the image and need no
    // exception handling.
    const CGridCellData none = grid.icon(u8("moon"));
    EXPECT_EQ(str(none.name), "");
    EXPECT_EQ(none.image, nullptr);
}

TEST_F(Grids, ModelRolesComeFromTheOwner)
{
    auto grid = makeGrid(&table);
    // The line break inside the text must arrive as one space, which keeps the cell on a single
    // line.
    table.texts[{0, "name"}] = "Table\nOne";
    // White space is stripped from both ends of a tool tip, while the space between the two words
    // stays.
    table.toolTips[{0, "name"}] = " \t Table One\r\n\v";
    table.backgrounds[0] = 0x00FF0000u;  // blue with alpha 0: no background
    table.backgrounds[1] = 0xFFFF0000u;  // opaque blue
    // The pictures are null on purpose: the model passes on names and texts, and finding a picture
    // for a name is not its part.
    table.icons[{1, "players"}] = {CGridCellData{u8("star"), nullptr, u8("Hot")}, CGridCellData{u8("lock"), nullptr, u8("")}};
    grid->resort();
    QtTableDataModel* model = grid->model();
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 3);

    EXPECT_EQ(model->index(0, 0).data(Qt::DisplayRole).toString(), QString("Table One"));
    EXPECT_EQ(model->index(0, 0).data(Qt::ToolTipRole).toString(), QString("Table One"));
    EXPECT_FALSE(model->index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    // The column's number 2 becomes Qt's right alignment and 1 becomes centred, each joined with
    // vertical centring.
    EXPECT_EQ(model->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_TRUE(model->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 0));
    const QVariantList icons = model->index(1, 2).data(QtTableDataModel::IconsRole).toList();
    ASSERT_EQ(icons.size(), 2);
    // Each icon travels as a pair of strings, its name and then its text. An empty text is kept as
    // an empty second string, so the pair keeps its length.
    EXPECT_EQ(icons[0].toStringList(), (QStringList{"star", "Hot"}));
    EXPECT_EQ(icons[1].toStringList(), (QStringList{"lock", ""}));
    // Rows past the owner's count and other roles are empty.
    EXPECT_FALSE(model->index(0, 0).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(model->data(model->index(3, 0), Qt::DisplayRole).isValid());

    // The switch silences the tool tips of cells alone; the header check right after it still gets
    // its caption.
    grid->cellToolTips = false;
    EXPECT_EQ(model->index(0, 0).data(Qt::ToolTipRole).toString(), QString());
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("Stakes"));
    EXPECT_FALSE(model->headerData(1, Qt::Vertical, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).isValid());
    // The header's size hint takes its width from the width the column was added with.
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::SizeHintRole).toSize(), QSize(100, 26));
}

// A reload puts the selection back by row number. If that row is gone the last remaining row takes
// its place, and with no rows left the selection becomes -1.
TEST_F(Grids, AReloadKeepsTheSelectionWithinTheRows)
{
    struct Case
    {
        int rowsBefore;
        int selected;
        int rowsAfter;
        int expected;
    };
    // The first case selects row 9 of 10 and reloads with 5 rows, so the selection is pulled down
    // to row 4. The second leaves no rows and expects -1. The fourth has no selection before and
    // must not gain one.
    const Case cases[] = {{10, 9, 5, 4}, {10, 9, 0, -1}, {10, 3, 10, 3}, {10, -1, 10, -1}, {3, 0, 1, 0}};
    for (const Case& c : cases)
    {
        // A new owner for each case keeps the recordings apart. It is declared before the grid, so
        // it is still there when the grid is destroyed.
        CRowTable rows;
        rows.rows = c.rowsBefore;
        rows.sortable = false;
        auto grid = makeGrid(&rows);
        grid->resort();
        grid->selectRow(c.selected);
        EXPECT_EQ(grid->selectedRow(), c.selected);
        rows.rows = c.rowsAfter;
        // Drops what the first resort and selectRow recorded, so the checks below see the second
        // resort alone.
        rows.calls.clear();
        rows.selections.clear();
        grid->resort();
        EXPECT_EQ(grid->selectedRow(), c.expected) << c.rowsBefore << " " << c.selected << " " << c.rowsAfter;
        ASSERT_EQ(rows.selections.size(), 1u);
        // The old row is reported as -1 even where a row was selected before the reload, and the
        // report comes even where nothing changed: selected 3 of 10 and still 3 afterwards gives
        // the pair (3, -1).
        EXPECT_EQ(rows.selections[0], std::make_pair(c.expected, -1));
        // The selection is reported between the two refresh calls, so an owner that prepares data
        // in begin has it ready by then.
        EXPECT_EQ(rows.calls, (std::vector<std::string>{"begin", "sel", "end"}));
        EXPECT_TRUE(rows.sorts.empty());
    }
}

TEST_F(Grids, SelectionsMadeByTheGridDeliverNothingButTheUsersDo)
{
    table.rows = 5;
    table.sortable = false;
    auto grid = makeGrid(&table);
    grid->resort();
    table.selections.clear();
    grid->selectRow(-1);
    grid->selectRow(3);
    EXPECT_EQ(grid->selectedRow(), 3);
    // Selecting the selected row again must stay silent as well.
    grid->selectRow(3);
    grid->clearSelection();
    EXPECT_EQ(grid->selectedRow(), -1);
    grid->setSortColumn(u8("stakes"), false);
    // One report of (-1, -1) is tolerated, as it names no row. A pair that mentions row 3 would
    // mean that a selection made by the program was told to the owner.
    EXPECT_TRUE(table.selections.empty() || table.selections == (std::vector<std::pair<int, int>>{{-1, -1}}));
    // Clears a possible (-1, -1), so that the click below is compared with an empty list.
    table.selections.clear();

    show();
    QtCustomTableView* view = grid->tableView();
    const QRect cell = view->visualRect(grid->model()->index(2, 1));
    // The offset of 7 and 5 inside the cell is what onCellClick has to report: the point is
    // relative to the cell, not to the view.
    const QPoint at = cell.topLeft() + QPoint(7, 5);
    // A simulated click carries its own position and leaves the real cursor alone. Both are put on
    // the same spot, so the result does not depend on which one is read.
    QCursor::setPos(view->viewport()->mapToGlobal(at));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(table.selections, (std::vector<std::pair<int, int>>{{2, -1}}));
    ASSERT_EQ(table.clicks.size(), 1u);
    EXPECT_EQ(table.clicks[0], (std::vector<int>{2, 1, 7, 5}));
}

// The steps build on one another: a click on the sorted column turns its order round, and a click
// on another captioned column starts ascending. The sequence therefore cannot be shuffled without
// changing the expected values.
TEST_F(Grids, HeaderClicksSortOnlyWellInsideASectionWithTheLeftButton)
{
    table.rows = 4;
    auto grid = makeGrid(&table);
    // A fourth column without a caption, used by the last step. Such a column can be clicked but
    // not sorted by.
    grid->addColumn(u8(""), u8("icons"), 60, 0, 0, 0, false);
    grid->resort();
    ASSERT_EQ(table.sorts.size(), 1u);
    EXPECT_EQ(table.sorts.back(), std::make_pair(std::string("name"), true));
    show();
    QHeaderView* header = grid->tableView()->horizontalHeader();
    ASSERT_TRUE(header->isSortIndicatorShown());
    // A negative offset counts back from the section's right edge: for a section 100 px wide, -4
    // is the point 96 px from its left. Old requests are dropped first, so what is recorded
    // afterwards comes from this click.
    const auto click = [&](int section, int fromLeft, Qt::MouseButton button = Qt::LeftButton) {
        table.sorts.clear();
        const int left = header->sectionViewportPosition(section);
        const QPoint at(fromLeft >= 0 ? left + fromLeft : left + header->sectionSize(section) + fromLeft, 5);
        QTest::mouseClick(header->viewport(), button, Qt::NoModifier, at);
    };

    // 4 px from either edge belongs to the resize handle.
    click(1, 4);
    EXPECT_TRUE(table.sorts.empty());
    click(1, -4);
    EXPECT_TRUE(table.sorts.empty());
    click(1, 20, Qt::RightButton);
    EXPECT_TRUE(table.sorts.empty());

    struct Step
    {
        int section;
        int at;
        std::string column;
        bool ascending;
    };
    // Offsets 5 and -5 are the first points past the resize zone tried above. "stakes" then goes
    // up, down, up, down, and "players" starts ascending although the step before it ended
    // descending.
    const Step steps[] = {
        {1, 5, "stakes", true}, {1, -5, "stakes", false}, {1, 50, "stakes", true}, {1, 50, "stakes", false},
        {2, 50, "players", true},
        // No caption: the indicator goes back and the rows are sorted again, unchanged.
        {3, 20, "players", true},
    };
    for (const Step& step : steps)
    {
        click(step.section, step.at);
        // Stops the test if no request came, since back() on an empty vector is undefined.
        ASSERT_FALSE(table.sorts.empty()) << step.section << " " << step.at;
        EXPECT_EQ(table.sorts.back(), std::make_pair(step.column, step.ascending)) << step.section << " " << step.at;
        EXPECT_EQ(str(grid->sortColumn()), step.column);
        EXPECT_EQ(grid->sortAscending(), step.ascending);
    }
    // The click on the section without a caption moved Qt's indicator to section 3, and the grid
    // has to have put it back on "players".
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // Pressed in one section and released in another: no sort.
    table.sorts.clear();
    const int y = 5;
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(0) + 50, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(header->sectionViewportPosition(1) + 50, y));
    EXPECT_TRUE(table.sorts.empty());

    // Without sorting offered the header only shows.
    table.sortable = false;
    // The owner's changed answer takes effect through the resort, which hides the indicator.
    grid->resort();
    EXPECT_FALSE(header->isSortIndicatorShown());
    click(1, 50);
    EXPECT_TRUE(table.sorts.empty());
}

// Row 1 asks for 40 px, row 2 answers negative (the default stays), the others 25 px.
class CRowHeights : public CRowTable
{
public:
    // Answering true makes the grid ask for each row's height.
    bool hasRowHeights(CGrid&) override { return true; }
    std::int32_t getRowHeight(CGrid&, std::int32_t row, std::int32_t) override
    {
        return row == 1 ? 40 : row == 2 ? -7 : 25;
    }
};

TEST_F(Grids, OwnerRowHeightsAndCellRectangles)
{
    CRowHeights heights;
    heights.rows = 4;
    heights.sortable = false;
    // A short text in a 100 px column, so that a measured width can be told apart from the
    // column's width.
    heights.texts[{2, "stakes"}] = "ab";
    auto grid = makeGrid(&heights);
    // The default that row 2 falls back to, because its owner answers a negative height.
    grid->setRowHeight(20);
    grid->resort();
    QHeaderView* rows = grid->tableView()->verticalHeader();
    EXPECT_EQ(rows->sectionSize(0), 25);
    EXPECT_EQ(rows->sectionSize(1), 40);
    EXPECT_EQ(rows->sectionSize(2), 20);

    show();
    const CPosition window = grid->windowRect();
    const int header = grid->tableView()->horizontalHeader()->height();
    const CPosition rect = grid->cellRect(2, u8("stakes"));
    EXPECT_EQ(rect.x, window.x + 100);
    // The rectangle is in the window's coordinates: below the header lie row 0 with 25 px and row
    // 1 with 40 px, so row 2 starts 65 px under it.
    EXPECT_EQ(rect.y, window.y + header + 25 + 40);
    EXPECT_EQ(rect.height, 20);
    EXPECT_GT(rect.width, 0);
    EXPECT_LT(rect.width, 100);  // the measured text, not the column

    // Without owner heights the rows above count one pixel short.
    table.rows = 4;
    auto plain = makeGrid(&table);
    plain->setRowHeight(20);
    plain->resort();
    show();
    const CPosition p = plain->cellRect(3, u8("name"));
    // Three rows of 20 px less one pixel put the top of row 3 at 59 px under the header.
    EXPECT_EQ(p.y, plain->windowRect().y + plain->tableView()->horizontalHeader()->height() + 3 * 20 - 1);
    EXPECT_EQ(p.height, 20);
}

// Heights not set by the owner come from the font; a height set by hand wins over them and
// survives a change of font.
TEST_F(Grids, RowAndHeaderHeightsFollowTheFont)
{
    auto grid = makeGrid(&table);
    EXPECT_EQ(grid->font().font().pixelSize(), 13);
    EXPECT_EQ(grid->defaultRowHeight(), 18);
    // A negative height leaves the height taken from the font in force.
    grid->setRowHeight(-3);
    EXPECT_EQ(grid->defaultRowHeight(), 18);
    grid->setRowHeight(25);
    EXPECT_EQ(grid->defaultRowHeight(), 25);
    grid->setFont(CFontDescription());
    EXPECT_EQ(grid->defaultRowHeight(), 25);

    const std::int32_t before = grid->actualHeaderHeight();
    grid->setHeaderHeight(10);
    EXPECT_EQ(grid->headerHeight(), 10);
    // The small value is remembered and can be read back, but the header is not squeezed under the
    // height it had. The 31 px set next do take effect.
    EXPECT_EQ(grid->actualHeaderHeight(), before);
    grid->setHeaderHeight(31);
    EXPECT_EQ(grid->actualHeaderHeight(), 31);
}

TEST_F(Grids, HeaderStyleSheetsCarryPaddingBackgroundAndGradient)
{
    CGrid grid(&table);
    QPixmap background(9, 9);
    // All pixels but the middle one have this colour. The style sheet must name the middle one,
    // which shows where the background colour is picked up.
    background.fill(QColor(0x12, 0x34, 0x56, 0xFF));
    {
        QPainter painter(&background);
        painter.fillRect(4, 4, 1, 1, QColor(0xAB, 0xCD, 0xEF, 0x80));
    }
    grid.headerBackground.setPixmap(background);
    grid.create(&form, given(0, 0, 300, 200), CFontDescription(), CFontDescription(), 0, 7);
    QHeaderView* header = grid.tableView()->horizontalHeader();
    const std::string name = header->objectName().toStdString();
    ASSERT_EQ(name.rfind("ZAD", 0), 0u);
    // Read back from the pixmap instead of being written out, because the half-transparent pixel
    // was blended with the opaque ground under it.
    const QColor centre = background.toImage().pixelColor(4, 4);
    char hex[16];
    // Qt style sheets write the alpha first in the form with eight digits. The nine characters and
    // the closing zero fit the buffer.
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", centre.alpha(), centre.red(), centre.green(), centre.blue());
    // The header's object name limits both rules to this one header. The padding rule goes to its
    // sections and the background to the header itself.
    const std::string padded = "*#" + name + "::section { border: default;padding-left: 5px;padding-right: 5px; }*#" +
                               name + " { background: " + hex + "; }";
    EXPECT_EQ(header->styleSheet().toStdString(), padded);

    // A padding of -1 means no rule at all, so the background goes with it; setting 5 again brings
    // the full text back.
    grid.setHeaderTextPadding(-1);
    EXPECT_EQ(header->styleSheet().toStdString(), "");
    grid.setHeaderTextPadding(5);
    EXPECT_EQ(header->styleSheet().toStdString(), padded);

    // Without a gradient there is nothing to apply, and a gradient with no stops is refused in the
    // same way a few lines below.
    EXPECT_FALSE(grid.applyHeaderGradient());
    auto* gradient = new CLinearGradient(0, 0, 0, 1);
    grid.setHeaderGradient(gradient);
    EXPECT_FALSE(grid.applyHeaderGradient());
    // The stops are added after the gradient was handed over, so the grid has to read the same
    // object and not an earlier copy of it.
    gradient->addStop(0, 255, 0, 0, 255);
    gradient->addStop(1, 0, 0, 255, 255);
    // The alpha of 255 is written as 1, while the colour channels stay in the range 0 to 255.
    const std::string stops = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop: 0 rgba( 255, 0, 0, 1 ), stop: 1 rgba( 0, 0, 255, 1 ))";
    ASSERT_TRUE(grid.applyHeaderGradient());
    EXPECT_EQ(header->styleSheet().toStdString(), "*#" + name + "::section { background-color: " + stops +
                                                      ";border: none;border-left: 1px solid #b9b9b9;padding-left: 5px;padding-right: 5px; }");
    grid.sectionSeparator = false;
    // With the separator off and the padding at -1 both of their parts drop out, and the colour
    // and the plain border remain.
    grid.setHeaderTextPadding(-1);
    ASSERT_TRUE(grid.applyHeaderGradient());
    EXPECT_EQ(header->styleSheet().toStdString(), "*#" + name + "::section { background-color: " + stops + ";border: none; }");

    grid.hasBackgroundColor = true;
    grid.backgroundColor = 0xFF0000FFu;
    EXPECT_NE(str(grid.buildStyleSheet()).find(" background-color: rgba( 255, 0, 0, 1 ); }"), std::string::npos);
}

// Shows which colour wins in a cell: the selection, then an opaque colour from the owner, then the
// odd or even row colour.
TEST_F(Grids, TheDelegatePaintsRowColoursSelectionAndSeparators)
{
    table.rows = 4;
    table.sortable = false;
    table.backgrounds[3] = 0xFFFF0000u;  // opaque blue wins over the row colour
    table.backgrounds[2] = 0x00FF0000u;  // alpha 0: the row colour shows
    // The texts are emptied so that no letter can cover a sampled pixel.
    for (int row = 0; row < 4; ++row)
        for (const char* column : {"name", "stakes", "players"})
            table.texts[{row, column}] = "";
    auto grid = makeGrid(&table);
    // Rows count from 0, so rows 1 and 3 are the odd ones. Row 3 would be green if its own blue
    // did not win.
    grid->hasOddRowColor = true;
    grid->oddRowColor = 0xFF00FF00u;   // green
    grid->hasEvenRowColor = true;
    grid->evenRowColor = 0xFFFFFFFFu;  // white
    grid->setRowBorderColor(0xFF0000FFu);
    grid->setSelectionColor(0xFF00FFFFu);  // yellow
    grid->setRowHeight(20);
    grid->resort();
    // Row 1 is odd and would be green, so yellow there proves that the selection is painted over
    // the row colour.
    grid->selectRow(1);
    const QImage image = render(*grid);
    QtCustomTableView* view = grid->tableView();
    // The offsets are taken from the cell's top left corner: y 10 is the middle of a 20 px row,
    // and y 0 is where the separating line runs.
    const auto at = [&](int row, int column, int dx, int dy) {
        const QRect r = view->visualRect(grid->model()->index(row, column));
        return image.pixelColor(r.left() + dx, r.top() + dy);
    };
    EXPECT_EQ(at(0, 0, 50, 10), QColor(Qt::white));
    // The style lays a faint sheen over selected rows.
    EXPECT_TRUE(near(at(1, 0, 50, 10), Qt::yellow)) << at(1, 0, 50, 10).name().toStdString();
    // Another column of the same row, close to its left edge: the selection fills the whole row
    // and not just the first cell.
    EXPECT_TRUE(near(at(1, 2, 2, 10), Qt::yellow));
    EXPECT_EQ(at(2, 0, 50, 10), QColor(Qt::white));
    EXPECT_EQ(at(3, 1, 50, 10), QColor(Qt::blue));
    // The line above every row but the first.
    EXPECT_EQ(at(2, 0, 50, 0), QColor(Qt::red));
    EXPECT_EQ(at(3, 2, 30, 0), QColor(Qt::red));
    EXPECT_NE(at(0, 0, 50, 0), QColor(Qt::red));

    grid->hasEvenRowColor = false;
    grid->hasOddRowColor = true;
    // Row 1 has to lose its selection before its own colour can be seen.
    grid->clearSelection();
    const QImage odd = render(*grid);
    const QRect r1 = view->visualRect(grid->model()->index(1, 0));
    EXPECT_EQ(odd.pixelColor(r1.left() + 50, r1.top() + 10), QColor(Qt::green));
}

// Plain cell texts are laid out once and drawn from the kept layout: the pixels must stay those
// of Qt's own item delegate, for every alignment, font, width, elision, colour and selection,
// on the first paint and on the repaints served from the kept layouts.
TEST_F(Grids, PlainTextsLookAsQtsItemDelegateDrawsThem)
{
    // Two pictures of each cell are painted with the same style option, one by the grid's delegate
    // and one by Qt's, and must agree pixel by pixel. The loops make 256 comparisons: 2 passes, 2
    // paddings, 2 widths, 4 rows, 4 columns, selected or not.
    table.rows = 4;
    table.sortable = false;
    // A text that fits, one that has to be shortened, one with a Unicode line separator (U+2028)
    // inside, and an empty one.
    const std::string texts[] = {"Seven", "Table Seven Hold'em No Limit, deep stacks",
                                 "two\xE2\x80\xA8lines that are long enough to elide", ""};
    for (int row = 0; row < 4; ++row)
        for (const char* column : {"name", "stakes", "players", "seats"})
            table.texts[{row, column}] = texts[row];  // the same text in every font and alignment
    // Row 1 has a background of its own, so the text is also compared on a ground other than
    // white.
    table.backgrounds[1] = 0xFF00FF00u;
    auto grid = makeGrid(&table);
    // Same text and alignment as "name" but another font, so a kept layout that is looked up
    // without regard to the font would show here.
    grid->addColumn(u8("Seats"), u8("seats"), 100, 0, 0, 0xFF000000u, true);  // "name" in bold
    grid->setSelectionColor(0xFF800000u);
    grid->setSelectionTextColor(0xFF00FFFFu);
    grid->resort();
    show();
    QtCustomTableView* view = grid->tableView();
    // One delegate serves all the loops, so layouts kept in the first pass are still there in the
    // second.
    QtCustomLabelForColumnItemDelegate delegate(grid.get(), nullptr);
    QItemDelegate reference;

    // Both pictures start from the same white image, so any difference comes from the painting
    // alone. The painter is ended before the image is returned, as an image must not be handed on
    // while it is painted on.
    const auto paint = [](const QSize& size, const std::function<void(QPainter&)>& body) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        body(painter);
        painter.end();
        return image;
    };
    // Guards against two pictures that agree because both are blank.
    const auto hasInk = [](const QImage& image, QColor ink) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (near(image.pixelColor(x, y), ink))
                    return true;
        return false;
    };

    for (int pass = 0; pass < 2; ++pass)
        for (std::int32_t padding : {5, -1})
        {
            grid->setCellTextPadding(padding);
            // 100 px is the column's width; 41 px is too narrow for the long texts and forces them
            // to be shortened.
            for (int width : {100, 41})
                for (int row = 0; row < 4; ++row)
                    for (int column = 0; column < 4; ++column)
                        for (bool selected : {false, true})
                        {
                            const QModelIndex index = grid->model()->index(row, column);
                            QStyleOptionViewItem option;
                            option.initFrom(view);
                            option.widget = view;
                            // The cell is set 3 px in and 2 px down in an image of 120 x 24, which
                            // leaves a margin on every side where paint outside the cell would
                            // show up.
                            option.rect = QRect(3, 2, width, 20);
                            option.showDecorationSelected = true;
                            option.textElideMode = Qt::ElideRight;
                            option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
                            option.state |= QStyle::State_Enabled | QStyle::State_Active;
                            option.state &= ~QStyle::State_HasFocus;  // the focus frame has its own test
                            if (selected)
                                option.state |= QStyle::State_Selected;
                            const QImage drawn =
                                paint(QSize(120, 24), [&](QPainter& p) { delegate.paint(&p, option, index); });
                            const QImage expected = paint(QSize(120, 24), [&](QPainter& p) {
                                // A copy, so that the changes made for the reference do not reach
                                // the option the grid's delegate is given.
                                QStyleOptionViewItem text(option);
                                if (selected)
                                {
                                    // The same colours as set on the grid, written as red, green,
                                    // blue: 0xFF800000 has 0x80 in its blue byte, and 0xFF00FFFF
                                    // is yellow.
                                    text.palette.setColor(QPalette::Highlight, QColor(0, 0, 0x80));
                                    text.palette.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0));
                                }
                                // Qt's delegate would fill just the rectangle it is given, which
                                // is narrowed below. The row's colour has to cover the padding as
                                // well, so it is filled over the full width first.
                                if (row == 1)
                                    p.fillRect(text.rect, Qt::green);
                                if (padding != -1)
                                {
                                    // The same holds for the selection colour. With a padding of
                                    // -1 the rectangle is not narrowed and Qt's delegate covers
                                    // all of it by itself.
                                    if (selected)
                                        p.fillRect(text.rect, text.palette.highlight());
                                    // A padding of 5 leaves the text 90 of 100 px, or 31 of 41.
                                    text.rect.adjust(padding, 0, -padding, 0);
                                }
                                reference.paint(&p, text, index);
                            });
                            const std::string what = "pass " + std::to_string(pass) + " padding " +
                                                     std::to_string(padding) + " width " + std::to_string(width) +
                                                     " row " + std::to_string(row) + " column " +
                                                     std::to_string(column) + (selected ? " selected" : "");
                            // Comparing two QImages compares their contents, and the text tells
                            // which of the combinations failed.
                            EXPECT_TRUE(drawn == expected) << what;
                            // Row 3 has the empty text and so no ink to look for.
                            if (row != 3)
                            {
                                EXPECT_TRUE(hasInk(drawn, selected ? QColor(0xFF, 0xFF, 0) : QColor(Qt::black)))
                                    << what;
                            }
                        }
        }
}

TEST_F(Grids, IconsSitByTheColumnsAlignment)
{
    table.rows = 1;
    table.sortable = false;
    table.texts[{0, "name"}] = "";
    auto grid = std::make_unique<CGrid>(&table);
    grid->create(&form, given(0, 0, 300, 200), CFontDescription(), CFontDescription(), 0, 7);
    grid->setSpaceBetweenIcons(2);
    grid->setRowHeight(24);
    grid->addIcon(CGridCellData{u8("a"), square(16, Qt::red), u8("")});
    grid->addIcon(CGridCellData{u8("b"), square(16, Qt::green), u8("")});
    grid->addIcon(CGridCellData{u8("c"), square(16, Qt::blue), u8("")});
    QtCustomLabelForColumnItemDelegate delegate(grid.get(), nullptr);
    // The second entry has no picture. It must get an empty rectangle and take up no room, so the
    // entry after it moves up.
    const std::vector<CGridCellData> items = {CGridCellData{u8("a"), square(16, Qt::red), u8("")},
                                              CGridCellData{u8("x"), nullptr, u8("")},
                                              CGridCellData{u8("b"), square(16, Qt::red), u8("")},
                                              CGridCellData{u8("c"), square(16, Qt::red), u8("")}};
    const QRect bounds(100, 10, 100, 24);
    struct Case
    {
        int alignment;
        std::vector<int> lefts;
    };
    // With 16 px icons and 2 px between them, left alignment gives 102, then 102 + 18 = 120 and
    // 138. Centred icons lie on top of one another at 100 + (100 - 16) / 2 = 142. From the right,
    // the last pixel is 199, so the first icon starts at 199 - 2 - 16 = 181, followed by 163 and
    // 145. The unknown value 7 behaves as 2.
    const Case cases[] = {{0, {102, 0, 120, 138}}, {1, {142, 0, 142, 142}}, {2, {181, 0, 163, 145}}, {7, {181, 0, 163, 145}}};
    for (const Case& c : cases)
    {
        const std::vector<QRect> rects = delegate.itemRects(items, bounds, c.alignment);
        ASSERT_EQ(rects.size(), 4u);
        EXPECT_TRUE(rects[1].isEmpty());
        for (int i : {0, 2, 3})
        {
            EXPECT_EQ(rects[i].left(), c.lefts[i]) << c.alignment << " " << i;
            EXPECT_EQ(rects[i].top(), 22 - 8 - 1);  // centre row 22 (QRect::center), minus half the height
            EXPECT_EQ(rects[i].size(), QSize(16, 16));
        }
    }

    // Painted: unknown names are skipped, known ones drawn at x 2, 20 and 38 of the cell.
    grid->addColumn(u8("Name"), u8("name"), 120, 0, 0, 0xFF000000u, false);
    grid->addColumn(u8("Rest"), u8("rest"), 100, 0, 0, 0xFF000000u, false);
    // The owner names the icons without pictures, so the colours checked below must come from the
    // pictures registered with the grid.
    table.icons[{0, "name"}] = {CGridCellData{u8("a"), nullptr, u8("")}, CGridCellData{u8("nope"), nullptr, u8("")},
                                CGridCellData{u8("b"), nullptr, u8("")}, CGridCellData{u8("c"), nullptr, u8("")}};
    grid->resort();
    // The cell gets the focus and is made current all the same, so this picture and the later one
    // differ in the switch alone.
    grid->drawFocus = false;
    grid->tableView()->setFocus();
    grid->tableView()->setCurrentIndex(grid->model()->index(0, 0));
    const QImage image = render(*grid);
    const QRect cell = grid->tableView()->visualRect(grid->model()->index(0, 0));
    const int y = cell.top() + 12;
    EXPECT_EQ(image.pixelColor(cell.left() + 2, y), QColor(Qt::red));
    // The first icon covers x 2 to 17, and 18 and 19 are the gap. The third covers 38 to 53, so x
    // 56 lies past it.
    EXPECT_EQ(image.pixelColor(cell.left() + 17, y), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(cell.left() + 19, y), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(cell.left() + 20, y), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(cell.left() + 38, y), QColor(Qt::blue));
    EXPECT_NE(image.pixelColor(cell.left() + 56, y), QColor(Qt::blue));

    // The style's focus frame over the current cell only with drawFocus.
    grid->drawFocus = true;
    const QImage focused = render(*grid);
    // How a focus frame looks is up to the style, so one changed pixel anywhere in the cell is
    // enough.
    bool differs = false;
    for (int x = cell.left(); x <= cell.right() && !differs; ++x)
        for (int yy = cell.top(); yy <= cell.bottom() && !differs; ++yy)
            differs = focused.pixel(x, yy) != image.pixel(x, yy);
    EXPECT_TRUE(differs);
}

TEST_F(Grids, AnIconsToolTipWinsOverTheCellsAndNamesShowAsPlainText)
{
    table.rows = 1;
    table.sortable = false;
    table.toolTips[{0, "name"}] = "<b>Bold</b> table";
    // The first icon brings its own text, which replaces "own a". The second leaves it empty and
    // so falls back on the registered "own b".
    table.icons[{0, "name"}] = {CGridCellData{u8("a"), nullptr, u8("Hot table")}, CGridCellData{u8("b"), nullptr, u8("")}};
    auto grid = makeGrid(&table);
    grid->addIcon(CGridCellData{u8("a"), square(16, Qt::red), u8("own a")});
    grid->addIcon(CGridCellData{u8("b"), square(16, Qt::red), u8("own b")});
    grid->setRowHeight(24);
    grid->resort();
    show();
    QtCustomTableView* view = grid->tableView();
    // The view's own delegate is used here, as that is the one a user's tool tip request reaches.
    auto* delegate = qobject_cast<QtCustomLabelForColumnItemDelegate*>(view->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QModelIndex index = grid->model()->index(0, 0);
    QStyleOptionViewItem option;
    option.rect = view->visualRect(index);
    const std::vector<CGridCellData> items = delegate->cellItems(index);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(str(items[0].text), "Hot table");
    EXPECT_EQ(str(items[1].text), "own b");
    struct Case
    {
        int x;
        QString shown;
    };
    // x 5 falls on the first icon and 25 on the second, while 80 is past both, where the cell's
    // own tool tip answers.
    const Case cases[] = {{5, "Hot table"}, {25, "own b"}, {80, "<b>Bold</b> table"}};
    for (const Case& c : cases)
    {
        const QPoint at(option.rect.left() + c.x, option.rect.top() + 12);
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        EXPECT_TRUE(delegate->helpEvent(&help, view, option, index));
        QTextDocument shown;
        // QToolTip may show its text as rich text. Reading it as HTML and taking the plain text
        // gives what a user sees, so the tags of the table's name have to come out as visible
        // characters.
        shown.setHtml(QToolTip::text());
        EXPECT_EQ(shown.toPlainText(), c.shown) << c.x;
    }
    // The tip is shared by the whole application and would otherwise still be set when the next
    // test starts.
    QToolTip::hideText();
}

TEST_F(Grids, MarkupInANameLoadsNoFileButTheGridsIcons)
{
    // The folder and the picture in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("secret.png");
    QImage green(10, 10, QImage::Format_ARGB32);
    green.fill(Qt::green);
    // Checked, because a picture that was not written could not be painted by anyone and the count
    // of 0 would then mean nothing.
    ASSERT_TRUE(green.save(file));
    table.rows = 2;
    table.sortable = false;
    table.texts[{0, "name"}] = "<img src=\"" + file.toStdString() + "\"/>";
    table.texts[{1, "name"}] = "<img src=\"dot\"/>";
    auto grid = makeGrid(&table);
    grid->addIcon(CGridCellData{u8("dot"), square(10, Qt::magenta), u8("")});
    grid->setRowHeight(30);
    grid->resort();
    const QImage image = render(*grid);
    const auto count = [&](int row, QColor colour) { return countInCell(image, *grid, row, colour); };
    EXPECT_EQ(count(0, QColor(Qt::green)), 0);
    // The picture is drawn at its own size, 10 x 10, so exactly 100 pixels have its colour.
    EXPECT_EQ(count(1, QColor(Qt::magenta)), 100);
}

// Marked-up cells are laid out once and drawn again from that layout: a repaint shows the
// picture the grid holds at that moment, whether the owner registered the name again or changed
// the picture in place, and a new text its own picture.
TEST_F(Grids, AMarkedUpCellShowsTheGridsPictureOfTheMomentOnEveryRepaint)
{
    table.rows = 2;
    table.sortable = false;
    table.texts[{1, "name"}] = "<img src=\"dot\"/>";
    auto grid = makeGrid(&table);
    grid->addIcon(CGridCellData{u8("dot"), square(10, Qt::magenta), u8("")});
    grid->addIcon(CGridCellData{u8("ring"), square(10, Qt::darkGreen), u8("")});
    grid->setRowHeight(30);
    grid->resort();
    // Each call renders the grid again, so each count is also a repaint that may be served from
    // the kept layout.
    const auto count = [&](QColor colour) { return countInCell(render(*grid), *grid, 1, colour); };
    ASSERT_EQ(count(QColor(Qt::magenta)), 100);

    struct Step
    {
        const char* what;
        std::function<void()> change;
        QColor shown;
    };
    // Shared with the grid from the first step on. The second step changes the picture through it,
    // so the steps have to run in this order.
    std::shared_ptr<CImage> kept;
    const std::vector<Step> steps = {
        {"the name registered again with another picture",
         [&] {
             // The icons are cleared first because a name already registered keeps its first
             // picture. That also drops "ring", which is then added again for the third step.
             grid->clearIcons();
             kept = square(10, Qt::cyan);
             grid->addIcon(CGridCellData{u8("dot"), kept, u8("")});
             grid->addIcon(CGridCellData{u8("ring"), square(10, Qt::darkGreen), u8("")});
         },
         QColor(Qt::cyan)},
        {"the registered picture changed in place",
         [&] {
             QPixmap yellow(10, 10);
             yellow.fill(Qt::yellow);
             kept->setPixmap(yellow);
         },
         QColor(Qt::yellow)},
        {"another text", [&] { table.texts[{1, "name"}] = "<img src=\"ring\"/>"; }, QColor(Qt::darkGreen)},
        {"the first text again", [&] { table.texts[{1, "name"}] = "<img src=\"dot\"/>"; }, QColor(Qt::yellow)},
    };
    for (const Step& step : steps)
    {
        // No resort follows the change, so the repaint alone has to pick up the new picture or
        // text.
        step.change();
        grid->tableView()->viewport()->update();
        EXPECT_EQ(count(step.shown), 100) << step.what;
    }
    // The last step shows yellow again, and no pixel of the two earlier pictures of "dot" may be
    // left over.
    EXPECT_EQ(count(QColor(Qt::magenta)), 0);
    EXPECT_EQ(count(QColor(Qt::cyan)), 0);
}

// A cell its owner holds for plain text shows the markup's characters: the same picture tag
// draws the grid's icon in a markup row and text in a plain one.
TEST_F(Grids, ACellTheOwnerHoldsPlainShowsItsMarkupAsText)
{
    table.rows = 3;
    table.sortable = false;
    // Row 0 takes the first selection, which draws any row as text.
    table.texts[{1, "name"}] = "<img src=\"dot\"/>";
    table.texts[{2, "name"}] = "<img src=\"dot\"/>";
    // Rows 1 and 2 have the same text, so the owner's answer for row 2 is the one thing that sets
    // them apart.
    table.plainRows = {2};
    auto grid = makeGrid(&table);
    grid->addIcon(CGridCellData{u8("dot"), square(10, Qt::magenta), u8("")});
    grid->setRowHeight(30);
    grid->resort();
    EXPECT_FALSE(grid->model()->index(1, 0).data(QtTableDataModel::PlainTextRole).toBool());
    EXPECT_TRUE(grid->model()->index(2, 0).data(QtTableDataModel::PlainTextRole).toBool());
    const QImage image = render(*grid);
    const auto count = [&](int row, QColor colour) { return countInCell(image, *grid, row, colour); };
    EXPECT_EQ(count(1, QColor(Qt::magenta)), 100);
    EXPECT_EQ(count(2, QColor(Qt::magenta)), 0);
    // The plain row draws the tag's characters: some pixels differ from the row's background.
    const QRect text = grid->tableView()->visualRect(grid->model()->index(2, 0));
    // Taken next to the bottom right corner, away from the start of the left-aligned text.
    const QColor background = image.pixelColor(text.right() - 1, text.bottom() - 1);
    int inked = 0;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            inked += image.pixelColor(x, y) != background ? 1 : 0;
    // More than a few stray pixels are asked for, so a line at the edge of the row does not pass
    // for text.
    EXPECT_GT(inked, 20);
}

// Each skin picture gets colours of its own, so a single row of pixels across the header tells
// which part was painted where.
TEST_F(Grids, TheSkinnedHeaderPaintsFacesArrowsAndSplitSeparators)
{
    table.rows = 1;
    auto grid = std::make_unique<CGrid>(&table);
    QPixmap face(20, 20);
    face.fill(Qt::darkGray);
    grid->headerBackground.setPixmap(face);
    QPixmap faces(20, 40);
    faces.fill(Qt::darkRed);
    {
        QPainter p(&faces);
        p.fillRect(0, 20, 20, 20, Qt::darkBlue);
    }
    CImage facesImage;
    facesImage.setPixmap(faces);
    // Cut into one column and two rows: a dark red face of 20 x 20 above a dark blue one. The
    // sections sampled below show neither, but the dark gray of the header background.
    ASSERT_TRUE(grid->headerFaces.load(facesImage, 1, 2));
    QPixmap arrows(8, 16);
    arrows.fill(Qt::yellow);
    {
        QPainter p(&arrows);
        p.fillRect(0, 8, 8, 8, Qt::cyan);
    }
    CImage arrowsImage;
    arrowsImage.setPixmap(arrows);
    // Row 0 is the yellow arrow and row 1 the cyan one, each 8 x 8.
    ASSERT_TRUE(grid->sortImages.load(arrowsImage, 1, 2));
    QPixmap separator(6, 10);
    {
        // The two halves differ in colour, so the part closing one section can be told from the
        // part opening the next.
        QPainter p(&separator);
        p.fillRect(0, 0, 3, 10, Qt::red);
        p.fillRect(3, 0, 3, 10, Qt::blue);
    }
    CImage separatorImage;
    separatorImage.setPixmap(separator);
    ASSERT_TRUE(grid->itemSeparators.load(separatorImage, 1, 1));
    grid->create(&form, given(0, 0, 300, 200), CFontDescription(), CFontDescription(), 0, 7);
    grid->setHeaderTextPadding(-1);
    grid->setHeaderHeight(20);
    grid->addColumn(u8("Name"), u8("name"), 100, 0, 0, 0, false);
    grid->addColumn(u8("Stakes"), u8("stakes"), 100, 0, 0, 0, false);
    grid->addColumn(u8("Players"), u8("players"), 100, 0, 0, 0, false);
    // With sorting offered, the first column added becomes the sorted one, ascending, and so gets
    // the arrow.
    grid->resort();
    show();
    QHeaderView* header = grid->tableView()->horizontalHeader();
    const QImage image = header->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.height(), 20);
    const int midY = 10;
    // Section 0 ends at x 99: its separator half covers 96..98, the next section starts with 100..103.
    EXPECT_EQ(image.pixelColor(95, midY), QColor(Qt::darkGray));
    EXPECT_EQ(image.pixelColor(96, midY), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(98, midY), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(99, midY), QColor(Qt::darkGray));
    EXPECT_EQ(image.pixelColor(100, midY), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(103, midY), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(104, midY), QColor(Qt::darkGray));
    // The first section has no left part, the last none on its right.
    EXPECT_EQ(image.pixelColor(1, midY), QColor(Qt::darkGray));
    // The ascending arrow (row 0, yellow) stands in the sorted section only.
    int yellow0 = 0;
    int yellow1 = 0;
    for (int x = 0; x < 100; ++x)
        yellow0 += image.pixelColor(x, midY) == QColor(Qt::yellow) ? 1 : 0;
    for (int x = 100; x < 200; ++x)
        yellow1 += image.pixelColor(x, midY) == QColor(Qt::yellow) ? 1 : 0;
    // The sampled line crosses the full width of the 8 px arrow. An arrow in the second section
    // would be counted in yellow1.
    EXPECT_EQ(yellow0, 8);
    EXPECT_EQ(yellow1, 0);

    // A face list with one row falls back to Qt's own painting: no skin colours at all.
    grid->headerFaces.load(facesImage, 1, 1);
    header->viewport()->update();
    const QImage plain = header->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_NE(plain.pixelColor(96, midY), QColor(Qt::red));
    EXPECT_NE(plain.pixelColor(50, midY), QColor(Qt::darkGray));
}

// Without the skin's pictures the header's own arrow agrees with the rows: pointing up while the
// column sorts ascending (smallest first, as the skin's row 0), down while it sorts descending.
TEST_F(Grids, QtsOwnHeaderArrowPointsUpAscendingAndDownDescending)
{
    table.rows = 1;
    auto grid = std::make_unique<CGrid>(&table);
    grid->create(&form, given(0, 0, 300, 200), CFontDescription(), CFontDescription(), 0, 7);
    grid->setHeaderHeight(24);
    // A blank caption: the section sorts, and nothing but the arrow is drawn in it.
    grid->addColumn(u8(" "), u8("name"), 100, 0, 0, 0, false);
    grid->addColumn(u8(" "), u8("stakes"), 100, 0, 0, 0, false);
    show();
    QHeaderView* header = grid->tableView()->horizontalHeader();
    // The widths of the arrow's first and last rows of ink in the second section.
    const auto arrowEnds = [&]() -> std::pair<int, int> {
        header->viewport()->update();
        const QImage image = header->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Saves the picture for a look by eye when the environment variable names a folder;
        // without it the test writes nothing.
        if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
            image.save(QString::fromUtf8(folder) + "/grid_header_arrow_" +
                       (header->sortIndicatorOrder() == Qt::AscendingOrder ? "ascending" : "descending") + ".png");
        // Leaves out 4 px on each side, so the lines between sections are not taken for the arrow:
        // 92 of the 100 px are scanned.
        const int left = header->sectionViewportPosition(1) + 4;
        const int right = left + header->sectionSize(1) - 8;
        // The ground is sampled near the left end at half height, where neither caption nor arrow
        // is drawn.
        const QColor ground = image.pixelColor(left + 1, image.height() / 2);
        std::vector<int> widths;
        for (int y = 2; y < image.height() - 2; ++y)
        {
            int ink = 0;
            for (int x = left; x < right; ++x)
            {
                const QColor c = image.pixelColor(x, y);
                // Lightness runs from 0 to 255; a step of more than 40 passes over soft shading in
                // the header and still finds the arrow.
                ink += std::abs(c.lightness() - ground.lightness()) > 40 ? 1 : 0;
            }
            if (ink > 0)
                widths.push_back(ink);
        }
        // With fewer than two rows of ink there is no shape to judge. Two equal widths fail both
        // the "less" and the "greater" check, so a missing arrow cannot pass.
        if (widths.size() < 2)
            return {0, 0};
        return {widths.front(), widths.back()};
    };
    grid->setSortColumn(u8("stakes"), true);
    // Lets pending events run before the indicator and the pixels are read.
    QApplication::processEvents();
    ASSERT_EQ(header->sortIndicatorSection(), 1);
    const auto [upTop, upBottom] = arrowEnds();
    EXPECT_LT(upTop, upBottom) << "ascending: the arrow narrows to the top";
    grid->setSortColumn(u8("stakes"), false);
    QApplication::processEvents();
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder) << "the indicator follows the order asked for";
    // Setting the sort column from code also asks the owner for the new order, so the arrow and
    // the rows change together.
    EXPECT_EQ(table.sorts.back(), std::make_pair(std::string("stakes"), false));
    const auto [downTop, downBottom] = arrowEnds();
    EXPECT_GT(downTop, downBottom) << "descending: the arrow narrows to the bottom";
}

// Goes through the ways a user or Qt reaches the owner, with no owner there: a reload, clicks on
// cells and header, and the view's slots.
TEST_F(Grids, AGridWithoutOwnerHasNoRowsAndReportsNothing)
{
    auto grid = makeGrid(nullptr);
    grid->resort();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    show();
    QtCustomTableView* view = grid->tableView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 5));
    // The slots are also called directly, one with an invalid index, because a click on an empty
    // view need not reach them.
    view->onClicked(QModelIndex());
    view->onSortIndicatorChanged(1, Qt::AscendingOrder);
    EXPECT_EQ(grid->selectedRow(), -1);
}

// A second create starts over with an empty grid: columns, icons and column backgrounds are
// dropped, while the header height set before stays.
TEST_F(Grids, ReCreationKeepsTheHeaderHeightAndTheOwnerAddsColumnsAgain)
{
    auto grid = makeGrid(&table);
    grid->setHeaderHeight(30);
    grid->addIcon(CGridCellData{u8("a"), square(4, Qt::red), u8("")});
    grid->setColumnBackground(0, square(4, Qt::red));
    grid->create(&form, given(0, 0, 300, 200), CFontDescription(), CFontDescription(), 0, 7);
    EXPECT_TRUE(grid->columns().empty());
    EXPECT_EQ(grid->findImage(u8("a")), nullptr);
    EXPECT_FALSE(grid->hasColumnBackgrounds());
    EXPECT_EQ(grid->actualHeaderHeight(), 30);
    EXPECT_NE(grid->model(), nullptr);
    // There is a model again right after create, and its columns come back as the owner adds them.
    EXPECT_EQ(grid->model()->columnCount(), 0);
}

}  // namespace
}  // namespace zad_grid_test

}  // namespace Poker::scl
