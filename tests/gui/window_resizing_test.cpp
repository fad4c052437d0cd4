/*
 * Checks how a window keeps its proportions while it is dragged, and how panels inside a form move
 * when the form shifts or changes size. The drag tests pass a proposed rectangle to
 * keepDragProportions, which rewrites it in place, and compare the outcome as text. The panel
 * tests build a real host dialog with one panel from the test skins, then call shiftChildren or
 * formSizeChanged on the host. They read the panel's window rectangle, current position and design
 * position separately, since a shift changes all three while a resize leaves the design position
 * alone.
 */
#include "gui/window_resizing.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "gui/poker_dialog_bases.h"
#include "scl/screen_size.h"
#include "tests/gui/test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_window_resizing_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::gui::CResLoader;
using Poker::gui::IPokerPanel;
using Poker::scl::CPosition;
using Poker::scl::CSize;

// Gives a failed comparison a readable form: {100, 100, 1016, 789} becomes "100,100 1016x789".
std::string text(const CPosition& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

TEST(KeepDragProportions, EveryEdgeAndCorner)
{
    // Design 800 × 600, window minimum 400 × 300, frame 16 × 39.
    const CSize design(800, 600);
    const CSize minimum(400, 300);
    const CSize frame(16, 39);
    struct Case
    {
        const char* what;
        // A bit set: 1 is left, 2 right, 4 top and 8 bottom, so a corner is a sum, such as 5 for
        // left-top or 10 for right-bottom.
        std::int32_t edges;
        CPosition proposed;
        CPosition expected;
    };
    // Proportions hold for the area inside the frame, not the whole window. For the right edge,
    // 1016 - 16 = 1000 wide gives 1000 x 600 / 800 = 750, plus 39 is 789. The edge opposite the
    // dragged one stays: for the top edge the width becomes 949, so x = 100 + 816 - 949 = -33.
    const Case cases[] = {
        {"right edge: round(600 x 600 / 800) + 339", 2, {100, 100, 1016, 639}, {100, 100, 1016, 789}},
        {"left edge: the bottom edge stays", 1, {-100, 100, 1016, 639}, {-100, -50, 1016, 789}},
        {"top edge: the right edge stays", 4, {100, 0, 816, 739}, {-33, 0, 949, 739}},
        {"bottom edge", 8, {100, 100, 816, 739}, {100, 100, 949, 739}},
        {"corner, the width leads", 10, {100, 100, 1016, 500}, {100, 100, 1016, 789}},
        {"corner, the height leads", 10, {100, 100, 600, 1000}, {100, 100, 1297, 1000}},
        {"left-top corner keeps the right and bottom edges", 5, {316, -261, 600, 1000}, {-381, -261, 1297, 1000}},
        {"left-bottom corner keeps the right edge", 9, {100, 100, 1016, 500}, {100, 100, 1016, 789}},
        {"right-top corner keeps the bottom edge", 6, {100, 100, 1016, 500}, {100, -189, 1016, 789}},
        {"halves round away from zero", 2, {100, 100, 418, 639}, {100, 100, 418, 341}},
        {"minimum by the left edge keeps the right and bottom edges", 1, {700, 100, 300, 639}, {584, 400, 416, 339}},
        {"minimum by the right edge keeps the left and top edges", 2, {100, 100, 300, 639}, {100, 100, 416, 339}},
        {"minimum by the top edge keeps the bottom edge", 4, {100, 500, 416, 100}, {100, 261, 416, 339}},
        {"not a side or corner: only the minimum, the left edge kept", 3, {100, 100, 300, 639}, {100, 100, 416, 639}},
    };
    for (const Case& c : cases)
    {
        // The cases are const and the function changes its argument, so each one works on a copy.
        CPosition proposed = c.proposed;
        Poker::gui::keepDragProportions(proposed, c.edges, frame, design, minimum);
        EXPECT_EQ(text(proposed), text(c.expected)) << c.what;
    }
}

// A design side of zero gives no ratio to divide by, so only the minimum plus the frame applies:
// 400 + 16 = 416 by 300 + 39 = 339.
TEST(KeepDragProportions, AZeroDesignSideOnlyMeetsTheMinimum)
{
    for (const CSize design : {CSize(0, 600), CSize(800, 0), CSize(0, 0)})
    {
        CPosition wide(100, 100, 1016, 639);
        Poker::gui::keepDragProportions(wide, 2, CSize(16, 39), design, CSize(400, 300));
        EXPECT_EQ(text(wide), text(CPosition(100, 100, 1016, 639)));
        CPosition small(100, 100, 300, 200);
        Poker::gui::keepDragProportions(small, 10, CSize(16, 39), design, CSize(400, 300));
        EXPECT_EQ(text(small), text(CPosition(100, 100, 416, 339)));
    }
}

// With a 1 x 600 design the height would be about 600 times the width, far past 32 bits. It must
// stop at the largest std::int32_t instead of wrapping, and the width stays as proposed.
TEST(KeepDragProportions, HugeProposalsStayInRange)
{
    CPosition proposed(0, 0, 2147483000, 100);
    Poker::gui::keepDragProportions(proposed, 2, CSize(16, 39), CSize(1, 600), CSize(400, 300));
    EXPECT_EQ(proposed.height, 2147483647);
    EXPECT_EQ(proposed.width, 2147483000);
}

// Serves as both dialog and panel, depending on Base. The loader is held by reference and must
// outlive the window.
template <typename Base>
class ResizeWindow : public Base
{
public:
    ResizeWindow(const char* node, CResLoader& loader) : Base(nullptr, nullptr, nullptr, false), m_node(node), m_loader(loader)
    {
    }
    CResLoader& getResLoader() override { return m_loader; }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    // The skin node makes the ID differ between host and panel, for example
    // "resize/test_panel_host".
    CStringUtf8 getDialogId() const override { return "resize" + m_node; }

private:
    CStringUtf8 m_node;
    CResLoader& m_loader;
};

class PanelsFollowTheFormTest : public skin_test::ClientSkinTest
{
protected:
    void SetUp() override
    {
        ClientSkinTest::SetUp();
        Poker::scl::setConfiguredScreenSize(CSize(1920, 1080));
        host = std::make_unique<ResizeWindow<Poker::gui::CWidgetPokerDialog>>("/test_panel_host", m_loader);
        host->createTopLevel(nullptr);
        panel = host->createPanel(
            host.get(),
            [&] { return new ResizeWindow<Poker::gui::CWidgetPokerPanel>("/test_panel_center", m_loader); }, false,
            false);
        ASSERT_NE(panel, nullptr);
        panel->setPosition(CPosition(10, 20, 50, 50));
    }

    // Destroyed before the base fixture's members, as a derived class's members go first.
    std::unique_ptr<ResizeWindow<Poker::gui::CWidgetPokerDialog>> host;
    // Not deleted by the fixture; it comes from the host's createPanel.
    IPokerPanel* panel = nullptr;
};

TEST_F(PanelsFollowTheFormTest, AMenuBarShiftMovesPanelsWithTheirDesignPositions)
{
    host->shiftChildren(25);
    EXPECT_EQ(panel->designPosition.y, 45);
    EXPECT_EQ(panel->panelWindow()->windowRect().top(), 45);
    EXPECT_EQ(panel->currentPosition.y, 45);
    host->shiftChildren(-25);
    EXPECT_EQ(panel->panelWindow()->windowRect().top(), 20);
}

TEST_F(PanelsFollowTheFormTest, AResizeLaysPanelsOutByTheirRules)
{
    host->setDesignSize(CSize(1000, 600));
    Poker::scl::CResizePolicy policy;
    policy.xMode = Poker::scl::CResizePolicy::kModeFactor;
    policy.widthMode = Poker::scl::CResizePolicy::kModeFactor;
    policy.yMode = Poker::scl::CResizePolicy::kModeFactor;
    policy.heightMode = Poker::scl::CResizePolicy::kModeFactor;
    panel->setResizePolicy(policy);
    // Form sizes include these extras. Adding them to both sizes makes the inner area double
    // exactly, from 1000 x 600 to 2000 x 1200, so the panel goes from (10, 20) to (20, 40).
    const CSize extras(host->extraWidth(), host->extraHeight());
    host->formSizeChanged(CSize(1000 + extras.width, 600 + extras.height),
                          CSize(2000 + extras.width, 1200 + extras.height));
    EXPECT_EQ(panel->currentPosition.x, 20);
    EXPECT_EQ(panel->currentPosition.y, 40);
    EXPECT_EQ(panel->panelWindow()->windowRect().left(), 20);
    EXPECT_EQ(panel->panelWindow()->windowRect().top(), 40);
    // The first resize of a window (no old size) and an unchanged size move nothing.
    host->formSizeChanged(CSize(0, 0), CSize(500, 300));
    host->formSizeChanged(CSize(500, 300), CSize(500, 300));
    EXPECT_EQ(panel->panelWindow()->windowRect().top(), 40);
    EXPECT_EQ(panel->designPosition.y, 20) << "the design position stays";
}

}  // namespace

}  // namespace zad_window_resizing_test
