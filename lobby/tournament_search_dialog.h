#pragma once

#include <cstdint>

namespace Poker::forms
{

// The plain find-tournament dialog for skins without a find-tournament window: the player types a
// tournament id. The lobby makes it through its panel makers (lobby_panel_factories.h), executes
// it once and opens the lobby of the entered tournament when it was accepted. GUI thread.
class ITournamentSearchDialog
{
public:
    virtual ~ITournamentSearchDialog() = default;

    // Runs the dialog; 1 when the player accepted it.
    virtual std::int32_t exec() = 0;
    // The tournament id entered; 0 when none.
    virtual std::uint32_t tournamentId() const = 0;
};

}  // namespace Poker::forms
