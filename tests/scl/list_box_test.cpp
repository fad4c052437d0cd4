/*
 * Tests the list box by driving it through its own methods and comparing the outcome with the
 * QListWidget beneath it, the pictures it paints and the notifications it sends. The fixture's
 * recorder collects selections and clicks in order, so a missing or surplus notification shows up
 * as a different vector. Backgrounds and style flags are set before create in these tests. A
 * separate group checks the style sheet text that linear gradients produce.
 */
#include "scl/list_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "scl/gradient.h"
#include "scl/image.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_list_box_test
{
namespace
{

using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    // Copies by size, so a zero byte inside the text would not cut it short.
    return std::string(text.c_str(), text.size());
}

// Marks width and height as given, so that they count as a requested size.
CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// Keeps the rows in order of arrival and ignores which box sent them, so a test should use one box
// at a time with it.
class CRecordingEvents : public IListBoxEvents
{
public:
    void onSelChange(CListBox*, std::int32_t row) override { selections.push_back(row); }
    void onRowClick(CListBox*, std::int32_t row) override { clicks.push_back(row); }

    std::vector<int> selections;
    std::vector<int> clicks;
};

class ListBoxes : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    ~ListBoxes() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The order matters on destruction: the form goes before the parent it was built on. The
    // recorder belongs to the fixture, so it outlives the boxes, which are local to the tests and
    // hold a pointer to it.
    QWidget parent;
    CWidgetWindow form{&parent, false};
    CRecordingEvents events;
};

// Two rows of 22 px: green for a normal row, blue for the selected one.
CImage backgrounds()
{
    QPixmap pixmap(40, 44);
    pixmap.fill(Qt::green);
    QPainter painter(&pixmap);
    painter.fillRect(0, 22, 40, 22, Qt::blue);
    // Painting has to end before the pixmap is handed on and read.
    painter.end();
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

TEST_F(ListBoxes, RowsWithoutBackgroundsAreThirtyPixelsHigh)
{
    CListBox box(&events);
    box.create(&form, given(0, 0, 200, 100), CFontDescription(), 0, 4);
    box.addItem(CStringUtf8("Table One"), 7);
    box.addItem(CStringUtf8("<b>Two</b>"), -5000000000LL);
    ASSERT_EQ(box.count(), 2);
    QListWidget* list = box.listWidget();
    EXPECT_EQ(list->item(0)->sizeHint().height(), 30);
    EXPECT_EQ(list->item(0)->background().style(), Qt::NoBrush);
    // The value does not fit into 32 bits, so this fails if a row's number is narrowed anywhere on
    // the way.
    EXPECT_EQ(box.itemValue(1), -5000000000LL);
    // A row that does not exist answers 0 and does not throw, unlike setItemIcon below.
    EXPECT_EQ(box.itemValue(9), 0);
    // Markup in a row's text is kept as plain characters.
    EXPECT_EQ(list->item(1)->text(), QString("<b>Two</b>"));
    // Adding rows selects none of them, so nothing has been notified yet.
    EXPECT_TRUE(events.selections.empty());
    EXPECT_THROW(box.setItemIcon(0, 0), std::out_of_range);
    CSize size;
    EXPECT_TRUE(box.preferredSize(size));
    // The preferred size is the one given to create, not the 60 pixels that two rows of 30 would
    // need.
    EXPECT_EQ(size.width, 200);
    EXPECT_EQ(size.height, 100);
}

TEST_F(ListBoxes, TheSelectedRowTakesTheSelectedBackgroundAndNotifies)
{
    CListBox box(&events);
    // One column and two rows cut the 40 x 44 picture into tiles of 40 x 22. The tile height then
    // becomes the row height in place of 30.
    box.itemBackgrounds.load(backgrounds(), 1, 2);
    box.create(&form, given(0, 0, 200, 100), CFontDescription(), 0, 4);
    for (const char* name : {"a", "b", "c"})
        box.addItem(CStringUtf8(name), 1);
    QListWidget* list = box.listWidget();
    EXPECT_EQ(list->item(0)->sizeHint().height(), 22);
    box.setCurrentRow(1);
    EXPECT_EQ(events.selections, std::vector<int>{1});
    EXPECT_EQ(list->item(1)->background().texture().toImage().pixelColor(5, 5), QColor(Qt::blue));
    // Moving the selection has to repaint two rows: the old one returns to green and the new one
    // turns blue.
    box.setCurrentRow(2);
    EXPECT_EQ(list->item(1)->background().texture().toImage().pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(list->item(2)->background().texture().toImage().pixelColor(5, 5), QColor(Qt::blue));
    box.clear();
    EXPECT_EQ(box.count(), 0);
    // Clearing a list whose row 2 was selected adds no notification.
    EXPECT_EQ(events.selections, (std::vector<int>{1, 2}));

    box.addItem(CStringUtf8("x"), 1);
    // Rows get their rectangles when the list is laid out, so the window is shown and its events
    // are processed before the click position is computed.
    parent.show();
    QApplication::processEvents();
    const QRect row = list->visualItemRect(list->item(0));
    // Item views take mouse events on their viewport, and visualItemRect uses the viewport's
    // coordinates too.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_EQ(events.clicks, std::vector<int>{0});
}

// The current row is seen: in the skin's selected background where the skin has one, else in
// the list's highlight colour.
TEST_F(ListBoxes, TheCurrentRowIsHighlighted)
{
    for (const bool skinned : {true, false})
    {
        CListBox box(&events);
        if (skinned)
            box.itemBackgrounds.load(backgrounds(), 1, 2);
        box.create(&form, given(0, 0, 200, 100), CFontDescription(), 0, 4);
        for (const char* name : {"a", "b", "c"}) box.addItem(CStringUtf8(name), 1);
        box.setCurrentRow(1);
        parent.resize(200, 100);
        parent.show();
        QApplication::processEvents();
        QListWidget* list = box.listWidget();
        // Grabbing the viewport and not the whole list keeps the picture in the coordinates of
        // visualItemRect, without an offset for the frame.
        const QImage image = list->viewport()->grab().toImage();
        const QRect current = list->visualItemRect(list->item(1));
        const QRect other = list->visualItemRect(list->item(2));
        // Right of the row's text.
        const QPoint inCurrent(current.right() - 10, current.center().y());
        const QPoint inOther(other.right() - 10, other.center().y());
        const QColor selected = skinned ? QColor(Qt::blue) : list->palette().color(QPalette::Highlight);
        EXPECT_EQ(image.pixelColor(inCurrent).rgb(), selected.rgb()) << "skinned " << skinned;
        EXPECT_NE(image.pixelColor(inOther).rgb(), selected.rgb()) << "skinned " << skinned;
        if (skinned)
        {
            EXPECT_EQ(image.pixelColor(inOther).rgb(), QColor(Qt::green).rgb());
        }
    }
}

TEST_F(ListBoxes, ReCreationKeepsRowsAndSelectionWithOneNotification)
{
    CListBox box(&events);
    box.create(&form, given(0, 0, 200, 100), CFontDescription(), 0, 4);
    box.addItem(CStringUtf8("a"), 10);
    box.addItem(CStringUtf8("b"), 20);
    box.addItem(CStringUtf8("c"), 30);
    box.setCurrentRow(1);
    // Forgets the notification from setCurrentRow, so that what is recorded from here on comes
    // from the second create.
    events.selections.clear();
    QListWidget* old = box.listWidget();
    box.create(&form, given(0, 0, 200, 100), CFontDescription(), 0, 4);
    EXPECT_NE(box.listWidget(), nullptr);
    // The old pointer is compared as an address and must not be used, since its widget has been
    // replaced.
    EXPECT_NE(box.listWidget(), old);
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(str(CStringUtf8(box.listWidget()->item(2)->text().toUtf8().constData())), "c");
    EXPECT_EQ(box.itemValue(2), 30);
    EXPECT_EQ(box.currentRow(), 1);
    // Putting three rows back and selecting one again must look like a single change: one entry,
    // for row 1.
    EXPECT_EQ(events.selections, std::vector<int>{1});
}

TEST_F(ListBoxes, StyleSheetFlags)
{
    CListBox box(&events);
    box.transparentBackground = true;
    box.noBorder = true;
    box.create(&form, given(0, 0, 200, 100), CFontDescription(), 0, 4);
    const std::string sheet = str(box.buildStyleSheet());
    const std::string tail = " background-color: transparent; border: none; }";
    ASSERT_GE(sheet.size(), tail.size());
    EXPECT_EQ(sheet.substr(sheet.size() - tail.size()), tail);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a test for the prefix.
    EXPECT_EQ(sheet.rfind("*#ZAD", 0), 0u);
}

TEST(Gradients, ALinearGradientRendersAsStyleSheetText)
{
    // The arguments are x1, y1, x2 and y2. A gradient counts as empty until it has accepted a
    // stop.
    CLinearGradient gradient(0, 0, 0, 1);
    EXPECT_TRUE(gradient.isEmpty());
    gradient.addStop(0, 255, 0, 0, 255);
    gradient.addStop(1, 0, 0, 255, 255);
    EXPECT_FALSE(gradient.isEmpty());
    EXPECT_EQ(str(gradient.toStyleSheet()),
              "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop: 0 rgba( 255, 0, 0, 1 ), stop: 1 rgba( 0, 0, 255, 1 ))");

    CLinearGradient outside(0, 0, 1, 0);
    // Stops lie between 0 and 1; one at 1.5 or -0.1 is dropped without an error, and the gradient
    // stays empty.
    outside.addStop(1.5, 1, 2, 3, 255);
    outside.addStop(-0.1, 1, 2, 3, 255);
    EXPECT_TRUE(outside.isEmpty());

    // Coordinates, unlike stops, may lie outside 0 to 1 and are written as they are. Alpha is
    // scaled from 255 to 1, so 128 becomes 128 / 255 = 0.5019607843137.
    CLinearGradient half(3, -2, 10, 20);
    half.addStop(0.25, 1, 2, 3, 128);
    EXPECT_EQ(str(half.toStyleSheet()),
              "qlineargradient(x1:3, y1:-2, x2:10, y2:20, stop: 0.25 rgba( 1, 2, 3, 0.5019607843137 ))");
}

}  // namespace
}  // namespace zad_list_box_test

}  // namespace Poker::scl
