/*
 * Checks the fixed lookup tables and small helpers shared by the records: money types, card
 * points, id lists, colour text and clock ticks. Two values are captured during static
 * initialisation and examined later, inside a test. The clock test swaps in a clock of its own and
 * removes it at the end.
 */
#include "protocol/records/static_tables.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_static_tables_test
{

namespace
{

using recordtest::str;

// Read by a static initialiser of this file, before main.
const std::size_t kMoneyTypesSeenBeforeMain = Poker::allMoneyTypes().size();
// The order of dynamic initialisation across source files is not specified, so the tables must be
// ready whenever they are first asked for, even from another file's initialiser.
const std::string kLevelTableSeenBeforeMain = str(Poker::defaultLevelTableName());

TEST(StaticTables, ExistBeforeMain)
{
    EXPECT_EQ(kMoneyTypesSeenBeforeMain, 34u);
    EXPECT_EQ(kLevelTableSeenBeforeMain, "Default");
}

TEST(StaticTables, MoneyTypes)
{
    // The order counts as well, since the walk over the container is compared with this string as
    // a whole.
    const std::string expected = "_TRfghijklmnoqsuvwPABCDExyz1234567";
    std::string walked;
    for (char letter : Poker::allMoneyTypes())
        walked.push_back(letter);
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(std::set<char>(walked.begin(), walked.end()).size(), 34u);
    for (char letter : expected)
        EXPECT_EQ(Poker::allMoneyTypes().count(letter), 1u) << letter;
    // Case matters: T, P and q are money types, while t, p and Q are not.
    for (char letter : std::string("tpQ80 "))
        EXPECT_EQ(Poker::allMoneyTypes().count(letter), 0u) << letter;
}

TEST(StaticTables, RummyCardPoints)
{
    const auto& points = Poker::rummyCardPoints();
    ASSERT_EQ(points.size(), 14u);
    // Ranks start at 0 for the two, so rank 7 is the nine and gives 9 points.
    for (int rank = 0; rank <= 7; ++rank)
        EXPECT_EQ(points.at(rank), rank + 2);
    for (int rank = 8; rank <= 12; ++rank)
        EXPECT_EQ(points.at(rank), 10);
    EXPECT_EQ(points.at(12), 10);  // ace
    EXPECT_EQ(points.at(13), 0);   // joker
}

TEST(StaticTables, IdSetForType)
{
    using Ids = std::vector<std::int32_t>;
    struct Case
    {
        std::uint32_t type;
        Ids ids;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 31, 33, 34, 35, 91}},
        {2, {1001, 1002, 1003, 1007}},
        {12, {1001, 1002, 1003, 1007}},
        {3, {2001, 2002, 2003, 2005, 2006}},
        {13, {2001, 2002, 2003, 2005, 2006}},
        {1, {}},
        {4, {}},
        {11, {}},
        {14, {}},
        {0xFFFFFFFFu, {}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Poker::idSetForType(k.type), k.ids) << k.type;
    // Kinds that share a list share the object.
    EXPECT_EQ(&Poker::idSetForType(2), &Poker::idSetForType(12));
    EXPECT_EQ(&Poker::idSetForType(3), &Poker::idSetForType(13));
    // Types without a list also share one object, the empty list.
    EXPECT_EQ(&Poker::idSetForType(1), &Poker::idSetForType(14));
}

TEST(StaticTables, ColorToHexString)
{
    // Bytes 12, AB, 03, 7F in memory order: red lowest.
    const std::uint32_t colour = 0x7F03AB12u;
    EXPECT_EQ(str(Poker::colorToHexString(colour, false)), "#12AB03");
    // With the flag set, the top byte 7F is printed first, ahead of the red, green and blue pairs;
    // without it that byte is left out.
    EXPECT_EQ(str(Poker::colorToHexString(colour, true)), "#7F12AB03");
    EXPECT_EQ(str(Poker::colorToHexString(0, true)), "#00000000");
    EXPECT_EQ(str(Poker::colorToHexString(0xFFFFFFFFu, false)), "#FFFFFF");
}

TEST(StaticTables, ClockTicksFollowTheMonotonicClock)
{
    EXPECT_EQ(Poker::clockTicksPerSecond(), 1000);
    std::int64_t now = 5000;
    // The lambda refers to the local `now`, so it has to be removed before this test returns.
    zad::base::clock::setMonotonicClockForTests([&now] { return now; });
    const std::int64_t start = Poker::clockTicks();
    now += 2500;
    // 2500 ticks at 1000 per second make 2 whole seconds, as integer division drops the half.
    EXPECT_EQ((Poker::clockTicks() - start) / Poker::clockTicksPerSecond(), 2);
    zad::base::clock::setMonotonicClockForTests({});
}

}  // namespace

}  // namespace zad_static_tables_test
