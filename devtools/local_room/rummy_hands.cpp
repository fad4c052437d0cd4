/*
 * Judges and arranges rummy hands held as lists of card codes. Whether a group is a meld, and what
 * a hand without a valid declaration costs, is asked of CRummyClientGameState. A client's index
 * list becomes groups in groupsFromIndexes; isValidDeclaration judges groups and rummyPoints
 * scores them, while arrangeRummyHand builds groups from a loose hand. The functions keep no state
 * between calls.
 */
#include "devtools/local_room/rummy_hands.h"

#include <algorithm>
#include <array>

#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"

namespace zad::localroom
{

namespace
{

using Poker::CRummyClientGameState;

constexpr std::int32_t kFirstJoker = 52;
constexpr std::int32_t kAce = 12;
constexpr std::int32_t kMaxPoints = 80;

std::int32_t rankOf(std::int32_t card)
{
    // Four suits share a rank: card 50 has rank 50 / 4 = 12, the ace, and suit 50 % 4 = 2.
    return card / 4;
}

std::int32_t suitOf(std::int32_t card)
{
    return card % 4;
}

// Takes one card of that rank and suit out of `cards`; false when there is none.
bool take(std::vector<std::int32_t>& cards, std::int32_t rank, std::int32_t suit, std::vector<std::int32_t>& into)
{
    const auto found = std::find_if(cards.begin(), cards.end(),
                                    [&](std::int32_t card) { return rankOf(card) == rank && suitOf(card) == suit; });
    if (found == cards.end())
        return false;
    into.push_back(*found);
    cards.erase(found);
    return true;
}

// The longest run of one suit among the naturals (an ace may stand below the two), at least three
// cards long; empty when there is none.
std::vector<std::int32_t> longestRun(const std::vector<std::int32_t>& naturals)
{
    std::vector<std::int32_t> best;
    for (std::int32_t suit = 0; suit < 4; ++suit)
    {
        std::array<bool, 14> present{};  // index 0 the ace below the two, 1 the two ... 13 the ace
        for (const std::int32_t card : naturals)
        {
            // Only presence is noted, so a second copy of a card adds nothing here and stays in
            // the hand for a later run.
            if (suitOf(card) != suit)
                continue;
            present[static_cast<std::size_t>(rankOf(card) + 1)] = true;
            if (rankOf(card) == kAce)
                present[0] = true;
        }
        std::size_t start = 0;
        // The loop goes one place past the end so that a run reaching the high ace is closed too.
        // With cards 48, 0 and 4, places 0, 1, 2 and 13 are set; the run closes at place 3 with
        // length 3 and gives 48, 0, 4.
        for (std::size_t at = 0; at <= present.size(); ++at)
        {
            if (at < present.size() && present[at])
                continue;
            if (at - start >= 3 && at - start > best.size())
            {
                best.clear();
                for (std::size_t place = start; place < at; ++place)
                {
                    const std::int32_t rank = place == 0 ? kAce : static_cast<std::int32_t>(place) - 1;
                    best.push_back(rank * 4 + suit);
                }
            }
            start = at + 1;
        }
    }
    return best;
}

}  // namespace

bool isRummyJoker(std::int32_t card, std::int32_t wildJoker)
{
    return card >= kFirstJoker || CRummyClientGameState::cardsMatchRank(card, wildJoker);
}

std::int32_t rummyCardPoints(std::int32_t card, std::int32_t wildJoker)
{
    if (card < 0 || isRummyJoker(card, wildJoker))
        return 0;
    const std::int32_t rank = rankOf(card);
    // Rank 0 is the two, so rank 7 is the nine and counts 7 + 2 = 9; from rank 8, the ten, upwards
    // the count is 10.
    return rank <= 7 ? rank + 2 : 10;
}

bool isValidDeclaration(const RummyGroups& groups, std::int32_t wildJoker)
{
    std::size_t pure = 0;
    std::size_t sequences = 0;
    for (const std::vector<std::int32_t>& group : groups)
    {
        const int kind = CRummyClientGameState::meldKind(group, wildJoker);
        if (kind == CRummyClientGameState::kNoMeld)
            return false;
        // A pure sequence counts in both totals, so two pure ones pass, as do one pure and one
        // with jokers. An empty list of groups fails.
        pure += kind == CRummyClientGameState::kPureSequence ? 1 : 0;
        sequences += kind == CRummyClientGameState::kPureSequence || kind == CRummyClientGameState::kSequenceWithJokers
                         ? 1
                         : 0;
    }
    return pure >= 1 && sequences >= 2;
}

std::int32_t rummyPoints(const RummyGroups& groups, std::int32_t wildJoker)
{
    if (isValidDeclaration(groups, wildJoker))
        return 0;
    // The set takes the cards as one list and then the sizes that cut it: groups of 4, 3 and 6
    // cards become parts 4, 3 and 6. Both loops must go through the groups in the same order.
    Poker::CCardsSet hand;
    std::vector<std::int32_t> cards;
    for (const std::vector<std::int32_t>& group : groups) cards.insert(cards.end(), group.begin(), group.end());
    hand.assign(cards);
    for (const std::vector<std::int32_t>& group : groups) hand.addPart(static_cast<std::int32_t>(group.size()));
    const std::int64_t points = CRummyClientGameState::handPoints(hand, wildJoker);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(points, 0, kMaxPoints));
}

// Each step moves cards out of naturals or jokers into a group, so no card lands in two groups.
// Choices are greedy and sequences are not reopened to try another split, so the result need not
// be the cheapest one.
RummyGroups arrangeRummyHand(const std::vector<std::int32_t>& cards, std::int32_t wildJoker)
{
    std::vector<std::int32_t> naturals;
    std::vector<std::int32_t> jokers;
    for (const std::int32_t card : cards) (isRummyJoker(card, wildJoker) ? jokers : naturals).push_back(card);
    RummyGroups groups;
    // Pure sequences, the longest first; a hand holds at most thirteen cards, so this ends soon.
    for (std::vector<std::int32_t> run = longestRun(naturals); !run.empty(); run = longestRun(naturals))
    {
        std::vector<std::int32_t> group;
        // A run from the low ace up to the high one names the ace twice; with a single ace in hand
        // the second take finds nothing and adds nothing.
        for (const std::int32_t card : run) take(naturals, rankOf(card), suitOf(card), group);
        groups.push_back(group);
    }
    // Sets of three or four suits.
    for (std::int32_t rank = kAce; rank >= 0; --rank)
    {
        std::vector<std::int32_t> set;
        for (std::int32_t suit = 0; suit < 4; ++suit)
        {
            // Tried on a copy, since cards may leave naturals only once three suits are known to
            // be there. Taking one card per suit keeps duplicates out of the set.
            std::vector<std::int32_t> spare = naturals;
            std::vector<std::int32_t> one;
            if (take(spare, rank, suit, one))
                set.push_back(one.front());
        }
        if (set.size() < 3)
            continue;
        std::vector<std::int32_t> group;
        for (const std::int32_t card : set) take(naturals, rankOf(card), suitOf(card), group);
        groups.push_back(group);
    }
    // A joker makes a meld of two cards of one suit a rank or two apart, or of one rank.
    while (!jokers.empty())
    {
        // An index equal to the size means no pair was found. The pair worth the most points gets
        // the joker first.
        std::size_t first = naturals.size();
        std::size_t second = naturals.size();
        std::int32_t bestPoints = -1;
        for (std::size_t i = 0; i < naturals.size(); ++i)
            for (std::size_t j = i + 1; j < naturals.size(); ++j)
            {
                const std::int32_t a = naturals[i];
                const std::int32_t b = naturals[j];
                // With a gap of 2 the joker fills the hole, with a gap of 1 it extends the pair.
                // The ace counts as rank 12 here, so it makes no pair with the two.
                const std::int32_t gap = std::abs(rankOf(a) - rankOf(b));
                const bool sequence = suitOf(a) == suitOf(b) && gap >= 1 && gap <= 2;
                const bool set = rankOf(a) == rankOf(b) && suitOf(a) != suitOf(b);
                const std::int32_t points = rummyCardPoints(a, wildJoker) + rummyCardPoints(b, wildJoker);
                if ((sequence || set) && points > bestPoints)
                {
                    bestPoints = points;
                    first = i;
                    second = j;
                }
            }
        if (first == naturals.size())
            break;
        std::vector<std::int32_t> group{naturals[first], naturals[second], jokers.back()};
        jokers.pop_back();
        // second is the greater index, so erasing it first leaves first pointing at the right
        // card.
        naturals.erase(naturals.begin() + static_cast<std::ptrdiff_t>(second));
        naturals.erase(naturals.begin() + static_cast<std::ptrdiff_t>(first));
        std::sort(group.begin(), group.end());
        groups.push_back(group);
    }
    // Spare jokers join a sequence (any length) or a set of three.
    while (!jokers.empty() && !groups.empty())
    {
        auto fits = std::find_if(groups.begin(), groups.end(),
                                 [&](const std::vector<std::int32_t>& group)
                                 {
                                     // The joker is tried on a copy, so a group that cannot take
                                     // it stays as it was. When no group can, the remaining jokers
                                     // go to the leftovers.
                                     std::vector<std::int32_t> grown = group;
                                     grown.push_back(jokers.back());
                                     return CRummyClientGameState::meldKind(grown, wildJoker) !=
                                            CRummyClientGameState::kNoMeld;
                                 });
        if (fits == groups.end())
            break;
        fits->push_back(jokers.back());
        jokers.pop_back();
    }
    // What made no meld after all (a set of jokers alone is a meld too) goes with the rest.
    std::vector<std::int32_t> rest = naturals;
    rest.insert(rest.end(), jokers.begin(), jokers.end());
    RummyGroups melds;
    for (std::vector<std::int32_t>& group : groups)
    {
        if (CRummyClientGameState::meldKind(group, wildJoker) == CRummyClientGameState::kNoMeld)
            rest.insert(rest.end(), group.begin(), group.end());
        else
            melds.push_back(std::move(group));
    }
    if (!rest.empty())
    {
        std::sort(rest.begin(), rest.end());
        melds.push_back(rest);
    }
    return melds;
}

std::optional<RummyGroups> groupsFromIndexes(const std::vector<std::int32_t>& hand,
                                             const std::vector<std::int32_t>& indexes)
{
    std::vector<bool> named(hand.size(), false);
    // One group is open from the start. For a hand of three, the list 0, 1, -1, -1, 2, -1 gives
    // two groups, cards 0 and 1 and then card 2: a repeated break opens nothing, and the empty
    // group at the end is dropped.
    RummyGroups groups(1);
    for (const std::int32_t index : indexes)
    {
        if (index == -1)
        {
            if (!groups.back().empty())
                groups.emplace_back();
            continue;
        }
        if (index < 0 || static_cast<std::size_t>(index) >= hand.size() || named[static_cast<std::size_t>(index)])
            return std::nullopt;
        named[static_cast<std::size_t>(index)] = true;
        groups.back().push_back(hand[static_cast<std::size_t>(index)]);
    }
    if (std::find(named.begin(), named.end(), false) != named.end())
        return std::nullopt;
    if (groups.back().empty())
        groups.pop_back();
    return groups;
}

}  // namespace zad::localroom
