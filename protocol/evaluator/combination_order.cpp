// Ordering of two combinations of one game type and one half.

#include <cstdint>
#include <initializer_list>

#include "base/exception.h"
#include "protocol/evaluator/combination_cards.h"
#include "protocol/evaluator/format_int_args.h"
#include "protocol/evaluator/poker_combination.h"

namespace Poker
{

using namespace combination;

namespace
{

// Takes 64 bits so that a caller can widen two 32-bit numbers and subtract them without overflow
// before only the sign is kept.
int signOf(std::int64_t value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// Matches the two kinds in either order, so compare need not know which hand holds which of them.
bool isPair(std::int32_t a, std::int32_t b, std::int32_t x, std::int32_t y)
{
    return (a == x && b == y) || (a == y && b == x);
}

// Suit weights of the suit orders; a higher weight wins. Order 0 never breaks ties.
constexpr int kSuitWeights[3][4] = {
    {0, 1, 2, 3},  // clubs, diamonds, hearts, spades
    {0, 1, 3, 2},  // hearts, spades, diamonds, clubs
    {1, 2, 3, 0},  // hearts, diamonds, clubs, spades
};

int suitWeight(int suitOrder, std::int32_t code)
{
    // The order indexes the table, so it is checked first; the suit is masked to 0..3 and needs no
    // check. The -1 lies below every weight in the table, so a missing card never beats a present
    // one. Under order 1, code 50 has suit 2 and weighs 3, while code 51 has suit 3 and weighs 2.
    if (!isPresent(code) || suitOrder < 0 || suitOrder > 2)
        return -1;
    return kSuitWeights[suitOrder][suitOf(code)];
}

// The strongest suit of each group (its first card of the highest weight) decides.
int compareGroups(int suitOrder, const CPokerCombination& a, const CPokerCombination& b,
                  std::initializer_list<int> positions)
{
    // Both start at the weight of a missing card, so two groups without a present card tie. Under
    // order 1, suits 0 and 3 give a best of 2 and suits 1 and 2 a best of 3, so the result is -1.
    int bestA = -1;
    int bestB = -1;
    for (int position : positions)
    {
        const int wa = suitWeight(suitOrder, a.card(position));
        const int wb = suitWeight(suitOrder, b.card(position));
        if (wa > bestA)
            bestA = wa;
        if (wb > bestB)
            bestB = wb;
    }
    return signOf(bestA - bestB);
}

}  // namespace

// An ace that plays low gives -2, under the deuce's 0 and also under the -1 of a missing card;
// other cards keep their plain rank.
int CPokerCombination::rankCountedLow(int index) const
{
    const int rank = rankOf(card(index));
    return rank == kAceRank && isAceLow(half()) ? kLowAceRank : rank;
}

// Expects the cards from high to low. Ranks 12, 3, 2, 1, 0 with a lowest card of rank 0 give 3, so
// this straight loses to one topped by rank 4.
int CPokerCombination::straightTopRank(const CPokerCombination& c) const
{
    // Ace-five-four-three-deuce (or ace below a short deck's first rank) tops at its second
    // card. Both hands are read by this hand's rules (same game, same half).
    if (rankOf(c.card(0)) == kAceRank && !isDeuceToSeven(half()) && rankOf(c.card(4)) == rankOf(m_lowestCard))
        return rankOf(c.card(1));
    return rankOf(c.card(0));
}

// Goes from coarse to fine: matching rules, empty hands, kind, ranks, then suits. In the high half
// a positive result means that this hand wins. The low half is not turned round, so there the
// higher hand compares greater and an empty hand compares greater than any other.
int CPokerCombination::compare(const CPokerCombination& other) const
{
    if (m_gameType != other.m_gameType)
        throw zad::base::ELogicError(
            formatIntArgs("Cannot compare combinations of different game types: %1 and %2", m_gameType, other.m_gameType));
    if (m_kindOrder != other.m_kindOrder)
        throw zad::base::ELogicError(formatIntArgs("Cannot compare combinations with different evaluate rules: %1 and %2",
                                                   m_kindOrder, other.m_kindOrder));

    const bool thisEmpty = isEmpty();
    const bool otherEmpty = other.isEmpty();
    if (thisEmpty && otherEmpty)
        return 0;
    if (thisEmpty)
        return other.m_lowHalf ? 1 : -1;
    if (otherEmpty)
        return m_lowHalf ? -1 : 1;

    // In the high half of a lowball game the lower hand wins.
    const int d = isLowballGame() && !m_lowHalf ? -1 : 1;

    if (m_kind != other.m_kind)
    {
        // Only a direct meeting of the two named kinds is turned over; against other kinds each
        // keeps its numeric place. The flip comes on top of d, so it holds in either direction of
        // play.
        int result = signOf(static_cast<std::int64_t>(m_kind) - other.m_kind) * d;
        // Short decks: three of a kind beats a straight (order 1), a flush beats a full house.
        if (m_kindOrder == 1 && isPair(m_kind, other.m_kind, kThreeOfAKind, kStraight))
            result = -result;
        else if ((m_kindOrder == 1 || m_kindOrder == 2) && isPair(m_kind, other.m_kind, kFlush, kFullHouse))
            result = -result;
        return result;
    }

    // The returns inside this branch come before the suit step, so hands that tie here stay tied
    // whatever the suit order. Other lowball kinds, such as pairs, fall through to the common
    // comparison.
    if (isLowballGame())
    {
        if (m_kind == kWheel || m_kind == kBestNamedDeuceToSeven)
            return 0;
        if (ruleForHalf(half()) == 'B')
        {
            const int count = highCardCount();
            for (int i = 0; i < count; ++i)
            {
                if (!isPresent(card(i)))
                    return 0;
                // The first differing card decides. Ranks 6, 3, 1 against 6, 4, 1 differ at the
                // second card: 3 - 4 gives -1, and d = -1 in the high half turns it into 1, a win
                // for the lower hand.
                const int mine = rankCountedLow(i);
                const int theirs = other.rankCountedLow(i);
                if (mine != theirs)
                    return signOf(static_cast<std::int64_t>(mine) - theirs) * d;
            }
            return 0;
        }
        if (m_kind <= kHighCard)
            return compareLowRanks(other) * d;
    }

    // Suits are looked at only after a tie in rank, so differing suit orders raise an error only
    // for hands that reach that point.
    int result = compareEqualKinds(other);
    if (m_suitOrder != 0 && result == 0)
        result = compareSameKind(other);
    return result * d;
}

// Expects both hands to have the same kind, since only this hand's kind picks the case. Suits play
// no part here.
int CPokerCombination::compareEqualKinds(const CPokerCombination& other) const
{
    // Ranks counted low are read with this combination's half for both hands.
    const auto low = [this](const CPokerCombination& c, int index) {
        const int rank = rankOf(c.card(index));
        return rank == kAceRank && isAceLow(half()) ? kLowAceRank : rank;
    };
    // A negative index means that no pair was found; it becomes rank -1 instead of being passed on
    // as a card position.
    const auto pairRank = [&low](const CPokerCombination& c, int index) { return index < 0 ? -1 : low(c, index); };

    switch (m_kind)
    {
    case kHighCard:
    case kFlush:
    case kRoyalFlush:
        return compareRanks(other);
    case kStraight:
    case kStraightFlush:
        return signOf(static_cast<std::int64_t>(straightTopRank(*this)) - straightTopRank(other));
    case kFourOfAKind:
    {
        // Card 1 belongs to the four whether the odd card stands first or last: in K-8-8-8-8 and
        // 8-8-8-8-3 it is an eight.
        const int a = low(*this, 1);
        const int b = low(other, 1);
        return a != b ? signOf(a - b) : compareRanks(other);
    }
    case kFullHouse:
    {
        // The three covers card 2 in both layouts, so the pair is on the other side: K-K-K-4-4 has
        // it at card 3, K-K-4-4-4 at card 0.
        const auto pairOf = [&low](const CPokerCombination& c) {
            return rankOf(c.card(0)) == rankOf(c.card(2)) ? low(c, 3) : low(c, 0);
        };
        const int threeA = low(*this, 2);
        const int threeB = low(other, 2);
        if (threeA != threeB)
            return signOf(threeA - threeB);
        return signOf(pairOf(*this) - pairOf(other));
    }
    case kThreeOfAKind:
    {
        // Three neighbours among five cards include the middle one wherever they start, so card 2
        // gives their rank.
        const int a = low(*this, 2);
        const int b = low(other, 2);
        return a != b ? signOf(a - b) : compareRanks(other);
    }
    case kTwoPair:
    {
        // Aces that play low make the lower of the two pairs.
        const auto pairs = [&pairRank](const CPokerCombination& c, int& high, int& lowPair) {
            // With low aces, aces and eights read as -2 and 6 and are swapped to high 6, low -2;
            // kings and eights stay as 11 and 6.
            const int first = pairRank(c, c.firstPairIndex());
            const int second = pairRank(c, c.secondPairIndex());
            if (first == kLowAceRank)
            {
                high = second;
                lowPair = first;
            }
            else
            {
                high = first;
                lowPair = second;
            }
        };
        int highA = 0;
        int lowA = 0;
        int highB = 0;
        int lowB = 0;
        pairs(*this, highA, lowA);
        pairs(other, highB, lowB);
        if (highA != highB)
            return signOf(highA - highB);
        if (lowA != lowB)
            return signOf(lowA - lowB);
        // With equal pairs, the first difference in the sorted ranks comes from the kicker:
        // 9-9-8-7-7 beats 9-9-7-7-2 at the third card, 8 against 7.
        return compareRanks(other);
    }
    case kOnePair:
    {
        const int a = pairRank(*this, firstPairIndex());
        const int b = pairRank(other, other.firstPairIndex());
        return a != b ? signOf(a - b) : compareRanks(other);
    }
    case kEightLow:
    case kSevenLow:
    case kSixLow:
    case kFiveLow:
        return compareLowRanks(other);
    default:
        return 0;
    }
}

// A missing card has rank -1 and so loses to any present card at the same position.
int CPokerCombination::compareRanks(const CPokerCombination& other) const
{
    if (isAceLow(half()))
        return compareLowRanks(other);
    for (int i = 0; i < kCardCount; ++i)
    {
        const int a = rankOf(card(i));
        const int b = rankOf(other.card(i));
        if (a != b)
            return signOf(static_cast<std::int64_t>(a) - b);
    }
    return 0;
}

int CPokerCombination::compareLowRanks(const CPokerCombination& other) const
{
    // Ranks plus one, a missing card 0; a leading ace that plays low moves behind as 0.
    const auto vector = [](const CPokerCombination& c, std::int64_t (&values)[kCardCount]) {
        // A-6-4-3-2 becomes 5, 3, 2, 1, 0 and A-5-4-3-2 becomes 4, 3, 2, 1, 0, so the six-high
        // hand is the greater one. Without the shift both would start with 13, hiding the top card
        // that counts.
        const bool aceFirst = rankOf(c.card(0)) == kAceRank && c.isAceLow(c.half());
        for (int i = 0; i < kCardCount; ++i)
        {
            const int index = aceFirst ? i + 1 : i;
            values[i] = index < kCardCount ? static_cast<std::int64_t>(rankOf(c.card(index))) + 1 : 0;
        }
    };
    std::int64_t mine[kCardCount];
    std::int64_t theirs[kCardCount];
    vector(*this, mine);
    vector(other, theirs);
    for (int i = 0; i < kCardCount; ++i)
    {
        if (mine[i] != theirs[i])
            return signOf(mine[i] - theirs[i]);
    }
    return 0;
}

// Meant for hands already tied in rank, because this hand's card positions are used for the other
// hand too. Order 0 has a weight row as well, so it is the check in compare that keeps suits out
// of ties under that order.
int CPokerCombination::compareSameKind(const CPokerCombination& other) const
{
    if (m_kind != other.m_kind)
        throw zad::base::ELogicError("Same combination exepected");
    if (m_suitOrder != other.m_suitOrder)
        throw zad::base::ELogicError("Suit compare rules are different");

    const int order = m_suitOrder;
    int result = 0;
    switch (m_kind)
    {
    case kOnePair:
    {
        const int i = firstPairIndex();
        if (i < 0)
            throw zad::base::ELogicError("Wrong card index");
        result = compareGroups(order, *this, other, {i, i + 1});
        break;
    }
    case kTwoPair:
    {
        const int i1 = firstPairIndex();
        const int i2 = secondPairIndex();
        if (i1 < 0 || i2 < 0)
            throw zad::base::ELogicError("Wrong card index");
        // The higher pair's suits are tried first, and the lower pair matters only when those tie.
        const bool firstHigher = rankOf(card(i1)) > rankOf(card(i2));
        const int high = firstHigher ? i1 : i2;
        const int lowPair = firstHigher ? i2 : i1;
        result = compareGroups(order, *this, other, {high, high + 1});
        if (result == 0)
            result = compareGroups(order, *this, other, {lowPair, lowPair + 1});
        break;
    }
    case kThreeOfAKind:
    case kFourOfAKind:
    {
        // The positions of this hand's cards of its third card's rank, used for both hands.
        const int rank = rankOf(card(2));
        int bestA = -1;
        int bestB = -1;
        for (int i = 0; i < kCardCount; ++i)
        {
            if (rankOf(card(i)) != rank)
                continue;
            const int wa = suitWeight(order, card(i));
            const int wb = suitWeight(order, other.card(i));
            if (wa > bestA)
                bestA = wa;
            if (wb > bestB)
                bestB = wb;
        }
        result = signOf(bestA - bestB);
        break;
    }
    case kFullHouse:
    {
        const bool threeFirst = rankOf(card(0)) == rankOf(card(2));
        result = threeFirst ? compareGroups(order, *this, other, {0, 1, 2}) : compareGroups(order, *this, other, {2, 3, 4});
        if (result == 0)
            result = threeFirst ? compareGroups(order, *this, other, {3, 4}) : compareGroups(order, *this, other, {0, 1});
        break;
    }
    default:
        break;
    }
    // Whatever is still tied goes card by card from the top, and this is the only suit test for
    // kinds without a case above, such as a flush. The first missing card in either hand ends it
    // as a tie.
    for (int i = 0; i < kCardCount && result == 0; ++i)
    {
        if (!isPresent(card(i)) || !isPresent(other.card(i)))
            break;
        result = compareGroups(order, *this, other, {i});
    }
    return result;
}

}  // namespace Poker
