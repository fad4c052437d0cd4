#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zad::localroom
{

// The rummy rules the local room's rummy tables play by, on card codes (rank code / 4 with 0 the
// two and 12 the ace, suit code % 4, 52 to 55 printed jokers) and a wild joker card (-1: none).
using RummyGroups = std::vector<std::vector<std::int32_t>>;

// A printed joker, or a card of the wild joker's rank.
bool isRummyJoker(std::int32_t card, std::int32_t wildJoker);
// Every group is a meld, one of them a pure sequence and another a sequence as well.
bool isValidDeclaration(const RummyGroups& groups, std::int32_t wildJoker);
// What the groups cost a player who did not win: 0 for a valid declaration, else the points of
// the cards outside melds (every card's when there is no pure sequence and second sequence), at
// most 80.
std::int32_t rummyPoints(const RummyGroups& groups, std::int32_t wildJoker);
// The scripted players' arrangement: pure sequences first, then sets, then pairs the jokers make
// melds of; the cards left over last, in one group.
RummyGroups arrangeRummyHand(const std::vector<std::int32_t>& cards, std::int32_t wildJoker);
// The groups a client's arrangement names: indexes into its hand as the room dealt it, -1 between
// groups. None when an index lies outside the hand or a card is named twice or not at all.
std::optional<RummyGroups> groupsFromIndexes(const std::vector<std::int32_t>& hand,
                                             const std::vector<std::int32_t>& indexes);
// The points one card counts: two to nine their face value, ten to ace 10, jokers nothing.
std::int32_t rummyCardPoints(std::int32_t card, std::int32_t wildJoker);

}  // namespace zad::localroom
