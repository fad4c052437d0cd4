/*
 * Tests how the widget back end of the windows maps its calls onto real Qt widgets: style sheets,
 * geometry, visibility, focus, stacking, titles, grabbing and scrolling. Most tests bind a window
 * object to a bare QWidget, drive it through the window's methods and read the result back from
 * the widget, so both sides are checked. Two small subclasses replace the hover state, the sheet
 * text or the reported frame, so that no pointer or window manager is needed. The suite's set-up
 * asks for the application first, because Qt widgets cannot be built without one.
 */
#include "scl/widget_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QQuickItem>
#include <QScrollArea>
#include <QScroller>
#include <QScrollerProperties>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>

#include "scl/image.h"
#include "scl/quick_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_widget_window_test
{
namespace
{

using zad::base::CStringUtf8;

class WidgetWindow : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    // Runs after the test body's locals are gone. It delivers the pending deleteLater() requests,
    // which no event loop would otherwise handle here, so that no widget outlives its test into
    // the next one.
    ~WidgetWindow() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static std::string objectName(const QObject* object) { return object->objectName().toStdString(); }
};

// A window in a chosen state, with a settable style sheet of its own.
class CStateWindow : public CWidgetWindow
{
public:
    using CWidgetWindow::CWidgetWindow;
    bool isHovered() const override { return hovered; }
    // An empty own sheet means "use the real one", so one window can serve both the colour checks
    // and the raw sheet cases.
    CStringUtf8 buildStyleSheet() const override
    {
        return ownSheet.empty() ? CWidgetWindow::buildStyleSheet() : ownSheet;
    }
    // Setting this refreshes nothing by itself: a test calls applyTextColor() afterwards to have
    // the sheet built again.
    bool hovered = false;
    CStringUtf8 ownSheet;
};

// A top-level window framed like a desktop window: 8 pixels each side and below, a 23-pixel
// title bar.
class CFramedWindow : public CWidgetWindow
{
public:
    using CWidgetWindow::CWidgetWindow;
    CPosition clientRect() const override
    {
        const CPosition inner = CWidgetWindow::clientRect();
        return CPosition(0, 0, inner.width, inner.height);
    }
    // Reports 16 pixels more width and 39 more height than the widget has, while clientRect()
    // keeps the widget's own size. The difference between the two is the frame that
    // setWindowRect() has to take off.
    CPosition windowRect() const override
    {
        const QWidget* w = widget();
        return CPosition(w->x(), w->y(), w->width() + 16, w->height() + 39);
    }
};

TEST_F(WidgetWindow, StyleSheetCarriesTheStateFontColourAndIsClosedWhenApplied)
{
    auto* label = new QLabel();
    CStateWindow window;
    window.setObject(label, 3);
    // The sheet is addressed to the object's name, so the expected text is built from the name the
    // label has once it is bound.
    const std::string selector = "*#" + objectName(label);
    EXPECT_EQ(label->styleSheet().toStdString(), selector + " { color: rgba( 0, 0, 0, 1 ); }");
    // The window's own sheet text stays open, without the last brace; the brace is added only to
    // what the label receives.
    EXPECT_EQ(std::string(window.styleSheet().c_str()), selector + " { color: rgba( 0, 0, 0, 1 );");

    CFontDescription hover;
    hover.setColor(QColor(255, 0, 0, 128));
    window.setHoverFont(hover);
    // A hover font set while the window is not hovered leaves the applied colour alone.
    EXPECT_EQ(label->styleSheet().toStdString(), selector + " { color: rgba( 0, 0, 0, 1 ); }");
    window.hovered = true;
    window.applyTextColor();
    // Alpha is written as a fraction: 128 / 255 = 0.50196..., printed with 13 decimals.
    EXPECT_EQ(label->styleSheet().toStdString(), selector + " { color: rgba( 255, 0, 0, 0.5019607843137 ); }");

    // Outer white space is trimmed, an open block gets its closing brace, and text without a block
    // passes unchanged. The rows share one label and run in order: the last expects the "QLabel"
    // left by the row before it, so they cannot be reordered freely.
    struct Case
    {
        const char* built;
        const char* applied;
    } const cases[] = {
        {"  *#x { color: red; }\n", "*#x { color: red; }"},
        {"*#x { color: red; border: none;", "*#x { color: red; border: none; }"},
        {"QLabel", "QLabel"},
        {" \t\r\n", "QLabel"},  // nothing to apply: the sheet before stays
    };
    for (const Case& c : cases)
    {
        window.ownSheet = c.built;
        window.applyTextColor();
        EXPECT_EQ(label->styleSheet().toStdString(), c.applied) << c.built;
    }
}

TEST_F(WidgetWindow, AnUnchangedStyleSheetIsNotAppliedAgain)
{
    // Qt re-polishes a widget on every sheet it is given: a relayout setting fonts on every
    // control of a form would re-polish each of them several times per size step.
    class CStyleChanges : public QObject
    {
    public:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::StyleChange)
                ++count;
            // False lets the event go on to the label; the filter only counts.
            return false;
        }
        int count = 0;
    };
    QWidget parent;
    auto* label = new QLabel(&parent);
    CStateWindow window;
    window.setObject(label, 3);
    // Polished before the filter is installed, so that the label's first polish is not counted as
    // a change.
    label->ensurePolished();
    CStyleChanges changes;
    label->installEventFilter(&changes);

    CFontDescription font;
    font.setPointSize(14.0);
    window.setFont(font);
    window.setTextMargins(CMargins{1, 2, 3, 4});
    // Size and margins changed but the colour did not, so the sheet text is the same and is not
    // set again. The pixel size below shows that the font still reached the label, by a way other
    // than the sheet.
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(label->font().pixelSize(), 18);

    font.setColor(QColor(0, 0, 255));
    window.setFont(font);
    // Only "more than none" is asked, as the number of style events Qt sends for one new sheet is
    // not the point here.
    EXPECT_GT(changes.count, 0);
    EXPECT_NE(label->styleSheet().indexOf(QStringLiteral("rgba( 0, 0, 255, 1 )")), -1);
}

TEST_F(WidgetWindow, ChildGeometryHasNoFrameAndTopLevelFrameIsKept)
{
    QWidget parent;
    parent.resize(400, 300);
    auto* child = new QWidget(&parent);
    CWidgetWindow window(child, false);
    // The x of 200 is the centre of a 100-pixel width, so the left edge lands at 200 - 50 = 150; y
    // is anchored at its start and stays 40.
    window.setWindowRect(CPosition(200, 40, 100, 50, CPosition::kAnchorCentre, CPosition::kAnchorStart));
    EXPECT_EQ(child->geometry(), QRect(150, 40, 100, 50));
    EXPECT_EQ(window.clientRect(), CPosition(0, 0, 100, 50));
    EXPECT_EQ(window.windowRect(), CPosition(150, 40, 100, 50));
    EXPECT_EQ(window.nativeFrameRect(), window.windowRect());

    QWidget top;
    CFramedWindow framed(&top, false);
    // The rectangle given is the outer one: 316 - 16 = 300 and 239 - 39 = 200 are left for the
    // widget, while the position is the frame's corner and is passed on as it is.
    framed.setWindowRect(CPosition(100, 50, 316, 239));
    EXPECT_EQ(top.pos(), QPoint(100, 50));
    EXPECT_EQ(top.size(), QSize(300, 200));
}

TEST_F(WidgetWindow, UpdatesLockAndVisibilityFollowTheWidgetsOwnState)
{
    QWidget parent;
    auto* child = new QWidget(&parent);
    CWidgetWindow window(child, false);
    // Locking does not nest: two locks are undone by the single unlock below.
    window.lockUpdates(true);
    window.lockUpdates(true);
    EXPECT_FALSE(child->updatesEnabled());
    window.lockUpdates(false);
    EXPECT_TRUE(child->updatesEnabled());

    // A child counts as visible while it is not hidden itself, whatever its parent.
    EXPECT_FALSE(parent.isVisible());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isHidden());
    window.showWindow(false);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.isHidden());
    window.showWindow(true);
    EXPECT_TRUE(window.isVisible());

    // The parent was never shown. As a top-level window it therefore counts as not visible,
    // although its child above does.
    CWidgetWindow top(&parent, false);
    EXPECT_FALSE(top.isVisible());
    EXPECT_TRUE(top.isTopLevel());
    EXPECT_FALSE(window.isTopLevel());
}

TEST_F(WidgetWindow, TabStopKeepsTheOtherFocusBits)
{
    QWidget widget;
    widget.setFocusPolicy(Qt::StrongFocus);
    CWidgetWindow window(&widget, false);
    EXPECT_TRUE(window.isTabStop());
    window.setTabStop(false);
    // Compared as an int because StrongFocus without the tab bit has no enumerator of its own: 11
    // & ~1 = 10. Keeping the other bits is what lets setTabStop(true) restore the full policy.
    EXPECT_EQ(static_cast<int>(widget.focusPolicy()), Qt::StrongFocus & ~Qt::TabFocus);
    EXPECT_FALSE(window.isTabStop());
    window.setTabStop(true);
    EXPECT_EQ(widget.focusPolicy(), Qt::StrongFocus);
}

TEST_F(WidgetWindow, StackingAndParentsOnlyBetweenWidgets)
{
    QWidget parent;
    auto* first = new QWidget(&parent);
    auto* second = new QWidget(&parent);
    CWidgetWindow parentWindow(&parent, false);
    CWidgetWindow firstWindow(first, false);
    CWidgetWindow secondWindow(second, false);
    QQuickItem item;
    CQuickWindow quick(&item, false);

    // The order of a parent's children is their stacking order, lowest first. A window of the
    // other back end is no sibling, so the first call leaves the widget at index 1; the second
    // moves it below its sibling, to 0.
    secondWindow.stackUnder(&quick);
    EXPECT_EQ(parent.children().indexOf(second), 1);
    secondWindow.stackUnder(&firstWindow);
    EXPECT_EQ(parent.children().indexOf(second), 0);

    // The very wrapper bound to the parent widget is expected back, not merely one for the same
    // widget.
    EXPECT_EQ(firstWindow.parentWindow(false), &parentWindow);
    EXPECT_EQ(parentWindow.parentWindow(true), nullptr);
    EXPECT_TRUE(parentWindow.isAncestorOf(&firstWindow));
    EXPECT_FALSE(parentWindow.isAncestorOf(&quick));

    // A window of the other back end has no widget: the widget leaves its parent.
    QPointer<QWidget> guard(first);
    firstWindow.setParentWindow(&quick);
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_EQ(firstWindow.parentWindow(false), nullptr);
    // Besides checking the way back, this returns the widget to the parent on the stack, which
    // deletes it at the end of the test.
    firstWindow.setParentWindow(&parentWindow);
    EXPECT_EQ(first->parentWidget(), &parent);
}

TEST_F(WidgetWindow, TitleIsTheDisplayText)
{
    QWidget widget;
    CWidgetWindow window(&widget, false);
    // Set before the text, which is then stored in capitals: getText() gives back the capitals
    // too, not the string passed in. Cyrillic letters show that the conversion works on characters
    // rather than bytes.
    window.setUpperCase(true);
    window.setText("Стол 5");
    EXPECT_EQ(widget.windowTitle(), QString::fromUtf8("СТОЛ 5"));
    CStringUtf8 text;
    window.getText(text);
    EXPECT_STREQ(text.c_str(), "СТОЛ 5");
}

TEST_F(WidgetWindow, GrabRendersIntoANewOrAGivenPicture)
{
    QWidget widget;
    widget.resize(20, 10);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::red);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
    CWidgetWindow window(&widget, false);

    // Not shown yet: the whole widget, exactly its size.
    EXPECT_EQ(window.windowRect(), CPosition(0, 0, 20, 10));
    // An empty picture takes the widget's size; the last pixel (19, 9) shows that it is filled
    // right to the corner.
    CImage image;
    ASSERT_TRUE(window.grab(image, CPoint(0, 0)));
    EXPECT_EQ(image.size(), CSize(20, 10));
    EXPECT_EQ(image.pixmap().toImage().pixelColor(19, 9), QColor(Qt::red));

    // A picture that already has a size keeps it, and the point is where the widget's corner goes.
    // Drawn at x = 10, the 20-pixel widget covers columns 10 to 29, so column 5 stays transparent
    // and column 15 is red.
    CImage wider(30, 10);
    ASSERT_TRUE(window.grab(wider, CPoint(10, 0)));
    const QImage pixels = wider.pixmap().toImage();
    EXPECT_EQ(pixels.pixelColor(5, 5).alpha(), 0);
    EXPECT_EQ(pixels.pixelColor(15, 5), QColor(Qt::red));

    CWidgetWindow unbound;
    EXPECT_FALSE(unbound.grab(image, CPoint(0, 0)));
}

TEST_F(WidgetWindow, KineticScrollingMetrics)
{
    struct Case
    {
        bool touch;
        int overshootMode;
        double overshoot;
    } const cases[] = {{false, 2, 0.33}, {true, 0, 0.0}};
    for (const Case& c : cases)
    {
        // A new area for each row, so that no metrics carry over from the row before.
        QScrollArea area;
        setupKineticScrolling(area.viewport(), c.touch, c.overshootMode);
        // Asked before QScroller::scroller(), which creates a scroller where there is none and
        // would hide a missing set-up.
        ASSERT_TRUE(QScroller::hasScroller(area.viewport()));
        const QScrollerProperties properties = QScroller::scroller(area.viewport())->scrollerProperties();
        EXPECT_DOUBLE_EQ(properties.scrollMetric(QScrollerProperties::DecelerationFactor).toDouble(), 0.05);
        EXPECT_DOUBLE_EQ(properties.scrollMetric(QScrollerProperties::MaximumVelocity).toDouble(), 0.635);
        EXPECT_DOUBLE_EQ(properties.scrollMetric(QScrollerProperties::SnapPositionRatio).toDouble(), 0.93);
        EXPECT_DOUBLE_EQ(properties.scrollMetric(QScrollerProperties::OvershootDragDistanceFactor).toDouble(),
                         c.overshoot);
        EXPECT_DOUBLE_EQ(properties.scrollMetric(QScrollerProperties::OvershootScrollDistanceFactor).toDouble(),
                         c.overshoot);
        EXPECT_EQ(properties.scrollMetric(QScrollerProperties::ScrollingCurve).value<QEasingCurve>().type(),
                  QEasingCurve::OutExpo);
        const QVariant policy = properties.scrollMetric(QScrollerProperties::VerticalOvershootPolicy);
        // The metric is a QVariant, so the type stored in it is checked as well as the value.
        EXPECT_EQ(policy.userType(), overshootPolicyTypeId());
        EXPECT_EQ(policy.value<QScrollerProperties::OvershootPolicy>(), QScrollerProperties::OvershootAlwaysOn);
        // Takes the gesture off while the viewport still exists; the area is destroyed at the end
        // of this pass.
        QScroller::ungrabGesture(area.viewport());
    }
}

TEST_F(WidgetWindow, CompiledInResourcesAreRegistered)
{
    // Called before the look-ups below, whose ":/" paths are served from registered resources and
    // not from the disk.
    EXPECT_EQ(registerControlLibraryResources(), 1);
    EXPECT_TRUE(QFile::exists(":/private/images/circle-arrow.svg"));
    CImage arrow;
    EXPECT_TRUE(arrow.load(":/private/images/circle-arrow.svg"));
    EXPECT_TRUE(arrow.isSvg());
}

TEST_F(WidgetWindow, LastOwnedWindowFollowsTransientParents)
{
    QWindow owner;
    QWindow dialog;
    QWindow box;
    QWindow stranger;
    // The windows form a chain, owner to dialog to box, so the search from the owner has to go
    // down two levels. A window that owns nothing is its own answer, and null gives null.
    dialog.setTransientParent(&owner);
    box.setTransientParent(&dialog);
    owner.create();
    dialog.create();
    box.create();
    stranger.create();
    EXPECT_EQ(findLastOwnedWindow(&owner), &box);
    EXPECT_EQ(findLastOwnedWindow(&dialog), &box);
    EXPECT_EQ(findLastOwnedWindow(&stranger), &stranger);
    EXPECT_EQ(findLastOwnedWindow(nullptr), nullptr);
}

TEST_F(WidgetWindow, UnboundWindowAnswersNeutrally)
{
    CWidgetWindow window;
    EXPECT_EQ(window.widget(), nullptr);
    EXPECT_EQ(window.clientRect(), CPosition());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.styleSheet().empty());
    // These four calls have no result to compare: the test is that they return with no widget
    // behind them. close() then reports that nothing was closed.
    window.setWindowRect(CPosition(1, 2, 3, 4));
    window.showWindow(true);
    window.lockUpdates(true);
    window.applyTextColor();
    EXPECT_FALSE(window.close());
}

}  // namespace
}  // namespace zad_widget_window_test

}  // namespace Poker::scl
