#include "app/ui_idiom.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_ui_idiom_test
{

namespace
{

using namespace Poker::cc;

TEST(UiIdiom, ArgumentsDecideFirstThenTheScreenDiagonal)
{
    const ScreenMetrics desktopScreen{1920, 1080, 96, 96};  // about 22.9 inches
    const ScreenMetrics phoneScreen{1080, 2340, 476, 476};  // about 5.4 inches
    const ScreenMetrics justAbove{700, 0, 100, 100};         // 7.0 inches
    const ScreenMetrics justBelow{698, 0, 100, 100};         // 6.98 inches
    struct Case
    {
        const char* name;
        QStringList arguments;
        std::optional<ScreenMetrics> screen;
        int expected;
    };
    const QString program = QStringLiteral("/opt/client");
    const Case cases[] = {
        {"phone capitalised", {program, "ui_idiom=Phone"}, desktopScreen, kIdiomPhone},
        {"pad", {program, "ui_idiom=pad"}, phoneScreen, kIdiomTablet},
        {"tablet", {program, "ui_idiom=TABLET"}, phoneScreen, kIdiomTablet},
        {"desktop", {program, "x", "ui_idiom=desktop"}, phoneScreen, kIdiomDesktop},
        {"only the first counts", {program, "ui_idiom=watch", "ui_idiom=pad"}, phoneScreen, kIdiomPhone},
        {"first wins over later", {program, "ui_idiom=phone", "ui_idiom=desktop"}, desktopScreen, kIdiomPhone},
        {"prefix is case-sensitive", {program, "UI_IDIOM=phone"}, desktopScreen, kIdiomTablet},
        {"empty value", {program, "ui_idiom="}, phoneScreen, kIdiomPhone},
        {"large screen", {program}, desktopScreen, kIdiomTablet},
        {"small screen", {program}, phoneScreen, kIdiomPhone},
        {"7.0 inches", {}, justAbove, kIdiomTablet},
        {"6.98 inches", {}, justBelow, kIdiomPhone},
        {"no screen", {program}, std::nullopt, kIdiomTablet},
        {"no density", {program}, ScreenMetrics{1920, 1080, 0, 0}, kIdiomTablet},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decideUiIdiom(c.arguments, c.screen), c.expected);
    }
}

TEST(UiIdiom, PresetIdiomIsKept)
{
    setUiIdiom(kIdiomDesktop);
    EXPECT_TRUE(isDesktopIdiom());
    EXPECT_FALSE(isPhoneIdiom());
    setUiIdiom(kIdiomPhone);
    EXPECT_TRUE(isPhoneIdiom());
    EXPECT_FALSE(isTabletIdiom());
    setUiIdiom(kIdiomUndecided);
}

TEST(UiIdiom, OrientationAndRotation)
{
    struct Case
    {
        Qt::ScreenOrientation orientation;
        int expected;
        bool rotated;
    };
    const Case cases[] = {
        {Qt::PortraitOrientation, kOrientationPortrait, false},
        {Qt::InvertedPortraitOrientation, kOrientationPortrait, true},
        {Qt::LandscapeOrientation, kOrientationLandscape, false},
        {Qt::InvertedLandscapeOrientation, kOrientationLandscape, true},
        {Qt::PrimaryOrientation, kOrientationLandscape, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        EXPECT_EQ(orientationOf(c.orientation), c.expected);
        EXPECT_EQ(isRotated(c.orientation), c.rotated);
    }
    // Without an application there is no screen.
    EXPECT_EQ(getScreenOrientation(), kOrientationLandscape);
    EXPECT_FALSE(isScreenRotated());
}

class TimeZoneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* old = std::getenv("TZ");
        m_hadZone = old != nullptr;
        if (m_hadZone)
            m_oldZone = old;
    }
    void TearDown() override
    {
        if (m_hadZone)
            ::setenv("TZ", m_oldZone.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    static void use(const char* zone)
    {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_oldZone;
};

TEST_F(TimeZoneTest, OffsetFromUtcInMinutes)
{
    struct Case
    {
        const char* zone;  // POSIX form: the sign is west-positive
        int expected;
    };
    const Case cases[] = {{"UTC0", 0}, {"MSK-3", 180}, {"EST5", -300}, {"IST-5:30", 330}, {"NPT-5:45", 345},
                          {"NST3:30", -210}};
    const std::time_t moment = 1700000000;  // 2023-11-14 22:13:20 UTC
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.zone);
        use(c.zone);
        EXPECT_EQ(utcOffsetMinutesAt(moment), c.expected);
    }
    use("MSK-3");
    EXPECT_EQ(getUtcOffsetMinutes(), 180);
}

}  // namespace

}  // namespace zad_ui_idiom_test
