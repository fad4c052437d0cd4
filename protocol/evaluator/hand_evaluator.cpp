#include "protocol/evaluator/hand_evaluator.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/exception.h"
#include "config/core/game_parameters.h"
#include "protocol/evaluator/combination_cards.h"

namespace Poker
{

std::atomic<std::uint8_t> CHandEvaluator::s_sevenGameOf[256];

CHandEvaluator::CHandEvaluator(std::int32_t gameType, CCardRange ownCards, CCardRange boardCards,
                               std::uint32_t ownLimit, std::uint32_t boardLimit, std::int32_t lowestCard)
    : m_gameType(gameType),
      m_ownLimit(ownLimit),
      m_boardLimit(boardLimit),
      m_lowestCard(lowestCard),
      m_sevenGame(sevenGameKnown(gameType, lowestCard))
{
    updateHoldemInPlace();
    setCards(ownCards, boardCards);
}

void CHandEvaluator::setCards(CCardRange ownCards, CCardRange boardCards)
{
    if (ownCards.size() > kMaxCards || boardCards.size() > kMaxCards - ownCards.size())
        throw zad::base::EInvalidArgument("Invalid cards sets for evaluate.");
    m_ownCount = static_cast<std::uint32_t>(ownCards.size());
    m_boardCount = static_cast<std::uint32_t>(boardCards.size());
    m_cardCount = m_ownCount + m_boardCount;
    m_sorted = false;
    // Copied as they come: the table of sources is made by the searches that need it (run()).
    if (m_cardCount == kSevenCards)
    {
        readSevenCards(ownCards.data(), boardCards.data());
        return;
    }
    m_sevenReady = false;
    std::copy(ownCards.begin(), ownCards.end(), m_dealt.begin());
    std::copy(boardCards.begin(), boardCards.end(), m_dealt.begin() + m_ownCount);
}

void CHandEvaluator::sortCards()
{
    // Distinct codes of the deck: descending order read off a mask of codes. Anything else
    // (missing cards, odd codes, a card twice) by the selection below, whose order of equal
    // codes the searches keep.
    std::uint64_t ownMask = 0;
    std::uint64_t boardMask = 0;
    m_distinctCodes = true;
    m_deckCodes = true;
    for (std::uint32_t i = 0; i < m_cardCount; ++i)
    {
        const std::int32_t code = m_table[i].card;
        if (code < 0 || code > 51)
        {
            m_distinctCodes = false;
            m_deckCodes = false;
            break;
        }
        if (((ownMask | boardMask) >> code & 1u) != 0)
            m_distinctCodes = false;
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

CPokerCombination CHandEvaluator::blank()
{
    if (m_blank)
        return *m_blank;
    // The empty result of a known game type on the deck it chooses is kept for the process as
    // well: an evaluator made for one question (the table window's, a showdown's) would
    // otherwise build it every time.
    static std::atomic<const CPokerCombination*> kept[256];
    const bool keepable = m_lowestCard == 0 && m_gameType >= 0 && m_gameType < 256;
    if (keepable)
    {
        if (const CPokerCombination* blank = kept[m_gameType].load(std::memory_order_acquire))
            return *blank;
    }
    CPokerCombination made(m_gameType, m_lowestCard);
    // The rules of a game type they do not know are built, and reported, on every search.
    if (made.gameParameters().count() == 2)
    {
        m_blank = made;
        if (keepable)
        {
            // Made again: the rules are kept by now, and a kept blank that shared the first
            // record's owner would count references on every copy.
            auto* blank = new CPokerCombination(m_gameType, m_lowestCard);
            const CPokerCombination* expected = nullptr;
            if (!kept[m_gameType].compare_exchange_strong(expected, blank, std::memory_order_acq_rel))
                delete blank;
        }
    }
    return made;
}

CPokerCombination CHandEvaluator::bestHigh()
{
    CPokerCombination result(blank());
    if (m_rankKeys && (bestOfSevenAtOnce(result) || bestHighAtOnce(result)))
        return result;
    CSearch search{ESearch::high, result.highCardCount(), result, result, nullptr};
    run(search);
    return result;
}

CPokerCombination CHandEvaluator::bestLow()
{
    CPokerCombination result(blank());
    CSearch search{ESearch::low, result.lowCardCount(), result, result, nullptr};
    run(search);
    return result;
}

std::vector<CPokerCombination> CHandEvaluator::allCombinationsOfKind(std::int32_t kind)
{
    m_requestedKind = kind;
    updateHoldemInPlace();
    std::vector<CPokerCombination> list;
    CPokerCombination result(blank());
    CSearch search{ESearch::allOfKind, result.highCardCount(), result, result, &list};
    run(search);
    return list;
}

void CHandEvaluator::run(CSearch& search)
{
    // The high and the low search of one deal sort its cards once: sorting sorted cards
    // changes nothing.
    if (!m_sorted)
    {
        for (std::uint32_t i = 0; i < m_cardCount; ++i) m_table[i] = CEntry{m_dealt[i], i < m_ownCount ? kOwn : kBoard};
        sortCards();
        m_sorted = true;
    }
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

int bitCount64(std::uint64_t x)
{
    x = x - (x >> 1 & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + (x >> 2 & 0x3333333333333333u);
    return static_cast<int>(((x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu) * 0x0101010101010101u >> 56);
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

// The codes of every suit of a mask of ranks: each rank bit becomes four code bits.
std::uint64_t spreadRanks(std::uint32_t ranks)
{
    struct CSpread
    {
        std::uint64_t of[128] = {};
        constexpr CSpread()
        {
            for (std::uint32_t m = 0; m < 128; ++m)
                for (int r = 0; r < 7; ++r)
                    if ((m >> r & 1u) != 0)
                        of[m] |= std::uint64_t{0xF} << (4 * r);
        }
    };
    static constexpr CSpread kSpread;
    return kSpread.of[ranks & 0x7Fu] | kSpread.of[ranks >> 7 & 0x7Fu] << 28;
}

// The place of a count of ranks among all counts of a fixed number of cards (five or seven),
// read off one sum of per-card terms. The counts are read in three parts (ranks 0-4, 5-8 and
// 9-12), each a base-5 number; part A's number of cards stands above its number in the sum,
// which holds the four suit counts as well. The places are laid out by part A's number, then
// by part B's among the counts of the cards A leaves, then by part C's: so each part's share
// of the place is one table read (B's by A's cards), and the place is their sum, read in
// parallel without a multiplication. The three tables stay within the first-level cache.
class CCountIndex
{
public:
    static constexpr int kMaxTotal = 7;

    // A card's term of the sums (a code of the deck): its suit's count, its rank's count in its
    // part, and for part A its number of cards.
    static constexpr std::uint64_t termOf(int code)
    {
        const int rank = code >> 2;
        std::uint64_t term = std::uint64_t{1} << (kSuitsAt + 4 * (code & 3));
        if (rank < kFirstRank[1])
            term += kPower[rank] + (1u << kCardsOfA);
        else if (rank < kFirstRank[2])
            term += std::uint64_t{kPower[rank - kFirstRank[1]]} << kPartBAt;
        else
            term += std::uint64_t{kPower[rank - kFirstRank[2]]} << kPartCAt;
        return term;
    }

    explicit CCountIndex(int total) : m_total(total)
    {
        for (int code = 0; code < 52; ++code) m_terms[code] = termOf(code);
        // Each part's numbers by their cards, with their index among the numbers of as many.
        std::uint32_t sizes[3][kMaxTotal + 1] = {};
        std::vector<std::uint32_t> index[3];
        for (int part = 0; part < 3; ++part)
        {
            const std::uint32_t all = kPower[kRanks[part] - 1] * 5;
            index[part].assign(all, 0);
            for (std::uint32_t number = 0; number < all; ++number)
            {
                const int cards = cardsOf(number, part);
                if (cards > m_total)
                    continue;
                index[part][number] = sizes[part][cards]++;
                m_byCards[part][cards].push_back(number);
            }
        }
        // Counts of parts B and C together of r cards, and where those of B's t cards start.
        std::uint32_t sizeBC[kMaxTotal + 1] = {};
        std::uint32_t startB[kMaxTotal + 1][kMaxTotal + 1] = {};
        for (int r = 0; r <= m_total; ++r)
            for (int tb = 0; tb <= r; ++tb)
            {
                startB[r][tb] = sizeBC[r];
                sizeBC[r] += sizes[1][tb] * sizes[2][r - tb];
            }
        std::uint32_t startA[kMaxTotal + 1] = {};
        for (int ta = 0; ta <= m_total; ++ta)
        {
            startA[ta] = m_size;
            m_size += sizes[0][ta] * sizeBC[m_total - ta];
        }
        for (int ta = 0; ta <= m_total; ++ta)
        {
            const int rest = m_total - ta;
            for (std::uint32_t na : m_byCards[0][ta])
                m_partA[na] = static_cast<std::uint16_t>(startA[ta] + index[0][na] * sizeBC[rest]);
            for (int tb = 0; tb <= rest; ++tb)
                for (std::uint32_t nb : m_byCards[1][tb])
                    m_partB[rowB(ta, nb)] = static_cast<std::uint16_t>(startB[rest][tb] + index[1][nb] * sizes[2][rest - tb]);
        }
        for (int tc = 0; tc <= m_total; ++tc)
            for (std::uint32_t nc : m_byCards[2][tc]) m_partC[nc] = static_cast<std::uint16_t>(index[2][nc]);
    }

    std::uint64_t term(std::int32_t code) const { return m_terms[code]; }
    std::uint32_t size() const { return m_size; }

    // The suit of five or more cards of a sum, -1 when none.
    static int flushSuit(std::uint64_t sum)
    {
        // A suit's count of five or more, plus three, sets the top bit of its nibble.
        const std::uint32_t flush = (static_cast<std::uint32_t>(sum >> kSuitsAt) + 0x3333u) & 0x8888u;
        return flush == 0 ? -1 : __builtin_ctz(flush) / 4;
    }

    __attribute__((always_inline)) std::uint32_t place(std::uint64_t sum) const
    {
        const std::uint32_t a = static_cast<std::uint32_t>(sum) & 0xFFFu;
        const std::uint32_t b = static_cast<std::uint32_t>(sum >> kCardsOfA) & (kRowsB - 1);
        const std::uint32_t c = static_cast<std::uint32_t>(sum >> kPartCAt) & 0x3FFu;
        return std::uint32_t{m_partA[a]} + m_partB[b] + m_partC[c];
    }

    // Every count of ranks with its place and a hand of it without five of a suit, ranks
    // descending (the keys read the ranks in order, and suits only for a flush): suits dealt in
    // turn, so the copies of a rank differ in suit and no suit holds more than two.
    template <typename Visit>
    void forEachCount(Visit&& visit) const
    {
        for (int ta = 0; ta <= m_total; ++ta)
            for (int tb = 0; ta + tb <= m_total; ++tb)
                for (std::uint32_t na : m_byCards[0][ta])
                    for (std::uint32_t nb : m_byCards[1][tb])
                        for (std::uint32_t nc : m_byCards[2][m_total - ta - tb])
                        {
                            const std::uint32_t numbers[3] = {na, nb, nc};
                            std::int32_t codes[kMaxTotal];
                            int n = 0;
                            for (int part = 3; part-- > 0;)
                                for (int r = kRanks[part]; r-- > 0;)
                                    for (std::uint32_t k = numbers[part] / kPower[r] % 5; k > 0; --k, ++n)
                                        codes[n] = (kFirstRank[part] + r) * 4 + n % 4;
                            const std::uint32_t place =
                                std::uint32_t{m_partA[na]} + m_partB[rowB(ta, nb)] + m_partC[nc];
                            visit(place, static_cast<const std::int32_t*>(codes));
                        }
    }

private:
    // Part A's counts below bit 12 and its cards above; part B's counts in ten bits from bit 15;
    // part C's from bit 28; then four nibbles of suit counts. B and C need no card counts: B's
    // row is the thirteen bits from A's cards up, A's cards and B's number side by side, and B's
    // table holds the rest.
    static constexpr int kCardsOfA = 12;
    static constexpr int kPartBAt = 15;
    static constexpr std::uint32_t kRowsB = 1u << 13;
    static constexpr int kPartCAt = 28;
    static constexpr int kSuitsAt = 40;
    static constexpr int kFirstRank[3] = {0, 5, 9};
    static constexpr int kRanks[3] = {5, 4, 4};
    static constexpr std::uint32_t kPower[5] = {1, 5, 25, 125, 625};
    static constexpr std::uint32_t kNumbersA = 3125;
    static constexpr std::uint32_t kNumbersC = 625;

    static constexpr std::uint32_t rowB(int cardsOfA, std::uint32_t numberB)
    {
        return numberB << (kPartBAt - kCardsOfA) | static_cast<std::uint32_t>(cardsOfA);
    }

    static int cardsOf(std::uint32_t number, int part)
    {
        int cards = 0;
        for (int r = 0; r < kRanks[part]; ++r) cards += static_cast<int>(number / kPower[r] % 5);
        return cards;
    }

    int m_total;
    std::uint64_t m_terms[52] = {};
    // Each part's share of the place by its number (B's by its row); the places of seven cards
    // number 49,205, within sixteen bits. In the object: an index read per hand reaches them
    // from its own address.
    std::array<std::uint16_t, kNumbersA> m_partA{};
    std::array<std::uint16_t, kRowsB> m_partB{};
    std::array<std::uint16_t, kNumbersC> m_partC{};
    std::vector<std::uint32_t> m_byCards[3][kMaxTotal + 1];
    std::uint32_t m_size = 0;
};

// Each code's term of the sums and its bit of the mask of codes, read for any code by its low
// byte, so that both may be made while the codes are checked. Past 51 the term is zero and the
// bit the top one (kOffDeck). Part of the program: setCards() reads it before any table of
// counts is made.
struct CCardReading
{
    static constexpr std::uint64_t kOffDeck = std::uint64_t{1} << 63;
    std::uint64_t term[256] = {};
    std::uint64_t bit[256] = {};

    constexpr CCardReading()
    {
        for (int code = 0; code < 256; ++code)
        {
            term[code] = code < 52 ? CCountIndex::termOf(code) : 0;
            bit[code] = code < 52 ? std::uint64_t{1} << code : kOffDeck;
        }
    }
};
constexpr CCardReading kCardReading;

// The rank masks of five distinct ranks of one suit, as codes of that suit, descending.
template <typename Visit>
void forEachFlushMask(int most, Visit&& visit)
{
    for (std::uint32_t mask = 0; mask < 8192; ++mask)
    {
        if (bitCount(mask) < 5 || bitCount(mask) > most)
            continue;
        std::int32_t codes[CCountIndex::kMaxTotal];
        std::uint32_t n = 0;
        for (int r = 13; r-- > 0;)
            if ((mask >> r & 1u) != 0)
                codes[n++] = r * 4;
        visit(mask, static_cast<const std::int32_t*>(codes), n);
    }
}

// The best high key of seven distinct cards of a full deck in the usual kind order, by table:
// without five of a suit, the key depends only on how many cards of each rank the hand holds,
// and there are 49,205 such counts; with five of a suit (at most one suit of seven cards), no
// full house or four of a kind is possible and the key is that suit's best, a table over its
// 8192 rank masks. Both tables are filled by bestHighKey() itself when first needed, so they
// give exactly what it gives.
class CSevenCardKeys
{
public:
    static const CSevenCardKeys& instance()
    {
        static const CSevenCardKeys keys;
        return keys;
    }

    // The best five of seven distinct codes of the deck, from the sum of their terms and their
    // mask: where exactly five of the cards hold the best key's ranks, the lone candidate (a
    // mask of codes) and its kind, read off one table entry; else the best key, and five 0. A
    // flush's five are its suit's cards of the key's ranks: one suit alone holds five of seven
    // cards.
    struct CFive
    {
        std::uint64_t five;
        std::int32_t kind;
        CBestHighKey best;
    };
    CFive bestFive(std::uint64_t sum, std::uint64_t all) const
    {
        const int suit = CCountIndex::flushSuit(sum);
        if (suit >= 0)
            return flushFive(all, suit);
        const std::uint32_t place = m_counts.place(sum);
        const std::uint32_t lone = m_lone[place];
        if (lone != 0)
            return CFive{all & codesOfLone(lone), kindOfLone(lone), CBestHighKey{}};
        CBestHighKey best = m_distinct[m_byCounts[place]];
        best.rankMask &= kRankBits;
        return CFive{0, static_cast<std::int32_t>(best.key >> 28), best};
    }

    // The lone candidate of the best key of seven distinct cards without five of a suit: every
    // code of its ranks and its kind (codesOfLone(), kindOfLone()); 0 where more than five of the
    // cards hold those ranks.
    std::uint32_t loneOfCounts(std::uint64_t sum) const { return m_lone[m_counts.place(sum)]; }
    static std::uint64_t codesOfLone(std::uint32_t lone) { return spreadRanks(lone & kRankBits); }
    static std::int32_t kindOfLone(std::uint32_t lone) { return static_cast<std::int32_t>(lone >> kKindAt); }

    // The best key of each count of ranks, by place, and of each flush's rank mask
    // (CSevenCardStrengths).
    std::vector<std::uint32_t> keysByPlace() const
    {
        std::vector<std::uint32_t> keys(m_byCounts.size());
        for (std::size_t place = 0; place < keys.size(); ++place) keys[place] = m_distinct[m_byCounts[place]].key;
        return keys;
    }
    std::vector<std::uint32_t> flushKeys() const
    {
        std::vector<std::uint32_t> keys(m_flushes.size());
        for (std::size_t mask = 0; mask < keys.size(); ++mask) keys[mask] = m_flushes[mask].key;
        return keys;
    }

    // The ranks that one suit holds among a mask of codes.
    static std::uint32_t ranksOfSuit(std::uint64_t all, int suit)
    {
        std::uint32_t ranks = 0;
        for (std::uint64_t rest = all & 0x1111111111111ull << suit; rest != 0; rest &= rest - 1)
            ranks |= 1u << (__builtin_ctzll(rest) >> 2);
        return ranks;
    }

private:
    static constexpr int kSeven = 7;
    // Beside the ranks of a key of the counts table, from this bit: how many of the seven cards
    // hold them.
    static constexpr int kHoldersAt = 16;
    static constexpr std::uint32_t kRankBits = 0x1FFFu;
    // A lone entry: the key's ranks, and the kind from bit 13. Without a flush the kind is one of
    // 0-4, 6 and 7: three bits.
    static constexpr int kKindAt = 13;

    CFive flushFive(std::uint64_t all, int suit) const
    {
        const CBestHighKey best = m_flushes[ranksOfSuit(all, suit)];
        return CFive{all & 0x1111111111111ull << suit & spreadRanks(best.rankMask), static_cast<std::int32_t>(best.key >> 28),
                     best};
    }

    // Built once, out of line: the callers' short paths keep no room for it.
    __attribute__((noinline)) CSevenCardKeys() : m_counts(kSeven)
    {
        // Per count, sixteen bits of what the usual hand needs (its lone five's ranks and kind),
        // and for the others a sixteen-bit index into the few thousand distinct keys: together
        // about 240 KB, of which the usual hand reads the first 100 KB, where one eight-byte key
        // per count took 400 KB.
        m_byCounts.assign(m_counts.size(), 0);
        m_lone.assign(m_counts.size(), 0);
        std::unordered_map<std::uint64_t, std::uint16_t> known;
        m_counts.forEachCount([&](std::uint32_t place, const std::int32_t* codes) {
            CBestHighKey best = bestHighKey(codes, kSeven, 0, 0);
            std::uint32_t holders = 0;
            for (int i = 0; i < kSeven; ++i) holders += best.rankMask >> (codes[i] >> 2) & 1u;
            best.rankMask |= holders << kHoldersAt;
            const std::uint64_t entry = std::uint64_t{best.key} << 32 | best.rankMask;
            const auto found = known.emplace(entry, static_cast<std::uint16_t>(m_distinct.size()));
            if (found.second)
                m_distinct.push_back(best);
            m_byCounts[place] = found.first->second;
            if (holders == CPokerCombination::kCardCount)
                m_lone[place] = static_cast<std::uint16_t>((best.rankMask & kRankBits) | (best.key >> 28) << kKindAt);
        });
        m_flushes.assign(8192, CBestHighKey{});
        forEachFlushMask(kSeven, [this](std::uint32_t mask, const std::int32_t* codes, std::uint32_t n) {
            m_flushes[mask] = bestHighKey(codes, n, 0, 0);
        });
    }

    CCountIndex m_counts;
    std::vector<std::uint16_t> m_lone;
    std::vector<std::uint16_t> m_byCounts;
    std::vector<CBestHighKey> m_distinct;
    std::vector<CBestHighKey> m_flushes;
};

// The best high key of each count of seven ranks in 32 bits, and of each flush's rank mask, for
// the loops that only compare hands (bestHighStrength()): one read a hand, where CSevenCardKeys
// keeps an index into its distinct keys beside what the five cards need. Made from those at
// first use (about 230 KB); bestHigh() never reads it.
class CSevenCardStrengths
{
public:
    static const CSevenCardStrengths& instance()
    {
        static const CSevenCardStrengths strengths;
        return strengths;
    }
    // The tables once made, for a reader that does without the guard of instance(): null before.
    static const CSevenCardStrengths* ifMade() { return made.load(std::memory_order_acquire); }

    // The best key of seven distinct codes of the deck from their sum and mask: a flush's from
    // its suit's ranks (one suit alone holds five of seven cards), else the key of the counts.
    std::uint32_t key(std::uint64_t sum, std::uint64_t all) const
    {
        const int suit = CCountIndex::flushSuit(sum);
        if (suit >= 0)
            return m_flushes[CSevenCardKeys::ranksOfSuit(all, suit)];
        return m_byPlace[m_counts.place(sum)];
    }

private:
    __attribute__((noinline)) CSevenCardStrengths()
        : m_counts(kSevenCards),
          m_byPlace(CSevenCardKeys::instance().keysByPlace()),
          m_flushes(CSevenCardKeys::instance().flushKeys())
    {
        made.store(this, std::memory_order_release);
    }

    static constexpr int kSevenCards = 7;
    static inline std::atomic<const CSevenCardStrengths*> made{nullptr};
    // An index of its own, the same as the keys' (one construction gives one layout of places):
    // its tables stand in this object, read from one address with the others'.
    CCountIndex m_counts;
    std::vector<std::uint32_t> m_byPlace;
    std::vector<std::uint32_t> m_flushes;
};

}  // namespace

// The high key (highKey()) and the eight-or-better low key of five distinct cards of a full
// deck in the usual kind order, by table: a five's keys depend on its counts of ranks, and on
// its rank mask when it is a flush. Filled by highKey() and eightOrBetterLowKey() themselves
// when first needed. A candidate's sum is its cards' terms added; the flush mask is the sum
// of its rank bits (distinct ranks when five share a suit).
class CFiveCardKeys
{
public:
    static const CFiveCardKeys& instance()
    {
        static const CFiveCardKeys keys;
        return keys;
    }

    std::uint64_t term(std::int32_t code) const { return m_counts.term(code); }
    std::uint32_t high(std::uint64_t sum, std::uint32_t rankBits) const
    {
        return CCountIndex::flushSuit(sum) >= 0 ? m_flushes[rankBits & 0x1FFFu] : m_high[m_counts.place(sum)];
    }
    // The high key of a five that holds no five of a suit.
    std::uint32_t highOfCounts(std::uint64_t sum) const { return m_high[m_counts.place(sum)]; }
    std::uint32_t low(std::uint64_t sum) const { return m_low[m_counts.place(sum)]; }

private:
    static constexpr int kFive = CPokerCombination::kCardCount;

    CFiveCardKeys() : m_counts(kFive)
    {
        m_high.assign(m_counts.size(), 0);
        m_low.assign(m_counts.size(), 0);
        m_counts.forEachCount([this](std::uint32_t place, const std::int32_t* codes) {
            m_high[place] = highKey(codes, 0, 0);
            m_low[place] = eightOrBetterLowKey(codes);
        });
        m_flushes.assign(8192, 0);
        forEachFlushMask(kFive, [this](std::uint32_t mask, const std::int32_t* codes, std::uint32_t) {
            m_flushes[mask] = highKey(codes, 0, 0);
        });
    }

    CCountIndex m_counts;
    std::vector<std::uint32_t> m_high;
    std::vector<std::uint32_t> m_low;
    std::vector<std::uint32_t> m_flushes;
};

namespace
{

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
    // Codes of the deck only (a card twice is served too: candidates are table places).
    if (!m_deckCodes)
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
    // Unrolled: every hand the tables serve ends here.
    codes[4] = __builtin_ctzll(five);
    five &= five - 1;
    codes[3] = __builtin_ctzll(five);
    five &= five - 1;
    codes[2] = __builtin_ctzll(five);
    five &= five - 1;
    codes[1] = __builtin_ctzll(five);
    five &= five - 1;
    codes[0] = __builtin_ctzll(five);
}

}  // namespace

// The five codes of a candidate held as a mask of table places (the first place the highest
// bit), in table order.
void CHandEvaluator::cardsAt(std::uint64_t places, std::int32_t* codes) const
{
    for (int i = CPokerCombination::kCardCount; i-- > 0;)
    {
        codes[i] = m_table[kMaxCards - 1 - static_cast<std::uint32_t>(__builtin_ctzll(places))].card;
        places &= places - 1;
    }
}

namespace
{

// One subset of the board's cards, for the sums of forEachFive(): its place bits, terms, rank
// bits, code bits and their sum. Plain data: a list of them is not cleared before it is filled.
struct CBoardPart
{
    std::uint64_t five;
    std::uint64_t sum;
    std::uint64_t codes;
    std::uint64_t codeSum;
    std::uint64_t ranks;
};

// A card's share of the rank sum of forEachFive(): its rank bit (the bits of five distinct ranks
// add without a carry), and from bit kLowOrderAt a count in three bits at its place in the low
// order: the ace at 0, the deuce to the king at 1 to 12. The ace's count is read once a five is
// summed (bestEightOrBetterLows()).
constexpr int kLowOrderAt = 16;

std::uint64_t rankTerm(int rank)
{
    const int place = rank == kAceRank ? 0 : rank + 1;
    return std::uint64_t{1} << rank | std::uint64_t{1} << (kLowOrderAt + 3 * place);
}

// The most board subsets forEachFive() lists beforehand.
constexpr std::size_t kMostBoardParts = 64;

// Subsets of k of n, or kMostBoardParts + 1 once past it.
std::size_t subsetCount(std::uint32_t n, std::uint32_t k)
{
    std::size_t count = 1;
    for (std::uint32_t i = 1; i <= k; ++i)
    {
        count = count * (n - k + i) / i;
        if (count > kMostBoardParts)
            return kMostBoardParts + 1;
    }
    return count;
}

}  // namespace

// Every candidate of five cards as a mask of its table places (the first place the highest
// bit), with the five codes in table order: a greater mask is a candidate step() meets
// earlier. Visited by own cards taken, then own and board subsets, not in step()'s order.
template <bool kSums, typename Visit>
void CHandEvaluator::forEachFive(Visit&& visit, const CFiveCardKeys* table) const
{
    // Per card: its place bit, and for the sums its term and rank bit.
    std::uint64_t own[kMaxCards];
    std::uint64_t board[kMaxCards];
    std::uint64_t ownTerm[kMaxCards];
    std::uint64_t boardTerm[kMaxCards];
    std::uint64_t ownRank[kMaxCards];
    std::uint64_t boardRank[kMaxCards];
    std::uint64_t ownCode[kMaxCards];
    std::uint64_t boardCode[kMaxCards];
    std::uint32_t ownSize = 0;
    std::uint32_t boardSize = 0;
    for (std::uint32_t i = 0; i < m_cardCount; ++i)
    {
        const std::uint64_t bit = std::uint64_t{1} << (kMaxCards - 1 - i);
        const bool isOwn = m_table[i].source == kOwn;
        if constexpr (kSums)
        {
            (isOwn ? ownTerm[ownSize] : boardTerm[boardSize]) = table->term(m_table[i].card);
            (isOwn ? ownRank[ownSize] : boardRank[boardSize]) = rankTerm(m_table[i].card >> 2);
            (isOwn ? ownCode[ownSize] : boardCode[boardSize]) = std::uint64_t{1} << m_table[i].card;
        }
        if (isOwn)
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
        // With sums, the board's subsets are listed once with their sums where they are few
        // (Omaha's ten threes of five): each own subset then meets them in a plain loop of
        // additions, instead of the board's increment and sums again for every own subset.
        CBoardPart boardParts[kMostBoardParts];
        std::size_t boardPartCount = 0;
        bool listed = false;
        if constexpr (kSums)
        {
            if (subsetCount(boardSize, rest) <= kMostBoardParts)
            {
                listed = true;
                for (std::uint32_t i = 0; i < rest; ++i) b[i] = i;
                for (;;)
                {
                    CBoardPart part{};
                    for (std::uint32_t i = 0; i < rest; ++i)
                    {
                        part.five |= board[b[i]];
                        part.sum += boardTerm[b[i]];
                        part.ranks += boardRank[b[i]];
                        part.codes |= boardCode[b[i]];
                        part.codeSum += boardCode[b[i]];
                    }
                    boardParts[boardPartCount++] = part;
                    std::uint32_t i = rest;
                    while (i > 0 && b[i - 1] == boardSize - rest + i - 1) --i;
                    if (i == 0)
                        break;
                    ++b[i - 1];
                    for (std::uint32_t j = i; j < rest; ++j) b[j] = b[j - 1] + 1;
                }
            }
        }
        for (std::uint32_t i = 0; i < take; ++i) o[i] = i;
        for (;;)
        {
            std::uint64_t ownMask = 0;
            std::uint64_t ownSum = 0;
            std::uint64_t ownRanks = 0;
            std::uint64_t ownCodes = 0;
            std::uint64_t ownCodeSum = 0;
            for (std::uint32_t i = 0; i < take; ++i)
            {
                ownMask |= own[o[i]];
                if constexpr (kSums)
                {
                    ownSum += ownTerm[o[i]];
                    ownRanks += ownRank[o[i]];
                    ownCodes |= ownCode[o[i]];
                    ownCodeSum += ownCode[o[i]];
                }
            }
            if constexpr (kSums)
            {
                if (listed)
                {
                    // A five holding a card twice (the sum of its code bits carries) is read
                    // card by card; distinct cards make only distinct fives.
                    if (m_distinctCodes)
                    {
                        for (std::size_t p = 0; p < boardPartCount; ++p)
                        {
                            const CBoardPart& part = boardParts[p];
                            visit(ownMask | part.five, ownSum + part.sum, ownRanks + part.ranks, true);
                        }
                    }
                    else
                    {
                        for (std::size_t p = 0; p < boardPartCount; ++p)
                        {
                            const CBoardPart& part = boardParts[p];
                            visit(ownMask | part.five, ownSum + part.sum, ownRanks + part.ranks,
                                  (ownCodes | part.codes) == ownCodeSum + part.codeSum);
                        }
                    }
                }
            }
            for (std::uint32_t i = 0; i < rest; ++i) b[i] = i;
            for (; !listed;)
            {
                std::uint64_t five = ownMask;
                for (std::uint32_t i = 0; i < rest; ++i) five |= board[b[i]];
                if constexpr (kSums)
                {
                    std::uint64_t sum = ownSum;
                    std::uint64_t ranks = ownRanks;
                    std::uint64_t codes = ownCodes;
                    std::uint64_t codeSum = ownCodeSum;
                    for (std::uint32_t i = 0; i < rest; ++i)
                    {
                        sum += boardTerm[b[i]];
                        ranks += boardRank[b[i]];
                        codes |= boardCode[b[i]];
                        codeSum += boardCode[b[i]];
                    }
                    // A five holding a card twice (the sum of its code bits carries) is read
                    // card by card.
                    visit(five, sum, ranks, codes == codeSum);
                }
                else
                {
                    std::int32_t cards[kFive];
                    cardsAt(five, cards);
                    visit(five, static_cast<const std::int32_t*>(cards));
                }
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

// The eight-or-better low half over the fives of distinct cards of a full deck, ranked without
// the table. A five of five distinct ranks, none above the eight (the ace counting low), is a
// low, and every low is better than every five that is none. eightOrBetterLowKey() orders fives
// of a kind by their ranks from the top, the first ace read as the lowest and any other as the
// highest; so do their counts per rank in that order, read as one number from the top (the
// lower the better), and a five's count number is the sum of its cards' (rankTerm()) with its
// aces moved (a card held twice counts twice, and is no low). Fives of one number have one key.
// Offers the fives of the best number to remember() with their key; false, having offered
// nothing, where too many fives share the best number.
template <typename Remember>
bool CHandEvaluator::bestEightOrBetterLows(const CFiveCardKeys& table, Remember& remember) const
{
    // Three bits a count: the two upper bits of the places of the ace to the eight, every bit
    // of the nine to the king and of the aces past the first (place 13).
    constexpr std::uint64_t kNoLow = 0xDB6DB6ull | ~std::uint64_t{0} << 24;
    constexpr int kExtraAces = 39;
    constexpr std::uint64_t kNoLowMark = std::uint64_t{1} << 45;
    constexpr std::size_t kMost = 64;
    std::uint64_t fives[kMost];
    std::size_t count = 0;
    std::uint64_t bestOrder = ~std::uint64_t{0};
    std::uint64_t bestSum = 0;
    std::uint64_t bestFive = 0;
    bool overflow = false;
    forEachFive<true>(
        [&](std::uint64_t five, std::uint64_t sum, std::uint64_t ranks, bool) {
            const std::uint64_t counts = ranks >> kLowOrderAt;
            const std::uint64_t aces = counts & 7u;
            const std::uint64_t extra = aces - (aces != 0 ? 1 : 0);
            const std::uint64_t order =
                (counts & kNoLow ? kNoLowMark : 0) | (counts - extra + (extra << kExtraAces));
            if (order > bestOrder)
                return;
            if (order < bestOrder)
            {
                bestOrder = order;
                bestSum = sum;
                bestFive = five;
                count = 0;
                overflow = false;
            }
            if (count < kMost)
                fives[count++] = five;
            else
                overflow = true;
        },
        &table);
    if (count == 0 || overflow)
        return false;
    // The table holds counts of distinct cards; a five holding a card twice is read card by card.
    std::uint32_t key;
    if (m_distinctCodes)
    {
        key = table.low(bestSum);
    }
    else
    {
        std::int32_t cards[CPokerCombination::kCardCount];
        cardsAt(bestFive, cards);
        key = eightOrBetterLowKey(cards);
    }
    for (std::size_t i = 0; i < count; ++i) remember(key, fives[i]);
    return true;
}

// Whether some candidate may hold five cards of one suit: as many of a suit among the own cards
// and the board's as the limits let a five take. Codes of the deck only.
bool CHandEvaluator::mayHoldFlush() const
{
    int own[4] = {};
    int board[4] = {};
    for (std::uint32_t i = 0; i < m_cardCount; ++i) ++(m_table[i].source == kOwn ? own : board)[m_table[i].card & 3];
    for (int suit = 0; suit < 4; ++suit)
    {
        const auto ownTaken = std::min(static_cast<std::uint32_t>(own[suit]), m_ownLimit);
        const auto boardTaken = std::min(static_cast<std::uint32_t>(board[suit]), m_boardLimit);
        if (ownTaken + boardTaken >= CPokerCombination::kCardCount)
            return true;
    }
    return false;
}

// The best key first; then the plain offer, in the plain order, of the candidates that have it.
// A candidate of a lower key never replaces one of the best key, so the result is the plain
// search's.
void CHandEvaluator::runByRankKey(CSearch& search, ERankKey key)
{
    const std::int32_t kindOrder = search.work.kindOrder();
    const int lowestRank = combination::rankOf(search.work.lowestCard());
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
    if (kindOrder == 0 && lowestRank == 0)
    {
        // A full deck: the keys of each five of distinct cards by table, off sums of its cards.
        const CFiveCardKeys& table = CFiveCardKeys::instance();
        std::int32_t cards[CPokerCombination::kCardCount];
        if (key == ERankKey::high && !mayHoldFlush())
            forEachFive<true>(
                [&](std::uint64_t five, std::uint64_t sum, std::uint64_t, bool distinct) {
                    if (distinct)
                        return remember(table.highOfCounts(sum), five);
                    cardsAt(five, cards);
                    remember(highKey(cards, kindOrder, lowestRank), five);
                },
                &table);
        else if (key == ERankKey::high)
            forEachFive<true>(
                [&](std::uint64_t five, std::uint64_t sum, std::uint64_t ranks, bool distinct) {
                    if (distinct)
                        return remember(table.high(sum, static_cast<std::uint32_t>(ranks)), five);
                    cardsAt(five, cards);
                    remember(highKey(cards, kindOrder, lowestRank), five);
                },
                &table);
        else if (!bestEightOrBetterLows(table, remember))
            forEachFive<true>(
                [&](std::uint64_t five, std::uint64_t sum, std::uint64_t, bool distinct) {
                    if (distinct)
                        return remember(table.low(sum), five);
                    cardsAt(five, cards);
                    remember(eightOrBetterLowKey(cards), five);
                },
                &table);
    }
    else if (key == ERankKey::high)
    {
        forEachFive<false>([&](std::uint64_t five, const std::int32_t* cards) {
            remember(highKey(cards, kindOrder, lowestRank), five);
        });
    }
    else
    {
        forEachFive<false>([&](std::uint64_t five, const std::int32_t* cards) { remember(eightOrBetterLowKey(cards), five); });
    }
    std::array<std::int32_t, CPokerCombination::kCardCount>& cards = search.work.m_cards;
    // One candidate of the best key: the plain search keeps it as it classifies it, and the key
    // tells the kind. So it keeps the first of several where the game breaks no tie by suit:
    // compare() finds them equal, and the first offered is the greatest mask. Only fives without
    // a card twice are known to classify as their key says.
    const auto holdsACardTwice = [this](std::uint64_t five) {
        std::int32_t codes[CPokerCombination::kCardCount];
        cardsAt(five, codes);
        // Table order: equal codes stand side by side.
        for (int i = 1; i < CPokerCombination::kCardCount; ++i)
            if (codes[i] == codes[i - 1])
                return true;
        return false;
    };
    const bool keyTellsKind =
        m_distinctCodes || (std::none_of(kept, kept + count, holdsACardTwice) && std::none_of(more.begin(), more.end(), holdsACardTwice));
    if (count != 0 && keyTellsKind && ((count == 1 && more.empty()) || search.work.suitOrder() == 0))
    {
        std::uint64_t first = *std::max_element(kept, kept + count);
        for (std::uint64_t five : more) first = std::max(first, five);
        cardsAt(first, cards.data());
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
            cardsAt(*p, cards.data());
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

// The fives of the best key built from the key itself instead of trying every five of the
// cards of its ranks. The key tells how many cards of each rank a five of it holds; without a
// flush kind, every five of those rank counts has the key (one of a flush would place higher,
// and the key is the best), so each rank's cards are chosen freely. A flush kind needs its five
// ranks in one suit. The fives are offered in step()'s order (greater masks first); a lone one
// is kept as its key classifies it. False when there are too many to hold: the caller tries
// every five.
bool CHandEvaluator::fivesOfBestKey(CPokerCombination& result, std::uint64_t chosen, std::uint32_t bestKey,
                                    std::uint32_t bestRanks, std::int32_t kind, int lowestRank)
{
    constexpr std::size_t kMost = 64;
    std::uint64_t fives[kMost];
    std::size_t count = 0;
    if (kind == CPokerCombination::kFlush || kind == CPokerCombination::kStraightFlush ||
        kind == CPokerCombination::kRoyalFlush)
    {
        for (int suit = 4; suit-- > 0;)
        {
            const std::uint64_t five = chosen & spreadRanks(bestRanks) & (0x1111111111111ull << suit);
            if (bitCount64(five) == CPokerCombination::kCardCount)
                fives[count++] = five;
        }
    }
    else
    {
        // How many cards of each rank.
        int need[13] = {};
        if (kind == CPokerCombination::kStraight)
        {
            for (std::uint32_t ranks = straightMask(static_cast<int>(bestKey >> 20 & 0xFu), lowestRank); ranks != 0;
                 ranks &= ranks - 1)
                need[__builtin_ctz(ranks)] = 1;
        }
        else if (kind == CPokerCombination::kFullHouse)
        {
            need[bestKey >> 24 & 0xFu] = 3;
            need[bestKey >> 20 & 0xFu] = 2;
        }
        else
        {
            for (int i = 0; i < CPokerCombination::kCardCount; ++i) ++need[bestKey >> (4 * i) & 0xFu];
        }
        if (result.suitOrder() == 0)
        {
            // No tie broken by suit: the search keeps the greatest five, whose every rank holds
            // its highest suits; built at once instead of listing every choice.
            std::uint64_t greatest = 0;
            for (int rank = 0; rank < 13; ++rank)
            {
                if (need[rank] == 0)
                    continue;
                std::uint32_t suits = static_cast<std::uint32_t>(chosen >> (4 * rank) & 0xFu);
                while (bitCount(suits) > need[rank]) suits &= suits - 1;
                if (bitCount(suits) < need[rank])
                    return false;
                greatest |= static_cast<std::uint64_t>(suits) << (4 * rank);
            }
            codesOf(greatest, result.m_cards.data());
            result.m_kind = kind;
            return true;
        }
        fives[count++] = 0;
        for (int rank = 0; rank < 13; ++rank)
        {
            if (need[rank] == 0)
                continue;
            const std::uint32_t suits = static_cast<std::uint32_t>(chosen >> (4 * rank) & 0xFu);
            // Every choice of need[rank] of the rank's suits, beside every five so far.
            std::uint32_t choices[6];
            std::size_t made = 0;
            for (std::uint32_t pick = suits;; pick = (pick - 1) & suits)
            {
                if (bitCount(pick) == need[rank])
                    choices[made++] = pick;
                if (pick == 0)
                    break;
            }
            if (made == 0 || count * made > kMost)
                return false;
            for (std::size_t f = count; f-- > 0;)
            {
                const std::uint64_t before = fives[f];
                for (std::size_t c = 0; c < made; ++c)
                    fives[f * made + c] = before | static_cast<std::uint64_t>(choices[c]) << (4 * rank);
            }
            count *= made;
        }
    }
    if (count == 0)
        return false;
    std::array<std::int32_t, CPokerCombination::kCardCount>& cards = result.m_cards;
    // Every five here has the same ranks in the same places, so where the game breaks no tie
    // by suit compare() finds them equal and the search keeps the first offered, the greatest,
    // as its key classifies it (as it keeps a lone one).
    if (count == 1 || result.suitOrder() == 0)
    {
        codesOf(*std::max_element(fives, fives + count), cards.data());
        result.m_kind = kind;
        return true;
    }
    std::sort(fives, fives + count, [](std::uint64_t x, std::uint64_t y) { return x > y; });
    CSearch search{ESearch::high, CPokerCombination::kCardCount, result, result, nullptr};
    m_firstCandidate = true;
    for (std::size_t f = 0; f < count; ++f)
    {
        codesOf(fives[f], search.work.m_cards.data());
        offer(search);
    }
    return true;
}

namespace
{

// Whether a game type's high half is ranked by highKey(): an ordinary high of five cards. Read
// from the rules once per game type (the rules record never changes); 0 not yet read, 1 yes,
// 2 no.
std::atomic<std::uint8_t> rankedByHighKeyOf[256];

__attribute__((noinline)) bool readRankedByHighKey(const CPokerCombination& rules)
{
    const int rule = rules.ruleForHalf(0);
    const bool ranked =
        !rules.isLowballGame() && rule != 'B' && rule != 'R' && !rules.isAceLow(0) && !rules.isDeuceToSeven(0);
    const std::int32_t gameType = rules.gameType();
    if (gameType >= 0 && gameType < 256)
        rankedByHighKeyOf[gameType].store(ranked ? 1 : 2, std::memory_order_relaxed);
    return ranked;
}

inline bool rankedByHighKey(const CPokerCombination& rules)
{
    const std::int32_t gameType = rules.gameType();
    if (gameType >= 0 && gameType < 256)
    {
        const std::uint8_t state = rankedByHighKeyOf[gameType].load(std::memory_order_relaxed);
        if (state != 0)
            return state == 1;
    }
    return readRankedByHighKey(rules);
}

}  // namespace

// Where every five of the cards is a candidate, the best key comes from the cards at once;
// the candidates that can have it hold only cards of its ranks, and are offered in step()'s
// order. Needs no sorted table: the cards are read as a mask of codes.
bool CHandEvaluator::bestHighAtOnce(CPokerCombination& result)
{
    constexpr std::uint32_t kFive = CPokerCombination::kCardCount;
    if (m_requestedKind != 0 || m_cardCount < kFive)
        return false;
    if (std::min(m_ownCount, kFive) > m_ownLimit || std::min(m_boardCount, kFive) > m_boardLimit)
        return false;
    const int lowestRank = combination::rankOf(result.lowestCard());
    if (lowestRank < 0 || lowestRank > 7)
        return false;
    // Distinct codes of the deck (as many bits as cards), none below the deck's lowest rank.
    // A code outside 0-63 sets a bit above the low six of their union; one of 52-63 a bit of
    // the mask above the deck.
    std::uint64_t all = 0;
    std::uint64_t twice = 0;
    std::uint32_t anyBits = 0;
    std::int32_t codes[kMaxCards];
    const auto read = [&](std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const std::int32_t code = m_dealt[i];
            const std::uint64_t bit = std::uint64_t{1} << (code & 63);
            anyBits |= static_cast<std::uint32_t>(code);
            twice |= all & bit;
            all |= bit;
            codes[i] = code;
        }
    };
    // Seven cards (Hold'em, stud) read unrolled.
    if (m_cardCount == 7)
        read(7);
    else
        read(m_cardCount);
    if ((anyBits & ~63u) != 0 || (all >> 52) != 0 || twice != 0 || (__builtin_ctzll(all) >> 2) < lowestRank)
        return false;
    if (!rankedByHighKey(result))
        return false;
    const std::int32_t kindOrder = result.kindOrder();
    // (Seven cards of a full deck in the usual kind order were served by bestOfSevenAtOnce().)
    const CBestHighKey best = bestHighKey(codes, m_cardCount, kindOrder, lowestRank);
    // The cards of the best key's ranks.
    std::uint64_t chosen = all & spreadRanks(best.rankMask);
    const int n = bitCount64(chosen);
    if (n < static_cast<int>(kFive))
        return false;
    const std::int32_t kind = static_cast<std::int32_t>(placeOf(best.key >> 28, kindOrder));
    if (n == static_cast<int>(kFive))
    {
        // One candidate: the plain search keeps it as it classifies it, and its key tells its
        // kind (the place is the kind, or its swap in the game's kind order).
        codesOf(chosen, result.m_cards.data());
        result.m_kind = kind;
        return true;
    }
    if (fivesOfBestKey(result, chosen, best.key, best.rankMask, kind, lowestRank))
        return true;
    // Every five of them, in table order (descending code) and step()'s order of fives.
    std::int32_t table[kMaxCards];
    for (int i = n; i-- > 0;)
    {
        table[i] = __builtin_ctzll(chosen);
        chosen &= chosen - 1;
    }
    // The fives of the best key; past the buffer, the plain offer of each as met.
    constexpr std::size_t kKept = 32;
    std::int32_t kept[kKept][kFive];
    std::size_t count = 0;
    CSearch search{ESearch::high, static_cast<int>(kFive), result, result, nullptr};
    m_firstCandidate = true;
    const auto offerFive = [&](const std::int32_t* five) {
        std::copy(five, five + kFive, search.work.m_cards.begin());
        offer(search);
    };
    std::uint32_t pick[kFive] = {0, 1, 2, 3, 4};
    const std::uint32_t size = static_cast<std::uint32_t>(n);
    for (;;)
    {
        const std::int32_t five[kFive] = {table[pick[0]], table[pick[1]], table[pick[2]], table[pick[3]], table[pick[4]]};
        if (highKey(five, kindOrder, lowestRank) == best.key)
        {
            if (count < kKept)
            {
                std::copy(five, five + kFive, kept[count]);
            }
            else
            {
                if (count == kKept)
                    for (const auto& k : kept) offerFive(k);
                offerFive(five);
            }
            ++count;
        }
        std::uint32_t i = kFive;
        while (i > 0 && pick[i - 1] == size - kFive + i - 1) --i;
        if (i == 0)
            break;
        ++pick[i - 1];
        for (std::uint32_t j = i; j < kFive; ++j) pick[j] = pick[j - 1] + 1;
    }
    if (count == 1)
    {
        // A lone candidate of the best key is kept as its key classifies it.
        std::copy(kept[0], kept[0] + kFive, result.m_cards.begin());
        result.m_kind = kind;
        return true;
    }
    if (count <= kKept)
        for (std::size_t k = 0; k < count; ++k) offerFive(kept[k]);
    return true;
}

namespace
{

// Seven cards read card by card for the tables of seven cards: the sum of their terms, the mask
// of their codes, the sum of their code bits, which differs from the mask where a card comes
// twice (no bit of the deck's reaches the top one by carries), and the union of the codes, whose
// bits past the low byte no code of the deck sets (a code is read by its low byte).
struct CSevenCards
{
    std::uint64_t sum;
    std::uint64_t codes;
    std::uint64_t bits;
    std::uint32_t anyBits;

    // Seven distinct codes of the deck.
    bool distinct() const { return anyBits <= 0xFFu && bits == codes && (codes & CCardReading::kOffDeck) == 0; }
};

// kOwn own cards read unrolled (Hold'em's two; -1 any count), copied to `copy` where one is
// given.
template <int kOwn>
__attribute__((always_inline)) inline CSevenCards readSeven(const std::int32_t* own, const std::int32_t* board,
                                                            std::uint32_t ownCount, std::int32_t* copy)
{
    if constexpr (kOwn >= 0)
        ownCount = static_cast<std::uint32_t>(kOwn);
    std::uint64_t sum = 0;
    std::uint64_t codes = 0;
    std::uint64_t bits = 0;
    std::uint32_t anyBits = 0;
    for (std::uint32_t i = 0; i < CHandEvaluator::kSevenCards; ++i)
    {
        const std::int32_t code = i < ownCount ? own[i] : board[i - ownCount];
        if (copy != nullptr)
            copy[i] = code;
        const auto low = static_cast<std::uint8_t>(code);
        const std::uint64_t bit = kCardReading.bit[low];
        anyBits |= static_cast<std::uint32_t>(code);
        codes |= bit;
        bits += bit;
        sum += kCardReading.term[low];
        // Card by card: regrouped into one chain per sum, the reads of all seven cards would
        // wait on the stack.
        asm("" : "+r"(sum), "+r"(codes), "+r"(bits), "+r"(anyBits));
    }
    return CSevenCards{sum, codes, bits, anyBits};
}

// Whether every five of seven cards is a candidate within the limits.
inline bool everyFiveOfSeven(std::uint32_t ownCount, std::uint32_t ownLimit, std::uint32_t boardLimit)
{
    constexpr std::uint32_t kFive = CPokerCombination::kCardCount;
    return std::min(ownCount, kFive) <= ownLimit && std::min(CHandEvaluator::kSevenCards - ownCount, kFive) <= boardLimit;
}

}  // namespace

// Seven cards copied and read at once: their sum of terms and mask of codes for the tables of
// seven cards (bestHigh(), bestHighStrength()), and whether those serve them: distinct codes of
// the deck, every five a candidate within the limits. Hold'em's two own cards are read
// unrolled.
__attribute__((always_inline)) inline void CHandEvaluator::readSevenCards(const std::int32_t* own,
                                                                          const std::int32_t* board)
{
    // The count in a local: the stores of codes may alias it.
    const std::uint32_t ownCount = m_ownCount;
    const CSevenCards read = ownCount == 2 ? readSeven<2>(own, board, ownCount, m_dealt.data())
                                           : readSeven<-1>(own, board, ownCount, m_dealt.data());
    m_sevenSum = read.sum;
    m_sevenCodes = read.codes;
    m_sevenReady = read.distinct() && everyFiveOfSeven(ownCount, m_ownLimit, m_boardLimit);
}

// Seven cards that setCards() found ready for the tables, no requested kind, of a game type and
// deck whose high the tables rank (m_sevenGame, read from the rules at the first deal that asks).
__attribute__((always_inline)) inline bool CHandEvaluator::sevenCardsByTable()
{
    if (!m_sevenReady || m_requestedKind != 0)
        return false;
    if (m_sevenGame != 0)
        return m_sevenGame == 1;
    return sevenCardsByTableOfRules();
}

__attribute__((noinline)) bool CHandEvaluator::sevenCardsByTableOfRules()
{
    const bool keepable = m_lowestCard == 0 && m_gameType >= 0 && m_gameType < 256;
    // What an earlier evaluator of the game type's own deck read.
    if (keepable)
    {
        m_sevenGame = s_sevenGameOf[m_gameType].load(std::memory_order_relaxed);
        updateHoldemInPlace();
        if (m_sevenGame != 0)
            return m_sevenGame == 1;
    }
    const CPokerCombination rules = blank();
    const bool yes = rules.kindOrder() == 0 && combination::rankOf(rules.lowestCard()) == 0 && rankedByHighKey(rules);
    m_sevenGame = yes ? 1 : 2;
    updateHoldemInPlace();
    if (keepable)
        s_sevenGameOf[m_gameType].store(m_sevenGame, std::memory_order_relaxed);
    return yes;
}

// Seven distinct cards of a full deck in the usual kind order (Hold'em, seven-card stud), every
// five a candidate: the best key and, mostly, its lone five straight from the tables, without
// bestHighAtOnce()'s general preparation. False where that one must serve the hand. The usual
// hand takes one table entry; a flush, and counts whose best ranks more than five cards hold,
// are left to bestOfSevenByKey(), out of line, so that this path stays short.
__attribute__((always_inline)) inline bool CHandEvaluator::bestOfSevenAtOnce(CPokerCombination& result)
{
    if (!sevenCardsByTable())
        return false;
    const CSevenCardKeys& keys = CSevenCardKeys::instance();
    const std::uint64_t sum = m_sevenSum;
    const std::uint64_t all = m_sevenCodes;
    if (CCountIndex::flushSuit(sum) < 0)
    {
        const std::uint32_t lone = keys.loneOfCounts(sum);
        if (lone != 0)
        {
            // The lone candidate of the best key, kept as its key classifies it.
            codesOf(all & CSevenCardKeys::codesOfLone(lone), result.m_cards.data());
            result.m_kind = CSevenCardKeys::kindOfLone(lone);
            return true;
        }
    }
    return bestOfSevenByKey(result, sum, all);
}

// bestOfSevenAtOnce() for a flush or several candidates of the best key: the key from the tables,
// then its fives.
__attribute__((noinline)) bool CHandEvaluator::bestOfSevenByKey(CPokerCombination& result, std::uint64_t sum,
                                                                std::uint64_t all)
{
    const CSevenCardKeys::CFive found = CSevenCardKeys::instance().bestFive(sum, all);
    if (found.five != 0)
    {
        codesOf(found.five, result.m_cards.data());
        result.m_kind = found.kind;
        return true;
    }
    return fivesOfBestKey(result, all & spreadRanks(found.best.rankMask), found.best.key, found.best.rankMask,
                          found.kind, 0);
}

std::optional<std::uint32_t> CHandEvaluator::bestHighStrength()
{
    // Seven distinct cards of a full deck (Hold'em, stud): the key straight from the sum of the
    // cards' terms that setCards() made.
    if (m_rankKeys && sevenCardsByTable())
        return CSevenCardStrengths::instance().key(m_sevenSum, m_sevenCodes);
    return strengthOfBestHigh();
}

// The best high key of Hold'em's seven cards where the caller holds them, two own and five of
// the board, from the tables of seven cards; a code is read by its six low bits, the others
// checked beside. A leaf without calls: the first deal, which makes the tables, goes to
// strengthOfOtherDeal().
std::uint32_t CHandEvaluator::holdemStrength(const std::int32_t* own, const std::int32_t* board)
{
    const CSevenCardStrengths* tables = CSevenCardStrengths::ifMade();
    if (tables == nullptr)
        return kNoStrength;
    const CSevenCards cards = readSeven<2>(own, board, 2, nullptr);
    if (!cards.distinct())
        return kNoStrength;
    return tables->key(cards.sum, cards.codes);
}

// bestHighStrength(own, board) for every deal but Hold'em's usual one: seven cards of another
// split, the first deal of an evaluator, odd cards, other counts and game types.
__attribute__((noinline)) std::optional<std::uint32_t> CHandEvaluator::strengthOfOtherDeal(CCardRange ownCards,
                                                                                           CCardRange boardCards)
{
    if (ownCards.size() > kMaxCards || boardCards.size() > kMaxCards - ownCards.size())
        throw zad::base::EInvalidArgument("Invalid cards sets for evaluate.");
    const auto ownCount = static_cast<std::uint32_t>(ownCards.size());
    if (ownCount + boardCards.size() == kSevenCards && m_requestedKind == 0 && m_rankKeys &&
        everyFiveOfSeven(ownCount, m_ownLimit, m_boardLimit) &&
        (m_sevenGame != 0 ? m_sevenGame == 1 : sevenCardsByTableOfRules()))
    {
        const CSevenCards read = readSeven<-1>(ownCards.data(), boardCards.data(), ownCount, nullptr);
        if (read.distinct())
            return CSevenCardStrengths::instance().key(read.sum, read.codes);
    }
    // An evaluator of that deal; what it learnt of the game type stays with this one.
    CHandEvaluator deal(*this);
    deal.setCards(ownCards, boardCards);
    const std::optional<std::uint32_t> strength = deal.bestHighStrength();
    if (!m_blank)
        m_blank = deal.m_blank;
    if (m_sevenGame == 0)
    {
        m_sevenGame = deal.m_sevenGame;
        updateHoldemInPlace();
    }
    return strength;
}

// The key of the best five that the search finds, where the ranked search would rank that
// game's candidates by highKey() (rankKeyFor()): the same number the tables give. Out of line,
// so that the tables' path keeps to few registers.
__attribute__((noinline)) std::optional<std::uint32_t> CHandEvaluator::strengthOfBestHigh()
{
    const CPokerCombination best = bestHigh();
    const std::uint32_t ownUsable = std::min(m_ownCount, m_ownLimit);
    const std::uint32_t boardUsable = std::min(m_boardCount, m_boardLimit);
    if (m_requestedKind != 0 || ownUsable + boardUsable < CPokerCombination::kCardCount || !rankedByHighKey(best))
        return std::nullopt;
    for (std::uint32_t i = 0; i < m_cardCount; ++i)
        if (m_dealt[i] < 0 || m_dealt[i] > 51)
            return std::nullopt;
    for (std::int32_t code : best.cards())
        if (code < 0 || code > 51)
            return std::nullopt;
    return highKey(best.cards().data(), best.kindOrder(), combination::rankOf(best.lowestCard()));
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
