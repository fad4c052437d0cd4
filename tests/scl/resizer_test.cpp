/*
 * Checks the arithmetic that carries lengths, coordinates and font sizes from a design size to a
 * current size. A CResizer takes both sizes and a CResizePolicy, whose mode for each axis selects
 * the formula and whose flags change rounding and proportions. Lengths have a lower limit of 1 for
 * positive input, while coordinates may turn negative.
 */
#include "scl/resizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_resizer_test
{
namespace
{

// Judging by the expected values below, mode 0 keeps the input, 1 adds current minus design and 2
// multiplies by current / design.
CResizePolicy rule(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    return CResizePolicy(x, y, w, h);
}

// The same input goes through scaleWidth() and scaleHeight(), so one row covers both axes.
struct LengthCase
{
    const char* name;
    CSize design;
    CSize current;
    CResizePolicy rule;
    std::int32_t input;
    std::int32_t width;
    std::int32_t height;
};

TEST(Resizer, LengthsFollowTheRule)
{
    CResizePolicy rounded = rule(0, 0, 2, 2);
    rounded.roundResults = true;
    CResizePolicy aspect = rule(2, 2, 2, 2);
    aspect.saveProportions = true;
    // Some rows traced: 10 × 1000 / 800 = 12.5 gives 12, or 13 with rounding; 50 + (1000 - 800) =
    // 250; 30 + (100 - 800) is negative and ends at 1. With kept aspect the ratios are 2 and 1.5,
    // and the smaller one makes 100 into 150 on both axes.
    const std::vector<LengthCase> cases{
        {"no modes keep", {800, 600}, {1000, 900}, rule(0, 0, 0, 0), 77, 77, 77},
        {"equal sizes keep", {800, 600}, {800, 600}, rule(1, 1, 2, 2), 77, 77, 77},
        {"scaled truncates", {800, 600}, {1000, 600}, rule(0, 0, 2, 2), 10, 12, 10},
        {"scaled rounds", {800, 600}, {1000, 600}, rounded, 10, 13, 10},
        {"design width lands on current", {800, 600}, {1000, 600}, rule(0, 0, 2, 2), 800, 1000, 800},
        {"difference grows", {800, 600}, {1000, 700}, rule(0, 0, 1, 1), 50, 250, 150},
        {"keep aspect takes smaller ratio", {800, 600}, {1600, 900}, aspect, 100, 150, 150},
        {"positive never below 1", {800, 600}, {8, 6}, rule(0, 0, 2, 2), 10, 1, 1},
        {"zero stays zero", {800, 600}, {8, 6}, rule(0, 0, 2, 2), 0, 0, 0},
        {"shrunk by difference to 1", {800, 600}, {100, 100}, rule(0, 0, 1, 1), 30, 1, 1},
        {"zero design keeps input", {0, 0}, {1000, 600}, rule(2, 2, 2, 2), 123, 123, 123},
        {"huge ratio clamps",
         {1, 1},
         {std::numeric_limits<std::int32_t>::max(), 1},
         rule(0, 0, 2, 0),
         std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max()},
    };
    for (const LengthCase& c : cases)
    {
        const CResizer resizer(c.design, c.current, c.rule);
        EXPECT_EQ(resizer.scaleWidth(c.input), c.width) << c.name;
        EXPECT_EQ(resizer.scaleHeight(c.input), c.height) << c.name;
    }
}

TEST(Resizer, DesignWidthSnapsOnlyWhenOnePixelOff)
{
    // 11 × (13 / 11) in float is 12.999999: the design width itself would end one short.
    const CResizer resizer({11, 11}, {13, 13}, rule(0, 0, 2, 2));
    EXPECT_EQ(resizer.scaleWidth(11), 13);
    EXPECT_EQ(resizer.scaleHeight(11), 13);
    // Other lengths keep their truncation.
    EXPECT_EQ(resizer.scaleWidth(22), 25);
}

TEST(Resizer, CoordinatesUnderKeepAspect)
{
    CResizePolicy aspect = rule(2, 2, 2, 2);
    aspect.saveProportions = true;
    CResizer resizer({800, 600}, {1600, 900}, aspect);
    // Lengths share the smaller ratio here, but a coordinate still uses the ratio of its own axis:
    // 100 × 1600 / 800 = 200 and 100 × 900 / 600 = 150.
    EXPECT_EQ(resizer.scaleX(100), 200);
    EXPECT_EQ(resizer.scaleY(100), 150);
    CPosition rect(100, 100, 100, 100, 2, 1);
    rect.widthGiven = true;
    resizer.scaleRect(rect);
    EXPECT_EQ(rect, CPosition(200, 150, 150, 150, 2, 1));
    EXPECT_TRUE(rect.widthGiven);

    aspect.scalePosOnProportionalResizing = true;
    resizer.setPolicy(aspect);
    // With the flag set, x takes the shared ratio 1.5 too, so positions and lengths shrink
    // together.
    EXPECT_EQ(resizer.scaleX(100), 150);
    EXPECT_EQ(resizer.scaleY(100), 150);
}

TEST(Resizer, CoordinatesMoveAndMayGoNegative)
{
    const CResizer resizer({800, 600}, {700, 500}, rule(1, 1, 0, 0));
    CPoint point(50, 100);
    // 50 + (700 - 800) = -50 and 100 + (500 - 600) = 0; neither is raised to 1.
    resizer.scalePoint(point);
    EXPECT_EQ(point, CPoint(-50, 0));
    CSize size(30, 40);
    resizer.scaleSize(size);
    EXPECT_EQ(size, CSize(30, 40));
}

TEST(Resizer, FontSizes)
{
    CResizePolicy heightScaled = rule(0, 0, 0, 2);
    // Fonts follow the height mode: 10 × 900 / 600 = 15. With kept proportions the smaller ratio
    // counts, 1000 / 800 = 1.25. A current height of 0 ends at 1, while a design height of 0 or
    // another mode keeps the size.
    EXPECT_DOUBLE_EQ(CResizer({800, 600}, {800, 900}, heightScaled).scaleFontSize(10.0), 15.0);
    heightScaled.saveProportions = true;
    EXPECT_DOUBLE_EQ(CResizer({800, 600}, {1000, 1200}, heightScaled).scaleFontSize(10.0), 12.5);
    EXPECT_DOUBLE_EQ(CResizer({800, 600}, {800, 0}, heightScaled).scaleFontSize(10.0), 1.0);
    EXPECT_DOUBLE_EQ(CResizer({800, 600}, {800, 900}, rule(0, 0, 2, 1)).scaleFontSize(10.0), 10.0);
    EXPECT_DOUBLE_EQ(CResizer({800, 0}, {800, 900}, rule(0, 0, 0, 2)).scaleFontSize(10.0), 10.0);
}

}  // namespace
}  // namespace zad_resizer_test

}  // namespace Poker::scl
