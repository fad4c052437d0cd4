#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVariant>

#include <string>
#include <vector>

#include "form_support.h"
#include "scl/form_native_geometry.h"
#include "scl/qt_form_event_watcher.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_form_native_geometry_test
{
namespace
{

using test::CRecordingForm;

class FormNativeGeometry : public testing::Test
{
protected:
    static void SetUpTestSuite() { test::ensureApplication("test_scl_form_native_geometry"); }
    void SetUp() override { QtUserGeometryWatcher::setMouseButtonsQuery([this] { return buttons; }); }
    void TearDown() override
    {
        QtUserGeometryWatcher::setMouseButtonsQuery(nullptr);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QtUserGeometryWatcher* trackerOf(const IForm& form)
    {
        return form.eventWatcher() != nullptr ? form.eventWatcher()->findChild<QtUserGeometryWatcher*>() : nullptr;
    }
    static std::vector<std::string> geometryLines(const CRecordingForm& form)
    {
        std::vector<std::string> lines;
        for (const std::string& line : form.log)
        {
            if (line == "begin" || line.rfind("resizing", 0) == 0 || line.rfind("end", 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    Qt::MouseButtons buttons = Qt::NoButton;
};

TEST_F(FormNativeGeometry, SizingEdges)
{
    const CPosition from(100, 100, 400, 300);
    const struct
    {
        CPosition to;
        std::int32_t edges;
    } cases[] = {
        {{90, 100, 410, 300}, 1},  {{100, 100, 420, 300}, 2},  {{100, 90, 400, 310}, 4},
        {{100, 100, 400, 320}, 8}, {{90, 90, 410, 310}, 5},    {{100, 90, 420, 310}, 6},
        {{90, 100, 410, 320}, 9},  {{100, 100, 420, 320}, 10}, {{150, 160, 400, 300}, 0},  // a move
    };
    for (const auto& c : cases)
        EXPECT_EQ(sizingEdges(from, c.to), c.edges) << c.to.x << "," << c.to.y << " " << c.to.width;
}

TEST_F(FormNativeGeometry, MaximizedFourToThreeOnSixteenToNineIsCentred)
{
    CRecordingForm form;
    auto fit = [&form](CSize& size) { form.keepAspectRatio(size, CSize(800, 600)); };
    const CPosition rect = maximizedRect(CPosition(0, 0, 1920, 1040), CSize(16, 39), CPoint(0, 0), fit);
    // 1904 × 1001 of client area: 4:3 gives 1335 × 1001, centred in the 1904.
    EXPECT_EQ(rect.width, 1335 + 16);
    EXPECT_EQ(rect.height, 1040);
    EXPECT_EQ(rect.x, (1904 - 1335) / 2);
    EXPECT_EQ(rect.y, 0);
    // With Windows' usual negative offset of the border and a screen to the right.
    const CPosition offset = maximizedRect(CPosition(1920, 0, 1920, 1040), CSize(16, 39), CPoint(-8, -8), fit);
    EXPECT_EQ(offset.y, -8);
    EXPECT_EQ(offset.height - 39, 1017);
    EXPECT_EQ(offset.x, 1920 - 8 + (1920 + 16 - 16 - offset.width + 16) / 2);
}

TEST_F(FormNativeGeometry, AttachedWindowAndDisplayChangeArithmetic)
{
    EXPECT_EQ(attachedWindowPosition(CPosition(100, 50, 800, 600), 0).x, 900);
    EXPECT_EQ(attachedWindowPosition(CPosition(100, 50, 800, 600), 8).x, 892);
    EXPECT_EQ(attachedWindowPosition(CPosition(100, 50, 800, 600), 8).y, 50);

    CRecordingForm form;
    auto fit = [&form](CSize& size) { form.keepAspectRatio(size, CSize(800, 600)); };
    const struct
    {
        CSize window;
        CSize client;
        CSize available;
        CSize out;
    } cases[] = {
        // Taller than the new screen: limited, then the client part fitted to 4:3.
        {{1616, 1230}, {1600, 1200}, {1920, 1040}, {1363, 1040}},
        // Fits and keeps its proportions: the limited size itself (nothing is set).
        {{816, 630}, {800, 600}, {1920, 1040}, {816, 630}},
    };
    for (const auto& c : cases)
    {
        const CSize size = displayChangeSize(c.window, c.client, c.available, fit);
        EXPECT_EQ(size, c.out) << c.window.width << "x" << c.window.height;
    }
}

TEST_F(FormNativeGeometry, UserMoveBeginsOnceAndEndsWhenQuietWithoutButtons)
{
    CRecordingForm form;
    form.createTopLevel(nullptr);
    form.setWindowRect(CPosition(100, 100, 400, 300));
    form.showWindow(true);
    QtUserGeometryWatcher* tracker = trackerOf(form);
    ASSERT_NE(tracker, nullptr);
    form.log.clear();

    // The program's own changes start nothing.
    tracker->geometryChanged(CPosition(100, 100, 400, 300), CPosition(120, 100, 400, 300), false);
    EXPECT_FALSE(tracker->isTracking());
    EXPECT_TRUE(geometryLines(form).empty());

    buttons = Qt::LeftButton;
    tracker->geometryChanged(CPosition(100, 100, 400, 300), CPosition(130, 100, 400, 300), true);
    tracker->geometryChanged(CPosition(100, 100, 400, 300), CPosition(100, 100, 450, 300), true);
    EXPECT_TRUE(tracker->isTracking());
    EXPECT_TRUE(form.object()->property("IsInSizeMove").toBool());
    EXPECT_EQ(geometryLines(form), (std::vector<std::string>{"begin", "resizing 450x300 2"}));

    // Quiet, but the button is still held: not yet.
    QTest::qWait(QtUserGeometryWatcher::kQuietMs + 150);
    EXPECT_TRUE(tracker->isTracking());
    buttons = Qt::NoButton;
    QTest::qWait(QtUserGeometryWatcher::kQuietMs + 150);
    EXPECT_FALSE(tracker->isTracking());
    EXPECT_FALSE(form.object()->property("IsInSizeMove").isValid());
    const std::vector<std::string> lines = geometryLines(form);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].rfind("end ", 0), 0u);
    EXPECT_EQ(lines[2].find("changed"), std::string::npos);
}

TEST_F(FormNativeGeometry, TheEndSnapsAFormThatKeepsItsProportions)
{
    CRecordingForm form;
    form.createTopLevel(nullptr);
    form.setDesignSize(CSize(800, 600));
    form.setKeepsProportions(true);
    form.setWindowRect(CPosition(0, 0, 800, 600));
    form.showWindow(true);
    QtUserGeometryWatcher* tracker = trackerOf(form);
    ASSERT_NE(tracker, nullptr);
    form.setWindowRect(CPosition(0, 0, 1000, 600));
    tracker->geometryChanged(CPosition(0, 0, 800, 600), CPosition(0, 0, 1000, 600), true);
    QTest::qWait(QtUserGeometryWatcher::kQuietMs + 150);
    const CPosition client = form.clientRect();
    // Snapped to 4:3 at once (rounded to the pixel), narrower than the dragged 1000.
    EXPECT_NEAR(client.width, client.height * 4.0 / 3.0, 1.0) << client.width << "x" << client.height;
    EXPECT_LT(form.windowRect().width, 1000);
}

TEST_F(FormNativeGeometry, AnAttachedWindowFollowsItsParentsRightEdge)
{
    CRecordingForm parent;
    parent.createTopLevel(nullptr);
    parent.setWindowRect(CPosition(100, 100, 400, 300));
    parent.showWindow(true);
    CRecordingForm attached;
    attached.createTopLevel(&parent);
    attached.setWindowRect(CPosition(700, 300, 200, 300));
    attached.showWindow(true);
    attached.object()->setProperty("IsAttachedWindow", true);
    parent.object()->setProperty("AttachedChildWindow", QVariant::fromValue(attached.object()));
    ASSERT_EQ(attached.parentWindow(true), static_cast<IWindow*>(&parent));

    // The user drags the parent: the attached window follows, top-aligned at its right edge.
    parent.setWindowRect(CPosition(150, 120, 400, 300));
    trackerOf(parent)->geometryChanged(CPosition(100, 100, 400, 300), CPosition(150, 120, 400, 300), true);
    const CPosition frame = parent.nativeFrameRect();
    EXPECT_EQ(attached.windowRect().x, frame.right());
    EXPECT_EQ(attached.windowRect().y, frame.top());

    // The user drags the attached window itself: it goes back.
    attached.setWindowRect(CPosition(10, 10, 200, 300));
    trackerOf(attached)->geometryChanged(CPosition(frame.right(), frame.top(), 200, 300), CPosition(10, 10, 200, 300),
                                         true);
    EXPECT_EQ(attached.windowRect().x, frame.right());
    EXPECT_EQ(attached.windowRect().y, frame.top());
}

}  // namespace
}  // namespace zad_form_native_geometry_test

}  // namespace Poker::scl
