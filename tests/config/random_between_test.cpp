/*
 * Checks that randomBetween keeps its draws within the given bounds and that seedRandomGenerator
 * makes them repeatable; the draws share one generator state, so a sequence can be compared only
 * after seeding again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "config/random_between.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_random_between_test
{
namespace
{

std::vector<double> draws(int count)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(randomBetween(65.0, 75.0));
    return values;
}

TEST(RandomBetweenTest, StaysWithinTheBoundsAndAnswersBWhenEmpty)
{
    for (double value : draws(200))
    {
        EXPECT_GE(value, 65.0);
        EXPECT_LE(value, 75.0);
    }
    EXPECT_EQ(randomBetween(5.0, 5.0), 5.0);
    // With the bounds reversed there is no range to draw from, and the second argument comes back:
    // 2.0.
    EXPECT_EQ(randomBetween(9.0, 2.0), 2.0);
}

TEST(RandomBetweenTest, SeedRestartsTheSameSequence)
{
    seedRandomGenerator(1700000000u);
    const std::vector<double> first = draws(8);
    seedRandomGenerator(1700000000u);
    EXPECT_EQ(draws(8), first);
    seedRandomGenerator(1700000001u);
    EXPECT_NE(draws(8), first);
}

}  // namespace
}  // namespace Poker::cdm::zad_random_between_test
