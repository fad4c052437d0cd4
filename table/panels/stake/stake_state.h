#pragma once

#include <cstdint>

#include "table/panels/stake/stake_math.h"

namespace Poker
{
class CClientGameState;
}

namespace Poker::forms
{

// The limits of the client's betting decision in a game state; `potType` is the table's ('P'
// pot limit, 'U' no limit). A state without the client seated gives no money and no bet.
CStakeLimits stakeLimitsOf(const Poker::CClientGameState& state, std::int32_t potType);

// The hand is past the flop: more board cards than the game deals before it.
bool isPostFlop(const Poker::CClientGameState& state, int boardCardsBeforeFlop);

}  // namespace Poker::forms
