#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "scl/edit.h"
#include "scl/font_description.h"
#include "scl/menu.h"
#include "scl/qt_quick_rich_edit.h"
#include "scl/quick_edit.h"
#include "scl/quick_form.h"
#include "scl/quick_rich_edit.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_quick_edit_form_test
{
namespace
{

CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

class QuickEditsInForms : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (int i = 0; i < 3; ++i)
        {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

// A menu asked for from the keyboard opens at the focused edit's top-left corner.
TEST_F(QuickEditsInForms, KeyboardRequestsOpenTheFocusedEditsMenu)
{
    CQuickForm form;
    form.createTopLevel(nullptr);
    auto* window = qobject_cast<QQuickWindow*>(form.object());
    ASSERT_NE(window, nullptr);
    window->resize(400, 300);
    std::unique_ptr<IEdit> made(IEdit::createInstance(WindowKindQuick, nullptr, false));
    made->create(&form, given(20, 30, 150, 30), "stake", CFontDescription(), 0, 11);
    auto* edit = dynamic_cast<CQuickEdit*>(made.get());
    ASSERT_NE(edit, nullptr);
    std::unique_ptr<IRichEdit> madeRich(IRichEdit::createInstance(WindowKindQuick, nullptr));
    madeRich->create(&form, given(20, 100, 200, 100), "", CFontDescription(), 0, 12);
    auto* rich = dynamic_cast<CQuickRichEdit*>(madeRich.get());
    ASSERT_NE(rich, nullptr);
    rich->appendText("chat");
    form.showWindow(true);
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 1000));

    qobject_cast<QQuickItem*>(edit->object())->forceActiveFocus();
    ASSERT_EQ(IWindow::focusedWindow(), static_cast<IWindow*>(edit));
    const CPoint far = form.mapToGlobal(CPoint(350, 280));
    EXPECT_TRUE(form.onContextMenu(far, CPoint(350, 280), false));
    ASSERT_NE(edit->contextMenu(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), edit->contextMenu()->qmenu());
    const CPoint corner = edit->mapToGlobal(CPoint(0, 0));
    EXPECT_EQ(edit->contextMenu()->qmenu()->pos(), QPoint(corner.x, corner.y));
    edit->contextMenu()->qmenu()->close();

    // The rich edit is found from its focused text area.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 1000));
    rich->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(IWindow::focusedWindow(), static_cast<IWindow*>(rich));
    EXPECT_TRUE(form.onContextMenu(far, CPoint(350, 280), false));
    ASSERT_NE(rich->contextMenu(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), rich->contextMenu()->qmenu());
    const CPoint richCorner = rich->mapToGlobal(CPoint(0, 0));
    EXPECT_EQ(rich->contextMenu()->qmenu()->pos(), QPoint(richCorner.x, richCorner.y));
    rich->contextMenu()->qmenu()->close();

    madeRich.reset();
    made.reset();
}

}  // namespace
}  // namespace zad_quick_edit_form_test

}  // namespace Poker::scl
