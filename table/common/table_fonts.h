#pragma once

namespace Poker::forms
{

// The table windows' fonts tree (":/fonts/", the Roboto family) is registered before main with
// the module's log categories; the application core installs its fonts at start-up. The skins'
// "Futura" is a commercial face the client cannot ship: this free family stands in for it.
constexpr const char* kFuturaFamily = "Futura";
constexpr const char* kFuturaStandIn = "Roboto";

}  // namespace Poker::forms
