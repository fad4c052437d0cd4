#include "scl/screen_size.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cstdint>

#include "form_support.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_screen_size_test
{
namespace
{

class ScreenSize : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    ~ScreenSize() override { setConfiguredScreenSize(CSize(0, 0)); }
};

TEST_F(ScreenSize, ALandscapeFormSeesTheLongSideAcross)
{
    struct Case
    {
        CSize configured;
        std::int32_t orientation;
        CSize expected;
    };
    const Case cases[] = {
        {CSize(1080, 1920), 2, CSize(1920, 1080)},  // landscape on a portrait screen: swapped
        {CSize(1920, 1080), 2, CSize(1920, 1080)},  // already across
        {CSize(1080, 1920), 1, CSize(1080, 1920)},  // portrait keeps the screen's sides
        {CSize(1080, 1920), 0, CSize(1080, 1920)},  // no orientation: as reported
        {CSize(1000, 1000), 2, CSize(1000, 1000)},
    };
    for (const Case& c : cases)
    {
        setConfiguredScreenSize(c.configured);
        test::CRecordingForm form;
        form.setOrientation(c.orientation);
        const CSize size = screenSizeOf(&form);
        EXPECT_EQ(size.width, c.expected.width) << c.configured.width << "x" << c.configured.height << " "
                                                << c.orientation;
        EXPECT_EQ(size.height, c.expected.height) << c.configured.width << "x" << c.configured.height << " "
                                                  << c.orientation;
    }

    // A window that is no form, and no window, are never turned.
    setConfiguredScreenSize(CSize(1080, 1920));
    QWidget widget;
    CWidgetWindow plain(&widget, false);
    EXPECT_EQ(screenSizeOf(&plain).width, 1080);
    EXPECT_EQ(screenSizeOf(nullptr).width, 1080);
}

TEST_F(ScreenSize, WithoutAConfiguredSizeTheScreenIsTurnedToo)
{
    setConfiguredScreenSize(CSize(0, 0));
    const CSize screen = screenSizeOf(nullptr);
    ASSERT_GT(screen.width, 0);
    test::CRecordingForm landscape;
    landscape.setOrientation(2);
    const CSize turned = screenSizeOf(&landscape);
    EXPECT_GE(turned.width, turned.height);
    EXPECT_EQ(turned.width + turned.height, screen.width + screen.height);
}

}  // namespace
}  // namespace zad_screen_size_test

}  // namespace Poker::scl
