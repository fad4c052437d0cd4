#pragma once

#include "base/string_utf8.h"

namespace Poker::cc
{

// The rule for the addresses of the room's services that carry the player's session (the web
// API, the avatars): outside debug builds they must be https, so that "auth" never travels in
// the clear. Debug builds also take http, for servers on the developer's own machine.
bool isPlainHttpAllowed();
// True for an https address, and for an http one where isPlainHttpAllowed; false for anything
// else (other schemes, no host, text that is no address).
bool isAcceptedServiceAddress(const zad::base::CStringUtf8& url);

// Tests of the release rule: 1 allows http, 0 refuses it, -1 goes back to the build's rule.
void setPlainHttpAllowedForTests(int allowed);

}  // namespace Poker::cc
