#pragma once

#include "base/critical_section.h"
#include "base/no_copy.h"

namespace Poker::cdm
{

// The device's position as the application core last gave it, read by the location reports of
// the data model. Its lock is re-entrant and is held by a report from the cache look-ups to the
// last send, so that a report never mixes two positions; it nests inside itself (a table's report
// hands over to its tournament's) and no other lock of the model is ever held while taking it.
class CLocationState : private zad::base::NoCopy
{
public:
    zad::base::CCriticalSection& lock() noexcept { return m_lock; }

    void set(double latitude, double longitude)
    {
        zad::base::CCriticalSectionLock hold(m_lock);
        m_latitude = latitude;
        m_longitude = longitude;
        m_known = true;
    }
    void clear()
    {
        zad::base::CCriticalSectionLock hold(m_lock);
        m_known = false;
    }
    // False (the outputs untouched) while no position is known.
    bool get(double& latitude, double& longitude) const
    {
        zad::base::CCriticalSectionLock hold(m_lock);
        if (!m_known)
            return false;
        latitude = m_latitude;
        longitude = m_longitude;
        return true;
    }

private:
    mutable zad::base::CCriticalSection m_lock;
    bool m_known = false;
    double m_latitude = 0;
    double m_longitude = 0;
};

}  // namespace Poker::cdm
