/*
 * Checks how combinations are ordered, which pairs of hands refuse comparison, and how the numbers
 * get into such error texts. Hands come mostly from card text through the helpers in cards_util.h;
 * mnemonics supply the ones whose claimed kind does not fit their cards. The order table is run in
 * both directions, so every row also checks that swapping the operands flips the sign. The refusal
 * table compares whole error messages, and the last test covers the number formatting on its own.
 */
#include <gtest/gtest.h>

#include "base/exception.h"
#include "protocol/evaluator/format_int_args.h"
#include "protocol/evaluator/poker_combination.h"
#include "tests/protocol/evaluator/cards_util.h"

namespace Poker
{
// Writes the member directly, which lets a test give two hands of the same game type different
// kind orders.
struct CombinationTestAccess
{
    static void setKindOrder(CPokerCombination& c, std::int32_t order) { c.m_kindOrder = order; }
};
}  // namespace Poker

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_combination_order_test
{

namespace
{

using Poker::CPokerCombination;
using namespace evaltest;

// Reduces a comparison result to -1, 0 or 1, so the tests depend on its sign and not on its size.
int sign(int value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

struct OrderCase
{
    char gameType;
    bool forHigh;
    const char* a;
    const char* b;
    int expected;  // sign of a.compare(b)
};

// Hands are built with the same game type and half on both sides, so a row isolates the ordering
// rule. In the high half a positive result means that a is the better hand, even in lowball: for
// 'D', seven high against eight high gives 1. In the low half the better hand gives a negative
// result.
TEST(CombinationOrder, OrdersHandsOfOneGameAndHalf)
{
    // Rows often pair up to pin one rule. For 'H' the ten-high straight beats three sevens only by
    // the kind order, and under '6' the same two hands come out the other way round. Likewise "8c
    // 5d 3h As" beats "8c 5d 3h 2s" for 'B' and 'C' but loses for 'E', where the ace does not
    // count as the lowest rank.
    const OrderCase cases[] = {
        // Standard high: kinds, then the cards that make them, then kickers.
        {'H', true, "As Ks Qs Js Ts", "Ks Qs Js Ts 9s", 1},
        {'H', true, "As 9s 7s 4s 2s", "Tc 9d 8h 7s 6c", 1},
        {'H', true, "Ad 5c 4h 3s 2d", "6d 5c 4h 3s 2d", -1},
        {'H', true, "Ad Kc Qh Js Td", "As Ks Qd Jc Th", 0},
        {'H', true, "Ah 5h 4h 3h 2h", "6c 5c 4c 3c 2c", -1},
        {'H', true, "Kc Kd Kh Ks 2c", "Qc Qd Qh Qs Ac", 1},
        {'H', true, "Kc Kd Kh Ks 3c", "Kc Kd Kh Ks 2c", 1},
        {'H', true, "Kc Kd Kh 5s 5c", "Qc Qd Qh As Ac", 1},
        {'H', true, "5c 5d 5h Ks Kc", "5c 5d 5h Qs Qc", 1},
        {'H', true, "7c 7d 7h Ks 2c", "7c 7d 7h Qs Jc", 1},
        {'H', true, "Kc Kd 5h 5s Ac", "Kh Ks 5c 5d Qc", 1},
        {'H', true, "Kc Kd 5h 5s 2c", "Qc Qd Jh Js Ac", 1},
        {'H', true, "Kc Kd 6h 6s 2c", "Kh Ks 5c 5d Ac", 1},
        {'H', true, "Ac Ad 9h 5s 2c", "Ac Ad 9h 5s 3c", -1},
        {'H', true, "Ac Qd 9h 5s 2c", "Ac Qd 9h 5s 2d", 0},
        {'H', true, "As 9s 7s 4s 2s", "Ad 9d 7d 4d 3d", -1},
        // Short decks: the kind orders.
        {'6', true, "7c 7d 7h Ks 9c", "Tc 9d 8h 7s 6c", 1},
        {'6', true, "Tc 9d 8h 7s 6c", "7c 7d 7h Ks 9c", -1},
        {'6', true, "As 9s 7s Ts 8s", "Kc Kd Kh 9s 9c", 1},
        {'K', true, "7c 7d 7h Ks 9c", "Tc 9d 8h 7s 6c", 1},
        {'Z', true, "Tc 9d 8h 7s 6c", "7c 7d 7h Ks 9c", 1},
        {'Z', true, "As 9s 7s Ts 8s", "Kc Kd Kh 9s 9c", 1},
        {'Q', true, "Kc Kd Kh 9s 9c", "As 9s 7s Ts 8s", -1},
        {'Z', true, "Ad 9c 8h 7s 6d", "Tc 9d 8h 7s 6c", -1},
        // Deuce-to-seven: the lower hand wins the high half.
        {'D', true, "7c 5d 4h 3s 2c", "8c 5d 4h 3s 2c", 1},
        {'D', true, "9c 5d 4h 3s 2c", "Kc 9d 5h 4s 2c", 1},
        {'D', true, "Kc 9d 5h 4s 2c", "Kc Td 5h 4s 2c", 1},
        {'D', true, "Kc Qd 5h 4s 2c", "2c 2d 5h 4s 3c", 1},
        {'D', true, "2c 2d 5h 4s 3c", "3c 3d 2h 2s 4c", 1},
        {'D', true, "Tc 9d 8h 7s 6c", "7c 7d 7h Ks 2c", -1},
        {'D', true, "7c 5d 4h 3s 2c", "7h 5s 4c 3d 2h", 0},
        {'D', true, "Ad Kd 5h 4s 2c", "Ac Qd 5h 4s 2c", -1},
        // Ace-to-five.
        {'R', true, "Ad 5c 4h 3s 2d", "Ac 5d 4s 3h 2c", 0},
        {'R', true, "Ad 5c 4h 3s 2d", "6c 4d 3h 2s Ac", 1},
        {'R', true, "6c 4d 3h 2s Ac", "6c 5d 4h 3s 2c", 1},
        {'R', true, "Ac Ad 5h 4s 3c", "Kc Kd 5h 4s 3c", 1},
        {'R', true, "Ac Ad 5h 5s 3c", "Kc Kd 5h 5s 3c", 1},
        {'R', true, "Kc Kd 5h 4s 3c", "Kc 5d 4h 3s 2c", -1},
        {'R', true, "5c 4d 3h", "5c 4d 2h", -1},
        // Eight or better: a negative result is the better low.
        {'P', false, "Ac 2d 3h 4s 5c", "Ac 2d 3h 4s 8c", -1},
        {'P', false, "8c 6d 4h 3s Ac", "8c 6d 4h 3s 2c", -1},
        {'P', false, "8c 6d 4h 3s 2c", "8c 6d 4h 3s 2d", 0},
        {'T', false, "9c 6d 4h 3s 2c", "8c 7d 6h 5s 4c", 1},
        {'P', false, "Tc 6d 4h 3s Ac", "Tc 6d 4h 3s 2c", -1},
        // Low halves of the lowball split games.
        {'E', false, "7c 5d 4h 3s 2c", "8c 6d 4h 3s 2c", -1},
        {'E', false, "Kc 9d 5h 4s 2c", "7c 5d 4h 3s 2c", 1},
        {'C', false, "Ad 5c 4h 3s 2d", "6c 4d 3h 2s Ac", -1},
        {'C', false, "6c 4d 3h 2s Ac", "6c 5d 4h 3s 2c", -1},
        // Badugi: fewer cards lose, then the lower ranks, aces low.
        {'B', true, "Kc Qd 3h 2s", "Kd Qc 3s 2h", 0},
        {'B', true, "8c 5d 3h As", "8c 5d 3h 2s", 1},
        {'B', true, "Kc Qd 3h 2s", "2c 3d 4h", 1},
        {'B', true, "4c 3d 2h", "Kc Qd Jc", 1},
        {'E', true, "8c 5d 3h As", "8c 5d 3h 2s", -1},
        {'C', true, "8c 5d 3h As", "8c 5d 3h 2s", 1},
        // Suit orders: 'K' hearts, spades, diamonds, clubs; telesina hearts, diamonds, clubs, spades.
        {'K', true, "Ah Th 8h 7h 6h", "As Ts 8s 7s 6s", 1},
        {'K', true, "As Ts 8s 7s 6s", "Ad Td 8d 7d 6d", 1},
        {'K', true, "Ad Td 8d 7d 6d", "Ac Tc 8c 7c 6c", 1},
        {'K', true, "Ah Ac Kd Qc 7c", "As Ad Kd Qc 7c", 1},
        {'K', true, "Ts 9d 8h 7s 6c", "Th 9d 8h 7s 6c", -1},
        {'\\', true, "Ac Tc 8c 7c 6c", "As Ts 8s 7s 6s", 1},
        {'\\', true, "Ah Th 8h 7h 6h", "Ad Td 8d 7d 6d", 1},
        {'_', true, "Ad Td 8d 7d 6d", "Ac Tc 8c 7c 6c", 1},
        {'a', true, "Kc Kd 5h 5s 2c", "Kh Ks 5c 5d 2c", -1},
        {'`', true, "Kh Kd Ks 5c 5d", "Kc Kd Ks 5h 5s", 1},
        {'`', true, "7h 7d 7s Kc Qd", "7c 7d 7s Kh Qh", 1},
        // Without a suit order suits never decide.
        {'H', true, "Ah Th 8h 7h 6h", "As Ts 8s 7s 6s", 0},
        // Empty hands are always the worse.
        {'H', true, "", "", 0},
        {'H', true, "", "7c 5d 4h 3s", -1},
        {'H', true, "7c", "", 1},
        {'D', true, "", "Kc Kd Kh Ks 2c", -1},
        {'P', false, "", "Kc Qd Jh 9s 8c", 1},
        {'P', false, "Kc Qd Jh 9s 8c", "", -1},
    };
    // An empty card text builds a hand without cards, so the last rows go through the same path as
    // the others.
    for (const OrderCase& k : cases)
    {
        const CPokerCombination a(k.gameType, 0, cards(k.a), k.forHigh);
        const CPokerCombination b(k.gameType, 0, cards(k.b), k.forHigh);
        EXPECT_EQ(sign(a.compare(b)), k.expected) << k.gameType << (k.forHigh ? " high [" : " low [") << k.a << "] vs ["
                                                  << k.b << "]";
        // Negating 0 leaves 0, so ties must hold in both directions as well.
        EXPECT_EQ(sign(b.compare(a)), -k.expected) << k.gameType << " reversed [" << k.b << "] vs [" << k.a << "]";
    }
}

// Each refusal is raised as an ELogicError. The first four rows come in swapped pairs, which shows
// that the numbers in the message follow the order of the operands.
TEST(CombinationOrder, RefusesHandsThatCannotBeCompared)
{
    // The same five cards are used for four game types, so the game type is the only difference
    // between those hands.
    const CPokerCombination holdem = high('H', "Ac Ad 9h 5s 2c");
    const CPokerCombination omaha = high('O', "Ac Ad 9h 5s 2c");
    CPokerCombination otherRules = high('H', "Kc Kd 9h 5s 2c");
    // The other hands keep the order they were built with; for holdem that is 0, hence "0 and 2"
    // in the expected text.
    Poker::CombinationTestAccess::setKindOrder(otherRules, 2);
    const CPokerCombination turkish = high('K', "Ac Ad 9h 5s 2c");
    const CPokerCombination telesina = high('_', "Ac Ad 9h 5s 2c");
    // Five hearts make a flush, a different kind from the pair of aces in turkish, although the
    // game type is the same.
    const CPokerCombination turkishFlush = high('K', "Ah Th 8h 7h 6h");
    // A pair claimed by a mnemonic without a pair among its cards.
    const CPokerCombination noPair = CPokerCombination::fromMnemonic("I.51,40,30,20,10.K");
    // Codes 50,41,30,20,10 are Ah Qd 9h 7c 4h: five different ranks, so the claimed pair cannot be
    // located.
    const CPokerCombination noPairToo = CPokerCombination::fromMnemonic("I.50,41,30,20,10.K");
    // Codes 51 and 50 are two aces, but 30, 20 and 10 are a nine, a seven and a four, so the
    // second pair is absent. The hand is compared with itself, which shows that the error does not
    // need two differing hands.
    const CPokerCombination noTwoPair = CPokerCombination::fromMnemonic("H.51,50,30,20,10.K");

    // The rows refer to the hands above instead of copying them, so those hands have to outlive
    // the loop.
    struct Case
    {
        const CPokerCombination& a;
        const CPokerCombination& b;
        // Calling compareSameKind directly reaches the check on suit rules with a 'K' and a '_'
        // hand, whose game types differ.
        bool sameKind;  // compareSameKind rather than compare
        const char* text;
    };
    // The texts are matched character by character, spelling included. 72 and 79 are the codes of
    // 'H' and 'O'.
    const Case cases[] = {
        {holdem, omaha, false, "Cannot compare combinations of different game types: 72 and 79"},
        {omaha, holdem, false, "Cannot compare combinations of different game types: 79 and 72"},
        {holdem, otherRules, false, "Cannot compare combinations with different evaluate rules: 0 and 2"},
        {otherRules, holdem, false, "Cannot compare combinations with different evaluate rules: 2 and 0"},
        {turkish, turkishFlush, true, "Same combination exepected"},
        {turkish, telesina, true, "Suit compare rules are different"},
        {noPair, noPairToo, false, "Wrong card index"},
        {noTwoPair, noTwoPair, false, "Wrong card index"},
    };
    for (const Case& k : cases)
    {
        try
        {
            (void)(k.sameKind ? k.a.compareSameKind(k.b) : k.a.compare(k.b));
            // Reached only if the comparison returned; an exception of another type passes the
            // handler below and fails the test by itself.
            ADD_FAILURE() << "no error, expected " << k.text;
        }
        catch (const zad::base::ELogicError& e)
        {
            EXPECT_STREQ(e.what(), k.text);
        }
    }
}

// Both helpers are checked on a game with aces low and on one with aces high, using hands whose
// result would change sign if the ace were placed wrongly.
TEST(CombinationOrder, RankHelpers)
{
    // Aces low move a leading ace behind as the lowest; a second ace keeps its place.
    const CPokerCombination razz = high('R', "6c 4d 3h 2s Ac");
    // With the ace last the ranks read 6 4 3 2 A against 6 5 4 3 2, and the four is below the
    // five, so the result is negative. An ace in front would beat the six and make it positive.
    const CPokerCombination razzTwo = high('R', "6c 4d 3h 2s 5c");
    EXPECT_LT(razz.compareLowRanks(razzTwo), 0);
    EXPECT_LT(razz.compareRanks(razzTwo), 0);
    // For 'H' the ace stays in front even in compareLowRanks: ace against king is positive,
    // whereas an ace moved to the back would leave queen against king.
    const CPokerCombination holdem = high('H', "Ac Qd 9h 5s 2c");
    const CPokerCombination holdemKing = high('H', "Kc Qd 9h 5s 2c");
    EXPECT_GT(holdem.compareRanks(holdemKing), 0);
    EXPECT_GT(holdem.compareLowRanks(holdemKing), 0);
}

// %1 and %2 may come in either order and may repeat. A doubled percent sign gives a single one, a
// percent sign before any other character is dropped while the character stays, and one at the end
// of the text vanishes.
TEST(FormatIntArgs, ReplacesTwoNumbers)
{
    struct Case
    {
        const char* templ;
        std::int32_t a;
        std::int32_t b;
        const char* expected;
    };
    // The limits of the 32-bit range are included; -2147483647 - 1 spells the lowest value because
    // 2147483648 does not fit an int before it is negated.
    const Case cases[] = {
        {"%1 and %2", 72, 79, "72 and 79"},
        {"(%2,%1)", -5, 2147483647, "(2147483647,-5)"},
        {"%1%1", -2147483647 - 1, 0, "-2147483648-2147483648"},
        {"100%% sure", 1, 2, "100% sure"},
        {"%3 and %x", 1, 2, "3 and x"},
        {"end%", 1, 2, "end"},
        {"", 1, 2, ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(str(Poker::formatIntArgs(k.templ, k.a, k.b)), k.expected) << k.templ;
}

}  // namespace

}  // namespace zad_combination_order_test
