#pragma once

#include <atomic>

#include "base/no_copy.h"

namespace Poker::cdm
{

// Whether the first "authorization required" answer since the last login has been handled, so
// that the player is asked once per login. The notification sinks claim it on the GUI thread;
// every login clears it. (Whether a player is logged in is the login state's, the account's name
// the player state's.)
class CSessionFlags : private zad::base::NoCopy
{
public:
    // True for the first caller after a login (or ever), false afterwards.
    bool claimAuthorizationHandling() noexcept { return !m_authorizationHandled.exchange(true); }
    bool isAuthorizationHandled() const noexcept { return m_authorizationHandled.load(); }
    // Every login clears it.
    void clearAuthorizationHandled() noexcept { m_authorizationHandled.store(false); }

private:
    std::atomic<bool> m_authorizationHandled{false};
};

}  // namespace Poker::cdm
