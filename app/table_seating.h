#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::cc
{

// Rules of taking seats that the application object applies to the server's seat offers.

// The seat the window takes: 255 (no seat) and 0 .. seats - 1 stand; anything else the server
// sent becomes 255.
inline constexpr std::int32_t kNoSeatIndex = 255;
// The go-to-table seat that opens the window without any seat handling.
inline constexpr std::int32_t kOpenWithoutSeat = -666;
bool isValidSeatIndex(std::int32_t seat, std::uint32_t seats);

// The game types a play-now strategy names: the first ";"-separated part that begins, trimmed,
// with "GameTypes=" lists keys of the game-type converter separated by ","; unknown keys are
// left out. Empty when the strategy has no such part or names no known type.
std::vector<std::int32_t> playNowGameTypes(const zad::base::CStringUtf8& strategy);

// The player commands that tell the game server a seated window's options: muck losing hands
// (12 on, 13 off), then the same option again as 3 or 4, then, at run-it-twice tables (the
// listed games with pot 'U' or 'P' and real or play money), run it twice (17 on, 18 off).
//
// The second command follows the muck option too; kept in this one place should it follow
// another option.
struct SeatedWindowOptions
{
    bool muckLosingHand = false;
    bool runItTwice = false;
};
std::vector<std::int32_t> seatedWindowCommands(const SeatedWindowOptions& options, std::int32_t gameType,
                                               std::int32_t potType, std::int32_t moneyType);

}  // namespace Poker::cc
