/*
 * Drives a touched list view through its interface and through the Qt view behind it, then checks
 * what the owner is told, how cells are laid out and what is drawn. The owner answers from plain
 * fields and writes selection, click, header and refresh calls into a string log, so a typical
 * test sets fields, calls the list and compares the log. make() creates the list on a shown parent
 * and empties the log, which leaves only what the test itself caused. A changed count reaches the
 * view through refreshRows(). Delayed and animated results are polled, because their timing
 * varies.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QGraphicsProxyWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "form_support.h"
#include "scl/qt_touched_list_view.h"
#include "scl/touched_list_view.h"
#include "scl/widget_touched_list_view.h"
#include "scl/widget_window.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_touched_list_view_test
{
namespace
{

// Timers and animations run late on a busy machine: wait for what they bring, within 5 s.
template <typename Predicate>
void waitUntil(Predicate done)
{
    // Running out of rounds is not reported, so the caller has to check the outcome afterwards.
    // qWait() runs the event loop, which is what lets timers and animations advance between two
    // looks at the predicate.
    for (int i = 0; i < 500 && !done(); ++i)
        QTest::qWait(10);
}


using zad::base::CStringUtf8;

// An owner with a settable count, recording the calls that matter.
class COwner : public ITouchedListViewEvents
{
public:
    std::int32_t getCellCount(ITouchedListView*) override { return count; }
    std::int32_t getSubCellCount(ITouchedListView*) override { return perRow; }
    void fillCell(ITouchedListView*, std::int32_t row, std::int32_t subCell, bool, CTouchedListViewCellData& data) override
    {
        ++fills;
        // Flattens row and column the way the list counts its cells: with three per row, row 2 and
        // column 0 give 6. An answer of 0 or less counts as one column, as in
        // boundedSubCellCount().
        maxFilledIndex = std::max(maxFilledIndex, row * std::max(1, perRow) + subCell);
        // A widget can sit in only one graphics proxy at a time, so just the very first cell
        // offers the control.
        if (control != nullptr && row == 0 && subCell == 0)
            data.control = control;
        if (texts)
        {
            // item() gives null for a name the cell's layout does not have, so a layout without
            // this item is left untouched.
            if (CTouchedListViewCellItem* item = data.item(CStringUtf8("leftText")))
                item->text = CStringUtf8(("Row " + std::to_string(row)).c_str());
        }
    }
    void onSelChange(ITouchedListView*, std::int32_t row, std::int32_t subCell) override
    {
        log.push_back("sel " + std::to_string(row) + "," + std::to_string(subCell));
    }
    void onCellClick(ITouchedListView*, std::int32_t row, std::int32_t subCell, const CPoint&) override
    {
        log.push_back("click " + std::to_string(row) + "," + std::to_string(subCell));
    }
    bool hasHeader(ITouchedListView*) override { return header; }
    void onHeaderCellClick(ITouchedListView*, std::int32_t column) override
    {
        log.push_back("header " + std::to_string(column));
    }
    void onRefreshBegin(ITouchedListView*) override { log.push_back("begin"); }
    void onRefreshEnd(ITouchedListView*) override { log.push_back("end"); }


    std::int32_t count = 0;
    std::int32_t perRow = 1;
    bool header = false;
    // Borrowed: the tests own the window and its widget. Null means that no cell embeds anything.
    IWindow* control = nullptr;
    bool texts = false;
    int fills = 0;
    // -1 stands for "no cell filled yet", as 0 is already a real cell.
    std::int32_t maxFilledIndex = -1;
    // Calls in the order they arrived, as text such as "sel 2,0". Fills are counted apart from it,
    // since their number depends on what is in view and would drown the order under test.
    std::vector<std::string> log;
};

class TouchedListView : public testing::Test
{
protected:
    static void SetUpTestSuite() { test::ensureApplication("test_scl_touched_list_view"); }

    ~TouchedListView() override
    {
        // The list goes first and its deferred deletes are run here, while parent, form and owner
        // still exist: members are destroyed only after this body has finished.
        list.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Leaves a created list in a 300 by 400 view, so ten rows of the default height fill it.
    // Fields of the owner that matter at creation, such as header or control, have to be set
    // before the call.
    void make(std::int32_t count, std::int32_t rowHeight = 40)
    {
        owner.count = count;
        list.reset(ITouchedListView::createInstance(0, &owner, false));
        // The empty name addresses the first layout. Its size is set before create(), so the first
        // row table is already built with this height.
        list->cellLayout(CStringUtf8()).size = CSize(300, rowHeight);
        list->create(&form, CPosition(0, 0, 300, 400), CFontDescription(), 0, 7);
        parent.resize(300, 400);
        parent.show();
        // Presses reach the list through its scroller, set up when the window is activated.
        parent.activateWindow();
        if (QTest::qWaitForWindowActive(&parent))
        {
            // Waits at most 50 times 5 ms. A window that never becomes active skips this, and the
            // test goes on without the scroller being awaited.
            for (int i = 0; i < 50 && !view()->listObject()->isScrollerSetUp(); ++i)
                QTest::qWait(5);
        }
        // Drops what creation itself reported, so that tests can compare the whole log with their
        // own calls.
        owner.log.clear();
    }

    // Needs a list that is a CWidgetTouchedListView, as kind 0 gives; the tests ask for the view
    // only after create().
    QtTouchedListView* view() const { return dynamic_cast<CWidgetTouchedListView*>(list.get())->view(); }

    // The order counts: form is built on parent, and list, declared last, would be the first to go
    // even without the reset in the destructor.
    QWidget parent;
    CWidgetWindow form{&parent, false};
    COwner owner;
    std::unique_ptr<ITouchedListView> list;
};

// Layouts belong to the list from the moment it is instantiated, so nothing here needs create() or
// a window.
TEST_F(TouchedListView, LayoutsAreNamedOnFirstUseAndAppendedAfter)
{
    list.reset(ITouchedListView::createInstance(0, &owner, false));
    ASSERT_EQ(list->cellLayouts().size(), 1u);
    EXPECT_EQ(list->cellLayouts().front().items.size(), 6u);
    EXPECT_EQ(list->headerCellLayout(CStringUtf8()).items.size(), 4u);
    EXPECT_EQ(list->cellLayouts().front().widgetCenter.x, -666);

    // Asking for a name gives it to the one unnamed layout instead of adding a second, hence the
    // size stays 1. This reference holds only until the "header" request below appends a layout.
    CTouchedListViewSubCell& row = list->cellLayout(CStringUtf8("row"));
    EXPECT_EQ(row.name, CStringUtf8("row"));
    EXPECT_EQ(list->cellLayouts().size(), 1u);
    EXPECT_EQ(list->cellLayout(CStringUtf8("header")).items.size(), 6u);
    EXPECT_EQ(list->cellLayoutNames(), (std::vector<CStringUtf8>{CStringUtf8("row"), CStringUtf8("header")}));
    EXPECT_EQ(&list->cellLayout(CStringUtf8()), &list->cellLayout(CStringUtf8("row")));
    // findCellLayout() falls back to the first layout for an unknown name and, unlike
    // cellLayout(), adds nothing: the name is still unknown on the next line.
    EXPECT_EQ(list->findCellLayout(CStringUtf8("unknown")).name, CStringUtf8("row"));
    EXPECT_FALSE(list->hasCellLayout(CStringUtf8("unknown")));

    // Appending moved the layouts: look them up again.
    auto rowLayout = [&]() -> CTouchedListViewSubCell& { return list->cellLayout(CStringUtf8("row")); };
    CTouchedListViewItemLayout item;
    item.name = CStringUtf8("leftText");
    item.text = CStringUtf8("Seat");
    // An item is matched by name: "leftText" replaces one of the six, while "flag" is new and
    // makes seven.
    rowLayout().setItem(item);
    EXPECT_EQ(rowLayout().items.size(), 6u);
    EXPECT_EQ(rowLayout().item(CStringUtf8("leftText"))->text, CStringUtf8("Seat"));
    item.name = CStringUtf8("flag");
    rowLayout().setItem(item);
    EXPECT_EQ(rowLayout().items.size(), 7u);
    // An item without a name adds nothing, so the count stays at 7.
    item.name = CStringUtf8();
    rowLayout().setItem(item);
    EXPECT_EQ(rowLayout().items.size(), 7u);
    EXPECT_EQ(rowLayout().item(CStringUtf8("nothing")), nullptr);

    EXPECT_EQ(ITouchedListView::createInstance(2, &owner, false), nullptr);
}

TEST_F(TouchedListView, IndexArithmeticAndBoundedAnswers)
{
    const struct
    {
        std::int32_t count;
        std::int32_t perRow;
        // Rows are rounded up, so 7 cells at 3 per row need 3 rows, the last holding a single
        // cell. Counts of 0 or less give no rows.
        std::int32_t rows;
    } cases[] = {{7, 3, 3}, {6, 3, 2}, {0, 3, 0}, {-4, 1, 0}, {5, 1, 5}, {1, 4, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(rowCountOf(c.count, c.perRow), c.rows) << c.count << "/" << c.perRow;
    // Cell 5 with three per row: 5 / 3 = 1 is the row and the remainder 2 is the column.
    EXPECT_EQ(cellRow(5, 3), 1);
    EXPECT_EQ(cellColumn(5, 3), 2);

    list.reset(ITouchedListView::createInstance(0, &owner, false));
    // The column count is used as a divisor, so an owner's answer below 1 is raised to 1. The cell
    // count may be empty and is raised to 0 only.
    for (const std::int32_t answer : {0, -3})
    {
        owner.perRow = answer;
        EXPECT_EQ(list->boundedSubCellCount(), 1);
    }
    owner.count = -5;
    EXPECT_EQ(list->boundedCellCount(), 0);
}

TEST_F(TouchedListView, CellWidthsAndPositions)
{
    const struct
    {
        // Cells keep their template width while the row fits: 3 * 90 = 270 stays within 300. 3 *
        // 120 = 360 does not, so the columns share the space and the last one takes the remainder:
        // 302 gives 100, 100 and 102. A horizontal list is not bound to the view's width and keeps
        // 120.
        std::int32_t templateWidth;
        std::int32_t column;
        std::int32_t perRow;
        std::int32_t available;
        bool horizontal;
        std::int32_t width;
    } widths[] = {
        {120, 0, 3, 300, false, 100}, {120, 2, 3, 300, false, 100}, {120, 2, 3, 302, false, 102},
        {90, 1, 3, 300, false, 90},   {120, 0, 1, 300, false, 120}, {120, 0, 3, 300, true, 120},
    };
    for (const auto& c : widths)
        EXPECT_EQ(touchedCellWidth(c.templateWidth, c.column, c.perRow, c.available, c.horizontal), c.width)
            << c.templateWidth << " col " << c.column;
    // Three 90-wide cells in 300, centred: shifted right by 15.
    EXPECT_EQ(touchedCellX(0, 3, 90, 90, 300, 1), 15);
    // The last argument places the spare 300 - 270 = 30 pixels: 1 puts half of them in front, so
    // column 2 starts at 15 + 180 = 195; 2 puts all of them in front, so column 1 starts at 30 +
    // 90 = 120; 0 puts none there, which leaves 90.
    EXPECT_EQ(touchedCellX(2, 3, 90, 90, 300, 1), 195);
    EXPECT_EQ(touchedCellX(1, 3, 90, 90, 300, 2), 120);
    EXPECT_EQ(touchedCellX(1, 3, 90, 90, 300, 0), 90);
}

TEST_F(TouchedListView, CellDataBeforeTheOwnerFillsIt)
{
    CTouchedListViewSubCell layout;
    CTouchedListViewItemLayout item;
    item.name = CStringUtf8("leftText");
    item.font.setColor(QColor(10, 20, 30));
    item.text = CStringUtf8("Table");
    layout.items.push_back(item);
    layout.backgroundColor = 0xFF000001u;
    layout.selectedBackgroundColor = 0xFF000002u;

    const struct
    {
        std::uint32_t selectedTextColor;
        bool selected;
        // Colours are stored as alpha, blue, green, red: QColor(10, 20, 30) becomes FF 1E 14 0A.
        // The selected background applies even where the selected text colour is transparent.
        std::uint32_t colour;
        std::uint32_t background;
    } cases[] = {
        {0xFF00FF00u, true, 0xFF00FF00u, 0xFF000002u},
        // A transparent selected colour keeps the items' own colours.
        {0x0000FF00u, true, 0xFF1E140Au, 0xFF000002u},
        {0xFF00FF00u, false, 0xFF1E140Au, 0xFF000001u},
    };
    for (const auto& c : cases)
    {
        layout.selectedTextColor = c.selectedTextColor;
        CTouchedListViewCellData data;
        ITouchedListView::prepareCellData(layout, c.selected, data);
        // A fresh cell brings six items of its own; preparing it replaces them with the single one
        // of this layout.
        ASSERT_EQ(data.items.size(), 1u);
        EXPECT_EQ(data.items[0].color, c.colour);
        EXPECT_EQ(data.items[0].text, CStringUtf8("Table"));
        EXPECT_EQ(data.backgroundColor, c.background);
    }
    CTouchedListViewCellData fresh;
    EXPECT_EQ(fresh.items.size(), 6u);
    EXPECT_NE(fresh.item(CStringUtf8("rightSubText")), nullptr);
    EXPECT_EQ(fresh.item(CStringUtf8("other")), nullptr);
    EXPECT_EQ(fresh.control, nullptr);
}

TEST_F(TouchedListView, OptionsRefreshACreatedListOnlyWhenTheyChange)
{
    make(3);
    // Only a change refreshes: the second call asks for the direction already set, so the three
    // calls leave one begin/end pair in total.
    list->setHorizontal(true);
    list->setHorizontal(true);
    list->setOvershootMode(1);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "end"}));
    EXPECT_TRUE(list->isHorizontal());
}

TEST_F(TouchedListView, RefreshBuildsTheRowTableAndNoCellPastTheCount)
{
    make(7);
    owner.perRow = 3;
    owner.fills = 0;
    owner.maxFilledIndex = -1;
    // -1 refreshes the whole list, whereas a row number keeps the rows up to it. Seven cells at
    // three per row make 3 rows, so row 2 starts at 2 * 40 = 80 and the height is 3 * 40 = 120.
    list->refreshRows(-1);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(view()->rowCount(), 3);
    EXPECT_EQ(view()->rowTop(2), 80);
    EXPECT_EQ(view()->contentHeight(), 120);
    EXPECT_EQ(view()->cells().size(), 7u);
    // The third row has room for indexes 6, 7 and 8, but the owner must be asked for 6 only, since
    // 7 and 8 have no data behind them.
    EXPECT_EQ(owner.maxFilledIndex, 6);

    owner.count = -2;
    list->refreshRows(-1);
    EXPECT_TRUE(view()->cells().empty());
    // An empty list falls back to one column although the owner still answers 3.
    EXPECT_EQ(view()->subCellsPerRow(), 1);
    EXPECT_EQ(view()->contentHeight(), 0);
    EXPECT_EQ(view()->port()->pos(), QPointF(0, 0));
}

TEST_F(TouchedListView, ClicksSelectBeforeTheyReport)
{
    make(5);
    QWidget* viewport = view()->viewport();
    // y is 90, which lies inside row 2 (80 to 120).
    const QPoint onCell2(50, 2 * 40 + 10);
    QCursor::setPos(viewport->mapToGlobal(onCell2));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onCell2);
    // The order is part of the contract: an owner handling the click has already been told of the
    // new selection.
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel 2,0", "click 2,0"}));
    EXPECT_EQ(list->selectedIndex(), 2);
    // The selected cell again: only the click.
    owner.log.clear();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onCell2);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"click 2,0"}));
    // Pressed on one cell, released on another: nothing.
    owner.log.clear();
    QCursor::setPos(viewport->mapToGlobal(QPoint(50, 10)));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    // Small steps from 11 to 128 make this a drag instead of one jump. The release at 130 falls in
    // row 3, while the press was in row 0.
    for (int y = 11; y <= 130; y += 3)
    {
        QCursor::setPos(viewport->mapToGlobal(QPoint(50, y)));
        QMouseEvent move(QEvent::MouseMove, QPoint(50, y), viewport->mapToGlobal(QPoint(50, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(50, 130));
    // The drag cleared the selection; nothing was clicked.
    owner.log.erase(std::remove(owner.log.begin(), owner.log.end(), "sel -1,-1"), owner.log.end());
    EXPECT_TRUE(owner.log.empty());
}

TEST_F(TouchedListView, ClearingTheSelection)
{
    make(8);
    // With nothing selected there is nothing to report.
    list->clearSelection();
    EXPECT_TRUE(owner.log.empty());

    // Selecting from the program is silent, but clearing that selection is reported.
    list->setSelectedIndex(3);
    EXPECT_TRUE(owner.log.empty());
    list->clearSelection();
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel -1,-1"}));

    owner.log.clear();
    list->setSelectedIndex(2);
    // The index is gone at once while the report comes later: it must still be missing after 300
    // ms and then arrive exactly once.
    list->clearSelectionDelayed();
    EXPECT_EQ(list->selectedIndex(), -1);
    QTest::qWait(300);
    EXPECT_TRUE(owner.log.empty());
    waitUntil([&] { return !owner.log.empty(); });
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel -1,-1"}));

    // A post-selected index comes with one clearing only.
    owner.log.clear();
    list->setSelectedIndex(1);
    list->clearSelectionAnimated(5);
    // The fixed wait keeps the silent check from running too early: a stray clearing report within
    // these 650 ms would be in the log.
    QTest::qWait(650);
    waitUntil([&] { return list->selectedIndex() == 5; });
    EXPECT_EQ(list->selectedIndex(), 5);
    EXPECT_TRUE(owner.log.empty());
    list->clearSelection();
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel -1,-1"}));
}

TEST_F(TouchedListView, PartialRefreshAnimatesInsertionsAndRemovals)
{
    make(5);
    // The pointers are kept to prove that cells are reused: after the refresh the same objects
    // must turn up under new indexes.
    std::vector<QtTouchedListViewCell*> before = view()->cells();
    ASSERT_EQ(before.size(), 5u);
    QtTouchedListViewCell* oldThree = before[3];

    owner.count = 7;
    // Rows 0 to 2 stay as they are, and the two additional cells are taken as inserted right after
    // row 2.
    list->refreshRows(2);
    std::vector<QtTouchedListViewCell*> cells = view()->cells();
    ASSERT_EQ(cells.size(), 7u);
    // The new cells 3 and 4 fade in; the former cell 3 is now 5 and slides down.
    EXPECT_EQ(oldThree->index(), 5);
    // No event loop has run since the refresh, so the animations are still near their start: new
    // cells almost invisible, the moved one short of its final y of 200.
    EXPECT_LT(cells[3]->opacity(), 0.5);
    EXPECT_LT(cells[4]->opacity(), 0.5);
    EXPECT_LT(oldThree->pos().y(), 5 * 40);
    waitUntil([&] {
        return std::none_of(cells.begin(), cells.end(), [](QtTouchedListViewCell* c) { return c->isAnimating(); });
    });
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        EXPECT_EQ(cells[i]->index(), static_cast<std::int32_t>(i));
        EXPECT_DOUBLE_EQ(cells[i]->opacity(), 1.0);
        EXPECT_EQ(cells[i]->pos().y(), 40.0 * static_cast<double>(i));
        EXPECT_FALSE(cells[i]->isAnimating());
    }

    // One removal after row 2: cell 3 fades out and goes, the former 4 becomes 3.
    QPointer<QtTouchedListViewCell> dying = cells[3];
    // The former cell 4 survives the refresh, so a plain pointer will do. Cell 3 gets deleted and
    // is watched through a QPointer, which turns null then.
    QtTouchedListViewCell* oldFour = cells[4];
    owner.count = 6;
    list->refreshRows(2);
    // The cell on its way out is frozen and no longer counts, so the former 4 takes over index 3
    // at once.
    EXPECT_TRUE(dying->isFrozen());
    EXPECT_EQ(oldFour->index(), 3);
    waitUntil([&] {
        // Carries out posted deletions before the null check looks at the pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dying.isNull() && !oldFour->isAnimating();
    });
    EXPECT_TRUE(dying.isNull());
    // Fetched again because the earlier vector still holds the pointer of the deleted cell.
    cells = view()->cells();
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(oldFour->pos().y(), 3 * 40.0);
}

TEST_F(TouchedListView, AShrunkListScrolledFarDownShowsItsLastRowAtTheTop)
{
    make(50);
    // Puts row 45 (1800 / 40) at the top, far below the ten rows that remain after the refresh.
    view()->port()->setPos(0, -1800);
    owner.count = 10;
    list->refreshRows(-1);
    // Last row's height less the content height.
    EXPECT_EQ(view()->port()->pos().y(), 40 - 400);
}

TEST_F(TouchedListView, HeaderCellsFollowTheColumns)
{
    owner.header = true;
    owner.perRow = 3;
    make(9);
    // The header layout is changed after creation, so it takes the refresh below to show it.
    list->headerCellLayout(CStringUtf8()).size = CSize(100, 20);
    list->refreshRows(-1);
    EXPECT_EQ(view()->headerCells().size(), 3u);
    owner.perRow = 2;
    list->refreshRows(-1);
    std::vector<QtTouchedListViewHeaderCell*> headers = view()->headerCells();
    ASSERT_EQ(headers.size(), 2u);
    std::vector<std::int32_t> columns;
    for (QtTouchedListViewHeaderCell* header : headers)
        columns.push_back(header->index());
    // Only the set of columns matters: column 2 must be the one that went, in whatever order the
    // cells are kept.
    std::sort(columns.begin(), columns.end());
    EXPECT_EQ(columns, (std::vector<std::int32_t>{0, 1}));
    // The rows start below the 20-pixel header.
    EXPECT_EQ(view()->listObject()->pos().y(), 20.0);

    // A header click reaches the owner 20 ms later.
    owner.log.clear();
    QWidget* viewport = view()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    // Checked before the event loop runs again: the report must not be made from inside the mouse
    // event.
    EXPECT_TRUE(owner.log.empty());
    waitUntil([&] { return !owner.log.empty(); });
    EXPECT_EQ(owner.log, (std::vector<std::string>{"header 0"}));
}

TEST_F(TouchedListView, OddRowsUseTheSecondBackgroundColumn)
{
    make(0);
    CTouchedListViewSubCell& layout = list->cellLayout(CStringUtf8());
    // Red for even rows, blue for odd ones.
    QImage twoColours(600, 40, QImage::Format_ARGB32);
    twoColours.fill(QColor(255, 0, 0));
    for (int y = 0; y < 40; ++y)
        for (int x = 300; x < 600; ++x)
            twoColours.setPixelColor(x, y, QColor(0, 0, 255));
    // The strip is declared with its full size and then given the painted picture; load() cuts it
    // into 2 columns and 1 row, so each part is 300 by 40 and fits one cell.
    CImage strip(600, 40, 0xFF000000u);
    strip.setPixmap(QPixmap::fromImage(twoColours));
    layout.images.load(strip, 2, 1);
    owner.count = 2;
    list->refreshRows(-1);
    const QImage shot = view()->grab().toImage();
    // With rows 40 high, y 20 is the middle of row 0 and y 60 the middle of row 1.
    EXPECT_EQ(shot.pixelColor(150, 20), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(150, 60), QColor(0, 0, 255));
}

TEST_F(TouchedListView, TheBackgroundFollowsTheViewSize)
{
    owner.count = 2;
    list.reset(ITouchedListView::createInstance(0, &owner, false));
    list->images().load(CImage(100, 100, 0xFF00FF00u), 1, 1);
    // Without a given size the list would take its picture's.
    CPosition place(0, 0, 300, 400);
    place.widthGiven = true;
    place.heightGiven = true;
    list->create(&form, place, CFontDescription(), 0, 7);
    // The 100 by 100 picture is fitted to the view. The far corner pixel (299, 399) proves it,
    // since an unscaled picture would end at 99.
    EXPECT_EQ(list->images().cellWidth(), 300);
    EXPECT_EQ(list->images().cellHeight(), 400);
    const QImage shot = view()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(299, 399), QColor(0, 255, 0));
    list->unloadBackground();
    EXPECT_NE(view()->grab().toImage().pixelColor(299, 399), QColor(0, 255, 0));
    // Brings the picture back without it being handed over again.
    list->loadBackground();
    EXPECT_EQ(view()->grab().toImage().pixelColor(299, 399), QColor(0, 255, 0));
}

TEST_F(TouchedListView, AWholeViewRenderDrawsWhatTheViewShowsAndAsksOnlyForItsCells)
{
    owner.texts = true;
    make(0);
    CTouchedListViewSubCell& layout = list->cellLayout(CStringUtf8());
    layout.backgroundColor = 0xFF203040u;
    ASSERT_FALSE(layout.items.empty());
    // x runs from 10 to 210 and y from 4 to 36 inside the row, which leaves the right part of the
    // cell free of text for sampling the background.
    layout.items[1].position = CPosition(10, 4, 200, 32, 0, 0);
    layout.items[1].font.setPointSize(14.0);
    layout.items[1].font.setColor(QColor(250, 250, 250));
    owner.count = 200;
    list->refreshRows(-1);
    ASSERT_EQ(layout.items[1].name, CStringUtf8("leftText"));
    // Rows 45 to 55 in view, the first and the last of them cut in half.
    view()->port()->setPos(0, -1820);
    // Lets the view catch up with the port, which was moved directly, before the reference picture
    // is taken.
    QCoreApplication::processEvents();
    const QImage shown = view()->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);

    // Starts counting anew, so that only the fills of the render below are measured.
    owner.fills = 0;
    QImage rendered(shown.size(), QImage::Format_ARGB32_Premultiplied);
    // QImage leaves new memory uninitialised, so pixels the render missed would otherwise compare
    // at random.
    rendered.fill(Qt::black);
    {
        // The painter has to finish before the image is read, hence the block of its own.
        QPainter painter(&rendered);
        view()->render(&painter);
    }
    EXPECT_TRUE(rendered == shown);
    // Rows 45 and 55, cut by the view's edges, show the parts of their texts inside it.
    const QColor background = rendered.pixelColor(295, 0);
    ASSERT_EQ(background, rendered.pixelColor(295, 399));
    const auto hasText = [&](int top, int bottom)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = 10; x < 210; ++x)
                if (rendered.pixelColor(x, y) != background)
                    return true;
        return false;
    };
    // Row 45 starts at 1800 - 1820 = -20, so its text spans -16 to 16 and shows down to 16. Row 55
    // starts at 380, so its text begins at 384 and is cut at 400.
    EXPECT_TRUE(hasText(0, 16));
    EXPECT_TRUE(hasText(384, 400));
    // Eleven cells in view; every cell of the port drawn would be 200.
    EXPECT_GE(owner.fills, 11);
    // Leaves room for two fills beyond the eleven visible cells.
    EXPECT_LE(owner.fills, 13);
}

TEST_F(TouchedListView, EmbeddedControlsAreCentredAtTheirFirstSize)
{
    QPushButton button;
    button.resize(60, 20);
    CWidgetWindow control(&button, false);
    owner.control = &control;
    make(2);
    QtTouchedListViewCell* cell = view()->cells().front();
    ASSERT_NE(cell->proxy(), nullptr);
    EXPECT_EQ(cell->proxy()->widget(), &button);
    // The first size is remembered on the widget itself, so it is there however the proxy is
    // resized later.
    EXPECT_EQ(button.property("sclOriginalSize").toSize(), QSize(60, 20));
    // The centre of the 300 by 40 cell is (150, 20); taking off half of 60 by 20 gives (120, 10).
    EXPECT_EQ(button.pos(), QPoint(150 - 30, 20 - 10));
    QGraphicsProxyWidget* proxy = cell->proxy();
    // The same control again keeps its proxy.
    list->refreshRows(-1);
    EXPECT_EQ(cell->proxy(), proxy);
    // Embedding none removes the proxy.
    owner.control = nullptr;
    list->refreshRows(-1);
    EXPECT_EQ(cell->proxy(), nullptr);

    // The form deletes its control while it is embedded.
    auto* doomed = new QPushButton();
    doomed->resize(40, 16);
    CWidgetWindow doomedControl(doomed, false);
    owner.control = &doomedControl;
    list->refreshRows(-1);
    ASSERT_NE(cell->proxy(), nullptr);
    // Qt deletes a proxy together with its embedded widget, so the cell must not go on using its
    // old one. The next refresh still offers the window of the deleted button and has to get
    // through; the one after it offers none.
    delete doomed;
    list->refreshRows(-1);
    owner.control = nullptr;
    list->refreshRows(-1);
    EXPECT_EQ(cell->proxy(), nullptr);
    owner.control = &control;
}

}  // namespace
}  // namespace zad_touched_list_view_test

}  // namespace Poker::scl
