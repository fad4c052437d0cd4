#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker
{
class CPokerCombination;
}

namespace Poker::utils
{

// The localised names of cards, evaluated hands and run-it-twice modes that the table views,
// the hand histories and the option menus show. Texts come from the global strings (the key
// with the language first, then the bare key, else the key itself); any thread may call them.

// The text of "card.suit." + "clubs", "diamonds", "hearts" or "spades" for suits 0 to 3; empty
// for any other index.
zad::base::CStringUtf8 suitName(std::uint32_t suit);
// The text of "card.value." + "2" ... "10", "J", "Q", "K", "A", "Joker" for values 0 to 13;
// empty (nothing looked up) for any other index.
zad::base::CStringUtf8 cardValueName(std::uint32_t value);
// The name of the combination's kind ("card.comb.pair" ...; "card.comb.unknown" for a kind
// without a name). Empty for the paired kinds (pair to four of a kind) when the combination's
// half is ranked by the razz rule, where pairs are no hand.
zad::base::CStringUtf8 combinationName(const Poker::CPokerCombination& combination);
// The global text of "common-string.run-it-twice-mode." + the mode's converter key without its
// "rit." prefix when the strings have it, else the text of the CRunItTwiceMode converter's item.
zad::base::CStringUtf8 runItTwiceModeText(std::int32_t mode);

}  // namespace Poker::utils
