/*
 * Checks how a form lays its controls out again when its size changes, by comparing positions,
 * margins, fonts, icons, rows and columns with figures worked out beforehand. The fixture holds an
 * unshown Widgets form designed for 800x600; most tests put controls on it and call its
 * size-change handler directly with an old and a new size. Results are computed from stored design
 * values, never from the previous result, so many tests grow and shrink the form in turn to catch
 * drift. A flag on the form picks between two rule sets: the first keeps the design's proportions
 * and adds bars, the alternative uses the whole client area. Other tests use a shown window or a
 * Qt Quick form to check that both follow the same arithmetic.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QQuickItem>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "form_support.h"
#include "scl/button.h"
#include "scl/control.h"
#include "scl/font_description.h"
#include "scl/form.h"
#include "scl/grid.h"
#include "scl/image.h"
#include "scl/list_box.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_quick_list_view.h"
#include "scl/qt_touched_list_view.h"
#include "scl/quick_button.h"
#include "scl/quick_form.h"
#include "scl/quick_static.h"
#include "scl/quick_touched_list_view.h"
#include "scl/rich_edit.h"
#include "scl/static.h"
#include "scl/touched_list_view.h"
#include "scl/widget_form.h"
#include "scl/widget_touched_list_view.h"
#include "scl/widget_window.h"
#include "scl/window_kind.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_form_relayout_test
{
namespace
{

using zad::base::CStringUtf8;

CStringUtf8 u8(const std::string& text)
{
    return CStringUtf8(text.c_str(), text.size());
}

// Builds a design position whose width and height are marked as given, which the plain constructor
// call on its own does not do here.
CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition position(x, y, w, h, 0, 0);
    position.widthGiven = true;
    position.heightGiven = true;
    return position;
}

// One number for each of x, y, width and height. As the expected values below show, 0 keeps the
// design value, 1 adds the change in size and 2 multiplies by the ratio of sizes. Rounding is
// switched on, so an icon offset of 5 at 2.5 times the size becomes 13, not 12.
CResizePolicy rule(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CResizePolicy policy(x, y, w, h);
    policy.roundResults = true;
    return policy;
}

const CResizePolicy kProportional = rule(2, 2, 2, 2);

// Gives a position as one string such as "200,50 200x40", so a failed comparison shows all four
// numbers at once.
std::string text(const CPosition& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(p.width) + "x" +
           std::to_string(p.height);
}

// A font as the skin reads it: its size as designed, and how it follows the form.
CFontDescription skinFont(double points, const CResizePolicy& policy, const CResizePolicy& altPolicy)
{
    // Both sizes start equal. A relayout reads the design size and writes the current one: 10
    // points at twice the form size gives 20, and a second relayout starts from 10 again.
    CFontDescription font;
    font.setPointSize(points);
    font.setDesignPointSize(points);
    font.setResizePolicy(policy, altPolicy);
    return font;
}

// A Widgets main window whose choice of the alternative policies a test sets.
class CRelayoutForm : public CWidgetForm
{
public:
    // Read anew for each relayout, so a test can flip the flag between two calls and the next one
    // follows the other rule set.
    bool useAltResizePolicy() const override { return alt; }
    bool alt = false;
};

class COwner : public ITouchedListViewEvents
{
public:
    std::int32_t getCellCount(ITouchedListView*) override { return 3; }
};

// Rows of a title and a subtitle, as the lobby's lists show them.
class CTitledRows : public ITouchedListViewEvents
{
public:
    std::int32_t getCellCount(ITouchedListView*) override { return 3; }
    void fillCell(ITouchedListView*, std::int32_t, std::int32_t, bool,
                  CTouchedListViewCellData& data) override
    {
        data.item(u8("leftText"))->text = u8("Table");
        data.item(u8("leftSubText"))->text = u8("6 seats, blinds 1/2");
    }
};

// The top of a row as the back end draws it: where the graphics view stacks it, or where the
// QML list places its delegate; -1 when the row is not there.
double drawnRowTop(ITouchedListView& list, std::int32_t row)
{
    // The two back ends are told apart by cast, as the list interface is the same for both. The
    // row number is checked against the row count before the view is asked for its top.
    if (auto* widgets = dynamic_cast<CWidgetTouchedListView*>(&list))
        return widgets->view() != nullptr && row < widgets->view()->rowCount() ? widgets->view()->rowTop(row)
                                                                               : -1;
    auto* quick = dynamic_cast<CQuickTouchedListView*>(&list);
    QtQuickListView* controller = quick != nullptr ? quick->listController() : nullptr;
    if (controller == nullptr || controller->listViewItem() == nullptr)
        return -1;
    // Stays null when the call fails or when the QML list has no delegate for the row at the
    // moment, and both cases end in -1. A caller expecting a real top then fails on the comparison
    // instead of on a null pointer.
    QQuickItem* rowItem = nullptr;
    QMetaObject::invokeMethod(controller->listViewItem(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, rowItem),
                              Q_ARG(int, row));
    return rowItem != nullptr ? rowItem->y() : -1;
}

class CTwoRows : public IGridEvents
{
public:
    std::int32_t getRowCount(CGrid&) override { return 2; }
    CStringUtf8 getCellText(CGrid&, std::int32_t, const CStringUtf8&) override { return u8("cell"); }
};

// Holds the form, the event receivers and the controls of one test. The receivers are declared
// before the list of controls, so they outlive the controls that were handed pointers to them.
class FormRelayout : public testing::Test
{
protected:
    static void SetUpTestSuite() { test::ensureApplication("test_scl_form_relayout"); }

    FormRelayout()
    {
        // The form is never shown or resized for real by the fixture. Only the design size matters
        // to the arithmetic, and a test that needs another one sets it before its relayout.
        form.createTopLevel(nullptr);
        form.setDesignSize(CSize(800, 600));
    }

    ~FormRelayout() override
    {
        // Controls go first, while the form they were created on still exists. The event calls
        // after it then run any deletion that was put off with deleteLater, so nothing is left
        // over for the next test.
        controls.clear();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Each kind under the form at the same design position, following `policy`.
    IControl* addControl(const std::string& kind, const CPosition& position, const CResizePolicy& policy)
    {
        // Stays null for a kind not listed below, and callers that pass a kind in a loop or cast
        // the result assert on it. The pointer returned is not owned by the caller: the matching
        // entry in the list of deleters frees the object.
        IControl* control = nullptr;
        if (kind == "static")
        {
            // The deleter is stored before create is called, and it captures the concrete pointer,
            // since the control is later handed out only through its other interface.
            auto* label = IStatic::createInstance(0, nullptr);
            controls.emplace_back([label] { delete label; });
            label->create(&form, position, u8("text"), CFontDescription(), 0, 11);
            control = dynamic_cast<IControl*>(label);
        }
        else if (kind == "button")
        {
            auto* button = IButton::createInstance(0, nullptr, false, false);
            controls.emplace_back([button] { delete button; });
            button->create(&form, position, u8("OK"), CFontDescription(), 0, 12, nullptr, nullptr);
            control = button->buttonControl();
        }
        else if (kind == "grid")
        {
            auto* grid = new CGrid(&rows);
            controls.emplace_back([grid] { delete grid; });
            grid->create(&form, position, CFontDescription(), CFontDescription(), 0, 13);
            control = grid;
        }
        else if (kind == "list")
        {
            auto* list = ITouchedListView::createInstance(0, &owner, false);
            controls.emplace_back([list] { delete list; });
            list->create(&form, position, CFontDescription(), 0, 14);
            control = dynamic_cast<IControl*>(list);
        }
        else if (kind == "rich")
        {
            auto* edit = IRichEdit::createInstance(0, nullptr);
            controls.emplace_back([edit] { delete edit; });
            edit->create(&form, position, CStringUtf8(), CFontDescription(), 0, 15);
            control = dynamic_cast<IControl*>(edit);
        }
        if (control != nullptr)
            control->setResizePolicy(policy);
        return control;
    }

    // Tells the form about a size change without resizing its window. The old size is used to
    // decide whether there is anything to do; positions come from the design size and the new
    // size.
    void relayout(const CSize& from, const CSize& to) { form.formSizeChanged(from, to); }

    // Runs a function when it is destroyed, which lets one vector own controls of unrelated types.
    struct CDeleter
    {
        explicit CDeleter(std::function<void()> f) : run(std::move(f)) {}
        // Declaring the move constructor removes copying, so no second holder can be made that
        // would delete the same control again.
        CDeleter(CDeleter&&) = default;
        ~CDeleter()
        {
            if (run)
                run();
        }
        std::function<void()> run;
    };

    CRelayoutForm form;
    COwner owner;
    CTwoRows rows;
    std::vector<CDeleter> controls;
};

// Runs every case for each of five control kinds, and checks both the position the control
// remembers and the one its window reports, since the two could part.
TEST_F(FormRelayout, EveryKindIsPlacedByItsPolicyAndLetterBoxed)
{
    // Under the first rule set the scale is the smaller of the two ratios and the rest becomes
    // bars. For 1000x600 the scale is 1 and each side bar is (1000 - 800) / 2 = 100, so x is 100 +
    // 100 = 200. The alternative scales each axis by itself: x is 100 * 1.25 = 125 and the width
    // 250. By the difference, 1000x700 adds 200 across and 100 down, giving 300,150 400x140.
    const struct
    {
        const char* name;
        CResizePolicy policy;
        bool alt;
        CSize size;
        const char* expected;
    } cases[] = {
        {"wider: moved right by the side bar", kProportional, false, {1000, 600}, "200,50 200x40"},
        {"wider, alternative: the whole width", kProportional, true, {1000, 600}, "125,50 250x40"},
        {"taller: moved down by the top bar", kProportional, false, {800, 900}, "100,200 200x40"},
        {"taller, alternative: the whole height", kProportional, true, {800, 900}, "100,75 200x60"},
        {"twice the size", kProportional, false, {1600, 1200}, "200,100 400x80"},
        {"by the difference", rule(1, 1, 1, 1), true, {1000, 700}, "300,150 400x140"},
        {"fixed, letter-boxed", rule(0, 0, 0, 0), false, {1000, 600}, "200,50 200x40"},
        {"fixed, alternative", rule(0, 0, 0, 0), true, {1000, 600}, "100,50 200x40"},
    };
    for (const char* kind : {"static", "button", "grid", "list", "rich"})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(kind) + ": " + c.name);
            form.alt = c.alt;
            IControl* control = addControl(kind, given(100, 50, 200, 40), c.policy);
            ASSERT_NE(control, nullptr);
            relayout(CSize(800, 600), c.size);
            EXPECT_EQ(text(control->currentPosition), c.expected);
            EXPECT_EQ(text(control->window()->windowRect()), c.expected);
            // The design position is the source of every relayout and stays.
            EXPECT_EQ(text(control->designPosition), "100,50 200x40");
            // Each case starts with a fresh control at its design position, so a result left by
            // the case before cannot pass for a new one.
            controls.clear();
        }
    }
}

// One label serves all the cases, as none of them may move it. Sizes of zero or less, old or
// design, give no usable ratio, and an unchanged size means no work.
TEST_F(FormRelayout, ResizesThatRelayNothing)
{
    IControl* label = addControl("static", given(100, 50, 200, 40), kProportional);
    // Each row would show a move if its check were absent. The last one has a design size of
    // 400x300 against 1600x1200, so a relayout would scale by 4 and put the label at 400,200.
    const struct
    {
        const char* name;
        CSize design;
        CSize from;
        CSize to;
    } cases[] = {
        {"first resize of a window", {800, 600}, {-1, -1}, {1600, 1200}},
        {"old width of 0", {800, 600}, {0, 600}, {1600, 1200}},
        {"no design width", {0, 600}, {800, 600}, {1600, 1200}},
        {"negative design height", {800, -600}, {800, 600}, {1600, 1200}},
        {"unchanged size", {400, 300}, {1600, 1200}, {1600, 1200}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        form.setDesignSize(c.design);
        relayout(c.from, c.to);
        EXPECT_EQ(text(label->currentPosition), "100,50 200x40");
    }
}

TEST_F(FormRelayout, AShiftMovesTheDesignPositionsAndLaterRelayoutsKeepIt)
{
    IControl* label = addControl("static", given(100, 50, 200, 40), kProportional);
    IControl* button = addControl("button", given(10, 500, 60, 20), kProportional);
    // Moves the current and the design position together. If only the current one moved, the next
    // relayout would start from y = 50 and give 100; with both moved it gives 30 * 2 = 60.
    form.shiftChildren(-20);
    EXPECT_EQ(text(label->currentPosition), "100,30 200x40");
    EXPECT_EQ(text(label->designPosition), "100,30 200x40");
    EXPECT_EQ(text(button->window()->windowRect()), "10,480 60x20");

    relayout(CSize(800, 600), CSize(1600, 1200));
    EXPECT_EQ(text(label->currentPosition), "200,60 400x80");
    relayout(CSize(1600, 1200), CSize(800, 600));
    EXPECT_EQ(text(button->currentPosition), "10,480 60x20");
}

// A relayout compares the new position with the current one first, and a control that would not
// move is passed over entirely, fonts and margins included.
TEST_F(FormRelayout, AControlAlreadyInPlaceKeepsItsFontsAndMargins)
{
    // The control stays where it is designed, but its font and padding would scale.
    IControl* fixed = addControl("static", given(100, 50, 200, 40), rule(0, 0, 0, 0));
    IWindow* window = fixed->window();
    window->setFont(skinFont(10.0, kProportional, kProportional));
    window->setTextPadding(CMargins{4, 2, 6, 8});
    window->setTextMargins(CMargins{1, 1, 1, 1});
    // The alternative rule is needed for this case to hold whatever the new size, because it adds
    // no bars that could move a fixed control.
    form.alt = true;
    relayout(CSize(800, 600), CSize(1600, 1200));
    EXPECT_DOUBLE_EQ(window->font().pointSize(), 10.0);
    EXPECT_EQ(window->textMargins(), (CMargins{1, 1, 1, 1}));

    // Moved by the difference, it takes its margins and fonts from their design values.
    fixed->setResizePolicy(rule(1, 1, 0, 2));
    relayout(CSize(800, 600), CSize(1600, 1200));
    EXPECT_EQ(text(fixed->currentPosition), "900,650 200x80");
    EXPECT_DOUBLE_EQ(window->font().pointSize(), 20.0);
    EXPECT_EQ(window->textMargins(), (CMargins{4, 4, 6, 16}));
}

TEST_F(FormRelayout, MarginsAndFontsScaleFromTheirDesignValuesWithoutDrift)
{
    IControl* label = addControl("static", given(100, 50, 200, 40), kProportional);
    IWindow* window = label->window();
    // The padding is the design value and the margins are the result. At 1.5 times the size, 7
    // becomes 10.5 and rounds to 11; at 1.25 times, 2 becomes 2.5 and rounds to 3.
    window->setTextPadding(CMargins{4, 2, 6, 7});
    window->setFont(skinFont(10.0, kProportional, kProportional));
    window->setAltFont(skinFont(9.0, kProportional, kProportional));
    // Follows the size difference only: never rescaled.
    window->setHoverFont(skinFont(11.0, rule(1, 1, 1, 1), rule(1, 1, 1, 1)));

    const struct
    {
        CSize size;
        CMargins margins;
        double normal;
        double alternate;
    } steps[] = {
        {{1200, 900}, {6, 3, 9, 11}, 15.0, 13.5},
        {{1000, 750}, {5, 3, 8, 9}, 12.5, 11.25},
        {{1200, 900}, {6, 3, 9, 11}, 15.0, 13.5},
        {{800, 600}, {4, 2, 6, 7}, 10.0, 9.0},
    };
    CSize previous(800, 600);
    // 1200x900 comes twice, with a smaller size between. Scaling the rounded 3 and 9 back up
    // instead of the padding would give other margins the second time.
    for (const auto& step : steps)
    {
        SCOPED_TRACE(std::to_string(step.size.width));
        relayout(previous, step.size);
        previous = step.size;
        EXPECT_EQ(window->textMargins(), step.margins);
        EXPECT_EQ(window->textPadding(), (CMargins{4, 2, 6, 7}));
        EXPECT_DOUBLE_EQ(window->font().pointSize(), step.normal);
        EXPECT_DOUBLE_EQ(window->altFont().pointSize(), step.alternate);
        EXPECT_DOUBLE_EQ(window->hoverFont().pointSize(), 11.0);
    }
}

TEST_F(FormRelayout, WidthOnlyPoliciesScaleOnlyTheSideMargins)
{
    IControl* label = addControl("static", given(100, 50, 200, 40), rule(2, 2, 2, 0));
    IWindow* window = label->window();
    window->setTextPadding(CMargins{4, 2, 6, 8});
    // Zeroed so that the check can tell a margin copied from the padding from one left alone: the
    // top and bottom end at 2 and 8, though their axis is not scaled.
    window->setTextMargins(CMargins{0, 0, 0, 0});
    relayout(CSize(800, 600), CSize(1600, 1200));
    EXPECT_EQ(window->textMargins(), (CMargins{8, 2, 12, 8}));
}

// A font has its own pair of rules, apart from the control's, and the form's flag picks from that
// pair too. With a fixed height in the first rule the font keeps 10 points even though the label
// doubles.
TEST_F(FormRelayout, FontsFollowTheRuleTheFormChooses)
{
    IControl* label = addControl("static", given(100, 50, 200, 40), kProportional);
    IWindow* window = label->window();
    // Proportional only under the alternative rule.
    window->setFont(skinFont(10.0, rule(2, 2, 2, 0), kProportional));
    relayout(CSize(800, 600), CSize(1600, 1200));
    EXPECT_DOUBLE_EQ(window->font().pointSize(), 10.0);
    form.alt = true;
    relayout(CSize(1600, 1200), CSize(1200, 900));
    EXPECT_DOUBLE_EQ(window->font().pointSize(), 15.0);
}

TEST_F(FormRelayout, AFontReadAtTheLayoutSizeIsScaledOnceFromThere)
{
    // A skin drawn for 1000 x 600 applied at 1500 x 900: the reader gives the font 15 points as
    // both sizes, and the form is laid out for the size it was applied at.
    form.setDesignSize(CSize(1500, 900));
    IControl* label = addControl("static", given(150, 75, 300, 60), kProportional);
    IWindow* window = label->window();
    window->setFont(skinFont(15.0, kProportional, kProportional));
    relayout(CSize(1500, 900), CSize(3000, 1800));
    EXPECT_DOUBLE_EQ(window->font().pointSize(), 30.0);
    relayout(CSize(3000, 1800), CSize(1500, 900));
    EXPECT_DOUBLE_EQ(window->font().pointSize(), 15.0);
    EXPECT_EQ(text(label->currentPosition), "150,75 300x60");
}

// Two rounds of growing and shrinking show that rows and columns start from their design sizes.
// Working back from the truncated values would lose a pixel: 31 / 1.5 is 20.67 and gives 20, not
// 21, and 151 / 1.5 gives 100, not 101.
TEST_F(FormRelayout, GridHeaderRowsAndColumnsRescale)
{
    auto* grid = dynamic_cast<CGrid*>(addControl("grid", given(0, 0, 400, 300), kProportional));
    ASSERT_NE(grid, nullptr);
    grid->addColumn(u8("Name"), u8("name"), 101, 0, 0, 0, false);
    grid->addColumn(u8("Stakes"), u8("stakes"), 51, 0, 0, 0, false);
    // The last section stretches to the view.
    grid->addColumn(u8("Players"), u8("players"), 41, 0, 0, 0, false);
    grid->setHeaderFont(skinFont(10.0, kProportional, kProportional));
    grid->setHeaderHeight(20);
    grid->setRowHeight(21);
    // The columns follow the first rule whatever the form chooses.
    grid->setAltResizePolicy(rule(2, 2, 0, 2));
    form.alt = true;

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        relayout(CSize(800, 600), CSize(1200, 900));
        EXPECT_DOUBLE_EQ(grid->headerFont().pointSize(), 15.0);
        EXPECT_EQ(grid->actualHeaderHeight(), 30);
        // The header height that was set stays at 20 as the design value; only the actual height
        // is scaled, 20 * 1.5 = 30.
        EXPECT_EQ(grid->headerHeight(), 20);
        // 31.5, 151.5 and 76.5 truncated.
        EXPECT_EQ(grid->defaultRowHeight(), 31);
        EXPECT_EQ(grid->sectionSize(0), 151);
        EXPECT_EQ(grid->sectionSize(1), 76);
        relayout(CSize(1200, 900), CSize(800, 600));
        EXPECT_EQ(grid->defaultRowHeight(), 21);
        EXPECT_EQ(grid->sectionSize(0), 101);
    }
}

TEST_F(FormRelayout, AGridHeaderFontUnderADifferenceRuleGoesBackToItsDesignSize)
{
    auto* grid = dynamic_cast<CGrid*>(addControl("grid", given(0, 0, 400, 300), kProportional));
    ASSERT_NE(grid, nullptr);
    CFontDescription header = skinFont(10.0, rule(1, 1, 1, 1), rule(1, 1, 1, 1));
    // Makes the current size differ from the design size of 10, so the test can see which of them
    // the relayout uses.
    header.setPointSize(14.0);
    grid->setHeaderFont(header);
    relayout(CSize(800, 600), CSize(1200, 900));
    EXPECT_DOUBLE_EQ(grid->headerFont().pointSize(), 10.0);

    // Under a fixed rule the header is left alone.
    header.setResizePolicy(rule(0, 0, 0, 0), rule(0, 0, 0, 0));
    grid->setHeaderFont(header);
    relayout(CSize(1200, 900), CSize(1000, 750));
    // The same header at 14 points is not reset to 10 here, which separates a fixed rule from a
    // difference rule.
    EXPECT_DOUBLE_EQ(grid->headerFont().pointSize(), 14.0);
}

TEST_F(FormRelayout, ButtonIconsRescaleFromTheirDesignCells)
{
    IControl* control = addControl("button", given(100, 50, 200, 40), kProportional);
    auto* button = dynamic_cast<IButton*>(control);
    ASSERT_NE(button, nullptr);
    // A picture of 20x10 cut into two columns and one row, so each cell is 10x10, matching the
    // design cell size set next.
    ASSERT_TRUE(button->iconImages().load(CImage(20, 10, 0xFF0000FFu), 2, 1));
    button->iconDesignCellWidth = 10;
    button->iconDesignCellHeight = 10;
    button->iconDesignPosition = CPosition(5, 5, 10, 10);
    button->iconPosition = button->iconDesignPosition;
    button->iconResizePolicy = kProportional;
    button->iconAltResizePolicy = rule(0, 0, 0, 0);

    // At 2000x1500 the ratio is 2.5: cells become 25 pixels and the offset 5 becomes 12.5, rounded
    // to 13. The last step goes back to the design size and must give exactly the first values, so
    // cells are not rescaled from the size they last had.
    const struct
    {
        CSize size;
        std::int32_t cell;
        const char* position;
    } steps[] = {
        {{1600, 1200}, 20, "10,10 20x20"}, {{2000, 1500}, 25, "13,13 25x25"}, {{800, 600}, 10, "5,5 10x10"}};
    CSize previous(800, 600);
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.cell);
        relayout(previous, step.size);
        previous = step.size;
        EXPECT_EQ(button->iconImages().cellWidth(), step.cell);
        EXPECT_EQ(button->iconImages().at(1, 0).width(), step.cell);
        EXPECT_EQ(button->iconImages().at(0, 0).height(), step.cell);
        EXPECT_EQ(text(button->iconPosition), step.position);
    }

    // The alternative icon rule is fixed: the icons stay as they are.
    form.alt = true;
    relayout(CSize(800, 600), CSize(1600, 1200));
    EXPECT_EQ(button->iconImages().cellWidth(), 10);
}

TEST_F(FormRelayout, ARichEditAppliesItsRescaledFontToTheWholeText)
{
    IControl* control = addControl("rich", given(10, 10, 300, 100), kProportional);
    auto* edit = dynamic_cast<IRichEdit*>(control);
    ASSERT_NE(edit, nullptr);
    control->window()->setFont(skinFont(10.0, kProportional, kProportional));
    edit->appendText(u8("hello"));
    relayout(CSize(800, 600), CSize(1600, 1200));
    auto* browser = qobject_cast<QTextBrowser*>(control->window()->object());
    ASSERT_NE(browser, nullptr);
    QTextCursor cursor(browser->document());
    // A cursor reports the format of the character before it, so position 2 reads a letter within
    // the text that was already there, not the format for text typed next.
    cursor.setPosition(2);
    EXPECT_DOUBLE_EQ(cursor.charFormat().fontPointSize(), 20.0);
}

TEST_F(FormRelayout, TouchedListLayoutsTakeTheResizer)
{
    auto* list = dynamic_cast<ITouchedListView*>(addControl("list", given(0, 0, 300, 400), kProportional));
    ASSERT_NE(list, nullptr);
    // Two named layouts of different widths show that each is scaled from its own design size: 100
    // and 150 become 150 and 225 at 1.5 times.
    for (const char* name : {"plain", "wide"})
    {
        CTouchedListViewSubCell& layout = list->cellLayout(u8(name));
        layout.size = CSize(name[0] == 'p' ? 100 : 150, 40);
        layout.resizePolicy = kProportional;
        layout.altResizePolicy = rule(0, 0, 0, 0);
        // Stores the sizes and positions as the design, so it has to follow the assignments above
        // it; relayouts start from what was stored.
        layout.saveDesign();
    }
    CTouchedListViewHeaderSubCell& header = list->headerCellLayout(CStringUtf8());
    header.size = CSize(100, 20);
    header.resizePolicy = kProportional;
    header.saveDesign();

    relayout(CSize(800, 600), CSize(1600, 1200));
    // Coming down from twice the size, the layouts are still 1.5 times the design, not 1.5 times
    // what they last were.
    relayout(CSize(1600, 1200), CSize(1200, 900));
    EXPECT_EQ(list->cellLayout(u8("plain")).size, CSize(150, 60));
    EXPECT_EQ(list->cellLayout(u8("wide")).size, CSize(225, 60));
    EXPECT_EQ(list->headerCellLayout(CStringUtf8()).size, CSize(150, 30));

    form.alt = true;
    relayout(CSize(1200, 900), CSize(1600, 1200));
    // A fixed alternative rule puts the layout back at its design size of 100x40; it does not
    // freeze the 150x60 of the relayout before.
    EXPECT_EQ(list->cellLayout(u8("plain")).size, CSize(100, 40));
}

// Runs the same list on the Widgets and the Qt Quick back end and compares what is drawn, not only
// the stored layout, since a view could keep its old row heights after the layout has grown.
TEST_F(FormRelayout, TouchedListRowsAndItemFontsGrowWithTheFormOnBothBackEnds)
{
    registerControlLibraryResources();
    CQuickForm quick;
    quick.createTopLevel(nullptr);
    quick.setDesignSize(CSize(800, 600));
    quick.setClientSize(800, 600);
    quick.showWindow(true);
    CTitledRows rows;
    const struct
    {
        IForm* form;
        IWindow* window;
        std::int32_t kind;
    } sides[] = {{&form, &form, WindowKindWidgets}, {&quick, &quick, WindowKindQuick}};
    for (const auto& side : sides)
    {
        SCOPED_TRACE(side.kind == WindowKindQuick ? "quick" : "widgets");
        std::unique_ptr<ITouchedListView> list(ITouchedListView::createInstance(side.kind, &rows, false));
        CTouchedListViewSubCell& cell = list->cellLayout(CStringUtf8());
        cell.size = CSize(300, 40);
        cell.resizePolicy = kProportional;
        cell.altResizePolicy = kProportional;
        cell.item(u8("leftText"))->position = given(8, 4, 200, 16);
        cell.item(u8("leftText"))->font = skinFont(10.0, kProportional, kProportional);
        cell.item(u8("leftSubText"))->position = given(8, 22, 200, 14);
        cell.item(u8("leftSubText"))->font = skinFont(8.0, kProportional, kProportional);
        for (CTouchedListViewItemLayout& item : cell.items)
            item.resizePolicy = item.altResizePolicy = kProportional;
        // Comes after the positions, fonts and rules of both items are in place, so that all of
        // them are part of the stored design.
        cell.saveDesign();
        list->create(side.window, given(0, 0, 300, 200), CFontDescription(), 0, 21);
        ASSERT_TRUE(list->listWindow() != nullptr && list->listWindow()->isValid());
        dynamic_cast<IControl*>(list.get())->setResizePolicy(kProportional);
        // The owner's rows are there: it refreshes, as the lobby does when its data arrives.
        list->refresh();
        // Lets the event loop run before positions are read, because the views may place their
        // rows only when events are handled.
        QTest::qWait(30);
        ASSERT_EQ(drawnRowTop(*list, 1), 40);
        // Measured at the design size, so the later checks need no assumption about how points
        // turn into pixels on the screen in use.
        const int designPixels = cell.item(u8("leftText"))->font.font().pixelSize();

        CSize from(800, 600);
        // All sizes keep the 4:3 shape, so no bars appear. At 175 percent the form is 1400x1050, a
        // row is 70 high and the subtitle's top is 38.5, hence the tolerance of one pixel.
        for (const int percent : {125, 175, 100})
        {
            SCOPED_TRACE(percent);
            const CSize to(800 * percent / 100, 600 * percent / 100);
            side.form->formSizeChanged(from, to);
            from = to;
            QTest::qWait(30);
            const int height = 40 * percent / 100;
            EXPECT_EQ(cell.size, CSize(300 * percent / 100, height));
            // Each row is drawn as tall as its cell: the next one starts below the subtitle.
            EXPECT_EQ(drawnRowTop(*list, 1), height);
            EXPECT_EQ(drawnRowTop(*list, 2), 2 * height);
            const CPosition& subtitle = cell.item(u8("leftSubText"))->position;
            EXPECT_NEAR(subtitle.top(), 22 * percent / 100.0, 1.0);
            EXPECT_LE(subtitle.top() + subtitle.height, height);
            const CFontDescription& title = cell.item(u8("leftText"))->font;
            EXPECT_DOUBLE_EQ(title.pointSize(), 10.0 * percent / 100);
            EXPECT_NEAR(title.font().pixelSize(), designPixels * percent / 100.0, 1.0);
        }
        // The list goes before its form, and its put-off deletions run now, so the next back end
        // starts with nothing pending.
        list.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    quick.destroyWindow();
}

TEST_F(FormRelayout, ListBoxRowsAndTheirTextGrowWithTheForm)
{
    CListBox box(nullptr);
    box.itemFont = skinFont(10.0, kProportional, kProportional);
    // A picture 48 high in two rows gives a cell of 24, and that sets the design height of a list
    // row: 30 at 125 percent and 42 at 175 percent.
    ASSERT_TRUE(box.itemBackgrounds.load(CImage(20, 48, 0xFF808080u), 1, 2));
    box.create(&form, given(0, 0, 200, 100), skinFont(10.0, kProportional, kProportional), 0, 22);
    box.setResizePolicy(kProportional);
    box.addItem(u8("Seat 1"), 1);
    box.addItem(u8("Seat 2"), 2);
    QListWidget* widget = box.listWidget();
    ASSERT_NE(widget, nullptr);
    const int designPixels = widget->item(0)->font().pixelSize();
    ASSERT_GT(designPixels, 0);

    CSize from(800, 600);
    for (const int percent : {125, 175, 100})
    {
        SCOPED_TRACE(percent);
        const CSize to(800 * percent / 100, 600 * percent / 100);
        relayout(from, to);
        from = to;
        const int height = 24 * percent / 100;
        // The loop runs to the current count because each round adds a row at its end; the rows
        // added earlier must follow the next relayout as well.
        for (int row = 0; row < widget->count(); ++row)
        {
            EXPECT_EQ(widget->item(row)->sizeHint().height(), height) << row;
            EXPECT_NEAR(widget->item(row)->font().pixelSize(), designPixels * percent / 100.0, 1.0) << row;
            // The row's picture is stretched to the row, not tiled in it.
            EXPECT_EQ(widget->item(row)->background().texture().height(), height) << row;
        }
        // A row added now is laid out as the others.
        box.addItem(u8("Seat"), 9);
        EXPECT_EQ(widget->item(widget->count() - 1)->sizeHint().height(), height);
        EXPECT_EQ(widget->item(widget->count() - 1)->font().pixelSize(), widget->item(0)->font().pixelSize());
    }
}

// Goes through real window resizes instead of calling the handler, which checks that the window
// passes its old and new sizes on.
TEST_F(FormRelayout, RealResizesOfAShownFormRelayTheControls)
{
    CRelayoutForm shown;
    shown.createTopLevel(nullptr);
    shown.setDesignSize(CSize(400, 300));
    std::unique_ptr<IStatic> label(IStatic::createInstance(0, nullptr));
    label->create(&shown, given(40, 30, 80, 20), u8("x"), CFontDescription(), 0, 9);
    auto* control = dynamic_cast<IControl*>(label.get());
    control->setResizePolicy(kProportional);
    shown.setClientSize(400, 300);
    shown.showWindow(true);
    QTest::qWait(20);
    // The first resize of the window relays nothing out.
    EXPECT_EQ(text(control->currentPosition), "40,30 80x20");

    // The design size is 400x300 here. 500x300 leaves bars of 50 at the sides, so x is 40 + 50 =
    // 90; 400x450 leaves 75 above, so y is 30 + 75 = 105; 600x450 scales everything by 1.5 without
    // bars.
    const struct
    {
        CSize size;
        const char* expected;
    } steps[] = {{{500, 300}, "90,30 80x20"}, {{400, 450}, "40,105 80x20"}, {{600, 450}, "60,45 120x30"}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.expected);
        shown.setClientSize(step.size.width, step.size.height);
        QTest::qWait(10);
        // Stops the test if the window did not take the size asked for, since the expected
        // positions hold for that size alone.
        ASSERT_EQ(shown.clientRect().size(), step.size);
        EXPECT_EQ(text(control->currentPosition), step.expected);
        EXPECT_EQ(text(control->window()->windowRect()), step.expected);
    }
    label.reset();
    shown.destroyWindow();
}

TEST_F(FormRelayout, SkinNumbersOutOfRangeStayInTheIntRange)
{
    // Skin numbers arrive unchecked: the arithmetic clamps, nothing overflows or traps.
    IControl* label = addControl("static", given(10, 10, 40, 20), kProportional);
    CFontDescription noNumber = skinFont(10.0, kProportional, kProportional);
    // A design size that is not a number leaves the font at its current 10 points, while the label
    // itself is still scaled.
    noNumber.setDesignPointSize(std::numeric_limits<double>::quiet_NaN());
    label->window()->setFont(noNumber);
    auto* button = dynamic_cast<IButton*>(addControl("button", given(10, 50, 40, 20), kProportional));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->iconImages().load(CImage(20, 10, 0xFF0000FFu), 2, 1));
    button->iconResizePolicy = kProportional;  // but no design cell size
    auto* grid = dynamic_cast<CGrid*>(addControl("grid", given(0, 100, 400, 300), kProportional));
    ASSERT_NE(grid, nullptr);
    grid->setHeaderFont(skinFont(10.0, kProportional, kProportional));
    // Doubling this height would not fit in 32 bits; the grid must still be placed by its own
    // policy, at 0,200 800x600.
    grid->setHeaderHeight(std::numeric_limits<std::int32_t>::max());

    relayout(CSize(800, 600), CSize(1600, 1200));
    EXPECT_EQ(text(label->currentPosition), "20,20 80x40");
    EXPECT_DOUBLE_EQ(label->window()->font().pointSize(), 10.0);
    EXPECT_EQ(button->iconImages().cellWidth(), 10);
    EXPECT_EQ(text(grid->currentPosition), "0,200 800x600");

    // Coordinates at the ends of the range, on a control whose widget is gone (no widget can
    // take them).
    IControl* far = addControl("static", given(0, 0, 10, 10), kProportional);
    delete far->window()->object();
    // Twice 2147483000 is beyond the largest 32-bit value, so x and width stop at the maximum and
    // y at the minimum. The height, 5 * 2 = 10, shows that ordinary values in the same position
    // are still computed as usual.
    far->designPosition = CPosition(2147483000, -2147483000, 2147483000, 5, 0, 0);
    // Lays out this one control only, so the others on the form keep the results checked above.
    form.resizeControl(far->window(), CSize(1600, 1200));
    EXPECT_EQ(far->currentPosition.x, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(far->currentPosition.y, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(far->currentPosition.width, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(far->currentPosition.height, 10);
}

TEST_F(FormRelayout, QtQuickFormsRelayTheirControlsToo)
{
    CQuickForm quick;
    quick.createTopLevel(nullptr);
    quick.setDesignSize(CSize(800, 600));
    CQuickStatic label(nullptr);
    label.create(&quick, given(100, 50, 200, 40), u8("x"), skinFont(10.0, kProportional, kProportional), 0,
                 7);
    label.setResizePolicy(kProportional);
    CQuickButton button(nullptr, false, false);
    button.create(&quick, given(10, 500, 60, 20), u8("OK"), CFontDescription(), 0, 3, nullptr, nullptr);
    // Moves by the difference but keeps its size. The difference is taken inside the bars: at
    // 1000x600 the boxed area is still 800 wide, so x is 10 + 0 + 100 = 110. At 1600x1200 there
    // are no bars, and the button lands at 10 + 800 and 500 + 600.
    button.setResizePolicy(rule(1, 1, 0, 0));

    quick.formSizeChanged(CSize(800, 600), CSize(1000, 600));
    EXPECT_EQ(text(label.currentPosition), "200,50 200x40");
    EXPECT_EQ(text(label.windowRect()), "200,50 200x40");
    EXPECT_EQ(text(button.currentPosition), "110,500 60x20");
    quick.formSizeChanged(CSize(1000, 600), CSize(1600, 1200));
    EXPECT_EQ(text(label.currentPosition), "200,100 400x80");
    EXPECT_DOUBLE_EQ(label.font().pointSize(), 20.0);
    EXPECT_EQ(text(button.windowRect()), "810,1100 60x20");
    quick.destroyWindow();
}

}  // namespace
}  // namespace zad_form_relayout_test

}  // namespace Poker::scl
