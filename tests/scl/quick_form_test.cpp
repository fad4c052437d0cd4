/*
 * Drives Qt Quick forms through real windows: creation flags, nested modal runs, activation,
 * flashing, scrolled panels, context menus, gestures, and deletion in the middle of an event.
 * CTestQuickForm overrides the form's hooks and writes what arrives into string lists, which the
 * tests compare whole, so a missing, doubled or misordered call shows. The fixture sets up the
 * application before the first test and drains queued events and deferred deletions after each
 * one, because forms leave part of their work to the event loop. Two global pointers carry Qt
 * messages and alerts from plain callback functions into a vector on the running test's stack.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <string>
#include <utility>
#include <vector>

#include "scl/button.h"
#include "scl/dialog_form.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/qt_form_event_watcher.h"
#include "scl/quick_button.h"
#include "scl/quick_context_menu.h"
#include "scl/quick_form.h"
#include "scl/window_alert.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_quick_form_test
{
namespace
{

// Qt's message handler is a plain function pointer and can't carry a test's state, so the sink is
// a global. It points to a vector on the test's stack and has to be null again before that vector
// goes.
std::vector<std::string>* g_messages = nullptr;

// While installed, this replaces Qt's own output: the text goes into the sink, the type and the
// source position are dropped, and with no sink the message is swallowed.
void captureMessages(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (g_messages != nullptr)
        g_messages->push_back(text.toStdString());
}

// A Qt Quick form that records its gestures.
class CTestQuickForm : public CQuickForm
{
public:
    // Logs both direction codes and the x coordinates alone. A drag from x 100 to x 300 reported
    // with codes 1 and 2 becomes "swipe 1 2 100>300"; the y coordinates and the two doubles are
    // not recorded.
    void onSwipe(const CPoint& start, std::int32_t direction, const CPoint& end, std::int32_t reverse, double,
                 double) override
    {
        log.push_back("swipe " + std::to_string(direction) + " " + std::to_string(reverse) + " " +
                      std::to_string(start.x) + ">" + std::to_string(end.x));
    }
    void onTapAndHold(const CPoint& pos) override
    {
        log.push_back("hold " + std::to_string(pos.x) + "," + std::to_string(pos.y));
    }
    // With failCreation set, the form gets no window object at all, which puts it on the path
    // where creation fails. The flag has to be set before the form is created or run.
    QObject* createWindow(IWindow* parent) override { return failCreation ? nullptr : CQuickForm::createWindow(parent); }
    // Both arguments end up in one string: "activated active" when the form is told it is the
    // active one, plain "deactivated" when it is not. The base class's version is not called.
    void formActivated(bool active, bool isActiveForm) override
    {
        activations.push_back(std::string(active ? "activated" : "deactivated") + (isActiveForm ? " active" : ""));
    }

    std::vector<std::string> log;
    std::vector<std::string> activations;
    bool failCreation = false;
};

// An edit-like item with a context menu of its own.
class CMenuItem : public CQuickWindow, public IQuickContextMenu
{
public:
    CMenuItem(QQuickItem* item) : CQuickWindow(item, false) {}
    // Answers true, which the form's onContextMenu is expected to hand on as its own result. The
    // counter then proves that the answer came from this item.
    bool showContextMenu(const CPoint&, const CPoint&) override
    {
        ++shown;
        return true;
    }
    int shown = 0;
};

// Shared ground of the form tests. Helpers that use ASSERT are void functions, and a failed ASSERT
// leaves just the helper, so callers have to look at HasFatalFailure() before they go on.
class QuickForm : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }
    void TearDown() override
    {
        // The override is static and outlives a test. The scroll view test can leave by a failed
        // ASSERT while a broken source is still set, and later tests would then fail for its sake.
        CQuickForm::setScrollViewSourceOverride(QString());
        // Several rounds, because handling an event or deleting an object can queue more of
        // either.
        for (int i = 0; i < 3; ++i)
        {
            QCoreApplication::processEvents();
            // processEvents() called outside a running event loop does not carry out deleteLater()
            // requests, so they are sent explicitly. A null receiver stands for every object with
            // such a request.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The cast gives null for a missing object as well as for one that is not a QQuickWindow,
    // hence the null checks before the result is used.
    static QQuickWindow* windowOf(const CQuickForm& form) { return qobject_cast<QQuickWindow*>(form.object()); }
    // Both forms as top-level windows of 120 x 80, shown and exposed, the second one active.
    static void showTwoActivatingSecond(CQuickForm& form, CQuickForm& other)
    {
        form.createTopLevel(nullptr);
        other.createTopLevel(nullptr);
        QQuickWindow* own = windowOf(form);
        QQuickWindow* second = windowOf(other);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(second, nullptr);
        own->resize(120, 80);
        second->resize(120, 80);
        form.showWindow(true);
        other.showWindow(true);
        // Activation is asked for after both windows are exposed, since a window that isn't on the
        // screen yet can't be relied on to take it. The waits also run the event loop, which
        // delivers the show events.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(own));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
        second->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(second));
    }
};

TEST_F(QuickForm, WindowFlagsAndBackground)
{
    // A mask with every bit but this hint's, so the comparisons below hold whether or not a window
    // carries the hint.
    const std::uint32_t kept = ~static_cast<std::uint32_t>(Qt::MaximizeUsingFullscreenGeometryHint);
    CTestQuickForm dialog;
    dialog.createDialog(nullptr);
    ASSERT_NE(windowOf(dialog), nullptr);
    EXPECT_EQ(static_cast<std::uint32_t>(windowOf(dialog)->flags()) & kept, 0x0A003103u);
    // A cross cast: starting from the IWindow base, the runtime type has to lead to IDialogForm,
    // as it must for code that holds a form just as an IWindow.
    EXPECT_NE(dynamic_cast<IDialogForm*>(static_cast<IWindow*>(&dialog)), nullptr);
    EXPECT_TRUE(dialog.isDialog());

    CTestQuickForm top;
    top.createTopLevel(nullptr);
    ASSERT_NE(windowOf(top), nullptr);
    EXPECT_EQ(static_cast<std::uint32_t>(windowOf(top)->flags()) & kept, 0x8A00F001u);
    EXPECT_EQ(windowOf(top)->color(), QGuiApplication::palette().window().color()) << "no picture covers it";
    top.setBackgroundImage(CImage(8, 8));
    EXPECT_EQ(windowOf(top)->color(), QColor(Qt::black));
    EXPECT_TRUE(windowOf(top)->clearBeforeRendering());
    EXPECT_NE(top.eventWatcher(), nullptr);

    // The picture is still set at this point. The window's clear colour has gone from the
    // palette's to opaque black, and going borderless turns it into one with alpha 0, so the order
    // of these checks matters.
    top.setBorderless();
    EXPECT_EQ(windowOf(top)->color().alpha(), 0);
}

// Without a window nothing could end the run, so runModal must return before it enters an event
// loop. If it entered one, this test would hang instead of failing a check.
TEST_F(QuickForm, RunModalWithoutAWindowAnswersZeroAtOnce)
{
    CTestQuickForm form;
    form.failCreation = true;
    EXPECT_EQ(form.runModal(nullptr, false), 0);
    EXPECT_FALSE(form.isValid());
}

// The timer callback runs inside outer's loop and starts inner's run there, so outer's loop lies
// beneath it on the stack. endModal(5) is therefore remembered while inner runs, endModal(6) ends
// inner, and outer returns 5 after the callback has unwound. A loop ended by the wrong call would
// change the recorded order or the results.
TEST_F(QuickForm, NestedRunsEndOnlyTheirOwnLoop)
{
    CTestQuickForm outer;
    CTestQuickForm inner;
    std::vector<std::string> order;
    int innerResult = -1;
    QTimer::singleShot(10, [&] {
        // The outer run is asked to end first, but the inner one still runs.
        outer.endModal(5);
        // Has to be queued before runModal, which blocks until this callback ends it.
        QTimer::singleShot(10, [&] {
            order.push_back("inner still running");
            inner.endModal(6);
        });
        innerResult = inner.runModal(&outer, false);
        order.push_back("inner ended");
    });
    const int outerResult = outer.runModal(nullptr, false);
    order.push_back("outer ended");
    EXPECT_EQ(innerResult, 6);
    EXPECT_EQ(outerResult, 5);
    EXPECT_EQ(order, (std::vector<std::string>{"inner still running", "inner ended", "outer ended"}));
    EXPECT_FALSE(outer.isValid()) << "the run's window goes with it";
}

// The object is deleted while its own runModal is still on the stack. After its loop returns,
// runModal may not touch the form's members, and it answers 0 as no result was given.
TEST_F(QuickForm, AFormDeletedDuringItsRunEndsIt)
{
    auto* form = new CTestQuickForm();
    QTimer::singleShot(10, [form] { delete form; });
    EXPECT_EQ(form->runModal(nullptr, false), 0);
}

// A command that deletes its own form: the window is still inside the click (the button's mouse
// area goes on after its handler), so the objects go from the event loop.
TEST_F(QuickForm, AFormDeletedByItsOwnButtonGoesAfterTheClick)
{
    class CDeletingEvents : public IButtonEvents
    {
    public:
        // The form is deleted while the click is still being dispatched. The pointer is cleared so
        // that the test can see the handler ran to its end, and the count catches a handler called
        // twice.
        void onClick(IButton*) override
        {
            ++clicks;
            delete form;
            form = nullptr;
        }
        CTestQuickForm* form = nullptr;
        int clicks = 0;
    };
    CDeletingEvents events;
    auto* form = new CTestQuickForm();
    events.form = form;
    form->createTopLevel(nullptr);
    // QPointer turns null when the window is destroyed, so the test can watch the window after the
    // form that made it is gone.
    QPointer<QQuickWindow> window = windowOf(*form);
    ASSERT_FALSE(window.isNull());
    window->resize(200, 120);
    form->showWindow(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Spans x 10 to 70 and y 10 to 40, so the click at (40, 25) below hits the middle of the
    // button.
    CPosition at(10, 10, 60, 30);
    at.widthGiven = true;
    at.heightGiven = true;
    // The button is the form's: it goes with the form's window.
    auto* button = new CQuickButton(&events, false, false);
    button->create(form, at, zad::base::CStringUtf8("Leave"), CFontDescription(), 0, 7, nullptr, nullptr);
    ASSERT_TRUE(button->isValid());
    QPointer<QObject> item = button->object();

    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(40, 25));
    EXPECT_EQ(events.clicks, 1);
    EXPECT_EQ(events.form, nullptr);
    // The button object outlives its form and notices the loss by reporting itself invalid. It
    // remains the test's to delete, while its Quick item goes together with the window.
    EXPECT_FALSE(button->isValid());
    delete button;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(item.isNull());
}

// Sink for recordAlert, which is installed as a plain function pointer. Null means that alerts are
// dropped.
std::vector<std::pair<QWindow*, bool>>* g_alerts = nullptr;

void recordAlert(QWindow* window, bool on)
{
    if (g_alerts != nullptr)
        g_alerts->emplace_back(window, on);
}

TEST_F(QuickForm, FlashAlertsTheFormsOwnWindowAndStopsWhenAsked)
{
    std::vector<std::pair<QWindow*, bool>> alerts;
    g_alerts = &alerts;
    setWindowAlertHandler(&recordAlert);
    CTestQuickForm form;
    CTestQuickForm other;
    form.createTopLevel(nullptr);
    other.createTopLevel(nullptr);
    form.showWindow(true);
    other.showWindow(true);
    QQuickWindow* own = windowOf(form);
    ASSERT_NE(own, nullptr);

    form.flash(true);
    form.flash(false);
    using Alert = std::pair<QWindow*, bool>;
    // Comparing the whole list also shows that the second form's window got no alert and that one
    // call to flash gives one alert.
    EXPECT_EQ(alerts, (std::vector<Alert>{{own, true}, {own, false}}));

    // A child panel has no window of its own to flash.
    alerts.clear();
    CTestQuickForm panel;
    panel.createChild(&form);
    panel.flash(true);
    EXPECT_TRUE(alerts.empty());

    // The handler comes off before the sink is cleared, and the null handler brings back the
    // desktop's own call that the last two lines use.
    setWindowAlertHandler(nullptr);
    g_alerts = nullptr;
    // The desktop's own call takes a real window quietly (the offscreen desktop shows nothing).
    form.flash(true);
    form.flash(false);
}

TEST_F(QuickForm, BringToFrontRestoresShowsAndActivatesAHiddenMinimisedForm)
{
    CTestQuickForm form;
    CTestQuickForm other;
    showTwoActivatingSecond(form, other);
    if (HasFatalFailure())
        return;
    QQuickWindow* own = windowOf(form);
    EXPECT_TRUE(other.isActiveForm(false));
    EXPECT_FALSE(form.isActiveForm(false));

    // Minimised and hidden are two separate states, and bringToFront has to undo both. Both are
    // set again before the forced call, so that the second half starts from the same place.
    form.minimize();
    own->hide();
    ASSERT_FALSE(own->isVisible());
    // Not forced: a form that is not the active one still comes forward, without asking for the
    // activation.
    form.bringToFront(false);
    EXPECT_TRUE(own->isVisible());
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(other.isActiveForm(false));

    form.minimize();
    own->hide();
    form.bringToFront(true);
    EXPECT_TRUE(own->isVisible());
    EXPECT_FALSE(form.isMinimized());
    // Activation arrives through the event loop, so the forced case waits for it. In the unforced
    // case above, the other form has to remain the active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(own));
    EXPECT_TRUE(form.isActiveForm(false));
    EXPECT_FALSE(other.isActiveForm(false));
}

TEST_F(QuickForm, ActivationOfATopLevelWindowReachesTheFormOnceEachWay)
{
    CTestQuickForm form;
    CTestQuickForm other;
    showTwoActivatingSecond(form, other);
    if (HasFatalFailure())
        return;
    QQuickWindow* own = windowOf(form);
    QQuickWindow* second = windowOf(other);
    // Showing and activating the two windows has already caused activations. They are delivered
    // first and then cleared, so the lists hold just what the steps below cause.
    QCoreApplication::processEvents();
    form.activations.clear();
    other.activations.clear();

    // An item taking the focus inside the active window is no activation.
    own->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(own));
    auto* item = new QQuickItem(own->contentItem());
    item->setSize(QSizeF(40, 20));
    item->forceActiveFocus();
    QCoreApplication::processEvents();
    // One entry for each form: giving the item the focus, which happens in the same stretch, must
    // not add another.
    EXPECT_EQ(form.activations, (std::vector<std::string>{"activated active"}));
    EXPECT_EQ(other.activations, (std::vector<std::string>{"deactivated"}));

    // A popup (a menu) taking the focus leaves the window active.
    form.activations.clear();
    other.activations.clear();
    QWindow popup;
    popup.setFlags(Qt::Popup);
    popup.resize(30, 20);
    popup.show();
    popup.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.activations, std::vector<std::string>{});
    popup.hide();
    own->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(own));
    QCoreApplication::processEvents();

    // Hiding the popup and activating the window again may have been reported too. Clearing here
    // leaves those reports out of the last comparison, which is about the change to the second
    // window.
    form.activations.clear();
    other.activations.clear();
    second->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.activations, (std::vector<std::string>{"deactivated"}));
    EXPECT_EQ(other.activations, (std::vector<std::string>{"activated active"}));
}

// showDialog returns at once with the dialog open, and endModal calls the callback before it
// returns: the result is checked without running the event loop in between.
TEST_F(QuickForm, NonBlockingDialogDeliversItsResult)
{
    CTestQuickForm form;
    std::vector<int> results;
    form.showDialog(nullptr, [&](std::int32_t result, bool) { results.push_back(result); }, false);
    ASSERT_TRUE(form.isValid());
    form.endModal(1);
    EXPECT_EQ(results, std::vector<int>{1});
}

// The parent is 400 x 300 and an overflow of up to 2 pixels is tolerated. A width of 402 from x 0
// is 2 over and stays as it is, 403 is scrolled. From y 20 a height of 282 ends at 302 and stays,
// 283 ends at 303 and is scrolled. A panel starting at x 400 has no visible part and is left
// alone.
TEST_F(QuickForm, PanelIsScrolledExactlyWhenItOverflows)
{
    CTestQuickForm top;
    top.createTopLevel(nullptr);
    windowOf(top)->resize(400, 300);
    const CPosition client = top.clientRect();
    ASSERT_EQ(client.width, 400);

    const struct
    {
        CPosition rect;
        bool scrolled;
    } cases[] = {
        {{0, 0, 402, 300}, false},  // 2 pixels over: not yet
        {{0, 0, 403, 300}, true},
        {{10, 20, 300, 282}, false},
        {{10, 20, 300, 283}, true},
        {{400, 0, 900, 300}, false},  // starts outside its parent
    };
    for (const auto& c : cases)
    {
        CTestQuickForm panel;
        panel.createChild(&top);
        panel.setWindowRect(c.rect);
        panel.showWindow(true);
        panel.checkForScrollable(true);
        auto* view = qobject_cast<QQuickItem*>(panel.scrollHost());
        EXPECT_EQ(view != nullptr, c.scrolled) << c.rect.x << "," << c.rect.y << " " << c.rect.width;
        if (view == nullptr)
            continue;
        EXPECT_EQ(view->objectName(), QStringLiteral("scrollView"));
        // Scrolling moves the panel's item into the scroll view's content item. The content keeps
        // the panel's full width, while formRect gives the visible part: a panel at (10, 20) gets
        // 390 x 280.
        EXPECT_EQ(panel.item()->parentItem(), view->property("contentItem").value<QQuickItem*>());
        EXPECT_EQ(view->property("contentWidth").toInt(), c.rect.width);
        EXPECT_EQ(panel.formRect().width, 400 - c.rect.x);
        EXPECT_EQ(panel.formRect().height, 300 - c.rect.y);
        // Callers still see the form as the parent, although a scroll view now lies between the
        // two.
        EXPECT_EQ(panel.parentWindow(true), static_cast<IWindow*>(&top));

        // Shrunk to fit: back in the parent at the scroll view's place.
        panel.setWindowRect(CPosition(c.rect.x, c.rect.y, 200, 100));
        panel.checkForScrollable(true);
        EXPECT_EQ(panel.scrollHost(), nullptr);
        EXPECT_EQ(panel.item()->parentItem(), windowOf(top)->contentItem());
        EXPECT_EQ(panel.windowRect().x, c.rect.x);
        EXPECT_EQ(panel.formRect().width, 200);
    }
}

TEST_F(QuickForm, ABrokenScrollViewIsReportedAndTriedAgain)
{
    CTestQuickForm top;
    top.createTopLevel(nullptr);
    windowOf(top)->resize(400, 300);
    CTestQuickForm panel;
    panel.createChild(&top);
    panel.setWindowRect(CPosition(0, 0, 800, 300));

    std::vector<std::string> messages;
    g_messages = &messages;
    // The handler swallows whatever Qt reports, so it is installed for this one call and the
    // previous one is put back before the checks.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    // The missing closing brace makes the QML fail to compile, which is the failure wanted here.
    CQuickForm::setScrollViewSourceOverride(QStringLiteral("import QtQuick 2.12\nFlickable {"));
    panel.checkForScrollable(true);
    qInstallMessageHandler(previous);
    g_messages = nullptr;
    EXPECT_EQ(panel.scrollHost(), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 can match just at the start, so this tests for the prefix and leaves
    // the QML error text after it open.
    EXPECT_EQ(messages[0].rfind("CQuickForm::checkForScrollable failed: ", 0), 0u) << messages[0];

    CQuickForm::setScrollViewSourceOverride(QString());
    // A failed attempt must not be remembered: the same panel gets its scroll view once the source
    // compiles again.
    panel.checkForScrollable(true);
    EXPECT_NE(panel.scrollHost(), nullptr);
}

TEST_F(QuickForm, KeyboardContextMenuGoesToTheFocusedItem)
{
    CTestQuickForm form;
    form.createTopLevel(nullptr);
    QQuickWindow* window = windowOf(form);
    window->resize(400, 300);
    auto* item = new QQuickItem(window->contentItem());
    item->setSize(QSizeF(100, 30));
    item->setPosition(QPointF(10, 10));
    CMenuItem target(item);
    form.showWindow(true);
    window->requestActivate();
    item->forceActiveFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 1000));
    // The focus belongs to a bare QQuickItem, and focusedWindow has to find the object bound to
    // it. The keyboard case below rests on this.
    ASSERT_EQ(IWindow::focusedWindow(), static_cast<IWindow*>(&target));

    // By keyboard: the focused item, wherever the pointer is.
    const CPoint far = form.mapToGlobal(CPoint(300, 250));
    EXPECT_TRUE(form.onContextMenu(far, CPoint(300, 250), false));
    EXPECT_EQ(target.shown, 1);
    // By mouse away from it, over nothing bound: no menu.
    EXPECT_FALSE(form.onContextMenu(far, CPoint(300, 250), true));
    EXPECT_EQ(target.shown, 1);
    // Disabled: nothing.
    item->setEnabled(false);
    EXPECT_FALSE(form.onContextMenu(far, CPoint(300, 250), false));
    // The item belongs to the window and the target lives on the stack, so the two are parted
    // before either is destroyed.
    target.detach();
}

TEST_F(QuickForm, SwipeAndTapAndHoldOnAQmlWindow)
{
    CTestQuickForm form;
    form.createTopLevel(nullptr);
    QQuickWindow* window = windowOf(form);
    window->resize(600, 400);
    form.setTapAndHoldEnabled(true);
    form.showWindow(true);
    form.setSwipeEnabled(true);
    // Sends a mouse event straight to the window and returns once it is handled. As Qt expects,
    // button is the one that changed, hence NoButton for moves, and buttons are those held after
    // the event.
    auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPoint global = window->mapToGlobal(local);
        QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(200, 100), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(300, 100), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(300, 100), Qt::LeftButton, Qt::NoButton);
    // On the next pass: the window is still dispatching the release.
    EXPECT_TRUE(form.log.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(form.log, std::vector<std::string>{"swipe 1 2 100>300"});

    // Held still for 700 ms: one tap and hold.
    form.log.clear();
    send(QEvent::MouseButtonPress, QPoint(50, 60), Qt::LeftButton, Qt::LeftButton);
    // Longer than the 700 ms the gesture needs, and it keeps the event loop running so that the
    // form's timer can fire while the button is down.
    QTest::qWait(900);
    send(QEvent::MouseButtonRelease, QPoint(50, 60), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(form.log, std::vector<std::string>{"hold 50,60"});

    // Moved too far first: nothing.
    form.log.clear();
    send(QEvent::MouseButtonPress, QPoint(50, 60), Qt::RightButton, Qt::RightButton);
    // 60 pixels down before the time is up cancels the hold, so the wait that follows must bring
    // nothing.
    send(QEvent::MouseMove, QPoint(50, 120), Qt::NoButton, Qt::RightButton);
    QTest::qWait(900);
    send(QEvent::MouseButtonRelease, QPoint(50, 120), Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(form.log.empty());

    // Swipe switched off in the middle: dropped.
    send(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(200, 100), Qt::NoButton, Qt::LeftButton);
    form.setSwipeEnabled(false);
    send(QEvent::MouseMove, QPoint(300, 100), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(300, 100), Qt::LeftButton, Qt::NoButton);
    // Swipes are reported on the next pass of the event loop, so the pass has to run before an
    // empty log proves anything.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.log.empty());
}

// A form may go from its gesture hooks: closed and deleted at once after a swipe, dropped the
// library's way after a tap and hold.
TEST_F(QuickForm, AFormDroppedFromItsGestureHookGoesWithItsWatcher)
{
    class CClosingForm : public CTestQuickForm
    {
    public:
        // The flag lies outside the form because the form can't be asked whether it still exists.
        // The destructor sets it.
        explicit CClosingForm(bool* gone) : m_gone(gone) {}
        ~CClosingForm() override { *m_gone = true; }
        void onTapAndHold(const CPoint&) override { eventWatcher()->deleteFormLater(this); }
        // Closing from the hook destroys the window at once.
        void onSwipe(const CPoint&, std::int32_t, const CPoint&, std::int32_t, double, double) override
        {
            // After the second statement the object is gone, so nothing in the hook may touch a
            // member any more, and neither may its caller.
            close(0);
            delete this;
        }

    private:
        bool* m_gone;
    };
    // The first round drops the form from a tap and hold, the second from a swipe, with just that
    // gesture switched on.
    for (bool swipe : {false, true})
    {
        bool gone = false;
        auto* form = new CClosingForm(&gone);
        form->createTopLevel(nullptr);
        QPointer<QQuickWindow> window = windowOf(*form);
        form->setTapAndHoldEnabled(!swipe);
        form->showWindow(true);
        form->setSwipeEnabled(swipe);
        auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
            // An earlier event may have taken the window with it, and the lambda needs it to map
            // the position.
            if (window.isNull())
                return;
            QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(window->mapToGlobal(local)),
                              Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &event);
        };
        send(QEvent::MouseButtonPress, QPoint(50, 60), Qt::LeftButton);
        if (swipe)
        {
            send(QEvent::MouseMove, QPoint(150, 60), Qt::LeftButton);
            send(QEvent::MouseButtonRelease, QPoint(150, 60), Qt::NoButton);
        }
        else
        {
            QTest::qWait(900);
        }
        for (int i = 0; i < 3; ++i)
        {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(gone) << swipe;
        EXPECT_TRUE(window.isNull()) << swipe;
    }
}

TEST_F(QuickForm, PanelItemReportsMovesAndResizes)
{
    class CPanel : public CTestQuickForm
    {
    public:
        void onMove(const CPoint& newPos, const CPoint&) override
        {
            log.push_back("move " + std::to_string(newPos.x));
        }
        void formSizeChanged(const CSize&, const CSize& newSize) override
        {
            log.push_back("size " + std::to_string(newSize.width));
        }
    };
    CTestQuickForm top;
    top.createTopLevel(nullptr);
    CPanel panel;
    panel.createChild(&top);
    // The first clear drops the reports of the initial sizing. The item then stands at x 0 with
    // width 100, so that 5 and 150 below are real changes, each reported once.
    panel.item()->setSize(QSizeF(100, 50));
    panel.log.clear();
    panel.item()->setPosition(QPointF(0, 0));
    panel.item()->setSize(QSizeF(100, 50));
    panel.log.clear();
    // Set through the property system, as a QML binding would, and not through the panel's own
    // methods. The panel has to notice changes of its item that it did not make itself.
    panel.item()->setProperty("x", 5);
    panel.item()->setProperty("width", 150);
    EXPECT_EQ(panel.log, (std::vector<std::string>{"move 5", "size 150"}));
}

}  // namespace
}  // namespace zad_quick_form_test

}  // namespace Poker::scl
