/*
 * Drives the collapsible section of CWidgetPokerDialog through real toggles and checks what moves,
 * hides, shrinks and repaints. The fixture builds a dialog with five controls and a striped
 * background. Tests then toggle the section and spin until the dialog's onSectionToggled callback
 * has been recorded. With the section's top at 200 and the anchor at 320, the offset is 120, and
 * nearly all expected numbers follow from it. The dialog holds raw pointers to the controls as
 * section members and anchor, while the fixture owns them and releases them before the dialog.
 */
#include "gui/poker_dialog_bases.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/screen_size.h"
#include "scl/widget_static.h"
#include "tests/gui/dialog_test_support.h"
#include "tests/gui/test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_poker_dialog_section_test
{

namespace
{

using skin_test::spinUntil;
using zad::base::CStringUtf8;
using Poker::gui::CResLoader;
using Poker::scl::CPosition;
using Poker::scl::CSize;

// Concrete dialog that takes its skin node and loader from the test and records each section
// callback. The loader is held by reference, so it must outlive the dialog.
class SectionDialog : public Poker::gui::CWidgetPokerDialog
{
public:
    SectionDialog(const char* node, CResLoader& loader)
        : CWidgetPokerDialog(nullptr, nullptr, nullptr, false), m_node(node), m_loader(loader)
    {
    }
    CResLoader& getResLoader() override { return m_loader; }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return "section" + m_node; }
    void onSectionToggled(bool collapsed) override
    {
        // Recorded before the base handler runs. True stands for a finished collapse, false for a
        // finished expansion.
        toggled.push_back(collapsed);
        CWidgetPokerDialog::onSectionToggled(collapsed);
    }

    std::vector<bool> toggled;

private:
    CStringUtf8 m_node;
    CResLoader& m_loader;
};

// The caller owns the returned control; the parent is only passed on as the window to create it
// in.
std::unique_ptr<Poker::scl::CWidgetStatic> makeStatic(Poker::scl::IWindow* parent, const CPosition& rect)
{
    auto label = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    label->create(parent, rect, CStringUtf8(), Poker::scl::CFontDescription(), 0, -1);
    label->setPosition(rect);
    label->setWindowRect(rect);
    return label;
}

// A background whose every row has a colour of its own, so that a moved band shows.
Poker::scl::CImage stripedPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Red alone would repeat after 256 rows, so green marks the block: row 44 is (44, 0, 90) and
    // row 300 is (44, 60, 90). At 500 rows no two share a colour, so a pixel tells which source
    // row it came from.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(y % 256, (y / 256) * 60, 90));
    Poker::scl::CImage picture;
    picture.setPixmap(QPixmap::fromImage(image));
    return picture;
}

// Brings both sides of a comparison to one pixel format, so that a difference means different
// pixels and not different storage.
QImage pixelsOf(const Poker::scl::CImage& picture)
{
    return picture.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

class SectionTest : public skin_test::ClientSkinTest
{
protected:
    void SetUp() override
    {
        ClientSkinTest::SetUp();
        Poker::scl::setConfiguredScreenSize(CSize(1920, 1080));
    }
    void TearDown() override
    {
        // Controls were created with the dialog as their parent window, so they go first, while it
        // still exists.
        children.clear();
        dialog.reset();
        ClientSkinTest::TearDown();
    }

    // Above the section, the section (200 and 260), the anchor (320) and a control below it.
    void build(const char* node)
    {
        dialog = std::make_unique<SectionDialog>(node, m_loader);
        dialog->createTopLevel(nullptr);
        dialog->setWindowRect(CPosition(100, 100, 400, 500));
        dialog->setBackgroundImage(stripedPicture(400, 500));
        // What the skin's background picture gives a form: its layout size.
        dialog->setDesignSize(CSize(400, 500));
        // Later tests rely on this order: 0 lies above the section, 1 and 2 are the section, 3 is
        // the anchor and 4 lies below it. The control at 260 is added before the one at 200, so
        // insertion order differs from order by top edge.
        for (const CPosition& rect : {CPosition(10, 50, 100, 30), CPosition(10, 260, 100, 40),
                                      CPosition(10, 200, 100, 40), CPosition(10, 320, 100, 30),
                                      CPosition(10, 400, 100, 30)})
            children.push_back(makeStatic(dialog.get(), rect));
        dialog->addSectionControl(children[1].get());
        dialog->addSectionControl(children[2].get());
        dialog->setSectionAnchor(children[3].get());
    }

    std::vector<CPosition> rects() const
    {
        std::vector<CPosition> out;
        for (const auto& child : children)
            out.push_back(child->windowRect());
        return out;
    }

    void toggleAndSettle()
    {
        // The count is taken before the toggle, so the wait needs a new callback and is not
        // satisfied by one left from an earlier toggle. It also holds if the callback comes at
        // once.
        const std::size_t before = dialog->toggled.size();
        dialog->toggleSection(false);
        ASSERT_TRUE(spinUntil([&] { return dialog->toggled.size() > before; }));
    }

    std::unique_ptr<SectionDialog> dialog;
    std::vector<std::unique_ptr<Poker::scl::CWidgetStatic>> children;
};

TEST_F(SectionTest, CollapseMovesEverythingFromTheAnchorUpAndReshapesTheBackground)
{
    build("/test_section");
    // Anchor top minus the topmost section control: 320 - 200 = 120.
    EXPECT_EQ(dialog->sectionOffset(), 120);
    EXPECT_EQ(dialog->sectionControls().front(), children[2].get()) << "sorted by top edge";
    // Sizes are read before the toggle because the checks below are relative; the two design sizes
    // are separate readings and each must drop by 120.
    const CSize design = dialog->getDesignSize();
    const CSize minimum = dialog->getMinimumSize();
    const CSize layout = dialog->designSize();
    const std::int32_t height = dialog->windowRect().height;

    toggleAndSettle();
    EXPECT_EQ(dialog->toggled, (std::vector<bool>{true}));
    EXPECT_FALSE(dialog->isSectionExpanded());
    EXPECT_TRUE(children[1]->isHidden());
    EXPECT_TRUE(children[2]->isHidden());
    const std::vector<CPosition> after = rects();
    EXPECT_EQ(after[0].top(), 50) << "above the anchor nothing moves";
    // The anchor lands where the section began, 320 - 120 = 200, and the control below keeps its
    // distance: 400 - 120 = 280.
    EXPECT_EQ(after[3].top(), 200);
    EXPECT_EQ(after[4].top(), 280);
    EXPECT_EQ(children[4]->designPosition.top(), 280);
    EXPECT_EQ(dialog->windowRect().height, height - 120);
    EXPECT_EQ(dialog->getDesignSize().height, design.height - 120);
    EXPECT_EQ(dialog->getMinimumSize().height, minimum.height - 120);
    EXPECT_EQ(dialog->designSize().height, layout.height - 120);
    EXPECT_EQ(dialog->backgroundStatic()->staticWindow()->tag(), CStringUtf8("320"));
    EXPECT_FALSE(dialog->isLocked());

    // Two rows: the band 200..320 cut out of the first, the untouched picture in the second.
    const Poker::scl::CImageList& images = dialog->backgroundStatic()->images();
    ASSERT_EQ(images.rows(), 2);
    const QImage cut = pixelsOf(images.at(0, 0));
    const QImage untouched = pixelsOf(images.at(0, 1));
    const QImage original = pixelsOf(stripedPicture(400, 500));
    // The cut picture keeps its full 500 rows although the window is now 380 high; only its
    // content is shifted.
    ASSERT_EQ(cut.height(), 500);
    EXPECT_EQ(untouched, original);
    for (int y : {0, 199})
        EXPECT_EQ(cut.pixel(5, y), original.pixel(5, y)) << y;
    // From row 200 on, the source row is 120 further down. Row 379 is the last with a source, 379
    // + 120 = 499, and also the last one the collapsed window shows.
    for (int y : {200, 250, 379})
        EXPECT_EQ(cut.pixel(5, y), original.pixel(5, y + 120)) << y;
}

TEST_F(SectionTest, TogglingTwiceRestoresEverything)
{
    build("/test_section");
    const std::vector<CPosition> before = rects();
    const CSize design = dialog->getDesignSize();
    const CSize minimum = dialog->getMinimumSize();
    const CSize layout = dialog->designSize();
    const CPosition frame = dialog->windowRect();
    const QImage picture = pixelsOf(*dialog->backgroundImage());

    toggleAndSettle();
    toggleAndSettle();
    EXPECT_EQ(dialog->toggled, (std::vector<bool>{true, false}));
    EXPECT_TRUE(dialog->isSectionExpanded());
    EXPECT_EQ(rects(), before);
    EXPECT_FALSE(children[1]->isHidden());
    EXPECT_EQ(dialog->getDesignSize(), design);
    EXPECT_EQ(dialog->getMinimumSize(), minimum);
    EXPECT_EQ(dialog->designSize(), layout);
    EXPECT_EQ(dialog->windowRect().height, frame.height);
    const Poker::scl::CImageList& images = dialog->backgroundStatic()->images();
    // Back to a single row: the cut version made for the collapsed state is gone.
    ASSERT_EQ(images.rows(), 1);
    EXPECT_EQ(pixelsOf(images.at(0, 0)), picture);
}

// Collapsed and expanded again, with and without the animation: the background covers the
// whole window again, the band below the collapsed height included.
TEST_F(SectionTest, ExpandingAgainPaintsTheWholeBackground)
{
    for (const bool animate : {false, true})
    {
        SCOPED_TRACE(animate ? "animated" : "at once");
        build("/test_section");
        dialog->showWindow(true);
        auto* widget = qobject_cast<QWidget*>(dialog->object());
        ASSERT_NE(widget, nullptr);
        const QImage original = pixelsOf(stripedPicture(400, 500));
        for (std::size_t step = 1; step <= 2; ++step)
        {
            // A toggle is started only on an unlocked dialog, since an animated one is ignored
            // while another runs.
            ASSERT_TRUE(spinUntil([&] { return !dialog->isLocked(); }));
            dialog->toggleSection(animate);
            // Each build makes a new dialog with an empty record, so the size equals the step: 1
            // after collapsing, 2 after expanding. The lock must be gone too before the next step.
            ASSERT_TRUE(spinUntil([&] { return dialog->toggled.size() == step && !dialog->isLocked(); }));
        }
        EXPECT_TRUE(dialog->isSectionExpanded());
        ASSERT_TRUE(spinUntil([&] { return widget->height() == 500; }));
        EXPECT_EQ(dialog->backgroundStatic()->staticWindow()->windowRect().height, 500);
        const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Writes the grabbed window to disk for viewing only when the variable is set; the checks
        // don't depend on it.
        if (const char* folder = std::getenv("ZAD_DIALOG_PICTURES"))
            shown.save(QString::fromUtf8(folder) + (animate ? "/section_expanded_animated.png" : "/section_expanded.png"));
        ASSERT_EQ(shown.height(), 500);
        // Away from the controls (x 10..110), above the section and in the band the collapse
        // took off the window's foot, the picture's own rows show.
        for (int y : {10, 199, 380, 440, 499})
            EXPECT_EQ(shown.pixel(395, y), original.pixel(395, y)) << y;
        // Same release order as in TearDown, needed here because the next pass builds into the
        // same members.
        children.clear();
        dialog.reset();
    }
}

TEST_F(SectionTest, ExpandingLeavesTheSectionsOwnControlsWhereTheyAre)
{
    build("/test_section");
    // A section control that lies below the anchor.
    children.push_back(makeStatic(dialog.get(), CPosition(200, 330, 50, 20)));
    dialog->addSectionControl(children.back().get());
    toggleAndSettle();
    // 330 - 120 = 210. The section's top is still 200, so the extra control leaves the offset at
    // 120.
    EXPECT_EQ(children.back()->windowRect().top(), 210) << "collapsing moves it with the rest";
    toggleAndSettle();
    // Expansion moves back only controls outside the section: this one stays at 210, while the
    // ordinary control returns from 280 to 400.
    EXPECT_EQ(children.back()->windowRect().top(), 210);
    EXPECT_EQ(children[4]->windowRect().top(), 400);
}

TEST_F(SectionTest, ScaledSkinShrinksTheStoredSizesByTheScaledOffset)
{
    build("/test_section_scaled");
    const CSize design = dialog->getDesignSize();
    const std::int32_t height = dialog->windowRect().height;
    // Scales by two in both directions, so the offset of 120 counts as 240 in the stored design
    // size, while the window itself still loses 120.
    scaleTo(400, 500, 800, 1000);
    toggleAndSettle();
    EXPECT_EQ(dialog->getDesignSize().height, design.height - 240);
    EXPECT_EQ(dialog->windowRect().height, height - 120) << "the window shrinks by the offset itself";
}

TEST_F(SectionTest, NoAnchorOrAnAnchorAboveTheSectionDoesNothing)
{
    build("/test_section");
    dialog->setSectionAnchor(nullptr);
    EXPECT_EQ(dialog->sectionOffset(), 0);
    dialog->toggleSection(false);
    EXPECT_TRUE(dialog->isSectionExpanded());
    dialog->setSectionAnchor(children[0].get());
    // An anchor at 50 gives 50 - 200 = -150. Zero and negative offsets both make toggling a no-op.
    EXPECT_LT(dialog->sectionOffset(), 0);
    dialog->toggleSection(false);
    EXPECT_TRUE(dialog->isSectionExpanded());
    EXPECT_EQ(children[4]->windowRect().top(), 400);
    // Nothing was queued either, so no late callback can change the state after the checks.
    EXPECT_EQ(dialog->deferredCallCount(), 0u);
}

// The expanded state follows the visibility of the section's controls and needs no toggle: one
// visible control is enough, and only hiding both makes it collapsed.
TEST_F(SectionTest, ExpandedWhileAnyControlShows)
{
    build("/test_section");
    children[1]->showWindow(false);
    EXPECT_TRUE(dialog->isSectionExpanded());
    children[2]->showWindow(false);
    EXPECT_FALSE(dialog->isSectionExpanded());
}

TEST_F(SectionTest, AnAnimatedToggleIsIgnoredWhileOneRuns)
{
    build("/test_section");
    dialog->showWindow(true);
    dialog->toggleSection(true);
    // Taken right after the call, without spinning: the section already counts as collapsed, and
    // these positions must survive the second toggle.
    const std::vector<CPosition> collapsed = rects();
    EXPECT_FALSE(dialog->isSectionExpanded());
    dialog->toggleSection(true);
    EXPECT_FALSE(dialog->isSectionExpanded()) << "the second animated toggle waits for nothing";
    EXPECT_EQ(rects(), collapsed);
    ASSERT_TRUE(spinUntil([&] { return !dialog->toggled.empty(); }));
    EXPECT_EQ(dialog->toggled, (std::vector<bool>{true}));
    EXPECT_FALSE(dialog->isLocked());
}

TEST_F(SectionTest, ACollapsedDialogIsPlacedToFitOnceExpanded)
{
    build("/test_section");
    toggleAndSettle();
    // Collapsed, the rectangle ends at 600 + 380 = 980 and fits into 1000. Expanded it would be
    // 500 high and end at 1100, so it has to move up by 100, to 500.
    CPosition rect(0, 600, 400, 380);
    dialog->fitRect(rect, CPosition(0, 0, 1000, 1000), 0, 0);
    EXPECT_EQ(rect.top(), 500) << "room for the 120 pixels the section gives back";
}

}  // namespace

}  // namespace zad_poker_dialog_section_test
