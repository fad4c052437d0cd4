/*
 * Keeps the login data of the session behind one lock, which each method takes for its whole body
 * and under which getters copy their answer. Credentials, flags and session data have separate
 * lifetimes: clearCredentials touches only the first, resetSession only the time stamp and values,
 * and reset also drops the configured flag.
 */
#include "datamodel/login_state.h"

#include "base/date_time.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;

CLoginState::CLoginState() : m_timeStamp(zad::base::zeroDateTime()) {}

CStringUtf8 CLoginState::loginName() const
{
    CCriticalSectionLock lock(m_lock);
    return m_loginName;
}

void CLoginState::setLoginName(const CStringUtf8& name)
{
    CCriticalSectionLock lock(m_lock);
    m_loginName = name;
}

CStringUtf8 CLoginState::password() const
{
    CCriticalSectionLock lock(m_lock);
    return m_password;
}

void CLoginState::setPassword(const CStringUtf8& password)
{
    CCriticalSectionLock lock(m_lock);
    m_password = password;
}

void CLoginState::setPlayerLoginUnderWay(bool underWay)
{
    CCriticalSectionLock lock(m_lock);
    m_playerLoginUnderWay = underWay;
}

CStringUtf8 CLoginState::passwordForLoginAgain() const
{
    CCriticalSectionLock lock(m_lock);
    // Flag and password are read under the same lock, so a login that begins meanwhile cannot slip
    // between the test and the copy.
    return m_playerLoginUnderWay ? CStringUtf8() : m_password;
}

bool CLoginState::hasCredentials() const
{
    CCriticalSectionLock lock(m_lock);
    // Only the name counts: an empty password with a stored name still gives true.
    return !m_loginName.empty();
}

void CLoginState::clearCredentials()
{
    CCriticalSectionLock lock(m_lock);
    m_loginName.clear();
    m_password.clear();
}

bool CLoginState::isConfigured() const
{
    CCriticalSectionLock lock(m_lock);
    return m_configured;
}

void CLoginState::setConfigured(bool configured)
{
    CCriticalSectionLock lock(m_lock);
    m_configured = configured;
}

bool CLoginState::isLoggedIn() const
{
    CCriticalSectionLock lock(m_lock);
    return m_loggedIn;
}

void CLoginState::setLoggedIn(bool loggedIn)
{
    CCriticalSectionLock lock(m_lock);
    m_loggedIn = loggedIn;
}

CStringUtf8 CLoginState::timeStamp() const
{
    CCriticalSectionLock lock(m_lock);
    return m_timeStamp;
}

void CLoginState::setTimeStamp(const CStringUtf8& stamp)
{
    CCriticalSectionLock lock(m_lock);
    m_timeStamp = stamp;
}

CStringUtf8 CLoginState::sessionValue(const CStringUtf8& name) const
{
    CCriticalSectionLock lock(m_lock);
    // Looked up with find, as operator[] would add an empty entry for an unknown name.
    const auto found = m_values.find(name);
    return found == m_values.end() ? CStringUtf8() : found->second;
}

void CLoginState::setSessionValue(const CStringUtf8& name, const CStringUtf8& value)
{
    CCriticalSectionLock lock(m_lock);
    m_values[name] = value;
}

void CLoginState::resetSession()
{
    CCriticalSectionLock lock(m_lock);
    m_timeStamp = zad::base::zeroDateTime();
    m_values.clear();
}

void CLoginState::reset()
{
    CCriticalSectionLock lock(m_lock);
    m_configured = false;
    // resetSession takes m_lock again, which works because the critical section is re-entrant.
    // Holding it across both steps keeps readers from seeing the flag cleared with the old session
    // values still there.
    resetSession();
}

}  // namespace Poker::cdm
