#include <gtest/gtest.h>

#include <QRect>

#include <ostream>
#include <vector>

#include "tests/app/qrect_printer.h"
#include "app/table_layout_geometry.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_layout_geometry_test
{


namespace
{

using Poker::cc::CascadeSizes;
using Poker::cc::cascadeTableWindows;
using Poker::cc::standsOn;
using Poker::cc::tileTableWindows;
using Poker::cc::TilePlacement;
using Poker::cc::TileWindowSizes;

TileWindowSizes plain(int w, int h)
{
    return TileWindowSizes{QSize(w, h), QSize(w, h), QSize(0, 0), QSize(0, 0)};
}

std::vector<QRect> rectsOf(const std::vector<TilePlacement>& placements)
{
    std::vector<QRect> rects;
    for (const auto& p : placements)
        rects.push_back(p.rect);
    return rects;
}

std::vector<int> windowsPerScreen(const std::vector<TilePlacement>& placements, int screens)
{
    std::vector<int> counts(static_cast<std::size_t>(screens), 0);
    for (const auto& p : placements)
        ++counts.at(static_cast<std::size_t>(p.screen));
    return counts;
}

TEST(TileTableWindows, SevenWindowsOnAThreeByTwoScreenAllStayThereAndOverlap)
{
    // 1920 / 600 = 3 columns, 1080 / 450 = 2 rows: six fit, the seventh grows the grid to four
    // columns (the column and the row give the same width: the column wins). Cells of 480 x 540
    // are smaller than the minimum, so the windows keep 600 x 450 and overlap by 440 px steps.
    const auto placements = tileTableWindows({QRect(0, 0, 1920, 1080)}, plain(600, 450), 7);
    const std::vector<QRect> expected{QRect(0, 0, 600, 450),    QRect(440, 0, 600, 450), QRect(880, 0, 600, 450),
                                      QRect(1320, 0, 600, 450), QRect(0, 450, 600, 450), QRect(440, 450, 600, 450),
                                      QRect(880, 450, 600, 450)};
    EXPECT_EQ(rectsOf(placements), expected);
    EXPECT_EQ(windowsPerScreen(placements, 1), std::vector<int>{7});
}

TEST(TileTableWindows, FiveWindowsShrinkAThreeByThreeGridToThreeByTwo)
{
    // The windows step by their fitted size, not by the cell: the second row starts at 450.
    const auto placements = tileTableWindows({QRect(0, 0, 1800, 1350)}, plain(600, 450), 5);
    const std::vector<QRect> expected{QRect(0, 0, 600, 450), QRect(600, 0, 600, 450), QRect(1200, 0, 600, 450),
                                      QRect(0, 450, 600, 450), QRect(600, 450, 600, 450)};
    EXPECT_EQ(rectsOf(placements), expected);
}

TEST(TileTableWindows, OneWindowTakesTheFittedAreaAndIsCentred)
{
    // Aspect 4:3 of the client; the frame (8 x 30) and a 20 px menu bar come on top of it.
    const TileWindowSizes sizes{QSize(800, 600), QSize(800, 620), QSize(8, 30), QSize(0, 20)};
    const auto placements = tileTableWindows({QRect(0, 40, 1920, 1080)}, sizes, 1);
    ASSERT_EQ(placements.size(), 1u);
    // Height-bound: (1080 - 20 - 30) * 4 / 3 = 1373.3 -> 1373, plus the frame's 8.
    EXPECT_EQ(placements[0].rect, QRect((1920 - 1381) / 2, 40, 1381, 1080));
}

TEST(TileTableWindows, SpreadsOverScreensAndTakesWindowsBackForAGrownGrid)
{
    const std::vector<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
    struct Case
    {
        int count;
        std::vector<int> perScreen;
    };
    // 8: six, then two on a 2 x 1 grid. 13: six and six, the thirteenth grows the first grid to
    // eight cells, whose free cell takes a window back from the second screen.
    for (const Case& c : {Case{8, {6, 2}}, Case{13, {8, 5}}, Case{12, {6, 6}}})
    {
        const auto placements = tileTableWindows(screens, plain(600, 450), c.count);
        EXPECT_EQ(placements.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(windowsPerScreen(placements, 2), c.perScreen) << c.count;
    }
    const auto two = tileTableWindows(screens, plain(600, 450), 8);
    EXPECT_EQ(two[6].rect, QRect(1920, 0, 960, 720));
    EXPECT_EQ(two[7].rect, QRect(2880, 0, 960, 720));
}

TEST(TileTableWindows, StopsOnMissingSizesOrScreens)
{
    const std::vector<QRect> screen{QRect(0, 0, 1920, 1080)};
    EXPECT_TRUE(tileTableWindows(screen, plain(0, 450), 3).empty());
    EXPECT_TRUE(tileTableWindows(screen, plain(600, -1), 3).empty());
    EXPECT_TRUE(tileTableWindows({}, plain(600, 450), 3).empty());
    EXPECT_TRUE(tileTableWindows(screen, plain(600, 450), 0).empty());
    // A broken minimum window size falls back to the client size and a screen smaller than one
    // window still takes them all.
    const TileWindowSizes junk{QSize(600, 450), QSize(-5, 0), QSize(-700, -500), QSize(0, 0)};
    EXPECT_EQ(tileTableWindows({QRect(0, 0, 100, 100)}, junk, 9).size(), 9u);
}

TEST(CascadeTableWindows, SizesByTheHeightLeftAndStepsFortyPixels)
{
    const CascadeSizes sizes{QSize(600, 400), QSize(800, 600), QSize(10, 30), QSize(0, 0)};
    struct Case
    {
        QRect area;
        int count;
        std::vector<QRect> expected;
    };
    const Case cases[] = {
        // Room for the skin's screen size.
        {QRect(0, 0, 1000, 800), 3, {QRect(0, 0, 810, 630), QRect(40, 40, 810, 630), QRect(80, 80, 810, 630)}},
        // Between the two: the height left, the width by the design's aspect.
        {QRect(5, 7, 1000, 600), 2, {QRect(5, 7, 805, 560), QRect(45, 47, 805, 560)}},
        // Less than the design size: the design size, and the third window starts at the top again.
        {QRect(0, 0, 1000, 500), 3, {QRect(0, 0, 610, 430), QRect(40, 40, 610, 430), QRect(80, 0, 610, 430)}},
        // Narrow area: once x + 40 passes 40 px before the right edge the windows pile up.
        {QRect(0, 0, 200, 2000),
         7,
         {QRect(0, 0, 810, 630), QRect(40, 40, 810, 630), QRect(80, 80, 810, 630), QRect(120, 120, 810, 630),
          QRect(160, 160, 810, 630), QRect(160, 160, 810, 630), QRect(160, 160, 810, 630)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cascadeTableWindows(c.area, sizes, c.count), c.expected) << c.count;
    EXPECT_TRUE(cascadeTableWindows(QRect(0, 0, 1000, 800), sizes, 0).empty());
}

TEST(CascadeTableWindows, AZeroWidthFallsThroughToTheAspect)
{
    const CascadeSizes sizes{QSize(0, 0), QSize(0, 0), QSize(0, 0), QSize(0, 0)};
    // No design size: no aspect either, but no division by zero and a height within the area.
    const auto rects = cascadeTableWindows(QRect(0, 0, 1000, 800), sizes, 2);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], QRect(0, 0, 0, 760));
}

TEST(StandsOn, OnePixelOffStillStands)
{
    const QRect rect(100, 100, 600, 450);
    EXPECT_TRUE(standsOn(rect, rect));
    EXPECT_TRUE(standsOn(QRect(101, 99, 601, 449), rect));
    EXPECT_FALSE(standsOn(QRect(102, 100, 600, 450), rect));
    EXPECT_FALSE(standsOn(QRect(100, 100, 600, 452), rect));
}

}  // namespace

namespace
{

TEST(PlaceBesideLobby, GoesBesideTheLobbyOnTheSideWithRoom)
{
    const QRect area(0, 0, 1920, 1050);
    struct Case
    {
        const char* name;
        QRect lobby;
        QRect window;
        int stacked;
        QRect placed;
    };
    const Case cases[] = {
        {"both centred: room on the right", QRect(560, 225, 800, 600), QRect(560, 225, 800, 600), 0,
         QRect(1120, 225, 800, 600)},
        {"lobby on the right: the left", QRect(1100, 100, 800, 600), QRect(1000, 200, 800, 600), 0,
         QRect(300, 100, 800, 600)},
        {"room on neither side: the far edge", QRect(500, 0, 1000, 700), QRect(600, 100, 800, 600), 0,
         QRect(0, 0, 800, 600)},
        {"clear of the lobby: unmoved", QRect(0, 0, 400, 300), QRect(600, 100, 800, 600), 0,
         QRect(600, 100, 800, 600)},
        {"a table there already: one step on", QRect(0, 0, 800, 600), QRect(0, 0, 800, 600), 1,
         QRect(840, 40, 800, 600)},
        {"steps end at the area's edge", QRect(0, 0, 800, 600), QRect(0, 0, 800, 600), 50,
         QRect(1120, 450, 800, 600)},
        {"a lobby reaching below: the top kept inside", QRect(200, 900, 600, 400), QRect(300, 900, 800, 600), 0,
         QRect(800, 450, 800, 600)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Poker::cc::placeBesideLobby(area, c.lobby, c.window, c.stacked), c.placed) << c.name;
    // No area or no window: unmoved.
    EXPECT_EQ(Poker::cc::placeBesideLobby(QRect(), QRect(0, 0, 10, 10), QRect(0, 0, 5, 5)), QRect(0, 0, 5, 5));
}

}  // namespace

namespace
{

// The tile's areas round the lobby as the player met them: a lobby of 802 x 629 (frame) at
// 160,227 on a 1920 x 1080 screen left the tables over its menu, tabs and Log out.
TEST(TileAreasBesideLobby, TheLargestFreePartThatHoldsOneWindow)
{
    const std::vector<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const QSize minOuter(402, 305);
    struct Case
    {
        const char* name;
        QRect lobby;
        std::vector<QRect> areas;
    };
    const Case cases[] = {
        {"no lobby: the screens", QRect(), screens},
        {"left of centre: the right part", QRect(160, 227, 802, 629),
         {QRect(962, 0, 958, 1080), screens[1]}},
        {"at the right edge: the left part", QRect(1118, 0, 802, 629), {QRect(0, 0, 1118, 1080), screens[1]}},
        {"across the top: the part below", QRect(0, 0, 1920, 400), {QRect(0, 400, 1920, 680), screens[1]}},
        {"on the second screen: only that one changes", QRect(1920, 0, 600, 1024),
         {screens[0], QRect(2520, 0, 680, 1024)}},
        {"no part holds a window: the whole screen", QRect(100, 100, 1720, 880), screens},
        {"off every screen: the screens", QRect(5000, 0, 800, 600), screens},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Poker::cc::tileAreasBesideLobby(screens, c.lobby, minOuter), c.areas) << c.name;
}

// The tables tiled in the free part stand clear of the lobby and keep the skin's shape.
TEST(TileAreasBesideLobby, TwoTablesTiledBesideTheLobbyCoverNoneOfIt)
{
    const QRect lobby(160, 227, 802, 629);
    const TileWindowSizes sizes{QSize(400, 280), QSize(400, 280), QSize(2, 25), QSize(0, 0)};
    const auto areas = Poker::cc::tileAreasBesideLobby({QRect(0, 0, 1920, 1080)}, lobby, QSize(402, 305));
    const auto placements = tileTableWindows(areas, sizes, 2);
    ASSERT_EQ(placements.size(), 2u);
    for (const auto& p : placements)
    {
        EXPECT_FALSE(p.rect.intersects(lobby)) << ::testing::PrintToString(p.rect);
        EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(p.rect)) << ::testing::PrintToString(p.rect);
        // The client keeps the skin's 10:7.
        EXPECT_NEAR(static_cast<double>(p.rect.width() - 2) / (p.rect.height() - 25), 400.0 / 280.0, 0.01) << ::testing::PrintToString(p.rect);
    }
    EXPECT_FALSE(placements[0].rect.intersects(placements[1].rect));
}

// A tournament lobby opened beside the lobby is kept in view with it: the tables fill what is
// free of both (the free part read from the lobby alone lay over the tournament lobby).
TEST(TileAreasBesideLobby, TheTablesStandClearOfEveryLobbyWindow)
{
    const QRect screen(0, 0, 1920, 1080);
    const QRect lobby(160, 227, 802, 629);
    const QRect tournamentLobby(597, 208, 720, 640);
    const TileWindowSizes sizes{QSize(400, 280), QSize(400, 280), QSize(2, 25), QSize(0, 0)};
    const auto areas = Poker::cc::tileAreasBesideLobby({screen}, {lobby, tournamentLobby}, QSize(402, 305));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], QRect(QPoint(1317, 0), screen.bottomRight()));
    for (const auto& p : tileTableWindows(areas, sizes, 2))
    {
        EXPECT_FALSE(p.rect.intersects(lobby)) << ::testing::PrintToString(p.rect);
        EXPECT_FALSE(p.rect.intersects(tournamentLobby)) << ::testing::PrintToString(p.rect);
    }
    // A lobby window on no screen area, or none shown, leaves the rest as one lobby gives it.
    EXPECT_EQ(Poker::cc::tileAreasBesideLobby({screen}, {lobby, QRect(5000, 0, 300, 300), QRect()}, QSize(402, 305)),
              Poker::cc::tileAreasBesideLobby({screen}, lobby, QSize(402, 305)));
}

}  // namespace

}  // namespace zad_table_layout_geometry_test
