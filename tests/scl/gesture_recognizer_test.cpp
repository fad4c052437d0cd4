/*
 * Checks swipe and tap-and-hold recognition at two levels. The first tests hand mouse, touch and
 * timer events straight to recognize() and compare the result of each step, with the gesture
 * object carrying the state from one step to the next. The last two send mouse events to a shown
 * form's widget through QApplication, so a drag has to travel through Qt's event delivery before
 * it reaches onSwipe. A sequence begins with a press or a touch begin, and the tap-and-hold
 * gesture is reset before it is used again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QMouseEvent>
#include <QScreen>
#include <QTapAndHoldGesture>
#include <QTest>
#include <QThread>
#include <QTimerEvent>

#include <memory>
#include <vector>

#include "form_support.h"
#include "scl/qt_gesture_recognizer.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_gesture_recognizer_test
{
namespace
{

using R = QGestureRecognizer;

// Leaves no queued work behind, so that one test's leftovers do not run inside the next.
class GestureRecognizers : public testing::Test
{
protected:
    static void SetUpTestSuite() { test::ensureApplication("test_scl_gesture_recognizer"); }
    void TearDown() override
    {
        QCoreApplication::processEvents();
        // Deferred deletes are asked for by type, because processEvents outside a running event
        // loop cannot be relied on to carry them out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QMouseEvent mouse(QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // Local, window and screen positions are the same point, so the result does not depend on
        // which of them a recognizer reads.
        return QMouseEvent(type, QPointF(global), QPointF(global), QPointF(global), button, buttons, Qt::NoModifier);
    }
};

// One step of a mouse table: the event and the result it must give.
struct Step
{
    QEvent::Type type;
    int x;
    int y;
    // The button that changed, as opposed to those held after the event. A move changes none, so
    // it has NoButton here even while dragging.
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    // Kept as an int because a recognizer result is a set of flags.
    int result;
};

TEST_F(GestureRecognizers, SwipeSteps)
{
    constexpr auto L = Qt::LeftButton;
    constexpr auto N = Qt::NoButton;
    const auto press = QEvent::MouseButtonPress;
    const auto move = QEvent::MouseMove;
    const auto release = QEvent::MouseButtonRelease;
    // In "turn", y goes from 100 down to 103 and comes back 5 to 98, which is within the
    // allowance. The next move to 88 goes further back, so the vertical direction becomes Up and
    // the gesture is cancelled, while x has kept going right. In "turn back left" the 60 pixels
    // back from 240 to 300 do the same on the horizontal axis.
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        // The directions are those left after the last step, and a cancel does not clear them:
        // "turn" ends cancelled and still reports Right and Up.
        QSwipeGesture::SwipeDirection horizontal;
        QSwipeGesture::SwipeDirection vertical;
    } cases[] = {
        // 50 pixels are not a step; 51 are.
        {"threshold",
         {{press, 100, 100, L, L, R::MayBeGesture},
          {move, 150, 100, N, L, R::MayBeGesture},
          {move, 151, 100, N, L, R::TriggerGesture}},
         QSwipeGesture::Right,
         QSwipeGesture::NoDirection},
        // A short click of a gesture never triggered is cancelled.
        {"short click", {{press, 100, 100, L, L, R::MayBeGesture}, {release, 110, 100, L, N, R::CancelGesture}},
         QSwipeGesture::NoDirection,
         QSwipeGesture::NoDirection},
        // Up to 6 pixels back on an axis keep its direction; more turn it and cancel.
        {"turn",
         {{press, 100, 100, L, L, R::MayBeGesture},
          {move, 160, 103, N, L, R::TriggerGesture},
          {move, 220, 98, N, L, R::TriggerGesture},
          {move, 280, 88, N, L, R::CancelGesture}},
         QSwipeGesture::Right,
         QSwipeGesture::Up},
        {"turn back left",
         {{press, 300, 100, L, L, R::MayBeGesture},
          {move, 240, 100, N, L, R::TriggerGesture},
          {move, 300, 100, N, L, R::CancelGesture}},
         QSwipeGesture::Right,
         QSwipeGesture::NoDirection},
        // Moves without exactly the left button are not a swipe.
        {"hover", {{move, 300, 100, N, N, R::Ignore}, {move, 400, 100, N, Qt::RightButton, R::Ignore}},
         QSwipeGesture::NoDirection,
         QSwipeGesture::NoDirection},
        {"second button while tracking",
         {{press, 100, 100, L, L, R::MayBeGesture},
          {move, 160, 100, N, L | Qt::RightButton, R::CancelGesture}},
         QSwipeGesture::NoDirection,
         QSwipeGesture::NoDirection},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new recognizer and gesture for each case, so no tracking or direction carries over.
        QtGestureRecognizer recognizer;
        // The caller owns what create returns, hence the unique_ptr. There is no target widget,
        // and the swipe recognizer has to work without one.
        std::unique_ptr<QGesture> state(recognizer.create(nullptr));
        auto* swipe = qobject_cast<QtSwipeGesture*>(state.get());
        ASSERT_NE(swipe, nullptr);
        EXPECT_FALSE(swipe->isTracking());
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            const Step& s = c.steps[i];
            QMouseEvent event = mouse(s.type, QPoint(s.x, s.y), s.button, s.buttons);
            EXPECT_EQ(static_cast<int>(recognizer.recognize(swipe, nullptr, &event)), s.result) << "step " << i;
            // Checked after each step, since a hot spot would influence which widget Qt delivers
            // the gesture to.
            EXPECT_FALSE(swipe->hasHotSpot());
        }
        EXPECT_EQ(swipe->horizontalDirection(), c.horizontal);
        EXPECT_EQ(swipe->verticalDirection(), c.vertical);
    }
}

TEST_F(GestureRecognizers, SwipeRecordsItsStepsAndCancelsAfterAPause)
{
    QtGestureRecognizer recognizer;
    std::unique_ptr<QGesture> state(recognizer.create(nullptr));
    auto* swipe = static_cast<QtSwipeGesture*>(state.get());
    QMouseEvent press = mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    recognizer.recognize(swipe, nullptr, &press);
    // Straight down by 100 pixels, well over the step threshold, so this single move triggers.
    QMouseEvent step = mouse(QEvent::MouseMove, QPoint(100, 200), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(static_cast<int>(recognizer.recognize(swipe, nullptr, &step)), R::TriggerGesture);
    EXPECT_EQ(swipe->startPosition(), QPoint(100, 100));
    EXPECT_EQ(swipe->lastPosition(), QPoint(100, 200));
    // Angles run counterclockwise from the positive x axis, which puts straight down at 270 and
    // not at 90.
    EXPECT_DOUBLE_EQ(swipe->swipeAngle(), 270.0);  // downwards on the screen
    // The time between press and move depends on the machine, so only a lower bound can be
    // checked.
    EXPECT_GT(swipe->velocity(), 0.9);
    EXPECT_EQ(swipe->verticalDirection(), QSwipeGesture::Down);

    // Sleeps past the longest allowed pause with 60 ms to spare. The late move is another 100
    // pixels in the same direction and would count as a step if it came in time, so only the pause
    // can explain the cancel.
    QThread::msleep(QtGestureRecognizer::kLongestPauseMs + 60);
    QMouseEvent late = mouse(QEvent::MouseMove, QPoint(100, 300), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(static_cast<int>(recognizer.recognize(swipe, nullptr, &late)), R::CancelGesture);
    EXPECT_FALSE(swipe->isTracking());
}

// One gesture goes through three rounds of press, move and timer expiry with a reset after each,
// and then through a release and a stray move. The timer events are made by hand, so the test does
// not wait for the real hold time.
TEST_F(GestureRecognizers, TapAndHold)
{
    QWidget target;
    QtTapAndHoldGestureRecognizer recognizer;
    std::unique_ptr<QGesture> state(recognizer.create(&target));
    // Creating the gesture has a side effect on its target: touch events are switched on, without
    // which Qt would not send the widget any.
    EXPECT_TRUE(target.testAttribute(Qt::WA_AcceptTouchEvents));
    auto* gesture = qobject_cast<QTapAndHoldGesture*>(state.get());
    ASSERT_NE(gesture, nullptr);
    // The running timer's id is kept as a dynamic property of the gesture. A property that is not
    // set converts to 0, so 0 stands for no timer.
    auto timerId = [&] { return gesture->property("sclTapAndHoldTimerId").toInt(); };

    // The offsets from the press at (100, 100) show how distance is measured. (40, 0) holds while
    // (20, 21) does not, although its straight length is only 29. What counts is the sum of both
    // axes: 40 is still a hold, 41 is not.
    const struct
    {
        QPoint moveTo;
        bool holds;
    } cases[] = {{QPoint(140, 100), true}, {QPoint(120, 121), false}, {QPoint(100, 100), true}};
    for (const auto& c : cases)
    {
        // The right button starts a hold here and the left one does below, so the recognizer must
        // accept both.
        QMouseEvent press = mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::RightButton, Qt::RightButton);
        EXPECT_EQ(static_cast<int>(recognizer.recognize(gesture, &target, &press)), R::MayBeGesture);
        EXPECT_EQ(gesture->position(), QPointF(100, 100));
        EXPECT_EQ(gesture->hotSpot(), QPointF(100, 100));
        // The made-up timer events below are built from this id, so the round is pointless without
        // a running timer.
        ASSERT_NE(timerId(), 0);
        QMouseEvent move = mouse(QEvent::MouseMove, c.moveTo, Qt::NoButton, Qt::RightButton);
        EXPECT_EQ(static_cast<int>(recognizer.recognize(gesture, &target, &move)),
                  static_cast<int>(c.holds ? R::MayBeGesture : R::CancelGesture));
        // Someone else's timer is not the hold.
        QTimerEvent foreign(timerId() + 1000);
        EXPECT_EQ(static_cast<int>(recognizer.recognize(gesture, gesture, &foreign)), R::Ignore);
        // Passed with the gesture as the watched object, as for a timer that runs on the gesture
        // itself. The expected result is the same in all three rounds, including the one whose
        // move was cancelled.
        QTimerEvent expired(timerId());
        EXPECT_EQ(static_cast<int>(recognizer.recognize(gesture, gesture, &expired)),
                  R::FinishGesture | R::ConsumeEventHint);
        EXPECT_EQ(timerId(), 0);
        // Puts the gesture back to its starting state before the next press.
        recognizer.reset(gesture);
    }

    // A release ends it; reset forgets the position and the timer.
    QMouseEvent press = mouse(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    recognizer.recognize(gesture, &target, &press);
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(static_cast<int>(recognizer.recognize(gesture, &target, &release)), R::CancelGesture);
    recognizer.reset(gesture);
    EXPECT_EQ(timerId(), 0);
    // A null point, so the old press position cannot leak into the next hold.
    EXPECT_EQ(gesture->position(), QPointF());
    // With no hold running a move is cancelled, unlike in the swipe recognizer, which ignores a
    // hovering move.
    QMouseEvent stray = mouse(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(static_cast<int>(recognizer.recognize(gesture, &target, &stray)), R::CancelGesture) << "no hold is running";
}

TEST_F(GestureRecognizers, TouchHoldFollowsOneFinger)
{
    QWidget target;
    QtTapAndHoldGestureRecognizer recognizer;
    std::unique_ptr<QGesture> state(recognizer.create(&target));
    auto* gesture = static_cast<QTapAndHoldGesture*>(state.get());
    // Builds a touch point whose local and screen positions agree. The start is kept apart from
    // the current position, because the distance moved is the difference between them.
    auto point = [](int id, QPointF start, QPointF now) {
        QTouchEvent::TouchPoint p(id);
        p.setStartScreenPos(start);
        p.setStartPos(start);
        p.setPos(now);
        p.setScreenPos(now);
        return p;
    };
    QTouchEvent begin(QEvent::TouchBegin, nullptr, Qt::NoModifier, Qt::TouchPointPressed,
                      {point(1, QPointF(50, 60), QPointF(50, 60))});
    EXPECT_EQ(static_cast<int>(recognizer.recognize(gesture, &target, &begin)), R::MayBeGesture);
    EXPECT_EQ(gesture->position(), QPointF(50, 60));
    // Moved by (20, 20), a sum of 40, which is the furthest that still holds for the mouse as
    // well.
    QTouchEvent near(QEvent::TouchUpdate, nullptr, Qt::NoModifier, Qt::TouchPointMoved,
                     {point(1, QPointF(50, 60), QPointF(70, 80))});
    EXPECT_EQ(static_cast<int>(recognizer.recognize(gesture, &target, &near)), R::MayBeGesture);
    // The first finger is back at its start, so distance cannot be the reason for the cancel; the
    // second finger is.
    QTouchEvent twoFingers(QEvent::TouchUpdate, nullptr, Qt::NoModifier, Qt::TouchPointMoved,
                           {point(1, QPointF(50, 60), QPointF(50, 60)), point(2, QPointF(90, 60), QPointF(90, 60))});
    EXPECT_EQ(static_cast<int>(recognizer.recognize(gesture, &target, &twoFingers)), R::CancelGesture);
    recognizer.reset(gesture);
}

// A form that records its swipes.
class CSwipeForm : public test::CRecordingForm
{
public:
    void onSwipe(const CPoint& start, std::int32_t direction, const CPoint& end, std::int32_t reverse, double dx,
                 double dy) override
    {
        swipes.push_back({start, direction, end, reverse, dx, dy});
    }
    // Filled by position in onSwipe, so the order of the members must stay that of the hook's
    // parameters.
    struct Swipe
    {
        CPoint start;
        std::int32_t direction;
        CPoint end;
        std::int32_t reverse;
        double dx;
        double dy;
    };
    std::vector<Swipe> swipes;
};

TEST_F(GestureRecognizers, AWidgetsFormGetsFinishedSwipesWithEdgeCodes)
{
    CSwipeForm form;
    form.createTopLevel(nullptr);
    // Large enough to contain all the points dragged below.
    form.setFormRect(0, 0, 600, 400);
    form.setSwipeEnabled(true);
    form.showWindow(true);
    auto* widget = qobject_cast<QWidget*>(form.object());
    ASSERT_NE(widget, nullptr);
    // Delivery is synchronous and goes through QApplication, where Qt filters events for gestures.
    // Calling the widget's handlers directly would bypass that.
    auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPoint global = widget->mapToGlobal(local);
        QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    // The way is split in two moves, so a drag from 100 to 300 makes steps of 100 pixels, each
    // over the 50 pixel threshold. The release finishes the swipe, and the event loop is run once
    // for anything queued.
    auto drag = [&](QPoint from, QPoint to) {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
    };

    drag(QPoint(100, 100), QPoint(300, 100));
    // Stops the test here if no swipe arrived, since the lines below index into the list.
    ASSERT_EQ(form.swipes.size(), 1u);
    // The codes are bits that add up over the axes. Right is 1 and its reverse, left, is 2. The
    // diagonal drag further down gives 10, which is left 2 plus up 8, and its reverse 5 is right 1
    // plus down 4.
    EXPECT_EQ(form.swipes[0].direction, 1);
    EXPECT_EQ(form.swipes[0].reverse, 2);
    EXPECT_EQ(form.swipes[0].start.x, 100);
    EXPECT_EQ(form.swipes[0].end.x, 300);
    const QScreen* screen = widget->screen();
    // Distances arrive in millimetres. At 96 dots per inch there are about 3.78 pixels to a
    // millimetre, so 200 pixels come to about 52.9. If the screen reports no density, the plain
    // pixel count is expected.
    const double perMm = screen->physicalDotsPerInchX() / 25.4;
    EXPECT_NEAR(form.swipes[0].dx, perMm > 0 ? 200 / perMm : 200.0, 1e-9);
    EXPECT_EQ(form.swipes[0].dy, 0.0);

    // Left and up.
    drag(QPoint(400, 300), QPoint(200, 100));
    ASSERT_EQ(form.swipes.size(), 2u);
    EXPECT_EQ(form.swipes[1].direction, 10);
    EXPECT_EQ(form.swipes[1].reverse, 5);

    // Switched off in the middle: the gesture is dropped.
    send(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(200, 100), Qt::NoButton, Qt::LeftButton);
    // The first move has already made a step of 100 pixels, so a swipe is under way when the
    // setting changes. The move and the release that follow would have completed it.
    form.setSwipeEnabled(false);
    send(QEvent::MouseMove, QPoint(300, 100), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(300, 100), Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.swipes.size(), 2u);
}

// A form may close itself while its own swipe hook is running. The widget can then go away in the
// middle of the event sequence, and the test has to get to its end without touching it.
TEST_F(GestureRecognizers, AWidgetsFormClosedFromItsSwipeHook)
{
    class CClosingForm : public CSwipeForm
    {
    public:
        // allowClose keeps its default of true, so canClose does not stand in the way.
        void onSwipe(const CPoint&, std::int32_t, const CPoint&, std::int32_t, double, double) override { close(0); }
    };
    CClosingForm form;
    form.createTopLevel(nullptr);
    form.setFormRect(0, 0, 600, 400);
    form.setSwipeEnabled(true);
    form.showWindow(true);
    // A QPointer turns null when the widget is destroyed, which lets send skip the remaining
    // events.
    QPointer<QWidget> widget = qobject_cast<QWidget*>(form.object());
    auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
        if (widget.isNull())
            return;
        QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(widget->mapToGlobal(local)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(200, 100), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(300, 100), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(300, 100), Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
    // The form object is on the stack and outlives its window, so it can still be asked after the
    // close.
    EXPECT_FALSE(form.isValid());
}

}  // namespace
}  // namespace zad_gesture_recognizer_test

}  // namespace Poker::scl
