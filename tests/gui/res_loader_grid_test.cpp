/*
 * Checks how applyListProperties builds a CGrid from a column list node, and what happens when it
 * runs again on the same grid. One call both creates the grid's window on a form and fills in
 * fonts, header pictures, columns, row colours, icons and metrics, which the tests read back
 * through the grid. The expected numbers belong to the nodes under /column_lists in the test skin.
 * The last test leaves the loader out and drives the grid's columns directly.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "gui/res_loader.h"
#include "scl/colour_word.h"
#include "scl/grid.h"
#include "scl/qt_custom_header_view.h"
#include "scl/qt_table_data_model.h"
#include "scl/widget_window.h"
#include "global_strings_skin_test.h"
#include "test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_res_loader_grid_test
{

using namespace Poker::gui;
using namespace Poker::scl;
using skin_test::text;
using zad::base::CStringUtf8;

namespace
{

// The client test skin, global strings of the test's own (icon tool tips) and a Widgets form.
class GridLists : public skin_test::GlobalStringsSkinTest
{
protected:
    // The line holds a key, ":=" and the text. The key ends in the icon's name, which is how the
    // "smile" icon gets its tool tip "Smiling".
    GridLists() : GlobalStringsSkinTest({"readers.tooltip.smile:=Smiling"}) {}
};

// ---- Column lists ----

TEST_F(GridLists, ColumnListFromEveryChildKind)
{
    // The grid has no window at this point. applyListProperties makes one, and isValid tells
    // whether that happened.
    CGrid grid(nullptr);
    m_loader.applyListProperties(&m_form, 12, "/column_lists/full", 0, grid);
    ASSERT_TRUE(grid.isValid());
    EXPECT_FALSE(grid.isTabStop());
    EXPECT_EQ(grid.currentPosition, CPosition(5, 6, 300, 200));

    EXPECT_EQ(grid.font().pointSize(), 10);
    // The header font starts from the list's font and replaces only what the header gives: 14
    // instead of 10 points, with bold kept.
    EXPECT_EQ(grid.headerFont().pointSize(), 14);
    EXPECT_TRUE(grid.headerFont().bold()) << "inherited from the list's font";
    EXPECT_EQ(grid.itemSeparators.rows(), 2);
    EXPECT_EQ(grid.sortImages.columns(), 2);
    EXPECT_EQ(grid.headerFaces.rows(), 3);
    EXPECT_EQ(grid.headerBackground.width(), 16);
    EXPECT_TRUE(grid.keepColumnsWidth);
    EXPECT_FALSE(grid.sectionSeparator);
    EXPECT_TRUE(grid.hasBackgroundColor);
    EXPECT_EQ(grid.backgroundColor, 0xFF302010u);

    struct Column
    {
        const char* caption;
        const char* name;
        std::int32_t width;
        std::int32_t alignment;
        std::int32_t iconsAlignment;
        std::uint32_t color;
        bool bold;
    };
    // Packed as alpha, blue, green, red, so this is red 20, green 30, blue 40 in hex.
    const std::uint32_t fontColor = 0xFF403020u;
    const Column expected[] = {
        {"Name", "name", 120, 2, 1, 0xFF0000FFu, false},
        {"players", "players", 50, 0, 0, fontColor, true},
        {"", "n/a", 50, 0, 0, 0, true},
        {"x", "x", 30, 0, 2, fontColor, true},
        {"y", "y", 50, 0, 0, fontColor, true},
        {"z", "z", 50, 0, 0, fontColor, true},
    };
    // ASSERT and not EXPECT, because the loop below indexes the grid's columns by the expected
    // count and would run past the end of a shorter list.
    ASSERT_EQ(grid.columns().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        const CGridColumn& column = grid.columns()[i];
        EXPECT_EQ(text(column.caption), expected[i].caption) << i;
        EXPECT_EQ(text(column.name), expected[i].name) << i;
        EXPECT_EQ(column.width, expected[i].width) << i;
        EXPECT_EQ(column.alignment, expected[i].alignment) << i;
        EXPECT_EQ(column.iconsAlignment, expected[i].iconsAlignment) << i;
        EXPECT_EQ(column.textColor, expected[i].color) << i;
        EXPECT_EQ(column.bold, expected[i].bold) << i;
    }
    EXPECT_EQ(text(grid.sortColumn()), "name");

    // Equal files and equal made pictures share one object; the "item" between the columns
    // takes no index.
    ASSERT_NE(grid.columnBackground(0), nullptr);
    // Pointers are compared, not pixels: a second image with the same content would fail here.
    EXPECT_EQ(grid.columnBackground(0), grid.columnBackground(1));
    EXPECT_EQ(grid.columnBackground(0)->width(), 16);
    ASSERT_NE(grid.columnBackground(2), nullptr);
    EXPECT_EQ(grid.columnBackground(2), grid.columnBackground(3));
    EXPECT_EQ(grid.columnBackground(2)->width(), 4);
    EXPECT_NE(grid.columnBackground(3), grid.columnBackground(4)) << "another colour";
    ASSERT_NE(grid.columnBackground(5), nullptr);
    // A null pointer means that a column has no background at all, while a failed picture leaves
    // an empty image. Code that uses a background has to test both.
    EXPECT_TRUE(grid.columnBackground(5)->isNull()) << "a picture that fails still leaves its column";

    EXPECT_EQ(grid.images().cellWidth(), 16);
    EXPECT_TRUE(grid.hasOddRowColor);
    EXPECT_EQ(grid.oddRowColor, 0xFF030201u);
    EXPECT_TRUE(grid.hasEvenRowColor);
    // The colour is 0 although the flag is set, so the flag and not the value tells whether a row
    // colour applies.
    EXPECT_EQ(grid.evenRowColor, 0u);
    EXPECT_EQ(grid.selectionColor(), 0xFF0C0B0Au);
    EXPECT_EQ(grid.selectionTextColor(), 0u);
    EXPECT_EQ(grid.rowBorderColor(), 0u);

    EXPECT_EQ(grid.spaceBetweenIcons(), 3);
    EXPECT_NE(grid.findImage("smile"), nullptr);
    EXPECT_EQ(text(grid.icon("smile").text), "Smiling");
    // An icon whose picture fails is not registered at all, unlike a failed column background.
    EXPECT_EQ(grid.findImage("broken"), nullptr);
    EXPECT_NE(grid.findImage("plain"), nullptr);

    EXPECT_EQ(grid.rowHeight(), 0);
    EXPECT_EQ(grid.headerHeight(), 30);
    EXPECT_EQ(grid.headerTextPadding(), 5) << "not given: the grid's own";
    EXPECT_EQ(grid.cellTextPadding(), 7);
    EXPECT_FALSE(grid.drawFocus);
}

TEST_F(GridLists, PlainColumnListKeepsItsDefaults)
{
    CGrid grid(nullptr);
    // These three are set to values that would show a change: the header has to switch the first
    // one on, and the other two must come through the load untouched.
    grid.sectionSeparator = false;
    grid.hasOddRowColor = true;
    grid.setSelectionColor(0x12345678u);
    m_loader.applyListProperties(&m_form, 1, "/column_lists/plain", 0x0040, grid);
    ASSERT_TRUE(grid.isValid());
    EXPECT_TRUE(grid.isHidden());
    // An empty "header" takes the list's font and switches the separator on.
    EXPECT_EQ(text(grid.headerFont().family()), "Tahoma");
    EXPECT_TRUE(grid.sectionSeparator);
    // Without "item" the row colours stay.
    EXPECT_TRUE(grid.hasOddRowColor);
    EXPECT_EQ(grid.selectionColor(), 0x12345678u);
    EXPECT_FALSE(grid.hasBackgroundColor);
    ASSERT_EQ(grid.columns().size(), 1u);
    EXPECT_EQ(text(grid.columns()[0].name), "n/a");
    EXPECT_EQ(text(grid.columns()[0].caption), "");

    // A second grid is needed because the load above has already switched the separator on in the
    // first.
    CGrid noHeader(nullptr);
    noHeader.sectionSeparator = false;
    m_loader.applyListProperties(&m_form, 1, "/column_lists/scaled", 0, noHeader);
    EXPECT_FALSE(noHeader.sectionSeparator) << "left alone without a header";
    // The header font stays at the size of a default font description, since it is the "header"
    // element that hands the list's font on.
    EXPECT_EQ(noHeader.headerFont().pointSize(), CFontDescription().pointSize());
}

// The columns are read before the window is created. A bad node therefore throws while the grid
// still has no window, and the same object can be tried again, as the three calls here do.
TEST_F(GridLists, ColumnListErrorsBeforeCreation)
{
    CGrid grid(nullptr);
    EXPECT_THROW(m_loader.applyListProperties(&m_form, 1, "/column_lists/no_value", 0, grid),
                 zad::base::xml::EXmlNullNode);
    EXPECT_FALSE(grid.isValid());
    EXPECT_THROW(m_loader.applyListProperties(&m_form, 1, "/column_lists/none", 0, grid),
                 zad::base::xml::EElementNotFound);
    EXPECT_FALSE(grid.isValid());
    EXPECT_THROW(m_loader.applyListProperties(&m_form, 1, "/column_lists/bad_width", 0, grid),
                 zad::base::EConversionException);
}

TEST_F(GridLists, ColumnWidthsAndMetricsScaleWithTheirRules)
{
    // The layout is twice the design size on both axes, so a value with a proportional rule comes
    // out doubled.
    scaleTo(1000, 600, 2000, 1200);
    CGrid grid(nullptr);
    m_loader.applyListProperties(&m_form, 1, "/column_lists/scaled", 0, grid);
    ASSERT_EQ(grid.columns().size(), 1u);
    EXPECT_EQ(grid.columns()[0].width, 200);
    EXPECT_EQ(grid.rowHeight(), 40);
    EXPECT_EQ(grid.headerHeight(), 48);
    EXPECT_EQ(grid.headerTextPadding(), 8);
    EXPECT_EQ(grid.cellTextPadding(), 5) << "not given, not set";
}

// A skin reload applies the node again to the same grid, whose window may still be there or
// may have gone with its form.
TEST_F(GridLists, ColumnListAppliedAgainHoldsOneSet)
{
    enum class Between
    {
        WindowKept,
        WindowDestroyed,
        FormDeleted,
    };
    for (const Between between : {Between::WindowKept, Between::WindowDestroyed, Between::FormDeleted})
    {
        // Adds the case number to failure messages, since the same checks run for all three cases.
        SCOPED_TRACE(static_cast<int>(between));
        CGrid grid(nullptr);
        auto oldParent = std::make_unique<QWidget>();
        CWidgetWindow oldForm(oldParent.get(), false);
        m_loader.applyListProperties(&oldForm, 12, "/column_lists/full", 0, grid);
        ASSERT_EQ(grid.columns().size(), 6u);
        // In the last case destroyWindow is not called: deleting a QWidget deletes its children,
        // so the grid loses its window from outside.
        if (between == Between::WindowDestroyed)
            grid.destroyWindow();
        else if (between == Between::FormDeleted)
            oldParent.reset();
        // oldForm may be used again only while its widget lives, which FormDeleted has ended.
        // WindowDestroyed goes to m_form as well, so there the grid also changes its form.
        m_loader.applyListProperties(between == Between::WindowKept ? &oldForm : &m_form, 12, "/column_lists/full",
                                     0, grid);
        ASSERT_TRUE(grid.isValid());
        std::vector<CStringUtf8> names = grid.columnNames();
        // If the second load added to the first, there would be twelve names here.
        EXPECT_EQ(names, (std::vector<CStringUtf8>{"name", "players", "n/a", "x", "y", "z"}));
        ASSERT_NE(grid.model(), nullptr);
        // Model and header view have column counts of their own, and both must agree with the
        // grid's list.
        EXPECT_EQ(grid.model()->columnCount(), 6);
        EXPECT_EQ(grid.headerView()->count(), 6);
        EXPECT_EQ(grid.columnBackground(0), grid.columnBackground(1));
        // Index 6 is where the backgrounds of a second set would begin.
        EXPECT_EQ(grid.columnBackground(6), nullptr);

        // The plain node has one column, no backgrounds and no icons: nothing of the full one stays.
        if (between == Between::WindowDestroyed)
            grid.destroyWindow();
        // For WindowKept this is also a change of form, from oldForm to m_form, with the window
        // still in place.
        m_loader.applyListProperties(&m_form, 12, "/column_lists/plain", 0, grid);
        names = grid.columnNames();
        EXPECT_EQ(names, (std::vector<CStringUtf8>{"n/a"}));
        EXPECT_EQ(grid.model()->columnCount(), 1);
        EXPECT_EQ(grid.columnBackground(0), nullptr);
        EXPECT_EQ(grid.findImage("smile"), nullptr);
    }
}

TEST(GridColumns, ClearColumnsEmptiesAShownView)
{
    // Qt needs an application object before the first QWidget is made, so this has to come first.
    skin_test::ensureWidgetsApp();
    QWidget parent;
    CWidgetWindow form(&parent, false);
    CGrid grid(nullptr);
    grid.create(&form, CPosition(0, 0, 200, 100), CFontDescription(), CFontDescription(), 0, 1);
    grid.addColumn("A", "a", 50, 0, 0, 0, false);
    grid.addColumn("B", "b", 50, 0, 0, 0, false);
    // Gives clearColumns a background to drop, which hasColumnBackgrounds checks below.
    grid.setColumnBackground(1, std::make_shared<CImage>());
    ASSERT_EQ(grid.headerView()->count(), 2);
    grid.clearColumns();
    EXPECT_TRUE(grid.columns().empty());
    EXPECT_EQ(grid.headerView()->count(), 0);
    EXPECT_FALSE(grid.hasColumnBackgrounds());
    grid.addColumn("C", "c", 50, 0, 0, 0, false);
    EXPECT_EQ(grid.headerView()->count(), 1);
    // Numbering starts at 0 again after a clear, so an index kept from before it must not be used.
    EXPECT_EQ(grid.columnIndex("c"), 0);
    grid.clearColumns();
    grid.clearColumns();  // nothing left: no notification
    EXPECT_EQ(grid.model()->columnCount(), 0);
}

}  // namespace

}  // namespace zad_res_loader_grid_test
