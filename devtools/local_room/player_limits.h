#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zad::test
{
class GameRoom;
}  // namespace zad::test

namespace zad::localroom
{

// The responsible-gaming limits each player set, per money type, kept while the room runs:
// GetPlayerLimits is answered with the player's PlayerLimits of that money type (all inactive at
// first), and a ClientChangePlayerLimits of a known operation is applied and answered with a
// Result 0 (an unknown operation or a value out of range with 1). `playerOf` names the player of
// a lobby connection (0: nobody logged in, who gets a Result 1).
void installPlayerLimits(zad::test::GameRoom& room, std::function<std::uint32_t(std::size_t connection)> playerOf);

}  // namespace zad::localroom
