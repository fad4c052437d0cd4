// The rummy rules of the local room's tables: which groups declare, what a hand costs, how a
// client's arrangement by card indexes reads, and the scripted players' arrangement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/local_room/rummy_hands.h"
#include "tests/support/hand_builder.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_rummy_hands_test
{
namespace
{

std::vector<std::int32_t> cards(const std::vector<std::string>& names)
{
    std::vector<std::int32_t> out;
    for (const std::string& name : names) out.push_back(zad::test::handCardCode(name));
    return out;
}

// Keeps the groups and the cards in them in the order written, since the rules are judged group by
// group.
RummyGroups groups(const std::vector<std::vector<std::string>>& names)
{
    RummyGroups out;
    for (const auto& group : names) out.push_back(cards(group));
    return out;
}

TEST(RummyHandsTest, DeclarationsAndTheirPoints)
{
    // The wild card is given as one card, but its rank is what counts: in the cases the 8h and the
    // 8d stand in for missing cards too.
    const std::int32_t wildEight = zad::test::handCardCode("8c");
    struct Case
    {
        const char* name;
        std::vector<std::vector<std::string>> hand;
        bool valid;
        std::int32_t points;
    };
    // A hand costs 80 at most: without a second sequence the groups add up to 9 + 30 + 15 + 36 =
    // 90, which is cut to 80. Jokers cost nothing, so the case without a pure sequence comes to
    // 75. Once a pure and a second sequence are there, good melds are free and the rest counts:
    // the doubled Ks leaves three kings, 30 points.
    const Case cases[] = {
        {"pure, sequence with a joker, two sets",
         {{"2c", "3c", "4c"}, {"9d", "Td", "8h"}, {"Ks", "Kh", "Kd"}, {"5s", "5h", "5c", "5d"}},
         true,
         0},
        {"pure sequences only",
         {{"Ac", "2c", "3c"}, {"Qd", "Kd", "Ad"}, {"4h", "5h", "6h", "7h"}, {"9s", "Ts", "Js"}},
         true,
         0},
        {"no second sequence: every group counts",
         {{"2c", "3c", "4c"}, {"Ks", "Kh", "Kd"}, {"5s", "5h", "5c"}, {"9s", "9h", "9d", "9c"}},
         false,
         80},
        {"no pure sequence: jokers make the only sequences, every card but the jokers counts",
         {{"2c", "8d", "4c"}, {"9d", "Joker", "Jd"}, {"Ks", "Kh", "Kd"}, {"5s", "5h", "5c", "5d"}},
         false,
         2 + 4 + 9 + 10 + 30 + 20},
        {"pure and second sequence, the loose cards count",
         {{"2c", "3c", "4c"}, {"6d", "7d", "8h"}, {"Ks", "Qh"}, {"5s", "9h", "3d", "4d", "Jc"}},
         false,
         10 + 10 + 5 + 9 + 3 + 4 + 10},
        {"a set with a suit twice is no meld",
         {{"2c", "3c", "4c"}, {"6d", "7d", "8d"}, {"Ks", "Ks", "Kd"}, {"5s", "5h", "5c", "5d"}},
         false,
         30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isValidDeclaration(groups(c.hand), wildEight), c.valid);
        EXPECT_EQ(rummyPoints(groups(c.hand), wildEight), c.points);
    }
}

TEST(RummyHandsTest, AnArrangementNamesEachCardOnce)
{
    // Indexes are places in this hand, and -1 parts one group from the next.
    const std::vector<std::int32_t> hand = cards({"2c", "3c", "4c", "Kd"});
    struct Case
    {
        std::vector<std::int32_t> indexes;
        bool read;
        std::size_t groupCount;
    };
    // Separators with nothing between them, or at the end, make no empty groups: the second list
    // has four of them and still reads as two groups.
    const Case cases[] = {
        {{0, 1, 2, -1, 3}, true, 2},
        {{3, -1, -1, 2, 1, 0, -1}, true, 2},
        {{0, 1, 2}, false, 0},         // a card left out
        {{0, 1, 2, 2, 3}, false, 0},   // a card twice
        {{0, 1, 2, 4}, false, 0},      // past the hand
        {{0, 1, 2, -7, 3}, false, 0},  // no index
    };
    for (const Case& c : cases)
    {
        const auto read = groupsFromIndexes(hand, c.indexes);
        // An assertion, because the group count is compared in the cases that could be read.
        ASSERT_EQ(read.has_value(), c.read) << ::testing::PrintToString(c.indexes);
        if (read)
        {
            EXPECT_EQ(read->size(), c.groupCount);
        }
    }
    // The groups and the cards inside them follow the order of the indexes, not that of the hand:
    // 2, 1, 0 gives 4c, 3c, 2c.
    const auto read = groupsFromIndexes(hand, {3, -1, 2, 1, 0});
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[0], cards({"Kd"}));
    EXPECT_EQ((*read)[1], cards({"4c", "3c", "2c"}));
}

// A hand that can declare is arranged into a declaration; a joker completes a sequence.
TEST(RummyHandsTest, TheScriptedArrangementFindsTheMelds)
{
    const std::int32_t wildEight = zad::test::handCardCode("8c");
    // The cards come mixed. They hold 2c 3c 4c as the pure sequence, 9d Td with the 8h as joker,
    // three kings and four fives, which uses up all thirteen.
    const RummyGroups made = arrangeRummyHand(
        cards({"Kd", "5h", "3c", "Ks", "2c", "9d", "5s", "4c", "Td", "Kh", "8h", "5c", "5d"}), wildEight);
    EXPECT_TRUE(isValidDeclaration(made, wildEight)) << made.size();
    EXPECT_EQ(rummyPoints(made, wildEight), 0);
    std::size_t total = 0;
    for (const auto& group : made) total += group.size();
    // The arrangement must still hold each card it was given; dropping one would also bring the
    // points down.
    EXPECT_EQ(total, 13u);

    // With -1 no rank is wild.
    const RummyGroups loose =
        arrangeRummyHand(cards({"2c", "5h", "9s", "Kd", "3d", "7c", "Jh", "4s", "6d", "Ts", "Qc", "Ah", "3h"}), -1);
    EXPECT_FALSE(isValidDeclaration(loose, -1));
    // The twelve cards besides the ace add up to 79, so with the ace the hand reaches the limit of
    // 80, and no meld has taken anything off.
    EXPECT_EQ(rummyPoints(loose, -1), 80);
}

}  // namespace
}  // namespace zad_rummy_hands_test

}  // namespace zad::localroom
