#pragma once

#include <cstdint>

#include "base/string_utf8.h"

// Text pieces of the seat, desk and game-state texts. None of them throws on received values.
namespace Poker::gamestate
{

// The amount as the money text of the unknown money type ('_').
void appendMoney(zad::base::CStringUtf8& text, std::int64_t amount);
// The same, padded on the left with blanks to at least `width` characters.
void appendMoneyPadded(zad::base::CStringUtf8& text, std::int64_t amount, int width);

}  // namespace Poker::gamestate
