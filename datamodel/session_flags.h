#pragma once

#include <atomic>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"

namespace Poker::cdm
{

// The few facts of the player's session that the notification sinks read on the GUI thread:
// whether a player is logged in, the name on the account record (empty until the account has
// arrived), and whether the first "authorization required" answer since the last login has
// been handled, so that the player is asked once per login.
class CSessionFlags : private zad::base::NoCopy
{
public:
    bool isLoggedIn() const noexcept { return m_loggedIn.load(); }
    void setLoggedIn(bool loggedIn) noexcept { m_loggedIn.store(loggedIn); }

    zad::base::CStringUtf8 accountName() const;
    void setAccountName(const zad::base::CStringUtf8& name);

    // True for the first caller after a login (or ever), false afterwards.
    bool claimAuthorizationHandling() noexcept { return !m_authorizationHandled.exchange(true); }
    bool isAuthorizationHandled() const noexcept { return m_authorizationHandled.load(); }
    // Every login clears it.
    void clearAuthorizationHandled() noexcept { m_authorizationHandled.store(false); }

private:
    std::atomic<bool> m_loggedIn{false};
    std::atomic<bool> m_authorizationHandled{false};
    mutable zad::base::CCriticalSection m_lock;
    zad::base::CStringUtf8 m_accountName;
};

}  // namespace Poker::cdm
