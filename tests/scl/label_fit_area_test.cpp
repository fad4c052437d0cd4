/*
 * Checks the area that labelFitArea gives a label to fit into. A top-level form whose present
 * shape contradicts its requested orientation gets its sides swapped, provided the design size
 * does not speak against it, while child panels and plain windows keep their client area. The last
 * test follows that area into a real label, whose width is cut at the swapped side.
 */
#include "scl/label_fit_area.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "form_support.h"
#include "scl/widget_static.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_label_fit_area_test
{
namespace
{

using test::CRecordingForm;
using zad::base::CStringUtf8;

class LabelFitArea : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    ~LabelFitArea() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A top-level dialog whose client area is `width` x `height`.
    static void makeDialog(CRecordingForm& form, std::int32_t width, std::int32_t height)
    {
        // The dialog has to be created before object() can be cast to a widget and resized.
        // QWidget::resize leaves the window frame out, so the size is that of the client area.
        form.createDialog(nullptr);
        qobject_cast<QWidget*>(form.object())->resize(width, height);
    }
};

TEST_F(LabelFitArea, ATopLevelFormAboutToTurnSwapsTheArea)
{
    struct Case
    {
        std::int32_t width;
        std::int32_t height;
        std::int32_t orientation;
        CSize design;
        bool swapped;
    };
    // Orientation 2 wants a wide area and 1 a tall one. A 100 x 300 form with orientation 2 and
    // design 800 x 600 yields 300 x 100; with design 600 x 800 it stays 100 x 300, because the
    // design itself is tall.
    const Case cases[] = {
        {100, 300, 2, CSize(0, 0), true},      // landscape, tall area, design unknown
        {100, 300, 2, CSize(800, 600), true},  // landscape design
        {100, 300, 2, CSize(600, 800), false},  // the design itself is tall
        {300, 100, 2, CSize(800, 600), false},  // already wide
        {300, 100, 1, CSize(600, 800), true},   // portrait, wide area
        {300, 100, 1, CSize(0, 700), true},     // a side below 1: unknown
        {300, 100, 1, CSize(800, 600), false},
        {100, 300, 1, CSize(0, 0), false},
        {100, 300, 0, CSize(0, 0), false},  // no orientation
    };
    for (const Case& c : cases)
    {
        CRecordingForm form;
        makeDialog(form, c.width, c.height);
        form.setOrientation(c.orientation);
        form.setDesignSize(c.design);
        const CPosition client = form.clientRect();
        // The expected values come from the case's own numbers, so a form that did not take the
        // size must stop the test here.
        ASSERT_EQ(client.width, c.width);
        ASSERT_EQ(client.height, c.height);
        const CPosition area = labelFitArea(form);
        EXPECT_EQ(area.width, c.swapped ? c.height : c.width)
            << c.width << "x" << c.height << " orientation " << c.orientation;
        EXPECT_EQ(area.height, c.swapped ? c.width : c.height)
            << c.width << "x" << c.height << " orientation " << c.orientation;
    }
}

TEST_F(LabelFitArea, PanelsAndPlainWindowsKeepTheirArea)
{
    QWidget host;
    host.resize(100, 300);
    CWidgetWindow plain(&host, false);
    EXPECT_EQ(labelFitArea(plain).width, 100);

    CRecordingForm panel;
    panel.createChild(&plain);
    // Shape and orientation are those that swap a dialog's sides in the table above; what differs
    // here is that the form is a child panel.
    panel.setWindowRect(CPosition(0, 0, 100, 300));
    panel.setOrientation(2);
    ASSERT_TRUE(panel.isChildPanel());
    EXPECT_EQ(labelFitArea(panel).width, panel.clientRect().width);
    // Shows that the area is still tall, which agreement with clientRect() alone would not prove.
    EXPECT_LT(labelFitArea(panel).width, labelFitArea(panel).height);
}

TEST_F(LabelFitArea, AContentSizedLabelFitsTheTurnedForm)
{
    CRecordingForm form;
    makeDialog(form, 100, 300);
    form.setOrientation(2);
    const char* longText = "A rather long player name that never fits anywhere at all on one line";
    auto label = std::make_unique<CWidgetStatic>(nullptr);
    // No width is given, so the label sizes itself to its text, limited by what is left of the
    // area to the right of x = 80.
    label->create(&form, CPosition(80, 5, 0, 0), CStringUtf8(longText), CFontDescription(), 0, 3);
    // Cut at the turned width, 300, not at the present 100.
    EXPECT_EQ(label->currentPosition.width, 300 - 80);

    form.setOrientation(1);
    // The label is positioned again so that it fits itself to the new orientation: portrait agrees
    // with the 100 x 300 shape, nothing is swapped, and 20 pixels remain.
    label->setPosition(CPosition(80, 5, 0, 0));
    EXPECT_EQ(label->currentPosition.width, 100 - 80);
}

}  // namespace
}  // namespace zad_label_fit_area_test

}  // namespace Poker::scl
