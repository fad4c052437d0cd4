// The evaluator ranks candidates by a number first and classifies only the best of them; it
// must give exactly what the plain search over every candidate gives: the same kind, the same
// cards in the same order, the same verdict against other hands, for every game type.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "protocol/evaluator/hand_evaluator.h"
#include "tests/protocol/evaluator/cards_util.h"

namespace Poker
{
struct HandEvaluatorTestAccess
{
    static void usePlainSearch(CHandEvaluator& e) { e.m_rankKeys = false; }
};
}  // namespace Poker

namespace
{

using Poker::CHandEvaluator;
using Poker::CPokerCombination;
using Poker::HandEvaluatorTestAccess;

const std::string kGameTypes = "HOPXGY[]SJTRDBEC^6KZQ\\_`aFIALMNUVW#";

struct Limits
{
    std::uint32_t own;
    std::uint32_t board;
    std::size_t ownDealt;
    std::size_t boardDealt;
};

// The limits of the game parameters and the usual deal per game type.
Limits limitsOf(char gameType)
{
    switch (gameType)
    {
    case 'H':
    case '6':
    case 'Z':
    case 'J':
        return {2, 5, 2, 5};
    case 'O':
    case 'P':
    case 'X':
    case 'G':
    case '[':
    case ']':
    case 'Y':
        return {2, 3, gameType == ']' || gameType == '[' ? 6u : 4u, 5};
    case 'S':
    case 'T':
    case 'R':
        return {7, 1, 7, 0};
    case 'B':
        return {4, 0, 4, 0};
    case '_':
    case 'a':
        return {5, 1, 5, 1};
    case 'F':
    case 'I':
    case 'L':
    case 'M':
    case 'N':
    case 'U':
        return {5, 0, 13, 0};
    default:
        return {5, 0, 5, 0};
    }
}

struct Outcome
{
    std::int32_t kind;
    std::array<std::int32_t, CPokerCombination::kCardCount> cards;
    bool lowHalf;

    bool operator==(const Outcome& o) const { return kind == o.kind && cards == o.cards && lowHalf == o.lowHalf; }
};

Outcome outcomeOf(const CPokerCombination& c)
{
    return {c.kind(), c.cards(), c.isLowHalf()};
}

std::string describe(const Outcome& o)
{
    std::string text = std::to_string(o.kind) + " [";
    for (std::int32_t code : o.cards) text += evaltest::cardName(code) + " ";
    return text + "]";
}

struct Deal
{
    char gameType;
    std::vector<std::int32_t> own;
    std::vector<std::int32_t> board;
    Limits limits;
    std::int32_t lowestCard;
};

std::string describe(const Deal& d)
{
    std::string text = std::string(1, d.gameType) + " own [";
    for (std::int32_t code : d.own) text += evaltest::cardName(code) + " ";
    text += "] board [";
    for (std::int32_t code : d.board) text += evaltest::cardName(code) + " ";
    return text + "] lowest " + std::to_string(d.lowestCard);
}

// Mostly the usual deal; sometimes fewer cards, a short deck's lowest card, or the odd code a
// peer might send (a missing card, a code past the deck, a card twice).
Deal randomDeal(std::mt19937& random, char gameType)
{
    Deal d{gameType, {}, {}, limitsOf(gameType), 0};
    // Short decks deal from their lowest card: straights, trips and flushes meet far more often.
    const std::string sixUp = "6ZK\\_";
    const std::int32_t lowest = sixUp.find(gameType) != std::string::npos ? 16 : (gameType == 'Q' ? 20 : 0);
    std::vector<std::int32_t> deck;
    for (std::int32_t i = lowest; i < 52; ++i) deck.push_back(i);
    std::shuffle(deck.begin(), deck.end(), random);
    std::size_t ownCount = d.limits.ownDealt;
    std::size_t boardCount = d.limits.boardDealt;
    const unsigned variant = random() % 20;
    if (variant == 0)
        ownCount = random() % (ownCount + 1);
    if (variant == 1)
        boardCount = random() % 6;
    if (variant == 2)
        d.lowestCard = static_cast<std::int32_t>(4 * (random() % 6));
    std::size_t next = 0;
    for (std::size_t i = 0; i < ownCount; ++i) d.own.push_back(deck[next++]);
    for (std::size_t i = 0; i < boardCount; ++i) d.board.push_back(deck[next++]);
    if (variant == 3 && !d.own.empty())
    {
        const std::int32_t odd[] = {-1, 52, 60, d.own.front()};
        d.own.back() = odd[random() % 4];
    }
    return d;
}

struct Results
{
    Outcome high;
    Outcome low;
    CPokerCombination highHand;
    CPokerCombination lowHand;
};

Results evaluate(const Deal& d, bool plain)
{
    CHandEvaluator e(d.gameType, d.own, d.board, d.limits.own, d.limits.board, d.lowestCard);
    if (plain)
        HandEvaluatorTestAccess::usePlainSearch(e);
    const CPokerCombination high = e.bestHigh();
    const CPokerCombination low = e.bestLow();
    return {outcomeOf(high), outcomeOf(low), high, low};
}

TEST(HandEvaluatorRankedSearch, SameResultsAsThePlainSearchForEveryGameType)
{
    std::mt19937 random(20240612);
    for (char gameType : kGameTypes)
    {
        SCOPED_TRACE(std::string("game type ") + gameType);
        std::vector<Results> plainResults;
        std::vector<Results> rankedResults;
        // Thirteen-card hands have over a thousand candidates each: fewer deals.
        const int deals = limitsOf(gameType).ownDealt > 7 ? 40 : 300;
        for (int deal = 0; deal < deals; ++deal)
        {
            const Deal d = randomDeal(random, gameType);
            Results plain = evaluate(d, true);
            Results ranked = evaluate(d, false);
            ASSERT_EQ(ranked.high, plain.high) << describe(d) << ": " << describe(ranked.high) << " against "
                                               << describe(plain.high);
            ASSERT_EQ(ranked.low, plain.low) << describe(d) << ": " << describe(ranked.low) << " against "
                                             << describe(plain.low);
            plainResults.push_back(std::move(plain));
            rankedResults.push_back(std::move(ranked));
        }
        // The verdicts between the deals' hands agree as well.
        for (std::size_t i = 1; i < plainResults.size(); ++i)
        {
            const Results& a = plainResults[i - 1];
            const Results& b = plainResults[i];
            const Results& ra = rankedResults[i - 1];
            const Results& rb = rankedResults[i];
            ASSERT_EQ(ra.highHand.compare(rb.highHand), a.highHand.compare(b.highHand)) << i;
            ASSERT_EQ(ra.lowHand.compare(rb.lowHand), a.lowHand.compare(b.lowHand)) << i;
        }
    }
}

// Hands where the game's kind order decides, or where several candidates share the best ranks
// and only suits (or the search order) tell them apart.
TEST(HandEvaluatorRankedSearch, KindOrdersAndTiesOfRanksKeepThePlainChoice)
{
    struct Case
    {
        char gameType;
        const char* own;
        const char* board;
    };
    const Case cases[] = {
        {'H', "2c 3d", "As Ah Ad Ac Kd"},      // four aces, kickers of one rank on both sides
        {'H', "Kc Kd", "Ks Kh 7c 7d 7h"},      // quads with a choice of sevens
        {'H', "2c 3d", "9s 9h 5c 5d 5h"},      // the board plays
        {'K', "Ac Ad", "As Ah Kd Kc Kh"},      // suit order decides between the aces and kings
        {'_', "Ac Ad Kc Kd 7s", "7h"},         // suit order of its own, a short deck
        {'6', "Ac 9d", "8c 7h 6s Ts Jd"},      // straights of a short deck
        {'6', "9c 9d", "9h Tc Jd Qs Kh"},      // three of a kind over the straight in a short deck
        {'H', "9c 9d", "9h Tc Jd Qs Kh"},      // and under it in a full deck
        {'P', "Ac 2d 2c 3h", "4s 5d 6h Kc Kd"},  // two equal lows
        {']', "Ac 2d 2c 3h 4d 5c", "4s 5d 6h Kc Kd"},
    };
    for (const Case& c : cases)
    {
        const Deal d{c.gameType, evaltest::cards(c.own), evaltest::cards(c.board), limitsOf(c.gameType), 0};
        SCOPED_TRACE(describe(d));
        const Results plain = evaluate(d, true);
        const Results ranked = evaluate(d, false);
        EXPECT_EQ(ranked.high, plain.high) << describe(ranked.high) << " against " << describe(plain.high);
        EXPECT_EQ(ranked.low, plain.low) << describe(ranked.low) << " against " << describe(plain.low);
    }
}

}  // namespace
