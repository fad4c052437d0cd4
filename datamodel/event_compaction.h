#pragma once

#include <vector>

#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/animation_event.h"

namespace Poker::cdm
{

// The animation switches of the program configuration that decide which events a table window
// animates together.
struct CCompactionSwitches
{
    bool parallel = false;               // useParallelAnimations
    bool cardToPlayer = false;           // useParallelAnimationsCardToPlayer
    bool cardToWidow = false;            // useParallelAnimationsCardToWidow
    bool sequentialPotToPlayer = false;  // useSequentialAnimationsPotToPlayer

    // The switches as the program configuration holds them now.
    static CCompactionSwitches fromConfiguration();
};

// Rewrites the events of a new step in place before the games cache stores it: blinds, antes and
// repeated actions become one event each (their data in the merged event's params, in the group
// layout of game_state_steps.h), change-active events that the window would not show go, the
// dealer and active-seat changes record the previous seat (so a replay can step backwards), and,
// with parallel animations, cards, pot moves, pauses and highlights that play together are
// grouped. previous is the state before the step, state the one the step brings.
void compactAnimationEvents(std::vector<CAnimationEvent>& events, const CClientGameStateBase& previous,
                            const CClientGameStateBase& state, const CCompactionSwitches& switches);

}  // namespace Poker::cdm
