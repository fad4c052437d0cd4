#include "devtools/local_room/run_it_twice.h"

#include <algorithm>
#include <random>

#include "devtools/local_room/pots.h"
#include "devtools/local_room/showdown.h"

namespace zad::localroom
{

namespace
{

// The pot every way of the board is played for: its shares divide it without odd chips for up to
// ten players.
constexpr std::int64_t kRunItTwiceShares = 2520;
// The ways of the board counted whole up to this many; beyond, this many drawn at random for the
// odds and fewer for each card tried as an out.
constexpr std::uint64_t kRunItTwiceWholeCount = 1500;
constexpr std::uint32_t kRunItTwiceDrawn = 400;
constexpr std::uint32_t kRunItTwiceDrawnPerOut = 150;
// A card is an out when it puts another player this much of the pot ahead of the favourite.
constexpr double kRunItTwiceOutMargin = 0.01;

std::uint64_t runItTwiceWays(std::size_t n, std::size_t k)
{
    if (k > n)
        return 0;
    std::uint64_t ways = 1;
    for (std::size_t i = 0; i < k; ++i) ways = ways * (n - i) / (i + 1);
    return ways;
}

// The share of the pot each player takes over the ways the board may end (seat -> share).
class CRunItTwiceCounter
{
public:
    CRunItTwiceCounter(const GameRules& rules, const std::map<std::uint32_t, std::vector<std::int32_t>>& hands)
        : m_rules(rules), m_hands(hands)
    {
        m_pot.amount = kRunItTwiceShares;
        for (const auto& [seat, cards] : hands) m_pot.eligible.push_back(seat);
    }

    std::map<std::uint32_t, double> shares(const std::vector<std::int32_t>& board, const std::vector<std::int32_t>& unseen,
                                           std::uint32_t drawn, std::mt19937& random) const
    {
        std::map<std::uint32_t, double> won;
        for (const auto& [seat, cards] : m_hands) won[seat] = 0.0;
        const std::size_t toCome = board.size() < 5 ? 5 - board.size() : 0;
        if (unseen.size() < toCome)
            return won;
        std::uint64_t counted = 0;
        std::vector<std::int32_t> full = board;
        if (runItTwiceWays(unseen.size(), toCome) <= kRunItTwiceWholeCount)
        {
            std::vector<std::size_t> pick(toCome);
            for (std::size_t i = 0; i < toCome; ++i) pick[i] = i;
            while (true)
            {
                full.resize(board.size());
                for (const std::size_t at : pick) full.push_back(unseen[at]);
                play(full, won);
                ++counted;
                // The next choice of `toCome` of the unseen cards, in order.
                std::size_t i = toCome;
                while (i > 0 && pick[i - 1] == unseen.size() - toCome + i - 1) --i;
                if (i == 0)
                    break;
                ++pick[i - 1];
                for (std::size_t j = i; j < toCome; ++j) pick[j] = pick[j - 1] + 1;
            }
        }
        else
        {
            std::vector<std::int32_t> deck = unseen;
            for (std::uint32_t n = 0; n < drawn; ++n)
            {
                // The first `toCome` cards of a partly shuffled deck.
                for (std::size_t i = 0; i < toCome; ++i)
                {
                    std::uniform_int_distribution<std::size_t> at(i, deck.size() - 1);
                    std::swap(deck[i], deck[at(random)]);
                }
                full.resize(board.size());
                full.insert(full.end(), deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(toCome));
                play(full, won);
                ++counted;
            }
        }
        for (auto& [seat, share] : won) share = counted == 0 ? 0.0 : share / static_cast<double>(counted);
        return won;
    }

private:
    void play(const std::vector<std::int32_t>& board, std::map<std::uint32_t, double>& won) const
    {
        for (const Award& award : awardPots(m_rules.gameType, {m_pot}, m_hands, board, m_rules.ownLimit,
                                            m_rules.boardLimit, m_rules.highLow))
            won[award.seat] += static_cast<double>(award.amount) / static_cast<double>(kRunItTwiceShares);
    }

    const GameRules& m_rules;
    const std::map<std::uint32_t, std::vector<std::int32_t>>& m_hands;
    Pot m_pot;
};

// The seat with the largest share; the first of equal ones.
std::uint32_t runItTwiceLeader(const std::map<std::uint32_t, double>& shares)
{
    std::uint32_t leader = shares.empty() ? 0 : shares.begin()->first;
    double best = -1.0;
    for (const auto& [seat, share] : shares)
        if (share > best + 1e-9)
        {
            best = share;
            leader = seat;
        }
    return leader;
}

}  // namespace

AllInOdds allInOdds(const GameRules& rules, const std::map<std::uint32_t, std::vector<std::int32_t>>& hands,
                    const std::vector<std::int32_t>& board, const std::vector<std::int32_t>& unseen,
                    std::uint32_t seed)
{
    AllInOdds odds;
    const std::size_t toCome = board.size() < 5 ? 5 - board.size() : 0;
    if (hands.size() < 2 || toCome == 0 || unseen.size() < toCome)
        return odds;
    std::mt19937 random(seed);
    const CRunItTwiceCounter counter(rules, hands);
    const std::map<std::uint32_t, double> shares = counter.shares(board, unseen, kRunItTwiceDrawn, random);
    odds.favourite = runItTwiceLeader(shares);
    std::map<std::uint32_t, std::uint32_t> outs;
    std::vector<std::int32_t> next = board;
    std::vector<std::int32_t> rest;
    for (std::size_t c = 0; c < unseen.size(); ++c)
    {
        next.resize(board.size());
        next.push_back(unseen[c]);
        rest = unseen;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(c));
        const std::map<std::uint32_t, double> after = counter.shares(next, rest, kRunItTwiceDrawnPerOut, random);
        const std::uint32_t leader = runItTwiceLeader(after);
        if (leader == odds.favourite || after.at(leader) <= after.at(odds.favourite) + kRunItTwiceOutMargin)
            continue;
        odds.outs.push_back(unseen[c]);
        ++outs[leader];
    }
    for (const auto& [seat, cards] : hands)
        odds.players.push_back({seat, shares.at(seat), outs.count(seat) != 0 ? outs.at(seat) : 0u});
    return odds;
}

}  // namespace zad::localroom
