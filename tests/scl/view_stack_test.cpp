/*
 * Drives a view stack controller and its Qt animator over real widgets and checks what a user and
 * an owner would notice: bar texts and places, visibility, notifications and deletions. The
 * fixture holds one parent widget, three bar controls and a listener that turns notifications into
 * text lines, while test views write their names into a shared list when they die. Tests without a
 * transition compare results right after the call. Animated ones look at the running group first,
 * then either pump the event loop until it ends or abort it, and only then check the final state.
 * The texts come from the process-wide string bundle, which the fixture fills before a test and
 * empties after it.
 */
#include "scl/view_stack_controller.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "form_support.h"
#include "scl/qt_view_stack_animator.h"
#include "scl/widget_static.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_view_stack_test
{
namespace
{

using test::CRecordingForm;
using zad::base::CStringUtf8;

// Copies by length, so the result does not depend on where a terminator stands.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t anchor = 0)
{
    // Both size flags are set by hand after construction, so the bar controls carry an explicit
    // width and height as well as a place.
    CPosition p(x, y, w, h, anchor, 0);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// A plain widget view that reports its deletion under its name.
class CTestView : public CWidgetWindow
{
public:
    // The list is borrowed and must outlive the view. Null is allowed for views whose end a test
    // does not follow.
    CTestView(QWidget* parent, std::string name, std::vector<std::string>* deleted)
        : CWidgetWindow(new QWidget(parent), true), m_name(std::move(name)), m_deleted(deleted)
    {
        // The resting place matters: after a slide a pushed view is expected back at (0, 40).
        widget()->setGeometry(0, 40, 200, 150);
        // A child made after its parent was shown stays hidden until it is shown itself, and the
        // tests need views that start visible.
        widget()->show();
    }
    ~CTestView() override
    {
        if (m_deleted != nullptr)
            m_deleted->push_back(m_name);
    }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    std::vector<std::string>* m_deleted;
};

// Gives the name used in the log lines. A null pointer passes through the cast as null and ends as
// "null"; a window of another class, such as a recording form, becomes "other".
std::string nameOf(IWindow* view)
{
    if (auto* test = dynamic_cast<CTestView*>(view))
        return test->name();
    return view != nullptr ? "other" : "null";
}

// Keeps the notifications in the order they arrive, so one vector comparison checks their order,
// their views and their number together.
class CRecordingListener : public IViewStackControllerEvents
{
public:
    void viewWillAppear(CViewStackController*, IWindow* view, CViewStackViewInfo* info, bool animated) override
    {
        record("willAppear", view, animated, info);
    }
    void viewWillDisappear(CViewStackController* controller, IWindow* view, bool animated) override
    {
        record("willDisappear", view, animated, nullptr);
        // Unregisters from inside the callback, after the line was logged. The controller is then
        // still in the middle of notifying, which is the case the listener test is after.
        if (leaveOnWillDisappear)
            controller->removeEventsHandler(this);
    }
    void viewDidAppear(CViewStackController*, IWindow* view, CViewStackViewInfo* info, bool animated) override
    {
        record("didAppear", view, animated, info);
    }
    void viewDidDisappear(CViewStackController*, IWindow* view, bool animated) override
    {
        record("didDisappear", view, animated, nullptr);
    }
    void viewWillResize(CViewStackController*, IWindow* view, bool animated) override
    {
        record("willResize", view, animated, nullptr);
    }
    void viewDidResize(CViewStackController*, IWindow* view, bool animated) override
    {
        record("didResize", view, animated, nullptr);
    }

    std::vector<std::string> log;
    bool leaveOnWillDisappear = false;

private:
    // Builds one line from the event, the view's name, the animated mark and the title key in
    // brackets. For view a with key A, an animated push gives "willAppear a animated [A]", an
    // immediate one "willAppear a [A]". Without an info the brackets are left out, as for panels
    // that are not on the stack. The key is logged untranslated, so the root shows as [title.root]
    // and not as [Lobby].
    void record(const char* what, IWindow* view, bool animated, CViewStackViewInfo* info)
    {
        std::string line = std::string(what) + " " + nameOf(view) + (animated ? " animated" : "");
        if (info != nullptr)
            line += " [" + str(info->titleKey) + "]";
        log.push_back(line);
    }
};

// Allocates an info that the caller hands to the controller together with its view; it is not
// freed here. An empty key means the view has no such text.
CViewStackViewInfo* info(const char* title, const char* back = "", const char* right = "")
{
    return new CViewStackViewInfo{CStringUtf8(title), CStringUtf8(back), CStringUtf8(right)};
}

// Replaces the whole bundle with lines of the form key:=text. Keys from an earlier call are gone
// afterwards, so a test that refills it must repeat the ones it still needs.
void fillGlobal(const std::vector<CStringUtf8>& lines)
{
    CStringBundleHolder& global = CStringBundle::globalInstance();
    // Held to the end of the function, so a reader that takes the same lock cannot find the bundle
    // cleared but not yet filled.
    zad::base::CCriticalSectionLock lock(global.lock);
    global.suffix = "";
    global.bundle.clear();
    global.bundle.parse(lines);
}

// Sets up a window with a navigation bar of back button, title and right button. A stack made by a
// test is local to it and so dies before the fixture's widgets, listener and deletion list.
class ViewStacks : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The application must exist before the fixture is constructed, because its members are
        // already widgets; this hook runs ahead of the first fixture object.
        zad::test::application();
    }

    ViewStacks()
    {
        // The ampersand in the tables title and the empty right.root text are deliberate cases:
        // the first must come out doubled, the second must leave the right button hidden.
        fillGlobal({"title.root:=Lobby", "back.root:=Back to lobby", "title.tables:=A&B Tables",
                    "right.tables:=Filter", "right.root:="});
        // The width of 400 is used later as the starting x of a slide in from the right.
        parent.resize(400, 300);
        parent.show();
        // If the button keeps its width of 60, a title at 100 has to move to 100 + 60 + 10 = 170
        // while the button shows. The tests read the real width instead of relying on 60.
        back.create(&form, given(10, 5, 60, 20), CStringUtf8(""), CFontDescription(), 0, 1);
        title.create(&form, given(100, 5, 150, 20), CStringUtf8(""), CFontDescription(), 0, 2);
        right.create(&form, given(300, 5, 60, 20), CStringUtf8(""), CFontDescription(), 0, 3);
    }

    ~ViewStacks() override
    {
        // The bundle is shared by the whole process, so texts left behind would reach tests of
        // other fixtures.
        fillGlobal({});
        // Objects given to deleteLater would otherwise wait for an event loop. This runs in the
        // destructor's body, while the parent and the bar still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Returns an unowned pointer; the caller passes it to a stack, whose deletion of it then shows
    // up in the list.
    CTestView* view(const char* name) { return new CTestView(&parent, name, &deleted); }

    std::unique_ptr<CViewStackController> makeStack(bool rootHasBackButton = false)
    {
        auto stack = std::make_unique<CViewStackController>(view("root"), info("title.root", "back.root", "right.root"),
                                                            &back, &title, &right, rootHasBackButton);
        // Registered after construction, so the log starts empty and holds nothing of how the root
        // was set up.
        stack->addEventsHandler(&listener);
        return stack;
    }

    // Waits for the running transition on the event loop, at most two seconds.
    static void waitForEnd(CViewStackController& stack)
    {
        QElapsedTimer timer;
        timer.start();
        // A transition that hangs ends the loop after two seconds without a failure here; the
        // caller's own checks have to catch it.
        while (stack.isAnimating() && timer.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // One more round delivers what the end of the transition may have posted.
        QApplication::processEvents();
    }

    // Lists the durations in the group's order, one entry per animation. No animator, no current
    // group or an object of another kind gives an empty list, so a comparison fails instead of
    // crashing.
    static std::vector<int> durations(QtViewStackAnimatorBase* animator)
    {
        std::vector<int> result;
        auto* group = qobject_cast<QAnimationGroup*>(animator != nullptr ? animator->group() : nullptr);
        if (group == nullptr)
            return result;
        for (int i = 0; i < group->animationCount(); ++i)
            result.push_back(group->animationAt(i)->duration());
        return result;
    }

    std::string text(IWindow& window)
    {
        CStringUtf8 out;
        window.getText(out);
        return str(out);
    }

    // Declared first and so destroyed last: the wrapper and the bar controls go before the widget
    // they stand in.
    QWidget parent;
    CWidgetWindow form{&parent, false};
    CWidgetStatic back{nullptr};
    CWidgetStatic title{nullptr};
    CWidgetStatic right{nullptr};
    CRecordingListener listener;
    std::vector<std::string> deleted;
};

TEST_F(ViewStacks, TheNavigationBarFollowsTheTopView)
{
    // The root gets no back button by default, and its right text is empty, so both buttons are
    // hidden.
    auto stack = makeStack();
    EXPECT_TRUE(back.isHidden());
    EXPECT_EQ(text(title), "Lobby");
    EXPECT_TRUE(right.isHidden());
    EXPECT_TRUE(listener.log.empty());

    // The back text comes from the view underneath, here back.root, while the title and the right
    // text come from the pushed view.
    stack->push(view("tables"), info("title.tables", "", "right.tables"), false);
    EXPECT_FALSE(back.isHidden());
    EXPECT_EQ(text(back), "Back to lobby");
    // A single ampersand would mark a keyboard shortcut in a Qt label; doubled, it is shown as a
    // character.
    EXPECT_EQ(text(title), "A&&B Tables");
    EXPECT_EQ(text(right), "Filter");
    EXPECT_FALSE(right.isHidden());
    // A left-anchored title steps aside by the back button's width and 10.
    EXPECT_EQ(title.currentPosition.x, 100 + back.windowRect().width + 10);

    // The fixed back text wins after push and pop, not after a refresh.
    fillGlobal({"title.root:=Lobby", "back.root:=Back to lobby", "common-string.only.btn-back:=Back"});
    // The stack is now root, tables, third, and the bundle has the fixed back text, which it
    // lacked at the first push.
    stack->push(view("third"), info("title.third"), false);
    EXPECT_EQ(text(back), "Back");
    EXPECT_TRUE(right.isHidden());
    stack->refreshTop();
    EXPECT_EQ(text(back), "");  // the tables view has no back title

    // The return value is the number of views left, 2 of 3 here.
    EXPECT_EQ(stack->pop(false), 2);
    EXPECT_EQ(text(back), "Back");
    stack->refreshTop();
    EXPECT_EQ(text(back), "Back to lobby");
    EXPECT_EQ(stack->pop(false), 1);
    EXPECT_TRUE(back.isHidden());
    // With the button gone the title is back at its own x, not left at the shifted one.
    EXPECT_EQ(title.currentPosition.x, 100);
}

TEST_F(ViewStacks, ACentredTitleNarrowsAndTheRootMayKeepItsBackButton)
{
    // Anchor 1 makes the title a centred one, which gives up width instead of moving: 150 - 60 -
    // 10 = 80 for a button 60 wide. It is set before the stack is made, since the constructor
    // already lays the bar out.
    title.setPosition(given(100, 5, 150, 20, 1));
    // Hidden beforehand, so a visible button can only be the stack's doing.
    back.showWindow(false);
    auto stack = makeStack(true);
    EXPECT_FALSE(back.isHidden());
    // Nothing lies under the root, so the text is taken from its own back key.
    EXPECT_EQ(text(back), "Back to lobby");
    EXPECT_EQ(title.currentPosition.width, 150 - back.windowRect().width - 10);
}

TEST_F(ViewStacks, LayingTheBarOutAgainPlacesTheTitleOnlyWhenTheBackButtonIsDue)
{
    auto stack = makeStack();
    stack->push(view("tables"), info("title.tables"), false);
    ASSERT_EQ(title.currentPosition.x, 100 + back.windowRect().width + 10);
    // The skin placed the bar again: the title back at its place, the button shown by the skin.
    title.setPosition(given(100, 5, 150, 20));
    stack->layoutNavigationBar(false);
    // The step is counted from the place just set, so the title is shifted once and not twice.
    EXPECT_EQ(title.currentPosition.x, 100 + back.windowRect().width + 10);
    EXPECT_FALSE(back.isHidden());

    stack->pop(false);
    title.setPosition(given(100, 5, 150, 20));
    // Shown against the stack's state, to see that laying out hides it again when only the root is
    // left.
    back.showWindow(true);
    stack->layoutNavigationBar(false);
    EXPECT_TRUE(back.isHidden()) << "nothing to go back to";
    EXPECT_EQ(title.currentPosition.x, 100);
}

TEST_F(ViewStacks, WithoutBarManagementTheBackButtonIsTheOwners)
{
    auto stack = makeStack();
    // Must come before the push. The constructor has already hidden the button, which is why it is
    // shown again next.
    stack->setManageBackButton(false);
    back.showWindow(true);
    back.setText(CStringUtf8("mine"));
    stack->push(view("tables"), info("title.tables", "", "right.tables"), false);
    stack->pop(false);
    stack->layoutNavigationBar(false);
    EXPECT_FALSE(back.isHidden());
    EXPECT_EQ(text(back), "mine");
    EXPECT_EQ(title.currentPosition.x, 100) << "the title never moved";
    EXPECT_EQ(text(title), "Lobby") << "the title and right button still follow";
    EXPECT_EQ(stack->infoOf(stack->views().front())->titleKey, CStringUtf8("title.root"));
    EXPECT_EQ(stack->infoOf(nullptr), nullptr);
}

TEST_F(ViewStacks, PushPopAndPopToWithoutAnimationNotifyInOrder)
{
    auto stack = makeStack();
    // The last view cannot be popped: the count stays 1 and the listener hears nothing.
    EXPECT_EQ(stack->pop(false), 1);
    EXPECT_TRUE(listener.log.empty());

    stack->push(view("a"), info("A"), false);
    // Both "will" lines come before both "did" lines, and within each pair the leaving view comes
    // first.
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willDisappear root", "willAppear a [A]", "didDisappear root",
                                                      "didAppear a [A]"}));
    listener.log.clear();
    stack->push(view("b"), info("B"), false);
    stack->push(view("c"), info("C"), false);
    listener.log.clear();
    EXPECT_EQ(stack->pop(false), 3);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willDisappear c", "willAppear b [B]", "didDisappear c",
                                                      "didAppear b [B]"}));
    // Without animation the popped view is already deleted when pop returns.
    EXPECT_EQ(deleted, std::vector<std::string>{"c"});
    listener.log.clear();

    // Not on the stack: everything goes down to the root.
    CTestView stranger(&parent, "stranger", nullptr);
    stack->popTo(&stranger);
    // The root was no target of the call: it hears only that it shows.
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willDisappear b", "didDisappear b", "willDisappear a",
                                                      "didDisappear a", "didAppear root [title.root]"}));
    EXPECT_EQ(stack->views().size(), 1u);
    EXPECT_EQ(deleted, (std::vector<std::string>{"c", "b", "a"}));
    stack.reset();
    // Destroying the controller deletes what is still on the stack, the root included.
    EXPECT_EQ(deleted.back(), "root");
}

TEST_F(ViewStacks, ListenersUnregisteredDuringANotificationHearNothingMore)
{
    auto stack = makeStack();
    // Registers the same listener a second time, makeStack having done it once. The push must
    // still log 4 lines and not 8.
    stack->addEventsHandler(&listener);
    CRecordingListener leaving;
    leaving.leaveOnWillDisappear = true;
    stack->addEventsHandler(&leaving);
    stack->push(view("a"), info("A"), false);
    EXPECT_EQ(listener.log.size(), 4u);
    // Its first notification is also its last: leaving takes effect within the same push, so the
    // three that follow do not reach it.
    EXPECT_EQ(leaving.log, std::vector<std::string>{"willDisappear root"});
}

TEST_F(ViewStacks, AnimatedPushAndPopSlideBothViewsOverTheDuration)
{
    auto stack = makeStack();
    auto* a = view("a");
    stack->push(a, info("A"), true);
    ASSERT_TRUE(stack->isAnimating());
    // One animation for the old view and one for the new, each with the default 200 milliseconds.
    EXPECT_EQ(durations(stack->animator()), (std::vector<int>{200, 200}));
    // The new view starts one width to the right.
    EXPECT_GT(a->widget()->x(), 0);
    // The "did" lines are held back until the slide is over.
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willDisappear root animated", "willAppear a animated [A]"}));

    // Refused while the slide runs: the view and its info are deleted, the stack unchanged.
    stack->push(view("late"), info("late"), true);
    EXPECT_EQ(deleted, std::vector<std::string>{"late"});
    EXPECT_EQ(stack->views().size(), 2u);
    // A pop is refused too and returns the unchanged count.
    EXPECT_EQ(stack->pop(true), 2);

    waitForEnd(*stack);
    EXPECT_FALSE(stack->isAnimating());
    EXPECT_EQ(a->widget()->pos(), QPoint(0, 40));
    // The covered root is hidden at the end of the slide, not deleted; the pop below shows it
    // again.
    EXPECT_TRUE(stack->views().front()->isHidden());
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willDisappear root animated", "willAppear a animated [A]",
                                                      "didDisappear root animated", "didAppear a animated [A]"}));
    listener.log.clear();

    stack->setAnimationDuration(0);
    stack->setAnimationDuration(60);
    // The new count is returned at once, although the popped view still slides out and is deleted
    // only at the end.
    EXPECT_EQ(stack->pop(true), 1);
    EXPECT_EQ(durations(stack->animator()), (std::vector<int>{60, 60}));
    waitForEnd(*stack);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willDisappear a animated", "willAppear root animated [title.root]",
                                                      "didDisappear a animated", "didAppear root animated [title.root]"}));
    EXPECT_EQ(deleted, (std::vector<std::string>{"late", "a"}));
    EXPECT_FALSE(stack->views().front()->isHidden());
}

TEST_F(ViewStacks, APoppedFormIsClosedWithMinusOneAfterTheSlide)
{
    auto stack = makeStack();
    bool destroyed = false;
    auto* panel = new CRecordingForm(&destroyed);
    panel->createChild(&form);
    panel->setAutoDelete(true);
    panel->setWindowRect(CPosition(0, 40, 200, 150));
    stack->push(panel, info("P"), false);
    // The push switches autoDelete off, so the form's lifetime is left to the stack.
    EXPECT_FALSE(panel->autoDelete());
    stack->pop(true);
    // The form is still on its way out and must live until the slide has ended.
    EXPECT_FALSE(destroyed);
    waitForEnd(*stack);
    EXPECT_TRUE(destroyed);
}

TEST_F(ViewStacks, AViewDeletedDuringTheSlideLeavesTheRestOfTheEnd)
{
    auto stack = makeStack();
    auto* a = view("a");
    stack->push(a, info("A"), true);
    // Takes the widget away under its running animation. The end must still come for the root,
    // without a didAppear for the lost view.
    delete a->widget();
    waitForEnd(*stack);
    EXPECT_FALSE(stack->isAnimating());
    EXPECT_EQ(listener.log.back(), "didDisappear root animated");
    // The next transition is accepted.
    stack->push(view("b"), info("B"), true);
    EXPECT_TRUE(stack->isAnimating());
    // Aborting completes the transition inside the call, notifications included, so no event loop
    // is needed before the next checks.
    stack->animator()->abort();
    EXPECT_FALSE(stack->isAnimating());
    EXPECT_EQ(stack->animator()->group(), nullptr);
    EXPECT_EQ(listener.log.back(), "didAppear b animated [B]");
}

TEST_F(ViewStacks, EdgeSlidesLastByDirectionAndKind)
{
    // A controller without root or bar controls still animates views that others own, as this and
    // several later tests use it.
    CViewStackController panels;
    panels.addEventsHandler(&listener);
    CTestView panel(&parent, "panel", nullptr);
    CWidgetStatic label(nullptr);
    label.create(&form, given(20, 20, 50, 20), CStringUtf8("x"), CFontDescription(), 0, 9);

    struct Case
    {
        IWindow* view;
        bool in;
        std::int32_t edges;
        int duration;
    };
    // The duration depends on edge, direction and kind of view: the panel takes 400 in from edge 2
    // but 200 from edge 8, and the label needs 900 to leave by edge 8.
    const Case cases[] = {{&panel, true, 2, 400}, {&panel, true, 8, 200}, {&panel, false, 4, 300},
                          {&label, false, 8, 900}, {&label, true, 1, 1200}};
    for (const Case& c : cases)
    {
        if (c.in)
            panels.showViews({c.view}, c.edges, false);
        else
            panels.hideViews({c.view}, c.edges, false);
        EXPECT_EQ(durations(panels.animator()), std::vector<int>{c.duration}) << c.edges;
        // Each case must be ended before the next, because a running transition refuses another
        // one.
        panels.animator()->abort();
    }

    // In from the right: from the parent's client width to where it stood.
    panel.widget()->move(30, 40);
    // Drops the lines left by the table of cases, so that the comparison below sees one slide.
    listener.log.clear();
    panels.showViewAnimated(&panel, 2);
    EXPECT_EQ(panel.widget()->pos(), QPoint(400, 40));
    waitForEnd(panels);
    EXPECT_EQ(panel.widget()->pos(), QPoint(30, 40));
    // The marker property exists only during the slide; an invalid value means it was removed.
    EXPECT_FALSE(panel.object()->property("slideInOut").isValid());
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willAppear panel animated", "didAppear panel animated"}));
    // Left and right together move nothing horizontally.
    panels.hideViews({&panel}, 3, false);
    auto* group = qobject_cast<QAnimationGroup*>(panels.animator()->group());
    ASSERT_NE(group, nullptr);
    auto* move = qobject_cast<QPropertyAnimation*>(group->animationAt(0));
    // Edges are bits, and 3 is 1 (left) plus 2 (right). The two shifts cancel out, so start and
    // end are the same point.
    EXPECT_EQ(move->startValue().toPoint(), move->endValue().toPoint());
    panels.animator()->abort();
    EXPECT_TRUE(panel.isHidden());
    // The hidden panel is back where it stood, ready for the next slide in.
    EXPECT_EQ(panel.widget()->pos(), QPoint(30, 40));
}

TEST_F(ViewStacks, ResizesTakeHalfTheDurationAndEndWithDidResize)
{
    CViewStackController panels;
    panels.addEventsHandler(&listener);
    CTestView panel(&parent, "panel", nullptr);
    panels.resizeView(&panel, CPosition(10, 50, 120, 90));
    // Half of the default 200, with two animations for the one view.
    EXPECT_EQ(durations(panels.animator()), (std::vector<int>{100, 100}));
    waitForEnd(panels);
    EXPECT_EQ(panel.widget()->geometry(), QRect(10, 50, 120, 90));
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willResize panel animated", "didResize panel animated"}));
    // An absent property also reads as false, so this holds whether the mark was cleared or
    // removed.
    EXPECT_FALSE(panel.object()->property("isResizing").toBool());
}

TEST_F(ViewStacks, PresentFadesOverOneHundredFiftyMilliseconds)
{
    CViewStackController panels;
    panels.addEventsHandler(&listener);
    CTestView panel(&parent, "panel", nullptr);
    // Hidden first, so that being visible right after the call shows that the fade begins by
    // showing it.
    panel.widget()->hide();
    panels.slideView(&panel, true);
    EXPECT_EQ(durations(panels.animator()), std::vector<int>{150});
    // The fade works through a graphics effect on the widget, which must be gone again once it has
    // ended.
    EXPECT_NE(panel.widget()->graphicsEffect(), nullptr);
    EXPECT_FALSE(panel.isHidden());
    waitForEnd(panels);
    EXPECT_EQ(panel.widget()->graphicsEffect(), nullptr);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willAppear panel animated", "didAppear panel animated"}));
}

TEST_F(ViewStacks, FadingOutAPanelHidesItAtOnceAndReportsAtTheEnd)
{
    CViewStackController panels;
    panels.addEventsHandler(&listener);
    CRecordingForm panel;
    panel.createChild(&form);
    panel.setWindowRect(CPosition(20, 40, 200, 150));
    panel.showWindow(true);
    panels.hideView(&panel);
    // The panel itself disappears immediately; the animator's overlay is what is left to fade for
    // 200 milliseconds. Code that asks the panel sees it hidden long before didDisappear arrives.
    EXPECT_TRUE(panel.isHidden());
    // The overlay belongs to the concrete animator, so the base pointer has to be cast to reach
    // it.
    auto* animator = dynamic_cast<QtViewStackAnimator*>(panels.animator());
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->overlay(), nullptr);
    EXPECT_EQ(durations(animator), std::vector<int>{200});
    EXPECT_EQ(listener.log, std::vector<std::string>{"willDisappear other animated"});
    waitForEnd(panels);
    EXPECT_EQ(animator->overlay(), nullptr);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willDisappear other animated", "didDisappear other animated"}));
}

TEST_F(ViewStacks, FadeViewFadesASinglePanelInAndOut)
{
    CViewStackController panels;
    panels.addEventsHandler(&listener);
    CRecordingForm panel;
    panel.createChild(&form);
    panel.setWindowRect(CPosition(20, 40, 200, 150));
    panel.showWindow(false);
    panels.fadeView(&panel, true);
    EXPECT_TRUE(panels.isAnimating());
    // The fade in has to finish first, or the fade out would meet a running transition.
    waitForEnd(panels);
    EXPECT_FALSE(panel.isHidden());
    panels.fadeView(&panel, false);
    waitForEnd(panels);
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willAppear other animated", "didAppear other animated",
                                                      "willDisappear other animated", "didDisappear other animated"}));
}

TEST_F(ViewStacks, ATransitionWithNothingToAnimateEndsAtOnce)
{
    CViewStackController panels;
    panels.addEventsHandler(&listener);
    // A window over an object that is no widget: nothing can be animated.
    QObject plain;
    CWidgetWindow odd(&plain, false);
    panels.slideView(&odd, true);
    EXPECT_FALSE(panels.isAnimating());
    // Both notifications are in the log without any event processing, so callers waiting for the
    // end are not left hanging.
    EXPECT_EQ(listener.log, (std::vector<std::string>{"willAppear other animated", "didAppear other animated"}));
    // And the animator takes the next one.
    CTestView panel(&parent, "panel", nullptr);
    panels.slideView(&panel, false);
    EXPECT_TRUE(panels.isAnimating());
}

TEST_F(ViewStacks, TheAnimatorRefusesEntryPointsWhileViewsAreRecordedOrRunning)
{
    // The animator is driven directly here, because its true and false answers are what is
    // checked.
    CViewStackController panels;
    QtViewStackAnimator animator(&panels);
    CTestView a(&parent, "a", nullptr);
    CTestView b(&parent, "b", nullptr);
    CTestView c(&parent, "c", nullptr);
    // A slide needs both views; a missing one is refused and leaves the animator free for the next
    // call.
    EXPECT_FALSE(animator.slideForward(nullptr, &b, false));
    ASSERT_TRUE(animator.slideForward(&a, &b, false));
    // Prepared, not started: a second slide is refused, an edge slide joins.
    EXPECT_FALSE(animator.slideForward(&b, &c, false));
    EXPECT_FALSE(animator.resize(&c, CPosition(0, 0, 10, 10)));
    EXPECT_TRUE(animator.edgeSlide(&c, false, 8));
    // View c is already recorded in the prepared transition and may not be added twice.
    EXPECT_FALSE(animator.edgeSlide(&c, false, 8));
    animator.start();
    EXPECT_TRUE(animator.isRunning());
    // Once running, the animator takes no further views, neither a new one nor one already
    // recorded.
    EXPECT_FALSE(animator.present(&c, true));
    EXPECT_FALSE(animator.edgeSlide(&a, true, 1));
    animator.abort();
    EXPECT_FALSE(animator.isRunning());
    EXPECT_FALSE(animator.hasTransition());
    // The push keeps the old view hidden at the stack position.
    EXPECT_TRUE(a.isHidden());
    EXPECT_EQ(a.widget()->pos(), b.widget()->pos());
    EXPECT_TRUE(c.isHidden());
    // After the abort the animator is free, and c, refused before, is accepted.
    EXPECT_TRUE(animator.present(&c, true));
}

TEST_F(ViewStacks, InsertAndRemoveKeepOwnership)
{
    CViewStackController empty;
    // With no view to insert before, the new one cannot be placed. The controller has taken it
    // over all the same and deletes it.
    empty.insertView(view("lost"), info("L"), nullptr);
    EXPECT_EQ(deleted, std::vector<std::string>{"lost"});

    auto stack = makeStack();
    IWindow* root = stack->views().front();
    auto* top = view("top");
    stack->push(top, info("T"), false);
    auto* middle = view("middle");
    stack->insertView(middle, info("M"), top);
    // The inserted view lies under the top one, so it is hidden even though it was created
    // visible.
    EXPECT_TRUE(middle->isHidden());
    ASSERT_EQ(stack->views(), (std::vector<IWindow*>{root, middle, top}));
    stack->removeView(middle);
    EXPECT_EQ(deleted, (std::vector<std::string>{"lost", "middle"}));
    stack->removeAllViews();
    EXPECT_TRUE(stack->views().empty());
    // Views are removed from the top down, so the root goes last.
    EXPECT_EQ(deleted, (std::vector<std::string>{"lost", "middle", "top", "root"}));
}

TEST_F(ViewStacks, AnAttachedViewIsPresentedBesideTheStackWhichDoesNotOwnIt)
{
    auto stack = makeStack();
    CTestView panel(&parent, "panel", nullptr);
    panel.widget()->hide();
    stack->attachView(&panel);
    EXPECT_FALSE(panel.isHidden());
    EXPECT_TRUE(stack->isAnimating());
    waitForEnd(*stack);
    EXPECT_FALSE(panel.isHidden());
    ASSERT_FALSE(listener.log.empty());
    EXPECT_EQ(listener.log.front(), "willDisappear panel animated");
    // The panel is shown beside the stack and does not count as one of its views.
    EXPECT_EQ(stack->views().size(), 1u);
    listener.log.clear();

    // During a transition it is only hidden.
    stack->push(view("a"), info("A"), true);
    ASSERT_TRUE(stack->isAnimating());
    CTestView second(&parent, "second", nullptr);
    stack->attachView(&second);
    // The running push is left alone: the second panel is hidden instead of being given a
    // transition of its own.
    EXPECT_TRUE(second.isHidden());
    waitForEnd(*stack);
    stack.reset();
    EXPECT_TRUE(std::find(deleted.begin(), deleted.end(), "panel") == deleted.end());
}

}  // namespace
}  // namespace zad_view_stack_test

}  // namespace Poker::scl
