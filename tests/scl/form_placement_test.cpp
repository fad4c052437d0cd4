#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <string>
#include <vector>

#include "form_support.h"
#include "scl/quick_form.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_form_placement_test
{
namespace
{

using test::CRecordingForm;

class FormPlacement : public testing::Test
{
protected:
    static void SetUpTestSuite() { test::ensureApplication("test_scl_form_placement"); }
    void TearDown() override
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// A main window with a menu bar of a fixed height.
class CMenuBarForm : public CRecordingForm
{
public:
    std::int32_t extraHeight() const override { return menuBar; }
    std::int32_t menuBar = 0;
};

TEST_F(FormPlacement, KeepAspectRatioLeavesTheMenuBarOut)
{
    CMenuBarForm form;
    const struct
    {
        std::int32_t menuBar;
        CSize in;
        CSize out;
    } cases[] = {
        {0, {1000, 900}, {1000, 750}},
        {20, {1000, 900}, {1000, 770}},
        // Too low: the height holds, the width follows (the bar not counted).
        {20, {1000, 620}, {800, 620}},
        // Rounding half away from zero: 1001 / (4/3) = 750.75.
        {0, {1001, 900}, {1001, 751}},
    };
    for (const auto& c : cases)
    {
        form.menuBar = c.menuBar;
        CSize size = c.in;
        form.keepAspectRatio(size, CSize(800, 600));
        EXPECT_EQ(size, c.out) << c.menuBar << " " << c.in.width << "x" << c.in.height;
    }
}

TEST_F(FormPlacement, FitRectKeepsTheRectangleInItsBounds)
{
    CRecordingForm form;
    const CPosition bounds(0, 0, 1920, 1040);
    const struct
    {
        CPosition in;
        std::int32_t frameWidth;
        std::int32_t frameHeight;
        CPosition out;
    } cases[] = {
        {{-20, 100, 500, 300}, 8, 22, {0, 100, 500, 300}},
        {{1500, 100, 500, 300}, 8, 22, {1412, 100, 500, 300}},
        // Wider than the bounds: centred, frame included.
        {{300, 100, 2000, 300}, 8, 22, {-44, 100, 2000, 300}},
        {{100, -5, 500, 300}, 8, 22, {100, 0, 500, 300}},
        {{100, 900, 500, 300}, 8, 22, {100, 718, 500, 300}},
        {{100, 100, 500, 1100}, 8, 22, {100, -41, 500, 1100}},
        // Inside: untouched.
        {{10, 10, 500, 300}, 8, 22, {10, 10, 500, 300}},
    };
    for (const auto& c : cases)
    {
        CPosition rect = c.in;
        form.fitRect(rect, bounds, c.frameWidth, c.frameHeight);
        EXPECT_EQ(rect.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_EQ(rect.y, c.out.y) << c.in.x << "," << c.in.y;
        EXPECT_EQ(rect.width, c.out.width);
        EXPECT_EQ(rect.height, c.out.height);
    }
    // Bounds that do not start at 0 (a second screen).
    CPosition rect(1900, 0, 500, 300);
    form.fitRect(rect, CPosition(1920, 0, 1280, 1024), 8, 22);
    EXPECT_EQ(rect.x, 1920);
}

TEST_F(FormPlacement, CenterOnOwnerWithoutOwnerCentresOnTheScreen)
{
    const CPosition screen = availableScreenRect(nullptr);
    ASSERT_GT(screen.width, 0);
    for (bool borderless : {false, true})
    {
        CRecordingForm form;
        form.createTopLevel(nullptr);
        if (borderless)
            form.setBorderless();
        form.setWindowRect(CPosition(0, 0, 400, 300));
        form.centerOnOwner();
        const CPosition rect = form.windowRect();
        // A window not shown yet has no frame: the usual 8 × 22 is assumed; borderless has none.
        const std::int32_t frameWidth = borderless ? 0 : 8;
        const std::int32_t frameHeight = borderless ? 0 : 22;
        EXPECT_EQ(rect.x, (screen.width - 400 - frameWidth) / 2 + screen.x) << borderless;
        EXPECT_EQ(rect.y, (screen.height - 300 - frameHeight) / 2 + screen.y) << borderless;
        EXPECT_EQ(rect.width, 400);
    }
}

// A form owned by a window that is owned in its turn (a table's question: the table is owned by
// the lobby) is centred over its own owner, not over the first window of the chain.
TEST_F(FormPlacement, CenterOnOwnerCentresOverTheOwnerNotTheChainsFirstWindow)
{
    const CPosition screen = availableScreenRect(nullptr);
    ASSERT_GE(screen.width, 700);
    ASSERT_GE(screen.height, 400);
    CRecordingForm lobby;
    lobby.createTopLevel(nullptr);
    lobby.setWindowRect(CPosition(screen.x, screen.y, 300, 250));
    CRecordingForm table;
    table.createTopLevel(&lobby);
    table.setWindowRect(CPosition(screen.x + 350, screen.y + 50, 300, 200));
    ASSERT_EQ(table.formWindow()->rootWindow(true), lobby.formWindow());
    CRecordingForm question;
    question.createTopLevel(&table);
    question.setBorderless();
    question.setWindowRect(CPosition(0, 0, 200, 100));
    question.centerOnOwner();
    const CPosition rect = question.windowRect();
    EXPECT_EQ(rect.x, screen.x + 350 + (300 - 200) / 2);
    EXPECT_EQ(rect.y, screen.y + 50 + (200 - 100) / 2);

    // A form owned by the lobby itself: over the lobby.
    CRecordingForm box;
    box.createTopLevel(&lobby);
    box.setBorderless();
    box.setWindowRect(CPosition(0, 0, 200, 100));
    box.centerOnOwner();
    EXPECT_EQ(box.windowRect().x, screen.x + (300 - 200) / 2);
}

// A Widgets box owned by a Qt Quick window (the table's leave and fold questions) is centred over
// that window, before its first show (the owner still in its property) and after it (the owner
// its transient parent); not over the screen's middle, where the lobby usually is.
TEST_F(FormPlacement, CenterOnOwnerCentresAWidgetBoxOverItsQuickOwner)
{
    const CPosition screen = availableScreenRect(nullptr);
    ASSERT_GE(screen.width, 700);
    ASSERT_GE(screen.height, 400);
    CQuickForm table;
    table.createTopLevel(nullptr);
    table.setWindowRect(CPosition(screen.x + 20, screen.y + 30, 300, 200));
    table.showWindow(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(qobject_cast<QWindow*>(table.object())));
    const CPosition owner = table.windowRect();

    CRecordingForm question;
    question.createDialog(&table);
    question.setBorderless();
    question.setWindowRect(CPosition(0, 0, 200, 100));
    EXPECT_EQ(question.formWindow()->parentWindow(true), table.formWindow());
    EXPECT_EQ(question.formWindow()->parentWindow(false), nullptr);
    question.centerOnOwner();
    EXPECT_EQ(question.windowRect().x, owner.x + (owner.width - 200) / 2);
    EXPECT_EQ(question.windowRect().y, owner.y + (owner.height - 100) / 2);

    question.showDialog(&table, nullptr, false);
    QCoreApplication::processEvents();
    ASSERT_FALSE(qobject_cast<QWidget*>(question.object())->property("ownerWindow").isValid());
    EXPECT_EQ(question.formWindow()->parentWindow(true), table.formWindow());
    question.setWindowRect(CPosition(0, 0, 200, 100));
    question.centerOnOwner();
    EXPECT_EQ(question.windowRect().x, owner.x + (owner.width - 200) / 2);
    question.close(0);
}

TEST_F(FormPlacement, SetFormRectRunsTheGeometryHooksInOrder)
{
    CRecordingForm form;
    form.createTopLevel(nullptr);
    form.setWindowRect(CPosition(10, 10, 400, 300));
    form.log.clear();
    form.setFormRect(10, 10, 400, 300);
    EXPECT_TRUE(form.log.empty()) << "nothing for an unchanged position";

    form.setFormRect(50, 60, 400, 300);
    std::vector<std::string> moved;
    for (const std::string& line : form.log)
    {
        if (line == "begin" || line.rfind("resizing", 0) == 0 || line.rfind("end", 0) == 0)
            moved.push_back(line);
    }
    EXPECT_EQ(moved, (std::vector<std::string>{"begin", "resizing 400x300 10", "end 400x300"}));
    EXPECT_EQ(form.windowRect().x, 50);

    form.log.clear();
    form.setFormRect(50, 60, 500, 300);
    std::vector<std::string> resized;
    for (const std::string& line : form.log)
    {
        if (line == "begin" || line.rfind("resizing", 0) == 0 || line.rfind("end", 0) == 0)
            resized.push_back(line);
    }
    EXPECT_EQ(resized, (std::vector<std::string>{"begin", "resizing 500x300 10", "end 500x300 changed"}));
}

TEST_F(FormPlacement, PlaceAboveOwnerJoinsTheEndOfTheOwnersChain)
{
    CRecordingForm owner;
    owner.createTopLevel(nullptr);
    owner.showWindow(true);
    QWindow* ownerHandle = qobject_cast<QWidget*>(owner.object())->windowHandle();
    ASSERT_NE(ownerHandle, nullptr);
    QWidget owned;
    owned.winId();
    owned.windowHandle()->setTransientParent(ownerHandle);
    owned.show();
    QWidget box;

    // The owner is the active window: nothing changes.
    owner.activate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ownerHandle, 1000));
    ASSERT_EQ(QGuiApplication::focusWindow(), ownerHandle);
    placeAboveOwner(&owner, &box, WindowKindWidgets);
    EXPECT_TRUE(box.windowHandle() == nullptr || box.windowHandle()->transientParent() == nullptr);

    // Another window is active.
    QWidget other;
    other.show();
    other.activateWindow();
    other.windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 1000));
    ASSERT_NE(QGuiApplication::focusWindow(), ownerHandle);
    placeAboveOwner(&owner, &box, WindowKindWidgets);
    ASSERT_NE(box.windowHandle(), nullptr);
    EXPECT_EQ(box.windowHandle()->transientParent(), owned.windowHandle());
}

}  // namespace
}  // namespace zad_form_placement_test

}  // namespace Poker::scl
