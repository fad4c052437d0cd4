/*
 * Splits a hand's chips using integers alone. makePots cuts the contributions into layers at each
 * live amount, uncalledBet finds the unmatched excess to hand back beforehand, and splitEvenly
 * shares a pot among its winners. They keep no state.
 */
#include "devtools/local_room/pots.h"

#include <algorithm>

namespace zad::localroom
{

std::vector<Pot> makePots(const std::vector<PotContribution>& contributions)
{
    std::vector<std::int64_t> levels;
    for (const PotContribution& each : contributions)
    {
        if (each.live && each.amount > 0)
            levels.push_back(each.amount);
    }
    std::sort(levels.begin(), levels.end());
    // unique drops only neighbouring equals, so the sort must come first.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    std::vector<Pot> pots;
    std::int64_t below = 0;
    for (const std::int64_t level : levels)
    {
        Pot pot;
        for (const PotContribution& each : contributions)
        {
            // Takes each seat's chips between the last level and this one. Live 100, 300 and 300
            // with a folded 50 give pots of 350 and 400.
            if (each.amount > below)
                pot.amount += std::min(each.amount, level) - below;
            if (each.live && each.amount >= level)
                pot.eligible.push_back(each.seat);
        }
        below = level;
        if (pot.amount > 0)
            pots.push_back(std::move(pot));
    }
    std::int64_t above = 0;
    for (const PotContribution& each : contributions)
    {
        if (each.amount > below)
            above += each.amount - below;
    }
    // With no live contribution there is no pot to take these chips, and the result stays empty.
    if (above > 0 && !pots.empty())
        pots.back().amount += above;
    return pots;
}

Uncalled uncalledBet(const std::vector<PotContribution>& contributions)
{
    if (contributions.empty())
        return {};
    auto top = contributions.begin();
    for (auto it = contributions.begin(); it != contributions.end(); ++it)
    {
        // On a tie the first seat stays on top and the second amount equals it, giving 0. For 500
        // against 300, 200 goes back.
        if (it->amount > top->amount)
            top = it;
    }
    std::int64_t second = 0;
    for (auto it = contributions.begin(); it != contributions.end(); ++it)
    {
        if (it != top)
            second = std::max(second, it->amount);
    }
    return {top->seat, std::max<std::int64_t>(top->amount - second, 0)};
}

std::vector<std::int64_t> splitEvenly(std::int64_t amount, std::size_t count)
{
    std::vector<std::int64_t> shares;
    if (count == 0)
        return shares;
    const auto n = static_cast<std::int64_t>(count);
    const std::int64_t odd = amount % n;
    // 10 among 3 gives 4, 3, 3.
    for (std::int64_t i = 0; i < n; ++i) shares.push_back(amount / n + (i < odd ? 1 : 0));
    return shares;
}

}  // namespace zad::localroom
