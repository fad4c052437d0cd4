/*
 * Reads and replaces the account name under one lock; readers get a copy, not the guarded text.
 */
#include "datamodel/session_flags.h"

namespace Poker::cdm
{

zad::base::CStringUtf8 CSessionFlags::accountName() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_accountName;
}

void CSessionFlags::setAccountName(const zad::base::CStringUtf8& name)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    m_accountName = name;
}

}  // namespace Poker::cdm
