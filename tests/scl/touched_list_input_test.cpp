// Kinetic scrolling and input of the Qt Widgets touched list: real presses, waits and drags on
// the view's viewport, the wheel, long presses and the painted bars.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGestureEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QScroller>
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
namespace zad_touched_list_input_test
{
namespace
{

using zad::base::CStringUtf8;

std::string pointText(const CPoint& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// An owner recording what the list reports, with a settable long-press answer.
class CRecordingOwner : public ITouchedListViewEvents
{
public:
    std::int32_t getCellCount(ITouchedListView*) override { return count; }
    void fillCell(ITouchedListView*, std::int32_t row, std::int32_t, bool, CTouchedListViewCellData& data) override
    {
        if (row == 0)
            data.control = control;
    }
    void onSelChange(ITouchedListView*, std::int32_t row, std::int32_t subCell) override
    {
        log.push_back("sel " + std::to_string(row) + "," + std::to_string(subCell));
    }
    void onCellClick(ITouchedListView* list, std::int32_t row, std::int32_t subCell, const CPoint& point) override
    {
        log.push_back("click " + std::to_string(row) + "," + std::to_string(subCell) + " at " + pointText(point));
        if (shrinkOnClick)
        {
            count = 1;
            list->refreshRows(-1);
        }
    }
    bool onCellTapAndHold(ITouchedListView*, std::int32_t row, std::int32_t subCell, const CPoint& point) override
    {
        log.push_back("hold " + std::to_string(row) + "," + std::to_string(subCell) + " at " + pointText(point));
        return holdAnswer;
    }

    std::int32_t count = 0;
    bool holdAnswer = false;
    bool shrinkOnClick = false;
    IWindow* control = nullptr;
    std::vector<std::string> log;
};

class TouchedListInput : public testing::Test
{
protected:
    static void SetUpTestSuite() { test::ensureApplication("test_scl_touched_list_input"); }

    ~TouchedListInput() override
    {
        list.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A 300 × 400 list of `count` rows of 40 pixels, active, its scroller set up.
    void make(std::int32_t count, bool systemBars = false, bool horizontal = false, std::int32_t rowHeight = 40)
    {
        owner.count = count;
        list.reset(ITouchedListView::createInstance(0, &owner, systemBars));
        list->setHorizontal(horizontal);
        list->cellLayout(CStringUtf8()).size = horizontal ? CSize(rowHeight, 400) : CSize(300, rowHeight);
        list->create(&form, CPosition(0, 0, 300, 400), CFontDescription(), 0, 7);
        parent.resize(300, 400);
        parent.show();
        parent.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
        // The scroller is set up on the next loop pass after the activation.
        for (int i = 0; i < 50 && !view()->listObject()->isScrollerSetUp(); ++i)
            QTest::qWait(5);
        ASSERT_TRUE(view()->listObject()->isScrollerSetUp());
        owner.log.clear();
    }

    QtTouchedListView* view() const { return dynamic_cast<CWidgetTouchedListView*>(list.get())->view(); }
    QWidget* viewport() const { return view()->viewport(); }

    // The list reads the pointer from the cursor: it is placed before every event.
    void press(const QPoint& at)
    {
        QCursor::setPos(viewport()->mapToGlobal(at));
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void move(const QPoint& to)
    {
        QCursor::setPos(viewport()->mapToGlobal(to));
        QMouseEvent event(QEvent::MouseMove, to, viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    }
    void release(const QPoint& at)
    {
        QCursor::setPos(viewport()->mapToGlobal(at));
        QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Drags from `from` by `dy` (or `dx`) in single-pixel steps, released at the end unless kept.
    void drag(const QPoint& from, int dx, int dy, bool keep = false)
    {
        press(from);
        const int steps = std::max(1, (std::max(std::abs(dx), std::abs(dy)) + 2) / 3);
        for (int i = 1; i <= steps; ++i)
        {
            // The scroller reports its moves on its frame ticks: a finger's pace.
            QTest::qWait(16);
            move(from + QPoint(dx * i / steps, dy * i / steps));
        }
        // A few ticks at the end point before the finger lifts (a loaded machine ticks late).
        QTest::qWait(60);
        if (!keep)
            release(from + QPoint(dx, dy));
    }
    void wheel(int delta)
    {
        QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
        event.setDelta(delta);
        event.setOrientation(Qt::Vertical);
        event.setScenePos(QPointF(50, 50));
        view()->scene()->sendEvent(view()->listObject(), &event);
    }
    // Until the scroller rests (a release may start a short fling first).
    void settle()
    {
        QScroller* scroller = QScroller::scroller(view()->listObject());
        for (int i = 0; i < 300 && scroller->state() != QScroller::Inactive; ++i)
            QTest::qWait(10);
    }
    double portY() const { return view()->port()->pos().y(); }
    int countOf(const std::string& line) const
    {
        return static_cast<int>(std::count(owner.log.begin(), owner.log.end(), line));
    }

    QWidget parent;
    CWidgetWindow form{&parent, false};
    CRecordingOwner owner;
    std::unique_ptr<ITouchedListView> list;
};

TEST_F(TouchedListInput, AHeldTapHighlightsAfter200MsAndReportsOnRelease)
{
    make(5);
    const QPoint onCell2(50, 2 * 40 + 13);
    press(onCell2);
    QtTouchedListViewCell* cell = view()->cells()[2];
    EXPECT_TRUE(cell->isTouched());
    EXPECT_FALSE(cell->isSelected());
    // The highlight comes with the delay's timer, however late a loaded machine runs it.
    EXPECT_TRUE(QTest::qWaitFor([cell] { return cell->isSelected(); }, 5000));
    EXPECT_TRUE(owner.log.empty());
    release(onCell2);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel 2,0", "click 2,0 at 50,13"}));
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_FALSE(cell->isTouched());
}

TEST_F(TouchedListInput, AQuickTapSelectsAndAReTapOnlyClicks)
{
    make(5);
    const QPoint onCell3(40, 3 * 40 + 5);
    press(onCell3);
    release(onCell3);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel 3,0", "click 3,0 at 40,5"}));
    EXPECT_TRUE(view()->cells()[3]->isSelected());
    owner.log.clear();
    press(onCell3);
    release(onCell3);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"click 3,0 at 40,5"}));
    EXPECT_EQ(list->selectedIndex(), 3);
    // The highlight timer of the quick tap fires after the release and selects nothing more.
    QTest::qWait(250);
    EXPECT_EQ(owner.log.size(), 1U);
}

TEST_F(TouchedListInput, SlidingOffCancelsAtTenPixelsNotAtNine)
{
    struct Case
    {
        int dy;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {9, {"sel 1,0", "click 1,0 at 60,10"}},
        {10, {"sel -1,-1"}},
        {-10, {"sel -1,-1"}},
        {60, {"sel -1,-1"}},
    };
    for (const Case& c : cases)
    {
        make(30);
        owner.log.clear();
        drag(QPoint(60, 40 + 10), 0, c.dy);
        settle();
        EXPECT_EQ(owner.log, c.log) << "drag by " << c.dy;
        EXPECT_EQ(view()->listObject()->pressedCell(), nullptr);
        for (QtTouchedListViewCell* cell : view()->cells())
            EXPECT_FALSE(cell->isTouched());
        list.reset();
    }
}

TEST_F(TouchedListInput, ALongDragClearsOnceAndMovesTheContent)
{
    make(30);
    // While a cell is pressed the content holds still.
    drag(QPoint(60, 300), 0, -8, true);
    EXPECT_NE(view()->listObject()->pressedCell(), nullptr);
    EXPECT_EQ(portY(), 0.0);
    release(QPoint(60, 292));
    settle();
    owner.log.clear();
    drag(QPoint(60, 300), 0, -120, true);
    // One clearing per drag, however many scroll steps follow.
    EXPECT_EQ(countOf("sel -1,-1"), 1);
    EXPECT_LT(portY(), 0.0);
    release(QPoint(60, 180));
    EXPECT_EQ(countOf("sel -1,-1"), 1);
    EXPECT_EQ(std::count_if(owner.log.begin(), owner.log.end(),
                            [](const std::string& line) { return line.rfind("click", 0) == 0; }),
              0);
    // The next drag clears once again.
    QTest::qWait(50);
    QScroller::scroller(view()->listObject())->stop();
    drag(QPoint(60, 300), 0, -40);
    EXPECT_EQ(countOf("sel -1,-1"), 2);
}

TEST_F(TouchedListInput, AHorizontalListIgnoresVerticalDragsForTheCancellation)
{
    make(5, false, true, 60);
    const QPoint onCell0(20, 100);
    drag(onCell0, 0, 15);
    settle();
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel 0,0", "click 0,0 at 20,100"}));
    owner.log.clear();
    drag(onCell0, 12, 0);
    settle();
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel -1,-1"}));
    const QScrollerProperties properties = QScroller::scroller(view()->listObject())->scrollerProperties();
    // The default overshoot option lets the content be pulled a third beyond its ends.
    EXPECT_DOUBLE_EQ(properties.scrollMetric(QScrollerProperties::OvershootDragDistanceFactor).toDouble(), 0.33);
    EXPECT_EQ(properties.scrollMetric(QScrollerProperties::VerticalOvershootPolicy)
                  .value<QScrollerProperties::OvershootPolicy>(),
              QScrollerProperties::OvershootAlwaysOff);
    EXPECT_EQ(properties.scrollMetric(QScrollerProperties::HorizontalOvershootPolicy)
                  .value<QScrollerProperties::OvershootPolicy>(),
              QScrollerProperties::OvershootAlwaysOn);
}

TEST_F(TouchedListInput, AReleaseWhileCellsSlideReportsNothing)
{
    make(5);
    // A refresh from row 0 with one more cell slides the rest down.
    owner.count = 6;
    list->refreshRows(0);
    ASSERT_TRUE(view()->anyCellAnimating());
    press(QPoint(50, 3 * 40 + 20));
    release(QPoint(50, 3 * 40 + 20));
    EXPECT_TRUE(owner.log.empty());
    for (QtTouchedListViewCell* cell : view()->cells())
    {
        EXPECT_FALSE(cell->isTouched());
        EXPECT_FALSE(cell->isSelected());
    }
    QTest::qWait(600);
}

TEST_F(TouchedListInput, DisorderlyInputReportsNoCellPastTheCount)
{
    make(5);
    // A release without a press, a right button, presses while nothing is pressed.
    release(QPoint(50, 50));
    QTest::mouseClick(viewport(), Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_TRUE(owner.log.empty());
    // A press on the empty area below the cells reports nothing on release.
    press(QPoint(50, 380));
    release(QPoint(50, 380));
    EXPECT_TRUE(owner.log.empty());
    // The owner shrinks the list between press and release.
    press(QPoint(50, 4 * 40 + 5));
    owner.count = 2;
    list->refreshRows(-1);
    release(QPoint(50, 4 * 40 + 5));
    EXPECT_TRUE(owner.log.empty());
    // The owner shrinks the list inside its click handler.
    owner.shrinkOnClick = true;
    press(QPoint(50, 40 + 5));
    release(QPoint(50, 40 + 5));
    // The refresh inside the click clears the selection past the new count.
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel 1,0", "click 1,0 at 50,5", "sel -1,-1"}));
    EXPECT_EQ(view()->cellCount(), 1);
    QTest::qWait(250);
}

TEST_F(TouchedListInput, LongPresses)
{
    struct Case
    {
        bool answer;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {true, {"hold 1,0 at 30,7"}},
        {false, {"hold 1,0 at 30,7", "sel 1,0", "click 1,0 at 30,7"}},
    };
    for (const Case& c : cases)
    {
        make(5);
        owner.holdAnswer = c.answer;
        const QPoint at(30, 40 + 7);
        press(at);
        QtTouchedListViewCell* cell = view()->cells()[1];
        ASSERT_TRUE(QTest::qWaitFor([cell] { return cell->isSelected(); }, 5000));
        // The long-press gesture as the recogniser delivers it, at the screen point.
        auto* gesture = new QTapAndHoldGesture(view()->listObject());
        gesture->setPosition(QPointF(viewport()->mapToGlobal(at)));
        QGestureEvent event(QList<QGesture*>{gesture});
        view()->scene()->sendEvent(view()->listObject(), &event);
        // An accepted long press ends the press; a refused one leaves it to the release.
        EXPECT_EQ(view()->listObject()->pressedCell() == nullptr, c.answer);
        release(at);
        EXPECT_EQ(owner.log, c.log) << "answer " << c.answer;
        list.reset();
        owner.log.clear();
    }
}

TEST_F(TouchedListInput, EmbeddedButtonsTakeTheirPressesAndLabelsScroll)
{
    // The controls are the form's; the list hands them back before it goes.
    auto* button = new QPushButton();
    button->resize(60, 20);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    CWidgetWindow buttonControl(button, false);
    owner.control = &buttonControl;
    make(5);
    ASSERT_NE(view()->cells()[0]->proxy(), nullptr);
    const QPoint onControl(150, 20);
    press(onControl);
    release(onControl);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(owner.log.empty());
    EXPECT_EQ(view()->listObject()->pressedCell(), nullptr);
    owner.control = nullptr;
    list->refreshRows(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete button;

    auto* label = new QLabel(QStringLiteral("name"));
    label->resize(60, 20);
    CWidgetWindow labelControl(label, false);
    owner.control = &labelControl;
    make(5);
    ASSERT_NE(view()->cells()[0]->proxy(), nullptr);
    press(onControl);
    release(onControl);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel 0,0", "click 0,0 at 150,20"}));
    owner.control = nullptr;
    list->refreshRows(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete label;
}

TEST_F(TouchedListInput, TheWheelStepsAQuarterOfItsDeltaClampedAtBothEnds)
{
    // 30 rows of 40 pixels in a 400 pixel list: the far end is at -800.
    make(30);
    struct Step
    {
        int delta;
        double y;
    };
    const std::vector<Step> steps = {
        {120, 0}, {-120, -30}, {-2, -32}, {-3, -35}, {0, -35}, {7, -34}, {-3200, -800}, {-120, -800}, {120, -770},
        {4000, 0},
    };
    for (const Step& step : steps)
    {
        wheel(step.delta);
        EXPECT_EQ(portY(), step.y) << "delta " << step.delta;
    }
    // A list shorter than its view does not move.
    make(3);
    wheel(-120);
    EXPECT_EQ(portY(), 0.0);
    wheel(120);
    EXPECT_EQ(portY(), 0.0);
}

TEST_F(TouchedListInput, PaintedBarsShowOnTheWheelAndFadeOut)
{
    make(30);
    QtTouchedListScrollBar* bar = view()->verticalBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->pos(), QPointF(300 - 7, 0));
    EXPECT_EQ(bar->boundingRect(), QRectF(0, 0, 7, 400));
    const QColor thumb(144, 144, 144);
    auto barPixel = [this](int y) {
        const QImage image = viewport()->grab().toImage();
        return image.pixelColor(296, y);
    };
    const QColor before = barPixel(30);
    wheel(-400);
    EXPECT_EQ(bar->barOpacity(), 1.0);
    // The thumb is 400 × 400/1200 ≈ 133 long and starts at 100 × 400/1200 ≈ 33.
    double start = 0;
    double length = 0;
    ASSERT_TRUE(bar->thumb(start, length));
    EXPECT_NEAR(start, 33.33, 0.01);
    EXPECT_NEAR(length, 133.33, 0.01);
    const QColor shown = barPixel(100);
    EXPECT_NE(shown, before);
    EXPECT_EQ(barPixel(20), before);
    EXPECT_EQ(barPixel(200), before);
    // After the fade nothing is painted.
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->barOpacity() == 0.0; }, 5000));
    EXPECT_EQ(barPixel(100), before);
}

TEST_F(TouchedListInput, ThumbGeometry)
{
    struct Case
    {
        std::int32_t rows;
        double portY;
        bool painted;
        double start;
        double length;
    };
    // Track 400; rows of 40.
    const std::vector<Case> cases = {
        {10, 0, true, 0, 400},          // exactly as tall as the track: full length
        {9, 0, false, 0, 0},            // shorter: nothing
        {20, 40, true, 0, 180},         // pulled beyond the start: shortened
        {20, -440, true, 220, 180},     // pulled beyond the end: cut at the end
        {1000, -39600, true, 393, 7},   // a long list keeps a 7 pixel thumb inside the track
        {1000, 0, true, 0, 7},
    };
    for (const Case& c : cases)
    {
        make(c.rows);
        view()->port()->setY(c.portY);
        double start = -1;
        double length = -1;
        EXPECT_EQ(view()->verticalBar()->thumb(start, length), c.painted) << c.rows << " rows at " << c.portY;
        if (c.painted)
        {
            EXPECT_NEAR(start, c.start, 0.01) << c.rows << " rows at " << c.portY;
            EXPECT_NEAR(length, c.length, 0.01) << c.rows << " rows at " << c.portY;
        }
    }
}

TEST_F(TouchedListInput, SystemScrollBarsFollowTheListAndTheListFollowsThem)
{
    make(30, true);
    EXPECT_EQ(view()->verticalBar(), nullptr);
    QTest::qWait(10);
    QScrollBar* bar = view()->verticalScrollBar();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 1200 - 400);
    EXPECT_EQ(view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The bar moves the list.
    bar->setValue(250);
    EXPECT_EQ(portY(), -250.0);
    // The wheel belongs to the bar in this mode: the list object leaves it alone.
    wheel(-120);
    EXPECT_EQ(portY(), -250.0);
    // A drag moves the list and the bar follows it.
    drag(QPoint(60, 300), 0, -60);
    settle();
    EXPECT_LT(portY(), -250.0);
    EXPECT_EQ(bar->value(), static_cast<int>(-portY()));
    // A short list shows no bar.
    make(5, true);
    QTest::qWait(10);
    EXPECT_EQ(view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(TouchedListInput, DeactivatingAHiddenViewReleasesTheScroller)
{
    make(5);
    press(QPoint(50, 45));
    // Still visible: the deactivation keeps the scroller.
    view()->listObject()->releaseScroller();
    EXPECT_TRUE(view()->listObject()->isScrollerSetUp());
    view()->hide();
    view()->listObject()->releaseScroller();
    EXPECT_FALSE(view()->listObject()->isScrollerSetUp());
    EXPECT_EQ(view()->listObject()->pressedCell(), nullptr);
    EXPECT_FALSE(view()->cells()[1]->isTouched());
    release(QPoint(50, 45));
    EXPECT_TRUE(owner.log.empty());
    // A second set-up connects once: one report per tap.
    view()->show();
    view()->listObject()->setupScroller();
    view()->listObject()->setupScroller();
    press(QPoint(50, 45));
    release(QPoint(50, 45));
    EXPECT_EQ(owner.log, (std::vector<std::string>{"sel 1,0", "click 1,0 at 50,5"}));
}

}  // namespace
}  // namespace zad_touched_list_input_test

}  // namespace Poker::scl
