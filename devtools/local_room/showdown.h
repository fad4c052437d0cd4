#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "devtools/local_room/pots.h"

namespace zad::localroom
{

// One payment of a showdown: the pot (0 the main pot) pays the seat.
struct Award
{
    std::uint32_t seat = 0;
    std::int64_t amount = 0;
    std::uint32_t pot = 0;
    bool low = false;  // the low half of a split-pot game
};

// Decides every pot of a hand with the hand evaluator: the best hand among the pot's seats takes
// it, equal hands split it. In a high-low game the pot splits between the best high and the best
// qualifying low (the high hand takes all when no low qualifies). Odd chips: the high half takes
// the odd chip of a high-low split, and the winners of a tie take one each in the pot's seat order
// (from the button's left). A pot with one seat is paid without looking at cards.
// `cards` holds each seat's cards, `board` the common cards; `ownLimit` and `boardLimit` are the
// most cards of each a hand may use.
std::vector<Award> awardPots(char gameType, const std::vector<Pot>& pots,
                             const std::map<std::uint32_t, std::vector<std::int32_t>>& cards,
                             const std::vector<std::int32_t>& board, std::uint32_t ownLimit,
                             std::uint32_t boardLimit, bool highLow);

}  // namespace zad::localroom
