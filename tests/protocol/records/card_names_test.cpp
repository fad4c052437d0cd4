/*
 * Runs one table of numbers through the five card-name functions, reading each number both as a
 * suit and as a rank. Suits exist for 0 to 3 and ranks start at 0 for the deuce, so 3 is spades as
 * a suit and Five as a rank. Numbers outside a function's range give an empty text instead of an
 * error.
 */
#include "protocol/records/card_names.h"

#include <gtest/gtest.h>

#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_card_names_test
{

namespace
{

using recordtest::str;

TEST(CardNames, ByRankAndSuit)
{
    struct Case
    {
        std::uint32_t number;
        const char* suitName;
        const char* suitLetter;
        const char* rankName;
        const char* plural;
        const char* rankText;
    };
    // Rank 8 is the ten, since the printed value is the number plus 2. 13 has a text only in
    // rankText, which calls it Joker; the other rank functions already treat it as out of range.
    const Case cases[] = {
        {0, "clubs", "c", "Deuce", "Deuces", "2"},
        {1, "diamonds", "d", "Three", "Threes", "3"},
        {3, "spades", "s", "Five", "Fives", "5"},
        {4, "", "", "Six", "Sixes", "6"},
        {8, "", "", "Ten", "Tens", "10"},
        {12, "", "", "Ace", "Aces", "A"},
        {13, "", "", "", "", "Joker"},
        {14, "", "", "", "", ""},
        // A negative number passed as unsigned is out of range.
        {static_cast<std::uint32_t>(-1), "", "", "", "", ""},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(str(Poker::suitName(k.number)), k.suitName) << k.number;
        EXPECT_EQ(str(Poker::suitLetter(k.number)), k.suitLetter) << k.number;
        EXPECT_EQ(str(Poker::rankName(k.number)), k.rankName) << k.number;
        EXPECT_EQ(str(Poker::rankNamePlural(k.number)), k.plural) << k.number;
        EXPECT_EQ(str(Poker::rankText(k.number)), k.rankText) << k.number;
    }
}

}  // namespace

}  // namespace zad_card_names_test
