/*
 * Checks how forms behave on top of real Qt widgets: panels that move into a scroll area and back,
 * controls that shift with the menu bar, and owners that are applied once a native window exists.
 * The scrolling tests create a top-level form, size its central widget by hand, wrap that in a
 * CWidgetWindow and create the panel as its child; the rectangle must be set before
 * checkForScrollable compares it with the parent. Several results depend on Qt's deferred
 * deletion, so the tests send those events explicitly where the moment of deletion matters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QWindow>

#include <memory>

#include "form_support.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/menu.h"
#include "scl/qt_custom_dialog.h"
#include "scl/qt_custom_message_box.h"
#include "scl/static.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_widget_form_test
{
namespace
{

using test::CRecordingForm;
using zad::base::CStringUtf8;

// Tests share one QApplication, so widgets left over from one of them could still receive events
// in the next; the destructor clears them out.
class WidgetForms : public testing::Test
{
protected:
    static void SetUpTestSuite() { test::ensureApplication("test_scl_widget_form"); }

    // Runs after the test body's forms are gone. Deferred deletions are sent by name because
    // processEvents alone does not reliably deliver them outside a running event loop.
    ~WidgetForms() override
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A label at (x, y) inside the form.
    std::unique_ptr<IStatic> addLabel(IWindow* form, std::int32_t x, std::int32_t y)
    {
        // The caller owns the label. The tests declare it after the form, so it is destroyed
        // before the form it sits in.
        std::unique_ptr<IStatic> label(IStatic::createInstance(0, nullptr));
        label->create(form, CPosition(x, y, 30, 10, 0, 0), CStringUtf8("x"), CFontDescription(), 0, 9);
        return label;
    }
};

// The overhang is position plus size minus the parent's 200 pixels: 52 + 150 is 2 over and stays,
// 103 + 100 is 3 over and scrolls. A panel that begins at or beyond the parent's edge does not
// scroll, although it sticks out much further.
TEST_F(WidgetForms, PanelsOverflowingByMoreThanTwoPixelsScroll)
{
    const struct
    {
        const char* name;
        CPosition rect;
        bool scrolls;
    } cases[] = {
        {"fits", {10, 10, 100, 100}, false},
        {"1 px over the right", {101, 0, 100, 50}, false},
        {"2 px over the bottom", {0, 52, 50, 150}, false},
        {"3 px over the right", {103, 0, 100, 50}, true},
        {"3 px over the bottom", {0, 53, 50, 150}, true},
        {"starts right of the parent", {200, 0, 100, 50}, false},
        {"starts below the parent", {0, 200, 50, 100}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingForm main;
        main.createTopLevel(nullptr);
        main.setGeometry(0, 0, 200, 200);
        auto* central = qobject_cast<QMainWindow*>(main.object())->centralWidget();
        // The form is not shown, so no layout can be relied on to give this size; the arithmetic
        // in the table needs exactly 200 by 200.
        central->resize(200, 200);
        CWidgetWindow parent(central, false);
        CRecordingForm panel;
        panel.createChild(&parent);
        panel.setWindowRect(c.rect);
        panel.showWindow(true);
        panel.checkForScrollable(true);
        EXPECT_EQ(panel.scrollHost() != nullptr, c.scrolls);
    }
}

// While it scrolls, the panel's Qt parent is the scroll area, but for the rest of the program its
// parent window stays the same. Position and parent must be restored when the area goes.
TEST_F(WidgetForms, AScrolledPanelGoesBackToItsParentOnceItFits)
{
    CRecordingForm main;
    main.createTopLevel(nullptr);
    auto* central = qobject_cast<QMainWindow*>(main.object())->centralWidget();
    central->resize(200, 200);
    CWidgetWindow parent(central, false);
    CRecordingForm panel;
    panel.createChild(&parent);
    panel.setWindowRect(CPosition(20, 30, 300, 100));
    panel.showWindow(true);

    // With false the scroll bars stay hidden, so dragging has to do the scrolling.
    panel.checkForScrollable(false);
    auto* area = qobject_cast<QScrollArea*>(panel.scrollHost());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->parentWidget(), central);
    EXPECT_EQ(area->widget(), panel.object());
    EXPECT_EQ(area->pos(), QPoint(20, 30));
    // The area reaches from the panel's corner to the parent's far edges: 200 - 20 wide and 200 -
    // 30 high, even though the panel is just 100 high.
    EXPECT_EQ(area->size(), QSize(180, 170));
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Without scroll bars the content follows drags.
    EXPECT_TRUE(QScroller::hasScroller(area->viewport()));
    EXPECT_EQ(panel.parentWindow(true), &parent);
    // For a scrolled panel formRect describes the area, as that is what occupies the parent.
    EXPECT_EQ(panel.formRect(), CPosition(area->frameGeometry()));
    // A second check while it still overflows keeps the same area.
    panel.checkForScrollable(false);
    EXPECT_EQ(panel.scrollHost(), area);

    panel.centerScrollPosition();
    // Half the range is the middle as long as the minimum is 0; a range of 0 to 120 gives 60.
    EXPECT_EQ(area->horizontalScrollBar()->value(),
              (area->horizontalScrollBar()->maximum() - area->horizontalScrollBar()->minimum()) / 2);

    // Narrower again: it fits, the area goes and the panel stands where the area stood.
    QPointer<QScrollArea> guard = area;
    // 20 + 150 is 170, which fits into 200 again.
    panel.setWindowRect(CPosition(20, 30, 150, 100));
    panel.checkForScrollable(false);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(panel.scrollHost(), nullptr);
    auto* box = qobject_cast<QWidget*>(panel.object());
    EXPECT_EQ(box->parentWidget(), central);
    EXPECT_EQ(box->pos(), QPoint(20, 30));
    // Qt hides a widget when it gets a new parent, so the panel has to be shown again after the
    // move.
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(panel.formRect(), panel.windowRect());
}

// Covers both ways out: destroyWindow on a form that lives on, then the destructor of a form whose
// window still exists.
TEST_F(WidgetForms, AScrolledPanelTakesItsAreaAlongWhenDestroyed)
{
    CRecordingForm main;
    main.createTopLevel(nullptr);
    auto* central = qobject_cast<QMainWindow*>(main.object())->centralWidget();
    central->resize(200, 200);
    CWidgetWindow parent(central, false);
    auto panel = std::make_unique<CRecordingForm>();
    panel->createChild(&parent);
    panel->setWindowRect(CPosition(0, 0, 300, 300));
    panel->checkForScrollable(true);
    QPointer<QObject> area = panel->scrollHost();
    ASSERT_FALSE(area.isNull());
    panel->destroyWindow();
    // Out of sight at once, deleted from the event loop.
    ASSERT_FALSE(area.isNull());
    EXPECT_TRUE(static_cast<QWidget*>(area.data())->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.isNull());

    // The same form object can be given a window again after destroyWindow, and it gets a new
    // scroll area.
    panel->createChild(&parent);
    panel->setWindowRect(CPosition(0, 0, 300, 300));
    panel->checkForScrollable(true);
    area = panel->scrollHost();
    panel.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.isNull());
}

// The bar's 20 pixels are taken off everywhere: labels go from 40 to 20 and from 70 to 50, in the
// design position too, and the minimum height goes from 120 to 100.
TEST_F(WidgetForms, RemovingA20PixelMenuBarMovesEveryControlUp)
{
    CRecordingForm main;
    main.createTopLevel(nullptr);
    main.setGeometry(0, 0, 400, 300);
    std::unique_ptr<IMenu> owned(IMenu::createInstance(0, true));
    IMenu& menu = *owned;
    auto* bar = qobject_cast<QMenuBar*>(menu.widget());
    bar->addMenu(QStringLiteral("Lobby"));
    // A fixed height keeps the expected numbers independent of the platform's style and font.
    bar->setFixedHeight(20);
    main.setMenuBar(&menu);
    EXPECT_EQ(menu.events(), &main);
    auto first = addLabel(&main, 10, 40);
    auto second = addLabel(&main, 50, 70);
    main.showWindow(true);
    // Lets the window lay itself out, so that the bar has its height before it is measured.
    QCoreApplication::processEvents();
    main.setMinimumSize(100, 120);
    EXPECT_EQ(main.extraHeight(), 20);

    main.removeMenuBar();
    EXPECT_EQ(dynamic_cast<IControl*>(first.get())->currentPosition.y, 20);
    EXPECT_EQ(dynamic_cast<IControl*>(second.get())->currentPosition.y, 50);
    EXPECT_EQ(dynamic_cast<IControl*>(second.get())->designPosition.y, 50);
    EXPECT_EQ(first->staticWindow()->windowRect().y, 20);
    EXPECT_EQ(main.minimumSize().height, 100);
    EXPECT_EQ(menu.events(), nullptr);
    EXPECT_EQ(qobject_cast<QMainWindow*>(main.object())->menuWidget(), nullptr);
    // The bar is the menu's, not the window's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(menu.widget(), nullptr);
    EXPECT_EQ(menu.widget()->parent(), nullptr);
    EXPECT_EQ(main.extraHeight(), 0);
}

// Controls move by the difference in bar height, 40 - 20, so the label goes from 40 to 60. The
// client area keeps the 300 by 200 of the background image.
TEST_F(WidgetForms, MenuBarResizeShiftsControlsAndKeepsTheBackground)
{
    CRecordingForm main;
    main.createTopLevel(nullptr);
    auto label = addLabel(&main, 10, 40);
    // Without a background nothing happens at all.
    main.onMenuBarResized(nullptr, CSize(400, 20), CSize(400, 40));
    EXPECT_EQ(dynamic_cast<IControl*>(label.get())->currentPosition.y, 40);

    main.createBackground();
    main.setBackgroundImage(CImage(300, 200, 0xFF000000u));
    main.onMenuBarResized(nullptr, CSize(400, 20), CSize(400, 40));
    EXPECT_EQ(dynamic_cast<IControl*>(label.get())->currentPosition.y, 60);
    EXPECT_EQ(main.clientRect().size(), CSize(300, 200));
    // The form must not stay locked once the shift is done.
    EXPECT_FALSE(main.isLocked());
    // Equal heights change nothing.
    main.onMenuBarResized(nullptr, CSize(400, 40), CSize(500, 40));
    EXPECT_EQ(dynamic_cast<IControl*>(label.get())->currentPosition.y, 60);
}

// The transient parent belongs to the native window, which does not exist before show, so the
// owner waits in a property and is removed once applied.
TEST_F(WidgetForms, OwnerWindowBecomesTheTransientParentOnShow)
{
    QWindow owner;
    owner.setGeometry(0, 0, 200, 200);
    owner.show();

    QtCustomMessageBox box(nullptr, &owner);
    EXPECT_TRUE(box.property("ownerWindow").isValid());
    // On a single screen no screen is recorded.
    EXPECT_FALSE(box.property("ownerScreen").isValid());
    box.show();
    ASSERT_NE(box.windowHandle(), nullptr);
    EXPECT_EQ(box.windowHandle()->transientParent(), &owner);
    EXPECT_FALSE(box.property("ownerWindow").isValid());
    EXPECT_TRUE(box.isVisible());

    CRecordingForm dialogForm;
    QtCustomDialog dialog(nullptr, &owner, &dialogForm);
    dialog.show();
    EXPECT_EQ(dialog.windowHandle()->transientParent(), &owner);

    QMainWindow parentWidget;
    QtCustomDialog child(&parentWidget, &owner, &dialogForm);
    // With a parent widget given, the owner window is not recorded at all.
    EXPECT_FALSE(child.property("ownerWindow").isValid());
}

// The property is a one-time request: it survives a call that comes too early and is cleared by
// the first one that can act on it.
TEST_F(WidgetForms, OwnerScreenWaitsForTheNativeWindowAndIsUsedOnce)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    QWidget widget;
    widget.resize(100, 80);
    widget.setProperty("ownerScreen", QVariant::fromValue(primary));
    applyOwnerScreen(&widget);
    EXPECT_TRUE(widget.property("ownerScreen").isValid()) << "no native window yet: kept for later";

    widget.show();
    ASSERT_NE(widget.windowHandle(), nullptr);
    // Taken after show, so a move made by applyOwnerScreen would be noticed.
    const QPoint placed = widget.pos();
    applyOwnerScreen(&widget);
    EXPECT_FALSE(widget.property("ownerScreen").isValid());
    EXPECT_EQ(widget.windowHandle()->screen(), primary);
    EXPECT_EQ(widget.pos(), placed) << "already on that screen: not moved";

    // Anything but a screen is dropped.
    widget.setProperty("ownerScreen", QVariant(42));
    applyOwnerScreen(&widget);
    EXPECT_FALSE(widget.property("ownerScreen").isValid());
}

// Qt reports focus for the QWindow, not for the widget, so the form has to be found from that
// handle. The handle exists once the form is shown, hence the order of calls.
TEST_F(WidgetForms, ActivationMapsTheNativeWindowBackToTheForm)
{
    CRecordingForm main;
    main.createTopLevel(nullptr);
    main.showWindow(true);
    QWindow* handle = qobject_cast<QWidget*>(main.object())->windowHandle();
    ASSERT_NE(handle, nullptr);
    main.formActivated(true, false);
    EXPECT_EQ(IWindow::fromObject(handle), &main);
}

}  // namespace
}  // namespace zad_widget_form_test

}  // namespace Poker::scl
