/*
 * Relays the timeouts of one timer start to the owning CTimer until it ends, once, through
 * shutDown or the destructor. Both set m_stopped and clear m_owner before notifying the owner, so
 * a call coming back from it finds nothing left to do.
 */
#include "scl/qt_custom_timer.h"

#include "base/logging/call_guarded.h"
#include "scl/timer.h"

namespace Poker::scl
{

QtCustomTimer::QtCustomTimer(CTimer* owner) : QTimer(nullptr), m_owner(owner)
{
    connect(this, &QTimer::timeout, this, &QtCustomTimer::onFired);
}

QtCustomTimer::~QtCustomTimer()
{
    if (m_stopped)
        return;
    m_stopped = true;
    QTimer::stop();
    disconnect(this, nullptr, this, nullptr);
    CTimer* owner = m_owner;
    m_owner = nullptr;
    if (owner != nullptr)
        zad::base::callGuarded("QtCustomTimer::~QtCustomTimer", [owner] { owner->notifyStopped(); });
}

void QtCustomTimer::shutDown(bool notify)
{
    if (m_stopped)
        return;
    m_stopped = true;
    QTimer::stop();
    disconnect(this, nullptr, this, nullptr);
    CTimer* owner = m_owner;
    m_owner = nullptr;
    // Deferred, since shutDown may run inside onFired, with this object's timeout still on the
    // stack.
    deleteLater();
    if (notify && owner != nullptr)
        owner->notifyStopped();
}

void QtCustomTimer::onFired()
{
    // A timeout already queued when the timer was shut down arrives here after the fact.
    if (m_stopped || m_owner == nullptr)
        return;
    m_owner->fire();
}

}  // namespace Poker::scl
