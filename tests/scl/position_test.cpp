/*
 * Checks the integer geometry of CPosition and the resizing arithmetic of CResizePolicy, mostly
 * with tables of inputs and expected results. A position holds a point, a size and two anchors
 * that say which part of the box the point marks; edges, centres, unions and hit tests are derived
 * from these. A policy holds a sorted table of steps, and applyFactor and applyDifference send
 * their result through it when it has steps. Both classes clamp to the 32-bit range instead of
 * wrapping, which the rows with kMax and kMin hold them to.
 */
#include "scl/position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "scl/resize_policy.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_position_test
{
namespace
{

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(Position, AnchorsPlaceTheEdgesAndTheCentre)
{
    struct Case
    {
        CPosition position;
        int left, top, right, bottom, centerX, centerY;
    };
    // Anchor 0 puts the point at the left or top edge, 1 at the centre, 2 at the right or bottom
    // edge. For x 100, width 5 and anchor 1, half of 5 rounds to 3, so left is 97 and right is 97
    // + 5 = 102. With width -5 the half is -3, so left is 103 and right 98. In the last row bottom
    // is the clamped top plus the height, kMin + kMax = -1, while the centre is clamped from the
    // unclamped sum and ends at kMin.
    const Case cases[] = {
        // Centred: halves round away from zero, so an odd width leans left.
        {CPosition(100, 50, 5, 3, 1, 1), 97, 48, 102, 51, 100, 50},
        {CPosition(100, 50, 4, 4, 1, 1), 98, 48, 102, 52, 100, 50},
        {CPosition(100, 50, 10, 6, 2, 2), 90, 44, 100, 50, 95, 47},
        {CPosition(100, 50, 5, 3, 0, 0), 100, 50, 105, 53, 103, 52},
        {CPosition(100, 50, -5, 3, 1, 0), 103, 50, 98, 53, 100, 52},
        // Skin numbers at the ends of the range stay in it.
        {CPosition(kMax, kMin, kMax, kMax, 0, 2), kMax, kMin, kMax, -1, kMax, kMin},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.position.x) + "," + std::to_string(c.position.width) + " anchors " +
                     std::to_string(c.position.hAnchor) + std::to_string(c.position.vAnchor));
        EXPECT_EQ(c.position.left(), c.left);
        EXPECT_EQ(c.position.top(), c.top);
        EXPECT_EQ(c.position.right(), c.right);
        EXPECT_EQ(c.position.bottom(), c.bottom);
        EXPECT_EQ(c.position.centerX(), c.centerX);
        EXPECT_EQ(c.position.centerY(), c.centerY);
    }

    const CPosition centred(100, 50, 5, 3, 1, 1);
    EXPECT_EQ(centred.center(), QPoint(100, 50));
    EXPECT_EQ(centred.topLeft(), QPoint(97, 48));
    EXPECT_EQ(centred.topRight(), QPoint(102, 48));
    EXPECT_EQ(centred.bottomLeft(), QPoint(97, 51));
    EXPECT_EQ(centred.bottomRight(), QPoint(102, 51));
    EXPECT_EQ(centred.leftCenter(), QPoint(97, 50));
    EXPECT_EQ(centred.rightCenter(), QPoint(102, 50));
    // QRect gets the corner and the size, not the far edges: its own right() is 101 here, one less
    // than CPosition::right().
    EXPECT_EQ(centred.toRect(), QRect(97, 48, 5, 3));
}

TEST(Position, SetCenterXMovesTheAnchorPoint)
{
    for (int anchor : {0, 1, 2})
    {
        for (int width : {4, 5, 0})
        {
            CPosition position(7, 0, width, 1, anchor, 0);
            position.setCenterX(100);
            // The width must survive for each anchor: the move may change x, not the size.
            EXPECT_EQ(position.centerX(), 100) << anchor << " " << width;
            EXPECT_EQ(position.width, width);
        }
    }
    CPosition right(0, 0, 5, 1, 2, 0);
    right.setCenterX(100);
    // A centre of 100 needs the left edge at 100 - 3 = 97, and with anchor 2 x is the right edge,
    // 97 + 5 = 102.
    EXPECT_EQ(right.x, 102);
}

TEST(Position, ContainsExcludesTheRightAndBottomEdges)
{
    const CPosition position(10, 20, 5, 3);
    // Width 5 from x 10 covers 10 to 14 and height 3 from y 20 covers 20 to 22, so 15 and 23 are
    // the first coordinates outside.
    const std::vector<std::pair<QPoint, bool>> points = {
        {{10, 20}, true}, {{14, 22}, true}, {{15, 20}, false}, {{10, 23}, false}, {{9, 20}, false}, {{10, 19}, false}};
    for (const auto& [point, inside] : points)
        EXPECT_EQ(position.contains(point), inside) << point.x() << "," << point.y();
    EXPECT_FALSE(CPosition(0, 0, 0, 0).contains(QPoint(0, 0)));
    // Here right() is clamped to kMax, and comparing with that exclusive edge would reject the
    // point at kMax. The hit test has to work with the unclamped sum.
    EXPECT_TRUE(CPosition(kMax, 0, kMax, 1).contains(QPoint(kMax, 0)));
}

TEST(Position, EqualityIgnoresTheGivenFlagsAndNullnessIgnoresAnchors)
{
    CPosition a(1, 2, 3, 4, 1, 2);
    CPosition b = a;
    // The two flags take no part in the comparison, while a changed anchor alone makes the
    // positions differ.
    b.widthGiven = true;
    b.heightGiven = true;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.differs(b));
    b.vAnchor = 0;
    EXPECT_TRUE(a.differs(b));
    EXPECT_TRUE(a != b);

    EXPECT_TRUE(CPosition().isNull());
    EXPECT_TRUE(CPosition(0, 0, 0, 0, 2, 1).isNull());
    EXPECT_FALSE(CPosition(0, 0, 0, 1).isNull());
    const CPosition zero;
    EXPECT_EQ(zero.hAnchor, 0);
    EXPECT_FALSE(zero.widthGiven || zero.heightGiven);
}

TEST(Position, ConstructorsFromQtRectanglesAndParts)
{
    const CPosition plain(QRect(3, 4, 10, 20));
    EXPECT_EQ(plain, CPosition(3, 4, 10, 20, 0, 0));
    // The corner is stored as x and y whatever the anchors are. With anchors 2 and 1 the result
    // therefore does not cover the rectangle it came from: its left edge is 3 - 10 = -7.
    const CPosition anchored = CPosition::fromRect(QRect(3, 4, 10, 20), 2, 1);
    EXPECT_EQ(anchored, CPosition(3, 4, 10, 20, 2, 1));
    const CPosition parts(CPoint(5, 6), CSize(7, 8), 1, 2);
    EXPECT_EQ(parts, CPosition(5, 6, 7, 8, 1, 2));
    EXPECT_EQ(parts.size(), CSize(7, 8));
    EXPECT_FALSE(parts.widthGiven || parts.heightGiven);
}

TEST(Position, UnitedAndIntersected)
{
    // With anchors 1 and 2 this box spans x 100 to 120 and y 50 to 60, so its union with the box
    // from 0 to 10 is 120 by 60. The flag is set to show that united() drops it, even when it
    // returns this side unchanged otherwise.
    CPosition given(110, 60, 20, 10, 1, 2);
    given.widthGiven = true;
    struct Case
    {
        CPosition first, second, expected;
    };
    const Case cases[] = {
        // A null side gives the other side, anchors and all.
        {CPosition(), given, CPosition(110, 60, 20, 10, 1, 2)},
        {given, CPosition(0, 0, 0, 0, 2, 2), CPosition(110, 60, 20, 10, 1, 2)},
        // Otherwise the bounding box of the edges, anchors 0.
        {CPosition(0, 0, 10, 10), given, CPosition(0, 0, 120, 60)},
        {CPosition(200, 100, 10, 10, 2, 2), CPosition(150, 50, 5, 5), CPosition(150, 50, 50, 50)},
    };
    for (const Case& c : cases)
    {
        const CPosition united = c.first.united(c.second);
        EXPECT_EQ(united, c.expected) << united.x << "," << united.y << " " << united.width << "x" << united.height
                                      << " " << united.hAnchor << united.vAnchor;
        EXPECT_FALSE(united.widthGiven);
    }
    // Anchors 2 and 2 make the second box span 5 to 15, so the overlap with 0 to 10 is 5 to 10 on
    // both axes.
    EXPECT_EQ(CPosition(0, 0, 10, 10).intersected(CPosition(15, 15, 10, 10, 2, 2)), CPosition(5, 5, 5, 5));
    EXPECT_TRUE(CPosition(0, 0, 10, 10).intersected(CPosition(20, 20, 5, 5)).toRect().isEmpty());
}

TEST(Position, ScaledTruncatesOrRoundsAndClamps)
{
    struct Case
    {
        CPosition position;
        double factor;
        bool rounded;
        CPosition expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Truncation goes towards zero, rounding takes halves away from it: -3 * 1.5 = -4.5 gives -4
    // or -5. Anchors are carried over unscaled. A product beyond the range ends at the limit of
    // its own sign, and NaN becomes 0, which also covers 0 * inf in the height of the fifth row.
    // These cases must be settled before the conversion, since converting such a double to an
    // integer is undefined in C++.
    const Case cases[] = {
        {CPosition(10, -3, 5, 3, 1, 2), 1.5, false, CPosition(15, -4, 7, 4, 1, 2)},
        {CPosition(10, -3, 5, 3, 1, 2), 1.5, true, CPosition(15, -5, 8, 5, 1, 2)},
        {CPosition(2, 3, 4, 5), 0.0, true, CPosition(0, 0, 0, 0)},
        {CPosition(2, -3, 4, 0), 1e300, false, CPosition(kMax, kMin, kMax, 0)},
        {CPosition(2, -3, 4, 0), inf, true, CPosition(kMax, kMin, kMax, 0)},
        {CPosition(2, -3, 4, 5), std::nan(""), true, CPosition(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        CPosition source = c.position;
        source.heightGiven = true;
        const CPosition scaled = source.scaled(c.factor, c.rounded);
        EXPECT_EQ(scaled, c.expected) << c.factor << " " << c.rounded << ": " << scaled.x << "," << scaled.y << " "
                                      << scaled.width << "x" << scaled.height;
        EXPECT_FALSE(scaled.heightGiven);
    }
}

TEST(Position, PointAndSizeTexts)
{
    EXPECT_STREQ(pointText(QPoint(-3, 40)).c_str(), "(-3, 40)");
    EXPECT_STREQ(sizeText(QSize(1280, 720)).c_str(), "(1280, 720)");
}

// The first number of a step is the ratio it stands at, the second the multiplier it applies. They
// are added out of order here, so the tests also depend on setStep sorting them.
CResizePolicy steppedPolicy()
{
    CResizePolicy policy;
    policy.setStep(1.5f, 1.2f);
    policy.setStep(2.0f, 1.1f);
    policy.setStep(0.5f, 0.8f);
    return policy;
}

TEST(ResizePolicy, StepsStaySortedAndSetStepReplacesAFactor)
{
    CResizePolicy policy = steppedPolicy();
    using Steps = std::vector<CResizePolicy::Step>;
    EXPECT_EQ(policy.steps(), (Steps{{0.5f, 0.8f}, {1.5f, 1.2f}, {2.0f, 1.1f}}));
    // An equal ratio overwrites the multiplier in place, so the count stays at three; a new ratio
    // such as 1.0 is inserted between its neighbours.
    policy.setStep(1.5f, 1.3f);
    EXPECT_EQ(policy.steps(), (Steps{{0.5f, 0.8f}, {1.5f, 1.3f}, {2.0f, 1.1f}}));
    policy.setStep(1.0f, 2.0f);
    EXPECT_EQ(policy.steps(), (Steps{{0.5f, 0.8f}, {1.0f, 2.0f}, {1.5f, 1.3f}, {2.0f, 1.1f}}));

    const CResizePolicy modes(1, 2, 0, 7);
    EXPECT_EQ(modes.xMode, CResizePolicy::kModeDifference);
    EXPECT_EQ(modes.yMode, CResizePolicy::kModeFactor);
    EXPECT_EQ(modes.heightMode, 7);
    EXPECT_FALSE(modes.roundResults || modes.saveProportions || modes.applyToScaled);
    EXPECT_TRUE(modes.steps().empty());
}

TEST(ResizePolicy, StepFactorPicksTheStepTheRatioReaches)
{
    const CResizePolicy policy = steppedPolicy();
    const float inf = std::numeric_limits<float>::infinity();
    // For a ratio above 1 the steps are searched from the largest down to the first one not above
    // it: 1.7 passes 2.0 and stops at 1.5, giving 100 * 1.2 = 120. Below 1 the search goes up to
    // the first step not below the ratio: 0.4 stops at 0.5 and gives 80, but 0.6 goes on to 1.5
    // and gives 120. A ratio of exactly 1 applies no step.
    const std::vector<std::pair<float, float>> cases = {
        {1.7f, 120.0f}, {2.5f, 110.0f}, {0.4f, 80.0f}, {0.6f, 120.0f}, {1.0f, 100.0f},
        {1.2f, 80.0f},  // above 1, the walk down reaches the step 0.5
        {2.0f, 110.0f},  {0.5f, 80.0f}, {inf, 110.0f}, {-inf, 80.0f},
    };
    for (const auto& [ratio, expected] : cases)
        EXPECT_FLOAT_EQ(policy.stepFactor(100.0f, ratio), expected) << ratio;
    EXPECT_FLOAT_EQ(CResizePolicy().stepFactor(100.0f, 3.0f), 100.0f);
    // NaN compares false with everything, so it must leave the value as it is, just like an empty
    // table.
    EXPECT_FLOAT_EQ(policy.stepFactor(100.0f, std::nanf("")), 100.0f);
}

TEST(ResizePolicy, ApplyDifferenceAndApplyFactor)
{
    struct Case
    {
        bool stepped;
        bool rounded;
        bool difference;  // applyDifference, else applyFactor
        std::int32_t value;
        // A double keeps kMax exact for the difference rows; a float would hold 2147483648, which
        // does not fit back into 32 bits.
        double argument;
        std::int32_t expected;
    };
    // The step is chosen by new value over old value, and its multiplier is applied to the new
    // value: 100 + 70 = 170 at the ratio 1.7 gives 170 * 1.2 = 204. From 0 to 10 the ratio is
    // infinite, so the step 2.0 gives 11; from 0 to -10 the step 0.5 gives -8. The rows that add
    // to kMax or subtract from kMin need a sum wider than 32 bits before it is clamped.
    const Case cases[] = {
        {false, false, false, 7, 1.5, 10},
        {false, true, false, 7, 1.5, 11},
        {false, false, false, -7, 1.5, -10},
        {false, true, false, -7, 1.5, -11},
        {true, false, false, 100, 1.7, 204},  // 170 at the ratio 1.7: step 1.5
        {false, false, false, 7, 1e30, kMax},  // huge factors clamp
        {false, false, false, -7, 1e30, kMin},
        {true, true, false, 100, 1e30, kMax},
        {false, true, false, 0, 1e30, 0},
        {false, false, true, 100, 50, 150},
        {true, false, true, 100, 70, 204},  // 170 at the ratio 1.7: step 1.5
        {true, false, true, 100, -60, 32},  // 40 at the ratio 0.4: step 0.5
        // A value of 0: the sum's sign picks the outermost step, a zero sum none.
        {true, false, true, 0, 10, 11},
        {true, false, true, 0, -10, -8},
        {true, false, true, 0, 0, 0},
        {false, false, true, 0, 10, 10},
        {false, false, true, kMax, kMax, kMax},
        {false, false, true, kMin, -1, kMin},
    };
    for (const Case& c : cases)
    {
        CResizePolicy policy = c.stepped ? steppedPolicy() : CResizePolicy();
        policy.roundResults = c.rounded;
        const std::int32_t result =
            c.difference ? policy.applyDifference(c.value, static_cast<std::int32_t>(c.argument))
                         : policy.applyFactor(c.value, static_cast<float>(c.argument));
        EXPECT_EQ(result, c.expected) << (c.difference ? "difference " : "factor ") << c.value << " " << c.argument
                                      << (c.stepped ? " stepped" : "") << (c.rounded ? " rounded" : "");
    }
}

}  // namespace
}  // namespace zad_position_test

}  // namespace Poker::scl
