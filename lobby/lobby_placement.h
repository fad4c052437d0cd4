#pragma once

#include "scl/position.h"

namespace Poker::forms
{

// The lobby's first place on a screen wide enough for it and a table of its size side by side:
// the pair is centred rather than the lobby alone, so that the first table opens beside the
// lobby instead of over it. A lobby not centred in the area (placed by the player or a saved
// layout) and a screen too narrow for the pair keep the lobby where it is.
Poker::scl::CPosition placeLobbyForTables(const Poker::scl::CPosition& area, const Poker::scl::CPosition& lobby);

}  // namespace Poker::forms
