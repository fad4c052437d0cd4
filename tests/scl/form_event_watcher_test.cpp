/*
 * Drives a form's event watcher with synthetic Qt events and checks which hooks of the form it
 * calls, in which order and with which values. CRecordingForm writes each hook call into its log
 * as text, and CClickLog collects the ids of clicked buttons. The tests bring up a real window,
 * clear the log and send events through the widget or straight into the watcher's eventFilter().
 * Several outcomes arrive by way of timers, posted events or deferred deletion, so the order of
 * event processing and clean-up matters throughout.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHelpEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

#include "form_support.h"
#include "scl/button.h"
#include "scl/font_description.h"
#include "scl/qt_form_event_watcher.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_form_event_watcher_test
{
namespace
{

using test::CRecordingForm;
using zad::base::CStringUtf8;

// Keeps the ids in click order, so a test sees which button a key press chose and also that no
// second one was clicked.
class CClickLog : public IButtonEvents
{
public:
    void onClick(IButton* button) override { clicked.push_back(button->buttonWindow()->controlId()); }
    std::vector<std::int32_t> clicked;
};

class FormEventWatcher : public testing::Test
{
protected:
    static void SetUpTestSuite() { test::ensureApplication("test_scl_form_event_watcher"); }

    // The buttons were created on the form, so they go first while it still exists. The deferred
    // deletions are sent explicitly because processEvents() outside a running event loop does not
    // carry them out.
    ~FormEventWatcher() override
    {
        buttons.clear();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Looked up on each call and not stored, since the modal key test destroys and creates the
    // window again on the same form.
    QWidget* widget() const { return qobject_cast<QWidget*>(form.object()); }

    // Modality is set before showing because Qt does not apply a change to a window that is
    // already visible. The log is cleared last, after pending events have run, so that the hooks
    // caused by showing do not count as results.
    void showMain(bool modal)
    {
        form.createTopLevel(nullptr);
        form.setGeometry(100, 100, 400, 300);
        if (modal)
            form.setWindowModality(true, false);
        form.showWindow(true);
        QCoreApplication::processEvents();
        form.log.clear();
    }

    IButton* addButton(std::int32_t id, bool visible = true, bool enabled = true)
    {
        buttons.emplace_back(IButton::createInstance(0, &clicks, false, false));
        IButton* button = buttons.back().get();
        // The new button is already in the vector here, so the first one sits at x = 10 + 60 * 1 =
        // 70 and the next at 130. At 50 wide they never overlap.
        button->create(&form, CPosition(10 + 60 * static_cast<int>(buttons.size()), 10, 50, 20, 0, 0), CStringUtf8("B"),
                       CFontDescription(), 0, id, nullptr, nullptr);
        button->buttonWindow()->showWindow(visible);
        button->buttonWindow()->setEnabled(enabled);
        return button;
    }

    // Members are destroyed in reverse order, so the buttons would go before the click log and the
    // form they refer to even without the explicit clear.
    CRecordingForm form;
    CClickLog clicks;
    std::vector<std::unique_ptr<IButton>> buttons;
};

TEST_F(FormEventWatcher, EscapeAndReturnOnModalForms)
{
    const struct
    {
        const char* name;
        // ids and usable run in parallel, and a button whose usable entry is false is created
        // hidden. The order of ids is the order of creation: {6, 0} adds 6 first, yet Escape still
        // chooses 0.
        std::vector<std::int32_t> ids;
        std::vector<bool> usable;
        int key;
        std::vector<std::int32_t> clicked;
        bool closed;
        bool toHooks;
    } cases[] = {
        {"cancel before no", {6, 0}, {true, true}, Qt::Key_Escape, {0}, false, false},
        {"no when no cancel", {6, 1}, {true, true}, Qt::Key_Escape, {6}, false, false},
        {"hidden cancel is skipped", {0, 6}, {false, true}, Qt::Key_Escape, {6}, false, false},
        {"nothing closes with 0", {1}, {true}, Qt::Key_Escape, {}, true, false},
        {"ok", {0, 5, 1}, {true, true, true}, Qt::Key_Return, {5}, false, false},
        {"keypad enter", {1}, {true}, Qt::Key_Enter, {1}, false, false},
        {"unusable default goes to the hooks", {1}, {false}, Qt::Key_Return, {}, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        showMain(true);
        for (std::size_t i = 0; i < c.ids.size(); ++i)
            addButton(c.ids[i], c.usable[i], true);
        clicks.clicked.clear();
        form.log.clear();
        QTest::keyClick(widget(), static_cast<Qt::Key>(c.key),
                        c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(clicks.clicked, c.clicked);
        EXPECT_EQ(!form.isValid(), c.closed);
        if (c.closed)
        {
            EXPECT_EQ(form.count("onClose 0"), 1u);
        }
        EXPECT_EQ(form.count("keyPressed"), c.toHooks ? 1u : 0u);
        EXPECT_EQ(form.count("keyDown"), c.toHooks ? 1u : 0u);
        // One form serves all cases, so each one takes down its buttons before the window and
        // flushes the deferred deletions; otherwise a button of an earlier case could answer the
        // next key.
        buttons.clear();
        form.destroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Button 0 exists and is visible, but without modality Escape does not click it. The key goes to
// both hooks instead, keyPressed before keyDown.
TEST_F(FormEventWatcher, KeysOfAFormThatIsNotModalGoToTheHooks)
{
    showMain(false);
    addButton(0);
    QTest::keyClick(widget(), Qt::Key_Escape);
    EXPECT_TRUE(clicks.clicked.empty());
    EXPECT_EQ(form.log, (std::vector<std::string>{"keyPressed " + std::to_string(Qt::Key_Escape),
                                                   "keyDown " + std::to_string(Qt::Key_Escape)}));
}

TEST_F(FormEventWatcher, MouseWheelAndContextMenuReachTheHooks)
{
    showMain(false);
    QTest::mousePress(widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseRelease(widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    // The second press of a double click comes as the double click itself, and its release follows
    // as the window system sends it: without it the application would hold the right button down
    // for the rest of the process.
    QTest::mouseDClick(widget(), Qt::RightButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mouseRelease(widget(), Qt::RightButton, Qt::NoModifier, QPoint(5, 6));
    // The local position 30,40 and the global one 130,140 differ, so the expected "wheel 30,40"
    // proves that local coordinates are passed on. The vertical angle delta of 120 is one notch of
    // a common wheel.
    QWheelEvent wheel(QPointF(30, 40), QPointF(130, 140), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget(), &wheel);
    QContextMenuEvent byMouse(QContextMenuEvent::Mouse, QPoint(7, 8), QPoint(107, 108));
    QApplication::sendEvent(widget(), &byMouse);
    // A keyboard request without a position opens at the client area's corner.
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(50, 50), QPoint(0, 0));
    QApplication::sendEvent(widget(), &byKey);

    const std::vector<std::string> expected{
        "down 10,20 left", "up 10,20 left", "double 5,6 right", "up 5,6 right", "wheel 30,40 120", "context 7,8 mouse",
        "context 0,0 keyboard"};
    EXPECT_EQ(form.log, expected);
}

// Locks are counted: two calls to lock() need two to unlock(), and the click after the first
// unlock() is still dropped. Events during a lock are lost and not saved up, as the final log
// holds only the last click.
TEST_F(FormEventWatcher, ALockedFormGetsNoEvents)
{
    showMain(false);
    form.lock();
    form.lock();
    EXPECT_TRUE(form.isLocked());
    QTest::mouseClick(widget(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::keyClick(widget(), Qt::Key_A);
    form.unlock();
    QTest::mouseClick(widget(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_TRUE(form.log.empty());
    form.unlock();
    EXPECT_FALSE(form.isLocked());
    QTest::mouseClick(widget(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(form.log, (std::vector<std::string>{"down 1,1 left", "up 1,1 left"}));
}

TEST_F(FormEventWatcher, ResizesFitProportionsOnce50MsAfterTheLast)
{
    form.createTopLevel(nullptr);
    form.setDesignSize(CSize(400, 300));
    form.setKeepsProportions(true);
    form.showWindow(true);
    form.setClientSize(400, 300);
    // The fit is one single-shot timer of the watcher, started again by every resize; waiting a
    // fixed time against it fails on a busy machine, so the test looks at the timer itself.
    auto pendingFit = [this]() -> QTimer* {
        QTimer* pending = nullptr;
        for (QTimer* timer : form.eventWatcher()->findChildren<QTimer*>())
            if (timer->isActive())
                pending = timer;
        return pending;
    };
    // Showing and sizing the form may start a fit of its own, which has to run out before the
    // measured part. The wait ends after about two seconds, and the assertion below then reports a
    // fit that never came.
    for (int i = 0; i < 200 && pendingFit() != nullptr; ++i)
        QTest::qWait(10);
    ASSERT_EQ(pendingFit(), nullptr);
    form.log.clear();

    form.setClientSize(500, 300);
    QTimer* first = pendingFit();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isSingleShot());
    EXPECT_EQ(first->interval(), 50);
    // A QPointer, because the second resize may delete this timer and a plain pointer could not be
    // asked about it afterwards.
    const QPointer<QTimer> replaced = first;
    form.setClientSize(600, 300);
    // The second resize starts the wait again: one timer, none fired yet.
    QTimer* second = pendingFit();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->interval(), 50);
    EXPECT_TRUE(replaced.isNull() || !replaced->isActive());
    EXPECT_EQ(form.count("resizing"), 0u);
    for (int i = 0; i < 200 && form.count("resizing") == 0; ++i)
        QTest::qWait(10);
    ASSERT_EQ(form.count("resizing"), 1u);
    // The size hook reports each resize at once with the old and new size; only the fit waits. At
    // a design ratio of 400 to 300, a client area of 600x300 keeps its height and narrows to 400.
    EXPECT_EQ(form.count("size 400x300 -> 500x300"), 1u);
    EXPECT_EQ(form.count("size 500x300 -> 600x300"), 1u);
    // The client area is fitted to the design proportions, the frame kept.
    EXPECT_EQ(form.clientRect().size(), CSize(400, 300));
    EXPECT_EQ(form.count("size 600x300 -> 400x300"), 1u);
    const CPosition outer = form.windowRect();
    EXPECT_EQ(form.log.back(),
              "end " + std::to_string(outer.width) + "x" + std::to_string(outer.height) + " changed");

    // Never during a user resize.
    form.log.clear();
    form.beginGeometryChange(form.windowRect());
    form.setClientSize(700, 300);
    // 90 ms is well past the 50 ms delay, so a fit wrongly started between the begin and end calls
    // would have run by now.
    QTest::qWait(90);
    EXPECT_EQ(form.count("resizing"), 0u);
    form.endGeometryChange(form.windowRect(), true);
}

// The size a window first gets when shown is not a change to report, so no size entry may exist
// after showing. The later resize from 300 to 310 must give exactly one.
TEST_F(FormEventWatcher, TheFirstResizeIsIgnored)
{
    form.createTopLevel(nullptr);
    form.setGeometry(0, 0, 300, 200);
    form.showWindow(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.count("size"), 0u);
    form.setClientSize(310, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.count("size"), 1u);
}

TEST_F(FormEventWatcher, StateChangesGiveOneHookEach)
{
    showMain(false);
    // Each change settles with the window system before the next one.
    for (auto change : {&IForm::minimize, &IForm::showNormal, &IForm::maximize, &IForm::showNormal})
    {
        (form.*change)();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(form.count("minimized"), 1u);
    EXPECT_EQ(form.count("maximized"), 1u);
    EXPECT_EQ(form.count("restored"), 2u);
}

TEST_F(FormEventWatcher, BorderlessFormsAreDraggedByTheirClientArea)
{
    showMain(false);
    form.setBorderless();
    form.showWindow(true);
    form.setGeometry(100, 100, 400, 300);
    QCoreApplication::processEvents();
    const CPosition before = form.windowRect();
    QTest::mousePress(widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // Built by hand to look like a drag: no button changed with this event, but the left one is
    // held. The pointer goes from 10,10 to 25,40, so the window must move by 15 and 30 and keep
    // its size.
    QMouseEvent move(QEvent::MouseMove, QPointF(25, 40), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget(), &move);
    QCoreApplication::processEvents();
    const CPosition after = form.windowRect();
    EXPECT_EQ(after.x, before.x + 15);
    EXPECT_EQ(after.y, before.y + 30);
    EXPECT_EQ(after.size(), before.size());
}

// Diagonal codes are the sums of the two straight ones. For 1 and 4, the start is 2 + 4 = 6 and
// the end is 1 + 8 = 9. The opposite direction swaps start and end, as 1 gives 2 to 1 and 2 gives
// 1 to 2.
TEST_F(FormEventWatcher, SwipeDirectionCodes)
{
    const struct
    {
        int horizontal;
        int vertical;
        int from;
        int to;
    } cases[] = {{1, 0, 2, 1}, {2, 0, 1, 2}, {0, 3, 8, 4}, {0, 4, 4, 8},
                 {1, 3, 10, 5}, {1, 4, 6, 9}, {2, 3, 9, 6}, {2, 4, 5, 10}};
    for (const auto& c : cases)
    {
        std::int32_t from = 0;
        std::int32_t to = 0;
        EXPECT_TRUE(swipeDirectionCodes(c.horizontal, c.vertical, from, to));
        EXPECT_EQ(from, c.from) << c.horizontal << "," << c.vertical;
        EXPECT_EQ(to, c.to) << c.horizontal << "," << c.vertical;
    }
    std::int32_t from = -1;
    std::int32_t to = -1;
    // With no direction on either axis the call returns false and leaves the start code as it was.
    EXPECT_FALSE(swipeDirectionCodes(0, 0, from, to));
    EXPECT_EQ(from, -1);
}

TEST_F(FormEventWatcher, AFormDeletedByItsOwnHookLeavesTheWatcherSafe)
{
    // The hook deletes the whole form while the watcher delivers its event.
    class CSelfDeleting : public CRecordingForm
    {
    public:
        void onMouseDown(const CPoint&, bool, bool) override { delete this; }
    };
    // On the heap, because the hook deletes it; the fixture's own form plays no part in this test.
    auto* form = new CSelfDeleting();
    form->createTopLevel(nullptr);
    form->showWindow(true);
    QPointer<QObject> watcher = form->eventWatcher();
    // Delivered straight to the watcher, as Qt would before the widget itself.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Fetched before the event, since the form no longer exists once the hook has run. After that
    // the watcher may not touch the form and has to return false, and it goes away itself only
    // with the deferred deletion, as it is still inside its own eventFilter().
    QObject* object = form->object();
    EXPECT_FALSE(watcher->eventFilter(object, &press));
    EXPECT_FALSE(watcher.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watcher.isNull());
}

TEST_F(FormEventWatcher, ToolTipsOfAGraphicsViewUnderTheFormComeFromItsScene)
{
    showMain(false);
    QGraphicsScene scene(0, 0, 400, 300);
    auto* item = scene.addRect(0, 0, 50, 50);
    item->setToolTip(QStringLiteral("Seat 3"));
    auto* view = new QGraphicsView(&scene, widget());
    view->setGeometry(0, 0, 400, 300);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->show();
    // With the scroll bars off and the middle of the scene centred, 10,10 in the form falls inside
    // the item's 50x50 square and 300,250 falls on empty scene.
    view->centerOn(200, 150);
    EXPECT_EQ(transparentGraphicsView(widget()), view);

    QHelpEvent overItem(QEvent::ToolTip, QPoint(10, 10), widget()->mapToGlobal(QPoint(10, 10)));
    // True means the watcher showed the item's tool tip and the event ends there; false over empty
    // scene lets Qt carry on with it.
    EXPECT_TRUE(form.eventWatcher()->eventFilter(widget(), &overItem));
    QHelpEvent empty(QEvent::ToolTip, QPoint(300, 250), widget()->mapToGlobal(QPoint(300, 250)));
    EXPECT_FALSE(form.eventWatcher()->eventFilter(widget(), &empty));

    // A view that takes the mouse itself answers its own tool tips.
    view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    EXPECT_EQ(transparentGraphicsView(widget()), nullptr);
    // The same event over the same item is now left alone, so the view's mouse attribute alone
    // decides who answers.
    EXPECT_FALSE(form.eventWatcher()->eventFilter(widget(), &overItem));
}

}  // namespace
}  // namespace zad_form_event_watcher_test

}  // namespace Poker::scl
