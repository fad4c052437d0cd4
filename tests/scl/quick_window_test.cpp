/*
 * Tests how CQuickWindow presents two kinds of Qt Quick object, a QQuickItem and a top-level
 * QQuickWindow, through one window interface. The tests build the Qt object, wrap it, call the
 * wrapper and then mostly read the Qt object directly, so that both views have to agree. Items and
 * windows answer some calls differently, and title, tab stop, frame and parent are checked for
 * both. The two grab tests also need a shown window and running events, because an item's picture
 * arrives later than the request for it.
 */
#include "scl/quick_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "scl/image.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_quick_window_test
{
namespace
{

using zad::base::CStringUtf8;

class QuickWindow : public testing::Test
{
protected:
    // Runs once, before the first test builds a widget or a window, because Qt needs its
    // application object to exist by then.
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    // No event loop runs between tests, so objects released with deleteLater() would linger into
    // the next one. This body runs before m_engine is destroyed, so they go while the engine still
    // exists.
    ~QuickWindow() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A red rectangle item made from QML, owned by the caller.
    QQuickItem* redRectangle(int width, int height)
    {
        // The component can be local because the created item lives on without it, but m_engine
        // has to outlive the item. A QML error gives null and only a non-fatal failure here, so
        // callers check the result again.
        QQmlComponent component(&m_engine);
        component.setData(QByteArray("import QtQuick 2.0\nRectangle { color: \"red\"; width: ") +
                              QByteArray::number(width) + "; height: " + QByteArray::number(height) + " }",
                          QUrl());
        auto* item = qobject_cast<QQuickItem*>(component.create());
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        return item;
    }

    QQmlEngine m_engine;
};

// A top-level window framed like a desktop window: 8 pixels each side and below, a 23-pixel
// title bar (the offscreen platform draws no frame).
class CFramedWindow : public CQuickWindow
{
public:
    using CQuickWindow::CQuickWindow;
    CPosition clientRect() const override
    {
        const QQuickWindow* window = quickWindow();
        return CPosition(0, 0, window->width(), window->height());
    }
    // The frame starts 23 + 8 = 31 pixels above the client area. The height therefore grows by 31
    // + 8 = 39 and the width by 8 + 8 = 16.
    CPosition windowRect() const override
    {
        const QQuickWindow* window = quickWindow();
        return CPosition(window->x() - 8, window->y() - 31, window->width() + 16, window->height() + 39);
    }
};

TEST_F(QuickWindow, OnlyAnItemHiddenThroughShowWindowIsHidden)
{
    QQuickItem parent;
    auto* child = new QQuickItem(&parent);
    child->setParentItem(&parent);
    CQuickWindow parentWindow(&parent, false);
    CQuickWindow childWindow(child, false);

    // Hiding leaves a dynamic property on the item. isHidden() has to follow that mark and not the
    // item's effective visibility, which a hidden ancestor turns off as well.
    parentWindow.showWindow(false);
    EXPECT_EQ(parent.property("hidden"), QVariant(true));
    EXPECT_TRUE(parentWindow.isHidden());
    EXPECT_FALSE(parentWindow.isVisible());
    // Invisible through its parent, not hidden itself.
    EXPECT_FALSE(child->isVisible());
    EXPECT_FALSE(childWindow.isHidden());

    parentWindow.showWindow(true);
    // Showing removes the mark instead of setting it to false: an absent property reads as an
    // invalid QVariant.
    EXPECT_FALSE(parent.property("hidden").isValid());
    EXPECT_FALSE(parentWindow.isHidden());
    EXPECT_TRUE(childWindow.isVisible());

    // An item made invisible behind the back end's back is not "hidden" either.
    child->setVisible(false);
    EXPECT_FALSE(childWindow.isHidden());
}

TEST_F(QuickWindow, FrameArithmeticPutsTheClientAreaInsideTheFrame)
{
    QQuickWindow window;
    CFramedWindow framed(&window, false);
    // The outer rectangle is turned into a client one: x 100 + 8 = 108, y 50 + 31 = 81, width 416
    // - 16 = 400, height 339 - 39 = 300.
    framed.setWindowRect(CPosition(100, 50, 416, 339));
    EXPECT_EQ(window.position(), QPoint(108, 81));
    EXPECT_EQ(window.size(), QSize(400, 300));
    EXPECT_EQ(framed.windowRect(), CPosition(100, 50, 416, 339));

    // An item takes the position as it stands.
    QQuickItem item;
    CQuickWindow itemWindow(&item, false);
    // The anchors say which point of the item the coordinates name: the centre gives x = 50 - 30 /
    // 2 = 35, the end gives y = 20 - 10 = 10.
    itemWindow.setWindowRect(CPosition(50, 20, 30, 10, CPosition::kAnchorCentre, CPosition::kAnchorEnd));
    EXPECT_EQ(item.position(), QPointF(35, 10));
    EXPECT_EQ(item.size(), QSizeF(30, 10));
    EXPECT_EQ(itemWindow.clientRect(), CPosition(0, 0, 30, 10));
    EXPECT_EQ(itemWindow.windowRect(), CPosition(35, 10, 30, 10));
}

TEST_F(QuickWindow, ItemsHaveNoTitleAndWindowsNoTabStop)
{
    QQuickItem item;
    CQuickWindow itemWindow(&item, false);
    // Filled beforehand to show that getText() on an item leaves the caller's string untouched
    // instead of emptying it.
    CStringUtf8 text("kept");
    itemWindow.setText("ignored");
    itemWindow.getText(text);
    EXPECT_STREQ(text.c_str(), "kept");
    itemWindow.setTabStop(true);
    EXPECT_TRUE(itemWindow.isTabStop());

    QQuickWindow window;
    CQuickWindow top(&window, false);
    top.setUpperCase(true);
    top.setText("lobby");
    top.getText(text);
    EXPECT_STREQ(text.c_str(), "LOBBY");
    top.setTabStop(true);
    EXPECT_FALSE(top.isTabStop());
    EXPECT_TRUE(top.isTopLevel());
    EXPECT_FALSE(itemWindow.isTopLevel());
    EXPECT_TRUE(top.isEnabled());
    // A QQuickWindow has no enabled state of its own, so its content item carries it, and
    // everything inside is disabled with it.
    top.setEnabled(false);
    EXPECT_FALSE(window.contentItem()->isEnabled());
    EXPECT_FALSE(top.isEnabled());
}

TEST_F(QuickWindow, RaiseLowerAndStackUnderKeepToSiblingsOfTheSameKind)
{
    QQuickItem parent;
    auto* first = new QQuickItem(&parent);
    auto* second = new QQuickItem(&parent);
    auto* third = new QQuickItem(&parent);
    for (QQuickItem* child : {first, second, third})
        child->setParentItem(&parent);
    CQuickWindow firstWindow(first, false);
    CQuickWindow secondWindow(second, false);
    CQuickWindow thirdWindow(third, false);
    // Siblings of equal z are painted in childItems() order, so the last one in the list is on
    // top.
    const auto order = [&parent] { return parent.childItems(); };

    // These two are already at the top and at the bottom, so neither call may change the order.
    thirdWindow.raise();
    firstWindow.lower();
    EXPECT_EQ(order(), (QList<QQuickItem*>{first, second, third}));
    firstWindow.raise();
    EXPECT_EQ(order(), (QList<QQuickItem*>{second, third, first}));
    firstWindow.lower();
    EXPECT_EQ(order(), (QList<QQuickItem*>{first, second, third}));
    thirdWindow.stackUnder(&secondWindow);
    EXPECT_EQ(order(), (QList<QQuickItem*>{first, third, second}));

    QQuickWindow window;
    CQuickWindow top(&window, false);
    QWidget widget;
    CWidgetWindow widgetWindow(&widget, false);
    // An item, a Quick window and a widget share no sibling list, so these calls must leave the
    // order as it was.
    firstWindow.stackUnder(&top);
    firstWindow.stackUnder(&widgetWindow);
    top.stackUnder(&firstWindow);
    EXPECT_EQ(order(), (QList<QQuickItem*>{first, third, second}));
}

TEST_F(QuickWindow, ParentsAndAncestorsAcrossTheContentItem)
{
    QQuickWindow window;
    CQuickWindow top(&window, false);
    QQuickItem item;
    CQuickWindow itemWindow(&item, false);
    QQuickItem inner;
    CQuickWindow innerWindow(&inner, false);

    // Items cannot hang on a QQuickWindow directly, so the content item becomes the parent.
    // parentWindow() has to map that item back to the wrapper of the window.
    itemWindow.setParentWindow(&top);
    EXPECT_EQ(item.parentItem(), window.contentItem());
    EXPECT_EQ(itemWindow.parentWindow(false), &top);
    innerWindow.setParentWindow(&itemWindow);
    EXPECT_EQ(innerWindow.parentWindow(false), &itemWindow);
    EXPECT_TRUE(top.isAncestorOf(&innerWindow));
    EXPECT_TRUE(itemWindow.isAncestorOf(&innerWindow));
    EXPECT_FALSE(itemWindow.isAncestorOf(&top));

    // A Widgets window is another kind: nothing changes.
    QWidget widget;
    CWidgetWindow widgetWindow(&widget, false);
    innerWindow.setParentWindow(&widgetWindow);
    EXPECT_EQ(inner.parentItem(), &item);
    innerWindow.setParentWindow(nullptr);
    EXPECT_EQ(inner.parentItem(), nullptr);
    itemWindow.setParentWindow(nullptr);
}

TEST_F(QuickWindow, FontAndColourBecomeProperties)
{
    QQuickItem item;
    CQuickWindow itemWindow(&item, false);
    CFontDescription font;
    font.setColor(QColor(10, 20, 30, 40));
    font.setPointSize(12);
    itemWindow.setFont(font);
    EXPECT_EQ(item.property("color").value<QColor>(), QColor(10, 20, 30, 40));
    // The size is handed over in pixels: 12 points at 96 dots per inch are 12 × 96 / 72 = 16.
    EXPECT_EQ(item.property("font").value<QFont>().pixelSize(), 16);

    QQuickWindow window;
    CQuickWindow top(&window, false);
    top.setFont(font);
    EXPECT_EQ(window.contentItem()->property("color").value<QColor>(), QColor(10, 20, 30, 40));
    EXPECT_TRUE(top.styleSheet().empty());
}

TEST_F(QuickWindow, GrabWaitsForTheItemsPicture)
{
    QQuickWindow window;
    window.resize(40, 40);
    window.show();
    QQuickItem* rectangle = redRectangle(20, 10);
    ASSERT_NE(rectangle, nullptr);
    rectangle->setParentItem(window.contentItem());
    // The item has a visual parent but no QObject parent to delete it, and true is passed here,
    // unlike for the stack objects elsewhere.
    CQuickWindow itemWindow(rectangle, true);

    CImage image;
    ASSERT_TRUE(itemWindow.grab(image, CPoint(0, 0)));
    EXPECT_EQ(image.size(), CSize(20, 10));
    EXPECT_EQ(image.pixmap().toImage().pixelColor(10, 5), QColor(Qt::red));

}

TEST_F(QuickWindow, GrabAnswersFalseWhenTheItemGoesOrCannotBeGrabbed)
{
    QQuickWindow window;
    window.resize(40, 40);
    window.show();
    QPointer<QQuickItem> rectangle = redRectangle(20, 10);
    ASSERT_FALSE(rectangle.isNull());
    rectangle->setParentItem(window.contentItem());
    CQuickWindow itemWindow(rectangle, false);
    // A zero timer fires only once events are processed, which first happens inside grab(). The
    // item thus disappears in the middle of the wait, and the QPointer turns null with it.
    QTimer::singleShot(0, rectangle.data(), [&rectangle] { delete rectangle.data(); });
    CImage image;
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(itemWindow.grab(image, CPoint(0, 0)));
    EXPECT_TRUE(rectangle.isNull());
    // It stopped waiting when the item went, long before its 250 rounds of 20 ms.
    EXPECT_LT(elapsed.elapsed(), 2500);
    EXPECT_TRUE(image.isNull());

    // An item in no window cannot be grabbed at all.
    QQuickItem loose;
    CQuickWindow looseWindow(&loose, false);
    EXPECT_FALSE(looseWindow.grab(image, CPoint(0, 0)));
}

}  // namespace
}  // namespace zad_quick_window_test

}  // namespace Poker::scl
