#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

// Text forms of cards and card sets for logs, hand texts and saved layouts, and their parsers.
namespace Poker
{

class CCardsSet;

// "##" for -1; "**" for any other code when hidden; "Joker" for 52 to 55; else rank text and
// suit letter ("As", "10h", "2c").
zad::base::CStringUtf8 cardText(std::int32_t code, bool hidden = false);
// "{As 10h}"
zad::base::CStringUtf8 cardsText(const std::vector<std::int32_t>& cards);
// "{As Kd ... (f=3 m=5 b=5)}", or the part sizes as a list " (0 0 0 )" when the parts are not rows.
zad::base::CStringUtf8 cardsSetText(const CCardsSet& set, bool hidden);
// "As;10h;##"
zad::base::CStringUtf8 cardTextsJoined(const std::vector<std::int32_t>& cards);
// "51;34;-1-2-1": the codes joined by ';', then "-" and each part size.
zad::base::CStringUtf8 cardsCodeListText(const CCardsSet& set);
// Fills the set from a code-list text; stops silently at the first thing that is not a number
// where one is expected, keeping what was read.
void parseCardsCodeList(const zad::base::CStringUtf8& text, CCardsSet& set);
// Fills the vector with the numbers of a text separated by single characters ("1,2;3").
void parseIntList(const zad::base::CStringUtf8& text, std::vector<std::int32_t>& values);
// Sorts by rank ascending (joker after the ace; with aceLow the ace before the two). Not stable.
void sortCardsByRank(std::vector<std::int32_t>::iterator first, std::vector<std::int32_t>::iterator last,
                     bool aceLow);

}  // namespace Poker
