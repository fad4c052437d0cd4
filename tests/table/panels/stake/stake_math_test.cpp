#include "table/panels/stake/stake_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::forms::zad_stake_math_test
{
namespace
{

constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

TEST(StakeMath, PositionCount)
{
    struct Case
    {
        std::int64_t maxRaise, minimum, step;
        std::int32_t positions;
    };
    const Case cases[] = {
        {1200, 200, 100, 11},           // d = 1000: ten steps and the first position
        {1250, 200, 100, 12},           // d = 1050: a last, shorter step
        {1200, 200, 0, 10},             // no step known
        {1200, 200, -5, 10},            // negative blinds are no step either
        {200, 200, 100, 1},             // one legal amount
        {100, 200, 100, 1},             // maximum below the minimum
        {kMin64, kMax64, 1, 1},         // the difference itself leaves 64 bits
        {kMax64, 0, 1, kMax32},         // far more positions than an int holds
        {kMax64, kMin64, 3, kMax32},
        {std::int64_t{1} << 40, 0, 1 << 8, kMax32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sliderPositionCount(c.maxRaise, c.minimum, c.step), c.positions)
            << c.maxRaise << " " << c.minimum << " " << c.step;
}

TEST(StakeMath, PositionToAmount)
{
    CStakeLimits limits;
    limits.betAvailable = false;
    limits.raiseAvailable = true;
    limits.minRaiseFunds = 200;
    limits.stepFunds = 50;
    limits.maxRaiseFunds = 1250;
    limits.money = 5000;
    struct Case
    {
        bool bet;
        std::int64_t money, step;
        std::int32_t position;
        std::int64_t amount;
    };
    const Case cases[] = {
        {false, 5000, 100, 1, 200},    {false, 5000, 100, 11, 1200},  {false, 5000, 100, 12, 1250},
        {false, 5000, 0, 1, 200},      {false, 5000, 0, 10, 200},     {true, 5000, 100, 1, 50},
        {true, 5000, 100, 3, 250},     {false, 700, 100, 9, 700},     {false, 5000, kMax64, kMax32, 1250},
        {false, 5000, 100, kMax32, 1250}, {false, 5000, kMax64, std::numeric_limits<std::int32_t>::min(), kMin64 + 200},
    };
    for (const Case& c : cases)
    {
        limits.betAvailable = c.bet;
        limits.money = c.money;
        EXPECT_EQ(sliderPositionToAmount(limits, c.step, c.position), c.amount)
            << c.bet << " " << c.money << " " << c.step << " " << c.position;
    }
}

TEST(StakeMath, PositionForAddition)
{
    struct Case
    {
        std::int64_t add, lo, hi;
        std::int32_t min, max, position;
    };
    const Case cases[] = {
        {100, 200, 1250, 1, 12, 1},      // below the range: the first position
        {200, 200, 1250, 1, 12, 1},
        {725, 200, 1250, 1, 12, 6},      // 11 x 525 / 1050 = 5.5, truncated
        {1250, 200, 1250, 1, 12, 12},
        {9000, 200, 1250, 1, 12, 12},    // above it: the last one
        {500, 200, 200, 1, 12, 1},       // an empty range
        {kMax64, kMin64, kMax64, 1, kMax32, kMax32},  // the product needs 128 bits
        {0, kMin64, kMax64, 1, kMax32, 1073741824},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sliderPositionForAddition(c.add, c.lo, c.hi, c.min, c.max), c.position)
            << c.add << " " << c.lo << " " << c.hi;
}

TEST(StakeMath, SliderStep)
{
    CSliderStepSource s;
    s.smallBlind = 50;
    s.bigBlind = 100;
    s.smallBet = 20;
    s.levelSmallBlind = 0;
    s.levelBigBlind = -4;
    s.gameType = 'H';
    s.anteType = 'N';
    struct Case
    {
        char gameType, anteType;
        bool bigOption, tournament, prepare;
        std::int64_t step;
    };
    const Case cases[] = {
        {'H', 'N', false, false, false, 50}, {'H', 'N', true, false, false, 100},
        {'H', 'D', true, false, false, 50},  {'K', 'N', true, false, false, 50},
        {'S', 'N', true, false, false, 20},  {'\\', 'N', false, false, false, 20},
        {'a', 'N', true, false, false, 20},  {'`', 'N', true, false, false, 20},
        {'H', 'N', true, true, false, -4},   {'H', 'N', true, true, true, 2},
        {'H', 'N', false, true, true, 1},
    };
    for (const Case& c : cases)
    {
        s.gameType = c.gameType;
        s.anteType = c.anteType;
        s.stepEqualsBigBlind = c.bigOption;
        s.tournament = c.tournament;
        EXPECT_EQ(sliderStep(s, c.prepare), c.step) << c.gameType << c.anteType << c.bigOption << c.tournament;
    }
}

TEST(StakeMath, PotFraction)
{
    CStakeLimits l;
    l.raiseAvailable = true;
    l.minRaiseFunds = 200;
    l.stepFunds = 100;
    l.callFunds = 100;
    l.maxRaiseFunds = 900;
    l.money = 3000;
    l.bet = 50;
    l.maxSeatBet = 150;
    l.potAfterCall = 1000;
    struct Case
    {
        char potType;
        double fraction;
        std::int64_t money;
        std::int64_t total;
    };
    const Case cases[] = {
        {'U', 0.5, 3000, 650},       // 150 + 500
        {'P', 1.0, 3000, 950},       // pot = 900 - 100
        {'P', 0.5, 3000, 550},
        {'U', 0.0, 3000, 250},       // below the minimum: bet + minimum
        {'U', 1.0 / 3, 3000, 483},   // truncated
        {'U', 10.0, 3000, 3050},     // beyond the stack: bet + money
        {'U', NAN, 3000, 250},
        {'U', 1e300, 3000, 3050},
        {'U', -1e300, 3000, 250},
        {'L', 0.5, 100, 150},        // minimum above the stack: the stack wins
    };
    for (const Case& c : cases)
    {
        l.potType = c.potType;
        l.money = c.money;
        EXPECT_EQ(potFractionTotal(l, c.fraction), c.total) << c.potType << " " << c.fraction;
    }
    // Limits at the 64-bit ends saturate instead of wrapping.
    l.potType = 'P';
    l.maxRaiseFunds = kMax64;
    l.callFunds = kMin64;
    l.maxSeatBet = kMax64;
    l.money = kMax64;
    l.bet = kMin64;
    EXPECT_EQ(potFractionTotal(l, 2.0), kMax64);
}

TEST(StakeMath, Conversions)
{
    EXPECT_EQ(bigBlindsToAmount(2.5, 200), 500);
    EXPECT_EQ(bigBlindsToAmount(0.25, 2), 1);  // rounded, halves away from zero
    EXPECT_EQ(bigBlindsToAmount(NAN, 200), 0);
    EXPECT_EQ(bigBlindsToAmount(1e30, 200), kMax64);
    EXPECT_EQ(bigBlindsToAmount(-1e30, 200), kMin64);
    EXPECT_EQ(truncToInt64(-7.9), -7);
    EXPECT_EQ(truncToInt64(9223372036854775808.0), kMax64);
    EXPECT_EQ(truncToInt64(-HUGE_VAL), kMin64);
    EXPECT_EQ(truncToInt64(NAN), 0);
}

}  // namespace
}  // namespace Poker::forms::zad_stake_math_test

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::forms::zad_stake_math_test
{
namespace
{

TEST(StakeMath, PresetAmounts)
{
    // Raise 200 to 900 with 100 to call, 50 already bet, a pot of 1000 after the call.
    CStakeLimits l;
    l.raiseAvailable = true;
    l.minRaiseFunds = 200;
    l.stepFunds = 100;
    l.callFunds = 100;
    l.maxRaiseFunds = 900;
    l.money = 3000;
    l.bet = 50;
    l.potAfterCall = 1000;
    struct Case
    {
        std::int32_t kind;
        bool post;
        char potType;
        std::int64_t money, bigBlind, bet;
        double multiple;
        std::uint32_t percent;
        bool known;
        std::int64_t amount;
        bool enabled;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {1, false, 'U', 3000, 100, 50, 0, 0, true, 200, true},
        {1, false, 'U', 150, 100, 50, 0, 0, true, 150, false},     // shown as the stack, disabled
        {2, true, 'U', 3000, 100, 50, 0, 0, true, 1100, true},
        {2, true, 'P', 3000, 100, 50, 0, 0, true, 900, true},      // pot = 900 - 100
        {2, true, 'U', 800, 100, 50, 0, 0, true, 800, false},
        {3, true, 'L', 3000, 100, 50, 0, 0, true, 900, false},     // fixed limit: never
        {3, true, 'P', 3000, 100, 50, 0, 0, true, 900, true},      // max raise below the stack
        {3, true, 'U', 3000, 100, 50, 0, 0, true, 900, false},  // no limit, stack above max raise
        {3, true, 'U', 600, 100, 50, 0, 0, true, 600, true},
        {4, false, 'U', 3000, 100, 50, 2.5, 0, true, 200, true},   // 250 - 50
        {4, false, 'U', 3000, 3, 0, 2.5, 0, true, 200, false},     // trunc(7.5) = 7, then the minimum
        {4, false, 'U', 3000, 100, 50, 20.0, 0, true, 1950, false}, // above max raise
        {4, false, 'U', 3000, 100, 50, nan, 0, true, 200, false},
        {4, false, 'U', 3000, 100, 50, 1e300, 0, true, 3000, false},
        {4, true, 'U', 3000, 100, 50, 2.5, 0, false, 0, false},     // bb has no post-flop amount
        {5, true, 'U', 3000, 100, 50, 0, 0, true, 433, true},      // 333 + 100
        {6, true, 'U', 3000, 100, 50, 0, 0, true, 600, true},
        {7, true, 'P', 3000, 100, 50, 0, 0, true, 633, true},      // 533 + 100
        {8, true, 'U', 3000, 100, 50, 0, 0, true, 850, true},
        {9, true, 'U', 3000, 100, 50, 0, 60, true, 700, true},
        {9, true, 'U', 3000, 100, 50, 0, 4294967295u, true, 3000, false},
        {6, false, 'U', 3000, 100, 50, 0, 0, false, 0, false},     // post-flop kinds wait for the flop
        {0, true, 'U', 3000, 100, 50, 0, 0, false, 0, false},
        {42, true, 'U', 3000, 100, 50, 0, 0, false, 0, false},
    };
    for (const Case& c : cases)
    {
        l.potType = c.potType;
        l.money = c.money;
        l.bet = c.bet;
        const CPresetAmount got = presetAmount(c.kind, c.post, l, c.bigBlind, c.multiple, c.percent);
        EXPECT_EQ(got.known, c.known) << c.kind << " " << c.potType << " " << c.money;
        if (c.known)
        {
            EXPECT_EQ(got.amount, c.amount) << c.kind << " " << c.potType << " " << c.money;
            EXPECT_EQ(got.enabled, c.enabled) << c.kind << " " << c.potType << " " << c.money;
        }
    }
    // At small blinds the bb amount itself shows: trunc(3 x 2.5) = 7.
    l.minRaiseFunds = 4;
    l.maxRaiseFunds = 90;
    l.bet = 0;
    l.money = 100;
    const CPresetAmount small = presetAmount(4, false, l, 3, 2.5, 0);
    EXPECT_EQ(small.amount, 7);
    EXPECT_TRUE(small.enabled);
}

}  // namespace
}  // namespace Poker::forms::zad_stake_math_test
