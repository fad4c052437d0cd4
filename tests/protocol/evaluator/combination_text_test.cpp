/*
 * Checks the texts and card lists that a combination produces, and the mnemonic form from which
 * one can be rebuilt. Mnemonics are tested in layers: the letter for a kind, the raw parts that
 * parseMnemonic splits out, and the finished hand from fromMnemonic, which also judges whether
 * those parts are acceptable. The remaining tests compare the different card orders a hand offers,
 * including hands whose claimed kind does not match their cards. Expected cards are written as
 * text through cards_util.h.
 */
#include <gtest/gtest.h>

#include "base/exception.h"
#include "protocol/evaluator/combination_mnemonic.h"
#include "protocol/evaluator/poker_combination.h"
#include "protocol/records/cards_set.h"
#include "tests/protocol/evaluator/cards_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_combination_text_test
{

namespace
{

using Poker::CPokerCombination;
using namespace evaltest;

// The same cards can read differently by game. Ace to five is a straight for 'H', "high card Five"
// for 'R', where the ace is low and straights do not count, and "high card Ace" for 'D', where the
// ace is high.
TEST(CombinationText, Descriptions)
{
    struct Case
    {
        char gameType;
        bool forHigh;
        const char* cards;
        const char* text;
    };
    // The royal flush text ends in a comma and a space, and a hand without cards shows "#" for its
    // rank; both are part of the exact match. In the 'B' row, Ac and 2c share a suit, so the deuce
    // is left out and the four is the highest card.
    const Case cases[] = {
        {'H', true, "As Ks Qs Js Ts", "a royal flush, "},
        {'H', true, "Ks Qs Js Ts 9s", "a straight flush, Nine to King"},
        {'H', true, "Ah 5h 4h 3h 2h", "a straight flush, Ace to Five"},
        {'H', true, "Kc Kd Kh Ks 2c", "four of a kind, Kings"},
        {'H', true, "Kc Kd Kh 5s 5c", "a full house, Kings full of Fives"},
        {'H', true, "5c 5d 5h Ks Kc", "a full house, Fives full of Kings"},
        {'H', true, "As 9s 7s 4s 2s", "a flush, Ace high"},
        {'H', true, "Ad 5c 4h 3s 2d", "a straight, Ace to Five"},
        {'H', true, "Tc 9d 8h 7s 6c", "a straight, Six to Ten"},
        {'Z', true, "Ad 9c 8h 7s 6d", "a straight, Ace to Nine"},
        {'H', true, "7c 7d 7h Ks 2c", "three of a kind, Sevens"},
        {'H', true, "Kc Kd 5h 5s 2c", "two pair, Kings and Fives"},
        {'H', true, "6c 6d Ah 5s 2c", "a pair of Sixes"},
        {'H', true, "Ac Qd 9h 5s 2c", "high card Ace"},
        {'H', true, "", "high card #"},
        {'R', true, "Ad 5c 4h 3s 2d", "high card Five"},
        {'R', true, "Ac 2d", "high card Deuce"},
        {'R', true, "Ac", "high card Ace"},
        {'R', true, "Ac Ad", "a pair of Aces"},
        {'B', true, "Ac 2c 3d 4h", "high card Four"},
        {'E', true, "Ac 2c 3d 4h", "high card Four"},
        {'D', true, "7c 5d 4h 3s 2c", "high card Seven"},
        {'D', true, "Ad 5c 4h 3s 2d", "high card Ace"},
        {'P', false, "Ac 2d 3h 4s 8c", "high card Eight"},
        {'P', false, "", "high card #"},
        {'C', false, "Ad 5c 4h 3s 2d", "high card Five"},
    };
    for (const Case& k : cases)
    {
        const CPokerCombination c(k.gameType, 0, cards(k.cards), k.forHigh);
        EXPECT_EQ(str(c.description()), k.text) << k.gameType << " " << k.cards;
    }
}

// Takes every listed kind to its letter and back, then pins a few letters and the fallbacks at
// both ends.
TEST(CombinationText, MnemonicLettersRoundTrip)
{
    const std::int32_t kinds[] = {9,   8,   7,   6,    5,    4,    3,    2,    1,    0,   -1,  -2,  -3,
                                  -4,  -79, -86, -87,  -88,  -89,  -111, -110, -109, -108, -107, -106, -105,
                                  -104, -103, -102, -101, -100, -99, -98, -97, -96, -95, -94, -93};
    for (std::int32_t kind : kinds)
    {
        const char letter = CPokerCombination::mnemonicLetter(kind);
        // '0' is the letter for an unknown kind, and it reads back as kind 0. Without this check,
        // kind 0 would pass the round trip even if it had lost its own letter.
        EXPECT_NE(letter, '0') << kind;
        EXPECT_EQ(CPokerCombination::kindFromMnemonicLetter(letter), kind) << kind;
    }
    EXPECT_EQ(CPokerCombination::mnemonicLetter(9), 'A');
    EXPECT_EQ(CPokerCombination::mnemonicLetter(0), 'J');
    EXPECT_EQ(CPokerCombination::mnemonicLetter(-79), '1');
    EXPECT_EQ(CPokerCombination::mnemonicLetter(-111), 'P');
    EXPECT_EQ(CPokerCombination::mnemonicLetter(-97), '#');
    // -5 and 10 lie just outside the run from 9 down to -4, so these two lines catch a range check
    // that is off by one.
    EXPECT_EQ(CPokerCombination::mnemonicLetter(-5), '0');
    EXPECT_EQ(CPokerCombination::mnemonicLetter(10), '0');
    // A letter without a kind gives 0, the same as 'J', so the result alone does not tell an
    // unknown letter from a real high card. 0xE9 checks a value above the ASCII range.
    EXPECT_EQ(CPokerCombination::kindFromMnemonicLetter('O'), 0);
    EXPECT_EQ(CPokerCombination::kindFromMnemonicLetter('0'), 0);
    EXPECT_EQ(CPokerCombination::kindFromMnemonicLetter(0xE9), 0);
}

// Malformed input does not raise an error here: the result is an empty high hand of game 'H', and
// a caller has to look at the cards to notice.
TEST(CombinationText, FromMnemonic)
{
    struct Case
    {
        const char* text;
        std::int32_t kind;
        char gameType;
        bool lowHalf;
        // Five slots are listed whatever the game, with "-" for the unused ones, so a three-card
        // 'B' hand reads "Ac 4h 3d - -".
        const char* stored;
    };
    // Cards are stored from the highest code down, whatever order they were sent in. A -1 is
    // skipped, so "J.5,-1,6.H" keeps codes 5 and 6 and is stored as "3h 3d - - -", while a code
    // such as 60 or -2 empties the entire hand.
    const Case cases[] = {
        {"K.48,24,12,8,4.P.L", -1, 'P', true, "Ac 8c 5c 4c 3c"},
        {"A.51,47,43,39,35.H.H", 9, 'H', false, "As Ks Qs Js Ts"},
        {"A.35,39,43,47,51.O", 9, 'O', false, "As Ks Qs Js Ts"},
        {"P.20,12,8,4,0.D", -111, 'D', false, "7c 5c 4c 3c 2c"},
        {"1.48,12,8,4,0.R.H", -79, 'R', false, "Ac 5c 4c 3c 2c"},
        {"X.10,5,48.B", -88, 'B', false, "Ac 4h 3d - -"},
        {"J.48,44", 0, 'H', false, "Ac Kc - - -"},
        {"J.  8,4", 0, 'H', false, "4c 3c - - -"},
        {"J.48 .P.L", 0, 'H', false, "Ac - - - -"},
        {"J.5,-1,6.H", 0, 'H', false, "3h 3d - - -"},
        {"J.5;6;x.H", 0, 'H', false, "3h 3d - - -"},
        // Reading the cards stops at the first number that cannot be read.
        {"J.1,99999999999,3.H", 0, 'H', false, "2d - - - -"},
        // The kind is taken as sent, without a new classification.
        {"C.8,4.H", 7, 'H', false, "4c 3c - - -"},
        // Malformed texts give the empty 'H' combination.
        {"", 0, 'H', false, "- - - - -"},
        {"J.1,2", 0, 'H', false, "- - - - -"},
        {"J,51,47.H", 0, 'H', false, "- - - - -"},
        {"Jx51,47.H", 0, 'H', false, "- - - - -"},
        {"0.51,47.H", 0, 'H', false, "- - - - -"},
        {"O.51,47.H", 0, 'H', false, "- - - - -"},
        {" A.51,47,43", 0, 'H', false, "- - - - -"},
        {"J.60,1.H", 0, 'H', false, "- - - - -"},
        {"J.5,-2.H", 0, 'H', false, "- - - - -"},
        {"J.1,2.?", 0, 'H', false, "- - - - -"},
        {"J.1,2..L", 0, 'H', false, "- - - - -"},
        {"J.1,2.\xC3\xA9", 0, 'H', false, "- - - - -"},
    };
    for (const Case& k : cases)
    {
        const CPokerCombination c = CPokerCombination::fromMnemonic(k.text);
        EXPECT_EQ(c.kind(), k.kind) << k.text;
        EXPECT_EQ(c.gameType(), k.gameType) << k.text;
        EXPECT_EQ(c.isLowHalf(), k.lowHalf) << k.text;
        // The stored cards show whether a hand was accepted, since kind 0 and game 'H' also occur
        // for valid texts.
        EXPECT_EQ(stored(c), k.stored) << k.text;
    }
}

// Unlike malformed text, a well-formed mnemonic with more cards than the half can hold raises an
// ELogicError.
TEST(CombinationText, MnemonicWithTooManyCardsRaisesTheStoringError)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // The limit depends on game and half. 'H' has no low half, so three low cards already exceed
    // its limit of 0; 'B' holds four cards, so a fifth is too many; 'P' allows five in either
    // half, and its message names a single number.
    const Case cases[] = {
        {"J.1,2,3,4,5,6.H", "Combination size must be not more than 5 for high combination or 0 for low combination"},
        {"K.48,24,12.H.L", "Combination size must be not more than 5 for high combination or 0 for low combination"},
        {"J.1,2,3,4,5,6.P.L", "Combination size must be not more than 5"},
        {"J.1,2,3,4,5.B", "Combination size must be not more than 4 for high combination or 0 for low combination"},
    };
    for (const Case& k : cases)
    {
        try
        {
            (void)CPokerCombination::fromMnemonic(k.text);
            ADD_FAILURE() << "no error for " << k.text;
        }
        catch (const zad::base::ELogicError& e)
        {
            EXPECT_STREQ(e.what(), k.error) << k.text;
        }
    }
}

// parseMnemonic only splits the text. It returns '.' or 0xC3 as a game type, and fromMnemonic
// turns the same kind of text into the empty hand. Parts that are absent fall back to kind 0, no
// cards, game 'H' and the high half.
TEST(CombinationText, ParseMnemonicParts)
{
    struct Case
    {
        const char* text;
        std::int32_t kind;
        const char* cards;  // codes as text
        // Wider than a char, so the first byte of a two-byte UTF-8 character arrives as 195 and
        // not as a negative number.
        std::int32_t gameType;
        bool lowHalf;
    };
    const Case cases[] = {
        {"K.48,24,12,8,4.P.L", -1, "48 24 12 8 4", 'P', true},
        {"  K . 48,24.O.H", -1, "48 24", 'O', false},
        {"A.51.H.L", 9, "51", 'H', true},
        // The game type may be the separator itself; the half letter follows the next one.
        {"J.1,2..L", 0, "1 2", '.', true},
        {"J.1,2.", 0, "1 2", 'H', false},
        {"J", 0, "", 'H', false},
        {"", 0, "", 'H', false},
        {"Q:7:S:L", -107, "7", 'S', true},
        {"J.3.\xC3\xA9", 0, "3", 0xC3, false},
    };
    for (const Case& k : cases)
    {
        const Poker::CMnemonic parts = Poker::parseMnemonic(k.text);
        EXPECT_EQ(parts.kind, k.kind) << k.text;
        // Joins the codes into one text, so a mismatch prints the full list. The parentheses
        // around the conditional matter: without them the first code would be replaced by the
        // empty string.
        std::string codes;
        for (std::int32_t code : parts.cards)
            codes += (codes.empty() ? "" : " ") + std::to_string(code);
        EXPECT_EQ(codes, k.cards) << k.text;
        EXPECT_EQ(parts.gameType, k.gameType) << k.text;
        EXPECT_EQ(parts.lowHalf, k.lowHalf) << k.text;
    }
}

// Compares three views of one hand. The winning order puts the cards that make the combination
// first and fills up with missing cards, the combination cards leave the kickers out, and the
// display order goes by rank without the missing cards.
TEST(CombinationText, CardViews)
{
    struct Case
    {
        char gameType;
        bool forHigh;
        const char* cards;
        const char* winning;
        const char* combination;
        const char* display;
    };
    // For "Ah Kc Qd Qh 2s" the pair leads the winning order, "Qh Qd Ah Kc 2s", stands alone as the
    // combination, and returns to its place by rank in the display, "Ah Kc Qh Qd 2s". The ace of a
    // five-high straight goes last in the winning order for 'H' but first in its display, and for
    // 'R' it is the other way round.
    const Case cases[] = {
        {'H', true, "Ad 5c 4h 3s 2d", "5c 4h 3s 2d Ad", "5c 4h 3s 2d Ad", "Ad 5c 4h 3s 2d"},
        {'Z', true, "Ad 9c 8h 7s 6d", "9c 8h 7s 6d Ad", "9c 8h 7s 6d Ad", "Ad 9c 8h 7s 6d"},
        {'H', true, "Ah Kc Kd Kh Ks", "Ks Kh Kd Kc Ah", "Ks Kh Kd Kc", "Ah Ks Kh Kd Kc"},
        {'H', true, "Kc Kd Kh Ks 2c", "Ks Kh Kd Kc 2c", "Ks Kh Kd Kc", "Ks Kh Kd Kc 2c"},
        {'H', true, "Ah Kc Kd 2h 2s", "Kd Kc 2s 2h Ah", "Kd Kc 2s 2h", "Ah Kd Kc 2s 2h"},
        {'H', true, "Kc Kd Ah 2h 2s", "Kd Kc 2s 2h Ah", "Kd Kc 2s 2h", "Ah Kd Kc 2s 2h"},
        {'H', true, "Kc Kd 5h 5s 2c", "Kd Kc 5s 5h 2c", "Kd Kc 5s 5h", "Kd Kc 5s 5h 2c"},
        {'H', true, "Ah Kc Qd Qh 2s", "Qh Qd Ah Kc 2s", "Qh Qd", "Ah Kc Qh Qd 2s"},
        {'H', true, "Ah Ac Qd Jh 2s", "Ah Ac Qd Jh 2s", "Ah Ac", "Ah Ac Qd Jh 2s"},
        {'H', true, "Kc 7d 7h 7s 2c", "7s 7h 7d Kc 2c", "7s 7h 7d", "Kc 7s 7h 7d 2c"},
        {'H', true, "Kc Kd 5h 5s 5c", "5s 5h 5c Kd Kc", "5s 5h 5c Kd Kc", "Kd Kc 5s 5h 5c"},
        {'H', true, "Ac Qd 9h 5s 2c", "Ac Qd 9h 5s 2c", "Ac", "Ac Qd 9h 5s 2c"},
        {'H', true, "Ac 9d", "Ac 9d - - -", "Ac", "Ac 9d"},
        {'R', true, "Ad 5c 4h 3s 2d", "Ad 5c 4h 3s 2d", "Ad 5c 4h 3s 2d", "5c 4h 3s 2d Ad"},
        {'R', true, "Ac Ad", "Ad Ac - - -", "Ad Ac", "Ad Ac"},
        {'B', true, "Ac 2c 3d 4h", "4h 3d Ac -", "4h 3d Ac -", "4h 3d Ac"},
        {'P', false, "Ac 2d 3h 4s 8c", "Ac 8c 4s 3h 2d", "Ac 8c 4s 3h 2d", "8c 4s 3h 2d Ac"},
        {'P', true, "Ac 2d 3h 4s 8c", "Ac 8c 4s 3h 2d", "Ac", "Ac 8c 4s 3h 2d"},
        {'H', true, "", "- - - - -", "-", ""},
    };
    for (const Case& k : cases)
    {
        const CPokerCombination c(k.gameType, 0, cards(k.cards), k.forHigh);
        EXPECT_EQ(names(c.winningCardsOrder()), k.winning) << k.gameType << " " << k.cards;
        EXPECT_EQ(names(c.combinationCards().cards()), k.combination) << k.gameType << " " << k.cards;
        EXPECT_EQ(names(c.displayCards()), k.display) << k.gameType << " " << k.cards;
    }

    // A low-half combination of a game without a low half shows nothing.
    CPokerCombination noLow('H');
    noLow.evaluateForLow();
    // The lists have no entries at all, unlike the empty high hand in the table, whose winning
    // order is five missing cards.
    EXPECT_TRUE(noLow.cardsOfHalf().empty());
    EXPECT_TRUE(noLow.displayCards().empty());
    EXPECT_TRUE(noLow.winningCardsOrder().empty());
}

// Four queens sent as a full house, or two cards sent as a pair in a game with longer hands, must
// not make a view run past the cards of its half.
TEST(CombinationText, ViewsOfMnemonicHandsStayInsideTheirLists)
{
    // Kinds claimed by the server whatever the cards: the card views keep to the half's cards.
    const char* const texts[] = {"I.40,30,20,10.E", "I.9,8.E", "H.40,41,20,21,1.H", "C.40,41,42,43.B",
                                 "G.1,2,3.E",      "D.9,8.C", "F.48,20,16,12.E", "I.1,0.B"};
    for (const char* text : texts)
    {
        const CPokerCombination c = CPokerCombination::fromMnemonic(text);
        // The size of the half is the bound for all three views. The winning order only rearranges
        // the cards, so it has to match exactly; the other two may leave cards out.
        const std::size_t size = c.cardsOfHalf().size();
        EXPECT_EQ(c.winningCardsOrder().size(), size) << text;
        EXPECT_LE(c.combinationCards().cards().size(), size) << text;
        EXPECT_LE(c.displayCards().size(), size) << text;
        (void)c.description();
    }
}

TEST(CombinationText, ContainsCard)
{
    const CPokerCombination c = high('H', "Ac 9d");
    EXPECT_TRUE(c.containsCard(card("Ac")));
    EXPECT_TRUE(c.containsCard(card("9d")));
    EXPECT_FALSE(c.containsCard(card("9c")));
    // The hand has three unused slots that print as "-", the text for code -1, yet asking for -1
    // must not count them as a card.
    EXPECT_FALSE(c.containsCard(-1));
}

}  // namespace

}  // namespace zad_combination_text_test
