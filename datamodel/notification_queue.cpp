/*
 * Hands ownership of notifications from producers to the consumer through a deque that is touched
 * only under m_lock. post() builds its notification before push() takes the lock, and take() moves
 * the pointer out before removing the slot.
 */
#include "datamodel/notification_queue.h"

#include <utility>

#include "datamodel/notification.h"

namespace Poker::cdm
{

CNotificationQueue::CNotificationQueue() = default;

CNotificationQueue::~CNotificationQueue()
{
    std::deque<std::unique_ptr<CNotification>> left;
    {
        zad::base::CCriticalSectionLock lock(m_lock);
        left.swap(m_items);
    }
    // Deleted outside the lock: a notification's messages may be large.
}

void CNotificationQueue::push(std::unique_ptr<CNotification> notification)
{
    if (!notification)
        return;
    zad::base::CCriticalSectionLock lock(m_lock);
    m_items.push_back(std::move(notification));
}

void CNotificationQueue::post(std::int32_t type)
{
    push(std::make_unique<CNotification>(type));
}

std::unique_ptr<CNotification> CNotificationQueue::take()
{
    zad::base::CCriticalSectionLock lock(m_lock);
    // Checked under the same lock as the removal, since front() on an empty deque is undefined.
    if (m_items.empty())
        return nullptr;
    std::unique_ptr<CNotification> front = std::move(m_items.front());
    m_items.pop_front();
    return front;
}

std::size_t CNotificationQueue::size() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    // Only a snapshot: another thread may push or take right after the lock is released.
    return m_items.size();
}

}  // namespace Poker::cdm
