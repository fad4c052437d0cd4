#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker
{

// The parts of a combination's mnemonic text, the compact form in which the server sends the
// own seat's high and low hands: kind letter, separator, card codes, then optionally the
// separator, the game type letter, the separator and 'L' for the low half
// ("K.48,24,12,8,4.P.L").
struct CMnemonic
{
    std::int32_t kind = 0;
    std::vector<std::int32_t> cards;
    std::int32_t gameType = 'H';
    bool lowHalf = false;
};

// Reads the parts without checking them; never fails.
CMnemonic parseMnemonic(const zad::base::CStringUtf8& text);

}  // namespace Poker
