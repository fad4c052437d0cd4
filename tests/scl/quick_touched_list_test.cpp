// The touch list on the QML back end: the control, its driver's counts, cell layout, deferred
// input and reloads, on a real QQuickWindow (offscreen, software back end).
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QMetaObject>
#include <QMetaProperty>
#include <QPixmap>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/qt_quick_image_provider.h"
#include "scl/qt_quick_list_view.h"
#include "scl/quick_touched_list_view.h"
#include "scl/quick_window.h"
#include "scl/widget_touched_list_view.h"
#include "scl/touched_list_view.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_quick_touched_list_test
{
namespace
{

using zad::base::CStringUtf8;

// Flags both sizes as given after construction, so the lists in these tests are created with an
// explicit rectangle, 300 by 400 throughout.
CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// Items by object name under `root`, through the visual tree (delegates are not QObject
// children of their view).
void collect(QQuickItem* root, const QString& name, std::vector<QQuickItem*>& out)
{
    // A null root simply adds nothing. That lets itemsNamed() and child() take the result of
    // cellAt() directly, which is null when no live delegate matches.
    if (root == nullptr)
        return;
    if (root->objectName() == name)
        out.push_back(root);
    // The walk is depth first and lists a parent before its children, in the order of
    // childItems(). Tests that pick an item by position, such as the second "text" of a cell,
    // depend on this order.
    for (QQuickItem* child : root->childItems())
        collect(child, name, out);
}

std::vector<QQuickItem*> itemsNamed(QQuickItem* root, const char* name)
{
    std::vector<QQuickItem*> out;
    collect(root, QLatin1String(name), out);
    return out;
}

// QPixmap needs a running GUI application, so call this from a test body and not from a static
// initializer; SetUpTestSuite() has created the application by then.
CImage solid(int w, int h, Qt::GlobalColor colour)
{
    QPixmap pixmap(w, h);
    pixmap.fill(colour);
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

// Stands in for the list's owner. Reports go into `log` as text, so a test can compare their
// content and order in one step. Cell fills are counted in `fills` instead, because their number
// depends on how many delegates are alive and would upset exact log comparisons.
class CRecordingOwner : public ITouchedListViewEvents
{
public:
    std::int32_t getCellCount(ITouchedListView*) override { return count; }
    std::int32_t getSubCellCount(ITouchedListView*) override { return perRow; }
    void fillCell(ITouchedListView*, std::int32_t row, std::int32_t subCell, bool selected,
                  CTouchedListViewCellData& data) override
    {
        ++fills;
        // Calling an empty std::function throws, so a test that sets no `fill` leaves the cell
        // data as it was handed in.
        if (fill)
            fill(row, subCell, selected, data);
    }
    void onSelChange(ITouchedListView*, std::int32_t row, std::int32_t subCell) override
    {
        log.push_back("sel " + std::to_string(row) + "," + std::to_string(subCell));
    }
    void onCellClick(ITouchedListView*, std::int32_t row, std::int32_t subCell, const CPoint& point) override
    {
        log.push_back("click " + std::to_string(row) + "," + std::to_string(subCell) + " at " +
                      std::to_string(point.x) + "," + std::to_string(point.y));
    }
    bool onCellTapAndHold(ITouchedListView*, std::int32_t row, std::int32_t subCell, const CPoint&) override
    {
        log.push_back("hold " + std::to_string(row) + "," + std::to_string(subCell));
        // The answer is set by the test, which can then check that the driver passes it back to
        // its caller.
        return holdAnswer;
    }
    bool hasHeader(ITouchedListView*) override { return header; }
    void onHeaderCellClick(ITouchedListView*, std::int32_t column) override
    {
        log.push_back("header " + std::to_string(column));
    }
    void onRefreshBegin(ITouchedListView*) override { log.push_back("begin"); }
    void onRefreshEnd(ITouchedListView*) override { log.push_back("end"); }
    void onPullToRefresh(ITouchedListView*) override { log.push_back("pull"); }

    std::int32_t count = 0;
    std::int32_t perRow = 1;
    bool header = false;
    bool holdAnswer = false;
    int fills = 0;
    // Neither make() nor a refresh resets this, so a function set before make() already serves the
    // first layout.
    std::function<void(std::int32_t, std::int32_t, bool, CTouchedListViewCellData&)> fill;
    std::vector<std::string> log;
};

class QuickTouchedList : public testing::Test
{
protected:
    // Runs before the first fixture object is built. The order matters because the fixture holds a
    // QQuickWindow member, which cannot be constructed without the application.
    static void SetUpTestSuite()
    {
        zad::test::application();
        registerControlLibraryResources();
    }

    QuickTouchedList()
    {
        window.resize(300, 400);
        window.show();
        // A non-fatal check, because the ASSERT macros return from the enclosing function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~QuickTouchedList() override
    {
        // The list goes first, while the form and the window it was created on are still alive.
        list.reset();
        // No event loop runs between tests, so objects released with deleteLater() would linger.
        // Delivering the deferred deletes here destroys them before the window goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Builds a fresh list in place of the previous one, so a test may call it repeatedly in a
    // loop. Layout is set before create(), then a full refresh and a short wait let QML build the
    // delegates. The log is emptied at the end but `fills` is not, which is why tests compare
    // differences of `fills`.
    void make(std::int32_t count, std::int32_t perRow = 1, std::int32_t rowHeight = 40)
    {
        owner.count = count;
        owner.perRow = perRow;
        list.reset(ITouchedListView::createInstance(WindowKindQuick, &owner, false));
        CTouchedListViewSubCell& layout = list->cellLayout(CStringUtf8());
        // The width is shared out over the sub-cells: 3 per row gives 100 each. A perRow below 1
        // counts as 1 here, so -2 gives 300 and avoids dividing by zero or by a negative number.
        layout.size = CSize(300 / std::max(1, perRow), rowHeight);
        // Red sits in the lowest byte of these colours: 0xFF0000FF reads back as QColor(255, 0,
        // 0), and 0xFF00FF00 as QColor(0, 255, 0).
        layout.backgroundColor = 0xFF0000FFu;         // red
        layout.selectedBackgroundColor = 0xFF00FF00u; // green
        list->create(&form, given(0, 0, 300, 400), CFontDescription(), 0, 3);
        list->refreshRows(-1);
        QTest::qWait(30);
        // Drops the reports of the setup refresh, so the expected logs in the tests start from
        // nothing.
        owner.log.clear();
    }

    // Valid only while `list` holds the Quick control: the cast result is used unchecked. The
    // widgets control is asked through its own quickList() instead.
    QtQuickListView* controller() const
    {
        return dynamic_cast<CQuickTouchedListView*>(list.get())->listController();
    }
    QQuickItem* listView() const { return controller()->listViewItem(); }

    // The delegate cells now alive, by (row, sub).
    std::vector<QQuickItem*> cellsOfRow(int row) const
    {
        std::vector<QQuickItem*> found;
        for (QQuickItem* item : itemsNamed(controller()->item(), "cell"))
        {
            // A cell's parent is its column item, and that item's parent is the row item, which
            // carries "modelIndex".
            QQuickItem* rowItem = item->parentItem() != nullptr ? item->parentItem()->parentItem() : nullptr;
            if (rowItem != nullptr && rowItem->property("modelIndex").toInt() == row)
                found.push_back(item);
        }
        return found;
    }
    QQuickItem* cellAt(int row, int sub = 0) const
    {
        for (QQuickItem* cell : cellsOfRow(row))
        {
            const int column = cell->parentItem()->property("colIndex").toInt();
            // Sub-cells run along one axis, so one of the two indices is 0 and the larger one is
            // the sub-cell number. Column 2 with row index 0 gives 2, and so does column 0 with
            // row index 2 in a horizontal list.
            if (std::max(column, cell->property("rowIndex").toInt()) == sub)
                return cell;
        }
        return nullptr;
    }
    static QQuickItem* child(QQuickItem* parent, const char* name)
    {
        const std::vector<QQuickItem*> found = itemsNamed(parent, name);
        return found.empty() ? nullptr : found.front();
    }

    // The order of these members matters. `form` takes the address of `window`, and `list` uses
    // both `form` and `owner`; since members are destroyed in reverse order, `list` never outlives
    // what it points to.
    QQuickWindow window;
    CQuickWindow form{&window, false};
    CRecordingOwner owner;
    std::unique_ptr<ITouchedListView> list;
};

TEST_F(QuickTouchedList, TheControlBeforeAndAfterCreation)
{
    list.reset(ITouchedListView::createInstance(WindowKindQuick, &owner, false));
    ASSERT_NE(dynamic_cast<CQuickTouchedListView*>(list.get()), nullptr);
    EXPECT_EQ(list->selectedIndex(), -1);
    // Inert before creation; only the flag is kept.
    list->setSelectedIndex(2);
    list->refreshRows(-1);
    list->setUsePullToRefresh(true);
    EXPECT_TRUE(list->usePullToRefresh());
    EXPECT_TRUE(owner.log.empty());
    // Kind 2 yields no control. The unique_ptr would own the object if one were returned, so a
    // failing check does not leak.
    EXPECT_EQ(std::unique_ptr<ITouchedListView>(ITouchedListView::createInstance(2, &owner, false)), nullptr);

    owner.count = 4;
    list->create(&form, given(0, 0, 300, 400), CFontDescription(), 0, 3);
    // A repeated create() must not build a second QML list, which the count of "listView" items
    // below confirms.
    list->create(&form, given(0, 0, 300, 400), CFontDescription(), 0, 3);
    ASSERT_NE(controller(), nullptr);
    EXPECT_EQ(itemsNamed(window.contentItem(), "listView").size(), 1U);
    // The flag set before creation has to reach the QML item once that item exists.
    EXPECT_EQ(listView()->property("usePullToRefresh").toBool(), true);
    list->setUsePullToRefresh(false);
    EXPECT_EQ(listView()->property("usePullToRefresh").toBool(), false);
    // Any row reloads fully.
    owner.log.clear();
    // Row 7 does not exist among 4 rows, yet the call still runs one complete reload.
    list->refreshRows(7);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(controller()->listModel()->rowCount(), 4);
}

TEST_F(QuickTouchedList, RowsAndSubCellCounts)
{
    struct Case
    {
        std::int32_t cells;
        std::int32_t perRow;
        int rows;
        int lastRowCells;
    };
    // Rows are cells divided by perRow, rounded up: 7 at 3 gives 3 rows with 1 cell in the last, 6
    // at 3 gives 2 full rows. A negative count means no rows, and a perRow below 1 means 1, so 5
    // at -2 gives 5 rows. A huge perRow still gives one row holding the 3 real cells.
    const std::vector<Case> cases = {
        {7, 3, 3, 1}, {6, 3, 2, 3}, {0, 3, 0, 0}, {-5, 1, 0, 0}, {5, -2, 5, 1}, {3, 2000000000, 1, 3},
    };
    for (const Case& c : cases)
    {
        make(c.cells, c.perRow, 40);
        QtQuickListView* driver = controller();
        EXPECT_EQ(driver->listModel()->rowCount(), c.rows) << c.cells << " at " << c.perRow;
        if (c.rows > 0)
        {
            EXPECT_EQ(driver->rowSubCellsCount(c.rows - 1), c.lastRowCells) << c.cells << " at " << c.perRow;
            EXPECT_EQ(driver->colSubCellsCount(c.rows - 1), 1);
        }
        // Out of range: no items, nothing prepared.
        EXPECT_EQ(driver->cellDataItemsCount(c.rows, 0), 0);
        EXPECT_EQ(driver->cellDataItemsCount(-1, 0), 0);
        EXPECT_EQ(driver->cellDataItemsCount(0, -1), 0);
        const int fills = owner.fills;
        // Row c.rows is the first one past the end. For the cases without rows cellAt(0) is null,
        // so the call is tried with a null item too.
        driver->prepareCell(cellAt(0), c.rows, 0);
        driver->prepareCell(cellAt(0), 0, -1);
        EXPECT_EQ(owner.fills, fills);
    }
    // A horizontal list stacks the sub-cells of a row.
    make(7, 3);
    list->setHorizontal(true);
    list->refreshRows(-1);
    // Row 2 holds just the seventh cell, so both of its counts are 1. Row 0 is full and shows the
    // 3 sub-cells on the other axis.
    EXPECT_EQ(controller()->rowSubCellsCount(2), 1);
    EXPECT_EQ(controller()->colSubCellsCount(2), 1);
    EXPECT_EQ(controller()->colSubCellsCount(0), 3);
    // The value 1 is Qt::Horizontal.
    EXPECT_EQ(listView()->property("orientation").toInt(), 1);
}

TEST_F(QuickTouchedList, CellsAreSizedColouredAndServeTheirPictures)
{
    owner.fill = [](std::int32_t row, std::int32_t, bool, CTouchedListViewCellData& data) {
        if (CTouchedListViewCellItem* item = data.item(CStringUtf8("leftImage")); item != nullptr && row == 1)
            item->image = solid(12, 10, Qt::blue);
    };
    make(3);
    QQuickItem* cell = cellAt(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->width(), 300);
    EXPECT_EQ(cell->height(), 40);
    QQuickItem* fill = child(cell, "bg-fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->property("visible").toBool());
    EXPECT_EQ(fill->property("color").value<QColor>(), QColor(255, 0, 0));
    // Selected: the selected colour.
    list->setSelectedIndex(0);
    // The same `fill` item is read again without a refresh: a selection change recolours the live
    // delegate and does not wait for a reload.
    EXPECT_EQ(fill->property("color").value<QColor>(), QColor(0, 255, 0));
    // The picture of data item 0 of row 1 is placed under its key at its own size, and the
    // provider hands it out once: nothing stays behind.
    QtQuickImageProvider* provider = controller()->imageProvider();
    ASSERT_NE(cellAt(1), nullptr);
    // The first layout has already run during make(), so the cell is prepared again to place the
    // picture under its key afresh.
    controller()->prepareCell(cellAt(1), 1, 0);
    const std::vector<QQuickItem*> images = itemsNamed(cellAt(1), "image");
    ASSERT_EQ(images.size(), 6U);
    QQuickItem* image = images.front();
    EXPECT_TRUE(image->property("visible").toBool());
    EXPECT_EQ(image->width(), 12);
    EXPECT_EQ(image->height(), 10);
    // The key is built from data item 0, row 1 and sub-cell 0, in that order.
    EXPECT_TRUE(image->property("source").toUrl().toString().endsWith(QStringLiteral("/cell-item-0-1-0")));
    // Gives QML time to fetch the picture. Checking the provider at once could still find the
    // entry waiting to be collected.
    QTest::qWait(30);
    EXPECT_FALSE(provider->hasImage(QStringLiteral("cell-item-0-1-0")));
    // Row 0 has no picture: its image item shows nothing.
    QQuickItem* emptyImage = itemsNamed(cellAt(0), "image").front();
    EXPECT_TRUE(emptyImage->property("source").toUrl().isEmpty());
    // With a background picture "bg-fill" hides.
    list->cellLayout(CStringUtf8()).images.load(solid(300, 80, Qt::gray), 1, 2);
    // A changed layout reaches the existing cells through this reload.
    list->refreshRows(-1);
    EXPECT_FALSE(child(cellAt(0), "bg-fill")->property("visible").toBool());
}

TEST_F(QuickTouchedList, TextsAreLaidOutByKind)
{
    struct Case
    {
        const char* text;
        const char* shown;
        const char* wrap;
        const char* format;
    };
    // The cases cover the choices made from the text alone. A doubled ampersand shows as one and a
    // trailing line break is dropped. A break inside the text turns wrapping on. A closed tag pair
    // selects rich text, where the break becomes <br>, while an unclosed tag stays plain text.
    const std::vector<Case> cases = {
        {"Fish && Chips\n", "Fish & Chips", "NoWrap", "PlainText"},
        {"Table\nsix", "Table\nsix", "Wrap", "PlainText"},
        {"<b>Final</b>\ntable", "<b>Final</b><br>table", "Wrap", "RichText"},
        {"<b>Five", "<b>Five", "NoWrap", "PlainText"},
    };
    for (const Case& c : cases)
    {
        // `c` refers to an element of `cases`, which outlives the loop, so the stored function
        // does not dangle between iterations.
        owner.fill = [&c](std::int32_t, std::int32_t, bool, CTouchedListViewCellData& data) {
            data.item(CStringUtf8("leftText"))->text = CStringUtf8(c.text);
        };
        make(1);
        // Position 1 among the "text" items of a cell is the one filled from "leftText".
        QQuickItem* text = itemsNamed(cellAt(0), "text")[1];
        EXPECT_EQ(text->property("text").toString().toStdString(), c.shown) << c.text;
        QQuickItem* probe = text;
        const QMetaObject* meta = probe->metaObject();
        // The enum values are looked up by name through the property's own meta-object, which
        // avoids including Qt's private text item header.
        const QMetaProperty wrap = meta->property(meta->indexOfProperty("wrapMode"));
        const QMetaProperty format = meta->property(meta->indexOfProperty("textFormat"));
        EXPECT_EQ(probe->property("wrapMode").toInt(), wrap.enumerator().keyToValue(c.wrap)) << c.text;
        EXPECT_EQ(probe->property("textFormat").toInt(), format.enumerator().keyToValue(c.format)) << c.text;
    }
    // Capitals, and a plain text without a fixed size takes its measured size.
    list->cellLayout(CStringUtf8()).item(CStringUtf8("leftText"))->capitalize = true;
    owner.fill = [](std::int32_t, std::int32_t, bool, CTouchedListViewCellData& data) {
        data.item(CStringUtf8("leftText"))->text = CStringUtf8("straße");
    };
    list->refreshRows(-1);
    QQuickItem* text = itemsNamed(cellAt(0), "text")[1];
    // Upper-casing turns the sharp s into two letters, so the shown text is one character longer
    // than the source and has to be measured after the conversion.
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("STRASSE"));
    EXPECT_GT(text->width(), 0);
    EXPECT_GT(text->height(), 0);
}

TEST_F(QuickTouchedList, PressesClicksAndLongPressesKeepTheirDelays)
{
    make(5);
    QtQuickListView* driver = controller();
    // A press held 250 ms: highlighted at 200 ms without a report, then the click 20 ms after
    // the release, with no selection report.
    driver->onCellPressed(cellAt(2), 5, 6, 2, 0);
    QTest::qWait(100);
    EXPECT_EQ(list->selectedIndex(), -1);
    QTest::qWait(150);
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_TRUE(owner.log.empty());
    // The expected point is 5,6. Rounding 5.7 to the nearest whole number would have given 6 for
    // x.
    driver->onCellClicked(cellAt(2), 5.7, 6.2, 2, 0);
    EXPECT_TRUE(owner.log.empty());
    // The click is held as a pending action until its 20 ms are over, which is why the log is
    // still empty here.
    EXPECT_EQ(driver->pendingAction(), QtQuickListView::ActionCellClick);
    QTest::qWait(60);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"click 2,0 at 5,6"}));
    // A quick tap: the selection report at once, the click 20 ms later.
    owner.log.clear();
    driver->onCellPressed(cellAt(4), 1, 1, 4, 0);
    // No events are processed between press and click, so the 200 ms highlight cannot fire first.
    // The click itself has to move the selection from row 2 to row 4, and reports that before the
    // delayed click.
    driver->onCellClicked(cellAt(4), 1, 1, 4, 0);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel 4,0"}));
    QTest::qWait(60);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel 4,0", "click 4,0 at 1,1"}));
    // Scrolling clears and cancels a pending click.
    owner.log.clear();
    // Row 4 is already selected, so this click adds no selection report. The one entry expected
    // below comes from scrolling.
    driver->onCellClicked(cellAt(4), 1, 1, 4, 0);
    driver->onScrollingStarted();
    QTest::qWait(60);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel -1,-1"}));
    EXPECT_EQ(list->selectedIndex(), -1);
    // Long presses answer at once; cells past the count report nothing.
    owner.log.clear();
    owner.holdAnswer = true;
    EXPECT_TRUE(driver->onCellTapAndHold(cellAt(1), 3, 3, 1, 0));
    // Row 9 lies past the 5 cells, so the result is false although the owner would answer true.
    EXPECT_FALSE(driver->onCellTapAndHold(cellAt(1), 3, 3, 9, 0));
    driver->onCellClicked(nullptr, 0, 0, 9, 0);
    driver->onCellPressed(nullptr, 0, 0, -1, 0);
    // Longer than both the 200 ms highlight and the 20 ms click delay, so a wrongly scheduled
    // report would have appeared by now.
    QTest::qWait(250);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"hold 1,0"}));
    // Header clicks come 20 ms late.
    owner.log.clear();
    driver->onHeaderCellClicked(nullptr, 0);
    EXPECT_TRUE(owner.log.empty());
    QTest::qWait(60);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"header 0"}));
}

TEST_F(QuickTouchedList, ARealTapOnTheWindowSelectsAndClicks)
{
    make(5);
    // Rows are 40 high, so y = 130 falls in row 3 at an offset of 10. The click is reported
    // relative to its cell, hence "40,10".
    const QPoint onRow3(40, 3 * 40 + 10);
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, onRow3);
    // Holds the button beyond the 200 ms highlight delay, so the selection is made by the press
    // and leaves no "sel" entry.
    QTest::qWait(250);
    EXPECT_EQ(list->selectedIndex(), 3);
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, onRow3);
    QTest::qWait(60);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"click 3,0 at 40,10"}));
    // A quick tap on another row.
    owner.log.clear();
    // Press and release follow each other without a wait, which takes the quick tap path:
    // selection report first, click after.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    QTest::qWait(60);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel 0,0", "click 0,0 at 40,10"}));
}

TEST_F(QuickTouchedList, ClearingTheSelection)
{
    make(10);
    QtQuickListView* driver = controller();
    list->setSelectedIndex(3);
    list->clearSelectionDelayed();
    // The two waits bracket the delay: the selection must survive the first 300 ms and be gone by
    // about 600 ms. Setting the index from code reports nothing, so the log holds the clearing
    // alone.
    QTest::qWait(300);
    EXPECT_EQ(list->selectedIndex(), 3);
    QTest::qWait(300);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel -1,-1"}));
    // No visible selected cell: the new one at once.
    owner.log.clear();
    list->clearSelectionAnimated(5);
    EXPECT_EQ(list->selectedIndex(), 5);
    // A visible selected cell fades for 180 ms first.
    list->clearSelectionAnimated(7);
    EXPECT_EQ(list->selectedIndex(), 5);
    QTest::qWait(100);
    EXPECT_EQ(list->selectedIndex(), 5);
    QTest::qWait(250);
    EXPECT_EQ(list->selectedIndex(), 7);
    // Zero means that no deferred action is left once the new selection is in place.
    EXPECT_EQ(driver->pendingAction(), 0);
}

TEST_F(QuickTouchedList, ReloadsKeepOrClampThePosition)
{
    make(40);
    QQuickItem* view = listView();
    // 40 rows of 40 make 1600, so the position can go up to 1200 in a view of 400. 600 is
    // therefore a valid position, with row 15 at the top.
    view->setProperty("contentY", 600.0);
    QTest::qWait(20);
    const int fills = owner.fills;
    list->refreshRows(-1);
    EXPECT_EQ(view->property("contentY").toDouble(), 600.0);
    // Only the visible rows and up to one and a half screens above them were laid out again.
    EXPECT_GT(owner.fills, fills);
    // About 10 visible rows plus 15 for one and a half screens make 25, and the limit leaves some
    // slack. Laying out the whole list would take 40 fills and fail.
    EXPECT_LE(owner.fills - fills, 30);
    // A new count resets the model and clamps the position to the new end.
    owner.count = 15;
    list->refreshRows(-1);
    QTest::qWait(20);
    EXPECT_EQ(controller()->listModel()->rowCount(), 15);
    EXPECT_EQ(view->property("contentY").toDouble(), 15 * 40 - 400);
    // Three rows take 120, less than the view, so the end position would be negative and has to
    // become 0.
    owner.count = 3;
    list->refreshRows(-1);
    QTest::qWait(20);
    EXPECT_EQ(view->property("contentY").toDouble(), 0.0);
    list->scrollToTop();
    EXPECT_EQ(view->property("contentY").toDouble(), 0.0);
}

TEST_F(QuickTouchedList, BoundsFollowTheOvershootModeAndPullToRefresh)
{
    struct Case
    {
        std::int32_t mode;
        std::int32_t cells;
        bool pull;
        // Compared with Flickable's enum values: behaviour 0 stops at the bounds and 3 allows drag
        // and overshoot. Movement 0 keeps the content from moving past the bounds, and 1 follows
        // the behaviour.
        int behavior;
        int movement;
    };
    // Mode 2 bounces even when 3 rows leave the view unfilled. Mode 0 bounces once the content is
    // taller than the view: 30 rows make 1200 against 400, 3 rows just 120. Mode 1 does not
    // bounce. With pull to refresh on, both cases give 3 and 0 whatever their mode, so the drag is
    // still tracked while the content stays put.
    const std::vector<Case> cases = {
        {2, 3, false, 3, 1}, {0, 3, false, 0, 1}, {0, 30, false, 3, 1},
        {1, 30, false, 0, 1}, {1, 30, true, 3, 0}, {0, 3, true, 3, 0},
    };
    for (const Case& c : cases)
    {
        make(c.cells);
        list->setOvershootMode(c.mode);
        list->setUsePullToRefresh(c.pull);
        list->refreshRows(-1);
        EXPECT_EQ(listView()->property("boundsBehavior").toInt(), c.behavior) << c.mode << " " << c.cells << " " << c.pull;
        EXPECT_EQ(listView()->property("boundsMovement").toInt(), c.movement) << c.mode << " " << c.cells << " " << c.pull;
    }
}

TEST_F(QuickTouchedList, PullingToRefresh)
{
    struct Case
    {
        bool enabled;
        int pull;
        int refreshes;
    };
    // The threshold is a quarter of 400.
    // The list resists a pull: the finger travels further than the content.
    const std::vector<Case> cases = {{true, 60, 0}, {true, 360, 1}, {false, 360, 0}};
    for (const Case& c : cases)
    {
        make(30);
        list->setUsePullToRefresh(c.enabled);
        // The setters above run after make() has emptied the log, so it is emptied again just
        // before the gesture.
        owner.log.clear();
        QPoint at(150, 50);
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, at);
        bool sawIndicator = false;
        double lastOpacity = -1;
        // The pull is made in steps of 6, so 360 becomes 60 moves, and the indicator can be
        // sampled along the way.
        for (int step = 0; step < c.pull; step += 6)
        {
            at.ry() += 6;
            QTest::mouseMove(&window, at, 8);
            // This event names the left button as held and is delivered synchronously, so the
            // indicator read next reflects this step.
            QMouseEvent move(QEvent::MouseMove, at, window.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &move);
            if (auto* indicator = listView()->property("pullToRefreshIndicator").value<QQuickItem*>())
            {
                sawIndicator = true;
                for (QQuickItem* child : indicator->childItems())
                {
                    if (child->property("source").toUrl().toString().contains(QStringLiteral("circle-arrow")))
                        lastOpacity = child->opacity();
                }
            }
        }
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, at, 8);
        QTest::qWait(50);
        // Counts the "pull" entries alone, because the gesture may leave other reports in the log.
        const int refreshes = static_cast<int>(std::count(owner.log.begin(), owner.log.end(), std::string("pull")));
        EXPECT_EQ(refreshes, c.refreshes) << c.pull;
        EXPECT_EQ(sawIndicator, c.enabled) << c.pull;
        if (c.enabled && c.refreshes == 0)
        {
            // The arrow's opacity tells how far the pull has come: below 1 short of the threshold,
            // exactly 1 once a release would refresh.
            EXPECT_LT(lastOpacity, 1.0);
        }
        if (c.refreshes == 1)
        {
            EXPECT_EQ(lastOpacity, 1.0);
        }
        // After a refresh the indicator may stay for a while, so it gets 1100 ms to disappear; an
        // abandoned or disabled pull gets 300 ms.
        QTest::qWait(c.refreshes == 1 ? 1100 : 300);
        EXPECT_EQ(listView()->property("pullToRefreshIndicator").value<QQuickItem*>(), nullptr) << c.pull;
    }
}

TEST_F(QuickTouchedList, ListsComeAndGoWithTheirModels)
{
    for (int i = 0; i < 20; ++i)
    {
        make(5 + i);
        // The QPointer turns null when the model is destroyed, which shows that the model does not
        // outlive its list. The deferred deletes are delivered first, as the model may be released
        // through deleteLater().
        QPointer<QObject> model = controller()->model();
        list.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(model.isNull());
    }
}

TEST_F(QuickTouchedList, QuickListModeOfTheWidgetsControlHostsTheQmlList)
{
    owner.count = 6;
    QWidget parent;
    parent.resize(300, 400);
    CWidgetWindow widgetForm(&parent, false);
    list.reset(ITouchedListView::createInstance(WindowKindWidgets, &owner, false));
    auto* control = dynamic_cast<CWidgetTouchedListView*>(list.get());
    ASSERT_NE(control, nullptr);
    list->cellLayout(CStringUtf8()).size = CSize(300, 40);
    list->create(&widgetForm, given(0, 0, 300, 400), CFontDescription(), 0, 9);
    ASSERT_NE(control->view(), nullptr);
    // Switching the mode on a created control swaps its inner view: the graphics view goes, a
    // widget hosting the QML list takes its place, and the control id 9 stays.
    control->setQuickListMode(true);
    EXPECT_EQ(control->view(), nullptr);
    ASSERT_NE(control->quickWidget(), nullptr);
    EXPECT_EQ(control->controlId(), 9);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // The cells are looked up after this reload and the wait, when the hosted list has had time to
    // build its delegates.
    list->refreshRows(-1);
    QTest::qWait(30);
    QtQuickListView* quick = control->quickList();
    EXPECT_EQ(quick->listModel()->rowCount(), 6);
    EXPECT_EQ(quick->item()->width(), 300);
    EXPECT_FALSE(itemsNamed(quick->item(), "cell").empty());
    // The operations reach the QML list.
    owner.log.clear();
    list->setSelectedIndex(2);
    EXPECT_EQ(list->selectedIndex(), 2);
    list->clearSelection();
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel -1,-1"}));
    list->setUsePullToRefresh(true);
    EXPECT_TRUE(quick->listViewItem()->property("usePullToRefresh").toBool());
    // And back to the graphics view.
    control->setQuickListMode(false);
    EXPECT_NE(control->view(), nullptr);
    EXPECT_EQ(control->quickWidget(), nullptr);
    // `parent` and `widgetForm` are locals and die at the end of this body, before the fixture's
    // destructor runs. The list has to be released here, while they still exist.
    list.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(QuickTouchedList, HeaderCellsShowTheirPressedLook)
{
    owner.header = true;
    owner.count = 4;
    owner.perRow = 2;
    list.reset(ITouchedListView::createInstance(WindowKindQuick, &owner, false));
    list->cellLayout(CStringUtf8()).size = CSize(150, 40);
    // The header layout is filled in before create(), like the cell layout, so the first header
    // delegates are built from it.
    CTouchedListViewHeaderSubCell& header = list->headerCellLayout(CStringUtf8());
    header.size = CSize(150, 30);
    header.backgroundColor = 0xFFFF0000u; // blue
    header.images.load(solid(150, 60, Qt::gray), 1, 2);
    list->create(&form, given(0, 0, 300, 400), CFontDescription(), 0, 3);
    list->refreshRows(-1);
    QTest::qWait(30);
    const std::vector<QQuickItem*> cells = itemsNamed(controller()->item(), "headerCell");
    // There is one header cell for each of the 2 sub-cells in a row.
    ASSERT_EQ(cells.size(), 2U);
    QQuickItem* first = cells.front();
    EXPECT_EQ(first->width(), 150);
    EXPECT_EQ(first->height(), 30);
    QQuickItem* pressed = child(first, "bg-sel");
    ASSERT_NE(pressed, nullptr);
    // The pressed look is requested directly, without a mouse event, and then taken back, so both
    // directions of the switch are checked on one item.
    controller()->prepareHeaderCell(first, 0, true);
    EXPECT_TRUE(pressed->property("visible").toBool());
    EXPECT_TRUE(pressed->property("source").toUrl().toString().endsWith(QStringLiteral("/header-cell-bg-sel-0-0")));
    controller()->prepareHeaderCell(first, 0, false);
    EXPECT_FALSE(pressed->property("visible").toBool());
    // Out of range: nothing.
    const int fills = owner.fills;
    // Columns are 0 and 1, so 2 is the first one out of range. It returns an empty string and does
    // not ask the owner for data.
    EXPECT_EQ(controller()->prepareHeaderCell(first, 2, true), QString());
    EXPECT_EQ(owner.fills, fills);
    // A cell laid out when its delegate was made, with no refresh since.
    owner.fill = [](std::int32_t, std::int32_t, bool, CTouchedListViewCellData& data) {
        data.item(CStringUtf8("rightText"))->text = CStringUtf8("6/9");
    };
    owner.count = 6;
    list->refreshRows(-1);
    QTest::qWait(30);
    // Six cells at 2 per row make 3 rows, so row 2 is new and sub-cell 1 is the sixth cell. Its
    // delegate did not exist with 4 cells. Position 4 among the "text" items is the one filled
    // from "rightText".
    EXPECT_EQ(itemsNamed(cellAt(2, 1), "text")[4]->property("text").toString(), QStringLiteral("6/9"));
}

}  // namespace
}  // namespace zad_quick_touched_list_test

}  // namespace Poker::scl
