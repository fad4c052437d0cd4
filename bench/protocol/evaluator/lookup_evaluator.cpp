/*
 * Builds, once in the constructor, the tables by which seven cards are later ranked with additions
 * and lookups. Rank counts are enumerated separately for the low and the high ranks, numbered
 * within their totals, and paired so that the two totals make seven; strengthOfCounts scores each
 * pairing. strengthOfFlush fills a second table indexed by one suit's rank mask. Both scorers pack
 * their result through strength, so values from either table compare directly. The index formula
 * and card weights set here must stay in step with evaluate in the header.
 */
#include "bench/protocol/evaluator/lookup_evaluator.h"

#include <functional>

namespace zad::bench
{

namespace
{

constexpr int kLowRanks = 7;
constexpr int kHighRanks = 6;

// Category in the top bits, then up to five ranks of four bits, most significant first.
std::uint32_t strength(std::uint32_t category, std::initializer_list<int> ranks)
{
    // Category 7 with ranks 12 and 11 gives 0x7CB, and the padding makes it 0x7CB000. Without the
    // padding a category with few ranks would compare below a lower one with five.
    std::uint32_t value = category;
    int n = 0;
    for (int r : ranks)
    {
        value = value << 4 | static_cast<std::uint32_t>(r);
        ++n;
    }
    for (; n < 5; ++n) value <<= 4;
    return value;
}

// Top rank of the best five-rank run in a rank mask (the ace also plays below the deuce), or -1.
int straightTop(std::uint32_t mask)
{
    // Rank r moves to bit r + 1 and the ace is copied to bit 0. For A-2-3-4-5 the mask 0x100F
    // becomes 0x201F, whose low five bits match the run for top 3.
    const std::uint32_t withLowAce = mask << 1 | (mask >> 12 & 1);
    for (int top = 12; top >= 0; --top)
    {
        // Bits top+1 .. top-3 of withLowAce are ranks top .. top-4 (rank -1 is the low ace).
        const std::uint32_t run = 0x1Fu << (top - 3);
        if (top >= 3 && (withLowAce & run) == run)
            return top;
    }
    return -1;
}

// Visits every way to give ranks [first, first + n) counts of 0 to 4 with a total of at most
// `most`, with its base-5 key.
void forEachCounts(int n, int most, const std::function<void(const int*, std::uint32_t)>& visit)
{
    int counts[kLowRanks] = {};
    // Recurses one level per rank with weight 5^i at level i, so counts 2, 0, 1 and then zeros
    // give the key 2 + 0 + 25 = 27. The visitor sees the one shared array and must copy what it
    // keeps.
    std::function<void(int, int, std::uint32_t, std::uint32_t)> go = [&](int i, int left, std::uint32_t key,
                                                                         std::uint32_t weight) {
        if (i == n)
        {
            visit(counts, key);
            return;
        }
        for (int c = 0; c <= 4 && c <= left; ++c)
        {
            counts[i] = c;
            go(i + 1, left - c, key + static_cast<std::uint32_t>(c) * weight, weight * 5);
        }
        counts[i] = 0;
    };
    go(0, most, 0, 1);
}

}  // namespace

std::uint32_t CLookupEvaluator::strengthOfCounts(const int counts[13])
{
    std::uint32_t mask = 0;
    std::vector<int> quads;
    std::vector<int> trips;
    std::vector<int> pairs;
    // Going down from the ace leaves each list sorted highest first, so element 0 is the best
    // below.
    for (int r = 12; r >= 0; --r)
    {
        if (counts[r] > 0)
            mask |= 1u << r;
        if (counts[r] == 4)
            quads.push_back(r);
        else if (counts[r] == 3)
            trips.push_back(r);
        else if (counts[r] == 2)
            pairs.push_back(r);
    }
    // The highest ranks present other than the given ones, padded with zeros.
    const auto kickers = [&](int a, int b, std::size_t n) {
        std::vector<int> out;
        for (int r = 12; r >= 0 && out.size() < n; --r)
            if (counts[r] > 0 && r != a && r != b)
                out.push_back(r);
        while (out.size() < 5) out.push_back(0);
        return out;
    };
    if (!quads.empty())
        return strength(7, {quads[0], kickers(quads[0], -1, 1)[0]});
    if (!trips.empty() && (trips.size() > 1 || !pairs.empty()))
    {
        // A second set of trips serves as the pair, as in 3+3+1, where no true pair exists. With
        // 3+2+2 the higher pair counts.
        const int second = trips.size() > 1 ? trips[1] : -1;
        const int pair = pairs.empty() ? -1 : pairs[0];
        return strength(6, {trips[0], second > pair ? second : pair});
    }
    // Trips can still leave five distinct ranks (3+1+1+1+1), so the higher category, the straight,
    // has to be tried first.
    const int top = straightTop(mask);
    if (top >= 0)
        return strength(4, {top});
    if (!trips.empty())
    {
        const auto k = kickers(trips[0], -1, 2);
        return strength(3, {trips[0], k[0], k[1]});
    }
    // Seven cards can hold three pairs; the third then competes as a kicker by rank. Pairs of 12,
    // 10 and 3 with a single 5 give the kicker 5.
    if (pairs.size() >= 2)
        return strength(2, {pairs[0], pairs[1], kickers(pairs[0], pairs[1], 1)[0]});
    if (pairs.size() == 1)
    {
        const auto k = kickers(pairs[0], -1, 3);
        return strength(1, {pairs[0], k[0], k[1], k[2]});
    }
    const auto k = kickers(-1, -1, 5);
    return strength(0, {k[0], k[1], k[2], k[3], k[4]});
}

std::uint32_t CLookupEvaluator::strengthOfFlush(std::uint32_t mask)
{
    // The mask may hold six or seven ranks, so a run anywhere in it must be found before the top
    // five are taken as a plain flush.
    const int top = straightTop(mask);
    if (top >= 0)
        return strength(8, {top});
    std::vector<int> k;
    for (int r = 12; r >= 0 && k.size() < 5; --r)
        if (mask >> r & 1)
            k.push_back(r);
    while (k.size() < 5) k.push_back(0);
    return strength(5, {k[0], k[1], k[2], k[3], k[4]});
}

CLookupEvaluator::CLookupEvaluator()
{
    std::uint32_t lowKeys = 1;
    for (int i = 0; i < kLowRanks; ++i) lowKeys *= 5;
    std::uint32_t highKeys = 1;
    for (int i = 0; i < kHighRanks; ++i) highKeys *= 5;
    // There is one slot per key, 5^7 = 78125 here and 5^6 = 15625 for the high ranks. Keys whose
    // total exceeds seven are not visited and stay 0.
    m_lowIndex.assign(lowKeys, 0);
    m_highIndex.assign(highKeys, 0);
    // Count vectors by their total, each numbered within its total.
    std::vector<std::vector<int>> lowCounts[8];
    std::vector<std::vector<int>> highCounts[8];
    forEachCounts(kLowRanks, 7, [&](const int* counts, std::uint32_t key) {
        int total = 0;
        for (int r = 0; r < kLowRanks; ++r) total += counts[r];
        // The size before the append is the new vector's index, so this must precede the
        // emplace_back.
        m_lowIndex[key] = static_cast<std::uint16_t>(lowCounts[total].size());
        lowCounts[total].emplace_back(counts, counts + kLowRanks);
    });
    forEachCounts(kHighRanks, 7, [&](const int* counts, std::uint32_t key) {
        int total = 0;
        for (int r = 0; r < kHighRanks; ++r) total += counts[r];
        m_highIndex[key] = static_cast<std::uint16_t>(highCounts[total].size());
        highCounts[total].emplace_back(counts, counts + kHighRanks);
    });
    std::uint32_t size = 0;
    for (int lowTotal = 0; lowTotal <= 7; ++lowTotal)
    {
        // Each block holds every low vector of this total paired with every high vector of the
        // rest. Block 0 is 1 * 666 entries, so block 1 starts at 666.
        m_offsets[lowTotal] = size;
        m_highSizes[7 - lowTotal] = static_cast<std::uint32_t>(highCounts[7 - lowTotal].size());
        size += static_cast<std::uint32_t>(lowCounts[lowTotal].size() * highCounts[7 - lowTotal].size());
    }
    m_ranks.assign(size, 0);
    for (int lowTotal = 0; lowTotal <= 7; ++lowTotal)
    {
        const auto& lows = lowCounts[lowTotal];
        const auto& highs = highCounts[7 - lowTotal];
        for (std::size_t l = 0; l < lows.size(); ++l)
        {
            for (std::size_t h = 0; h < highs.size(); ++h)
            {
                int counts[13];
                for (int r = 0; r < kLowRanks; ++r) counts[r] = lows[l][static_cast<std::size_t>(r)];
                for (int r = 0; r < kHighRanks; ++r) counts[kLowRanks + r] = highs[h][static_cast<std::size_t>(r)];
                // Row l, column h of the block: the same arithmetic as in evaluate, where the row
                // length comes from m_highSizes.
                m_ranks[m_offsets[lowTotal] + l * highs.size() + h] = strengthOfCounts(counts);
            }
        }
    }
    m_flushes.assign(1u << 13, 0);
    for (std::uint32_t mask = 0; mask < (1u << 13); ++mask)
        if (__builtin_popcount(mask) >= 5)
            m_flushes[mask] = strengthOfFlush(mask);
    for (int code = 0; code < 52; ++code)
    {
        const int rank = code >> 2;
        const int suit = code & 3;
        std::uint32_t weight = 1;
        for (int i = 0; i < (rank < kLowRanks ? rank : rank - kLowRanks); ++i) weight *= 5;
        // Low keys stay below 5^7, so they never carry into the card count kept from kCountShift
        // up. Code 51 is rank 12, suit 3: low 0, high 5^5 = 3125, suitCount 1 << 12.
        m_cards[code] = CCard{rank < kLowRanks ? weight | 1u << kCountShift : 0, rank < kLowRanks ? 0 : weight,
                              1u << (4 * suit), 1u << rank, static_cast<std::uint32_t>(suit)};
    }
}

}  // namespace zad::bench
