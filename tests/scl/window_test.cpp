/*
 * Pins down how an IWindow and a QObject are tied together: setObject or attach binds them,
 * fromObject leads back from the object, and detach, destroyWindow or the window's destructor lets
 * go. The link lives on the object as dynamic properties, so the tests look at both sides after a
 * step. CTestWindow supplies the back-end half and logs what reaches it, while geometry, text and
 * focus tests drive it through plain public fields. Owned objects are deleted through
 * deferred-delete events, so a test has to call flushDeletions before it may expect a QPointer to
 * be null.
 */
#include "scl/window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QFile>
#include <QUrl>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_window_test
{
namespace
{

using zad::base::CStringUtf8;

// A window whose back-end part records what the generic part asks of it; geometry is kept in
// members so that the arithmetic is seen without a window system.
class CTestWindow : public IWindow
{
public:
    CTestWindow() = default;
    CTestWindow(QObject* object, bool owns) : IWindow(object, owns) {}
    ~CTestWindow() override { ++destroyedWindows; }

    void getText(CStringUtf8& out) const override { out = m_text; }
    void setText(const CStringUtf8& text) override { m_text = text; }
    bool isAltState() const override { return alt; }
    bool isHovered() const override { return hovered; }

    // The client origin is 0,0 and the size comes from `client`, which is independent of `rect`. A
    // test sets both, and their difference plays the part of the window frame.
    CPosition clientRect() const override { return CPosition(0, 0, client.width, client.height); }
    CPosition windowRect() const override { return rect; }
    void setWindowRect(const CPosition& position) override
    {
        // Stores the rectangle as given and counts the call, so a test can tell "set to the same
        // value" from "not set at all".
        rect = position;
        ++rectSets;
    }
    void setMinimumSize(const CSize& size) override { minimum = size; }
    WindowKind kind() const override { return WindowKindWidgets; }
    bool isEnabled() const override { return true; }
    void setEnabled(bool) override {}
    bool hasFocus() const override { return false; }
    bool isTabStop() const override { return false; }
    void setTabStop(bool) override {}
    void setFocus() override {}
    bool isTopLevel() const override { return false; }
    IWindow* parentWindow(bool) const override
    {
        // Looks one step up the QObject tree and ignores the flag. A parent that has no window of
        // its own gives null here, as does a window with no object.
        return object() != nullptr ? fromObject(object()->parent()) : nullptr;
    }
    void setParentWindow(IWindow*) override {}
    QCursor cursor() const override { return QCursor(); }
    void setCursor(const QCursor&) override {}
    void unsetCursor() override {}
    bool isVisible() const override { return visible; }
    bool isHidden() const override { return !visible; }
    bool isModal() const override { return false; }
    bool isActiveWindow() const override { return false; }
    bool isFullScreen() const override { return fullScreen; }
    CPosition nativeFrameRect() const override { return rect; }
    // The two axes have different offsets, so swapped coordinates would show up in a result: local
    // (5, 6) maps to global (1005, 2006).
    CPoint mapFromGlobal(const CPoint& point) const override { return CPoint(point.x - 1000, point.y - 2000); }
    CPoint mapToGlobal(const CPoint& point) const override { return CPoint(point.x + 1000, point.y + 2000); }
    CStringUtf8 styleSheet() const override { return CStringUtf8(); }
    bool isAncestorOf(const IWindow*) const override { return false; }
    bool close() override { return true; }
    void update() override {}
    void lockUpdates(bool) override {}
    bool grab(CImage&, const CPoint&) override { return false; }
    void setWindowModality(bool, bool) override {}
    // One of three hooks that write to the log, the others being applyFont and applyTextColor.
    // Since they share one vector, a comparison checks their order as well as their presence.
    void invalidate() override { calls.push_back("invalidate"); }
    CSize minimumSize() const override { return minimum; }
    void showWindow(bool show) override { visible = show; }
    // The pixel size goes into the entry, which shows which font arrived and that points were
    // turned into pixels: 30 points are logged as "applyFont 40".
    void applyFont(const QFont& font) override { calls.push_back("applyFont " + std::to_string(font.pixelSize())); }
    void applyText() override {}
    void applyTextColor() override { calls.push_back("applyTextColor"); }
    void refresh() override {}
    void lower() override {}
    void raise() override {}
    void stackUnder(IWindow*) override {}

    void onTimer(CTimer* timer) override
    {
        // Counts first and then hands the timer on, so the generic handling still takes place.
        ++firings;
        IWindow::onTimer(timer);
    }

    using IWindow::destroyChildren;
    using IWindow::setMinimumSize;

    // Tests write these flags directly to choose the state that isAltState, isHovered, isVisible
    // and isFullScreen report. Changing one triggers no call into the window.
    bool alt = false;
    bool hovered = false;
    bool visible = false;
    bool fullScreen = false;
    CSize client;
    CPosition rect;
    CSize minimum;
    int rectSets = 0;
    int firings = 0;
    std::vector<std::string> calls;
    static int destroyedWindows;

private:
    CStringUtf8 m_text;
};

int CTestWindow::destroyedWindows = 0;

// A form-like window: a parent that is being destroyed closes it instead.
class CClosingWindow : public CTestWindow
{
public:
    using CTestWindow::CTestWindow;
    void closeByParent() override
    {
        // The count proves that the parent went through this hook rather than ending the child
        // directly. The hook must really end the window, hence destroyWindow, as the tests expect
        // it to be unbound afterwards.
        ++closes;
        destroyWindow();
    }
    int closes = 0;
};

// Fixture for the tests below. It makes sure that the application object exists before the first
// widget is built, which Qt demands, and it delivers leftover deletions between tests.
class Window : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    // Runs after the test body, when the body's local windows are gone and their destructors may
    // have queued deletions. Delivering those here keeps objects of one test from living on into
    // the next.
    ~Window() override { flushDeletions(); }

    // A null receiver means the events of every object. The event type is named because Qt holds
    // deferred deletions back from a plain processEvents call made outside an event loop.
    static void flushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Builds the expected object name: "ZAD" and then the object's address in upper-case hex,
    // without "0x" or padding. An object at address 0x1a2b would be named "ZAD1A2B".
    static std::string hexName(const QObject* object)
    {
        return "ZAD" + QString::number(reinterpret_cast<quintptr>(object), 16).toUpper().toStdString();
    }
};

TEST_F(Window, SetObjectNamesTheObjectAndMapsItBack)
{
    // The QPointer turns null when the button is deleted, so it can tell "still waiting for
    // deletion" from "gone" without touching freed memory.
    QPointer<QPushButton> button = new QPushButton();
    {
        CTestWindow window;
        EXPECT_FALSE(window.isValid());
        EXPECT_EQ(window.controlId(), -1);
        // Binding null is accepted and leaves the window unbound; the id 5 has no object to be
        // written to.
        window.setObject(nullptr, 5);
        EXPECT_FALSE(window.isValid());

        window.setObject(button, 1005);
        EXPECT_TRUE(window.isValid());
        EXPECT_TRUE(window.ownsObject());
        EXPECT_EQ(window.object(), button.data());
        EXPECT_EQ(button->objectName().toStdString(), hexName(button));
        EXPECT_EQ(button->objectName().mid(3), button->objectName().mid(3).toUpper());
        EXPECT_EQ(button->property("sclDlgCtrlID").toInt(), 1005);
        EXPECT_EQ(window.controlId(), 1005);
        EXPECT_EQ(IWindow::fromObject(button), &window);

        window.setControlId(7);
        EXPECT_EQ(window.controlId(), 7);
        // Text outside ASCII checks that the tag survives the way in and back as UTF-8.
        window.setTag("Стол 5");
        EXPECT_STREQ(window.tag().c_str(), "Стол 5");
    }
    // An owning window takes its object with it, from the event loop; until then the object
    // names no window.
    ASSERT_FALSE(button.isNull());
    EXPECT_EQ(IWindow::fromObject(button), nullptr);
    flushDeletions();
    EXPECT_TRUE(button.isNull());
}

TEST_F(Window, AttachWritesNoControlIdAndABorrowedObjectOutlivesItsWindow)
{
    QWidget plain;
    QWidget numbered;
    // The id is a property of the object and may be there before a window is. attach leaves it
    // alone, so `second` reports 42, while `first` finds no property and reports -1.
    numbered.setProperty("sclDlgCtrlID", 42);
    {
        // The windows sit in an inner scope so that they end before the widgets, which live on the
        // stack and must not be deleted by them. The `false` makes them borrowers.
        CTestWindow first(&plain, false);
        CTestWindow second;
        second.attach(&numbered, false);
        EXPECT_FALSE(first.ownsObject());
        EXPECT_EQ(first.controlId(), -1);
        EXPECT_EQ(second.controlId(), 42);
        EXPECT_EQ(plain.objectName().toStdString(), hexName(&plain));
        EXPECT_EQ(IWindow::fromObject(&plain), &first);
        EXPECT_EQ(IWindow::fromObject(&numbered), &second);
    }
    for (QWidget* widget : {&plain, &numbered})
    {
        // An invalid variant means that the property was removed. The object name, in contrast, is
        // left behind, as is the control id.
        EXPECT_FALSE(widget->property("sclObjAddress").isValid());
        EXPECT_EQ(IWindow::fromObject(widget), nullptr);
        EXPECT_TRUE(widget->objectName().startsWith("ZAD"));
    }
    EXPECT_EQ(numbered.property("sclDlgCtrlID").toInt(), 42);
}

TEST_F(Window, RebindingReleasesTheObjectBoundBefore)
{
    QWidget before;
    QWidget after;
    CTestWindow window(&before, false);
    // No detach comes first: binding anew has to clear the link on the old object itself, or
    // `before` would go on naming this window.
    window.attach(&after, false);
    EXPECT_EQ(IWindow::fromObject(&before), nullptr);
    EXPECT_EQ(IWindow::fromObject(&after), &window);

    // Another window's object is left alone.
    CTestWindow other(&before, false);
    // The window was on `before` earlier, but that widget now belongs to `other`. Moving on again
    // may release `after`, the current object, and must leave the link between `before` and
    // `other` untouched.
    window.setObject(new QWidget(&after), 3);
    EXPECT_EQ(IWindow::fromObject(&before), &other);
    EXPECT_EQ(IWindow::fromObject(&after), nullptr);
    window.destroyWindow();
}

TEST_F(Window, FromObjectTakesOnlyAnAddressOfItsOwnType)
{
    QObject object;
    CTestWindow window;
    EXPECT_EQ(IWindow::fromObject(nullptr), nullptr);
    EXPECT_EQ(IWindow::fromObject(&object), nullptr);
    // The first two entries carry the window's true address, as a number and as a string, so they
    // are refused for their type and not for their value. The others are an integer and a pointer
    // of another type.
    const std::vector<QVariant> foreign = {
        QVariant(static_cast<qulonglong>(reinterpret_cast<quintptr>(&window))),
        QVariant(QString::number(reinterpret_cast<quintptr>(&window))),
        QVariant(12345),
        QVariant::fromValue(static_cast<QObject*>(&object)),
    };
    for (const QVariant& value : foreign)
    {
        object.setProperty("sclObjAddress", value);
        EXPECT_EQ(IWindow::fromObject(&object), nullptr) << value.typeName();
    }
    // The cast to IWindow* has to come before the one to void*. A void pointer forgets its type,
    // so it must hold exactly the address that a cast back to IWindow* expects, which can differ
    // from the address of the derived object.
    object.setProperty("sclObjAddress", QVariant::fromValue(static_cast<void*>(static_cast<IWindow*>(&window))));
    EXPECT_EQ(IWindow::fromObject(&object), &window);
}

// The window of an object is found from the object while it is bound, through every step of
// the object's own destruction (a child's destructor asking for the parent's window gets it, as
// the object's property still names it then), and not after its window let it go; an object
// bound again names its new window.
TEST_F(Window, AnObjectNamesItsWindowThroughItsDestructionAndNotOnceReleased)
{
    struct CAsking : QObject
    {
        CAsking(QObject* parent, IWindow** seen) : QObject(parent), seen(seen) {}
        // Runs while the parent deletes its children. The child is still attached to its parent in
        // its own destructor body, so parent() is valid and its property can be read.
        ~CAsking() override { *seen = IWindow::fromObject(parent()); }
        IWindow** seen;
    };
    auto* object = new QWidget();
    CTestWindow window(object, false);
    IWindow* seen = nullptr;
    new CAsking(object, &seen);
    ASSERT_EQ(IWindow::fromObject(object), &window);
    // Deletes the object from outside, behind the window's back. The window only borrowed it, and
    // takes no part in the deletion.
    delete object;
    EXPECT_EQ(seen, &window) << "the window asked for while the object's children go";

    QWidget kept;
    CTestWindow first(&kept, false);
    first.detach();
    EXPECT_EQ(IWindow::fromObject(&kept), nullptr);
    CTestWindow second(&kept, false);
    EXPECT_EQ(IWindow::fromObject(&kept), &second);
    second.detach();
    EXPECT_EQ(IWindow::fromObject(&kept), nullptr);
}

TEST_F(Window, AWindowWhoseObjectQtDeletedGivesNeutralAnswers)
{
    auto* parent = new QWidget();
    auto* button = new QPushButton(parent);
    CTestWindow window;
    window.setObject(button, 9);
    window.setTag("seat");
    window.setTimer(1, 1000, true);
    // Takes the button with it as a child. The window owned the button but is not asked, so from
    // here on it has to notice that its object is gone.
    delete parent;

    EXPECT_FALSE(window.isValid());
    EXPECT_EQ(window.object(), nullptr);
    EXPECT_EQ(window.controlId(), -1);
    EXPECT_TRUE(window.tag().empty());
    EXPECT_TRUE(window.childWindows().empty());
    EXPECT_EQ(window.findChildById(9), nullptr);
    // With no object there is no native window to ask, so the primary screen is the fallback.
    EXPECT_EQ(window.screen(), QGuiApplication::primaryScreen());
    // Both calls write to the object when there is one. Without one they have to return quietly.
    window.setControlId(3);
    window.setTag("x");

    // Setters only store; nothing reaches the back end.
    CFontDescription font;
    font.setPointSize(20.0);
    window.setFont(font);
    window.setTextMargins(1, 1, 1, 1);
    window.setAdjustFont(true);
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(window.font().pointSize(), 20.0);

    // The timers belong to the window and not to the object, so detach has to kill them even
    // though there is nothing left to unbind. The second half asks the same of destroyWindow.
    window.detach();
    EXPECT_EQ(window.timer(1), nullptr);
    window.setTimer(2, 1000, true);
    window.destroyWindow();
    EXPECT_EQ(window.timer(2), nullptr);
}

TEST_F(Window, DetachUnbindsAndKillsTheTimers)
{
    QWidget widget;
    CTestWindow window;
    // setObject makes the window an owner, yet this widget lives on the stack. The detach below
    // must give up that ownership, or the window's destructor would queue the deletion of a stack
    // object.
    window.setObject(&widget, 12);
    // With an interval of 0 the timer would be due in the next round of the event loop, so the
    // processEvents call below would expose one that was not killed.
    window.setTimer(4, 0, true);
    window.detach();
    EXPECT_FALSE(window.isValid());
    EXPECT_FALSE(window.ownsObject());
    EXPECT_EQ(window.timer(4), nullptr);
    EXPECT_EQ(IWindow::fromObject(&widget), nullptr);
    EXPECT_EQ(widget.property("sclDlgCtrlID").toInt(), 12);
    EXPECT_TRUE(widget.objectName().startsWith("ZAD"));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.firings, 0);
}

TEST_F(Window, TextSettersPushOnlyWhatTheStateShows)
{
    QWidget widget;
    CTestWindow window(&widget, false);
    CFontDescription big;
    big.setPointSize(30.0);  // 40 pixels

    // One setter call under a chosen state, with the exact log it must leave. `set` takes the
    // window as a parameter, so the table can be built apart from the state that the loop
    // prepares.
    struct Case
    {
        const char* name;
        bool alt, hovered;
        std::function<void(CTestWindow&)> set;
        std::vector<std::string> calls;
    };
    // A font goes to the back end when it is the one on show: the hover font when hovered, the
    // alternative font in the alt state, the normal font in neither. The colour and repaint calls
    // follow even when the font is held back. Padding and upper case are stored without any call.
    const std::vector<Case> cases = {
        {"font", false, false, [&](CTestWindow& w) { w.setFont(big); },
         {"applyFont 40", "applyTextColor", "invalidate"}},
        {"font while hovered", false, true, [&](CTestWindow& w) { w.setFont(big); }, {"applyTextColor", "invalidate"}},
        {"alt font", true, false, [&](CTestWindow& w) { w.setAltFont(big); },
         {"applyFont 40", "applyTextColor", "invalidate"}},
        {"alt font, normal state", false, false, [&](CTestWindow& w) { w.setAltFont(big); },
         {"applyTextColor", "invalidate"}},
        {"hover font", false, true, [&](CTestWindow& w) { w.setHoverFont(big); },
         {"applyFont 40", "applyTextColor", "invalidate"}},
        {"hover font, alt state", true, false, [&](CTestWindow& w) { w.setHoverFont(big); },
         {"applyTextColor", "invalidate"}},
        {"adjust font", false, false, [](CTestWindow& w) { w.setAdjustFont(true); }, {"applyTextColor", "invalidate"}},
        {"margins", false, false, [](CTestWindow& w) { w.setTextMargins(1, 2, 3, 4); },
         {"applyTextColor", "invalidate"}},
        {"padding", false, false, [](CTestWindow& w) { w.setTextPadding(CMargins()); }, {}},
        {"upper case", false, false, [](CTestWindow& w) { w.setUpperCase(true); }, {}},
    };
    for (const Case& c : cases)
    {
        // One window runs through the whole table and keeps its fonts from case to case. So the
        // second setFont passes a value that is already stored, and still logs "applyTextColor"
        // and "invalidate": equal values are not skipped.
        window.calls.clear();
        window.alt = c.alt;
        window.hovered = c.hovered;
        c.set(window);
        EXPECT_EQ(window.calls, c.calls) << c.name;
    }
    // The margins were set to 1, 2, 3, 4, and the text offset is made of the first two.
    EXPECT_EQ(window.textOffset(), CPoint(1, 2));
    EXPECT_EQ(window.altFont().pointSize(), 30.0);
}

TEST_F(Window, ChildWindowsAreDirectChildrenSeenThroughScrollAreas)
{
    QWidget form;
    CTestWindow formWindow(&form, false);
    auto* button = new QPushButton(&form);
    CTestWindow buttonWindow;
    buttonWindow.setObject(button, 1);
    new QLabel(&form);  // no window: skipped
    auto* area = new QScrollArea(&form);
    auto* inner = new QWidget();
    // A scroll area places its content inside a viewport widget, so `inner` is no direct child of
    // the form. childWindows has to look through the area to list it.
    area->setWidget(inner);
    CTestWindow innerWindow;
    innerWindow.setObject(inner, 2);
    // A plain widget without a window is not looked through, unlike a scroll area. The button
    // inside it therefore stays out of the list, and searching for id 3 finds nothing.
    auto* plain = new QWidget(&form);
    CTestWindow grandchild;
    grandchild.setObject(new QPushButton(plain), 3);
    auto* unnumbered = new QWidget(&form);
    CTestWindow unnumberedWindow(unnumbered, false);

    // The vectors are compared in order, and the children are expected in the order in which they
    // were created.
    EXPECT_EQ(formWindow.childWindows(), (std::vector<IWindow*>{&buttonWindow, &innerWindow, &unnumberedWindow}));
    EXPECT_EQ(formWindow.findChildById(1), &buttonWindow);
    EXPECT_EQ(formWindow.findChildById(2), &innerWindow);
    EXPECT_EQ(formWindow.findChildById(3), nullptr);
    // A child without an id reports -1, so a search for -1 finds it. Such a result does not mean
    // "not found"; that is null.
    EXPECT_EQ(formWindow.findChildById(-1), &unnumberedWindow);
    EXPECT_EQ(formWindow.findChildById(99), nullptr);
}

TEST_F(Window, ChildWindowsOfQuickItemsSeeThroughScrollViews)
{
    QQuickWindow quickWindow;
    CTestWindow top(&quickWindow, false);
    // Items hang below the window's content item and not below the window itself. childWindows has
    // to start there, and the content item does not appear in the result.
    auto* item = new QQuickItem(quickWindow.contentItem());
    CTestWindow itemWindow;
    itemWindow.setObject(item, 4);
    EXPECT_EQ(top.childWindows(), std::vector<IWindow*>{&itemWindow});

    auto* scrollView = new QQuickItem(item);
    scrollView->setObjectName("scrollView");
    auto* content = new QQuickItem(scrollView);
    // Plays the property that a QML scroll view offers. `content` then counts as a child of
    // `item`, although it lies one level deeper.
    scrollView->setProperty("contentItem", QVariant::fromValue(content));
    CTestWindow contentWindow;
    contentWindow.setObject(content, 5);
    auto* nested = new QQuickItem(content);
    CTestWindow nestedWindow;
    nestedWindow.setObject(nested, 6);
    auto* other = new QQuickItem(item);
    // This item has a "contentItem" too but another object name, and its content must not be taken
    // in. Otherwise nestedWindow would turn up among the children of `item`.
    other->setObjectName("list");
    other->setProperty("contentItem", QVariant::fromValue(nested));

    EXPECT_EQ(itemWindow.childWindows(), std::vector<IWindow*>{&contentWindow});
    EXPECT_EQ(itemWindow.findChildById(5), &contentWindow);
    EXPECT_EQ(itemWindow.findChildById(6), nullptr);

    // A QML scroll view's property follows its content; these hand-set ones must not outlive it.
    scrollView->setProperty("contentItem", QVariant());
    other->setProperty("contentItem", QVariant());
}

TEST_F(Window, ChildWindowsOfAQuickWidgetAreTheItemsOfItsRoot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile qml(folder.filePath("panel.qml"));
    ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
    qml.write("import QtQuick 2.12\nItem { width: 50; height: 50\n Item { objectName: \"first\" }\n"
              " Item { objectName: \"second\"; Item { objectName: \"nested\" } } }\n");
    qml.close();

    QQuickWidget widget;
    // A local file is loaded at once, so the root object can be asked for in the next line. It is
    // null if the QML did not load.
    widget.setSource(QUrl::fromLocalFile(qml.fileName()));
    ASSERT_NE(widget.rootObject(), nullptr) << widget.errors().size();
    CTestWindow panel(&widget, false);
    // The root gets a window as well, so that the test would notice if the panel listed its root
    // item in place of the root's children.
    CTestWindow rootWindow(widget.rootObject(), false);
    // The child items come in the order of the QML text: items[0] is "first", which gets no window
    // and must be skipped, and items[1] is "second".
    const QList<QQuickItem*> items = widget.rootObject()->childItems();
    ASSERT_EQ(items.size(), 2);
    CTestWindow second(items[1], false);
    second.setControlId(2);
    CTestWindow nested(items[1]->childItems().value(0), false);
    nested.setControlId(3);

    // The root item itself and its grandchildren are not children of the widget.
    EXPECT_EQ(panel.childWindows(), std::vector<IWindow*>{&second});
    EXPECT_EQ(panel.findChildById(2), &second);
    EXPECT_EQ(panel.findChildById(3), nullptr);
}

TEST_F(Window, DestroyingAWindowEndsItsChildrenFirst)
{
    auto* form = new QWidget();
    auto formWindow = std::make_unique<CTestWindow>();
    formWindow->setObject(form, 100);
    // Three kinds of child follow: a button owned by its window, a panel whose window overrides
    // closeByParent, and a widget that its window only borrows.
    QPointer<QPushButton> button = new QPushButton(form);
    CTestWindow buttonWindow;
    buttonWindow.setObject(button, 1);
    buttonWindow.setTimer(8, 1000, true);
    auto* panel = new QWidget(form);
    CClosingWindow panelWindow;
    panelWindow.setObject(panel, 2);
    QPointer<QWidget> borrowed = new QWidget(form);
    CTestWindow borrowedWindow(borrowed, false);

    QPointer<QWidget> watched = form;
    // Ends the child windows on the way, so none of them is left bound to an object that is about
    // to be deleted with the form.
    formWindow->destroyWindow();
    EXPECT_FALSE(formWindow->isValid());
    EXPECT_FALSE(buttonWindow.isValid());
    EXPECT_EQ(buttonWindow.timer(8), nullptr);
    EXPECT_EQ(panelWindow.closes, 1);
    EXPECT_FALSE(panelWindow.isValid());
    // A child window is ended even when it only borrowed its object.
    EXPECT_FALSE(borrowedWindow.isValid());
    // The objects leave at once and are deleted from the event loop, naming no window meanwhile.
    ASSERT_FALSE(watched.isNull());
    EXPECT_TRUE(watched->isHidden());
    EXPECT_EQ(IWindow::fromObject(watched), nullptr);
    EXPECT_EQ(IWindow::fromObject(button), nullptr);
    flushDeletions();
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(button.isNull());
    // The borrowed widget is deleted as a child of the form and not by its own window.
    EXPECT_TRUE(borrowed.isNull());

    // An owning window's destructor does the same.
    auto* second = new QWidget();
    auto owner = std::make_unique<CTestWindow>();
    owner->setObject(second, 1);
    CClosingWindow childForm;
    childForm.setObject(new QWidget(second), 2);
    QPointer<QWidget> secondWatched = second;
    // Runs the destructor without a destroyWindow call before it. The child form must still be
    // asked to close, once.
    owner.reset();
    EXPECT_EQ(childForm.closes, 1);
    flushDeletions();
    EXPECT_TRUE(secondWatched.isNull());
}

// A click handler that destroys the window of the form its button sits on: Qt finishes the click
// with the button after the handler returns, so the objects must still be there then.
TEST_F(Window, AWindowDestroyedFromItsOwnObjectsSignalIsDeletedAfterTheSignal)
{
    // Both ways of ending a window are tried from inside the handler, as both have to put off the
    // deletion.
    for (const bool byDestructor : {false, true})
    {
        SCOPED_TRACE(byDestructor ? "destructor" : "destroyWindow");
        auto* form = new QWidget();
        auto formWindow = std::make_unique<CTestWindow>();
        formWindow->setObject(form, 100);
        QPointer<QPushButton> button = new QPushButton(QStringLiteral("Leave"), form);
        button->setGeometry(0, 0, 80, 30);
        auto buttonWindow = std::make_unique<CTestWindow>();
        buttonWindow->setObject(button, 1);
        form->show();
        QObject::connect(button, &QPushButton::clicked, [&] {
            if (byDestructor)
            {
                // The windows are gone when the handler returns, while the button is still in the
                // middle of its click. Deleting it here would leave Qt working on a dead object.
                buttonWindow.reset();
                formWindow.reset();
            }
            else
            {
                formWindow->destroyWindow();
            }
        });
        QPointer<QWidget> watched = form;
        // The click is delivered inside this call, so the handler has already run when it returns
        // and the checks below see the state before any deferred deletion.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(formWindow == nullptr || !formWindow->isValid());
        ASSERT_FALSE(watched.isNull());
        // The form was shown above, so this proves that the window took it off the screen at once
        // and left just the deletion for later.
        EXPECT_FALSE(watched->isVisible());
        flushDeletions();
        EXPECT_TRUE(watched.isNull());
        EXPECT_TRUE(button.isNull());
    }
}

TEST_F(Window, ParentsRootsAndScreens)
{
    QWidget top;
    CTestWindow topWindow(&top, false);
    auto* middle = new QWidget(&top);
    CTestWindow middleWindow(middle, false);
    auto* leaf = new QWidget(middle);
    CTestWindow leafWindow(leaf, false);
    // With `false`, a window without a parent window has no root. From the leaf the search goes
    // past the middle window up to the topmost one.
    EXPECT_EQ(topWindow.rootWindow(false), nullptr);
    EXPECT_EQ(middleWindow.rootWindow(false), &topWindow);
    EXPECT_EQ(leafWindow.rootWindow(true), &topWindow);

    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(leafWindow.screen(), primary);  // no native window yet
    // Showing the top widget creates its native window. The leaf has none of its own and takes the
    // screen from that of its top-level widget.
    top.show();
    EXPECT_EQ(topWindow.screen(), top.windowHandle()->screen());
    EXPECT_EQ(leafWindow.screen(), top.windowHandle()->screen());
    // A screen stored in this property comes before that of the native window. A stored null
    // counts as no choice, and the native window decides again.
    leaf->setProperty("ownerScreen", screenVariant(primary));
    EXPECT_EQ(leafWindow.screen(), primary);
    leaf->setProperty("ownerScreen", screenVariant(nullptr));
    EXPECT_EQ(leafWindow.screen(), top.windowHandle()->screen());
}

TEST_F(Window, ClientSizeMovesAndGeometry)
{
    QWidget widget;
    CTestWindow window(&widget, false);
    struct Case
    {
        bool fullScreen;
        CSize wanted;
        CPosition expected;
        int sets;
    };
    // The frame takes 10 x 30, the difference between 310 x 230 and 300 x 200. Asking for 311 x
    // 207 grows the rectangle by 11 and 7 to 321 x 237. In full screen the centre is kept by
    // moving the origin back half the growth, rounded towards zero: 10 - 5 and 20 - 3. Shrinking
    // by 11 and 7 moves it by 5 and 3 the other way, to 15, 23.
    const Case cases[] = {
        {false, CSize(300, 200), CPosition(10, 20, 310, 230), 0},  // already that size
        {false, CSize(311, 207), CPosition(10, 20, 321, 237), 1},
        {true, CSize(311, 207), CPosition(5, 17, 321, 237), 1},
        {true, CSize(289, 193), CPosition(15, 23, 299, 223), 1},
    };
    for (const Case& c : cases)
    {
        window.client = CSize(300, 200);
        window.rect = CPosition(10, 20, 310, 230);
        window.rectSets = 0;
        window.fullScreen = c.fullScreen;
        window.setClientSize(c.wanted);
        EXPECT_EQ(window.rect, c.expected) << window.rect.x << "," << window.rect.y << " " << window.rect.width << "x"
                                           << window.rect.height;
        // The new origin and size have to arrive in a single setWindowRect call, and a size that
        // is already right causes none.
        EXPECT_EQ(window.rectSets, c.sets);
    }

    // The last two values start at 1, 1 to show that move resets them to 0. mapPositionToGlobal,
    // further down, keeps them and shifts just the origin.
    window.rect = CPosition(10, 20, 310, 230, 1, 1);
    window.move(CPoint(-4, 6));
    EXPECT_EQ(window.rect, CPosition(-4, 6, 310, 230, 0, 0));
    window.setGeometry(1, 2, 3, 4);
    EXPECT_EQ(window.windowPosition(), CPosition(1, 2, 3, 4));
    EXPECT_EQ(window.mapPositionToGlobal(CPosition(5, 6, 7, 8, 2, 1)), CPosition(1005, 2006, 7, 8, 2, 1));
    window.setMinimumSize(30, 40);
    EXPECT_EQ(window.minimumSize(), CSize(30, 40));
    window.setVisible(true);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(Window, FocusedWindowIsTheVisibleWindowAroundTheFocus)
{
    QWidget top;
    CTestWindow topWindow(&top, false);
    // Neither this widget nor the button in it has a window, so focusedWindow has to climb from
    // the focused button to the top widget.
    auto* inner = new QWidget(&top);
    auto* field = new QPushButton(inner);
    top.show();
    top.activateWindow();
    field->setFocus();
    QCoreApplication::processEvents();
    // Some platforms grant no focus to a test process, and the lookup then has nothing to start
    // from, so the test is skipped rather than failed.
    if (QGuiApplication::focusObject() != field)
        GTEST_SKIP() << "the platform gives no keyboard focus";
    // This is the test window's own flag; the widget stays on the screen and keeps the focus. A
    // window that reports itself as not visible is passed over, and with nothing above it the
    // answer is null.
    topWindow.visible = false;
    EXPECT_EQ(IWindow::focusedWindow(), nullptr);
    topWindow.visible = true;
    EXPECT_EQ(IWindow::focusedWindow(), &topWindow);
}

}  // namespace
}  // namespace zad_window_test

}  // namespace Poker::scl
