#pragma once

#include <cstdint>

#include "base/string_utf8.h"

// Cards in words: suit and rank names for combination descriptions and dealer texts.
// Ranks and suits are those of a card code (rank = code >> 2, suit = code & 3).
namespace Poker
{

// "clubs", "diamonds", "hearts", "spades"; empty for any other value.
zad::base::CStringUtf8 suitName(std::uint32_t suit);
// "c", "d", "h", "s"; empty for any other value.
zad::base::CStringUtf8 suitLetter(std::uint32_t suit);
// "Deuce" ... "Ace" for ranks 0 to 12; empty otherwise (the joker has no name).
zad::base::CStringUtf8 rankName(std::uint32_t rank);
// "Deuces", "Sixes", "Aces" ...; empty for a rank outside 0 to 12.
zad::base::CStringUtf8 rankNamePlural(std::uint32_t rank);
// "2" ... "10", "J", "Q", "K", "A", "Joker" for ranks 0 to 13; empty otherwise.
zad::base::CStringUtf8 rankText(std::uint32_t rank);

}  // namespace Poker
