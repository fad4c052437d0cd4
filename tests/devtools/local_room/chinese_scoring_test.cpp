/*
 * Pins the rules of Chinese poker scoring with small hands written as card text. The helpers turn
 * that text into card codes and three rows, which the tests pass to the scorer. Two-player cases
 * fix the points of a single pair, and a three-player case shows how pairs add up. The last two
 * tests cover how rows come about: laid out by the room from shuffled cards, or read from a list
 * of indexes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/local_room/chinese_scoring.h"
#include "tests/support/hand_builder.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chinese_scoring_test
{
namespace
{

// Splits on whitespace, so the order of the codes follows the text. Comparisons of whole rows
// below depend on that order.
std::vector<std::int32_t> cards(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::int32_t> out;
    for (std::string card; in >> card;) out.push_back(zad::test::handCardCode(card));
    return out;
}

ChineseRows rows(const std::string& front, const std::string& middle, const std::string& back)
{
    return {cards(front), cards(middle), cards(back)};
}

// Rows of the cases: a strong hand, a weak one, and fouled ones.
const ChineseRows kStrong = rows("Ah Ad 2c", "Kh Kd Ks 3c 4d", "5h 6h 7h 8h 9h");
// Loses every row to kStrong without being a foul: five high, then a pair of queens, then jacks
// full of tens, each row stronger than the one before.
const ChineseRows kWeak = rows("2d 3d 5c", "Qh Qd 3h 4c 6c", "Jc Jd Js Tc Td");

TEST(ChineseScoring, PairsScoreRowByRowWithTheSweepAndTheFoul)
{
    struct Case
    {
        const char* name;
        ChineseRows first;
        ChineseRows second;
        // Only the first player's points are listed, since the second player's must be their exact
        // negatives.
        std::array<std::int32_t, 3> firstRows;
        // Points on top of the rows: 3 for winning all three, -3 for losing all three, otherwise
        // 0. In the tied case two wins and a tie earn none, so the total is 2, while a full sweep
        // totals 3 + 3 = 6.
        std::int32_t firstExtra;
        bool firstFoul;
        bool secondFoul;
    };
    const Case cases[] = {
        {"every row and the sweep", kStrong, kWeak, {1, 1, 1}, 3, false, false},
        {"front won, middle and back lost", rows("Ah Ad 2c", "Kh Kd 3s 3c 4d", "5h 6h 7h 8h Th"),
         rows("Qc Qs 5c", "7c 7d 7s 2d 4c", "9c 9d 9s Jc Jd"), {1, -1, -1}, 0, false, false},
        {"a tied front is nobody's", kStrong, rows("As Ac 2d", "Qh Qd Qs 3h 4c", "Jc Jd Js Tc Td"), {0, 1, 1}, 0, false,
         false},
        {"a front above the middle fouls and loses all", rows("Ah Ad Ac", "Kh Kd 3s 3c 4d", "5h 6h 7h 8h 9h"), kWeak,
         {-1, -1, -1}, -3, true, false},
        {"a fouled hand loses even to a weaker one", kWeak, rows("Ah Ad Ac", "Kh Kd 3s 3c 4d", "5h 6h 7h 8h 9h"),
         {1, 1, 1}, 3, false, true},
        {"two fouled hands are even", rows("Ah Ad Ac", "Kh Kd 3s 3c 4d", "5h 6h 7h 8h 9h"),
         rows("Qh Qd Qs", "2d 3d 5c 7c 9s", "Jc Jd Js Tc Td"), {0, 0, 0}, 0, true, true},
        {"rows of the wrong size foul", rows("Ah Ad", "Kh Kd Ks 3c 4d 2c", "5h 6h 7h 8h 9h"), kWeak, {-1, -1, -1}, -3,
         true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ChineseScore score = scoreChinese({{11, c.first}, {12, c.second}});
        // Stops the test before the indexing below if a seat is missing.
        ASSERT_EQ(score.players.size(), 2u);
        const ChineseSeatScore& first = score.players[0];
        const ChineseSeatScore& second = score.players[1];
        EXPECT_EQ(first.foul, c.firstFoul);
        EXPECT_EQ(second.foul, c.secondFoul);
        EXPECT_EQ(first.rowPoints, c.firstRows);
        EXPECT_EQ(first.extraPoints, c.firstExtra);
        const std::int32_t total = c.firstRows[0] + c.firstRows[1] + c.firstRows[2] + c.firstExtra;
        EXPECT_EQ(first.total, total);
        EXPECT_EQ(second.total, -total);
        for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(second.rowPoints[r], -c.firstRows[r]);
        ASSERT_EQ(score.pairs.size(), 1u);
        // The pair keeps the order in which the seats were passed, and its points are seen from
        // playerId's side.
        EXPECT_EQ(score.pairs[0].playerId, 11u);
        EXPECT_EQ(score.pairs[0].opponentId, 12u);
        EXPECT_EQ(score.pairs[0].points, total);
    }
}

TEST(ChineseScoring, ThreePlayersScoreEveryPairAndAddUpToNothing)
{
    // Beats kWeak in front and middle but loses the back, a flush against a full house. That pair
    // is worth 1 without a sweep, so the totals come to 12, -7 and -5.
    const ChineseRows third = rows("Kc Qc 4h", "8c 8d 2h 2s 4s", "As Qs 8s 7s 6s");
    const ChineseScore score = scoreChinese({{1, kStrong}, {2, kWeak}, {3, third}});
    ASSERT_EQ(score.pairs.size(), 3u);
    std::int32_t sum = 0;
    for (const ChineseSeatScore& seat : score.players) sum += seat.total;
    // What one seat of a pair gains the other loses, so any other sum means a pair was counted
    // unevenly.
    EXPECT_EQ(sum, 0);
    // The strong hand sweeps both.
    EXPECT_EQ(score.players[0].total, 12);
    // Extras add up over opponents: 3 for each of the two sweeps, beside 6 row points.
    EXPECT_EQ(score.players[0].extraPoints, 6);
    // Each row is named by its kind as the evaluator names it, short enough for the bar under
    // the row (the whole description, "a full house, Jacks full of Tens", was cut there).
    const std::array<std::string, 3> strong = {"a pair of Aces", "three of a kind", "a straight flush"};
    const std::array<std::string, 3> weak = {"high card Five", "a pair of Queens", "a full house"};
    const std::array<std::string, 3> flush = {"high card King", "two pair", "a flush"};
    EXPECT_EQ(score.players[0].rowNames, strong);
    EXPECT_EQ(score.players[1].rowNames, weak);
    EXPECT_EQ(score.players[2].rowNames, flush);
}

TEST(ChineseScoring, TheRoomsArrangementNeverFoulsAndKeepsEveryCard)
{
    std::mt19937 random(2024);
    // Card codes run from 0 to 51, one for each card.
    std::vector<std::int32_t> deck(52);
    for (std::int32_t c = 0; c < 52; ++c) deck[static_cast<std::size_t>(c)] = c;
    for (int deal = 0; deal < 200; ++deal)
    {
        // Each deal shuffles the deck left by the last one. The fixed seed repeats the same deals
        // on a given standard library, so a reported deal number can be run again.
        std::shuffle(deck.begin(), deck.end(), random);
        const std::vector<std::int32_t> hand(deck.begin(), deck.begin() + 13);
        const ChineseRows laid = arrangeChinese(hand);
        ASSERT_FALSE(isChineseFoul(laid)) << "deal " << deal;
        std::vector<std::int32_t> all;
        for (const auto& row : laid) all.insert(all.end(), row.begin(), row.end());
        std::sort(all.begin(), all.end());
        std::vector<std::int32_t> sorted = hand;
        std::sort(sorted.begin(), sorted.end());
        // Sorting both sides ignores which row a card went to, yet still catches a card that was
        // lost, doubled or swapped.
        ASSERT_EQ(all, sorted) << "deal " << deal;
    }
}

TEST(ChineseScoring, AnArrangementCommandLaysEachDealtCardOnce)
{
    const std::vector<std::int32_t> hand = cards("Ah Ad 2c Kh Kd Ks 3c 4d 5h 6h 7h 8h 9h");
    ChineseRows laid;
    std::string error;
    // Numbers are positions in the hand, not card codes, and -1 ends a row. Thirteen cards and two
    // separators make 15 entries; position 3, the first after a separator, puts Kh at the start of
    // the middle row.
    ASSERT_TRUE(rowsFromIndexes(hand, {0, 1, 2, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}, laid, error)) << error;
    EXPECT_EQ(laid, kStrong);

    struct Bad
    {
        const char* name;
        std::vector<std::int32_t> indexes;
    };
    // Most of these keep the valid length of 15, so a length check alone would not reject them.
    // Position 13 is one past the last card, and -5 is negative without being the separator. The
    // four-row case drops card 12 for a third separator.
    const Bad bad[] = {
        {"a card not dealt", {0, 1, 13, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}},
        {"a negative index", {0, 1, -5, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}},
        {"a card twice", {0, 1, 1, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}},
        {"rows of 4, 4 and 5", {0, 1, 2, 3, -1, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}},
        {"four rows", {0, 1, 2, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, -1}},
        {"too few cards", {0, 1, 2, -1, 3, 4}},
        {"nothing", {}},
    };
    for (const Bad& b : bad)
    {
        SCOPED_TRACE(b.name);
        error.clear();
        EXPECT_FALSE(rowsFromIndexes(hand, b.indexes, laid, error));
        EXPECT_FALSE(error.empty());
        // laid still holds the good arrangement when the first bad list is tried, so this shows
        // that a refusal empties the rows instead of leaving old ones behind.
        EXPECT_TRUE(laid[0].empty() && laid[1].empty() && laid[2].empty());
    }
    error.clear();
    // The list is the valid one from above; with no cards dealt, even position 0 is out of range.
    EXPECT_FALSE(rowsFromIndexes({}, {0, 1, 2, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}, laid, error));
}

}  // namespace
}  // namespace zad_chinese_scoring_test

}  // namespace zad::localroom
