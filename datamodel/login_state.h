#pragma once

#include <map>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"

namespace Poker::cdm
{

// The session's login: the credentials of the current login (kept in memory only, for the
// logins again after a reconnect; never printed), whether the lobby has configured the client
// and whether the player is logged in, and the session's time stamp and values. One lock;
// answers are copies.
class CLoginState : private zad::base::NoCopy
{
public:
    CLoginState();

    zad::base::CStringUtf8 loginName() const;
    void setLoginName(const zad::base::CStringUtf8& name);
    // A secret: handed only to the Login messages, whose text form masks it.
    zad::base::CStringUtf8 password() const;
    void setPassword(const zad::base::CStringUtf8& password);
    // Whether a login name is stored (a login to repeat after a reconnect).
    bool hasCredentials() const;
    // The player's own login, from storing its credentials until its Login is registered and the
    // lobby's queue held. The password for a login again is read with it under one lock: empty
    // while that login is under way, so that a configuration taken in meanwhile does not send the
    // new credentials a second time.
    void setPlayerLoginUnderWay(bool underWay);
    zad::base::CStringUtf8 passwordForLoginAgain() const;
    // Forgets the login name, then the password.
    void clearCredentials();

    bool isConfigured() const;
    void setConfigured(bool configured);
    bool isLoggedIn() const;
    void setLoggedIn(bool loggedIn);

    // The zero date-time "0000-00-00 00:00:00" until the session sets one.
    zad::base::CStringUtf8 timeStamp() const;
    void setTimeStamp(const zad::base::CStringUtf8& stamp);
    // Values the session keeps by name; empty for a name it does not hold.
    zad::base::CStringUtf8 sessionValue(const zad::base::CStringUtf8& name) const;
    void setSessionValue(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& value);

    // The session's data back to its start: the zero time stamp, no values. The credentials and
    // the flags stay.
    void resetSession();
    // After a lost lobby connection: not configured, and the session reset.
    void reset();

private:
    mutable zad::base::CCriticalSection m_lock;
    zad::base::CStringUtf8 m_loginName;
    zad::base::CStringUtf8 m_password;
    bool m_playerLoginUnderWay = false;
    bool m_configured = false;
    bool m_loggedIn = false;
    zad::base::CStringUtf8 m_timeStamp;
    std::map<zad::base::CStringUtf8, zad::base::CStringUtf8> m_values;
};

}  // namespace Poker::cdm
