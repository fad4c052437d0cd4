#pragma once

#include <cstddef>

namespace Poker::forms::tournamentarea
{

// The captions and values of the selected tournament's area, in the order the set-up binds them
// (the lobby's array of plain statics holds them in this order).
enum Cell : std::size_t
{
    kPrizePoolCaption,
    kPrizePool,
    kPlayersCaption,
    kPlayers,
    kPositionsCaption,
    kPositions,
    kStartCaption,
    kStart,
    kStartUtc,
    kRegStartCaption,
    kRegStart,
    kRegStartUtc,
    kGameTypeCaption,
    kGameType,
    kSpeedCaption,
    kSpeed,
    kKnockoutCaption,
    kKnockout,
    kProgressiveCaption,
    kProgressive,
    kLateRegCaption,
    kLateReg,
    kLateRegEndCaption,
    kLateRegEnd,
    kCellCount
};

}  // namespace Poker::forms::tournamentarea
