#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zad::localroom
{

// A player's thirteen cards laid out: front (3 cards), middle (5) and back (5).
using ChineseRows = std::array<std::vector<std::int32_t>, 3>;

// One player's share of a Chinese-poker hand's score.
struct ChineseSeatScore
{
    std::uint32_t playerId = 0;
    bool foul = false;                          // the rows were not back >= middle >= front
    std::array<std::int32_t, 3> rowPoints{};    // front, middle, back against every opponent
    std::int32_t extraPoints = 0;               // sweeps: three rows won (+) or lost (-) against one
    std::int32_t total = 0;                     // rows and extra points
    std::array<std::string, 3> rowNames;        // the combination of each row: its kind, as the evaluator names it
};

// The points of one player against one opponent, seen from the player.
struct ChinesePairScore
{
    std::uint32_t playerId = 0;
    std::uint32_t opponentId = 0;
    std::int32_t points = 0;
};

struct ChineseScore
{
    std::vector<ChineseSeatScore> players;  // in the order of the hands given
    std::vector<ChinesePairScore> pairs;    // each pair once, the earlier player first
};

// The points of a sweep (all three rows against one opponent) on top of the three rows.
constexpr std::int32_t kChineseSweepBonus = 3;
// The most points one player can lose to one opponent in a hand: three rows and the sweep.
constexpr std::int32_t kChineseMostLostPerOpponent = 3 + kChineseSweepBonus;

// Whether the rows are fouled: the right sizes (3, 5, 5) laid so that the back beats or ties
// the middle and the middle the front, by the hand evaluator.
bool isChineseFoul(const ChineseRows& rows);

// Scores the hands pairwise: a row won is a point, a sweep three more; a fouled hand loses
// every row and the sweep to a hand that is not fouled, and two fouled hands are even.
ChineseScore scoreChinese(const std::vector<std::pair<std::uint32_t, ChineseRows>>& hands);

// A sound arrangement of thirteen cards, as the room lays them for a scripted player or a
// player whose time ran out: the best five in the back, the best five of the rest in the
// middle, the last three in front. Never fouled.
ChineseRows arrangeChinese(const std::vector<std::int32_t>& hand);

// The rows an arrangement command lays out of the dealt hand: indexes into the hand in the
// order front, middle, back, -1 between two rows. Each dealt card exactly once, three rows of
// 3, 5 and 5; anything else is refused with the reason in `error` (rows left empty).
bool rowsFromIndexes(const std::vector<std::int32_t>& hand, const std::vector<std::int32_t>& indexes,
                     ChineseRows& rows, std::string& error);

}  // namespace zad::localroom
