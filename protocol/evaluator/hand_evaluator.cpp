#include "protocol/evaluator/hand_evaluator.h"

#include <algorithm>
#include <utility>

#include "base/exception.h"
#include "protocol/evaluator/combination_cards.h"

namespace Poker
{

CHandEvaluator::CHandEvaluator(std::int32_t gameType, const std::vector<std::int32_t>& ownCards,
                               const std::vector<std::int32_t>& boardCards, std::uint32_t ownLimit,
                               std::uint32_t boardLimit, std::int32_t lowestCard)
    : m_gameType(gameType), m_ownLimit(ownLimit), m_boardLimit(boardLimit), m_lowestCard(lowestCard)
{
    if (ownCards.size() > kMaxCards || boardCards.size() > kMaxCards - ownCards.size())
        throw zad::base::EInvalidArgument("Invalid cards sets for evaluate.");
    m_ownCount = static_cast<std::uint32_t>(ownCards.size());
    m_boardCount = static_cast<std::uint32_t>(boardCards.size());
    m_cardCount = m_ownCount + m_boardCount;
    std::size_t i = 0;
    for (std::int32_t code : ownCards)
        m_table[i++] = CEntry{code, kOwn};
    for (std::int32_t code : boardCards)
        m_table[i++] = CEntry{code, kBoard};
}

void CHandEvaluator::sortCards()
{
    // Distinct codes of the deck: descending order read off a mask of codes. Anything else
    // (missing cards, odd codes, a card twice) by the selection below, whose order of equal
    // codes the searches keep.
    std::uint64_t ownMask = 0;
    std::uint64_t boardMask = 0;
    m_distinctCodes = true;
    for (std::uint32_t i = 0; i < m_cardCount && m_distinctCodes; ++i)
    {
        const std::int32_t code = m_table[i].card;
        if (code < 0 || code > 51 || ((ownMask | boardMask) >> code & 1u) != 0)
        {
            m_distinctCodes = false;
            break;
        }
        (m_table[i].source == kOwn ? ownMask : boardMask) |= std::uint64_t{1} << code;
    }
    if (m_distinctCodes)
    {
        std::uint64_t all = ownMask | boardMask;
        for (std::uint32_t i = m_cardCount; i-- > 0;)
        {
            const int code = __builtin_ctzll(all);
            all &= all - 1;
            m_table[i] = CEntry{code, (ownMask >> code & 1u) != 0 ? kOwn : kBoard};
        }
        return;
    }
    for (std::uint32_t i = 0; i < m_cardCount; ++i)
    {
        std::uint32_t best = i;
        for (std::uint32_t j = i + 1; j < m_cardCount; ++j)
        {
            if (m_table[j].card > m_table[best].card)
                best = j;
        }
        if (best != i)
            std::swap(m_table[i], m_table[best]);
    }
}

CPokerCombination CHandEvaluator::bestHigh()
{
    CPokerCombination result(m_gameType, m_lowestCard);
    CSearch search{ESearch::high, result.highCardCount(), result, result, nullptr};
    run(search);
    return result;
}

CPokerCombination CHandEvaluator::bestLow()
{
    CPokerCombination result(m_gameType, m_lowestCard);
    CSearch search{ESearch::low, result.lowCardCount(), result, result, nullptr};
    run(search);
    return result;
}

std::vector<CPokerCombination> CHandEvaluator::allCombinationsOfKind(std::int32_t kind)
{
    m_requestedKind = kind;
    std::vector<CPokerCombination> list;
    CPokerCombination result(m_gameType, m_lowestCard);
    CSearch search{ESearch::allOfKind, result.highCardCount(), result, result, &list};
    run(search);
    return list;
}

void CHandEvaluator::run(CSearch& search)
{
    sortCards();
    m_firstCandidate = true;
    const ERankKey key = m_rankKeys ? rankKeyFor(search) : ERankKey::none;
    if (key != ERankKey::none)
        runByRankKey(search, key);
    else
        step(search, 0, 0, 0, 0);
}

namespace
{

using combination::kAceRank;

// Orders five present cards (codes 0 to 51, descending) as the high classification and
// compare() order them, suits aside: kind by the game's kind order, then the ranks compare()
// reads, four bits each. A greater key is a better hand.
std::uint32_t highKey(const std::int32_t* c, std::int32_t kindOrder, int lowestRank)
{
    const int r0 = c[0] >> 2;
    const int r1 = c[1] >> 2;
    const int r2 = c[2] >> 2;
    const int r3 = c[3] >> 2;
    const int r4 = c[4] >> 2;
    const int s = c[0] & 3;
    const bool flush = (c[1] & 3) == s && (c[2] & 3) == s && (c[3] & 3) == s && (c[4] & 3) == s;
    const bool straight =
        (r1 == r0 - 1 && r2 == r1 - 1 && r3 == r2 - 1 && r4 == r3 - 1) ||
        (r0 == kAceRank && ((r1 == 3 && r2 == 2 && r3 == 1 && r4 == 0) ||
                            (r1 == lowestRank + 3 && r2 == lowestRank + 2 && r3 == lowestRank + 1 && r4 == lowestRank)));
    const bool e01 = r0 == r1;
    const bool e12 = r1 == r2;
    const bool e23 = r2 == r3;
    const bool e34 = r3 == r4;
    const int thirdCount = 1 + (r0 == r2) + e12 + e23 + (r4 == r2);
    // Adjacent pairs as firstPairIndex() and secondPairIndex() find them.
    const int firstPair = e01 ? 0 : (e12 ? 1 : (e23 ? 2 : (e34 ? 3 : -1)));
    int secondPair = -1;
    if (firstPair >= 0)
    {
        for (int j = firstPair + 2; j < 4 && secondPair < 0; ++j)
        {
            if ((c[j] >> 2) == (c[j + 1] >> 2))
                secondPair = j;
        }
    }
    const std::uint32_t ranks = static_cast<std::uint32_t>(r0 << 16 | r1 << 12 | r2 << 8 | r3 << 4 | r4);
    std::uint32_t kind;
    std::uint32_t tie;
    if (straight && flush)
    {
        kind = r0 == kAceRank && r1 == kAceRank - 1 ? CPokerCombination::kRoyalFlush : CPokerCombination::kStraightFlush;
        tie = kind == CPokerCombination::kRoyalFlush ? ranks
                                                     : static_cast<std::uint32_t>(r0 == kAceRank && r4 == lowestRank ? r1 : r0) << 20;
    }
    else if (thirdCount == 4)
    {
        kind = CPokerCombination::kFourOfAKind;
        tie = static_cast<std::uint32_t>(r1) << 20 | ranks;
    }
    else if (thirdCount == 3 && secondPair >= 0)
    {
        kind = CPokerCombination::kFullHouse;
        tie = static_cast<std::uint32_t>(r2) << 24 | static_cast<std::uint32_t>(r0 == r2 ? r3 : r0) << 20;
    }
    else if (flush)
    {
        kind = CPokerCombination::kFlush;
        tie = ranks;
    }
    else if (straight)
    {
        kind = CPokerCombination::kStraight;
        tie = static_cast<std::uint32_t>(r0 == kAceRank && r4 == lowestRank ? r1 : r0) << 20;
    }
    else if (thirdCount == 3)
    {
        kind = CPokerCombination::kThreeOfAKind;
        tie = static_cast<std::uint32_t>(r2) << 20 | ranks;
    }
    else if (secondPair >= 0)
    {
        kind = CPokerCombination::kTwoPair;
        tie = static_cast<std::uint32_t>(c[firstPair] >> 2) << 24 | static_cast<std::uint32_t>(c[secondPair] >> 2) << 20 | ranks;
    }
    else if (firstPair >= 0)
    {
        kind = CPokerCombination::kOnePair;
        tie = static_cast<std::uint32_t>(c[firstPair] >> 2) << 20 | ranks;
    }
    else
    {
        kind = CPokerCombination::kHighCard;
        tie = ranks;
    }
    // Short decks: three of a kind over a straight (order 1), a flush over a full house.
    std::uint32_t place = kind;
    if (kindOrder == 1 && (kind == CPokerCombination::kThreeOfAKind || kind == CPokerCombination::kStraight))
        place = kind == CPokerCombination::kThreeOfAKind ? CPokerCombination::kStraight : CPokerCombination::kThreeOfAKind;
    if ((kindOrder == 1 || kindOrder == 2) && (kind == CPokerCombination::kFlush || kind == CPokerCombination::kFullHouse))
        place = kind == CPokerCombination::kFlush ? CPokerCombination::kFullHouse : CPokerCombination::kFlush;
    return place << 28 | tie;
}

// Orders five present cards as the eight-or-better low half orders them: a pair or a top card
// above the eight is no low; then the ranks from the top, a leading ace read last as the lowest.
// A greater key is a better (lower) low.
std::uint32_t eightOrBetterLowKey(const std::int32_t* c)
{
    const std::uint32_t r0 = static_cast<std::uint32_t>(c[0] >> 2);
    const std::uint32_t r1 = static_cast<std::uint32_t>(c[1] >> 2);
    const std::uint32_t r2 = static_cast<std::uint32_t>(c[2] >> 2);
    const std::uint32_t r3 = static_cast<std::uint32_t>(c[3] >> 2);
    const std::uint32_t r4 = static_cast<std::uint32_t>(c[4] >> 2);
    const bool paired = r0 == r1 || r1 == r2 || r2 == r3 || r3 == r4;
    const bool aceFirst = r0 == kAceRank;
    const std::uint32_t top = aceFirst ? r1 : r0;
    // Kind codes -4 (five low) to 0 (no low), lower is better; stored plus four.
    const std::uint32_t kind = !paired && top >= 3 && top <= 6 ? top - 3 : 4;
    // Ranks plus one; a leading ace moves behind as 0.
    const std::uint32_t ranks = aceFirst ? ((r1 + 1) << 16 | (r2 + 1) << 12 | (r3 + 1) << 8 | (r4 + 1) << 4)
                                         : ((r0 + 1) << 16 | (r1 + 1) << 12 | (r2 + 1) << 8 | (r3 + 1) << 4 | (r4 + 1));
    return ~(kind << 20 | ranks);
}

// The best highKey() over every five of a set of distinct cards, found from rank counts and
// suit masks instead of visiting each five, with the ranks a five of that key holds. Valid
// where the deck's lowest rank is 0 to 7 and no card ranks below it: then a key tells its five
// ranks, and the only straight with an ace below is the ace with the four lowest ranks.
struct CBestHighKey
{
    std::uint32_t key = 0;
    std::uint32_t rankMask = 0;
};

std::uint32_t placeOf(std::uint32_t kind, std::int32_t kindOrder)
{
    if (kindOrder == 1 && (kind == CPokerCombination::kThreeOfAKind || kind == CPokerCombination::kStraight))
        return kind == CPokerCombination::kThreeOfAKind ? CPokerCombination::kStraight : CPokerCombination::kThreeOfAKind;
    if ((kindOrder == 1 || kindOrder == 2) && (kind == CPokerCombination::kFlush || kind == CPokerCombination::kFullHouse))
        return kind == CPokerCombination::kFlush ? CPokerCombination::kFullHouse : CPokerCombination::kFlush;
    return kind;
}

// The top of the best straight in a mask of ranks, -1 when none; the ace-low one tops at
// lowest + 3.
int straightTop(std::uint32_t mask, int lowestRank)
{
    // Bits where five ranks in a row start, from the deck's lowest rank up.
    const std::uint32_t starts = mask & mask >> 1 & mask >> 2 & mask >> 3 & mask >> 4 & ~((1u << lowestRank) - 1u);
    if (starts != 0)
        return 31 - __builtin_clz(starts) + 4;
    if ((mask >> kAceRank & 1u) != 0 && (mask >> lowestRank & 0xFu) == 0xFu)
        return lowestRank + 3;
    return -1;
}

std::uint32_t straightMask(int top, int lowestRank)
{
    return top == lowestRank + 3 ? (1u << kAceRank | 0xFu << lowestRank) : 0x1Fu << (top - 4);
}

// The highest rank of a mask below (not at) a limit, -1 when none.
int highestBelow(std::uint32_t mask, int limit)
{
    const std::uint32_t below = limit >= 32 ? mask : mask & ((1u << limit) - 1u);
    return below == 0 ? -1 : 31 - __builtin_clz(below);
}

std::uint32_t packRanks(int r0, int r1, int r2, int r3, int r4)
{
    return static_cast<std::uint32_t>(r0 << 16 | r1 << 12 | r2 << 8 | r3 << 4 | r4);
}

int bitCount(std::uint32_t x)
{
    x = x - (x >> 1 & 0x55555555u);
    x = (x & 0x33333333u) + (x >> 2 & 0x33333333u);
    return static_cast<int>(((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u >> 24);
}

// `same` cards of rank g and descending single ranks k (g not among them), packed descending:
// the singles above g, the group, the singles below, without branching on the ranks.
std::uint32_t packGroup(int g, int same, const int* k, int singles)
{
    std::uint32_t kickers = 0;
    int above = 0;
    for (int j = 0; j < singles; ++j)
    {
        kickers = kickers << 4 | static_cast<std::uint32_t>(k[j]);
        above += k[j] > g;
    }
    const int below = singles - above;
    const std::uint32_t group = static_cast<std::uint32_t>(g) * (0x11111u >> (4 * (5 - same)));
    const std::uint32_t low = kickers & ((1u << (4 * below)) - 1u);
    const std::uint32_t high = kickers >> (4 * below);
    return high << (4 * (same + below)) | group << (4 * below) | low;
}

// The top five ranks of a mask (at least five set), packed, with their mask.
std::uint32_t topFive(std::uint32_t mask, std::uint32_t& used)
{
    int r[5];
    used = 0;
    for (int i = 0; i < 5; ++i)
    {
        r[i] = 31 - __builtin_clz(mask & ~used);
        used |= 1u << r[i];
    }
    return packRanks(r[0], r[1], r[2], r[3], r[4]);
}

CBestHighKey bestHighKey(const std::int32_t* codes, std::uint32_t n, std::int32_t kindOrder, int lowestRank)
{
    // Ranks of each suit, sixteen bits a suit; ranks held at least once, twice, three and four
    // times (the codes are distinct).
    std::uint64_t bySuit = 0;
    std::uint64_t suitCounts = 0;
    std::uint32_t any = 0;
    std::uint32_t two = 0;
    std::uint32_t three = 0;
    std::uint32_t four = 0;
    for (std::uint32_t i = 0; i < n; ++i)
    {
        const std::uint32_t bit = 1u << (codes[i] >> 2);
        bySuit |= static_cast<std::uint64_t>(bit) << (16 * (codes[i] & 3));
        suitCounts += std::uint64_t{1} << (16 * (codes[i] & 3));
        four |= three & bit;
        three |= two & bit;
        two |= any & bit;
        any |= bit;
    }
    const std::uint32_t suitMask[4] = {static_cast<std::uint32_t>(bySuit & 0x1FFFu),
                                       static_cast<std::uint32_t>(bySuit >> 16 & 0x1FFFu),
                                       static_cast<std::uint32_t>(bySuit >> 32 & 0x1FFFu),
                                       static_cast<std::uint32_t>(bySuit >> 48 & 0x1FFFu)};
    CBestHighKey best;
    const auto consider = [&](std::uint32_t kind, std::uint32_t tie, std::uint32_t mask) {
        const std::uint32_t key = placeOf(kind, kindOrder) << 28 | tie;
        if (key > best.key)
            best = CBestHighKey{key, mask};
    };
    for (int suit = 0; suit < 4; ++suit)
    {
        if ((suitCounts >> (16 * suit) & 0xFFFFu) < 5)
            continue;
        const int top = straightTop(suitMask[suit], lowestRank);
        if (top == kAceRank)
            consider(CPokerCombination::kRoyalFlush, packRanks(12, 11, 10, 9, 8), 0x1Fu << 8);
        else if (top >= 0)
            consider(CPokerCombination::kStraightFlush, static_cast<std::uint32_t>(top) << 20, straightMask(top, lowestRank));
        std::uint32_t used = 0;
        const std::uint32_t ranks = topFive(suitMask[suit], used);
        consider(CPokerCombination::kFlush, ranks, used);
    }
    if (four != 0)
    {
        const int q = 31 - __builtin_clz(four);
        const int k = 31 - __builtin_clz(any & ~(1u << q));
        consider(CPokerCombination::kFourOfAKind, static_cast<std::uint32_t>(q) << 20 | packGroup(q, 4, &k, 1),
                 1u << q | 1u << k);
    }
    if (three != 0)
    {
        const int t = 31 - __builtin_clz(three);
        const std::uint32_t pairs = two & ~(1u << t);
        if (pairs != 0)
        {
            const int p = 31 - __builtin_clz(pairs);
            consider(CPokerCombination::kFullHouse, static_cast<std::uint32_t>(t) << 24 | static_cast<std::uint32_t>(p) << 20,
                     1u << t | 1u << p);
        }
        const std::uint32_t others = any & ~(1u << t);
        // Three of a kind, straights and the kinds below them place at most fourth.
        if (best.key < (5u << 28) && bitCount(others) >= 2)
        {
            const int k1 = 31 - __builtin_clz(others);
            const int k2 = highestBelow(others, k1);
            const int k[2] = {k1, k2};
            consider(CPokerCombination::kThreeOfAKind, static_cast<std::uint32_t>(t) << 20 | packGroup(t, 3, k, 2),
                     1u << t | 1u << k1 | 1u << k2);
        }
    }
    if (best.key >= (5u << 28))
        return best;
    const int straight = straightTop(any, lowestRank);
    if (straight >= 0)
        consider(CPokerCombination::kStraight, static_cast<std::uint32_t>(straight) << 20, straightMask(straight, lowestRank));
    if (best.key >= (3u << 28))
        return best;
    if (bitCount(two) >= 2)
    {
        const int p1 = 31 - __builtin_clz(two);
        const int p2 = highestBelow(two, p1);
        const std::uint32_t others = any & ~(1u << p1 | 1u << p2);
        if (others != 0)
        {
            const int k = 31 - __builtin_clz(others);
            const std::uint32_t ranks = k > p1   ? packRanks(k, p1, p1, p2, p2)
                                        : k > p2 ? packRanks(p1, p1, k, p2, p2)
                                                 : packRanks(p1, p1, p2, p2, k);
            consider(CPokerCombination::kTwoPair,
                     static_cast<std::uint32_t>(p1) << 24 | static_cast<std::uint32_t>(p2) << 20 | ranks,
                     1u << p1 | 1u << p2 | 1u << k);
        }
    }
    if (best.key >= (2u << 28))
        return best;
    if (two != 0)
    {
        const int p = 31 - __builtin_clz(two);
        const std::uint32_t others = any & ~(1u << p);
        if (bitCount(others) >= 3)
        {
            const int k1 = 31 - __builtin_clz(others);
            const int k2 = highestBelow(others, k1);
            const int k3 = highestBelow(others, k2);
            const int k[3] = {k1, k2, k3};
            consider(CPokerCombination::kOnePair, static_cast<std::uint32_t>(p) << 20 | packGroup(p, 2, k, 3),
                     1u << p | 1u << k1 | 1u << k2 | 1u << k3);
        }
    }
    if (best.key >= (1u << 28))
        return best;
    if (bitCount(any) >= 5)
    {
        std::uint32_t used = 0;
        const std::uint32_t ranks = topFive(any, used);
        consider(CPokerCombination::kHighCard, ranks, used);
    }
    return best;
}

}  // namespace

CHandEvaluator::ERankKey CHandEvaluator::rankKeyFor(const CSearch& search) const
{
    if (search.kind == ESearch::allOfKind || m_requestedKind != 0 || search.target != CPokerCombination::kCardCount)
        return ERankKey::none;
    // Only searches whose every candidate has five cards: the usable cards reach five.
    const std::uint32_t ownUsable = m_ownCount < m_ownLimit ? m_ownCount : m_ownLimit;
    const std::uint32_t boardUsable = m_boardCount < m_boardLimit ? m_boardCount : m_boardLimit;
    if (ownUsable + boardUsable < CPokerCombination::kCardCount)
        return ERankKey::none;
    // Distinct real cards only.
    if (!m_distinctCodes)
        return ERankKey::none;
    const CPokerCombination& rules = search.work;
    if (rules.isLowballGame())
        return ERankKey::none;
    if (search.kind == ESearch::high)
    {
        const int rule = rules.ruleForHalf(0);
        if (rule == 'B' || rule == 'R' || rules.isAceLow(0) || rules.isDeuceToSeven(0))
            return ERankKey::none;
        return ERankKey::high;
    }
    // The eight-or-better low of the split-pot games, aces low.
    if (rules.ruleForHalf(1) == 'B' || !rules.isAceLow(1))
        return ERankKey::none;
    return ERankKey::eightOrBetterLow;
}

namespace
{

// The five codes of a candidate held as a mask of codes, highest first: table order.
void codesOf(std::uint64_t five, std::int32_t* codes)
{
    for (int i = CPokerCombination::kCardCount; i-- > 0;)
    {
        codes[i] = __builtin_ctzll(five);
        five &= five - 1;
    }
}

}  // namespace

// Every candidate of five cards as a mask of its codes, with the five codes in table order.
// The codes are distinct and the table descends by code, so a greater mask is a candidate
// step() meets earlier. Visited by own cards taken, then own and board subsets, not in step()'s
// order.
template <typename Visit>
void CHandEvaluator::forEachFive(Visit&& visit) const
{
    std::uint64_t own[kMaxCards];
    std::uint64_t board[kMaxCards];
    std::uint32_t ownSize = 0;
    std::uint32_t boardSize = 0;
    for (std::uint32_t i = 0; i < m_cardCount; ++i)
    {
        const std::uint64_t bit = std::uint64_t{1} << m_table[i].card;
        if (m_table[i].source == kOwn)
            own[ownSize++] = bit;
        else
            board[boardSize++] = bit;
    }
    constexpr std::uint32_t kFive = CPokerCombination::kCardCount;
    const std::uint32_t ownMost = std::min({m_ownLimit, ownSize, kFive});
    for (std::uint32_t take = 0; take <= ownMost; ++take)
    {
        const std::uint32_t rest = kFive - take;
        if (rest > m_boardLimit || rest > boardSize)
            continue;
        // Subsets as ascending index lists, next one by the usual increment.
        std::uint32_t o[kFive];
        std::uint32_t b[kFive];
        for (std::uint32_t i = 0; i < take; ++i) o[i] = i;
        for (;;)
        {
            std::uint64_t ownMask = 0;
            for (std::uint32_t i = 0; i < take; ++i) ownMask |= own[o[i]];
            for (std::uint32_t i = 0; i < rest; ++i) b[i] = i;
            for (;;)
            {
                std::uint64_t five = ownMask;
                for (std::uint32_t i = 0; i < rest; ++i) five |= board[b[i]];
                std::int32_t cards[kFive];
                codesOf(five, cards);
                visit(five, static_cast<const std::int32_t*>(cards));
                std::uint32_t i = rest;
                while (i > 0 && b[i - 1] == boardSize - rest + i - 1) --i;
                if (i == 0)
                    break;
                ++b[i - 1];
                for (std::uint32_t j = i; j < rest; ++j) b[j] = b[j - 1] + 1;
            }
            std::uint32_t i = take;
            while (i > 0 && o[i - 1] == ownSize - take + i - 1) --i;
            if (i == 0)
                break;
            ++o[i - 1];
            for (std::uint32_t j = i; j < take; ++j) o[j] = o[j - 1] + 1;
        }
    }
}

// The best key first; then the plain offer, in the plain order, of the candidates that have it.
// A candidate of a lower key never replaces one of the best key, so the result is the plain
// search's.
void CHandEvaluator::runByRankKey(CSearch& search, ERankKey key)
{
    const std::int32_t kindOrder = search.work.kindOrder();
    const int lowestRank = combination::rankOf(search.work.lowestCard());
    if (key == ERankKey::high && runByBestHighKey(search, kindOrder, lowestRank))
        return;
    // Candidates of the best key so far, as masks of codes; past the buffer, a list.
    constexpr std::size_t kKept = 64;
    std::uint64_t kept[kKept];
    std::size_t count = 0;
    std::vector<std::uint64_t> more;
    std::uint32_t best = 0;
    const auto remember = [&](std::uint32_t k, std::uint64_t five) {
        if (k < best)
            return;
        if (k > best)
        {
            best = k;
            count = 0;
            more.clear();
        }
        if (count < kKept)
            kept[count++] = five;
        else
            more.push_back(five);
    };
    if (key == ERankKey::high)
        forEachFive([&](std::uint64_t five, const std::int32_t* cards) {
            remember(highKey(cards, kindOrder, lowestRank), five);
        });
    else
        forEachFive([&](std::uint64_t five, const std::int32_t* cards) { remember(eightOrBetterLowKey(cards), five); });
    std::array<std::int32_t, CPokerCombination::kCardCount>& cards = search.work.m_cards;
    if (count == 1 && more.empty())
    {
        // One candidate of the best key: the plain search keeps it as it classifies it, and
        // the key tells the kind.
        codesOf(kept[0], cards.data());
        search.result = search.work;
        if (key == ERankKey::high)
        {
            search.result.m_kind = static_cast<std::int32_t>(placeOf(best >> 28, kindOrder));
            search.result.m_lowHalf = false;
        }
        else
        {
            search.result.m_kind = static_cast<std::int32_t>(~best >> 20 & 0xFu) - 4;
            search.result.m_lowHalf = true;
        }
        cards.fill(-1);
        return;
    }
    const auto offerAll = [&](std::uint64_t* begin, std::uint64_t* end) {
        // Greater masks first: step()'s order.
        std::sort(begin, end, [](std::uint64_t x, std::uint64_t y) { return x > y; });
        for (const std::uint64_t* p = begin; p != end; ++p)
        {
            codesOf(*p, cards.data());
            offer(search);
        }
    };
    if (more.empty())
    {
        offerAll(kept, kept + count);
    }
    else
    {
        more.insert(more.begin(), kept, kept + count);
        offerAll(more.data(), more.data() + more.size());
    }
    cards.fill(-1);
}

// Where every five of the cards is a candidate, the best key comes from the cards at once;
// the candidates that can have it hold only cards of its ranks, and are offered in step()'s
// order.
bool CHandEvaluator::runByBestHighKey(CSearch& search, std::int32_t kindOrder, int lowestRank)
{
    constexpr std::uint32_t kFive = CPokerCombination::kCardCount;
    if (std::min(m_ownCount, kFive) > m_ownLimit || std::min(m_boardCount, kFive) > m_boardLimit)
        return false;
    if (lowestRank < 0 || lowestRank > 7)
        return false;
    // The table descends by code: its last card is the lowest.
    if ((m_table[m_cardCount - 1].card >> 2) < lowestRank)
        return false;
    std::int32_t codes[kMaxCards];
    for (std::uint32_t i = 0; i < m_cardCount; ++i) codes[i] = m_table[i].card;
    const CBestHighKey best = bestHighKey(codes, m_cardCount, kindOrder, lowestRank);
    // The cards of the best key's ranks, in table order.
    std::uint32_t index[kMaxCards];
    std::uint32_t n = 0;
    for (std::uint32_t i = 0; i < m_cardCount; ++i)
    {
        if ((best.rankMask >> (codes[i] >> 2) & 1u) != 0)
            index[n++] = i;
    }
    if (n < kFive)
        return false;
    std::array<std::int32_t, CPokerCombination::kCardCount>& cards = search.work.m_cards;
    if (n == kFive)
    {
        // One candidate: the plain search keeps it as it classifies it, and its key tells its
        // kind (the place is the kind, or its swap in the game's kind order).
        for (std::uint32_t i = 0; i < kFive; ++i) cards[i] = codes[index[i]];
        search.result = search.work;
        search.result.m_kind = static_cast<std::int32_t>(placeOf(best.key >> 28, kindOrder));
        search.result.m_lowHalf = false;
        cards.fill(-1);
        return true;
    }
    // Every five of them, ascending: step()'s order.
    std::uint32_t pick[kFive] = {0, 1, 2, 3, 4};
    for (;;)
    {
        const std::int32_t five[kFive] = {codes[index[pick[0]]], codes[index[pick[1]]], codes[index[pick[2]]],
                                          codes[index[pick[3]]], codes[index[pick[4]]]};
        if (highKey(five, kindOrder, lowestRank) == best.key)
        {
            std::copy(five, five + kFive, cards.begin());
            offer(search);
        }
        std::uint32_t i = kFive;
        while (i > 0 && pick[i - 1] == n - kFive + i - 1) --i;
        if (i == 0)
            break;
        ++pick[i - 1];
        for (std::uint32_t j = i; j < kFive; ++j) pick[j] = pick[j - 1] + 1;
    }
    cards.fill(-1);
    return true;
}

void CHandEvaluator::step(CSearch& search, std::uint32_t ownUsed, std::uint32_t boardUsed, std::uint32_t next,
                          int placed)
{
    const bool ownLeft = ownUsed < m_ownLimit && ownUsed < m_ownCount;
    const bool boardLeft = boardUsed < m_boardLimit && boardUsed < m_boardCount;
    if (placed != search.target && placed < CPokerCombination::kCardCount && (ownLeft || boardLeft))
    {
        std::int32_t& place = search.work.m_cards[static_cast<std::size_t>(placed)];
        for (std::uint32_t i = next; i < m_cardCount; ++i)
        {
            const CEntry& entry = m_table[i];
            const bool own = entry.source == kOwn;
            if (own ? ownUsed == m_ownLimit : boardUsed == m_boardLimit)
                continue;
            place = entry.card;
            step(search, own ? ownUsed + 1 : ownUsed, own ? boardUsed : boardUsed + 1, i + 1, placed + 1);
            place = -1;
        }
        return;
    }
    offer(search);
}

void CHandEvaluator::offer(CSearch& search)
{
    CPokerCombination candidate = search.work;
    const bool first = m_firstCandidate;
    m_firstCandidate = false;
    switch (search.kind)
    {
    case ESearch::high:
        candidate.evaluateForHigh(m_requestedKind);
        if (first || candidate.compare(search.result) > 0)
            search.result = std::move(candidate);
        break;
    case ESearch::low:
        candidate.evaluateForLow();
        if (first || candidate.compare(search.result) < 0)
            search.result = std::move(candidate);
        break;
    case ESearch::allOfKind:
        candidate.evaluateForHigh(m_requestedKind);
        if (candidate.kind() == m_requestedKind)
            search.list->push_back(std::move(candidate));
        break;
    }
}

}  // namespace Poker
