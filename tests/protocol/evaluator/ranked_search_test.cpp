// The evaluator ranks candidates by a number first and classifies only the best of them; it
// must give exactly what the plain search over every candidate gives: the same kind, the same
// cards in the same order, the same verdict against other hands, for every game type.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/exception.h"
#include "protocol/evaluator/hand_evaluator.h"
#include "tests/protocol/evaluator/cards_util.h"
#include "tests/protocol/evaluator/random_deals.h"

namespace Poker
{
struct HandEvaluatorTestAccess
{
    static void usePlainSearch(CHandEvaluator& e) { e.usePlainSearch(); }
};
}  // namespace Poker

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_ranked_search_test
{

namespace
{

using Poker::CHandEvaluator;
using Poker::CPokerCombination;
using Poker::HandEvaluatorTestAccess;
using namespace evaltest;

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
        {'P', "Ac 4d 4c 5h", "2s 3d 3h Kc Kd"},  // one low in four pairs of suits
        {'P', "2c 2d 3c 3d", "4s 5d 6h 7c 8d"},  // lows of every rank at once
        {'P', "Ac Ad Kc Kd", "As Ah 9c Tc Jd"},  // no low: the aces past the first count high
        {'P', "Ac Ad 2c 3c", "Ah 9d Tc Kh Qs"},  // no low, an ace among high cards
        {'P', "Ac Kd 7c 7d", "2s 3d 9h Tc Jd"},  // no low: two low cards on the board
        {'P', "Ac 2d 7c 7d", "Ah 2s 3d 4h 5c"},  // the board's low beside paired own cards
        {'P', "Kc Kd Qc Qd", "Ks Kh 9c 9d 2h"},  // no five of a suit can be made
        {']', "Ac 2d 2c 3h 4d 5c", "4s 5d 6h Kc Kd"},
        {'H', "As 2s", "3s 4s 5s Ks Qs"},      // the ace plays low in a straight flush beside a flush
        {'H', "Kc Kd", "Ks 7h 7c 7d 2h"},      // two threes of a kind: a pair is taken of the lower
        {'H', "Ah Kh", "Qh Jh 9h 8h Th"},      // six cards of one suit
        {'H', "2c 2d", "3c 3d 4c 4d Ah"},      // three pairs, the kicker from the lowest
        {'F', "As Ks Qs Js 9s Ah Kh Ad Kd 2c 3c 4c 5c", ""},  // thirteen cards
        {'6', "Ac 6d", "7c 8h 9s 2s 3d"},      // cards below a short deck's lowest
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

// Seven cards of a few ranks and suits: flushes beside pairs, straights with a rank twice, two
// threes of a kind, three pairs, four of a kind with a paired kicker; the hands where several
// fives share the best ranks. Thirteen cards of the Chinese games as well.
TEST(HandEvaluatorRankedSearch, CrowdedRanksAndSuitsKeepThePlainChoice)
{
    std::mt19937 random(94);
    for (char gameType : std::string("HSJ6ZF"))
    {
        SCOPED_TRACE(std::string("game type ") + gameType);
        const Limits limits = limitsOf(gameType);
        const std::size_t dealt = limits.ownDealt + limits.boardDealt;
        const int lowestRank = gameType == '6' || gameType == 'Z' ? 4 : 0;
        for (int deal = 0; deal < 400; ++deal)
        {
            // A narrow deck: a run of ranks (sometimes with the ace) in one to four suits.
            std::vector<std::int32_t> deck;
            while (deck.size() < dealt)
            {
                deck.clear();
                const int suits = 1 + static_cast<int>(random() % 4);
                const int width = 5 + static_cast<int>(random() % 4);
                const int first = lowestRank + static_cast<int>(random() % static_cast<unsigned>(13 - lowestRank - width + 1));
                const bool ace = random() % 3 == 0;
                const unsigned suitBase = random() % 4;
                for (int rank = first; rank < first + width; ++rank)
                    for (int s = 0; s < suits; ++s) deck.push_back(rank * 4 + static_cast<int>((suitBase + s) % 4));
                if (ace && first + width <= 12)
                    for (int s = 0; s < suits; ++s) deck.push_back(12 * 4 + static_cast<int>((suitBase + s) % 4));
            }
            std::shuffle(deck.begin(), deck.end(), random);
            const Deal d{gameType,
                         std::vector<std::int32_t>(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(limits.ownDealt)),
                         std::vector<std::int32_t>(deck.begin() + static_cast<std::ptrdiff_t>(limits.ownDealt),
                                                   deck.begin() + static_cast<std::ptrdiff_t>(dealt)),
                         limits, 0};
            const Results plain = evaluate(d, true);
            const Results ranked = evaluate(d, false);
            ASSERT_EQ(ranked.high, plain.high) << describe(d) << ": " << describe(ranked.high) << " against "
                                               << describe(plain.high);
            ASSERT_EQ(ranked.low, plain.low) << describe(d);
        }
    }
}

// A card held twice (an own card that the board shows as well, a code sent twice): the ranked
// search serves it by table places instead of codes, with the plain choice.
TEST(HandEvaluatorRankedSearch, ACardTwiceKeepsThePlainChoice)
{
    std::mt19937 random(9494);
    for (char gameType : std::string("HPOG]S"))
    {
        SCOPED_TRACE(std::string("game type ") + gameType);
        for (int deal = 0; deal < 300; ++deal)
        {
            Deal d = randomDeal(random, gameType);
            std::vector<std::int32_t>& from = d.board.empty() ? d.own : d.board;
            if (d.own.empty() || from.size() < 2)
                continue;
            d.own[random() % d.own.size()] = from[random() % from.size()];
            if (d.board.empty())
                d.own.back() = d.own.front();
            const Results plain = evaluate(d, true);
            const Results ranked = evaluate(d, false);
            ASSERT_EQ(ranked.high, plain.high) << describe(d) << ": " << describe(ranked.high) << " against "
                                               << describe(plain.high);
            ASSERT_EQ(ranked.low, plain.low) << describe(d) << ": " << describe(ranked.low) << " against "
                                             << describe(plain.low);
        }
    }
}

// Seven cards with one odd code in any place: a missing card, codes below or past the deck,
// codes whose six low bits name a card of the deck (the seven-card tables read by those bits
// before the codes are checked), a card twice. Each keeps the plain choice.
TEST(HandEvaluatorRankedSearch, SevenCardsWithAnOddCodeKeepThePlainChoice)
{
    const std::vector<std::int32_t> seven = evaltest::cards("Ah Kh Qh Jh 9h 9c 2d");
    const std::int32_t odd[] = {-1, -5, -64, -1000, 52, 63, 64, 64 + 9 * 4, 1000, seven[3]};
    for (char gameType : std::string("HS"))
    {
        const Limits limits = limitsOf(gameType);
        for (std::size_t place = 0; place < seven.size(); ++place)
        {
            for (std::int32_t code : odd)
            {
                if (code == seven[place])
                    continue;
                std::vector<std::int32_t> cards = seven;
                cards[place] = code;
                const auto split = cards.begin() + static_cast<std::ptrdiff_t>(limits.ownDealt);
                const Deal d{gameType, {cards.begin(), split}, {split, cards.end()}, limits, 0};
                const Results plain = evaluate(d, true);
                const Results ranked = evaluate(d, false);
                EXPECT_EQ(ranked.high, plain.high) << describe(d) << ": " << describe(ranked.high) << " against "
                                                   << describe(plain.high);
                EXPECT_EQ(ranked.low, plain.low) << describe(d);
            }
        }
    }
}

// Seven cards with several odd codes at once, where checks that count cards could be fooled by
// one odd code cancelling another: codes past the deck together (the seven-card tables read each
// by its six low bits), one card three or four times, a card twice beside a code past the deck.
TEST(HandEvaluatorRankedSearch, SevenCardsWithSeveralOddCodesKeepThePlainChoice)
{
    const std::vector<std::int32_t> seven = evaltest::cards("Ah Kh Qh Jh 9h 9c 2d");
    const struct
    {
        std::vector<std::size_t> places;
        std::vector<std::int32_t> codes;
    } cases[] = {
        {{0, 1}, {52, 53}},
        {{2, 5, 6}, {52, 53, 54}},
        {{0, 1, 2, 3}, {52, 53, 54, 55}},
        {{4, 6}, {63, 63}},
        {{1, 2}, {seven[0], seven[0]}},
        {{1, 2, 6}, {seven[0], seven[0], seven[0]}},
        {{3, 4}, {seven[5], 60}},
        {{0, 6}, {64 + seven[1], seven[1] - 64}},
    };
    for (char gameType : std::string("HS"))
    {
        const Limits limits = limitsOf(gameType);
        for (const auto& c : cases)
        {
            std::vector<std::int32_t> cards = seven;
            for (std::size_t i = 0; i < c.places.size(); ++i) cards[c.places[i]] = c.codes[i];
            const auto split = cards.begin() + static_cast<std::ptrdiff_t>(limits.ownDealt);
            const Deal d{gameType, {cards.begin(), split}, {split, cards.end()}, limits, 0};
            const Results plain = evaluate(d, true);
            const Results ranked = evaluate(d, false);
            EXPECT_EQ(ranked.high, plain.high) << describe(d) << ": " << describe(ranked.high) << " against "
                                               << describe(plain.high);
            EXPECT_EQ(ranked.low, plain.low) << describe(d);
        }
    }
}

// Every count of ranks seven Hold'em cards can hold (49,205 of them, no five of a suit): the
// ranked search's table of counts against the plain search.
TEST(HandEvaluatorRankedSearch, EverySevenCardCountOfRanksKeepsThePlainChoice)
{
    int counts[13] = {};
    long hands = 0;
    // Counts of ranks 0-12 summing to seven, each at most four, in turn.
    const auto visit = [&](const auto& self, int rank, int left) -> void {
        if (rank == 13)
        {
            if (left != 0)
                return;
            std::vector<std::int32_t> cards;
            for (int r = 0; r < 13; ++r)
                for (int c = 0; c < counts[r]; ++c)
                    cards.push_back(r * 4 + static_cast<int>(cards.size() % 4));
            const Deal d{'H', {cards[0], cards[1]}, {cards.begin() + 2, cards.end()}, limitsOf('H'), 0};
            ++hands;
            const Results plain = evaluate(d, true);
            const Results ranked = evaluate(d, false);
            ASSERT_EQ(ranked.high, plain.high) << describe(d) << ": " << describe(ranked.high) << " against "
                                               << describe(plain.high);
            return;
        }
        for (int c = 0; c <= 4 && c <= left; ++c)
        {
            counts[rank] = c;
            self(self, rank + 1, left - c);
            if (testing::Test::HasFatalFailure())
                return;
        }
        counts[rank] = 0;
    };
    visit(visit, 0, 7);
    EXPECT_EQ(hands, 49205);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The best high's strength alone (bestHighStrength())

std::optional<std::uint32_t> strengthOf(const Deal& d, bool plain)
{
    CHandEvaluator e(d.gameType, d.own, d.board, d.limits.own, d.limits.board, d.lowestCard);
    if (plain)
        HandEvaluatorTestAccess::usePlainSearch(e);
    return e.bestHighStrength();
}

std::string describe(const std::optional<std::uint32_t>& strength)
{
    return strength ? std::to_string(*strength) : std::string("none");
}

int sign(std::uint32_t a, std::uint32_t b)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}

// The seven-card tables give the number the plain search's best high has (whose cards are
// ranked by the search's own key), and of two deals of a game type and deck the greater number
// is the better best high, as compare() tells; equal numbers are hands that only suits part.
TEST(HandEvaluatorStrength, TheNumberOfThePlainSearchsBestHighOrderingDealsAsCompareDoes)
{
    std::mt19937 random(31337);
    for (char gameType : kGameTypes)
    {
        SCOPED_TRACE(std::string("game type ") + gameType);
        const Limits limits = limitsOf(gameType);
        // Seven-card deals take the tables: enough of them for a few dozen flushes.
        const int deals = limits.ownDealt > 7 ? 20 : (limits.ownDealt + limits.boardDealt == 7 ? 3000 : 200);
        std::optional<Deal> previous;
        std::optional<std::uint32_t> previousStrength;
        for (int deal = 0; deal < deals; ++deal)
        {
            const Deal d = randomDeal(random, gameType);
            const std::optional<std::uint32_t> ranked = strengthOf(d, false);
            ASSERT_EQ(ranked, strengthOf(d, true)) << describe(d) << ": " << describe(ranked);
            if (ranked && previousStrength && previous->lowestCard == d.lowestCard)
            {
                const CPokerCombination a = evaluate(*previous, false).highHand;
                const CPokerCombination b = evaluate(d, false).highHand;
                const int verdict = a.compare(b);
                if (*previousStrength == *ranked)
                {
                    ASSERT_TRUE(verdict == 0 || a.suitOrder() != 0) << describe(*previous) << " against " << describe(d);
                }
                else
                {
                    ASSERT_EQ(verdict, sign(*previousStrength, *ranked)) << describe(*previous) << " against " << describe(d);
                }
            }
            previous = d;
            previousStrength = ranked;
        }
    }
}

// Hold'em hands of every kind, each better than the one before; the same hand in other suits
// has the same number.
TEST(HandEvaluatorStrength, HoldemHandsInOrder)
{
    const struct
    {
        const char* own;
        const char* board;
    } hands[] = {
        {"7c 2d", "9h Js 4c 3d Kh"},   // high card King
        {"7c 2d", "9h Js 4c 8d Kh"},   // high card King, a better kicker
        {"2c 2d", "9h Js 4c 3d Kh"},   // a pair of deuces
        {"Ac Ad", "9h Js 4c 3d Kh"},   // a pair of aces
        {"Ac Ad", "9h Js 4c 4d Kh"},   // aces up
        {"4h 4s", "9h Js 4c 3d Kh"},   // three fours
        {"Ac 2d", "3h 4s 5c 9d Kh"},   // the wheel
        {"Tc 9d", "8h 7s 6c 2d 2h"},   // ten high straight
        {"Ac Kd", "Qh Js Tc 2d 2h"},   // ace high straight
        {"2h 7h", "9h Jh 4h 3d Kc"},   // king high flush
        {"2h 2s", "2c 9d 9h Js 4c"},   // deuces full
        {"2h 2s", "2c 2d 9h Js 4c"},   // four deuces
        {"Ah 2h", "3h 4h 5h Kd Kc"},   // a straight flush to the five
        {"Ah Kh", "Qh Jh Th 9h 2c"},   // a royal flush
    };
    std::optional<std::uint32_t> before;
    for (const auto& hand : hands)
    {
        SCOPED_TRACE(std::string(hand.own) + " " + hand.board);
        CHandEvaluator e('H', evaltest::cards(hand.own), evaltest::cards(hand.board), 2, 5, 0);
        const std::optional<std::uint32_t> strength = e.bestHighStrength();
        ASSERT_TRUE(strength.has_value());
        if (before)
        {
            EXPECT_GT(*strength, *before);
        }
        before = strength;
    }
    CHandEvaluator aces('H', evaltest::cards("Ac Ad"), evaltest::cards("9h Js 4c 3d Kh"), 2, 5, 0);
    CHandEvaluator otherAces('H', evaltest::cards("Ah As"), evaltest::cards("9c Jd 4s 3h Ks"), 2, 5, 0);
    EXPECT_EQ(aces.bestHighStrength(), otherAces.bestHighStrength());
}

// Where no number orders the best highs, there is none, and compare() of the best highs is the
// caller's way; a card twice still has its number, the plain search's.
TEST(HandEvaluatorStrength, NoneWhereTheHighIsNoOrdinaryFiveCardHigh)
{
    const struct
    {
        char gameType;
        const char* own;
        const char* board;
        std::uint32_t ownLimit;
        std::uint32_t boardLimit;
        bool hasStrength;
    } cases[] = {
        {'H', "Ac Ad", "9h Js 4c 3d Kh", 2, 5, true},
        {'R', "Ac 2d 3h 4s 6c 9d Kh", "", 7, 1, false},  // razz: a low played as the high
        {'B', "Ac 2d 3h 4s", "", 4, 0, false},           // badugi
        {'H', "Ac Ad", "9h Js", 2, 5, false},            // four cards
        {'H', "Ac Ad", "9h Js 4c 3d Kh Qs Qd Qh Qc Tc Td", 2, 5, true},
        {'H', "Ac Ad", "9h Js 4c 3d Ac", 2, 5, true},    // the ace of clubs twice
        {'H', "Ac -", "9h Js 4c 3d Kh", 2, 5, false},    // a missing card
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(1, c.gameType) + " " + c.own + " | " + c.board);
        const std::vector<std::int32_t> own = evaltest::cards(c.own);
        const std::vector<std::int32_t> board = evaltest::cards(c.board);
        CHandEvaluator ranked(c.gameType, own, board, c.ownLimit, c.boardLimit, 0);
        CHandEvaluator plain(c.gameType, own, board, c.ownLimit, c.boardLimit, 0);
        HandEvaluatorTestAccess::usePlainSearch(plain);
        EXPECT_EQ(ranked.bestHighStrength().has_value(), c.hasStrength);
        EXPECT_EQ(ranked.bestHighStrength(), plain.bestHighStrength());
    }
    // A code past the deck, and a requested kind: the search tests that kind only.
    CHandEvaluator offDeck('H', std::vector<std::int32_t>{60, 49}, evaltest::cards("9h Js 4c 3d Kh"), 2, 5, 0);
    EXPECT_FALSE(offDeck.bestHighStrength().has_value());
    CHandEvaluator pairs('H', evaltest::cards("Ac Ad"), evaltest::cards("9h Js 4c 3d Kh"), 2, 5, 0);
    ASSERT_TRUE(pairs.bestHighStrength().has_value());
    pairs.allCombinationsOfKind(CPokerCombination::kOnePair);
    EXPECT_FALSE(pairs.bestHighStrength().has_value());
}

// An evaluator made once and given deal after deal (setCards) answers each deal as one made for
// it: nothing of a deal, its sorted cards or its search, reaches the next; cards past the limit
// raise as the constructor does and leave the evaluator as it was.
TEST(HandEvaluatorReused, EachDealAsAFreshEvaluatorAnswersIt)
{
    std::mt19937 random(6994);
    for (char gameType : kGameTypes)
    {
        SCOPED_TRACE(std::string("game type ") + gameType);
        const Limits limits = limitsOf(gameType);
        const int deals = limits.ownDealt > 7 ? 20 : 200;
        std::map<std::int32_t, CHandEvaluator> reused;  // by lowest card
        for (int deal = 0; deal < deals; ++deal)
        {
            const Deal d = randomDeal(random, gameType);
            auto found = reused.find(d.lowestCard);
            if (found == reused.end())
                found = reused
                            .emplace(d.lowestCard, CHandEvaluator(d.gameType, {}, {}, limits.own, limits.board,
                                                                  d.lowestCard))
                            .first;
            CHandEvaluator& e = found->second;
            e.setCards(d.own, d.board);
            const Results fresh = evaluate(d, false);
            const CPokerCombination high = e.bestHigh();
            const CPokerCombination low = e.bestLow();
            ASSERT_EQ(outcomeOf(high), fresh.high) << describe(d);
            ASSERT_EQ(outcomeOf(low), fresh.low) << describe(d);
            ASSERT_EQ(high.compare(fresh.highHand), 0) << describe(d);
            ASSERT_EQ(low.lowestCard(), fresh.lowHand.lowestCard()) << describe(d);
            ASSERT_EQ(e.bestHighStrength(), strengthOf(d, false)) << describe(d);
        }
    }

    const Deal d{'H', evaltest::cards("Ac Ad"), evaltest::cards("Kc Kd Ks 7h 2c"), limitsOf('H'), 0};
    CHandEvaluator e('H', d.own, d.board, 2, 5, 0);
    const std::vector<std::int32_t> tooMany(17, 3);
    EXPECT_THROW(e.setCards(d.own, tooMany), zad::base::EInvalidArgument);
    EXPECT_EQ(outcomeOf(e.bestHigh()), evaluate(d, false).high);
}

// The strength of cards read where they are (bestHighStrength(own, board)) is the strength of an
// evaluator given that deal, for every game type and odd input, from an evaluator made of the
// rules alone (its first question reads them) or of another deal; the evaluator's own deal stays
// as it was, and one of the rules alone answers searches as one given no cards.
TEST(HandEvaluatorStrength, CardsReadInPlaceAnswerAsTheEvaluatorOfTheDeal)
{
    std::mt19937 random(4417);
    for (char gameType : kGameTypes)
    {
        SCOPED_TRACE(std::string("game type ") + gameType);
        const Limits limits = limitsOf(gameType);
        CHandEvaluator rulesOnly(gameType, limits.own, limits.board, 0);
        CHandEvaluator empty(gameType, {}, {}, limits.own, limits.board, 0);
        ASSERT_EQ(outcomeOf(rulesOnly.bestHigh()), outcomeOf(empty.bestHigh()));
        ASSERT_EQ(outcomeOf(rulesOnly.bestLow()), outcomeOf(empty.bestLow()));
        const Deal first = randomDeal(random, gameType);
        CHandEvaluator dealt(first.gameType, first.own, first.board, limits.own, limits.board, first.lowestCard);
        CHandEvaluator plain(first.gameType, first.own, first.board, limits.own, limits.board, first.lowestCard);
        HandEvaluatorTestAccess::usePlainSearch(plain);
        const Results before = evaluate(first, false);
        const int deals = limits.ownDealt > 7 ? 20 : 300;
        for (int deal = 0; deal < deals; ++deal)
        {
            const Deal d = randomDeal(random, gameType);
            const std::optional<std::uint32_t> expected = strengthOf(d, true);
            if (d.lowestCard == 0)
            {
                ASSERT_EQ(rulesOnly.bestHighStrength(d.own, d.board), expected) << describe(d);
                ASSERT_EQ(CHandEvaluator(gameType, limits.own, limits.board, 0).bestHighStrength(d.own, d.board), expected)
                    << describe(d);
            }
            if (d.lowestCard == first.lowestCard)
            {
                ASSERT_EQ(dealt.bestHighStrength(d.own, d.board), expected) << describe(d);
                ASSERT_EQ(plain.bestHighStrength(d.own, d.board), expected) << describe(d);
            }
        }
        EXPECT_EQ(outcomeOf(dealt.bestHigh()), before.high) << describe(first);
        EXPECT_EQ(outcomeOf(dealt.bestLow()), before.low) << describe(first);
        EXPECT_EQ(dealt.bestHighStrength(), strengthOf(first, false)) << describe(first);
        EXPECT_EQ(outcomeOf(rulesOnly.bestHigh()), outcomeOf(empty.bestHigh()));
    }
}

// Hold'em's seven cards as a peer might send them: a card twice or three times, codes past the
// deck, a missing card, codes whose low bits name a card of the deck. The table's reading of
// seven cards, in place or copied, leaves them to the search, as the plain search answers them;
// more than 18 cards raise and leave the evaluator's deal as it was.
TEST(HandEvaluatorStrength, OddHoldemCardsTakeThePlainSearchsAnswer)
{
    const std::int32_t ace = evaltest::card("Ac");
    const struct
    {
        std::vector<std::int32_t> own;
        std::vector<std::int32_t> board;
    } cases[] = {
        {{ace, evaltest::card("Ad")}, evaltest::cards("9h Js 4c 3d Kh")},  // distinct: the tables
        {{ace, evaltest::card("Ad")}, evaltest::cards("9h Js 4c 3d Ac")},  // the ace of clubs twice
        {{ace, ace}, evaltest::cards("9h Ac 4c 3d Kh")},                   // three times
        {{ace, evaltest::card("Ad")}, evaltest::cards("Kh Kh Kh Kh Kh")},  // one king five times
        {{ace, 52}, evaltest::cards("9h Js 4c 3d Kh")},
        {{ace, 63}, evaltest::cards("9h Js 4c 3d Kh")},
        {{ace, 64 + 7}, evaltest::cards("9h Js 4c 3d Kh")},                  // the low bits of a code of the deck
        {{ace, (1 << 30) + 7}, evaltest::cards("9h Js 4c 3d Kh")},
        {{ace, -1}, evaltest::cards("9h Js 4c 3d Kh")},                      // a missing card
        {{ace, -64 + 7}, evaltest::cards("9h Js 4c 3d Kh")},
        {{ace, std::numeric_limits<std::int32_t>::min()}, evaltest::cards("9h Js 4c 3d Kh")},
    };
    CHandEvaluator rulesOnly('H', 2, 5, 0);
    for (const auto& c : cases)
    {
        const Deal d{'H', c.own, c.board, limitsOf('H'), 0};
        SCOPED_TRACE(describe(d));
        const Results plain = evaluate(d, true);
        EXPECT_EQ(evaluate(d, false).high, plain.high) << describe(evaluate(d, false).high);
        const std::optional<std::uint32_t> expected = strengthOf(d, true);
        EXPECT_EQ(strengthOf(d, false), expected);
        EXPECT_EQ(rulesOnly.bestHighStrength(c.own, c.board), expected);
        // The own and board cards in one array, as an equity count holds them.
        std::int32_t seven[7];
        std::copy(c.own.begin(), c.own.end(), seven);
        std::copy(c.board.begin(), c.board.end(), seven + 2);
        EXPECT_EQ(rulesOnly.bestHighStrength(Poker::CCardRange(seven, 2), Poker::CCardRange(seven + 2, 5)), expected);
    }

    const Deal d{'H', evaltest::cards("Ac Ad"), evaltest::cards("Kc Kd Ks 7h 2c"), limitsOf('H'), 0};
    CHandEvaluator e('H', d.own, d.board, 2, 5, 0);
    const std::vector<std::int32_t> seventeen(17, 3);
    EXPECT_THROW(e.bestHighStrength(d.own, seventeen), zad::base::EInvalidArgument);
    EXPECT_THROW(e.bestHighStrength(std::vector<std::int32_t>(19, 3), {}), zad::base::EInvalidArgument);
    EXPECT_EQ(outcomeOf(e.bestHigh()), evaluate(d, false).high);
    EXPECT_EQ(e.bestHighStrength(), strengthOf(d, false));
    // A requested kind: the search tests that kind only, and no number orders the highs.
    ASSERT_TRUE(rulesOnly.bestHighStrength(d.own, d.board).has_value());
    rulesOnly.allCombinationsOfKind(CPokerCombination::kOnePair);
    EXPECT_FALSE(rulesOnly.bestHighStrength(d.own, d.board).has_value());
}

}  // namespace zad_ranked_search_test
