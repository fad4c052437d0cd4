/*
 * Checks CHandEvaluator from two sides: against tables of hands worked out beforehand, and against
 * a plain enumeration of the selections a game allows. Card text is turned into integer codes, an
 * evaluator is built with the own and board limits of the game type, and its answers come back as
 * CPokerCombination values whose kind, stored cards and half are compared. Asking for one kind
 * changes what the evaluator searches from then on, so tests that need a full search build a new
 * evaluator.
 */
#include "protocol/evaluator/hand_evaluator.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "tests/protocol/evaluator/cards_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hand_evaluator_test
{

namespace
{

using Poker::CHandEvaluator;
using Poker::CPokerCombination;
using namespace evaltest;

// How many own and board cards a five-card hand may take. In Hold'em the own figure is a ceiling,
// so zero, one or two own cards may play. In Omaha, 2 and 3 add up to exactly five, which leaves
// no choice of split.
struct Limits
{
    std::uint32_t own;
    std::uint32_t board;
};

// The limits the game parameters give per game type.
Limits limitsOf(char gameType)
{
    switch (gameType)
    {
    case 'H':
    case '6':
    case 'Z':
    case 'J':
        return {2, 5};
    case 'O':
    case 'P':
    case 'X':
    case 'G':
    case '[':
    case ']':
    case 'Y':
        return {2, 3};
    case 'S':
    case 'T':
    case 'R':
        return {7, 1};
    case 'B':
        return {4, 0};
    case '_':
    case 'a':
        return {5, 1};
    default:
        return {5, 0};
    }
}

// Builds the evaluator from card text with the limits of its game type. The closing 0 is the
// lowest card argument, so no short deck is asked for by the caller.
CHandEvaluator evaluator(char gameType, const std::string& own, const std::string& board = "")
{
    const Limits limits = limitsOf(gameType);
    return CHandEvaluator(gameType, cards(own), cards(board), limits.own, limits.board, 0);
}

// Counts by code, which tells own cards from board cards as long as no code is dealt twice. Empty
// places hold -1 and are skipped.
int ownCardsIn(const CPokerCombination& c, const std::vector<std::int32_t>& own)
{
    int count = 0;
    for (std::int32_t code : c.cards())
    {
        if (code != -1 && std::find(own.begin(), own.end(), code) != own.end())
            ++count;
    }
    return count;
}

struct BestCase
{
    char gameType;
    const char* own;
    const char* board;
    // Ordinary hands run from 0 (high card) through 4 (straight) to 9 (royal flush). Named lows
    // and badugi hands have negative kinds.
    std::int32_t highKind;
    // Stored order is descending by card code, not by pattern: two pair of aces and nines with a
    // king reads "Ad Ac Kc 9s 9h", the king standing between the pairs. A dash is an empty place.
    const char* highCards;
    std::int32_t lowKind;
    const char* lowCards;
};

TEST(HandEvaluator, BestHighAndLow)
{
    // Games without a low half expect kind 0 and five empty places for the low. A badugi's kind
    // tells its size: -89 is four cards, -88 three. For 'B', "Ac 2c 3d 4h" has two clubs, so one
    // must go; the ace is low and stays, leaving 4h 3d Ac. For 'E' the ace is high, so from "Ac 2c
    // 3d 4h 7s" the ace goes and 7s 4h 3d 2c make all four.
    const BestCase cases[] = {
        // Hold'em: any five of seven; two own cards alone.
        {'H', "Ah Kh", "Qh Jh Th 2c 3d", 9, "Ah Kh Qh Jh Th", 0, "- - - - -"},
        {'H', "7c 7d", "", 1, "7d 7c - - -", 0, "- - - - -"},
        {'H', "Ac 9d", "", 0, "Ac 9d - - -", 0, "- - - - -"},
        {'H', "2c 3d", "Ah Ks Qc Jd Td", 4, "Ah Ks Qc Jd Td", 0, "- - - - -"},
        // Omaha: exactly two own and three board cards. Four spades on the board and one own
        // spade make no flush; a pair on the board and two own kings make four of a kind.
        {'O', "As Kd Qc Jc", "9s 8s 7s 2s 2d", 1, "As Kd 9s 2s 2d", 0, "- - - - -"},
        {'O', "Kc Kd 3h 3s", "Ks Kh 2c 7d 8h", 7, "Ks Kh Kd Kc 8h", 0, "- - - - -"},
        {'O', "Ac Kc Qc Jc", "Tc 9c 2h 3h 4h", 0, "Ac Kc Tc 9c 4h", 0, "- - - - -"},
        {'O', "Ac Kc Qc Jc", "Tc 9c 8c 3h 4h", 8, "Qc Jc Tc 9c 8c", 0, "- - - - -"},
        {'O', "As Kd Qc Jc", "", 0, "As Kd - - -", 0, "- - - - -"},
        {'O', "As Ad Qc Jc", "", 1, "As Ad - - -", 0, "- - - - -"},
        // Omaha hi-lo: the low from two own and three board cards.
        {'P', "Ac 2d Kh Ks", "3c 4d 8h Qc Jd", 1, "Ks Kh Qc Jd 8h", -1, "Ac 8h 4d 3c 2d"},
        {'P', "Ac 2d Kh Ks", "3c 4d 5h Qc Jd", 4, "Ac 5h 4d 3c 2d", -4, "Ac 5h 4d 3c 2d"},
        // No qualifying low: the lowest of the unqualified candidates.
        {'P', "Ac 2d Kh Ks", "9c Td Jh Qc Qd", 4, "Ac Ks Qd Jh Td", 0, "Ac Jh Td 9c 2d"},
        // Stud: best five of seven; three cards hold three.
        {'S', "Ac Ad 9h 9s 2c 2d Kc", "", 2, "Ad Ac Kc 9s 9h", 0, "- - - - -"},
        {'S', "Ac Ad 9h", "", 1, "Ad Ac 9h - -", 0, "- - - - -"},
        {'T', "Ac 2d 3h 4s 8c Kc Kd", "", 1, "Ac Kd Kc 8c 4s", -1, "Ac 8c 4s 3h 2d"},
        // Razz: the best low of seven.
        {'R', "Kc Kd 5h 4s 3c 2c Ad", "", -79, "Ad 5h 4s 3c 2c", 0, "- - - - -"},
        // Badeucy: best badugi of four (aces high), deuce-to-seven low of all five.
        {'E', "Ac 2c 3d 4h 7s", "", -89, "7s 4h 3d 2c -", 0, "Ac 7s 4h 3d 2c"},
        {'E', "7c 5d 4h 3s 2c", "", -89, "5d 4h 3s 2c -", -111, "7c 5d 4h 3s 2c"},
        // Badacey: best badugi, ace-to-five low.
        {'C', "Ac 2c 3d 4h 5s", "", -89, "5s 4h 3d Ac -", -79, "Ac 5s 4h 3d 2c"},
        {'B', "Ac 2c 3d 4h", "", -88, "4h 3d Ac - -", 0, "- - - - -"},
        {'D', "7c 5d 4h 3s 2c", "", -111, "7c 5d 4h 3s 2c", 0, "- - - - -"},
        // No cards.
        {'H', "", "", 0, "- - - - -", 0, "- - - - -"},
        {'P', "", "", 0, "- - - - -", 0, "- - - - -"},
        {'B', "", "", 0, "- - - - -", 0, "- - - - -"},
        {'E', "", "", 0, "- - - - -", 0, "- - - - -"},
        {'R', "", "", 0, "- - - - -", 0, "- - - - -"},
    };
    for (const BestCase& k : cases)
    {
        // One evaluator answers both questions, so the low is also checked after a high search has
        // run on the same object.
        CHandEvaluator e = evaluator(k.gameType, k.own, k.board);
        const CPokerCombination best = e.bestHigh();
        EXPECT_EQ(best.kind(), k.highKind) << k.gameType << " [" << k.own << "] [" << k.board << "]";
        EXPECT_EQ(stored(best), k.highCards) << k.gameType << " [" << k.own << "] [" << k.board << "]";
        EXPECT_FALSE(best.isLowHalf());
        const CPokerCombination low = e.bestLow();
        EXPECT_EQ(low.kind(), k.lowKind) << k.gameType << " [" << k.own << "] [" << k.board << "]";
        EXPECT_EQ(stored(low), k.lowCards) << k.gameType << " [" << k.own << "] [" << k.board << "]";
        // The half is marked even where the game has no low and the combination is empty.
        EXPECT_TRUE(low.isLowHalf());
    }
}

TEST(HandEvaluator, EmptyHandsForEveryGameType)
{
    for (char gameType : std::string("HOPXGY[]SJTRDBEC^6KZQ\\_`aFIALMNUVW#"))
    {
        // The limits stay those of the game, with room for own cards, so the empty result comes
        // from the missing cards and not from a limit of zero.
        CHandEvaluator e(gameType, {}, {}, limitsOf(gameType).own, limitsOf(gameType).board, 0);
        const CPokerCombination high = e.bestHigh();
        EXPECT_TRUE(high.isEmpty()) << gameType;
        EXPECT_FALSE(high.isLowHalf()) << gameType;
        const CPokerCombination low = e.bestLow();
        EXPECT_TRUE(low.isEmpty()) << gameType;
        EXPECT_TRUE(low.isLowHalf()) << gameType;
    }
}

TEST(HandEvaluator, KeepsTheEarliestOfEqualHands)
{
    // Two equal straights: the one with the ten of diamonds (higher code) is met first.
    CHandEvaluator e = evaluator('H', "Tc Td", "Ah Ks Qc Jd 3s");
    // Both tens complete the same straight and suits do not part them in Hold'em, so a later equal
    // candidate must not replace the one already found.
    const CPokerCombination best = e.bestHigh();
    EXPECT_EQ(stored(best), "Ah Ks Qc Jd Td");
    // The board plays: the best five are on the board, whatever the own cards.
    CHandEvaluator board = evaluator('H', "2c 3d", "As Ks Qs Js Ts");
    EXPECT_EQ(stored(board.bestHigh()), "As Ks Qs Js Ts");
}

TEST(HandEvaluator, CardCountLimit)
{
    std::vector<std::int32_t> own;
    std::vector<std::int32_t> board;
    for (std::int32_t code = 0; code < 2; ++code)
        own.push_back(code * 4);
    // Codes are rank times four plus suit, with rank 0 the deuce. The own cards are 2c and 3c; the
    // board takes 4c up to Ac (codes 8 to 48) and then 2d to 6d (1 to 17), sixteen different
    // cards.
    for (std::int32_t code = 2; code < 18; ++code)
        board.push_back(code < 13 ? code * 4 : (code - 13) * 4 + 1);
    // 18 cards are accepted.
    CHandEvaluator accepted('H', own, board, 2, 5, 0);
    // The board holds Tc to Ac, so five board cards alone make the royal flush.
    EXPECT_EQ(accepted.bestHigh().kind(), 9);
    board.push_back(51);
    // The exception is caught by hand because its text is compared too; ADD_FAILURE is reached
    // when the constructor returns normally.
    try
    {
        CHandEvaluator refused('H', own, board, 2, 5, 0);
        ADD_FAILURE() << "19 cards accepted";
    }
    catch (const zad::base::EInvalidArgument& e)
    {
        EXPECT_STREQ(e.what(), "Invalid cards sets for evaluate.");
    }
    // Nineteen own cards with an empty board are refused as well: the limit is on the sum of both
    // sets.
    EXPECT_THROW(CHandEvaluator('H', std::vector<std::int32_t>(19, 0), {}, 2, 5, 0), zad::base::EInvalidArgument);
}

TEST(HandEvaluator, AllCombinationsOfOneKind)
{
    // With an own limit of 2 and no board, each candidate is two cards. Four cards give six
    // candidates, and two of them are pairs.
    CHandEvaluator pairs('F', cards("As Ah Ks Kc"), {}, 2, 0, 0);
    const std::vector<CPokerCombination> found = pairs.allCombinationsOfKind(1);
    // A fatal check, since the next lines index the list.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(stored(found[0]), "As Ah - - -");
    EXPECT_EQ(stored(found[1]), "Ks Kc - - -");
    // The kind stays requested: a later bestHigh tests only pairs.
    EXPECT_EQ(pairs.bestHigh().kind(), 1);

    const std::vector<std::int32_t> thirteen = cards("As Ah Ad Ks Kh 9s 8s 7s 6s 5c 4c 3c 2c");
    struct Case
    {
        std::int32_t kind;
        // Sets the size of the candidates, so a pair asked for with limit 2 is counted without
        // kickers.
        std::uint32_t ownLimit;
        std::size_t count;
    };
    const Case cases[] = {
        {1, 2, 4},   // AA three ways, KK once
        {3, 3, 1},   // AAA
        {2, 4, 3},   // each pair of aces with the kings
        {8, 5, 0},   // no straight flush
        {4, 5, 7},   // 9 down to 5, 8 to 4, 7 to 3, 6 to 2, three wheels
    };
    for (const Case& k : cases)
    {
        // A new evaluator for each row, because a requested kind would carry over to the next one.
        CHandEvaluator e('F', thirteen, {}, k.ownLimit, 0, 0);
        const std::vector<CPokerCombination> list = e.allCombinationsOfKind(k.kind);
        EXPECT_EQ(list.size(), k.count) << k.kind;
        for (const CPokerCombination& c : list)
            EXPECT_EQ(c.kind(), k.kind);
    }
    // Six spades give six five-card flushes.
    CHandEvaluator flushes('F', thirteen, {}, 5, 0, 0);
    // The spades are A K 9 8 7 6, and leaving out one of the six at a time gives six hands.
    EXPECT_EQ(flushes.allCombinationsOfKind(5).size(), 6u);
}

// Every selection the rules allow, classified by hand.
std::vector<CPokerCombination> allSelections(char gameType, const std::vector<std::int32_t>& own,
                                             const std::vector<std::int32_t>& board, int ownTake, int boardTake)
{
    // Pairs each own subset of the wanted size with each board subset. Omaha's two of four and
    // three of five give 6 * 10 = 60 hands, classified one by one without the evaluator's search.
    std::vector<CPokerCombination> result;
    const auto choose = [](const std::vector<std::int32_t>& from, int take) {
        std::vector<std::vector<std::int32_t>> subsets;
        const int n = static_cast<int>(from.size());
        // Each bit of the mask stands for one card: mask 5 (binary 101) picks the first and third.
        // For take 0 the mask 0 yields one empty subset, which Hold'em needs so that the board
        // alone still forms a hand.
        for (int mask = 0; mask < (1 << n); ++mask)
        {
            if (__builtin_popcount(static_cast<unsigned>(mask)) != take)
                continue;
            std::vector<std::int32_t> subset;
            for (int i = 0; i < n; ++i)
                if (mask & (1 << i))
                    subset.push_back(from[static_cast<std::size_t>(i)]);
            subsets.push_back(subset);
        }
        return subsets;
    };
    for (const auto& o : choose(own, ownTake))
        for (const auto& b : choose(board, boardTake))
        {
            std::vector<std::int32_t> hand = o;
            hand.insert(hand.end(), b.begin(), b.end());
            result.emplace_back(gameType, 0, hand, true);
        }
    return result;
}

TEST(HandEvaluator, NoSelectionBeatsBestHighOnRandomDeals)
{
    // A fixed seed, so a failing deal number can be met again on the same standard library.
    std::mt19937 random(20240611);
    for (int deal = 0; deal < 300; ++deal)
    {
        std::vector<std::int32_t> deck(52);
        for (std::int32_t i = 0; i < 52; ++i)
            deck[static_cast<std::size_t>(i)] = i;
        std::shuffle(deck.begin(), deck.end(), random);
        const bool omaha = deal % 2 == 1;
        // Even deals are Hold'em; odd ones alternate between 'O' (1, 5, 9) and 'P' (3, 7, 11).
        const char gameType = omaha ? (deal % 4 == 1 ? 'O' : 'P') : 'H';
        const std::size_t ownCount = omaha ? 4 : 2;
        const std::vector<std::int32_t> own(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(ownCount));
        // The board starts at place 10, past the at most four own cards, so the two sets share no
        // card.
        const std::vector<std::int32_t> board(deck.begin() + 10, deck.begin() + 15);

        CHandEvaluator e(gameType, own, board, 2, omaha ? 3 : 5, 0);
        const CPokerCombination best = e.bestHigh();
        std::vector<CPokerCombination> selections;
        if (omaha)
        {
            selections = allSelections(gameType, own, board, 2, 3);
            EXPECT_EQ(ownCardsIn(best, own), 2) << "deal " << deal;
        }
        else
        {
            // The three splits give 1 + 2 * 5 + 10 = 21 hands, which is every five of seven.
            for (int take = 0; take <= 2; ++take)
            {
                std::vector<CPokerCombination> some = allSelections(gameType, own, board, take, 5 - take);
                selections.insert(selections.end(), some.begin(), some.end());
            }
        }
        // The comparison below would also pass for a result stronger than the deal can make.
        // Requiring one equal selection rules that out.
        bool matched = false;
        for (const CPokerCombination& s : selections)
        {
            EXPECT_LE(s.compare(best), 0) << "deal " << deal << ": [" << stored(s) << "] above [" << stored(best) << "]";
            matched = matched || s.compare(best) == 0;
        }
        EXPECT_TRUE(matched) << "deal " << deal;

        if (gameType == 'P')
        {
            const CPokerCombination low = e.bestLow();
            EXPECT_EQ(ownCardsIn(low, own), 2) << "deal " << deal;
            for (const auto& o : allSelections(gameType, own, board, 2, 3))
            {
                std::vector<std::int32_t> hand(o.cards().begin(), o.cards().end());
                // The selections were classified as highs, so their cards are taken out and
                // classified again for the low half.
                const CPokerCombination candidate(gameType, 0, hand, false);
                // For lows the better hand compares smaller, so the sign is the reverse of the
                // check on the high.
                EXPECT_GE(candidate.compare(low), 0) << "deal " << deal;
            }
        }
    }
}

}  // namespace

}  // namespace zad_hand_evaluator_test
