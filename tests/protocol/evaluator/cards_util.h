/*
 * Converts between card text and the integer codes the evaluator works with, so that test tables
 * can be written and failures read as cards. Parsing goes from cards to card, printing from names
 * to cardName, and both sides share the code rank * 4 + suit, with -1 for a missing card. The high
 * and low helpers feed parsed cards straight into a combination for one half of a game.
 */
#pragma once

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/evaluator/poker_combination.h"

// Cards written as in a hand history: "As Kd 10h" or "Th", "-" for a missing card.
namespace evaltest
{

// Ranks count from 0 for a deuce to 12 for an ace, suits in the order c, d, h, s. "As" gives 12 *
// 4 + 3 = 51, and both "10h" and "Th" give 8 * 4 + 2 = 34.
inline std::int32_t card(const std::string& text)
{
    if (text == "-")
        return -1;
    static const std::string kRanks = "23456789TJQKA";
    static const std::string kSuits = "cdhs";
    const std::string rank = text.substr(0, text.size() - 1);
    const std::size_t r = rank == "10" ? 8 : kRanks.find(rank);
    const std::size_t s = kSuits.find(text.back());
    if (r == std::string::npos || s == std::string::npos || rank.size() > 2)
        throw std::invalid_argument("bad card text: " + text);
    return static_cast<std::int32_t>(r * 4 + s);
}

// Any whitespace separates cards, and an empty text yields an empty vector, which the tests use
// for a hand without cards.
inline std::vector<std::int32_t> cards(const std::string& text)
{
    std::vector<std::int32_t> result;
    std::istringstream stream(text);
    std::string word;
    while (stream >> word)
        result.push_back(card(word));
    return result;
}

// Reverses card: 34 is rank 34 >> 2 = 8 and suit 34 & 3 = 2, so "Th"; a ten is printed with T even
// if it was written "10h".
inline std::string cardName(std::int32_t code)
{
    if (code == -1)
        return "-";
    static const char* const kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K", "A"};
    static const char kSuits[] = "cdhs";
    // A code outside the deck stays visible in a failure message, for example 60 as "?60", instead
    // of indexing past the tables.
    if (code < 0 || code >= 52)
        return "?" + std::to_string(code);
    return std::string(kRanks[code >> 2]) + kSuits[code & 3];
}

inline std::string names(const std::vector<std::int32_t>& codes)
{
    std::string text;
    for (std::int32_t code : codes)
    {
        // cardName never returns an empty string, so an empty text means that no card has been
        // added yet.
        if (!text.empty())
            text += ' ';
        text += cardName(code);
    }
    return text;
}

// The five stored cards, missing ones as "-".
inline std::string stored(const Poker::CPokerCombination& c)
{
    return names(std::vector<std::int32_t>(c.cards().begin(), c.cards().end()));
}

inline std::string str(const zad::base::CStringUtf8& text)
{
    return std::string(text.begin(), text.end());
}

inline Poker::CPokerCombination high(std::int32_t gameType, const std::string& text)
{
    return Poker::CPokerCombination(gameType, 0, cards(text), true);
}

inline Poker::CPokerCombination low(std::int32_t gameType, const std::string& text)
{
    return Poker::CPokerCombination(gameType, 0, cards(text), false);
}

// The game type is a character code: 72 becomes "H".
inline std::string gameName(std::int32_t gameType)
{
    return std::string(1, static_cast<char>(gameType));
}

}  // namespace evaltest
