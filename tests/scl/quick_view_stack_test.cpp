/*
 * Runs view stack controllers and their Qt Quick animator against real items in a shown window,
 * checking the events sent, the animations built and the state each transition leaves behind. The
 * fixture owns the window, the listener and the list of deleted names, while the tests create
 * their controllers as locals, so the controllers are gone before the state they report to. A
 * typical test starts a transition, inspects the animation group while it still exists, spins the
 * event loop until the controller stops animating, then compares the log and the items. Log
 * comparisons are exact and ordered, so tests clear the log between phases.
 */
#include "scl/qt_quick_view_stack_animator.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scl/quick_window.h"
#include "scl/view_stack_controller.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_quick_view_stack_test
{
namespace
{

using zad::base::CStringUtf8;

// A Qt Quick item view that reports its deletion under its name.
class CQuickTestView : public CQuickWindow
{
public:
    // The base initialiser creates the item, so object() can already be cast in the body. Position
    // (0, 40) and size 200 x 150 are the resting geometry that later expectations compare against.
    CQuickTestView(QQuickItem* parent, std::string name, std::vector<std::string>* deleted)
        : CQuickWindow(new QQuickItem(parent), true), m_name(std::move(name)), m_deleted(deleted)
    {
        auto* item = qobject_cast<QQuickItem*>(object());
        item->setPosition(QPointF(0, 40));
        item->setSize(QSizeF(200, 150));
    }
    ~CQuickTestView() override
    {
        // Views that live on a test's stack pass null here, and their deletion goes unrecorded.
        if (m_deleted != nullptr)
            m_deleted->push_back(m_name);
    }
    QQuickItem* item() const { return qobject_cast<QQuickItem*>(object()); }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    // Borrowed, so the vector must outlive the view; null turns recording off.
    std::vector<std::string>* m_deleted;
};

std::string nameOf(IWindow* view)
{
    // A dynamic_cast of null gives null, so a null view falls through to the last return, as does
    // a window of another class. A plain CQuickWindow is therefore logged as "other".
    if (auto* test = dynamic_cast<CQuickTestView*>(view))
        return test->name();
    return view != nullptr ? "other" : "null";
}

// Flattens the callbacks into one ordered list of strings, so a single vector comparison checks
// which events came, for which view, in what order and with which animated flag.
class CRecordingListener : public IViewStackControllerEvents
{
public:
    void viewWillAppear(CViewStackController*, IWindow* view, CViewStackViewInfo*, bool animated) override
    {
        record("willAppear", view, animated);
    }
    void viewWillDisappear(CViewStackController*, IWindow* view, bool animated) override
    {
        record("willDisappear", view, animated);
    }
    void viewDidAppear(CViewStackController*, IWindow* view, CViewStackViewInfo*, bool animated) override
    {
        record("didAppear", view, animated);
    }
    void viewDidDisappear(CViewStackController*, IWindow* view, bool animated) override
    {
        record("didDisappear", view, animated);
    }
    void viewWillResize(CViewStackController*, IWindow* view, bool animated) override
    {
        record("willResize", view, animated);
    }
    void viewDidResize(CViewStackController*, IWindow* view, bool animated) override
    {
        record("didResize", view, animated);
    }

    std::vector<std::string> log;

private:
    void record(const char* what, IWindow* view, bool animated)
    {
        // The suffix appears only for animated events: a push of "a" gives "willAppear a animated"
        // when animated and "willAppear a" when not, with no trailing space.
        log.push_back(std::string(what) + " " + nameOf(view) + (animated ? " animated" : ""));
    }
};

CViewStackViewInfo* info(const char* title)
{
    return new CViewStackViewInfo{CStringUtf8(title), CStringUtf8(""), CStringUtf8("")};
}

// Members are destroyed in reverse order of declaration, so the host binding goes before the
// window it refers to. A test's own locals are destroyed earlier still.
class QuickViewStacks : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    QuickViewStacks()
    {
        // The width matters to the edge slides: a view entering from the right starts at x = 400.
        window.resize(400, 300);
        window.show();
    }

    // Deferred deletions are delivered here because a destructor's body runs before the members
    // are destroyed, so the window and the listener still exist while objects go away.
    ~QuickViewStacks() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    CQuickTestView* view(const char* name) { return new CQuickTestView(window.contentItem(), name, &deleted); }

    std::unique_ptr<CViewStackController> makeStack()
    {
        // The stack starts with a root view, so the first push in a test already has a view to
        // slide out. The listener is added afterwards, and nothing sent during construction
        // reaches the log.
        auto stack = std::make_unique<CViewStackController>(view("root"), info("root"), nullptr, nullptr, nullptr,
                                                            false);
        stack->addEventsHandler(&listener);
        return stack;
    }

    static void waitForEnd(CViewStackController& stack)
    {
        QElapsedTimer timer;
        timer.start();
        // The 3000 ms limit is far above the longest duration used here, 250 ms. A transition that
        // never ends makes the following expectations fail instead of hanging the run.
        while (stack.isAnimating() && timer.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // One more pass handles events that were posted as the transition ended.
        QApplication::processEvents();
    }

    // Gives null if the animator is of another class, so tests that dereference the result depend
    // on this cast succeeding.
    static QtQuickViewStackAnimator* quick(CViewStackController& stack)
    {
        return dynamic_cast<QtQuickViewStackAnimator*>(stack.animator());
    }

    // "<type> <property> <duration>" per animation of the running group.
    static std::vector<std::string> animations(CViewStackController& stack)
    {
        std::vector<std::string> result;
        QtQuickViewStackAnimator* animator = quick(stack);
        QObject* group = animator != nullptr ? animator->quickGroup() : nullptr;
        // With no running group the result is empty, so a comparison fails cleanly instead of
        // dereferencing null.
        if (group == nullptr)
            return result;
        // The group is a QML object, so its list is reached by property name through the
        // meta-object system. Entries come in the order they were appended.
        QQmlListReference list(group, "animations");
        for (int i = 0; i < list.count(); ++i)
        {
            QObject* animation = list.at(i);
            result.push_back(animation->objectName().toStdString() + " " +
                             std::to_string(animation->property("duration").toInt()));
        }
        return result;
    }

    QQuickWindow window;
    // Binds the window, so that the views find their parent's size.
    CQuickWindow host{&window, false};
    CRecordingListener listener;
    std::vector<std::string> deleted;
};

TEST_F(QuickViewStacks, AnimatedPushAndPopSlideOnlyTheChangingCoordinates)
{
    auto stack = makeStack();
    auto* a = view("a");
    stack->push(a, info("A"), true);
    ASSERT_NE(quick(*stack), nullptr);
    ASSERT_TRUE(stack->isAnimating());
    // Both views move sideways only: two X animators, no Y animator.
    EXPECT_EQ(animations(*stack), (std::vector<std::string>{"xAnimator 250", "xAnimator 250"}));
    // The group hangs off the incoming view's item, so deleting that item also deletes the group.
    EXPECT_EQ(quick(*stack)->quickGroup()->parent(), a->object());
    // The "will" events are sent before push returns, as no event loop has run yet; the "did"
    // events follow at the end of the slide.
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willDisappear root animated", "willAppear a animated"}));

    waitForEnd(*stack);
    EXPECT_FALSE(stack->isAnimating());
    // The group does not outlive its transition, which is why animations are read before waiting.
    EXPECT_EQ(quick(*stack)->quickGroup(), nullptr);
    EXPECT_EQ(a->item()->position(), QPointF(0, 40));
    EXPECT_TRUE(stack->views().front()->isHidden());
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willDisappear root animated", "willAppear a animated",
                                                      "didDisappear root animated", "didAppear a animated"}));
    listener.log.clear();

    // A new duration applies to the next transition: the pop below runs at 80 ms instead of 250.
    stack->setAnimationDuration(80);
    EXPECT_EQ(stack->pop(true), 1);
    EXPECT_EQ(animations(*stack), (std::vector<std::string>{"xAnimator 80", "xAnimator 80"}));
    waitForEnd(*stack);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willDisappear a animated", "willAppear root animated",
                                                      "didDisappear a animated", "didAppear root animated"}));
    // The popped view is deleted by the end of the transition, exactly once, while the root stays
    // alive and becomes visible again.
    EXPECT_EQ(deleted, std::vector<std::string>{"a"});
    EXPECT_FALSE(stack->views().front()->isHidden());
    EXPECT_EQ(qobject_cast<QQuickItem*>(stack->views().front()->object())->position(), QPointF(0, 40));
}

TEST_F(QuickViewStacks, AViewDeletedDuringTheSlideLeavesTheRestOfTheEnd)
{
    auto stack = makeStack();
    auto* a = view("a");
    stack->push(a, info("A"), true);
    ASSERT_TRUE(stack->isAnimating());
    // The running group goes with the item it hangs off.
    delete a->item();
    waitForEnd(*stack);
    EXPECT_FALSE(stack->isAnimating());
    // The outgoing view still gets its closing event. It is the last entry, so no "didAppear" for
    // the deleted view comes after it.
    EXPECT_EQ(listener.log.back(), "didDisappear root animated");
    EXPECT_FALSE(stack->animator()->hasTransition());
    EXPECT_EQ(quick(*stack)->quickGroup(), nullptr);
    // The next transition is accepted; a running one is ended by abort.
    stack->pop(false);
    stack->push(view("b"), info("B"), true);
    EXPECT_TRUE(stack->isAnimating());
    // Abort finishes the transition synchronously and still sends the closing events, so no
    // waiting is needed before the checks below.
    stack->animator()->abort();
    EXPECT_FALSE(stack->isAnimating());
    EXPECT_EQ(quick(*stack)->quickGroup(), nullptr);
    EXPECT_EQ(listener.log.back(), "didAppear b animated");
}

TEST_F(QuickViewStacks, PresentAndFadeAnimateOpacityForItemsInsideWindows)
{
    CViewStackController panels;
    panels.addEventsHandler(&listener);
    CQuickTestView panel(window.contentItem(), "panel", nullptr);
    panel.showWindow(false);

    panels.slideView(&panel, true);
    // A present takes half the 250 ms of a slide: 250 / 2 = 125.
    EXPECT_EQ(animations(panels), std::vector<std::string>{"opacityAnimator 125"});
    EXPECT_FALSE(panel.isHidden());
    // The item is already visible but fully transparent. A Qt Quick animator writes the property
    // back when it finishes, so opacity reads 1 only after the wait.
    EXPECT_EQ(panel.item()->opacity(), 0.0);
    waitForEnd(panels);
    EXPECT_EQ(panel.item()->opacity(), 1.0);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willAppear panel animated", "didAppear panel animated"}));
    listener.log.clear();

    // A present-out ends hidden, yet opaque for its next showing.
    panels.slideView(&panel, false);
    EXPECT_EQ(animations(panels), std::vector<std::string>{"opacityAnimator 125"});
    waitForEnd(panels);
    EXPECT_TRUE(panel.isHidden());
    // Opacity is restored once the item is hidden; left at 0, a later plain showWindow(true) would
    // show nothing.
    EXPECT_EQ(panel.item()->opacity(), 1.0);
    listener.log.clear();

    // A fade-out keeps the item visible until the end, then hides it at opacity 1.
    panel.showWindow(true);
    panels.hideView(&panel);
    EXPECT_FALSE(panel.isHidden());
    // The fade marks the object with dynamic properties while it runs. They must be gone
    // afterwards, and property() returns an invalid QVariant for a name that is not set.
    EXPECT_TRUE(panel.object()->property("isFadeAnimation").toBool());
    waitForEnd(panels);
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(panel.item()->opacity(), 1.0);
    EXPECT_FALSE(panel.object()->property("isFadeAnimation").isValid());
    EXPECT_FALSE(panel.object()->property("fadeInOut").isValid());
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willDisappear panel animated", "didDisappear panel animated"}));
}

// None of these cases waits: the closing events must arrive within the call itself, without the
// event loop running.
TEST_F(QuickViewStacks, TransitionsWithNothingToAnimateCompleteAtOnce)
{
    CViewStackController panels;
    panels.addEventsHandler(&listener);

    // A top-level window shows at once, without a fade.
    QQuickWindow top;
    CQuickWindow topView(&top, false);
    panels.slideView(&topView, true);
    EXPECT_FALSE(panels.isAnimating());
    EXPECT_FALSE(panels.animator()->hasTransition());
    EXPECT_TRUE(top.isVisible());
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willAppear other animated", "didAppear other animated"}));
    listener.log.clear();

    // A resize applies at once and reports once.
    CQuickTestView panel(window.contentItem(), "panel", nullptr);
    // The four values are x, y, width and height, as the next checks show. The events carry the
    // animated flag although no animation runs.
    panels.resizeView(&panel, CPosition(10, 50, 120, 90));
    EXPECT_FALSE(panels.isAnimating());
    EXPECT_EQ(panel.item()->position(), QPointF(10, 50));
    EXPECT_EQ(panel.item()->size(), QSizeF(120, 90));
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willResize panel animated", "didResize panel animated"}));
    EXPECT_FALSE(panel.object()->property("isResizing").toBool());
    listener.log.clear();

    // Views that already stand where a slide ends them build no animator.
    CViewStackController stack(view("root"), info("root"), nullptr, nullptr, nullptr, false);
    stack.addEventsHandler(&listener);
    // This animator is driven directly, not through the controller's push or pop, and the log then
    // holds just the two "did" events.
    QtQuickViewStackAnimator animator(&stack);
    CQuickTestView a(window.contentItem(), "a", nullptr);
    CQuickTestView b(window.contentItem(), "b", nullptr);
    // Zeroing the width of the outgoing view is enough: b keeps its width of 200 and still gets no
    // animator.
    a.item()->setWidth(0);
    // The transition is accepted even though no group is built; start() then completes it at once,
    // hiding a and showing b.
    ASSERT_TRUE(animator.slideForward(&a, &b, false));
    EXPECT_EQ(animator.quickGroup(), nullptr);
    animator.start();
    EXPECT_FALSE(animator.isRunning());
    EXPECT_FALSE(animator.hasTransition());
    EXPECT_TRUE(a.isHidden());
    EXPECT_FALSE(b.isHidden());
    EXPECT_EQ(listener.log, (std::vector<std::string>{"didDisappear a animated", "didAppear b animated"}));
}

TEST_F(QuickViewStacks, EdgeSlidesTakeTheDurationAndTwiceItForStatics)
{
    CViewStackController panels;
    panels.addEventsHandler(&listener);
    CQuickTestView panel(window.contentItem(), "panel", nullptr);
    panel.item()->setPosition(QPointF(30, 40));

    // Edge values combine as bits: 2 | 8 moves the view along both axes, giving one X and one Y
    // animator.
    panels.showViews({&panel}, 2 | 8, false);
    EXPECT_EQ(animations(panels), (std::vector<std::string>{"xAnimator 250", "yAnimator 250"}));
    // Aborting puts the view at its resting place instead of leaving it part of the way along.
    panels.animator()->abort();
    EXPECT_EQ(panel.item()->position(), QPointF(30, 40));

    listener.log.clear();
    panels.showViewAnimated(&panel, 2);
    // Edge 2 is the right one: the view starts just outside the 400 wide window and keeps its y of
    // 40.
    EXPECT_EQ(panel.item()->position(), QPointF(400, 40));
    waitForEnd(panels);
    EXPECT_EQ(panel.item()->position(), QPointF(30, 40));
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willAppear panel animated", "didAppear panel animated"}));

    listener.log.clear();
    panels.hideViewAnimated(&panel, 4);
    EXPECT_EQ(animations(panels), std::vector<std::string>{"yAnimator 250"});
    waitForEnd(panels);
    EXPECT_TRUE(panel.isHidden());
    // Once hidden, the view is back at its resting position, so the next showing does not start
    // from the off-screen point.
    EXPECT_EQ(panel.item()->position(), QPointF(30, 40));
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willDisappear panel animated", "didDisappear panel animated"}));
}

TEST_F(QuickViewStacks, FactoriesMakeCppOwnedObjectsAndGroupsTakeAnimations)
{
    QObject owner;
    QObject* group = QtQuickViewStackAnimator::createSequentialAnimationGroup(&owner);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->objectName(), "sequentialAnimation");
    EXPECT_EQ(group->parent(), &owner);
    // C++ ownership keeps the QML engine's garbage collector from deleting the object; its QObject
    // parent does that instead.
    EXPECT_EQ(QQmlEngine::objectOwnership(group), QQmlEngine::CppOwnership);
    QObject* number = QtQuickViewStackAnimator::createNumberAnimation(group);
    QObject* x = QtQuickViewStackAnimator::createXAnimator(group);
    ASSERT_NE(number, nullptr);
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(QtQuickViewStackAnimator::appendToGroup(number, group));
    EXPECT_TRUE(QtQuickViewStackAnimator::appendToGroup(x, group));
    QQmlListReference list(group, "animations");
    // Two appends give two entries, so having the group as QObject parent adds none of its own.
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(0), number);
    EXPECT_EQ(list.at(1), x);
    EXPECT_FALSE(QtQuickViewStackAnimator::appendToGroup(nullptr, group));
    EXPECT_FALSE(QtQuickViewStackAnimator::appendToGroup(x, nullptr));
    // Something without the group's function is no group.
    EXPECT_FALSE(QtQuickViewStackAnimator::appendToGroup(x, &owner));
}

TEST_F(QuickViewStacks, TheBlurStandsBesideItsSource)
{
    auto* source = new QQuickItem(window.contentItem());
    source->setPosition(QPointF(12, 34));
    source->setSize(QSizeF(56, 78));
    // The QPointer turns null if the item is deleted elsewhere, so the check below also covers a
    // blur that did not survive creation.
    QPointer<QQuickItem> blur = QtQuickViewStackAnimator::createFastBlurItem(source);
    ASSERT_FALSE(blur.isNull());
    EXPECT_EQ(blur->objectName(), "fastBlur");
    // The blur is a sibling of its source, not a child, so it needs its own copy of the source's
    // position and size in the same parent's coordinates.
    EXPECT_EQ(blur->parentItem(), window.contentItem());
    EXPECT_EQ(blur->position(), QPointF(12, 34));
    EXPECT_EQ(blur->size(), QSizeF(56, 78));
    EXPECT_EQ(blur->property("source").value<QQuickItem*>(), source);
    // The blur goes first because its source property still points at the other item.
    delete blur.data();
    delete source;
}

}  // namespace
}  // namespace zad_quick_view_stack_test

}  // namespace Poker::scl
