#pragma once

// Random deals of every game type the evaluator serves, for the comparison of the ranked search
// with the plain one (the test and the benchmark's million-hand run).

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/protocol/evaluator/cards_util.h"

namespace evaltest
{

inline const std::string kGameTypes = "HOPXGY[]SJTRDBEC^6KZQ\\_`aFIALMNUVW#";

struct Limits
{
    std::uint32_t own;
    std::uint32_t board;
    std::size_t ownDealt;
    std::size_t boardDealt;
};

// The limits of the game parameters and the usual deal per game type.
inline Limits limitsOf(char gameType)
{
    switch (gameType)
    {
    case 'H':
    case '6':
    case 'Z':
    case 'J':
        return {2, 5, 2, 5};
    case 'O':
    case 'P':
    case 'X':
    case 'G':
    case '[':
    case ']':
    case 'Y':
        return {2, 3, gameType == ']' || gameType == '[' ? 6u : 4u, 5};
    case 'S':
    case 'T':
    case 'R':
        return {7, 1, 7, 0};
    case 'B':
        return {4, 0, 4, 0};
    case '_':
    case 'a':
        return {5, 1, 5, 1};
    case 'F':
    case 'I':
    case 'L':
    case 'M':
    case 'N':
    case 'U':
        return {5, 0, 13, 0};
    default:
        return {5, 0, 5, 0};
    }
}

struct Deal
{
    char gameType;
    std::vector<std::int32_t> own;
    std::vector<std::int32_t> board;
    Limits limits;
    std::int32_t lowestCard;
};

inline std::string describe(const Deal& d)
{
    std::string text = std::string(1, d.gameType) + " own [";
    for (std::int32_t code : d.own) text += evaltest::cardName(code) + " ";
    text += "] board [";
    for (std::int32_t code : d.board) text += evaltest::cardName(code) + " ";
    return text + "] lowest " + std::to_string(d.lowestCard);
}

// Mostly the usual deal; sometimes fewer cards, a short deck's lowest card, or the odd code a
// peer might send (a missing card, a code past the deck, a card twice).
inline Deal randomDeal(std::mt19937& random, char gameType)
{
    Deal d{gameType, {}, {}, limitsOf(gameType), 0};
    // Short decks deal from their lowest card: straights, trips and flushes meet far more often.
    const std::string sixUp = "6ZK\\_";
    const std::int32_t lowest = sixUp.find(gameType) != std::string::npos ? 16 : (gameType == 'Q' ? 20 : 0);
    std::vector<std::int32_t> deck;
    for (std::int32_t i = lowest; i < 52; ++i) deck.push_back(i);
    std::shuffle(deck.begin(), deck.end(), random);
    std::size_t ownCount = d.limits.ownDealt;
    std::size_t boardCount = d.limits.boardDealt;
    const unsigned variant = random() % 20;
    if (variant == 0)
        ownCount = random() % (ownCount + 1);
    if (variant == 1)
        boardCount = random() % 6;
    if (variant == 2)
        d.lowestCard = static_cast<std::int32_t>(4 * (random() % 6));
    std::size_t next = 0;
    for (std::size_t i = 0; i < ownCount; ++i) d.own.push_back(deck[next++]);
    for (std::size_t i = 0; i < boardCount; ++i) d.board.push_back(deck[next++]);
    if (variant == 3 && !d.own.empty())
    {
        const std::int32_t odd[] = {-1, 52, 60, d.own.front()};
        d.own.back() = odd[random() % 4];
    }
    return d;
}

}  // namespace evaltest
