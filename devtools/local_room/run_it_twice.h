#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "devtools/local_room/game_rules.h"

namespace zad::localroom
{

// One player of an all-in hand as the run-it-twice offer gives it: the share of the pot it takes
// over the ways the rest of the board may come (0 to 1), and the cards that, dealt next, put it
// ahead of the favourite (none for the favourite).
struct AllInChance
{
    std::uint32_t seat = 0;
    double win = 0.0;
    std::uint32_t outs = 0;
};

// Where an all-in hand stands before the rest of the board: the favourite (the player with the
// largest share of the pot), each player's chance in the order of `hands`, and the outs: the
// cards that, dealt next, put another player ahead of the favourite.
struct AllInOdds
{
    std::uint32_t favourite = 0;
    std::vector<AllInChance> players;
    std::vector<std::int32_t> outs;
};

// The odds of the players in `hands` (seat -> own cards, two at least) with `board` dealt so far
// (fewer than five cards) and `unseen` the cards the rest of the board may come from. The ways
// the board may end are counted whole when they are few, otherwise drawn at random from `seed`
// (the same seed gives the same odds). Empty players for fewer than two hands or an unseen list
// too short for the board.
AllInOdds allInOdds(const GameRules& rules, const std::map<std::uint32_t, std::vector<std::int32_t>>& hands,
                    const std::vector<std::int32_t>& board, const std::vector<std::int32_t>& unseen,
                    std::uint32_t seed);

}  // namespace zad::localroom
