#pragma once

// A seven-card high-hand evaluator built from lookup tables at start-up, the speed anchor of the
// evaluator benchmarks. Standard deck and hand order only; it knows nothing of the game rules.
//
// The idea: without a flush, a seven-card hand's strength depends only on how many cards of each
// rank it holds. The counts of ranks 2-8 and of ranks 9-A are each written as base-5 numbers,
// which a card adds to one card at a time (with the number of low cards kept above them); two
// small tables turn them into dense indexes among the counts of the same total, and those give
// the place in a table of the 49,205 possible rank counts, small enough to stay in the cache.
// Five cards of one suit need only that suit's rank mask: a table over the 8192 masks holds the
// best flush.

#include <cstdint>
#include <vector>

namespace zad::bench
{

class CLookupEvaluator
{
public:
    CLookupEvaluator();

    // Seven card codes (rank * 4 + suit, 0 to 51). A greater value is a stronger hand.
    std::uint32_t evaluate(const std::int32_t* cards) const
    {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::uint32_t suitCounts = 0;
        std::uint32_t suitMasks[4] = {0, 0, 0, 0};
        for (int i = 0; i < 7; ++i)
        {
            const CCard& c = m_cards[static_cast<std::size_t>(cards[i])];
            low += c.low;
            high += c.high;
            suitCounts += c.suitCount;
            suitMasks[c.suit] |= c.rankBit;
        }
        // A nibble of five or more gains its top bit from three more.
        const std::uint32_t flush = (suitCounts + 0x3333u) & 0x8888u;
        if (flush != 0)
            return m_flushes[suitMasks[__builtin_ctz(flush) / 4]];
        const std::uint32_t lowCards = low >> kCountShift;
        const std::uint32_t lowKey = low & ((1u << kCountShift) - 1);
        return m_ranks[m_offsets[lowCards] + m_lowIndex[lowKey] * m_highSizes[7 - lowCards] + m_highIndex[high]];
    }

    // The strength of a hand by rank counts (no flush), and of a flush by rank mask: exposed for
    // the benchmark's own check.
    static std::uint32_t strengthOfCounts(const int counts[13]);
    static std::uint32_t strengthOfFlush(std::uint32_t mask);

private:
    static constexpr int kCountShift = 20;

    struct CCard
    {
        std::uint32_t low;
        std::uint32_t high;
        std::uint32_t suitCount;
        std::uint32_t rankBit;
        std::uint32_t suit;
    };

    CCard m_cards[52];
    std::vector<std::uint16_t> m_lowIndex;   // base-5 counts of ranks 0-6 -> index among its total
    std::vector<std::uint16_t> m_highIndex;  // base-5 counts of ranks 7-12 -> index among its total
    std::uint32_t m_offsets[8] = {};         // by number of low cards: where its block starts
    std::uint32_t m_highSizes[8] = {};       // number of high count vectors of each total
    std::vector<std::uint32_t> m_ranks;
    std::vector<std::uint32_t> m_flushes;
};

}  // namespace zad::bench
