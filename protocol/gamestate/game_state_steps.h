#pragma once

#include <cstddef>
#include <cstdint>

// The steps that play a game-state change out event by event (beginEvent, finishEvent and
// clearPots of the game states) read the grouped entries of a merged animation event in groups
// of a fixed length per event type. The owner that merges events into one needs the same
// layout, so it is published here:
//
//   type  1 card-to-player   seat
//   type  2 card-to-table    board (0 first, other second)
//   type  4 change-bet       amount, seat
//   type  7 pot-to-player    seat, amount, pot index, (spare)
//   type  8 pot-to-rake      (spare), amount, pot index
//   type 12 pot-to-cash      seat, amount, (spare)
//   type 16 card-to-widow    seat, card position
//   type 19 bet-to-winner    losing seat, amount, winning seat
//   type 22 bet-to-rake      seat, amount
//   type 24 change-ante      amount, seat
//
// Each group stands for one more event merged into this one: the event's own seat, action and
// funds are applied first, then the groups. Seats, pot indexes and card positions are the low 32
// bits of their entries. A step uses a group only when the entries hold every member it reads; a
// trailing partial group is ignored.
namespace Poker
{

// The group length of an animation event type; 0 for the types that take no groups.
std::size_t animationGroupLength(std::int32_t type);

}  // namespace Poker
