/*
 * Checks the helpers that work on finished widgets: density lookup, scaling, centring, raising a
 * window, the required mark on labels and the choice of one button in a group. The first fixture
 * supplies the application and the test platform, and the scaling numbers build on the default
 * densities of 120 and 144 checked in the first test. The second fixture adds a parent window and
 * a form in which control library labels and buttons can be created.
 */
#include "utils/skinned/widget_helpers.h"

#include <memory>

#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include "scl/button.h"
#include "scl/font_description.h"
#include "scl/static.h"
#include "scl/widget_window.h"
#include "scl/window.h"
#include "tests/utils/skinned/temp_skin.h"
#include "tests/utils/skinned/test_widget_platform.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_widget_helpers_test
{

namespace
{

using namespace Poker::utils;
using zad::base::CStringUtf8;

// A size set in pixels leaves the font's point size at -1, which is how the two kinds of font can
// be told apart.
QFont pixelFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

class WidgetHelpersTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { skinned_test::ensureWidgetsApp(); }

    skinned_test::TestWidgetPlatform platform;
};

TEST_F(WidgetHelpersTest, DensitiesComeFromTheBaseSizeElseTheScreen)
{
    EXPECT_EQ(defaultBaseWidth(), 120);
    EXPECT_EQ(defaultBaseHeight(), 144) << "truncated";
    QWidget widget;
    EXPECT_EQ(baseWidth(&widget), 120);
    // Width and height are looked up separately: the width is now 96, while a height of 0 counts
    // as not given and falls back to 144.
    widget.setBaseSize(96, 0);
    EXPECT_EQ(baseWidth(&widget), 96);
    EXPECT_EQ(baseHeight(&widget), 144);
    EXPECT_EQ(baseWidth(nullptr), 120);
}

TEST_F(WidgetHelpersTest, AScaledDialogKeepsItsCentreAndForgetsItsDensity)
{
    QDialog dialog;
    dialog.setGeometry(100, 100, 400, 200);
    dialog.setBaseSize(96, 96);
    // 120 / 96 = 1.25, so 400 x 200 becomes 500 x 250. To keep the centre, the corner moves by
    // half the growth: 100 - 50 = 50 across and 100 - 25 = 75 down.
    const double factor = static_cast<double>(defaultBaseWidth()) / baseWidth(&dialog);
    ASSERT_DOUBLE_EQ(factor, 1.25);
    scaleWidget(&dialog, factor, factor, false);
    EXPECT_EQ(dialog.size(), QSize(500, 250));
    EXPECT_EQ(dialog.pos(), QPoint(50, 75));
    EXPECT_EQ(dialog.geometry().center(), QRect(100, 100, 400, 200).center());
    EXPECT_EQ(dialog.minimumSize(), QSize(500, 250)) << "the scaled size is fixed";
    // The base size of 96 is gone after scaling, so the width falls back to 120 and the factor to
    // 120 / 120 = 1. Without that, scaling again would enlarge the dialog a second time.
    EXPECT_EQ(baseWidth(&dialog), 120) << "a second scaling computes the factor 1";
    EXPECT_EQ(baseHeight(&dialog), 144);
}

TEST_F(WidgetHelpersTest, EveryWidgetBelowIsScaledOnce)
{
    QWidget root;
    root.setGeometry(10, 20, 300, 200);
    root.setFont(pixelFont(20));
    auto* child = new QWidget(&root);
    child->setGeometry(10, 10, 100, 40);
    child->setFont(pixelFont(10));
    auto* pointChild = new QWidget(&root);
    pointChild->setGeometry(0, 0, 10, 10);
    QFont points;
    points.setPointSize(12);
    pointChild->setFont(points);
    auto* grandchild = new QWidget(child);
    grandchild->setGeometry(4, 4, 20, 20);
    // Set explicitly because a widget without its own font inherits its parent's and would change
    // along with the child's.
    grandchild->setFont(pixelFont(10));
    auto* third = new QWidget(grandchild);
    third->setGeometry(2, 2, 10, 10);
    auto* fourth = new QWidget(third);
    fourth->setGeometry(1, 1, 4, 4);

    // Geometry is relative to the parent, so one multiplication per widget is right at any depth.
    // The grandchild's 4, 4, 20, 20 becomes 8, 12, 40, 60; scaling it twice would give an x of 16.
    // The root's position is multiplied too, from 10, 20 to 20, 60.
    scaleWidget(&root, 2.0, 3.0, true);
    EXPECT_EQ(root.geometry(), QRect(20, 60, 600, 600));
    EXPECT_EQ(child->geometry(), QRect(20, 30, 200, 120));
    EXPECT_EQ(grandchild->geometry(), QRect(8, 12, 40, 60));
    EXPECT_EQ(third->geometry(), QRect(4, 6, 20, 30));
    EXPECT_EQ(fourth->geometry(), QRect(2, 3, 8, 12));
    // Pixel sizes of the widget and its children: times the vertical factor, minus 1.
    EXPECT_EQ(root.font().pixelSize(), 59);
    EXPECT_EQ(child->font().pixelSize(), 29);
    EXPECT_EQ(grandchild->font().pixelSize(), 10) << "fonts further down are left";
    EXPECT_EQ(pointChild->font().pointSize(), 12) << "a font in points is left";
}

TEST_F(WidgetHelpersTest, CentredOnTheScreensAvailableArea)
{
    QWidget widget;
    widget.resize(200, 100);
    centerOnScreen(&widget);
    // The available area leaves out space taken by taskbars or docks, so its centre can differ
    // from that of the full screen.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(widget.geometry().center(), available.center());
}

TEST_F(WidgetHelpersTest, BringToFrontShowsAHiddenWindow)
{
    QWidget widget;
    widget.resize(50, 50);
    ASSERT_TRUE(widget.isHidden());
    bringToFront(&widget);
    EXPECT_FALSE(widget.isHidden());
    // The second case is a window that was shown and then minimized: the call has to drop that
    // state and set the active one.
    widget.setWindowState(Qt::WindowMinimized);
    bringToFront(&widget);
    EXPECT_FALSE(widget.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(widget.windowState() & Qt::WindowActive);
}

class ControlsTest : public WidgetHelpersTest
{
protected:
    void SetUp() override { parent.resize(300, 200); }
    Poker::scl::CPosition place(int y) const
    {
        Poker::scl::CPosition position(0, y, 80, 20);
        position.widthGiven = true;
        position.heightGiven = true;
        return position;
    }
    QWidget parent;
    // Takes the address of parent, which must therefore be declared first and is destroyed after
    // it.
    Poker::scl::CWidgetWindow form{&parent, false};
    Poker::scl::CFontDescription font;
};

TEST_F(ControlsTest, TheRequiredMarkIsAppendedOnce)
{
    const struct
    {
        const char* text;
        const char* after;
    } cases[] = {{"Name", "Name *"}, {"Name *", "Name *"}, {"*Name", "*Name"}, {"", " *"}, {"A*B", "A*B"}};
    // An asterisk anywhere in the text counts as the mark, so "*Name" and "A*B" stay as they are,
    // while an empty text becomes " *". The second call must change nothing.
    for (const auto& c : cases)
    {
        std::unique_ptr<Poker::scl::IStatic> label(Poker::scl::IStatic::createInstance(0, nullptr));
        label->create(&form, place(0), CStringUtf8(c.text), font, 0, 7);
        appendRequiredMark(label->staticWindow());
        EXPECT_EQ(std::string(label->staticWindow()->text().c_str()), c.after) << c.text;
        appendRequiredMark(label->staticWindow());
        EXPECT_EQ(std::string(label->staticWindow()->text().c_str()), c.after) << c.text;
    }
    std::unique_ptr<Poker::scl::IButton> button(Poker::scl::IButton::createInstance(0, nullptr, false, false));
    button->create(&form, place(30), "OK", font, 0, 8, nullptr, nullptr);
    appendRequiredMark(button->buttonWindow());
    EXPECT_EQ(std::string(button->buttonWindow()->text().c_str()), "OK") << "only labels";
    // Null is accepted and does nothing.
    appendRequiredMark(nullptr);
}

TEST_F(ControlsTest, OneButtonOfTheGroupShows)
{
    std::unique_ptr<Poker::scl::IButton> buttons[4];
    for (int i = 0; i < 4; ++i)
    {
        buttons[i].reset(Poker::scl::IButton::createInstance(0, nullptr, false, false));
        // Steps of 25 keep the buttons, 20 high, from overlapping.
        buttons[i]->create(&form, place(i * 25), "b", font, 0, 10 + i, nullptr, nullptr);
    }
    parent.show();
    // The index counts from 0 and the list ends at the null. Buttons 0 and 2 are hidden and button
    // 1 is shown; button 3 stands after the null and keeps its state.
    showOneButton(true, 1, {buttons[0].get(), buttons[1].get(), buttons[2].get(), nullptr, buttons[3].get()});
    EXPECT_TRUE(buttons[0]->buttonWindow()->isHidden());
    EXPECT_FALSE(buttons[1]->buttonWindow()->isHidden());
    EXPECT_TRUE(buttons[1]->buttonWindow()->isEnabled());
    // A button that is not chosen is disabled as well as hidden.
    EXPECT_FALSE(buttons[0]->buttonWindow()->isEnabled());
    EXPECT_TRUE(buttons[2]->buttonWindow()->isHidden());
    EXPECT_FALSE(buttons[3]->buttonWindow()->isHidden()) << "nothing after the null";
    EXPECT_TRUE(buttons[3]->buttonWindow()->isEnabled());

    // The choice moves to button 2 and button 1, shown until now, is hidden. The first argument
    // sets the enabled state of the chosen button and not whether it shows.
    showOneButton(false, 2, {buttons[0].get(), buttons[1].get(), buttons[2].get(), nullptr});
    EXPECT_FALSE(buttons[2]->buttonWindow()->isHidden());
    EXPECT_FALSE(buttons[2]->buttonWindow()->isEnabled()) << "shown as asked: disabled";
    EXPECT_TRUE(buttons[1]->buttonWindow()->isHidden());
}

}  // namespace

}  // namespace zad_widget_helpers_test
