/*
 * Checks CPokerCombination, which holds a few cards and a kind and classifies them by the rules of
 * a game type. Cards enter through the constructor, which classifies at once for the chosen half,
 * or through setCards, which sorts and stores them with the kind it is given until evaluateForHigh
 * or evaluateForLow works the kind out. The tests cover that path, the rules read from the game
 * type, the size limits, and card codes that are not in a deck.
 */
#include "protocol/evaluator/poker_combination.h"

#include <climits>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "config/core/game_parameters.h"
#include "protocol/records/cards_set.h"
#include "tests/protocol/evaluator/cards_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_poker_combination_test
{

namespace
{

using Poker::CPokerCombination;
using namespace evaltest;

struct ClassifyCase
{
    char gameType;
    // Picks the half whose rules apply. The same cards can differ between halves: for 'E', four
    // suits make a badugi in the high half, while the low half ranks five cards.
    bool forHigh;
    const char* cards;
    std::int32_t kind;
    // In descending order of code, with a dash for an empty place. A badugi stores just the cards
    // that count, so it may hold fewer than were given.
    const char* stored;  // the five stored cards after classification
};

TEST(PokerCombination, ClassifiesByGameTypeAndHalf)
{
    // Among the named lows a smaller number is a better hand: seven-five is -111, seven-six -110,
    // nine-five -93, and nine-six has no name and falls back to 0. Eight-or-better runs from -4
    // for the wheel to -1 for an eight. Badugi runs from -89 for four cards to -86 for one: "Kc Qc
    // 4d 3d" drops the higher card of each suit and keeps Qc 3d, two cards, so -87.
    const ClassifyCase cases[] = {
        // Standard high hands, every kind.
        {'H', true, "Ts Js Qs Ks As", 9, "As Ks Qs Js Ts"},
        {'H', true, "Ks Qs Js Ts 9s", 8, "Ks Qs Js Ts 9s"},
        {'H', true, "2h 3h 4h 5h Ah", 8, "Ah 5h 4h 3h 2h"},
        {'H', true, "Kc 2c Kd Kh Ks", 7, "Ks Kh Kd Kc 2c"},
        {'H', true, "5s 5c Kc Kd Kh", 6, "Kh Kd Kc 5s 5c"},
        {'H', true, "5s 5c 5d Kd Kh", 6, "Kh Kd 5s 5d 5c"},
        {'H', true, "As 9s 7s 4s 2s", 5, "As 9s 7s 4s 2s"},
        {'H', true, "Tc 9d 8h 7s 6c", 4, "Tc 9d 8h 7s 6c"},
        {'H', true, "Ad 5c 4h 3s 2d", 4, "Ad 5c 4h 3s 2d"},
        {'H', true, "7c 7d 7h Ks 2c", 3, "Ks 7h 7d 7c 2c"},
        {'H', true, "Kc Kd 5h 5s 2c", 2, "Kd Kc 5s 5h 2c"},
        {'H', true, "Ac Ad 9h 5s 2c", 1, "Ad Ac 9h 5s 2c"},
        {'H', true, "Ac Qd 9h 5s 2c", 0, "Ac Qd 9h 5s 2c"},
        {'H', true, "Ac Ad", 1, "Ad Ac - - -"},
        // Four to a straight with a missing fifth card is high card.
        {'H', true, "5c 4h 3s 2d", 0, "5c 4h 3s 2d -"},
        {'H', true, "", 0, "- - - - -"},
        // Short decks: the ace plays below the deck's first rank.
        {'Z', true, "Ad 9c 8h 7s 6d", 4, "Ad 9c 8h 7s 6d"},
        {'6', true, "Ad 9c 8h 7s 6d", 4, "Ad 9c 8h 7s 6d"},
        {'Q', true, "Ad Tc 9h 8s 7d", 4, "Ad Tc 9h 8s 7d"},
        {'H', true, "Ad 9c 8h 7s 6d", 0, "Ad 9c 8h 7s 6d"},
        {'K', true, "Ad 9c 8h 7s 6d", 4, "Ad 9c 8h 7s 6d"},
        // Deuce-to-seven: the ace is only high; the named lows.
        {'D', true, "Ad 5c 4h 3s 2d", 0, "Ad 5c 4h 3s 2d"},
        {'D', true, "7c 5d 4h 3s 2c", -111, "7c 5d 4h 3s 2c"},
        {'D', true, "7c 6d 4h 3s 2c", -110, "7c 6d 4h 3s 2c"},
        {'^', true, "8c 6d 5h 4s 3c", -103, "8c 6d 5h 4s 3c"},
        {'D', true, "8c 7d 6h 5s 3c", -94, "8c 7d 6h 5s 3c"},
        {'D', true, "9c 5d 4h 3s 2c", -93, "9c 5d 4h 3s 2c"},
        {'D', true, "9c 6d 4h 3s 2c", 0, "9c 6d 4h 3s 2c"},
        {'D', true, "7c 6c 5c 4c 3c", 8, "7c 6c 5c 4c 3c"},
        {'D', true, "7h 5h 4h 3h 2h", 5, "7h 5h 4h 3h 2h"},
        // Ace-to-five: no flushes or straights; the wheel needs all five cards.
        {'R', true, "Ad 5c 4h 3s 2d", -79, "Ad 5c 4h 3s 2d"},
        {'R', true, "Ac Ad 5h 4s 3c", 1, "Ad Ac 5h 4s 3c"},
        {'R', true, "9s 7s 5s 4s 2s", 0, "9s 7s 5s 4s 2s"},
        {'R', true, "6c 5d 4h 3s 2c", 0, "6c 5d 4h 3s 2c"},
        {'R', true, "5c 4d 3h", 0, "5c 4d 3h - -"},
        {'R', true, "Ac 5d 3h", 0, "Ac 5d 3h - -"},
        // Badugi: aces low for 'B' and 'C', high for 'E'.
        {'B', true, "Ac 2c 3d 4h", -88, "4h 3d Ac - -"},
        {'C', true, "Ac 2c 3d 4h", -88, "4h 3d Ac - -"},
        {'E', true, "Ac 2c 3d 4h", -88, "4h 3d 2c - -"},
        {'B', true, "Kc Qd 3h 2s", -89, "Kc Qd 3h 2s -"},
        {'B', true, "Kc Kd", -86, "Kd - - - -"},
        {'B', true, "Ac 2c 3c 4c", -86, "Ac - - - -"},
        {'B', true, "Kc Qc 4d 3d", -87, "Qc 3d - - -"},
        {'B', true, "", 0, "- - - - -"},
        // Eight or better.
        {'P', false, "Ac 2d 3h 4s 8c", -1, "Ac 8c 4s 3h 2d"},
        {'P', false, "Ac 2d 3h 4s 5c", -4, "Ac 5c 4s 3h 2d"},
        {'G', false, "7c 5d 4h 3s 2c", -2, "7c 5d 4h 3s 2c"},
        {']', false, "6c 5d 4h 3s Ac", -3, "Ac 6c 5d 4h 3s"},
        {'T', false, "9c 5d 4h 3s 2c", 0, "9c 5d 4h 3s 2c"},
        {'P', false, "Ac Ad 2h 3s 4c", 0, "Ad Ac 4c 3s 2h"},
        {'P', false, "Ac 3d 8h", -1, "Ac 8h 3d - -"},
        // Lowball low halves follow another game's high rules.
        {'E', false, "7c 5d 4h 3s 2c", -111, "7c 5d 4h 3s 2c"},
        {'E', false, "Ad 5c 4h 3s 2d", 0, "Ad 5c 4h 3s 2d"},
        {'C', false, "Ad 5c 4h 3s 2d", -79, "Ad 5c 4h 3s 2d"},
        {'C', false, "Ac Ad 5h 4s 3c", 1, "Ad Ac 5h 4s 3c"},
        {'E', false, "", 0, "- - - - -"},
    };
    for (const ClassifyCase& k : cases)
    {
        // A lowest card of 0 leaves the deck to the game type: the 'Q' row still finds its
        // straight with the ace below the seven.
        const CPokerCombination c(k.gameType, 0, cards(k.cards), k.forHigh);
        EXPECT_EQ(c.kind(), k.kind) << k.gameType << (k.forHigh ? " high " : " low ") << k.cards;
        EXPECT_EQ(stored(c), k.stored) << k.gameType << (k.forHigh ? " high " : " low ") << k.cards;
        EXPECT_EQ(c.isLowHalf(), !k.forHigh);
        EXPECT_EQ(c.gameType(), k.gameType);
        // The parameters reached through the combination must be those of the same game type, not
        // of the one whose rules it borrows.
        EXPECT_EQ(c.gameParameters().gameType(), k.gameType);
    }
}

TEST(PokerCombination, EmptyCombinationClassifiesEmptyForEveryGameType)
{
    for (char gameType : std::string("HOPXGY[]SJTRDBEC^6KZQ\\_`aFIALMNUVW#"))
    {
        CPokerCombination c(gameType);
        // The constructor without cards is followed by an explicit evaluation, so classifying five
        // empty places is what gets tested, even for the lowball types.
        c.evaluateForHigh();
        EXPECT_EQ(c.kind(), 0) << gameType;
        EXPECT_TRUE(c.isEmpty()) << gameType;
        EXPECT_EQ(stored(c), "- - - - -") << gameType;
    }
}

TEST(PokerCombination, RequestedKindTestsOnlyThatKind)
{
    // A straight flush asked for a straight is a straight; four kings asked for two pair are two.
    CPokerCombination flush('H');
    // The 0 is a placeholder kind that the evaluation replaces.
    flush.setCards(cards("Ks Qs Js Ts 9s"), 0);
    flush.evaluateForHigh(4);
    EXPECT_EQ(flush.kind(), 4);
    // The second request works on the same stored cards. They hold no pair, so the kind falls back
    // to 0 and the straight found before does not linger.
    flush.evaluateForHigh(1);
    EXPECT_EQ(flush.kind(), 0);

    CPokerCombination quads('H');
    quads.setCards(cards("Kc Kd Kh Ks"), 0);
    quads.evaluateForHigh(2);
    EXPECT_EQ(quads.kind(), 2);
    // Four of a rank can be read as two pairs, but a request for three of a kind does not accept
    // them.
    quads.evaluateForHigh(3);
    EXPECT_EQ(quads.kind(), 0);
}

struct RulesCase
{
    // Held as a number, hence the casts to char in the messages, which would otherwise print the
    // code and not the letter.
    int gameType;
    // The most cards a half may hold. A low count of 0 means the game has no low half.
    int highCount;
    int lowCount;
    bool lowball;
    int kindOrder;
    // With 0, suits do not part hands of equal ranks.
    int suitOrder;
    // Code of the first card in the deck: 16 is rank 4, the six, and 20 is rank 5, the seven. The
    // ace plays below this rank in a straight.
    int lowestCard;
};

TEST(PokerCombination, RulesOfTheGameType)
{
    // The two lowest-card values under kind order 2 and suit order 2 show that deck and order are
    // separate settings: '_' starts at the six, while 'a' has the full deck.
    const RulesCase cases[] = {
        {'H', 5, 0, false, 0, 0, 0},  {'O', 5, 0, false, 0, 0, 0},  {'S', 5, 0, false, 0, 0, 0},
        {'F', 5, 0, false, 0, 0, 0},  {'A', 5, 0, false, 0, 0, 0},  {'#', 5, 0, false, 0, 0, 0},
        {'P', 5, 5, false, 0, 0, 0},  {'G', 5, 5, false, 0, 0, 0},  {']', 5, 5, false, 0, 0, 0},
        {'T', 5, 5, false, 0, 0, 0},  {'R', 5, 0, true, 0, 0, 0},   {'D', 5, 0, true, 0, 0, 0},
        {'^', 5, 0, true, 0, 0, 0},   {'B', 4, 0, true, 0, 0, 0},   {'E', 4, 5, true, 0, 0, 0},
        {'C', 4, 5, true, 0, 0, 0},   {'6', 5, 0, false, 1, 0, 16}, {'K', 5, 0, false, 1, 1, 16},
        {'Z', 5, 0, false, 2, 0, 16}, {'Q', 5, 0, false, 2, 0, 20}, {'\\', 5, 0, false, 2, 2, 16},
        {'_', 5, 0, false, 2, 2, 16}, {'`', 5, 0, false, 2, 2, 0},  {'a', 5, 0, false, 2, 2, 0},
    };
    for (const RulesCase& k : cases)
    {
        const CPokerCombination c(k.gameType);
        EXPECT_EQ(c.highCardCount(), k.highCount) << static_cast<char>(k.gameType);
        EXPECT_EQ(c.lowCardCount(), k.lowCount) << static_cast<char>(k.gameType);
        EXPECT_EQ(c.isLowballGame(), k.lowball) << static_cast<char>(k.gameType);
        EXPECT_EQ(c.kindOrder(), k.kindOrder) << static_cast<char>(k.gameType);
        EXPECT_EQ(c.suitOrder(), k.suitOrder) << static_cast<char>(k.gameType);
        EXPECT_EQ(c.lowestCard(), k.lowestCard) << static_cast<char>(k.gameType);
    }
    // A lowest card the caller gives is kept.
    EXPECT_EQ(CPokerCombination('6', 20).lowestCard(), 20);
    // Hold'em's own value is 0, so this shows that a given card wins over the game type's deck.
    EXPECT_EQ(CPokerCombination('H', 16).lowestCard(), 16);
    // Half rules.
    EXPECT_EQ(CPokerCombination('E').ruleForHalf(0), 'B');
    // The argument is the half, 0 for high and 1 for low. 'E' borrows badugi for its high and
    // deuce-to-seven for its low. The borrowed letter does not settle the ace: in the
    // classification rows 'E' counts it high where 'B' counts it low.
    EXPECT_EQ(CPokerCombination('E').ruleForHalf(1), 'D');
    EXPECT_EQ(CPokerCombination('C').ruleForHalf(1), 'R');
    EXPECT_TRUE(CPokerCombination('P').isAceLow(1));
    EXPECT_FALSE(CPokerCombination('P').isAceLow(0));
    EXPECT_TRUE(CPokerCombination('E').isDeuceToSeven(1));
    EXPECT_FALSE(CPokerCombination('E').isDeuceToSeven(0));
}

TEST(PokerCombination, DeckFromTheLowestCardTheCallerGives)
{
    // A Hold'em deck said to start at the six makes ace-nine-eight-seven-six a straight.
    CPokerCombination c('H', 16);
    // The same five cards with the lowest card left at 0 are a mere high card in the
    // classification table, so the 16 alone makes the straight.
    c.setCards(cards("Ad 9c 8h 7s 6d"), 0);
    c.evaluateForHigh();
    EXPECT_EQ(c.kind(), 4);
}

TEST(PokerCombination, TooManyCardsFailWithBothCounts)
{
    struct Case
    {
        char gameType;
        bool forHigh;
        const char* cards;
        const char* text;
    };
    // The limit belongs to the half: one card is already too many for a Hold'em low. The text has
    // two forms, a short one when both halves have the same limit, as for 'P', and a longer one
    // naming both.
    const Case cases[] = {
        {'H', true, "2c 3c 4c 5c 6c 7c", "Combination size must be not more than 5 for high combination or 0 for low combination"},
        {'H', false, "2c", "Combination size must be not more than 5 for high combination or 0 for low combination"},
        {'P', true, "2c 3c 4c 5c 6c 7c", "Combination size must be not more than 5"},
        {'P', false, "2c 3c 4c 5c 6c 7c", "Combination size must be not more than 5"},
        {'B', true, "2c 3d 4h 5s 6c", "Combination size must be not more than 4 for high combination or 0 for low combination"},
        {'E', true, "2c 3d 4h 5s 6c", "Combination size must be not more than 4 for high combination or 5 for low combination"},
    };
    for (const Case& k : cases)
    {
        // Caught by hand to compare the message. The construction itself throws, so the line after
        // it runs only if the limit was not enforced.
        try
        {
            CPokerCombination c(k.gameType, 0, cards(k.cards), k.forHigh);
            ADD_FAILURE() << "no error for " << k.gameType << " " << k.cards;
        }
        catch (const zad::base::ELogicError& e)
        {
            EXPECT_STREQ(e.what(), k.text) << k.gameType << " " << k.cards;
        }
    }

    // A failed store changes nothing.
    CPokerCombination c = high('H', "Ac Ad 9h 5s 2c");
    // The count must be checked before anything is written. Otherwise the pair of aces would show
    // kind 3 or some of the clubs.
    EXPECT_THROW(c.setCards(cards("2c 3c 4c 5c 6c 7c"), 3), zad::base::ELogicError);
    EXPECT_EQ(c.kind(), 1);
    EXPECT_EQ(stored(c), "Ad Ac 9h 5s 2c");
}

TEST(PokerCombination, SetCardsStoresSortedWithoutClassifying)
{
    CPokerCombination c('H');
    // Three cards cannot be four of a kind, yet the 7 is kept: setCards takes the caller's word
    // for the kind.
    c.setCards(cards("2c As Kd"), 7);
    EXPECT_EQ(c.kind(), 7);
    EXPECT_EQ(stored(c), "As Kd 2c - -");
    // Missing cards given in the middle go last.
    c.setCards({-1, 5, -1, 50}, 0);
    // Code 50 is 12 * 4 + 2, the ace of hearts, and 5 is 1 * 4 + 1, the three of diamonds. The -1
    // places sort behind both.
    EXPECT_EQ(stored(c), "Ah 3d - - -");
}

TEST(PokerCombination, PairIndexesAndCounts)
{
    const CPokerCombination fullHouse = high('H', "Kc Kd Kh 5s 5c");
    EXPECT_EQ(fullHouse.firstPairIndex(), 0);
    // Indexes count places in the stored order Kh Kd Kc 5s 5c. The second and third kings also
    // match each other, but the second pair must be of another rank, so it starts at 3.
    EXPECT_EQ(fullHouse.secondPairIndex(), 3);
    // Ranks count from the deuce as 0, which makes the king 11 and the five 3.
    EXPECT_EQ(fullHouse.firstPairRank(), 11);
    EXPECT_EQ(fullHouse.secondPairRank(), 3);
    EXPECT_EQ(fullHouse.rankCount(11), 3);

    const CPokerCombination trips = high('H', "7c 7d 7h Ks 2c");
    // The king is stored ahead of the sevens, so the group starts at 1. The third seven does not
    // count as a second pair, hence the -1 below.
    EXPECT_EQ(trips.firstPairIndex(), 1);
    EXPECT_EQ(trips.secondPairIndex(), -1);
    EXPECT_EQ(trips.secondPairRank(), -1);

    // Four cards of different ranks and suits: index and rank both answer -1 when there is no
    // pair.
    const CPokerCombination none = high('H', "Ac Qd 9h 5s");
    EXPECT_EQ(none.firstPairIndex(), -1);
    EXPECT_EQ(none.firstPairRank(), -1);
    EXPECT_FALSE(none.isFlush());
    EXPECT_FALSE(none.isStraight());
}

TEST(PokerCombination, UnknownGameTypeFollowsStandardRules)
{
    const CPokerCombination c('?', 0, cards("Ts Js Qs Ks As"), true);
    // The unknown letter is kept as given, while the rules fall back to the standard high hand
    // without a low half.
    EXPECT_EQ(c.gameType(), '?');
    EXPECT_EQ(c.kind(), 9);
    EXPECT_EQ(c.kindOrder(), 0);
    EXPECT_EQ(c.lowCardCount(), 0);
}

TEST(PokerCombination, CardCodesOutsideTheDeckAreHandledSafely)
{
    // Codes a faulty peer could send: every operation keeps to its tables.
    const std::vector<std::int32_t> odd[] = {
        {1000, -7, 56, 55, 52},
        {INT_MAX, INT_MIN, -2, 0},
        {-100, -50, -2, -3, -4},
    };
    for (char gameType : std::string("HRDBEPK_Z"))
    {
        for (const std::vector<std::int32_t>& codes : odd)
        {
            // The lowest card is extreme too, so the rank taken from it is as far outside the deck
            // as the codes are.
            CPokerCombination c(gameType, INT_MAX);
            // Five codes are cut to four for badugi types, since one more than the limit would
            // make setCards throw before anything else is tried.
            const std::size_t n = std::min<std::size_t>(codes.size(), static_cast<std::size_t>(c.highCardCount()));
            c.setCards(std::vector<std::int32_t>(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(n)), 0);
            c.evaluateForHigh();
            // Comparing with an exact copy takes the comparison past the kinds to the cards
            // themselves. The results are discarded: the test asks that the calls return, not what
            // they answer.
            CPokerCombination other = c;
            (void)c.description();
            (void)c.winningCardsOrder();
            (void)c.combinationCards();
            (void)c.displayCards();
            try
            {
                (void)c.compare(other);
            }
            catch (const zad::base::ELogicError&)
            {
                // "Wrong card index" is the only error a pair claim without a pair may give.
            }
            // Of the types listed, 'E' and 'P' have a low half, with room for five. The rest have
            // a low count of 0 and are skipped.
            if (c.lowCardCount() >= static_cast<int>(n))
            {
                // A negative lowest card here, the opposite extreme to the one used for the high
                // half. These calls stand outside the try block, so an exception from the low half
                // fails the test.
                CPokerCombination l(gameType, -5);
                l.setCards(std::vector<std::int32_t>(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(n)), 0);
                l.evaluateForLow();
                (void)l.description();
                (void)l.displayCards();
                (void)l.compare(l);
            }
        }
    }
}

}  // namespace

}  // namespace zad_poker_combination_test
