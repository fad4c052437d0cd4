/*
 * Turns the pots of a finished hand into a list of payments. For each contested pot, awardPots has
 * best pick the winners by high hand and, in a high-low game, by low hand, then pay splits the
 * amount among them. Hands are evaluated on first need and kept for the rest of the call, since
 * one seat may contest several pots. Awards come out in pot order, high before low.
 */
#include "devtools/local_room/showdown.h"

#include <optional>
#include <stdexcept>

#include "protocol/evaluator/hand_evaluator.h"

namespace zad::localroom
{
namespace
{

struct Value
{
    // Set for each evaluated seat, so a contested pot has at least one high winner.
    Poker::CPokerCombination high;
    std::optional<Poker::CPokerCombination> low;  // none without a qualifying low
};

// The seats of `eligible` whose hand is best; `better(a, b)` > 0 when a beats b.
template <typename Get, typename Compare>
std::vector<std::uint32_t> best(const std::vector<std::uint32_t>& eligible, Get get, Compare better)
{
    // Winners keep the order of `eligible`, and the odd chips of a tie are handed out by that
    // order.
    std::vector<std::uint32_t> winners;
    const Poker::CPokerCombination* top = nullptr;
    for (const std::uint32_t seat : eligible)
    {
        const Poker::CPokerCombination* value = get(seat);
        // A seat without a qualifying low gives null and is passed over, so the result is empty
        // when nobody has one.
        if (value == nullptr)
            continue;
        // The first hand found counts as better than nothing, which keeps `better` from being
        // called with a null top.
        const int order = top == nullptr ? 1 : better(*value, *top);
        if (order > 0)
        {
            top = value;
            // A strictly better hand throws out all the earlier ties.
            winners.assign(1, seat);
        }
        else if (order == 0)
            winners.push_back(seat);
    }
    return winners;
}

void pay(std::vector<Award>& out, const std::vector<std::uint32_t>& winners, std::int64_t amount,
         std::uint32_t pot, bool low)
{
    const std::vector<std::int64_t> shares = splitEvenly(amount, winners.size());
    for (std::size_t i = 0; i < winners.size(); ++i)
    {
        // A pot smaller than its number of winners leaves zero shares: 2 chips among three winners
        // pay 1, 1 and nothing.
        if (shares[i] > 0)
            out.push_back({winners[i], shares[i], pot, low});
    }
}

}  // namespace

std::vector<Award> awardPots(char gameType, const std::vector<Pot>& pots,
                             const std::map<std::uint32_t, std::vector<std::int32_t>>& cards,
                             const std::vector<std::int32_t>& board, std::uint32_t ownLimit,
                             std::uint32_t boardLimit, bool highLow)
{
    std::map<std::uint32_t, Value> values;
    const auto valueOf = [&](std::uint32_t seat) -> const Value&
    {
        // References into a std::map survive later insertions, so best may hold a pointer to one
        // seat's value while others are added.
        auto found = values.find(seat);
        if (found != values.end())
            return found->second;
        const auto held = cards.find(seat);
        if (held == cards.end())
            throw std::invalid_argument("seat " + std::to_string(seat) + " has no cards to show");
        Poker::CHandEvaluator evaluator(gameType, held->second, board, ownLimit, boardLimit, 0);
        Value value{evaluator.bestHigh(), std::nullopt};
        if (highLow)
        {
            // A low kind is below high card: five cards of eight or lower, no pair.
            Poker::CPokerCombination low = evaluator.bestLow();
            if (!low.isEmpty() && low.kind() < Poker::CPokerCombination::kHighCard)
                value.low = low;
        }
        return values.emplace(seat, std::move(value)).first->second;
    };

    std::vector<Award> out;
    for (std::uint32_t p = 0; p < pots.size(); ++p)
    {
        const Pot& pot = pots[p];
        if (pot.eligible.empty())
            throw std::invalid_argument("pot " + std::to_string(p) + " has nobody to pay");
        // This comes before any evaluation, so an uncontested pot needs neither cards nor a full
        // board.
        if (pot.eligible.size() == 1)
        {
            pay(out, pot.eligible, pot.amount, p, false);
            continue;
        }
        const std::vector<std::uint32_t> highs = best(
            pot.eligible, [&](std::uint32_t seat) { return &valueOf(seat).high; },
            [](const Poker::CPokerCombination& a, const Poker::CPokerCombination& b) { return a.compare(b); });
        std::vector<std::uint32_t> lows;
        if (highLow)
        {
            lows = best(
                pot.eligible,
                [&](std::uint32_t seat)
                {
                    const Value& value = valueOf(seat);
                    return value.low ? &*value.low : nullptr;
                },
                // A low compares negative when it is the better (lower) one.
                [](const Poker::CPokerCombination& a, const Poker::CPokerCombination& b) { return -a.compare(b); });
        }
        if (lows.empty())
        {
            pay(out, highs, pot.amount, p, false);
            continue;
        }
        // Rounding down leaves the odd chip with the high half: 101 gives 50 low and 51 high. A
        // seat winning both halves gets two awards.
        const std::int64_t lowHalf = pot.amount / 2;
        pay(out, highs, pot.amount - lowHalf, p, false);
        pay(out, lows, lowHalf, p, true);
    }
    return out;
}

}  // namespace zad::localroom
