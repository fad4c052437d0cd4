// Turn-time bars: the straight bar cut from the right, the round bar with its clockwise cut
// sector and warning picture, and the remaining-time text.

#include "table/graphics/rounded_time_bar.h"
#include "table/graphics/time_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/critical_section.h"
#include "gui/skin_ls.h"
#include "scl/graphics_text.h"
#include "scl/image_with_point.h"
#include "tests/table/graphics/table_graphics_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_time_bar_test
{

namespace
{

using namespace tablegraphicstest;
using Poker::gui::CRoundedTimeBar;
using Poker::gui::CTimeBar;
using Poker::scl::CGraphicsText;
using Poker::scl::CImageWithPoint;
using Poker::scl::CPoint;
using Poker::scl::CPosition;
using Poker::scl::CSize;
using zad::base::CStringUtf8;

// The table skin's own strings ("%1 sec" for the seconds).
class TableSkinTexts : public Poker::gui::CSkinLS
{
public:
    TableSkinTexts()
    {
        const std::string path = zad::test::testSkinContentPath() + "skins/table/base/strings.txt";
        // The lock is held until the constructor returns, so the bundle is filled under the same
        // lock that the holder carries for its users.
        zad::base::CCriticalSectionLock lock(m_holder.lock);
        m_holder.bundle.load(CStringUtf8(path.c_str()));
    }
    CStringBundleHolder& getSkinStrings() const override { return m_holder; }

private:
    // Mutable because getSkinStrings is const, yet has to hand out a reference through which the
    // holder can be changed and locked.
    mutable CStringBundleHolder m_holder;
};

std::string text(const CStringUtf8& value)
{
    // Built with the size and not up to the first zero byte, so stray bytes after a zero would
    // make a comparison fail.
    return std::string(value.c_str(), value.size());
}

// The point at `radius` from the centre in the direction of `degrees` (clockwise from the right).
QPoint ray(const QPoint& centre, double degrees, double radius)
{
    // In a picture y grows downwards, so adding the sine turns clockwise. From (70, 40) with
    // radius 20, 0 degrees gives (90, 40) and 90 degrees gives (70, 60), below the centre.
    const double a = degrees * 3.14159265358979323846 / 180.0;
    return QPoint(centre.x() + static_cast<int>(std::lround(radius * std::cos(a))),
                  centre.y() + static_cast<int>(std::lround(radius * std::sin(a))));
}

class TimeBarTest : public testing::Test
{
protected:
    // The pictures rest on QPixmap, which needs a GUI application. It is made before the first
    // fixture object, whose members already include pictures.
    static void SetUpTestSuite() { ensureApplication(); }

    // A 100 x 10 bar at (30, 50) over a 140 x 80 background at (10, 20).
    CTimeBar straight() const
    {
        CTimeBar bar;
        bar.barImages = skinGrid("timebar.png", 1, 1);
        bar.background = skinPicture("timebar_bg.png");
        bar.backgroundPosition = CPosition(10, 20, 0, 0);
        bar.barPosition = CPosition(30, 50, 0, 0);
        bar.totalMs = 10000;
        return bar;
    }

    // The normal and the warning picture (square 60 x 60, or wide 120 x 60) over the background
    // at (0, 0), centred at (70, 40).
    static void makeRound(CRoundedTimeBar& bar, bool wide)
    {
        // One column and two rows: row 0 is the normal look, row 1 the warning look.
        bar.barImages = wide ? skinGrid("timebar_round_wide.png", 1, 2) : skinGrid("timebar_round.png", 1, 2);
        bar.background = skinPicture("timebar_bg.png");
        // Both places give the same centre: 40 + 60 / 2 and 10 + 120 / 2 are both 70, and 10 + 60
        // / 2 is 40. The tests can therefore use one centre for both shapes.
        bar.barPosition = wide ? CPosition(10, 10, 0, 0) : CPosition(40, 10, 0, 0);
        bar.totalMs = 36000;
    }

    TableSkinTexts skin;
    // These three receive the results of render. Several tests render into them repeatedly, which
    // also shows that nothing of an earlier picture or text is left behind.
    CImageWithPoint barImage;
    CGraphicsText barText;
    CImageWithPoint textImage;
};

// How many pixels of the row, from x on, have the colour.
int runOf(const Poker::scl::CImage& image, int x, int y, const QColor& colour)
{
    // The loop ends at the picture's edge at the latest, because pixelAt answers transparent
    // there. The colour looked for must therefore be opaque.
    int n = 0;
    while (colourName(pixelAt(image, x + n, y)) == colourName(colour))
        ++n;
    return n;
}

TEST_F(TimeBarTest, TheStraightBarShowsTheLeftPartOfItsPicture)
{
    struct Case
    {
        std::int32_t remaining;
        int width;
    };
    // The width is 100 * remaining / 10000, rounded to the nearest pixel: 3333 gives 33, 6667
    // gives 67, and 50 is half a pixel and gives 1. Times below zero count as 0 and times above
    // the total as the full width, up to the limits of the type.
    const Case cases[] = {{10000, 100}, {5000, 50}, {3333, 33}, {6667, 67}, {50, 1}, {0, 0}, {-1000, 0},
                          {20000, 100}, {std::numeric_limits<std::int32_t>::max(), 100},
                          {std::numeric_limits<std::int32_t>::min(), 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.remaining);
        CTimeBar bar = straight();
        bar.remainingMs = c.remaining;
        bar.render(skin, barImage, barText, textImage);
        EXPECT_EQ(barImage.point(), CPoint(10, 20));
        ASSERT_EQ(barImage.size(), CSize(140, 80));
        // The picture starts at the background's corner (10, 20), so the bar at (30, 50) begins at
        // (20, 30) inside it and is 10 high. Row 35 crosses the bar, and row 45 lies below it.
        EXPECT_EQ(runOf(barImage, 20, 35, kBarColour), c.width);
        EXPECT_EQ(colourName(pixelAt(barImage, 20 + c.width, 35)), colourName(kBackgroundColour));
        EXPECT_EQ(colourName(pixelAt(barImage, 20, 45)), colourName(kBackgroundColour));
    }
}

TEST_F(TimeBarTest, TheBoundingRectCoversTheBackgroundAndTheBarWhileTimeRemains)
{
    CTimeBar bar = straight();
    bar.barPosition = CPosition(0, 95, 0, 0);
    bar.barPosition.width = 100;
    // No remaining time has been set yet, so the bar adds nothing and the rectangle is the
    // background's alone.
    EXPECT_EQ(bar.boundingRect(), CPosition(10, 20, 140, 80));
    bar.remainingMs = 1;
    // The background spans 10 to 150 across and 20 to 100 down; the bar spans 0 to 100 and 95 to
    // 105. Together that is 0 to 150 and 20 to 105, a size of 150 x 85.
    EXPECT_EQ(bar.boundingRect(), CPosition(0, 20, 150, 85));

    // Without a background the picture is the bar's own rectangle.
    bar.background = Poker::scl::CImage();
    bar.barPosition = CPosition(30, 50, 0, 0);
    bar.remainingMs = 10000;
    EXPECT_EQ(bar.boundingRect(), CPosition(30, 50, 100, 10));
    bar.render(skin, barImage, barText, textImage);
    EXPECT_EQ(barImage.point(), CPoint(30, 50));
    EXPECT_EQ(barImage.size(), CSize(100, 10));
    EXPECT_EQ(runOf(barImage, 0, 5, kBarColour), 100);

    // With neither background nor time there is nothing to draw, and the picture of the render
    // before must be cleared.
    bar.remainingMs = 0;
    bar.render(skin, barImage, barText, textImage);
    EXPECT_TRUE(barImage.isNull());

    // No bar pictures: only the background.
    CTimeBar empty = straight();
    empty.barImages = Poker::scl::CImageList();
    empty.remainingMs = 5000;
    empty.render(skin, barImage, barText, textImage);
    EXPECT_EQ(barImage.size(), CSize(140, 80));
}

TEST_F(TimeBarTest, TheTimeTextGoesToMinutesFromAMinuteOn)
{
    struct Case
    {
        std::int32_t remaining;
        const char* expected;
    };
    // Milliseconds are cut to whole seconds towards zero: 59999 stays at 59, and -2500 gives -2,
    // not -3. From 60000 on the text is minutes and two-digit seconds. The largest value is
    // 2147483 s, which is 35791 minutes and 23 seconds.
    const Case cases[] = {{75000, "1:15"}, {45000, "45 sec"}, {60000, "1:00"}, {59999, "59 sec"},
                          {30000, "30 sec"}, {15000, "15 sec"}, {0, "0 sec"}, {-2500, "-2 sec"},
                          {std::numeric_limits<std::int32_t>::max(), "35791:23"}};
    for (const Case& c : cases)
    {
        CTimeBar bar = straight();
        // The total is smaller than some of the remaining times on purpose: the text depends on
        // the remaining time alone and is not limited by the total.
        bar.totalMs = 30000;
        bar.remainingMs = c.remaining;
        EXPECT_EQ(text(bar.timeText(skin)), c.expected) << c.remaining;
    }
}

TEST_F(TimeBarTest, TheTextAndItsBackgroundComeOnlyWithShowText)
{
    CTimeBar bar = straight();
    bar.remainingMs = 45000;
    bar.textBackground = skinPicture("chip_text_bg.png");
    bar.textBackgroundPosition = CPosition(5, 6, 0, 0);
    CPosition place(12, 13, 40, 20, 1, 1);
    place.widthGiven = true;
    place.heightGiven = true;
    bar.textPosition = place;
    bar.font.setColor(QColor(1, 2, 3));

    // Everything for the text is already set here except showText, so the empty results can come
    // from that switch alone.
    bar.render(skin, barImage, barText, textImage);
    EXPECT_EQ(text(barText.text()), "");
    EXPECT_TRUE(textImage.isNull());

    bar.showText = true;
    bar.render(skin, barImage, barText, textImage);
    EXPECT_EQ(text(barText.text()), "45 sec");
    EXPECT_EQ(barText.currentPosition, place);
    EXPECT_EQ(barText.font().color(), QColor(1, 2, 3));
    EXPECT_EQ(textImage.point(), CPoint(5, 6));
    // The place was given without a size, so 30 x 18 is the picture's own.
    EXPECT_EQ(textImage.size(), CSize(30, 18));

    // The round bar draws its picture in its own way, but has to treat the text and its background
    // as the straight one does.
    CRoundedTimeBar round(360, 270, 0);
    makeRound(round, false);
    round.remainingMs = 75000;
    round.showText = true;
    round.textBackground = bar.textBackground;
    round.render(skin, barImage, barText, textImage);
    EXPECT_EQ(text(barText.text()), "1:15");
    EXPECT_EQ(textImage.size(), CSize(30, 18));
}

TEST(RoundedTimeBarRange, ZeroOrMoreThanAFullTurnMeansAFullTurn)
{
    // A plain TEST has no fixture to make the application, so it is made here before the first
    // bar.
    ensureApplication();
    const struct
    {
        double given;
        double range;
    } cases[] = {{0, 360}, {400, 360}, {-5, 360}, {360, 360}, {180, 180}, {0.5, 0.5},
                 {std::numeric_limits<double>::quiet_NaN(), 360}, {std::numeric_limits<double>::infinity(), 360}};
    // Compared exactly, since a range within the full turn is to be kept untouched. NaN needs
    // care: it compares false with any number, so a simple "too large or too small" check would
    // let it through.
    for (const auto& c : cases)
        EXPECT_EQ(CRoundedTimeBar(c.given, 0, 0).range, c.range) << c.given;
}

TEST_F(TimeBarTest, TheCutGrowsInWholeSteps)
{
    struct Case
    {
        double range;
        double progress;
        std::int32_t remaining;
        double cut;
    };
    // A total of 36000 ms: every 100 ms of a full turn is one degree.
    const Case cases[] = {{360, 30, 30100, 30},   {360, 0, 30100, 59},     {360, 30, 36000, 0},
                          {360, 30, 0, 360},      {180, 0, 18000, 90},     {0, 0, 18000, 180},
                          {400, 0, 18000, 180},   {360, -5, 30100, 59},    {360, 0, 50000, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.range << " " << c.progress << " " << c.remaining);
        CRoundedTimeBar bar(c.range, 0, c.progress);
        bar.totalMs = 36000;
        bar.remainingMs = c.remaining;
        EXPECT_NEAR(bar.cutAngle(), c.cut, 1e-9);
    }
}

// Turns the points into plain pairs, which compare with the expected lists and are printed
// readably by the test library on failure.
std::vector<std::pair<int, int>> points(const std::vector<CPoint>& polygon)
{
    std::vector<std::pair<int, int>> out;
    for (const CPoint& p : polygon)
        out.emplace_back(p.x, p.y);
    return out;
}

TEST(RoundedTimeBarClip, TheCutPolygonWalksTheCornersClockwise)
{
    using P = std::vector<std::pair<int, int>>;
    struct Case
    {
        const char* name;
        int w;
        int h;
        double start;
        double cut;
        P expected;
    };
    // The polygon is the centre, the point where the start direction meets the edge, the corners
    // passed, and the point where the end direction meets the edge. For 200 from 200 in the
    // square, the start meets the left edge at (0, 19), the corners at 225 and 315 follow, and the
    // end at 400, which is 40 degrees, meets the right edge at (60, 55), short of the corner at
    // 45. In the wide picture that corner is at 26.57, so it is passed.
    const Case cases[] = {
        // Square: corners at 45 (bottom right), 135, 225 (top left) and 315.
        {"square, 200 from 200", 60, 60, 200, 200, {{30, 30}, {0, 19}, {0, 0}, {60, 0}, {60, 55}}},
        {"square, 330 from 90", 60, 60, 90, 330, {{30, 30}, {30, 60}, {0, 60}, {0, 0}, {60, 0}, {60, 60}, {47, 60}}},
        {"square, start given as -160", 60, 60, -160, 200, {{30, 30}, {0, 19}, {0, 0}, {60, 0}, {60, 55}}},
        {"square, inside one edge", 60, 60, 0, 30, {{30, 30}, {60, 30}, {60, 47}}},
        // Wide: corners at 26.57, 153.43, 206.57 and 333.43.
        {"wide, 200 from 200", 120, 60, 200, 200, {{60, 30}, {0, 8}, {0, 0}, {120, 0}, {120, 60}, {96, 60}}},
        {"wide, 330 from 90", 120, 60, 90, 330,
         {{60, 30}, {60, 60}, {0, 60}, {0, 0}, {120, 0}, {120, 60}, {77, 60}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CPoint centre(c.w / 2, c.h / 2);
        EXPECT_EQ(points(CRoundedTimeBar::cutPolygon(centre, c.w, c.h, c.start, c.cut)), c.expected);
    }
}

TEST_F(TimeBarTest, TheRoundBarShowsItsPictureOnlyOutsideTheCutSector)
{
    struct Case
    {
        const char* name;
        bool wide;
        double start;
        std::int32_t remaining;    // of 36000: cut = (36000 - remaining) / 100 degrees
        std::vector<double> kept;  // directions that still show the bar
        std::vector<double> cut;   // directions that show the background
        // Rows that leave this out get 0, a cut without steps.
        double progress = 0;
    };
    // The cut runs clockwise from the start: 200 from 200 covers 200 to 400, so 30 is cut and 55
    // is kept. Where part of the turn is cut, the directions stay at least 6 degrees away from the
    // cut's borders, so that rounding to pixels cannot decide a result; keep such a distance in
    // new rows.
    const Case cases[] = {
        {"square, half time from the top", false, 270, 18000, {100, 180, 260}, {280, 0, 80}},
        {"square, 200 from 200", false, 200, 16000, {55, 120, 190}, {210, 270, 315, 30}},
        {"square, 330 from 90", false, 90, 3000, {70, 80}, {100, 180, 270, 0, 50}},
        {"wide, 200 from 200", true, 200, 16000, {55, 120, 190}, {210, 270, 315, 30}},
        {"wide, 330 from 90", true, 90, 3000, {70, 80}, {100, 180, 270, 0, 50}},
        {"square, full time", false, 0, 36000, {0, 90, 180, 270}, {}},
        {"square, time over", false, 0, 0, {}, {0, 90, 180, 270}},
        // 59 degrees in steps of 30 cut 30 degrees from the right.
        {"square, 59 in steps of 30", false, 0, 30100, {40, 50, 90}, {10, 20}, 30},
        {"square, 59 continuous", false, 0, 30100, {65, 90}, {10, 20, 40, 50}},
    };
    const QPoint centre(70, 40);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRoundedTimeBar bar(360, c.start, c.progress);
        makeRound(bar, c.wide);
        bar.remainingMs = c.remaining;
        bar.render(skin, barImage, barText, textImage);
        ASSERT_EQ(barImage.size(), CSize(140, 80));
        const QColor colour = c.wide ? kWideRoundColour : kRoundColour;
        for (const double a : c.kept)
        {
            // A radius of 20 stays inside both pictures, whose shorter half side is 30.
            const QPoint p = ray(centre, a, 20);
            EXPECT_EQ(colourName(pixelAt(barImage, p.x(), p.y())), colourName(colour)) << a;
        }
        for (const double a : c.cut)
        {
            const QPoint p = ray(centre, a, 20);
            EXPECT_EQ(colourName(pixelAt(barImage, p.x(), p.y())), colourName(kBackgroundColour)) << a;
        }
    }
}

TEST_F(TimeBarTest, TheRoundBarWarnsInTheLastPartOfTheTurn)
{
    struct Case
    {
        std::int32_t divisor;
        std::int32_t remaining;
        bool warning;
    };
    // A third of 36000 is 12000, and that limit itself already warns while 12001 does not. A
    // divisor of 0 turns the warning off.
    const Case cases[] = {{3, 12000, true}, {3, 12001, false}, {3, 6000, true}, {0, 6000, false}, {4, 9000, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.divisor << " " << c.remaining);
        CRoundedTimeBar bar(360, 270, 0);
        makeRound(bar, false);
        bar.warningDivisor = c.divisor;
        bar.remainingMs = c.remaining;
        bar.render(skin, barImage, barText, textImage);
        // Up and to the left: the last part of the turn to be cut.
        const QPoint p = ray(QPoint(70, 40), 250, 20);
        EXPECT_EQ(colourName(pixelAt(barImage, p.x(), p.y())), colourName(c.warning ? kWarningColour : kRoundColour));
    }

    // A grid without a warning cell keeps the normal picture.
    CRoundedTimeBar single(360, 270, 0);
    makeRound(single, false);
    // Has to follow makeRound, which sets the two-row grid that this replaces.
    single.barImages = skinGrid("timebar_round.png", 1, 1);
    single.warningDivisor = 3;
    single.remainingMs = 1000;
    single.render(skin, barImage, barText, textImage);
    EXPECT_FALSE(barImage.isNull());
}

TEST_F(TimeBarTest, OddTimesGiveNoRoundBarOrAWholeOne)
{
    CRoundedTimeBar bar(360, 270, 30);
    makeRound(bar, false);
    bar.showText = true;
    bar.totalMs = 0;
    bar.remainingMs = 1000;
    bar.render(skin, barImage, barText, textImage);
    // A total of zero leaves no share of the turn to work out, so neither picture nor text comes,
    // although a background is set and showText is on.
    EXPECT_TRUE(barImage.isNull());
    EXPECT_EQ(text(barText.text()), "");

    bar.totalMs = 36000;
    // One millisecond below zero gives no picture at all, while exactly 0 still gives the
    // background with the bar cut away entirely. The straight bar differs: it keeps its background
    // for negative times.
    bar.remainingMs = -1;
    bar.render(skin, barImage, barText, textImage);
    EXPECT_TRUE(barImage.isNull());

    // More time than the turn: the whole picture.
    bar.remainingMs = 50000;
    bar.render(skin, barImage, barText, textImage);
    // Direction 300 is just 30 degrees after the start, among the first parts to be cut, so the
    // bar's colour here shows that nothing was cut.
    const QPoint p = ray(QPoint(70, 40), 300, 20);
    EXPECT_EQ(colourName(pixelAt(barImage, p.x(), p.y())), colourName(kRoundColour));

    bar.totalMs = std::numeric_limits<std::int32_t>::max();
    bar.remainingMs = 1;
    // Set on the finished object, after the constructor has run, so render itself has to cope with
    // an infinite start and a step that is not a number. What counts is that it returns a picture
    // of the usual size.
    bar.angleStart = std::numeric_limits<double>::infinity();
    bar.angleProgress = std::numeric_limits<double>::quiet_NaN();
    bar.render(skin, barImage, barText, textImage);
    EXPECT_EQ(barImage.size(), CSize(140, 80));
}

}  // namespace

}  // namespace zad_time_bar_test
