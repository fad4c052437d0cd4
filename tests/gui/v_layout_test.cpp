#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <memory>
#include <vector>

#include "gui/poker_panel.h"
#include "gui/v_layout.h"
#include "scl/font_description.h"
#include "scl/grid.h"
#include "scl/widget_window.h"
#include "test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_v_layout_test
{

using namespace Poker::gui;
using Poker::scl::CPosition;
using Poker::scl::CWidgetWindow;

namespace
{

// A plain window at a rectangle of its parent.
struct Box
{
    Box(QWidget* parent, int y, int height) : widget(parent), window(&widget, false)
    {
        widget.setGeometry(10, y, 50, height);
        widget.show();
    }
    CPosition rect() const { return window.windowRect(); }
    QWidget widget;
    CWidgetWindow window;
};

class VLayout : public testing::Test
{
protected:
    static void SetUpTestSuite() { skin_test::ensureWidgetsApp(); }
    VLayout() { m_parent.resize(400, 600); }

    Box& box(int y, int height)
    {
        m_boxes.push_back(std::make_unique<Box>(&m_parent, y, height));
        return *m_boxes.back();
    }
    CVLayout::Callback recorder()
    {
        return [this](CVLayout&, std::int32_t shift) { m_shifts.push_back(shift); };
    }

    QWidget m_parent;
    std::vector<std::unique_ptr<Box>> m_boxes;
    std::vector<std::int32_t> m_shifts;
};

// The panel's widget, made before the window that wraps it.
struct PanelWidget
{
    explicit PanelWidget(QWidget* parent) : panelWidget(parent) {}
    QWidget panelWidget;
};

// An embedded panel over a plain widget: its placement is kept apart from the widget's geometry.
class Panel : private PanelWidget, public CWidgetWindow, public IPokerPanel
{
public:
    Panel(QWidget* parent, const CPosition& at) : PanelWidget(parent), CWidgetWindow(&panelWidget, false)
    {
        panelWidget.setGeometry(at.toRect());
        panelWidget.show();
        currentPosition = at;
        // As designed for a smaller form: the layout must not leave it there.
        designPosition = CPosition(at.x / 2, at.y / 2, at.width / 2, at.height / 2);
    }
    Poker::scl::IWindow* panelWindow() override { return this; }
    Poker::scl::IForm* panelForm() override { return nullptr; }
    IPokerDialog* panelDialog() override { return nullptr; }
    void showPanel() override {}
    void hidePanel(std::int32_t) override {}
};

CVLayoutGroupSpec spec(std::vector<CVLayoutItem> items)
{
    CVLayoutGroupSpec result;
    result.items = std::move(items);
    return result;
}

TEST_F(VLayout, StretchableGroupSharesWhatTheFixedOneLeaves)
{
    Box& fixed = box(0, 100);
    Box& first = box(100, 10);
    Box& middle = box(110, 40);
    Box& last = box(150, 150);  // the area ends at 300
    CVLayout layout(recorder());
    layout.addGroup(spec({CVLayoutItem(&fixed.window, false, false)}));
    layout.addGroup(spec({CVLayoutItem(&first.window, true, false), CVLayoutItem(&middle.window, false, true),
                          CVLayoutItem(&last.window, true, false)}));
    layout.relayout();
    // Share 200; (200 - 40) / 2 = 80 for each stretch item, the movable one follows the first.
    EXPECT_EQ(fixed.rect(), CPosition(10, 0, 50, 100));
    EXPECT_EQ(first.rect(), CPosition(10, 100, 50, 80));
    EXPECT_EQ(middle.rect(), CPosition(10, 180, 50, 40));
    EXPECT_EQ(last.rect(), CPosition(10, 220, 50, 80));
    EXPECT_EQ(m_shifts, (std::vector<std::int32_t>{0}));
}

TEST_F(VLayout, HiddenGroupIsSkippedAndTheNextMovesUp)
{
    Box& top = box(0, 50);
    Box& hidden = box(50, 100);
    Box& below = box(150, 50);
    CVLayout layout(recorder());
    layout.addGroup(spec({CVLayoutItem(&top.window, false, false)}));
    const std::int32_t id = layout.addGroup(spec({CVLayoutItem(&hidden.window, false, true)}));
    layout.addGroup(spec({CVLayoutItem(&below.window, false, true)}));

    layout.hideGroup(id);
    EXPECT_TRUE(hidden.widget.isHidden());
    layout.relayout();
    EXPECT_TRUE(hidden.widget.isHidden());
    EXPECT_EQ(hidden.rect(), CPosition(10, 50, 50, 100));
    EXPECT_EQ(below.rect(), CPosition(10, 50, 50, 50));
    EXPECT_EQ(m_shifts, (std::vector<std::int32_t>{-100}));

    layout.showGroup(id);
    EXPECT_FALSE(hidden.widget.isHidden());
    layout.hideGroup(999);  // unknown: nothing
    EXPECT_FALSE(hidden.widget.isHidden());
}

TEST_F(VLayout, EqualShiftsKeepTheFirst)
{
    Box& fixed = box(0, 10);
    Box& down = box(5, 10);   // moves by +5
    Box& up = box(25, 10);    // moves by -5
    CVLayout layout(recorder());
    layout.addGroup(spec({CVLayoutItem(&fixed.window, false, false)}));
    layout.addGroup(spec({CVLayoutItem(&down.window, false, true)}));
    layout.addGroup(spec({CVLayoutItem(&up.window, false, true)}));
    layout.relayout();
    EXPECT_EQ(down.rect().top(), 10);
    EXPECT_EQ(up.rect().top(), 20);
    EXPECT_EQ(m_shifts, (std::vector<std::int32_t>{5}));
}

TEST_F(VLayout, NullWindowsAndEmptyLayouts)
{
    CVLayout empty(recorder());
    empty.relayout();
    EXPECT_EQ(m_shifts, (std::vector<std::int32_t>{0}));

    // A stretch item without a window counts in the division but is not moved.
    Box& stretch = box(0, 10);
    Box& fixed = box(10, 30);
    Box& end = box(200, 100);  // the area is 300 high
    CVLayout layout(nullptr);
    layout.addGroup(spec({CVLayoutItem(nullptr, true, false), CVLayoutItem(&stretch.window, true, false),
                          CVLayoutItem(&fixed.window, false, false)}));
    layout.addGroup(spec({CVLayoutItem(&end.window, false, false)}));
    layout.relayout();
    EXPECT_EQ(stretch.rect(), CPosition(10, 0, 50, 85));  // (200 - 30) / 2
    EXPECT_EQ(fixed.rect(), CPosition(10, 10, 50, 30));

    // A layout of invisible groups has a null area.
    CVLayoutGroupSpec hidden = spec({CVLayoutItem(&end.window, false, true)});
    hidden.visible = false;
    CVLayout none(recorder());
    none.addGroup(hidden);
    none.relayout();
    EXPECT_EQ(end.rect(), CPosition(10, 200, 50, 100));
    EXPECT_EQ(m_shifts, (std::vector<std::int32_t>{0, 0}));
}

TEST_F(VLayout, GroupsByIdAndItemsByWindow)
{
    Box& a = box(0, 10);
    Box& b = box(10, 10);
    CVLayout layout(nullptr);
    const std::int32_t first = layout.addGroup(spec({CVLayoutItem(&a.window, false, false)}));
    const std::int32_t front = layout.insertGroupAtFront(spec({}));
    const std::int32_t before = layout.insertGroupBefore(spec({}), first);
    const std::int32_t unknown = layout.insertGroupBefore(spec({}), 77);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(front, 2);
    EXPECT_EQ(before, 3);
    EXPECT_EQ(unknown, 4);
    std::vector<std::int32_t> order;
    for (const CVLayoutGroup& g : layout.groups())
        order.push_back(g.id);
    EXPECT_EQ(order, (std::vector<std::int32_t>{4, 2, 3, 1}));

    CVLayoutItems* items = layout.findGroup(first);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(layout.findGroup(99), nullptr);
    EXPECT_EQ(CVLayout::findItem(*items, &b.window), nullptr);
    CVLayoutItem* item = CVLayout::findItem(*items, &a.window);
    ASSERT_NE(item, nullptr);
    CVLayout::removeItem(*items, item);
    EXPECT_TRUE(CVLayout::isEmpty(*items));

    layout.removeGroup(first);
    EXPECT_EQ(layout.findGroup(first), nullptr);
    EXPECT_EQ(layout.addGroup(spec({})), 5) << "IDs are never given twice";

    // Clearing removes every group; the IDs go on counting.
    layout.clear();
    EXPECT_TRUE(layout.groups().empty());
    EXPECT_EQ(layout.findGroup(front), nullptr);
    EXPECT_EQ(layout.addGroup(spec({})), 6);
}

TEST_F(VLayout, ControlsKeepTheirNewPlaceAndGridsAreDisabledWhileHidden)
{
    CWidgetWindow form(&m_parent, false);
    Poker::scl::CGrid grid(nullptr);
    grid.create(&form, CPosition(0, 0, 50, 20), Poker::scl::CFontDescription(), Poker::scl::CFontDescription(), 0, 1);
    Box& fixed = box(20, 280);
    CVLayout layout(nullptr);
    const std::int32_t id = layout.addGroup(spec({CVLayoutItem(&grid, true, false)}));
    layout.addGroup(spec({CVLayoutItem(&fixed.window, false, false)}));
    layout.relayout();
    // The area is 300 high, the fixed group 280: the grid gets 20 and keeps the place as designed.
    EXPECT_EQ(grid.windowRect(), CPosition(0, 0, 50, 20));
    // The fixed group shrinks to 180 at the bottom of the area: the grid takes the other 120.
    fixed.widget.setGeometry(10, 120, 50, 180);
    layout.refreshAllRects();
    layout.relayout();
    EXPECT_EQ(grid.windowRect(), CPosition(0, 0, 50, 120));
    EXPECT_EQ(grid.currentPosition, CPosition(0, 0, 50, 120));
    EXPECT_EQ(grid.designPosition, CPosition(0, 0, 50, 120));

    layout.hideGroup(id);
    EXPECT_FALSE(grid.isEnabled());
    layout.showGroup(id);
    EXPECT_TRUE(grid.isEnabled());
}

TEST_F(VLayout, PanelsKeepTheirNewPlaceAsCurrentAndDesignPosition)
{
    Panel stretch(&m_parent, CPosition(10, 0, 50, 20));
    Panel follower(&m_parent, CPosition(10, 20, 50, 30));
    Box& fixed = box(200, 100);  // the area is 300 high
    CVLayout layout(nullptr);
    layout.addGroup(spec({CVLayoutItem(&stretch, true, false), CVLayoutItem(&follower, false, true)}));
    layout.addGroup(spec({CVLayoutItem(&fixed.window, false, false)}));
    layout.relayout();
    // Share 200, less the 30 of the follower: the stretch panel is 170 high, the follower below it.
    const CPosition stretched(10, 0, 50, 170);
    const CPosition followed(10, 170, 50, 30);
    EXPECT_EQ(stretch.windowRect(), stretched);
    EXPECT_EQ(stretch.currentPosition, stretched);
    EXPECT_EQ(stretch.designPosition, stretched);
    EXPECT_EQ(follower.windowRect(), followed);
    EXPECT_EQ(follower.currentPosition, followed);
    EXPECT_EQ(follower.designPosition, followed);

    // The next layout starts from the panels' own placement.
    fixed.widget.setGeometry(10, 250, 50, 50);
    layout.refreshAllRects();
    layout.relayout();
    EXPECT_EQ(stretch.currentPosition, CPosition(10, 0, 50, 220));
    EXPECT_EQ(follower.currentPosition, CPosition(10, 220, 50, 30));
    EXPECT_EQ(follower.designPosition, CPosition(10, 220, 50, 30));
}

// Fixed rows taller than the area leave a stretch item nothing: it closes to no height below
// them, and the item following it stays right under it, never above its top.
TEST_F(VLayout, FixedRowsTallerThanTheAreaLeaveAStretchItemNoHeight)
{
    Box& upper = box(0, 200);
    Box& lower = box(100, 200);  // the area ends at 300, the fixed rows add up to 400
    Panel stretch(&m_parent, CPosition(10, 120, 50, 10));
    Panel follower(&m_parent, CPosition(10, 130, 50, 20));
    CVLayout layout(nullptr);
    layout.addGroup(spec({CVLayoutItem(&upper.window, false, false)}));
    layout.addGroup(spec({CVLayoutItem(&lower.window, false, true)}));
    layout.addGroup(spec({CVLayoutItem(&stretch, true, false), CVLayoutItem(&follower, false, true)}));
    layout.relayout();
    EXPECT_EQ(lower.rect(), CPosition(10, 200, 50, 200));
    EXPECT_EQ(stretch.currentPosition, CPosition(10, 400, 50, 0));
    EXPECT_EQ(stretch.windowRect().height, 0);
    EXPECT_EQ(follower.currentPosition, CPosition(10, 400, 50, 20));
}

}  // namespace

}  // namespace zad_v_layout_test
